/*
 * Converts between UTF-8 bytes and code points. DecodeOne holds the validity rules for Decode and
 * IsValid, so both agree on what is malformed; Sanitize chains Decode and Encode to replace broken
 * sequences with kReplacement.
 */
#include "game/app/localize/Utf8.h"

namespace tessaline {

namespace {
// Length of the sequence starting at text[i] and its code point; 0 when malformed.
int DecodeOne(std::string_view text, size_t i, char32_t& cp) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int len;
    // Smallest value that needs this length: the bytes C0 80 give 0, below 0x80, and are refused.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (i + static_cast<size_t>(len) > text.size()) return 0;
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view text, int* invalid) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    int bad = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        int len = DecodeOne(text, i, cp);
        if (len == 0) {
            out.push_back(kReplacement);
            ++bad;
            // Stepping over at least one byte guarantees progress, even on a stray continuation
            // byte. E2 82 41 yields one replacement and then 'A', with a count of 1.
            ++i;
            // Skip the continuation bytes of the broken sequence so it counts once.
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    if (invalid) *invalid = bad;
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values past the Unicode range are replaced, so the output stays well-formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For 0x00E9 the top bits give C3 and the low six give A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) Append(out, c);
    return out;
}

std::string Utf8::Sanitize(std::string_view text, int* invalid) {
    int bad = 0;
    std::vector<char32_t> cps = Decode(text, &bad);
    if (invalid) *invalid = bad;
    // Valid input is returned as it came, without encoding it again.
    if (bad == 0) return std::string(text);
    return Encode(cps);
}

// Stops at the first malformed sequence and builds no output; empty text is valid.
bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        int len = DecodeOne(text, i, cp);
        if (len == 0) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

}  // namespace tessaline
