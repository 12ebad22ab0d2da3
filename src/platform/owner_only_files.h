// Files and folders only their owner can read: the program's private records of work in
// progress and reviews, which may hold the user's material.
#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::OwnerOnlyFiles {

// Creates the folder and each missing parent with mode 0700; folders that exist keep their
// mode. Throws FileSystemError.
void makeFolder(const QString& folder);

// Replaces the file atomically (a reader sees the old or the new bytes, never a part) and
// leaves it with mode 0600. Throws FileSystemError; when only the mode cannot be set, the
// new bytes are already in place.
void replace(const QString& path, const QByteArray& bytes);

// Writes a new file with mode 0600; false when a file of that name exists already (it is
// left untouched). Throws FileSystemError for any other failure.
bool createNew(const QString& path, const QByteArray& bytes);

// Removes the file; false when there was none. Throws FileSystemError.
bool remove(const QString& path);

}  // namespace lumora::OwnerOnlyFiles
