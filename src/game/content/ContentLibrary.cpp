/*
 * Turns the JSON documents of a content folder into typed records and reports each mismatch
 * without stopping, so one run can list many problems. Load finds or creates the record, parses
 * the file and passes the document to the ReadRecord overload for its type, which fills the record
 * through a Reader. That Reader carries the asset name, while a JSON pointer string is passed down
 * beside the values, and together they place every error. Fields that name other assets call Load
 * again, so loading one asset pulls in the assets it refers to. The cache and the record-to-path
 * table are shared by all these nested loads.
 */
#include "game/content/ContentLibrary.h"

#include "engine/assets/Assets.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace tessaline {

using nlohmann::json;

namespace {

// Gives the "found" half of an error. Scalars show their value, such as "integer 7" or "number
// 1.5", while arrays give only their length and objects only their kind, which keeps a message
// short whatever the value holds. Strings go through dump() so that quotes and control characters
// in them come out escaped.
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "boolean true" : "boolean false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "integer " + v.dump();
        case json::value_t::number_float:
            return "number " + v.dump();
        case json::value_t::string: {
            std::string s = v.get<std::string>();
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "string " + json(s).dump();
        }
        case json::value_t::array:
            return fmt::format("array of {}", v.size());
        case json::value_t::object:
            return "object";
        default:
            return v.type_name();
    }
}

// In a JSON pointer "/" separates the steps and "~" starts an escape, so a key holding either has
// to be rewritten: "a/b~c" becomes "a~1b~0c". Working in a single pass keeps the "~" of a fresh
// escape from being escaped again.
std::string EscapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The root pointer is the empty string, so Child("", "items") gives "/items" with no special case
// for the first step.
std::string Child(const std::string& ptr, std::string_view token) {
    return ptr + "/" + EscapePointerToken(token);
}
// List positions count from 0 and need no escaping: the third element of "/items" is "/items/2".
std::string Child(const std::string& ptr, size_t index) {
    return ptr + "/" + std::to_string(index);
}

// Reads one document into a record, reporting every problem and keeping defaults for it.
class Reader {
  public:
    // Keeps a reference to the library, so a Reader must not outlive it; Load creates one on the
    // stack for each document it parses.
    Reader(ContentLibrary& library, std::string asset) : library_(library), asset_(std::move(asset)) {}

    ContentLibrary& Library() { return library_; }

    // The root's empty pointer is shown as "/" only here. Callers keep passing the empty form,
    // because building a child from "/" would give "//name".
    void Error(const std::string& ptr, std::string expected, std::string found) {
        library_.Report({asset_, ptr.empty() ? "/" : ptr, std::move(expected), std::move(found)});
    }

    // Record readers call this first and return on false, so a value of the wrong kind costs one
    // error instead of one for each field it lacks.
    bool ExpectObject(const json& v, const std::string& ptr) {
        if (v.is_object()) return true;
        Error(ptr, "an object", Describe(v));
        return false;
    }

    // The member `name` of an object; nullptr (reported unless optional) when it is missing.
    const json* Field(const json& obj, const std::string& ptr, const char* name, bool optional = false) {
        // A field that is present but null counts as found, even when it is optional. The null
        // then reaches Value, which reports it as the wrong kind. The returned pointer refers into
        // the document and is valid only while that document lives.
        auto it = obj.find(name);
        if (it != obj.end()) return &*it;
        if (!optional) Error(Child(ptr, name), ExpectedOf(name), "no such field");
        return nullptr;
    }

    bool Value(const json& v, const std::string& ptr, int& out) {
        if (v.is_number_integer()) {
            // Non-negative numbers are parsed as unsigned and are compared as uint64_t, since a
            // cast to int64_t first could wrap: 18446744073709551615 would turn into -1 and pass
            // the range test. With this order it is rejected, as is 3000000000, which is above
            // 2147483647.
            if (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                       : (v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                          v.get<int64_t>() <= std::numeric_limits<int>::max())) {
                out = static_cast<int>(v.get<int64_t>());
                return true;
            }
            Error(ptr, "a 32-bit integer", Describe(v));
            return false;
        }
        // A number written with a fraction or exponent is stored as a float, so even 5.0 ends here
        // and is not rounded to 5.
        Error(ptr, "an integer", Describe(v));
        return false;
    }

