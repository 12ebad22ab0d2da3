// The files that let assisted creation survive quitting: the work file of the generation in
// progress and, in the folder "drafts" beside it, one file per parked generation. Every
// folder it creates is owner-only (0700), every file it writes is replaced atomically and
// made owner-only (0600). It keeps nothing in memory but the work file's location; all
// operations are synchronous, for the main thread, and throw FileSystemError (or
// AIRecordDecodingError when reading a draft) without touching what they could not finish.
#pragma once

#include "ai/creation/ai_work.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumora {

class AIWorkArchive {
  public:
    // Over "<data home>/Lumora/Assistance/current-work.json".
    AIWorkArchive();
    explicit AIWorkArchive(QString workFilePath);

    // "<data home>/Lumora/Assistance/current-work.json", the location the creation window
    // and the editorial assistant share.
    static QString defaultLocation();
    // True for the 36-character hyphenated UUID text (either case): the only form a draft
    // id may take, since it names a file.
    static bool isDraftId(const QString& id);

    const QString& url() const { return url_; }
    // The folder holding the work file; everything else lives under it.
    QString folder() const;
    QString draftsFolder() const;

    // Replaces the work file. When the file in place cannot be read as a work (damaged by
    // hand or by a crash elsewhere), its bytes are first kept beside it as
    // "<name>.unreadable-<UTC time>.json", never over another file, so the replacement
    // loses nothing the user may want to recover.
    void write(const AIWork& work) const;
    // Removes the work file; nothing happens when there is none.
    void clear() const;

    // Parks a work as a new draft and returns its id; the work file is not touched.
    QString saveDraft(const AIWork& work) const;
    // The drafts, newest first (equal times in listing order). Files that cannot be read,
    // are not drafts, or whose stored id is not a UUID text naming that very file are
    // skipped and left alone. Throws when the drafts folder exists but cannot be listed.
    std::vector<AIDraftSummary> listDrafts() const;
    // The draft of that id; none for an id that is not a UUID text or names no file.
    // Throws when the file exists but cannot be read as the draft of that id.
    std::optional<AIWorkDraft> draft(const QString& id) const;
    // Removes the draft of that id; nothing happens for a missing file or for an id that is
    // not a UUID text (such an id never leaves the drafts folder).
    void deleteDraft(const QString& id) const;

  private:
    QString draftPath(const QString& id) const;
    void keepUnreadableWork() const;

    QString url_;
};

}  // namespace lumora
