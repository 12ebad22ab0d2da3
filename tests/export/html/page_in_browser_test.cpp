// Opens exported pages in a browser engine, as a reader would, and checks that they stand
// alone: nothing is requested beyond the page, the console stays quiet, every shown slide
// has its section, placed elements sit where the native renderer put them, and the arrow
// keys move between slides. Screenshots are left in the test output.
#include "export/html/native_html_export.h"
#include "export/html/native_html_page.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_slide_asset_loader.h"
#include "engine/native_slide_timeline.h"
#include "engine/renderer_media_resolution.h"
#include "render/blocks/measurement.h"
#include "render/blocks/table.h"
#include "render/media/slide_layout.h"
#include "render/slide/appearance.h"
#include "render/slide/chrome.h"
#include "render/slide/options.h"
#include "render/slide/renderer.h"

#include "../../support/ink_lines.h"
#include "../../support/long_class.h"
#include "../../support/loopback_http_server.h"
#include "../../support/test_output.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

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
    var shrink = new DOMMatrix(getComputedStyle(el).transform).a;
    out.push({
      tag: el.tagName,
      dl: Math.abs((box.left - origin.left) / scale - parseFloat(el.style.left)),
      dt: Math.abs((box.top - origin.top) / scale - parseFloat(el.style.top)),
      dw: Math.abs(box.width / scale - parseFloat(el.style.width) * shrink)
    });
  });
  return JSON.stringify(out);
})()
)";

// The text boxes of the shown slide as the browser laid them out: where each placed element
// was written (left, top) and the box it takes, in canvas pixels.
const char* const textBoxesScript = R"(
(function () {
  var section = document.querySelector("section.slide.active");
  var origin = section.getBoundingClientRect();
  var scale = origin.width / 1280;
  var out = [];
  section.querySelectorAll(".flow.placed > [style*='position:absolute']").forEach(function (el) {
    var box = el.getBoundingClientRect();
    if (box.height <= 0) { return; }
    out.push({
      tag: el.tagName + "." + el.className,
      left: parseFloat(el.style.left),
      top: parseFloat(el.style.top),
      x: (box.left - origin.left) / scale,
      y: (box.top - origin.top) / scale,
      w: box.width / scale,
      h: box.height / scale
    });
  });
  return JSON.stringify(out);
})()
)";

bool overlapping(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.width() > 1 && both.height() > 1;
}

// No two text boxes of the page overlap where the native slide's frames do not.
void expectNoNewOverlaps(QWebEnginePage& page, const NativeSlideRenderResult& native,
                         const std::string& where) {
    // The native frames by the position the page writes (rounded to one decimal).
    const auto key = [](double left, double top) {
        return QStringLiteral("%1,%2")
            .arg(std::round(left * 10) / 10)
            .arg(std::round(top * 10) / 10);
    };
    std::map<QString, QRectF> frames;
    for (const NativeSlideElement& element : native.elements) {
        const QRectF frame(element.frame.x(), 720 - element.frame.bottom(), element.frame.width(),
                           element.frame.height());
        frames.emplace(key(frame.x(), frame.y()), frame);
    }
    const QJsonArray boxes =
        QJsonDocument::fromJson(
            evaluate(page, QString::fromLatin1(textBoxesScript)).toString().toUtf8())
            .array();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            const QJsonObject a = boxes[i].toObject();
            const QJsonObject b = boxes[j].toObject();
            const QRectF boxA(a[u"x"_s].toDouble(), a[u"y"_s].toDouble(), a[u"w"_s].toDouble(),
                              a[u"h"_s].toDouble());
            const QRectF boxB(b[u"x"_s].toDouble(), b[u"y"_s].toDouble(), b[u"w"_s].toDouble(),
                              b[u"h"_s].toDouble());
            if (!overlapping(boxA, boxB)) {
                continue;
            }
            const auto frameA = frames.find(key(a[u"left"_s].toDouble(), a[u"top"_s].toDouble()));
            const auto frameB = frames.find(key(b[u"left"_s].toDouble(), b[u"top"_s].toDouble()));
            const bool nativeOverlap = frameA != frames.end() && frameB != frames.end() &&
                                       overlapping(frameA->second, frameB->second);
            EXPECT_TRUE(nativeOverlap)
                << where << ": " << a[u"tag"_s].toString().toStdString() << " (" << boxA.y() << "+"
                << boxA.height() << ") overlaps " << b[u"tag"_s].toString().toStdString() << " ("
                << boxB.y() << "+" << boxB.height() << ")";
        }
    }
}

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
    std::vector<NativeSlideRenderResult> natives;
    for (int slide = 0; slide < expectedSections; ++slide) {
        const auto native = NativeSlideRenderer().render(
            *deck, shown[static_cast<std::size_t>(slide)], directory, {}, nullptr, nullptr, 1280,
            NativeSlideRenderer::Layer::composite, {});
        native.image.save(QString::fromStdString(testing::outputPath(
            QStringLiteral("%1-%2-native.png").arg(name).arg(slide).toStdString())));
        natives.push_back(native);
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
        expectNoNewOverlaps(*page, natives[std::size_t(slide)],
                            name.toStdString() + " slide " + std::to_string(slide));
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

// Every placed element of every slide as the browser laid it out, in canvas pixels, with the
// position it was written at. Slides that are not shown are laid out all the same.
const char* const allBoxesScript = R"(
(function () {
  var out = [];
  document.querySelectorAll("section.slide").forEach(function (section, index) {
    var origin = section.getBoundingClientRect();
    var scale = origin.width / 1280;
    section.querySelectorAll(".flow.placed > [style*='position:absolute']").forEach(function (el) {
      var box = el.getBoundingClientRect();
      var entry = {
        slide: index,
        tag: el.tagName + "." + el.className,
        left: parseFloat(el.style.left),
        top: parseFloat(el.style.top),
        x: (box.left - origin.left) / scale,
        y: (box.top - origin.top) / scale,
        w: box.width / scale,
        h: box.height / scale
      };
      var img = el.querySelector(":scope > img, :scope > .deck-media > img");
      if (img) {
        var picture = img.getBoundingClientRect();
        entry.picture = {
          x: (picture.left - origin.left) / scale,
          y: (picture.top - origin.top) / scale,
          w: picture.width / scale,
          h: picture.height / scale,
          naturalWidth: img.naturalWidth,
          naturalHeight: img.naturalHeight
        };
      }
      out.push(entry);
    });
  });
  return JSON.stringify(out);
})()
)";

// The media under each slide's content: the slot each takes and the box of its picture.
const char* const backdropScript = R"(
(function () {
  var out = [];
  document.querySelectorAll("section.slide").forEach(function (section, index) {
    var origin = section.getBoundingClientRect();
    var scale = origin.width / 1280;
    section.querySelectorAll(":scope > .deck-media.media-backdrop-item").forEach(function (el) {
      var box = el.getBoundingClientRect();
      var picture = el.querySelector("img").getBoundingClientRect();
      out.push({
        slide: index,
        x: (box.left - origin.left) / scale, y: (box.top - origin.top) / scale,
        w: box.width / scale, h: box.height / scale,
        px: (picture.left - origin.left) / scale, py: (picture.top - origin.top) / scale,
        pw: picture.width / scale, ph: picture.height / scale
      });
    });
  });
  return JSON.stringify(out);
})()
)";

