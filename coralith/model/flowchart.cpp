#include "coralith/model/flowchart.h"

namespace coralith {

std::string_view rawValue(Flowchart::Direction direction) {
    switch (direction) {
        case Flowchart::Direction::topDown:
            return "TD";
        case Flowchart::Direction::leftRight:
            return "LR";
        case Flowchart::Direction::bottomTop:
            return "BT";
        case Flowchart::Direction::rightLeft:
            return "RL";
    }
    return "TD";
}

template <>
std::optional<Flowchart::Direction> fromRaw(std::string_view raw) {
    for (const auto direction :
         {Flowchart::Direction::topDown, Flowchart::Direction::leftRight,
          Flowchart::Direction::bottomTop, Flowchart::Direction::rightLeft}) {
        if (rawValue(direction) == raw) {
            return direction;
        }
    }
    return std::nullopt;
}

}  // namespace coralith
