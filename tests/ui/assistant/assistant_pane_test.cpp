// The program's inspector shows the assistant panel as the window's assistant pane, and the
// window keeps one assistant for its lifetime: switching panes and back finds the same
// assistant, its question and its turn in flight.
#include "app/inspector_panes.h"
#include "tests/ui/assistant/assistant_view_support.h"
#include "ui/assistant/ai_assistant_composer.h"
#include "ui/assistant/ai_assistant_panel.h"
#include "ui/assistant/ai_editorial_checklist_view.h"
#include "ui/assistant/assistant_message_field.h"
#include "ui/window/inspector_column.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::AssistantViewFixture;
using testing::spin;

TEST(AssistantPane, TheWindowKeepsOneAssistantAcrossPaneSwitches) {
    AssistantViewFixture f;
    int connects = 0;
    InspectorPaneContext context{*f.session, QColor(0x2D, 0xD4, 0xA8), f.connection,
                                 [&connects] { ++connects; }};
    auto column = std::make_unique<InspectorColumn>(*f.session, inspectorPanes(nullptr), context);
    column->resize(InspectorColumn::columnWidth, 900);
    column->show();
    ASSERT_NE(column->card(EditorPane::assistant), nullptr);

    f.session->setPane(EditorPane::assistant);
    spin(30);
    auto* panel = dynamic_cast<ui::AIAssistantPanel*>(column->paneWidget());
    ASSERT_NE(panel, nullptr);
    AIAssistant* assistant = &panel->assistant();
    panel->composer()->field()->setFocus();
    QTest::keyClicks(panel->composer()->field(), QStringLiteral("Uma pergunta"));
    spin(20);
    // The checklist starts collapsed in the window.
    EXPECT_FALSE(panel->checklist()->isExpanded());
    // Not configured: sending opens the window's connection sheet.
    QTest::keyClick(panel->composer()->field(), Qt::Key_Return);
    EXPECT_EQ(connects, 1);

    QPointer<QWidget> old = panel;
    f.session->setPane(EditorPane::identity);
    spin(30);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    f.session->setPane(EditorPane::assistant);
    spin(30);
    panel = dynamic_cast<ui::AIAssistantPanel*>(column->paneWidget());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->assistant(), assistant);
    EXPECT_EQ(panel->composer()->field()->toPlainText(), QStringLiteral("Uma pergunta"));

    // The column goes before the session, the assistant with it.
    column.reset();
}

}  // namespace
}  // namespace lumora
