#include "ai/records/ai_visual_proposal.h"

#include "ai/records/ai_record_coding.h"
#include "platform/ai_error.h"
#include "platform/file_system_error.h"
#include "platform/regular_file.h"
#include "platform/resolved_path.h"

namespace lumora {

using namespace AIRecordCoding;

namespace {

constexpr qint64 kMaximumPreviewBytes = 12'000'000;

[[noreturn]] void previewGone() {
    throw AIError(
        QStringLiteral("A prévia da imagem não está mais disponível. Peça uma nova geração."));
}

QByteArray previewBytes(const std::optional<QUrl>& url) {
    if (!url || !url->isLocalFile()) {
        previewGone();
    }
    const QString path = url->toLocalFile();
    const RegularFile::Status status = RegularFile::status(path);
    // A preview file deleted since (the cache is outside the document) is a preview gone;
    // a FIFO or device would block the read; a folder has no size worth reading.
    if (status.type != RegularFile::Type::regular || status.size > kMaximumPreviewBytes) {
        previewGone();
    }
    std::optional<QByteArray> bytes = RegularFile::read(path, kMaximumPreviewBytes);
    if (!bytes) {
        throw FileSystemError(QStringLiteral("Não foi possível ler o arquivo “%1”.").arg(path));
    }
    return *std::move(bytes);
}

}  // namespace

AIGeneratedVisual AIVisualProposal::resolvedVisual() const {
    AIGeneratedVisual resolved = visual;
    if (resolved.format == AIGeneratedVisual::Format::image) {
        resolved.imageBase64 = QString::fromLatin1(previewBytes(cachedImageURL).toBase64());
    }
    resolved.validate();
    return resolved;
}

AIGeneratedVisual AIVisualProposal::resolvedVisual(const QString& cacheDirectory) const {
    if (visual.format == AIGeneratedVisual::Format::image &&
        (!cachedImageURL || !cachedImageURL->isLocalFile() ||
         !isInsideFolder(cachedImageURL->toLocalFile(), cacheDirectory))) {
        previewGone();
    }
    return resolvedVisual();
}

AIJSON::Value AIVisualProposal::json() const {
    AIJSON::Value object = {
        {"address", address.toJson()}, {"outcome", raw(outcome)}, {"visual", visual.json()}};
    if (cachedImageURL) {
        object["cached_image_url"] = AIJSON::text(QString::fromUtf8(cachedImageURL->toEncoded()));
    }
    return object;
}

AIVisualProposal AIVisualProposal::read(AIRecordReader& reader) {
    AIVisualProposal proposal;
    proposal.visual = reader.requiredRecord<AIGeneratedVisual>("visual", &AIGeneratedVisual::read);
    const std::optional<DeckAddress> address =
        DeckAddress::fromJson(reader.requiredValue("address"));
    if (!address) {
        throw AIRecordDecodingError("address is not a deck address");
    }
    proposal.address = *address;
    proposal.outcome = readEnumeration<AIProposalOutcome>(reader, "outcome");
    proposal.cachedImageURL = reader.optionalUrl("cachedImageUrl");
    return proposal;
}

}  // namespace lumora
