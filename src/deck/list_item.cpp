#include "deck/list_item.h"
#include "deck/model_id.h"

#include <utility>

namespace lumora {

namespace {
constexpr int tag(ListItem::Property property) {
    return static_cast<int>(property);
}
}  // namespace

ListItem::ListItem(QString text, std::optional<bool> done, int indent, std::optional<bool> ordered,
                   std::optional<std::int64_t> sourceOrdinal, std::optional<QChar> orderedDelimiter)
    : id(newModelId()),
      text(registrar_, tag(Property::text), std::move(text)),
      done(registrar_, tag(Property::done), done),
      indent(registrar_, tag(Property::indent), indent),
      ordered(registrar_, tag(Property::ordered), ordered),
      sourceOrdinal(registrar_, tag(Property::sourceOrdinal), sourceOrdinal),
      orderedDelimiter(registrar_, tag(Property::orderedDelimiter), orderedDelimiter) {}

}  // namespace lumora
