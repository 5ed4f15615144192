// The record layer's writes of invoice lines, profit records, fostering
// events, transfers and stock items.
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <exception>

namespace DataBase_Update_Functions {

namespace {

jet::Database& Db() { return *xavora::g_dbDataSet; }

const vb::Variant& At(const vb::VariantArray& a, int i)
{
    static const vb::Variant empty;
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}
bool Blank(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().isEmpty()); }
QString UpdateText(const vb::Variant& v) { return Blank(v) ? QString() : v.ToString(); }

// Sets a field when the value is given; a blank value leaves the field's
// default to the neutral-value rule.
void Put(const jet::RecordsetPtr& rs, const char* field, const vb::Variant& v)
{
    if (!Blank(v)) rs->Fields(QString::fromLatin1(field)).SetValue(v);
}
void PutText(const jet::RecordsetPtr& rs, const char* field, const vb::Variant& v, int maxLen)
{
    if (!Blank(v)) rs->Fields(QString::fromLatin1(field)).SetValue(UpdateText(v).left(maxLen));
}

// The Control counters a live batch counts: the value each would stand at in
// the row, and whether it differs from the row.
struct CountedNumber {
    const char* field;
    bool pending = false;
    std::int32_t next = 0;
};
struct ControlCount {
    bool live = false;
    CountedNumber numbers[2] = {{"CFNextInv"}, {"CFNextStockID"}};
    CountedNumber* Find(const QString& field)
    {
        if (!live) return nullptr;
        for (CountedNumber& n : numbers)
            if (field == QLatin1String(n.field)) return &n;
        return nullptr;
    }
};
ControlCount& controlCount()
{
    static ControlCount count;
    return count;
}

// Takes intCount numbers from the Control counter strField under the Control
// lock; gives the first.  Raises 3260 when the lock cannot be had.
std::int32_t TakeControlNumbers(const QString& strField, const QString& strProcess, int intCount = 1)
{
    if (!xavora::pf->LockControl(strProcess, xavora::g->g_strPCID, true))
        vb::Raise(3260, strProcess, QStringLiteral("Unable to lock the Control record"));
    if (CountedNumber* counted = controlCount().Find(strField)) {
        const std::int32_t first = counted->next < 1 ? 1 : counted->next;
        counted->next = first + intCount;
        counted->pending = true;
        xavora::pf->UnlockControl();
        return first;
    }
    std::int32_t first = 0;
    try {
        const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
        first = vb::NzLng((*rs)(strField));
        if (first < 1) first = 1;
        rs->Edit();
        rs->Fields(strField).SetValue(first + intCount);
        rs->Update();
    } catch (...) {
        xavora::pf->UnlockControl();
        throw;
    }
    xavora::pf->UnlockControl();
    return first;
}

jet::RecordsetPtr OpenForAdding(const QString& table)
{
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE False"),
                              jet::dbOpenDynaset);
}

void Requery(const jet::RecordsetPtr& rs)
{
    if (xavora::DAO_ADO->RSExistsNew(rs) || (rs && rs->Updatable())) {
        try { rs->Requery(); } catch (const vb::Error&) {}
    }
}

// Adds the Payments row of a paid line.
void AddPayment(std::int32_t lngInvID, const QString& strNom, const vb::Variant& vntDate, const vb::Variant& vntAmount,
                const vb::Variant& vntRef, const vb::Variant& vntBRec, const QString& strOrigin)
{
    jet::RecordsetPtr rs = OpenForAdding(QStringLiteral("Payments"));
    rs->AddNew();
    rs->Fields(QStringLiteral("PayInvID")).SetValue(lngInvID);
    PutText(rs, "PayNom", strNom, 4);
    Put(rs, "PayDate", vntDate);
    Put(rs, "PayAmnt", vntAmount);
    PutText(rs, "PayRef", vntRef, 10);
    Put(rs, "PayBRec", vntBRec);
    PutText(rs, "PayPRCreated", strOrigin, 1);
    xavora::DAO_ADO->NoNullRecordLine(rs);
    rs->Update();
    rs->Close();
}

} // namespace

