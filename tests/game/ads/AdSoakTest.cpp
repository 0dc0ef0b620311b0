// 10,000 random requests against random simulator outcomes, seeded. Every request keeps the
// continuation rules; requests made while another ad is under way included.
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/KeyShowInter.h"

namespace {

// What one request's continuations did, next to what they were expected to do. The callbacks fill
// it in and the pass at the end judges it.
struct Tally {
    int close = 0, reward = 0, notAvailable = 0;
    bool rewardAfterClose = false;
    bool expectClose = true;  // false: an in-game request that failed its pacing test
    bool rewarded = false;
    std::string what;
};

class AdSoak : public AdsTest {};

TEST_F(AdSoak, TenThousandRandomRequestsKeepTheContinuationRules) {
    // A fixed seed repeats the same sequence in each run, so the request number in a failure
    // message can be reproduced. Adding or moving a draw changes all requests after it.
    engine::Random random(20240611);
    // Short shows keep thousands of requests quick. The skip point of 0.2 s has to stay below the
    // video's 0.4 s.
    config.interstitial.showSeconds = 0.3;
    config.rewarded.showSeconds = 0.4;
    config.rewarded.skipAfterSeconds = 0.2;
    StartAds();

    const char* clickPlacements[] = {"btn_play", "no_thank_finish", "exit_game", "complete"};
    const char* rewardedPlacements[] = {"wardobe_item", "try_item",   "change_topic",
                                        "get_gacha",    "free_coins", "free_heart"};
    // Callbacks keep a raw pointer to their tally and may run after more have been added. Holding
    // each through a unique_ptr keeps its address fixed when the vector grows.
    std::vector<std::unique_ptr<Tally>> tallies;
    // When the counters were last restarted by a close or a reward (the manager hears these first).
    double lastRestart = -1;
    Mediation().interstitial.hidden.Subscribe(
        [&](const services::MediationAdInfo&) { lastRestart = engine::Time().realtimeSinceStartup; });
    Mediation().rewarded.rewardReceived.Subscribe(
        [&](const services::MediationReward&, const services::MediationAdInfo&) {
            lastRestart = engine::Time().realtimeSinceStartup;
        });

    auto randomise = [&] {
        for (auto format : {services::AdFormat::Interstitial, services::AdFormat::Rewarded}) {
            auto& s = Mediation().Settings(format);
            // One roll picks the behaviour: 0 is no fill, 1 a load failure, 2 a display failure
            // and 3 to 9 a working ad. The upper bound is exclusive, which the array indexing
            // further down also needs.
            int roll = random.Range(0, 10);
            s.fill = roll != 0;
            s.failure = roll == 1   ? services::AdFailure::Load
                        : roll == 2 ? services::AdFailure::Display
                                    : services::AdFailure::None;
            s.latency = random.Range(0.f, 0.5f);
            s.click = random.Range(0, 4) == 0;
        }
        Mediation().Settings(services::AdFormat::Rewarded).watched = random.Range(0, 2) == 0;
        engine::Device::Get().SetInternetReachability(
            random.Range(0, 20) == 0 ? engine::NetworkReachability::NotReachable
                                     : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    };

    // Sets the pacing counters, sends one request of a random kind and checks only what must hold
    // before the call returns. Later effects are left to the tally.
    auto request = [&] {
        auto t = std::make_unique<Tally>();
        Tally* tally = t.get();
        tallies.push_back(std::move(t));
        auto close = [tally] { ++tally->close; };
        // The ranges are centred on the thresholds of 30 and 100, so about half of the requests
        // pass their pacing test.
        ads->countdownAdsclick = random.Range(0.f, 60.f);
        ads->countdownAds = random.Range(0.f, 200.f);
        lastRestart = -1;  // the counters were just set by hand
        const bool clickPasses = ads->countdownAdsclick > 30.f;
        const bool gamePasses = ads->countdownAds > 100.f;
        const float clickBefore = ads->countdownAdsclick, gameBefore = ads->countdownAds;
        // Read before the call, because the request itself may put an ad in flight.
        const bool wasBusy = ads->IsFullScreenInFlight();
        switch (random.Range(0, 4)) {
            case 0: {
                const char* p = clickPlacements[random.Range(0, 4)];
                // Only "complete" is immediate and ignores the counters, so the check for a
                // paced-out request leaves it out.
                bool immediate = std::string(p) == "complete";
                tally->what = p;
                ads->ShowInterstitialClick(immediate, p, close);
                if (!immediate && !clickPasses) {
                    EXPECT_EQ(tally->close, 1) << "a paced-out click request continues at once";
                    EXPECT_EQ(ads->countdownAdsclick, clickBefore);
                }
                break;
            }
            case 1:
                tally->what = "by_time";
                ads->ShowInterByTime(
                    tessaline::KeyShowInter::GetKey(tessaline::EnumKeyShowInter::GamePlayControl_BackGame),
                    close, false);
                break;
            case 2:
                tally->what = "in_game";
                // A paced-out in-game request drops its continuation, where a paced-out click
                // request runs it at once.
                tally->expectClose = gamePasses;
                ads->ShowInterstitial(false, "in_game", close, {}, "", true);
                if (!gamePasses) {
                    EXPECT_EQ(ads->countdownAds, gameBefore);
                }
                break;
            default: {
                tally->what = rewardedPlacements[random.Range(0, 6)];
                tally->rewarded = true;
                bool started = ads->ShowVideoReward(
                    [tally] {
                        ++tally->reward;
                        if (tally->close) tally->rewardAfterClose = true;
                    },
                    [tally] { ++tally->notAvailable; }, close, tally->what, "1");
                // A refusal is final when the call returns. If the video was started, not
                // available may still come later, when the ad fails to display.
                if (!started) {
                    EXPECT_EQ(tally->notAvailable, 1) << "not available runs inside the call";
                }
                if (wasBusy) {
                    EXPECT_FALSE(started) << "no second full-screen ad over the first";
                }
                break;
            }
        }
    };

    constexpr int kRequests = 10000;
    for (int i = 0; i < kRequests; ++i) {
        randomise();
        request();
        // Now and then a second request arrives while the first is still under way.
        if (random.Range(0, 10) == 0) {
            // A wait of 0 to 29 frames lets the second request land in the ad break, during the ad
            // or after it has already settled.
            Step(random.Range(0, 30));
            request();
        }
        // Let it play out: the ad (or its failure) and the ad break are over within a second or two.
        ASSERT_TRUE(StepUntil(
            [&] {
                // There may be no popup yet. While one is counting down, its ad is still to come,
                // so the request does not count as settled.
                auto* popup = tessaline::PopupDelayInter::Current();
                return !ads->IsFullScreenInFlight() && !(popup && popup->isCoolDownShowAds);
            },
            5))
            << "request " << i << " (" << tallies.back()->what << ") never settled";
        ASSERT_EQ(engine::Time().timeScale, 1.f) << "request " << i;
        Step(random.Range(0, 20));
        // Still -1 when no close or reward came after the counters were set by hand, and then
        // there is no restart to measure from.
        if (lastRestart >= 0) {
            const double since = engine::Time().realtimeSinceStartup - lastRestart;
            // At most the time since that restart (a later show may have restarted them again).
            ASSERT_LE(ads->countdownAdsclick, since + 0.05) << "request " << i << ": restarted at the close";
            ASSERT_LE(ads->countdownAds, since + 0.05) << "request " << i;
        }
    }

    int rewardsPaid = 0;
    // Judged after the last request, so a continuation that ran a second time during some later
    // request is caught too.
    for (size_t i = 0; i < tallies.size(); ++i) {
        const Tally& t = *tallies[i];
        SCOPED_TRACE("request " + std::to_string(i) + " " + t.what);
        if (t.rewarded) {
            // A rewarded request ends in a close or in not available, and never in both.
            ASSERT_EQ(t.close + t.notAvailable, 1);
            ASSERT_LE(t.reward, 1);
            ASSERT_FALSE(t.rewardAfterClose);
            if (t.reward) {
                ASSERT_EQ(t.close, 1) << "a paid reward comes with its close";
            }
            rewardsPaid += t.reward;
        } else {
            ASSERT_EQ(t.close, t.expectClose ? 1 : 0);
            ASSERT_EQ(t.reward, 0);
        }
    }
    // The per-request checks would also pass if hardly any ad were shown. These totals prove that
    // the mix really exercised shows and rewards.
    EXPECT_GT(rewardsPaid, 100) << "the random mix should pay out often enough to mean something";
    EXPECT_GT(tessaline::UseProfile().NumberOfAdsInDay(), 100);
    EXPECT_FALSE(ads->actionRewardVideo || ads->actionClose || ads->actionNotLoadedVideo);
}

}  // namespace
