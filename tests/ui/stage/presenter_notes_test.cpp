// The presenter notes: the font size steps and their limits, the text shown for a slide
// with and without notes, the placement menu, and the floating panel's close action.
#include "deck/slide.h"
#include "tests/document/session_support.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "ui/stage/presenter_notes_panel.h"
#include "ui/stage/presenter_notes_view.h"

#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;

TEST(PresenterNotesView, FontStepsStopAtTheLimits) {
    testing::SessionFixture fixture;
    fixture.open(QStringLiteral("# Capa\n"));
    PresenterNotesView view(*fixture.session, false, {}, {});
    EXPECT_EQ(view.sizeLabel()->text(), QStringLiteral("16 pt"));
    view.smallerButton()->click();
    view.smallerButton()->click();
    runEvents(20);
    EXPECT_EQ(fixture.session->notesFontSize(), 12.0);
    EXPECT_EQ(view.sizeLabel()->text(), QStringLiteral("12 pt"));
    EXPECT_EQ(view.sizeLabel()->accessibleName(), QStringLiteral("Fonte das notas: 12 pontos"));
    EXPECT_FALSE(view.smallerButton()->isEnabled());
    EXPECT_TRUE(view.largerButton()->isEnabled());
    EXPECT_EQ(view.notesText()->font().pointSizeF(), 12.0);
    for (int i = 0; i < 20; ++i) {
        fixture.session->adjustNotesFont(2);
    }
    runEvents(20);
    EXPECT_FALSE(view.largerButton()->isEnabled());
    EXPECT_EQ(view.sizeLabel()->text(), QStringLiteral("36 pt"));
}

TEST(PresenterNotesView, ShowsTheSlideNotesOrAHint) {
    testing::SessionFixture fixture;
    fixture.open(QStringLiteral("# Capa\n"));
    PresenterNotesView view(*fixture.session, false, {}, {});
    EXPECT_EQ(view.notesText()->toPlainText(), QString::fromUtf8(PresenterNotesView::placeholder));
    ASSERT_TRUE(fixture.session->slide());
    fixture.session->slide()->notes.set(QStringLiteral("Lembrar a demonstração.\nPausa."));
    runEvents(20);
    EXPECT_EQ(view.notesText()->toPlainText(), QStringLiteral("Lembrar a demonstração.\nPausa."));

    view.resize(520, 200);
    view.grab().save(QString::fromStdString(testing::outputPath("notes_docked.png")));

    QMenu* menu = view.placementButton()->menu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(view.placementButton()->text(), QStringLiteral("Na base"));
    menu->actions().at(0)->trigger();
    runEvents(20);
    EXPECT_EQ(fixture.session->notesPlacement(), PresenterNotesPlacement::top);
    EXPECT_EQ(view.placementButton()->text(), QStringLiteral("No topo"));
}

// The view lays a black veil over whatever lies behind it: nearly clear when docked, so the
// window shows through, nearly opaque in the floating panel.
TEST(PresenterNotesView, VeilsWhatLiesBehindNearlyClearDockedAndNearlyBlackFloating) {
    testing::SessionFixture fixture;
    fixture.open(QStringLiteral("# Capa\n"));
    const QColor behind(200, 120, 40);
    struct Case {
        bool isFloating;
        double opacity;
    };
    for (const Case& c : {Case{false, 0.01}, Case{true, 0.94}}) {
        QWidget backdrop;
        QPalette palette = backdrop.palette();
        palette.setColor(QPalette::Window, behind);
        backdrop.setPalette(palette);
        backdrop.setAutoFillBackground(true);
        backdrop.resize(520, 200);
        PresenterNotesView view(*fixture.session, c.isFloating, {}, {}, &backdrop);
        view.resize(backdrop.size());
        const QImage image = backdrop.grab().toImage();
        image.save(QString::fromStdString(testing::outputPath(
            c.isFloating ? "notes_veil_floating.png" : "notes_veil_docked.png")));
        // In the side margin, beside the header and the text.
        const QColor seen = image.pixelColor(6, image.height() - 6);
        for (const auto& [channel, expected] :
             {std::pair{seen.red(), behind.red()}, std::pair{seen.green(), behind.green()},
              std::pair{seen.blue(), behind.blue()}}) {
            EXPECT_NEAR(channel, expected * (1 - c.opacity), 3) << c.isFloating;
        }
    }
}

TEST(PresenterNotesPanel, OnlyAUserCloseRunsTheCloseAction) {
    testing::SessionFixture fixture;
    fixture.open(QStringLiteral("# Capa\n"));
    PresenterNotesPanelController controller;
    int closes = 0;
    int docks = 0;
    controller.show(
        std::make_unique<PresenterNotesView>(*fixture.session, true, nullptr, [&] { ++docks; }),
        [&] { ++closes; });
    ASSERT_NE(controller.panel(), nullptr);
    EXPECT_EQ(controller.panel()->size(), QSize(520, 320));
    EXPECT_EQ(controller.panel()->windowTitle(), QStringLiteral("Notas do apresentador"));
    auto* view = controller.panel()->findChild<PresenterNotesView*>();
    ASSERT_NE(view, nullptr);
    view->dockButton()->click();
    EXPECT_EQ(docks, 1);
    controller.panel()->grab().save(
        QString::fromStdString(testing::outputPath("notes_floating.png")));

    // A user close (the window's close button) runs the action once.
    controller.panel()->close();
    runEvents(20);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(controller.panel(), nullptr);

    controller.show(std::make_unique<PresenterNotesView>(*fixture.session, true, nullptr, nullptr),
                    [&] { ++closes; });
    controller.close();
    runEvents(20);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(controller.panel(), nullptr);
}

}  // namespace
}  // namespace lumora
