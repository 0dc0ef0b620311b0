#pragma once
#include <string>

#include "services/core/SdkEvent.h"

namespace services {

// What the mediation SDK says about an ad it served.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string format;       // "INTER", "REWARDED", "BANNER"
    std::string networkName;  // the network that filled it
    std::string placement;
    double revenue = 0;  // dollars
};

struct MediationError {
    int code = 0;  // 204 no fill, -1009 no network, -23 not ready, -5201 display failed
    std::string message;
};

struct MediationReward {
    std::string label = "coins";
    int amount = 1;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The events of one full-screen format. Raised on the main thread: the game changes its time scale
// and runs its continuations from them.
struct MediationFullScreenEvents {
    SdkEvent<const MediationAdInfo&> loaded;
    SdkEvent<const std::string& /*unit*/, const MediationError&> loadFailed;
    SdkEvent<const MediationError&, const MediationAdInfo&> displayFailed;
    SdkEvent<const MediationAdInfo&> displayed;
    SdkEvent<const MediationAdInfo&> clicked;
    SdkEvent<const MediationAdInfo&> hidden;
    SdkEvent<const MediationAdInfo&> revenuePaid;
    SdkEvent<const MediationReward&, const MediationAdInfo&> rewardReceived;  // rewarded only
};

struct MediationBannerEvents {
    SdkEvent<const MediationAdInfo&> loaded;
    SdkEvent<const std::string& /*unit*/, const MediationError&> loadFailed;
    SdkEvent<const MediationAdInfo&> clicked;
    SdkEvent<const MediationAdInfo&> revenuePaid;
};

// The mediation SDK: interstitial, rewarded video and the standard banner, one ad of each
// full-screen kind loaded at a time per unit.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    SdkEvent<> sdkInitialized;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
    MediationFullScreenEvents interstitial;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement) = 0;
    MediationFullScreenEvents rewarded;

    // Creating a banner starts its loads; it stays hidden until shown.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    MediationBannerEvents banner;
};

}  // namespace services
