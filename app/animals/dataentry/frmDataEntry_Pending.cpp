// Stand-ins for the mode areas of the bulk data entry screen whose own files
// are not written yet (milk recording, management codes, the stock, price,
// feed and field modes, the commit and the printed sheets): each does the
// least, shows the mode's criteria frame where it has one and loads nothing.
// They are weak: a mode area's real definition, in a file of its own,
// replaces its stand-in at link time; delete a stand-in once its area exists.
#include "app/animals/dataentry/frmDataEntry.h"

#include "platform/forms/Frame.h"

// A weak definition gives way to a strong one of the same signature without a duplicate symbol
// error, so the functions defined in the parlour and print files win over those below. An object
// file inside a static library is not pulled in merely to replace a weak definition the linker
// already has.
#define XAVORA_STAND_IN __attribute__((weak))

XAVORA_STAND_IN bool frmDataEntry::SetUpMilkRecording(const frmDataEntryArgs&)
{
    // The arguments are ignored; showing the frame is the only effect before success is returned.
    fraSel1->Visible(true); return true;
}

XAVORA_STAND_IN void frmDataEntry::tabDataEntry_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::MilkRecordingWarning()
{
}

XAVORA_STAND_IN void frmDataEntry::LoadMilkRecordingGrid(bool)
{
}

XAVORA_STAND_IN void frmDataEntry::FormatMilkRecordingGrid()
{
}

XAVORA_STAND_IN QString frmDataEntry::BuildOZRICowSelection(const QString&)
{
    // The null string also counts as empty, so isEmpty is the test that covers it.
    return QString();
}

XAVORA_STAND_IN void frmDataEntry::optOZRIOrderSeq_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::optOZRIOrderLine_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::cmdFactor_Click()
{
}

XAVORA_STAND_IN bool frmDataEntry::LoadNextParlourBatch()
{
    // Gives the same answer as the strong version when its table is absent, and like it leaves the
    // date, caption and type alone.
    return false;
}

XAVORA_STAND_IN vb::Variant frmDataEntry::GetLastParlourBatchDate(const QString&)
{
    // This Variant is Empty, while the strong version returns a date on every path, zero when
    // nothing is waiting. A caller that tests only one of the two forms behaves differently with
    // the other.
    return vb::Variant();
}

// With this body linked, a click on the button has no effect in any mode.
XAVORA_STAND_IN void frmDataEntry::cmdDelete_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::MarkPocketMilkProcessed()
{
}

XAVORA_STAND_IN void frmDataEntry::DeleteParlourBatch()
{
}

XAVORA_STAND_IN void frmDataEntry::LoadMROLineGrid(bool)
{
}

XAVORA_STAND_IN void frmDataEntry::FormatMROLineGrid()
{
}

XAVORA_STAND_IN bool frmDataEntry::SaveMROLineNo(std::int32_t, const QString&)
{
    // False tells the caller that no line number was stored; neither argument is looked at.
    return false;
}

XAVORA_STAND_IN void frmDataEntry::LoadSequenceSheet()
{
}

XAVORA_STAND_IN void frmDataEntry::FormatSequenceSheet()
{
}

XAVORA_STAND_IN bool frmDataEntry::SetUpMgtCodes(const frmDataEntryArgs&)
{
    // This mode uses fraSel3, as do field map linking and MRO lines; the other set-up functions
    // here show fraSel1.
    fraSel3->Visible(true); return true;
}

XAVORA_STAND_IN void frmDataEntry::cmdContinue_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::UpgradeOverAgeMales()
{
}

XAVORA_STAND_IN void frmDataEntry::LayoutFullGrid()
{
}

XAVORA_STAND_IN void frmDataEntry::LoadMgtCodeGrid()
{
}

XAVORA_STAND_IN void frmDataEntry::FormatMgtCodeGrid()
{
}

XAVORA_STAND_IN void frmDataEntry::ShowAnimalDetail(std::int32_t, bool, bool)
{
}

XAVORA_STAND_IN void frmDataEntry::chkOnFarm_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::txtMgtCode_GotFocus()
{
}

