// Localized labels, the language picker and the settings panel, on the game's own layouts.
#include "AppFixture.h"
#include "engine/events/EventBus.h"
#include "engine/layout/Layout.h"
#include "engine/render/Label.h"
#include "game/app/AppLinks.h"
#include "game/app/EventID.h"
#include "game/app/localize/LanguageBox.h"
#include "game/app/localize/LanguageItem.h"
#include "game/app/localize/UILocalize.h"
#include "game/app/localize/UILocalizeFirstUpper.h"
#include "game/app/localize/UILocalizeToUpper.h"
#include "game/app/localize/UILocalizeWithNumber.h"
#include "game/app/settings/SettingController.h"

using namespace tessaline;
using engine::Node;

namespace {

// Starts from English and the game's real content, so the expected texts below depend on its
// localization tables. The log is silenced before the content is loaded.
struct LanguagePickerTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        QuietLog();
        engine::Device::Get().SetSystemLanguage("English");
        UseGameContent();
        root = MakeRoot();
    }
    // A label node with the given text and a localizer of type T.
    template <class T>
    static T* LabelWith(const std::string& text, Node* parent = Root()) {
        // The node is built completely before it joins the tree: the label already holds its text
        // when the localizer first refreshes and takes that text as its key.
        auto n = std::make_unique<Node>("label");
        n->AddComponent<engine::Label>()->text = text;
        T* loc = n->AddComponent<T>();
        parent->AddChild(std::move(n));
        return loc;
    }
    static std::string Text(engine::Behaviour* b) { return b->node()->GetComponent<engine::Label>()->text; }
    Node* OpenSettings() {
        // The EXPECT only records a layout error, and the lines below still use the root.
        // Ownership of the layout moves to the scene tree, so the returned panel pointer is valid
        // only while the tree keeps it.
        engine::LayoutResult home = engine::Layout::Instantiate("Scenes/Home");
        EXPECT_TRUE(home.ok()) << home.ErrorText();
        Node* scene = Root()->AddChild(std::move(home.root));
        Node* panel = scene->Find("Canvas/SettingPanel");
        panel->GetComponent<SettingController>()->Open();
        Step();
        return panel;
    }
    // Not owned: the component belongs to a node of the scene tree.
    GameController* root = nullptr;
};

}  // namespace

TEST_F(LanguagePickerTest, LabelsTakeTheirTextAsKeyAndFollowALanguageChange) {
    auto* plain = LabelWith<UILocalize>("s_not_video");
    auto* upper = LabelWith<UILocalizeToUpper>("s_play");
    auto* first = LabelWith<UILocalizeFirstUpper>("s_rate_us");
    EXPECT_EQ(Text(plain), "No video available right now");
    EXPECT_EQ(plain->key, "s_not_video") << "the key was taken over at the first refresh";
    EXPECT_EQ(Text(upper), "PLAY");
    EXPECT_EQ(Text(first), "Rate us");

    // The labels are not touched again after this point; the choice in the picker alone has to
    // bring them up to date.
    LanguageBox* box = LanguageBox::Setup();
    box->Show();
    box->OnClickLanguage("Turkish");
    EXPECT_EQ(Text(plain), "Şu anda izlenecek video yok");
    EXPECT_EQ(Text(upper), "OYNA");
    EXPECT_EQ(Text(first), "Bizi değerlendir");
    box->Show();
    box->OnClickLanguage("Russian");
    // Cyrillic and Turkish letters take several bytes in UTF-8, so changing case byte by byte
    // would not produce these texts.
    EXPECT_EQ(Text(first), "Оцените нас");
    EXPECT_EQ(Text(upper), "ИГРАТЬ");

    auto* missing = LabelWith<UILocalize>("s_never_written");
    EXPECT_EQ(Text(missing), "s_never_written") << "a visible fallback, never an empty label";
}

TEST_F(LanguagePickerTest, NumberedLabelRefreshesWhenShownOnly) {
    auto n = std::make_unique<Node>("count");
    n->AddComponent<engine::Label>();
    auto* numbered = n->AddComponent<UILocalizeWithNumber>();
    // Key, number and label are set before the node joins the tree, because the first refresh
    // happens there and needs all three.
    numbered->key = "s_play";
    numbered->number = 3;
    numbered->txtText = n->GetComponent<engine::Label>();
    Node* node = Root()->AddChild(std::move(n));
    EXPECT_EQ(Text(numbered), "Play 3");
    // Sets the language directly, without the picker, and the visible label keeps its old text.
    LocalizationAsset::Get().SetCurrentLanguage("German");
    EXPECT_EQ(Text(numbered), "Play 3") << "not refreshed while it stays visible";
    // Hiding and showing the node triggers the refresh that the language change did not.
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(Text(numbered), "Spielen 3");
}

