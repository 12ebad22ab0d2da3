// Reading any text never fails, and writing an unedited deck gives the text back (after
// line-end normalisation and without a leading byte-order mark). The model's derived
// views are exercised on the way.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto deck = lumora::DeckParser::parse(text);

    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (expected.startsWith(QChar(0xFEFF))) {
        expected.remove(0, 1);
    }
    const QString written = lumora::DeckWriter::lines(*deck).join(QLatin1Char('\n'));
    if (written != expected) {
        std::fprintf(stderr, "round trip changed the text\n--- expected\n%s\n--- written\n%s\n",
                     expected.toUtf8().constData(), written.toUtf8().constData());
        std::abort();
    }

    qsizetype index = 0;
    for (const auto& slide : deck->slides.get()) {
        (void)slide->displayTitle();
        (void)slide->effectiveLayout(index++);
        (void)slide->contentBlocks();
        (void)lumora::DeckWriter::slideLines(*slide->duplicated(), false);
        for (const auto& block : slide->blocks.get()) {
            for (qsizetype i = 0; i < static_cast<qsizetype>(block->items.get().size()); ++i) {
                (void)block->displayOrdinal(i);
            }
        }
    }
    // The canonical form of what was read reads again without failing.
    QStringList canonical = lumora::DeckWriter::headerLines(*deck);
    for (const auto& slide : deck->slides.get()) {
        canonical << QStringLiteral("---") << lumora::DeckWriter::slideLines(*slide, false);
    }
    (void)lumora::DeckParser::parse(canonical.join(QLatin1Char('\n')));
    return 0;
}
