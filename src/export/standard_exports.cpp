#include "export/export_service.h"
#include "export/gpu/gpu_still_effect.h"
#include "export/html/native_html_page.h"
#include "export/markdown/markdown_entry_points.h"
#include "export/pdf/pdf_export.h"

namespace lumora {

ExportService::Exports ExportService::standardExports() {
    Exports exports;
    exports.pdf = &PdfExport::write;
    exports.html = [](const ExportJob& job) {
        LeftOutMedia leftOut = NativeHTMLPage::write(job.source, job.directory, job.destination,
                                                     job.cancellation, job.progress);
        if (job.leftOut) {
            job.leftOut(std::move(leftOut));
        }
    };
    exports.markdown = &MarkdownEntryPoints::exportMarkdown;
    exports.lumoraMarkdown = &MarkdownEntryPoints::exportLumoraMarkdown;
    return exports;
}

StillEffectFactory ExportService::standardEffect() {
    return GpuStillEffect::factory();
}

}  // namespace lumora
