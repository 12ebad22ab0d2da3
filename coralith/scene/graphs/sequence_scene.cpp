#include "coralith/scene/graphs/sequence_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coralith/layout/label_lines.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using ArrowHead = SequenceDiagram::Message::ArrowHead;
using Elements = std::vector<RenderScene::Element>;
using FontWeight = RenderScene::FontWeight;
using scene_elements::line;
using scene_elements::pen;
using scene_elements::text;

struct Colors {
    DiagramColor line, faintLine, figureLine, crossLine, wash, barFill, glyphFill, badgeFill;

    explicit Colors(const RenderTheme& t)
        : line(t.ink.withAlpha(0.35)),
          faintLine(t.ink.withAlpha(0.18)),
          figureLine(t.ink.withAlpha(0.75)),
          crossLine(t.ink.withAlpha(0.7)),
          wash(t.accent.withAlpha(0.06)),
          barFill(t.accent.withAlpha(0.14)),
          glyphFill(t.accent.withAlpha(0.1)),
          badgeFill(t.accent.withAlpha(0.85)) {}
};

RenderScene::Shape box(const Rect& r, double radius, std::optional<DiagramColor> fill,
                       std::optional<RenderScene::Stroke> stroke) {
    return {RenderScene::RoundedRect{r, radius}, fill, stroke};
}

RenderScene::Shape oval(const Rect& r, std::optional<DiagramColor> fill,
                        std::optional<RenderScene::Stroke> stroke) {
    return {RenderScene::Ellipse{r}, fill, stroke};
}

// Pairs of points drawn as separate strokes: move to the first, line to the second.
RenderScene::Shape strokes(std::initializer_list<std::pair<Point, Point>> segments,
                           const RenderScene::Stroke& stroke) {
    RenderScene::Path path;
    for (const auto& [from, to] : segments) {
        path.verbs.push_back(RenderScene::Move{from});
        path.verbs.push_back(RenderScene::Line{to});
    }
    return {std::move(path), std::nullopt, stroke};
}

bool present(const std::optional<std::string>& label) {
    return label && !label->empty();
}

double widthOf(const TextMeasurer& measure, const std::string& s, double fontSize) {
    return measure(s, fontSize).width;
}

Point back(Point tip, double length, double angle) {
    return {tip.x - length * std::cos(angle), tip.y - length * std::sin(angle)};
}

Elements headElements(ArrowHead head, Point tip, Point source, const DiagramColor& stroke) {
    const double theta = std::atan2(tip.y - source.y, tip.x - source.x);
    switch (head) {
        case ArrowHead::none:
            return {};
        case ArrowHead::filled:
        case ArrowHead::both:
            return {RenderScene::Shape{RenderScene::Polygon{{tip, back(tip, 8.5, theta - 0.4),
                                                             back(tip, 8.5, theta + 0.4)}},
                                       stroke, std::nullopt}};
        case ArrowHead::open:
            return {RenderScene::Shape{
                RenderScene::Path{{RenderScene::Move{back(tip, 9, theta - 0.5)},
                                   RenderScene::Line{tip},
                                   RenderScene::Line{back(tip, 9, theta + 0.5)}}},
                std::nullopt, pen(stroke, 1.4)}};
        case ArrowHead::cross: {
            const Point c{source.x <= tip.x ? tip.x - 3 : tip.x + 3, tip.y};
            return {strokes({{{c.x - 4.5, c.y - 4.5}, {c.x + 4.5, c.y + 4.5}},
                             {{c.x - 4.5, c.y + 4.5}, {c.x + 4.5, c.y - 4.5}}},
                            pen(stroke, 1.6))};
        }
    }
    return {};
}

Elements glyphElements(const std::string& kind, const Rect& frame, const RenderTheme& theme,
                       const DiagramColor& strokeColor, const DiagramColor& glyphFill) {
    const double cx = frame.midX(), t = frame.minY();
    const RenderScene::Stroke s = pen(strokeColor, 1.2);
    if (kind == "database") {
        return {box({cx - 11, t + 8, 22, 12}, 0, glyphFill, std::nullopt),
                oval({cx - 11, t + 2, 22, 7}, std::nullopt, s),
                line({{cx - 11, t + 5.5}, {cx - 11, t + 23}}, s),
                line({{cx + 11, t + 5.5}, {cx + 11, t + 23}}, s),
                oval({cx - 11, t + 19, 22, 7}, std::nullopt, s)};
    }
    if (kind == "queue") {
        return {oval({cx + 8, t + 6, 8, 16}, std::nullopt, s),
                line({{cx - 12, t + 6}, {cx + 12, t + 6}}, s),
                line({{cx - 12, t + 22}, {cx + 12, t + 22}}, s),
                oval({cx - 16, t + 6, 8, 16}, glyphFill, s)};
    }
    if (kind == "collections") {
        return {box({cx - 8, t + 4, 18, 14}, 0, glyphFill, s),
                box({cx - 12, t + 9, 18, 14}, 0, theme.canvas, s)};
    }
    if (kind == "boundary") {
        return {oval({cx - 8, t + 5, 18, 18}, std::nullopt, s),
                line({{cx - 14, t + 5}, {cx - 14, t + 23}}, s),
                line({{cx - 14, t + 14}, {cx - 8, t + 14}}, s)};
    }
    if (kind == "control") {
        return {oval({cx - 9, t + 5, 18, 18}, std::nullopt, s),
                RenderScene::Shape{RenderScene::Path{{RenderScene::Move{{cx - 2, t + 2}},
                                                      RenderScene::Line{{cx + 3, t + 5}},
                                                      RenderScene::Line{{cx - 2, t + 8}}}},
                                   std::nullopt, s}};
    }
    if (kind == "entity") {
        return {oval({cx - 9, t + 4, 18, 18}, glyphFill, s),
                line({{cx - 11, t + 24}, {cx + 11, t + 24}}, s)};
    }
    return {};
}