    bool Value(const json& v, const std::string& ptr, float& out) {
        // Integers are accepted too, so 3 and 3.0 read alike.
        if (v.is_number()) {
            out = v.get<float>();
            return true;
        }
        Error(ptr, "a number", Describe(v));
        return false;
    }

    bool Value(const json& v, const std::string& ptr, bool& out) {
        // Only the JSON literals pass; 0, 1 and "true" are reported.
        if (v.is_boolean()) {
            out = v.get<bool>();
            return true;
        }
        Error(ptr, "true or false", Describe(v));
        return false;
    }

    bool Value(const json& v, const std::string& ptr, std::string& out) {
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        Error(ptr, "a string", Describe(v));
        return false;
    }

    bool Value(const json& v, const std::string& ptr, Vec2& out) {
        // Both numbers are checked before `out` is touched, so a bad pair such as [1, "x"] never
        // leaves a position half changed. A list of three numbers is refused as well.
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = Vec2(v[0].get<float>(), v[1].get<float>());
            return true;
        }
        Error(ptr, "a position [x, y]", Describe(v));
        return false;
    }

    // The constraint keeps this overload to enumerations, so int, float, bool and string go to
    // their own versions. Enumerations are written by name in the documents: a number is reported
    // in the same way as an unknown name.
    template <typename E>
    requires std::is_enum_v<E>
    bool Value(const json& v, const std::string& ptr, E& out) {
        if (v.is_string()) {
            if (auto e = ParseEnum<E>(v.get<std::string>())) {
                out = *e;
                return true;
            }
        }
        Error(ptr, fmt::format("a {} name", EnumInfo<E>::typeName), Describe(v));
        return false;
    }

    // A field read with Value(); missing or wrong leaves `out` as it was.
    template <typename T>
    void Read(const json& obj, const std::string& ptr, const char* name, T& out, bool optional = false) {
        // The result of Value is dropped on purpose: the error has been reported by then, and the
        // reader goes on to the next field with the default still in place.
        if (const json* v = Field(obj, ptr, name, optional)) Value(*v, Child(ptr, name), out);
    }

    // A list field; each element goes through `each(element, pointer, out)`.
    template <typename T, typename F>
    void ReadList(const json& obj, const std::string& ptr, const char* name, std::vector<T>& out, F each,
                  bool optional = false) {
        const json* v = Field(obj, ptr, name, optional);
        if (!v) return;
        std::string listPtr = Child(ptr, name);
        if (!v->is_array()) {
            Error(listPtr, "a list", Describe(*v));
            return;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            // The element is appended even when `each` reported it as wrong, so the positions in
            // the record stay equal to those in the document and a later message can name the same
            // index.
            T element{};
            each((*v)[i], Child(listPtr, i), element);
            out.push_back(std::move(element));
        }
    }

    // A list of plain values; an element that is wrong is reported and left out.
    template <typename T>
    void ReadValueList(const json& obj, const std::string& ptr, const char* name, std::vector<T>& out) {
        const json* v = Field(obj, ptr, name);
        if (!v) return;
        std::string listPtr = Child(ptr, name);
        if (!v->is_array()) {
            Error(listPtr, "a list", Describe(*v));
            return;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            T element{};
            // Unlike in ReadList, leaving out a wrong element moves the later ones up: in a list
            // of strings, ["a", 5, "b"] gives two elements, with "b" at index 1 though the
            // document has it at 2.
            if (Value((*v)[i], Child(listPtr, i), element)) out.push_back(std::move(element));
        }
    }

    // An object keyed by the names of enumeration E.
    template <typename E, typename V, typename F>
    void ReadEnumMap(const json& obj, const std::string& ptr, const char* name, std::map<E, V>& out, F each) {
        // A missing field leaves the map as it was, after the report.
        const json* v = Field(obj, ptr, name);
        if (v) ReadEnumMapValue(*v, Child(ptr, name), out, each);
    }

    // Split from ReadEnumMap so that a map nested inside another can be read from a value already
    // at hand, with no field name to look up.
    template <typename E, typename V, typename F>
    void ReadEnumMapValue(const json& v, const std::string& ptr, std::map<E, V>& out, F each) {
        if (!ExpectObject(v, ptr)) return;
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string entryPtr = Child(ptr, it.key());
            auto key = ParseEnum<E>(it.key());
            // An unknown key is skipped together with its value, so errors inside that value are
            // not reported until the key is put right.
            if (!key) {
                Error(entryPtr, fmt::format("a key that is a {} name", EnumInfo<E>::typeName),
                      "key " + json(it.key()).dump());
                continue;
            }
            V value{};
            each(it.value(), entryPtr, value);
            // Stored even if `each` reported a problem, so a known key with a wrong value is
            // present in the map with a default value.
            out[*key] = std::move(value);
        }
    }

    // A field that names another data asset by path.
    template <typename T>
    std::shared_ptr<T> ReadReference(const json& obj, const std::string& ptr, const char* name) {
        std::string path;
        if (const json* v = Field(obj, ptr, name)) {
            // The empty test runs only when Value succeeded. A path of the wrong type also leaves
            // `path` empty, and without this order it would be reported twice.
            if (Value(*v, Child(ptr, name), path) && path.empty())
                Error(Child(ptr, name), "the path of a data asset", "an empty string");
        }
        // The result is never null. With no usable path the caller gets a fresh default record,
        // which is not entered in the library's tables, so PathOf gives an empty string for it.
        return path.empty() ? std::make_shared<T>() : library_.Load<T>(path);
    }

  private:
    static std::string ExpectedOf(const char* name) { return fmt::format("a field \"{}\"", name); }

    ContentLibrary& library_;
    std::string asset_;
};

