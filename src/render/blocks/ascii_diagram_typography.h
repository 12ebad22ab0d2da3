// The font of box-drawing diagrams in code blocks of language "ascii": the monospaced body
// face, shrunk until the widest line fits the width (never enlarged).
#pragma once

#include <QFont>
#include <QString>

namespace lumora {

namespace NativeASCIIDiagramTypography {

QFont font(const QString& text, double width, double preferredSize);

}  // namespace NativeASCIIDiagramTypography

}  // namespace lumora
