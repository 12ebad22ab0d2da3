// What the session hands the full-screen presentation, and what it asks of it. The session
// (above this library) starts every show through these and keeps nothing of them.
#pragma once

#include "deck/deck.h"
#include "deck/deck_ending.h"
#include "deck/per_slide_transition_resolver.h"
#include "engine/native_slide_engine.h"
#include "engine/slide_frame.h"
#include "look/document_visual_configuration.h"
#include "look/visual_palette.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScreen;

namespace lumora {

class CRTEffectSetting;

// Everything one show starts from.
struct PresentationRequest {
    PerSlideTransitionResolver perSlideTransitions;
    DeckEnding ending;  // ending.duration is meaningful only with an ending slide
    std::vector<VisualPalette> slidePalettes;
    std::optional<DocumentVisualConfiguration> visualConfiguration;
    std::shared_ptr<Deck> deck;  // the show's own parse of the document text
    QString source;
    std::optional<QString> directory;
    // The show's own engine (presentation mode, already at the stage's slide) and the
    // window's preview engine, which the show keeps in step.
    std::shared_ptr<NativeSlideEngine> engine;
    NativeSlideEngine* preview = nullptr;
    // The stage's slide on its first step, normalised by the presentation timeline.
    SlideFrame frame;
    QScreen* screen = nullptr;
    VisualPalette palette;
    QString windowTitle;  // "Apresentação — Lumora"
};

class PresentationControlling {
  public:
    virtual ~PresentationControlling() = default;
    virtual bool isPresenting() const = 0;
    virtual void stop() = 0;
    // During a show: to a slide's first step (past the end gives the last slide).
    virtual void select(int index) = 0;
    // During a show: one build step forward (1 or more) or back.
    virtual void navigate(int delta) = 0;
    // Opens the borderless show window on the request's screen and starts drawing through
    // the document's own effect setting.
    virtual void start(const PresentationRequest& request, CRTEffectSetting& effects) = 0;

    // Told on the main thread after a show starts and after it ends, however it ends (the
    // menu, a key, the show window closed).
    std::function<void()> onPresentingChanged;
};

}  // namespace lumora
