/*
 * Decodes, encodes, checks and cuts UTF-8. Decoding, validation, counting and cutting all step
 * through the text with Next, so they agree on where each code point starts, even in malformed
 * text. AppendUtf8 is the way back, and SanitizeUtf8 joins the two directions to repair text.
 * Nothing is shared between calls.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Reads one code point at s[i]; advances i past what was consumed. Malformed input yields
// U+FFFD and consumes the maximal valid prefix (at least one byte), as Unicode recommends.
char32_t Next(std::string_view s, size_t& i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests. The caller must make sure that i is below s.size().
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below
    // 0x80.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2, cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3, cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        // Reached by 0x80 to 0xC1 and 0xF5 to 0xFF. Stepping over the byte keeps the callers'
        // loops moving.
        ++i;
        return kReplacementChar;
    }
    ++i;
    for (int k = 0; k < need; ++k) {
        if (i >= s.size()) return kReplacementChar;
        unsigned char b = byte(i);
        unsigned char min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
        if (b < min || b > max) return kReplacementChar;  // this byte starts the next code point
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // A code point uses at least one byte, so the byte count is enough room and the loop never
    // reallocates.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out.push_back(Next(utf8, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replacing surrogates and too-large values first means the bytes appended are valid UTF-8 for
    // any input.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) AppendUtf8(out, c);
    return out;
}

bool IsValidUtf8(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        char32_t c = Next(utf8, i);
        // U+FFFD may also be real text, stored as EF BF BD. Length alone can't tell: a cut-off
        // four-byte sequence can use up three bytes too.
        if (c == kReplacementChar && !(i - start == 3 && utf8.substr(start, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view utf8) {
    if (IsValidUtf8(utf8)) return std::string(utf8);
    return EncodeUtf8(DecodeUtf8(utf8));
}

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); ++n) Next(utf8, i);
    return n;
}

size_t Utf8LastCodePointStart(std::string_view utf8) {
    // Walk forward so malformed tails are removed exactly as they were decoded.
    size_t last = 0;
    // For "a" followed by the cut-off pair E2 82, the starts are 0 and 1, so the result is 1 and
    // both bad bytes go together.
    for (size_t i = 0; i < utf8.size();) {
        last = i;
        Next(utf8, i);
    }
    return last;
}

std::string Utf8Prefix(std::string_view utf8, size_t codePoints) {
    size_t i = 0;
    // Stops early when the text is shorter than asked. Counting runs on the raw bytes, and the
    // repair comes after the cut, so a malformed part uses up one of the requested code points.
    for (size_t n = 0; n < codePoints && i < utf8.size(); ++n) Next(utf8, i);
    return SanitizeUtf8(utf8.substr(0, i));
}

}  // namespace engine
