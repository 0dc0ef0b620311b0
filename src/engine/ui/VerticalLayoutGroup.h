/*
 * Gives the shared layout base a default constructor and its own type name.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup();
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
