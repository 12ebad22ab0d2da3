#include "export/markdown/plain_markdown_export.h"

#include "base/numbers.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "engine/native_media_source_resolver.h"
#include "export/markdown/file_placement.h"
#include "export/media/local_media_policy.h"
#include "platform/qstring_text.h"
#include "render/media/image_row.h"
#include "render/media/picture_spots.h"
#include "render/media/slide_plan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>

namespace lumora {
namespace {

const QString folder = QString::fromLatin1(PlainMarkdownExport::folderName);

// The non-blank lines of a text, trimmed.
QStringList lines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        const QString kept = trimmedHorizontalSpace(line);
        if (!kept.isEmpty()) {
            out << kept;
        }
    }
    return out;
}

// Split into stem and extension at the last dot, as path extensions are read.
std::pair<QString, QString> stemAndExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1) {
        return {name, QString()};
    }
    return {name.left(dot), name.mid(dot + 1)};
}

class AssetCollector {
  public:
    explicit AssetCollector(const std::optional<QString>& directory)
        : folder_(directory), directory_(LocalMediaPolicy::folderURL(directory)) {}

    const std::optional<QUrl>& directory() const { return directory_; }

    // The new reference of a local file written as `written`, or none when it stays behind.
    std::optional<QString> addFile(const QUrl& file, const QString& written) {
        if (const auto refused = LeftOutMediaList::refusal(file, written, folder_)) {
            LeftOutMediaList::add(leftOut, written, *refused);
            return std::nullopt;
        }
        const QString path = QDir::cleanPath(file.toLocalFile());
        if (const auto found = namesBySource_.find(path); found != namesBySource_.end()) {
            return folder + u'/' + found->second;
        }
        const QFileInfo info(path);
        if (!info.exists() || info.isDir()) {
            LeftOutMediaList::add(leftOut, written, LeftOutMedium::Reason::unavailable);
            return std::nullopt;
        }
        const QString name = unique(PlainMarkdownExport::sanitized(info.fileName()));
        namesBySource_[path] = name;
        assets.push_back({name, path});
        return folder + u'/' + name;
    }

    // A relative path of a deck without a folder: nothing to copy it from.
    void noteUnsaved(const QString& written) {
        LeftOutMediaList::add(leftOut, written, LeftOutMedium::Reason::unsavedDocument);
    }

    QString addData(const QByteArray& bytes, const QString& mimeType) {
        for (const auto& asset : assets) {
            if (const auto* data = std::get_if<QByteArray>(&asset.source); data && *data == bytes) {
                return folder + u'/' + asset.name;
            }
        }
        QString subtype;
        for (const QString& piece : mimeType.split(u'/')) {
            if (!piece.isEmpty()) {
                subtype = piece;
            }
        }
        if (subtype.isEmpty()) {
            subtype = QStringLiteral("bin");
        }
        if (subtype == u"jpeg") {
            subtype = QStringLiteral("jpg");
        } else if (subtype == u"svg+xml") {
            subtype = QStringLiteral("svg");
        }
        const QString name = unique(QStringLiteral("imagem-") + QString::number(assets.size() + 1) +
                                    u'.' + PlainMarkdownExport::sanitized(subtype));
        assets.push_back({name, bytes});
        return folder + u'/' + name;
    }

    std::vector<PlainMarkdownExport::Asset> assets;
    LeftOutMedia leftOut;

  private:
    QString unique(const QString& wanted) {
        const auto [stem, extension] = stemAndExtension(wanted);
        QString candidate = wanted;
        for (int n = 2; usedNames_.contains(candidate.toLower()); ++n) {
            candidate = stem + u'-' + QString::number(n) +
                        (extension.isEmpty() ? QString() : u'.' + extension);
        }
        usedNames_.insert(candidate.toLower());
        return candidate;
    }

    std::optional<QString> folder_;
    std::optional<QUrl> directory_;
    std::map<QString, QString> namesBySource_;
    std::set<QString> usedNames_;
};

// Where a reference points once the export is written: a gathered file or data under
// "imagens", else the reference as written; and what kind of media it names, when it resolves.
struct Target {
    QString path;
    std::optional<NativeMediaSource::Kind> kind;
};

