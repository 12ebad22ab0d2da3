// ART prompts: reading them from raw blocks, placeholders, and inserting pictures.
#include "deck/art_prompt_block.h"
#include "deck/slide.h"
#include "deck_test_print.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

std::shared_ptr<Block> block(BlockKind kind, const QString& text = {}) {
    auto result = std::make_shared<Block>(kind, QUuid::createUuid());
    result->text.set(text);
    return result;
}

std::shared_ptr<Block> image(const QString& path) {
    auto result = block(BlockKind::image);
    result->imagePath.set(path);
    return result;
}

std::shared_ptr<Slide> slideWith(BlockList blocks) {
    auto slide = std::make_shared<Slide>();
    slide->blocks.set(std::move(blocks));
    return slide;
}

QString comment(const QString& prompt) {
    return ArtPromptBlock::commentText(prompt);
}

TEST(ArtPrompt, ReadingPrompts) {
    const std::pair<const char*, std::optional<const char*>> cases[] = {
        {"<!--ART:gato-->", "gato"},
        {"  <!-- ART:  um gato  -->  ", "um gato"},
        {"<!-- ART:\nlinha 1\nlinha 2\n-->", "linha 1\nlinha 2"},
        {"<!-- art: gato -->", std::nullopt},
        {"<!-- ART gato -->", std::nullopt},
        {"<!-- ART: \n  -->", std::nullopt},
        {"<!-- ART: gato --> depois", std::nullopt},
        {"<!-- ART: a --> <!-- ART: b -->", "a --> <!-- ART: b"},
        {"<!-- ART: a -->\n\n", "a"},
        {"<!-- ART: -->", std::nullopt},
        {"<!--ART:-->-->", "-->"},
    };
    for (const auto& [text, expected] : cases) {
        const auto prompt = ArtPromptBlock::promptIn(QString::fromUtf8(text));
        if (expected) {
            EXPECT_EQ(prompt, QString::fromUtf8(*expected)) << text;
        } else {
            EXPECT_EQ(prompt, std::nullopt) << text;
        }
    }
}

TEST(ArtPrompt, LongBlankRunsInsideAPromptAreReadInOnePass) {
    const QString blanks(200000, QLatin1Char(' '));
    EXPECT_EQ(ArtPromptBlock::promptIn("<!-- ART: a" + blanks + "b -->"), "a" + blanks + "b");
    EXPECT_EQ(ArtPromptBlock::promptIn("<!-- ART: a" + blanks + "b --> c"), std::nullopt);
}

TEST(ArtPrompt, Fingerprints) {
    EXPECT_EQ(ArtPromptBlock::fingerprintOf(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de"));
    EXPECT_NE(ArtPromptBlock::fingerprintOf(QStringLiteral("Gato")),
              ArtPromptBlock::fingerprintOf(QStringLiteral("gato")));
    EXPECT_NE(ArtPromptBlock::fingerprintOf(QStringLiteral("um  gato")),
              ArtPromptBlock::fingerprintOf(QStringLiteral("um gato")));
}

TEST(ArtPrompt, PicturesAreTiedByTheirMarker) {
    const QString fingerprint = ArtPromptBlock::fingerprintOf(QStringLiteral("gato"));
    const auto tied = block(BlockKind::raw, comment(QStringLiteral("gato")));
    const auto loose = block(BlockKind::raw, comment(QStringLiteral("gato")));
    const auto slide = slideWith({
        tied,
        block(BlockKind::raw,
              ArtPromptBlock::resultMarkerText(fingerprint, QStringLiteral("images/a b.png"))),
        image(QStringLiteral("images/a b.png")),
        loose,
        block(BlockKind::raw, QStringLiteral("<!-- ART-RESULT: ") + fingerprint +
                                  QStringLiteral(" images/c.png  -->")),
        image(QStringLiteral("images/c.png")),
    });
    const auto prompts = slide->artPrompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].id, tied->id);
    EXPECT_EQ(prompts[0].generatedPath, QStringLiteral("images/a b.png"));
    EXPECT_EQ(prompts[1].id, loose->id);
    EXPECT_EQ(prompts[1].fingerprint, fingerprint);
    EXPECT_EQ(prompts[1].generatedPath, std::nullopt);

    // Only the waiting prompt gets a placeholder, in its own place and with its id.
    const BlockList drawn = slide->contentBlocks();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0], tied);
    EXPECT_EQ(drawn[3]->kind.get(), BlockKind::image);
    EXPECT_EQ(drawn[3]->id, loose->id);
    EXPECT_TRUE(drawn[3]->imagePath.get().startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(drawn[3]->imagePath.get().endsWith(QStringLiteral("/art-placeholder.png")));
    EXPECT_EQ(drawn[3]->imageAlt.get(), QStringLiteral("inline fit"));
    EXPECT_EQ(slide->blocks.get()[3], loose);
}

