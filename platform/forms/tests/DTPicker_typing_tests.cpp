// A date typed into the date picker by the keys, the way people write dates,
// over whatever date the box held, the box reached by Tab or by a click.
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Date.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <time.h>

namespace dtpicker_typing_tests {

using namespace forms;

class frmDates : public Form {
public:
    frmDates() : Form("frmDates")
    {
        Move(0, 0, 6000, 3000);
        txtBefore = Add<TextBox>("txtBefore");
        txtBefore->Move(120, 120, 1800, 315);
        dtpDate = Add<DTPicker>("dtpDate");
        dtpDate->Move(120, 600, 1800, 315);
        txtAfter = Add<TextBox>("txtAfter");
        txtAfter->Move(120, 1080, 1800, 315);
        cmdOK = Add<CommandButton>("cmdOK");
        cmdOK->Move(2400, 1080, 1095, 375);
        cmdOK->Caption("&OK");
        cmdCancel = Add<CommandButton>("cmdCancel");
        cmdCancel->Move(3600, 1080, 1095, 375);
        cmdCancel->Caption("&Cancel");
        dtpDate->Change = [this] { ++changes; };
        cmdOK->Click = [this] { ++clicks; };
        cmdCancel->Click = [this] { ++cancels; };
    }
    TextBox* txtBefore = nullptr;
    DTPicker* dtpDate = nullptr;
    TextBox* txtAfter = nullptr;
    CommandButton* cmdOK = nullptr;
    CommandButton* cmdCancel = nullptr;
    int changes = 0;
    int clicks = 0;
    int cancels = 0;
};

class DTPickerTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBeepHandler([this] { ++beeps; });
        f.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void TearDown() override { SetBeepHandler({}); }

    QWidget* box() const { return f.dtpDate->edit(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // The focus brought to the box as a user brings it: Tab from the box
    // before it, or a click on the day or on the year.
    void reach(const std::string& how)
    {
        f.txtBefore->SetFocus();
        QCoreApplication::processEvents();
        if (how == "tab") {
            QTest::keyClick(focused(), Qt::Key_Tab);
        } else {
            auto* line = f.dtpDate->edit()->findChild<QLineEdit*>();
            const int x = how == "click on the day" ? 8 : line->width() - 30;
            QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(focused(), box()) << how;
    }
    void type(const QString& text)
    {
        QTest::keyClicks(focused(), text);
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(focused(), key);
        QCoreApplication::processEvents();
    }
    vb::Date held() const { return vb::CDate(f.dtpDate->Value()); }

    frmDates f;
    int beeps = 0;
};

// Each way of typing a date, over a date held before, reached by Tab and by
// a click, left with Tab: the date typed is the date kept and shown.
TEST_F(DTPickerTyping, TheDateTypedIsTheDateKept)
{
    struct Case {
        const char* before;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"15/06/2024", "30/09/2025", "30/09/2025"},   // the separators typed
        {"15/06/2024", "30/9/2025", "30/09/2025"},    // a one-digit month
        {"30/12/2025", "1/9/2025", "01/09/2025"},     // one-digit day and month
        {"30/12/2025", "1/9/25", "01/09/2025"},       // a two-digit year, this century
        {"30/12/2025", "1/9/30", "01/09/1930"},       // ... and the last
        {"15/06/2024", "30-09-2025", "30/09/2025"},   // dashes
        {"30/12/2025", "30092025", "30/09/2025"},     // digits only
        {"30/12/2025", "300925", "30/09/2025"},       // six digits
        {"30/09/2025", "31/12/2025", "31/12/2025"},   // a day the month held has not
        {"30/09/2025", "15/10/2025", "15/10/2025"},
        {"28/02/2025", "29/02/2024", "29/02/2024"},   // a day only a leap year has
        {"30/09/2025", "30/09/2025", "30/09/2025"},   // the same date again
    };
    for (const char* how : {"tab", "click on the day", "click on the year"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how) + ": " + c.typed + " over " + c.before);
            f.dtpDate->Value(vb::Variant(QString::fromLatin1(c.before)));
            f.changes = 0;
            reach(how);
            type(QString::fromLatin1(c.typed));
            EXPECT_EQ(f.dtpDate->Text(), QString::fromLatin1(c.kept)) << "read before the box is left";
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), f.txtAfter->widget()) << "Tab leaves the box";
            EXPECT_EQ(vb::ToQDate(held()).toString("dd/MM/yyyy"), QString::fromLatin1(c.kept));
            EXPECT_EQ(f.dtpDate->Text(), QString::fromLatin1(c.kept));
            EXPECT_EQ(f.changes, std::string(c.before) == c.kept ? 0 : 1);
            EXPECT_EQ(beeps, 0);
        }
    }
}

