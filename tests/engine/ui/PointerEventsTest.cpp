/*
 * Plays pointer gestures through the engine's input queue and checks which UI component reacts to
 * them. Each test builds a small canvas, performs gestures at canvas points and reads back click
 * counts, positions, scales or tints. The gesture helpers run frames themselves: a press, a move
 * and a release take one frame each, while a tap puts press and release into the same frame.
 * Probes append to the fixture's log, so bubbling can be compared as one ordered list.
 */
#include <functional>
#include <set>

#include "UiFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// Records the pointer events it takes, by kind.
struct Probe : Behaviour, PointerHandler {
    // HandlesPointer looks here on each query, so changing the set between two gestures changes
    // which events the probe accepts. The bubbling test does this to middle.
    std::set<PointerEventKind> kinds;
    std::vector<std::string>* log;
    std::string tag;
    Probe(std::set<PointerEventKind> k, std::vector<std::string>* l, std::string t)
        : kinds(std::move(k)), log(l), tag(std::move(t)) {}
    bool HandlesPointer(PointerEventKind k) const override { return kinds.count(k) > 0; }
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
    void OnPointerEnter(PointerEventData&) override { log->push_back(tag + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(tag + ":exit"); }
};

const std::set<PointerEventKind> kPress{PointerEventKind::Down, PointerEventKind::Up,
                                        PointerEventKind::Click};

}  // namespace

