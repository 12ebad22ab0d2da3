// The image editing sheet over a session and a loopback AI service: loading, the debounced
// render, the gates of its buttons, the AI request and the commit to the opener, and the sheet
// as the art sheet opens it through the document window's hooks.
#include "ui/image/image_editing_sheet.h"
#include "ai/ai_connection.h"
#include "bitmap/animated_gif_editing.h"
#include "bitmap/bitmap_editing_processor.h"
#include "bitmap/gif_encoder.h"
#include "platform/ai_error.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/document/session_support.h"
#include "tests/support/gif_builder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/ui/ui_support.h"
#include "ui/ai/art_prompt_sheet.h"
#include "ui/controls/lamp_key.h"
#include "ui/image/bitmap_editing_controls.h"
#include "ui/image/bitmap_editing_preview.h"
#include "ui/window/editor_sheet_hooks.h"

#include "deck/deck.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::HTTPAnswer;
using lumora::testing::LoopbackHTTPServer;
using lumora::testing::SessionFixture;
using lumora::testing::spin;
using lumora::testing::spinUntil;

// A small scene with soft gradients and hard shapes, so palettes and dithers show.
QImage scene(int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 70, 160));
    sky.setColorAt(1, QColor(250, 180, 120));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(255, 230, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(width * 0.7, height * 0.35), width * 0.12, width * 0.12);
    painter.setBrush(QColor(30, 90, 60));
    painter.drawRect(QRectF(0, height * 0.72, width, height * 0.28));
    return image;
}

// The scene with its sun sinking, frame by frame, as a looping GIF.
QByteArray sunset(int frames) {
    GIFEncoder encoder(160, 120, 0, AnimatedGIFEditing::maximumBytes);
    for (int i = 0; i < frames; ++i) {
        QImage frame = scene(160, 120);
        QPainter painter(&frame);
        painter.setBrush(QColor(255, 120, 60));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(40, 20 + i * 10), 12, 12);
        painter.end();
        encoder.add(frame, 0.15);
    }
    return encoder.finish().value_or(QByteArray());
}

QByteArray artReply(const QImage& image) {
    const QByteArray png = BitmapEditingProcessor::png(image);
    return R"({"operation":"art","image_base64":")" + png.toBase64() +
           R"(","mime_type":"image/png"})";
}

struct SheetFixture : SessionFixture {
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    AIConnection connection{defaults, secrets, QString(64, QChar('k'))};
    LoopbackHTTPServer server;
    std::unique_ptr<ImageEditingSheet> sheet;
    std::vector<std::pair<QImage, bool>> stills;
    std::vector<std::pair<QByteArray, bool>> animations;
    std::vector<std::pair<QImage, QString>> arts;

    SheetFixture() {
        open(QStringLiteral("---\ntitle: Deck\n---\n\n# A\n"));
        connection.address.set(server.url(QString()).toString());
    }

    ImageEditingSheet::Inputs inputs(const QImage& image) {
        ImageEditingSheet::Inputs in;
        in.session = session.get();
        in.image = image;
        in.slideContext = QStringLiteral("Slide sobre gatos");
        in.connection = &connection;
        in.canReplace = true;
        in.onCommit = [this](const QImage& i, bool asNew) { stills.emplace_back(i, asNew); };
        return in;
    }
    // Opens the sheet and waits for the first render.
    void open(ImageEditingSheet::Inputs in) {
        sheet = std::make_unique<ImageEditingSheet>(std::move(in));
        sheet->show();
        waitUntilReady();
    }
    void waitUntilReady() {
        ASSERT_TRUE(
            spinUntil([&] { return sheet->ready() || sheet->notice().has_value(); }, 10000));
    }
    using SessionFixture::open;
};

