/*
 * Keeps the texts of the loaded languages and answers lookups with a fallback from the current
 * language to English to the key. GetText asks CurrentLanguage, whose first call reads the
 * preference and lets EnsureLanguage pull the table through the load hook into LoadTable, so the
 * hook has to be installed before the first lookup. LoadTable splits one table into a map per
 * language column. CheckAgainstEnglish and GetText share reportedGaps_, so a gap found at load
 * time is not reported again at lookup.
 */
#include "game/app/localize/LocalizationAsset.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/localize/CsvReader.h"

namespace tessaline {

namespace {
constexpr const char* kLanguagePref = "Language";
constexpr const char* kEnglish = "English";

// The device language names the engine reports, so a column named otherwise is a typo.
constexpr std::string_view kKnownLanguages[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Malay",
    "Filipino",
};
}  // namespace

LocalizationAsset& LocalizationAsset::Get() {
    // Allocated once and not deleted, so the instance stays usable while other static objects are
    // being destroyed at exit.
    static LocalizationAsset* instance = new LocalizationAsset();
    return *instance;
}

// The comparison is exact and case-sensitive: "French" is known, "french" is not.
bool LocalizationAsset::IsKnownLanguage(std::string_view name) {
    return std::find(std::begin(kKnownLanguages), std::end(kKnownLanguages), name) !=
           std::end(kKnownLanguages);
}

void LocalizationAsset::Report(const std::string& problem) {
    problems_.push_back(problem);
    engine::LogWarning("localization: {}", problem);
}

void LocalizationAsset::Reset() {
    tables_.clear();
    current_.clear();
    selected_ = false;
    loadHook_ = nullptr;
    problems_.clear();
    reportedGaps_.clear();
}

bool LocalizationAsset::LoadTable(std::string_view bytes, bool merge, const std::string& source) {
    // The old tables go before the new bytes are parsed, so a replacing load that then fails
    // leaves no language loaded.
    if (!merge) tables_.clear();
    std::vector<std::string> problems;
    std::vector<CsvReader::Row> rows = CsvReader::Parse(bytes, source, &problems);
    for (auto& p : problems) Report(p);
    if (rows.empty()) {
        Report(source + ": empty table (no header row)");
        return false;
    }
    const CsvReader::Row& header = rows[0];
    // Column index -> language; unknown names are skipped so a typo cannot invent a language.
    std::vector<std::pair<size_t, std::string>> columns;
    // Column 0 holds the keys, so languages start at 1; the report adds 1 to count columns as a
    // spreadsheet does.
    for (size_t c = 1; c < header.cells.size(); ++c) {
        const std::string& name = header.cells[c];
        if (!IsKnownLanguage(name)) {
            Report(source + ":" + std::to_string(header.line) + ": unknown language column \"" + name +
                   "\" (column " + std::to_string(c + 1) + ") is skipped");
            continue;
        }
        columns.emplace_back(c, name);
    }
    if (columns.empty()) {
        Report(source + ":" + std::to_string(header.line) + ": the header names no known language");
        return false;
    }
    std::vector<std::string> touched;
    for (auto& [c, language] : columns) {
        // Creates the table even if no row follows, so HasLanguage holds from here on. A merged
        // language keeps the source it was first loaded from, which later gap reports name.
        Table& t = tables_[language];
        if (t.source.empty() || !merge) t.source = source;
        touched.push_back(language);
    }
    // Tracks keys of this table alone: replacing a text from an earlier merged table is not
    // reported as a duplicate.
    std::set<std::string> seen;
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvReader::Row& row = rows[r];
        const std::string& key = row.cells[0];
        std::string where = source + ":" + std::to_string(row.line);
        if (key.empty()) {
            Report(where + ": row without a key is skipped");
            continue;
        }
        // A row of the wrong length is still used. Surplus cells are ignored, and languages whose
        // column lies past its end get nothing from it.
        if (row.cells.size() != header.cells.size())
            Report(where + ": row \"" + key + "\" has " + std::to_string(row.cells.size()) +
                   " cells, the header " + std::to_string(header.cells.size()));
        if (!seen.insert(key).second) Report(where + ": key \"" + key + "\" appears again; this row wins");
        for (auto& [c, language] : columns) {
            if (c >= row.cells.size()) continue;
            // An empty cell leaves what is already stored. If "play" appears twice and the second
            // row has no French cell, the first row's French text stays although the second wins
            // elsewhere.
            if (row.cells[c].empty()) {
                Report(where + ": key \"" + key + "\" has no " + language + " text");
                continue;
            }
            tables_[language].texts[key] = {row.cells[c], row.line};
        }
    }
    // Runs after all rows are stored, so an English column in this same table takes part in the
    // comparison.
    for (auto& language : touched)
        if (language != kEnglish) CheckAgainstEnglish(language);
    return true;
}

