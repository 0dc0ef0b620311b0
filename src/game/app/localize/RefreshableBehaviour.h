#pragma once
#include "engine/scene/Behaviour.h"

namespace tessaline {

// Sibling base of LocalizeBehaviour for components that redraw on demand.
class RefreshableBehaviour : public engine::Behaviour {
  public:
    virtual void OnRefresh() = 0;
};

}  // namespace tessaline
