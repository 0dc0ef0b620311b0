// The start-up step before the first scene, and the second loading screen.
#include "AppFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "game/app/ApplicationStart.h"
#include "game/app/IService.h"
#include "game/app/MessageBus.h"
#include "game/app/ServiceLocator.h"
#include "game/app/scenes/StartLoading.h"

using namespace tessaline;
using engine::Node;

namespace {

// Notes when it starts and whether the localization service had started before it.
struct StartupProbe : IService {
    // Set by Init, so the test can tell a start-up step that skipped the service from one that ran
    // it too early.
    bool started = false;
    bool localizationFirst = false;
    void Init() override {
        started = true;
        // The load hook stands for localization having started. It is read inside Init because
        // only the state at that moment shows the order; after the whole step the hook is set.
        localizationFirst = LocalizationAsset::Get().HasLoadHook();
    }
};

struct StartUpStepTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        QuietLog();
        MakeContent();
        engine::RegisterEngineComponents();
        // Any scene name yields an empty node, so the tests can load scenes without a file behind
        // them.
        engine::SceneManager::Get().SetBuilder(
            [](const std::string& name, std::string*) { return std::make_unique<Node>(name); });
    }
    void TearDown() override {
        // The start-up step was given a pointer to a local of the test body, which is gone by now,
        // so it is cleared before Shutdown.
        ApplicationStart::SetServiceStartup(nullptr);
        ApplicationStart::Shutdown();
        ServiceLocator::ResetAll();
        AppTest::TearDown();
    }
};

}  // namespace

TEST_F(StartUpStepTest, ServicesStartInOrderAndTheMessageBusEmptiesWithEveryUnload) {
    StartupProbe probe;
    ApplicationStart::SetServiceStartup(&probe);
    ApplicationStart::OnStartBeforeSceneLoad();
    EXPECT_TRUE(probe.started);
    EXPECT_FALSE(probe.localizationFirst) << "the service start-up comes before localization";
    EXPECT_TRUE(LocalizationAsset::Get().HasLoadHook());

    auto bus = ServiceLocator::Resolve<MessageBus>();
    ASSERT_TRUE(bus);
    // An int plays the part of a service that belongs to the current scene.
    ServiceLocator::Register(std::make_shared<int>(7));
    bus->Subscribe("ping", [] {});
    engine::SceneManager::Get().LoadScene("A");
    Step();
    EXPECT_EQ(bus->HandlerCount(), 1u) << "nothing was unloaded yet";
    // Loading B unloads A. That unload removes the subscription and the int, while the bus object
    // itself stays the same.
    engine::SceneManager::Get().LoadScene("B");
    Step();
    EXPECT_EQ(bus->HandlerCount(), 0u);
    EXPECT_EQ(ServiceLocator::Resolve<int>(), nullptr) << "scene services go with the scene";
    EXPECT_EQ(ServiceLocator::Resolve<MessageBus>(), bus) << "the app-wide bus stays registered";
}

TEST_F(StartUpStepTest, SecondLoadingScreenFollowsTheDuelLoadAndCyclesItsText) {
    // The duel cannot be built here, so the screen stays and shows the whole load.
    engine::SceneManager::Get().SetBuilder([](const std::string&, std::string*) { return nullptr; });
    Node* screen = Root()->CreateChild("loading");
    // Attaching hands over ownership, so the raw pointer is taken first: the fields can be filled
    // before the component goes live, and the test can still read them afterwards.
    auto* loading = std::make_unique<StartLoading>().release();
    loading->progressBar = screen->CreateChild("bar")->AddComponent<engine::Image>();
    // Neither 0.7 nor the frame rate of 30 below is an expected result, so the later 0 and 60 can
    // only come from the screen.
    loading->progressBar->fillAmount = 0.7f;
    loading->txtLoading = screen->CreateChild("txt")->AddComponent<engine::Label>();
    engine::Time().targetFrameRate = 30;
    screen->AttachComponent(std::unique_ptr<engine::Behaviour>(loading));
    std::vector<float> fills;
    for (int i = 0; i < 4; ++i) {
        Step();
        fills.push_back(loading->progressBar->fillAmount);
    }
    EXPECT_EQ(engine::Time().targetFrameRate, 60);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_FLOAT_EQ(fills[0], 0) << "the bar starts empty";
    // The load's progress is divided by 0.9: 0.3 / 0.9 fills about a third of the bar, and 0.9 /
    // 0.9 fills it.
    EXPECT_NEAR(fills[1], 0.3f / 0.9f, 1e-4);
    EXPECT_NEAR(fills[2], 1.0f, 1e-4) << "0.9 of the load is a full bar";

    std::vector<std::string> seen = {loading->txtLoading->text};
    // The text changes once a second and goes back to one dot after three, so three waits add
    // three entries to the first.
    for (int s = 0; s < 3; ++s) {
        Wait(1);
        seen.push_back(loading->txtLoading->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOADING .", "LOADING ..", "LOADING ...", "LOADING ."}));
}
