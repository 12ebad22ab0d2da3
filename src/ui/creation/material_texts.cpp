#include "ui/creation/material_texts.h"

namespace lumora::ui {

QString sourceSymbol(AISource::Kind kind) {
    switch (kind) {
        case AISource::Kind::text:
        case AISource::Kind::markdown:
            return QStringLiteral("doc.text");
        case AISource::Kind::pdf:
            return QStringLiteral("doc.richtext");
        case AISource::Kind::pptx:
        case AISource::Kind::odp:
            return QStringLiteral("rectangle.on.rectangle");
        case AISource::Kind::url:
            return QStringLiteral("globe");
    }
    return QStringLiteral("doc.text");
}

QString groupedCount(qsizetype count, const QLocale& locale) {
    QLocale grouping = locale;
    grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(static_cast<qlonglong>(count));
}

QString sourceSummary(const AISource& source, const QLocale& locale) {
    return QString::number(source.parts.size()) + QStringLiteral(" trechos · ") +
           groupedCount(source.characterCount(), locale) + QStringLiteral(" caracteres");
}

QString materialTotal(qsizetype characters, const QLocale& locale) {
    return groupedCount(characters, locale) + QStringLiteral(" / 80.000 caracteres");
}

QString foldedWarnings(qsizetype count) {
    return QString::number(count) +
           QStringLiteral(" observações sobre a extração. Use Conferir para ler.");
}

}  // namespace lumora::ui
