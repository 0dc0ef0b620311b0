/*
 * Lays out mixed-script text and draws it as white glyphs on a transparent surface. Build splits
 * the text into paragraphs, Analyse gives each code point a face, a direction level and a break
 * flag, BreakLines cuts ranges that fit the width, and LineRuns turns each range into measured
 * runs in display order. Render later walks the stored lines and blends each run into one surface.
 * Measuring and drawing share the fonts in FontLibrary, so each sets the direction it needs before
 * using one.
 */
#include "engine/text/TextLayout.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Caps both sides of the surface in pixels, whatever the style asks for.
constexpr int kMaxSurfaceSide = 8192;

// One paragraph (text between line feeds) with every code point's face, embedding level
// (even = left to right) and whether a line may break before it.
struct Paragraph {
    // The four sequences run in parallel: index i means the same code point in each.
    std::u32string cps;
    std::vector<FontFace> face;
    std::vector<int> level;
    std::vector<bool> breakBefore;
};

// Strong classes decide direction and face. Digits, marks, spaces and punctuation take theirs from
// the text around them.
bool IsStrong(ScriptClass c) {
    return c == ScriptClass::Latin || c == ScriptClass::Arabic || c == ScriptClass::Thai ||
           c == ScriptClass::Cjk;
}

FontFace FaceOf(ScriptClass c, bool cjkText) {
    switch (c) {
        case ScriptClass::Arabic:
            return FontFace::Arabic;
        case ScriptClass::Thai:
            return FontFace::Thai;
        case ScriptClass::Cjk:
            return FontFace::Cjk;
        default:
            // Latin letters in a paragraph that contains CJK text also take the CJK face, so the
            // mixed text comes from one font where it has the glyphs.
            return cjkText ? FontFace::Cjk : FontFace::Latin;
    }
}

