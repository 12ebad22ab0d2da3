#include "engine/native_media_source_resolver.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Kind = NativeMediaSource::Kind;
using Error = NativeMediaSourceError;
namespace Resolver = NativeMediaSourceResolver;

const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/home/ana/Palestra"));

NativeMediaSource source(const QString& reference, std::optional<QUrl> directory = folder) {
    const NativeMediaResolution resolution = Resolver::resolve(reference, directory);
    if (const auto* error = std::get_if<Error>(&resolution)) {
        ADD_FAILURE() << reference.toStdString() << ": " << error->errorDescription().toStdString();
        return {};
    }
    return std::get<NativeMediaSource>(resolution);
}

QString errorOf(const QString& reference, std::optional<QUrl> directory = folder) {
    const NativeMediaResolution resolution = Resolver::resolve(reference, directory);
    if (const auto* error = std::get_if<Error>(&resolution)) {
        return error->errorDescription();
    }
    return QStringLiteral("(resolved)");
}

QUrl localFile(const NativeMediaSource& media) {
    const auto* local = std::get_if<NativeMediaSource::Local>(&media.location);
    return local ? local->file : QUrl();
}

TEST(MediaSourceTest, ResolvesPathsAgainstTheDocumentFolder) {
    const NativeMediaSource picture = source(QStringLiteral("  images/My%20Pic.png?v=2#x \n"));
    EXPECT_EQ(picture.kind, Kind::image);
    EXPECT_EQ(
        picture.location,
        NativeMediaSource::Location(NativeMediaSource::Local{
            QUrl::fromLocalFile(QStringLiteral("/home/ana/Palestra/images/My Pic.png")), folder}));
    EXPECT_EQ(source(QStringLiteral("pic.png")), source(QStringLiteral("  pic.png  ")));
    EXPECT_EQ(localFile(source(QStringLiteral("../shared/talk.MP3"))).toLocalFile(),
              QStringLiteral("/home/ana/Palestra/../shared/talk.MP3"));
    EXPECT_EQ(source(QStringLiteral("../shared/talk.MP3")).kind, Kind::audio);
    EXPECT_EQ(localFile(source(QStringLiteral("~/x.png"))).toLocalFile(),
              QStringLiteral("/home/ana/Palestra/~/x.png"));
    EXPECT_EQ(localFile(source(QStringLiteral("fotos com espaço.jpg"))).toLocalFile(),
              QStringLiteral("/home/ana/Palestra/fotos com espaço.jpg"));

    // Absolute paths and file addresses need no folder.
    const NativeMediaSource absolute = source(QStringLiteral("/tmp/clip.webm"), std::nullopt);
    EXPECT_EQ(absolute.kind, Kind::video);
    EXPECT_EQ(localFile(absolute), QUrl::fromLocalFile(QStringLiteral("/tmp/clip.webm")));
    const NativeMediaSource address = source(QStringLiteral("file:///tmp/song.flac"), std::nullopt);
    EXPECT_EQ(address.kind, Kind::audio);
    EXPECT_EQ(localFile(address).toLocalFile(), QStringLiteral("/tmp/song.flac"));

    // The same file resolved against another folder is another source.
    EXPECT_NE(source(QStringLiteral("/tmp/a.png")),
              source(QStringLiteral("/tmp/a.png"), QUrl::fromLocalFile(QStringLiteral("/other"))));
}

