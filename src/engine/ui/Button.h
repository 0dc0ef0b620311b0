#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Runs onClick on a click while interactable. A layout may also bind clicks to operations of a
// screen component: "onClick": [{"target": "path from the layout root", "call": "OnPlay"}]
// (the target node needs a component implementing ActionReceiver).
class Button : public Selectable {
  public:
    UIEvent<> onClick;

    const char* TypeName() const override { return "Button"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Bind(LayoutContext& ctx) override;

    // What a click does, without a pointer (the driver, keyboard shortcuts); ignored when not interactable.
    void Press();

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointerClick(PointerEventData&) override;

  private:
    struct LayoutCall {
        std::string target;
        std::string call;
        uint64_t node = 0;
    };
    std::vector<LayoutCall> layoutCalls_;
};

}  // namespace engine
