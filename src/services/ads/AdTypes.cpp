/*
 * Translates ad formats to their words and back through one table.
 */
#include "services/ads/AdTypes.h"

namespace services {

namespace {
// The enum value is the index, so the order must match AdFormat.
constexpr std::string_view kWords[kAdFormatCount] = {"interstitial", "rewarded", "banner", "adaptive",
                                                     "collapsible",  "appopen",  "native"};
}

std::string_view AdFormatWord(AdFormat format) {
    int i = static_cast<int>(format);
    return i >= 0 && i < kAdFormatCount ? kWords[i] : std::string_view("unknown");
}

// Matching is exact, including case; on false *format is left untouched.
bool ParseAdFormatWord(std::string_view word, AdFormat* format) {
    for (int i = 0; i < kAdFormatCount; ++i)
        if (kWords[i] == word) {
            *format = static_cast<AdFormat>(i);
            return true;
        }
    return false;
}

}  // namespace services
