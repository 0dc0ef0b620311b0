/*
 * Connects the localization asset to the asset store and the device. Init installs LoadFunction as
 * the hook, then settles the language of a first run; later runs leave the loading to the asset's
 * first lookup.
 */
#include "game/app/localize/LocalizeService.h"

#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"

namespace tessaline {

bool LocalizeService::IsSupported(const std::string& language) {
    for (const char* l : SupportedLanguage)
        if (language == l) return true;
    return false;
}

std::string LocalizeService::TableAssetName(const std::string& language) {
    return language == "English" ? std::string("Localization") : "Localization-" + language;
}

std::optional<LocalizationAsset::TableData> LocalizeService::LoadFunction(const std::string& mode) {
    std::string language = mode;
    if (language == "Localization") language = engine::Prefs().GetString("Language", "English");
    std::string name = TableAssetName(language);
    std::string error;
    auto text = engine::Assets::Get().LoadText(name, &error);
    if (!text) return std::nullopt;
    // The file path serves as the table's name, so load problems point at the CSV file.
    return LocalizationAsset::TableData{engine::Assets::Get().FilePath(name, ".csv"), std::move(*text)};
}

void LocalizeService::Init() {
    LocalizationAsset& asset = LocalizationAsset::Get();
    asset.SetLoadHook(&LocalizeService::LoadFunction);
    // SetCurrentLanguage below writes this key, so the device language is consulted just until a
    // choice is stored.
    if (engine::Prefs().HasKey("Language")) return;
    std::string device = engine::Device::Get().SystemLanguage();
    std::string chosen = IsSupported(device) ? device : "English";
    // Loading first lets SetCurrentLanguage find the language present and skip a second pass
    // through the hook.
    if (auto table = LoadFunction(chosen)) asset.LoadTable(table->bytes, true, table->name);
    asset.SetCurrentLanguage(chosen);
}

}  // namespace tessaline
