#include "bitmap/document_image_presets.h"

#include "base/text.h"

#include <limits>
#include <set>
#include <string>

namespace lumora {
namespace {

using Case = DocumentImagePresetsError::Case;

QString describe(Case errorCase, int version) {
    switch (errorCase) {
        case Case::unsupportedVersion:
            return QStringLiteral(
                       "Os presets de imagem usam a versão %1, que este Lumora não pode "
                       "editar. Os dados foram preservados.")
                .arg(version);
        case Case::invalidMetadata:
            return QStringLiteral(
                "Os presets de imagem deste arquivo são inválidos ou têm campos "
                "desconhecidos. Os dados foram preservados.");
        case Case::invalidSettings:
            return QStringLiteral("O preset contém ajustes de imagem inválidos.");
        case Case::invalidName:
            return QStringLiteral("Use um nome de 1 a 80 caracteres, sem quebras de linha.");
        case Case::duplicateName:
            return QStringLiteral(
                "Já existe um preset de imagem com esse nome. Escolha outro nome "
                "ou atualize o preset existente.");
        case Case::tooMany:
            return QStringLiteral("Uma apresentação pode guardar até 100 presets de imagem.");
        case Case::missingPreset:
            return QStringLiteral("Este preset de imagem não existe mais nesta apresentação.");
    }
    return {};
}

[[noreturn]] void fail(Case errorCase = Case::invalidMetadata) {
    throw DocumentImagePresetsError(errorCase);
}

// The object's member names are exactly `names`.
bool hasMembers(const base::json::Value& value, const std::set<std::string>& names) {
    if (!value.is_object() || value.size() != names.size()) {
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (!names.contains(key)) {
            return false;
        }
    }
    return true;
}

// Only the 36-character form, as written.
QUuid readUuid(const base::json::Value& value) {
    if (!value.is_string()) {
        fail();
    }
    const auto text = QString::fromStdString(value.get<std::string>());
    const QUuid id = QUuid::fromString(text);
    if (text.size() != 36 || id.isNull()) {
        fail();
    }
    return id;
}

DocumentImagePresets decodeChecked(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > DocumentImagePresets::kMaxStoredBytes) {
        fail();
    }
    const auto parsed = base::json::parse(std::string_view(bytes.constData(), bytes.size()));
    if (!parsed || !parsed->is_object() || parsed->empty()) {
        fail();
    }
    const auto* version = base::json::member(*parsed, "version");
    if (!version || !version->is_number_integer()) {
        fail();
    }
    const auto number = version->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        fail();
    }
    if (number != 1) {
        throw DocumentImagePresetsError(Case::unsupportedVersion, int(number));
    }
    if (!hasMembers(*parsed, {"version", "presets"})) {
        fail();
    }
    const auto& list = (*parsed)["presets"];
    if (!list.is_array() || list.size() > std::size_t(DocumentImagePresets::kMaxPresets)) {
        fail();
    }
    for (const auto& element : list) {
        if (!hasMembers(element, {"id", "name", "settings"}) ||
            !hasMembers(element["settings"], {"paletteID", "customColorsText", "pixelSize",
                                              "dither", "adjustments", "maxDimension"}) ||
            !hasMembers(element["settings"]["adjustments"], {"exposure", "contrast", "gamma"})) {
            fail();
        }
    }
    DocumentImagePresets catalog;
    catalog.version = 1;
    for (const auto& element : list) {
        const auto& name = element["name"];
        const auto settings = BitmapEditingSettings::decode(element["settings"]);
        if (!name.is_string() || !settings) {
            fail();
        }
        catalog.presets.push_back(
            {readUuid(element["id"]), QString::fromStdString(name.get<std::string>()), *settings});
    }
    catalog.validate();
    return catalog;
}

}  // namespace

DocumentImagePresetsError::DocumentImagePresetsError(Case errorCase, int version)
    : std::runtime_error(describe(errorCase, version).toStdString()),
      case_(errorCase),
      version_(errorCase == Case::unsupportedVersion ? version : 0) {}

QString DocumentImagePresetsError::localizedDescription() const {
    return describe(case_, version_);
}

bool imagePresetNameHasForbiddenCharacter(const QString& name) {
    // Every forbidden character is a single UTF-16 unit.
    for (const QChar c : name) {
        if (c.unicode() == 0 || base::text::isNewline(c.unicode())) {
            return true;
        }
    }
    return false;
}

QString trimmedImagePresetName(const QString& name) {
    const std::string text = name.toStdString();
    const auto trimmed = base::text::trimWhitespaceAndNewlines(text);
    return QString::fromUtf8(trimmed.data(), qsizetype(trimmed.size()));
}

int imagePresetNameLength(const QString& name) {
    return int(base::text::graphemeCount(name.toStdString()));
}

bool imagePresetNamesEqual(const QString& a, const QString& b) {
    return base::text::equalsIgnoringCase(a.toStdString(), b.toStdString());
}

void DocumentImagePresets::validate() const {
    if (version != 1) {
        throw DocumentImagePresetsError(Case::unsupportedVersion, version);
    }
    if (presets.size() > std::size_t(kMaxPresets)) {
        fail(Case::tooMany);
    }
    std::set<QUuid> ids;
    for (const auto& preset : presets) {
        if (!ids.insert(preset.id).second) {
            fail();
        }
    }
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const auto& preset = presets[i];
        const QString trimmed = trimmedImagePresetName(preset.name);
        if (trimmed.isEmpty() || imagePresetNameLength(trimmed) > kMaxNameLength ||
            imagePresetNameHasForbiddenCharacter(preset.name) || trimmed != preset.name) {
            fail(Case::invalidName);
        }
        if (!preset.settings.isValid()) {
            fail(Case::invalidSettings);
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (imagePresetNamesEqual(presets[j].name, preset.name)) {
                fail(Case::duplicateName);
            }
        }
    }
}

QString DocumentImagePresets::encodedMetadata() const {
    validate();
    auto list = base::json::Value::array();
    for (const auto& preset : presets) {
        list.push_back({
            {"id", preset.id.toString(QUuid::WithoutBraces).toUpper().toStdString()},
            {"name", preset.name.toStdString()},
            {"settings", preset.settings.encode()},
        });
    }
    const base::json::Value catalog{{"presets", list}, {"version", version}};
    auto text = base::json::write(catalog, {.pretty = false, .escapeSlashes = false});
    if (!text) {
        fail(Case::invalidSettings);
    }
    // The deck reader ends a line at these three as well; escaped, the value is the same
    // JSON and stays on its header line. They can only stand inside strings.
    std::string line = base::text::replaceAll(*text, "\u0085", "\\u0085");
    line = base::text::replaceAll(line, "\u2028", "\\u2028");
    line = base::text::replaceAll(line, "\u2029", "\\u2029");
    return QString::fromStdString(line);
}

DocumentImagePresets DocumentImagePresets::decode(const QString& text) {
    try {
        return decodeChecked(text);
    } catch (const DocumentImagePresetsError&) {
        throw;
    } catch (const std::exception&) {
        fail();
    }
}

}  // namespace lumora
