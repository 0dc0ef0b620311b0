/*
 * Checks where the grid, vertical and horizontal groups place their children and how
 * ContentSizeFitter sizes a node from its content. Changes to a group or its children show up once
 * layout has run, either directly through LayoutRebuilder::Run or as part of a Step. Expected
 * positions are centres in canvas units with the origin in the middle and y pointing up, so moving
 * down a list lowers y.
 */
#include "UiFixture.h"
#include "engine/render/Label.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Centre of a node in canvas units.
Vec2 Centre(Node* n) {
    // Goes through screen space and back, so the result includes the node's whole chain of
    // parents. The screen point is dereferenced unchecked, so the node must have one.
    Renderer& r = Renderer::Get();
    return r.ScreenToCanvas(n, *r.NodeScreenPoint(n));
}

void ExpectAt(Node* n, Vec2 want, const char* why = "") {
    Vec2 c = Centre(n);
    EXPECT_NEAR(c.x, want.x, 0.01) << n->name << " " << why;
    EXPECT_NEAR(c.y, want.y, 0.01) << n->name << " " << why;
}

}  // namespace

using LayoutGroupTest = UiTest;

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeftAndFollowsActiveChildren) {
    Node* grid = MakeRect(MakeCanvas(), "grid", {0, 0}, {600, 400});  // top-left corner at (-300, 200)
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->paddingLeft = 20;
    g->paddingTop = 10;
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<Node*> cells;
    // The cells start at 1 by 1, so the 100 by 50 found later can only come from cellSize.
    for (int i = 0; i < 5; ++i) cells.push_back(Panel(grid, "cell" + std::to_string(i), {0, 0}, {1, 1}));
    LayoutRebuilder::Run();
    // Cell (col, row) centre: x = -300 + 20 + col * 110 + 50, y = 200 - 10 - row * 55 - 25.
    ExpectAt(cells[0], {-230, 165});
    ExpectAt(cells[1], {-120, 165});
    ExpectAt(cells[2], {-230, 110});
    ExpectAt(cells[4], {-230, 55});
    EXPECT_EQ(cells[3]->RectSize(), (Vec2{100, 50}));
    // Five cells in two columns make three rows: 20 + 2 * 100 + 10 = 230 wide and 10 + 3 * 50 + 2
    // * 5 = 170 high.
    EXPECT_EQ(g->PreferredSize(), (Vec2{20 + 210, 10 + 3 * 50 + 2 * 5}));

    cells[1]->SetActive(false);
    Step();
    ExpectAt(cells[2], {-120, 165}, "a hidden child leaves its place to the next");
    cells[1]->SetActive(true);
    g->childAlignment = TextAnchor::UpperCenter;
    Step();
    // The spare width is 580 - 210 = 370; half of it, 185, plus the left padding of 20 gives the
    // 205.
    ExpectAt(cells[0], {-300 + 205 + 50, 165}, "block of 210 centred in the 580 wide padded area");

    g->constraint = GridConstraint::Flexible;
    Step();
    // Five cells need 5 * 100 + 4 * 10 = 540. Centring is still on, so half of the remaining 40
    // plus the padding of 20 gives the inset of 40.
    ExpectAt(cells[4], {-300 + 40 + 4 * 110 + 50, 165}, "five fit in one row of 580");
}

TEST_F(LayoutGroupTest, VerticalListWithFitterGrowsWithItsChildren) {
    Node* list = MakeRect(MakeCanvas(), "list", {0, 0}, {400, 10});
    // With the pivot on the top edge the list grows downwards and its top stays at y = 0, so the
    // positions below can be counted from there.
    list->pivot = {0.5f, 1};
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->paddingTop = v->paddingBottom = 5;
    v->childForceExpandHeight = false;
    v->childControlWidth = true;
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    Node* a = Panel(list, "a", {0, 0}, {100, 40});
    Node* b = Panel(list, "b", {0, 0}, {100, 60});
    Step();
    EXPECT_FLOAT_EQ(list->RectSize().y, 5 + 40 + 10 + 60 + 5);
    EXPECT_FLOAT_EQ(a->RectSize().x, 400) << "controlled and expanded across";
    // From the top come 5 of padding and half of a's 40, so -25. For b it is 5 + 40 + 10 and half
    // of 60, so -85.
    ExpectAt(a, {0, -5 - 20});
    ExpectAt(b, {0, -5 - 40 - 10 - 30});
    Panel(list, "c", {0, 0}, {100, 30});
    Step();
    EXPECT_FLOAT_EQ(list->RectSize().y, 5 + 40 + 10 + 60 + 10 + 30 + 5);
}

TEST_F(LayoutGroupTest, HorizontalRowSharesSpareSpaceOrAlignsTheBlock) {
    Node* row = MakeRect(MakeCanvas(), "row", {0, 0}, {600, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    Node* a = Panel(row, "a", {0, 0}, {100, 50});
    Node* b = Panel(row, "b", {0, 0}, {100, 50});
    Step();
    // Force expand without control: each child sits at the start of a 300 wide slot.
    ExpectAt(a, {-250, 25});
    ExpectAt(b, {50, 25});
    h->childControlWidth = true;
    Step();
    EXPECT_FLOAT_EQ(a->RectSize().x, 300);
    h->childForceExpandWidth = false;
    h->childControlWidth = false;
    // Width control had stretched both children to 300, so their own sizes are set again before
    // the block is aligned.
    a->sizeDelta = b->sizeDelta = {100, 50};
    h->childAlignment = TextAnchor::MiddleRight;
    h->spacing = 20;
    Step();
    // The block is 100 + 20 + 100 = 220 wide and ends at the right edge, 300. That puts b's centre
    // at 250 and a's at 250 - 120 = 130.
    ExpectAt(b, {250, 0});
    ExpectAt(a, {130, 0});
}

TEST_F(LayoutGroupTest, LabelFitterTakesThePreferredTextSize) {
    Node* n = MakeRect(MakeCanvas(), "caption", {0, 0}, {10, 10});
    auto* l = n->AddComponent<Label>();
    l->text = "Hello";
    l->fontSize = 40;
    auto* fit = n->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    LayoutRebuilder::Run();
    Vec2 one = n->RectSize();
    EXPECT_GT(one.x, 60);
    EXPECT_GT(one.y, 30);
    l->text = "Hello Hello";
    LayoutRebuilder::Run();
    EXPECT_GT(n->RectSize().x, one.x * 1.8f);
    // An unchanged height shows that the longer text stays on one line and is not wrapped to the
    // width fitted before.
    EXPECT_FLOAT_EQ(n->RectSize().y, one.y);
}
