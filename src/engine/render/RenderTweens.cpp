/*
 * Builds tweens from a pair of lambdas that read and write one field of a component. The lambdas
 * capture the raw pointer, so a tween must end before its component does; for images and labels,
 * Graphic's destructor sees to that by killing tweens on itself.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Writes only the alpha, so red, green and blue can change meanwhile.
template <class T>
Tween FadeColor(T* c, float to, float d) {
    if (!c) return {};
    return DOTo(
        c->node(), c, [c] { return c->color.a; }, [c](float v) { c->color.a = v; }, to, d);
}

// Writes all four channels, alpha included, so it competes with a DOFade running on the same
// component.
template <class T>
Tween TweenColor(T* c, Color to, float d) {
    if (!c) return {};
    return DOToColor(
        c->node(), c, [c] { return c->color; }, [c](Color v) { c->color = v; }, to, d);
}

}  // namespace

Tween DOFade(Image* image, float to, float d) {
    return FadeColor(image, to, d);
}
Tween DOFade(Label* label, float to, float d) {
    return FadeColor(label, to, d);
}
Tween DOFade(SpriteRenderer* sprite, float to, float d) {
    return FadeColor(sprite, to, d);
}

Tween DOFade(CanvasGroup* g, float to, float d) {
    if (!g) return {};
    return DOTo(
        g->node(), g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, d);
}

Tween DOColor(Image* image, Color to, float d) {
    return TweenColor(image, to, d);
}
Tween DOColor(Label* label, Color to, float d) {
    return TweenColor(label, to, d);
}
Tween DOColor(SpriteRenderer* sprite, Color to, float d) {
    return TweenColor(sprite, to, d);
}

Tween DOFillAmount(Image* image, float to, float d) {
    if (!image) return {};
    // The setter clamps, so a step outside 0..1 cannot leave fillAmount out of range.
    return DOTo(
        image->node(), image, [image] { return image->fillAmount; },
        [image](float v) { image->fillAmount = Clamp01(v); }, to, d);
}

Tween DOOrthoSize(Camera* camera, float to, float d) {
    if (!camera) return {};
    return DOTo(
        camera->node(), camera, [camera] { return camera->orthographicSize; },
        [camera](float v) { camera->orthographicSize = v; }, to, d);
}

}  // namespace engine
