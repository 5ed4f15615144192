// Purchase, sale, death and appearance of animals.
#include "app/animals/rules/AnimalTrade.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/FeedRecords.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/InvoiceLedger.h"
#include "app/records/UsageBatch.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QSet>

#include <array>
#include <map>
#include <optional>

namespace Temp_Shared_Stuff {

namespace {

using IndividualAnimalStatusModule::LSFieldArray;

jet::Database& Db() { return *xavora::g_dbDataSet; }

bool Blank(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().trimmed().isEmpty()); }
QString TradeText(const vb::Variant& v) { return (v.IsEmpty() || v.IsNull()) ? QString() : v.ToString(); }
// A number or a text holding one; an element never set is not a number.
bool Numeric(const vb::Variant& v) { return !v.IsEmpty() && vb::IsNumeric(v); }
double DayOf(vb::Date d) { return vb::DateOnly(d).serial; }

// An element of a 1-based array; Empty past its end.
const vb::Variant g_noElement;
inline const vb::Variant& At(const vb::VariantArray* a, int i)
{
    return a && i >= 0 && i < static_cast<int>(a->size()) ? (*a)[static_cast<std::size_t>(i)] : g_noElement;
}


// The look-ups a TradeBatch keeps while it lives (for its data set only).
struct BatchMemory {
    const jet::Database* db = nullptr;
    std::optional<std::int32_t> operatorNAID;
    std::int32_t operatorHome = 0;
    QHash<QString, QStringList> sexCodes;        // by the kind's letter
    QString lastSexKind, lastSexKnown;           // the last code found among its kind's
    QHash<QString, QString> stockNominals;       // by stock type
    QHash<std::int32_t, QString> recordTypes;    // of the businesses animals come from
    QHash<QString, QString> nominalStockTypes;   // by nominal code
    QSet<std::int32_t> businessesOnFile;         // found on file
    QHash<QString, bool> diaryTypes;             // whether each kind is kept as groups
    std::optional<bool> feedRecords;             // whether Usage holds any feed record
    // The animal the last trade gave a new record, and its kind as written.
    std::int32_t newAnimal = 0;
    QString newAnimalType;
};
int g_batchDepth = 0;
// What the KnownFirstStay living tells of the next animal bought.
struct FirstStay {
    int depth = 0;
    bool leaves = false;
    vb::Date leavesOn;
};
FirstStay g_firstStay;
BatchMemory& Memory()
{
    static BatchMemory m;
    if (m.db != xavora::g_dbDataSet.get()) {
        m = BatchMemory();
        m.db = xavora::g_dbDataSet.get();
    }
    return m;
}

// The business recorded as the operator of a movement.
std::int32_t MovementOperator()
{
    const auto& g = *xavora::g;
    if (g.g_lngEffectiveUserNAID > 0 && g.g_lngEffectiveUserNAID != g.g_lngHomeNAID) return g.g_lngEffectiveUserNAID;
    if (g_batchDepth > 0) {
        BatchMemory& m = Memory();
        if (m.operatorNAID && m.operatorHome == g.g_lngHomeNAID) return *m.operatorNAID;
    }
    jet::RecordsetPtr rs;
    xavora::pf->LoadCustomers(rs, QStringLiteral("O"));
    std::int32_t id = 0;
    if (rs && !rs->EOF_()) id = vb::NzLng((*rs)(QStringLiteral("NAID")));
    if (rs) rs->Close();
    if (g_batchDepth > 0) {
        Memory().operatorNAID = id;
        Memory().operatorHome = g.g_lngHomeNAID;
    }
    return id;
}

// Whether the kind of animal is kept as groups.
bool DiaryType(const QString& type)
{
    if (g_batchDepth == 0) return xavora::pf->IsAniTypeDiary(type);
    QHash<QString, bool>& known = Memory().diaryTypes;
    auto it = known.constFind(type);
    if (it == known.constEnd()) it = known.insert(type, xavora::pf->IsAniTypeDiary(type));
    return *it;
}

// Whether a sale may have feed records of its animal to end.  While a
// TradeBatch lives the data set is asked once whether it holds any feed
// record at all: with none there are none to end, and the batch's trades
// write none (their events are weights, calvings and claims; a group move's
// recount of group feeds finds no group fed), so no later sale of the batch
// has any either.  A trade that writes follow-up events (of any kind) makes
// the next sale ask again.
bool MayHaveFeedRecords()
{
    if (g_batchDepth == 0) return true;
    BatchMemory& m = Memory();
    if (!m.feedRecords) {
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT TOP 1 UseID FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZG'"),
            jet::dbOpenSnapshot);
        m.feedRecords = !rs->EOF_();
        rs->Close();
    }
    return *m.feedRecords;
}

void ForgetFeedRecords()
{
    if (g_batchDepth > 0) Memory().feedRecords.reset();
}

