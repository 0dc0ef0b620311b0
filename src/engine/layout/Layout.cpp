/*
 * Turns a JSON layout into a tree of nodes with components, in two passes. Builder first creates
 * the nodes depth first, deserializing components as it goes and listing them; FromJson then walks
 * that list and calls Bind. LayoutContext carries the JSON pointer of the spot being read, so
 * SetPointer has to come before a read that may report. Bad input is recorded as error text and
 * replaced by a default or skipped, so a result can hold both a tree and errors.
 */
#include "engine/layout/Layout.h"

#include "engine/assets/Assets.h"

namespace engine {

using nlohmann::json;

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry* instance = new ComponentRegistry();
    return *instance;
}

// A second registration under the same name replaces the first.
void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    factories_[typeName] = std::move(factory);
}

// Returns null for an unknown name, which Build reports as an error before going on to the next
// component.
std::unique_ptr<Behaviour> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) const {
    return factories_.count(typeName) > 0;
}

namespace {
const char* TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "boolean";
        case json::value_t::string:
            return "string";
        case json::value_t::array:
            return "array";
        case json::value_t::object:
            return "object";
        case json::value_t::binary:
            return "binary";
        case json::value_t::discarded:
            return "nothing";
        default:
            return "number";
    }
}
}  // namespace

void LayoutContext::Error(const std::string& message) {
    errors_.push_back(asset_ + ": " + (pointer_.empty() ? "/" : pointer_) + ": " + message);
}

// Names a key below the current pointer: with pointer "/children/0" and field "scale" the text
// starts "menu.json: /children/0/scale: ".
void LayoutContext::Error(const std::string& field, const std::string& message) {
    errors_.push_back(asset_ + ": " + pointer_ + "/" + field + ": " + message);
}

// The typed readers share one rule: a missing key quietly gives def, while a present value of the
// wrong type, null included, gives def and records an error.
float LayoutContext::Float(const json& props, const char* key, float def) {
    auto it = props.find(key);
    if (it == props.end()) return def;
    if (!it->is_number()) {
        Error(key, std::string("expected a number, found ") + TypeName(*it));
        return def;
    }
    return it->get<float>();
}

int LayoutContext::Int(const json& props, const char* key, int def) {
    auto it = props.find(key);
    if (it == props.end()) return def;
    // Stricter than a plain number check: 3.0 is parsed as a float, so it is refused with
    // "expected an integer, found number".
    if (!it->is_number_integer()) {
        Error(key, std::string("expected an integer, found ") + TypeName(*it));
        return def;
    }
    return it->get<int>();
}

bool LayoutContext::Bool(const json& props, const char* key, bool def) {
    auto it = props.find(key);
    if (it == props.end()) return def;
    if (!it->is_boolean()) {
        Error(key, std::string("expected true or false, found ") + TypeName(*it));
        return def;
    }
    return it->get<bool>();
}

std::string LayoutContext::String(const json& props, const char* key, const std::string& def) {
    auto it = props.find(key);
    if (it == props.end()) return def;
    if (!it->is_string()) {
        Error(key, std::string("expected a string, found ") + TypeName(*it));
        return def;
    }
    return it->get<std::string>();
}

Vec2 LayoutContext::Vector2(const json& props, const char* key, Vec2 def) {
    auto it = props.find(key);
    if (it == props.end()) return def;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Error(key, std::string("expected [x, y], found ") + TypeName(*it));
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color LayoutContext::ColorValue(const json& props, const char* key, Color def) {
    auto it = props.find(key);
    if (it == props.end()) return def;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        // Negative channels cannot come from hex digits, so getting this value back means the text
        // did not parse.
        Color bad{-1, -1, -1, -1};
        Color c = Color::FromHex(s.c_str(), bad);
        if (c == bad) {
            Error(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
            return def;
        }
        return c;
    }
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        // Three channels leave alpha at 1. Numbers are copied unscaled, so [1, 0.5, 0] is r 1, g
        // 0.5, b 0.
        Color c{1, 1, 1, 1};
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) {
                Error(key, "expected colour channels as numbers");
                return def;
            }
            *ch[i] = (*it)[i].get<float>();
        }
        return c;
    }
    Error(key, std::string("expected a colour, found ") + TypeName(*it));
    return def;
}

