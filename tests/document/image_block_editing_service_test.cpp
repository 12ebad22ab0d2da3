// Saving edited pictures, GIFs and AI art beside the deck through the session, and reading a
// block's original bytes within their limits.
#include "document/session/image_block_editing_service.h"

#include "platform/ai_error.h"
#include "platform/file_system_error.h"
#include "session_support.h"
#include "tests/support/gif_builder.h"
#include "tests/support/loopback_http_server.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace lumora {
namespace {

namespace Service = ImageBlockEditingService;
using Service::Snapshot;
using testing::SessionFixture;

const QString kDeck = QStringLiteral(
    "# A\n\n![foto right](fotos/a.png)\n\n```python\nprint()\n```\n\n<!-- ART: um gato -->\n");

QImage picture() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

template <typename F>
QString failure(F&& action) {
    try {
        action();
    } catch (const AIError& error) {
        return error.localizedDescription();
    } catch (const CancellationError&) {
        return QStringLiteral("cancelled");
    } catch (const FileSystemError&) {
        return QStringLiteral("file system");
    }
    return {};
}

struct Fixture : SessionFixture {
    std::shared_ptr<DeckDocument> document;
    QString deckPath;

    explicit Fixture(bool saved = true) {
        deckPath = scratch.path(QStringLiteral("Aula/aula.md"));
        document = open(kDeck, saved ? std::optional<QString>(deckPath) : std::nullopt);
    }
    Slide& slide() { return *session->deck().slides.get().front(); }
    std::shared_ptr<Block> block(int index) { return slide().blocks.get().at(index); }
    QStringList images() const {
        return QDir(scratch.path(QStringLiteral("Aula/images"))).entryList(QDir::Files);
    }
};

TEST(ImageBlockEditingService, SnapshotRefusesAChangedOrMovedBlock) {
    Fixture f;
    const Snapshot snapshot(f.block(1));
    EXPECT_EQ(failure([&] { snapshot.validate(f.slide()); }), QString());

    // Canonically equal text is the same text.
    const Snapshot code(f.block(2));
    const QString composed = QStringLiteral("caf\u00e9");
    f.block(1)->imageAlt.set(composed);
    const Snapshot accented(f.block(1));
    f.block(1)->imageAlt.set(QStringLiteral("cafe\u0301"));
    EXPECT_EQ(failure([&] { accented.validate(f.slide()); }), QString());

    const QString changed =
        QStringLiteral("O bloco mudou. Reabra a edição para conferir a versão atual.");
    f.block(1)->imageAlt.set(QStringLiteral("cafe\u0301 "));
    EXPECT_EQ(failure([&] { accented.validate(f.slide()); }), changed);
    f.block(2)->language.set(QStringLiteral("py"));
    EXPECT_EQ(failure([&] { code.validate(f.slide()); }), changed);
    f.block(2)->language.set(QStringLiteral("python"));
    EXPECT_EQ(failure([&] { code.validate(f.slide()); }), QString());
    // The same block moved to another slide.
    Slide other;
    other.blocks.set({f.block(2)});
    BlockList blocks = f.slide().blocks.get();
    blocks.erase(blocks.begin() + 2);
    f.slide().blocks.set(blocks);
    EXPECT_EQ(failure([&] { code.validate(f.slide()); }), changed);
}

TEST(ImageBlockEditingService, ReplacesOrInsertsBesideASavedDeck) {
    Fixture f;
    const auto code = f.block(2);
    const QUuid id = code->id;
    Service::save(picture(), *f.session, f.slide(), Snapshot(code), false,
                  QStringLiteral("diagrama"));
    ASSERT_EQ(f.images().size(), 1);
    const QString name = f.images().front();
    EXPECT_TRUE(name.startsWith(QStringLiteral("art-")) && name.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(name, name.toLower());
    EXPECT_EQ(f.block(2), code);
    EXPECT_EQ(code->id, id);
    EXPECT_EQ(code->kind.get(), BlockKind::image);
    EXPECT_EQ(code->imagePath.get(), QStringLiteral("images/") + name);
    EXPECT_EQ(code->imageAlt.get(), QStringLiteral("diagrama"));
    EXPECT_TRUE(code->text.get().isEmpty() && code->language.get().isEmpty());
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Substituir por imagem editada"));
    EXPECT_TRUE(f.document->text().contains(QStringLiteral("![diagrama](images/") + name + ")"))
        << f.document->text().toStdString();

    // An image keeps its own alt text; a copy goes right after the edited block.
    Service::save(picture(), *f.session, f.slide(), Snapshot(f.block(1)), true,
                  QStringLiteral("foto right"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Inserir imagem editada"));
    EXPECT_EQ(f.block(2)->kind.get(), BlockKind::image);
    EXPECT_EQ(f.block(2)->imageAlt.get(), QStringLiteral("foto right"));
    EXPECT_EQ(f.block(3), code);
    Service::save(picture(), *f.session, f.slide(), Snapshot(f.block(1)), false,
                  QStringLiteral("ignorado"));
    EXPECT_EQ(f.block(1)->imageAlt.get(), QStringLiteral("foto right"));

    // After the last block, and at the end without a snapshot.
    const auto last = f.slide().blocks.get().back();
    Service::save(picture(), *f.session, f.slide(), Snapshot(last), true, QString());
    EXPECT_EQ(f.slide().blocks.get().at(f.slide().blocks.get().size() - 2), last);
    Service::save(picture(), *f.session, f.slide(), std::nullopt, false, QStringLiteral("fim"));
    EXPECT_EQ(f.slide().blocks.get().back()->imageAlt.get(), QStringLiteral("fim"));
    EXPECT_EQ(f.images().size(), 5);

    Slide removed;
    EXPECT_EQ(failure([&] {
                  Service::save(picture(), *f.session, removed, std::nullopt, true, QString());
              }),
              QStringLiteral("O slide foi removido."));
    EXPECT_EQ(failure([&] {
                  Service::save(QImage(), *f.session, f.slide(), std::nullopt, true, QString());
              }),
              QStringLiteral("Não foi possível salvar a imagem editada."));
    EXPECT_EQ(f.images().size(), 5);
}

TEST(ImageBlockEditingService, UnsavedDecksAskWhereToSave) {
    Fixture f(false);
    const int steps = f.undo.count();
    const QString before = f.document->text();
    EXPECT_EQ(failure([&] {
                  Service::save(picture(), *f.session, f.slide(), Snapshot(f.block(1)), true,
                                QString());
              }),
              QStringLiteral("cancelled"));
    EXPECT_EQ(f.document->text(), before);
    EXPECT_EQ(f.undo.count(), steps);

    const QString chosen = f.scratch.path(QStringLiteral("a (1)/editada.png"));
    QDir().mkpath(QFileInfo(chosen).path());
    f.chooser.files = {chosen};
    Service::save(picture(), *f.session, f.slide(), Snapshot(f.block(1)), true, QString());
    ASSERT_EQ(f.chooser.savePanels.size(), 2u);
    const QStringList& panel = f.chooser.savePanels.back();
    EXPECT_EQ(panel.at(0), QStringLiteral("Salvar imagem editada"));
    EXPECT_EQ(panel.at(1), QStringLiteral("png"));
    EXPECT_TRUE(panel.at(2).startsWith(QStringLiteral("image-")) &&
                panel.at(2).endsWith(QStringLiteral(".png")) && panel.at(2).size() == 46);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(f.block(2)->imagePath.get(), QStringLiteral("file://") +
                                               f.scratch.path().replace(' ', "%20") +
                                               QStringLiteral("/a%20%281%29/editada.png"));

    // A GIF proposes its own name and is written unchanged.
    const QByteArray gif = testing::simpleAnimation(4, 4, 2);
    const QString gifFile = f.scratch.path(QStringLiteral("anim.gif"));
    f.chooser.files = {gifFile};
    Service::saveAnimatedGIF(gif, *f.session, f.slide(), Snapshot(f.block(1)), false, QString());
    EXPECT_EQ(f.chooser.savePanels.back().at(0), QStringLiteral("Salvar GIF editado"));
    EXPECT_TRUE(f.chooser.savePanels.back().at(2).endsWith(QStringLiteral(".gif")));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Substituir por GIF editado"));
    QFile written(gifFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), gif);
}

TEST(ImageBlockEditingService, SavesGIFsBesideASavedDeck) {
    Fixture f;
    Service::saveAnimatedGIF(testing::simpleAnimation(4, 4, 2), *f.session, f.slide(),
                             Snapshot(f.block(1)), true, QStringLiteral("anim"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Inserir GIF editado"));
    ASSERT_EQ(f.images().size(), 1);
    EXPECT_TRUE(f.images().front().startsWith(QStringLiteral("image-")));
    EXPECT_EQ(f.block(2)->imagePath.get(), QStringLiteral("images/") + f.images().front());
    EXPECT_NE(failure([&] {
                  Service::saveAnimatedGIF("GIF89a-nope", *f.session, f.slide(), std::nullopt, true,
                                           QString());
              }),
              QString());
    EXPECT_EQ(f.images().size(), 1);
}

TEST(ImageBlockEditingService, SavesArtThroughItsComment) {
    Fixture f;
    const auto comment = f.block(3);
    const ArtPromptBlock art = f.slide().artPrompts().front();
    const QString refused =
        QStringLiteral("O comentário ART mudou ou o pedido é inválido. Reabra a edição.");
    for (const QString& prompt :
         {QString(4001, u'g'), QStringLiteral("um --> gato"), QStringLiteral(" \n")}) {
        EXPECT_EQ(failure([&] {
                      Service::saveArt(picture(), prompt, *f.session, f.slide(), Snapshot(comment),
                                       art);
                  }),
                  refused);
    }
    EXPECT_TRUE(f.images().isEmpty());

    Service::saveArt(picture(), QString(4000, u'g'), *f.session, f.slide(), Snapshot(comment), art);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Inserir imagem ART"));
    ASSERT_EQ(f.images().size(), 1);
    const ArtPromptBlock inserted = f.slide().artPrompts().front();
    EXPECT_EQ(inserted.prompt, QString(4000, u'g'));
    EXPECT_EQ(inserted.generatedPath, QStringLiteral("images/") + f.images().front());

    // The comment changed since: refused before anything is written.
    EXPECT_EQ(failure([&] {
                  Service::saveArt(picture(), QStringLiteral("outro"), *f.session, f.slide(),
                                   Snapshot(comment), art);
              }),
              refused);
    EXPECT_EQ(f.images().size(), 1);
}

TEST(ImageBlockEditingService, OriginalDataStaysWithinItsLimits) {
    const QString tooLarge = QStringLiteral("A imagem excede 64 MB.");
    const QString notEditable = QStringLiteral("Este conteúdo não é uma imagem editável.");
    const QString unloadable =
        QStringLiteral("Não foi possível carregar a imagem ou ela excede 64 MB.");
    const auto load = [](NativeMediaSource::Location location) {
        return failure([&] { Service::originalData({NativeMediaSource::Kind::image, location}); });
    };

    QByteArray big(64'000'000, 'x');
    EXPECT_EQ(Service::originalData({NativeMediaSource::Kind::image,
                                     NativeMediaSource::Data{QStringLiteral("image/png"), big}})
                  .size(),
              64'000'000);
    big.append('x');
    EXPECT_EQ(load(NativeMediaSource::Data{QStringLiteral("image/png"), big}), tooLarge);

    testing::Scratch scratch;
    const QString file = scratch.write(QStringLiteral("a.png"), "bytes");
    EXPECT_EQ(Service::originalData({NativeMediaSource::Kind::image,
                                     NativeMediaSource::Local{QUrl::fromLocalFile(file), {}}}),
              QByteArray("bytes"));
    const QString fifo = scratch.path(QStringLiteral("fifo.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(load(NativeMediaSource::Local{QUrl::fromLocalFile(fifo), {}}), notEditable);
    EXPECT_EQ(load(NativeMediaSource::Local{QUrl::fromLocalFile(scratch.path("missing.png")), {}}),
              QStringLiteral("file system"));

    testing::LoopbackHTTPServer server;
    server.answer(QStringLiteral("/ok.png"), {200, "image/png", "remote"});
    server.answer(QStringLiteral("/moved"), {302, {}, {}, server.url("/ok.png").toEncoded()});
    server.answer(QStringLiteral("/announced"), {200, "image/png", "x", {}, 64'000'001});
    server.answer(QStringLiteral("/ftp"), {302, {}, {}, "ftp://127.0.0.1/x.png"});
    EXPECT_EQ(Service::originalData({NativeMediaSource::Kind::image,
                                     NativeMediaSource::Remote{server.url("/moved")}}),
              QByteArray("remote"));
    EXPECT_EQ(load(NativeMediaSource::Remote{server.url("/missing")}), unloadable);
    EXPECT_EQ(load(NativeMediaSource::Remote{server.url("/announced")}), unloadable);
    EXPECT_EQ(load(NativeMediaSource::Remote{server.url("/ftp")}), unloadable);

    // A video link is refused without any request.
    EXPECT_EQ(load(NativeMediaSource::YouTube{QStringLiteral("dQw4w9WgXcQ"), 0}), notEditable);

    // A cancelled load ends with the cancellation, not a message.
    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW(Service::originalData({NativeMediaSource::Kind::image,
                                        NativeMediaSource::Remote{server.url("/ok.png")}},
                                       cancel.token()),
                 CancellationError);
}

}  // namespace
}  // namespace lumora
