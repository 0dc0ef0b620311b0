/*
 * Lowers a panel's top edge below the unsafe band, once, when it wakes.
 */
#include "game/app/SafeAreaTop.h"

#include "engine/device/Device.h"
#include "engine/scene/Node.h"

namespace tessaline {

void SafeAreaTop::Awake() {
    engine::Node* panel = node();
    float h = panel->RectSize().y;
    float screenHeight = static_cast<float>(engine::Device::Get().ScreenHeight());
    if (screenHeight <= 0) return;
    engine::Rect safe = engine::Device::Get().SafeArea();
    // With a panel 1000 high, a 100-pixel band on a 2000-pixel screen gives -50.
    float top = h * -(screenHeight - (safe.h + safe.y)) / screenHeight;
    panel->SetOffsetMax({panel->OffsetMax().x, top});
}

}  // namespace tessaline
