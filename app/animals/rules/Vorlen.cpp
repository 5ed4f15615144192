/*
 * Helper routines for a farm program: daily milk yields from tank collections, a two-curve
 * lactation table, small lookups and updates in the open data set, and checks or effects on forms.
 * Nearly all stand alone and can be called in any order; the database ones share the open data set
 * through one accessor. A lactation table has to be filled before its values can be read as
 * anything but 0. The state kept here between calls is the report designer's maker function and
 * the flag that is up while that maker is being tried.
 */
#include "app/animals/rules/Vorlen.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace Vorlen {

namespace {

// Dereferences the global on each call, so a data set must already be open, and a later change of
// data set is picked up.
jet::Database& Db() { return *xavora::g_dbDataSet; }

// Day 0 of a month is the last day of the month before; in December, month 13 rolls into the next
// year and day 0 gives 31 December.
vb::Date LastDayOfMonth(vb::Date d) { return vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0); }

bool g_blnProbingDesigner = false;

} // namespace

// A negative lngA means the three figures are summed from columns 1 to 3 of rows lngFirst to
// lngLast; otherwise the arguments are used as given. With a 12, b 4, c 4 and a factor of 0.5 the
// result is 12 / (4 + 2) = 2.
double CalcWarrenIndex(const std::vector<std::vector<std::int32_t>>* arrCounts, std::int32_t lngFirst,
                       std::int32_t lngLast, float sngFactor, std::int32_t lngA, std::int32_t lngB,
                       std::int32_t lngC)
{
    double a = lngA, b = lngB, c = lngC;
    if (lngA < 0) {
        a = b = c = 0;
        if (arrCounts) {
            for (std::int32_t r = lngFirst; r <= lngLast; ++r) {
                // Rows outside the table, and columns missing from short rows, count as nothing
                // rather than being read out of bounds.
                if (r < 0 || r >= static_cast<std::int32_t>(arrCounts->size())) continue;
                const std::vector<std::int32_t>& row = (*arrCounts)[static_cast<std::size_t>(r)];
                if (row.size() > 1) a += row[1];
                if (row.size() > 2) b += row[2];
                if (row.size() > 3) c += row[3];
            }
        }
    }
    if (b + c == 0) return 0;
    const double divisor = b + static_cast<double>(sngFactor) * c;
    // Still needed after the test above: b of 0 with a factor of 0 gives a zero divisor though c
    // is not 0.
    if (divisor == 0) return 0;
    return a / divisor;
}

// Fills slot 1 of each day with a daily yield worked out from the collections. With blnReuse the
// existing entries are kept and only slot 1 is overwritten; without it the days are rebuilt from
// zeros.
void LoadDailyBulkTankYields(DailyYields& dicDays, vb::Date& dtmEndOut, vb::Date& dtmStartOut, std::int32_t intMonths,
                             vb::Date dtmStart, vb::Date dtmEnd, bool blnReuse)
{
    if (!blnReuse) dicDays.clear();

    struct Collection {
        vb::Date date;
        double yield;
    };
    std::vector<Collection> list;
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT MilkAn.MADate, MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 AS Yield FROM MilkAn "
                       "INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType = 'M1' "
                       "ORDER BY MilkAn.MADate"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        list.push_back({vb::DateOnly(vb::CDate(rs->Fields(0L).Value())), vb::NzDbl(rs->Fields(1L).Value())});
    rs->Close();
    // The code below reads the last element and size() - 1, so it needs at least one collection.
    // Both output dates keep the caller's values here.
    if (list.empty()) return;

    vb::Date start = dtmStart, end = dtmEnd;
    // Unless both dates are given, the period is intMonths whole months ending with the last
    // complete one. A last collection on 12 March 2009 with 12 months gives 1 March 2008 to 28
    // February 2009.
    if (!(dtmStart.serial > 0 && dtmEnd.serial > 0)) {
        end = list.back().date;
        if (end != LastDayOfMonth(end)) end = vb::DateSerial(vb::Year(end), vb::Month(end), 0);
        start = vb::DateSerial(vb::Year(end), vb::Month(end) - (intMonths - 1), 1);
    }
    dtmStartOut = start;
    dtmEndOut = end;

    // Days that no collection covers stay in the result as zeros, so the period has no gaps.
    if (!blnReuse)
        for (double d = start.serial; d <= end.serial; d += 1) dicDays[static_cast<std::int32_t>(d)] = {0, 0, 0, 0};

    // From the last collection backwards: each collection's yield is spread
    // over the days since the one before it.
    for (std::size_t i = list.size() - 1; i >= 1; --i) {
        const Collection& earlier = list[i - 1];
        const Collection& later = list[i];
        // The span starts after the earlier collection, so it lies wholly past the period; older
        // pairs may still reach into it.
        if (earlier.date >= end) continue;
        const bool beforeStart = earlier.date < start;
        const double days = later.date - earlier.date;
        if (days > 0) {
            // Rounded to one decimal through the text form: 100 collected on 4 March after a
            // collection on 1 March gives 33.3 for each of 2, 3 and 4 March.
            const double daily = vb::Val(vb::Format(vb::Variant(later.yield / days), QStringLiteral("###0.0")));
            // The earlier collection's own day belongs to the pair before it, so the span begins a
            // day later, or at the period's start if that is cut off.
            const double from = beforeStart ? start.serial : earlier.date.serial + 1;
            const double to = std::min(later.date.serial, end.serial);
            for (double d = from; d <= to; d += 1) dicDays[static_cast<std::int32_t>(d)][1] = daily;
        }
        // The list is in date order, so all remaining pairs end before the period.
        if (beforeStart) break;
    }
}

