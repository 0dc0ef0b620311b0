#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// A comma-separated table (RFC 4180: quoted fields, "" inside quotes, CRLF or LF rows).
class CsvTable {
  public:
    // nullopt with "line N: why" in *error for text that is not a table.
    static std::optional<CsvTable> Parse(std::string_view text, std::string* error = nullptr);

    const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
    // Line (1-based) on which a row starts, for messages.
    int LineOf(size_t row) const { return row < lines_.size() ? lines_[row] : 0; }

  private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

}  // namespace tessaline
