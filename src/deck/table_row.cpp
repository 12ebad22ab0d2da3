#include "deck/table_row.h"

#include <utility>

namespace lumora {

TableRow::TableRow(QStringList cells)
    : id(QUuid::createUuid()),
      cells(registrar_, static_cast<int>(Property::cells), std::move(cells)) {}

}  // namespace lumora
