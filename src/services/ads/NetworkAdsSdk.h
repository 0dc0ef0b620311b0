#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/core/SdkEvent.h"

namespace services {

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct LoadAdError {
    int code = 0;  // 3 no fill, 2 network error, 0 internal error
    std::string message;
};

struct AdRequest {
    std::map<std::string, std::string> extras;  // e.g. "collapsible" = "bottom"
};

struct AdSize {
    int width = 320;
    int height = 50;
};

enum class AdPosition { Top, Bottom };
enum class AppState { Foreground, Background };

// A banner view of the direct network SDK. Its load and paid events are raised on a worker
// thread, as the real SDK may do: handlers must hand their work to the main thread.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;  // no event is raised for a destroyed view

    SdkEvent<> bannerAdLoaded;  // also after each refresh
    SdkEvent<const LoadAdError&> bannerAdLoadFailed;
    SdkEvent<const AdValue&> adPaid;
    SdkEvent<> adFullScreenContentClosed;  // an expanded collapsible banner was closed
};

// A loaded app-open ad. Opened, closed and failed are raised on the main thread, paid on a worker.
class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    SdkEvent<> adFullScreenContentOpened;
    SdkEvent<> adFullScreenContentClosed;
    SdkEvent<const LoadAdError&> adFullScreenContentFailed;
    SdkEvent<const AdValue&> adPaid;
};

// A loaded native ad: the creative the game lays out itself. Registering the views the player
// sees counts the impression (raised on the main thread) and pays (raised on a worker).
class NativeAd {
  public:
    virtual ~NativeAd() = default;
    virtual std::string Headline() const = 0;
    virtual std::string Body() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Advertiser() const = 0;
    virtual std::string Store() const = 0;
    virtual std::string Price() const = 0;
    virtual std::string IconSprite() const = 0;
    virtual std::string AdChoicesSprite() const = 0;  // empty when the ad has no ad-choices logo
    virtual std::vector<std::string> ImageSprites() const = 0;
    // role: "icon", "headline", "body", "adChoices", "callToAction", "advertiser", "store", "price", "image".
    virtual void RegisterView(const std::string& role, uint64_t nodeId) = 0;

    SdkEvent<> impression;
    SdkEvent<const AdValue&> paid;
};

// The direct network SDK: adaptive and collapsible banners, app-open and native ads, and the
// app's foreground/background notifications.
class NetworkAdsSdk {
  public:
    virtual ~NetworkAdsSdk() = default;

    // onInitialized runs on the main thread once the SDK is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    // The anchored adaptive size for the current orientation at the given width in pixels.
    virtual AdSize CurrentOrientationAnchoredAdaptiveBannerAdSize(int width) const = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                         AdPosition position) = 0;

    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    virtual void LoadAppOpenAd(const std::string& unit, const AdRequest& request, AppOpenLoaded done) = 0;

    virtual void LoadNativeAd(const std::string& unit, const AdRequest& request,
                              std::function<void(std::shared_ptr<NativeAd>)> loaded,
                              std::function<void(const LoadAdError&)> failed) = 0;

    SdkEvent<AppState> appStateChanged;  // main thread
};

}  // namespace services
