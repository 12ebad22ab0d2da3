// The material step's words and numbers: the symbol of a source's kind, counts written with
// the user's locale grouping, a source card's summary line and the list's total.
#pragma once

#include "ai/records/ai_source.h"

#include <QLocale>
#include <QString>

namespace lumora::ui {

// "doc.text" for text and Markdown, "doc.richtext" for PDF, "rectangle.on.rectangle" for
// PPTX and ODP, "globe" for a web page.
QString sourceSymbol(AISource::Kind kind);
// A whole number with the locale's grouping: 12345 is "12.345" in Portuguese.
QString groupedCount(qsizetype count, const QLocale& locale = QLocale());
// "<parts> trechos · <characters> caracteres", in the singular for one ("1 trecho").
QString sourceSummary(const AISource& source, const QLocale& locale = QLocale());
// "<characters> / 80.000 caracteres".
QString materialTotal(qsizetype characters, const QLocale& locale = QLocale());
// "<n> observações sobre a extração. Use Conferir para ler."
QString foldedWarnings(qsizetype count);

}  // namespace lumora::ui
