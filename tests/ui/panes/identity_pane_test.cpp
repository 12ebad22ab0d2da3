// The identity pane against a real session: fields, switches, the thumbnail picker and
// their undo steps.
#include "ui/panes/identity_pane.h"
#include "tests/document/session_support.h"
#include "tests/support/test_output.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/lamp_key.h"
#include "ui/panes/deck_look.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::SessionFixture;
using lumora::testing::spin;

struct PaneFixture : SessionFixture {
    std::unique_ptr<IdentityPane> pane;
    std::shared_ptr<DeckDocument> document;
    explicit PaneFixture(const QString& text) {
        testing::useAppStyle();
        document = open(text);
        pane = std::make_unique<IdentityPane>(*session);
        pane->resize(360, 760);
        pane->show();
        pane->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    }
    QString value(const QString& key) {
        return session->deck().firstValue(key).value_or(QStringLiteral("<none>"));
    }
    void click(LampToggle* toggle) {
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        spin(20);
    }
};

TEST(IdentityPane, TypingTwoWordsKeepsTheSpaceAndCommitsOnceTrimmed) {
    PaneFixture f(QStringLiteral("# A\n"));
    QLineEdit* title = f.pane->titleField();
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Duas palavras "));
    spin(20);
    EXPECT_EQ(title->text(), QStringLiteral("Duas palavras "));
    EXPECT_EQ(f.value(QStringLiteral("title")), QStringLiteral("Duas palavras"));
    spin(400);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Título"));
    EXPECT_TRUE(f.document->text().contains(QStringLiteral("title: Duas palavras\n")));
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Delete);
    EXPECT_EQ(f.value(QStringLiteral("title")), QStringLiteral("<none>"));
}

TEST(IdentityPane, FooterFieldFollowsTheHintAlias) {
    PaneFixture f(QStringLiteral("---\nhint: Dica\n---\n# A\n"));
    EXPECT_EQ(f.pane->footerField()->text(), QStringLiteral("Dica"));
    f.pane->footerField()->setFocus();
    QTest::keyClicks(f.pane->footerField(), QStringLiteral("!"));
    EXPECT_EQ(f.value(QStringLiteral("hint")), QStringLiteral("Dica!"));
    EXPECT_EQ(f.value(QStringLiteral("footer")), QStringLiteral("<none>"));
}

TEST(IdentityPane, SwitchesWriteTrueOrFalseAsOneNamedStep) {
    PaneFixture f(QStringLiteral("---\nslidenumbers: false\nslide-progress: TRUE\n---\n# A\n"));
    EXPECT_FALSE(f.pane->paginationToggle()->isOn());
    EXPECT_TRUE(f.pane->progressToggle()->isOn());
    EXPECT_TRUE(f.pane->rulesToggle()->isOn());
    f.click(f.pane->paginationToggle());
    EXPECT_EQ(f.value(QStringLiteral("slidenumbers")), QStringLiteral("true"));
    EXPECT_EQ(f.value(QStringLiteral("slidecount")), QStringLiteral("true"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Paginação"));
    EXPECT_TRUE(f.pane->paginationToggle()->isOn());
    f.click(f.pane->rulesToggle());
    EXPECT_EQ(f.value(QStringLiteral("slide-rules")), QStringLiteral("false"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Linhas divisórias"));
    f.click(f.pane->progressToggle());
    f.click(f.pane->progressToggle());
    EXPECT_EQ(f.value(QStringLiteral("slide-progress")), QStringLiteral("true"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Indicadores de progresso"));
}

TEST(IdentityPane, TypingThenSwitchingIsOneStepNamedAfterTheSwitch) {
    PaneFixture f(QStringLiteral("# A\n"));
    f.pane->badgeField()->setFocus();
    QTest::keyClicks(f.pane->badgeField(), QStringLiteral("B"));
    f.click(f.pane->rulesToggle());
    spin(400);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Linhas divisórias"));
    EXPECT_TRUE(f.document->text().contains(QStringLiteral("badge: B")));
}

TEST(IdentityPane, ThumbnailPickerListsSlidesAndStoresTheChoice) {
    PaneFixture f(QStringLiteral("# Um\n\n---\n\n# Dois\n"));
    QComboBox* picker = f.pane->thumbnailPicker();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Primeiro slide (padrão)"));
    EXPECT_EQ(picker->itemText(1), QStringLiteral("1 · Um"));
    EXPECT_EQ(picker->itemText(2), QStringLiteral("2 · Dois"));
    EXPECT_TRUE(f.pane->useCurrentSlideButton()->isEnabled());
    picker->activated(2);
    spin(20);
    EXPECT_EQ(f.session->thumbnailSelection(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Miniatura do documento"));
    EXPECT_EQ(picker->currentIndex(), 2);
    spin(200);
    testing::savePNG(*f.pane->widget(), "identity_pane");
}

TEST(IdentityPane, EmptyDeckAndUnreadableThumbnailIndex) {
    PaneFixture f(QStringLiteral("---\nlumora-thumbnail-index: x\n---\n"));
    EXPECT_EQ(f.pane->thumbnailPicker()->currentIndex(), 0);
    if (f.session->deck().slides.get().empty()) {
        EXPECT_EQ(f.pane->thumbnailPicker()->count(), 1);
        EXPECT_FALSE(f.pane->useCurrentSlideButton()->isEnabled());
    }
}

TEST(IdentityPane, LampAccentFallsBackForInvalidColours) {
    PaneFixture f(QStringLiteral("---\naccent: 2DD4A8x\n---\n# A\n"));
    EXPECT_EQ(f.pane->paginationToggle()->accent(), deckControlAccent(f.session->deck()));
    EXPECT_EQ(deckControlAccent(f.session->deck()).name().toUpper(), QStringLiteral("#2DD4A8"));
}

}  // namespace
}  // namespace lumora::ui
