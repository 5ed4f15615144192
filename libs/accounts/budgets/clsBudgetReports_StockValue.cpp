// The stock value flow: what was received for stock and paid for it, month
// by month, per stock nominal and stock item, from the payments against
// stock lines.  The flows are kept for the length of one call as a saved
// query named for this computer.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Titles for the month columns, picked by the month number less one: month 4 reads entry 3, "Apr".
// They are fixed here, so they do not follow the computer's language.
const char* const stockValueMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds a sum to a whole 32-bit number. In the default rounding mode a half goes to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4. The range test is written as a negation so that a
// NaN, which fails both comparisons, also raises error 6 instead of reaching the cast.
std::int32_t stockValueWhole(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        vb::Raise(6, QStringLiteral("Budget Actual Query"), QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(r);
}

// Null becomes empty text and outer blanks are cut, so a code read back from a fixed-width field
// still equals its key in the hash.
QString stockValueText(const vb::Variant& v) { return v.IsNull() ? QString() : v.ToString().trimmed(); }

// The saved flows of this computer.
QString stockValueQueryName()
{
    return QStringLiteral("TEMP_STOCK_VALUE_CASHFLOW") + clsBudgetReports::G().g_strPCID;
}

} // namespace

// Joins four selects: for each of the sections "S" and "P", one that sums per nominal with item 0
// and one that sums per stock item. The left join keeps a nominal with no flows at all; its flow
// columns are null and it passes the WHERE test in all four. With blnByMonthIn each sum is split
// by month; without it PayMonth is just the first one found in the group.
QString clsBudgetReports::StockValueGroupQuery(const QString& strQueryNameIn, bool blnByMonthIn)
{
    // Only a temporary query of this computer, and only a plain name.
    static const QRegularExpression plainName(QStringLiteral("^TEMP_[A-Za-z0-9_]*$"));
    const QString pcid = G().g_strPCID;
    // The name goes into the SQL as text, so it is checked before use. Something must stand
    // between "TEMP_" and the computer's id: with an id of 12 characters the name needs at least
    // 18.
    if (!strQueryNameIn.startsWith(QLatin1String("TEMP_")) || !strQueryNameIn.endsWith(pcid)
        || strQueryNameIn.size() <= 5 + pcid.size() || !plainName.match(strQueryNameIn).hasMatch())
        vb::Raise(5, QStringLiteral("StockValueGroupQuery"), QStringLiteral("Invalid procedure call or argument"));
    const QString q = QStringLiteral("[%1]").arg(strQueryNameIn);
    const QString month = blnByMonthIn ? QStringLiteral(", SVF.PayMonth") : QString();
    QStringList parts;
    for (const char* section : {"S", "P"}) {
        for (bool items : {false, true}) {
            QString part = QStringLiteral(
                               "SELECT First(NominalCodes.NomType) AS NomType, NominalCodes.NomNo AS NomNo, "
                               "First(SVF.NewNom) AS NomCode, First(NominalCodes.NomDesc) AS NomDesc, "
                               "'%1' AS InvType, Sum(SVF.ToBUValue) AS Val, First(SVF.PayMonth) AS PayMonth, ")
                               .arg(QLatin1String(section));
            part += items ? QStringLiteral("First(SVF.DSIDNo) AS DSIDNo, First(SVF.DSDesc) AS DSDesc")
                          : QStringLiteral("0 AS DSIDNo, '' AS DSDesc");
            // Flows carry type and number as one code, so nominal type 'S' with number 1 is
            // matched as "S1".
            part += QStringLiteral(" FROM NominalCodes LEFT JOIN %1 AS SVF ON NominalCodes.NomType & "
                                   "NominalCodes.NomNo = SVF.NewNom WHERE NominalCodes.NomType = 'S' AND "
                                   "NominalCodes.NomDesc <> '@Empty' AND ")
                        .arg(q);
            part += items ? QStringLiteral("((SVF.BUInvType = '%1' AND SVF.DSIDNo > 0) OR SVF.BUInvType IS NULL)")
                                .arg(QLatin1String(section))
                          : QStringLiteral("(SVF.BUInvType = '%1' OR SVF.BUInvType IS NULL)").arg(QLatin1String(section));
            part += QStringLiteral(" GROUP BY NominalCodes.NomNo") + (items ? QStringLiteral(", SVF.DSIDNo") : QString())
                    + month;
            parts << part;
        }
    }
    // BudgetActualStockValue relies on this order: "S" before "P" for its two blocks, and item 0
    // before the numbered items of the same nominal.
    return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY InvType DESC, NomNo, DSIDNo");
}

