// The PDF export: one 1280 × 720-point page per slide the presentation shows, every build
// step revealed, each page an image of the slide drawn 2560 pixels wide (through the screen
// effect when the job asks for it), with the slide's web, mail and slide links clickable.
// Pages are drawn and compressed on several threads; the file is written once, atomically,
// after the last page and link. Nothing is written when the export fails or is cancelled.
#pragma once

#include "export/export_job.h"

namespace lumora::PdfExport {

// Pixel width of every page image; its height is 9/16 of it.
inline constexpr int pagePixels = 2560;

// Throws ExportService::ExportError when no slide is shown or the document cannot be built,
// a slide's render error, a write error, or CancellationError.
void write(const ExportJob& job);

}  // namespace lumora::PdfExport
