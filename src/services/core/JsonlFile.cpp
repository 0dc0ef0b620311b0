/*
 * Opens the file anew for each line, so no handle is kept between calls.
 */
#include "services/core/JsonlFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"

namespace services {

bool AppendJsonLine(const std::string& path, const std::string& line, const char* what, bool& reported) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
    // Pushes the buffered line out now, so that a failed write shows in the stream state tested
    // next.
    out.flush();
    if (out) return true;
    if (!reported) engine::LogError("{}: cannot append to {}: {}", what, path, std::strerror(errno));
    reported = true;
    return false;
}

}  // namespace services
