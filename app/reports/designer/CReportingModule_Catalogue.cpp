// The field catalogue of the report designer: the column definitions of the
// animal fields and the available-fields rows of the Choose list, by category.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <unordered_map>
#include <vector>

namespace {

// The column definitions of the animal fields, one line per field number in
// number order: caption|width|alignment|formula|alias|identifier.  "(empty)"
// is an empty part; "x / y" captions are cattle / sheep; ET, wf, CF, Z,
// (symbol) and (six spaces) are written out when the catalogue is built, and
// a formula of a shorthand word and a column (DT x, W x, RF x f ...) is
// expanded over the report query Q.  The date of birth is read as the
// selection writes it (its text in the form dd/mm/yy).
const char* const kAnimalColumnDefs[] = {
    R"((empty)|0|R|(empty)|(empty)|0)",
    R"(Age (D)|800|R|Q.AgeInDays|AgeInDays|1)",
    R"(Age (M)|800|R|Q.AgeInMonths|AgeInMonths|2)",
    R"((empty)|0|R|Q.AgeInDays|AgeSort|3)",
    R"((empty)|0|R|(empty)|(empty)|4)",
    R"(Age@Src(D)|1000|R|Q.AgeAtSourceDays|AgeAtSourceDays|5)",
    R"(Age@Src(M)|1000|R|Q.AgeAtSourceMonths|AgeAtSourceMonths|6)",
    R"((empty)|0|R|Q.AgeAtSourceDays|AgeAtSourceSort|7)",
    R"(Breed|800|L|Q.BrdOfficial|BrdCode|8)",
    R"(Breed|1400|L|Q.BrdDesc|BrdDesc|9)",
    R"(Code|900|L|Q.XLSMgtCode|Code|10)",
    R"(Colour|1200|L|Q.ClrDesc|Colour|11)",
    R"(Colour|800|L|Q.ClrCode|ClrCode|12)",
    R"(Cond.Scr|800|L|Livestock.LSDepType|CondScr|13)",
    R"(Dam EarTag|ET|L|Q.DamEarTag|DamEarTag|14)",
    R"(D.Code|900|L|Q.DamMgtCode|DCode|15)",
    R"(D.Ped.Name|1800|R|R40 DamPedName|DPedName|16)",
    R"(D.Ped.No.|900|L|Q.DamPedNo|DPedNo|17)",
    R"(Off Farm|900|C|DT DateOffFarm|OffFarm|18)",
    R"((empty)|0|C|Q.DateOffFarmSort|OffFarmSort|19)",
    R"(On Farm|900|C|DN DateOnFarm|OnFarm|20)",
    R"((empty)|0|C|Q.DateOnFarmSort|OnFarmSort|21)",
    R"(Days Calved / Days Lambed|900|R|Q.DaysFromLastCalve|DaysFromCalve|125)",
    R"((empty)|0|R|iif(Q.DaysFromLastCalve <> '',clng(Q.DaysFromLastCalve),0)|DaysFromCalveSort|126)",
    R"(DOF|900|R|Q.DaysOnFarm|DaysOnFarm|22)",
    R"(Destination|1200|L|Q.DestName|Destination|23)",
    R"(DLWG|900|R|iif(isnumeric(Q.DLWG),format(Q.DLWG,'wf'),'')|DLWG|24)",
    R"((empty)|0|R|iif(isnumeric(Q.DLWG),Q.DLWG,0)|DLWGSort|25)",
    R"(D-o-B|900|C|Q.XLSDOB|DOB|26)",
    R"((empty)|0|C|Q.XLSDOBSort|DOBSort|27)",
    R"(Due Date|900|C|DT DueDate|DueDate|28)",
    R"((empty)|0|C|DS DueDate|DueDateSort|29)",
    R"(D.Weight|900|R|W DWeight|DWeight|30)",
    R"((empty)|0|R|WS DWeight|DWeightSort|31)",
    R"(D Wgt Comment|1300|L|Q.DWeightComment|DWeightComment|32)",
    R"(D Wgt Date|900|C|iif(Q.DWeightDate <> '' AND Q.DWeight <> 0,format(Q.DWeightDate,'dd/mm/yy'),'')|DWeightDate|33)",
    R"((empty)|0|C|clng(iif(Q.DWeightDate <> '' AND Q.DWeight <> 0,cdate(Q.DWeightDate),0))|DWeightDateSort|34)",
    R"(D Wgt Grade|1100|L|Q.DWeightGrade|DWeightGrade|35)",
    R"(EarTag|ET|L|Livestock.LSEarTag|EarTag|36)",
    R"(Birth Wgt|1000|R|E1 BWEBV|BirthWeight|47)",
    R"((empty)|0|R|E1S BWEBV|BirthWeightSort|48)",
    R"(Gest.Length|1000|R|E1 GLEBV|GestationLength|53)",
    R"((empty)|0|R|E1S GLEBV|GestationLengthSort|54)",
    R"(Calving Ease / Lambing Ease|1100|R|E1 CEEBV|CalvingEase|49)",
    R"((empty)|0|R|E1S CEEBV|CalvingEaseSort|50)",
    R"(Calving Value / Lambing Value|1150|R|E0 CV|CalvingValue|51)",
    R"((empty)|0|R|E0S CV|CalvingValueSort|52)",
    R"(Milk (200)|1000|R|E0 [2DMEBV]|200DMilk|41)",
    R"((empty)|0|R|E0S [2DMEBV]|200DMilkSort|42)",
    R"(Growth (200)|1000|R|E0 [2DGEBV]|200DGrowth|37)",
    R"((empty)|0|R|E0S [2DGEBV]|200DGrowthSort|38)",
    R"(Growth (400)|1000|R|E0 [4DGEBV]|400DGrowth|39)",
    R"((empty)|0|R|E0S [4DGEBV]|400DGrowthSort|40)",
    R"(Muscle Score|1100|R|E1 MSEBV|MuscleScore|57)",
    R"((empty)|0|R|E1S MSEBV|MuscleScoreSort|58)",
    R"(Muscle Depth|1100|R|E1 MDEBV|MuscleDepth|55)",
    R"((empty)|0|R|E1S MDEBV|MuscleDepthSort|56)",
    R"(Backfat|1000|R|E1 BFEBV|Backfat|43)",
    R"((empty)|0|R|E1S BFEBV|BackfatSort|44)",
    R"(Beef Value / Lamb Value|1000|R|E0 BV|BeefValue|45)",
    R"((empty)|0|R|E0S BV|BeefValueSort|46)",
    R"(Prod. Value|1000|R|E0 PV|ProdValue|59)",
    R"((empty)|0|R|E0S PV|ProdValueSort|60)",
    R"(Enterprise|1200|L|StockTypes.STName|Enterprise|61)",
    R"(F.Status|1000|L|Q.FertilityStatus|FertilityStatus|62)",
    R"(First Calved Comment / First Lambed Comment|1300|L|Q.FirstCalvedComment|FirstCalvedComment|127)",
    R"(F.Calved / F.Lambed|900|C|DN FirstCalvedDate|FCalved|128)",
    R"((empty)|0|C|DNS FirstCalvedDate|FCalvedSort|129)",
    R"(F.Weight|900|R|W FirstLWeight|FWeight|63)",
    R"((empty)|0|R|WS FirstLWeight|FWeightSort|64)",
    R"(F Wgt Comment|1300|L|Q.FirstLWeightComment|FWeightComment|65)",
    R"(F Wgt Date|900|C|DT FirstLWeightDate|FWeightDate|66)",
    R"((empty)|0|C|DS FirstLWeightDate|FWeightDateSort|67)",
    R"(Gen.Dam EarTag|ET|L|Q.GenDamEarTag|GenDamEarTag|68)",
    R"(GD.Code|900|L|Q.GenDamMgtCode|GDCode|69)",
    R"(GD.Ped.Name|1800|R|R40 GenDamPedName|GDPedName|70)",
    R"(GD.Ped.No.|900|L|Q.GenDamPedNo|GDPedNo|71)",
    R"(Group|1200|L|Q.SLGDesc|[Group]|72)",
    R"(Health Status|1000|L|Livestock.LSHealthInd|HealthStatus|73)",
    R"(In Calf / In Lamb|600|L|YN InCalf|InCalf|74)",
    R"(Lact No. / S No.|800|R|Q.LactNo|LactNo|75)",
    R"(Calved / Lambed|900|C|DN LastCalvedDate|LCalved|77)",
    R"((empty)|0|C|DNS LastCalvedDate|LCalvedSort|78)",
    R"(Calved Comment / Lambed Comment|1300|L|Q.LastCalvedComment|LastCalvedComment|76)",
    R"(Fert Action|1000|L|Q.LastFertAction|LastFertAction|79)",
    R"(Fert Comment|1300|L|Q.LastFertComment|LastFertComment|80)",
    R"(Fert|900|C|iif(Q.LastFertDate <> #Z#,format(Q.LastFertDate,'dd/mm/yy'),'')|LFert|81)",
    R"((empty)|0|C|clng(iif(Q.LastFertDate <> #Z#,cdate(Q.LastFertDate),0))|LFertSort|82)",
    R"(C.Count|900|R|Q.LastRecordingCellCount|LRecCellCount|134)",
    R"((empty)|0|R|RF LastRecordingCellCount ###0|LRecCellCountSort|135)",
    R"(L.Rec|900|C|Q.LastRecordingDate|LRecDate|136)",
    R"((empty)|0|C|Q.LastRecordingDateSort|LRecDateSort|137)",
    R"(Fat (%)|900|R|Q.LastRecordingFat|LRecFat|138)",
    R"((empty)|0|R|RF LastRecordingFat ###0.00|LRecFatSort|139)",
    R"(Protein (%)|900|R|Q.LastRecordingProtein|LRecProtein|140)",
    R"((empty)|0|R|RF LastRecordingProtein ###0.00|LRecProteinSort|141)",
    R"(Yield (kg)|900|R|Q.LastRecordingYield|LRecYield|142)",
    R"((empty)|0|R|RF LastRecordingYield ###0.00|LRecYieldSort|143)",
    R"(Wean|900|C|DD LastWeanedDate|LWeaned|83)",
    R"((empty)|0|C|DDS LastWeanedDate|LWeanedSort|84)",
    R"(Comment|1200|L|Q.XLSComment|Comment|85)",
    R"((empty)|0|R|Q.XLSIDNo|LSIDNo|86)",
    R"(Type|450|L|Q.XLSIDType|Type|87)",
    R"(Meat Q|900|C|DT MeatQuarantine|MeatQ|88)",
    R"((empty)|0|C|Q.MeatQuarantineSort|MeatQSort|89)",
    R"(Milk Q|900|C|DT MilkQuarantine|MilkQ|90)",
    R"((empty)|0|C|Q.MilkQuarantineSort|MilkQSort|91)",
    R"(M.Status|900|L|iif(Q.MilkStatus = 'M','In Milk',iif(Q.MilkStatus = 'D','Dry',''))|MilkStatus|92)",
    R"(Line No|900|L|Q.XLSMROID|MROID|161)",
    R"(Bull Calves / Ram Lambs|900|R|N0 NoBullCalves|BullCalves|130)",
    R"((empty)|0|R|N0S NoBullCalves|BullCalvesSort|162)",
    R"(Heifer Calves / Ewe Lambs|900|R|N0 NoHeiferCalves|HeiferCalves|131)",
    R"((empty)|0|R|N0S NoHeiferCalves|HeiferCalvesSort|163)",
    R"(Still Births|900|R|N0 NoStillBirths|StillBirths|132)",
    R"((empty)|0|R|N0S NoStillBirths|StillBirthsSort|133)",
    R"(Ped. Name|1800|R|R40 XLSPedName|PedName|97)",
    R"(Ped. No.|900|L|Q.XLSPedNo|PedNo|98)",
    R"(Pin No.|800|R|Livestock.LSDepRate|PinNo|102)",
    R"(On Doc No|1200|L|Q.OnDocNo|OnDocNo|95)",
    R"(P.Calved / P.Lambed|900|C|DN PrevCalvedDate|PCalved|145)",
    R"((empty)|0|C|DNS PrevCalvedDate|PCalvedSort|146)",
    R"(Prev Calved Comment / Prev Lambed Comment|1300|L|Q.PrevCalvedComment|PrevCalvedComment|144)",
    R"(P.(symbol)/Kg|900|R|''|PPKg|149)",
    R"((empty)|0|R|0|PPKgSort|150)",
    R"(P.Cell|900|R|''|PCellC|151)",
    R"((empty)|0|R|0|PCellCSort|152)",
    R"(P.DiM|900|R|''|PDIM|159)",
    R"((empty)|0|R|0|PDIMSort|160)",
    R"(P.Fat (%)|900|R|''|PFatPC|153)",
    R"((empty)|0|R|0|PFatPCSort|154)",
    R"(P.Kg/Day|900|R|''|PKgDay|155)",
    R"((empty)|0|R|0|PKgDaySort|156)",
    R"(P.Protein (%)|900|R|''|PProtPC|157)",
    R"((empty)|0|R|0|PProtPCSort|158)",
    R"(P.Yield|900|R|''|PYield|147)",
    R"((empty)|0|R|0|PYieldSort|148)",
    R"(Filing ID|900|R|iif(not isnull(Q.PurchInvID),Q.PurchInvID,'')|PurchInvID|99)",
    R"(Purch (symbol)|900|R|iif(not isnull(Q.PurchNet),format(Q.PurchNet,'CF'),'')|PurchNet|100)",
    R"((empty)|0|R|iif(not isnull(Q.PurchNet),ccur(Q.PurchNet),0)|PurchNetSort|101)",
    R"(On Transport|1200|L|Q.OnTransport|OnTransport|96)",
    R"(Sale Comment|1300|L|iif(not isnull(SaleData.InvBatchNo),SaleData.InvBatchNo,'')|SaleComment|103)",
    R"(Sale Doc No|1200|L|Q.OffDocNo|OffDocNo|93)",
    R"(Sale (symbol)|900|R|iif(not isnull(SaleData.InvNet),format(SaleData.InvNet,'CF'),'')|SaleNet|104)",
    R"((empty)|0|R|iif(not isnull(SaleData.InvNet),ccur(SaleData.InvNet),0)|SaleNetSort|105)",
    R"(Sale Transport|1200|L|Q.OffTransport|OffTransport|94)",
    R"(Sex|400|C|Q.Sex|SexCode|106)",
    R"(Sex Desc|800|L|Q.SexDesc|SexDesc|107)",
    R"(Sire EarTag|ET|L|Q.SireEarTag|SireEarTag|108)",
    R"(S.Code|900|L|Q.SireMgtCode|SCode|109)",
    R"(S.Ped.Name|1800|R|R40 SirePedName|SPedName|110)",
    R"(S.Ped.No.|900|L|Q.SirePedNo|SPedNo|111)",
    R"(Source|1200|L|Q.SourceName|Source|112)",
    R"(Status (BSPS)|1200|L|Q.BSPSDesc|StatusBSPS|113)",
    R"(Retained|900|C|DT BSPSRetained|BSPSRetained|114)",
    R"((empty)|0|C|Q.BSPSRetainedSort|BSPSRetainedSort|115)",
    R"(Status (Current)|1200|L|Q.CurrentStatus|StatusCurrent|116)",
    R"(Status (Fertility)|1200|L|Q.FertilityStatus|StatusFertility|117)",
    R"(Treat|600|L|YN TreatmentNeeded|TreatNeeded|118)",
    R"(Weight|900|R|W LWeight|Weight|119)",
    R"((empty)|0|R|WS LWeight|WeightSort|121)",
    R"(Wgt Comment|1300|L|Q.LWeightComment|LWeightComment|120)",
    R"(Wgt Date|900|C|DT LWeightDate|LWeightDate|122)",
    R"((empty)|0|C|DS LWeightDate|LWeightDateSort|123)",
    R"(Wgt Grade|1100|L|Q.LWeightGrade|WeightGrade|124)",
    R"(EID|1600|L|Livestock.LSEID|EID|164)",
    R"(Index|800|L|Livestock.LSDepType|SheepIndex|165)",
    R"((empty)|0|L|'A' & Right('(six spaces)' & Q.XLSMgtCode,6)|CodeSort|255)",
    R"((empty)|0|L|Q.XLSEarTagSort|EarTagSort|256)",
    R"(D.Breed|800|L|Q.DamBrdCode|DamBrdCode|327)",
    R"(D.Breed|1400|L|Q.DamBrdDesc|DamBrdDesc|328)",
    R"(S.Breed|800|L|Q.SireBrdCode|SireBrdCode|331)",
    R"(S.Breed|1400|L|Q.SireBrdDesc|SireBrdDesc|332)",
    R"(GD.Breed|800|L|Q.GenDamBrdCode|GenDamBrdCode|329)",
    R"(GD.Breed|1400|L|Q.GenDamBrdDesc|GenDamBrdDesc|330)",
};

// A line's position in the table is its field number, and the other tables refer to fields by that
// number. The check catches an added or lost line but not two lines swapped. A line put in the
// middle renumbers the ones after it, and one added at the end would run into 174, the first
// client field.
static_assert(std::size(kAnimalColumnDefs) == CReportingModule::kAnimalFieldCount);

// The column definitions of the client fields 174 to 214, one line per field
// number in number order: caption|width|alignment|formula|alias.  CF is the
// money format.  Field 174, the client's number, is the hidden identity
// column; 209/210 and 211/212 are display/sort pairs.
const char* const kClientColumnDefs[] = {
    R"((empty)|0|R|Customers.NAID|NAID)",
    R"(Code|900|L|Customers.NAUserRef|NAUserRef)",
    R"(Type|700|L|Customers.NARecType|NARecType)",
    R"(Seq|500|L|Customers.NASeq|NASeq)",
    R"(Contact|2500|L|Customers.NAName|NAName)",
    R"(Name/Business|3000|L|Customers.NABusName|NABusName)",
    R"(Address 1|1800|L|Customers.NAAdd1|NAAdd1)",
    R"(Address 2|1800|L|Customers.NAAdd2|NAAdd2)",
    R"(Village|1400|L|Customers.NAVillage|NAVillage)",
    R"(Town|1400|L|Customers.NATown|NATown)",
    R"(County|1400|L|Customers.NACounty|NACounty)",
    R"(Post Code|1000|L|Customers.NAPostCode|NAPostCode)",
    R"(Work Tel|1400|L|Customers.NAWorkTel|NAWorkTel)",
    R"(Home Tel|1400|L|Customers.NAHomeTel|NAHomeTel)",
    R"(Mobile|1400|L|Customers.NAMobileTel|NAMobileTel)",
    R"(Mobile 2|1400|L|Customers.NAMobileTel2|NAMobileTel2)",
    R"(Mobile 3|1400|L|Customers.NAMobileTel3|NAMobileTel3)",
    R"(Fax|1400|L|Customers.NAFaxTel|NAFaxTel)",
    R"(E-Mail|2200|L|Customers.NAEMailAdd|NAEMailAdd)",
    R"(Bank|1600|L|Customers.NABankName|NABankName)",
    R"(Sort Code|900|L|Customers.NASortCode|NASortCode)",
    R"(Account No|1200|L|Customers.NAAccNo|NAAccNo)",
    R"(Auto Ref|1000|L|Customers.NAAutoRef|NAAutoRef)",
    R"(Account Name|1800|L|Customers.NAAccName|NAAccName)",
    R"(Beneficiary Ref|1600|L|Customers.NABeneRef|NABeneRef)",
    R"(Debit Card|1600|L|Customers.NADebitCard|NADebitCard)",
    R"(VAT No|1300|L|Customers.NAVATNo|NAVATNo)",
    R"(Holding No|1300|L|Customers.NAMAFFHold|NAMAFFHold)",
    R"(Country|700|C|Customers.NACountryCode|NACountryCode)",
    R"(FABBL|1200|L|Customers.NAFABBL|NAFABBL)",
    R"(ACCS|1200|L|Customers.NAACCS|NAACCS)",
    R"(Organic|1200|L|Customers.NAOrganic|NAOrganic)",
    R"(Other Ref|1200|L|Customers.NAOtherRef|NAOtherRef)",
    R"(Comment|2200|L|Customers.NAComment|NAComment)",
    R"(Group|1400|L|iif(isnull(StockLocGroup.SLGDesc),'',StockLocGroup.SLGDesc)|NAGroupDesc)",
    R"(Cost|900|R|format(Customers.NACost,'CF')|NACost)",
    R"((empty)|0|R|ccur(Customers.NACost)|NACostSort)",
    R"(Discount|900|R|format(Customers.NADiscount,'###0.00')|NADiscount)",
    R"((empty)|0|R|csng(Customers.NADiscount)|NADiscountSort)",
    R"(Inv.Type|900|R|Customers.NAInvType|NAInvType)",
    R"(Status|1000|L|iif(Customers.NAStatus = 'R','Retired',iif(Customers.NAStatus = 'N','Non-Active','Active'))|NAStatusDesc)",
};
// Holds the table to 41 lines, 174 to 214. ClientDefinition subtracts 174 from the field number to
// index it, so field 179 reads entry 5 (counted from 0), Name/Business.
static_assert(std::size(kClientColumnDefs) == CReportingModule::kAddInfoFirstField - CReportingModule::kClientIDField);

// The additional-information fields: 24 of them, field n shown by 213 + 2n
// and sorted by the next number.
constexpr std::int32_t kAddInfoFirst = CReportingModule::kAddInfoFirstField, kAddInfoLast = CReportingModule::kAddInfoLastField;
// 215 + 2 * 24 - 1 = 262. The delivery addresses start at 263 as a fixed number, so a change to
// the count of additional-information fields stops the build here instead of letting the two
// ranges overlap or leave a gap.
static_assert(kAddInfoLast == 262);
// The delivery addresses: five blocks of fourteen from 263, filled after the
// query (their formula a placeholder), each position a client-record field.
constexpr std::int32_t kDeliveryFirst = 263, kDeliveryLast = 332;
// One position of a delivery address block. The caption goes into the column header, the
// description into the Choose list, and the field name becomes the end of the column's alias. The
// width is in twips.
struct DeliveryPart {
    const char* caption;
    const char* field;
    const char* description;
    int width;
};
// The order is part of the field numbering: position k of block b (both from 0) is field 263 + 14
// * b + k. Moving an entry would make a saved identifier stand for another column. The 14 is also
// written out in ClientDefinition and BuildClientAvailableFields.
const DeliveryPart kDeliveryParts[14] = {
    {"Name", "NAName", "Name", 2000},          {"Add 1", "NAAdd1", "Address 1", 1800},
    {"Add 2", "NAAdd2", "Address 2", 1800},    {"Village", "NAVillage", "Village", 1400},
    {"Town", "NATown", "Town", 1400},          {"County", "NACounty", "County", 1400},
    {"Post Code", "NAPostCode", "Post Code", 1000}, {"Work Tel", "NAWorkTel", "Work Tel", 1400},
    {"Home Tel", "NAHomeTel", "Home Tel", 1400},    {"Mobile", "NAMobileTel", "Mobile", 1400},
    {"Mobile 2", "NAMobileTel2", "Mobile 2", 1400}, {"Mobile 3", "NAMobileTel3", "Mobile 3", 1400},
    {"Fax", "NAFaxTel", "Fax", 1400},          {"E-Mail", "NAEmailAdd", "E-Mail", 2200},
};

// A client field's identifier in saved definitions: clear of every animal
// field's.
QString ClientFieldIdentifier(std::int32_t no)
{
    // Animal identifiers reach "332", which is also the highest client field number, so a bare
    // number would clash: animal field 171 already has identifier "332". Adding 1000 gives the
    // client fields "1174" to "1332".
    return QString::number(1000 + no);
}

// The definition text of a client field (no = 174 to 332), without its
// identifier; empty for a number outside them.
QString ClientDefinition(std::int32_t no)
{
    // The table line has five parts and the flag is added as the sixth; BuildFieldCatalogue then
    // adds the identifier as the seventh.
    if (no >= CReportingModule::kClientIDField && no < kAddInfoFirst) {
        QString def = QString::fromUtf8(kClientColumnDefs[no - CReportingModule::kClientIDField]);
        // The quotes are part of the search text, so the format literal is replaced and not the
        // letters CF inside some other word.
        def.replace(QStringLiteral("'CF'"), QLatin1Char('\'') + xavora::g->strCurFormat + QLatin1Char('\''));
        // Field 174 becomes "|0|R|Customers.NAID|NAID|0": the caption is empty but its separator
        // stays, so the part numbers hold.
        def.replace(QStringLiteral("(empty)"), QString());
        return def + QStringLiteral("|0");
    }
    if (no >= kAddInfoFirst && no <= kAddInfoLast) {
        // Two field numbers share one n: 217 and 218 both give 2, as (217 - 215) / 2 + 1 and (218
        // - 215) / 2 + 1 in whole-number division. The even offset is the shown column, the odd
        // one its sort companion.
        const int n = (no - kAddInfoFirst) / 2 + 1;
        const QString field = QStringLiteral("Customers_AddInfo.CAIF") + QString::number(n);
        if ((no - kAddInfoFirst) % 2 == 0)
            return QStringLiteral("Add.Info %1|1500|L|%2|CAIF%1|0").arg(n).arg(field);
        // The companion reads the same table column under an alias of its own, with an empty
        // caption and width 0.
        return QStringLiteral("|0|L|%2|CAIF%1Sort|0").arg(n).arg(field);
    }
    if (no >= kDeliveryFirst && no <= kDeliveryLast) {
        // Field 280 is 17 past the start: 17 / 14 + 1 gives block 2 and 17 % 14 gives position 3,
        // Village. The result is "Del.2 Village|1400|L|''|Del2NAVillage|1".
        const int n = 1 + (no - kDeliveryFirst) / 14;
        const DeliveryPart& part = kDeliveryParts[(no - kDeliveryFirst) % 14];
        // The first arg fills both places marked %1, so the block number lands in the caption and
        // in the alias. Without it in the alias, the five blocks would give the same column names.
        return QStringLiteral("Del.%1 %2|%3|L|''|Del%1%4|1")
            .arg(n)
            .arg(QString::fromUtf8(part.caption))
            .arg(part.width)
            .arg(QString::fromUtf8(part.field));
    }
    return {};
}

// The categories and rows of the Choose list in client-list mode.
struct ClientCategory {
    // Heading codes share the Code column with field numbers. They start at 515 here and at 500
    // for animals, above the highest field number 332, so the code alone tells a heading from a
    // field.
    std::int32_t code;
    // Three letters, because a category code is these plus three digits and has to fit the six
    // characters of the Catagory column.
    const char* letters;
    const char* name;
    // The order of the numbers sets the order of the rows within the category, because the digits
    // are counted up along it: in "CUA" field 179 gets 001 and field 178 gets 002.
    std::vector<std::int32_t> fields;
};
// Fields 174, 210 and 212 are absent: they are the hidden identity column and two sort companions.
// The numbers must lie in 174 to 214, since they index kClientFieldDescriptions once 174 is taken
// off.
const ClientCategory kClientCategories[] = {
    {515, "CUA", "Client", {179, 178, 175, 176, 177, 214, 208, 213, 207}},
    {516, "CUB", "Address", {180, 181, 182, 183, 184, 185, 202}},
    {517, "CUC", "Telephone and E-Mail", {186, 187, 188, 189, 190, 191, 192}},
    {518, "CUD", "Bank and Terms", {193, 194, 195, 196, 197, 198, 199, 209, 211}},
    {519, "CUE", "References", {200, 201, 203, 204, 205, 206}},
};
// Indexed by field number less 174, so field 211 is entry 37, "Discount". The empty texts belong
// to the three fields that the categories leave out.
const char* const kClientFieldDescriptions[] = {
    "",            "Code",          "Customer Type", "Sequence",      "Contact",        "Name/Business",
    "Address 1",   "Address 2",     "Village",       "Town",          "County",         "Post Code",
    "Work Tel",    "Home Tel",      "Mobile",        "Mobile 2",      "Mobile 3",       "Fax",
    "E-Mail",      "Bank Name",     "Sort Code",     "Account No",    "Auto Ref",       "Account Name",
    "Beneficiary Ref", "Debit Card", "VAT No",       "Holding No",    "Country",        "FABBL",
    "ACCS",        "Organic",       "Other Ref",     "Comment",       "Group",          "Cost",
    "",            "Discount",      "",              "Invoice Type",  "Status",
};
// Both tables are indexed by the same offset, so a client column added to one without the other
// stops the build.
static_assert(std::size(kClientFieldDescriptions) == std::size(kClientColumnDefs));
// The delivery number is the first of five: the address blocks take 521 to 525.
constexpr std::int32_t kAddInfoCategory = 520, kDeliveryCategory = 521;

// The formula of a shorthand word over the column x of Q (a format given
// with the word is not needed: the figures come in their own picture).
QString ExpandShorthand(const QString& word, const QString& x)
{
    // The "Q." written here is not the final name: BuildFieldCatalogue later swaps it for the name
    // of the report query. A new word has to be added to the pattern in that method as well; a
    // word known there but not here would give an empty formula.
    const QString q = QStringLiteral("Q.") + x;
    // DT, DN and DD differ in their test for a missing date: an empty text, a null, or whatever is
    // not a date. The word chosen has to fit how the column marks a missing value. "DT DueDate"
    // becomes iif(Q.DueDate <> '',format(Q.DueDate,'dd/mm/yy'),'').
    if (word == u"DT") return QStringLiteral("iif(%1 <> '',format(%1,'dd/mm/yy'),'')").arg(q);
    // The companion turns the date into a whole day number, because texts that begin with the day
    // would sort by day of the month, "01/02" before "15/01". A missing date gives 0.
    if (word == u"DS") return QStringLiteral("clng(iif(%1 <> '',cdate(%1),0))").arg(q);
    if (word == u"DN") return QStringLiteral("iif(not isnull(%1),format(%1,'dd/mm/yy'),'')").arg(q);
    if (word == u"DNS") return QStringLiteral("clng(iif(not isnull(%1),cdate(%1),0))").arg(q);
    if (word == u"DD") return QStringLiteral("iif(isdate(%1),format(%1,'dd/mm/yy'),'')").arg(q);
    if (word == u"DDS") return QStringLiteral("clng(iif(isdate(%1),cdate(%1),0))").arg(q);
    // A zero weight is shown as blank. BuildFieldCatalogue replaces 'wf' with a format of one or
    // two decimals.
    if (word == u"W") return QStringLiteral("iif(%1 <> 0,format(%1,'wf'),'')").arg(q);
    if (word == u"WS") return QStringLiteral("cdbl(%1)").arg(q);
    if (word == u"E0") return QStringLiteral("format(%1,'###0')").arg(q);
    // A missing figure sorts as 999, after the figures below that number; 0 would have put it
    // among the real zeros.
    if (word == u"E0S") return QStringLiteral("iif(isnumeric(%1),clng(%1),999)").arg(q);
    if (word == u"E1") return QStringLiteral("format(%1,'###0.0')").arg(q);
    // The sort companions of the one-decimal figures and of the recording
    // figures hold numbers, so that they sort as numbers and not as texts
    // ("10.0" before "9.5").
    if (word == u"E1S") return QStringLiteral("iif(isnumeric(%1),cdbl(format(%1,'###0.0')),999)").arg(q);
    // The recording figures come from the selection as texts in their own
    // picture (f), which a second formatting would give back unchanged.
    if (word == u"RF") return QStringLiteral("cdbl(iif(%1 <> '',%1,0))").arg(q);
    // Keeps the last 40 characters, so a longer name loses its beginning.
    if (word == u"R40") return QStringLiteral("Right(%1,40)").arg(q);
    if (word == u"YN") return QStringLiteral("iif(%1,'Yes','No')").arg(q);
    // The count is compared as a text: '0' is shown as blank and other values pass unchanged. The
    // companion N0S turns an empty count into 0 so that clng gets a number.
    if (word == u"N0") return QStringLiteral("iif(%1 = '0','',%1)").arg(q);
    if (word == u"N0S") return QStringLiteral("clng(iif(%1 <> '',%1,0))").arg(q);
    return {};
}

// The comparison is on the whole part, so the mark inside a longer text would stay as written.
QString Unmarked(const QString& part)
{
    return part == u"(empty)" ? QString() : part;
}

// Where a field row of the Choose list goes and when it is offered.
enum class Offer { Always, CattleOnly, SheepOnly, CattleIrish, CattleLineNo };

// One field of the Choose list. Its category code is the letters followed by the digits, so field
// 80 is "AAA008" for cattle and "AAA009" for sheep. A row without a sheep text uses its cattle
// text and digits for both.
struct FieldRow {
    std::int32_t field;
    const char* letters;
    const char* cattleDigits;
    const char* cattleDesc;
    // Set together with sheepDesc or left null together with it: the code tests sheepDesc and then
    // reads these digits.
    const char* sheepDigits;      // nullptr: as for cattle
    const char* sheepDesc;
    Offer offer;
};

// A heading is filed under its letters and "000", which puts it ahead of its fields, numbered from
// "001", when the codes are sorted as text.
struct CategoryRow {
    std::int32_t code;
    const char* letters;
    const char* name;
    // The field rows under a heading with this mark are CattleOnly as well, so a sheep list shows
    // neither. The two have to be kept in step, or a sheep list would hold fields without their
    // heading.
    bool cattleOnly;
};

const CategoryRow kCategories[] = {
    {500, "AAA", "Basic Animal", false},        {501, "AAD", "Dam", false},
    {502, "AAG", "Genetic Dam", false},         {503, "AAS", "Sire", false},
    {504, "ABA", "Advanced Animal", false},     {505, "EEE", "EBV Details", true},
    {506, "FFF", "Source Details", false},      {507, "GGG", "Destination Details", false},
    {508, "KKK", "Weight Details", false},      {509, "MFC", "Fertility (Current)", false},
    {510, "MFP", "Fertility (Previous)", false},{511, "MLC", "Current Lactation", true},
    {512, "MLP", "Previous Lactation", true},   {513, "QQQ", "Quarantine Status", false},
    {514, "SSS", "BSPS Status", true},
};

// The description is the key by which AssignFieldCategories finds a row's code. It must therefore
// be unique among these rows, the sheep texts and the category names, and fit the 32 characters of
// the Description column, since BuildAvailableFields hands it over uncut. Gaps in the digits do
// not matter, because they serve for order and not for position.
const FieldRow kFieldRows[] = {
    {136, "AAA", "001", "Filing ID", nullptr, nullptr, Offer::Always},
    {10, "AAA", "002", "Code", nullptr, nullptr, Offer::Always},
    {38, "AAA", "003", "EarTag", nullptr, nullptr, Offer::Always},
    {115, "AAA", "004", "Pedigree Name", nullptr, nullptr, Offer::Always},
    {116, "AAA", "005", "Pedigree Number", nullptr, nullptr, Offer::Always},
    {28, "AAA", "006", "Date of Birth", nullptr, nullptr, Offer::Always},
    {0, "AAA", "007", "Age", nullptr, nullptr, Offer::Always},
    {80, "AAA", "008", "Lactation No.", "009", "Season No.", Offer::Always},
    {8, "AAA", "010", "Breed Code", nullptr, nullptr, Offer::Always},
    {9, "AAA", "011", "Breed", nullptr, nullptr, Offer::Always},
    {12, "AAA", "012", "Colour Code", nullptr, nullptr, Offer::CattleIrish},
    {11, "AAA", "013", "Colour", nullptr, nullptr, Offer::CattleIrish},
    {145, "AAA", "014", "Sex Code", nullptr, nullptr, Offer::Always},
    {146, "AAA", "015", "Sex Desc", nullptr, nullptr, Offer::Always},
    {77, "AAA", "016", "Group", nullptr, nullptr, Offer::Always},
    {100, "AAA", "017", "Comment", nullptr, nullptr, Offer::Always},
    {78, "AAA", "018", "Health Status", nullptr, nullptr, Offer::SheepOnly},
    {14, "AAD", "001", "Dam EarTag", nullptr, nullptr, Offer::Always},
    {15, "AAD", "002", "Dam Code", nullptr, nullptr, Offer::Always},
    {16, "AAD", "003", "Dam Ped. Name", nullptr, nullptr, Offer::Always},
    {17, "AAD", "004", "Dam Ped. No", nullptr, nullptr, Offer::Always},
    {168, "AAD", "005", "Dam Breed Code", nullptr, nullptr, Offer::Always},
    {169, "AAD", "006", "Dam Breed", nullptr, nullptr, Offer::Always},
    {74, "AAG", "001", "Gen Dam Code", nullptr, nullptr, Offer::Always},
    {73, "AAG", "002", "Gen Dam EarTag", nullptr, nullptr, Offer::Always},
    {75, "AAG", "003", "Gen Dam Ped. Name", nullptr, nullptr, Offer::Always},
    {76, "AAG", "004", "Gen Dam Ped. No", nullptr, nullptr, Offer::Always},
    {172, "AAG", "005", "Gen Dam Breed Code", nullptr, nullptr, Offer::Always},
    {173, "AAG", "006", "Gen Dam Breed", nullptr, nullptr, Offer::Always},
    {148, "AAS", "001", "Sire Code", nullptr, nullptr, Offer::Always},
    {147, "AAS", "002", "Sire EarTag", nullptr, nullptr, Offer::Always},
    {149, "AAS", "003", "Sire Ped. Name", nullptr, nullptr, Offer::Always},
    {150, "AAS", "004", "Sire Ped. No", nullptr, nullptr, Offer::Always},
    {170, "AAS", "005", "Sire Breed Code", nullptr, nullptr, Offer::Always},
    {171, "AAS", "006", "Sire Breed", nullptr, nullptr, Offer::Always},
    {164, "ABA", "001", "EID", nullptr, nullptr, Offer::Always},
    {63, "ABA", "002", "Enterprise", nullptr, nullptr, Offer::Always},
    {102, "ABA", "003", "Enterprise Type", nullptr, nullptr, Offer::Always},
    {155, "ABA", "004", "Status (Current)", nullptr, nullptr, Offer::Always},
    {24, "ABA", "005", "Days On Farm", nullptr, nullptr, Offer::Always},
    {117, "ABA", "006", "Pin Number", nullptr, nullptr, Offer::CattleOnly},
    {13, "ABA", "007", "Condition Score", nullptr, nullptr, Offer::CattleOnly},
    {108, "ABA", "008", "MRO Line Number", nullptr, nullptr, Offer::CattleLineNo},
    {165, "ABA", "009", "Index", nullptr, nullptr, Offer::SheepOnly},
    {39, "EEE", "001", "Birth Weight", nullptr, nullptr, Offer::CattleOnly},
    {41, "EEE", "002", "Gestation Length", nullptr, nullptr, Offer::CattleOnly},
    {43, "EEE", "003", "Calving Ease", nullptr, nullptr, Offer::CattleOnly},
    {45, "EEE", "005", "Calving Value", nullptr, nullptr, Offer::CattleOnly},
    {47, "EEE", "007", "200 Day Maternal", nullptr, nullptr, Offer::CattleOnly},
    {49, "EEE", "008", "200 day Growth", nullptr, nullptr, Offer::CattleOnly},
    {51, "EEE", "009", "400 day Growth", nullptr, nullptr, Offer::CattleOnly},
    {53, "EEE", "010", "Muscle Score", nullptr, nullptr, Offer::CattleOnly},
    {55, "EEE", "011", "Muscle Depth", nullptr, nullptr, Offer::CattleOnly},
    {57, "EEE", "012", "Fat Depth", nullptr, nullptr, Offer::CattleOnly},
    {59, "EEE", "013", "Beef Value", nullptr, nullptr, Offer::CattleOnly},
    {61, "EEE", "015", "Production Value", nullptr, nullptr, Offer::CattleOnly},
    {151, "FFF", "001", "Source", nullptr, nullptr, Offer::Always},
    {4, "FFF", "002", "Age At Source", nullptr, nullptr, Offer::Always},
    {137, "FFF", "003", "Purchase Price (Net)", nullptr, nullptr, Offer::Always},
    {20, "FFF", "004", "Date On Farm", nullptr, nullptr, Offer::Always},
    {118, "FFF", "005", "On Doc No", nullptr, nullptr, Offer::Always},
    {139, "FFF", "006", "On Transport", nullptr, nullptr, Offer::Always},
    {25, "GGG", "001", "Destination", nullptr, nullptr, Offer::Always},
    {142, "GGG", "002", "Sale Price (Net)", nullptr, nullptr, Offer::Always},
    {18, "GGG", "003", "Date Off Farm", nullptr, nullptr, Offer::Always},
    {141, "GGG", "004", "Sale Doc No", nullptr, nullptr, Offer::Always},
    {144, "GGG", "005", "Sale Transport", nullptr, nullptr, Offer::Always},
    {140, "GGG", "006", "Sale Comment", nullptr, nullptr, Offer::Always},
    {68, "KKK", "001", "First Weight", nullptr, nullptr, Offer::Always},
    {71, "KKK", "002", "First Weight Date", nullptr, nullptr, Offer::Always},
    {70, "KKK", "003", "First Weight Comment", nullptr, nullptr, Offer::Always},
    {158, "KKK", "004", "Weight", nullptr, nullptr, Offer::Always},
    {161, "KKK", "005", "Weight Date", nullptr, nullptr, Offer::Always},
    {160, "KKK", "006", "Weight Comment", nullptr, nullptr, Offer::Always},
    {163, "KKK", "007", "Weight Grade", nullptr, nullptr, Offer::Always},
    {26, "KKK", "008", "DLWG", nullptr, nullptr, Offer::Always},
    {32, "KKK", "009", "Dead Weight", nullptr, nullptr, Offer::Always},
    {35, "KKK", "010", "Dead Weight Date", nullptr, nullptr, Offer::Always},
    {34, "KKK", "011", "Dead Weight Comment", nullptr, nullptr, Offer::Always},
    {37, "KKK", "012", "Dead Weight Grade", nullptr, nullptr, Offer::Always},
    {81, "MFC", "001", "Last Calved", "002", "Last Lambed", Offer::Always},
    {83, "MFC", "004", "Calved Comment", "005", "Lambed Comment", Offer::Always},
    {22, "MFC", "007", "Days From Last Calved", "008", "Days From Last Lambed", Offer::Always},
    {86, "MFC", "009", "Last Fertility Date", nullptr, nullptr, Offer::Always},
    {84, "MFC", "010", "Last Fertility Action", nullptr, nullptr, Offer::Always},
    {85, "MFC", "011", "Last Fertility Comment", nullptr, nullptr, Offer::Always},
    {79, "MFC", "012", "In Calf", "013", "In Lamb", Offer::Always},
    {30, "MFC", "015", "Due Date", nullptr, nullptr, Offer::Always},
    {98, "MFC", "016", "Last Weaned Date", nullptr, nullptr, Offer::Always},
    {156, "MFC", "017", "Status (Fertility)", nullptr, nullptr, Offer::Always},
    {66, "MFP", "001", "First Calved", "002", "First Lambed", Offer::Always},
    {65, "MFP", "004", "First Calved Comment", "005", "First Lambed Comment", Offer::Always},
    {119, "MFP", "007", "Previous Calved", "008", "Previous Lambed", Offer::Always},
    {121, "MFP", "010", "Previous Calved Comment", "011", "Previous Lambed Comment", Offer::Always},
    {109, "MFP", "013", "Total Bull Calves", "014", "Total Ram Lambs", Offer::Always},
    {111, "MFP", "015", "Total Heifer Calves", "016", "Total Ewe Lambs", Offer::Always},
    {113, "MFP", "017", "Total Still Births", nullptr, nullptr, Offer::Always},
    {90, "MLC", "001", "Last Recording Date", nullptr, nullptr, Offer::CattleOnly},
    {96, "MLC", "002", "Last Recording Yield", nullptr, nullptr, Offer::CattleOnly},
    {92, "MLC", "003", "Last Recording Fat", nullptr, nullptr, Offer::CattleOnly},
    {94, "MLC", "004", "Last Recording Protein", nullptr, nullptr, Offer::CattleOnly},
    {88, "MLC", "005", "Last Recording Cell Count", nullptr, nullptr, Offer::CattleOnly},
    {134, "MLP", "001", "Previous Lactation Yield", nullptr, nullptr, Offer::CattleOnly},
    {126, "MLP", "002", "Previous Lactation DiM", nullptr, nullptr, Offer::CattleOnly},
    {130, "MLP", "003", "Previous Lactation Kg/Day", nullptr, nullptr, Offer::CattleOnly},
    {122, "MLP", "004", "Previous Lactation (symbol)/Kg", nullptr, nullptr, Offer::CattleOnly},
    {128, "MLP", "005", "Previous Lactation Fat %", nullptr, nullptr, Offer::CattleOnly},
    {132, "MLP", "006", "Previous Lactation Protein %", nullptr, nullptr, Offer::CattleOnly},
    {124, "MLP", "007", "Previous Lactation Cell Count", nullptr, nullptr, Offer::CattleOnly},
    {103, "QQQ", "001", "Meat Quarantine", nullptr, nullptr, Offer::Always},
    {105, "QQQ", "002", "Milk Quarantine", nullptr, nullptr, Offer::Always},
    {107, "QQQ", "003", "Milk Status", nullptr, nullptr, Offer::CattleOnly},
    {157, "QQQ", "004", "Treatment Needed", nullptr, nullptr, Offer::Always},
    {152, "SSS", "001", "Status (BSPS)", nullptr, nullptr, Offer::CattleOnly},
    {153, "SSS", "002", "Retained (BSPS)", nullptr, nullptr, Offer::CattleOnly},
};

// The order in which the field rows are added to the Choose list.
const std::int32_t kFieldRowOrder[] = {
    0, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 168, 169, 18, 20, 22, 24, 25, 26, 28, 30, 32, 34, 35, 37, 49, 47,
    51, 57, 59, 39, 43, 45, 41, 55, 53, 61, 38, 63, 136, 65, 66, 68, 70, 71, 102, 73, 74, 75, 76, 172, 173, 77, 78,
    79, 80, 83, 81, 84, 85, 86, 90, 96, 92, 94, 88, 98, 100, 103, 105, 107, 108, 109, 111, 113, 141, 144, 118, 139,
    115, 116, 117, 121, 119, 134, 126, 130, 122, 128, 132, 124, 137, 140, 142, 145, 146, 147, 148, 149, 150, 170,
    171, 151, 152, 153, 155, 156, 157, 158, 160, 161, 163, 165, 164,
};

// Decides by subject and settings whether a row is shown. Client lists are built without this
// function, so "not cattle" means sheep here.
bool Offered(Offer offer, bool cattle)
{
    const auto& g = *xavora::g;
    switch (offer) {
    case Offer::Always: return true;
    case Offer::CattleOnly: return cattle;
    case Offer::SheepOnly: return !cattle;
    case Offer::CattleIrish: return cattle && g.g_strHomeCountry == u"I";
    case Offer::CattleLineNo: return cattle && (g.g_blnHMMROOutput || g.g_blnHMMROInput);
    }
    // Reached by a value that has no case above: a new Offer value not handled in the switch keeps
    // its rows out of the list.
    return false;
}

} // namespace

