#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Node;
}  // namespace engine

namespace tessaline {

// Base of every popup ("box"). A stacked box joins the popup stack while it is open; the stack
// gives popups their drawing orders (20, 60, 100, ... from the oldest). Opening scales the
// main panel in on unscaled time, so boxes animate while game time is stopped.
class BaseBox : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "BaseBox"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;

    engine::Node* mainPanel = nullptr;
    engine::Node* contentPanel = nullptr;
    bool isNotStack = false;
    bool isPopup = true;
    bool isAnim = true;
    engine::Canvas* popupCanvas = nullptr;
    engine::CanvasGroup* canvasGroupPanel = nullptr;
    std::string iDPopup;
    std::function<void()> OnCloseBox;        // runs once, at the next hiding (or destruction)
    std::function<void(int)> OnChangeLayer;  // told the sorting-layer id at each re-layering

    // In slot order: the identity, the creation hook (Awake), the showing hook (OnEnable), the
    // opening animation, the opening hook, show, close (plain and to a point), the hiding hook.
    virtual void SetIDPopup();
    void Awake() override;
    void OnEnable() override;
    virtual void DoAppear();
    virtual void OnStart() {}
    virtual void Show();
    virtual void Close();
    virtual void CloseToPoint(engine::Vec3 point);
    virtual void DoClose();
    virtual void DoCloseToPoint(engine::Vec3 point);
    void OnDisable() override;
    virtual bool IsActive() { return true; }

    const std::string& GetIDPopup() const { return iDPopup; }
    void DestroyBox();
    // The stack's re-layering of this box: a popup takes order index + 20 and moves the index
    // on by 40; a plain box with a content area goes on top of its siblings.
    void ChangeLayerHandle(int& indexInStack);
    int DrawingOrder() const;

    void OnDestroy() override;

    // Creates a box from its template at assetPath under the active scene, hidden, and returns
    // its BaseBox component of type T; nullptr (logged) when the template is missing or broken.
    template <class T>
    static T* CreateFromTemplate(const std::string& assetPath) {
        return dynamic_cast<T*>(CreateBox(assetPath));
    }

  private:
    static BaseBox* CreateBox(const std::string& assetPath);
    std::string mainPanelPath_, contentPanelPath_, groupPath_;  // resolved in Bind
};

}  // namespace tessaline
