#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace tessaline {

class BaseBox;

// The popup stack: the open boxes, newest on top, layered at drawing orders 20, 60, 100, ...
// It empties itself whenever a scene has finished loading.
class BoxController : public engine::Behaviour {
  public:
    static inline BoxController* Instance = nullptr;
    static constexpr int BASE_INDEX_LAYER = 20;

    const char* TypeName() const override { return "BoxController"; }
    void Awake() override;
    void OnDestroy() override;

    std::vector<BaseBox*> boxStack;  // back() is the top
    std::function<void()> actionStackEmty;
    std::function<void()> actionOnClosedOneBox;

    void AddNewBackObj(BaseBox* box);  // push and re-layer
    void Remove();                     // pop the top and re-layer
    bool IsShowingPopup() const;
    bool IsEmptyStackBox() const { return boxStack.empty(); }
    // A box being destroyed leaves the stack without the closing actions.
    void Forget(BaseBox* box);
    void Clear() { boxStack.clear(); }

  private:
    void Relayer();
    int sceneListener_ = 0;
};

}  // namespace tessaline
