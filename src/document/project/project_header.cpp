// The configuration keys in a deck header: finding them, taking them out, putting them back,
// and the configuration file that holds them in a package.
#include "deck/deck_parser.h"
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

QString ParsedHeader::joined(const QStringList& head) const {
    QString out = head.join(QLatin1Char('\n'));
    if (rest >= 0) {
        out += QLatin1Char('\n');
        out += QStringView(text).mid(rest);
    }
    return out;
}

ParsedHeader header(const QString& text) {
    const QStringList all = text.split(QLatin1Char('\n'));
    const DeckParser::HeaderLayout layout = DeckParser::headerLayout(all);
    ParsedHeader parsed;
    parsed.fenced = layout.fenced;
    parsed.keyIndent = layout.keyIndent;
    parsed.headerEnd = layout.start;
    parsed.text = text;
    for (const DeckParser::HeaderEntryLine& entry : layout.entries) {
        parsed.entries.push_back({entry.line, entry.pair.key, entry.pair.value});
    }
    // The header's lines and the one after them: the operations below look at it and keep
    // it when they take out every line before it.
    const qsizetype count = std::min(all.size(), qsizetype(std::max(layout.start, 0)) + 1);
    parsed.lines = all.mid(0, count);
    if (count < all.size()) {
        qsizetype rest = 0;
        for (const QString& line : parsed.lines) {
            rest += line.size() + 1;
        }
        parsed.rest = rest;
    }
    return parsed;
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
    // A fenced header left without entries would read back as a slide: it goes whole, its
    // comments and blank lines with it, as the deck writer drops it.
    const int end = parsed.headerEnd;
    if (parsed.fenced && indexes.size() == parsed.entries.size() && end > 0 &&
        withoutCarriageReturn(parsed.lines[end - 1]) == QLatin1String("---")) {
        for (int i = 0; i < end; ++i) {
            indexes.insert(i);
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
        // Before the first entry, after any comments that open the header, indented as its
        // keys are.
        const int at = parsed.entries.empty() ? 1 : parsed.entries.front().index;
        const QString indent(parsed.keyIndent, QLatin1Char(' '));
        for (qsizetype i = 0; i < added.size(); ++i) {
            lines.insert(at + i, indent + added[i]);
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
