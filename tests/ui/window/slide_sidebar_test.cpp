// The slide list keeps each slide's title between refreshes and makes again only the titles
// whose slide changed: after every kind of edit its rows read as the whole deck's titles.
#include "ui/window/slide_sidebar.h"

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "deck/slide_template.h"
#include "document/session/document_session.h"
#include "tests/document/session_support.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lumora {
namespace {

// What the list shows for the deck, made from every slide afresh.
QStringList expectedRows(const Deck& deck) {
    QStringList rows;
    const SlideList& slides = deck.slides.peek();
    for (std::size_t i = 0; i < slides.size(); ++i) {
        rows << QString::asprintf("%02d  ", int(i) + 1) +
                    slides[i]->displayTitle().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return rows;
}

QStringList shownRows(const SlideSidebar& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) {
        rows << list.item(i)->text();
    }
    return rows;
}

std::string lines(const QStringList& rows) {
    return rows.join(QLatin1Char('\n')).toStdString();
}

TEST(SlideSidebar, RowsFollowEveryEditAsTheWholeDeckReadsAfresh) {
    testing::SessionFixture fixture;
    DocumentSession& session = *fixture.session;
    fixture.open(
        QStringLiteral("title: Lista\n\n# Capa\n\n---\n\n## Mercado\n\n- ponto\n\n---\n\n"
                       "## Produto\n\nTexto do produto\n\n---\n\nSó um parágrafo\n\n"
                       "---\n\n## Fim\n"));
    SlideSidebar list(session);
    const auto slideAt = [&](int at) { return session.deck().slides.peek()[std::size_t(at)]; };
    const auto sourceEdit = [&](const QString& from, const QString& to) {
        return [&, from, to] {
            QString text = session.sourceText();
            ASSERT_TRUE(text.contains(from)) << from.toStdString();
            session.setSourceText(text.replace(from, to));
        };
    };
    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Edit> edits = {
        {"typing in a heading",
         sourceEdit(QStringLiteral("## Mercado"), QStringLiteral("## Mercado novo"))},
        {"a heading's text set in the model",
         [&] { slideAt(2)->blocks.peek().front()->text.set(QStringLiteral("Produto *forte*")); }},
        {"a heading turned into a paragraph",
         [&] { slideAt(2)->blocks.peek().front()->kind.set(BlockKind::paragraph); }},
        {"a slide commented out",
         sourceEdit(QStringLiteral("Só um parágrafo"), QStringLiteral("<!-- Só um parágrafo -->"))},
        {"a slide duplicated", [&] { session.duplicateSlide(1); }},
        {"a slide moved", [&] { session.moveSlides({0}, 4); }},
        {"a slide added", [&] { session.addSlide(SlideTemplate::section, 2); }},
        {"a slide removed", [&] { session.deleteSlide(1); }},
        {"a separator typed into a slide",
         sourceEdit(QStringLiteral("## Fim"), QStringLiteral("## Fim\n\n---\n\n## Depois"))},
        {"the blocks of a slide replaced", [&] { slideAt(0)->blocks.set({}); }},
        {"a heading of two lines",
         [&] { slideAt(3)->blocks.peek().front()->text.set(QStringLiteral("Um\nDois")); }},
        {"undo", [&] { fixture.undo.undo(); }},
        {"undo again", [&] { fixture.undo.undo(); }},
        {"redo", [&] { fixture.undo.redo(); }},
    };
    ASSERT_EQ(lines(shownRows(list)), lines(expectedRows(session.deck())));
    for (const Edit& edit : edits) {
        edit.apply();
        testing::runEvents(20);
        session.commit();
        testing::runEvents(20);
        EXPECT_EQ(lines(shownRows(list)), lines(expectedRows(session.deck()))) << edit.name;
    }
}

}  // namespace
}  // namespace lumora
