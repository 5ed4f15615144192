// Creating and amending animal and batch records.
#include "app/animals/rules/LivestockRecords.h"
#include "app/animals/rules/LivestockAmendBatch.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/NumberedRows.h"
#include "app/records/ControlNumberBatch.h"
#include "app/reports/queries/Animal_Reports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/TableUpdater.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

namespace IndividualAnimalStatusModule {

namespace {

// The element, Empty when the array is shorter.
vb::Variant At(const LSFieldArray& f, int i) { return i < static_cast<int>(f.size()) ? f[i] : vb::Variant(); }

QString Text(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }

// Where each element's field stands in a recordset's fields (-1 for one it
// has not), worked out once a recordset: the rows read ahead for their
// amendments share a few recordsets, and so do the rows of further details
// added through a kept one.
struct ElementPositions {
    std::weak_ptr<jet::Recordset> rs;
    std::vector<int> at;
};

const std::vector<int>& PositionsIn(const jet::RecordsetPtr& rs)
{
    // The last few recordsets seen: an animal's row and its row of further
    // details are written in turn.
    static std::array<ElementPositions, 4> recent;
    static std::size_t next = 0;
    // The same recordset shares its owner with the one remembered (whose
    // owner a remembered pointer keeps from being reused): no count taken.
    for (ElementPositions& p : recent)
        if (!p.at.empty() && !p.rs.owner_before(rs) && !rs.owner_before(p.rs) && !p.rs.expired()) return p.at;
    ElementPositions& p = recent[next];
    next = (next + 1) % recent.size();
    p.rs = rs;
    p.at.assign(kLSFieldCount + 1, -1);
    jet::Fields& fields = rs->Fields();
    QHash<QString, int> byName;
    for (long k = 0; k < fields.Count(); ++k) byName.insert(fields.Item(k).Name().toCaseFolded(), static_cast<int>(k));
    const QStringList& names = LSFieldNames();
    for (int i = 1; i <= kLSFieldCount; ++i) p.at[static_cast<std::size_t>(i)] = byName.value(names[i].toCaseFolded(), -1);
    return p.at;
}

// The element's field of the recordset (3265 when it has none, as by name).
jet::Field& FieldOf(const jet::RecordsetPtr& rs, int element)
{
    const int at = PositionsIn(rs)[static_cast<std::size_t>(element)];
    return at >= 0 ? rs->Fields().Item(at) : rs->Fields(LSFieldNames()[element]);
}

// The element's value as the recordset's row holds it; Null when the
// recordset has no such field.
vb::Variant ValueOf(const jet::RecordsetPtr& rs, int element)
{
    const int at = PositionsIn(rs)[static_cast<std::size_t>(element)];
    return at >= 0 ? rs->Fields().Item(at).Value() : vb::Variant::Null();
}

// Writes an element into its field.  Empty, and an empty text in a field
// that is not a text, leave the field Null for its default.
void Put(const jet::RecordsetPtr& rs, int element, const vb::Variant& v)
{
    animalrules::PutOrDefault(FieldOf(rs, element), v);
}

// True when the value is the one the field already holds, of the same kind.
bool SameValue(const vb::Variant& held, const vb::Variant& v)
{
    if (held.Type() != v.Type()) return false;
    if (held.IsNull()) return true;
    if (held.IsString()) return held.StringRef() == v.StringRef();
    return held == v;
}

// Put for a row being amended: a field that already holds the value is left
// alone, so that the row's save writes (and checks) only what changed.
void PutAmended(const jet::RecordsetPtr& rs, int element, const vb::Variant& v)
{
    jet::Field& f = FieldOf(rs, element);
    const bool textField = f.Type() == jet::JetType::Text || f.Type() == jet::JetType::Memo;
    const vb::Variant value =
        v.IsEmpty() || (!textField && v.IsString() && v.StringRef().trimmed().isEmpty()) ? vb::Variant::Null() : v;
    if (!SameValue(f.Value(), value)) f.SetValue(value);
}

bool IsValidAnimalLetter(const QString& strType)
{
    if (strType.isEmpty()) return false;
    const QStringView kind = QStringView(strType).left(1);
    // The list is split once for as long as it stays the same.
    static QString listed;
    static QStringList letters;
    const vb::Variant& types = xavora::g->g_cnstValidAniLSTypes;
    const QString valid = types.IsString() ? types.StringRef() : types.ToString();
    if (valid != listed || letters.isEmpty()) {
        letters = valid.split(QLatin1Char(','));
        listed = valid;
    }
    return letters.contains(kind);
}

// Elements 4 to 25 of an individual animal, shared by create and amend, each
// handed to put(element, value) in the order they are written.
template <class PutFn>
void AnimalFieldValues(const LSFieldArray& f, const QString& strType, bool blnCreating, PutFn&& put)
{
    for (int i = lsfMgtCode; i <= lsfSize; ++i) {
        if (i == lsfEID)
            put(i, Text(At(f, i)).trimmed().left(20));
        else
            put(i, At(f, i));
    }
    put(lsfDepRate, At(f, lsfDepRate));
    const vb::Variant depType = At(f, lsfDepType);
    if (blnCreating && Text(depType).isEmpty() && IsValidAnimalLetter(strType))
        put(lsfDepType, QString());
    else
        put(lsfDepType, depType);
    for (int i = lsfAddInfo1; i <= lsfIACSArea; ++i) put(i, At(f, i));
    QString colour = Text(At(f, lsfColour)).trimmed().left(10);
    if (colour.isEmpty() && strType.left(1) == QLatin1String("F")) colour = QStringLiteral("0000");
    put(lsfColour, colour);
    if (static_cast<int>(f.size()) > lsfHealthInd && !f[lsfHealthInd].IsEmpty())
        put(lsfHealthInd, f[lsfHealthInd]);
}

void PutAnimalFields(const jet::RecordsetPtr& rs, const LSFieldArray& f, const QString& strType, bool blnCreating)
{
    const auto put = blnCreating ? &Put : &PutAmended;
    AnimalFieldValues(f, strType, blnCreating, [&](int i, const vb::Variant& v) { put(rs, i, v); });
}

// The fields of a new animal's row in the order they are written, each
// handed to put(element, value): a batch type keeps only its kind, sex,
// breed and additional information.
template <class PutFn>
void NewRowValues(const LSFieldArray& f, const QString& strType, std::int32_t lngID, const vb::Variant& tag, bool diary,
                  PutFn&& put)
{
    put(lsfIDType, strType);
    put(lsfIDNo, lngID);
    put(lsfEarTag, tag);
    if (diary) {
        put(lsfSex, At(f, lsfSex));
        put(lsfBreed, At(f, lsfBreed));
        put(lsfDepType, QString());
        for (int i = lsfAddInfo1; i <= lsfAddInfo3; ++i) put(i, At(f, i));
    } else {
        AnimalFieldValues(f, strType, true, put);
    }
}

// The Livestock fields a new row is written with: elements 1 to 25.
constexpr int kNewRowFields = lsfHealthInd;

// The prepared insert of new rows while a NewAnimalRows lives (for its data
// set only), with what each field takes when the array leaves it Empty, Null
// or blank: the value a recordset's new row is given for it.
struct NewAnimalInsert {
    const jet::Database* db = nullptr;
    std::unique_ptr<jet::TableInserter> rows;
    std::array<vb::Variant, kNewRowFields + 1> defaults;
    std::array<bool, kNewRowFields + 1> text{};
    // The fields the last row written took their defaults in: the next row
    // that leaves them so keeps what the insert holds.
    std::array<bool, kNewRowFields + 1> lastByDefault{};
    // The defaults could not be worked out: rows go through a recordset.
    bool refused = false;
    QHash<QString, bool> diaryTypes;
};
int g_newAnimalDepth = 0;
NewAnimalInsert g_newAnimals;

const QString& NewAnimalSelection()
{
    static const QString sql = QStringLiteral("SELECT * FROM Livestock WHERE LSIDNo = -1");
    return sql;
}

// The batch's insert for the open data set, made when first needed.
NewAnimalInsert& NewAnimals()
{
    if (g_newAnimals.db != xavora::g_dbDataSet.get()) {
        g_newAnimals = NewAnimalInsert();
        g_newAnimals.db = xavora::g_dbDataSet.get();
    }
    if (!g_newAnimals.rows && !g_newAnimals.refused) {
        // The defaults as a new row of a recordset is given them; a table
        // with a default its fields refuse leaves every row to the recordset,
        // which refuses only a row that needs that default.
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(NewAnimalSelection(), jet::dbOpenDynaset);
        rs->AddNew();
        try {
            xavora::DAO_ADO->NoNullRecordLine(rs);
        } catch (const vb::Error&) {
            g_newAnimals.refused = true;
            rs->CancelUpdate();
            rs->Close();
            return g_newAnimals;
        }
        QStringList columns;
        for (int i = 1; i <= kNewRowFields; ++i) {
            jet::Field& field = FieldOf(rs, i);
            g_newAnimals.defaults[static_cast<std::size_t>(i)] = field.Value();
            g_newAnimals.text[static_cast<std::size_t>(i)] =
                field.Type() == jet::JetType::Text || field.Type() == jet::JetType::Memo;
            columns << LSFieldNames()[i];
        }
        rs->CancelUpdate();
        rs->Close();
        g_newAnimals.rows = std::make_unique<jet::TableInserter>(xavora::g_dbDataSet, QStringLiteral("Livestock"), columns,
                                                                 jet::TableInserter::InCallersTransaction);
    }
    return g_newAnimals;
}

bool IsDiaryType(const QString& strType)
{
    if (g_newAnimalDepth == 0) return xavora::pf->IsAniTypeDiary(strType);
    QHash<QString, bool>& known = NewAnimals().diaryTypes;
    auto it = known.constFind(strType);
    if (it == known.constEnd()) it = known.insert(strType, xavora::pf->IsAniTypeDiary(strType));
    return *it;
}

// Writes a new row through the batch's insert: each field as Put and the
// record-line defaults of a recordset's new row would leave it.
void InsertNewRow(const LSFieldArray& f, const QString& strType, std::int32_t lngID, const vb::Variant& tag, bool diary)
{
    NewAnimalInsert& batch = NewAnimals();
    jet::TableInserter& rows = *batch.rows;
    std::array<bool, kNewRowFields + 1> given{};
    try {
        auto byDefault = [&](std::size_t e) {
            if (batch.lastByDefault[e])
                rows.Keep(static_cast<int>(e) - 1);
            else
                rows.Set(static_cast<int>(e) - 1, batch.defaults[e]);
            given[e] = true;
        };
        std::array<bool, kNewRowFields + 1> taken{};
        NewRowValues(f, strType, lngID, tag, diary, [&](int i, const vb::Variant& v) {
            const auto e = static_cast<std::size_t>(i);
            if (v.IsEmpty() || v.IsNull() || (!batch.text[e] && v.IsString() && v.StringRef().trimmed().isEmpty())) {
                byDefault(e);
                taken[e] = true;
            } else {
                rows.Set(i - 1, v);
                given[e] = true;
                taken[e] = false;
            }
        });
        for (std::size_t e = 1; e <= static_cast<std::size_t>(kNewRowFields); ++e)
            if (!given[e]) {
                byDefault(e);
                taken[e] = true;
            }
        batch.lastByDefault = {};
        rows.Insert();
        batch.lastByDefault = taken;
    } catch (...) {
        // The next row starts on a fresh insert.
        batch.rows.reset();
        batch.lastByDefault = {};
        throw;
    }
}

// Holds the Control lock while the next animal number is taken, and puts
// the program's Control recordset back open afterwards.
class ControlLock {
public:
    ControlLock() : m_hadControl(xavora::g->g_rsControl != nullptr)
    {
        // This computer holds the lock already (an import holds it throughout):
        // a further level would be taken and given back with nothing else
        // changed, so none is taken.
        auto& held = xavora::g->g_dicControlLocked;
        if (held.isSet() && held->Count() >= 1) return;
        if (!xavora::pf->LockControl(QStringLiteral("Create Livestock Record"), xavora::g->g_strPCID, false, true))
            vb::Raise(3211, QStringLiteral("Lock Control"), QStringLiteral("Unable to Add/Amend/Delete Data!"));
        m_locked = true;
    }
    ~ControlLock()
    {
        try {
            Release();
        } catch (const vb::Error&) {
        }
    }
    void Release()
    {
        if (!m_locked) return;
        m_locked = false;
        xavora::pf->UnlockControl();
        if (m_hadControl && !xavora::g->g_rsControl) {
            xavora::g->g_rsControl =
                xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
            if (!xavora::g->g_rsControl->EOF_()) xavora::g->g_rsControl->MoveFirst();
        }
    }

private:
    bool m_hadControl;
    bool m_locked = false;
};

// The rows of further details a LivestockAmendBatch keeps track of (for its
// data set only): the number of rows of each animal that has any, read once,
// and the recordset new rows are added through.
struct AddInfoMemory {
    const jet::Database* db = nullptr;
    bool read = false;
    animalrules::NumberedRows<int> rows;   // by animal
    jet::RecordsetPtr rsAdd;
};
int g_amendBatchDepth = 0;
AddInfoMemory g_addInfo;

// The Livestock rows read ahead for their amendments (for their data set
// only): each animal's recordset and its row's bookmark.
struct RowsToAmend {
    const jet::Database* db = nullptr;
    std::unordered_map<std::int32_t, std::pair<jet::RecordsetPtr, vb::Variant>> rows;
};
RowsToAmend g_rowsToAmend;

// The parents of the animals read ahead for their amendments (for their data
// set only), and the updater that writes them.
// The new rows of further details of linked animals go through one insert
// of their values as a new row of the recordset takes them (the number
// changing from row to row), committed when the batch ends.
struct ParentsToAmend {
    const jet::Database* db = nullptr;
    animalrules::NumberedRows<LSParents> rows;   // by animal
    std::unique_ptr<jet::TableUpdater> updater;
    std::array<int, 3> columns{};
    bool addPrepared = false;
    std::unique_ptr<jet::TableInserter> addRows;
    std::vector<vb::Variant> addValues;   // by column; the number's left Empty
    int addNumber = -1;
    bool addWritten = false;   // a row went in: the next keeps its values but the number
};
ParentsToAmend g_parentsToAmend;

// Ends the memory, its new rows of further details kept.
void ForgetParentsToAmend()
{
    ParentsToAmend memory = std::move(g_parentsToAmend);
    g_parentsToAmend = ParentsToAmend();
    if (memory.addRows) {
        try {
            memory.addRows->Commit();
        } catch (...) {
            // Ended by a refused row (raised to the amendment's caller), or
            // the data set went first and its transaction with it.
        }
    }
}

void ForgetAddInfo()
{
    if (g_addInfo.rsAdd) {
        try { g_addInfo.rsAdd->Close(); } catch (const vb::Error&) {}
    }
    g_addInfo = AddInfoMemory();
}

// The animal's row read ahead, its recordset standing on it; none when its
// row was not read ahead (or is gone from it, once amended).
jet::RecordsetPtr TakeRowToAmend(std::int32_t lngLSIDNo)
{
    if (g_amendBatchDepth == 0 || g_rowsToAmend.db != xavora::g_dbDataSet.get()) return nullptr;
    auto it = g_rowsToAmend.rows.find(lngLSIDNo);
    if (it == g_rowsToAmend.rows.end()) return nullptr;
    jet::RecordsetPtr rs = it->second.first;
    const vb::Variant bookmark = it->second.second;
    g_rowsToAmend.rows.erase(it);
    rs->SetBookmark(bookmark);
    return rs;
}

// The memory of the open data set, its rows read when first asked.
AddInfoMemory& AddInfo()
{
    if (g_addInfo.db != xavora::g_dbDataSet.get()) {
        ForgetAddInfo();
        g_addInfo.db = xavora::g_dbDataSet.get();
    }
    if (!g_addInfo.read) {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT LSALSID FROM LSAddInfo"),
                                                                  jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) ++g_addInfo.rows.at(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
        g_addInfo.read = true;
    }
    return g_addInfo;
}

// The count of the animal's rows moves by change (while a batch lives).
void CountAddInfoRows(std::int32_t lngLSIDNo, int change)
{
    if (g_amendBatchDepth == 0 || g_addInfo.db != xavora::g_dbDataSet.get() || !g_addInfo.read) return;
    int& n = g_addInfo.rows.at(lngLSIDNo);
    n += change;
    if (n <= 0) g_addInfo.rows.erase(lngLSIDNo);
}

} // namespace

LivestockAmendBatch::LivestockAmendBatch()
{
    if (g_amendBatchDepth++ == 0) {
        ForgetAddInfo();
        g_rowsToAmend = RowsToAmend();
        ForgetParentsToAmend();
    }
}

LivestockAmendBatch::~LivestockAmendBatch()
{
    if (--g_amendBatchDepth == 0) {
        ForgetParentsToAmend();
        ForgetAddInfo();
        g_rowsToAmend = RowsToAmend();
    }
}

NewAnimalRows::NewAnimalRows()
{
    if (g_newAnimalDepth++ == 0) g_newAnimals = NewAnimalInsert();
}

NewAnimalRows::~NewAnimalRows()
{
    if (--g_newAnimalDepth == 0) g_newAnimals = NewAnimalInsert();
}

bool KnownWithoutAddInfo(std::int32_t lngLSIDNo)
{
    if (g_amendBatchDepth == 0) return false;
    return !AddInfo().rows.contains(lngLSIDNo);
}

void ReadRowsToAmend(const std::vector<std::int32_t>& animals)
{
    if (g_amendBatchDepth == 0 || !xavora::g_dbDataSet) return;
    if (g_rowsToAmend.db != xavora::g_dbDataSet.get()) {
        g_rowsToAmend = RowsToAmend();
        g_rowsToAmend.db = xavora::g_dbDataSet.get();
    }
    // At most as many as the engine translates once for their shape (250), so
    // that each statement after the first is the same prepared one.
    constexpr std::size_t kPerStatement = 200;
    for (std::size_t from = 0; from < animals.size(); from += kPerStatement) {
        QStringList numbers;
        for (std::size_t i = from; i < std::min(animals.size(), from + kPerStatement); ++i)
            numbers << QString::number(animals[i]);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Livestock WHERE LSIDNo IN (%1) ORDER BY LSIDNo").arg(numbers.join(QLatin1Char(','))),
            jet::dbOpenDynaset);
        // An animal of two rows is read the usual way, which refuses it.
        std::unordered_map<std::int32_t, int> seen;
        std::vector<std::pair<std::int32_t, vb::Variant>> found;
        jet::Field& id = rs->Fields(QStringLiteral("LSIDNo"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t lsid = vb::NzLng(id.Value());
            ++seen[lsid];
            found.emplace_back(lsid, rs->Bookmark());
        }
        for (const auto& [lsid, bookmark] : found)
            if (seen[lsid] == 1) g_rowsToAmend.rows[lsid] = {rs, bookmark};
            else g_rowsToAmend.rows.erase(lsid);
    }
}

std::vector<std::int32_t> ReadParentsToAmend(const QString& strLSIDType, const std::vector<std::int32_t>& animals,
                                             std::vector<std::pair<std::int32_t, std::array<vb::Variant, 3>>>* kindRows, bool* kindRead)
{
    if (kindRead) *kindRead = false;
    if (g_amendBatchDepth == 0 || !xavora::g_dbDataSet) return animals;
    jet::Database& db = *xavora::g_dbDataSet;
    if (g_parentsToAmend.db != &db) {
        ForgetParentsToAmend();
        g_parentsToAmend.db = &db;
    }
    // The kind is read whole for most of the animals only: for a few (a herd
    // whose animals have their further details already) their rows are read.
    std::size_t without = 0;
    for (const std::int32_t lsid : animals)
        if (KnownWithoutAddInfo(lsid)) ++without;
    if (without == 0 || 2 * without < animals.size()) return animals;
    {
        // A required field holds no Null (the table refuses one).
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Livestock WHERE False"), jet::dbOpenSnapshot);
        jet::Fields& fields = rs->Fields();
        for (long k = 0; k < fields.Count(); ++k)
            if (!fields.Item(k).Required()) {
                rs->Close();
                return animals;
            }
        rs->Close();
    }
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSIDType, LSEID, LSColour, LSSireID, LSGenDamID, LSDamID FROM Livestock WHERE LSIDType = ") +
            ulvshared::SqlQuote(strLSIDType),
        jet::dbOpenSnapshot);
    jet::Field& id = rs->Fields(0L);
    jet::Field& type = rs->Fields(1L);
    jet::Field& eid = rs->Fields(2L);
    jet::Field& colourField = rs->Fields(3L);
    jet::Field& sireField = rs->Fields(4L);
    jet::Field& genDamField = rs->Fields(5L);
    jet::Field& damField = rs->Fields(6L);
    if (kindRead) *kindRead = kindRows != nullptr;
    if (kindRows) kindRows->reserve(kindRows->size() + animals.size());
    animalrules::NumberedRows<int> seen;   // rows read, by animal
    animalrules::NumberedRows<LSParents> tidy;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t lsid = vb::NzLng(id.Value());
        if (kindRows) kindRows->emplace_back(lsid, LSParents{sireField.Value(), genDamField.Value(), damField.Value()});
        if (++seen.at(lsid) > 1) continue;
        // As the amendment writes the kind, EID and colour.
        const vb::Variant kind = type.Value(), tag = eid.Value(), colour = colourField.Value();
        const QString strType = Text(kind);
        QString tidyColour = Text(colour).trimmed().left(10);
        if (tidyColour.isEmpty() && strType.left(1) == QLatin1String("F")) tidyColour = QStringLiteral("0000");
        if (!SameValue(kind, strType) || !SameValue(tag, Text(tag).trimmed().left(20)) || !SameValue(colour, tidyColour))
            continue;
        tidy.at(lsid) = kindRows ? kindRows->back().second
                                 : LSParents{sireField.Value(), genDamField.Value(), damField.Value()};
    }
    rs->Close();
    std::vector<std::int32_t> rest;
    for (const std::int32_t lsid : animals) {
        const LSParents* found = tidy.find(lsid);
        const int* times = seen.find(lsid);
        if (!found || !times || *times != 1 || !KnownWithoutAddInfo(lsid)) {
            rest.push_back(lsid);
            continue;
        }
        g_parentsToAmend.rows.at(lsid) = *found;
    }
    return rest;
}

