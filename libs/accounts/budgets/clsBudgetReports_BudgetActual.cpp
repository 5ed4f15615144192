// Budget against actual: the cash-flow forecast of one budget laid month by
// month beside the money actually received and paid, with section totals,
// the margin, the total flow, the transfers of the chosen payment account and
// its running balance.  In comparison mode every line carries an actual, a
// budget and a variance row.
//
// The report is worked out on rows held here and copied into the result
// recordset at the end; rows removed on the way never reach it.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Fixed English names keep the headings the same whatever the locale. The index is the month
// number less 1.
const char* const budgetActualMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One row of the report while it is being worked out; unset fields stay
// empty in the result.
struct BudgetActualRow {
    // code holds a nominal such as "E4", a total mark such as "TOT2", or nothing. type is C for a
    // plain line, H for a heading, and A or D for additions or disposals. extra names the Actual,
    // Budget or Variance row. An empty string is written to the result, whereas an unset value is
    // not.
    std::optional<QString> code, type, label, extra;
    // Indexed from the report's first month. An unset month is left blank in the result, which
    // differs from a 0.
    std::vector<std::optional<std::int32_t>> months;
    // ytd may be set only when the result has a YTD field, a rule setTotals keeps.
    std::optional<std::int32_t> ytd, total;
    // Rows are marked and not erased, because the later passes reach neighbouring rows by index
    // and hold on to the order in which rows were added.
    bool removed = false;
};

// The field's whole number: nearest, halves to the even neighbour; outside
// the 32-bit range an overflow.
std::int32_t budgetActualWhole(double value)
{
    // 2.5 becomes 2 and 3.5 becomes 4. The range test is written as a negated condition so that
    // NaN, for which every comparison is false, also raises the overflow.
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        vb::Raise(6, QStringLiteral("Budget Actual Query"), QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(r);
}

// An amount of the actual-figure query: a number, or money text the query
// wrote through the currency format ("1,234.56" reads 1234.56).
double budgetActualAmount(const vb::Variant& v)
{
    // Null counts as 0, so a figure missing through a left join adds nothing.
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsString()) {
        QString text = v.ToString().trimmed();
        text.remove(QLatin1Char(','));
        const QString symbol = clsBudgetReports::G().g_strCurSymbol.trimmed();
        if (!symbol.isEmpty()) text.remove(symbol);
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) vb::Raise(13, QStringLiteral("Budget Actual Query"), QStringLiteral("Type mismatch"));
        return d;
    }
    return v.ToDouble();
}

QString budgetActualText(const vb::Variant& v) { return v.IsNull() ? QString() : v.ToString().trimmed(); }

[[noreturn]] void budgetActualOutOfRange()
{
    vb::Raise(9, QStringLiteral("Budget Actual Query"), QStringLiteral("Subscript out of range"));
}

} // namespace

// Appends the rows of one section total straight to an open recordset that has the fields Code,
// Type, FullNomCode and Extra. The figures are left unset; the code "TOT" plus the section number
// is what identifies the rows afterwards.
void clsBudgetReports::BudActAddTotalLine(std::shared_ptr<jet::ado::Recordset>& adorsInOut,
                                          std::int32_t lngTotalIndexIn, bool blnComparisonIn,
                                          const QString& strFullNomCodeIn, const QString& strTypeIn)
{
    static const char* const extras[3] = {"Actual", "Budget", "Variance"};
    // Outside comparison mode there is one row, and it still carries "Actual" in Extra.
    for (int i = 0; i < (blnComparisonIn ? 3 : 1); ++i) {
        adorsInOut->AddNew();
        adorsInOut->Fields("Code").setValue(vb::Variant(QStringLiteral("TOT") + QString::number(lngTotalIndexIn)));
        adorsInOut->Fields("Type").setValue(vb::Variant(strTypeIn));
        adorsInOut->Fields("FullNomCode").setValue(vb::Variant(strFullNomCodeIn));
        adorsInOut->Fields("Extra").setValue(vb::Variant(QString::fromLatin1(extras[i])));
        adorsInOut->Update();
    }
    // A blank row follows the group. Its Code is set to an empty string, and Type and Extra stay
    // unset.
    adorsInOut->AddNew();
    adorsInOut->Fields("Code").setValue(vb::Variant(QString()));
    adorsInOut->Fields("FullNomCode").setValue(vb::Variant(QString()));
    adorsInOut->Update();
}

