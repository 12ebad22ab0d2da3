#include "ai/records/ai_art.h"

#include "platform/ai_error.h"
#include "tests/ai/records/record_coding.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;
using testing::png;

QString failure(const QString& mimeType, const QByteArray& base64) {
    try {
        AIArtReply{QStringLiteral("art"), QString::fromLatin1(base64), mimeType}.imageData();
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

TEST(AIArtReply, ImageDataAcceptsOnlyBoundedPngPictures) {
    const QString badImage = QStringLiteral("O serviço retornou uma imagem inválida.");
    const QString badPng =
        QStringLiteral("O serviço retornou um PNG inválido ou maior que 4096 pixels.");
    const QString type = QStringLiteral("image/png");
    const QByteArray small = png(3, 2);
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);

    EXPECT_EQ(AIArtReply({"art", QString::fromLatin1(small.toBase64()), type}).imageData(), small);
    EXPECT_EQ(failure(type, png(4096, 4096).toBase64()), QString());
    EXPECT_EQ(failure(type, png(4097, 1).toBase64()), badPng);
    EXPECT_EQ(failure(type, (signature + "garbage").toBase64()), badPng);
    EXPECT_EQ(failure(QStringLiteral("image/jpeg"), small.toBase64()), badImage);
    EXPECT_EQ(failure(QStringLiteral("IMAGE/PNG"), small.toBase64()), badImage);
    EXPECT_EQ(failure(type, small.toBase64(QByteArray::OmitTrailingEquals)), badImage);
    QByteArray wrapped = small.toBase64();
    wrapped.insert(8, '\n');
    EXPECT_EQ(failure(type, wrapped), badImage);
    EXPECT_EQ(failure(type, QByteArray("not a picture").toBase64()), badImage);

    // The byte limit comes before the picture is read.
    QByteArray limit = signature + QByteArray(12'000'000 - signature.size(), 'x');
    EXPECT_EQ(failure(type, limit.toBase64()), badPng);
    limit.append('x');
    EXPECT_EQ(failure(type, limit.toBase64()), badImage);
}

TEST(AIArtRequest, WritesTheReferenceOnlyWhenPresent) {
    AIArtRequest request{QStringLiteral("gato"), QStringLiteral("slide"),
                         AIArtRequest::Style::photo, std::nullopt};
    EXPECT_EQ(encoded(request), R"({"prompt":"gato","slide_context":"slide","style":"photo"})");
    request.referenceImageBase64 = QStringLiteral("AAAA");
    EXPECT_EQ(encoded(request), R"({"prompt":"gato","reference_image_base64":"AAAA",)"
                                R"("slide_context":"slide","style":"photo"})");
    EXPECT_EQ(decoded<AIArtRequest>(encoded(request)), request);
    EXPECT_FALSE(decoded<AIArtRequest>(R"({"prompt":"p","slide_context":"s","style":"Photo"})"));
    EXPECT_FALSE(decoded<AIArtReply>(R"({"operation":"art","image_base64":"AAAA"})"));
}

}  // namespace
}  // namespace lumora
