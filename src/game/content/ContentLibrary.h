#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "game/content/ContentError.h"
#include "game/content/ContentRecords.h"

namespace tessaline {

// Loads content records from the data assets of a content folder: asset "X/Y" is the file
// <dir>/X/Y.json. Every asset is read once and cached, so records that refer to the same
// catalogue share it. A missing or damaged asset or field never stops the game: the record
// (or field) keeps its defaults and each problem goes once to the error sink.
//
// Supported records: LevelData, WearExample, MakeExample, ItemDataWear, ItemDataMake,
// TopicData, TypeChooseData, ToolData, IconData, DataGift, TypeDecoreData, DollTemplate.
class ContentLibrary {
  public:
    using ErrorSink = std::function<void(const ContentError&)>;

    explicit ContentLibrary(std::filesystem::path contentDir);

    // Default sink: one error line in the log per problem.
    void SetErrorSink(ErrorSink sink);
    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path FileOf(const std::string& assetPath) const;
    bool Exists(const std::string& assetPath) const;

    // Never null: on failure a default record, cached like a good one.
    template <typename T>
    std::shared_ptr<T> Load(const std::string& assetPath);

    // The asset path a cached record was loaded from; "" for a record not from this library.
    std::string PathOf(const void* record) const;
    void ClearCache();

    // Fixed asset paths of the game.
    static std::string LevelPath(int level);                 // Levels/Level{0}
    static std::string WearPath(TypeTopic topic, int step);  // Wear/Wear_{topic value}_{step}
    static constexpr const char* kHairAll = "Catalogues/HairAll";
    static constexpr const char* kMakeCatalogue = "Catalogues/Make";
    static constexpr const char* kMakeFestival = "Make/MakeFestival";
    static constexpr const char* kTopics = "Data/Topics";
    static constexpr const char* kTypeChoose = "Data/TypeChoose";
    static constexpr const char* kTools = "Data/Tools";
    static constexpr const char* kAvatars = "Data/Avatars";
    static constexpr const char* kGifts = "Data/Gifts";
    static constexpr const char* kDollTemplate = "Data/DollTemplate";
    static std::string DecorePath(int room);  // Data/Decore_Room{room}, rooms 1 and 2

    void Report(ContentError error) const;

  private:
    std::filesystem::path dir_;
    ErrorSink sink_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::map<const void*, std::string> paths_;
};

}  // namespace tessaline
