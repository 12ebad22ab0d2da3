// Which local files a deck may read, for the package save and every export alike. Where the
// deck's text came from decides:
// - a file inside the deck's folder (links resolved) is always read;
// - a package (".lumora") names only its own members by a relative path: "../x.png", or a
//   link leading out of it, reads nothing outside the package;
// - a Markdown file on the user's disk is the author's work: its relative paths may lead
//   anywhere ("../img/a.png"), as an absolute path or a file address may in any deck;
// - a file outside the deck's folder is read only when it is what the stage can show: a
//   picture by its content, or a video or sound by its extension and content type, within
//   the size limits below. A key file, a document or a folder never leaves the user's disk.
// The program's own ART placeholder picture is always read.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace lumora::LocalMediaPolicy {

inline constexpr qint64 timedMediaLimit = 1'000'000'000;

enum class Verdict {
    permitted,
    outsidePackage,   // a package's relative path or link leading out of it
    unsavedDocument,  // a relative path of a deck without a folder
    missing,          // outside the deck's folder: nothing there
    notMedia,         // outside the deck's folder: no regular file the stage can show
};

// Whether the deck read from `directory` is a package, whose text names its own members.
bool isPackage(const QString& directory);

// Whether the deck read from `directory` (absent while unsaved) may read `file`, the clean
// absolute path of a local file its text names as `reference`.
Verdict judge(const QString& file, const QString& reference,
              const std::optional<QString>& directory);

// What a file outside the deck's folder is, its links followed as the stage follows them:
// `permitted` (with the file itself and its size) when the stage can show it, else `missing`
// or `notMedia`. Reads at most its first bytes.
struct Showable {
    Verdict verdict = Verdict::notMedia;
    QString file;  // the path with its links resolved
    qint64 size = 0;
};
Showable showable(const QString& path);

// Whether a reference names its file by an absolute path or a file address rather than
// relative to the deck's folder.
bool namesAbsolutely(const QString& reference);

// The document folder as the media resolver takes it, from a folder path.
std::optional<QUrl> folderURL(const std::optional<QString>& directory);

}  // namespace lumora::LocalMediaPolicy
