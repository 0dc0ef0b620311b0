/*
 * Plays the bot's side of a duel and settles the result. BuildBotPools turns the level's offers
 * into item pools; PlayDuel draws a target total, lets the bot pick wear and then makeup towards
 * it, and compares the bot's points with the player's. The random source is passed in by the
 * caller, so the order of the draws is part of the result. Only BookDuelVerdict writes to the
 * progress store, and PlayDuel does not call it.
 */
#include "game/duel/BotScoring.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/progress/GameData.h"

namespace tessaline {

namespace {

// Draws one item worth at most budget from the pool of key; nullopt when there is no pool or
// nothing fits.
template <typename Item, typename Key>
std::optional<Item> PickWithin(const OrderedMap<Key, std::vector<Item>>& pools, Key key, int budget,
                               engine::Random& random) {
    const std::vector<Item>* pool = pools.Get(key);
    if (!pool) return std::nullopt;
    // Candidates keep pool order; an item offered twice counts twice. Counting first and then
    // walking to the drawn one gives the same pick as a candidate list, without allocating.
    int count = 0;
    for (const Item& item : *pool) count += item.point <= budget;
    if (count == 0) return std::nullopt;
    // The upper bound has to be exclusive, since index counts affordable items from 0.
    int index = random.Range(0, count);
    // index drops only on affordable items, because && skips the decrement for the others. With
    // points 5, 20, 8, budget 10 and index 1, the 5 lowers it to 0, the 20 is passed over and the
    // 8 is returned.
    for (const Item& item : *pool)
        if (item.point <= budget && index-- == 0) return item;
    return std::nullopt;
}

}  // namespace

std::optional<ItemWear> RandomItemWear(const BotPools& pools, TypeItemWear key, int point,
                                       engine::Random& random) {
    return PickWithin(pools.dicItemWearsBot, key, point, random);
}

std::optional<ItemMake> RandomItemMake(const BotPools& pools, TypeItemMake key, int point,
                                       engine::Random& random) {
    return PickWithin(pools.dicItemMakesBOT, key, point, random);
}

// Picks one of the level's candidate totals for the topic. A missing topic and an empty list are
// treated alike, which also keeps the index below from reading an empty vector.
int DrawTargetTotal(const LevelData& level, TypeTopic topic, engine::Random& random) {
    auto it = level.points.find(topic);
    if (it == level.points.end() || it->second.empty()) {
        engine::LogError("level {}: no target totals for topic {}; the bot aims at 0", level.realLevel,
                         ToString(topic));
        return 0;
    }
    return it->second[random.Range(0, static_cast<int>(it->second.size()))];
}

// Takes at most one item per category in the pool map's order. currentPoint is both input and
// output, so it carries the points spent so far from one category to the next.
void CalculatePointsWear(const BotPools& pools, int totalPoint, int& currentPoint, BotLook& look,
                         engine::Random& random) {
    for (const auto& [category, pool] : pools.dicItemWearsBot) {
        if (category == TypeItemWear::None) continue;
        if (category == TypeItemWear::Dress) {
            // Against the whole target, not the remainder: a dress can take the bot above it.
            if (auto item = RandomItemWear(pools, category, totalPoint, random)) {
                // With a target of 100 and 30 already spent, a dress of 90 is still allowed and
                // gives 120. The budget for later categories is then -20, which no item with zero
                // or more points fits.
                currentPoint += item->point;
                look.wears.emplace_back(category, *item);
            }
            continue;
        }
        auto item = RandomItemWear(pools, category, totalPoint - currentPoint, random);
        if (!item) continue;
        currentPoint += item->point;
        if (currentPoint > totalPoint) return;
        // A shirt's points count towards the bot's total, but the shirt is not entered in the
        // look.
        if (category != TypeItemWear::Shirt) look.wears.emplace_back(category, *item);
    }
}

// Continues from the points the wear left: with a target of 100 and 70 spent, the first makeup
// item may cost at most 30.
void CalculatePointsMake(const BotPools& pools, int totalPoint, int& currentPoint, BotLook& look,
                         engine::Random& random) {
    for (const auto& [category, pool] : pools.dicItemMakesBOT) {
        // Skipped before the draw, so an eyelash pool neither adds points nor uses up a random
        // number.
        if (category == TypeItemMake::None || category == TypeItemMake::Eyelash) continue;
        auto item = RandomItemMake(pools, category, totalPoint - currentPoint, random);
        if (!item) continue;
        currentPoint += item->point;
        if (currentPoint > totalPoint) return;
        look.makes.emplace_back(category, *item);
    }
}

// totalPointPlayer is a starting amount, to which the points of the selected wear and makeup are
// added.
int CalculatePointsPlayer(int totalPointPlayer, const PlayerRecord& record) {
    for (const auto& [category, item] : record.selectedWearPlayer) totalPointPlayer += item.point;
    for (const auto& [category, item] : record.selectedMakePlayer) totalPointPlayer += item.point;
    return totalPointPlayer;
}

// Wear has to come before makeup, because both spend the same target through outcome.currentPoint.
DuelOutcome DecideDuel(const BotPools& pools, int totalPoint, const PlayerRecord& record,
                       int totalPointPlayer, engine::Random& random) {
    DuelOutcome outcome;
    outcome.totalPoint = totalPoint;
    CalculatePointsWear(pools, totalPoint, outcome.currentPoint, outcome.look, random);
    CalculatePointsMake(pools, totalPoint, outcome.currentPoint, outcome.look, random);
    outcome.totalPointPlayer = CalculatePointsPlayer(totalPointPlayer, record);
    // A draw goes to the player: 40 against 40 becomes 39 against 40. This must happen before
    // isWin is computed, as the strict comparison would otherwise make a tie a loss.
    if (outcome.currentPoint == outcome.totalPointPlayer) outcome.currentPoint = outcome.totalPointPlayer - 1;
    outcome.isWin = outcome.currentPoint < outcome.totalPointPlayer;
    return outcome;
}

// The target is drawn before any item, so it takes the first number from random.
DuelOutcome PlayDuel(const BotPools& pools, const LevelData& level, TypeTopic topic,
                     const PlayerRecord& record, int totalPointPlayer, engine::Random& random) {
    int target = DrawTargetTotal(level, topic, random);
    return DecideDuel(pools, target, record, totalPointPlayer, random);
}

// Call once per duel, since each call adds a win or a loss. The best score is raised even when the
// duel is lost.
void BookDuelVerdict(const DuelOutcome& outcome) {
    if (GameData::BestScore() < outcome.totalPointPlayer) GameData::SetBestScore(outcome.totalPointPlayer);
    if (outcome.isWin) {
        GameData::SetWinTimes(GameData::WinTimes() + 1);
    } else {
        GameData::StartRefillAfterLostDuel();
        GameData::SetLoseTime(GameData::LoseTime() + 1);
    }
}

// Returns a reference, so the level or the festival record must outlive its use, and
// level.makeExample must not be null.
const MakeExample& DuelMakeExample(const LevelData& level, TypeTopic topic, const MakeExample& festival) {
    return topic == TypeTopic::Festival ? festival : *level.makeExample;
}

// The pools hold copies of the catalogue items, so later changes to a catalogue, such as a price
// set to zero, do not reach them.
BotPools BuildBotPools(const WearExample& wearExample, const MakeExample& makeExample,
                       const ItemDataWear& hairAll, int levelUnlock, engine::Random& random) {
    BotPools pools;
    for (const InfoItemWear& entry : wearExample.wears) {
        for (int id : entry.SplitID(levelUnlock, random)) {
            // Hair comes from the shared catalogue and is looked up under topic None, so
            // hairAll.typeTopic must be None for a match. Other wear needs the example's topic to
            // equal that of its item catalogue.
            ItemWear item =
                entry.typeItem == TypeItemWear::Hair
                    ? hairAll.GetItemByID(id, TypeTopic::None, TypeItemWear::Hair)
                    : wearExample.itemData->GetItemByID(id, wearExample.typeTopic, entry.typeItem);
            pools.dicItemWearsBot[entry.typeItem].push_back(std::move(item));
        }
    }
    for (const InfoMake& entry : makeExample.makes) {
        std::optional<std::vector<int>> ids = entry.SplitID();
        // A locked makeup category gets no pool from this entry.
        if (!ids) continue;
        for (int id : *ids)
            pools.dicItemMakesBOT[entry.typeItem].push_back(
                makeExample.itemData->GetItemByID(id, entry.typeItem));
    }
    return pools;
}

}  // namespace tessaline
