#include "services/core/SettingsReader.h"

#include <algorithm>

namespace services {

namespace {

// Only the first error matters: where it is and what kind it is.
struct ErrorFinder : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        byte = position;
        what = ex.what();
        return false;
    }
    size_t byte = 0;
    std::string what;
};

}  // namespace

std::optional<nlohmann::json> SettingsReader::Parse(const std::string& text, std::string* error) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded()) return doc;
    ErrorFinder finder;
    (void)nlohmann::json::sax_parse(text, &finder);
    size_t line = 1, column = 1;
    size_t end = finder.byte > 0 ? finder.byte - 1 : 0;
    for (size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // nlohmann's message quotes what it last read ("last read: '...'"), which may be a secret of
    // the file: keep only the kind of error and what was expected.
    const std::string& what = finder.what;
    std::string reason = "syntax error";
    if (auto p = what.find("syntax error"); p != std::string::npos) {
        reason = what.substr(p);
        if (auto q = reason.find(';'); q != std::string::npos) reason = reason.substr(0, q);
        if (auto x = what.find("; expected "); x != std::string::npos) reason += what.substr(x);
    }
    if (error)
        *error = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                 ": malformed JSON (" + reason + ")";
    return std::nullopt;
}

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
    if (v->is_string()) {
        auto s = v->get<std::string>();
        if (std::find(allowed.begin(), allowed.end(), s) != allowed.end()) return s;
    }
    std::string list;
    for (auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    problems_.push_back(pointer + ": expected one of " + list);
    return defaultValue;
}

}  // namespace services
