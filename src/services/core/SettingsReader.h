#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace services {

// Typed reads from a settings document by JSON pointer. A missing field gives the default
// silently; a field of the wrong type gives the default and a problem naming the field. Values
// are never quoted in problems or parse errors: settings files hold secrets.
class SettingsReader {
  public:
    // Nullopt with *error ("line 3, column 7: malformed JSON (...)") when the text is not JSON.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string* error);

    explicit SettingsReader(const nlohmann::json& root) : root_(root) {}

    double Number(const std::string& pointer, double defaultValue);
    bool Bool(const std::string& pointer, bool defaultValue);
    std::string String(const std::string& pointer, const std::string& defaultValue);
    // Either a string from the allowed list or the default (a problem for anything else).
    std::string Word(const std::string& pointer, const std::vector<std::string>& allowed,
                     const std::string& defaultValue);
    bool Has(const std::string& pointer) const;

    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    const nlohmann::json* Find(const std::string& pointer) const;
    void Problem(const std::string& pointer, const char* expected, const nlohmann::json& found);

    const nlohmann::json& root_;
    std::vector<std::string> problems_;
};

}  // namespace services
