/*
 * Reads and writes the player's progress in the preference store, with a start value for what was
 * not stored yet, and runs the heart, level and bot number rules on top of it. Spending a heart
 * lowers the stock and may set a refill moment. When a screen opens, RefillHeart compares that
 * moment with the device clock and either fills the stock or hands back the seconds left, which
 * the screen then feeds to HeartCountdownStep tick by tick. The video heart flag links these
 * steps, since it decides whether a loss moves the refill moment.
 */
#include "game/progress/GameData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "game/app/Helper.h"
#include "game/progress/StoredValues.h"

namespace tessaline {

namespace {

using engine::Prefs;

// These names are the saved data's keys. Renaming one makes progress stored under the old name
// unreadable, and the start value comes back.
constexpr const char* kCoins = "coins";
constexpr const char* kLife = "life";
constexpr const char* kLight = "light";
constexpr const char* kLevelUnlock = "level_unlock";
constexpr const char* kLevelUnlockTopicData = "level_unlock_topic_data";
constexpr const char* kWinTimes = "win_times";
constexpr const char* kLoseTimes = "lose_times";
constexpr const char* kBestScore = "best_score";
constexpr const char* kNamePlayer = "name_player";
constexpr const char* kBuyHeart = "buy_heart";
constexpr const char* kRefillHeart = "date_time_refill_heart";
constexpr const char* kRoomId = "key_room_id";
constexpr const char* kBotNumbers = "key";

int ReadInt(const std::string& key, int defaultValue) {
    return StoredValues::ReadInt(Prefs(), key, defaultValue);
}
bool ReadBool(const std::string& key) {
    return StoredValues::ReadBool(Prefs(), key, false);
}

std::string Cat(std::string_view a, std::string_view b) {
    return std::string(a).append(b);
}

}  // namespace

// Touches only the in-memory members; stored progress stays. Keep the values equal to the
// initialisers in the class.
void GameData::ResetLaunchState() {
    selectedTopic.reset();
    levelSelect.reset();
    totalPointPlayer = 0;
    nameBot.clear();
    countPlayTime = 0;
    minuteRefillHeart = 10;
    RoomIDMax = 1;
}

int GameData::Coins() {
    return ReadInt(kCoins, 100);
}
void GameData::SetCoins(int value) {
    Prefs().SetInt(kCoins, value);
}
int GameData::Heart() {
    return ReadInt(kLife, 1);
}
void GameData::SetHeart(int value) {
    Prefs().SetInt(kLife, value);
}
int GameData::Light() {
    return ReadInt(kLight, 0);
}
void GameData::SetLight(int value) {
    Prefs().SetInt(kLight, value);
}
int GameData::LevelUnlock() {
    // The cap applies on reading only, so a stored 11 reads as 10.
    return std::min(ReadInt(kLevelUnlock, 1), kMaxLevel);
}
void GameData::SetLevelUnlock(int value) {
    Prefs().SetInt(kLevelUnlock, value);
}
int GameData::LevelUnlockTopicData() {
    return std::min(ReadInt(kLevelUnlockTopicData, 1), kMaxTopicDataStep);
}
void GameData::SetLevelUnlockTopicData(int value) {
    Prefs().SetInt(kLevelUnlockTopicData, value);
}
int GameData::WinTimes() {
    return ReadInt(kWinTimes, 0);
}
void GameData::SetWinTimes(int value) {
    Prefs().SetInt(kWinTimes, value);
}
int GameData::LoseTime() {
    return ReadInt(kLoseTimes, 0);
}
void GameData::SetLoseTime(int value) {
    Prefs().SetInt(kLoseTimes, value);
}
int GameData::BestScore() {
    return ReadInt(kBestScore, 0);
}
void GameData::SetBestScore(int value) {
    Prefs().SetInt(kBestScore, value);
}
std::string GameData::NamePlayer() {
    return StoredValues::ReadString(Prefs(), kNamePlayer, "player_23");
}
void GameData::SetNamePlayer(const std::string& value) {
    Prefs().SetString(kNamePlayer, value);
}
int GameData::RoomIDCurrenrt() {
    return ReadInt(kRoomId, 0);
}

void GameData::SetRoomIDCurrenrt(int value) {
    // RoomIDMax starts at 1 in each launch, so it has to be raised before a higher room is stored;
    // otherwise room 3 is saved as 1. Only the upper end is checked.
    if (value > RoomIDMax) {
        engine::LogWarning("room {} is above the last room {}; storing {}", value, RoomIDMax, RoomIDMax);
        value = RoomIDMax;
    }
    Prefs().SetInt(kRoomId, value);
}

bool GameData::isBuyHeart() {
    return ReadBool(kBuyHeart);
}
void GameData::SetIsBuyHeart(bool value) {
    StoredValues::WriteBool(Prefs(), kBuyHeart, value);
}

void GameData::SetHasItemWear(TypeTopic typeTopic, TypeItemWear typeItem, int ID, bool value) {
    StoredValues::WriteBool(Prefs(), fmt::format("has_{}{}_{}", ToString(typeTopic), ToString(typeItem), ID),
                            value);
}

bool GameData::GetHasItemWear(TypeTopic typeTopic, TypeItemWear typeItem, int ID) {
    // Checked first and enough by itself: clearing the topic key with SetHasItemWear doesn't take
    // away an item owned through this one.
    if (ReadBool(fmt::format("has_{}_{}", ToString(typeItem), ID))) return true;
    return ReadBool(fmt::format("has_{}{}_{}", ToString(typeTopic), ToString(typeItem), ID));
}

void GameData::SetHasItemMake(TypeItemMake typeItem, int ID, bool value) {
    // Same key form as the topic-free wear key, so only the category names keep makeup and wear
    // apart.
    StoredValues::WriteBool(Prefs(), fmt::format("has_{}_{}", ToString(typeItem), ID), value);
}

bool GameData::GetHasItemMake(TypeItemMake typeItem, int ID) {
    return ReadBool(fmt::format("has_{}_{}", ToString(typeItem), ID));
}

void GameData::SetCountAdsItemWear(TypeItemWear typeItem, int ID, int value) {
    Prefs().SetInt(fmt::format("count_{}_{}", ToString(typeItem), ID), value);
}

int GameData::GetCountAdsItemWear(TypeItemWear typeItem, int ID) {
    return ReadInt(fmt::format("count_{}_{}", ToString(typeItem), ID), 0);
}

void GameData::SetCurrentItemWear(TypeItemWear typeItem, int ID) {
    Prefs().SetInt(Cat("current_item_home_", ToString(typeItem)), ID);
}

int GameData::GetCurrentItemWear(TypeItemWear typeItem) {
    return ReadInt(Cat("current_item_home_", ToString(typeItem)), 0);
}

namespace {
std::string CountDecoreKey(int roomID) {
    // Room 0 and below share the plain key; room 2 uses "count_decore_2".
    return roomID <= 0 ? std::string("count_decore") : fmt::format("{}_{}", "count_decore", roomID);
}
}  // namespace

void GameData::SetCountDecore(int value, int roomID) {
    Prefs().SetInt(CountDecoreKey(roomID), value);
}
int GameData::GetCountDecore(int roomID) {
    return ReadInt(CountDecoreKey(roomID), 0);
}

void GameData::SetFinishItemDecore(int room, TypeDecore typeDecore, bool value) {
    StoredValues::WriteBool(Prefs(), fmt::format("Room_{}_{}", room, ToString(typeDecore)), value);
}

bool GameData::GetFinishItemDecore(int room, TypeDecore typeDecore) {
    return ReadBool(fmt::format("Room_{}_{}", room, ToString(typeDecore)));
}

void GameData::SetClaimGift(TypeChest chest, int value) {
    // The chest's name is the whole key, without a prefix, so it must not match another preference
    // key.
    Prefs().SetInt(std::string(ToString(chest)), value);
}
int GameData::GetCalimGift(TypeChest chest) {
    return ReadInt(std::string(ToString(chest)), 0);
}

void GameData::SetDateTime(const std::string& key, engine::DateTime value) {
    StoredValues::WriteDateTime(Prefs(), key, value, engine::DeviceClock());
}

engine::DateTime GameData::GetDateTime(const std::string& key, engine::DateTime defaultValue) {
    return StoredValues::ReadDateTime(Prefs(), key, engine::DeviceClock()).value_or(defaultValue);
}

void GameData::SetDateTimeRefill(engine::DateTime value) {
    SetDateTime(kRefillHeart, value);
}
engine::DateTime GameData::GetDateTimeRefill() {
    // With no stored moment the minimum date lies in the past, so RefillHeart treats the refill as
    // due. A new player's 1 heart becomes 5 at the first check.
    return GetDateTime(kRefillHeart, engine::DateTime::MinValue());
}

int GameData::RamdomItemInArray(std::vector<int>& items, engine::Random& random) {
    if (items.empty()) {
        engine::LogError("drawing from an empty list of numbers; using 0");
        return 0;
    }
    int index = random.Range(0, static_cast<int>(items.size()));
    int value = items[index];
    items.erase(items.begin() + index);
    return value;
}

// The stored text holds the numbers still to be drawn, separated by spaces. The first call builds
// 900 numbers, draws one and stores the other 899.
int GameData::GetIDBotName(engine::Random& random) {
    std::string stored = StoredValues::ReadString(Prefs(), kBotNumbers, "");
    std::vector<int> numbers;
    if (!stored.empty()) {
        size_t start = 0;
        while (start <= stored.size()) {
            size_t space = stored.find(' ', start);
            if (space == std::string::npos) space = stored.size();
            std::string_view part(stored.data() + start, space - start);
            int value = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The whole part must be a number, so "12x" is skipped, and so is the empty part that
            // a double or trailing space gives.
            if (ec == std::errc() && end == part.data() + part.size())
                numbers.push_back(value);
            else
                engine::LogWarning("preference \"key\": \"{}\" is not a bot number; skipped", part);
            start = space + 1;
        }
        // A list that is all damage starts over rather than leaving nothing to draw from.
        if (numbers.size() == 1) return numbers.front();
    }
    if (numbers.empty())
        for (int n = 100; n <= 999; ++n) numbers.push_back(n);

    int drawn = RamdomItemInArray(numbers, random);
    std::string rest;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // A space goes only between numbers, because a trailing one would be read back as an empty
        // part and logged.
        if (i) rest += ' ';
        rest += std::to_string(numbers[i]);
    }
    Prefs().SetString(kBotNumbers, rest);
    return drawn;
}