// ---- record readers ----

void ReadRecord(Reader& r, const json& v, const std::string& p, ItemWear& out) {
    // On a value that is not an object the item keeps its defaults, yet it still takes its place
    // in the list that ReadList is building.
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "sprite", out.sprite);
    r.Read(v, p, "ID", out.ID);
    r.Read(v, p, "price", out.price);
    r.Read(v, p, "numberAds", out.numberAds);
    r.Read(v, p, "point", out.point);
    r.Read(v, p, "position", out.position);
    r.Read(v, p, "isBelowEaring", out.isBelowEaring);
    r.Read(v, p, "isBelowShoes", out.isBelowShoes);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, ItemWearData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "typeItem", out.typeItem);
    r.ReadList(v, p, "items", out.items,
               [&r](const json& e, const std::string& ep, ItemWear& item) { ReadRecord(r, e, ep, item); });
}

// Three levels are read by nested callbacks: the catalogue, its groups by item type, and the items
// of each group. The pointer grows along the way, as in "/ItemWearDatas/0/items/4/price".
void ReadRecord(Reader& r, const json& v, const std::string& p, ItemDataWear& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadList(v, p, "ItemWearDatas", out.ItemWearDatas,
               [&r](const json& e, const std::string& ep, ItemWearData& d) { ReadRecord(r, e, ep, d); });
    r.Read(v, p, "typeTopic", out.typeTopic);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, ItemMake& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "sprite", out.sprite);
    r.Read(v, p, "ID", out.ID);
    r.Read(v, p, "price", out.price);
    r.Read(v, p, "point", out.point);
    r.Read(v, p, "position", out.position);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, ItemMakeGroup& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "typeItem", out.typeItem);
    r.ReadList(v, p, "itemMakes", out.itemMakes,
               [&r](const json& e, const std::string& ep, ItemMake& item) { ReadRecord(r, e, ep, item); });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, ItemDataMake& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadList(v, p, "items", out.items,
               [&r](const json& e, const std::string& ep, ItemMakeGroup& g) { ReadRecord(r, e, ep, g); });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, InfoItemWear& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "typeItem", out.typeItem);
    r.Read(v, p, "ID", out.ID);
    r.Read(v, p, "isShowLock", out.isShowLock);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, WearExample& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadList(v, p, "wears", out.wears,
               [&r](const json& e, const std::string& ep, InfoItemWear& w) { ReadRecord(r, e, ep, w); });
    r.Read(v, p, "typeTopic", out.typeTopic);
    // Loads the catalogue while the offer is still being read. Problems inside the catalogue are
    // reported under its own asset path, since that load makes its own Reader.
    out.itemData = r.ReadReference<ItemDataWear>(v, p, "itemData");
}

