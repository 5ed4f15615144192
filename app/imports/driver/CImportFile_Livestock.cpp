// Writing the imported animals of the import's stock type into the data set:
// matched animals brought up to date, reference animals as bare rows, herd
// animals through the purchase and sale routine with their movements.
#include "app/imports/driver/BullCodes.h"
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/CImportFile_AnimalSupport.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "app/records/InvoiceLedger.h"
#include "app/records/UsageBatch.h"
#include "app/startup/VarSet.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace importanimals {

vb::Date DefaultBirthDate() { return vb::DateSerial(1985, 1, 1); }

QString Text(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v); }

QString BreedFor(const vb::DictionaryPtr& dicBreeds, const QString& strBreed)
{
    if (!dicBreeds) return {};
    if (const vb::Variant* v = dicBreeds->Find(vb::Variant(strBreed))) return Text(*v);
    if (const vb::Variant* v = dicBreeds->Find(vb::Variant(QStringLiteral("DEFAULT")))) return Text(*v);
    return {};
}

bool IsMale(const QString& strLetter, const QString& strSex)
{
    // The sire sex of the last kind letter asked about, kept (the steps ask
    // for one kind, animal after animal); a letter the data set does not
    // know raises as ever.
    thread_local char16_t lastLetter = 0;
    thread_local QString lastSireSex;
    if (strLetter.isEmpty()) return strSex == xavora::pf->GetSireSex(QString());
    const char16_t letter = strLetter.front().unicode();
    if (letter != lastLetter || lastLetter == 0) {
        lastSireSex = xavora::pf->GetSireSex(strLetter.left(1));
        lastLetter = letter;
    }
    return strSex == lastSireSex;
}

vb::VariantArray ParentIdentity(const vb::DictionaryPtr& dicSemenList, const CLivestock& animal,
                                const QString& strLetter, bool& blnFound, QString& strKey)
{
    blnFound = false;
    strKey.clear();
    if (IsMale(strLetter, animal.Sex)) {
        vb::VariantArray details;
        blnFound = Animal_Functions::FindBullInList(dicSemenList, details, animal.FHNo, animal.PedNo, animal.EarTag,
                                                    animal.PedName, animal.Breed(), strKey, animal.BreedNMR,
                                                    QStringLiteral("B"));
        details.resize(5);
        return details;
    }
    return vb::VariantArray{vb::Variant(), vb::Variant(animal.PedName), vb::Variant(animal.Breed()),
                            vb::Variant(animal.PedNo), vb::Variant(animal.FHNo)};
}

StepProgress::StepProgress(CImportFile& imp, const QString& strCaption, long lngTotal,
                           const std::function<void(long)>& started, const std::function<void(long, float)>& updated)
    : m_imp(imp), m_total(lngTotal), m_updated(updated)
{
    if (CShowProgress* p = m_imp.ShowProgress())
        p->StartProgressDetail(strCaption, 0, lngTotal);
    else if (started)
        started(lngTotal);
    QCoreApplication::processEvents();
}

void StepProgress::Update(long lngCount)
{
    if (CShowProgress* p = m_imp.ShowProgress())
        p->UpdateProgressDetail(lngCount, QString());
    else if (m_updated)
        m_updated(lngCount, CImportFile::ProgressPercent(lngCount, m_total));
    // The window is let work each time the whole percentage moves (each
    // animal of a step of fewer than a hundred), and at the last.
    const long percent = m_total > 0 ? static_cast<long>(lngCount * 100LL / m_total) : lngCount;
    if (percent == m_lastPercent && lngCount < m_total) return;
    m_lastPercent = percent;
    QCoreApplication::processEvents();
}

std::int32_t TakeControlNumber(const QString& strField, const QString& strProcess)
{
    if (!xavora::pf->LockControl(strProcess, xavora::g->g_strPCID, true))
        vb::Raise(3260, strProcess, QStringLiteral("Unable to lock the Control record"));
    std::int32_t number = 0;
    try {
        const jet::RecordsetPtr& rs = xavora::g->g_rsControl;
        if (!rs) vb::Raise(91, strProcess);
        number = vb::NzLng((*rs)(strField));
        rs->Edit();
        rs->Fields(strField).SetValue(number + 1);
        rs->Update();
    } catch (...) {
        xavora::pf->UnlockControl();
        throw;
    }
    xavora::pf->UnlockControl();
    return number;
}

} // namespace importanimals

