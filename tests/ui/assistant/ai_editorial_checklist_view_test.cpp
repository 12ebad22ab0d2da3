// The checklist view over a real session: the rows of pending and closed remarks, the
// actions of a row, lost places and re-anchoring, and what "Propor ajustes" asks (or
// refuses) through the assistant.
#include "ui/assistant/ai_editorial_checklist_view.h"

#include "deck/block.h"
#include "tests/ui/assistant/assistant_view_support.h"
#include "ui/assistant/conversation_style.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::AssistantViewFixture;
using testing::spin;
using Status = AIEditorialItem::Status;

struct ChecklistFixture : AssistantViewFixture {
    std::unique_ptr<AIEditorialChecklistView> view;

    explicit ChecklistFixture(const QString& text = testing::fourSlides())
        : AssistantViewFixture(text) {
        view = std::make_unique<AIEditorialChecklistView>(*session, assistant, connection,
                                                          onConnect(), true);
        view->resize(420, 600);
        view->show();
    }
    Status status(const QUuid& id) {
        for (const AIEditorialItem& item : checklist().state().items) {
            if (item.id == id) {
                return item.status;
            }
        }
        ADD_FAILURE() << "no remark";
        return Status::pending;
    }
    void press(const QUuid& id, const QString& text) {
        QPushButton* button = view->rowButton(id, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        button->click();
        spin(20);
    }
    // Ticks every remark given and presses "Propor ajustes".
    void propose(const std::vector<QUuid>& ids) {
        for (const QUuid& id : ids) {
            view->setTicked(id, true);
        }
        spin(20);
        ASSERT_NE(view->proposeButton(), nullptr);
        ASSERT_TRUE(view->proposeButton()->isEnabled());
        view->proposeButton()->click();
        spin(20);
    }
};

TEST(EditorialChecklistView, RowsOfferTheirActionsAndClosedRemarksFold) {
    ChecklistFixture f;
    // Nothing yet.
    EXPECT_EQ(f.view->proposeButton(), nullptr);
    EXPECT_TRUE(f.view->attentionText().isEmpty());

    const QUuid first = f.addRemark(1, QStringLiteral("O título repete o slide anterior."));
    const QUuid second = f.addRemark(3, QStringLiteral("Falta uma conclusão."));
    spin(20);
    ASSERT_NE(f.view->row(first), nullptr);
    EXPECT_FALSE(f.view->proposeButton()->isEnabled());

    f.press(second, QStringLiteral("Ir para o slide"));
    EXPECT_EQ(f.session->index(), 3);
    f.press(first, QStringLiteral("Marcar resolvido"));
    EXPECT_EQ(f.status(first), Status::resolved);
    f.press(second, QStringLiteral("Descartar"));
    EXPECT_EQ(f.status(second), Status::dismissed);
    spin(20);
    // Both closed: no pending row, reopening brings one back.
    EXPECT_EQ(f.view->proposeButton(), nullptr);
    f.press(first, QStringLiteral("Reabrir"));
    EXPECT_EQ(f.status(first), Status::pending);
    EXPECT_NE(f.view->rowButton(first, QStringLiteral("Marcar resolvido")), nullptr);
}

TEST(EditorialChecklistView, AnEditedSlideLosesItsPlaceUntilTiedToTheCurrentSlide) {
    ChecklistFixture f;
    const QUuid id = f.addRemark(1, QStringLiteral("Encurte o texto."));
    spin(20);
    // Edit the slide the remark points at.
    Slide& slide = *f.session->deck().slides.get()[1];
    slide.blocks.get()[1]->text.set(QStringLiteral("texto novo"));
    spin(30);
    EXPECT_EQ(f.view->attentionText(), QStringLiteral("1 para conferir"));
    EXPECT_EQ(f.view->rowButton(id, QStringLiteral("Ir para o slide")), nullptr);
    EXPECT_EQ(f.view->rowButton(id, QStringLiteral("Marcar resolvido")), nullptr);
    EXPECT_NE(f.view->rowButton(id, QStringLiteral("Descartar")), nullptr);
    QStringList flags;
    for (QWidget* child : f.view->row(id)->findChildren<QWidget*>()) {
        if (const auto* flag = dynamic_cast<SymbolLabel*>(child)) {
            flags << flag->text();
        }
    }
    EXPECT_EQ(flags, QStringList{QStringLiteral("Localização desatualizada")});
    testing::savePNG(*f.view, "checklist-lost-remark");

    f.session->select(2);
    f.press(id, QStringLiteral("Vincular ao slide atual"));
    spin(20);
    EXPECT_TRUE(f.view->attentionText().isEmpty());
    EXPECT_EQ(
        DeckRevision::locate(f.checklist().state().items[0].address, f.session->deck())->slide, 2);
    EXPECT_NE(f.view->rowButton(id, QStringLiteral("Ir para o slide")), nullptr);
}

TEST(EditorialChecklistView, ProposingAsksTheAssistantOrSaysWhatStopsIt) {
    ChecklistFixture f;
    f.configure();
    f.script->held = true;

    // 21 remarks: over the limit.
    std::vector<QUuid> many;
    for (int i = 0; i < 21; ++i) {
        many.push_back(f.addRemark(i % 4));
    }
    f.propose(many);
    EXPECT_EQ(f.assistant.notice(), QStringLiteral("Selecione até 20 apontamentos por vez."));
    EXPECT_FALSE(f.assistant.running());

    // A ticked remark whose slide was edited meanwhile: its place must be checked first.
    AIEditorialState state = f.checklist().state();
    state.items.clear();
    f.checklist().setState(state);
    const QUuid lost = f.addRemark(1);
    f.view->setTicked(lost, true);
    f.session->deck().slides.get()[1]->blocks.get()[1]->text.set(QStringLiteral("outro"));
    f.propose({});
    EXPECT_EQ(f.assistant.notice(),
              QStringLiteral("Revise a localização dos apontamentos desatualizados antes de "
                             "propor ajustes."));
    // Resolved meanwhile, it no longer counts among the ticks.
    f.checklist().setStatus(Status::resolved, {lost}, f.session->deck());
    spin(20);
    EXPECT_FALSE(f.view->proposeButton() != nullptr && f.view->proposeButton()->isEnabled());

    // A message of 4,001 characters.
    const QUuid longOne = f.addRemark(2, QString(4001, u'a'));
    f.propose({longOne});
    EXPECT_EQ(f.assistant.notice(),
              QStringLiteral("Cada apontamento editorial precisa ter até 4.000 caracteres."));

    // Three remarks: asked.
    f.view->setTicked(longOne, false);
    const QUuid a = f.addRemark(0);
    const QUuid b = f.addRemark(1);
    const QUuid c = f.addRemark(3);
    f.propose({a, b, c});
    ASSERT_FALSE(f.checklist().state().conversations.empty())
        << f.assistant.notice().value_or(QString()).toStdString();
    EXPECT_EQ(f.checklist().state().conversations[0].turns[0].text,
              QStringLiteral("Resolver os 3 apontamentos selecionados."));
    // The ticks stay.
    EXPECT_TRUE(f.view->selected().contains(a));
    ASSERT_TRUE(f.finish());

    // While a question runs, neither selecting nor proposing is possible.
    f.assistant.askEditorial({a}, *f.session, f.service());
    spin(20);
    ASSERT_TRUE(f.assistant.running());
    EXPECT_FALSE(f.view->proposeButton()->isEnabled());
    EXPECT_FALSE(f.view->selectPendingButton()->isEnabled());
    f.release();
    ASSERT_TRUE(f.finish());
}

TEST(EditorialChecklistView, WithoutAConnectionProposingOpensTheSettings) {
    ChecklistFixture f;
    const QUuid id = f.addRemark(0);
    spin(20);
    ASSERT_NE(f.view->selectPendingButton(), nullptr);
    f.view->selectPendingButton()->click();
    spin(20);
    EXPECT_TRUE(f.view->selected().contains(id));
    f.view->proposeButton()->click();
    spin(20);
    EXPECT_EQ(f.connects, 1);
    EXPECT_TRUE(f.checklist().state().conversations.empty());
}

}  // namespace
}  // namespace lumora::ui
