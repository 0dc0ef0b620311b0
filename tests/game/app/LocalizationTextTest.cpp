// The text side of localization: the CSV reader and the Unicode case map.
#include <gtest/gtest.h>

#include "game/app/localize/CsvReader.h"
#include "game/app/localize/UnicodeCase.h"
#include "game/app/localize/Utf8.h"

using namespace tessaline;

namespace {
// Checks the text layer below the localization tables: splitting CSV into rows, repairing bad
// UTF-8 and changing letter case by language. The tests need no fixture, since each function takes
// its whole input as arguments. Most tests walk a list of cases and print the case on failure.
// This helper drops the line numbers from parsed rows so that cell contents can be compared
// directly; a separate test checks the numbers.
std::vector<std::vector<std::string>> Cells(const std::vector<CsvReader::Row>& rows) {
    std::vector<std::vector<std::string>> out;
    for (auto& r : rows) out.push_back(r.cells);
    return out;
}
}  // namespace

TEST(CsvReaderTest, SpreadsheetQuotingRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> cells;
    };
    // A quote opens a quoted cell only at the start of the cell, so the one in 5" stays text. CRLF
    // inside quotes is stored as a single line feed. "k,," has two commas and so three cells, the
    // last two empty.
    const Case cases[] = {
        {"plain", "Key,English\ns_a,Hello\n", {{"Key", "English"}, {"s_a", "Hello"}}},
        {"comma in quotes", "k,\"a, b\"\n", {{"k", "a, b"}}},
        {"doubled quotes", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        {"line break in quotes", "k,\"one\ntwo\"\nk2,x", {{"k", "one\ntwo"}, {"k2", "x"}}},
        {"CRLF inside and between rows", "k,\"a\r\nb\"\r\nk2,c\r\n", {{"k", "a\nb"}, {"k2", "c"}}},
        {"byte-order mark", "\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}},
        {"blank lines skipped", "\n\nk,v\n\n", {{"k", "v"}}},
        {"empty cells kept", "k,,\n", {{"k", "", ""}}},
        {"quote inside a plain cell", "k,5\" screen\n", {{"k", "5\" screen"}}},
        {"no final line break", "k,v", {{"k", "v"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(Cells(CsvReader::Parse(c.text, "t.csv", &problems)), c.cells) << c.name;
        // None of these inputs counts as a fault, not even the byte-order mark or a missing final
        // line break.
        EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems[0]);
    }
}

TEST(CsvReaderTest, RowsKnowTheLineTheyStartOn) {
    auto rows = CsvReader::Parse("h,x\n\"multi\nline\",y\nlast,z\n", "t.csv", nullptr);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 4);
}

TEST(CsvReaderTest, BrokenInputIsReportedWithFileAndLineAndReadOn) {
    std::vector<std::string> problems;
    auto rows = CsvReader::Parse("Key,English\ns_ok,fine\ns_bad,caf\xE9\ns_open,\"never closed\n", "L.csv",
                                 &problems);
    // All four rows arrive, the two faulty ones included; a problem is noted and reading goes on.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].cells[1], "caf\xEF\xBF\xBD") << "the broken byte becomes U+FFFD";
    // With no closing quote the cell runs to the end of the text and takes in the final line
    // break.
    EXPECT_EQ(rows[3].cells[1], "never closed\n");
    ASSERT_EQ(problems.size(), 2u);
    // Finding the text at position 0 makes this a prefix test, so the message may go on with more
    // detail.
    EXPECT_EQ(problems[0].rfind("L.csv:3: text is not UTF-8", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("L.csv:4: a quoted cell is never closed", 0), 0u) << problems[1];
}

TEST(Utf8Test, MalformedSequencesBecomeOneReplacementEach) {
    struct Case {
        std::string in;
        int invalid;
        std::string out;
    };
    // A replacement stands for a malformed sequence, not for a byte: the overlong slash is two
    // bytes and the surrogate three, yet each counts once. FF and FE can never start a sequence,
    // so they count separately and give two.
    const Case cases[] = {
        {"abc", 0, "abc"},
        {"\xC3\xA9t\xC3\xA9", 0, "\xC3\xA9t\xC3\xA9"},
        {"\xC0\xAF", 1, "\xEF\xBF\xBD"},              // overlong slash
        {"\xED\xA0\x80", 1, "\xEF\xBF\xBD"},          // a surrogate
        {"a\xE3\x81", 1, "a\xEF\xBF\xBD"},            // cut short at the end
        {"\xFF\xFE", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // not a lead byte
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that the count is written even when nothing is wrong, where it
        // must become 0.
        int bad = -1;
        EXPECT_EQ(Utf8::Sanitize(c.in, &bad), c.out) << c.in;
        EXPECT_EQ(bad, c.invalid) << c.in;
        // IsValid has to agree with Sanitize: a text is valid exactly when nothing had to be
        // replaced.
        EXPECT_EQ(Utf8::IsValid(c.in), c.invalid == 0) << c.in;
    }
}

TEST(UnicodeCaseTest, UpperAndLowerAcrossTheGamesScripts) {
    struct Case {
        const char* language;
        const char* lower;
        const char* upper;
    };
    // The language decides the Turkish pair: there i becomes İ and ı becomes I, while in English
    // both end up as I. The German ß becomes two letters, so the result can have more characters
    // than the input. Japanese, Arabic and Thai have no case and come back unchanged.
    const Case cases[] = {
        {"French", "élève à noël", "ÉLÈVE À NOËL"},
        {"Portuguese", "ação", "AÇÃO"},
        {"Vietnamese", "tiếng việt ơi ư", "TIẾNG VIỆT ƠI Ư"},
        {"Russian", "привет, ёжик", "ПРИВЕТ, ЁЖИК"},
        {"Turkish", "iyi ılık", "İYİ ILIK"},
        {"English", "iyi ılık", "IYI ILIK"},
        {"German", "groß", "GROSS"},
        {"Greek", "καλημέρα", "ΚΑΛΗΜΈΡΑ"},
        {"Polish", "żółć łąka", "ŻÓŁĆ ŁĄKA"},
        {"Japanese", "言語", "言語"},
        {"Arabic", "اللغة", "اللغة"},
        {"Thai", "ภาษา", "ภาษา"},
        {"English", "ｆｕｌｌ", "ＦＵＬＬ"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnicodeCase::ToUpper(c.lower, c.language), c.upper) << c.lower;
    // Reuses Case with its fields swapped in meaning: "lower" holds the upper-case input and
    // "upper" the expected lower-case result.
    const Case lowerCases[] = {
        {"Turkish", "İYİ ILIK", "iyi ılık"},
        {"English", "ÉCOLE Ÿ", "école ÿ"},
        {"Russian", "ЁЛКА", "ёлка"},
        {"Vietnamese", "ĐƯỜNG", "đường"},
    };
    for (const auto& c : lowerCases) EXPECT_EQ(UnicodeCase::ToLower(c.lower, c.language), c.upper) << c.lower;
    // Sigma takes its final form at the end of a word only: "ΣΟΦΟΣ" -> sigma ... final sigma.
    EXPECT_EQ(UnicodeCase::ToLower("\u03A3\u039F\u03A6\u039F\u03A3 \u03A3"),
              "\u03C3\u03BF\u03C6\u03BF\u03C2 \u03C3");
}

TEST(UnicodeCaseTest, FirstUpperLowersTheRestAndRaisesTheFirstCharacter) {
    struct Case {
        const char* language;
        const char* in;
        const char* out;
    };
    // The first character can take more than one byte, as in "éCOLE", so raising the first byte
    // alone would not do. Turkish again needs its dotted capital, and an empty text stays empty.
    const Case cases[] = {
        {"English", "hELLO wORLD", "Hello world"},    {"French", "éCOLE Maternelle", "École maternelle"},
        {"Turkish", "iLK OYUN", "İlk oyun"},          {"Russian", "нОВАЯ ИГРА", "Новая игра"},
        {"Japanese", "新しいゲーム", "新しいゲーム"}, {"English", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnicodeCase::FirstUpper(c.in, c.language), c.out) << c.in;
}
