// One row of a table block; the first row of a table is its header row.
#pragma once

#include "platform/observation.h"

#include <QStringList>
#include <QUuid>

#include <memory>
#include <vector>

namespace lumora {

class TableRow {
  public:
    enum class Property : int { cells };

    explicit TableRow(QStringList cells);
    TableRow(const TableRow&) = delete;
    TableRow& operator=(const TableRow&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

  private:
    ObservationRegistrar registrar_;

  public:
    const QUuid id;
    // Cell texts, left to right, unescaped and trimmed. Rows of one table may differ in length.
    Tracked<QStringList> cells;
};

using TableRowList = std::vector<std::shared_ptr<TableRow>>;

}  // namespace lumora
