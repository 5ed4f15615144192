// Customers: lists of parties for the screens, new customers with the next
// number, and the placeholder row of a party that was not recorded.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace {

// LoadCustomers recognises this error by its number in its catch block, so the number here and the
// one tested there must change together.
[[noreturn]] void invalidCustomerCall()
{
    vb::Raise(vb::vbObjectError + 1002, QStringLiteral("UlvShared:PublicFunctions:LoadCustomers"),
              QStringLiteral("Invalid Call on Loading Customer List"));
}

// The customer numbers of a list "12, 15" as they stand in the SQL; anything
// but whole numbers is refused.
QString numberList(const vb::Variant& v)
{
    // The list goes into IN (...) without quotes, so this pattern decides what reaches the SQL.
    // "12, 15" and "-1" pass; "12," and "12;15" are refused.
    static const QRegularExpression re(QStringLiteral(R"(^\s*-?\d+\s*(,\s*-?\d+\s*)*$)"));
    // A numeric variant goes through CLng first, so that it is written as a whole number.
    const QString text = v.IsNumericType() ? QString::number(vb::CLng(v)) : v.ToString();
    if (!re.match(text).hasMatch()) invalidCustomerCall();
    return text;
}

bool listHolds(const QString& list, std::int32_t id)
{
    // Items are compared as numbers and not as text, so 5 is not found in "15", and the spaces in
    // "12, 15" do not matter.
    for (const QString& item : list.split(QLatin1Char(',')))
        if (item.trimmed().toLongLong() == id) return true;
    return false;
}

} // namespace

// LoadCustomers compares this with UCase(Trim(NABusName)), so the trimming and upper case here
// must match that expression. The setting overrides the built-in name.
QString PublicFunctions::MakerBusinessName()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Customers"), QStringLiteral("MakerBusinessName"),
                          QStringLiteral("XAVORA SOFTWARE LTD"))
        .trimmed()
        .toUpper();
}

