// One "key: value" pair: a deck header entry, or a slide style entry ("[.key: value]").
#pragma once

#include "platform/observation.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <vector>

namespace lumora {

class MetaEntry {
  public:
    enum class Property : int { key, value };

    MetaEntry(QString key, QString value);
    MetaEntry(const MetaEntry&) = delete;
    MetaEntry& operator=(const MetaEntry&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

  private:
    ObservationRegistrar registrar_;

  public:
    const QUuid id;
    // Header keys are stored lower case by the reader; style keys without their leading ".".
    Tracked<QString> key;
    // A multi-line header value keeps its lines joined with "\n".
    Tracked<QString> value;
    // The lines another tool writes under a key of a fenced header (an indented map, a list,
    // a text block after "|"), verbatim: they belong to this entry and are written back
    // under it as they were, and none of them is an entry of its own.
    QStringList nested;
};

using MetaList = std::vector<std::shared_ptr<MetaEntry>>;

}  // namespace lumora
