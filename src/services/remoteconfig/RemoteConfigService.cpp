/*
 * Reads configuration text as a boolean by lowercasing it and matching whole words, so "Yes" is
 * true while " yes" with a leading space has no reading.
 */
#include "services/remoteconfig/RemoteConfigService.h"

#include <cctype>

namespace services {

std::optional<bool> ConfigValue::ReadBoolean(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    // The cast matters because tolower is undefined for negative char values.
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const char* word : {"1", "true", "t", "yes", "y", "on"})
        if (lower == word) return true;
    for (const char* word : {"0", "false", "f", "no", "n", "off", ""})
        if (lower == word) return false;
    return std::nullopt;
}

}  // namespace services
