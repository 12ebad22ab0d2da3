#include "deck/meta_entry.h"
#include "deck/model_id.h"

#include <utility>

namespace lumora {

MetaEntry::MetaEntry(QString key, QString value)
    : id(newModelId()),
      key(registrar_, static_cast<int>(Property::key), std::move(key)),
      value(registrar_, static_cast<int>(Property::value), std::move(value)) {}

}  // namespace lumora