// One row of the table, element 0 unused.
// The call reads the table's own values; the few it changes (the parents it
// finds or makes) are kept beside them, each where it was first put.
struct Row {
    const BatchTable* table = nullptr;
    std::size_t at = 0;
    bool inTable = false;   // the row number is one of the table's
    int elements = 0;
    std::array<std::pair<int, vb::Variant>, 4> changed;
    std::size_t changes = 0;
    std::map<int, vb::Variant> moreChanged;   // past the first four
    int Elements() const { return elements; }
    const vb::Variant* Changed(int i) const
    {
        for (std::size_t k = 0; k < changes; ++k)
            if (changed[k].first == i) return &changed[k].second;
        if (moreChanged.empty()) return nullptr;
        const auto it = moreChanged.find(i);
        return it == moreChanged.end() ? nullptr : &it->second;
    }
    const vb::Variant& operator[](int i) const
    {
        if (const vb::Variant* v = changes ? Changed(i) : nullptr) return *v;
        if (!inTable || i < 1 || i > elements || static_cast<std::size_t>(i) >= table->size()) return g_noElement;
        const vb::VariantArray& column = (*table)[static_cast<std::size_t>(i)];
        return at < column.size() ? column[at] : g_noElement;
    }
    vb::Variant& Set(int i)
    {
        if (const vb::Variant* v = Changed(i)) return *const_cast<vb::Variant*>(v);
        vb::Variant now = (*this)[i];
        if (i > elements) elements = i;
        if (changes < changed.size()) {
            changed[changes] = {i, std::move(now)};
            return changed[changes++].second;
        }
        return moreChanged.emplace(i, std::move(now)).first->second;
    }
};

// Text of an optional row element used only when the row reaches it and it
// is not blank after trimming; else the fallback.
QString RowTextOr(const Row& row, int i, const vb::Variant& fallback)
{
    if (row.Elements() >= i && !Blank(row[i])) return TradeText(row[i]);
    return TradeText(fallback);
}

// The movement details: transporter, document number, vehicle, journey hours
// and the dummy flag.
struct Details {
    std::int32_t business = 0;
    QString transporter, docNo, desc, idMark, vehicle;
    float hours = 0.0f;
    bool dummy = false;
    explicit Details(const vb::VariantArray* d)
    {
        if (!d) return;
        business = vb::NzLng(At(d, 1));
        transporter = TradeText(At(d, 2));
        docNo = TradeText(At(d, 3));
        desc = TradeText(At(d, 7));
        idMark = TradeText(At(d, 8));
        vehicle = TradeText(At(d, 9));
        const int n = static_cast<int>(d->size()) - 1;
        if (n >= 10 && Numeric(At(d, 10))) hours = static_cast<float>(vb::CDbl(At(d, 10)));
        if (n >= 11 && Numeric(At(d, 11))) dummy = vb::CDbl(At(d, 11)) != 0;
    }
};

// A parent looked up by ear tag, or a reference record made for it.  A
// blank tag looks nothing up and makes nothing.
std::int32_t FindOrMakeParent(const QString& tag, const QString& type, const QString& sex, const QString& breed,
                              const QString& pedNo)
{
    if (tag.trimmed().isEmpty()) return 0;
    AnimalMatch match;
    if (FindAnimalByEarTag(tag, match, true)) return match.lngLSIDNo;
    LSFieldArray f(26);
    f[1] = type;
    f[3] = tag;
    f[8] = QStringLiteral("R");
    f[9] = 0;
    f[10] = 0;
    f[11] = 0;
    f[12] = 0;
    f[14] = sex;
    f[15] = breed;
    if (!pedNo.isEmpty()) f[6] = pedNo;
    return IndividualAnimalStatusModule::CreateLSRecord(f);
}

QString LineNominal(const QString& nominal, const QString& stockType)
{
    if (g_batchDepth == 0 || !nominal.trimmed().isEmpty()) return animalrules::LineNominal(nominal, stockType);
    QHash<QString, QString>& known = Memory().stockNominals;
    auto it = known.constFind(stockType);
    if (it == known.constEnd()) it = known.insert(stockType, animalrules::LineNominal(nominal, stockType));
    return *it;
}

// The record type of the business an animal comes from ("@" or "^" for one
// of the farm's own holdings).
QString SourceRecordType(std::int32_t naid)
{
    auto read = [naid] {
        return xavora::g->C_customerFunctions
                   ? xavora::g->C_customerFunctions->NA_GetNAField(naid, QStringLiteral("NARecType"), true)
                   : QString();
    };
    if (g_batchDepth == 0) return read();
    QHash<std::int32_t, QString>& known = Memory().recordTypes;
    auto it = known.constFind(naid);
    if (it == known.constEnd()) it = known.insert(naid, read());
    return *it;
}

// An animal's event written with the trade, inside the trade's transaction:
// through the batch's prepared insert of usage rows while a usage batch lives
// and the trade runs in the caller's transaction, else through the kept
// recordset of new usage rows while one is kept (an import).  True when the
// row went through the batch's insert, which leaves the array as it was.
bool TradeUsageRecord(Data_Handling::UsageArray& u, bool callersTransaction)
{
    if (callersTransaction && Data_Handling::AddTradeUsage(u)) return true;
    static const QString kNewUsage = QStringLiteral("SELECT * FROM Usage WHERE UseID = -1");
    bool kept = false;
    jet::RecordsetPtr rs = animalrules::NewRowsRecordset(kNewUsage, kept);
    if (!kept) {
        rs->Close();
        Data_Handling::CreateSimpleUsageRecord(u);
        return false;
    }
    try {
        Data_Handling::CreateSimpleUsageRecord(u, rs, false, false, false, nullptr, false, nullptr, false, true);
    } catch (...) {
        animalrules::ForgetNewRows(kNewUsage);
        throw;
    }
    return false;
}

