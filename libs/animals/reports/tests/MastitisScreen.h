/*
 * Gives udder-health report tests a working report object on a form with real controls, and
 * records what that object asks of its screen. ScreenTest replaces the library's shared services,
 * connects the report to the form, the grid and the callback object, and puts the services back
 * afterwards. Requests for a graph arrive at the callback object, which keeps a copy of the
 * settings and loads the data into one of the two charts. The helpers at the end build the input:
 * recordsets, animal details and arrays counted from 1.
 */
#pragma once
// A small report screen for the udder-health layouts: the tab strip, the two
// charts in their frame and the plain grid, with the screen's side of the
// events recorded (chart constants, charts drawn, resets, scrubs, totals,
// what the grid wrapper was asked), and in-memory recordsets of case lines.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <ostream>
#include "tests/TestSupport.h"


namespace mastitistest {

// Keeps the last value of each setting, not a history. The starting values -1 and -99 are no real
// columns, and allowSort starts true so that switching it off can be seen.
class Wrapper : public CReportsGridWrapper {
public:
    void SortLinks(const QString& s) override { links = s; }
    void SetFixedSortColumns(long c, long n) override { fixed = {c, n}; }
    void SortColumn(const QString& s) override { sortedBy = s; }
    void ClearSortColArrow(long c) override { cleared = c; }
    void AllowSort(bool on) override { allowSort = on; }
    QString links, sortedBy;
    std::pair<long, long> fixed{-1, -1};
    long cleared = -99;
    bool allowSort = true;
};

class Events : public CReportsEvents {
public:
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        // The dictionary is taken by reference, so one created here for a null pointer reaches the
        // caller. An existing one is emptied first, which drops entries from an earlier fill.
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    void Helper_InitChartType(vb::DictionaryPtr& d) override
    {
        // One counter serves all five set-up callbacks, so it tells how many were made but not
        // which.
        ++inits;
        fill(d, {{"2DBAR", 1}, {"2DLINE", 3}, {"2DCOMBINATION", 9}});
    }
    void Helper_InitAxisOrientation(vb::DictionaryPtr& d) override { ++inits; fill(d, {{"HORIZONTAL", 0}, {"UP", 2}}); }
    void Helper_InitLegendLocation(vb::DictionaryPtr& d) override { ++inits; fill(d, {{"TOP", 1}, {"TOPRIGHT", 2}}); }
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { ++inits; fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    void Helper_InitLabelLocation(vb::DictionaryPtr& d) override { ++inits; fill(d, {{"NONE", 0}, {"ABOVEPOINT", 1}}); }
    // The chart named by "CHART" gets the data, one series per value column.
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        // Stored as a new dictionary, so settings the caller changes or adds for its next graph do
        // not alter the one recorded here.
        graphs.push_back(std::make_shared<vb::Dictionary>(*d));
        // CHART and CHARTDATA are read without a check for a missing key, so both must be in the
        // settings. A name other than "graReport1" selects the first chart.
        const QString name = vb::NzStr(*d->Find(QStringLiteral("CHART")));
        chart::MSChart* c = name == QLatin1String("graReport1") ? second : first;
        const vb::Variant data = *d->Find(QStringLiteral("CHARTDATA"));
        chart::ChartGrid grid;
        size_t width = 0;
        // Rows may differ in length; the widest one sets the width of the chart's grid.
        for (const vb::Variant& row : data.ArrayRef()) width = std::max(width, row.ArrayRef().size());
        // The chart data starts with a row of empty column headings, so two rows of three values
        // become a grid of 3 by 3.
        grid.emplace_back(width, vb::Variant(QString()));
        for (const vb::Variant& row : data.ArrayRef()) {
            std::vector<vb::Variant> cells(row.ArrayRef().begin(), row.ArrayRef().end());
            // Shorter rows are filled up with empty values so that the grid is rectangular. The
            // first cell is then turned into text, as it is the row's label and not a value.
            cells.resize(width);
            cells[0] = vb::Variant(vb::NzStr(cells[0]));
            grid.push_back(std::move(cells));
        }
        c->ChartData(grid);
    }
    void Helper_ResetChart() override { ++resets; }
    void Helper_ScrubGraph(std::int16_t flag) override { scrubs.push_back(flag); }
    void Helper_AddTotals() override { ++totals; }
    void Helper_SetResizerControlProperties() override { ++resizer; }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvmsgReport") ? &wrapper : nullptr;
    }
    // Not owned: the form holds the charts, and the fixture's SetUp sets both pointers before a
    // graph can be drawn.
    chart::MSChart *first = nullptr, *second = nullptr;
    std::vector<vb::DictionaryPtr> graphs;
    std::vector<int> scrubs;
    int resets = 0, inits = 0, totals = 0, resizer = 0;
    Wrapper wrapper;
};

class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        tabs = Add<forms::TabStrip>("tabRptView");
        holder = Add<forms::Frame>("fraRptGridHolder");
        // Gives the frame a known size, 10000 by 6000, for layouts that place the charts inside
        // it.
        holder->Move(0, 0, 10000, 6000);
        graReport = Add<chart::MSChart>("graReport");
        graReport->Left(120);
        graReport1 = Add<chart::MSChart>("graReport1");
        msgReport = Add<forms::FlexGrid>("msgReport");
        msgReport->FillStyle(forms::flexFillRepeat);   // as the screen's wrapper sets it
    }
    forms::TabStrip* tabs;
    forms::Frame* holder;
    chart::MSChart *graReport, *graReport1;
    forms::FlexGrid* msgReport;
};