// Whether the middle of the shown slide's title and of its page number are the page's own
// text there, not something drawn over them.
const char* const textOnTopScript = R"(
(function () {
  var section = document.querySelector("section.slide.active");
  var ok = true;
  [section.querySelector(".flow h1, .flow h2"), section.querySelector("footer .counter")]
    .forEach(function (el) {
      if (!el) { return; }
      var box = el.getBoundingClientRect();
      var hit = document.elementFromPoint(box.left + Math.min(box.width, 40) / 2,
                                          box.top + box.height / 2);
      ok = ok && hit !== null && (hit === el || el.contains(hit));
    });
  return ok;
})()
)";

// Every error box of the page: whether it has a place of its own (a position in the flow, or
// the slot of a medium outside it), the box it takes (the slot for a medium) and the box of
// its text, in canvas pixels.
const char* const errorBoxesScript = R"(
(function () {
  var out = [];
  document.querySelectorAll("section.slide").forEach(function (section, index) {
    var origin = section.getBoundingClientRect();
    var scale = origin.width / 1280;
    var rect = function (el) {
      var box = el.getBoundingClientRect();
      return { x: (box.left - origin.left) / scale, y: (box.top - origin.top) / scale,
               w: box.width / scale, h: box.height / scale };
    };
    section.querySelectorAll(".diagram-error, .formula-error, .media-error").forEach(function (el) {
      var slot = el.parentElement.classList.contains("media-slot") ? el.parentElement : null;
      out.push({ slide: index, kind: el.className, inSlot: slot !== null,
                 placed: slot !== null || el.style.position === "absolute",
                 box: rect(slot || el), text: rect(el) });
    });
  });
  return JSON.stringify(out);
})()
)";

// The footer of every slide: the boxes of its counter, navigation and hint, in canvas
// pixels.
const char* const footersScript = R"(
(function () {
  var out = [];
  document.querySelectorAll("section.slide").forEach(function (section, index) {
    var origin = section.getBoundingClientRect();
    var scale = origin.width / 1280;
    var rect = function (el) {
      if (!el) { return null; }
      var box = el.getBoundingClientRect();
      return { x: (box.left - origin.left) / scale, y: (box.top - origin.top) / scale,
               w: box.width / scale, h: box.height / scale };
    };
    out.push({ slide: index, counter: rect(section.querySelector("footer .counter")),
               nav: rect(section.querySelector("footer .dots")),
               hint: rect(section.querySelector("footer .hint")) });
  });
  return JSON.stringify(out);
})()
)";

// Every picture of the page: its address and the box it takes, in canvas pixels.
const char* const picturesScript = R"(
(function () {
  var out = [];
  document.querySelectorAll("section.slide").forEach(function (section, index) {
    var origin = section.getBoundingClientRect();
    var scale = origin.width / 1280;
    section.querySelectorAll("img").forEach(function (img) {
      var box = img.getBoundingClientRect();
      out.push({ slide: index, src: (img.getAttribute("src") || "").slice(0, 16),
                 x: (box.left - origin.left) / scale, y: (box.top - origin.top) / scale,
                 w: box.width / scale, h: box.height / scale });
    });
  });
  return JSON.stringify(out);
})()
)";

// Every cell of every table of the page: its row and column, the box it takes and the top
// and right edge of what it holds, in canvas pixels.
const char* const cellsScript = R"(
(function () {
  var out = [];
  document.querySelectorAll("section.slide").forEach(function (section, index) {
    var origin = section.getBoundingClientRect();
    var scale = origin.width / 1280;
    section.querySelectorAll(".flow table").forEach(function (table) {
      table.querySelectorAll("tr").forEach(function (row, r) {
        row.querySelectorAll("th, td").forEach(function (cell, c) {
          var box = cell.getBoundingClientRect();
          var range = document.createRange();
          range.selectNodeContents(cell);
          var content = range.getBoundingClientRect();
          out.push({ slide: index, row: r, column: c,
                     x: (box.left - origin.left) / scale, y: (box.top - origin.top) / scale,
                     w: box.width / scale, h: box.height / scale,
                     top: (content.top - origin.top) / scale,
                     right: (content.right - origin.left) / scale });
        });
      });
    });
  });
  return JSON.stringify(out);
})()
)";

// The pictures of the shown slide the reader sees: the box of each, in canvas pixels.
const char* const visiblePicturesScript = R"(
(function () {
  var section = document.querySelector("section.slide.active");
  var origin = section.getBoundingClientRect();
  var scale = origin.width / 1280;
  var out = [];
  section.querySelectorAll(".flow img").forEach(function (img) {
    if (getComputedStyle(img).visibility !== "visible") { return; }
    var box = img.getBoundingClientRect();
    out.push({ x: (box.left - origin.left) / scale, y: (box.top - origin.top) / scale,
               w: box.width / scale, h: box.height / scale });
  });
  return JSON.stringify(out);
})()
)";

// Shows one slide as the player would, without its transition.
QString showScript(int slide) {
    return QStringLiteral(
               "document.querySelectorAll('section.slide').forEach(function (s, i) {"
               " s.classList.toggle('active', i === %1); }); true")
        .arg(slide);
}

// The page of `source` and the stage's renders of the same slides, each with its frames.
struct PlacedDeck {
    std::vector<NativeSlideRenderResult> natives;  // one per shown slide
    QJsonArray boxes;                              // allBoxesScript's answer
    QJsonArray backdrops;                          // backdropScript's answer
    QJsonArray errors;                             // errorBoxesScript's answer
    QJsonArray footers;                            // footersScript's answer
    QJsonArray pictures;                           // picturesScript's answer
    QJsonArray cells;                              // cellsScript's answer
    std::vector<bool> textOnTop;                   // per pictured slide
};

// Opens the page in the engine at the canvas size, lays every slide out and saves, for each
// of the first `pictures` slides, the stage's render beside the page's.
// Opens the page at `path` in `view`, shown at the canvas size, once its web fonts are set.
bool openPage(QWebEngineView& view, QWebEnginePage& page, const QString& path) {
    view.setPage(&page);
    view.resize(1280, 720);
    view.show();
    QEventLoop loaded;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loaded, [&](bool success) {
        ok = success;
        loaded.quit();
    });
    QTimer::singleShot(30000, &loaded, &QEventLoop::quit);
    page.load(QUrl::fromLocalFile(path));
    loaded.exec();
    // The web fonts are in the page; the boxes are measured once they are set in them.
    evaluate(page, u"document.fonts.ready.then(function () { return true; })"_s);
    wait(300);
    return ok;
}

