// The body of the assistant call: a question about the open deck with an addressable
// picture of the slides it reaches (a position and an anchor for every slide and block),
// so that the service can name the place of each change and the client can find it later.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_brief.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "ai/records/ai_source.h"
#include "deck/raw_enum.h"
#include "deck/render_report.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

class Deck;

struct AIAssistRequest {
    enum class Scope { slide, section, deck };

    struct Block {
        // Position within its slide, from 0.
        std::int64_t index = 0;
        QString anchor;
        // "title", "paragraph", "bullets", "numbered", "quote", "code" or "other".
        QString kind;
        // At most 2,000 characters.
        QString text;
        // The texts of the first 20 list items.
        QStringList items;

        bool operator==(const Block&) const = default;

        AIJSON::Value json() const;
        static Block read(AIRecordReader& reader);
    };

    struct Slide {
        std::int64_t index = 0;
        QString anchor;
        // At most 240 characters.
        QString title;
        // The first 12 blocks.
        std::vector<Block> blocks;
        // At most 3,000 characters.
        QString notes;
        // The measured autoscale factor; absent when the slide was not measured.
        std::optional<double> fit;
        bool titleShrunk = false;

        bool operator==(const Slide&) const = default;

        AIJSON::Value json() const;
        static Slide read(AIRecordReader& reader);
    };

    struct Turn {
        enum class Role { author, assistant };

        Role role = Role::author;
        QString text;

        bool operator==(const Turn&) const = default;

        AIJSON::Value json() const;
        static Turn read(AIRecordReader& reader);
    };

    struct EditorialIssue {
        QString id;
        std::int64_t slideIndex = 0;
        QString message;

        bool operator==(const EditorialIssue&) const = default;

        AIJSON::Value json() const;
        static EditorialIssue read(AIRecordReader& reader);
    };

    std::int64_t schemaVersion = 1;
    // The digest of the deck's whole written text as the sender saw it.
    QString revision;
    Scope scope = Scope::slide;
    // The slide the question starts from; left out for the deck scope.
    std::optional<std::int64_t> focus;
    QString question;
    std::vector<Slide> slides;
    std::optional<AIBrief> brief;
    std::vector<AISource> sources;
    std::vector<EditorialIssue> editorialIssues;
    std::vector<Turn> history;

    bool operator==(const AIAssistRequest&) const = default;

    // The request slides of `deck` that `scope` reaches from `focus`, in slide order: the
    // focus slide alone, the focus and up to two neighbours on each side, or every slide.
    // A negative focus, or one past the deck (farther than two past its end for the
    // section scope), reaches nothing. `measured` gives each slide's fit and title shrinking; the
    // first summary of a slide counts. Reads the deck on its own thread; cannot fail.
    static std::vector<Slide> slidesOf(const Deck& deck, Scope scope, std::int64_t focus,
                                       const std::vector<SlideSummary>& measured);

    AIJSON::Value json() const;
    static AIAssistRequest read(AIRecordReader& reader);
};

template <>
struct RawEnum<AIAssistRequest::Scope> {
    using S = AIAssistRequest::Scope;
    static constexpr std::array cases = {S::slide, S::section, S::deck};
    static constexpr std::array raws = {"slide", "section", "deck"};
};

template <>
struct RawEnum<AIAssistRequest::Turn::Role> {
    using R = AIAssistRequest::Turn::Role;
    static constexpr std::array cases = {R::author, R::assistant};
    static constexpr std::array raws = {"author", "assistant"};
};

}  // namespace lumora
