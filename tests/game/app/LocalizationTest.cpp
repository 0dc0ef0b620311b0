// Localization tables, the first language and the fallbacks of missing texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/app/localize/LocalizeService.h"

using namespace tessaline;
namespace fs = std::filesystem;

namespace {

// A content folder with a few small tables, a fresh store and a fresh asset per test.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the test's name, so two tests of this fixture never write into the
        // same one; clearing it first drops tables left by an earlier run.
        dir = fs::path(TESSALINE_BINARY_DIR) / "tests-tmp" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("Localization.csv",
              "Key,English\ns_not_video,No video available\ns_hello,Hello\nFrench,French\n");
        Write("Localization-Spanish.csv",
              "Key,Spanish\ns_not_video,No hay vídeo disponible\ns_hello,Hola\nFrench,Francés\n");
        // This table leaves out "s_hello" on purpose, which gives the fallback test its gap.
        Write("Localization-French.csv",
              "Key,French\ns_not_video,Aucune vidéo disponible\nFrench,Français\n");
        engine::Assets::Get().SetContentDir(dir.string());
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        LocalizationAsset::Get().Reset();
        engine::Device::Get().Reset();
    }
    void TearDown() override {
        // The asset, the device and the content folder are process-wide, so they are put back for
        // whichever test runs next.
        LocalizationAsset::Get().Reset();
        engine::Device::Get().Reset();
        engine::Assets::Get().SetContentDir("content");
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode writes the line breaks exactly as given. The temporary stream closes at the
        // end of the statement, so the file is complete before anything reads it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Matches on a part of the message, so a test pins only the file, line or key it cares about.
    bool Reported(const std::string& part) const {
        for (auto& p : LocalizationAsset::Get().Problems())
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
    std::string AllProblems() const {
        std::string s;
        for (auto& p : LocalizationAsset::Get().Problems()) s += p + "\n";
        return s;
    }
    fs::path dir;
};

}  // namespace

TEST_F(LocalizationTest, FirstRunFollowsASupportedDeviceLanguageElseEnglish) {
    struct Case {
        const char* device;
        const char* stored;
        const char* notVideo;
    };
    const Case cases[] = {
        {"Spanish", "Spanish", "No hay vídeo disponible"},
        {"Klingon", "English", "No video available"},
        {"ChineseTraditional", "English", "No video available"},  // a variant not listed by name
    };
    for (const auto& c : cases) {
        // Each case has to look like a first run. Without the new store the language saved by the
        // previous case would win over the device language.
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        LocalizationAsset::Get().Reset();
        engine::Device::Get().SetSystemLanguage(c.device);
        // Init picks and stores the language, so the device language must be set before it.
        LocalizeService::Instance().Init();
        EXPECT_EQ(engine::Prefs().GetString("Language"), c.stored) << c.device;
        EXPECT_EQ(LocalizationAsset::Get().GetText("s_not_video"), c.notVideo) << c.device;
    }
}

TEST_F(LocalizationTest, AStoredLanguageWinsOverTheDeviceAndLoadsOnFirstLookup) {
    engine::Prefs().SetString("Language", "French");
    engine::Device::Get().SetSystemLanguage("Spanish");
    LocalizeService::Instance().Init();
    EXPECT_FALSE(LocalizationAsset::Get().HasLanguage("French"))
        << "nothing is loaded before the first lookup";
    // This lookup is what loads the French table, so the check that nothing is loaded has to stand
    // above it.
    EXPECT_EQ(LocalizationAsset::Get().GetText("s_not_video"), "Aucune vidéo disponible");
    EXPECT_EQ(engine::Prefs().GetString("Language"), "French");
}

TEST_F(LocalizationTest, LoadHookMapsModesToTableAssets) {
    engine::Prefs().SetString("Language", "Spanish");
    struct Case {
        const char* mode;
        const char* file;
    };
    // "Localization" means the stored language, here Spanish, while a language name selects its
    // own table whatever is stored. English lives in the file without a suffix.
    const Case cases[] = {{"Localization", "Localization-Spanish.csv"},
                          {"English", "Localization.csv"},
                          {"French", "Localization-French.csv"}};
    for (const auto& c : cases) {
        auto table = LocalizeService::LoadFunction(c.mode);
        ASSERT_TRUE(table) << c.mode;
        // Searches inside the asset name, so a folder in front of the file name does not matter.
        EXPECT_NE(table->name.find(c.file), std::string::npos) << table->name;
    }
    EXPECT_FALSE(LocalizeService::LoadFunction("Thai")) << "a language without a table gives nothing";
}

