#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Label.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class Node;

// Base of the layout groups: places the active rectangle children of its node inside its
// rectangle minus padding, again whenever the set or the size of those children (or its own
// size or settings) changes. Children are anchored to the top-left corner.
class LayoutGroup : public Behaviour, public LayoutController {
  public:
    ~LayoutGroup() override;

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Layout properties: "padding": n or [left, right, top, bottom], "childAlignment": "UpperLeft" ...
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    bool Rebuild() override;
    void SetDirty() { signature_.clear(); }

    // The size the children need, padding included.
    virtual Vec2 PreferredSize() = 0;

  protected:
    std::vector<Node*> LayoutChildren() const;
    virtual void Arrange(const std::vector<Node*>& children) = 0;
    virtual void AppendSettings(std::vector<float>& sig) const = 0;
    // Places a child with its top-left corner at (x, y) below the parent's top-left, sized w x h.
    static void PlaceChild(Node* child, float x, float y, float w, float h);
    // 0, 0.5 or 1 for left/center/right and upper/middle/lower.
    float AlignX() const { return (static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const { return (static_cast<int>(childAlignment) / 3) * 0.5f; }

  private:
    std::vector<float> Signature() const;
    std::vector<float> signature_;
};

}  // namespace engine
