#include "deck/table_row.h"
#include "deck/model_id.h"

#include <utility>

namespace lumora {

TableRow::TableRow(QStringList cells)
    : id(newModelId()), cells(registrar_, static_cast<int>(Property::cells), std::move(cells)) {}

}  // namespace lumora
