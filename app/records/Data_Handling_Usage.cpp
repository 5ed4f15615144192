// The record layer's usage rows and animal rows.
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "app/records/Stock_Valuation.h"
#include "app/records/UsageBatch.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>

#include <array>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

namespace Data_Handling {

namespace {

jet::Database& Db() { return *xavora::g_dbDataSet; }

// Keeps one usage change whole: the rows and the item's revaluation are
// written together or, when a step fails, not at all.
class UsageChange {
public:
    // In the caller's transaction when asked and one is open, else in its own.
    explicit UsageChange(bool blnCallersTransaction = false)
        : m_own(!blnCallersTransaction || Db().TransactionLevel() == 0)
    {
        if (m_own) Db().BeginTrans();
    }
    ~UsageChange()
    {
        if (m_own && !m_done) {
            try {
                Db().Rollback();
            } catch (const vb::Error&) {
            }
        }
    }
    void Commit()
    {
        if (m_own) Db().CommitTrans();
        m_done = true;
    }

private:
    bool m_own;
    bool m_done = false;
};

vb::Variant At(const UsageArray& a, int i) { return i < static_cast<int>(a.size()) ? a[i] : vb::Variant(); }
QString Text(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }

// Writes a value into a field the row has.  Empty, and an empty text in a
// field that is not a text, leave the field Null for its default.
void Put(const jet::RecordsetPtr& rs, const QString& field, const vb::Variant& v)
{
    if (!rs->Fields().Contains(field)) return;
    animalrules::PutOrDefault(rs->Fields(field), v);
}

[[noreturn]] void Refuse(const QString& strSource, const QString& strText) { vb::Raise(2056, strSource, strText); }

// The fixed codes a UsageBatch remembers (for its data set only).
struct FixedCodeMemory {
    const jet::Database* db = nullptr;
    std::unordered_map<std::int32_t, QString> codes;
    std::unordered_map<std::int32_t, bool> stocked;   // whether the item is stocked
};
int g_usageBatchDepth = 0;
FixedCodeMemory g_fixedCodes;

QString ReadFixedCode(std::int32_t lngDSID)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT DSFixed FROM Deadstock WHERE DSIDNo = %1").arg(lngDSID), jet::dbOpenSnapshot);
    return rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
}

// The fixed code of the item, empty for an ordinary item or no item.
QString FixedCodeOf(std::int32_t lngDSID)
{
    if (g_usageBatchDepth == 0) return ReadFixedCode(lngDSID);
    if (g_fixedCodes.db != xavora::g_dbDataSet.get()) {
        g_fixedCodes = FixedCodeMemory();
        g_fixedCodes.db = xavora::g_dbDataSet.get();
    }
    auto it = g_fixedCodes.codes.find(lngDSID);
    if (it == g_fixedCodes.codes.end()) it = g_fixedCodes.codes.emplace(lngDSID, ReadFixedCode(lngDSID)).first;
    return it->second;
}

bool ReadStockedFlag(std::int32_t lngDSID)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT DSStkFlag FROM Deadstock WHERE DSIDNo = %1").arg(lngDSID), jet::dbOpenSnapshot);
    return !rs->EOF_() && vb::CBool(vb::Nz(rs->Fields(0L).Value(), false));
}

bool IsStockedItem(std::int32_t lngDSID)
{
    if (g_usageBatchDepth == 0) return ReadStockedFlag(lngDSID);
    if (g_fixedCodes.db != xavora::g_dbDataSet.get()) {
        g_fixedCodes = FixedCodeMemory();
        g_fixedCodes.db = xavora::g_dbDataSet.get();
    }
    auto it = g_fixedCodes.stocked.find(lngDSID);
    if (it == g_fixedCodes.stocked.end()) it = g_fixedCodes.stocked.emplace(lngDSID, ReadStockedFlag(lngDSID)).first;
    return it->second;
}

