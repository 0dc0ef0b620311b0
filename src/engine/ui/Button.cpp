/*
 * Turns a click into calls to listeners and to operations named in the layout. Deserialize stores
 * the named calls, Bind resolves their paths to node ids, and Press runs onClick and then those
 * calls, looking up each node again by id.
 */
#include "engine/ui/Button.h"

#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionReceiver.h"

namespace engine {

void Button::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    Selectable::Deserialize(props, ctx);
    auto it = props.find("onClick");
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Error("onClick", "expected an array of {\"target\", \"call\"}");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& c = (*it)[i];
        if (!c.is_object() || !c.contains("call") || !c["call"].is_string() ||
            (c.contains("target") && !c["target"].is_string())) {
            // A malformed entry is reported with its index and skipped; the valid ones around it
            // still load.
            ctx.Error("onClick/" + std::to_string(i),
                      "expected {\"target\": path, \"call\": operation name}");
            continue;
        }
        layoutCalls_.push_back({c.value("target", std::string()), c["call"].get<std::string>(), 0});
    }
}

void Button::Bind(LayoutContext& ctx) {
    Selectable::Bind(ctx);
    for (auto& call : layoutCalls_)
        if (Node* n = ctx.RequireNode(call.target)) call.node = n->id();
}

bool Button::HandlesPointer(PointerEventKind kind) const {
    // Claims clicks even while not interactable, so a disabled button absorbs the click instead of
    // letting it reach a parent. Press does the refusing.
    return kind == PointerEventKind::Click || Selectable::HandlesPointer(kind);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Copies first: a listener may destroy this button.
    auto calls = layoutCalls_;
    // Taken now because the node may be gone by the time an error is logged. After onClick runs,
    // use locals here, not members.
    std::string self = calls.empty() || !node() ? std::string() : node()->Path();
    onClick.Invoke();
    for (auto& call : calls) {
        Node* target = Engine::Get().FindNodeById(call.node);
        bool done = false;
        if (target)
            for (auto& c : target->components())
                if (auto* r = dynamic_cast<ActionReceiver*>(c.get());
                    r && !c->IsDestroyed() && r->InvokeAction(call.call)) {
                    done = true;
                    // The first component to accept the operation ends the search, which also
                    // avoids walking on through a list the operation may have changed.
                    break;
                }
        if (!done) LogError("button {}: no operation \"{}\" on \"{}\"", self, call.call, call.target);
    }
}

}  // namespace engine