// A report object on the screen, with the library's services.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library's services are shared globals, so the present ones are kept before fresh
        // ones take their place. TearDown puts them back, and later tests do not see this test's
        // state.
        saved = {ulvanimals::g, ulvanimals::pf, ulvanimals::DAO_ADO};
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::pf = std::make_shared<PublicFunctions>();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        events->first = screen.graReport;
        events->second = screen.graReport1;
        r.frmWorking = &screen;
        r.m_msgReport = screen.msgReport;
        r.HelperClass(events);
    }
    void TearDown() override { std::tie(ulvanimals::g, ulvanimals::pf, ulvanimals::DAO_ADO) = saved; }

    // Works once a layout has filled m_dicDef; the key must be there, since the result of Find is
    // used unchecked.
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.msgReport; }
    QString setting(const char* key, size_t graph = SIZE_MAX) const
    {
        const auto& d = graph == SIZE_MAX ? events->graphs.back() : events->graphs.at(graph);
        const vb::Variant* v = d->Find(QString::fromLatin1(key));
        return v ? vb::NzStr(*v) : QStringLiteral("<none>");
    }
    // Cell (row, col), both from 1, of a chart's data.
    static QString chartCell(const vb::DictionaryPtr& d, int row, int col)
    {
        const vb::Variant data = *d->Find(QStringLiteral("CHARTDATA"));
        // The recorded arrays count from 0, so chartCell(d, 1, 1) reads element 0 of row 0.
        return vb::NzStr(data.ArrayRef().at(static_cast<size_t>(row - 1)).ArrayRef().at(static_cast<size_t>(col - 1)));
    }

    // An in-memory recordset of the named fields (text fields end in '$'),
    // one record per row of values.
    static std::shared_ptr<jet::ado::Recordset> lines(const std::vector<const char*>& fields,
                                                      const std::vector<std::vector<vb::Variant>>& rows)
    {
        using namespace jet::ado;
        auto rs = std::make_shared<Recordset>();
        std::vector<QString> names;
        for (const char* f : fields) {
            QString n = QString::fromLatin1(f);
            // The '$' is a marker for this helper and not part of the field name: "Name$" becomes
            // a text field "Name", while a name without it becomes an integer field.
            const bool text = n.endsWith(QLatin1Char('$'));
            if (text) n.chop(1);
            rs->Fields().Append(n, text ? adVarWChar : adInteger, 30, adFldIsNullable);
            names.push_back(n);
        }
        rs->Open();
        for (const auto& row : rows) {
            rs->AddNew();
            // Values are matched to fields by position. A row may be shorter than the field list,
            // which leaves the remaining fields unset, but not longer.
            for (size_t i = 0; i < row.size(); ++i) rs->Fields(names[i]) = row[i];
            rs->Update();
        }
        return rs;
    }
    // Animal details: number to {name, name sort, code, code sort, sex, breed, 7th}.
    static vb::DictionaryPtr animals(std::initializer_list<long> ids)
    {
        auto d = std::make_shared<vb::Dictionary>();
        for (long id : ids) {
            // For id 5 the details are "Cow 5", "COW 5", "5", "005", "F", "HO" and 2. Element 0 of
            // the array is left empty so that they count from 1.
            const QString n = QString::number(id);
            d->SetItem(vb::Variant(static_cast<std::int32_t>(id)),
                       vb::Variant(vb::VariantArray{vb::Variant(), QStringLiteral("Cow ") + n, QStringLiteral("COW ") + n,
                                                    n, QStringLiteral("00") + n, QStringLiteral("F"),
                                                    QStringLiteral("HO"), vb::Variant(2)}));
        }
        return d;
    }

    // The form and the callback object are declared before the report object, so they are
    // destroyed after it and its pointers to them hold for its whole life.
    Screen screen;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    CReports r;
    std::tuple<std::shared_ptr<Declarations>, std::shared_ptr<PublicFunctions>, std::shared_ptr<DAO_ADO_Functions>>
        saved;
};

// An array of rows 1..rows, columns 1..cols (element 0 of each unused),
// every value cell 0 and the labels "m1".."mN" unless given.
class Table {
public:
    // One extra row and column are allocated so that indexes can run from 1; at() is range-checked
    // and throws beyond the size given here.
    Table(int rows, int cols) : m_rows(static_cast<size_t>(rows) + 1, vb::VariantArray(static_cast<size_t>(cols) + 1))
    {
        for (int r = 1; r <= rows; ++r) {
            at(r, 1) = QStringLiteral("m%1").arg(r);
            for (int c = 2; c <= cols; ++c) at(r, c) = std::int32_t(0);
        }
    }
    vb::Variant& at(int r, int c) { return m_rows.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)); }
    vb::Variant variant() const
    {
        // Starts with an empty element to keep the outer array counting from 1 as well. The rows
        // are copied, so changes made through at() after this call do not reach the result.
        vb::VariantArray outer{vb::Variant()};
        for (size_t r = 1; r < m_rows.size(); ++r) outer.emplace_back(m_rows[r]);
        return vb::Variant(std::move(outer));
    }

private:
    std::vector<vb::VariantArray> m_rows;
};

} // namespace mastitistest
