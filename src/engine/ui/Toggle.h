#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips isOn (in a group that does not allow switching off, a click on
// the one that is on does nothing). The check-mark graphic shows only while on.
class Toggle : public Selectable {
  public:
    ~Toggle() override;

    UIEvent<bool> onValueChanged;

    const char* TypeName() const override { return "Toggle"; }
    // Layout properties: isOn, graphic (path from this node), group (path from this node to a
    // node with a ToggleGroup), and the Selectable ones.
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Bind(LayoutContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);               // notifies onValueChanged when it changes
    void SetIsOnWithoutNotify(bool value);  // silent
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const;
    void SetGraphic(Graphic* g);

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointerClick(PointerEventData&) override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    Graphic* graphic_ = nullptr;
    uint64_t graphicNode_ = 0;
    std::string graphicPath_, groupPath_;
};

}  // namespace engine
