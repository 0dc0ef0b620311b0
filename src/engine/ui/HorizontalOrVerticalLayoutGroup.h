#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, `spacing` apart. With childForceExpand on the main axis the
// spare space is shared out between the children's slots (each child sits in its slot by
// childAlignment, or fills it with childControl); on the cross axis it stretches children
// that the group controls. Without it, the block of children is placed by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    // Layout properties: spacing, childForceExpand (both axes), childForceExpandWidth/Height,
    // childControlWidth/Height, and the LayoutGroup ones.
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    Vec2 PreferredSize() override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange(const std::vector<Node*>& children) override;
    void AppendSettings(std::vector<float>& sig) const override;

  private:
    bool vertical_;
};

}  // namespace engine
