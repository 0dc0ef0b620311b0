/*
 * Animates values over time from one manager list. The DO functions build a TweenData whose
 * onStart reads the starting value and whose apply writes the eased one, then pass it to
 * TweenManager::Add, which returns a handle for chained settings. Tick counts down the delay, runs
 * onStart, then applies progress until the last loop ends. Ending a tween sets its killed flag and
 * leaves removal to a later sweep, so callbacks may add or kill tweens while Tick walks the list.
 * The refs_ counts let Kill return early for a pointer that has no count.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// Like the other setters, does nothing on an empty handle and still returns it, so a chain needs
// no null check.
Tween& Tween::SetEase(Ease e) {
    if (data_) data_->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    // Tick counts this same field down, so setting it on a tween already under way holds it at its
    // current value until the new delay runs out.
    if (data_) data_->delay = s;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (data_) data_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (data_) data_->loops = loops, data_->loopType = type;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (data_) TweenManager::Get().Retarget(*data_, target);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (data_) data_->onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (data_) data_->onUpdate = std::move(f);
    return *this;
}
// Marks the tween dead but leaves it in the manager's list; the next sweep removes it and releases
// its counts.
void Tween::Kill(bool complete) {
    if (!data_ || data_->killed) return;
    if (complete) {
        // A tween still waiting or not yet ticked has read no start value. Its apply interpolates
        // from that value, so onStart must run first even when jumping to the end.
        if (!data_->started && data_->onStart) data_->onStart();
        data_->started = true;
        if (data_->apply) data_->apply(Evaluate(data_->ease, 1));
        // Set before the callback, so a Kill from inside onComplete returns at once instead of
        // completing twice.
        data_->killed = true;
        if (data_->onComplete) data_->onComplete();
    }
    data_->killed = true;
}
bool Tween::IsActive() const {
    return data_ && !data_->killed;
}

TweenManager& TweenManager::Get() {
    // Never destroyed: nodes and routines may outlive static destruction order.
    static TweenManager* instance = new TweenManager();
    return *instance;
}

// Adds delta to the count for p. Null is not counted, and an entry that falls to zero is erased,
// so a key in refs_ means at least one counted use.
void TweenManager::Track(const void* p, int delta) {
    if (!p) return;
    auto it = refs_.find(p);
    if (it == refs_.end()) {
        if (delta > 0) refs_.emplace(p, delta);
        return;
    }
    it->second += delta;
    if (it->second <= 0) refs_.erase(it);
}

void TweenManager::Retarget(TweenData& t, const void* target) {
    if (t.killed) {
        t.target = target;
        return;
    }
    // A tween counts its owner once and its target only when that differs. Moving the target from
    // the owner to a component therefore adds one for the component and leaves the owner's count
    // alone.
    if (t.target != t.owner) Track(t.target, -1);
    t.target = target;
    if (t.target != t.owner) Track(t.target, 1);
}

void TweenManager::EraseKilled() {
    // Cheap check first: most frames end no tween.
    if (std::none_of(tweens_.begin(), tweens_.end(), [](auto& t) { return t->killed; })) return;
    // Releases the same counts that Add took, with the owner skipped when it is also the target.
    // Must not run while Tick is looping, since it shifts the indices.
    std::erase_if(tweens_, [this](auto& t) {
        if (!t->killed) return false;
        Track(t->target, -1);
        if (t->owner != t->target) Track(t->owner, -1);
        return true;
    });
}

Tween TweenManager::Add(std::shared_ptr<TweenData> data) {
    Track(data->target, 1);
    if (data->owner != data->target) Track(data->owner, 1);
    tweens_.push_back(data);
    return Tween(std::move(data));
}

int TweenManager::Kill(const void* p, bool complete) {
    if (!p || !refs_.count(p)) return 0;
    int n = 0;
    // Completion callbacks may add tweens, so walk a copy.
    auto copy = tweens_;
    for (auto& t : copy)
        if (!t->killed && (t->target == p || t->owner == p)) {
            // A temporary handle on the same data reuses the completion steps of Tween::Kill.
            Tween(t).Kill(complete);
            ++n;
        }
    // During a tick the flag is enough: the loop skips killed tweens and Tick sweeps when it is
    // done.
    if (!ticking_) EraseKilled();
    return n;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->killed = true;
    // Inside a tick the vector must keep its elements, because the loop still indexes it and holds
    // a raw pointer into one of them.
    if (!ticking_) {
        tweens_.clear();
        refs_.clear();
    }
}

void TweenManager::Finish(TweenData& t) {
    t.killed = true;
    t.completed = true;
    if (t.onComplete) t.onComplete();
}

void TweenManager::Tick(float scaledDt, float unscaledDt) {
    ticking_ = true;
    // Fixed before the loop, so tweens added by callbacks are appended past n and get their first
    // step on the next tick.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A raw pointer: the vector keeps the tween alive until the sweep after this loop,
        // and copying the shared_ptr would cost two atomic operations per tween per frame.
        TweenData* t = tweens_[i].get();
        if (t->killed) continue;
        if (t->owner && t->owner->IsLive() && !t->owner->ActiveInHierarchy()) {
            t->killed = true;  // hidden owner: the tween ends without completing
            continue;
        }
        float dt = t->unscaled ? unscaledDt : scaledDt;
        if (t->delay > 0) {
            t->delay -= dt;
            if (t->delay > 0) continue;
            // Time left over from the delay goes to the animation. With 0.25 s of delay left and a
            // 0.3 s frame, the tween starts 0.05 s in.
            dt = -t->delay;
            t->delay = 0;
        }
        if (!t->started) {
            t->started = true;
            // Runs after the delay rather than at creation, so the start value is the one in place
            // when motion begins.
            if (t->onStart) t->onStart();
        }
        t->elapsed += dt;
        if (t->duration <= 0 || t->elapsed >= t->duration) {
            // A negative count never satisfies this and loops forever; 0 and 1 both play once.
            // With 3 loops, index 2 is the last.
            bool lastLoop = t->loops >= 0 && t->loopIndex + 1 >= t->loops;
            // Odd Yoyo passes run from end to start, so they finish at eased 0. The exact end
            // value is applied here because elapsed rarely lands on duration.
            bool backwards = t->loopType == LoopType::Yoyo && (t->loopIndex % 2 == 1);
            if (t->apply) t->apply(Evaluate(t->ease, backwards ? 0.0f : 1.0f));
            if (t->onUpdate) t->onUpdate();
            if (lastLoop) {
                Finish(*t);
            } else {
                ++t->loopIndex;
                // Keeps the overshoot so looping does not drift: a 1 s tween at 1.2 s begins its
                // next pass with 0.2 s elapsed. The test for zero duration avoids fmod by zero,
                // which gives NaN.
                t->elapsed = t->duration > 0 ? std::fmod(t->elapsed, t->duration) : 0;
            }
            continue;
        }
        float p = t->elapsed / t->duration;
        // Progress is mirrored before easing, so the way back retraces the same curve: 0.25 into
        // an odd pass evaluates at 0.75.
        if (t->loopType == LoopType::Yoyo && (t->loopIndex % 2 == 1)) p = 1 - p;
        if (t->apply) t->apply(Evaluate(t->ease, p));
        if (t->onUpdate) t->onUpdate();
    }
    ticking_ = false;
    EraseKilled();
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed; }));
}

namespace {

std::shared_ptr<TweenData> NewTween(Node* owner, const void* target, float duration) {
    auto d = std::make_shared<TweenData>();
    d->owner = owner;
    // Without an explicit target the owner serves as one, so killing by node still finds the
    // tween.
    d->target = target ? target : owner;
    d->duration = duration;
    return d;
}

template <class V, class LerpFn>
Tween Generic(Node* owner, const void* target, std::function<V()> get, std::function<void(V)> set, V to,
              float duration, LerpFn lerp) {
    auto d = NewTween(owner, target, duration);
    // Shared by both lambdas: onStart fills it and apply reads it. It must be on the heap because
    // this function returns long before either one runs.
    auto from = std::make_shared<V>();
    d->onStart = [from, get] { *from = get(); };
    d->apply = [from, set, to, lerp](float e) { set(lerp(*from, to, e)); };
    return TweenManager::Get().Add(std::move(d));
}

Vec3 LerpV3(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

}  // namespace

Tween DOTo(Node* owner, const void* target, std::function<float()> g, std::function<void(float)> s, float to,
           float duration) {
    return Generic<float>(owner, target, std::move(g), std::move(s), to, duration,
                          [](float a, float b, float t) { return Lerp(a, b, t); });
}

Tween DOToVec2(Node* owner, const void* target, std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 to,
               float duration) {
    return Generic<Vec2>(owner, target, std::move(g), std::move(s), to, duration,
                         [](Vec2 a, Vec2 b, float t) {
                             return Vec2{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
                         });
}

Tween DOToColor(Node* owner, const void* target, std::function<Color()> g, std::function<void(Color)> s,
                Color to, float duration) {
    return Generic<Color>(
        owner, target, std::move(g), std::move(s), to, duration, [](Color a, Color b, float t) {
            return Color{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
        });
}

// A tween with no duration and no apply: the first tick that uses up the delay also finishes it
// and calls f. With an owner, hiding that node cancels the call.
Tween DOVirtualDelayedCall(float seconds, std::function<void()> f, Node* owner) {
    auto d = NewTween(owner, owner, 0);
    d->delay = seconds;
    d->ease = Ease::Linear;
    d->onComplete = std::move(f);
    return TweenManager::Get().Add(std::move(d));
}

Tween DOMove(Node* n, Vec3 world, float duration) {
    return Generic<Vec3>(
        n, n, [n] { return n->Position(); }, [n](Vec3 v) { n->SetPosition(v); }, world, duration, LerpV3);
}
Tween DOMoveX(Node* n, float x, float duration) {
    return DOTo(
        n, n, [n] { return n->Position().x; },
        [n](float v) {
            // Reads the position afresh on every step, so other code or another tween can drive
            // the remaining axes meanwhile.
            Vec3 p = n->Position();
            n->SetPosition({v, p.y, p.z});
        },
        x, duration);
}
Tween DOMoveY(Node* n, float y, float duration) {
    return DOTo(
        n, n, [n] { return n->Position().y; },
        [n](float v) {
            Vec3 p = n->Position();
            n->SetPosition({p.x, v, p.z});
        },
        y, duration);
}
Tween DOLocalMove(Node* n, Vec3 local, float duration) {
    return Generic<Vec3>(
        n, n, [n] { return n->localPosition; }, [n](Vec3 v) { n->localPosition = v; }, local, duration,
        LerpV3);
}
Tween DOLocalMoveX(Node* n, float x, float duration) {
    return DOTo(
        n, n, [n] { return n->localPosition.x; }, [n](float v) { n->localPosition.x = v; }, x, duration);
}
Tween DOLocalMoveY(Node* n, float y, float duration) {
    return DOTo(
        n, n, [n] { return n->localPosition.y; }, [n](float v) { n->localPosition.y = v; }, y, duration);
}
Tween DOAnchorPos(Node* n, Vec2 anchored, float duration) {
    return DOToVec2(
        n, n, [n] { return n->AnchoredPosition(); }, [n](Vec2 v) { n->SetAnchoredPosition(v); }, anchored,
        duration);
}
Tween DOScale(Node* n, Vec2 scale, float duration) {
    return DOToVec2(
        n, n, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; }, scale, duration);
}
Tween DOScale(Node* n, float scale, float duration) {
    return DOScale(n, Vec2{scale, scale}, duration);
}
Tween DORotate(Node* n, float degrees, float duration) {
    return DOTo(
        n, n, [n] { return n->localRotation; }, [n](float v) { n->localRotation = v; }, degrees, duration);
}

namespace {
Tween Jump(Node* n, Vec3 end, float power, int jumps, float duration, bool world) {
    auto d = NewTween(n, n, duration);
    // Replaces the OutQuad default so that the arcs are evenly timed; a chained SetEase still
    // overrides it.
    d->ease = Ease::Linear;
    auto from = std::make_shared<Vec3>();
    d->onStart = [from, n, world] { *from = world ? n->Position() : n->localPosition; };
    // At least one arc, so a count of zero or less still jumps.
    jumps = std::max(1, jumps);
    d->apply = [from, n, end, power, jumps, world](float t) {
        Vec3 p = LerpV3(*from, end, t);
        // Progress within the current arc. With 2 jumps, t = 0.25 gives 0.5, the top, where 4 *
        // 0.5 * 0.5 = 1 adds exactly power; t = 0.5 gives 0, a landing.
        float local = std::fmod(t * static_cast<float>(jumps), 1.0f);
        if (t >= 1) local = 0;
        p.y += power * 4 * local * (1 - local);  // one parabola per jump
        if (world)
            n->SetPosition(p);
        else
            n->localPosition = p;
    };
    return TweenManager::Get().Add(std::move(d));
}
}  // namespace

Tween DOJump(Node* n, Vec3 world, float power, int jumps, float duration) {
    return Jump(n, world, power, jumps, duration, true);
}
Tween DOLocalJump(Node* n, Vec3 local, float power, int jumps, float duration) {
    return Jump(n, local, power, jumps, duration, false);
}

}  // namespace engine