PlacedDeck placedDeck(const QString& name, const QString& source, const QString& directory,
                      int pictures) {
    PlacedDeck result;
    // Left in the test output, to be opened in other browsers.
    const QString pagePath =
        QString::fromStdString(testing::outputPath(name.toStdString() + ".html"));
    NativeHTMLPage::write(source, directory, pagePath);

    QWebEngineProfile profile;
    auto* page = new ConsolePage(&profile);
    QWebEngineView view;
    EXPECT_TRUE(openPage(view, *page, pagePath)) << name.toStdString();

    const auto deck = DeckParser::parse(source);
    const NativeSlideRenderer renderer;
    // The stage's pictures, prepared as the stage prepares them.
    NativeSlideAssetLoader loader;
    const std::optional<QUrl> folder =
        directory.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(directory));
    for (std::size_t i = 0; i < deck->slides.get().size(); ++i) {
        const Slide& slide = *deck->slides.get()[i];
        if (slide.isHiddenInSource()) {
            continue;
        }
        const NativeSlideAssets assets = loader.load(
            NativeSlideAssetLoader::plan(
                slide, folder, NativeSlideOptions::resolve(*deck, slide).backgroundImage.value),
            {});
        const bool picture = static_cast<int>(result.natives.size()) < pictures;
        result.natives.push_back(renderer.render(*deck, static_cast<int>(i), directory, {}, nullptr,
                                                 &assets,
                                                 picture ? 1280 : NativeHTMLExport::measuringWidth,
                                                 NativeSlideRenderer::Layer::composite, {}));
    }
    result.boxes = QJsonDocument::fromJson(
                       evaluate(*page, QString::fromLatin1(allBoxesScript)).toString().toUtf8())
                       .array();
    result.backdrops = QJsonDocument::fromJson(
                           evaluate(*page, QString::fromLatin1(backdropScript)).toString().toUtf8())
                           .array();
    result.pictures = QJsonDocument::fromJson(
                          evaluate(*page, QString::fromLatin1(picturesScript)).toString().toUtf8())
                          .array();
    result.cells = QJsonDocument::fromJson(
                       evaluate(*page, QString::fromLatin1(cellsScript)).toString().toUtf8())
                       .array();
    result.errors = QJsonDocument::fromJson(
                        evaluate(*page, QString::fromLatin1(errorBoxesScript)).toString().toUtf8())
                        .array();
    result.footers = QJsonDocument::fromJson(
                         evaluate(*page, QString::fromLatin1(footersScript)).toString().toUtf8())
                         .array();
    for (int slide = 0; slide < std::min<int>(pictures, int(result.natives.size())); ++slide) {
        evaluate(*page, showScript(slide));
        wait(700);
        result.textOnTop.push_back(evaluate(*page, QString::fromLatin1(textOnTopScript)).toBool());
        QImage both(2560, 720, QImage::Format_RGB32);
        QPainter painter(&both);
        painter.drawImage(0, 0, result.natives[std::size_t(slide)].image);
        painter.drawImage(1280, 0, view.grab().toImage());
        painter.end();
        both.save(QString::fromStdString(testing::outputPath(
            QStringLiteral("%1-%2-stage-and-page.png").arg(name).arg(slide).toStdString())));
    }
    view.setPage(nullptr);
    delete page;
    return result;
}

// Each block of the page sits on the stage's frame of it (within `slack` pixels at its
// bottom, where the browser's lines may end a little apart from the stage's; a picture
// within its frame), and no two boxes of a slide overlap where the stage's frames do not.
// The laid-out page is left in `out` when given.
void expectBlocksOnTheirFrames(const QString& name, const QString& source, const QString& directory,
                               int pictures, double slack, PlacedDeck* out = nullptr) {
    const PlacedDeck placed = placedDeck(name, source, directory, pictures);
    if (out != nullptr) {
        *out = placed;
    }
    std::vector<std::vector<std::pair<QRectF, QRectF>>> slides(placed.natives.size());
    for (const auto& entry : placed.boxes) {
        const QJsonObject box = entry.toObject();
        const auto slide = static_cast<std::size_t>(box[u"slide"_s].toInt());
        ASSERT_LT(slide, placed.natives.size());
        const QRectF laid(box[u"x"_s].toDouble(), box[u"y"_s].toDouble(), box[u"w"_s].toDouble(),
                          box[u"h"_s].toDouble());
        const std::string where = name.toStdString() + " slide " + std::to_string(slide) + " " +
                                  box[u"tag"_s].toString().toStdString();
        std::optional<QRectF> frame;
        std::optional<double> frameScale;
        // A picture in a block's text may start where its block starts; an error box stands
        // for a block or for a picture in its text.
        const bool textPicture = box[u"tag"_s].toString().contains(u"media-picture"_s);
        const bool errorBox = box[u"tag"_s].toString().contains(u"media-error"_s);
        for (const NativeSlideElement& element : placed.natives[slide].elements) {
            const QRectF candidate(element.frame.x(), 720 - element.frame.bottom(),
                                   element.frame.width(), element.frame.height());
            if ((errorBox || (element.role == NativeSlideElement::Role::picture) == textPicture) &&
                std::abs(candidate.x() - box[u"left"_s].toDouble()) < 0.06 &&
                std::abs(candidate.y() - box[u"top"_s].toDouble()) < 0.06) {
                frame = candidate;
                frameScale = element.scale;
            }
        }
        ASSERT_TRUE(frame) << where << " was placed where the stage drew nothing";
        EXPECT_NEAR(laid.left(), frame->left(), 0.6) << where;
        EXPECT_NEAR(laid.top(), frame->top(), 0.6) << where;
        EXPECT_NEAR(laid.width(), frame->width(), 1.0) << where;
        // Pictures (diagrams, formulas, media) are drawn at their own size inside the frame.
        const QString tag = box[u"tag"_s].toString();
        const bool picture =
            tag.contains(u"diagram"_s) || tag.contains(u"formula"_s) || tag.contains(u"media"_s);
        if (picture) {
            EXPECT_LE(laid.bottom(), frame->bottom() + slack) << where;
        }
        // A diagram or a formula fills its frame as the stage draws it there.
        const bool drawing = tag.contains(u"diagram"_s) || tag.contains(u"formula"_s);
        if (drawing && box.contains(u"picture"_s)) {
            const QJsonObject drawn = box[u"picture"_s].toObject();
            const QSizeF natural(drawn[u"naturalWidth"_s].toDouble(),
                                 drawn[u"naturalHeight"_s].toDouble());
            const double scale = frameScale.value_or(1);
            const QRectF local = NativeSlideMeasurement::pictureInFrame(
                tag.contains(u"diagram"_s) ? BlockKind::mermaid : BlockKind::raw, natural,
                QRectF(0, 0, frame->width() / scale, frame->height() / scale));
            const QRectF expected(frame->x() + local.x() * scale, frame->y() + local.y() * scale,
                                  local.width() * scale, local.height() * scale);
            // As tall as the stage draws it and centred there; the width follows from the
            // picture's pixels, whose proportions are rounded.
            EXPECT_NEAR(drawn[u"y"_s].toDouble(), expected.y(), 1.0) << where;
            EXPECT_NEAR(drawn[u"h"_s].toDouble(), expected.height(), 1.0) << where;
            EXPECT_NEAR(drawn[u"x"_s].toDouble() + drawn[u"w"_s].toDouble() / 2,
                        expected.center().x(), 1.0)
                << where;
            EXPECT_NEAR(drawn[u"w"_s].toDouble(), expected.width(), expected.width() * 0.02)
                << where;
        }
        // A picture in the flow covers the frame the stage drew it in.
        if (tag.contains(u"media-block"_s) && box.contains(u"picture"_s)) {
            const QJsonObject drawn = box[u"picture"_s].toObject();
            EXPECT_NEAR(drawn[u"y"_s].toDouble(), frame->y(), 1.0) << where;
            EXPECT_NEAR(drawn[u"w"_s].toDouble(), frame->width(), 1.0) << where;
            EXPECT_NEAR(drawn[u"h"_s].toDouble(), frame->height(), 1.0) << where;
        }
        if (!picture) {
            EXPECT_NEAR(laid.bottom(), frame->bottom(), slack)
                << where << ": " << laid.height() << " tall on a frame " << frame->height()
                << " tall";
        }
        if (laid.height() > 0) {
            slides[slide].emplace_back(laid, *frame);
        }
    }
    for (std::size_t slide = 0; slide < slides.size(); ++slide) {
        const auto& boxes = slides[slide];
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (overlapping(boxes[i].first, boxes[j].first)) {
                    EXPECT_TRUE(overlapping(boxes[i].second, boxes[j].second))
                        << name.toStdString() << " slide " << slide << ": the boxes at "
                        << boxes[i].first.top() << "+" << boxes[i].first.height() << " and "
                        << boxes[j].first.top() << "+" << boxes[j].first.height() << " overlap";
                }
            }
        }
    }
}

