#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace engine {

// Orthographic camera looking down -z at its node's position. "Screen" points are output pixels,
// origin top-left, y down (as pointer events report them).
class Camera : public Behaviour {
  public:
    ~Camera() override;

    // Half the height of the view in world units: 9.6 shows 1920 px of sprites at 100 px per unit.
    float orthographicSize = 9.6f;
    Color backgroundColor = Color::Black();

    const char* TypeName() const override { return "Camera"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera (in the order cameras were shown); nullptr when there is none.
    static Camera* main();

    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;  // z = 0
    float PixelsPerUnit() const;                 // output pixels per world unit
    Affine WorldToScreen() const;
    // The view used when no camera is enabled: orthographic size 9.6 at the origin.
    static Affine DefaultWorldToScreen();
    // World-to-screen of the main camera, or the default view.
    static Affine MainWorldToScreen();

  private:
    static Affine View(Vec2 centre, float orthographicSize);
    static std::vector<Camera*>& Enabled();
};

}  // namespace engine
