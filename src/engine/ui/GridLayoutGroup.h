#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of cellSize, filled row by row from the upper-left corner; the block of
// cells is placed by childAlignment inside the padded rectangle.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    const char* TypeName() const override { return "GridLayoutGroup"; }
    // Layout properties: cellSize, spacing, constraint ("flexible", "fixedColumnCount",
    // "fixedRowCount"), constraintCount, startCorner ("upperLeft" only), and the LayoutGroup ones.
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    Vec2 PreferredSize() override;

    // Columns and rows used for n children at the current width (or height).
    void GridShape(int n, int* columns, int* rows) const;

  protected:
    void Arrange(const std::vector<Node*>& children) override;
    void AppendSettings(std::vector<float>& sig) const override;
};

}  // namespace engine
