#include "ai/import/host_policy.h"
#include "ai/import/research_verifier.h"
#include "ai/import/url_source_importer.h"

#include "platform/ai_error.h"

#include "import_failure.h"

#include "../../support/loopback_http_server.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using testing::failure;

using lumora::testing::HTTPAnswer;
using lumora::testing::LoopbackHTTPServer;
namespace Importer = URLSourceImporter;

const QString kLastWarning = QStringLiteral(
    "Somente o texto foi importado. Imagens, vídeos e o estilo da página não são interpretados.");

HTTPAnswer html(const QByteArray& body) {
    return {200, "text/html; charset=utf-8", body};
}

Importer::Options quick() {
    Importer::Options options;
    options.timeout = std::chrono::milliseconds(8000);
    return options;
}

// Admits the loopback server the tests start, which the default policy refuses.
Importer::Options loopbackAdmitted() {
    Importer::Options options = quick();
    options.admits = [](const QUrl& url) { return url.host() == u"127.0.0.1"; };
    return options;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

TEST(WebAddress, NormalizeKeepsOneRule) {
    EXPECT_EQ(Importer::normalize(QStringLiteral("  exemplo.invalid/a?b=1 \n")),
              QUrl(QStringLiteral("https://exemplo.invalid/a?b=1")));
    EXPECT_EQ(Importer::normalize(QStringLiteral("http://127.0.0.1:8080/x")).port(), 8080);
    const QString domain = QStringLiteral("https://exemplo.invalid/");
    EXPECT_NO_THROW(Importer::normalize(domain + QString(2000 - domain.size(), u'a')));
    const QString invalid = QStringLiteral("Informe um endereço de página válido.");
    const QString scheme =
        QStringLiteral("Use um endereço http ou https, sem usuário e senha embutidos.");
    const std::vector<std::pair<QString, QString>> refused = {
        {"", invalid},
        {" \t", invalid},
        {domain + QString(2001 - domain.size(), u'a'), invalid},
        {"exemplo.invalid/a b", invalid},
        {"intranet", scheme},
        {"ftp://a.b", scheme},
        {"file:///etc/passwd", scheme},
        {"https://usuario@a.b", scheme},
        {"https://usuario:senha@a.b", scheme},
        {"javascript://a.b/%0aalert(1)", scheme},
    };
    for (const auto& [address, message] : refused) {
        EXPECT_EQ(failure([&] { Importer::normalize(address); }), message) << address.toStdString();
    }
}

TEST(WebExtraction, BuildsTheSourceFromTheScriptResult) {
    QVariantList sections;
    sections << QVariantMap{{"heading", 3}, {"text", "  "}} << QVariantMap{{"text", 7}}
             << QVariantMap{} << QVariantMap{{"text", " Sem título "}}
             << QVariantMap{{"heading", "Linha\num"}, {"text", "Texto"}};
    const AISource source = Importer::sourceFromExtraction(
        QVariantMap{{"title", 12}, {"sections", sections}, {"warnings", QVariantList{"Aviso", 3}}},
        "exemplo.invalid", QUrl("https://exemplo.invalid/p"));
    EXPECT_EQ(source.kind, AISource::Kind::url);
    EXPECT_EQ(source.title, QStringLiteral("exemplo.invalid"));
    EXPECT_EQ(source.origin, QStringLiteral("https://exemplo.invalid/p"));
    ASSERT_EQ(source.parts.size(), 2u);
    EXPECT_EQ(source.parts[0].location, QStringLiteral("Trecho 4"));
    EXPECT_EQ(source.parts[0].text, QStringLiteral("Sem título"));
    EXPECT_EQ(source.parts[1].location, QStringLiteral("Linha um"));
    EXPECT_EQ(source.warnings, QStringList({"Aviso", kLastWarning}));

    QVariantList many;
    for (int i = 0; i < 151; ++i) {
        many << QVariantMap{{"heading", QStringLiteral("S%1").arg(i + 1)}, {"text", "t"}};
    }
    const AISource longPage = Importer::sourceFromExtraction(
        QVariantMap{{"title", " Página "}, {"sections", many}}, "a.b", std::nullopt);
    EXPECT_EQ(longPage.parts.size(), 150u);
    EXPECT_EQ(longPage.title, QStringLiteral("Página — a.b"));
    EXPECT_FALSE(longPage.origin.has_value());
    EXPECT_EQ(longPage.warnings,
              QStringList(
                  {"A página é longa; foram importados os primeiros 150 trechos.", kLastWarning}));
    many.removeLast();
    EXPECT_EQ(Importer::sourceFromExtraction(QVariantMap{{"sections", many}}, "a.b", std::nullopt)
                  .warnings,
              QStringList({kLastWarning}));

    const QString unreadable = QStringLiteral("Não foi possível ler o conteúdo desta página.");
    for (const QVariant& bad : {QVariant(), QVariant("texto"), QVariant(QVariantMap{}),
                                QVariant(QVariantMap{{"sections", QVariantList{1}}})}) {
        EXPECT_EQ(failure([&] { Importer::sourceFromExtraction(bad, "a.b", std::nullopt); }),
                  unreadable);
    }
    EXPECT_EQ(failure([] {
                  Importer::sourceFromExtraction(QVariantMap{{"sections", QVariantList{}}}, "a.b",
                                                 std::nullopt);
              }),
              "Nenhum texto foi encontrado nesta página. Ela pode depender de login ou ser feita "
              "de imagens.");
}

TEST(WebPage, ReadsALivePageWithOurScript) {
    LoopbackHTTPServer server;
    server.answer("/pagina", html(R"(<!doctype html><html><head><title>Guia de campo</title>
<script>document.title = 'trocado pela página';
// Tampering the page's own world must not reach the reader's script world.
String.prototype.replace = function () { return 'adulterado'; };
document.querySelector = function () { throw new Error('adulterado'); };
window.lumoraExtract = function () { return {sections: [{text: 'adulterado'}]}; };
</script></head><body>
<nav>Menu Início Contato</nav>
<main><h1>Introdução</h1><p>Primeiro parágrafo.</p><p>Segundo <b>parágrafo</b>.</p>
<h2>Detalhes</h2><ul><li>um</li><li>dois</li></ul>
<p style="display:none">escondido</p><img src="/imagem.png"></main></body></html>)"));
    const QUrl url = server.url("/pagina");
    const AISource source = Importer::read(url.toString(), loopbackAdmitted());
    EXPECT_EQ(source.title, QStringLiteral("trocado pela página — 127.0.0.1"));
    EXPECT_EQ(source.origin, url.toString());
    ASSERT_EQ(source.parts.size(), 2u);
    EXPECT_EQ(source.parts[0].location, QStringLiteral("Introdução"));
    EXPECT_EQ(source.parts[0].text, QStringLiteral("Primeiro parágrafo.\nSegundo parágrafo."));
    EXPECT_EQ(source.parts[1].location, QStringLiteral("Detalhes"));
    EXPECT_EQ(source.parts[1].text, QStringLiteral("um\ndois"));
    EXPECT_EQ(source.warnings.last(), kLastWarning);
    EXPECT_EQ(server.hits("/imagem.png"), 1);

    // Every request passes the filter: a refused subresource never leaves.
    Importer::Options strict = loopbackAdmitted();
    strict.admits = [](const QUrl& u) { return u.path() != u"/imagem.png"; };
    Importer::read(url.toString(), strict);
    EXPECT_EQ(server.hits("/imagem.png"), 1);

    Importer::Options noScript = loopbackAdmitted();
    noScript.scriptPath = QStringLiteral("/nonexistent/extract.js");
    EXPECT_EQ(failure([&] { Importer::read(url.toString(), noScript); }),
              "Não foi possível ler o conteúdo desta página.");
    EXPECT_EQ(failure([&] { Importer::fullText(url, noScript); }),
              "Não foi possível ler o conteúdo desta página.");
}

TEST(WebPage, FailsOnSilenceAndOnRefusedNavigations) {
    // A server that accepts connections and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    Importer::Options options = quick();
    options.timeout = std::chrono::milliseconds(1500);
    EXPECT_EQ(failure([&] {
                  Importer::read(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()),
                                 options);
              }),
              "A página demorou demais para responder.");

    LoopbackHTTPServer server;
    server.answer("/salto", {302, "text/html", "", "file:///etc/passwd"});
    EXPECT_TRUE(failure([&] {
                    Importer::read(server.url("/salto").toString(), quick());
                }).startsWith(QStringLiteral("Não foi possível")));
}

TEST(SavedPage, FindsTheAddressItWasSavedFrom) {
    EXPECT_EQ(Importer::savedOriginOfHead(
                  "<!-- saved from url=(0024)https://exemplo.invalid/ -->\n<html>"),
              QUrl("https://exemplo.invalid/"));
    EXPECT_EQ(Importer::savedOriginOfHead("<!-- saved from url=(0008)intranet -->\n url: a.b/c \n"),
              QUrl("https://a.b/c"));
    EXPECT_EQ(Importer::savedOriginOfHead("<html>url: </html>"), std::nullopt);
}

TEST(SavedPage, EmbeddedFrameTakesTheLongestValueOfAtLeast501Characters) {
    EXPECT_EQ(Importer::embeddedFrame("<iframe srcdoc=\"" + QString(500, u'y') + "\">"),
              std::nullopt);
    // 501 characters as written; references are decoded once, "&amp;" last.
    const QString written = "&lt;p&gt;" + QString(478, u'x') + "&amp;lt;&quot;";
    ASSERT_EQ(written.size(), 501);
    EXPECT_EQ(Importer::embeddedFrame("<iframe srcdoc=\"" + written + "\"></iframe>"),
              "<p>" + QString(478, u'x') + "&lt;\"");
    // The longest value over both quote characters wins; an unclosed one is not a value.
    const QString html = "<iframe srcdoc=\"" + written + "\"><iframe srcdoc='" +
                         QString(600, u'z') + "'><iframe srcdoc=\"" + QString(900, u'u');
    EXPECT_EQ(Importer::embeddedFrame(html), QString(600, u'z'));
}

class SavedPageFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    LoopbackHTTPServer server;
};