void LocalizationAsset::CheckAgainstEnglish(const std::string& language) {
    auto en = tables_.find(kEnglish);
    auto other = tables_.find(language);
    if (en == tables_.end() || other == tables_.end()) return;
    // The newline joins language and key into one set entry, such as "French\nplay"; insert
    // succeeds just the first time, which limits the report to one.
    for (auto& [key, entry] : en->second.texts)
        if (!other->second.texts.count(key) && reportedGaps_.insert(language + "\n" + key).second)
            Report(other->second.source + ": key \"" + key + "\" (" + en->second.source + ":" +
                   std::to_string(entry.line) + ") has no " + language + " text; the English text is shown");
}

bool LocalizationAsset::EnsureLanguage(const std::string& language) {
    if (HasLanguage(language)) return true;
    if (!loadHook_) return false;
    std::optional<TableData> data = loadHook_(language);
    if (!data) {
        Report("no table for language \"" + language + "\"");
        return false;
    }
    // The return value is not used: a table can load well yet lack a column for this language, so
    // HasLanguage decides at the end.
    LoadTable(data->bytes, true, data->name);
    if (language != kEnglish && !HasLanguage(kEnglish)) {
        // The English table backs every other one (fallback texts, gap reports).
        if (auto en = loadHook_(kEnglish)) {
            // The check inside the first LoadTable returned early because English was absent, and
            // this load checks just the languages in its own header. Hence the explicit comparison
            // afterwards.
            LoadTable(en->bytes, true, en->name);
            CheckAgainstEnglish(language);
        }
    }
    return HasLanguage(language);
}

const std::string& LocalizationAsset::CurrentLanguage() {
    if (!selected_) {
        // Set before the load, so a load that fails is not retried on each call and a hook that
        // asks for the current language does not start the selection again.
        selected_ = true;
        current_ = engine::Prefs().GetString(kLanguagePref, kEnglish);
        if (current_.empty()) current_ = kEnglish;
        EnsureLanguage(current_);
    }
    return current_;
}

void LocalizationAsset::SetCurrentLanguage(const std::string& name) {
    if (selected_ && name == current_) return;
    // The result is ignored on purpose of the flow below: the name becomes current and is stored
    // even without a table, and lookups then fall back. Labels are not refreshed from here.
    EnsureLanguage(name);
    current_ = name;
    selected_ = true;
    engine::Prefs().SetString(kLanguagePref, name);
}

std::optional<std::string> LocalizationAsset::FindText(const std::string& key,
                                                       const std::string& language) const {
    auto t = tables_.find(language);
    if (t == tables_.end()) return std::nullopt;
    auto e = t->second.texts.find(key);
    if (e == t->second.texts.end() || e->second.text.empty()) return std::nullopt;
    return e->second.text;
}

std::string LocalizationAsset::GetText(const std::string& key) {
    if (key.empty()) return {};
    // This call may load tables, so it has to come before FindText, which just searches what is
    // present.
    const std::string language = CurrentLanguage();
    if (auto text = FindText(key, language)) return *text;
    // English may still be missing here, for instance when LoadTable was called directly. For a
    // key "play" absent in French, the result is the English text if there is one, otherwise
    // "play" itself.
    if (language != kEnglish) EnsureLanguage(kEnglish);
    std::optional<std::string> english = FindText(key, kEnglish);
    if (reportedGaps_.insert(language + "\n" + key).second)
        Report("key \"" + key + "\" has no " + language + " text; showing " +
               (english ? std::string("the English text") : std::string("the key")));
    return english ? *english : key;
}

std::vector<std::string> LocalizationAsset::LoadedLanguages() const {
    std::vector<std::string> out;
    for (auto& [language, table] : tables_) out.push_back(language);
    return out;
}

size_t LocalizationAsset::KeyCount(const std::string& language) const {
    auto t = tables_.find(language);
    return t == tables_.end() ? 0 : t->second.texts.size();
}

}  // namespace tessaline
