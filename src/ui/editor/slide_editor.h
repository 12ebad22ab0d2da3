// The form of one slide: one scrolling column of groups (layout, blocks, text styles,
// details, notes) that edit the live slide model, and the view state that opens the
// editor sheets. A form belongs to one slide: the inspector makes a new one when another
// slide becomes current, so its sheets, targets and notice start over.
#pragma once

#include "ui/editor/editor_targets.h"
#include "ui/editor/slide_form.h"

#include <QScrollArea>

#include <optional>

class QLabel;

namespace lumora::ui {

class BlocksSection;
class DetailsSection;
class LayoutSection;
class NotesSection;
class StylesSection;

class SlideEditor : public QScrollArea {
  public:
    SlideEditor(SlideForm form, QWidget* parent = nullptr);
    ~SlideEditor() override;

    const SlideForm& form() const { return form_; }
    const std::shared_ptr<Slide>& slide() const { return form_.slide; }
    // Follows the slide's place in the deck.
    void setPosition(int position);

    LayoutSection* layouts() const { return layouts_; }
    BlocksSection* blocks() const { return blocks_; }
    StylesSection* styles() const { return styles_; }
    DetailsSection* details() const { return details_; }
    NotesSection* notes() const { return notes_; }

    // ---- Sheets ----
    bool showingASCII() const { return showingASCII_; }
    bool showingMermaid() const { return showingMermaid_; }
    bool showingArt() const { return showingArt_; }
    const std::optional<DiagramEditorTarget>& editingDiagram() const { return editingDiagram_; }
    const std::optional<ImageEditorTarget>& editingImage() const { return editingImage_; }
    const std::optional<QString>& imageNotice() const { return imageNotice_; }

    // The diagram sheet for a new ASCII or Mermaid diagram.
    void showDiagramSheet(AIDiagramRequest::Format format);
    // The diagram sheet over an existing diagram block.
    void editDiagram(const std::shared_ptr<Block>& block);
    void showArtSheet();
    // The image editor over a pending ART prompt's placeholder, an image block's picture,
    // or a diagram block drawn as a picture; a failure becomes the notice.
    void editArt(const std::shared_ptr<Block>& block, const ArtPromptBlock& entry);
    void editImage(const std::shared_ptr<Block>& block);
    void convertDiagram(const std::shared_ptr<Block>& block);

    // The art save of an image editor opened on an ART prompt; throws AIError.
    void saveArt(const ImageEditorTarget& target, const QImage& image, const QString& prompt);

  private:
    void setNotice(std::optional<QString> notice);
    void openImageEditor(ImageEditorTarget target);

    SlideForm form_;
    LayoutSection* layouts_ = nullptr;
    BlocksSection* blocks_ = nullptr;
    StylesSection* styles_ = nullptr;
    DetailsSection* details_ = nullptr;
    NotesSection* notes_ = nullptr;

    bool showingASCII_ = false;
    bool showingMermaid_ = false;
    bool showingArt_ = false;
    std::optional<DiagramEditorTarget> editingDiagram_;
    std::optional<ImageEditorTarget> editingImage_;
    std::optional<QString> imageNotice_;
};

}  // namespace lumora::ui