ControlNumberBatch::ControlNumberBatch() : m_exceptions(std::uncaught_exceptions())
{
    ControlCount& counted = controlCount();
    auto& g = *xavora::g;
    if (counted.live || !g.g_dicControlLocked.isSet() || g.g_dicControlLocked->Count() < 1 || !g.g_rsControl) return;
    jet::RecordsetPtr rs =
        Db().OpenRecordset(QStringLiteral("SELECT CFNextInv, CFNextStockID FROM Control"), jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    counted = ControlCount();
    for (CountedNumber& n : counted.numbers) n.next = vb::NzLng((*rs)(QLatin1String(n.field)));
    rs->Close();
    counted.live = true;
    m_owner = true;
}

ControlNumberBatch::~ControlNumberBatch()
{
    if (!m_owner) return;
    if (std::uncaught_exceptions() == m_exceptions) {
        try {
            Write();
        } catch (...) {
        }
    }
    controlCount() = ControlCount();
}

void ControlNumberBatch::Write()
{
    if (!m_owner) return;
    ControlCount& counted = controlCount();
    QStringList sets;
    const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
    for (const CountedNumber& n : counted.numbers)
        if (n.pending) sets << QStringLiteral("%1 = %2").arg(QLatin1String(n.field)).arg(n.next);
    if (sets.isEmpty()) return;
    if (rs) {
        rs->Edit();
        for (const CountedNumber& n : counted.numbers)
            if (n.pending) rs->Fields(QLatin1String(n.field)).SetValue(n.next);
        rs->Update();
    } else {
        Db().Execute(QStringLiteral("UPDATE Control SET ") + sets.join(QStringLiteral(", ")), jet::dbFailOnError);
    }
    for (CountedNumber& n : counted.numbers) n.pending = false;
}

bool CountedControlNumber(const QString& strField, std::int32_t& lngNext)
{
    const CountedNumber* counted = controlCount().Find(strField);
    if (!counted) return false;
    lngNext = counted->next;
    return true;
}

bool CountControlNumber(const QString& strField, std::int32_t lngNext)
{
    CountedNumber* counted = controlCount().Find(strField);
    if (!counted) return false;
    counted->next = lngNext;
    counted->pending = true;
    return true;
}

bool AddNewInvoiceLine(vb::VariantArray& vntLine, const jet::RecordsetPtr& rsLines,
                       const jet::RecordsetPtr& rsPayments, const vb::Variant& /*vntValue*/, std::int32_t& lngNextNo,
                       const vb::VariantArray* /*vntQuantities*/, const QString& strOrigin, bool /*blnFlag*/,
                       const QString& strPayOrigin)
{
    if (vntLine.size() < 27) vntLine.resize(27);
    const QString type = UpdateText(vntLine[7]);
    const vb::Variant& claim = vntLine[17];
    if (!Blank(claim) && vb::CDbl(claim) >= 0 && type != QLatin1String("P") && type != QLatin1String("S"))
        vb::Raise(10021, QStringLiteral("Add Invoice Line"),
                  QStringLiteral("Invalid Vat Claim flag for Type '") + type + QStringLiteral("' Invoice"));

    const std::int32_t id = TakeControlNumbers(QStringLiteral("CFNextInv"), QStringLiteral("Add Invoice Line"));
    vntLine[1] = id;
    lngNextNo = id;

    // Under an import the line goes through the kept recordset of new lines.
    static const QString kNewLine = QStringLiteral("SELECT * FROM Invoice WHERE False");
    bool kept = false;
    jet::RecordsetPtr rs = animalrules::NewRowsRecordset(kNewLine, kept);
    try {
        rs->AddNew();
        rs->Fields(QStringLiteral("InvID")).SetValue(id);
        Put(rs, "InvNAID", vntLine[2]);
        Put(rs, "InvDate", vntLine[3]);
        PutText(rs, "InvRef", vntLine[4], 10);
        PutText(rs, "InvNom", vntLine[5], 4);
        PutText(rs, "InvCC", vntLine[6], 4);
        PutText(rs, "InvType", vntLine[7], 1);
        PutText(rs, "InvDesc", vntLine[8], 30);
        Put(rs, "InvNet", vntLine[9]);
        Put(rs, "InvVAT", vntLine[10]);
        PutText(rs, "InvVATRate", vntLine[11], 2);
        Put(rs, "InvStkID", vntLine[12]);
        Put(rs, "InvLoc", vntLine[13]);
        PutText(rs, "InvBatchNo", vntLine[14], 15);
        Put(rs, "InvOFDate", vntLine[15]);
        Put(rs, "InvDuzDate", vntLine[16]);
        Put(rs, "InvVatClaim", vntLine[17]);
        Put(rs, "InvQty", vntLine[18]);
        Put(rs, "InvDueDate", vntLine[19]);
        PutText(rs, "InvPaidInd", vntLine[20], 1);
        Put(rs, "InvSorDestID", vntLine[26]);
        PutText(rs, "InvPRCreated", strOrigin, 1);
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
    } catch (...) {
        if (kept) animalrules::ForgetNewRows(kNewLine);
        throw;
    }
    if (!kept) rs->Close();

    // Paid at once: the payment's nominal, date, amount, reference and bank
    // reconciliation number are elements 21 to 25.
    if (UpdateText(vntLine[20]).toUpper() == QLatin1String("Y") && !Blank(vntLine[21]))
        AddPayment(id, UpdateText(vntLine[21]), vntLine[22], vntLine[23], vntLine[24], vntLine[25], strPayOrigin);

    Requery(rsLines);
    Requery(rsPayments);
    return true;
}

void AAPRofitRec(std::int32_t& lngUseID, const vb::VariantArray& vntLine, const QString& strStkType,
                 const QString& strTradNom, bool /*blnFlag*/, const vb::Variant& vntValue1,
                 const vb::Variant& /*vntValue2*/)
{
    const QString source = QStringLiteral("AAPRofitRec");
    if (vb::NzLng(At(vntLine, 12)) <= 0) vb::Raise(44301, source, QStringLiteral("Cannot do Profit on non Stocked Item"));
    if (strStkType.trimmed().isEmpty()) vb::Raise(44302, source, QStringLiteral("Cannot Add Profit with no ID Type"));
    if (strTradNom.trimmed().isEmpty())
        vb::Raise(44303, source, QStringLiteral("Cannot Add Profit with no Profit Nominal"));
    jet::RecordsetPtr rs = OpenForAdding(QStringLiteral("Usage"));
    rs->AddNew();
    rs->Fields(QStringLiteral("UseType")).SetValue(QStringLiteral("P"));
    rs->Fields(QStringLiteral("UseLSIDType")).SetValue(strStkType.left(2));
    rs->Fields(QStringLiteral("UseLSID")).SetValue(vb::NzLng(At(vntLine, 12)));
    Put(rs, "UseDate", At(vntLine, 3));
    PutText(rs, "UseDesc", At(vntLine, 8), 30);
    Put(rs, "UseValue", Blank(vntValue1) ? At(vntLine, 9) : vntValue1);
    Put(rs, "UseNAID", At(vntLine, 2));
    PutText(rs, "UseAssetNom", At(vntLine, 5), 4);
    rs->Fields(QStringLiteral("UseTradNom")).SetValue(strTradNom.left(4));
    Put(rs, "UseLink", At(vntLine, 1));
    rs->Fields(QStringLiteral("UseQtyPerDay")).SetValue(1.0f);
    xavora::DAO_ADO->NoNullRecordLine(rs);
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    lngUseID = vb::NzLng((*rs)(QStringLiteral("UseID")));
    rs->Close();
}

bool AddNewTransfer(vb::VariantArray& vntTransfer, bool& blnFlag, std::int32_t& lngNextNo,
                    vb::VariantArray& vntPaymentIDs, const QString& strOrigin, bool /*blnFlag2*/)
{
    blnFlag = false;
    if (vntTransfer.size() < 11) vntTransfer.resize(11);
    const std::int32_t first = TakeControlNumbers(QStringLiteral("CFNextInv"), QStringLiteral("Add New Tranfer"), 2);
    // The two numbers must be free.
    jet::RecordsetPtr rsCheck = Db().OpenRecordset(
        QStringLiteral("SELECT InvID FROM Invoice WHERE InvID IN (%1, %2)").arg(first).arg(first + 1),
        jet::dbOpenSnapshot);
    const bool taken = !rsCheck->EOF_();
    rsCheck->Close();
    if (taken) vb::Raise(20050, QStringLiteral("Add New Tranfer"), QStringLiteral("Errors Found in Invoice File"));

    const QString origin = strOrigin.isEmpty() ? QStringLiteral("Y") : strOrigin;
    vntPaymentIDs.assign(3, vb::Variant());
    const struct { const char* type; int nom; int text; } sides[] = {{"F", 5, 6}, {"T", 7, 8}};
    for (int i = 0; i < 2; ++i) {
        const std::int32_t id = first + i;
        jet::RecordsetPtr rs = OpenForAdding(QStringLiteral("Invoice"));
        rs->AddNew();
        rs->Fields(QStringLiteral("InvID")).SetValue(id);
        Put(rs, "InvNAID", vntTransfer[2]);
        Put(rs, "InvDate", vntTransfer[3]);
        PutText(rs, "InvRef", vntTransfer[4], 10);
        PutText(rs, "InvNom", vntTransfer[sides[i].nom], 4);
        rs->Fields(QStringLiteral("InvType")).SetValue(QString::fromLatin1(sides[i].type));
        PutText(rs, "InvDesc", vntTransfer[9], 30);
        Put(rs, "InvNet", vntTransfer[10]);
        rs->Fields(QStringLiteral("InvVATRate")).SetValue(QStringLiteral("VO"));
        rs->Fields(QStringLiteral("InvPaidInd")).SetValue(QStringLiteral("Y"));
        rs->Fields(QStringLiteral("InvPRCreated")).SetValue(origin.left(1));
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
        rs->Close();
        AddPayment(id, UpdateText(vntTransfer[sides[i].nom]), vntTransfer[3], vntTransfer[10], vntTransfer[sides[i].text],
                   vb::Variant(), origin);
        vntPaymentIDs[static_cast<std::size_t>(i + 1)] =
            Db().OpenRecordset(QStringLiteral("SELECT MAX(PayID) FROM Payments"), jet::dbOpenSnapshot)->Fields(0L).Value();
    }
    vntTransfer[1] = first;
    lngNextNo = first + 2;
    blnFlag = true;
    return true;
}

std::int32_t AddBullSemenItem(const QString& strDesc, const vb::Variant& vntStockGroup, std::int32_t lngBullLSID,
                              const vb::Variant& vntTradNom)
{
    vb::VariantArray item(33);
    item[1] = QStringLiteral("ZI");
    item[3] = true;
    item[4] = true;
    item[6] = strDesc;
    item[7] = vntStockGroup;
    item[8] = QString();
    item[9] = QStringLiteral("B");
    item[10] = 3;
    item[11] = 3;
    item[14] = 0;
    item[16] = 0;
    item[21] = lngBullLSID;
    item[28] = false;
    item[29] = vntTradNom;
    return AddNewDSItem(item);
}

std::int32_t AddNewDSItem(const vb::VariantArray& vntFields)
{
    const std::int32_t id = TakeControlNumbers(QStringLiteral("CFNextStockID"), QStringLiteral("Add New Stock Item"));
    static const struct { int index; const char* field; int text; } map[] = {
        {1, "DSIDType", 2},      {3, "DSStkFlag", 0},     {4, "DSQtyFlag", 0},     {5, "DSUserRef", 10},
        {6, "DSDesc", 50},       {7, "DSGroup", 0},       {8, "DSFixed", 1},       {9, "DSLTypeUse", 10},
        {10, "DSUseUoM", 0},     {11, "DSPurchUoM", 0},   {12, "DSUoMConv", 0},    {13, "DSActionDays", 0},
        {14, "DSMilkQDays", 0},  {15, "DSMeatQDays", 0},  {16, "DSCost", 0},       {17, "DSUseQty", 0},
        {18, "DSYSDate", 0},     {19, "DSYSStkQty", 0},   {20, "DSYSStkValue", 0}, {21, "DSAddInfo1", 0},
        {22, "DSAddInfo2", 0},   {23, "DSAddInfo3", 0},   {24, "DSFepaFlag", 0},   {25, "DSASV", 0},
        {28, "DSBNoFlag", 0},    {29, "DSTradNom", 4},    {30, "DSRetailPrice", 0}, {31, "DSDiscount", 0},
        {32, "DSCC", 4},
    };
    jet::RecordsetPtr rs = OpenForAdding(QStringLiteral("Deadstock"));
    rs->AddNew();
    rs->Fields(QStringLiteral("DSIDNo")).SetValue(id);
    for (const auto& m : map) {
        if (m.text) PutText(rs, m.field, At(vntFields, m.index), m.text);
        else Put(rs, m.field, At(vntFields, m.index));
    }
    // The LERAPS dose and rating: 0 when empty.
    rs->Fields(QStringLiteral("DSLerapsMaxDose")).SetValue(Blank(At(vntFields, 26)) ? vb::Variant(0) : At(vntFields, 26));
    rs->Fields(QStringLiteral("DSLerapsRating")).SetValue(Blank(At(vntFields, 27)) ? vb::Variant(0) : At(vntFields, 27));
    // The date average prices run from: the stock type's when none is given.
    const vb::Variant avDate = At(vntFields, 33);
    if (avDate.IsDateType()) {
        rs->Fields(QStringLiteral("DSAvPDate")).SetValue(avDate);
    } else {
        const QString type = Blank(At(vntFields, 1)) ? QString() : vb::CStr(At(vntFields, 1)).trimmed();
        jet::RecordsetPtr rsType = Db().OpenRecordset(
            QStringLiteral("SELECT STDFAvPDate FROM StockTypes WHERE STType = ") + ulvshared::SqlQuote(type),
            jet::dbOpenSnapshot);
        if (!rsType->EOF_() && rsType->Fields(0L).Value().IsDateType())
            rs->Fields(QStringLiteral("DSAvPDate")).SetValue(rsType->Fields(0L).Value());
        rsType->Close();
    }
    if (!Blank(At(vntFields, 34))) Put(rs, "DSChkInterval", At(vntFields, 34));
    if (!Blank(At(vntFields, 35))) Put(rs, "DSVetChkInterval", At(vntFields, 35));
    xavora::DAO_ADO->NoNullRecordLine(rs);
    rs->Update();
    rs->Close();
    return id;
}

bool AddUnitOfMeasure(const jet::RecordsetPtr& rsUoM, const QString& strUnit, std::int32_t& lngNewNo, bool blnSilent)
{
    auto fail = [&](const QString& text) {
        if (!blnSilent) forms::MsgBox(text, forms::vbInformation, xavora::g->g_strProgName);
        return false;
    };
    try {
        if (!rsUoM) vb::Raise(91);
        const int width = rsUoM->Fields(QStringLiteral("UoMCode")).Size();
        const QString code = strUnit.trimmed().left(width > 0 ? width : 6).trimmed();
        jet::RecordsetPtr rsDup = Db().OpenRecordset(
            QStringLiteral("SELECT UoMNo FROM UoM WHERE UoMCode = ") + ulvshared::SqlQuote(code), jet::dbOpenSnapshot);
        const bool duplicate = !rsDup->EOF_();
        rsDup->Close();
        if (duplicate) return fail(QStringLiteral("Unit of Measure already exists!"));
        const std::int32_t no = TakeControlNumbers(QStringLiteral("CFNextUoMNo"), QStringLiteral("Add Unit of Measure"));
        rsUoM->AddNew();
        rsUoM->Fields(QStringLiteral("UoMNo")).SetValue(no);
        rsUoM->Fields(QStringLiteral("UoMCode")).SetValue(code);
        rsUoM->Update();
        lngNewNo = no;
        return true;
    } catch (const vb::Error&) {
        if (rsUoM) {
            try { rsUoM->CancelUpdate(); } catch (const vb::Error&) {}
        }
        return fail(QStringLiteral("An Error occurred whilst adding your Unit of Measure"));
    }
}

} // namespace DataBase_Update_Functions
