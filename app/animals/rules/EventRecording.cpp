// Event recorders of single animals.
#include "app/animals/rules/EventRecording.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/modResize.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace Animal_Functions {

namespace {

// The match is case-sensitive and on the first two characters only. The writing paths use it to
// decide whether a newly created record raises blnPE.
bool StartsPE(const QString& strCode) { return strCode.startsWith(QLatin1String("PE")); }

// Grows the array to at least intSize elements (index 0 unused), keeping its contents.
void Extend(UsageArray& vntUsage, int intSize)
{
    // Element n sits at index n, so n + 1 slots are needed: asking for 36 gives 37. A longer array
    // is left alone, so a caller's higher elements are never cut off.
    if (static_cast<int>(vntUsage.size()) < intSize + 1) vntUsage.resize(static_cast<std::size_t>(intSize) + 1);
}

// Grows the array before storing, so it can be used on an array of unknown length. The plain
// subscripts in the recorders have no such protection and rely on an earlier Extend or NewArray.
void Set(UsageArray& vntUsage, int intElement, const vb::Variant& value)
{
    Extend(vntUsage, intElement);
    vntUsage[static_cast<std::size_t>(intElement)] = value;
}

// Starts from blank elements: NewArray(24) gives 25 slots, 0 to 24. Assigning it to vntUsage drops
// whatever the caller had put there.
UsageArray NewArray(int intSize) { return UsageArray(static_cast<std::size_t>(intSize) + 1); }

// Element 1 of the animals table is the number under which the animal's record is looked up. It
// also goes into element 4 of the usage array.
std::int32_t LSIDOf(const AnimalsTable& arrAnimals, std::int32_t lngAnimal)
{
    return vb::NzLng(AnimalElement(arrAnimals, 1, lngAnimal));
}

// Only an exact "F" counts as female. Any other content, a lower-case "f" included, makes the
// female-only recorders refuse the animal as if it were male.
bool IsFemale(const AnimalsTable& arrAnimals, std::int32_t lngAnimal)
{
    return vb::NzStr(AnimalElement(arrAnimals, 2, lngAnimal)) == QLatin1String("F");
}

// Reads the type from the animal's own record rather than from the strLSType a recorder is given.
// The two may differ, and each call is a fresh lookup.
QString AnimalLSType(const AnimalsTable& arrAnimals, std::int32_t lngAnimal)
{
    return vb::NzStr(xavora::pf->GetLSField(LSIDOf(arrAnimals, lngAnimal), QStringLiteral("LSIDType")));
}

// Step 2 of the female-only recorders.
bool RefuseMale(const QString& strEventCode, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
                const QString& strText, bool& blnRefused, bool& blnPE, bool& blnPERefused)
{
    // True means refused, so the recorders leave with false at once. For a female no flag is
    // touched, which is why they clear their flags before calling this.
    if (IsFemale(arrAnimals, lngAnimal)) return false;
    ShowRefusal(arrAnimals, lngAnimal, strText);
    // For these codes a refusal raises blnPE although no record has been written. A caller must
    // therefore look at blnPERefused as well to tell a refusal from a recorded event.
    if (IsPERefusalCode(strEventCode)) {
        blnPE = true;
        blnPERefused = true;
    }
    blnRefused = true;
    return true;
}

// Step 5: amends the record the recordset stands on, or writes a new one
// (then the PE flag rule).
void WriteOrAmend(const QString& strEventCode, bool blnAmend, UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage,
                  bool& blnPE)
{
    // Amending needs rsUsage to stand on the record already. It leaves blnPE as it was, so after
    // an amendment the flag keeps the false that the recorders set on entry.
    if (blnAmend) {
        Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage);
    } else {
        Data_Handling::CreateSimpleUsageRecord(vntUsage);
        if (StartsPE(strEventCode)) blnPE = true;
    }
}