// Gives 0 for a curve other than 1 or 2, for a day outside the table, and for a table whose
// vectors have not been filled yet.
std::int16_t LactationCurveTable::Value(int intCurve, std::int32_t lngDay) const
{
    const std::vector<std::int16_t>& v = intCurve == 1 ? curve1 : curve2;
    if ((intCurve != 1 && intCurve != 2) || lngDay < lngFirstDay || lngDay > lngLastDay) return 0;
    const auto i = static_cast<std::size_t>(lngDay - lngFirstDay);
    return i < v.size() ? v[i] : 0;
}

// Sizes both curves to the table's own day range, so lngFirstDay and lngLastDay must be set first;
// a last day before the first leaves them empty.
void FillLactationCurveTable(LactationCurveTable& arrTable)
{
    struct Band {
        std::int32_t lastDay;
        std::int16_t first, second;
    };
    // Each lastDay is inclusive and the first band that fits wins, so the rows must stay in
    // ascending order. Day 50 passes 3 and 33 and takes the 63 row: 130 and 131.
    static const Band bands[] = {{3, 0, 0},       {33, 108, 111},  {63, 130, 131}, {93, 126, 126},
                                 {123, 117, 116}, {153, 108, 106}, {183, 100, 96}, {213, 91, 86},
                                 {243, 82, 81},   {273, 74, 76}};
    const std::int32_t n = std::max<std::int32_t>(0, arrTable.lngLastDay - arrTable.lngFirstDay + 1);
    arrTable.curve1.assign(static_cast<std::size_t>(n), 0);
    arrTable.curve2.assign(static_cast<std::size_t>(n), 0);
    for (std::int32_t d = arrTable.lngFirstDay; d <= arrTable.lngLastDay; ++d) {
        std::int16_t c1 = 65, c2 = 71;   // from day 274 on, and days below 1
        if (d >= 1)
            for (const Band& b : bands)
                if (d <= b.lastDay) {
                    c1 = b.first;
                    c2 = b.second;
                    break;
                }
        arrTable.curve1[static_cast<std::size_t>(d - arrTable.lngFirstDay)] = c1;
        arrTable.curve2[static_cast<std::size_t>(d - arrTable.lngFirstDay)] = c2;
    }
}

// An open modal widget also counts, even when no form is itself disabled.
bool IsAnyFormDisabled()
{
    if (QApplication::activeModalWidget()) return true;
    for (const forms::Form* f : forms::Form::Forms())
        if (f && f->Loaded() && !f->isEnabled()) return true;
    return false;
}

// Returns a reference, so the program can assign a real maker. Until then the default raises 429,
// which the probe below turns into "no".
ReportDesignerProbe& ReportDesignerMaker()
{
    static ReportDesignerProbe maker = [] {
        vb::Raise(429, QStringLiteral("rptGenericReport2"), QStringLiteral("ActiveX component can't create object"));
    };
    return maker;
}

bool IsProbingReportDesigner() { return g_blnProbingDesigner; }

// Tries the maker once and reports whether it succeeded. The flag is up only during the attempt,
// so code run by the maker can tell a trial from real use; it is lowered before the rethrow too.
// With blnQuiet every vb::Error becomes false.
bool CanCreateReportDesigner(bool blnQuiet)
{
    g_blnProbingDesigner = true;
    try {
        if (ReportDesignerMaker()) ReportDesignerMaker()();
        g_blnProbingDesigner = false;
        return true;
    } catch (const vb::Error& e) {
        g_blnProbingDesigner = false;
        // The designer missing from this computer answers no; other faults pass on.
        if (e.number == 713 || e.number == 429 || blnQuiet) return false;
        throw;
    }
}

