// The text-styles group and its cards against a real session: the add menu and its
// sections, keys and knobs writing only their own run, the remainder line, the options
// menu, and one undo step per knob drag however slow.
#include "ui/editor/styles_section.h"
#include "tests/ui/editor/editor_support.h"
#include "ui/controls/parameter_knob.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/slide_style_card.h"

#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::EditorFixture;
using testing::spin;

StylesSection* styles(EditorFixture& f) {
    return f.editor()->styles();
}

QString declaration(EditorFixture& f, std::size_t index = 0) {
    return f.slide().styles.get().at(index)->value.get();
}

QStringList menuSections(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("[") + action->text() + "]"
                                        : action->text());
    }
    return texts;
}

TEST(StylesSection, AddMenuSplitsByTheSlidesKindsAndNamesTheStep) {
    EditorFixture f(QStringLiteral("# Título\n\nTexto\n"));
    EXPECT_TRUE(styles(f)->cards().empty());
    const QStringList entries = menuSections(styles(f)->addMenu());
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0], QStringLiteral("[Neste slide]"));
    EXPECT_EQ(entries[1], QStringLiteral("Títulos"));
    EXPECT_TRUE(entries.contains(QStringLiteral("[Outros conteúdos]")));
    EXPECT_LT(entries.indexOf(QStringLiteral("Texto")),
              entries.indexOf(QStringLiteral("[Outros conteúdos]")));
    ASSERT_TRUE(f.choose(styles(f)->addMenu(), QStringLiteral("Títulos")));
    spin(20);
    EXPECT_EQ(f.undoText(), QStringLiteral("Ajustar estilo: títulos"));
    ASSERT_EQ(styles(f)->cards().size(), 1u);
    EXPECT_EQ(f.slide().styles.get()[0]->key.get(), QStringLiteral("header"));
    EXPECT_TRUE(declaration(f).isEmpty());
    EXPECT_FALSE(menuSections(styles(f)->addMenu()).contains(QStringLiteral("Títulos")));
}

TEST(StylesSection, RemovalGoesByEntryAndUnknownKeysStillGetCards) {
    EditorFixture f(
        QStringLiteral("[.text: alignment(center)]\n[.text: kern(1)]\n"
                       "[.footnote: glow(3)]\n\nTexto\n"));
    ASSERT_EQ(styles(f)->cards().size(), 3u);
    SlideStyleCard* unknown = styles(f)->cards()[2];
    EXPECT_EQ(unknown->titleLabel()->text(), QStringLiteral("ESTILO · FOOTNOTE"));
    EXPECT_EQ(unknown->remainderLabel(), nullptr);
    EXPECT_EQ(menuSections(unknown->optionsMenu()), QStringList{"Remover"});
    ASSERT_TRUE(f.choose(styles(f)->cards()[0]->optionsMenu(), QStringLiteral("Remover")));
    spin(20);
    ASSERT_EQ(f.slide().styles.get().size(), 2u);
    EXPECT_EQ(declaration(f), QStringLiteral("kern(1)"));
    EXPECT_EQ(f.undoText(), QStringLiteral("Remover estilo"));
    EXPECT_EQ(styles(f)->cards().size(), 2u);
}

TEST(SlideStyleCard, KeysLightTheRunAndWriteOnlyTheirOwn) {
    EditorFixture f(
        QStringLiteral("[.header: x(a)b), alignment(right), y-alignment(left)]\n\n"
                       "# Título\n"));
    SlideStyleCard* card = styles(f)->cards()[0];
    const auto keys = card->keys(QStringLiteral("alignment"));
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_FALSE(keys[0]->isLit());
    EXPECT_TRUE(keys[3]->isLit());
    EXPECT_EQ(keys[3]->toolTip(), QStringLiteral("Alinhamento: Direita"));
    // A value stops at the first ")": the rest shows in the remainder.
    EXPECT_TRUE(card->remainderLabel()->isVisible());
    EXPECT_TRUE(card->remainderLabel()->text().startsWith("Também definido no Markdown: x(a)"));
    f.click(keys[2]);
    EXPECT_EQ(declaration(f), QStringLiteral("x(a)b), alignment(center), y-alignment(left)"));
    EXPECT_EQ(f.undoText(), QStringLiteral("Estilo: alinhamento"));
    f.click(styles(f)->cards()[0]->keys(QStringLiteral("alignment"))[0]);
    EXPECT_EQ(declaration(f), QStringLiteral("x(a)b), y-alignment(left)"));
    EXPECT_TRUE(styles(f)->cards()[0]->keys(QStringLiteral("alignment"))[0]->isLit());
}

