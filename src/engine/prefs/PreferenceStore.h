#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Persistent key-value store of int, float and text values (one SQLite file). Every set is
// committed at once; Flush() makes it durable on disk. A file that is not a valid store is
// moved aside (kept for inspection) and a fresh store starts, with a log line.
class PreferenceStore {
  public:
    enum class ValueType { Int, Float, Text };

    // Opens (creating as needed) the store at path; ":memory:" gives a store for tests.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    ~PreferenceStore();

    // A value stored under another type reads as the default and is logged.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    std::optional<ValueType> TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    void Flush();

    const std::string& Path() const { return path_; }

  private:
    PreferenceStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// The game's store. Until SetPrefs is called it is an in-memory store.
PreferenceStore& Prefs();
void SetPrefs(std::unique_ptr<PreferenceStore> store);

}  // namespace engine
