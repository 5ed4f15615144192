// The milking-robot herd file (ADIS lines): cows with their identity, group,
// events and weighings, and one average recording per cow from the daily
// yields and cell counts.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/readers/AdisReader.h"
#include "app/imports/readers/LelyReaderSupport.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QHash>

#include <functional>
#include <vector>

namespace {

// Entity codes. walkSection puts "DN" or "VN" before one of them to recognise its lines, so a
// definition line of the cow entity starts with "DN201863" and a value line with "VN201863".
const QString kCowEntity = QStringLiteral("201863");
const QString kWeighingEntity = QStringLiteral("201867");
const QString kYieldEntity = QStringLiteral("201866");

// Item codes, used as keys into the map built from a definition line. They are kept as text
// because the leading zeros are part of the key.
const QString kCowNumber = QStringLiteral("00201896");
const QString kEID = QStringLiteral("00201812");
const QString kGroup = QStringLiteral("00200064");
const QString kBirthDate = QStringLiteral("00201695");
const QString kLactation = QStringLiteral("00900058");
const QString kLelyCalving = QStringLiteral("00200042");
const QString kLelyDryOff = QStringLiteral("00200513");
const QString kLelyHeat = QStringLiteral("00201743");
const QString kPregnancyCheck = QStringLiteral("00900059");
const QString kPregnancyResult = QStringLiteral("00900085");
const QString kLelyService = QStringLiteral("00200050");
const QString kCellTestDate = QStringLiteral("00203875");
const QString kCellCount = QStringLiteral("00200981");
const QString kWeighDate = QStringLiteral("00200273");
const QString kWeight = QStringLiteral("00200278");
const QString kYieldDate = QStringLiteral("00201729");
const QString kYield = QStringLiteral("00200488");

// Stands in as the sire of every service taken from this file. Its upper-cased form is the key of
// the stock item that the events pass looks up or creates.
const QString kUnspecifiedSire = QStringLiteral("Unspecified Sire");

// One pass over the lines of an entity's first section.  onDefinition sees
// each definition line of the entity with its new map and may end the pass
// by returning false; onValue sees each value line of the section.
void walkSection(cImport_Functions& fn, const QStringList& lines, const QString& entity,
                 const std::function<bool(const vb::Dictionary& map)>& onDefinition,
                 const std::function<void(const QString& line, const vb::Dictionary& map)>& onValue)
{
    // Both are prefix tests, so whatever follows the entity code on a line does not affect the
    // match.
    const QString definition = QStringLiteral("DN") + entity;
    const QString value = QStringLiteral("VN") + entity;
    // Stays null until the first definition line of the entity, so value lines that come before a
    // definition are passed over.
    vb::DictionaryPtr map;
    bool begun = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Tested before the end-of-section check below, since a definition line also starts with
        // "DN". A repeated definition of the same entity therefore replaces the map instead of
        // ending the pass.
        if (line.startsWith(definition)) {
            map = adisreader::DefinitionMap(fn, lines, i);
            begun = true;
            if (onDefinition && !onDefinition(*map)) return;
            continue;
        }
        // The section ends at a definition of another entity or at a "ZN" or "EN" line, but only
        // once a definition has given at least one item. After an empty definition the pass goes
        // on looking. Value lines of other entities do not end it; they just fail the prefix test
        // below.
        if (begun && map && map->Count() > 0
            && (line.startsWith(QLatin1String("DN")) || line.startsWith(QLatin1String("ZN"))
                || line.startsWith(QLatin1String("EN"))))
            return;
        if (begun && map && line.startsWith(value)) {
            // Runs before onValue, so the callbacks read their items only after this check has
            // returned.
            adisreader::CheckNotCutShort(lines, i, *map);
            onValue(line, *map);
        }
    }
}

} // namespace

