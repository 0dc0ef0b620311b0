#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Node;

// Drags its content inside a viewport (give the viewport a RectMask to clip it), clamped so the
// content always covers the viewport (content smaller than the viewport rests at its top-left),
// and keeps gliding after the release, slowing by decelerationRate per second. Drags that start
// on buttons inside it come here too, since buttons do not take drags.
class ScrollView : public Behaviour, public PointerHandler {
  public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UIEvent<Vec2> onValueChanged;     // normalizedPosition after it moved

    const char* TypeName() const override { return "ScrollView"; }
    // Layout properties: content and viewport (paths from this node; the viewport defaults to
    // this node), horizontal, vertical, inertia, decelerationRate.
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Bind(LayoutContext& ctx) override;
    void OnDisable() override;
    void LateUpdate() override;

    Node* content() const;
    Node* viewport() const;
    void SetContent(Node* n);
    void SetViewport(Node* n);

    // 0 = left/bottom, 1 = right/top; 0 on an axis where the content fits.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointerDown(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;

  private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    bool GetBounds(Bounds* b) const;
    // Moves the content by an offset in viewport units.
    void MoveContent(Vec2 offset);
    // The offset that brings the content back inside its limits.
    Vec2 ClampOffset(const Bounds& b) const;
    bool PointerInViewport(Vec2 screen, Vec2* local) const;
    void NotifyIfMoved();

    std::string contentPath_, viewportPath_;
    uint64_t contentId_ = 0, viewportId_ = 0;
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;  // content anchored position at the start of the drag
    Vec2 velocity_;
    Vec2 lastContentPos_;
    bool hasLast_ = false;
    Vec2 lastNotified_{-1, -1};
};

}  // namespace engine
