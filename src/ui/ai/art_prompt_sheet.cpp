#include "ui/ai/art_prompt_sheet.h"

#include "ai/ai_connection.h"
#include "bitmap/art_image_processor.h"
#include "bitmap/art_image_store.h"
#include "bitmap/bitmap_editing_processor.h"
#include "document/session/document_session.h"
#include "look/theme.h"
#include "platform/ai_error.h"
#include "platform/error_text.h"
#include "platform/file_dialog_folder.h"
#include "platform/pool_job.h"
#include "platform/qstring_text.h"
#include "ui/controls/lamp_key.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {
namespace {

constexpr qsizetype kMaximumPrompt = 4000;
constexpr qsizetype kMaximumContext = 12'000;

QString styleLabel(AIArtRequest::Style style) {
    return style == AIArtRequest::Style::illustration ? QStringLiteral("Ilustração 8-bit")
                                                      : QStringLiteral("Foto em 8-bit");
}

}  // namespace

// The preview area: the 8-bit picture with hard pixel edges, or the empty state, under the
// progress layer while a generation runs.
class ArtPreview : public QWidget {
  public:
    explicit ArtPreview(QWidget* parent) : QWidget(parent) { setFixedHeight(235); }

    void display(const std::optional<QByteArray>& png, bool generating) {
        image_ = QImage();
        if (png) {
            image_.loadFromData(*png);
        }
        generating_ = generating;
        update();
    }
    bool showsPicture() const { return !image_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(frame, QColor(0, 0, 0, 46));
        const QRectF inner = QRectF(rect()).adjusted(8, 8, -8, -8);
        if (!image_.isNull()) {
            const QSizeF fitted = QSizeF(image_.size()).scaled(inner.size(), Qt::KeepAspectRatio);
            const QRectF target(inner.center() - QPointF(fitted.width(), fitted.height()) / 2,
                                fitted);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(target, image_);
        } else {
            painter.setPen(palette().color(QPalette::WindowText));
            QFont title = font();
            title.setBold(true);
            title.setPointSizeF(title.pointSizeF() * 1.3);
            painter.setFont(title);
            painter.drawText(inner.adjusted(0, 0, 0, -inner.height() / 2 + 6),
                             Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Prévia da arte"));
            painter.setFont(font());
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(inner.adjusted(0, inner.height() / 2 + 6, 0, 0),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QStringLiteral("Gere a imagem e confira antes de inserir."));
        }
        if (generating_) {
            const QString label = QStringLiteral("Gerando imagem…");
            const QSizeF size(fontMetrics().horizontalAdvance(label) + 32,
                              fontMetrics().height() + 32);
            const QRectF box(QPointF(rect().center()) - QPointF(size.width(), size.height()) / 2,
                             size);
            QPainterPath material;
            material.addRoundedRect(box, 8, 8);
            painter.fillPath(material, palette().color(QPalette::Window));
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(box, Qt::AlignCenter, label);
        }
    }

  private:
    QImage image_;
    bool generating_ = false;
};

ArtPromptSheet::ArtPromptSheet(Inputs inputs, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Arte 8-bit"));
    build();
    // Opens on the first prompt still waiting for a picture, else on a new request.
    std::optional<ArtPromptBlock> first;
    for (const ArtPromptBlock& prompt : inputs_.slide->artPrompts()) {
        if (!prompt.generatedPath) {
            first = prompt;
            break;
        }
    }
    select(first);
    if (!inputs_.connection || !inputs_.connection->isConfigured()) {
        // Named as the document window's menu names it.
        setNotice(
            QStringLiteral("Configure a conexão com a assistência em Arquivo → Acesso ao "
                           "piloto… para gerar arte."));
    }
}

ArtPromptSheet::~ArtPromptSheet() {
    cancelGeneration();
}

void ArtPromptSheet::build() {
    setFixedWidth(620);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(22, 22, 22, 22);
    stack->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("✦ Arte 8-bit"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    close_ = new QPushButton(QStringLiteral("Fechar"), this);
    close_->setAutoDefault(false);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close_);
    stack->addLayout(header);

    menuButton_ = new QPushButton(this);
    menuButton_->setAutoDefault(false);
    auto* menu = new QMenu(menuButton_);
    menuButton_->setMenu(menu);
    // Rebuilt each time it opens, from the slide as it is then.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        menu->addAction(QStringLiteral("Novo pedido"), this, [this] { select(std::nullopt); });
        for (const ArtPromptBlock& prompt : inputs_.slide->artPrompts()) {
            const QString mark =
                prompt.generatedPath ? QStringLiteral("\u2713") : QStringLiteral("\u25CB");
            menu->addAction(mark + QLatin1Char(' ') + characterPrefix(prompt.prompt, 70), this,
                            [this, prompt] { select(prompt); });
        }
    });
    stack->addWidget(menuButton_, 0, Qt::AlignLeft);

    auto* intro = new QLabel(
        QStringLiteral("Descreva a metáfora visual para este slide. O comentário ART fica no "
                       "Markdown."),
        this);
    intro->setWordWrap(true);
    intro->setForegroundRole(QPalette::PlaceholderText);
    stack->addWidget(intro);

    promptEdit_ = new QPlainTextEdit(this);
    promptEdit_->setFixedHeight(90);
    promptEdit_->setAccessibleName(QStringLiteral("Pedido de arte"));
    promptEdit_->document()->setDocumentMargin(6);
    promptEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    promptEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(promptEdit_, &QPlainTextEdit::textChanged, this, [this] {
        prompt_ = promptEdit_->toPlainText();
        refresh();
    });
    stack->addWidget(promptEdit_);

    auto* styles = new QHBoxLayout;
    styles->setSpacing(0);
    auto* styleTitle = new QLabel(QStringLiteral("Estilo"), this);
    styles->addWidget(styleTitle);
    styles->addSpacing(8);
    auto* group = new QButtonGroup(this);
    illustration_ = new QPushButton(styleLabel(AIArtRequest::Style::illustration), this);
    photo_ = new QPushButton(styleLabel(AIArtRequest::Style::photo), this);
    for (QPushButton* segment : {illustration_, photo_}) {
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        // The chosen segment stands out like a selected segment of a segmented control.
        segment->setStyleSheet(
            QStringLiteral("QPushButton:checked { background: palette(highlight); color: "
                           "palette(highlighted-text); }"));
        group->addButton(segment);
        styles->addWidget(segment);
    }
    illustration_->setChecked(true);
    QObject::connect(illustration_, &QPushButton::clicked, this,
                     [this] { setStyle(AIArtRequest::Style::illustration); });
    QObject::connect(photo_, &QPushButton::clicked, this,
                     [this] { setStyle(AIArtRequest::Style::photo); });
    styles->addStretch(1);
    stack->addLayout(styles);

    auto* ditherRow = new QHBoxLayout;
    ditherRow->setSpacing(8);
    const QString ditherTitle = QStringLiteral("Dither com paleta de 256 cores");
    ditherToggle_ = new LampToggle(
        {ditherTitle, std::nullopt,
         Theme::color(Theme::controlAccentHex(QStringLiteral("#FFF1FF"))), std::nullopt, false},
        this);
    ditherToggle_->setOn(dither_);
    ditherToggle_->onToggle = [this](bool on) { setDither(on); };
    ditherLabel_ = new QLabel(ditherTitle, this);
    ditherRow->addWidget(ditherToggle_, 0, Qt::AlignVCenter);
    ditherRow->addWidget(ditherLabel_, 0, Qt::AlignVCenter);
    ditherRow->addStretch(1);
    stack->addLayout(ditherRow);

    preview_ = new ArtPreview(this);
    stack->addWidget(preview_);

    auto* consent =
        new QLabel(QStringLiteral("Gerar envia o pedido e o conteúdo deste slide ao serviço de IA "
                                  "configurado. Pode haver cobrança de geração."),
                   this);
    consent->setWordWrap(true);
    QFont small = consent->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    consent->setFont(small);
    consent->setForegroundRole(QPalette::PlaceholderText);
    stack->addWidget(consent);

    noticeLabel_ = new QLabel(this);
    noticeLabel_->setWordWrap(true);
    // Service text is shown as plain text, never interpreted.
    noticeLabel_->setTextFormat(Qt::PlainText);
    noticeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noticeLabel_->setStyleSheet(QStringLiteral("color: #FF9F0A;"));
    // The notice's place is kept while there is none, for two lines: a notice appearing moves
    // no row and leaves the preview as it was. A long word in it never widens the sheet.
    QSizePolicy noticePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noticePolicy.setRetainSizeWhenHidden(true);
    noticeLabel_->setSizePolicy(noticePolicy);
    noticeLabel_->setMinimumHeight(2 * noticeLabel_->fontMetrics().lineSpacing());
    noticeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noticeLabel_->hide();
    stack->addWidget(noticeLabel_);

    auto* buttons = new QHBoxLayout;
    cancelButton_ = new QPushButton(QStringLiteral("Cancelar geração"), this);
    edit_ = new QPushButton(QStringLiteral("Editar imagem…"), this);
    generate_ = new QPushButton(this);
    insert_ = new QPushButton(QStringLiteral("Salvar e inserir"), this);
    for (QPushButton* button : {cancelButton_, edit_, generate_, insert_}) {
        button->setAutoDefault(false);
    }
    buttons->addWidget(cancelButton_);
    buttons->addWidget(edit_);
    buttons->addStretch(1);
    buttons->addWidget(generate_);
    buttons->addWidget(insert_);
    stack->addLayout(buttons);

    QObject::connect(close_, &QPushButton::clicked, this, &ArtPromptSheet::reject);
    QObject::connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelGeneration(); });
    QObject::connect(edit_, &QPushButton::clicked, this, [this] { openEditor(); });
    QObject::connect(generate_, &QPushButton::clicked, this, [this] { generate(); });
    QObject::connect(insert_, &QPushButton::clicked, this, [this] { insert(); });
}

