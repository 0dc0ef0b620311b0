/*
 * Keeps the list of enabled toggles and switches the others off when one goes on. It changes them
 * through Toggle::Set, which calls back into AnyOtherOn to decide whether switching off is
 * allowed.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/layout/Layout.h"
#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    allowSwitchOff = ctx.Bool(props, "allowSwitchOff", allowSwitchOff);
}

// Ignores null and repeats, so registering twice leaves one entry.
void ToggleGroup::Register(Toggle* t) {
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Listeners run by Set may register or unregister toggles, which would invalidate a loop over
    // the live list.
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != on && t->isOn() && std::find(toggles_.begin(), toggles_.end(), t) != toggles_.end())
            t->Set(false, true);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [t](const Toggle* o) { return o != t && o->isOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allow = allowSwitchOff;
    // Otherwise Set would refuse to switch off the last one.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (Toggle* t : copy) t->Set(false, true);
    allowSwitchOff = allow;
}

}  // namespace engine
