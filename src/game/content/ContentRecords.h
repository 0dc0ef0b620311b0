#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/content/ContentTypes.h"

namespace engine {
class Random;
}

// The read-only records of the content. They are loaded from data assets by ContentLibrary;
// nothing creates content at run time. Lists keep the authored order: lookups take the first match.
namespace tessaline {

// Path of an image relative to the content folder, without extension; "" = no image.
using Sprite = std::string;
using engine::Vec2;

struct ItemWear {
    Sprite sprite;
    int ID = 0;
    int price = 0;
    int numberAds = 0;
    int point = 0;
    Vec2 position;
    bool isBelowEaring = false;
    bool isBelowShoes = false;
};

struct ItemWearData {
    TypeItemWear typeItem = TypeItemWear::None;
    std::vector<ItemWear> items;
};

struct ItemDataWear {
    std::vector<ItemWearData> ItemWearDatas;
    TypeTopic typeTopic = TypeTopic::None;

    // First item with that ID in a category of that kind, and only when topicType is this
    // catalogue's topic; an empty record otherwise.
    ItemWear GetItemByID(int ID, TypeTopic topicType, TypeItemWear itemWearType) const;
    // The same lookup giving the catalogue's own record (the pickers zero an owned item's price
    // for the rest of the launch); nullptr when nothing matches.
    ItemWear* FindItemByID(int ID, TypeTopic topicType, TypeItemWear itemWearType);
};

struct ItemMake {
    Sprite sprite;
    int ID = 0;
    int price = 0;
    int point = 0;
    Vec2 position;
};

struct ItemMakeGroup {
    TypeItemMake typeItem = TypeItemMake::None;
    std::vector<ItemMake> itemMakes;
};

struct ItemDataMake {
    std::vector<ItemMakeGroup> items;

    ItemMake GetItemByID(int ID, TypeItemMake typeItem) const;
    ItemMake* FindItemByID(int ID, TypeItemMake typeItem);
};

// Wear thumbnails by topic and category.
using ThumbDict = std::map<TypeTopic, std::map<TypeItemWear, Sprite>>;

struct TypeChoiceWear {
    TypeItemWear typeChoose = TypeItemWear::None;
    Sprite thumb;
    TypeTopic typeTopic = TypeTopic::None;
};

struct TypeChoiceMake {
    TypeItemMake typeChoose = TypeItemMake::None;
    Sprite thumb;
};

struct TypeChooseData {
    std::vector<TypeChoiceWear> typeChoiceWear;
    std::vector<TypeChoiceMake> typeChoiceMake;
    ThumbDict ThumbTypeDict;

    // Authoring step: rebuilds ThumbTypeDict from typeChoiceWear (a later entry wins).
    void FillDataToDict();
};

struct InfoItemWear {
    TypeItemWear typeItem = TypeItemWear::None;
    std::string ID;  // comma-separated item IDs, e.g. "3,7,12"
    bool isShowLock = false;

    // The IDs to offer; tokens that are not integers are dropped. Shuffled from the third level
    // on (the unlocked level of the progress store, the shared random source).
    std::vector<int> SplitID() const;
    std::vector<int> SplitID(int levelUnlock, engine::Random& random) const;
    // The category tile's thumbnail for the topic, if the table has one.
    std::optional<Sprite> SpriteTypeChooseWear(const ThumbDict& thumbTypeDict, TypeTopic typeTopic) const;
};

struct InfoMake {
    TypeItemMake typeItem = TypeItemMake::None;
    std::string ID;
    bool isShowLock = false;

    // Nothing for a locked category; otherwise every token in order, never shuffled. A token
    // that is not an integer is invalid content: it is logged and left out.
    std::optional<std::vector<int>> SplitID() const;
    std::optional<Sprite> SpriteTypeChooseMake(const TypeChooseData& typeChoose) const;
};

struct WearExample {
    std::vector<InfoItemWear> wears;
    TypeTopic typeTopic = TypeTopic::None;
    std::shared_ptr<ItemDataWear> itemData = std::make_shared<ItemDataWear>();
};

struct MakeExample {
    std::vector<InfoMake> makes;
    std::shared_ptr<ItemDataMake> itemData = std::make_shared<ItemDataMake>();
};

struct LevelData {
    int realLevel = 0;
    TypeTopic typeTopic = TypeTopic::None;
    std::shared_ptr<WearExample> wearExample = std::make_shared<WearExample>();
    std::shared_ptr<MakeExample> makeExample = std::make_shared<MakeExample>();
    std::map<TypeTopic, std::vector<int>> points;  // candidate target totals of the bot, by topic
};

struct DataBG {
    Sprite bg;
};

struct ItemTopic {
    TypeTopic typeTopic = TypeTopic::None;
    Sprite sprite;
    std::string s_key_localize;
    std::string s_name;
    std::vector<DataBG> dataBGs;
};

struct TopicData {
    std::vector<ItemTopic> itemTopics;
};

struct ItemDecore {
    Sprite sprite;
    int price = 0;  // in Light
    // Optional art of the room screens: the undecorated picture, the slot's place in the room
    // and the bed's blanket/bed pictures by name.
    Sprite spriteBare;
    Vec2 position;
    std::map<std::string, Sprite> blanketSprites;
};

struct TypeDecoreData {
    std::map<TypeDecore, ItemDecore> valuePairs;
};

struct Tool {
    int ID = 0;
    Sprite sprite;
};

struct ToolData {
    std::map<TypeItemMake, std::vector<Tool>> tools;
};

struct IconData {
    std::vector<Sprite> avatars;
};

struct GiftItem {
    Item item = Item::Coin;
    int amount = 0;
};

struct ListGift {
    std::vector<GiftItem> gifts;
};

struct DataGift {
    std::vector<ListGift> listGifts;
};

// The base pictures of a doll (or their positions), one per bare part.
template <typename T>
struct DollBaseSet {
    T base_hair{};
    T base_shirt{};
    T base_pants{};
    T base_lip{};
    T base_eyeBrown{};
    T base_eyeShadow{};
    T base_blush{};
    T base_eyeLiner{};
    T base_lens{};
};

// The doll's own art: body, bare parts and the drawing order of the wear slots.
struct DollTemplate {
    Sprite body;
    Sprite closedEyes;
    Vec2 earCenter;
    DollBaseSet<Sprite> base;
    DollBaseSet<Vec2> basePositions;
    Vec2 bodyPosition;
    Vec2 closedEyesPosition;
    std::vector<TypeItemWear> slotOrder;
    // Back-to-front drawing order of every doll picture: wear category names, base picture
    // names, "body", "lens", "eyeBrown", "makeup" and "closedEyes". Empty: slotOrder only.
    std::vector<std::string> layerOrder;
};

// Splits on "," keeping empty tokens; each token that is a 32-bit integer (optional sign,
// surrounding blanks allowed) is kept in order, the others are reported through badTokens.
std::vector<int> ParseIdList(const std::string& text, std::vector<std::string>* badTokens = nullptr);

}  // namespace tessaline