void Revalue(std::int32_t lngDSID)
{
    if (lngDSID <= 0 || !IsStockedItem(lngDSID)) return;
    bool blnRevalued = false;
    Stock_Valuation::SV_UpdateStockVal(blnRevalued, lngDSID);
}

// The checks of the usage type and sub type.
void CheckUsage(const UsageArray& a)
{
    const QString strSource = QStringLiteral("CreateSimpleUsageRecord");
    const QString strType = Text(At(a, 5));
    if (!strType.contains(QLatin1Char('U')) && !strType.contains(QLatin1Char('P')))
        Refuse(strSource, QStringLiteral("Can't handle usage type ") + strType);
    const QString strSub = Text(At(a, 6));
    const QString strItemType = Text(At(a, 1)).toUpper();
    // Revenue items belong to the revenue stock type; the system's own items
    // are neither revenue nor expense.
    const bool revenue = strItemType == QLatin1String("ZR");
    const bool expense = !revenue && strItemType != QLatin1String("ZZ");
    if (strSub == QLatin1String("+")) {
        if (revenue) Refuse(strSource, QStringLiteral("Attempted +ve usage for Revenue"));
    } else if (strSub == QLatin1String("-")) {
        if (expense) Refuse(strSource, QStringLiteral("Attemped -ve usage for Expense"));
    } else if (!strSub.isEmpty() && !QStringLiteral("DLISF").contains(strSub)) {
        Refuse(strSource, QStringLiteral("UseSubType (index 6) not valid - ") + strSub);
    }
}

// Where each element's field stands in a recordset of Usage rows (-1: the
// recordset has no such field).  The places of the last recordset written
// are kept while it lives, so that a recordset kept for many rows looks its
// fields up by name once.
struct UsageFieldPlaces {
    std::weak_ptr<jet::Recordset> rs;
    std::array<int, kUsageElements + 1> place{};
};

// The Usage field each element of the array is written into (none for 0 and 8).
const char* UsageFieldName(int i)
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

// The value element i of the array gives its field: a quantity that is no
// number is 0, the description and batch number are cut to their sizes.
vb::Variant UsageElement(const UsageArray& a, int i)
{
    vb::Variant v = At(a, i);
    switch (i) {
    case 9:
        return vb::IsNumeric(v) ? v : vb::Variant(0);
    case 11:
        return Text(v).left(30);
    case 12:
        if (Text(v).trimmed().isEmpty()) v = 0;
        return v;
    case 14:
        return Text(v).left(15);
    case 23:
    case 24:
        return Text(v);
    default:
        return v;
    }
}

// Writes the array into the row being added or edited.
void WriteUsage(const jet::RecordsetPtr& rs, const UsageArray& a, bool blnCCFromStockType)
{
    static UsageFieldPlaces places;
    if (places.rs.expired() || places.rs.lock() != rs) {
        places.rs = rs;
        jet::Fields& all = rs->Fields();
        for (int i = 1; i <= kUsageElements; ++i) {
            const QString name = UsageFieldName(i) ? QString::fromLatin1(UsageFieldName(i)) : QString();
            places.place[static_cast<std::size_t>(i)] = name.isEmpty() || !all.Contains(name) ? -1 : -2;
            if (places.place[static_cast<std::size_t>(i)] == -2) {
                // The field's place among the recordset's fields.
                const jet::Field* wanted = &all(name);
                for (long k = 0; k < all.Count(); ++k)
                    if (&all.Item(k) == wanted) places.place[static_cast<std::size_t>(i)] = static_cast<int>(k);
            }
        }
    }
    jet::Fields& all = rs->Fields();
    for (int i = 1; i <= kUsageElements; ++i) {
        const int place = places.place[static_cast<std::size_t>(i)];
        if (place < 0) continue;
        animalrules::PutOrDefault(all.Item(place), UsageElement(a, i));
    }
    if (blnCCFromStockType) {
        const QString strLSType = Text(At(a, 3));
        if (!strLSType.isEmpty()) Put(rs, QStringLiteral("UseCCNo"), xavora::pf->GetSTField(strLSType, QStringLiteral("STCC")));
    }
    xavora::DAO_ADO->NoNullRecordLine(rs);
}

