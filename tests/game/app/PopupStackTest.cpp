// The popup stack: layering, the opening animation on unscaled time, sounds, closing actions.
#include "AppFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/CanvasGroup.h"
#include "game/app/boxes/BaseBox.h"
#include "game/app/boxes/BoxController.h"
#include "game/app/boxes/TweenAnimation.h"

using namespace tessaline;
using engine::Node;

namespace {

// Runs BaseBox and BoxController on four small JSON templates that the fixture writes to a content
// folder. Open builds a box from a template, names it and shows it; the tests then read the stack,
// drawing orders, panel scales, sounds and callbacks. The boxes of a test share one stack, so the
// order of opening and closing decides the expected numbers. This first template is the plain
// popup, whose panel has no animation of its own.
const char* kPopup = R"({"name": "Popup", "rect": {"stretch": true},
  "components": [{"type": "Canvas", "renderMode": "camera"}, {"type": "BaseBox", "mainPanel": "panel"}],
  "children": [{"name": "panel", "rect": {"size": [600, 400]}}]})";
// The panel brings its own tween, from half size over 0.3 s, so the box must leave its built-in
// scale-in out.
const char* kAnimated = R"({"name": "Animated", "rect": {"stretch": true},
  "components": [{"type": "Canvas", "renderMode": "camera"}, {"type": "BaseBox", "mainPanel": "panel"}],
  "children": [{"name": "panel", "rect": {"size": [600, 400]},
                "components": [{"type": "TweenAnimation", "from": [0.5, 0.5], "duration": 0.3}]}]})";
// With isPopup off, the box stands for a plain panel. The "." names the box's own node, where the
// CanvasGroup sits.
const char* kPanel = R"({"name": "Panel", "rect": {"stretch": true},
  "components": [{"type": "CanvasGroup"},
                 {"type": "BaseBox", "isPopup": false, "mainPanel": "content", "contentPanel": "content",
                  "canvasGroupPanel": "."}],
  "children": [{"name": "content", "rect": {"size": [600, 400]}}]})";
// isNotStack keeps this box out of boxStack, and it names no panel to animate.
const char* kLoose = R"({"name": "Loose", "components": [{"type": "Canvas"}, {"type": "BaseBox", "isNotStack": true}]})";

struct PopupStackTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        QuietLog();
        // The templates must be on disk and the component types registered before the first Open,
        // because the JSON names its components by type.
        auto dir = MakeContent();
        WriteFile(dir / "UI" / "Popup.json", kPopup);
        WriteFile(dir / "UI" / "Animated.json", kAnimated);
        WriteFile(dir / "UI" / "Panel.json", kPanel);
        WriteFile(dir / "UI" / "Loose.json", kLoose);
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        root = MakeRoot();
        stack = BoxController::Instance;
    }
    // Close only hides a box, so the returned pointer can be closed and shown again within a test.
    BaseBox* Open(const char* path, const char* name) {
        BaseBox* box = BaseBox::CreateFromTemplate<BaseBox>(path);
        box->node()->name = name;
        box->Show();
        return box;
    }
    // Listed from the bottom of the stack to the top; the last number belongs to the box in front.
    std::vector<int> Orders() const {
        std::vector<int> out;
        for (BaseBox* b : stack->boxStack) out.push_back(b->DrawingOrder());
        return out;
    }
    GameController* root = nullptr;
    BoxController* stack = nullptr;
};

}  // namespace

TEST_F(PopupStackTest, PopupsLayerFromTheOldestAndClosingTheTopKeepsTheRest) {
    BaseBox* a = Open("UI/Popup", "A");
    BaseBox* b = Open("UI/Popup", "B");
    BaseBox* c = Open("UI/Popup", "C");
    // The first popup gets 20 and each further one 40 more: 20, 60, 100.
    EXPECT_EQ(Orders(), (std::vector<int>{20, 60, 100}));
    EXPECT_EQ(c->node()->sortingLayer, "Popup");
    EXPECT_EQ(c->GetIDPopup(), "BaseBox");
    EXPECT_TRUE(stack->IsShowingPopup());
    c->Close();
    EXPECT_EQ(Orders(), (std::vector<int>{20, 60}));
    EXPECT_FALSE(c->node()->activeSelf());
    EXPECT_TRUE(a->node()->activeSelf() && b->node()->activeSelf()) << "boxes below the top stay visible";

    c->Show();
    EXPECT_EQ(Orders(), (std::vector<int>{20, 60, 100})) << "reopening pushes again";
    // Closing pops the top entry whichever box asks.
    a->Close();
    // "C" was on top when "A" asked to close, so "C" was popped and "B" is now last.
    EXPECT_EQ(stack->boxStack.back(), b);
}