// A date that cannot be is refused: a beep, the box still shows what was
// typed (selected, so that typing again replaces it), the focus stays in the
// box and the date held stays; a click on a button does not press it.
TEST_F(DTPickerTyping, ADateThatCannotBeIsRefused)
{
    f.dtpDate->MaxDate(vb::DateSerial(2030, 12, 31));
    struct Case {
        const char* typed;
        const char* leave;   // "tab", "enter", "click"
    };
    const Case cases[] = {
        {"31/02/2025", "tab"}, {"45/13/2025", "tab"}, {"30/13", "tab"},       {"3009202", "tab"},
        {"0/9/2025", "click"}, {"31/04/2025", "click"}, {"15/06/2031", "tab"}, {"abc", "enter"},
        {"3/4", "tab"},   // no year: not the clock's year, which need not be the working date's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + ", left by " + c.leave);
        f.dtpDate->Value(vb::Variant(QStringLiteral("30/09/2025")));
        f.changes = 0;
        f.clicks = 0;
        beeps = 0;
        reach("tab");
        type(QString::fromLatin1(c.typed));
        const std::string leave = c.leave;
        if (leave == "tab")
            press(Qt::Key_Tab);
        else if (leave == "enter")
            press(Qt::Key_Return);
        else
            QTest::mouseClick(f.cmdOK->widget(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(focused(), box());
        EXPECT_EQ(f.dtpDate->Text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 9, 30));
        EXPECT_EQ(f.changes, 0);
        EXPECT_EQ(f.clicks, 0) << "the button is not pressed";
        // Typed again, the date goes in.
        type(QStringLiteral("1/10/2025"));
        press(Qt::Key_Tab);
        EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 10, 1));
        EXPECT_EQ(f.changes, 1);
        EXPECT_EQ(focused(), f.txtAfter->widget());
    }
    // The form's cancel button is not held up: it is pressed and the box
    // shows the date it holds.
    f.cmdCancel->Cancel(true);
    reach("tab");
    type(QStringLiteral("31/02/2025"));
    beeps = 0;
    QTest::mouseClick(f.cmdCancel->widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.cancels, 1);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(f.dtpDate->Text(), QStringLiteral("01/10/2025"));
}

// The box's other keys and formats: Backspace edits what was typed, Escape
// gives the date held back, a long date and a custom format take a typed
// date, an arrow key after typing steps the date typed, and a click selects
// the part of the date clicked.
TEST_F(DTPickerTyping, KeysAndFormatsAroundTyping)
{
    f.dtpDate->Value(vb::Variant(QStringLiteral("30/09/2025")));
    reach("tab");
    type(QStringLiteral("1/9/"));
    press(Qt::Key_Shift);   // a key held for the next character
    type(QStringLiteral("2026"));
    press(Qt::Key_Backspace);
    type(QStringLiteral("7"));
    press(Qt::Key_Tab);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2027, 9, 1));

    reach("tab");
    type(QStringLiteral("15/1"));
    press(Qt::Key_Escape);
    EXPECT_EQ(f.dtpDate->Text(), QStringLiteral("01/09/2027"));
    press(Qt::Key_Tab);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2027, 9, 1));

    f.dtpDate->Format(dtpLongDate);
    reach("click on the day");
    type(QStringLiteral("30/09/2025"));
    press(Qt::Key_Tab);
    EXPECT_EQ(f.dtpDate->Text(), QStringLiteral("30 September 2025"));

    f.dtpDate->Format(dtpCustom);
    f.dtpDate->CustomFormat(QStringLiteral("MMM-yy"));
    reach("tab");
    type(QStringLiteral("1/3/24"));
    press(Qt::Key_Tab);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2024, 3, 1));
    EXPECT_EQ(f.dtpDate->Text(), QStringLiteral("Mar-24"));

    f.dtpDate->Format(dtpShortDate);
    reach("tab");   // the day is the part the arrows step
    type(QStringLiteral("14/02/2025"));
    press(Qt::Key_Up);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 2, 15));

    reach("click on the year");
    auto* line = f.dtpDate->edit()->findChild<QLineEdit*>();
    EXPECT_EQ(line->selectedText(), QStringLiteral("2025")) << "a click selects the part clicked";
    press(Qt::Key_Down);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2024, 2, 15));

    // The drop-down opened after typing shows the date typed; the up-down
    // buttons step it.
    reach("tab");
    type(QStringLiteral("1/9/25"));
    QDateTimeEdit* edit = f.dtpDate->edit();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 6, edit->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 9, 1));
    ASSERT_NE(edit->calendarWidget(), nullptr);
    EXPECT_TRUE(edit->calendarWidget()->isVisible()) << "the calendar is dropped down";
    EXPECT_EQ(edit->calendarWidget()->selectedDate(), QDate(2025, 9, 1));
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.dtpDate->UpDown(true);
    reach("tab");
    type(QStringLiteral("29092025"));
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 6, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 9, 30)) << "the day stepped up from the date typed";
    EXPECT_EQ(beeps, 0);
}

