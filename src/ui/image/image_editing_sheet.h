// The modal sheet in which the user turns one image (or animated GIF) into pixel art on this
// computer and may ask the AI art service for a new image made from a prompt and the current
// result. It loads the original bytes, renders 140 ms after the last change of its settings
// on the shared pool, shows the original, the AI original or the result, and hands the
// result to the opener's commit handler. Four gates computed on every read decide what is
// enabled; running work is held as two cancellable entries that only the work itself clears,
// and a render token drops results of superseded renders. Lives on the main thread; every
// failure ends as the orange notice, never as an exception.
#pragma once

#include "ai/records/ai_art.h"
#include "bitmap/bitmap_editing_settings.h"
#include "deck/art_prompt_block.h"
#include "platform/cancellation.h"
#include "render/media/source.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QProgressBar;
class QScrollArea;

namespace lumora {

class AIConnection;
class DocumentSession;
class PoolJob;

namespace ui {

class BitmapEditingControls;
class BitmapEditingPreview;
class ImagePresetControls;
class LampSelector;

class ImageEditingSheet : public QDialog {
  public:
    enum class Zoom { fit, actual };
    enum class Preview { original, generated, result };

    // What the opener gives, set once.
    struct Inputs {
        DocumentSession* session = nullptr;
        QImage image;  // the image as the opener has it
        QString slideContext;
        AIConnection* connection = nullptr;
        std::optional<NativeMediaSource> source;
        std::optional<ArtPromptBlock> artPrompt;
        // Commit of ART art: the final image and its prompt.
        std::function<void(const QImage&, const QString&)> onArtCommit;
        bool canReplace = false;
        // Commit of an edited animated GIF: its bytes and whether to insert it as new.
        std::function<void(const QByteArray&, bool)> onAnimatedCommit;
        // Commit of a still image; always given.
        std::function<void(const QImage&, bool)> onCommit;
        // Reads the bytes of `source` on a pool thread (the block editing service's reader);
        // the openers that give a source give it too. Throws AIError or CancellationError.
        std::function<QByteArray(const NativeMediaSource&, const CancellationToken&)> originalData;
    };

    explicit ImageEditingSheet(Inputs inputs, QWidget* parent = nullptr);
    ~ImageEditingSheet() override;

    // ---- State ----
    const BitmapEditingSettings& settings() const { return settings_; }
    // Changes the settings as the controls do, which schedules a render.
    void setSettings(const BitmapEditingSettings& settings);
    const std::optional<QByteArray>& importedData() const { return importedData_; }
    const std::optional<QByteArray>& generatedData() const { return generatedData_; }
    const std::optional<QByteArray>& renderedData() const { return renderedData_; }
    bool importedGIF() const { return importedGIF_; }
    Preview preview() const { return preview_; }
    void setPreview(Preview preview);
    Zoom zoom() const { return zoom_; }
    void setZoom(Zoom zoom);
    const QString& prompt() const { return prompt_; }
    void setPrompt(const QString& prompt);
    AIArtRequest::Style style() const { return style_; }
    void setStyle(AIArtRequest::Style style);
    const std::optional<QString>& notice() const { return notice_; }
    bool isRendering() const { return renderTask_ != nullptr; }
    bool isGenerating() const { return generationTask_ != nullptr; }
    // How many renders reached the pool, for tests of the debounce.
    int renderCount() const { return renderCount_; }

    // ---- Gates ----
    bool ready() const;
    bool canCommit() const;
    bool firstArtGeneration() const;
    std::optional<QByteArray> previewData() const;
    bool canGenerate() const;
    QString title() const;

    // ---- Operations ----
    void load();
    void render();
    void generate();
    void commit(bool insertAsNew);
    // Cancels the AI request ("Cancelar").
    void cancelGeneration();
    // Discards the AI image and renders the loaded original again.
    void returnToImported();

    // ---- The widgets, for tests ----
    BitmapEditingControls* controls() const { return controls_; }
    ImagePresetControls* presetControls() const { return presets_; }
    BitmapEditingPreview* previewView() const { return previewView_; }
    QWidget* settingsColumn() const { return column_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* insertButton() const { return insert_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* returnButton() const { return return_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* noticeLabel() const { return noticeLabel_; }
    QWidget* progressOverlay() const { return overlay_; }
    LampSelector* previewSelector() const { return previewPicker_; }

    // What an AI request sends as its reference: the rendered bytes, a GIF's first frame
    // (at most 4096 pixels a side) as PNG. Throws AIError when the decoding fails or the
    // reference is over 12,000,000 bytes.
    static QByteArray artReference(const QByteArray& rendered);

    static QString rawValue(Zoom zoom);
    static QString rawValue(Preview preview);
    static QString label(AIArtRequest::Style style);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // One running operation: its pool job, and for a render its debounce.
    struct Task {
        std::shared_ptr<PoolJob> job;
        std::unique_ptr<QTimer> debounce;
        bool cancelled = false;
        void cancel();
    };

    void build();
    void refresh();
    void cancelTasks();
    void finishLoad(const QByteArray& bytes);
    void startRender(const QUuid& token, const QByteArray& input,
                     const BitmapEditingSettings& settings, const QUuid& sourceID);
    QString trimmedPrompt() const;

    Inputs inputs_;
    BitmapEditingSettings settings_;
    std::optional<QByteArray> importedData_;
    std::optional<QByteArray> generatedData_;
    std::optional<QByteArray> renderedData_;
    std::optional<BitmapEditingSettings> renderedSettings_;
    QUuid sourceID_ = QUuid::createUuid();
    std::optional<QUuid> renderedSourceID_;
    Preview preview_ = Preview::result;
    Zoom zoom_ = Zoom::fit;
    QString prompt_;
    std::optional<QString> generatedPrompt_;
    std::optional<AIArtRequest::Style> generatedStyle_;
    AIArtRequest::Style style_ = AIArtRequest::Style::illustration;
    std::optional<QString> notice_;
    std::unique_ptr<Task> renderTask_;
    std::unique_ptr<Task> generationTask_;
    QUuid renderID_ = QUuid::createUuid();
    bool importedGIF_ = false;
    bool loadStarted_ = false;
    int renderCount_ = 0;

    QLabel* title_ = nullptr;
    LampSelector* previewPicker_ = nullptr;
    LampSelector* zoomPicker_ = nullptr;
    BitmapEditingPreview* previewView_ = nullptr;
    QWidget* overlay_ = nullptr;
    QLabel* aiHeading_ = nullptr;
    QPlainTextEdit* promptField_ = nullptr;
    QComboBox* stylePicker_ = nullptr;
    QPushButton* generate_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* consent_ = nullptr;
    QLabel* gifLine_ = nullptr;
    QPushButton* return_ = nullptr;
    QScrollArea* columnScroller_ = nullptr;
    QWidget* column_ = nullptr;
    ImagePresetControls* presets_ = nullptr;
    BitmapEditingControls* controls_ = nullptr;
    QLabel* noticeLabel_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* replace_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