// Rebuilds the definitions for the present subject. They are finished texts with the currency, the
// ear-tag width and the query name already written in, so a changed setting shows after this has
// run again. Headers, widths and alignments that SetColumnDetails stored in the catalogue are lost
// with the old entries.
void CReportingModule::BuildFieldCatalogue()
{
    const auto& g = *xavora::g;
    // Both flags are false for a client list, so the animal entries then take the cattle captions
    // and the two-decimal weight format.
    const bool cattle = m_strLivestockType == kCattle;
    const bool sheep = m_strLivestockType == kSheep;
    // Tags of 14 characters still get the narrow column; 15 is the first length that gets 1900.
    const QString et = g.g_lngETagLength > 14 ? QStringLiteral("1900") : QStringLiteral("1500");
    const QString wf = cattle ? QStringLiteral("###0.0") : QStringLiteral("###0.00");
    const QString symbol = g.g_strCurSymbol.trimmed();
    // The date with serial number 0, written month first because Jet reads #...# literals that
    // way. Formulas with #Z# compare against it, so that an unset date is shown as blank and sorts
    // as 0.
    const QString zero = xavora::pf->DateToUSstr(vb::Date(0.0));
    const QString q = ReportQueryName() + QLatin1Char('.');
    // The pattern is anchored at both ends and needs a space after the word. A written-out formula
    // is therefore left alone, and "DNS PrevCalvedDate" is read as DNS and not as DN. The optional
    // third group takes in the format of an RF formula, which would otherwise not match.
    static const QRegularExpression shorthand(
        QStringLiteral("^(DT|DS|DN|DNS|DD|DDS|W|WS|E0|E0S|E1|E1S|R40|YN|N0|N0S|RF) (\\S+)(?: (\\S+))?$"));
    // The word boundary limits the swap to a Q that stands alone before a dot, so a longer name
    // that ends in Q is not touched.
    static const QRegularExpression qColumn(QStringLiteral("\\bQ\\."));

    // Clearing first also drops the client fields when the subject goes back to animals.
    m_dicColumnDefs.clear();
    for (std::int32_t no = 0; no < kAnimalFieldCount; ++no) {
        const QStringList p = QString::fromUtf8(kAnimalColumnDefs[no]).split(QLatin1Char('|'));
        QString caption = Unmarked(p[0]);
        // The spaces around the slash matter. "Days Calved / Days Lambed" is cut at position 11:
        // cattle get the 11 characters before it, sheep the text from 14 on. "P.(symbol)/Kg" has
        // no spaces there and stays whole.
        const int slash = caption.indexOf(QStringLiteral(" / "));
        if (slash >= 0) caption = sheep ? caption.mid(slash + 3) : caption.left(slash);
        caption.replace(QStringLiteral("(symbol)"), symbol);
        const QString width = p[1] == u"ET" ? et : p[1];
        QString formula = Unmarked(p[3]);
        const auto m = shorthand.match(formula);
        // The expansion has to come before the replacements below. It writes "Q." and, for the
        // word W, 'wf', which they then turn into the query name and the weight format.
        if (m.hasMatch()) formula = ExpandShorthand(m.captured(1), m.captured(2));
        formula.replace(QStringLiteral("'wf'"), QLatin1Char('\'') + wf + QLatin1Char('\''));
        formula.replace(QStringLiteral("'CF'"), QLatin1Char('\'') + g.strCurFormat + QLatin1Char('\''));
        formula.replace(QStringLiteral("#Z#"), QLatin1Char('#') + zero + QLatin1Char('#'));
        // Pads codes so that they sort by length before digits: code 9 gives "A     9" and code 12
        // gives "A    12", which puts 9 first, where the bare texts would put "12" before "9".
        formula.replace(QStringLiteral("(six spaces)"), QStringLiteral("      "));
        // Done last, when the shorthand formulas have their "Q." too. Q.AgeInDays becomes the
        // result of ReportQueryName followed by ".AgeInDays".
        formula.replace(qColumn, q);
        // Fields 122 to 135 are the previous-lactation figures, whose formulas are just '' or 0
        // and whose values are filled in after the query. The range is tied to their place in the
        // table: a line moved out of it would lose the flag and keep its placeholder value.
        const QString flag = no >= 122 && no <= 135 ? QStringLiteral("1") : QStringLiteral("0");
        // The table line has six parts. The flag goes in before the last one, so the identifier
        // becomes part 6 counted from 0, where GetFieldUniqueID and BuildFieldIdentifierMaps look
        // for it. The definition of field 22 ends in "|DaysFromCalve|0|125".
        m_dicColumnDefs[no] =
            QStringList{caption, width, p[2], formula, Unmarked(p[4]), flag, p[5]}.join(QLatin1Char('|'));
    }
    // Client lists add the client fields, their formulas over Customers
    // (Customers_AddInfo and StockLocGroup joined where a column reads them).
    if (!m_blnCustomers) return;
    // The animal entries stay in the map; client numbers start at 174 and overwrite none of them.
    // The loop runs from 174 to 332 without a gap, which holds as long as the three ranges in
    // ClientDefinition meet, at 214/215 and at 262/263.
    for (std::int32_t no = kClientIDField; no <= kDeliveryLast; ++no)
        m_dicColumnDefs[no] = ClientDefinition(no) + QLatin1Char('|') + ClientFieldIdentifier(no);
}

