/*
 * Loads the game's content through the library and collects what does not fit together as a list
 * of problems sorted by file, each with a place and an expected/found message. Run clears the
 * previous results, loads the tables into members, then runs the checks, which read those members
 * and append to problems_. Errors met while loading arrive through the library's error sink, which
 * also marks assets that could not be read at all, so that later checks can skip them. Topics are
 * checked before localization, because that step collects the keys to look up.
 */
#include "game/content/ContentChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/ImageProbe.h"
#include "game/content/CsvTable.h"

namespace tessaline {

namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Extends a JSON pointer by an array index: base /wears and index 2 give /wears/2.
std::string Ptr(std::string_view base, size_t index) {
    return fmt::format("{}/{}", base, index);
}

}  // namespace

// The sink keeps a pointer to this checker, so the object must stay at the same address for as
// long as library_ may report errors.
ContentChecker::ContentChecker(std::filesystem::path contentDir) : dir_(contentDir), library_(contentDir) {
    library_.SetErrorSink([this](const ContentError& e) {
        // The pointer / names the whole document rather than a field in it, so the asset counts as
        // unreadable; an error at a deeper pointer is reported without that mark.
        if (e.pointer == "/") unreadable_.insert(e.asset);
        problems_.push_back({e.asset + ".json", e.pointer, "expected " + e.expected + ", found " + e.found});
    });
}

// Appends .json to the asset, so it suits library assets only; the localization tables push to
// problems_ directly with their own file names.
void ContentChecker::Problem(const std::string& asset, const std::string& where, std::string message) {
    problems_.push_back({asset + ".json", where, std::move(message)});
}

std::string ContentChecker::AssetOf(const void* record) const {
    std::string path = library_.PathOf(record);
    return path.empty() ? std::string("(no asset)") : path;
}

std::vector<ContentProblem> ContentChecker::Run() {
    // Loading fills problems_ and unreadable_ through the sink, so both are emptied before
    // LoadAll. Clearing them later would lose the load errors.
    problems_.clear();
    unreadable_.clear();
    localizationKeys_.clear();
    library_.ClearCache();

    LoadAll();
    CheckLevels();
    CheckWearOffers();
    CheckMakeOffers();
    // Several offers may point at one catalogue. Tracking the addresses checks each one once, so
    // its problems are not repeated for every offer that uses it.
    std::set<const void*> seen;
    if (seen.insert(hairAll_.get()).second) CheckWearCatalogue(*hairAll_);
    for (auto& [path, offer] : wearOffers_)
        if (seen.insert(offer->itemData.get()).second) CheckWearCatalogue(*offer->itemData);
    if (seen.insert(makeCatalogue_.get()).second) CheckMakeCatalogue(*makeCatalogue_);
    for (auto& offer : makeOffers_)
        if (seen.insert(offer->itemData.get()).second) CheckMakeCatalogue(*offer->itemData);
    CheckTopics();
    CheckTypeChoose();
    CheckTools();
    CheckSmallTables();
    CheckDoll();
    CheckLocalization();

    // Groups the problems by file. The sort is stable, so within one file they stay in the order
    // they were found, load errors first.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
    return problems_;
}