const QStringList& LSFieldNames()
{
    static const QStringList names = {
        QString(),   "LSIDType",   "LSIDNo",    "LSEarTag",  "LSMgtCode",   "LSName",    "LSPedNo",   "LSEID",
        "LSDeleteInd", "LSDamID",  "LSGenDamID", "LSSireID", "LSGroup",     "LSDOB",     "LSSex",     "LSBreed",
        "LSSize",    "LSDepRate",  "LSDepType", "LSAddInfo1", "LSAddInfo2", "LSAddInfo3", "LSComment", "LSIACSArea",
        "LSColour",  "LSHealthInd", "LSABWEBV", "LSAGLEBV",  "LSACEEBV",    "LSACV",     "LSA2DMEBV", "LSA2DGEBV",
        "LSA4DGEBV", "LSAMSEBV",   "LSAMDEBV",  "LSABFEBV",  "LSABV",       "LSAPV"};
    return names;
}

LSFieldArray NewLSFieldArray() { return LSFieldArray(kLSFieldCount + 1); }

std::int32_t CreateLSRecord(const LSFieldArray& f, bool blnPlaceholderTag)
{
    try {
        ControlLock lock;
        jet::RecordsetPtr rsControl = xavora::g->g_rsControl;
        // Under a batch of Control numbers the next number is the one counted.
        static const QString kCounter = QStringLiteral("CFNextStockID");
        std::int32_t lngID = 0;
        const bool counted = DataBase_Update_Functions::CountedControlNumber(kCounter, lngID);
        if (!counted) {
            rsControl->MoveFirst();
            lngID = vb::NzLng(rsControl->Fields(kCounter).Value());
        }
        const QString strType = Text(At(f, lsfIDType));

        // A batch record stands for many animals: no tag of its own.
        const bool diary = IsDiaryType(strType);
        const vb::Variant tag = diary || (blnPlaceholderTag && Text(At(f, lsfEarTag)).isEmpty())
                                    ? vb::Variant(QStringLiteral("#") + QString::number(lngID))
                                    : At(f, lsfEarTag);
        if (g_newAnimalDepth > 0 && NewAnimals().rows) {
            InsertNewRow(f, strType, lngID, tag, diary);
        } else {
            const QString& kNewAnimal = NewAnimalSelection();
            bool kept = false;
            jet::RecordsetPtr rs = animalrules::NewRowsRecordset(kNewAnimal, kept);
            try {
                rs->AddNew();
                NewRowValues(f, strType, lngID, tag, diary, [&](int i, const vb::Variant& v) { Put(rs, i, v); });
                xavora::DAO_ADO->NoNullRecordLine(rs);
                rs->Update();
            } catch (...) {
                if (kept) animalrules::ForgetNewRows(kNewAnimal);
                throw;
            }
            if (!kept) rs->Close();
        }
        Temp_Shared_Stuff::NoteNewEarTag(tag);

        if (!DataBase_Update_Functions::CountControlNumber(kCounter, lngID + 1)) {
            rsControl->Edit();
            rsControl->Fields(kCounter).SetValue(lngID + 1);
            rsControl->Update();
        }
        lock.Release();
        return lngID;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("<3> CreateLSRecord"),
                  e.Source() + QStringLiteral("(") + e.Description() + QStringLiteral(")"));
    }
}

