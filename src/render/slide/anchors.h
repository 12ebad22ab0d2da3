// Anchors that links beginning with "#" lead to: names written as <a name="…"> or
// <a id="…"> anywhere in a slide's text.
#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace lumora {

class Deck;
class Slide;

namespace NativeSlideAnchors {

// The anchor names of a slide, in order, repetitions included.
QStringList names(const Slide& slide);
// Anchor name → index of the first slide naming it.
std::map<QString, int> index(const Deck& deck);

}  // namespace NativeSlideAnchors

}  // namespace lumora
