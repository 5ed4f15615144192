// The settling of an accounts document and its payments.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/state/Identify.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Currency.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <map>
#include <tuple>
#include <vector>

// Nets the lines of an accounts document, merges its payments and rewrites every line's paid state
// and due date; smaller helpers read or mark one animal or movement and pick an area code.
// InvoiceChecker works on two open recordsets and writes only after the lines and then the
// payments have passed their matching checks. SettleLoneLineValues gives the same result for a
// single unpaid line without a recordset, and SettleLoneLine applies it to an edit buffer, so a
// change to the paid or due rules belongs in both places. InvoiceChecker shows its errors itself,
// while ChangeLSDeleteInd and GetMoveField raise theirs to the caller.
XAVORA_REGISTER_CLASS(UlvShared, Shared_Orvex_Data_Functions, Shared_Orvex_Data_Functions)

namespace {

// These three readers turn Null and Empty into an empty text, zero money and date serial 0, so a
// missing reference equals a blank one when lines are compared or payments grouped.
QString TextOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : v.ToString(); }
vb::Currency MoneyOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? vb::Currency() : vb::CCur(v); }
double SerialOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : vb::CDate(v).serial; }

struct Line {
    std::int32_t id;
    QString type;
};

struct Payment {
    std::int32_t id;
    std::int32_t invId;
    vb::Currency amount;
};

} // namespace

