#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/rewards/GiftDatabase.h"

namespace tessaline {

// Holder of the app's one gift catalogue, on the app root (it survives scene changes).
class DataContain : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "DataContain"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;

    GiftDatabase giftDatabase;
    std::string giftDatabasePath = "UI/GiftDatabase";
};

}  // namespace tessaline