// At creation the catalogue holds animal fields only, so BuildFieldIdentifierMaps cannot take
// these from it. Without this step GetFieldEnumByID would give -1 for "1179" instead of 179.
void CReportingModule::BuildClientIdentifiers()
{
    // The client fields' identifiers are known whatever the subject, so that
    // a saved client definition reads its columns back.
    for (std::int32_t no = kClientIDField; no <= kDeliveryLast; ++no) {
        const QString id = ClientFieldIdentifier(no);
        m_dicFieldIDs[no] = id;
        // An identifier already in the map keeps its number, the same rule as for the animal
        // fields.
        if (!m_dicFieldNumbers.contains(id)) m_dicFieldNumbers.insert(id, no);
    }
}

// Fills the recordset that BuildAvailableFields has just opened. These rows get their category
// code as they are added, unlike the animal rows, so nothing is looked up by description and two
// rows may carry the same text, as names read from the data set can.
void CReportingModule::BuildClientAvailableFields()
{
    auto& rs = *m_rsAvailableFields;
    const auto add = [&rs](std::int32_t code, const QString& description, const QString& category) {
        rs.AddNew();
        rs.Fields(QStringLiteral("Code")) = vb::Variant(code);
        // Cut to the width of the Description column, since the names of additional-information
        // fields come from the data set and may be longer.
        rs.Fields(QStringLiteral("Description")) = vb::Variant(description.left(32));
        rs.Fields(QStringLiteral("Catagory")) = vb::Variant(category);
        rs.Update();
    };
    // Leading zeros make the text order of the codes equal to their number order: 7 gives "007",
    // and "010" comes after "009", where "10" would come before "9".
    const auto digits = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    for (const ClientCategory& c : kClientCategories) {
        const QString letters = QString::fromUtf8(c.letters);
        add(c.code, QString::fromUtf8(c.name), letters + QStringLiteral("000"));
        // The count starts again in each category, so the digits give a position within it and not
        // in the whole list.
        int n = 0;
        for (std::int32_t f : c.fields)
            add(f, QString::fromUtf8(kClientFieldDescriptions[f - kClientIDField]), letters + digits(++n));
    }
    // The additional-information fields the data set defines, by their own
    // names; a data set without them offers none.
    auto& dao = *xavora::DAO_ADO;
    const jet::DatabasePtr& db = xavora::g->DBDll;
    // Both tables are needed: the first gives the names, the second holds the values. With no open
    // data set the test on db ends the condition before the table look-ups run.
    if (db && dao.DBTempTableExists(db, QStringLiteral("Customers_AddInfo_Def")) &&
        dao.DBTempTableExists(db, QStringLiteral("Customers_AddInfo"))) {
        jet::TableDefPtr values = db->TableDefs(QStringLiteral("Customers_AddInfo"));
        QStringList present;
        for (long i = 0; i < values->Fields().Count(); ++i) present << values->Fields(i).Name();
        // Read in field-number order, which becomes the order of the rows in the list.
        jet::RecordsetPtr defs = db->OpenRecordset(
            QStringLiteral("SELECT CAIDFNo, CAIDFName FROM Customers_AddInfo_Def ORDER BY CAIDFNo"), jet::dbOpenSnapshot);
        // The heading is written at the first definition that is accepted, so a data set whose
        // definitions are refused one after the other gets no empty category.
        bool heading = false;
        int n = 0;
        for (; !defs->EOF_(); defs->MoveNext()) {
            const long no = vb::NzLng(defs->Fields(0).Value());
            // The upper limit is (262 - 215 + 1) / 2 = 24. Number 25 would give field 215 + 2 * 24
            // = 263, which is already the first delivery-address field.
            if (no < 1 || no > (kAddInfoLast - kAddInfoFirst + 1) / 2) continue;
            // A definition without its value column is passed over, because the field's formula
            // reads that column of Customers_AddInfo and the query would fail on a name that is
            // not there. Jet ignores case in names, and so does this test.
            if (!present.contains(QStringLiteral("CAIF") + QString::number(no), Qt::CaseInsensitive)) continue;
            if (!heading) {
                add(kAddInfoCategory, QStringLiteral("Additional Information"), QStringLiteral("CUF000"));
                heading = true;
            }
            QString name = vb::NzStr(defs->Fields(1).Value()).trimmed();
            // A blank name falls back to the caption that ClientDefinition gives the column.
            if (name.isEmpty()) name = QStringLiteral("Add.Info %1").arg(no);
            // Number 3 gives field 215 + 2 * 2 = 219; its sort companion 220 is not offered. The
            // digits count the accepted definitions and not their numbers, so if 1 and 3 are
            // accepted they get "CUF001" and "CUF002".
            add(static_cast<std::int32_t>(kAddInfoFirst + 2 * (no - 1)), name, QStringLiteral("CUF") + digits(++n));
        }
        defs->Close();
    }
    // The five delivery addresses.
    for (int block = 0; block < 5; ++block) {
        // After the client's own categories in the list's order.
        const QString letters = QStringLiteral("CU") + QChar(QLatin1Char('V').unicode() + block);
        // The blocks run from "CUV" to "CUZ" with codes 521 to 525. The fifth block uses the last
        // letter, so a sixth would need another scheme.
        add(kDeliveryCategory + block, QStringLiteral("Delivery Address %1").arg(block + 1), letters + QStringLiteral("000"));
        // The numbering mirrors the division in ClientDefinition: block 2 with k = 0 gives field
        // 263 + 28 = 291, listed as "Del.3 Name" under "CUX001".
        for (int k = 0; k < 14; ++k)
            add(kDeliveryFirst + 14 * block + k,
                QStringLiteral("Del.%1 %2").arg(block + 1).arg(QString::fromUtf8(kDeliveryParts[k].description)),
                letters + digits(k + 1));
    }
    // Adding rows leaves the cursor on the last one. The fixed categories above guarantee that
    // there are rows, so no test for an empty recordset is needed before the move.
    rs.MoveFirst();
}

