/*
 * Combines the opacity and input flags of nested groups into one state for a node. Resolve gathers
 * the path to the tree's top and folds each group's Apply over it, starting from a fully opaque,
 * interactive state.
 */
#include "engine/render/CanvasGroup.h"

#include <vector>

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace engine {

CanvasGroup::~CanvasGroup() {
    TweenManager::Get().Kill(this);
}

void CanvasGroup::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    alpha = Clamp01(ctx.Float(props, "alpha", alpha));
    interactable = ctx.Bool(props, "interactable", interactable);
    blocksRaycasts = ctx.Bool(props, "blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = ctx.Bool(props, "ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Apply(State parent) const {
    if (!enabled()) return parent;
    // Replaces the inherited state instead of combining with it, so an ancestor's alpha of 0 has
    // no effect here.
    if (ignoreParentGroups) return {Clamp01(alpha), interactable, blocksRaycasts};
    return {parent.alpha * Clamp01(alpha), parent.interactable && interactable,
            parent.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const Node* n) {
    std::vector<const Node*> chain;
    for (const Node* p = n; p; p = p->parent()) chain.push_back(p);
    State s;
    // The chain was built from the node upwards, so it is read backwards: parents must be applied
    // before a child that may discard their state.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& c : (*it)->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->IsDestroyed()) s = g->Apply(s);
    return s;
}

}  // namespace engine
