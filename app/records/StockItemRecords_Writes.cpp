// Stock item writes: adding and amending a Deadstock row from its field
// array, changing an item's reminder intervals with the user's say, and
// finding a fixed system item by its code.
#include "app/records/StockItemRecords.h"

#include "app/Globals.h"
#include "app/records/ControlNumberBatch.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QHash>

#include <vector>

namespace {

// Turns a positional field array into a Deadstock row, where position n belongs to index n - 1 of
// the field list. An add takes its number from the Control counter and moves the counter on after
// the row is saved. An amend compares cost, average value and price date with the stored ones
// before overwriting them, and starts the revaluations once the row is saved. It passes reminder
// days to ChangeDSReminderDays, which may ask the user and then tick off, delete or redate Usage
// rows. Fixed-item lookups share g_fixedItems, which remembers results while a FixedItemsBatch
// lives. The data set must be open throughout.
jet::Database& StockWritesDb() { return *xavora::g_dbDataSet; }

// A position outside the array reads as an Empty variant, so a short array behaves as if its
// missing tail were blank. The static keeps the returned reference valid after the call.
const vb::Variant& StockWritesAt(const vb::VariantArray& a, int i)
{
    static const vb::Variant empty;
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}

// Zero and a text of spaces are not blank; only Empty, Null and the zero-length text are.
bool StockWritesBlank(const vb::Variant& v)
{
    return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().isEmpty());
}

// The array's value into the field; a blank value leaves the field to the
// neutral-value rule, a text is cut to the field's width.
void StockWritesPut(const jet::RecordsetPtr& rs, const QString& field, const vb::Variant& v)
{
    // The Null is provisional: both callers run NoNullRecordLine over the row before Update.
    if (StockWritesBlank(v)) {
        rs->Fields(field).SetValue(vb::Variant::Null());
        return;
    }
    jet::Field& f = rs->Fields(field);
    // Only Text fields with a known size are cut: 60 characters into a field of 50 keep the first
    // 50. Other types, numbers and dates go in unchanged.
    if (v.IsString() && f.Type() == jet::JetType::Text && f.Size() > 0) f.SetValue(v.StringRef().left(f.Size()));
    else f.SetValue(v);
}

// An empty LERAPS dose or rating is stored as 0.
vb::Variant StockWritesZeroWhenEmpty(const vb::Variant& v)
{
    return StockWritesBlank(v) ? vb::Variant(0) : v;
}

// Whether the array's value differs from the stored one (a Null on either
// side differs unless both are blank).
bool StockWritesDiffers(const vb::Variant& given, const vb::Variant& stored)
{
    const bool g = StockWritesBlank(given), s = StockWritesBlank(stored);
    // Two blanks are equal and one blank is a difference, so a given 0 against a stored Null
    // counts as changed.
    if (g || s) return g != s;
    try {
        return vb::Compare(given, stored) != 0;
    } catch (const vb::Error&) {
        // Values that cannot be compared count as changed, so a recalculation that hangs on the
        // answer is run rather than missed.
        return true;
    }
}

// The positions 3 to 33 of the field array and their Deadstock fields.
const QStringList& StockWritesFields() { return DeadStockTest::DSFieldOrder(); }

QString FollowUpActivatedText(const QString& desc)
{
    return QStringLiteral("Follow up reminder activated.\r\n\r\nAny new '") + desc +
           QStringLiteral("' events recorded will trigger a follow up reminder if relevant.");
}

QString VetActionActivatedText(const QString& desc)
{
    return QStringLiteral("Vet action required activated.\r\n\r\nAny new '") + desc +
           QStringLiteral("' events recorded will trigger a vet action reminder if relevant.");
}

// The outstanding vet actions ("2" usage rows not ticked off) linked to
// events of the item: the join and conditions both queries share.
QString OutstandingVetActionsFrom(std::int32_t lngDSIDNo, std::int32_t lngVetItem)
{
    // The plain Usage row is the vet action, and its UseLink holds the UseID of the event it came
    // from, read as VARLink. The conditions on VARLink drop rows whose event is gone, in spite of
    // the LEFT JOIN.
    return QStringLiteral(" FROM Usage LEFT JOIN Usage AS VARLink ON Usage.UseLink = VARLink.UseID "
                          "WHERE VARLink.UseDSID = %1 AND Usage.UseDSID = %2 AND Usage.UseLink > 0 "
                          "AND Not Usage.UseChecked")
        .arg(lngDSIDNo)
        .arg(lngVetItem);
}

