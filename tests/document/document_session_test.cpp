// The commit road: debounced commits, undo steps, the source pane, flushing and binding.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "session_support.h"

#include <QElapsedTimer>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEventLoop;
using testing::SessionFixture;
using testing::waitUntil;

const QString kDeck = QStringLiteral("# Um\n\nTexto\n\n---\n\n# Dois\n");

Block& firstBlock(DocumentSession& session, int slide = 0) {
    return *session.deck().slides.get()[size_t(slide)]->blocks.get()[1];
}

TEST(CommitRoad, EditsWithinTheDelayBecomeOneStep) {
    SessionFixture f;
    const auto document = f.open(kDeck);
    firstBlock(*f.session).text.set(QStringLiteral("a"));
    runEventLoop(50);
    firstBlock(*f.session).text.set(QStringLiteral("ab"));
    runEventLoop(50);
    firstBlock(*f.session).text.set(QStringLiteral("abc"));
    EXPECT_EQ(document->text(), kDeck);  // nothing written yet
    ASSERT_TRUE(waitUntil([&] { return f.undo.count() > 0; }, 1000));
    runEventLoop(400);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Editar apresentação"));
    EXPECT_TRUE(document->text().contains(QStringLiteral("abc")));
    // Undo re-parses the old text; no new step is made.
    f.undo.undo();
    EXPECT_EQ(document->text(), kDeck);
    EXPECT_EQ(firstBlock(*f.session).text.get(), QStringLiteral("Texto"));
    runEventLoop(400);
    EXPECT_EQ(f.undo.count(), 1);
}

TEST(CommitRoad, ALaterScheduleRenamesTheStep) {
    SessionFixture f;
    f.open(kDeck);
    firstBlock(*f.session).text.set(QStringLiteral("x"));
    runEventLoop(30);
    f.session->scheduleCommit(QStringLiteral("Ajustar aparência"));
    ASSERT_TRUE(waitUntil([&] { return f.undo.count() > 0; }, 1000));
    runEventLoop(400);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Ajustar aparência"));
}

TEST(CommitRoad, ClosingSoonAfterAnEditCommitsAtOnce) {
    SessionFixture f;
    const auto document = f.open(kDeck);
    firstBlock(*f.session).text.set(QStringLiteral("fechando"));
    runEventLoop(100);
    f.session->flush();
    EXPECT_TRUE(document->text().contains(QStringLiteral("fechando")));
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Editar apresentação"));
    f.session.reset();  // a pending task finds no session
    runEventLoop(400);
}

TEST(CommitRoad, AGestureIsOneStep) {
    SessionFixture f;
    const auto document = f.open(kDeck);
    f.session->beginGesture(QStringLiteral("Ajustar aparência"));
    for (int i = 0; i < 5; ++i) {
        firstBlock(*f.session).text.set(QStringLiteral("drag %1").arg(i));
        f.session->effects().setCurvature(0.1 * i);
        runEventLoop(120);
    }
    f.session->endGesture();
    runEventLoop(500);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Ajustar aparência"));
    EXPECT_TRUE(document->text().contains(QStringLiteral("drag 4")));
    EXPECT_TRUE(document->text().contains(QStringLiteral("lumora-visual")));
}

TEST(CommitRoad, AnUnchangedCommitWritesNothingAndTrackingDoesNotPileUp) {
    SessionFixture f;
    const auto document = f.open(kDeck);
    f.session->commit(QStringLiteral("Nada"));
    EXPECT_EQ(f.undo.count(), 0);
    // Many re-arms keep one registration: the old decks are not kept alive by them.
    std::weak_ptr<Deck> old = f.session->deckObject();
    for (int i = 0; i < 20; ++i) {
        f.session->commit();
        document->setText(kDeck + QString(i + 1, QLatin1Char('\n')));
    }
    EXPECT_TRUE(old.expired());
    int schedules = 0;
    const auto listener = document->registrar().addListener([&](int) { ++schedules; });
    firstBlock(*f.session).text.set(QStringLiteral("once"));
    runEventLoop(600);
    EXPECT_EQ(schedules, 1);
    document->registrar().removeListener(listener);
}

