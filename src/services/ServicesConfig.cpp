/*
 * Builds the ServicesConfig that ServiceStandIns::Configure consumes. Load reads services.json and
 * passes the parsed object to FromJson, which starts from Defaults and overlays each setting
 * found, giving SettingsReader the current value as the fallback. Problems gathered by the reader
 * end in a single warning, and a missing or unusable file still yields a complete configuration.
 * ResolveUrl turns the remote configuration address into a URL and is also used by
 * ServiceStandIns.
 */
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "services/core/SettingsReader.h"

namespace services {

namespace {

// The values already in f are the fallbacks, so f must hold the format's defaults on entry.
void ReadFormat(SettingsReader& r, const std::string& at, double commonLatency, bool hasCommonLatency,
                AdFormatSettings& f) {
    // Must run before the format's own latency is read, which then overrides it. With /ads/latency
    // 2 and /ads/banner/latency 0.1, the banner gets 0.1 and the other formats get 2.
    if (hasCommonLatency) f.latency = commonLatency;
    f.fill = r.Bool(at + "/fill", f.fill);
    f.latency = r.Number(at + "/latency", f.latency);
    // The reader works with words, so the current failure is turned into its word to serve as the
    // fallback, and the result is mapped back below.
    std::string failure = r.Word(at + "/failure", {"none", "load", "display"},
                                 f.failure == AdFailure::Load      ? "load"
                                 : f.failure == AdFailure::Display ? "display"
                                                                   : "none");
    f.failure = failure == "load"      ? AdFailure::Load
                : failure == "display" ? AdFailure::Display
                                       : AdFailure::None;
    f.showSeconds = r.Number(at + "/showSeconds", f.showSeconds);
    f.watched =
        r.Word(at + "/outcome", {"watched", "skipped"}, f.watched ? "watched" : "skipped") == "watched";
    f.skipAfterSeconds = r.Number(at + "/skipAfterSeconds", f.skipAfterSeconds);
    f.click = r.Bool(at + "/click", f.click);
    f.revenue = r.Number(at + "/revenue", f.revenue);
    // Read as a double and cut to an integer, so a fraction is dropped: 1250.9 becomes 1250.
    f.revenueMicros =
        static_cast<int64_t>(r.Number(at + "/revenueMicros", static_cast<double>(f.revenueMicros)));
    f.currency = r.String(at + "/currency", f.currency);
    f.network = r.String(at + "/network", f.network);
    f.refreshSeconds = r.Number(at + "/refreshSeconds", f.refreshSeconds);
}

}  // namespace

// Revenue is kept on two scales. The mediation formats (interstitial, rewarded, banner) use
// revenue as a fraction, the others use revenueMicros in millionths: 400 for the adaptive banner
// equals the 0.0004 of the standard one.
ServicesConfig ServicesConfig::Defaults() {
    ServicesConfig c;
    // No address is named at this point; FromJson turns this off when the document gives one.
    c.remote.optionalDocument = true;
    c.interstitial.showSeconds = 5;
    c.rewarded.showSeconds = 15;
    c.rewarded.skipAfterSeconds = 3;
    c.rewarded.revenue = 0.012;
    c.interstitial.revenue = 0.006;
    c.banner.revenue = 0.0004;
    c.banner.refreshSeconds = 30;
    c.adaptive.refreshSeconds = 60;
    c.adaptive.revenueMicros = 400;
    c.collapsible.refreshSeconds = 0;
    c.collapsible.revenueMicros = 600;
    c.appOpen.showSeconds = 5;
    c.appOpen.revenueMicros = 3000;
    c.appOpen.refreshSeconds = 0;
    c.native.revenueMicros = 1250;
    c.native.refreshSeconds = 0;
    return c;
}

std::string ServicesConfig::ResolveUrl(const std::string& urlOrPath, const std::string& dataDir) {
    for (const char* scheme : {"file://", "http://", "https://"})
        if (urlOrPath.rfind(scheme, 0) == 0) return urlOrPath;
    std::filesystem::path p(urlOrPath);
    if (p.is_relative()) p = std::filesystem::path(dataDir.empty() ? "." : dataDir) / p;
    // The error_code overload keeps a failing lookup from throwing; the path is then used as it
    // stands. Normalising removes "." and ".." parts by text alone, so the file need not exist.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(p, ec);
    return "file://" + (ec ? p : absolute).lexically_normal().string();
}

// Expects an object; Load checks that before calling. Paths in the result depend on dataDir even
// when doc is empty.
ServicesConfig ServicesConfig::FromJson(const nlohmann::json& doc, const std::string& dataDir,
                                        std::vector<std::string>* problems) {
    ServicesConfig c = Defaults();
    SettingsReader r(doc);
    // Presence is kept apart from the value so that an absent key leaves each format's default
    // latency alone. Without it, the 0.5 fallback on the next line would overwrite them all.
    bool hasLatency = r.Has("/ads/latency");
    double latency = r.Number("/ads/latency", 0.5);
    // Ties each JSON key to its member of c, and the loop below writes through the pointers. A new
    // format needs a row here to be read. The keys are case-sensitive JSON names: "appOpen" here,
    // while the driver's word is "appopen".
    struct {
        const char* key;
        AdFormatSettings* settings;
    } formats[] = {{"interstitial", &c.interstitial},
                   {"rewarded", &c.rewarded},
                   {"banner", &c.banner},
                   {"adaptive", &c.adaptive},
                   {"collapsible", &c.collapsible},
                   {"appOpen", &c.appOpen},
                   {"native", &c.native}};
    for (auto& f : formats) ReadFormat(r, std::string("/ads/") + f.key, latency, hasLatency, *f.settings);
    // The creative sits under the native format's key but is stored beside the formats, so
    // ReadFormat doesn't cover it.
    auto& cr = c.creative;
    cr.headline = r.String("/ads/native/creative/headline", cr.headline);
    cr.body = r.String("/ads/native/creative/body", cr.body);
    cr.callToAction = r.String("/ads/native/creative/callToAction", cr.callToAction);
    cr.advertiser = r.String("/ads/native/creative/advertiser", cr.advertiser);
    cr.store = r.String("/ads/native/creative/store", cr.store);
    cr.price = r.String("/ads/native/creative/price", cr.price);
    cr.iconSprite = r.String("/ads/native/creative/icon", cr.iconSprite);
    cr.imageSprite = r.String("/ads/native/creative/image", cr.imageSprite);
    cr.adChoicesSprite = r.String("/ads/native/creative/adChoices", cr.adChoicesSprite);
    cr.hasAdChoices = r.Bool("/ads/native/creative/hasAdChoices", cr.hasAdChoices);
    c.mediationInitSeconds = r.Number("/ads/mediationInitSeconds", c.mediationInitSeconds);
    c.networkInitSeconds = r.Number("/ads/networkInitSeconds", c.networkInitSeconds);

    // Without an address of its own the service serves remote_config.json from the data
    // directory, or no values at all when there is none (as a project without parameters).
    c.remote.optionalDocument = !r.Has("/remoteConfig/url");
    // Always leaves a non-empty address, even without a data directory, so the fill-in for an
    // empty one in Configure doesn't apply to configurations made here.
    c.remote.url = ResolveUrl(r.String("/remoteConfig/url", "remote_config.json"), dataDir);
    c.remote.timeoutSeconds = r.Number("/remoteConfig/timeoutSeconds", c.remote.timeoutSeconds);
    c.remote.latency = r.Number("/remoteConfig/latency", c.remote.latency);
    c.remote.throttled = r.Bool("/remoteConfig/throttled", c.remote.throttled);
    if (!dataDir.empty())
        c.remote.cachePath = (std::filesystem::path(dataDir) / "remote_config.cache.json").string();

    std::string deps = r.Word(
        "/platform/dependencies",
        {"available", "disabled", "invalid", "missing", "permission", "update-required", "updating", "other"},
        "available");
    // The list above limits the words to known statuses, so the parse result isn't checked. A word
    // added to one must be added to the other.
    ParseDependencyWord(deps, &c.platform.dependencies);
    c.platform.checkSeconds = r.Number("/platform/checkSeconds", c.platform.checkSeconds);
    c.platform.pushToken = r.Bool("/platform/pushToken", c.platform.pushToken);
    c.platform.tokenSeconds = r.Number("/platform/tokenSeconds", c.platform.tokenSeconds);
    c.social.initialises = r.Bool("/social/initialises", c.social.initialises);
    c.social.initSeconds = r.Number("/social/initSeconds", c.social.initSeconds);
    c.analyticsFailing = r.Bool("/analytics/failing", c.analyticsFailing);
    c.attributionFailing = r.Bool("/attribution/failing", c.attributionFailing);
    // Without this key c.network stays unset, and Configure then leaves the device's reachability
    // alone. That is why "wifi" can't simply be a default for the missing case.
    if (r.Has("/network")) {
        std::string n = r.Word("/network", {"none", "carrier", "wifi"}, "wifi");
        c.network = n == "none"      ? engine::NetworkReachability::NotReachable
                    : n == "carrier" ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                     : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // Replaces the caller's list instead of adding to it; null means the caller doesn't want the
    // problems.
    if (problems) *problems = r.Problems();
    return c;
}

ServicesConfig ServicesConfig::Load(const std::string& dataDir) {
    const std::string path =
        (std::filesystem::path(dataDir.empty() ? "." : dataDir) / "services.json").string();
    auto text = engine::ReadFile(path);
    if (!text) {
        engine::LogInfo("services: {} not found; the service simulators use their defaults", path);
        // An empty object goes through FromJson, rather than Defaults being returned, so that the
        // remote address and the cache path are still worked out from dataDir.
        return FromJson(nlohmann::json::object(), dataDir, nullptr);
    }
    std::string error;
    auto doc = SettingsReader::Parse(*text, &error);
    // Valid JSON of another kind, such as an array, is refused too. The two cases differ in the
    // log: the parser's error for bad text, a fixed message for the wrong kind.
    if (!doc || !doc->is_object()) {
        engine::LogError("services: {}: {}; the service simulators use their defaults", path,
                         doc ? "expected a JSON object" : error);
        return FromJson(nlohmann::json::object(), dataDir, nullptr);
    }
    std::vector<std::string> problems;
    ServicesConfig c = FromJson(*doc, dataDir, &problems);
    if (!problems.empty()) {
        std::string list;
        // Joined with "; " so that one bad file gives one warning, however many settings were
        // ignored; the remaining settings still apply.
        for (auto& p : problems) list += (list.empty() ? "" : "; ") + p;
        engine::LogWarning("services: {}: ignored, defaults used instead: {}", path, list);
    }
    return c;
}

}  // namespace services
