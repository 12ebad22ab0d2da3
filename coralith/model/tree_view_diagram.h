// A tree view: a forest of folders and files, each with an optional description.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/hasher.h"

namespace coralith {

struct TreeViewNode {
    std::string label;  // never empty
    // The text after a "##" marker: absent without a marker, possibly empty with one.
    std::optional<std::string> description;
    bool isDirectory = false;  // written with a trailing "/"
    std::vector<TreeViewNode> children;

    bool operator==(const TreeViewNode&) const = default;
    friend void hashAppend(base::Hasher& h, const TreeViewNode& v) {
        h.combine(v.label, v.description, v.isDirectory, v.children);
    }
};

struct TreeViewDiagram {
    std::vector<TreeViewNode> roots;

    bool operator==(const TreeViewDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const TreeViewDiagram& v) { h.combine(v.roots); }
};

}  // namespace coralith
