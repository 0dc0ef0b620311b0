#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;
class Label;
class CanvasGroup;
class SpriteRenderer;
class Camera;

// Tweens of render components: the component's node owns them (hiding or destroying it ends
// them) and the component is the target, so Kill(component) stops them. A null component gives
// an inactive tween.
Tween DOFade(Image* image, float to, float duration);
Tween DOFade(Label* label, float to, float duration);
Tween DOFade(CanvasGroup* group, float to, float duration);
Tween DOFade(SpriteRenderer* sprite, float to, float duration);
Tween DOColor(Image* image, Color to, float duration);
Tween DOColor(Label* label, Color to, float duration);
Tween DOColor(SpriteRenderer* sprite, Color to, float duration);
Tween DOFillAmount(Image* image, float to, float duration);
Tween DOOrthoSize(Camera* camera, float to, float duration);

}  // namespace engine
