/*
 * Parses CSV text in one pass over its characters, with flags for being inside quotes, just after
 * a closing quote, and inside a row. Finished fields collect in a row, and finished rows go into
 * the table together with their starting line. Empty text gives a table without rows, not an
 * error.
 */
#include "game/content/CsvTable.h"

#include <string>

namespace tessaline {

std::optional<CsvTable> CsvTable::Parse(std::string_view text, std::string* error) {
    CsvTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark

    std::vector<std::string> row;
    std::string field;
    int line = 1;
    int rowLine = 1;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the current field was quoted (only a separator may follow)
    bool rowStarted = false;

    // clear() is needed because a moved-from string has no guaranteed content.
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    // Rows and lines grow together, so LineOf can use the row's index.
    auto endRow = [&] {
        endField();
        table.rows_.push_back(std::move(row));
        table.lines_.push_back(rowLine);
        row.clear();
        rowStarted = false;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!rowStarted) {
            rowStarted = true;
            rowLine = line;
        }
        if (quoted) {
            if (c == '"') {
                // A doubled quote is one literal quote: "a ""b""" reads as a "b".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CRLF is consumed as one row end; otherwise the LF would add an empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
            ++line;
        } else if (wasQuoted) {
            if (error) *error = "line " + std::to_string(line) + ": text after a closing quote";
            return std::nullopt;
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else {
            field += c;
        }
    }
    if (quoted) {
        if (error) *error = "line " + std::to_string(rowLine) + ": a quoted field is never closed";
        return std::nullopt;
    }
    // Keeps a last row that has no line break, without adding one after a final line break.
    if (rowStarted) endRow();
    return table;
}

}  // namespace tessaline
