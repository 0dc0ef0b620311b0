#pragma once
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DateTime.h"

namespace engine {
class Clock;
}

namespace tessaline {

// Typed reads and writes over the preference store shared by the progress store and the
// profile. A value stored under another type reads as the default, with a log line naming the
// key, so a damaged store never hands a screen a wrong number.
class StoredValues {
  public:
    static int ReadInt(const engine::PreferenceStore& store, const std::string& key, int defaultValue);
    static float ReadFloat(const engine::PreferenceStore& store, const std::string& key, float defaultValue);
    static std::string ReadString(const engine::PreferenceStore& store, const std::string& key,
                                  const std::string& defaultValue);
    // Booleans are the ints 1 and 0; only a stored 1 reads as true.
    static bool ReadBool(const engine::PreferenceStore& store, const std::string& key, bool defaultValue);
    static void WriteBool(engine::PreferenceStore& store, const std::string& key, bool value);

    // Date-times are the decimal text of the signed 64-bit local form. Missing or empty text is
    // nullopt; so is text that does not decode (logged), which callers treat as missing.
    static std::optional<engine::DateTime> ReadDateTime(const engine::PreferenceStore& store,
                                                        const std::string& key, const engine::Clock& clock);
    static void WriteDateTime(engine::PreferenceStore& store, const std::string& key, engine::DateTime value,
                              const engine::Clock& clock);

    static std::string EncodeDateTime(engine::DateTime local, const engine::Clock& clock);
    // nullopt with the reason in *why when the text is not a stored date-time.
    static std::optional<engine::DateTime> DecodeDateTime(const std::string& text, const engine::Clock& clock,
                                                          std::string* why = nullptr);
};

}  // namespace tessaline
