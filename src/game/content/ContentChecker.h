#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/ContentLibrary.h"

namespace tessaline {

// One problem found in the content: the file (relative to the content folder), where in it
// (a JSON pointer, or "line N" in a table) and what is wrong.
struct ContentProblem {
    std::string file;
    std::string where;
    std::string message;

    std::string ToString() const { return file + ": " + where + ": " + message; }
};

// Loads every data asset of a content folder and checks what the game relies on without
// testing it at run time: loadable assets and fields, sprites that exist and decode, offered
// IDs present in their catalogues, target totals for every topic at every level, positions on
// the doll, wear offers that dress the doll, makeup and tool rules, localization keys.
class ContentChecker {
  public:
    explicit ContentChecker(std::filesystem::path contentDir);

    // Every problem, in a stable order (by asset, then by place in it).
    std::vector<ContentProblem> Run();

    // The doll's frame in world units; item positions must fall inside it.
    static constexpr float kFrameHalfWidth = 3.0f;
    static constexpr float kFrameHalfHeight = 7.0f;

  private:
    void Problem(const std::string& asset, const std::string& where, std::string message);
    void LoadAll();
    void CheckLevels();
    void CheckWearOffers();
    void CheckMakeOffers();
    void CheckWearCatalogue(const ItemDataWear& catalogue);
    void CheckMakeCatalogue(const ItemDataMake& catalogue);
    void CheckTopics();
    void CheckTypeChoose();
    void CheckTools();
    void CheckSmallTables();
    void CheckDoll();
    void CheckLocalization();
    void CheckSprite(const std::string& asset, const std::string& where, const Sprite& sprite);
    void CheckPosition(const std::string& asset, const std::string& where, Vec2 position);
    std::string AssetOf(const void* record) const;
    // An asset that could not be read at all: its rules are not checked (they would only echo it).
    bool Unreadable(const std::string& asset) const {
        return unreadable_.contains(asset) || !library_.Exists(asset);
    }

    std::filesystem::path dir_;
    ContentLibrary library_;
    std::vector<ContentProblem> problems_;
    std::set<std::string> unreadable_;
    std::map<std::string, std::string> spriteResults_;  // sprite -> "" when fine, else the problem

    std::vector<std::shared_ptr<LevelData>> levels_;
    std::vector<std::pair<std::string, std::shared_ptr<WearExample>>> wearOffers_;
    std::vector<std::shared_ptr<MakeExample>> makeOffers_;
    std::shared_ptr<ItemDataWear> hairAll_;
    std::shared_ptr<ItemDataMake> makeCatalogue_;
    std::shared_ptr<TopicData> topics_;
    std::shared_ptr<TypeChooseData> typeChoose_;
    std::shared_ptr<ToolData> tools_;
    std::shared_ptr<IconData> avatars_;
    std::shared_ptr<DataGift> gifts_;
    std::vector<std::shared_ptr<TypeDecoreData>> rooms_;
    std::shared_ptr<DollTemplate> doll_;
    // Localization keys named by the content: key -> places that name it.
    std::vector<std::tuple<std::string, std::string, std::string>> localizationKeys_;  // asset, where, key
};

}  // namespace tessaline
