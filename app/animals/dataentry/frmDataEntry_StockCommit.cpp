// The Commit steps of the data entry screen's stock take, stock valuation,
// retail price and field map modes: each writes the grid in one transaction
// under the Control row lock (frmDataEntry_Commit.cpp), leaves the data set
// as it was when a row fails, and closes the screen when all is written.
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/animals/dataentry/frmDataEntry_StockGrids.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

DataEntryStock::ColumnMap Columns(const vb::DictionaryPtr& dic)
{
    DataEntryStock::ColumnMap out;
    if (!dic) return out;
    const vb::VariantArray keys = dic->Keys();
    for (const vb::Variant& k : keys) out.insert(k.ToString(), dic->Item(k).ToLong());
    return out;
}

} // namespace

void frmDataEntry::CommitStockTakeStep()
{
    auto& g = *xavora::g;
    const vb::Date date = vb::CDate(dtpStkDate->Value());
    // Counts are stored only on a date inside the stock-take window.
    const QString refusal = StockTakeDateRefusal(date);
    if (!refusal.isEmpty()) {
        modResize::MsgBoxCenterOnForm(refusal, forms::vbExclamation, g.g_strProgName);
        return;
    }
    const bool written = RunCommitTransaction(
        QStringLiteral("Stock Take"), [this, date] { DataEntryStock::CommitStockTake(*msgStock, date); },
        [this](const vb::Error& e) { StockCommitFailed(e); });
    if (!written) return;
    g.g_blnStockTakeSuccess = true;
    g.g_strLastAmendedItem = QStringLiteral("AST");
    blnDataChanged = false;
    forms::Unload(*this);
}

void frmDataEntry::CommitStockValuationStep()
{
    vb::Date date;
    if (adoStkValDates && adoStkValDates->RecordCount() > 0 && !adoStkValDates->EOF_())
        date = vb::CDate(adoStkValDates->Fields(QStringLiteral("STDate")).Value());
    const DataEntryStock::ColumnMap cols = Columns(dicCols);
    const bool written = RunCommitTransaction(
        QStringLiteral("Update Stock Values"),
        [&] { DataEntryStock::CommitStockValuation(*msgStock, cols, date, blnSpecialValuation); },
        [this](const vb::Error& e) { StockCommitFailed(e); });
    if (!written) return;
    blnDataChanged = false;
    forms::Unload(*this);
}

void frmDataEntry::CommitRetailPricesStep()
{
    const DataEntryStock::ColumnMap cols = Columns(dicCols);
    const bool written = RunCommitTransaction(
        QStringLiteral("Update Retail Prices"), [&] { DataEntryStock::CommitRetailPrices(*msgStock, cols); },
        [this](const vb::Error& e) { StockCommitFailed(e); });
    if (!written) return;
    blnDataChanged = false;
    forms::Unload(*this);
}

void frmDataEntry::CommitFieldMapStep()
{
    const DataEntryStock::ColumnMap cols = Columns(dicCols);
    // The map links take no lock: one transaction, all or none.
    const bool written = RunCommitTransaction(
        QString(), [&] { DataEntryStock::CommitFieldMap(*msgStock, cols); }, [](const vb::Error&) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("frmDataEntry - Error unable to save map links"),
                                          forms::vbCritical, xavora::g->g_strProgName);
        });
    if (!written) return;
    xavora::g->g_strLastAmendedItem = QStringLiteral("FMLL");
    blnDataChanged = false;
    forms::Unload(*this);
}

void frmDataEntry::StockCommitFailed(const vb::Error& e)
{
    // Nothing was written: the screen stays with its entries.
    modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, xavora::g->g_strProgName);
    if (cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
}
