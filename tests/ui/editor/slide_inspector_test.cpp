// The inspector and the layout group against a real session: the placeholder, the lit
// tile and its sentence, the "Mudar layout" step, and a fresh form per slide.
#include "tests/ui/editor/editor_support.h"
#include "ui/editor/blocks_section.h"
#include "ui/editor/layout_section.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::EditorFixture;
using testing::spin;

TEST(SlideInspector, EmptyDeckShowsOnlyThePlaceholder) {
    EditorFixture f(QStringLiteral("---\ntitle: Vazio\n---\n"));
    ASSERT_TRUE(f.session->deck().slides.get().empty());
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_TRUE(f.inspector->placeholder()->isVisible());
    const auto labels = f.inspector->placeholder()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QStringLiteral("Escolha um slide à esquerda");
    }));
    testing::savePNG(*f.inspector, "empty_deck_placeholder");
}

TEST(SlideInspector, AutomaticTileNamesTheEffectiveLayoutByPosition) {
    EditorFixture f(QStringLiteral("# Um\n\nTexto\n\n---\n\n# Dois\n\n- a\n- b\n"));
    LayoutSection* layouts = f.editor()->layouts();
    ASSERT_EQ(layouts->tiles().size(), 6u);
    EXPECT_TRUE(layouts->tiles()[0]->isLit());
    EXPECT_EQ(layouts->description(), QStringLiteral("O Lumora escolhe pelo conteúdo: abertura."));
    f.session->select(1);
    spin(20);
    const QString second = f.editor()->layouts()->description();
    EXPECT_TRUE(second.startsWith(QStringLiteral("O Lumora escolhe pelo conteúdo: ")));
    EXPECT_NE(second, QStringLiteral("O Lumora escolhe pelo conteúdo: abertura."));
}

TEST(SlideInspector, TilesCompareWithTheExplicitLayoutAndCommitOnce) {
    EditorFixture f(QStringLiteral("@layout cover\n# Um\n"));
    LayoutSection* layouts = f.editor()->layouts();
    // The explicit layout equals what the automatic rule would choose: its own tile lights.
    EXPECT_FALSE(layouts->tiles()[0]->isLit());
    EXPECT_TRUE(layouts->tiles()[1]->isLit());
    EXPECT_EQ(layouts->description(), QStringLiteral("O primeiro slide, com o título grande."));
    f.click(layouts->tiles()[0]);
    EXPECT_EQ(f.slide().layout.get(), std::nullopt);
    EXPECT_EQ(f.undoText(), QStringLiteral("Mudar layout"));
    EXPECT_EQ(f.undo.count(), 1);
    f.click(f.editor()->layouts()->tiles()[0]);
    EXPECT_EQ(f.undo.count(), 1);
    f.click(f.editor()->layouts()->tiles()[4]);
    EXPECT_EQ(f.slide().layout.get(), SlideLayout::center);
    EXPECT_TRUE(f.document->text().contains(QStringLiteral("@layout center")));
    EXPECT_TRUE(f.editor()->layouts()->tiles()[4]->isLit());
}

TEST(SlideInspector, AnotherSlideStartsAFreshForm) {
    EditorFixture f(QStringLiteral("![x](filme.mp4)\n\n---\n\n# Dois\n"));
    SlideEditor* first = f.editor();
    first->editImage(f.slide().blocks.get().front());
    ASSERT_TRUE(first->imageNotice().has_value());
    EXPECT_TRUE(first->blocks()->noticeLabel()->isVisible());
    f.session->select(1);
    spin(20);
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_FALSE(f.editor()->imageNotice().has_value());
    f.session->select(0);
    spin(20);
    EXPECT_FALSE(f.editor()->imageNotice().has_value());
    EXPECT_FALSE(f.editor()->blocks()->noticeLabel()->isVisible());
}

}  // namespace
}  // namespace lumora::ui
