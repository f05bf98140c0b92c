// A two-dimensional map whose rows each cover their own range of columns: the shape of a floor's tile
// grid. Reading outside the map answers the empty value; writing outside it does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/frame/Model.h"

namespace cq {

template <typename T>
class AAMap : public Model {
public:
    struct Row {
        int start = -1;
        std::vector<T> line;

        int Min() const { return start; }
        int Max() const { return start + static_cast<int>(line.size()) - 1; }
        void SetSize(int left, int count) {
            start = left;
            line.assign(count > 0 ? static_cast<std::size_t>(count) : 0, T{});
        }
    };

    // One (left, right) pair per row, both columns inclusive; every cell starts empty.
    void InitMapSize(const std::vector<std::pair<int, int>>& mapConfig) {
        _rows.assign(mapConfig.size(), Row{});
        for (std::size_t i = 0; i < mapConfig.size(); ++i) {
            auto [left, right] = mapConfig[i];
            _rows[i].SetSize(left, right - left + 1);
        }
    }

    T Get(int x, int y) const {
        const T* cell = CellAt(x, y);
        return cell ? *cell : T{};
    }
    void Set(int x, int y, T value) {
        if (T* cell = const_cast<T*>(CellAt(x, y))) *cell = std::move(value);
    }

    int Rows() const { return static_cast<int>(_rows.size()); }

    // The first and last column of `row`; answers the number of cells. A row outside the map has none
    // (start -1, end -2).
    int GetEnds(int row, int& start, int& end) const {
        if (row < 0 || row >= Rows()) {
            start = -1;
            end = -2;
            return 0;
        }
        const Row& r = _rows[static_cast<std::size_t>(row)];
        start = r.Min();
        end = r.Max();
        return end - start + 1;
    }

private:
    const T* CellAt(int x, int y) const {
        if (y < 0 || y >= Rows()) return nullptr;
        const Row& r = _rows[static_cast<std::size_t>(y)];
        std::int64_t col = static_cast<std::int64_t>(x) - r.start;
        if (col < 0 || col >= static_cast<std::int64_t>(r.line.size())) return nullptr;
        return &r.line[static_cast<std::size_t>(col)];
    }

    std::vector<Row> _rows;
};

}  // namespace cq
