// The session's creation, its binding to a document, the source pane and the commit road.
#include "document/session/document_session.h"

#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "document/file/document_image_transfer.h"
#include "document/file/platform_document.h"
#include "platform/qstring_text.h"
#include "platform/resources.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <chrono>

namespace lumora {

namespace {

const QString kEditAction = QStringLiteral("Editar apresentação");
constexpr std::chrono::milliseconds kCommitDelay{280};

// Canonically equivalent texts are equal; the plain comparison decides almost every case.
bool isAscii(QChar c) {
    return c.unicode() < 0x80;
}

bool sameText(const QString& a, const QString& b) {
    if (a == b) {
        return true;
    }
    // Only the stretch where the texts differ is normalized: an ASCII character starts a
    // piece that normalizes on its own (nothing before it composes with it, and it takes
    // nothing after it that the rest would not), so the equal text around that stretch,
    // cut before ASCII characters, compares equal in any form. A keystroke in a long text
    // then normalizes a few characters instead of the whole text twice.
    const qsizetype shorter = std::min(a.size(), b.size());
    auto [prefix, suffix] = equalEnds(a, b);
    // Back to the start of the text or to an ASCII character in both.
    while (prefix > 0 && !(prefix < shorter && isAscii(a[prefix]) && isAscii(b[prefix]))) {
        --prefix;
    }
    // Back to an ASCII character, where the equal end then starts.
    while (suffix > 0 && !isAscii(a[a.size() - suffix])) {
        --suffix;
    }
    const QString middleA = a.mid(prefix, a.size() - prefix - suffix);
    const QString middleB = b.mid(prefix, b.size() - prefix - suffix);
    return middleA.normalized(QString::NormalizationForm_C) ==
           middleB.normalized(QString::NormalizationForm_C);
}

bool isPackagePath(const std::optional<QString>& path) {
    return path && QFileInfo(*path).suffix().toLower() == QLatin1String("lumora");
}

double storedSeconds(const Defaults& defaults) {
    return defaults.number(QStringLiteral("videoSecondsPerSlide")).value_or(3.0);
}

bool storedEffectInPDF(const Defaults& defaults) {
    return defaults.boolean(QStringLiteral("pdfIncludesEffect")).value_or(false);
}

}  // namespace

DocumentSession::DocumentSession(Defaults& defaults, AIEditorialArchive archive, Services services,
                                 CRTEffectSetting* effectsSource)
    : defaults_(defaults),
      effects_(std::make_unique<CRTEffectSetting>(defaults, false)),
      transitionEffects_(std::make_unique<TransitionEffectSetting>(defaults, false)),
      videoSecondsPerSlide_(registrar_, int(Property::videoSecondsPerSlide),
                            storedSeconds(defaults)),
      includesEffectInPDF_(registrar_, int(Property::includesEffectInPDF),
                           storedEffectInPDF(defaults)),
      visualPresetBasis_(registrar_, int(Property::visualPresetBasis)),
      services_(std::move(services)),
      deck_(registrar_, int(Property::deck), std::make_shared<Deck>()),
      pane_(registrar_, int(Property::pane), EditorPane::editor),
      showNotes_(registrar_, int(Property::showNotes), false),
      notesPlacement_(registrar_, int(Property::notesPlacement), PresenterNotesPlacement::bottom),
      notesFontSize_(registrar_, int(Property::notesFontSize), 16.0),
      notesDetached_(registrar_, int(Property::notesDetached), false),
      showGuide_(registrar_, int(Property::showGuide), false),
      showSettings_(registrar_, int(Property::showSettings), false),
      showOverview_(registrar_, int(Property::showOverview), false),
      notice_(registrar_, int(Property::notice)),
      nativeDocument_(registrar_, int(Property::nativeDocument), nullptr),
      screenID_(registrar_, int(Property::screenID)),
      customTextColors_(registrar_, int(Property::customTextColors)),
      editorialFallback_(std::make_unique<AIEditorialChecklist>()),
      editorialArchive_(std::move(archive)),
      pendingAction_(kEditAction),
      renderer_(std::make_unique<NativeSlideEngine>(NativeSlideTimeline::Mode::preview)),
      context_(std::make_unique<QObject>()) {
    std::unique_ptr<CRTEffectSetting> ownSource;
    if (effectsSource == nullptr) {
        ownSource = std::make_unique<CRTEffectSetting>(defaults, true);
        effectsSource = ownSource.get();
    }
    effects_->apply(effectsSource->snapshot());
    legacyScreen_ = effects_->snapshot();
    legacyTransitions_ = transitionEffects_->snapshot();
    legacyExport_.secondsPerSlide = videoSecondsPerSlide_.peek();
    legacyExport_.effectInPDF = includesEffectInPDF_.peek();
    const QPointer<QObject> context(context_.get());
    const auto persist = [this, context] {
        if (context) {
            persistVisualConfiguration(QStringLiteral("Ajustar aparência"), false);
        }
    };
    effects_->didChangeVisual = persist;
    transitionEffects_->didChangeVisual = persist;
}

DocumentSession::~DocumentSession() {
    effects_->didChangeVisual = nullptr;
    transitionEffects_->didChangeVisual = nullptr;
    commitObservation_.cancel();
    visualObservation_.cancel();
    slideTracking_.clear();
}

AIEditorialChecklist& DocumentSession::editorial() {
    return document_ ? document_->editorial() : *editorialFallback_;
}

void DocumentSession::synchronize(const std::shared_ptr<DeckDocument>& document,
                                  const std::optional<QString>& fileURL, bool loadingImportSource) {
    const bool sameDocument = document_ == document;
    std::optional<QString> location;
    if (PlatformDocument* native = nativeDocument_.peek(); native != nullptr && sameDocument) {
        location = native->isDraft() ? std::nullopt : native->fileURL();
    } else if (!document->projectImportSourceURL()) {
        location = fileURL;
    } else if (isPackagePath(fileURL)) {
        location = fileURL;
    }
    const std::optional<QString> previous = fileURL_;
    const bool relocated = !loadingImportSource && sameDocument && previous != location;

    document_ = document;
    fileURL_ = location;
    if (previous != location && services_.iconMonitor) {
        services_.iconMonitor->attach(location);
    }

    const bool alreadyLoaded = editorialLoadedDocument_.lock() == document;
    const bool sameLocation = editorialLoadedURL_ == location;
    loadEditorialState(relocated, alreadyLoaded, sameLocation);

    if (!alreadyLoaded) {
        lastWritten_.clear();
        projectPreviewFingerprint_.clear();
        projectPreviewPNG_.reset();
    }
    if (!sameText(document->text(), lastWritten_)) {
        lastWritten_ = document->text();
        // Slides whose lines the change left alone are taken over as they are: a keystroke
        // reads one slide again, whatever the length of the deck.
        deck_.set(DeckParser::parse(lastWritten_, slidesAsRead(), *deck_.peek()));
        observe(true);
        // A deck just read writes back as its text: the save copy needs no writing.
        if (DeckParser::writesBack(*deck_.peek(), lastWritten_)) {
            written_ = lastWritten_;
            writtenValid_ = true;
        }
        configureVisualState(*deck_.peek());
    }
    if (relocated && location && !isPackagePath(location)) {
        std::optional<QString> source;
        if (previous) {
            source = isPackagePath(previous) ? *previous : QFileInfo(*previous).path();
        } else if (const auto folder = document->sourceAssetDirectory()) {
            source = folder;
        } else if (document->startsWithBundledTour()) {
            source = Resources::path(QStringLiteral("Examples"));
        }
        if (source) {
            const QStringList problems = DocumentImageTransfer::copyReferencedImages(
                *deck_.peek(), *source, QFileInfo(*location).path());
            if (!problems.isEmpty()) {
                notice_.set(QStringLiteral("Não foi possível copiar todas as imagens para o "
                                           "documento: ") +
                            problems.join(QStringLiteral("; ")));
            }
        }
    }
    prepareFileSnapshot();
    updateStage();
}

void DocumentSession::loadEditorialState(bool relocated, bool alreadyLoaded, bool sameLocation) {
    try {
        if (relocated && fileURL_) {
            editorialArchive_.write(document_->editorial().state(), *fileURL_);
        }
        if (fileURL_ && !(alreadyLoaded && sameLocation)) {
            if (std::optional<AIEditorialState> state = editorialArchive_.read(*fileURL_)) {
                document_->replaceEditorial(std::make_unique<AIEditorialChecklist>(*state));
            }
        }
    } catch (const EditorialArchiveError& error) {
        notice_.set(QStringLiteral("Não foi possível carregar as observações editoriais: ") +
                    error.localizedDescription());
    }
    editorialLoadedDocument_ = document_;
    editorialLoadedURL_ = fileURL_;
    attachEditorialPersistence();
}

void DocumentSession::attachEditorialPersistence() {
    const QPointer<QObject> context(context_.get());
    const std::weak_ptr<DeckDocument> weakDocument = document_;
    document_->editorial().setPersistence([this, context, weakDocument] {
        const auto document = weakDocument.lock();
        if (!context || !document || !fileURL_) {
            return;
        }
        const AIEditorialState& state = document->editorial().state();
        if (state.isEmpty() && !QFileInfo::exists(editorialArchive_.fileURL(*fileURL_))) {
            return;
        }
        try {
            editorialArchive_.write(state, *fileURL_);
        } catch (const EditorialArchiveError& error) {
            notice_.set(QStringLiteral("Não foi possível salvar as observações editoriais: ") +
                        error.localizedDescription());
        }
    });
}

QString DocumentSession::sourceText() const {
    if (!document_) {
        return LumoraProject::cleanMarkdown(
            DeckWriter::lines(*deck_.peek()).join(QLatin1Char('\n')));
    }
    // The pane, the slide line and the keystroke all ask for it after each change: the
    // header comes out once per text. The text held here keeps its buffer alive, so the
    // same buffer means the same text.
    const QString text = document_->text();
    if (text.constData() != source_.from.constData() || text.size() != source_.from.size()) {
        source_.from = text;
        source_.clean = LumoraProject::cleanMarkdown(text);
        source_.slideLines.reset();
    }
    return source_.clean;
}

void DocumentSession::setSourceText(const QString& text) {
    if (!document_) {
        return;
    }
    // A model edit still waiting for its commit becomes its own step first.
    if (commitPending_) {
        commit(std::nullopt);
    }
    const QString current = document_->text();
    QString stored;
    if (sourceText() == text && LumoraProject::metadataValues(text).empty()) {
        stored = current;
    } else {
        stored = LumoraProject::injecting(LumoraProject::metadataValues(current), text);
    }
    if (stored == current) {
        return;
    }
    document_->typeText(stored, undoManager_, kEditAction, sourceTypingBurst_);
    synchronize(document_, fileURL_, false);
}

int DocumentSession::sourceSlideLine() const {
    const QString text = sourceText();
    std::vector<int> scanned;
    const std::vector<int>* lines = &scanned;
    if (document_) {
        if (!source_.slideLines) {
            // Without package-only keys the pane shows the document text itself, which the
            // deck was usually read from: its reading then knows where the slides start.
            source_.slideLines = DeckParser::slideSourceLines(text, *deck_.peek());
        }
        lines = &*source_.slideLines;
    } else {
        scanned = DeckParser::slideSourceLines(text);
    }
    const int at = index();
    return at < int(lines->size()) ? (*lines)[size_t(at)] : 0;
}

std::shared_ptr<Slide> DocumentSession::slide() const {
    const auto& slides = deck_.get()->slides.get();
    const int at = index();
    return at < int(slides.size()) ? slides[size_t(at)] : nullptr;
}

void DocumentSession::adjustNotesFont(double step) {
    notesFontSize_.set(std::min(std::max(notesFontSize_.peek() + step, 12.0), 36.0));
}

QString DocumentSession::writtenDeck() {
    if (writtenValid_) {
        return written_;
    }
    QString text = DeckWriter::lines(*deck_.peek(), [this](const Slide& slide) {
                       const auto found = slideTracking_.find(&slide);
                       if (found != slideTracking_.end() && found->second.armed &&
                           found->second.slide.lock().get() == &slide) {
                           return found->second.text;
                       }
                       return DeckWriter::slideText(slide);
                   }).join(QLatin1Char('\n'));
    if (!trackingFired_) {
        written_ = text;
        writtenValid_ = true;
    }
    return text;
}

SlideList DocumentSession::slidesAsRead() const {
    SlideList slides;
    for (const auto& [key, tracking] : slideTracking_) {
        if (tracking.asRead && tracking.armed) {
            if (std::shared_ptr<Slide> slide = tracking.slide.lock()) {
                slides.push_back(std::move(slide));
            }
        }
    }
    return slides;
}

void DocumentSession::observe(bool afterParse) {
    const std::shared_ptr<Deck> deck = deck_.peek();
    const QPointer<QObject> context(context_.get());
    // Each slide is tracked on its own, recording every property writing it reads; a slide
    // already armed keeps its registration and its written lines, so arming again after a
    // keystroke writes only the slides the parse read again. The entries are updated in
    // place, and those of slides no longer in the deck are dropped after the pass.
    const std::uint64_t generation = ++trackingGeneration_;
    std::size_t current = 0;
    for (const std::shared_ptr<Slide>& slide : deck->slides.peek()) {
        const Slide* key = slide.get();
        SlideTracking& entry = slideTracking_[key];
        if (entry.generation != generation) {
            entry.generation = generation;
            ++current;
        }
        if (entry.slide.lock() != slide) {
            // A slide met for the first time (or another one at the address of a slide gone).
            entry = SlideTracking{};
            entry.generation = generation;
            entry.slide = slide;
            entry.asRead = afterParse;
        }
        if (!entry.armed) {
            DeckWriter::SlideText text;
            entry.handle = observeOnce([&text, &slide] { text = DeckWriter::slideText(*slide); },
                                       [this, context, key] {
                                           if (!context) {
                                               return;
                                           }
                                           if (const auto found = slideTracking_.find(key);
                                               found != slideTracking_.end()) {
                                               found->second.armed = false;
                                               found->second.asRead = false;
                                           }
                                           trackingFired();
                                       });
            entry.text = std::move(text);
            entry.armed = true;
        }
    }
    if (slideTracking_.size() > current) {
        std::erase_if(slideTracking_, [generation](const auto& item) {
            return item.second.generation != generation;
        });
    }
    // The deck's own part of writing: the header entries and the slide list.
    commitObservation_ = observeOnce(
        [deck] {
            (void)DeckWriter::headerLines(*deck);
            (void)deck->slides.get();
        },
        [this, context] {
            if (context) {
                trackingFired();
            }
        });
    trackingFired_ = false;
    writtenValid_ = false;
}

void DocumentSession::trackingFired() {
    writtenValid_ = false;
    // Only the first change after arming schedules: edits made while the commit waits are
    // written by that same commit.
    if (trackingFired_) {
        return;
    }
    trackingFired_ = true;
    const QPointer<QObject> context(context_.get());
    QMetaObject::invokeMethod(
        context_.get(),
        [this, context] {
            if (context) {
                // A change already scheduled under its own name (a pane's field) keeps
                // that name.
                scheduleCommit(commitPending_ ? pendingAction_ : kEditAction);
            }
        },
        Qt::QueuedConnection);
}

void DocumentSession::scheduleCommit(const QString& action) {
    prepareFileSnapshot();
    pendingAction_ = action;
    commitPending_ = true;
    const std::uint64_t generation = ++commitGeneration_;
    QTimer::singleShot(kCommitDelay, Qt::PreciseTimer, context_.get(), [this, generation, action] {
        if (commitPending_ && generation == commitGeneration_) {
            commit(action);
        }
    });
}

void DocumentSession::commit(const std::optional<QString>& action) {
    commitPending_ = false;
    ++commitGeneration_;
    if (!document_) {
        return;
    }
    if (gestureDepth_ > 0) {
        // Inside one gesture every commit waits for its end, which makes the one step.
        return;
    }
    observe(false);
    const QString text = writtenDeck();
    prepareProjectResources();
    if (!sameText(text, document_->text())) {
        lastWritten_ = text;
        document_->replaceText(text, undoManager_, action.value_or(pendingAction_));
    }
}

void DocumentSession::beginGesture(const QString& action) {
    if (gestureDepth_++ == 0) {
        gestureAction_ = action;
    }
}

void DocumentSession::endGesture() {
    if (gestureDepth_ == 0 || --gestureDepth_ > 0) {
        return;
    }
    commit(gestureAction_);
}

void DocumentSession::gesture(const QString& action, const std::function<void()>& edit) {
    beginGesture(action);
    edit();
    endGesture();
}

void DocumentSession::flush(bool materializingVisualConfiguration) {
    if (commitPending_) {
        commit(std::nullopt);
    }
    if (lookIsUnreadable()) {
        return;
    }
    const DocumentVisualConfiguration current = currentVisualConfiguration();
    if (!materializingVisualConfiguration) {
        if (visualBaseline_ == current) {
            return;
        }
        std::optional<DocumentVisualConfiguration> stored;
        if (const auto value = deck_.peek()->firstValue(QStringLiteral("lumora-visual"))) {
            const auto decoded = DocumentVisualConfiguration::decodeMetadata(*value);
            if (const auto* configuration = std::get_if<DocumentVisualConfiguration>(&decoded)) {
                stored = *configuration;
            }
        }
        if (stored == current) {
            return;
        }
    }
    visualBaseline_ = current;
    writeVisualConfiguration(current);
    commit(QStringLiteral("Salvar aparência portátil"));
}

}  // namespace lumora