struct PointerEventsTest : UiTest {
    std::vector<std::string> log;  // outlives the probes that write to it
};

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameTargetWithoutADrag) {
    struct Case {
        const char* name;
        bool inScrollView;
        // With a single point the front is also the back: the move loop is skipped and the release
        // follows at the place of the press.
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        int clicks;
    };
    // The button is 300 by 100 around the origin, so it covers x from -150 to 150 and y from -50
    // to 50: {120, 0} is still on it, {0, 300} is not. In the last row {0, 30} and the release are
    // on the button too, so only the scroll view taking the drag explains the missing click.
    const Case cases[] = {
        {"tap", false, {{0, 0}}, 1},
        {"wobble under the drag threshold", false, {{0, 0}, {6, 4}, {6, 4}}, 1},
        {"moved but released on it, nothing drags", false, {{0, 0}, {120, 0}, {100, 0}}, 1},
        {"released off the button", false, {{0, 0}, {0, 300}}, 0},
        {"pressed off, released on it", false, {{0, 300}, {0, 0}}, 0},
        {"inside a scroll view, a small wobble still clicks", true, {{0, 0}, {0, 5}, {0, 5}}, 1},
        {"inside a scroll view, a drag is not a click", true, {{0, 0}, {0, 30}, {0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test body, so the nodes and pointer state of the row before have
        // to be cleared by hand.
        Engine::Get().Reset();
        EventSystem::Get().Reset();
        Node* canvas = MakeCanvas();
        Node* parent = canvas;
        if (c.inScrollView) {
            Node* view = Panel(canvas, "scroll", {0, 0}, {600, 600});
            view->AddComponent<RectMask>();
            Node* content = MakeRect(view, "content", {0, 0}, {600, 1200});
            view->AddComponent<ScrollView>()->SetContent(content);
            parent = content;
        }
        auto* button = Panel(parent, "button", {0, 0}, {300, 100})->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        Down(P(c.path.front().x, c.path.front().y));
        // Starts at 1 because point 0 was the press. The last point is moved to first and then
        // released on, so the row pressed at {0, 300} hovers the button before letting go there.
        for (size_t i = 1; i < c.path.size(); ++i) MoveTo(P(c.path[i].x, c.path[i].y));
        Up(P(c.path.back().x, c.path.back().y));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerOfTheirKind) {
    Node* canvas = MakeCanvas();
    Node* outer = Panel(canvas, "outer", {0, 0}, {600, 600});
    outer->AddComponent<Probe>(
        std::set{PointerEventKind::Click, PointerEventKind::Enter, PointerEventKind::Exit}, &log, "outer");
    // A plain rect without an image. The pointer hits the icon inside it, and events climb from
    // there.
    Node* middle = MakeRect(outer, "middle", {0, 0}, {400, 400});
    middle->AddComponent<Probe>(
        std::set{PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Enter}, &log, "middle");
    Node* icon = Panel(middle, "icon", {0, 0}, {100, 100});  // an image without handlers

    // Down and up stop at middle, the first handler above the icon that takes them, while enter
    // reaches both probes, innermost first, before the press.
    Tap(P(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"middle:enter", "outer:enter", "middle:down", "middle:up"}))
        << "the click's handler (outer) is not the one pressed (middle), so no click";

    log.clear();
    // Now no node in the chain takes a down, so outer is both the pressed node and the click's
    // handler. Enter is not logged again because the pointer has left neither node since the last
    // tap.
    middle->GetComponent<Probe>()->kinds = {PointerEventKind::Enter};
    Tap(P(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"outer:click"})) << "down falls back to the click handler";

    log.clear();
    MoveTo(P(0, 250));  // off middle, still on outer
    // y 250 is beyond middle's half height of 200 but within outer's 300. Middle does not take
    // Exit, so leaving it logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{}));
    MoveTo(P(0, 800));  // off everything
    EXPECT_EQ(log, (std::vector<std::string>{"outer:exit"}));
    (void)icon;
}

TEST_F(PointerEventsTest, DragStartingOnAButtonScrollsItsScrollViewInstead) {
    Node* canvas = MakeCanvas();
    Node* view = Panel(canvas, "scroll", {0, 0}, {600, 600});
    view->AddComponent<RectMask>();
    Node* content = MakeRect(view, "content", {0, 0}, {600, 1800});
    // With pivot and anchors at the top edge, the anchored y is 0 at the top end and grows as the
    // content moves up. The expectations below rely on this.
    content->pivot = {0.5f, 1};
    content->anchorMin = content->anchorMax = {0.5f, 1};
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);
    // Without inertia the content rests where the finger left it, so the final offset can be
    // compared with the finger's path.
    scroll->inertia = false;
    Node* item = Panel(content, "item", {0, -250}, {500, 100});
    item->anchorMin = item->anchorMax = {0.5f, 1};  // 250 below the content's top: canvas y 50
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";

    // Confirms the setup first: if the point missed the item, the press checks below would fail
    // for an unrelated reason.
    Node* hitBefore = Renderer::Get().HitTest(P(0, 50));
    EXPECT_EQ(hitBefore, button->node());
    Down(P(0, 50));
    EXPECT_TRUE(button->IsPressed());
    MoveTo(P(0, 150));
    EXPECT_FALSE(button->IsPressed()) << "the button lets go once the scroll view takes the drag";
    MoveTo(P(0, 250));
    Up(P(0, 250));
    // The item moved up 200 along with the finger and is still under it at the release, so the
    // count stays 0 because the drag ended the press.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 0.5) << "the content followed the finger";
    // The travel is 1800 - 600 = 1200 and position 1 is the top, so 200 of scrolling gives about
    // 0.833.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0 / 1200.0, 1e-3);
}

TEST_F(PointerEventsTest, ScrollViewClampsAndGlidesAfterAFlick) {
    Node* canvas = MakeCanvas();
    Node* view = Panel(canvas, "scroll", {0, 0}, {600, 600});
    Node* content = MakeRect(view, "content", {0, 0}, {600, 1800});
    content->pivot = {0.5f, 1};
    content->anchorMin = content->anchorMax = {0.5f, 1};
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);
    Step();

    Drag(P(0, -200), P(0, -900), 4);  // pulled down past the top
    Step(5);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5) << "the top cannot be pulled down";

    // Three moves cover 500 units, so the release comes at speed. The position read right after it
    // is the baseline for the glide.
    Drag(P(0, -250), P(0, 250), 3);  // a fast flick upwards
    float afterRelease = content->AnchoredPosition().y;
    Step(10);
    float gliding = content->AnchoredPosition().y;
    EXPECT_GT(gliding, afterRelease) << "inertia carries it on";
    Step(600);
    EXPECT_NEAR(content->AnchoredPosition().y, 1200, 0.5) << "and it stops at the bottom end";
    // The velocity has to be exactly zero at the end, not merely small.
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);

    // Half of the 1200 of travel, so the content sits at 600.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 0.5);
    // The offset of 600 is now out of range, and one frame has to bring it back to 0.
    content->sizeDelta = {600, 300};  // shorter than the view: it rests at the top
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5);
}

