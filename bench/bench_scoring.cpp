// Duels per second of the shared scoring model (bot passes, player total, verdict).
#include <benchmark/benchmark.h>

#include "engine/random/Random.h"
#include "game/duel/BotScoring.h"

namespace {

using namespace tessaline;

// An offer the size of a late level: 12 wear categories of 8 items and 5 makeup categories of 6.
struct Duel {
    BotPools pools;
    LevelData level;
    PlayerRecord record;

    // Fills the pools once, outside the timed loop.
    Duel() {
        const TypeItemWear wear[] = {TypeItemWear::Hair,    TypeItemWear::Dress, TypeItemWear::Necklace,
                                     TypeItemWear::Earring, TypeItemWear::Bag,   TypeItemWear::Bracelet,
                                     TypeItemWear::Hat,     TypeItemWear::Shoes, TypeItemWear::Glasses,
                                     TypeItemWear::Belt,    TypeItemWear::Shirt, TypeItemWear::Cloak};
        for (TypeItemWear category : wear)
            for (int id = 1; id <= 8; ++id) {
                pools.dicItemWearsBot[category].push_back(ItemWear{"s", id, 0, 0, 3 * id, {}, false, false});
                // The player's record is given items with the same values as the bot's pool.
                record.selectedWearPlayer.Set(category, ItemWear{"s", id, 0, 0, 3 * id, {}, false, false});
            }
        const TypeItemMake make[] = {TypeItemMake::Lipstick, TypeItemMake::EyeShadow, TypeItemMake::Blush,
                                     TypeItemMake::Eyelash, TypeItemMake::Eyeliner};
        // Makeup goes to the bot's pools only; the player's record gets none.
        for (TypeItemMake category : make)
            for (int id = 1; id <= 6; ++id)
                pools.dicItemMakesBOT[category].push_back(ItemMake{"s", id, 0, 2 * id, {}});
        // The thresholds are set for Evening alone, so PlayDuel has to be called with that topic.
        level.points[TypeTopic::Evening] = {180, 220, 260, 300};
    }
};

void BM_ScoreDuel(benchmark::State& state) {
    Duel duel;
    // One generator with a fixed seed runs through all passes: duels differ from each other, but
    // the sequence starts the same in every run.
    engine::Random random(1);
    int wins = 0;
    for (auto _ : state) {
        DuelOutcome outcome = PlayDuel(duel.pools, duel.level, TypeTopic::Evening, duel.record, 0, random);
        wins += outcome.isWin;
        benchmark::DoNotOptimize(outcome.currentPoint);
    }
    benchmark::DoNotOptimize(wins);
    state.SetItemsProcessed(state.iterations());
    // A rate counter is divided by the elapsed time, so 1,000,000 passes in 2 s show as 500,000
    // duels/s.
    state.counters["duels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScoreDuel);

void BM_BuildPools(benchmark::State& state) {
    ItemDataWear hairAll;
    // The single Hair entry must exist before the loop below, which fills it through index 0.
    hairAll.ItemWearDatas = {{TypeItemWear::Hair, {}}};
    for (int id = 1; id <= 20; ++id)
        hairAll.ItemWearDatas[0].items.push_back(ItemWear{"h", id, 0, 0, id, {}, false, false});
    WearExample wear;
    // The topic is held both in the example and in its item data; both are set to the same value.
    wear.typeTopic = wear.itemData->typeTopic = TypeTopic::Evening;
    for (TypeItemWear category :
         {TypeItemWear::Dress, TypeItemWear::Shoes, TypeItemWear::Bag, TypeItemWear::Hat}) {
        ItemWearData data{category, {}};
        for (int id = 1; id <= 10; ++id) data.items.push_back(ItemWear{"w", id, 0, 0, id, {}, false, false});
        wear.itemData->ItemWearDatas.push_back(data);
        // The list names ids 1 to 10, the same ones just added to this category's data.
        wear.wears.push_back({category, "1,2,3,4,5,6,7,8,9,10", false});
    }
    // Hair gets an id list but no entry in the example's own item data. Its items are in hairAll,
    // where these seven ids are among the 20.
    wear.wears.push_back({TypeItemWear::Hair, "1,3,5,7,9,11,13", false});
    MakeExample make;
    engine::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(BuildBotPools(wear, make, hairAll, 5, random));
}
BENCHMARK(BM_BuildPools);

}  // namespace

BENCHMARK_MAIN();