TEST(PageInBrowser, BlocksSitOnTheStagesFrames) {
    // A heading grown to the slide's width, a slide the stage shrinks to fit, code followed
    // by a line of text, and a slide whose style rules scale its text.
    expectBlocksOnTheirFrames(u"fitting"_s, readFixture(u"fitting.md"_s), QString(), 5, 3);
    // An ordinary talk: titles, lists, tables, code, quotes and paragraphs.
    expectBlocksOnTheirFrames(u"talk"_s, readFixture(u"talk.md"_s), QString(), 5, 3);
    // Kickers, footnotes, media, diagrams and raw HTML.
    const QString fixtures = QString::fromStdString(testing::fixturePath(""));
    expectBlocksOnTheirFrames(u"tour-placed"_s, readFixture(u"tour.md"_s), fixtures, 5, 3);
    expectBlocksOnTheirFrames(u"showcase-placed"_s, readFixture(u"showcase.md"_s), fixtures, 9, 3);
    // A list indented without a parent entry, below a line of text.
    expectBlocksOnTheirFrames(u"list-without-parent"_s, u"Texto\n\n  - GitHub\n  - npm\n"_s,
                              QString(), 1, 3);
}

TEST(PageInBrowser, MarkdownAsOtherToolsWriteItTakesTheStagesRoom) {
    // A front matter with nested keys, a setext title, a lazy list line, an icon in a title,
    // struck words and a heading in a quote with a lazy line.
    const QString fixtures = QString::fromStdString(testing::fixturePath(""));
    expectBlocksOnTheirFrames(u"other-tools"_s, readFixture(u"other-tools.md"_s), fixtures, 2, 3);
}

TEST(PageInBrowser, LineBreaksAndRawHTMLTakeTheStagesRoom) {
    // "<br>" in a title, a heading, a paragraph, a list entry, a quote and a table cell; a
    // style sheet split by a blank line; a grid of cards, paragraphs with attributes, spans
    // with breaks between them and a paragraph written inside running text.
    expectBlocksOnTheirFrames(u"html-text"_s, readFixture(u"html-text.md"_s), QString(), 4, 1);
}

// Wrapped titles and headings of accented capitals with a comma and a Ç on every line, under
// a kicker, read row by row in the page and on the stage at two window sizes: every line of
// ink is a line of its own, a clear row above and below it, at the rows where the stage
// draws it.
TEST(PageInBrowser, TitleLinesKeepTheirRoomAsOnTheStage) {
    const QString source =
        u"@kicker Aula 7 — Hidráulica\n\n# AÇÃO, ESTAÇÃO, LIÇÃO, NAÇÃO, CORAÇÃO, CANÇÃO\n\n"
        "---\n\n@layout content\n@kicker Aula 2 — Método\n\n"
        "## CIÊNCIA, TÉCNICA, AÇÃO, ORGANIZAÇÃO, SEÇÃO, NAÇÃO, CANÇÃO\n\n"
        "### AÇÃO, LIÇÃO, NAÇÃO, TRAÇÃO, CORAÇÃO, ESTAÇÃO, MAÇÃ, PEÇAS, CAÇAS\n\n"
        "Texto abaixo.\n"_s;
    const auto deck = DeckParser::parse(source);
    QTemporaryDir folder;
    const QString pagePath = folder.filePath(u"titulos.html"_s);
    NativeHTMLPage::write(source, QString(), pagePath);
    for (const int width : {1280, 800}) {
        QWebEngineProfile profile;
        auto* page = new ConsolePage(&profile);
        QWebEngineView view;
        view.setPage(page);
        view.resize(width, width * 9 / 16);
        view.show();
        QEventLoop loaded;
        QObject::connect(page, &QWebEnginePage::loadFinished, &loaded, &QEventLoop::quit);
        QTimer::singleShot(30000, &loaded, &QEventLoop::quit);
        page->load(QUrl::fromLocalFile(pagePath));
        loaded.exec();
        evaluate(*page, u"document.fonts.ready.then(function () { return true; })"_s);
        for (int slide = 0; slide < 2; ++slide) {
            const std::string name =
                "titles-" + std::to_string(width) + "-" + std::to_string(slide);
            evaluate(*page, showScript(slide));
            wait(700);
            const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const NativeSlideRenderResult stage =
                NativeSlideRenderer().render(*deck, slide, QString(), {}, nullptr, nullptr, width,
                                             NativeSlideRenderer::Layer::composite, {});
            QImage both(width * 2, stage.image.height(), QImage::Format_RGB32);
            QPainter painter(&both);
            painter.drawImage(0, 0, stage.image);
            painter.drawImage(width, 0, shown);
            painter.end();
            both.save(QString::fromStdString(testing::outputPath(name + "-stage-and-page.png")));
            ASSERT_EQ(shown.width(), width) << name;
            // The text column, from a little above the kicker to a little below the last
            // block, clear of the slide's chrome.
            QRectF column;
            for (const NativeSlideElement& element : stage.elements) {
                column |= QRectF(element.frame.x(), 720 - element.frame.bottom(),
                                 element.frame.width(), element.frame.height());
            }
            const double scale = width / 1280.0;
            const QRect area = QRectF(column.x() * scale, (column.top() - 12) * scale,
                                      column.width() * scale, (column.height() + 24) * scale)
                                   .toAlignedRect();
            // The letters, not the glow the page's text shadow spreads around them.
            const QColor stageBackground = stage.image.pixelColor(2, stage.image.height() / 2);
            const QColor pageBackground = shown.pixelColor(2, shown.height() / 2);
            const auto onStage = testing::inkBands(stage.image, area, stageBackground, 100);
            const auto onPage = testing::inkBands(shown, area, pageBackground, 100);
            const std::string lines = name + ": stage" + testing::describe(onStage) + ", page" +
                                      testing::describe(onPage);
            ASSERT_FALSE(onStage.empty()) << lines;
            ASSERT_FALSE(onPage.empty()) << lines;
            // The kicker is dimmer: read fainter ink, it is a line of its own above the title,
            // a clear row between them, glow and all.
            for (const auto& [picture, background, title] :
                 {std::tuple(stage.image, stageBackground, onStage.front()),
                  std::tuple(shown, pageBackground, onPage.front())}) {
                const auto faint = testing::inkBands(picture, area, background, 60);
                std::size_t first = 0;
                while (first < faint.size() && faint[first].bottom < title.top) {
                    ++first;
                }
                ASSERT_GT(first, 0U) << lines << ": no kicker above the title";
                EXPECT_GE(faint[first].top - faint[first - 1].bottom - 1, 1)
                    << lines << ": the kicker touches the title";
            }
            // Two lines of title or more, each with its accents above it.
            EXPECT_GE(onStage.size(), 4U) << lines;
            ASSERT_EQ(onPage.size(), onStage.size()) << lines;
            for (std::size_t i = 0; i < onPage.size(); ++i) {
                EXPECT_NEAR(onPage[i].top, onStage[i].top, 2) << lines;
                EXPECT_NEAR(onPage[i].bottom, onStage[i].bottom, 2) << lines;
                if (i > 0) {
                    EXPECT_GE(onPage[i].top - onPage[i - 1].bottom - 1, 1) << lines;
                    EXPECT_GE(onStage[i].top - onStage[i - 1].bottom - 1, 1) << lines;
                }
            }
        }
        view.setPage(nullptr);
        delete page;
    }
}