// The readings of the four quarters, front left to back right, in elements 33 to 36.
void PutQuarters(UsageArray& vntUsage, const vb::Variant& vntFL, const vb::Variant& vntFR, const vb::Variant& vntBL,
                 const vb::Variant& vntBR)
{
    // Does not grow the array: the caller must have made room up to element 36 first, or these
    // writes run past its end.
    vntUsage[33] = vntFL;
    vntUsage[34] = vntFR;
    vntUsage[35] = vntBL;
    vntUsage[36] = vntBR;
}

// With this code the recorders that test for it fill the array and return before the database is
// touched. That is why the test comes after the elements are set and before WriteOrAmend.
bool IsLSP(const QString& strEventCode) { return strEventCode == QLatin1String("LSP"); }

// Elements 1 to 8, 10 and 13 shared by the recorders that build their own array.
void FillCommon(UsageArray& vntUsage, const QString& strEventCode, const AnimalsTable& arrAnimals,
                const QString& strLSType, std::int32_t lngAnimal, const QString& strItemType, std::int32_t lngItem,
                vb::Date dtmDate)
{
    // Expects an array with at least element 8 in place. Quantity, description, business and the
    // other elements are left for the recorder to fill afterwards.
    vntUsage[1] = strItemType;
    vntUsage[2] = lngItem;
    // For LSP the type comes from the caller. For any other code it is looked up for the animal
    // itself, so strLSType has no effect on this element.
    vntUsage[3] = IsLSP(strEventCode) ? strLSType : AnimalLSType(arrAnimals, lngAnimal);
    vntUsage[4] = LSIDOf(arrAnimals, lngAnimal);
    vntUsage[5] = QStringLiteral("U");
    // Elements 7 and 8 take the same date. An event lasting longer than a day shows its length in
    // element 10, not by a later date in element 8.
    vntUsage[7] = dtmDate;
    vntUsage[8] = dtmDate;
}

} // namespace

// The table is indexed by element first and by animal second, both from 1. NewAnimalsTable(6, 10)
// gives 7 columns of 11 slots; negative sizes are treated as 0, leaving just the unused slot.
AnimalsTable NewAnimalsTable(int intElements, int intRows)
{
    return AnimalsTable(static_cast<std::size_t>(std::max(0, intElements)) + 1,
                        std::vector<vb::Variant>(static_cast<std::size_t>(std::max(0, intRows)) + 1));
}

std::int32_t AnimalCount(const AnimalsTable& arrAnimals)
{
    // Columns may differ in length, so the longest one decides. Starting from 0 also covers a
    // column without any slots, which would otherwise count as -1. Blank rows count too: a table
    // made for 10 animals gives 10 however many are filled in.
    std::int32_t n = 0;
    for (std::size_t e = 1; e < arrAnimals.size(); ++e)
        n = std::max<std::int32_t>(n, static_cast<std::int32_t>(arrAnimals[e].size()) - 1);
    return n;
}

vb::Variant AnimalElement(const AnimalsTable& arrAnimals, std::int32_t intElement, std::int32_t lngAnimal)
{
    // Index 0 is the unused slot and is refused like any position beyond the table. The answer is
    // then an empty Variant rather than an error, so callers can ask for elements a smaller table
    // does not hold.
    if (intElement < 1 || intElement >= static_cast<std::int32_t>(arrAnimals.size()) || lngAnimal < 1) return {};
    const std::vector<vb::Variant>& element = arrAnimals[static_cast<std::size_t>(intElement)];
    // The row is checked against this column's own length, because the columns need not be equally
    // long.
    if (lngAnimal >= static_cast<std::int32_t>(element.size())) return {};
    return element[static_cast<std::size_t>(lngAnimal)];
}

// Decides which codes report a refusal through the PE flags. Codes outside the list still have
// their refusal shown to the user, but leave those flags down.
bool IsPERefusalCode(const QString& strEventCode, bool blnWithALC)
{
    static const QStringList codes = {QStringLiteral("PEPBM"), QStringLiteral("PEPFM"), QStringLiteral("PEPSM"),
                                      QStringLiteral("PEALM"), QStringLiteral("PEPLW")};
    if (codes.contains(strEventCode)) return true;
    // Exactly one character must follow the prefix: "PEAB1" matches, "PEAB" and "PEAB12" do not.
    if (strEventCode.size() == 5 && strEventCode.startsWith(QLatin1String("PEAB"))) return true;
    // PEALC counts only when the caller asks for it, so the same code can give different answers
    // in different places.
    return blnWithALC && strEventCode == QLatin1String("PEALC");
}