TEST(MediaSourceTest, WordsEveryFailure) {
    struct Case {
        const char* reference;
        bool withFolder;
        const char* message;
    };
    const Case cases[] = {
        {"", true, "O endereço da mídia está vazio."},
        {" \n\t ", true, "O endereço da mídia está vazio."},
        {"100%.png", true, "O endereço da mídia é inválido."},
        {"caf%C3.png", true, "O endereço da mídia é inválido."},
        {"images/pic.png", false,
         "Salve o documento para localizar a mídia pelo caminho relativo."},
        {"ftp://h/x.png", true, "Protocolo de mídia não suportado: ftp."},
        {"MAILTO:ana@example.com", true, "Protocolo de mídia não suportado: mailto."},
        {"C:/folder/pic.png", true, "Protocolo de mídia não suportado: c."},
        {"javascript:alert(1)", true, "Protocolo de mídia não suportado: javascript."},
        {"data:image/png;base64", true, "Os dados de mídia incorporados são inválidos."},
        {"data:text/plain,hello", true, "Os dados de mídia incorporados são inválidos."},
        {"data:;base64,AAAA", true, "Os dados de mídia incorporados são inválidos."},
        {"data:,abc", true, "Os dados de mídia incorporados são inválidos."},
        {"data:image/png;base64,QUJD=A==", true, "Os dados de mídia incorporados são inválidos."},
        {"data:image/png;base64,QUJ", true, "Os dados de mídia incorporados são inválidos."},
        {"data:image/svg+xml,%FF%FE", true, "Os dados de mídia incorporados são inválidos."},
        // The media type is "type/subtype" of token characters, nothing else.
        {"data:video/mp4\"onerror=alert(1),AAAA", true,
         "Os dados de mídia incorporados são inválidos."},
        {"data:image/png x;base64,AAAA", true, "Os dados de mídia incorporados são inválidos."},
        {"data:image/,AAAA", true, "Os dados de mídia incorporados são inválidos."},
        {"data:image/png/x,AAAA", true, "Os dados de mídia incorporados são inválidos."},
        {"data:image/p<n>g,AAAA", true, "Os dados de mídia incorporados são inválidos."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(QString::fromUtf8(c.reference),
                          c.withFolder ? std::optional<QUrl>(folder) : std::nullopt),
                  QString::fromUtf8(c.message))
            << c.reference;
    }
    // The errors carry what their message needs and nothing of any content.
    EXPECT_EQ(Resolver::resolve(QStringLiteral(" 100%.png "), folder),
              NativeMediaResolution(Error{Error::Case::invalidURL, QStringLiteral("100%.png")}));
}

TEST(MediaSourceTest, ReadsWebAddressesByTheirPath) {
    const NativeMediaSource movie =
        source(QStringLiteral("https://cdn.example.com/v/clip.MOV?token=1"));
    EXPECT_EQ(movie.kind, Kind::video);
    EXPECT_EQ(movie.location, NativeMediaSource::Location(NativeMediaSource::Remote{QUrl(
                                  QStringLiteral("https://cdn.example.com/v/clip.MOV?token=1"))}));
    EXPECT_EQ(source(QStringLiteral("http://example.com/clip.ogg")).kind, Kind::audio);
    EXPECT_EQ(source(QStringLiteral("http://example.com/clip")).kind, Kind::image);
}

TEST(MediaSourceTest, RecognisesVideoServiceLinks) {
    struct Case {
        const char* link;
        const char* id;  // nullptr: no video link
        qint64 start;
    };
    const Case cases[] = {
        {"https://youtu.be/dQw4w9WgXcQ?t=1m30s", "dQw4w9WgXcQ", 90},
        {"https://youtu.be/dQw4w9WgXcQ?start=45", "dQw4w9WgXcQ", 45},
        {"https://youtu.be/dQw4w9WgXcQ?t&start=45", "dQw4w9WgXcQ", 45},
        {"https://youtu.be/dQw4w9WgXcQ?start", "dQw4w9WgXcQ", 0},
        {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ", 0},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=1h2m3s", "dQw4w9WgXcQ", 3723},
        {"HTTPS://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ&t=90", "dQw4w9WgXcQ", 90},
        {"https://m.youtube.com/watch?t=2m&v=dQw4w9WgXcQ", "dQw4w9WgXcQ", 120},
        {"https://youtube.com/embed/dQw4w9WgXcQ?start=%2B7", "dQw4w9WgXcQ", 7},
        {"https://www.youtube-nocookie.com/shorts/dQw4w9WgXcQ?t=-5", "dQw4w9WgXcQ", 0},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&t=9223372036854775807h1s", "dQw4w9WgXcQ",
         std::numeric_limits<qint64>::max()},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&t=99999999999999999999h5s", "dQw4w9WgXcQ", 5},
        {"https://youtube.com/embed", nullptr, 0},
        {"https://youtube.com/watch?v=dQw4w9WgXc", nullptr, 0},
        {"https://youtube.com/watch?v=dQw4w9WgXcQQ", nullptr, 0},
        {"https://youtube.com/watch?v=dQw4w9WgX!Q", nullptr, 0},
        {"https://www.www.youtube.com/watch?v=dQw4w9WgXcQ", nullptr, 0},
        {"https://youtube.com.evil.example/watch?v=dQw4w9WgXcQ", nullptr, 0},
        {"ftp://youtu.be/dQw4w9WgXcQ", nullptr, 0},
    };
    for (const Case& c : cases) {
        const NativeMediaResolution resolution =
            Resolver::resolve(QString::fromUtf8(c.link), std::nullopt);
        const auto* media = std::get_if<NativeMediaSource>(&resolution);
        const auto* video =
            media ? std::get_if<NativeMediaSource::YouTube>(&media->location) : nullptr;
        if (c.id == nullptr) {
            EXPECT_EQ(video, nullptr) << c.link;
            continue;
        }
        ASSERT_NE(video, nullptr) << c.link;
        EXPECT_EQ(media->kind, Kind::youTube);
        EXPECT_EQ(video->id, QString::fromUtf8(c.id)) << c.link;
        EXPECT_EQ(video->start, c.start) << c.link;
    }
    // A main-host link without a valid identifier is an ordinary web address.
    const NativeMediaSource plain =
        source(QStringLiteral("https://youtube.com/watch?v=short"), std::nullopt);
    EXPECT_EQ(plain.kind, Kind::image);
    EXPECT_TRUE(std::holds_alternative<NativeMediaSource::Remote>(plain.location));
}