// The passes depend on each other in this order: classes first, then levels, then faces, which
// compare levels, and last the break flags.
Paragraph Analyse(std::u32string cps) {
    Paragraph p;
    size_t n = cps.size();
    std::vector<ScriptClass> cls(n);
    bool cjkText = false;
    for (size_t i = 0; i < n; ++i) {
        cls[i] = ClassifyCodePoint(cps[i]);
        cjkText = cjkText || cls[i] == ScriptClass::Cjk;
    }
    // The first strong character sets the paragraph's direction: a paragraph that opens with a
    // Latin word stays left to right even if the rest is Arabic. With no strong character it is
    // left to right.
    bool rtlParagraph = false;
    for (size_t i = 0; i < n; ++i)
        if (IsStrong(cls[i])) {
            rtlParagraph = cls[i] == ScriptClass::Arabic;
            break;
        }

    // Levels, a small subset of the bidirectional algorithm: Arabic is right to left; numbers
    // keep left-to-right order and count as right-to-left for the neutrals around them;
    // neutrals between text of one direction take it, others the paragraph's.
    enum Dir { L, R, None };
    std::vector<Dir> strongDir(n, None);
    for (size_t i = 0; i < n; ++i) {
        if (cls[i] == ScriptClass::Arabic || cls[i] == ScriptClass::Digit)
            strongDir[i] = R;
        else if (IsStrong(cls[i]))
            strongDir[i] = L;
    }
    Dir paraDir = rtlParagraph ? R : L;
    p.level.assign(n, rtlParagraph ? 1 : 0);
    bool arabicBefore = false;
    for (size_t i = 0; i < n; ++i) {
        ScriptClass c = cls[i];
        if (c == ScriptClass::Arabic) {
            p.level[i] = 1;
            arabicBefore = true;
        } else if (IsStrong(c)) {
            p.level[i] = rtlParagraph ? 2 : 0;
            arabicBefore = false;
        } else if (c == ScriptClass::Digit) {
            // Level 2 nests a number inside right-to-left text while its digits still read left to
            // right. In a left-to-right paragraph this applies after Arabic, until another strong
            // script appears.
            p.level[i] = (rtlParagraph || arabicBefore) ? 2 : 0;
        } else if (c == ScriptClass::Mark && i > 0) {
            // A mark shares its base's level so the two are not split into separate runs. A mark
            // that opens the paragraph has no base and is handled as a neutral.
            p.level[i] = p.level[i - 1];
        } else {
            // In an Arabic paragraph, a space between two Latin words sees left-to-right on both
            // sides and gets level 2, which keeps the words in order. Between an Arabic and a
            // Latin word the sides differ, so it gets the paragraph's level 1.
            Dir before = paraDir, after = paraDir;
            for (size_t k = i; k-- > 0;)
                if (strongDir[k] != None) {
                    before = strongDir[k];
                    break;
                }
            for (size_t k = i + 1; k < n; ++k)
                if (strongDir[k] != None) {
                    after = strongDir[k];
                    break;
                }
            Dir d = before == after ? before : paraDir;
            p.level[i] = d == R ? 1 : (rtlParagraph ? 2 : 0);
        }
    }

    // Faces: strong characters choose; the rest take the face of the strong text on the side
    // whose direction they joined (before them by default); marks stay with their base. Then
    // fall back to whichever font has the glyph.
    p.face.resize(n);
    FontFace fallback = cjkText ? FontFace::Cjk : FontFace::Latin;
    std::vector<long> prevStrong(n, -1), nextStrong(n, -1);
    // Two sweeps record the nearest strong character before and after each position, with -1 for
    // none, so the face pass needs no search of its own.
    for (size_t i = 0, last = SIZE_MAX; i < n; ++i) {
        prevStrong[i] = last == SIZE_MAX ? -1 : static_cast<long>(last);
        if (IsStrong(cls[i])) last = i;
    }
    for (size_t i = n, next = SIZE_MAX; i-- > 0;) {
        nextStrong[i] = next == SIZE_MAX ? -1 : static_cast<long>(next);
        if (IsStrong(cls[i])) next = i;
    }
    FontLibrary& fonts = FontLibrary::Get();
    for (size_t i = 0; i < n; ++i) {
        if (cls[i] == ScriptClass::Mark && i > 0) {
            p.face[i] = p.face[i - 1];
            continue;
        }
        FontFace f = fallback;
        if (IsStrong(cls[i])) {
            f = FaceOf(cls[i], cjkText);
        } else {
            long ps = prevStrong[i], ns = nextStrong[i];
            auto same = [&](long k) {
                return k >= 0 && (p.level[static_cast<size_t>(k)] & 1) == (p.level[i] & 1);
            };
            // The preceding strong character wins if its direction matches, then the following one
            // if its direction matches, then whichever exists, the preceding one first. With
            // neither, the fallback face stays.
            long pick = same(ps) ? ps : (same(ns) ? ns : (ps >= 0 ? ps : ns));
            if (pick >= 0) f = FaceOf(cls[static_cast<size_t>(pick)], cjkText);
        }
        // Spaces keep the neighbouring face without a glyph lookup, so they do not cut a run in
        // two.
        p.face[i] = IsSpace(cps[i]) ? f : fonts.Covering(f, cps[i]);
    }

    // Break opportunities.
    p.breakBefore.assign(n, false);
    for (size_t i = 1; i < n; ++i) {
        char32_t a = cps[i - 1], b = cps[i];
        // With no break before a space, spaces stay at the end of the unit they follow, where
        // BreakLines can leave them off the line.
        if (cls[i] == ScriptClass::Mark || IsSpace(b)) continue;
        if (IsNoBreakBefore(b) || IsNoBreakAfter(a)) continue;
        bool brk = IsSpace(a) || a == 0x200B;
        // A CJK character on either side is enough to allow a break, as that text has no spaces
        // between words.
        if (IsCjkBreakable(a) || IsCjkBreakable(b)) brk = true;
        bool thaiA = cls[i - 1] == ScriptClass::Thai, thaiB = cls[i] == ScriptClass::Thai;
        if (thaiA || thaiB) {
            // Thai is also written without spaces between words, and no dictionary is used here. A
            // break is allowed next to Thai letters except where it would part a vowel or
            // combining sign from its consonant: before the signs listed here, or after a leading
            // vowel.
            bool follows = b == 0x0E30 || b == 0x0E32 || b == 0x0E33 || b == 0x0E45 || b == 0x0E46;
            if (IsThaiCombining(b) || follows || (thaiA && IsThaiLeadingVowel(a)))
                brk = false;
            else if (thaiA != thaiB || thaiA)
                brk = true;
        }
        p.breakBefore[i] = brk;
    }
    // Moved last, because the passes above still read the local string.
    p.cps = std::move(cps);
    return p;
}