// Builds one SELECT from the switches and opens it. Numbers without type letters give a plain list
// of those rows; all other calls go through the column and condition building below. rsOut is
// assigned only at the very end, so after a vb::Error it still holds what the caller passed in.
void PublicFunctions::LoadCustomers(jet::RecordsetPtr& rsOut, const QString& strType, bool blnDynaset,
                                    const vb::Variant& vntNAIDs, const QString& strExclude, bool blnIncAddressFields,
                                    bool blnIncSupplierInfo, bool blnIncFieldsForGetParams, bool blnIncDispName,
                                    bool blnSortHomeToTop, const QString& strUserRefPrefix, bool blnIncHomeAlways,
                                    bool blnIncBankDetails, bool blnIncContactDetails, bool blnIncStatementMode,
                                    bool blnIncEmail, bool blnExcludeUlvor)
{
    try {
        const QString home = QString::number(g->g_lngHomeNAID);
        // Later on, given means that naids holds at least one number and may be placed in an IN
        // list.
        bool given = !vntNAIDs.IsEmpty() && !vntNAIDs.IsNull();
        QString naids = given ? numberList(vntNAIDs) : QString();
        const QString maker = MakerBusinessName();

        // Home and maker rows.
        if (!given && blnIncHomeAlways) {
            // With type letters the home row is added to the rows they select; without them the
            // home row is the whole result.
            naids = home;
            given = true;
        }
        // A maker row asked for by its number must not be filtered out again, so finding it in the
        // list switches the exclusion off.
        if (given && blnExcludeUlvor) {
            auto rsMaker = db().OpenRecordset(QStringLiteral("SELECT NAID FROM Customers WHERE UCase(Trim(NABusName)) = ")
                                                  + ulvshared::SqlQuote(maker),
                                              jet::dbOpenSnapshot);
            // MakerBusinessName may match no customer; the number is then 0 instead of a read from
            // an empty recordset.
            const std::int32_t makerID =
                (rsMaker->BOF_() && rsMaker->EOF_()) ? 0 : vb::CLng(rsMaker->Fields(0).Value());
            rsMaker->Close();
            if (listHolds(naids, makerID)) blnExcludeUlvor = false;
        }
        // Home is appended only when it is not listed yet: "12,15" with home 3 becomes "12,15,3".
        if (given && blnIncHomeAlways && !listHolds(naids, g->g_lngHomeNAID)) naids += QStringLiteral(",") + home;

        // Type letters, commas allowed between them, any case.
        const QString valid = g->g_cnstValidCustTypes.ToString();
        QString types = strType;
        QString exclude = strExclude;
        types.remove(QLatin1Char(','));
        exclude.remove(QLatin1Char(','));
        types = types.toUpper();
        exclude = exclude.toUpper();
        // One unknown letter in either list refuses the whole call. The commas have to be gone by
        // now, or they would be checked as type letters too.
        for (QChar c : types + exclude)
            if (!valid.contains(c)) invalidCustomerCall();
        // A type letter anywhere in the record's types; a reference that starts with the prefix.
        auto hasLetter = [](QChar c) { return ulvshared::SqlQuote(QStringLiteral("*") + c + QStringLiteral("*")); };
        const QString prefix = strUserRefPrefix.trimmed();
        // With no prefix this is a bare "*", so the conditions below test prefix itself before
        // using it.
        const QString prefixLit = ulvshared::SqlQuote(prefix + QStringLiteral("*"));

        QString sql;
        // This form returns all columns as they stand in the table. The column switches, the
        // exclusions and the reference prefix play no part in it, and computed columns such as
        // NADispName are missing.
        if (given && types.isEmpty()) {
            sql = QStringLiteral("    SELECT ") + QStringLiteral("   * ") + QStringLiteral("FROM ")
                  + QStringLiteral("   Customers ") + QStringLiteral("WHERE ") + QStringLiteral("   NAID IN (") + naids
                  + QStringLiteral(") ");
        } else {
            QStringList cols{QStringLiteral("NAID"), QStringLiteral("NAName"), QStringLiteral("NAUserRef")};
            // The & operator treats Null as empty text, and trim removes the leading space left
            // when there is no reference.
            const QString dispName = QStringLiteral("trim(NAUserRef & ' ' & NABusName) AS NADispName");
            // These two columns carry the same sort values as the ORDER BY below: 0 for home and 1
            // for the others, then NASeq padded to three characters, so that "5" becomes "5  " and
            // the names start at the same position.
            const QStringList sortCols{QStringLiteral("iif(NAID = ") + home + QStringLiteral(", 0, 1) AS HomeNAIDSort"),
                                       QStringLiteral("left(NASeq & '   ', 3) & NABusName AS SeqBusNameSort")};
            const QStringList bank{QStringLiteral("NABankName"), QStringLiteral("NASortCode"), QStringLiteral("NAAccNo"),
                                   QStringLiteral("NAAccName"),  QStringLiteral("NAAutoRef"),  QStringLiteral("NABeneRef"),
                                   QStringLiteral("NADebitCard")};
            const QStringList supplier{QStringLiteral("NAInvType"), QStringLiteral("NADiscount")};
            // Some switches work in one branch only. blnIncEmail and the NAPayType column need the
            // address fields; blnIncFieldsForGetParams, blnIncContactDetails and
            // blnIncStatementMode have an effect only without them.
            if (blnIncAddressFields) {
                if (blnIncDispName) cols << dispName;
                cols << QStringLiteral("NABusName") << QStringLiteral("NAMAFFHold") << QStringLiteral("NARecType")
                     << QStringLiteral("NAAdd1") << QStringLiteral("NAAdd2") << QStringLiteral("NAVillage")
                     << QStringLiteral("NATown") << QStringLiteral("NACounty") << QStringLiteral("NAPostCode")
                     << QStringLiteral("NAComment") << QStringLiteral("NASeq");
                if (blnIncEmail) cols << QStringLiteral("NAEmailAdd");
                if (blnIncHomeAlways) cols << sortCols;
                if (blnIncBankDetails) cols << bank << QStringLiteral("NAPayType");
                if (blnIncSupplierInfo) cols << supplier;
            } else {
                if (blnIncDispName) cols << dispName << QStringLiteral("NATown");
                cols << QStringLiteral("NABusName") << QStringLiteral("NAMAFFHold") << QStringLiteral("NARecType")
                     << QStringLiteral("NASeq");
                if (blnIncSupplierInfo) cols << supplier;
                if (blnIncFieldsForGetParams)
                    cols << QStringLiteral("NAID AS Code") << QStringLiteral("NABusName AS FullDescription");
                if (blnIncHomeAlways) cols << sortCols;
                if (blnIncBankDetails) cols << bank;
                if (blnIncContactDetails)
                    cols << QStringLiteral("NAWorkTel") << QStringLiteral("NAHomeTel") << QStringLiteral("NAMobileTel")
                         << QStringLiteral("NAFaxTel") << QStringLiteral("NAEMailAdd");
                if (blnIncStatementMode) cols << QStringLiteral("NAStatementMode");
            }
            sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                  + QStringLiteral("   Customers ");

            // Type, numbers and reference prefix: the listed numbers pass whatever their type.
            if (given || !types.isEmpty()) {
                sql += QStringLiteral("WHERE (");
                // Each letter leaves a trailing OR, which either leads into the number list or is
                // cut off on the next line.
                for (QChar c : types) sql += QStringLiteral("Customers.NARecType LIKE ") + hasLetter(c) + QStringLiteral(" OR ");
                // Removes the four characters of " OR ". Without numbers there is at least one
                // type letter here, so there is something to cut: types S and D end as LIKE '*S*'
                // OR LIKE '*D*'.
                if (!given) sql.chop(4);
                else sql += QStringLiteral("Customers.NAID IN (") + naids + QStringLiteral(") ");
                sql += QStringLiteral(") ");
                if (!prefix.isEmpty()) {
                    sql += QStringLiteral("AND ") + QStringLiteral("   (") + QStringLiteral("   Customers.NAUserRef LIKE ")
                           + prefixLit + QStringLiteral(" OR ");
                    // The numbers are let through a second time, since the AND would otherwise
                    // drop a listed customer whose reference lacks the prefix.
                    if (!given) sql.chop(4);
                    else sql += QStringLiteral("Customers.NAID IN (") + naids + QStringLiteral(") ");
                    sql += QStringLiteral("   ) ");
                }
            }
            // Exclusions.
            if (!exclude.isEmpty() || blnExcludeUlvor) {
                // Starts the WHERE clause only if the block above has not done so; the test must
                // stay the exact opposite of the condition there.
                sql += (!given && types.isEmpty()) ? QStringLiteral("WHERE (") : QStringLiteral(" AND (");
                if (!exclude.isEmpty()) {
                    for (QChar c : exclude)
                        sql += QStringLiteral("Customers.NARecType NOT LIKE ") + hasLetter(c) + QStringLiteral(" AND ");
                    // Removes the five characters of the last " AND ". A row has to be free of
                    // every excluded letter, and this holds for the listed numbers as well.
                    sql.chop(5);
                    sql += QStringLiteral(") ");
                    if (!prefix.isEmpty())
                        sql += QStringLiteral("AND ") + QStringLiteral("   Customers.NAUserRef LIKE ") + prefixLit
                               + QStringLiteral(" ");
                }
                if (blnExcludeUlvor) {
                    // The exclusion letters have already closed their bracket, so the maker test
                    // opens its own. Without such letters it uses the one opened at the top of
                    // this block.
                    if (!exclude.isEmpty()) sql += QStringLiteral(" AND (");
                    sql += QStringLiteral("UCase(Trim(Customers.NABusName)) <> ") + ulvshared::SqlQuote(maker)
                           + QStringLiteral(") ");
                }
            }
        }
        sql += QStringLiteral("ORDER BY ");
        // Home sorts as 0 and everyone else as 1, ahead of the sequence and business name.
        if (blnSortHomeToTop) sql += QStringLiteral("   iif(Customers.NAID = ") + home + QStringLiteral(", 0,1), ");
        sql += QStringLiteral("   left(Customers.NASeq & '   ',3) & Customers.NABusName ");

        // A dynaset is for callers that edit the rows; a snapshot is read-only.
        auto rs = db().CreateQueryDef(QString(), sql)->OpenRecordset(blnDynaset ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
        // Going to the last row makes DAO count all rows, so RecordCount is complete for the
        // caller. An empty recordset has no row to move to, so it is skipped.
        if (!(rs->BOF_() && rs->EOF_())) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        rsOut = rs;
    } catch (const vb::Error& e) {
        // A call the list cannot be built for is told to the user as well, so
        // that it does not pass for an empty list.
        if (e.Number() > 0 || e.Number() == vb::vbObjectError + 1002) ErrorHandling::ShowErrorBox(e.Number(), e);
    }
}

void PublicFunctions::LoadDeliveryAddresses(jet::RecordsetPtr& /*rsOut*/, bool /*blnIncSupplierInfo*/,
                                            bool /*blnIncBankDetails*/, bool /*blnIncContactDetails*/,
                                            bool /*blnIncStatementMode*/, bool /*blnIncEmail*/)
{
}

// Saves the row the caller has begun with AddNew and filled in, and returns its number. The caller
// is expected to hold the control lock, as GetNOTRECORDEDNAID does, because the next number is
// read from and written back to the shared control row.
std::int32_t PublicFunctions::AddNewCustomer(const jet::RecordsetPtr& rsIn)
{
    if (!g->g_rsControl) vb::Raise(91, QStringLiteral("AddNewCustomer"));
    jet::Recordset& control = *g->g_rsControl;
    jet::Recordset& rs = *rsIn;
    // The control row is in edit from before the number is read until after the customer is saved.
    // If the save fails, Update is not reached and CFNextNA keeps its value.
    control.Edit();
    const std::int32_t naid = vb::CLng(control.Fields(QStringLiteral("CFNextNA")).Value());
    rs.Fields(QStringLiteral("NAID")).SetValue(vb::Variant(naid));

    // A delivery address carries the number of its row in its name.
    if (vb::NzStr(rs.Fields(QStringLiteral("NARecType")).Value()).contains(QLatin1Char('D'))) {
        const QString name = QStringLiteral("#") + QString::number(naid) + QStringLiteral(":")
                             + vb::NzStr(rs.Fields(QStringLiteral("NABusName")).Value());
        // The cut to 35 characters takes the end of the name, so the number in front survives: row
        // 120 named "Manor Farm" becomes "#120:Manor Farm".
        rs.Fields(QStringLiteral("NABusName")).SetValue(vb::Variant(name.left(35)));
    }
    // No group given (none or Null): the default customer group.
    if (vb::NzDbl(rs.Fields(QStringLiteral("NAGroup")).Value()) == 0.0) {
        // The default row of the customer groups; the flag is kept as "Y" or as yes/no.
        auto groups = db().OpenRecordset(
            QStringLiteral("SELECT SLGNo, SLGDFalt FROM StockLocGroup WHERE SLGType = 'X2' ORDER BY SLGNo"),
            jet::dbOpenSnapshot);
        // The first default row in SLGNo order wins. If none is flagged, NAGroup stays as it came.
        for (; !groups->EOF_(); groups->MoveNext()) {
            const vb::Variant flag = groups->Fields(1).Value();
            // Text must be exactly "Y" or "True"; any other type is read as yes/no, with Null
            // meaning no.
            const bool isDefault = flag.IsString() ? (flag.ToString() == QStringLiteral("Y") || flag.ToString() == QStringLiteral("True"))
                                                   : (!flag.IsNull() && vb::CBool(flag));
            if (isDefault) {
                rs.Fields(QStringLiteral("NAGroup")).SetValue(groups->Fields(0).Value());
                break;
            }
        }
        groups->Close();
    }
    // Empty fields of the new row take their defaults.
    DAO_ADO_Functions().NoNullRecordLine(rsIn);
    rs.Update();
    // After Update, DAO does not stand on the added row, so the bookmark moves there and the
    // caller can go on reading the new customer from rsIn.
    rs.SetBookmark(rs.LastModified());
    // The counter moves on only after the row has been saved: 120 used, 121 next.
    control.Fields(QStringLiteral("CFNextNA")).SetValue(vb::Variant(naid + 1));
    control.Update();
    return naid;
}

// Finds the placeholder by its business name and creates it the first time it is needed. A caller
// that already holds the control lock passes true, and the lock is then neither taken nor released
// here. The result is 0 when the row is missing and the lock cannot be had.
std::int32_t PublicFunctions::GetNOTRECORDEDNAID(bool blnControlLocked)
{
    // A dynaset, because the same recordset is used to add the row when the search finds nothing.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NABusName = 'Not Recorded'"),
                                 jet::dbOpenDynaset);
    std::int32_t result = 0;
    if (!(rs->BOF_() && rs->EOF_())) {
        result = vb::CLng(rs->Fields(QStringLiteral("NAID")).Value());
    } else {
        // tookLock records that the lock belongs to this call, so that only this call's own lock
        // is released below.
        const bool tookLock =
            !blnControlLocked && LockControl(QStringLiteral("Add New Customer"), QString(), false, true);
        if (blnControlLocked || tookLock) {
            rs->AddNew();
            rs->Fields(QStringLiteral("NABusName")).SetValue(vb::Variant(QStringLiteral("Not Recorded")));
            rs->Fields(QStringLiteral("NASeq")).SetValue(vb::Variant(QStringLiteral("X")));
            rs->Fields(QStringLiteral("NARecType")).SetValue(vb::Variant(QString()));
            try {
                // AddNewCustomer supplies the customer number and the remaining defaults, so only
                // the fields that mark the placeholder are set above.
                result = AddNewCustomer(rs);
            } catch (...) {
                // The lock taken here is not left behind by a failed save.
                if (tookLock) UnlockControl();
                // The error still goes to the caller, and the normal unlock below is skipped, so
                // the lock is released only once.
                throw;
            }
        }
        if (tookLock) UnlockControl();
    }
    rs->Close();
    return result;
}