TEST(MediaSourceTest, DecodesEmbeddedData) {
    const NativeMediaSource png = source(QStringLiteral("DATA:Image/PNG;BASE64,QUJD\nRA=="));
    EXPECT_EQ(png.kind, Kind::image);
    EXPECT_EQ(png.location, NativeMediaSource::Location(NativeMediaSource::Data{
                                QStringLiteral("image/png"), QByteArray("ABCD")}));
    const NativeMediaSource svg = source(
        QStringLiteral("data:image/svg+xml;charset=utf-8,%3Csvg%20xmlns='x'%3E%C3%A9%3C/svg%3E"));
    EXPECT_EQ(std::get<NativeMediaSource::Data>(svg.location).bytes,
              QByteArray("<svg xmlns='x'>\xC3\xA9</svg>"));
    EXPECT_EQ(source(QStringLiteral("data:audio/mpeg;base64,")).kind, Kind::audio);
    EXPECT_EQ(source(QStringLiteral("data:video/mp4;base64,AAAA")).kind, Kind::video);
    EXPECT_EQ(source(QStringLiteral("data:video/x-matroska;base64,AAAA")).kind, Kind::video);
}

TEST(MediaSourceTest, LimitsEmbeddedDataSize) {
    const auto dataURL = [](const char* mime, qsizetype bytes) {
        return QStringLiteral("data:%1;base64,").arg(QLatin1String(mime)) +
               QString::fromLatin1(QByteArray(bytes, 'A').toBase64());
    };
    const auto sizeOf = [](const QString& reference) {
        const auto resolution = Resolver::resolve(reference, std::nullopt);
        const auto* media = std::get_if<NativeMediaSource>(&resolution);
        return media ? std::get<NativeMediaSource::Data>(media->location).bytes.size() : -1;
    };
    const QString tooLarge =
        QStringLiteral("A mídia incorporada excede o limite de 20 MB (64 MB para GIF).");
    EXPECT_EQ(sizeOf(dataURL("image/gif", Resolver::gifDataLimit)), Resolver::gifDataLimit);
    EXPECT_EQ(errorOf(dataURL("image/gif", Resolver::gifDataLimit + 1)), tooLarge);
    EXPECT_EQ(sizeOf(dataURL("image/png", Resolver::dataLimit)), Resolver::dataLimit);
    EXPECT_EQ(errorOf(dataURL("image/png", Resolver::dataLimit + 1)), tooLarge);
    // Percent-encoded payloads obey the same bound.
    EXPECT_EQ(errorOf(QStringLiteral("data:image/svg+xml,") +
                      QString(Resolver::dataLimit + 1, QLatin1Char('a'))),
              tooLarge);
}

}  // namespace
}  // namespace lumora
