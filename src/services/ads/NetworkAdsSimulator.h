#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/AdTypes.h"
#include "services/ads/NetworkAdsSdk.h"

namespace services {

// The local direct network SDK. Banner results come on a worker thread after the format's
// latency (headless: at that frame of the simulated timeline, with the frame waiting for the
// worker); app-open and native loads answer on the main thread; the app's foreground and
// background changes come from the device's pause notifications.
class NetworkAdsSimulator final : public NetworkAdsSdk {
  public:
    struct Settings {
        AdFormatSettings adaptive, collapsible, appOpen, native;
        NativeCreative creative;
        double initSeconds = 0.3;
    };

    explicit NetworkAdsSimulator(Settings settings);
    ~NetworkAdsSimulator() override;

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    AdSize CurrentOrientationAnchoredAdaptiveBannerAdSize(int width) const override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                 AdPosition position) override;
    void LoadAppOpenAd(const std::string& unit, const AdRequest& request, AppOpenLoaded done) override;
    void LoadNativeAd(const std::string& unit, const AdRequest& request,
                      std::function<void(std::shared_ptr<NativeAd>)> loaded,
                      std::function<void(const LoadAdError&)> failed) override;

    // Simulator controls and inspection (driver, tests). Changes apply from the next load.
    AdFormatSettings& FormatSettings(AdFormat format);
    NativeCreative& Creative() { return settings_.creative; }
    int LoadsStarted(AdFormat format) const;
    int LiveBannerViews() const;
    int BannerViewsCreated() const { return viewsCreated_; }

  private:
    class SimBannerView;
    class SimAppOpenAd;
    class SimNativeAd;
    // The outcome of a load decided now: empty when it fills.
    std::optional<LoadAdError> Outcome(const std::string& unit, const AdFormatSettings& s) const;

    Settings settings_;
    bool initialized_ = false, initializing_ = false;
    int loads_[kAdFormatCount] = {};
    int viewsCreated_ = 0;
    std::shared_ptr<std::atomic<int>> liveViews_ = std::make_shared<std::atomic<int>>(0);
    int pauseListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