void ShowRefusal(const AnimalsTable& arrAnimals, std::int32_t lngAnimal, const QString& strText)
{
    // Element 4 of the animals table names the animal in the message. The two carriage returns put
    // a blank line between that name and the reason.
    const QString prompt = QStringLiteral("Animal - ") + vb::NzStr(AnimalElement(arrAnimals, 4, lngAnimal))
                         + QStringLiteral("\r\r") + strText;
    modResize::MsgBoxCenterOnForm(prompt, forms::vbInformation, xavora::g->g_strProgName);
}

bool RecordHeat(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
                UsageArray& vntUsage, const QString& strDesc, const jet::RecordsetPtr& rsUsage, bool& blnRefused,
                bool& blnPE, bool& blnPERefused)
{
    // Cleared first, so that nothing left over from an earlier animal survives when the same
    // variables are passed in a loop.
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal, QStringLiteral("Cannot record 'On Heat' against a Male."),
                   blnRefused, blnPE, blnPERefused))
        return false;
    // An empty description leaves element 11 as the caller filled it; it does not blank out an
    // existing text.
    if (!strDesc.isEmpty()) Set(vntUsage, 11, strDesc);
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordCMT(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
               UsageArray& vntUsage, const vb::Variant& vntFL, const vb::Variant& vntFR, const vb::Variant& vntBL,
               const vb::Variant& vntBR, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
               bool& blnPERefused)
{
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal,
                   QStringLiteral("Cannot Record Californian Mastitis Test against a Male."), blnRefused, blnPE,
                   blnPERefused))
        return false;
    // Room is made only after the sex check, so a refused animal leaves the caller's array
    // unchanged.
    Extend(vntUsage, 36);
    PutQuarters(vntUsage, vntFL, vntFR, vntBL, vntBR);
    // The readings are already in the array at this point, so the caller gets them back even
    // though no record is written.
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordRun(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
               UsageArray& vntUsage, vb::Date dtmFirst, vb::Date dtmLast, const vb::Variant& vntLocation,
               const QString& strDesc, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
               bool& blnPERefused)
{
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal, QStringLiteral("Cannot Recorded Run against a Male."),
                   blnRefused, blnPE, blnPERefused))
        return false;
    Extend(vntUsage, 21);
    // Overwrites any dates the caller had set. Both elements hold the first day, and the last day
    // survives only through the length in element 10.
    vntUsage[7] = dtmFirst;
    vntUsage[8] = dtmFirst;
    // Both end days count, hence the added 1: a run from 1 to 21 March is 20 days apart and gives
    // 21, and a run within one day gives 1. dtmLast must not lie before dtmFirst for the length to
    // be positive.
    vntUsage[10] = static_cast<std::int32_t>(vb::DateDiff(QStringLiteral("d"), dtmFirst, dtmLast) + 1);
    vntUsage[11] = strDesc;
    vntUsage[21] = vntLocation;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordMastitis(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
                    UsageArray& vntUsage, const vb::Variant& vntFL, const vb::Variant& vntFR, const vb::Variant& vntBL,
                    const vb::Variant& vntBR, bool blnSubClinical, std::int32_t intSeverity,
                    const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE, bool& blnPERefused)
{
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal, QStringLiteral("Cannot Record Mastitis against a Male."),
                   blnRefused, blnPE, blnPERefused))
        return false;
    Extend(vntUsage, 36);
    // A sub-clinical case is stored with severity 0 whatever intSeverity says. Element 26 holds
    // the mark that tells it from a clinical case passed with severity 0.
    vntUsage[21] = blnSubClinical ? 0 : intSeverity;
    vntUsage[26] = blnSubClinical ? 1 : 0;
    PutQuarters(vntUsage, vntFL, vntFR, vntBL, vntBR);
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordDryOff(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
                  UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
                  bool& blnPERefused)
{
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal, QStringLiteral("Cannot Dry Off a Male."), blnRefused, blnPE,
                   blnPERefused))
        return false;
    // The dairy check applies to this one code; other codes dry off any female. The type comes
    // from the animal's record, and the test sits after the sex check so that a male gets the
    // message about males.
    if (strEventCode == QLatin1String("PEPBM") && !xavora::pf->IsBovTypeDairy(AnimalLSType(arrAnimals, lngAnimal))) {
        ShowRefusal(arrAnimals, lngAnimal, QStringLiteral("Cannot Dry Off a Non-Dairy Cow."));
        // Here blnRefused stays false, unlike the refusal of a male. A caller sees this case by
        // the false result and blnPERefused.
        blnPE = true;
        blnPERefused = true;
        return false;
    }
    // No elements are set by this recorder, so what gets written is the array exactly as the
    // caller filled it.
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordInsemination(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                        const QString& strLSType, std::int32_t lngAnimal, UsageArray& vntUsage,
                        const QString& strItemType, std::int32_t lngItem, vb::Date dtmDate, const QString& strStraws,
                        const QString& strDesc, std::int32_t lngBusiness, const QString& strBatch,
                        const vb::Variant& vntLocation, const jet::RecordsetPtr& rsUsage, bool& blnPE)
{
    blnPE = false;
    // There is no blnRefused here, so a refusal shows only in the message and the false result. It
    // comes before the array is replaced, which leaves the caller's array as it was.
    if (!IsFemale(arrAnimals, lngAnimal)) {
        ShowRefusal(arrAnimals, lngAnimal, QStringLiteral("Cannot Inseminate a Male."));
        return false;
    }
    vntUsage = NewArray(24);
    FillCommon(vntUsage, strEventCode, arrAnimals, strLSType, lngAnimal, strItemType, lngItem, dtmDate);
    // An empty straw count is taken as one straw and stored as a number. Anything typed is stored
    // as the text itself, without checking that it is numeric.
    vntUsage[9] = strStraws.isEmpty() ? vb::Variant(1) : vb::Variant(strStraws);
    vntUsage[10] = 1;
    vntUsage[11] = strDesc;
    vntUsage[13] = lngBusiness;
    vntUsage[14] = strBatch;
    vntUsage[21] = vntLocation;
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordAbortion(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                    const QString& strLSType, std::int32_t lngAnimal, UsageArray& vntUsage, vb::Date dtmDate,
                    bool blnCalving, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
                    bool& blnPERefused)
{
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal, QStringLiteral("Cannot Recorded Aborted against a Male."),
                   blnRefused, blnPE, blnPERefused))
        return false;
    // An amendment changes the abortion record alone and stops here. Going on would write another
    // follow-up record each time the abortion was edited.
    if (blnAmend) {
        Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage);
        return true;
    }
    // This must be written before the lines below, because they reuse the same array for the
    // follow-up record. On return vntUsage therefore holds the follow-up, not the abortion.
    Data_Handling::CreateSimpleUsageRecord(vntUsage);

    // The follow-up record: a calving, or a negative pregnancy diagnosis,
    // described by how far on the pregnancy was.
    std::int32_t sire = 0, donor = 0, weeks = 0;
    bool natural = false;
    vb::Date expected;
    // Called for the weeks alone; the sire, donor, natural flag and expected date it also fills
    // are not used afterwards.
    Animal_Reports::FindMatchingService(LSIDOf(arrAnimals, lngAnimal), dtmDate, sire, donor, 2, 0, natural, expected,
                                        weeks);
    const QString kind = strLSType.left(1);
    Extend(vntUsage, 12);
    // Only the item, the result of a negative diagnosis, the description and element 12 are
    // replaced. The animal, its type and the dates carry over from the abortion just written.
    vntUsage[1] = QStringLiteral("ZZ");
    if (blnCalving) {
        vntUsage[2] = xavora::pf->GetDSFixedNo(QStringLiteral("B"), kind);
    } else {
        vntUsage[2] = xavora::pf->GetDSFixedNo(QStringLiteral("P"), kind);
        Set(vntUsage, 6, QStringLiteral("-"));
    }
    // Zero weeks is taken as not known and gets its own wording. With 7 the text starts "Aborted
    // at 7", followed by the word DoPlural supplies for that number.
    Set(vntUsage, 11,
        weeks == 0 ? QStringLiteral("Aborted - No of Weeks Unknown.")
                   : QStringLiteral("Aborted at %1 %2.").arg(weeks).arg(xavora::pf->DoPlural(weeks, QStringLiteral("week"), true)));
    Set(vntUsage, 12, 0);
    Data_Handling::CreateSimpleUsageRecord(vntUsage);
    if (StartsPE(strEventCode)) blnPE = true;
    return true;
}