QWidget* ArtPromptSheet::previewArea() const {
    return preview_;
}

bool ArtPromptSheet::previewCurrent() const {
    return generatedData_ && generatedPrompt_ == trimmedWhitespaceAndNewlines(prompt_) &&
           generatedStyle_ == style_;
}

bool ArtPromptSheet::generateAllowed() const {
    return !generation_ && inputs_.connection && inputs_.connection->isConfigured() &&
           !trimmedWhitespaceAndNewlines(prompt_).isEmpty() &&
           characterCount(prompt_) <= kMaximumPrompt && !prompt_.contains(QLatin1String("-->"));
}

void ArtPromptSheet::refresh() {
    const bool generating = generation_.has_value();
    menuButton_->setVisible(!inputs_.slide->artPrompts().empty());
    menuButton_->setText(source_ ? QStringLiteral("Comentário ART do slide")
                                 : QStringLiteral("Novo pedido"));
    for (QWidget* input : std::initializer_list<QWidget*>{menuButton_, promptEdit_, illustration_,
                                                          photo_, ditherToggle_, ditherLabel_}) {
        input->setEnabled(!generating);
    }
    cancelButton_->setVisible(generating);
    edit_->setVisible(generatedData_.has_value() && bool(inputs_.editImage));
    edit_->setEnabled(!generating && previewCurrent());
    generate_->setText(generatedData_ ? QStringLiteral("Gerar outra prévia")
                                      : QStringLiteral("Gerar prévia"));
    generate_->setEnabled(generateAllowed());
    insert_->setEnabled(!generating && previewCurrent());
    preview_->display(generatedData_, generating);
    noticeLabel_->setVisible(notice_.has_value());
    noticeLabel_->setText(notice_.value_or(QString()));
}

