#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;

enum class LoopType { Restart, Yoyo };

struct TweenData {
    const void* target = nullptr;  // what Kill(target) matches (a node or a component)
    Node* owner = nullptr;         // hiding or destroying it ends the tween
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool killed = false;
    bool completed = false;
    int loops = 1;  // -1 loops forever
    int loopIndex = 0;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onStart;     // captures the start value
    std::function<void(float)> apply;  // eased progress in [0, 1] (may overshoot for Back/Elastic)
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

// Handle to a running tween, with chainable settings: DOMove(n, p, 1).SetEase(Ease::OutBack).OnComplete(f).
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenData> d) : data_(std::move(d)) {}
    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    void Kill(bool complete = false);
    bool IsActive() const;
    const std::shared_ptr<TweenData>& data() const { return data_; }

  private:
    std::shared_ptr<TweenData> data_;
};

class TweenManager {
  public:
    static TweenManager& Get();
    Tween Add(std::shared_ptr<TweenData> data);
    // Kills every tween whose target or owner is p; with complete, jumps them to their end first.
    int Kill(const void* p, bool complete = false);
    void KillTarget(const void* p) { Kill(p, false); }
    void KillAll();
    void Retarget(TweenData& t, const void* target);
    void Tick(float scaledDt, float unscaledDt);
    size_t Count() const;

  private:
    void Finish(TweenData& t);
    void Track(const void* p, int delta);
    void EraseKilled();
    std::vector<std::shared_ptr<TweenData>> tweens_;
    // How many live tweens name each target or owner: destroying a node with none is O(1).
    std::unordered_map<const void*, int> refs_;
    bool ticking_ = false;
};

// Generic float tween between the value read at start and `to`.
Tween DOTo(Node* owner, const void* target, std::function<float()> getter, std::function<void(float)> setter,
           float to, float duration);
Tween DOToVec2(Node* owner, const void* target, std::function<Vec2()> getter,
               std::function<void(Vec2)> setter, Vec2 to, float duration);
Tween DOToColor(Node* owner, const void* target, std::function<Color()> getter,
                std::function<void(Color)> setter, Color to, float duration);
// Calls f after `seconds` (game time unless SetUpdate(true)); owned by owner when given.
Tween DOVirtualDelayedCall(float seconds, std::function<void()> f, Node* owner = nullptr);

// Transform tweens of a node (the node is owner and target).
Tween DOMove(Node* n, Vec3 world, float duration);
Tween DOMoveX(Node* n, float x, float duration);
Tween DOMoveY(Node* n, float y, float duration);
Tween DOLocalMove(Node* n, Vec3 local, float duration);
Tween DOLocalMoveX(Node* n, float x, float duration);
Tween DOLocalMoveY(Node* n, float y, float duration);
Tween DOAnchorPos(Node* n, Vec2 anchored, float duration);
Tween DOScale(Node* n, Vec2 scale, float duration);
Tween DOScale(Node* n, float scale, float duration);
Tween DORotate(Node* n, float degrees, float duration);
// Moves to `world` along `jumps` arcs of height `power`.
Tween DOJump(Node* n, Vec3 world, float power, int jumps, float duration);
Tween DOLocalJump(Node* n, Vec3 local, float power, int jumps, float duration);

}  // namespace engine
