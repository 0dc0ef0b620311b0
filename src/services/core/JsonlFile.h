#pragma once
#include <string>

namespace services {

// Appends one line to a JSON-lines log, creating its folder. A failed write is logged once per
// run (through `reported`) under `what`; the caller keeps the line in memory either way.
bool AppendJsonLine(const std::string& path, const std::string& line, const char* what, bool& reported);

}  // namespace services