struct Measurer {
    int px;
    // Width of cps [a, b) as drawn: split into runs of one face and direction.
    int Width(const Paragraph& p, size_t a, size_t b) const {
        int w = 0;
        for (size_t i = a; i < b;) {
            size_t j = i + 1;
            while (j < b && p.face[j] == p.face[i] && (p.level[j] & 1) == (p.level[i] & 1)) ++j;
            // Levels are compared by their lowest bit, since odd means right to left.
            w += TextLayout::MeasureRun(p.face[i], p.level[i] & 1,
                                        EncodeUtf8(std::u32string_view(p.cps).substr(i, j - i)), px);
            i = j;
        }
        return w;
    }
};

// Lines of a paragraph as [start, end) ranges, trailing spaces excluded.
std::vector<std::pair<size_t, size_t>> BreakLines(const Paragraph& p, const TextStyle& style,
                                                  const Measurer& m) {
    size_t n = p.cps.size();
    auto trimEnd = [&](size_t a, size_t b) {
        while (b > a && IsSpace(p.cps[b - 1])) --b;
        return b;
    };
    std::vector<std::pair<size_t, size_t>> lines;
    // Without wrapping, or with no positive width, the paragraph is one line however long it gets.
    if (!style.wrap || style.maxWidth <= 0) {
        lines.emplace_back(0, trimEnd(0, n));
        return lines;
    }
    // Break units: the text between two break opportunities.
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < n; ++i)
        if (p.breakBefore[i]) starts.push_back(i);
    // The closing n lets each unit be read as starts[u] to starts[u + 1], the last one included.
    starts.push_back(n);

    size_t lineStart = 0;
    int lineWidth = 0;  // up to the end of the last unit's visible part
    bool lineHasContent = false;
    int pendingSpaces = 0;
    for (size_t u = 0; u + 1 < starts.size(); ++u) {
        size_t a = starts[u], b = starts[u + 1];
        size_t core = trimEnd(a, b);
        int coreWidth = m.Width(p, a, core);
        int spaceWidth = core < b ? m.Width(p, core, b) : 0;
        // Spaces count only once another unit follows them on the line. With a limit of 100, words
        // 40 wide and spaces of 5, two words take 40 + 5 + 40 = 85; a third would need 130, so it
        // opens a new line.
        if (lineHasContent && lineWidth + pendingSpaces + coreWidth > style.maxWidth) {
            lines.emplace_back(lineStart, trimEnd(lineStart, a));
            lineStart = a;
            lineWidth = 0;
            pendingSpaces = 0;
            lineHasContent = false;
        }
        if (!lineHasContent && coreWidth > style.maxWidth) {
            // A word wider than the line: break it between characters (never before a mark).
            size_t s = a;
            while (s < core) {
                // Each piece takes at least one character, even one wider than the line, so the
                // loop moves forward. With a limit of 100 and five characters of 30, the first
                // piece takes three (90) and two are left.
                size_t e = s + 1;
                while (e < core) {
                    size_t next = e + 1;
                    while (next < core && ClassifyCodePoint(p.cps[next]) == ScriptClass::Mark) ++next;
                    if (m.Width(p, s, next) > style.maxWidth) break;
                    e = next;
                }
                while (e < core && ClassifyCodePoint(p.cps[e]) == ScriptClass::Mark) ++e;
                // The last piece is not emitted here: it becomes the start of the open line, and
                // later units may still join it.
                if (e >= core) break;
                lines.emplace_back(s, e);
                s = e;
            }
            lineStart = s;
            coreWidth = m.Width(p, s, core);
        }
        lineWidth += pendingSpaces + coreWidth;
        pendingSpaces = spaceWidth;
        // A unit made only of spaces is not content, so it cannot cause an empty line to be
        // emitted before the next word.
        lineHasContent = lineHasContent || core > a;
    }
    // The line still open at the end has not been emitted by the loop.
    lines.emplace_back(lineStart, trimEnd(lineStart, n));
    return lines;
}

