#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "game/content/ContentRecords.h"
#include "game/duel/OrderedMap.h"

namespace engine {
class Random;
}

// The duel's scoring model as plain functions: the bot's budgeted picks, its wear and makeup
// passes, the player's total and the verdict. The duel's BotController and the balance
// simulator share it, so a balance number is a number of the game.
namespace tessaline {

// The bot's pools: every item offered per category, in offer order (an empty record too).
struct BotPools {
    OrderedMap<TypeItemWear, std::vector<ItemWear>> dicItemWearsBot;
    OrderedMap<TypeItemMake, std::vector<ItemMake>> dicItemMakesBOT;
};

// The player's scoring record: the last item confirmed per category, taken off or not.
struct PlayerRecord {
    OrderedMap<TypeItemWear, ItemWear> selectedWearPlayer;
    OrderedMap<TypeItemMake, ItemMake> selectedMakePlayer;
};

// What to put on the bot's doll, in the order it was picked. A Shirt never appears (no slot).
struct BotLook {
    std::vector<std::pair<TypeItemWear, ItemWear>> wears;
    std::vector<std::pair<TypeItemMake, ItemMake>> makes;
};

struct DuelOutcome {
    int totalPoint = 0;        // the bot's target
    int currentPoint = 0;      // the bot's score, after the tie-break
    int totalPointPlayer = 0;  // the player's score
    bool isWin = false;        // the player won (ties go to the player)
    BotLook look;
};

// Uniform pick among the pool's items worth at most `point`; nothing when none is.
std::optional<ItemWear> RandomItemWear(const BotPools& pools, TypeItemWear key, int point,
                                       engine::Random& random);
std::optional<ItemMake> RandomItemMake(const BotPools& pools, TypeItemMake key, int point,
                                       engine::Random& random);

// The bot's target: an entry of the level's list for the topic. An empty list is invalid
// content; it gives 0 with an error line.
int DrawTargetTotal(const LevelData& level, TypeTopic topic, engine::Random& random);

// Wear pass: a Dress is picked against the whole target and always worn; a Shirt only adds
// points; any other category is worn unless it takes the total above the target, which ends
// the pass. currentPoint carries the bot's running total.
void CalculatePointsWear(const BotPools& pools, int totalPoint, int& currentPoint, BotLook& look,
                         engine::Random& random);
// Makeup pass in offer order; Eyelash is never used.
void CalculatePointsMake(const BotPools& pools, int totalPoint, int& currentPoint, BotLook& look,
                         engine::Random& random);
// The player's total: the start value plus every wear, then every makeup item of the record.
int CalculatePointsPlayer(int totalPointPlayer, const PlayerRecord& record);

// Both passes against a given target, the player's total and the verdict with the tie-break
// (equal totals: the bot's becomes the player's minus one).
DuelOutcome DecideDuel(const BotPools& pools, int totalPoint, const PlayerRecord& record,
                       int totalPointPlayer, engine::Random& random);
// The same with the target drawn from the level for the topic.
DuelOutcome PlayDuel(const BotPools& pools, const LevelData& level, TypeTopic topic,
                     const PlayerRecord& record, int totalPointPlayer, engine::Random& random);

// Books a verdict in the progress store: a new best score (win or lose), the win or loss count
// and, for a loss, the heart refill moment.
void BookDuelVerdict(const DuelOutcome& outcome);

// The makeup offer of a duel: the festival offer for Festival, else the level's own.
const MakeExample& DuelMakeExample(const LevelData& level, TypeTopic topic, const MakeExample& festival);

// The pools as the duel builds them: hair from the shared catalogue (topic None), everything
// else from the offer's catalogue under the offer's topic; locked makeup categories add nothing.
BotPools BuildBotPools(const WearExample& wearExample, const MakeExample& makeExample,
                       const ItemDataWear& hairAll, int levelUnlock, engine::Random& random);

}  // namespace tessaline
