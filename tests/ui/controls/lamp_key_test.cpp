// Lamp keys: the toggle reports the negation, the selector its option; labels, tooltips and
// sizes.
#include "ui/controls/lamp_key.h"
#include "tests/ui/ui_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

TEST(LampToggle, PressReportsTheNegationAndTheStateIsSpoken) {
    LampToggle toggle(
        {.title = QStringLiteral("Exibir moldura"), .keyText = std::nullopt, .accent = Qt::green});
    toggle.show();
    std::vector<bool> toggled;
    toggle.onToggle = [&](bool on) { toggled.push_back(on); };
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
    EXPECT_EQ(toggled, std::vector<bool>{true});
    EXPECT_FALSE(toggle.isOn()) << "the owner's model decides";
    EXPECT_EQ(toggle.stateText(), QStringLiteral("Desligado"));
    toggle.setOn(true);
    EXPECT_EQ(toggle.stateText(), QStringLiteral("Ligado"));
    EXPECT_EQ(toggle.toolTip(), QStringLiteral("Exibir moldura"));
    EXPECT_GE(toggle.minimumSizeHint().width() - 4, 26);
}

TEST(LampToggle, KeyTextIsPrintedUnchangedAndCompactKeysAreSmaller) {
    LampToggle toggle({.title = QStringLiteral("t"),
                       .keyText = QStringLiteral("abc"),
                       .accent = Qt::green,
                       .help = QStringLiteral("ajuda"),
                       .compact = true});
    EXPECT_EQ(toggle.text(), QStringLiteral("abc"));
    EXPECT_EQ(toggle.toolTip(), QStringLiteral("ajuda"));
    LampToggle wide({.title = QStringLiteral("t"), .accent = Qt::green});
    EXPECT_LT(toggle.minimumSizeHint().width(), wide.minimumSizeHint().width());
}

TEST(LampSelector, UpperCasedKeysShortLabelsAndRepeatedChoice) {
    LampSelector selector({.title = QStringLiteral("Raster"),
                           .options = {{0, QStringLiteral("Suave")},
                                       {1, QStringLiteral("Varredura")},
                                       {3, QStringLiteral("rgb")}},
                           .accent = Qt::green,
                           .keyLabels = {{1, QStringLiteral("Varr")}}});
    selector.show();
    EXPECT_EQ(selector.key(0)->text(), QStringLiteral("SUAVE"));
    EXPECT_EQ(selector.key(1)->text(), QStringLiteral("VARR"));
    EXPECT_EQ(selector.key(1)->toolTip(), QStringLiteral("Varredura"));
    EXPECT_EQ(selector.key(1)->accessibleName(), QStringLiteral("Raster: Varredura"));
    selector.setSelection(3);
    EXPECT_TRUE(selector.key(2)->isLit());
    EXPECT_FALSE(selector.key(0)->isLit());
    std::vector<int> chosen;
    selector.onChoose = [&](const QVariant& v) { chosen.push_back(v.toInt()); };
    QTest::mouseClick(selector.key(2), Qt::LeftButton, {}, selector.key(2)->rect().center());
    EXPECT_EQ(chosen, std::vector<int>{3});
    selector.setSelection(7);
    for (int i = 0; i < selector.count(); ++i) {
        EXPECT_FALSE(selector.key(i)->isLit());
    }
}

TEST(LampKey, LightFadesOverAShortTime) {
    LampKey key(QStringLiteral("A"));
    key.setLit(true);
    EXPECT_LT(key.litAmount(), 1.0);
    testing::spin(200);
    EXPECT_EQ(key.litAmount(), 1.0);
}

}  // namespace
}  // namespace lumora::ui
