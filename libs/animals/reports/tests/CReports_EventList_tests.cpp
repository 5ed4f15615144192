// The list of events for viewing and amending: the shown columns and their
// headings over the bound rows, the sort links, the footer line, the ages in
// days or months and a list without events.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace CReports_EventList_tests {

namespace {

struct WrapperSpy : CReportsGridWrapper {
    QString links;
    int allowSort = -1;   // -1: never set
    void SortLinks(const QString& s) override { links = s; }
    void AllowSort(bool on) override { allowSort = on; }
};

struct ScreenSpy : CReportsEvents {
    WrapperSpy wrapper;
    int totals = 0;
    void Helper_AddTotals() override { ++totals; }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvflexReport") ? &wrapper : nullptr;
    }
};

const char* const kFields[] = {"LSIDNo", "RecID", "RecType", "EventDate", "EventDateSort", "LSMgtCode",
                               "LSMgtCodeSort", "Event", "Qty", "QtySort", "UoM", "Comment", "LactNo",
                               "AgeAtRxDays", "AgeAtRxMonths", "Checked"};

class CReports_EventList : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        r.m_flexReport = &flex;
        r.HelperClass(screen);
    }

    // n events bound to the grid as the screen binds them: one heading row
    // of field names, one row per record.
    void bindEvents(int n)
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        for (const char* f : kFields) rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarChar, 60);
        rs->Open();
        flex.Cols(16);
        flex.Rows(1 + n);
        flex.FixedRows(1);
        for (int c = 0; c < 16; ++c) flex.TextMatrix(0, c, QString::fromLatin1(kFields[c]));
        for (int i = 0; i < n; ++i) {
            rs->AddNew();
            rs->Fields("LSIDNo") = vb::Variant(QString::number(100 + i));
            rs->Update();
            flex.TextMatrix(1 + i, 0, QString::number(100 + i));
            flex.TextMatrix(1 + i, 7, QStringLiteral("Metacam"));
            flex.TextMatrix(1 + i, 8, QStringLiteral("2.0"));
        }
        r.m_rsADORptData = n ? rs : nullptr;
    }

    QStringList shownHeadings() const
    {
        QStringList out;
        for (long c = 0; c < flex.Cols(); ++c)
            if (flex.ColWidth(c) > 0) out << flex.TextMatrix(0, c) + QLatin1Char('=') + QString::number(flex.ColWidth(c));
        return out;
    }

    forms::FlexGrid flex;
    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();
};

TEST_F(CReports_EventList, ShowsTheListsColumnsWithTheirHeadingsAndSortPartners)
{
    bindEvents(12);
    g->g_blnDaysView = true;
    r.FormatViewAmendEvents(true, false, false);

    EXPECT_EQ(shownHeadings(), QStringList({"Date=975", "Code=750", "Event=2900", "Qty=600", "U-o-M=580",
                                            "Comment=3200", "Age (D)=650"}));
    // Every field keeps its column; the check column has its heading but
    // never shows.
    ASSERT_EQ(r.m_dicDef->Count(), 16);
    EXPECT_EQ(col("Checked"), 15);
    EXPECT_EQ(flex.TextMatrix(0, 15), QStringLiteral("Chkd"));
    EXPECT_EQ(flex.ColWidth(15), 0);
    EXPECT_EQ(flex.TextMatrix(0, col("LSIDNo")), QStringLiteral("LSIDNo"));   // hidden, untouched
    EXPECT_EQ(screen->wrapper.links, QStringLiteral("5,6,8,9,3,4"));
    // The data cells take their heading's alignment.
    EXPECT_EQ(flex.cellFormat(5, col("Qty")).alignment, 7);
    EXPECT_EQ(flex.cellFormat(5, col("EventDate")).alignment, 4);
    EXPECT_EQ(flex.cellFormat(5, col("Event")).alignment, 1);
    EXPECT_EQ(flex.TextMatrix(5, col("Event")), QStringLiteral("Metacam"));
}

TEST_F(CReports_EventList, TheFooterCountsTheRowsAcrossDateToQuantity)
{
    const struct {
        int events;
        const char* text;
    } cases[] = {{12, "12 Events Listed"}, {1, "1 Events Listed"}, {0, "0 Events Listed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        screen->totals = 0;
        bindEvents(c.events);
        r.FormatViewAmendEvents(true, false, false);
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(r.m_strTotalLine, QStringList({"", "", "", t, t, t, t, t, t}).join(QLatin1Char('\t')));
        EXPECT_EQ(screen->totals, 1);
    }
}

TEST_F(CReports_EventList, AnEmptyListClearsTheRowsAnEarlierListLeft)
{
    bindEvents(5);
    r.FormatViewAmendEvents(true, false, false);
    // The next run finds no events: nothing is bound, the old rows go.
    r.m_rsADORptData = std::make_shared<jet::ado::Recordset>();
    r.FormatViewAmendEvents(true, false, false);
    EXPECT_EQ(flex.Rows(), flex.FixedRows());
    EXPECT_EQ(flex.TextMatrix(0, col("EventDate")), QStringLiteral("Date"));
    EXPECT_TRUE(r.m_strTotalLine.endsWith(QStringLiteral("\t0 Events Listed")));
}

TEST_F(CReports_EventList, HeaderSortingIsOfferedOnlyWhenTheCallerAsks)
{
    const struct {
        bool xavora, pemble, bureaux;
        int allowSort;   // -1: left as it was
    } cases[] = {
        {true, false, false, 1}, {false, true, true, 1}, {false, true, false, -1},
        {false, false, true, -1}, {false, false, false, -1},
    };
    bindEvents(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.xavora).arg(c.pemble).arg(c.bureaux).toStdString());
        screen->wrapper.allowSort = -1;
        r.FormatViewAmendEvents(c.xavora, c.pemble, c.bureaux);
        EXPECT_EQ(screen->wrapper.allowSort, c.allowSort);
    }
}

TEST_F(CReports_EventList, TheDaysAndMonthsSwitchChangesOnlyTheAgeWidths)
{
    bindEvents(3);
    g->g_blnDaysView = false;
    r.FormatViewAmendEvents(true, false, false);
    EXPECT_EQ(flex.ColWidth(col("AgeAtRxDays")), 0);
    EXPECT_EQ(flex.ColWidth(col("AgeAtRxMonths")), 650);
    const QStringList before = shownHeadings();
    const long rows = flex.Rows();

    g->g_blnDaysView = true;
    r.FormatViewAmendEvents2();
    EXPECT_EQ(flex.ColWidth(col("AgeAtRxDays")), 650);
    EXPECT_EQ(flex.ColWidth(col("AgeAtRxMonths")), 0);
    QStringList after = shownHeadings();
    after.replace(after.indexOf(QStringLiteral("Age (D)=650")), QStringLiteral("Age (M)=650"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(flex.Rows(), rows);
    EXPECT_TRUE(flex.Redraw());
}

TEST_F(CReports_EventList, ShowingAgainBeforeAnyLayoutChangesNothing)
{
    // The screen re-shows the ages on every activation, also while it still
    // shows its criteria: the lists have no columns to swap yet.
    flex.Cols(3);
    flex.ColWidth(1, 500);
    EXPECT_NO_THROW(r.FormatViewAmendEvents2());
    EXPECT_NO_THROW(r.FormatVetsActionList2());
    EXPECT_NO_THROW(r.SetVetsActionListForPrint(true));
    EXPECT_EQ(flex.Cols(), 3);
    EXPECT_EQ(flex.ColWidth(1), 500);
}

} // namespace

} // namespace CReports_EventList_tests
