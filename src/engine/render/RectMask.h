#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

// Clips the drawing and the hit testing of its descendants to its rectangle (axis-aligned on
// screen). Scroll view viewports use it.
class RectMask : public Behaviour {
  public:
    const char* TypeName() const override { return "RectMask"; }
};

}  // namespace engine