TEST(ArtPrompt, AlternativeTextFollowsTheSlide) {
    EXPECT_EQ(Slide().artImageAlt(), QStringLiteral("fit"));
    const auto alone = slideWith({block(BlockKind::raw, comment(QStringLiteral("gato")))});
    EXPECT_EQ(alone->contentBlocks()[0]->imageAlt.get(), QStringLiteral("fit"));
    EXPECT_EQ(slideWith({block(BlockKind::paragraph, QStringLiteral("a")),
                         block(BlockKind::raw, comment(QStringLiteral("gato")))})
                  ->artImageAlt(),
              QStringLiteral("right fit"));
    EXPECT_EQ(slideWith({block(BlockKind::column), block(BlockKind::code, QStringLiteral("x"))})
                  ->artImageAlt(),
              QStringLiteral("inline fit"));
    EXPECT_EQ(slideWith({block(BlockKind::code, QStringLiteral("x"))})->artImageAlt(),
              QStringLiteral("fit"));
    EXPECT_TRUE(Slide().contentBlocks().empty());
}

TEST(ArtPrompt, InsertingANewPrompt) {
    const auto slide = slideWith({block(BlockKind::paragraph, QStringLiteral("texto"))});
    EXPECT_THROW(slide->insertArt(QStringLiteral("p.png"), QStringLiteral("a --> b"), std::nullopt,
                                  std::nullopt),
                 ArtInsertError);
    EXPECT_EQ(slide->blocks.get().size(), 1u);

    const auto picture = slide->insertArt(QStringLiteral("p.png"), QStringLiteral("gato"),
                                          std::nullopt, std::nullopt);
    const BlockList& blocks = slide->blocks.get();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[1]->text.get(), QStringLiteral("<!-- ART: gato -->"));
    EXPECT_EQ(blocks[2]->text.get(), QStringLiteral("<!-- ART-RESULT: ") +
                                         ArtPromptBlock::fingerprintOf(QStringLiteral("gato")) +
                                         QStringLiteral(" p.png -->"));
    EXPECT_EQ(blocks[3], picture);
    EXPECT_EQ(picture->imageAlt.get(), QStringLiteral("right fit"));
    EXPECT_EQ(slide->artPrompts()[0].generatedPath, QStringLiteral("p.png"));
}

TEST(ArtPrompt, RegeneratingReplacesThePictureOfThePrompt) {
    const auto slide = slideWith({});
    slide->insertArt(QStringLiteral("a.png"), QStringLiteral("gato"), std::nullopt, std::nullopt);
    const QUuid commentId = slide->blocks.get()[0]->id;

    slide->insertArt(QStringLiteral("b.png"), QStringLiteral("gato"), commentId, std::nullopt);
    ASSERT_EQ(slide->blocks.get().size(), 3u);
    EXPECT_EQ(slide->blocks.get()[0]->id, commentId);
    EXPECT_EQ(slide->blocks.get()[2]->imagePath.get(), QStringLiteral("b.png"));

    // A changed request rewrites the comment and the marker's fingerprint.
    slide->insertArt(QStringLiteral("c.png"), QStringLiteral("cão"), commentId,
                     QStringLiteral("gato"));
    ASSERT_EQ(slide->blocks.get().size(), 3u);
    EXPECT_EQ(slide->blocks.get()[0]->text.get(), QStringLiteral("<!-- ART: cão -->"));
    EXPECT_EQ(slide->artPrompts()[0].generatedPath, QStringLiteral("c.png"));

    // A comment that changed meanwhile, or that is gone, stops the insertion.
    const auto before = slide->blocks.get();
    EXPECT_THROW(slide->insertArt(QStringLiteral("d.png"), QStringLiteral("x"), commentId,
                                  QStringLiteral("gato")),
                 ArtInsertError);
    EXPECT_THROW(slide->insertArt(QStringLiteral("d.png"), QStringLiteral("cão"),
                                  QUuid::createUuid(), std::nullopt),
                 ArtInsertError);
    EXPECT_THROW(slide->insertArt(QStringLiteral("d.png"), QStringLiteral("a-->"), commentId,
                                  QStringLiteral("cão")),
                 ArtInsertError);
    EXPECT_EQ(slide->blocks.get(), before);
    EXPECT_EQ(slide->blocks.get()[0]->text.get(), QStringLiteral("<!-- ART: cão -->"));
}

TEST(ArtPrompt, AHandEditedPromptLeavesTheOldPictureInPlace) {
    const auto slide = slideWith({});
    slide->insertArt(QStringLiteral("a.png"), QStringLiteral("gato"), std::nullopt, std::nullopt);
    const QUuid commentId = slide->blocks.get()[0]->id;
    slide->blocks.get()[0]->text.set(comment(QStringLiteral("gato preto")));
    EXPECT_EQ(slide->artPrompts()[0].generatedPath, std::nullopt);
    slide->insertArt(QStringLiteral("b.png"), QStringLiteral("gato preto"), commentId,
                     std::nullopt);
    EXPECT_EQ(slide->blocks.get().size(), 5u);
    EXPECT_EQ(slide->blocks.get()[4]->imagePath.get(), QStringLiteral("a.png"));
}

}  // namespace
}  // namespace lumora
