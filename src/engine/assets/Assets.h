#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// Loads content by path without extension: "Levels/Level3" -> <content>/Levels/Level3.json,
// "Localization-French" -> <content>/Localization-French.csv. Errors name the asset and why.
class Assets {
  public:
    static Assets& Get();

    void SetContentDir(std::string dir);
    const std::string& ContentDir() const { return contentDir_; }
    std::string FilePath(const std::string& assetPath, const std::string& extension) const;
    bool Exists(const std::string& assetPath, const std::string& extension) const;

    // Parsed JSON, cached by path; nullptr with *error set ("Levels/Level3: line 4, column 2: ...").
    std::shared_ptr<const nlohmann::json> LoadJson(const std::string& assetPath,
                                                   std::string* error = nullptr);
    // Text asset (.csv, then .txt); nullopt with *error set when missing.
    std::optional<std::string> LoadText(const std::string& assetPath, std::string* error = nullptr);
    // A sprite's file (.svg, then .png); empty when neither exists.
    std::string SpriteFile(const std::string& assetPath) const;
    void ClearCache();

  private:
    std::string contentDir_ = "content";
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsonCache_;
};

// Parses a JSON document without exceptions. On failure *error reads
// "line L, column C: malformed JSON (syntax error ...; expected ...)": it never quotes the file,
// which may hold secrets (build settings).
std::optional<nlohmann::json> ParseJson(const std::string& text, std::string* error);

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
