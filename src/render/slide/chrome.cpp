#include "render/slide/chrome.h"

#include "deck/deck.h"
#include "deck/slide.h"
#include "render/slide/appearance.h"
#include "render/slide/colors.h"
#include "render/slide/section_numbering.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QPainter>

#include <algorithm>

namespace lumora::NativeSlideChrome {
namespace {

constexpr double kLeft = 52;
constexpr double kRight = 1228;
constexpr double kTopBand = 42;
constexpr double kTopBandHeight = 42;
constexpr double kBottomBand = 652;
constexpr double kBottomBandHeight = 32;
constexpr double kFooterMaxWidth = 420;
constexpr double kDot = 7;
constexpr double kDotPitch = 14;
constexpr double kDotTop = 664.5;
constexpr double kProgressCentre = 640;
// Kept clear between the progress row and the page number or the footer text.
constexpr double kProgressClearance = 16;
// Dots smaller than this give way to a bar of this height.
constexpr double kLeastDot = 3;
constexpr double kBarHeight = 3;

StyledText styled(const Text& text) {
    TextAttributes attributes;
    attributes.font = NativeMarkdownText::bodyFont(text.size);
    attributes.color = text.color;
    attributes.kern = text.kern;
    StyledText result;
    result.append(text.text, attributes);
    return result;
}

// A line of text measured at its natural size, its top centred in a band; x is set by the
// caller from the width.
Text measured(const QString& string, double size, const QColor& color, std::optional<double> kern,
              double band, double bandHeight) {
    Text text{string, {}, size, color, kern};
    const TextFrame frame(styled(text), TextFrame::unlimited);
    text.frame = QRectF(0, band + (bandHeight - frame.height()) / 2, frame.width(), frame.height());
    return text;
}

QString twoDigits(qsizetype number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString headerValue(const Deck& deck, const QString& key) {
    return deck.firstValue(key).value_or(QString());
}

void layOutFooter(Layout& layout, const Deck& deck, int index,
                  const NativeSlideAppearance& appearance,
                  const NativeSlideOptions::Resolved& options) {
    const auto emptied = [&options](SlideDetail detail) {
        return options.details.forcedEmpty.contains(detail);
    };
    const SlideList& slides = deck.slides.get();
    std::vector<int> visible;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        if (!slides[i]->isHiddenInSource()) {
            visible.push_back(static_cast<int>(i));
        }
    }
    const auto count = static_cast<qsizetype>(visible.size());
    // A hidden slide shows the position of the visible slide before it.
    const auto position =
        std::count_if(visible.begin(), visible.end(), [index](int v) { return v <= index; });

    QString page;
    if (options.slideNumbers.value &&
        headerValue(deck, QStringLiteral("slidenumbers")) != u"false" &&
        !emptied(SlideDetail::pagination)) {
        page = twoDigits(position);
    }
    if (options.slideCount.value && !emptied(SlideDetail::pagination)) {
        if (!page.isEmpty()) {
            page += QStringLiteral(" / ");
        }
        page += twoDigits(count);
    }
    if (!page.isEmpty()) {
        Text text =
            measured(page, 12, appearance.muted, std::nullopt, kBottomBand, kBottomBandHeight);
        text.frame.moveLeft(kLeft);
        layout.pageNumber = text;
    }

    const QString hint = options.details.footerVisible && !emptied(SlideDetail::hint)
                             ? options.details.hint
                             : QString();
    if (!hint.isEmpty()) {
        Text text =
            measured(hint, 10, appearance.muted, std::nullopt, kBottomBand, kBottomBandHeight);
        // Right-aligned up to a width; a wider text starts there and runs past the edge.
        text.frame.moveLeft(kRight - std::min(text.frame.width(), kFooterMaxWidth));
        layout.footer = text;
    }

    if (headerValue(deck, QStringLiteral("slide-progress")) == u"false" ||
        emptied(SlideDetail::progress) || count == 0) {
        return;
    }
    // The widest row centred on x 640 that stays clear of the page number and the footer.
    const double left =
        layout.pageNumber ? layout.pageNumber->frame.right() + kProgressClearance : kLeft;
    const double right = layout.footer ? layout.footer->frame.left() - kProgressClearance : kRight;
    const double room = 2 * std::min(kProgressCentre - left, right - kProgressCentre);
    if (room <= 0) {
        return;
    }
    const double n = static_cast<double>(count);
    // Dots at full size when they fit; else closer and smaller, half their pitch wide, so
    // that the row fills the room; below the least dot, a bar across the room with one
    // slice per slide, lit up to the current one.
    double pitch = kDotPitch;
    double diameter = kDot;
    if (kDot * n + kDot * (n - 1) > room) {
        pitch = room / (n - 0.5);
        diameter = pitch / 2;
    }
    layout.progressIsBar = diameter < kLeastDot;
    const auto color = [&](int v) {
        if (v == index || (layout.progressIsBar && v < index)) {
            return appearance.accent;
        }
        if (slides[static_cast<std::size_t>(v)]->effectiveLayout(v) == SlideLayout::section) {
            return withAlpha(appearance.accent, 0.33);
        }
        return withAlpha(QColor(Qt::white), 0.07);
    };
    if (layout.progressIsBar) {
        pitch = room / n;
    }
    const QSizeF mark =
        layout.progressIsBar ? QSizeF(pitch, kBarHeight) : QSizeF(diameter, diameter);
    double x = kProgressCentre - (pitch * (n - 1) + mark.width()) / 2;
    const double top = kDotTop + (kDot - mark.height()) / 2;
    for (const int v : visible) {
        layout.progress.push_back(Dot{QRectF(QPointF(x, top), mark), color(v)});
        x += pitch;
    }
}

void drawText(QPainter& painter, const Text& text) {
    TextFrame(styled(text), TextFrame::unlimited).draw(painter, text.frame.topLeft());
}

}  // namespace

Layout layout(const Deck& deck, const Slide& slide, int index,
              const NativeSlideAppearance& appearance,
              const NativeSlideOptions::Resolved& options) {
    Layout layout;
    if (slide.hidesDetails.get()) {
        return layout;
    }
    const auto emptied = [&options](SlideDetail detail) {
        return options.details.forcedEmpty.contains(detail);
    };
    const NativeSlideSections sections(deck);

    QString crumb;
    if (!emptied(SlideDetail::crumb)) {
        crumb = options.details.crumb.isEmpty() ? sections.crumb(index) : options.details.crumb;
    }
    if (!crumb.isEmpty()) {
        Text text = measured(QStringLiteral("> ") + crumb, 13, appearance.accent, 0.325, kTopBand,
                             kTopBandHeight);
        text.frame.moveLeft(kLeft);
        layout.crumb = text;
    }

    QString badge;
    if (!emptied(SlideDetail::badge)) {
        badge = options.details.badge.isEmpty()
                    ? sections.badge(index, slide.effectiveLayout(index))
                    : options.details.badge;
    }
    if (!badge.isEmpty()) {
        Text text = measured(badge, 12, appearance.muted, 2.04, kTopBand, kTopBandHeight);
        text.frame.moveLeft(kRight - text.frame.width());
        layout.badgeDot =
            QRectF(text.frame.x() - 13 - 5, text.frame.y() + text.frame.height() / 2 - 2.5, 5, 5);
        layout.badge = text;
    }

    if (headerValue(deck, QStringLiteral("slide-rules")) != u"false" &&
        !emptied(SlideDetail::rules)) {
        layout.rules = {QRectF(kLeft, 84, kRight - kLeft, 1),
                        QRectF(kLeft, 633, kRight - kLeft, 1)};
    }

    layOutFooter(layout, deck, index, appearance, options);
    return layout;
}

void drawChrome(QPainter& painter, const Deck& deck, const Slide& slide, int index,
                const NativeSlideAppearance& appearance,
                const NativeSlideOptions::Resolved& options) {
    const Layout chrome = layout(deck, slide, index, appearance, options);
    painter.save();
    painter.setPen(Qt::NoPen);
    if (chrome.crumb) {
        drawText(painter, *chrome.crumb);
    }
    if (chrome.badge) {
        drawText(painter, *chrome.badge);
    }
    if (chrome.badgeDot) {
        painter.setBrush(appearance.accent);
        painter.drawEllipse(*chrome.badgeDot);
    }
    for (const QRectF& rule : chrome.rules) {
        painter.fillRect(rule, withAlpha(QColor(Qt::white), 0.043));
    }
    if (chrome.pageNumber) {
        drawText(painter, *chrome.pageNumber);
    }
    if (chrome.footer) {
        drawText(painter, *chrome.footer);
    }
    if (chrome.progressIsBar) {
        // Neighbouring slices of one colour are filled as one, without seams between them.
        for (std::size_t i = 0; i < chrome.progress.size();) {
            QRectF run = chrome.progress[i].frame;
            std::size_t next = i + 1;
            while (next < chrome.progress.size() &&
                   chrome.progress[next].color == chrome.progress[i].color) {
                run.setRight(chrome.progress[next].frame.right());
                ++next;
            }
            painter.fillRect(run, chrome.progress[i].color);
            i = next;
        }
    } else {
        for (const Dot& dot : chrome.progress) {
            painter.setBrush(dot.color);
            painter.drawEllipse(dot.frame);
        }
    }
    painter.restore();
}

}  // namespace lumora::NativeSlideChrome
