/*
 * Looks up fields by pointer and checks their type before handing them out. The typed readers
 * share one pattern: Find locates the value, absence gives the default, and a mismatch gives the
 * default plus an entry in problems_, which builds up over the reader's life. A field present as
 * null counts as a mismatch, not as missing.
 */
#include "services/core/SettingsReader.h"

#include "engine/assets/Assets.h"

#include <algorithm>

namespace services {

std::optional<nlohmann::json> SettingsReader::Parse(const std::string& text, std::string* error) {
    return engine::ParseJson(text, error);
}

// Walks one key per round: "/links/store" looks up "links", then "store" inside it. A pointer of
// one character or none gives the root. Arrays cannot be entered, and the keys are used literally,
// without JSON pointer escapes.
const nlohmann::json* SettingsReader::Find(const std::string& pointer) const {
    const nlohmann::json* at = &root_;
    size_t pos = 1;
    while (pos <= pointer.size() && pointer.size() > 1) {
        size_t next = pointer.find('/', pos);
        std::string key = pointer.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return at;
}

bool SettingsReader::Has(const std::string& pointer) const {
    return Find(pointer) != nullptr;
}

void SettingsReader::Problem(const std::string& pointer, const char* expected, const nlohmann::json& found) {
    problems_.push_back(pointer + ": expected " + expected + ", found " + found.type_name());
}

double SettingsReader::Number(const std::string& pointer, double defaultValue) {
    const auto* v = Find(pointer);
    if (!v) return defaultValue;
    if (!v->is_number()) {
        Problem(pointer, "a number", *v);
        return defaultValue;
    }
    double d = v->get<double>();
    // Negative numbers are refused for every field read this way, whatever its default.
    if (d < 0) {
        problems_.push_back(pointer + ": expected a number >= 0");
        return defaultValue;
    }
    return d;
}

bool SettingsReader::Bool(const std::string& pointer, bool defaultValue) {
    const auto* v = Find(pointer);
    if (!v) return defaultValue;
    if (!v->is_boolean()) {
        Problem(pointer, "true or false", *v);
        return defaultValue;
    }
    return v->get<bool>();
}

std::string SettingsReader::String(const std::string& pointer, const std::string& defaultValue) {
    const auto* v = Find(pointer);
    if (!v) return defaultValue;
    if (!v->is_string()) {
        Problem(pointer, "a string", *v);
        return defaultValue;
    }
    return v->get<std::string>();
}

std::string SettingsReader::Word(const std::string& pointer, const std::vector<std::string>& allowed,
                                 const std::string& defaultValue) {
    const auto* v = Find(pointer);
    if (!v) return defaultValue;
    // A value that is not a string falls through to the same problem as a word outside the list.
    if (v->is_string()) {
        auto s = v->get<std::string>();
        if (std::find(allowed.begin(), allowed.end(), s) != allowed.end()) return s;
    }
    std::string list;
    // Joins the choices for the message: "a" and "b" become "a, b".
    for (auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    problems_.push_back(pointer + ": expected one of " + list);
    return defaultValue;
}

}  // namespace services
