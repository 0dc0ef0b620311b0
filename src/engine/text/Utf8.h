#pragma once
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes UTF-8. Each malformed part (stray continuation byte, truncated sequence, overlong form,
// surrogate, value above U+10FFFF) becomes one U+FFFD, so bad text still shows where it went wrong.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);
// Valid UTF-8 with every malformed part replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view utf8);
bool IsValidUtf8(std::string_view utf8);
// Number of code points (malformed parts count as one each).
size_t Utf8Length(std::string_view utf8);
// Byte offset where the last code point starts; 0 for empty text. Backspace removes from here.
size_t Utf8LastCodePointStart(std::string_view utf8);
// The first `codePoints` code points.
std::string Utf8Prefix(std::string_view utf8, size_t codePoints);

}  // namespace engine