QString StockTypeOfNominal(const QString& nominal, const QString& fallback)
{
    auto read = [&nominal] { return xavora::pf->GetNominalField(nominal, QStringLiteral("NomStkType"), true); };
    QString t;
    if (!nominal.isEmpty() && g_batchDepth == 0) {
        t = read();
    } else if (!nominal.isEmpty()) {
        QHash<QString, QString>& known = Memory().nominalStockTypes;
        auto it = known.constFind(nominal);
        if (it == known.constEnd()) it = known.insert(nominal, read());
        t = *it;
    }
    return t.trimmed().isEmpty() ? fallback : t.trimmed();
}

// Everything one call writes, inside the caller's transaction.
struct Trade {
    const BatchTable& table;
    long rowNo;
    // The call's own copy of the table's row.
    Row& row;
    QString mode;
    std::int32_t invNAID, other, holding;
    vb::Date invDate, moveDate;
    QString invRef, vatRate;
    int vatClaim;
    QString invType;
    jet::RecordsetPtr& rsLines;
    jet::RecordsetPtr& rsPayments;
    const vb::VariantArray* payments;
    vb::Date dueDate;
    Details details;
    QString assetNom;
    const std::vector<vb::VariantArray>* events;
    vb::Variant passOn;
    QString moveTime;
    bool passport, profit;
    QString damBreed, damPed, genDamBreed, genDamPed, sireBreed, sirePed;

    bool diary = false;
    // The trade runs in a transaction its caller holds.
    bool callersTransaction = false;
    // The animal the batch's last trade gave a new record (0: none, or no
    // batch), with its kind as written; and whether this trade made one.
    std::int32_t newAnimal = 0;
    QString newAnimalType = QString();
    bool created = false;

    vb::VariantArray InvoiceLine(int lineNoElement, const QString& nominal, std::int32_t lsid) const
    {
        vb::VariantArray line(27);
        line[1] = row[lineNoElement];
        line[2] = invNAID;
        line[3] = invDate;
        line[4] = invRef;
        line[5] = nominal;
        line[7] = invType;
        line[11] = vatRate;
        line[12] = lsid;
        line[17] = vatClaim;
        if (dueDate.serial != 0) line[19] = dueDate;
        if (payments)
            for (int i = 0; i < 6; ++i) line[static_cast<std::size_t>(20 + i)] = At(payments, i + 1);
        return line;
    }

    void OpenDocument()
    {
        if (xavora::DAO_ADO->RSExistsNew(rsLines) && xavora::DAO_ADO->RSExistsNew(rsPayments)) return;
        jet::RecordsetPtr summary;
        Accounts_Functions::GetInvoiceLines(summary, rsLines, rsPayments, invNAID,
                                            vb::ToQDate(invDate).toString(QStringLiteral("yyyy-MM-dd")), invRef,
                                            invType);
    }

    std::int32_t AddLine(vb::VariantArray& line, const char* source, long errNo, const vb::VariantArray* qty = nullptr)
    {
        std::int32_t next = 0;
        // A line that fails raises here, and whoever holds the transaction
        // the trade runs in undoes it whole: the line needs no savepoint.
        bool written = false;
        if (callersTransaction) {
            const invoiceledger::InCallersTransaction direct;
            written = DataBase_Update_Functions::AddNewInvoiceLine(line, rsLines, rsPayments, passOn, next, qty);
        } else {
            written = DataBase_Update_Functions::AddNewInvoiceLine(line, rsLines, rsPayments, passOn, next, qty);
        }
        if (!written) vb::Raise(errNo, QString::fromLatin1(source), QStringLiteral("Unable to create Invoice Line"));
        return vb::NzLng(line[1]);
    }

    void CheckBooleanFlag(int element, const char* source) const
    {
        if (row.Elements() >= element && row[element].Type() == vb::VarType::Boolean)
            vb::Raise(51561, QString::fromLatin1(source),
                      QStringLiteral("CPP12 Flag (Element %1) is Type Boolean!").arg(element));
    }

    void FollowUpEvents(std::int32_t lsid, const QString& type)
    {
        if (!events) return;
        ForgetFeedRecords();
        for (const vb::VariantArray& ev : *events) {
            if (ev.empty()) continue;
            Data_Handling::UsageArray u = ev;
            if (u.size() < static_cast<std::size_t>(Data_Handling::kUsageElements + 1))
                u.resize(Data_Handling::kUsageElements + 1);
            u[4] = lsid;
            const QString fixed = TradeText(xavora::pf->GetDSField(vb::NzLng(u[2]), QStringLiteral("DSFixed"))).trimmed();
            if (fixed == QLatin1String("C")) {
                Db().Execute(QStringLiteral("UPDATE Livestock SET LSSex = 'S' WHERE LSIDNo = %1").arg(lsid),
                             jet::dbFailOnError);
                Data_Handling::CreateSimpleUsageRecord(u);
            } else if (fixed == QLatin1String("F")) {
                u[21] = xavora::pf->GetLSField(lsid, QStringLiteral("LSDamID"));
                bool done = false;
                DataBase_Update_Functions::AddFosterRecord(u, type, done);
            } else {
                Data_Handling::CreateSimpleUsageRecord(u);
            }
        }
    }