// Runs of one line in display order (rule L2 of the bidirectional algorithm, at run level).
std::vector<TextRun> LineRuns(const Paragraph& p, size_t a, size_t b, const Measurer& m) {
    // Runs are split on the exact level, not just the direction, because the reordering below
    // works level by level.
    std::vector<TextRun> runs;
    std::vector<int> levels;
    for (size_t i = a; i < b;) {
        size_t j = i + 1;
        while (j < b && p.face[j] == p.face[i] && p.level[j] == p.level[i]) ++j;
        TextRun r;
        r.codePoints = p.cps.substr(i, j - i);
        r.utf8 = EncodeUtf8(r.codePoints);
        r.face = p.face[i];
        r.rtl = p.level[i] & 1;
        r.width = TextLayout::MeasureRun(r.face, r.rtl, r.utf8, m.px);
        runs.push_back(std::move(r));
        levels.push_back(p.level[i]);
        i = j;
    }
    int maxLevel = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // From the highest level down to 1, each stretch of runs at or above that level is reversed.
    // Latin, Arabic and a number at levels 0, 1 and 2 come out as Latin, number, Arabic. The
    // levels are reversed along with the runs so that the next pass still matches them up.
    for (int lvl = maxLevel; lvl >= 1; --lvl) {
        for (size_t i = 0; i < runs.size();) {
            if (levels[i] < lvl) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && levels[j] >= lvl) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            std::reverse(levels.begin() + static_cast<long>(i), levels.begin() + static_cast<long>(j));
            i = j;
        }
    }
    // Positions are summed after the reordering, so x grows from left to right as displayed.
    int x = 0;
    for (auto& r : runs) {
        r.x = x;
        x += r.width;
    }
    return runs;
}

// Copies white glyph coverage onto dst, combining alpha so overlapping lines stay intact.
void BlitCoverage(SDL_Surface* glyphs, SDL_Surface* dst, int dx, int dy) {
    SDL_Surface* src = glyphs;
    SDL_Surface* converted = nullptr;
    // Pixels are read and written below as 32-bit ARGB, so other source formats are converted
    // first. The destination must already have this format.
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return;
        src = converted;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        // Rows and columns outside the destination are skipped, so glyphs that overhang an edge
        // are cut off there.
        if (ty < 0 || ty >= dst->h) continue;
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sa = s[x] >> 24;
            if (!sa) continue;
            Uint32 da = d[tx] >> 24;
            // Coverage adds up without passing 255: 128 over 128 gives 128 + 128 * 127 / 255 =
            // 191. Plain copying would let the empty part of one glyph box erase its neighbour.
            Uint32 a = sa + da * (255 - sa) / 255;
            d[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    if (converted) SDL_FreeSurface(converted);
}

}  // namespace

