#pragma once
#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Label;

// A one-line text entry. A click focuses it (SDL text input starts); typed text is appended up
// to characterLimit code points (0 = no limit), Backspace removes the last code point, Return
// or Escape (or pressing elsewhere) ends the edit with onEndEdit. Text is kept as valid UTF-8.
class InputField : public Selectable {
  public:
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const char* TypeName() const override { return "InputField"; }
    std::optional<std::string> InspectText() const override { return text_; }
    // Layout properties: text, characterLimit, textComponent and placeholder (paths from this node).
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Bind(LayoutContext& ctx) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);  // notifies onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    Label* textComponent() const;
    void SetTextComponent(Label* label);
    Node* placeholder() const;
    void SetPlaceholder(Node* n);

    // From the event system while focused.
    void OnTextInput(const std::string& utf8);
    void OnKey(KeyEvent::Key key);
    void OnSelect();
    void OnDeselect();

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointerClick(PointerEventData&) override;

  private:
    std::string Limited(const std::string& value) const;
    void Refresh();

    std::string text_;
    std::string textPath_, placeholderPath_;
    Label* label_ = nullptr;
    uint64_t labelNode_ = 0;
    uint64_t placeholderNode_ = 0;
    bool focused_ = false;
};

}  // namespace engine
