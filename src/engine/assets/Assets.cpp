#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

Assets& Assets::Get() {
    static Assets* instance = new Assets();
    return *instance;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string DescribeParseError(const std::string& text, size_t byte, const std::string& what) {
    size_t line = 1, col = 1;
    size_t end = byte > 0 ? byte - 1 : 0;
    for (size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line..."; keep the
    // reason.
    std::string reason = what;
    if (auto p = reason.find(": "); p != std::string::npos) reason = reason.substr(p + 2);
    // "last read: '...'" quotes the file, which may hold secrets (build settings): never repeat it.
    if (auto p = reason.find("; last read"); p != std::string::npos) reason = reason.substr(0, p);
    return "line " + std::to_string(line) + ", column " + std::to_string(col) + ": malformed JSON (" +
           reason + ")";
}

void Assets::SetContentDir(std::string dir) {
    contentDir_ = std::move(dir);
    ClearCache();
}

std::string Assets::FilePath(const std::string& assetPath, const std::string& extension) const {
    return contentDir_ + "/" + assetPath + extension;
}

bool Assets::Exists(const std::string& assetPath, const std::string& extension) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(assetPath, extension), ec);
}

std::shared_ptr<const nlohmann::json> Assets::LoadJson(const std::string& assetPath, std::string* error) {
    if (auto it = jsonCache_.find(assetPath); it != jsonCache_.end()) return it->second;
    std::string file = FilePath(assetPath, ".json");
    auto text = ReadFile(file);
    if (!text) {
        if (error) *error = assetPath + ": missing file " + file;
        return nullptr;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = assetPath + ": " + DescribeParseError(*text, e.byte, e.what());
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
    jsonCache_[assetPath] = shared;
    return shared;
}

std::optional<std::string> Assets::LoadText(const std::string& assetPath, std::string* error) {
    for (const char* ext : {".csv", ".txt"})
        if (auto text = ReadFile(FilePath(assetPath, ext))) return text;
    if (error) *error = assetPath + ": missing text asset " + FilePath(assetPath, ".csv");
    return std::nullopt;
}

std::string Assets::SpriteFile(const std::string& assetPath) const {
    for (const char* ext : {".svg", ".png"})
        if (Exists(assetPath, ext)) return FilePath(assetPath, ext);
    return {};
}

void Assets::ClearCache() {
    jsonCache_.clear();
}

}  // namespace engine
