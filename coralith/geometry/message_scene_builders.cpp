// Scenes of the message kinds: sequence and ZenUML diagrams. Messages are edges; lifelines
// are not.
#include <algorithm>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_parts.h"
#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/label_lines.h"
#include "coralith/layout/methods/zenuml_layout.h"

namespace coralith {

namespace {

// The self-message loop: out to `toX`, down by `drop`, back to the lifeline.
Route selfLoop(double fromX, double toX, double y, double drop) {
    return {{fromX, y}, {toX, y}, {toX, y + drop}, {fromX, y + drop}};
}

// The sequence message text box: as wide as its widest line; a multi-line text grows
// upwards by 12 points a line above the one-line position.
Rect messageFrame(const SequenceLayout::Arrow& arrow, const TextMeasurer& measure) {
    const auto lines = DiagramLayoutEngine::brLines(arrow.text);
    double w = 0;
    for (const auto& line : lines)
        w = std::max(w, scene_parts::width(line, measure));
    if (lines.empty())
        w = scene_parts::width(arrow.text, measure);
    if (arrow.isSelfMessage)
        return {arrow.toX + SequenceLayout::Arrow::selfTextGap, arrow.y - 1, w, 14};
    // A text of break tags alone has no line; it is placed as one line.
    const double extra = static_cast<double>(std::max<std::size_t>(lines.size(), 1) - 1) * 12;
    return {(arrow.fromX + arrow.toX) / 2 - w / 2, arrow.y - 10 - extra - 7, w, extra + 14};
}

// A fragment's frame is a container; its kind, condition and divider texts are labels.
void addFrameNodes(DiagramScene& scene, const std::vector<FragmentFrame>& frames) {
    for (const auto& frame : frames)
        scene.nodes.push_back({frame.kind + ": " + frame.label.value_or(""), frame.rect, true});
}

void addFrameLabels(DiagramScene& scene, const std::vector<FragmentFrame>& frames,
                    const TextMeasurer& measure) {
    for (const auto& frame : frames) {
        if (frame.kind == "rect")
            continue;
        const Rect& r = frame.rect;
        const double tagWidth = scene_parts::width(frame.kind, measure);
        scene.labels.push_back(
            {frame.kind, {r.minX() + 5, r.minY() + 1, tagWidth, 13}, std::nullopt, false});
        if (scene_parts::nonEmpty(frame.label)) {
            std::string text = "[" + *frame.label + "]";
            const double w = scene_parts::width(text, measure);
            scene.labels.push_back({std::move(text),
                                    {r.minX() + tagWidth + 20, r.minY() + 1, w, 13},
                                    std::nullopt,
                                    false});
        }
        for (const auto& divider : frame.dividers) {
            if (!scene_parts::nonEmpty(divider.label))
                continue;
            std::string text = "[" + *divider.label + "]";
            const double w = scene_parts::width(text, measure) + 6;
            scene.labels.push_back(
                {std::move(text), {r.midX() - w / 2, divider.y - 7, w, 14}, std::nullopt, true});
        }
    }
}

// A box of participants is a container; its label is a label.
void addBandNodes(DiagramScene& scene, const std::vector<BoxBand>& bands) {
    for (const auto& band : bands)
        scene.nodes.push_back({"box: " + band.label.value_or(""), band.rect, true});
}

void addBandLabels(DiagramScene& scene, const std::vector<BoxBand>& bands,
                   const TextMeasurer& measure) {
    for (const auto& band : bands) {
        if (!scene_parts::nonEmpty(band.label))
            continue;
        const double w = scene_parts::width(*band.label, measure);
        scene.labels.push_back({*band.label,
                                {band.rect.midX() - w / 2, band.rect.minY() + 2, w, 14},
                                std::nullopt,
                                false});
    }
}

}  // namespace

DiagramScene DiagramScene::from(const SequenceLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("sequence", layout.size);
    for (const auto& head : layout.heads) {
        Rect frame = head.frame;
        if (head.isActor || head.kind != "participant")
            frame.height += 14;
        scene.nodes.push_back({head.label, frame, false});
    }
    for (const auto& note : layout.notes)
        scene.nodes.push_back({"note: " + note.text, note.frame, false});
    addFrameNodes(scene, layout.frames);
    addBandNodes(scene, layout.boxBands);
    for (std::size_t b = 0; b < layout.bars.size(); ++b) {
        const auto& bar = layout.bars[b];
        scene.nodes.push_back(
            {"bar#" + std::to_string(b),
             {bar.x - 4 + bar.depth * 4.0, bar.top, 8, std::max(6.0, bar.bottom - bar.top)},
             false});
    }

    for (const auto& arrow : layout.arrows) {
        Route polyline = arrow.isSelfMessage ? selfLoop(arrow.fromX, arrow.toX, arrow.y,
                                                        SequenceLayout::Arrow::selfLoopDrop)
                                             : Route{{arrow.fromX, arrow.y}, {arrow.toX, arrow.y}};
        scene.edges.push_back({std::move(polyline), scene_parts::unlessEmpty(arrow.text)});
    }

    for (std::size_t i = 0; i < layout.arrows.size(); ++i) {
        const auto& arrow = layout.arrows[i];
        if (!arrow.text.empty()) {
            scene.labels.push_back(
                {arrow.text, messageFrame(arrow, measure), static_cast<std::int64_t>(i), false});
        }
    }
    for (std::size_t i = 0; i < layout.arrows.size(); ++i) {
        const auto& arrow = layout.arrows[i];
        if (!arrow.number)
            continue;
        std::string text = std::to_string(*arrow.number);
        const double width = scene_parts::width(text, measure) + 8;
        const double x = arrow.fromX <= arrow.toX ? arrow.fromX + 4 : arrow.fromX - 4 - width;
        scene.labels.push_back(
            {std::move(text), {x, arrow.y - 17, width, 12}, static_cast<std::int64_t>(i), true});
    }
    addFrameLabels(scene, layout.frames, measure);
    addBandLabels(scene, layout.boxBands, measure);
    return scene;
}

DiagramScene DiagramScene::from(const ZenUMLLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("zenuml", layout.size);
    for (const auto& participant : layout.participants)
        scene.nodes.push_back({participant.name, participant.frame, false});
    addFrameNodes(scene, layout.frames);
    addBandNodes(scene, layout.groups);
    for (const auto& comment : layout.comments) {
        std::string text;
        for (const auto& line : comment.lines)
            text += (text.empty() ? "" : "\n") + line;
        scene.labels.push_back({text, comment.frame, std::nullopt, false});
    }
    addFrameLabels(scene, layout.frames, measure);
    addBandLabels(scene, layout.groups, measure);
    for (const auto& divider : layout.dividers) {
        if (divider.note.empty())
            continue;
        const double w = scene_parts::width(divider.note, measure) + 6;
        scene.labels.push_back({divider.note,
                                {(divider.fromX + divider.toX) / 2 - w / 2, divider.y - 7, w, 14},
                                std::nullopt,
                                true});
    }
    for (std::size_t i = 0; i < layout.arrows.size(); ++i) {
        const auto& arrow = layout.arrows[i];
        Route polyline = arrow.isSelf ? selfLoop(arrow.fromX, arrow.toX, arrow.y, arrow.selfHeight)
                                      : Route{{arrow.fromX, arrow.y}, {arrow.toX, arrow.y}};
        scene.edges.push_back({std::move(polyline), scene_parts::unlessEmpty(arrow.label)});
        if (arrow.label.empty())
            continue;
        const double w = scene_parts::width(arrow.label, measure);
        const Rect frame = arrow.isSelf
                               ? Rect{arrow.toX + 8, arrow.y - 7, w, 14}
                               : Rect{(arrow.fromX + arrow.toX) / 2 - w / 2, arrow.y - 9, w, 14};
        scene.labels.push_back({arrow.label, frame, static_cast<std::int64_t>(i), false});
    }
    return scene;
}

}  // namespace coralith
