/*
 * Parses, measures and draws text. PreferredSize lays text out in canvas units for sizing and
 * remembers its last answer, while Draw asks the text cache for a texture at screen resolution and
 * places it by the anchor. Both depend on TextAnchor being numbered as row * 3 + column, from
 * upper left to lower right, so reordering that enum breaks parsing and placement.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextCache.h"

namespace engine {

namespace {

HorizontalAlign Horizontal(TextAnchor a) {
    int col = static_cast<int>(a) % 3;
    return col == 0 ? HorizontalAlign::Left : (col == 1 ? HorizontalAlign::Center : HorizontalAlign::Right);
}

}  // namespace

// Ignores case, underscores, hyphens and spaces: "Middle-Right" becomes "middleright", row 1 and
// column 2, value 5. On failure *out is left untouched.
bool Label::ParseAnchor(const std::string& name, TextAnchor* out) {
    std::string s;
    for (char c : name)
        if (c != '_' && c != '-' && c != ' ')
            s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    int row = -1, col = -1;
    struct Row {
        const char* prefix;
        int row;
    };
    static const Row rows[] = {{"upper", 0},  {"top", 0},   {"middle", 1},
                               {"center", 1}, {"lower", 2}, {"bottom", 2}};
    for (auto [prefix, r] : rows) {
        std::string p = prefix;
        // Something must follow the row word, so "center" alone is rejected while "centercenter"
        // is accepted.
        if (s.rfind(p, 0) == 0 && s.size() > p.size()) {
            std::string rest = s.substr(p.size());
            if (rest == "left") col = 0;
            if (rest == "center" || rest == "centre" || rest == "middle") col = 1;
            if (rest == "right") col = 2;
            if (col >= 0) {
                row = r;
                break;
            }
        }
    }
    if (row < 0 || col < 0) return false;
    *out = static_cast<TextAnchor>(row * 3 + col);
    return true;
}

void Label::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    Graphic::Deserialize(props, ctx);
    text = ctx.String(props, "text", text);
    fontSize = ctx.Float(props, "fontSize", fontSize);
    wrap = ctx.Bool(props, "wrap", wrap);
    lineSpacing = ctx.Float(props, "lineSpacing", lineSpacing);
    // A missing alignment keeps the current one, whereas a missing overflow below resets to
    // truncate.
    if (props.contains("alignment")) {
        std::string a = ctx.String(props, "alignment", "");
        if (!ParseAnchor(a, &alignment))
            ctx.Error("alignment",
                      "expected one of UpperLeft .. LowerRight (9 anchors), found \"" + a + "\"");
    }
    std::string o = ctx.String(props, "overflow", "truncate");
    if (o == "truncate") {
        overflow = TextOverflow::Truncate;
    } else if (o == "overflow") {
        overflow = TextOverflow::Overflow;
    } else {
        ctx.Error("overflow", "expected \"truncate\" or \"overflow\", found \"" + o + "\"");
    }
}

// The one-entry cache lets repeated layout passes skip the text layout. Any new field that affects
// size must join both the comparison and the stored record.
Vec2 Label::PreferredSize(float widthLimit) const {
    bool wraps = wrap && widthLimit > 0;
    // The width matters only when wrapping, so unwrapped text hits the cache for any limit.
    if (measured_.text == text && measured_.fontSize == fontSize && measured_.lineSpacing == lineSpacing &&
        measured_.wrap == wraps && (!wraps || measured_.width == widthLimit))
        return measured_.size;
    TextStyle style;
    // Layout needs a whole pixel size of at least 1. Font size 40.4 is laid out at 40, and the
    // result is then multiplied by 1.01.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    style.lineSpacing = lineSpacing;
    style.wrap = wraps;
    style.maxWidth = wraps ? static_cast<int>(std::floor(widthLimit)) : 0;
    TextLayout layout = TextLayout::Build(text, style);
    // Laid out at one pixel per canvas unit; scale by the exact size to undo rounding.
    float k = fontSize / static_cast<float>(style.pixelSize);
    measured_ = {
        text,        fontSize,
        lineSpacing, widthLimit,
        wraps,       {static_cast<float>(layout.Width()) * k, static_cast<float>(layout.Height()) * k}};
    return measured_.size;
}

void Label::Draw(DrawContext& dc, const DrawItem& item) {
    if (text.empty()) return;
    Rect r = node()->LocalRect();
    const Affine& m = item.toScreen;
    Vec2 scale = DrawContext::AxisScale(m);
    if (scale.x <= 0 || scale.y <= 0) return;
    Color c = DrawColor(item.alpha);
    if (c.a <= 0) return;
    TextStyle style;
    // Rasterised at the size it has on screen: font size 40 at scale 1.5 gives 60 pixels. Text
    // that rounds to less than one pixel is not drawn.
    style.pixelSize = static_cast<int>(std::lround(fontSize * scale.y));
    if (style.pixelSize < 1) return;
    style.lineSpacing = lineSpacing;
    style.wrap = wrap;
    // Zero is what gets passed when there is no limit, so a very narrow rectangle is held at 1 to
    // keep its limit. The height below works the same way.
    style.maxWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.w * scale.x + 0.5f))) : 0;
    style.maxHeight = overflow == TextOverflow::Truncate
                          ? std::max(1, static_cast<int>(std::floor(r.h * scale.y + 0.5f)))
                          : 0;
    style.align = Horizontal(alignment);
    TextTexture tt = TextCache::Get().Acquire(dc, text, style);
    if (!tt.image) return;
    // Back to canvas units, because the matrix scales the quad again: 300 pixels at scale 1.5 are
    // 200 units.
    float bw = tt.width / scale.x, bh = tt.height / scale.y;
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - bw) * 0.5f : r.x + r.w - bw);
    // Local y points up, so the upper row starts at the top edge less the text height. With height
    // 100 and text 40 the offsets are 60, 30 and 0. Taller text runs out below, on both sides or
    // above, by row.
    float y = row == 0 ? r.y + r.h - bh : (row == 1 ? r.y + (r.h - bh) * 0.5f : r.y);
    dc.DrawTexture(tt.image, nullptr, {x, y, bw, bh}, m, c);
}

}  // namespace engine
