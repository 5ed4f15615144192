// The list of unexpected events after a positive PD: one row per event,
// the animal's details on its first row only, the sort set-up handed to the
// screen's grid wrapper and the total line.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include <gtest/gtest.h>

namespace {

// The sort settings the report object hands the screen's wrapper.
struct RecordingWrapper : CReportsGridWrapper {
    // All four kinds of setting go into one list, so a test can check the order across kinds as
    // well as the values.
    QStringList calls;
    void SortLinks(const QString& s) override { calls << QStringLiteral("links ") + s; }
    void SetFixedSortColumns(long c, long n) override { calls << QStringLiteral("fixed %1 %2").arg(c).arg(n); }
    // The screen adds the total line after each sort of its own.
    const CReports* reports = nullptr;
    // Holds what the total line said at each SortColumn call. The finished line is read after the
    // formatting, so without this copy a test could not tell whether it was already set when the
    // sort ran.
    QStringList linesAtSort;
    void SortColumn(const QString& s) override
    {
        calls << QStringLiteral("sort ") + s;
        if (reports) linesAtSort << reports->m_strTotalLine;
    }
    void AllowSort(bool on) override { calls << QStringLiteral("allow %1").arg(on); }
};

struct ScreenHelper : CReportsEvents {
    RecordingWrapper wrapper;
    int totals = 0;
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        // The wrapper handed out is a member of this helper, so the pointer is good for as long as
        // the helper lives. Any other grid name gets null.
        return name == QLatin1String("ulvmsgReport") ? &wrapper : nullptr;
    }
    void Helper_AddTotals() override { ++totals; }
};

class CReports_Unexpected : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        run("CREATE TABLE Livestock (LSIDNo LONG, LSEarTag TEXT(20), LSMgtCode TEXT(10))");
        run("INSERT INTO Livestock VALUES (1, 'UK100001', '7')");
        run("INSERT INTO Livestock VALUES (2, 'UK100002', '12')");
        // The data set's code sort keys (a simpler stand-in).
        g->DBDll->CreateQueryDef(QStringLiteral("MgtCodeSort"),
                                 QStringLiteral("SELECT LSIDNo, Right('000000' & LSMgtCode, 6) AS MgtCodeSort FROM Livestock"));
        r.HelperClass(helper);
        // Links the wrapper back to the report object so that SortColumn can read its total line;
        // while the pointer is null nothing is copied.
        helper->wrapper.reports = &r;
    }
    // The arguments are day then month, in 2026. The result is the whole-number date serial as
    // text: day(10, 3) is 10 March 2026, "46091".
    static QString day(int d, int m) { return QString::number(qRound64(vb::DateSerial(2026, m, d).serial)); }
    void events(std::int32_t lsid, const std::vector<std::pair<QString, QString>>& list)
    {
        // Builds the nested form the report reads: animal number to an inner dictionary, whose
        // keys are "event code|date serial" and whose items are "lactation|first PD+ date|last
        // calving date".
        auto inner = std::make_shared<vb::Dictionary>();
        for (const auto& [k, v] : list) inner->Add(k, v);
        dic->Add(lsid, vb::Variant(inner));
    }
    QString row(long r) const
    {
        // Blank cells still add their separator, so an expected string shows exactly which columns
        // are empty.
        QStringList out;
        for (const char* k : {"LSIDNo", "LSEarTag", "LSMgtCode", "LactNo", "FirstPDPlus", "DfC", "Event", "EventDate",
                              "DfPDPlus", "SubSort1", "SubSort2", "SubSort3"})
            out << cell(r, k);
        return out.join(u'|');
    }

    vb::DictionaryPtr dic = std::make_shared<vb::Dictionary>();
    std::shared_ptr<ScreenHelper> helper = std::make_shared<ScreenHelper>();
};

