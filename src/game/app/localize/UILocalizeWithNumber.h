#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Label;
}

namespace tessaline {

// "<text of key> <number>" each time it is shown; a language change does not refresh it while
// it stays visible.
class UILocalizeWithNumber : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "UILocalizeWithNumber"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void OnEnable() override;

    engine::Label* txtText = nullptr;
    std::string key;
    int number = 0;

  private:
    std::string txtPath_;
};

}  // namespace tessaline
