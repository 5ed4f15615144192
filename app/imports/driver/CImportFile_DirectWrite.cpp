// The second form of writing imported animals: the Livestock, Invoice and
// Movements rows are written here, numbered from counters read once and
// written back at the end, instead of through the purchase and sale routine.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/CImportFile_AnimalSupport.h"

#include "app/Globals.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <algorithm>

namespace {

using namespace importanimals;

// Opens the table for adding only. New stock and invoice numbers start at 1 or more, so the
// condition on -1 fetches no rows, and a dynaset, unlike a snapshot, accepts new ones.
jet::RecordsetPtr OpenEmpty(const QString& table, const QString& key)
{
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = -1").arg(table, key), jet::dbOpenDynaset);
}

void Set(const jet::RecordsetPtr& rs, const char* field, const vb::Variant& v)
{
    rs->Fields(QString::fromLatin1(field)).SetValue(v);
}

// The number of a group named by the file among the stock type's groups, 0
// when none or several.
std::int32_t GroupNamed(const QString& strLSIDType, const QString& strDesc)
{
    // Names are compared trimmed and without regard to case. The caller answers a result of 0 by
    // creating a group.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGType = ") + ulvshared::SqlQuote(strLSIDType),
        jet::dbOpenSnapshot);
    std::int32_t found = 0;
    int matches = 0;
    for (; !rs->EOF_(); rs->MoveNext())
        if (Text((*rs)(QStringLiteral("SLGDesc"))).trimmed().compare(strDesc.trimmed(), Qt::CaseInsensitive) == 0) {
            found = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
            ++matches;
        }
    rs->Close();
    return matches == 1 ? found : 0;
}

} // namespace

