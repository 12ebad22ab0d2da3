// The relationships of an Office Open XML package part ("_rels/<name>.rels").
#pragma once

#include "ai/import/zip_archive.h"

#include <QString>

#include <vector>

namespace lumora {

struct OpenXMLRelationship {
    QString id;
    QString type;
    // An internal target as the full member name, resolved against the part's folder; an
    // external one as written.
    QString target;
    bool isExternal = false;

    bool operator==(const OpenXMLRelationship&) const = default;
};

namespace OpenXMLRelationships {

// The part's relationships in document order; none when the relationships member is
// absent or malformed. Throws the archive's AIError when the member cannot be read.
std::vector<OpenXMLRelationship> read(ZipArchive& archive, const QString& part);
// The relationships of already read bytes, resolved against `folder`.
std::vector<OpenXMLRelationship> parse(const QByteArray& bytes, const QString& folder);
// A target resolved against the folder of its source part: "/" makes it absolute, ".."
// and "." are walked, nothing is percent-decoded. Only ever a lookup key in the package.
QString resolve(const QString& target, const QString& folder);

}  // namespace OpenXMLRelationships

}  // namespace lumora
