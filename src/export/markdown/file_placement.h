// Putting one file in place for a Markdown export without ever leaving a half-written or
// missing file behind: bytes and copies go to a temporary sibling first and replace the
// destination in one rename; a copy onto the very same file is skipped.
#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::FilePlacement {

// Whether both paths name one file: the same resolved path, or the same device and inode.
bool sameFile(const QString& a, const QString& b);

// Whether both files hold the same bytes.
bool sameContents(const QString& a, const QString& b);

// Creates the folder and the folders above it. Throws MarkdownExportError.
void makeFolder(const QString& path);

// Writes the bytes atomically. Throws MarkdownExportError.
void writeBytes(const QString& destination, const QByteArray& bytes);

// Copies the file, replacing what stands at the destination in one step; nothing when both
// are the same file. Throws MarkdownExportError.
void copyFile(const QString& source, const QString& destination);

}  // namespace lumora::FilePlacement
