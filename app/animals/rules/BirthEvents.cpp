// Calvings and lambings applied to a dam.
#include "app/animals/rules/BirthEvents.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

namespace Animal_Functions {

namespace {

// Whether the dam may give birth; shows the refusal when not.
bool BirthAllowed(const AnimalsTable& arrAnimals, std::int32_t lngAnimal, const QString& strStockType,
                  const QString& strEventName, bool blnAnyFemale)
{
    // Element 2 holds the real sex and element 3 the finer sex code. Which of them decides depends
    // on the stock type and on blnAnyFemale, so both are read before the branches.
    const QString realSex = vb::NzStr(AnimalElement(arrAnimals, 2, lngAnimal));
    const QString sexCode = vb::NzStr(AnimalElement(arrAnimals, 3, lngAnimal));
    const QString male = QStringLiteral("Cannot apply ") + strEventName + QStringLiteral(" to a Male");
    // Outside the stock types beginning with S the real sex alone decides: the sex code is not
    // looked at and blnAnyFemale makes no difference.
    if (!strStockType.startsWith(QLatin1String("S"))) {
        if (realSex == QLatin1String("F")) return true;
        ShowRefusal(arrAnimals, lngAnimal, male);
        return false;
    }
    // With blnAnyFemale a sheep passes on real sex F, and also on code S or U where the real sex
    // is something else.
    if (blnAnyFemale) {
        if (realSex == QLatin1String("F") || sexCode == QLatin1String("S") || sexCode == QLatin1String("U"))
            return true;
        ShowRefusal(arrAnimals, lngAnimal, male);
        return false;
    }
    // Without blnAnyFemale the code alone decides and only E and G pass. An animal coded L with
    // real sex F is refused here but would have passed the branch above.
    if (sexCode == QLatin1String("E") || sexCode == QLatin1String("G")) return true;
    ShowRefusal(arrAnimals, lngAnimal,
                QStringLiteral("Can only apply ") + strEventName + QStringLiteral(" to a ")
                    + vb::NzStr(VarSet::GetSex(QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("SexDesc")))
                    + QStringLiteral(" or a ")
                    + vb::NzStr(VarSet::GetSex(QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("SexDesc"))));
    return false;
}

// Accounts are on when the PSC_ACCOUNTS entry of the options string translates to a number above
// 0. The answer picks the invoice type of the trades below: P or R for a purchase, S or D for a
// death.
bool AccountsOn()
{
    return xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, PSC_ACCOUNTS) > 0;
}

// The stock type's row: STType, STNAID and STAssetNom are read from it.
struct StockTypeRow {
    // The recordset stays open for the life of the struct and is closed by the destructor. When no
    // row matches the stock type name, type and assetNom stay empty and naid stays 0.
    jet::RecordsetPtr rs;
    QString type, assetNom;
    std::int32_t naid = 0;
    void Load(const QString& strStockType)
    {
        xavora::pf->LoadStockTypes(rs, QStringLiteral("STName"), strStockType);
        if (rs && !rs->EOF_()) {
            type = vb::NzStr(rs->Fields(QStringLiteral("STType")).Value());
            naid = vb::NzLng(rs->Fields(QStringLiteral("STNAID")).Value());
            assetNom = vb::NzStr(rs->Fields(QStringLiteral("STAssetNom")).Value());
        }
    }
    ~StockTypeRow()
    {
        if (rs) rs->Close();
    }
};

// The empty invoice-line and payment recordsets the new animals are written through.
struct DocumentRecordsets {
    // AddAniPurchOrSale takes both by reference and may open them itself, so the destructor closes
    // whatever they hold at the end. One pair serves all the progeny of a birth.
    jet::RecordsetPtr lines, payments;
    DocumentRecordsets()
    {
        lines = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE InvId = -1"),
                                                   jet::dbOpenDynaset);
        payments = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Payments WHERE PayInvID = -1"),
                                                      jet::dbOpenDynaset);
    }
    ~DocumentRecordsets()
    {
        if (lines) lines->Close();
        if (payments) payments->Close();
    }
};

// The shared number is refreshed immediately before it is read, because a trade written in between
// may have used the last one. Call it once per trade, just before that trade, and not once for a
// whole birth.
std::int32_t NextInvoiceNo()
{
    Data_Handling::RefreshNextACCHash();
    return xavora::g->g_lngNextACCHash;
}

