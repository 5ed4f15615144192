// Conversion steps of the use and profit records of stock items, animals and
// fields: trading, asset and cost-centre nominals of use rows, values of uses
// of unstocked items, tidying of group-feed rows and the handheld working
// tables.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/Steps_Accounts_Usage.h"
#include "app/ui/DialogAnswers.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace Update_DataSet {

using namespace schema;

namespace {

// Null and Empty both come back as an empty string, so callers can compare or join the result
// without testing for a missing value first.
QString UsageStr(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? QString() : v.ToString(); }

// The log-in form when it is loaded, the owner of the conversion's questions.
forms::Form* LoginForm()
{
    // The name is compared without regard to case, and the first loaded form that matches is
    // taken.
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(QLatin1String("frmLogin"), Qt::CaseInsensitive) == 0) return f;
    // Null tells ConvertTo6p2p55 that it must settle the VAT question without showing the dialog.
    return nullptr;
}

// A missing amount counts as 0, so a purchase line without a net value costs nothing and a sale
// line without a quantity is written as 0.
double Dbl(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? 0.0 : v.ToDouble(); }

// Uses the number and text of the DAO error for reading a recordset that has no row. Since it does
// not return, ULSProfit can read the sale's fields straight after its EOF test.
[[noreturn]] void NoCurrentRecord() { throw vb::Error(3021, QStringLiteral("ULSProfit"), QStringLiteral("No current record.")); }

// Rounds to pence as the "0.00" pattern does: halves away from zero.
double Pence(double x) { return std::round(x * 100.0) / 100.0; }

// A livestock type other than cattle whose animals are kept as a group.
bool IsGroupRecorded(jet::Database& db, const QString& type)
{
    // The first letter of a stock type is its kind; the rest does not matter for the LDTypes test.
    const QString kind = type.left(1);
    // An empty type arises when the invoice line has no matching nominal. It is treated as not
    // group-recorded, so ULSProfit still works out a value for it.
    if (kind.isEmpty() || kind == QLatin1String("B")) return false;
    // Kinds that LDTypes does not list as 'L' are not livestock and are never treated as groups,
    // whatever their STBNoFlag holds.
    if (LookupLong(db, "SELECT Count(*) FROM LDTypes WHERE LDSType = 'L' AND LDSCode = " + SqlQuote(kind)) == 0) return false;
    // Only a stored False makes the type a group. A type missing from StockTypes, or one with no
    // flag, counts as recorded singly.
    const vb::Variant flag = Lookup(db, "SELECT STBNoFlag FROM StockTypes WHERE STType = " + SqlQuote(type));
    return !flag.IsNull() && !flag.IsEmpty() && !flag.ToBool();
}

// The field from which a field was first split: up the dam line to the top,
// stopping at a link back onto the line.
long EarliestAncestor(jet::Database& db, long id)
{
    // Holds the ids already climbed through. Without it, records that name each other as dam would
    // keep the loop running for ever.
    std::set<long> onLine;
    long current = id;
    for (;;) {
        const vb::Variant dam = Lookup(db, "SELECT LSDamID FROM Livestock WHERE LSIDNo = " + QString::number(current));
        // A missing record, a Null dam and a dam of 0 all mean the top has been reached. With 30
        // split from 20 and 20 split from 10, the climb goes 30, 20, 10 and returns 10.
        if (dam.IsNull() || dam.IsEmpty() || dam.ToLong() == 0) return current;
        onLine.insert(current);
        // The current id is added before this test, so a record that is its own dam stops at once.
        // If 30 points to 20 and 20 points back to 30, the climb from 30 ends at 20.
        if (onLine.count(dam.ToLong())) return current;
        current = dam.ToLong();
    }
}

} // namespace

