// The formatting text field: single-line folding and keys, Ctrl shortcuts through the
// handle, styling of the emphasis spans, input-method composition and sizing.
#include "ui/controls/editor_field.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/format_handle.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

EditorField::Options options(bool singleLine, FormatHandle* handle = nullptr, bool styled = false) {
    QFont font;
    font.setPointSizeF(13);
    return {.placeholder = QStringLiteral("Texto"),
            .font = font,
            .color = Qt::white,
            .singleLine = singleLine,
            .minHeight = 20,
            .handle = handle,
            .styled = styled};
}

TEST(EditorField, SingleLineFoldsBreaksSubmitsAndDeletesEmpty) {
    EditorField field(options(true));
    field.show();
    QStringList edited;
    field.onTextEdited = [&](const QString& text) { edited << text; };
    field.insertPlainText(QStringLiteral("a\nb"));
    EXPECT_EQ(field.text(), QStringLiteral("a b"));
    EXPECT_EQ(field.textCursor().position(), 3);
    EXPECT_EQ(edited.last(), QStringLiteral("a b"));
    field.setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("x  y"));

    int submitted = 0;
    field.onSubmit = [&] { ++submitted; };
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(field.text(), QStringLiteral("x  y"));

    int deleteEmpty = 0;
    field.onDeleteEmpty = [&] { ++deleteEmpty; };
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("x  "));
    field.setText(QString());
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(deleteEmpty, 1);
}

TEST(EditorField, MultiLineReturnInsertsABreak) {
    EditorField field(options(false));
    field.show();
    int submitted = 0;
    field.onSubmit = [&] { ++submitted; };
    QTest::keyClicks(&field, QStringLiteral("a"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), QStringLiteral("a\n"));
    EXPECT_EQ(submitted, 0);
}

TEST(EditorField, CtrlBoldWithOrWithoutShiftButNotWithAlt) {
    FormatHandle handle;
    EditorField field(options(true, &handle));
    field.show();
    field.setFocus();
    field.setText(QStringLiteral("w"));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(field.text(), QStringLiteral("w"));
    QTest::keyClick(&field, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("**w**"));
    QTest::keyClick(&field, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.text(), QStringLiteral("w"));
    QTest::keyClick(&field, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("*w*"));
    EXPECT_EQ(handle.view(), &field);
}

TEST(EditorField, ModelUpdatesWaitForInputMethodComposition) {
    EditorField field(options(false));
    field.show();
    QInputMethodEvent preedit(QStringLiteral("´"), {});
    QApplication::sendEvent(&field, &preedit);
    EXPECT_TRUE(field.isComposing());
    field.setText(QStringLiteral("outro"));
    EXPECT_NE(field.text(), QStringLiteral("outro"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(&field, &commit);
    EXPECT_FALSE(field.isComposing());
    field.setText(QStringLiteral("outro"));
    EXPECT_EQ(field.text(), QStringLiteral("outro"));
}

// The formats the highlighter gave one block, character by character.
struct Styled {
    std::vector<bool> bold, italic, dim;
};

Styled styles(EditorField& field) {
    const QTextBlock block = field.document()->firstBlock();
    Styled s;
    const int n = block.length() - 1;
    s.bold.assign(n, false);
    s.italic.assign(n, false);
    s.dim.assign(n, false);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        for (int i = range.start; i < range.start + range.length && i < n; ++i) {
            s.bold[i] = range.format.font().bold();
            s.italic[i] = range.format.font().italic();
            s.dim[i] = range.format.hasProperty(QTextFormat::ForegroundBrush);
        }
    }
    return s;
}

TEST(EditorField, StyledSpansAndTheirMarkers) {
    EditorField field(options(false, nullptr, true));
    field.setText(QStringLiteral("***w***"));
    const Styled s = styles(field);
    const std::vector<bool> bold = {false, true, true, true, true, true, false};
    const std::vector<bool> dim = {false, true, true, false, true, true, false};
    EXPECT_EQ(s.bold, bold);
    EXPECT_EQ(s.dim, dim);
    EXPECT_EQ(s.italic, std::vector<bool>(7, false));

    field.setText(QStringLiteral("*i*"));
    EXPECT_EQ(styles(field).italic, std::vector<bool>(3, true));

    EditorField plain(options(false));
    plain.setText(QStringLiteral("**b**"));
    EXPECT_EQ(styles(plain).bold, std::vector<bool>(5, false));
}

TEST(EditorField, SizeFollowsTheProposalAndTheText) {
    EditorField field(options(false));
    field.setText(QStringLiteral("um"));
    EXPECT_EQ(EditorField::size(*field.document(), std::nullopt, 0).width(), 320);
    EXPECT_EQ(EditorField::size(*field.document(), 40.0, 0).width(), 60);
    const double one = EditorField::size(*field.document(), 200.0, 0).height();
    EXPECT_EQ(EditorField::size(*field.document(), 200.0, 500).height(), 500);
    field.setText(QStringLiteral("um\ndois\ntrês"));
    EXPECT_GT(EditorField::size(*field.document(), 200.0, 0).height(), 2 * one);
}

}  // namespace
}  // namespace lumora::ui
