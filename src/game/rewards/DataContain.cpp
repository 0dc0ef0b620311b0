/*
 * Loads the gift catalogue named in the layout properties during deserialization and passes each
 * load problem to the layout context as an error.
 */
#include "game/rewards/DataContain.h"

#include "engine/layout/Layout.h"

namespace tessaline {

void DataContain::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    giftDatabasePath = ctx.String(props, "giftDatabase", giftDatabasePath);
    std::vector<std::string> problems;
    giftDatabase = GiftDatabase::Load(giftDatabasePath, &problems);
    for (auto& p : problems) ctx.Error("giftDatabase", p);
}

}  // namespace tessaline
