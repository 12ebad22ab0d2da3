// Saving, updating, renaming and deleting the deck's image presets from a session: one undo
// step each, nothing changed when refused.
#include "bitmap/deck_image_presets.h"
#include "session_support.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Case = DocumentImagePresetsError::Case;
using testing::SessionFixture;

template <typename F>
std::optional<Case> failure(F&& action) {
    try {
        action();
    } catch (const DocumentImagePresetsError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

BitmapEditingSettings nes() {
    BitmapEditingSettings settings;
    settings.paletteID = QStringLiteral("nes");
    settings.pixelSize = 3;
    return settings;
}

TEST(SessionImagePresets, SaveRenameDeleteAreUndoSteps) {
    SessionFixture f;
    const QString text = QStringLiteral("---\ntheme:   Dark\n---\n\n# A\n");
    const auto document = f.open(text);
    const QUuid id = f.session->saveImagePreset(QStringLiteral("  Retro "), nes());
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Salvar preset de imagem"));
    EXPECT_TRUE(document->text().startsWith(
        QStringLiteral("---\ntheme:   Dark\nlumora-image-presets: {\"presets\":[{\"id\":\"")));
    auto catalog = imagePresetCatalog(f.session->deck());
    ASSERT_EQ(catalog.presets.size(), 1u);
    EXPECT_EQ(catalog.presets.front(), (DocumentImagePreset{id, QStringLiteral("Retro"), nes()}));

    EXPECT_EQ(failure([&] { f.session->saveImagePreset(QStringLiteral("retro"), nes()); }),
              Case::duplicateName);
    EXPECT_EQ(failure([&] { f.session->saveImagePreset(QStringLiteral("Novo\n"), nes()); }),
              Case::invalidName);
    EXPECT_EQ(failure([&] { f.session->saveImagePreset(QString(81, u'a'), nes()); }),
              Case::invalidName);
    EXPECT_EQ(failure([&] { f.session->removeImagePreset(QUuid::createUuid()); }),
              Case::missingPreset);
    EXPECT_EQ(f.undo.count(), 1);

    const int steps = f.undo.count();
    EXPECT_EQ(f.session->saveImagePreset(QStringLiteral("Retro"), nes(), id), id);
    EXPECT_EQ(f.undo.count(), steps);  // the same text registers no step
    f.session->saveImagePreset(QStringLiteral("RETRO"), nes(), id);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Atualizar preset de imagem"));
    EXPECT_EQ(imagePresetCatalog(f.session->deck()).presets.front().name, QStringLiteral("RETRO"));

    f.session->removeImagePreset(id);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Excluir preset de imagem"));
    EXPECT_EQ(document->text(), text);
    f.undo.undo();
    EXPECT_EQ(imagePresetCatalog(f.session->deck()).presets.size(), 1u);
}

TEST(SessionImagePresets, AHundredPresetsRefuseANewOneButNotAnUpdate) {
    SessionFixture f;
    f.open(QStringLiteral("# A\n"));
    DocumentImagePresets full;
    for (int i = 0; i < 100; ++i) {
        full.presets.push_back({QUuid::createUuid(), QStringLiteral("P%1").arg(i), nes()});
    }
    f.session->deck().setValue(kImagePresetsHeaderKey, full.encodedMetadata());
    EXPECT_EQ(failure([&] { f.session->saveImagePreset(QStringLiteral("Mais um"), nes()); }),
              Case::tooMany);
    const QUuid last = full.presets.back().id;
    EXPECT_EQ(f.session->saveImagePreset(QStringLiteral("Último"), nes(), last), last);
}

TEST(SessionImagePresets, UnreadableCatalogueBlocksEveryChange) {
    SessionFixture f;
    const QString text =
        QStringLiteral("lumora-image-presets: {\"presets\":[],\"version\":2,\"x\":1}\n\n# A\n");
    const auto document = f.open(text);
    EXPECT_EQ(failure([&] { f.session->saveImagePreset(QStringLiteral("Retro"), nes()); }),
              Case::unsupportedVersion);
    EXPECT_EQ(failure([&] { f.session->removeImagePreset(QUuid::createUuid()); }),
              Case::unsupportedVersion);
    EXPECT_EQ(f.undo.count(), 0);
    EXPECT_EQ(document->text(), text);
}

}  // namespace
}  // namespace lumora
