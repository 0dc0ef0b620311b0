/*
 * Defines the name tables that EnumName, ParseEnum and EnumFromInt search, one per enumeration.
 * Each table pairs a value with the spelling of its enumerator, so the same rows serve both
 * directions, value to name and name or number to value. An enumerator without a row here has no
 * name and cannot be parsed.
 */
#include "game/content/ContentTypes.h"

namespace tessaline {

// Builds the value and its text from the same token, so renaming an enumerator also changes the
// name that is written and parsed.
#define E(T, n)                    \
    std::pair {                    \
        T::n, std::string_view(#n) \
    }

// EnumInfo<TypeTopic> is an explicit specialization, so its member is defined without "template
// <>". The size must equal the one given to TESSALINE_ENUM_INFO in the header, or the definition
// does not match its declaration.
const std::array<std::pair<TypeTopic, std::string_view>, 8> EnumInfo<TypeTopic>::entries = {
    E(TypeTopic, None),  E(TypeTopic, Princess), E(TypeTopic, Wedding), E(TypeTopic, Casual),
    E(TypeTopic, Beach), E(TypeTopic, Evening),  E(TypeTopic, Music),   E(TypeTopic, Festival),
};

// The 22 rows are None plus the values 0 to 20. Surplus rows fail to compile, but a forgotten one
// leaves a blank entry at the end, with value 0 and an empty name.
const std::array<std::pair<TypeItemWear, std::string_view>, 22> EnumInfo<TypeItemWear>::entries = {
    E(TypeItemWear, None),      E(TypeItemWear, Hair),   E(TypeItemWear, Dress),    E(TypeItemWear, Necklace),
    E(TypeItemWear, Earring),   E(TypeItemWear, Bag),    E(TypeItemWear, Bracelet), E(TypeItemWear, Hat),
    E(TypeItemWear, Accessory), E(TypeItemWear, Effect), E(TypeItemWear, Shoes),    E(TypeItemWear, Pants),
    E(TypeItemWear, Clothes),   E(TypeItemWear, Flower), E(TypeItemWear, Glove),    E(TypeItemWear, Belt),
    E(TypeItemWear, Glasses),   E(TypeItemWear, Scarf),  E(TypeItemWear, Shawl),    E(TypeItemWear, Shirt),
    E(TypeItemWear, Socks),     E(TypeItemWear, Cloak),
};

const std::array<std::pair<TypeItemMake, std::string_view>, 8> EnumInfo<TypeItemMake>::entries = {
    E(TypeItemMake, None),  E(TypeItemMake, Lipstick), E(TypeItemMake, EyeShadow),
    E(TypeItemMake, Blush), E(TypeItemMake, Eyebrow),  E(TypeItemMake, Eyelash),
    E(TypeItemMake, Lens),  E(TypeItemMake, Eyeliner),
};

const std::array<std::pair<TypePlay, std::string_view>, 2> EnumInfo<TypePlay>::entries = {
    E(TypePlay, MakeUp),
    E(TypePlay, Wear),
};

// None is 0 here, so the 22 rows cover 0 to 21.
const std::array<std::pair<TypeDecore, std::string_view>, 22> EnumInfo<TypeDecore>::entries = {
    E(TypeDecore, None),   E(TypeDecore, Below),  E(TypeDecore, Drawer),   E(TypeDecore, MakeupTable),
    E(TypeDecore, Cabin),  E(TypeDecore, Sofa),   E(TypeDecore, Carpet),   E(TypeDecore, Clock),
    E(TypeDecore, Window), E(TypeDecore, Cat),    E(TypeDecore, Table),    E(TypeDecore, Playground),
    E(TypeDecore, Shelf),  E(TypeDecore, BG),     E(TypeDecore, Carbinet), E(TypeDecore, Carpet_B),
    E(TypeDecore, Dog),    E(TypeDecore, Freeze), E(TypeDecore, Net),      E(TypeDecore, Shefl),
    E(TypeDecore, Tree),   E(TypeDecore, Bar),
};

const std::array<std::pair<TypeChest, std::string_view>, 3> EnumInfo<TypeChest>::entries = {
    E(TypeChest, FirstChest),
    E(TypeChest, SecondsChest),
    E(TypeChest, ThirdChest),
};

const std::array<std::pair<Tutorial, std::string_view>, 10> EnumInfo<Tutorial>::entries = {
    E(Tutorial, None),         E(Tutorial, TutPlay),
    E(Tutorial, TutDecore),    E(Tutorial, TutElementDecore),
    E(Tutorial, TutUseMake),   E(Tutorial, TutUseWear),
    E(Tutorial, TutIntro),     E(Tutorial, TutPreview),
    E(Tutorial, TutBtnDecore), E(Tutorial, TutDesTopic),
};

const std::array<std::pair<UnlockCondition, std::string_view>, 3> EnumInfo<UnlockCondition>::entries = {
    E(UnlockCondition, Normal),
    E(UnlockCondition, Hard),
    E(UnlockCondition, Challenge),
};

// Three rows although the highest value is 3, since no item has the value 1.
const std::array<std::pair<Item, std::string_view>, 3> EnumInfo<Item>::entries = {
    E(Item, Coin),
    E(Item, Light),
    E(Item, Heart),
};

#undef E

}  // namespace tessaline
