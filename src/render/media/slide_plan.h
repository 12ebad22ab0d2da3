// The one answer to "which pictures, videos and sounds does a slide, or a deck, show": the
// picture of each image block and every image of each image-row paragraph (the slide's
// media), every picture its text names (titles, paragraphs, list entries, quotes, table
// cells, HTML), and the background pictures. The stage loads what it lists, the package keeps
// it and the exports gather it, so a new way of naming a picture is taught here only. A
// reference of blanks is still one: resolving it tells the author the address is empty.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <map>
#include <optional>
#include <vector>

namespace lumora {

class Block;
class Deck;
class Slide;

struct NativeSlideMediaItem {
    QUuid blockID;  // the image block, or the paragraph holding the row
    QString alt;
    QString path;
    bool operator==(const NativeSlideMediaItem&) const = default;
};

// One reference a block of a slide shows.
struct NativeSlideReference {
    enum class Place {
        medium,  // an image block or an image of a row: a picture, a video or a sound
        text,    // a picture the block's text names, drawn in its lines
    };
    NativeSlideMediaItem item;  // for a picture in text, its address (trimmed) and no alt
    Place place = Place::medium;
    bool operator==(const NativeSlideReference&) const = default;
};

namespace NativeSlideMediaPlan {

// What one block shows, as references() lists it.
std::vector<NativeSlideReference> blockReferences(const Block& block);
// Everything the slide's blocks show, as drawn (a pending ART prompt stands for its
// placeholder), block after block; in a block, its media, then the pictures of its text.
std::vector<NativeSlideReference> references(const Slide& slide);
// The paths each block of the slide shows, by block: what a rewriter of the deck's text looks
// for in that block's lines.
std::map<QUuid, QSet<QString>> pathsByBlock(const Slide& slide);
// The slide's media alone, in block order.
std::vector<NativeSlideMediaItem> items(const Slide& slide);
// The distinct paths of items(), in order of first appearance (compared exactly).
QStringList paths(const Slide& slide);
// The addresses of the pictures the slide's text names, distinct, in block order.
QStringList textPictures(const Slide& slide);
// The slide's background-image directive as one more item: its first word is the path, the
// rest the picture's modifiers, read like an image's alt text ("arte.png fit"); none for a
// value of blanks.
std::optional<NativeSlideMediaItem> backgroundItem(const Slide& slide, const QString& directive);

}  // namespace NativeSlideMediaPlan

namespace NativeDeckMedia {

// Every reference the deck shows, as written, each once (compared exactly), in first-use
// order: slide by slide what its blocks show, then the header's background picture, then
// each slide's background picture. The program's own ART placeholder is no file of the deck.
QStringList references(const Deck& deck);

}  // namespace NativeDeckMedia

}  // namespace lumora