void ArtPromptSheet::setNotice(std::optional<QString> notice) {
    notice_ = std::move(notice);
    refresh();
}

void ArtPromptSheet::setStyle(AIArtRequest::Style style) {
    style_ = style;
    (style == AIArtRequest::Style::illustration ? illustration_ : photo_)->setChecked(true);
    refresh();
}

void ArtPromptSheet::select(const std::optional<ArtPromptBlock>& prompt) {
    source_ = prompt;
    generatedData_.reset();
    providerData_.reset();
    prompt_ = prompt ? prompt->prompt : QString();
    {
        const QSignalBlocker quiet(promptEdit_);
        promptEdit_->setPlainText(prompt_);
    }
    notice_ = prompt && prompt->generatedPath
                  ? std::optional<QString>(QStringLiteral(
                        "Este comentário já tem uma imagem. Gerar outra prévia substitui a "
                        "referência somente ao inserir."))
                  : std::nullopt;
    refresh();
}

QString ArtPromptSheet::slideContext(const Slide& slide) {
    QStringList texts;
    for (const auto& block : slide.blocks.get()) {
        const BlockKind kind = block->kind.get();
        if (kind != BlockKind::image && kind != BlockKind::raw) {
            texts << block->plainText();
        }
    }
    return characterPrefix(texts.join(QLatin1Char('\n')), kMaximumContext);
}

void ArtPromptSheet::generate() {
    if (!generateAllowed()) {
        return;
    }
    notice_.reset();
    const QString prompt = trimmedWhitespaceAndNewlines(prompt_);
    const AIArtRequest::Style style = style_;
    const int generation = ++generations_;
    generation_ = generation;
    cancel_ = std::make_unique<CancellationSource>();
    std::optional<AIServiceClient> client;
    try {
        client = inputs_.connection->client();
    } catch (const AIError& error) {
        finishGeneration(generation, std::nullopt, error.localizedDescription(), prompt, style);
        return;
    }
    const AIArtRequest request{prompt, slideContext(*inputs_.slide), style, std::nullopt};
    const CancellationToken token = cancel_->token();
    refresh();
    startPoolJob<AIArtReply>(
        this,
        // The sheet's own source cancels the request; the job's token is not used.
        [client = *client, request, token](const CancellationToken&) {
            return client.art(request, token);
        },
        [this, generation, prompt, style](PoolOutcome<AIArtReply> outcome) {
            std::optional<QString> error;
            if (isCancellation(outcome.error)) {
                error = QStringLiteral("Geração cancelada.");
            } else if (outcome.error) {
                error = errorText(outcome.error);
            }
            finishGeneration(generation, outcome.value, error, prompt, style);
        });
}

