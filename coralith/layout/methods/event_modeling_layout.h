// The event modelling layout: horizontal lanes for the kinds of frame that occur (in the
// fixed order UI, commands and read models, events, processors), one column per distinct
// time frame in ascending order, one card per frame and one connector from each frame to
// the next in the diagram's order. Entity names are measured at 10.5 points.
#pragma once

#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/event_modeling_diagram.h"

namespace coralith {

struct EventModelingLayout {
    struct Lane {
        std::string name;  // "UI / Automation", "Commands / Read Models", "Events", "Processors"
        Rect band;         // bands of consecutive lanes touch
        bool operator==(const Lane&) const = default;
    };
    struct Frame {  // one per diagram frame, in the diagram's order
        std::string entity;
        std::string kind;  // "ui", "command", "readmodel", "event" or "processor"
        Rect frame;
        int colorIndex = 0;  // ui 0, command 5, readmodel 1, event 2, processor 3
        bool operator==(const Frame&) const = default;
    };

    Size size;
    std::vector<Lane> lanes;  // only the lanes in use, top to bottom
    std::vector<Frame> frames;
    // One polyline per pair of consecutive frames: two points straight down or up within a
    // column, else four points meeting midway between the facing card edges.
    std::vector<std::vector<Point>> connectors;
    bool operator==(const EventModelingLayout&) const = default;
};

}  // namespace coralith