// Brings a newborn on file as a purchase, with the stock type's own business standing as invoice
// party, other party and holding, and the birth date as both invoice and movement date. Only row 1
// of the table is read, so the caller builds a fresh one-row table per animal or counted batch.
// The result is the LSIDNo that the follow-up records and a death need.
std::int32_t Buy(const Temp_Shared_Stuff::BatchTable& row, const StockTypeRow& st, vb::Date dtmDate,
                 const QString& strRef, bool blnAccounts, DocumentRecordsets& docs, bool blnPassport)
{
    return Temp_Shared_Stuff::AddAniPurchOrSale(
        row, 1, QStringLiteral("P"), st.naid, st.naid, st.naid, dtmDate, dtmDate, strRef, QStringLiteral("VO"), -3,
        blnAccounts ? QStringLiteral("P") : QStringLiteral("R"), docs.lines, docs.payments, nullptr, vb::Date(),
        nullptr, st.assetNom, nullptr, 0, QString(), vb::Variant(QString()), blnPassport, true);
}

// A new animal's castration or birth weight, against the fixed item of the
// code; with that item missing or doubled (told once per birth) the animal
// goes without it.
void WriteFollowUp(const QString& strFixed, std::int32_t lngLSIDNo, vb::Date dtmDate, const QString& strDesc,
                   std::int32_t lngBusiness, const vb::Variant& vntSubType = vb::Variant(),
                   const vb::Variant& vntQty = vb::Variant(), bool blnDays = true)
{
    const std::int32_t item = Data_Handling::LookUpDSFixed(strFixed);
    if (item == 0) return;
    UsageArray arr(25);
    arr[1] = QStringLiteral("ZZ");
    arr[2] = item;
    // The type is read back from the animal's record, so the purchase that makes the record has to
    // come first.
    arr[3] = vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSIDType")));
    arr[4] = lngLSIDNo;
    arr[5] = QStringLiteral("U");
    // Sub-type, quantity and days are set only when asked for; otherwise their elements stay Empty
    // instead of carrying a blank or a zero. A castration gets 1 in element 10, a birth weight
    // leaves it Empty and fills 6 and 9.
    if (!vntSubType.IsEmpty()) arr[6] = vntSubType;
    arr[7] = dtmDate;
    arr[8] = dtmDate;
    if (!vntQty.IsEmpty()) arr[9] = vntQty;
    if (blnDays) arr[10] = 1;
    arr[11] = strDesc;
    arr[13] = lngBusiness;
    Data_Handling::CreateSimpleUsageRecord(arr);
}

// Only ever lengthens the array, keeping what the caller filled in. Element 0 is unused, so
// reaching element 26 takes a size of 27; without this the writes to the high elements could run
// past a shorter array.
void Extend(UsageArray& vntUsage, int intSize)
{
    if (static_cast<int>(vntUsage.size()) < intSize + 1) vntUsage.resize(static_cast<std::size_t>(intSize) + 1);
}

} // namespace

