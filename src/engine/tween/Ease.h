#pragma once

namespace engine {

// The standard easing set (Penner's formulas). OutQuad is the default.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

float Evaluate(Ease ease, float t);  // t in [0, 1]
// Name as written in layouts ("OutBack"); returns false for an unknown name.
bool ParseEase(const char* name, Ease& out);

}  // namespace engine
