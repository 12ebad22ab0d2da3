// Copying a deck's relative images when its file moves to another folder.
#include "document/file/document_image_transfer.h"
#include "deck/deck_parser.h"
#include "package_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::Scratch;

TEST(ImageTransfer, CopiesReportsAndNeverOverwrites) {
    const Scratch scratch;
    scratch.write(QStringLiteral("old/fotos/a b.png"), "A");
    scratch.write(QStringLiteral("old/c.png"), "C");
    scratch.write(QStringLiteral("new/c.png"), "different");
    const auto deck = DeckParser::parse(QStringLiteral(
        "# One\n\n![](fotos/a%20b.png?x=1)\n\n---\n\n![](fotos/a%20b.png)\n\n![](a.png)\n\n"
        "![](c.png)\n\n![](../up.png)\n\n![](https://e.com/x.png)\n\n![](/abs.png)\n"));
    const QStringList problems = DocumentImageTransfer::copyReferencedImages(
        *deck, scratch.path(QStringLiteral("old")), scratch.path(QStringLiteral("new")));
    EXPECT_EQ(problems,
              (QStringList{QStringLiteral("a.png: arquivo de origem ausente"),
                           QStringLiteral("c.png: já existe um arquivo diferente no destino")}));
    QFile copied(scratch.path(QStringLiteral("new/fotos/a b.png")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("A"));
    EXPECT_TRUE(
        DocumentImageTransfer::copyReferencedImages(*deck, scratch.path(QStringLiteral("old")),
                                                    scratch.path(QStringLiteral("new/../old/.")))
            .isEmpty());
}

}  // namespace
}  // namespace lumora
