/*
 * Keeps faults in the order they were added and renders each as one line; with row and field
 * empty, "a.json" and "empty" give "a.json: empty".
 */
#include "game/data/ContentReport.h"

namespace cq {

std::string ContentFault::Line() const {
    std::string line = file;
    if (!row.empty()) line += ": row " + row;
    if (!field.empty()) line += ": field " + field;
    line += ": " + what;
    return line;
}

void ContentReport::Add(std::string file, std::string row, std::string field, std::string what) {
    _faults.push_back({std::move(file), std::move(row), std::move(field), std::move(what)});
}

}  // namespace cq
