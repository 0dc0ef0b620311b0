#pragma once
#include <string>

namespace services {

// Per-build values supplied by the publisher: ad unit ids, SDK keys, the attribution developer
// key and app id, the store and policy links, the product's name and version. They come from a
// build settings file (config/build_settings.json; config/build_settings.sample.json shows the
// layout), never from code, and are never logged: problems name the field, not its value.
struct BuildSettings {
    // Mediation SDK.
    std::string mediationSdkKey;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string bannerUnit;
    // Direct network SDK.
    std::string adaptiveBannerUnit;
    std::string collapsibleBannerUnit;
    std::string appOpenUnit;
    std::string nativeUnitAndroid;
    std::string nativeUnitIos;
    // Attribution SDK.
    std::string attributionDevKey;
    std::string attributionAppId;
    // Links.
    std::string storeLink;
    std::string privacyLink;
    std::string termsLink;
    std::string socialLink;
    // Product.
    std::string productName = "Tessaline";
    std::string versionName = "1.0.0";
    int versionCode = 1;

    // Reads the file. A missing or malformed file gives empty values (no ads can load, no links
    // open) with one log line; a field of the wrong type gives its default with a warning naming
    // it. *ok (optional) tells whether the file was read.
    static BuildSettings Load(const std::string& path, bool* ok = nullptr);

    // The settings the running game uses (empty until SetCurrent).
    static const BuildSettings& Current();
    static void SetCurrent(BuildSettings settings);
};

}  // namespace services
