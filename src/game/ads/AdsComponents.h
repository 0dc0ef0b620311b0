#pragma once

namespace tessaline {

// Registers the layout types of the ads and analytics components (AdmobAds, PopupDelayInter,
// AnalyticsController, AppFlyerOrvane), so the app root's template can carry them.
void RegisterAdsComponents();

}  // namespace tessaline