void Shared_Orvex_Data_Functions::InvoiceChecker(const jet::RecordsetPtr& rsInv, jet::RecordsetPtr& rsPay,
                                                 vb::Date dtmDueDateIn, const QString& strPayMarkerIn)
{
    try {
        Declarations& g = ulvshared::G();
        // Without lines there is nothing to settle, and the payments are left untouched.
        if (!rsInv || (rsInv->BOF_() && rsInv->EOF_())) return;

        // The lines: one customer, date and reference.
        std::vector<Line> lines;
        rsInv->MoveFirst();
        // The first line sets the customer, date and reference that the others must match, and
        // also the starting main type, so the order of rsInv matters.
        const vb::Variant naid = rsInv->Fields("InvNAID").Value();
        const double date = SerialOf(rsInv->Fields("InvDate").Value());
        const QString ref = TextOf(rsInv->Fields("InvRef").Value());
        QString mainType = TextOf(rsInv->Fields("InvType").Value());
        vb::Currency total;
        for (; !rsInv->EOF_(); rsInv->MoveNext()) {
            if (vb::CLng(rsInv->Fields("InvNAID").Value()) != vb::CLng(naid) ||
                SerialOf(rsInv->Fields("InvDate").Value()) != date || TextOf(rsInv->Fields("InvRef").Value()) != ref)
                throw vb::Error(4351, QStringLiteral("Invoice Checker"), QStringLiteral("Supplied Invoice Lines do not match"));
            const Line line{vb::CLng(rsInv->Fields("InvID").Value()), TextOf(rsInv->Fields("InvType").Value())};
            const vb::Currency amount =
                MoneyOf(rsInv->Fields("InvNet").Value()) + MoneyOf(rsInv->Fields("InvVAT").Value());
            // A first line P of 100 with an S line of 30 gives 70. P of 30 with S of 100 gives
            // -70, which the step after the loop turns into an S document of 70.
            total += line.type == mainType ? amount : -amount;
            lines.push_back(line);
        }
        if (total < vb::Currency()) {
            if (mainType == QLatin1String("P")) mainType = QStringLiteral("S");
            else if (mainType == QLatin1String("S")) mainType = QStringLiteral("P");
            total = -total;
        }
        // Looked up after the main type may have changed. It stays 0 when no line has the new
        // type: a lone P line of -50 becomes an S document of 50 without an S line.
        std::int32_t hookId = 0;
        for (const Line& l : lines)
            if (l.type == mainType) {
                hookId = l.id;
                break;
            }
        const auto lineOf = [&lines](std::int32_t id) -> const Line* {
            for (const Line& l : lines)
                if (l.id == id) return &l;
            return nullptr;
        };

        // The payments, grouped by nominal, date, reference and reconciliation mark.
        using Key = std::tuple<QString, double, QString, QString>;
        std::map<Key, std::vector<Payment>> groups;
        // The map sorts by key, so this list keeps the groups in the order rsPay delivers them.
        // Within a group the first payment read is the one that is kept.
        std::vector<Key> order;
        const bool anyPayments = rsPay && !(rsPay->BOF_() && rsPay->EOF_());
        if (anyPayments) {
            // All payments are copied and checked before one is edited, because the merging below
            // moves the cursor with FindFirst and deletes rows.
            for (rsPay->MoveFirst(); !rsPay->EOF_(); rsPay->MoveNext()) {
                const Payment p{vb::CLng(rsPay->Fields("PayID").Value()), vb::CLng(rsPay->Fields("PayInvID").Value()),
                                MoneyOf(rsPay->Fields("PayAmnt").Value())};
                if (!lineOf(p.invId))
                    throw vb::Error(4352, QStringLiteral("Invoice Checker"),
                                    QStringLiteral("One or more Payments don't match Invoices Supplied"));
                const Key key{TextOf(rsPay->Fields("PayNom").Value()), SerialOf(rsPay->Fields("PayDate").Value()),
                              TextOf(rsPay->Fields("PayRef").Value()), TextOf(rsPay->Fields("PayBRec").Value())};
                if (!groups.count(key)) order.push_back(key);
                groups[key].push_back(p);
            }
        }

        // One payment per group on the first line of the main type.
        vb::Currency paid;
        for (const Key& key : order) {
            const std::vector<Payment>& group = groups[key];
            vb::Currency amount, asHooked;
            for (const Payment& p : group) {
                // amount counts in the sense of the main type, asHooked in the payments' own
                // signs. In a P document, 100 on a P line and 20 on an S line give 80 and 120.
                amount += lineOf(p.invId)->type == mainType ? p.amount : -p.amount;
                asHooked += p.amount;
            }
            // Added before the sign may be restored below, because the paid state compares with
            // the positive total. For the lone P line of -50, a payment of -50 counts as 50 paid
            // yet is stored as -50 again.
            paid += amount;
            // With no line of the main type the payment stays on its own line
            // and keeps its sign, so that settling the document again changes
            // nothing.
            if (hookId == 0) amount = asHooked;
            rsPay->FindFirst(QStringLiteral("PayID = %1").arg(group.front().id));
            if (rsPay->NoMatch())
                throw vb::Error(22201, QStringLiteral("InvoiceChecker"), QStringLiteral("Unable to re-locate Payment for Amend"));
            rsPay->Edit();
            rsPay->Fields("PayInvID").SetValue(hookId != 0 ? hookId : group.front().invId);
            rsPay->Fields("PayAmnt").SetValue(amount);
            if (!strPayMarkerIn.isEmpty()) rsPay->Fields("PayPRCreated").SetValue(strPayMarkerIn);
            rsPay->Update();
            // Starts at 1 because the first payment now carries the amounts of the whole group.
            for (size_t i = 1; i < group.size(); ++i) {
                rsPay->FindFirst(QStringLiteral("PayID = %1").arg(group[i].id));
                if (rsPay->NoMatch())
                    throw vb::Error(22201, QStringLiteral("InvoiceChecker"),
                                    QStringLiteral("Unable to re-locate Old Payment for Delete"));
                rsPay->Delete();
            }
        }

        // The paid state and due date of every line.
        QString state;
        // Against a total of 120, payments of 100 give P, 120 give F and 130 give O. Payments that
        // cancel out to zero still take this branch and give P, not N.
        if (anyPayments) state = paid < total ? QStringLiteral("P") : paid == total ? QStringLiteral("F") : QStringLiteral("O");
        else state = total != vb::Currency() ? QStringLiteral("N") : QStringLiteral("F");
        const bool settled = state == QLatin1String("F") || state == QLatin1String("O");
        const vb::Variant noDate = g.g_dtmPOTranDate;
        const double noDateSerial = SerialOf(noDate);
        // A second pass over the lines is needed, since the state depends on all lines and
        // payments together.
        for (rsInv->MoveFirst(); !rsInv->EOF_(); rsInv->MoveNext()) {
            const QString type = TextOf(rsInv->Fields("InvType").Value());
            rsInv->Edit();
            rsInv->Fields("InvPaidInd").SetValue(state);
            // A settled document loses the due date on lines of every type; otherwise only P and S
            // lines are touched and other types keep theirs.
            if (settled) {
                rsInv->Fields("InvDueDate").SetValue(noDate);
            } else if (type == QLatin1String("P") || type == QLatin1String("S")) {
                // Serial 0 means that no date was given. A due date already on the line then
                // stays, and only the no-date value gives way to the working date.
                if (dtmDueDateIn.serial != 0)
                    rsInv->Fields("InvDueDate").SetValue(dtmDueDateIn);
                else if (SerialOf(rsInv->Fields("InvDueDate").Value()) == noDateSerial)
                    rsInv->Fields("InvDueDate").SetValue(g.g_dtmToday);
            }
            rsInv->Update();
        }
        rsInv->MoveFirst();
        // Runs the payments query again so that the caller's recordset no longer holds the deleted
        // rows.
        if (anyPayments) rsPay->Requery();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    }
}