// Collects the row numbers and closes the query before the first delete, so that no row is removed
// from under an open read of the same table.
void DeleteOutstandingVetActions(std::int32_t lngDSIDNo)
{
    const std::int32_t vetItem = xavora::pf->GetDSFixedNo(QStringLiteral("2"));
    jet::RecordsetPtr ids = StockWritesDb().OpenRecordset(
        QStringLiteral("SELECT Usage.UseID") + OutstandingVetActionsFrom(lngDSIDNo, vetItem), jet::dbOpenSnapshot);
    std::vector<std::int32_t> useIds;
    for (; !ids->EOF_(); ids->MoveNext()) useIds.push_back(vb::NzLng(ids->Fields(0L).Value()));
    ids->Close();
    for (const std::int32_t id : useIds) {
        jet::RecordsetPtr rs = StockWritesDb().OpenRecordset(
            QStringLiteral("SELECT * FROM Usage WHERE UseID = ") + QString::number(id), jet::dbOpenDynaset);
        // A row that has gone since the numbers were read is passed over.
        if (!rs->EOF_()) Data_Handling::DeleteSimpleUsageRecord(rs);
        rs->Close();
    }
}

// Works on the linked events, not on the action rows: RedateVetActionRecords gets the event's
// number and date with the new number of days. The events are read in full and the query closed
// before anything is redated.
void RedateOutstandingVetActions(std::int32_t lngDSIDNo, std::int32_t lngDays, const QString& desc)
{
    const std::int32_t vetItem = xavora::pf->GetDSFixedNo(QStringLiteral("2"));
    jet::RecordsetPtr rs = StockWritesDb().OpenRecordset(
        QStringLiteral("SELECT VARLink.UseID, VARLink.UseDate") + OutstandingVetActionsFrom(lngDSIDNo, vetItem),
        jet::dbOpenSnapshot);
    struct LinkedEvent { std::int32_t id; vb::Variant date; };
    std::vector<LinkedEvent> events;
    for (; !rs->EOF_(); rs->MoveNext())
        events.push_back({vb::NzLng(rs->Fields(0L).Value()), rs->Fields(1L).Value()});
    rs->Close();
    for (const LinkedEvent& e : events)
        Data_Handling::RedateVetActionRecords(e.id, lngDays, desc, vb::CDate(e.date));
}

} // namespace

