#pragma once
#include "engine/scene/Behaviour.h"

namespace tessaline {

// Moves its panel's top edge down by the unsafe band at the top of the screen (a notch),
// scaled from screen pixels to the panel's own height.
class SafeAreaTop : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "SafeAreaTop"; }
    void Awake() override;
};

}  // namespace tessaline