// rsNew must already be in AddNew or Edit, and the Update is left to the caller. The due date is
// read from the buffer first because its present value decides whether it changes.
void Shared_Orvex_Data_Functions::SettleLoneLine(jet::Recordset& rsNew, vb::Date dtmDueDateIn)
{
    vb::Variant paid, due = rsNew.Fields("InvDueDate").Value();
    const bool dueChanged = SettleLoneLineValues(rsNew.Fields("InvNet").Value(), rsNew.Fields("InvVAT").Value(),
                                                 rsNew.Fields("InvType").Value(), paid, due, dtmDueDateIn);
    rsNew.Fields("InvPaidInd").SetValue(paid);
    if (dueChanged) rsNew.Fields("InvDueDate").SetValue(due);
}

bool Shared_Orvex_Data_Functions::SettleLoneLineValues(const vb::Variant& vntNet, const vb::Variant& vntVAT,
                                                       const vb::Variant& vntType, vb::Variant& vntPaidInd,
                                                       vb::Variant& vntDueDate, vb::Date dtmDueDateIn)
{
    // The settling above for one line of the main type and no payments.
    Declarations& g = ulvshared::G();
    // A lone line is its own main type, so nothing is subtracted and only a zero sum settles it.
    // Net 100 with VAT -100 gives F; net -50 gives N, as the turned total of 50 does in
    // InvoiceChecker.
    const bool settled = MoneyOf(vntNet) + MoneyOf(vntVAT) == vb::Currency();
    vntPaidInd = settled ? QStringLiteral("F") : QStringLiteral("N");
    if (settled) {
        vntDueDate = g.g_dtmPOTranDate;
        return true;
    }
    const QString type = TextOf(vntType);
    if (type != QLatin1String("P") && type != QLatin1String("S")) return false;
    if (dtmDueDateIn.serial != 0) {
        vntDueDate = dtmDueDateIn;
        return true;
    }
    // The line has a due date of its own, which stays; false tells the caller that there is
    // nothing to write.
    if (SerialOf(vntDueDate) != SerialOf(g.g_dtmPOTranDate)) return false;
    vntDueDate = g.g_dtmToday;
    return true;
}

namespace {

// Stops at 2, which is enough to tell none, one and several apart, and leaves the cursor beyond
// the rows counted.
long CountRows(jet::Recordset& rs)
{
    long n = 0;
    for (; !rs.EOF_() && n < 2; rs.MoveNext()) ++n;
    return n;
}

} // namespace

