#include "document/project/project_external_media.h"

#include "base/json.h"
#include "base/sha256.h"
#include "base/text.h"
#include "deck/deck_parser.h"
#include "deck/dialect_spacing.h"
#include "document/project/external_media_intake.h"
#include "render/media/picture_spots.h"
#include "render/media/slide_plan.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <set>

namespace lumora::ProjectExternalMedia {

namespace {

// The value of a line the deck reader reads as the "background-image" entry, indented or
// with a space before the colon as a header written as YAML may have it.
const QRegularExpression& headerPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^ *background-image[ \\t]*:\\s*[\"']?([^\\s\"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}
const QRegularExpression& directivePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*\\[\\.background-image:\\s*(\\S+?)(?:\\s|\\])"));
    return pattern;
}

void scan(const Line& line, const QRegularExpression& pattern, std::vector<Occurrence>& out) {
    auto matches = pattern.globalMatch(line.text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart(1) < 0) {
            continue;
        }
        out.push_back({line.location + int(match.capturedStart(1)), int(match.capturedLength(1)),
                       match.captured(1)});
    }
}

// Block index → half-open range of line indexes holding the block's source lines.
std::map<int, std::pair<int, int>> blockSpans(const Slide& slide, const std::vector<Line>& lines) {
    std::map<int, std::pair<int, int>> spans;
    const int count = int(lines.size());
    int cursor = slide.sourceLine;
    const int rawCount = slide.raw ? int(slide.raw->size()) : 0;
    const int limit = std::min(cursor + rawCount, count);
    bool inNote = false;
    const auto& blocks = slide.blocks.peek();
    for (int i = 0; i < int(blocks.size()); ++i) {
        const auto& raw = blocks[size_t(i)]->raw;
        const int n = raw ? int(raw->size()) : 0;
        if (n == 0 || cursor < 0 || cursor + n > limit) {
            continue;
        }
        while (cursor + n <= limit) {
            const QString trimmed = dialect::trimmed(lines[size_t(cursor)].text);
            inNote = trimmed.startsWith(QLatin1Char('^')) || (inNote && !trimmed.isEmpty());
            bool same = !inNote;
            for (int k = 0; same && k < n; ++k) {
                same = lines[size_t(cursor + k)].text == (*raw)[k];
            }
            if (same) {
                spans[i] = {cursor, cursor + n};
                cursor += n;
                inNote = false;
                break;
            }
            ++cursor;
        }
    }
    return spans;
}

std::vector<Occurrence> occurrences(const Deck& deck, const std::vector<Line>& lines) {
    std::vector<Occurrence> found;
    const int headerCount =
        std::min(deck.headerRaw ? int(deck.headerRaw->size()) : 0, int(lines.size()));
    QStringList header;
    for (int i = 0; i < headerCount; ++i) {
        header.append(lines[size_t(i)].text);
    }
    for (const DeckParser::HeaderEntryLine& entry : DeckParser::headerLayout(header).entries) {
        if (entry.pair.key == QLatin1String("background-image")) {
            scan(lines[size_t(entry.line)], headerPattern(), found);
        }
    }
    for (const auto& slide : deck.slides.peek()) {
        // What each block shows, as the stage reads it; where it is written is looked up in
        // the block's own lines.
        const std::map<QUuid, QSet<QString>> shown = NativeSlideMediaPlan::pathsByBlock(*slide);
        const auto spans = blockSpans(*slide, lines);
        const auto& blocks = slide->blocks.peek();
        for (const auto& [index, span] : spans) {
            const Block& block = *blocks[size_t(index)];
            if (block.kind.peek() == BlockKind::raw && span.second - span.first == 1) {
                scan(lines[size_t(span.first)], directivePattern(), found);
            }
            const auto paths = shown.find(block.id);
            if (paths == shown.end()) {
                continue;
            }
            for (int l = span.first; l < span.second; ++l) {
                const Line& line = lines[size_t(l)];
                for (const NativePictureSpots::Spot& spot : NativePictureSpots::find(line.text)) {
                    const QString path = spot.path(line.text);
                    if (paths->second.contains(path)) {
                        found.push_back(
                            {line.location + int(spot.pathStart), int(spot.pathLength), path});
                    }
                }
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.location < b.location;
    });
    return found;
}

QString beforeSuffix(const QString& path) {
    const qsizetype mark = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return mark < 0 ? path : path.left(mark);
}

QString referenceSuffix(const QString& path) {
    const qsizetype mark = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return mark < 0 ? QString() : path.mid(mark);
}

std::optional<QString> decoded(const QString& text) {
    const auto bytes = base::text::percentDecode(text.toStdString());
    if (!bytes) {
        return std::nullopt;
    }
    return QString::fromStdString(*bytes);
}

QString cleanedExtension(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return {};
    }
    QString cleaned;
    for (const QChar c : name.mid(dot + 1).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            cleaned.append(c);
        }
    }
    return cleaned;
}