void GameData::AdvanceLevel() {
    SetLevelUnlock(LevelUnlock() + 1);
    // Read back to get the capped level. A win at level 10 stores 11 but still reads 10, which is
    // no multiple of 3, so further wins add no topic-data step.
    int level = LevelUnlock();
    if (level > 2 && level % 3 == 0) SetLevelUnlockTopicData(LevelUnlockTopicData() + 1);
}

int GameData::TopicDataStepForLevel(int level) {
    // Whole division: level 5 gives step 2, level 9 gives 4, and level 12 would give 5 but is held
    // at 4.
    return std::clamp(1 + level / 3, 1, kMaxTopicDataStep);
}

void GameData::LoseHeart(HeartLoss cause) {
    int heart = Heart();
    // Quitting with no heart left must not push the running refill moment further away.
    if (cause == HeartLoss::QuitDuringDuel && heart <= 0) return;
    // Never below zero: a counter of -1 would show and block the refill display.
    SetHeart(std::max(heart - 1, 0));
    // A loss restarts the full wait even when one is running, unless the video heart flag is set.
    // kRefillSeconds matches the start value of minuteRefillHeart, which the gauges use as the
    // full time, so change them together.
    if (!isBuyHeart()) SetDateTimeRefill(engine::DeviceClock().Now().AddSeconds(kRefillSeconds));
}