// With the check box, a typed date is the picker's date and unchecking it
// still gives Null; code setting the date while a date is typed wins.
TEST_F(DTPickerTyping, CheckBoxAndCodeAfterTyping)
{
    f.dtpDate->CheckBox(true);
    f.dtpDate->Value(vb::Variant(QStringLiteral("30/09/2025")));
    reach("tab");
    type(QStringLiteral("1/9/25"));
    press(Qt::Key_Tab);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 9, 1));
    f.dtpDate->Value(vb::Variant::Null());
    EXPECT_TRUE(f.dtpDate->Value().IsNull());

    f.dtpDate->Value(vb::Variant(QStringLiteral("30/09/2025")));
    reach("tab");
    type(QStringLiteral("1/9/2"));
    f.dtpDate->Value(vb::Variant(QStringLiteral("05/05/2025")));
    EXPECT_EQ(f.dtpDate->Text(), QStringLiteral("05/05/2025"));
    press(Qt::Key_Tab);
    EXPECT_EQ(vb::CDate(f.dtpDate->Value()), vb::DateSerial(2025, 5, 5));
    EXPECT_EQ(beeps, 0);
}

// On a machine set to UK time every wall-clock date is kept, the hour the
// clocks skip and the hour they repeat as any other, by code and typed.
TEST_F(DTPickerTyping, DatesInTheHoursTheClocksChangeAreKept)
{
    xavtest::UkClock uk;
    ASSERT_FALSE(QDateTime(QDate(2026, 3, 29), QTime(1, 30)).isValid()) << "the local clock skips that hour";
    f.dtpDate->CustomFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    f.dtpDate->Format(dtpCustom);
    const vb::Date held1 = vb::DateSerial(2026, 1, 5) + (9 * 60) / 1440.0;
    for (const vb::Date when : {vb::DateSerial(2026, 3, 29) + (1 * 60 + 30) / 1440.0,
                                vb::DateSerial(2026, 3, 29) + (0 * 60 + 30) / 1440.0,
                                vb::DateSerial(2026, 3, 29) + (2 * 60 + 30) / 1440.0,
                                vb::DateSerial(2026, 10, 25) + (1 * 60 + 30) / 1440.0}) {
        SCOPED_TRACE(vb::ToQDateTime(when).toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString());
        f.dtpDate->Value(vb::Variant(held1));
        f.dtpDate->Value(vb::Variant(when));
        EXPECT_NEAR(held().serial, when.serial, 1e-9) << "by code";
        // Typed over another date and left by Tab.
        f.dtpDate->Value(vb::Variant(held1));
        reach("tab");
        type(vb::ToQDateTime(when).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), f.txtAfter->widget());
        EXPECT_NEAR(held().serial, when.serial, 1e-9) << "typed";
        EXPECT_EQ(f.dtpDate->Text(), vb::ToQDateTime(when).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    // A date held at midnight stays on its day.
    f.dtpDate->Value(vb::Variant(vb::DateSerial(2026, 6, 1)));
    EXPECT_EQ(held(), vb::DateSerial(2026, 6, 1));
    EXPECT_EQ(beeps, 0);
}

// A time typed with the date is the time kept, midnight as any other, on a
// machine set to UK time and on one set to the universal clock; a date typed
// without a time keeps the time held.
TEST_F(DTPickerTyping, ATimeTypedIsKeptMidnightToo)
{
    f.dtpDate->CustomFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    f.dtpDate->Format(dtpCustom);
    const vb::Date held9 = vb::DateSerial(2026, 1, 5) + (9 * 60) / 1440.0;
    struct Case {
        const char* typed;
        vb::Date kept;
    };
    const Case cases[] = {
        {"29/03/2026 00:00", vb::DateSerial(2026, 3, 29)},
        {"29/03/2026 0:00", vb::DateSerial(2026, 3, 29)},
        {"29/03/2026 00:30", vb::DateSerial(2026, 3, 29) + 30 / 1440.0},
        {"29/03/2026 12:00 am", vb::DateSerial(2026, 3, 29)},
        {"29/03/2026", vb::DateSerial(2026, 3, 29) + (9 * 60) / 1440.0},   // no time typed
    };
    for (const bool ukClock : {false, true}) {
        std::optional<xavtest::UkClock> uk;
        if (ukClock) uk.emplace();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (ukClock ? ", UK time" : ""));
            f.dtpDate->Value(vb::Variant(held9));
            reach("tab");
            type(QString::fromLatin1(c.typed));
            EXPECT_NEAR(held().serial, c.kept.serial, 1e-9) << "read before the box is left";
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), f.txtAfter->widget());
            EXPECT_NEAR(held().serial, c.kept.serial, 1e-9);
            EXPECT_EQ(f.dtpDate->Text(), vb::ToQDateTime(c.kept).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        }
    }
    EXPECT_EQ(beeps, 0);
}