namespace {

// The animal's row, to be amended.
jet::RecordsetPtr OpenLSRow(std::int32_t lngLSIDNo)
{
    return xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Livestock WHERE LSIDNo = %1").arg(lngLSIDNo),
                                              jet::dbOpenDynaset);
}

// True when the recordset holds one row.
bool OneRow(const jet::RecordsetPtr& rs) { return !rs->EOF_() && (rs->MoveLast(), rs->RecordCount()) == 1; }

// Writes the array into the animal's row, the recordset's one row, and its
// row of further details (through rsAddRead when the caller has the
// animal's rows of them open, standing on the first).
void WriteBreedingValues(const LSFieldArray& f, std::int32_t lngLSIDNo, const jet::RecordsetPtr& rsAddRead);

void WriteAmendment(const jet::RecordsetPtr& rs, const LSFieldArray& f, std::int32_t lngLSIDNo, bool blnReadAhead = false,
                    const jet::RecordsetPtr& rsAddRead = nullptr)
{
    // A row read ahead stands on its row of a recordset of several, kept open.
    if (!blnReadAhead) rs->MoveFirst();
    const QString strType = Text(At(f, lsfIDType));
    rs->Edit();
    PutAmended(rs, lsfIDType, strType);
    PutAmended(rs, lsfEarTag, At(f, lsfEarTag));
    PutAnimalFields(rs, f, strType, false);
    xavora::DAO_ADO->NoNullRecordLine(rs);
    rs->Update();
    if (!blnReadAhead) rs->Close();
    if (static_cast<int>(f.size()) - 1 > 35) WriteBreedingValues(f, lngLSIDNo, rsAddRead);
}

