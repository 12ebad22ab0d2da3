// What the session asks of the full-screen presentation (gpu/presentation_request.h) and of
// the exporters. Their implementations live with the GPU presentation and the exports; the
// session starts every show and export through these and keeps nothing of them.
#pragma once

#include "deck/deck_ending.h"
#include "deck/per_slide_transition_resolver.h"
#include "deck/slide_transition.h"
#include "engine/slide_frame.h"
#include "gpu/presentation_request.h"
#include "look/crt_parameters.h"
#include "look/document_visual_configuration.h"
#include "look/effect_chain.h"
#include "look/visual_palette.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QScreen;

namespace lumora {

class CRTEffectSetting;
class Deck;
class NativeSlideEngine;

class ExportServicing {
  public:
    virtual ~ExportServicing() = default;
    // The screen effect the next PDF draws through; an empty chain draws none.
    virtual void setEffect(std::vector<ShaderPass> passes, CRTParameters parameters) = 0;
    // Save panel, then the PDF (html false) or portable HTML export.
    virtual void chooseAndExport(const QString& source, const std::optional<QString>& directory,
                                 const QString& title, bool html) = 0;
    virtual void chooseAndExportMarkdown(const QString& source,
                                         const std::optional<QString>& directory,
                                         const QString& title) = 0;
    virtual void chooseAndExportLumoraMarkdown(const QString& source,
                                               const std::optional<QString>& directory,
                                               const QString& title) = 0;
};

struct VideoExportRequest {
    QString source;
    std::optional<QString> directory;
    QString title;  // the save panel proposes title + ".mp4"
    std::vector<ShaderPass> passes;
    CRTParameters parameters;
    SlideTransition transition = SlideTransition::none;
    double secondsPerSlide = 3.0;
    DeckEnding ending;
    std::vector<VisualPalette> slidePalettes;
};

class VideoExportServicing {
  public:
    virtual ~VideoExportServicing() = default;
    // Save panel (with the sharing checkbox), then the export. A second export cancels and
    // awaits the running one first; a stale run publishes nothing.
    virtual void chooseAndExport(const VideoExportRequest& request) = 0;
};

}  // namespace lumora
