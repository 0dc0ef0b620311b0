/*
 * Finds content by extensionless path under one directory and returns it as parsed JSON, raw text
 * or a sprite's file name. LoadJson passes the file through ReadFile and ParseJson and caches each
 * success by path, so callers share one read-only document. Failures are not cached, so the next
 * call tries the disk again. Changing the directory clears the cache, because its keys do not
 * include the directory. The cache has no lock, so calls on the shared instance must come from one
 * thread at a time.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

Assets& Assets::Get() {
    // Allocated on first use and never deleted, so it stays valid for code that runs during
    // program exit.
    static Assets* instance = new Assets();
    return *instance;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file gives an empty string, not nullopt, which is kept for files that do not open.
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// Only the first error matters: where it is and what kind it is.
struct ErrorFinder : nlohmann::json_sax<nlohmann::json> {
    // Returning true lets the parser go on, so the callbacks accept everything until parse_error
    // records the place and stops it.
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

std::optional<nlohmann::json> ParseJson(const std::string& text, std::string* error) {
    // With exceptions off, a failed parse returns a discarded value that carries neither position
    // nor message. Only then is the text parsed a second time, through the finder.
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
    // nlohmann's message quotes what it last read ("last read: '...'"): keep only the kind of
    // error and what was expected.
    const std::string& what = finder.what;
    std::string reason = "syntax error";
    // A message of the form "syntax error A; last read: 'B'; expected C" becomes "syntax error A;
    // expected C".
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

void Assets::SetContentDir(std::string dir) {
    contentDir_ = std::move(dir);
    ClearCache();
}

std::string Assets::FilePath(const std::string& assetPath, const std::string& extension) const {
    return contentDir_ + "/" + assetPath + extension;
}

bool Assets::Exists(const std::string& assetPath, const std::string& extension) const {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as absent, and so
    // does a directory.
    return std::filesystem::is_regular_file(FilePath(assetPath, extension), ec);
}

std::shared_ptr<const nlohmann::json> Assets::LoadJson(const std::string& assetPath, std::string* error) {
    // A hit does not look at the disk, so an edited file is seen only after ClearCache.
    if (auto it = jsonCache_.find(assetPath); it != jsonCache_.end()) return it->second;
    std::string file = FilePath(assetPath, ".json");
    auto text = ReadFile(file);
    if (!text) {
        if (error) *error = assetPath + ": missing file " + file;
        return nullptr;
    }
    std::string why;
    auto doc = ParseJson(*text, &why);
    if (!doc) {
        if (error) *error = assetPath + ": " + why;
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
    jsonCache_[assetPath] = shared;
    return shared;
}

std::optional<std::string> Assets::LoadText(const std::string& assetPath, std::string* error) {
    for (const char* ext : {".csv", ".txt"})
        if (auto text = ReadFile(FilePath(assetPath, ext))) return text;
    // Both extensions were tried, but the message names only the .csv path.
    if (error) *error = assetPath + ": missing text asset " + FilePath(assetPath, ".csv");
    return std::nullopt;
}

std::string Assets::SpriteFile(const std::string& assetPath) const {
    for (const char* ext : {".svg", ".png"})
        if (Exists(assetPath, ext)) return FilePath(assetPath, ext);
    return {};
}

// Documents already handed out stay valid, since their holders share ownership.
void Assets::ClearCache() {
    jsonCache_.clear();
}

}  // namespace engine
