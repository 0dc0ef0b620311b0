/*
 * Connects the settings panel's widgets to the player's profile. Deserialize stores the layout
 * paths, Bind resolves them against the panel's own node and attaches the click handlers, and
 * Start shows the faces the profile asks for. From then on each switch goes through a Setup method
 * that writes the profile and then swaps the two faces. The remaining actions open a box or a link
 * or toggle the panel's node, and InvokeAction reaches them by name.
 */
#include "game/app/settings/SettingController.h"

#include "engine/layout/Layout.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/app/AppLinks.h"
#include "game/app/GameController.h"
#include "game/app/localize/LanguageBox.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/rewards/DialogueRate.h"

namespace tessaline {

namespace {
// Without a game controller all calls share one static profile, so setters and getters still work
// on the same object.
UseProfile& Profile() {
    static UseProfile fallback;
    return GameController::Instance ? *GameController::Instance->useProfile : fallback;
}
// Either face may be null when the layout gave no path for it; the other is still set.
void Faces(engine::Node* on, engine::Node* off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}
}  // namespace

void SettingController::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    // The order is a contract with Bind: indexes 0 to 5 are the faces, on before off, and 6 is the
    // language label.
    const char* keys[] = {"onMusic",   "offMusic",   "onSound",    "offSound",
                          "onVibrate", "offVibrate", "txtLanguage"};
    for (int i = 0; i < 7; ++i) paths_[i] = ctx.String(props, keys[i]);
    languagePath_ = ctx.String(props, "btnLanguage");
    ratePath_ = ctx.String(props, "btnRate");
    privacyPath_ = ctx.String(props, "btnPrivacy");
    termsPath_ = ctx.String(props, "btnTerms");
    closePath_ = ctx.String(props, "btnClose");
}

void SettingController::BindClick(engine::LayoutContext& ctx, const std::string& path,
                                  std::function<void()> action) {
    if (path.empty()) return;
    if (auto* button = ctx.Require<engine::Button>(path, node()))
        button->onClick.AddListener(std::move(action));
}

void SettingController::Bind(engine::LayoutContext& ctx) {
    // Same order as the keys in Deserialize, so paths_[2] fills onSound. Reordering only one of
    // the lists would make a switch show the wrong faces.
    engine::Node** faces[] = {&onMusic, &offMusic, &onSound, &offSound, &onVibrate, &offVibrate};
    for (int i = 0; i < 6; ++i)
        if (!paths_[i].empty()) *faces[i] = ctx.RequireNode(paths_[i], node());
    if (!paths_[6].empty()) txtLanguage = ctx.Require<engine::Label>(paths_[6], node());
    // Tapping the face that shows a state switches to the other one.
    BindClick(ctx, paths_[0], [this] { SetupMusic(false); });
    BindClick(ctx, paths_[1], [this] { SetupMusic(true); });
    BindClick(ctx, paths_[2], [this] { SetupSound(false); });
    BindClick(ctx, paths_[3], [this] { SetupSound(true); });
    BindClick(ctx, paths_[4], [this] { SetupVibrate(false); });
    BindClick(ctx, paths_[5], [this] { SetupVibrate(true); });
    BindClick(ctx, languagePath_, [this] { OpenLanguage(); });
    BindClick(ctx, ratePath_, [this] { Rate(); });
    BindClick(ctx, privacyPath_, [this] { LinkPrivacy(); });
    BindClick(ctx, termsPath_, [this] { LinkTerm(); });
    BindClick(ctx, closePath_, [this] { Close(); });
}

void SettingController::Start() {
    instance = this;
    UseProfile& profile = Profile();
    Faces(onSound, offSound, profile.OnSound());
    Faces(onMusic, offMusic, profile.OnMusic());
    Faces(onVibrate, offVibrate, profile.OnVibration());
    if (txtLanguage) {
        // The current language doubles as a text key, and the text found under it is what the
        // label shows.
        LocalizationAsset& asset = LocalizationAsset::Get();
        txtLanguage->text = asset.GetText(asset.CurrentLanguage());
    }
}

void SettingController::OnDestroy() {
    // Clears the pointer only while it is still this panel's, so a panel that has registered since
    // keeps its place.
    if (instance == this) instance = nullptr;
}

void SettingController::SetupSound(bool on) {
    Profile().SetOnSound(on);
    Faces(onSound, offSound, on);
}

void SettingController::SetupMusic(bool on) {
    Profile().SetOnMusic(on);
    Faces(onMusic, offMusic, on);
}

void SettingController::SetupVibrate(bool vibrate) {
    Profile().SetOnVibration(vibrate);
    Faces(onVibrate, offVibrate, vibrate);
}

void SettingController::OpenLanguage() {
    if (LanguageBox* box = LanguageBox::Setup(false, nullptr)) box->Show();
}

void SettingController::Rate() {
    if (DialogueRate* box = DialogueRate::Setup()) box->Show();
}

void SettingController::Open() {
    node()->SetActive(true);
}
void SettingController::Close() {
    node()->SetActive(false);
}

// Names must match exactly, including case; an unknown one returns false, which tells the caller
// that nothing was done.
bool SettingController::InvokeAction(std::string_view name) {
    if (name == "Open")
        Open();
    else if (name == "Close")
        Close();
    else if (name == "OpenLanguage")
        OpenLanguage();
    else if (name == "Rate")
        Rate();
    else if (name == "LinkPrivacy")
        LinkPrivacy();
    else if (name == "LinkTerm")
        LinkTerm();
    else
        return false;
    return true;
}

void SettingController::LinkPrivacy() {
    AppLinks::Open(AppLinks::privacyLink);
}
void SettingController::LinkTerm() {
    AppLinks::Open(AppLinks::termsLink);
}

}  // namespace tessaline
