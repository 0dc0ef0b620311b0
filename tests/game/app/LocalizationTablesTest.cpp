// The committed tables: every language loads cleanly and has every key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/app/localize/LocalizeService.h"

using namespace tessaline;

namespace {
// Loads the translation tables from the source tree's content folder and checks them through
// LocalizeService::LoadFunction. The fixture points the asset singletons at that folder, swaps in
// an in-memory preference store and empties the localization asset before and after each test, so
// no table carries over. The tests compare key counts with English, look up chosen keys in each
// supported language, and run the table generator in its check mode.
class LocalizationTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Assets::Get().SetContentDir(std::string(TESSALINE_SOURCE_DIR) + "/content");
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        LocalizationAsset::Get().Reset();
        LocalizationAsset::Get().SetLoadHook(&LocalizeService::LoadFunction);
    }
    void TearDown() override {
        LocalizationAsset::Get().Reset();
        engine::Assets::Get().SetContentDir("content");
    }
};
}  // namespace

TEST_F(LocalizationTablesTest, EveryLanguageLoadsWithoutProblemsAndHasEveryKey) {
    LocalizationAsset& asset = LocalizationAsset::Get();
    ASSERT_TRUE(asset.EnsureLanguage("English"));
    // English is the yardstick: the loop below demands the same count from each supported
    // language. The floor of 30 keeps nearly empty tables from passing just because they agree.
    size_t keys = asset.KeyCount("English");
    EXPECT_GT(keys, 30u);
    for (const char* language : LocalizeService::SupportedLanguage) {
        ASSERT_TRUE(asset.EnsureLanguage(language)) << language;
        EXPECT_EQ(asset.KeyCount(language), keys) << language;
    }
    std::string problems;
    for (auto& p : asset.Problems()) problems += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
}

TEST_F(LocalizationTablesTest, QuotedKeysAndLanguageNamesHaveRealTranslations) {
    LocalizationAsset& asset = LocalizationAsset::Get();
    std::vector<std::string> keys = {"s_not_video", "s_not_enough_coins", "s_not_enough_light",
                                     "s_condition_wear_1", "s_condition_make_1"};
    // Each language name is itself a key, so each name is looked up in each language too.
    for (const char* language : LocalizeService::SupportedLanguage) keys.push_back(language);
    for (const char* language : LocalizeService::SupportedLanguage) {
        asset.EnsureLanguage(language);
        for (const auto& key : keys) {
            auto text = asset.FindText(key, language);
            ASSERT_TRUE(text) << key << " in " << language;
            // Only keys starting with "s_" must differ from English; a language name may be
            // spelled alike in two languages.
            if (std::string(language) != "English" && key.rfind("s_", 0) == 0) {
                EXPECT_NE(*text, *asset.FindText(key, "English"))
                    << key << " is not translated into " << language;
            }
        }
    }
    EXPECT_EQ(asset.FindText("French", "Spanish"), "Francés");
    EXPECT_EQ(asset.FindText("Japanese", "Japanese"), "日本語");
}

TEST_F(LocalizationTablesTest, GeneratedTablesAreUpToDateWithTheirSourceAndLayouts) {
    std::string cmd = "python3 " + std::string(TESSALINE_SOURCE_DIR) + "/tools/i18n/gen_tables.py --check";
    // The exit status of the script is the verdict, so python3 must be on the path.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}