TEST(ImageEditingSheet, PlainImageRendersAndCommits) {
    SheetFixture f;
    auto sheet = std::make_unique<ImageEditingSheet>(f.inputs(scene(120, 80)));
    sheet->show();
    // Loading occupies the render entry: everything waits for the first result.
    EXPECT_FALSE(sheet->settingsColumn()->isEnabled());
    EXPECT_FALSE(sheet->insertButton()->isEnabled());
    EXPECT_TRUE(sheet->progressOverlay()->isVisible());
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Editar imagem"));
    ASSERT_TRUE(spinUntil([&] { return sheet->ready(); }, 10000));
    EXPECT_TRUE(sheet->settingsColumn()->isEnabled());
    EXPECT_TRUE(sheet->insertButton()->isVisible());
    EXPECT_EQ(sheet->replaceButton()->text(), QStringLiteral("Substituir imagem"));
    EXPECT_TRUE(sheet->replaceButton()->isEnabled());
    EXPECT_FALSE(sheet->progressOverlay()->isVisible());
    EXPECT_FALSE(sheet->returnButton()->isVisible());

    // A setting change turns the gates off until its render ends.
    BitmapEditingSettings settings = sheet->settings();
    settings.paletteID = QStringLiteral("gameboy");
    settings.pixelSize = 4;
    sheet->setSettings(settings);
    EXPECT_FALSE(sheet->insertButton()->isEnabled());
    sheet->setPreview(ImageEditingSheet::Preview::original);
    EXPECT_FALSE(sheet->progressOverlay()->isVisible());
    sheet->setPreview(ImageEditingSheet::Preview::result);
    EXPECT_TRUE(sheet->progressOverlay()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return sheet->ready(); }, 10000));

    sheet->insertButton()->click();
    ASSERT_EQ(f.stills.size(), 1u);
    EXPECT_TRUE(f.stills[0].second);
    EXPECT_EQ(f.stills[0].first.size(), QSize(120, 80));
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

TEST(ImageEditingSheet, BurstOfChangesRendersOnceAfterTheLast) {
    SheetFixture f;
    f.open(f.inputs(scene(64, 48)));
    const int before = f.sheet->renderCount();
    BitmapEditingSettings settings = f.sheet->settings();
    settings.paletteID = QStringLiteral("pico8");
    for (int size = 2; size <= 6; ++size) {
        settings.pixelSize = size;
        f.sheet->setSettings(settings);
        spin(50);
        EXPECT_FALSE(f.sheet->ready());
    }
    EXPECT_EQ(f.sheet->renderCount(), before);
    f.waitUntilReady();
    EXPECT_EQ(f.sheet->renderCount(), before + 1);
    const QImage result = QImage::fromData(*f.sheet->renderedData());
    // Pixel size 6: the 64 × 48 result is made of 6-pixel blocks.
    EXPECT_EQ(result.pixel(0, 0), result.pixel(5, 5));
}

TEST(ImageEditingSheet, GenerateGatesFollowThePrompt) {
    SheetFixture f;
    f.open(f.inputs(scene(40, 30)));
    EXPECT_FALSE(f.sheet->generateButton()->isEnabled());  // empty prompt
    f.sheet->setPrompt(QStringLiteral(" \n "));
    EXPECT_FALSE(f.sheet->generateButton()->isEnabled());
    f.sheet->setPrompt(QString(4000, QChar('a')));
    EXPECT_TRUE(f.sheet->generateButton()->isEnabled());
    f.sheet->setPrompt(QString(4001, QChar('a')));
    EXPECT_FALSE(f.sheet->generateButton()->isEnabled());
    // "-->" only matters for an ART prompt, whose text goes into a comment.
    f.sheet->setPrompt(QStringLiteral("seta --> aqui"));
    EXPECT_TRUE(f.sheet->generateButton()->isEnabled());
    f.connection.accessCode.set(QString());
    f.sheet->setPrompt(QStringLiteral("gato"));
    EXPECT_FALSE(f.sheet->generateButton()->isEnabled());

    auto in = f.inputs(scene(40, 30));
    in.artPrompt = ArtPromptBlock{QUuid::createUuid(),
                                  QStringLiteral("gato"),
                                  ArtPromptBlock::fingerprintOf(QStringLiteral("gato")),
                                  {}};
    f.connection.accessCode.set(QString(64, QChar('k')));
    f.open(std::move(in));
    EXPECT_TRUE(f.sheet->generateButton()->isEnabled());
    f.sheet->setPrompt(QStringLiteral("seta --> aqui"));
    EXPECT_FALSE(f.sheet->generateButton()->isEnabled());
}

