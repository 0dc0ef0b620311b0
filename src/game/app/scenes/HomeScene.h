#pragma once
#include <string>

#include "game/app/scenes/BaseScene.h"

namespace engine {
class Button;
}

namespace tessaline {

// The home scene's screen object; its play button starts a duel.
class HomeScene : public BaseScene {
  public:
    const char* TypeName() const override { return "HomeScene"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;

    engine::Button* playPVEBtn = nullptr;

  private:
    std::string playPath_;
};

}  // namespace tessaline