TEST(PageInBrowser, MediaAndRawHTMLSitWhereTheStageDrawsThem) {
    // A captioned picture (the stage's dimmed backdrop behind the title), a background image
    // that fits, a diagram and a formula that fill their frames, raw HTML left open, a
    // self-closing div, a nested quote and a run of spaces.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage leaf(400, 300, QImage::Format_RGB32);
    leaf.fill(QColor(40, 160, 60));
    ASSERT_TRUE(leaf.save(folder.filePath(u"folha.png"_s)));
    QImage art(300, 400, QImage::Format_RGB32);
    art.fill(QColor(200, 120, 40));
    ASSERT_TRUE(art.save(folder.filePath(u"arte.png"_s)));
    const QString source = readFixture(u"placement.md"_s);
    PlacedDeck placed;
    expectBlocksOnTheirFrames(u"placement"_s, source, folder.path(), 6, 3, &placed);

    const auto deck = DeckParser::parse(source);
    const QSizeF leafSize(400, 300);
    const QSizeF artSize(300, 400);
    std::map<std::size_t, int> perSlide;
    for (const auto& entry : placed.backdrops) {
        const QJsonObject box = entry.toObject();
        const auto slide = static_cast<std::size_t>(box[u"slide"_s].toInt());
        ++perSlide[slide];
        const std::string where = "slide " + std::to_string(slide);
        const Slide& shown = *deck->slides.get()[slide];
        const auto plan = NativeSlideMediaLayout::plan(
            shown, NativeSlideMediaLayout::flowingBlocks(shown),
            NativeSlideOptions::resolve(*deck, shown).backgroundImage.value,
            NativeSlideAppearance::make(*deck, shown, NativeSlideOptions::resolve(*deck, shown)));
        ASSERT_EQ(plan.size(), 1U) << where;
        // The slot is the frame the stage reports for the medium.
        const QRectF slot(box[u"x"_s].toDouble(), box[u"y"_s].toDouble(), box[u"w"_s].toDouble(),
                          box[u"h"_s].toDouble());
        bool reported = false;
        for (const NativeSlideElement& element : placed.natives[slide].elements) {
            const QRectF frame(element.frame.x(), 720 - element.frame.bottom(),
                               element.frame.width(), element.frame.height());
            reported = reported ||
                       (element.kind == BlockKind::image && std::abs(frame.x() - slot.x()) < 0.6 &&
                        std::abs(frame.y() - slot.y()) < 0.6 &&
                        std::abs(frame.width() - slot.width()) < 1 &&
                        std::abs(frame.height() - slot.height()) < 1);
        }
        EXPECT_TRUE(reported) << where << ": slot " << slot.x() << "," << slot.y() << " "
                              << slot.width() << "x" << slot.height();
        const QRectF expected = NativeSlideMediaLayout::drawnRect(
            plan.front(), plan.front().item.path == u"folha.png"_s ? leafSize : artSize);
        EXPECT_NEAR(box[u"px"_s].toDouble(), expected.x(), 1.0) << where;
        EXPECT_NEAR(box[u"py"_s].toDouble(), expected.y(), 1.0) << where;
        EXPECT_NEAR(box[u"pw"_s].toDouble(), expected.width(), 1.0) << where;
        EXPECT_NEAR(box[u"ph"_s].toDouble(), expected.height(), 1.0) << where;
    }
    EXPECT_EQ(perSlide, (std::map<std::size_t, int>{{0, 1}, {1, 1}}));
    // The title and the page number stay over the media.
    ASSERT_GE(placed.textOnTop.size(), 2U);
    EXPECT_TRUE(placed.textOnTop[0]);
    EXPECT_TRUE(placed.textOnTop[1]);
}

QRectF rectOf(const QJsonObject& box) {
    return {box[u"x"_s].toDouble(), box[u"y"_s].toDouble(), box[u"w"_s].toDouble(),
            box[u"h"_s].toDouble()};
}

bool within(const QRectF& a, const QRectF& b, double slack) {
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.width() - b.width()) <= slack && std::abs(a.height() - b.height()) <= slack;
}

