#include "ui/ai/ai_connection_view.h"

#include "ai/ai_connection.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/support/event_wait.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_output.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::HTTPAnswer;
using testing::LoopbackHTTPServer;

const QString kCode = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");  // 32 characters

class AIConnectionViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.answer(QStringLiteral("/v1/access"),
                      HTTPAnswer{200, "application/json", R"({"available":true})"});
        view = std::make_unique<AIConnectionView>(connection);
        view->show();
    }
    void type(QLineEdit* field, const QString& text) {
        field->clear();
        QTest::keyClicks(field, text);
    }
    void savePicture(const std::string& name) const {
        ASSERT_TRUE(view->grab().save(QString::fromStdString(testing::outputPath(name))));
    }
    bool progressShown() const { return view->findChild<QProgressBar*>()->isVisible(); }
    std::optional<QByteArray> storedCode() const {
        return store->read(AIConnection::credentialKey());
    }

    LoopbackHTTPServer server;
    MemoryDefaults defaults;
    std::shared_ptr<MemorySecretStore> store = std::make_shared<MemorySecretStore>();
    AIConnection connection{defaults, store, QString()};
    std::unique_ptr<AIConnectionView> view;
};

TEST_F(AIConnectionViewTest, ShowsItsFieldsAndEditsTheConnectionInPlace) {
    savePicture("sheet-idle.png");
    EXPECT_EQ(view->addressField()->placeholderText(), QStringLiteral("https://\u2026"));
    EXPECT_EQ(view->codeField()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(view->connectButton()->isDefault());
    EXPECT_FALSE(view->disconnectButton()->isVisible());

    type(view->addressField(), QStringLiteral(" https://a.example "));
    type(view->codeField(), QStringLiteral("abc"));
    EXPECT_EQ(connection.address.peek(), QStringLiteral(" https://a.example "));
    EXPECT_EQ(connection.accessCode.peek(), QStringLiteral("abc"));

    // A whole code fits: with the caret after its last dot, none has scrolled out on the left.
    QLineEdit* code = view->codeField();
    type(code, kCode);
    const QChar dot(code->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, code));
    EXPECT_GE(code->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
              code->fontMetrics().horizontalAdvance(QString(kCode.size(), dot)));
    savePicture("sheet-whole-code.png");
    // ...and the field itself stays within the sheet's margins, ending where the address does.
    EXPECT_EQ(code->geometry().right(), view->addressField()->geometry().right());
    type(code, QStringLiteral("abc"));

    // Escape closes like "Fechar": nothing stored, the typed values stay in memory.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->result(), QDialog::Rejected);
    EXPECT_FALSE(storedCode());
    EXPECT_FALSE(defaults.contains(QStringLiteral("ai.serviceAddress")));
    EXPECT_EQ(connection.accessCode.peek(), QStringLiteral("abc"));
}

TEST_F(AIConnectionViewTest, ABlankCodeFailsBeforeAnyRequest) {
    type(view->addressField(), server.url(QStringLiteral("/")).toString());
    type(view->codeField(), QStringLiteral("   "));
    QTest::keyClick(view->codeField(), Qt::Key_Return);
    EXPECT_EQ(view->errorText(), QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
    EXPECT_FALSE(view->isChecking());
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 0);
    savePicture("sheet-failed.png");

    // The code is tested before the address.
    type(view->addressField(), QString());
    view->connectButton()->click();
    EXPECT_EQ(view->errorText(), QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
}

TEST_F(AIConnectionViewTest, AShortCodeTheServiceAcceptsIsNotStored) {
    type(view->addressField(), server.url(QStringLiteral("/")).toString());
    type(view->codeField(), kCode.left(31));
    view->connectButton()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return !view->isChecking(); }));
    EXPECT_EQ(view->errorText(), QStringLiteral("Confira o código de acesso ao piloto."));
    EXPECT_EQ(server.hits(QStringLiteral("/v1/access")), 1);
    EXPECT_FALSE(storedCode());
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(progressShown());

    // The next attempt clears the message; success stores and closes.
    type(view->codeField(), kCode);
    view->connectButton()->click();
    EXPECT_TRUE(view->errorText().isEmpty());
    ASSERT_TRUE(testing::waitUntil([&] { return !view->isChecking(); }));
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(storedCode(), kCode.toUtf8());
}

TEST_F(AIConnectionViewTest, WhileCheckingTheFieldsAndConnectAreOff) {
    // A service that takes the request and does not answer until told to.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    type(view->addressField(), QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    type(view->codeField(), kCode);
    view->connectButton()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return silent.hasPendingConnections(); }));
    EXPECT_TRUE(view->isChecking());
    EXPECT_TRUE(progressShown());
    EXPECT_FALSE(view->connectButton()->isEnabled());
    EXPECT_TRUE(view->closeButton()->isEnabled());
    EXPECT_TRUE(view->addressField()->isReadOnly());
    EXPECT_TRUE(view->codeField()->isReadOnly());
    QTest::keyClick(view.get(), Qt::Key_Return);
    savePicture("sheet-checking.png");

    QTcpSocket* request = silent.nextPendingConnection();
    request->write(
        "HTTP/1.1 500 X\r\nContent-Type: application/json\r\nContent-Length: 21\r\n"
        "Connection: close\r\n\r\n{\"detail\":\"<b>x</b>\"}");
    request->disconnectFromHost();
    ASSERT_TRUE(testing::waitUntil([&] { return !view->isChecking(); }));
    EXPECT_FALSE(silent.hasPendingConnections());
    // Service text is shown as it came, never as markup.
    EXPECT_EQ(view->errorText(), QStringLiteral("<b>x</b>"));
    EXPECT_FALSE(progressShown());
    EXPECT_FALSE(view->codeField()->isReadOnly());
    EXPECT_FALSE(storedCode());
}

TEST_F(AIConnectionViewTest, ClosingDuringAnAttemptLetsItFinish) {
    type(view->addressField(), server.url(QStringLiteral("/")).toString());
    type(view->codeField(), kCode);
    view->connectButton()->click();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    ASSERT_TRUE(testing::waitUntil([&] { return !view->isChecking(); }));
    EXPECT_EQ(storedCode(), kCode.toUtf8());
    EXPECT_EQ(view->result(), QDialog::Rejected);
}

TEST_F(AIConnectionViewTest, DisconnectRemovesTheStoredCode) {
    store->save(AIConnection::credentialKey(), kCode.toUtf8());
    AIConnection stored(defaults, store);
    ASSERT_TRUE(testing::waitUntil([&] { return !stored.isLoadingCode(); }));
    AIConnectionView sheet(stored);
    sheet.show();
    EXPECT_EQ(sheet.codeField()->text(), kCode);
    ASSERT_TRUE(sheet.disconnectButton()->isVisible());
    ASSERT_TRUE(sheet.grab().save(QString::fromStdString(testing::outputPath("sheet-stored.png"))));
    sheet.disconnectButton()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet.isChecking(); }));
    EXPECT_FALSE(storedCode());
    EXPECT_TRUE(sheet.codeField()->text().isEmpty());
    EXPECT_FALSE(sheet.disconnectButton()->isVisible());
}

}  // namespace
}  // namespace lumora
