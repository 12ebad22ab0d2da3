// The assistant composer: chips fill and light, the keys of the message field, what sending
// does with and without a connection, the stop button and Ctrl+., the material row.
#include "ui/assistant/ai_assistant_composer.h"

#include "ai/records/ai_generation_request.h"
#include "tests/support/pixel_counts.h"
#include "tests/support/test_output.h"
#include "tests/ui/assistant/assistant_view_support.h"
#include "ui/assistant/assistant_message_field.h"
#include "ui/assistant/assistant_suggestion_chip.h"
#include "ui/controls/lamp_key.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::pixelsNear;

using testing::AssistantViewFixture;
using testing::spin;

struct ComposerFixture : AssistantViewFixture {
    std::unique_ptr<AIAssistantComposer> composer;

    ComposerFixture() {
        composer =
            std::make_unique<AIAssistantComposer>(*session, assistant, connection, onConnect());
        composer->resize(400, 320);
        composer->show();
        composer->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(composer.get()));
    }
    AssistantSuggestionChip* chip(const QString& label) const {
        for (AssistantSuggestionChip* chip : composer->chips()) {
            if (chip->text() == label) {
                return chip;
            }
        }
        return nullptr;
    }
    AssistantMessageField* field() const { return composer->field(); }
    void type(const QString& text) {
        field()->setFocus();
        QTest::keyClicks(field(), text);
        spin(20);
    }
};

TEST(AssistantComposer, AChipFillsTheFieldAndLightsUntilTheTextDiffers) {
    ComposerFixture f;
    ASSERT_EQ(f.composer->chips().size(), 11u);
    f.type(QStringLiteral("outra coisa"));
    AssistantSuggestionChip* title = f.chip(QStringLiteral("Título"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->toolTip(),
              QStringLiteral("Preencher: Proponha um título mais forte e mais curto."));
    title->click();
    spin(20);
    EXPECT_EQ(f.assistant.question(),
              QStringLiteral("Proponha um título mais forte e mais curto."));
    EXPECT_EQ(f.field()->toPlainText(), f.assistant.question());
    EXPECT_TRUE(f.field()->hasFocus());
    EXPECT_TRUE(title->isLit());
    EXPECT_FALSE(f.chip(QStringLiteral("Notas"))->isLit());
    // One more character, a trailing space included, puts the chip out; nothing was sent.
    QTest::keyClick(f.field(), Qt::Key_Space);
    spin(20);
    EXPECT_FALSE(title->isLit());
    EXPECT_TRUE(f.script->asked().empty());
    // The grid holds 4, 4 and 3 chips.
    const QPoint first = f.composer->chips()[0]->pos();
    EXPECT_EQ(f.composer->chips()[3]->pos().y(), first.y());
    EXPECT_GT(f.composer->chips()[4]->pos().y(), first.y());
    EXPECT_EQ(f.composer->chips()[10]->pos().y(), f.composer->chips()[8]->pos().y());
}

TEST(AssistantComposer, ReturnSendsAltReturnBreaksALineAndBlankTextSendsNothing) {
    ComposerFixture f;
    EXPECT_EQ(AIAssistantComposer::keyHint,
              QStringLiteral("↩ envia · Alt+↩ nova linha · nada muda sem você aplicar"));
    // Blank: the send button stays grey and Return does nothing.
    f.type(QStringLiteral("  "));
    QTest::keyClick(f.field(), Qt::Key_Return, Qt::AltModifier);
    spin(20);
    EXPECT_EQ(f.assistant.question(), QStringLiteral("  \n"));
    EXPECT_FALSE(f.composer->canSend());
    EXPECT_FALSE(f.composer->sendButton()->isEnabled());
    QTest::keyClick(f.field(), Qt::Key_Return);
    EXPECT_EQ(f.connects, 0);

    // Not configured: Return asks for the connection and keeps the question.
    const int oneLine = f.field()->height();
    f.type(QStringLiteral("Revise"));
    QTest::keyClick(f.field(), Qt::Key_Return, Qt::AltModifier);
    QTest::keyClicks(f.field(), QStringLiteral("o slide"));
    spin(20);
    EXPECT_EQ(f.assistant.question(), QStringLiteral("  \nRevise\no slide"));
    EXPECT_GT(f.field()->height(), oneLine);
    EXPECT_TRUE(f.composer->sendButton()->isEnabled());
    QTest::keyClick(f.field(), Qt::Key_Return);
    EXPECT_EQ(f.connects, 1);
    EXPECT_EQ(f.assistant.question(), QStringLiteral("  \nRevise\no slide"));
    EXPECT_FALSE(f.assistant.running());

    // The field grows to eight lines and scrolls beyond.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(f.field(), Qt::Key_Return, Qt::AltModifier);
    }
    spin(20);
    const int eight = f.field()->height();
    QTest::keyClick(f.field(), Qt::Key_Return, Qt::AltModifier);
    spin(20);
    EXPECT_EQ(f.field()->height(), eight);

    // Configured: Return sends (the service at the loopback address does not answer this
    // path, which ends the turn as failed) and empties the field.
    f.configure();
    f.field()->setQuestion(QString());
    f.type(QStringLiteral("Revise o slide"));
    QTest::keyClick(f.field(), Qt::Key_Return);
    spin(20);
    EXPECT_EQ(f.assistant.question(), QString());
    EXPECT_EQ(f.field()->toPlainText(), QString());
    ASSERT_TRUE(f.finish());
    ASSERT_EQ(f.checklist().state().conversations.size(), 1u);
    EXPECT_EQ(f.checklist().state().conversations[0].turns[0].text,
              QStringLiteral("Revise o slide"));
}