void ULSProfit(jet::Database& db, std::int32_t lngSaleID, std::int32_t lngPurchID)
{
    // 0 stands for "not given" in both arguments, so at least one of them has to name an invoice
    // line.
    if (lngSaleID == 0 && lngPurchID == 0)
        throw vb::Error(22423, QStringLiteral("ULSProfit"), QStringLiteral("Neither Sale of Purchase ID's Suplied"));
    // The sale line wins when both are given. Whichever is used becomes the key for the invoice
    // line, its management record and the profit row.
    const long line = lngSaleID != 0 ? lngSaleID : lngPurchID;
    // InvNom holds the nominal's type and number run together, so the join has to build the same
    // text from the two NominalCodes fields: type R with number 1 matches 'R1'. The stock type
    // comes from the nominal of the line, not from the animal or field.
    const QString type = UsageStr(Lookup(db, "SELECT NominalCodes.NomStkType FROM Invoice INNER JOIN NominalCodes ON Invoice.InvNom = "
                                    "NominalCodes.NomType & NominalCodes.NomNo WHERE Invoice.InvID = " + QString::number(line)));
    const bool field = type.startsWith(QLatin1Char('F'));
    const bool group = IsGroupRecorded(db, type);

    // A field sale is read from the invoice line alone. For anything else the line is reached
    // through its management record, a Usage row of type 'M' whose UseDSLoc holds the invoice
    // line's id; that row also supplies the animal and the date used to look for its purchase.
    jet::RecordsetPtr sale = field
        ? db.OpenRecordset("SELECT InvID, InvStkID, InvNet, InvDate, InvQty FROM Invoice WHERE InvID = " + QString::number(line) +
                                 " AND InvType = 'S'", jet::dbOpenSnapshot)
        : db.OpenRecordset("SELECT Invoice.InvID, Invoice.InvStkID, Invoice.InvNet, Invoice.InvDate, Invoice.InvQty, "
                             "Usage.UseLSID, Usage.UseDate FROM Invoice INNER JOIN Usage ON Invoice.InvID = Usage.UseDSLoc "
                             "WHERE Usage.UseType = 'M' AND Invoice.InvID = " + QString::number(line),
                             jet::dbOpenSnapshot);
    // Tested before any field is read, and the recordset is closed first because NoCurrentRecord
    // leaves the procedure.
    if (sale->EOF_()) {
        sale->Close();
        NoCurrentRecord();
    }
    // The stock id on the invoice line identifies the profit row in the final update, while the
    // purchase of an animal is searched by the id on its management record.
    const long stkID = sale->Fields("InvStkID").Value().ToLong();
    const double saleNet = Dbl(sale->Fields("InvNet").Value());
    const vb::Variant saleDate = sale->Fields("InvDate").Value();
    const vb::Variant saleQty = sale->Fields("InvQty").Value();
    const vb::Variant mgtDate = field ? vb::Variant() : sale->Fields("UseDate").Value();
    const long animal = field ? 0 : sale->Fields("UseLSID").Value().ToLong();
    sale->Close();

    // Stays empty for a group-recorded type, so the update below then sets the dates and quantity
    // and leaves UseValue as it was.
    QString set;
    if (!group) {
        // The part of the purchase cost that belongs to this sale. It stays at 1 for animals and
        // for fields that were never split.
        double share = 1.0;
        jet::RecordsetPtr purchase;
        if (field) {
            // A split field has its purchase recorded against the field it came from, so both the
            // area and the purchase are looked up on the top of its line.
            const long origin = EarliestAncestor(db, stkID);
            if (origin != stkID) {
                const double whole =
                    Dbl(Lookup(db, "SELECT LSIACSArea FROM Livestock WHERE LSIDNo = " + QString::number(origin)));
                const double part = Dbl(Lookup(db, "SELECT LSIACSArea FROM Livestock WHERE LSIDNo = " + QString::number(stkID)));
                // A missing or zero original area gives a share of 0 and avoids dividing by zero.
                // The cap at 1 keeps a part measured larger than the original from costing more
                // than the whole purchase: 4 out of 10 gives 0.4, 12 out of 10 gives 1.
                share = whole == 0 ? 0.0 : std::min(1.0, part / whole);
            }
            // Takes the latest 'P' or 'R' line dated on or before the sale, so a later purchase of
            // the same field is not set against this sale. The higher InvID decides between lines
            // of one date.
            purchase = db.OpenRecordset("SELECT InvNet FROM Invoice WHERE InvStkID = " + QString::number(origin) +
                                              " AND (InvType = 'P' OR InvType = 'R') AND InvDate <= " +
                                              ulvshared::SqlDate(vb::CDate(saleDate)) + " ORDER BY InvDate DESC, InvID DESC",
                                          jet::dbOpenSnapshot);
        } else {
            // An animal's purchase is found through its own management records up to the date of
            // the sale's record. With several on one date the highest UseID wins.
            purchase = db.OpenRecordset("SELECT Invoice.InvNet FROM Usage INNER JOIN Invoice ON Usage.UseDSLoc = Invoice.InvID "
                                          "WHERE Usage.UseType = 'M' AND Usage.UseLSID = " + QString::number(animal) +
                                              " AND Usage.UseDate <= " + ulvshared::SqlDate(vb::CDate(mgtDate)) +
                                              " AND (Invoice.InvType = 'P' OR Invoice.InvType = 'R') "
                                              "ORDER BY Usage.UseDate DESC, Usage.UseID DESC",
                                          jet::dbOpenSnapshot);
        }
        // An animal bred on the farm has no purchase: its cost is taken as
        // nothing.  A field is always bought: without its purchase the profit
        // cannot be worked out, and the conversion stops as the record layer
        // does.
        const bool found = !purchase->EOF_();
        const double cost = found ? Dbl(purchase->Fields("InvNet").Value()) : 0.0;
        purchase->Close();
        if (!found && field)
            vb::Raise(22424, QStringLiteral("ULSProfit"), QStringLiteral("Cannot Locate Purchase Record of Ani/Field"));
        // The value is cost less sale, so a gain is negative. A field with share 0.4 of a 50000
        // purchase, sold for 26000, gives 20000 - 26000 = -6000. Only the cost share is rounded to
        // pence; the sale amount is taken as stored. QString::number writes a decimal point
        // whatever the regional settings, as SQL needs.
        set = QStringLiteral("UseValue = %1, ").arg(QString::number(Pence(share * cost) - saleNet, 'f', 4));
    }
    const QString date = ulvshared::SqlDate(vb::CDate(saleDate));
    // In a profit row UseLSSize holds the invoice line's id, not a size. The row must already
    // exist, since this only updates. UseAccDate must still be there too, and ConvertTo3p5p58
    // drops it, so this procedure belongs to the steps before that one.
    ExecFail(db, "UPDATE Usage SET " + set + "UseDate = " + date + ", UseAccDate = " + date + ", UseQtyPerDay = " +
             QString::number(Dbl(saleQty), 'g', 15) + " WHERE UseLSID = " + QString::number(stkID) +
             " AND UseType = 'P' AND UseLSSize = " + QString::number(line));
}

// 1.8.61: updates Usage, Deadstock
void ConvertTo1p8p61(jet::Database& db)
{
    // In SQL a comparison with Null is never True, so rows holding Null would be missed by a test
    // such as = ''. An empty string makes them match.
    Exec(db, "UPDATE Usage SET UseTrans = '' WHERE UseTrans IS NULL");
    Exec(db, "UPDATE Usage SET UseIDMark = '' WHERE UseIDMark IS NULL");
    // Runs before the update below, which copies DSTradNom into the use rows; in the other order,
    // uses of items without a nominal would receive a blank one.
    Exec(db, "UPDATE Deadstock SET DSTradNom = 'R1' WHERE DSStkFlag = True AND DSIDType = 'ZR' AND "
         "(Trim(DSTradNom) = '' OR DSTradNom IS NULL)");
    // The item's trading nominal goes to the side of the use that carries an
    // asset nominal.
    Exec(db, "UPDATE Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo SET "
         "Usage.UseTradNom = IIf(Trim(Usage.UseAssetNom) <> '', Deadstock.DSTradNom, ''), "
         "Usage.UseNegTrad = IIf(Trim(Usage.UseNegAsset) <> '', Deadstock.DSTradNom, '') "
         "WHERE Deadstock.DSStkFlag = True AND Deadstock.DSIDType = 'ZR' AND Trim(Usage.UseTradNom) = '' AND "
         "Trim(Usage.UseNegTrad) = ''");
}

