/*
 * Turns driver script lines into ServiceControls calls and checks. RegisterServiceDriverCommands
 * hands the driver one handler per target or kind; each handler receives the whole split line, so
 * args[0] and args[1] are the command words and its own arguments start at index 2. A handler
 * returns an empty string once it has done its work and a message when the line is malformed or an
 * expectation isn't met. Values are parsed before any setter is called, so a rejected line changes
 * nothing.
 */
#include "services/ServiceDriverCommands.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/driver/Driver.h"
#include "services/ServiceControls.h"

namespace services {

namespace {

// The whole text must be a number: "2.5" gives 2.5, while "2s" stops at the s and empty text
// consumes nothing, so both give nullopt. Writing the range test as !(v >= 0) also rejects NaN,
// which v < 0 would let through.
std::optional<double> Seconds(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(v >= 0)) return std::nullopt;
    return v;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

const char* kAdsUsage =
    "set ads [FORMAT] fill|nofill|fail-load|fail-display|ok | set ads rewarded watched|skipped | "
    "set ads [FORMAT] latency SECONDS | set ads [FORMAT] duration SECONDS | set ads [FORMAT] click|noclick | "
    "set ads close (FORMAT: interstitial, rewarded, banner, adaptive, collapsible, appopen, native)";

// args: set ads [format] word [value]
std::string SetAds(const engine::Driver::Line& l) {
    const auto& a = l.args;
    if (a.size() < 3) return std::string("usage: ") + kAdsUsage;
    size_t i = 2;
    // An unset format stands for every format. "set ads nofill" leaves i at 2 with nofill as the
    // word; "set ads banner nofill" consumes banner and moves i to 3.
    std::optional<AdFormat> format;
    AdFormat parsed;
    if (ParseAdFormatWord(a[i], &parsed)) {
        format = parsed;
        ++i;
    }
    // "set ads banner" passes the first size check with three arguments, but i is now 3 and there
    // is no word left to read.
    if (i >= a.size()) return std::string("usage: ") + kAdsUsage;
    const std::string& word = a[i];
    // Needed for the setters that take a single AdFormat. Latency and duration accept an optional
    // format and do their own loop in ServiceControls.
    auto each = [&](auto f) {
        if (format) return f(*format);
        for (int k = 0; k < kAdFormatCount; ++k) f(static_cast<AdFormat>(k));
    };
    // Only one full-screen ad is asked to close, so a format makes no sense here; "set ads
    // rewarded close" falls through to the unknown setting message.
    if (word == "close" && !format) {
        ServiceControls::CloseFullScreenAd();
        return std::string();
    }
    if (word == "fill" || word == "nofill") {
        each([&](AdFormat f) { ServiceControls::SetFill(f, word == "fill"); });
        return std::string();
    }
    // "ok" maps to AdFailure::None, and SetFailure then turns fill back on too, so it also ends an
    // earlier "nofill".
    if (word == "fail-load" || word == "fail-display" || word == "ok") {
        AdFailure failure = word == "fail-load"      ? AdFailure::Load
                            : word == "fail-display" ? AdFailure::Display
                                                     : AdFailure::None;
        each([&](AdFormat f) { ServiceControls::SetFailure(f, failure); });
        return std::string();
    }
    if (word == "click" || word == "noclick") {
        each([&](AdFormat f) { ServiceControls::SetClick(f, word == "click"); });
        return std::string();
    }
    if (word == "watched" || word == "skipped") {
        // The format may be left out, since the outcome goes to the rewarded settings either way;
        // naming a different one is an error.
        if (format && *format != AdFormat::Rewarded)
            return "set ads: " + word + " applies to rewarded videos only";
        ServiceControls::SetRewardedWatched(word == "watched");
        return std::string();
    }
    if (word == "latency" || word == "duration") {
        // The value follows the word, wherever that is: for "set ads latency 2" i is 2 and the
        // value is a[3]; for "set ads rewarded latency 2" i is 3 and the value is a[4].
        if (i + 1 >= a.size()) return "set ads " + word + ": expected SECONDS";
        auto s = Seconds(a[i + 1]);
        if (!s) return "set ads " + word + ": expected a number of seconds >= 0, found " + Quote(a[i + 1]);
        if (word == "latency")
            ServiceControls::SetLatency(format, *s);
        else
            ServiceControls::SetShowSeconds(format, *s);
        return std::string();
    }
    return "set ads: unknown setting " + Quote(word) + "; usage: " + kAdsUsage;
}

std::string SetServices(const engine::Driver::Line& l) {
    const auto& a = l.args;
    const char* usage =
        "set services dependencies "
        "available|disabled|invalid|missing|permission|update-required|updating|other | "
        "set services social ok|fail | set services analytics ok|fail | set services remote ok|throttled";
    // Every setting here is a name and a value, so a complete line has at least four arguments.
    if (a.size() < 4) return std::string("usage: ") + usage;
    const std::string &what = a[2], &value = a[3];
    if (what == "dependencies") {
        DependencyStatus status;
        if (!ParseDependencyWord(value, &status))
            return "set services dependencies: unknown status " + Quote(value);
        ServiceControls::SetDependencies(status);
        return std::string();
    }
    // Gives three outcomes: true for "ok", false for the setting's own bad word, and nullopt for
    // anything else, which the callers report as an error.
    auto okFail = [&](const char* bad) -> std::optional<bool> {
        if (value == "ok") return true;
        if (value == bad) return false;
        return std::nullopt;
    };
    if (what == "social") {
        auto ok = okFail("fail");
        // This tests whether a word was recognised, not which one. "fail" yields an optional
        // holding false, which passes here and reaches the setter through *ok.
        if (!ok) return "set services social: expected ok or fail, found " + Quote(value);
        ServiceControls::SetSocialInitialises(*ok);
        return std::string();
    }
    if (what == "analytics") {
        auto ok = okFail("fail");
        if (!ok) return "set services analytics: expected ok or fail, found " + Quote(value);
        // Inverted because the setter takes the failing state: "ok" becomes false. The throttled
        // setter below is inverted for the same reason.
        ServiceControls::SetAnalyticsFailing(!*ok);
        return std::string();
    }
    if (what == "remote") {
        auto ok = okFail("throttled");
        if (!ok) return "set services remote: expected ok or throttled, found " + Quote(value);
        ServiceControls::SetRemoteThrottled(!*ok);
        return std::string();
    }
    return std::string("usage: ") + usage;
}

}  // namespace

void RegisterServiceDriverCommands(engine::Driver& driver) {
    driver.RegisterSetTarget("ads", SetAds);
    driver.RegisterSetTarget("remote", [](const engine::Driver::Line& l) {
        // The count must match exactly, so a value that arrives as several arguments is refused
        // instead of being cut to its first word.
        if (l.args.size() != 4) return std::string("usage: set remote KEY VALUE");
        ServiceControls::SetRemoteValue(l.args[2], l.args[3]);
        return std::string();
    });
    driver.RegisterSetTarget("services", SetServices);
    // Compares once, with what is on screen at the moment the line runs; it doesn't wait for an ad
    // to appear. The match is on the exact word.
    driver.RegisterExpectKind("ad", [](const engine::Driver::Line& l) {
        if (l.args.size() != 3) return std::string("usage: expect ad none|interstitial|rewarded|appopen");
        std::string found = ServiceControls::FullScreenAdOnScreen();
        if (found == l.args[2]) return std::string();
        return "expect ad: expected " + Quote(l.args[2]) + ", found " + Quote(found);
    });
    driver.RegisterExpectKind("banner", [](const engine::Driver::Line& l) {
        if (l.args.size() != 3) return std::string("usage: expect banner none|standard|adaptive|collapsible");
        std::string found = ServiceControls::BannerOnScreen();
        if (found == l.args[2]) return std::string();
        return "expect banner: expected " + Quote(l.args[2]) + ", found " + Quote(found);
    });
    driver.RegisterPrintKind("ads", [](const engine::Driver::Line&) {
        std::string text = ServiceControls::Describe();
        // fputs adds no newline of its own, and Describe already ends each line with one.
        std::fputs(text.c_str(), stdout);
        return std::string();
    });
}

}  // namespace services
