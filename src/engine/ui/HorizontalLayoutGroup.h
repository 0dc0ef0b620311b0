/*
 * Lays children out left to right; the base class does the measuring and placing.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup();
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