// Fills the members the checks read. The checks dereference these records directly and so rely on
// Load giving an object even where the asset is bad. Loading also reports errors by itself through
// the sink, which is the only checking that gifts_ gets here.
void ContentChecker::LoadAll() {
    levels_.clear();
    wearOffers_.clear();
    makeOffers_.clear();
    rooms_.clear();
    for (int level = 1; level <= 10; ++level)
        levels_.push_back(library_.Load<LevelData>(ContentLibrary::LevelPath(level)));
    // Four steps per topic, pushed topic by topic, is the layout CheckWearOffers counts on when it
    // works the topic out from the index.
    for (TypeTopic topic : kDrawableTopics)
        for (int step = 1; step <= 4; ++step) {
            std::string path = ContentLibrary::WearPath(topic, step);
            wearOffers_.emplace_back(path, library_.Load<WearExample>(path));
        }
    hairAll_ = library_.Load<ItemDataWear>(ContentLibrary::kHairAll);
    makeCatalogue_ = library_.Load<ItemDataMake>(ContentLibrary::kMakeCatalogue);
    // An offer without a path has no asset to report against and is left out. The address set
    // keeps an offer shared by several levels from being listed twice.
    std::set<const MakeExample*> seen;
    auto addMake = [&](const std::shared_ptr<MakeExample>& offer) {
        if (!library_.PathOf(offer.get()).empty() && seen.insert(offer.get()).second)
            makeOffers_.push_back(offer);
    };
    for (auto& level : levels_) addMake(level->makeExample);
    addMake(library_.Load<MakeExample>(ContentLibrary::kMakeFestival));
    topics_ = library_.Load<TopicData>(ContentLibrary::kTopics);
    typeChoose_ = library_.Load<TypeChooseData>(ContentLibrary::kTypeChoose);
    tools_ = library_.Load<ToolData>(ContentLibrary::kTools);
    avatars_ = library_.Load<IconData>(ContentLibrary::kAvatars);
    gifts_ = library_.Load<DataGift>(ContentLibrary::kGifts);
    for (int room = 1; room <= 2; ++room)
        rooms_.push_back(library_.Load<TypeDecoreData>(ContentLibrary::DecorePath(room)));
    doll_ = library_.Load<DollTemplate>(ContentLibrary::kDollTemplate);
}

void ContentChecker::CheckLevels() {
    // Collects the distinct topics of the topic table in table order, without None. A topic listed
    // twice would otherwise report each gap twice.
    std::vector<TypeTopic> drawable;
    for (const ItemTopic& topic : topics_->itemTopics)
        if (topic.typeTopic != TypeTopic::None &&
            std::find(drawable.begin(), drawable.end(), topic.typeTopic) == drawable.end())
            drawable.push_back(topic.typeTopic);
    // With no topic other than None in the table, the built-in list stands in so that the levels
    // are still checked.
    if (drawable.empty()) drawable.assign(kDrawableTopics.begin(), kDrawableTopics.end());

    for (size_t i = 0; i < levels_.size(); ++i) {
        const std::string asset = ContentLibrary::LevelPath(static_cast<int>(i) + 1);
        if (Unreadable(asset)) continue;
        for (TypeTopic topic : drawable) {
            auto it = levels_[i]->points.find(topic);
            if (it == levels_[i]->points.end() || it->second.empty())
                Problem(
                    asset, fmt::format("/points/{}", ToString(topic)),
                    fmt::format("expected target totals for {} (the roulette can draw it), found {}",
                                ToString(topic), it == levels_[i]->points.end() ? "none" : "an empty list"));
        }
    }
}

