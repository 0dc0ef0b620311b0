#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/ads/AdTypes.h"

namespace services {

// What the ad stand-ins have on screen: at most one full-screen ad, and banner views at the
// bottom. The windowed overlays draw from it and hand the player's close button back through
// RequestClose; headless the simulated player closes ads on its own schedule, and the driver and
// tests read it ("expect ad", "expect banner").
class AdScreen {
  public:
    struct FullScreen {
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        double shownAt = 0;     // real seconds
        double closableAt = 0;  // the close button appears (interstitial) / the countdown ends (rewarded)
        bool rewarded = false;  // a rewarded video whose reward is still to come
    };

    static AdScreen& Get();

    // closeHandler: what the player's close means to the SDK showing the ad.
    void BeginFullScreen(FullScreen ad, std::function<void()> closeHandler);
    void EndFullScreen();
    std::optional<FullScreen> Current() const;
    // The rewarded video on screen has paid; it stays up until the player closes it.
    void MarkRewardPaid();

    // Windowed, the player closes full-screen ads with the overlay's button; headless the
    // simulated player closes them on its own.
    void SetPlayerCloses(bool playerCloses);
    bool PlayerCloses() const;

    // The player's close (overlay button, driver).
    void RequestClose();

    // Banner views by an id from NewViewId.
    int NewViewId();
    void SetBanner(int viewId, AdFormat format, bool visible);
    void RemoveBanner(int viewId);
    // The banner the player sees at the bottom: "standard", "adaptive", "collapsible" or "none";
    // "several" when more than one is visible (the banner rules never allow that).
    std::string VisibleBanner() const;
    int VisibleBannerCount() const;

    void Reset();

  private:
    AdScreen() = default;
    mutable std::mutex mutex_;
    std::optional<FullScreen> current_;
    bool playerCloses_ = false;
    std::function<void()> closeHandler_;
    struct Banner {
        AdFormat format;
        bool visible;
    };
    std::map<int, Banner> banners_;
    int nextViewId_ = 1;
};

}  // namespace services
