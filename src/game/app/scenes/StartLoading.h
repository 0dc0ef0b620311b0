#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace tessaline {

// A second loading screen that loads the duel: the bar follows the load, the label cycles
// "LOADING .", "LOADING ..", "LOADING ..." once a second.
class StartLoading : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "StartLoading"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void Start() override;

    engine::Label* txtLoading = nullptr;
    engine::Image* progressBar = nullptr;

  private:
    engine::Routine LoadGamePlay();
    engine::Routine CycleText();
    std::string txtPath_, barPath_;
};

}  // namespace tessaline
