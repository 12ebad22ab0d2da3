#include "coralith/render/diagram_text.h"

#include <cmath>
#include <mutex>

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "base/numbers.h"
#include "coralith/layout/label_lines.h"

namespace coralith::DiagramRenderer {
namespace {

struct ReferenceMetrics {
    QFontMetricsF metrics;
    double ascent = 0;
    double descent = 0;
};

const ReferenceMetrics& referenceMetrics(FontWeight weight) {
    // Per thread: a font's engines are created lazily and are not shared between threads.
    thread_local const ReferenceMetrics all[] = {
        [] {
            const QFontMetricsF m(DiagramFonts::font(FontWeight::regular));
            return ReferenceMetrics{m, m.ascent(), m.descent()};
        }(),
        [] {
            const QFontMetricsF m(DiagramFonts::font(FontWeight::medium));
            return ReferenceMetrics{m, m.ascent(), m.descent()};
        }(),
        [] {
            const QFontMetricsF m(DiagramFonts::font(FontWeight::semibold));
            return ReferenceMetrics{m, m.ascent(), m.descent()};
        }(),
    };
    return all[static_cast<int>(weight)];
}

// Single-line measures, shared by every thread; 8192 lines, least recently used first out.
class MeasureCache {
  public:
    static MeasureCache& shared() {
        static MeasureCache cache;
        return cache;
    }

    Size lookupOrMeasure(std::string_view line, double size, FontWeight weight) {
        const std::string key = base::num::formatShortest(size) + "|" +
                                std::to_string(static_cast<int>(weight)) + "|" + std::string(line);
        const QString qkey = QString::fromStdString(key);
        {
            const std::lock_guard lock(mutex_);
            if (const Size* hit = store_.object(qkey)) {
                return *hit;
            }
        }
        const ReferenceMetrics& metrics = referenceMetrics(weight);
        const double scale = size / DiagramFonts::referenceSize;
        const Size measured{metrics.metrics.horizontalAdvance(QString::fromUtf8(
                                line.data(), static_cast<qsizetype>(line.size()))) *
                                scale,
                            (metrics.ascent + metrics.descent) * scale};
        const std::lock_guard lock(mutex_);
        store_.insert(qkey, new Size(measured));  // the cache owns its entries
        return measured;
    }

  private:
    MeasureCache() : store_(8192) {}
    std::mutex mutex_;
    QCache<QString, Size> store_;
};

Size measureLine(std::string_view line, double size, FontWeight weight) {
    return MeasureCache::shared().lookupOrMeasure(line, size, weight);
}

void drawLine(std::string_view line, Point center, double size, FontWeight weight,
              const QColor& color, QPainter& painter) {
    const Size box = measureLine(line, size, weight);
    const ReferenceMetrics& metrics = referenceMetrics(weight);
    const double scale = size / DiagramFonts::referenceSize;
    painter.save();
    painter.translate(center.x - box.width / 2,
                      center.y + (metrics.ascent - metrics.descent) * scale / 2);
    painter.scale(scale, scale);
    painter.setFont(DiagramFonts::font(weight));
    painter.setPen(color);
    painter.drawText(QPointF(0, 0),
                     QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    painter.restore();
}

}  // namespace

bool hasLineBreak(std::string_view text) {
    if (text.find("<br") != std::string_view::npos || text.find("\\n") != std::string_view::npos) {
        return true;
    }
    for (const char c : text) {
        if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            return true;
        }
    }
    // U+0085, U+2028, U+2029 in UTF-8.
    return text.find("\xC2\x85") != std::string_view::npos ||
           text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos;
}

Size measure(std::string_view text, double size, FontWeight weight) {
    if (!hasLineBreak(text)) {
        return measureLine(text, size, weight);
    }
    const std::vector<std::string> lines = DiagramLayoutEngine::brLines(text);
    if (lines.empty()) {
        return measureLine("", size, weight);
    }
    Size total;
    for (const std::string& line : lines) {
        const Size one = measureLine(line, size, weight);
        total.width = std::max(total.width, one.width);
        total.height += one.height;
    }
    return total;
}

void drawText(std::string_view text, Point center, double size, FontWeight weight,
              const QColor& color, QPainter& painter) {
    if (text.empty() || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        return;
    }
    if (!hasLineBreak(text)) {
        drawLine(text, center, size, weight, color, painter);
        return;
    }
    const std::vector<std::string> lines = DiagramLayoutEngine::brLines(text);
    double total = 0;
    std::vector<double> heights;
    for (const std::string& line : lines) {
        heights.push_back(measureLine(line, size, weight).height);
        total += heights.back();
    }
    double y = center.y - total / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        drawLine(lines[i], {center.x, y + heights[i] / 2}, size, weight, color, painter);
        y += heights[i];
    }
}

Rect contentBounds(Size size, const std::vector<Route>& edges) {
    double minX = 0, minY = 0, maxX = size.width, maxY = size.height;
    for (const Route& route : edges) {
        for (const Point& p : route) {
            minX = std::min(minX, p.x - 10);
            minY = std::min(minY, p.y - 10);
            maxX = std::max(maxX, p.x + 10);
            maxY = std::max(maxY, p.y + 10);
            if (std::isnan(p.x) || std::isnan(p.y)) {
                // A point that is not a number makes the bounds not a number, so the canvas
                // step refuses them instead of silently dropping the point.
                minX = std::nan("");
            }
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

TextMeasurer textMeasurer() {
    return
        [](std::string_view text, double size) { return measure(text, size, FontWeight::regular); };
}

}  // namespace coralith::DiagramRenderer
