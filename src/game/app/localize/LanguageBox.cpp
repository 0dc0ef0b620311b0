/*
 * Fills the picker with one row per dictionary entry the first time it opens, and carries out a
 * tap on a row. The tap arrives through the row's click action: first the mark moves, then
 * OnClickLanguage switches the language, refreshes the labels and closes through the stored
 * actions. Closing only hides the box, so its rows and listeners serve again at the next opening.
 */
#include "game/app/localize/LanguageBox.h"

#include "engine/events/EventBus.h"
#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/app/EventID.h"
#include "game/app/localize/LanguageItem.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/app/localize/LocalizeBehaviour.h"
#include "game/app/settings/SettingController.h"

namespace tessaline {

void LanguageBox::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    BaseBox::Deserialize(props, ctx);
    dictPath_ = ctx.String(props, "flagDict", dictPath_);
    parentPath_ = ctx.String(props, "parentGroup");
    closePath_ = ctx.String(props, "closeButton");
    sampleFlagButton = ctx.String(props, "sampleFlagButton", sampleFlagButton);
    std::vector<std::string> problems;
    flagDict = LanguageSpriteDictionary::Load(dictPath_, &problems);
    for (auto& p : problems) ctx.Error("flagDict", p);
}

void LanguageBox::Bind(engine::LayoutContext& ctx) {
    BaseBox::Bind(ctx);
    if (!parentPath_.empty()) parentGroup = ctx.RequireNode(parentPath_, node());
    if (!closePath_.empty()) closeButton = ctx.Require<engine::Button>(closePath_, node());
}

LanguageBox* LanguageBox::Setup(bool, std::function<void()>) {
    // OnDestroy clears the pointer, so a destroyed box is built anew at the next call. The result
    // is null when the template can't be created.
    if (!instance) instance = CreateFromTemplate<LanguageBox>(kTemplate);
    return instance;
}

void LanguageBox::OnDestroy() {
    BaseBox::OnDestroy();
    if (instance == this) instance = nullptr;
}

void LanguageBox::OnStart() {
    // BaseBox calls this at each opening; without the flag every reopening would add another set
    // of rows and listeners.
    if (initialised_) return;
    initialised_ = true;
    if (closeButton) closeButton->onClick.AddListener([this] { OnClickDismiss(); });
    Init([this] { ReloadFlag(); }, [this] { Close(); });
}

void LanguageBox::Init(std::function<void()> changeLanguageAction, std::function<void()> closeAction) {
    const std::string current = LocalizationAsset::Get().CurrentLanguage();
    engine::Node* parent = parentGroup ? parentGroup : node();
    for (const std::string& language : flagDict.Value) {
        engine::LayoutResult built = engine::Layout::Instantiate(sampleFlagButton);
        if (!built.errors.empty())
            engine::LogError("language row \"{}\": {}", sampleFlagButton, built.ErrorText());
        // Every row uses the same template, so one failure ends the loop; the actions below are
        // still stored, and the box can be closed.
        if (!built.root) break;
        auto* item = built.root->GetComponent<LanguageItem>();
        if (!item) {
            engine::LogError("language row \"{}\": the template's root has no LanguageItem",
                             sampleFlagButton);
            break;
        }
        built.root->name = language;
        parent->AddChild(std::move(built.root));
        item->Init(language, [this, language](LanguageItem* row) {
            OnSelectFlagItem(row);
            OnClickLanguage(language);
        });
        item->ActiveSelected(current == language);
        _flagItems.push_back(item);
    }
    _changeLanguageAction = std::move(changeLanguageAction);
    _closeAction = std::move(closeAction);
}

void LanguageBox::OnSelectFlagItem(LanguageItem* item) {
    // Marks and unmarks in one pass by comparing pointers, so at most one row stays marked.
    for (LanguageItem* row : _flagItems) row->ActiveSelected(row == item);
}

void LanguageBox::OnClickLanguage(const std::string& language) {
    LocalizationAsset& asset = LocalizationAsset::Get();
    // Tapping the current language skips the switch but still refreshes the labels and closes the
    // box.
    if (language != asset.CurrentLanguage()) asset.SetCurrentLanguage(language);
    std::vector<LocalizeBehaviour*> labels;
    // The labels are gathered before the first one is refreshed, so OnLocalize can't disturb the
    // walk over the nodes.
    for (engine::Node* root : engine::Engine::Get().Roots()) root->GetComponentsInChildren(labels);
    for (LocalizeBehaviour* label : labels) label->OnLocalize();
    if (_changeLanguageAction) _changeLanguageAction();
    engine::EventBus::Get().Post(CHANGE_LANGUAGE);
    if (_closeAction) _closeAction();
}

void LanguageBox::OnClickDismiss() {
    if (_closeAction) _closeAction();
}

void LanguageBox::ReloadFlag() {
    if (SettingController::instance && SettingController::instance->txtLanguage) {
        LocalizationAsset& asset = LocalizationAsset::Get();
        // The language's name is itself the text key, so the label shows the current language's
        // own entry for its name.
        SettingController::instance->txtLanguage->text = asset.GetText(asset.CurrentLanguage());
    }
}

}  // namespace tessaline