void ArtPromptSheet::finishGeneration(int generation, const std::optional<AIArtReply>& reply,
                                      const std::optional<QString>& error, const QString& prompt,
                                      AIArtRequest::Style style) {
    // A reply to a request that was cancelled (which already said so) changes nothing.
    if (generation_ != generation) {
        return;
    }
    generation_.reset();
    cancel_.reset();
    if (error) {
        setNotice(*error);
        return;
    }
    try {
        const QByteArray bytes = reply->imageData();
        if (QImage::fromData(bytes).isNull()) {
            throw AIError(QStringLiteral("A imagem recebida não pode ser aberta."));
        }
        const QByteArray png = ArtImageProcessor::eightBitPNG(bytes, dither_);
        // The service's picture is kept only with a preview made from it, so a failed
        // conversion never leaves a new picture behind the old preview.
        providerData_ = bytes;
        generatedData_ = png;
        generatedPrompt_ = prompt;
        generatedStyle_ = style;
    } catch (const std::exception& failure) {
        notice_ = errorText(failure);
    }
    refresh();
}

void ArtPromptSheet::cancelGeneration() {
    if (cancel_) {
        cancel_->cancel();
    }
    if (generation_) {
        generation_.reset();
        cancel_.reset();
        if (isVisible()) {
            setNotice(QStringLiteral("Geração cancelada."));
        }
    }
}

void ArtPromptSheet::setDither(bool dither) {
    dither_ = dither;
    ditherToggle_->setOn(dither);
    if (!providerData_) {
        refresh();
        return;
    }
    try {
        generatedData_ = ArtImageProcessor::eightBitPNG(*providerData_, dither);
    } catch (const AIError& error) {
        notice_ = error.localizedDescription();
        generatedData_.reset();
    }
    refresh();
}

void ArtPromptSheet::openEditor() {
    if (!inputs_.editImage || !providerData_ || !previewCurrent() || generation_) {
        return;
    }
    const QImage image = QImage::fromData(*providerData_);
    if (image.isNull()) {
        return;
    }
    QPointer<ArtPromptSheet> self(this);
    inputs_.editImage(this, image, generatedPrompt_, [self](const QImage& edited) {
        if (edited.isNull()) {
            throw AIError(QStringLiteral("Não foi possível abrir esta imagem."));
        }
        const QByteArray png = BitmapEditingProcessor::png(edited);
        if (self) {
            // The edited preview stays current; a dither change redoes it from the picture.
            self->generatedData_ = png;
            self->refresh();
        }
    });
}

void ArtPromptSheet::insert() {
    if (!generatedData_ || !previewCurrent()) {
        return;
    }
    try {
        if (source_) {
            const BlockList& blocks = inputs_.slide->blocks.get();
            const auto found = std::find_if(blocks.begin(), blocks.end(),
                                            [this](const auto& b) { return b->id == source_->id; });
            const std::optional<QString> current =
                found == blocks.end() ? std::nullopt
                                      : ArtPromptBlock::promptIn((*found)->text.get());
            if (!current || *current != source_->prompt) {
                throw AIError(QStringLiteral(
                    "O comentário ART mudou. Reabra a ferramenta para conferir o pedido atual."));
            }
        }
        const QUuid identifier = QUuid::createUuid();
        QString destination;
        if (inputs_.documentPath) {
            destination = ArtImageStore::savedDeckDestination(*inputs_.documentPath, identifier);
        } else {
            const std::optional<QString> chosen =
                inputs_.chooser ? inputs_.chooser->chooseSaveFile(
                                      QStringLiteral("Salvar arte 8-bit"), QStringLiteral("png"),
                                      QStringLiteral("art-") +
                                          identifier.toString(QUuid::WithoutBraces).toLower() +
                                          QStringLiteral(".png"),
                                      fileDialogFolder(inputs_.documentPath))
                                : std::nullopt;
            if (!chosen || chosen->isEmpty()) {
                return;
            }
            destination = *chosen;
        }
        const QString path =
            ArtImageStore::save(*generatedData_, destination, inputs_.documentPath);
        const std::shared_ptr<Block> block = inputs_.slide->insertArt(
            path, generatedPrompt_, source_ ? std::optional<QUuid>(source_->id) : std::nullopt,
            source_ ? std::optional<QString>(source_->prompt) : std::nullopt);
        if (inputs_.onInsert) {
            inputs_.onInsert(block);
        }
        accept();
    } catch (const std::exception& failure) {
        setNotice(errorText(failure));
    }
}

void ArtPromptSheet::reject() {
    cancelGeneration();
    QDialog::reject();
}

void ArtPromptSheet::hideEvent(QHideEvent* event) {
    cancelGeneration();
    QDialog::hideEvent(event);
}

}  // namespace lumora::ui