// 2.2.5: updates Usage
void ConvertTo2p2p5(jet::Database& db)
{
    // Uses of unstocked items carry no nominals and, when they had no value,
    // get the item's cost times the quantity used.
    ExecFail(db, "UPDATE Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo SET "
             "Usage.UseValue = IIf(Deadstock.DSStkFlag = False AND Usage.UseValue = 0 AND Deadstock.DSCost <> 0 AND "
             "Deadstock.DSCost <> -1 AND (Usage.UseDSIDType = 'ZZ' OR Usage.UseDSIDType = 'ZR'), "
             "Format(Deadstock.DSCost * IIf(Deadstock.DSQtyFlag = True, Usage.UseQtyPerDay, "
             "IIf(Left(Usage.UseLSIDType, 1) = 'F' AND Deadstock.DSUseUoM = 1, Usage.UseLSSize, 1)), '#0.00'), "
             "Usage.UseValue), "
             "Usage.UseTradNom = IIf(Usage.UseTradNom = '' OR Deadstock.DSStkFlag = False, '', Deadstock.DSTradNom), "
             "Usage.UseNegTrad = '', "
             "Usage.UseAssetNom = IIf(Deadstock.DSStkFlag = False, '', Usage.UseAssetNom), "
             "Usage.UseNegAsset = IIf(Deadstock.DSStkFlag = False, '', Usage.UseNegAsset), "
             "Usage.UseCCNo = IIf(Deadstock.DSStkFlag = False, '', Usage.UseCCNo), "
             "Usage.UseNegCC = IIf(Deadstock.DSStkFlag = False, '', Usage.UseNegCC) "
             "WHERE Usage.UseType = 'U' AND Deadstock.DSIDType LIKE 'Z*'");
}

// 2.3.5: adds StockTypes.STRevNom; adds rows to Usage; updates StockTypes, Usage, Invoice
void ConvertTo2p3p5(jet::Database& db)
{
    // The existence test lets the step run on a data set that already has the field. The value is
    // then set again below.
    if (!FieldExists(db, "StockTypes", "STRevNom")) AddField(db, "StockTypes", TextField("STRevNom", 4));
    // This has to be filled before the profit rows of animals and fields are inserted, because
    // they take their UseNegTrad from it.
    Exec(db, "UPDATE StockTypes SET STRevNom = 'R1' WHERE Left(STType, 1) NOT IN ('M', 'Q', 'Z', 'X')");

    // A second management record of an animal on one date at the same
    // location moves one place on.
    std::vector<long> seconds;
    {
        // Joins Usage to itself to find pairs with the same animal, date and location. Only the
        // row of sub-type 'Z' is collected, and its partner may be neither 'Y' nor 'Z', so a row
        // cannot pair with itself.
        jet::RecordsetPtr rs = db.OpenRecordset(
            "SELECT B.UseID FROM Usage AS A INNER JOIN Usage AS B ON (A.UseLSID = B.UseLSID AND A.UseDate = B.UseDate AND "
            "A.UseDSLoc = B.UseDSLoc) WHERE A.UseType = 'M' AND B.UseType = 'M' AND A.UseSubType <> 'Y' AND A.UseSubType "
            "<> 'Z' AND B.UseSubType = 'Z'",
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) seconds.push_back(rs->Fields("UseID").Value().ToLong());
        // The ids are gathered and the recordset closed before UseDSLoc is changed, because that
        // field is part of the join that selected them.
        rs->Close();
    }
    for (long id : seconds) ExecFail(db, "UPDATE Usage SET UseDSLoc = UseDSLoc + 1 WHERE UseID = " + QString::number(id));

    // Lines for singly recorded animals, cattle and fields stand for one item each, so their
    // quantity becomes 1. This comes before the insert below, which copies InvQty into
    // UseQtyPerDay.
    ExecFail(db, "UPDATE (Invoice INNER JOIN NominalCodes ON Invoice.InvNom = NominalCodes.NomType & NominalCodes.NomNo) "
             "INNER JOIN StockTypes ON NominalCodes.NomStkType = StockTypes.STType SET Invoice.InvQty = 1 "
             "WHERE Invoice.InvType IN ('P', 'S', 'R', 'D') AND Left(StockTypes.STType, 1) NOT IN ('Z', 'Q') AND "
             "(StockTypes.STBNoFlag = True OR Left(StockTypes.STType, 1) IN ('F', 'B'))");

    // Profit records of animal and field sales.
    ExecFail(db, "INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseAccDate, UseQtyPerDay, UseDays, "
             "UseNegCC, UseNegTrad, UseNegAsset, UseLSSize) "
             "SELECT Livestock.LSIDType, Livestock.LSIDNo, 'P', 'S', Invoice.InvDate, Invoice.InvDate, Invoice.InvQty, 1, "
             "IIf(Left(Livestock.LSIDType, 1) <> 'B' AND StockTypes.STBNoFlag = False, StockTypes.STCC, "
             "IIf(StockLocGroup.SLGCC IS NULL, '', StockLocGroup.SLGCC)), StockTypes.STRevNom, Invoice.InvNom, Invoice.InvID "
             "FROM ((Invoice INNER JOIN Livestock ON Invoice.InvStkID = Livestock.LSIDNo) INNER JOIN StockTypes ON "
             "Livestock.LSIDType = StockTypes.STType) LEFT JOIN StockLocGroup ON (Livestock.LSGroup = StockLocGroup.SLGNo "
             "AND Left(StockLocGroup.SLGType, 1) = Left(Livestock.LSIDType, 1)) "
             "WHERE Invoice.InvType = 'S' AND Invoice.InvStkID <> 0");

    // Profits of the sales of the current year.  Only the animal and field
    // sale rows just written are costed: other profit rows have no
    // management record to cost them by.
    std::vector<long> lines;
    {
        // UseLSSize carries the invoice line written by the insert above. The comparison is
        // strict: a sale dated on the last year end itself belongs to the closed year and gets no
        // value here.
        jet::RecordsetPtr rs = db.OpenRecordset(
            "SELECT UseLSSize FROM Usage WHERE UseType = 'P' AND UseSubType = 'S' AND UseLSID <> 0 AND UseAccDate > " +
                ulvshared::SqlDate(xavora::g->g_dtmLastYE),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) lines.push_back(rs->Fields("UseLSSize").Value().ToLong());
        rs->Close();
    }
    // An error raised for one line leaves the loop, so the lines after it are not costed and the
    // inserts below are not reached.
    for (long line : lines) ULSProfit(db, line, 0);

    // Profit records of stock-item sales and of purchases of revenue items.
    ExecFail(db, "INSERT INTO Usage (UseDSIDType, UseDSID, UseType, UseSubType, UseDate, UseAccDate, UseQtyPerDay, UseDays, "
             "UseBatchNo, UseTradNom, UseNegAsset, UseNegTrad, UseDSLoc, UseLSSize) "
             "SELECT Deadstock.DSIDType, Deadstock.DSIDNo, 'P', 'S', Invoice.InvDate, Invoice.InvDate, Invoice.InvQty, 1, "
             "Invoice.InvBatchNo, IIf(Left(Deadstock.DSTradNom, 1) = 'R', '', Deadstock.DSTradNom), Invoice.InvNom, "
             "IIf(Left(Deadstock.DSTradNom, 1) = 'R', Deadstock.DSTradNom, ''), Invoice.InvLoc, Invoice.InvID "
             "FROM Invoice INNER JOIN Deadstock ON Invoice.InvStkID = Deadstock.DSIDNo "
             "WHERE Invoice.InvType = 'S' AND Invoice.InvStkID <> 0");
    // The purchase rows mirror the sale rows, with the two trading sides swapped. For an item with
    // trading nominal 'R1' a purchase writes 'R1' to UseTradNom and blank to UseNegTrad, while a
    // sale writes it the other way round. The invoice nominal goes to UseAssetNom here and to
    // UseNegAsset for a sale.
    ExecFail(db, "INSERT INTO Usage (UseDSIDType, UseDSID, UseType, UseSubType, UseDate, UseAccDate, UseQtyPerDay, UseDays, "
             "UseBatchNo, UseNegTrad, UseAssetNom, UseTradNom, UseDSLoc, UseLSSize) "
             "SELECT Deadstock.DSIDType, Deadstock.DSIDNo, 'P', 'P', Invoice.InvDate, Invoice.InvDate, Invoice.InvQty, 1, "
             "Invoice.InvBatchNo, IIf(Left(Deadstock.DSTradNom, 1) = 'R', '', Deadstock.DSTradNom), Invoice.InvNom, "
             "IIf(Left(Deadstock.DSTradNom, 1) = 'R', Deadstock.DSTradNom, ''), Invoice.InvLoc, Invoice.InvID "
             "FROM Invoice INNER JOIN Deadstock ON Invoice.InvStkID = Deadstock.DSIDNo "
             "WHERE Invoice.InvType = 'P' AND Invoice.InvStkID <> 0 AND Deadstock.DSIDType = 'ZR'");
}

