#include "render/slide/options.h"

#include "deck/deck.h"
#include "deck/slide.h"
#include "platform/qstring_text.h"

#include <QRegularExpression>

#include <map>

namespace lumora::NativeSlideOptions {
namespace {

struct Raw {
    QUuid id;
    QString value;
};

const QRegularExpression& directivePattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\[\\.([\\w-]+)(?::\\s*(.*))?\\]$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool isStoredName(const QString& name) {
    static const QStringList names{"autoscale",        "fit-header",   "code-language",
                                   "background-image", "slidenumbers", "slidecount",
                                   "hide-footer"};
    return names.contains(name);
}

bool isConsumedOnlyName(const QString& name) {
    static const QStringList names{"code-highlight",   "build-lists",      "slide-transition",
                                   "build-transition", "autoscale-target", "hide-progress"};
    return names.contains(name);
}

struct SlideDirectives {
    std::map<QString, Raw> byName;
    std::set<QUuid> consumed;
};

SlideDirectives rawDirectives(const Slide& slide) {
    SlideDirectives result;
    for (const auto& block : slide.blocks.get()) {
        if (block->kind.get() != BlockKind::raw) {
            continue;
        }
        const QRegularExpressionMatch match = directivePattern().match(block->text.get().trimmed());
        if (!match.hasMatch()) {
            continue;
        }
        const QString name = match.captured(1).toLower();
        if (isConsumedOnlyName(name)) {
            result.consumed.insert(block->id);
        } else if (isStoredName(name)) {
            result.byName[name] = Raw{block->id, match.captured(2)};
            result.consumed.insert(block->id);
        }
    }
    return result;
}

// The value of the first header entry with exactly this key; empty when there is none.
QString headerText(const Deck& deck, const QString& key) {
    return deck.firstValue(key).value_or(QString());
}

const Raw* localRaw(const SlideDirectives& raw, const QString& name) {
    const auto found = raw.byName.find(name);
    return found == raw.byName.end() ? nullptr : &found->second;
}

Directive<bool> boolDirective(const QString& name, const SlideDirectives& raw,
                              const QString& global) {
    Directive<bool> directive;
    if (const Raw* local = localRaw(raw, name)) {
        directive.local = local->value != u"false";
    }
    if (!global.isEmpty()) {
        directive.global = global != u"false";
    }
    directive.value = directive.local.value_or(directive.global.value_or(true));
    return directive;
}

Directive<QString> stringDirective(const QString& name, const SlideDirectives& raw,
                                   const QString& global) {
    Directive<QString> directive;
    if (const Raw* local = localRaw(raw, name)) {
        directive.local = local->value;
    }
    if (!global.isEmpty()) {
        directive.global = global;
    }
    directive.value = directive.local.value_or(directive.global.value_or(QString()));
    return directive;
}

Directive<std::set<int>> headingsDirective(const QString& name, const SlideDirectives& raw,
                                           const QString& global) {
    Directive<std::set<int>> directive;
    if (const Raw* local = localRaw(raw, name)) {
        directive.local = parseHeadingLevels(local->value);
    }
    if (!global.isEmpty()) {
        directive.global = parseHeadingLevels(global);
    }
    directive.value = directive.local.value_or(directive.global.value_or(std::set<int>()));
    return directive;
}

}  // namespace

std::set<int> parseHeadingLevels(const QString& text) {
    std::set<int> levels;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = trimmedSpacesAndTabs(piece);
        if (trimmed.isEmpty() || trimmed.size() > 6) {
            continue;
        }
        if (std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'#'; })) {
            levels.insert(static_cast<int>(trimmed.size()));
        }
    }
    return levels;
}

Resolved resolve(const Deck& deck, const Slide& slide) {
    const SlideDirectives raw = rawDirectives(slide);
    Resolved resolved;
    resolved.autoscale = boolDirective("autoscale", raw, headerText(deck, "autoscale"));
    resolved.fitHeader = headingsDirective("fit-header", raw, headerText(deck, "fit-header"));
    resolved.codeLanguage =
        stringDirective("code-language", raw, headerText(deck, "code-language"));
    resolved.backgroundImage =
        stringDirective("background-image", raw, headerText(deck, "background-image"));
    resolved.slideNumbers = boolDirective("slidenumbers", raw, headerText(deck, "slidenumbers"));
    resolved.slideCount = boolDirective("slidecount", raw, headerText(deck, "slidecount"));
    if (localRaw(raw, "hide-footer") != nullptr) {
        resolved.hideFooter = true;
    }

    Details& details = resolved.details;
    details.kicker = slide.kicker.get();
    details.crumb = slide.crumb.get();
    details.badge = slide.badge.get().isEmpty() ? headerText(deck, "badge") : slide.badge.get();
    details.hint = slide.hint.get().isEmpty() ? deck.footer() : slide.hint.get();
    details.footerVisible = !resolved.hideFooter.has_value();
    if (slide.hidesDetails.get()) {
        details.forcedEmpty.insert(allCases<SlideDetail>().begin(), allCases<SlideDetail>().end());
    } else {
        details.forcedEmpty = slide.individualEmptyDetails.get();
    }
    resolved.consumedRawBlockIDs = raw.consumed;
    return resolved;
}

}  // namespace lumora::NativeSlideOptions
