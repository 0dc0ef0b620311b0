#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Behaviour;
class InputField;
class Node;

// Turns the raw pointer and text queue into UI events, once per frame in the engine's input
// phase. The pointer hits the topmost raycast target in drawing order (Renderer::HitTest).
// A click is a down and an up on the same handler without a drag; a drag starts once the
// pointer moves DragThreshold() pixels (10 at 1080 wide) from where it went down, and a press
// handler that is not the drag handler gets its up then and no click.
class EventSystem {
  public:
    static EventSystem& Get();

    // Hooks into the frame loop and the renderer (idempotent). RegisterEngineComponents calls it.
    void Install();
    // Drains the input queues now (the frame hook calls this).
    void Process();
    // Forgets the press, drag, hover and focus (scene changes, tests).
    void Reset();

    float DragThreshold() const;
    bool IsDragging() const { return dragging_; }

    // The input field with keyboard focus, or nullptr.
    InputField* Selected() const;
    // Moves keyboard focus; the previous field ends its edit. nullptr clears it.
    void SetSelected(InputField* field);

  private:
    struct Ref {
        uint64_t node = 0;
        Behaviour* component = nullptr;
        explicit operator bool() const { return node != 0; }
        bool operator==(const Ref&) const = default;
    };
    static Ref FindHandler(Node* from, PointerEventKind kind);
    static PointerHandler* Resolve(const Ref& r, Node** node = nullptr);
    void Send(const Ref& r, PointerEventKind kind, PointerEventData& data);
    PointerEventData MakeData(Vec2 position, Vec2 delta, Node* hit) const;
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);
    void UpdateHover(Node* hit, const PointerEventData& base);

    bool installed_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    uint64_t pressHit_ = 0;
    Ref press_;
    Ref drag_;
    std::vector<uint64_t> hovered_;  // the hovered node and its ancestors, deepest first
    uint64_t selectedNode_ = 0;
    InputField* selected_ = nullptr;
};

}  // namespace engine
