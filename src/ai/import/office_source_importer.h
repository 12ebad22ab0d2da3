// PPTX and ODP presentations as AI sources: each slide's text and speaker notes, with
// warnings for missing slide parts, slides without text and slides with pictures.
#pragma once

#include "ai/import/zip_archive.h"
#include "ai/records/ai_source.h"
#include "platform/cancellation.h"

#include <QString>
#include <QStringList>

namespace lumora::OfficeSourceImporter {

inline constexpr int kMaxSlides = 200;

// Throw AIError (package, slide-count and source limits) or CancellationError, checked once
// per slide. Reading stops as soon as the gathered text passes the source's 80,000
// characters.
AISource pptx(const QString& path, const QString& title, const CancellationToken& cancel = {});
AISource odp(const QString& path, const QString& title, const CancellationToken& cancel = {});
// The same over a package already opened.
AISource pptx(ZipArchive& archive, const QString& title, const CancellationToken& cancel = {});
AISource odp(ZipArchive& archive, const QString& title, const CancellationToken& cancel = {});

// The slide parts among the names, ordered by the number between the prefix and ".xml"
// (slide2.xml before slide10.xml; no number counts as 0; ties by name).
QStringList numbered(const QStringList& names, const QString& prefix);
// "slide 1, slide 4, slide 9": the first 12, then " e outros" when there are more.
QString list(const QList<int>& slides);

}  // namespace lumora::OfficeSourceImporter
