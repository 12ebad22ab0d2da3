// Material read through the page reader: saved pages chosen as files and live pages by
// their address.
#include "tests/support/event_wait.h"
#include "tests/support/loopback_http_server.h"
#include "workspace_fixture.h"

#include <QFile>

namespace lumora::testing {
namespace {

class WorkspaceWebTest : public WorkspaceTest {
  protected:
    LoopbackHTTPServer server;
};

TEST_F(WorkspaceWebTest, SavedPagesGoToThePageReaderWhateverTheCase) {
    QFile page(home.filePath(QStringLiteral("X.HTM")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Salva</h1><p>Texto da página salva.</p></body></html>");
    page.close();

    AIWorkspace workspace(archive());
    workspace.importFiles({page.fileName()});
    ASSERT_TRUE(waitUntil([&] { return !workspace.importing.get(); }, 30'000));
    EXPECT_FALSE(workspace.notice.get().has_value()) << workspace.notice.get()->toStdString();
    ASSERT_EQ(workspace.sources.get().size(), 1u);
    EXPECT_EQ(workspace.sources.get()[0].parts.at(0).text,
              QStringLiteral("Texto da página salva."));
}

TEST_F(WorkspaceWebTest, APageIsAddedByItsAddressAndAFailedOneKeepsIt) {
    server.answer(QStringLiteral("/pagina"),
                  {200, "text/html; charset=utf-8",
                   "<html><head><title>Guia</title></head><body><h1>Guia</h1>"
                   "<p>Conteúdo da página.</p></body></html>"});
    AIWorkspace workspace(archive());
    workspace.pageAddress.set(server.url(QStringLiteral("/pagina")).toString());
    workspace.addPage();
    EXPECT_TRUE(workspace.importing.get());
    ASSERT_TRUE(waitUntil([&] { return !workspace.importing.get(); }, 30'000));
    ASSERT_EQ(workspace.sources.get().size(), 1u);
    EXPECT_EQ(workspace.sources.get()[0].kind, AISource::Kind::url);
    EXPECT_EQ(workspace.pageAddress.get(), QString());

    workspace.pageAddress.set(QStringLiteral("intranet"));
    workspace.addPage();
    ASSERT_TRUE(waitUntil([&] { return !workspace.importing.get(); }));
    EXPECT_EQ(workspace.notice.get(),
              QStringLiteral("Use um endereço http ou https, sem usuário e senha embutidos."));
    EXPECT_EQ(workspace.pageAddress.get(), QStringLiteral("intranet"));
    EXPECT_EQ(workspace.sources.get().size(), 1u);
}

}  // namespace
}  // namespace lumora::testing
