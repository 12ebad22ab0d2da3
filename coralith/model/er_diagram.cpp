#include "coralith/model/er_diagram.h"

namespace coralith {

std::string_view rawValue(ERDiagram::Attribute::Key key) {
    switch (key) {
        case ERDiagram::Attribute::Key::primary:
            return "PK";
        case ERDiagram::Attribute::Key::foreign:
            return "FK";
        case ERDiagram::Attribute::Key::unique:
            return "UK";
    }
    return "PK";
}

template <>
std::optional<ERDiagram::Attribute::Key> fromRaw(std::string_view raw) {
    using Key = ERDiagram::Attribute::Key;
    for (const auto key : {Key::primary, Key::foreign, Key::unique}) {
        if (rawValue(key) == raw) {
            return key;
        }
    }
    return std::nullopt;
}

std::string ERDiagram::Attribute::keyBadge() const {
    std::string badge;
    for (const auto key : keys) {
        if (!badge.empty()) {
            badge += ',';
        }
        badge += rawValue(key);
    }
    return badge;
}

}  // namespace coralith