TEST(SlideStyleCard, KnobsSnapAndRemoveAtNeutralOnlyWhereTheControlSaysSo) {
    EditorFixture f(QStringLiteral("[.header: kern(2)]\n[.text: kern(2)]\n\n# T\n\nTexto\n"));
    SlideStyleCard* header = styles(f)->cards()[0];
    SlideStyleCard* text = styles(f)->cards()[1];
    const auto property = [](const QString& selector, const QString& key) {
        for (const auto& p : SlideStyleCatalog::selector(selector)->properties) {
            if (p.key == key) {
                return p;
            }
        }
        return SlideStyleCatalog::Property{};
    };
    struct Case {
        SlideStyleCard* card;
        QString selector;
        QString key;
        double reported;
        QString expected;
        std::size_t entry;
    };
    const std::vector<Case> cases{
        {header, "header", "text-scale", 1.2372, "kern(2), text-scale(1.25)", 0},
        {header, "header", "text-scale", 1.02, "kern(2)", 0},
        {header, "header", "text-scale", 1.03, "kern(2), text-scale(1.05)", 0},
        {header, "header", "line-height", 2.6, "kern(2), text-scale(1.05), line-height(3)", 0},
        {header, "header", "kern", 0, "kern(0), text-scale(1.05), line-height(3)", 0},
        {text, "text", "kern", 0, "", 1},
    };
    for (const Case& c : cases) {
        c.card->turn(property(c.selector, c.key), c.reported);
        EXPECT_EQ(declaration(f, c.entry), c.expected) << c.key.toStdString() << c.reported;
    }
    spin(20);
    ParameterKnob* scale = styles(f)->cards()[1]->knob(QStringLiteral("text-scale"));
    ASSERT_NE(scale, nullptr);
    // At the default: the neutral value, dimmed.
    EXPECT_DOUBLE_EQ(scale->value(), 1.0);
    EXPECT_GE(scale->minimumWidth(), 84);
}

TEST(SlideStyleCard, OptionsMoveTheEntryOrRestoreIt) {
    EditorFixture f(QStringLiteral("[.header: alignment(center), custom(1)]\n\n# T\n"));
    SlideStyleCard* card = styles(f)->cards()[0];
    ASSERT_TRUE(f.choose(card->optionsMenu(), QStringLiteral("Texto")));
    EXPECT_EQ(f.slide().styles.get()[0]->key.get(), QStringLiteral("text"));
    EXPECT_EQ(declaration(f), QStringLiteral("alignment(center), custom(1)"));
    EXPECT_EQ(f.undoText(), QStringLiteral("Mudar alvo do estilo"));
    spin(20);
    ASSERT_TRUE(f.choose(styles(f)->cards()[0]->optionsMenu(), QStringLiteral("Voltar ao padrão")));
    EXPECT_TRUE(declaration(f).isEmpty());
    EXPECT_EQ(f.undoText(), QStringLiteral("Restaurar estilo"));
}

TEST(SlideStyleCard, ASlowKnobDragIsOneUndoStep) {
    EditorFixture f(QStringLiteral("[.header: line-height(4)]\n\n# T\n"));
    ParameterKnob* knob = styles(f)->cards()[0]->knob(QStringLiteral("line-height"));
    ASSERT_NE(knob, nullptr);
    QWidget* dial = knob->findChild<QWidget*>(QStringLiteral("dial"));
    ASSERT_NE(dial, nullptr);
    const QPoint centre = dial->rect().center();
    QTest::mousePress(dial, Qt::LeftButton, {}, centre);
    for (int step = 1; step <= 3; ++step) {
        QTest::mouseMove(dial, centre + QPoint(12 * step, 0));
        // Longer than the session's debounce between two values.
        spin(400);
    }
    QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(36, 0));
    spin(400);
    EXPECT_NE(declaration(f), QStringLiteral("line-height(4)"));
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undoText(), QStringLiteral("Editar apresentação"));
    f.undo.undo();
    spin(20);
    EXPECT_EQ(declaration(f), QStringLiteral("line-height(4)"));
}

TEST(StylesSection, CataloguedAndUnknownCards) {
    EditorFixture f(
        QStringLiteral("[.header: alignment(center), text-scale(1.2), extra(9)]\n"
                       "[.list: bullet-character(▸)]\n[.footnote: glow(3)]\n\n"
                       "# Título\n\n- um\n- dois\n"));
    spin(50);
    testing::savePNG(*styles(f), "style_cards");
}

}  // namespace
}  // namespace lumora::ui