// Handles the imported animals of one stock type. Those with an LSIDNo get a few fields amended;
// the others get a Livestock row and, unless they are reference animals, an Invoice and a
// Movements row for each arrival or departure. Stock and invoice numbers are counted in local
// variables, so the Control lock must be held from reading them to writing them back.
void CImportFile::CreateLivestockRecordsDirect(const QString& strLSIDType, vb::DictionaryPtr& dicSires,
                                               vb::DictionaryPtr& dicEarTags, long lngTotAnimals,
                                               const vb::DictionaryPtr& dicBreeds, vb::DictionaryPtr& dicRejected)
{
    static const QString kSource = QStringLiteral("CreateLivestockRecords");
    // All three dictionaries are replaced, so anything the caller had in them is gone.
    dicSires = std::make_shared<vb::Dictionary>();   // upper-cased pedigree number of a male -> LSIDNo
    dicEarTags = std::make_shared<vb::Dictionary>();
    dicRejected = std::make_shared<vb::Dictionary>();
    const QString letter = strLSIDType.left(1);
    const bool diary = xavora::pf->IsAniTypeDiary(strLSIDType);

    // The first group in the list serves as default unless a later one, or the first itself, is
    // flagged SLGDfalt. A stock type without groups raises an error.
    std::int32_t defaultGroup = 0;
    {
        QString type = strLSIDType;
        jet::RecordsetPtr rs;
        xavora::pf->LoadLSGroups(rs, type);
        if (!rs || rs->EOF_()) vb::Raise(3021, kSource, QStringLiteral("No current record."));
        defaultGroup = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
        for (; !rs->EOF_(); rs->MoveNext())
            if (vb::CBool((*rs)(QStringLiteral("SLGDfalt")))) {
                defaultGroup = vb::NzLng((*rs)(QStringLiteral("SLGNo")));
                break;
            }
        rs->Close();
    }
    const std::int32_t homeNAID = vb::NzLng(xavora::pf->GetSTField(strLSIDType, QStringLiteral("STNAID")));
    const std::int32_t unknownNAID = xavora::pf->GetNOTRECORDEDNAID(true);
    // Checked before the lock is taken, so this error has nothing to release.
    if (unknownNAID == 0) vb::Raise(14414, kSource, QStringLiteral("Unable to generate Unknown Destination ID"));
    const vb::DictionaryPtr dicSexes = VarSet::LoadSexDictionary();

    // The counters are taken under the Control lock (a further level of the
    // import's) and written back at the end.
    if (!xavora::pf->LockControl(QStringLiteral("Livestock File Import"), xavora::g->g_strPCID, true))
        vb::Raise(3260, kSource, QStringLiteral("Unable to lock the Control record"));
    // From here every way out has to release the lock, hence the catch that unlocks and rethrows.
    try {
        const jet::RecordsetPtr& rsControl = xavora::g->g_rsControl;
        if (!rsControl) vb::Raise(91, kSource);
        // A missing, zero or negative counter starts at 1.
        std::int32_t nextStock = std::max<std::int32_t>(1, vb::NzLng((*rsControl)(QStringLiteral("CFNextStockID"))));
        std::int32_t nextInv = std::max<std::int32_t>(1, vb::NzLng((*rsControl)(QStringLiteral("CFNextInv"))));
        // Must come before the next line, which reads the global value it refreshes.
        Data_Handling::RefreshNextACCHash();
        std::int32_t nextRef = xavora::g->g_lngNextACCHash;

        jet::RecordsetPtr rsLivestock = OpenEmpty(QStringLiteral("Livestock"), QStringLiteral("LSIDNo"));
        jet::RecordsetPtr rsInvoice = OpenEmpty(QStringLiteral("Invoice"), QStringLiteral("InvID"));
        jet::RecordsetPtr rsMoves = OpenEmpty(QStringLiteral("Movements"), QStringLiteral("MoveID"));

        StepProgress progress(*this, QStringLiteral("Creating Livestock Records"), lngTotAnimals, AnimalsStarted,
                              AnimalsUpdated);
        const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
        long done = 0;

        auto handle = [&](const std::shared_ptr<CLivestock>& animal) {
            // Animals of other types are skipped here, but the loop below still counts them as
            // progress.
            if (animal->LSIDType != strLSIDType) return;

            if (animal->LSIDNo > 0) {
                IndividualAnimalStatusModule::LSFieldArray row;
                Data_Handling::LoadLSIDtoArray(animal->LSIDNo, row);
                bool changed = false;
                // Only a value that is not empty and differs from the stored one is taken over, so
                // a blank in the import does not erase what is on record. The record is saved
                // once, and only if something changed.
                auto take = [&](int pos, const QString& value) {
                    if (!value.isEmpty() && value != Text(row[static_cast<std::size_t>(pos)])) {
                        row[static_cast<std::size_t>(pos)] = value;
                        changed = true;
                    }
                };
                take(IndividualAnimalStatusModule::lsfMgtCode, animal->MgtCode);
                take(IndividualAnimalStatusModule::lsfName, animal->PedName);
                take(IndividualAnimalStatusModule::lsfPedNo, animal->PedNo);
                if (changed) IndividualAnimalStatusModule::AmendLSRecord(row, animal->LSIDNo);
                return;
            }

            const bool reference = animal->LSDeleteInd == QLatin1String("R");
            const QString breed = BreedFor(dicBreeds, animal->Breed());
            // An animal flagged DOBDefault gets the default birth date in place of its own.
            const vb::Date dob = animal->DOBDefault ? DefaultBirthDate() : animal->DOB;
            QString comment;
            if (reference) {
                comment = m_strImportCaption + QStringLiteral(" Load Ref Animal");
            } else {
                if (animal->LSGroup == 0 && !animal->LSGroupDesc.isEmpty()) {
                    // A group created for an earlier animal is found here by its name, so animals
                    // sharing a new group name do not each create one.
                    animal->LSGroup = GroupNamed(strLSIDType, animal->LSGroupDesc);
                    if (animal->LSGroup == 0) {
                        QString groupLetter = letter;
                        jet::RecordsetPtr rs;
                        xavora::pf->LoadLSGroups(rs, groupLetter, false, true);
                        if (!rs) vb::Raise(91, kSource);
                        const std::int32_t no = vb::NzLng((*rsControl)(QStringLiteral("CFNextSLGNo")));
                        rs->AddNew();
                        Set(rs, "SLGType", animal->LSIDType);
                        Set(rs, "SLGNo", no);
                        Set(rs, "SLGDesc", animal->LSGroupDesc.trimmed());
                        Set(rs, "SLGNAID", 0);
                        Set(rs, "SLGDFalt", false);
                        Set(rs, "SLGCC", xavora::pf->GetSTField(animal->LSIDType, QStringLiteral("STCC")));
                        Set(rs, "SLGRevNom", xavora::pf->GetSTField(animal->LSIDType, QStringLiteral("STRevNom")));
                        rs->Update();
                        rs->Close();
                        // Unlike the stock and invoice counters, this one is stored at once,
                        // because it is read afresh from the Control record for each new group.
                        rsControl->Edit();
                        rsControl->Fields(QStringLiteral("CFNextSLGNo")).SetValue(no + 1);
                        rsControl->Update();
                        animal->LSGroup = no;
                    }
                } else if (animal->LSGroup == 0) {
                    animal->LSGroup = defaultGroup;
                }
                // The description is looked up by type letter plus sex. Without an entry, the text
                // from GetDamSex is used.
                const vb::Variant* sexDesc = dicSexes ? dicSexes->Find(vb::Variant(letter + animal->Sex)) : nullptr;
                QString prefix = m_strImportCaption + QStringLiteral(" Load ")
                                 + (sexDesc ? Text(*sexDesc) : xavora::pf->GetDamSex(letter));
                bool numeric = false;
                const int breedNo = animal->Breed().trimmed().toInt(&numeric);
                // Under these conditions the breed number replaces the usual wording: breed "63"
                // gives "HFSBreed=63". A breed that is not a plain number keeps the usual prefix.
                if (m_intImportType == kCDLMilkRecording && numeric && xavora::g->g_blnHUKI && breedNo > 59)
                    prefix = QStringLiteral("HFSBreed=") + QString::number(breedNo);
                // Cut to 35 characters after joining, so a long prefix shortens the animal's own
                // comment.
                comment = (prefix.trimmed() + QLatin1Char(' ') + animal->LSComment).trimmed().left(35);
            }

            // Writes the animal's row and records its new number in the animal and the
            // dictionaries. It has to run before writeMovement, which takes the number from the
            // animal.
            auto writeLivestock = [&] {
                const std::int32_t lsid = nextStock++;
                rsLivestock->AddNew();
                Set(rsLivestock, "LSIDType", strLSIDType);
                Set(rsLivestock, "LSIDNo", lsid);
                if (diary) {
                    // Diary types are tagged by their own number, so number 512 is stored as
                    // "#512", and most of the animal's details are not written.
                    Set(rsLivestock, "LSEarTag", QStringLiteral("#") + QString::number(lsid));
                    Set(rsLivestock, "LSDepType", QString());
                } else {
                    Set(rsLivestock, "LSEarTag", animal->EarTag);
                    Set(rsLivestock, "LSMgtCode", animal->MgtCode);
                    Set(rsLivestock, "LSName", animal->PedName);
                    Set(rsLivestock, "LSPedNo", animal->PedNo);
                    Set(rsLivestock, "LSEID", animal->EID.trimmed().left(20));
                    if (reference) {
                        Set(rsLivestock, "LSDeleteInd", QStringLiteral("R"));
                        Set(rsLivestock, "LSDamID", 0);
                        Set(rsLivestock, "LSGenDamID", 0);
                        Set(rsLivestock, "LSSireID", 0);
                        Set(rsLivestock, "LSGroup", 0);
                    } else {
                        // New animals start with the import's unknown dam and sire, whereas
                        // reference animals above get 0 for their parents and group.
                        Set(rsLivestock, "LSDamID", m_lngUnknownDamID);
                        Set(rsLivestock, "LSSireID", m_lngUnknownSireID);
                        Set(rsLivestock, "LSGroup", animal->LSGroup);
                        Set(rsLivestock, "LSSize", 1);
                        Set(rsLivestock, "LSDepRate", static_cast<double>(animal->LSDepRate));
                    }
                    Set(rsLivestock, "LSDOB", dob);
                    Set(rsLivestock, "LSComment", comment);
                    QString colour = reference ? QString() : animal->Colour.trimmed().left(10);
                    // Types starting with F get four zeros in place of a blank colour. That
                    // includes their reference animals, whose colour is blanked first.
                    if (colour.isEmpty() && strLSIDType.startsWith(QLatin1Char('F'))) colour = QStringLiteral("0000");
                    Set(rsLivestock, "LSColour", colour);
                }
                Set(rsLivestock, "LSSex", animal->Sex);
                Set(rsLivestock, "LSBreed", breed);
                xavora::DAO_ADO->NoNullRecordLine(rsLivestock);
                rsLivestock->Update();
                animal->LSIDNo = lsid;
                dicEarTags->SetItem(vb::Variant(animal->EarTag), vb::Variant(lsid));
                // Only males with a pedigree number are entered. A later male with the same
                // number, ignoring case, replaces the earlier one.
                if (IsMale(letter, animal->Sex) && !animal->PedNo.trimmed().isEmpty())
                    dicSires->SetItem(vb::Variant(animal->PedNo.toUpper()), vb::Variant(lsid));
            };

            if (reference) {
                writeLivestock();
                return;
            }

            // One document and one movement for each arrival or departure.
            auto writeMovement = [&](const CMovement& move, bool arrival) {
                // The invoice number also goes into the movement's MoveInvID, which ties the two
                // rows together.
                const std::int32_t invID = nextInv++;
                const std::int32_t ref = nextRef++;
                // The movement's own business comes first. Without one, a birth is booked to the
                // home business and everything else to the unknown one.
                const std::int32_t business = move.MoveSorDestNAID > 0 ? move.MoveSorDestNAID
                                              : arrival && move.MoveType == QLatin1String("B") ? homeNAID
                                                                                              : unknownNAID;
                const QString word = arrival ? (move.MoveType == QLatin1String("B") ? QStringLiteral("Birth of ")
                                                                                     : QStringLiteral("Purchase of "))
                                             : (move.MoveType == QLatin1String("Y") ? QStringLiteral("Sale of ")
                                                                                     : QStringLiteral("Death of "));
                rsInvoice->AddNew();
                Set(rsInvoice, "InvID", invID);
                Set(rsInvoice, "InvNAID", business);
                Set(rsInvoice, "InvDate", move.MoveDate);
                Set(rsInvoice, "InvRef", QString::number(ref));
                Set(rsInvoice, "InvNom", QStringLiteral("S2"));
                Set(rsInvoice, "InvType", arrival ? QStringLiteral("R") : QStringLiteral("D"));
                // Thirty characters in all: "Purchase of " takes 12 and leaves 18 for the ear tag.
                Set(rsInvoice, "InvDesc", (word + animal->EarTag).left(30));
                Set(rsInvoice, "InvVATRate", QStringLiteral("V0"));
                Set(rsInvoice, "InvVatClaim", 0);
                Set(rsInvoice, "InvPaidInd", QStringLiteral("F"));
                Set(rsInvoice, "InvSorDestID", arrival ? homeNAID : 0);
                xavora::DAO_ADO->NoNullRecordLine(rsInvoice);
                rsInvoice->Update();

                rsMoves->AddNew();
                Set(rsMoves, "MoveLSIDType", strLSIDType);
                Set(rsMoves, "MoveLSID", animal->LSIDNo);
                Set(rsMoves, "MoveType", QStringLiteral("M"));
                // Every arrival is stored as A and a departure under its own letter. MoveIDType
                // keeps the original letter in both cases.
                Set(rsMoves, "MoveSubType", arrival ? QStringLiteral("A") : move.MoveType);
                Set(rsMoves, "MovePrevID", 0);
                if (arrival) Set(rsMoves, "MoveLastType", QStringLiteral("P"));
                Set(rsMoves, "MoveIDType", move.MoveType);
                Set(rsMoves, "MoveDate", move.MoveDate);
                Set(rsMoves, "MoveDesc", move.MoveDesc.left(30));
                Set(rsMoves, "MoveDestination", move.MoveSorDestNAID);
                Set(rsMoves, "MoveInvID", invID);
                Set(rsMoves, "MoveQty", arrival ? 1 : 2);
                xavora::DAO_ADO->NoNullRecordLine(rsMoves);
                rsMoves->Update();
            };

            std::vector<std::pair<QString, std::shared_ptr<CMovement>>> moves;
            // An animal without movements leaves the list empty and so gets no Livestock row.
            if (animal->Movements() && animal->Movements()->Movements())
                for (const auto& m : animal->Movements()->Movements()->NewEnum())
                    moves.emplace_back(CMovements::MovementKey(m->MoveDate, m->MoveType), m);
            // Sorted by a key made from date and type. The stable sort keeps movements with equal
            // keys in the order they were held.
            std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // Arrivals count only while the animal is away and departures only while it is here.
            // The sequence B, P, Y, P writes the birth, skips the first P, writes the sale and
            // then the second P as a new arrival, all on one Livestock row. A departure before any
            // arrival is skipped, and an animal with no B or P is not written at all.
            bool onFarm = false;
            bool written = false;
            for (const auto& [key, move] : moves) {
                const QString type = move->MoveType;
                if ((type == QLatin1String("B") || type == QLatin1String("P")) && !onFarm) {
                    // A second arrival after leaving is recorded on the row written first.
                    if (!written) writeLivestock();
                    written = true;
                    writeMovement(*move, true);
                    onFarm = true;
                } else if ((type == QLatin1String("Y") || type == QLatin1String("Z")) && onFarm) {
                    writeMovement(*move, false);
                    onFarm = false;
                }
            }
        };
        for (const std::shared_ptr<CLivestock>& animal : imported->NewEnum()) {
            handle(animal);
            progress.Update(++done);
        }
        rsLivestock->Close();
        rsInvoice->Close();
        rsMoves->Close();
        // The counters are stored once, after all rows are written. An error before this point
        // leaves both at their old values in the Control record.
        rsControl->Edit();
        rsControl->Fields(QStringLiteral("CFNextStockID")).SetValue(nextStock);
        rsControl->Fields(QStringLiteral("CFNextInv")).SetValue(nextInv);
        rsControl->Update();
    } catch (...) {
        // The lock is released before the error travels on, so a failed import does not keep this
        // level of it.
        xavora::pf->UnlockControl();
        throw;
    }
    xavora::pf->UnlockControl();
}