void ReadRecord(Reader& r, const json& v, const std::string& p, InfoMake& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "typeItem", out.typeItem);
    r.Read(v, p, "ID", out.ID);
    r.Read(v, p, "isShowLock", out.isShowLock);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, MakeExample& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadList(v, p, "makes", out.makes,
               [&r](const json& e, const std::string& ep, InfoMake& m) { ReadRecord(r, e, ep, m); });
    out.itemData = r.ReadReference<ItemDataMake>(v, p, "itemData");
}

void ReadRecord(Reader& r, const json& v, const std::string& p, LevelData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "realLevel", out.realLevel);
    r.Read(v, p, "typeTopic", out.typeTopic);
    // The wear offer is replaced by the drawn topic's offer before it is read, so it may be left out.
    if (const json* wear = r.Field(v, p, "wearExample")) {
        std::string path;
        // An empty path is accepted here without a report, which ReadReference would not do;
        // `wearExample` then keeps the default it has in LevelData.
        if (r.Value(*wear, Child(p, "wearExample"), path) && !path.empty())
            out.wearExample = r.Library().Load<WearExample>(path);
    }
    out.makeExample = r.ReadReference<MakeExample>(v, p, "makeExample");
    r.ReadEnumMap(v, p, "points", out.points,
                  [&r](const json& e, const std::string& ep, std::vector<int>& list) {
                      if (!e.is_array()) {
                          r.Error(ep, "a list of integers", Describe(e));
                          return;
                      }
                      // Numbers that fail to read are left out, so [10, "x", 30] yields two
                      // entries, with 30 at index 1. An entry that is no list at all stays in
                      // `points` as an empty list under its key.
                      for (size_t i = 0; i < e.size(); ++i) {
                          int n = 0;
                          if (r.Value(e[i], Child(ep, i), n)) list.push_back(n);
                      }
                  });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, ItemTopic& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "typeTopic", out.typeTopic);
    r.Read(v, p, "sprite", out.sprite);
    r.Read(v, p, "s_key_localize", out.s_key_localize);
    r.Read(v, p, "s_name", out.s_name);
    // An entry that is not an object still adds a default DataBG, which keeps the later
    // backgrounds at their document index.
    r.ReadList(v, p, "dataBGs", out.dataBGs, [&r](const json& e, const std::string& ep, DataBG& bg) {
        if (r.ExpectObject(e, ep)) r.Read(e, ep, "bg", bg.bg);
    });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, TopicData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadList(v, p, "itemTopics", out.itemTopics,
               [&r](const json& e, const std::string& ep, ItemTopic& t) { ReadRecord(r, e, ep, t); });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, TypeChooseData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadList(v, p, "typeChoiceWear", out.typeChoiceWear,
               [&r](const json& e, const std::string& ep, TypeChoiceWear& c) {
                   if (!r.ExpectObject(e, ep)) return;
                   r.Read(e, ep, "typeChoose", c.typeChoose);
                   r.Read(e, ep, "thumb", c.thumb);
                   r.Read(e, ep, "typeTopic", c.typeTopic);
               });
    r.ReadList(v, p, "typeChoiceMake", out.typeChoiceMake,
               [&r](const json& e, const std::string& ep, TypeChoiceMake& c) {
                   if (!r.ExpectObject(e, ep)) return;
                   r.Read(e, ep, "typeChoose", c.typeChoose);
                   r.Read(e, ep, "thumb", c.thumb);
               });
    // A map of maps: the outer key is parsed by ReadEnumMap and the inner keys by
    // ReadEnumMapValue, each against its own enumeration. An error in a thumb is therefore placed
    // as "/ThumbTypeDict/<outer key>/<inner key>".
    r.ReadEnumMap(v, p, "ThumbTypeDict", out.ThumbTypeDict,
                  [&r](const json& e, const std::string& ep, std::map<TypeItemWear, Sprite>& inner) {
                      r.ReadEnumMapValue(e, ep, inner,
                                         [&r](const json& s, const std::string& sp, Sprite& sprite) {
                                             r.Value(s, sp, sprite);
                                         });
                  });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, TypeDecoreData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadEnumMap(v, p, "valuePairs", out.valuePairs,
                  [&r](const json& e, const std::string& ep, ItemDecore& d) {
                      if (!r.ExpectObject(e, ep)) return;
                      r.Read(e, ep, "sprite", d.sprite);
                      r.Read(e, ep, "price", d.price);
                      // Optional only silences the report for a missing field; a value of the
                      // wrong type is still reported, here and for `position`.
                      r.Read(e, ep, "spriteBare", d.spriteBare, true);
                      r.Read(e, ep, "position", d.position, true);
                      // The bed's pictures by name ({"blanket": ..}); a plain list is keyed by position.
                      if (const json* b = r.Field(e, ep, "blanketSprites", true)) {
                          std::string bp = Child(ep, "blanketSprites");
                          if (b->is_object()) {
                              // Indexing the map creates the entry before Value checks the
                              // picture, so a wrong one is reported and leaves its name present
                              // with a default value.
                              for (auto it = b->begin(); it != b->end(); ++it)
                                  r.Value(it.value(), Child(bp, it.key()), d.blanketSprites[it.key()]);
                          } else if (b->is_array()) {
                              // List positions become text keys: a list of two pictures is stored
                              // under "0" and "1".
                              for (size_t i = 0; i < b->size(); ++i)
                                  r.Value((*b)[i], Child(bp, i), d.blanketSprites[std::to_string(i)]);
                          } else {
                              r.Error(bp, "an object of pictures by name", Describe(*b));
                          }
                      }
                  });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, ToolData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadEnumMap(v, p, "tools", out.tools,
                  [&r](const json& e, const std::string& ep, std::vector<Tool>& list) {
                      if (!e.is_array()) {
                          r.Error(ep, "a list of tools", Describe(e));
                          return;
                      }
                      for (size_t i = 0; i < e.size(); ++i) {
                          Tool tool;
                          std::string tp = Child(ep, i);
                          if (r.ExpectObject(e[i], tp)) {
                              r.Read(e[i], tp, "ID", tool.ID);
                              r.Read(e[i], tp, "sprite", tool.sprite);
                          }
                          // Outside the test above, so an entry that is not an object is kept as a
                          // default tool and the tools after it do not move.
                          list.push_back(tool);
                      }
                  });
}

