/*
 * Keeps the open boxes in opening order and hands out drawing orders by running one counter
 * through them from the oldest up. Boxes join from their OnEnable and are popped by their Close.
 * The stack doesn't own its entries, so a box being destroyed has to call Forget.
 */
#include "game/app/boxes/BoxController.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/app/boxes/BaseBox.h"

namespace tessaline {

void BoxController::Awake() {
    Instance = this;
    node()->name = "BoxController";
    sceneListener_ = engine::SceneManager::Get().AddLoadedListener([this](const std::string&) { Clear(); });
}

void BoxController::OnDestroy() {
    engine::SceneManager::Get().RemoveListener(sceneListener_);
    // Another controller may have taken Instance over in its own Awake; its pointer must then
    // stay.
    if (Instance == this) Instance = nullptr;
}

void BoxController::AddNewBackObj(BaseBox* box) {
    boxStack.push_back(box);
    Relayer();
}

void BoxController::Remove() {
    if (boxStack.empty()) return;
    boxStack.pop_back();  // the top, whichever box asked to close
    if (boxStack.empty() && actionStackEmty) actionStackEmty();
    Relayer();
}

bool BoxController::IsShowingPopup() const {
    return std::any_of(boxStack.begin(), boxStack.end(), [](BaseBox* b) { return b->isPopup; });
}

void BoxController::Forget(BaseBox* box) {
    std::erase(boxStack, box);
}

void BoxController::Relayer() {
    int index = 0;
    for (BaseBox* box : boxStack) box->ChangeLayerHandle(index);
}

}  // namespace tessaline
