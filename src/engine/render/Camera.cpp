/*
 * Keeps a list of the enabled cameras and turns a camera's position and half-height into affine
 * maps between world units and output pixels. OnEnable appends to the list, while OnDisable and
 * the destructor remove from it, so the main camera at the front is the one enabled longest ago.
 * Point conversions read the renderer's size on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/layout/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace engine {

std::vector<Camera*>& Camera::Enabled() {
    // Allocated once and not freed, so a camera destroyed during static teardown can still erase
    // itself from a live list.
    static std::vector<Camera*>* list = new std::vector<Camera*>();
    return *list;
}

Camera::~Camera() {
    std::erase(Enabled(), this);
    TweenManager::Get().Kill(this);
}

void Camera::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    orthographicSize = ctx.Float(props, "orthographicSize", orthographicSize);
    backgroundColor = ctx.ColorValue(props, "backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

Affine Camera::View(Vec2 centre, float size) {
    const Renderer& r = Renderer::Get();
    float ppu = r.Height() / (2.0f * std::max(1e-4f, size));
    // With a height of 1920 and size 9.6, ppu is 1920 / 19.2 = 100.
    return {ppu, 0, 0, -ppu, r.Width() * 0.5f - centre.x * ppu, r.Height() * 0.5f + centre.y * ppu};
}

Affine Camera::WorldToScreen() const {
    return View(node() ? node()->Position().xy() : Vec2{}, orthographicSize);
}

Affine Camera::DefaultWorldToScreen() {
    return View({0, 0}, 9.6f);
}

Affine Camera::MainWorldToScreen() {
    Camera* c = main();
    return c ? c->WorldToScreen() : DefaultWorldToScreen();
}

float Camera::PixelsPerUnit() const {
    return Renderer::Get().Height() / (2.0f * std::max(1e-4f, orthographicSize));
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreen().Apply(world.xy());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return Vec3(WorldToScreen().Inverse().Apply(screen));
}

}  // namespace engine
