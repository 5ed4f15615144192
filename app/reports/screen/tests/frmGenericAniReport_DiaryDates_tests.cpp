// The events diary as a user opens it from the main screen of a herd: the
// dates of its filter panel, typed and left by Tab, by Enter or by a click,
// list the events between them at once; each event type of its type box
// lists the events of that type.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/tests/FirstRunFixture.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
    EXPECT_TRUE(xavtest::WaitUntilActive(*diary));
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

// The Event column's texts of the listed events (rows dated), in order.
QStringList ListedEvents(frmGenericAniReport& diary)
{
    forms::FlexGrid& grid = *diary.flexReport;
    long event = -1, date = -1;
    for (long c = 0; c < grid.Cols(); ++c) {
        if (grid.ColWidth(c) <= 0) continue;
        if (grid.TextMatrix(0, c) == QLatin1String("Event") && event < 0) event = c;
        if (grid.TextMatrix(0, c) == QLatin1String("Date") && date < 0) date = c;
    }
    if (event < 0 || date < 0) return {QStringLiteral("no Event or Date column")};
    QStringList out;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (vb::IsDate(vb::Variant(grid.TextMatrix(r, date)))) out << grid.TextMatrix(r, event).trimmed();
    return out;
}

// Each event type chosen in the type box, by the keyboard as a user steps
// through it, lists that type's events: the items (the scores, lameness,
// mastitis and the treatments) by their item, the groups by their group.
TEST_F(FirstRunDiary, EachEventTypeListsItsEvents)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("diary.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2025-01-10 purchase UK300001 sex=C dob=2019-03-01\n"
                "2025-01-10 purchase UK300002 sex=C dob=2019-04-01\n"
                "2025-12-01 mastitis UK300001 quarters=FL severity=mild\n"
                "2025-12-03 score UK300002 value=3\n"
                "2025-12-05 mobility UK300001 value=2\n"
                "2025-12-07 lameness UK300002 lesion=DD\n"
                "2025-12-09 treatment UK300001 medicine=Penicillin qty=2 days=1\n");
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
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
    // The diary is the window the user works in.
    EXPECT_TRUE(WaitUntilActive(*diary));
    forms::ScriptedDialogs dialogs;
    if (diary->chkShowLast6WeeksOnly->Value() == 1 && diary->chkShowLast6WeeksOnly->Enabled())
        ASSERT_TRUE(Click(diary->chkShowLast6WeeksOnly));
    const QStringList all = ListedEvents(*diary);
    ASSERT_EQ(all.size(), 5) << all.join(u'|').toStdString();

    struct Case {
        const char* type;
        const char* event;   // the one event of the type, as listed
    };
    const Case cases[] = {
        {"Condition Score", "Condition Score"}, {"Lame", "Lame (DD):"},   {"Mastitis", "Mastitis (MI): FL"},
        {"Mobility Score", "Mobility Score"},   {"Treatments", "Penicillin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(Click(diary->cboPMBCriteria1));
        // A click that drops the list down: closed again, the box keeps the
        // focus and its arrow keys step through the types.
        if (QComboBox* box = diary->cboPMBCriteria1->combo(); box && box->view() && box->view()->isVisible()) {
            QTest::keyClick(box->view(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        // From the top of the list down to the type.
        Press(diary->cboPMBCriteria1->widget(), Qt::Key_Home);
        for (int i = 0; i < 12 && diary->cboPMBCriteria1->Text() != QLatin1String(c.type); ++i)
            Press(diary->cboPMBCriteria1->widget(), Qt::Key_Down);
        ASSERT_EQ(diary->cboPMBCriteria1->Text(), c.type);
        // Then a click on the list to look at it.
        ASSERT_TRUE(Click(diary->flexReport));
        QCoreApplication::processEvents();
        EXPECT_EQ(ListedEvents(*diary), QStringList{QString::fromLatin1(c.event)});
    }
    EXPECT_TRUE(dialogs.Asked().empty()) << (dialogs.Asked().empty() ? std::string() : dialogs.LastAsked().prompt.toStdString());
    forms::Unload(*diary);
}

} // namespace frmGenericAniReport_DiaryDates_tests
