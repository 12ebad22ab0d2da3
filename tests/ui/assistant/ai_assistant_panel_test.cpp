// The assistant panel over a real session and assistant: its accent, what it shows for an
// empty document, stored conversations, a notice and a checklist, and how the history
// popup and the new-conversation button drive the assistant. Pictures go to the output.
#include "ui/assistant/ai_assistant_panel.h"

#include "tests/support/test_output.h"
#include "tests/ui/assistant/assistant_view_support.h"
#include "ui/assistant/ai_assistant_composer.h"
#include "ui/assistant/ai_conversation_history.h"
#include "ui/assistant/ai_conversation_turn_view.h"
#include "ui/assistant/ai_editorial_checklist_view.h"
#include "ui/assistant/assistant_message_field.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::AssistantViewFixture;
using testing::fourSlides;
using testing::spin;

struct PanelFixture : AssistantViewFixture {
    std::unique_ptr<AIAssistantPanel> panel;

    explicit PanelFixture(const QString& text = fourSlides(), bool expanded = false)
        : AssistantViewFixture(text) {
        panel = std::make_unique<AIAssistantPanel>(*session, assistant, connection, onConnect(),
                                                   expanded);
        panel->resize(420, 900);
        panel->show();
        panel->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        spin(30);
    }
    void picture(const std::string& name) {
        spin(50);
        const QString path = QString::fromStdString(testing::outputPath(name + ".png"));
        EXPECT_TRUE(panel->grab().save(path)) << path.toStdString();
    }
};

TEST(AssistantPanel, TheAccentComesFromTheDeckHeaderMadeLegible) {
    struct Case {
        const char* header;
        const char* accent;
    };
    const Case cases[] = {
        {"", "#2DD4A8"},
        {"accent: #2dd4a\n\n", "#2DD4A8"},                    // five digits
        {"accent: 2DD4A8\n\n", "#2DD4A8"},                    // no "#"
        {"accent: #2DD4A80\n\n", "#2DD4A8"},                  // seven digits
        {"accent: #ff6600\naccent: #3366FF\n\n", "#FF6600"},  // the first one counts
        {"accent: #101010\n\n", "#FFF1FF"},                   // too dark against the window
    };
    for (const Case& c : cases) {
        PanelFixture f(fourSlides(QString::fromUtf8(c.header)));
        EXPECT_EQ(f.panel->accent().name().toUpper(), QString::fromUtf8(c.accent)) << c.header;
    }
    // A key that differs in letter case is another key (the reader lower-cases keys, so
    // only an edited model holds one); editing the deck's accent recolours the panel.
    PanelFixture f;
    f.session->deck().meta.set(
        {std::make_shared<MetaEntry>(QStringLiteral("Accent"), QStringLiteral("#FF6600"))});
    spin(30);
    EXPECT_EQ(f.panel->accent().name().toUpper(), QStringLiteral("#2DD4A8"));
    f.session->deck().setValue(QStringLiteral("accent"), QStringLiteral("#FF6600"));
    spin(30);
    EXPECT_EQ(f.panel->accent().name().toUpper(), QStringLiteral("#FF6600"));
}

TEST(AssistantPanel, AnEmptyDocumentShowsTheEmptyStateAndDisablesTheConversationButtons) {
    PanelFixture f;
    EXPECT_EQ(f.panel->subtitle(), QStringLiteral("Nova conversa"));
    EXPECT_FALSE(f.panel->historyButton()->isEnabled());
    EXPECT_FALSE(f.panel->newConversationButton()->isEnabled());
    EXPECT_FALSE(f.panel->checklistArea()->isVisible());
    ASSERT_NE(f.panel->emptyState(), nullptr);
    EXPECT_FALSE(f.panel->previousConversationsButton()->isVisibleTo(f.panel.get()));
    EXPECT_TRUE(f.panel->bannerText().isEmpty());
    EXPECT_EQ(f.panel->composer()->field()->placeholderText(),
              QStringLiteral("Peça uma revisão, uma reescrita, uma ideia…"));
    f.picture("panel-empty");
}

