/*
 * Spawns screen effects from a growing pool and places them on a UI layer. A spawn call converts
 * its world position to layer coordinates, takes a free effect of the right kind, places and
 * activates it, then hands over to one of the effect's setters. Bursts run as a routine that
 * releases one effect after another. Effects return by deactivating themselves, so nothing here
 * has to collect them.
 */
#include "game/rewards/MoneyEffectController.h"

#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "game/rewards/MoneyEffect.h"

namespace tessaline {

void MoneyEffectController::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    effectTemplate = ctx.String(props, "effectTemplate", effectTemplate);
    parentPath_ = ctx.String(props, "parentPool");
}

void MoneyEffectController::Bind(engine::LayoutContext& ctx) {
    parentPool = parentPath_.empty() ? node() : ctx.RequireNode(parentPath_, node());
}

// Reuses the first inactive effect of the same kind, otherwise instantiates the template and
// enlarges the pool. The returned effect is still inactive, so the caller must activate it before
// asking again or it would get the same one twice. Null means the template could not supply an
// effect.
MoneyEffect* MoneyEffectController::GetPool(TypeMoveEffect kind) {
    for (MoneyEffect* e : poolEffect)
        if (e->typeMoveEffect == kind && e->IsFree()) return e;
    engine::LayoutResult built = engine::Layout::Instantiate(effectTemplate);
    // Errors are logged but not fatal by themselves; a root that was built anyway is still used.
    if (!built.errors.empty()) engine::LogError("money effect \"{}\": {}", effectTemplate, built.ErrorText());
    if (!built.root) return nullptr;
    auto* effect = built.root->GetComponent<MoneyEffect>();
    if (!effect) {
        engine::LogError("money effect \"{}\": the template's root has no MoneyEffect", effectTemplate);
        return nullptr;
    }
    effect->typeMoveEffect = kind;
    effect->controller = this;
    built.root->SetActive(false);
    (parentPool ? parentPool : node())->AddChild(std::move(built.root));
    // The pool holds plain pointers, since ownership of the node has just moved to its parent.
    poolEffect.push_back(effect);
    return effect;
}

std::optional<engine::Vec2> MoneyEffectController::LayerPoint(engine::Vec3 world) const {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera there is no projection; the spawning code then falls back to
    // LayerOrigin.
    if (!camera) return std::nullopt;
    return ScreenToLayer(camera->WorldToScreenPoint(world));
}

engine::Vec2 MoneyEffectController::LayerOrigin() const {
    return ScreenToLayer({0, 0});
}

engine::Vec2 MoneyEffectController::ScreenToLayer(engine::Vec2 screen) const {
    const engine::Node* layer = parentPool ? parentPool : node();
    engine::Canvas* root = engine::Canvas::RootOf(layer);
    // With no canvas above the layer, screen coordinates are used unchanged.
    if (!root) return screen;
    // Undoes the two transforms from the outside in: screen to canvas, then canvas to layer. If
    // the canvas is drawn at scale 2 and the layer is shifted by (30, 0), screen (200, 100)
    // becomes canvas (100, 50) and then layer (70, 50).
    engine::Vec2 canvasPoint = root->CanvasToScreen().Inverse().Apply(screen);
    return engine::Canvas::NodeToCanvas(layer, root->node()).Inverse().Apply(canvasPoint);
}

// Lets a UI node serve as a spawn point, as the spawn methods take world positions and project
// them back through the main camera. A null node, a missing camera or a node without a screen
// point gives the world origin.
engine::Vec3 MoneyEffectController::WorldPointOf(engine::Node* uiNode) {
    engine::Camera* camera = engine::Camera::main();
    auto screen = uiNode ? engine::Renderer::Get().NodeScreenPoint(uiNode) : std::nullopt;
    if (!camera || !screen) return {};
    return camera->ScreenToWorldPoint(*screen);
}

namespace {
// Has to run before the effect's setter, which measures its follow offset from the position
// written here.
void Place(MoneyEffect* e, engine::Vec2 at) {
    e->node()->localPosition = {at.x, at.y, 0};
    e->node()->SetActive(true);
}
}  // namespace