// Runs in a fixed order: refusal, amendment (which returns early), replacement of a birth record
// of the same day, the new birth record, the progeny one by one, then the flags for the caller.
// The dam's own record is not changed here; blnSexChange only reports that it is due.
bool ApplyBirthEvent(const QString& strEventCode, bool blnSheep, bool blnAmend, const AnimalsTable& arrAnimals,
                     std::int32_t lngAnimal, UsageArray& vntUsage, const ProgenyTable& arrProgeny, vb::Date dtmDate,
                     const QString& strStockType, const QString& strEventName, const QString& strLSType,
                     const QString& strDesc, std::int32_t lngBusiness, bool blnBirthWeight, std::int32_t intProgeny,
                     std::int32_t lngGenDam, std::int32_t lngSire, bool blnClear, std::int32_t lngUseDSLoc,
                     bool blnNICode, const QString& strNICode, const QString& strBatch,
                     const QString& strNICodeCounted, bool& blnSTLoaded, bool& blnSexChange,
                     const jet::RecordsetPtr& rsUsage, bool& blnPE, bool& blnPERefused, bool blnAnyFemale)
{
    // The result flags are cleared before the first exit, so a caller never sees values left from
    // an earlier animal.
    blnSTLoaded = blnSexChange = blnPE = blnPERefused = false;
    const bool accounts = AccountsOn();

    if (!BirthAllowed(arrAnimals, lngAnimal, strStockType, strEventName, blnAnyFemale)) {
        // For event codes that IsPERefusalCode recognises, the caller is told both that such an
        // event was met and that it was refused.
        if (IsPERefusalCode(strEventCode, true)) {
            blnPE = true;
            blnPERefused = true;
        }
        return false;
    }

    StockTypeRow st;
    st.Load(strStockType);
    blnSTLoaded = true;
    const bool northernIreland = xavora::g->g_strHomeCountry == QLatin1String("I");
    Extend(vntUsage, 26);

    // An amendment rewrites the existing usage record only. It returns before the progeny loop, so
    // animals made when the birth was first entered are neither changed nor made again.
    if (blnAmend) {
        vntUsage[11] = strDesc;
        vntUsage[21] = lngUseDSLoc;
        if (northernIreland) {
            vntUsage[23] = QString();
            if (blnNICode) vntUsage[23] = strNICode;
        }
        if (blnClear) {
            vntUsage[14] = QString();
            vntUsage[26] = 0;
        } else {
            vntUsage[14] = strBatch;
            // A positive UseAddInfo1 already on the record is kept, and anything else becomes 2: a
            // stored 5 stays 5, a stored 0 turns into 2.
            const std::int32_t addInfo = vb::NzLng(rsUsage->Fields(QStringLiteral("UseAddInfo1")).Value());
            vntUsage[26] = addInfo > 0 ? addInfo : 2;
        }
        Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage);
        return true;
    }

    // The birth record: one of the same day replaces the earlier one and
    // carries on its count of progeny not recorded as animals.
    const std::int32_t lngDam = vb::NzLng(AnimalElement(arrAnimals, 1, lngAnimal));
    const std::int32_t birthItem = xavora::pf->GetDSFixedNo(QStringLiteral("B"), strLSType.left(1));
    const vb::Date day = vb::DateOnly(dtmDate);
    QString desc = strDesc;
    std::int32_t count = 0;
    {
        // The date range runs from midnight up to, but not including, the next midnight, so a
        // record with a time of day, such as 14:30, still counts as the same day.
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Usage WHERE UseLSID = %1 AND UseDSID = %2 AND UseDate >= %3 AND UseDate < %4 "
                           "ORDER BY UseID")
                .arg(lngDam)
                .arg(birthItem)
                .arg(ulvshared::SqlDate(day), ulvshared::SqlDate(day + 1)),
            jet::dbOpenDynaset);
        // Only the first match by UseID is replaced. Its description survives when the new one is
        // empty, and its count is picked up before the row is deleted, since it cannot be read
        // afterwards.
        if (!rs->EOF_()) {
            if (desc.isEmpty()) desc = vb::NzStr(rs->Fields(QStringLiteral("UseDesc")).Value());
            count = vb::NzLng(rs->Fields(QStringLiteral("UseDSLoc")).Value());
            rs->Delete();
        }
        rs->Close();
    }
    vntUsage[7] = dtmDate;
    vntUsage[8] = dtmDate;
    vntUsage[11] = desc;
    vntUsage[23] = QString();
    // Capped by the rows really in the table: with intProgeny 3 and two rows, only two are read.
    const std::int32_t entries = std::min<std::int32_t>(intProgeny, AnimalCount(arrProgeny));
    auto progeny = [&](int intElement, std::int32_t n) { return AnimalElement(arrProgeny, intElement, n); };
    if (intProgeny > 0) {
        for (std::int32_t n = 1; n <= entries; ++n) {
            // Entries marked X add to the count and never become animals. With 1 carried over from
            // an earlier record and the entries X and F, the count becomes 2 and one animal is
            // made. The trimmed code goes into element 23 at the first X, and only in the home
            // country coded I.
            if (vb::NzStr(progeny(1, n)) != QLatin1String("X")) continue;
            ++count;
            if (vb::NzStr(vntUsage[23]).isEmpty() && northernIreland) vntUsage[23] = strNICodeCounted.trimmed();
        }
    }
    // The next birth on this day reads the count back from UseDSLoc, so it has to hold the
    // carried-over total and not just this call's entries.
    vntUsage[21] = count;
    Data_Handling::CreateSimpleUsageRecord(vntUsage);
    if (strEventCode.startsWith(QLatin1String("PE"))) blnPE = true;

    if (intProgeny > 0) {
        DocumentRecordsets docs;
        // Has to outlive the loop: it is what keeps a missing fixed item from being told again for
        // the next calf or lamb.
        const Data_Handling::FixedItemsBatch followUps;
        for (std::int32_t n = 1; n <= entries; ++n) {
            const QString sex = vb::NzStr(progeny(1, n));
            if (sex == QLatin1String("X")) continue;
            // The number is the place in the table, not a running count of animals: for the
            // entries X and F the animal gets "2Progeny". A born-dead animal uses the same
            // reference for its purchase and its death.
            const QString ref = QString::number(n) + QStringLiteral("Progeny");
            const QString tag = vb::NzStr(progeny(3, n));
            Temp_Shared_Stuff::BatchTable row = NewAnimalsTable(37, 1);
            row[1][1] = st.type;
            row[3][1] = tag;
            row[4][1] = progeny(2, n);
            row[7][1] = GetTagBucketEID(tag, true);
            row[9][1] = lngDam;
            // Elements 9 and 10 both name the dam for a lamb. For other kinds element 10 takes
            // lngGenDam, which may be a different animal from the one giving birth.
            row[10][1] = blnSheep ? lngDam : lngGenDam;
            row[11][1] = lngSire;
            row[12][1] = progeny(5, n);
            row[13][1] = dtmDate;
            // D says how the birth ended and is no sex code, so a born-dead lamb is put on file as
            // M and other born-dead young as B. Other codes are stored as entered.
            row[14][1] = sex == QLatin1String("D") ? (blnSheep ? QStringLiteral("M") : QStringLiteral("B")) : sex;
            row[15][1] = progeny(6, n);
            if (blnSheep) row[22][1] = progeny(10, n);
            row[30][1] = NextInvoiceNo();
            row[33][1] = progeny(7, n);
            const bool flagged = vb::NzDbl(progeny(8, n)) > 0;
            const std::int32_t newID = Buy(row, st, dtmDate, ref, accounts, docs, flagged);

            // The castration test asks for the real sex behind the code just stored, so it holds
            // for whichever sheep codes translate to M. Kinds other than sheep use the flag for
            // the passport entry only.
            if (flagged && blnSheep
                && vb::NzStr(VarSet::GetSex(QStringLiteral("S"), vb::NzStr(row[14][1]), QStringLiteral("SexReal")))
                       == QLatin1String("M"))
                WriteFollowUp(QStringLiteral("C"), newID, dtmDate, QStringLiteral("Castrate at Birth"), lngBusiness);
            if (blnBirthWeight)
                WriteFollowUp(QStringLiteral("V"), newID, dtmDate, QStringLiteral("Birth Weight"), lngBusiness,
                              QStringLiteral("L"), progeny(4, n), false);
            // A born-dead animal needs its record before a death can be written against it, so the
            // purchase above is followed by a sale of newID on the same date. The sale takes an
            // invoice number of its own, fetched after the purchase has been written.
            if (sex == QLatin1String("D")) {
                Temp_Shared_Stuff::BatchTable sale = NewAnimalsTable(26, 1);
                sale[1][1] = newID;
                sale[2][1] = QStringLiteral("Z");
                sale[3][1] = QString();
                sale[4][1] = QString();
                sale[9][1] = NextInvoiceNo();
                // Element 0 is unused, so the business sits at element 1.
                const vb::VariantArray details{vb::Variant(), vb::Variant(lngBusiness), vb::Variant(QString()),
                                               vb::Variant(QString())};
                Temp_Shared_Stuff::AddAniPurchOrSale(
                    sale, 1, QStringLiteral("S"), st.naid, st.naid, st.naid, dtmDate, dtmDate, ref,
                    QStringLiteral("VO"), -2, accounts ? QStringLiteral("S") : QStringLiteral("D"), docs.lines,
                    docs.payments, nullptr, vb::Date(), &details, st.assetNom, nullptr, 0, QString(),
                    vb::Variant(QString()), true, false);
            }
        }
    }

    // The dam's sex changes with her first birth.
    const QString damSex = vb::NzStr(AnimalElement(arrAnimals, 3, lngAnimal));
    // Cattle are flagged only from code H. Sheep are flagged from S, U, L or G, and only with
    // blnAnyFemale: a G allowed to lamb without it keeps her sex.
    if (strLSType.startsWith(QLatin1String("B"))) {
        blnSexChange = damSex == QLatin1String("H");
    } else if (strLSType.startsWith(QLatin1String("S"))) {
        blnSexChange = blnAnyFemale
                    && (damSex == QLatin1String("S") || damSex == QLatin1String("U") || damSex == QLatin1String("L")
                        || damSex == QLatin1String("G"));
    } else {
        // By now the birth and its progeny are written. The message only tells that no sex change
        // follows, and the call still returns True.
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to change Sex of ") + strStockType + QStringLiteral("'s yet!"),
                                      forms::vbInformation, xavora::g->g_strProgName);
    }

    xavora::g->g_blnStatsUp = true;
    if (xavora::g_blnScheduleSwitches[3]) xavora::g->g_blnSchUp = true;
    return true;
}

