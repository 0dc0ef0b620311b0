/*
 * Holds the text of a one-line entry and mirrors it into a label and a placeholder node. Typed
 * text and Backspace go through SetText, which filters, limits, stores, refreshes and then
 * notifies. Focus is owned by the EventSystem: activation and deactivation only ask it to change
 * the selection, and OnSelect and OnDeselect record the result. Label and placeholder are kept by
 * node id and looked up again at each use, so they may disappear at any time.
 */
#include "engine/ui/InputField.h"

#include "engine/layout/Layout.h"
#include "engine/render/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    Selectable::Deserialize(props, ctx);
    // Read before the text, because Limited applies characterLimit to the initial value.
    characterLimit = ctx.Int(props, "characterLimit", characterLimit);
    text_ = Limited(ctx.String(props, "text", text_));
    textPath_ = ctx.String(props, "textComponent", textPath_);
    placeholderPath_ = ctx.String(props, "placeholder", placeholderPath_);
}

void InputField::Bind(LayoutContext& ctx) {
    Selectable::Bind(ctx);
    if (!textPath_.empty())
        if (Node* n = ctx.RequireNode(textPath_, node())) {
            if (auto* l = n->GetComponent<Label>())
                SetTextComponent(l);
            else
                ctx.Error("textComponent", "node \"" + textPath_ + "\" has no Label");
        }
    if (!placeholderPath_.empty())
        if (Node* n = ctx.RequireNode(placeholderPath_, node())) SetPlaceholder(n);
}

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (isFocused()) EventSystem::Get().SetSelected(nullptr);
}

// Refreshing every frame also restores the label and placeholder after other code has changed
// them.
void InputField::Update() {
    Selectable::Update();
    Refresh();
}

// label_ may dangle once its node or component is gone, so it is only compared with the node's
// current components and is returned only when a live one matches.
Label* InputField::textComponent() const {
    if (!label_) return nullptr;
    Node* n = Engine::Get().FindNodeById(labelNode_);
    if (!n) return nullptr;
    for (auto& c : n->components())
        if (c.get() == label_ && !c->IsDestroyed()) return label_;
    return nullptr;
}

void InputField::SetTextComponent(Label* label) {
    label_ = label;
    labelNode_ = label && label->node() ? label->node()->id() : 0;
    Refresh();
}

Node* InputField::placeholder() const {
    return placeholderNode_ ? Engine::Get().FindNodeById(placeholderNode_) : nullptr;
}

void InputField::SetPlaceholder(Node* n) {
    placeholderNode_ = n ? n->id() : 0;
    Refresh();
}

void InputField::Refresh() {
    if (Label* l = textComponent()) l->text = text_;
    if (Node* p = placeholder()) p->SetActive(text_.empty());
}

// Control characters go before the limit is applied, so they do not use it up: with a limit of 3,
// "a\nbcd" becomes "abcd" and then "abc".
std::string InputField::Limited(const std::string& value) const {
    std::string clean;
    // One line: control characters (newlines, tabs) do not belong in the field.
    for (char32_t c : DecodeUtf8(value))
        if (c >= 0x20 && c != 0x7F) AppendUtf8(clean, c);
    if (characterLimit > 0 && Utf8Length(clean) > static_cast<size_t>(characterLimit))
        clean = Utf8Prefix(clean, static_cast<size_t>(characterLimit));
    return clean;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Limited(value);
    Refresh();
}

void InputField::SetText(const std::string& value) {
    std::string next = Limited(value);
    // Compared after limiting, so typing into a full field changes nothing and raises no event.
    if (next == text_) return;
    text_ = next;
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
    // Both must agree: the flag alone could outlast a selection that the event system has already
    // dropped.
    return focused_ && EventSystem::Get().Selected() == this;
}

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable()) EventSystem::Get().SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::Get().SetSelected(nullptr);
}

void InputField::OnSelect() {
    focused_ = true;
}

void InputField::OnDeselect() {
    // The guard gives one onEndEdit per focus, and the flag is cleared first so that handlers
    // already see the field as unfocused.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!IsInteractable()) return;
    SetText(text_ + utf8);
}

void InputField::OnKey(KeyEvent::Key key) {
    switch (key) {
        case KeyEvent::Key::Backspace:
            // Cuts at the start of the last code point, not the last byte: "aé" is 3 bytes and is
            // cut to 1, leaving "a".
            if (!text_.empty() && IsInteractable()) SetText(text_.substr(0, Utf8LastCodePointStart(text_)));
            break;
        case KeyEvent::Key::Return:
        case KeyEvent::Key::Escape:
            DeactivateInputField();
            break;
        case KeyEvent::Key::Other:
            break;
    }
}

bool InputField::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::HandlesPointer(kind);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

}  // namespace engine
