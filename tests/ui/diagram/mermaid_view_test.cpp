// The diagram widget: the picture fitted and centred, the fallback box with its reason, and
// the built-in theme following the palette unless one is fixed.
#include "ui/diagram/mermaid_view.h"
#include "tests/support/test_output.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const std::string kSource =
    "flowchart LR\n  pedido[Pedido] --> pagamento{Pago?}\n  pagamento -->|sim| envio[Envio]\n";

QPalette paletteOf(const QColor& window, const QColor& text) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// The widget's own drawing, without the window background the palette paints.
QImage drawing(MermaidView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage shot(MermaidView& view, const char* name) {
    const QImage image = view.grab().toImage();
    image.save(QString::fromStdString(testing::outputPath(name)));
    return image;
}

TEST(MermaidViewTest, FitsThePictureAndNamesItForAccessibility) {
    MermaidView view(kSource, std::nullopt, coralith::DiagramSpacing::regular);
    const QSize natural = view.sizeHint();
    ASSERT_GT(natural.width(), 100);
    EXPECT_NE(view.accessibleName(), QStringLiteral("Diagram"));
    EXPECT_FALSE(view.accessibleName().isEmpty());
    // Narrower than the picture: it shrinks with its proportions.
    EXPECT_LT(view.heightForWidth(natural.width() / 2), natural.height());
    EXPECT_EQ(view.heightForWidth(natural.width() * 3), natural.height());

    view.setPalette(paletteOf(QColor(20, 20, 24), QColor(235, 235, 235)));
    view.resize(natural.width() * 2, natural.height() * 2);
    shot(view, "mermaid_view_dark.png");
    const QImage dark = drawing(view);
    view.setPalette(paletteOf(QColor(250, 250, 250), QColor(20, 20, 20)));
    shot(view, "mermaid_view_light.png");
    const QImage light = drawing(view);
    EXPECT_NE(dark, light);  // the built-in theme follows the palette

    MermaidView fixed(kSource, coralith::DiagramTheme(true), coralith::DiagramSpacing::regular);
    fixed.resize(view.size());
    fixed.setPalette(paletteOf(QColor(20, 20, 24), QColor(235, 235, 235)));
    const QImage first = drawing(fixed);
    fixed.setPalette(paletteOf(QColor(250, 250, 250), QColor(20, 20, 20)));
    EXPECT_EQ(drawing(fixed), first);  // a fixed theme does not
}

TEST(MermaidViewTest, ShowsTheTextWithTheReasonWhenNothingCanBeDrawn) {
    const auto chain = [](const char* direction, int count) {
        std::string text = std::string("flowchart ") + direction + "\n";
        for (int i = 0; i < count; ++i) {
            text += "  n" + std::to_string(i) + "[Etapa número " + std::to_string(i) + "] --> n" +
                    std::to_string(i + 1) + "\n";
        }
        return text;
    };
    const struct {
        std::string source;
        const char* label;
    } cases[] = {
        {"", "Unrecognized diagram source"},
        {"isto não é um diagrama", "Unrecognized diagram source"},
    };
    for (const auto& c : cases) {
        MermaidView view(c.source, std::nullopt, coralith::DiagramSpacing::regular);
        EXPECT_EQ(view.accessibleName(), QString::fromUtf8(c.label));
        EXPECT_GT(view.heightForWidth(300), 20);
    }
    // A chain past the drawing's size bound is drawn scaled down while it stays readable;
    // one so long that scaling would leave a strip a few pixels high says so instead.
    const MermaidView tall(chain("TD", 60), std::nullopt, coralith::DiagramSpacing::regular);
    EXPECT_TRUE(tall.accessibleName().startsWith(QStringLiteral("Flowchart")))
        << tall.accessibleName().toStdString();
    const MermaidView strip(chain("LR", 120), std::nullopt, coralith::DiagramSpacing::regular);
    EXPECT_EQ(strip.accessibleName(), QStringLiteral("Diagram too large to render"));
    MermaidView broken("flowchart LR\n  a -->", std::nullopt, coralith::DiagramSpacing::regular);
    broken.resize(360, broken.heightForWidth(360));
    shot(broken, "mermaid_view_fallback.png");
    broken.setModel(
        coralith::MermaidViewModel(kSource, std::nullopt, coralith::DiagramSpacing::regular));
    EXPECT_NE(broken.accessibleName(), QStringLiteral("Unrecognized diagram source"));
}

}  // namespace
}  // namespace lumora