Node* LayoutContext::FindNode(const std::string& path, Node* from) const {
    Node* base = from ? from : root;
    if (!base) return nullptr;
    if (path.empty() || path == ".") return base;
    return base->Find(path);
}

// Like FindNode but records the miss; it still returns null, so callers must check.
Node* LayoutContext::RequireNode(const std::string& path, Node* from) {
    Node* n = FindNode(path, from);
    if (!n) {
        Node* base = from ? from : root;
        Error("binding \"" + path + "\": no such node below \"" + (base ? base->name : std::string("?")) +
              "\"");
    }
    return n;
}

std::string LayoutResult::ErrorText() const {
    std::string s;
    for (auto& e : errors) s += e + "\n";
    return s;
}

namespace {

struct Builder {
    LayoutContext& ctx;
    // What Bind will need later: the pointer for its errors and the root its paths start from. The
    // component itself is owned by its node, so this pointer is only borrowed.
    struct Created {
        Behaviour* component;
        std::string pointer;
        Node* root;  // root its bindings resolve from; nullptr = the layout's root
    };
    std::vector<Created> created;
    int depth = 0;

    // An absent key leaves the node's value alone, so on an included node only the keys written
    // beside "include" override what the included file set.
    void ReadTransform(const json& j, Node& n, const std::string& ptr) {
        ctx.SetPointer(ptr);
        if (auto it = j.find("name"); it != j.end()) n.name = ctx.String(j, "name", n.name);
        if (j.contains("active")) n.SetActive(ctx.Bool(j, "active", true));
        if (auto it = j.find("position"); it != j.end()) {
            if (it->is_array() && (it->size() == 2 || it->size() == 3) && (*it)[0].is_number() &&
                (*it)[1].is_number() && (it->size() == 2 || (*it)[2].is_number())) {
                // [10, 20] also sets z to 0, even over a z from an included file.
                n.localPosition = {(*it)[0].get<float>(), (*it)[1].get<float>(),
                                   it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
            } else {
                ctx.Error("position", "expected [x, y] or [x, y, z]");
            }
        }
        if (auto it = j.find("scale"); it != j.end()) {
            if (it->is_number())
                n.localScale = {it->get<float>(), it->get<float>()};
            else
                n.localScale = ctx.Vector2(j, "scale", n.localScale);
        }
        n.localRotation = ctx.Float(j, "rotation", n.localRotation);
        n.sortingLayer = ctx.String(j, "layer", n.sortingLayer);
        n.sortingOrder = ctx.Int(j, "order", n.sortingOrder);
        if (auto it = j.find("rect"); it != j.end()) {
            if (!it->is_object()) {
                ctx.Error("rect", "expected an object");
            } else {
                ctx.SetPointer(ptr + "/rect");
                n.hasRect = true;
                // Stretch goes first so that explicit anchors, pivot and size below can still
                // replace what it sets.
                if (ctx.Bool(*it, "stretch", false)) n.SetStretch();
                n.anchorMin = ctx.Vector2(*it, "anchorMin", n.anchorMin);
                n.anchorMax = ctx.Vector2(*it, "anchorMax", n.anchorMax);
                n.pivot = ctx.Vector2(*it, "pivot", n.pivot);
                n.sizeDelta = ctx.Vector2(*it, "size", n.sizeDelta);
                // Offsets are applied only when written, and after the anchors, pivot and size, so
                // they have the last word on the rect.
                if (it->contains("offsetMin")) n.SetOffsetMin(ctx.Vector2(*it, "offsetMin", {}));
                if (it->contains("offsetMax")) n.SetOffsetMax(ctx.Vector2(*it, "offsetMax", {}));
                ctx.SetPointer(ptr);
            }
        }
    }

    // Returns null only for a non-object or too deep a level; other mistakes still yield a node.
    // ptr is the JSON pointer of j, empty for a file's root.
    std::unique_ptr<Node> Build(const json& j, const std::string& ptr) {
        ctx.SetPointer(ptr);
        if (!j.is_object()) {
            ctx.Error(std::string("expected a node object, found ") + TypeName(j));
            return nullptr;
        }
        // The outermost root is level 1, so level 65 is refused. A return past this point must
        // undo the increment, or later siblings would count as nested.
        if (++depth > 64) {
            ctx.Error("layout nests deeper than 64 levels (an include cycle?)");
            --depth;
            return nullptr;
        }
        std::unique_ptr<Node> node;
        if (auto inc = j.find("include"); inc != j.end()) {
            if (!inc->is_string()) {
                ctx.Error("include", "expected a layout path");
            } else {
                std::string error;
                auto doc = Assets::Get().LoadJson(inc->get<std::string>(), &error);
                if (!doc) {
                    ctx.Error("include", error);
                } else {
                    // A separate context makes inner errors name the included file; they are then
                    // wrapped as "outer.json: /children/0/include: inner.json: /rect/pivot: ...".
                    LayoutContext inner(inc->get<std::string>());
                    Builder b{inner, {}, 0};
                    // Carrying the depth over is what stops files that include each other: an
                    // include at level 3 builds its root at level 4.
                    b.depth = depth;
                    node = b.Build(*doc, "");
                    for (auto& e : inner.errors()) ctx.Error("include", e);
                    // Inner components are bound later with the outer ones, but keep resolving
                    // paths from their own file's root. One from a deeper include already has its
                    // root set and retains it.
                    for (auto& c : b.created)
                        created.push_back({c.component,
                                           ptr + " (in " + inc->get<std::string>() + ")" + c.pointer,
                                           c.root ? c.root : node.get()});
                    ctx.SetPointer(ptr);
                }
            }
        }
        // Without an include, or after one that failed, a plain node stands in, so the keys,
        // components and children written here are still read.
        if (!node) node = std::make_unique<Node>("Node");
        ReadTransform(j, *node, ptr);

        if (auto comps = j.find("components"); comps != j.end()) {
            if (!comps->is_array()) {
                ctx.Error("components", "expected an array");
            } else {
                for (size_t i = 0; i < comps->size(); ++i) {
                    const json& c = (*comps)[i];
                    std::string cptr = ptr + "/components/" + std::to_string(i);
                    ctx.SetPointer(cptr);
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        ctx.Error("expected a component object with a \"type\"");
                        continue;
                    }
                    std::string type = c["type"].get<std::string>();
                    auto comp = ComponentRegistry::Get().Create(type);
                    if (!comp) {
                        ctx.Error("type", "unknown component type \"" + type + "\"");
                        continue;
                    }
                    Behaviour* raw = node->AttachComponent(std::move(comp));
                    ctx.current = node.get();
                    // FromJson assigns ctx.root only after Build returns, so lookups from the
                    // layout root belong in Bind, not in Deserialize.
                    raw->Deserialize(c, ctx);
                    // A null root means the file being built; an enclosing include or FromJson
                    // fills it in.
                    created.push_back({raw, cptr, nullptr});
                }
            }
        }
        if (auto kids = j.find("children"); kids != j.end()) {
            if (!kids->is_array()) {
                // Reading components moved the pointer, so it is set back before reporting.
                ctx.SetPointer(ptr);
                ctx.Error("children", "expected an array");
            } else {
                for (size_t i = 0; i < kids->size(); ++i)
                    if (auto child = Build((*kids)[i], ptr + "/children/" + std::to_string(i)))
                        node->AddChild(std::move(child));
            }
        }
        --depth;
        return node;
    }
};

}  // namespace

LayoutResult Layout::FromJson(const json& doc, const std::string& assetPath) {
    LayoutContext ctx(assetPath);
    Builder b{ctx, {}, 0};
    LayoutResult result;
    result.root = b.Build(doc, "");
    // Null only when the document itself is not an object, and then there is nothing to bind.
    if (result.root) {
        ctx.root = result.root.get();
        // Bind after the whole tree exists so paths may point anywhere below the root.
        for (auto& c : b.created) {
            ctx.SetPointer(c.pointer);
            ctx.root = c.root ? c.root : result.root.get();
            ctx.current = c.component->node();
            c.component->Bind(ctx);
        }
        ctx.root = result.root.get();
    }
    // Copied after the Bind loop so that binding errors are included.
    result.errors = ctx.errors();
    return result;
}

LayoutResult Layout::Instantiate(const std::string& assetPath) {
    std::string error;
    auto doc = Assets::Get().LoadJson(assetPath, &error);
    // A document that cannot be loaded gives a null root and the loader's message as the single
    // error.
    if (!doc) {
        LayoutResult r;
        r.errors.push_back(error);
        return r;
    }
    return FromJson(*doc, assetPath);
}

}  // namespace engine
