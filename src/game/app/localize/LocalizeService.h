#pragma once
#include <array>
#include <optional>
#include <string>

#include "game/app/IService.h"
#include "game/app/SingletonClass.h"
#include "game/app/localize/LocalizationAsset.h"

namespace tessaline {

// Chooses the first language from the device and supplies the tables to the localization
// asset: "Localization" is the English table, "Localization-<Language>" every other one.
class LocalizeService : public SingletonClass<LocalizeService>, public IService {
  public:
    static constexpr std::array<const char*, 15> SupportedLanguage = {
        "English", "Arabic",     "Chinese", "French",  "German", "Indonesian", "Italian",   "Japanese",
        "Korean",  "Portuguese", "Russian", "Spanish", "Thai",   "Turkish",    "Vietnamese"};
    static bool IsSupported(const std::string& language);

    // Installs the load hook; on the first run picks the device language when supported
    // (else English), loads its table and makes it current (stored under "Language").
    void Init() override;
    // The load hook: "Localization" means the stored language.
    static std::optional<LocalizationAsset::TableData> LoadFunction(const std::string& mode);
    // "Localization" for English, "Localization-" + name otherwise.
    static std::string TableAssetName(const std::string& language);
};

}  // namespace tessaline
