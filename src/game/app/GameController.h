#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/app/Haptics.h"
#include "game/app/UseProfile.h"

namespace engine {
class Image;
}

namespace tessaline {

class AnalyticsController;
class ContentLibrary;
class DataContain;
class IAdsManager;
struct ItemDataWear;
class MoneyEffectController;
class MusicManager;
struct TypeChooseData;

// The app root: created with the start-up scene "Loading", it survives every scene change and
// holds the app-wide services. It runs the start-up (consent, then the services, then "Home"
// after a 4-second hold), drives the loading bar, and changes scenes behind a black fade.
class GameController : public engine::Behaviour {
  public:
    static inline GameController* Instance = nullptr;

    const char* TypeName() const override { return "GameController"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    GameController();
    ~GameController() override;

    // The services on the root's template (its sibling components); the root never creates them.
    MoneyEffectController* moneyEffectController = nullptr;
    UseProfile* useProfile = nullptr;
    DataContain* dataContain = nullptr;
    MusicManager* musicManager = nullptr;
    IAdsManager* admobAds = nullptr;
    tessaline::AnalyticsController* AnalyticsController = nullptr;
    std::shared_ptr<ItemDataWear> itemDataAll;
    std::shared_ptr<TypeChooseData> typeChoose;
    engine::Image* progressBar = nullptr;
    float timer = 0;
    Haptics haptics;
    // The content records of the run, loaded once and shared by every scene.
    std::unique_ptr<ContentLibrary> contentLibrary;

    // Services start after the consent answer, in the order of the start-up.
    void Init();
    // Changes scene behind a black fade of rate 1.2; ignored while a fade runs.
    void LoadScene(const std::string& sceneName);
    // The duel's show-by-time interstitial; without an ad manager the close action runs at once.
    void ShowInterByTime(const std::string& eventLogShow, std::function<void()> actiontClose, bool isInGame);
    // Floats the localized "s_not_video" notice in red from a world position.
    void ShowFailVideo(engine::Vec3 pos);

    bool IsInitialised() const { return initialised_; }
    double ConsentAnsweredAt() const { return consentAnsweredAt_; }

  private:
    engine::Routine LoadingBar();
    engine::Routine LoadFirstScene();

    UseProfile profile_;
    std::string progressBarPath_;
    std::string itemDataAllPath_ = "Catalogues/HairAll";
    std::string typeChoosePath_ = "Data/TypeChoose";
    engine::RoutineHandle loadingBar_;
    bool initialised_ = false;
    double consentAnsweredAt_ = -1;
};

}  // namespace tessaline