void ContentChecker::CheckWearOffers() {
    if (hairAll_->typeTopic != TypeTopic::None && !Unreadable(ContentLibrary::kHairAll))
        Problem(ContentLibrary::kHairAll, "/typeTopic",
                fmt::format("expected None (the shared hair catalogue has no topic), found {}",
                            ToString(hairAll_->typeTopic)));

    for (size_t k = 0; k < wearOffers_.size(); ++k) {
        const auto& [asset, offer] = wearOffers_[k];
        if (Unreadable(asset)) continue;
        // Undoes the order of LoadAll: index 5 gives 5 / 4 = 1, the second topic, and is its step
        // 2. Changing the number of steps there means changing the 4 here.
        const TypeTopic pathTopic = kDrawableTopics[k / 4];
        if (offer->typeTopic != pathTopic)
            Problem(asset, "/typeTopic",
                    fmt::format("expected {} (the topic of the offer's path), found {}", ToString(pathTopic),
                                ToString(offer->typeTopic)));
        const ItemDataWear& catalogue = *offer->itemData;
        const std::string catalogueAsset = AssetOf(&catalogue);
        // With the topics apart every lookup fails; the one cause is enough to report.
        const bool topicsAgree = catalogue.typeTopic == offer->typeTopic;
        if (!topicsAgree)
            Problem(asset, "/itemData",
                    fmt::format("expected a catalogue of topic {}, found {} of topic {}",
                                ToString(offer->typeTopic), catalogueAsset, ToString(catalogue.typeTopic)));

        // Set from the categories alone: an entry counts here even if none of its IDs can be
        // found.
        bool dress = false, clothes = false, pants = false;
        for (size_t i = 0; i < offer->wears.size(); ++i) {
            const InfoItemWear& entry = offer->wears[i];
            const std::string entryPtr = Ptr("/wears", i);
            dress |= entry.typeItem == TypeItemWear::Dress;
            clothes |= entry.typeItem == TypeItemWear::Clothes;
            pants |= entry.typeItem == TypeItemWear::Pants;
            if (entry.typeItem == TypeItemWear::Shirt)
                Problem(asset, entryPtr + "/typeItem",
                        "expected no Shirt category (it has no slot on the doll), found one");

            // Tokens that are not integers come back in bad and are reported one by one; the IDs
            // that did parse are still looked up.
            std::vector<std::string> bad;
            std::vector<int> ids = ParseIdList(entry.ID, &bad);
            for (const std::string& token : bad)
                Problem(
                    asset, entryPtr + "/ID",
                    fmt::format("expected comma-separated integer IDs, found the token {} (dropped in game)",
                                Quote(token)));
            // Hair is not looked up in the offer's own catalogue but in the shared one, under the
            // topic None. This is why hair IDs are still checked when the offer and its catalogue
            // disagree on the topic.
            const bool hair = entry.typeItem == TypeItemWear::Hair;
            ItemDataWear& lookIn = hair ? *hairAll_ : *offer->itemData;
            const TypeTopic topic = hair ? TypeTopic::None : offer->typeTopic;
            if (!hair && !topicsAgree) continue;
            for (int id : ids)
                if (!lookIn.FindItemByID(id, topic, entry.typeItem))
                    Problem(asset, entryPtr + "/ID",
                            fmt::format("expected ID {} in {} under {} ({}), found no such item", id,
                                        AssetOf(&lookIn), ToString(entry.typeItem), ToString(topic)));
        }
        // Dress alone passes, and so does Clothes with Pants. Dress with Pants fails, as does
        // Clothes alone.
        const bool dressed = (dress && !clothes && !pants) || (!dress && clothes && pants);
        if (!dressed) {
            std::string found = dress ? "Dress" : "";
            if (clothes) found += found.empty() ? "Clothes" : " and Clothes";
            if (pants) found += found.empty() ? "Pants" : " and Pants";
            Problem(asset, "/wears",
                    "expected a Dress category or both Clothes and Pants (not both ways), found " +
                        (found.empty() ? std::string("none of them") : found));
        }
    }
}

void ContentChecker::CheckMakeOffers() {
    for (const auto& offer : makeOffers_) {
        const std::string asset = AssetOf(offer.get());
        if (Unreadable(asset)) continue;
        // Once a locked category has been met, every later open one is a problem. For open,
        // locked, open the third entry is reported, and its IDs are checked all the same.
        bool lockedSeen = false;
        for (size_t i = 0; i < offer->makes.size(); ++i) {
            const InfoMake& entry = offer->makes[i];
            const std::string entryPtr = Ptr("/makes", i);
            if (entry.isShowLock) {
                lockedSeen = true;
                continue;  // a locked category offers nothing, whatever its IDs say
            }
            if (lockedSeen)
                Problem(
                    asset, entryPtr + "/isShowLock",
                    fmt::format(
                        "expected locked categories after every open one, found open {} after a locked one",
                        ToString(entry.typeItem)));
            std::vector<std::string> bad;
            std::vector<int> ids = ParseIdList(entry.ID, &bad);
            for (const std::string& token : bad)
                Problem(
                    asset, entryPtr + "/ID",
                    fmt::format("expected comma-separated integer IDs, found the token {}", Quote(token)));
            // Unlike wear, makeup items are looked up by ID and category only, without a topic.
            for (int id : ids)
                if (!offer->itemData->FindItemByID(id, entry.typeItem))
                    Problem(asset, entryPtr + "/ID",
                            fmt::format("expected ID {} in {} under {}, found no such item", id,
                                        AssetOf(offer->itemData.get()), ToString(entry.typeItem)));
        }
    }
}