XAVORA_STAND_IN void frmDataEntry::cmdSaveAnimal_Click()
{
}

XAVORA_STAND_IN bool frmDataEntry::SetUpStockTake(const frmDataEntryArgs&)
{
    // The frame is shown although the result is false. Retail prices, feed results and stock
    // valuation do the same, while the remaining set-up functions return true.
    fraSel1->Visible(true); return false;
}

XAVORA_STAND_IN bool frmDataEntry::SetUpRetailPrices(const frmDataEntryArgs&)
{
    fraSel1->Visible(true); return false;
}

XAVORA_STAND_IN bool frmDataEntry::SetUpFeedResults(const frmDataEntryArgs&)
{
    fraSel1->Visible(true); return false;
}

XAVORA_STAND_IN bool frmDataEntry::SetUpStockValuation(const frmDataEntryArgs&)
{
    fraSel1->Visible(true); return false;
}

XAVORA_STAND_IN bool frmDataEntry::SetUpFieldMapLinking(const frmDataEntryArgs&)
{
    fraSel3->Visible(true); return true;
}

XAVORA_STAND_IN bool frmDataEntry::SetUpMROLines(const frmDataEntryArgs&)
{
    fraSel3->Visible(true); return true;
}

XAVORA_STAND_IN jet::RecordsetPtr frmDataEntry::StockTakeRows(const QString&)
{
    // A null pointer is not an empty recordset: a caller has to test it before asking for EOF or a
    // field. This holds for the five row functions from here on.
    return nullptr;
}

XAVORA_STAND_IN jet::RecordsetPtr frmDataEntry::RetailPriceRows(std::int32_t)
{
    return nullptr;
}

XAVORA_STAND_IN jet::RecordsetPtr frmDataEntry::ValuationRows()
{
    return nullptr;
}

XAVORA_STAND_IN jet::RecordsetPtr frmDataEntry::FeedRows()
{
    return nullptr;
}

XAVORA_STAND_IN jet::RecordsetPtr frmDataEntry::FieldMapRows(const QString&, const QString&)
{
    return nullptr;
}

XAVORA_STAND_IN void frmDataEntry::BuildStockTakeColumns()
{
}

XAVORA_STAND_IN void frmDataEntry::FillStockTakeGrid()
{
}

XAVORA_STAND_IN void frmDataEntry::BuildValuationColumns()
{
}

XAVORA_STAND_IN void frmDataEntry::FillValuationGrid()
{
}

XAVORA_STAND_IN void frmDataEntry::BuildRetailPriceColumns()
{
}

XAVORA_STAND_IN void frmDataEntry::FillRetailPriceGrid()
{
}

XAVORA_STAND_IN void frmDataEntry::BuildFeedColumns()
{
}

XAVORA_STAND_IN void frmDataEntry::BuildFieldMapColumns()
{
}

XAVORA_STAND_IN bool frmDataEntry::LoadFieldMapList(jet::RecordsetPtr&)
{
    // The recordset passed by reference is left exactly as the caller had it, so it must not be
    // taken as filled.
    return false;
}

XAVORA_STAND_IN void frmDataEntry::cboEnterprise_Change()
{
}

XAVORA_STAND_IN void frmDataEntry::optFeedStart_Click()
{
}

XAVORA_STAND_IN void frmDataEntry::optFeedSpecific_Click()
{
}

XAVORA_STAND_IN bool frmDataEntry::ValidateMapNumbers()
{
    // Validation passes while the save below reports failure, so a caller that checks both results
    // gets past the check and then learns that nothing was stored.
    return true;
}

XAVORA_STAND_IN bool frmDataEntry::SaveFieldMapNo(std::int16_t, std::int16_t)
{
    return false;
}

// The Skip handler calls this for an OZRI recording after raising blnSkipRequested; this body
// leaves that flag as it finds it.
XAVORA_STAND_IN void frmDataEntry::cmdCommit_Click()
{
}

// Overridden by the strong definition in the print file, which builds the sheet and opens the
// preview.
XAVORA_STAND_IN void frmDataEntry::cmdPrint_Click()
{
}
