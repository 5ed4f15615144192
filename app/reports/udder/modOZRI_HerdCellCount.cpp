// The herd cell-count performance report ("SCC Analysis"): five monthly tables
// of new infections, high cell counts, fresh calver infections and the dry
// period's new infections and cures over the last 18 recordings, with rolling
// three-recording figures, and the animal lines behind its charts.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <array>

namespace modOZRI_Indices {

namespace {

// The number of rows in each table. The literals 18, 19 and 20 in BuildHPSCCTables follow from it
// (the first shown month, the row offset, and two earlier months for the first rolling figure), so
// they change together.
constexpr int kShownMonths = 18;

// The counts of one month, as the counting query names them.
const char* const kCountNames[] = {"LIMIAnimals", "COLIMI",   "InMilkAnimals", "COCHRON", "SCCOver200",
                                   "InMilk30DayAnimals", "CODPCUR", "CODPNOCU", "CODPNEW", "CODPUNINF"};

QString CountingStatement(const QString& strConditions)
{
    // Gives one row per month. strConditions goes straight after the WHERE tests, so it must be
    // empty or begin with AND. A row with COLIMI is counted in LIMIAnimals as well, which keeps
    // the new-infection rate at 100 or below. The four CODP counts take only rows with a ThirtyDay
    // text, the same rows that make up InMilk30DayAnimals.
    return QStringLiteral(
               "SELECT First(TT.Month) AS Month, First(TT.DateLong) AS RecordingDate, "
               "Sum(iif(TT.CurrentINF = 'COUNINF' OR TT.CurrentINF = 'CORECV' OR TT.CurrentLIMI = 'COLIMI', 1, 0)) AS LIMIAnimals, "
               "Sum(IIf(TT.CurrentLIMI='COLIMI', 1, 0)) AS COLIMI, Sum(TT.InMilk) AS InMilkAnimals, "
               "Sum(IIf(TT.CurrentINF='COCHRON', 1, 0)) AS COCHRON, Sum(TT.SCCOver200) AS SCCOver200, "
               "Sum(IIf(TT.ThirtyDay <> '', 1, 0)) AS InMilk30DayAnimals, "
               "Sum(IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPCUR', 1, 0)) AS CODPCUR, "
               "Sum(IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPNOCU', 1, 0)) AS CODPNOCU, "
               "Sum(IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPNEW', 1, 0)) AS CODPNEW, "
               "Sum(IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPUNINF' , 1, 0)) AS CODPUNINF FROM ")
        + OZRIWorkingTableName() + QStringLiteral(" AS TT WHERE TT.Month > 0 AND TT.DateLong > 0 ") + strConditions
        + QStringLiteral(" GROUP BY TT.Month ORDER BY Month DESC");
}

QString Percent(double count, double base)
{
    // The base must not be 0; the callers test it first. 3 of 40 gives "7.50".
    return vb::Format(vb::Variant(count / base * 100.0), QStringLiteral("###0.00"));
}

OZRIReportTable NewTable(const std::vector<vb::Variant>& initialRow)
{
    // Rows and columns are counted from 1: row 0 stays empty and column 0 of each row unset, so
    // five starting values fill columns 1 to 5.
    OZRIReportTable t(kShownMonths + 1);
    for (int r = 1; r <= kShownMonths; ++r) {
        t[std::size_t(r)].resize(initialRow.size() + 1);
        for (std::size_t c = 0; c < initialRow.size(); ++c) t[std::size_t(r)][c + 1] = initialRow[c];
    }
    return t;
}

// One position of a rolling window: a base and up to two counts.
struct Position {
    double base = 0, count = 0, count2 = 0;
};
using Window = std::array<Position, 3>;

} // namespace

void BuildHPSCCTables(OZRIReportTable& vntLNIR, OZRIReportTable& vntHSCC, OZRIReportTable& vntDPIR,
                      OZRIReportTable& vntDPNIR, OZRIReportTable& vntDPCR, const QString& strLactNoRange,
                      const QString& strDiMRange, const QString& strCurrentINF)
{
    auto& g = *xavora::g;
    const QString conditions = ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);

    // Starting values, kept by a row whose month does not come up and by percentages whose base is
    // 0. The last column of every table but vntHSCC is a fixed number (5, 10, 10, 85) that the
    // loop never overwrites.
    const vb::Variant empty{QString()}, zero{QStringLiteral("0.00")}, none{0};
    vntLNIR = NewTable({empty, zero, zero, none, vb::Variant(5)});
    vntHSCC = NewTable({empty, zero, zero, none, zero, zero});
    vntDPIR = NewTable({empty, zero, zero, none, zero, vb::Variant(10)});
    vntDPNIR = NewTable({empty, zero, zero, none, zero, vb::Variant(10)});
    vntDPCR = NewTable({empty, zero, zero, none, zero, vb::Variant(85)});

