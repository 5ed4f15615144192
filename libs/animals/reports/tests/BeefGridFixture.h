#pragma once
// A report object laying out the beef performance grids on a plain grid of
// a scratch data set: the rows given as cell texts by column, the money
// format and symbol of a data set, and the empty tables the group-feed
// lookup of one animal reads.
#include "libs/animals/reports/tests/ReportGridFixture.h"
#include "platform/forms/Colors.h"
#include "platform/vb/Collections.h"

#include <map>
#include <memory>
#include <vector>

namespace beefgridtest {

using Cells = std::map<long, QString>;

constexpr long kBlue = 0xFF0000, kRight = 7;

// The screen's answer to the totals callback: the report object's lines
// appended as totals rows.
class TotalsScreen : public CReportsEvents {
public:
    explicit TotalsScreen(CReports& r) : m_r(r) {}
    void Helper_AddTotals() override
    {
        ++calls;
        for (const QString* line : {&m_r.m_strTotalLine, &m_r.m_strTotalLine2})
            if (!line->isEmpty()) m_r.AppendTotalLine(m_r.m_msgReport, *line);
    }
    int calls = 0;

private:
    CReports& m_r;
};

class BeefGridFixture : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strCurSymbol = QStringLiteral(" £ ");
        g->g_sngMonthsFactor = 30.4f;
        g->g_blnDaysView = false;
        // The wrapper's repeating fill style.
        grid.FillStyle(forms::flexFillRepeat);
        run("CREATE TABLE Livestock (LSIDNo LONG, LSEarTag TEXT(20), LSDOB DATETIME)");
        run("CREATE TABLE GroupMove (GPMLSID LONG, GPMGroup LONG, GPMDate DATETIME, GPMLDate DATETIME)");
        run("CREATE TABLE Usage (UseID LONG, UseLSID LONG, UseDSID LONG, UseDSIDType TEXT(2), UseType TEXT(1), "
            "UseDate DATETIME, UseDays LONG, UseQtyPerDay DOUBLE, UseQtyPerDayEst DOUBLE, UseLSSize DOUBLE, "
            "UseValue CURRENCY, UseNAID LONG, UseAddInfo1 LONG, UseSeasonNo LONG)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSDesc TEXT(30), DSCost CURRENCY, DSUseUoM LONG)");
        run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))");
        feeds = std::make_shared<vb::Dictionary>();
    }

    // The heading row and one row per entry, cells by column.
    void rows(long cols, const std::vector<Cells>& data)
    {
        grid.Rows(1);
        grid.FixedRows(1);
        grid.Cols(cols);
        for (long c = 0; c < cols; ++c) grid.TextMatrix(0, c, QStringLiteral("F%1").arg(c));
        for (const Cells& row : data) {
            const long r = grid.Rows();
            grid.Rows(r + 1);
            for (const auto& [c, text] : row) grid.TextMatrix(r, c, text);
        }
    }
    void feed(std::int32_t id, double cost) { feeds->SetItem(vb::Variant(id), vb::Variant(vb::Currency::FromDouble(cost))); }

    QString at(long row, long col) const { return grid.TextMatrix(row, col); }
    long last() const { return grid.Rows() - 1; }
    long foreColour(long row, long col) const { return grid.cellFormat(row, col).foreColor; }
    bool underlined(long row, long col) const { return grid.cellFormat(row, col).underline == 1; }
    long totalsRows() const
    {
        long n = 0;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) n += grid.RowData(r) == 1 ? 1 : 0;
        return n;
    }
    // Cell c of a tab-separated line.
    static QString cellOf(const QString& line, int c) { return line.split(QLatin1Char('\t')).value(c); }

    std::shared_ptr<vb::Dictionary> feeds;
};

} // namespace beefgridtest
