// Profit records of what leaves the farm through an invoice line, their
// values for animals and fields, and the check of the records linked to a
// stock, animal or field line before it is deleted.
#include "app/records/ProfitRecords.h"

#include "app/Globals.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/records/DataBase_Update_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the Usage rows that hold the profit of invoice lines, and works out whether a line may be
// deleted. AAPRofitRec runs ProfitRecWrite inside a transaction; that adds, rewrites or deletes
// the row and, for animals and fields, calls ULSProfit to fill in its value. ULSProfit finds the
// row again by stock id and invoice line number, so for a sale the row must already be saved. DSIL
// stands apart: it only reads the tables itself and gathers reasons and warnings as text. They
// share the open data set xavora::g_dbDataSet.
jet::Database& ProfitRecDb() { return *xavora::g_dbDataSet; }

// An index outside the array gives a shared empty value instead of failing, so a short line array
// reads as having blank elements at its end. The result is a reference into the array and must not
// outlive it.
const vb::Variant& ProfitRecAt(const vb::VariantArray& a, int i)
{
    static const vb::Variant empty;
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}
// Empty, Null and a text of spaces only all count as blank; a numeric 0 does not.
bool ProfitRecBlank(const vb::Variant& v)
{
    return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().trimmed().isEmpty());
}
QString ProfitRecText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
// Blank becomes 0 before the conversion, so CDbl never sees an empty text or Null.
double ProfitRecNumber(const vb::Variant& v) { return ProfitRecBlank(v) ? 0.0 : vb::CDbl(v); }

jet::RecordsetPtr ProfitRecOpen(const QString& sql, int type = jet::dbOpenSnapshot)
{
    return ProfitRecDb().OpenRecordset(sql, type);
}
bool ProfitRecAny(const QString& sql)
{
    jet::RecordsetPtr rs = ProfitRecOpen(sql);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}
[[noreturn]] void ProfitRecNoRow(const QString& source)
{
    throw vb::Error(3021, source, QStringLiteral("No current record."));
}

// A text into a field, cut to the field's width.
void ProfitRecPutText(const jet::RecordsetPtr& rs, const char* field, const QString& text)
{
    jet::Field& f = rs->Fields(QString::fromLatin1(field));
    // A field that reports no width takes the whole text; otherwise a text of 12 characters going
    // into a field of width 10 loses its last two.
    const int width = f.Size();
    f.SetValue(width > 0 ? text.left(width) : text);
}

// The stock type of an invoice line's nominal.
QString ProfitRecLineType(std::int32_t lngInvID)
{
    // Found in two steps: the line's InvNom, then that nominal's NomStkType. A line without a
    // nominal gives an empty type, which callers treat as neither field nor diary.
    const QString nominal = ProfitRecText(xavora::pf->GetInvField(lngInvID, QStringLiteral("InvNom"))).trimmed();
    return nominal.isEmpty() ? QString()
                             : xavora::pf->GetNominalField(nominal, QStringLiteral("NomStkType"), true).trimmed();
}

// The profit row of a sale line, for editing.
jet::RecordsetPtr ProfitRecSaleRow(std::int32_t lngStkID, std::int32_t lngSaleID)
{
    // UseLSSize holds the invoice line number in these rows (writeRest puts it there), so it ties
    // the profit row to one sale when the same animal was sold more than once.
    return ProfitRecOpen(QStringLiteral("SELECT * FROM Usage WHERE UseLSID = %1 AND UseType = 'P' AND UseLSSize = %2")
                             .arg(lngStkID)
                             .arg(lngSaleID),
                         jet::dbOpenDynaset);
}

} // namespace

