#pragma once
#include <string>

#include "engine/core/Math.h"

namespace tessaline {

// Scene changes behind a fade: one at a time, app-wide.
class Initiate {
  public:
    static inline bool areWeFading = false;
    // Covers the screen with col at `multiplier` opacity per second, loads scene, uncovers.
    // Dropped while a fade runs.
    static void Fade(const std::string& scene, engine::Color col, float multiplier);
};

}  // namespace tessaline
