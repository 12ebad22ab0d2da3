#include "render/media/image_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora {
namespace {

namespace P = NativeImagePlacement;
using PointChange = P::ModifierChange<QPointF>;
using NumberChange = P::ModifierChange<double>;
using SwitchChange = P::ModifierChange<bool>;

QString warningsOf(const QString& alt) {
    return P::parse(alt).warnings.join(u'|');
}

TEST(ImagePlacementTest, PlainDescriptionsGiveTheDefaults) {
    for (const QString& alt :
         {QString(), QStringLiteral("Foto do evento"), QStringLiteral("Inline FIT Fill 50")}) {
        EXPECT_EQ(P::parse(alt), P::Parsed()) << alt.toStdString();
    }
    const P::Parsed defaults;
    EXPECT_EQ(defaults.scale, 100);
    EXPECT_EQ(defaults.alpha, 1);
    EXPECT_EQ(defaults.cornerRadius, 6);
    EXPECT_EQ(defaults.legacyPosition, QPointF(50, 50));
    EXPECT_FALSE(defaults.placement);
}

TEST(ImagePlacementTest, ReadsSwitchesAndValues) {
    const P::Parsed parsed = P::parse(
        QStringLiteral("Gráfico\tinline right\n50% alpha(0.5) corner-radius(12) hide loop mute "
                       "autoplay autoadvance original filtered left fit fill"));
    EXPECT_TRUE(parsed.isInline && parsed.right && parsed.left && parsed.fit && parsed.fill);
    EXPECT_TRUE(parsed.hidden && parsed.loop && parsed.muted && parsed.autoplay &&
                parsed.autoadvance && parsed.original && parsed.filtered);
    EXPECT_EQ(parsed.scale, 50);
    EXPECT_EQ(parsed.alpha, 0.5);
    EXPECT_EQ(parsed.cornerRadius, 12);
    EXPECT_TRUE(parsed.warnings.isEmpty());

    EXPECT_EQ(P::parse(QStringLiteral("slide-origin(-40,12.5)")).placement, QPointF(-40, 12.5));
    EXPECT_EQ(P::parse(QStringLiteral("position(120,-5)")).legacyPosition, QPointF(100, 0));
    EXPECT_EQ(P::parse(QStringLiteral("position(1)")), P::Parsed());
    EXPECT_EQ(P::parse(QStringLiteral("corner-radius(0)")).cornerRadius, 0);
    EXPECT_EQ(P::parse(QStringLiteral("corner-radius(300) corner-radius(-1)")), P::Parsed());
    EXPECT_EQ(P::parse(QStringLiteral("alpha(0)")).alpha, 0);
    EXPECT_EQ(P::parse(QStringLiteral("1% 1000%")).scale, 1000);
    EXPECT_EQ(P::parse(QStringLiteral("50% 75%")).scale, 75);
}

TEST(ImagePlacementTest, WarnsAboutMalformedWords) {
    struct Case {
        const char* alt;
        const char* warnings;
    };
    const Case cases[] = {
        {"0%", "Escala de imagem inválida: 0%"},
        {"1001%", "Escala de imagem inválida: 1001%"},
        {"abc%", "Escala de imagem inválida: abc%"},
        {"alpha(50%", "Escala de imagem inválida: alpha(50%"},
        {"alpha(2)", "Opacidade de imagem inválida: alpha(2)"},
        {"alpha(-0.1)", "Opacidade de imagem inválida: alpha(-0.1)"},
        {"alpha()", "Opacidade de imagem inválida: alpha()"},
        {"alpha(0.5", "Opacidade de imagem inválida: alpha(0.5"},
        {"alpha(inf)", "Opacidade de imagem inválida: alpha(inf)"},
        {"slide-origin(10)", "Posição nativa de imagem inválida: slide-origin(10)"},
        {"slide-origin(1,2,3)", "Posição nativa de imagem inválida: slide-origin(1,2,3)"},
        {"slide-origin(a,b)", "Posição nativa de imagem inválida: slide-origin(a,b)"},
        {"slide-origin(10,20", "Posição nativa de imagem inválida: slide-origin(10,20"},
        {"slide-origin(,5)", "Posição nativa de imagem inválida: slide-origin(,5)"},
        {"slide-origin(nan,5)", "Posição nativa de imagem inválida: slide-origin(nan,5)"},
        {"75% 0% alpha(3)", "Escala de imagem inválida: 0%|Opacidade de imagem inválida: alpha(3)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(warningsOf(QString::fromUtf8(c.alt)), QString::fromUtf8(c.warnings)) << c.alt;
    }
    const P::Parsed kept = P::parse(QStringLiteral("75% 0% slide-origin(1,2) slide-origin(x)"));
    EXPECT_EQ(kept.scale, 75);
    EXPECT_EQ(kept.placement, QPointF(1, 2));
}

TEST(ImagePlacementTest, RewritesModifiersAndKeepsOtherWords) {
    const auto keepPoint = PointChange::keep();
    const auto keepNumber = NumberChange::keep();
    const auto keepSwitch = SwitchChange::keep();
    const QString logo = QStringLiteral("Logo  fit 50%");

    EXPECT_EQ(
        P::updating(logo, keepPoint, NumberChange::set(75), keepNumber, keepSwitch, keepSwitch),
        QStringLiteral("Logo fit 75%"));
    EXPECT_EQ(P::updating(logo, keepPoint, keepNumber, keepNumber, SwitchChange::set(false),
                          SwitchChange::set(true)),
              QStringLiteral("Logo 50% fill"));
    EXPECT_EQ(P::updating(QStringLiteral(" a\t\tb "), keepPoint, keepNumber, keepNumber, keepSwitch,
                          keepSwitch),
              QStringLiteral("a b"));
    EXPECT_EQ(P::updating(QStringLiteral("a 0% b"), keepPoint, NumberChange::set(120), keepNumber,
                          keepSwitch, keepSwitch),
              QStringLiteral("a 0% b 120%"));

    const QString placed = QStringLiteral("x slide-origin(1,2) y slide-origin(bad)");
    EXPECT_EQ(P::updating(placed, PointChange::set({100.25, 40}), keepNumber, keepNumber,
                          keepSwitch, keepSwitch),
              QStringLiteral("x y slide-origin(100.25,40)"));
    EXPECT_EQ(
        P::updating(placed, PointChange::remove(), keepNumber, keepNumber, keepSwitch, keepSwitch),
        QStringLiteral("x y"));
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(P::updating(placed, PointChange::set({infinity, 1}), keepNumber, keepNumber,
                          keepSwitch, keepSwitch),
              QStringLiteral("x y"));

    EXPECT_EQ(P::updating(QStringLiteral("a alpha(0.2)"), keepPoint, keepNumber,
                          NumberChange::set(1.7), keepSwitch, keepSwitch),
              QStringLiteral("a alpha(1)"));
    EXPECT_EQ(P::updating(QString(), keepPoint, NumberChange::set(0.2), keepNumber, keepSwitch,
                          keepSwitch),
              QStringLiteral("1%"));
    EXPECT_EQ(P::updating(QString(), keepPoint, NumberChange::set(std::nan("")), keepNumber,
                          keepSwitch, keepSwitch),
              QString());
}

TEST(ImagePlacementTest, WritesShortDecimals) {
    const auto scaleWord = [](double value) {
        return P::updating(QString(), PointChange::keep(), NumberChange::set(value),
                           NumberChange::keep(), SwitchChange::keep(), SwitchChange::keep());
    };
    EXPECT_EQ(scaleWord(12.5), QStringLiteral("12.5%"));
    EXPECT_EQ(scaleWord(100), QStringLiteral("100%"));
    EXPECT_EQ(scaleWord(100.0 / 3), QStringLiteral("33.333%"));
    const auto originWord = [](QPointF point) {
        return P::updating(QString(), PointChange::set(point), NumberChange::keep(),
                           NumberChange::keep(), SwitchChange::keep(), SwitchChange::keep());
    };
    EXPECT_EQ(originWord({-520, 0.25}), QStringLiteral("slide-origin(-520,0.25)"));
    EXPECT_EQ(originWord({1.0 / 3, -0.0001}), QStringLiteral("slide-origin(0.333,-0)"));
    // What is written reads back.
    EXPECT_EQ(P::parse(originWord({-520, 0.25})).placement, QPointF(-520, 0.25));
}

TEST(ImagePlacementTest, BoundsReachJustOffTheCanvas) {
    const QSizeF canvas(1280, 720);
    EXPECT_EQ(P::bounds({200, 100}, canvas), (P::PlacementBounds{{-200, 1280}, {-100, 720}}));
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(P::bounds({-5, infinity}, canvas), (P::PlacementBounds{{0, 1280}, {0, 720}}));
}

}  // namespace
}  // namespace lumora
