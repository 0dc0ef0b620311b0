/*
 * Builds a dialog out of engine nodes under the persistent root and passes the user's choice to
 * the caller's callback. Present clears any earlier form, lays out a dimmed backdrop and a panel,
 * then ties both buttons to one shared closure that removes the form and reports the answer. No
 * pointer to the form is kept: the node's name is what IsShowing and the next Present look it up
 * by.
 */
#include "services/consent/ConsentFormView.h"

#include <memory>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace services {

namespace {

constexpr const char* kFormName = "ConsentForm";

engine::Node* Rect(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Node* n = parent->CreateChild(name);
    n->hasRect = true;
    n->sizeDelta = size;
    n->SetAnchoredPosition(pos);
    return n;
}

engine::Label* Text(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, float fontSize, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::UpperLeft) {
    engine::Node* n = Rect(parent, name, pos, size);
    auto* label = n->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = align;
    label->lineSpacing = 1.15f;
    return label;
}

engine::Button* ButtonBox(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                          const std::string& caption, engine::Color fill, engine::Color textColor) {
    engine::Node* n = Rect(parent, name, pos, size);
    n->AddComponent<engine::Image>()->color = fill;
    auto* button = n->AddComponent<engine::Button>();
    // The label has the button's own size and sits at its centre, so the centred caption lands in
    // the middle of the box.
    engine::Label* label =
        Text(n, "label", {0, 0}, size, caption, 40, textColor, engine::TextAnchor::MiddleCenter);
    label->wrap = false;
    return button;
}

}  // namespace

bool ConsentFormView::IsShowing() {
    return engine::Engine::Get().PersistentRoot()->Find(kFormName) != nullptr;
}

// A form that is still showing is replaced, not reused: its nodes are destroyed and its callback
// is not run from here.
void ConsentFormView::Present(std::function<void(bool consented)> answer) {
    engine::Node* root = engine::Engine::Get().PersistentRoot();
    if (engine::Node* old = root->Find(kFormName)) old->Destroy();
    engine::Node* form = root->CreateChild(kFormName);
    form->hasRect = true;
    auto* canvas = form->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 31000;  // over the game, under a scene fade
    form->sortingOrder = canvas->sortingOrder;
    form->AddComponent<engine::CanvasGroup>();

    engine::Node* dim = form->CreateChild("dim");
    dim->SetStretch();
    dim->AddComponent<engine::Image>()->color = {0.08f, 0.05f, 0.12f, 0.6f};

    const engine::Color ink{0.13f, 0.13f, 0.16f, 1};
    const engine::Color grey{0.36f, 0.37f, 0.42f, 1};
    const engine::Color blue{0.10f, 0.45f, 0.91f, 1};
    engine::Node* panel = Rect(form, "panel", {0, -60}, {940, 1180});
    panel->AddComponent<engine::Image>()->color = engine::Color::White();
    // Positions run from the panel's centre, so its top edge is at 1180 / 2 = 590. A strip 20 high
    // centred at 580 covers 570 to 590 and lies flush with that edge.
    Rect(panel, "accent", {0, 580}, {940, 20})->AddComponent<engine::Image>()->color = blue;

    Text(panel, "title", {0, 430}, {820, 200},
         "Tessaline asks for your consent to use your personal data to:", 50, ink);
    Text(panel, "purposes", {0, 200}, {820, 250},
         "\xE2\x80\xA2 Personalised advertising and content, advertising and content measurement, audience "
         "research and services development\n\xE2\x80\xA2 Store and/or access information on a device",
         36, ink);
    Text(panel, "details", {0, -60}, {820, 260},
         "Your personal data will be processed and information from your device (cookies, unique identifiers "
         "and "
         "other device data) may be stored by, accessed by and shared with our partners, or used "
         "specifically by "
         "this app. You can change your choice at any time in the app's settings.",
         30, grey);

    // Each button's listener holds its own copy of the closure, so the callback sits behind a
    // shared pointer: whichever button is pressed first empties it for both.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(answer));
    // The closure keeps the id and not the node pointer, because the form may already be gone by
    // the time a button's listener runs; the lookup then finds nothing.
    uint64_t formId = form->id();
    auto choose = [finish, formId](bool consented) {
        if (engine::Node* f = engine::Engine::Get().FindNodeById(formId)) f->Destroy();
        // The callback is taken out and the shared slot cleared before the call, so a second
        // press, or one made from inside the callback, does not answer twice.
        auto done = std::move(*finish);
        *finish = nullptr;
        if (done) done(consented);
    };
    ButtonBox(panel, "btnConsent", {0, -300}, {820, 120}, "Consent", blue, engine::Color::White())
        ->onClick.AddListener([choose] { choose(true); });
    ButtonBox(panel, "btnDoNotConsent", {0, -450}, {820, 120}, "Do not consent", {0.92f, 0.94f, 0.98f, 1},
              blue)
        ->onClick.AddListener([choose] { choose(false); });
}

}  // namespace services
