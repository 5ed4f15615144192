// EDI-DAP codes: treatment codes to stock-group names, diagnosis codes to the
// descriptions of the event items under which the reader records them.  The
// diagnosis descriptions are the farm software's Dutch texts, kept verbatim.
#include "libs/animals/imports/cImport_Functions.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <unordered_map>

namespace {

// Turns the codes of a treatment or diagnosis into text through two constant tables. A treatment
// code is converted to a number as a whole and looked up. A diagnosis code is first split at its
// dot: the part before it can settle the answer as mastitis, otherwise the part after it is the
// lookup key. A number that a table does not hold gives an empty text, while a diagnosis code of
// the wrong shape raises an error. The tables are built on first use and only read afterwards.
const std::unordered_map<std::int32_t, const char*>& treatmentGroups()
{
    // Codes 6 and 14 share one text, so a group name cannot be turned back into a single code.
    static const std::unordered_map<std::int32_t, const char*> table = {
        {1, "Vaccine"},      {2, "Antibiotic"},   {3, "Hormone"},        {4, "Vitamins & Minerals"},
        {5, "Wormer"},       {6, "Miscellaneous"}, {7, "Hoof Trimming"}, {8, "Operation"},
        {9, "Opsteken spa"}, {10, "Footbath"},    {11, "Spastift"},      {12, "Magnet"},
        {13, "Dry Off"},     {14, "Miscellaneous"},
    };
    return table;
}

// Diagnosis descriptions by sub code.
const std::unordered_map<std::int32_t, const char*>& diagnoses()
{
    // The numbering has gaps, such as 5, 7 and 10, and a code in a gap comes back as an empty
    // text. The entry for 97 holds curly quotes, so the texts must be decoded as UTF-8.
    static const std::unordered_map<std::int32_t, const char*> table = {
    {2, "IBR (virus) (ziek)"},
    {3, "Pinkengriep(virus)"},
    {4, "BVD(virus)(ziek)"},
    {6, "Pasteurella"},
    {8, "Rota (virus)"},
    {9, "Corona (virus)"},
    {11, "Salmonella (ziek)"},
    {12, "ParaTBC (ziek)"},
    {13, "Difterie"},
    {14, "Longworm"},
    {15, "Maagdarmwormen"},
    {16, "Leverbot"},
    {17, "Coccidiosis"},
    {20, "Opgelopen / Tympanie"},
    {22, "Lebmaag- / darmbloeding"},
    {23, "Ontsteking van het gewricht / Artritis"},
    {24, "Tussenklauwontsteking"},
    {26, "Stinkpoot"},
    {27, "Mortellaro / Italiaanse stinkpoot"},
    {28, "Zoolzweer"},
    {30, "Bevangenheid"},
    {31, "Luizen"},
    {32, "Schurft (mijten)"},
    {33, "Schimmel / Ringschurft / Trichofytie"},
    {34, "Runderhorzel"},
    {35, "Navelbreuk"},
    {36, "Bloeduitstorting / Haematoom"},
    {37, "Zonnebrand"},
    {40, "Geen groei(GG)"},
    {41, "E.coli (ECO)"},
    {42, "Klebsiella"},
    {44, "Streptococcus dysgalactiae(SDY)"},
    {45, "Streptococcus uberis (SUB)"},
    {46, "Streptococcus agalactiae(SAG)"},
    {49, "Cor.Bovis (CBB)"},
    {51, "Melkerskoorts / Leptospirose (ziek)"},
    {52, "Staartbeschadiging"},
    {53, "Mengcultuur (MGC)"},
    {54, "Gisten (GIS)"},
    {56, "Wratten"},
    {57, "Koepokken (pseudo-)"},
    {58, "Speenbetrapping"},
    {59, "Speenkloven"},
    {60, "Ontsteking rond geboorteweg (PVR)"},
    {61, "Ontsteking van geboorteweg / Vaginitis"},
    {62, "Nageboorte erop (> 24 uur)"},
    {63, "Vuilen (< 14 dgn, stinkt)"},
    {64, "Witvuilen (> 14 dgn, niet helder)"},
    {65, "Etterbaarmoeder / Pyometra"},
    {66, "Bruls / Cysteuze eierstok(ken)"},
    {67, "Anoestrus / Inactieve eierstokken"},
    {68, "Actieve eierstokken / Niet tochtig / Suboestrus"},
    {69, "Actief / Normaal cyclisch"},
    {70, "Lucht / urine in geboorteweg"},
    {72, "Vergroeiing Baarmoeder"},
    {73, "Lijfbieden / Potlijven / Prolapsus vaginae"},
    {74, "Hart(klep)ontsteking"},
    {79, "Melkziekte (Calcium tekort) (Ca)"},
    {80, "Kopziekte (Magnesium tekort) (Mg)"},
    {81, "Slepende melkziekte (energie tekort)"},
    {84, "Leververvetting"},
    {86, "Koper tekort(Cu)"},
    {87, "Kobalt tekort(Co)"},
    {88, "Selenium tekort(Se)"},
    {92, "Nitraatvergiftiging"},
    {93, "Navelontsteking"},
    {94, "Scherp-in"},
    {95, "Longontsteking / Bronchitis"},
    {96, "Diarree (Onbekend)"},
    {97, "Indigestie / “Van streek zijn”"},
    {98, "Blaas- / Nierontsteking"},
    {99, "Overig"},
    {100, "Onbekend"},
    {101, "Gebroken poot / Fractuur"},
    {102, "Ontsteking rond het gewricht / Peri-artritis"},
    {103, "Wandzweer"},
    {104, "Spierbeschadiging"},
    {105, "Zenuwbeschadiging"},
    {106, "Afwijkende ligging"},
    {107, "Afzagen"},
    {108, "Baarmoederdraaiing / Torsio uteri"},
    {109, "Baarmoeder eruit / Prolapsus uteri"},
    {110, "Keizersnede (Sectio)"},
    {111, "Lichte geboorte"},
    {112, "Normale geboorte"},
    {113, "Zware geboorte"},
    {114, "Neospora"},
    {115, "Voedingsdiarree"},
    {116, "Mangaan tekort(Mn)"},
    {117, "Kalium vergiftiging(K)"},
    {118, "Staphylokokken (STC)"},
    {119, "Driespeen"},
    {120, "Speenpuntirritatie"},
    {121, "Zolderspeen"},
    {122, "Huidontsteking"},
    {123, "Oogontsteking"},
    {124, "Oorontsteking"},
    {125, "Baarmoederontsteking koorts"},
    {126, "Lebmaagverplaatsing links"},
    {127, "Lebmaagverplaatsing rechts"},
    {128, "Staphylococ. aureus pen.gevoelig (SAU PG)"},
    {129, "Staphylococ. aureus pen.ongevoelig(SAU PO)"},
    {130, "Koliek / Buikpijn"},
    {131, "Buikvliesontsteking / Peritonitis"},
    {132, "Zomerwrang"},
    {133, "Actinomyces pyogenes(APY)"},
    {134, "Hoesten"},
    {135, "Keelontsteking"},
    {136, "BVD (virus) (drager)"},
    {137, "ParaTBC (drager)"},
    {138, "Salmonella (drager)"},
    {139, "IBR (virus) (drager)"},
    {140, "Melkerskoorts / Leptospirose (drager)"},
    {141, "Abces (etterbult)"},
    };
    // The static table outlives the call, so the returned reference stays valid.
    return table;
}

} // namespace