// Top-level names that relative references point at: new names must not take them.
void reserveRelativeName(const QString& path, std::set<QString>& taken) {
    const QString piece = path.split(QRegularExpression(QStringLiteral("[?#]"))).front();
    const QUrl url(piece, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        return;
    }
    const auto text = decoded(piece);
    if (!text) {
        return;
    }
    const QStringList parts = text->split(QLatin1Char('/'), Qt::SkipEmptyParts);
    taken.insert(parts.isEmpty() ? QString() : parts.front().toLower());
}

struct Edit {
    int location = 0;
    int length = 0;
    QString text;
};

}  // namespace

std::vector<Line> sourceLines(const QString& markdown) {
    std::vector<Line> lines;
    const qsizetype length = markdown.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length) {
            const char16_t c = markdown[end].unicode();
            if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0x85) {
                break;
            }
            ++end;
        }
        Line line{markdown.mid(start, end - start), int(start)};
        if (start == 0 && line.text.startsWith(QChar(0xFEFF))) {
            line.text = line.text.mid(1);
            line.location = 1;
        }
        lines.push_back(std::move(line));
        qsizetype next = end;
        if (next < length) {
            next += (markdown[next] == u'\r' && next + 1 < length && markdown[next + 1] == u'\n')
                        ? 2
                        : 1;
        }
        start = next;
    }
    return lines;
}

std::vector<Occurrence> mediaOccurrences(const QString& markdown) {
    const auto deck = DeckParser::parse(markdown);
    return occurrences(*deck, sourceLines(markdown));
}

std::optional<QString> externalPath(const QString& path) {
    const QString cut = beforeSuffix(path);
    const auto text = decoded(cut);
    if (!text) {
        throw ProjectError::unsafeAssetPath(path);
    }
    if (text->startsWith(QLatin1Char('/'))) {
        return QDir::cleanPath(*text);
    }
    const QUrl url(cut, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
        throw ProjectError::unsafeAssetPath(path);
    }
    const QString filePath = url.path(QUrl::FullyDecoded);
    if (!filePath.startsWith(QLatin1Char('/'))) {
        throw ProjectError::unsafeAssetPath(path);
    }
    return QDir::cleanPath(filePath);
}

Prepared prepare(const QString& markdown, const PackageMembers& children,
                 const QByteArray& configuration) {
    return prepare(*DeckParser::parse(markdown), markdown, children, configuration);
}

