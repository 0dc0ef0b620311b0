#pragma once

namespace engine {

// Registers every engine component type with the layout registry (Camera, Canvas, CanvasGroup,
// Image, SpriteRenderer, Label, RectMask, Collider2D, Button, Toggle, ToggleGroup, ScrollView,
// InputField, GridLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, ContentSizeFitter)
// and installs the UI event system in the frame loop. Idempotent.
void RegisterEngineComponents();

}  // namespace engine
