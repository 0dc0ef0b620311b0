#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// The key-to-text tables of every loaded language and the current language, persisted under
// the preference "Language". Tables come as comma-separated text: a header row whose first
// cell heads the key column and whose further cells name the languages of the columns, then
// one row per key. Tables arrive through the load hook, which the game installs.
class LocalizationAsset {
  public:
    struct TableData {
        std::string name;  // for reports: "Localization-French"
        std::string bytes;
    };
    // From a language name ("French"), or "Localization" for the stored language, to its table.
    using LoadHook = std::function<std::optional<TableData>(const std::string& mode)>;

    static LocalizationAsset& Get();

    void SetLoadHook(LoadHook hook) { loadHook_ = std::move(hook); }
    bool HasLoadHook() const { return static_cast<bool>(loadHook_); }

    // The text of key in the current language. A key without text there shows its English text,
    // else the key itself, so a label never goes blank (each gap is reported once).
    std::string GetText(const std::string& key);
    // The text of key in one loaded language, nothing when absent or empty.
    std::optional<std::string> FindText(const std::string& key, const std::string& language) const;

    // When no language was chosen in this run, the stored "Language" (default "English") is
    // selected and its table loaded.
    const std::string& CurrentLanguage();
    // A different name loads that language's table through the hook and selects it (stored).
    void SetCurrentLanguage(const std::string& name);

    // Adds a table; merge keeps what is loaded (rows of the new table win), otherwise every
    // loaded table is dropped first. False when nothing could be read from it.
    bool LoadTable(std::string_view bytes, bool merge, const std::string& source = "table");
    // Loads the table of a language through the hook when it is not loaded yet.
    bool EnsureLanguage(const std::string& language);

    bool HasLanguage(const std::string& language) const { return tables_.count(language) > 0; }
    std::vector<std::string> LoadedLanguages() const;
    size_t KeyCount(const std::string& language) const;

    // Every problem found while loading and looking up (also logged), for tests and tools.
    const std::vector<std::string>& Problems() const { return problems_; }
    // Language names the tables may carry (the engine's names of system languages).
    static bool IsKnownLanguage(std::string_view name);

    // Forgets tables, the selection and the hook (a new run).
    void Reset();

  private:
    void Report(const std::string& problem);
    void CheckAgainstEnglish(const std::string& language);

    struct Entry {
        std::string text;
        int line = 0;
    };
    struct Table {
        std::string source;
        std::map<std::string, Entry> texts;
    };
    std::map<std::string, Table> tables_;
    std::string current_;
    bool selected_ = false;
    LoadHook loadHook_;
    std::vector<std::string> problems_;
    std::set<std::string> reportedGaps_;
};

}  // namespace tessaline