// Lays out the rows from the nominal list, collects actual figures up to the cash date and budget
// figures after it, and then passes over the rows to fill them, add up sections and drop empty
// lines. Summary lines are appended from the section totals, and the surviving rows are copied to
// the result. The order matters: lines must be processed before their total row, and sections
// before the summary.
std::shared_ptr<jet::ado::Recordset>
clsBudgetReports::BudgetActual(std::int32_t lngBUIDIn, vb::Date dtmReportStartIn, vb::Date dtmReportEndIn,
                               vb::Date dtmCashDateToIn, vb::Date dtmYTDColToIn, const QString& strCCIn,
                               const QString& strPayNomIn, bool blnNetIn, bool blnSupressZerosIn,
                               double curOpeningBankIn, bool blnComparisonIn, bool /*blnForecastIn*/,
                               QString* strMonthClipOut, jet::RecordsetPtr* rsBUDataIn, bool blnUseInvoiceFiguresIn,
                               bool blnAllNominalsIn)
{
    Declarations& g = G();
    // Emptied first, so the caller finds no headings from an earlier run if an error is raised on
    // the way.
    if (strMonthClipOut) strMonthClipOut->clear();
    const auto openSnapshot = [&g](const QString& sql) {
        return g.DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    };

    // The budget's header.
    if (lngBUIDIn > 0) {
        // Only a positive id is looked up. A negative one skips this check but still leads to the
        // budget figures being read further down.
        jet::RecordsetPtr header = openSnapshot(QStringLiteral("SELECT * FROM BUDGETS WHERE BUID = %1").arg(lngBUIDIn));
        const bool found = header->RecordCount() != 0;
        header->Close();
        if (!found)
            vb::Raise(54320, QStringLiteral("Budget Actual Query"),
                      QStringLiteral("Unable to Locate Header for Budget IDNo %1").arg(lngBUIDIn));
    }

    // Dates and their month numbers.
    const vb::Date zero;
    const vb::Date today = g.g_dtmToday;
    // A date with serial 0 means not supplied. The period then runs from the day after the last
    // year end to this year end.
    const vb::Date start = dtmReportStartIn.serial == zero.serial ? g.g_dtmLastYE + 1 : dtmReportStartIn;
    const vb::Date end = dtmReportEndIn.serial == zero.serial ? g.g_dtmThisYE : dtmReportEndIn;
    // Day 0 is the last day of the month before, so with today at 15 March 2024 the actual figures
    // run to 29 February 2024.
    vb::Date cash = dtmCashDateToIn.serial == zero.serial ? vb::DateSerial(vb::Year(today), vb::Month(today), 0)
                                                          : dtmCashDateToIn;
    const vb::Date ytdDate = dtmYTDColToIn.serial == zero.serial ? vb::DateAdd(QStringLiteral("m"), -1, today)
                                                                 : dtmYTDColToIn;
    // A cash date before the report moves to the end of the month before the start. For a start of
    // 1 April that is 31 March, so cashM is one less than firstM and the budget fills every month.
    if (cash.serial < start.serial) cash = vb::DateSerial(vb::Year(start), vb::Month(start), 0);
    else if (cash.serial > end.serial) cash = end;
    // Months are numbered from the same date as PayMonth in the actual-figure queries; with a
    // different base the figures would fall into wrong columns.
    const vb::Date marker = vb::CDate(g.g_dtmPOTranDate);
    const auto monthOf = [&marker](vb::Date d) {
        return static_cast<long>(vb::DateDiff(QStringLiteral("m"), marker, d));
    };
    const long firstM = monthOf(start), lastM = monthOf(end), ytdM = monthOf(ytdDate);
    // Not constant, because comparison mode moves it to before the first month so that no budget
    // month is skipped.
    long cashM = monthOf(cash);
    // For months 10 to 21, a year-to-date month of 14 gives a YTD column. 21 gives none, as the
    // total then says the same (ytdAtEnd), and 9 gives neither.
    const bool ytdAtEnd = ytdM >= lastM;
    const bool ytdField = firstM <= ytdM && ytdM < lastM;
    // A report end in a month before the start gives 0 months instead of a negative size for the
    // tables.
    const int months = static_cast<int>(std::max(0L, lastM - firstM + 1));
    const bool comparison = blnComparisonIn;

    // The result's fields and the headings of its value columns.
    auto result = std::make_shared<jet::ado::Recordset>();
    // "TOT" and one digit fill the four places of Code. FullNomCode takes 37 characters, which is
    // why the longer labels are cut with left(37) below.
    result->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 4);
    result->Fields().Append(QStringLiteral("Type"), jet::ado::adChar, 1);
    result->Fields().Append(QStringLiteral("FullNomCode"), jet::ado::adChar, 37);
    result->Fields().Append(QStringLiteral("Extra"), jet::ado::adChar, 10);
    QStringList headings;
    for (long m = firstM; m <= lastM; ++m) {
        // The column stands directly after the year-to-date month. The test admits the same cases
        // as ytdField, and the two must agree, or a row would write to a YTD field that does not
        // exist.
        if (m == ytdM + 1 && m > firstM) {
            result->Fields().Append(QStringLiteral("YTD"), jet::ado::adVariant);
            headings << QStringLiteral("Y-t-Date");
        }
        // The field is named after the month number, and the copying loop at the end finds it by
        // that name.
        result->Fields().Append(QString::number(m), jet::ado::adVariant);
        const vb::Date first = vb::DateAdd(QStringLiteral("m"), static_cast<double>(m), marker);
        // Gives "Apr '24"; the padding keeps 2005 as '05.
        headings << QStringLiteral("%1 '%2")
                        .arg(QLatin1String(budgetActualMonthNames[vb::Month(first) - 1]))
                        .arg(vb::Year(first) % 100, 2, 10, QLatin1Char('0'));
    }
    // The months are variants so that they can hold nothing, while the total is an integer field.
    result->Fields().Append(QStringLiteral("Total"), jet::ado::adInteger);
    headings << QStringLiteral("Total");
    // A recordset built in memory needs its fields and its client cursor set before Open.
    result->setCursorLocation(jet::ado::adUseClient);
    result->Open();

    std::vector<BudgetActualRow> rows;
    const auto addRow = [&](std::optional<QString> code, std::optional<QString> type, std::optional<QString> label,
                            std::optional<QString> extra) -> BudgetActualRow& {
        // The reference returned points into the vector and is valid only until the next row is
        // added, as push_back may move all rows.
        BudgetActualRow row;
        row.code = std::move(code);
        row.type = std::move(type);
        row.label = std::move(label);
        row.extra = std::move(extra);
        row.months.resize(static_cast<size_t>(months));
        rows.push_back(std::move(row));
        return rows.back();
    };
    static const char* const extras[3] = {"Actual", "Budget", "Variance"};
    // A section total group, as BudActAddTotalLine adds it.
    const auto addTotalGroup = [&](int section) {
        // Later passes step by position and rely on this order: Actual, Budget, Variance, then the
        // separator. In plain mode it is one row and the separator.
        for (int i = 0; i < (comparison ? 3 : 1); ++i)
            addRow(QStringLiteral("TOT%1").arg(section), QString(), QString(), QString::fromLatin1(extras[i]));
        addRow(QString(), std::nullopt, QString(), std::nullopt);
    };

    // Working tables: sequence numbers by line key, figures by line and
    // month, section totals by section, month and kind, the flow by month
    // and kind.
    QHash<QString, int> rowMap;
    using Kinds = std::array<double, 4>;
    // Indexed by month, section and kind. Sections 1 to 5 are the totals of the lines, 6 and 7 the
    // additions and disposals of the transfers. Kind 1 is actual, 2 budget and 3 variance; outside
    // comparison mode kind 1 takes the budget months as well.
    std::vector<std::array<Kinds, 8>> sections(static_cast<size_t>(months), std::array<Kinds, 8>{});
    std::vector<Kinds> flow(static_cast<size_t>(months), Kinds{});
    // Every access by month goes through this check, so a figure dated outside the report raises
    // an error and does not write beyond the tables.
    const auto monthIndex = [&](long m) -> size_t {
        if (m < firstM || m > lastM) budgetActualOutOfRange();
        return static_cast<size_t>(m - firstM);
    };
    const auto sectionAt = [&](int section, long m, int kind) -> double& {
        return sections[monthIndex(m)][static_cast<size_t>(section)][static_cast<size_t>(kind)];
    };

    // The lines, from the cash-flow list in its order.
    QString transfersLabel;
    int counter = 1, seq = 0;
    QChar kind = QLatin1Char('C');
    // Total group n is placed before the first line whose letter is in set n. If an A line comes
    // right after the revenue lines, sets 1, 2 and 3 all contain A, so groups 1, 2 and 3 are
    // closed in turn, and counter stops at 4.
    static const char* const openingSets[5] = {"", "EWSALT", "SALT", "ALT", "LT"};
    {
        jet::RecordsetPtr noms = BU_GetCFNoms(!strPayNomIn.isEmpty(), blnAllNominalsIn);
        if (noms->RecordCount() != 0) noms->MoveFirst();
        while (!noms->EOF_()) {
            const QString type = budgetActualText(noms->Fields(QStringLiteral("NomType")).Value());
            // The transfer entry ends the list. It supplies just the heading label, as its figures
            // are kept in sections 6 and 7.
            if (type == QLatin1String("T")) {
                transfersLabel = budgetActualText(noms->Fields(QStringLiteral("FullNomCode")).Value());
                break;
            }
            // Counts passes and not nominals: an S, A or L nominal comes through three times and
            // takes three numbers, for its heading, additions and disposals.
            ++seq;
            const QString code = type + QString::number(noms->Fields(QStringLiteral("NomNo")).Value().ToLong());
            const QChar letter = code.at(0);
            while (counter >= 1 && counter <= 4 && QString::fromLatin1(openingSets[counter]).contains(letter))
                addTotalGroup(counter++);
            const bool held = QStringLiteral("SAL").contains(letter);
            // The first S, A or L nominal leaves C for good, and from there the kind cycles
            // through H, A and D. The list must therefore have its plain nominals before these,
            // since nothing sets the kind back to C.
            if (held && kind == QLatin1Char('C')) kind = QLatin1Char('H');
            rowMap.insert(code + kind, seq);
            QString label = budgetActualText(noms->Fields(QStringLiteral("FullNomCode")).Value());
            if (held && kind == QLatin1Char('A'))
                label = budgetActualText(noms->Fields(QStringLiteral("NomCode")).Value()) + QStringLiteral(" Additions");
            else if (held && kind == QLatin1Char('D'))
                label = budgetActualText(noms->Fields(QStringLiteral("NomCode")).Value()) + QStringLiteral(" Disposals");
            // A heading is a single row without Extra, even in comparison mode, so the passes that
            // select by Extra skip it.
            if (kind == QLatin1Char('H'))
                addRow(code, QString(kind), label, std::nullopt);
            else
                for (int i = 0; i < (comparison ? 3 : 1); ++i)
                    addRow(code, QString(kind), i == 0 ? label : QString(), QString::fromLatin1(extras[i]));
            // The record stays put after H and A, so that the same nominal is read again for its
            // next kind.
            if (kind == QLatin1Char('C') || kind == QLatin1Char('D')) noms->MoveNext();
            if (kind == QLatin1Char('H')) kind = QLatin1Char('A');
            else if (kind == QLatin1Char('A')) kind = QLatin1Char('D');
            else if (kind == QLatin1Char('D')) kind = QLatin1Char('H');
        }
        // The loop closes a group when the next section begins, so the last one has to be closed
        // here.
        addTotalGroup(counter);
        noms->Close();
    }
    std::vector<std::vector<double>> figures(static_cast<size_t>(seq) + 1,
                                             std::vector<double>(static_cast<size_t>(months), 0.0));
    const auto figureAt = [&](int line, long m) -> double& { return figures[static_cast<size_t>(line)][monthIndex(m)]; };

    // Actual figures up to the cash date.
    {
        // The plain form of the query is used for both sources. The chosen payment account applies
        // just to the figures as paid.
        const QString sql = blnUseInvoiceFiguresIn
                                ? BudgetActualInvoiceFlowQuery(start, cash, blnNetIn, strCCIn, {}, {}, false, false)
                                : BudgetActualQuery(start, cash, blnNetIn, strCCIn, strPayNomIn, {}, {}, false, false, 0);
        jet::RecordsetPtr actual = openSnapshot(sql);
        if (actual->RecordCount() != 0)
            for (actual->MoveFirst(); !actual->EOF_(); actual->MoveNext()) {
                const QString newNom = budgetActualText(actual->Fields(QStringLiteral("NewNom")).Value());
                const QString buType = budgetActualText(actual->Fields(QStringLiteral("BUInvType")).Value());
                const long m = actual->Fields(QStringLiteral("PayMonth")).Value().ToLong();
                const double value = budgetActualAmount(actual->Fields(QStringLiteral("ToBUValue")).Value());
                const QChar letter = newNom.isEmpty() ? QChar() : newNom.at(0);
                QChar lineKind = QLatin1Char('C');
                // Of the letters in BUInvType, P, T and A mean an addition and the rest a
                // disposal. The test for empty text is needed because contains() is true for an
                // empty string.
                if (!letter.isNull() && QStringLiteral("SALT").contains(letter))
                    lineKind = QStringLiteral("PTA").contains(buType) && !buType.isEmpty() ? QLatin1Char('A')
                                                                                             : QLatin1Char('D');
                // Transfers between payment accounts have no entry in rowMap, so they go straight
                // to their sections.
                if (letter == QLatin1Char('T')) {
                    sectionAt(lineKind == QLatin1Char('A') ? 6 : 7, m, 1) += value;
                    continue;
                }
                const auto it = rowMap.constFind(newNom + lineKind);
                // A nominal that is not in the list is left out of the report.
                if (it == rowMap.constEnd()) continue;
                figureAt(it.value(), m) += value;
                if (blnNetIn) {
                    // The VAT taken out of a net value goes to a line of its own: W0 for an
                    // ordinary purchase or a reversed sale, V0 for the other two cases. Both lines
                    // must be in the nominal list, or error 9 is raised.
                    const bool purchase = buType == QLatin1String("P");
                    const bool reversed = actual->Fields(QStringLiteral("RevFactor")).Value().ToDouble() == -1;
                    const auto vatLine = rowMap.constFind(purchase != reversed ? QStringLiteral("W0C")
                                                                               : QStringLiteral("V0C"));
                    if (vatLine == rowMap.constEnd()) budgetActualOutOfRange();
                    figureAt(vatLine.value(), m) +=
                        budgetActualAmount(actual->Fields(QStringLiteral("ToBUVATValue")).Value());
                }
            }
        actual->Close();
    }

    // Comparison mode: the actual rows, up to the year-to-date month.
    std::vector<std::vector<double>> actualCopy;
    // The same steps as the opening sets, used to tell which section a line belongs to. The first
    // E or W line moves the counter from 1 to 2, the first S line to 3, the first A line to 4 and
    // the first L line to 5.
    static const char* const closingSets[5] = {"", "EWSAL", "SAL", "AL", "L"};
    const auto sectionStep = [&](int& sectionCounter, QChar letter, const char* const* sets) {
        while (sectionCounter >= 1 && sectionCounter <= 4 && QString::fromLatin1(sets[sectionCounter]).contains(letter))
            ++sectionCounter;
    };
    const auto trimmed = [](const std::optional<QString>& s) { return s ? s->trimmed() : QString(); };
    // The total is optional, because a row that stops at the year-to-date month has no full total
    // unless that month is also the last.
    const auto setTotals = [&](BudgetActualRow& row, double lineTotal, double ytdTotal, bool setTotal) {
        if (setTotal) row.total = budgetActualWhole(lineTotal);
        if (ytdField) row.ytd = budgetActualWhole(ytdTotal);
    };
    if (comparison) {
        // Kept for the variance rows, as figures is cleared below to take the budget.
        actualCopy = figures;
        int sectionCounter = 1;
        for (BudgetActualRow& row : rows) {
            if (trimmed(row.extra) != QLatin1String("Actual")) continue;
            const QString code = trimmed(row.code), type = trimmed(row.type);
            double lineTotal = 0, ytdTotal = 0;
            // A total row stands after the lines of its section, so by now those lines have been
            // added to it in this same pass.
            if (code.startsWith(QLatin1String("TOT"))) {
                const int n = code.mid(3).toInt();
                for (long m = firstM; m <= std::min(ytdM, lastM); ++m) {
                    const double v = sectionAt(n, m, 1);
                    row.months[monthIndex(m)] = budgetActualWhole(v);
                    lineTotal += v;
                    ytdTotal += v;
                }
                setTotals(row, ytdTotal, ytdTotal, ytdAtEnd);
            } else if (type != QLatin1String("H") && !code.isEmpty()) {
                sectionStep(sectionCounter, code.at(0), closingSets);
                const int line = rowMap.value(code + type);
                for (long m = firstM; m <= lastM; ++m) {
                    const double v = figureAt(line, m);
                    if (m <= ytdM) {
                        row.months[monthIndex(m)] = budgetActualWhole(v);
                        lineTotal += v;
                        ytdTotal += v;
                    }
                    // Disposals reduce a section: additions of 300 and disposals of 100 make 200.
                    // Months after the year-to-date month are added too, though their cells stay
                    // blank.
                    sectionAt(sectionCounter, m, 1) += type == QLatin1String("D") ? -v : v;
                }
                setTotals(row, lineTotal, ytdTotal, ytdAtEnd);
            }
        }
    }

    // Budget figures after the cash month (comparison mode: every month).
    if (lngBUIDIn != 0) {
        // Every month gets a budget figure here, so the actual figures are cleared and the cash
        // month is set to the one before the start.
        if (comparison) {
            for (auto& line : figures) std::fill(line.begin(), line.end(), 0.0);
            cashM = monthOf(vb::DateAdd(QStringLiteral("m"), -1, start));
        }
        jet::RecordsetPtr budget;
        // Data handed in by the caller is used as it is, without a test of the budget id. Reading
        // through a clone leaves the caller's own record position alone.
        if (rsBUDataIn && DAO().RSExistsNew(*rsBUDataIn)) budget = (*rsBUDataIn)->Clone();
        else budget = openSnapshot(QStringLiteral("SELECT * FROM BudgetDetails WHERE BUDBUID = %1").arg(lngBUIDIn));
        if (budget->RecordCount() != 0)
            for (budget->MoveFirst(); !budget->EOF_(); budget->MoveNext()) {
                const long m = budget->Fields(QStringLiteral("BUDMonth")).Value().ToLong();
                // Months up to the cash month already hold actual figures. With a cash date of 29
                // February, the first budget month added is March.
                if (m <= cashM || m > lastM) continue;
                const QString nom = budgetActualText(budget->Fields(QStringLiteral("BUDNom")).Value());
                const QString recType = budgetActualText(budget->Fields(QStringLiteral("BUDRecType")).Value());
                const double value = budgetActualAmount(budget->Fields(QStringLiteral("BUDValue")).Value());
                const auto it = rowMap.constFind(nom + recType);
                if (it != rowMap.constEnd()) figureAt(it.value(), m) += value;
                else if (nom == QLatin1String("T0"))
                    sectionAt(recType == QLatin1String("A") ? 6 : 7, m, comparison ? 2 : 1) += value;
            }
        budget->Close();
    }

    // Comparison mode: the variance rows, up to the year-to-date month.
    if (comparison) {
        static const char* const varianceSets[5] = {"", "EWSALP", "SALP", "ALP", "LP"};
        int sectionCounter = 1;
        for (BudgetActualRow& row : rows) {
            if (trimmed(row.extra) != QLatin1String("Variance")) continue;
            const QString code = trimmed(row.code), type = trimmed(row.type);
            double lineTotal = 0, ytdTotal = 0;
            const long upTo = std::min(ytdM, lastM);
            if (code.startsWith(QLatin1String("TOT"))) {
                const int n = code.mid(3).toInt();
                for (long m = firstM; m <= upTo; ++m) {
                    // Kind 3 is gathered as actual less budget. For expenses, stocks and assets
                    // (sections 2 to 4) the sign is turned: a budget of 100 against 120 spent
                    // shows -20.
                    const double v = (n >= 2 && n <= 4 ? -1 : 1) * sectionAt(n, m, 3);
                    row.months[monthIndex(m)] = budgetActualWhole(v);
                    lineTotal += v;
                    ytdTotal += v;
                }
                setTotals(row, lineTotal, ytdTotal, ytdAtEnd);
            } else if (!code.isEmpty()) {
                sectionStep(sectionCounter, code.at(0), varianceSets);
                const int line = rowMap.value(code + type);
                const QChar letter = code.at(0);
                // Shown as budget less actual where money goes out: plain or addition lines of W,
                // E, S and A, and disposals of L. More spent than planned is then negative, as in
                // the section totals.
                const bool turn = ((type == QLatin1String("C") || type == QLatin1String("A"))
                                   && QStringLiteral("WESA").contains(letter))
                                  || (type == QLatin1String("D") && letter == QLatin1Char('L'));
                for (long m = firstM; m <= upTo; ++m) {
                    const double act = actualCopy[static_cast<size_t>(line)][monthIndex(m)];
                    const double bud = figureAt(line, m);
                    // The section adds up with its own sign and not the one shown: a disposal
                    // counts the other way round, because it was subtracted in the actual and
                    // budget sections.
                    sectionAt(sectionCounter, m, 3) += type == QLatin1String("D") ? bud - act : act - bud;
                    const double shown = turn ? bud - act : act - bud;
                    row.months[monthIndex(m)] = budgetActualWhole(shown);
                    lineTotal += shown;
                    ytdTotal += shown;
                }
                setTotals(row, lineTotal, ytdTotal, ytdAtEnd);
            }
        }
    }

    // Line values and section totals; lines left without figures go when
    // zeros are suppressed, and a section none of whose lines stays loses
    // its total group.
    {
        // Comparison mode fills the Budget rows here from kind 2. Plain mode has one row for each
        // line and keeps the joined actual and budget figures under kind 1.
        const int totalKind = comparison ? 2 : 1;
        int sectionCounter = 1;
        bool kept = false;
        // Called for a disposals line that goes. If the additions line has gone too, the nearest
        // row left above is the heading, which is then removed; if the additions line stayed, it
        // is found first and the heading remains.
        const auto removePreviousHeading = [&](size_t i) {
            for (size_t j = i; j-- > 0;) {
                if (rows[j].removed) continue;
                if (trimmed(rows[j].type) == QLatin1String("H")) rows[j].removed = true;
                break;
            }
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            BudgetActualRow& row = rows[i];
            if (comparison && trimmed(row.extra) != QLatin1String("Budget")) continue;
            const QString code = trimmed(row.code), type = trimmed(row.type);
            if (code.startsWith(QLatin1String("TOT"))) {
                if (kept) {
                    const int n = code.mid(3).toInt();
                    double lineTotal = 0, ytdTotal = 0;
                    for (long m = firstM; m <= lastM; ++m) {
                        const double v = sectionAt(n, m, totalKind);
                        row.months[monthIndex(m)] = budgetActualWhole(v);
                        lineTotal += v;
                        if (m <= ytdM) ytdTotal += v;
                    }
                    setTotals(row, lineTotal, ytdTotal, true);
                } else if (comparison) {
                    row.removed = true;           // the Budget row
                    rows[i + 1].removed = true;   // the Variance row
                } else {
                    // The total and its blank row go together, or a gap would be left behind.
                    row.removed = true;
                    rows[i + 1].removed = true;   // the separator
                }
                // Steps over the row after the total, which has been dealt with or needs nothing
                // in this pass.
                ++i;
                kept = false;
                continue;
            }
            if (type == QLatin1String("H") || code.isEmpty()) continue;
            sectionStep(sectionCounter, code.at(0), closingSets);
            const int line = rowMap.value(code + type);
            bool remains = true;
            // Comparison lines are judged later, when all three of their rows are filled.
            if (blnSupressZerosIn && !comparison) {
                remains = false;
                // Tests the figures before rounding, so a line with 0.30 in one month stays
                // although its cell shows 0.
                for (long m = firstM; m <= lastM; ++m) remains = remains || figureAt(line, m) != 0;
            }
            if (remains) {
                kept = true;
                double lineTotal = 0, ytdTotal = 0;
                for (long m = firstM; m <= lastM; ++m) {
                    const double v = figureAt(line, m);
                    row.months[monthIndex(m)] = budgetActualWhole(v);
                    lineTotal += v;
                    if (m <= ytdM) ytdTotal += v;
                    // Only lines that stay are added. Those left out are zero in every month, so
                    // the section total does not change.
                    sectionAt(sectionCounter, m, totalKind) += type == QLatin1String("D") ? -v : v;
                }
                setTotals(row, lineTotal, ytdTotal, true);
            } else {
                if (type == QLatin1String("D")) removePreviousHeading(i);
                row.removed = true;
            }
        }
    }

    // Comparison mode with zero suppression: a line goes when none of its
    // three rows holds a figure.
    if (comparison && blnSupressZerosIn) {
        bool kept = false;
        const auto anyFigure = [](const BudgetActualRow& row) {
            for (const auto& v : row.months)
                if (v && *v != 0) return true;
            return false;
        };
        for (size_t i = 0; i < rows.size();) {
            if (rows[i].removed) { ++i; continue; }
            const QString code = trimmed(rows[i].code), type = trimmed(rows[i].type);
            if (code.startsWith(QLatin1String("TOT"))) {
                size_t j = i;
                // Takes the whole total group at once, passing over rows already removed, and
                // stops at the separator.
                while (j < rows.size() && (rows[j].removed || trimmed(rows[j].code).startsWith(QLatin1String("TOT")))) {
                    if (!kept) rows[j].removed = true;
                    ++j;
                }
                if (j < rows.size() && !kept) rows[j].removed = true;   // the separator
                i = j + 1;
                kept = false;
                continue;
            }
            if (type == QLatin1String("H") || code.isEmpty()) { ++i; continue; }
            // The index stands on the Actual row of a line, so the next two are its Budget and
            // Variance rows. Every branch must move on by whole groups to keep this true.
            const bool figures3 = anyFigure(rows[i]) || (i + 1 < rows.size() && anyFigure(rows[i + 1]))
                                  || (i + 2 < rows.size() && anyFigure(rows[i + 2]));
            if (figures3) kept = true;
            else {
                if (type == QLatin1String("D"))
                    for (size_t j = i; j-- > 0;) {
                        if (rows[j].removed) continue;
                        if (trimmed(rows[j].type) == QLatin1String("H")) rows[j].removed = true;
                        break;
                    }
                for (size_t j = i; j < std::min(i + 3, rows.size()); ++j) rows[j].removed = true;
            }
            i += 3;
        }
    }

    // Summary lines: the month figure of kind j for each month, and how the
    // flow moves afterwards.
    const auto summaryLine = [&](std::optional<QString> code, std::optional<QString> type,
                                 const std::optional<QString>& label,
                                 const std::function<double(long, int)>& figure, int flowSign) {
        // One row for each kind, with the label on the first. The figure is asked for with a
        // positive j for showing and a negative j for the flow.
        for (int j = 1; j <= (comparison ? 3 : 1); ++j) {
            BudgetActualRow& row = addRow(code, type, j == 1 ? label : std::optional<QString>(QString()),
                                          comparison ? std::optional<QString>(QString::fromLatin1(extras[j - 1]))
                                                     : std::nullopt);
            double lineTotal = 0, ytdTotal = 0;
            for (long m = firstM; m <= lastM; ++m) {
                const double v = figure(m, j);
                // Actual and variance cells stop at the year-to-date month, while the budget runs
                // to the end of the report.
                if (!comparison || m <= ytdM || j == 2) row.months[monthIndex(m)] = budgetActualWhole(v);
                lineTotal += v;
                if (m <= ytdM) ytdTotal += v;
            }
            setTotals(row, lineTotal, ytdTotal, !comparison || j == 2 || ytdAtEnd);
        }
        // The flow is updated after the rows are added, for all three kinds. A sign of 0 marks
        // lines that show sums already counted, such as the margin.
        if (flowSign != 0)
            for (long m = firstM; m <= lastM; ++m)
                for (int j = 1; j <= 3; ++j) flow[monthIndex(m)][static_cast<size_t>(j)] += flowSign * figure(m, -j);
    };
    // A section's figure of kind j (j < 0: as it stands, for the flow).
    const auto sectionFigure = [&](int section, bool turnVariance) {
        return [&, section, turnVariance](long m, int j) {
            const int kindNo = j < 0 ? -j : j;
            const double v = sectionAt(section, m, kindNo);
            // The turned sign is for show only. If revenues are 10 above budget and expenses 20
            // above, expenses show -20, but the flow takes the unturned 20 and subtracts it: 10 -
            // 20 = -10 for the margin.
            return (turnVariance && j == 3) ? -v : v;
        };
    };
    const auto flowFigure = [&](long m, int j) { return flow[monthIndex(m)][static_cast<size_t>(j < 0 ? -j : j)]; };
    const auto separator = [&](std::optional<QString> code) { addRow(std::move(code), std::nullopt, QString(), std::nullopt); };

    // These calls depend on their order, since each adds to the flow that the next sum reads. The
    // margin is revenues less expenses; adding liabilities and taking off stocks and assets then
    // gives the total flow.
    summaryLine(std::nullopt, std::nullopt, QStringLiteral("  REVENUES"), sectionFigure(1, false), 1);
    summaryLine(std::nullopt, std::nullopt, QStringLiteral("  less EXPENSES"), sectionFigure(2, true), -1);
    summaryLine(QStringLiteral("TOT"), std::nullopt, QStringLiteral("  'MARGIN'"), flowFigure, 0);
    separator(std::nullopt);
    summaryLine(std::nullopt, std::nullopt, QStringLiteral("  LIABILITIES"), sectionFigure(5, false), 1);
    summaryLine(std::nullopt, std::nullopt, QStringLiteral("  less STOCKS"), sectionFigure(3, true), -1);
    summaryLine(std::nullopt, std::nullopt, QStringLiteral("  less ASSETS"), sectionFigure(4, true), -1);
    summaryLine(QStringLiteral("TOT"), std::nullopt, QStringLiteral("  TOTAL 'FLOW'"), flowFigure, 0);
    separator(std::nullopt);
    if (!comparison) {
        // Starts from 0 and must come before the transfers, which would otherwise be counted in
        // it.
        BudgetActualRow& row = addRow(QStringLiteral("TOT"), std::nullopt, QStringLiteral("  CUMULATIVE"), std::nullopt);
        double running = 0;
        for (long m = firstM; m <= lastM; ++m) {
            running += flow[monthIndex(m)][1];
            row.months[monthIndex(m)] = budgetActualWhole(running);
        }
    }

    // The transfers of the chosen payment account.
    if (!strPayNomIn.isEmpty()) {
        separator(std::nullopt);
        addRow(QStringLiteral("T0"), QStringLiteral("H"), (QStringLiteral("  ") + transfersLabel).left(37), std::nullopt);
        if (comparison)
            for (long m = firstM; m <= lastM; ++m) {
                // No row pass has worked out a variance for the transfer sections, so it is set
                // here before the lines below read it.
                sectionAt(6, m, 3) = sectionAt(6, m, 1) - sectionAt(6, m, 2);
                sectionAt(7, m, 3) = sectionAt(7, m, 1) - sectionAt(7, m, 2);
            }
        // Additions raise the flow and disposals lower it, so the balance below includes the
        // transfers, unlike the cumulative line above.
        summaryLine(QStringLiteral("T0"), QStringLiteral("A"), QStringLiteral("Additions"), sectionFigure(6, false), 1);
        // Disposals show budget less actual as their variance.
        summaryLine(QStringLiteral("T0"), QStringLiteral("D"), QStringLiteral("Disposals"), sectionFigure(7, true), -1);
        // Additions less disposals. The flow sign is 0 because both have just been counted.
        summaryLine(QStringLiteral("TOT"), std::nullopt, std::nullopt,
                    [&](long m, int j) {
                        const int k = j < 0 ? -j : j;
                        return sectionAt(6, m, k) - sectionAt(7, m, k);
                    },
                    0);
    }

    // The running balance of the payment account.
    if (!comparison && !blnUseInvoiceFiguresIn) {
        separator(std::nullopt);
        const QString label = QStringLiteral("  BALANCE (") + g.g_strCurSymbol.trimmed()
                              + vb::Format(vb::Variant(curOpeningBankIn), g.strCurFormat) + QStringLiteral(")");
        BudgetActualRow& row = addRow(QStringLiteral("TOT"), std::nullopt, label.left(37), std::nullopt);
        double running = curOpeningBankIn;
        for (long m = firstM; m <= lastM; ++m) {
            // Each month's flow is rounded to four decimals before it is added, so that small
            // binary remainders do not build up. From an opening 1000, flows of -250 and 100 give
            // 750 and 850.
            running += std::round(flow[monthIndex(m)][1] * 10000.0) / 10000.0;
            row.months[monthIndex(m)] = budgetActualWhole(running);
        }
    }

    // Into the result, in order.
    for (const BudgetActualRow& row : rows) {
        // Fields without a value are not written, so a blank cell in the report stays different
        // from a 0.
        if (row.removed) continue;
        result->AddNew();
        if (row.code) result->Fields("Code").setValue(vb::Variant(*row.code));
        if (row.type) result->Fields("Type").setValue(vb::Variant(*row.type));
        if (row.label) result->Fields("FullNomCode").setValue(vb::Variant(*row.label));
        if (row.extra) result->Fields("Extra").setValue(vb::Variant(*row.extra));
        for (long m = firstM; m <= lastM; ++m)
            if (const auto& v = row.months[monthIndex(m)]) result->Fields(QString::number(m)).setValue(vb::Variant(*v));
        if (row.ytd) result->Fields("YTD").setValue(vb::Variant(*row.ytd));
        if (row.total) result->Fields("Total").setValue(vb::Variant(*row.total));
        result->Update();
    }
    // Leaves the result on its first row; with no rows there is no record to move to.
    if (result->RecordCount() != 0) result->MoveFirst();
    // One heading for each value column, in the order of the fields after Extra, separated by
    // tabs.
    if (strMonthClipOut) *strMonthClipOut = headings.join(QLatin1Char('\t'));
    return result;
}
