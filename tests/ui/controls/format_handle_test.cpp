// Toggling emphasis markers around a selection or caret, as one undoable edit.
#include "ui/controls/format_handle.h"
#include "tests/ui/ui_support.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

struct Case {
    const char* text;
    int start;
    int length;
    const char* marker;
    const char* result;
    int resultStart;
    int resultLength;
};

TEST(FormatHandle, WrapsUnwrapsAndInserts) {
    const Case cases[] = {
        {"a word b", 2, 4, "**", "a **word** b", 2, 8},
        {"a **word** b", 2, 8, "**", "a word b", 2, 4},
        {"**word**", 4, 0, "**", "word", 2, 0},  // caret inside the inner text
        {"**word**", 2, 0, "**", "word", 0, 0},  // right before the first inner character
        {"**word**", 6, 0, "**", "word", 4, 0},  // after the last one
        {"***x***", 3, 1, "**", "*x*", 1, 1},
        {"***x***", 3, 1, "*", "**x**", 2, 1},
        {"**w**", 2, 1, "*", "***w***", 2, 3},      // strong does not carry emphasis
        {"**w**", 3, 0, "*", "**w****", 4, 0},      // a caret in it gets a pair
        {"**w**", 1, 0, "**", "******w**", 3, 0},   // between the asterisks of a run
        {"\\*x*", 2, 0, "*", "\\***x*", 3, 0},      // an escaped run opens no span
        {"a *b* c", 3, 4, "*", "a **b* c*", 3, 6},  // starts inside, ends after: wrapped
        {"*a* *b*", 5, 0, "*", "*a* b", 4, 0},      // only the span holding the caret
        {"x", 1, 0, "**", "x****", 3, 0},
    };
    for (const Case& c : cases) {
        QPlainTextEdit view;
        view.setPlainText(QString::fromUtf8(c.text));
        QTextCursor cursor = view.textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(c.start + c.length, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        FormatHandle handle;
        handle.setView(&view);
        handle.wrap(QString::fromUtf8(c.marker));
        EXPECT_EQ(view.toPlainText(), QString::fromUtf8(c.result)) << c.text << " " << c.marker;
        EXPECT_EQ(view.textCursor().selectionStart(), c.resultStart) << c.text;
        EXPECT_EQ(view.textCursor().selectionEnd() - view.textCursor().selectionStart(),
                  c.resultLength)
            << c.text;
    }
}

TEST(FormatHandle, OneUndoStepAndNoViewOrReadOnly) {
    QPlainTextEdit view;
    view.setPlainText(QStringLiteral("word"));
    QTextCursor cursor = view.textCursor();
    cursor.select(QTextCursor::Document);
    view.setTextCursor(cursor);
    FormatHandle handle;
    handle.wrap(QStringLiteral("**"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("word"));
    handle.setView(&view);
    handle.wrap(QStringLiteral("**"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("**word**"));
    view.undo();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("word"));
    view.setReadOnly(true);
    handle.wrap(QStringLiteral("**"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("word"));
    {
        auto closed = std::make_unique<QPlainTextEdit>();
        handle.setView(closed.get());
    }
    handle.wrap(QStringLiteral("*"));
    EXPECT_EQ(handle.view(), nullptr);
}

}  // namespace
}  // namespace lumora::ui