TEST(PageInBrowser, ErrorBoxesSitWhereTheStageKeepsTheirPlace) {
    // A broken diagram between two paragraphs, a missing picture behind a slide's text, a
    // missing one on the right half, and one that cannot be read at all.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile broken(folder.filePath(u"quebrada.png"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
    broken.close();
    const QString source =
        u"# Erros\n\nUm parágrafo curto.\n\n```mermaid\nnada disso -->\n```\n\nDepois do "
        "diagrama.\n\n---\n\n# Sem foto\n\nTexto da capa.\n\n![](falta.png)\n\n---\n\n## "
        "Lado\n\n![right](quebrada.png)\n\nUm texto.\n"_s;
    PlacedDeck placed;
    expectBlocksOnTheirFrames(u"errors"_s, source, folder.path(), 3, 3, &placed);
    const auto deck = DeckParser::parse(source);
    std::map<int, int> perSlide;
    for (const auto& entry : placed.errors) {
        const QJsonObject error = entry.toObject();
        const int slide = error[u"slide"_s].toInt();
        ++perSlide[slide];
        const std::string where =
            "slide " + std::to_string(slide) + " " + error[u"kind"_s].toString().toStdString();
        ASSERT_LT(std::size_t(slide), placed.natives.size());
        EXPECT_TRUE(error[u"placed"_s].toBool()) << where << " has no place of its own";
        const QRectF box = rectOf(error[u"box"_s].toObject());
        const QRectF text = rectOf(error[u"text"_s].toObject());
        if (error[u"inSlot"_s].toBool()) {
            // The slot the stage keeps for the medium.
            const Slide& shown = *deck->slides.get()[std::size_t(slide)];
            const auto options = NativeSlideOptions::resolve(*deck, shown);
            const auto plan = NativeSlideMediaLayout::plan(
                shown, NativeSlideMediaLayout::flowingBlocks(shown), options.backgroundImage.value,
                NativeSlideAppearance::make(*deck, shown, options));
            ASSERT_EQ(plan.size(), 1U) << where;
            EXPECT_TRUE(within(box, plan.front().slot, 1.0))
                << where << ": " << box.x() << "," << box.y() << " " << box.width() << "x"
                << box.height();
            EXPECT_TRUE(box.contains(text)) << where;
        } else {
            // The frame the stage drew its own error box in.
            bool onFrame = false;
            for (const NativeSlideElement& element : placed.natives[std::size_t(slide)].elements) {
                const QRectF frame(element.frame.x(), 720 - element.frame.bottom(),
                                   element.frame.width(), element.frame.height());
                onFrame = onFrame || within(box, frame, 1.0);
            }
            EXPECT_TRUE(onFrame) << where << ": " << box.x() << "," << box.y() << " " << box.width()
                                 << "x" << box.height();
        }
        // Its text crosses no text of the slide.
        for (const auto& other : placed.boxes) {
            const QJsonObject flowBox = other.toObject();
            if (flowBox[u"slide"_s].toInt() != slide ||
                flowBox[u"tag"_s].toString().contains(u"error"_s)) {
                continue;
            }
            EXPECT_FALSE(overlapping(text, rectOf(flowBox)))
                << where << " crosses " << flowBox[u"tag"_s].toString().toStdString();
        }
    }
    EXPECT_EQ(perSlide, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    // The titles stay readable.
    ASSERT_EQ(placed.textOnTop.size(), 3U);
    for (const bool onTop : placed.textOnTop) {
        EXPECT_TRUE(onTop);
    }
}

// The page number and the hint stay on their line, uncovered, at every slide count: the
// navigation keeps to the stage's room between them, in the stage's form.
TEST(PageInBrowser, TheFooterKeepsItsRoomAtEverySlideCount) {
    for (const int count : {10, 48, 90, 300}) {
        const QString name = u"class-%1"_s.arg(count);
        const QString source = testing::longClassSource(count);
        const PlacedDeck placed = placedDeck(name, source, QString(), count == 300 ? 1 : 6);
        const auto deck = DeckParser::parse(source);
        ASSERT_EQ(placed.footers.size(), count);
        for (const auto& entry : placed.footers) {
            const QJsonObject footer = entry.toObject();
            const int slide = footer[u"slide"_s].toInt();
            const std::string where = name.toStdString() + " slide " + std::to_string(slide);
            const QRectF counter = rectOf(footer[u"counter"_s].toObject());
            const QRectF nav = rectOf(footer[u"nav"_s].toObject());
            const QRectF hint = rectOf(footer[u"hint"_s].toObject());
            EXPECT_LT(counter.height(), 24) << where << ": the page number wraps";
            EXPECT_NEAR(counter.x(), 52, 0.5) << where;
            EXPECT_NEAR(hint.right(), 1228, 0.5) << where;
            EXPECT_GE(nav.left(), counter.right() + 8) << where;
            EXPECT_LE(nav.right(), hint.left() - 8) << where;
            // Where the stage draws its row.
            const Slide& shown = *deck->slides.get()[std::size_t(slide)];
            const auto options = NativeSlideOptions::resolve(*deck, shown);
            const NativeSlideChrome::Layout chrome = NativeSlideChrome::layout(
                *deck, shown, slide, NativeSlideAppearance::make(*deck, shown, options), options);
            ASSERT_FALSE(chrome.progress.empty()) << where;
            EXPECT_NEAR(nav.left(), chrome.progress.front().frame.left(), 1.5) << where;
            EXPECT_NEAR(nav.right(), chrome.progress.back().frame.right(), 1.5) << where;
        }
    }
}

TEST(PageInBrowser, EveryPictureTakesTheStagesFrame) {
    // A picture with a comment or another tool's attribute list after it, in a list entry,
    // a quote and a table cell, inside a link, and as <img> alone, in a div and in running
    // text.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"imagens"_s));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 144, 255));
    for (const QString& name :
         {u"foto.png"_s, u"imagens/peso.png"_s, u"imagens/c4.png"_s, u"imagens/logo.png"_s}) {
        ASSERT_TRUE(picture.save(folder.filePath(name)));
    }
    const QStringList bodies{
        u"![](imagens/peso.png) <!-- .element width=\"60%\" -->\n\nNotas abaixo."_s,
        u"![texto alternativo](imagens/peso.png) <!-- c -->"_s,
        u"![Sistema](imagens/c4.png){ width=70% }"_s,
        u"- ![pic_middle_med](foto.png)\n- Um item de texto"_s,
        u"> Uma citação ![foto](foto.png) no meio"_s,
        u"| Nome | Foto |\n|---|---|\n| um | ![celula](foto.png) |"_s,
        u"[![](imagens/logo.png)](https://exemplo.org)\n\nDepois do logo."_s,
        u"<img src=\"foto.png\" width=\"200\">"_s,
        u"<div>\n<img src=\"foto.png\" width=\"200\">\n</div>"_s,
        u"Veja <img src=\"foto.png\" width=\"100\"> aqui, e ![grande](foto.png){ width=50% } "
        "também."_s,
    };
    QStringList slides;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        slides << u"# Caso %1\n\n"_s.arg(i + 1) + bodies[i] + u'\n';
    }
    const QString source = slides.join(u"\n---\n\n"_s);
    PlacedDeck placed;
    expectBlocksOnTheirFrames(u"pictures"_s, source, folder.path(), int(bodies.size()), 3, &placed);
    ASSERT_EQ(placed.natives.size(), std::size_t(bodies.size()));

    std::map<int, std::vector<QRectF>> pagePictures;
    for (const auto& entry : placed.pictures) {
        const QJsonObject picture = entry.toObject();
        EXPECT_TRUE(picture[u"src"_s].toString().startsWith(u"data:image/"_s))
            << "slide " << picture[u"slide"_s].toInt() << " has a picture without its address";
        pagePictures[picture[u"slide"_s].toInt()].push_back(rectOf(picture));
    }
    for (std::size_t slide = 0; slide < placed.natives.size(); ++slide) {
        const std::string where = "slide " + std::to_string(slide + 1);
        std::vector<QRectF> pictures;   // pictures in text: the page draws them on the frame
        std::vector<QRectF> backdrops;  // pictures on their own: the page draws them in the slot
        for (const NativeSlideElement& element : placed.natives[slide].elements) {
            const QRectF frame(element.frame.x(), 720 - element.frame.bottom(),
                               element.frame.width(), element.frame.height());
            if (element.role == NativeSlideElement::Role::picture) {
                pictures.push_back(frame);
            } else if (element.kind == BlockKind::image) {
                backdrops.push_back(frame);
            }
        }
        const std::vector<QRectF>& page = pagePictures[int(slide)];
        EXPECT_EQ(page.size(), pictures.size() + backdrops.size()) << where;
        EXPECT_FALSE(pictures.empty() && backdrops.empty()) << where << ": the stage drew none";
        for (const QRectF& frame : pictures) {
            const bool drawn = std::any_of(page.begin(), page.end(), [&](const QRectF& box) {
                return within(box, frame, 1.0);
            });
            EXPECT_TRUE(drawn) << where << ": no picture on " << frame.x() << "," << frame.y()
                               << " " << frame.width() << "x" << frame.height();
        }
        // (Where the page draws a picture in its slot is held to the stage elsewhere.)
        for (const QRectF& frame : backdrops) {
            const bool inside = std::any_of(page.begin(), page.end(), [&](const QRectF& box) {
                return frame.contains(box.center());
            });
            EXPECT_TRUE(inside) << where;
        }
        for (const QRectF& frame : pictures) {
            EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(frame)) << where << " off the slide";
        }
    }
}