// Succeeds only when exactly one row matches. The code is compared with type and number joined, so
// type 1 with number 23 and type 12 with number 3 both match "123" and the lookup fails. On
// failure, database errors included, the output is an empty string.
bool LookupNominalField(const QString& strNomCode, const QString& strField, vb::Variant& vntValueOut)
{
    vntValueOut = vb::Variant(QString());
    try {
        if (!Db().FieldExists(QStringLiteral("NominalCodes"), strField)) return false;
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM NominalCodes WHERE NomType & NomNo = %2")
                .arg(strField, ulvshared::SqlQuote(strNomCode)),
            jet::dbOpenSnapshot);
        long count = 0;
        vb::Variant value;
        for (; !rs->EOF_(); rs->MoveNext()) {
            if (++count == 1) value = rs->Fields(0L).Value();
        }
        rs->Close();
        if (count != 1) return false;
        vntValueOut = value;
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// Builds an unconnected copy with the same fields and rows, placed on its first row. The source's
// cursor is moved: after copying rows it stands past its last one.
std::shared_ptr<jet::ado::Recordset> CloneADORecordset(jet::ado::Recordset& rsSource)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    const long n = rsSource.Fields().Count();
    for (int i = 0; i < n; ++i) {
        const jet::ado::Field f = rsSource.Fields(i);
        // Fields can be appended only while the recordset is closed, so this comes before Open.
        rs->Fields().Append(f.Name(), f.Type(), f.DefinedSize(), f.Attributes());
    }
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    if (rsSource.RecordCount() > 0) {
        rsSource.MoveFirst();
        for (; !rsSource.EOF_(); rsSource.MoveNext()) {
            rs->AddNew();
            for (int i = 0; i < n; ++i) {
                const vb::Variant v = rsSource.Fields(i).Value();
                // Nulls are not assigned; the new row's field is left as AddNew made it.
                if (!v.IsNull()) rs->Fields(i) = v;
            }
            rs->Update();
        }
        rs->MoveFirst();
    }
    return rs;
}

void ShowWorkingAnimation(forms::Control& fraFrame, forms::Animation& aniControl, forms::Label& lblLabel,
                          double dblLeft, const QString& strText)
{
    fraFrame.Left(dblLeft);
    fraFrame.Enabled(true);
    fraFrame.Visible(true);
    fraFrame.ZOrder(0);
    aniControl.Open(os::appPath() + xavora::g->g_strRotatePieLocation);
    aniControl.Play();
    lblLabel.Caption(strText.trimmed());
    // Lets the frame paint before the caller starts its long work. Other waiting events run here
    // as well, so handlers may be entered during this call.
    QApplication::processEvents();
}

void HideWorkingAnimation(forms::Control& fraFrame, forms::Animation& aniControl)
{
    // Parked far off to the left, which is why showing it again needs a position from the caller.
    fraFrame.Left(-20000000);
    fraFrame.Enabled(false);
    fraFrame.Visible(false);
    aniControl.Stop();
}

void AllowZeroLengthTextFields(const QString& strTable)
{
    for (const auto& [column, ordinal] : Db().FieldsOf(strTable)) {
        (void)ordinal;
        if (column.type != jet::JetType::Text || column.allowZeroLength) continue;
        // Starts from a copy of the full definition so that the column's other properties go back
        // unchanged.
        jet::ColumnDef changed = column;
        changed.allowZeroLength = true;
        Db().AlterColumn(strTable, column.name, changed);
    }
}

// Looks at the part of CFPrintParams before the first "|": "Yes", "True" or a non-zero number
// means true, so "-1|x" is true and "0|x" false. No row, Null or blank text is false.
bool IsDotMatrixOptimised()
{
    const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
    vb::Variant v;
    // Uses the control record already held when it stands on a row, and queries the table
    // otherwise.
    if (rs && !rs->EOF_()) {
        v = rs->Fields(QStringLiteral("CFPrintParams")).Value();
    } else {
        v = vb::Variant();
        jet::RecordsetPtr c = Db().OpenRecordset(QStringLiteral("SELECT CFPrintParams FROM Control"), jet::dbOpenSnapshot);
        if (!c->EOF_()) v = c->Fields(0L).Value();
        c->Close();
    }
    const QString first = vb::NzStr(v).split(QLatin1Char('|')).value(0).trimmed();
    if (first.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
        || first.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return vb::IsNumeric(vb::Variant(first)) && vb::Val(first) != 0;
}

// UseID settles ties between uses on the same date, the highest winning. No use at all, or a Null
// batch number, gives an empty string.
QString GetLastBatchNo(std::int32_t lngDSIDNo)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT TOP 1 UseBatchNo FROM Usage WHERE UseDSID = %1 ORDER BY UseDate DESC, UseID DESC")
            .arg(lngDSIDNo),
        jet::dbOpenSnapshot);
    const QString out = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    return out;
}

