/*
 * Runs a popup's life from template to destruction. CreateBox builds it hidden; Show sets a
 * popup's layer and activates the node, and the enabling itself joins the stack, starts the
 * scale-in and calls OnStart. Close pops the stack first and then hides the node, which brings
 * OnDisable and the close callbacks. The stack calls back into ChangeLayerHandle on a push or pop,
 * so a box doesn't choose its own drawing order.
 */
#include "game/app/boxes/BaseBox.h"

#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/app/GameController.h"
#include "game/app/audio/MusicManager.h"
#include "game/app/boxes/BoxController.h"
#include "game/app/boxes/TweenAnimation.h"

namespace tessaline {

void BaseBox::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    isNotStack = ctx.Bool(props, "isNotStack", isNotStack);
    isPopup = ctx.Bool(props, "isPopup", isPopup);
    isAnim = ctx.Bool(props, "isAnim", isAnim);
    mainPanelPath_ = ctx.String(props, "mainPanel");
    contentPanelPath_ = ctx.String(props, "contentPanel");
    groupPath_ = ctx.String(props, "canvasGroupPanel");
}

void BaseBox::Bind(engine::LayoutContext& ctx) {
    popupCanvas = node()->GetComponent<engine::Canvas>();
    // Paths are relative to the box's own object.
    if (!mainPanelPath_.empty()) mainPanel = ctx.RequireNode(mainPanelPath_, node());
    if (!contentPanelPath_.empty()) contentPanel = ctx.RequireNode(contentPanelPath_, node());
    if (!groupPath_.empty()) canvasGroupPanel = ctx.Require<engine::CanvasGroup>(groupPath_, node());
}

void BaseBox::SetIDPopup() {
    iDPopup = TypeName();
}

void BaseBox::Awake() {
    if (!popupCanvas) popupCanvas = node()->GetComponent<engine::Canvas>();
    // The panel's own tween and DoAppear would both drive the same scale, so finding one turns the
    // base animation off, whatever the layout set.
    if (mainPanel)
        if (auto* own = mainPanel->GetComponent<TweenAnimation>()) {
            own->unscaled = true;
            isAnim = false;
        }
}

void BaseBox::OnEnable() {
    // The stack doesn't look for duplicates and each enable pushes again, so hide a stacked box
    // through Close, which pops, rather than by deactivating its node.
    if (!isNotStack) {
        if (!isPopup && canvasGroupPanel) canvasGroupPanel->interactable = false;
        if (BoxController::Instance) BoxController::Instance->AddNewBackObj(this);
    }
    SetIDPopup();
    DoAppear();
    OnStart();
}

void BaseBox::DoAppear() {
    if (!isAnim || !mainPanel) return;
    // A tween left from an earlier opening would fight the new one over the scale. The panel ends
    // at scale 1, whatever its layout scale was.
    engine::TweenManager::Get().Kill(mainPanel);
    mainPanel->localScale = {0, 0};
    engine::DOScale(mainPanel, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void BaseBox::Show() {
    if (isPopup && popupCanvas) {
        // Drawn with the main camera among the world's layers, on the popup layer.
        popupCanvas->renderMode = engine::RenderMode::Camera;
        popupCanvas->sortingLayerName = "Popup";
        node()->sortingLayer = "Popup";
    }
    GameController* root = GameController::Instance;
    if (root && root->musicManager && root->useProfile->OnSound())
        root->musicManager->PlaySingle(root->musicManager->soundPopupShow, MusicManager::SourceAudio::UI);
    // Activation comes last because OnEnable re-layers the stack, and OnChangeLayer is then told
    // the sorting layer set above.
    node()->SetActive(true);
}

void BaseBox::Close() {
    // Popping comes before hiding, so actionStackEmty can run while this box is still active.
    if (!isNotStack && BoxController::Instance) BoxController::Instance->Remove();
    DoClose();
}

void BaseBox::CloseToPoint(engine::Vec3 point) {
    if (!isNotStack && BoxController::Instance) BoxController::Instance->Remove();
    DoCloseToPoint(point);
}

void BaseBox::DoClose() {
    node()->SetActive(false);
    if (!isPopup && canvasGroupPanel) canvasGroupPanel->interactable = true;
}

void BaseBox::DoCloseToPoint(engine::Vec3) {
    DoClose();
}

void BaseBox::OnDisable() {
    if (OnCloseBox) {
        // Taken out and cleared before the call: the callback can set a new OnCloseBox without
        // losing it, and a nested hiding can't run the old one twice.
        auto once = std::move(OnCloseBox);
        OnCloseBox = nullptr;
        once();
    }
    if (BoxController::Instance && BoxController::Instance->actionOnClosedOneBox)
        BoxController::Instance->actionOnClosedOneBox();
}

void BaseBox::DestroyBox() {
    if (OnCloseBox) {
        auto once = std::move(OnCloseBox);
        OnCloseBox = nullptr;
        once();
    }
    node()->Destroy();
}

void BaseBox::OnDestroy() {
    if (BoxController::Instance) BoxController::Instance->Forget(this);
}

int BaseBox::DrawingOrder() const {
    return popupCanvas ? popupCanvas->sortingOrder : node()->sortingOrder;
}

void BaseBox::ChangeLayerHandle(int& indexInStack) {
    if (isPopup && popupCanvas) {
        // With the counter at 0 the first popup gets 0 + 20 = 20 and leaves 40, so the next gets
        // 60; plain boxes leave the counter alone.
        int order = indexInStack + BoxController::BASE_INDEX_LAYER;
        popupCanvas->sortingOrder = order;
        popupCanvas->overrideSorting = true;
        node()->sortingOrder = order;  // orthographic: a plane distance changes nothing drawn
        if (OnChangeLayer) OnChangeLayer(engine::Renderer::Get().SortingLayerIndex(node()->sortingLayer));
        indexInStack += 40;
    } else if (!isPopup && contentPanel) {
        node()->SetAsLastSibling();
    }
}

BaseBox* BaseBox::CreateBox(const std::string& assetPath) {
    engine::LayoutResult built = engine::Layout::Instantiate(assetPath);
    if (!built.errors.empty()) engine::LogError("box \"{}\": {}", assetPath, built.ErrorText());
    // Layout errors are logged but don't stop creation; a missing root or box component does.
    if (!built.root) return nullptr;
    BaseBox* box = built.root->GetComponent<BaseBox>();
    if (!box) {
        engine::LogError("box \"{}\": the template's root has no box component", assetPath);
        return nullptr;
    }
    // Created hidden: its Show() opens it through the stack.
    built.root->SetActive(false);
    engine::Engine::Get().SceneRoot()->AddChild(std::move(built.root));
    return box;
}

}  // namespace tessaline
