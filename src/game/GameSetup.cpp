#include "game/GameSetup.h"

#include "game/ads/AdsComponents.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/GameServices.h"
#include "services/ServiceDriverCommands.h"
#include "services/ServiceStandIns.h"
#include "services/core/BuildSettings.h"

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"
#include "game/app/AppDriverCommands.h"
#include "game/app/AppLinks.h"
#include "game/app/ApplicationStart.h"
#include "game/app/DisableMe.h"
#include "game/app/GameController.h"
#include "game/app/Initiate.h"
#include "game/app/SafeAreaTop.h"
#include "game/app/ServiceLocator.h"
#include "game/app/audio/MusicManager.h"
#include "game/app/audio/PlayMusic.h"
#include "game/app/audio/PlaySoundOnClick.h"
#include "game/app/audio/PlaySoundOnEnable.h"
#include "game/app/boxes/BaseBox.h"
#include "game/app/boxes/BoxController.h"
#include "game/app/boxes/TweenAnimation.h"
#include "game/app/localize/LanguageBox.h"
#include "game/app/localize/LanguageItem.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/app/localize/UILocalize.h"
#include "game/app/localize/UILocalizeFirstUpper.h"
#include "game/app/localize/UILocalizeToUpper.h"
#include "game/app/localize/UILocalizeWithNumber.h"
#include "game/app/scenes/GamePlayController.h"
#include "game/app/scenes/GameScene.h"
#include "game/app/scenes/HomeControllerBase.h"
#include "game/app/scenes/HomeScene.h"
#include "game/app/scenes/StartLoading.h"
#include "game/app/settings/SettingController.h"
#include "game/rewards/DataContain.h"
#include "game/rewards/DialogueRate.h"
#include "game/rewards/MoneyEffect.h"
#include "game/rewards/MoneyEffectController.h"
#include "services/consent/ConsentFormView.h"
#include "services/consent/ConsentSimulator.h"

namespace tessaline {

namespace {
GameConfig config;
}

// Keeps a copy, so later edits to the caller's struct have no effect until this is called again.
void Configure(const GameConfig& c) {
    config = c;
}
const GameConfig& Config() {
    return config;
}

// Runs again on every StartGame, relaunches included, so registering the same name twice has to be
// acceptable.
void RegisterGameComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<GameController>("GameController");
    r.Register<MusicManager>("MusicManager");
    r.Register<PlayMusic>("PlayMusic");
    r.Register<PlaySoundOnEnable>("PlaySoundOnEnable");
    r.Register<PlaySoundOnClick>("PlaySoundOnClick");
    r.Register<BoxController>("BoxController");
    r.Register<BaseBox>("BaseBox");
    r.Register<TweenAnimation>("TweenAnimation");
    r.Register<DisableMe>("DisableMe");
    r.Register<SafeAreaTop>("SafeAreaTop");
    r.Register<UILocalize>("UILocalize");
    r.Register<UILocalizeFirstUpper>("UILocalizeFirstUpper");
    r.Register<UILocalizeToUpper>("UILocalizeToUpper");
    r.Register<UILocalizeWithNumber>("UILocalizeWithNumber");
    r.Register<LanguageBox>("LanguageBox");
    r.Register<LanguageItem>("LanguageItem");
    r.Register<SettingController>("SettingController");
    r.Register<HomeScene>("HomeScene");
    r.Register<GameScene>("GameScene");
    r.Register<HomeControllerBase>("HomeControllerBase");
    r.Register<GamePlayController>("GamePlayController");
    r.Register<StartLoading>("StartLoading");
    r.Register<DataContain>("DataContain");
    r.Register<MoneyEffectController>("MoneyEffectController");
    r.Register<MoneyEffect>("MoneyEffect");
    r.Register<DialogueRate>("DialogueRate");
}

namespace {
// The build settings beside the content folder; the sample stands in until a build has its own.
std::string BuildSettingsFile() {
    namespace fs = std::filesystem;
    // "build/content" gives "build", while plain "content" gives an empty base and so a path
    // relative to the working directory. A trailing slash would make the content folder itself the
    // base.
    fs::path base = fs::path(config.contentDir.empty() ? "content" : config.contentDir).parent_path();
    for (const char* name : {"config/build_settings.json", "config/build_settings.sample.json"}) {
        std::error_code ec;
        // The error_code overload treats a path that cannot be examined as absent instead of
        // throwing.
        if (fs::is_regular_file(base / name, ec)) return (base / name).string();
    }
    // Empty means neither file was found; both callers test for it.
    return {};
}
}  // namespace