// 3.5.58: drops Usage.UseAccDate, keeps only the day of order dates and adds fields to the pocket tables
void ConvertTo3p5p58(jet::Database& db)
{
    // ULSProfit and the inserts of ConvertTo2p3p5 name this field in their SQL, so they can only
    // run before this point.
    if (FieldExists(db, "Usage", "UseAccDate")) DropField(db, "Usage", "UseAccDate");

    // Not every data set has an Orders table, and an update on a missing table would be an error.
    if (TableExists(db, "Orders")) {
        // Dates of orders keep their day and lose any time of day.
        Exec(db, "UPDATE Orders SET OrdDate = DateValue(OrdDate), OrdActionDate = DateValue(OrdActionDate)");
    }

    // Either handheld table may be absent, so each is handled on its own and a missing one does
    // not hold up the other.
    for (const char* table : {"POCKET_BOV_IN_MAIN", "POCKET_FM_IN_MAIN"}) {
        if (!TableExists(db, table)) continue;
        FieldSpec id = CounterField("PALMID");
        // The key is not to be demanded of rows added to the table, so the standard counter
        // definition is loosened before the field is added.
        id.defaultValue = EmptyText;
        id.required = false;
        if (!FieldExists(db, table, "PALMID")) AddField(db, table, At(id, 18));
        if (!FieldExists(db, table, "ProcessOrder")) AddField(db, table, At(LongField("ProcessOrder"), 19));
        if (!FieldExists(db, table, "UseAddInfo1")) AddField(db, table, At(LongField("UseAddInfo1"), 20));
        // Rows that were there before the fields were added need a starting value. The update is
        // not conditional, so running the step again resets both fields to 0.
        Exec(db, QStringLiteral("UPDATE %1 SET ProcessOrder = 0, UseAddInfo1 = 0").arg(table));
    }
    // Brings the DAO-style table collection up to date with the fields dropped and added above.
    db.TableDefs().Refresh();
}

