/*
 * Runs the content checker on fixture folders and the CSV reader on small texts. A valid set must
 * give no problems, and an empty folder one for each fixed asset. For the fault test an overlay is
 * copied over the valid set in a temporary folder, and reported problems are crossed off against
 * an expected list until none may remain. Temporary folders are cleared before use as well as
 * after the run, so leftovers of an aborted test do no harm.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/ContentChecker.h"
#include "game/content/CsvTable.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(TESSALINE_SOURCE_DIR) / "tests/fixtures/content-faults";

// Joins the problems into one text for failure messages, each on a line of its own.
std::string Listing(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += "\n  " + p.ToString();
    return all;
}

TEST(ContentChecker, TheValidFixturePasses) {
    const auto problems = ContentChecker(kFixtures / "valid").Run();
    EXPECT_TRUE(problems.empty()) << Listing(problems);
}

TEST(ContentChecker, AnEmptyFolderMissesEveryFixedAsset) {
    fs::path dir = fs::temp_directory_path() / "tessaline-checker-empty";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto problems = ContentChecker(dir).Run();
    // The problems are already in memory, so the folder can go before the checks, and a failing
    // check leaves nothing behind.
    fs::remove_all(dir);
    // 10 levels, 28 wear offers, hair and makeup catalogues, the festival offer and 8 tables.
    EXPECT_EQ(problems.size(), 49u) << Listing(problems);
    // The sum above is 10 + 28 + 2 + 1 + 8 = 49. Each entry must be about a missing file, so an
    // unreadable asset may not set off further problems of another kind.
    for (const auto& p : problems)
        EXPECT_NE(p.message.find("found no readable file"), std::string::npos) << p.ToString();
}

// The faulty overlay replaces a few files of the valid set, each with deliberate faults; every
// fault is reported where it is, and nothing else is.
TEST(ContentChecker, ReportsEveryDeliberateFaultAndNothingElse) {
    fs::path dir = fs::temp_directory_path() / "tessaline-checker-faults";
    fs::remove_all(dir);
    fs::copy(kFixtures / "valid", dir, fs::copy_options::recursive);
    // The overlay goes second, so files it does not contain keep their valid content. Without
    // overwrite_existing the copy would throw at the first file present in both sets.
    fs::copy(kFixtures / "faulty", dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    struct Expected {
        // file and where must match exactly, while message only has to occur somewhere in the
        // reported text.
        std::string file, where, message;
    };
    // Rows may share a file and a pointer. Wear_1_2 has two for /wears/1/ID, because one ID text
    // can hold both a token that is no number and an ID the catalogue lacks.
    const Expected expected[] = {
        {"Catalogues/Wear_Beach.json", "/ItemWearDatas/0/items/0/price",
         "expected an integer, found string \"10\""},
        {"Catalogues/Wear_Beach.json", "/ItemWearDatas/0/items/1/position", "found [4, 0]"},
        {"Catalogues/Wear_Beach.json", "/ItemWearDatas/3/items/2/ID", "found Shoes 1 again"},
        {"Catalogues/Wear_Beach.json", "/ItemWearDatas/3/items/2/sprite",
         "Sprites/missing.svg or Sprites/missing.png"},
        {"Data/Avatars.json", "/avatars/2", "expected Sprites/broken.png to decode as an image"},
        {"Data/DollTemplate.json", "/closedEyes", "expected a field \"closedEyes\", found no such field"},
        {"Data/DollTemplate.json", "/slotOrder/5", "expected a TypeItemWear name, found string \"Sleeve\""},
        {"Data/Tools.json", "/tools/Blush", "expected at least one tool, found none"},
        {"Data/Tools.json", "/tools/Lipstick",
         "position 1 for lipstick ID 2 of Catalogues/Make, found 1 tools"},
        {"Data/Topics.json", "/itemTopics/5/dataBGs", "expected at least 2 backgrounds"},
        {"Data/Topics.json", "/itemTopics/5/s_name", "the key \"s_name_music\" in Localization-French.csv"},
        {"Data/TypeChoose.json", "/ThumbTypeDict/Princess/Dress", "found \"Sprites/bg\""},
        {"Levels/Level3.json", "/", "expected valid JSON, found a syntax error at line 4"},
        {"Levels/Level4.json", "/points/Beach", "expected target totals for Beach"},
        {"Make/MakeLevel.json", "/makes/4/isShowLock", "found open Eyelash after a locked one"},
        {"Make/NoSuchOffer.json", "/", "found no readable file"},
        {"Wear/Wear_1_2.json", "/wears/1/ID", "found the token \"x\""},
        {"Wear/Wear_1_2.json", "/wears/1/ID", "expected ID 9 in Catalogues/Wear_Wedding under Dress"},
        {"Wear/Wear_1_2.json", "/wears/3/typeItem", "expected no Shirt category"},
        {"Wear/Wear_1_2.json", "/wears/3/ID", "expected ID 1 in Catalogues/Wear_Wedding under Shirt"},
        {"Wear/Wear_1_2.json", "/wears", "found Dress and Clothes"},
        {"Wear/Wear_6_1.json", "/typeTopic",
         "expected Festival (the topic of the offer's path), found Music"},
        {"Wear/Wear_6_1.json", "/itemData", "found Catalogues/Wear_Festival of topic Festival"},
    };

    auto problems = ContentChecker(dir).Run();
    fs::remove_all(dir);
    for (const Expected& e : expected) {
        auto it = std::find_if(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.file == e.file && p.where == e.where && p.message.find(e.message) != std::string::npos;
        });
        // A row without a match is recorded and skipped, since erase below must not be given
        // end().
        if (it == problems.end()) {
            ADD_FAILURE() << "not reported: " << e.file << ": " << e.where << ": ..." << e.message
                          << Listing(problems);
            continue;
        }
        // A problem can satisfy only one row. What is left after the loop is therefore a fault
        // that no row expects, or one reported twice.
        problems.erase(it);
    }
    EXPECT_TRUE(problems.empty()) << "unexpected:" << Listing(problems);
}

TEST(CsvTable, ReadsQuotedFieldsAndBothLineEndings) {
    std::string error;
    // One text combines a byte order mark, CRLF after the header, LF elsewhere, and a comma,
    // doubled quotes and a line break inside quotes. The mark must not become part of the first
    // key.
    auto table = CsvTable::Parse(
        "\xEF\xBB\xBFKey,English\r\ns_a,\"One, two\"\ns_b,\"Say \"\"hi\"\"\"\ns_c,\"two\nlines\"\n", &error);
    ASSERT_TRUE(table) << error;
    const std::vector<std::vector<std::string>> rows = {
        {"Key", "English"}, {"s_a", "One, two"}, {"s_b", "Say \"hi\""}, {"s_c", "two\nlines"}};
    EXPECT_EQ(table->Rows(), rows);
    EXPECT_EQ(table->LineOf(3), 4);
    EXPECT_EQ(CsvTable::Parse("a,b")->Rows(), (std::vector<std::vector<std::string>>{{"a", "b"}}));
    // A final line break ends the row without adding an empty one, while a trailing comma does add
    // an empty field.
    EXPECT_EQ(CsvTable::Parse("a,\n")->Rows(), (std::vector<std::vector<std::string>>{{"a", ""}}));
}

TEST(CsvTable, RejectsBrokenQuoting) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {{"Key,English\ns_a,\"never closed\n", "line 2: a quoted field is never closed"},
                          {"Key,English\ns_a,\"closed\"then more\n", "line 2: text after a closing quote"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CsvTable::Parse(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace tessaline
