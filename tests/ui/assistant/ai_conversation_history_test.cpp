// The conversation history: searching the turns, the rows' counts and the current mark,
// and its three actions, disabled while a turn runs. Also the relative dates of its rows.
#include "ui/assistant/ai_conversation_history.h"

#include "tests/ui/assistant/assistant_view_support.h"
#include "ui/assistant/relative_date_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::AssistantViewFixture;
using testing::spin;

QStringList labelTexts(QWidget* row) {
    QStringList texts;
    for (QLabel* label : row->findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

TEST(ConversationHistory, SearchIgnoresCaseButNotAccentsAndBlankQueriesFilterNothing) {
    auto conversation = [](std::vector<QString> texts) {
        AIConversation c;
        c.id = QUuid::createUuid();
        for (const QString& text : texts) {
            AIConversationTurn turn;
            turn.text = text;
            c.turns.push_back(turn);
        }
        return c;
    };
    const std::vector<AIConversation> all = {
        conversation({QStringLiteral("Revise a introdução"), QStringLiteral("Pronto.")}),
        conversation({QStringLiteral("Um diagrama"), QStringLiteral("Falhou: INTRODUCAO")}),
        conversation({QStringLiteral("Outra coisa")}),
    };
    struct Case {
        const char* query;
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {"", {0, 1, 2}},     {" \n\t", {0, 1, 2}}, {"INTRODUÇÃO", {0}},  // case ignored
        {"introducao", {1}},                                             // accents kept
        {"  pronto ", {0}},  // trimmed; either role counts
        {"nada disso", {}},
    };
    for (const Case& c : cases) {
        const std::vector<AIConversation> shown =
            filteredConversations(all, QString::fromUtf8(c.query));
        ASSERT_EQ(shown.size(), c.expected.size()) << c.query;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].id, all[c.expected[i]].id) << c.query;
        }
    }
}

TEST(ConversationHistory, RowsCountAnswersMarkTheCurrentOneAndDriveTheAssistant) {
    AssistantViewFixture f;
    int opened = 0;
    AIConversationHistory history(f.assistant, *f.session, QColor(0x2D, 0xD4, 0xA8),
                                  [&] { ++opened; });
    history.show();
    EXPECT_EQ(history.emptyText(), QStringLiteral("Nenhuma conversa ainda."));
    history.searchField()->setText(QStringLiteral("  "));
    EXPECT_EQ(history.emptyText(), QStringLiteral("Nenhuma conversa ainda."));
    history.searchField()->setText(QStringLiteral("algo"));
    EXPECT_EQ(history.emptyText(), QStringLiteral("Nada encontrado."));
    history.searchField()->clear();

    const QDateTime now = QDateTime::currentDateTime();
    const QUuid failed = f.addConversation({QStringLiteral("Primeira"), QStringLiteral("erro"),
                                            QStringLiteral("De novo"), QStringLiteral("erro")},
                                           now.addDays(-3), true);
    const QUuid one =
        f.addConversation({QStringLiteral("Segunda"), QStringLiteral("Sim.")}, now.addSecs(-600));
    const QUuid two = f.addConversation({QStringLiteral("Terceira"), QStringLiteral("A."),
                                         QStringLiteral("Mais"), QStringLiteral("B.")},
                                        now.addSecs(-7200));
    spin(20);
    const std::vector<QPushButton*> rows = history.rows();
    ASSERT_EQ(rows.size(), 3u);
    // Most recently updated first; the latest is the current one.
    EXPECT_TRUE(labelTexts(rows[0]).contains(QStringLiteral("1 resposta")));
    EXPECT_TRUE(labelTexts(rows[0]).contains(QStringLiteral("há 10 minutos")));
    EXPECT_TRUE(labelTexts(rows[1]).contains(QStringLiteral("2 respostas")));
    EXPECT_TRUE(labelTexts(rows[2]).contains(QStringLiteral("0 respostas")));
    EXPECT_TRUE(labelTexts(rows[2]).contains(QStringLiteral("há 3 dias")));
    EXPECT_EQ(rows[0]->findChildren<QLabel*>()[0]->font().weight(), QFont::DemiBold);
    EXPECT_EQ(rows[1]->findChildren<QLabel*>()[0]->font().weight(), QFont::Normal);
    testing::savePNG(history, "history");

    rows[1]->click();
    spin(20);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.assistant.conversationID(), two);

    // Deleting keeps the list open and removes the row.
    history.deleteConversation(failed);
    spin(20);
    EXPECT_EQ(history.rows().size(), 2u);
    EXPECT_EQ(opened, 1);

    // While a turn runs, starting, opening and deleting are off; searching still filters.
    f.script->held = true;
    f.assistant.setQuestion(QStringLiteral("Pergunta"));
    f.assistant.send(*f.session, f.service());
    spin(20);
    ASSERT_TRUE(f.assistant.running());
    EXPECT_FALSE(history.newConversationButton()->isEnabled());
    for (QPushButton* row : history.rows()) {
        EXPECT_FALSE(row->isEnabled());
    }
    history.searchField()->setText(QStringLiteral("segunda"));
    spin(20);
    ASSERT_EQ(history.rows().size(), 1u);
    f.release();
    ASSERT_TRUE(f.finish());
    spin(20);
    history.searchField()->clear();
    spin(20);
    EXPECT_TRUE(history.newConversationButton()->isEnabled());
    history.newConversationButton()->click();
    spin(20);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(f.assistant.startsFresh());
    (void)one;
}

TEST(RelativeDateText, NamesRecentTimesTheWayTheInterfaceDoes) {
    const QDateTime now(QDate(2026, 5, 20), QTime(15, 0));
    struct Case {
        qint64 seconds;  // how long before now (negative: after)
        const char* text;
    };
    const Case cases[] = {
        {10, "agora"},
        {60, "há 1 minuto"},
        {5 * 60, "há 5 minutos"},
        {3600, "há 1 hora"},
        {20 * 3600, "há 20 horas"},
        {30 * 3600, "ontem"},
        {3 * 86400, "há 3 dias"},
        {8 * 86400, "semana passada"},
        {20 * 86400, "há 2 semanas"},
        {40 * 86400, "mês passado"},
        {100 * 86400, "há 3 meses"},
        {400 * 86400, "ano passado"},
        {800 * 86400, "há 2 anos"},
        {-5 * 60, "em 5 minutos"},
        {-30 * 3600, "amanhã"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relativeDateText(now.addSecs(-c.seconds), now), QString::fromUtf8(c.text))
            << c.seconds;
    }
}

}  // namespace
}  // namespace lumora::ui