TEST(ImageEditingSheet, ReferenceLimit) {
    EXPECT_EQ(ImageEditingSheet::artReference(QByteArray(12'000'000, 'x')).size(), 12'000'000);
    try {
        ImageEditingSheet::artReference(QByteArray(12'000'001, 'x'));
        FAIL() << "a reference over the limit was accepted";
    } catch (const AIError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("A referência ficou grande demais. Use um "
                                                  "tamanho de trabalho menor para gerar com IA."));
    }
    // A GIF goes as the PNG of its first frame.
    const QByteArray reference =
        ImageEditingSheet::artReference(lumora::testing::simpleAnimation(10, 8, 3));
    EXPECT_TRUE(reference.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(reference).size(), QSize(10, 8));
}

TEST(ImageEditingSheet, ArtPromptGeneratesThenSaves) {
    SheetFixture f;
    f.server.answer(QStringLiteral("/v1/art"),
                    HTTPAnswer{200, "application/json", artReply(scene(32, 32))});
    auto in = f.inputs(scene(40, 30));
    in.artPrompt = ArtPromptBlock{QUuid::createUuid(),
                                  QStringLiteral("gato no telhado"),
                                  ArtPromptBlock::fingerprintOf(QStringLiteral("gato no telhado")),
                                  {}};
    in.onArtCommit = [&](const QImage& image, const QString& prompt) {
        f.arts.emplace_back(image, prompt);
    };
    f.open(std::move(in));
    ImageEditingSheet& sheet = *f.sheet;
    EXPECT_EQ(sheet.prompt(), QStringLiteral("gato no telhado"));
    EXPECT_TRUE(sheet.firstArtGeneration());
    EXPECT_FALSE(sheet.insertButton()->isVisible());
    EXPECT_EQ(sheet.replaceButton()->text(), QStringLiteral("Salvar e inserir"));
    EXPECT_FALSE(sheet.replaceButton()->isEnabled());  // no AI image yet

    sheet.generateButton()->click();
    EXPECT_TRUE(sheet.isGenerating());
    EXPECT_TRUE(sheet.cancelButton()->isVisible());
    EXPECT_FALSE(sheet.settingsColumn()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return !sheet.isGenerating(); }, 10000));
    ASSERT_FALSE(sheet.notice().has_value()) << sheet.notice()->toStdString();
    // The first request is made from the prompt alone.
    EXPECT_FALSE(f.server.lastRequestHead(QStringLiteral("/v1/art")).isEmpty());
    EXPECT_TRUE(sheet.generatedData().has_value());
    EXPECT_EQ(sheet.preview(), ImageEditingSheet::Preview::result);
    EXPECT_TRUE(sheet.previewSelector()->key(1)->isVisible());
    EXPECT_FALSE(sheet.replaceButton()->isEnabled());  // the AI image is being rendered
    f.waitUntilReady();
    EXPECT_TRUE(sheet.replaceButton()->isEnabled());

    // Only white space at the ends may change; another character or style needs a new image.
    sheet.setPrompt(QStringLiteral("  gato no telhado\n"));
    EXPECT_TRUE(sheet.canCommit());
    sheet.setPrompt(QStringLiteral("gato no telhadO"));
    EXPECT_FALSE(sheet.canCommit());
    sheet.setPrompt(QStringLiteral("gato no telhado"));
    sheet.setStyle(AIArtRequest::Style::photo);
    EXPECT_FALSE(sheet.canCommit());
    sheet.setStyle(AIArtRequest::Style::illustration);

    sheet.replaceButton()->click();
    ASSERT_EQ(f.arts.size(), 1u);
    EXPECT_EQ(f.arts[0].second, QStringLiteral("gato no telhado"));
}

