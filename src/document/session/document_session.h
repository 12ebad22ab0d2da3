// The editing state of one document window: the parsed deck of one DeckDocument, the
// window's interface state, the document's own look (screen effect, transitions, export
// options, text colours) and the services that present and export it. Model edits reach the
// document text only through the commit road: tracking armed over everything writing the
// deck reads, a debounced commit 0.28 s after the first change, one undo step per commit.
// Lives on the main thread.
#pragma once

#include "bitmap/bitmap_editing_settings.h"
#include "deck/deck.h"
#include "deck/deck_writer.h"
#include "deck/editor_pane.h"
#include "deck/slide_template.h"
#include "document/editorial/ai_editorial_archive.h"
#include "document/file/deck_document.h"
#include "document/session/package_icon_monitoring.h"
#include "document/session/presentation_services.h"
#include "engine/native_slide_engine.h"
#include "engine/slide_frame.h"
#include "look/appearance_preset.h"
#include "look/appearance_session.h"
#include "look/crt_effect_setting.h"
#include "look/custom_text_colors.h"
#include "look/document_visual_configuration.h"
#include "look/transition_effect_setting.h"
#include "look/visual_palette.h"
#include "platform/defaults.h"
#include "platform/observation.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

class QScreen;
class QUndoStack;

namespace lumora {

class PlatformDocument;

// Where the docked notes sit relative to the stage.
enum class PresenterNotesPlacement { top, bottom };

// Lets the session ask for a file without owning a dialog (widgets stay in the interface).
// Every panel opens in `folder` (see fileDialogFolder).
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // An image, movie or audio file, or none when the user cancels.
    virtual std::optional<QString> chooseMedia(const QString& title, const QString& folder) = 0;
    // A new file to save: a panel with `title`, only files ending in ".<fileType>" allowed,
    // `proposedName` proposed; none when the user cancels (or no panel can be shown).
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& fileType,
                                                  const QString& proposedName,
                                                  const QString& folder) {
        (void)title, (void)fileType, (void)proposedName, (void)folder;
        return std::nullopt;
    }
};

class DocumentSession final : public AppearanceSession {
  public:
    enum class Property : int {
        videoSecondsPerSlide,
        includesEffectInPDF,
        visualPresetBasis,
        deck,
        pane,
        showNotes,
        notesPlacement,
        notesFontSize,
        notesDetached,
        showGuide,
        showSettings,
        showOverview,
        notice,
        nativeDocument,
        screenID,
        customTextColors,
    };

    struct Services {
        std::unique_ptr<PresentationControlling> presentation;
        std::unique_ptr<ExportServicing> exporter;
        std::unique_ptr<VideoExportServicing> videoExporter;
        std::unique_ptr<PackageIconMonitoring> iconMonitor;
        FileChooser* chooser = nullptr;
    };

    // `defaults` is the standard user-defaults store; the session reads its look and export
    // settings from it once and never writes it. `effectsSource` (default: the application's
    // own setting over `defaults`) gives the starting screen look.
    DocumentSession(Defaults& defaults, AIEditorialArchive archive, Services services,
                    CRTEffectSetting* effectsSource = nullptr);
    ~DocumentSession() override;
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // ---- Binding and the commit road ----
    // Binds the session to a document and a location and brings the deck up to date.
    void synchronize(const std::shared_ptr<DeckDocument>& document,
                     const std::optional<QString>& fileURL, bool loadingImportSource);
    // The source pane's text: the document text without the package-only header keys.
    QString sourceText() const;
    // Typing in the source pane: one undo step ("Editar apresentação") per burst of typing,
    // which `endSourceTyping()` closes (the caret moved away, the pane lost the focus).
    void setSourceText(const QString& text);
    void endSourceTyping() { ++sourceTypingBurst_; }
    int sourceSlideLine() const;
    // The debounced commit; a newer schedule replaces the pending one and its name.
    void scheduleCommit(const QString& action);
    // Commits now; without a name, the pending name.
    void commit(const std::optional<QString>& action = std::nullopt);
    // Makes the document text current before it is read as a whole.
    void flush(bool materializingVisualConfiguration = false);
    // Runs `edit` (many changes of one gesture: a knob drag, a colour pick) so that it
    // becomes one undo step named `action`, committed when the gesture ends.
    void gesture(const QString& action, const std::function<void()>& edit);
    void beginGesture(const QString& action);
    void endGesture();
    bool hasPendingCommit() const { return commitPending_; }

    // ---- State ----
    const std::shared_ptr<Deck>& deckObject() const { return deck_.get(); }
    Deck& deck() override { return *deck_.get(); }
    std::shared_ptr<Slide> slide() const;
    const std::shared_ptr<DeckDocument>& document() const { return document_; }
    const std::optional<QString>& fileURL() const { return fileURL_; }
    QUndoStack* undoManager() const { return undoManager_; }
    void setUndoManager(QUndoStack* stack) { undoManager_ = stack; }