void append(Elements& out, Elements more) {
    for (auto& e : more)
        out.push_back(std::move(e));
}

void appendHeads(Elements& out, const SequenceLayout& layout, const RenderTheme& theme,
                 const Colors& colors) {
    for (const auto& head : layout.heads) {
        const double cx = head.frame.midX(), t = head.frame.minY();
        const Point below{cx, head.frame.maxY() + 7};
        if (head.isActor) {
            const RenderScene::Stroke figure = pen(colors.figureLine, 1.4);
            out.push_back(oval({cx - 4, t, 8, 8}, std::nullopt, figure));
            out.push_back(strokes({{{cx, t + 8}, {cx, t + 17}},
                                   {{cx - 6, t + 11}, {cx + 6, t + 11}},
                                   {{cx, t + 17}, {cx - 5, t + 24}},
                                   {{cx, t + 17}, {cx + 5, t + 24}}},
                                  figure));
            out.push_back(text(head.label, below, 10.5, FontWeight::medium, theme.ink));
        } else if (head.kind == "participant") {
            out.push_back(box(head.frame, 6, colors.wash, pen(colors.line)));
            out.push_back(text(head.label, head.frame.center(), 12, FontWeight::medium, theme.ink));
        } else {
            append(out, glyphElements(head.kind, head.frame, theme, colors.line, colors.glyphFill));
            out.push_back(text(head.label, below, 10.5, FontWeight::medium, theme.ink));
        }
    }
}

void appendMessages(Elements& out, const SequenceLayout& layout, const RenderTheme& theme,
                    const Colors& colors, const TextMeasurer& measure) {
    for (const auto& arrow : layout.arrows) {
        const RenderScene::Stroke stroke = pen(colors.line, 1, arrow.dashed);
        const double y = arrow.y;
        if (!arrow.isSelfMessage) {
            out.push_back(line({{arrow.fromX, y}, {arrow.toX, y}}, stroke));
            append(out, headElements(arrow.head, {arrow.toX, y}, {arrow.fromX, y}, colors.line));
            if (arrow.head == ArrowHead::both) {
                append(out, headElements(ArrowHead::filled, {arrow.fromX, y}, {arrow.toX, y},
                                         colors.line));
            }
            if (!arrow.text.empty()) {
                const auto lines = DiagramLayoutEngine::brLines(arrow.text);
                const double n = static_cast<double>(lines.size());
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    // The last line sits 10 pt above the arrow; earlier lines stack upward.
                    out.push_back(text(lines[k],
                                       {(arrow.fromX + arrow.toX) / 2,
                                        y - 10 - 12 * (n - 1 - static_cast<double>(k))},
                                       10.5, FontWeight::regular, theme.secondaryText));
                }
            }
        } else {
            const double back = arrow.arrivalY();
            out.push_back(
                line({{arrow.fromX, y}, {arrow.toX, y}, {arrow.toX, back}, {arrow.fromX, back}},
                     stroke));
            append(out,
                   headElements(arrow.head, {arrow.fromX, back}, {arrow.toX, back}, colors.line));
            if (!arrow.text.empty()) {
                const double w = widthOf(measure, arrow.text, 10.5);
                out.push_back(text(arrow.text,
                                   {arrow.toX + SequenceLayout::Arrow::selfTextGap + w / 2, y + 6},
                                   10.5, FontWeight::regular, theme.secondaryText));
            }
        }
    }
}

}  // namespace

