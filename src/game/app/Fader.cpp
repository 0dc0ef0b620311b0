/*
 * Covers the screen, changes the scene behind the cover and uncovers it again. Initiate::Fade
 * admits one fade at a time and Create builds its overlay; FadeIt then calls Step once a frame
 * until the fade is over. The scene manager's loaded event turns the fade round, and the last step
 * clears areWeFading so that the next request is accepted.
 */
#include "game/app/Fader.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"
#include "game/app/Initiate.h"

namespace tessaline {

void Initiate::Fade(const std::string& scene, engine::Color col, float multiplier) {
    // A request made during a fade is dropped, not queued.
    if (areWeFading) return;
    areWeFading = true;
    Fader::Create(scene, col, multiplier);
}

Fader* Fader::Create(const std::string& scene, engine::Color col, float multiplier) {
    engine::Node* n = engine::Engine::Get().PersistentRoot()->CreateChild("Fader");
    n->hasRect = true;
    n->SetStretch();
    auto* canvas = n->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::Overlay;
    canvas->sortingOrder = 32000;  // above every popup and effect
    n->sortingOrder = canvas->sortingOrder;
    auto* group = n->AddComponent<engine::CanvasGroup>();
    engine::Node* cover = n->CreateChild("bg");
    cover->SetStretch();
    auto* image = cover->AddComponent<engine::Image>();
    auto* fader = n->AddComponent<Fader>();
    fader->myCanvas = group;
    fader->bg = image;
    fader->fadeDamp = multiplier;
    fader->fadeScene = scene;
    fader->fadeColor = col;
    fader->start = true;
    image->color = col;
    group->alpha = 0;
    fader->loadedListener_ = engine::SceneManager::Get().AddLoadedListener([fader](const std::string&) {
        // The new scene is in: uncover, with a second routine alongside the first.
        fader->isFadeIn = true;
        fader->StartRoutine(fader->FadeIt());
    });
    return fader;
}

void Fader::Start() {
    if (start) StartRoutine(FadeIt());
}

// The listener holds a raw pointer to this fader, so it must go before the object does.
void Fader::OnDestroy() {
    if (loadedListener_) engine::SceneManager::Get().RemoveListener(loadedListener_);
    loadedListener_ = 0;
}

// After the load two routines may call this in one frame; the second sees a delta of 0. Once
// finished_ is set, later calls stop at once, so the flag is cleared and the node destroyed a
// single time.
bool Fader::Step() {
    if (finished_) return false;
    float now = static_cast<float>(engine::Time().time);
    // Every routine stamps lastTime, so in a frame only the first to step moves the cover.
    float delta = firstStep_ ? 0.0f : (now - lastTime) * fadeDamp;
    // lastTime starts at 0, so without this flag the first delta would span all game time so far
    // and cover the screen in one jump.
    firstStep_ = false;
    if (!isFadeIn && startedLoading && !engine::SceneManager::Get().IsLoading()) {
        // The load was issued and no scene came: uncover the old one rather than stay black.
        isFadeIn = true;
    }
    if (!isFadeIn) {
        bool wasCovered = alpha >= 1;
        // Alpha grows by fadeDamp per second: at 1.2 full cover takes 1 / 1.2, about 0.83 s. The
        // load is issued on the step that reaches 1, and startedLoading keeps it to one.
        alpha = std::min(alpha + delta, 1.0f);
        if (alpha >= 1 && !wasCovered && !startedLoading) {
            startedLoading = true;
            engine::SceneManager::Get().LoadScene(fadeScene);
        }
    } else {
        if (alpha <= 0) {
            finished_ = true;
            Initiate::areWeFading = false;
            node()->Destroy();
            return false;
        }
        alpha = std::max(alpha - delta, 0.0f);
    }
    lastTime = now;
    if (myCanvas) myCanvas->alpha = alpha;
    return true;
}

engine::Routine Fader::FadeIt() {
    while (Step()) co_await engine::NextFrame();
}

}  // namespace tessaline
