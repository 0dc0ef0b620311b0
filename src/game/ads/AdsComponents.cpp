/*
 * Binds four type names to their component classes in the engine's registry; the strings are
 * lookup names, so a template has to spell them exactly like this.
 */
#include "game/ads/AdsComponents.h"

#include "engine/layout/Layout.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/PopupDelayInter.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AppFlyerOrvane.h"

namespace tessaline {

void RegisterAdsComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<AdmobAds>("AdmobAds");
    r.Register<PopupDelayInter>("PopupDelayInter");
    r.Register<AnalyticsController>("AnalyticsController");
    r.Register<AppFlyerOrvane>("AppFlyerOrvane");
}

}  // namespace tessaline
