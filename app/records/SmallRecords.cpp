// FEPA records, quantity texts and the release of ledger-members payments.
#include "app/records/SmallRecords.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace {

// Adds and amends FEPA rows, releases LMInvoices rows from a payment, and reads or rewrites the
// quantity at the start of a text. New FEPA numbers come from a counter in the Control record, so
// AddFEPARecord works under the Control lock, taking it only when it is not already held. The text
// functions share MatchQuantityText, which splits number from unit, and ItemConversion, which
// turns units of use into units of purchase.
jet::Database& SmallRecordsDb() { return *xavora::g_dbDataSet; }

// The order matters: element n of the caller's array goes into entry n - 1, and element 0 is not
// read.
const char* const kFEPAFields[] = {"FEWeather", "FEWind", "FEAppRate", "FETimeIn", "FETimeOut", "FEGrowth",
                                   "FELeraps", "FELERAPSOnly"};

void WriteFEPAFields(const jet::RecordsetPtr& rs, const vb::VariantArray& vntFEPA)
{
    // Elements 7 and 8 only when the array has more than six.
    const int count = int(vntFEPA.size()) - 1 > 6 ? 8 : 6;
    // An array of 7 (elements 0 to 6) writes six fields; one of 8 writes all eight, with the
    // missing element 8 stored as Null.
    for (int n = 1; n <= count; ++n) {
        const vb::Variant v = n < int(vntFEPA.size()) ? vntFEPA[std::size_t(n)] : vb::Variant();
        rs->Fields(QString::fromLatin1(kFEPAFields[n - 1])).SetValue(v.IsEmpty() ? vb::Variant::Null() : v);
    }
    xavora::DAO_ADO->NoNullRecordLine(rs);
}

