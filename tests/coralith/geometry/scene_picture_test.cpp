// Lowers the realistic sample of every diagram kind to its geometric scene and draws it with
// the linter's findings marked (QPainter only draws here; the engine has no Qt): boxes,
// routes and label boxes, the elements a finding names in red, and the report below. The
// checks hold what every picture must show: the kind's scene name, finite geometry, and a
// report that starts with the scene's header.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <regex>
#include <set>

#include "base/text.h"
#include "coralith/geometry/layout_linter.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/coralith/render/kind_sample_texts.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

// Widths from a real font, so the scenes look as the drawn diagrams do.
Size fontMeasure(std::string_view text, double fontSize) {
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    const QFontMetricsF metrics(font);
    double widest = 0;
    const auto lines = base::text::split(text, '\n');
    for (const auto line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(
                                      line.data(), static_cast<int>(line.size()))));
    return {widest, metrics.height() * static_cast<double>(lines.size())};
}

// What the findings name: edge indices, node ids and label texts.
struct Marked {
    std::set<long long> edges;
    std::set<std::string> names;  // node ids and label texts alike
};

Marked markedBy(const std::vector<LayoutViolation>& violations) {
    Marked marked;
    static const std::regex edge(R"((?:edge #|edges #|and #)(\d+))");
    static const std::regex quoted("\"([^\"]*)\"");
    for (const auto& v : violations) {
        for (std::sregex_iterator it(v.detail.begin(), v.detail.end(), edge), end; it != end; ++it)
            marked.edges.insert(std::stoll((*it)[1]));
        for (std::sregex_iterator it(v.detail.begin(), v.detail.end(), quoted), end; it != end;
             ++it)
            marked.names.insert((*it)[1]);
    }
    return marked;
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

void expectFinite(const DiagramScene& scene) {
    EXPECT_TRUE(std::isfinite(scene.size.width) && std::isfinite(scene.size.height));
    for (const auto& node : scene.nodes)
        EXPECT_TRUE(finite(node.frame)) << scene.name << " node " << node.id;
    for (const auto& edge : scene.edges) {
        for (const Point& p : edge.polyline)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << scene.name;
    }
    for (const auto& label : scene.labels)
        EXPECT_TRUE(finite(label.frame)) << scene.name << " label " << label.text;
}

void draw(const DiagramScene& scene, const std::string& report, const std::string& file) {
    constexpr double kScale = 2;
    const auto lines = base::text::split(report, '\n');
    const double reportHeight = 14.0 * static_cast<double>(lines.size()) + 10;
    const double width = std::max(scene.size.width, 420.0);
    QImage image(static_cast<int>(width * kScale) + 1,
                 static_cast<int>((scene.size.height + reportHeight) * kScale) + 1,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    painter.setFont(font);

    const Marked marked = markedBy(DiagramLayoutLinter::lint(scene));
    const auto rect = [](const Rect& r) { return QRectF(r.x, r.y, r.width, r.height); };
    const QColor red(220, 30, 30);

    painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, scene.size.width, scene.size.height));
    for (const auto& node : scene.nodes) {
        const bool bad = marked.names.contains(node.id);
        painter.setPen(QPen(bad ? red : QColor(40, 70, 140), bad ? 2 : 1,
                            node.isContainer ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(node.isContainer ? QColor(230, 236, 250, 90) : QColor(200, 215, 245, 200));
        painter.drawRect(rect(node.frame));
        if (!node.isContainer) {
            painter.setPen(QColor(120, 120, 150));
            painter.drawText(rect(node.frame).adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(node.id));
        }
    }
    for (std::size_t e = 0; e < scene.edges.size(); ++e) {
        const Route& points = scene.edges[e].polyline;
        if (points.empty())
            continue;
        const bool bad = marked.edges.contains(static_cast<long long>(e));
        painter.setPen(QPen(bad ? red : QColor(90, 90, 90), bad ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(points.front().x, points.front().y));
        for (const Point& p : points)
            path.lineTo(p.x, p.y);
        painter.drawPath(path);
        painter.setBrush(bad ? red : QColor(90, 90, 90));
        painter.drawEllipse(QPointF(points.back().x, points.back().y), 2, 2);
    }
    for (const auto& label : scene.labels) {
        const bool bad = marked.names.contains(label.text);
        painter.setPen(QPen(bad ? red : QColor(20, 140, 60), bad ? 1.5 : 0.7));
        painter.setBrush(label.backed ? QBrush(QColor(255, 255, 255, 220)) : QBrush(Qt::NoBrush));
        painter.drawRect(rect(label.frame));
        painter.setPen(Qt::black);
        painter.drawText(rect(label.frame), Qt::AlignCenter, QString::fromStdString(label.text));
    }
    painter.setPen(Qt::black);
    double y = scene.size.height + 14;
    for (const auto line : lines) {
        painter.drawText(QPointF(4, y),
                         QString::fromUtf8(line.data(), static_cast<int>(line.size())));
        y += 14;
    }
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(lumora::testing::outputPath(file))));
}

TEST(ScenePicture, EveryKindLowersDrawsAndLints) {
    std::set<std::string> names;
    for (const auto& sample : testing::kKindSamples) {
        const auto parsed = MermaidParser::parseWithMetadata(sample.text);
        ASSERT_TRUE(parsed) << sample.sceneName;
        const DiagramScene scene =
            DiagramScene::lower(parsed->diagram, parsed->metadata, fontMeasure);
        EXPECT_EQ(scene.name, sample.sceneName);
        names.insert(scene.name);
        expectFinite(scene);
        EXPECT_EQ(scene.title, parsed->metadata.title);

        const auto report = DiagramScene::lintReport(sample.text, fontMeasure);
        ASSERT_TRUE(report) << sample.sceneName;
        EXPECT_TRUE(base::text::startsWith(*report, scene.name + ": ")) << *report;
        EXPECT_EQ(*report,
                  DiagramLayoutLinter::report(DiagramScene::lower(parsed->diagram, fontMeasure)));
        draw(scene, *report, std::string("scene-") + sample.sceneName + ".png");
    }
    EXPECT_EQ(names.size(), 30u);
}

}  // namespace
}  // namespace coralith