void ReadRecord(Reader& r, const json& v, const std::string& p, IconData& out) {
    if (!r.ExpectObject(v, p)) return;
    r.ReadValueList(v, p, "avatars", out.avatars);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, DataGift& out) {
    if (!r.ExpectObject(v, p)) return;
    // Gift lists and the gifts in them both go through ReadList, so the index of each list and of
    // each gift in it matches the document.
    r.ReadList(v, p, "listGifts", out.listGifts, [&r](const json& e, const std::string& ep, ListGift& list) {
        if (!r.ExpectObject(e, ep)) return;
        r.ReadList(e, ep, "gifts", list.gifts, [&r](const json& g, const std::string& gp, GiftItem& gift) {
            if (!r.ExpectObject(g, gp)) return;
            r.Read(g, gp, "item", gift.item);
            r.Read(g, gp, "amount", gift.amount);
        });
    });
}

// Serves both `base` and `basePositions`, which share the same nine field names. T decides which
// Value overload reads each field, so a new field has to be added to DollBaseSet and here, and is
// then expected in both objects of the document.
template <typename T>
void ReadBaseSet(Reader& r, const json& v, const std::string& p, const char* name, DollBaseSet<T>& out) {
    const json* set = r.Field(v, p, name);
    if (!set) return;
    std::string sp = Child(p, name);
    if (!r.ExpectObject(*set, sp)) return;
    r.Read(*set, sp, "base_hair", out.base_hair);
    r.Read(*set, sp, "base_shirt", out.base_shirt);
    r.Read(*set, sp, "base_pants", out.base_pants);
    r.Read(*set, sp, "base_lip", out.base_lip);
    r.Read(*set, sp, "base_eyeBrown", out.base_eyeBrown);
    r.Read(*set, sp, "base_eyeShadow", out.base_eyeShadow);
    r.Read(*set, sp, "base_blush", out.base_blush);
    r.Read(*set, sp, "base_eyeLiner", out.base_eyeLiner);
    r.Read(*set, sp, "base_lens", out.base_lens);
}

