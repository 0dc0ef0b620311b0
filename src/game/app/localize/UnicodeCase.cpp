/*
 * Maps letters between cases with compact range tables, then builds string conversions on top. The
 * string functions decode UTF-8 to code points, handle what depends on language or context
 * (Turkish i, sharp s, final sigma) and leave the rest to the single-character functions.
 * Characters found in no table come back unchanged.
 */
#include "game/app/localize/UnicodeCase.h"

#include <vector>

#include "game/app/localize/Utf8.h"

namespace tessaline {

namespace {

// Blocks where upper and lower case alternate code point by code point.
struct PairRange {
    char32_t first, last;
    bool upperIsEven;  // the upper-case letter of a pair sits on the even code point
};
// Ranges start on an upper-case letter and end on a lower-case one. In the first, 0x0100 is upper
// and 0x0101 its lower; in the one from 0x0139 the odd code point is upper. 0x0130 and 0x0131 stay
// out because they are not a pair.
constexpr PairRange kPairs[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},  {0x03D8, 0x03EF, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},
    {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},  {0x1EA0, 0x1EFF, true},
};

// Blocks where the lower-case letters sit at a fixed distance above the upper-case ones.
struct ShiftRange {
    char32_t firstUpper, lastUpper;
    char32_t delta;
};
// The gaps matter: 0x00D7 is the multiplication sign, and leaving out 0x03A2 keeps final sigma
// 0x03C2 from being shifted onto an unassigned code point.
constexpr ShiftRange kShifts[] = {
    {0x0041, 0x005A, 0x20}, {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20}, {0x0388, 0x038A, 0x25}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
    {0x0531, 0x0556, 0x30}, {0xFF21, 0xFF3A, 0x20},
};

// Single pairs that fit no block rule.
struct Pair {
    char32_t upper, lower;
};
constexpr Pair kSingles[] = {
    {0x0178, 0x00FF}, {0x01A0, 0x01A1}, {0x01AF, 0x01B0}, {0x0386, 0x03AC}, {0x038C, 0x03CC},
    {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x04C0, 0x04CF}, {0x1E9E, 0x00DF},
};

bool IsTurkic(std::string_view language) {
    return language == "Turkish" || language == "Azerbaijani";
}

}  // namespace

char32_t UnicodeCase::ToUpper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    // Lower-case ranges are the upper ones moved by delta: 0x0450 lies in 0x0400..0x040F plus 0x50
    // and becomes 0x0400.
    for (const auto& s : kShifts)
        if (c >= s.firstUpper + s.delta && c <= s.lastUpper + s.delta) return c - s.delta;
    for (const auto& p : kPairs)
        if (c >= p.first && c <= p.last) {
            bool even = (c % 2) == 0;
            return even == p.upperIsEven ? c : c - 1;  // a pair is (upper, upper + 1)
        }
    // Sharp s is left as it is, since its usual capital is two letters and a single code point
    // cannot hold them; Upper writes those.
    for (const auto& p : kSingles)
        if (c == p.lower && p.upper != 0x1E9E) return p.upper;
    // One-way mappings: lowering the result gives the ordinary letter, not the one that came in.
    switch (c) {
        case 0x0131:
            return 'I';  // dotless i
        case 0x017F:
            return 'S';  // long s
        case 0x03C2:
            return 0x03A3;  // final sigma
        default:
            return c;
    }
}

char32_t UnicodeCase::ToLower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    for (const auto& s : kShifts)
        if (c >= s.firstUpper && c <= s.lastUpper) return c + s.delta;
    for (const auto& p : kPairs)
        if (c >= p.first && c <= p.last) {
            bool even = (c % 2) == 0;
            return even == p.upperIsEven ? c + 1 : c;
        }
    for (const auto& p : kSingles)
        if (c == p.upper) return p.lower;
    if (c == 0x0130) return 'i';  // capital I with dot
    return c;
}

namespace {

bool IsCased(char32_t c) {
    return UnicodeCase::ToUpper(c) != c || UnicodeCase::ToLower(c) != c;
}

// Returns a string because one character may grow into two: "straße" becomes "STRASSE".
std::string Upper(const std::vector<char32_t>& cps, std::string_view language) {
    std::string out;
    out.reserve(cps.size());
    bool turkic = IsTurkic(language);
    for (char32_t c : cps) {
        if (turkic && c == 'i') {
            Utf8::Append(out, 0x0130);
        } else if (c == 0x00DF) {
            out += "SS";  // German sharp s has no single capital in running text
        } else {
            Utf8::Append(out, UnicodeCase::ToUpper(c));
        }
    }
    return out;
}

// Returns code points rather than a string so that FirstUpper can split off the first character.
std::vector<char32_t> LowerPoints(const std::vector<char32_t>& cps, std::string_view language) {
    std::vector<char32_t> out;
    out.reserve(cps.size());
    bool turkic = IsTurkic(language);
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (turkic && c == 'I') {
            out.push_back(0x0131);
        } else if (c == 0x03A3) {
            // Sigma at the end of a word takes its final form.
            bool afterLetter = i > 0 && IsCased(cps[i - 1]);
            // Neighbours are read from the input, not the output, and just one on each side. The
            // last letter of "ΟΔΟΣ" becomes 0x03C2, while a sigma standing alone becomes 0x03C3.
            bool beforeLetter = i + 1 < cps.size() && IsCased(cps[i + 1]);
            out.push_back(afterLetter && !beforeLetter ? 0x03C2 : 0x03C3);
        } else {
            out.push_back(UnicodeCase::ToLower(c));
        }
    }
    return out;
}

}  // namespace

std::string UnicodeCase::ToUpper(std::string_view utf8, std::string_view language) {
    return Upper(Utf8::Decode(utf8), language);
}

std::string UnicodeCase::ToLower(std::string_view utf8, std::string_view language) {
    return Utf8::Encode(LowerPoints(Utf8::Decode(utf8), language));
}

std::string UnicodeCase::FirstUpper(std::string_view utf8, std::string_view language) {
    // Lowering everything first gives one starting form: Turkish "İYİ" becomes "iyi", and raising
    // its first letter gives "İyi".
    std::vector<char32_t> lower = LowerPoints(Utf8::Decode(utf8), language);
    if (lower.empty()) return {};
    std::string out = Upper({lower[0]}, language);
    // Upper would give "SS" here, but the second letter belongs to the lower-case rest.
    if (lower[0] == 0x00DF) out = "Ss";
    lower.erase(lower.begin());
    return out + Utf8::Encode(lower);
}

}  // namespace tessaline
