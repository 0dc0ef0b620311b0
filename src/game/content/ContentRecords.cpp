/*
 * Turns the comma-separated ID strings of the content records into integer lists, and finds items
 * and thumbnails in the loaded catalogues. Both kinds of SplitID go through ParseIdList, and the
 * IDs they return are what the GetItemByID lookups take. Each catalogue type has one search
 * template, shared by its copying and its pointer-returning lookup. A miss comes back as an empty
 * record, nullptr or nullopt, so callers have to check for it themselves.
 */
#include "game/content/ContentRecords.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/app/Helper.h"
#include "game/progress/GameData.h"

namespace tessaline {

namespace {

// std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first: " +7
// " gives 7, but "+ 7" fails because a blank follows the sign.
std::optional<int> ParseInt32(std::string_view token) {
    while (!token.empty() && (token.front() == ' ' || token.front() == '\t')) token.remove_prefix(1);
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) token.remove_suffix(1);
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The end check refuses trailing text such as "7a"; the error code refuses values beyond int,
    // such as 2147483648.
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

}  // namespace

// "3,,x,12" gives 3 and 12, with "" and "x" in badTokens. An empty text still counts as one empty
// token.
std::vector<int> ParseIdList(const std::string& text, std::vector<std::string>* badTokens) {
    std::vector<int> ids;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view token(text.data() + start,
                               (comma == std::string::npos ? text.size() : comma) - start);
        if (auto id = ParseInt32(token))
            ids.push_back(*id);
        else if (badTokens)
            badTokens->emplace_back(token);
        // Tested only after the token is handled, because the last token has no comma behind it.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

namespace {

// One walk for the const and the mutable lookups.
template <typename Catalogue>
auto FindWear(Catalogue& catalogue, int ID, TypeTopic topicType, TypeItemWear itemWearType)
    -> decltype(&catalogue.ItemWearDatas.front().items.front()) {
    if (topicType != catalogue.typeTopic) return nullptr;
    for (auto& data : catalogue.ItemWearDatas) {
        // A catalogue may hold several groups of one kind; when one lacks the ID, the search goes
        // on to the next.
        if (data.typeItem != itemWearType) continue;
        for (auto& item : data.items)
            if (item.ID == ID) return &item;
    }
    return nullptr;
}

template <typename Catalogue>
auto FindMake(Catalogue& catalogue, int ID, TypeItemMake typeItem)
    -> decltype(&catalogue.items.front().itemMakes.front()) {
    for (auto& group : catalogue.items) {
        if (group.typeItem != typeItem) continue;
        for (auto& item : group.itemMakes)
            if (item.ID == ID) return &item;
    }
    return nullptr;
}

}  // namespace

ItemWear ItemDataWear::GetItemByID(int ID, TypeTopic topicType, TypeItemWear itemWearType) const {
    const ItemWear* item = FindWear(*this, ID, topicType, itemWearType);
    return item ? *item : ItemWear{};
}

// The pointer leads into the items vector, so it is valid only until that vector reallocates or
// the catalogue is destroyed.
ItemWear* ItemDataWear::FindItemByID(int ID, TypeTopic topicType, TypeItemWear itemWearType) {
    return FindWear(*this, ID, topicType, itemWearType);
}

ItemMake ItemDataMake::GetItemByID(int ID, TypeItemMake typeItem) const {
    const ItemMake* item = FindMake(*this, ID, typeItem);
    return item ? *item : ItemMake{};
}

ItemMake* ItemDataMake::FindItemByID(int ID, TypeItemMake typeItem) {
    return FindMake(*this, ID, typeItem);
}

// operator[] creates a topic's inner map on first use and overwrites an existing thumb, which is
// why the later of two equal pairs wins.
void TypeChooseData::FillDataToDict() {
    for (const TypeChoiceWear& entry : typeChoiceWear)
        ThumbTypeDict[entry.typeTopic][entry.typeChoose] = entry.thumb;
}

std::vector<int> InfoItemWear::SplitID() const {
    return SplitID(GameData::LevelUnlock(), engine::Random::Shared());
}

// With levelUnlock 2 the authored order stays; with 3 it is shuffled. Bad tokens are dropped
// without a log line, unlike in InfoMake::SplitID.
std::vector<int> InfoItemWear::SplitID(int levelUnlock, engine::Random& random) const {
    std::vector<int> ids = ParseIdList(ID);
    if (levelUnlock > 2) Helper::Shuffle(ids, random);
    return ids;
}

std::optional<Sprite> InfoItemWear::SpriteTypeChooseWear(const ThumbDict& thumbTypeDict,
                                                         TypeTopic topic) const {
    auto byTopic = thumbTypeDict.find(topic);
    if (byTopic == thumbTypeDict.end()) return std::nullopt;
    auto thumb = byTopic->second.find(typeItem);
    if (thumb == byTopic->second.end()) return std::nullopt;
    return thumb->second;
}

// nullopt means locked, while an empty vector means unlocked with no usable ID; BuildBotPools
// skips a category on the former.
std::optional<std::vector<int>> InfoMake::SplitID() const {
    if (isShowLock) return std::nullopt;
    std::vector<std::string> bad;
    std::vector<int> ids = ParseIdList(ID, &bad);
    for (const std::string& token : bad)
        engine::LogError("makeup offer {}: ID \"{}\": token \"{}\" is not an integer; left out",
                         ToString(typeItem), ID, token);
    return ids;
}

std::optional<Sprite> InfoMake::SpriteTypeChooseMake(const TypeChooseData& typeChoose) const {
    for (const TypeChoiceMake& entry : typeChoose.typeChoiceMake)
        if (entry.typeChoose == typeItem) return entry.thumb;
    return std::nullopt;
}

}  // namespace tessaline
