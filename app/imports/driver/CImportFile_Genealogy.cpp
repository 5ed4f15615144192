// Linking each imported animal to its sire, genetic dam and surrogate dam;
// a parent found nowhere is made a reference animal first.
#include "app/imports/driver/BullCodes.h"
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/CImportFile_AnimalSupport.h"

#include "app/Globals.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/animals/rules/NumberedRows.h"
#include "app/records/Data_Handling.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"


#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using namespace importanimals;

std::int32_t NumberIn(const vb::DictionaryPtr& dic, const QString& key)
{
    if (!dic || key.isEmpty()) return 0;
    const vb::Variant* v = dic->Find(vb::Variant(key));
    return v ? vb::CLng(*v) : 0;
}

// The number of the animal a key or ear tag finds (one look-up: Item finds
// what Exists finds); 0 for none.
std::int32_t NumberOf(const std::shared_ptr<CAnimals>& animals, const QString& key)
{
    if (key.isEmpty()) return 0;
    const std::shared_ptr<CLivestock> a = animals->Item(key);
    return a ? a->LSIDNo : 0;
}

} // namespace

void CImportFile::UpdateGenealogy(const QString& strLSIDType, vb::DictionaryPtr& dicSires,
                                  vb::DictionaryPtr& dicEarTags, long lngNoSireID, long lngNoDamID,
                                  long lngTotAnimals, const vb::DictionaryPtr& dicBreeds,
                                  const vb::DictionaryPtr& dicSireKeys)
{
    if (!dicSires) dicSires = std::make_shared<vb::Dictionary>();
    if (!dicEarTags) dicEarTags = std::make_shared<vb::Dictionary>();
    const QString letter = strLSIDType.left(1);
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    const std::shared_ptr<CAnimals> existing = m_ExistingAnimals->Animals();
    // Each animal's row of further details is looked up without searching
    // the table for it.
    const IndividualAnimalStatusModule::LivestockAmendBatch amendments;
    // A parent's reference record goes through one kept recordset.
    const animalrules::KeptNewRows newRows;

    // A parent found nowhere: a reference row, unless the semen list leads to
    // a bull this import or the data set already has.  Its number, 0 when
    // the row could not be made.
    auto createParent = [&](CLivestock& parent) -> std::int32_t {
        QString tagUsed = parent.EarTag;
        vb::VariantArray identity{vb::Variant(), vb::Variant(parent.PedName), vb::Variant(parent.Breed()),
                                  vb::Variant(parent.PedNo), vb::Variant(parent.FHNo)};
        const bool male = IsMale(letter, parent.Sex);
        if (male) {
            bool found = false;
            QString key;
            identity = ParentIdentity(m_dicSemenList, parent, letter, found, key);
            if (found) {
                const QString aiCode = Text(identity[4]);
                if (!aiCode.isEmpty() && parent.EarTag.startsWith(QLatin1String("INVALID"))) {
                    key = aiCode;
                    tagUsed = aiCode;
                }
                identity[2] = xavora::pf->SelectAnimalBreed(parent.Breed(), parent.BreedNMR, Text(identity[2]));
                std::int32_t known = 0;
                if (Animal_Functions::IsAIBullCode(key)) {
                    tagUsed = key;
                    known = NumberIn(dicEarTags, key);
                    if (known <= 0) known = NumberOf(existing, key);
                } else {
                    known = FindSireNumber(dicSires, QString(), Text(identity[3]), Text(identity[1]), QString());
                }
                if (known > 0) return known;
                parent.PedigreeRegistered = true;
            }
        }
        IndividualAnimalStatusModule::LSFieldArray f = IndividualAnimalStatusModule::NewLSFieldArray();
        f[1] = strLSIDType;
        f[3] = tagUsed;
        f[4] = parent.MgtCode;
        f[5] = parent.PedigreeRegistered ? Text(identity[1]) : QString();
        f[6] = parent.PedigreeRegistered ? Text(identity[3]) : QString();
        f[7] = parent.EID;
        f[8] = QStringLiteral("R");
        for (int i = 9; i <= 12; ++i) f[static_cast<std::size_t>(i)] = 0;
        f[13] = parent.DOB;
        f[14] = parent.Sex;
        f[15] = BreedFor(dicBreeds, Text(identity[2]));
        f[17] = static_cast<double>(parent.LSDepRate);
        f[22] = (m_strImportCaption + QStringLiteral(" Load Ref Animal ") + parent.LSComment).trimmed().left(35);
        f[24] = parent.Colour;
        const std::int32_t lsid = IndividualAnimalStatusModule::CreateLSRecord(f);
        if (lsid <= 0) return 0;
        parent.LSIDNo = lsid;
        dicEarTags->SetItem(vb::Variant(tagUsed), vb::Variant(lsid));
        if (tagUsed != parent.EarTag) dicEarTags->SetItem(vb::Variant(parent.EarTag), vb::Variant(lsid));
        if (male) RegisterSireNumber(dicSires, lsid, parent.FHNo, parent.PedNo, parent.PedName);
        return lsid;
    };

    // The number to write for one parent, 0 for nothing.
    auto parentNumber = [&](const std::shared_ptr<CLivestock>& parent, long noParentID, bool sire) -> std::int32_t {
        if (!parent) return 0;
        const bool missing = !parent->Identifier.isEmpty() && (parent->LSIDNo == 0 || parent->LSIDNo == noParentID);
        if (!missing)
            return parent->LSIDNo > 0 && parent->LSIDNo != noParentID && parent->LSIDNo != parent->OldLSIDNo
                       ? parent->LSIDNo
                       : 0;
        if (parent->EarTag.trimmed().isEmpty()) return 0;
        QString identifier = parent->Identifier;
        if (sire) {
            const vb::Variant* mapped = dicSireKeys ? dicSireKeys->Find(vb::Variant(identifier)) : nullptr;
            if (mapped) identifier = Text(*mapped);
        }
        std::int32_t lsid = NumberOf(imported, identifier);
        if (lsid <= 0) lsid = NumberIn(dicEarTags, parent->EarTag);
        if (lsid <= 0 && sire)
            lsid = static_cast<std::int32_t>(
                FindSireNumber(dicSires, parent->FHNo, parent->PedNo, parent->PedName, parent->EarTag));
        if (lsid <= 0) lsid = NumberOf(existing, parent->EarTag);
        if (lsid <= 0) lsid = createParent(*parent);
        return lsid;
    };

    StepProgress progress(*this, QStringLiteral("Updating Genealogy"), lngTotAnimals, GenealogyStarted,
                          GenealogyUpdated);
    // The rows of the animals that may be linked to their parents, read
    // ahead: the loop changes each one only by its own amendment.
    const std::vector<std::shared_ptr<CLivestock>> animals = imported->NewEnum();
    // The kind's rows as read for the amendments, when they are.
    std::vector<std::pair<std::int32_t, IndividualAnimalStatusModule::LSParents>> kindRows;
    bool kindRead = false;
    {
        std::vector<std::int32_t> numbers;
        for (const std::shared_ptr<CLivestock>& animal : animals)
            if (animal->LSIDNo > 0 && animal->LSIDType == strLSIDType) numbers.push_back(animal->LSIDNo);
        // Into a data set holding few animals before the import (most of the
        // file's made by it, without further details): their parents alone
        // where that is all their links change.  The rows of the rest.
        const bool mostlyNew = 2 * static_cast<std::size_t>(std::max<long>(0, existing->count())) < numbers.size();
        IndividualAnimalStatusModule::ReadRowsToAmend(
            mostlyNew ? IndividualAnimalStatusModule::ReadParentsToAmend(
                            strLSIDType, numbers, xavora::g->DBDll == xavora::g_dbDataSet ? &kindRows : nullptr,
                            &kindRead)
                      : numbers);
    }
    // Sire, genetic dam and dam of a row.
    using Parents = std::array<std::int32_t, 3>;
    // The parents each row of the herd holds, read once (a row with any of
    // them Null is left out): a row that holds what the file links it to
    // already is not amended.
    animalrules::NumberedRows<Parents> held;   // by animal
    const auto hold = [&held](std::int32_t lsid, const vb::Variant& s, const vb::Variant& g, const vb::Variant& d) {
        if (s.IsNull() || g.IsNull() || d.IsNull()) return;
        held.at(lsid) = Parents{vb::NzLng(s), vb::NzLng(g), vb::NzLng(d)};
    };
    if (kindRead) {
        for (const auto& [lsid, p] : kindRows) hold(lsid, p[0], p[1], p[2]);
        kindRows = {};
    } else {
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSSireID, LSGenDamID, LSDamID FROM Livestock WHERE LSIDType = ") +
                ulvshared::SqlQuote(strLSIDType),
            jet::dbOpenSnapshot);
        jet::Field& number = rs->Fields(0L);
        jet::Field& sireField = rs->Fields(1L);
        jet::Field& genDamField = rs->Fields(2L);
        jet::Field& damField = rs->Fields(3L);
        for (; !rs->EOF_(); rs->MoveNext())
            hold(vb::NzLng(number.Value()), sireField.Value(), genDamField.Value(), damField.Value());
        rs->Close();
    }
    long done = 0;
    for (const std::shared_ptr<CLivestock>& animal : animals) {
        ++done;
        if (animal->LSIDNo > 0 && animal->LSIDType == strLSIDType) {
            const std::int32_t sire = parentNumber(animal->Sire(), lngNoSireID, true);
            const std::int32_t geneticDam = parentNumber(animal->GeneticDam(), lngNoDamID, false);
            const std::int32_t surrogateDam = parentNumber(animal->SurrogateDam(), lngNoDamID, false);
            // A new animal whose dams went into her row with it is linked as
            // her row stood without them, holding "UNKNOWN DAM" for both; a
            // row that would not have been amended so gets the placeholder back.
            const auto written = m_damsWrittenWithAnimal.find(animal->LSIDNo);
            const bool damsWritten = written != m_damsWrittenWithAnimal.end();
            const auto asBefore = [&](Parents p) {
                if (damsWritten && p[1] == written->second.first && p[2] == written->second.second)
                    p[1] = p[2] = static_cast<std::int32_t>(m_lngUnknownDamID);
                return p;
            };
            const auto placeholderBack = [&] {
                if (!damsWritten) return;
                xavora::g->DBDll->Execute(
                    QStringLiteral("UPDATE Livestock SET LSGenDamID = %1, LSDamID = %1 WHERE LSIDNo = %2 AND "
                                   "LSGenDamID = %3 AND LSDamID = %4")
                        .arg(m_lngUnknownDamID)
                        .arg(animal->LSIDNo)
                        .arg(written->second.first)
                        .arg(written->second.second),
                    jet::dbFailOnError);
            };
            if (sire > 0 || geneticDam > 0 || surrogateDam > 0) {
                using namespace IndividualAnimalStatusModule;
                const auto linked = [&](Parents p) {
                    if (sire > 0) p[0] = sire;
                    if (geneticDam > 0) p[1] = geneticDam;
                    if (surrogateDam > 0) {
                        p[2] = surrogateDam;
                    } else if (geneticDam > 0) {
                        // Without a surrogate the genetic dam carried the calf: she replaces a
                        // missing dam or the placeholder, never a dam already recorded.
                        if (p[2] == 0 || (m_lngUnknownDamID > 0 && p[2] == m_lngUnknownDamID)) p[2] = geneticDam;
                    }
                    return p;
                };
                // The parents as held, in the order of Parents, linked; true
                // when the row is to be written.
                const auto linkHeld = [&](const std::array<vb::Variant*, 3>& at) {
                    Parents now{};
                    bool anyNull = false;
                    for (std::size_t i = 0; i < 3; ++i) {
                        anyNull = anyNull || at[i]->IsNull();
                        now[i] = vb::NzLng(*at[i]);
                    }
                    const Parents before = asBefore(now);
                    const Parents want = linked(before);
                    for (std::size_t i = 0; i < 3; ++i)
                        if (want[i] != now[i]) *at[i] = want[i];
                    return anyNull || want != before;
                };
                const auto link = [&](LSFieldArray& row) {
                    return linkHeld({&row[lsfSireID], &row[lsfGenDamID], &row[lsfDamID]});
                };
                const auto linkParents = [&](LSParents& p) { return linkHeld({&p[0], &p[1], &p[2]}); };
                Parents* const stored = held.find(animal->LSIDNo);
                if (stored) *stored = asBefore(*stored);
                if (!stored || linked(*stored) != *stored) {
                    if (!AmendLSParentsWhereChanged(animal->LSIDNo, linkParents) &&
                        !AmendLSRecordWhereChanged(animal->LSIDNo, link)) {
                        LSFieldArray row;
                        Data_Handling::LoadLSIDtoArray(animal->LSIDNo, row);
                        link(row);
                        AmendLSRecord(row, animal->LSIDNo);
                    }
                    if (stored) *stored = linked(*stored);
                } else {
                    placeholderBack();
                }
                if (sire > 0) animal->Sire()->LSIDNo = sire;
                if (geneticDam > 0) animal->GeneticDam()->LSIDNo = geneticDam;
                if (surrogateDam > 0)
                    animal->SurrogateDam()->LSIDNo = surrogateDam;
                else if (geneticDam > 0 && animal->SurrogateDam())
                    animal->SurrogateDam()->LSIDNo = geneticDam;
            } else {
                placeholderBack();
            }
        }
        progress.Update(done);
    }
    m_damsWrittenWithAnimal.clear();
}
