// The explorer's settings lists of the accounts ("ACPG"), the stationery
// designs and on-line banking ("ACPO"), the contractor's diary ("CDPG"), its
// order-status levels ("CDPS") and the order processing ("SOP").
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/utilities/CRCStuff.h"
#include "platform/forms/ListView.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

// True for a stored Boolean that reads as true; an empty text, or one that
// reads neither as true nor as false, is false.
bool listsParamsTrue(const vb::Variant& v)
{
    // Null and Empty are settled first, so a missing Control record, for which
    // FillAccountParameterList hands over an empty Variant, shows as "No" without any conversion.
    if (v.IsNull() || v.IsEmpty()) return false;
    // A number counts as true whenever it is not zero, so both the Jet style -1 and a plain 1 give
    // true.
    if (v.IsNumericType()) return vb::NzDbl(v) != 0;
    const QString s = vb::NzStr(v).trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    // What is left is text that may hold a number. "-1" gives true and "0" gives false, while
    // "abc" fails the conversion, leaves ok false and so gives false. The word "Yes" fails in the
    // same way, so this cannot read back what listsParamsYesNo writes.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0;
}

QString listsParamsYesNo(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

// Element n of a separated list; empty beyond its end.
QString listsParamsElement(const QStringList& list, int n) { return n < list.size() ? list.at(n) : QString(); }

} // namespace

