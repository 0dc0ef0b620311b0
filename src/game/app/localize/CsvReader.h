#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// A comma-separated table as spreadsheets write it: cells in double quotes may hold commas,
// line breaks and doubled quotes; a byte-order mark and CRLF line ends are accepted. Every
// problem is reported with the source name and the line it starts on, and reading goes on.
class CsvReader {
  public:
    struct Row {
        int line = 0;  // line of the file where the row starts (1-based)
        std::vector<std::string> cells;
    };

    // Rows of text; blank lines are skipped. Cells that are not UTF-8 get U+FFFD in place of
    // the broken bytes (reported).
    static std::vector<Row> Parse(std::string_view text, const std::string& source,
                                  std::vector<std::string>* problems);
};

}  // namespace tessaline
