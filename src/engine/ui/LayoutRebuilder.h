#pragma once

namespace engine {

// Something that sizes or places rectangles: layout groups and content size fitters.
class LayoutController {
  public:
    virtual ~LayoutController() = default;
    // Re-lays out when its inputs changed; true when it moved or resized anything.
    virtual bool Rebuild() = 0;
};

// The layout pass: every enabled controller, deepest first (children's sizes feed their
// parents), repeated until nothing changes (at most a few rounds). Runs before input is
// handled and before every frame and hit test; call it directly to read positions at once.
class LayoutRebuilder {
  public:
    static void Run();
    static void Register(LayoutController* c);
    static void Unregister(LayoutController* c);
};

}  // namespace engine