// Writes the array's breeding values into the animal's row of them (through
// rsAddRead when the caller has the animal's rows of them open, standing on
// the first): a new row, the row changed, or the row removed when they are
// all empty.
void WriteBreedingValues(const LSFieldArray& f, std::int32_t lngLSIDNo, const jet::RecordsetPtr& rsAddRead)
{
    jet::Database& db = *xavora::g_dbDataSet;
    {
        // An animal a batch knows to have no row gets its new row through
        // the batch's recordset, without searching the table.
        const bool keptAdd = !rsAddRead && KnownWithoutAddInfo(lngLSIDNo);
        jet::RecordsetPtr rsAdd;
        if (rsAddRead) {
            rsAdd = rsAddRead;
        } else if (keptAdd) {
            AddInfoMemory& memory = AddInfo();
            if (!memory.rsAdd)
                memory.rsAdd = db.OpenRecordset(QStringLiteral("SELECT * FROM LSAddInfo WHERE False"),
                                                jet::dbOpenDynaset);
            rsAdd = memory.rsAdd;
        } else {
            rsAdd = db.OpenRecordset(QStringLiteral("SELECT * FROM LSAddInfo WHERE LSALSID = %1").arg(lngLSIDNo),
                                     jet::dbOpenDynaset);
        }
        // A row holding only LSAPV is kept: every breeding value counts.
        bool allEmpty = true;
        for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i)
            if (!(At(f, i).IsString() && At(f, i).StringRef().isEmpty())) allEmpty = false;
        bool adding = false;
        if (keptAdd || rsAdd->EOF_()) {
            rsAdd->AddNew();
            adding = true;
        } else if (allEmpty) {
            rsAdd->Delete();
            rsAdd->Close();
            CountAddInfoRows(lngLSIDNo, -1);
            return;
        } else {
            rsAdd->Edit();
        }
        try {
            rsAdd->Fields(QStringLiteral("LSALSID")).SetValue(lngLSIDNo);
            for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i) {
                const vb::Variant v = At(f, i);
                Put(rsAdd, i, v.IsString() && v.StringRef().isEmpty() ? vb::Variant() : v);
            }
            rsAdd->Fields(QStringLiteral("LSAHealthInd")).SetValue(vb::Variant::Null());
            xavora::DAO_ADO->NoNullRecordLine(rsAdd);
            rsAdd->Update();
        } catch (...) {
            // The kept recordset is not left half-way through a new row.
            if (keptAdd) ForgetAddInfo();
            throw;
        }
        if (!keptAdd) rsAdd->Close();
        if (adding) CountAddInfoRows(lngLSIDNo, +1);
    }
}

} // namespace

