#include "deck/slide_transition.h"

#include "base/json.h"
#include "base/text.h"
#include "deck/text_bridge.h"
#include "platform/defaults.h"

#include <QByteArray>

namespace lumora {

QString headerValue(SlideTransition transition) {
    if (transition == SlideTransition::none) {
        return QStringLiteral("false");
    }
    return rawValue(transition);
}

SlideTransition slideTransitionFromHeaderValue(const QString& value) {
    // Only the name before a parameter list counts: "fade(0.4)" is fade.
    const std::string text = deck_text::utf8(value);
    std::string_view name;
    for (const auto piece : base::text::split(text, '(')) {
        if (!piece.empty()) {
            name = piece;
            break;
        }
    }
    const QString trimmed = deck_text::qstring(base::text::trimWhitespace(name));
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("push") ||
        trimmed == QLatin1String("move") || trimmed == QLatin1String("channel")) {
        return SlideTransition::fade;
    }
    return fromRaw<SlideTransition>(trimmed).value_or(SlideTransition::none);
}

double seconds(SlideTransition transition, const Defaults& defaults) {
    if (transition == SlideTransition::none) {
        return 0;
    }
    std::optional<QByteArray> data = defaults.data(QStringLiteral("transitionKnobValues"));
    if (!data) {
        if (const auto text = defaults.string(QStringLiteral("transitionKnobValues"))) {
            data = text->toUtf8();
        }
    }
    if (data) {
        const auto object = base::json::parse(
            std::string_view(data->constData(), static_cast<std::size_t>(data->size())));
        if (object && object->is_object()) {
            const std::string key = deck_text::utf8(rawValue(transition)) + ".duration";
            if (const auto saved = base::json::number(*object, key)) {
                return *saved;
            }
        }
    }
    return standardSeconds(transition);
}

double standardSeconds(SlideTransition transition) {
    if (transition == SlideTransition::none) {
        return 0;
    }
    return transition == SlideTransition::terminal ? 7.0 : 0.3;
}

double seconds(SlideTransition transition) {
    const SettingsDefaults standard;
    return seconds(transition, standard);
}

}  // namespace lumora
