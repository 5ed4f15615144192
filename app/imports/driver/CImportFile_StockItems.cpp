// Makes the stock item an imported event needs when the data set lacks it:
// its stock group and units (found or added) and, for semen, the bull it
// comes from (found among the import's and the data set's animals, else
// added as a reference animal whose ear tag is unique within the import).
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/imports/driver/BullCodes.h"
#include "app/records/DataBase_Update_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <algorithm>

using namespace IndividualAnimalStatusModule;

namespace {

// The SQL text in nextStoredDuplicateSire spells this word out again, so the two must be changed
// together.
const QString kDuplicateSire = QStringLiteral("DUPLICATESIRE");

// The next "DUPLICATESIRE" number after those stored as ear tags.
long nextStoredDuplicateSire()
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LSEarTag FROM Livestock WHERE Left(LSEarTag, %1) = 'DUPLICATESIRE'").arg(kDuplicateSire.size()),
        jet::dbOpenSnapshot);
    // Starting from 0 makes the first number 1 when no such tag is stored.
    long highest = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString tag = vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value());
        // The bare word without a number after it is passed over.
        if (tag.size() <= kDuplicateSire.size() || !tag.startsWith(kDuplicateSire, Qt::CaseInsensitive)) continue;
        double n = 0;
        if (!vb::TryParseNumber(tag.mid(kDuplicateSire.size()), n)) continue;
        // The highest is found by number, as text order would put DUPLICATESIRE9 after
        // DUPLICATESIRE10.
        highest = std::max(highest, long(vb::CLng(vb::Variant(n))));
    }
    return highest + 1;
}

// Adds a stock group of the type; gives its number from the Control row.
std::int32_t addStockGroup(const QString& strType, const QString& strDesc)
{
    // This recordset is shared through the global object, and MoveFirst changes its current row
    // for other users of it too.
    const jet::RecordsetPtr& control = xavora::g->g_rsControl;
    control->MoveFirst();
    const std::int32_t no = vb::NzLng(control->Fields(QStringLiteral("CFNextSLGNo")).Value());
    // The condition is only there to open the table for adding without fetching its groups.
    auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM StockLocGroup WHERE SLGNo = -1"),
                                                 jet::dbOpenDynaset);
    rs->AddNew();
    rs->Fields(QStringLiteral("SLGType")).SetValue(vb::Variant(strType));
    rs->Fields(QStringLiteral("SLGNo")).SetValue(vb::Variant(no));
    rs->Fields(QStringLiteral("SLGDesc")).SetValue(vb::Variant(strDesc.trimmed().left(25)));
    rs->Fields(QStringLiteral("SLGNAID")).SetValue(vb::Variant(0));
    rs->Fields(QStringLiteral("SLGDFalt")).SetValue(vb::Variant(false));
    rs->Fields(QStringLiteral("SLGCC")).SetValue(vb::Variant(QString()));
    rs->Fields(QStringLiteral("SLGRevNom")).SetValue(vb::Variant(QString()));
    rs->Update();
    // The counter is moved on after the group's row has been written, so the next group gets the
    // following number.
    control->Edit();
    control->Fields(QStringLiteral("CFNextSLGNo")).SetValue(vb::Variant(no + 1));
    control->Update();
    return no;
}

// A unit found by its code or added; unit 1 when it cannot be added.
std::int32_t findOrAddUnit(jet::RecordsetPtr& rsUoM, const QString& strDesc)
{
    // The 0 passed as the default is what tells an unknown unit from a known one.
    std::int32_t no = xavora::pf->GetUoMNo(strDesc, 0);
    if (no != 0) return no;
    // Opened only when a unit has to be added. It is passed by reference, so the second unit of
    // the same item uses the recordset the first one opened.
    if (!rsUoM) rsUoM = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM UoM"), jet::dbOpenDynaset);
    if (DataBase_Update_Functions::AddUnitOfMeasure(rsUoM, strDesc, no, true) && no > 0) return no;
    return 1;
}

} // namespace