void ContentChecker::CheckWearCatalogue(const ItemDataWear& catalogue) {
    const std::string asset = library_.PathOf(&catalogue);
    if (asset.empty() || Unreadable(asset)) return;
    // Maps category and ID to the place first seen. The key leaves out the index c, so an ID
    // repeated in a second entry of the same category is caught too. emplace keeps the first
    // place, so a third copy is still reported against the first.
    std::map<std::pair<TypeItemWear, int>, std::string> firstAt;
    for (size_t c = 0; c < catalogue.ItemWearDatas.size(); ++c) {
        const ItemWearData& data = catalogue.ItemWearDatas[c];
        for (size_t k = 0; k < data.items.size(); ++k) {
            const ItemWear& item = data.items[k];
            const std::string itemPtr = fmt::format("/ItemWearDatas/{}/items/{}", c, k);
            auto [it, fresh] = firstAt.emplace(std::make_pair(data.typeItem, item.ID), itemPtr);
            if (!fresh)
                Problem(asset, itemPtr + "/ID",
                        fmt::format("expected an ID unique in its category, found {} {} again (first at {})",
                                    ToString(data.typeItem), item.ID, it->second));
            CheckSprite(asset, itemPtr + "/sprite", item.sprite);
            CheckPosition(asset, itemPtr + "/position", item.position);
        }
    }
}

void ContentChecker::CheckMakeCatalogue(const ItemDataMake& catalogue) {
    const std::string asset = library_.PathOf(&catalogue);
    if (asset.empty() || Unreadable(asset)) return;
    // Same rule as for wear: an ID may recur in another category, but within one category it must
    // be unique even across groups.
    std::map<std::pair<TypeItemMake, int>, std::string> firstAt;
    for (size_t g = 0; g < catalogue.items.size(); ++g) {
        const ItemMakeGroup& group = catalogue.items[g];
        for (size_t k = 0; k < group.itemMakes.size(); ++k) {
            const ItemMake& item = group.itemMakes[k];
            const std::string itemPtr = fmt::format("/items/{}/itemMakes/{}", g, k);
            auto [it, fresh] = firstAt.emplace(std::make_pair(group.typeItem, item.ID), itemPtr);
            if (!fresh)
                Problem(asset, itemPtr + "/ID",
                        fmt::format("expected an ID unique in its category, found {} {} again (first at {})",
                                    ToString(group.typeItem), item.ID, it->second));
            CheckSprite(asset, itemPtr + "/sprite", item.sprite);
            CheckPosition(asset, itemPtr + "/position", item.position);
        }
    }
}

void ContentChecker::CheckTopics() {
    const std::string asset = ContentLibrary::kTopics;
    for (size_t i = 0; i < topics_->itemTopics.size(); ++i) {
        const ItemTopic& topic = topics_->itemTopics[i];
        const std::string topicPtr = Ptr("/itemTopics", i);
        CheckSprite(asset, topicPtr + "/sprite", topic.sprite);
        if (topic.dataBGs.size() < 2)
            Problem(asset, topicPtr + "/dataBGs",
                    fmt::format(
                        "expected at least 2 backgrounds (the duel picks the first or the second), found {}",
                        topic.dataBGs.size()));
        for (size_t b = 0; b < topic.dataBGs.size(); ++b)
            CheckSprite(asset, Ptr(topicPtr + "/dataBGs", b) + "/bg", topic.dataBGs[b].bg);
        // Both fields are treated alike: an empty key is a problem at once, while a filled one is
        // stored for CheckLocalization, which can judge it once the tables are parsed.
        for (auto [field, key] :
             {std::pair{"s_key_localize", &topic.s_key_localize}, std::pair{"s_name", &topic.s_name}}) {
            if (key->empty())
                Problem(asset, topicPtr + "/" + field, "expected a localization key, found an empty string");
            else
                localizationKeys_.emplace_back(asset, topicPtr + "/" + field, *key);
        }
    }
}

