// Faults found while reading authored content, each tied to its file, row and field, so that an author
// can go straight to the line to fix.
#pragma once

#include <string>
#include <vector>

namespace cq {

struct ContentFault {
    std::string file;
    std::string row;    // the row's key, "#N" for a row without one, empty for a fault of the whole file
    std::string field;  // empty for a fault of the whole row or file
    std::string what;

    // "FILE: row KEY: field FIELD: what is wrong", leaving out the parts that are empty.
    std::string Line() const;
};

class ContentReport {
public:
    void Add(std::string file, std::string row, std::string field, std::string what);
    const std::vector<ContentFault>& Faults() const { return _faults; }
    bool Empty() const { return _faults.empty(); }
    std::size_t Size() const { return _faults.size(); }
    void Clear() { _faults.clear(); }

private:
    std::vector<ContentFault> _faults;
};

}  // namespace cq
