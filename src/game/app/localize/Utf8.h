#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// UTF-8 helpers for the localization tables and the label casing.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Code points of text; a malformed sequence gives one U+FFFD and counts in *invalid.
    static std::vector<char32_t> Decode(std::string_view text, int* invalid = nullptr);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(const std::vector<char32_t>& codePoints);
    // text with every malformed sequence replaced by U+FFFD; *invalid counts them.
    static std::string Sanitize(std::string_view text, int* invalid = nullptr);
    static bool IsValid(std::string_view text);
};

}  // namespace tessaline
