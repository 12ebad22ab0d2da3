#include "ai/records/ai_visual_proposal.h"

#include "platform/ai_error.h"
#include "platform/file_system_error.h"
#include "tests/ai/records/record_coding.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;
using testing::png;

AIVisualProposal imageProposal(const QString& file) {
    AIVisualProposal proposal;
    proposal.visual = {QStringLiteral("v1"),
                       3,
                       AIGeneratedVisual::Format::image,
                       std::nullopt,
                       std::nullopt,
                       QStringLiteral("image/png"),
                       QStringLiteral("gato")};
    proposal.address = {3, std::nullopt, QString(24, u'a')};
    proposal.cachedImageURL = QUrl::fromLocalFile(file);
    return proposal;
}

QString failure(const AIVisualProposal& proposal) {
    try {
        proposal.resolvedVisual();
    } catch (const AIError& error) {
        return error.localizedDescription();
    } catch (const FileSystemError&) {
        return QStringLiteral("file system");
    }
    return {};
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(AIVisualProposal, ResolvesAnImageFromItsPreviewFileOnly) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("visual.png"));
    const QByteArray picture = png(4, 3);
    write(file, picture);
    AIVisualProposal proposal = imageProposal(file);
    // Stale Base64 in the record gives way to the file.
    proposal.visual.imageBase64 = QString::fromLatin1(png(9, 9).toBase64());
    const AIGeneratedVisual resolved = proposal.resolvedVisual();
    EXPECT_EQ(resolved.imageBase64, QString::fromLatin1(picture.toBase64()));
    EXPECT_EQ(proposal.visual.imageBase64, QString::fromLatin1(png(9, 9).toBase64()));

    const QString gone =
        QStringLiteral("A prévia da imagem não está mais disponível. Peça uma nova geração.");
    AIVisualProposal noURL = proposal;
    noURL.cachedImageURL.reset();
    EXPECT_EQ(failure(noURL), gone);
    AIVisualProposal web = proposal;
    web.cachedImageURL = QUrl(QStringLiteral("https://example.com/v.png"));
    EXPECT_EQ(failure(web), gone);

    // 12,000,000 bytes are read; one more is not read at all.
    QByteArray limit = picture;
    limit.resize(12'000'000);
    write(file, limit);
    EXPECT_EQ(failure(proposal), QString());
    limit.append('x');
    write(file, limit);
    EXPECT_EQ(failure(proposal), gone);

    // A FIFO is never opened, so resolving cannot hang.
    const QString fifo = folder.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(failure(imageProposal(fifo)), gone);
    // A preview deleted since the reply is a preview gone.
    EXPECT_EQ(failure(imageProposal(folder.filePath(QStringLiteral("missing.png")))), gone);
}

// A record read back from an archive names its preview file itself: only a file inside the
// visual cache folder is read, whatever links lead elsewhere.
TEST(AIVisualProposal, ResolvesAStoredImageOnlyInsideTheCacheFolder) {
    QTemporaryDir root;
    const QString cache = root.filePath(QStringLiteral("visual-previews"));
    const QString outside = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/images")) && QDir().mkpath(outside));
    const QByteArray picture = png(4, 3);
    write(cache + QStringLiteral("/images/v.png"), picture);
    write(outside + QStringLiteral("/v.png"), picture);
    ASSERT_TRUE(QFile::link(outside, cache + QStringLiteral("/link")));

    const QString gone =
        QStringLiteral("A prévia da imagem não está mais disponível. Peça uma nova geração.");
    const auto resolvedIn = [&](const QString& file) {
        try {
            imageProposal(file).resolvedVisual(cache);
        } catch (const AIError& error) {
            return error.localizedDescription();
        }
        return QString();
    };
    EXPECT_EQ(resolvedIn(cache + QStringLiteral("/images/v.png")), QString());
    EXPECT_EQ(resolvedIn(outside + QStringLiteral("/v.png")), gone);
    EXPECT_EQ(resolvedIn(cache + QStringLiteral("/../elsewhere/v.png")), gone);
    EXPECT_EQ(resolvedIn(cache + QStringLiteral("/link/v.png")), gone);
    EXPECT_EQ(resolvedIn(cache), gone);
}

TEST(AIVisualProposal, DiagramsResolveWithoutFilesAndCodeWithoutTheURL) {
    AIVisualProposal proposal;
    proposal.visual = {QStringLiteral("d1"),
                       0,
                       AIGeneratedVisual::Format::mermaid,
                       QStringLiteral("graph TD; A-->B"),
                       std::nullopt,
                       std::nullopt,
                       QStringLiteral("fluxo")};
    proposal.address = {0, std::nullopt, QString(24, u'b')};
    proposal.cachedImageURL = QUrl::fromLocalFile(QStringLiteral("/nonexistent/x.png"));
    EXPECT_EQ(proposal.resolvedVisual(), proposal.visual);

    proposal.cachedImageURL.reset();
    const QByteArray json = encoded(proposal);
    EXPECT_FALSE(json.contains("cached_image_url")) << json.toStdString();
    EXPECT_EQ(decoded<AIVisualProposal>(json), proposal);

    AIVisualProposal image = imageProposal(QStringLiteral("/tmp/a b/v.png"));
    image.outcome = AIProposalOutcome::superseded;
    const QByteArray imageJSON = encoded(image);
    EXPECT_TRUE(imageJSON.contains(R"("cached_image_url":"file:\/\/\/tmp\/a%20b\/v.png")"))
        << imageJSON.toStdString();
    EXPECT_TRUE(imageJSON.contains(R"("outcome":"superseded")"));
    EXPECT_EQ(decoded<AIVisualProposal>(imageJSON), image);
    QByteArray nulled = json;
    nulled.replace(R"("outcome")", R"("cached_image_url":null,"outcome")");
    EXPECT_EQ(decoded<AIVisualProposal>(nulled), proposal);
    EXPECT_FALSE(decoded<AIVisualProposal>(QByteArray(json).replace("pending", "Pending")));

    AIVisualProposal applied = proposal;
    applied.outcome = AIProposalOutcome::applied;
    EXPECT_NE(applied, proposal);
    EXPECT_EQ(applied.id(), proposal.id());
}

}  // namespace
}  // namespace lumora