    // The counting query is saved so that the month list can take every month
    // of the working table and the filtered counts beside it.
    const QString queryName = QStringLiteral("TEMP_SCC_Q") + g.g_strPCID;
    // Clears a query of the same name left by a run that ended before its own clean-up, which
    // would stand in the way of the new one.
    xavora::DAO_ADO->DBDeleteTempQuery(queryName);
    g.DBDll->CreateQueryDef(queryName, CountingStatement(conditions));

    // Months whose rows all fail the conditions are missing from the saved query, but the left
    // join keeps them with zeros. The rolling windows need this: they move once for each month
    // read, so a dropped month would stretch three recordings over four.
    QString list = QStringLiteral("SELECT First(TT.Month) AS Month, First(TT.DateLong) AS RecordingDate");
    for (const char* name : kCountNames)
        list += QStringLiteral(", First(iif(isnull(TQ.Month), 0, TQ.%1)) AS %1").arg(QString::fromLatin1(name));
    // The saved query has one row a month, so the grouping only folds the working table's own
    // rows. The windows depend on the descending order, as they are filled from month 20 down.
    list += QStringLiteral(" FROM ") + OZRIWorkingTableName() + QStringLiteral(" AS TT LEFT JOIN ") + queryName
            + QStringLiteral(" AS TQ ON TT.Month = TQ.Month WHERE TT.Month > 0 AND TT.DateLong > 0 "
                             "GROUP BY TT.Month ORDER BY First(TT.Month) DESC");
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(list, jet::dbOpenSnapshot);

    // New infection, high cell count, fresh calver, dry-period new infection, dry-period cure.
    std::array<Window, 5> windows{};
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long month = vb::CLng(rs->Fields(QStringLiteral("Month")).Value());
        // Month 21 would land on place 3 of a window that has places 0 to 2.
        if (month > 20) continue;
        auto n = [&](const char* name) { return vb::NzDbl(rs->Fields(QString::fromLatin1(name)).Value()); };
        // In the order of the windows above. In the two dry-period rates the count is part of its
        // base: 6 CODPNOCU and 14 CODPCUR make a base of 20 and a cure rate of 70.00.
        const Position now[5] = {
            {n("LIMIAnimals"), n("COLIMI"), 0},
            {n("InMilkAnimals"), n("COCHRON"), n("SCCOver200")},
            {n("InMilk30DayAnimals"), n("CODPNOCU") + n("CODPNEW"), 0},
            {n("CODPUNINF") + n("CODPNEW"), n("CODPNEW"), 0},
            {n("CODPNOCU") + n("CODPCUR"), n("CODPCUR"), 0},
        };
        // Months 20, 19 and 18 fill the window's places; later months move it on.
        for (std::size_t s = 0; s < windows.size(); ++s) {
            Window& w = windows[s];
            if (month >= 18) {
                w[std::size_t(month - 18)] = now[s];
            } else {
                // Moved from the oldest end, since the other way round would copy one month into
                // every place. After month 17 the places hold 17, 18 and 19.
                w[2] = w[1];
                w[1] = w[0];
                w[0] = now[s];
            }
        }
        // Months 20 and 19 only fill the windows and have no row: 19 - 19 would be the unused row
        // 0.
        if (month > kShownMonths) continue;

        // Oldest first: month 18 goes to row 1, month 1 to row 18.
        const std::size_t row = std::size_t(19 - month);
        const vb::Variant label{
            vb::Format(vb::Variant(vb::CDate(rs->Fields(QStringLiteral("RecordingDate")).Value())), QStringLiteral("dd-mmm-yy"))};
        for (OZRIReportTable* t : {&vntLNIR, &vntHSCC, &vntDPIR, &vntDPNIR, &vntDPCR}) (*t)[row][1] = label;

        // Adds counts and bases before any division, so that a month weighs by its animals: 1 of
        // 10, 0 of 20 and 2 of 10 give 3 of 40, or 7.50, where the mean of the three rates would
        // be 10.00.
        auto sums = [](const Window& w) {
            Position p;
            for (const Position& q : w) {
                p.base += q.base;
                p.count += q.count;
                p.count2 += q.count2;
            }
            return p;
        };

