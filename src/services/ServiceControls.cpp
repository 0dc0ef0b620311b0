/*
 * Applies simulator settings and reads their state back as text. Per-format calls go through
 * SettingsOf, which picks the simulator holding that format's settings and hands back a reference
 * that is written in place. The other setters forward to one simulator each, while closing an ad
 * and asking what is on screen go to AdScreen. Nothing is stored here, so settings last only as
 * long as the simulators that ServiceStandIns currently holds.
 */
#include "services/ServiceControls.h"

#include <fmt/format.h>

#include "services/ServiceStandIns.h"
#include "services/ads/AdScreen.h"

namespace services {

namespace {

// These are the three formats Configure passes to the mediation simulator. Adaptive and
// collapsible banners are formats of their own and belong to the network ads simulator.
bool IsMediation(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::Banner;
}

// The reference points into a simulator that the next Configure or Shutdown destroys, so use it at
// once and don't keep it.
AdFormatSettings& SettingsOf(AdFormat f) {
    auto& hub = ServiceStandIns::Get();
    return IsMediation(f) ? hub.MediationSim().Settings(f) : hub.NetworkAdsSim().FormatSettings(f);
}

// Without a format the loop casts 0 to kAdFormatCount - 1, so the enum values must stay contiguous
// from zero. The callback has to return void because its call is returned from a void function.
template <typename F>
void ForFormats(std::optional<AdFormat> format, F f) {
    if (format) return f(SettingsOf(*format));
    for (int i = 0; i < kAdFormatCount; ++i) f(SettingsOf(static_cast<AdFormat>(i)));
}

}  // namespace

void ServiceControls::SetFill(AdFormat format, bool fill) {
    SettingsOf(format).fill = fill;
}

void ServiceControls::SetFailure(AdFormat format, AdFailure failure) {
    auto& s = SettingsOf(format);
    s.failure = failure;
    // Clearing a failure also undoes an earlier nofill. Setting Load or Display leaves fill as it
    // was.
    if (failure == AdFailure::None) s.fill = true;
}

void ServiceControls::SetLatency(std::optional<AdFormat> format, double seconds) {
    ForFormats(format, [seconds](AdFormatSettings& s) { s.latency = seconds; });
}

void ServiceControls::SetShowSeconds(std::optional<AdFormat> format, double seconds) {
    ForFormats(format, [seconds](AdFormatSettings& s) { s.showSeconds = seconds; });
}

void ServiceControls::SetRewardedWatched(bool watched) {
    SettingsOf(AdFormat::Rewarded).watched = watched;
}

void ServiceControls::SetClick(AdFormat format, bool click) {
    SettingsOf(format).click = click;
}

void ServiceControls::CloseFullScreenAd() {
    AdScreen::Get().RequestClose();
}

void ServiceControls::SetRemoteValue(const std::string& key, const std::string& value) {
    ServiceStandIns::Get().RemoteConfigSim().SetRemoteValue(key, value);
}

void ServiceControls::SetRemoteThrottled(bool throttled) {
    ServiceStandIns::Get().RemoteConfigSim().SetThrottled(throttled);
}

void ServiceControls::SetDependencies(DependencyStatus status) {
    ServiceStandIns::Get().PlatformSim().SetDependencies(status);
}

void ServiceControls::SetSocialInitialises(bool initialises) {
    ServiceStandIns::Get().SocialSim().SetInitialises(initialises);
}

void ServiceControls::SetAnalyticsFailing(bool failing) {
    ServiceStandIns::Get().AnalyticsSim().SetFailing(failing);
}

std::string ServiceControls::FullScreenAdOnScreen() {
    auto current = AdScreen::Get().Current();
    return current ? std::string(AdFormatWord(current->format)) : "none";
}

std::string ServiceControls::BannerOnScreen() {
    return AdScreen::Get().VisibleBanner();
}

// A rewarded format with fill on, no failure, latency 2.5 and 7.5 show seconds gives "rewarded:
// fill ok latency 2.5 show 7.5 watched"; the last word appears for rewarded only.
std::string ServiceControls::Describe() {
    std::string out;
    for (int i = 0; i < kAdFormatCount; ++i) {
        auto f = static_cast<AdFormat>(i);
        const auto& s = SettingsOf(f);
        const char* failure = s.failure == AdFailure::Load      ? "fail-load"
                              : s.failure == AdFailure::Display ? "fail-display"
                                                                : "ok";
        out += fmt::format("{}: {} {} latency {} show {}{}\n", AdFormatWord(f), s.fill ? "fill" : "nofill",
                           failure, s.latency, s.showSeconds,
                           f == AdFormat::Rewarded ? (s.watched ? " watched" : " skipped") : "");
    }
    out += "on screen: " + FullScreenAdOnScreen() + ", banner: " + BannerOnScreen() + "\n";
    return out;
}

}  // namespace services