namespace DataBase_Update_Functions {

// Adds the item and returns its new number. Position 2 of the array is ignored, since the number
// comes from CFNextStockID. Positions 34 and 35 are taken only from an array long enough to hold
// them.
std::int32_t AddNewDSItem(const vb::VariantArray& vntFields)
{
    jet::RecordsetPtr rs;
    // The number is taken under the caller's Control lock; a caller that
    // holds none has it taken here for the add.
    auto& g = *xavora::g;
    // The lock counts as held only when the lock list has an entry and the Control recordset is
    // there, as both are relied on below.
    const bool lockHeld = g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() > 0 && g.g_rsControl;
    bool ownLock = false;
    try {
        if (!lockHeld) {
            if (!xavora::pf->LockControl(QStringLiteral("Add New Stock Item"), g.g_strPCID, true))
                vb::Raise(3260, QStringLiteral("Add New Stock Item"), QStringLiteral("Unable to lock the Control record"));
            // Set only once the lock has been obtained, so the exits below release a lock taken
            // here and leave the caller's alone.
            ownLock = true;
        }
        const jet::RecordsetPtr rsControl = g.g_rsControl;
        // An import counts its stock numbers and writes them once at its end.
        std::int32_t id = 0;
        const bool counted = CountedControlNumber(QStringLiteral("CFNextStockID"), id);
        if (!counted) {
            if (!rsControl) vb::Raise(91, QStringLiteral("Control"));
            rsControl->MoveFirst();
            id = vb::NzLng((*rsControl)(QStringLiteral("CFNextStockID")));
        }
        // A counter that is empty, zero or negative starts the numbering at 1.
        if (id < 1) id = 1;

        // No item has the number -1, as numbers start at 1, so this opens an empty recordset just
        // for the new row.
        rs = StockWritesDb().OpenRecordset(QStringLiteral("SELECT * FROM DeadStock WHERE DSIDNo = -1"),
                                           jet::dbOpenDynaset);
        rs->AddNew();
        const QStringList& fields = StockWritesFields();
        StockWritesPut(rs, fields.at(0), StockWritesAt(vntFields, 1));
        rs->Fields(QStringLiteral("DSIDNo")).SetValue(id);
        // Starts at 3 because type and number are already set, and stops at 32 because the
        // average-price date in position 33 has a fallback of its own.
        for (int n = 3; n <= 32; ++n) {
            const vb::Variant& v = StockWritesAt(vntFields, n);
            StockWritesPut(rs, fields.at(n - 1), (n == 26 || n == 27) ? StockWritesZeroWhenEmpty(v) : v);
        }
        const vb::Variant& avDate = StockWritesAt(vntFields, 33);
        // Only a true date value is taken. A date given as text is treated like a missing one and
        // gives way to the start date of the item's type.
        if (avDate.IsDateType()) {
            rs->Fields(QStringLiteral("DSAvPDate")).SetValue(avDate);
        } else {
            const QString type = StockWritesBlank(StockWritesAt(vntFields, 1)) ? QString()
                                                                               : vb::CStr(StockWritesAt(vntFields, 1)).trimmed();
            // A type without a start date leaves the field to its default.
            try {
                rs->Fields(QStringLiteral("DSAvPDate")).SetValue(Stock_Valuation::GetAveragePriceFromDate(type, 0));
            } catch (const vb::Error&) {
            }
        }
        // Read back from the field, so the messages show the description as stored, after any cut
        // to the field's width.
        const QString desc = vb::NzStr(rs->Fields(QStringLiteral("DSDesc")).Value()).trimmed();
        // The array counts from 0, so position 34 exists only from a size of 35 upwards.
        if (vntFields.size() > 34) {
            StockWritesPut(rs, QStringLiteral("DSChkInterval"), StockWritesAt(vntFields, 34));
            if (vb::NzLng(rs->Fields(QStringLiteral("DSChkInterval")).Value()) > 0)
                modResize::MsgBoxCenterOnForm(FollowUpActivatedText(desc), forms::vbInformation,
                                              xavora::g->g_strProgName);
        }
        if (vntFields.size() > 35) {
            StockWritesPut(rs, QStringLiteral("DSVetChkInterval"), StockWritesAt(vntFields, 35));
            if (vb::NzLng(rs->Fields(QStringLiteral("DSVetChkInterval")).Value()) > 0)
                modResize::MsgBoxCenterOnForm(VetActionActivatedText(desc), forms::vbInformation,
                                              xavora::g->g_strProgName);
        }
        // Has to follow the last field set and precede Update, because it replaces the Nulls that
        // blank values left behind.
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();

        // The counter moves on after the item is saved, so a failed save does not use up a number.
        // Item 120 leaves 121 as the next, held in the import's count when there is one and
        // otherwise written to the Control row.
        if (!counted || !CountControlNumber(QStringLiteral("CFNextStockID"), id + 1)) {
            rsControl->Edit();
            try {
                rsControl->Fields(QStringLiteral("CFNextStockID")).SetValue(id + 1);
                rsControl->Update();
            } catch (...) {
                // Takes the shared Control row out of edit mode before the error goes on. A second
                // error here is dropped so that the first one is reported.
                try { rsControl->CancelUpdate(); } catch (const vb::Error&) {}
                throw;
            }
        }
        // The recordset was opened empty, so its first row is the one just added.
        rs->MoveFirst();
        const std::int32_t added = vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value());
        rs->Close();
        if (ownLock) xavora::pf->UnlockControl();
        return added;
    } catch (const vb::Error& e) {
        if (rs) {
            // Cancelling fails when no edit is pending. That error is swallowed, or it would hide
            // the one being handled.
            try { rs->CancelUpdate(); } catch (const vb::Error&) {}
        }
        if (ownLock) {
            try { xavora::pf->UnlockControl(); } catch (const vb::Error&) {}
        }
        vb::Raise(e.Number(), QStringLiteral("<3> AddNewDSItem|") + e.Source());
    }
}

