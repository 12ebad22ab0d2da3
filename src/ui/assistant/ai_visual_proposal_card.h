// One visual the assistant proposed in a reply turn, shown as a card: what it is and for
// which slide, the prompt it answers, a preview drawn on the shared pool, the diagram
// source, and the actions to discard it, to insert it, or to open it in the image editor
// (a diagram converted to a bitmap, an image edited) and insert the result. Once the
// proposal is settled the actions give way to one line telling the outcome. Nothing
// reaches the deck except through AIAssistant::insertVisual. Lives on the main thread.
#pragma once

#include "ai/records/ai_visual_proposal.h"
#include "ui/image/image_editing_sheet.h"

#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QUuid>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class AIAssistant;
class AIConnection;
class DocumentSession;
class PoolJob;
class Slide;

namespace ui {

class ModelWatcher;
class VisualPreviewImage;

class AIVisualProposalCard : public QFrame {
  public:
    // `session`, `assistant` and `connection` outlive the card; the connection is handed to
    // the image editor. The preview starts loading when the card is first shown.
    AIVisualProposalCard(AIVisualProposal proposal, const QUuid& turn, DocumentSession& session,
                         AIAssistant& assistant, AIConnection& connection,
                         QWidget* parent = nullptr);
    ~AIVisualProposalCard() override;

    const AIVisualProposal& proposal() const { return proposal_; }
    const QUuid& turn() const { return turn_; }
    // The stored proposal as it is now (its outcome, its re-anchored address). The card
    // also follows the stored record by itself; a proposal for another visual starts over
    // without preview and notice.
    void setProposal(AIVisualProposal proposal);

    const std::optional<QImage>& preview() const { return preview_; }
    const std::optional<QString>& notice() const { return notice_; }
    bool editing() const { return editing_; }
    bool isLoadingPreview() const { return previewJob_ != nullptr; }

    // The image editor's commit: the edited picture as PNG, inserted in place of the
    // visual. Throws AIError with the reason when nothing was inserted.
    void commitEditedImage(const QImage& image);
    // "Editar imagem…" / "Converter em imagem…": opens the image editor over the preview.
    void openEditor();
    ImageEditingSheet* editorSheet() const { return sheet_; }

    // "Inserido na apresentação", "Recurso não inserido"; empty while pending.
    static QString outcomeText(AIProposalOutcome outcome);

    // ---- The widgets, for tests ----
    QLabel* headerLabel() const { return header_; }
    QLabel* promptLabel() const { return prompt_; }
    QWidget* previewView() const;
    QPlainTextEdit* sourceView() const { return source_; }
    QLabel* noticeLabel() const { return noticeLabel_; }
    QLabel* outcomeLabel() const { return outcome_; }
    QWidget* actionRow() const { return actions_; }
    QPushButton* discardButton() const { return discard_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* insertButton() const { return insert_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void build();
    void refresh();
    void follow();
    void loadPreview();
    void cancelPreview();
    // The slide the proposal's address designates in the current deck.
    std::shared_ptr<Slide> targetSlide() const;

    AIVisualProposal proposal_;
    QUuid turn_;
    DocumentSession* session_;
    AIAssistant* assistant_;
    AIConnection* connection_;
    std::optional<QImage> preview_;
    std::optional<QString> notice_;
    bool editing_ = false;
    bool previewStarted_ = false;
    std::shared_ptr<PoolJob> previewJob_;
    // Tells apart the answers of superseded preview jobs.
    int previewGeneration_ = 0;
    std::unique_ptr<ModelWatcher> watcher_;
    QPointer<ImageEditingSheet> sheet_;

    QLabel* icon_ = nullptr;
    QLabel* header_ = nullptr;
    QLabel* prompt_ = nullptr;
    VisualPreviewImage* previewView_ = nullptr;
    QPlainTextEdit* source_ = nullptr;
    QLabel* noticeLabel_ = nullptr;
    QLabel* outcome_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* discard_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* insert_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
