// The configuration keys in a deck header: finding them, taking them out, putting them back,
// and the configuration file that holds them in a package.
#include "deck/dialect_spacing.h"
#include "document/project/lumora_project.h"

#include <QStringView>

#include <algorithm>
#include <set>

namespace lumora::LumoraProject {

namespace {

const QChar kBom(0xFEFF);

QString withoutCarriageReturn(const QString& line) {
    return line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
}

QString withoutBom(const QString& line) {
    return line.startsWith(kBom) ? line.mid(1) : line;
}

bool validKey(const QString& key) {
    if (key.isEmpty()) {
        return false;
    }
    const QList<uint> codePoints = key.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(), [](uint c) {
        return QChar::isLetterOrNumber(char32_t(c)) || c == '_' || c == '-';
    });
}

bool isConfigurationKey(const QString& key) {
    return extractedMetadataKeys.contains(key);
}

QStringList removing(const std::set<int>& indexes, const QStringList& lines) {
    QStringList kept;
    kept.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        if (!indexes.contains(i)) {
            kept.append(lines[i]);
        }
    }
    if (indexes.contains(0) && !lines.isEmpty() && lines[0].startsWith(kBom) && !kept.isEmpty() &&
        !kept[0].startsWith(kBom)) {
        kept[0].prepend(kBom);
    }
    return kept;
}

}  // namespace

std::optional<std::pair<QString, QString>> metadataPair(const QString& rawLine, bool first) {
    QString line = withoutCarriageReturn(rawLine);
    if (first) {
        line = withoutBom(line);
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return std::nullopt;
    }
    const QString key = line.left(colon).toLower();
    if (!validKey(key)) {
        return std::nullopt;
    }
    qsizetype start = colon + 1;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t')) {
        ++start;
    }
    QString value = line.mid(start);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    return std::make_pair(key, value);
}

namespace {

// The text's lines from the first on, split only as far as they are asked for: a header is
// a few lines at the top of a long text.
class HeaderLines {
  public:
    explicit HeaderLines(const QString& text) : text_(text) {}

    // Line `i`, or nothing past the last line.
    const QString* at(int i) {
        while (lines_.size() <= i && next_ >= 0) {
            const qsizetype end = text_.indexOf(QLatin1Char('\n'), next_);
            lines_.append(text_.mid(next_, end < 0 ? -1 : end - next_));
            next_ = end < 0 ? -1 : end + 1;
        }
        return i < lines_.size() ? &lines_[i] : nullptr;
    }

    // The lines split so far, and where the rest of the text starts (-1: nothing is left).
    ParsedHeader take(std::vector<HeaderEntry> entries, bool fenced) {
        return ParsedHeader{std::move(lines_), std::move(entries), fenced, text_, next_};
    }

  private:
    const QString& text_;
    QStringList lines_;
    qsizetype next_ = 0;
};

}  // namespace

QString ParsedHeader::joined(const QStringList& head) const {
    QString out = head.join(QLatin1Char('\n'));
    if (rest >= 0) {
        out += QLatin1Char('\n');
        out += QStringView(text).mid(rest);
    }
    return out;
}

ParsedHeader header(const QString& text) {
    HeaderLines lines(text);
    const QString first = withoutBom(withoutCarriageReturn(*lines.at(0)));
    const bool fenced = first == QLatin1String("---") && lines.at(1) != nullptr &&
                        metadataPair(*lines.at(1), false).has_value();
    std::vector<HeaderEntry> entries;
    for (int i = fenced ? 1 : 0; lines.at(i) != nullptr; ++i) {
        if (fenced && withoutCarriageReturn(*lines.at(i)) == QLatin1String("---")) {
            break;
        }
        const auto pair = metadataPair(*lines.at(i), i == 0);
        if (!pair) {
            break;
        }
        entries.push_back({i, pair->first, pair->second});
        if (pair->first == QLatin1String("footer") &&
            dialect::trimmed(pair->second) == QLatin1String("<<<")) {
            int end = i + 1;
            while (lines.at(end) != nullptr && dialect::trimmed(withoutCarriageReturn(
                                                   *lines.at(end))) != QLatin1String(">>>")) {
                ++end;
            }
            if (lines.at(end) == nullptr) {
                break;  // an unclosed footer runs to the end of the text
            }
            i = end;
        }
    }
    // The two lines after the last entry: the operations below look at the first and keep
    // the second when they take out every line before it.
    if (!entries.empty()) {
        lines.at(entries.back().index + 2);
    }
    return lines.take(std::move(entries), fenced);
}

MetadataValues metadataValues(const QString& text) {
    MetadataValues values;
    for (const HeaderEntry& entry : header(text).entries) {
        if (isConfigurationKey(entry.key) && !values.contains(entry.key)) {
            values.emplace(entry.key, entry.value);
        }
    }
    return values;
}

