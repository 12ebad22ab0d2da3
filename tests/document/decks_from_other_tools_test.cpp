// Example and starter decks that other slide tools ship, kept unchanged under
// fixtures/decks_from_other_tools (SOURCES.md there names each package, file and licence),
// held to a reading of each by hand against what its own tool documents: every slide its
// author wrote and no other, no header line or markup drawn as text, every picture drawn;
// then saved as a package in another folder, the source folder gone, reopened, drawn and
// exported as the portable page with every picture in it.
//
// What differs only because the other tool has a feature this program does not offer is
// listed beside its deck and not counted. What this program still reads wrongly, and is
// being mended elsewhere, is listed in `knownGaps` below and skipped.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "document/file/deck_document.h"
#include "document/file/document_content_type.h"
#include "document/file/platform_document.h"
#include "document/project/lumora_project.h"
#include "engine/native_slide_asset_loader.h"
#include "engine/renderer_media_resolution.h"
#include "export/html/native_html_page.h"
#include "package_support.h"
#include "render/slide/options.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

using testing::Scratch;

// A feature of the other tool that this program does not offer, and what it changes here:
// the slides it adds (or, negative, leaves out or joins) and the text it leaves drawn as
// written.
struct Unclaimed {
    const char* feature;
    int slides = 0;
    std::vector<const char*> shown = {};
};

// A slide as this program lists it (its first title or heading, else its first words);
// `asWritten` marks a slide whose text is only another tool's markup drawn as written (its
// front matter, say), which the markup check leaves alone.
struct Listed {
    const char* title;
    bool asWritten = false;
};
constexpr bool asWritten = true;

struct Reading {
    const char* folder;  // under fixtures/decks_from_other_tools
    const char* file;
    const char* tool;
    // How many slides the deck's own tool makes of it.
    int ownSlides;
    std::vector<Listed> slides;
    // Local pictures drawn on the slides.
    int pictures;
    // Pictures not drawn, each as written: remote ones (this test runs offline, so they stand
    // as unavailable, in the page too) and those an unclaimed feature places.
    std::vector<const char*> notDrawn;
    std::vector<Unclaimed> unclaimed;
    // Markup the author escaped, drawn as written.
    std::vector<const char*> literal = {};
    // The notice of a save that leaves out pictures an unclaimed feature names.
    const char* skipped = "";
};

// The Slidev decks: a slide's own front matter, between "---" lines, is one more slide here.
Unclaimed slideFrontMatter(int slides) {
    return {
        "Slidev: a slide's own front matter (layout, class, image…) between \"---\" lines, "
        "drawn here as a slide of its own",
        slides};
}

