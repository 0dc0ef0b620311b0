/*
 * Pins the player's saved progress: key names, value types, defaults, caps and the rules for
 * hearts and bot numbers. Accessors read and write a preference store, and the fixture supplies
 * that store, a clock that the tests move by hand, and the captured log. Hearts depend on a stored
 * refill moment: a loss may set it, a screen compares it with the clock, and a countdown steps
 * towards it. Because state lives in the store and in static members, tests set what they need
 * before calling.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/GameTestSupport.h"
#include "game/progress/GameData.h"
#include "game/progress/StoredValues.h"

namespace tessaline {
namespace {

using testing::GameStoreTest;
using ValueType = engine::PreferenceStore::ValueType;

class GameDataTest : public GameStoreTest {};

TEST_F(GameDataTest, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(GameData::Coins(), 100);
    EXPECT_EQ(GameData::Heart(), 1);
    EXPECT_EQ(GameData::Light(), 0);
    EXPECT_EQ(GameData::LevelUnlock(), 1);
    EXPECT_EQ(GameData::LevelUnlockTopicData(), 1);
    EXPECT_EQ(GameData::WinTimes(), 0);
    EXPECT_EQ(GameData::LoseTime(), 0);
    EXPECT_EQ(GameData::BestScore(), 0);
    EXPECT_EQ(GameData::NamePlayer(), "player_23");
    EXPECT_EQ(GameData::RoomIDCurrenrt(), 0);
    EXPECT_FALSE(GameData::isBuyHeart());
    // The minimum date stands for "no refill pending". It lies in the past, so a refill check
    // treats the wait as over.
    EXPECT_EQ(GameData::GetDateTimeRefill(), engine::DateTime::MinValue());
    EXPECT_FALSE(GameData::GetHasItemWear(TypeTopic::Princess, TypeItemWear::Dress, 3));
    EXPECT_EQ(GameData::GetCalimGift(TypeChest::ThirdChest), 0);
    EXPECT_EQ(GameData::minuteRefillHeart, 10);
    EXPECT_EQ(GameData::RoomIDMax, 1);
}

// Keys are part of the stored format: a write through each accessor lands under its key.
TEST_F(GameDataTest, AccessorsWriteTheirKeys) {
    // Each row pairs a write with the literal key it must reach. The keys are all different, so
    // rows can share one store without overwriting each other.
    struct Case {
        std::function<void()> write;
        std::string key;
        int value;
    };
    const Case cases[] = {
        {[] { GameData::SetCoins(7); }, "coins", 7},
        {[] { GameData::SetHeart(3); }, "life", 3},
        {[] { GameData::SetLight(9); }, "light", 9},
        {[] { GameData::SetLevelUnlock(4); }, "level_unlock", 4},
        {[] { GameData::SetLevelUnlockTopicData(2); }, "level_unlock_topic_data", 2},
        {[] { GameData::SetWinTimes(5); }, "win_times", 5},
        {[] { GameData::SetLoseTime(6); }, "lose_times", 6},
        {[] { GameData::SetBestScore(120); }, "best_score", 120},
        {[] { GameData::SetIsBuyHeart(true); }, "buy_heart", 1},
        {[] { GameData::SetRoomIDCurrenrt(1); }, "key_room_id", 1},
        {[] { GameData::SetHasItemWear(TypeTopic::Princess, TypeItemWear::Dress, 3, true); },
         "has_PrincessDress_3", 1},
        {[] { GameData::SetHasItemMake(TypeItemMake::Lipstick, 2, true); }, "has_Lipstick_2", 1},
        {[] { GameData::SetCountAdsItemWear(TypeItemWear::Hat, 4, 2); }, "count_Hat_4", 2},
        {[] { GameData::SetCurrentItemWear(TypeItemWear::Shoes, 8); }, "current_item_home_Shoes", 8},
        {[] { GameData::SetCountDecore(3, 0); }, "count_decore", 3},
        {[] { GameData::SetCountDecore(5, 2); }, "count_decore_2", 5},
        {[] { GameData::SetFinishItemDecore(1, TypeDecore::Sofa, true); }, "Room_1_Sofa", 1},
        {[] { GameData::SetFinishItemDecore(0, TypeDecore::Carbinet, false); }, "Room_0_Carbinet", 0},
        {[] { GameData::SetClaimGift(TypeChest::SecondsChest, 2); }, "SecondsChest", 2},
    };
    for (const Case& c : cases) {
        c.write();
        // The type check also proves that the key was written, which matters for the
        // Room_0_Carbinet row, whose expected value is 0.
        EXPECT_EQ(Store().TypeOf(c.key), ValueType::Int) << c.key;
        EXPECT_EQ(Store().GetInt(c.key), c.value) << c.key;
    }
    GameData::SetNamePlayer("Mia");
    EXPECT_EQ(Store().GetString("name_player"), "Mia");
    EXPECT_EQ(GameData::GetCountDecore(-1), 3);  // rooms at or below 0 share the plain key
    EXPECT_EQ(GameData::GetCountDecore(2), 5);
}

TEST_F(GameDataTest, BooleansAreTrueOnlyForOne) {
    // Flags are stored as integers and compared with 1, so 2 and -1 read as false and not as
    // "non-zero".
    for (auto [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        Store().SetInt("buy_heart", stored);
        Store().SetInt("Room_1_Bar", stored);
        EXPECT_EQ(GameData::isBuyHeart(), expected) << stored;
        EXPECT_EQ(GameData::GetFinishItemDecore(1, TypeDecore::Bar), expected) << stored;
    }
}

TEST_F(GameDataTest, AValueOfTheWrongTypeReadsAsTheDefaultAndIsLogged) {
    // Nothing is converted: a heart count stored as 3.5 reads as the default 1, not as 3.
    Store().SetString("coins", "lots");
    Store().SetFloat("life", 3.5f);
    Store().SetInt("name_player", 4);
    EXPECT_EQ(GameData::Coins(), 100);
    EXPECT_EQ(GameData::Heart(), 1);
    EXPECT_EQ(GameData::NamePlayer(), "player_23");
    EXPECT_TRUE(Logged("preference \"coins\": expected int, found text"));
    EXPECT_TRUE(Logged("preference \"life\": expected int, found float"));
    EXPECT_TRUE(Logged("preference \"name_player\": expected text, found int"));
}

TEST_F(GameDataTest, LevelStopsAtTenAndTheTopicStepAtFour) {
    // Level read after each win from level 1, and the topic-data step with it.
    const int levels[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10};
    // The step rises on reaching levels 3, 6 and 9, which fits level / 3 + 1 in whole numbers:
    // level 5 gives 2, level 6 gives 3 and level 10 gives 4.
    const int steps[] = {1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
    for (int win = 0; win < 12; ++win) {
        GameData::AdvanceLevel();
        EXPECT_EQ(GameData::LevelUnlock(), levels[win]) << "win " << win + 1;
        EXPECT_EQ(GameData::LevelUnlockTopicData(), steps[win]) << "win " << win + 1;
        EXPECT_EQ(GameData::TopicDataStepForLevel(levels[win]), steps[win]);
    }
    // The stored level ends one above the cap while the accessor still reports 10, so code that
    // reads the store directly sees a different number.
    EXPECT_EQ(Store().GetInt("level_unlock"), 11);
    EXPECT_EQ(Store().GetInt("level_unlock_topic_data"), 4);
}

TEST_F(GameDataTest, ReadsAreCappedWhateverIsStored) {
    // The cap applies on reading, so even values far above the range come back as 10 and 4.
    Store().SetInt("level_unlock", 40);
    Store().SetInt("level_unlock_topic_data", 9);
    EXPECT_EQ(GameData::LevelUnlock(), 10);
    EXPECT_EQ(GameData::LevelUnlockTopicData(), 4);
}

TEST_F(GameDataTest, RoomAboveTheLastIsStoredAsTheLast) {
    // Here the cap applies on writing, and the log keeps the number that was asked for.
    GameData::SetRoomIDCurrenrt(3);
    EXPECT_EQ(GameData::RoomIDCurrenrt(), 1);
    EXPECT_TRUE(Logged("room 3 is above the last room 1"));
}

TEST_F(GameDataTest, TheTopicFreeOwnershipKeyCountsForEveryTopic) {
    // This key has no topic part. Reads accept either it or the key with the topic, while writes
    // use the latter, as the hat below shows.
    Store().SetInt("has_Dress_3", 1);
    for (TypeTopic topic : kDrawableTopics)
        EXPECT_TRUE(GameData::GetHasItemWear(topic, TypeItemWear::Dress, 3));
    EXPECT_FALSE(GameData::GetHasItemWear(TypeTopic::Princess, TypeItemWear::Dress, 4));

    GameData::SetHasItemWear(TypeTopic::Beach, TypeItemWear::Hat, 2, true);
    EXPECT_TRUE(GameData::GetHasItemWear(TypeTopic::Beach, TypeItemWear::Hat, 2));
    EXPECT_FALSE(GameData::GetHasItemWear(TypeTopic::Music, TypeItemWear::Hat, 2));  // bought per topic
    EXPECT_FALSE(Store().HasKey("has_Hat_2"));
}

TEST_F(GameDataTest, StoredDateTimesAreNegativeDecimalTextAndRoundTrip) {
    const engine::DateTime moment = engine::DateTime::FromCivil(2025, 7, 1, 8, 30, 15);
    GameData::SetDateTime("some_moment", moment);
    const std::string text = Store().GetString("some_moment");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos);
    // The second argument is what comes back when nothing usable is stored.
    EXPECT_EQ(GameData::GetDateTime("some_moment", {}), moment);
    EXPECT_EQ(GameData::GetDateTime("never_set", moment), moment);
    Store().SetString("empty_moment", "");
    EXPECT_EQ(GameData::GetDateTime("empty_moment", moment), moment);
}

// A refill moment that cannot be decoded must not lock the hearts: it reads as unset.
TEST_F(GameDataTest, AnUndecodableRefillMomentReadsAsUnset) {
    // The samples fail for different reasons: no number at all, a space inside, an exponent, and
    // the largest signed 64-bit value, which is a proper integer but not a date this reader
    // accepts.
    for (const char* text : {"garbage", "12 34", "1e5", "9223372036854775807"}) {
        SCOPED_TRACE(text);
        // Without clearing, a message from the previous sample would satisfy the log check.
        logLines.clear();
        Store().SetString("date_time_refill_heart", text);
        GameData::SetHeart(0);
        EXPECT_EQ(GameData::GetDateTimeRefill(), engine::DateTime::MinValue());
        EXPECT_TRUE(Logged("date_time_refill_heart"));
        // Unset counts as long past, so the visit refills to five at once. Any other reading could
        // leave the player waiting at zero.
        EXPECT_EQ(GameData::RefillHeart(HeartScreen::Home).heart, 5);
    }
}

TEST_F(GameDataTest, LosingAtOneHeartAndComingBackLater) {
    GameData::SetHeart(1);
    GameData::LoseHeart(HeartLoss::ResultPopup);
    EXPECT_EQ(GameData::Heart(), 0);
    EXPECT_EQ(GameData::GetDateTimeRefill(), Now().AddSeconds(600));

    // One second beyond the ten minutes, so the wait is clearly over.
    clock->Advance(601);
    HeartRefillView view = GameData::RefillHeart(HeartScreen::Home);
    EXPECT_EQ(view.heart, 5);
    EXPECT_TRUE(view.showCount);
    EXPECT_FALSE(view.startCountdownSeconds);
}

TEST_F(GameDataTest, LosingAtFiveCountsDownBehindTheCount) {
    // The stock is five, so dropping to four is what starts a wait here.
    GameData::SetHeart(5);
    GameData::LoseHeart(HeartLoss::ResultPopup);
    ASSERT_EQ(GameData::Heart(), 4);

    HeartRefillView view = GameData::RefillHeart(HeartScreen::Home);
    EXPECT_TRUE(view.showCount);
    EXPECT_EQ(view.heart, 4);
    EXPECT_EQ(view.gaugeVisible, false);
    ASSERT_TRUE(view.startCountdownSeconds);
    EXPECT_DOUBLE_EQ(*view.startCountdownSeconds, 600);

    // The step takes the remaining seconds by reference and lowers them, so the caller owns the
    // value and passes the same variable each time.
    double t = *view.startCountdownSeconds;
    int ticks = 0;
    HeartCountdownTick tick;
    do {
        tick = GameData::HeartCountdownStep(HeartScreen::Home, t);
        if (!tick.finished) {
            EXPECT_FALSE(tick.timeText) << "the time shows only at 0 hearts";
        }
        ++ticks;
    } while (!tick.finished);
    // 600 ticks bring the remaining time from 600 to 0, and one more finishes it and grants the
    // hearts.
    EXPECT_EQ(ticks, 601);
    EXPECT_EQ(tick.heart, 5);
    EXPECT_EQ(GameData::Heart(), 5);
}

TEST_F(GameDataTest, HomeAtZeroHeartsShowsTheTimeAtOnce) {
    GameData::SetHeart(0);
    GameData::SetDateTimeRefill(Now().AddSeconds(420));
    HeartRefillView view = GameData::RefillHeart(HeartScreen::Home);
    EXPECT_FALSE(view.showCount);
    EXPECT_EQ(view.gaugeVisible, true);
    // The home gauge shows the share still to wait: 420 / 600 = 0.7. The duel screen shows the
    // opposite share.
    EXPECT_FLOAT_EQ(*view.gaugeFill, 0.7f);
    double t = *view.startCountdownSeconds;
    HeartCountdownTick tick = GameData::HeartCountdownStep(HeartScreen::Home, t);
    // The step subtracts a second before formatting, so 420 first appears as 419 seconds, or
    // 06:59.
    EXPECT_EQ(tick.timeText, "06:59");
    EXPECT_FLOAT_EQ(*tick.gaugeFill, 419.0f / 600);
}

TEST_F(GameDataTest, DuelScreenChecks) {
    struct Case {
        int heart;
        double remaining;
        bool buyHeart;
        int heartAfter;
        bool buyHeartAfter;
        bool countdown;
        float gauge;
    };
    // With hearts left the gauge is full; at zero it shows elapsed time, so 150 seconds to go
    // gives 1 - 150 / 600 = 0.75. A finished wait raises the hearts to five but does not lower
    // seven.
    const Case cases[] = {
        {3, -5, true, 5, false, false, 1.0f},  // passed: refilled, the video flag cleared
        {7, -5, true, 7, false, false, 1.0f},  // above the stock: kept
        {3, 300, true, 3, true, true, 1.0f},   // pending: countdown whatever the count
        {5, 300, false, 5, false, true, 1.0f},
        {0, 150, false, 0, false, true, 0.75f},  // empty: gauge 1 - remaining / 600
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heart " << c.heart << " remaining " << c.remaining);
        GameData::SetHeart(c.heart);
        GameData::SetIsBuyHeart(c.buyHeart);
        // A negative value puts the moment in the past, which is how a finished wait is set up
        // without moving the clock.
        GameData::SetDateTimeRefill(Now().AddSeconds(c.remaining));
        HeartRefillView view = GameData::RefillHeart(HeartScreen::Duel);
        EXPECT_EQ(view.heart, c.heartAfter);
        EXPECT_EQ(GameData::isBuyHeart(), c.buyHeartAfter);
        EXPECT_EQ(view.startCountdownSeconds.has_value(), c.countdown);
        ASSERT_TRUE(view.gaugeFill);
        EXPECT_FLOAT_EQ(*view.gaugeFill, c.gauge);
    }
}

TEST_F(GameDataTest, TheDuelCountdownEndsAtFiveEvenAboveIt) {
    GameData::SetHeart(4);
    GameData::SetIsBuyHeart(true);
    GameData::SetDateTimeRefill(Now().AddSeconds(2));
    double t = *GameData::RefillHeart(HeartScreen::Duel).startCountdownSeconds;
    // The count changes while the countdown holds its own time, so the ending sees seven hearts.
    GameData::SetHeart(7);  // a chest paid hearts meanwhile
    while (!GameData::HeartCountdownStep(HeartScreen::Duel, t).finished) {
    }
    // The end of the countdown writes five outright, unlike the check on entering the screen,
    // which keeps a larger count.
    EXPECT_EQ(GameData::Heart(), 5);
    EXPECT_FALSE(GameData::isBuyHeart());
}

TEST_F(GameDataTest, TheVideoHeartKeepsTheRefillMomentExceptAtTheVerdict) {
    const engine::DateTime before = Now().AddSeconds(200);
    GameData::SetHeart(0);
    GameData::SetDateTimeRefill(before);
    // Adds a heart and raises the flag that makes later losses leave the refill moment alone.
    GameData::GrantVideoHeart();
    EXPECT_EQ(GameData::Heart(), 1);
    EXPECT_TRUE(GameData::isBuyHeart());

    // The flag survives a loss, so all three causes are tried in turn without granting the heart
    // again.
    for (HeartLoss cause : {HeartLoss::ExitPopup, HeartLoss::ResultPopup, HeartLoss::QuitDuringDuel}) {
        GameData::SetHeart(2);
        GameData::LoseHeart(cause);
        EXPECT_EQ(GameData::Heart(), 1);
        EXPECT_EQ(GameData::GetDateTimeRefill(), before);
    }
    clock->Advance(30);
    GameData::StartRefillAfterLostDuel();  // unconditional
    EXPECT_EQ(GameData::GetDateTimeRefill(), Now().AddSeconds(600));
}

TEST_F(GameDataTest, QuittingWithNoHeartsChangesNothingAndNoLossGoesBelowZero) {
    const engine::DateTime refill = Now().AddSeconds(90);
    GameData::SetHeart(0);
    GameData::SetDateTimeRefill(refill);
    // With no heart to take, quitting returns without touching the refill. The exit popup below
    // differs: the count also stays at 0, but the wait starts again at 600 seconds.
    GameData::LoseHeart(HeartLoss::QuitDuringDuel);
    EXPECT_EQ(GameData::Heart(), 0);
    EXPECT_EQ(GameData::GetDateTimeRefill(), refill);

    GameData::LoseHeart(HeartLoss::ExitPopup);
    EXPECT_EQ(GameData::Heart(), 0);
    EXPECT_EQ(GameData::GetDateTimeRefill(), Now().AddSeconds(600));
}

TEST_F(GameDataTest, TheFirstHomeVisitFillsTheDefaultHeartToFive) {
    HeartRefillView view = GameData::RefillHeart(HeartScreen::Home);
    // The fresh store has one heart and no refill moment; an unset moment counts as passed, so the
    // visit fills the stock and no countdown is needed.
    EXPECT_EQ(view.heart, 5);
    EXPECT_TRUE(view.stopCountdown);
    EXPECT_FALSE(view.startCountdownSeconds);
}

TEST_F(GameDataTest, BotNumbersDoNotRepeatUntilOneIsLeft) {
    std::set<int> drawn;
    // The range 100 to 999 holds 900 numbers, so 899 draws leave exactly one.
    for (int i = 0; i < 899; ++i) {
        int n = GameData::GetIDBotName();
        ASSERT_GE(n, 100);
        ASSERT_LE(n, 999);
        ASSERT_TRUE(drawn.insert(n).second) << n << " came twice";
    }
    const std::string rest = Store().GetString("key");
    // Numbers are stored separated by spaces, so text without a space means a single number is
    // left.
    ASSERT_EQ(rest.find(' '), std::string::npos);
    const int last = std::stoi(rest);
    EXPECT_FALSE(drawn.contains(last));
    // The last number is handed out again and again and stays stored, so the list never becomes
    // empty.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GameData::GetIDBotName(), last);
    EXPECT_EQ(Store().GetString("key"), rest);
}

TEST_F(GameDataTest, TheFirstDrawStoresTheOther899NumbersInOrder) {
    const int first = GameData::GetIDBotName();
    std::istringstream rest(Store().GetString("key"));
    std::vector<int> numbers;
    for (int n; rest >> n;) numbers.push_back(n);
    // The first draw builds the full list, removes its own number and stores the rest.
    EXPECT_EQ(numbers.size(), 899u);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_FALSE(std::binary_search(numbers.begin(), numbers.end(), first));
    // The lowest stored number is 100 unless that was the one drawn; the upper end works the same
    // way.
    EXPECT_EQ(numbers.front(), first == 100 ? 101 : 100);
    EXPECT_EQ(numbers.back(), first == 999 ? 998 : 999);
}

TEST_F(GameDataTest, ADamagedBotListStartsOver) {
    // No number can be read from this text, so the full range is rebuilt. In the second sample 345
    // is read before the bad part and, being the sole number left, is what the draw returns.
    Store().SetString("key", "nonsense here");
    int n = GameData::GetIDBotName();
    EXPECT_GE(n, 100);
    EXPECT_LE(n, 999);
    Store().SetString("key", "345 x");
    EXPECT_EQ(GameData::GetIDBotName(), 345);  // what remains is one number
}

TEST_F(GameDataTest, RamdomItemInArrayTakesOutWhatItDraws) {
    std::vector<int> items = {4, 8, 15};
    std::multiset<int> seen;
    while (!items.empty()) {
        const size_t before = items.size();
        // Changes the caller's list as it draws, so the loop ends by itself after three rounds.
        int value = GameData::RamdomItemInArray(items);
        seen.insert(value);
        EXPECT_EQ(items.size(), before - 1);
        EXPECT_EQ(std::count(items.begin(), items.end(), value), 0);
    }
    EXPECT_EQ(seen, (std::multiset<int>{4, 8, 15}));
    // An empty list yields 0 and a log entry, so callers for whom 0 is a real value must check for
    // emptiness first.
    EXPECT_EQ(GameData::RamdomItemInArray(items), 0);
    EXPECT_TRUE(Logged("empty list"));
}

TEST_F(GameDataTest, WearSplitIDFollowsTheUnlockedLevel) {
    InfoItemWear entry{TypeItemWear::Hat, "1,2,3,4,5,6,7,8,9,10", false};
    const std::vector<int> authored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    GameData::SetLevelUnlock(2);
    // The form without arguments takes the level from the saved progress, so SetLevelUnlock
    // decides whether the order stands.
    EXPECT_EQ(entry.SplitID(), authored);
    GameData::SetLevelUnlock(3);
    // Ten IDs have 3628800 orders, so a shuffle that happens to give back the authored one is very
    // unlikely.
    EXPECT_NE(entry.SplitID(), authored);
}

TEST_F(GameDataTest, LaunchStateStartsOver) {
    GameData::totalPointPlayer = 80;
    GameData::countPlayTime = 3;
    GameData::SetNameBot("player_412");
    ItemTopic music;
    music.typeTopic = TypeTopic::Music;
    GameData::selectedTopic = music;
    // These values live in static members and not under stored keys, so they last until something
    // clears them. The reset empties the chosen topic and level as well as the counters.
    GameData::ResetLaunchState();
    EXPECT_EQ(GameData::totalPointPlayer, 0);
    EXPECT_EQ(GameData::countPlayTime, 0);
    EXPECT_EQ(GameData::NameBot(), "");
    EXPECT_FALSE(GameData::selectedTopic);
    EXPECT_FALSE(GameData::levelSelect);
}

}  // namespace
}  // namespace tessaline