// Each comparison with a stored value stands before the loop that overwrites that field. Moved
// below it, the comparison would set the new value against itself and the revaluation would not
// start.
bool AmendDSItem(const vb::VariantArray& vntFields, std::int32_t lngDSIDNo)
{
    jet::RecordsetPtr rs;
    try {
        rs = StockWritesDb().OpenRecordset(
            QStringLiteral("SELECT * FROM DeadStock WHERE DSIDNo = ") + QString::number(lngDSIDNo), jet::dbOpenDynaset);
        long count = 0;
        if (!rs->EOF_()) {
            // A dynaset counts only the rows visited so far, so RecordCount is complete only after
            // moving to the last one.
            rs->MoveLast();
            count = rs->RecordCount();
        }
        if (count != 1)
            vb::Raise(60451, QStringLiteral("Amend Deadstock Record"), QStringLiteral("Cannot Locate Deadstock Record"));
        rs->MoveFirst();
        const QStringList& fields = StockWritesFields();
        rs->Edit();
        // A blank type leaves the item's type as it is.
        if (!StockWritesBlank(StockWritesAt(vntFields, 1))) StockWritesPut(rs, fields.at(0), StockWritesAt(vntFields, 1));
        // From here on a blank does clear the stored value, unlike the type above.
        for (int n = 3; n <= 15; ++n) StockWritesPut(rs, fields.at(n - 1), StockWritesAt(vntFields, n));
        const bool costChanged =
            StockWritesDiffers(StockWritesAt(vntFields, 16), rs->Fields(QStringLiteral("DSCost")).Value());
        for (int n = 16; n <= 24; ++n) StockWritesPut(rs, fields.at(n - 1), StockWritesAt(vntFields, n));
        bool asvChanged = false;
        // The type is read back from the row, so a type changed by this same call decides whether
        // the average value matters.
        if (vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value()).trimmed() == QLatin1String("ZR"))
            asvChanged = StockWritesDiffers(StockWritesAt(vntFields, 25), rs->Fields(QStringLiteral("DSASV")).Value());
        for (int n = 25; n <= 32; ++n) {
            const vb::Variant& v = StockWritesAt(vntFields, n);
            StockWritesPut(rs, fields.at(n - 1), (n == 26 || n == 27) ? StockWritesZeroWhenEmpty(v) : v);
        }
        const bool dateChanged =
            StockWritesDiffers(StockWritesAt(vntFields, 33), rs->Fields(QStringLiteral("DSAvPDate")).Value());
        StockWritesPut(rs, fields.at(32), StockWritesAt(vntFields, 33));
        // The row is in edit mode, so ChangeDSReminderDays sets the field and leaves the saving to
        // Update below. If the user cancels there, the old days stay and the other fields are
        // still saved. A blank is kept out because it must not pass for 0, which asks to switch
        // the reminder off.
        if (vntFields.size() > 34 && vb::IsNumeric(StockWritesAt(vntFields, 34)) && !StockWritesBlank(StockWritesAt(vntFields, 34)))
            ChangeDSReminderDays(rs, vb::CLng(StockWritesAt(vntFields, 34)), 1);
        if (vntFields.size() > 35 && vb::IsNumeric(StockWritesAt(vntFields, 35)) && !StockWritesBlank(StockWritesAt(vntFields, 35)))
            ChangeDSReminderDays(rs, vb::CLng(StockWritesAt(vntFields, 35)), 2);
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
        rs->MoveFirst();
        rs->Close();
        // Dropped so that an error in the valuation calls below does not make the handler cancel
        // an edit on a closed recordset.
        rs.reset();
        if (asvChanged) {
            bool revalued = false;
            Stock_Valuation::SV_UpdateStockVal(revalued, lngDSIDNo, QStringLiteral("ASV"));
        }
        // One recalculation covers both changes. It is given only the item number, so the new cost
        // and date must be saved by now.
        if (costChanged || dateChanged) Stock_Valuation::UpdateAverageValue(lngDSIDNo);
        return true;
    } catch (const vb::Error& e) {
        if (rs) {
            try { rs->CancelUpdate(); } catch (const vb::Error&) {}
        }
        vb::Raise(e.Number(), QStringLiteral("<3> AmendDSItem|") + e.Source());
    }
}