// Typing in the source is a step of the document's history: one per burst, named like every
// model edit; typing back to where the burst began leaves no step.
TEST(SourcePane, TypingIsOneStepPerBurstAndKeepsPackageKeys) {
    SessionFixture f;
    const QString text = QStringLiteral("---\nbackground: #101010\n---\n# Um\n");
    const auto document = f.open(text);
    EXPECT_EQ(f.session->sourceText(), QStringLiteral("# Um\n"));
    f.session->setSourceText(QStringLiteral("# Um\n"));
    EXPECT_EQ(document->text(), text);
    EXPECT_EQ(f.undo.count(), 0);
    f.session->setSourceText(QStringLiteral("# O\n"));
    f.session->setSourceText(QStringLiteral("# Outro\n"));
    EXPECT_EQ(document->text(), QStringLiteral("---\nbackground: #101010\n---\n# Outro\n"));
    EXPECT_EQ(f.session->deck().slides.get().front()->displayTitle(), QStringLiteral("Outro"));
    ASSERT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Editar apresentação"));

    f.session->endSourceTyping();
    f.session->setSourceText(QStringLiteral("# Outro!\n"));
    f.session->setSourceText(QStringLiteral("# Outro\n"));
    EXPECT_EQ(f.undo.count(), 1);
    f.session->setSourceText(QStringLiteral("# Outro?\n"));
    EXPECT_EQ(f.undo.count(), 2);
    f.undo.undo();
    f.undo.undo();
    EXPECT_EQ(document->text(), text);
    EXPECT_EQ(f.session->deck().slides.get().front()->displayTitle(), QStringLiteral("Um"));
}

TEST(SourcePane, TypingReadsOnlyTheTouchedSlideAndTakenSlidesStayTracked) {
    SessionFixture f;
    const QString text = QStringLiteral("# Um\n\nTexto\n\n---\n\n# Dois\n\n---\n\n# Três\n");
    const auto document = f.open(text);
    const SlideList before = f.session->deck().slides.get();
    f.session->setSourceText(QStringLiteral("# Um\n\nTexto!\n\n---\n\n# Dois\n\n---\n\n# Três\n"));
    SlideList after = f.session->deck().slides.get();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[2]->sourceLine, before[2]->sourceLine);
    EXPECT_EQ(DeckWriter::lines(f.session->deck()).join('\n'), document->text());

    // A model edit of a slide taken over is still seen and committed.
    after[1]->blocks.get()[0]->text.set(QStringLiteral("Dois editado"));
    ASSERT_TRUE(waitUntil(
        [&] { return document->text().contains(QStringLiteral("# Dois editado\n")); }, 2000));
    EXPECT_TRUE(document->text().contains(QStringLiteral("Texto!")));

    // A slide edited in the model and not yet committed is read again from the new text,
    // as a full reading would.
    const std::shared_ptr<Slide> third = f.session->deck().slides.get()[2];
    third->blocks.get()[0]->text.set(QStringLiteral("Mudado"));
    QString typed = document->text();
    typed.replace(QStringLiteral("Texto!"), QStringLiteral("Texto!!"));
    f.session->setSourceText(typed);
    after = f.session->deck().slides.get();
    EXPECT_NE(after[2], third);
    EXPECT_EQ(after[2]->displayTitle(), QStringLiteral("Três"));
    runEventLoop(400);
    EXPECT_EQ(document->text(), typed);
}

