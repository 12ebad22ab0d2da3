// The media an export could not take in, and why, for the one notice the window shows once
// the export is written. An export reads only what LocalMediaPolicy permits (nothing outside
// a package by a relative path, nothing outside the deck's folder that the stage cannot
// show), so a medium the deck names may still be missing from the page or the Markdown
// folder; this list is how the author learns of it.
#pragma once

#include "engine/native_media_source_resolver.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace lumora {

struct LeftOutMedium {
    enum class Reason {
        outsideFolder,    // a package's relative path leading out of it
        unsavedDocument,  // a local file of a deck that has no folder yet
        unavailable,      // not found, unreadable, or not a picture, video or sound
        clipInText,       // a video or sound inside running text, shown as its description
    };
    QString path;  // as written in the deck
    Reason reason = Reason::unavailable;
    bool operator==(const LeftOutMedium&) const = default;
};

using LeftOutMedia = std::vector<LeftOutMedium>;

namespace LeftOutMediaList {

// Adds the medium unless the same path is already listed for the same reason.
void add(LeftOutMedia& media, const QString& path, LeftOutMedium::Reason reason);

// Why the local file `file`, named as `reference`, is refused to an export of a deck read from
// `directory`, or none when it may be read (see LocalMediaPolicy).
std::optional<LeftOutMedium::Reason> refusal(const QUrl& file, const QString& reference,
                                             const std::optional<QString>& directory);

// Why a reference that did not resolve is left out: a relative path of an unsaved deck, or
// an address that cannot be read.
LeftOutMedium::Reason reason(const NativeMediaSourceError& error);

// The notice's title and text: the media grouped by reason, in first-mention order, each
// group with its reason in words. Empty text for an empty list.
QString title();
QString message(const LeftOutMedia& media);

}  // namespace LeftOutMediaList

}  // namespace lumora
