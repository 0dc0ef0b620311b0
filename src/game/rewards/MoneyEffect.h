#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/content/ContentTypes.h"
#include "game/rewards/TypeMoveEffect.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace engine

namespace tessaline {

class MoneyEffectController;

// One pooled screen effect: reward icons that fly into a counter, or an icon with an amount,
// or a bare text, floating up and fading. Every tween runs on unscaled time. The effect's own
// position is its spawn point; childObj is the part that moves and scales.
class MoneyEffect : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "MoneyEffect"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void Update() override;

    TypeMoveEffect typeMoveEffect = TypeMoveEffect::MoveToCome;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* iconItem = nullptr;
    engine::Label* addValueTxt = nullptr;
    engine::Label* textContent = nullptr;
    bool isFollowObject = false;
    engine::Node* objectFollow = nullptr;
    engine::Vec3 offsetFollow;
    engine::Node* childObj = nullptr;
    MoneyEffectController* controller = nullptr;  // converts target positions to the effects layer

    // Pops in, then flies to the screen position of the world point posCome; hides itself and
    // runs actionCome on arrival.
    void SetUpMoveCome(engine::Vec3 posCome, Item itemType, int value, std::function<void()> actionCome,
                       bool isFollowObject, engine::Node* objectFollow);
    // The kind's icon from the gift catalogue; a kind missing from it hides the icon.
    void SetSpriteIcon(Item itemType);
    // Long rise with an amount: "-20" as is, otherwise "+3", "+0".
    void SetMoveFlyUp(Item itemType, int value, engine::Color colorText, bool isFollowObject = false,
                      engine::Node* objectFollow = nullptr);
    // Short rise with a text: "+" before a number, anything else unchanged.
    void SetMoveFlyUpCoinPlayer(Item itemType, const std::string& value, engine::Color colorText,
                                bool isFollowObject = false, engine::Node* objectFollow = nullptr);
    void SetMoveTextFlyUp(const std::string& value, engine::Color colorText, bool isFollowObject = false,
                          engine::Node* objectFollow = nullptr);
    void SetMoveTextFlyUpTypePlayer(const std::string& value, engine::Color colorText,
                                    bool isFollowObject = false, engine::Node* objectFollow = nullptr);
    // Long rise of an icon with a text that is not a number (callers should not need it).
    void SetMoveFlyUpText(Item itemType, const std::string& text, engine::Color colorText,
                          bool isFollowObject, engine::Node* objectFollow);

    // fromPoint + direction + (distance - 1) * unit(direction), with a zero unit vector for a
    // direction of length 0.00001 or less.
    static engine::Vec3 GetPointDistanceFromObject(float distance, engine::Vec3 direction,
                                                   engine::Vec3 fromPoint);

    bool IsFree() const;
    // An amount text: an optional sign, then decimal digits only ("+3", "-20", "7").
    static std::optional<int> ParseAmount(const std::string& text);

  private:
    struct FloatSpec {
        bool showIcon;
        float startScale, popDuration;
        float rise, riseDuration;
        float fadeDuration;
        bool fadeAfterRise;
    };
    void SetUpFollow(bool follow, engine::Node* target);
    void Reset(TypeMoveEffect kind);
    void RunFloat(const FloatSpec& f);
    // A text (no icon, no amount) that floats up as `spec` says.
    void FloatText(const std::string& value, engine::Color colorText, bool follow, engine::Node* target,
                   const FloatSpec& spec);
    void Finish();
    void SetText(engine::Label* label, const std::string& text, engine::Color color);
    void Show(engine::Node* n, bool visible);
    std::string iconPath_, valuePath_, textPath_, groupPath_, childPath_;
    uint64_t followId_ = 0;
};

}  // namespace tessaline