// Reads the whole file once into memory and then walks it once per kind of data. The order
// matters: groups must exist before animals take their descriptions, animals before events,
// weighings, cell counts and yields look them up, and stock items before events and weighings
// refer to them. On a recordings load the groups, stock items, events and weighings are skipped,
// while animals, cell counts and yields are still read. lngSection moves on by ten in all on
// either kind of load, because the progress calls stand outside the conditions.
void CImportFile::ImportLelyData(vb::DictionaryPtr& dicLSGroups, long lngSectionIn)
{
    using parlourreaders::AdisDate;
    cImport_Functions& fn = *m_ImportFunctions;
    CAnimals& imported = *m_ImportedAnimals->Animals();
    CAnimals& existing = *m_ExistingAnimals->Animals();
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    // The first character of the enterprise decides the sex given to the animals, and the last one
    // goes into their keys. For an enterprise "XY" these are "X" and "Y".
    const QString sexLetter = m_strEnterprise.left(1);
    const QString herdPart = m_strEnterprise.right(1);

    long lngSection = lngSectionIn;
    if (m_ShowProgress) RaiseReadingFile(m_lngProgressTotal, QStringLiteral("Reading Lely Data"));
    RaiseReadingFileUpdated(lngSection, QString());

    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    // Replaces whatever dictionary the caller passed in. On a recordings load it is handed back
    // empty.
    dicLSGroups = std::make_shared<vb::Dictionary>();
    // Key followed by cow number -> the placeholder tag of a cow whose key
    // another cow had taken.
    QHash<QString, QString> remap;

    auto text = [&](const QString& code, const QString& line, const vb::Dictionary& map) {
        return fn.GetADIDDataElement(code, line, map);
    };
    // Upper case here keeps the cow number the same in every pass, which the keys and the remap
    // lookups depend on.
    auto cowNumberOf = [&](const QString& line, const vb::Dictionary& map) {
        return text(kCowNumber, line, map).toUpper();
    };
    // Every pass after the animals must get its key here, or a cow with a placeholder would have
    // its data put on the other cow. Say cows A and B both give key K and A comes first: remap
    // then holds K+B, so keyOf(A) returns K while keyOf(B) returns the key made from B's
    // placeholder.
    auto keyOf = [&](const QString& cow) {
        const QString key = CreateImportAnimalKey(QString(), QString(), QString(), herdPart, cow);
        const auto it = remap.constFind(key + cow);
        if (it != remap.constEnd()) return CreateImportAnimalKey(QString(), QString(), it.value(), QString(), QString());
        return key;
    };
    // The imported animal of a line, nothing when the file gave none.
    auto animalOf = [&](const QString& line, const vb::Dictionary& map, QString& key) -> std::shared_ptr<CLivestock> {
        // The key is set even when no animal is found, so callers may use it only after testing
        // the returned pointer.
        key = keyOf(cowNumberOf(line, map));
        if (!imported.Exists(key)) return nullptr;
        return imported.Item(key);
    };
    // A numeric group "3" becomes "Group 3"; a group such as "DRY" keeps its own text.
    auto groupDescription = [](const QString& value) {
        return vb::IsNumeric(vb::Variant(value)) ? QStringLiteral("Group ") + value : value;
    };
    // MgtCode is also what the animals pass compares to tell whether a key already belongs to the
    // same cow. MROID is left as it was when the cow number is not numeric.
    auto setMatchingFields = [&](CLivestock& a, const QString& cow) {
        a.MgtCode = cow;
        if (xavora::pf->NumericMgtCode(cow)) a.MROID = parlourreaders::WholeNumberText(cow);
        a.Sex = xavora::pf->GetDamSex(sexLetter);
    };

    // Groups.
    if (!m_blnRecordingsLoad) {
        // Many cows share a group, so only the first line naming it adds an entry.
        walkSection(fn, lines, kCowEntity, nullptr, [&](const QString& line, const vb::Dictionary& map) {
            const QString group = text(kGroup, line, map).toUpper();
            if (!dicLSGroups->Exists(vb::Variant(group)))
                dicLSGroups->Add(vb::Variant(group), vb::Variant(groupDescription(group)));
        });
    }
    RaiseReadingFileUpdated(++lngSection, QString());

    // Animals.
    walkSection(fn, lines, kCowEntity, nullptr, [&](const QString& line, const vb::Dictionary& map) {
        const QString cow = cowNumberOf(line, map);
        QString eid = text(kEID, line, map);
        // A transponder value of "0" counts as none; otherwise all such cows would be looked up
        // under the same number.
        if (eid == QLatin1String("0")) eid.clear();
        QString key = CreateImportAnimalKey(QString(), QString(), QString(), herdPart, cow);
        // A cow already on record is recognised by its EID alone, and only when the file gives
        // one. Without a match it goes on to the checks on its key.
        const QString existingID = eid.isEmpty() ? QString() : existing.GetMainID(QString(), eid);
        if (!existingID.isEmpty() && existing.Exists(existingID)) {
            const auto known = existing.Item(existingID);
            key = keyOf(cow);
            // The import list gets a clone of the known animal, filed under the key built from the
            // cow number so that the later passes find it, and with the known ear tag.
            imported.Add(CloneAnimal(known), key, vb::Variant(), vb::Variant(), known->EarTag);
        } else if (remap.contains(key + cow)) {
            // A cow met again after its key was taken: the animal made for it.
            key = keyOf(cow);
        } else if (imported.Exists(key)) {
            // The key is taken. If the holder has the same MgtCode, this is the same cow again and
            // its animal is reused. If not, the cow gets the next invalid number as a placeholder
            // tag, and remap records it so that later lines of this cow reach the new animal.
            if (imported.Item(key)->MgtCode.toUpper() != cow) {
                QString placeholder = imported.GetNextInvalidNumber();
                remap.insert(key + cow, placeholder);
                key = CreateImportAnimalKey(QString(), QString(), placeholder, QString(), QString());
                imported.Create(placeholder, eid, key);
            }
        } else {
            QString tag;
            imported.Create(tag, eid, key);
        }
        const auto a = imported.Item(key);
        if (!a) return;
        // On a recordings load this is the only thing set on the animal, and only with advanced
        // matching on; the return below leaves the rest untouched.
        if (m_blnAdvancedAnimalMatching) setMatchingFields(*a, cow);
        if (m_blnRecordingsLoad) return;
        // An animal cloned from the records with an LSIDNo of its own keeps its LSIDType.
        if (a->LSIDNo == 0) a->LSIDType = m_strEnterprise;
        setMatchingFields(*a, cow);
        a->LSDeleteInd.clear();
        a->EID = eid;
        const QString group = text(kGroup, line, map);
        // A group without an entry in the dictionary is shown by its text from the file.
        const vb::Variant* desc = dicLSGroups->Find(vb::Variant(group));
        a->LSGroupDesc = desc ? desc->ToString() : group;
        vb::Date dob;
        // An unreadable birth date leaves the DOB as it was, so a cloned animal keeps the one on
        // record. This must come before the "B" movement below, which is dated with the DOB.
        if (AdisDate(text(kBirthDate, line, map), dob)) a->DOB = dob;
        a->Movements()->Movements()->Create(a->DOB, QStringLiteral("B"), QString());
        // The lactation item is optional in the definition; when it is absent or not numeric,
        // LactNo is not changed.
        if (map.Exists(vb::Variant(kLactation))) {
            const QString lact = text(kLactation, line, map);
            if (vb::IsNumeric(vb::Variant(lact))) a->LactNo = vb::CLng(vb::Variant(lact));
        }
    });
    RaiseReadingFileUpdated(++lngSection, QString());

    // Stock items.
    if (!m_blnRecordingsLoad) items.LoadExistingDeadstock(m_strEnterprise);
    RaiseReadingFileUpdated(++lngSection, QString());

    // Events.
    if (!m_blnRecordingsLoad) {
        walkSection(fn, lines, kCowEntity, nullptr, [&](const QString& line, const vb::Dictionary& map) {
            QString key;
            const auto a = animalOf(line, map, key);
            if (!a) return;
            // True only when the definition has the item and the line holds a readable date. The
            // shared variable is therefore used only straight after a successful call, and one cow
            // line can give several events.
            auto dated = [&](const QString& code, vb::Date& when) {
                return map.Exists(vb::Variant(code)) && AdisDate(text(code, line, map), when);
            };
            auto item = [&](const QString& id) { return items.Exists(vb::Variant(id)) ? items.Item(vb::Variant(id)) : nullptr; };
            vb::Date when;
            if (dated(kLelyCalving, when))
                if (const auto ds = item(QStringLiteral("B")))
                    a->Calvings()->Usages()->Create(when, ds->DSIDNo(), QStringLiteral("B"), QString(), 0,
                                                    QStringLiteral("ZZ"), QString());
            // Dry-off and heat are stored alike, differing only in the item code and the letter,
            // which serves both as stock item key and as usage text.
            for (const auto& [code, letter] : {std::pair{kLelyDryOff, QStringLiteral("D")}, std::pair{kLelyHeat, QStringLiteral("H")}})
                if (dated(code, when))
                    if (const auto ds = item(letter))
                        a->Usages()->Usages()->Create(when, ds->DSIDNo(), letter, QString(), 0, QStringLiteral("ZZ"),
                                                      QString(), 0);
            if (dated(kPregnancyCheck, when))
                if (const auto ds = item(QStringLiteral("P"))) {
                    const QString result = text(kPregnancyResult, line, map);
                    // Only a number above zero counts as positive: "1" gives "+", while "0" or
                    // text that is not a number gives "-".
                    const bool positive = vb::IsNumeric(vb::Variant(result)) && vb::CDbl(vb::Variant(result)) > 0;
                    a->Usages()->Usages()->Create(when, ds->DSIDNo(), QStringLiteral("P"),
                                                  positive ? QStringLiteral("+") : QStringLiteral("-"), 0,
                                                  QStringLiteral("ZZ"), QString(), 0);
                }
            if (dated(kLelyService, when)) {
                const QString sireKey = kUnspecifiedSire.toUpper();
                // The first service creates the sire's stock item under "UNSPECIFIED SIRE"; later
                // services find it there, so it is created once at most.
                if (!items.Exists(vb::Variant(sireKey)))
                    items.Create(kUnspecifiedSire, sireKey, 0, QStringLiteral("ZI"), 1, QStringLiteral("Straws"), 1,
                                 QStringLiteral("Straws"), QStringLiteral("Semen"));
                if (const auto ds = item(sireKey))
                    a->Usages()->Usages()->Create(when, ds->DSIDNo(), kUnspecifiedSire, QString(), 0,
                                                  QStringLiteral("ZI"), QString(), 1);
            }
        });
    }
    RaiseReadingFileUpdated(++lngSection, QString());

    // Weighings.
    if (!m_blnRecordingsLoad) {
        walkSection(fn, lines, kWeighingEntity, nullptr, [&](const QString& line, const vb::Dictionary& map) {
            QString key;
            const auto a = animalOf(line, map, key);
            vb::Date when;
            if (!a || !AdisDate(text(kWeighDate, line, map), when)) return;
            const double weight = vb::CDbl(vb::Variant(fn.GetADIDDataElement(kWeight, line, map, true)));
            // Weights of zero or less are dropped, as are all weighings when the list has no "V"
            // item. The weight itself is stored as the last argument of the usage.
            if (weight <= 0 || !items.Exists(vb::Variant(QStringLiteral("V")))) return;
            a->Usages()->Usages()->Create(when, items.Item(vb::Variant(QStringLiteral("V")))->DSIDNo(),
                                          QStringLiteral("V"), QStringLiteral("L"), 0, QStringLiteral("ZZ"), QString(),
                                          weight);
        });
    }
    RaiseReadingFileUpdated(++lngSection, QString());

    // Samples and yields are collected in their own recordsets first; BuildDailyRecordings later
    // brings them together in rsDaily.
    std::shared_ptr<jet::ado::Recordset> rsDaily, rsYields, rsSamples;
    ImportFile::CreateRecordingTables(rsDaily, rsYields, rsSamples);
    RaiseReadingFileUpdated(++lngSection, QString());

    // Cell counts.
    walkSection(
        fn, lines, kCowEntity,
        [&](const vb::Dictionary& map) {
            // A full import reads on without a message. On a recordings load, a cow definition
            // without a cell test date ends the pass at once, since its lines can give no samples;
            // one that has it shows the message and the lines are still read.
            if (!m_blnRecordingsLoad) return true;
            if (!map.Exists(vb::Variant(kCellTestDate))) return false;
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("SCC's have been detected in this data download.\n\n"
                               "Please contact Ulvor in order to have the file checked.\n\n"
                               "Current import will not be affected by this so will continue."),
                forms::vbInformation, xavora::g->g_strProgName, m_owner);
            return true;
        },
        [&](const QString& line, const vb::Dictionary& map) {
            QString key;
            const auto a = animalOf(line, map, key);
            vb::Date when;
            if (!a || !AdisDate(text(kCellTestDate, line, map), when)) return;
            const QString count = fn.GetADIDDataElement(kCellCount, line, map, true);
            // A line without a numeric count adds no sample row, so the check has to come before
            // AddNew.
            if (!vb::IsNumeric(vb::Variant(count))) return;
            rsSamples->AddNew();
            rsSamples->Fields("LineNo") = vb::Variant(parlourreaders::LineNumber(cowNumberOf(line, map)));
            rsSamples->Fields("RecDate") = vb::Variant(when);
            rsSamples->Fields("Fat") = vb::Variant(0.0);
            rsSamples->Fields("Protein") = vb::Variant(0.0);
            rsSamples->Fields("Lactose") = vb::Variant(0.0);
            rsSamples->Fields("CellBScan") = vb::Variant(vb::CDbl(vb::Variant(count)));
            rsSamples->Fields("Processed") = vb::Variant(false);
            // The same key goes into the yield rows, so samples and yields of one cow carry the
            // same AnimalID.
            rsSamples->Fields("AnimalID") = vb::Variant(key);
            rsSamples->Update();
        });

    // Daily yields, added up per cow within the window.
    struct Accumulated {
        QString cow;
        double total = 0;
    };
    // Remembers the order in which cows first appear, because a QHash has no dependable order of
    // its own. Each key is added once, together with its entry in yields.
    std::vector<QString> order;
    QHash<QString, Accumulated> yields;
    vb::Date latest;
    // A date whose serial is 0 means that end of the window is open.
    const bool fromSet = m_dtmMilkRecordingsFrom.serial != 0;
    const bool toSet = m_dtmMilkRecordingsTo.serial != 0;
    walkSection(fn, lines, kYieldEntity, nullptr, [&](const QString& line, const vb::Dictionary& map) {
        QString key;
        const auto a = animalOf(line, map, key);
        vb::Date when;
        if (!a || !AdisDate(text(kYieldDate, line, map), when)) return;
        if (fromSet && when < m_dtmMilkRecordingsFrom) return;
        if (toSet && when > m_dtmMilkRecordingsTo + 1) return;
        // One date for the whole file, not one per cow. Lines outside the window or for unknown
        // cows have already returned and cannot move it.
        if (when > latest) latest = when;
        const QString yield = fn.GetADIDDataElement(kYield, line, map, true);
        if (!vb::IsNumeric(vb::Variant(yield))) return;
        // The entry starts at zero and the yield is added below, so the first line of a cow and
        // its later ones are summed the same way.
        if (!yields.contains(key)) {
            yields.insert(key, Accumulated{cowNumberOf(line, map), 0});
            order.push_back(key);
        }
        yields[key].total += vb::CDbl(vb::Variant(yield));
    });

    // One average recording per cow: the total over five days, dated the
    // latest yield date of the file.
    for (const QString& key : order) {
        // value() returns a copy; binding it to a const reference keeps that copy alive until the
        // end of the loop body.
        const Accumulated& acc = yields.value(key);
        // A cow whose yields add up to nothing gets no recording at all, rather than one of zero.
        if (acc.total <= 0) continue;
        rsYields->AddNew();
        rsYields->Fields("LineNo") = vb::Variant(parlourreaders::LineNumber(acc.cow));
        rsYields->Fields("RecDate") = vb::Variant(latest);
        // Formatting and converting back rounds to one decimal: a total of 123.4 gives 24.68, then
        // the text "24.7", then the number 24.7.
        rsYields->Fields("Milk") = vb::Variant(vb::CDbl(vb::Variant(vb::Format(vb::Variant(acc.total / 5), QStringLiteral("###.0")))));
        rsYields->Fields("AveragesRecording") = vb::Variant(false);
        rsYields->Fields("AnimalID") = vb::Variant(key);
        rsYields->Update();
    }

    lngSection += 1;
    RaiseReadingFileUpdated(lngSection, QStringLiteral("Sorting Milk Recordings"));
    // Needs both the yield and the sample rows complete, so it comes after the two passes that
    // fill them.
    ImportFile::BuildDailyRecordings(*rsYields, *rsDaily, *rsSamples, false, nullptr, m_lngRecordingsPerDay,
                                     std::make_shared<vb::Dictionary>(), true, true, true);
    lngSection += 2;
    RaiseReadingFileUpdated(lngSection, QStringLiteral("Setting Milk Recordings"));
    // With no daily rows the animals are left without recordings and the import simply finishes
    // its progress.
    if (xavora::DAO_ADO->ADORecordsExistNew(rsDaily)) parlourreaders::SetDailyRecordings(*rsDaily, imported);
    RaiseReadingFileUpdated(++lngSection, QString());
}
