// Every request kind against every simulator outcome: the caller's continuation runs exactly
// once (never for an in-game request that fails its pacing test), the reward only when earned
// and before the close action, the time scale is 1 again afterwards, and the pacing counters sit
// where the pacing rules put them.
#include <ostream>
#include <string>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/ads/KeyShowInter.h"

namespace {

using tessaline::AdmobAds;

enum class Kind { Click, InGame, ByTime, Rewarded };

struct Placement {
    const char* name;
    Kind kind;
    bool immediate;
};

const Placement kPlacements[] = {
    {"btn_play", Kind::Click, false},
    {"no_thank_finish", Kind::Click, false},
    {"exit_game", Kind::Click, false},
    {"complete", Kind::Click, true},
    {"show_inter_by_time", Kind::ByTime, false},
    {"in_game", Kind::InGame, false},
    {"wardobe_item", Kind::Rewarded, false},
    {"try_item", Kind::Rewarded, false},
    {"change_topic", Kind::Rewarded, false},
    {"get_gacha", Kind::Rewarded, false},
    {"free_coins", Kind::Rewarded, false},
    {"free_heart", Kind::Rewarded, false},
};

enum class Outcome {
    PacingNotPassed,   // counters exactly at their thresholds (the test is strict)
    NothingLoaded,     // no fill since start-up
    LoadFailure,       // every load fails
    DisplayFailure,    // loads, then fails when shown
    ShownAndClosed,    // interstitial shown to its close / rewarded video watched to the end
    RewardedSkipped,   // the player closes the video before it pays
    SubstituteShown,   // no video, an interstitial stands in
    SubstituteFailed,  // the stand-in interstitial fails to display
    NoNetwork,
};

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::PacingNotPassed:
            return "PacingNotPassed";
        case Outcome::NothingLoaded:
            return "NothingLoaded";
        case Outcome::LoadFailure:
            return "LoadFailure";
        case Outcome::DisplayFailure:
            return "DisplayFailure";
        case Outcome::ShownAndClosed:
            return "ShownAndClosed";
        case Outcome::RewardedSkipped:
            return "RewardedSkipped";
        case Outcome::SubstituteShown:
            return "SubstituteShown";
        case Outcome::SubstituteFailed:
            return "SubstituteFailed";
        case Outcome::NoNetwork:
            return "NoNetwork";
    }
    return "?";
}

struct Case {
    Placement placement;
    Outcome outcome;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const auto& p : kPlacements) {
        std::vector<Outcome> outcomes;
        if (p.kind == Kind::Rewarded)
            outcomes = {Outcome::NothingLoaded,    Outcome::LoadFailure,     Outcome::DisplayFailure,
                        Outcome::ShownAndClosed,   Outcome::RewardedSkipped, Outcome::SubstituteShown,
                        Outcome::SubstituteFailed, Outcome::NoNetwork};
        else
            outcomes = {Outcome::PacingNotPassed, Outcome::NothingLoaded, Outcome::LoadFailure,
                        Outcome::DisplayFailure, Outcome::ShownAndClosed};
        for (auto o : outcomes) cases.push_back({p, o});
    }
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.placement.name << " / " << OutcomeName(c.outcome);
}

class AdFlowTable : public AdsTest, public ::testing::WithParamInterface<Case> {};

struct Calls {
    int close = 0, reward = 0, notAvailable = 0;
    bool rewardAfterClose = false;
    double closedAt = -1;
};

