/*
 * Sets up the message bus, the scene listeners and the app-wide services before the first scene,
 * and undoes the listeners in Shutdown.
 */
#include "game/app/ApplicationStart.h"

#include <memory>

#include "engine/scene/SceneManager.h"
#include "game/app/IService.h"
#include "game/app/MessageBus.h"
#include "game/app/ServiceLocator.h"
#include "game/app/localize/LocalizeService.h"

namespace tessaline {

void ApplicationStart::OnStartBeforeSceneLoad() {
    // Removes the listeners of an earlier start, so starting again does not subscribe twice.
    Shutdown();
    ServiceLocator::RegisterSingleton(std::make_shared<MessageBus>());
    auto& scenes = engine::SceneManager::Get();
    unloadedListener_ = scenes.AddUnloadedListener([](const std::string&) {
        // The bus is reset first, while the locator can still resolve it.
        if (auto bus = ServiceLocator::Resolve<MessageBus>()) bus->Reset();
        ServiceLocator::Reset();
    });
    loadedListener_ = scenes.AddLoadedListener([](const std::string&) {});

    if (serviceStartup_) serviceStartup_->Init();
    LocalizeService::Instance().Init();
}

void ApplicationStart::Shutdown() {
    auto& scenes = engine::SceneManager::Get();
    if (unloadedListener_) scenes.RemoveListener(unloadedListener_);
    if (loadedListener_) scenes.RemoveListener(loadedListener_);
    // Zero marks no subscription, which makes a repeated Shutdown harmless.
    unloadedListener_ = loadedListener_ = 0;
}

}  // namespace tessaline