bool AmendLSRecord(const LSFieldArray& f, std::int32_t lngLSIDNo)
{
    try {
        jet::RecordsetPtr rs = OpenLSRow(lngLSIDNo);
        if (!OneRow(rs)) vb::Raise(60451, QStringLiteral("Amend Livestock Record"), QStringLiteral("Cannot Locate Record"));
        WriteAmendment(rs, f, lngLSIDNo);
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("<3> AmendLSRecord|") + e.Source(), e.Description());
    }
}

namespace {

// The animal's row to amend: the one read ahead for it (readAhead true), or
// her row opened now; false when she has no single row.
bool RowToAmend(std::int32_t lngLSIDNo, jet::RecordsetPtr& rs, bool& readAhead)
{
    rs = TakeRowToAmend(lngLSIDNo);
    readAhead = rs != nullptr;
    if (readAhead) return true;
    rs = OpenLSRow(lngLSIDNo);
    if (!OneRow(rs)) return false;
    rs->MoveFirst();
    return true;
}

} // namespace

bool AmendLSRecordAsRead(std::int32_t lngLSIDNo, const std::function<void(LSFieldArray&)>& change)
{
    if (!KnownWithoutAddInfo(lngLSIDNo)) return false;
    jet::RecordsetPtr rs;
    LSFieldArray f(kLSFieldCount + 1);
    bool readAhead = false;
    try {
        if (!RowToAmend(lngLSIDNo, rs, readAhead)) return false;
        // The array as the row's load gives it: every Null an empty text,
        // and the breeding values (of no row) empty texts too.
        for (int i = 1; i <= kLSFieldCount; ++i) {
            const vb::Variant v = ValueOf(rs, i);
            f[static_cast<std::size_t>(i)] = v.IsNull() || v.IsEmpty() ? vb::Variant(QString()) : v;
        }
    } catch (const vb::Error&) {
        // Read again the usual way, which tells what went wrong.
        return false;
    }
    change(f);
    try {
        WriteAmendment(rs, f, lngLSIDNo, readAhead);
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("<3> AmendLSRecord|") + e.Source(), e.Description());
    }
}

