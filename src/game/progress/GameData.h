#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "game/content/ContentRecords.h"
#include "game/content/ContentTypes.h"

namespace tessaline {

// What a screen shows after its heart refill check. Unset members leave that part of the
// screen as it is.
struct HeartRefillView {
    int heart = 0;                                // the stock after the check
    bool showCount = false;                       // write `heart` into the counter
    std::optional<float> gaugeFill;               // refill gauge fill, 0..1
    std::optional<bool> gaugeVisible;             // home screen only
    bool stopCountdown = false;                   // stop a running countdown (done before a start)
    std::optional<double> startCountdownSeconds;  // start the countdown with this time left
};

// One second of the heart countdown.
struct HeartCountdownTick {
    bool finished = false;                // the stock was refilled; stop the countdown
    int heart = 0;                        // the stock after the tick
    bool showCount = false;               // write `heart` into the counter
    std::optional<std::string> timeText;  // shown in place of the count while the stock is empty
    std::optional<float> gaugeFill;
};

enum class HeartScreen { Home, Duel };

// How a heart is spent.
enum class HeartLoss {
    ResultPopup,     // the result popup of a lost duel
    ExitPopup,       // leaving a duel through the exit popup
    QuitDuringDuel,  // the app quits while the duel screen is open
};

// The game's progress and economy: static accessors over the preference store (every set is
// written through at once) plus the per-launch hand-over between screens.
class GameData {
  public:
    static constexpr int kFullHearts = 5;
    static constexpr int kMaxLevel = 10;
    static constexpr int kMaxTopicDataStep = 4;
    static constexpr int kRefillSeconds = 600;

    // Per launch (not persisted).
    static inline std::optional<ItemTopic> selectedTopic;
    static inline std::shared_ptr<LevelData> levelSelect;
    static inline int totalPointPlayer = 0;
    static inline std::string nameBot;
    static inline int countPlayTime = 0;
    static inline int minuteRefillHeart = 10;
    static inline int RoomIDMax = 1;
    // Back to the start values of a launch (tests and the driver's restart).
    static void ResetLaunchState();

    static int Coins();
    static void SetCoins(int value);
    static int Heart();
    static void SetHeart(int value);
    static int Light();
    static void SetLight(int value);
    static int LevelUnlock();  // at most 10
    static void SetLevelUnlock(int value);
    static int LevelUnlockTopicData();  // at most 4
    static void SetLevelUnlockTopicData(int value);
    static int WinTimes();
    static void SetWinTimes(int value);
    static int LoseTime();
    static void SetLoseTime(int value);
    static int BestScore();
    static void SetBestScore(int value);
    static std::string NamePlayer();
    static void SetNamePlayer(const std::string& value);
    static const std::string& NameBot() { return nameBot; }
    static void SetNameBot(const std::string& value) { nameBot = value; }
    static int RoomIDCurrenrt();
    static void SetRoomIDCurrenrt(int value);  // above RoomIDMax stores RoomIDMax
    static bool isBuyHeart();
    static void SetIsBuyHeart(bool value);

    // Ownership: the topic-free key "has_<category>_<ID>" counts for every topic; the setter
    // writes the topic key "has_<topic><category>_<ID>".
    static void SetHasItemWear(TypeTopic typeTopic, TypeItemWear typeItem, int ID, bool value);
    static bool GetHasItemWear(TypeTopic typeTopic, TypeItemWear typeItem, int ID);
    static void SetHasItemMake(TypeItemMake typeItem, int ID, bool value);
    static bool GetHasItemMake(TypeItemMake typeItem, int ID);
    static void SetCountAdsItemWear(TypeItemWear typeItem, int ID, int value);
    static int GetCountAdsItemWear(TypeItemWear typeItem, int ID);
    static void SetCurrentItemWear(TypeItemWear typeItem, int ID);
    static int GetCurrentItemWear(TypeItemWear typeItem);
    static void SetCountDecore(int value, int roomID);
    static int GetCountDecore(int roomID);
    static void SetFinishItemDecore(int room, TypeDecore typeDecore, bool value);
    static bool GetFinishItemDecore(int room, TypeDecore typeDecore);
    static void SetClaimGift(TypeChest chest, int value);
    static int GetCalimGift(TypeChest chest);

    // Stored date-times (decimal text of the signed 64-bit local form). Text that is missing,
    // empty or undecodable reads as the default.
    static void SetDateTime(const std::string& key, engine::DateTime value);
    static engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue);
    static void SetDateTimeRefill(engine::DateTime value);
    static engine::DateTime GetDateTimeRefill();  // default: the minimum date

    // Bot numbers 100..999 without repeats until only one is left, which then comes every time.
    static int GetIDBotName(engine::Random& random = engine::Random::Shared());
    // Draws one value and removes it from the list; 0 (logged) for an empty list.
    static int RamdomItemInArray(std::vector<int>& items, engine::Random& random = engine::Random::Shared());

    // A won duel: next level, and a new topic-data step at levels 3, 6 and 9.
    static void AdvanceLevel();
    // The topic-data step reached at a level by winning from level 1.
    static int TopicDataStepForLevel(int level);

    // Hearts. Every date below is the device clock's now.
    static void LoseHeart(HeartLoss cause);
    // At the verdict of a lost duel: refill moment = now + minuteRefillHeart minutes, flag or not.
    static void StartRefillAfterLostDuel();
    // A heart from the free-heart video.
    static void GrantVideoHeart();
    // The refill check run when the home or the duel screen opens.
    static HeartRefillView RefillHeart(HeartScreen screen);
    // One tick (one real second) of a countdown; timeLeft is the countdown's own state.
    static HeartCountdownTick HeartCountdownStep(HeartScreen screen, double& timeLeft);
};

}  // namespace tessaline
