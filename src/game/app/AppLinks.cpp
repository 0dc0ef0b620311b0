/*
 * Fills the static store, privacy and terms addresses from a JSON settings file and passes an
 * address to the device to open. Until Load has set a link it is empty, and Open returns false for
 * it.
 */
#include "game/app/AppLinks.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace tessaline {

bool AppLinks::Load(const std::string& path) {
    auto text = engine::ReadFile(path);
    if (!text) return false;
    std::string why;
    auto parsed = engine::ParseJson(*text, &why);
    if (!parsed) {
        engine::LogError("build settings {}: {}; the links stay off", path, why);
        return false;
    }
    nlohmann::json doc = std::move(*parsed);
    auto links = doc.find("links");
    if (links == doc.end() || !links->is_object()) return false;
    struct Field {
        const char* key;
        std::string* value;
    };
    // Fields are taken one by one: an absent or non-string entry keeps its old value and the
    // others still load. A true result therefore means the links object was found, not that all
    // three are set.
    for (auto [key, value] :
         {Field{"store", &storeLink}, Field{"privacy", &privacyLink}, Field{"terms", &termsLink}}) {
        auto it = links->find(key);
        if (it == links->end()) continue;
        if (it->is_string())
            *value = it->get<std::string>();
        else  // name the field, never the value
            engine::LogWarning("build settings {}: /links/{}: expected a web address", path, key);
    }
    return true;
}

bool AppLinks::Open(const std::string& url) {
    if (url.empty()) return false;
    return engine::Device::Get().OpenURL(url);
}

}  // namespace tessaline
