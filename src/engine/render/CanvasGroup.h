#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

class Node;

// Opacity and input switches for a whole subtree. Alpha multiplies down the tree; a group with
// ignoreParentGroups starts afresh.
class CanvasGroup : public Behaviour {
  public:
    ~CanvasGroup() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    const char* TypeName() const override { return "CanvasGroup"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the groups on n and above it.
    static State Resolve(const Node* n);
    // Applies this group (when enabled) to the state inherited from above.
    State Apply(State parent) const;
};

}  // namespace engine
