#pragma once
#include "game/app/scenes/BaseScene.h"

namespace tessaline {

// The duel scene's screen object.
class GameScene : public BaseScene {
public:
    const char* TypeName() const override { return "GameScene"; }
};

}  // namespace tessaline
