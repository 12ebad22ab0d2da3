#include "ui/ai/art_prompt_sheet.h"

#include "ai/ai_connection.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/document/session_support.h"
#include "tests/support/loopback_http_server.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/lamp_key.h"

#include <QBuffer>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::HTTPAnswer;
using testing::LoopbackHTTPServer;
using ui::ArtPromptSheet;

const QString kCode = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
const QString kDeck = QStringLiteral(
    "# Cozinha\n\nPedidos chegam pela janela.\n\n<!-- ART: um robô cozinheiro -->\n");

QByteArray artReply(int width, int height, const QString& mimeType = QStringLiteral("image/png")) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 60));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x) {
            image.setPixel(x, y, qRgb(40, 90, 200));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return R"({"operation":"art","image_base64":")" + png.toBase64() + R"(","mime_type":")" +
           mimeType.toUtf8() + R"("})";
}

class ArtPromptSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::useAppStyle();
        server.answer(QStringLiteral("/v1/art"),
                      HTTPAnswer{200, "application/json", artReply(64, 40)});
        connection.address.set(server.url(QStringLiteral("/")).toString());
        session.open(kDeck, session.scratch.path(QStringLiteral("Aula/aula.md")));
    }
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(20'000); }

    std::unique_ptr<ArtPromptSheet> open() {
        ArtPromptSheet::Inputs inputs;
        inputs.slide = session.session->deck().slides.get().front();
        inputs.documentPath = session.session->fileURL();
        inputs.connection = &connection;
        inputs.chooser = &session.chooser;
        inputs.onInsert = [this](const std::shared_ptr<Block>& block) {
            inserted.push_back(block);
            session.session->commit(QStringLiteral("Inserir arte 8-bit"));
        };
        auto sheet = std::make_unique<ArtPromptSheet>(std::move(inputs));
        sheet->show();
        return sheet;
    }
    bool generated(ArtPromptSheet& sheet) {
        sheet.generateButton()->click();
        EXPECT_TRUE(sheet.isGenerating());
        return testing::spinUntil([&] { return !sheet.isGenerating(); }, 20'000);
    }
    QStringList images() const {
        return QDir(session.scratch.path(QStringLiteral("Aula/images"))).entryList(QDir::Files);
    }

    testing::SessionFixture session;
    LoopbackHTTPServer server;
    AIConnection connection{session.defaults, std::make_shared<MemorySecretStore>(), kCode};
    std::vector<std::shared_ptr<Block>> inserted;
};

TEST_F(ArtPromptSheetTest, NeedsAConfiguredConnection) {
    connection.accessCode.set(QString());
    const auto sheet = open();
    EXPECT_EQ(sheet->notice(), QStringLiteral("Configure a conexão com a assistência em Arquivo "
                                              "→ Acesso ao piloto… para gerar arte."));
    EXPECT_EQ(sheet->promptEditor()->toPlainText(), QStringLiteral("um robô cozinheiro"));
    EXPECT_FALSE(sheet->generateButton()->isEnabled());
    EXPECT_FALSE(sheet->insertButton()->isEnabled());
    testing::savePNG(*sheet, "art-sheet-not-configured");
}

TEST_F(ArtPromptSheetTest, GatesGenerationOnTheRequestText) {
    const auto sheet = open();
    EXPECT_TRUE(sheet->generateButton()->isEnabled());
    EXPECT_EQ(sheet->generateButton()->text(), QStringLiteral("Gerar prévia"));
    const struct {
        QString text;
        bool allowed;
    } cases[] = {{QStringLiteral(" \n "), false},
                 {QString(4000, u'a'), true},
                 {QString(4001, u'a'), false},
                 {QStringLiteral("a --> b"), false},
                 {QStringLiteral("  um gato  "), true}};
    for (const auto& c : cases) {
        sheet->promptEditor()->setPlainText(c.text);
        EXPECT_EQ(sheet->generateButton()->isEnabled(), c.allowed) << c.text.left(20).toStdString();
    }
    EXPECT_EQ(server.hits(QStringLiteral("/v1/art")), 0);
}

TEST_F(ArtPromptSheetTest, PreviewsThenInsertsInOneUndoStep) {
    const auto sheet = open();
    ASSERT_TRUE(generated(*sheet));
    ASSERT_TRUE(sheet->generatedData());
    EXPECT_EQ(sheet->notice(), std::nullopt);
    EXPECT_EQ(server.hits(QStringLiteral("/v1/art")), 1);
    EXPECT_TRUE(sheet->insertButton()->isEnabled());
    EXPECT_EQ(sheet->generateButton()->text(), QStringLiteral("Gerar outra prévia"));
    testing::savePNG(*sheet, "art-sheet-preview");
    // Nothing reaches the deck before the insertion.
    EXPECT_FALSE(session.session->document()->text().contains(QStringLiteral("ART-RESULT")));
    EXPECT_TRUE(images().isEmpty());

    // Edited away and back, and the style switched and back: no request in between.
    sheet->promptEditor()->setPlainText(QStringLiteral("um robô cozinheiro!"));
    EXPECT_FALSE(sheet->insertButton()->isEnabled());
    sheet->promptEditor()->setPlainText(QStringLiteral("  um robô cozinheiro\n"));
    EXPECT_TRUE(sheet->insertButton()->isEnabled());
    sheet->setStyle(AIArtRequest::Style::photo);
    EXPECT_FALSE(sheet->insertButton()->isEnabled());
    sheet->setStyle(AIArtRequest::Style::illustration);
    EXPECT_TRUE(sheet->insertButton()->isEnabled());

    // The dither option converts the same picture again.
    const QByteArray dithered = *sheet->generatedData();
    QTest::mouseClick(sheet->ditherToggle(), Qt::LeftButton);
    ASSERT_TRUE(sheet->generatedData());
    EXPECT_NE(*sheet->generatedData(), dithered);
    EXPECT_TRUE(sheet->previewCurrent());
    EXPECT_EQ(server.hits(QStringLiteral("/v1/art")), 1);

    const int steps = session.undo.count();
    sheet->insertButton()->click();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(session.undo.count(), steps + 1);
    EXPECT_EQ(session.undo.undoText(), QStringLiteral("Inserir arte 8-bit"));
    ASSERT_EQ(images().size(), 1);
    const QString path = QStringLiteral("images/") + images().front();
    const QString text = session.session->document()->text();
    // Comment, marker and picture, one after the other.
    const qsizetype comment = text.indexOf(QStringLiteral("<!-- ART: um robô cozinheiro -->"));
    const qsizetype marker = text.indexOf(QStringLiteral("<!-- ART-RESULT: "));
    const qsizetype image = text.indexOf(QStringLiteral("](") + path + QStringLiteral(")"));
    EXPECT_TRUE(comment >= 0 && comment < marker && marker < image) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" ") + path + QStringLiteral(" -->")));
}