// The work that follows a change of an animal's usage rows: the foster-dam
// chain after a fostering event; for cattle the fertility data after a
// fertility event or a service, and the days at risk after a calving or a
// drying off.
void AfterAnimalUsage(std::int32_t lngDSID, std::int32_t lngLSID, const QString& strLSType, const QString& strDSType,
                      bool blnNoFertility)
{
    if (lngLSID <= 0) return;
    const QString fixed = FixedCodeOf(lngDSID);
    if (fixed == QLatin1String("F")) Temp_Shared_Stuff::RebuildFosterDams(lngLSID);
    if (!strLSType.startsWith(QLatin1Char('B'))) return;
    static const QStringList fertilityItems = {"B", "P", "H", "U", "R", "D", "W", "A", "O", "2"};
    const bool fertility = strDSType == QLatin1String("ZI") || fertilityItems.contains(fixed);
    const bool daysAtRisk = fixed == QLatin1String("B") || fixed == QLatin1String("D");
    if (!(fertility && !blnNoFertility) && !daysAtRisk) return;
    CAniHandling handling;
    if (fertility && !blnNoFertility) handling.GatherFertilityData(vb::Variant(), lngLSID);
    if (daysAtRisk) handling.SetLivestockDaysAtRisk(QStringLiteral("B"), lngLSID);
}

} // namespace

UsageBatch::UsageBatch()
{
    if (g_usageBatchDepth++ == 0) g_fixedCodes = FixedCodeMemory();
}

UsageBatch::~UsageBatch()
{
    if (--g_usageBatchDepth == 0) g_fixedCodes = FixedCodeMemory();
}

UsageArray NewUsageArray() { return UsageArray(kUsageElements + 1); }

