/*
 * Takes the app root from start-up to the first game scene, then serves scene changes,
 * interstitial requests and the no-video message. Awake claims the single Instance and wires the
 * profile, audio and content; Start keeps the node across scenes, runs the loading bar and asks
 * for consent. The answer leads to Init, which starts ads and music and launches the delayed load
 * of Home. Until that load begins LoadingBar drives the bar, and from then on LoadFirstScene does.
 */
#include "game/app/GameController.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"
#include "game/GameSetup.h"
#include "game/app/IAdsManager.h"
#include "game/app/Initiate.h"
#include "game/app/OrvaneUMP.h"
#include "game/app/audio/MusicManager.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/content/ContentLibrary.h"
#include "game/rewards/DataContain.h"
#include "game/rewards/MoneyEffectController.h"

namespace tessaline {

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    progressBarPath_ = ctx.String(props, "progressBar", progressBarPath_);
    itemDataAllPath_ = ctx.String(props, "itemDataAll", itemDataAllPath_);
    typeChoosePath_ = ctx.String(props, "typeChoose", typeChoosePath_);
}

void GameController::Bind(engine::LayoutContext& ctx) {
    // The bar belongs to the start-up scene's canvas, found from the scene's root.
    if (!progressBarPath_.empty()) progressBar = ctx.Require<engine::Image>(progressBarPath_);
    if (progressBar) progressBar->type = engine::ImageType::Filled;  // a bar fills, whatever its art says
}

void GameController::Awake() {
    if (Instance && Instance != this) {
        // One root per run: a second copy would start a second consent flow.
        node()->Destroy();
        return;
    }
    Instance = this;
    useProfile = &profile_;
    musicManager = node()->GetComponent<MusicManager>();
    moneyEffectController = node()->GetComponent<MoneyEffectController>();
    dataContain = node()->GetComponent<DataContain>();
    admobAds = node()->GetComponent<IAdsManager>();
    // The profile and its hooks are wired here, ahead of the consent answer in Start, because Init
    // already reads the profile and starts the music.
    if (musicManager) {
        musicManager->SetProfile(useProfile);
        profile_.SetAudioHook(musicManager);
    }
    profile_.SetHapticsHook(&haptics);
    contentLibrary = std::make_unique<ContentLibrary>(engine::Assets::Get().ContentDir());
    itemDataAll = contentLibrary->Load<ItemDataWear>(itemDataAllPath_);
    typeChoose = contentLibrary->Load<TypeChooseData>(typeChoosePath_);
}

void GameController::Start() {
    // A copy turned away in Awake must not start a second bar or consent request, even if its
    // Start still runs.
    if (Instance != this) return;
    node()->DontDestroyOnLoad();
    loadingBar_ = StartRoutine(LoadingBar());
    OrvaneUMP::ShowConsentForm([this](bool consent) {
        // The answer can come after this root was replaced or destroyed. Only the static Instance
        // is compared, so no member is touched before the check.
        if (Instance != this) return;
        useProfile->SetIsTrackedPremission(consent);
        consentAnsweredAt_ = engine::Time().time;
        Init();
    });
}

void GameController::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the pointer to the real root.
    if (Instance == this) Instance = nullptr;
}

engine::Routine GameController::LoadingBar() {
    while (timer < 1) {
        co_await engine::WaitForFixedUpdate();
        // Counts fixed updates, not seconds: at 0.005 a step the bar needs about 200 of them to
        // fill.
        timer += 0.005f;
        if (progressBar) progressBar->fillAmount = std::min(timer, 1.0f);
    }
}

void GameController::Init() {
    // Guards against a second consent answer, which would start the ads, the music and the first
    // scene load again.
    if (initialised_) return;
    initialised_ = true;
    engine::Time().targetFrameRate = 60;
    useProfile->SetCurrentLevelPlay(useProfile->CurrentLevel());
    if (admobAds) admobAds->Init();
    if (musicManager) musicManager->Init();
    StartRoutine(LoadFirstScene());
    haptics.SetHapticsEnabled(useProfile->OnVibration());
    // Release builds run silent; headless runs are the QA tools and keep their log.
    if (!Config().headless) engine::SetLogEnabled(false);
}

engine::Routine GameController::LoadFirstScene() {
    co_await engine::WaitForSeconds(4.0f);
    // Stopped before the load reports progress; otherwise both routines would write fillAmount and
    // the bar would jump.
    if (loadingBar_) StopRoutine(loadingBar_);
    loadingBar_ = {};
    auto op = engine::SceneManager::Get().LoadSceneAsync("Home");
    while (!op->isDone) {
        // Load progress is added to where the timer stopped, so the bar never falls back: from
        // 0.6, progress 0.3 shows 0.9, and 0.5 is clamped to 1.
        if (progressBar) progressBar->fillAmount = engine::Clamp01(timer + op->progress);
        co_await engine::NextFrame();
    }
    progressBar = nullptr;  // it went with the start-up scene
    engine::Time().timeScale = 1;
}

void GameController::LoadScene(const std::string& sceneName) {
    Initiate::Fade(sceneName, engine::Color::Black(), 1.2f);
}

void GameController::ShowInterByTime(const std::string& eventLogShow, std::function<void()> actiontClose,
                                     bool isInGame) {
    // The callback is moved into the ad layer, which then has charge of it; the return keeps it
    // from also being run below.
    if (admobAds) {
        admobAds->ShowInterByTime(eventLogShow, std::move(actiontClose), isInGame);
        return;
    }
    // No ad layer: the caller goes on at once, as it would after a paced-out request.
    if (actiontClose) actiontClose();
}

void GameController::ShowFailVideo(engine::Vec3 pos) {
    if (!moneyEffectController) return;
    moneyEffectController->SpawnEffectText_FlyUp(pos, LocalizationAsset::Get().GetText("s_not_video"),
                                                 engine::Color{1, 0, 0, 1}, false, false, nullptr);
}

}  // namespace tessaline
