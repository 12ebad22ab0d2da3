// The shared text colours and the fixed-width face of the interface.
#include "ui/controls/control_style.h"
#include "look/visual_palette.h"
#include "tests/ui/ui_support.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// `color` laid over the opaque `background`, as the screen shows it.
QColor over(const QColor& color, const QColor& background) {
    const double a = color.alphaF();
    const auto mix = [a](double top, double bottom) { return top * a + bottom * (1 - a); };
    return QColor::fromRgbF(float(mix(color.redF(), background.redF())),
                            float(mix(color.greenF(), background.greenF())),
                            float(mix(color.blueF(), background.blueF())));
}

double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        return relativeLuminance({float(c.redF()), float(c.greenF()), float(c.blueF())});
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ControlStyle, HintAndSecondaryTextsReadOnEveryPaneBackground) {
    testing::useAppStyle();
    QLabel label;  // any widget of the window takes the application's palette
    const QPalette palette = label.palette();
    const struct {
        const char* name;
        QColor color;
    } texts[] = {
        {"secondary", ui::secondaryText(&label)},
        {"tertiary", ui::tertiaryText(&label)},
        {"placeholder", palette.color(QPalette::PlaceholderText)},
    };
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        const QColor background = palette.color(role);
        for (const auto& text : texts) {
            EXPECT_GE(contrast(over(text.color, background), background), 4.5)
                << text.name << " on " << background.name().toStdString();
        }
    }
    // The levels stay apart: secondary above tertiary, both below the primary text.
    EXPECT_GT(ui::primaryText(&label).alphaF(), ui::secondaryText(&label).alphaF());
    EXPECT_GT(ui::secondaryText(&label).alphaF(), ui::tertiaryText(&label).alphaF());
}

TEST(ControlStyle, FixedWidthTextUsesTheProgramsOwnFace) {
    // Whatever the system maps "monospace" to, the interface's fixed-width text is the face
    // the program ships, and it is fixed-pitch.
    for (const QFont& font : {ui::fixedWidthFont(), ui::monospacedFont(11, QFont::DemiBold)}) {
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("JetBrains Mono Literal"));
        EXPECT_TRUE(info.fixedPitch());
    }
    EXPECT_EQ(QFontInfo(ui::monospacedFont(11, QFont::DemiBold)).pixelSize(), 11);
}

// Source text shows the characters typed: "-->" drawn whole matches its three characters
// drawn one by one a cell apart, with no ligature drawing an arrow or a raised "x".
TEST(ControlStyle, FixedWidthTextDrawsTheCharactersTyped) {
    QFont font = ui::monospacedFont(40);
    const QFontMetricsF metrics(font);
    const double cell = metrics.horizontalAdvance(QLatin1Char('0'));
    for (const QString& text : {QStringLiteral("A --> B"), QStringLiteral("0x03 != 3x4"),
                                QStringLiteral("a -> b => c")}) {
        const auto picture = [&](bool whole) {
            QImage image(int(cell * (text.size() + 2)), int(metrics.height() * 2),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            if (whole) {
                painter.drawText(QPointF(cell, metrics.ascent()), text);
            } else {
                for (int i = 0; i < text.size(); ++i)
                    painter.drawText(QPointF(cell * (i + 1), metrics.ascent()), QString(text[i]));
            }
            return image;
        };
        const QImage whole = picture(true);
        const QImage oneByOne = picture(false);
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (std::abs(qAlpha(whole.pixel(x, y)) - qAlpha(oneByOne.pixel(x, y))) > 96)
                    ++differing;
        EXPECT_LT(differing, 12) << text.toStdString();
    }
}

}  // namespace
}  // namespace lumora