namespace {

using namespace importanimals;
using IndividualAnimalStatusModule::LSFieldArray;

constexpr int kConfirmedDataLoad = 8;   // movement registration status of a data load
constexpr int kPurchaseElements = 43;
constexpr int kSaleElements = 26;
// The purchase and sale routine writes each animal straight into the import's
// one transaction, which any error undoes whole; a tag refused as already on
// file is refused before anything of the animal is written.
constexpr bool kInImportTransaction = true;

// A table of one animal row with n elements ([element][row], both from 1),
// emptied again for each animal: the trade only reads it, so the elements
// put are the ones to empty.
class OneRowTable {
public:
    explicit OneRowTable(int elements)
        : m_table(static_cast<std::size_t>(elements + 1), std::vector<vb::Variant>(2))
    {
    }
    // Every element Empty again, as a new table's.
    void Empty()
    {
        for (const std::size_t e : m_put) m_table[e][1] = vb::Variant();
        m_put.clear();
    }
    void Put(int e, const vb::Variant& v)
    {
        m_table[static_cast<std::size_t>(e)][1] = v;
        m_put.push_back(static_cast<std::size_t>(e));
    }
    const Temp_Shared_Stuff::BatchTable& Table() const { return m_table; }

private:
    Temp_Shared_Stuff::BatchTable m_table;
    std::vector<std::size_t> m_put;
};

// The group of a description among the stock type's groups (compared as
// text, so that wildcard characters of a file's name match only
// themselves); 0 when none or more than one.
std::int32_t GroupByDescription(const QString& strLSIDType, const QString& strDesc)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGType = ") + ulvshared::SqlQuote(strLSIDType),
        jet::dbOpenSnapshot);
    std::int32_t found = 0;
    int matches = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (Text((*rs)(QStringLiteral("SLGDesc"))).trimmed().compare(strDesc.trimmed(), Qt::CaseInsensitive) == 0) {
            found = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
            ++matches;
        }
    }
    rs->Close();
    return matches == 1 ? found : 0;
}

// Adds a group of the animal's stock type named strDesc; its number.
std::int32_t AddGroup(const QString& strLSIDType, const QString& strDesc)
{
    QString letter = strLSIDType.left(1);
    jet::RecordsetPtr rs;
    xavora::pf->LoadLSGroups(rs, letter, false, true);
    if (!rs) vb::Raise(91, QStringLiteral("CreateLivestockRecords"));
    const std::int32_t no = TakeControlNumber(QStringLiteral("CFNextSLGNo"), QStringLiteral("Livestock File Import"));
    rs->AddNew();
    rs->Fields(QStringLiteral("SLGType")).SetValue(strLSIDType);
    rs->Fields(QStringLiteral("SLGNo")).SetValue(no);
    rs->Fields(QStringLiteral("SLGDesc")).SetValue(strDesc.trimmed());
    rs->Fields(QStringLiteral("SLGNAID")).SetValue(0);
    rs->Fields(QStringLiteral("SLGDFalt")).SetValue(false);
    rs->Fields(QStringLiteral("SLGCC")).SetValue(xavora::pf->GetSTField(strLSIDType, QStringLiteral("STCC")));
    rs->Fields(QStringLiteral("SLGRevNom")).SetValue(xavora::pf->GetSTField(strLSIDType, QStringLiteral("STRevNom")));
    rs->Update();
    rs->Close();
    return no;
}