TEST_F(ArtPromptSheetTest, RefusesToInsertForAChangedComment) {
    const auto sheet = open();
    ASSERT_TRUE(generated(*sheet));
    const auto slide = session.session->deck().slides.get().front();
    slide->blocks.get().back()->text.set(QStringLiteral("<!-- ART: um robô garçom -->"));
    const int steps = session.undo.count();
    sheet->insertButton()->click();
    EXPECT_EQ(sheet->notice(), QStringLiteral("O comentário ART mudou. Reabra a ferramenta para "
                                              "conferir o pedido atual."));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(images().isEmpty());
    EXPECT_TRUE(inserted.empty());
    EXPECT_EQ(session.undo.count(), steps);
}

TEST_F(ArtPromptSheetTest, ShowsTheServicesRefusalsAndConvertsWhatItAccepts) {
    const auto sheet = open();
    testing::spin(50);
    // Where the rows sit before any notice: a notice must not move them or squeeze the preview.
    const auto rows = [&] {
        return std::vector<QRect>{
            sheet->promptEditor()->geometry(), sheet->ditherToggle()->geometry(),
            sheet->previewArea()->geometry(), sheet->generateButton()->geometry(),
            QRect(QPoint(), sheet->size())};
    };
    const std::vector<QRect> before = rows();
    server.answer(QStringLiteral("/v1/art"),
                  HTTPAnswer{200, "application/json", artReply(8, 8, QStringLiteral("image/PNG"))});
    ASSERT_TRUE(generated(*sheet));
    EXPECT_EQ(sheet->notice(), QStringLiteral("O serviço retornou uma imagem inválida."));
    EXPECT_FALSE(sheet->generatedData());
    testing::spin(50);
    EXPECT_EQ(rows(), before);
    testing::savePNG(*sheet, "art-sheet-refusal");

    // A picture the reply check accepts, wider than 3840, converts.
    server.answer(QStringLiteral("/v1/art"),
                  HTTPAnswer{200, "application/json", artReply(4000, 10)});
    ASSERT_TRUE(generated(*sheet));
    EXPECT_EQ(sheet->notice(), std::nullopt);
    ASSERT_TRUE(sheet->generatedData());
    EXPECT_EQ(QImage::fromData(*sheet->generatedData()).width(), 384 * 4);
}

TEST_F(ArtPromptSheetTest, ALateReplyAfterClosingChangesNothing) {
    // A service that takes the request and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection()) {
            held.push_back(socket);
        }
    });
    connection.address.set(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
    const auto sheet = open();
    const QString before = session.session->document()->text();
    sheet->generateButton()->click();
    ASSERT_TRUE(testing::spinUntil([&] { return !held.empty(); }, 10'000));
    EXPECT_FALSE(sheet->insertButton()->isEnabled());
    EXPECT_FALSE(sheet->promptEditor()->isEnabled());
    testing::savePNG(*sheet, "art-sheet-generating");
    sheet->closeButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(sheet->isGenerating());
    QThreadPool::globalInstance()->waitForDone(20'000);
    testing::spin(50);
    EXPECT_FALSE(sheet->generatedData());
    EXPECT_EQ(session.session->document()->text(), before);
    EXPECT_TRUE(inserted.empty());
}

}  // namespace
}  // namespace lumora