TEST_F(PopupStackTest, OpeningScalesInOnUnscaledTimeUnlessThePanelAnimatesItself) {
    // With game time stopped, only an animation on unscaled time can move at all.
    engine::Time().timeScale = 0;
    BaseBox* box = Open("UI/Popup", "A");
    EXPECT_EQ(box->mainPanel->localScale, (engine::Vec2{0, 0}));
    Wait(0.25);
    float mid = box->mainPanel->localScale.x;
    // Only a lower bound is checked halfway, which leaves the easing curve free to change.
    EXPECT_GT(mid, 0.3f);
    Wait(0.3);
    EXPECT_NEAR(box->mainPanel->localScale.x, 1, 1e-4) << "stopped game time does not hold the popup";
    box->Close();
    box->Show();
    EXPECT_EQ(box->mainPanel->localScale, (engine::Vec2{0, 0})) << "a reopened box replays the scale-in from 0";

    BaseBox* own = Open("UI/Animated", "B");
    auto* anim = own->mainPanel->GetComponent<TweenAnimation>();
    EXPECT_FALSE(own->isAnim);
    // Game time is still stopped, so the panel's own tween must run unscaled too, or its 0.3 s
    // would never pass in the wait below.
    EXPECT_TRUE(anim->unscaled);
    EXPECT_EQ(anim->plays, 1);
    EXPECT_EQ(own->mainPanel->localScale, (engine::Vec2{0.5f, 0.5f})) << "its own animation, not the base scale-in";
    Wait(0.4);
    EXPECT_NEAR(own->mainPanel->localScale.x, 1, 1e-4);
}

TEST_F(PopupStackTest, OpeningSoundFollowsTheSoundSwitch) {
    auto& ui = engine::AudioSystem::Get().Channel(engine::AudioSystem::Interface);
    root->useProfile->SetOnSound(false);
    BaseBox* box = Open("UI/Popup", "A");
    // With sound off the opening clip is not even set on the channel, so there is nothing to hear
    // later when the switch goes on.
    EXPECT_EQ(ui.Clip(), "");
    EXPECT_TRUE(box->node()->activeSelf()) << "the box opens the same";
    box->Close();
    root->useProfile->SetOnSound(true);
    box->Show();
    EXPECT_EQ(ui.Clip(), "soundPopupShow");
    EXPECT_TRUE(ui.IsPlaying());
}

TEST_F(PopupStackTest, ClosingActionsRunOncePerSettingAndWhenTheStackEmpties) {
    int closed = 0, anyClosed = 0, emptied = 0;
    stack->actionOnClosedOneBox = [&] { ++anyClosed; };
    stack->actionStackEmty = [&] { ++emptied; };
    BaseBox* a = Open("UI/Popup", "A");
    BaseBox* b = Open("UI/Popup", "B");
    // Set once, while the box is closed twice. The action is used up by the first closing, so the
    // count stays at 1.
    b->OnCloseBox = [&] { ++closed; };
    b->Close();
    b->Show();
    b->Close();
    EXPECT_EQ(closed, 1) << "it runs at the first hiding after it was set";
    EXPECT_EQ(emptied, 0);
    a->Close();
    // The stack empties only when "A" goes, since "A" was still below "B" at both earlier
    // closings.
    EXPECT_EQ(emptied, 1);
    // Unlike OnCloseBox, this action stays in place: "B" twice and "A" once make 3.
    EXPECT_EQ(anyClosed, 3);
    stack->Remove();
    EXPECT_EQ(emptied, 1) << "popping an empty stack does nothing";
}

TEST_F(PopupStackTest, PlainBoxesLockTheirGroupAndLooseBoxesStayOutOfTheStack) {
    BaseBox* a = Open("UI/Popup", "A");
    BaseBox* panel = Open("UI/Panel", "P");
    auto* group = panel->node()->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(group->interactable) << "unresponsive while open";
    // The plain box is on the stack like a popup but keeps order 0.
    EXPECT_EQ(Orders(), (std::vector<int>{20, 0})) << "a plain box takes no drawing order";
    // Having no drawing order of its own, it comes to the front by being the last child of its
    // parent.
    EXPECT_EQ(panel->node()->SiblingIndex(), panel->node()->parent()->ChildCount() - 1)
        << "moved on top of its siblings";
    panel->Close();
    EXPECT_TRUE(group->interactable);

    BaseBox* loose = Open("UI/Loose", "L");
    // The panel has already left the stack, so the single entry is "A"; the loose box, though
    // showing, was not added.
    EXPECT_EQ(stack->boxStack.size(), 1u);
    loose->Close();
    EXPECT_EQ(stack->boxStack.back(), a) << "closing a loose box pops nothing";
    EXPECT_FALSE(loose->node()->activeSelf());
}

TEST_F(PopupStackTest, ASceneLoadEmptiesTheStack) {
    Open("UI/Popup", "A");
    Open("UI/Popup", "B");
    // A scene load needs a builder that turns the name into a node; an empty node is enough here.
    engine::SceneManager::Get().SetBuilder([](const std::string& name, std::string*) {
        return std::make_unique<Node>(name);
    });
    engine::SceneManager::Get().LoadScene("Next");
    // The load takes effect in the next frame, so the stack is checked only after a step.
    Step();
    EXPECT_TRUE(stack->IsEmptyStackBox());
    EXPECT_FALSE(stack->IsShowingPopup());
}