QString cleanMarkdown(const QString& text) {
    const ParsedHeader parsed = header(text);
    std::set<int> indexes;
    for (const HeaderEntry& entry : parsed.entries) {
        if (isConfigurationKey(entry.key)) {
            indexes.insert(entry.index);
        }
    }
    if (indexes.empty()) {
        return text;
    }
    if (parsed.fenced && indexes.size() == parsed.entries.size()) {
        const int closing = parsed.entries.back().index + 1;
        if (closing < parsed.lines.size() &&
            withoutCarriageReturn(parsed.lines[closing]) == QLatin1String("---")) {
            indexes.insert(0);
            indexes.insert(closing);
        }
    }
    return parsed.joined(removing(indexes, parsed.lines));
}

QString injecting(const MetadataValues& values, const QString& text) {
    if (values.empty()) {
        return text;
    }
    const ParsedHeader parsed = header(text);
    QStringList added;
    for (const QString& key : extractedMetadataKeys) {
        const bool present = std::any_of(parsed.entries.begin(), parsed.entries.end(),
                                         [&](const HeaderEntry& e) { return e.key == key; });
        const auto value = values.find(key);
        if (!present && value != values.end()) {
            added.append(key + QStringLiteral(": ") + value->second);
        }
    }
    if (added.isEmpty()) {
        return text;
    }
    QStringList lines = parsed.lines;
    if (parsed.fenced) {
        for (qsizetype i = 0; i < added.size(); ++i) {
            lines.insert(1 + i, added[i]);
        }
        return parsed.joined(lines);
    }
    const bool bom = lines[0].startsWith(kBom);
    if (parsed.entries.empty() && !withoutBom(withoutCarriageReturn(lines[0])).isEmpty()) {
        if (bom) {
            lines[0] = lines[0].mid(1);
        }
        QStringList result;
        result.append(bom ? QString(kBom) + QStringLiteral("---") : QStringLiteral("---"));
        result.append(added);
        result.append(QStringLiteral("---"));
        result.append(lines);
        return parsed.joined(result);
    }
    if (bom) {
        lines[0] = lines[0].mid(1);
        added[0].prepend(kBom);
    }
    for (qsizetype i = 0; i < added.size(); ++i) {
        lines.insert(i, added[i]);
    }
    return parsed.joined(lines);
}

base::json::Value configurationObject(const QByteArray& data) {
    const std::optional<base::json::Value> parsed =
        base::json::parse(std::string_view(data.constData(), size_t(data.size())));
    if (!parsed || !parsed->is_object()) {
        throw ProjectError::invalidConfiguration();
    }
    const base::json::Value* version = base::json::member(*parsed, "version");
    if (version == nullptr || !version->is_number()) {
        throw ProjectError::invalidConfiguration();
    }
    long long number = 0;
    if (version->is_number_integer()) {
        number = version->get<long long>();
    } else {
        const double value = version->get<double>();
        if (value != double(static_cast<long long>(value))) {
            throw ProjectError::invalidConfiguration();
        }
        number = static_cast<long long>(value);
    }
    if (number != 1) {
        throw ProjectError::unsupportedConfigurationVersion(number);
    }
    for (const QString& key : extractedMetadataKeys) {
        const base::json::Value* value = base::json::member(*parsed, key.toStdString());
        if (value != nullptr && !value->is_string()) {
            throw ProjectError::invalidConfiguration();
        }
    }
    return *parsed;
}

QString effectiveMarkdown(const QString& clean, const QByteArray& configurationData) {
    const base::json::Value object = configurationObject(configurationData);
    MetadataValues values;
    for (const QString& key : extractedMetadataKeys) {
        if (const auto value = base::json::string(object, key.toStdString())) {
            values.emplace(key, QString::fromStdString(*value));
        }
    }
    return injecting(values, clean);
}

QByteArray configurationData(const QString& markdown,
                             const std::optional<QByteArray>& previousConfiguration) {
    base::json::Value object = previousConfiguration ? configurationObject(*previousConfiguration)
                                                     : base::json::Value::object();
    object["version"] = 1;
    for (const QString& key : extractedMetadataKeys) {
        object.erase(key.toStdString());
    }
    for (const auto& [key, value] : metadataValues(markdown)) {
        object[key.toStdString()] = value.toStdString();
    }
    // A number JSON cannot carry (a kept value read as infinity) makes the configuration
    // unwritable: the save fails instead of storing something else.
    const std::optional<std::string> text =
        base::json::write(object, {.pretty = true, .escapeSlashes = false});
    if (!text) {
        throw ProjectError::invalidConfiguration();
    }
    return QByteArray::fromStdString(*text);
}

}  // namespace lumora::LumoraProject