void ReadRecord(Reader& r, const json& v, const std::string& p, DollTemplate& out) {
    if (!r.ExpectObject(v, p)) return;
    r.Read(v, p, "body", out.body);
    r.Read(v, p, "closedEyes", out.closedEyes);
    r.Read(v, p, "earCenter", out.earCenter);
    ReadBaseSet(r, v, p, "base", out.base);
    ReadBaseSet(r, v, p, "basePositions", out.basePositions);
    r.Read(v, p, "bodyPosition", out.bodyPosition);
    r.Read(v, p, "closedEyesPosition", out.closedEyesPosition);
    r.ReadValueList(v, p, "slotOrder", out.slotOrder);
    // Looked up directly and not through Field, so a missing `layerOrder`, one that is not a list,
    // and entries that are not strings are passed over without a report, in contrast to
    // `slotOrder` above.
    if (auto it = v.find("layerOrder"); it != v.end() && it->is_array())
        for (auto& name : *it)
            if (name.is_string()) out.layerOrder.push_back(name.get<std::string>());
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path contentDir) : dir_(std::move(contentDir)) {
    // Installs the logging sink, so errors have somewhere to go even if the owner never sets one.
    SetErrorSink(nullptr);
}

void ContentLibrary::SetErrorSink(ErrorSink sink) {
    // An empty sink is replaced by logging, so `sink_` can always be called and Report needs no
    // test. Passing nullptr later therefore returns to logging and does not silence errors.
    if (!sink) sink = [](const ContentError& e) { engine::LogError("{}", e.ToString()); };
    sink_ = std::move(sink);
}

void ContentLibrary::Report(ContentError error) const {
    // Runs the sink at once, in the middle of a load, when the record concerned may be only partly
    // filled.
    sink_(error);
}

std::filesystem::path ContentLibrary::FileOf(const std::string& assetPath) const {
    // Asset paths are written without an extension: "Levels/Level3" becomes Levels/Level3.json
    // under the content folder.
    return dir_ / (assetPath + ".json");
}

bool ContentLibrary::Exists(const std::string& assetPath) const {
    std::error_code ec;
    // The error_code overload makes a failing file system query answer false instead of throwing.
    // A folder of that name is also false, and true says nothing about whether the content parses.
    return std::filesystem::is_regular_file(FileOf(assetPath), ec);
}

