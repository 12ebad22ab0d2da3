#include "render/text/style.h"

#include "base/numbers.h"
#include "base/text.h"
#include "deck/deck.h"
#include "deck/slide.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumora {
namespace {

const QRegularExpression& propertyPattern() {
    static const QRegularExpression pattern(QStringLiteral("([a-z-]+)\\(([^)]*)\\)"));
    return pattern;
}

QString trimmedOf(const QString& text, const QString& extra) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto strip = [&extra](QChar c) { return c.isSpace() || extra.contains(c); };
    while (start < end && strip(text.at(start))) {
        ++start;
    }
    while (end > start && strip(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

std::optional<double> parseNumber(const QString& value) {
    return base::num::parseFiniteDouble(value.toStdString());
}

}  // namespace

NativeStyleValues::NativeStyleValues(const QString& text) {
    const auto invalid = [this](const QString& name, const QString& value) {
        warnings.append(QStringLiteral("Valor de estilo inválido: %1(%2)").arg(name, value));
    };
    struct NumberProperty {
        const char* name;
        std::optional<double> NativeStyleValues::*field;
        double low;
        double high;
    };
    static const NumberProperty numbers[] = {
        {"text-scale", &NativeStyleValues::scale, 0.5, 2.0},
        {"line-height", &NativeStyleValues::lineHeight, 0, 40},
        {"kern", &NativeStyleValues::kern, -2, 6},
        {"margin", &NativeStyleValues::margin, 0, 40},
        {"stroke-width", &NativeStyleValues::strokeWidth, 1, 10},
        {"height", &NativeStyleValues::separatorHeight, 1, 10},
        {"bullet-indent", &NativeStyleValues::bulletIndent, 12, 80},
        {"ordered-bullet-indent", &NativeStyleValues::orderedIndent, 20, 100},
        {"dimmed-opacity", &NativeStyleValues::dimmedOpacity, 0.05, 0.8},
    };

    QString rest;
    qsizetype last = 0;
    auto matches = propertyPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        rest += text.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString name = match.captured(1);
        const QString value = match.captured(2).trimmed();

        if (name == u"alignment") {
            if (value == u"left") {
                alignment = TextAlignment::left;
            } else if (value == u"center") {
                alignment = TextAlignment::center;
            } else if (value == u"right") {
                alignment = TextAlignment::right;
            } else {
                invalid(name, value);
            }
            continue;
        }
        if (name == u"capitalization") {
            if (const auto parsed = capitalizationFromRaw(value)) {
                capitalization = parsed;
            } else {
                capitalization.reset();
                invalid(name, value);
            }
            continue;
        }
        if (name == u"bullet-character") {
            const std::size_t count = base::text::graphemeCount(value.toStdString());
            if (count >= 1 && count <= 12) {
                bulletCharacter = value;
            } else {
                invalid(name, value);
            }
            continue;
        }
        const auto number = std::find_if(
            std::begin(numbers), std::end(numbers),
            [&name](const NumberProperty& p) { return name == QLatin1String(p.name); });
        if (number != std::end(numbers)) {
            if (const auto parsed = parseNumber(value)) {
                this->*(number->field) = std::clamp(*parsed, number->low, number->high);
            } else {
                (this->*(number->field)).reset();
                invalid(name, value);
            }
            continue;
        }
        warnings.append(QStringLiteral("Propriedade de estilo não suportada: ") + name);
    }
    rest += text.mid(last);
    const QString leftover = trimmedOf(rest, QStringLiteral(","));
    if (!leftover.isEmpty()) {
        warnings.append(QStringLiteral("Trecho de estilo não interpretado: ") + leftover);
    }
}

QString NativeStyleValues::rawValue(Capitalization capitalization) {
    switch (capitalization) {
        case Capitalization::upper:
            return QStringLiteral("upper");
        case Capitalization::title:
            return QStringLiteral("title");
        case Capitalization::defaultCase:
            break;
    }
    return QStringLiteral("default");
}

std::optional<NativeStyleValues::Capitalization> NativeStyleValues::capitalizationFromRaw(
    const QString& raw) {
    for (const Capitalization c :
         {Capitalization::defaultCase, Capitalization::upper, Capitalization::title}) {
        if (raw == rawValue(c)) {
            return c;
        }
    }
    return std::nullopt;
}

NativeStyleSheet::NativeStyleSheet(const Deck& deck, const Slide& slide) {
    for (const MetaList* entries : {&deck.meta.get(), &slide.styles.get()}) {
        for (const auto& entry : *entries) {
            if (isSelector(entry->key.get())) {
                sources[entry->key.get()] = entry->value.get();
            }
        }
    }
}

NativeStyleSheet NativeStyleSheet::fromEntries(
    const std::vector<std::pair<QString, QString>>& header,
    const std::vector<std::pair<QString, QString>>& slide) {
    NativeStyleSheet sheet;
    for (const auto* entries : {&header, &slide}) {
        for (const auto& [key, value] : *entries) {
            if (isSelector(key)) {
                sheet.sources[key] = value;
            }
        }
    }
    return sheet;
}

NativeStyleValues NativeStyleSheet::values(const QString& selector) const {
    const auto found = sources.find(selector);
    return found == sources.end() ? NativeStyleValues() : NativeStyleValues(found->second);
}

QStringList NativeStyleSheet::warnings() const {
    QStringList result;
    // std::map keeps its keys in ascending order.
    for (const auto& [key, text] : sources) {
        for (const QString& warning : NativeStyleValues(text).warnings) {
            result.append(key + QStringLiteral(": ") + warning);
        }
    }
    return result;
}

const QStringList& NativeStyleSheet::selectors() {
    static const QStringList list{QStringLiteral("text"),
                                  QStringLiteral("text-emphasis"),
                                  QStringLiteral("text-strong"),
                                  QStringLiteral("header"),
                                  QStringLiteral("header-emphasis"),
                                  QStringLiteral("header-strong"),
                                  QStringLiteral("slidenumber-style"),
                                  QStringLiteral("footer-style"),
                                  QStringLiteral("list"),
                                  QStringLiteral("table"),
                                  QStringLiteral("table-separator"),
                                  QStringLiteral("code"),
                                  QStringLiteral("footnote"),
                                  QStringLiteral("footnote-separator"),
                                  QStringLiteral("formula"),
                                  QStringLiteral("quote"),
                                  QStringLiteral("quote-author"),
                                  QStringLiteral("presenter-notes")};
    return list;
}

bool NativeStyleSheet::isSelector(const QString& key) {
    return selectors().contains(key);
}

}  // namespace lumora
