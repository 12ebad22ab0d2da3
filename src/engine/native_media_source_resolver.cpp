#include "engine/native_media_source_resolver.h"

#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"

#include <QByteArray>
#include <QStringList>

#include <limits>

namespace lumora {

QString NativeMediaSourceError::errorDescription() const {
    switch (errorCase) {
        case Case::unsupportedScheme:
            return QStringLiteral("Protocolo de mídia não suportado: ") + payload +
                   QLatin1Char('.');
        case Case::invalidURL:
            return QStringLiteral("O endereço da mídia é inválido.");
        case Case::missingDocumentDirectory:
            return QStringLiteral(
                "Salve o documento para localizar a mídia pelo caminho relativo.");
        case Case::empty:
            return QStringLiteral("O endereço da mídia está vazio.");
        case Case::invalidDataURL:
            return QStringLiteral("Os dados de mídia incorporados são inválidos.");
        case Case::dataTooLarge:
            return QStringLiteral("A mídia incorporada excede o limite de 20 MB (64 MB para GIF).");
    }
    return {};
}

namespace NativeMediaSourceResolver {

namespace {

using Kind = NativeMediaSource::Kind;
using Error = NativeMediaSourceError;

Error failure(Error::Case errorCase, const QString& payload = {}) {
    return {errorCase, payload};
}

// The extension of the last path component, in lower case.
QString extension(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

Kind kind(const QString& path) {
    static const QStringList video = {QStringLiteral("mp4"), QStringLiteral("m4v"),
                                      QStringLiteral("mov"), QStringLiteral("webm"),
                                      QStringLiteral("ogv")};
    static const QStringList audio = {QStringLiteral("mp3"), QStringLiteral("m4a"),
                                      QStringLiteral("aac"), QStringLiteral("wav"),
                                      QStringLiteral("ogg"), QStringLiteral("flac"),
                                      QStringLiteral("aif"), QStringLiteral("aiff")};
    const QString ext = extension(path);
    if (video.contains(ext)) {
        return Kind::video;
    }
    if (audio.contains(ext)) {
        return Kind::audio;
    }
    return Kind::image;
}

// A URL with a scheme, read strictly: text with spaces or stray "%" is no URL.
std::optional<QUrl> urlWithScheme(const QString& text) {
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

struct QueryItem {
    QString name;
    std::optional<QString> value;  // absent for an item without "="
};

std::vector<QueryItem> queryItems(const QUrl& url) {
    std::vector<QueryItem> items;
    if (!url.hasQuery()) {
        return items;
    }
    for (const QString& item : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0) {
            items.push_back({QUrl::fromPercentEncoding(item.toUtf8()), std::nullopt});
        } else {
            items.push_back({QUrl::fromPercentEncoding(item.left(equals).toUtf8()),
                             QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8())});
        }
    }
    return items;
}

const QueryItem* firstItem(const std::vector<QueryItem>& items, QLatin1String name) {
    for (const QueryItem& item : items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

// Seconds from a start-time text: a whole number, or "1h2m3s" pieces added up.
qint64 youTubeSeconds(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (const auto whole = base::num::parseInteger(utf8); whole && *whole >= 0) {
        return *whole;
    }
    static const base::Regex pieces(R"((\d+)(h|m|s))");
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 total = 0;
    for (const base::Regex::Match& match : pieces.allMatches(utf8)) {
        const auto count = base::num::parseInteger(match.str(1));
        if (!count) {
            continue;
        }
        const char unit = match.str(2).front();
        const qint64 factor = unit == 'h' ? 3600 : unit == 'm' ? 60 : 1;
        const qint64 seconds = *count > largest / factor ? largest : *count * factor;
        total = seconds > largest - total ? largest : total + seconds;
    }
    return total;
}

bool startsWithCaseInsensitive(const QString& text, QLatin1String prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

std::optional<NativeMediaSource::YouTube> youTube(const QString& text) {
    // Only web addresses can be video links; anything else is not parsed here at all.
    if (!startsWithCaseInsensitive(text, QLatin1String("http:")) &&
        !startsWithCaseInsensitive(text, QLatin1String("https:"))) {
        return std::nullopt;
    }
    const auto url = urlWithScheme(text);
    if (!url) {
        return std::nullopt;
    }
    const QString scheme = url->scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url->host().isEmpty()) {
        return std::nullopt;
    }
    QString host = url->host().toLower();
    if (host.startsWith(QLatin1String("www."))) {
        host.remove(0, 4);
    }
    const QStringList components = url->path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const std::vector<QueryItem> items = queryItems(*url);

    // The video service's short-link host, then its main, mobile and cookie-free hosts.
    static const QStringList watchHosts = {QStringLiteral("youtube.com"),
                                           QStringLiteral("m.youtube.com"),
                                           QStringLiteral("youtube-nocookie.com")};
    QString candidate;
    if (host == QLatin1String("youtu.be")) {
        if (components.isEmpty()) {
            return std::nullopt;
        }
        candidate = components.first();
    } else if (watchHosts.contains(host)) {
        if (const QueryItem* v = firstItem(items, QLatin1String("v")); v && v->value) {
            candidate = *v->value;
        } else if (components.size() >= 2 && (components[0] == QLatin1String("embed") ||
                                              components[0] == QLatin1String("shorts"))) {
            candidate = components[1];
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    static const base::Regex identifier("^[A-Za-z0-9_-]{11}$");
    if (!identifier.matches(candidate.toStdString())) {
        return std::nullopt;
    }

    QString start = QStringLiteral("0");
    if (const QueryItem* t = firstItem(items, QLatin1String("t")); t && t->value) {
        start = *t->value;
    } else if (const QueryItem* s = firstItem(items, QLatin1String("start"))) {
        start = s->value.value_or(QStringLiteral("0"));
    }
    return NativeMediaSource::YouTube{candidate, youTubeSeconds(start)};
}

qsizetype utf8Length(QStringView text) {
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            length += 1;
        } else if (u < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    return length;
}

// Base64 with everything outside its alphabet ignored; padding, when present, must be right.
std::optional<QByteArray> decodeBase64(QStringView payload) {
    QByteArray letters(payload.size(), Qt::Uninitialized);
    qsizetype count = 0;
    for (const QChar c : payload) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == '+' || u == '/' || u == '=') {
            letters[count++] = static_cast<char>(u);
        }
    }
    letters.truncate(count);
    if (letters.size() % 4 != 0) {
        return std::nullopt;
    }
    const qsizetype firstPad = letters.indexOf('=');
    if (firstPad >= 0 && (firstPad < letters.size() - 2 ||
                          letters.mid(firstPad).count('=') != letters.size() - firstPad)) {
        return std::nullopt;
    }
    auto decoded = QByteArray::fromBase64Encoding(letters, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(*decoded);
}

// A media type is "type/subtype", each a non-empty run of the token characters of
// internet message headers; anything else (quotes, blanks, markup) is refused, so that the
// type can be written out again as it is.
bool isMediaType(const QString& text) {
    const auto isToken = [](QChar c) {
        return c.unicode() < 128 &&
               (base::text::isAsciiAlphanumeric(static_cast<char>(c.unicode())) ||
                QStringView(u"!#$%&'*+-.^_`|~").contains(c));
    };
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == text.size() - 1) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != slash && !isToken(text.at(i))) {
            return false;
        }
    }
    return true;
}

NativeMediaResolution dataSource(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return failure(Error::Case::invalidDataURL);
    }
    const QStringList parts = text.left(comma).mid(5).split(QLatin1Char(';'));
    const QStringView payload = QStringView(text).mid(comma + 1);
    const QString mimeType = parts.first().toLower();
    if (!isMediaType(mimeType)) {
        return failure(Error::Case::invalidDataURL);
    }
    if (!mimeType.startsWith(QLatin1String("image/")) &&
        !mimeType.startsWith(QLatin1String("audio/")) &&
        !mimeType.startsWith(QLatin1String("video/"))) {
        return failure(Error::Case::invalidDataURL);
    }
    const qsizetype limit = mimeType == QLatin1String("image/gif") ? gifDataLimit : dataLimit;

