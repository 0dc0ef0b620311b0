/*
 * Loads a screen from JSON and follows its references to the end: child paths become component
 * pointers, and a tap on a button calls an operation by name on the screen component. Two
 * references lead nowhere, and they surface at different times. The missing child is reported in
 * the load result, while the missing operation is logged only when the button is tapped.
 */
#include "UiFixture.h"
#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/ActionReceiver.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// A screen component with operations a layout binds buttons to.
struct Screen : Behaviour, ActionReceiver {
    std::vector<std::string> calls;
    // Returning false says that the name is unknown here; the test expects that to end up as an
    // error in the log.
    bool InvokeAction(std::string_view name) override {
        if (name != "OnPlay" && name != "OnClose") return false;
        calls.emplace_back(name);
        return true;
    }
};

}  // namespace

using LayoutBindingTest = UiTest;

TEST_F(LayoutBindingTest, WidgetsBindByPathAndButtonsCallScreenOperations) {
    // The layout names this type, so it has to be registered before Layout::FromJson looks it up.
    ComponentRegistry::Get().Register<Screen>("TestScreen");
    nlohmann::json doc = nlohmann::json::parse(R"({
      "name": "Home", "components": [{"type": "Canvas"}, {"type": "TestScreen"}],
      "children": [
        {"name": "btnPlay", "rect": {"size": [300, 100]},
         "components": [{"type": "Image"},
                        {"type": "Button", "targetGraphic": "icon",
                         "onClick": [{"target": ".", "call": "OnPlay"}, {"target": ".", "call": "OnMissing"}]}],
         "children": [{"name": "icon", "rect": {"size": [50, 50]}, "components": [{"type": "Image"}]}]},
        {"name": "name", "rect": {"size": [400, 80], "anchorMin": [0.5, 0.5]}, "position": [0, -300],
         "components": [{"type": "Image"}, {"type": "InputField", "characterLimit": 3, "text": "abcdef",
                                           "textComponent": "Text"}],
         "children": [{"name": "Text", "rect": {"stretch": true}, "components": [{"type": "Label"}]}]},
        {"name": "broken", "rect": {"size": [10, 10]},
         "components": [{"type": "ScrollView", "content": "NoSuchChild"}]}
      ]})");
    LayoutResult r = Layout::FromJson(doc, "Scenes/Test");
    ASSERT_TRUE(r.root);
    // A bad reference doesn't stop the load: the root is still built, and the error gives the
    // place as a path with indices from 0, here the first component of the third child. OnMissing
    // is not among the errors at this point.
    ASSERT_EQ(r.errors.size(), 1u) << r.ErrorText();
    EXPECT_NE(r.errors[0].find("/children/2/components/0"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("NoSuchChild"), std::string::npos) << r.errors[0];

    // Ownership moves into the scene here, so r.root is not to be used afterwards; the returned
    // pointer is.
    Node* root = Root()->AddChild(std::move(r.root));
    auto* button = root->Find("btnPlay")->GetComponent<Button>();
    // The path "icon" is resolved from the button's own node, not from the root of the layout.
    EXPECT_EQ(button->TargetGraphic(), root->Find("btnPlay/icon")->GetComponent<Image>());
    auto* field = root->Find("name")->GetComponent<InputField>();
    EXPECT_EQ(field->text(), "abc") << "the limit applies to the layout's text too";
    Step();
    EXPECT_EQ(root->Find("name/Text")->GetComponent<Label>()->text, "abc");

    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it is removed right after the tap,
    // before that vector can go out of scope.
    SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    Tap(P(0, 0));
    SetLogSink(nullptr);
    // Both listed calls are tried in one tap: OnPlay reaches the screen, and the failed OnMissing
    // leaves exactly one error.
    EXPECT_EQ(root->GetComponent<Screen>()->calls, (std::vector<std::string>{"OnPlay"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnMissing"), std::string::npos) << errors[0];
}
