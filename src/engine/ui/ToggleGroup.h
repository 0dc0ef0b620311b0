#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, the one that is on stays on
// until another is picked.
class ToggleGroup : public Behaviour {
  public:
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    const char* TypeName() const override { return "ToggleGroup"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns every other toggle off (notifying them).
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    bool AnyOtherOn(const Toggle* t) const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