// True when no matching row has a status below 1 or above 3, hence also when nothing matches. A
// one-character stock type is a prefix: "M" becomes LIKE 'M*' and takes in "M1". An empty
// strUseType leaves the use type unfiltered.
bool AreUsageStatusesSet(const QString& strStockType, const QString& strUseType)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Usage WHERE (UseStatus < 1 OR UseStatus > 3) AND ");
    sql += strStockType.size() == 1 ? QStringLiteral("UseDSIDType LIKE %1").arg(ulvshared::SqlQuote(strStockType + '*'))
                                    : QStringLiteral("UseDSIDType = %1").arg(ulvshared::SqlQuote(strStockType));
    if (!strUseType.isEmpty()) sql += QStringLiteral(" AND UseType = %1").arg(ulvshared::SqlQuote(strUseType));
    jet::RecordsetPtr rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const long n = vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    return n == 0;
}

// Writes only when exactly one customer has the number. The errors raised for none or several are
// caught below, so the caller sees just false.
bool SetTaxOfficeNumber(const QString& strRef, std::int32_t lngNAID)
{
    try {
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = %1").arg(lngNAID), jet::dbOpenDynaset);
        long n = 0;
        for (; !rs->EOF_(); rs->MoveNext()) ++n;
        if (n == 0)
            vb::Raise(-2147191504L, QStringLiteral("SetTaxOfficeNumber"),
                      QStringLiteral("No Records returned for NAID %1").arg(lngNAID));
        if (n > 1)
            vb::Raise(-2147191504L, QStringLiteral("SetTaxOfficeNumber"),
                      QStringLiteral("Multiple Records returned for NAID %1").arg(lngNAID));
        // Counting ran the cursor off the end; Edit needs a current row.
        rs->MoveFirst();
        rs->Edit();
        rs->Fields(QStringLiteral("NAOtherRef")).SetValue(vb::Variant(strRef));
        rs->Update();
        rs->Close();
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// Scans the recordset that blnDAO selects and stops at the first difference, leaving the cursor
// there. A missing or empty recordset gives false.
bool FieldValuesDiffer(const QString& strField, bool blnDAO, const jet::RecordsetPtr& rsDAO,
                       const std::shared_ptr<jet::ado::Recordset>& rsADO)
{
    auto isEmptyValue = [](const vb::Variant& v) {
        if (v.IsNull() || v.IsEmpty()) return true;
        if (v.IsString()) return v.ToString().isEmpty();
        return vb::IsNumeric(v) && vb::NzDbl(v) == 0;
    };
    vb::Variant reference;
    bool haveReference = false;
    auto differs = [&](const vb::Variant& v) {
        // An empty reference (Null, "" or 0) is replaced by the next value, so leading empties are
        // ignored: 0, 5, 5 gives false. Once a real value is held, a later empty one counts as
        // different: 5, 0 gives true.
        if (!haveReference || isEmptyValue(reference)) {
            reference = v;
            haveReference = true;
            return false;
        }
        return !(vb::NzStr(v) == vb::NzStr(reference));
    };
    if (blnDAO) {
        if (!rsDAO) return false;
        // MoveFirst raises an error on a recordset without rows, where EOF and BOF are both true.
        if (!rsDAO->EOF_() || !rsDAO->BOF_()) rsDAO->MoveFirst();
        for (; !rsDAO->EOF_(); rsDAO->MoveNext())
            if (differs(rsDAO->Fields(strField).Value())) return true;
    } else {
        if (!rsADO || rsADO->State() != jet::ado::adStateOpen || rsADO->RecordCount() == 0) return false;
        rsADO->MoveFirst();
        for (; !rsADO->EOF_(); rsADO->MoveNext())
            if (differs(rsADO->Fields(strField).Value())) return true;
    }
    return false;
}

} // namespace Vorlen
