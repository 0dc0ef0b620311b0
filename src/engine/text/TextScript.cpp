/*
 * Sorts single code points into the groups that text layout needs: script class for font and
 * direction, and yes-or-no tests for spaces, Thai marks and line breaks. The functions keep no
 * state and depend on their argument alone. ClassifyCodePoint reuses the ranges of IsCjkBreakable,
 * so a change to those ranges alters both breaking and font choice. Its own tests overlap, and the
 * first match wins.
 */
#include "engine/text/TextScript.h"

namespace engine {

namespace {
// Both ends are included, so ranges below name their last member, not one past it.
constexpr bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}
}  // namespace

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || In(c, 0x2000, 0x200A);
}

bool IsThaiCombining(char32_t c) {
    // 0x0E32 and 0x0E33 fall between these ranges and return false, since they take up space of
    // their own after the consonant.
    return c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E);
}

bool IsThaiLeadingVowel(char32_t c) {
    return In(c, 0x0E40, 0x0E44);
}

bool IsCjkBreakable(char32_t c) {
    // The ranges start at 0x3001, not 0x3000: the ideographic space belongs to IsSpace, and
    // ClassifyCodePoint adds it back for the font.
    return In(c, 0x1100, 0x11FF) || In(c, 0x2E80, 0x2FDF) || In(c, 0x3001, 0x303F) || In(c, 0x3040, 0x30FF) ||
           In(c, 0x3100, 0x312F) || In(c, 0x3130, 0x318F) || In(c, 0x31A0, 0x31FF) || In(c, 0x3200, 0x33FF) ||
           In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF) ||
           In(c, 0xF900, 0xFAFF) || In(c, 0xFE30, 0xFE4F) || In(c, 0xFF01, 0xFF60) || In(c, 0x20000, 0x2FFFF);
}

// Many entries also pass IsCjkBreakable, 0x3002 for example, so a caller needs both answers before
// it breaks between two characters.
bool IsNoBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3009:
        case 0x300B:
        case 0xFF09:
        case 0x30FC:
        case 0x3005:
        case 0x309D:
        case 0x309E:
        case 0x30FD:
        case 0x30FE:
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case '!':
        case '?':
        case ',':
        case '.':
        case ':':
        case ';':
        case ')':
        case ']':
        case '}':
        case 0x2026:
            return true;
        default:
            return false;
    }
}

// Each opener here has its closing partner in IsNoBreakBefore, such as 0x300C with 0x300D; add new
// brackets to both lists as a pair.
bool IsNoBreakAfter(char32_t c) {
    switch (c) {
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3008:
        case 0x300A:
        case 0xFF08:
        case '(':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

ScriptClass ClassifyCodePoint(char32_t c) {
    if (c < 0x80) {
        if (In(c, '0', '9')) return ScriptClass::Digit;
        if (In(c, 'A', 'Z') || In(c, 'a', 'z')) return ScriptClass::Latin;
        return ScriptClass::Neutral;
    }
    // Must come before the Neutral test: 0x200C and 0x200D lie inside 0x2000 to 0x206F and would
    // otherwise stop being marks.
    if (In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE00, 0xFE0F) ||
        c == 0x200C || c == 0x200D)
        return ScriptClass::Mark;
    // These digits sit inside the 0x0600 to 0x06FF block, so testing Arabic first would give them
    // right-to-left order.
    if (In(c, 0x0660, 0x0669) || In(c, 0x06F0, 0x06F9)) return ScriptClass::Digit;
    if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
        In(c, 0xFE70, 0xFEFF))
        return ScriptClass::Arabic;
    // Takes the whole block, so Thai vowels and tone marks come back as Thai, not Mark.
    if (In(c, 0x0E00, 0x0E7F)) return ScriptClass::Thai;
    if (IsCjkBreakable(c) || c == 0x3000) return ScriptClass::Cjk;
    // U+FFFD falls in the last range, so a replacement character takes the face of its neighbours.
    if (In(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || In(c, 0x2000, 0x206F) ||
        In(c, 0x20A0, 0x20CF) || In(c, 0x2100, 0x2BFF) || In(c, 0xFFF0, 0xFFFF))
        return ScriptClass::Neutral;
    // The fallback is what catches Cyrillic and Greek, for example 0x0416, along with whatever no
    // range above names.
    return ScriptClass::Latin;
}

const char* ScriptTag(FontFace face) {
    switch (face) {
        case FontFace::Arabic:
            return "Arab";
        case FontFace::Thai:
            return "Thai";
        case FontFace::Cjk:
            return "Hani";
        // Leaves the switch for the shared return, which also gives values outside the enumerators
        // a tag.
        case FontFace::Latin:
            break;
    }
    return "Latn";
}

}  // namespace engine