// A box the user empties (a space over the date, Delete, Backspace to the
// start): one that must hold a date refuses it as a date that cannot be, on
// every road past it, and keeps its date; one with the check box holds no
// date, by whatever road the box is left.
TEST_F(DTPickerTyping, AnEmptiedBoxRefusesOrHoldsNoDate)
{
    f.cmdOK->Default(true);
    f.cmdCancel->Cancel(true);
    const auto emptyBy = [this](const std::string& how) {
        if (how == "a space") {
            type(QStringLiteral(" "));
        } else if (how == "Delete") {
            press(Qt::Key_Delete);
        } else {
            for (int i = 0; i < 10; ++i) press(Qt::Key_Backspace);
        }
    };
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"Tab", [this] { press(Qt::Key_Tab); }},
        {"Enter", [this] { press(Qt::Key_Return); }},
        {"a click on the button", [this] { QTest::mouseClick(f.cmdOK->widget(), Qt::LeftButton); }},
        {"a click on a box", [this] { QTest::mouseClick(f.txtAfter->widget(), Qt::LeftButton); }},
        {"the button's access key", [this] { QTest::keyClick(focused(), Qt::Key_O, Qt::AltModifier); }},
    };
    for (const char* how : {"a space", "Delete", "Backspace"}) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string("emptied by ") + how + ", then " + road.name);
            f.dtpDate->Value(vb::Variant(QStringLiteral("30/09/2025")));
            f.changes = f.clicks = beeps = 0;
            reach("tab");
            emptyBy(how);
            road.take();
            QTest::qWait(50);   // an access key's press lands a moment later
            EXPECT_GE(beeps, 1);
            EXPECT_EQ(focused(), box());
            EXPECT_EQ(f.clicks, 0) << "the button is not pressed";
            EXPECT_EQ(held(), vb::DateSerial(2025, 9, 30));
            EXPECT_EQ(f.changes, 0);
            type(QStringLiteral("1/10/2025"));
            press(Qt::Key_Tab);
            EXPECT_EQ(held(), vb::DateSerial(2025, 10, 1)) << "typed again, the date goes in";
        }
    }
    // The form's cancel button still leaves.
    reach("tab");
    press(Qt::Key_Delete);
    QTest::mouseClick(f.cmdCancel->widget(), Qt::LeftButton);
    EXPECT_EQ(f.cancels, 1);
    EXPECT_EQ(f.dtpDate->Text(), QStringLiteral("01/10/2025"));

    // A box that may be empty holds no date, left by Tab or read while the
    // default button is pressed.
    f.dtpDate->CheckBox(true);
    for (const Road& road : {roads[0], roads[1], roads[2]}) {
        SCOPED_TRACE(std::string("a box with the check box, then ") + road.name);
        f.dtpDate->Value(vb::Variant(QStringLiteral("30/09/2025")));
        f.changes = f.clicks = beeps = 0;
        vb::Variant atClick;
        f.cmdOK->Click = [this, &atClick] {
            ++f.clicks;
            atClick = f.dtpDate->Value();
        };
        reach("tab");
        press(Qt::Key_Delete);
        EXPECT_TRUE(f.dtpDate->Value().IsNull()) << "read before the box is left";
        road.take();
        EXPECT_TRUE(f.dtpDate->Value().IsNull());
        EXPECT_EQ(f.changes, 1);
        EXPECT_EQ(beeps, 0);
        if (f.clicks) EXPECT_TRUE(atClick.IsNull());
    }
}

} // namespace dtpicker_typing_tests
