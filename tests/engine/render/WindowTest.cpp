/*
 * Opens a real SDL window under the dummy driver and checks both directions of traffic through it.
 * One test resizes the window, maps a mouse position and reads a drawn frame back; the other
 * pushes SDL events and looks at what Window::PumpEvents leaves in Input and reports to the pause
 * callback. Renderer, Input and the pause callback are shared by the whole process, so TearDown
 * shuts the renderer down and clears the callback between tests.
 */
#include <SDL2/SDL.h>

#include "RenderFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"

using namespace engine;

// The dummy video driver gives a real (invisible) window and software renderer.
class WindowTest : public EngineTest {
  protected:
    // SDL reads the driver name when its video subsystem starts, so the variable has to be set
    // before the first InitWindow.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override {
        EngineTest::TearDown();
        Renderer::Get().Shutdown();
        // The callback set in the pump test captures a local vector by reference, so it must not
        // outlive that test.
        Window::SetPauseCallback(nullptr);
    }
};

TEST_F(WindowTest, LetterboxedOutputMapsTheMouseAndReadsBackFrames) {
    Renderer& r = Renderer::Get();
    std::string error;
    ASSERT_TRUE(r.InitWindow(540, 960, "test", &error)) << error;
    EXPECT_FALSE(r.IsHeadless());
    EXPECT_EQ(r.Width(), 540);
    // A height of 960 at 9:16 needs 540 of the 1000 pixels; the other 460 split into bars of 230,
    // which is why the mouse test below adds 230 to x.
    SDL_SetWindowSize(r.Window(), 1000, 960);  // wider than 9:16: bars left and right
    r.OnWindowResized();
    EXPECT_EQ(r.Width(), 540);
    EXPECT_EQ(r.Height(), 960);
    Vec2 p = r.WindowToOutput({230 + 270, 480});
    EXPECT_NEAR(p.x, 270, 0.5);
    EXPECT_NEAR(p.y, 480, 0.5);

    Node* canvas = Root()->CreateChild("canvas");
    canvas->AddComponent<Canvas>();
    Node* n = canvas->CreateChild("img");
    n->hasRect = true;
    n->sizeDelta = {1080, 960};  // the lower half of the canvas
    n->SetAnchoredPosition({0, -480});
    n->AddComponent<Image>()->color = {0, 1, 0, 1};
    std::vector<uint32_t> px;
    ASSERT_TRUE(r.Capture(&px, &error)) << error;
    ASSERT_EQ(px.size(), 540u * 960u);
    // Pixels are stored row by row from the top, so the index is row * 540 + column. Row 700 lies
    // below the middle line at 480 and shows the image, row 200 lies above it. The mask drops
    // alpha, and green is the middle byte whether red or blue comes first.
    EXPECT_EQ(px[700 * 540 + 270] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(px[200 * 540 + 270] & 0xFFFFFF, 0x000000u);
}

TEST_F(WindowTest, PumpQueuesPointerTextAndKeysAndReportsPauseChanges) {
    Renderer& r = Renderer::Get();
    std::string error;
    ASSERT_TRUE(r.InitWindow(540, 960, "test", &error)) << error;
    std::vector<bool> pauses;
    Window::SetPauseCallback([&](bool paused) { pauses.push_back(paused); });
    Input::Get().Clear();
    Window::PumpEvents();  // whatever the window sent at creation

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "é", sizeof(t.text.text));
    SDL_PushEvent(&t);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&k);
    // Focus and minimising overlap here: the window is still minimised when focus returns, so the
    // pause ends only with RESTORED. Four events therefore give two reports, true and then false.
    for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED,
                    SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event we{};
        we.type = SDL_WINDOWEVENT;
        we.window.event = w;
        SDL_PushEvent(&we);
    }
    EXPECT_TRUE(Window::PumpEvents());
    auto pointer = Input::Get().TakePointerEvents();
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointer[0].screen, (Vec2{100, 200}));
    EXPECT_EQ(Input::Get().TakeText(), (std::vector<std::string>{"é"}));
    auto keys = Input::Get().TakeKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, KeyEvent::Key::Backspace);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}))
        << "paused while unfocused or minimised, reported on change";

    // A quit request is what turns the result of PumpEvents to false; the batch above returned
    // true.
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_FALSE(Window::PumpEvents());
}
