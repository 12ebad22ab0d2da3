// The portable HTML page: the deck's slides (NativeHTMLExport) inside one self-contained
// UTF-8 file with the theme style sheet, the web fonts it names inlined as data URLs, and
// the player script. Nothing is written until the whole page is ready, and then in one
// atomic replace.
#pragma once

#include "export/media/left_out_media.h"
#include "platform/cancellation.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace lumora {

// A file the page needs could not be read or written; the text says which, in Portuguese.
class HTMLPageError : public std::runtime_error {
  public:
    explicit HTMLPageError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString localizedDescription() const { return QString::fromStdString(what()); }
};

namespace NativeHTMLPage {

// The page around a body: the head with the escaped title, the style sheet, the canvas
// holding the body, and the player script.
QString assemble(const QString& title, const QString& styleSheet, const QString& body,
                 const QString& script);

// Every "fonts/<file>" reference of the style sheet replaced by the file's data URL, for
// the font files (woff2, woff, ttf, otf) of `fontsFolder` that it names. Throws
// HTMLPageError when the folder cannot be listed or a named font cannot be read.
QString inliningFonts(const QString& styleSheet, const QString& fontsFolder);

// Parses `source`, builds the page and writes it to `destination` (UTF-8, atomically).
// `directory` is the folder the deck's media paths resolve against; `webFolder` holds
// "theme.css", "player.js" and "fonts/" (the program's resources when absent). Checks the
// token before reading resources and before writing; reports 1 through `progress` once
// written. Returns the media the page left out. Throws CancellationError, HTMLPageError.
LeftOutMedia write(const QString& source, const std::optional<QString>& directory,
                   const QString& destination, const CancellationToken& cancellation = {},
                   const std::function<void(double)>& progress = {},
                   const std::optional<QString>& webFolder = std::nullopt);

}  // namespace NativeHTMLPage

}  // namespace lumora