// The quantity pattern: a leading number (minus sign, thousands commas,
// decimals) with its spaces, then the unit words.
struct QuantityMatch {
    bool matched = false;
    double number = 0;
    QString rest;
};
QuantityMatch MatchQuantityText(const QString& text)
{
    // Group 1 takes the number with its trailing spaces, group 4 the rest, line breaks included:
    // "1,250.5 kg bags" gives 1250.5 and "kg bags". The pattern is tied to the start, so "about 5
    // bags" does not match.
    static const QRegularExpression re(QStringLiteral("^ *(-?\\d+(,\\d\\d\\d)*(\\.\\d+)? *)(.*)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    QuantityMatch m;
    const QRegularExpressionMatch found = re.match(text);
    if (!found.hasMatch()) return m;
    m.matched = true;
    m.number = found.captured(1).trimmed().remove(QLatin1Char(',')).toDouble();
    m.rest = found.captured(4);
    return m;
}

// The item's units of use in one unit of purchase (1 without an item or
// for a factor of 0).
double ItemConversion(std::int32_t lngDSIDNo)
{
    if (lngDSIDNo == 0) return 1;
    const vb::Variant conv = xavora::pf->GetDSField(lngDSIDNo, QStringLiteral("DSUoMConv"));
    if (conv.IsEmpty() || conv.IsNull()) return 1;
    const double f = vb::NzDbl(conv);
    // Callers divide by the result, so it must never be 0.
    return f == 0 ? 1 : f;
}

// Narrowed to single precision first, so the text does not show the extra digits of a double.
QString QuantityText(double q) { return vb::CStr(vb::Variant(static_cast<float>(q))); }

// Only the first word of the rest counts as the unit. An empty strUnit takes it, the same unit
// leaves it unchanged, and a different one, or none at all, turns it into "Various", which then
// stays.
void FoldUnit(const QString& rest, QString& strUnit)
{
    const QString first = rest.trimmed().section(QLatin1Char(' '), 0, 0);
    const QString word = first.isEmpty() ? QString() : xavora::pf->DoPlural(2, first, true);
    strUnit = (!strUnit.isEmpty() && strUnit != word) ? QStringLiteral("Various") : word;
}

} // namespace

namespace DataBase_Update_Functions {

std::int32_t AddFEPARecord(const vb::VariantArray& vntFEPA, jet::RecordsetPtr& rsFEPA)
{
    auto& g = *xavora::g;
    // A caller adding several records may hold the lock already; it is then neither taken again
    // nor released here.
    const bool lockHeld = g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() > 0 && g.g_rsControl;
    bool ownLock = false;
    bool adding = false;
    try {
        if (!lockHeld) {
            if (!xavora::pf->LockControl(QStringLiteral("Add FEPA Record"), g.g_strPCID, true))
                vb::Raise(3260, QStringLiteral("AddFEPARecord"), QStringLiteral("Unable to lock the Control record"));
            // Set only once the lock is obtained, so the error path does not release one it never
            // took.
            ownLock = true;
        }
        const jet::RecordsetPtr rsControl = g.g_rsControl;
        rsControl->MoveFirst();
        std::int32_t id = vb::NzLng((*rsControl)(QStringLiteral("CFNextFEPAID")));
        if (id < 1) id = 1;
        // Numbers start at 1, so this opens an updatable recordset without rows. It stays open in
        // rsFEPA for the caller to pass in again.
        if (!rsFEPA)
            rsFEPA = SmallRecordsDb().OpenRecordset(QStringLiteral("SELECT * FROM FEPA WHERE FEID = -1"),
                                                    jet::dbOpenDynaset);
        rsFEPA->AddNew();
        adding = true;
        rsFEPA->Fields(QStringLiteral("FEID")).SetValue(id);
        WriteFEPAFields(rsFEPA, vntFEPA);
        rsFEPA->Update();
        adding = false;
        rsControl->Edit();
        // With 7 in the counter the record gets 7 and 8 is stored for the next one.
        rsControl->Fields(QStringLiteral("CFNextFEPAID")).SetValue(id + 1);
        rsControl->Update();
        if (ownLock) xavora::pf->UnlockControl();
        return id;
    } catch (const vb::Error& e) {
        // Drops the unfinished record, then any pending edit of Control, then the lock. Errors in
        // these steps are swallowed so that the first one is the one shown; the caller gets 0.
        if (adding && rsFEPA) {
            try { rsFEPA->CancelUpdate(); } catch (const vb::Error&) {}
        }
        if (g.g_rsControl && g.g_rsControl->EditMode() != 0) {
            try { g.g_rsControl->CancelUpdate(); } catch (const vb::Error&) {}
        }
        if (ownLock) {
            try { xavora::pf->UnlockControl(); } catch (const vb::Error&) {}
        }
        ErrorHandling::ShowHandledError(e, QStringLiteral("AddFEPARecord"));
        return 0;
    }
}

// rsFEPA must already stand on the row to change. A failure while writing cancels the edit before
// it is passed on, so the recordset is not left in edit mode.
bool AmendFEPARecord(const vb::VariantArray& vntFEPA, const jet::RecordsetPtr& rsFEPA)
{
    try {
        rsFEPA->Edit();
        try {
            WriteFEPAFields(rsFEPA, vntFEPA);
            rsFEPA->Update();
        } catch (...) {
            try { rsFEPA->CancelUpdate(); } catch (const vb::Error&) {}
            throw;
        }
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowHandledError(e, QStringLiteral("AmendFEPARecord"));
        return false;
    }
}

void ClearLMInvoicePayment(std::int32_t lngPayID)
{
    jet::RecordsetPtr rs = SmallRecordsDb().OpenRecordset(
        QStringLiteral("SELECT * FROM LMInvoices WHERE LMStatus = %1 OR LMSPaid = %1").arg(lngPayID),
        jet::dbOpenDynaset);
    for (; !rs->EOF_(); rs->MoveNext()) {
        rs->Edit();
        // The two columns are tested separately because the query matches either: for payment 12,
        // a row with LMStatus 12 and LMSPaid 5 becomes -1 and 5.
        if (vb::NzLng(rs->Fields(QStringLiteral("LMStatus")).Value()) == lngPayID)
            rs->Fields(QStringLiteral("LMStatus")).SetValue(-1);
        if (vb::NzLng(rs->Fields(QStringLiteral("LMSPaid")).Value()) == lngPayID)
            rs->Fields(QStringLiteral("LMSPaid")).SetValue(-2);
        rs->Update();
    }
    rs->Close();
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

QString StripMatchingQuantity(const QString& strText, float sngQty, std::int32_t lngDSIDNo)
{
    if (strText.isEmpty()) return QString();
    const QuantityMatch m = MatchQuantityText(strText);
    if (!m.matched) return strText;
    const double conv = ItemConversion(lngDSIDNo);
    // Compared in single precision, as sngQty is a float and 0.1 read as a double would not equal
    // it. With 500 and a conversion of 25, "20 bags" becomes "bags", while "30 bags" is returned
    // unchanged.
    return static_cast<float>(m.number) == static_cast<float>(sngQty / conv) ? m.rest : strText;
}

QString ReplaceQuantityInText(const QString& strText, float sngOld, float sngNew, std::int32_t lngDSIDNo)
{
    if (strText.isEmpty()) return QString();
    const QuantityMatch m = MatchQuantityText(strText);
    if (!m.matched) return QuantityText(sngNew) + QLatin1Char(' ') + strText;
    const double conv = ItemConversion(lngDSIDNo);
    // A number that differs from the old quantity is left alone. With a conversion of 25, going
    // from 500 to 750 turns "20 bags" into "30 bags" but leaves "18 bags" as it is.
    if (static_cast<float>(m.number) != static_cast<float>(sngOld / conv)) return strText;
    return QuantityText(sngNew / conv) + QLatin1Char(' ') + m.rest;
}

float ParseQuantityText(const QString& strText, QString& strUnit)
{
    if (strText.isEmpty()) return 0;
    const QuantityMatch m = MatchQuantityText(strText);
    // Without a leading number the result is 0 and strUnit is untouched, whereas "0 bags" also
    // gives 0 but does fold in its unit.
    if (!m.matched) return 0;
    FoldUnit(m.rest, strUnit);
    return static_cast<float>(m.number);
}

// Called for one text after another with the same strUnit, it ends with the common unit, or
// "Various" when they differ; texts without a leading number are passed over.
void AccumulateQuantityUnit(const QString& strText, QString& strUnit)
{
    if (strText.isEmpty()) return;
    const QuantityMatch m = MatchQuantityText(strText);
    if (m.matched) FoldUnit(m.rest, strUnit);
}

} // namespace Data_Handling
