#pragma once
#include <string>

#include "game/app/Singleton.h"

namespace tessaline {

class HomeScene;

// The home scene's marker: when first shown it sends its play button to the duel.
class HomeControllerBase : public Singleton<HomeControllerBase> {
  public:
    const char* TypeName() const override { return "HomeControllerBase"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void Start() override;

    HomeScene* homeScene = nullptr;

  private:
    std::string homeScenePath_;
};

}  // namespace tessaline
