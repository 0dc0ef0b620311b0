#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Renderer.h"

// Pointer gestures through the real input queue, one frame per step, at canvas points
// (centre origin, y up; one output pixel per canvas unit).
class UiTest : public RenderTest {
  protected:
    static engine::Vec2 P(float x, float y) { return {static_cast<float>(SX(x)), static_cast<float>(SY(y))}; }
    static void Down(engine::Vec2 p) {
        engine::Input::Get().QueuePointer(engine::PointerEvent::Type::Down, p);
        Step();
    }
    static void MoveTo(engine::Vec2 p) {
        engine::Input::Get().QueuePointer(engine::PointerEvent::Type::Move, p);
        Step();
    }
    static void Up(engine::Vec2 p) {
        engine::Input::Get().QueuePointer(engine::PointerEvent::Type::Up, p);
        Step();
    }
    static void Tap(engine::Vec2 p) {
        engine::Input::Get().QueuePointer(engine::PointerEvent::Type::Down, p);
        engine::Input::Get().QueuePointer(engine::PointerEvent::Type::Up, p);
        Step();
    }
    // Down at `from`, `steps` moves to `to` (one per frame), up at `to`.
    static void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
    static engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size) {
        engine::Node* n = MakeRect(parent, name, pos, size);
        n->AddComponent<engine::Image>();
        return n;
    }
};