Target gathered(const QString& path, AssetCollector& assets) {
    const NativeMediaResolution resolution =
        NativeMediaSourceResolver::resolve(path, assets.directory());
    const auto* source = std::get_if<NativeMediaSource>(&resolution);
    if (source == nullptr) {
        if (const auto* error = std::get_if<NativeMediaSourceError>(&resolution);
            error != nullptr &&
            LeftOutMediaList::reason(*error) == LeftOutMedium::Reason::unsavedDocument) {
            assets.noteUnsaved(path);
        }
        return {path, std::nullopt};
    }
    QString target = path;
    if (const auto* local = std::get_if<NativeMediaSource::Local>(&source->location)) {
        target = assets.addFile(local->file, path).value_or(path);
    } else if (const auto* data = std::get_if<NativeMediaSource::Data>(&source->location)) {
        target = assets.addData(data->bytes, data->mimeType);
    }
    return {target, source->kind};
}

// A destination as Markdown reads it: in angle brackets when it holds blanks or brackets.
QString destination(const QString& path) {
    static const QRegularExpression needsBrackets(QStringLiteral("[\\s()<>]"));
    return path.contains(needsBrackets) ? u'<' + path + u'>' : path;
}

// One Markdown picture: the picture of an image file, a link to a clip.
QString image(const QString& alt, const QString& path, const QString& title,
              AssetCollector& assets) {
    const QString text = PlainMarkdownExport::cleanAlt(alt);
    const Target target = gathered(path, assets);
    const QString after = title.isEmpty() ? QString() : u' ' + title;
    if (!target.kind || *target.kind == NativeMediaSource::Kind::image) {
        return QStringLiteral("![") + text + QStringLiteral("](") + destination(target.path) +
               after + u')';
    }
    QString label = text;
    if (label.isEmpty()) {
        const QUrl url(target.path);
        label =
            url.isValid() && !url.path().isEmpty() ? QFileInfo(url.path()).fileName() : target.path;
        if (label.isEmpty()) {
            label = target.path;
        }
    }
    return u'[' + label + QStringLiteral("](") + destination(target.path) + after + u')';
}

// One line without the dialect's markers, the pictures its block shows rewritten to where
// the export puts them: a Markdown picture whole, an HTML picture's address alone.
QString inlineLine(const QString& line, const QSet<QString>& shown, AssetCollector& assets) {
    QString text = line;
    for (const char* marker : {"[fit] ", "[fit]", "[dim]", "[/dim]"}) {
        text.remove(QString::fromLatin1(marker));
    }
    if (shown.isEmpty()) {
        return text;
    }
    const std::vector<NativePictureSpots::Spot> spots = NativePictureSpots::find(text);
    for (auto spot = spots.rbegin(); spot != spots.rend(); ++spot) {
        const QString path = spot->path(text);
        if (!shown.contains(path)) {
            continue;
        }
        text.replace(
            spot->start, spot->length,
            spot->html ? gathered(path, assets).path : image(spot->alt, path, spot->title, assets));
    }
    return text;
}