bool CreateSimpleUsageRecord(UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool blnCCFromStockType,
                             bool /*blnUnused*/, bool blnNoRevalue, std::int32_t* lngUseIDOut,
                             bool /*blnNoGroupMove*/, const jet::RecordsetPtr& /*rsDeadstock*/,
                             bool blnNoFertility, bool blnCallersTransaction)
{
    try {
        CheckUsage(vntUsage);
        UsageChange change(blnCallersTransaction);
        jet::RecordsetPtr rs = rsUsage;
        if (!rs) rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = -1"), jet::dbOpenDynaset);
        rs->AddNew();
        WriteUsage(rs, vntUsage, blnCCFromStockType);
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        const std::int32_t lngUseID = vb::NzLng(rs->Fields(QStringLiteral("UseID")).Value());
        if (lngUseIDOut) *lngUseIDOut = lngUseID;
        const std::int32_t lngDSID = vb::NzLng(At(vntUsage, 2));
        if (!blnNoRevalue) Revalue(lngDSID);
        AfterAnimalUsage(lngDSID, vb::NzLng(At(vntUsage, 4)), Text(At(vntUsage, 3)), Text(At(vntUsage, 1)),
                         blnNoFertility);
        change.Commit();
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("CreateSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

UsageInserter::UsageInserter() = default;

UsageInserter::~UsageInserter() = default;

// The table's fields as a recordset of new rows sees them: the element each
// takes and what NoNullRecordLine writes into it when it is Null.  Fields no
// element writes and NoNullRecordLine leaves Null are not written, and take
// the table's defaults, as from the recordset.
void UsageInserter::prepare()
{
    m_prepared = true;
    static const QString kNewUsage = QStringLiteral("SELECT * FROM Usage WHERE UseID = -1");
    jet::RecordsetPtr rs = Db().OpenRecordset(kNewUsage, jet::dbOpenDynaset);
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
            if (UsageFieldName(i) && f.Name().compare(QLatin1String(UsageFieldName(i)), Qt::CaseInsensitive) == 0)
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
}

void UsageInserter::Add(const UsageArray& vntUsage, bool blnNoRevalue, bool blnNoFertility)
{
    if (!m_prepared) prepare();
    if (m_rsUsage) {
        UsageArray a = vntUsage;
        CreateSimpleUsageRecord(a, m_rsUsage, false, false, blnNoRevalue, nullptr, true, nullptr, blnNoFertility,
                                true);
        return;
    }
    try {
        CheckUsage(vntUsage);
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const Column& col = m_columns[c];
            const int column = static_cast<int>(c);
            if (col.element == 0) {
                m_rows->Set(column, col.fallback);
                continue;
            }
            // As PutOrDefault and then NoNullRecordLine leave the field.
            const vb::Variant v = UsageElement(vntUsage, col.element);
            if (v.IsEmpty() || v.IsNull() || (!col.text && v.IsString() && v.StringRef().trimmed().isEmpty()))
                m_rows->Set(column, col.fallback);
            else
                m_rows->Set(column, v);
        }
        m_rows->Insert();
        const std::int32_t lngDSID = vb::NzLng(At(vntUsage, 2));
        if (!blnNoRevalue) Revalue(lngDSID);
        AfterAnimalUsage(lngDSID, vb::NzLng(At(vntUsage, 4)), Text(At(vntUsage, 3)), Text(At(vntUsage, 1)),
                         blnNoFertility);
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("CreateSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

void UsageInserter::Commit()
{
    if (m_rows) m_rows->Commit();
    m_rows.reset();
}

bool AmendSimpleUsageRecord(UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool, bool)
{
    try {
        if (!rsUsage || rsUsage->EOF_() || rsUsage->BOF_())
            vb::Raise(2056, QStringLiteral("AmendSimpleUsageRecord"), QStringLiteral("No Usage records Supplied"));
        CheckUsage(vntUsage);
        const std::int32_t lngOldDSID = vb::NzLng(rsUsage->Fields(QStringLiteral("UseDSID")).Value());
        const std::int32_t lngOldLSID = vb::NzLng(rsUsage->Fields(QStringLiteral("UseLSID")).Value());
        const QString strOldLSType = vb::NzStr(rsUsage->Fields(QStringLiteral("UseLSIDType")).Value());
        const QString strOldDSType = vb::NzStr(rsUsage->Fields(QStringLiteral("UseDSIDType")).Value());
        UsageChange change;
        rsUsage->Edit();
        WriteUsage(rsUsage, vntUsage, false);
        rsUsage->Update();
        const std::int32_t lngDSID = vb::NzLng(At(vntUsage, 2));
        Revalue(lngDSID);
        if (lngOldDSID != lngDSID) Revalue(lngOldDSID);
        AfterAnimalUsage(lngDSID, vb::NzLng(At(vntUsage, 4)), Text(At(vntUsage, 3)), Text(At(vntUsage, 1)), false);
        if (lngOldLSID != vb::NzLng(At(vntUsage, 4)) || lngOldDSID != lngDSID)
            AfterAnimalUsage(lngOldDSID, lngOldLSID, strOldLSType, strOldDSType, false);
        change.Commit();
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("AmendSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

bool DeleteSimpleUsageRecord(const jet::RecordsetPtr& rsUsage, bool, bool)
{
    try {
        if (!rsUsage || (rsUsage->EOF_() && rsUsage->BOF_()))
            vb::Raise(2056, QStringLiteral("DeleteSimpleUsageRecord"), QStringLiteral("No Usage records Supplied"));
        UsageChange change;
        rsUsage->MoveFirst();
        std::set<std::int32_t> items;
        struct Undo {
            std::int32_t ds, ls;
            QString lsType, dsType;
            bool operator<(const Undo& o) const { return std::tie(ds, ls, lsType, dsType) < std::tie(o.ds, o.ls, o.lsType, o.dsType); }
        };
        std::set<Undo> animals;
        while (!rsUsage->EOF_()) {
            const std::int32_t lngDSID = vb::NzLng(rsUsage->Fields(QStringLiteral("UseDSID")).Value());
            items.insert(lngDSID);
            animals.insert({lngDSID, vb::NzLng(rsUsage->Fields(QStringLiteral("UseLSID")).Value()),
                            vb::NzStr(rsUsage->Fields(QStringLiteral("UseLSIDType")).Value()),
                            vb::NzStr(rsUsage->Fields(QStringLiteral("UseDSIDType")).Value())});
            rsUsage->Delete();
            rsUsage->MoveNext();
        }
        for (std::int32_t id : items) Revalue(id);
        for (const Undo& u : animals) AfterAnimalUsage(u.ds, u.ls, u.lsType, u.dsType, false);
        change.Commit();
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("DeleteSimpleUsageRecord|") + e.Source(), e.Description());
    }
}

bool LoadUsageRecord(jet::RecordsetPtr& rsOut, std::int32_t lngUseID, const QString&, const QString&)
{
    rsOut = Db().OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = %1").arg(lngUseID),
                               jet::dbOpenDynaset);
    return !rsOut->EOF_();
}

bool LoadLSIDtoArray(std::int32_t lngLSIDNo, std::vector<vb::Variant>& vntArrayOut, vb::DictionaryPtr* dicFieldsOut,
                     bool blnQuiet)
{
    const QStringList& names = IndividualAnimalStatusModule::LSFieldNames();
    // An animal known to have no row of further details is read alone: its
    // breeding values are Null either way.
    jet::RecordsetPtr rs = Db().OpenRecordset(
        IndividualAnimalStatusModule::KnownWithoutAddInfo(lngLSIDNo)
            ? QStringLiteral("SELECT * FROM Livestock WHERE Livestock.LSIDNo = %1").arg(lngLSIDNo)
            : QStringLiteral("SELECT * FROM Livestock LEFT JOIN LSAddInfo ON Livestock.LSIDNo = LSAddInfo.LSALSID "
                             "WHERE Livestock.LSIDNo = %1")
                  .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    long count = 0;
    if (!rs->EOF_()) {
        rs->MoveLast();
        count = rs->RecordCount();
        rs->MoveFirst();
    }
    if (count != 1) {
        if (!blnQuiet)
            vb::Raise(99091, QStringLiteral("LoadLSIDtoArray"),
                      QStringLiteral("LSID ") + QString::number(lngLSIDNo) + QStringLiteral(" NOT Found"));
        return false;
    }
    std::vector<vb::Variant> values(IndividualAnimalStatusModule::kLSFieldCount + 1);
    // The places of the fields by name, made only for a caller that asks.
    const auto dic = dicFieldsOut ? std::make_shared<vb::Dictionary>() : nullptr;
    for (int i = 1; i <= IndividualAnimalStatusModule::kLSFieldCount; ++i) {
        const vb::Variant v = rs->Fields().Contains(names[i]) ? rs->Fields(names[i]).Value() : vb::Variant::Null();
        values[i] = v.IsNull() || v.IsEmpty() ? vb::Variant(QString()) : v;
        if (dic) dic->Add(names[i], i);
    }
    vntArrayOut = std::move(values);
    if (dicFieldsOut) *dicFieldsOut = dic;
    return true;
}

QString RemoveQuotedCommas(const QString& strLine)
{
    QString line = strLine;
    for (const QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        if (line.count(quote) % 2 != 0) continue;
        QString out;
        bool inside = false;
        for (const QChar c : line) {
            if (c == quote) inside = !inside;
            if (inside && c == QLatin1Char(',')) continue;
            out += c;
        }
        line = out;
    }
    line.remove(QLatin1Char('|'));
    return line;
}

} // namespace Data_Handling
