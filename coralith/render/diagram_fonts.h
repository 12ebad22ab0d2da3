// The one typeface of diagram text: Inter, in real regular, medium and semibold faces (and
// bold and italic ones for emphasis in Markdown labels), registered from the copies the setup
// derives into the program's resources, which draw every character as written. Sizes are fractional
// points and glyphs are not hinted, so a text fills the box it was measured in at any scale.
#pragma once

#include <QFont>
#include <QStringList>

namespace coralith {

enum class FontWeight { regular, medium, semibold };

namespace DiagramFonts {

// The font files diagram text is read from, relative to the resource folder, in
// registration order.
QStringList fontFiles();
// True once every face was registered from its file.
bool allFacesRegistered();

// Qt rounds font sizes to whole pixels, so diagram text is shaped at one reference size
// and scaled by size / referenceSize when measured and drawn: widths then grow exactly
// with the size, and glyphs are rasterised at the final device size.
inline constexpr int referenceSize = 128;
// The face at referenceSize pixels, whatever the device's dots per inch.
QFont font(FontWeight weight);
// The face of emphasised text in a label of `weight`: bold is the bold face whatever the
// label's weight, italic the italic face of the label's weight (or of bold).
QFont emphasisFont(FontWeight weight, bool bold, bool italic);

}  // namespace DiagramFonts
}  // namespace coralith