// Makes a new recordset on each call. One that GetAvailableFieldsRS handed out earlier keeps its
// old rows, so a caller has to fetch it again after a change of subject.
void CReportingModule::BuildAvailableFields()
{
    using namespace jet::ado;
    auto rs = std::make_shared<Recordset>();
    // The columns are defined before Open, because an ADO recordset built in memory takes no new
    // fields once it is open.
    rs->Fields().Append(QStringLiteral("Code"), adBigInt);
    rs->Fields().Append(QStringLiteral("Description"), adChar, 32);
    rs->Fields().Append(QStringLiteral("Catagory"), adChar, 6);
    rs->Open();
    // Stored before the rows are added, because BuildClientAvailableFields and
    // AssignFieldCategories work on the member and not on this local pointer.
    m_rsAvailableFields = rs;
    if (m_blnCustomers) {
        BuildClientAvailableFields();
        return;
    }

    const bool cattle = m_strLivestockType == kCattle;
    // The headings go in first and the fields after them, both without a category code.
    // AssignFieldCategories sets the codes at the end, and they are what ties a field to its
    // heading.
    for (const CategoryRow& c : kCategories) {
        if (c.cattleOnly && !cattle) continue;
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(c.code);
        rs->Fields(QStringLiteral("Description")) = vb::Variant(QString::fromUtf8(c.name));
        rs->Update();
    }
    const QString symbol = xavora::g->g_strCurSymbol.trimmed();
    std::unordered_map<std::int32_t, const FieldRow*> byField;
    // The pointers stay valid because the table is static. If a field number stood in it twice,
    // the later row would win.
    for (const FieldRow& r : kFieldRows) byField[r.field] = &r;
    for (std::int32_t field : kFieldRowOrder) {
        // A number in the order list that has no row makes at() throw std::out_of_range, while a
        // row missing from the order list is left out without notice. A new field therefore needs
        // an entry in both tables.
        const FieldRow& r = *byField.at(field);
        if (!Offered(r.offer, cattle)) continue;
        // Client lists have returned above, so this is a choice between two subjects: field 81 is
        // "Last Calved" for cattle and "Last Lambed" for sheep, and field 38 is "EarTag" for both.
        QString desc = QString::fromUtf8(!cattle && r.sheepDesc ? r.sheepDesc : r.cattleDesc);
        // AssignFieldCategories makes the same replacement with the same trimmed symbol. If one of
        // the two changed alone, the row's text would no longer be found there.
        desc.replace(QStringLiteral("(symbol)"), symbol);
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(field);
        rs->Fields(QStringLiteral("Description")) = vb::Variant(desc);
        rs->Update();
    }
    AssignFieldCategories();
}