bool AmendLSRecordWhereChanged(std::int32_t lngLSIDNo, const std::function<bool(LSFieldArray&)>& change)
{
    jet::RecordsetPtr rs, rsAdd;
    LSFieldArray f(kLSFieldCount + 1);
    bool readAhead = false;
    try {
        if (!RowToAmend(lngLSIDNo, rs, readAhead)) return false;
        // The array as the row's load gives it: the Livestock fields as
        // stored, the breeding values of her first row of them (an empty
        // text for each that is Null, and for all without a row).
        if (!KnownWithoutAddInfo(lngLSIDNo))
            rsAdd = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT * FROM LSAddInfo WHERE LSALSID = %1").arg(lngLSIDNo), jet::dbOpenDynaset);
        for (int i = 1; i < lsfFirstBreedingValue; ++i) f[static_cast<std::size_t>(i)] = ValueOf(rs, i);
        const bool values = rsAdd && !rsAdd->EOF_();
        for (int i = lsfFirstBreedingValue; i <= kLSFieldCount; ++i) {
            const vb::Variant v = values ? ValueOf(rsAdd, i) : vb::Variant::Null();
            f[static_cast<std::size_t>(i)] = v.IsNull() || v.IsEmpty() ? vb::Variant(QString()) : v;
        }
    } catch (const vb::Error&) {
        // Read again the usual way, which tells what went wrong.
        return false;
    }
    if (!change(f)) {
        if (!readAhead) rs->Close();
        if (rsAdd) rsAdd->Close();
        return true;
    }
    try {
        WriteAmendment(rs, f, lngLSIDNo, readAhead, rsAdd);
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("<3> AmendLSRecord|") + e.Source(), e.Description());
    }
}

