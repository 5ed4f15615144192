// The Commit step of the parlour feed results: each cow whose quantity was
// changed gets her feed records of the feed item from the day after the
// grid's date, over the feeding periods her moves and the item's period ends
// allow.  All cows are written in one transaction under the Control row
// lock: a failing cow leaves the data set as it was.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalFeedUsage.h"
#include "app/records/Data_Handling.h"
#include "app/records/FeedPeriods.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

void frmDataEntry::CommitFeedResultsStep()
{
    const vb::Date start = vb::DateOnly(vb::CDate(dtpStkDate->Value())) + 1;
    const bool fromSpecific = optFeedSpecific && optFeedSpecific->Value();
    const bool fromStart = blnAmend && !fromSpecific;
    const long colAnimal = ColOf(QStringLiteral("LSIDNo"));
    const long colQty = ColOf(QStringLiteral("FeedQty"));

    const auto writes = [&] {
        Data_Handling::UsageArray usage = Data_Handling::NewUsageArray();
        usage.resize(Data_Handling::kUsageElements + 1);
        usage[1] = QStringLiteral("ZG");
        usage[2] = lngFeedID;
        usage[5] = QStringLiteral("U");
        usage[11] = QString();
        usage[14] = QString();
        usage[21] = 1;
        if (colAnimal < 0 || colQty < 0 || !dicFeedResults) return;
        for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
            const vb::Variant qtyCell(msgStock->TextMatrix(r, colQty));
            if (!vb::IsNumeric(qtyCell)) continue;
            const vb::Variant animalCell(msgStock->TextMatrix(r, colAnimal));
            if (!vb::IsNumeric(animalCell)) continue;
            const vb::Variant animal(vb::CLng(animalCell));
            if (!dicFeedResults->Exists(animal)) continue;
            const double qty = vb::CDbl(qtyCell);
            if (vb::CDbl(dicFeedResults->Item(animal)) == qty) continue;
            // Amending from the start asks from the day after the action
            // date, so that the cow's running records are amended in place.
            const vb::Date from = fromStart ? vb::DateOnly(vb::CDate(dtmActionDate)) + 1 : start;
            bool movedOff = false;
            const DeadStockTest::FeedPeriods periods =
                DeadStockTest::GetFeedPeriodEnd(lngFeedID, from, std::nullopt, blnAmend, animal.ToLong(), movedOff);
            // Each cow starts from the prepared array: an amended record
            // loaded into it must not carry over to the next cow.
            Data_Handling::UsageArray cowUsage = usage;
            Animal_Functions::AddGroupFeedUsage(animal.ToLong(), strEnterpriseType, qty, cowUsage, periods, lngFeedID,
                                                fromStart, movedOff);
        }
    };
    const bool written = RunCommitTransaction(QStringLiteral("Amend IPZG Results"), writes,
                                              [this](const vb::Error& e) { StockCommitFailed(e); });
    if (!written) return;
    if (blnAmend) xavora::g->g_strLastAmendedItem = QStringLiteral("IPFeed");
    blnDataChanged = false;
    forms::Unload(*this);
}
