#pragma once
#include <string_view>

namespace engine {

// A screen component whose public operations a layout binds to buttons by name:
// "onClick": [{"target": "path/from/layout/root", "call": "OnPlay"}].
class ActionReceiver {
  public:
    virtual ~ActionReceiver() = default;
    // Runs the named operation; false when this component has none by that name.
    virtual bool InvokeAction(std::string_view name) = 0;
};

}  // namespace engine
