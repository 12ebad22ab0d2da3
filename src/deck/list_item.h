// One entry of a bullet or numbered list.
#pragma once

#include "platform/observation.h"

#include <QChar>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class ListItem {
  public:
    enum class Property : int { text, done, indent, ordered, sourceOrdinal, orderedDelimiter };

    explicit ListItem(QString text, std::optional<bool> done = std::nullopt, int indent = 0,
                      std::optional<bool> ordered = std::nullopt,
                      std::optional<std::int64_t> sourceOrdinal = std::nullopt,
                      std::optional<QChar> orderedDelimiter = std::nullopt);
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

  private:
    ObservationRegistrar registrar_;

  public:
    const QUuid id;
    // Continuation lines joined with "\n".
    Tracked<QString> text;
    // Task box: absent for a plain entry, false for "[ ]", true for "[x]".
    Tracked<std::optional<bool>> done;
    // Nesting level; one level is two spaces of indentation in the text.
    Tracked<int> indent;
    // true: numbered; false: a bullet; absent: follows its block.
    Tracked<std::optional<bool>> ordered;
    // The number written before a numbered entry.
    Tracked<std::optional<std::int64_t>> sourceOrdinal;
    // "." or ")" after that number; absent means ".".
    Tracked<std::optional<QChar>> orderedDelimiter;
};

using ListItemList = std::vector<std::shared_ptr<ListItem>>;

}  // namespace lumora
