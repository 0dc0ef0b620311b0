#pragma once
#include <string>

#include "game/app/scenes/BaseScene.h"

namespace engine {
class Button;
}

namespace tessaline {

// The duel scene's screen object. Until the duel screen lands it offers the way back home.
class GameScene : public BaseScene {
  public:
    const char* TypeName() const override { return "GameScene"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;

    engine::Button* btnHome = nullptr;

  private:
    std::string homePath_;
};

}  // namespace tessaline
