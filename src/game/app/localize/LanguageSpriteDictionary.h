#pragma once
#include <string>
#include <vector>

namespace tessaline {

// The data asset of the language picker: the languages to offer, in order.
class LanguageSpriteDictionary {
  public:
    std::vector<std::string> Value;

    // Reads { "Value": ["English", "French", ...] }; problems name the asset and the entry.
    static LanguageSpriteDictionary Load(const std::string& assetPath, std::vector<std::string>* problems);
};

}  // namespace tessaline