    EditorPane pane() const { return pane_.get(); }
    void setPane(EditorPane pane) { pane_.set(pane); }
    bool showNotes() const { return showNotes_.get(); }
    void setShowNotes(bool show) { showNotes_.set(show); }
    PresenterNotesPlacement notesPlacement() const { return notesPlacement_.get(); }
    void setNotesPlacement(PresenterNotesPlacement p) { notesPlacement_.set(p); }
    double notesFontSize() const { return notesFontSize_.get(); }
    void adjustNotesFont(double step);
    bool notesDetached() const { return notesDetached_.get(); }
    void setNotesDetached(bool detached) { notesDetached_.set(detached); }
    bool showGuide() const { return showGuide_.get(); }
    void setShowGuide(bool show) { showGuide_.set(show); }
    bool showOverview() const { return showOverview_.get(); }
    void setShowOverview(bool show) { showOverview_.set(show); }
    const std::optional<QString>& notice() const { return notice_.get(); }
    void setNotice(std::optional<QString> notice) { notice_.set(std::move(notice)); }
    PlatformDocument* nativeDocument() const { return nativeDocument_.get(); }
    void setNativeDocument(PlatformDocument* document) { nativeDocument_.set(document); }
    const std::optional<QUuid>& nativeDocumentBindingID() const { return bindingID_; }
    void setNativeDocumentBindingID(std::optional<QUuid> id) { bindingID_ = id; }
    const std::optional<std::uint32_t>& screenID() const { return screenID_.get(); }
    void setScreenID(std::optional<std::uint32_t> id) { screenID_.set(id); }
    AIEditorialChecklist& editorial();

    // The engine that draws the current slide for the stage.
    NativeSlideEngine& renderer() { return *renderer_; }

    // ---- Slides and blocks ----
    int index() const;
    SlideFrame frame() const;
    void addSlide(SlideTemplate slideTemplate, std::optional<int> after = std::nullopt);
    void duplicateSlide(int at);
    void deleteSlide(int at);
    void moveSlide(int at, int by);
    void moveSlides(const std::set<int>& offsets, int destination);
    void select(int index);
    void navigate(int delta);
    void addBlock(BlockKind kind, Slide& slide, const Block* after);
    void removeBlock(const Block& block, Slide& slide);
    void moveBlock(const Block& block, Slide& slide, int by);
    void duplicateBlock(const Block& block, Slide& slide);
    void chooseImage(Block& block);
    // The window's file chooser; none in sessions without a window.
    FileChooser* fileChooser() const { return services_.chooser; }
    std::optional<QString> imageURL(const QString& path) const;

    // ---- Image presets ----
    // Adds a preset, or replaces the one with `replacingID` (update or rename), and commits
    // one undo step. The name is trimmed; a name with a line break is refused, not trimmed.
    // Throws DocumentImagePresetsError with the deck and history untouched.
    QUuid saveImagePreset(const QString& name, const BitmapEditingSettings& settings,
                          const std::optional<QUuid>& replacingID = std::nullopt);
    // Deletes the preset and commits one undo step; the last one takes its header line along.
    void removeImagePreset(const QUuid& id);

    // ---- Present and export ----
    std::optional<QString> directory() const;
    void present(const QList<QScreen*>& screens, QScreen* primary);
    // A presentation of this document is running.
    bool isPresenting() const;
    void exportDocument(bool html);
    void exportMarkdown();
    void exportLumoraMarkdown();
    void exportVideo();
    double videoSecondsPerSlide() const { return videoSecondsPerSlide_.get(); }
    void setVideoSecondsPerSlide(double seconds);
    bool includesEffectInPDF() const { return includesEffectInPDF_.get(); }
    void setIncludesEffectInPDF(bool include);
    DeckEnding ending() const;
    SlideTransition globalTransition() const;
    QString title() const;

    // ---- Look ----
    CRTEffectSetting& effects() override { return *effects_; }
    TransitionEffectSetting& transitionEffects() { return *transitionEffects_; }
    const CustomTextColors& customTextColors() const { return customTextColors_.get(); }
    void setCustomTextColor(const CustomTextColors::Selection& selection,
                            CustomTextColors::Role role);
    const std::optional<EffectPreset>& visualPresetBasis() const {
        return visualPresetBasis_.get();
    }
    void setVisualPresetBasis(std::optional<EffectPreset> basis) override;
    void setBatchingVisualEdit(bool batching) override { isBatchingVisualEdit_ = batching; }
    void persistVisualConfiguration(const QString& action, bool force) override;
    void configureVisualState(const Deck& deck);
    DocumentVisualConfiguration currentVisualConfiguration() const;
    void writeVisualConfiguration(const DocumentVisualConfiguration& configuration);
    VisualPalette visualPalette() const;
    std::vector<VisualPalette> slideVisualPalettes() const;

    // ---- Save snapshot and package preview ----
    int thumbnailSelection() const;
    void selectThumbnail(int index);
    std::shared_ptr<Slide> explicitThumbnailSlide() const;
    void restoreThumbnailSelection(const std::shared_ptr<Slide>& slide);
    void prepareFileSnapshot();
    void prepareProjectResources();
    const std::optional<QByteArray>& projectPreviewPNG() const { return projectPreviewPNG_; }