    // The animal's first group move; newRecord: its record was just made.
    std::int32_t FirstGroupMove(std::int32_t lsid, bool newRecord)
    {
        const vb::Date date = row[35].IsDateType() ? vb::CDate(row[35]) : moveDate;
        QString msg;
        vb::VariantArray move = NewGroupMoveArray(lsid, date, vb::NzLng(row[12]), xavora::g->g_lngHomeNAID);
        // Her stay as the rebuild will leave it, where the caller knows it
        // (the arrival's movement comes first on its day, so a stay from the
        // day and time of the arrival is her primary one).
        if (newRecord && g_firstStay.depth > 0 && g_batchDepth > 0 && callersTransaction && !events
            && mode == QLatin1String("P") && date.serial == moveDate.serial
            && TradeText(row[28]).trimmed().toUpper() != QLatin1String("Y")
            && (!g_firstStay.leaves || !MayHaveFeedRecords())) {
            if (g_firstStay.leaves) move[3] = g_firstStay.leavesOn;
            move[4] = true;
        }
        if (newRecord)
            AddNewAnimalsGroupMove(move, msg);
        else
            AddGroupMove(move, nullptr, false, msg);
        return 0;
    }

    std::int32_t PurchaseIndividual();
    std::int32_t PurchaseGroupKept();
    std::int32_t Sale();
    std::int32_t Appearance();
};

// An animal comes onto the farm only with a sex code its kind has in the data
// set's sex table; anything else is refused before a record is written.
void RefuseUnknownSex(const QString& type, const vb::Variant& sex, const QString& source)
{
    // Most animals of a batch are of the kind and sex the one before was.
    if (g_batchDepth > 0 && sex.IsString()) {
        const BatchMemory& m = Memory();
        if (!m.lastSexKnown.isEmpty() && QStringView(sex.StringRef()).trimmed() == m.lastSexKnown
            && QStringView(type).left(1) == m.lastSexKind)
            return;
    }
    const QString code = vb::NzStr(sex).trimmed();
    if (code.isEmpty()) return;
    // Codes compare exactly, capitals included, as the sex helpers compare them.
    auto read = [&] {
        QStringList codes;
        const QString sql = QStringLiteral("SELECT Sex FROM Sex WHERE SexAT = ") + ulvshared::SqlQuote(type.left(1));
        jet::RecordsetPtr rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) codes << vb::NzStr(rs->Fields(0L).Value()).trimmed();
        rs->Close();
        return codes;
    };
    bool known = false;
    if (g_batchDepth > 0) {
        BatchMemory& m = Memory();
        // Most animals of a batch are of the kind and sex the one before was.
        if (!m.lastSexKnown.isEmpty() && code == m.lastSexKnown && QStringView(type).left(1) == m.lastSexKind) return;
        QHash<QString, QStringList>& kinds = m.sexCodes;
        const QString kind = type.left(1);
        auto it = kinds.constFind(kind);
        if (it == kinds.constEnd()) it = kinds.insert(kind, read());
        known = it->contains(code);
        if (known) {
            m.lastSexKind = kind;
            m.lastSexKnown = code;
        }
    } else {
        known = read().contains(code);
    }
    if (!known)
        vb::Raise(50560, source,
                  QStringLiteral("Unable to Create Animal Record - ") + code + QStringLiteral(" is not a valid Sex."));
}

