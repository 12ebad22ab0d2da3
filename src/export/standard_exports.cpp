#include "export/export_service.h"
#include "export/pdf/pdf_export.h"

namespace lumora {

ExportService::Exports ExportService::standardExports() {
    Exports exports;
    exports.pdf = &PdfExport::write;
    return exports;
}

}  // namespace lumora