void TakeDamSexAfterBirth(std::int32_t lngLSIDNo)
{
    // Changes the row in memory and answers whether it did. It gives the same result when run
    // again on a fresh row, which lets both ways of writing below share it.
    const auto take = [](IndividualAnimalStatusModule::LSFieldArray& row) {
        const auto at = [&row](int element) -> vb::Variant& { return row[static_cast<std::size_t>(element)]; };
        const QString type = vb::NzStr(at(IndividualAnimalStatusModule::lsfIDType));
        const QString sex = vb::NzStr(at(IndividualAnimalStatusModule::lsfSex));
        // Only the kinds with a female's sexes (cattle, sheep).
        if (!xavora::pf->IsAniSexFemale(type, sex)) return false;
        const QString dam = xavora::pf->GetDamSex(type.left(1));
        // An animal that already has the dam's sex is left unwritten, so later births cause no
        // needless amendment.
        if (sex == dam) return false;
        at(IndividualAnimalStatusModule::lsfSex) = dam;
        return true;
    };
    // When this does not settle the matter, the whole record is loaded, the same test applied, and
    // the record written only if it changed. An animal that cannot be loaded ends the call without
    // an error.
    if (IndividualAnimalStatusModule::AmendLSRecordWhereChanged(lngLSIDNo, take)) return;
    IndividualAnimalStatusModule::LSFieldArray row;
    if (!Data_Handling::LoadLSIDtoArray(lngLSIDNo, row, nullptr, true)) return;
    if (take(row)) IndividualAnimalStatusModule::AmendLSRecord(row, lngLSIDNo);
}