// 5.5.55: updates Usage
void ConvertTo5p5p55(jet::Database& db)
{
    // Has to run first: the next update picks its rows by UseDSIDType = 'ZI', which this one sets
    // from the item itself.
    ExecFail(db, "UPDATE Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo SET Usage.UseDSIDType = 'ZI' "
             "WHERE Usage.UseType = 'U' AND Deadstock.DSIDType = 'ZI'");
    // Only a blank UseNegAsset is filled, so a nominal already present is kept. The rows are
    // chosen by item type and not by UseType, so profit rows of these items are covered as well.
    ExecFail(db, "UPDATE (Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) INNER JOIN StockTypes ON "
             "Deadstock.DSIDType = StockTypes.STType SET Usage.UseNegAsset = StockTypes.STAssetNom "
             "WHERE Usage.UseDSIDType = 'ZI' AND Deadstock.DSStkFlag = True AND Usage.UseNegAsset = ''");
}

// 5.6.3: updates Usage; calls RebuildGroupMovesFromMovements
void ConvertTo5p6p3(jet::Database& db)
{
    // The service may not be set, and calling an empty function would fail. Without it the step
    // goes straight on to the update.
    if (Services().RebuildGroupMovesFromMovements) Services().RebuildGroupMovesFromMovements(0);
    // The sale's invoice line is reached through UseLSSize, where profit rows keep its id. The
    // type is then that of the nominal the sale was booked to, replacing the animal's own type
    // written by ConvertTo2p3p5.
    ExecFail(db, "UPDATE (Usage INNER JOIN Invoice ON Usage.UseLSSize = Invoice.InvID) INNER JOIN NominalCodes ON "
             "Invoice.InvNom = NominalCodes.NomType & NominalCodes.NomNo SET Usage.UseLSIDType = NominalCodes.NomStkType "
             "WHERE Usage.UseType = 'P' AND Usage.UseSubType = 'S' AND Usage.UseLSID <> 0");
}

// 5.9.63: updates Usage; deletes rows of Usage
void ConvertTo5p9p63(jet::Database& db)
{
    // Group-feed rows of cattle and of types recorded animal by animal.
    const QString sel = QStringLiteral(
        "Usage.UseType = 'U' AND Usage.UseDSIDType = 'ZG' AND Usage.UseLSIDType IN (SELECT StockTypes.STType FROM "
        "StockTypes INNER JOIN LDTypes ON Left(StockTypes.STType, 1) = LDTypes.LDSCode WHERE LDTypes.LDSType = 'L' AND "
        "(LDTypes.LDSCode = 'B' OR StockTypes.STBNoFlag = True))");
    // Rows with no quantity or no days go first, so that the two updates below do not renumber
    // them.
    Exec(db, "DELETE FROM Usage WHERE " + sel + " AND Usage.UseNAID IN (0, 1, 2, 3) AND (Usage.UseQtyPerDay = 0 OR "
         "Usage.UseDays = 0)");
    // For these rows UseLSSize repeats the number of days: a row with UseNAID 2 and 14 days
    // becomes UseNAID 3 with UseLSSize 14.
    Exec(db, "UPDATE Usage SET Usage.UseNAID = 3, Usage.UseLSSize = Usage.UseDays WHERE " + sel + " AND Usage.UseNAID IN (2, 3)");
    // Together with the update above, the selected rows numbered 0 to 3 end up as either 1 or 3.
    Exec(db, "UPDATE Usage SET Usage.UseNAID = 1 WHERE " + sel + " AND Usage.UseNAID = 0");
}

// ---- Year ends, depreciation settings and VAT codes ------------------------

