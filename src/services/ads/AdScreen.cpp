/*
 * Holds what is on screen for the ad simulators, which write it, and the overlay, which polls it.
 * One mutex guards all fields, and readers get copies, so nobody keeps a reference into the state.
 * A full-screen ad is set together with its close handler and cleared with it; banners live in a
 * map keyed by view id.
 */
#include "services/ads/AdScreen.h"

namespace services {

AdScreen& AdScreen::Get() {
    static AdScreen* instance = new AdScreen();
    return *instance;
}

void AdScreen::BeginFullScreen(FullScreen ad, std::function<void()> closeHandler) {
    std::lock_guard lock(mutex_);
    current_ = std::move(ad);
    closeHandler_ = std::move(closeHandler);
}

void AdScreen::EndFullScreen() {
    std::lock_guard lock(mutex_);
    current_.reset();
    closeHandler_ = nullptr;
}

std::optional<AdScreen::FullScreen> AdScreen::Current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

void AdScreen::MarkRewardPaid() {
    std::lock_guard lock(mutex_);
    if (current_) current_->rewarded = false;
}

void AdScreen::SetPlayerCloses(bool playerCloses) {
    std::lock_guard lock(mutex_);
    playerCloses_ = playerCloses;
}

bool AdScreen::PlayerCloses() const {
    std::lock_guard lock(mutex_);
    return playerCloses_;
}

// The handler is copied under the lock and called after it is released. It can lead back into
// EndFullScreen, which takes the same non-recursive mutex and clears closeHandler_; calling it
// while locked would deadlock.
void AdScreen::RequestClose() {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        if (!current_) return;
        handler = closeHandler_;
    }
    if (handler) handler();
}

int AdScreen::NewViewId() {
    std::lock_guard lock(mutex_);
    return nextViewId_++;
}

void AdScreen::SetBanner(int viewId, AdFormat format, bool visible) {
    std::lock_guard lock(mutex_);
    banners_[viewId] = {format, visible};
}

void AdScreen::RemoveBanner(int viewId) {
    std::lock_guard lock(mutex_);
    banners_.erase(viewId);
}

std::string AdScreen::VisibleBanner() const {
    std::lock_guard lock(mutex_);
    std::string found = "none";
    int count = 0;
    for (auto& [id, b] : banners_) {
        if (!b.visible) continue;
        ++count;
        switch (b.format) {
            case AdFormat::Banner:
                found = "standard";
                break;
            case AdFormat::AdaptiveBanner:
                found = "adaptive";
                break;
            case AdFormat::CollapsibleBanner:
                found = "collapsible";
                break;
            default:
                found = std::string(AdFormatWord(b.format));
                break;
        }
    }
    return count > 1 ? "several" : found;
}

int AdScreen::VisibleBannerCount() const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (auto& [id, b] : banners_) count += b.visible ? 1 : 0;
    return count;
}

// Keeps playerCloses_ and nextViewId_, so a view created after a reset cannot get an id handed out
// earlier.
void AdScreen::Reset() {
    std::lock_guard lock(mutex_);
    current_.reset();
    closeHandler_ = nullptr;
    banners_.clear();
}

}  // namespace services
