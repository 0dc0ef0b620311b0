/*
 * Guards the mapping between content enumerations, their names and their numbers. A generic pass
 * checks that each table is consistent with itself, a second test pins chosen spellings and
 * numbers as literals, and a third checks that parsing refuses near misses. The literals are
 * needed because a value renamed in its table would still pass the round trip.
 */
#include <gtest/gtest.h>

#include "game/content/ContentTypes.h"

namespace tessaline {
namespace {

// Every name and number of every enumeration survives a round trip; names are stored in keys.
template <typename E>
void ExpectRoundTrip() {
    // Two entries with the same name or the same number fail here, since a lookup can give back
    // just one of them.
    for (const auto& [value, name] : EnumInfo<E>::entries) {
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(ParseEnum<E>(name), value) << name;
        EXPECT_EQ(EnumFromInt<E>(static_cast<int>(value)), value) << name;
    }
}

TEST(ContentTypes, EveryEnumerationRoundTrips) {
    ExpectRoundTrip<TypeTopic>();
    ExpectRoundTrip<TypeItemWear>();
    ExpectRoundTrip<TypeItemMake>();
    ExpectRoundTrip<TypePlay>();
    ExpectRoundTrip<TypeDecore>();
    ExpectRoundTrip<TypeChest>();
    ExpectRoundTrip<Tutorial>();
    ExpectRoundTrip<UnlockCondition>();
    ExpectRoundTrip<Item>();
}

TEST(ContentTypes, StoredSpellingsAndNumbers) {
    struct Case {
        std::string_view name;
        int value;
        std::string_view expectedName;
        int expectedValue;
    };
    // Flattens values of different enumerations into one row type, so a single table can hold them
    // all.
    auto c = [](auto e, std::string_view name, int value) {
        return Case{ToString(e), static_cast<int>(e), name, value};
    };
    const Case cases[] = {
        c(TypeTopic::None, "None", -1),
        c(TypeTopic::Festival, "Festival", 6),
        c(TypeItemWear::Shirt, "Shirt", 18),
        c(TypeItemWear::Cloak, "Cloak", 20),
        c(TypeItemMake::Eyeliner, "Eyeliner", 6),
        c(TypeDecore::Carbinet, "Carbinet", 14),
        c(TypeDecore::Carpet_B, "Carpet_B", 15),
        c(TypeDecore::Shefl, "Shefl", 19),
        c(TypeChest::SecondsChest, "SecondsChest", 1),
        c(Tutorial::TutDesTopic, "TutDesTopic", 9),
        c(Item::Light, "Light", 2),
        c(Item::Heart, "Heart", 3),
    };
    // A failure here means that existing saved keys or content would no longer match, even if the
    // new spelling looks more correct.
    for (const Case& k : cases) {
        EXPECT_EQ(k.name, k.expectedName);
        EXPECT_EQ(k.value, k.expectedValue) << k.expectedName;
    }
}

TEST(ContentTypes, ParsingIsExact) {
    EXPECT_FALSE(ParseTypeTopic("princess"));
    EXPECT_FALSE(ParseTypeDecore("Cabinet"));  // the stored name is Carbinet
    EXPECT_FALSE(ParseTypeItemWear(""));
    // A number without an entry gives an empty result instead of an unnamed enumeration value.
    EXPECT_FALSE(EnumFromInt<Item>(1));  // Item has no 1
    EXPECT_EQ(ParseTypeItemMake("EyeShadow"), TypeItemMake::EyeShadow);
}

}  // namespace
}  // namespace tessaline
