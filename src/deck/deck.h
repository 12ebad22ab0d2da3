// One presentation in memory: the header entries and the ordered slides, with the source
// bookkeeping that lets the writer give untouched text back byte for byte. Only the reader
// fills a deck from text (DeckParser); only the writer turns it back (DeckWriter).
#pragma once

#include "deck/meta_entry.h"
#include "deck/slide.h"
#include "platform/observation.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>

namespace lumora {

struct DeckReading;

class Deck {
  public:
    enum class Property : int { meta, slides };

    Deck();
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // Sets, replaces or removes a header entry. The value is trimmed of spaces ("footer": of
    // spaces and line breaks); an empty value removes every entry of the key; otherwise the
    // first entry of the key takes it, or a new entry is appended.
    void setValue(const QString& key, const QString& value);
    // The deck's footer text: the first "footer" value when not empty, else the first
    // "hint" value. Setting it keeps the key the deck already uses.
    QString footer() const;
    void setFooter(const QString& value);
    // Slide numbers are shown unless "slidenumbers" (or else "slidecount") is "false".
    bool pagination() const;

    // The value of the first entry with exactly this key.
    std::optional<QString> firstValue(const QString& key) const;

    // Makes the separator lines agree with the slide order after the list changed: the first
    // slide loses a prefix holding a separator, every later slide without one gets "---".
    // A prefix that already holds a separator (whatever its spacing or comments) is kept.
    void normalizeSeparators();

  private:
    ObservationRegistrar registrar_;

  public:
    // Header entries in source order; a key may occur more than once (the first counts).
    Tracked<MetaList, ChangePolicy::always> meta;
    Tracked<SlideList, ChangePolicy::always> slides;

    // Source bookkeeping (never signals).
    // The header stands between "---" lines and is written so.
    bool yamlFenced = false;
    // The header's lines as read (empty when the text has none), and the lines the writer
    // made of it as read; while they still match, the writer gives headerRaw back.
    std::optional<QStringList> headerRaw;
    std::optional<QStringList> headerCanonical;
    // The lines of a fenced header before its first entry (comments, blank lines), written
    // back after its opening "---" as they were.
    QStringList headerLeading;
    // The fenced header holds lines that read as keys of another tool's header but as no
    // entry of this dialect (a key in quotes, with spaces or dots): kept and written back as
    // they were, under the entry before them.
    bool headerUnread = false;
    // Header keys written as a "<<<" ... ">>>" block (only "footer").
    std::set<QString> blockMetaKeys;
    // Lines after the last slide that belong to no slide.
    QStringList trailing;
    // How the reader cut the text this deck was read from (none for a deck not read from
    // text, or from text with carriage returns); the next reading starts from it.
    std::shared_ptr<const DeckReading> reading;
};

}  // namespace lumora
