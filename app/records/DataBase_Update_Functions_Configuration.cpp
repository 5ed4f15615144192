// The record layer's writes of the configuration screens: descriptions,
// fertiliser analysis headings and the reminder days of a stock item.
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <exception>

namespace {

// Looked up at each call and not kept, so it follows the data set that is open at the time.
jet::Database& configWritesDb() { return *xavora::g_dbDataSet; }

// Undoes the open transaction quietly (an error path is already on its way).
void rollbackConfigWrite()
{
    try {
        configWritesDb().Rollback();
    } catch (const std::exception&) {
    }
}

// Leaves a recordset without a pending edit alone and swallows errors, so that the remaining
// clean-up steps still run.
void cancelEditQuietly(const jet::RecordsetPtr& rs)
{
    if (!rs) return;
    try {
        if (rs->EditMode() != 0) rs->CancelUpdate();
    } catch (const std::exception&) {
    }
}

} // namespace

namespace DataBase_Update_Functions {

// The new row and the raised counter stand or fall together in one transaction. It is begun
// outside the try, so a failing BeginTrans reaches the caller and no rollback is attempted.
bool AddDescription(const jet::RecordsetPtr& rsDescription, const QString& strText, const QString& strArea,
                    const QString& strSeq)
{
    const jet::RecordsetPtr& control = xavora::g->g_rsControl;
    jet::RecordsetPtr rs = rsDescription;
    auto& db = configWritesDb();
    db.BeginTrans();
    try {
        if (!control) vb::Raise(91, QStringLiteral("AddDescription"));
        // WHERE False gives an empty recordset that serves only for adding the row.
        if (!rs) rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Description WHERE False"), jet::dbOpenDynaset);
        // A null counter reads as 0 and is lifted to 1, so numbering starts at 1.
        std::int32_t id = vb::NzLng((*control)(QStringLiteral("CFNextDes")));
        if (id < 1) id = 1;
        rs->AddNew();
        rs->Fields(QStringLiteral("DesID")).SetValue(id);
        rs->Fields(QStringLiteral("DesDesc")).SetValue(strText);
        // Only the first character is kept, here and for the sequence: "Feed" is stored as "F".
        rs->Fields(QStringLiteral("DesUse")).SetValue(strArea.left(1));
        rs->Fields(QStringLiteral("DesSeq")).SetValue(strSeq.left(1));
        rs->Update();
        control->Edit();
        control->Fields(QStringLiteral("CFNextDes")).SetValue(id + 1);
        control->Update();
        db.CommitTrans();
        return true;
    } catch (const std::exception&) {
        // Pending edits are cancelled before the rollback, so neither recordset is left halfway
        // through an edit.
        cancelEditQuietly(rs);
        cancelEditQuietly(control);
        rollbackConfigWrite();
        try {
            // The shared recordset may still show the number raised inside the undone transaction;
            // reading it again brings CFNextDes back in line with the table.
            if (control) control->Requery();
        } catch (const std::exception&) {
        }
        return false;
    }
}

// A slot from 1 to 10 is overwritten whatever it holds; only slot 0 searches for a free one.
std::int32_t SaveFertHeading(std::int32_t intSlot, const QString& strText)
{
    const jet::RecordsetPtr& control = xavora::g->g_rsControl;
    try {
        if (!control || intSlot < 0 || intSlot > 10) return 0;
        // The number is padded to two digits to match the column names: 3 gives CFFertHead03, 10
        // gives CFFertHead10.
        auto field = [](int slot) { return QStringLiteral("CFFertHead%1").arg(slot, 2, 10, QLatin1Char('0')); };
        std::int32_t slot = intSlot;
        if (slot == 0) {
            // The loop ends at the first heading that is null or only spaces. With 01 and 02
            // filled and 03 blank, slot becomes 3.
            for (int i = 1; i <= 10 && slot == 0; ++i)
                if (vb::NzStr((*control)(field(i))).trimmed().isEmpty()) slot = i;
            if (slot == 0) return 0;
        }
        control->Edit();
        control->Fields(field(slot)).SetValue(strText);
        control->Update();
        return slot;
    } catch (const std::exception&) {
        cancelEditQuietly(control);
        return 0;
    }
}

} // namespace DataBase_Update_Functions
