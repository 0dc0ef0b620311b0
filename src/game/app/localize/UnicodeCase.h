#pragma once
#include <string>
#include <string_view>

namespace tessaline {

// Upper and lower case for the scripts of the game's languages: ASCII, Latin-1, Latin
// Extended-A/B and Additional (Vietnamese), Greek, Cyrillic, Armenian and full-width Latin.
// Scripts without case (CJK, Thai, Arabic, ...) pass through unchanged. The language (an
// English language name) selects the Turkish dotted and dotless i.
class UnicodeCase {
  public:
    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);
    static std::string ToUpper(std::string_view utf8, std::string_view language = {});
    static std::string ToLower(std::string_view utf8, std::string_view language = {});
    // Everything in lower case except the very first character, which is turned to upper case.
    static std::string FirstUpper(std::string_view utf8, std::string_view language = {});
};

}  // namespace tessaline