bool Shared_Orvex_Data_Functions::ChangeLSDeleteInd(std::int32_t lngLSIDNo, const QString& strIndicator, bool blnKeepSold)
{
    jet::Database& db = *ulvshared::G().DBDll;
    const QString where = QStringLiteral(" FROM Livestock WHERE LSIDNo = ") + QString::number(lngLSIDNo);
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT LSDeleteInd") + where, jet::dbOpenSnapshot);
    // Checked before the update because the UPDATE may match no row when a sold animal keeps its
    // mark, and that still counts as success.
    const long n = CountRows(*rs);
    rs->Close();
    if (n != 1)
        vb::Raise(99191, QStringLiteral("ChangeLSDeleteInd"),
                  QStringLiteral("LSID ") + QString::number(lngLSIDNo) + QStringLiteral(" NOT Found or Multiple records returned"));
    QString sql = QStringLiteral("UPDATE Livestock SET LSDeleteInd = ") + ulvshared::SqlQuote(strIndicator)
                  + QStringLiteral(" WHERE LSIDNo = ") + QString::number(lngLSIDNo);
    // In SQL a Null compared with 'S' is not true, so without the IS NULL test an animal with no
    // mark would be passed over.
    if (blnKeepSold) sql += QStringLiteral(" AND (LSDeleteInd IS NULL OR LSDeleteInd <> 'S')");
    db.Execute(sql, jet::dbFailOnError);
    return true;
}

vb::Variant Shared_Orvex_Data_Functions::GetMoveField(std::int32_t lngMoveID, const QString& strFields)
{
    jet::Database& db = *ulvshared::G().DBDll;
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Movements"));
    QStringList names;
    for (const QString& part : strFields.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        // A field name cannot go in as a quoted literal, so it must be found in the table
        // definition before it enters the statement. A blank part, as from an empty strFields or a
        // trailing comma, is refused as well.
        if (name.isEmpty() || !td->Fields().Contains(name))
            vb::Raise(5, QStringLiteral("GetMoveField"), QStringLiteral("Not a field of Movements: ") + name);
        names << QLatin1Char('[') + name + QLatin1Char(']');
    }
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT ") + names.join(QStringLiteral(", "))
                                                + QStringLiteral(" FROM Movements WHERE MoveID = ") + QString::number(lngMoveID),
                                            jet::dbOpenSnapshot);
    if (CountRows(*rs) != 1) {
        rs->Close();
        vb::Raise(35425, QStringLiteral("GetMoveField"),
                  QStringLiteral("Multiple or No Records returned for MoveID ") + QString::number(lngMoveID));
    }
    // CountRows has moved past the row, so the cursor must go back before the fields are read.
    rs->MoveFirst();
    vb::Variant result;
    // A single name returns the bare value, not an array of one.
    if (names.size() == 1) {
        result = rs->Fields(0L).Value();
    } else {
        vb::VariantArray values;
        for (long i = 0; i < names.size(); ++i) values.push_back(rs->Fields(i).Value());
        result = vb::Variant(std::move(values));
    }
    rs->Close();
    return result;
}

void Shared_Orvex_Data_Functions::SetDefaultArea(QString& strArea, const QString& strOtherMode)
{
    Declarations& g = ulvshared::G();
    static const QStringList ownModes{QStringLiteral("OZRImA"), QStringLiteral("OZRImR"), QStringLiteral("EXPR"),
                                      QStringLiteral("EXPA"),   QStringLiteral("EXPEI"),  QStringLiteral("XavSL"),
                                      QStringLiteral("QM")};
    // Tested ahead of the licence chain, so these modes give OT even when ACC is licensed. LM or
    // MM without its level falls through to the chain.
    if (ownModes.contains(strOtherMode) || (strOtherMode == QLatin1String("LM") && g.g_intLMLevel > 0)
        || (strOtherMode == QLatin1String("MM") && g.g_intMMLevel > 0))
        strArea = QStringLiteral("OT");
    else if (g.g_intACCLevel > 0) strArea = QStringLiteral("ACC");
    else if (g.g_intBMLevel > 0) strArea = QStringLiteral("BM");
    else if (g.g_intFMLevel > 0) strArea = QStringLiteral("FM");
    else if (g.g_intSMLevel > 0) strArea = QStringLiteral("SM");
    else if (g.g_intDBLevel > 0) strArea = QStringLiteral("OT");
    else strArea = QStringLiteral("DS");
    g.g_strLastArea = strArea;
}

std::int32_t Shared_Orvex_Data_Functions::GetNOTRECORDEDNAID(bool blnControlLocked)
{
    return ulvshared::PF().GetNOTRECORDEDNAID(blnControlLocked);
}