bool RecordPD(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
              const QString& strLSType, UsageArray& vntUsage, bool blnPositive, bool blnSire,
              std::int32_t intDaysOrWeeks, const QString& strDesc, std::int32_t lngPrevSireItem,
              std::int32_t lngSireItem, std::int32_t lngServiceUseID, vb::Date dtmServiceDate,
              std::int32_t lngBusiness, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
              bool blnWeeks, bool& blnPERefused)
{
    blnRefused = blnPE = blnPERefused = false;
    if (RefuseMale(strEventCode, arrAnimals, lngAnimal, QStringLiteral("Cannot Recorded PD against a Male."),
                   blnRefused, blnPE, blnPERefused))
        return false;
    Extend(vntUsage, 12);
    if (blnPositive) {
        vntUsage[6] = QStringLiteral("+");
        // Element 10 is kept in days, so 6 weeks become 42. A negative diagnosis ignores
        // intDaysOrWeeks and stores 1.
        vntUsage[10] = blnWeeks ? intDaysOrWeeks * 7 : intDaysOrWeeks;
    } else {
        vntUsage[6] = QStringLiteral("-");
        vntUsage[10] = 1;
    }
    if (!strDesc.isEmpty()) vntUsage[11] = strDesc;
    vntUsage[12] = 0;
    // An amended diagnosis never adds or removes a service record; the steps below belong to a new
    // diagnosis alone.
    if (blnAmend) {
        Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage);
        return true;
    }
    Data_Handling::CreateSimpleUsageRecord(vntUsage);
    if (blnPositive && blnSire) {
        // A flock's earlier service by the same sire gives way to the one
        // the diagnosis dates.
        if (strLSType.startsWith(QLatin1String("S")) && lngPrevSireItem == lngSireItem && lngServiceUseID != 0) {
            // All the conditions above must hold before the earlier service is removed: a type
            // starting with "S", the same sire item and a known service number. Otherwise it stays
            // beside the one written below.
            jet::RecordsetPtr rsService;
            if (Data_Handling::LoadUsageRecord(rsService, lngServiceUseID)) {
                Data_Handling::DeleteSimpleUsageRecord(rsService);
            }
            // The recordset is closed whether or not the record was found, provided a handle was
            // set at all.
            if (rsService) rsService->Close();
        }
        // A separate array keeps vntUsage intact, so the caller still gets the diagnosis back
        // rather than this generated service.
        UsageArray service = NewArray(24);
        service[1] = QStringLiteral("ZI");
        service[2] = lngSireItem;
        service[3] = strLSType;
        service[4] = LSIDOf(arrAnimals, lngAnimal);
        service[5] = QStringLiteral("U");
        // The service carries the date passed in for it, not the date of the diagnosis in
        // vntUsage.
        service[7] = dtmServiceDate;
        service[8] = dtmServiceDate;
        service[9] = 1;
        service[10] = 1;
        service[11] = QStringLiteral("System Generated by PD+");
        service[13] = lngBusiness;
        service[21] = 1;
        Data_Handling::CreateSimpleUsageRecord(service);
    }
    if (StartsPE(strEventCode)) blnPE = true;
    return true;
}

