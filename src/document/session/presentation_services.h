// What the session asks of the full-screen presentation and of the exporters. Their
// interfaces live with them, below the document: the show's in gpu/presentation_request.h,
// the exports' in export/export_services.h. The session starts every show and export
// through these and keeps nothing of them.
#pragma once

#include "export/export_services.h"
#include "gpu/presentation_request.h"
