// Fresh identities for model objects.
#pragma once

#include <QUuid>

namespace lumora {

// A new random (version 4) UUID. It comes from the process's seeded generator rather than
// the system's entropy source: ids only need to be unique, and reading a large deck makes
// tens of thousands of them at once, which the system source makes several times slower.
QUuid newModelId();

}  // namespace lumora
