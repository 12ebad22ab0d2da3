// A ".lumora" package on disk: reading a folder tree into members, and the safe save that
// writes a whole package beside the old one and swaps it in, so that a failure at any step
// leaves the old package exactly as it was.
#pragma once

#include "document/project/package_entry.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace lumora {

// A save that could not be written; the old package is untouched.
class PackageWriteError : public std::runtime_error {
  public:
    explicit PackageWriteError(const QString& description)
        : std::runtime_error(description.toStdString()) {}
    QString localizedDescription() const { return QString::fromUtf8(what()); }
};

namespace PackageFiles {

// Reads what is at `path`: a regular file becomes a file entry, a folder its tree of members
// (files stay on disk until read). Throws ProjectError malformedPackage("há um item de tipo
// não suportado") for a link, device, FIFO or socket anywhere, and ("o documento não é um
// pacote") when nothing readable is there.
PackageEntry read(const QString& path);

// Test seam: called with the name of each step ("member", "flush", "swap") before it runs;
// throwing from it fails the save at that step.
using StepHook = std::function<void(const char* step)>;

// Writes `members` as the package folder at `path`. The tree is written into a hidden
// temporary sibling, every file and folder flushed, then exchanged with the old package in
// one rename and the old tree removed. Files on disk are copied kernel-side. Returns the
// written tree, every file a reference into the new package. Throws PackageWriteError, or
// ProjectError unreadableAsset when a member's source file cannot be read.
PackageEntry write(const PackageMembers& members, const QString& path, const StepHook& hook = {});

// Removes what saves of the package at `path` left behind when they were killed part-way:
// hidden ".<name>.saving-*" trees beside it. Does nothing while the package itself is missing
// or for a tree a running save still holds. Saving calls it first; so does opening.
void removeSaveLeftovers(const QString& path);

}  // namespace PackageFiles

}  // namespace lumora
