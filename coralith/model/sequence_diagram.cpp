#include "coralith/model/sequence_diagram.h"

#include <array>

namespace coralith {
namespace {

using Participant = SequenceDiagram::Participant;
using Note = SequenceDiagram::Note;
using Message = SequenceDiagram::Message;
using Fragment = SequenceDiagram::Fragment;

constexpr std::array<std::string_view, 8> participantKindNames = {
    "participant", "actor", "database", "queue", "collections", "boundary", "control", "entity"};
constexpr std::array<std::string_view, 3> positionNames = {"leftOf", "rightOf", "over"};
constexpr std::array<std::string_view, 5> arrowHeadNames = {"none", "filled", "cross", "open",
                                                            "both"};
constexpr std::array<std::string_view, 7> fragmentKindNames = {"loop",     "alt",   "opt", "par",
                                                               "critical", "break", "rect"};

template <class Enum, std::size_t N>
std::optional<Enum> lookup(const std::array<std::string_view, N>& names, std::string_view raw) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == raw) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view rawValue(Participant::Kind kind) {
    return participantKindNames.at(static_cast<std::size_t>(kind));
}
std::string_view rawValue(Note::Position position) {
    return positionNames.at(static_cast<std::size_t>(position));
}
std::string_view rawValue(Message::ArrowHead head) {
    return arrowHeadNames.at(static_cast<std::size_t>(head));
}
std::string_view rawValue(Fragment::Kind kind) {
    return fragmentKindNames.at(static_cast<std::size_t>(kind));
}

template <>
std::optional<Participant::Kind> fromRaw(std::string_view raw) {
    return lookup<Participant::Kind>(participantKindNames, raw);
}
template <>
std::optional<Note::Position> fromRaw(std::string_view raw) {
    return lookup<Note::Position>(positionNames, raw);
}
template <>
std::optional<Message::ArrowHead> fromRaw(std::string_view raw) {
    return lookup<Message::ArrowHead>(arrowHeadNames, raw);
}
template <>
std::optional<Fragment::Kind> fromRaw(std::string_view raw) {
    return lookup<Fragment::Kind>(fragmentKindNames, raw);
}

}  // namespace coralith
