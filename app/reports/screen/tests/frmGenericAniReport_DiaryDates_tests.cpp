// The events diary as a user opens it from the main screen of a herd: the
// dates of its filter panel, typed and left by Tab, by Enter or by a click,
// list the events between them at once.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/tests/FirstRunFixture.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QTest>

namespace frmGenericAniReport_DiaryDates_tests {

using FirstRunDiary = xavtest::FirstRunTest;

frmGenericAniReport* OpenDiary()
{
    frmIntro* intro = xavora::MainScreen();
    if (!intro) return nullptr;
    intro->Show();
    QCoreApplication::processEvents();
    if (!xavtest::WaitUntilActive(*intro)) return nullptr;
    forms::ScriptedDialogs dialogs;
    if (!xavtest::Click(intro->cmdEvents)) return nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("frmGenericAniReport") && f->Loaded()) {
            // A user's keys and clicks reach the diary once the window
            // manager has handed it the keys; until then a box's leaving
            // is no focus change the window system tells of.
            if (!xavtest::WaitUntilActive(*f)) ADD_FAILURE() << "the diary becomes the window the keys go to";
            return dynamic_cast<frmGenericAniReport*>(f);
        }
    return nullptr;
}

// The dates of the events listed, and whether any lies outside [from, to].
QString EventsOutside(frmGenericAniReport& diary, vb::Date from, vb::Date to, int& listed)
{
    forms::FlexGrid& grid = *diary.flexReport;
    long col = -1;
    for (long c = 0; c < grid.Cols() && col < 0; ++c)
        if (grid.ColWidth(c) > 0 && grid.TextMatrix(0, c) == QLatin1String("Date")) col = c;
    listed = 0;
    if (col < 0) return QStringLiteral("no Date column");
    QStringList outside;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const QString text = grid.TextMatrix(r, col);
        if (!vb::IsDate(vb::Variant(text))) continue;   // a band or the total line
        ++listed;
        const vb::Date d = vb::DateOnly(vb::CDate(vb::Variant(text)));
        if (d.serial < from.serial || d.serial > to.serial) outside << text;
    }
    return outside.join(QStringLiteral(", "));
}

TEST_F(FirstRunDiary, TheDiaryListsTheDatesTypedAsTheyAreLeftByTabEnterOrAClick)
{
    using namespace xavtest;
    HerdFixture::Options options;
    options.cows = 40;
    options.years = 2;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), QStringLiteral("FARM,,,,,31/12/2025")}));
    }
    frmGenericAniReport* diary = OpenDiary();
    ASSERT_NE(diary, nullptr);
    ASSERT_EQ(diary->m_Reports->m_strRpt, QStringLiteral("EMED"));
    forms::ScriptedDialogs dialogs;
    // The whole diary, between the dates.
    if (diary->chkShowLast6WeeksOnly->Value() == 1 && diary->chkShowLast6WeeksOnly->Enabled())
        ASSERT_TRUE(Click(diary->chkShowLast6WeeksOnly));
    if (diary->chkPMBUseDates->Visible() && diary->chkPMBUseDates->Value() == 0) ASSERT_TRUE(Click(diary->chkPMBUseDates));
    ASSERT_TRUE(diary->dtpPMBCriteriaFrom->Visible() && diary->dtpPMBCriteriaFrom->Enabled());
    ASSERT_TRUE(diary->dtpPMBCriteriaTo->Visible() && diary->dtpPMBCriteriaTo->Enabled());

    struct Case {
        const char* leave;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"tab", "01/07/2025", "31/07/2025"},
        {"enter", "01/08/2025", "31/08/2025"},
        {"click", "01/09/2025", "30/09/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        const std::string how = c.leave;
        // FROM, then TO, each typed over the date it shows; TO is left the
        // same way, for a control that does not walk past it (a click on
        // FROM, before it).
        for (forms::DTPicker* box : {diary->dtpPMBCriteriaFrom, diary->dtpPMBCriteriaTo}) {
            const bool first = box == diary->dtpPMBCriteriaFrom;
            if (first || how != "tab") ASSERT_TRUE(Click(box));
            QWidget* focus = FocusIn(box->widget());
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Delete);
            Type(box, QString::fromLatin1(first ? c.from : c.to));
            if (how == "tab")
                Press(box->widget(), Qt::Key_Tab);
            else if (how == "enter")
                Press(box->widget(), Qt::Key_Return);
            else
                ASSERT_TRUE(Click(first ? diary->dtpPMBCriteriaTo : diary->dtpPMBCriteriaFrom));
            if (first && how == "tab") ASSERT_NE(FocusIn(diary->dtpPMBCriteriaTo->widget()), nullptr);
        }
        QCoreApplication::processEvents();
        const vb::Date from = vb::CDate(vb::Variant(QString::fromLatin1(c.from)));
        const vb::Date to = vb::CDate(vb::Variant(QString::fromLatin1(c.to)));
        EXPECT_EQ(vb::CDate(diary->dtpPMBCriteriaTo->Value()), to);
        int listed = 0;
        EXPECT_EQ(EventsOutside(*diary, from, to, listed).toStdString(), "") << "events outside " << c.from << " TO " << c.to;
        EXPECT_GT(listed, 0);
        EXPECT_TRUE(diary->m_Reports->m_strTotalLine.contains(QString::number(listed) + QStringLiteral(" Events Listed")))
            << diary->m_Reports->m_strTotalLine.toStdString() << " for " << listed << " rows";
    }
    forms::Unload(*diary);
}

} // namespace frmGenericAniReport_DiaryDates_tests
