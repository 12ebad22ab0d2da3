// The diagram sheet: writes a new ASCII or Mermaid diagram block into the slide, or
// rewrites an existing one, from one of three starts: a Mermaid flowchart converted to an
// ASCII drawing, a diagram the AI service makes for this slide, or text written by hand.
// It can also draw the diagram as a picture and open the image editor over it. It commits
// and closes by itself; an update first checks that the block is still as it was opened.
#pragma once

#include "ai/records/ai_diagram.h"
#include "ui/editor/editor_targets.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace lumora::ui {

class LampSelector;
struct SlideForm;

class ASCIIDiagramSheet : public QDialog {
  public:
    enum class Mode { mermaid, generate, manual };
    // "Converter Mermaid", "Criar para este slide", "Escrever manualmente".
    static QString label(Mode mode);
    // The Mermaid text the sheet starts from.
    static const QString& starterFlowchart();
    // The longest diagram text, in characters.
    static constexpr qsizetype diagramLimit = 20'000;

    ASCIIDiagramSheet(const SlideForm& form, AIDiagramRequest::Format format,
                      std::optional<ImageBlockEditingService::Snapshot> snapshot,
                      QWidget* parent = nullptr);
    ~ASCIIDiagramSheet() override;

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    AIDiagramRequest::Format format() const { return format_; }

    QPlainTextEdit* diagramField() const { return diagram_; }
    QPlainTextEdit* mermaidField() const { return mermaid_; }
    QPlainTextEdit* promptField() const { return prompt_; }
    QLabel* notice() const { return notice_; }
    QPushButton* saveButton() const { return save_; }
    LampSelector* modeSelector() const { return modes_; }

    // "Converter Mermaid": the Mermaid field drawn as ASCII into the diagram text.
    void convertMermaid();
    // "Criar para este slide": asks the AI service; the checked answer becomes the text.
    void generate();
    bool isGenerating() const { return generating_; }
    // Inserts or updates the block, commits and closes; a refusal shows in the notice.
    void save();
    // Draws the diagram text as a picture and opens the image editor over it.
    void convertToBitmap();
    const std::optional<DiagramBitmapPreview>& bitmapPreview() const { return preview_; }

    // How the AI service is asked (by default through the form's connection, off the main
    // thread); replaceable where no service can be reached.
    using Requester = std::function<AIDiagramReply(const AIDiagramRequest&)>;
    void setRequester(Requester requester) { requester_ = std::move(requester); }

  private:
    void showNotice(const QString& text);
    bool checkSnapshot();

    const SlideForm& form_;
    AIDiagramRequest::Format format_;
    std::optional<ImageBlockEditingService::Snapshot> snapshot_;
    Mode mode_ = Mode::generate;
    bool generating_ = false;
    std::optional<DiagramBitmapPreview> preview_;
    Requester requester_;

    LampSelector* modes_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QPlainTextEdit* mermaid_ = nullptr;
    QPlainTextEdit* prompt_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QPlainTextEdit* diagram_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace lumora::ui
