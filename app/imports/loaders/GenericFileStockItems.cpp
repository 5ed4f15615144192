// The direct generic file import's stock items: the item each record code is
// recorded against, and the semen items of service sires and run-with bulls.
#include "app/imports/loaders/GenericFileSupport.h"
#include "app/imports/readers/GenericEventFile.h"

#include "app/Globals.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/StockItemRecords.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace {

using genericfile::Line;

// The fixed code of the system item of a record code; empty for none.
QString FixedCodeOf(int code)
{
    // The result is handed to GetDSFixedNo together with the kind letter. Codes 65, 66 and 67
    // share "P", so their three entries in the item map lead to the same item.
    switch (code) {
    case 43: return QStringLiteral("B");
    case 55: return QStringLiteral("D");
    case 61: return QStringLiteral("G");
    case 65: case 66: case 67: return QStringLiteral("P");
    case 68: return QStringLiteral("A");
    case 73: return QStringLiteral("L");
    case 76: return QStringLiteral("Z");
    case 90: return QStringLiteral("H");
    case 91: return QStringLiteral("N");
    case 92: return QStringLiteral("V");
    case 93: return QStringLiteral("Q");
    case 94: return QStringLiteral("1");
    case 95: return QStringLiteral("F");
    case 96: return QStringLiteral("R");
    default: return QString();
    }
}

// The default group of a stock item type: the first marked default, else the
// first listed.
std::int32_t DefaultItemGroup(const QString& type)
{
    QString groupType = type;
    jet::RecordsetPtr rs;
    xavora::pf->LoadLSGroups(rs, groupType);
    std::int32_t group = 0;
    if (rs && !rs->EOF_()) {
        // The first group is held provisionally until a marked one is met. Groups 4, 7 and 9 with
        // 7 and 9 marked give 7; with none marked they give 4; an empty list gives 0.
        group = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
        for (; !rs->EOF_(); rs->MoveNext())
            if (vb::CBool(vb::Nz((*rs)(QStringLiteral("SLGDfalt")), false))) {
                group = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
                break;
            }
    }
    if (rs) rs->Close();
    return group;
}

} // namespace