QStringList rawLines(const QString& text, const QSet<QString>& shown, AssetCollector& assets) {
    static const QRegularExpression directive(QStringLiteral("^\\[\\.[\\w-]+(?::.*)?\\]$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QStringList kept;
    for (const QString& line : DeckParser::visibleLines(text.split(u'\n'))) {
        const QString bare = trimmedHorizontalSpace(line);
        if (bare.startsWith(u'@') || directive.match(bare).hasMatch()) {
            continue;
        }
        kept << line;
    }
    while (!kept.isEmpty() && trimmedHorizontalSpace(kept.front()).isEmpty()) {
        kept.removeFirst();
    }
    while (!kept.isEmpty() && trimmedHorizontalSpace(kept.back()).isEmpty()) {
        kept.removeLast();
    }
    QStringList out;
    for (const QString& line : kept) {
        out << inlineLine(line, shown, assets);
    }
    return out;
}

QStringList blockLines(const Block& block, const QSet<QString>& shown, AssetCollector& assets) {
    const auto heading = [&](int most) -> QStringList {
        const QString text = inlineLine(lines(block.text.get()).join(u' '), shown, assets);
        if (text.isEmpty()) {
            return {};
        }
        return {QString(std::min(std::max(block.level.get(), 1), most), u'#') + u' ' + text};
    };
    switch (block.kind.get()) {
        case BlockKind::title:
            return heading(2);
        case BlockKind::heading:
            return heading(6);
        case BlockKind::paragraph:
        case BlockKind::bullets:
        case BlockKind::numbered:
        case BlockKind::quote:
        case BlockKind::table: {
            QStringList out;
            for (const QString& line : DeckWriter::blockLines(block)) {
                out << inlineLine(line, shown, assets);
            }
            return out;
        }
        case BlockKind::image: {
            const auto written = NativeImageRow::destinationOf(block.imagePath.get());
            return {image(block.imageAlt.get(), written.path, written.title, assets)};
        }
        case BlockKind::code:
        case BlockKind::mermaid:
            return DeckWriter::blockLines(block);
        case BlockKind::column:
        case BlockKind::columnEnd:
            return {};
        case BlockKind::raw:
            return rawLines(block.text.get(), shown, assets);
    }
    return {};
}

}  // namespace

PlainMarkdownExport::PlainMarkdownExport(const Deck& deck,
                                         const std::optional<QString>& directory) {
    AssetCollector collector(directory);
    QStringList all;
    for (const auto& slide : deck.slides.get()) {
        if (slide->isHiddenInSource()) {
            continue;
        }
        // What each block shows, as the stage reads it: only those references are gathered.
        const std::map<QUuid, QSet<QString>> shown = NativeSlideMediaPlan::pathsByBlock(*slide);
        QStringList slideLines;
        for (const auto& block : slide->contentBlocks()) {
            if (block->isEmpty()) {
                continue;
            }
            const auto found = shown.find(block->id);
            const QStringList written = blockLines(
                *block, found == shown.end() ? QSet<QString>() : found->second, collector);
            if (written.isEmpty()) {
                continue;
            }
            if (!slideLines.isEmpty()) {
                slideLines << QString();
            }
            slideLines << written;
        }
        if (slideLines.isEmpty()) {
            continue;
        }
        if (!all.isEmpty()) {
            all << QString() << QStringLiteral("---") << QString();
        }
        all << slideLines;
    }
    markdown = all.isEmpty() ? QString() : all.join(u'\n') + u'\n';
    assets = std::move(collector.assets);
    leftOut = std::move(collector.leftOut);
}

void PlainMarkdownExport::write(const QString& markdownPath) const {
    if (!assets.empty()) {
        const QString images = QFileInfo(markdownPath).absolutePath() + u'/' + folder;
        FilePlacement::makeFolder(images);
        for (const Asset& asset : assets) {
            const QString destination = images + u'/' + asset.name;
            if (const auto* bytes = std::get_if<QByteArray>(&asset.source)) {
                FilePlacement::writeBytes(destination, *bytes);
            } else {
                FilePlacement::copyFile(std::get<QString>(asset.source), destination);
            }
        }
    }
    FilePlacement::writeBytes(markdownPath, markdown.toUtf8());
}

QString PlainMarkdownExport::sanitized(const QString& text) {
    static const QString alphabet =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-");
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            folded += c;
        }
    }
    QString out;
    bool dash = false;
    for (const char32_t scalar : folded.toUcs4()) {
        const bool allowed =
            scalar < 0x80 && alphabet.contains(QChar(static_cast<char16_t>(scalar)));
        const QChar c = allowed ? QChar(static_cast<char16_t>(scalar)) : QChar(u'-');
        if (c == u'-') {
            if (dash) {
                continue;
            }
            dash = true;
        } else {
            dash = false;
        }
        out += c;
    }
    qsizetype begin = 0;
    qsizetype end = out.size();
    while (begin < end && (out.at(begin) == u'-' || out.at(begin) == u'.')) {
        ++begin;
    }
    while (end > begin && (out.at(end - 1) == u'-' || out.at(end - 1) == u'.')) {
        --end;
    }
    out = out.mid(begin, end - begin);
    return out.isEmpty() ? QStringLiteral("imagem") : out;
}

QString PlainMarkdownExport::cleanAlt(const QString& alt) {
    static const QStringList modifiers{
        QStringLiteral("inline"),   QStringLiteral("left"), QStringLiteral("right"),
        QStringLiteral("fit"),      QStringLiteral("fill"), QStringLiteral("original"),
        QStringLiteral("filtered"), QStringLiteral("hide"), QStringLiteral("autoplay"),
        QStringLiteral("loop"),     QStringLiteral("mute"), QStringLiteral("autoadvance"),
    };
    static const QStringList prefixes{QStringLiteral("alpha("), QStringLiteral("slide-origin("),
                                      QStringLiteral("position("),
                                      QStringLiteral("corner-radius(")};
    QStringList kept;
    for (const QString& word : whitespaceWords(alt)) {
        if (modifiers.contains(word)) {
            continue;
        }
        if (word.endsWith(u'%') &&
            base::num::parseDouble(word.chopped(1).toStdString()).has_value()) {
            continue;
        }
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&word](const QString& prefix) { return word.startsWith(prefix); })) {
            continue;
        }
        kept << word;
    }
    return kept.join(u' ');
}

}  // namespace lumora
