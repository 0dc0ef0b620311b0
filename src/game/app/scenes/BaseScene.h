#pragma once
#include "engine/scene/Behaviour.h"

namespace tessaline {

// Base of a scene's top-level screen object.
class BaseScene : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "BaseScene"; }
};

}  // namespace tessaline
