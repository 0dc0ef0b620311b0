/*
 * Animates one reusable on-screen effect through chained tweens and deactivates its node at the
 * end, which is what makes it available again. The public setters choose the visible parts, set up
 * following and start either a flight to a target or a pop, rise and fade. The node itself holds
 * the spawn point and tracks a followed object in Update, while childObj carries the tweened
 * motion, so both can move at once. The node must be placed before a setter runs, because the
 * follow offset is taken from its current position.
 */
#include "game/rewards/MoneyEffect.h"

#include <charconv>
#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/app/GameController.h"
#include "game/rewards/DataContain.h"
#include "game/rewards/MoneyEffectController.h"

namespace tessaline {

std::optional<int> MoneyEffect::ParseAmount(const std::string& s) {
    size_t start = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    // Requiring a digit here keeps from_chars from accepting a second sign, as in "+-5". It also
    // rejects the empty text and a lone sign.
    if (start >= s.size() || s[start] < '0' || s[start] > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    // Trailing characters and overflow both give nullopt. The digits are parsed without their
    // sign, so "-2147483648" is rejected too: 2147483648 does not fit an int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return s[0] == '-' ? -value : value;
}

namespace {
// The group is handed to the tween as well as the owner, and Reset kills fades by that same group
// pointer. Both lambdas use the group unchecked, so callers test it for null first.
engine::Tween FadeGroup(engine::CanvasGroup* group, engine::Node* owner, float to, float duration) {
    return engine::DOTo(
               owner, group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
               duration)
        .SetUpdate(true);
}
}  // namespace

void MoneyEffect::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    iconPath_ = ctx.String(props, "iconItem");
    valuePath_ = ctx.String(props, "addValueTxt");
    textPath_ = ctx.String(props, "textContent");
    groupPath_ = ctx.String(props, "canvasGroup", ".");
    childPath_ = ctx.String(props, "childObj");
}

void MoneyEffect::Bind(engine::LayoutContext& ctx) {
    canvasGroup = ctx.Require<engine::CanvasGroup>(groupPath_, node());
    // Without a child path the effect's own node is animated.
    childObj = childPath_.empty() ? node() : ctx.RequireNode(childPath_, node());
    if (!iconPath_.empty()) iconItem = ctx.Require<engine::Image>(iconPath_, node());
    if (!valuePath_.empty()) addValueTxt = ctx.Require<engine::Label>(valuePath_, node());
    if (!textPath_.empty()) textContent = ctx.Require<engine::Label>(textPath_, node());
}

bool MoneyEffect::IsFree() const {
    return !node()->activeSelf();
}

void MoneyEffect::Show(engine::Node* n, bool visible) {
    if (n) n->SetActive(visible);
}

void MoneyEffect::SetText(engine::Label* label, const std::string& text, engine::Color color) {
    if (!label) return;
    label->text = text;
    label->color = color;
}

engine::Vec3 MoneyEffect::GetPointDistanceFromObject(float distance, engine::Vec3 direction,
                                                     engine::Vec3 fromPoint) {
    float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A direction too short to normalize gets a zero unit vector, which avoids dividing by almost
    // zero. For a unit direction the result lies exactly distance away: 250 along (0, 1, 0) from
    // the origin gives 0 + 1 + 249 = 250. A direction of length 2 would land at 251.
    engine::Vec3 unit = length > 0.00001f ? direction * (1.0f / length) : engine::Vec3{};
    return fromPoint + direction + unit * (distance - 1);
}

void MoneyEffect::SetUpFollow(bool follow, engine::Node* target) {
    isFollowObject = follow;
    objectFollow = target;
    // The id, not the pointer, is what Update relies on. It is looked up again each frame, so a
    // node destroyed in the meantime is never dereferenced through a stale pointer. 0 means
    // nothing to follow.
    followId_ = follow && target ? target->id() : 0;
    // Keeps the distance between the spawn point and the target, so the effect does not jump onto
    // the target at the first Update.
    if (followId_) offsetFollow = node()->Position() - target->Position();
}

void MoneyEffect::Update() {
    if (!isFollowObject || !followId_) return;
    engine::Node* target = engine::Engine::Get().FindNodeById(followId_);
    if (!target || target->IsDestroyed()) {
        followId_ = 0;  // the followed object is gone: stay where we are
        objectFollow = nullptr;
        return;
    }
    node()->SetPosition(target->Position() + offsetFollow);
}

void MoneyEffect::Reset(TypeMoveEffect kind) {
    typeMoveEffect = kind;
    // A reused effect may still have tweens on these objects. They are killed before position and
    // alpha are written, or they could overwrite the fresh values. Alpha has to return to 1
    // because a fade leaves it at 0.
    engine::TweenManager::Get().Kill(childObj);
    if (canvasGroup) engine::TweenManager::Get().Kill(canvasGroup);
    childObj->localPosition = {0, 0, 0};
    if (canvasGroup) canvasGroup->alpha = 1;
}

void MoneyEffect::SetSpriteIcon(Item itemType) {
    if (!iconItem) return;
    std::optional<std::string> sprite;
    if (GameController::Instance && GameController::Instance->dataContain)
        sprite = GameController::Instance->dataContain->giftDatabase.GetIconItem(itemType);
    // No controller, no catalogue, an unknown kind and an empty sprite path all lead to the hidden
    // icon.
    if (sprite && !sprite->empty()) {
        iconItem->sprite = *sprite;
        Show(iconItem->node(), true);
    } else {
        iconItem->sprite.clear();
        Show(iconItem->node(), false);
    }
}

// Deactivating the node is the whole release: IsFree tests just that flag, and the controller
// keeps the effect in its list.
void MoneyEffect::Finish() {
    // Back to the pool.
    node()->SetActive(false);
}

void MoneyEffect::SetUpMoveCome(engine::Vec3 posCome, Item itemType, int, std::function<void()> actionCome,
                                bool follow, engine::Node* target) {
    Show(addValueTxt ? addValueTxt->node() : nullptr, false);
    Show(textContent ? textContent->node() : nullptr, false);
    Show(iconItem ? iconItem->node() : nullptr, true);
    SetUpFollow(follow, target);
    typeMoveEffect = TypeMoveEffect::MoveToCome;
    engine::TweenManager::Get().Kill(childObj);
    if (canvasGroup) canvasGroup->alpha = 1;
    // Starts at nothing and pops to full size in 0.3 seconds; the OutBack ease overshoots slightly
    // before settling. The flight begins when that tween completes.
    childObj->localScale = {0, 0};
    childObj->localPosition = {0, 0, 0};
    engine::DOScale(childObj, 1.0f, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([this, posCome, itemType, actionCome = std::move(actionCome)] {
            // The target is read now: the counter may have moved since the spawn.
            engine::Vec2 here = node()->localPosition.xy();
            // Stays at the effect's own point when there is no controller. With one, a target that
            // can't be projected is replaced by the layer origin.
            engine::Vec2 there = here;
            if (controller) there = controller->LayerPoint(posCome).value_or(controller->LayerOrigin());
            // The icon, not the effect's centre, lands on the target.
            engine::Vec2 icon = iconItem ? iconItem->node()->localPosition.xy() : engine::Vec2{};
            // With the effect at (100, 50), the target at (300, 400) and the icon 10 to the right
            // inside childObj, the move is (190, 350). The icon then ends at 100 + 190 + 10 = 300
            // across and 50 + 350 = 400 up.
            engine::Vec3 local{there.x - here.x - icon.x, there.y - here.y - icon.y, 0};
            engine::DOLocalMove(childObj, local, 1.0f)
                .SetEase(engine::Ease::InBack)
                .SetUpdate(true)
                .OnComplete([this, actionCome] {
                    // Finish comes first, so the effect already counts as free when actionCome
                    // runs. The callback may be empty, as it is for the later effects of a burst
                    // whose first one alone acts.
                    Finish();
                    if (actionCome) actionCome();
                });
            // Runs as the flight starts, not when it ends. The icon node was switched on
            // unconditionally before the pop, so this hides it again for a kind without a sprite.
            SetSpriteIcon(itemType);
            Show(addValueTxt ? addValueTxt->node() : nullptr, false);
        });
}

// Chains the shared animation: scale to 1, rise, then end. The spec is captured by value because
// the callbacks run long after the caller's temporary is gone.
void MoneyEffect::RunFloat(const FloatSpec& f) {
    childObj->localScale = {f.startScale, f.startScale};
    engine::Vec3 top = GetPointDistanceFromObject(f.rise, {0, 1, 0}, {0, 0, 0});
    engine::DOScale(childObj, 1.0f, f.popDuration)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([this, f, top] {
            auto rise = engine::DOLocalMove(childObj, top, f.riseDuration).SetUpdate(true);
            if (!f.fadeAfterRise) {
                if (canvasGroup) FadeGroup(canvasGroup, node(), 0, f.fadeDuration);
                // Fade and rise run together here and the rise decides the end. With a 1.5 second
                // rise and a 1.2 second fade, the text is invisible for the last 0.3 seconds.
                rise.OnComplete([this] { Finish(); });
                return;
            }
            rise.OnComplete([this, f] {
                // With nothing to fade, the effect must still finish here or it would stay active
                // and never be reused.
                if (!canvasGroup) {
                    Finish();
                    return;
                }
                FadeGroup(canvasGroup, node(), 0, f.fadeDuration).OnComplete([this] { Finish(); });
            });
        });
}

void MoneyEffect::SetMoveFlyUp(Item itemType, int value, engine::Color colorText, bool follow,
                               engine::Node* target) {
    SetMoveFlyUpText(itemType, value < 0 ? std::to_string(value) : "+" + std::to_string(value), colorText,
                     follow, target);
}

void MoneyEffect::SetMoveFlyUpText(Item itemType, const std::string& text, engine::Color colorText,
                                   bool follow, engine::Node* target) {
    SetUpFollow(follow, target);
    Reset(TypeMoveEffect::FlyUp);
    Show(textContent ? textContent->node() : nullptr, false);
    Show(addValueTxt ? addValueTxt->node() : nullptr, true);
    SetSpriteIcon(itemType);
    SetText(addValueTxt, text, colorText);
    // Grows from 0 in 0.3 seconds, then climbs 250 units in 3 seconds while fading over the same
    // time.
    RunFloat({true, 0, 0.3f, 250, 3.0f, 3.0f, false});
}

void MoneyEffect::SetMoveFlyUpCoinPlayer(Item itemType, const std::string& value, engine::Color colorText,
                                         bool follow, engine::Node* target) {
    SetUpFollow(follow, target);
    Reset(TypeMoveEffect::FlyUp);
    Show(textContent ? textContent->node() : nullptr, false);
    Show(addValueTxt ? addValueTxt->node() : nullptr, true);
    SetSpriteIcon(itemType);
    // A number gets its plus; one that carries its own sign keeps it ("-20", not "+-20").
    std::string text = value;
    // A successful parse proves the text is not empty, so reading value[0] after it is valid. "20"
    // becomes "+20", while "-20" and "Max" stay as they are.
    if (ParseAmount(value) && value[0] != '+' && value[0] != '-') text = "+" + value;
    SetText(addValueTxt, text, colorText);
    // The start scale is already 1, so the pop amounts to a 0.1 second pause. A 1 second rise of
    // 65 units and a 0.1 second fade follow, about 1.2 seconds in all.
    RunFloat({true, 1, 0.1f, 65, 1.0f, 0.1f, true});
}

void MoneyEffect::FloatText(const std::string& value, engine::Color colorText, bool follow,
                            engine::Node* target, const FloatSpec& spec) {
    SetUpFollow(follow, target);
    Reset(TypeMoveEffect::FlyUp);
    Show(iconItem ? iconItem->node() : nullptr, false);
    Show(addValueTxt ? addValueTxt->node() : nullptr, false);
    Show(textContent ? textContent->node() : nullptr, true);
    SetText(textContent, value, colorText);
    RunFloat(spec);
}

void MoneyEffect::SetMoveTextFlyUp(const std::string& value, engine::Color colorText, bool follow,
                                   engine::Node* target) {
    FloatText(value, colorText, follow, target, {false, 0, 0.2f, 180, 1.5f, 1.2f, false});
}

void MoneyEffect::SetMoveTextFlyUpTypePlayer(const std::string& value, engine::Color colorText, bool follow,
                                             engine::Node* target) {
    FloatText(value, colorText, follow, target, {false, 1, 0.1f, 65, 0.45f, 0.1f, true});
}

}  // namespace tessaline