// Pictures that give up their size for the words, and the rows of a paragraph of logos: the
// page draws each where the stage does, the logos in the stage's cells.
TEST(PageInBrowser, ShrunkPicturesAndRowsOfLogosTakeTheStagesPlaces) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"logos"_s));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 144, 255));
    ASSERT_TRUE(picture.save(folder.filePath(u"foto.png"_s)));
    QString logos;
    for (int i = 0; i < 8; ++i) {
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(QColor::fromHsv(i * 45, 200, 230));
        ASSERT_TRUE(logo.save(folder.filePath(u"logos/%1.png"_s.arg(i))));
        logos +=
            u"![inline](logos/%1.png)"_s.arg(i) + (i == 1 || i == 3 || i == 7 ? u"\n"_s : u" "_s);
    }
    const QStringList bodies{
        logos,
        u"- ![](foto.png) Base dez\n- ![](foto.png) Unidades\n- ![](foto.png) Dezenas\n"
        "- ![](foto.png) Centenas"_s,
        u"| Figura | Nome |\n|---|---|\n| ![](foto.png) | Base dez |\n| ![](foto.png) | Unidades "
        u"|\n"
        "| ![](foto.png) | Dezenas |"_s,
        u"- ![icone 20%](foto.png) Base dez\n- Unidades"_s,
    };
    QStringList slides;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        slides << u"## Caso %1\n\n"_s.arg(i + 1) + bodies[i] + u'\n';
    }
    PlacedDeck placed;
    expectBlocksOnTheirFrames(u"shrunk-pictures"_s, slides.join(u"\n---\n\n"_s), folder.path(),
                              int(bodies.size()), 3, &placed);
    ASSERT_EQ(placed.natives.size(), std::size_t(bodies.size()));
    std::map<int, std::vector<QRectF>> pagePictures;
    for (const auto& entry : placed.pictures) {
        const QJsonObject box = entry.toObject();
        pagePictures[box[u"slide"_s].toInt()].push_back(rectOf(box));
    }
    for (std::size_t slide = 0; slide < placed.natives.size(); ++slide) {
        const std::string where = "slide " + std::to_string(slide + 1);
        std::vector<QRectF> frames;
        for (const NativeSlideElement& element : placed.natives[slide].elements) {
            if (element.role == NativeSlideElement::Role::picture) {
                frames.emplace_back(element.frame.x(), 720 - element.frame.bottom(),
                                    element.frame.width(), element.frame.height());
            }
        }
        const std::vector<QRectF>& page = pagePictures[int(slide)];
        EXPECT_EQ(frames.size(), slide == 0 ? 8U : slide == 3 ? 1U : slide == 1 ? 4U : 3U) << where;
        EXPECT_EQ(page.size(), frames.size()) << where;
        for (const QRectF& frame : frames) {
            EXPECT_LE(frame.bottom(), 596.5) << where;
            // A logo is fitted, centred, in its cell; a picture in text covers its frame.
            const bool drawn = std::any_of(page.begin(), page.end(), [&](const QRectF& box) {
                return slide == 0 ? std::abs(box.center().x() - frame.center().x()) < 1 &&
                                        std::abs(box.center().y() - frame.center().y()) < 1 &&
                                        std::abs(box.height() -
                                                 std::min(frame.width(), frame.height())) < 1
                                  : within(box, frame, 1.0);
            });
            EXPECT_TRUE(drawn) << where << ": no picture on " << frame.x() << "," << frame.y()
                               << " " << frame.width() << "x" << frame.height();
        }
    }
}

// A picture in a list entry waits for its entry's build step, as on the stage: at every step
// of the presentation the page shows the pictures the stage draws, where it draws them, and
// no other. The second slide's list follows another one, so its entries are counted on.
TEST(PageInBrowser, PicturesInListEntriesWaitForTheirStep) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 144, 255));
    ASSERT_TRUE(picture.save(folder.filePath(u"foto.png"_s)));
    const QString source =
        u"[.build-lists: true]\n\n## Passos\n\n- Primeiro passo\n"
        "- ![foto](foto.png) Segundo passo\n- Terceiro passo ![foto](foto.png)\n\n---\n\n"
        "[.build-lists: true]\n\n## Duas listas\n\n- Um\n- Dois\n\n"
        "1. Três ![foto](foto.png)\n2. Quatro\n"_s;
    const QString pagePath = QString::fromStdString(testing::outputPath("build-steps.html"));
    NativeHTMLPage::write(source, folder.path(), pagePath);
    const auto deck = DeckParser::parse(source);
    const NativeSlideTimeline timeline(deck, NativeSlideTimeline::Mode::presentation);
    const std::vector<SlideFrame> frames = timeline.frames();
    ASSERT_EQ(frames.size(), 4U + 5U);

    QWebEngineProfile profile;
    auto* page = new ConsolePage(&profile);
    QWebEngineView view;
    ASSERT_TRUE(openPage(view, *page, pagePath));
    for (const SlideFrame& frame : frames) {
        const std::string where =
            "slide " + std::to_string(frame.index) + " step " + std::to_string(frame.step);
        EXPECT_EQ(
            evaluate(*page,
                     u"document.querySelector('section.slide.active').getAttribute('data-id')"_s)
                .toString(),
            QString::number(frame.index))
            << where;
        const NativeSlideVisibility visibility = timeline.visibility(frame);
        const NativeSlideRenderResult stage =
            NativeSlideRenderer().render(*deck, int(frame.index), folder.path(), {}, &visibility,
                                         nullptr, 1280, NativeSlideRenderer::Layer::composite, {});
        std::vector<QRectF> drawn;
        for (const NativeSlideElement& element : stage.elements) {
            if (element.role == NativeSlideElement::Role::picture) {
                drawn.emplace_back(element.frame.x(), 720 - element.frame.bottom(),
                                   element.frame.width(), element.frame.height());
            }
        }
        const QJsonArray shown =
            QJsonDocument::fromJson(
                evaluate(*page, QString::fromLatin1(visiblePicturesScript)).toString().toUtf8())
                .array();
        EXPECT_EQ(std::size_t(shown.size()), drawn.size()) << where;
        for (const QRectF& box : drawn) {
            const bool onFrame = std::any_of(shown.begin(), shown.end(), [&](const auto& entry) {
                return within(rectOf(entry.toObject()), box, 1.0);
            });
            EXPECT_TRUE(onFrame) << where << ": no picture on " << box.x() << "," << box.y();
        }
        QImage both(2560, 720, QImage::Format_RGB32);
        QPainter painter(&both);
        painter.drawImage(0, 0, stage.image);
        painter.drawImage(1280, 0, view.grab().toImage());
        painter.end();
        both.save(QString::fromStdString(
            testing::outputPath("build-steps-" + std::to_string(frame.index) + "-" +
                                std::to_string(frame.step) + "-stage-and-page.png")));
        QTest::keyClick(view.focusProxy(), Qt::Key_Right);
        wait(100);
    }
    view.setPage(nullptr);
    delete page;
}

// The cells of a table take the stage's columns, which share the width out by what the
// cells hold as written (the browser's own layout shares it by what they show), so the
// header and a picture in a cell stand where the stage draws them.
TEST(PageInBrowser, TableCellsTakeTheStagesColumns) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 144, 255));
    ASSERT_TRUE(picture.save(folder.filePath(u"foto.png"_s)));
    // The long first column leaves the years a column narrower than they are. The picture
    // stands in the last row, so the rows above it are as the stage lays them out without
    // reading it.
    const QString source =
        u"## Linguagens\n\n| Linguagem | Ano | Marca |\n|---|:---:|---|\n"
        "| C, a de sistemas, de onde vieram quase todas as outras linguagens que usamos hoje | 1972 | curta |\n| **Python** | 1991 | ![marca](foto.png) |\n"_s;
    PlacedDeck placed;
    expectBlocksOnTheirFrames(u"table-columns"_s, source, folder.path(), 1, 3, &placed);
    ASSERT_EQ(placed.natives.size(), 1U);

    const auto deck = DeckParser::parse(source);
    const Slide& slide = *deck->slides.get().front();
    const auto table =
        std::find_if(slide.blocks.get().begin(), slide.blocks.get().end(),
                     [](const auto& block) { return block->kind.get() == BlockKind::table; });
    ASSERT_NE(table, slide.blocks.get().end());
    std::optional<QRectF> frame;
    double scale = 1;
    std::vector<QRectF> pictures;
    for (const NativeSlideElement& element : placed.natives.front().elements) {
        const QRectF box(element.frame.x(), 720 - element.frame.bottom(), element.frame.width(),
                         element.frame.height());
        if (element.role == NativeSlideElement::Role::picture) {
            pictures.push_back(box);
        } else if (element.kind == BlockKind::table) {
            frame = box;
            scale = element.scale;
        }
    }
    ASSERT_TRUE(frame);
    ASSERT_EQ(pictures.size(), 1U);
    const auto options = NativeSlideOptions::resolve(*deck, slide);
    const NativeTableBlock::TableLayout layout = NativeTableBlock::tableLayout(
        **table, frame->width() / scale, NativeSlideAppearance::make(*deck, slide, options));
    ASSERT_EQ(layout.columnWidths.size(), 3U);
    std::vector<double> lefts{frame->x()};
    for (const double width : layout.columnWidths) {
        lefts.push_back(lefts.back() + width * scale);
    }
    std::vector<double> tops{frame->y()};
    for (const double height : layout.rowHeights) {
        tops.push_back(tops.back() + height * scale);
    }
    // The last row holds the picture, as tall as the stage makes it.
    tops.back() = frame->bottom();

    ASSERT_EQ(placed.cells.size(), 9);
    for (const auto& entry : placed.cells) {
        const QJsonObject cell = entry.toObject();
        const auto row = std::size_t(cell[u"row"_s].toInt());
        const auto column = std::size_t(cell[u"column"_s].toInt());
        const QRectF stage(lefts[column], tops[row], lefts[column + 1] - lefts[column],
                           tops[row + 1] - tops[row]);
        const QRectF box = rectOf(cell);
        EXPECT_TRUE(within(box, stage, 1.0))
            << "cell " << row << "," << column << ": " << box.x() << "," << box.y() << " "
            << box.width() << "x" << box.height() << " on the stage " << stage.x() << ","
            << stage.y() << " " << stage.width() << "x" << stage.height();
        // What a cell holds starts at the top of its row inside the stage's inset, and a word
        // wider than its column is broken inside it.
        EXPECT_NEAR(cell[u"top"_s].toDouble(), stage.y() + layout.verticalInset * scale, 3.0)
            << "cell " << row << "," << column;
        EXPECT_LE(cell[u"right"_s].toDouble(), stage.right() - layout.horizontalInset * scale + 0.1)
            << "cell " << row << "," << column;
    }
    const bool onFrame = std::any_of(
        placed.pictures.begin(), placed.pictures.end(),
        [&](const auto& entry) { return within(rectOf(entry.toObject()), pictures.front(), 1.0); });
    EXPECT_TRUE(onFrame) << "the picture is off " << pictures.front().x() << ","
                         << pictures.front().y();
}

