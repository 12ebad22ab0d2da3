// A generation job as the service reports it on every job call: its stage, what it found,
// planned, composed and reviewed so far, and its accounting.
#pragma once

#include <QString>

#include "ai/records/ai_draft.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_outline.h"
#include "ai/records/ai_record_reader.h"
#include "ai/records/ai_source.h"
#include "deck/raw_enum.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

struct AIJob {
    enum class Status {
        queued,
        researching,
        planning,
        composing,
        reviewing,
        completed,
        failed,
        cancelled,
        awaitingOutline,
    };

    // The service's counts; stored with the job and given no further meaning.
    struct Usage {
        std::int64_t inputTokens = 0;
        std::int64_t outputTokens = 0;
        std::int64_t requests = 0;

        bool operator==(const Usage&) const = default;

        AIJSON::Value json() const;
        static Usage read(AIRecordReader& reader);
    };

    // The web pages the service read and used as material.
    struct Research {
        std::vector<AISource> sources;

        bool operator==(const Research&) const = default;

        AIJSON::Value json() const;
        static Research read(AIRecordReader& reader);
    };

    QString id;
    Status status = Status::queued;
    double createdAt = 0;
    std::optional<Research> research;
    std::optional<AIOutline> outline;
    std::optional<AIDraft> draft;
    std::optional<AIReview> review;
    // The service's explanation when the job failed.
    std::optional<QString> error;
    Usage usage;

    bool operator==(const AIJob&) const = default;

    AIJSON::Value json() const;
    // A status other than the nine raw texts, or a missing "usage", fails the job.
    static AIJob read(AIRecordReader& reader);
};

// Completed, failed and cancelled end a job; a job awaiting its outline goes on once the
// outline is confirmed.
bool isTerminal(AIJob::Status status);

template <>
struct RawEnum<AIJob::Status> {
    using S = AIJob::Status;
    static constexpr std::array cases = {S::queued,    S::researching, S::planning,
                                         S::composing, S::reviewing,   S::completed,
                                         S::failed,    S::cancelled,   S::awaitingOutline};
    static constexpr std::array raws = {"queued",    "researching", "planning",
                                        "composing", "reviewing",   "completed",
                                        "failed",    "cancelled",   "awaiting_outline"};
};

}  // namespace lumora