  private:
    // The commit road's tracking of one slide: what writing it gives, valid while `armed`
    // (none of the properties writing read has changed since), and whether the slide is
    // still exactly as a parse read it, so that the next parse may take it again.
    struct SlideTracking {
        std::weak_ptr<Slide> slide;
        DeckWriter::SlideText text;
        ObservationHandle handle;
        bool armed = false;
        bool asRead = false;
        std::uint64_t generation = 0;  // the last arming that met the slide in the deck
    };

    // Arms the tracking of every slide not armed and of the deck itself; `afterParse`: the
    // slides it meets for the first time are as read.
    void observe(bool afterParse);
    void trackingFired();
    void observeVisualState();
    void visualStateDidChange();
    void applyLook(const DocumentVisualConfiguration::Screen& screen,
                   const TransitionConfigurations& transitions,
                   const DocumentVisualConfiguration::Export& exportOptions);
    void loadEditorialState(bool relocated, bool alreadyLoaded, bool sameLocation);
    void attachEditorialPersistence();
    void changeSlides(const std::function<void(SlideList&)>& change,
                      const std::function<int()>& target, const QString& action);
    void moveStage(SlideFrame frame);
    void updateStage();
    // The written deck, writing again only the slides changed since they were tracked.
    QString writtenDeck();
    // The deck's slides unchanged since they were read, for the next parse to take again.
    SlideList slidesAsRead() const;
    bool lookIsUnreadable() const;
    QString importImage(const QString& source, const QString& directory) const;

    Defaults& defaults_;
    ObservationRegistrar registrar_;
    std::unique_ptr<CRTEffectSetting> effects_;
    std::unique_ptr<TransitionEffectSetting> transitionEffects_;
    Tracked<double> videoSecondsPerSlide_;
    Tracked<bool> includesEffectInPDF_;
    Tracked<std::optional<EffectPreset>> visualPresetBasis_;
    Services services_;
    Tracked<std::shared_ptr<Deck>> deck_;
    Tracked<EditorPane> pane_;
    Tracked<bool> showNotes_;
    Tracked<PresenterNotesPlacement> notesPlacement_;
    Tracked<double> notesFontSize_;
    Tracked<bool> notesDetached_;
    Tracked<bool> showGuide_;
    Tracked<bool> showSettings_;
    Tracked<bool> showOverview_;
    Tracked<std::optional<QString>> notice_;
    Tracked<PlatformDocument*> nativeDocument_;
    std::optional<QUuid> bindingID_;
    Tracked<std::optional<std::uint32_t>> screenID_;
    Tracked<CustomTextColors> customTextColors_;
    std::shared_ptr<DeckDocument> document_;
    std::optional<QString> fileURL_;
    std::unique_ptr<AIEditorialChecklist> editorialFallback_;
    AIEditorialArchive editorialArchive_;
    std::weak_ptr<DeckDocument> editorialLoadedDocument_;
    std::optional<QString> editorialLoadedURL_;
    QUndoStack* undoManager_ = nullptr;
    QString lastWritten_;
    bool commitPending_ = false;
    std::uint64_t sourceTypingBurst_ = 0;
    std::uint64_t commitGeneration_ = 0;
    QString pendingAction_;
    int gestureDepth_ = 0;
    QString gestureAction_;
    DocumentVisualConfiguration::Screen legacyScreen_;
    TransitionConfigurations legacyTransitions_;
    DocumentVisualConfiguration::Export legacyExport_;
    bool isApplyingVisualConfiguration_ = false;
    bool isBatchingVisualEdit_ = false;
    std::optional<DocumentVisualConfiguration> visualBaseline_;
    QString projectPreviewFingerprint_;
    std::optional<QByteArray> projectPreviewPNG_;
    std::unique_ptr<NativeSlideEngine> renderer_;
    // One handle per road: arming again replaces the previous registration.
    ObservationHandle commitObservation_;
    ObservationHandle visualObservation_;
    std::unordered_map<const Slide*, SlideTracking> slideTracking_;
    std::uint64_t trackingGeneration_ = 0;
    // A tracked change happened since the tracking was last armed.
    bool trackingFired_ = false;
    // The written deck, valid while no tracked change happened.
    QString written_;
    bool writtenValid_ = false;
    // The last prepared Markdown, what it was made from, and the copy it was written from,
    // whose slides the next preparation reads again only where the text changed.
    std::shared_ptr<Deck> preparedCopy_;
    QString preparedFrom_;
    QString preparedLook_;
    QString preparedMarkdown_;
    // The source pane's text and its slides' first lines, for the document text `from`.
    struct SourceView {
        QString from;
        QString clean;
        std::optional<std::vector<int>> slideLines;
    };
    mutable SourceView source_;
    std::unique_ptr<QObject> context_;  // runs queued work; gone with the session
};

}  // namespace lumora
