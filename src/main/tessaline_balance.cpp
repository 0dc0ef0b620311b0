// tessaline-balance: plays many duels per level and topic with the game's own scoring model
// against a few model players and prints their win rates.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/content/ContentLibrary.h"
#include "game/duel/BotScoring.h"
#include "game/progress/GameData.h"

using namespace tessaline;

namespace {

// What the player can pick in one category: (price, point) of every offered item with a picture.
struct Choice {
    int price = 0;
    int point = 0;
};
using Offer = std::vector<std::vector<Choice>>;

// Collects one list of choices per category from the wear and makeup offers. Categories left with
// no choice are dropped, so a position in the result does not identify an item type; the models
// only need the lists to be separate.
Offer PlayerOffer(const WearExample& wear, const MakeExample& make, const ItemDataWear& hairAll) {
    Offer offer;
    for (const InfoItemWear& entry : wear.wears) {
        std::vector<Choice> choices;
        for (int id : ParseIdList(entry.ID)) {
            // Hair comes from the catalogue shared by all topics and is looked up under topic
            // None; other wear is looked up under the offer's own topic.
            ItemWear item = entry.typeItem == TypeItemWear::Hair
                                ? hairAll.GetItemByID(id, TypeTopic::None, TypeItemWear::Hair)
                                : wear.itemData->GetItemByID(id, wear.typeTopic, entry.typeItem);
            if (!item.sprite.empty())
                choices.push_back({item.price, item.point});  // an empty cell holds nothing
        }
        if (!choices.empty()) offer.push_back(std::move(choices));
    }
    for (const InfoMake& entry : make.makes) {
        // Locked makeup entries are not open to the player, so they add no category.
        if (entry.isShowLock) continue;
        std::vector<Choice> choices;
        for (int id : ParseIdList(entry.ID)) {
            ItemMake item = make.itemData->GetItemByID(id, entry.typeItem);
            choices.push_back({item.price, item.point});
        }
        if (!choices.empty()) offer.push_back(std::move(choices));
    }
    return offer;
}

// Adds up the highest-scoring free item of each category. With free items worth 3 and 7 and a paid
// one worth 9, the category adds 7; one without free items adds nothing.
int BestFree(const Offer& offer) {
    int total = 0;
    for (const auto& category : offer) {
        int best = -1;
        for (const Choice& c : category)
            if (c.price <= 0) best = std::max(best, c.point);
        if (best > 0) total += best;
    }
    return total;
}

// Picks one free item at random in each category that has any, so this model never leaves such a
// category bare. The index is drawn from 0 up to the list size, with the size itself excluded.
int RandomFree(const Offer& offer, engine::Random& random) {
    int total = 0;
    std::vector<int> free;
    for (const auto& category : offer) {
        free.clear();
        for (const Choice& c : category)
            if (c.price <= 0) free.push_back(c.point);
        if (!free.empty()) total += free[random.Range(0, static_cast<int>(free.size()))];
    }
    return total;
}

// Best total with at most one item per category and all prices within the coins.
int BestAffordable(const Offer& offer, int coins) {
    // Negative coins would give the table below an invalid size.
    coins = std::max(coins, 0);
    // best[b] is the highest total for at most b coins over the categories handled so far. With
    // 100 coins and the choices (60, 8), (0, 2) and then (50, 4), (0, 1), the answer is 8 + 1 = 9,
    // since both paid items need 110 coins; with 110 it would be 12.
    std::vector<int> best(coins + 1, 0), next;
    for (const auto& category : offer) {
        next = best;  // leaving the category bare
        for (const Choice& c : category) {
            // A negative price counts as free, matching the price test of the two free models.
            const int price = std::max(c.price, 0);
            // Reads best, which excludes this category, and writes next. Reading next instead
            // would let two items of the same category add up.
            for (int budget = price; budget <= coins; ++budget)
                next[budget] = std::max(next[budget], best[budget - price] + c.point);
        }
        best.swap(next);
    }
    return best[coins];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Win rates of model players against the duel bot, per level"};
    std::string contentDir = "content";
    int duels = 2000;
    uint64_t seed = 1;
    bool byTopic = false;
    app.add_option("--content", contentDir, "Content folder")->capture_default_str();
    app.add_option("--duels", duels, "Duels per level, topic and model")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the random source")->capture_default_str();
    app.add_flag("--by-topic", byTopic, "Also print the rates per topic");
    CLI11_PARSE(app, argc, argv);

    // Bot pools, random outfits and duels draw from this one generator in turn. The same seed and
    // options repeat a run, but changing the number of duels also shifts the draws of later topics
    // and levels.
    engine::Random random(seed);
    ContentLibrary library(contentDir);
    int contentErrors = 0;
    // Content errors do not stop the run; they are printed as they occur and counted, and any of
    // them makes the exit code 1.
    library.SetErrorSink([&contentErrors](const ContentError& e) {
        ++contentErrors;
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    });
    auto hairAll = library.Load<ItemDataWear>(ContentLibrary::kHairAll);
    auto festival = library.Load<MakeExample>(ContentLibrary::kMakeFestival);
    auto topics = library.Load<TopicData>(ContentLibrary::kTopics);
    // Topics in the order they are listed, without None and without repeats, so a topic listed
    // twice does not weigh double in the averages.
    std::vector<TypeTopic> drawable;
    for (const ItemTopic& t : topics->itemTopics)
        if (t.typeTopic != TypeTopic::None &&
            std::find(drawable.begin(), drawable.end(), t.typeTopic) == drawable.end())
            drawable.push_back(t.typeTopic);
    // Falls back to the built-in list. An empty one would leave the level averages dividing by
    // zero.
    if (drawable.empty()) drawable.assign(kDrawableTopics.begin(), kDrawableTopics.end());

    constexpr int kStartCoins = 100, kWinCoins = 150, kLossCoins = 80;
    const char* models[] = {"best free", "random free", "best affordable"};
    double coins = kStartCoins;  // of the affordable model, carried from level to level
    long long played = 0;
    std::chrono::duration<double> spent{0};

    std::printf("Player win rate, %d duels per level, topic and model (seed %llu)\n", duels,
                static_cast<unsigned long long>(seed));
    std::printf("%-5s %-4s %10s %12s %16s %8s\n", "level", "step", models[0], models[1], models[2], "coins");
    std::vector<std::string> topicRows;

    for (int level = 1; level <= GameData::kMaxLevel; ++level) {
        const int step = GameData::TopicDataStepForLevel(level);
        auto levelData = library.Load<LevelData>(ContentLibrary::LevelPath(level));
        // Whole coins, fixed for the level: every topic is played with the same budget, and the
        // fraction stays in the running total.
        const int levelCoins = static_cast<int>(coins);
        long long wins[3] = {0, 0, 0};
        for (TypeTopic topic : drawable) {
            auto wear = library.Load<WearExample>(ContentLibrary::WearPath(topic, step));
            const MakeExample& make = DuelMakeExample(*levelData, topic, *festival);
            // Drawn once per level and topic and shared by the three models, so they face the same
            // pools.
            const BotPools pools = BuildBotPools(*wear, make, *hairAll, level, random);
            const Offer offer = PlayerOffer(*wear, make, *hairAll);
            // These two totals do not depend on chance and are worked out once. The 0 is a
            // placeholder, because the random model draws a new outfit for every duel.
            const int fixedTotals[3] = {BestFree(offer), 0, BestAffordable(offer, levelCoins)};
            const PlayerRecord none;
            long long topicWins[3] = {0, 0, 0};

            auto start = std::chrono::steady_clock::now();
            for (int model = 0; model < 3; ++model)
                for (int i = 0; i < duels; ++i) {
                    const int player = model == 1 ? RandomFree(offer, random) : fixedTotals[model];
                    if (PlayDuel(pools, *levelData, topic, none, player, random).isWin) ++topicWins[model];
                }
            // Only the duel loops are timed; loading content and building pools and offers stay
            // out of the throughput figure.
            spent += std::chrono::steady_clock::now() - start;
            played += 3LL * duels;
            for (int m = 0; m < 3; ++m) wins[m] += topicWins[m];
            // Rows are kept back so that the per-topic table prints whole, after the level table.
            if (byTopic)
                topicRows.push_back(fmt::format("{:<5} {:<9} {:9.1f}% {:11.1f}% {:15.1f}%", level,
                                                ToString(topic), 100.0 * topicWins[0] / duels,
                                                100.0 * topicWins[1] / duels, 100.0 * topicWins[2] / duels));
        }
        const double n = static_cast<double>(duels) * drawable.size();
        const double rates[3] = {wins[0] / n, wins[1] / n, wins[2] / n};
        std::printf("%-5d %-4d %9.1f%% %11.1f%% %15.1f%% %8d\n", level, step, 100 * rates[0], 100 * rates[1],
                    100 * rates[2], levelCoins);
        // Coins on reaching the next level: one win plus the losses expected before it.
        const double p = std::max(rates[2], 0.05);
        // With win rate p, (1 - p) / p losses are expected before a win. At p = 0.5 that is one
        // loss, so 150 + 80 = 230 coins are added and 100 becomes 330. The floor of 0.05 caps it
        // at 19 losses, or 1670 coins, and avoids dividing by zero.
        coins += kWinCoins + kLossCoins * (1 - p) / p;
    }
    if (byTopic) {
        std::printf("\n%-5s %-9s %10s %12s %16s\n", "level", "topic", models[0], models[1], models[2]);
        for (const auto& row : topicRows) std::printf("%s\n", row.c_str());
    }
    const double seconds = spent.count();
    std::printf("\nThroughput: %.0f duels/s (%lld duels in %.3f s)\n", seconds > 0 ? played / seconds : 0.0,
                played, seconds);
    if (contentErrors > 0) {
        std::fprintf(stderr, "%d content problem%s: the rates above played with defaults in their place\n",
                     contentErrors, contentErrors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
