/*
 * Holds the simulated phone's state behind one mutex and answers the game's questions from it:
 * language, screen, safe area, tablet class, pause state and opened addresses. The language comes
 * from the locale environment at construction and again on Reset. Setters change what later reads
 * return; only NotifyPause calls out to listeners, and it does so with the mutex free. OpenURL
 * filters an address, records it, and starts a desktop handler only when the device is not
 * headless.
 */
#include "engine/device/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

namespace {

struct LanguageCode {
    const char* code;
    const char* name;
};

// ISO 639-1 codes (and the legacy ones glibc still accepts) to the device's language names.
constexpr LanguageCode Languages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},        {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},      {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},        {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},     {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},       {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"},    {"lv", "Latvian"},    {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "SerboCroatian"}, {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold, so each byte goes
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Phones report Chinese by script; the territory is how a POSIX locale says which.
std::string ChineseVariant(std::string_view territory, std::string_view modifier) {
    // The traditional test runs first, so zh_CN@hant gives ChineseTraditional. With no telling
    // modifier or territory, as in a bare "zh", the answer is plain Chinese.
    const std::string t = Lower(territory), m = Lower(modifier);
    if (m == "hant" || t == "tw" || t == "hk" || t == "mo") return "ChineseTraditional";
    if (m == "hans" || t == "cn" || t == "sg") return "ChineseSimplified";
    return "Chinese";
}

}  // namespace

Device& Device::Get() {
    // Never destroyed: listeners may capture game objects that are gone by static destruction.
    static Device* device = new Device();
    return *device;
}

Device::Device() : language_(LanguageFromEnvironment()) {}

// Peels the locale from the right: "sr_RS.UTF-8@latin" loses the modifier "latin", then the
// codeset, leaving "sr_RS"; the part before the separator, "sr", gives SerboCroatian.
std::string Device::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t at = locale.find('@');
    const std::string_view modifier =
        at == std::string_view::npos ? std::string_view() : locale.substr(at + 1);
    // With no '@', at is npos and substr keeps the whole string, so the missing part needs no
    // branch; the codeset line below relies on the same.
    std::string_view rest = locale.substr(0, at);
    rest = rest.substr(0, rest.find('.'));
    const size_t sep = rest.find_first_of("_-");
    const std::string language = Lower(rest.substr(0, sep));
    const std::string_view territory =
        sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
    if (language == "zh") return ChineseVariant(territory, modifier);
    for (const auto& entry : Languages) {
        if (language == entry.code) return entry.name;
    }
    return "English";
}

std::string Device::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (value && *value) return LanguageFromLocale(value);
    }
    return "English";
}

std::string Device::SystemLanguage() const {
    std::lock_guard lock(mutex_);
    return language_;
}

void Device::SetSystemLanguage(std::string name) {
    std::lock_guard lock(mutex_);
    language_ = std::move(name);
}

int Device::ScreenWidth() const {
    std::lock_guard lock(mutex_);
    return screenWidth_;
}

int Device::ScreenHeight() const {
    std::lock_guard lock(mutex_);
    return screenHeight_;
}

void Device::SetScreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogWarning("device: ignored screen size {} x {} (sizes must be positive)", width, height);
        return;
    }
    std::lock_guard lock(mutex_);
    screenWidth_ = width;
    screenHeight_ = height;
}

