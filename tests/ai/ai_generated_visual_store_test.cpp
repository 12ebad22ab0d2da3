#include "ai/ai_generated_visual_store.h"

#include "platform/ai_error.h"
#include "platform/file_system_error.h"
#include "tests/ai/records/record_coding.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Format = AIGeneratedVisual::Format;

QByteArray png(QColor colour) {
    return testing::png(3, 2, colour);
}

AIGeneratedVisual imageVisual(const QString& id, const QByteArray& bytes) {
    return {
        id,          0,        Format::image, std::nullopt, QString::fromLatin1(bytes.toBase64()),
        "image/png", "um gato"};
}

QString failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AIGeneratedVisualStore, StoresEqualPicturesOnceByContent) {
    QTemporaryDir deck;
    const QByteArray red = png(Qt::red);
    const QString first = AIGeneratedVisualStore::imagePath(imageVisual("a", red), deck.path());
    EXPECT_TRUE(first.startsWith(QStringLiteral("images/visual-")));
    EXPECT_EQ(first.size(), QStringLiteral("images/visual-.png").size() + 64);
    EXPECT_EQ(contents(deck.filePath(first)), red);

    // The same bytes under another id: the same path, nothing written again.
    QFile::setPermissions(deck.filePath(first), QFileDevice::ReadOwner);
    EXPECT_EQ(AIGeneratedVisualStore::imagePath(imageVisual("b", red), deck.path()), first);

    // Another file where this picture belongs is left alone.
    const QByteArray blue = png(Qt::blue);
    const QString other = AIGeneratedVisualStore::imagePath(imageVisual("c", blue), deck.path());
    QFile::setPermissions(deck.filePath(other), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QByteArray& planted :
         {blue.left(blue.size() - 1), QByteArray(blue).replace(20, 1, "x")}) {
        QFile file(deck.filePath(other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(planted);
        file.close();
        EXPECT_EQ(failure([&] {
                      AIGeneratedVisualStore::imagePath(imageVisual("d", blue), deck.path());
                  }),
                  QStringLiteral("Já existe uma imagem diferente no destino."));
        EXPECT_EQ(contents(deck.filePath(other)), planted);
    }
}

TEST(AIGeneratedVisualStore, MakesOneBlockPerVisual) {
    const AIGeneratedVisual ascii{
        "a",          1,      Format::ascii, QStringLiteral("\n  +--+\n  |  |\n"), std::nullopt,
        std::nullopt, "caixa"};
    const auto code = AIGeneratedVisualStore::block(ascii, std::nullopt);
    EXPECT_EQ(code->kind.get(), BlockKind::code);
    EXPECT_EQ(code->language.get(), QStringLiteral("ascii"));
    EXPECT_EQ(code->text.get(), *ascii.source);

    AIGeneratedVisual mermaid = ascii;
    mermaid.format = Format::mermaid;
    const auto diagram = AIGeneratedVisualStore::block(mermaid, std::nullopt);
    EXPECT_EQ(diagram->kind.get(), BlockKind::mermaid);
    EXPECT_TRUE(diagram->language.get().isEmpty());
    EXPECT_NE(diagram->id, code->id);

    QTemporaryDir deck;
    const AIGeneratedVisual picture = imageVisual("p", png(Qt::green));
    EXPECT_EQ(failure([&] { AIGeneratedVisualStore::block(picture, std::nullopt); }),
              QStringLiteral("Salve a apresentação antes de inserir a imagem gerada."));
    const auto image = AIGeneratedVisualStore::block(picture, deck.path());
    EXPECT_EQ(image->kind.get(), BlockKind::image);
    EXPECT_EQ(image->imageAlt.get(), QStringLiteral("inline fit"));
    EXPECT_TRUE(QFile::exists(deck.filePath(image->imagePath.get())));

    AIGeneratedVisual withSource = picture;
    withSource.source = QStringLiteral("graph TD");
    QTemporaryDir untouched;
    EXPECT_EQ(failure([&] { AIGeneratedVisualStore::block(withSource, untouched.path()); }),
              QStringLiteral("Uma imagem gerada não contém código de diagrama."));
    EXPECT_TRUE(QDir(untouched.path()).isEmpty());
}

}  // namespace
}  // namespace lumora