// Builds the report in memory with two passes over the grouped flows. The first adds the rows and
// notes in keys where each row's amounts belong; the second adds the amounts up by row and month.
// A last walk over the result writes figures and totals. The column titles come back through
// strMonthClipOut and the position of the year-to-date column through lngYTDColOut, 0 if there is
// none; both pointers may be null.
std::shared_ptr<jet::ado::Recordset>
clsBudgetReports::BudgetActualStockValue(vb::Date dtmReportStartIn, vb::Date dtmReportEndIn, vb::Date /*dtmCashDateToIn*/,
                                         vb::Date dtmYTDColToIn, bool blnNetIn, QString* strMonthClipOut,
                                         std::int32_t* lngYTDColOut)
{
    Declarations& g = G();
    // A date of serial 0 takes a default: the report runs from the day after the last year end to
    // this year end, and the year to date closes with the month before today.
    const vb::Date start = dtmReportStartIn.serial == 0 ? g.g_dtmLastYE + 1 : dtmReportStartIn;
    const vb::Date end = dtmReportEndIn.serial == 0 ? g.g_dtmThisYE : dtmReportEndIn;
    const vb::Date ytdDate = dtmYTDColToIn.serial == 0 ? vb::DateAdd(QStringLiteral("m"), -1, g.g_dtmToday)
                                                       : dtmYTDColToIn;
    const vb::Date marker = vb::CDate(g.g_dtmPOTranDate);
    // DateDiff with "m" counts month boundaries, not elapsed days, so every day of a month gives
    // the same number. With a marker of 1 January 1961, both 1 and 30 April 2024 give 759.
    const auto monthOf = [&marker](vb::Date d) { return static_cast<long>(vb::DateDiff(QStringLiteral("m"), marker, d)); };
    const long mStart = monthOf(start), mEnd = monthOf(end), mYTD = monthOf(ytdDate);
    if (lngYTDColOut) *lngYTDColOut = 0;
    if (mEnd < mStart) vb::Raise(9, QStringLiteral("Budget Actual Query"), QStringLiteral("Subscript out of range"));
    const size_t months = static_cast<size_t>(mEnd - mStart + 1);

    auto result = std::make_shared<jet::ado::Recordset>();
    result->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 12);
    result->Fields().Append(QStringLiteral("Type"), jet::ado::adChar, 1);
    result->Fields().Append(QStringLiteral("FullNomCode"), jet::ado::adChar, 37);
    result->Fields().Append(QStringLiteral("Extra"), jet::ado::adChar, 10);
    QString clip = strMonthClipOut ? *strMonthClipOut : QString();
    bool ytdColumn = false;
    for (long m = mStart; m <= mEnd; ++m) {
        // The column goes right after the last month it covers. Starting at 759 with a year to
        // date ending in 761, it is added before 762 at position 7: four text fields at 0 to 3,
        // then three months at 4 to 6. If the year to date ends before the first month, or not
        // before the last, no column is added.
        if (m == mYTD + 1 && m > mStart) {
            result->Fields().Append(QStringLiteral("YTD"), jet::ado::adVariant);
            if (lngYTDColOut) *lngYTDColOut = static_cast<std::int32_t>(m - mStart + 4);
            ytdColumn = true;
            clip += QStringLiteral("\tY-t-Date");
        }
        result->Fields().Append(QString::number(m), jet::ado::adVariant);
        // Turns the month number back into a date for the title: 759 months after 1 January 1961
        // is April 2024, shown as "Apr '24".
        const vb::Date first = vb::DateAdd(QStringLiteral("m"), static_cast<double>(m), marker);
        clip += QStringLiteral("\t%1 '%2")
                    .arg(QLatin1String(stockValueMonthNames[vb::Month(first) - 1]))
                    .arg(vb::Year(first) % 100, 2, 10, QLatin1Char('0'));
    }
    result->Fields().Append(QStringLiteral("Total"), jet::ado::adInteger);
    clip += QStringLiteral("\tTotal");
    // Each title brings a tab in front; when the caller's text was empty, this takes off the first
    // one.
    clip.remove(0, 1);
    if (strMonthClipOut) *strMonthClipOut = clip;
    result->setCursorLocation(jet::ado::adUseClient);
    result->Open();

    const QString queryName = stockValueQueryName();
    DAO_ADO_Functions& dao = DAO();
    // CreateQueryDef fails on a name that already exists, so a query left from an earlier run goes
    // first.
    dao.DBDeleteTempQuery(queryName);
    g.DBDll->CreateQueryDef(queryName, BudgetActualQuery(start, end, blnNetIn, {}, {}, {}, {}, true, false, 0));
    try {
        jet::RecordsetPtr grouped =
            g.DBDll->CreateQueryDef(QString(), StockValueGroupQuery(queryName, true))->OpenRecordset(jet::dbOpenSnapshot);
        // Raised inside the try, so the saved query is removed on this path too.
        if (grouped->RecordCount() == 0) vb::Raise(3021, QStringLiteral("DAO.Recordset"), QStringLiteral("No current record."));
        grouped->MoveFirst();

        const auto addRow = [&](const QString& code, const QString& caption) {
            result->AddNew();
            result->Fields("Code").setValue(vb::Variant(code));
            result->Fields("FullNomCode").setValue(vb::Variant(caption));
            result->Update();
        };
        addRow(QString(), QStringLiteral("INCOME :"));
        // Maps a row's code to its place in amounts; 0 means the row shows no figures. A code is
        // section, nominal number and item, such as "S1|7". A null item leaves the last part
        // empty, which keeps it apart from item 0.
        QHash<QString, int> keys;
        int section = 1, count = 0;
        const auto keyOf = [&](const QString& nominalPart, const vb::Variant& dsid) {
            return nominalPart + QLatin1Char('|') + (dsid.IsNull() ? QString() : QString::number(dsid.ToLong()));
        };
        for (; !grouped->EOF_(); grouped->MoveNext()) {
            ++count;
            const QString nominalPart = stockValueText(grouped->Fields(QStringLiteral("InvType")).Value())
                                        + QString::number(grouped->Fields(QStringLiteral("NomNo")).Value().ToLong());
            const vb::Variant dsid = grouped->Fields(QStringLiteral("DSIDNo")).Value();
            const bool item = !dsid.IsNull() && dsid.ToLong() != 0;
            // Once a nominal has an item row, its own row is only a heading. Its sum already
            // includes the items, so keeping both would count them twice. With item 7 on nominal
            // 1, "S1|0" drops to 0 and "S1|7" carries the figures.
            if (item && keys.contains(nominalPart + QStringLiteral("|0"))) keys[nominalPart + QStringLiteral("|0")] = 0;
            const QString key = keyOf(nominalPart, dsid);
            // The first "P" code closes the income block. If none comes, section stays 1 and the
            // total line added after the loop belongs to income.
            if (section == 1 && key.startsWith(QLatin1Char('P'))) {
                BudActAddTotalLine(result, 1, false);
                section = 2;
                addRow(QString(), QStringLiteral("EXPENDITURE :"));
            }
            // An item comes once per month, but only its first record makes a row. Since count
            // starts at 1, place 0 stays free for headings.
            if (!keys.contains(key)) {
                keys.insert(key, count);
                const bool nominalRow = !dsid.IsNull() && dsid.ToLong() == 0;
                addRow(key, nominalRow ? stockValueText(grouped->Fields(QStringLiteral("NomType")).Value())
                                             + QString::number(grouped->Fields(QStringLiteral("NomNo")).Value().ToLong())
                                             + QStringLiteral(" - ")
                                             + stockValueText(grouped->Fields(QStringLiteral("NomDesc")).Value())
                                       : stockValueText(grouped->Fields(QStringLiteral("DSDesc")).Value()));
            }
        }
        BudActAddTotalLine(result, section, false);

        // The amounts of the rows that show figures.
        std::vector<std::vector<double>> amounts(static_cast<size_t>(count) + 1, std::vector<double>(months, 0.0));
        // Index 1 holds income and 2 expenditure.
        std::vector<std::vector<double>> totals(3, std::vector<double>(months, 0.0));
        const auto monthIndex = [&](long m) {
            if (m < mStart || m > mEnd) vb::Raise(9, QStringLiteral("Budget Actual Query"), QStringLiteral("Subscript out of range"));
            return static_cast<size_t>(m - mStart);
        };
        for (grouped->MoveFirst(); !grouped->EOF_(); grouped->MoveNext()) {
            const vb::Variant payMonth = grouped->Fields(QStringLiteral("PayMonth")).Value();
            // A nominal without flows has a row but no month, so there is nothing to add.
            if (payMonth.IsNull()) continue;
            const QString nominalPart = stockValueText(grouped->Fields(QStringLiteral("InvType")).Value())
                                        + QString::number(grouped->Fields(QStringLiteral("NomNo")).Value().ToLong());
            // An unknown code also gives 0 here and is passed over like a heading.
            const int at = keys.value(keyOf(nominalPart, grouped->Fields(QStringLiteral("DSIDNo")).Value()));
            if (at > 0)
                amounts[static_cast<size_t>(at)][monthIndex(payMonth.ToLong())] +=
                    grouped->Fields(QStringLiteral("Val")).Value().ToDouble();
        }
        grouped->Close();

        // Total and year to date are summed from the exact amounts and rounded once, so they can
        // differ from the sum of the months shown: three months of 0.4 show as 0, 0 and 0 with a
        // total of 1.
        const auto writeFigures = [&](const std::vector<double>& figures) {
            double total = 0, ytd = 0;
            for (long m = mStart; m <= mEnd; ++m) {
                const double v = figures[monthIndex(m)];
                result->Fields(QString::number(m)).setValue(vb::Variant(stockValueWhole(v)));
                total += v;
                if (m <= mYTD) ytd += v;
            }
            result->Fields("Total").setValue(vb::Variant(stockValueWhole(total)));
            if (ytdColumn) result->Fields("YTD").setValue(vb::Variant(stockValueWhole(ytd)));
        };
        section = 1;
        for (result->MoveFirst(); !result->EOF_(); result->MoveNext()) {
            const QString code = stockValueText(result->Fields("Code").Value());
            // "TOT1" takes the income sums and "TOT2" the expenditure sums, complete by now
            // because the rows above were added up in this same walk. The extra MoveNext passes
            // over the row after the total.
            if (code.startsWith(QLatin1String("TOT"))) {
                writeFigures(totals[static_cast<size_t>(code.mid(3).toInt())]);
                result->Update();
                result->MoveNext();
                continue;
            }
            if (code.isEmpty()) continue;
            if (section == 1 && code.startsWith(QLatin1Char('P'))) section = 2;
            const int at = keys.value(code);
            if (at <= 0) continue;
            const std::vector<double>& figures = amounts[static_cast<size_t>(at)];
            for (size_t i = 0; i < months; ++i) totals[static_cast<size_t>(section)][i] += figures[i];
            writeFigures(figures);
            result->Update();
        }
        std::vector<double> flowLine(months);
        // Received less paid: 500 in and 320 out gives 180, and a month with more paid than
        // received is negative.
        for (size_t i = 0; i < months; ++i) flowLine[i] = totals[1][i] - totals[2][i];
        // Added after the walk, because the loop would read a bare "TOT" as number 0 and fill the
        // row with zeros.
        result->AddNew();
        result->Fields("Code").setValue(vb::Variant(QStringLiteral("TOT")));
        result->Fields("FullNomCode").setValue(vb::Variant(QStringLiteral("     FLOW")));
        writeFigures(flowLine);
        result->Update();
    } catch (...) {
        // A refused query leaves no saved flows behind.
        dao.DBDeleteTempQuery(queryName);
        throw;
    }
    dao.DBDeleteTempQuery(queryName);
    // The caller receives the recordset on the flow line and must move to the first row to read
    // from the top.
    result->MoveLast();
    return result;
}