bool ApplyBirthEventByCount(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                            std::int32_t lngAnimal, UsageArray& vntUsage, const QString& strStockType,
                            vb::Date dtmDate, std::int32_t lngUseDSLoc, std::int32_t lngGroupSize,
                            std::int32_t lngMales, std::int32_t lngFemales, std::int32_t lngUnknown,
                            const QString& strBreed, const QString& strDesc, bool& blnSTLoaded,
                            const QString& strEventName, const jet::RecordsetPtr& rsUsage, bool& blnPE,
                            bool blnAnyFemale)
{
    blnPE = blnSTLoaded = false;
    const bool accounts = AccountsOn();
    // Elements 12, 21 and 22 are filled before the sex check, so they are set in the caller's
    // array even when the birth is refused.
    Extend(vntUsage, 22);
    vntUsage[12] = 0;
    vntUsage[21] = lngUseDSLoc;
    vntUsage[22] = lngGroupSize;
    if (!BirthAllowed(arrAnimals, lngAnimal, strStockType, strEventName, blnAnyFemale)) return false;

    StockTypeRow st;
    st.Load(strStockType);
    blnSTLoaded = true;
    // Only the usage record is amended, with its new description and counts; batches bought for
    // the birth earlier stay as they are.
    if (blnAmend) {
        vntUsage[11] = strDesc;
        Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage);
        return true;
    }
    // No search is made for a birth record of the same day, so a second call adds a second record,
    // where ApplyBirthEvent would replace the first.
    Data_Handling::CreateSimpleUsageRecord(vntUsage);
    if (strEventCode.startsWith(QLatin1String("PE"))) blnPE = true;

    DocumentRecordsets docs;
    const struct {
        std::int32_t count;
        const char* sex;
        const char* ref;
    } batches[] = {{lngMales, "M", "M. Progeny"}, {lngFemales, "L", "F. Progeny"}, {lngUnknown, "U", "U. Progeny"}};
    // With 3 males, 0 females and 2 unknown, two purchases are made: "M. Progeny" with 3 head and
    // "U. Progeny" with 2. A count of zero or less makes none, and each purchase takes its own
    // invoice number.
    for (const auto& b : batches) {
        if (b.count <= 0) continue;
        Temp_Shared_Stuff::BatchTable row = NewAnimalsTable(37, 1);
        row[1][1] = st.type;
        row[14][1] = QString::fromLatin1(b.sex);
        row[15][1] = strBreed;
        row[16][1] = b.count;
        row[29][1] = 0;
        row[30][1] = NextInvoiceNo();
        row[37][1] = 0;
        // The new number is dropped, as counted batches get no castration, birth weight or death
        // records. The passport argument is True for each batch.
        Buy(row, st, dtmDate, QString::fromLatin1(b.ref), accounts, docs, true);
    }
    return true;
}

} // namespace Animal_Functions
