// The deck's image presets changed from the image editor: each save or delete reads the
// catalogue afresh, checks everything before touching the deck, and becomes one undo step.
#include "bitmap/deck_image_presets.h"
#include "document/session/document_session.h"

#include <algorithm>

namespace lumora {

namespace {

using Case = DocumentImagePresetsError::Case;

auto withID(const QUuid& id) {
    return [id](const DocumentImagePreset& preset) { return preset.id == id; };
}

}  // namespace

QUuid DocumentSession::saveImagePreset(const QString& name, const BitmapEditingSettings& settings,
                                       const std::optional<QUuid>& replacingID) {
    Deck& deck = *deck_.peek();
    DocumentImagePresets catalog = imagePresetCatalog(deck);
    const QString candidate = trimmedImagePresetName(name);
    if (candidate.isEmpty() ||
        imagePresetNameLength(candidate) > DocumentImagePresets::kMaxNameLength ||
        imagePresetNameHasForbiddenCharacter(name)) {
        throw DocumentImagePresetsError(Case::invalidName);
    }
    if (!settings.isValid()) {
        throw DocumentImagePresetsError(Case::invalidSettings);
    }
    for (const auto& preset : catalog.presets) {
        if ((!replacingID || preset.id != *replacingID) &&
            imagePresetNamesEqual(preset.name, candidate)) {
            throw DocumentImagePresetsError(Case::duplicateName);
        }
    }
    QUuid id;
    if (replacingID) {
        const auto found =
            std::find_if(catalog.presets.begin(), catalog.presets.end(), withID(*replacingID));
        if (found == catalog.presets.end()) {
            throw DocumentImagePresetsError(Case::missingPreset);
        }
        id = *replacingID;
        *found = {id, candidate, settings};
    } else {
        if (catalog.presets.size() >= std::size_t(DocumentImagePresets::kMaxPresets)) {
            throw DocumentImagePresetsError(Case::tooMany);
        }
        id = QUuid::createUuid();
        catalog.presets.push_back({id, candidate, settings});
    }
    writeImagePresets(deck, catalog);
    commit(replacingID ? QStringLiteral("Atualizar preset de imagem")
                       : QStringLiteral("Salvar preset de imagem"));
    return id;
}

void DocumentSession::removeImagePreset(const QUuid& id) {
    Deck& deck = *deck_.peek();
    DocumentImagePresets catalog = imagePresetCatalog(deck);
    const auto found = std::find_if(catalog.presets.begin(), catalog.presets.end(), withID(id));
    if (found == catalog.presets.end()) {
        throw DocumentImagePresetsError(Case::missingPreset);
    }
    catalog.presets.erase(found);
    writeImagePresets(deck, catalog);
    commit(QStringLiteral("Excluir preset de imagem"));
}

}  // namespace lumora
