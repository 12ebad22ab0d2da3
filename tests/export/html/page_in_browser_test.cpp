// Opens exported pages in a browser engine, as a reader would, and checks that they stand
// alone: nothing is requested beyond the page, the console stays quiet, every shown slide
// has its section, placed elements sit where the native renderer put them, and the arrow
// keys move between slides. Screenshots are left in the test output.
#include "export/html/native_html_page.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"

#include "../../support/test_output.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

class RequestLog : public QWebEngineUrlRequestInterceptor {
  public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override { urls << info.requestUrl(); }
    QList<QUrl> urls;
};

class ConsolePage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;
    QStringList complaints;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString&) override {
        if (level != InfoMessageLevel) {
            complaints << QStringLiteral("%1: %2").arg(line).arg(message);
        }
    }
};

QVariant evaluate(QWebEnginePage& page, const QString& script) {
    QVariant result;
    QEventLoop loop;
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString readFixture(const QString& name) {
    QFile file(QString::fromStdString(testing::fixturePath(name.toStdString())));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The distance in pixels of every placed element of the shown slide from its written
// position: [{left, top, width} differences], measured inside its section.
const char* const placementScript = R"(
(function () {
  var section = document.querySelector("section.slide.active");
  var origin = section.getBoundingClientRect();
  var scale = origin.width / 1280;
  var out = [];
  section.querySelectorAll(".flow.placed > [style*='position:absolute']").forEach(function (el) {
    var box = el.getBoundingClientRect();
    out.push({
      tag: el.tagName,
      dl: Math.abs((box.left - origin.left) / scale - parseFloat(el.style.left)),
      dt: Math.abs((box.top - origin.top) / scale - parseFloat(el.style.top)),
      dw: Math.abs(box.width / scale - parseFloat(el.style.width))
    });
  });
  return JSON.stringify(out);
})()
)";

void checkDeck(const QString& name, const QString& source, const QString& directory,
               int expectedSections) {
    QTemporaryDir folder;
    const QString pagePath = folder.filePath(name + u".html"_s);
    NativeHTMLPage::write(source, directory, pagePath);

    QWebEngineProfile profile;  // without a storage name: off the record
    RequestLog requests;
    profile.setUrlRequestInterceptor(&requests);
    auto* page = new ConsolePage(&profile);
    QWebEngineView view;
    view.setPage(page);
    view.resize(1280, 720);
    view.show();

    QEventLoop loaded;
    bool ok = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, &loaded, [&](bool success) {
        ok = success;
        loaded.quit();
    });
    QTimer::singleShot(30000, &loaded, &QEventLoop::quit);
    page->load(QUrl::fromLocalFile(pagePath));
    loaded.exec();
    ASSERT_TRUE(ok) << name.toStdString();
    wait(600);

    EXPECT_EQ(evaluate(*page, u"document.querySelectorAll('section.slide').length"_s).toInt(),
              expectedSections);
    // The native renderer's drawing of the same slides, for comparing by eye.
    const auto deck = DeckParser::parse(source);
    std::vector<int> shown;
    for (std::size_t i = 0; i < deck->slides.get().size(); ++i) {
        if (!deck->slides.get()[i]->isHiddenInSource()) {
            shown.push_back(static_cast<int>(i));
        }
    }
    ASSERT_EQ(static_cast<int>(shown.size()), expectedSections);
    for (int slide = 0; slide < expectedSections; ++slide) {
        const auto native = NativeSlideRenderer().render(
            *deck, shown[static_cast<std::size_t>(slide)], directory, {}, nullptr, nullptr, 1280,
            NativeSlideRenderer::Layer::composite, {});
        native.image.save(QString::fromStdString(testing::outputPath(
            QStringLiteral("%1-%2-native.png").arg(name).arg(slide).toStdString())));
    }
    for (int slide = 0; slide < expectedSections; ++slide) {
        const QJsonArray boxes =
            QJsonDocument::fromJson(
                evaluate(*page, QString::fromLatin1(placementScript)).toString().toUtf8())
                .array();
        for (const auto& entry : boxes) {
            const QJsonObject box = entry.toObject();
            EXPECT_LE(box[u"dl"_s].toDouble(), 1.0) << name.toStdString() << " slide " << slide;
            EXPECT_LE(box[u"dt"_s].toDouble(), 1.0) << name.toStdString() << " slide " << slide;
            EXPECT_LE(box[u"dw"_s].toDouble(), 1.0) << name.toStdString() << " slide " << slide;
        }
        view.grab().save(QString::fromStdString(
            testing::outputPath(QStringLiteral("%1-%2.png").arg(name).arg(slide).toStdString())));
        const int before =
            evaluate(
                *page,
                u"[].indexOf.call(document.querySelectorAll('section.slide'), document.querySelector('section.slide.active'))"_s)
                .toInt();
        EXPECT_EQ(before, slide);
        // Build steps take key presses first; press until the next slide shows.
        for (int press = 0; press < 12; ++press) {
            QTest::keyClick(view.focusProxy(), Qt::Key_Right);
            wait(60);
            const int now =
                evaluate(
                    *page,
                    u"[].indexOf.call(document.querySelectorAll('section.slide'), document.querySelector('section.slide.active'))"_s)
                    .toInt();
            if (now != slide || slide == expectedSections - 1) {
                break;
            }
            // A build step: the slide with every item shown so far.
            view.grab().save(QString::fromStdString(testing::outputPath(
                QStringLiteral("%1-%2-steps.png").arg(name).arg(slide).toStdString())));
        }
        wait(400);
    }
    QTest::keyClick(view.focusProxy(), Qt::Key_Left);
    wait(100);
    if (expectedSections > 1) {
        EXPECT_EQ(
            evaluate(*page,
                     u"document.querySelector('section.slide.active').getAttribute('data-id')"_s)
                .toString()
                .isEmpty(),
            false);
    }

    const QUrl pageURL = QUrl::fromLocalFile(pagePath);
    for (const QUrl& url : requests.urls) {
        EXPECT_TRUE(url == pageURL || url.scheme() == u"data"_s)
            << name.toStdString() << " requested " << url.toString().toStdString();
    }
    EXPECT_TRUE(page->complaints.isEmpty())
        << name.toStdString() << ": " << page->complaints.join(u"; "_s).toStdString();
    view.setPage(nullptr);
    delete page;
}

TEST(PageInBrowser, SeedDecksStandAlone) {
    const QString fixtures = QString::fromStdString(testing::fixturePath(""));
    checkDeck(u"tour"_s, readFixture(u"tour.md"_s), fixtures, 5);
    QFile blank(QStringLiteral(LUMORA_SOURCE_DIR "/resources/Examples/LumoraBlank.md"));
    ASSERT_TRUE(blank.open(QIODevice::ReadOnly));
    checkDeck(u"blank"_s, QString::fromUtf8(blank.readAll()), QString(), 2);
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the test runner does while it loads) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // The engine's sandbox cannot start as root inside a container; the page is our own.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
