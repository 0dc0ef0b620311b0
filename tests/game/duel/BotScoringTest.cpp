/*
 * Exercises the bot's side of a duel from its item pools to the booked result. Pools are built
 * from the level's offers, a target total is drawn for the topic, the bot picks items against that
 * target, and its score is compared with the player's before the verdict reaches the stored
 * progress. Randomness comes from a generator passed in by the caller, so the tests either fix the
 * seed or leave a single candidate per category. Categories keep a definite order, and the picks
 * depend on it because earlier items use up the budget.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/GameTestSupport.h"
#include "game/duel/BotScoring.h"

namespace tessaline {
namespace {

// Builds an item that differs just in points and ID; price, position and flags stay neutral. ID 2
// gives the sprite "Sprites/w2".
ItemWear Wear(int point, int id = 1) {
    return ItemWear{"Sprites/w" + std::to_string(id), id, 0, 0, point, {}, false, false};
}
ItemMake Make(int point, int id = 1) {
    return ItemMake{"Sprites/m" + std::to_string(id), id, 0, point, {}};
}

// The budget is inclusive. With items of 50, 10 and 20 points, a budget of 9 admits none, 10
// admits the second and 20 admits the last two.
TEST(BotPick, OnlyItemsWithinTheBudgetAndNothingWhenNoneIs) {
    BotPools pools;
    pools.dicItemWearsBot[TypeItemWear::Hat] = {Wear(50, 1), Wear(10, 2), Wear(20, 3)};
    engine::Random random(5);
    EXPECT_FALSE(RandomItemWear(pools, TypeItemWear::Hat, 9, random));
    EXPECT_FALSE(RandomItemWear(pools, TypeItemWear::Bag, 100, random));  // not offered
    for (int i = 0; i < 200; ++i) {
        auto item = RandomItemWear(pools, TypeItemWear::Hat, 20, random);
        ASSERT_TRUE(item);
        EXPECT_LE(item->point, 20);
    }
    EXPECT_EQ(RandomItemWear(pools, TypeItemWear::Hat, 10, random)->ID, 2);
}

TEST(BotPick, AnItemOfferedTwiceCountsTwice) {
    BotPools pools;
    pools.dicItemMakesBOT[TypeItemMake::Lipstick] = {Make(5, 1), Make(5, 1), Make(5, 2)};
    engine::Random random(9);
    int first = 0;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i) first += RandomItemMake(pools, TypeItemMake::Lipstick, 5, random)->ID == 1;
    // Two of the three entries have ID 1, so about 2000 of 3000 draws should hit it. The standard
    // deviation is near 26, which puts the tolerance of 120 beyond four deviations; dropping
    // duplicates would give about 1500 and fail.
    EXPECT_NEAR(first, runs * 2 / 3, 120);
}

// Pools whose picks are forced (one candidate at most), so each outcome is exact.
TEST(BotScoring, DuelOutcomes) {
    struct Case {
        const char* name;
        std::vector<std::pair<TypeItemWear, int>> wear;  // category, points of its single item
        std::vector<std::pair<TypeItemMake, int>> make;
        int target;
        int player;
        // On equal points the bot ends one below the player, so a tie becomes a clear win: 30
        // against 30 gives 29, and 0 against 0 gives -1. A negative score is therefore valid.
        int botScore;
        bool isWin;
        // Can be shorter than the scoring items: a shirt of 10 and a hat of 5 score 15, yet the
        // look lists the hat alone.
        std::vector<TypeItemWear> worn;
        std::vector<TypeItemMake> madeUp;
    };
    using W = TypeItemWear;
    using M = TypeItemMake;
    // clang-format off
    const Case cases[] = {
        {"tie goes to the player", {{W::Dress, 30}}, {}, 30, 30, 29, true, {W::Dress}, {}},
        {"nothing against nothing", {}, {}, 0, 0, -1, true, {}, {}},
        {"bot ahead", {{W::Hair, 20}, {W::Shoes, 10}}, {}, 40, 25, 30, false, {W::Hair, W::Shoes}, {}},
        {"too dear for the budget stays bare", {{W::Hat, 50}, {W::Bag, 5}}, {}, 40, 6, 5, true, {W::Bag}, {}},
        {"a dress over the remainder is still worn", {{W::Hair, 30}, {W::Dress, 35}, {W::Shoes, 5}},
         {{M::Lipstick, 1}}, 40, 60, 65, false, {W::Hair, W::Dress}, {}},
        {"a shirt adds points, never a look", {{W::Shirt, 10}, {W::Hat, 5}}, {}, 20, 0, 15, false, {W::Hat}, {}},
        {"eyelash is never used", {}, {{M::Eyelash, 1}, {M::Lipstick, 5}, {M::Lens, 2}}, 10, 0, 7, false, {},
         {M::Lipstick, M::Lens}},
        {"makeup gets what the wear left", {{W::Dress, 8}}, {{M::Lipstick, 5}, {M::Eyebrow, 2}}, 10, 9, 10, false,
         {W::Dress}, {M::Eyebrow}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotPools pools;
        // One item per category makes each pick either that item or nothing, so the seed below has
        // no influence.
        for (auto [category, point] : c.wear) pools.dicItemWearsBot[category].push_back(Wear(point));
        for (auto [category, point] : c.make) pools.dicItemMakesBOT[category].push_back(Make(point));
        engine::Random random(1);
        // In the dress row the target is 40: hair takes 30 and leaves 10, the dress of 35 is worn
        // all the same, and the sum is 65. The budget is then overspent, so the shoes of 5 and the
        // lipstick of 1 are skipped. In the last row a dress of 8 leaves 2 of 10, which excludes
        // the lipstick of 5 and admits the eyebrow of 2.
        const DuelOutcome outcome = DecideDuel(pools, c.target, PlayerRecord{}, c.player, random);
        // This field holds the target and not what the bot reached: the "bot ahead" row has 40
        // here and 30 as the current score.
        EXPECT_EQ(outcome.totalPoint, c.target);
        EXPECT_EQ(outcome.currentPoint, c.botScore);
        EXPECT_EQ(outcome.totalPointPlayer, c.player);
        EXPECT_EQ(outcome.isWin, c.isWin);
        std::vector<TypeItemWear> worn;
        for (const auto& [category, item] : outcome.look.wears) worn.push_back(category);
        std::vector<TypeItemMake> madeUp;
        for (const auto& [category, item] : outcome.look.makes) madeUp.push_back(category);
        // Vectors compare by position, so the order of the categories in the look is checked too.
        EXPECT_EQ(worn, c.worn);
        EXPECT_EQ(madeUp, c.madeUp);
    }
}

TEST(BotScoring, ThePlayersTotalIsTheStartPlusEveryRecordedItem) {
    PlayerRecord record;
    record.selectedWearPlayer.Set(TypeItemWear::Dress, Wear(20));
    record.selectedWearPlayer.Set(TypeItemWear::Hat, Wear(5));
    record.selectedWearPlayer.Set(TypeItemWear::Dress, Wear(25));  // a later confirmation replaces
    record.selectedMakePlayer.Set(TypeItemMake::Eyelash, Make(7));
    // The first dress drops out of the sum when it is replaced. Eyelashes count for the player
    // although the bot does not use them.
    EXPECT_EQ(CalculatePointsPlayer(3, record), 3 + 25 + 5 + 7);
}

TEST(BotScoring, TheTargetComesFromTheLevelsListForTheTopic) {
    LevelData level;
    level.points[TypeTopic::Beach] = {40, 55, 70};
    engine::Random random(2);
    std::set<int> seen;
    // A hundred draws from three values make it practically certain that each one turns up.
    for (int i = 0; i < 100; ++i) seen.insert(DrawTargetTotal(level, TypeTopic::Beach, random));
    EXPECT_EQ(seen, (std::set<int>{40, 55, 70}));
    EXPECT_EQ(DrawTargetTotal(level, TypeTopic::Music, random), 0);  // invalid content, no crash
}

TEST(BotScoring, TheSameSeedPlaysTheSameDuel) {
    BotPools pools;
    pools.dicItemWearsBot[TypeItemWear::Dress] = {Wear(10, 1), Wear(20, 2), Wear(30, 3)};
    pools.dicItemWearsBot[TypeItemWear::Hat] = {Wear(2, 1), Wear(4, 2), Wear(8, 3)};
    LevelData level;
    level.points[TypeTopic::Music] = {25, 35, 45};
    // Equal seeds keep the two generators in step over 50 duels provided that every random choice
    // comes from the generator passed in. One draw from elsewhere would let the results drift
    // apart.
    engine::Random a(77), b(77);
    for (int i = 0; i < 50; ++i) {
        DuelOutcome x = PlayDuel(pools, level, TypeTopic::Music, {}, 30, a);
        DuelOutcome y = PlayDuel(pools, level, TypeTopic::Music, {}, 30, b);
        EXPECT_EQ(x.totalPoint, y.totalPoint);
        EXPECT_EQ(x.currentPoint, y.currentPoint);
    }
}

TEST(BotPools, BuiltLikeTheDuelBuildsThem) {
    // Hair comes from this separate catalogue, whose topic is left unset because hair is offered
    // whatever the topic.
    ItemDataWear hairAll;
    hairAll.ItemWearDatas = {{TypeItemWear::Hair, {Wear(12, 4)}}};
    WearExample wear;
    wear.typeTopic = TypeTopic::Wedding;
    wear.itemData->typeTopic = TypeTopic::Wedding;
    wear.itemData->ItemWearDatas = {{TypeItemWear::Dress, {Wear(30, 1)}}, {TypeItemWear::Hat, {Wear(3, 2)}}};
    wear.wears = {{TypeItemWear::Dress, "1,9", false},  // 9 is not in the catalogue: an empty record
                  {TypeItemWear::Hair, "4", false},
                  {TypeItemWear::Hat, "2", true},  // a wear lock is only an icon
                  {TypeItemWear::Bag, "", false},  // no IDs, no pool
                  {TypeItemWear::Dress, "1", false}};
    MakeExample make;
    make.itemData->items = {{TypeItemMake::Lipstick, {Make(5, 1)}}, {TypeItemMake::Blush, {Make(4, 1)}}};
    make.makes = {{TypeItemMake::Lipstick, "1", false}, {TypeItemMake::Blush, "1", true}};

    engine::Random random(1);
    // Level 1 keeps the authored ID order, which the index checks below rely on.
    const BotPools pools = BuildBotPools(wear, make, hairAll, 1, random);
    std::vector<TypeItemWear> order;
    for (const auto& [category, pool] : pools.dicItemWearsBot) order.push_back(category);
    EXPECT_EQ(order, std::vector<TypeItemWear>({TypeItemWear::Dress, TypeItemWear::Hair, TypeItemWear::Hat}));
    const auto& dresses = *pools.dicItemWearsBot.Get(TypeItemWear::Dress);
    // Both dress entries feed one pool: "1,9" adds the real dress and an empty record, and the
    // later "1" adds the dress again.
    ASSERT_EQ(dresses.size(), 3u);
    EXPECT_EQ(dresses[0].point, 30);
    EXPECT_EQ(dresses[1].sprite, "");  // the empty record still counts
    EXPECT_EQ(dresses[2].point, 30);
    EXPECT_EQ(pools.dicItemWearsBot.Get(TypeItemWear::Hair)->at(0).point, 12);
    EXPECT_EQ(pools.dicItemMakesBOT.size(), 1u);  // the locked blush offers nothing
    EXPECT_EQ(pools.dicItemMakesBOT.Get(TypeItemMake::Lipstick)->at(0).point, 5);

    wear.itemData->typeTopic = TypeTopic::Beach;  // the catalogue of another topic finds nothing
    // The IDs still resolve to records, so the dress pool exists but each of its items is empty
    // and worth 0.
    const BotPools mismatched = BuildBotPools(wear, make, hairAll, 1, random);
    for (const ItemWear& item : *mismatched.dicItemWearsBot.Get(TypeItemWear::Dress))
        EXPECT_EQ(item.point, 0);
    EXPECT_EQ(mismatched.dicItemWearsBot.Get(TypeItemWear::Hair)->at(0).point, 12);  // hair has its own
}

TEST(BotPools, FestivalUsesItsOwnMakeupOffer) {
    LevelData level;
    level.makeExample->makes = {{TypeItemMake::Lens, "1", false}};
    MakeExample festival;
    // Addresses are compared because the function hands back a reference to one of the two offers,
    // not a copy. Both must outlive its use.
    EXPECT_EQ(&DuelMakeExample(level, TypeTopic::Festival, festival), &festival);
    EXPECT_EQ(&DuelMakeExample(level, TypeTopic::Music, festival), level.makeExample.get());
}

class VerdictTest : public testing::GameStoreTest {};

TEST_F(VerdictTest, ALossStillStoresANewBestScoreAndStartsTheRefill) {
    GameData::SetBestScore(40);
    GameData::SetIsBuyHeart(true);
    DuelOutcome lost;
    lost.totalPointPlayer = 55;
    lost.currentPoint = 60;
    // The outcome is a loss, but 55 beats the stored 40, so the best score is updated
    // independently of who won.
    BookDuelVerdict(lost);
    EXPECT_EQ(GameData::BestScore(), 55);
    EXPECT_EQ(GameData::LoseTime(), 1);
    EXPECT_EQ(GameData::WinTimes(), 0);
    // The refill is ten minutes from now even though the bought-heart flag is set, a flag that
    // does hold back the refill in an ordinary heart loss.
    EXPECT_EQ(GameData::GetDateTimeRefill(), Now().AddSeconds(600));  // flag or not

    DuelOutcome won;
    won.totalPointPlayer = 50;
    won.isWin = true;
    clock->Advance(100);
    BookDuelVerdict(won);
    EXPECT_EQ(GameData::BestScore(), 55);
    EXPECT_EQ(GameData::WinTimes(), 1);
    // The moment set by the earlier loss stands: 600 seconds less the 100 that have passed.
    EXPECT_EQ(GameData::GetDateTimeRefill(), Now().AddSeconds(500));  // untouched by a win
}

}  // namespace
}  // namespace tessaline
