/*
 * Wraps a preference store with reads that check the stored type first and fall back to the
 * caller's default when the key is missing or holds another type. The typed reads go through
 * HoldsType, which does the lookup and the logging. Date-times travel as text: writing encodes and
 * stores a string, reading fetches the string and decodes it, so the two conversions must stay
 * inverses.
 */
#include "game/progress/StoredValues.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace tessaline {

namespace {

using ValueType = engine::PreferenceStore::ValueType;

const char* TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::Text:
            return "text";
    }
    return "?";
}

// True when the key holds a value of the wanted type; false (logged when present) otherwise.
bool HoldsType(const engine::PreferenceStore& store, const std::string& key, ValueType wanted) {
    std::optional<ValueType> type = store.TypeOf(key);
    // A key that was never written is an ordinary case, so it returns false without a log line.
    if (!type) return false;
    if (*type == wanted) return true;
    engine::LogWarning("preference \"{}\": expected {}, found {}; reading the default", key, TypeName(wanted),
                       TypeName(*type));
    return false;
}

}  // namespace

int StoredValues::ReadInt(const engine::PreferenceStore& store, const std::string& key, int defaultValue) {
    return HoldsType(store, key, ValueType::Int) ? store.GetInt(key, defaultValue) : defaultValue;
}

float StoredValues::ReadFloat(const engine::PreferenceStore& store, const std::string& key,
                              float defaultValue) {
    return HoldsType(store, key, ValueType::Float) ? store.GetFloat(key, defaultValue) : defaultValue;
}

std::string StoredValues::ReadString(const engine::PreferenceStore& store, const std::string& key,
                                     const std::string& defaultValue) {
    return HoldsType(store, key, ValueType::Text) ? store.GetString(key, defaultValue) : defaultValue;
}

bool StoredValues::ReadBool(const engine::PreferenceStore& store, const std::string& key, bool defaultValue) {
    if (!HoldsType(store, key, ValueType::Int)) return defaultValue;
    // The type check has passed, so the 0 is just the getter's fallback argument. A stored 2 reads
    // as false even when defaultValue is true.
    return store.GetInt(key, 0) == 1;
}

void StoredValues::WriteBool(engine::PreferenceStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

std::optional<engine::DateTime> StoredValues::ReadDateTime(const engine::PreferenceStore& store,
                                                           const std::string& key,
                                                           const engine::Clock& clock) {
    std::string text = ReadString(store, key, "");
    // A missing key, a wrong type and a stored empty text all arrive here as empty text; HoldsType
    // has already logged the wrong type.
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<engine::DateTime> value = DecodeDateTime(text, clock, &why);
    if (!value)
        engine::LogWarning("preference \"{}\": stored date-time \"{}\" {}; reading it as unset", key, text,
                           why);
    return value;
}

void StoredValues::WriteDateTime(engine::PreferenceStore& store, const std::string& key,
                                 engine::DateTime value, const engine::Clock& clock) {
    store.SetString(key, EncodeDateTime(value, clock));
}

std::string StoredValues::EncodeDateTime(engine::DateTime local, const engine::Clock& clock) {
    return std::to_string(engine::ToBinaryLocal(local, clock));
}

std::optional<engine::DateTime> StoredValues::DecodeDateTime(const std::string& text,
                                                             const engine::Clock& clock, std::string* why) {
    int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "12x". A leading space or plus sign fails at once, and a number too large for int64_t comes
    // back as an error with the same reason text.
    if (ec != std::errc() || end != text.data() + text.size()) {
        if (why) *why = "is not a 64-bit decimal integer";
        return std::nullopt;
    }
    std::optional<engine::DateTime> value = engine::FromBinaryLocal(binary, clock);
    if (!value && why) *why = "is outside the calendar";
    return value;
}

}  // namespace tessaline
