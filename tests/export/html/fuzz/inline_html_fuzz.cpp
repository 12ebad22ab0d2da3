// Feeds inline Markdown and raw HTML to the inline writer and the cleaner: neither may
// crash, and nothing they give back may hold a script element or an event handler.
#include "export/html/html_sanitizer.h"
#include "export/html/native_inline_html.h"
#include "tests/support/fuzz_gui_application.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumora::testing::ensureGuiApplication();
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    lumora::CustomTextColors colors;
    colors.text = {true, QStringLiteral("#112233")};
    for (const QString& out :
         {lumora::NativeInlineHTML::render(text, lumora::CustomTextColors()),
          lumora::NativeInlineHTML::render(text, colors), lumora::HTMLSanitizer::sanitized(text)}) {
        if (lumora::HTMLSanitizer::holdsActiveContent(out)) {
            std::abort();
        }
    }
    return 0;
}
