/*
 * Declares the enumerations of the content and converts their values to and from text and numbers.
 * The generic EnumName, ParseEnum and EnumFromInt walk EnumInfo<E>::entries, whose rows are
 * defined in ContentTypes.cpp; the ToString overloads and the Parse functions below are thin
 * wrappers around them. A new enumerator needs a row in that table and a higher count in its
 * TESSALINE_ENUM_INFO line, and a new enumeration needs both from scratch.
 */
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// The content vocabulary. Enumeration names are part of stored preference keys and of the
// data assets, so they are spelled exactly as the content knows them (Carbinet, Shefl, ...).
namespace tessaline {

// The numbers matter as well as the names: ContentLibrary documents wear assets as Wear_{topic
// value}_{step}, so Beach at step 2 is Wear_3_2, and renumbering would point to other files.
enum class TypeTopic {
    // None is -1, so a value-initialized TypeTopic is Princess, not None; the records therefore
    // set None explicitly.
    None = -1,
    Princess = 0,
    Wedding = 1,
    Casual = 2,
    Beach = 3,
    Evening = 4,
    Music = 5,
    Festival = 6
};

// Used as a key of std::map in ThumbDict, so these numbers also set the iteration order there.
enum class TypeItemWear {
    None = -1,
    Hair = 0,
    Dress = 1,
    Necklace = 2,
    Earring = 3,
    Bag = 4,
    Bracelet = 5,
    Hat = 6,
    Accessory = 7,
    Effect = 8,
    Shoes = 9,
    Pants = 10,
    Clothes = 11,
    Flower = 12,
    Glove = 13,
    Belt = 14,
    Glasses = 15,
    Scarf = 16,
    Shawl = 17,
    Shirt = 18,
    Socks = 19,
    Cloak = 20,
};

enum class TypeItemMake {
    None = -1,
    Lipstick = 0,
    EyeShadow = 1,
    Blush = 2,
    Eyebrow = 3,
    Eyelash = 4,
    Lens = 5,
    Eyeliner = 6
};

enum class TypePlay { MakeUp = 0, Wear = 1 };

// Unlike the topic, wear and makeup kinds, None is 0 here. Shelf (12) and Shefl (19) are two
// separate pieces, so respelling one as the other would clash.
enum class TypeDecore {
    None = 0,
    Below = 1,
    Drawer = 2,
    MakeupTable = 3,
    Cabin = 4,
    Sofa = 5,
    Carpet = 6,
    Clock = 7,
    Window = 8,
    Cat = 9,
    Table = 10,
    Playground = 11,
    Shelf = 12,
    BG = 13,
    Carbinet = 14,
    Carpet_B = 15,
    Dog = 16,
    Freeze = 17,
    Net = 18,
    Shefl = 19,
    Tree = 20,
    Bar = 21,
};

enum class TypeChest { FirstChest = 0, SecondsChest = 1, ThirdChest = 2 };

enum class Tutorial {
    None = 0,
    TutPlay = 1,
    TutDecore = 2,
    TutElementDecore = 3,
    TutUseMake = 4,
    TutUseWear = 5,
    TutIntro = 6,
    TutPreview = 7,
    TutBtnDecore = 8,
    TutDesTopic = 9,
};

enum class UnlockCondition { Normal = 0, Hard = 1, Challenge = 2 };

// The numbers have a gap: 1 is no item, so a loop from 0 to 3 would meet a value without a name.
enum class Item { Coin = 0, Light = 2, Heart = 3 };

// Name table of one enumeration: EnumInfo<E>::typeName and EnumInfo<E>::entries.
template <typename E>
struct EnumInfo;

// Only declares entries; the rows live in ContentTypes.cpp. N counts the rows, None included, and
// is not the highest value.
#define TESSALINE_ENUM_INFO(E, N)                                           \
    template <>                                                             \
    struct EnumInfo<E> {                                                    \
        static constexpr std::string_view typeName = #E;                    \
        static const std::array<std::pair<E, std::string_view>, N> entries; \
    };

// These specializations must stand before any use of EnumInfo for the same enumeration, since the
// primary template is declared but has no body.
TESSALINE_ENUM_INFO(TypeTopic, 8)
TESSALINE_ENUM_INFO(TypeItemWear, 22)
TESSALINE_ENUM_INFO(TypeItemMake, 8)
TESSALINE_ENUM_INFO(TypePlay, 2)
TESSALINE_ENUM_INFO(TypeDecore, 22)
TESSALINE_ENUM_INFO(TypeChest, 3)
TESSALINE_ENUM_INFO(Tutorial, 10)
TESSALINE_ENUM_INFO(UnlockCondition, 3)
TESSALINE_ENUM_INFO(Item, 3)
#undef TESSALINE_ENUM_INFO

// The name of a value; "" for a value outside the enumeration.
template <typename E>
std::string_view EnumName(E value) {
    // The names are views of string literals, so the returned view stays valid for the whole run.
    for (const auto& [v, name] : EnumInfo<E>::entries)
        if (v == value) return name;
    return {};
}

// The value of an exact (case-sensitive) name.
template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
    // "None" is a name like the others where the enumeration has it: the result then holds None
    // and is not nullopt, so has_value() alone does not prove a real choice.
    for (const auto& [v, n] : EnumInfo<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

// The value with the given number, if the enumeration has one.
template <typename E>
std::optional<E> EnumFromInt(int number) {
    // Compares values rather than indexing the table, which copes with None at -1 and with the gap
    // in Item: 2 gives Light, 1 gives nullopt.
    for (const auto& [v, n] : EnumInfo<E>::entries)
        if (static_cast<int>(v) == number) return v;
    return std::nullopt;
}

// Overloads let callers write ToString(v) for any of these enumerations; an out-of-range value
// gives an empty view.
inline std::string_view ToString(TypeTopic v) {
    return EnumName(v);
}
inline std::string_view ToString(TypeItemWear v) {
    return EnumName(v);
}
inline std::string_view ToString(TypeItemMake v) {
    return EnumName(v);
}
inline std::string_view ToString(TypePlay v) {
    return EnumName(v);
}
inline std::string_view ToString(TypeDecore v) {
    return EnumName(v);
}
inline std::string_view ToString(TypeChest v) {
    return EnumName(v);
}
inline std::string_view ToString(Tutorial v) {
    return EnumName(v);
}
inline std::string_view ToString(UnlockCondition v) {
    return EnumName(v);
}
inline std::string_view ToString(Item v) {
    return EnumName(v);
}

// The parsers carry the type in their name because C++ cannot overload on the return type alone.
inline std::optional<TypeTopic> ParseTypeTopic(std::string_view s) {
    return ParseEnum<TypeTopic>(s);
}
inline std::optional<TypeItemWear> ParseTypeItemWear(std::string_view s) {
    return ParseEnum<TypeItemWear>(s);
}
inline std::optional<TypeItemMake> ParseTypeItemMake(std::string_view s) {
    return ParseEnum<TypeItemMake>(s);
}
inline std::optional<TypePlay> ParseTypePlay(std::string_view s) {
    return ParseEnum<TypePlay>(s);
}
inline std::optional<TypeDecore> ParseTypeDecore(std::string_view s) {
    return ParseEnum<TypeDecore>(s);
}
inline std::optional<TypeChest> ParseTypeChest(std::string_view s) {
    return ParseEnum<TypeChest>(s);
}
inline std::optional<Tutorial> ParseTutorial(std::string_view s) {
    return ParseEnum<Tutorial>(s);
}
inline std::optional<UnlockCondition> ParseUnlockCondition(std::string_view s) {
    return ParseEnum<UnlockCondition>(s);
}
inline std::optional<Item> ParseItem(std::string_view s) {
    return ParseEnum<Item>(s);
}

// The topics the roulette can draw, in value order.
inline constexpr std::array<TypeTopic, 7> kDrawableTopics = {
    TypeTopic::Princess, TypeTopic::Wedding, TypeTopic::Casual,  TypeTopic::Beach,
    TypeTopic::Evening,  TypeTopic::Music,   TypeTopic::Festival};

}  // namespace tessaline