TEST(AssistantComposer, WhileATurnRunsChipsAreOffTheStopButtonShowsAndCtrlPeriodStops) {
    ComposerFixture f;
    f.script->held = true;
    f.type(QStringLiteral("Como fica?"));
    f.assistant.send(*f.session, f.service());
    spin(20);
    ASSERT_TRUE(f.assistant.running());
    for (AssistantSuggestionChip* chip : f.composer->chips()) {
        EXPECT_FALSE(chip->isEnabled());
    }
    EXPECT_FALSE(f.composer->sendButton()->isVisible());
    EXPECT_TRUE(f.composer->stopButton()->isVisible());
    // Typing still works; Return sends nothing.
    f.type(QStringLiteral("proxima"));
    QTest::keyClick(f.field(), Qt::Key_Return);
    EXPECT_EQ(f.assistant.question(), QStringLiteral("proxima"));
    EXPECT_EQ(f.script->asked().size(), 1u);

    QTest::keyClick(f.composer.get(), Qt::Key_Period, Qt::ControlModifier);
    spin(20);
    EXPECT_FALSE(f.assistant.running());
    const auto& turns = f.checklist().state().conversations.at(0).turns;
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[1].text, QStringLiteral("Resposta interrompida."));
    EXPECT_TRUE(turns[1].failed);
    f.release();
    spin(20);
    EXPECT_TRUE(f.composer->sendButton()->isVisible());
}

TEST(AssistantComposer, ScopeKeysAndTheMaterialRowFollowTheAssistant) {
    ComposerFixture f;
    EXPECT_FALSE(f.composer->materialRow()->isVisibleTo(f.composer.get()));
    LampSelector* scope = f.composer->scopeSelector();
    ASSERT_EQ(scope->count(), 3);
    scope->key(2)->click();
    spin(20);
    EXPECT_EQ(f.assistant.scope(), AIAssistRequest::Scope::deck);
    EXPECT_TRUE(scope->key(2)->isLit());

    // A generated deck shows the material row.
    AIEditorialState state = f.checklist().state();
    AIGenerationRequest origin;
    origin.brief.topic = QStringLiteral("Energia solar");
    state.origin = origin;
    f.checklist().setState(state);
    spin(20);
    ASSERT_TRUE(f.composer->materialRow()->isVisibleTo(f.composer.get()));
    EXPECT_EQ(f.composer->materialHint()->text(),
              QStringLiteral("Briefing de “Energia solar” segue em cada mensagem. O material só "
                             "vai se você pedir."));
    f.composer->materialToggle()->click();
    spin(20);
    EXPECT_TRUE(f.assistant.includeMaterial());
    EXPECT_EQ(f.composer->materialHint()->text(),
              QStringLiteral("Briefing de “Energia solar” e suas fontes seguem em cada mensagem, "
                             "o que custa mais."));
}

TEST(AssistantComposer, TheSendButtonShowsItsArrowOnTheAccentInEveryAccent) {
    ComposerFixture f;
    f.type(QStringLiteral("Revise o slide"));
    ASSERT_TRUE(f.composer->sendButton()->isEnabled());
    // The default accent first, as the composer starts, then accents a deck may name.
    const std::vector<QColor> accents = {QColor(0x2D, 0xD4, 0xA8), QColor(0xFF, 0xB0, 0x00),
                                         QColor(0xE0, 0x40, 0xFB), QColor(0x7F, 0xD9, 0xFF)};
    for (const QColor& accent : accents) {
        SCOPED_TRACE(accent.name().toStdString());
        if (accent != accents.front()) {
            f.composer->setAccent(accent);
        }
        spin(20);
        QWidget* button = f.composer->sendButton();
        const QImage drawn =
            button->grab().toImage().convertToFormat(QImage::Format_RGB32).scaled(button->size());
        drawn.save(QString::fromStdString(
            testing::outputPath("send-button-" + accent.name().mid(1).toStdString() + ".png")));
        // The disc: a 26-point circle in the middle of the button, filled with the accent,
        // and the arrow in black inside it.
        const QImage disc =
            drawn.copy(QRect(drawn.width() / 2 - 9, drawn.height() / 2 - 9, 18, 18));
        EXPECT_GT(pixelsNear(disc, accent, 12), 18 * 18 / 3);
        EXPECT_GE(pixelsNear(disc, Qt::black, 90), 8);
    }
}

}  // namespace
}  // namespace lumora::ui
