#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the phone it runs on. Every value is settable so the driver and the
// services configuration can stage any device; the defaults describe a portrait phone on Wi-Fi.
class Device {
  public:
    static Device& Get();

    // The device language by its English name ("English", "Spanish", "ChineseTraditional", ...),
    // read from the locale environment at start.
    std::string SystemLanguage() const;
    void SetSystemLanguage(std::string name);
    // "es_ES.UTF-8" -> "Spanish"; anything unknown (and "C", "POSIX") -> "English".
    static std::string LanguageFromLocale(std::string_view locale);
    // The first set of LC_ALL, LC_MESSAGES, LANG, as the C library ranks them.
    static std::string LanguageFromEnvironment();

    // Safe to read from worker threads (the ad and service stand-ins poll it).
    NetworkReachability InternetReachability() const { return reachability_.load(std::memory_order_relaxed); }
    void SetInternetReachability(NetworkReachability r) { reachability_.store(r, std::memory_order_relaxed); }

    int ScreenWidth() const;
    int ScreenHeight() const;
    void SetScreen(int width, int height);  // pixels; non-positive sizes are refused
    // In pixels, y measured from the bottom. The whole screen until SetSafeArea is called.
    Rect SafeArea() const;
    void SetSafeArea(Rect area);
    void ResetSafeArea();
    // Tablet class: long side over short side below 1.6 (4:3 and 3:2 screens), unless overridden.
    bool IsTablet() const;
    void SetTabletOverride(std::optional<bool> tablet);

    // Opens an http:, https: or mailto: address in the desktop's handler (xdg-open, started
    // without a shell). Anything else is refused and logged. Headless, the address is only
    // recorded. False when refused or when the handler could not be started.
    bool OpenURL(const std::string& url);
    std::string LastOpenedURL() const;
    static bool IsOpenableURL(std::string_view url);
    // Headless by default, so tests never launch a browser; the windowed game switches it off.
    void SetHeadless(bool headless);
    bool IsHeadless() const;

    // Foreground/background. Listeners run in the order they were added, on the caller's thread,
    // only when the state actually changes (a device never reports "paused" twice in a row).
    int AddPauseListener(std::function<void(bool paused)> listener);
    void RemovePauseListener(int id);
    void NotifyPause(bool paused);
    bool IsPaused() const;

    // Back to the start-up state: language from the environment, reachable by LAN, 1080 x 1920,
    // no safe-area or tablet override, headless, not paused, no listeners.
    void Reset();

  private:
    Device();

    struct Listener {
        int id;
        std::function<void(bool)> fn;
    };

    mutable std::mutex mutex_;
    std::atomic<NetworkReachability> reachability_{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::string language_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    std::optional<Rect> safeArea_;
    std::optional<bool> tabletOverride_;
    std::string lastOpenedURL_;
    bool headless_ = true;
    bool paused_ = false;
    int nextListenerId_ = 1;
    std::vector<Listener> listeners_;
};

}  // namespace engine
