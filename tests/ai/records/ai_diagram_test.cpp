#include "ai/records/ai_diagram.h"

#include "platform/ai_error.h"
#include "tests/ai/records/record_coding.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;
using Format = AIDiagramRequest::Format;

const QString kOperation = QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");

TEST(AIDiagramReply, ValidatedSourceRefusesAnythingUnusable) {
    const QString refused =
        QStringLiteral("O serviço retornou um diagrama inválido. Tente novamente.");
    // The reply's notation is the one asked for, except where a row names another.
    const struct {
        const char* name;
        QString operation;
        Format format;
        QString source;
        QString result;
        Format asked;
    } cases[] = {
        {"drawing", kOperation, Format::ascii, QStringLiteral("\n\n  +--+\n  |  |  \n\r\n"),
         QStringLiteral("  +--+\n  |  |  "), Format::ascii},
        {"lower-case operation", kOperation.toLower(), Format::ascii, "x", "x", Format::ascii},
        {"20000", kOperation, Format::mermaid, QString(20'000, u'a'), QString(20'000, u'a'),
         Format::mermaid},
        {"20000 and a line break", kOperation, Format::mermaid,
         QString(20'000, u'a') + QLatin1Char('\n'), refused, Format::mermaid},
        {"empty operation", QString(), Format::ascii, "x", refused, Format::ascii},
        {"operation not a UUID", QStringLiteral("op-1"), Format::ascii, "x", refused,
         Format::ascii},
        {"other notation", kOperation, Format::mermaid, "x", refused, Format::ascii},
        {"blank", kOperation, Format::ascii, QStringLiteral(" \n\t"), refused, Format::ascii},
        {"NUL", kOperation, Format::ascii, QStringLiteral("a") + QChar(0), refused, Format::ascii},
    };
    for (const auto& c : cases) {
        QString result;
        try {
            result = AIDiagramReply{c.operation, c.format, c.source}.validatedSource(c.asked);
        } catch (const AIError& error) {
            result = error.localizedDescription();
        }
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST(AIDiagramRequest, CodesItsThreeKeys) {
    const AIDiagramRequest request{QStringLiteral("fluxo"), QStringLiteral("slide"),
                                   Format::mermaid};
    EXPECT_EQ(encoded(request), R"({"format":"mermaid","prompt":"fluxo","slide_context":"slide"})");
    EXPECT_EQ(decoded<AIDiagramRequest>(encoded(request)), request);
    EXPECT_FALSE(decoded<AIDiagramReply>(R"({"operation":"o","format":"svg","source":"s"})"));
    EXPECT_FALSE(decoded<AIDiagramReply>(R"({"operation":"o","format":"ascii"})"));
}

}  // namespace
}  // namespace lumora