// 3.7.2: updates Invoice
void ConvertTo3p7p2(jet::Database& db)
{
    // Documents marked for re-examination: the last of their purchase and
    // sale lines is turned round when it is a revenue line.
    struct Doc { vb::Variant naid, date, ref; };
    // The three fields that together identify one document. They are collected first so that the
    // recordset is closed before Invoice is updated.
    std::vector<Doc> docs;
    {
        // DISTINCT matters here: a document with several marked lines must come up once, since
        // turning its last line round twice would restore the old sign.
        jet::RecordsetPtr rs = db.OpenRecordset(
            "SELECT DISTINCT InvNAID, InvDate, InvRef FROM Invoice WHERE InvVATClaim = -9", jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            docs.push_back({rs->Fields("InvNAID").Value(), rs->Fields("InvDate").Value(), rs->Fields("InvRef").Value()});
        rs->Close();
    }
    for (const Doc& d : docs) {
        // All three values go into one arg call, so a reference that itself contains text such as
        // %1 is not taken for a place marker. A Null reference is searched for as an empty string.
        const QString where =
            QStringLiteral(" WHERE InvNAID = %1 AND InvDate = %2 AND InvRef = %3 AND InvType IN ('P', 'S')")
                .arg(QString::number(d.naid.ToLong()), ulvshared::SqlDate(vb::CDate(d.date)), SqlQuote(UsageStr(d.ref)));
        // Max over no rows gives Null, which happens when none of the document's lines is a
        // purchase or sale.
        const vb::Variant last = Lookup(db, "SELECT Max(InvID) FROM Invoice" + where);
        if (last.IsNull() || last.IsEmpty()) continue;   // nothing to turn round
        Exec(db, "UPDATE Invoice SET InvNet = InvNet * -1 WHERE InvID = " + QString::number(last.ToLong()) +
             " AND InvNom LIKE 'R*'");
    }
}

// 3.7.54: creates YearEnds; adds fields to Control; re-creates fields of Customers; rewrites rows of 3 tables
void ConvertTo3p7p54(jet::Database& db)
{
    const QString lastYE = ulvshared::SqlDate(xavora::g->g_dtmLastYE);
    Exec(db, "UPDATE Usage INNER JOIN StockTypes ON Usage.UseDSIDType = StockTypes.STType SET Usage.UseCCNo = StockTypes.STCC "
         "WHERE Usage.UseType = 'P' AND Usage.UseDSIDType LIKE 'Z*' AND Usage.UseDSIDType <> 'ZR'");
    // Closes group-feed rows that ended before the last year end. With a year end of 31 March, a
    // row of 10 days from 1 March ends on 10 March (start + 10 - 1) and is changed; one that runs
    // past the year end is left. The NOT condition skips rows already in the closed form, and the
    // left join lets cattle types through even without an LDTypes entry.
    Exec(db, "UPDATE Usage SET UseLSSize = UseDays, UseNAID = 3 WHERE UseDSIDType = 'ZG' AND UseNAID IN (2, 3) AND UseDate <= " +
         lastYE + " AND UseDate + UseDays - 1 < " + lastYE + " AND NOT (UseNAID = 3 AND UseLSSize = UseDays) AND "
         "UseLSIDType IN (SELECT StockTypes.STType FROM StockTypes LEFT JOIN LDTypes ON Left(StockTypes.STType, 1) = "
         "LDTypes.LDSCode WHERE (LDTypes.LDSType = 'L' AND StockTypes.STBNoFlag = True) OR StockTypes.STType LIKE 'B*')");

    if (!FieldExists(db, "Control", "CFMapProg")) AddField(db, "Control", MemoField("CFMapProg"));
    if (!FieldExists(db, "Control", "CFMapParams")) AddField(db, "Control", TextField("CFMapParams", 10));
    if (!FieldExists(db, "Control", "CFMapFiles")) AddField(db, "Control", MemoField("CFMapFiles"));
    if (!FieldExists(db, "Control", "CFParlourParams")) AddField(db, "Control", MemoField("CFParlourParams"));
    // Written on every run and to every row of Control, so it replaces any settings already in
    // these four fields.
    Exec(db, "UPDATE Control SET CFMapProg = '', CFMapParams = '0,1,0', CFMapFiles = '', CFParlourParams = '0,'");

    RecreateField(db, "Customers", TextField("NAVATNo", 14), false);

    if (!TableExists(db, "YearEnds")) {
        FieldSpec id = CounterField("YEID");
        id.required = false;
        // The unique index on YEDate allows one row for each year end; the loop below tests for
        // the date before inserting to keep to that.
        CreateTable(db, Table("YearEnds",
                              {id, NotRequired(DateField("YEDate", QString())), NotRequired(LongField("YEStampBy")),
                               NotRequired(LongField("YELastInv")), NotRequired(LongField("YELastPay"))},
                              {PrimaryKey({"YEID"}), Index("YEDate", {"YEDate"}, xavdefs::Unique)}));
    }
    std::vector<vb::Date> dates;
    const QStringList previous = UsageStr(Lookup(db, "SELECT CFPreviousYEDates FROM Control")).split(QLatin1Char(','));
    // The stored list is read from its end to its start and the last year end is added after it,
    // which settles the order in which YEID numbers are given out.
    for (auto it = previous.crbegin(); it != previous.crend(); ++it) {
        vb::Date d;
        // Blank entries, such as the single one that splitting an empty list gives, and text that
        // is not a date are passed over. The time of day is dropped so that equal days compare as
        // equal.
        if (!it->trimmed().isEmpty() && vb::TryParseDate(it->trimmed(), d)) dates.push_back(vb::DateOnly(d));
    }
    const vb::Variant last = Lookup(db, "SELECT CFLastYE FROM Control");
    if (!last.IsNull() && !last.IsEmpty()) dates.push_back(vb::DateOnly(vb::CDate(last)));
    for (const vb::Date d : dates) {
        const QString ds = ulvshared::SqlDate(d);
        // Skips a date that is already stored, whether from an earlier run, a repeat in the list,
        // or a last year end that is in the list too.
        if (LookupLong(db, "SELECT Count(*) FROM YearEnds WHERE YEDate = " + ds) > 0) continue;
        // The highest line number dated up to the year end. Lines dated 1 January 1961 are left
        // out here, as payments of that date are below.
        const vb::Variant inv =
            Lookup(db, "SELECT Max(InvID) FROM Invoice WHERE InvDate <= " + ds + " AND InvDate <> #01/01/1961#");
        const vb::Variant pay =
            Lookup(db, "SELECT Max(PayID) FROM Payments WHERE PayDate <= " + ds + " AND PayDate <> #01/01/1961#");
        // A year end with no earlier invoice or payment stores 0, because Max over no rows gives
        // Null.
        Exec(db, QStringLiteral("INSERT INTO YearEnds (YEDate, YEStampBy, YELastInv, YELastPay) VALUES (%1, 1, %2, %3)")
                 .arg(ds, QString::number(inv.IsNull() || inv.IsEmpty() ? 0 : inv.ToLong()),
                      QString::number(pay.IsNull() || pay.IsEmpty() ? 0 : pay.ToLong())));
    }
}

namespace {

// The list with its seventh value divided by 5.5; a shorter list is kept.
QString ScaleLinesHeight(const QString& list)
{
    QStringList parts = list.split(QLatin1Char(','));
    // The seventh value has index 6, so a list of fewer than seven parts has nothing to scale.
    if (parts.size() < 7) return list;
    bool ok = false;
    const double v = parts[6].trimmed().toDouble(&ok);
    // A seventh part that is blank or not a number leaves the whole list as it was.
    if (!ok) return list;
    // Rounded to three decimals: 11 becomes 2 and 240 becomes 43.636. The other parts are joined
    // back unchanged.
    parts[6] = QString::number(vb::Round(v / 5.5, 3), 'g', 15);
    return parts.join(QLatin1Char(','));
}

} // namespace

// 4.0.51: creates LSAddInfo; adds fields to Control, NominalCodes; relates tables; updates Control, NominalCodes
void ConvertTo4p0p51(jet::Database& db)
{
    // The table comes before the relation, which needs both of its sides to exist.
    if (!TableExists(db, "LSAddInfo")) CreateTableLSAddInfo(db);
    // Relations are looked up by name, ignoring case, so that a data set which already has this
    // one is not given it a second time.
    const std::vector<jet::RelationDef> relations = db.RelationList();
    const bool related = std::any_of(relations.begin(), relations.end(), [](const jet::RelationDef& r) {
        return r.name.compare(QLatin1String("LSLSAIRel"), Qt::CaseInsensitive) == 0;
    });
    if (!related) {
        jet::RelationDef r;
        r.name = "LSLSAIRel";
        r.table = "Livestock";
        r.foreignTable = "LSAddInfo";
        r.fields = {"LSIDNo"};
        r.foreignFields = {"LSALSID"};
        r.cascadeUpdate = false;
        // Deleting a Livestock record also removes its LSAddInfo rows, while a change of LSIDNo is
        // not carried across.
        r.cascadeDelete = true;
        db.CreateRelation(r);
    }

    jet::RecordsetPtr rs = db.OpenRecordset("SELECT CFStatementParams, CFRemittanceParams FROM Control", jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        // Each run divides the stored value again, so the result depends on this step being run
        // once on a data set.
        const QString statement = ScaleLinesHeight(UsageStr(rs->Fields("CFStatementParams").Value()));
        const QString remittance = ScaleLinesHeight(UsageStr(rs->Fields("CFRemittanceParams").Value()));
        // Closed before the update, which writes to the same table. Values are read from the first
        // row, and the update has no WHERE clause.
        rs->Close();
        ExecFail(db, "UPDATE Control SET CFStatementParams = " + SqlQuote(statement) +
                         ", CFRemittanceParams = " + SqlQuote(remittance));
    } else {
        rs->Close();
    }

    if (!FieldExists(db, "Control", "CFDepNom")) AddField(db, "Control", TextField("CFDepNom", 4, QString()));
    QString depNom;
    {
        jet::RecordsetPtr noms = db.OpenRecordset("SELECT NomType, NomNo, NomDesc FROM NominalCodes", jet::dbOpenSnapshot);
        for (; !noms->EOF_(); noms->MoveNext()) {
            // Upper case on both sides makes the search ignore the case in which the description
            // was typed.
            const QString desc = UsageStr(noms->Fields("NomDesc").Value()).toUpper();
            if (UsageStr(noms->Fields("NomType").Value()) == QLatin1String("E") &&
                (desc.contains(QLatin1String("DEPRECIATION")) || desc.contains(QLatin1String("ASSET LOSSES")))) {
                // The first matching expense nominal is taken. The query sets no order, so with
                // several matches the choice is whichever the database returns first. Type E with
                // number 52 gives 'E52'.
                depNom = UsageStr(noms->Fields("NomType").Value()) + UsageStr(noms->Fields("NomNo").Value());
                break;
            }
        }
        noms->Close();
    }
    // When no nominal matches, an empty string is stored.
    Exec(db, "UPDATE Control SET CFDepNom = " + SqlQuote(depNom));

    if (!FieldExists(db, "NominalCodes", "NomDepType")) AddField(db, "NominalCodes", TextField("NomDepType", 2, QString()));
    // Every nominal starts with depreciation type 'No' and, below, a rate of 0. A second run puts
    // these values back.
    Exec(db, "UPDATE NominalCodes SET NomDepType = 'No'");
    if (!FieldExists(db, "NominalCodes", "NomDepRate")) AddField(db, "NominalCodes", SingleField("NomDepRate"));
    Exec(db, "UPDATE NominalCodes SET NomDepRate = 0");
}

namespace {

// The suffix is the code without its first character, so 'S4' has the suffix '4'. Codes are
// compared and replaced by suffix, which leaves the first character alone.
struct VatCode { QString code; QString suffix; double rate; };

// Codes of a rate above 0 that shares its rate with other codes, by rate.
std::vector<std::vector<VatCode>> DuplicateRates(jet::Database& db)
{
    // Keyed by the exact stored rate: two codes count as duplicates only when their percentages
    // are equal as numbers. Rates come out in ascending order.
    std::map<double, std::vector<VatCode>> byRate;
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT VATCode, VatPerCent FROM VatCodes", jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString code = UsageStr(rs->Fields("VATCode").Value());
        const QString suffix = code.mid(1);
        bool numeric = false;
        suffix.toDouble(&numeric);
        const double rate = Dbl(rs->Fields("VatPerCent").Value());
        // A code without a numeric suffix is left out, as is a single-character code, whose suffix
        // is empty. Zero rates are left out because several codes may share 0 without being
        // duplicates.
        if (numeric && rate > 0) byRate[rate].push_back({code, suffix, rate});
    }
    rs->Close();
    std::vector<std::vector<VatCode>> out;
    for (auto& [rate, codes] : byRate)
        if (codes.size() > 1) out.push_back(codes);
    return out;
}

// Looks at the invoices only and ignores the first character, so 'S4' and 'P4' both count as a use
// of suffix '4'.
bool SuffixInUse(jet::Database& db, const QString& suffix)
{
    return LookupLong(db, "SELECT Count(*) FROM Invoice WHERE Mid(InvVatRate, 2) = " + SqlQuote(suffix)) > 0;
}

} // namespace

