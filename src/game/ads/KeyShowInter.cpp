/*
 * Turns a placement value into text by expanding the macro list into a name table indexed by the
 * enum value, with a fixed prefix added for the key.
 */
#include "game/ads/KeyShowInter.h"

namespace tessaline {

namespace {
constexpr std::string_view kNames[] = {
#define TESSALINE_KEY_NAME(name) #name,
    TESSALINE_SHOW_INTER_KEYS(TESSALINE_KEY_NAME)
#undef TESSALINE_KEY_NAME
};
static_assert(std::size(kNames) == kEnumKeyShowInterCount);
}  // namespace

std::string_view KeyShowInter::Name(EnumKeyShowInter key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kEnumKeyShowInterCount ? kNames[i] : std::string_view();
}

// A value outside the enumeration yields the bare prefix, because Name returns an empty view for
// it.
std::string KeyShowInter::GetKey(EnumKeyShowInter key) {
    return "show_inter_by_time_" + std::string(Name(key));
}

}  // namespace tessaline