void GameData::StartRefillAfterLostDuel() {
    // Moves only the refill moment; LoseHeart is what lowers the stock.
    SetDateTimeRefill(engine::DeviceClock().Now().AddSeconds(minuteRefillHeart * 60.0));
}

void GameData::GrantVideoHeart() {
    // Not capped at kFullHearts, so 5 becomes 6. The flag stays set until a refill on the duel
    // screen clears it.
    SetHeart(Heart() + 1);
    SetIsBuyHeart(true);
}

HeartRefillView GameData::RefillHeart(HeartScreen screen) {
    HeartRefillView view;
    const int heart = Heart();
    // Negative once the moment has passed. Exactly 0 still starts a countdown, whose first step
    // then refills.
    const double remaining = GetDateTimeRefill().SecondsSince(engine::DeviceClock().Now());
    const float fullTime = static_cast<float>(minuteRefillHeart * 60);

    if (screen == HeartScreen::Home) {
        if (heart != 0) {
            view.showCount = true;
            view.gaugeFill = 0;
            view.gaugeVisible = false;
            view.stopCountdown = true;
        }
        if (remaining < 0) {
            // One wait fills the whole stock instead of adding a heart; a stock of 5 or more is
            // kept.
            if (heart <= 4) SetHeart(kFullHearts);
            view.gaugeFill = 0;
            view.showCount = true;
        } else {
            if (heart <= 0) {
                view.gaugeVisible = true;
                // The home gauge drains: 450 of 600 seconds left gives 0.75.
                view.gaugeFill = engine::Clamp01(static_cast<float>(remaining) / fullTime);
            }
            if (heart <= 4) view.startCountdownSeconds = remaining;
        }
    } else {
        if (heart != 0) {
            view.showCount = true;
            view.gaugeFill = 1;
            view.stopCountdown = true;
        }
        if (remaining < 0) {
            if (heart <= 4) SetHeart(kFullHearts);
            // Ends the video heart's effect, so the next loss sets a refill moment again.
            SetIsBuyHeart(false);
            view.gaugeFill = 1;
            view.showCount = true;
        } else {
            view.startCountdownSeconds = remaining;
            // The duel gauge fills up instead: 450 of 600 seconds left gives 0.25.
            if (heart <= 0) view.gaugeFill = engine::Clamp01(1 - static_cast<float>(remaining) / fullTime);
        }
    }
    // Read again, because the check may have just raised the stock to 5.
    view.heart = Heart();
    return view;
}

