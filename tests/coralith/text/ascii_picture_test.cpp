// The golden box-drawing drawings as pictures, for review: each character in its cell of a
// monospaced grid, in the colour its escapes give, on a dark or light terminal background.
// QPainter only draws here; the renderer has no Qt.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "base/text.h"
#include "coralith/text/ascii_renderer.h"
#include "tests/coralith/text/ascii_goldens.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;

void savePicture(const std::string& text, TerminalBackground background, const std::string& name) {
    const bool dark = background == TerminalBackground::dark;
    const QColor plainInk = dark ? QColor(220, 220, 220) : QColor(30, 30, 30);
    const QStringList rows = QString::fromStdString(text).split(u'\n');
    int columns = 1;
    for (QString row : rows) {
        row.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m")));
        columns =
            std::max<int>(columns, static_cast<int>(base::text::graphemeCount(row.toStdString())));
    }
    QImage image(columns * kCellWidth + 20, static_cast<int>(rows.size()) * kCellHeight + 20,
                 QImage::Format_RGB32);
    image.fill(dark ? QColor(24, 26, 32) : QColor(250, 250, 246));
    QPainter painter(&image);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(16);
    painter.setFont(font);
    const QRegularExpression escape(QStringLiteral("^\x1b\\[(?:38;2;(\\d+);(\\d+);(\\d+)|0)m"));
    for (int r = 0; r < rows.size(); ++r) {
        const std::string row = rows[r].toStdString();
        QColor ink = plainInk;
        int column = 0;
        std::size_t at = 0;
        while (at < row.size()) {
            const auto match = escape.match(QString::fromStdString(row.substr(at)));
            if (match.hasMatch()) {
                ink = match.captured(1).isEmpty()
                          ? plainInk
                          : QColor(match.captured(1).toInt(), match.captured(2).toInt(),
                                   match.captured(3).toInt());
                at += static_cast<std::size_t>(match.capturedLength());
                continue;
            }
            const std::string_view character =
                base::text::graphemes(std::string_view(row).substr(at)).front();
            painter.setPen(ink);
            painter.drawText(
                QRect(10 + column * kCellWidth, 10 + r * kCellHeight, kCellWidth, kCellHeight),
                Qt::AlignCenter,
                QString::fromUtf8(character.data(), static_cast<int>(character.size())));
            at += character.size();
            ++column;
        }
    }
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(lumora::testing::outputPath(name + ".png"))));
}

TEST(ASCIIPictureTest, GoldenDrawingsAsPictures) {
    for (const testing::AsciiGolden& golden : testing::asciiGoldens()) {
        const auto text =
            ASCIIRenderer::asciiRenderFlowchart(golden.source, golden.color, golden.background);
        ASSERT_TRUE(text) << golden.name;
        savePicture(*text, golden.background, golden.name);
    }
}

}  // namespace
}  // namespace coralith