namespace {

// The parents read ahead for the animal (taken from the memory); false for
// none.
bool TakeParentsToAmend(std::int32_t lngLSIDNo, LSParents& parents)
{
    if (g_amendBatchDepth == 0 || g_parentsToAmend.db != xavora::g_dbDataSet.get()) return false;
    LSParents* found = g_parentsToAmend.rows.find(lngLSIDNo);
    if (!found) return false;
    parents = std::move(*found);
    g_parentsToAmend.rows.erase(lngLSIDNo);
    return true;
}

// The new row of further details of an animal without breeding values,
// through the memory's insert: the values a new row of the kept recordset
// takes with every breeding value empty (its defaults).  False, with nothing
// written, where a field would be left Null (the recordset then writes it).
bool WriteEmptyBreedingValues(std::int32_t lngLSIDNo)
{
    ParentsToAmend& memory = g_parentsToAmend;
    if (!memory.addPrepared) {
        memory.addPrepared = true;
        AddInfoMemory& info = AddInfo();
        if (!info.rsAdd)
            info.rsAdd = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM LSAddInfo WHERE False"),
                                                            jet::dbOpenDynaset);
        const jet::RecordsetPtr& rs = info.rsAdd;
        DAO_ADO_Functions::NewRecordLine line;
        xavora::DAO_ADO->NewRecordLineOf(rs, line, [&] {
            rs->Fields(QStringLiteral("LSALSID")).SetValue(lngLSIDNo);
            for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i) Put(rs, i, vb::Variant());
            rs->Fields(QStringLiteral("LSAHealthInd")).SetValue(vb::Variant::Null());
        });
        QStringList& names = line.names;
        std::vector<vb::Variant>& values = line.values;
        int number = -1;
        for (qsizetype k = 0; k < names.size(); ++k)
            if (names[k].compare(QLatin1String("LSALSID"), Qt::CaseInsensitive) == 0) number = static_cast<int>(k);
        if (names.isEmpty() || number < 0) return false;
        values[static_cast<std::size_t>(number)] = vb::Variant();
        memory.addRows = std::make_unique<jet::TableInserter>(xavora::g_dbDataSet, QStringLiteral("LSAddInfo"), names);
        memory.addValues = std::move(values);
        memory.addNumber = number;
    }
    if (!memory.addRows) return false;
    for (std::size_t c = 0; c < memory.addValues.size(); ++c) {
        const int column = static_cast<int>(c);
        if (column == memory.addNumber)
            memory.addRows->Set(column, vb::Variant(lngLSIDNo));
        else if (memory.addWritten)
            memory.addRows->Keep(column);
        else
            memory.addRows->Set(column, memory.addValues[c]);
    }
    memory.addRows->Insert();
    memory.addWritten = true;
    CountAddInfoRows(lngLSIDNo, +1);
    return true;
}