namespace DataBase_Update_Functions {

namespace {

// Positions read from vntLine: 1 invoice line number, 3 date, 5 nominal, 7 invoice type, 12 stock
// id, 13 location, 14 batch, 18 quantity. lngUseID 0 means add, and the new row's number is handed
// back in it; any other number must be an existing row, or error 3021 is raised.
void ProfitRecWrite(std::int32_t& lngUseID, const vb::VariantArray& vntLine, const QString& strStkType,
                    const QString& strTradNom, bool blnFlag, const vb::Variant& vntCostCentre,
                    const vb::Variant& vntValue)
{
    const QString source = QStringLiteral("AAPRofitRec");
    const std::int32_t stkID = vb::NzLng(ProfitRecAt(vntLine, 12));
    if (stkID == 0) vb::Raise(44301, source, QStringLiteral("Cannot do Profit on non Stocked Item"));
    const QString type = strStkType.trimmed();
    const QString tradNom = strTradNom.trimmed();
    // Every type that does not begin with Z is handled as an animal or field, a blank one
    // included; a blank type is refused further down only when a row is to be added.
    const bool animalSide = !type.startsWith(QLatin1Char('Z'));
    const bool diary = animalSide && !type.isEmpty() && xavora::pf->IsAniTypeDiary(type);
    const std::int32_t loc = vb::NzLng(ProfitRecAt(vntLine, 13));
    const QString invType = ProfitRecText(ProfitRecAt(vntLine, 7)).trimmed();
    const double qty = ProfitRecNumber(ProfitRecAt(vntLine, 18));
    const std::int32_t invID = vb::NzLng(ProfitRecAt(vntLine, 1));
    const vb::Variant date = ProfitRecAt(vntLine, 3);
    const QString costCentre = ProfitRecText(vntCostCentre).trimmed();

    // A stocked item other than a revenue item has a profit only when stock
    // leaves: a sale of a positive quantity or a purchase return.
    const bool stockedItem = type.size() == 2 && type[0] == QLatin1Char('Z') && type[1] != QLatin1Char('R');
    // For such an item a sale of 5 or a purchase of -3 takes stock out and is wanted; a sale of -5
    // or a purchase of 3 brings stock in and is not. A quantity of 0 counts as bringing in for
    // both.
    const bool bringsIn = (invType == QLatin1String("S") && qty <= 0) || (invType == QLatin1String("P") && qty >= 0);
    const bool wanted =
        (invType == QLatin1String("P") || invType == QLatin1String("S")) && !(stockedItem && bringsIn);

    // Fills one side of the row and clears the other, UseLSID for animals and fields, UseDSID for
    // Z items, so an amended row never points at both. A blank date leaves the stored one. For a
    // diary type the value given is stored with its sign turned, 120 as -120, because ULSProfit
    // does not value diary types.
    auto writeSides = [&](const jet::RecordsetPtr& rs) {
        if (animalSide) {
            ProfitRecPutText(rs, "UseDSIDType", QString());
            rs->Fields(QStringLiteral("UseDSID")).SetValue(0);
            ProfitRecPutText(rs, "UseLSIDType", type);
            rs->Fields(QStringLiteral("UseLSID")).SetValue(stkID);
        } else {
            ProfitRecPutText(rs, "UseDSIDType", type);
            rs->Fields(QStringLiteral("UseDSID")).SetValue(stkID);
            ProfitRecPutText(rs, "UseLSIDType", QString());
            rs->Fields(QStringLiteral("UseLSID")).SetValue(0);
        }
        if (!ProfitRecBlank(date)) rs->Fields(QStringLiteral("UseDate")).SetValue(date);
        rs->Fields(QStringLiteral("UseQtyPerDay")).SetValue(qty);
        if (diary && !ProfitRecBlank(vntValue))
            rs->Fields(QStringLiteral("UseValue")).SetValue(-ProfitRecNumber(vntValue));
    };
    // The trading nominal goes into either the plain pair of columns or the UseNeg pair, and the
    // other pair is emptied so that one row is not counted on both. A blank cost centre leaves the
    // chosen pair's cost centre column as it was.
    auto writeNominals = [&](const jet::RecordsetPtr& rs, const QString& subType) {
        if (subType == QLatin1String("P") || tradNom.startsWith(QLatin1Char('E'))) {
            if (!costCentre.isEmpty()) ProfitRecPutText(rs, "UseCCNo", costCentre);
            ProfitRecPutText(rs, "UseTradNom", tradNom);
            ProfitRecPutText(rs, "UseNegCC", QString());
            ProfitRecPutText(rs, "UseNegTrad", QString());
        } else {
            ProfitRecPutText(rs, "UseCCNo", QString());
            ProfitRecPutText(rs, "UseTradNom", QString());
            if (!costCentre.isEmpty()) ProfitRecPutText(rs, "UseNegCC", costCentre);
            ProfitRecPutText(rs, "UseNegTrad", tradNom);
        }
    };
    auto writeRest = [&](const jet::RecordsetPtr& rs, const QString& subType) {
        ProfitRecPutText(rs, "UseBatchNo", ProfitRecText(ProfitRecAt(vntLine, 14)));
        const QString nominal = ProfitRecText(ProfitRecAt(vntLine, 5)).trimmed();
        // Only a ZR item bought on a P line keeps its nominal in UseAssetNom; every other row has
        // it in UseNegAsset, with the unused column emptied.
        if (type == QLatin1String("ZR") && subType == QLatin1String("P")) {
            ProfitRecPutText(rs, "UseAssetNom", nominal);
            ProfitRecPutText(rs, "UseNegAsset", QString());
        } else {
            ProfitRecPutText(rs, "UseAssetNom", QString());
            ProfitRecPutText(rs, "UseNegAsset", nominal);
        }
        rs->Fields(QStringLiteral("UseDSLoc")).SetValue(loc);
        // ProfitRecSaleRow searches on this number, so ULSProfit cannot find the row if it is not
        // set.
        rs->Fields(QStringLiteral("UseLSSize")).SetValue(invID);
    };

    bool workOut = false;
    if (lngUseID != 0) {
        jet::RecordsetPtr rs = ProfitRecOpen(QStringLiteral("SELECT * FROM Usage WHERE UseID = %1").arg(lngUseID),
                                             jet::dbOpenDynaset);
        if (rs->EOF_()) {
            rs->Close();
            ProfitRecNoRow(source);
        }
        // An amendment can turn a line into one that carries no profit, for example a sale
        // quantity changed from 5 to -5; its row is then removed and nothing is valued.
        if (!wanted) {
            rs->Delete();
        } else {
            rs->Edit();
            writeSides(rs);
            // The subtype comes from the stored row and not from the line array, so the choice of
            // nominal columns follows the type the row was added with.
            const QString subType = ProfitRecText(rs->Fields(QStringLiteral("UseSubType")).Value()).trimmed();
            // Open means dated after the last year end; a blank date counts as not open. Rows of a
            // closed year keep their cost centre and trading nominals.
            const bool open = !ProfitRecBlank(date) && vb::CDate(date) > xavora::g->g_dtmLastYE;
            if (open && !tradNom.isEmpty()) writeNominals(rs, subType);
            writeRest(rs, subType);
            rs->Update();
            // blnFlag asks for a new value even where the date lies in a closed year.
            workOut = blnFlag || open;
        }
        rs->Close();
    } else {
        if (!wanted) return;
        if (invType == QLatin1String("P") && animalSide) {
            // A purchase carries no profit row of its own: a later sale of
            // the same animal or field is valued again.
            ULSProfit(0, invID, false);
            return;
        }
        // Both checks come before AddNew, so a refusal leaves no half-made record pending.
        if (type.isEmpty()) vb::Raise(44302, source, QStringLiteral("Cannot Add Profit with no ID Type"));
        if (tradNom.isEmpty()) vb::Raise(44303, source, QStringLiteral("Cannot Add Profit with no Profit Nominal"));
        jet::RecordsetPtr rs = ProfitRecOpen(QStringLiteral("SELECT * FROM Usage WHERE UseID = 0"), jet::dbOpenDynaset);
        rs->AddNew();
        ProfitRecPutText(rs, "UseType", QStringLiteral("P"));
        ProfitRecPutText(rs, "UseSubType", invType);
        rs->Fields(QStringLiteral("UseDays")).SetValue(1);
        writeSides(rs);
        writeNominals(rs, invType);
        writeRest(rs, invType);
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
        // After Update a DAO recordset is not on the row just added; going to the LastModified
        // bookmark is what makes UseID readable as the new row's number.
        rs->SetBookmark(rs->LastModified());
        lngUseID = vb::NzLng((*rs)(QStringLiteral("UseID")));
        rs->Close();
        workOut = true;
    }
    // Must follow the Update above, since ULSProfit reads the row back through a query of its own
    // and raises 3021 when a sale has none. Z items are not valued here.
    if (workOut && animalSide) ULSProfit(invID, 0, true);
}

} // namespace

// The row and the values worked out from it are written together: a failure
// part-way (an animal or field whose purchase cannot be found) leaves the
// data set as it was.
void AAPRofitRec(std::int32_t& lngUseID, const vb::VariantArray& vntLine, const QString& strStkType,
                 const QString& strTradNom, bool blnFlag, const vb::Variant& vntCostCentre,
                 const vb::Variant& vntValue)
{
    jet::Database& db = ProfitRecDb();
    // ProfitRecWrite sets lngUseID before ULSProfit runs, and that can still fail. Putting the old
    // number back keeps the caller from holding the number of a row that was rolled back.
    const std::int32_t useID = lngUseID;
    db.BeginTrans();
    try {
        ProfitRecWrite(lngUseID, vntLine, strStkType, strTradNom, blnFlag, vntCostCentre, vntValue);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        lngUseID = useID;
        throw;
    }
}

// Reads the given line first, then looks for its counterpart: from a sale back to the latest
// purchase, from a purchase forward to the earliest later sale. In both directions it is the
// sale's profit row that is rewritten. With blnForce False, a sale dated in a closed year gets its
// date and quantity refreshed but keeps its value.
void ULSProfit(std::int32_t lngSaleID, std::int32_t lngPurchID, bool blnForce)
{
    const QString source = QStringLiteral("ULSProfit");
    if (lngSaleID == 0 && lngPurchID == 0)
        vb::Raise(22423, source, QStringLiteral("Neither Sale or Purchase ID's Suplied"));
    // When both numbers are given the sale is used and the purchase number is ignored.
    const bool sale = lngSaleID != 0;
    const std::int32_t lineID = sale ? lngSaleID : lngPurchID;
    const QString type = ProfitRecLineType(lineID);
    const bool field = type.startsWith(QLatin1Char('F'));
    const bool diary = !type.isEmpty() && xavora::pf->IsAniTypeDiary(type);
    const vb::Date lastYE = xavora::g->g_dtmLastYE;

    // The letters go into a LIKE set: '[PR]' matches an InvType of P or R, '[S]' matches S alone.
    // A line of the wrong kind is therefore not found and ends in error 3021.
    const QString kinds = sale ? QStringLiteral("S") : QStringLiteral("PR");
    // A field line is read from Invoice alone, while any other type must also have an M movement
    // linked to the line; without one the join is empty and 3021 is raised.
    jet::RecordsetPtr rsLine =
        field ? ProfitRecOpen(QStringLiteral("SELECT * FROM Invoice WHERE InvID = %1 AND InvType LIKE '[%2]' ")
                                  .arg(lineID)
                                  .arg(kinds))
              : ProfitRecOpen(QStringLiteral("SELECT * FROM Invoice INNER JOIN Movements ON Invoice.InvID = "
                                             "Movements.MoveInvID WHERE InvID = %1 AND InvType LIKE '[%2]' AND "
                                             "MoveType = 'M' ")
                                  .arg(lineID)
                                  .arg(kinds));
    if (rsLine->EOF_()) {
        rsLine->Close();
        ProfitRecNoRow(source);
    }
    const std::int32_t stkID = vb::NzLng((*rsLine)(QStringLiteral("InvStkID")));
    const double lineNet = ProfitRecNumber((*rsLine)(QStringLiteral("InvNet")));
    const vb::Date lineDate = vb::CDate((*rsLine)(QStringLiteral("InvDate")));
    const vb::Variant lineQty = (*rsLine)(QStringLiteral("InvQty"));
    const vb::Date moveDate = field ? lineDate : vb::CDate((*rsLine)(QStringLiteral("MoveDate")));
    rsLine->Close();
    const bool noTag = !field && ProfitRecText(xavora::pf->GetLSField(stkID, QStringLiteral("LSDeleteInd"))).trimmed()
                                     == QLatin1String("N");

    // Rewrites the sale's profit row. The value is passed as a function so that it is worked out
    // only when it will be stored. The flag must decides whether a missing row is an error (a sale
    // being valued) or is quietly passed over (a purchase looking for a sale).
    auto setValue = [&](std::int32_t saleStkID, std::int32_t saleID, const vb::Date& saleDate,
                        const vb::Variant& saleQty, bool must, auto&& value) {
        jet::RecordsetPtr rs = ProfitRecSaleRow(saleStkID, saleID);
        if (rs->EOF_()) {
            rs->Close();
            if (must) ProfitRecNoRow(source);
            return;
        }
        rs->Edit();
        rs->Fields(QStringLiteral("UseDate")).SetValue(saleDate);
        rs->Fields(QStringLiteral("UseQtyPerDay")).SetValue(ProfitRecNumber(saleQty));
        // Diary types keep the value ProfitRecWrite gave them; only their date and quantity are
        // refreshed.
        if (!diary && (blnForce || saleDate > lastYE)) rs->Fields(QStringLiteral("UseValue")).SetValue(value());
        rs->Update();
        rs->Close();
    };

    if (sale) {
        double share = 1.0;
        double cost = 0.0;
        if (!diary) {
            jet::RecordsetPtr rsPurchase;
            if (field) {
                // A field that was split off has no purchase of its own, so the purchase is looked
                // up on its oldest ancestor and shared by area: 10 out of 40 gives 0.25. A
                // recorded whole area of 0 gives a share of 0, which also avoids dividing by it,
                // and a part larger than the whole is held at 1.
                const std::int32_t root = xavora::pf->GetMostAncientDam(stkID);
                const std::int32_t bought = root > 0 ? root : stkID;
                if (bought != stkID) {
                    const double whole = ProfitRecNumber(xavora::pf->GetLSField(bought, QStringLiteral("LSIACSArea")));
                    const double part = ProfitRecNumber(xavora::pf->GetLSField(stkID, QStringLiteral("LSIACSArea")));
                    share = whole == 0 ? 0.0 : std::min(1.0, part / whole);
                }
                // Descending order with TOP 1 gives the latest purchase on or before the sale
                // date, so a field bought twice is costed at the purchase that preceded this sale.
                rsPurchase = ProfitRecOpen(QStringLiteral("SELECT TOP 1 * FROM Invoice WHERE InvDate <=%1 AND InvType "
                                                          "LIKE '[PR]' AND InvStkID = %2 ORDER BY InvDate Desc ")
                                               .arg(ulvshared::SqlDate(lineDate))
                                               .arg(bought));
            } else {
                rsPurchase = ProfitRecOpen(QStringLiteral("SELECT TOP 1 * FROM Movements INNER JOIN Invoice ON "
                                                          "Invoice.InvID = Movements.MoveInvID WHERE MoveType = 'M' AND "
                                                          "MoveDate <=%1 AND InvType LIKE '[PR]' AND MoveLSID = %2 "
                                                          "ORDER BY MoveDate Desc ")
                                               .arg(ulvshared::SqlDate(moveDate))
                                               .arg(stkID));
            }
            const bool found = !rsPurchase->EOF_();
            const double purchaseNet = found ? ProfitRecNumber((*rsPurchase)(QStringLiteral("InvNet"))) : 0.0;
            rsPurchase->Close();
            // An animal bred on the farm was never bought: it cost nothing.
            if (!found && field)
                vb::Raise(22424, source, QStringLiteral("Cannot Locate Purchase Record of Ani/Field"));
            // An animal whose LSDeleteInd is N costs nothing even when a purchase line was found.
            cost = noTag ? 0.0 : purchaseNet;
        }
        // The shared cost is rounded to two decimals before the net is taken off. Bought for 1000,
        // with 10 of 30 sold for 400: 333.33 - 400 = -66.67. A gain is thus stored as a negative
        // value and a loss as a positive one.
        setValue(stkID, lineID, lineDate, lineQty, true,
                 [&] { return std::round(cost * share * 100.0) / 100.0 - lineNet; });
        return;
    }

    // A diary sale's value does not depend on a purchase, so there is nothing to work out again.
    if (diary) return;
    // A field's sale must be dated after the purchase, whereas an animal's may fall on the same
    // day as its purchase movement. Ascending order picks the first such sale.
    jet::RecordsetPtr rsSale =
        field ? ProfitRecOpen(QStringLiteral("SELECT TOP 1 * FROM Invoice WHERE InvDate >%1 AND InvType LIKE 'S' AND "
                                             "InvStkID = %2 ORDER BY InvDate Asc ")
                                  .arg(ulvshared::SqlDate(lineDate))
                                  .arg(stkID))
              : ProfitRecOpen(QStringLiteral("SELECT TOP 1 * FROM Movements INNER JOIN Invoice ON Invoice.InvID = "
                                             "Movements.MoveInvID WHERE MoveType = 'M' AND MoveDate >=%1 AND InvType "
                                             "LIKE 'S' AND MoveLSID = %2 ORDER BY MoveDate Asc ")
                                  .arg(ulvshared::SqlDate(moveDate))
                                  .arg(stkID));
    if (rsSale->EOF_()) {
        rsSale->Close();
        return;
    }
    const std::int32_t saleStkID = vb::NzLng((*rsSale)(QStringLiteral("InvStkID")));
    const std::int32_t saleID = vb::NzLng((*rsSale)(QStringLiteral("InvID")));
    // This purchase's net is used whole, with no share by area, because the sale was searched
    // under the same stock id: bought for 600 and sold for 900 gives -300.
    const double saleNet = ProfitRecNumber((*rsSale)(QStringLiteral("InvNet")));
    const vb::Date saleDate = vb::CDate((*rsSale)(QStringLiteral("InvDate")));
    const vb::Variant saleQty = (*rsSale)(QStringLiteral("InvQty"));
    rsSale->Close();
    // A sale recorded without a profit record has nothing to value again.
    setValue(saleStkID, saleID, saleDate, saleQty, false, [&] { return lineNet - saleNet; });
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

// Places the line among all lines of its stock id, then applies the rules of its stock type. The
// result depends only on reasons found in this call: warnings never make it False, nor does text
// already in strReasons.
bool DSIL(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, std::int32_t lngInvID, QString& strWarnings,
          QString& strReasons, forms::Form* /*frmOwner*/, bool /*blnCheck*/, bool /*blnConfirm*/)
{
    (void)rsPayments;
    const QString source = QStringLiteral("DSIL");
    const QString lost = QStringLiteral("Cannot Locate Required Invoice Line");
    // Moves rsLines onto the line; the fields read below would belong to another line without it.
    if (!rsLines || !xavora::DAO_ADO->AlignDAORS(rsLines, QString::number(lngInvID), QStringLiteral("InvID")))
        vb::Raise(89991, source, lost);
    const std::int32_t stkID = vb::NzLng((*rsLines)(QStringLiteral("InvStkID")));
    const QString nominal = ProfitRecText((*rsLines)(QStringLiteral("InvNom"))).trimmed();
    const QString invType = ProfitRecText((*rsLines)(QStringLiteral("InvType"))).trimmed();
    const QString batch = ProfitRecText((*rsLines)(QStringLiteral("InvBatchNo"))).trimmed();
    const QString type =
        nominal.isEmpty() ? QString() : xavora::pf->GetNominalField(nominal, QStringLiteral("NomStkType"), true).trimmed();
    const bool diary = !type.isEmpty() && xavora::pf->IsAniTypeDiary(type);
    const QString kind = type.left(1);
    const bool individual = kind == QLatin1String("B") || (kind == QLatin1String("S") && !diary);

    // Every line of the stock id, in order, and where this one stands.
    const bool byMovement = kind == QLatin1String("B") ||
                            (kind != QLatin1String("Z") && kind != QLatin1String("F") && !diary);
    // The condition on MoveType drops lines without a movement, despite the LEFT JOIN, so an
    // animal line lacking its M movement is not counted and ends in 89992. MoveSubType settles the
    // order of movements on the same day.
    jet::RecordsetPtr rsAll = ProfitRecOpen(
        byMovement ? QStringLiteral("SELECT * FROM Invoice LEFT JOIN Movements ON Invoice.InvID = Movements.MoveInvID "
                                    "WHERE Invoice.InvStkID = %1 AND Movements.MoveType = 'M' ORDER BY MoveDate ASC, "
                                    "MoveSubType ASC")
                         .arg(stkID)
                   : QStringLiteral("SELECT * FROM Invoice WHERE InvStkID = %1 ORDER BY InvDate ASC").arg(stkID));
    long count = 0;
    long at = -1;
    vb::Date moveDate;
    // Counts to the end even after the line is found, since the total is needed to tell whether it
    // is the last. Second of three lines: at is 1 and count 3, so it is neither the only one nor
    // the last. The first match is kept if the line appears twice.
    for (; !rsAll->EOF_(); rsAll->MoveNext(), ++count)
        if (at < 0 && vb::NzLng((*rsAll)(QStringLiteral("InvID"))) == lngInvID) {
            at = count;
            if (byMovement) moveDate = vb::CDate((*rsAll)(QStringLiteral("MoveDate")));
        }
    rsAll->Close();
    if (at < 0) vb::Raise(89992, source, lost);
    const bool only = count == 1;
    const bool last = at == count - 1;

    QString reasons, warnings;
    // Each reason is added with a comma in front; the one at the very start is taken off at the
    // end.
    auto reason = [&](const QString& text) { reasons += QLatin1Char(',') + text; };
    auto reasonWhen = [&](const QString& sql, const QString& text) {
        if (ProfitRecAny(sql)) reason(text);
    };
    // A line without a linked movement passes. Otherwise the message from CheckMovementReported
    // becomes a reason when that check returns False.
    auto movementCheck = [&] {
        jet::RecordsetPtr rs = ProfitRecOpen(
            QStringLiteral("SELECT * FROM Movements WHERE MoveLSID = %1 AND MoveType = 'M' AND MoveInvID = %2")
                .arg(stkID)
                .arg(lngInvID));
        const bool found = !rs->EOF_();
        const std::int32_t moveID = found ? vb::NzLng((*rs)(QStringLiteral("MoveID"))) : 0;
        rs->Close();
        if (!found) return;
        QString code, message;
        if (!Temp_Shared_Stuff::CheckMovementReported(QString::number(moveID), code, message, false, false))
            reason(message);
    };
    const bool bought = invType == QLatin1String("P") || invType == QLatin1String("R");
    const bool sold = invType == QLatin1String("S") || invType == QLatin1String("D");
    const QString unknownType = QStringLiteral("Unknown Invoice Type");

    // For Z items nothing found here blocks the deletion; the worst outcome is a warning.
    if (kind == QLatin1String("Z")) {
        if (bought && !batch.isEmpty()) {
            const bool used = ProfitRecAny(QStringLiteral("SELECT * FROM Usage WHERE UseDSID = %1 AND UseBatchNo = %2")
                                               .arg(stkID)
                                               .arg(ulvshared::SqlQuote(batch)));
            // No warning when another invoice line of the same item carries the same batch number,
            // as the usage can then still be traced to a purchase.
            if (used && !ProfitRecAny(QStringLiteral("SELECT * FROM Invoice WHERE InvStkID = %1 AND InvID <> %2 AND "
                                                     "InvBatchNo = %3 ")
                                          .arg(stkID)
                                          .arg(lngInvID)
                                          .arg(ulvshared::SqlQuote(batch))))
                warnings += QStringLiteral(",The Batch Number purchased on this Invoice has been used!");
        }
    } else if (kind == QLatin1String("F")) {
        // A field's purchase can go only when it is the field's sole invoice line and the field is
        // active, unused and without child fields. Each test adds its own reason, so several may
        // be reported together. A field's sale adds none.
        if (bought && only) {
            if (!ProfitRecText(xavora::pf->GetLSField(stkID, QStringLiteral("LSDeleteInd"))).trimmed().isEmpty())
                reason(QStringLiteral("Field is No Longer Active"));
            reasonWhen(QStringLiteral("SELECT * FROM Usage WHERE UseLSID = %1").arg(stkID),
                       QStringLiteral("Field has Usage Records"));
            reasonWhen(QStringLiteral("SELECT * FROM Livestock WHERE LSDamID = %1").arg(stkID),
                       QStringLiteral("Field has Current/Previous Child Fields"));
        } else if (bought) {
            reason(QStringLiteral("Another Invoice found against Field"));
        } else if (!sold) {
            reason(unknownType);
        }
    } else if (kind == QLatin1String("S") && diary) {
        if (!bought && !sold) reason(unknownType);
    } else if (individual) {
        // Two cases share these checks: the animal's only line, where its whole history counts,
        // and a re-purchase that is its latest line, where only records from that movement's date
        // on count. Earlier records belong to the previous ownership and do not hinder it.
        if (bought && (only || last)) {
            const QString since = only ? QString() : QStringLiteral(" AND Usage.UseDate >= %1 ").arg(ulvshared::SqlDate(moveDate));
            const QString moveSince =
                only ? QString() : QStringLiteral(" AND Movements.MoveDate >= %1 ").arg(ulvshared::SqlDate(moveDate));
            const QString after = only ? QString() : QStringLiteral(" On/After this Re-Purchase");
            reasonWhen(QStringLiteral("SELECT * FROM Usage WHERE UseType = 'U' AND UseLSID = %1").arg(stkID) + since,
                       QStringLiteral("Animal has Usage Records") + after);
            reasonWhen(QStringLiteral("SELECT * FROM Usage WHERE UseType = 'S' AND UseLSID = %1").arg(stkID) + since,
                       QStringLiteral("Animal has Subsidy Records") + after);
            // The movement made by this invoice line itself is left out, or every purchase would
            // block its own deletion.
            reasonWhen(QStringLiteral("SELECT * FROM Movements WHERE MoveLSID = %1 AND MoveType = 'M' AND MoveInvID <> %2")
                               .arg(stkID)
                               .arg(lngInvID) +
                           moveSince,
                       QStringLiteral("Animal has Extra Movement Records") + after);
            movementCheck();
        } else if (bought) {
            reason(QStringLiteral("Animal has Invoice Records after this one"));
        } else if (sold) {
            // The movement is checked even when a later line already blocks the sale, so both
            // reasons can be given at once.
            if (!last) reason(QStringLiteral("Animal has Invoice Records after this one"));
            movementCheck();
        } else {
            reason(unknownType);
        }
    } else {
        reason(QStringLiteral("Unknown Stock Type"));
    }

    // Appended to what the caller passed in: with "X" already there, ",A,B" makes "X,A,B"; with an
    // empty text the leading comma is dropped, leaving "A,B".
    strWarnings += warnings;
    strReasons += reasons;
    if (strWarnings.startsWith(QLatin1Char(','))) strWarnings.remove(0, 1);
    if (strReasons.startsWith(QLatin1Char(','))) strReasons.remove(0, 1);
    return reasons.isEmpty();
}

} // namespace Data_Handling