std::int32_t Trade::PurchaseIndividual()
{
    const QString type = TradeText(row[1]);
    RefuseUnknownSex(type, row[14], QStringLiteral("Animal Batch Purchase"));
    if (row.Elements() > 42 && Numeric(row[43]) && vb::CDbl(row[43]) != 0) holding = vb::NzLng(row[43]);
    const bool sheepGoat = IsSheepOrGoatType(type);
    Row& r = row;   // parents found or made go into elements 9 to 11

    const QString breed = TradeText(row[15]);
    if (!sheepGoat && vb::NzLng(r[9]) <= 0)
        r.Set(9) = FindOrMakeParent(TradeText(r[23]), type, xavora::pf->GetDamSex(type.left(1)),
                                    damBreed.isEmpty() ? breed : damBreed, damPed);
    if (type.startsWith(QLatin1Char('B')) && vb::NzLng(r[10]) <= 0 && !Blank(r[24]))
        r.Set(10) = FindOrMakeParent(TradeText(r[24]), type, xavora::pf->GetDamSex(type.left(1)),
                                     genDamBreed.isEmpty() ? breed : genDamBreed, genDamPed);
    if (vb::NzLng(r[9]) > 0 && vb::NzLng(r[10]) == 0) r.Set(10) = r[9];
    if (!sheepGoat && vb::NzLng(r[11]) <= 0)
        r.Set(11) = FindOrMakeParent(TradeText(r[25]), type, xavora::pf->GetSireSex(type.left(1)),
                                     sireBreed.isEmpty() ? breed : sireBreed, sirePed);

    LSFieldArray f(26);
    for (int i = 1; i <= 22; ++i) f[static_cast<std::size_t>(i)] = r[i];
    f[23] = r[32];
    f[24] = r[33];
    f[25] = r[36];
    const QString tag = TradeText(r[3]);

    std::int32_t lsid = 0;
    bool returning = false;
    AnimalMatch match;
    if (!tag.trimmed().isEmpty() && FindAnimalByEarTag(tag, match, true)) {
        const QString status = match.strStatus.trimmed().toUpper();
        if (match.lngLSIDNo > 0 && status == QLatin1String("R")) {
            f[8] = QString();
            lsid = match.lngLSIDNo;
            IndividualAnimalStatusModule::AmendLSRecord(f, lsid);
        } else if (match.lngLSIDNo > 0 && status == QLatin1String("Y")) {
            lsid = match.lngLSIDNo;
            IndividualAnimalStatusModule::AmendLSRecord(f, lsid);
            returning = true;
        } else {
            vb::Raise(50560, QStringLiteral("Animal Batch Purchase"),
                      QStringLiteral("Unable to Create Animal Record - Already on File"));
        }
    } else {
        lsid = IndividualAnimalStatusModule::CreateLSRecord(f);
        created = true;
    }

    OpenDocument();
    vb::VariantArray line = InvoiceLine(30, LineNominal(assetNom, type), lsid);
    line[9] = r[29];
    line[10] = r[31];
    line[18] = 1;
    line[26] = other;
    bool birth = false;
    if (!Blank(r[13]) && DayOf(moveDate) == DayOf(vb::CDate(r[13]))) {
        if (!type.startsWith(QLatin1Char('B'))) {
            birth = holding == other;
        } else {
            const QString recType = SourceRecordType(other);
            birth = recType.contains(QLatin1Char('@')) || recType.contains(QLatin1Char('^'));
        }
    }
    QString word = birth ? QStringLiteral("Birth") : QStringLiteral("Purchase");
    if (tag.size() > 18 && word.size() > 5) word = word.left(5);
    line[8] = word + QStringLiteral(" of ") + tag;
    const std::int32_t invID = AddLine(line, "Animal Batch Load", 51559);

    CheckBooleanFlag(37, "Animal Batch Load");
    FirstGroupMove(lsid, created);
    // The movement takes the row just made and the line's kind from here,
    // as they were stored (a birth date left blank is stored as the field's
    // default), rather than reading them back.
    std::optional<IndividualAnimalStatusModule::ArrivalAsWritten> written;
    if (created && !Blank(f[1]) && f[1].IsString() && (f[13].IsDateType() || f[13].IsEmpty() || f[13].IsNull())) {
        // The line's kind as the data set compares it: capitals as small
        // letters, trailing blanks left out.
        QString kind = invType;
        while (kind.endsWith(QLatin1Char(' '))) kind.chop(1);
        written.emplace(lsid, TradeText(f[1]), TradeText(f[3]), TradeText(f[8]),
                        f[13].IsDateType() ? vb::Variant(vb::CDate(f[13])) : vb::Variant(vb::DateSerial(1961, 1, 1)),
                        invID, kind.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
                                   || kind.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0);
    }
    if (!IndividualAnimalStatusModule::RecordAnimalMovement(
            lsid, moveDate, 0, holding, invID, QString(), RowTextOr(r, 38, details.desc), details.docNo, false,
            MovementOperator(), vb::NzLng(r[37]), 0, RowTextOr(r, 39, details.idMark), details.transporter, moveTime,
            0, QString(), 0, 0, QString(), false, details.vehicle, details.hours, details.dummy))
        vb::Raise(51555, QStringLiteral("Animal Batch Load"), QStringLiteral("Unable to Create Movement on Farm"));

    if (!returning && !sheepGoat && passport) {
        const vb::Date dob = Blank(f[13]) ? vb::Date() : vb::CDate(f[13]);
        if (!IndividualAnimalStatusModule::CreateBSPSClaim(lsid, QStringLiteral("P"), dob, 0))
            vb::Raise(51556, QStringLiteral("Animal Batch Load"), QStringLiteral("Unable to Create Passport Entry"));
    }

    if (TradeText(r[28]).trimmed().toUpper() == QLatin1String("Y")) {
        const QString code = TradeText(r[26]).trimmed().toUpper();
        bool ok = true;
        if (code == QLatin1String("L") || code == QLatin1String("C")) {
            Data_Handling::UsageArray u = Data_Handling::NewUsageArray();
            u[1] = QStringLiteral("ZZ");
            u[2] = xavora::pf->GetDSFixedNo(QStringLiteral("B"), type.left(1));
            u[3] = type;
            u[4] = lsid;
            u[5] = QStringLiteral("U");
            u[7] = r[27];
            u[28] = r[27];
            u[11] = sheepGoat ? QStringLiteral("Last Lambed") : QStringLiteral("Last Calved");
            ok = Data_Handling::CreateSimpleUsageRecord(u);
        } else if (!sheepGoat) {
            ok = IndividualAnimalStatusModule::CreateBSPSClaim(lsid, code, vb::CDate(r[27]), 0);
        }
        if (!ok)
            vb::Raise(51557, QStringLiteral("Animal Batch Load"), QStringLiteral("Unable to Create Required BSPS Entry"));
    }
    FollowUpEvents(lsid, type);
    return lsid;
}

