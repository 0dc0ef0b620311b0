/*
 * Places children in equal cells, row by row, and reports the size such a grid needs. Arrange and
 * PreferredSize both take their column and row counts from GridShape, so measuring and placing
 * agree. The base class calls Arrange only after its signature changes, and AppendSettings feeds
 * the grid's own fields into that signature.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"

namespace engine {

void GridLayoutGroup::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    LayoutGroup::Deserialize(props, ctx);
    cellSize = ctx.Vector2(props, "cellSize", cellSize);
    spacing = ctx.Vector2(props, "spacing", spacing);
    std::string c = ctx.String(props, "constraint", "flexible");
    if (c == "flexible") {
        constraint = GridConstraint::Flexible;
    } else if (c == "fixedColumnCount") {
        constraint = GridConstraint::FixedColumnCount;
    } else if (c == "fixedRowCount") {
        constraint = GridConstraint::FixedRowCount;
    } else {
        ctx.Error("constraint",
                  "expected \"flexible\", \"fixedColumnCount\" or \"fixedRowCount\", found \"" + c + "\"");
    }
    // GridShape divides by this count, so zero or a negative value becomes 1; GridShape clamps
    // again because the field is public.
    constraintCount = std::max(1, ctx.Int(props, "constraintCount", constraintCount));
    std::string corner = ctx.String(props, "startCorner", "upperLeft");
    if (corner != "upperLeft")
        ctx.Error("startCorner", "only \"upperLeft\" is supported, found \"" + corner + "\"");
}

void GridLayoutGroup::GridShape(int n, int* columns, int* rows) const {
    int cols = 1;
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = count;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up: 7 children with a count of 3 give 3 columns. The count is an upper bound on
        // rows, since 4 children give 2 columns and then only 2 rows.
        cols = std::max(1, (n + count - 1) / count);
    } else {
        float width = node()->RectSize().x - paddingLeft - paddingRight;
        float step = cellSize.x + spacing.x;
        // n cells need only n - 1 gaps, so one spacing is added to the width: 320 wide with cells
        // of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from
        // losing a column to float rounding.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
    }
    // No more columns than children, so alignment works on the occupied block; the lower bound of
    // 1 keeps the divisions by cols valid when n is 0.
    cols = std::clamp(cols, 1, std::max(1, n));
    *columns = cols;
    *rows = n > 0 ? (n + cols - 1) / cols : 0;
}

Vec2 GridLayoutGroup::PreferredSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = 0, rows = 0;
    GridShape(n, &cols, &rows);
    if (n == 0) cols = 0;
    float w = paddingLeft + paddingRight + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float h = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

void GridLayoutGroup::Arrange(const std::vector<Node*>& children) {
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = 0, rows = 0;
    GridShape(n, &cols, &rows);
    Vec2 size = node()->RectSize();
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Leftover space times 0, 0.5 or 1. It is negative when the block is larger than the padded
    // area, so a centred block then overhangs both sides equally.
    float x0 = paddingLeft + (size.x - paddingLeft - paddingRight - blockW) * AlignX();
    float y0 = paddingTop + (size.y - paddingTop - paddingBottom - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        PlaceChild(children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

void GridLayoutGroup::AppendSettings(std::vector<float>& sig) const {
    sig.insert(sig.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                           static_cast<float>(constraintCount)});
}

}  // namespace engine
