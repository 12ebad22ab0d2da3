// Shared by the live and saved page readers: running the extraction script in a loaded
// page and building the source from its result.
#pragma once

#include "ai/import/url_source_importer.h"

namespace lumora::URLSourceImporter {

// Throws AIError "Não foi possível ler o conteúdo desta página." without evaluating
// anything when the script is missing or empty.
AISource extract(PageHost& host, const Options& options, const QString& originLabel,
                 const std::optional<QUrl>& address);

}  // namespace lumora::URLSourceImporter
