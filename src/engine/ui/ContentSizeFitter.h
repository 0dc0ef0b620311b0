#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its node's rectangle to what its content prefers: the layout group on the same node,
// else its Label's text (wrapped at the current width when only the height is fitted).
class ContentSizeFitter : public Behaviour, public LayoutController {
  public:
    ~ContentSizeFitter() override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    const char* TypeName() const override { return "ContentSizeFitter"; }
    // Layout properties: horizontalFit, verticalFit ("unconstrained", "preferredSize").
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    bool Rebuild() override;
};

}  // namespace engine
