#include <string>

#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"
#include "coralith/render/system_colors.h"

namespace coralith::DiagramRenderer {

QColor journeyScoreColor(int score) {
    switch (score) {
        case 1:
            return systemRed().qcolor();
        case 2:
            return systemOrange().qcolor();
        case 3:
            return systemYellow().at(0.95);
        case 4:
            return ThemeColor(0.52, 0.72, 0.2).qcolor();
        default:
            return systemGreen().qcolor();
    }
}

void draw(const JourneyLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    drawChartTitle(layout.title, layout.size, theme, painter);
    for (const auto& band : layout.sections) {
        drawSectionBand(band, theme, painter);
    }
    const double d = layout.scoreDiameter;
    for (const auto& task : layout.tasks) {
        fillPath(painter, ellipsePath(Rect::centeredAt(task.scoreCenter, {d, d})),
                 journeyScoreColor(task.score));
        drawText(std::to_string(task.score), task.scoreCenter, 11, FontWeight::semibold, Qt::white,
                 painter);
        drawLeftAligned(task.label, task.labelPoint, 10.5, FontWeight::regular,
                        theme.ink().qcolor(), painter);
        if (!task.actors.empty()) {
            drawLeftAligned(task.actors, task.actorsPoint, 10.5, FontWeight::regular,
                            theme.tertiaryTextColor().qcolor(), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
