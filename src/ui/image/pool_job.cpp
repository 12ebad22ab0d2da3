#include "ui/image/pool_job.h"

#include "bitmap/bitmap_converter.h"
#include "bitmap/document_image_presets.h"
#include "platform/ai_error.h"
#include "platform/file_system_error.h"

namespace lumora::ui {

QString failureMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AIError& e) {
        return e.localizedDescription();
    } catch (const BitmapConversionError& e) {
        return e.localizedDescription();
    } catch (const DocumentImagePresetsError& e) {
        return e.localizedDescription();
    } catch (const FileSystemError& e) {
        return e.localizedDescription();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

}  // namespace lumora::ui
