/*
 * Follows text from bytes to pixels: decoding of malformed UTF-8, splitting into lines and runs
 * with a font face each, and labels drawn on a canvas. The layout tests need no renderer; they
 * inspect the lines, run order, direction and width that the layout reports. The label tests
 * capture a frame and count bright pixels, and one of them also lays the text out again to check
 * that the chosen fonts hold each character.
 */
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// Runs are stored from left to right as shown, so this gives display order between runs. Inside a
// right-to-left run the characters stay in reading order.
std::u32string Visual(const TextLine& line) {
    std::u32string s;
    for (auto& r : line.runs) s += r.codePoints;
    return s;
}

}  // namespace

TEST(Utf8Test, MalformedPartsBecomeOneReplacementEach) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string want;
    };
    // A sequence cut short counts as one unit: E6 97 gives one replacement. Where the second byte
    // is not allowed after the lead, as in E0 80, ED A0 or F4 90, the lead stands alone and each
    // following byte is replaced by itself, so F4 90 80 80 gives four.
    const Case cases[] = {
        {"valid mixed", "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", U"a\u00E9\u65E5\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at end", "ab\xE6\x97", U"ab\uFFFD"},
        {"truncated before ascii", "\xE6\x97z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.want) << c.name;
        EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.bytes))) << c.name;
        // The length counts code points after replacement, so it agrees with the decoded size for
        // malformed input too.
        EXPECT_EQ(Utf8Length(c.bytes), c.want.size()) << c.name;
    }
    // The result is a byte offset: two ASCII bytes come before the three-byte character. Empty
    // input gives 0.
    EXPECT_EQ(Utf8LastCodePointStart("ab\xE6\x97\xA5"), 2u);
    EXPECT_EQ(Utf8LastCodePointStart("a\xF0\x9F\x98\x80"), 1u);
    EXPECT_EQ(Utf8LastCodePointStart(""), 0u);
    // The limit counts code points, not bytes: two Cyrillic letters take four bytes.
    EXPECT_EQ(Utf8Prefix("\xD0\x9F\xD1\x80\xD0\xB8", 2), "\xD0\x9F\xD1\x80");
}

TEST(TextLayoutTest, WrapsWordsWithinTheWidthAndSplitsWordsThatCannotFit) {
    TextStyle style;
    style.pixelSize = 32;
    style.maxWidth = 300;
    TextLayout words = TextLayout::Build("the quick brown fox jumps over the lazy dog", style);
    ASSERT_GT(words.Lines().size(), 1u);
    for (auto& line : words.Lines()) {
        // Two pixels of slack over the limit are accepted here and in the other width checks.
        EXPECT_LE(line.width, style.maxWidth + 2);
        std::u32string v = Visual(line);
        EXPECT_NE(v.front(), U' ') << "lines start at a word";
        EXPECT_NE(v.back(), U' ') << "trailing spaces are not drawn";
    }
    // With no space to break at, the word itself has to be split to stay within 300 px.
    TextLayout longWord = TextLayout::Build(std::string(60, 'W'), style);
    ASSERT_GT(longWord.Lines().size(), 1u);
    for (auto& line : longWord.Lines()) EXPECT_LE(line.width, style.maxWidth + 2);

    // With wrapping off, the maximum width no longer breaks lines, but line feeds still do: the
    // second text gives one, two, an empty line and four.
    style.wrap = false;
    EXPECT_EQ(TextLayout::Build("the quick brown fox jumps over the lazy dog", style).Lines().size(), 1u);
    EXPECT_EQ(TextLayout::Build("one\ntwo\n\nfour", style).Lines().size(), 4u)
        << "line feeds and a blank line";
}

