#include "ui/creation/outline_editor.h"

#include "tests/ui/creation/review_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::jobIn;
using testing::sampleOutline;
using testing::workWith;

class OutlineEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AIJob job = jobIn(AIJob::Status::awaitingOutline);
        job.outline = sampleOutline(5);
        workspace().work.set(workWith(job));
        workspace().outlineReview.set(sampleOutline(5));
        editor = std::make_unique<AIOutlineEditor>(workspace());
        editor->resize(640, 400);
    }
    AIWorkspace& workspace() { return *fixture.workspace; }
    const std::vector<AIOutlineEditor::Card>& cards() {
        QApplication::processEvents();
        return editor->cards();
    }
    std::vector<AIOutline::Entry> entries() { return workspace().outlineReview.get()->slides; }

    testing::WorkspaceFixture fixture;
    std::unique_ptr<AIOutlineEditor> editor;
};

TEST_F(OutlineEditorTest, ButtonsFollowThePositionAndTheServiceLimits) {
    ASSERT_EQ(cards().size(), 5u);
    EXPECT_EQ(editor->countLabel()->text(), "5 slides");
    EXPECT_EQ(editor->limitsLabel()->text(),
              "De 3 a 20 slides, com até 240 caracteres por título e objetivo.");
    EXPECT_FALSE(cards().front().up->isEnabled());
    EXPECT_TRUE(cards().front().down->isEnabled());
    EXPECT_TRUE(cards().back().up->isEnabled());
    EXPECT_FALSE(cards().back().down->isEnabled());
    EXPECT_EQ(cards()[1].number->text(), "02");
    EXPECT_EQ(cards()[0].remove->toolTip(), "Remove este slide do roteiro");

    // Moving swaps the entries and the fields follow.
    cards()[0].down->click();
    EXPECT_EQ(entries()[1].title, "Título 1");
    EXPECT_EQ(cards()[1].title->text(), "Título 1");
    EXPECT_EQ(cards()[0].title->text(), "Título 2");

    // At the service's minimum every trash button is off; at its maximum every plus button.
    workspace().limits.set(AIServiceLimits{240, 5, 6});
    for (const auto& card : cards()) {
        EXPECT_FALSE(card.remove->isEnabled());
        EXPECT_TRUE(card.add->isEnabled());
    }
    cards()[4].add->click();
    ASSERT_EQ(cards().size(), 6u);
    EXPECT_EQ(editor->countLabel()->text(), "6 slides");
    for (const auto& card : cards()) {
        EXPECT_FALSE(card.add->isEnabled());
        EXPECT_TRUE(card.remove->isEnabled());
    }
    cards()[0].remove->click();
    EXPECT_EQ(cards().size(), 5u);
    EXPECT_EQ(entries().front().title, "Título 1");

    // A single entry can move neither way.
    workspace().outlineReview.set(sampleOutline(1));
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_FALSE(cards()[0].up->isEnabled());
    EXPECT_FALSE(cards()[0].down->isEnabled());
}

TEST_F(OutlineEditorTest, TypedTextIsStoredWholeAndCountedPastTheLimit) {
    QLineEdit* title = cards()[2].title;
    title->clear();
    QTest::keyClicks(title, QString(241, QLatin1Char('x')));
    EXPECT_EQ(entries()[2].title, QString(241, QLatin1Char('x')));
    EXPECT_TRUE(cards()[2].titleCounter->isVisibleTo(editor.get()));
    EXPECT_EQ(cards()[2].titleCounter->text(), "241/240 caracteres");
    EXPECT_EQ(title->text().size(), 241) << "the title stays as typed";

    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_FALSE(cards()[2].titleCounter->isVisibleTo(editor.get()));

    QPlainTextEdit* purpose = cards()[0].purpose;
    purpose->setFocus();
    purpose->selectAll();
    QTest::keyClicks(purpose, QStringLiteral("Mostrar o custo"));
    EXPECT_EQ(entries()[0].purpose, "Mostrar o custo");
    EXPECT_EQ(entries()[1].purpose, "Objetivo 2");

    workspace().outlineReview.set([&] {
        AIOutline outline = *workspace().outlineReview.get();
        outline.slides[3].purpose = QString(300, QLatin1Char('y'));
        return outline;
    }());
    EXPECT_EQ(cards()[3].purpose->toPlainText().size(), 300);
    EXPECT_EQ(cards()[3].purposeCounter->text(), "300/240 caracteres");
    editor->show();
    testing::savePNGAtWidth(*editor, 640, "outline-editor");
}

TEST_F(OutlineEditorTest, DisabledWhileRunningAndEmptyWithoutAnOutline) {
    workspace().running.set(true);
    QApplication::processEvents();
    EXPECT_FALSE(editor->isEnabled());
    workspace().running.set(false);
    QApplication::processEvents();
    EXPECT_TRUE(editor->isEnabled());

    workspace().outlineReview.set(std::nullopt);
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(editor->countLabel()->text(), "0 slides");
}

}  // namespace
}  // namespace lumora
