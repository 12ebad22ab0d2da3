#include "ui/creation/material_texts.h"

#include "platform/qstring_text.h"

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
    const qsizetype characters = source.characterCount();
    return countText(static_cast<long long>(source.parts.size()), QStringLiteral("trecho"),
                     QStringLiteral("trechos")) +
           QStringLiteral(" · ") + groupedCount(characters, locale) +
           (characters == 1 ? QStringLiteral(" caractere") : QStringLiteral(" caracteres"));
}

QString materialTotal(qsizetype characters, const QLocale& locale) {
    return groupedCount(characters, locale) + QStringLiteral(" / 80.000 caracteres");
}

QString foldedWarnings(qsizetype count) {
    return countText(count, QStringLiteral("observação"), QStringLiteral("observações")) +
           QStringLiteral(" sobre a extração. Use Conferir para ler.");
}

}  // namespace lumora::ui
