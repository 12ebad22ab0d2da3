#include "ui/assistant/ai_visual_proposal_card.h"

#include "ai/assistant/ai_assistant.h"
#include "ai/diagram_bitmap_service.h"
#include "ai/records/ai_art.h"
#include "bitmap/bitmap_editing_processor.h"
#include "deck/deck_revision.h"
#include "document/session/document_session.h"
#include "platform/ai_error.h"
#include "platform/error_text.h"
#include "platform/pool_job.h"
#include "ui/assistant/conversation_style.h"
#include "ui/controls/control_style.h"
#include "ui/editor/ascii_diagram_service.h"
#include "ui/image/image_editing_sheet.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

constexpr int kPreviewHeight = 220;
constexpr int kSourceHeight = 180;

// The stored record of the proposal `id` of turn `turn`, in whichever conversation holds it.
const AIVisualProposal* storedProposal(const AIEditorialState& state, const QUuid& turn,
                                       const QString& id) {
    for (const AIConversation& conversation : state.conversations) {
        for (const AIConversationTurn& stored : conversation.turns) {
            if (stored.id != turn) {
                continue;
            }
            for (const AIVisualProposal& visual : stored.visuals) {
                if (visual.id() == id) {
                    return &visual;
                }
            }
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// The preview: the image scaled to the card's width and at most 220 points high, keeping its
// aspect ratio, centred, its pixels kept sharp.
class VisualPreviewImage : public QWidget {
  public:
    explicit VisualPreviewImage(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setImage(const QImage& image) {
        image_ = image;
        updateGeometry();
        update();
    }
    const QImage& image() const { return image_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        if (image_.isNull() || image_.width() == 0) {
            return 0;
        }
        return std::min(kPreviewHeight,
                        int(std::ceil(double(width) * image_.height() / image_.width())));
    }
    QSize sizeHint() const override {
        const int width = 320;
        return {width, heightForWidth(width)};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF(rect().center()) + QPointF(0.5, 0.5) -
                                QPointF(fitted.width(), fitted.height()) / 2,
                            fitted);
        painter.drawImage(target, image_);
    }

  private:
    QImage image_;
};

AIVisualProposalCard::AIVisualProposalCard(AIVisualProposal proposal, const QUuid& turn,
                                           DocumentSession& session, AIAssistant& assistant,
                                           AIConnection& connection, QWidget* parent)
    : QFrame(parent),
      proposal_(std::move(proposal)),
      turn_(turn),
      session_(&session),
      assistant_(&assistant),
      connection_(&connection) {
    build();
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { follow(); });
    watcher_->refreshNow();
}

AIVisualProposalCard::~AIVisualProposalCard() {
    cancelPreview();
}

QWidget* AIVisualProposalCard::previewView() const {
    return previewView_;
}

QString AIVisualProposalCard::outcomeText(AIProposalOutcome outcome) {
    switch (outcome) {
        case AIProposalOutcome::pending:
            return {};
        case AIProposalOutcome::applied:
            return QStringLiteral("Inserido na apresentação");
        case AIProposalOutcome::discarded:
        case AIProposalOutcome::superseded:
            return QStringLiteral("Recurso não inserido");
    }
    return {};
}

void AIVisualProposalCard::build() {
    setObjectName(QStringLiteral("AIVisualProposalCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(6);
    icon_ = new QLabel(this);
    header_ = new QLabel(this);
    header_->setFont(calloutFont(QFont::DemiBold));
    icon_->setPixmap(SymbolIcons::icon(QStringLiteral("photo.on.rectangle"), primaryText(this))
                         .pixmap(QSize(15, 15), devicePixelRatioF()));
    headerRow->addWidget(icon_);
    headerRow->addWidget(header_, 1);
    column->addLayout(headerRow);

    prompt_ = makeCaption(QString(), TextStyle::caption, secondaryText(this), this);
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(prompt_);

    previewView_ = new VisualPreviewImage(this);
    previewView_->setAccessibleName(QStringLiteral("Prévia de ") +
                                    AIGeneratedVisual::label(proposal_.visual.format));
    previewView_->hide();
    column->addWidget(previewView_);

    source_ = new QPlainTextEdit(this);
    source_->setReadOnly(true);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    source_->setLineWrapMode(QPlainTextEdit::NoWrap);
    source_->setFont(monospacedFont(11));
    source_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    source_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    source_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(source_);

    noticeLabel_ = makeCaption(QString(), TextStyle::caption, systemOrange(), this);
    noticeLabel_->setTextFormat(Qt::PlainText);
    noticeLabel_->hide();
    column->addWidget(noticeLabel_);

    actions_ = new QWidget(this);
    auto* row = new QHBoxLayout(actions_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const auto small = [this](const QString& title) {
        auto* button = new QPushButton(title, actions_);
        QFont font = button->font();
        font.setPointSizeF(11);
        button->setFont(font);
        button->setAttribute(Qt::WA_MacSmallSize);
        return button;
    };
    discard_ = small(QStringLiteral("Descartar"));
    edit_ = small(QString());
    insert_ = small(QStringLiteral("Inserir"));
    row->addWidget(discard_);
    row->addWidget(edit_);
    row->addStretch(1);
    row->addWidget(insert_);
    column->addWidget(actions_);

    outcome_ = makeCaption(QString(), TextStyle::caption, secondaryText(this), this);
    column->addWidget(outcome_);

    connect(discard_, &QPushButton::clicked, this,
            [this] { assistant_->discardVisual(proposal_.visual.id, turn_, *session_); });
    connect(edit_, &QPushButton::clicked, this, [this] { openEditor(); });
    connect(insert_, &QPushButton::clicked, this, [this] {
        assistant_->insertVisual(proposal_.visual.id, turn_, *session_, std::nullopt);
    });
}

void AIVisualProposalCard::setProposal(AIVisualProposal proposal) {
    const bool another = proposal.visual.id != proposal_.visual.id;
    proposal_ = std::move(proposal);
    if (another) {
        cancelPreview();
        preview_.reset();
        notice_.reset();
        previewStarted_ = false;
        previewView_->setAccessibleName(QStringLiteral("Prévia de ") +
                                        AIGeneratedVisual::label(proposal_.visual.format));
        if (isVisible()) {
            loadPreview();
        }
    }
    refresh();
}

// Follows the stored record (outcome, address) and the assistant's busy flag.
void AIVisualProposalCard::follow() {
    if (const AIVisualProposal* stored =
            storedProposal(session_->editorial().state(), turn_, proposal_.visual.id);
        stored != nullptr && !(*stored == proposal_)) {
        proposal_ = *stored;
    }
    (void)assistant_->running();
    refresh();
}

void AIVisualProposalCard::refresh() {
    const AIGeneratedVisual& visual = proposal_.visual;
    header_->setText(AIGeneratedVisual::label(visual.format) + QStringLiteral(" · slide ") +
                     QString::number(proposal_.address.slide + 1));
    prompt_->setText(visual.prompt);

    previewView_->setVisible(preview_.has_value());
    if (preview_ && previewView_->image().cacheKey() != preview_->cacheKey()) {
        previewView_->setImage(*preview_);
    }

    source_->setVisible(visual.source.has_value());
    if (visual.source && source_->toPlainText() != *visual.source) {
        source_->setPlainText(*visual.source);
    }
    if (visual.source) {
        const QFontMetrics metrics(source_->font());
        const int lines = std::max<qsizetype>(1, visual.source->count(QLatin1Char('\n')) + 1);
        const int content = int(lines) * metrics.lineSpacing() +
                            2 * int(source_->document()->documentMargin()) +
                            2 * source_->frameWidth() + metrics.lineSpacing() / 2;
        source_->setFixedHeight(std::min(kSourceHeight, content));
    }

    noticeLabel_->setVisible(notice_.has_value());
    noticeLabel_->setText(notice_.value_or(QString()));

    const bool pending = proposal_.outcome == AIProposalOutcome::pending;
    actions_->setVisible(pending);
    actions_->setEnabled(!assistant_->running());
    edit_->setVisible(preview_.has_value());
    edit_->setText(visual.format == AIGeneratedVisual::Format::image
                       ? QStringLiteral("Editar imagem…")
                       : QStringLiteral("Converter em imagem…"));
    outcome_->setVisible(!pending);
    outcome_->setText(outcomeText(proposal_.outcome));
}

void AIVisualProposalCard::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (!previewStarted_) {
        loadPreview();
    }
}

void AIVisualProposalCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    previewView_->updateGeometry();
}

void AIVisualProposalCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, withOpacity(quaternaryText(this), 0.2));
}

std::shared_ptr<Slide> AIVisualProposalCard::targetSlide() const {
    const Deck& deck = session_->deck();
    const std::optional<DeckPosition> position = DeckRevision::locate(proposal_.address, deck);
    if (!position) {
        return nullptr;
    }
    return deck.slides.get().at(std::size_t(position->slide));
}

void AIVisualProposalCard::cancelPreview() {
    if (previewJob_) {
        previewJob_->cancel();
        previewJob_.reset();
    }
    ++previewGeneration_;
}

// Draws the diagram, or reads back and checks the image, on the pool; the deck is read here
// on the main thread only for the drawing's colours.
void AIVisualProposalCard::loadPreview() {
    cancelPreview();
    previewStarted_ = true;
    const int generation = previewGeneration_;
    std::function<QImage(const CancellationToken&)> work;
    const AIVisualProposal proposal = proposal_;
    if (proposal.visual.format == AIGeneratedVisual::Format::image) {
        work = [proposal, cache = assistant_->visualCacheDirectory()](const CancellationToken&) {
            const AIGeneratedVisual visual = proposal.resolvedVisual(cache);
            AIArtReply reply;
            reply.operation = QStringLiteral("art");
            reply.imageBase64 = visual.imageBase64.value_or(QString());
            reply.mimeType = visual.mimeType.value_or(QString());
            return QImage::fromData(reply.imageData());
        };
    } else {
        std::shared_ptr<Slide> slide = targetSlide();
        if (!slide) {
            slide = session_->slide();
        }
        if (!slide) {
            slide = std::make_shared<Slide>();
        }
        const NativeDiagramTheme colours = DiagramBitmapService::theme(session_->deck(), *slide);
        const AIDiagramRequest::Format format =
            proposal.visual.format == AIGeneratedVisual::Format::mermaid
                ? AIDiagramRequest::Format::mermaid
                : AIDiagramRequest::Format::ascii;
        work = [source = proposal.visual.source.value_or(QString()), format,
                colours](const CancellationToken&) {
            return DiagramBitmapService::image(source, format, colours);
        };
    }
    previewJob_ = startPoolJob<QImage>(this, std::move(work),
                                       [this, generation](PoolOutcome<QImage> outcome) {
                                           if (generation != previewGeneration_) {
                                               return;
                                           }
                                           previewJob_.reset();
                                           if (outcome.error) {
                                               if (!isCancellation(outcome.error)) {
                                                   notice_ = errorText(outcome.error);
                                               }
                                           } else if (outcome.value && !outcome.value->isNull()) {
                                               preview_ = *outcome.value;
                                           } else {
                                               preview_.reset();
                                           }
                                           refresh();
                                       });
}

void AIVisualProposalCard::openEditor() {
    if (!preview_ || sheet_) {
        return;
    }
    ImageEditingSheet::Inputs inputs;
    inputs.session = session_;
    inputs.image = *preview_;
    const std::shared_ptr<Slide> target = targetSlide();
    inputs.slideContext =
        target ? ASCIIDiagramService::slideContext(*target) : proposal_.visual.prompt;
    inputs.connection = connection_;
    inputs.canReplace = false;
    inputs.onCommit = [this](const QImage& image, bool) { commitEditedImage(image); };
    auto* sheet = new ImageEditingSheet(std::move(inputs), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, [this] { editing_ = false; });
    sheet_ = sheet;
    editing_ = true;
    sheet->open();
}

void AIVisualProposalCard::commitEditedImage(const QImage& image) {
    if (image.isNull()) {
        throw AIError(QStringLiteral("Não foi possível abrir esta imagem."));
    }
    const QByteArray png = BitmapEditingProcessor::png(image);
    if (!assistant_->insertVisual(proposal_.visual.id, turn_, *session_, png)) {
        throw AIError(
            assistant_->notice().value_or(QStringLiteral("Não foi possível inserir a imagem.")));
    }
}

}  // namespace lumora::ui