std::vector<RenderScene::Element> fragmentFrameElements(const std::vector<FragmentFrame>& frames,
                                                        const RenderTheme& theme,
                                                        const TextMeasurer& measure) {
    const Colors colors(theme);
    Elements out;
    for (const auto& frame : frames) {
        const Rect& r = frame.rect;
        if (frame.kind == "rect") {
            out.push_back(box(r, 0, colors.wash, std::nullopt));
            continue;
        }
        out.push_back(box(r, 0, std::nullopt, pen(colors.faintLine)));
        const double w = widthOf(measure, frame.kind, 9);
        const Rect tab{r.minX(), r.minY(), w + 14, 15};
        out.push_back(RenderScene::Shape{RenderScene::Polygon{{{tab.minX(), tab.minY()},
                                                               {tab.maxX(), tab.minY()},
                                                               {tab.maxX() - 5, tab.maxY()},
                                                               {tab.minX(), tab.maxY()}}},
                                         theme.hairline.withAlpha(0.14), std::nullopt});
        out.push_back(text(frame.kind, {tab.minX() + w / 2 + 5, tab.midY()}, 9,
                           FontWeight::semibold, theme.secondaryText));
        if (present(frame.label)) {
            const std::string s = "[" + *frame.label + "]";
            const double w2 = widthOf(measure, s, 9);
            out.push_back(text(s, {tab.maxX() + 6 + w2 / 2, tab.midY()}, 9, FontWeight::regular,
                               theme.tertiaryText));
        }
        for (const auto& divider : frame.dividers) {
            out.push_back(line({{r.minX(), divider.y}, {r.maxX(), divider.y}},
                               pen(colors.faintLine, 1, true)));
            if (present(divider.label)) {
                const std::string s = "[" + *divider.label + "]";
                const double ws = widthOf(measure, s, 9);
                out.push_back(box({r.midX() - ws / 2 - 3, divider.y - 7, ws + 6, 14}, 0,
                                  theme.canvas, std::nullopt));
                out.push_back(
                    text(s, {r.midX(), divider.y}, 9, FontWeight::regular, theme.tertiaryText));
            }
        }
    }
    return out;
}

std::optional<DiagramColor> writtenBandFill(const BoxBand& band) {
    constexpr double kWash = 0.35;  // of the written colour's own alpha
    const auto color = band.color ? DiagramColor::fromSourceText(*band.color) : std::nullopt;
    if (!color) {
        return std::nullopt;
    }
    return color->withAlpha(color->alpha * kWash);
}

std::vector<RenderScene::Element> boxBandElements(const std::vector<BoxBand>& bands,
                                                  const RenderTheme& theme) {
    std::vector<RenderScene::Element> out;
    for (const auto& band : bands) {
        out.push_back(box(
            band.rect, 0,
            writtenBandFill(band).value_or(theme.categoricalColor(band.colorIndex).withAlpha(0.08)),
            pen(theme.hairline)));
        if (present(band.label)) {
            out.push_back(text(*band.label, {band.rect.midX(), band.rect.minY() + 9}, 9,
                               FontWeight::semibold, theme.tertiaryText));
        }
    }
    return out;
}

RenderScene renderScene(const SequenceLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    const Colors colors(theme);
    RenderScene scene;
    scene.size = layout.size;
    scene.background = theme.canvas;
    auto& out = scene.elements;

    append(out, boxBandElements(layout.boxBands, theme));
    append(out, fragmentFrameElements(layout.frames, theme, measure));

    for (const auto& head : layout.heads) {
        const double cx = head.frame.midX();
        const double endY = head.lifelineEndY.value_or(layout.lifelineBottom);
        out.push_back(line({{cx, head.frame.maxY()}, {cx, endY}}, pen(colors.faintLine, 1, true)));
        if (head.showsDestroyCross) {
            out.push_back(strokes({{{cx - 6, endY - 6}, {cx + 6, endY + 6}},
                                   {{cx - 6, endY + 6}, {cx + 6, endY - 6}}},
                                  pen(colors.crossLine, 1.6)));
        }
    }

    for (const auto& bar : layout.bars) {
        out.push_back(
            box({bar.x - 4 + 4 * bar.depth, bar.top, 8, std::max(bar.bottom - bar.top, 6.0)}, 2,
                colors.barFill, pen(colors.line)));
    }

    appendHeads(out, layout, theme, colors);

    for (const auto& arrow : layout.arrows) {
        if (!arrow.number)
            continue;
        const std::string s = std::to_string(*arrow.number);
        const double bw = widthOf(measure, s, 8) + 8;
        const double x = arrow.fromX <= arrow.toX ? arrow.fromX + 4 : arrow.fromX - 4 - bw;
        const Rect badge{x, arrow.y - 17, bw, 12};
        out.push_back(box(badge, 5, colors.badgeFill, std::nullopt));
        out.push_back(text(s, badge.center(), 8, FontWeight::semibold, theme.canvas));
    }

    for (const auto& note : layout.notes) {
        const DiagramColor c = theme.categoricalColor(2);
        // On a plate of the canvas, so the lifelines behind a note do not show through its tint.
        out.push_back(box(note.frame, 3, theme.canvas, std::nullopt));
        out.push_back(box(note.frame, 3, c.withAlpha(0.18), pen(c)));
        const auto lines = DiagramLayoutEngine::brLines(note.text);
        const double n = static_cast<double>(lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            out.push_back(text(lines[k],
                               {note.frame.midX(),
                                note.frame.midY() - 6.5 * (n - 1) + 13 * static_cast<double>(k)},
                               10.5, FontWeight::regular, theme.ink));
        }
    }

    appendMessages(out, layout, theme, colors, measure);
    return scene;
}

}  // namespace coralith
