#pragma once
#include "engine/scene/Behaviour.h"

namespace tessaline {

// Base of every component that refreshes its text when the language changes.
class LocalizeBehaviour : public engine::Behaviour {
  public:
    virtual void OnLocalize() = 0;
};

}  // namespace tessaline
