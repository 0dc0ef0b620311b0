/*
 * Reads the per-build values from a JSON file and holds the set that the running game uses. Load
 * only returns a fresh value; installing it is a separate SetCurrent call, which overwrites the
 * held object in place, so references from Current() then see the new values.
 */
#include "services/core/BuildSettings.h"

#include <cctype>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "services/core/SettingsReader.h"

namespace services {

namespace {

BuildSettings& Slot() {
    static BuildSettings* current = new BuildSettings();
    return *current;
}

bool IsDevKeyShape(const std::string& key) {
    if (key.size() != 22) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const BuildSettings& BuildSettings::Current() {
    return Slot();
}

void BuildSettings::SetCurrent(BuildSettings settings) {
    Slot() = std::move(settings);
}

BuildSettings BuildSettings::Load(const std::string& path, bool* ok) {
    BuildSettings b;
    // Set to false up front so that both early returns report failure. Fields of the wrong type do
    // not: they only add warnings, and *ok still ends up true.
    if (ok) *ok = false;
    auto text = engine::ReadFile(path);
    if (!text) {
        engine::LogWarning("build settings {}: missing; ads, attribution and links stay off for this run",
                           path);
        return b;
    }
    std::string error;
    auto doc = SettingsReader::Parse(*text, &error);
    if (!doc || !doc->is_object()) {
        engine::LogError("build settings {}: {}; ads, attribution and links stay off for this run", path,
                         doc ? "expected a JSON object" : error);
        return b;
    }
    // The reader keeps a reference to the document, so doc has to outlive it.
    SettingsReader r(*doc);
    b.mediationSdkKey = r.String("/mediation/sdkKey", "");
    b.interstitialUnit = r.String("/mediation/interstitial", "");
    b.rewardedUnit = r.String("/mediation/rewarded", "");
    b.bannerUnit = r.String("/mediation/banner", "");
    b.adaptiveBannerUnit = r.String("/network/adaptiveBanner", "");
    b.collapsibleBannerUnit = r.String("/network/collapsibleBanner", "");
    b.appOpenUnit = r.String("/network/appOpen", "");
    b.nativeUnitAndroid = r.String("/network/nativeAndroid", "");
    b.nativeUnitIos = r.String("/network/nativeIos", "");
    b.attributionDevKey = r.String("/attribution/devKey", "");
    b.attributionAppId = r.String("/attribution/appId", "");
    b.storeLink = r.String("/links/store", "");
    b.privacyLink = r.String("/links/privacy", "");
    b.termsLink = r.String("/links/terms", "");
    b.socialLink = r.String("/links/social", "");
    b.productName = r.String("/product/name", b.productName);
    b.versionName = r.String("/product/versionName", b.versionName);
    // Read as a double and cut to an int, so 12.7 becomes 12; a negative number gives the default.
    b.versionCode = static_cast<int>(r.Number("/product/versionCode", b.versionCode));
    for (const auto& p : r.Problems()) engine::LogWarning("build settings {}: {}", path, p);
    // Only a warning: the key is kept as read. An empty key is passed over, since leaving it out
    // is allowed.
    if (!b.attributionDevKey.empty() && !IsDevKeyShape(b.attributionDevKey))
        engine::LogWarning(
            "build settings {}: /attribution/devKey: expected a 22-character alphanumeric token", path);
    if (ok) *ok = true;
    return b;
}

}  // namespace services
