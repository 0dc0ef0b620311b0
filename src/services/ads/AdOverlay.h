#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Node;
class Label;
class Image;
class Button;
}  // namespace engine

namespace services {

// Draws what the ad stand-ins have on screen (AdScreen) over the game: a full-screen ad with its
// count and close button (a rewarded video's early close forfeits the reward), and the banner at
// the bottom. Built on demand under the persistent root on the topmost canvas; it blocks taps to
// the game while a full-screen ad is up. Drawn headless too, so screenshots show the ads.
class AdOverlay : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "AdOverlay"; }

    // Keeps the overlay in step with AdScreen at the end of every frame (once per process).
    static void InstallHook();
    static AdOverlay* Current() { return instance_; }
    static constexpr int kSortingOrder = 32000;

    void Refresh();
    void OnDestroy() override;

  private:
    static void Sync();
    static AdOverlay* Create();
    void Build();

    engine::Node* fullScreen_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* placement_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::Node* close_ = nullptr;
    engine::Label* closeLabel_ = nullptr;
    engine::Node* banner_ = nullptr;
    engine::Label* bannerLabel_ = nullptr;
    engine::Image* bannerImage_ = nullptr;
    static AdOverlay* instance_;
};

}  // namespace services