std::int32_t Trade::PurchaseGroupKept()
{
    std::int32_t lsid = 0;
    CheckDiaryAniExists(table, static_cast<int>(rowNo), lsid, true);
    const QString type = TradeText(row[1]);
    OpenDocument();
    vb::VariantArray line = InvoiceLine(30, LineNominal(assetNom, type), lsid);
    line[9] = row[29];
    line[10] = row[31];
    line[18] = row[16];
    line[26] = other;
    const QString recType = SourceRecordType(other);
    const bool birth = recType.contains(QLatin1Char('@')) || recType.contains(QLatin1Char('^'));
    const std::int32_t count = vb::NzLng(row[16]);
    line[8] = (birth ? QStringLiteral("Birth of ") : QStringLiteral("Purch of ")) + TradeText(row[16]) + QLatin1Char(' ')
              + TradeText(row[15]) + QLatin1Char(' ')
              + xavora::pf->DoPlural(count, TradeText(VarSet::GetSex(type, TradeText(row[14]), QStringLiteral("SexDesc"))), true);
    const std::int32_t invID = AddLine(line, "Animal Batch Load", 51559);
    if (!IndividualAnimalStatusModule::RecordAnimalMovement(
            lsid, moveDate, 0, holding, invID, QString(), TradeText(row[22]), details.docNo, false, MovementOperator(), 0,
            count, TradeText(row[33]), details.transporter, moveTime, 0, QString(), 0, 0, QString(), false, details.vehicle,
            details.hours, details.dummy))
        vb::Raise(51555, QStringLiteral("Animal Batch Load"), QStringLiteral("Unable to Create Movement on Farm"));
    return lsid;
}

std::int32_t Trade::Sale()
{
    const std::int32_t lsid = vb::NzLng(row[1]);
    const QString type = lsid > 0 && lsid == newAnimal
                             ? newAnimalType
                             : TradeText(xavora::pf->GetLSField(lsid, QStringLiteral("LSIDType"))).trimmed();
    diary = DiaryType(type);
    const std::int32_t business = details.business ? details.business : MovementOperator();
    const bool death = TradeText(row[2]).trimmed().toUpper() == QLatin1String("Z");
    const QString nominal = LineNominal(assetNom, type);

    vb::VariantArray line = InvoiceLine(9, nominal, lsid);
    line[9] = row[5];
    line[10] = row[10];
    line[14] = row[7];
    QString desc = death ? QStringLiteral("Death of ") : QStringLiteral("Sale of ");
    vb::VariantArray quantities;
    if (diary) {
        desc += TradeText(row[4]) + QLatin1Char(' ') + TradeText(row[11]);
        line[18] = row[4];
        quantities = {vb::Variant()};
        for (int e : {13, 14, 15, 16, 3}) {
            if (Numeric(row[e])) quantities.emplace_back(vb::CDbl(row[e]));
            else quantities.emplace_back(0);
        }
    } else {
        desc += TradeText(row[11]);
        line[18] = 1;
    }
    line[8] = desc;
    const std::int32_t invID = AddLine(line, "Animal Batch Sale", 50559, diary ? &quantities : nullptr);
    const QString stockType = StockTypeOfNominal(nominal, type);

    if (diary) {
        if (!IndividualAnimalStatusModule::RecordAnimalMovement(
                lsid, moveDate, vb::NzLng(row[17]), other, invID, TradeText(row[2]), TradeText(row[7]), details.docNo, false,
                business, 0, vb::NzLng(row[4]), TradeText(row[6]), details.transporter, moveTime, 0, QString(), 0, 0,
                QString(), false, details.vehicle, details.hours, details.dummy))
            vb::Raise(50555, QStringLiteral("Animal Batch Sale"), QStringLiteral("Unable to Create Movement on Farm"));
        if (invType == QLatin1String("S")) {
            std::int32_t useID = 0;
            ForgetFeedRecords();
            DataBase_Update_Functions::AAPRofitRec(useID, line, stockType, TradeText(row[18]), false, row[20], row[19]);
        }
        return 0;
    }

    CheckBooleanFlag(24, "Animal Batch Sale");
    const bool doubleQty = Blank(row[8]) || (Numeric(row[8]) && vb::CDbl(row[8]) == 0);
    if (!IndividualAnimalStatusModule::RecordAnimalMovement(
            lsid, moveDate, holding, other, invID, TradeText(row[2]), RowTextOr(row, 25, details.desc), details.docNo,
            doubleQty, business, vb::NzLng(row[24]), 0, RowTextOr(row, 26, details.idMark), details.transporter,
            moveTime, 0, QString(), 0, 0, QString(), false, details.vehicle, details.hours, details.dummy))
        vb::Raise(50555, QStringLiteral("Animal Batch Sale"), QStringLiteral("Unable to Create Movement on Farm"));
    if (invType == QLatin1String("S") && profit) {
        std::int32_t useID = 0;
        ForgetFeedRecords();
        DataBase_Update_Functions::AAPRofitRec(useID, line, stockType, TradeText(row[18]), false, row[20]);
    }
    // The sale weights: the dead weight's row differs from the live
    // weight's in its kind, weight and description only.  Without the one
    // weight item the sale goes without them.
    Data_Handling::UsageArray u;
    bool asMade = false;   // u holds the last row as made here
    std::int32_t weightItem = -1;
    for (int e : {3, 4}) {
        if (!Numeric(row[e])) continue;
        if (weightItem < 0) weightItem = Data_Handling::LookUpDSFixed(QStringLiteral("V"));
        if (weightItem == 0) break;
        if (!asMade) {
            u = Data_Handling::NewUsageArray();
            u[1] = QStringLiteral("ZZ");
            u[2] = weightItem;
            u[3] = stockType;
            u[4] = lsid;
            u[5] = QStringLiteral("U");
            u[7] = moveDate;
            u[28] = moveDate;
            u[13] = business;
            u[14] = row[6];
        }
        u[6] = e == 3 ? QStringLiteral("L") : QStringLiteral("D");
        u[9] = vb::CDbl(row[e]);
        u[11] = e == 3 ? QStringLiteral("Sale LWt") : QStringLiteral("Sale DWt");
        asMade = TradeUsageRecord(u, callersTransaction);
    }
    if (MayHaveFeedRecords()) EndFeedRecordsAtDate(lsid, moveDate, false);
    return 0;
}

