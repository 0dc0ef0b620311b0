/*
 * Gives the game read access to the current build settings through one small helper; nothing is
 * cached here, so each call looks them up afresh and strings come back as the caller's own copies.
 */
#include "game/analytics/Config.h"

#include "services/core/BuildSettings.h"

namespace tessaline {

namespace {
const services::BuildSettings& Build() {
    return services::BuildSettings::Current();
}
}  // namespace

std::string Config::OPEN_LINK_RATE() {
    return Build().storeLink;
}
std::string Config::PRIVACY_LINK() {
    return Build().privacyLink;
}
std::string Config::TERMS_LINK() {
    return Build().termsLink;
}
std::string Config::SOCIAL_LINK() {
    return Build().socialLink;
}
std::string Config::PRODUCT_NAME() {
    return Build().productName;
}
std::string Config::VERSION_NAME() {
    return Build().versionName;
}
int Config::VERSION_CODE() {
    return Build().versionCode;
}

}  // namespace tessaline
