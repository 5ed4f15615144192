// The usage writers: one Usage row added, amended or deleted with what hangs
// on it (the double entry of a stocked item, the revaluation, the animal's
// fertility data and days at risk, the group move after a calving or drying
// off, the follow-up and estimate states).
#include "app/records/Data_Handling.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Stock_Valuation.h"
#include "app/records/UsageBatch.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FeedRecords.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/ui/modResize.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace Data_Handling {

namespace {

jet::Database& UsageRecordsDb() { return *xavora::g_dbDataSet; }

// Keeps one usage change whole: the row and what follows from it (the
// revaluation, the rows it rewrites) are written together or, when a step
// fails, not at all.
class UsageRecordsChange {
public:
    // In the caller's transaction when asked and one is open, else in its own.
    explicit UsageRecordsChange(bool blnCallersTransaction = false)
        : m_own(!blnCallersTransaction || UsageRecordsDb().TransactionLevel() == 0)
    {
        if (m_own) UsageRecordsDb().BeginTrans();
    }
    ~UsageRecordsChange()
    {
        if (m_own && !m_done) {
            try {
                UsageRecordsDb().Rollback();
            } catch (const vb::Error&) {
            }
        }
    }
    void Commit()
    {
        if (m_own) UsageRecordsDb().CommitTrans();
        m_done = true;
    }

private:
    bool m_own;
    bool m_done = false;
};

// The last position the array holds (index 0 is not a position).
int UsageReach(const UsageArray& a) { return static_cast<int>(a.size()) - 1; }
const vb::Variant kNoUsageValue;
inline const vb::Variant& UsageAt(const UsageArray& a, int i)
{
    return i >= 1 && i <= UsageReach(a) ? a[static_cast<std::size_t>(i)] : kNoUsageValue;
}
QString UsageText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
// UsageText without a copy where the value is a text: the value's own text,
// else the one worked out into the scratch.
const QString& UsageTextRef(const vb::Variant& v, QString& scratch)
{
    if (v.IsString()) return v.StringRef();
    scratch = UsageText(v);
    return scratch;
}
// Whether the text is that code (letters compared as they are), as
// text == QLatin1String(code) without a search.
template <std::size_t N>
bool IsCode(const QString& text, const char (&code)[N])
{
    constexpr qsizetype n = static_cast<qsizetype>(N) - 1;
    if (text.size() != n) return false;
    const QChar* c = text.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (c[i].unicode() != static_cast<unsigned char>(code[i])) return false;
    return true;
}
// Whether UsageText(v) is that code, without a copy.
template <std::size_t N>
bool UsageTextIs(const vb::Variant& v, const char (&code)[N])
{
    if (v.IsString()) return IsCode(v.StringRef(), code);
    if (v.IsEmpty() || v.IsNull()) return N == 1;
    return IsCode(v.ToString(), code);
}
// Whether the code letters hold the text (as QString::contains): a single
// letter, the usual text, found without a search.
bool ContainsText(const char* letters, const QString& text)
{
    if (text.size() == 1) {
        const char16_t c = text.front().unicode();
        return c != 0 && c < 128 && std::strchr(letters, static_cast<char>(c)) != nullptr;
    }
    return QLatin1String(letters).contains(text);
}
vb::Variant UsageFieldOf(const jet::RecordsetPtr& rs, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return rs->Fields().Contains(name) ? rs->Fields(name).Value() : vb::Variant::Null();
}

// A value that holds a number (Empty and Null hold none).
bool UsageNumber(const vb::Variant& v) { return !v.IsEmpty() && !v.IsNull() && vb::IsNumeric(v); }

// Refusals of the writers: the text is the error's source (the error box
// shows it); it is also kept as the description so that the caller's box
// does not fall back to the bare number.
[[noreturn]] void RefuseUsage(const QString& strText) { vb::Raise(2056, strText, strText); }

// What the writers need of a stock item: its Deadstock row with its stock
// type's StockTypes row.
struct UsageItem {
    bool found = false;
    QString type;        // DSIDType
    QString fixed;       // DSFixed
    QString tradNom;     // DSTradNom
    QString assetNom;    // STAssetNom of its stock type
    QString stockCC;     // STCC of its stock type
    QString desc;        // DSDesc
    bool stocked = false;
    double cost = 0;     // DSCost
    std::int32_t chkInterval = 0;   // DSChkInterval (0: none)
};

UsageItem UsageItemFromRow(const jet::RecordsetPtr& rs)
{
    UsageItem it;
    it.found = true;
    it.type = vb::NzStr(UsageFieldOf(rs, "DSIDType"));
    it.fixed = vb::NzStr(UsageFieldOf(rs, "DSFixed"));
    it.tradNom = vb::NzStr(UsageFieldOf(rs, "DSTradNom"));
    it.assetNom = vb::NzStr(UsageFieldOf(rs, "STAssetNom"));
    it.stockCC = vb::NzStr(UsageFieldOf(rs, "STCC"));
    it.desc = vb::NzStr(UsageFieldOf(rs, "DSDesc"));
    it.stocked = vb::CBool(vb::Nz(UsageFieldOf(rs, "DSStkFlag"), false));
    const vb::Variant cost = UsageFieldOf(rs, "DSCost");
    it.cost = UsageNumber(cost) ? vb::CDbl(cost) : 0;
    const vb::Variant chk = UsageFieldOf(rs, "DSChkInterval");
    it.chkInterval = UsageNumber(chk) ? vb::CLng(chk) : 0;
    return it;
}

UsageItem ReadUsageItem(std::int32_t lngDSID)
{
    // A data set without stock types (or without stock items) still takes
    // usage rows: the item is then read alone, or counts as none.
    if (!animalrules::TableHasField(QStringLiteral("Deadstock"), QStringLiteral("DSIDNo"))) return UsageItem();
    const bool withTypes = animalrules::TableHasField(QStringLiteral("Deadstock"), QStringLiteral("DSIDType"))
                           && animalrules::TableHasField(QStringLiteral("StockTypes"), QStringLiteral("STType"));
    jet::RecordsetPtr rs = UsageRecordsDb().OpenRecordset(
        (withTypes ? QStringLiteral("SELECT * FROM Deadstock Left Join StockTypes ON Deadstock.DSIDType = StockTypes.STType "
                                    "WHERE DSIDNo = %1")
                   : QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = %1"))
            .arg(lngDSID),
        jet::dbOpenSnapshot);
    UsageItem it;
    if (!rs->EOF_()) it = UsageItemFromRow(rs);
    rs->Close();
    return it;
}

// The items a UsageBatch remembers (for its data set only).
struct UsageItemMemory {
    const jet::Database* db = nullptr;
    std::unordered_map<std::int32_t, UsageItem> items;
};
int g_usageRecordsBatchDepth = 0;
UsageItemMemory g_usageItems;

UsageItem UsageItemOf(std::int32_t lngDSID)
{
    if (g_usageRecordsBatchDepth == 0) return ReadUsageItem(lngDSID);
    if (g_usageItems.db != xavora::g_dbDataSet.get()) {
        g_usageItems = UsageItemMemory();
        g_usageItems.db = xavora::g_dbDataSet.get();
    }
    auto it = g_usageItems.items.find(lngDSID);
    if (it == g_usageItems.items.end()) it = g_usageItems.items.emplace(lngDSID, ReadUsageItem(lngDSID)).first;
    return it->second;
}

// As UsageItemOf, without copying an item the batch remembers: the item
// stays until the batch ends; otherwise it is read into the scratch.
const UsageItem& UsageItemRef(std::int32_t lngDSID, UsageItem& scratch)
{
    if (g_usageRecordsBatchDepth == 0 || g_usageItems.db != xavora::g_dbDataSet.get()) {
        scratch = UsageItemOf(lngDSID);
        return scratch;
    }
    auto it = g_usageItems.items.find(lngDSID);
    if (it == g_usageItems.items.end()) it = g_usageItems.items.emplace(lngDSID, ReadUsageItem(lngDSID)).first;
    return it->second;
}

// The item of position 2: from the caller's Deadstock recordset when it holds
// rows (2057 when it lacks the item), else read.
UsageItem FindUsageItem(const UsageArray& a, const jet::RecordsetPtr& rsDeadstock)
{
    const std::int32_t lngDSID = vb::NzLng(UsageAt(a, 2));
    if (rsDeadstock && !(rsDeadstock->EOF_() && rsDeadstock->BOF_())) {
        if (!xavora::DAO_ADO->AlignDAORS(rsDeadstock, QString::number(lngDSID), QStringLiteral("DSIDNo")))
            RefuseUsage(QStringLiteral("Supplied Deadstock Recordset does not contain ID ") + QString::number(lngDSID));
        return UsageItemFromRow(rsDeadstock);
    }
    return UsageItemOf(lngDSID);
}

void CheckUsageType(const UsageArray& a)
{
    QString scratch;
    const QString& strType = UsageTextRef(UsageAt(a, 5), scratch);
    if (!ContainsText("UP", strType)) RefuseUsage(QStringLiteral("Can't handle usage type ") + strType);
}

// Whether the array is of a revenue item ("ZR"), always a negative use, with
// a sub-type position to say so.
bool UsageOfRevenueItem(const UsageArray& a)
{
    return UsageReach(a) >= 6 && UsageTextIs(UsageAt(a, 1), "ZR");
}

// The sub-type rules, for an array whose sub-type is settled.
void CheckSettledUsageSubType(const UsageArray& a, const QString& strTradNom);

// The sub-type rules; a revenue item ("ZR") is always a negative use.
void CheckUsageSubType(UsageArray& a, const QString& strTradNom)
{
    if (UsageOfRevenueItem(a)) a[6] = QStringLiteral("-");
    CheckSettledUsageSubType(a, strTradNom);
}

void CheckSettledUsageSubType(const UsageArray& a, const QString& strTradNom)
{
    QString scratch;
    const QString& strSub = UsageTextRef(UsageAt(a, 6), scratch);
    const QChar first = strTradNom.isEmpty() ? QChar() : strTradNom.at(0).toUpper();
    if (IsCode(strSub, "+")) {
        if (first == QLatin1Char('R')) RefuseUsage(QStringLiteral("Attempted +ve usage for Revenue"));
    } else if (IsCode(strSub, "-")) {
        if (first == QLatin1Char('E')) RefuseUsage(QStringLiteral("Attemped -ve usage for Expense"));
    } else if (!strSub.isEmpty() && !ContainsText("DLISF", strSub)) {
        RefuseUsage(QStringLiteral("UseSubType (index 6) not valid - ") + strSub);
    }
}

// The status of a new row: position 32 when the array reaches 28 and it
// holds a number, else actual.
std::int32_t NewUsageStatus(const UsageArray& a)
{
    if (UsageReach(a) >= 28 && UsageNumber(UsageAt(a, 32))) return vb::CLng(UsageAt(a, 32));
    return 2;
}

// A field of the stock type's row; empty when the type or the field is
// missing (the stock type of a livestock type need not exist).
QString UsageStockTypeField(const QString& strType, const QString& strField)
{
    if (strType.isEmpty() || !animalrules::TableHasField(QStringLiteral("StockTypes"), strField)
        || !animalrules::TableHasField(QStringLiteral("StockTypes"), QStringLiteral("STType")))
        return QString();
    jet::RecordsetPtr rs = UsageRecordsDb().OpenRecordset(
        QStringLiteral("SELECT %1 FROM StockTypes WHERE STType = %2").arg(strField, ulvshared::SqlQuote(strType)),
        jet::dbOpenSnapshot);
    const QString value = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    return value;
}

bool IsAnimalLetter(const QString& strLSType)
{
    if (strLSType.isEmpty()) return false;
    const QString letters = UsageText(xavora::g->g_cnstValidAniLSTypes).remove(QLatin1Char(','));
    return letters.contains(strLSType.at(0), Qt::CaseInsensitive);
}

bool IsDiaryType(const QString& strLSType) { return !strLSType.isEmpty() && xavora::pf->IsAniTypeDiary(strLSType); }

void CostCentreWarning(const QString& strLSType)
{
    modResize::MsgBoxCenterOnForm(QStringLiteral("Amend Simple Usage.") + QLatin1Char('\r')
                                      + QStringLiteral("Don't know how to Get CC - CC will come from Stock Type ")
                                      + strLSType,
                                  forms::vbExclamation | forms::vbOKOnly, xavora::g->g_strProgName);
}

// The cost centre of a stocked item's use: the animal's group, a group
// usage's group, else the stock type of the livestock type.
QString UsageCostCentre(const UsageArray& a, bool blnGroupUsageBranch)
{
    const QString strLSType = UsageText(UsageAt(a, 3));
    const std::int32_t lngLSID = vb::NzLng(UsageAt(a, 4));
    QString cc;
    const bool groupsHaveCC = animalrules::TableHasField(QStringLiteral("StockLocGroup"), QStringLiteral("SLGCC"));
    if (IsAnimalLetter(strLSType)) {
        if (!IsDiaryType(strLSType)) {
            const std::int32_t lngGroup = vb::NzLng(xavora::pf->GetLSField(lngLSID, QStringLiteral("LSGroup")));
            if (lngGroup > 0 && groupsHaveCC) cc = xavora::pf->GetSLGField(lngGroup, strLSType, QStringLiteral("SLGCC"), true);
        }
    } else if (strLSType.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) {
        // A field takes its cost centre from its stock type.
    } else if (blnGroupUsageBranch && UsageText(UsageAt(a, 5)) == QLatin1String("U") && strLSType.isEmpty()
               && lngLSID == 0) {
        const std::int32_t lngGroup = vb::NzLng(UsageAt(a, 26));
        if (lngGroup > 0 && groupsHaveCC) cc = xavora::pf->GetSLGField(lngGroup, QString(), QStringLiteral("SLGCC"), true, true);
    } else {
        CostCentreWarning(strLSType);
    }
    if (cc.trimmed().isEmpty()) cc = UsageStockTypeField(strLSType, QStringLiteral("STCC"));
    return cc.trimmed();
}

QString UsageMoney(double value) { return vb::Format(value, xavora::g->strCurFormat); }

// One new row: the value each position (and each computed field) takes;
// positions not set are left for their default.
// A value the array holds as it is written is read from the array in place
// (which outlives the row); a value worked out is kept by the row.
struct NewUsageRow {
    NewUsageRow() = default;
    NewUsageRow(const NewUsageRow&) = delete;
    NewUsageRow& operator=(const NewUsageRow&) = delete;
    std::array<vb::Variant, kUsageElements + 1> own{};
    std::array<const vb::Variant*, kUsageElements + 1> at{};   // none for a position not set
    bool IsSet(std::size_t i) const { return at[i] != nullptr; }
    const vb::Variant& Value(std::size_t i) const { return *at[i]; }
    void Put(int i, vb::Variant v)
    {
        const auto k = static_cast<std::size_t>(i);
        own[k] = std::move(v);
        at[k] = &own[k];
    }
    void Refer(int i, const vb::Variant& inArray) { at[static_cast<std::size_t>(i)] = &inArray; }
    // Every position not set again, for the next row (the values kept stay
    // until a position is set anew).
    void Clear() { at.fill(nullptr); }
};

bool UsageHasStatusFields()
{
    return animalrules::TableHasField(QStringLiteral("Usage"), QStringLiteral("UseStatus"));
}

// Values a row takes as they stand, shared by every row.
const vb::Variant kEmptyUsageText{QString()};
const vb::Variant kNoUsageCost{vb::Currency()};
inline const vb::Variant& EmptyUsageText() { return kEmptyUsageText; }
inline const vb::Variant& NoUsageCost() { return kNoUsageCost; }
// The statuses rows are written in (estimate, actual ...), in the field's own
// type (a small number), as its write stores them.
const std::array<vb::Variant, 4> kUsualUsageStatus{vb::Variant(std::int16_t{0}), vb::Variant(std::int16_t{1}),
                                                   vb::Variant(std::int16_t{2}), vb::Variant(std::int16_t{3})};
// Whether the value is one of those shared by every row, which never change.
bool SharedUsageValue(const vb::Variant& v)
{
    if (&v == &kEmptyUsageText || &v == &kNoUsageCost) return true;
    for (const vb::Variant& status : kUsualUsageStatus)
        if (&v == &status) return true;
    return false;
}

// The text of a position, at most that long: the array's own value where it
// already is such a text, else worked out and kept by the row.
void PutUsageText(NewUsageRow& row, int i, const vb::Variant& v, qsizetype length)
{
    if (v.IsString() && v.StringRef().size() <= length)
        row.Refer(i, v);
    else if (v.IsEmpty() || v.IsNull())
        row.Refer(i, EmptyUsageText());
    else
        row.Put(i, v.ToString().left(length));
}

// The row Create writes for the array (after the type and sub-type checks).
void PlanNewUsage(NewUsageRow& row, const UsageArray& a, const UsageItem& item, std::int32_t status, bool blnStocked,
                  const QString& strCC, bool blnStatusFields)
{
    const int reach = UsageReach(a);
    for (int i = 1; i <= 6; ++i) row.Refer(i, UsageAt(a, i));
    PutUsageText(row, 11, UsageAt(a, 11), 30);
    row.Refer(13, UsageAt(a, 13));
    const bool actual = status >= 2;
    if (!actual) {
        for (int i = 15; i <= 20; ++i) row.Refer(i, EmptyUsageText());
        row.Refer(27, NoUsageCost());
    } else {
        row.Refer(7, UsageAt(a, 7));
        if (UsageNumber(UsageAt(a, 9)))
            row.Refer(9, UsageAt(a, 9));
        else
            row.Put(9, 0);
        row.Refer(10, UsageAt(a, 10));
        const vb::Variant& value = UsageAt(a, 12);
        // A number or a date is never blank; anything else as its text.
        const bool blank = value.IsString() ? value.StringRef().trimmed().isEmpty()
                           : value.IsNumericType() || value.IsDateType() ? false
                                                                         : UsageText(value).trimmed().isEmpty();
        if (blank)
            row.Put(12, vb::Variant());
        else
            row.Refer(12, value);
        PutUsageText(row, 14, UsageAt(a, 14), 15);
        if (blnStocked) {
            const bool negative = UsageTextIs(UsageAt(a, 6), "-");
            row.Put(17, item.tradNom);
            if (negative) {
                row.Put(16, item.assetNom);
                row.Put(20, strCC);
            } else {
                row.Put(18, item.assetNom);
                row.Put(15, strCC);
            }
            const double qty = UsageNumber(UsageAt(a, 9)) ? vb::CDbl(UsageAt(a, 9)) : 0;
            const double days = UsageNumber(UsageAt(a, 10)) ? vb::CDbl(UsageAt(a, 10)) : 0;
            row.Put(27, UsageMoney(item.cost * qty * days));
        } else {
            for (int i = 15; i <= 20; ++i) row.Refer(i, EmptyUsageText());
            row.Refer(27, NoUsageCost());
        }
        row.Refer(21, UsageAt(a, 21));
        row.Refer(22, UsageAt(a, 22));
        for (int i = 23; i <= 24; ++i) {
            const vb::Variant& v = UsageAt(a, i);
            if (reach < 24 || v.IsEmpty() || v.IsNull())
                row.Refer(i, EmptyUsageText());
            else if (v.IsString())
                row.Refer(i, v);
            else
                row.Put(i, v.ToString());
        }
    }
    const bool groupUsage = UsageTextIs(UsageAt(a, 5), "U") && UsageTextIs(UsageAt(a, 3), "")
                            && vb::NzLng(UsageAt(a, 4)) == 0;
    if (reach >= 25 && groupUsage) row.Refer(25, UsageAt(a, 25));
    if (reach >= 26) row.Refer(26, UsageAt(a, 26));
    if (blnStatusFields) {
        if (reach >= 28) {
            if (status == 2) {
                if (groupUsage && UsageNumber(UsageAt(a, 29))) row.Refer(29, UsageAt(a, 29));
            } else {
                if (vb::IsDate(UsageAt(a, 28)) && !UsageAt(a, 28).IsEmpty()) row.Refer(28, UsageAt(a, 28));
                for (int i = 29; i <= 31; ++i)
                    if (UsageNumber(UsageAt(a, i))) row.Refer(i, UsageAt(a, i));
            }
        }
        // In the field's own type (a small number), as its write stores it.
        if (status >= 0 && status < static_cast<std::int32_t>(kUsualUsageStatus.size()))
            row.Refer(32, kUsualUsageStatus[static_cast<std::size_t>(status)]);
        else
            row.Put(32, status >= -32768 && status <= 32767 ? vb::Variant(static_cast<std::int16_t>(status))
                                                            : vb::Variant(status));
        if (reach >= 33)
            for (int i = 33; i <= 36; ++i) row.Refer(i, UsageAt(a, i));
        if (item.chkInterval < 1) {
            if (reach >= 37) row.Refer(37, UsageAt(a, 37));
        } else {
            const vb::Variant& used = UsageAt(a, 7);
            const bool born = actual && vb::IsDate(used) && !used.IsEmpty()
                              && vb::DateOnly(vb::CDate(used)) < xavora::g->g_dtmToday - item.chkInterval;
            row.Put(37, born);
        }
        if (reach >= 38) row.Refer(38, UsageAt(a, 38));
    }
}

// The Usage field each position of the array is written into (none for 0 and 8).
const char* UsageRecordsFieldName(int i)
{
    static const char* const fields[] = {
        nullptr,       "UseDSIDType", "UseDSID",      "UseLSIDType",     "UseLSID",      "UseType",
        "UseSubType",  "UseDate",     nullptr,        "UseQtyPerDay",    "UseDays",      "UseDesc",
        "UseValue",    "UseNAID",     "UseBatchNo",   "UseCCNo",         "UseAssetNom",  "UseTradNom",
        "UseNegAsset", "UseNegTrad",  "UseNegCC",     "UseDSLoc",        "UseLSSize",    "UseTrans",
        "UseIDMark",   "UseSeasonNo", "UseAddInfo1",  "UseAvValue",      "UseDateEst",   "UseQtyPerDayEst",
        "UseDaysEst",  "UseSizeEst",  "UseStatus",    "UseQuarterFL",    "UseQuarterFR", "UseQuarterBL",
        "UseQuarterBR", "UseChecked", "UseLink"};
    return i >= 1 && i <= kUsageElements ? fields[i] : nullptr;
}

void PutUsageField(const jet::RecordsetPtr& rs, int i, const vb::Variant& v)
{
    // The names as texts, made once.
    static const std::vector<QString> names = [] {
        std::vector<QString> out(static_cast<std::size_t>(kUsageElements + 1));
        for (int e = 1; e <= kUsageElements; ++e)
            if (const char* name = UsageRecordsFieldName(e)) out[static_cast<std::size_t>(e)] = QString::fromLatin1(name);
        return out;
    }();
    if (i < 1 || i > kUsageElements || names[static_cast<std::size_t>(i)].isEmpty()) return;
    const QString& field = names[static_cast<std::size_t>(i)];
    if (!rs->Fields().Contains(field)) return;
    animalrules::PutOrDefault(rs->Fields(field), v);
}

void WritePlannedUsage(const jet::RecordsetPtr& rs, const NewUsageRow& row)
{
    for (int i = 1; i <= kUsageElements; ++i)
        if (row.IsSet(static_cast<std::size_t>(i))) PutUsageField(rs, i, row.Value(static_cast<std::size_t>(i)));
    xavora::DAO_ADO->NoNullRecordLine(rs);
}

std::int32_t UsageYearOrdinal(const vb::Variant& vntDate)
{
    if (vntDate.IsEmpty() || vntDate.IsNull() || !vb::IsDate(vntDate)) return 0;
    try {
        return xavora::pf->YearDateOrdinal(vb::CDate(vntDate));
    } catch (const vb::Error& e) {
        // No year ends read (a data set not opened through the start): every
        // date is in the current year.
        if (e.Number() != 9) throw;
        return 0;
    }
}

void RevalueUsageItem(std::int32_t lngDSID, std::int32_t lngYear)
{
    if (lngDSID <= 0) return;
    bool blnRevalued = false;
    Stock_Valuation::SV_UpdateStockVal(blnRevalued, lngDSID, QStringLiteral("Usage"), lngYear);
}

// The fertility data and days at risk of a cow after a change of her rows;
// and the dams of a fostered animal after a change of its fostering rows.
void RefreshAnimalAfterUsage(std::int32_t lngLSID, const QString& strLSType, const QString& strDSType,
                             const QString& strFixed, bool blnNoFertility, bool blnNoDaysAtRisk)
{
    if (lngLSID <= 0) return;
    if (IsCode(strFixed, "F")) Temp_Shared_Stuff::RebuildFosterDams(lngLSID);
    if (!strLSType.startsWith(QLatin1Char('B'))) return;
    bool fertility = false;
    bool daysAtRisk = false;
    if (IsCode(strDSType, "ZI")) fertility = true;
    if (IsCode(strDSType, "ZZ") && !strFixed.isEmpty()) {
        fertility = ContainsText("BPHURDWAO2", strFixed);
        daysAtRisk = ContainsText("BD", strFixed);
    }
    fertility = fertility && !blnNoFertility;
    daysAtRisk = daysAtRisk && !blnNoDaysAtRisk;
    if (!fertility && !daysAtRisk) return;
    CAniHandling handling;
    if (fertility) handling.GatherFertilityData(vb::Variant(), lngLSID);
    if (daysAtRisk) handling.SetLivestockDaysAtRisk(QStringLiteral("B"), lngLSID);
}

// What follows a new row: the revaluation, the animal's data and, after a
// calving or drying off, the end of its feed records and its group move.
void AfterNewUsage(const UsageArray& a, const UsageItem& item, bool blnStocked, bool blnNoRevalue,
                   bool blnNoGroupMove, bool blnNoFertility)
{
    const std::int32_t lngDSID = vb::NzLng(UsageAt(a, 2));
    if (blnStocked && !blnNoRevalue) RevalueUsageItem(lngDSID, UsageYearOrdinal(UsageAt(a, 7)));
    QString typeScratch, itemTypeScratch;
    const QString& strLSType = UsageTextRef(UsageAt(a, 3), typeScratch);
    const std::int32_t lngLSID = vb::NzLng(UsageAt(a, 4));
    RefreshAnimalAfterUsage(lngLSID, strLSType, UsageTextRef(UsageAt(a, 1), itemTypeScratch), item.fixed, blnNoFertility,
                            false);
    if (blnNoGroupMove || (!IsCode(item.fixed, "B") && !IsCode(item.fixed, "D"))) return;
    if (!IsAnimalLetter(strLSType) || IsDiaryType(strLSType)) return;
    // An estimate need not carry a date: there is nothing to end or move then.
    const vb::Variant used = UsageAt(a, 7);
    if (lngLSID <= 0 || used.IsEmpty() || used.IsNull() || !vb::IsDate(used)) return;
    const vb::Date dtmUsed = vb::CDate(used);
    Temp_Shared_Stuff::EndFeedRecordsAtDate(lngLSID, dtmUsed, true);
    const QString strParameter =
        strLSType + (item.fixed == QLatin1String("B") ? QStringLiteral("AutoCalvedGrp") : QStringLiteral("AutoDryGrp"));
    // A data set without a parameters table names no group.
    if (!animalrules::TableHasField(QStringLiteral("Parameters"), QStringLiteral("PRMName"))) return;
    const QString strGroup = xavora::pf->GetParameterField(strParameter, true, false, QStringLiteral("0"));
    const std::int32_t lngGroup = UsageNumber(strGroup) ? vb::CLng(strGroup) : 0;
    if (lngGroup != 0) AutoMoveToGroup(lngLSID, lngGroup, dtmUsed, lngDSID);
}

} // namespace

// The trades' usage rows while a UsageBatch lives, and the data set they go to.
struct TradeUsageRows {
    const jet::Database* db = nullptr;
    std::unique_ptr<UsageInserter> rows;
};
TradeUsageRows g_tradeUsage;

UsageBatch::UsageBatch()
{
    if (g_usageRecordsBatchDepth++ == 0) g_usageItems = UsageItemMemory();
}

UsageBatch::~UsageBatch()
{
    if (--g_usageRecordsBatchDepth != 0) return;
    g_usageItems = UsageItemMemory();
    TradeUsageRows trades = std::move(g_tradeUsage);
    g_tradeUsage = TradeUsageRows();
    if (!trades.rows || trades.db != xavora::g_dbDataSet.get()) return;
    try {
        trades.rows->Commit();
    } catch (const vb::Error&) {
        // Finished by a refused row, whose error the trade raised.
    }
}

bool AddTradeUsage(const UsageArray& vntUsage)
{
    jet::Database* db = xavora::g_dbDataSet.get();
    if (g_usageRecordsBatchDepth == 0 || !db || db->TransactionLevel() == 0) return false;
    if (g_tradeUsage.rows && g_tradeUsage.db != db) return false;
    if (!g_tradeUsage.rows) {
        g_tradeUsage.db = db;
        g_tradeUsage.rows = std::make_unique<UsageInserter>();
    }
    g_tradeUsage.rows->Add(vntUsage, false, false, false);
    return true;
}

UsageArray NewUsageArray() { return UsageArray(kUsageElements + 1); }

bool CreateSimpleUsageRecord(UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool blnCCFromStockType,
                             bool /*blnUnused*/, bool blnNoRevalue, std::int32_t* lngUseIDOut,
                             bool blnNoGroupMove, const jet::RecordsetPtr& rsDeadstock,
                             bool blnNoFertility, bool blnCallersTransaction)
{
    try {
        if (lngUseIDOut) *lngUseIDOut = 0;
        CheckUsageType(vntUsage);
        const std::int32_t status = NewUsageStatus(vntUsage);
        const UsageItem item = FindUsageItem(vntUsage, rsDeadstock);
        CheckUsageSubType(vntUsage, item.tradNom);
        const bool stocked = status >= 2 && item.stocked;
        QString cc;
        if (status >= 2) {
            if (blnCCFromStockType)
                cc = item.stockCC;
            else if (stocked)
                cc = UsageCostCentre(vntUsage, true);
        }
        NewUsageRow row;
        PlanNewUsage(row, vntUsage, item, status, stocked, cc, UsageHasStatusFields());
        UsageRecordsChange change(blnCallersTransaction);
        jet::RecordsetPtr rs = rsUsage;
        const bool own = !rs;
        if (own) rs = UsageRecordsDb().OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseDSID = -1"), jet::dbOpenDynaset);
        rs->AddNew();
        WritePlannedUsage(rs, row);
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        const std::int32_t lngUseID = vb::NzLng(rs->Fields(QStringLiteral("UseID")).Value());
        if (own) rs->Close();
        AfterNewUsage(vntUsage, item, stocked, blnNoRevalue, blnNoGroupMove, blnNoFertility);
        change.Commit();
        if (lngUseIDOut) *lngUseIDOut = lngUseID;
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("CreateSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

UsageInserter::UsageInserter() = default;

UsageInserter::~UsageInserter() = default;

// The table's fields as a recordset of new rows sees them: the position each
// takes and what NoNullRecordLine writes into it when it is Null.  Fields no
// position writes and NoNullRecordLine leaves Null are not written, and take
// the table's defaults, as from the recordset.
void UsageInserter::prepare()
{
    m_prepared = true;
    // The table's fields do not change while its rows go through one insert.
    m_statusFields = UsageHasStatusFields();
    jet::RecordsetPtr rs =
        UsageRecordsDb().OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = -1"), jet::dbOpenDynaset);
    rs->AddNew();
    try {
        xavora::DAO_ADO->NoNullRecordLine(rs);
    } catch (const vb::Error&) {
        // A default NoNullRecordLine refuses: the rows go the usual way,
        // which refuses them as it does.
        rs->CancelUpdate();
        m_rsUsage = rs;
        return;
    }
    jet::Fields& all = rs->Fields();
    QStringList names;
    for (long k = 0; k < all.Count(); ++k) {
        jet::Field& f = all.Item(k);
        int element = 0;
        for (int i = 1; i <= kUsageElements && element == 0; ++i)
            if (UsageRecordsFieldName(i)
                && f.Name().compare(QLatin1String(UsageRecordsFieldName(i)), Qt::CaseInsensitive) == 0)
                element = i;
        const vb::Variant fallback = f.Value();
        if (element == 0 && fallback.IsNull()) continue;
        names << f.Name();
        m_columns.push_back(
            Column{element, f.Type() == jet::JetType::Text || f.Type() == jet::JetType::Memo, fallback});
    }
    rs->CancelUpdate();
    rs->Close();
    m_rows = std::make_unique<jet::TableInserter>(xavora::g_dbDataSet, QStringLiteral("Usage"), names);
    if (m_rows->ColumnIndex(QStringLiteral("UseID")) < 0) {
        for (const char* name : {"UseLSID", "UseLSIDType", "UseDate", "UseDSID", "UseDSIDType", "UseSubType", "UseDays",
                                 "UseDesc", "UseChecked", "UseDSLoc"})
            m_handed.push_back(m_rows->ColumnIndex(QLatin1String(name)));
        if (std::find(m_handed.begin(), m_handed.end(), -1) != m_handed.end()) m_handed.clear();
    }
}

void UsageInserter::handOver() const
{
    if (m_handed.empty()) return CFertility::WrittenUsageRows::Lost();
    const auto at = [this](std::size_t i) { return &m_rows->Bound(m_handed[i]); };
    CFertility::WrittenUsageRows::Add({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)});
}

void UsageInserter::Add(const UsageArray& vntUsageIn, bool blnNoRevalue, bool blnNoFertility, bool blnNoGroupMove)
{
    if (!m_prepared) prepare();
    if (m_rsUsage) {
        if (CFertility::WrittenUsageRows::Listening()) CFertility::WrittenUsageRows::Lost();
        UsageArray vntUsage = vntUsageIn;
        CreateSimpleUsageRecord(vntUsage, m_rsUsage, false, false, blnNoRevalue, nullptr, blnNoGroupMove, nullptr,
                                blnNoFertility, true);
        return;
    }
    // The caller's array as it stands, or a copy where the sub-type changes.
    const bool revenue = UsageOfRevenueItem(vntUsageIn);
    UsageArray changed;
    if (revenue) changed = vntUsageIn;
    const UsageArray& vntUsage = revenue ? changed : vntUsageIn;
    try {
        CheckUsageType(vntUsage);
        const std::int32_t status = NewUsageStatus(vntUsage);
        UsageItem scratch;
        const UsageItem& item = UsageItemRef(vb::NzLng(UsageAt(vntUsage, 2)), scratch);
        if (revenue)
            CheckUsageSubType(changed, item.tradNom);
        else
            CheckSettledUsageSubType(vntUsage, item.tradNom);
        const bool stocked = status >= 2 && item.stocked;
        const QString cc = stocked ? UsageCostCentre(vntUsage, true) : QString();
        // One row planned after another in the same place: nothing between
        // planning a row and handing it over writes another.
        static NewUsageRow row;
        row.Clear();
        PlanNewUsage(row, vntUsage, item, status, stocked, cc, m_statusFields);
        // Most fields take their fallback in row after row: one the row
        // before wrote is kept as it is bound.
        const auto fallback = [&](Column& col, int column) {
            col.boundShared = nullptr;
            if (col.fallbackBound) return m_rows->Keep(column);
            m_rows->Set(column, col.fallback);
            col.fallbackBound = true;
        };
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            Column& col = m_columns[c];
            const int column = static_cast<int>(c);
            const auto at = static_cast<std::size_t>(col.element);
            if (col.element == 0 || !row.IsSet(at)) {
                fallback(col, column);
                continue;
            }
            // As PutOrDefault and then NoNullRecordLine leave the field.
            const vb::Variant& v = row.Value(at);
            if (v.IsEmpty() || v.IsNull() || (!col.text && v.IsString() && v.StringRef().trimmed().isEmpty())) {
                fallback(col, column);
            } else {
                col.fallbackBound = false;
                // A value shared by every row that the row before wrote too
                // is kept as it is bound.
                if (&v == col.boundShared) {
                    m_rows->Keep(column);
                    continue;
                }
                col.boundShared = nullptr;
                m_rows->Set(column, v);
                if (SharedUsageValue(v)) col.boundShared = &v;
            }
        }
        m_rows->Insert();
        if (CFertility::WrittenUsageRows::Listening()) handOver();
        AfterNewUsage(vntUsage, item, stocked, blnNoRevalue, blnNoGroupMove, blnNoFertility);
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("CreateSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

void UsageInserter::Commit()
{
    if (m_rows) m_rows->Commit();
    m_rows.reset();
}

bool AmendSimpleUsageRecord(UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool blnNoEstimateMatch,
                            bool blnNoFertility)
{
    try {
        if (!rsUsage || rsUsage->EOF_() || rsUsage->BOF_()) RefuseUsage(QStringLiteral("No Usage records Supplied"));
        const vb::Variant storedDate = (*rsUsage)(QStringLiteral("UseDate"));
        if (UsageYearOrdinal(storedDate) != UsageYearOrdinal(UsageAt(vntUsage, 7))) {
            // Into another accounting year: the row goes and comes back anew.
            UsageRecordsChange change;
            DeleteSimpleUsageRecord(rsUsage, false, false);
            UsageArray fresh = vntUsage;
            CreateSimpleUsageRecord(fresh);
            change.Commit();
            return true;
        }
        const int reach = UsageReach(vntUsage);
        const bool fieldRow = UsageText(UsageAt(vntUsage, 3)).startsWith(QLatin1Char('F'));
        std::int32_t status = vb::NzLng(UsageFieldOf(rsUsage, "UseStatus"));
        if (reach >= 28 && UsageNumber(UsageAt(vntUsage, 32))) status = vb::CLng(UsageAt(vntUsage, 32));
        const std::int32_t lngDSID = vb::NzLng(UsageAt(vntUsage, 2));
        const UsageItem item = UsageItemOf(lngDSID);
        const bool stocked = (fieldRow && status <= 1) ? false : item.stocked;
        const std::int32_t lngOldDSID = vb::NzLng((*rsUsage)(QStringLiteral("UseDSID")));
        const UsageItem oldItem = lngOldDSID == lngDSID ? item : UsageItemOf(lngOldDSID);
        CheckUsageType(vntUsage);
        QString assetNom;
        {
            const QString strType = UsageText(UsageAt(vntUsage, 1));
            assetNom = strType == item.type ? item.assetNom : UsageStockTypeField(strType, QStringLiteral("STAssetNom"));
        }
        CheckUsageSubType(vntUsage, item.tradNom);
        const bool itemChanges = lngDSID != lngOldDSID;
        double unitCost = 0;
        QString cc;
        if (itemChanges) {
            const std::int32_t lngLSID = vb::NzLng(UsageAt(vntUsage, 4));
            // A group usage has no animal whose type could replace its own.
            if (lngLSID > 0 && reach >= 3) vntUsage[3] = xavora::pf->GetLSField(lngLSID, QStringLiteral("LSIDType"));
            if (stocked) {
                cc = UsageCostCentre(vntUsage, false);
                unitCost = item.cost;
            }
        } else if (stocked) {
            const double qty = UsageNumber(UsageFieldOf(rsUsage, "UseQtyPerDay")) ? vb::CDbl(UsageFieldOf(rsUsage, "UseQtyPerDay")) : 0;
            const double days = UsageNumber(UsageFieldOf(rsUsage, "UseDays")) ? vb::CDbl(UsageFieldOf(rsUsage, "UseDays")) : 0;
            const double av = UsageNumber(UsageFieldOf(rsUsage, "UseAvValue")) ? vb::CDbl(UsageFieldOf(rsUsage, "UseAvValue")) : 0;
            unitCost = qty * days == 0 ? 0 : av / (days * qty);
        }
        UsageRecordsChange change;
        rsUsage->Edit();
        for (int i = 1; i <= 7; ++i) PutUsageField(rsUsage, i, UsageAt(vntUsage, i));
        PutUsageField(rsUsage, 9, UsageNumber(UsageAt(vntUsage, 9)) ? UsageAt(vntUsage, 9) : vb::Variant(0));
        PutUsageField(rsUsage, 10, UsageAt(vntUsage, 10));
        PutUsageField(rsUsage, 11, UsageText(UsageAt(vntUsage, 11)).left(30));
        if (!stocked) {
            const vb::Variant value = UsageAt(vntUsage, 12);
            PutUsageField(rsUsage, 12, UsageText(value).trimmed().isEmpty() ? vb::Variant() : value);
        }
        PutUsageField(rsUsage, 13, UsageAt(vntUsage, 13));
        PutUsageField(rsUsage, 14, UsageText(UsageAt(vntUsage, 14)).left(15));
        const auto clearEntries = [&] {
            for (int i = 15; i <= 20; ++i) PutUsageField(rsUsage, i, QString());
            PutUsageField(rsUsage, 27, 0);
        };
        if (itemChanges) {
            if (stocked) {
                const bool negative = UsageText(UsageAt(vntUsage, 6)) == QLatin1String("-");
                PutUsageField(rsUsage, 17, item.tradNom);
                PutUsageField(rsUsage, 19, QString());
                PutUsageField(rsUsage, 16, negative ? assetNom : QString());
                PutUsageField(rsUsage, 20, negative ? cc : QString());
                PutUsageField(rsUsage, 18, negative ? QString() : assetNom);
                PutUsageField(rsUsage, 15, negative ? QString() : cc);
            } else {
                clearEntries();
            }
        }
        if (fieldRow && status == 1) clearEntries();
        {
            const vb::Variant qty = (*rsUsage)(QStringLiteral("UseQtyPerDay"));
            const vb::Variant days = (*rsUsage)(QStringLiteral("UseDays"));
            if (!qty.IsNull() && !days.IsNull() && rsUsage->Fields().Contains(QStringLiteral("UseAvValue")))
                PutUsageField(rsUsage, 27, UsageMoney(vb::CDbl(days) * vb::CDbl(qty) * unitCost));
        }
        PutUsageField(rsUsage, 21, UsageAt(vntUsage, 21));
        PutUsageField(rsUsage, 22, UsageAt(vntUsage, 22));
        PutUsageField(rsUsage, 23, reach >= 24 ? UsageText(UsageAt(vntUsage, 23)) : QString());
        PutUsageField(rsUsage, 24, reach >= 24 ? UsageText(UsageAt(vntUsage, 24)) : QString());
        if (reach >= 26) PutUsageField(rsUsage, 26, UsageAt(vntUsage, 26));
        if (reach >= 28) {
            if (vb::IsDate(UsageAt(vntUsage, 28)) && !UsageAt(vntUsage, 28).IsEmpty()) PutUsageField(rsUsage, 28, UsageAt(vntUsage, 28));
            for (int i = 29; i <= 32; ++i)
                if (UsageNumber(UsageAt(vntUsage, i))) PutUsageField(rsUsage, i, UsageAt(vntUsage, i));
        }
        if (reach >= 33)
            for (int i = 33; i <= 36; ++i) PutUsageField(rsUsage, i, UsageAt(vntUsage, i));
        if (reach >= 37) PutUsageField(rsUsage, 37, UsageAt(vntUsage, 37));
        if (reach >= 38) PutUsageField(rsUsage, 38, UsageAt(vntUsage, 38));
        xavora::DAO_ADO->NoNullRecordLine(rsUsage);
        rsUsage->Update();
        const std::int32_t lngYear = UsageYearOrdinal((*rsUsage)(QStringLiteral("UseDate")));
        if (stocked) RevalueUsageItem(lngDSID, lngYear);
        if (itemChanges && oldItem.stocked) RevalueUsageItem(lngOldDSID, lngYear);
        const std::int32_t lngUseID = vb::NzLng((*rsUsage)(QStringLiteral("UseID")));
        const std::int32_t lngLSID = vb::NzLng((*rsUsage)(QStringLiteral("UseLSID")));
        const QString strLSType = vb::NzStr((*rsUsage)(QStringLiteral("UseLSIDType")));
        const vb::Variant usedOn = (*rsUsage)(QStringLiteral("UseDate"));
        const std::int32_t lngStatus = vb::NzLng(UsageFieldOf(rsUsage, "UseStatus"));
        if (!blnNoEstimateMatch && UsageHasStatusFields() && vb::IsDate(usedOn) && !usedOn.IsNull())
            MatchUsageEstimate(lngUseID, lngLSID, lngDSID, vb::CDate(usedOn), lngStatus);
        RefreshAnimalAfterUsage(lngLSID, strLSType, UsageText(UsageAt(vntUsage, 1)), oldItem.fixed, blnNoFertility,
                                false);
        change.Commit();
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("AmendSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

bool DeleteSimpleUsageRecord(const jet::RecordsetPtr& rsUsage, bool blnNoRevalue, bool blnNoAnimalData)
{
    try {
        if (!rsUsage || (rsUsage->EOF_() && rsUsage->BOF_())) RefuseUsage(QStringLiteral("No Usage records Supplied"));
        if (rsUsage->EOF_() || rsUsage->BOF_()) RefuseUsage(QStringLiteral("No Usage records Supplied"));
        const std::int32_t lngLSID = vb::NzLng((*rsUsage)(QStringLiteral("UseLSID")));
        const std::int32_t lngDSID = vb::NzLng((*rsUsage)(QStringLiteral("UseDSID")));
        const QString strDSType = vb::NzStr((*rsUsage)(QStringLiteral("UseDSIDType")));
        const QString strLSType = vb::NzStr((*rsUsage)(QStringLiteral("UseLSIDType")));
        const vb::Variant usedOn = (*rsUsage)(QStringLiteral("UseDate"));
        const vb::Variant location = UsageFieldOf(rsUsage, "UseDSLoc");
        UsageItem item;
        if (lngDSID >= 1) item = UsageItemOf(lngDSID);
        const bool stocked = item.stocked;
        const std::int32_t lngYear = UsageYearOrdinal(usedOn);
        std::int32_t interval = 0;
        bool checked = false;
        if (animalrules::TableHasField(QStringLiteral("Deadstock"), QStringLiteral("DSChkInterval"))) {
            interval = item.chkInterval;
            checked = vb::CBool(vb::Nz(UsageFieldOf(rsUsage, "UseChecked"), false));
        }
        UsageArray estimate;
        if (vb::NzLng(UsageFieldOf(rsUsage, "UseStatus")) == 3) {
            xavora::pf->LoadUsageRecordToArray(rsUsage, estimate);
            if (UsageReach(estimate) < 32) estimate.resize(33);
            estimate[32] = 1;
        }
        UsageRecordsChange change;
        if (lngYear < 0) {
            const double qty = vb::NzDbl(UsageFieldOf(rsUsage, "UseQtyPerDay")) * vb::NzDbl(UsageFieldOf(rsUsage, "UseDays"))
                               * (strDSType == QLatin1String("ZR") ? 1 : -1);
            const vb::Currency value = vb::CCur(vb::Nz(UsageFieldOf(rsUsage, "UseValue"), 0));
            rsUsage->Delete();
            if (stocked && (static_cast<float>(qty) != 0 || value != vb::Currency()))
                DataBase_Update_Functions::Amend_YE_Quantity_Gain(lngDSID, vb::NzLng(location), lngYear,
                                                                 static_cast<float>(qty), value, true);
        } else {
            rsUsage->Delete();
        }
        if (!estimate.empty()) CreateSimpleUsageRecord(estimate);
        if (stocked && !blnNoRevalue) RevalueUsageItem(lngDSID, lngYear);
        if (interval > 0 && !checked && vb::IsDate(usedOn) && !usedOn.IsNull())
            ReopenPreviousFollowUp(lngLSID, lngDSID, vb::CDate(usedOn), interval);
        if (interval > 0 && checked) xavora::g->g_blnSchUp = true;
        if (!blnNoAnimalData) RefreshAnimalAfterUsage(lngLSID, strLSType, strDSType, item.fixed, false, false);
        else if (item.fixed == QLatin1String("F")) Temp_Shared_Stuff::RebuildFosterDams(lngLSID);
        change.Commit();
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("DeleteSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

} // namespace Data_Handling