// The result is 0 for empty text, a face without a font, or a failed measurement, so such runs
// take no room on the line.
int TextLayout::MeasureRun(FontFace face, bool rtl, const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return 0;
    TTF_Font* font = FontLibrary::Get().Font(face, pixelSize);
    if (!font) return 0;
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextLayout TextLayout::Build(std::string_view utf8, const TextStyle& styleIn) {
    TextLayout layout;
    layout.style_ = styleIn;
    TextStyle& style = layout.style_;
    // The same range as FontLibrary uses, so the stored size is the one really opened.
    style.pixelSize = std::clamp(style.pixelSize, 1, 1024);
    Measurer m{style.pixelSize};

    std::u32string all = DecodeUtf8(utf8);
    // Starts with one paragraph to hold the text before the first line feed. Two line feeds in a
    // row leave an empty paragraph, which becomes a blank line further down.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : all) {
        if (c == '\n' || c == 0x2028 || c == 0x2029) {
            paragraphs.emplace_back();
        } else if (c == '\t') {
            // A tab becomes a single space. Other control characters are dropped, so a carriage
            // return before a line feed does not add a second break.
            paragraphs.back().push_back(' ');
        } else if (c >= 0x20 && c != 0x7F) {
            paragraphs.back().push_back(c);
        }
    }
    bool anyText = false;
    for (auto& para : paragraphs) anyText = anyText || !para.empty();
    if (!anyText) return layout;

    bool usedFace[kFontFaceCount] = {};
    std::vector<TextLine> lines;
    for (auto& text : paragraphs) {
        Paragraph p = Analyse(std::move(text));
        for (FontFace f : p.face) usedFace[static_cast<int>(f)] = true;
        if (p.cps.empty()) {
            lines.emplace_back();
            continue;
        }
        for (auto [a, b] : BreakLines(p, style, m)) {
            TextLine line;
            line.runs = LineRuns(p, a, b, m);
            for (auto& r : line.runs) line.width += r.width;
            lines.push_back(std::move(line));
        }
    }

    // Metrics are the largest among the faces used anywhere in the text, so the lines are evenly
    // spaced even if only one of them holds a taller script.
    int skip = 0, ascent = 0, height = 0;
    for (int f = 0; f < kFontFaceCount; ++f) {
        if (!usedFace[f]) continue;
        TTF_Font* font = FontLibrary::Get().Font(static_cast<FontFace>(f), style.pixelSize);
        if (!font) continue;
        skip = std::max(skip, TTF_FontLineSkip(font));
        ascent = std::max(ascent, TTF_FontAscent(font));
        height = std::max(height, TTF_FontHeight(font));
    }
    if (height == 0) return layout;  // no font on this machine
    // A line skip of 28 with spacing 1.2 gives 33.6, rounded to 34. The lower bounds keep lines
    // from collapsing onto each other when the spacing is zero or negative.
    layout.lineHeight_ = std::max(1, static_cast<int>(std::lround(skip * std::max(0.1f, style.lineSpacing))));
    layout.ascent_ = ascent;

    int limit = style.maxHeight > 0 ? std::min(style.maxHeight, kMaxSurfaceSide) : kMaxSurfaceSide;
    for (size_t i = 0; i < lines.size(); ++i) {
        int top = static_cast<int>(i) * layout.lineHeight_;
        // The first line is kept even if it is too tall. With a glyph height of 30, a line height
        // of 34 and a limit of 100, the third line ends at 98 and fits; the fourth would end at
        // 132 and is dropped.
        if (i > 0 && top + height > limit) {
            layout.truncated_ = true;
            break;
        }
        lines[i].top = top;
        layout.width_ = std::max(layout.width_, lines[i].width);
        // The last line adds its glyph height rather than a full line height, so wide spacing
        // leaves no gap below the text.
        layout.height_ = top + height;
        layout.lines_.push_back(std::move(lines[i]));
    }
    layout.width_ = std::min(layout.width_, kMaxSurfaceSide);
    // Text of spaces alone gets this far but has no width once trimmed, so it ends as an empty
    // layout.
    if (layout.width_ <= 0) layout.lines_.clear(), layout.height_ = 0;
    return layout;
}

// The caller owns the returned surface and must free it. Null means there was nothing to draw or
// no surface could be created.
SDL_Surface* TextLayout::Render() const {
    if (Empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent but white, matching the colour BlitCoverage writes, so scaled edges do not pick
    // up a dark fringe.
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : lines_) {
        int offset = 0;
        if (style_.align == HorizontalAlign::Center) offset = (width_ - line.width) / 2;
        if (style_.align == HorizontalAlign::Right) offset = width_ - line.width;
        for (const TextRun& run : line.runs) {
            // Fetched again for each run, because an earlier pointer may have been closed by
            // another Font call.
            TTF_Font* font = FontLibrary::Get().Font(run.face, style_.pixelSize);
            if (!font || run.utf8.empty()) continue;
            TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
            if (!glyphs) continue;
            // Runs share a baseline: if the tallest ascent is 20 and this font's is 16, the run is
            // drawn 4 pixels lower.
            BlitCoverage(glyphs, out, offset + run.x, line.top + ascent_ - TTF_FontAscent(font));
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

}  // namespace engine