std::int32_t Trade::Appearance()
{
    const QString type = TradeText(row[1]);
    if (xavora::pf->IsAniTypeDiary(type))
        vb::Raise(324442, QStringLiteral("AAP_Or_S"), QStringLiteral("Can't make Diary Types Appear!"));
    RefuseUnknownSex(type, row[14], QStringLiteral("AAP_Or_S"));
    if (row.Elements() > 42 && Numeric(row[43]) && vb::CDbl(row[43]) != 0) holding = vb::NzLng(row[43]);
    LSFieldArray f(26);
    for (int i = 1; i <= 22; ++i) f[static_cast<std::size_t>(i)] = row[i];
    f[8] = QStringLiteral("N");
    f[23] = row[32];
    f[24] = row[33];
    f[25] = row[36];
    AnimalMatch match;
    if (!Blank(row[3]) && FindAnimalByEarTag(TradeText(row[3]), match, true))
        vb::Raise(324443, QStringLiteral("AAP_Or_S"), QStringLiteral("Can't make No EarTag record - Already on File!"));
    const std::int32_t lsid = IndividualAnimalStatusModule::CreateLSRecord(f);
    FirstGroupMove(lsid, true);
    if (!IndividualAnimalStatusModule::RecordAnimalMovement(lsid, moveDate, 0, holding, 0, QStringLiteral("A"), QString(),
                                                            QString(), false, MovementOperator(), 2, 0, QString(),
                                                            QString(), moveTime, 0, QString(), 0, 0, QString(), false,
                                                            details.vehicle, details.hours, details.dummy))
        vb::Raise(51555, QStringLiteral("Animal Batch Load"), QStringLiteral("Unable to Create Movement on Farm"));
    FollowUpEvents(lsid, type);
    return lsid;
}

} // namespace

KnownFirstStay::KnownFirstStay(bool blnLeaves, vb::Date dtmLeaves)
{
    if (g_firstStay.depth++ == 0) {
        g_firstStay.leaves = blnLeaves;
        g_firstStay.leavesOn = dtmLeaves;
    }
}

KnownFirstStay::~KnownFirstStay() { --g_firstStay.depth; }

TradeBatch::TradeBatch()
{
    if (g_batchDepth++ == 0) Memory() = BatchMemory();
}

TradeBatch::~TradeBatch()
{
    if (--g_batchDepth == 0) Memory() = BatchMemory();
}

bool BusinessOnFile(std::int32_t lngNAID)
{
    auto read = [lngNAID] {
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT NARecType FROM Customers WHERE NAID = %1").arg(lngNAID), jet::dbOpenSnapshot);
        const bool found = !rs->EOF_();
        rs->Close();
        return found;
    };
    if (g_batchDepth == 0) return read();
    // One not found is asked again next time, as without the batch.
    QSet<std::int32_t>& known = Memory().businessesOnFile;
    if (known.contains(lngNAID)) return true;
    if (!read()) return false;
    known.insert(lngNAID);
    return true;
}

