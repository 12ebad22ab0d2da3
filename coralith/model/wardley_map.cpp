#include "coralith/model/wardley_map.h"

namespace coralith {

std::string_view rawValue(WardleyMap::Decorator decorator) {
    using Decorator = WardleyMap::Decorator;
    switch (decorator) {
        case Decorator::build:
            return "build";
        case Decorator::buy:
            return "buy";
        case Decorator::outsource:
            return "outsource";
        case Decorator::market:
            return "market";
    }
    return "build";
}

template <>
std::optional<WardleyMap::Decorator> fromRaw(std::string_view raw) {
    using Decorator = WardleyMap::Decorator;
    for (const Decorator decorator :
         {Decorator::build, Decorator::buy, Decorator::outsource, Decorator::market}) {
        if (rawValue(decorator) == raw) {
            return decorator;
        }
    }
    return std::nullopt;
}

}  // namespace coralith
