// Draws a diagram's source, Mermaid or ASCII, as a bitmap in the colours of its slide: for
// converting a diagram block into an editable picture and for previews. Mermaid goes through
// the renderer's installed diagram entry; ASCII text is drawn here in a monospaced face
// without ligatures. Reads the deck and slide only for their colours; synchronous.
#pragma once

#include "ai/records/ai_diagram.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "render/diagram/renderer.h"

#include <QImage>
#include <QString>

namespace lumora::DiagramBitmapService {

inline constexpr int maximumCharacters = 20'000;
inline constexpr int maximumSide = 8192;
inline constexpr qint64 maximumArea = 16'000'000;
inline constexpr int margin = 20;
inline constexpr int fontPixels = 24;

// The renderer's pixel theme with the slide's (else the deck's) background and accent: a
// "#RRGGBB" background becomes the canvas and lightens the accent 22 % toward white for the
// ink; otherwise the ink is #E3E9E5. A slide accent that is no colour keeps the starting
// accent. The palette is the accent, then blue, orange and red.
NativeDiagramTheme theme(const Deck& deck, const Slide& slide);

// The drawn diagram, one pixel a point for ASCII. Throws AIError "Use um diagrama com até
// 20.000 caracteres para converter em imagem." for a blank source or one over 20,000
// characters, "O diagrama é grande demais para uma imagem. Divida o fluxo em mais slides."
// when an ASCII drawing would pass 8,192 pixels a side or 16,000,000 pixels (checked before
// anything is allocated), "Não foi possível converter o diagrama em imagem." when no bitmap
// results; Mermaid errors of the renderer pass unchanged (NativeDiagramError).
QImage image(const QString& source, AIDiagramRequest::Format format, const Deck& deck,
             const Slide& slide);

// The same drawing in colours already taken from a slide with theme(): reads no model, so
// it may run on any thread.
QImage image(const QString& source, AIDiagramRequest::Format format,
             const NativeDiagramTheme& colours);

}  // namespace lumora::DiagramBitmapService
