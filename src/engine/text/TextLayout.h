#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextScript.h"

struct SDL_Surface;

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

// How to lay a text out, in output pixels.
struct TextStyle {
    int pixelSize = 32;
    float lineSpacing = 1;  // multiple of the fonts' line height
    bool wrap = true;
    int maxWidth = 0;   // wrapping width; 0 = no limit
    int maxHeight = 0;  // lines that do not fit are dropped (one line always stays); 0 = no limit
    HorizontalAlign align = HorizontalAlign::Left;
};

// A stretch of one line drawn with one font in one direction.
struct TextRun {
    std::string utf8;
    std::u32string codePoints;
    FontFace face = FontFace::Latin;
    bool rtl = false;
    int x = 0;  // left edge within the line, after reordering for display
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;  // in display order, left to right
    int width = 0;
    int top = 0;
};

// Text broken into lines and runs: the font is chosen per script (Latin/Cyrillic/Greek, Arabic,
// Thai, CJK), right-to-left runs are reordered for display, lines wrap at word boundaries (and
// between characters in CJK and Thai). Malformed UTF-8 shows as U+FFFD.
class TextLayout {
  public:
    static TextLayout Build(std::string_view utf8, const TextStyle& style);

    const std::vector<TextLine>& Lines() const { return lines_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int LineHeight() const { return lineHeight_; }
    bool Truncated() const { return truncated_; }
    bool Empty() const { return width_ <= 0; }
    const TextStyle& Style() const { return style_; }

    // White glyphs on a transparent ARGB8888 surface (tinted when drawn); nullptr for empty text.
    // The caller frees it with SDL_FreeSurface.
    SDL_Surface* Render() const;

    // Width of a run of text in one font and direction, in pixels.
    static int MeasureRun(FontFace face, bool rtl, const std::string& utf8, int pixelSize);

  private:
    TextStyle style_;
    std::vector<TextLine> lines_;
    int width_ = 0;
    int height_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
    bool truncated_ = false;
};

}  // namespace engine