TEST(AssistantPanel, StoredConversationsFeedTheHistoryAndANewConversationFocusesTheField) {
    PanelFixture f;
    const QDateTime now = QDateTime::currentDateTime();
    f.addConversation({QStringLiteral("Primeira pergunta"), QStringLiteral("Resposta")},
                      now.addSecs(-7200));
    const QUuid latest = f.addConversation(
        {QStringLiteral("Como melhorar o slide 2?"),
         QStringLiteral("Encurte o **título** e troque `texto` por um exemplo concreto.\n\n"
                        "- Depois, confira o ritmo."),
         QStringLiteral("E o slide 3?"), QStringLiteral("Está *bom*; só falta uma conclusão.")},
        now.addSecs(-60));
    spin(30);
    ASSERT_EQ(f.panel->turnViews().size(), 4u);
    EXPECT_EQ(f.panel->turnViews()[2]->turn().text, QStringLiteral("E o slide 3?"));
    // The latest conversation is shown.
    EXPECT_EQ(f.panel->subtitle(), QStringLiteral("Como melhorar o slide 2?"));
    EXPECT_TRUE(f.panel->historyButton()->isEnabled());
    EXPECT_TRUE(f.panel->newConversationButton()->isEnabled());
    EXPECT_EQ(f.panel->emptyState(), nullptr);
    EXPECT_EQ(f.panel->composer()->field()->placeholderText(),
              QStringLiteral("Continue a conversa…"));
    f.picture("panel-conversation");

    f.panel->newConversationButton()->click();
    spin(30);
    EXPECT_EQ(f.panel->subtitle(), QStringLiteral("Nova conversa"));
    EXPECT_FALSE(f.panel->newConversationButton()->isEnabled());
    ASSERT_NE(f.panel->emptyState(), nullptr);
    EXPECT_TRUE(f.panel->composer()->field()->hasFocus());
    QPushButton* previous = f.panel->previousConversationsButton();
    ASSERT_TRUE(previous->isVisibleTo(f.panel.get()));
    EXPECT_EQ(previous->text(), QStringLiteral("Ver conversas anteriores (2)"));

    // The empty state's button opens the history; opening a conversation closes it.
    previous->click();
    spin(30);
    ASSERT_TRUE(f.panel->isHistoryShown());
    AIConversationHistory* history = f.panel->historyPopup()->history();
    ASSERT_EQ(history->rows().size(), 2u);
    f.picture("panel-history-open");
    QTest::qWait(20);
    history->rows()[0]->click();
    spin(30);
    EXPECT_FALSE(f.panel->isHistoryShown());
    EXPECT_EQ(f.assistant.conversationID(), latest);
    EXPECT_EQ(f.panel->subtitle(), QStringLiteral("Como melhorar o slide 2?"));
}

TEST(AssistantPanel, TheNoticeBannerGrowsWithItsTextAndClosingItClearsTheNotice) {
    PanelFixture f;
    const QString notice = QStringLiteral(
        "A assistência conversa sobre até 60 slides por vez. Escolha o alcance deste slide ou "
        "desta seção. Uma segunda frase para que o aviso ocupe mais de uma linha no painel.");
    f.assistant.setNotice(notice);
    spin(30);
    EXPECT_EQ(f.panel->bannerText(), notice);
    f.picture("panel-notice");
    f.panel->bannerCloseButton()->click();
    spin(30);
    EXPECT_EQ(f.assistant.notice(), std::nullopt);
    EXPECT_TRUE(f.panel->bannerText().isEmpty());
}

TEST(AssistantPanel, TheChecklistAreaShowsWithRemarksBetweenItsBounds) {
    struct Case {
        int content;
        int area;
    };
    for (const Case c : {Case{0, 36}, Case{20, 36}, Case{36, 36}, Case{120, 120}, Case{280, 280},
                         Case{600, 280}}) {
        EXPECT_EQ(AIAssistantPanel::checklistAreaHeight(c.content), c.area) << c.content;
    }

    PanelFixture f(fourSlides(), true);
    f.addRemark(1, QStringLiteral("O título do slide 2 repete o do slide 1."));
    f.addRemark(2, QStringLiteral("Falta uma conclusão."));
    spin(60);
    EXPECT_TRUE(f.panel->checklistArea()->isVisible());
    EXPECT_TRUE(f.panel->checklist()->isExpanded());
    const int height = f.panel->checklistArea()->height();
    EXPECT_GT(height, AIAssistantPanel::minimumChecklistHeight);
    EXPECT_LE(height, AIAssistantPanel::maximumChecklistHeight);
    f.picture("panel-checklist-expanded");

    // Collapsed, the area shrinks to its header.
    f.panel->checklist()->setExpanded(false);
    spin(60);
    EXPECT_LT(f.panel->checklistArea()->height(), height);
}

TEST(AssistantPanel, WhileATurnRunsTheTypingSlotReplacesTheEmptyState) {
    PanelFixture f;
    f.script->held = true;
    f.assistant.setQuestion(QStringLiteral("O que falta?"));
    f.assistant.send(*f.session, f.service());
    spin(30);
    ASSERT_TRUE(f.assistant.running());
    EXPECT_EQ(f.panel->emptyState(), nullptr);
    EXPECT_NE(f.panel->typingView(), nullptr);
    EXPECT_EQ(f.panel->turnViews().size(), 1u);
    EXPECT_FALSE(f.panel->newConversationButton()->isEnabled());
    EXPECT_FALSE(f.panel->composer()->sendButton()->isVisible());
    EXPECT_TRUE(f.panel->composer()->stopButton()->isVisible());
    f.release();
    ASSERT_TRUE(f.finish());
    spin(30);
    EXPECT_TRUE(f.panel->newConversationButton()->isEnabled());
    EXPECT_EQ(f.panel->subtitle(), QStringLiteral("O que falta?"));
    EXPECT_EQ(f.panel->typingView(), nullptr);
    ASSERT_EQ(f.panel->turnViews().size(), 2u);
    EXPECT_EQ(f.panel->turnViews()[1]->turn().text, QStringLiteral("Resposta."));
}

}  // namespace
}  // namespace lumora::ui
