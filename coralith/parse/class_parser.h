// Reads the body of a "classDiagram" text: classes with their member lines as written, and
// relations with their kind and optional label.
#pragma once

#include <optional>

#include "coralith/model/class_diagram.h"
#include "coralith/parse/left_out.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no class is found.
std::optional<ClassDiagram> parseClass(const BodyLines& body);

// The lines the reading passes over on purpose: notes, annotations outside a class body and
// namespace openings.
std::vector<LeftOutLine> classLeftOut(const BodyLines& body);

}  // namespace coralith::MermaidParser