Rect Device::SafeArea() const {
    std::lock_guard lock(mutex_);
    // An area that was set stays as it is when SetScreen changes the size; without one the area
    // follows the screen.
    if (safeArea_) return *safeArea_;
    return {0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void Device::SetSafeArea(Rect area) {
    std::lock_guard lock(mutex_);
    safeArea_ = area;
}

void Device::ResetSafeArea() {
    std::lock_guard lock(mutex_);
    safeArea_.reset();
}

bool Device::IsTablet() const {
    std::lock_guard lock(mutex_);
    if (tabletOverride_) return *tabletOverride_;
    const int longSide = std::max(screenWidth_, screenHeight_);
    const int shortSide = std::min(screenWidth_, screenHeight_);
    // Compared in integers so 16:10 (exactly 1.6) is reliably a phone.
    return shortSide > 0 && static_cast<int64_t>(longSide) * 10 < static_cast<int64_t>(shortSide) * 16;
}

void Device::SetTabletOverride(std::optional<bool> tablet) {
    std::lock_guard lock(mutex_);
    tabletOverride_ = tablet;
}

bool Device::IsOpenableURL(std::string_view url) {
    // Control characters and spaces never belong in an address and could confuse the handler.
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    const std::string lower = Lower(url.substr(0, 8));
    auto startsWith = [&](std::string_view prefix) { return lower.rfind(prefix, 0) == 0; };
    // The length tests demand at least one character after the prefix.
    if (startsWith("http://")) return url.size() > 7;
    if (startsWith("https://")) return url.size() > 8;
    if (startsWith("mailto:")) return url.size() > 7;
    return false;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        LogWarning("device: refused to open \"{}\": only http://, https:// and mailto: addresses are opened",
                   url);
        return false;
    }
    bool headless;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler is tried, so LastOpenedURL also reports an address whose
        // handler failed to start. Refused addresses never get here.
        lastOpenedURL_ = url;
        headless = headless_;
    }
    if (headless) return true;

    // The address travels as one argv entry; no shell ever parses it. The handler must not read
    // our standard input, which may be the driver's script.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    // argv wants writable char pointers, so the address is copied into a string that outlives the
    // spawn call.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        LogError("device: cannot open \"{}\": starting xdg-open failed: {}", url, std::strerror(rc));
        return false;
    }
    // Reap the handler without blocking the frame loop.
    std::thread([pid] {
        // Only the pid is captured, by value, so the detached thread touches nothing of the
        // Device.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string Device::LastOpenedURL() const {
    std::lock_guard lock(mutex_);
    return lastOpenedURL_;
}

void Device::SetHeadless(bool headless) {
    std::lock_guard lock(mutex_);
    headless_ = headless;
}

bool Device::IsHeadless() const {
    std::lock_guard lock(mutex_);
    return headless_;
}

int Device::AddPauseListener(std::function<void(bool paused)> listener) {
    std::lock_guard lock(mutex_);
    // Ids only count up, and Reset leaves the counter alone, so an old id cannot remove a listener
    // added later.
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Device::RemovePauseListener(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Device::NotifyPause(bool paused) {
    std::vector<Listener> snapshot;
    {
        std::lock_guard lock(mutex_);
        if (paused_ == paused) return;
        paused_ = paused;
        // The calls go through a copy because the mutex is not recursive: a listener that called
        // back into the Device while it was held would deadlock.
        snapshot = listeners_;
    }
    // A listener may add or remove listeners: added ones wait for the next change, removed ones
    // are not called any more.
    for (const auto& listener : snapshot) {
        bool registered;
        {
            std::lock_guard lock(mutex_);
            registered = std::any_of(listeners_.begin(), listeners_.end(),
                                     [&](const Listener& l) { return l.id == listener.id; });
        }
        if (registered && listener.fn) listener.fn(paused);
    }
}

bool Device::IsPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Device::Reset() {
    std::string language = LanguageFromEnvironment();
    std::lock_guard lock(mutex_);
    reachability_.store(NetworkReachability::ReachableViaLocalAreaNetwork, std::memory_order_relaxed);
    language_ = std::move(language);
    screenWidth_ = 1080;
    screenHeight_ = 1920;
    safeArea_.reset();
    tabletOverride_.reset();
    lastOpenedURL_.clear();
    headless_ = true;
    // Cleared without telling the listeners, which are dropped on the next line; a
    // NotifyPause(true) after a Reset counts as a change again.
    paused_ = false;
    listeners_.clear();
}

}  // namespace engine
