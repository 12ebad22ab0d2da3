#include "coralith/model/architecture_diagram.h"

namespace coralith {

std::string_view rawValue(ArchitectureDiagram::Side side) {
    using Side = ArchitectureDiagram::Side;
    switch (side) {
        case Side::left:
            return "L";
        case Side::right:
            return "R";
        case Side::top:
            return "T";
        case Side::bottom:
            return "B";
    }
    return "L";
}

template <>
std::optional<ArchitectureDiagram::Side> fromRaw(std::string_view raw) {
    using Side = ArchitectureDiagram::Side;
    for (const Side side : {Side::left, Side::right, Side::top, Side::bottom}) {
        if (rawValue(side) == raw) {
            return side;
        }
    }
    return std::nullopt;
}

}  // namespace coralith
