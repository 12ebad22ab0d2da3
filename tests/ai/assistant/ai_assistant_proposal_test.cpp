#include "assistant_support.h"

#include "deck/block.h"
#include "deck/slide.h"
#include "document/editorial/ai_editorial_checklist.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::AssistantFixture;
using testing::deckText;
using Change = AIAssistReply::Change;
using Outcome = AIProposalOutcome;

Change changeOf(const QString& kind, qint64 slide, std::optional<qint64> block) {
    Change change;
    change.kind = kind;
    change.address = DeckAddress{slide, block, QStringLiteral("a")};
    return change;
}

TEST(AssistantProposal, PlacesNameWhereAChangeGoes) {
    const struct {
        Change change;
        QString place;
    } cases[] = {
        {changeOf(QStringLiteral("text"), 2, 0), QStringLiteral("Slide 3 · bloco 1")},
        {changeOf(QStringLiteral("notes"), 0, std::nullopt), QStringLiteral("Slide 1 · notas")},
        {changeOf(QStringLiteral("remove"), 4, std::nullopt), QStringLiteral("Remover o slide 5")},
        {changeOf(QStringLiteral("slide"), 2, std::nullopt),
         QStringLiteral("Novo slide, depois do slide 3")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AIAssistant::place(c.change), c.place);
    }
}

