#pragma once
#include <string>

#include "engine/render/Graphic.h"
#include "engine/text/TextLayout.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextOverflow { Truncate, Overflow };

// Text in the node's rectangle. Font size is in canvas units; the font follows the script.
class Label : public Graphic {
  public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // wrap lines at the rectangle's width
    // Truncate: lines below the rectangle are dropped (the first line always shows);
    // Overflow: they are drawn past it.
    TextOverflow overflow = TextOverflow::Truncate;
    float lineSpacing = 1;

    const char* TypeName() const override { return "Label"; }
    std::optional<std::string> InspectText() const override { return text; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Draw(DrawContext& dc, const DrawItem& item) override;

    void SetText(const std::string& value) { text = value; }
    // Size the text needs in canvas units; widthLimit > 0 wraps at that width (when wrapping).
    Vec2 PreferredSize(float widthLimit = 0) const;

    static bool ParseAnchor(const std::string& name, TextAnchor* out);

  private:
    struct Measured {
        std::string text;
        float fontSize = -1, lineSpacing = -1, width = -1;
        bool wrap = false;
        Vec2 size;
    };
    mutable Measured measured_;
};

}  // namespace engine