// Each branch adds its columns first and its headings and rows after them, because the value cell
// of a row is written only when a second column already exists. FillAccountsList calls this for
// five keys; any other key would pass through all the tests and add nothing. The row keys are
// fixed texts, so a changed caption leaves them alone, but a changed key is a changed identity for
// the row.
void frmConfiguration::FillAccountParameterList(const QString& strKey)
{
    auto& g = *xavora::g;
    // A value row: key, caption and value.
    auto valueRow = [this](const QString& key, const QString& text, const QString& value,
                           const QString& icon = QStringLiteral("FileAmendable")) {
        // The row is returned so that a caller can go on to mark it, as the cost group count does.
        // The icon defaults to the amendable one, and the diary's level rows pass another for what
        // is fixed.
        forms::ListItem* item = AddListRow(key, text, icon);
        if (lvListView->ColumnHeaders().Count() > 1) item->SubItems(1, value);
        return item;
    };
    // One snapshot of Control serves every branch through cf and cfText below. It is opened before
    // the key is tested, so it must be closed at the end whichever branch ran.
    jet::RecordsetPtr rsControl =
        xavora::g_dbDataSet->OpenRecordset(QStringLiteral("Select * FROM Control"), jet::dbOpenSnapshot);
    // Reading a field at end of file would fail, so the result is kept here and cf returns an
    // empty Variant when Control has no record. The list is then still drawn, with its flags at
    // "No".
    const bool hasControl = !rsControl->EOF_();
    auto cf = [&](const char* name) { return hasControl ? (*rsControl)(QString::fromLatin1(name)) : vb::Variant(); };
    auto cfText = [&](const char* name) { return vb::NzStr(cf(name)); };

    if (strKey == QLatin1String("ACPG")) {
        AddListColumn(QStringLiteral("Parameter"), 2385);
        AddListColumn(QStringLiteral("Description"), 2500);
        // At level 0 the dates, VAT, payment, number and depreciation rows are left out, and the
        // list starts with the counts of nominal accounts further down.
        if (g.g_intACCLevel > 0) {
            AddListHeading(QStringLiteral("Dates"));
            // The current year starts the day after the last year end: with a last year end of 31
            // March, adding 1 gives 1 April as the left-hand date, and g_dtmThisYE closes the
            // range.
            valueRow(QStringLiteral("ACPCFThisYE"), QStringLiteral("Current Year"),
                     vb::CStr(vb::Variant(g.g_dtmLastYE + 1)) + QStringLiteral(" - ") + vb::CStr(vb::Variant(g.g_dtmThisYE)));
            AddListHeading(QStringLiteral("VAT"));
            valueRow(QStringLiteral("ACPCFVATQuarterly"), QStringLiteral("Vat Period"),
                     listsParamsTrue(cf("CFVatQuarterly")) ? QStringLiteral("Quarterly") : QStringLiteral("Monthly"));
            // Only an exact "C" reads as "Payment". Every other content, a lower-case "c" and a
            // missing record included, is shown as "Invoice".
            valueRow(QStringLiteral("ACPCFVATBasis"), QStringLiteral("Vat Claimable on -"),
                     cfText("CFVatBasis") == QLatin1String("C") ? QStringLiteral("Payment") : QStringLiteral("Invoice"));
            valueRow(QStringLiteral("ACPCFVATSplit"), QStringLiteral("Vat Report Breakdown"),
                     listsParamsYesNo(listsParamsTrue(cf("CFVATsplit"))));
            // The value -2 means that the row is not shown at all, which is why it has to be told
            // apart from an ordinary "No" before listsParamsTrue sees it: as a number other than
            // zero it would come out as "Yes".
            const QString onLine =
                xavora::pf->GetParameterField(QStringLiteral("ACVATOnLine"), true, false, QStringLiteral("-2"));
            bool onLineNumber = false;
            const double onLineValue = onLine.trimmed().toDouble(&onLineNumber);
            // Text that is not a number keeps the row. So "-2" or " -2.0 " drops it, "-1" and
            // "True" show "Yes", and "0" or an empty text shows "No".
            if (!onLineNumber || onLineValue != -2)
                valueRow(QStringLiteral("ACPVATOnLine"), QStringLiteral("Vat Returns On-Line"),
                         listsParamsYesNo(listsParamsTrue(vb::Variant(onLine))));
            valueRow(QStringLiteral("ACPDupVATOK"), QStringLiteral("Allow Duplicate VAT Rates"),
                     listsParamsYesNo(listsParamsTrue(vb::Variant(
                         xavora::pf->GetParameterField(QStringLiteral("ACCDupVATOK"), false, false, QStringLiteral("0"))))));
            // The identity itself is never shown.
            const bool identitySet =
                !CRCStuff::UnHash(xavora::pf->GetParameterField(QStringLiteral("GGSenderIDVAT"))).isEmpty() &&
                !CRCStuff::UnHash(xavora::pf->GetParameterField(QStringLiteral("GGPwdVAT"))).isEmpty();
            // Both parts must be non-empty after UnHash to count as set; one alone still gives
            // "Not Set". The mask is a constant six characters, so it does not give away the
            // length of what is stored.
            valueRow(QStringLiteral("GGSVAT"), QStringLiteral("VAT On-Line ID"),
                     identitySet ? QStringLiteral("******") : QStringLiteral("Not Set"));
            AddListHeading(QStringLiteral("Payments"));
            valueRow(QStringLiteral("ACPCFDefPay"), QStringLiteral("Default Pay Account"), cfText("CFDefPay"));
            valueRow(QStringLiteral("ACPCFDefPayPeriod"), QStringLiteral("Months to Due Date"), cfText("CFDefPayPeriod"));
            valueRow(QStringLiteral("ACPCFClockChq"), QStringLiteral("Clock on Cheque No."),
                     listsParamsYesNo(listsParamsTrue(cf("CFClockChq"))));
            valueRow(QStringLiteral("ACPCFClockInv"), QStringLiteral("Clock on Invoice No."),
                     listsParamsYesNo(listsParamsTrue(cf("CFClockInv"))));
            AddListHeading(QStringLiteral("Ref Nos"));
            valueRow(QStringLiteral("ACPCFNextSalesNo"), QStringLiteral("Next Sales Invoice No."), cfText("CFNextSalesNo"));
            valueRow(QStringLiteral("ACPCFNextGoodsNo"), QStringLiteral("Next Goods No."), cfText("CFNextGoodsNo"));
            valueRow(QStringLiteral("ACPCFNextOrderNo"), QStringLiteral("Next Order No."), cfText("CFNextOrderNo"));
            valueRow(QStringLiteral("ACPCFNextQuoteNo"), QStringLiteral("Next Quote No."), cfText("CFNextQuoteNo"));
            valueRow(QStringLiteral("ACPCFCreditPrefix"), QStringLiteral("Prefix for Credit No."), cfText("CFCreditPrefix"));
            valueRow(QStringLiteral("ACPCFNextCreditNo"), QStringLiteral("Next Credit No."), cfText("CFNextCreditNo"));
            AddListHeading(QStringLiteral("Depreciation"));
            const QString depNom = cfText("CFDepNom");
            // A code made only of spaces counts as missing here, but a real one is shown exactly
            // as stored, without trimming.
            valueRow(QStringLiteral("ACPCFDepNom"), QStringLiteral("Depreciation Nominal A/c"),
                     depNom.trimmed().isEmpty() ? QStringLiteral("Not Set!") : depNom);
            valueRow(QStringLiteral("ACPCFDepMonthly"), QStringLiteral("Calculate Monthly"),
                     listsParamsYesNo(listsParamsTrue(cf("CFDepMonthly"))));
        }
        // Every slot of each kind, used or free.
        auto nominals = [](const char* type) {
            // The loader fills rs by reference and may leave it null, so the loop and the Close
            // both test it and a null recordset counts as 0. The true passed here stands where
            // FillNominalList passes FullList(), so these counts do not change with the list's own
            // setting.
            jet::RecordsetPtr rs;
            xavora::pf->LoadNominalCodes(rs, QString::fromLatin1(type), true);
            long n = 0;
            // Counts by stepping through the records to the end, so the figure does not depend on
            // what the recordset reports as its size.
            for (; rs && !rs->EOF_(); rs->MoveNext()) ++n;
            if (rs) rs->Close();
            return n;
        };
        auto costCentres = [](const char* kind) {
            VarSet::AdoRecordsetPtr rs;
            VarSet::LoadCostCentres(rs, true, QString::fromLatin1(kind));
            // This takes the count from the ADO recordset instead of stepping through it, which
            // needs a cursor able to count: ADO reports -1 for a forward-only one. A null
            // recordset gives 0.
            return rs ? rs->RecordCount() : 0L;
        };
        AddListHeading(QStringLiteral("Nominal Accounts"));
        valueRow(QStringLiteral("ACNCFNB"), QStringLiteral("No. Bank Accounts"), QString::number(nominals("B")));
        valueRow(QStringLiteral("ACNCFNC"), QStringLiteral("No. Cash Accounts"), QString::number(nominals("C")));
        valueRow(QStringLiteral("ACNCFNS"), QStringLiteral("No. Stock Accounts"), QString::number(nominals("S")));
        valueRow(QStringLiteral("ACNCFNE"), QStringLiteral("No. Expense Accounts"), QString::number(nominals("E")));
        valueRow(QStringLiteral("ACNCFNR"), QStringLiteral("No. Revenue Accounts"), QString::number(nominals("R")));
        valueRow(QStringLiteral("ACNCFNA"), QStringLiteral("No. Asset Accounts"), QString::number(nominals("A")));
        valueRow(QStringLiteral("ACNCFNL"), QStringLiteral("No. Liability Accounts"), QString::number(nominals("L")));
        valueRow(QStringLiteral("ACNCFNM"), QStringLiteral("No. Management Accounts"), QString::number(costCentres("C")));
        forms::ListItem* groups =
            valueRow(QStringLiteral("ACNCFNG"), QStringLiteral("No. Cost Groups"), QString::number(costCentres("G")));
        // At level 0 or 1 the cost group row stays in the list with its count, but is marked as
        // not in use.
        if (g.g_intACCLevel <= 1) MarkListRowNotInUse(groups);
    } else if (strKey == QLatin1String("ACPO")) {
        AddListColumn(QStringLiteral("Parameter"), 2900);
        auto design = [&](const char* key, const char* text, bool notInUse) {
            // These rows have a key and a caption but no value, so the list has a single column
            // and valueRow is not used.
            forms::ListItem* item = AddListRow(QString::fromLatin1(key), QString::fromLatin1(text), QStringLiteral("FileAmendable"));
            if (notInUse) MarkListRowNotInUse(item);
        };
        AddListHeading(QStringLiteral("Stationery Design"));
        // A design is marked as not in use only when everything that could need it is off. With
        // g_blnCD alone switched on, for example, the invoice and label designs are in use, while
        // the statement and remittance designs wait for accounts level 2. The rows are added
        // either way, so the list keeps the same shape for every set of options.
        design("AOIPI", "Invoice Design", !g.g_blnRetailSales && !g.g_blnCD && !g.g_blnAOInv);
        design("AOIPS", "Statement Design", g.g_intACCLevel < 2);
        design("AOIPR", "Remittance Design", g.g_intACCLevel < 2);
        design("AOIPC", "Cheque Design", !g.g_blnAOChq);
        design("AOIPL", "Label Design", !g.g_blnRetailSales && !g.g_blnCD && !g.g_blnPR && g.g_intACCLevel < 2);
        AddListHeading(QStringLiteral("Online Banking"));
        design("AOIPB", "Online Banking Setup", !g.g_blnDD && !g.g_blnBACS);
    } else if (strKey == QLatin1String("CDPG")) {
        AddListColumn(QStringLiteral("Parameter"), 2385);
        AddListColumn(QString(), 4000);
        AddListHeading(QStringLiteral("Default View"));
        valueRow(QStringLiteral("CDPJV"), QStringLiteral("Job View by:"),
                 g.g_blnCDListView ? QStringLiteral("List") : QStringLiteral("Job"));
        // The caption takes its middle word from g_strCDJobText, so the text on screen varies
        // while the key stays "CDPSJA". A stored "-1" reads as true and shows "Yes".
        valueRow(QStringLiteral("CDPSJA"), QStringLiteral("Sort ") + g.g_strCDJobText + QStringLiteral(" List Alphabetically:"),
                 listsParamsYesNo(listsParamsTrue(vb::Variant(
                     xavora::pf->GetParameterField(QStringLiteral("CDJobSortAlpha"), true, false, QStringLiteral("-1"))))));
        // An empty row as a spacer. It has no key, and NominalRowDropped turns away a target
        // without one.
        AddListRow(QString(), QString());
        AddListHeading(QStringLiteral("Payment System"));
        const QString defPay = vb::NzStr(xavora::pf->GetCFField(QStringLiteral("CFCDDefPay")));
        // "NP" is a marker and not an account to display. Both branches use the same key, so the
        // row can be found under "CDPCFCDDefPay" whether or not the payment system is active.
        if (defPay != QLatin1String("NP"))
            valueRow(QStringLiteral("CDPCFCDDefPay"), QStringLiteral("Default A/c"), defPay);
        else
            AddListRow(QStringLiteral("CDPCFCDDefPay"), QStringLiteral("Not Activated"), QStringLiteral("FileAmendable"));
    } else if (strKey == QLatin1String("CDPS")) {
        AddListColumn(QStringLiteral("Parameter"), 2385);
        AddListColumn(QStringLiteral("Description"), 4000);
        // Three packed fields, each split at "|" and read by position. For level n, texts holds a
        // pair (name, button text) from 2*(n-1), ranges a pair (from, to) from 2*(n-1), and other
        // a triple (financial flag, from level, to level) from 3*(n-1). Level 2 thus uses texts 2
        // and 3, ranges 2 and 3, and other 3, 4 and 5. A short field gives empty cells and no
        // error.
        const QStringList texts = cfText("CFOrderStatusText").split(QLatin1Char('|'));
        const QStringList ranges = cfText("CFOrderStatusDefaultRange").split(QLatin1Char('|'));
        const QStringList other = cfText("CFOrderStatusOther").split(QLatin1Char('|'));
        auto levelRows = [&](int n, const QString& buttonText) {
            const QString no = QString::number(n);
            const bool fixed = n == 5;
            const QString open = QStringLiteral("FileAmendable");
            // On level 5 the button text, the financial flag and the upper level get the
            // "OrvexItem" icon; the month range and the lower level keep the amendable one. Levels
            // 1 to 4 have the amendable icon throughout.
            const QString fixedIcon = fixed ? QStringLiteral("OrvexItem") : open;
            valueRow(QStringLiteral("CDPBT") + no, buttonText, QStringLiteral("Button Text"), fixedIcon);
            valueRow(QStringLiteral("CDPDF") + no, listsParamsElement(ranges, 2 * (n - 1)),
                     QStringLiteral("No of months from now to collect Data from"), open);
            valueRow(QStringLiteral("CDPDT") + no, listsParamsElement(ranges, 2 * (n - 1) + 1),
                     QStringLiteral("No of months from now to collect Data to"), open);
            valueRow(QStringLiteral("CDPFI") + no,
                     listsParamsYesNo(listsParamsTrue(vb::Variant(listsParamsElement(other, 3 * (n - 1))))),
                     QStringLiteral("Show Financial Data on Print"), fixedIcon);
            valueRow(QStringLiteral("CDPLF") + no, listsParamsElement(other, 3 * (n - 1) + 1),
                     QStringLiteral("Fetch Jobs from Level...."), open);
            valueRow(QStringLiteral("CDPLT") + no, listsParamsElement(other, 3 * (n - 1) + 2),
                     QStringLiteral("Fetch Jobs to Level...."), fixedIcon);
        };
        for (int n = 1; n <= 4; ++n) {
            const QString name = listsParamsElement(texts, 2 * (n - 1));
            AddListHeading(QStringLiteral("Level %1: ").arg(n) + (name.isEmpty() ? QStringLiteral("Not Set") : name));
            // A level without a name gets one row with an empty caption under its "Not Set"
            // heading in place of the six detail rows. Its key, such as "CDPE3", still carries the
            // level number.
            if (name.isEmpty())
                AddListRow(QStringLiteral("CDPE") + QString::number(n), QString());
            else
                levelRows(n, listsParamsElement(texts, 2 * (n - 1) + 1));
        }
        AddListHeading(QStringLiteral("Level 5: Invoiced"));
        // Name and button text of level 5 are constants, so CFOrderStatusText is read for four
        // levels only. The other two fields do go on to a fifth entry: ranges 8 and 9, and other
        // 12, 13 and 14.
        levelRows(5, QStringLiteral("Invoice"));
    } else if (strKey == QLatin1String("SOP")) {
        AddListColumn(QStringLiteral("Parameter"), 2785);
        AddListColumn(QStringLiteral("Description"), 2500);
        // The positions are 0 invoice day, 1 any-day invoicing, 2 batch numbers, 3 delivery rounds
        // and 4 the question. The rows below do not follow that order, so go by the index and not
        // by the place on screen.
        const QStringList sop = cfText("CFSOPParams").split(QLatin1Char(','));
        const QString dayText = listsParamsElement(sop, 0).trimmed();
        bool dayOk = false;
        // The flag separates an absent day from a real 0, since toInt returns 0 for both. Without
        // it an empty setting would be handed to GetWeekdayName as day 0; with it the cell stays
        // blank.
        const int day = dayText.toInt(&dayOk);
        AddListHeading(QStringLiteral("General"));
        valueRow(QStringLiteral("SOPName"), QStringLiteral("Name"), xavora::g_strCFSOPName);
        valueRow(QStringLiteral("SOPInvDay"), QStringLiteral("Main Invoice Run Day"),
                 dayOk ? Vorlen::GetWeekdayName(day) : QString());
        valueRow(QStringLiteral("SOPAnyDay"), QStringLiteral("Allow any Day Invoicing"),
                 listsParamsYesNo(listsParamsTrue(vb::Variant(listsParamsElement(sop, 1)))));
        valueRow(QStringLiteral("SOPRounds"), QStringLiteral("Use Delivery Rounds"),
                 listsParamsYesNo(listsParamsTrue(vb::Variant(listsParamsElement(sop, 3)))));
        AddListHeading(QStringLiteral("Delivery Notes"));
        const QString question = listsParamsElement(sop, 4);
        valueRow(QStringLiteral("SOPAddDelInfo"), QStringLiteral("Additional Info Question"),
                 question.isEmpty() ? QStringLiteral("None Required") : question);
        valueRow(QStringLiteral("SOPBatchNos"), QStringLiteral("Ask Batch No when generating"),
                 listsParamsYesNo(listsParamsTrue(vb::Variant(listsParamsElement(sop, 2)))));
    }
    // Every branch must run through to here; a return inside one of them would skip the Close.
    rsControl->Close();
}
