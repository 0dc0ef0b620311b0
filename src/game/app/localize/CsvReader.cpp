/*
 * Walks the bytes once with a single in-quotes flag, gathering a cell, then a row, then the table.
 * endCell checks and stores the gathered text; endRow stores the row and resets the state for the
 * next. Line breaks inside quoted cells are counted too, so reported positions match the file.
 */
#include "game/app/localize/CsvReader.h"

#include "game/app/localize/Utf8.h"

namespace tessaline {

std::vector<CsvReader::Row> CsvReader::Parse(std::string_view text, const std::string& source,
                                             std::vector<std::string>* problems) {
    auto report = [&](int line, const std::string& what) {
        if (problems) problems->push_back(source + ":" + std::to_string(line) + ": " + what);
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<Row> rows;
    Row row;
    std::string cell;
    int line = 1;
    row.line = 1;
    bool rowHasContent = false;  // a line with nothing on it is not a row
    bool inQuotes = false;
    int quoteLine = 0;

    auto endCell = [&] {
        int bad = 0;
        // Checked only once the cell is complete, since a multi-byte character arrives one byte at
        // a time.
        std::string clean = Utf8::Sanitize(cell, &bad);
        if (bad > 0)
            report(row.line, "text is not UTF-8 (" + std::to_string(bad) + " bad sequence" +
                                 (bad > 1 ? "s" : "") + " replaced)");
        row.cells.push_back(std::move(clean));
        cell.clear();
    };
    auto endRow = [&] {
        if (rowHasContent) {
            // The last cell has no comma after it, so it is closed here: a line "a," gives two
            // cells, the second empty.
            endCell();
            rows.push_back(std::move(row));
        }
        row = Row{};
        cell.clear();
        rowHasContent = false;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one: "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;  // a CRLF inside a cell is one line break
                    c = '\n';
                }
                if (c == '\n' || c == '\r') {
                    ++line;
                    c = '\n';
                }
                cell += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
            ++line;
            row.line = line;
            continue;
        }
        if (!rowHasContent) row.line = line;
        rowHasContent = true;
        if (c == ',') {
            endCell();
        } else if (c == '"' && cell.empty()) {
            inQuotes = true;
            quoteLine = line;
        } else {
            cell += c;  // a quote inside an unquoted cell is an ordinary character
        }
    }
    if (inQuotes) report(quoteLine, "a quoted cell is never closed; it runs to the end of the file");
    // Stores a last row that has no line break after it; after a final break it adds nothing.
    endRow();
    return rows;
}

}  // namespace tessaline