void ContentChecker::CheckTypeChoose() {
    const std::string asset = ContentLibrary::kTypeChoose;
    if (Unreadable(asset)) return;
    for (size_t i = 0; i < typeChoose_->typeChoiceWear.size(); ++i)
        CheckSprite(asset, Ptr("/typeChoiceWear", i) + "/thumb", typeChoose_->typeChoiceWear[i].thumb);
    for (size_t i = 0; i < typeChoose_->typeChoiceMake.size(); ++i)
        CheckSprite(asset, Ptr("/typeChoiceMake", i) + "/thumb", typeChoose_->typeChoiceMake[i].thumb);

    // The stored table is an authoring product of typeChoiceWear; a stale one shows wrong thumbnails.
    TypeChooseData rebuilt;
    // Copies only the source list into a fresh record, so FillDataToDict builds the table that
    // list calls for. The loaded record stays untouched for the comparison.
    rebuilt.typeChoiceWear = typeChoose_->typeChoiceWear;
    rebuilt.FillDataToDict();
    const ThumbDict& stored = typeChoose_->ThumbTypeDict;
    for (const auto& [topic, inner] : rebuilt.ThumbTypeDict)
        for (const auto& [category, thumb] : inner) {
            std::string where = fmt::format("/ThumbTypeDict/{}/{}", ToString(topic), ToString(category));
            auto t = stored.find(topic);
            // Stays null when either the topic or the category is missing from the stored table,
            // so both cases give the same message.
            const Sprite* have = nullptr;
            if (t != stored.end())
                if (auto c = t->second.find(category); c != t->second.end()) have = &c->second;
            if (!have)
                Problem(asset, where,
                        fmt::format("expected {} (from typeChoiceWear), found no entry", Quote(thumb)));
            else if (*have != thumb)
                Problem(
                    asset, where,
                    fmt::format("expected {} (from typeChoiceWear), found {}", Quote(thumb), Quote(*have)));
        }
    // The loop above finds missing and differing entries; this one goes the other way and finds
    // stored entries that the list does not produce.
    for (const auto& [topic, inner] : stored)
        for (const auto& [category, thumb] : inner) {
            auto t = rebuilt.ThumbTypeDict.find(topic);
            if (t == rebuilt.ThumbTypeDict.end() || !t->second.contains(category))
                Problem(asset, fmt::format("/ThumbTypeDict/{}/{}", ToString(topic), ToString(category)),
                        "expected only entries built from typeChoiceWear, found one that has no "
                        "typeChoiceWear entry");
        }
}

void ContentChecker::CheckTools() {
    const std::string asset = ContentLibrary::kTools;
    if (Unreadable(asset)) return;
    for (const auto& [category, list] : tools_->tools)
        for (size_t i = 0; i < list.size(); ++i)
            CheckSprite(asset, fmt::format("/tools/{}/{}/sprite", ToString(category), i), list[i].sprite);

    for (TypeItemMake painted : {TypeItemMake::EyeShadow, TypeItemMake::Blush, TypeItemMake::Eyeliner}) {
        auto it = tools_->tools.find(painted);
        if (it == tools_->tools.end() || it->second.empty())
            Problem(asset, fmt::format("/tools/{}", ToString(painted)),
                    "expected at least one tool, found none");
    }

    // The lipstick item with ID n uses the tool at position n - 1.
    const auto lip = tools_->tools.find(TypeItemMake::Lipstick);
    // No Lipstick entry counts as 0 tools, so every lipstick ID is then reported. With 5 tools,
    // IDs 1 to 5 pass, while 0 and 6 fail.
    const size_t lipTools = lip == tools_->tools.end() ? 0 : lip->second.size();
    // A set, since offers may share a catalogue. The main one is put in as well, so it is checked
    // even if no offer uses it.
    std::set<const ItemDataMake*> catalogues{makeCatalogue_.get()};
    for (const auto& offer : makeOffers_) catalogues.insert(offer->itemData.get());
    // One report per ID: a second lipstick item with the same number, in this or another
    // catalogue, would need the same tool.
    std::set<int> reported;
    for (const ItemDataMake* catalogue : catalogues)
        for (const ItemMakeGroup& group : catalogue->items) {
            if (group.typeItem != TypeItemMake::Lipstick) continue;
            for (const ItemMake& item : group.itemMakes)
                if ((item.ID < 1 || static_cast<size_t>(item.ID) > lipTools) &&
                    reported.insert(item.ID).second)
                    Problem(
                        asset, "/tools/Lipstick",
                        fmt::format("expected a tool at position {} for lipstick ID {} of {}, found {} tools",
                                    item.ID - 1, item.ID, AssetOf(catalogue), lipTools));
        }
}