    bool isBase64 = false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        isBase64 = isBase64 || parts[i].toLower() == QLatin1String("base64");
    }
    QByteArray bytes;
    if (isBase64) {
        // Checked before decoding, so that an oversized payload costs no memory.
        if (utf8Length(payload) > limit * 4 / 3 + 4) {
            return failure(Error::Case::dataTooLarge);
        }
        auto decoded = decodeBase64(payload);
        if (!decoded) {
            return failure(Error::Case::invalidDataURL);
        }
        bytes = std::move(*decoded);
    } else {
        const auto decoded = base::text::percentDecode(payload.toUtf8().toStdString());
        if (!decoded) {
            return failure(Error::Case::invalidDataURL);
        }
        bytes = QByteArray::fromStdString(*decoded);
    }
    if (bytes.size() > limit) {
        return failure(Error::Case::dataTooLarge);
    }
    const Kind kind = mimeType.startsWith(QLatin1String("video/"))   ? Kind::video
                      : mimeType.startsWith(QLatin1String("audio/")) ? Kind::audio
                                                                     : Kind::image;
    return NativeMediaSource{kind, NativeMediaSource::Data{mimeType, std::move(bytes)}};
}

}  // namespace

NativeMediaResolution resolve(const QString& reference, const std::optional<QUrl>& directory) {
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty()) {
        return failure(Error::Case::empty);
    }
    if (const auto video = youTube(trimmed)) {
        return NativeMediaSource{Kind::youTube, *video};
    }
    if (startsWithCaseInsensitive(trimmed, QLatin1String("data:"))) {
        return dataSource(trimmed);
    }
    if (const auto url = urlWithScheme(trimmed)) {
        const QString scheme = url->scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            return NativeMediaSource{kind(url->path()), NativeMediaSource::Remote{*url}};
        }
        if (scheme == QLatin1String("file")) {
            return NativeMediaSource{kind(url->path()), NativeMediaSource::Local{*url, directory}};
        }
        return failure(Error::Case::unsupportedScheme, scheme);
    }

    // A path: only what stands before the first "?" or "#" counts.
    qsizetype cut = trimmed.size();
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        if (const qsizetype at = trimmed.indexOf(mark); at >= 0 && at < cut) {
            cut = at;
        }
    }
    const auto decoded = base::text::percentDecode(trimmed.left(cut).toStdString());
    if (!decoded) {
        return failure(Error::Case::invalidURL, trimmed);
    }
    const QString path = QString::fromStdString(*decoded);
    if (path.startsWith(QLatin1Char('/'))) {
        return NativeMediaSource{kind(path),
                                 NativeMediaSource::Local{QUrl::fromLocalFile(path), directory}};
    }
    if (!directory) {
        return failure(Error::Case::missingDocumentDirectory, trimmed);
    }
    QString folder = directory->isLocalFile() ? directory->toLocalFile() : directory->path();
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    const QString file = folder + path;
    return NativeMediaSource{kind(file),
                             NativeMediaSource::Local{QUrl::fromLocalFile(file), directory}};
}

}  // namespace NativeMediaSourceResolver

}  // namespace lumora
