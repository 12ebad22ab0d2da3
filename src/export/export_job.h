// Everything one PDF or HTML export runs from. The job is a copy taken when the export
// starts, so a later change of the service's effect does not reach a running export.
#pragma once

#include "export/media/left_out_media.h"
#include "look/crt_parameters.h"
#include "look/effect_chain.h"
#include "platform/cancellation.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumora {

struct ExportJob {
    QString source;                    // the deck's dialect text; the export parses its own copy
    std::optional<QString> directory;  // the folder relative media paths resolve against
    QString destination;               // the file to write, in one atomic write at the end
    std::vector<ShaderPass> passes;    // the PDF's screen effect; empty draws none
    CRTParameters parameters;
    CancellationToken cancellation;
    // Fraction done in 0…1; callable from any thread.
    std::function<void(double)> progress;
    // A slide image through the screen effect, or none when no effect applies or the GPU step
    // failed (the page then shows the plain image). Absent: no effect at all.
    std::function<std::optional<QImage>(const QImage&)> effect;
    // Told, before a successful export returns, which media it left out; may be absent.
    std::function<void(LeftOutMedia)> leftOut;
};

}  // namespace lumora
