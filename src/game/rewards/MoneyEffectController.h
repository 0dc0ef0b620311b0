#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/content/ContentTypes.h"
#include "game/rewards/TypeMoveEffect.h"

namespace engine {
class Node;
}

namespace tessaline {

class MoneyEffect;

// Spawns the currency effects on a screen-space layer above all scenes, from a pool that only
// grows. Positions come in as world positions of the scene camera and are converted to the
// layer through the main camera.
class MoneyEffectController : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "MoneyEffectController"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;

    std::string effectTemplate = "UI/MoneyEffect";
    std::vector<MoneyEffect*> poolEffect;  // every effect ever made, in creation order
    engine::Node* parentPool = nullptr;

    // `value` icons fly from around posSpawn into posCome, 0.04 s apart; each runs actionCome.
    void SpawnEffect_GoDestination(engine::Vec3 posSpawn, Item itemType, int value,
                                   std::function<void()> actionCome, engine::Vec3 posCome,
                                   bool isFollowObject = false, engine::Node* objectFollow = nullptr);
    // NumSpawn icons; only the first runs actionCome.
    void SpawnEffect_GoDestination2(engine::Vec3 posSpawn, Item itemType, int value,
                                    std::function<void()> actionCome, engine::Vec3 posCome,
                                    bool isFollowObject, engine::Node* objectFollow, int NumSpawn);
    void SpawnEffect_FlyUp(engine::Vec3 posSpawn, Item itemType, const std::string& value,
                           engine::Color colorText, bool isSpawnItemPlayer, bool isFollowObject = false,
                           engine::Node* objectFollow = nullptr);
    void SpawnEffectText_FlyUp(engine::Vec3 posSpawn, const std::string& value, engine::Color colorText,
                               bool isSpawnItemPlayer, bool isFollowObject = false,
                               engine::Node* objectFollow = nullptr);
    // A free effect of that kind, made from the template when none is free; nullptr without one.
    MoneyEffect* GetPool(TypeMoveEffect kind);

    // A world position as a point of the effects layer (its local units); nullopt without a
    // main camera.
    std::optional<engine::Vec2> LayerPoint(engine::Vec3 world) const;
    // The screen origin as a point of the effects layer.
    engine::Vec2 LayerOrigin() const;
    // The world point under a node of a screen canvas (a button), for spawning at it.
    static engine::Vec3 WorldPointOf(engine::Node* uiNode);

  private:
    engine::Vec2 ScreenToLayer(engine::Vec2 screen) const;
    engine::Routine GoDestination(engine::Vec3 posSpawn, Item itemType, int value,
                                  std::function<void()> actionCome, engine::Vec3 posCome, bool isFollowObject,
                                  engine::Node* objectFollow, int count, bool onlyFirstActs);
    std::string parentPath_;
};

}  // namespace tessaline
