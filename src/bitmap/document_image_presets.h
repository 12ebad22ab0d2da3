// The deck's named image-editing presets: the records, their checks and their one-line JSON
// form, kept as the value of the deck header entry "lumora-image-presets".
#pragma once

#include "bitmap/bitmap_editing_settings.h"

#include <QString>
#include <QUuid>

#include <stdexcept>
#include <vector>

namespace lumora {

class DocumentImagePresetsError : public std::runtime_error {
  public:
    enum class Case {
        unsupportedVersion,
        invalidMetadata,
        invalidSettings,
        invalidName,
        duplicateName,
        tooMany,
        missingPreset
    };

    explicit DocumentImagePresetsError(Case errorCase, int version = 0);

    Case errorCase() const { return case_; }
    // The version of an unsupportedVersion; 0 otherwise.
    int version() const { return version_; }
    // The Portuguese sentence shown to the user.
    QString localizedDescription() const;

  private:
    Case case_;
    int version_;
};

struct DocumentImagePreset {
    QUuid id;
    QString name;  // 1…80 characters, trimmed, no line break, no U+0000
    BitmapEditingSettings settings;

    bool operator==(const DocumentImagePreset&) const = default;
};

struct DocumentImagePresets {
    static constexpr int kMaxPresets = 100;
    static constexpr int kMaxNameLength = 80;
    static constexpr int kMaxStoredBytes = 200000;

    int version = 1;
    // Stored order, which is the order shown; new presets are appended.
    std::vector<DocumentImagePreset> presets;

    // Throws the first failure: the version, the count, duplicated ids, then each preset's
    // name, settings and uniqueness of name ignoring case.
    void validate() const;
    // Validates, then gives the stored form: compact, keys sorted, "/" unescaped, non-ASCII
    // as UTF-8 except U+0085, U+2028 and U+2029, which are escaped so that the value stays
    // on one header line.
    QString encodedMetadata() const;
    // Reads a stored value: the version is checked before the member sets, so a later
    // version with new members reports its version. Every failure that is not one of this
    // record's own errors is invalidMetadata.
    static DocumentImagePresets decode(const QString& text);

    bool operator==(const DocumentImagePresets&) const = default;
};

// Name rules shared by validation and saving.
// The name has no line break (U+000A…U+000D, U+0085, U+2028, U+2029) and no U+0000.
bool imagePresetNameHasForbiddenCharacter(const QString& name);
// Trimmed of Unicode white space and line breaks.
QString trimmedImagePresetName(const QString& name);
// User-perceived characters.
int imagePresetNameLength(const QString& name);
// Equal when only letter case differs.
bool imagePresetNamesEqual(const QString& a, const QString& b);

}  // namespace lumora