TEST_P(AdFlowTable, ContinuationsTimeScaleAndCounters) {
    const Case c = GetParam();
    const bool rewarded = c.placement.kind == Kind::Rewarded;
    const bool inGame = c.placement.kind == Kind::InGame;
    auto& inter = config.interstitial;
    auto& video = config.rewarded;
    switch (c.outcome) {
        case Outcome::NothingLoaded:
            inter.fill = video.fill = false;
            break;
        case Outcome::LoadFailure:
            inter.failure = video.failure = services::AdFailure::Load;
            break;
        case Outcome::DisplayFailure:
            (rewarded ? video : inter).failure = services::AdFailure::Display;
            break;
        case Outcome::RewardedSkipped:
            video.watched = false;
            break;
        case Outcome::SubstituteShown:
            video.fill = false;
            break;
        case Outcome::SubstituteFailed:
            video.fill = false;
            inter.failure = services::AdFailure::Display;
            break;
        default:
            break;
    }
    StartAds();
    if (c.outcome == Outcome::NoNetwork)
        engine::Device::Get().SetInternetReachability(engine::NetworkReachability::NotReachable);

    // Past both thresholds, unless the case is about not passing them (then exactly at them).
    const bool atThreshold = c.outcome == Outcome::PacingNotPassed;
    ads->countdownAdsclick = atThreshold ? 30.f : 31.f;
    ads->countdownAds = atThreshold ? 100.f : 101.f;
    const float clickBefore = ads->countdownAdsclick, gameBefore = ads->countdownAds;
    const int adsInDayBefore = tessaline::UseProfile().NumberOfAdsInDay();

    Calls calls;
    auto close = [&] {
        ++calls.close;
        calls.closedAt = engine::Time().realtimeSinceStartup;
    };
    auto reward = [&] {
        ++calls.reward;
        if (calls.close > 0) calls.rewardAfterClose = true;
    };
    auto notAvailable = [&] { ++calls.notAvailable; };

    bool started = false;
    switch (c.placement.kind) {
        case Kind::Click:
            ads->ShowInterstitialClick(c.placement.immediate, c.placement.name, close);
            break;
        case Kind::ByTime:
            ads->ShowInterByTime(
                tessaline::KeyShowInter::GetKey(tessaline::EnumKeyShowInter::GamePlayControl_BackGame), close,
                false);
            break;
        case Kind::InGame:
            ads->ShowInterstitial(false, c.placement.name, close, {}, "", true);
            break;
        case Kind::Rewarded:
            started = ads->ShowVideoReward(reward, notAvailable, close, c.placement.name, "3");
            break;
    }
    const float clickAfterCall = ads->countdownAdsclick, gameAfterCall = ads->countdownAds;

    // Whatever happens, it is over within the ad's length plus the ad break.
    bool sawTimeFrozen = false;
    for (int i = 0; i < 8 * 60; ++i) {
        Step();
        sawTimeFrozen |= engine::Time().timeScale == 0;
    }

    // What the rules say should have happened.
    const bool passesPacing = c.placement.immediate || c.outcome != Outcome::PacingNotPassed;
    const bool noAd = c.outcome == Outcome::NothingLoaded || c.outcome == Outcome::LoadFailure ||
                      c.outcome == Outcome::NoNetwork || !passesPacing;
    const bool shown =
        !noAd && c.outcome != Outcome::DisplayFailure && c.outcome != Outcome::SubstituteFailed;
    const bool earned =
        rewarded && (c.outcome == Outcome::ShownAndClosed || c.outcome == Outcome::SubstituteShown);

    if (rewarded) {
        EXPECT_EQ(calls.close + calls.notAvailable, 1) << "one continuation, exactly once";
        EXPECT_EQ(calls.notAvailable, shown ? 0 : 1);
        EXPECT_EQ(started, c.outcome != Outcome::NothingLoaded && c.outcome != Outcome::LoadFailure &&
                               c.outcome != Outcome::NoNetwork);
        EXPECT_EQ(calls.reward, earned ? 1 : 0);
        EXPECT_FALSE(calls.rewardAfterClose) << "the reward runs before the close action";
    } else {
        EXPECT_EQ(calls.close, inGame && !passesPacing ? 0 : 1);
        EXPECT_EQ(calls.reward, 0);
    }
    EXPECT_EQ(engine::Time().timeScale, 1.f);
    EXPECT_EQ(sawTimeFrozen, shown) << "game time stands still exactly while an ad is on screen";
    EXPECT_FALSE(ads->IsFullScreenInFlight());
    EXPECT_FALSE(ads->isShowingAds) << "cleared a second after the ad";
    EXPECT_FALSE(ads->actionRewardVideo || ads->actionClose || ads->actionNotLoadedVideo ||
                 ads->actionInterstitialClose)
        << "no action stays stored to be run by a later ad";

    // Pacing counters: untouched when nothing was shown; reset when a video starts; restarted at
    // every close (and at a reward) and counting game time since.
    if (noAd) {
        EXPECT_EQ(clickAfterCall, clickBefore);
        EXPECT_EQ(gameAfterCall, gameBefore);
    }
    if (rewarded && started) {
        EXPECT_EQ(clickAfterCall, 0.f);
        EXPECT_EQ(gameAfterCall, 0.f);
    }
    if (shown) {
        ASSERT_GE(calls.closedAt, 0);
        const double since = engine::Time().realtimeSinceStartup - calls.closedAt;
        EXPECT_NEAR(ads->countdownAdsclick, since, 0.05);
        EXPECT_NEAR(ads->countdownAds, since, 0.05);
    }

    // Every interstitial show request is counted, whether it then displayed or not.
    const bool interShowRequested = (!rewarded && !noAd) || c.outcome == Outcome::SubstituteShown ||
                                    c.outcome == Outcome::SubstituteFailed;
    EXPECT_EQ(tessaline::UseProfile().NumberOfAdsInDay(), adsInDayBefore + (interShowRequested ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(EveryRequestAndOutcome, AdFlowTable, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.placement.name;
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name + "_" + OutcomeName(info.param.outcome);
                         });

}  // namespace