void ContentChecker::CheckSmallTables() {
    for (size_t i = 0; i < avatars_->avatars.size(); ++i)
        CheckSprite(ContentLibrary::kAvatars, Ptr("/avatars", i), avatars_->avatars[i]);
    for (size_t r = 0; r < rooms_.size(); ++r) {
        const std::string asset = ContentLibrary::DecorePath(static_cast<int>(r) + 1);
        for (const auto& [slot, decore] : rooms_[r]->valuePairs) {
            const std::string slotPtr = fmt::format("/valuePairs/{}", ToString(slot));
            CheckSprite(asset, slotPtr + "/sprite", decore.sprite);
            CheckSprite(asset, slotPtr + "/spriteBare", decore.spriteBare);
            for (const auto& [name, sprite] : decore.blanketSprites)
                CheckSprite(asset, slotPtr + "/blanketSprites/" + name, sprite);
        }
    }
}

void ContentChecker::CheckDoll() {
    const std::string asset = ContentLibrary::kDollTemplate;
    if (Unreadable(asset)) return;
    const DollTemplate& doll = *doll_;
    CheckSprite(asset, "/body", doll.body);
    CheckSprite(asset, "/closedEyes", doll.closedEyes);
    CheckPosition(asset, "/earCenter", doll.earCenter);
    CheckPosition(asset, "/bodyPosition", doll.bodyPosition);
    CheckPosition(asset, "/closedEyesPosition", doll.closedEyesPosition);
    // Ties each field name to its sprite and its position, since both objects use the same names:
    // base_hair is checked at /base/base_hair and /basePositions/base_hair. The pointers lead into
    // the loaded doll, so nothing is copied. A new base part needs a row here to be checked.
    const std::pair<const char*, std::pair<const Sprite*, const Vec2*>> bases[] = {
        {"base_hair", {&doll.base.base_hair, &doll.basePositions.base_hair}},
        {"base_shirt", {&doll.base.base_shirt, &doll.basePositions.base_shirt}},
        {"base_pants", {&doll.base.base_pants, &doll.basePositions.base_pants}},
        {"base_lip", {&doll.base.base_lip, &doll.basePositions.base_lip}},
        {"base_eyeBrown", {&doll.base.base_eyeBrown, &doll.basePositions.base_eyeBrown}},
        {"base_eyeShadow", {&doll.base.base_eyeShadow, &doll.basePositions.base_eyeShadow}},
        {"base_blush", {&doll.base.base_blush, &doll.basePositions.base_blush}},
        {"base_eyeLiner", {&doll.base.base_eyeLiner, &doll.basePositions.base_eyeLiner}},
        {"base_lens", {&doll.base.base_lens, &doll.basePositions.base_lens}},
    };
    for (const auto& [name, pair] : bases) {
        CheckSprite(asset, std::string("/base/") + name, *pair.first);
        CheckPosition(asset, std::string("/basePositions/") + name, *pair.second);
    }
    // Holds the slots accepted so far; a failed insert means a repeat. None and Shirt are turned
    // down before they get in, so a second Shirt is again reported as having no slot rather than
    // as a repeat.
    std::set<TypeItemWear> slots;
    for (size_t i = 0; i < doll.slotOrder.size(); ++i) {
        TypeItemWear slot = doll.slotOrder[i];
        if (slot == TypeItemWear::None || slot == TypeItemWear::Shirt)
            Problem(asset, Ptr("/slotOrder", i),
                    fmt::format("expected a category that has a slot on the doll, found {}", ToString(slot)));
        else if (!slots.insert(slot).second)
            Problem(asset, Ptr("/slotOrder", i),
                    fmt::format("expected each slot once, found {} again", ToString(slot)));
    }
}