HeartCountdownTick GameData::HeartCountdownStep(HeartScreen screen, double& timeLeft) {
    HeartCountdownTick tick;
    const float fullTime = static_cast<float>(minuteRefillHeart * 60);
    // Tested before the second is taken off, so a countdown from 2 shows 1, then 0, and refills on
    // the third call. The caller must stop once finished is set, or each further call sets the
    // stock to 5 again.
    if (timeLeft <= 0) {
        SetHeart(kFullHearts);
        if (screen == HeartScreen::Duel) SetIsBuyHeart(false);
        tick.finished = true;
        tick.showCount = true;
        tick.heart = Heart();
        return tick;
    }
    timeLeft -= 1;
    // Read on each tick, since a heart may be gained while the countdown runs; the time text is
    // then left unset.
    const int heart = Heart();
    // The cast drops the fraction, so a timeLeft of -0.5 is formatted as 0 seconds.
    if (heart <= 0) tick.timeText = Helper::getFormattedTimeFromSeconds(static_cast<int64_t>(timeLeft));
    // Home updates its gauge whatever the stock; the duel does so only at an empty stock, which
    // keeps the full gauge RefillHeart set for a player with hearts.
    if (screen == HeartScreen::Home)
        tick.gaugeFill = engine::Clamp01(static_cast<float>(timeLeft) / fullTime);
    else if (heart <= 0)
        tick.gaugeFill = engine::Clamp01(1 - static_cast<float>(timeLeft) / fullTime);
    tick.heart = heart;
    return tick;
}

}  // namespace tessaline
