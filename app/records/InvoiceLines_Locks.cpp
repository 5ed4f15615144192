// The record locks of the accounts ledger: the next-line counter of the
// Control row and the lines opened for editing; the depreciation warning the
// ledger's writers share.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/records/ControlNumberBatch.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QThread>

namespace invoiceledger {

namespace {

// Hands out the next invoice line number from the Control row and stores the advanced one, by
// whichever of three ways the constructor finds open: a live count, a Control recordset this
// computer already holds, or a row lock taken here. Save follows the mode the constructor chose.
// The destructor frees a row lock that Save did not get to release. Lock names come from
// RecordLockName, so both sides of a contest for a row use the same text.
jet::Database& LedgerLockDb() { return *xavora::g_dbDataSet; }
const QString& LedgerLockUser()
{
    static const QString user = QStringLiteral("Accounts Ledger");
    return user;
}
constexpr int kLedgerLockTries = 20;   // tenths of a second waited for another computer's writer

bool ControlLockedHere()
{
    auto& g = *xavora::g;
    // The recordset is tested as well as the lock count, because Save edits the Control row
    // through it in this mode.
    return g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() >= 1 && g.g_rsControl;
}

} // namespace

QString RecordLockName(const QString& strTable, std::int32_t lngKey)
{
    return QStringLiteral("Row %1 %2").arg(strTable).arg(lngKey);
}

bool RecordLockFree(const QString& strTable, std::int32_t lngKey)
{
    const QString name = RecordLockName(strTable, lngKey);
    jet::Database& db = LedgerLockDb();
    // Probes by taking the lock and giving it straight back. True says only that the row could be
    // had at that moment; it reserves nothing.
    if (!db.TryLock(name, xavora::g->g_strPCID, LedgerLockUser())) return false;
    db.Unlock(name, xavora::g->g_strPCID);
    return true;
}

NextLineNumber::NextLineNumber(const QString& strProcess)
{
    const QString field = QStringLiteral("CFNextInv");
    // The count must be asked first: while it runs, the Control row still holds the number from
    // before it began, and reading that would hand out used numbers again.
    if (DataBase_Update_Functions::CountedControlNumber(field, m_current)) {
        m_mode = Mode::Counted;
        return;
    }
    if (ControlLockedHere()) {
        m_mode = Mode::ControlLocked;
        m_current = vb::NzLng((*xavora::g->g_rsControl)(field));
        return;
    }
    jet::Database& db = LedgerLockDb();
    const QString name = RecordLockName(QStringLiteral("Control"), 1);
    for (int i = 0; !m_held; ++i) {
        m_held = db.TryLock(name, xavora::g->g_strPCID, LedgerLockUser(), strProcess.left(30));
        if (m_held) break;
        // The last try raises before sleeping, so 20 tries make 19 waits of 100 ms, about 1.9
        // seconds.
        if (i + 1 >= kLedgerLockTries)
            vb::Raise(3027, strProcess, QStringLiteral("Couldn't update; currently locked."));
        QThread::msleep(100);
    }
    try {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT CFNextInv FROM Control"), jet::dbOpenSnapshot);
        if (rs->EOF_()) vb::Raise(3021, strProcess, QStringLiteral("No current record."));
        m_current = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the lock has to be freed here
        // before the error goes on.
        db.Unlock(name, xavora::g->g_strPCID);
        m_held = false;
        throw;
    }
}

NextLineNumber::~NextLineNumber()
{
    if (!m_held) return;
    // An exception leaving a destructor would end the program, so a failed unlock is swallowed.
    try { LedgerLockDb().Unlock(RecordLockName(QStringLiteral("Control"), 1), xavora::g->g_strPCID); } catch (...) {}
}

void NextLineNumber::Save(std::int32_t lngNext)
{
    const QString field = QStringLiteral("CFNextInv");
    switch (m_mode) {
    case Mode::Counted:
        DataBase_Update_Functions::CountControlNumber(field, lngNext);
        break;
    case Mode::ControlLocked: {
        const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
        rs->Edit();
        rs->Fields(field).SetValue(lngNext);
        rs->Update();
        break;
    }
    case Mode::RowLocked:
        // The new number is written before the lock goes, so the next computer to get the lock
        // reads it. If the update raises, m_held stays set and the destructor unlocks.
        LedgerLockDb().Execute(QStringLiteral("UPDATE Control SET CFNextInv = %1").arg(lngNext), jet::dbFailOnError);
        if (m_held) {
            LedgerLockDb().Unlock(RecordLockName(QStringLiteral("Control"), 1), xavora::g->g_strPCID);
            m_held = false;
        }
        break;
    }
    m_current = lngNext;
}

void ShowDepreciationWarning(const QString& strNominal)
{
    modResize::MsgBoxCenterOnForm(
        QStringLiteral("WARNING - Orvex can no longer automatically calculate simple straight\r\n"
                       "line depreciation for ")
            + strNominal
            + QStringLiteral(" as it appears that you are not using this\r\naccount as a single item asset.\r\n\r\n"
                             "All depreciation must be manually entered at the end of the year."),
        forms::vbExclamation, xavora::g->g_strProgName);
}

} // namespace invoiceledger