TEST(ImageEditingSheet, CancelledRequestKeepsThePreviousImage) {
    SheetFixture f;
    f.server.answer(QStringLiteral("/v1/art"),
                    HTTPAnswer{200, "application/json", artReply(scene(32, 32))});
    f.open(f.inputs(scene(40, 30)));
    f.sheet->setPrompt(QStringLiteral("mais contraste"));
    f.sheet->generateButton()->click();
    f.sheet->cancelButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !f.sheet->isGenerating(); }, 10000));
    EXPECT_EQ(f.sheet->notice(), QStringLiteral("Geração cancelada."));
    EXPECT_FALSE(f.sheet->generatedData().has_value());

    // A failing service reports its sentence; the return action drops an AI image.
    f.server.answer(
        QStringLiteral("/v1/art"),
        HTTPAnswer{200, "application/json",
                   R"({"operation":"art","image_base64":"AAAA","mime_type":"image/png"})"});
    f.sheet->generateButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !f.sheet->isGenerating(); }, 10000));
    EXPECT_EQ(f.sheet->notice(), QStringLiteral("O serviço retornou uma imagem inválida."));
}

TEST(ImageEditingSheet, AnimatedGIFKeepsItsAnimation) {
    SheetFixture f;
    const QByteArray gif = lumora::testing::simpleAnimation(24, 16, 4, 20, 0);
    auto in = f.inputs(QImage());
    in.source = NativeMediaSource{NativeMediaSource::Kind::image,
                                  NativeMediaSource::Data{QStringLiteral("image/gif"), gif}};
    in.originalData = [](const NativeMediaSource& source, const CancellationToken&) {
        return std::get<NativeMediaSource::Data>(source.location).bytes;
    };
    f.open(std::move(in));
    ASSERT_FALSE(f.sheet->notice().has_value()) << f.sheet->notice()->toStdString();
    EXPECT_TRUE(f.sheet->importedGIF());
    EXPECT_EQ(f.sheet->titleLabel()->text(), QStringLiteral("Editar GIF"));
    EXPECT_TRUE(f.sheet->renderedData()->startsWith("GIF89a"));

    // Without a GIF handler the result cannot be committed.
    f.sheet->replaceButton()->click();
    EXPECT_EQ(f.sheet->notice(), QStringLiteral("Esta imagem animada precisa ser salva como GIF."));
    EXPECT_TRUE(f.stills.empty());
    EXPECT_NE(f.sheet->result(), QDialog::Accepted);
}

TEST(ImageEditingSheet, LoadFailuresLeaveTheColumnOff) {
    SheetFixture f;
    f.open(f.inputs(QImage()));
    EXPECT_EQ(f.sheet->notice(), QStringLiteral("Não foi possível abrir esta imagem."));
    EXPECT_FALSE(f.sheet->settingsColumn()->isEnabled());

    // A GIF beyond the editor's limits fails while loading.
    auto in = f.inputs(QImage());
    QByteArray cut = lumora::testing::simpleAnimation(8, 8, 2);
    cut.truncate(cut.size() / 2);
    in.source = NativeMediaSource{NativeMediaSource::Kind::image,
                                  NativeMediaSource::Data{QStringLiteral("image/gif"), cut}};
    in.originalData = [](const NativeMediaSource& source, const CancellationToken&) {
        return std::get<NativeMediaSource::Data>(source.location).bytes;
    };
    f.open(std::move(in));
    EXPECT_TRUE(f.sheet->notice().has_value());
    EXPECT_FALSE(f.sheet->importedData().has_value());
    EXPECT_FALSE(f.sheet->isRendering());
}

