#include "game/app/DisableMe.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectPool.h"
#include "game/app/Helper.h"

namespace tessaline {

void DisableMe::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    isPool = ctx.Bool(props, "isPool", isPool);
    time = ctx.Float(props, "time", time);
}

void DisableMe::OnEnable() {
    // A routine of this component: hiding or destroying the object first cancels it.
    StartRoutine(Helper::StartAction(
        [this] {
            if (isPool)
                engine::ObjectPool::Despawn(node());
            else
                node()->SetActive(false);
        },
        time));
}

}  // namespace tessaline