std::int32_t AddAniPurchOrSale(const BatchTable& vntTable, long lngRow, const QString& strMode,
                               std::int32_t lngInvNAID, std::int32_t lngOtherNAID, std::int32_t lngHoldingNAID,
                               vb::Date dteInvDate, vb::Date dteMoveDate, const QString& strInvRef,
                               const QString& strVATRate, int intVATClaim, const QString& strInvType,
                               jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                               const vb::VariantArray* vntPayments, vb::Date dteDueDate,
                               const vb::VariantArray* vntDetails, const QString& strAssetNom,
                               const FollowUpEvents* vntEvents, const vb::Variant& vntPassOn,
                               const QString& strMoveTime, const vb::Variant& /*vntUnused*/, bool blnPassport,
                               bool blnProfit, const QString& strDamBreed, const QString& strDamPedNo,
                               const QString& strGenDamBreed, const QString& strGenDamPedNo,
                               const QString& strSireBreed, const QString& strSirePedNo, bool blnCallersTransaction)
{
    if (strMode != QLatin1String("P") && strMode != QLatin1String("S") && strMode != QLatin1String("A"))
        vb::Raise(33421, QStringLiteral("AddAniPurchOrSale"), QStringLiteral("Unknown Mode"));

    // An appearance reads the animal's movements as stored: what waits is
    // stored first.  A sale reads its animal's movements only through the
    // status walk, which settles what it reads of them: the rest may wait.
    if (strMode == QLatin1String("A")) WriteWaitingMoveRegStatus();

    Row row;
    row.table = &vntTable;
    row.inTable = lngRow >= 0;
    row.at = static_cast<std::size_t>(lngRow >= 0 ? lngRow : 0);
    row.elements = vntTable.empty() ? 0 : static_cast<int>(vntTable.size()) - 1;

    const std::vector<vb::VariantArray>* events = nullptr;
    if (vntEvents && lngRow >= 0 && static_cast<std::size_t>(lngRow) < vntEvents->size()
        && !(*vntEvents)[static_cast<std::size_t>(lngRow)].empty())
        events = &(*vntEvents)[static_cast<std::size_t>(lngRow)];

    Trade t{vntTable, lngRow, row, strMode,   lngInvNAID, lngOtherNAID,  lngHoldingNAID, dteInvDate,   dteMoveDate,
            strInvRef,  strVATRate, intVATClaim, strInvType,  rsLines,        rsPayments,   vntPayments,
            dteDueDate, Details(vntDetails), strAssetNom, events, vntPassOn, strMoveTime, blnPassport,
            blnProfit,  strDamBreed, strDamPedNo, strGenDamBreed, strGenDamPedNo, strSireBreed, strSirePedNo};

    // One animal's records are written together or not at all: in a
    // transaction of their own, or in the caller's, which it undoes whole.
    jet::Database& db = Db();
    const bool own = !blnCallersTransaction || db.TransactionLevel() == 0;
    if (own) db.BeginTrans();
    t.callersTransaction = !own;
    // A sale straight after the purchase that made the animal's record knows
    // its kind; any other trade in between forgets it.
    if (g_batchDepth > 0) {
        BatchMemory& m = Memory();
        t.newAnimal = m.newAnimal;
        t.newAnimalType = m.newAnimalType;
        m.newAnimal = 0;
        m.newAnimalType.clear();
    }
    std::int32_t result = 0;
    try {
        if (strMode == QLatin1String("S")) {
            result = t.Sale();
        } else if (strMode == QLatin1String("A")) {
            result = t.Appearance();
        } else {
            t.diary = DiaryType(TradeText(row[1]));
            result = t.diary ? t.PurchaseGroupKept() : t.PurchaseIndividual();
        }
        if (own) db.CommitTrans();
    } catch (...) {
        if (own) db.Rollback();
        throw;
    }
    if (g_batchDepth > 0 && t.created && result > 0 && !TradeText(row[1]).trimmed().isEmpty()) {
        BatchMemory& m = Memory();
        m.newAnimal = result;
        m.newAnimalType = TradeText(row[1]).trimmed();
    }

    auto& g = *xavora::g;
    g.g_blnStatsUp = true;
    if (!t.diary && xavora::g_blnScheduleSwitches[3]) g.g_blnSchUp = true;
    return result;
}

void PostNominalTransfer(vb::Date dteDate, const QString& strRef, const QString& strLineText, const QString& strNom1,
                         const QString& strNom2, vb::Currency curAmount, const QString& strDesc,
                         const QString& strOrigin, bool blnReverse)
{
    vb::VariantArray transfer(11);
    const jet::RecordsetPtr& rsControl = xavora::g->g_rsControl;
    transfer[1] = rsControl && !rsControl->EOF_() ? vb::NzLng((*rsControl)(QStringLiteral("CFNextInv"))) : 0;
    transfer[2] = 0;
    transfer[3] = dteDate;
    transfer[4] = strRef;
    transfer[5] = blnReverse ? strNom2 : strNom1;
    transfer[6] = strLineText;
    transfer[7] = blnReverse ? strNom1 : strNom2;
    transfer[8] = strLineText;
    transfer[9] = strDesc;
    transfer[10] = curAmount;
    bool openingBalance = false, silent = false;
    std::int32_t next = 0, fromPayID = 0, toPayID = 0;
    DataBase_Update_Functions::AddNewTransfer(transfer, openingBalance, silent, next, fromPayID, toPayID,
                                              strOrigin.isEmpty() ? QStringLiteral("Y") : strOrigin);
    QString used = strRef;
    if (strNom1.startsWith(QLatin1Char('B'))) Data_Handling::GetNextDocumentNo(used, QString(), strNom1, QStringLiteral("P"));
}

} // namespace Temp_Shared_Stuff
