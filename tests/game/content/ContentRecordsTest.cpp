/*
 * Pins how authored content records are read: comma-separated ID text becomes a list of integers,
 * an ID is looked up in a catalogue, and a category finds its thumbnail. The ID list comes first
 * and its numbers are what the catalogue lookups take, so both ends must agree on what happens to
 * bad tokens and unknown IDs. Misses are quiet throughout: a bad token is dropped, a lookup by
 * value yields an empty record, a lookup by pointer yields null, and a missing thumbnail yields an
 * empty optional.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/random/Random.h"
#include "game/content/ContentRecords.h"

namespace tessaline {
namespace {

TEST(InfoItemWearSplitID, DropsTokensThatAreNotIntegers) {
    struct Case {
        const char* ID;
        std::vector<int> expected;
    };
    // Surrounding spaces and a leading plus are accepted. In the fifth row 1.5 is no integer and
    // 2147483648 is one above the largest 32-bit int, so just 2147483647 survives. No bad token
    // discards its neighbours.
    const Case cases[] = {
        {"3,,x,5", {3, 5}},
        {"3,7,12", {3, 7, 12}},
        {"", {}},
        {" 4 ,+6,-2", {4, 6, -2}},
        {"1.5,2147483648,2147483647", {2147483647}},
        {"9,", {9}},
    };
    engine::Random random(1);
    for (const Case& c : cases) {
        InfoItemWear entry{TypeItemWear::Dress, c.ID, false};
        // Level 2 keeps the authored order; from level 3 the list is shuffled and this exact
        // comparison would fail.
        EXPECT_EQ(entry.SplitID(2, random), c.expected) << c.ID;
    }
}

TEST(InfoItemWearSplitID, OrderStandsOnLevelsOneAndTwoAndIsShuffledFromThree) {
    InfoItemWear entry{TypeItemWear::Hat, "1,2,3,4,5,6,7,8", false};
    const std::vector<int> authored = {1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random random(7);
    for (int level : {1, 2}) EXPECT_EQ(entry.SplitID(level, random), authored);

    int reordered = 0;
    for (int run = 0; run < 20; ++run) {
        std::vector<int> ids = entry.SplitID(3, random);
        // Shuffling may change the order but must neither invent nor repeat an ID. The
        // three-iterator form reads as many authored values as the result holds.
        EXPECT_TRUE(std::is_permutation(ids.begin(), ids.end(), authored.begin()));
        reordered += ids != authored;
    }
    EXPECT_GE(reordered, 19);  // 1 in 40320 orders is the authored one
}

TEST(InfoMakeSplitID, LockedCategoryOffersNothingWhateverItsIDs) {
    InfoMake locked{TypeItemMake::Blush, "1,2,3", true};
    // An empty optional marks a locked category, which is distinct from an open one whose list
    // happens to be empty.
    EXPECT_FALSE(locked.SplitID().has_value());
    InfoMake open{TypeItemMake::Blush, "3,1,2", false};
    EXPECT_EQ(open.SplitID(), std::vector<int>({3, 1, 2}));  // never shuffled
}

// All three records carry ID 3 on purpose. The two dresses show that the first match wins, with 20
// points against 99, and the hat shows that the category is part of the lookup.
ItemDataWear PrincessCatalogue() {
    ItemDataWear catalogue;
    catalogue.typeTopic = TypeTopic::Princess;
    ItemWear first{"Sprites/dress_a", 3, 100, 0, 20, {0, 1}, false, true};
    ItemWear twin{"Sprites/dress_b", 3, 0, 0, 99, {0, 1}, false, false};
    ItemWear hat{"Sprites/hat", 3, 0, 0, 7, {0, 6}, false, false};
    catalogue.ItemWearDatas = {{TypeItemWear::Dress, {first, twin}}, {TypeItemWear::Hat, {hat}}};
    return catalogue;
}

TEST(ItemDataWearGetItemByID, FirstMatchOfTheCategoryUnderTheCataloguesTopic) {
    const ItemDataWear catalogue = PrincessCatalogue();
    EXPECT_EQ(catalogue.GetItemByID(3, TypeTopic::Princess, TypeItemWear::Dress).sprite, "Sprites/dress_a");
    EXPECT_EQ(catalogue.GetItemByID(3, TypeTopic::Princess, TypeItemWear::Hat).point, 7);

    // Another topic, an unknown ID or a category without the ID: the empty record.
    for (const ItemWear& empty : {catalogue.GetItemByID(3, TypeTopic::Wedding, TypeItemWear::Dress),
                                  catalogue.GetItemByID(4, TypeTopic::Princess, TypeItemWear::Dress),
                                  catalogue.GetItemByID(3, TypeTopic::Princess, TypeItemWear::Shoes)}) {
        EXPECT_EQ(empty.sprite, "");
        EXPECT_EQ(empty.ID, 0);
        EXPECT_EQ(empty.point, 0);
        EXPECT_EQ(empty.price, 0);
        EXPECT_FALSE(empty.isBelowShoes);
    }
}

TEST(ItemDataWearGetItemByID, FindGivesTheCataloguesOwnRecord) {
    ItemDataWear catalogue = PrincessCatalogue();
    // The pointer leads into the catalogue itself, so setting the price from 100 to 0 shows in
    // later lookups. It must not be used after the catalogue or its lists change or go away.
    ItemWear* owned = catalogue.FindItemByID(3, TypeTopic::Princess, TypeItemWear::Dress);
    ASSERT_NE(owned, nullptr);
    owned->price = 0;  // the pickers do this for an owned item
    EXPECT_EQ(catalogue.GetItemByID(3, TypeTopic::Princess, TypeItemWear::Dress).price, 0);
    EXPECT_EQ(catalogue.FindItemByID(3, TypeTopic::Beach, TypeItemWear::Dress), nullptr);
}

TEST(ItemDataMakeGetItemByID, FirstMatchOrEmpty) {
    ItemDataMake catalogue;
    catalogue.items = {
        {TypeItemMake::Lipstick, {{"Sprites/lip1", 1, 0, 5, {}}, {"Sprites/lip1b", 1, 0, 9, {}}}},
        {TypeItemMake::Lens, {{"Sprites/lens2", 2, 50, 8, {}}}}};
    // Makeup lookups take no topic. Two lipsticks share ID 1, and the first one, with 5 points,
    // hides the one with 9.
    EXPECT_EQ(catalogue.GetItemByID(1, TypeItemMake::Lipstick).point, 5);
    EXPECT_EQ(catalogue.GetItemByID(2, TypeItemMake::Lens).price, 50);
    EXPECT_EQ(catalogue.GetItemByID(2, TypeItemMake::Lipstick).sprite, "");
}

TEST(TypeChooseData, FillDataToDictLetsTheLaterEntryWin) {
    TypeChooseData data;
    data.typeChoiceWear = {{TypeItemWear::Dress, "Sprites/old", TypeTopic::Beach},
                           {TypeItemWear::Hair, "Sprites/hair", TypeTopic::Beach},
                           {TypeItemWear::Dress, "Sprites/new", TypeTopic::Beach},
                           {TypeItemWear::Dress, "Sprites/princess", TypeTopic::Princess}};
    // Turns the flat list into a dictionary by topic and category. It has to run before the wear
    // lookups below, which read the dictionary and not the list.
    data.FillDataToDict();
    EXPECT_EQ(data.ThumbTypeDict[TypeTopic::Beach][TypeItemWear::Dress], "Sprites/new");
    EXPECT_EQ(data.ThumbTypeDict[TypeTopic::Beach][TypeItemWear::Hair], "Sprites/hair");
    EXPECT_EQ(data.ThumbTypeDict[TypeTopic::Princess][TypeItemWear::Dress], "Sprites/princess");

    InfoItemWear dress{TypeItemWear::Dress, "1", false};
    InfoItemWear bag{TypeItemWear::Bag, "1", false};
    EXPECT_EQ(dress.SpriteTypeChooseWear(data.ThumbTypeDict, TypeTopic::Beach), "Sprites/new");
    EXPECT_FALSE(bag.SpriteTypeChooseWear(data.ThumbTypeDict, TypeTopic::Beach));
    EXPECT_FALSE(dress.SpriteTypeChooseWear(data.ThumbTypeDict, TypeTopic::Music));
}

TEST(InfoMake, SpriteTypeChooseMakeTakesTheFirstEntry) {
    TypeChooseData data;
    // Unlike wear, makeup is looked up without filling a dictionary first, and among duplicates
    // the earlier entry wins, not the later.
    data.typeChoiceMake = {{TypeItemMake::Blush, "Sprites/blush1"}, {TypeItemMake::Blush, "Sprites/blush2"}};
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((InfoMake{TypeItemMake::Blush, "1", false}.SpriteTypeChooseMake(data)), "Sprites/blush1");
    EXPECT_FALSE((InfoMake{TypeItemMake::Lens, "1", false}.SpriteTypeChooseMake(data)));
}

}  // namespace
}  // namespace tessaline