// The tracking of each slide is kept from one arming to the next: after every kind of edit
// the committed text is the deck written afresh, and a deck read afresh from it writes the
// same text.
TEST(CommitRoad, KeptTrackingWritesAsTheWholeDeckAfterEveryEdit) {
    SessionFixture f;
    const auto document = f.open(QStringLiteral(
        "# Um\n\nTexto\n\n---\n\n# Dois\n\n- a\n- b\n\n---\n\n# Três\n\n---\n\n# Quatro\n"));
    DocumentSession& session = *f.session;
    const auto slideAt = [&](int at) { return session.deck().slides.get()[std::size_t(at)]; };
    const auto typed = [&](const QString& from, const QString& to) {
        return [&, from, to] {
            QString text = document->text();
            ASSERT_TRUE(text.contains(from)) << from.toStdString();
            session.setSourceText(text.replace(from, to));
        };
    };
    const struct {
        const char* name;
        std::function<void()> apply;
    } edits[] = {
        {"typing", typed(QStringLiteral("Texto"), QStringLiteral("Texto!"))},
        {"a model edit", [&] { slideAt(1)->blocks.get()[0]->text.set(QStringLiteral("Dois!")); }},
        {"typing after a model edit", typed(QStringLiteral("# Três"), QStringLiteral("# Três?"))},
        {"two model edits",
         [&] {
             slideAt(0)->notes.set(QStringLiteral("nota"));
             slideAt(3)->blocks.get()[0]->text.set(QStringLiteral("Quatro!"));
         }},
        {"a slide removed", [&] { session.deleteSlide(2); }},
        {"a slide duplicated", [&] { session.duplicateSlide(0); }},
        {"a model edit of the copy", [&] { slideAt(1)->notes.set(QStringLiteral("cópia")); }},
        {"slides moved", [&] { session.moveSlides({0}, 3); }},
        {"a separator typed",
         typed(QStringLiteral("# Dois!"), QStringLiteral("# Dois!\n\n---\n\n# Meio"))},
        {"a separator removed", typed(QStringLiteral("\n\n---\n\n# Meio"), QString())},
        {"undo", [&] { f.undo.undo(); }},
        {"undo again", [&] { f.undo.undo(); }},
        {"redo", [&] { f.undo.redo(); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        runEventLoop(20);
        session.commit();
        const QString written = DeckWriter::lines(session.deck()).join('\n');
        EXPECT_EQ(document->text(), written);
        EXPECT_EQ(DeckWriter::lines(*DeckParser::parse(document->text())).join('\n'), written);
    }
}

TEST(Binding, EmptyTextAndCanonicallyEqualTextsAreNotParsed) {
    SessionFixture f;
    f.open(QString());
    EXPECT_TRUE(f.session->deck().slides.get().empty());
    const auto document = f.open(QStringLiteral("# Cafe\u0301\n"));
    const auto deck = f.session->deckObject();
    document->setText(QStringLiteral("# Caf\u00e9\n"));
    EXPECT_EQ(f.session->deckObject(), deck);
    EXPECT_EQ(f.session->sourceSlideLine(), 0);
    EXPECT_NE(f.session->slide(), nullptr);
}

// Only where the texts differ is compared in normalized form; what surrounds it must not
// change the answer.
TEST(Binding, CanonicalEquivalenceIsJudgedWhereTheTextsDiffer) {
    const QString around = QStringLiteral("# Título\n\nTexto ç ã\n\n---\n\n");
    const struct {
        QString before;
        QString after;
        bool equivalent;
    } cases[] = {
        {QStringLiteral("Cafe\u0301 ok"), QStringLiteral("Caf\u00e9 ok"), true},
        {QStringLiteral("e\u0301"), QStringLiteral("\u00e9"), true},
        {QStringLiteral("\u00e9\u0301x"), QStringLiteral("e\u0301\u0301x"), true},
        {QStringLiteral("A\u030a\u0301"), QStringLiteral("\u00c5\u0301"), true},
        {QStringLiteral("e\u0301\u0323"), QStringLiteral("e\u0323\u0301"), true},
        {QStringLiteral("Cafe"), QStringLiteral("Caf\u00e9"), false},
        {QStringLiteral("e\u0301"), QStringLiteral("e\u0300"), false},
        {QStringLiteral("\u00e9a"), QStringLiteral("\u00e9b"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.toStdString());
        SessionFixture f;
        const auto document = f.open(around + c.before + QStringLiteral("\n") + around);
        const auto deck = f.session->deckObject();
        document->setText(around + c.after + QStringLiteral("\n") + around);
        EXPECT_EQ(f.session->deckObject() == deck, c.equivalent);
    }
}

TEST(Binding, RelocationCopiesImagesAndWritesEditorialState) {
    SessionFixture f;
    f.scratch.write(QStringLiteral("old/a.png"), testing::pngBytes());
    const QString oldPath = f.scratch.path(QStringLiteral("old/deck.md"));
    const auto document = f.open(QStringLiteral("# A\n\n![](a.png)\n\n![](b.png)\n"), oldPath);
    AIEditorialState state;
    state.summary = QStringLiteral("nota");
    document->editorial().setState(state);
    const QString newPath = f.scratch.path(QStringLiteral("new/deck.md"));
    QDir().mkpath(f.scratch.path(QStringLiteral("new")));
    f.session->synchronize(document, newPath, false);
    EXPECT_TRUE(QFile::exists(f.scratch.path(QStringLiteral("new/a.png"))));
    EXPECT_EQ(f.session->notice(),
              QStringLiteral("Não foi possível copiar todas as imagens para o documento: b.png: "
                             "arquivo de origem ausente"));
    const AIEditorialArchive archive(f.scratch.path(QStringLiteral("Editorial")));
    EXPECT_EQ(archive.read(newPath), state);
}

TEST(Notes, FontSizeStaysWithinRange) {
    SessionFixture f;
    for (const auto& [start, step, expected] :
         {std::tuple{12.0, -2.0, 12.0}, {36.0, 2.0, 36.0}, {35.0, 2.0, 36.0}}) {
        f.session->adjustNotesFont(start - f.session->notesFontSize());
        f.session->adjustNotesFont(step);
        EXPECT_EQ(f.session->notesFontSize(), expected);
    }
}

}  // namespace
}  // namespace lumora
