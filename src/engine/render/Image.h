#pragma once
#include <string>

#include "engine/render/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour when it has none) drawn in the node's rectangle.
class Image : public Graphic {
  public:
    std::string sprite;  // sprite path; empty draws a solid rectangle of `color`
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    // Sliced: the unstretched border of the sprite in its pixels (left, bottom, right, top),
    // drawn one canvas unit per sprite pixel.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool clockwise = true;

    const char* TypeName() const override { return "Image"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Draw(DrawContext& dc, const DrawItem& item) override;

    void SetSprite(const std::string& path) { sprite = path; }
    // Sizes the rectangle to the sprite's own pixels (one canvas unit per pixel).
    void SetNativeSize();
};

}  // namespace engine
