// The document's look: applied from the header entry "lumora-visual" after each parse, and
// every look edit written back into the header as an undoable change.
#include "document/session/document_session.h"

#include "look/deck_visual_configuration.h"

#include <QPointer>
#include <QRegularExpression>

namespace lumora {

namespace {

const QString kLookKey = QStringLiteral("lumora-visual");
const QString kAdjustLook = QStringLiteral("Ajustar aparência");
const QString kUnreadableLook =
    QStringLiteral("A aparência portátil deste arquivo não pôde ser aplicada: ");

using Decoded = std::variant<DocumentVisualConfiguration, DocumentVisualConfigurationError>;

std::optional<Decoded> storedLook(const Deck& deck) {
    if (const auto value = deck.firstValue(kLookKey)) {
        return DocumentVisualConfiguration::decodeMetadata(*value);
    }
    return std::nullopt;
}

// A readable look takes back only the notice of an unreadable one: a notice of the other
// binding steps (the editorial state, the images) stays for the user to read.
void clearLookNotice(Tracked<std::optional<QString>>& notice) {
    if (notice.peek() && notice.peek()->startsWith(kUnreadableLook)) {
        notice.set(std::nullopt);
    }
}

bool isHexColor(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return pattern.match(value).hasMatch();
}

}  // namespace

bool DocumentSession::lookIsUnreadable() const {
    const auto stored = storedLook(*deck_.peek());
    return stored && std::holds_alternative<DocumentVisualConfigurationError>(*stored);
}

void DocumentSession::applyLook(const DocumentVisualConfiguration::Screen& screen,
                                const TransitionConfigurations& transitions,
                                const DocumentVisualConfiguration::Export& exportOptions) {
    effects_->apply(screen);
    transitionEffects_->apply(transitions);
    videoSecondsPerSlide_.set(exportOptions.secondsPerSlide);
    includesEffectInPDF_.set(exportOptions.effectInPDF);
}

void DocumentSession::configureVisualState(const Deck& deck) {
    isApplyingVisualConfiguration_ = true;
    const auto stored = storedLook(deck);
    if (stored && std::holds_alternative<DocumentVisualConfiguration>(*stored)) {
        const auto& configuration = std::get<DocumentVisualConfiguration>(*stored);
        clearLookNotice(notice_);
        applyLook(configuration.screen, configuration.transitions, configuration.exportOptions);
        customTextColors_.set(configuration.customTextColors);
    } else if (stored) {
        const auto& error = std::get<DocumentVisualConfigurationError>(*stored);
        notice_.set(kUnreadableLook + error.text() +
                    QStringLiteral(". O conteúdo foi preservado."));
        applyLook(DocumentVisualConfiguration::Screen{.chain = {}}, {},
                  DocumentVisualConfiguration::Export{});
        customTextColors_.set(CustomTextColors{});
    } else {
        clearLookNotice(notice_);
        applyLook(legacyScreen_, legacyTransitions_, legacyExport_);
        customTextColors_.set(CustomTextColors{});
    }
    visualBaseline_ = currentVisualConfiguration();
    observeVisualState();
    isApplyingVisualConfiguration_ = false;
}

DocumentVisualConfiguration DocumentSession::currentVisualConfiguration() const {
    DocumentVisualConfiguration configuration;
    configuration.version = 1;
    configuration.screen = effects_->snapshot();
    configuration.transitions = transitionEffects_->snapshot();
    configuration.exportOptions.secondsPerSlide = videoSecondsPerSlide_.get();
    configuration.exportOptions.effectInPDF = includesEffectInPDF_.get();
    configuration.customTextColors = customTextColors_.get();
    return configuration;
}

void DocumentSession::writeVisualConfiguration(const DocumentVisualConfiguration& configuration) {
    Deck& deck = *deck_.peek();
    const auto stored = storedLook(deck);
    if (stored && std::holds_alternative<DocumentVisualConfiguration>(*stored)) {
        mergeVisualConfiguration(deck, configuration.screen, configuration.transitions,
                                 configuration.exportOptions, configuration.customTextColors);
        return;
    }
    if (const auto text = configuration.encodedMetadata()) {
        deck.setValue(kLookKey, *text);
    }
}

void DocumentSession::persistVisualConfiguration(const QString& action, bool force) {
    if (isApplyingVisualConfiguration_ || isBatchingVisualEdit_ || lookIsUnreadable()) {
        return;
    }
    const DocumentVisualConfiguration current = currentVisualConfiguration();
    if (!force && visualBaseline_ == current) {
        return;
    }
    visualBaseline_ = current;
    writeVisualConfiguration(current);
    prepareFileSnapshot();
    commit(action);
}

void DocumentSession::observeVisualState() {
    const QPointer<QObject> context(context_.get());
    visualObservation_ = observeOnce(
        [this] {
            (void)effects_->snapshot();
            (void)transitionEffects_->snapshot();
            (void)videoSecondsPerSlide_.get();
            (void)includesEffectInPDF_.get();
            (void)customTextColors_.get();
        },
        [this, context] {
            QMetaObject::invokeMethod(
                context.data(),
                [this, context] {
                    if (context) {
                        visualStateDidChange();
                    }
                },
                Qt::QueuedConnection);
        });
}

void DocumentSession::visualStateDidChange() {
    const bool skip = isApplyingVisualConfiguration_ || isBatchingVisualEdit_ ||
                      lookIsUnreadable() || visualBaseline_ == currentVisualConfiguration();
    if (!skip) {
        visualBaseline_ = currentVisualConfiguration();
        writeVisualConfiguration(*visualBaseline_);
        prepareFileSnapshot();
        scheduleCommit(kAdjustLook);
    }
    observeVisualState();
}

void DocumentSession::setVideoSecondsPerSlide(double seconds) {
    if (videoSecondsPerSlide_.set(seconds)) {
        persistVisualConfiguration(kAdjustLook, false);
    }
}

void DocumentSession::setIncludesEffectInPDF(bool include) {
    if (includesEffectInPDF_.set(include)) {
        persistVisualConfiguration(kAdjustLook, false);
    }
}

void DocumentSession::setVisualPresetBasis(std::optional<EffectPreset> basis) {
    visualPresetBasis_.set(std::move(basis));
}

void DocumentSession::setCustomTextColor(const CustomTextColors::Selection& selection,
                                         CustomTextColors::Role role) {
    if (lookIsUnreadable()) {
        return;
    }
    CustomTextColors colors = customTextColors_.peek();
    colors.selection(role) = selection;
    customTextColors_.set(colors.validated());
    persistVisualConfiguration(QStringLiteral("Ajustar Custom Colors"), false);
}

VisualPalette DocumentSession::visualPalette() const {
    const Deck& deck = *deck_.get();
    const QString accent = deck.firstValue(QStringLiteral("accent")).value_or(QString());
    return {isHexColor(accent) ? accent : kDefaultAccentHex,
            deck.firstValue(QStringLiteral("background")).value_or(QString())};
}

std::vector<VisualPalette> DocumentSession::slideVisualPalettes() const {
    const VisualPalette deckPalette = visualPalette();
    std::vector<VisualPalette> palettes;
    for (const auto& slide : deck_.get()->slides.get()) {
        const QString accent = slide->accent.get();
        const QString background = slide->background.get();
        palettes.push_back({isHexColor(accent) ? accent : deckPalette.accent,
                            isHexColor(background) ? background : deckPalette.background});
    }
    return palettes;
}

}  // namespace lumora