        const Window& l = windows[0];
        const Position l3 = sums(l);
        // The month and its three-recording figure are tested apart, because a month with no base
        // may still have a rolling figure from the two before it.
        if (l[0].base != 0) vntLNIR[row][2] = Percent(l[0].count, l[0].base);
        if (l3.base != 0) vntLNIR[row][3] = Percent(l3.count, l3.base);
        vntLNIR[row][4] = vb::Variant(long(l[0].count));

        const Window& h = windows[1];
        const Position h3 = sums(h);
        if (h[0].base != 0) {
            vntHSCC[row][2] = Percent(h[0].count, h[0].base);
            vntHSCC[row][3] = Percent(h[0].count2, h[0].base);
        }
        vntHSCC[row][4] = vb::Variant(long(h[0].count2));
        if (h3.base != 0) {
            vntHSCC[row][5] = Percent(h3.count, h3.base);
            vntHSCC[row][6] = Percent(h3.count2, h3.base);
        }

        OZRIReportTable* freshTables[] = {&vntDPIR, &vntDPNIR, &vntDPCR};
        // Windows 2 to 4 share one layout: base, percentage, count and rolling percentage in
        // columns 2 to 5; column 6 keeps its starting number.
        for (std::size_t s = 2; s < 5; ++s) {
            OZRIReportTable& t = *freshTables[s - 2];
            const Window& w = windows[s];
            const Position w3 = sums(w);
            t[row][2] = vb::Variant(long(w[0].base));
            if (w[0].base != 0) t[row][3] = Percent(w[0].count, w[0].base);
            t[row][4] = vb::Variant(long(w[0].count));
            if (w3.base != 0) t[row][5] = Percent(w3.count, w3.base);
        }
    }
    // Closed before the saved query it reads from is deleted.
    rs->Close();
    xavora::DAO_ADO->DBDeleteTempQuery(queryName);
}

std::shared_ptr<jet::ado::Recordset> BuildHPSCCLines(const QString& strLactNoRange, const QString& strDiMRange,
                                                     const QString& strCurrentINF)
{
    // The flags repeat the tests of CountingStatement for single rows, so a change to one belongs
    // in the other or the lines stop matching the tables. Unlike in the tables, no highest month
    // applies here.
    const QString sql =
        QStringLiteral(
            "SELECT TT.LSIDNo, Format(CDate(TT.DateLong), 'mmm-yy') AS RecordingDate, TT.DateLong, TT.Month, "
            "IIf(TT.CurrentLIMI = 'COLIMI', 1, 0) AS COLIMI, IIf(TT.CurrentINF = 'COCHRON', 1, 0) AS COCHRON, "
            "TT.SCCOver200, IIf(TT.ThirtyDay <> '', 1, 0) AS InMilk30DayAnimals, "
            "IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPCUR', 1, 0) AS CODPCUR, "
            "IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPNOCU', 1, 0) AS CODPNOCU, "
            "IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPNEW', 1, 0) AS CODPNEW, "
            "IIf(TT.ThirtyDay <> '' AND TT.CurrentDP='CODPUNINF' , 1, 0) AS CODPUNINF, TT.LactationNo, TT.CalvedDate "
            "FROM ")
        + OZRIWorkingTableName() + QStringLiteral(" AS TT WHERE TT.Month > 0 AND TT.DateLong > 0 ")
        + ReportConditions(strLactNoRange, strDiMRange, strCurrentINF)
        // Only cow-months that count in a figure give lines.
        + QStringLiteral(" AND (TT.CurrentLIMI = 'COLIMI' OR TT.CurrentINF = 'COCHRON' OR TT.SCCOver200 > 0 "
                         "OR TT.ThirtyDay <> '') ORDER BY TT.LSIDNo, TT.Month");

    std::vector<std::vector<vb::Variant>> lines;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        auto n = [&](const char* name) { return vb::NzDbl(rs->Fields(QString::fromLatin1(name)).Value()); };
        const vb::Variant lsid{vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value())};
        const vb::Variant month{vb::CLng(rs->Fields(QStringLiteral("Month")).Value())};
        const vb::Variant date{vb::NzStr(rs->Fields(QStringLiteral("RecordingDate")).Value())};
        // The month text beside it does not sort by time, so the day number goes along for
        // sorting.
        const vb::Variant dateSort{vb::CLng(vb::Variant(vb::NzDbl(rs->Fields(QStringLiteral("DateLong")).Value())))};
        const vb::Variant lact{vb::CLng(vb::Variant(n("LactationNo")))};
        const vb::Variant calved{vb::CLng(vb::Variant(n("CalvedDate")))};
        // For F, N and C, 1 marks a row in the base of the rate and 2 a row in its count, by the
        // same sums as in BuildHPSCCTables. Each test can hold only for rows the WHERE lets
        // through; a level resting on anything else would need the WHERE widened.
        const struct {
            bool holds;
            const char* level;
        } tests[] = {
            {n("COLIMI") > 0, "L1"},
            {n("COCHRON") > 0, "H1"},
            {n("SCCOver200") > 0, "H2"},
            {n("InMilk30DayAnimals") > 0, "F1"},
            {n("CODPNOCU") + n("CODPNEW") > 0, "F2"},
            {n("CODPUNINF") + n("CODPNEW") > 0, "N1"},
            {n("CODPNEW") > 0, "N2"},
            {n("CODPNOCU") + n("CODPCUR") > 0, "C1"},
            {n("CODPCUR") > 0, "C2"},
        };
        // One row gives a line for every level it meets: a ThirtyDay text with CODPNEW gives at
        // least F1, F2, N1 and N2.
        for (const auto& t : tests) {
            if (!t.holds) continue;
            const QString level = QString::fromLatin1(t.level);
            // The values go by position and must follow the column list given to FromRows below.
            lines.push_back({lsid, vb::Variant(level.left(1)), month, date, dateSort, lact, calved, vb::Variant(level)});
        }
    }
    rs->Close();

    using namespace jet::ado;
    return Recordset::FromRows({{QStringLiteral("LSIDNo"), adBigInt},
                                {QStringLiteral("Type"), adVarWChar, 1},
                                {QStringLiteral("Month"), adBigInt},
                                {QStringLiteral("RecordingDate"), adVarWChar, 6},
                                {QStringLiteral("RecordingDateSort"), adBigInt},
                                {QStringLiteral("LactationNumber"), adBigInt},
                                {QStringLiteral("CalvedDateLong"), adBigInt},
                                {QStringLiteral("Level"), adVarWChar, 2}},
                               std::move(lines), adLockOptimistic);
}

void RunHPSCCReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                    vb::Variant& vntLNIR, vb::Variant& vntHSCC, vb::Variant& vntDPIR, vb::Variant& vntDPNIR,
                    vb::Variant& vntDPCR, const QString& strLactNoRange, const QString& strDiMRange,
                    const QString& strCurrentINF, bool blnPredictHighSCCFromCM)
{
    // Criteria that cannot be used stop the report before its run.
    ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    std::int32_t lngLastYearsMonth = 0, lngLast3Month = 0;
    vb::DictionaryPtr dicMonthlyDetails, dicMDMap;
    bool blnNoRecordings = false;
    // Has to come before BuildHPSCCTables, which takes no date or selection of its own and reads
    // the working table as it finds it.
    ProcessUdderHealthIndices(QStringLiteral("HPSCC"), dtmRecDate, strEnterprise, strAniSelectQuery, false, false, false,
                              strLactNoRange, strDiMRange, 22, false, false, lngLastYearsMonth, lngLast3Month, false,
                              blnPredictHighSCCFromCM, dicMonthlyDetails, dicMDMap, nullptr, blnNoRecordings);
    OZRIReportTable lnir, hscc, dpir, dpnir, dpcr;
    BuildHPSCCTables(lnir, hscc, dpir, dpnir, dpcr, strLactNoRange, strDiMRange, strCurrentINF);
    vntLNIR = ReportTableVariant(lnir);
    vntHSCC = ReportTableVariant(hscc);
    vntDPIR = ReportTableVariant(dpir);
    vntDPNIR = ReportTableVariant(dpnir);
    vntDPCR = ReportTableVariant(dpcr);
}

vb::Variant GetHPSCCAnimalLines(const QString& strAniSelectQuery, AdoRecordsetPtr& rsLines,
                                vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals,
                                const QString& strLactNoRange, const QString& strDiMRange,
                                const QString& strCurrentINF)
{
    // No udder-health run is started here: the lines come from the working table as it stands, so
    // a run must have gone before. Results go back through the reference arguments; the returned
    // Variant carries nothing.
    LoadSelectedAnimals(strAniSelectQuery, dicAnimals, rsAnimals);
    rsLines = BuildHPSCCLines(strLactNoRange, strDiMRange, strCurrentINF);
    return vb::Variant();
}

} // namespace modOZRI_Indices
