#include <cmath>
#include <string>

#include <QPainter>

#include "coralith/layout/label_lines.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"
#include "coralith/scene/graphs/sequence_scene.h"

namespace coralith::DiagramRenderer {
namespace {

using ArrowHead = SequenceDiagram::Message::ArrowHead;

struct Inks {
    QColor line;   // ink at 0.35
    QColor faint;  // ink at 0.18
};

void drawLifelines(const SequenceLayout& layout, const DiagramTheme& theme, const Inks& inks,
                   QPainter& painter) {
    for (const auto& head : layout.heads) {
        const double x = head.lifelineX();
        const double endY = head.lifelineEndY.value_or(layout.lifelineBottom);
        strokeLine(painter, {x, head.frame.maxY()}, {x, endY}, dashedPen(inks.faint, 1, 3, 3));
        if (head.showsDestroyCross) {
            QPainterPath cross;
            addPolyline(cross, {{x - 6, endY - 6}, {x + 6, endY + 6}}, false);
            addPolyline(cross, {{x - 6, endY + 6}, {x + 6, endY - 6}}, false);
            strokePath(painter, cross, solidPen(theme.ink().at(0.7), 1.6));
        }
    }
}

void drawSymbol(const std::string& kind, double cx, double y0, const DiagramTheme& theme,
                const QColor& fill, const QPen& pen, QPainter& painter) {
    const auto strokeEllipse = [&](const Rect& r) { strokePath(painter, ellipsePath(r), pen); };
    const auto both = [&](const QPainterPath& path, const QColor& fillColor) {
        fillPath(painter, path, fillColor);
        strokePath(painter, path, pen);
    };
    const auto lines = [&](std::initializer_list<std::pair<Point, Point>> segments) {
        QPainterPath path;
        for (const auto& [a, b] : segments) {
            addPolyline(path, {a, b}, false);
        }
        strokePath(painter, path, pen);
    };
    const auto rectPath = [](const Rect& r) {
        QPainterPath path = windingPath();
        path.addRect(qt(r));
        return path;
    };
    if (kind == "database") {
        fillRect(painter, {cx - 11, y0 + 6, 22, 12}, fill);
        strokeEllipse({cx - 11, y0, 22, 7});
        lines(
            {{{cx - 11, y0 + 3.5}, {cx - 11, y0 + 21}}, {{cx + 11, y0 + 3.5}, {cx + 11, y0 + 21}}});
        strokeEllipse({cx - 11, y0 + 17, 22, 7});
    } else if (kind == "queue") {
        strokeEllipse({cx + 8, y0 + 4, 8, 16});
        lines({{{cx - 12, y0 + 4}, {cx + 12, y0 + 4}}, {{cx - 12, y0 + 20}, {cx + 12, y0 + 20}}});
        both(ellipsePath({cx - 16, y0 + 4, 8, 16}), fill);
    } else if (kind == "collections") {
        both(rectPath({cx - 8, y0 + 2, 18, 14}), fill);
        both(rectPath({cx - 12, y0 + 7, 18, 14}), theme.canvas().qcolor());
    } else if (kind == "boundary") {
        strokeEllipse({cx - 8, y0 + 3, 18, 18});
        lines({{{cx - 14, y0 + 3}, {cx - 14, y0 + 21}}, {{cx - 14, y0 + 12}, {cx - 8, y0 + 12}}});
    } else if (kind == "control") {
        strokeEllipse({cx - 9, y0 + 3, 18, 18});
        QPainterPath hook;
        addPolyline(hook, {{cx - 2, y0}, {cx + 3, y0 + 3}, {cx - 2, y0 + 6}}, false);
        strokePath(painter, hook, pen);
    } else if (kind == "entity") {
        both(ellipsePath({cx - 9, y0 + 2, 18, 18}), fill);
        lines({{{cx - 11, y0 + 22}, {cx + 11, y0 + 22}}});
    }
}

void drawHeads(const SequenceLayout& layout, const DiagramTheme& theme, const Inks& inks,
               QPainter& painter) {
    const QColor ink = theme.ink().qcolor();
    for (const auto& head : layout.heads) {
        const Rect& f = head.frame;
        const double cx = f.midX();
        if (head.isActor) {
            const QPen pen = solidPen(theme.ink().at(0.75), 1.4);
            strokePath(painter, ellipsePath({cx - 4, f.minY(), 8, 8}), pen);
            QPainterPath figure;
            addPolyline(figure, {{cx, f.minY() + 8}, {cx, f.minY() + 17}}, false);
            addPolyline(figure, {{cx - 6, f.minY() + 11}, {cx + 6, f.minY() + 11}}, false);
            addPolyline(figure, {{cx, f.minY() + 17}, {cx - 5, f.minY() + 24}}, false);
            addPolyline(figure, {{cx, f.minY() + 17}, {cx + 5, f.minY() + 24}}, false);
            strokePath(painter, figure, pen);
            drawText(head.label, {cx, f.maxY() + 7}, 10.5, FontWeight::medium, ink, painter);
        } else if (head.kind == "participant") {
            fillAndStroke(painter, roundedRectPath(f, 6), theme.accent().at(0.06), inks.line, 1);
            drawText(head.label, f.center(), 12, FontWeight::medium, ink, painter);
        } else {
            drawSymbol(head.kind, cx, f.minY() + 2, theme, theme.accent().at(0.1),
                       solidPen(inks.line, 1.2), painter);
            drawText(head.label, {cx, f.maxY() + 7}, 10.5, FontWeight::medium, ink, painter);
        }
    }
}

void drawHead(ArrowHead head, Point arrival, double theta, double crossX, const Inks& inks,
              const QColor& canvas, QPainter& painter) {
    switch (head) {
        case ArrowHead::none:
            return;
        case ArrowHead::filled:
        case ArrowHead::both:
            fillArrowhead(painter, arrival, theta, canvas, inks.line);
            return;
        case ArrowHead::cross: {
            QPainterPath cross;
            addPolyline(cross, {{crossX - 4.5, arrival.y - 4.5}, {crossX + 4.5, arrival.y + 4.5}},
                        false);
            addPolyline(cross, {{crossX - 4.5, arrival.y + 4.5}, {crossX + 4.5, arrival.y - 4.5}},
                        false);
            strokePath(painter, cross, solidPen(inks.line, 1.6));
            return;
        }
        case ArrowHead::open: {
            QPainterPath open;
            addPolyline(
                open,
                {{arrival.x - 9 * std::cos(theta - 0.5), arrival.y - 9 * std::sin(theta - 0.5)},
                 arrival,
                 {arrival.x - 9 * std::cos(theta + 0.5), arrival.y - 9 * std::sin(theta + 0.5)}},
                false);
            strokePath(painter, open, solidPen(inks.line, 1.4));
            return;
        }
    }
}

void drawMessages(const SequenceLayout& layout, const DiagramTheme& theme, const Inks& inks,
                  QPainter& painter) {
    const QColor canvas = theme.canvas().qcolor();
    const QColor labelColor = theme.secondaryTextColor().qcolor();
    for (const auto& arrow : layout.arrows) {
        QPainterPath line;
        std::vector<Point> points{{arrow.fromX, arrow.y}, {arrow.toX, arrow.y}};
        if (arrow.isSelfMessage) {
            points.push_back({arrow.toX, arrow.arrivalY()});
            points.push_back({arrow.fromX, arrow.arrivalY()});
        }
        addPolyline(line, points, false);
        strokePath(painter, line,
                   arrow.dashed ? dashedPen(inks.line, 1, 4, 3) : solidPen(inks.line, 1));

        Point arrival{arrow.toX, arrow.y};
        double departureX = arrow.fromX;
        double crossX = arrow.toX >= arrow.fromX ? arrow.toX - 3 : arrow.toX + 3;
        if (arrow.isSelfMessage) {
            arrival = {arrow.fromX, arrow.arrivalY()};
            departureX = arrow.toX;
            crossX = arrow.fromX < arrow.toX ? arrow.fromX + 3 : arrow.fromX - 3;
        }
        const double theta = std::atan2(0.0, arrival.x - departureX);
        drawHead(arrow.head, arrival, theta, crossX, inks, canvas, painter);
        if (arrow.head == ArrowHead::both && !arrow.isSelfMessage) {
            fillArrowhead(painter, {arrow.fromX, arrow.y}, std::atan2(0.0, arrow.fromX - arrow.toX),
                          canvas, inks.line);
        }

        if (arrow.text.empty()) {
            continue;
        }
        if (arrow.isSelfMessage) {
            const double w = measure(arrow.text, 10.5, FontWeight::regular).width;
            drawText(arrow.text,
                     {arrow.toX + SequenceLayout::Arrow::selfTextGap + w / 2, arrow.y + 6}, 10.5,
                     FontWeight::regular, labelColor, painter);
        } else {
            const std::vector<std::string> lines = DiagramLayoutEngine::brLines(arrow.text);
            const double n = static_cast<double>(lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                drawText(lines[i], {(arrow.fromX + arrow.toX) / 2, arrow.y - 10 - 12 * (n - 1 - i)},
                         10.5, FontWeight::regular, labelColor, painter);
            }
        }
    }
}

}  // namespace

void drawFragmentFrames(const std::vector<FragmentFrame>& frames, const DiagramTheme& theme,
                        QPainter& painter) {
    const QColor faint = theme.ink().at(0.18);
    for (const auto& frame : frames) {
        const Rect& r = frame.rect;
        if (frame.kind == "rect") {
            fillRect(painter, r, theme.accent().at(0.06));
            continue;
        }
        strokeRect(painter, r, solidPen(faint, 1));
        const double w = measure(frame.kind, 9, FontWeight::regular).width;
        const Rect tab{r.minX(), r.minY(), w + 14, 15};
        fillPath(painter,
                 polygonPath({{tab.minX(), tab.minY()},
                              {tab.maxX(), tab.minY()},
                              {tab.maxX() - 5, tab.maxY()},
                              {tab.minX(), tab.maxY()}}),
                 theme.hairline().at(0.14));
        drawText(frame.kind, {tab.minX() + 5 + w / 2, tab.midY()}, 9, FontWeight::semibold,
                 theme.secondaryTextColor().qcolor(), painter);
        if (frame.label && !frame.label->empty()) {
            const std::string text = "[" + *frame.label + "]";
            const double w2 = measure(text, 9, FontWeight::regular).width;
            drawText(text, {tab.maxX() + 6 + w2 / 2, tab.midY()}, 9, FontWeight::regular,
                     theme.tertiaryTextColor().qcolor(), painter);
        }
        for (const auto& divider : frame.dividers) {
            strokeLine(painter, {r.minX(), divider.y}, {r.maxX(), divider.y},
                       dashedPen(faint, 1, 4, 3));
            if (divider.label && !divider.label->empty()) {
                const std::string text = "[" + *divider.label + "]";
                const double tw = measure(text, 9, FontWeight::regular).width;
                fillRect(painter, {r.midX() - tw / 2 - 3, divider.y - 7, tw + 6, 14},
                         theme.canvas().qcolor());
                drawText(text, {r.midX(), divider.y}, 9, FontWeight::regular,
                         theme.tertiaryTextColor().qcolor(), painter);
            }
        }
    }
}

void drawBoxBands(const std::vector<BoxBand>& bands, const DiagramTheme& theme, QPainter& painter) {
    for (const auto& band : bands) {
        const auto written = writtenBandFill(band);
        fillRect(painter, band.rect,
                 written
                     ? ThemeColor(written->red, written->green, written->blue).at(written->alpha)
                     : theme.categoricalColor(band.colorIndex).at(0.08));
        strokeRect(painter, band.rect, solidPen(theme.hairline().qcolor(), 1));
        if (band.label) {
            drawText(*band.label, {band.rect.midX(), band.rect.minY() + 9}, 9, FontWeight::semibold,
                     theme.tertiaryTextColor().qcolor(), painter);
        }
    }
}

void draw(const SequenceLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const Inks inks{theme.ink().at(0.35), theme.ink().at(0.18)};

    drawBoxBands(layout.boxBands, theme, painter);
    drawFragmentFrames(layout.frames, theme, painter);
    drawLifelines(layout, theme, inks, painter);
    for (const auto& bar : layout.bars) {
        const double h = std::max(6.0, bar.bottom - bar.top);
        fillAndStroke(painter, roundedRectPath({bar.x - 4 + 4.0 * bar.depth, bar.top, 8, h}, 2),
                      theme.accent().at(0.14), inks.line, 1);
    }
    drawHeads(layout, theme, inks, painter);
    for (const auto& arrow : layout.arrows) {
        if (!arrow.number) {
            continue;
        }
        const std::string text = std::to_string(*arrow.number);
        const double w = measure(text, 8, FontWeight::regular).width + 8;
        const double left = arrow.fromX <= arrow.toX ? arrow.fromX + 4 : arrow.fromX - 4 - w;
        const Rect badge{left, arrow.y - 17, w, 12};
        fillPath(painter, roundedRectPath(badge, 5), theme.accent().at(0.85));
        drawText(text, badge.center(), 8, FontWeight::semibold, theme.canvas().qcolor(), painter);
    }
    const ThemeColor& noteColor = theme.categoricalColor(2);
    for (const auto& note : layout.notes) {
        // On a plate of the canvas, so the lifelines behind a note do not show through its tint.
        const QPainterPath outline = roundedRectPath(note.frame, 3);
        fillPath(painter, outline, theme.canvas().qcolor());
        fillAndStroke(painter, outline, noteColor.at(0.18), noteColor.qcolor(), 1);
        const std::vector<std::string> lines = DiagramLayoutEngine::brLines(note.text);
        const double n = static_cast<double>(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            drawText(lines[i], {note.frame.midX(), note.frame.midY() - 6.5 * (n - 1) + 13.0 * i},
                     10.5, FontWeight::regular, theme.ink().qcolor(), painter);
        }
    }
    drawMessages(layout, theme, inks, painter);
}

}  // namespace coralith::DiagramRenderer