TEST(AssistantProposal, PreviewsShowWhatAChangeWrites) {
    AssistantFixture f;
    f.open(deckText(3));
    Change items = changeOf(QStringLiteral("items"), 0, 1);
    items.items = {QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(AIAssistant::preview(items, &f.deck()), QStringLiteral("• a\n• b"));
    items.items.clear();
    EXPECT_EQ(AIAssistant::preview(items, &f.deck()), QString());

    Change notes = changeOf(QStringLiteral("notes"), 0, std::nullopt);
    notes.notes = QStringLiteral("Dizer isto.");
    EXPECT_EQ(AIAssistant::preview(notes, &f.deck()), QStringLiteral("Dizer isto."));

    // A removal names the slide it finds, or its position when the slide is gone.
    Change removal = changeOf(QStringLiteral("remove"), 1, std::nullopt);
    removal.address = *DeckRevision::addressOfSlide(1, f.deck());
    EXPECT_EQ(AIAssistant::preview(removal, &f.deck()), QStringLiteral("Slide 2"));
    EXPECT_EQ(AIAssistant::preview(removal, nullptr), QStringLiteral("Slide 2"));
    removal.address.slide = 2;
    removal.address.anchor = QString(24, u'f');
    EXPECT_EQ(AIAssistant::preview(removal, &f.deck()), QStringLiteral("Slide 3"));

    // A new slide's outline: title, texts, bulleted items; empty entries leave no line, blank
    // ones stay; the notes are not shown.
    Change slide = changeOf(QStringLiteral("slide"), 2, std::nullopt);
    EXPECT_EQ(AIAssistant::preview(slide, &f.deck()), QString());
    AIDraft::ContentBlock empty;
    AIDraft::ContentBlock blank;
    blank.text = QStringLiteral("  ");
    AIDraft::ContentBlock list;
    list.items = {QStringLiteral("x"), QStringLiteral("y")};
    slide.slide =
        AIAssistReply::NewSlide{QStringLiteral("T"), {empty, list, blank}, QStringLiteral("notas")};
    EXPECT_EQ(AIAssistant::preview(slide, &f.deck()), QStringLiteral("T\n• x\n• y\n  "));

    Change text = changeOf(QStringLiteral("text"), 0, 1);
    text.text = QStringLiteral("Novo");
    EXPECT_EQ(AIAssistant::preview(text, &f.deck()), QStringLiteral("Novo"));
}

TEST(AssistantProposal, ApplyingIsOneUndoStepAndSetsAsideWhatChangedMeanwhile) {
    AssistantFixture f;
    auto document = f.open(deckText(3));
    const Change first = f.textChange(0, 1, QStringLiteral("Primeiro."));
    const Change second = f.textChange(1, 1, QStringLiteral("Segundo."));
    const Change third = f.textChange(2, 1, QStringLiteral("Terceiro."));
    f.replyWith({first, second, third});
    f.ask(QStringLiteral("Reescreva"));
    ASSERT_EQ(f.assistant.proposal().size(), 3u);
    const QUuid proposalTurn = *f.assistant.proposalTurn();

    // The third slide is edited by hand before the proposal is applied.
    f.deck().slides.peek()[2]->blocks.peek()[1]->text.set(QStringLiteral("À mão."));
    f.session->commit(QStringLiteral("Editar"));
    const QString before = document->text();
    const int steps = f.undo.count();

    f.assistant.apply(*f.session);
    EXPECT_EQ(f.undo.count(), steps + 1);
    EXPECT_EQ(f.undo.text(f.undo.count() - 1), QStringLiteral("Aplicar alterações do assistente"));
    EXPECT_TRUE(document->text().contains(QStringLiteral("Primeiro.")));
    EXPECT_TRUE(document->text().contains(QStringLiteral("Segundo.")));
    EXPECT_TRUE(document->text().contains(QStringLiteral("À mão.")));
    EXPECT_EQ(f.assistant.notice(),
              QStringLiteral("1 alteração(ões) foram descartadas porque o trecho mudou."));
    EXPECT_TRUE(f.assistant.proposal().empty());
    EXPECT_EQ(f.assistant.proposalTurn(), std::nullopt);
    EXPECT_EQ(f.turns().back().id, proposalTurn);
    EXPECT_EQ(f.turns().back().proposal->outcome, Outcome::applied);

    f.undo.undo();
    EXPECT_EQ(document->text(), before);
}

TEST(AssistantProposal, AProposalOfWhichNothingAppliedIsNotRecordedAsApplied) {
    AssistantFixture f;
    auto document = f.open(deckText(2));
    f.replyWith({f.textChange(0, 1, QStringLiteral("Novo."))});
    f.ask(QStringLiteral("Reescreva"));
    f.deck().slides.peek()[0]->blocks.peek()[1]->text.set(QStringLiteral("À mão."));
    f.session->commit(QStringLiteral("Editar"));
    const int steps = f.undo.count();

    f.assistant.apply(*f.session);
    EXPECT_EQ(f.undo.count(), steps);
    EXPECT_EQ(f.turns().back().proposal->outcome, Outcome::superseded);
    EXPECT_EQ(f.assistant.notice(),
              QStringLiteral("1 alteração(ões) foram descartadas porque o trecho mudou."));
    EXPECT_TRUE(f.assistant.proposal().empty());
}

TEST(AssistantProposal, ApplyIsRefusedWhileATurnRuns) {
    AssistantFixture f;
    auto document = f.open(deckText(2));
    f.replyWith({f.textChange(0, 1, QStringLiteral("Novo."))});
    f.ask(QStringLiteral("Reescreva"));
    // A retry of an older failed turn is the only way to run while a proposal is pending.
    f.script->answer = [](const AIAssistRequest&) -> AIAssistReply {
        throw AIError(QStringLiteral("Falhou."));
    };
    f.ask(QStringLiteral("Outra"));
    f.replyWith({f.textChange(0, 1, QStringLiteral("Novo."))});
    f.ask(QStringLiteral("Mais"));
    ASSERT_FALSE(f.assistant.proposal().empty());
    const QUuid failed = f.turns()[3].id;
    f.script->held = true;
    f.assistant.retry(failed, *f.session, f.service());
    ASSERT_TRUE(f.assistant.running());
    const QString text = document->text();
    f.assistant.apply(*f.session);
    EXPECT_EQ(document->text(), text);
    EXPECT_FALSE(f.assistant.proposal().empty());
    EXPECT_EQ(f.assistant.notice(), std::nullopt);
    f.script->gate.release();
    f.finish();
}

// Six slides and one remark per scenario, asked about together.
struct EditorialScenario : AssistantFixture {
    QUuid answered, partly, structural, shifted, removedSlide, reanchored;

    EditorialScenario() {
        open(deckText(6));
        AIEditorialState state;
        auto remark = [&](qint64 slide) {
            AIEditorialItem item;
            item.id = QUuid::createUuid();
            item.address = *DeckRevision::addressOfSlide(slide, deck());
            item.message = QStringLiteral("Apontamento");
            state.items.push_back(item);
            return item.id;
        };
        answered = remark(0);
        partly = remark(1);
        structural = remark(2);
        reanchored = remark(3);
        shifted = remark(4);
        removedSlide = remark(5);
        session->editorial().setState(state);
    }
    Change naming(Change change, std::initializer_list<QUuid> ids) {
        for (const QUuid& id : ids) {
            change.editorialIssueIds.push_back(id.toString(QUuid::WithoutBraces).toUpper());
        }
        return change;
    }
    const AIEditorialItem& item(const QUuid& id) {
        for (const AIEditorialItem& item : state().items) {
            if (item.id == id) {
                return item;
            }
        }
        throw std::runtime_error("no item");
    }
};

TEST(AssistantProposal, ApplyingResolvesOnlyTheRemarksItFullyAnswered) {
    EditorialScenario f;
    Change insertion = f.naming(changeOf(QStringLiteral("slide"), 2, std::nullopt), {f.structural});
    insertion.address = *DeckRevision::addressOfSlide(2, f.deck());
    insertion.slide = AIAssistReply::NewSlide{QStringLiteral("Nova"), {}, QString()};
    Change removal = changeOf(QStringLiteral("remove"), 5, std::nullopt);
    removal.address = *DeckRevision::addressOfSlide(5, f.deck());
    Change lost = f.naming(AssistantFixture::lostChange(1), {f.partly});
    lost.editorialIssueIds.push_back(QStringLiteral("não é um id"));
    f.replyWith({
        f.naming(f.textChange(0, 1, QStringLiteral("A.")), {f.answered}),
        f.naming(f.textChange(1, 1, QStringLiteral("B.")), {f.partly}),
        lost,
        insertion,
        f.naming(f.textChange(2, 1, QStringLiteral("C.")), {f.structural}),
        f.naming(f.textChange(3, 1, QStringLiteral("D.")), {f.reanchored, f.removedSlide}),
        f.naming(f.textChange(4, 1, QStringLiteral("E.")), {f.shifted}),
        removal,
    });
    f.assistant.askEditorial(
        {f.answered, f.partly, f.structural, f.shifted, f.removedSlide, f.reanchored}, *f.session,
        f.service());
    f.finish();
    ASSERT_EQ(f.assistant.proposal().size(), 7u);
    ASSERT_EQ(f.assistant.stale().size(), 1u);
    // The remark is pointed elsewhere after the question was asked.
    f.session->editorial().modify([&](AIEditorialState& state) {
        for (AIEditorialItem& item : state.items) {
            if (item.id == f.reanchored) {
                item.address = *DeckRevision::addressOfBlock(0, 3, f.deck());
            }
        }
    });

    f.assistant.apply(*f.session);
    using Status = AIEditorialItem::Status;
    EXPECT_EQ(f.item(f.answered).status, Status::resolved);
    EXPECT_EQ(f.item(f.answered).resolutionAddress, DeckRevision::addressOfSlide(0, f.deck()));
    // Shifted by the new slide after position 3: found at its new position.
    EXPECT_EQ(f.item(f.shifted).status, Status::resolved);
    EXPECT_EQ(f.item(f.shifted).resolutionAddress, DeckRevision::addressOfSlide(5, f.deck()));
    EXPECT_EQ(f.deck().slides.peek()[5]->blocks.peek()[1]->text.peek(), QStringLiteral("E."));
    for (const QUuid& id : {f.partly, f.structural, f.removedSlide, f.reanchored}) {
        EXPECT_EQ(f.item(id).status, Status::pending);
    }
    EXPECT_EQ(f.assistant.notice(),
              QStringLiteral("Confira os novos slides e marque os apontamentos correspondentes "
                             "como resolvidos quando estiver satisfeito com o resultado."));
    EXPECT_TRUE(f.assistant.proposal().empty());
    // The ties to the remarks end with the proposal.
    f.assistant.apply(*f.session);
    EXPECT_EQ(f.item(f.partly).status, Status::pending);
}

}  // namespace
}  // namespace lumora
