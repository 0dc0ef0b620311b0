#pragma once

namespace engine {

// The font families text is drawn with. Latin covers Latin, Cyrillic and Greek; Cjk covers
// Chinese, Japanese and Korean (and Latin, so CJK strings keep one look).
enum class FontFace { Latin, Arabic, Thai, Cjk };
constexpr int kFontFaceCount = 4;

// What a code point contributes to font choice and direction.
enum class ScriptClass {
    Neutral,  // spaces, punctuation, symbols: take the face and direction of their neighbours
    Mark,     // combining marks: stay with the character before them
    Digit,    // numbers: laid left to right even inside right-to-left text
    Latin,
    Arabic,
    Thai,
    Cjk,
};

ScriptClass ClassifyCodePoint(char32_t c);
bool IsSpace(char32_t c);
// Thai vowels and tone marks written above or below the consonant before them.
bool IsThaiCombining(char32_t c);
// Thai vowels written before the consonant they follow in speech; a line never ends on one.
bool IsThaiLeadingVowel(char32_t c);
// CJK characters between which a line may break (ideographs, kana, Hangul syllables).
bool IsCjkBreakable(char32_t c);
// Closing punctuation and small kana that must not start a line; opening punctuation that must not end one.
bool IsNoBreakBefore(char32_t c);
bool IsNoBreakAfter(char32_t c);
// HarfBuzz script tag used to shape a face.
const char* ScriptTag(FontFace face);

}  // namespace engine