TEST_F(LanguagePickerTest, RowsReadTheNameAloneInEnglishAndWithTheLocalNameOtherwise) {
    LanguageBox* box = LanguageBox::Setup();
    box->Show();
    ASSERT_EQ(box->_flagItems.size(), 15u);
    // Rows are found by node name, which is the English language name. The result is null for an
    // unknown name, and most uses below dereference it without a check, so a renamed row crashes
    // the test.
    auto row = [&](const char* language) {
        Node* n = box->parentGroup->Find(language);
        return n ? n->GetComponent<LanguageItem>() : nullptr;
    };
    EXPECT_EQ(row("French")->languageText->text, "French");
    EXPECT_TRUE(row("English")->IsSelected());
    EXPECT_FALSE(row("French")->IsSelected());

    int posts = 0;
    // The handler holds a reference to the local counter, so it must not be called after this test
    // has ended.
    engine::EventBus::Get().Register(CHANGE_LANGUAGE, [&](int) { ++posts; });
    row("Spanish")->OnClickFlagButton();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(box->node()->activeSelf()) << "a choice closes the picker";
    EXPECT_EQ(engine::Prefs().GetString("Language"), "Spanish");
    box->Show();
    // The name in brackets is written in the chosen language: after choosing Spanish, French reads
    // "Francés". The labels are checked after Show, once the picker is open again.
    EXPECT_EQ(row("French")->languageText->text, "French  (Francés)");
    EXPECT_EQ(row("Spanish")->languageText->text, "Spanish  (Español)");
    EXPECT_TRUE(row("Spanish")->IsSelected());
    EXPECT_FALSE(row("English")->IsSelected()) << "the marks are those of the last tap";
    EXPECT_EQ(box->_flagItems.size(), 15u) << "reopening reuses the rows";

    // The same language again: nothing reloads, but labels, the event and the close still happen.
    size_t problems = LocalizationAsset::Get().Problems().size();
    row("Spanish")->OnClickFlagButton();
    EXPECT_EQ(posts, 2);
    EXPECT_FALSE(box->node()->activeSelf());
    EXPECT_EQ(LocalizationAsset::Get().Problems().size(), problems);

    box->Show();
    box->OnClickDismiss();
    EXPECT_FALSE(box->node()->activeSelf());
    EXPECT_EQ(posts, 2) << "dismissing changes nothing";
}

TEST_F(LanguagePickerTest, SettingsShowTheProfileAndTheLanguageAndSwitchAtOnce) {
    Node* panel = OpenSettings();
    auto* settings = SettingController::instance;
    ASSERT_NE(settings, nullptr);
    // Each switch is a pair of nodes of which exactly one is active, so both halves are checked.
    for (auto [on, off] : {std::pair{settings->onSound, settings->offSound}, std::pair{settings->onMusic, settings->offMusic},
                           std::pair{settings->onVibrate, settings->offVibrate}}) {
        EXPECT_TRUE(on->activeSelf()) << "a fresh install shows every switch on";
        EXPECT_FALSE(off->activeSelf());
    }
    EXPECT_EQ(settings->txtLanguage->text, "English");

    // Music is initialised before its switch is used, so that channel 0 has a volume to change.
    // Channel 0 carries the music and channel 1 the sounds.
    root->musicManager->Init();
    settings->SetupMusic(false);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Get().Channel(0).Volume(), 0);
    EXPECT_TRUE(settings->offMusic->activeSelf());
    settings->SetupMusic(true);
    // Switching music back on restores 0.7, not full volume.
    EXPECT_FLOAT_EQ(engine::AudioSystem::Get().Channel(0).Volume(), 0.7f);
    settings->SetupSound(false);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Get().Channel(1).Volume(), 0);
    settings->SetupVibrate(false);
    EXPECT_FALSE(root->haptics.Enabled());
    // The switch acts at once on the haptics and is also stored, with 0 for off.
    EXPECT_EQ(engine::Prefs().GetInt("ONOFF_VIBRATION"), 0);

    settings->OpenLanguage();
    // The instance pointer is used only after OpenLanguage, which brings up the picker.
    LanguageBox::instance->OnClickLanguage("Korean");
    EXPECT_EQ(settings->txtLanguage->text, "한국어") << "relabelled without reopening the panel";
    EXPECT_EQ(panel->Find("panel/header/title")->GetComponent<engine::Label>()->text, "설정");
}

TEST_F(LanguagePickerTest, LinksOpenTheBuildAddressesAndNothingWithoutThem) {
    OpenSettings();
    auto* settings = SettingController::instance;
    // The links are static and outlive a test, so they are emptied first for the case without an
    // address and again at the end for the tests that follow.
    AppLinks::privacyLink.clear();
    settings->LinkPrivacy();
    // An empty link must not reach the device at all, so the last opened address is still blank.
    EXPECT_EQ(engine::Device::Get().LastOpenedURL(), "");
    AppLinks::privacyLink = "https://example.org/privacy";
    AppLinks::termsLink = "https://example.org/terms";
    settings->LinkPrivacy();
    EXPECT_EQ(engine::Device::Get().LastOpenedURL(), "https://example.org/privacy");
    settings->LinkTerm();
    EXPECT_EQ(engine::Device::Get().LastOpenedURL(), "https://example.org/terms");
    AppLinks::privacyLink.clear();
    AppLinks::termsLink.clear();
}