TEST(TextLayoutTest, CjkAndThaiBreakBetweenCharactersButNotBeforeMarks) {
    TextStyle style;
    style.pixelSize = 40;
    style.maxWidth = 200;
    // There are no spaces in this text, so each of the breaks has to fall between characters.
    TextLayout ja = TextLayout::Build("今日はとても良い天気ですね。明日も晴れるでしょう。", style);
    ASSERT_GT(ja.Lines().size(), 2u);
    for (auto& line : ja.Lines()) {
        EXPECT_LE(line.width, style.maxWidth + 2);
        EXPECT_NE(Visual(line).front(), U'。') << "closing punctuation never starts a line";
        for (auto& r : line.runs) EXPECT_EQ(r.face, FontFace::Cjk);
    }
    // "ที่นี่สวยงามมากและอากาศดี": tone marks and vowels above must stay with their consonant.
    TextLayout th = TextLayout::Build("ที่นี่สวยงามมากและอากาศดีทุกวันในฤดูหนาว", style);
    ASSERT_GT(th.Lines().size(), 1u);
    for (auto& line : th.Lines()) {
        char32_t first = Visual(line).front();
        EXPECT_FALSE(IsThaiCombining(first))
            << "line starts with a combining mark U+" << std::hex << static_cast<uint32_t>(first);
        // These vowels are written before the consonant they belong to, so a break after one would
        // part the pair.
        EXPECT_FALSE(IsThaiLeadingVowel(Visual(line).back())) << "a leading vowel ends a line";
        for (auto& r : line.runs) EXPECT_EQ(r.face, FontFace::Thai);
    }
}

TEST(TextLayoutTest, ArabicRunsRightToLeftWithNumbersKeptLeftToRight) {
    TextStyle style;
    style.pixelSize = 32;
    // "مرحبا 123 عالم": in display order the last word comes first, the number stays "123".
    TextLayout l = TextLayout::Build("مرحبا 123 عالم", style);
    ASSERT_EQ(l.Lines().size(), 1u);
    const auto& runs = l.Lines()[0].runs;
    // At least three, as the spaces may form runs of their own or join a neighbour. For the same
    // reason the words are searched for inside the runs and not compared whole.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_TRUE(runs.front().rtl);
    EXPECT_NE(runs.front().codePoints.find(U"عالم"), std::u32string::npos)
        << "the last word shows at the left end";
    // Position 0 means the run begins with the word; a space may follow it.
    EXPECT_EQ(runs.back().codePoints.find(U"مرحبا"), 0u) << "the first word shows at the right end";
    auto number =
        std::find_if(runs.begin(), runs.end(), [](const TextRun& r) { return r.codePoints == U"123"; });
    ASSERT_NE(number, runs.end());
    EXPECT_FALSE(number->rtl);
    for (auto& r : runs) EXPECT_EQ(r.face, FontFace::Arabic) << "the Arabic font has the digits";
    // The order in the vector agrees with the x positions.
    EXPECT_LT(runs[0].x, runs[1].x);

    // Arabic inside a left-to-right sentence keeps the sentence order around it.
    TextLayout mixed = TextLayout::Build("Hello مرحبا World", style);
    const auto& m = mixed.Lines()[0].runs;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].face, FontFace::Latin);
    EXPECT_TRUE(m[1].rtl);
    // The space belongs to the left-to-right run, so it stays between the Arabic word and World.
    EXPECT_EQ(m[2].codePoints, U" World");
}

TEST(TextLayoutTest, MalformedTextShowsReplacementGlyphs) {
    TextStyle style;
    TextLayout l = TextLayout::Build("ok\xFF\xFEok", style);
    ASSERT_EQ(l.Lines().size(), 1u);
    // FF and FE can never start a character, so each becomes its own replacement and the text
    // around them is kept.
    EXPECT_EQ(Visual(l.Lines()[0]), U"ok\uFFFD\uFFFDok");
    EXPECT_TRUE(FontLibrary::Get().Provides(l.Lines()[0].runs[0].face, 0xFFFD));
    EXPECT_TRUE(TextLayout::Build("", style).Empty());
    // Text made only of line feeds counts as empty, although it has line breaks.
    EXPECT_TRUE(TextLayout::Build("\n\n", style).Empty());
}

using LabelRenderTest = RenderTest;