void StartGame() {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    RegisterAdsComponents();

    // The outside SDKs' stand-ins: per-build values, the simulators' settings from services.json,
    // real worker threads in a window; the service start-up runs in the start-up step.
    static bool servicesConfigured = false;
    // Static, so a relaunch in the same process keeps the settings of the first start.
    if (!servicesConfigured) {
        servicesConfigured = true;
        std::string settings = BuildSettingsFile();
        // Without a file the default-constructed settings apply.
        services::BuildSettings::SetCurrent(settings.empty() ? services::BuildSettings{}
                                                             : services::BuildSettings::Load(settings));
    }
    // Outside the guard, so the window mode and the data directory are applied on every start.
    services::ServiceStandIns::Get().SetWindowed(!config.headless);
    if (!config.dataDir.empty()) services::ServiceStandIns::Get().ConfigureFromDataDir(config.dataDir);
    // Has to be in place before the start-up step queued below runs.
    ApplicationStart::SetServiceStartup(&GameServices::Instance());

    auto& consent = services::ConsentSimulator::Get();
    static bool configured = false;
    if (!configured) {
        // A player at a window sees the form on a first launch; headless runs ask for it explicitly.
        // A relaunch keeps whatever the driver set since.
        configured = true;
        // Set before the services file is read, so that whatever the file sets comes last and
        // wins.
        consent.config().status =
            config.headless ? services::ConsentStatus::NotRequired : services::ConsentStatus::Required;
        if (!config.dataDir.empty()) consent.LoadServicesFile(config.dataDir + "/services.json");
    }
    consent.SetPresenter(services::ConsentFormView::Present);

    // Read on every start; with no settings file the links stay as they are.
    if (std::string file = BuildSettingsFile(); !file.empty()) AppLinks::Load(file);

    // The start-up step runs at the first frame, before the first scene.
    engine::Engine::Get().RunLate([] {
        ApplicationStart::OnStartBeforeSceneLoad();
        // In the same callback as the start-up step, which therefore finishes before the loading
        // scene is requested.
        engine::SceneManager::Get().LoadScene("Loading");
    });
}

// Needs the scene still alive, since the profile is read through GameController::Instance; with no
// controller, null is passed instead.
void StopGame() {
    // The user properties reported at quit.
    AnalyticsController::SetUserProperties(GameController::Instance ? GameController::Instance->useProfile
                                                                    : nullptr);
    services::ServiceStandIns::Get().Shutdown();  // joins the SDK worker threads
    ApplicationStart::Shutdown();
    // Comes last so that preferences written by the steps above are saved too.
    engine::Prefs().Flush();
}

void RelaunchGame() {
    // What a new process would start from, with the same data directory.
    StopGame();
    // Resets follow StopGame, which still needs the live controller and joins the worker threads
    // first. Everything reset from here on is process-wide state that a new process would have
    // started without.
    engine::Engine::Get().Reset();
    engine::SceneManager::Get().Reset();
    engine::Time().Reset();
    engine::ObjectPool::ClearAll();
    ServiceLocator::ResetAll();
    LocalizationAsset::Get().Reset();
    // A relaunch in the middle of a fade would otherwise leave this flag set.
    Initiate::areWeFading = false;
    auto& audio = engine::AudioSystem::Get();
    // Starts the audio again with the directory and device choice it already had.
    audio.Init(audio.AudioDir(), audio.HasDevice());
    // The consent config set under StartGame's static flag is not applied again, so what a driver
    // changed there is not overwritten by the start below.
    services::ConsentSimulator::Get().ResetRun();
    engine::SetLogEnabled(true);
    // config is untouched by the resets, so the new run uses the same directories and headless
    // mode.
    StartGame();
}

void RegisterDriverCommands(engine::Driver& driver) {
    AppDriverCommands::Register(driver);
    services::RegisterServiceDriverCommands(driver);
}

}  // namespace tessaline
