#pragma once
// The place of a row in a table: its section and its row within that section. Index paths order by
// section, then row, so they can key maps and be sorted for updates.
#include <compare>
#include <string>

struct NSIndexPath {
    int section = 0;
    int row = 0;

    static NSIndexPath indexPathForRow(int row, int section) { return {section, row}; }

    friend bool operator==(const NSIndexPath&, const NSIndexPath&) = default;
    friend auto operator<=>(const NSIndexPath&, const NSIndexPath&) = default;
};

inline std::string textForm(const NSIndexPath& path) {
    return "[" + std::to_string(path.section) + ", " + std::to_string(path.row) + "]";
}
