/*
 * Edits an InputField the way a user would, with taps, queued text and queued keys, and checks the
 * text, the label, the placeholder and both events. MakeField builds the field in the middle of a
 * canvas and connects listeners that append to changes and ends. Type and Key queue one input and
 * run a frame, since the field takes up queued input during a frame.
 */
#include "UiFixture.h"
#include "engine/render/Label.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

using namespace engine;

struct InputFieldTest : UiTest {
    std::vector<std::string> changes, ends;

    // A limit of 0 means no limit: the first test types nine code points into such a field and all
    // are kept.
    InputField* MakeField(int limit = 0) {
        Node* canvas = MakeCanvas();
        Node* n = Panel(canvas, "name", {0, 0}, {600, 100});
        Node* text = MakeRect(n, "Text", {0, 0}, {580, 90});
        text->AddComponent<Label>();
        Node* hint = MakeRect(n, "Placeholder", {0, 0}, {580, 90});
        hint->AddComponent<Label>()->text = "Your name";
        auto* f = n->AddComponent<InputField>();
        f->characterLimit = limit;
        f->SetTextComponent(text->GetComponent<Label>());
        f->SetPlaceholder(hint);
        f->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        f->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        // Gives taps something to hit outside the field, which covers y from -50 to 50; this panel
        // covers -600 to -400.
        Panel(canvas, "elsewhere", {0, -500}, {200, 200});
        return f;
    }
    static void Type(const std::string& s) {
        Input::Get().QueueText(s);
        Step();
    }
    static void Key(KeyEvent::Key k) {
        Input::Get().QueueKey(k);
        Step();
    }
};

TEST_F(InputFieldTest, TypingEditsByCodePointAndReturnEndsTheEdit) {
    InputField* f = MakeField();
    Type("ignored");  // not focused yet
    EXPECT_EQ(f->text(), "");
    Tap(P(0, 0));
    ASSERT_TRUE(f->isFocused());
    Type("Привет ");
    Type("日本");
    EXPECT_EQ(f->text(), "Привет 日本");
    EXPECT_EQ(f->textComponent()->text, "Привет 日本");
    EXPECT_FALSE(f->placeholder()->activeSelf());
    Key(KeyEvent::Key::Backspace);
    EXPECT_EQ(f->text(), "Привет 日") << "one code point (three bytes) removed";
    Type("\xF0\x9F\x98\x80");
    Key(KeyEvent::Key::Backspace);
    EXPECT_EQ(f->text(), "Привет 日") << "a four-byte emoji goes at once";
    Type("a\xFF\nb");
    // The literal is split because b is a hex digit: written in one piece, \xBDb would be read as
    // a single escape.
    EXPECT_EQ(f->text(),
              "Привет 日a\xEF\xBF\xBD"
              "b")
        << "malformed bytes become U+FFFD, line feeds are dropped";
    Key(KeyEvent::Key::Return);
    EXPECT_FALSE(f->isFocused());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], f->text());
    // The six are three accepted inputs before and after the first Backspace, counting the emoji,
    // plus the two Backspaces and the malformed text. Neither the text typed without focus nor
    // Return adds one.
    EXPECT_EQ(changes.size(), 6u) << "every change notified once";
    Type("x");
    EXPECT_EQ(f->text(), ends[0]) << "typing after the edit ended goes nowhere";
}

TEST_F(InputFieldTest, LimitCountsCodePointsAndPressingElsewhereEndsTheEdit) {
    InputField* f = MakeField(5);
    Tap(P(0, 0));
    // Each of these seven letters takes two bytes in UTF-8, so keeping exactly five shows that the
    // limit counts code points.
    Type("ÄÖÜäöüß");
    EXPECT_EQ(f->text(), "ÄÖÜäö");
    Key(KeyEvent::Key::Backspace);
    Key(KeyEvent::Key::Backspace);
    Key(KeyEvent::Key::Backspace);
    Key(KeyEvent::Key::Backspace);
    Key(KeyEvent::Key::Backspace);
    Key(KeyEvent::Key::Backspace);  // on empty text: nothing happens
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(f->placeholder()->activeSelf());
    Type("ok");
    // Focus is lost by the press itself, and the edit ends with the text typed so far, just as it
    // does with Return.
    Tap(P(0, -500));
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ok"}));
    f->node()->SetActive(false);  // hiding a field that is not focused ends nothing
    EXPECT_EQ(ends.size(), 1u);
}