// Opened from the art sheet, the editor asks the art sheet's service for a new picture and
// offers both of its buttons; either hands the picture back to the art sheet.
TEST(ImageEditingSheet, FromTheArtSheetGeneratesThroughItsServiceAndOffersBothButtons) {
    lumora::testing::useAppStyle();
    SheetFixture f;
    f.server.answer(QStringLiteral("/v1/art"),
                    HTTPAnswer{200, "application/json", artReply(scene(48, 32))});
    f.open(QStringLiteral("# Telhados\n\n<!-- ART: gato no telhado -->\n"));
    QWidget window;
    window.resize(900, 800);
    window.show();
    ArtSheetRequest request;
    request.session = f.session.get();
    request.slide = f.session->deck().slides.get().front();
    request.connection = &f.connection;
    windowEditorSheetHooks(*f.session, &f.chooser).openArtSheet(&window, std::move(request));
    auto* art = window.findChild<ArtPromptSheet*>();
    ASSERT_NE(art, nullptr);
    art->generateButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !art->isGenerating(); }, 20'000));
    ASSERT_TRUE(art->editButton()->isEnabled());
    art->editButton()->click();
    auto* editor = art->findChild<ImageEditingSheet*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(spinUntil([&] { return editor->ready(); }, 10'000));

    editor->setPrompt(QStringLiteral("gato no telhado, à noite"));
    EXPECT_EQ(editor->generateButton()->text(), QStringLiteral("Gerar prévia com IA"));
    EXPECT_TRUE(editor->generateButton()->isEnabled());
    EXPECT_TRUE(editor->insertButton()->isVisible());
    EXPECT_EQ(editor->insertButton()->text(), QStringLiteral("Inserir nova imagem"));
    EXPECT_TRUE(editor->replaceButton()->isVisible());
    EXPECT_EQ(editor->replaceButton()->text(), QStringLiteral("Substituir imagem"));
    editor->resize(960, 760);
    spin(50);
    lumora::testing::savePNG(*editor, "sheet-from-art");

    editor->generateButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !editor->isGenerating(); }, 20'000));
    ASSERT_FALSE(editor->notice().has_value()) << editor->notice()->toStdString();
    EXPECT_EQ(f.server.hits(QStringLiteral("/v1/art")), 2);
    ASSERT_TRUE(spinUntil([&] { return editor->canCommit(); }, 10'000));
    const QByteArray before = art->generatedData().value_or(QByteArray());
    editor->replaceButton()->click();
    EXPECT_NE(art->generatedData().value_or(QByteArray()), before);
    EXPECT_TRUE(art->previewCurrent());
    art->closeButton()->click();
}

TEST(ImageEditingSheet, Screenshots) {
    lumora::testing::useAppStyle();
    SheetFixture f;
    f.open(f.inputs(scene(640, 400)));
    BitmapEditingSettings settings = f.sheet->settings();
    settings.paletteID = QStringLiteral("pico8");
    settings.pixelSize = 5;
    settings.dither = BitmapDitherMode::bayer4x4;
    f.sheet->setSettings(settings);
    f.waitUntilReady();
    ASSERT_TRUE(spinUntil([&] { return !f.sheet->previewView()->still().isNull(); }, 5000));
    f.sheet->resize(960, 760);
    spin(50);
    lumora::testing::savePNG(*f.sheet, "sheet-pico8");

    auto in = f.inputs(QImage());
    in.source = NativeMediaSource{NativeMediaSource::Kind::image,
                                  NativeMediaSource::Data{QStringLiteral("image/gif"), sunset(6)}};
    in.originalData = [](const NativeMediaSource& source, const CancellationToken&) {
        return std::get<NativeMediaSource::Data>(source.location).bytes;
    };
    in.onAnimatedCommit = [](const QByteArray&, bool) {};
    f.open(std::move(in));
    settings.paletteID = QStringLiteral("gameboy");
    settings.pixelSize = 4;
    f.sheet->setSettings(settings);
    f.waitUntilReady();
    ASSERT_TRUE(spinUntil([&] { return f.sheet->previewView()->animation().has_value(); }, 5000));
    f.sheet->resize(960, 760);
    spin(50);
    lumora::testing::savePNG(*f.sheet, "sheet-gif");
}

}  // namespace
}  // namespace lumora::ui
