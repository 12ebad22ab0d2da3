// The ZenUML layout: one header box per participant in a row across the top, a lifeline
// under each, and one arrow row per drawable message in message order. Columns follow the
// names (12 points; stereotypes and messages at 10.5); a gap between neighbouring columns
// widens to fit the messages between them. The surface is held to 108 … 3999 wide and
// 68 … 3999 high; rows beyond it keep their coordinates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/zenuml_diagram.h"

namespace coralith {

struct ZenUMLLayout {
    struct Participant {  // one per participant, in order
        Rect frame;       // the header box
        std::string name;
        std::optional<std::string> stereotype;  // «Actor» and so on; absent for plain ones
        double centerX = 0;                     // of the box and the lifeline
        double lifelineTop = 0;                 // the box's bottom edge
        double lifelineBottom = 0;              // the same for every participant
        int colorIndex = 0;                     // the participant's position
        bool operator==(const Participant&) const = default;
    };
    struct Arrow {  // one per message whose ends are participants, in message order
        double fromX = 0;
        double toX = 0;  // for a self message, 26 right of the lifeline
        double y = 0;
        std::string label;
        bool isSelf = false;
        double selfHeight = 0;  // the loop's drop below y: 18 for a self message, else 0
        bool operator==(const Arrow&) const = default;
    };

    Size size;
    std::optional<std::string> title;
    std::vector<Participant> participants;
    std::vector<Arrow> arrows;
    bool operator==(const ZenUMLLayout&) const = default;
};

}  // namespace coralith