// The movements of an animal in date order, births and purchases before
// sales and deaths of the same day.
std::vector<std::shared_ptr<CMovement>> SortedMovements(const CLivestock& animal)
{
    if (!animal.Movements() || !animal.Movements()->Movements()) return {};
    const CMovements& moves = *animal.Movements()->Movements();
    // One movement (most animals born here and still here) is in order.
    if (moves.count() <= 1) return moves.NewEnum();
    std::vector<std::shared_ptr<CMovement>> out = moves.NewEnum();
    // In the order of their keys' texts (CMovements::MovementKey: the day
    // number in digits, then the type), each written here on the stack.
    struct Keyed {
        std::array<char16_t, 32> text;
        std::size_t length;
        std::size_t at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const CMovement& m = *out[i];
        Keyed k{{}, 0, i};
        const long long day = ulvanimals::DayValue(m.MoveDate);
        unsigned long long n = day < 0 ? 0ULL - static_cast<unsigned long long>(day) : static_cast<unsigned long long>(day);
        char16_t digits[24];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (day < 0) digits[count++] = u'-';
        // A type too long for the room (none a file gives) is keyed as ever.
        if (count + static_cast<std::size_t>(m.MoveType.size()) > k.text.size()) {
            std::vector<std::pair<QString, std::shared_ptr<CMovement>>> texts;
            texts.reserve(out.size());
            for (const auto& each : out) texts.emplace_back(CMovements::MovementKey(each->MoveDate, each->MoveType), each);
            std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t j = 0; j < texts.size(); ++j) out[j] = std::move(texts[j].second);
            return out;
        }
        while (count > 0) k.text[k.length++] = digits[--count];
        for (const QChar c : m.MoveType) k.text[k.length++] = c.unicode();
        keyed.push_back(k);
    }
    // An animal has a few movements: each goes in behind those whose keys
    // are not after its own, so equal keys keep their order.
    const auto before = [](const Keyed& a, const Keyed& b) {
        return std::lexicographical_compare(a.text.begin(), a.text.begin() + a.length, b.text.begin(),
                                            b.text.begin() + b.length);
    };
    for (std::size_t i = 1; i < keyed.size(); ++i)
        for (std::size_t j = i; j > 0 && before(keyed[j], keyed[j - 1]); --j) std::swap(keyed[j], keyed[j - 1]);
    std::vector<std::shared_ptr<CMovement>> sorted;
    sorted.reserve(out.size());
    for (const Keyed& k : keyed) sorted.push_back(std::move(out[k.at]));
    return sorted;
}

// The genetic dam and the dam the genealogy will link a new animal to, where
// both are plain to tell before her row is written: each named by an animal
// of the file that has her number already or, named by no animal of the
// file, by a tag written already (the genealogy's first two look-ups); the
// surrogate dam may name none; the dam is the surrogate, else the genetic
// dam.  {0, 0} where the genealogy is left to tell.  (The genealogy links
// the animal as it would link her row holding "UNKNOWN DAM" for both, so a
// guess it does not share costs a write, never a different row.)
std::pair<std::int32_t, std::int32_t> DamsKnownNow(const CLivestock& animal, const std::shared_ptr<CAnimals>& imported,
                                                   const vb::DictionaryPtr& dicEarTags, long unknownDam)
{
    constexpr std::int32_t kUntold = -1;
    if (unknownDam <= 0) return {0, 0};
    // The number the genealogy gives the parent, 0 for none; kUntold where
    // it would look further, or the number is the placeholder's.
    const auto numberOf = [&](const std::shared_ptr<CLivestock>& parent) -> std::int32_t {
        if (!parent) return 0;
        if (parent->Identifier.isEmpty() || parent->LSIDNo != 0)
            return parent->LSIDNo > 0 && parent->LSIDNo != parent->OldLSIDNo ? kUntold : 0;
        if (parent->EarTag.trimmed().isEmpty()) return 0;
        std::int32_t lsid = kUntold;
        if (const std::shared_ptr<CLivestock> found = imported->Item(parent->Identifier))
            lsid = found->LSIDNo > 0 ? found->LSIDNo : kUntold;
        else if (const vb::Variant* tagged = dicEarTags ? dicEarTags->Find(vb::Variant(parent->EarTag)) : nullptr)
            lsid = vb::CLng(*tagged) > 0 ? vb::CLng(*tagged) : kUntold;
        return lsid == unknownDam ? kUntold : lsid;
    };
    const std::int32_t genetic = numberOf(animal.GeneticDam());
    if (genetic <= 0) return {0, 0};
    // A surrogate named as the genetic dam (as a file without one names her) is hers.
    const std::shared_ptr<CLivestock>& g = animal.GeneticDam();
    const std::shared_ptr<CLivestock> s = animal.SurrogateDam();
    const bool same = s && s->Identifier == g->Identifier && s->EarTag == g->EarTag && s->LSIDNo == g->LSIDNo &&
                      s->OldLSIDNo == g->OldLSIDNo;
    const std::int32_t surrogate = same ? genetic : numberOf(s);
    if (surrogate == kUntold) return {0, 0};
    return {genetic, surrogate > 0 ? surrogate : genetic};
}

} // namespace