// Works on the numeric value of the code: 5 gives "Wormer", and 15, which has no entry, gives an
// empty text rather than an error.
QString cImport_Functions::TransEDIDAPTreatmentCodeToSLGDesc(const QString& sCodeIn)
{
    const auto& table = treatmentGroups();
    const auto it = table.find(vb::CLng(vb::Variant(sCodeIn)));
    return it == table.end() ? QString() : QString::fromUtf8(it->second);
}

// For callers that do not need the sub-clinical mark. It is dropped here, so main codes 6 and 7
// both come back as a plain "Z".
QString cImport_Functions::TransEDIDAPDiagnosisCodeToDSDesc(const QString& sCodeIn)
{
    std::int16_t ignored = 0;
    return TransEDIDAPDiagnosisCodeToDSDesc(sCodeIn, ignored);
}

// Expects main code, dot, sub code. "1.28" looks up 28 and gives "Zoolzweer"; "7.42" gives "Z"
// with iExtraOut 1, without looking up 42. The result is thus either a description or the fixed
// code "Z", the one CountQualityOfCurrentData counts as mastitis, and a caller has to handle both.
QString cImport_Functions::TransEDIDAPDiagnosisCodeToDSDesc(const QString& sCodeIn, std::int16_t& iExtraOut)
{
    // Cleared before any return or error, so a caller reusing one variable over many codes does
    // not keep the mark of an earlier one.
    iExtraOut = 0;
    // No code at all is accepted and gives an empty text; it has to be caught before the test for
    // two parts, which is for malformed codes.
    if (sCodeIn.isEmpty()) return {};
    const QStringList parts = vb::Split(sCodeIn, QStringLiteral("."));
    // Exactly one dot is required: "28" splits into one part and "1.2.3" into three, and both
    // raise the error with the code in its message.
    if (parts.size() != 2)
        vb::Raise(78881, QStringLiteral("EDIDAPDiagnosisCode Translator"),
                  QStringLiteral("'") + sCodeIn + QStringLiteral("' - is not a valid EDIDAP Code!"));
    // Mastitis: the fixed mastitis item, 7 marking it sub-clinical.
    const double mainCode = vb::CDbl(vb::Variant(parts[0]));
    // Both mastitis tests come before the lookup, so the sub code is neither converted nor checked
    // for them. The table's own udder entries, such as 42, are reached only under another main
    // code.
    if (mainCode == 6) return QStringLiteral("Z");
    if (mainCode == 7) {
        iExtraOut = 1;
        return QStringLiteral("Z");
    }
    // From here the main code plays no further part: "1.28" and "3.28" give the same description.
    const auto& table = diagnoses();
    const auto it = table.find(vb::CLng(vb::Variant(parts[1])));
    return it == table.end() ? QString() : QString::fromUtf8(it->second);
}
