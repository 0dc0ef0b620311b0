#pragma once
#include <map>
#include <memory>
#include <string>

#include "services/ads/AdTypes.h"
#include "services/ads/MediationSdk.h"
#include "services/core/SimScheduler.h"

namespace services {

// The local mediation SDK. Loads end after the format's latency in filled, no-fill or failed
// ads; a shown ad is displayed on the next frame, pays its revenue, and is closed by the
// simulated player (or the player's close button) after its showSeconds of real time. Every
// event is raised on the main thread.
class MediationSimulator final : public MediationSdk {
  public:
    MediationSimulator(AdFormatSettings interstitialSettings, AdFormatSettings rewardedSettings,
                       AdFormatSettings bannerSettings, double initSeconds = 0.2);
    ~MediationSimulator() override;

    void SetSdkKey(const std::string& key) override;
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetVerboseLogging(bool verbose) override { verbose_ = verbose; }
    void SetCreativeDebuggerEnabled(bool enabled) override { creativeDebugger_ = enabled; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;

    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement) override;

    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;

    // Simulator controls (driver "set ads ...", tests). Changes apply from the next load or show.
    AdFormatSettings& Settings(AdFormat format);
    // The player closes the full-screen ad now (a rewarded video before its end: no reward).
    void PlayerClose();

    // Inspection.
    bool HasUserConsent() const { return consent_; }
    bool VerboseLogging() const { return verbose_; }
    bool CreativeDebuggerEnabled() const { return creativeDebugger_; }
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    // Loads actually started (a load while one is in flight or waiting is ignored).
    int LoadsStarted(AdFormat format) const;
    bool IsShowing() const { return showing_ != nullptr; }
    std::string BannerExtraParameter(const std::string& key) const;
    bool BannerVisible() const;

  private:
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        explicit Slot(AdFormat f) : format(f) {}
        AdFormat format;
        std::string unit;
        SlotState state = SlotState::Empty;
        std::string network;
        int loadRequests = 0;
    };
    struct Showing {
        AdFormat format;
        MediationAdInfo info;
        double shownAt = 0;
        double rewardAt = 0;
        SimScheduler::Id rewardTimer = 0, closeTimer = 0, clickTimer = 0;
        bool rewardPaid = false;
    };
    struct Banner {
        std::string unit;
        bool created = false;
        bool visible = false;
        bool loaded = false;
        int viewId = 0;
        std::map<std::string, std::string> extras;
        SimScheduler::Id timer = 0;
        int loadRequests = 0;
    };

    Slot& SlotOf(AdFormat format) { return format == AdFormat::Rewarded ? rewardedSlot_ : interSlot_; }
    const Slot& SlotOf(AdFormat format) const {
        return format == AdFormat::Rewarded ? rewardedSlot_ : interSlot_;
    }
    MediationFullScreenEvents& EventsOf(AdFormat format) {
        return format == AdFormat::Rewarded ? rewarded : interstitial;
    }
    void Load(AdFormat format, const std::string& unit);
    void Show(AdFormat format, const std::string& unit, const std::string& placement);
    void Finish(bool payReward);
    void PayReward();
    void LoadBanner();
    MediationAdInfo InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const;
    void Verbose(const std::string& line) const;
    template <typename F>
    SimScheduler::Id Later(double seconds, F f);

    AdFormatSettings interSettings_, rewardedSettings_, bannerSettings_;
    double initSeconds_;
    std::string sdkKey_;
    bool consent_ = false, verbose_ = false, creativeDebugger_ = true;
    bool initialized_ = false, initializing_ = false;
    Slot interSlot_{AdFormat::Interstitial}, rewardedSlot_{AdFormat::Rewarded};
    std::unique_ptr<Showing> showing_;
    Banner banner_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