namespace Animal_Functions {

// Loads the existing items into look-up maps, walks the records once to find or make what each
// code needs, and last switches on quantities for the observation items that need them. Sires are
// looked up in the data set, so it does not depend on the animal map.
bool LoadGenericImportDeadstock(const QString& strPath, GenericItemMap& items, GenericSemenMap& semen,
                                const vb::DictionaryPtr& breeds, const QString& strSource,
                                const QString& strStockType)
{
    // Both maps are filled from nothing on each call; an entry left from an earlier call would
    // make the loop skip its record.
    items.clear();
    semen.clear();
    QHash<std::int32_t, bool> quantities;   // item -> must record quantities
    const auto pass = [&](genericfile::PassPlace& at) {
        // The items usable for the stock type by description (compared
        // without regard to case, as the data set compares text), and the semen
        // items by the sire they carry.
        QHash<QString, GenericItem> byDesc;
        QHash<std::int32_t, std::int32_t> semenBySire;
        {
            jet::RecordsetPtr rs;
            xavora::pf->GetDSforLS(rs, strStockType, {}, {}, {}, false, false, {}, 0, {}, false, false, true);
            for (; rs && !rs->EOF_(); rs->MoveNext()) {
                const QString desc = vb::NzStr((*rs)(QStringLiteral("DSDesc"))).toUpper();
                // When two items share a description, the first one listed is kept.
                if (!byDesc.contains(desc))
                    byDesc.insert(desc, GenericItem{vb::NzLng((*rs)(QStringLiteral("DSIDNo"))),
                                                    vb::NzStr((*rs)(QStringLiteral("DSIDType")))});
            }
            if (rs) rs->Close();
            xavora::pf->GetDSforLS(rs, strStockType, {}, QStringLiteral("ZI"), {}, false, false, {}, 0, {}, false, false,
                                   true);
            for (; rs && !rs->EOF_(); rs->MoveNext()) {
                // For a semen item this field carries the sire's LSIDNo, the same value newItem is
                // given for such an item. Items without a sire are left out, and the first item of
                // a sire wins.
                const std::int32_t sire = vb::NzLng((*rs)(QStringLiteral("DSAddInfo1")));
                if (sire > 0 && !semenBySire.contains(sire))
                    semenBySire.insert(sire, vb::NzLng((*rs)(QStringLiteral("DSIDNo"))));
            }
            if (rs) rs->Close();
        }

        const std::vector<Line> lines = genericfile::ReadRecordLines(strPath, strStockType);
        QString typeUsed;
        std::int32_t medicineGroup = 0, semenGroup = 0;
        // For a type that is not handled the groups stay 0 and the type empty, and no group list
        // is read.
        if (genericfile::Handled(strStockType)) {
            medicineGroup = DefaultItemGroup(QStringLiteral("ZM"));
            semenGroup = DefaultItemGroup(QStringLiteral("ZI"));
            typeUsed = genericfile::StockTypeUsed(strStockType, strSource);
        }
        const QString letter = strStockType.left(1);

        // Builds the field array for AddNewDSItem, whose positions are fixed by that function. The
        // one stocked flag sets fields 3, 4 and 28 together, and the unit goes into both 10 and
        // 11.
        auto newItem = [&](const QString& type, bool stocked, const QString& desc, std::int32_t group,
                           std::int32_t unit, const vb::Variant& addInfo1) -> std::int32_t {
            at.step = QStringLiteral("Deadstock Create Failed");
            vb::VariantArray f(34);
            f[1] = type;
            f[3] = stocked;
            // This is the flag that the closing loop reads and switches on for an observation item
            // that records quantities.
            f[4] = stocked;
            f[6] = desc;
            f[7] = group;
            f[8] = QString();
            f[9] = letter;
            f[10] = unit;
            f[11] = unit;
            f[14] = 0;
            f[16] = 0;
            f[21] = addInfo1;
            f[28] = stocked;
            f[29] = xavora::pf->GetSTField(type, QStringLiteral("STTradNom"));
            const std::int32_t id = DataBase_Update_Functions::AddNewDSItem(f);
            // Reached only when the item was added without an error; after a throw the step text
            // stays for the failure message.
            at.step.clear();
            return id;
        };
        // The semen item of a sire found on file (made when it has none and
        // the semen map does not hold it already).
        auto semenItemOf = [&](std::int32_t sire, const QString& id, bool serviceItem) -> std::int32_t {
            // The sire's number is tried first, so one sire written in two ways in the file still
            // gets a single semen item.
            if (semenBySire.contains(sire)) return semenBySire.value(sire);
            if (semen.contains(id.toUpper())) return semen.value(id.toUpper()).dsid;
            const std::int32_t item =
                newItem(QStringLiteral("ZI"), serviceItem, id, semenGroup,
                        xavora::pf->GetUoMNo(QStringLiteral("Straws")), sire);
            // Remembered at once, as the map was read before the loop and does not show items made
            // during it.
            semenBySire.insert(sire, item);
            return item;
        };
        // A sire or bull of the file: found, or made a reference animal.
        auto sireOf = [&](const QString& id, const Line& line, bool makeIfMissing) -> std::int32_t {
            // Stricter than the parents' search: the tag or pedigree number must match without a
            // prefix, and the sex must be exactly the sire sex.
            std::int32_t sire = FindSireAnimal(id, letter, false, false);
            if (sire > 0 || !makeIfMissing) return sire;
            IndividualAnimalStatusModule::LSFieldArray f = IndividualAnimalStatusModule::NewLSFieldArray();
            f[IndividualAnimalStatusModule::lsfIDType] = typeUsed;
            // The identification is stored just as the file gives it, with no country letters
            // added.
            f[IndividualAnimalStatusModule::lsfEarTag] = id;
            f[IndividualAnimalStatusModule::lsfDeleteInd] = QStringLiteral("R");
            f[IndividualAnimalStatusModule::lsfDamID] = 0;
            f[IndividualAnimalStatusModule::lsfGenDamID] = 0;
            f[IndividualAnimalStatusModule::lsfSireID] = 0;
            f[IndividualAnimalStatusModule::lsfGroup] = 0;
            f[IndividualAnimalStatusModule::lsfSex] = xavora::pf->GetSemenSex(letter);
            // Field 9 is the breed on a service record; code 64 is the one caller that asks for a
            // missing animal to be made.
            f[IndividualAnimalStatusModule::lsfBreed] = genericfile::BreedCode(breeds, line.at(9));
            return IndividualAnimalStatusModule::CreateLSRecord(f);
        };

        for (const Line& line : lines) {
            at.At(line);
            if (!genericfile::IsRecord(line)) continue;
            const int code = genericfile::CodeOf(line);
            // Codes 64 and 96 are skipped by sire or bull, the others by code. A second record of
            // code 43 is passed over once its item is known, while a code 64 record with a new
            // sire is still worked through.
            if (code == 64 && semen.contains(line.at(10).toUpper())) continue;
            if (code == 96 && semen.contains(line.at(5).toUpper())) continue;
            if (code != 64 && code != 96 && items.contains(code)) continue;

            std::int32_t item = 0;
            std::int32_t sire = 0;
            bool observation = false;
            if (code == 64) {
                const QString id = line.at(10);
                // A service sire that is not on file is created; if that gives no number, no item
                // is made and the record leaves no entry.
                sire = sireOf(id, line, true);
                if (sire > 0) item = semenItemOf(sire, id, true);
            } else if (code == 96) {
                const QString id = line.at(5);
                const std::int32_t bull = sireOf(id, line, false);
                std::int32_t bullItem = bull > 0 ? semenItemOf(bull, id, false) : 0;
                // A bull that is not on file is entered too, with 0 for item and sire, so the next
                // record naming him is skipped without another search.
                if (!semen.contains(id.toUpper())) semen.insert(id.toUpper(), GenericSemen{bullItem, QStringLiteral("ZI"), bull});
                // The event itself is recorded against the fixed "R" item, which goes into the
                // item map below; the bull's own semen item is held in the semen map alone.
                item = xavora::pf->GetDSFixedNo(QStringLiteral("R"), letter, true);
            } else if (genericevents::IsMedicineCode(code)) {
                const QString name = line.at(1);
                // A name that is not in the map gives a default GenericItem, whose dsid of 0 means
                // the item must be made.
                item = byDesc.value(name.toUpper()).dsid;
                if (item == 0) {
                    item = newItem(QStringLiteral("ZM"), true, name, medicineGroup, xavora::pf->GetUoMNo(QStringLiteral("Mls")),
                                   vb::Variant());
                    // Added so that another code with the same medicine name uses this item
                    // instead of making a second one.
                    byDesc.insert(name.toUpper(), GenericItem{item, QStringLiteral("ZM")});
                }
            } else if (genericevents::IsObservationCode(code)) {
                observation = true;
                QString name = line.at(1);
                const QString upper = name.toUpper();
                QString groupName = QStringLiteral("Livestock Observations");
                // These two names are looked up and stored with an "X" in front and in a group of
                // their own: "Foster" becomes "XFoster" under Livestock Actions, "Implant" becomes
                // "XImplant" under Livestock Fertility.
                if (upper == QLatin1String("FOSTER") || upper == QLatin1String("IMPLANT")) {
                    groupName = upper == QLatin1String("FOSTER") ? QStringLiteral("Livestock Actions")
                                                                 : QStringLiteral("Livestock Fertility");
                    name = QStringLiteral("X") + name;
                }
                item = byDesc.value(name.toUpper()).dsid;
                if (item == 0) {
                    // A negative answer from the group look-up is turned into 0, so a negative
                    // group number is never stored.
                    const std::int32_t group = std::max<std::int32_t>(0, xavora::pf->GetSLGID(QStringLiteral("ZZ"), groupName, true));
                    item = newItem(QStringLiteral("ZZ"), false, name, group, 1, vb::Variant());
                    byDesc.insert(name.toUpper(), GenericItem{item, QStringLiteral("ZZ")});
                }
            } else {
                const QString fixed = FixedCodeOf(code);
                // A code with no fixed item leaves item at 0, so it gets no entry in the map and
                // is looked at again on its next record.
                if (!fixed.isEmpty()) item = xavora::pf->GetDSFixedNo(fixed, letter, true);
            }

            if (item > 0) {
                if (code == 64) {
                    const QString key = line.at(10).toUpper();
                    if (!semen.contains(key)) semen.insert(key, GenericSemen{item, QStringLiteral("ZI"), sire});
                } else if (!items.contains(code)) {
                    // The type is read back from the item, not assumed from the branch, because
                    // fixed items and items found by description can be of different types.
                    items.insert(code, GenericItem{item, vb::NzStr(xavora::pf->GetDSField(item, QStringLiteral("DSIDType")))});
                }
            }
            // Whether an observation item records quantities: field 7 not a
            // number, or a number other than 0.
            if (observation && item > 0 && line.count() >= 8) {
                const QString qty = line.fields[7];
                // "0" needs no quantities; "2.5" does, and so does a text such as "abc".
                const bool needs = !genericfile::IsNumberText(qty) || genericfile::NumberOf(qty) != 0;
                // Two codes can lead to the same item through the same name. One record that needs
                // quantities is enough, and a later one that does not never takes the need away.
                if (!quantities.contains(item)) quantities.insert(item, needs);
                else if (needs) quantities[item] = true;
            }
        }

        // Observation items that turn out to record quantities.
        for (auto it = quantities.constBegin(); it != quantities.constEnd(); ++it) {
            // Done after the loop, when the need of every item is settled, so an item is amended
            // at most once.
            if (!it.value()) continue;
            vb::VariantArray f;
            DeadStockTest::LoadDSIDtoArray(it.key(), f);
            // An item that already records quantities is left untouched. For the others the whole
            // record was loaded first, so the amendment changes this one field and hands the rest
            // back as read.
            if (vb::CBool(vb::Nz(f[4], false))) continue;
            f[4] = true;
            DataBase_Update_Functions::AmendDSItem(f, it.key());
        }
    };
    // The last argument empties both maps together, so that neither keeps numbers of items or
    // sires that were not kept.
    return genericfile::LockedPass(QStringLiteral("Generic File Deadstock"),
                                   QStringLiteral("LoadGenericImportDeadstock"), pass, [&] { items.clear(); semen.clear(); });
}

} // namespace Animal_Functions