void CImportFile::CreateLivestockRecords(const QString& strLSIDType, vb::DictionaryPtr& dicSires,
                                         vb::DictionaryPtr& dicEarTags, long lngTotAnimals,
                                         const vb::DictionaryPtr& dicBreeds, vb::DictionaryPtr& dicRejected)
{
    static const QString kSource = QStringLiteral("CreateLivestockRecords");
    // The look-ups every animal's purchase or sale repeats are read once.
    const Temp_Shared_Stuff::TradeBatch batch;
    // Each animal's first group move goes through one kept recordset, and so
    // do its record, its movement and its passport event.
    const Temp_Shared_Stuff::GroupMoveBatch moves;
    // The recount of group feed records after each animal's group moves
    // knows the groups that have any: the import writes none meanwhile.
    const Temp_Shared_Stuff::GroupFeedBatch feedGroups;
    const animalrules::KeptNewRows newRows;
    // The tables keep their fields while the animals are written.
    const animalrules::SteadyTables tables;
    // So do the nominal codes: each line's stock type is read once a nominal.
    const invoiceledger::StockTypeBatch stockTypes;
    // Each animal's movement chain is rebuilt with the nominal codes read once.
    const ToolKit::ChainRebuildBatch rebuilds;
    // The document and animal numbers the animals take are counted for the
    // run and written to the Control row once.
    DataBase_Update_Functions::ControlNumberBatch controlNumbers;
    // The chains and the registration fields of the animals' new movements
    // are stored together once the animals are written.
    ToolKit::ChainRebuildQueue chains;
    Temp_Shared_Stuff::MoveRegStatusBatch registrations;
    // The animals' passport events are written through one prepared insert,
    // and so are their movements.  Each holds a savepoint open while it
    // lives, which every later write of the step then keeps a copy of the
    // pages for: they are made only when the file has an animal that is not
    // on file already (the animals found on file take neither).
    const bool usageFile = m_intImportType == kUsageCsv;
    // The file's animals, listed once for the step (it adds and removes none).
    const std::vector<std::shared_ptr<CLivestock>> animals = m_ImportedAnimals->Animals()->NewEnum();
    std::optional<IndividualAnimalStatusModule::ClaimBatch> claims;
    std::optional<IndividualAnimalStatusModule::NewMovementBatch> movements;
    {
        bool anyNew = false;
        for (const std::shared_ptr<CLivestock>& animal : animals)
            if (animal->LSIDType == strLSIDType && !(animal->LSIDNo > 0 && !usageFile)) {
                anyNew = true;
                break;
            }
        if (anyNew) {
            claims.emplace();
            movements.emplace();
        }
    }
    // The sale weights' items are looked up once.
    const Data_Handling::UsageBatch itemCodes;
    dicSires = std::make_shared<vb::Dictionary>();
    dicEarTags = std::make_shared<vb::Dictionary>();
    dicRejected = std::make_shared<vb::Dictionary>();
    const QString letter = strLSIDType.left(1);

    // The stock type's default group: the first flagged as default, else the first.
    std::int32_t defaultGroup = 0;
    {
        QString type = strLSIDType;
        jet::RecordsetPtr rs;
        xavora::pf->LoadLSGroups(rs, type);
        if (!rs || rs->EOF_()) vb::Raise(3021, kSource, QStringLiteral("No current record."));
        defaultGroup = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
        for (; !rs->EOF_(); rs->MoveNext()) {
            if (vb::CBool((*rs)(QStringLiteral("SLGDfalt")))) {
                defaultGroup = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
                break;
            }
        }
        rs->Close();
    }
    const std::int32_t homeNAID = vb::NzLng(xavora::pf->GetSTField(strLSIDType, QStringLiteral("STNAID")));
    QString assetNominal;
    {
        jet::RecordsetPtr rsNominal;
        if (Data_Handling::OpenNominalCode(rsNominal, Text(xavora::pf->GetSTField(strLSIDType, QStringLiteral("STAssetNom")))))
            assetNominal = Data_Handling::CurrentNominalCode();
        if (rsNominal) rsNominal->Close();
    }
    const std::int32_t unknownNAID = xavora::pf->GetNOTRECORDEDNAID(true);
    if (unknownNAID == 0) vb::Raise(14414, kSource, QStringLiteral("Unable to generate Unknown Destination ID"));
    const vb::DictionaryPtr dicSexes = VarSet::LoadSexDictionary();
    // A herd animal's comment begins with the load's caption and her sex's
    // description: worked out once a sex code.
    struct SexComment {
        QString sex, prefix, bare;   // bare: the comment of an animal with none of her own
    };
    struct {
        std::vector<SexComment> known;
        std::function<QString(const QString&)> prefixOf;
        const SexComment& Of(const QString& sex)
        {
            for (const SexComment& k : known)
                if (k.sex == sex) return k;
            const QString prefix = prefixOf(sex);
            known.push_back(SexComment{sex, prefix, (prefix.trimmed() + QLatin1Char(' ')).trimmed().left(35)});
            return known.back();
        }
    } sexComments;
    sexComments.prefixOf = [&](const QString& sex) {
        const vb::Variant* sexDesc = dicSexes ? dicSexes->Find(vb::Variant(letter + sex)) : nullptr;
        return m_strImportCaption + QStringLiteral(" Load ") + (sexDesc ? Text(*sexDesc) : xavora::pf->GetDamSex(letter));
    };
    // An animal of the file that is not written, listed for the user with
    // the reason (the first element).
    auto reject = [&dicRejected](const CLivestock& a, const QString& reason) {
        dicRejected->SetItem(vb::Variant(a.EarTag),
                             vb::Variant(vb::VariantArray{vb::Variant(reason), vb::Variant(a.Sex), vb::Variant(a.EarTag),
                                                          vb::Variant(a.MgtCode),
                                                          vb::Variant(a.PedigreeRegistered ? a.PedName : QString())}));
    };

    // The purchase and sale routine adds each document line beside an empty
    // set of lines and payments that it only reads again after each line: one
    // such pair for the purchases and one for the sales serve every animal of
    // the import.  They select nothing by their condition alone, so reading
    // them again never searches the document tables as they grow.
    jet::RecordsetPtr rsPurchaseLines, rsPurchasePayments, rsSaleLines, rsSalePayments;
    auto emptyDocument = [](jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments) {
        if (rsLines && rsPayments) return;
        rsLines = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE False"),
                                                     jet::dbOpenDynaset);
        rsPayments = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Payments WHERE False"),
                                                        jet::dbOpenDynaset);
    };

    m_damsWrittenWithAnimal.clear();
    // Room for every animal of the file, taken once (the genealogy only finds
    // animals in it).
    m_damsWrittenWithAnimal.reserve(static_cast<std::size_t>(std::max<long>(lngTotAnimals, 0)));
    StepProgress progress(*this, QStringLiteral("Creating Livestock Records"), lngTotAnimals, AnimalsStarted,
                          AnimalsUpdated);
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    const std::shared_ptr<CAnimals> existing = m_ExistingAnimals->Animals();
    long done = 0;

    // The animals found on file are amended as the loop meets them: their
    // rows are read ahead a few hundred to a statement, and which of them
    // have a row of further details is read once.
    const IndividualAnimalStatusModule::LivestockAmendBatch amendments;
    if (!usageFile) {
        std::vector<std::int32_t> numbers;
        for (const std::shared_ptr<CLivestock>& animal : animals)
            if (animal->LSIDNo > 0 && animal->LSIDType == strLSIDType) numbers.push_back(animal->LSIDNo);
        IndividualAnimalStatusModule::ReadRowsToAmend(numbers);
        // An animal amended on her own has her rows of further details
        // looked up by her number, and the closing analysis of the import's
        // writes takes in a table looked up so (through the index the
        // import makes on it): one such look-up keeps that table's figures
        // following its growth.
        if (!numbers.empty())
            xavora::g_dbDataSet
                ->OpenRecordset(QStringLiteral("SELECT * FROM LSAddInfo WHERE LSALSID = %1").arg(numbers.front()),
                                jet::dbOpenSnapshot)
                ->Close();
    }

    // The purchase and sale rows handed to the trade, emptied for each.
    OneRowTable purchase(kPurchaseElements), sale(kSaleElements);
    for (const std::shared_ptr<CLivestock>& animal : animals) {
        ++done;
        auto next = [&] { progress.Update(done); };
        if (animal->LSIDType != strLSIDType) {
            next();
            continue;
        }

        // An animal the data set already has: only its codes and names follow the file.
        if (animal->LSIDNo > 0 && !usageFile) {
            // Her rows are read by the recordsets that amend them.
            const auto codesAndNames = [&](LSFieldArray& row) {
                bool changed = false;
                auto take = [&](int pos, const QString& value, bool when) {
                    if (when && !value.isEmpty() && value != Text(row[static_cast<std::size_t>(pos)])) {
                        row[static_cast<std::size_t>(pos)] = value;
                        changed = true;
                    }
                };
                take(IndividualAnimalStatusModule::lsfMgtCode, animal->MgtCode, true);
                take(IndividualAnimalStatusModule::lsfName, animal->PedName, animal->PedigreeRegistered);
                take(IndividualAnimalStatusModule::lsfPedNo, animal->PedNo, animal->PedigreeRegistered);
                return changed;
            };
            if (!IndividualAnimalStatusModule::AmendLSRecordWhereChanged(animal->LSIDNo, codesAndNames)) {
                LSFieldArray row;
                Data_Handling::LoadLSIDtoArray(animal->LSIDNo, row);
                if (codesAndNames(row)) IndividualAnimalStatusModule::AmendLSRecord(row, animal->LSIDNo);
            }
            next();
            continue;
        }
        if (usageFile ? animal->LSIDNo != -1 : animal->LSIDNo > 0) {
            next();
            continue;
        }

        bool inList = false;
        QString keyFound;
        vb::VariantArray identity = ParentIdentity(m_dicSemenList, *animal, letter, inList, keyFound);
        if (inList) {
            const QString aiCode = Text(identity[4]);
            if (!aiCode.isEmpty() && animal->EarTag.startsWith(QLatin1String("INVALID"))) {
                std::int32_t lsid = 0;
                if (const vb::Variant* v = dicEarTags->Find(vb::Variant(aiCode))) lsid = vb::CLng(*v);
                if (lsid == 0 && existing->Exists(aiCode)) lsid = existing->Item(aiCode)->LSIDNo;
                if (lsid == 0 && imported->Exists(aiCode)) lsid = imported->Item(aiCode)->LSIDNo;
                animal->LSIDNo = lsid;
            }
            identity[2] = xavora::pf->SelectAnimalBreed(animal->Breed(), animal->BreedNMR, Text(identity[2]));
            animal->PedigreeRegistered = true;
        }
        const QString pedName = animal->PedigreeRegistered ? Text(identity[1]) : QString();
        const QString pedNo = animal->PedigreeRegistered ? Text(identity[3]) : QString();
        const QString breed = BreedFor(dicBreeds, Text(identity[2]));
        const vb::Date dob = animal->DOBDefault ? DefaultBirthDate() : animal->DOB;
        auto remember = [&](std::int32_t lsid) {
            animal->LSIDNo = lsid;
            dicEarTags->SetItem(vb::Variant(animal->EarTag), vb::Variant(lsid));
            if (IsMale(animal->LSIDType, animal->Sex))
                RegisterSireNumber(dicSires, lsid, animal->FHNo, animal->PedNo, animal->PedName);
        };

        // A sire or dam outside the herd: a bare reference row, of a sex the
        // data set knows for its kind (a herd animal's purchase refuses any other).
        if (animal->LSDeleteInd == QLatin1String("R")) {
            const QString sex = animal->Sex.trimmed();
            if (!sex.isEmpty() && dicSexes && !dicSexes->Exists(vb::Variant(letter + sex))) {
                reject(*animal, QStringLiteral("Unable to Create Animal Record - ") + sex +
                                    QStringLiteral(" is not a valid Sex."));
                next();
                continue;
            }
            LSFieldArray f = IndividualAnimalStatusModule::NewLSFieldArray();
            f[1] = animal->LSIDType;
            f[3] = animal->EarTag;
            f[5] = pedName;
            f[6] = pedNo;
            f[8] = QStringLiteral("R");
            for (int i = 9; i <= 12; ++i) f[static_cast<std::size_t>(i)] = 0;
            f[13] = dob;
            f[14] = animal->Sex;
            f[15] = breed;
            f[22] = m_strImportCaption.left(35) + QStringLiteral(" Load Ref Animal");
            const std::int32_t lsid = IndividualAnimalStatusModule::CreateLSRecord(f);
            if (lsid >= 1) remember(lsid);
            next();
            continue;
        }

        // A herd animal: its group, comment and fixed part of the purchase row.
        if (animal->LSGroup == 0 && !animal->LSGroupDesc.isEmpty()) {
            animal->LSGroup = GroupByDescription(strLSIDType, animal->LSGroupDesc);
            if (animal->LSGroup == 0) animal->LSGroup = AddGroup(animal->LSIDType, animal->LSGroupDesc);
        } else if (animal->LSGroup == 0) {
            animal->LSGroup = defaultGroup;
        }
        const auto commentOf = [&animal](const QString& prefix) {
            return (prefix.trimmed() + QLatin1Char(' ') + animal->LSComment).trimmed().left(35);
        };
        QString comment;
        if (!usageFile) {
            const SexComment& sex = sexComments.Of(animal->Sex);
            bool numeric = false;
            const int breedNo = animal->Breed().trimmed().toInt(&numeric);
            if (m_intImportType == kCDLMilkRecording && numeric && xavora::g->g_blnHUKI && breedNo > 59)
                comment = commentOf(QStringLiteral("HFSBreed=") + QString::number(breedNo));
            else
                comment = animal->LSComment.isEmpty() ? sex.bare : commentOf(sex.prefix);
        } else {
            comment = commentOf(QString());
        }

        purchase.Empty();
        auto put = [&purchase](int e, const vb::Variant& v) { purchase.Put(e, v); };
        put(1, strLSIDType);
        put(3, animal->EarTag);
        put(4, animal->MgtCode);
        put(5, pedName);
        put(6, pedNo);
        put(7, animal->EID);
        // A dam written before her calf goes into the calf's row at once, as
        // the genealogy would link her; else "UNKNOWN DAM" until then.
        const std::pair<std::int32_t, std::int32_t> dams = DamsKnownNow(*animal, imported, dicEarTags, m_lngUnknownDamID);
        put(9, dams.second > 0 ? vb::Variant(dams.second) : vb::Variant(m_lngUnknownDamID));
        if (dams.second > 0) put(10, dams.first);
        put(11, m_lngUnknownSireID);
        put(12, animal->LSGroup);
        put(13, dob);
        put(14, animal->Sex);
        put(15, breed);
        put(16, 1);
        put(17, static_cast<double>(animal->LSDepRate));
        put(22, comment);
        put(33, animal->Colour);

        bool onFarm = false;
        const std::vector<std::shared_ptr<CMovement>> moves = SortedMovements(*animal);
        for (std::size_t m = 0; m < moves.size(); ++m) {
            const std::shared_ptr<CMovement>& move = moves[m];
            const QString type = move->MoveType;
            if ((type == QLatin1String("B") || type == QLatin1String("P")) && !onFarm) {
                const std::int32_t source = move->MoveSorDestNAID > 0 ? move->MoveSorDestNAID
                                            : type == QLatin1String("B") ? homeNAID
                                                                         : unknownNAID;
                emptyDocument(rsPurchaseLines, rsPurchasePayments);
                Data_Handling::RefreshNextACCHash();
                const std::int32_t docNo = xavora::g->g_lngNextACCHash;
                put(29, move->MoveValue);
                put(30, docNo);
                put(34, source);
                put(35, move->MoveDate);
                put(37, kConfirmedDataLoad);
                put(38, move->MoveDesc);
                put(43, move->MoveFirstHoldingNAID);
                QString refused;
                auto buy = [&]() -> std::int32_t {
                    try {
                        return Temp_Shared_Stuff::AddAniPurchOrSale(
                            purchase.Table(), 1, QStringLiteral("P"), source, source, homeNAID, move->MoveDate,
                            move->MoveDate, QString::number(docNo), QStringLiteral("VO"), -2, QStringLiteral("R"),
                            rsPurchaseLines, rsPurchasePayments, nullptr, vb::Date(), nullptr, assetNominal, nullptr, 0, QString(),
                            vb::Variant(), true, false, QString(), QString(), QString(), QString(), QString(), QString(),
                            kInImportTransaction);
                    } catch (const vb::Error& e) {
                        // A tag already carried by another herd animal: tried again under a new tag.
                        if (e.Number() == 50560) {
                            refused = e.Description();
                            return 0;
                        }
                        throw;
                    }
                };
                // Whether she is sold or dies later in the file, as the loop goes on.
                bool leaves = false;
                for (std::size_t later = m + 1; later < moves.size() && !leaves; ++later)
                    leaves = moves[later]->MoveType == QLatin1String("Y") || moves[later]->MoveType == QLatin1String("Z");
                const IndividualAnimalStatusModule::ExpectedArrival arrival(source, leaves);
                // The day she leaves again, unless she comes back after it.
                vb::Date leavesOn;
                bool knownStay = true;
                for (std::size_t later = m + 1, left = 0; later < moves.size() && knownStay; ++later) {
                    const QString& t = moves[later]->MoveType;
                    if (t == QLatin1String("Y") || t == QLatin1String("Z")) {
                        if (left++ == 0) leavesOn = moves[later]->MoveDate;
                    } else if ((t == QLatin1String("B") || t == QLatin1String("P")) && left > 0) {
                        knownStay = false;
                    }
                }
                std::optional<Temp_Shared_Stuff::KnownFirstStay> stay;
                if (knownStay) stay.emplace(leaves, leavesOn);
                std::int32_t lsid = buy();
                if (lsid <= 0) {
                    put(3, imported->GetNextInvalidNumber());
                    lsid = buy();
                }
                if (lsid <= 0) {
                    reject(*animal, refused);
                    break;
                }
                remember(lsid);
                if (dams.second > 0) m_damsWrittenWithAnimal[lsid] = dams;
                onFarm = true;
            } else if ((type == QLatin1String("Y") || type == QLatin1String("Z")) && onFarm) {
                const std::int32_t destination = move->MoveSorDestNAID > 0 ? move->MoveSorDestNAID : unknownNAID;
                emptyDocument(rsSaleLines, rsSalePayments);
                Data_Handling::RefreshNextACCHash();
                const std::int32_t docNo = xavora::g->g_lngNextACCHash;
                sale.Empty();
                auto set = [&sale](int e, const vb::Variant& v) { sale.Put(e, v); };
                set(1, animal->LSIDNo);
                set(2, type);
                set(3, move->MoveLiveWeight);
                set(4, move->MoveDeadWeight);
                set(5, move->MoveValue);
                set(6, move->MoveGrade);
                set(9, docNo);
                set(10, 0);
                set(11, animal->EarTag);
                set(22, destination);
                set(23, move->MoveDate);
                set(24, kConfirmedDataLoad);
                set(25, move->MoveDesc);
                Temp_Shared_Stuff::AddAniPurchOrSale(sale.Table(), 1, QStringLiteral("S"), destination, destination, homeNAID,
                                                     move->MoveDate, move->MoveDate, QString::number(docNo),
                                                     QStringLiteral("VO"), -2, QStringLiteral("D"), rsSaleLines,
                                                     rsSalePayments, nullptr, vb::Date(), nullptr, QString(), nullptr,
                                                     0, QString(), vb::Variant(), false, false, QString(), QString(),
                                                     QString(), QString(), QString(), QString(), kInImportTransaction);
                onFarm = false;
            }
        }
        next();
    }
    chains.Write();
    registrations.Write();
    controlNumbers.Write();
}