bool RecordTreatment(const QString& strEventCode, bool blnGroupRecord, bool blnAmend, const AnimalsTable& arrAnimals,
                     const QString& strLSType, std::int32_t lngAnimal, UsageArray& vntUsage,
                     const QString& strItemType, std::int32_t lngItem, vb::Date dtmDate, bool blnExplicitSize,
                     bool blnOverall, double dblQuantity, double dblDays, const QString& strDesc,
                     std::int32_t lngBusiness, const QString& strBatch, const vb::Variant& vntLocation,
                     std::int32_t lngExplicitSize, const QString& strIDMark, const jet::RecordsetPtr& rsUsage,
                     bool& blnPE)
{
    blnPE = false;
    // Anything the caller had in the array is lost. There is no sex check here, so both males and
    // females can be treated.
    vntUsage = NewArray(24);
    FillCommon(vntUsage, strEventCode, arrAnimals, strLSType, lngAnimal, strItemType, lngItem, dtmDate);
    vntUsage[10] = dblDays;
    vntUsage[11] = strDesc;
    vntUsage[13] = lngBusiness;
    vntUsage[14] = strBatch;
    vntUsage[21] = vntLocation;
    if (blnGroupRecord) {
        const std::int32_t size =
            blnExplicitSize ? lngExplicitSize : vb::NzLng(AnimalElement(arrAnimals, 6, lngAnimal));
        // One record stands for the whole group, so it needs the total: 2.5 a head for 40 animals
        // is stored as 100, while an overall quantity of 100 is stored unchanged. The total is
        // narrowed to single precision.
        vntUsage[9] = blnOverall ? static_cast<float>(dblQuantity) : static_cast<float>(dblQuantity * size);
        vntUsage[22] = size;
        vntUsage[24] = strIDMark;
    } else {
        const std::int32_t n = AnimalCount(arrAnimals);
        // Each animal gets its own record, so an overall quantity is shared out: 100 over 8
        // animals gives 12.5. With no animals counted the quantity is kept whole, which avoids a
        // division by zero.
        vntUsage[9] = blnOverall ? (n > 0 ? dblQuantity / n : dblQuantity) : dblQuantity;
    }
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordCostedTreatment(const QString& strEventCode, bool blnGroupRecord, bool blnAmend,
                           const AnimalsTable& arrAnimals, const QString& strLSType, std::int32_t lngAnimal,
                           UsageArray& vntUsage, const QString& strItemType, std::int32_t lngItem, vb::Date dtmDate,
                           bool blnExplicitSize, bool blnQuantity, bool blnValue, const QString& strDesc,
                           std::int32_t lngBusiness, const QString& strBatch, std::int32_t lngExplicitSize,
                           const QString& strIDMark, bool blnOverall, double dblQuantity, vb::Currency curValue,
                           const jet::RecordsetPtr& rsUsage, bool& blnPE, const vb::Variant& vntFL,
                           const vb::Variant& vntFR, const vb::Variant& vntBL, const vb::Variant& vntBR)
{
    blnPE = false;
    // Larger than for a plain treatment because the quarter readings reach element 36, and
    // PutQuarters does not make room itself.
    vntUsage = NewArray(36);
    FillCommon(vntUsage, strEventCode, arrAnimals, strLSType, lngAnimal, strItemType, lngItem, dtmDate);
    vntUsage[10] = 1;
    vntUsage[11] = strDesc;
    vntUsage[13] = lngBusiness;
    vntUsage[14] = strBatch;
    PutQuarters(vntUsage, vntFL, vntFR, vntBL, vntBR);
    if (blnGroupRecord) {
        const std::int32_t size =
            blnExplicitSize ? lngExplicitSize : vb::NzLng(AnimalElement(arrAnimals, 6, lngAnimal));
        // Without blnQuantity element 9 stays empty, so a missing quantity differs from one of
        // zero. The same goes for blnValue and element 12.
        if (blnQuantity)
            vntUsage[9] = blnOverall ? static_cast<float>(dblQuantity) : static_cast<float>(dblQuantity * size);
        if (blnValue) {
            vb::Currency value = curValue;
            // When the sizes agree the value is kept as given, without a detour through a per-head
            // figure. Otherwise it is scaled: 100 for an explicit size of 40 is 2.5 a head, so a
            // group of 10 gets 25.
            if (size != lngExplicitSize) {
                // The value given is for the explicit size: per head, then for this record's size.
                const vb::Currency perHead =
                    lngExplicitSize > 0 ? vb::CCur(vb::Variant(curValue.ToDouble() / lngExplicitSize)) : vb::Currency();
                value = vb::CCur(vb::Variant(perHead.ToDouble() * size));
            }
            vntUsage[12] = value;
        }
        vntUsage[22] = size;
        vntUsage[24] = strIDMark;
    } else {
        const std::int32_t n = AnimalCount(arrAnimals);
        // The quantity is divided only when it is an overall one and no explicit size was given.
        // For example, 30 over 12 animals stores 2.5 on each record.
        if (blnQuantity)
            vntUsage[9] = (blnOverall && !blnExplicitSize && n > 0) ? dblQuantity / n : dblQuantity;
        // Sharing the value depends on the explicit size alone, not on blnOverall: 60 over 12
        // animals gives 5 each, but with an explicit size each record holds the full 60.
        if (blnValue)
            vntUsage[12] = blnExplicitSize ? vb::Variant(curValue)
                                           : vb::Variant(n > 0 ? curValue.ToDouble() / n : curValue.ToDouble());
    }
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

// Makes no sex check of its own, and the two unnamed arguments are ignored. A caller that must
// keep males out has to test before calling.
bool RecordQuarterEvent(const QString& strEventCode, bool blnAmend, const vb::Variant&, const vb::Variant&,
                        UsageArray& vntUsage, const vb::Variant& vntFL, const vb::Variant& vntFR,
                        const vb::Variant& vntBL, const vb::Variant& vntBR, const vb::Variant& vntLocation,
                        const jet::RecordsetPtr& rsUsage, bool& blnPE)
{
    blnPE = false;
    Extend(vntUsage, 36);
    vntUsage[21] = vntLocation;
    PutQuarters(vntUsage, vntFL, vntFR, vntBL, vntBR);
    if (IsLSP(strEventCode)) return true;
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordEvent(const QString& strEventCode, bool blnAmend, const vb::Variant&, const vb::Variant&,
                 UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool& blnPE)
{
    blnPE = false;
    // The array goes to the database just as the caller filled it, whatever the code, LSP
    // included. The result is always true, so it says nothing about the outcome of the write.
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordEventQuantity(const QString& strEventCode, bool blnAmend, const vb::Variant&, const vb::Variant&,
                         UsageArray& vntUsage, const QString& strQuantity, const jet::RecordsetPtr& rsUsage,
                         bool& blnPE)
{
    blnPE = false;
    // The quantity is stored as the text given, with no conversion or check, and an empty text
    // replaces what was there.
    Set(vntUsage, 9, strQuantity);
    WriteOrAmend(strEventCode, blnAmend, vntUsage, rsUsage, blnPE);
    return true;
}

bool RecordEventQuantityFlags(const QString& strEventCode, bool blnAmend, const vb::Variant& vntIgnored1,
                              const vb::Variant& vntIgnored2, UsageArray& vntUsage, const QString& strQuantity,
                              const jet::RecordsetPtr& rsUsage, bool& blnPE, bool& blnFlag1, bool& blnFlag2)
{
    // Both extra flags are only cleared here and never raised. The rest, blnPE included, is left
    // to RecordEventQuantity.
    blnFlag1 = blnFlag2 = false;
    return RecordEventQuantity(strEventCode, blnAmend, vntIgnored1, vntIgnored2, vntUsage, strQuantity, rsUsage,
                               blnPE);
}

bool RecordVetActionRequired(const QString& strEventCode, bool blnAmend, const vb::Variant&, const vb::Variant&,
                             UsageArray& vntUsage, const QString&, bool blnChecked, const jet::RecordsetPtr& rsUsage,
                             bool& blnFlag1, bool& blnPE, bool& blnFlag2)
{
    blnFlag1 = blnPE = blnFlag2 = false;
    Extend(vntUsage, 38);
    vntUsage[37] = blnChecked;
    // Element 37 is already set for the caller, but nothing is written and the result is false.
    // False from this recorder therefore does not always mean that the user cancelled.
    if (IsLSP(strEventCode)) return false;
    if (!blnAmend) {
        Data_Handling::CreateSimpleUsageRecord(vntUsage);
        if (StartsPE(strEventCode)) blnPE = true;
        return true;
    }
    // The link is taken from the stored record, not from the caller's array, and copied into
    // element 38 so that the array being saved carries it. rsUsage must stand on the record being
    // amended.
    const std::int32_t link = vb::NzLng(rsUsage->Fields(QStringLiteral("UseLink")).Value());
    vntUsage[38] = link;
    // Without a link there is nothing to warn about, and the amendment is saved without a
    // question.
    if (link > 0) {
        const bool descChanged =
            vb::NzStr(vntUsage[11]) != vb::NzStr(rsUsage->Fields(QStringLiteral("UseDesc")).Value());
        const vb::Variant recDate = rsUsage->Fields(QStringLiteral("UseDate")).Value();
        // The two IsDate tests come first so that CDate is reached only with real dates on both
        // sides. A missing or unreadable date on either side counts as a change and leads to the
        // question.
        const bool dateChanged = !vb::IsDate(vntUsage[7]) || !vb::IsDate(recDate)
                              || vb::CDate(vntUsage[7]) != vb::CDate(recDate);
        // Ticking or clearing the check alone does not bring up the question; only a new
        // description or date does.
        if (descChanged || dateChanged) {
            const std::int32_t linkedItem = vb::NzLng(xavora::pf->GetUseField(link, QStringLiteral("UseDSID")));
            const vb::Variant linkedDate = xavora::pf->GetUseField(link, QStringLiteral("UseDate"));
            const QString prompt =
                QStringLiteral("This Vet Action Required record is linked to a '")
                + vb::NzStr(xavora::pf->GetDSField(linkedItem, QStringLiteral("DSDesc"))) + QStringLiteral("' record on ")
                + vb::Format(linkedDate, QStringLiteral("dd/mm/yy")) + QStringLiteral(".\r\n")
                + QStringLiteral("Changing it will not break this link - Are you sure you wish to save your changes?");
            // The second button, Cancel, is the default, so pressing Enter by habit does not save
            // the change.
            const int answer = modResize::MsgBoxCenterOnForm(
                prompt, forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2,
                QStringLiteral("Amend Vet Action Requiured"));
            // Any answer but OK leaves the stored record as it was. Elements 37 and 38 of the
            // array have been changed by then, so it should not be taken for the stored state.
            if (answer != forms::vbOK) return false;
        }
    }
    Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage);
    return true;
}

// Only prepares the array and writes nothing. It replaces the whole array, so elements a recorder
// needs beyond these must be set after this call.
void FillEventUsageArray(UsageArray& vntUsage, const QString& strItemType, std::int32_t lngItem,
                         std::int32_t lngLSIDNo, vb::Date dtmDate, const QString& strDesc, std::int32_t lngBusiness,
                         bool blnValue, vb::Currency curValue, const QString& strEventCode)
{
    vntUsage = NewArray(24);
    vntUsage[1] = strItemType;
    vntUsage[2] = lngItem;
    // For LSP the type is left blank, and no lookup is made for the animal number.
    vntUsage[3] = IsLSP(strEventCode) ? QString()
                                      : vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSIDType")));
    vntUsage[4] = lngLSIDNo;
    vntUsage[5] = QStringLiteral("U");
    vntUsage[7] = dtmDate;
    vntUsage[8] = dtmDate;
    vntUsage[10] = 1;
    vntUsage[11] = strDesc;
    // Without a value element 12 stays empty instead of holding zero, so an event without a cost
    // can be told from one that cost nothing.
    if (blnValue) vntUsage[12] = curValue;
    vntUsage[13] = lngBusiness;
}

} // namespace Animal_Functions