// The arguments are taken by value because the routine goes on running after the spawning call has
// returned. A count of 0 or less spawns nothing, so actionCome never runs.
engine::Routine MoneyEffectController::GoDestination(engine::Vec3 posSpawn, Item itemType, int value,
                                                     std::function<void()> actionCome, engine::Vec3 posCome,
                                                     bool isFollowObject, engine::Node* objectFollow,
                                                     int count, bool onlyFirstActs) {
    // Spaced on a fixed real-time schedule, so frame rounding does not stretch the burst.
    double start = engine::Time().realtimeSinceStartup;
    for (int i = 0; i < count; ++i) {
        MoneyEffect* e = GetPool(TypeMoveEffect::MoveToCome);
        if (e) {
            engine::Random& random = engine::Random::Shared();
            // Shifts each icon by up to 0.3 world units on both axes so that a burst does not sit
            // on a single point.
            engine::Vec3 spread{random.Range(0.0f, 0.3f), random.Range(0.0f, 0.3f), 0};
            Place(e, LayerPoint(posSpawn + spread).value_or(LayerOrigin()));
            e->SetSpriteIcon(itemType);
            bool acts = !onlyFirstActs || i == 0;
            e->SetUpMoveCome(posCome, itemType, value, acts ? actionCome : nullptr, isFollowObject,
                             objectFollow);
        }
        // Deadlines count from the start, not from the previous spawn: 0.04, 0.08, 0.12 seconds
        // and so on. After a slow frame of 0.1 seconds the next deadlines have already passed, so
        // the burst catches up.
        double next = start + 0.04 * (i + 1);
        // The small tolerance keeps a rounding error in the clock sum from costing another frame.
        co_await engine::WaitUntil([next] { return engine::Time().realtimeSinceStartup + 1e-6 >= next; });
    }
}

void MoneyEffectController::SpawnEffect_GoDestination(engine::Vec3 posSpawn, Item itemType, int value,
                                                      std::function<void()> actionCome, engine::Vec3 posCome,
                                                      bool isFollowObject, engine::Node* objectFollow) {
    // Here value is also the number of icons, and each arrival runs actionCome: a value of 5 sends
    // five icons and calls it five times.
    StartRoutine(GoDestination(posSpawn, itemType, value, std::move(actionCome), posCome, isFollowObject,
                               objectFollow, value, false));
}

void MoneyEffectController::SpawnEffect_GoDestination2(engine::Vec3 posSpawn, Item itemType, int value,
                                                       std::function<void()> actionCome, engine::Vec3 posCome,
                                                       bool isFollowObject, engine::Node* objectFollow,
                                                       int NumSpawn) {
    // The icon count is separate from the amount, and actionCome belongs to the first icon alone.
    // An amount of 100 can thus be shown with 8 icons and credited once.
    StartRoutine(GoDestination(posSpawn, itemType, value, std::move(actionCome), posCome, isFollowObject,
                               objectFollow, NumSpawn, true));
}

void MoneyEffectController::SpawnEffect_FlyUp(engine::Vec3 posSpawn, Item itemType, const std::string& value,
                                              engine::Color colorText, bool isSpawnItemPlayer,
                                              bool isFollowObject, engine::Node* objectFollow) {
    MoneyEffect* e = GetPool(TypeMoveEffect::FlyUp);
    if (!e) return;
    Place(e, LayerPoint(posSpawn).value_or(LayerOrigin()));
    // The player variant takes the text itself and adds the sign. The other path goes through an
    // int, so "007" is shown as "+7".
    if (isSpawnItemPlayer) {
        e->SetMoveFlyUpCoinPlayer(itemType, value, colorText, isFollowObject, objectFollow);
    } else if (auto amount = MoneyEffect::ParseAmount(value)) {
        e->SetMoveFlyUp(itemType, *amount, colorText, isFollowObject, objectFollow);
    } else {
        // Callers pass amounts here; a text is still shown rather than a made-up number.
        e->SetMoveFlyUpText(itemType, value, colorText, isFollowObject, objectFollow);
    }
}

void MoneyEffectController::SpawnEffectText_FlyUp(engine::Vec3 posSpawn, const std::string& value,
                                                  engine::Color colorText, bool isSpawnItemPlayer,
                                                  bool isFollowObject, engine::Node* objectFollow) {
    MoneyEffect* e = GetPool(TypeMoveEffect::FlyUp);
    if (!e) return;
    Place(e, LayerPoint(posSpawn).value_or(LayerOrigin()));
    if (isSpawnItemPlayer)
        e->SetMoveTextFlyUpTypePlayer(value, colorText, isFollowObject, objectFollow);
    else
        e->SetMoveTextFlyUp(value, colorText, isFollowObject, objectFollow);
}

}  // namespace tessaline