const std::vector<Reading>& readings() {
    static const std::vector<Reading> all = {
        {"slidev_starter",
         "slides.md",
         "Slidev",
         16,
         {{"Welcome to Slidev"},
          {"transition: fade-out", asWritten},
          {"What is Slidev?"},
          {"transition: slide-up", asWritten},
          {"Navigation"},
          {"layout: two-cols", asWritten},
          {"Table of contents"},
          {"layout: image-right", asWritten},
          {"Code"},
          {"level: 2", asWritten},
          {"Shiki Magic Move"},
          {"Components"},
          {"class: px-20", asWritten},
          {"Themes"},
          {"Clicks Animations"},
          {"Motions"},
          {"$\\LaTeX$"},
          {"Diagrams"},
          {"foo: bar", asWritten},
          {"Draggable Elements"},
          {"src: ./pages/imported-slides.md", asWritten},
          {"Monaco Editor"},
          {"layout: center", asWritten},
          {"Learn More"}},
         0,
         {"https://sli.dev/assets/arrow-bottom-left.svg",
          "https://github.com/slidevjs/themes/blob/main/screenshots/theme-default/01.png?raw=true",
          "https://github.com/slidevjs/themes/blob/main/screenshots/theme-seriph/01.png?raw=true",
          "https://sli.dev/logo-square.png", "https://sli.dev/logo-circle.png",
          "https://sli.dev/logo-triangle.png", "https://sli.dev/logo.png"},
         {slideFrontMatter(9),
          {"Slidev: \"src:\" in a slide's front matter brings in the slides of another file "
           "(imported-slides.md, one slide)",
           -1},
          {"Slidev: Vue components, UnoCSS attributes and directives (v-click, v-motion, "
           "v-drag) in raw HTML, a layout's named slots (\"::right::\"), code blocks that "
           "step or run (magic-move, monaco); the cover picture named by the header's "
           "\"background\" and a layout's \"image\"",
           0,
           {"::right::"}}}},
        {"slidev_starter", "imported-slides.md", "Slidev", 1, {{"Imported Slides"}}, 0, {}, {}},
        {"slidev_theme_default",
         "example.md",
         "Slidev",
         10,
         {{"Presentation title"},
          {"Slide Title"},
          {"layout: image-right", asWritten},
          {"Slide Title"},
          {"layout: section", asWritten},
          {"Section Title"},
          {"layout: statement", asWritten},
          {"Statement"},
          {"layout: fact", asWritten},
          {"100%"},
          {"layout: quote", asWritten},
          {"\"Notable quote\""},
          {"layout: image-left", asWritten},
          {"Code"},
          {"layout: center", asWritten},
          {"Learn More"},
          {"H1"}},
         0,
         {},
         {slideFrontMatter(7),
          {"Slidev: the pictures of the cover (\"background\") and of the image layouts", 0}}},
        {"slidev_theme_seriph",
         "example.md",
         "Slidev",
         9,
         {{"Presentation title"},
          {"Slide Title"},
          {"layout: image-right", asWritten},
          {"Slide Title"},
          {"layout: section", asWritten},
          {"Section Title"},
          {"layout: statement", asWritten},
          {"Statement"},
          {"layout: fact", asWritten},
          {"100%"},
          {"layout: quote", asWritten},
          {"\"Notable quote\""},
          {"layout: image-left", asWritten},
          {"Code"},
          {"layout: center", asWritten},
          {"Learn More"}},
         0,
         {},
         {slideFrontMatter(7),
          {"Slidev: the pictures of the cover (\"background\") and of the image layouts", 0}}},
        {"slidev_theme_apple_basic",
         "example.md",
         "Slidev",
         13,
         {{"Presentation title"},
          {"layout: intro-image", asWritten},
          {"<div class=\"absolute top-10\">"},
          {"layout: intro-image-right", asWritten},
          {"Slide Title"},
          {"layout: image-right", asWritten},
          {"Slide Title"},
          {"Slide Title"},
          {"layout: bullets", asWritten},
          {"Slide bullet text"},
          {"layout: section", asWritten},
          {"Section Title"},
          {"layout: statement", asWritten},
          {"Statement"},
          {"layout: fact", asWritten},
          {"100%"},
          {"layout: quote", asWritten},
          {"\"Notable quote\""},
          // Two slides of pictures that their layouts place: the front matter is all they hold.
          {"layout: 3-images", asWritten},
          {"layout: image", asWritten},
          {"layout: center", asWritten},
          {"Learn More"}},
         0,
         {},
         {slideFrontMatter(9),
          {"Slidev: the pictures of the image layouts (intro-image, image-right, 3-images, "
           "image)",
           0}}},
        {"slidev_theme_bricks",
         "example.md",
         "Slidev",
         8,
         {{"Presentation title"},
          {"layout: intro", asWritten},
          {"Slidev Theme Bricks"},
          {"Slide Title"},
          {"layout: section", asWritten},
          {"Lorem ipsum dolor sit"},
          {"layout: items", asWritten},
          {"Lorem ipsum"},
          {"layout: quote", asWritten},
          {"Lorem ipsum"},
          {"layout: fact", asWritten},
          {"Lorem ipsum"},
          {"layout: statement", asWritten},
          {"Thanks"}},
         0,
         {},
         {slideFrontMatter(6),
          {"Slidev: a layout's named slots (\"::right::\", \"::items::\") and the theme's Vue "
           "components",
           0,
           {"::right::", "::items::"}}}},
        {"slidev_theme_shibainu",
         "example.md",
         "Slidev",
         14,
         {{"Presentation title"},
          {"Layout default"},
          {"layout: center", asWritten},
          {"Layout center"},
          {"layout: section", asWritten},
          {"Layout section"},
          {"layout: default-2", asWritten},
          {"Layout default-2"},
          {"layout: default-3", asWritten},
          {"<div class=\"grid grid-cols-3 gap-4 text-center w-140 m-auto\">"},
          {"layout: right", asWritten},
          {"Layout right"},
          {"layout: section-2", asWritten},
          {"Section 2"},
          {"layout: default-4", asWritten},
          {"Layout default-4"},
          {"layout: default-5", asWritten},
          {"Layout default-5"},
          {"layout: default-6", asWritten},
          {"Layout default-6"},
          {"layout: default-7", asWritten},
          {"Layout default-7"},
          {"layout: section-3", asWritten},
          {"Section 3"},
          {"layout: quote", asWritten},
          {"Thanks"}},
         0,
         {},
         {slideFrontMatter(12)}},
        {"slidev_theme_academic",
         "example.md",
         "Slidev",
         8,
         {{"cover"},
          {"layout: table-of-contents", asWritten},
          {"table-of-contents"},
          {"layout: index", asWritten},
          {"index"},
          {"layout: figure", asWritten},
          {"figure"},
          {"layout: figure-side", asWritten},
          {"figure-side"},
          {"layout: center", asWritten},
          {"Footnotes & Footnote"},
          {"layout: center", asWritten},
          {"Pagination"},
          {"layout: index", asWritten},
          {"index"}},
         0,
         {"/box.svg"},
         {slideFrontMatter(7),
          {"Slidev: \"/box.svg\" and the header's cover picture name files of the deck's "
           "\"public\" folder from the site's root; the figure layouts' pictures",
           0}},
         {},
         "Projeto salvo sem algumas mídias: A mídia usa um caminho inseguro: /box.svg."},
        {"slidev_theme_dracula",
         "layouts.md",
         "Slidev",
         10,
         {{"Cover Layout"},
          {"layout: author", asWritten},
          {"JD Solanki"},
          {"Default Layout"},
          {"layout: image-right", asWritten},
          {"Image Right"},
          {"layout: image-left", asWritten},
          {"Image Left"},
          {"layout: section", asWritten},
          {"Section Layout"},
          {"layout: statement", asWritten},
          {"Statement Layout"},
          {"layout: fact", asWritten},
          {"100%"},
          {"layout: quote", asWritten},
          {"\"Quote Layout\""},
          {"layout: center", asWritten},
          {"Learn More"}},
         0,
         {"https://github.com/jd-solanki.png?size=100"},
         {slideFrontMatter(8), {"Slidev: the pictures of the image layouts", 0}}},
        {"remark_backslide",
         "presentation.md",
         "remark",
         4,
         {{"<!-- This slide will serve as the base layout for all your slides -->", asWritten},
          {"{{title}}"},
          {"The basics"},
          {"There's more"},
          {"And more..."}},
         0,
         {},
         {{"remark: a first slide with \"layout: true\" is the layout of the slides after it, "
           "not a slide",
           1},
          {"remark: slide properties (\"class: impact\") at a slide's top, \"--\" lines "
           "showing a slide in steps, \"{{title}}\" templates and \".name[…]\" classes",
           0,
           {"class: impact", "--", "–", ".alt[", ".big[", ".col-6[", "]"}}}},
        {"cleaver",
         "basic.md",
         "Cleaver",
         5,
         {{"Cleaver 101"}},
         0,
         {"https://github.global.ssl.fastly.net/images/modules/logos_page/GitHub-Logo.png"},
         {{"Cleaver: \"--\" lines between slides (the five slides are one here)", -4, {"--", "–"}},
          {"Cleaver: a header of YAML with keys nested under \"author\" and no fence (the "
           "lines after \"author:\" are text here)",
           0,
           {"name: Jordan Scales", "twitter: jdan", "url: http://jordanscales.com",
            "output: basic.html"}}}},
        {"fusuma", "0-slide.md", "Fusuma", 2, {{"Hello😃"}, {"Bye👋"}}, 0, {}, {}},
        {"mdx_deck",
         "hello.mdx",
         "MDX Deck",
         6,
         {{"Hello"},
          {"This is MDX Deck v4"},
          {"What's New"},
          {"<img"},
          {"import React from 'react'"},
          {"Get Started :sunglasses:"}},
         0,
         {"https://images.unsplash.com/"
          "photo-1485881374599-20e5ddb80d84?ixlib=rb-1.2.1&q=80&fm=jpg&crop=entropy&cs="
          "tinysrgb&w=1080&fit=max&ixid=eyJhcHBfaWQiOjF9"},
         {{"MDX Deck: JSX components (<Head>, <Header>, <Notes>, <StepList>) and emoji "
           "shortcodes",
           0,
           {":sunglasses:"}}}},
        {"revealjs",
         "example.md",
         "reveal.js",
         7,
         {{"Markdown Demo"}},
         0,
         {"https://s3.amazonaws.com/static.slid.es/logo/v2/slides-symbol-512x512.png"},
         {{"reveal.js: slides cut at runs of blank lines (the page's data-separator), notes "
           "after \"Note:\" and slide attributes in comments",
           -6,
           {"Note:"}}}},
        {"revealjs",
         "simple.md",
         "reveal.js",
         3,
         {{"Slide 1.1"}},
         0,
         {},
         {{"reveal.js: slides cut at runs of blank lines (the page's data-separator)", -2}}},
        {"mdp",
         "sample.md",
         "mdp",
         20,
         {{"-> mdp <-"},
          {"-> # Supported markdown formatting <-"},
          {"first-level"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting's <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> # Supported markdown formatting <-"},
          {"-> ## More information about markdown <-"},
          {"-> # Support for UTF-8 special characters <-"},
          {"-> # Suspend your presentation for hands-on examples <-"},
          {"-> # Convert your presentation to PDF <-"},
          {"-> ## Last words <-"}},
         0,
         {},
         {{"mdp: \"%title:\" header lines, \"-> … <-\" centring (with a heading inside it), "
           "\"<br>\" pauses; a \"^\" pause opens the presenter notes here, which take the "
           "list items after it (slide 13)",
           0,
           {"%title: mdp - Sample Presentation", "%author: visit1985", "%date: 2016-02-07", "-> # ",
            "-> ## ", "^"}},
          {"Markdown: code indented by four spaces (drawn as text here, slides 6 and 19) and a "
           "heading underlined by \"---\" (a separator here, slide 4)",
           0}},
         {"* * *", "************************", "# first-level", "~~~ {.numberLines}", "```",
          "[Google](http://www.google.com/)", "\\*special\\*", "**", "\\---",
          "~~~~~~~~~~~~~~~~~~"}},
        {"pampi",
         "pampi-notes.md",
         "PAMPI",
         6,
         {{"{.step data-y=-2000}"}},
         2,
         {},
         {{"PAMPI: a slide at each \"#\" heading (the six steps are one here), its attributes "
           "on the heading, and notes in <div class=\"notes\">, drawn here on the slide",
           -5}}},
        {"pampi",
         "pampi-impress-demo.md",
         "PAMPI",
         13,
         {{"{.step .slide data-x=-4500 data-y=-3000}"}},
         1,
         {},
         {{"PAMPI: a slide at each \"#\" heading (the thirteen steps are one here) and its "
           "attributes on the heading",
           -12}}},
    };
    return all;
}

// A deck, a slide (1-based; 0 for the whole deck) and the mend under way elsewhere that it
// waits for: (a) YAML headers, loose lists, matrices, empty "##", raw <pre>; (b) pictures in
// lines of text and false overflow warnings; (c) pictures named "../img" or "./img" in
// packages and the page.
struct KnownGap {
    const char* file;
    int slide;
    char mend;
    const char* what;
};

const std::vector<KnownGap> knownGaps = {};

// The page's text of each slide: tags dropped, code left out, entities read back.
QStringList sectionTexts(const QString& page) {
    static const QRegularExpression sectionStart(QStringLiteral("<section\\b"));
    static const QRegularExpression code(QStringLiteral("<(pre|code)\\b[\\s\\S]*?</\\1>"));
    static const QRegularExpression breaks(
        QStringLiteral("<br\\b[^>]*>|</(p|li|h[1-6]|div|blockquote|tr|td|th)>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression script(QStringLiteral("<(script|style)\\b[\\s\\S]*?</\\1>"));
    QStringList texts;
    const QString body = QString(page).remove(script);
    QStringList parts = body.split(sectionStart);
    parts.removeFirst();
    for (QString part : parts) {
        part = part.left(part.indexOf(QStringLiteral("</section>")));
        part.remove(code).replace(breaks, QStringLiteral("\n")).remove(tag);
        part.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        texts << part;
    }
    return texts;
}

// Markup that a slide's drawn text never shows: a header line, a heading mark, a separator,
// a comment, a fence, a picture or link written out, emphasis marks.
QStringList markupShown(const QString& text, const QStringList& headerLines) {
    static const std::vector<std::pair<const char*, QRegularExpression>> marks = {
        {"heading mark", QRegularExpression(QStringLiteral("(^|\\n)[ \\t]*#{1,6}[ \\t]"))},
        {"separator", QRegularExpression(QStringLiteral("(^|\\n)[ \\t]*---+[ \\t]*(\\n|$)"))},
        {"comment", QRegularExpression(QStringLiteral("<!--|-->"))},
        {"fence", QRegularExpression(QStringLiteral("```|~~~"))},
        {"picture or link", QRegularExpression(QStringLiteral("!\\[|\\]\\("))},
        {"emphasis", QRegularExpression(QStringLiteral("\\*\\*|__\\w"))},
    };
    QStringList found;
    for (const auto& [name, pattern] : marks) {
        const auto match = pattern.match(text);
        if (match.hasMatch()) {
            found << QString::fromUtf8(name) + QStringLiteral(": ") +
                         text.mid(std::max<qsizetype>(0, match.capturedStart() - 20), 60);
        }
    }
    for (const QString& line : text.split(u'\n')) {
        if (headerLines.contains(line.trimmed())) {
            found << QStringLiteral("header line: ") + line.trimmed();
        }
    }
    return found;
}

// The header lines of a deck text as written, when it has any: the lines between a first
// "---" line and the next one, or else the "key: value" lines at its top.
QStringList headerLinesOf(const QString& text) {
    static const QRegularExpression entry(QStringLiteral("^\\s*[\\w-]+\\s*:\\s*\\S"));
    const QStringList lines = text.split(u'\n');
    QStringList header;
    if (!lines.isEmpty() && lines.first() == QStringLiteral("---")) {
        for (qsizetype i = 1; i < lines.size() && lines[i] != QStringLiteral("---"); ++i) {
            if (entry.match(lines[i]).hasMatch()) {
                header << lines[i].trimmed();
            }
        }
        return header;
    }
    for (const QString& line : lines) {
        if (!entry.match(line).hasMatch()) {
            break;
        }
        header << line.trimmed();
    }
    return header;
}

void copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool notDrawn(const QString& path, const Reading& reading) {
    return std::any_of(reading.notDrawn.begin(), reading.notDrawn.end(),
                       [&](const char* written) { return path == QString::fromUtf8(written); });
}

// Whether a warning says that a picture could not be drawn, and does not name one of
// `reading`'s pictures that are not drawn.
bool picturesMissing(const QString& warning, const Reading& reading) {
    static const QStringList missing = {
        QStringLiteral("Imagem local indisponível: "), QStringLiteral("Imagem não encontrada: "),
        QStringLiteral("Não foi possível ler a imagem: "), QStringLiteral("Mídia indisponível"),
        QStringLiteral("Imagem indisponível")};
    if (std::none_of(missing.begin(), missing.end(),
                     [&](const QString& start) { return warning.startsWith(start); })) {
        return false;
    }
    return std::none_of(reading.notDrawn.begin(), reading.notDrawn.end(), [&](const char* path) {
        return warning.contains(QFileInfo(QString::fromUtf8(path)).fileName());
    });
}

std::optional<KnownGap> gapOf(const Reading& reading, int slide) {
    const QString name = QString::fromUtf8(reading.folder) + u'/' + QString::fromUtf8(reading.file);
    for (const KnownGap& gap : knownGaps) {
        if (QString::fromUtf8(gap.file) == name && (gap.slide == 0 || gap.slide == slide)) {
            return gap;
        }
    }
    return std::nullopt;
}

// Saves `text`, whose pictures lie in `folder`, as a new package at `package`.
void saveAsPackage(const QString& text, const QString& folder, const QString& package,
                   const Reading& reading) {
    QDir().mkpath(QFileInfo(package).absolutePath());
    const auto document = DeckDocument::create(text, {}, folder);
    PlatformDocument native(document, std::nullopt, QStringLiteral("text/markdown"));
    const auto saved = native.saveNow(package);
    ASSERT_TRUE(saved.succeeded) << saved.error.toStdString();
    EXPECT_EQ(saved.skippedNotice.toStdString(), reading.skipped);
}

// Draws every slide of the package's deck as the stage does (its pictures prepared first),
// leaves a PNG of each in the test output and returns how many local pictures were drawn.
int drawEverySlide(const Deck& deck, const QString& package, const Reading& reading) {
    const NativeSlideRenderer renderer;
    NativeSlideAssetLoader loader;
    const std::string output =
        testing::outputPath("decks_from_other_tools/" + std::string(reading.folder) + "/");
    int pictures = 0;
    for (int i = 0; i < int(deck.slides.get().size()); ++i) {
        const Slide& slide = *deck.slides.get()[size_t(i)];
        const NativeSlideAssets assets =
            loader.load(NativeSlideAssetLoader::plan(
                            slide, QUrl::fromLocalFile(package),
                            NativeSlideOptions::resolve(deck, slide).backgroundImage.value),
                        {});
        const auto result = renderer.render(deck, i, package, {}, nullptr, &assets, 640,
                                            NativeSlideRenderer::Layer::composite, {});
        result.image.save(QString::fromStdString(output) +
                          QFileInfo(QString::fromUtf8(reading.file)).completeBaseName() +
                          QStringLiteral("-%1.png").arg(i + 1, 2, 10, QLatin1Char('0')));
        for (const NativeSlideElement& element : result.elements) {
            const bool picture = element.role == NativeSlideElement::Role::picture ||
                                 (element.role == NativeSlideElement::Role::block &&
                                  element.kind == BlockKind::image);
            if (picture && !notDrawn(element.source, reading)) {
                ++pictures;
            }
            if (element.role == NativeSlideElement::Role::unavailableMedium) {
                EXPECT_TRUE(notDrawn(element.source, reading))
                    << "slide " << i + 1 << ": " << element.source.toStdString();
            }
        }
        for (const QString& warning : assets.warnings + result.warnings) {
            EXPECT_FALSE(picturesMissing(warning, reading))
                << "slide " << i + 1 << ": " << warning.toStdString();
        }
    }
    return pictures;
}

TEST(DecksFromOtherTools, ReadDrawnSavedAndExportedAsTheirToolsRead) {
    NativeMediaSourceResolver::installInRenderer();
    for (const Reading& reading : readings()) {
        const QString name =
            QString::fromUtf8(reading.folder) + u'/' + QString::fromUtf8(reading.file);
        SCOPED_TRACE(name.toStdString());
        const Scratch scratch;
        const QString source = scratch.path(QStringLiteral("fonte"));
        copyFolder(QString::fromStdString(testing::fixturePath("decks_from_other_tools/")) +
                       QString::fromUtf8(reading.folder),
                   source);
        const QByteArray bytes = fileBytes(source + u'/' + QString::fromUtf8(reading.file));
        ASSERT_FALSE(bytes.isEmpty());
        const QString text = QString::fromUtf8(bytes);

        // The reader gives the text back byte for byte, with the slides its tool makes, less
        // or more only by what the unclaimed features change.
        const auto deck = DeckParser::parse(text);
        EXPECT_EQ(DeckWriter::lines(*deck).join(u'\n').toUtf8(), bytes);
        int expected = reading.ownSlides;
        QStringList allowed;
        for (const Unclaimed& unclaimed : reading.unclaimed) {
            expected += unclaimed.slides;
            for (const char* shown : unclaimed.shown) {
                allowed << QString::fromUtf8(shown);
            }
        }
        for (const char* literal : reading.literal) {
            allowed << QString::fromUtf8(literal);
        }
        // Longer texts first, so that a shorter one inside them is not taken out alone.
        std::sort(allowed.begin(), allowed.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        EXPECT_EQ(int(reading.slides.size()), expected) << "the reading's own count";
        const auto& slides = deck->slides.get();
        const std::optional<KnownGap> deckGap = gapOf(reading, 0);
        if (deckGap) {
            std::cout << "known gap (" << deckGap->mend << ") in " << name.toStdString() << ": "
                      << deckGap->what << '\n';
        } else {
            EXPECT_EQ(int(slides.size()), expected);
            for (size_t i = 0; i < slides.size() && i < reading.slides.size(); ++i) {
                if (!gapOf(reading, int(i) + 1)) {
                    EXPECT_EQ(slides[i]->displayTitle().toStdString(),
                              std::string(reading.slides[i].title))
                        << "slide " << i + 1;
                }
            }
        }

        // Saved as a package in another folder, the source folder then removed, and opened
        // again: the same deck, its header's package settings put back at its top.
        const QString package = scratch.path(QStringLiteral("outra/Pacote.lumora"));
        saveAsPackage(text, source, package, reading);
        ASSERT_TRUE(QDir(source).removeRecursively());
        const auto reopened = DeckDocument::read(package, DocumentContentType::lumoraProject);
        EXPECT_EQ(LumoraProject::cleanMarkdown(reopened->text()).toStdString(),
                  LumoraProject::cleanMarkdown(text).toStdString());
        const auto saved = DeckParser::parse(reopened->text());
        ASSERT_EQ(saved->slides.get().size(), slides.size());
        EXPECT_EQ(drawEverySlide(*saved, package, reading), reading.pictures);

        // The portable page from the package: every local picture in it, and no slide's
        // text showing a header line or markup.
        const QString page = scratch.path(QStringLiteral("pagina/Pacote.html"));
        QDir().mkpath(QFileInfo(page).absolutePath());
        for (const LeftOutMedium& medium : NativeHTMLPage::write(reopened->text(), package, page)) {
            EXPECT_TRUE(notDrawn(medium.path, reading)) << medium.path.toStdString();
        }
        const QStringList sections = sectionTexts(QString::fromUtf8(fileBytes(page)));
        ASSERT_EQ(sections.size(), qsizetype(slides.size()));
        const QStringList header = headerLinesOf(text);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const size_t at = size_t(i);
            if (deckGap || gapOf(reading, int(i) + 1) ||
                (at < reading.slides.size() && reading.slides[at].asWritten)) {
                continue;
            }
            QString shown = sections[i];
            for (const QString& text : allowed) {
                shown.remove(text);
            }
            static const QRegularExpression unavailable(
                QStringLiteral("(Mídia|Imagem) indisponível: ([^\\n]*)"));
            for (auto it = unavailable.globalMatch(shown); it.hasNext();) {
                const QString path = it.next().captured(2).trimmed();
                // The page breaks a long address where it likes: its first part is enough.
                EXPECT_TRUE(std::any_of(reading.notDrawn.begin(), reading.notDrawn.end(),
                                        [&](const char* written) {
                                            return QString::fromUtf8(written).startsWith(path);
                                        }))
                    << "slide " << i + 1 << ": " << path.toStdString();
            }
            EXPECT_EQ(markupShown(shown, header).join(u'\n').toStdString(), "")
                << "slide " << i + 1;
        }
    }
}

}  // namespace
}  // namespace lumora