// Writes the parents that changed into the animal's tidy row, held as read
// ahead: as WriteAmendment leaves it.  A parent given no number goes through
// the animal's row opened now, whose amendment writes the field's default.
void WriteParents(std::int32_t lngLSIDNo, const LSParents& before, const LSParents& parents)
{
    constexpr int elements[3] = {lsfSireID, lsfGenDamID, lsfDamID};
    bool numbers = true;
    for (std::size_t i = 0; i < 3; ++i)
        if (!SameValue(before[i], parents[i]) && !parents[i].IsNumericType()) numbers = false;
    if (!numbers) {
        jet::RecordsetPtr rs = OpenLSRow(lngLSIDNo);
        if (!OneRow(rs)) vb::Raise(60451, QStringLiteral("Amend Livestock Record"), QStringLiteral("Cannot Locate Record"));
        rs->MoveFirst();
        LSFieldArray f(kLSFieldCount + 1);
        for (int i = 1; i < lsfFirstBreedingValue; ++i) f[static_cast<std::size_t>(i)] = ValueOf(rs, i);
        for (int i = lsfFirstBreedingValue; i <= kLSFieldCount; ++i) f[static_cast<std::size_t>(i)] = QString();
        for (std::size_t i = 0; i < 3; ++i)
            if (!SameValue(before[i], parents[i])) f[static_cast<std::size_t>(elements[i])] = parents[i];
        WriteAmendment(rs, f, lngLSIDNo);
        return;
    }
    ParentsToAmend& memory = g_parentsToAmend;
    if (!memory.updater) {
        memory.updater = std::make_unique<jet::TableUpdater>(xavora::g_dbDataSet, QStringLiteral("Livestock"),
                                                             QStringLiteral("LSIDNo"));
        const QStringList& names = LSFieldNames();
        for (std::size_t i = 0; i < 3; ++i) memory.columns[i] = memory.updater->ColumnIndex(names[elements[i]]);
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (!SameValue(before[i], parents[i])) memory.updater->Set(memory.columns[i], parents[i]);
    memory.updater->Update(vb::Variant(lngLSIDNo));
    // No row of breeding values: the array's are all empty texts.
    if (WriteEmptyBreedingValues(lngLSIDNo)) return;
    LSFieldArray f(kLSFieldCount + 1);
    for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i) f[static_cast<std::size_t>(i)] = QString();
    WriteBreedingValues(f, lngLSIDNo, nullptr);
}

} // namespace

bool AmendLSParentsWhereChanged(std::int32_t lngLSIDNo, const std::function<bool(LSParents&)>& change)
{
    if (!KnownWithoutAddInfo(lngLSIDNo)) return false;
    {
        LSParents parents;
        if (TakeParentsToAmend(lngLSIDNo, parents)) {
            const LSParents before = parents;
            if (!change(parents)) return true;
            try {
                WriteParents(lngLSIDNo, before, parents);
                return true;
            } catch (const vb::Error& e) {
                vb::Raise(e.Number(), QStringLiteral("<3> AmendLSRecord|") + e.Source(), e.Description());
            }
        }
    }
    jet::RecordsetPtr rs;
    LSParents parents;
    try {
        rs = TakeRowToAmend(lngLSIDNo);
        if (!rs) return false;
        constexpr int elements[3] = {lsfSireID, lsfGenDamID, lsfDamID};
        for (int i = 0; i < 3; ++i) parents[static_cast<std::size_t>(i)] = ValueOf(rs, elements[i]);
    } catch (const vb::Error&) {
        return false;
    }
    const LSParents before = parents;
    if (!change(parents)) return true;
    try {
        // What WriteAmendment writes of a row read into the array as it is
        // stored: the parents changed, the kind, EID and colour as it writes
        // them, every other field as it is (the same value written back
        // changes nothing), then the defaults for the fields left Null.
        rs->Edit();
        constexpr int elements[3] = {lsfSireID, lsfGenDamID, lsfDamID};
        for (int i = 0; i < 3; ++i)
            if (!SameValue(parents[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]))
                PutAmended(rs, elements[i], parents[static_cast<std::size_t>(i)]);
        const QString strType = Text(ValueOf(rs, lsfIDType));
        PutAmended(rs, lsfIDType, strType);
        PutAmended(rs, lsfEID, Text(ValueOf(rs, lsfEID)).trimmed().left(20));
        QString colour = Text(ValueOf(rs, lsfColour)).trimmed().left(10);
        if (colour.isEmpty() && strType.left(1) == QLatin1String("F")) colour = QStringLiteral("0000");
        PutAmended(rs, lsfColour, colour);
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
        // No row of breeding values: the array's are all empty texts.
        LSFieldArray f(kLSFieldCount + 1);
        for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i) f[static_cast<std::size_t>(i)] = QString();
        WriteBreedingValues(f, lngLSIDNo, nullptr);
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("<3> AmendLSRecord|") + e.Source(), e.Description());
    }
}

} // namespace IndividualAnimalStatusModule

namespace Animal_Functions {

void SetAnimalDOB(std::int32_t lngLSIDNo, vb::Date dtmDOB)
{
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Livestock SET LSDOB = %1 WHERE LSIDNo = %2")
                                     .arg(ulvshared::SqlDate(dtmDOB))
                                     .arg(lngLSIDNo),
                                 jet::dbFailOnError);
}

bool GetLatestNewSex(std::int32_t lngLSIDNo, QString& strNewSex)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        Animal_Reports::SexChangeQuery(QString(), QString(), QString(), true, lngLSIDNo), jet::dbOpenSnapshot);
    if (rs->EOF_()) return false;
    rs->MoveLast();
    strNewSex = vb::NzStr(rs->Fields(QStringLiteral("NewSex")).Value());
    return true;
}

} // namespace Animal_Functions
