// The desktop's thumbnail of a ".lumora" package the program has not opened: the package's
// own stored preview, scaled to the requested size. Nothing is rendered and nothing in the
// deck is run; only the preview member is read, never through a link or from a special
// file, and never beyond a size cap.
#pragma once

#include <QString>

#include <optional>

namespace lumora::PackageThumbnailer {

// The largest preview file read, and the largest picture decoded.
inline constexpr qint64 previewByteLimit = 32 * 1024 * 1024;
inline constexpr qint64 previewPixelLimit = 8192LL * 8192LL;

// Writes a PNG no larger than `size` × `size` (1 … 1024) at `outputPath` from the package
// at `packagePath`, replacing the file only when the whole thumbnail is written. Returns the
// Portuguese reason when there is no thumbnail; then nothing is written.
std::optional<QString> write(const QString& packagePath, int size, const QString& outputPath);

}  // namespace lumora::PackageThumbnailer
