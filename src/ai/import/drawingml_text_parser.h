// The text of a PPTX slide or notes part: DrawingML paragraphs (a:p with a:t runs and a:br
// breaks) of every shape, table cell and field in document order, one paragraph a line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumora::DrawingMLTextParser {

// The non-empty trimmed paragraphs joined by line feeds; "" when nothing is found or the
// XML is malformed.
QString text(const QByteArray& bytes);
// The order of the presentation's slides: the relationship id (r:id) of each sldId inside
// sldIdLst; empty when the XML is malformed.
QStringList slideOrder(const QByteArray& bytes);

}  // namespace lumora::DrawingMLTextParser