TEST_F(CReports_Unexpected, EachEventIsARowWithTheAnimalsDetailsOnItsFirstRowOnly)
{
    // Lactation 2, first PD+ on 1 March, calved on 1 January. The day counts include both end
    // days: DfC is 60 though the dates are 59 apart, and an event on 10 March gives a DfPDPlus of
    // 10.
    const QString item = QStringLiteral("2|01/03/2026|01/01/2026");
    events(1, {{QStringLiteral("PD-|") + day(10, 3), item},
               {QStringLiteral("H|") + day(10, 3), item},
               {QStringLiteral("ZI|") + day(20, 3), item}});
    events(2, {{QStringLiteral("H|") + day(1, 3), QStringLiteral("1|01/03/2026|none")}});
    r.FormatUnexpectedEventsAfterPDPlus(dic);

    ASSERT_EQ(r.m_dicDef->Count(), 18);
    // One heading row and four event rows, three for animal 1 and one for animal 2.
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(0, col("LSEarTag")), QStringLiteral("UK EarTag"));
    EXPECT_EQ(grid.TextMatrix(0, col("DfPDPlus")), QStringLiteral("DfPD+"));
    EXPECT_EQ(grid.ColWidth(col("LSEarTag")), 1800);
    EXPECT_EQ(grid.ColWidth(col("EventDateSort")), 0);
    // SubSort1 is the event's date serial. SubSort2 numbers the events of one date, so it goes 1,
    // 2 for 10 March and starts again at 1 for 20 March. SubSort3 is 1 on the first animal's rows
    // and 2 on the second's.
    EXPECT_EQ(row(1), QStringLiteral("1|UK100001|7|2|01/03/26|60|PD-ve|10/03/26|10|%1|1|1").arg(day(10, 3)));
    EXPECT_EQ(row(2), QStringLiteral("1||||||Bulling|10/03/26|10|%1|2|1").arg(day(10, 3)));
    EXPECT_EQ(row(3), QStringLiteral("1||||||Served|20/03/26|20|%1|1|1").arg(day(20, 3)));
    // A last calving that is not a date leaves DfC empty; the PD+ day itself counts as 1.
    EXPECT_EQ(row(4), QStringLiteral("2|UK100002|12|1|01/03/26||Bulling|01/03/26|1|%1|1|2").arg(day(1, 3)));
    // The sort columns are filled on the later rows too, although the visible details there are
    // blank; otherwise a sort by ear tag or code would part these rows from their animal.
    for (long rr = 1; rr <= 3; ++rr) {
        EXPECT_FALSE(cell(rr, "LSEarTagSort").isEmpty()) << rr;
        EXPECT_EQ(cell(rr, "LSMgtCodeSort"), QStringLiteral("000007")) << rr;
        EXPECT_EQ(cell(rr, "FirstPDPlusSort"), day(1, 3)) << rr;
    }
    EXPECT_EQ(alignmentAt(2, col("EventDate")), forms::flexAlignCenterCenter);

    const QStringList cells = r.m_strTotalLine.split(u'\t');
    // One cell for each of the 18 columns, the first of them empty.
    ASSERT_EQ(cells.size(), 18);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[1], QStringLiteral("2 Animals with Unexpected Events After PD+"));
    EXPECT_EQ(cells[17], cells[1]);
    EXPECT_EQ(helper->wrapper.calls,
              (QStringList{"links 1,2,3,4,6,7,10,11", "fixed 14 3", "sort 3", "allow 0"}));
    EXPECT_EQ(helper->totals, 1);
    // No total line yet when the sort runs, so the screen adds it once only.
    EXPECT_EQ(helper->wrapper.linesAtSort, QStringList{QString()});
}

TEST_F(CReports_Unexpected, NoAnimalsGiveAnEmptyRowAndNoTotalLineOneAnimalTheSingular)
{
    // An old line is planted to show that a run without animals clears it and still asks for the
    // totals once.
    r.m_strTotalLine = QStringLiteral("left over");
    r.FormatUnexpectedEventsAfterPDPlus(dic);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(r.m_strTotalLine, QString());
    EXPECT_EQ(helper->totals, 1);

    events(2, {{QStringLiteral("ZI|") + day(5, 3), QStringLiteral("1|01/03/2026|01/01/2026")}});
    r.FormatUnexpectedEventsAfterPDPlus(dic);
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(1), QStringLiteral("1 Animal with Unexpected Events After PD+"));
}

} // namespace
