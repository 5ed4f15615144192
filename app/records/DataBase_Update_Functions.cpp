// The record layer's writes of invoice lines, fostering
// events, transfers and stock items.
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <exception>

namespace DataBase_Update_Functions {

namespace {

jet::Database& Db() { return *xavora::g_dbDataSet; }

// The Control counters a live batch counts: the value each would stand at in
// the row, and whether it differs from the row.
struct CountedNumber {
    // Must equal the Control column name exactly: Find compares it case-sensitively, and the same
    // text goes into the SQL and the field lookups.
    const char* field;
    bool pending = false;
    std::int32_t next = 0;
};
// Holds the counters in memory while a ControlNumberBatch is live, so that many numbers can be
// taken with one write to the Control row. Until Write runs, the row lags behind these values.
struct ControlCount {
    bool live = false;
    CountedNumber numbers[2] = {{"CFNextInv"}, {"CFNextStockID"}};
    // Null means that no batch is live or that the field is not one of the batched ones, such as
    // CFNextUoMNo; callers then work on the Control row itself.
    CountedNumber* Find(const QString& field)
    {
        if (!live) return nullptr;
        for (CountedNumber& n : numbers)
            if (field == QLatin1String(n.field)) return &n;
        return nullptr;
    }
};
// One count for the whole program, which is why only one batch can own it at a time.
ControlCount& controlCount()
{
    static ControlCount count;
    return count;
}

// Takes intCount numbers from the Control counter strField under the Control
// lock; gives the first.  Raises 3260 when the lock cannot be had.
std::int32_t TakeControlNumbers(const QString& strField, const QString& strProcess, int intCount = 1)
{
    if (!xavora::pf->LockControl(strProcess, xavora::g->g_strPCID, true))
        vb::Raise(3260, strProcess, QStringLiteral("Unable to lock the Control record"));
    if (CountedNumber* counted = controlCount().Find(strField)) {
        // A counter that is null, zero or negative starts at 1. With next at 120 and intCount 3
        // the caller gets 120 to 122 and next becomes 123.
        const std::int32_t first = counted->next < 1 ? 1 : counted->next;
        counted->next = first + intCount;
        counted->pending = true;
        xavora::pf->UnlockControl();
        return first;
    }
    std::int32_t first = 0;
    try {
        const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
        first = vb::NzLng((*rs)(strField));
        if (first < 1) first = 1;
        rs->Edit();
        rs->Fields(strField).SetValue(first + intCount);
        rs->Update();
    } catch (...) {
        // The lock is released before the error goes on; otherwise the Control record would stay
        // locked after a failed update.
        xavora::pf->UnlockControl();
        throw;
    }
    xavora::pf->UnlockControl();
    return first;
}

} // namespace

// Becomes the owner only when no batch is live, a Control lock is held and the Control recordset
// exists. Otherwise the object does nothing, so a nested batch simply counts into the outer one.
ControlNumberBatch::ControlNumberBatch() : m_exceptions(std::uncaught_exceptions())
{
    ControlCount& counted = controlCount();
    auto& g = *xavora::g;
    if (counted.live || !g.g_dicControlLocked.isSet() || g.g_dicControlLocked->Count() < 1 || !g.g_rsControl) return;
    jet::RecordsetPtr rs =
        Db().OpenRecordset(QStringLiteral("SELECT CFNextInv, CFNextStockID FROM Control"), jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    counted = ControlCount();
    for (CountedNumber& n : counted.numbers) n.next = vb::NzLng((*rs)(QLatin1String(n.field)));
    rs->Close();
    // Set last on purpose: if a read above raises, the destructor never runs for this object, and
    // a live count would have nobody to end it.
    counted.live = true;
    m_owner = true;
}

ControlNumberBatch::~ControlNumberBatch()
{
    if (!m_owner) return;
    // Comparing with the number of exceptions at construction tells whether the scope is being
    // left by a new exception. In that case the counted numbers are dropped, not written.
    if (std::uncaught_exceptions() == m_exceptions) {
        try {
            // Errors are swallowed because a destructor must not throw. A caller who needs to know
            // about a failed write has to call Write itself beforehand.
            Write();
        } catch (...) {
        }
    }
    controlCount() = ControlCount();
}

// Writes only the counters that have moved and leaves the batch live, so counting can go on
// afterwards.
void ControlNumberBatch::Write()
{
    if (!m_owner) return;
    ControlCount& counted = controlCount();
    QStringList sets;
    const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
    for (const CountedNumber& n : counted.numbers)
        if (n.pending) sets << QStringLiteral("%1 = %2").arg(QLatin1String(n.field)).arg(n.next);
    if (sets.isEmpty()) return;
    if (rs) {
        rs->Edit();
        for (const CountedNumber& n : counted.numbers)
            if (n.pending) rs->Fields(QLatin1String(n.field)).SetValue(n.next);
        rs->Update();
    } else {
        // Used without an open Control recordset; the text becomes, for example, "CFNextInv = 123,
        // CFNextStockID = 57".
        Db().Execute(QStringLiteral("UPDATE Control SET ") + sets.join(QStringLiteral(", ")), jet::dbFailOnError);
    }
    // Cleared only after the write succeeded, so a failed Write can be tried again.
    for (CountedNumber& n : counted.numbers) n.pending = false;
}

// On False lngNext is left untouched and the caller must read the Control row instead.
bool CountedControlNumber(const QString& strField, std::int32_t& lngNext)
{
    const CountedNumber* counted = controlCount().Find(strField);
    if (!counted) return false;
    lngNext = counted->next;
    return true;
}

// Sets the next free number itself, not a step: after using 120 pass 121. On False nothing was
// recorded and the caller must raise the row.
bool CountControlNumber(const QString& strField, std::int32_t lngNext)
{
    CountedNumber* counted = controlCount().Find(strField);
    if (!counted) return false;
    counted->next = lngNext;
    counted->pending = true;
    return true;
}

// Fills the item array by position for AddNewDSItem; elements not set here stay empty. Errors from
// there pass straight to the caller.
std::int32_t AddBullSemenItem(const QString& strDesc, const vb::Variant& vntStockGroup, std::int32_t lngBullLSID,
                              const vb::Variant& vntTradNom)
{
    vb::VariantArray item(33);
    item[1] = QStringLiteral("ZI");
    item[3] = true;
    item[4] = true;
    item[6] = strDesc;
    item[7] = vntStockGroup;
    item[8] = QString();
    item[9] = QStringLiteral("B");
    item[10] = 3;
    item[11] = 3;
    item[14] = 0;
    item[16] = 0;
    item[21] = lngBullLSID;
    item[28] = false;
    item[29] = vntTradNom;
    return AddNewDSItem(item);
}

bool AddUnitOfMeasure(const jet::RecordsetPtr& rsUoM, const QString& strUnit, std::int32_t& lngNewNo, bool blnSilent)
{
    auto fail = [&](const QString& text) {
        if (!blnSilent) forms::MsgBox(text, forms::vbInformation, xavora::g->g_strProgName);
        return false;
    };
    try {
        if (!rsUoM) vb::Raise(91);
        const int width = rsUoM->Fields(QStringLiteral("UoMCode")).Size();
        // Trimmed again after the cut because the cut can end on a space: at width 6 "Large bag"
        // becomes "Large " and then "Large". The duplicate check uses this stored form, so "Large
        // box" would collide with it.
        const QString code = strUnit.trimmed().left(width > 0 ? width : 6).trimmed();
        jet::RecordsetPtr rsDup = Db().OpenRecordset(
            QStringLiteral("SELECT UoMNo FROM UoM WHERE UoMCode = ") + ulvshared::SqlQuote(code), jet::dbOpenSnapshot);
        const bool duplicate = !rsDup->EOF_();
        rsDup->Close();
        if (duplicate) return fail(QStringLiteral("Unit of Measure already exists!"));
        // Taken only after the duplicate check, so a refused code uses up no number.
        const std::int32_t no = TakeControlNumbers(QStringLiteral("CFNextUoMNo"), QStringLiteral("Add Unit of Measure"));
        rsUoM->AddNew();
        rsUoM->Fields(QStringLiteral("UoMNo")).SetValue(no);
        rsUoM->Fields(QStringLiteral("UoMCode")).SetValue(code);
        rsUoM->Update();
        lngNewNo = no;
        return true;
    } catch (const vb::Error&) {
        if (rsUoM) {
            try { rsUoM->CancelUpdate(); } catch (const vb::Error&) {}
        }
        return fail(QStringLiteral("An Error occurred whilst adding your Unit of Measure"));
    }
}

} // namespace DataBase_Update_Functions
