// The rate dialog on its own template: stars, the three outcomes of confirm, and the asked mark.
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "game/app/AppFixture.h"
#include "game/app/AppLinks.h"
#include "game/rewards/DialogueRate.h"
#include "game/rewards/MoneyEffect.h"

using namespace tessaline;

namespace {

// The dialog is already showing when a test body starts. The controller is needed as well, because
// the dialog speaks to the player through its floating messages.
struct RateDialogTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        QuietLog();
        UseGameContent();
        root = MakeRoot();
        AppLinks::storeLink = "https://example.org/store";
        box = DialogueRate::Setup();
        box->Show();
    }
    void TearDown() override {
        // The link is static and outlives the fixture, so it is cleared here to keep it from
        // reaching the next test.
        AppLinks::storeLink.clear();
        AppTest::TearDown();
    }
    // The text and colour of the floating message, if one floats.
    std::pair<std::string, engine::Color> Floating() {
        // Takes the first busy effect in pool order. With none floating it returns an empty text
        // and a default colour, so a comparison fails cleanly.
        for (auto* e : root->moneyEffectController->poolEffect)
            if (!e->IsFree()) return {e->textContent->text, e->textContent->color};
        return {};
    }
    bool Open() const { return box->node()->activeSelf(); }
    GameController* root = nullptr;
    DialogueRate* box = nullptr;
};

}  // namespace

TEST_F(RateDialogTest, ConfirmWithoutAStarAsksForOneAndStaysOpen) {
    box->RateAction();
    EXPECT_EQ(Floating().first, "Please choose the star");
    EXPECT_EQ(Floating().second, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Open());
    // Checks that the key is absent, which is stricter than reading a value, since a read would
    // hide a missing key behind its default.
    EXPECT_FALSE(engine::Prefs().HasKey("CAN_SHOW_RATE")) << "the asked mark is unchanged";
}

TEST_F(RateDialogTest, OneToFourStarsAreThankedInPlaceAndFiveOpenTheStore) {
    box->ClickStar(3);
    // Three stars light indexes 0, 1 and 2 with sprite 1, and indexes 3 and 4 stay on sprite 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(box->lstImgStar[i]->sprite, box->lstSprStar[i < 3 ? 1 : 0]) << i;
    box->RateAction();
    EXPECT_EQ(Floating().first, "Thank you for the review!");
    EXPECT_EQ(Floating().second, (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::Device::Get().LastOpenedURL(), "") << "no link for a middling rating";
    // The default given is 1, so reading 0 proves that the dialog really wrote the mark.
    EXPECT_EQ(engine::Prefs().GetInt("CAN_SHOW_RATE", 1), 0);

    // Setup hands back the same object, so box stays valid and still holds the three stars from
    // the first showing.
    DialogueRate::Setup()->Show();
    EXPECT_EQ(box->countStar, 3) << "the stars stay chosen between showings";
    box->ClickStar(5);
    box->RateAction();
    EXPECT_EQ(engine::Device::Get().LastOpenedURL(), "https://example.org/store");
    EXPECT_FALSE(Open());
}

// The mark is written on close as well, so a player who dismisses the dialog counts as asked just
// like one who rated.
TEST_F(RateDialogTest, ClosingWithoutRatingStillCountsAsAsked) {
    box->CloseAction();
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::Prefs().GetInt("CAN_SHOW_RATE", 1), 0);
    EXPECT_EQ(DialogueRate::Setup(), box) << "the next Setup reuses the object";
}
