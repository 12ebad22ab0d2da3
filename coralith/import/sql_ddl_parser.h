// Reads SQL table definitions (CREATE TABLE statements) into an entity-relationship
// diagram: one entity per table, one attribute per column with its type text and key marks,
// and one relation per distinct pair of referenced and referencing table. Every other
// statement and clause is passed over.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/er_diagram.h"

namespace coralith::SQLDDLParser {

// Nothing for more than 50,000 characters, no table, or more than 500 relations between
// defined tables. Relations run from the referenced table (one) to the referencing table
// (zero or more); a reference to a table the text never defines (names compared exactly)
// gives none.
std::optional<ERDiagram> parse(std::string_view source);

}  // namespace coralith::SQLDDLParser