TEST_F(LocalizationTest, MissingTextFallsBackToEnglishThenToTheKeyAndIsReportedOnce) {
    LocalizeService::Instance().Init();
    LocalizationAsset::Get().SetCurrentLanguage("French");
    // French has no "s_hello", so the English text is returned. "s_nowhere" is in no table, so the
    // key itself comes back, and asking twice sets up the count of reports below.
    EXPECT_EQ(LocalizationAsset::Get().GetText("s_hello"), "Hello");
    EXPECT_EQ(LocalizationAsset::Get().GetText("s_nowhere"), "s_nowhere");
    EXPECT_EQ(LocalizationAsset::Get().GetText("s_nowhere"), "s_nowhere");
    EXPECT_TRUE(Reported("key \"s_hello\" ("))
        << "the gap is found when the table loads, with the English line\n"
        << AllProblems();
    EXPECT_TRUE(Reported("Localization.csv:3")) << AllProblems();
    size_t n = 0;
    // The comparison adds 1 for each message naming the key, so two lookups that both reported
    // would give 2.
    for (auto& p : LocalizationAsset::Get().Problems()) n += p.find("s_nowhere") != std::string::npos;
    EXPECT_EQ(n, 1u);
}

TEST_F(LocalizationTest, BadTablesLoadWhatTheyCanAndNameFileAndLine) {
    LocalizationAsset& asset = LocalizationAsset::Get();
    asset.LoadTable("Key,English,Klingon\ns_a,A,qa\ns_short\ns_long,L,x,extra\ns_bin,caf\xE9\n", true,
                    "Bad.csv");
    EXPECT_EQ(asset.FindText("s_a", "English"), "A");
    // The unknown column is dropped whole, yet the English cells of the same rows are kept.
    EXPECT_FALSE(asset.HasLanguage("Klingon"));
    // A missing cell makes no entry at all, so a later lookup can tell it from an empty text. The
    // row with a cell too many keeps the ones that have a column.
    EXPECT_FALSE(asset.FindText("s_short", "English"));
    EXPECT_EQ(asset.FindText("s_long", "English"), "L");
    // 0xE9 opens a three-byte sequence, but a line break follows it, so the byte is replaced by
    // U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(asset.FindText("s_bin", "English"), "caf\xEF\xBF\xBD");
    for (const char* part :
         {"Bad.csv:1: unknown language column \"Klingon\"", "Bad.csv:3: row \"s_short\" has 1 cells",
          "Bad.csv:4: row \"s_long\" has 4 cells", "Bad.csv:5: text is not UTF-8"})
        EXPECT_TRUE(Reported(part)) << part << "\n" << AllProblems();
    EXPECT_FALSE(asset.LoadTable("", true, "Empty.csv"));
    // A header without a single known language fails the whole load, as does a table with no
    // header.
    EXPECT_FALSE(asset.LoadTable("Key,Klingon\nk,v\n", true, "Alien.csv"));
    EXPECT_EQ(asset.FindText("s_a", "English"), "A") << "a failed table leaves the loaded ones alone";
}

TEST_F(LocalizationTest, ChoosingALanguageStoresItAndMergesTables) {
    LocalizeService::Instance().Init();
    LocalizationAsset& asset = LocalizationAsset::Get();
    asset.SetCurrentLanguage("Spanish");
    EXPECT_EQ(engine::Prefs().GetString("Language"), "Spanish");
    // "French" is a key in all three tables, so the change from "Francés" to "Français" shows that
    // lookups follow the current language and not the table loaded first.
    EXPECT_EQ(asset.GetText("French"), "Francés");
    asset.SetCurrentLanguage("French");
    EXPECT_TRUE(asset.HasLanguage("Spanish")) << "loaded tables stay for the run";
    EXPECT_EQ(asset.GetText("French"), "Français");
}
