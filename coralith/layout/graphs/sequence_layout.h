// The sequence layout: a row of participant heads, a lifeline under each, and one band of
// vertical space per event, strictly in event order: message arrows, notes, fragment frames
// with dividers, activation bars, creation and destruction; boxes become bands behind their
// members. Fixed distances in points; no spacing preset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/box_band.h"
#include "coralith/layout/fragment_frame.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/model/sequence_diagram.h"

namespace coralith {

struct SequenceLayout {
    struct Head {
        std::string label;  // as written, line-break tags included
        Rect frame;
        bool isActor = false;
        std::string kind;                    // the participant kind's raw name
        std::optional<double> lifelineEndY;  // where a destroyed participant's lifeline stops
        bool showsDestroyCross = false;

        Head() = default;
        Head(std::string label, Rect frame, bool isActor, std::string kind)
            : label(std::move(label)), frame(frame), isActor(isActor), kind(std::move(kind)) {}

        double lifelineX() const { return frame.midX(); }
        bool operator==(const Head&) const = default;
    };

    using Frame = FragmentFrame;

    struct Bar {
        double x = 0;   // the participant's lifeline; the bar is centred on it
        int depth = 0;  // 0 for the outermost activation of that participant
        double top = 0;
        double bottom = 0;
        bool operator==(const Bar&) const = default;
    };

    struct NoteBox {
        std::string text;  // as written
        Rect frame;
        bool operator==(const NoteBox&) const = default;
    };

    struct Arrow {
        // A message to oneself runs out to `toX` on its line, drops this far and comes back to
        // its lifeline there; its text stands this far right of the loop.
        static constexpr double selfLoopDrop = 12;
        static constexpr double selfTextGap = 8;

        double fromX = 0;
        double toX = 0;
        double y = 0;  // the arrow line; the text lines sit above it
        std::string text;
        bool dashed = false;
        bool isSelfMessage = false;
        SequenceDiagram::Message::ArrowHead head = SequenceDiagram::Message::ArrowHead::filled;
        std::optional<std::int64_t> number;
        // The height where the message reaches its receiver: the bottom of a loop to oneself.
        double arrivalY() const { return isSelfMessage ? y + selfLoopDrop : y; }
        bool operator==(const Arrow&) const = default;
    };

    using BoxBand = coralith::BoxBand;

    Size size;
    std::vector<Head> heads;
    double lifelineBottom = 0;
    std::vector<Arrow> arrows;
    std::vector<NoteBox> notes;
    std::vector<Frame> frames;  // largest area first
    std::vector<Bar> bars;
    std::vector<BoxBand> boxBands;

    bool operator==(const SequenceLayout&) const = default;
};

namespace DiagramLayoutEngine {

// Participant labels are measured at 12 points, every other text at 10.5.
SequenceLayout layout(const SequenceDiagram& diagram, const TextMeasurer& measure);

}  // namespace DiagramLayoutEngine

}  // namespace coralith