// A second pass over the rows that BuildAvailableFields wrote, which finds them by text and not by
// field number. The look-up is filled with the texts of both subjects whatever the present one is;
// a row carries just one of them, so "Last Calved" leads to "MFC001" and "Last Lambed" to
// "MFC002".
void CReportingModule::AssignFieldCategories()
{
    // Each row's code follows its exact description (a "%" in it is an
    // ordinary character): heading rows their letters and "000".
    QHash<QString, QString> codes;
    for (const CategoryRow& c : kCategories)
        codes.insert(QString::fromUtf8(c.name), QString::fromUtf8(c.letters) + QStringLiteral("000"));
    const QString symbol = xavora::g->g_strCurSymbol.trimmed();
    for (const FieldRow& r : kFieldRows) {
        const QString letters = QString::fromUtf8(r.letters);
        QString desc = QString::fromUtf8(r.cattleDesc);
        desc.replace(QStringLiteral("(symbol)"), symbol);
        codes.insert(desc, letters + QString::fromUtf8(r.cattleDigits));
        // Sheep texts go in as they stand, without the currency replacement made above for cattle
        // texts, so "(symbol)" may not be used in a sheep description.
        if (r.sheepDesc) codes.insert(QString::fromUtf8(r.sheepDesc), letters + QString::fromUtf8(r.sheepDigits));
    }
    auto& rs = *m_rsAvailableFields;
    // MoveFirst raises an error on an empty ADO recordset.
    if (rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        // Trimmed because adChar is a fixed-width type and may give the text back padded with
        // spaces.
        const QString desc = vb::NzStr(rs.Fields(QStringLiteral("Description")).Value()).trimmed();
        // The match is exact and case-sensitive. A row that is not found keeps its category unset,
        // and the pass goes on with the next one.
        const auto it = codes.constFind(desc);
        if (it != codes.constEnd()) {
            rs.Fields(QStringLiteral("Catagory")) = vb::Variant(*it);
            rs.Update();
        }
    }
    // The loop ends past the last row; this puts the cursor back on the first one for whoever
    // reads the list next.
    rs.MoveFirst();
}
