#pragma once
// Herd-measure arithmetic of the animal rules and a few small helpers of the
// same module.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace forms {
class Animation;
class Control;
class Label;
} // namespace forms

namespace Vorlen {

// The Warren index: A divided by (B + sngFactor x C); 0 when B + C is 0 (or
// the divisor works out as 0).  When A is negative, A, B and C are first taken
// from columns 1, 2 and 3 of arrCounts, each added up over the rows lngFirst to
// lngLast (rows outside the array are passed over).
double CalcWarrenIndex(const std::vector<std::vector<std::int32_t>>* arrCounts, std::int32_t lngFirst,
                       std::int32_t lngLast, float sngFactor, std::int32_t lngA, std::int32_t lngB,
                       std::int32_t lngC);

// Daily figures of a period, keyed by day number.  Elements 1 to 3 (0
// unused): 1 the day's bulk-tank yield, 2 and 3 the callers' own figures.
using DailyYields = std::map<std::int32_t, std::array<double, 4>>;

// Spreads the bulk-tank collections over the days of a period.  With a start
// and an end above 0 the period is those days; otherwise the intMonths whole
// months ending with the last whole month of collections.  Without
// blnReuse the dictionary is made afresh with one zeroed entry per day.
// dtmEndOut and dtmStartOut are left as they were when there are no
// collections.
void LoadDailyBulkTankYields(DailyYields& dicDays, vb::Date& dtmEndOut, vb::Date& dtmStartOut,
                             std::int32_t intMonths, vb::Date dtmStart = vb::Date(), vb::Date dtmEnd = vb::Date(),
                             bool blnReuse = false);

// Expected yield of each day of a lactation as a percentage of average.
// Curve 1: second and later lactations; curve 2: first lactations.
struct LactationCurveTable {
    std::int32_t lngFirstDay = 1;
    std::int32_t lngLastDay = 305;
    std::vector<std::int16_t> curve1, curve2;
    // 0 outside the bounds or for a curve other than 1 or 2.
    std::int16_t Value(int intCurve, std::int32_t lngDay) const;
};
// Fills both curves for every day of the table's bounds.
void FillLactationCurveTable(LactationCurveTable& arrTable);

// ---- Small helpers

// True when a loaded form's window is disabled (a modal dialog is up).
bool IsAnyFormDisabled();

// Whether the generic report designer can be made.  The designer is made
// through a replaceable maker; the default maker answers that it cannot.
using ReportDesignerProbe = std::function<void()>;   // raises when the designer cannot be made
ReportDesignerProbe& ReportDesignerMaker();
bool CanCreateReportDesigner(bool blnQuiet);
// True while CanCreateReportDesigner probes (the designer then skips its own start and end work).
bool IsProbingReportDesigner();

// True when exactly one NominalCodes row has type and number equal to
// strNomCode; vntValueOut is then that row's field, else empty.  Any database
// error answers False.
bool LookupNominalField(const QString& strNomCode, const QString& strField, vb::Variant& vntValueOut);

// A new in-memory recordset with the same fields and a copy of every row.
std::shared_ptr<jet::ado::Recordset> CloneADORecordset(jet::ado::Recordset& rsSource);

// The busy frame of a form: placed, shown and playing / moved off and stopped.
void ShowWorkingAnimation(forms::Control& fraFrame, forms::Animation& aniControl, forms::Label& lblLabel,
                          double dblLeft, const QString& strText);
void HideWorkingAnimation(forms::Control& fraFrame, forms::Animation& aniControl);

// Lets every text field of the table hold an empty text.
void AllowZeroLengthTextFields(const QString& strTable);

// The "Optimise for Dot Matrix" print setting (first item of CFPrintParams).
bool IsDotMatrixOptimised();

// UseBatchNo of the item's latest usage row; empty when there is none.
QString GetLastBatchNo(std::int32_t lngDSIDNo);

// True when no usage row of the stock type (a one-letter type: every type
// beginning with it) and, when given, of the use type has a status outside 1 to 3.
bool AreUsageStatusesSet(const QString& strStockType, const QString& strUseType = {});

// Writes the reference into NAOtherRef of the business; False unless exactly
// one row was found and written.
bool SetTaxOfficeNumber(const QString& strRef, std::int32_t lngNAID);

// True as soon as a row's value of the field differs from the first value met
// (empty values are passed over until one is met).
bool FieldValuesDiffer(const QString& strField, bool blnDAO, const jet::RecordsetPtr& rsDAO,
                       const std::shared_ptr<jet::ado::Recordset>& rsADO);

} // namespace Vorlen