// The outcome is the DSIDNo set on Item, which stays 0 if no bull or no stock record could be had.
// The dictionaries carry what was made from one item to the next, so the caller should pass the
// same ones throughout an import. dicPlaceholderNames must exist for semen items; dicSires is made
// when needed, and the other three may be null.
void CImportFile::CreateImportDeadstockItem(std::shared_ptr<CDeadstock>& Item, vb::DictionaryPtr& dicSires,
                                            vb::DictionaryPtr& dicEarTags, const vb::DictionaryPtr& dicBreeds,
                                            vb::DictionaryPtr& dicPlaceholderNames, long& lngPlaceholderCount,
                                            vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType)
{
    if (!Item || Item->DSIDNo() != 0) return;
    const QString type = Item->DSIDType();

    // Group.
    if (Item->DSGroup() == 0) {
        if (!Item->DSGroupDescription().isEmpty()) {
            // The file's description is matched as it stands: "Dry*" is not a pattern for "Dry Cows".
            std::int32_t group =
                xavora::pf->GetSLGID(type, stocksql::LikeLiteral(Item->DSGroupDescription()), true, false, true);
            // A group that is missing is added under the file's description, so later items with
            // the same description can find it.
            if (group == 0) group = addStockGroup(type, Item->DSGroupDescription());
            Item->SetDSGroup(group);
        } else {
            Item->SetDSGroup(xavora::pf->GetSLGID(type, QString(), true, true, true));
        }
    }

    // Units.
    const bool useAsked = !Item->DSUseUoMDesc().isEmpty() && Item->DSUseUoM() == 0;
    // A unit is looked up only when the file names it and no number is set. If neither unit is
    // asked for, both stay as they are; if just one is, the other becomes 1 when it is still 0.
    const bool purchaseAsked = !Item->DSPurchUoMDesc().isEmpty() && Item->DSPurchUoM() == 0;
    if (useAsked || purchaseAsked) {
        jet::RecordsetPtr rsUoM;
        if (useAsked)
            Item->SetDSUseUoM(findOrAddUnit(rsUoM, Item->DSUseUoMDesc()));
        else if (Item->DSUseUoM() == 0)
            Item->SetDSUseUoM(1);
        if (purchaseAsked) {
            // The same description means the same unit, so the number just set for use is taken
            // without a second search.
            if (Item->DSPurchUoMDesc() != Item->DSUseUoMDesc())
                Item->SetDSPurchUoM(findOrAddUnit(rsUoM, Item->DSPurchUoMDesc()));
            else
                Item->SetDSPurchUoM(Item->DSUseUoM());
        } else if (Item->DSPurchUoM() == 0) {
            Item->SetDSPurchUoM(1);
        }
    }

    const bool semen = type.compare(QLatin1String("ZI"), Qt::CaseInsensitive) == 0;
    QString userRef;
    long sire = 0;
    if (semen) {
        QString lastText;
        bool found = false;
        // An animal of this import or of the data set, or a sire already met.
        const auto lookUp = [&](const QString& text) {
            if (text.isEmpty()) return false;
            // Kept for every text that is tried, found or not, because the bull is registered
            // under the last one further down.
            lastText = text;
            auto imported = m_ImportedAnimals->Animals();
            if (imported->Exists(text)) {
                sire = imported->Item(text)->LSIDNo;
                // Sets the outer flag and returns it in one step.
                return found = true;
            }
            if (dicSires) {
                // The text goes in as a pedigree name with no AI code, so FindSireNumber accepts
                // an entry under that key whatever code it carries. Bulls registered under an AI
                // code or pedigree number are found this way too.
                const long n = FindSireNumber(dicSires, QString(), QString(), text, QString());
                if (n > 0) {
                    sire = n;
                    return found = true;
                }
            }
            if (dicEarTags) {
                // Only the first 19 characters are looked up here, the same length to which a
                // description is cut when it serves as a name below.
                if (const vb::Variant* hit = dicEarTags->Find(vb::Variant(text.left(19)))) {
                    sire = hit->ToLong();
                    return found = true;
                }
            }
            auto existing = m_ExistingAnimals->Animals();
            if (existing->Exists(text)) {
                sire = existing->Item(text)->LSIDNo;
                return found = true;
            }
            return false;
        };

        const QString first = Item->SireEarTag().isEmpty() ? Item->DSDesc() : Item->SireEarTag().toUpper();
        // The bull's ear tag is compared in capitals, a description as it is written.
        if (first == QLatin1String("UNKNOWN SIRE")) {
            // The import's own unknown sire is used without a search. If that number is not
            // positive, the item goes on like one whose bull was not found.
            sire = m_lngUnknownSireID;
            found = sire > 0;
            lastText = first;
        } else {
            // The description is tried only if an ear tag was given and missed, since without an
            // ear tag it was the first text already. AI number and herd-book number follow, each
            // only while nothing is found.
            if (!lookUp(first) && !Item->SireEarTag().isEmpty()) lookUp(Item->DSDesc().toUpper());
            if (!found) lookUp(Item->SireAINumber());
            if (!found) lookUp(Item->SireHBN());
        }
        // The farm's semen list: its name, breed, herd-book number and AI code of the bull.
        vb::VariantArray details(5);
        QString listKey;
        // The list is asked even when the bull is already known, because its name and key are
        // still used for the stock item. FindBullInList fills the details without a hit as well,
        // so they count only when inList is true.
        const bool inList = Animal_Functions::FindBullInList(m_dicSemenList, details, Item->SireAINumber(), Item->SireHBN(),
                                                             Item->DSDesc(), QString(), Item->SireBreed(), listKey,
                                                             Item->SireBreedNMR(), QStringLiteral("B"));
        const auto detail = [&](int i) { return details[size_t(i)].IsEmpty() || details[size_t(i)].IsNull() ? QString() : details[size_t(i)].ToString(); };
        const QString listName = inList ? detail(1) : QString();
        const QString listBreed = inList ? detail(2) : QString();
        // The list's AI code gives one more chance to find the animal before a new one is made.
        if (inList && !found) lookUp(detail(4));
        const QString breedKey = xavora::pf->SelectAnimalBreed(Item->SireBreed(), Item->SireBreedNMR(), listBreed);
        const bool aiKey = !listKey.isEmpty() && Animal_Functions::IsAIBullCode(listKey);

        if (!found) {
            QString name = !listKey.isEmpty()            ? listKey
                           : !Item->SireEarTag().isEmpty() ? Item->SireEarTag()
                                                           : Item->DSDesc().left(19);
            // A name not yet given to a bull made here is looked up once more, as it may be the
            // list's key, which has not been tried. A name already given away is replaced by a
            // numbered one, so that no two new bulls share an ear tag.
            if (!dicPlaceholderNames->Exists(vb::Variant(name))) {
                lookUp(name);
            } else {
                // The stored tags are read only for the first made-up name. If DUPLICATESIRE7 is
                // the highest stored, this gives 8, and the next gives 9 from the count alone.
                const long next = lngPlaceholderCount > 0 ? lngPlaceholderCount + 1 : nextStoredDuplicateSire();
                lngPlaceholderCount = next;
                name = kDuplicateSire + QString::number(next);
            }
            if (!found) {
                LSFieldArray f = NewLSFieldArray();
                f[lsfIDType] = vb::Variant(strLSIDType);
                f[lsfEarTag] = vb::Variant(name);
                f[lsfName] = vb::Variant(!listName.isEmpty() ? listName : Item->DSDesc().left(40));
                f[lsfPedNo] = vb::Variant(inList && !detail(3).isEmpty() ? detail(3) : Item->SireHBN());
                f[lsfDeleteInd] = vb::Variant(QStringLiteral("R"));
                f[lsfDamID] = vb::Variant(0);
                f[lsfGenDamID] = vb::Variant(0);
                f[lsfSireID] = vb::Variant(0);
                f[lsfGroup] = vb::Variant(0);
                f[lsfSex] = vb::Variant(xavora::pf->GetSireSex(strLSIDType.left(1)));
                // A breed the dictionary lacks falls back to its DEFAULT entry. If that is missing
                // too, the field is left unset.
                const vb::Variant* breed = dicBreeds ? dicBreeds->Find(vb::Variant(breedKey)) : nullptr;
                if (!breed && dicBreeds) breed = dicBreeds->Find(vb::Variant(QStringLiteral("DEFAULT")));
                if (breed) f[lsfBreed] = *breed;
                double breedNo = 0;
                // Applies only to this import type with g_blnHUKI set: a breed key of 60 is noted
                // as "HFSBreed=60", while 59 or a key that is not a number leaves the comment out.
                if (m_intImportType == kCDLMilkRecording && xavora::g->g_blnHUKI &&
                    vb::TryParseNumber(breedKey, breedNo) && breedNo > 59)
                    f[lsfComment] = vb::Variant(QStringLiteral("HFSBreed=") + breedKey);
                sire = CreateLSRecord(f);
                // Noted at once, so that a later item whose bull would get this name takes a
                // numbered one instead.
                dicPlaceholderNames->SetItem(vb::Variant(name), vb::Variant(sire));
                // Registered below under the last text looked up, which later items
                // of the import name the bull by; never under a made-up tag.
            }
        }
        // Without a usable animal number no stock item is made, and Item keeps its DSIDNo of 0.
        if (sire < 1) return;
        if (aiKey) RegisterSireNumber(dicSires, sire, listKey, QString(), QString());
        // Registered with no AI code. If lastText is the very code registered just before, that
        // entry is left alone, because its AI code is not empty.
        RegisterSireNumber(dicSires, sire, QString(), QString(), lastText);
        // Has to come before descKey is formed, so that the item is compared and stored under the
        // list's name.
        if (!listName.isEmpty()) Item->SetDSDesc(listName);
        userRef = aiKey ? listKey : Item->SireAINumber().trimmed().left(10);

        const QString descKey = Item->DSDesc().trimmed().toUpper();
        // Semen with the same description, whatever its case, is one stock item: an item made
        // earlier lends its number and no second record is added.
        if (const vb::Variant* known = dicSemenItems ? dicSemenItems->Find(vb::Variant(descKey)) : nullptr) {
            if (known->ToLong() > 0) {
                Item->SetDSIDNo(known->ToLong());
                return;
            }
        }
    }

    // AddNewDSItem takes its values by position. Positions not assigned here stay empty, among
    // them 5 and 21 for an item that is not semen.
    vb::VariantArray f(34);
    f[1] = vb::Variant(type);
    f[3] = vb::Variant(Item->Stocked());
    f[4] = vb::Variant(Item->Quantity());
    if (semen) f[5] = vb::Variant(userRef);
    f[6] = vb::Variant(Item->DSDesc());
    f[7] = vb::Variant(Item->DSGroup());
    f[8] = vb::Variant(QString());
    f[9] = vb::Variant(strLSIDType.left(1));
    f[10] = vb::Variant(Item->DSUseUoM());
    f[11] = vb::Variant(Item->DSPurchUoM());
    f[14] = vb::Variant(0);
    f[16] = vb::Variant(0);
    if (semen) f[21] = vb::Variant(std::int32_t(sire));
    f[28] = vb::Variant(Item->BatchNumber());
    f[29] = xavora::pf->GetSTField(type, QStringLiteral("STTradNom"));
    const std::int32_t no = DataBase_Update_Functions::AddNewDSItem(f);
    // A number of 0 or less means nothing was added, so neither the item nor the dictionary is
    // touched.
    if (no > 0) {
        Item->SetDSIDNo(no);
        if (semen && dicSemenItems) {
            // The key must be formed just as descKey is above, or the next item with this
            // description would not find it.
            const vb::Variant key(Item->DSDesc().trimmed().toUpper());
            if (!dicSemenItems->Exists(key)) dicSemenItems->Add(key, vb::Variant(no));
        }
    }
}
