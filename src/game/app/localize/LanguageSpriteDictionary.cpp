/*
 * Turns the JSON asset behind the language picker into an ordered list of names, reporting trouble
 * through an optional list instead of failing. An unreadable document or a Value that is not an
 * array gives an empty dictionary.
 */
#include "game/app/localize/LanguageSpriteDictionary.h"

#include "engine/assets/Assets.h"

namespace tessaline {

LanguageSpriteDictionary LanguageSpriteDictionary::Load(const std::string& assetPath,
                                                        std::vector<std::string>* problems) {
    LanguageSpriteDictionary dict;
    std::string error;
    auto doc = engine::Assets::Get().LoadJson(assetPath, &error);
    if (!doc) {
        if (problems) problems->push_back(error);
        return dict;
    }
    auto list = doc->find("Value");
    if (list == doc->end() || !list->is_array()) {
        if (problems) problems->push_back(assetPath + ": /Value: expected a list of language names");
        return dict;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& v = (*list)[i];
        // A bad entry is dropped and later ones move up: with ["English", "", "French"] the report
        // names /Value/1, while French lands at Value[1].
        if (v.is_string() && !v.get<std::string>().empty())
            dict.Value.push_back(v.get<std::string>());
        else if (problems)
            problems->push_back(assetPath + ": /Value/" + std::to_string(i) + ": expected a language name");
    }
    return dict;
}

}  // namespace tessaline