// 6.2.55: updates Invoice, PrintedInvoiceLines, Orders, other tables; sets the parameter ACCDupVATOK
void ConvertTo6p2p55(jet::Database& db, bool blnNoQuestions)
{
    // The parameter call below takes the address of a shared pointer. shared_from_this requires
    // that the database is already owned by one.
    jet::DatabasePtr dataSet = db.shared_from_this();
    const std::vector<std::vector<VatCode>> duplicates = DuplicateRates(db);
    if (!blnNoQuestions) {
        // The question is needed only when at least two codes of the same rate appear on invoices.
        // With codes 1 and 4 at one rate and both in use, used becomes 2 and the user is asked. If
        // only one is in use the codes are merged without asking.
        bool inUse = false;
        for (const auto& codes : duplicates) {
            int used = 0;
            for (const VatCode& c : codes) used += SuffixInUse(db, c.suffix) ? 1 : 0;
            if (used > 1) inUse = true;
        }
        if (inUse) {
            // Ask until one, and only one, of the two boxes is ticked.  Without
            // the log-in form on screen there is nobody to ask: the duplicate
            // rates are taken as used for partial exemption.
            for (;;) {
                // Set afresh on each round. These defaults already pass the "exactly one" test
                // below, so without a log-in form the loop ends in its first round.
                vb::Variant partial = 1, notRequired = 0;
                if (forms::Form* login = LoginForm())
                    AskVatTidyUp(login, partial, notRequired);
                // Empty means the dialog was abandoned. Yes ends the conversion with error 5567;
                // any other reply shows the dialog again.
                if (partial.IsEmpty() || notRequired.IsEmpty()) {
                    if (forms::MsgBox(QStringLiteral("Do you wish to abandon loading this data?"),
                                      forms::vbYesNo + forms::vbQuestion) == forms::vbYes)
                        throw vb::Error(5567, QStringLiteral("Convert V6p2p055"), QStringLiteral("User Abandoned Process"));
                    continue;
                }
                // Equal truth values mean both boxes or neither. Any non-zero value counts as a
                // tick.
                if ((partial.ToLong() != 0) == (notRequired.ToLong() != 0)) {
                    forms::MsgBox(QStringLiteral("You must tick one, and only one of the boxes!"), forms::vbExclamation);
                    continue;
                }
                if (partial.ToLong() != 0) {
                    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("ACCDupVATOK"), QStringLiteral("-1"), false,
                                                          nullptr, &dataSet);
                    if (xavora::LoginFormLoaded())
                        forms::MsgBox(xavora::g->g_strProgName +
                                          QStringLiteral(" will not change your VAT rates. You will need to manually "
                                                         "create a 15% rate if you havn't already done so."),
                                      forms::vbInformation);
                    // Returns before the merge, so invoices, nominals and VAT codes all keep their
                    // present rates.
                    return;
                }
                break;
            }
        }
    }

    // Looked up once, ahead of the loops, because these two tables may be absent.
    const bool printed = TableExists(db, "PrintedInvoiceLines");
    const bool orders = TableExists(db, "Orders");
    for (std::vector<VatCode> codes : duplicates) {
        // Highest suffix first, so the lowest is the one that survives. The suffixes are compared
        // as text, so '9' comes before '10' in this order.
        std::sort(codes.begin(), codes.end(), [](const VatCode& a, const VatCode& b) { return a.suffix > b.suffix; });
        // Each pass moves the rows of one code on to the next, and the following pass carries them
        // further. With suffixes 4, 2 and 1, 'S4' becomes 'S2' and then 'S1'. The order is
        // essential: doing 2 to 1 first would leave the rows from 4 stranded on 2.
        for (size_t i = 1; i < codes.size(); ++i) {
            const VatCode& prev = codes[i - 1];
            const QString to = SqlQuote(codes[i].suffix);
            // In Jet, ? stands for exactly one character, so '?4' matches 'S4' and 'P4' but not
            // 'S14'.
            const QString like = SqlQuote(QStringLiteral("?") + prev.suffix);
            ExecFail(db, "UPDATE Invoice SET InvVatRate = Left(InvVatRate, 1) & " + to + " WHERE InvVatRate LIKE " + like);
            if (printed)
                ExecFail(db, "UPDATE PrintedInvoiceLines SET PILVATRate = Left(PILVATRate, 1) & " + to +
                                 " WHERE PILVATRate LIKE " + like);
            // Only orders with status 5 are changed; the others keep the code they were entered
            // with.
            if (orders)
                ExecFail(db, "UPDATE Orders SET OrdVATRate = Left(OrdVATRate, 1) & " + to +
                                 " WHERE OrdStatus = 5 AND OrdVATRate LIKE " + like);
            ExecFail(db, "UPDATE NominalCodes SET NomDFVAT = Left(NomDFVAT, 1) & " + to + " WHERE NomDFVAT LIKE " + like);
            // The row of the emptied code stays in the table with rate 0, so DuplicateRates no
            // longer picks it up. The last code in the list is never prev and keeps its rate.
            ExecFail(db, "UPDATE VatCodes SET VatPerCent = 0, VatIncFlag = True, VatDesc = '@Empty' WHERE VATCode = " +
                             SqlQuote(prev.code));
        }
    }
}

