#pragma once

namespace tessaline {

class IService;

// The start-up step the engine runs once per app start, before the first scene: the message
// bus in the service locator (reset with every scene unload), then the app-wide plain
// services, the service start-up first and the localization service second.
class ApplicationStart {
  public:
    static void OnStartBeforeSceneLoad();
    // The service start-up (hosted services, remote configuration); none until it is installed.
    static void SetServiceStartup(IService* service) { serviceStartup_ = service; }
    // Ends the scene subscriptions (the app quits or starts over).
    static void Shutdown();

  private:
    static inline IService* serviceStartup_ = nullptr;
    static inline int unloadedListener_ = 0;
    static inline int loadedListener_ = 0;
};

}  // namespace tessaline
