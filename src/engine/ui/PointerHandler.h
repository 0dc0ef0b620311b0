#pragma once
#include "engine/core/Math.h"

namespace engine {

class Node;

enum class PointerEventKind { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

struct PointerEventData {
    Vec2 position;                // output pixels, origin top-left, y down
    Vec2 delta;                   // pixels since the previous pointer event
    Vec2 pressPosition;           // where the pointer went down
    Vec2 canvasPosition;          // position in the receiver's canvas units (centre origin, y up)
    Vec2 canvasDelta;             // delta in canvas units (y up)
    Node* hit = nullptr;          // what the pointer is over now
    Node* pressTarget = nullptr;  // what it was over when it went down
    bool dragging = false;
};

// Receives pointer events. Events go to the nearest node, from the one hit up through its
// ancestors, with a component that handles that kind; HandlesPointer says which kinds a
// component takes, so a button inside a scroll view passes drags on to the scroll view.
// Enter and Exit go to every node the pointer moves onto or off (hit node and ancestors).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventKind kind) const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