// Ties each version text to its procedure. The list follows the grouping of the procedures, not
// the order of versions. Only 6.2.55 passes on the no-questions flag, since the others ask
// nothing.
XAV_CONVERSION_STEP("1.8.61", [](jet::Database& db, bool) { ConvertTo1p8p61(db); })
XAV_CONVERSION_STEP("2.2.5", [](jet::Database& db, bool) { ConvertTo2p2p5(db); })
XAV_CONVERSION_STEP("2.3.5", [](jet::Database& db, bool) { ConvertTo2p3p5(db); })
XAV_CONVERSION_STEP("3.5.58", [](jet::Database& db, bool) { ConvertTo3p5p58(db); })
XAV_CONVERSION_STEP("5.5.55", [](jet::Database& db, bool) { ConvertTo5p5p55(db); })
XAV_CONVERSION_STEP("5.6.3", [](jet::Database& db, bool) { ConvertTo5p6p3(db); })
XAV_CONVERSION_STEP("5.9.63", [](jet::Database& db, bool) { ConvertTo5p9p63(db); })
XAV_CONVERSION_STEP("3.7.2", [](jet::Database& db, bool) { ConvertTo3p7p2(db); })
XAV_CONVERSION_STEP("3.7.54", [](jet::Database& db, bool) { ConvertTo3p7p54(db); })
XAV_CONVERSION_STEP("4.0.51", [](jet::Database& db, bool) { ConvertTo4p0p51(db); })
XAV_CONVERSION_STEP("6.2.55", [](jet::Database& db, bool blnNoQuestions) { ConvertTo6p2p55(db, blnNoQuestions); })

} // namespace Update_DataSet