// Renders the game's scripts headless and keeps the picture for a human look:
// build/<preset>/tests-out/scripts.png.
TEST_F(LabelRenderTest, EveryScriptRendersRealGlyphs) {
    struct Sample {
        const char* language;
        const char* text;
    };
    const Sample samples[] = {
        {"Arabic", "مرحبا بك في المبارزة ١٢٣"},
        {"Thai", "ยินดีต้อนรับสู่การประลอง"},
        {"Japanese", "ドレスアップ対決へようこそ"},
        {"Korean", "드레스업 대결에 오신 것을 환영합니다"},
        {"Chinese", "欢迎来到换装对决"},
        {"Russian", "Добро пожаловать на дуэль"},
    };
    Node* canvas = MakeCanvas();
    // The background's blue of 0.15 is about 38, far below the 0x80 limit used later, so it is not
    // counted as glyph pixels.
    MakeRect(canvas, "bg", {0, 0}, {1080, 1920})->AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 1};
    std::vector<Node*> nodes;
    float y = 700;
    for (const Sample& s : samples) {
        Node* n = MakeRect(canvas, s.language, {0, y}, {1000, 200});
        auto* label = n->AddComponent<Label>();
        label->text = s.text;
        label->fontSize = 56;
        label->alignment = TextAnchor::MiddleCenter;
        nodes.push_back(n);
        // Rows go from 700 down to -700 in steps of 280. Each box is 200 high, so 80 units stay
        // free between neighbours and no label's pixels are counted for another.
        y -= 280;
    }
    std::vector<uint32_t> px = Capture();
    std::filesystem::create_directories(OutDir());
    std::string error;
    ASSERT_TRUE(Renderer::Get().Screenshot(OutDir() + "/scripts.png", &error)) << error;

    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(samples[i].language);
        // Glyph pixels: bright pixels inside the label's rectangle.
        auto centre = Renderer::Get().NodeScreenPoint(nodes[i]);
        ASSERT_TRUE(centre.has_value());
        int lit = 0;
        // The window repeats the label's box: 100 rows either side of the centre, and columns
        // 40..1039 for a width of 1000 around x = 540.
        for (int yy = static_cast<int>(centre->y) - 100; yy < static_cast<int>(centre->y) + 100; ++yy)
            for (int xx = 40; xx < 1040; ++xx)
                if ((At(px, xx, yy) & 0xFF) > 0x80) ++lit;
        // The window holds 200000 pixels, so 2000 is only 1% of it: enough to notice missing text
        // without depending on glyph shapes.
        EXPECT_GT(lit, 2000) << "too few glyph pixels";
        // No tofu: every code point is in the font its run is drawn with.
        TextStyle style;
        // Size and width repeat the label's 56 and 1000.
        style.pixelSize = 56;
        style.maxWidth = 1000;
        TextLayout layout = TextLayout::Build(samples[i].text, style);
        for (auto& line : layout.Lines())
            for (auto& run : line.runs) {
                // Pixels alone cannot tell a glyph from the box drawn for a missing one, so each
                // character is looked up in the font of its run.
                TTF_Font* font = FontLibrary::Get().Font(run.face, 56);
                ASSERT_NE(font, nullptr);
                for (char32_t c : run.codePoints)
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                        << "no glyph for U+" << std::hex << static_cast<uint32_t>(c);
            }
    }
}

TEST_F(LabelRenderTest, TruncateKeepsTextInsideTheRectangleAndOverflowDoesNot) {
    Node* canvas = MakeCanvas();
    auto make = [&](float x, TextOverflow overflow) {
        Node* n = MakeRect(canvas, "label", {x, 0}, {300, 60});
        auto* l = n->AddComponent<Label>();
        // Far too long for one line of 300 units at size 40, so it needs more lines than a 60 unit
        // high box can hold.
        l->text = "one two three four five six seven eight nine ten";
        l->fontSize = 40;
        l->overflow = overflow;
        return n;
    };
    make(-300, TextOverflow::Truncate);
    make(300, TextOverflow::Overflow);
    std::vector<uint32_t> px = Capture();
    auto litBelow = [&](int x0) {
        int lit = 0;
        // The box ends at y = -30; the count starts 2 px lower so that its edge does not matter,
        // and runs down to y = -300.
        for (int y = SY(-30) + 2; y < SY(-300); ++y)
            for (int x = x0; x < x0 + 300; ++x)
                if ((At(px, x, y) & 0xFF) > 0x80) ++lit;
        return lit;
    };
    // The boxes are 300 wide and centred at -300 and 300, so their left edges are at -450 and 150.
    EXPECT_EQ(litBelow(SX(-450)), 0) << "truncated text drew below its rectangle";
    EXPECT_GT(litBelow(SX(150)), 500) << "overflowing text should continue below";
}
