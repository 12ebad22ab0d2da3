// Slides and blocks added, removed and moved, images chosen; presenting and exporting.
#include "deck/deck_writer.h"
#include "session_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::SessionFixture;

const QString kThree = QStringLiteral("# A\n\n---\n\n# B\n\n---\n\n# C\n");

QStringList titles(DocumentSession& session) {
    QStringList result;
    for (const auto& slide : session.deck().slides.get()) {
        result.append(slide->displayTitle());
    }
    return result;
}

TEST(SlideOperations, DeleteRules) {
    SessionFixture f;
    f.open(QStringLiteral("# Só\n"));
    f.session->deleteSlide(0);
    EXPECT_EQ(f.session->notice(),
              QStringLiteral("Uma apresentação precisa de pelo menos um slide."));
    EXPECT_EQ(f.undo.count(), 0);
    f.open(kThree);
    f.session->deleteSlide(7);
    EXPECT_EQ(f.session->notice(), std::nullopt);
    f.session->deleteSlide(2);
    EXPECT_EQ(titles(*f.session), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(f.session->index(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Remover slide"));
}

TEST(SlideOperations, MovesKeepSeparators) {
    SessionFixture f;
    const auto document = f.open(kThree);
    f.session->moveSlide(1, -1);
    EXPECT_EQ(titles(*f.session),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    // The new first slide lost its separator; the old first one gained "---".
    EXPECT_EQ(document->text(), QStringLiteral("\n# B\n\n---\n# A\n\n---\n\n# C\n"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Reordenar slides"));
    f.session->moveSlides({2, 0}, 0);
    EXPECT_EQ(titles(*f.session),
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(f.session->index(), 0);
    const int steps = f.undo.count();
    f.session->moveSlides({1}, 1);
    EXPECT_EQ(f.undo.count(), steps);
    f.session->select(99);
    EXPECT_EQ(f.session->index(), 2);
}

TEST(SlideOperations, AddAndBlocks) {
    SessionFixture f;
    f.open(kThree);
    f.session->select(1);
    f.session->addSlide(SlideTemplate::bullets, std::nullopt);
    EXPECT_EQ(f.session->index(), 2);
    EXPECT_EQ(f.session->deck().slides.get()[2]->prefix, QStringList{QStringLiteral("---")});
    Slide& slide = *f.session->deck().slides.get()[0];
    f.session->addBlock(BlockKind::code, slide, nullptr);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Adicionar código"));
    const Block& first = *slide.blocks.get().front();
    f.session->moveBlock(first, slide, -1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Adicionar código"));
    f.session->duplicateBlock(first, slide);
    ASSERT_EQ(slide.blocks.get().size(), 3u);
    EXPECT_NE(slide.blocks.get()[1]->id, first.id);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Duplicar conteúdo"));
}

TEST(SlideOperations, ChoosingImages) {
    SessionFixture f;
    f.open(QStringLiteral("# A\n\n![](x.png)\n"));
    Block& image = *f.session->deck().slides.get()[0]->blocks.get()[1];
    f.session->chooseImage(image);
    EXPECT_EQ(f.session->notice(),
              QStringLiteral("Salve a apresentação uma vez antes de adicionar imagens. Assim o "
                             "Lumora sabe onde guardá-las."));
    const QString deckPath = f.scratch.path(QStringLiteral("Deck/talk.md"));
    f.open(QStringLiteral("# A\n\n![](x.png)\n"), deckPath);
    const QString logo = f.scratch.write(QStringLiteral("d/logo.png"), testing::pngBytes());
    f.chooser.files = {logo, logo, f.scratch.write(QStringLiteral("Deck/fotos/y.png"), "y")};
    Block& block = *f.session->deck().slides.get()[0]->blocks.get()[1];
    block.imageAlt.set(QString());
    f.session->chooseImage(block);
    EXPECT_EQ(block.imagePath.get(), QStringLiteral("imagens/logo.png"));
    EXPECT_EQ(block.imageAlt.get(), QStringLiteral("inline logo"));
    f.session->chooseImage(block);
    EXPECT_EQ(block.imagePath.get(), QStringLiteral("imagens/logo-2.png"));
    f.session->chooseImage(block);
    EXPECT_EQ(block.imagePath.get(), QStringLiteral("fotos/y.png"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Adicionar imagem"));
    EXPECT_EQ(f.session->imageURL(QStringLiteral("imagens/a.png")),
              f.scratch.path(QStringLiteral("Deck/imagens/a.png")));
    EXPECT_EQ(f.session->imageURL(QStringLiteral("https://e.com/a.png")),
              QStringLiteral("https://e.com/a.png"));
    EXPECT_EQ(f.session->imageURL(QString()), std::nullopt);
}

TEST(Actions, PresentRunsOnItsOwnParseAndEndsARunningShow) {
    SessionFixture f;
    f.open(QStringLiteral("# A\n\n---\n\n@ends-presentation\n\n# B\n"));
    f.session->present({}, nullptr);
    ASSERT_EQ(f.presentation->started.size(), 1u);
    const PresentationRequest& request = f.presentation->started.front();
    EXPECT_NE(request.deck, f.session->deckObject());
    EXPECT_EQ(request.ending.slideIndex, 1);
    EXPECT_EQ(request.ending.transition, SlideTransition::shutdown);
    EXPECT_DOUBLE_EQ(request.ending.dimming, 0.4);
    EXPECT_EQ(request.windowTitle, QStringLiteral("Apresentação — Lumora"));
    f.session->present({}, nullptr);
    EXPECT_EQ(f.presentation->stops, 1);
    EXPECT_EQ(f.presentation->started.size(), 1u);
}

TEST(Actions, PdfWithoutEffectAndHtmlPassNoChain) {
    SessionFixture f;
    f.open(QStringLiteral("# A\n"));
    f.session->exportDocument(true);
    EXPECT_TRUE(f.exporter->passes.empty());
    ASSERT_EQ(f.exporter->sources.size(), 1u);
}

TEST(Actions, Directory) {
    SessionFixture f;
    f.open(QStringLiteral("# A\n"), f.scratch.path(QStringLiteral("Talk.LUMORA")));
    EXPECT_EQ(f.session->directory(), f.scratch.path(QStringLiteral("Talk.LUMORA")));
    f.open(QStringLiteral("# A\n"), f.scratch.path(QStringLiteral("Talk.md")));
    EXPECT_EQ(f.session->directory(), f.scratch.path());
    f.open(QStringLiteral("# A\n"));
    EXPECT_EQ(f.session->directory(), std::nullopt);
}

}  // namespace
}  // namespace lumora
