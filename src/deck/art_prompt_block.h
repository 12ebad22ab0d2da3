// ART prompts: HTML comments "<!-- ART: prompt -->" that ask for a generated picture. Once a
// picture is inserted, the comment is followed directly by its result marker
// "<!-- ART-RESULT: fingerprint path -->" and the image block. The prompts, their state and
// the placeholders are always recomputed from a slide's blocks (see Slide::artPrompts).
#pragma once

#include <QString>
#include <QUuid>

#include <optional>
#include <stdexcept>
#include <string>

namespace lumora {

struct ArtPromptBlock {
    // The id of the raw block that holds the comment.
    QUuid id;
    // The prompt as read from the comment, trimmed; never empty.
    QString prompt;
    // fingerprintOf(prompt): 24 lower-case hexadecimal digits.
    QString fingerprint;
    // The picture named by a matching result marker; absent while the prompt waits.
    std::optional<QString> generatedPath;

    bool operator==(const ArtPromptBlock&) const = default;

    // The prompt of a text that is one ART comment as a whole, or nothing.
    static std::optional<QString> promptIn(const QString& text);
    // The first 12 bytes of the SHA-256 of the prompt's UTF-8 bytes, in hexadecimal.
    static QString fingerprintOf(const QString& prompt);

    // The comment and marker texts as the deck holds them.
    static QString commentText(const QString& prompt);
    static QString resultMarkerText(const QString& fingerprint, const QString& path);
};

// Why an art picture could not be inserted (the message is shown to the user).
class ArtInsertError : public std::runtime_error {
  public:
    explicit ArtInsertError(const std::string& message) : std::runtime_error(message) {}
};

// The placeholder picture shown for a prompt without picture: the file URL text of
// "art-placeholder.png" in the application's resource folder, computed once.
const QString& artPlaceholderURL();

}  // namespace lumora
