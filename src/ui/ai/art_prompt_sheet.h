// The window-modal sheet that turns an ART prompt of a slide, or a new request, into an
// 8-bit picture: the request is edited, the service draws it on a pool thread (the main
// thread never waits), the reply is checked and reduced to the 8-bit look, and only "Salvar e
// inserir" stores the PNG and writes comment, marker and picture into the slide; the opener's
// `onInsert` commits that as one undo step. Nothing the service returns reaches the deck
// before then, and a reply that comes after "Fechar" or a newer request changes nothing.
#pragma once

#include "ai/records/ai_art.h"
#include "deck/art_prompt_block.h"
#include "deck/slide.h"
#include "platform/cancellation.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumora {

class AIConnection;
class FileChooser;

namespace ui {

class LampToggle;
class ArtPreview;

class ArtPromptSheet : public QDialog {
  public:
    // Opens the image editor over this sheet on the service's picture; the editor hands its
    // result to `commit`, whose exception it shows as its own failure.
    using ImageEditorOpener =
        std::function<void(QWidget* parent, const QImage& image, const QString& slideContext,
                           std::function<void(const QImage&)> commit)>;

    struct Inputs {
        std::shared_ptr<Slide> slide;
        // The deck's file; none while the document was never saved.
        std::optional<QString> documentPath;
        AIConnection* connection = nullptr;
        // Asked for the file of an unsaved deck's picture.
        FileChooser* chooser = nullptr;
        // Called once after a successful insertion with the picture block; commits the deck.
        std::function<void(const std::shared_ptr<Block>&)> onInsert;
        // Absent: no "Editar imagem…".
        ImageEditorOpener editImage;
    };

    explicit ArtPromptSheet(Inputs inputs, QWidget* parent = nullptr);
    ~ArtPromptSheet() override;

    // Makes a prompt of the slide (or, when absent, a new request) the current one; drops
    // the preview.
    void select(const std::optional<ArtPromptBlock>& prompt);
    // Starts a generation when the generate rule allows it.
    void generate();
    // Saves the current preview and inserts it into the slide.
    void insert();
    // A preview exists and was made from the current trimmed text and style.
    bool previewCurrent() const;
    bool isGenerating() const { return generation_.has_value(); }
    // Cancels a running generation; its late reply is dropped.
    void cancelGeneration();

    const std::optional<QByteArray>& generatedData() const { return generatedData_; }
    std::optional<QString> notice() const { return notice_; }
    QPlainTextEdit* promptEditor() const { return promptEdit_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* insertButton() const { return insert_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* promptMenuButton() const { return menuButton_; }
    LampToggle* ditherToggle() const { return ditherToggle_; }
    QWidget* previewArea() const;
    void setStyle(AIArtRequest::Style style);

    // The slide's text for the service: blocks other than pictures and raw text (so no ART
    // comment or marker), their plain text joined by line feeds, at most 12,000 characters.
    static QString slideContext(const Slide& slide);

  protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

  private:
    void build();
    void refresh();
    void setNotice(std::optional<QString> notice);
    void setDither(bool dither);
    void finishGeneration(int generation, const std::optional<AIArtReply>& reply,
                          const std::optional<QString>& error, const QString& prompt,
                          AIArtRequest::Style style);
    void openEditor();
    bool generateAllowed() const;

    Inputs inputs_;
    QString prompt_;
    std::optional<ArtPromptBlock> source_;
    AIArtRequest::Style style_ = AIArtRequest::Style::illustration;
    std::optional<QByteArray> generatedData_;
    QString generatedPrompt_;
    AIArtRequest::Style generatedStyle_ = AIArtRequest::Style::illustration;
    std::optional<QByteArray> providerData_;
    bool dither_ = true;
    std::optional<QString> notice_;
    // The running generation's number; a reply for another number is dropped.
    std::optional<int> generation_;
    int generations_ = 0;
    std::unique_ptr<CancellationSource> cancel_;

    QPushButton* close_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPlainTextEdit* promptEdit_ = nullptr;
    QPushButton* illustration_ = nullptr;
    QPushButton* photo_ = nullptr;
    LampToggle* ditherToggle_ = nullptr;
    QLabel* ditherLabel_ = nullptr;
    ArtPreview* preview_ = nullptr;
    QLabel* noticeLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* insert_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