// Works on the current row of the recordset. True means the days were set; false means nothing
// changed, whether the value was the same, the user cancelled or the arguments were unusable.
bool ChangeDSReminderDays(const jet::RecordsetPtr& rsDeadstock, std::int32_t lngDays, std::int32_t intWhich)
{
    if (!rsDeadstock || (intWhich != 1 && intWhich != 2)) return false;
    const QString field = intWhich == 1 ? QStringLiteral("DSChkInterval") : QStringLiteral("DSVetChkInterval");
    const std::int32_t old = vb::NzLng(rsDeadstock->Fields(field).Value());
    const std::int32_t item = vb::NzLng(rsDeadstock->Fields(QStringLiteral("DSIDNo")).Value());
    const QString desc = vb::NzStr(rsDeadstock->Fields(QStringLiteral("DSDesc")).Value()).trimmed();
    const QString& title = xavora::g->g_strProgName;
    // A caller that has not put the row in edit mode gets it saved here.
    const bool editing = rsDeadstock->EditMode() != 0;
    auto setDays = [&](std::int32_t days) {
        if (!editing) rsDeadstock->Edit();
        rsDeadstock->Fields(field).SetValue(days);
        if (!editing) rsDeadstock->Update();
    };

    if (intWhich == 1) {
        if (old == 0 && lngDays > 0) {
            setDays(lngDays);
            modResize::MsgBoxCenterOnForm(FollowUpActivatedText(desc), forms::vbInformation, title);
        } else if (old > 0 && lngDays == 0) {
            // The second button, Cancel, is the default, so pressing Enter by habit leaves
            // reminder and events as they are.
            const int answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("Please confirm you wish to mark all '") + desc +
                    QStringLiteral("' Events as followed up and that you wish to switch off the follow up reminder?"),
                forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, title);
            if (answer != forms::vbOK) return false;
            setDays(0);
            StockWritesDb().Execute(QStringLiteral("UPDATE Usage SET UseChecked = True WHERE UseDSID = ") +
                                        QString::number(item),
                                    jet::dbFailOnError);
        } else {
            // Going from 7 to 7 days reports no change. Going from 7 to 10 is set without a
            // question, and events already recorded are not touched.
            if (old == lngDays) return false;
            setDays(lngDays);
        }
        return true;
    }

    if (old == 0 && lngDays > 0) {
        setDays(lngDays);
        modResize::MsgBoxCenterOnForm(VetActionActivatedText(desc), forms::vbInformation, title);
    } else if (old > 0 && lngDays == 0) {
        const int answer = modResize::MsgBoxCenterOnForm(
            QStringLiteral("You have chosen to no longer trigger a vet action reminder for '") + desc +
                QStringLiteral("'.\r\n\r\nDo you wish to delete all outstanding vet action required records linked to '") +
                desc + QStringLiteral("'?\r\n\r\n(Press Cancel to cancel the change to Future Vet Action days)"),
            forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton3, title);
        // Yes and No both switch the reminder off, and only Yes deletes the outstanding rows.
        // Anything else leaves days and rows unchanged.
        if (answer != forms::vbYes && answer != forms::vbNo) return false;
        setDays(0);
        if (answer == forms::vbYes) DeleteOutstandingVetActions(item);
    } else if (old > 0 && lngDays > 0 && old != lngDays) {
        const int answer = modResize::MsgBoxCenterOnForm(
            QStringLiteral("Future Vet Action days have changed.....\r\n\r\nDo you wish to update all outstanding vet "
                           "action required records linked to '") +
                desc +
                QStringLiteral("' events?\r\n\r\n(Answer Yes to update, No to NOT update or Cancel to cancel the change "
                               "to Future Vet Action days)"),
            forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton3, title);
        if (answer != forms::vbYes && answer != forms::vbNo) return false;
        setDays(lngDays);
        // After No the new days are stored and the outstanding actions keep their dates.
        if (answer == forms::vbYes) RedateOutstandingVetActions(item, lngDays, desc);
    } else {
        // Equal values end up here too, such as 0 and 0 or 14 and 14, and report no change.
        if (old == lngDays) return false;
        setDays(lngDays);
    }
    return true;
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

