/*
 * Ties the type names used in layouts to the component classes and hooks up UI events, so one call
 * prepares both. The order of the registrations carries no dependency between the types.
 */
#include "engine/render/EngineComponents.h"

#include "engine/layout/Layout.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// A new component type needs its include above and a line here. For Image, Label and RectMask the
// string equals what TypeName returns, so keep the two in step when renaming. Graphic has no entry
// because its pure virtual Draw makes it abstract.
void RegisterEngineComponents() {
    ComponentRegistry& r = ComponentRegistry::Get();
    r.Register<Camera>("Camera");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Image>("Image");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<Label>("Label");
    r.Register<RectMask>("RectMask");
    r.Register<Collider2D>("Collider2D");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<ScrollView>("ScrollView");
    r.Register<InputField>("InputField");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    EventSystem::Get().Install();
}

}  // namespace engine