TEST_F(PointerEventsTest, InteractableAndRaycastSwitchesOfButtonsAndGroups) {
    Node* canvas = MakeCanvas();
    auto* under = Panel(canvas, "under", {0, 0}, {300, 100})->AddComponent<Button>();
    // Added after under and large enough to cover it, so the popup takes the pointer first.
    Node* popup = Panel(canvas, "popup", {0, 0}, {1080, 1920});
    auto* group = popup->AddComponent<CanvasGroup>();
    auto* onTop = Panel(popup, "ok", {0, 0}, {300, 100})->AddComponent<Button>();
    int underClicks = 0, topClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    onTop->onClick.AddListener([&] { ++topClicks; });

    Tap(P(0, 0));
    EXPECT_EQ(topClicks, 1);
    group->interactable = false;
    Tap(P(0, 0));
    EXPECT_EQ(topClicks, 1) << "a non-interactable group disables its buttons";
    EXPECT_EQ(underClicks, 0) << "but still blocks what is below";
    // The tint reaches the disabled colour over several frames, so it is compared only after a
    // wait.
    Step(30);
    EXPECT_NEAR(onTop->TargetGraphic()->tint.a, onTop->disabledColor.a, 0.01f) << "shown disabled";

    group->blocksRaycasts = false;
    Tap(P(0, 0));
    EXPECT_EQ(underClicks, 1) << "taps pass through a group that does not block raycasts";
    under->interactable = false;
    Tap(P(0, 0));
    // Press() involves no pointer, so the interactable flag has to be respected on this path as
    // well.
    under->Press();
    EXPECT_EQ(underClicks, 1);
}

TEST_F(PointerEventsTest, AClickMayDestroyItsOwnPopup) {
    Node* canvas = MakeCanvas();
    Node* popup = Panel(canvas, "popup", {0, 0}, {600, 600});
    auto* close = Panel(popup, "close", {0, 0}, {100, 100})->AddComponent<Button>();
    int clicks = 0;
    close->onClick.AddListener([&] {
        ++clicks;
        // Destroys the button while its own click is still being delivered.
        popup->DestroyImmediate();
    });
    close->onClick.AddListener([&] { ++clicks; });  // still runs: listeners are copied first
    Tap(P(0, 0));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas->Find("popup"), nullptr);
    // A pressed or hovered node remembered from before the destruction would be used again by this
    // tap and move.
    Tap(P(0, 0));
    MoveTo(P(10, 10));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, ToggleGroupKeepsOneOn) {
    Node* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Node* t = Panel(canvas, "t" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 200});
        Node* mark = Panel(t, "mark", {0, 0}, {50, 50});
        auto* toggle = t->AddComponent<Toggle>();
        toggle->SetGraphic(mark->GetComponent<Image>());
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    std::vector<std::pair<int, bool>> changes;
    // Listeners are attached after the groups are set, so the log starts with the first change
    // made below. The index is copied because the loop variable moves on.
    for (int i = 0; i < 3; ++i)
        toggles[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back({i, on}); });
    toggles[0]->SetIsOn(true);
    // Toggle 1 sits at -300 + 300 * 1 = 0. Its mark covers the centre, so the tap lands on the
    // mark and has to climb to the toggle.
    Tap(P(0, 0));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(toggles[1]->graphic()->fadeAlpha, 1);
    EXPECT_EQ(toggles[0]->graphic()->fadeAlpha, 0);
    Tap(P(0, 0));
    EXPECT_TRUE(toggles[1]->isOn()) << "the one that is on stays on without allowSwitchOff";
    // The old toggle reports off before the new one reports on, and the second tap adds no entry.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));
    group->allowSwitchOff = true;
    Tap(P(0, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(PointerEventsTest, ScaleTransitionAlwaysSpringsBackToTheOriginalScale) {
    Node* n = Panel(MakeCanvas(), "play", {0, 0}, {300, 100});
    // A scale other than 1 shows that the button returns to the node's own scale and not to a
    // fixed one.
    n->localScale = {1.5f, 1.5f};
    auto* button = n->AddComponent<Button>();
    button->transition = Transition::Scale;
    Down(P(0, 0));
    Step(10);
    EXPECT_NEAR(n->localScale.x, 1.5f * button->pressedScale, 1e-4);
    // If a press took the current, still shrunken scale as its base, each round would end a little
    // smaller.
    for (int i = 0; i < 5; ++i) {  // taps faster than the spring settles
        Up(P(0, 0));
        Down(P(0, 0));
    }
    Up(P(0, 0));
    Step(30);
    EXPECT_NEAR(n->localScale.x, 1.5f, 1e-4) << "no shrinking drift from repeated presses";
    Down(P(0, 0));
    n->SetActive(false);  // hidden while pressed
    n->SetActive(true);
    // No frame has run since the node was hidden, so switching it off and on has to restore the
    // scale at once, without the spring.
    EXPECT_NEAR(n->localScale.x, 1.5f, 1e-4);
}