namespace {

// The fixed items of the living FixedItemsBatch, for its data set only.
struct FixedItemMemory {
    // Number of living batches; the memory is in use while it is above 0.
    int depth = 0;
    // Compared by address only, to notice that another data set has been opened.
    const jet::Database* db = nullptr;
    QHash<QString, std::int32_t> items;
    // Set once a failed lookup has been shown, which keeps the rest of the batch quiet.
    bool told = false;
};
FixedItemMemory g_fixedItems;

// The item of the code; 0 when there is not exactly one, shown in the error
// box unless the batch has told the user already.
std::int32_t FindFixedItem(const QString& strFixed, bool& told)
{
    try {
        jet::RecordsetPtr rs = StockWritesDb().OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed = %1").arg(ulvshared::SqlQuote(strFixed)),
            jet::dbOpenSnapshot);
        // Codes differing only in case ("M", "m") are different items.
        std::int32_t found = 0;
        // Counts exact matches only. With both "M" and "m" stored, a search for "M" reads two rows
        // and counts one.
        int count = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            if (vb::NzStr(rs->Fields(QStringLiteral("DSFixed")).Value()) != strFixed) continue;
            found = vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value());
            ++count;
        }
        rs->Close();
        // Raised to reach the handler below, so a missing or doubled code ends the same way as a
        // database error.
        if (count != 1)
            vb::Raise(44320, QStringLiteral("LookUpDSFixed"),
                      QStringLiteral("No or Multiple ID Nos returned for Type '") + strFixed + QStringLiteral("'"));
        return found;
    } catch (const vb::Error& e) {
        if (!told) ErrorHandling::ShowHandledError(e, QString());
        told = true;
        return 0;
    }
}

} // namespace

// Outside a batch each call queries the table and shows its own error. Inside one, a code is
// looked up once and then answered from memory.
std::int32_t LookUpDSFixed(const QString& strFixed)
{
    if (g_fixedItems.depth == 0) {
        bool told = false;
        return FindFixedItem(strFixed, told);
    }
    // Item numbers belong to one data set, so a switch in mid-batch empties the memory and lets
    // errors be shown again.
    if (g_fixedItems.db != xavora::g_dbDataSet.get()) {
        g_fixedItems.items.clear();
        g_fixedItems.told = false;
        g_fixedItems.db = xavora::g_dbDataSet.get();
    }
    auto known = g_fixedItems.items.constFind(strFixed);
    // A failed lookup is remembered as 0 as well, so a missing code costs one query in a batch.
    if (known == g_fixedItems.items.constEnd())
        known = g_fixedItems.items.insert(strFixed, FindFixedItem(strFixed, g_fixedItems.told));
    return *known;
}

// Batches may be nested: only the outermost starts with an empty memory, and inner ones share what
// is already known.
FixedItemsBatch::FixedItemsBatch()
{
    if (g_fixedItems.depth++ == 0) {
        g_fixedItems.items.clear();
        g_fixedItems.told = false;
        g_fixedItems.db = xavora::g_dbDataSet.get();
    }
}

FixedItemsBatch::~FixedItemsBatch()
{
    // An inner batch ending keeps the items for the outer one. An item changed in the table during
    // a batch is not noticed until the memory is emptied.
    if (--g_fixedItems.depth == 0) g_fixedItems.items.clear();
}

} // namespace Data_Handling
