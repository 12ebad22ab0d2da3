// Fuzzes the reply Markdown. Whatever the text, the runs are made only of the text's own
// characters in their order, carry no empty or mergeable neighbour, link only to addresses
// that may be opened, and their rich text holds exactly one anchor per linked run.
#include "tests/support/fuzz_gui_application.h"
#include "ui/assistant/inline_markdown.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The rich text names the program's fixed-width face, which needs the font database.
    lumora::testing::ensureGuiApplication();
    using namespace lumora::ui;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<InlineRun> runs = InlineMarkdown::parse(text);
    int links = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const InlineRun& run = runs[i];
        if (run.text.isEmpty()) {
            std::abort();
        }
        if (i > 0 && runs[i - 1].strong == run.strong && runs[i - 1].emphasis == run.emphasis &&
            runs[i - 1].code == run.code && runs[i - 1].link == run.link) {
            std::abort();
        }
        if (!run.link.isEmpty()) {
            ++links;
            if (!InlineMarkdown::isOpenable(run.link)) {
                std::abort();
            }
        }
    }
    // Nothing shown that the text does not hold, in the same order.
    const QString shown = InlineMarkdown::plainText(runs);
    qsizetype at = 0;
    for (const QChar c : shown) {
        at = text.indexOf(c, at);
        if (at < 0) {
            std::abort();
        }
        ++at;
    }
    const QString html = InlineMarkdown::richText(runs, Qt::cyan, Qt::gray);
    if (html.count(QStringLiteral("<a ")) != links) {
        std::abort();
    }
    return 0;
}
