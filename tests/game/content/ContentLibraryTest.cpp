/*
 * Checks that JSON assets become typed records and that faults in them are reported without
 * stopping the load. The fixture gives a test its own temporary folder, a library over it and a
 * list that gathers errors; a test writes assets, loads them and looks at the records and the
 * list. Loading a level brings in the offers it names and their catalogues, with one record for
 * each path. A faulty or missing asset still gives a usable record, with defaults where nothing
 * could be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "game/content/ContentLibrary.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

class ContentLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests running at the same time do not
        // delete each other's files.
        dir = fs::temp_directory_path() /
              ("tessaline-library-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        library = std::make_unique<ContentLibrary>(dir);
        // The sink collects errors in the fixture's list, where a test can count them and compare
        // their fields.
        library->SetErrorSink([this](const ContentError& e) { errors.push_back(e); });
    }
    void TearDown() override { fs::remove_all(dir); }

    // Takes the asset path as the library does, without the extension, and creates missing
    // folders. Write an asset before its first load, because the library keeps what it has loaded.
    void Write(const std::string& asset, const std::string& text) {
        fs::path file = dir / (asset + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load can read it.
        std::ofstream(file) << text;
    }

    fs::path dir;
    std::unique_ptr<ContentLibrary> library;
    std::vector<ContentError> errors;
};

constexpr const char* kCatalogue = R"({
  "typeTopic": "Beach",
  "ItemWearDatas": [{"typeItem": "Dress", "items": [
    {"sprite": "Sprites/d1", "ID": 1, "price": 50, "numberAds": 2, "point": 30,
     "position": [0.5, -1.25], "isBelowEaring": false, "isBelowShoes": true}]}]
})";

TEST_F(ContentLibraryTest, LoadsALevelWithItsReferencedOffersAndSharesCatalogues) {
    Write("Catalogues/Wear_Beach", kCatalogue);
    Write("Catalogues/Make", R"({"items": [{"typeItem": "Lipstick", "itemMakes": [
        {"sprite": "Sprites/l1", "ID": 1, "price": 0, "point": 4, "position": [0, 2]}]}]})");
    // The offer lists IDs 1 and 2, but the catalogue holds only 1. Loading gives no error for
    // that: the ID stays plain text and is not compared with the catalogue at this point.
    Write("Wear/Wear_3_1", R"({"typeTopic": "Beach", "itemData": "Catalogues/Wear_Beach",
        "wears": [{"typeItem": "Dress", "ID": "1,2", "isShowLock": true}]})");
    Write("Wear/Wear_3_2", R"({"typeTopic": "Beach", "itemData": "Catalogues/Wear_Beach", "wears": []})");
    Write(
        "Make/M",
        R"({"itemData": "Catalogues/Make", "makes": [{"typeItem": "Lipstick", "ID": "1", "isShowLock": false}]})");
    Write("Levels/Level1", R"({"realLevel": 1, "typeTopic": "Beach", "wearExample": "Wear/Wear_3_1",
        "makeExample": "Make/M", "points": {"Beach": [50, 70], "Music": []}})");

    // The level names two offers and each offer names a catalogue, so this one call resolves five
    // assets.
    auto level = library->Load<LevelData>(ContentLibrary::LevelPath(1));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_EQ(level->realLevel, 1);
    EXPECT_EQ(level->points[TypeTopic::Beach], std::vector<int>({50, 70}));
    EXPECT_TRUE(level->points[TypeTopic::Music].empty());
    ASSERT_EQ(level->wearExample->wears.size(), 1u);
    EXPECT_EQ(level->wearExample->wears[0].ID, "1,2");
    EXPECT_TRUE(level->wearExample->wears[0].isShowLock);
    const ItemWear dress =
        level->wearExample->itemData->GetItemByID(1, TypeTopic::Beach, TypeItemWear::Dress);
    EXPECT_EQ(dress.sprite, "Sprites/d1");
    EXPECT_EQ(dress.numberAds, 2);
    EXPECT_EQ(dress.position, Vec2(0.5f, -1.25f));
    EXPECT_TRUE(dress.isBelowShoes);
    EXPECT_EQ(level->makeExample->itemData->GetItemByID(1, TypeItemMake::Lipstick).point, 4);

    // One catalogue object for every offer that names it, and the same level on a second load.
    auto other = library->Load<WearExample>(ContentLibrary::WearPath(TypeTopic::Beach, 2));
    // This and the next line compare pointers, so equal copies would not pass. The next one also
    // shows that a path written out by hand leads to the same record as LevelPath(1).
    EXPECT_EQ(other->itemData, level->wearExample->itemData);
    EXPECT_EQ(library->Load<LevelData>("Levels/Level1"), level);
    // The library finds the path from the record's address, which is unambiguous because offers
    // that name the same path share one record.
    EXPECT_EQ(library->PathOf(other->itemData.get()), "Catalogues/Wear_Beach");
}

TEST_F(ContentLibraryTest, LoadsTheSmallTables) {
    Write("Data/TypeChoose",
          R"({"typeChoiceWear": [{"typeChoose": "Hat", "thumb": "T/h", "typeTopic": "Music"}],
        "typeChoiceMake": [{"typeChoose": "Blush", "thumb": "T/b"}],
        "ThumbTypeDict": {"Music": {"Hat": "T/h"}}})");
    Write("Data/Tools",
          R"({"tools": {"Lipstick": [{"ID": 1, "sprite": "T/l1"}, {"ID": 2, "sprite": "T/l2"}]}})");
    // Carbinet leaves out spriteBare, position and blanketSprites. The test expects no errors, so
    // these fields are optional, unlike the required ones in the fault cases further down.
    Write("Data/Decore_Room1",
          R"({"valuePairs": {"Below": {"sprite": "R/bed", "price": 4, "spriteBare": "R/bed0",
        "position": [1, 2], "blanketSprites": {"blanket": "R/bl"}}, "Carbinet": {"sprite": "R/c", "price": 2}}})");
    Write("Data/Gifts", R"({"listGifts": [{"gifts": [{"item": "Heart", "amount": 2}]}]})");
    // The last field, "later", belongs to no record. It must be ignored without an error, so
    // content may carry fields that the code does not know.
    Write("Data/DollTemplate", R"({"body": "D/body", "closedEyes": "D/eyes", "earCenter": [0, 4],
        "base": {"base_hair": "D/h", "base_shirt": "", "base_pants": "", "base_lip": "D/lip", "base_eyeBrown": "",
                 "base_eyeShadow": "", "base_blush": "", "base_eyeLiner": "", "base_lens": ""},
        "basePositions": {"base_hair": [0, 5], "base_shirt": [0, 0], "base_pants": [0, 0], "base_lip": [0, 3],
                 "base_eyeBrown": [0, 0], "base_eyeShadow": [0, 0], "base_blush": [0, 0], "base_eyeLiner": [0, 0],
                 "base_lens": [0, 0]},
        "bodyPosition": [0, -1], "closedEyesPosition": [0, 4.5], "slotOrder": ["Shoes", "Dress"], "later": 1})");

    auto choose = library->Load<TypeChooseData>(ContentLibrary::kTypeChoose);
    EXPECT_EQ(choose->ThumbTypeDict[TypeTopic::Music][TypeItemWear::Hat], "T/h");
    EXPECT_EQ(choose->typeChoiceMake.at(0).typeChoose, TypeItemMake::Blush);
    // Tools are picked by their place in the list, counted from 0: at(1) is the second entry, the
    // one with ID 2.
    EXPECT_EQ(library->Load<ToolData>(ContentLibrary::kTools)->tools[TypeItemMake::Lipstick].at(1).sprite,
              "T/l2");
    auto room = library->Load<TypeDecoreData>(ContentLibrary::DecorePath(1));
    EXPECT_EQ(room->valuePairs[TypeDecore::Below].blanketSprites["blanket"], "R/bl");
    EXPECT_EQ(room->valuePairs[TypeDecore::Below].position, Vec2(1, 2));
    EXPECT_EQ(room->valuePairs[TypeDecore::Carbinet].price, 2);
    EXPECT_EQ(library->Load<DataGift>(ContentLibrary::kGifts)->listGifts.at(0).gifts.at(0).item, Item::Heart);
    auto doll = library->Load<DollTemplate>(ContentLibrary::kDollTemplate);
    EXPECT_EQ(doll->base.base_lip, "D/lip");
    EXPECT_EQ(doll->basePositions.base_hair, Vec2(0, 5));
    // The slots keep the order of the file, which here is Shoes before Dress.
    EXPECT_EQ(doll->slotOrder, std::vector<TypeItemWear>({TypeItemWear::Shoes, TypeItemWear::Dress}));
    // The five loads above report into the same list, so one check at the end covers them.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
}

// Each fault gives one line naming the asset, the field's pointer and what was wrong.
TEST_F(ContentLibraryTest, ReportsEachFaultWithAssetPointerExpectedAndFound) {
    struct Case {
        const char* text;  // nullptr: no file
        // The path of the field inside the JSON, with "/" for the document as a whole. Array
        // entries count from 0, so /points/Beach/1 is the second number.
        std::string pointer;
        std::string message;
    };
    // In the second case column 21 is the end of "Beach", which stands where a colon belongs: 2
    // spaces, 11 characters, a space and 7 more. 9999999999 is above 2147483647, the largest
    // 32-bit integer. Enum names are case-sensitive, so "beach" is refused.
    const Case cases[] = {
        {nullptr, "/", "expected a data asset at"},
        {"{\n  \"realLevel\": 2,\n  \"typeTopic\" \"Beach\"\n}", "/",
         "found a syntax error at line 3, column 21"},
        {"[1, 2]", "/", "expected an object, found array of 2"},
        {R"({"typeTopic": "Beach", "wearExample": "", "makeExample": "", "points": {}})", "/realLevel",
         "expected a field \"realLevel\", found no such field"},
        {R"({"realLevel": "2", "typeTopic": "Beach", "wearExample": "", "points": {}})", "/realLevel",
         "expected an integer, found string \"2\""},
        {R"({"realLevel": 2.5, "typeTopic": "Beach", "wearExample": "", "points": {}})", "/realLevel",
         "expected an integer, found number 2.5"},
        {R"({"realLevel": 9999999999, "typeTopic": "Beach", "wearExample": "", "points": {}})", "/realLevel",
         "expected a 32-bit integer, found integer 9999999999"},
        {R"({"realLevel": 2, "typeTopic": "beach", "wearExample": "", "points": {}})", "/typeTopic",
         "expected a TypeTopic name, found string \"beach\""},
        {R"({"realLevel": 2, "typeTopic": "Beach", "wearExample": "", "makeExample": "", "points": {}})",
         "/makeExample", "expected the path of a data asset, found an empty string"},
        {R"({"realLevel": 2, "typeTopic": "Beach", "wearExample": "", "points": {"Sea": [1]}})",
         "/points/Sea", "expected a key that is a TypeTopic name, found key \"Sea\""},
        {R"({"realLevel": 2, "typeTopic": "Beach", "wearExample": "", "points": {"Beach": [1, "2"]}})",
         "/points/Beach/1", "expected an integer, found string \"2\""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets a path of its own, because a loaded asset is kept and a second text under
        // the same path would not be read.
        const std::string asset = "Levels/Case" + std::to_string(i);
        if (cases[i].text) Write(asset, cases[i].text);
        errors.clear();
        library->Load<LevelData>(asset);
        bool found = false;
        // One matching error is enough. Several texts also leave out makeExample, so further
        // errors can stand in the list beside the one wanted.
        for (const ContentError& e : errors)
            if (e.asset == asset && e.pointer == cases[i].pointer &&
                e.ToString().find(cases[i].message) != std::string::npos)
                found = true;
        std::string all;
        for (const ContentError& e : errors) all += "\n  " + e.ToString();
        EXPECT_TRUE(found) << "case " << i << " wanted " << cases[i].pointer << ": " << cases[i].message
                           << all;
    }
}

TEST_F(ContentLibraryTest, AFaultyFieldKeepsItsDefaultAndTheRestLoads) {
    // Four fields have the wrong form: a number for the sprite, text for the price, a single
    // number for a position that needs two, and 1 for a flag. The ID is valid, so the item can
    // still be looked up.
    Write("Catalogues/C", R"({"typeTopic": "Beach", "ItemWearDatas": [{"typeItem": "Dress", "items": [
        {"sprite": 5, "ID": 4, "price": "cheap", "numberAds": 0, "point": 12, "position": [1],
         "isBelowEaring": 1, "isBelowShoes": true}]}]})");
    auto catalogue = library->Load<ItemDataWear>("Catalogues/C");
    const ItemWear item = catalogue->GetItemByID(4, TypeTopic::Beach, TypeItemWear::Dress);
    // point follows the faulty sprite and price in the text, and isBelowShoes follows all four
    // faults, so these two show that reading goes on after an error.
    EXPECT_EQ(item.point, 12);
    EXPECT_EQ(item.price, 0);
    EXPECT_EQ(item.sprite, "");
    EXPECT_EQ(item.position, Vec2());
    EXPECT_FALSE(item.isBelowEaring);
    EXPECT_TRUE(item.isBelowShoes);
    EXPECT_EQ(errors.size(), 4u);  // sprite, price, position, isBelowEaring
}

TEST_F(ContentLibraryTest, AMissingAssetGivesDefaultsAndOneLogLineHowEverOftenItIsAsked) {
    std::vector<std::string> lines;
    engine::SetLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Without a sink of its own the library writes errors to the log, which the test captures in
    // lines.
    library->SetErrorSink(nullptr);  // the game's default: the log
    // The three loads share a path, so the missing file is reported on the first and the other two
    // stay silent.
    for (int i = 0; i < 3; ++i) {
        auto level = library->Load<LevelData>("Levels/Level7");
        EXPECT_TRUE(level->points.empty());
        // Code that walks a level can go from the offer to its list without a null check, even
        // though no file was found for the level.
        EXPECT_TRUE(level->wearExample->wears.empty());  // defaults are records, never null
    }
    // Removed before the checks: a failing ASSERT leaves the test at once, and the sink would then
    // outlive the vector it writes to.
    engine::SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 matches only at the very start, so the line must open with the asset,
    // then the pointer, then the message.
    EXPECT_EQ(lines[0].rfind("Levels/Level7: /: expected a data asset at ", 0), 0u) << lines[0];
}

// The first number in a wear path is the topic's enum value: 6 for Festival, 0 for Princess and 3
// for Beach in the tests above. Reordering the topics would therefore point offers at the wrong
// files.
TEST(ContentLibraryPaths, FixedPathsOfTheGame) {
    EXPECT_EQ(ContentLibrary::LevelPath(10), "Levels/Level10");
    EXPECT_EQ(ContentLibrary::WearPath(TypeTopic::Festival, 4), "Wear/Wear_6_4");
    EXPECT_EQ(ContentLibrary::WearPath(TypeTopic::Princess, 1), "Wear/Wear_0_1");
    EXPECT_EQ(ContentLibrary::DecorePath(2), "Data/Decore_Room2");
    // Nothing is loaded here, so the folder does not have to exist; FileOf joins the folder, the
    // asset path and the extension.
    ContentLibrary library("/some/content");
    EXPECT_EQ(library.FileOf("Levels/Level3"), std::filesystem::path("/some/content/Levels/Level3.json"));
}

}  // namespace
}  // namespace tessaline
