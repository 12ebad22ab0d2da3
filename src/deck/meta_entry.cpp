#include "deck/meta_entry.h"

#include <utility>

namespace lumora {

MetaEntry::MetaEntry(QString key, QString value)
    : id(QUuid::createUuid()),
      key(registrar_, static_cast<int>(Property::key), std::move(key)),
      value(registrar_, static_cast<int>(Property::value), std::move(value)) {}

}  // namespace lumora