template <typename T>
std::shared_ptr<T> ContentLibrary::Load(const std::string& assetPath) {
    // The type is part of the key because the cached pointer has lost its own; the cast back is
    // right only if the entry was stored for the same T. One path loaded as two types gives two
    // separate records.
    auto key = std::make_pair(std::type_index(typeid(T)), assetPath);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);

    auto record = std::make_shared<T>();
    // Cached before reading, so a document that (wrongly) refers to itself ends here.
    cache_[key] = record;
    // PathOf later finds the asset by the record's address, which stays unique because the cache
    // keeps the record alive.
    paths_[record.get()] = assetPath;

    std::filesystem::path file = FileOf(assetPath);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Report({assetPath, "/", "a data asset at " + file.string(), "no readable file"});
        // The default record stays cached after a failure, here and on a syntax error. Asking
        // again returns the same record without reading the file or reporting again, until
        // ClearCache is called.
        return record;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();

    std::string why;
    auto doc = engine::ParseJson(text, &why);
    if (!doc) {
        Report({assetPath, "/", "valid JSON", "a syntax error at " + why});
        return record;
    }
    Reader reader(*this, assetPath);
    // Overload resolution on the type of `*record` picks the reader, and the empty string is the
    // pointer of the document's root.
    ReadRecord(reader, *doc, "", *record);
    return record;
}

// The body of Load is in this source file, so other files can link only against the types
// instantiated here. A new kind of asset needs its own ReadRecord overload above and a line in
// this list.
template std::shared_ptr<LevelData> ContentLibrary::Load<LevelData>(const std::string&);
template std::shared_ptr<WearExample> ContentLibrary::Load<WearExample>(const std::string&);
template std::shared_ptr<MakeExample> ContentLibrary::Load<MakeExample>(const std::string&);
template std::shared_ptr<ItemDataWear> ContentLibrary::Load<ItemDataWear>(const std::string&);
template std::shared_ptr<ItemDataMake> ContentLibrary::Load<ItemDataMake>(const std::string&);
template std::shared_ptr<TopicData> ContentLibrary::Load<TopicData>(const std::string&);
template std::shared_ptr<TypeChooseData> ContentLibrary::Load<TypeChooseData>(const std::string&);
template std::shared_ptr<ToolData> ContentLibrary::Load<ToolData>(const std::string&);
template std::shared_ptr<IconData> ContentLibrary::Load<IconData>(const std::string&);
template std::shared_ptr<DataGift> ContentLibrary::Load<DataGift>(const std::string&);
template std::shared_ptr<TypeDecoreData> ContentLibrary::Load<TypeDecoreData>(const std::string&);
template std::shared_ptr<DollTemplate> ContentLibrary::Load<DollTemplate>(const std::string&);

std::string ContentLibrary::PathOf(const void* record) const {
    auto it = paths_.find(record);
    // Null, and any record that did not come from Load, gives an empty string.
    return it == paths_.end() ? std::string() : it->second;
}

void ContentLibrary::ClearCache() {
    // Both tables have to go together: once the cache lets a record go, its address can be reused,
    // and a stale path entry would then name the wrong asset. Records still held elsewhere stay
    // valid, but PathOf no longer knows them and the next Load builds a new object.
    cache_.clear();
    paths_.clear();
}

std::string ContentLibrary::LevelPath(int level) {
    // The number is not padded: level 3 gives "Levels/Level3". This builds only the name and does
    // not look for the file.
    return fmt::format("Levels/Level{}", level);
}

std::string ContentLibrary::WearPath(TypeTopic topic, int step) {
    // The topic goes in by its numeric value, not its name: value 2 at step 1 gives
    // "Wear/Wear_2_1". Renumbering TypeTopic would thus point to different files.
    return fmt::format("Wear/Wear_{}_{}", static_cast<int>(topic), step);
}

std::string ContentLibrary::DecorePath(int room) {
    // Room 1 gives "Data/Decore_Room1", which is to be loaded as TypeDecoreData.
    return fmt::format("Data/Decore_Room{}", room);
}

}  // namespace tessaline
