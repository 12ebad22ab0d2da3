#include "coralith/model/cynefin_diagram.h"

namespace coralith {

std::string_view rawValue(CynefinDiagram::Domain domain) {
    using Domain = CynefinDiagram::Domain;
    switch (domain) {
        case Domain::complex:
            return "complex";
        case Domain::complicated:
            return "complicated";
        case Domain::clear:
            return "clear";
        case Domain::chaotic:
            return "chaotic";
        case Domain::confusion:
            return "confusion";
    }
    return "complex";
}

template <>
std::optional<CynefinDiagram::Domain> fromRaw(std::string_view raw) {
    for (const CynefinDiagram::Domain domain : CynefinDiagram::allDomains) {
        if (rawValue(domain) == raw) {
            return domain;
        }
    }
    return std::nullopt;
}

std::string_view heuristic(CynefinDiagram::Domain domain) {
    using Domain = CynefinDiagram::Domain;
    switch (domain) {
        case Domain::complex:
            return "probe \u00B7 sense \u00B7 respond";
        case Domain::complicated:
            return "sense \u00B7 analyze \u00B7 respond";
        case Domain::clear:
            return "sense \u00B7 categorize \u00B7 respond";
        case Domain::chaotic:
            return "act \u00B7 sense \u00B7 respond";
        case Domain::confusion:
            return "break it down";
    }
    return "";
}

}  // namespace coralith