// Pictures at an address, served on loopback: those fetched are drawn on the stage's frames,
// in running text too; those that cannot be fetched show the same "Imagem indisponível" box
// where the stage shows it, in a line of text or in the slot of a slide medium, never over
// the title.
TEST(PageInBrowser, RemotePicturesTakeTheStagesFrameOrItsBox) {
    testing::LoopbackHTTPServer server;
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 144, 255));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    server.answer(u"/foto.png"_s, {200, "image/png", png});
    const QString found = server.url(u"/foto.png"_s).toString();
    const QString missing = server.url(u"/falta.png"_s).toString();
    const QString source =
        u"# Capa do curso\n\n![](%2)\n\n---\n\n# Remotas\n\n- ![foto](%1)\n- Veja <img "
        "src=\"%1\" width=\"100\"> aqui\n\n> ![fora do ar](%2)\n\n---\n\n## Lado\n\nUm "
        "texto.\n\n![left](%2)\n"_s.arg(found, missing);
    PlacedDeck placed;
    expectBlocksOnTheirFrames(u"remote"_s, source, QString(), 3, 3, &placed);
    ASSERT_EQ(placed.natives.size(), 3U);

    // The fetched pictures, on the stage's frames.
    std::map<int, std::vector<QRectF>> pagePictures;
    for (const auto& entry : placed.pictures) {
        const QJsonObject shown = entry.toObject();
        EXPECT_TRUE(shown[u"src"_s].toString().startsWith(u"data:image/"_s));
        pagePictures[shown[u"slide"_s].toInt()].push_back(rectOf(shown));
    }
    // Every box on the stage's frame of it: the picture's in text, the box's in a slot.
    std::map<int, std::vector<QRectF>> pageBoxes;
    for (const auto& entry : placed.errors) {
        const QJsonObject error = entry.toObject();
        EXPECT_TRUE(error[u"placed"_s].toBool());
        EXPECT_FALSE(error[u"inSlot"_s].toBool());
        pageBoxes[error[u"slide"_s].toInt()].push_back(rectOf(error[u"box"_s].toObject()));
    }
    for (std::size_t slide = 0; slide < placed.natives.size(); ++slide) {
        const std::string where = "slide " + std::to_string(slide + 1);
        std::vector<QRectF> fetched;
        std::vector<QRectF> boxes;
        for (const NativeSlideElement& element : placed.natives[slide].elements) {
            const QRectF frame(element.frame.x(), 720 - element.frame.bottom(),
                               element.frame.width(), element.frame.height());
            if (element.role == NativeSlideElement::Role::unavailableMedium ||
                (element.role == NativeSlideElement::Role::picture && element.source == missing)) {
                boxes.push_back(frame);
            } else if (element.role == NativeSlideElement::Role::picture) {
                fetched.push_back(frame);
            }
            if (element.role == NativeSlideElement::Role::unavailableMedium) {
                for (const NativeSlideElement& other : placed.natives[slide].elements) {
                    if (other.role != NativeSlideElement::Role::unavailableMedium) {
                        const QRectF block(other.frame.x(), 720 - other.frame.bottom(),
                                           other.frame.width(), other.frame.height());
                        EXPECT_FALSE(overlapping(frame, block)) << where;
                    }
                }
            }
        }
        EXPECT_EQ(boxes.size(), 1U) << where;
        EXPECT_EQ(fetched.size(), slide == 1 ? 2U : 0U) << where;
        const auto matches = [](const std::vector<QRectF>& page, const QRectF& frame) {
            return std::any_of(page.begin(), page.end(),
                               [&](const QRectF& box) { return within(box, frame, 1.0); });
        };
        EXPECT_EQ(pagePictures[int(slide)].size(), fetched.size()) << where;
        for (const QRectF& frame : fetched) {
            EXPECT_TRUE(matches(pagePictures[int(slide)], frame)) << where;
        }
        EXPECT_EQ(pageBoxes[int(slide)].size(), boxes.size()) << where;
        for (const QRectF& frame : boxes) {
            EXPECT_TRUE(matches(pageBoxes[int(slide)], frame))
                << where << ": no box on " << frame.x() << "," << frame.y() << " " << frame.width()
                << "x" << frame.height();
        }
    }
    // The titles stay readable.
    ASSERT_EQ(placed.textOnTop.size(), 3U);
    for (const bool onTop : placed.textOnTop) {
        EXPECT_TRUE(onTop);
    }
}

TEST(PageInBrowser, TextWrittenElsewhereTakesTheStagesRoom) {
    // Comments beside list items, quote lines and table cells, a quote of two paragraphs
    // and keycap emoji: the same lines on the page as on the stage.
    expectBlocksOnTheirFrames(u"written-elsewhere"_s,
                              u"## Escrito em outro lugar\n\n- <!-- nota --> item um\n"
                              "- item dois <!-- nota -->\n- 1\uFE0F\u20E3 2\uFE0F\u20E3 "
                              "3\uFE0F\u20E3 passos\n\n> Primeiro parágrafo.\n>\n"
                              "> Segundo parágrafo.\n> — Cícero <!-- fonte -->\n\n"
                              "| Termo | Nota |\n|---|---|\n| a <!-- b --> | c |\n"_s,
                              QString(), 1, 3);
}

TEST(PageInBrowser, SeedDecksStandAlone) {
    const QString fixtures = QString::fromStdString(testing::fixturePath(""));
    checkDeck(u"tour"_s, readFixture(u"tour.md"_s), fixtures, 5);
    checkDeck(u"showcase"_s, readFixture(u"showcase.md"_s), fixtures, 9);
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
    // The stage's renders read the decks' pictures as the program does.
    lumora::NativeMediaSourceResolver::installInRenderer();
    return RUN_ALL_TESTS();
}
