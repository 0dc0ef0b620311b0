#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {

// Creates components by type name for layouts. Each layer registers its own types at start-up.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    static ComponentRegistry& Get();
    void Register(const std::string& typeName, Factory factory);
    template <class T>
    void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }
    std::unique_ptr<Behaviour> Create(const std::string& typeName) const;
    bool Has(const std::string& typeName) const;

  private:
    std::unordered_map<std::string, Factory> factories_;
};

// State of one layout instantiation: where we are (asset, JSON pointer) and what went wrong.
class LayoutContext {
  public:
    explicit LayoutContext(std::string assetPath) : asset_(std::move(assetPath)) {}

    const std::string& asset() const { return asset_; }
    const std::string& pointer() const { return pointer_; }
    void SetPointer(std::string p) { pointer_ = std::move(p); }
    Node* root = nullptr;
    Node* current = nullptr;  // the node whose component is being read or bound

    // "UI/PopupX: /children/2/components/0/fillAmount: expected a number, found string"
    void Error(const std::string& message);
    void Error(const std::string& field, const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // Typed property reads: absent -> default; wrong type -> default and an error naming the field.
    float Float(const nlohmann::json& props, const char* key, float def);
    int Int(const nlohmann::json& props, const char* key, int def);
    bool Bool(const nlohmann::json& props, const char* key, bool def);
    std::string String(const nlohmann::json& props, const char* key, const std::string& def = "");
    Vec2 Vector2(const nlohmann::json& props, const char* key, Vec2 def);
    Color ColorValue(const nlohmann::json& props, const char* key, Color def);

    // Binds a field to a node by path from the layout's root (or from `from`); a missing path is an error.
    Node* RequireNode(const std::string& path, Node* from = nullptr);
    template <class T>
    T* Require(const std::string& path, Node* from = nullptr) {
        Node* n = RequireNode(path, from);
        if (!n) return nullptr;
        T* c = n->GetComponent<T>();
        if (!c) Error("binding \"" + path + "\": node has no " + TypeLabel<T>() + " component");
        return c;
    }
    // Optional binding: nullptr without an error.
    Node* FindNode(const std::string& path, Node* from = nullptr) const;

  private:
    template <class T>
    static std::string TypeLabel() {
        return "required";
    }
    std::string asset_;
    std::string pointer_;
    std::vector<std::string> errors_;
};

struct LayoutResult {
    std::unique_ptr<Node> root;  // detached: attach it to go live (Awake/OnEnable run then)
    std::vector<std::string> errors;
    bool ok() const { return root && errors.empty(); }
    std::string ErrorText() const;
};

// Builds node trees from layout assets. A layout node:
// { "name", "active", "position": [x, y, z], "scale": [x, y], "rotation", "layer", "order",
//   "rect": { "anchorMin", "anchorMax", "pivot", "size", "stretch": true }, "components": [{"type": ...}],
//   "children": [...], "include": "UI/Other" (instantiates another layout here; own fields override) }
class Layout {
  public:
    static LayoutResult Instantiate(const std::string& assetPath);
    static LayoutResult FromJson(const nlohmann::json& doc, const std::string& assetPath);
};

}  // namespace engine