void ContentChecker::CheckLocalization() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // Accepts Localization.csv and names such as Localization-extra.csv; the match is
        // case-sensitive.
        if (entry.is_regular_file() && entry.path().extension() == ".csv" &&
            (name == "Localization.csv" || name.rfind("Localization-", 0) == 0))
            files.push_back(entry.path());
    }
    // Directory entries come in no specified order; sorting puts the tables in a fixed one.
    std::sort(files.begin(), files.end());
    if (files.empty()) return;

    std::vector<std::pair<std::string, std::set<std::string>>> tables;
    for (const auto& path : files) {
        const std::string file = path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string why;
        std::optional<CsvTable> table = CsvTable::Parse(buffer.str(), &why);
        // A table that fails here or at the header is left out of tables, so it gives one problem
        // instead of one for each key looked up.
        if (!table) {
            problems_.push_back({file, "/", "expected a comma-separated table, found " + why});
            continue;
        }
        const auto& rows = table->Rows();
        // The order matters: the emptiness tests guard the indexing that follows them. At least
        // one language column must come after Key.
        if (rows.empty() || rows[0].empty() || rows[0][0] != "Key" || rows[0].size() < 2) {
            problems_.push_back({file, "line 1",
                                 "expected a header row \"Key,<languages...>\", found " +
                                     (rows.empty() ? std::string("an empty file")
                                                   : Quote(fmt::format("{}", fmt::join(rows[0], ","))))});
            continue;
        }
        std::set<std::string> keys;
        for (size_t r = 1; r < rows.size(); ++r) {
            const auto& row = rows[r];
            // Skips blank rows. The test is also true for a row with no cells, so row[0] below
            // exists.
            if (std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); })) continue;
            // A row of the wrong length is reported, yet its key still counts as present and is
            // not reported as missing too.
            if (row.size() != rows[0].size())
                problems_.push_back(
                    {file, fmt::format("line {}", table->LineOf(r)),
                     fmt::format("expected {} cells like the header, found {}", rows[0].size(), row.size())});
            keys.insert(row[0]);
        }
        tables.emplace_back(file, std::move(keys));
    }
    // Every table kept above must have every key: one missing from two tables gives two problems,
    // each naming its table.
    for (const auto& [asset, where, key] : localizationKeys_)
        for (const auto& [file, keys] : tables)
            if (!keys.contains(key))
                Problem(asset, where,
                        fmt::format("expected the key {} in {}, found no such row", Quote(key), file));
}

void ContentChecker::CheckSprite(const std::string& asset, const std::string& where, const Sprite& sprite) {
    if (sprite.empty()) return;
    // Holds one result per sprite path, empty when no problem was found. A bad sprite used in five
    // places is probed once and still reported at all five.
    auto it = spriteResults_.find(sprite);
    if (it == spriteResults_.end()) {
        std::string result;
        std::error_code ec;
        std::filesystem::path withExt;
        // The svg is tried first, so a png counts only where there is no svg of that name.
        for (const char* ext : {".svg", ".png"}) {
            std::filesystem::path candidate = dir_ / (sprite + ext);
            if (std::filesystem::is_regular_file(candidate, ec)) {
                withExt = candidate;
                break;
            }
        }
        const std::string lower = std::filesystem::path(sprite).extension().string();
        // Catches a path written with its extension: for hat.png the loop above looked for
        // hat.png.svg and hat.png.png, while the file hat.png itself may exist.
        if (withExt.empty()) {
            if ((lower == ".svg" || lower == ".png") && std::filesystem::is_regular_file(dir_ / sprite, ec))
                result =
                    fmt::format("expected the sprite path without its extension, found {}", Quote(sprite));
            else
                result = fmt::format("expected an image {0}.svg or {0}.png in the content folder, found none",
                                     sprite);
        } else {
            std::string error;
            if (!engine::ProbeImage(withExt.string(), &error))
                result = fmt::format("expected {} to decode as an image, found: {}",
                                     std::filesystem::relative(withExt, dir_, ec).string(), error);
        }
        it = spriteResults_.emplace(sprite, result).first;
    }
    if (!it->second.empty()) Problem(asset, where, it->second);
}

void ContentChecker::CheckPosition(const std::string& asset, const std::string& where, Vec2 p) {
    // The limits are inclusive, so a position on the edge passes. The message spells them out as 3
    // and 7 by hand, so it has to change along with the constants.
    if (p.x < -kFrameHalfWidth || p.x > kFrameHalfWidth || p.y < -kFrameHalfHeight || p.y > kFrameHalfHeight)
        Problem(asset, where,
                fmt::format("expected a position on the doll (x in [-3, 3], y in [-7, 7]), found [{}, {}]",
                            p.x, p.y));
}

}  // namespace tessaline
