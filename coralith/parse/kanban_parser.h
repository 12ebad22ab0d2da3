// Reads a kanban board from its whole text: the outermost lines are columns, deeper lines
// are cards, and a card may carry "@{ ticket: T-12, priority: 'High' }" metadata.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/hierarchy_records.h"

namespace coralith::MermaidParser {

// `source` is the whole diagram text, header line included. No result without a content line.
std::optional<KanbanBoard> parseKanban(std::string_view source);

// The display text of a column or card line: "id1[Doing]" gives "Doing".
std::string kanbanLabel(std::string_view text);
// A card with the ticket and priority of its metadata block.
KanbanBoard::Card kanbanCard(std::string_view text);

}  // namespace coralith::MermaidParser