Prepared prepare(const Deck& deck, const QString& markdown, const PackageMembers& children,
                 const QByteArray& configuration) {
    const std::vector<Line> lines = sourceLines(markdown);
    const std::vector<Occurrence> found = occurrences(deck, lines);

    std::optional<base::json::Value> object = base::json::parse(
        std::string_view(configuration.constData(), size_t(configuration.size())));
    if (!object || !object->is_object()) {
        throw ProjectError::invalidConfiguration();
    }
    std::map<QString, QString> known;
    if (!object->empty()) {
        if (const base::json::Value* record = base::json::member(*object, "importedMedia");
            record != nullptr && record->is_object() &&
            std::all_of(record->begin(), record->end(),
                        [](const base::json::Value& v) { return v.is_string(); })) {
            for (auto it = record->begin(); it != record->end(); ++it) {
                known.emplace(QString::fromStdString(it.key()),
                              QString::fromStdString(it.value().get<std::string>()));
            }
        }
    }
    std::set<QString> taken;
    for (const auto& [name, entry] : children) {
        taken.insert(name.toLower());
    }

    Prepared prepared;
    const auto skip = [&](const QString& path, const ProjectError& error) {
        if (!prepared.skippedReferences.contains(path)) {
            prepared.skippedReferences.append(path);
            prepared.skipped.push_back(error);
        }
    };
    // First pass: which references are external (a bad one is left as written).
    std::map<QString, QString> external;  // reference → standardized path
    for (const Occurrence& occurrence : found) {
        try {
            if (const auto path = externalPath(occurrence.path)) {
                external.emplace(occurrence.path, *path);
            } else {
                reserveRelativeName(occurrence.path, taken);
            }
        } catch (const ProjectError& error) {
            skip(occurrence.path, error);
        }
    }
    std::map<QString, QString> replacements;
    for (const Occurrence& occurrence : found) {
        const auto source = external.find(occurrence.path);
        if (replacements.contains(occurrence.path) || source == external.end() ||
            prepared.skippedReferences.contains(occurrence.path)) {
            continue;
        }
        const QString& path = source->second;
        const QString digest = QString::fromStdString(base::sha256Hex(path.toUtf8().toStdString()));
        const QString extension = cleanedExtension(path);
        const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
        const QString base = QStringLiteral("imported-") + digest;
        QString name;
        bool reused = false;
        if (const auto old = known.find(digest); old != known.end()) {
            const QRegularExpression form(QLatin1Char('^') + base + QStringLiteral("(?:-[0-9]+)?") +
                                          QRegularExpression::escape(suffix) + QLatin1Char('$'));
            if (form.match(old->second).hasMatch()) {
                name = old->second;
                reused = true;
            }
        }
        if (!reused) {
            name = base + suffix;
            for (int n = 2; taken.contains(name.toLower()); ++n) {
                name = base + QLatin1Char('-') + QString::number(n) + suffix;
            }
        }
        const ExternalMediaIntake::Result intake = ExternalMediaIntake::take(path);
        PackageEntry data;
        if (intake.verdict == ExternalMediaIntake::Verdict::accepted) {
            data = *intake.entry;
        } else if (intake.verdict == ExternalMediaIntake::Verdict::missing) {
            const auto kept = children.find(name);
            if (!reused || kept == children.end() || !kept->second.isRegular()) {
                skip(occurrence.path, ProjectError::missingAsset(occurrence.path));
                continue;
            }
            data = kept->second;
        } else {
            skip(occurrence.path, ProjectError::unreadableAsset(occurrence.path));
            continue;
        }
        prepared.assets.insert_or_assign(name, data);
        known[digest] = name;
        taken.insert(name.toLower());
        replacements.emplace(occurrence.path, name + referenceSuffix(occurrence.path));
    }
    if (replacements.empty()) {
        prepared.markdown = markdown;
        prepared.configuration = configuration;
        return prepared;
    }

    std::vector<Edit> edits;
    for (const Occurrence& occurrence : found) {
        if (const auto replacement = replacements.find(occurrence.path);
            replacement != replacements.end()) {
            edits.push_back({occurrence.location, occurrence.length, replacement->second});
        }
    }
    for (const auto& slide : deck.slides.peek()) {
        const auto spans = blockSpans(*slide, lines);
        const auto& blocks = slide->blocks.peek();
        for (const ArtPromptBlock& prompt : slide->artPrompts()) {
            if (!prompt.generatedPath) {
                continue;
            }
            const auto replacement = replacements.find(*prompt.generatedPath);
            if (replacement == replacements.end()) {
                continue;
            }
            const auto block = std::find_if(blocks.begin(), blocks.end(),
                                            [&](const auto& b) { return b->id == prompt.id; });
            if (block == blocks.end()) {
                continue;
            }
            const auto span = spans.find(int(block - blocks.begin()) + 1);
            if (span == spans.end()) {
                continue;
            }
            const Line& line = lines[size_t(span->second.first)];
            const QString needle =
                QLatin1Char(' ') + *prompt.generatedPath + QStringLiteral(" -->");
            const qsizetype at = line.text.lastIndexOf(needle);
            if (at >= 0) {
                edits.push_back({line.location + int(at) + 1, int(prompt.generatedPath->size()),
                                 replacement->second});
            }
        }
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.location > b.location; });
    QString text = markdown;
    for (const Edit& edit : edits) {
        text.replace(edit.location, edit.length, edit.text);
    }
    base::json::Value record = base::json::Value::object();
    for (const auto& [digest, name] : known) {
        record[digest.toStdString()] = name.toStdString();
    }
    (*object)["importedMedia"] = record;
    prepared.markdown = text;
    const std::optional<std::string> configurationText =
        base::json::write(*object, {.pretty = true, .escapeSlashes = false});
    if (!configurationText) {
        throw ProjectError::invalidConfiguration();
    }
    prepared.configuration = QByteArray::fromStdString(*configurationText);
    return prepared;
}

}  // namespace lumora::ProjectExternalMedia
