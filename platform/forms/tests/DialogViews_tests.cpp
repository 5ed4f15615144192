// Line breaks as the system writes them (CR LF, a lone CR, a lone LF) end a
// line in a label, a message box and an input box's prompt.
#include "platform/forms/DialogViews.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace DialogViews_tests {

using namespace forms;

namespace {

// Lines a label shows for its text at its natural width.
int shownLines(const QLabel& label)
{
    const int line = label.fontMetrics().height();
    return (label.sizeHint().height() - 2 * label.margin() + line / 2) / line;
}

} // namespace

TEST(ShownLines, EachBreakTheSystemWritesEndsOneLine)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\rb", "a\nb"},       {"a\r\nb", "a\nb"},    {"a\nb", "a\nb"},   {"a\r\rb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"},   {"trailing\r", "trailing\n"},             {"\r\n\r", "\n\n"},
        {"no break", "no break"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownLines(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ShownLines, ALabelBreaksAtALoneCarriageReturn)
{
    Form f("frmLines");
    auto* one = f.Add<Label>("lblOne");
    auto* two = f.Add<Label>("lblTwo");
    for (Label* l : {one, two}) {
        l->Move(120, 120, 3000, 1000);
        l->AutoSize(true);
    }
    one->Caption("ab");
    two->Caption("a\rb");
    auto* shown = static_cast<QLabel*>(two->widget());
    EXPECT_EQ(shownLines(*shown), 2);
    EXPECT_GT(two->Height(), one->Height() * 1.5) << "an auto-sized label grows to the two lines";
    EXPECT_EQ(two->Caption(), "a\rb") << "the caption reads back as written";
    // A wrapping label breaks there too.
    two->AutoSize(false);
    two->WordWrap(true);
    EXPECT_EQ(shownLines(*shown), 2);
}

TEST(ShownLines, AMessageBoxAndAnInputBoxBreakAtALoneCarriageReturn)
{
    DialogRequest r;
    r.kind = DialogKind::MsgBox;
    r.prompt = QStringLiteral("a\rb");
    r.title = QStringLiteral("Xavora");
    r.buttons = vbInformation;
    const auto box = MakeMessageBox(r);
    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "a\nb");
    EXPECT_EQ(shownLines(*text), 2);
    // A message that looks like markup is still shown as written.
    r.prompt = QStringLiteral("<b>Stock</b>\rDone");
    const auto plain = MakeMessageBox(r);
    EXPECT_EQ(plain->textFormat(), Qt::PlainText);

    DialogRequest in;
    in.kind = DialogKind::InputBox;
    in.prompt = QStringLiteral("Enter the number\rof copies");
    in.defaultText = QStringLiteral("2");
    const auto input = MakeInputBox(in);
    EXPECT_EQ(input->labelText(), "Enter the number\nof copies");
    EXPECT_EQ(input->textValue(), "2");
}

} // namespace DialogViews_tests
