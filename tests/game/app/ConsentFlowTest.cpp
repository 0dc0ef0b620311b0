// The consent flow over the SDK simulator: every SDK outcome gives one answer.
#include <gtest/gtest.h>

#include <optional>

#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/time/GameTime.h"
#include "game/app/OrvaneUMP.h"
#include "services/consent/ConsentSimulator.h"

using namespace tessaline;
using services::ConsentSimulator;

namespace {

// Each callback value is appended to answers, so a test sees not only what was answered but also
// whether it was answered twice or not at all.
class ConsentFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Time().Reset();
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        engine::Device::Get().Reset();
        ConsentSimulator::Get().Reset();
        answers.clear();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        ConsentSimulator::Get().Reset();
        engine::Device::Get().Reset();
    }
    static void Wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 2 seconds become 120 frames, even if the product
        // comes out slightly below 120.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine::Engine::Get().Frame(1.0 / 60);
    }
    // Starts the flow and collects its answers.
    void Start() {
        OrvaneUMP::ShowConsentForm([this](bool v) { answers.push_back(v); });
    }
    std::vector<bool> answers;
};

}  // namespace

TEST_F(ConsentFlowTest, EachSdkOutcomeGivesExactlyOneAnswer) {
    struct Case {
        const char* setting;
        bool userAnswers;
        bool answer;
        int chooseCmp;
        int formsShown;
    };
    // Only failures answer false; a form that is not needed, or an unknown status, answers true
    // without showing anything. Only the row in which the user completes the form sets
    // is_choose_cmp.
    const Case cases[] = {
        {"required", true, true, 1, 1},
        {"not-required", false, true, 0, 0},
        {"obtained", false, true, 0, 0},
        {"unknown", false, true, 0, 0},
        {"fail-update", false, false, 0, 0},
        {"required fail-load", false, false, 0, 0},
        {"required fail-form", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp once per test, so it is called by hand to give each row an
        // empty store, a reset simulator and no earlier answers.
        SetUp();
        std::vector<std::string> words;
        // Splits the setting at spaces. The space added at the end flushes the last word, so
        // "required fail-load" yields two words.
        for (std::string w; auto ch : std::string(c.setting) + " ") {
            if (ch == ' ') {
                words.push_back(w);
                w.clear();
            } else {
                w += ch;
            }
        }
        ASSERT_TRUE(ConsentSimulator::Get().ApplyWords(words, nullptr)) << c.setting;
        Start();
        EXPECT_TRUE(answers.empty()) << c.setting << ": the SDK answers later";
        Wait(2);
        if (c.userAnswers) {
            EXPECT_TRUE(ConsentSimulator::Get().IsFormShowing()) << c.setting;
            EXPECT_TRUE(answers.empty()) << c.setting << ": nothing before the user answers";
            ConsentSimulator::Get().AnswerForm(true);
            Wait(1);
        }
        // Comparing the whole vector fails on a second answer as well as on a wrong one.
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.setting;
        EXPECT_EQ(engine::Prefs().GetInt("is_choose_cmp", 0), c.chooseCmp) << c.setting;
        EXPECT_EQ(ConsentSimulator::Get().FormsShown(), c.formsShown) << c.setting;
        EXPECT_FALSE(ConsentSimulator::Get().LastParameters().tagForUnderAgeOfConsent) << c.setting;
    }
}

TEST_F(ConsentFlowTest, CompletedFormOrOfflineAnswersTrueAtOnceWithoutTheSdk) {
    ConsentSimulator::Get().ApplyWords({"required"}, nullptr);
    OrvaneUMP::SetIsChooseCMP(true);
    Start();
    // No frame has run since Start, so the callback must have been called inside ShowConsentForm.
    EXPECT_EQ(answers, std::vector<bool>{true});

    answers.clear();
    // The completed mark is cleared so that being offline is the only remaining reason for the
    // immediate answer.
    OrvaneUMP::SetIsChooseCMP(false);
    engine::Device::Get().SetInternetReachability(engine::NetworkReachability::NotReachable);
    Start();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Covers both halves of the test, as the simulator is not reset in between.
    EXPECT_EQ(ConsentSimulator::Get().UpdateRequests(), 0);
    EXPECT_EQ(engine::Prefs().GetInt("is_choose_cmp", 0), 0)
        << "the form may still come at a later online launch";
}

TEST_F(ConsentFlowTest, ASilentSdkNeverAnswers) {
    ConsentSimulator::Get().ApplyWords({"required", "never"}, nullptr);
    Start();
    Wait(60);
    EXPECT_TRUE(answers.empty());
    // One request proves that the flow did reach the SDK, so the missing answer is not a flow that
    // never began. There is no timeout within the 60 seconds.
    EXPECT_EQ(ConsentSimulator::Get().UpdateRequests(), 1);
}

TEST_F(ConsentFlowTest, AnswersDoNotWaitOnGameTime) {
    ConsentSimulator::Get().ApplyWords({"not-required"}, nullptr);
    // Frames still run with their 1/60 s, but scaled time stands still. A flow that counted scaled
    // time would never answer here.
    engine::Time().timeScale = 0;
    Start();
    Wait(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
}
