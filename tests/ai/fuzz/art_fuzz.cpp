// Fuzzes the checks that stand between the service's art and the deck. The first byte picks
// the check; the rest is its input. Every check must give its result or its own error, and
// never hold more than its limits allow: the 8-bit conversion of anything it accepts is at
// most 1536 pixels wide, and a picture imageData() passes is at most 4096 a side.
#include "ai/records/ai_art.h"
#include "ai/records/ai_diagram.h"
#include "ai/records/ai_generated_visual.h"
#include "ai/records/ai_visual_proposal.h"
#include "bitmap/art_image_processor.h"
#include "platform/ai_error.h"
#include "platform/file_system_error.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace lumora;

void eightBit(const QByteArray& bytes) {
    try {
        QImage result;
        result.loadFromData(ArtImageProcessor::eightBitPNG(bytes, bytes.size() % 2 == 0), "PNG");
        if (result.isNull() || result.width() > 1536 || result.width() % 4 != 0) {
            std::abort();
        }
    } catch (const AIError&) {
    }
}

void imageData(const QByteArray& text) {
    try {
        const QByteArray png =
            AIArtReply{"art", QString::fromLatin1(text), QStringLiteral("image/png")}.imageData();
        QImage image;
        if (!image.loadFromData(png, "PNG") || image.width() > 4096 || image.height() > 4096) {
            std::abort();
        }
    } catch (const AIError&) {
    }
}

void diagram(const QByteArray& body) {
    try {
        const AIDiagramReply reply =
            AIRecordReader::decode<AIDiagramReply>(body, &AIDiagramReply::read);
        const QString source = reply.validatedSource(reply.format);
        if (source.isEmpty() || source.contains(QChar(0))) {
            std::abort();
        }
    } catch (const AIRecordDecodingError&) {
    } catch (const AIError&) {
    }
}

void visual(const QByteArray& body) {
    try {
        AIRecordReader::decode<AIGeneratedVisual>(body, &AIGeneratedVisual::read).validate();
    } catch (const AIRecordDecodingError&) {
    } catch (const AIError&) {
    }
}

void proposal(const QByteArray& body) {
    try {
        // Only file URLs inside a folder that does not exist: nothing real is read.
        AIVisualProposal p =
            AIRecordReader::decode<AIVisualProposal>(body, &AIVisualProposal::read);
        if (p.cachedImageURL) {
            p.cachedImageURL = QUrl::fromLocalFile(QStringLiteral("/nonexistent-lumora/v.png"));
        }
        const QByteArray written = *AIJSON::encode(p.json());
        if (!(AIRecordReader::decode<AIVisualProposal>(written, &AIVisualProposal::read) == p)) {
            std::abort();
        }
        p.resolvedVisual();
    } catch (const AIRecordDecodingError&) {
    } catch (const AIError&) {
    } catch (const FileSystemError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 5) {
        case 0:
            eightBit(body);
            break;
        case 1:
            imageData(body);
            break;
        case 2:
            diagram(body);
            break;
        case 3:
            visual(body);
            break;
        default:
            proposal(body);
            break;
    }
    return 0;
}