TEST_F(SavedPageFiles, ReadWithScriptsOffAndNothingBeyondTheFile) {
    writeFile(dir, "vizinho.css", "body{}");
    const QString path = writeFile(
        dir, "pagina.html",
        "<!-- saved from url=(0024)https://exemplo.invalid/ -->\n<html><head><title>Salva</title>"
        "<link rel=stylesheet href=\"vizinho.css\"></head><body><h1>Artigo</h1><p>Texto salvo.</p>"
        "<script>document.write('<p>escrito por script</p>')</script>"
        "<img src=\"" +
            server.url("/rastreio.png").toString().toUtf8() + "\"></body></html>");
    const AISource source = Importer::readFile(path, quick());
    EXPECT_EQ(source.title, QStringLiteral("Salva — exemplo.invalid"));
    EXPECT_EQ(source.origin, QStringLiteral("https://exemplo.invalid/"));
    ASSERT_EQ(source.parts.size(), 1u);
    EXPECT_EQ(source.parts[0].text, QStringLiteral("Texto salvo."));
    EXPECT_EQ(server.hits("/rastreio.png"), 0);

    const QString bare = writeFile(dir, "sem-origem.htm", "<p>Só texto</p>");
    const AISource plain = Importer::readFile(bare, quick());
    EXPECT_EQ(plain.title, QStringLiteral("sem-origem.htm"));
    EXPECT_FALSE(plain.origin.has_value());

    EXPECT_EQ(failure([&] {
                  Importer::readFile(writeFile(dir, "vazia.html", "<img src=x.png>"), quick());
              }),
              "Nenhum texto foi encontrado nesta página. Ela pode depender de login ou ser feita "
              "de imagens.");
    QFile big(dir.filePath("grande.html"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(20'000'001));
    big.close();
    EXPECT_EQ(failure([&] { Importer::readFile(big.fileName(), quick()); }),
              "O piloto aceita arquivos de até 20 MB.");
}

TEST_F(SavedPageFiles, TheRicherEmbeddedDocumentWins) {
    QString inner = "<h2>Dentro</h2><p>" + QString(600, u'd') + "</p><img src=\"" +
                    server.url("/de-dentro.png").toString() + "\">";
    inner.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    inner.replace(u'"', QStringLiteral("&quot;"));
    const QString path = writeFile(
        dir, "quadro.html", ("<p>Casca</p><iframe srcdoc=\"" + inner + "\"></iframe>").toUtf8());
    const AISource source = Importer::readFile(path, quick());
    ASSERT_EQ(source.parts.size(), 1u);
    EXPECT_EQ(source.parts[0].location, QStringLiteral("Dentro"));
    EXPECT_EQ(source.parts[0].text, QString(600, u'd'));
    EXPECT_EQ(server.hits("/de-dentro.png"), 0);
}

TEST(HostPolicy, RefusesThisComputerAndItsNetwork) {
    for (const char* host :
         {"127.0.0.1", "127.8.8.8", "10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.1.1",
          "169.254.1.1", "0.0.0.0", "::1", "::", "fe80::1", "fd12::1", "::ffff:192.168.0.1"}) {
        EXPECT_TRUE(HostPolicy::isLocalAddress(QHostAddress(QString::fromLatin1(host)))) << host;
    }
    for (const char* host : {"8.8.8.8", "172.32.0.1", "2001:4860::8888", "::ffff:8.8.8.8"}) {
        EXPECT_FALSE(HostPolicy::isLocalAddress(QHostAddress(QString::fromLatin1(host)))) << host;
    }
    const RequestFilter admits = HostPolicy::publicHostsOnly();
    for (const char* url : {"http://localhost/", "http://LOCALHOST./", "http://impressora.local/",
                            "http://127.0.0.1:8080/", "http://[::1]/", "http://192.168.0.10/",
                            "http://nao-resolve.invalid/"}) {
        EXPECT_FALSE(admits(QUrl(QString::fromLatin1(url)))) << url;
    }
    EXPECT_TRUE(admits(QUrl("http://8.8.8.8/")));
}

TEST(ResearchCheck, FlattenFoldsCaseAccentsMarksAndSpacing) {
    using AIResearchVerifier::flatten;
    EXPECT_EQ(flatten(QStringLiteral("  ## Ação   **RÁPIDA**\n[sim](x) ~~não~~ ")),
              QStringLiteral("acao rapida simx nao"));
    EXPECT_EQ(flatten(QStringLiteral("a, b")), QStringLiteral("a, b"));
    const std::vector<AISourcePart> parts = {{"1", "", "onze letras"},   // 11: not examined
                                             {"2", "", "doze letras!"},  // 12: examined
                                             {"3", "", QString(59, u'x') + "y e depois mudou"}};
    EXPECT_EQ(AIResearchVerifier::match(flatten("doze letras! " + QString(59, u'x') + "y"), parts),
              std::make_pair(2, 2));
}

TEST(ResearchCheck, MessagesNameTheTitleAndTheOutcome) {
    using O = AIResearchCheck::Outcome;
    const auto message = [](O outcome, int found, int total) {
        return AIResearchCheck{"id", "Fonte", std::nullopt, outcome, found, total}.message();
    };
    EXPECT_EQ(message(O::confirmed, 3, 3), "Fonte: 3 trechos conferidos na página.");
    EXPECT_EQ(message(O::confirmed, 1, 1), "Fonte: 1 trecho conferido na página.");
    EXPECT_EQ(message(O::partial, 2, 3),
              "Fonte: 2 de 3 trechos encontrados na página; confira os demais.");
    EXPECT_EQ(message(O::missing, 0, 3),
              "Fonte: a página foi lida, mas os trechos citados não foram encontrados nela.");
    EXPECT_EQ(message(O::unreachable, 0, 3),
              "Fonte: não foi possível abrir a página para conferir.");
    EXPECT_EQ(message(O::withoutAddress, 0, 3), "Fonte: sem endereço para conferir.");
}

TEST(ResearchCheck, ReReadsEachCitedPage) {
    LoopbackHTTPServer server;
    const QString long1 =
        QStringLiteral("A Reforma Ortográfica   foi assinada em 1990, e entrou em vigor depois. ") +
        QString(400, u'.');
    server.answer("/fonte", html(("<html><body><p>" + long1 + "</p></body></html>").toUtf8()));
    server.answer("/curta", html(("<p>" + QString(399, u'c') + "</p>").toUtf8()));
    const QString longPage = server.url("/fonte").toString();
    const QString shortPage = server.url("/curta").toString();
    const auto source = [](QString id, std::optional<QString> origin, QStringList texts) {
        AISource s{id, "Título " + id, AISource::Kind::url, origin, {}, {}};
        for (const QString& text : texts) {
            s.parts.push_back({id + "-" + QString::number(s.parts.size() + 1), "", text});
        }
        return s;
    };
    const std::vector<AISource> sources = {
        source("a", longPage,
               {"a reforma ORTOGRAFICA foi assinada", "## **Assinada** em 1990, e entrou",
                "assinada em 1990 e entrou em vigor"}),
        source("b", longPage, {"a reforma ortográfica foi assinada"}),
        source("c", shortPage, {"ccccccccccccccc"}),
        source("d", std::nullopt, {"qualquer trecho longo"}),
        source("e", QStringLiteral("intranet"), {"qualquer trecho longo"}),
        source("f", longPage, {}),
    };
    const auto [checked, checks] = AIResearchVerifier::verify(sources, loopbackAdmitted());
    using O = AIResearchCheck::Outcome;
    ASSERT_EQ(checks.size(), 6u);
    EXPECT_EQ(checks[0], (AIResearchCheck{"a", "Título a", longPage, O::partial, 2, 3}));
    EXPECT_EQ(checks[0].message(),
              "Título a: 2 de 3 trechos encontrados na página; confira os demais.");
    EXPECT_EQ(checks[1].outcome, O::confirmed);
    EXPECT_EQ(checks[2].outcome, O::unreachable);
    EXPECT_EQ(checks[2].message(), "Título c: não foi possível abrir a página para conferir.");
    EXPECT_EQ((std::pair{checks[3].outcome, checks[3].total}), (std::pair{O::withoutAddress, 1}));
    EXPECT_EQ(checks[4].outcome, O::withoutAddress);
    EXPECT_EQ((std::pair{checks[5].outcome, checks[5].total}), (std::pair{O::withoutAddress, 0}));
    EXPECT_TRUE(checked[1].warnings.isEmpty());
    EXPECT_EQ(checked[0].warnings, QStringList({"Trechos não conferidos na página de origem."}));

    // By default a cited page on this computer's own network is never opened.
    const int before = server.hits("/fonte");
    const auto [_, guarded] = AIResearchVerifier::verify({sources[1]}, quick());
    EXPECT_EQ(guarded[0].outcome, O::withoutAddress);
    EXPECT_EQ(server.hits("/fonte"), before);

    // Blocked while loading (a redirect to a refused host): unreachable.
    server.answer("/desvio", {302, "text/html", "", "http://10.0.0.1/"});
    Importer::Options options = loopbackAdmitted();
    options.admits = [](const QUrl& url) {
        return url.host() == u"127.0.0.1" || HostPolicy::publicHostsOnly()(url);
    };
    const auto [__, redirected] = AIResearchVerifier::verify(
        {source("g", server.url("/desvio").toString(), {"qualquer trecho longo"})}, options);
    EXPECT_EQ(redirected[0].outcome, O::unreachable);
    EXPECT_TRUE(AIResearchVerifier::verify({}).second.empty());
}

}  // namespace
}  // namespace lumora
