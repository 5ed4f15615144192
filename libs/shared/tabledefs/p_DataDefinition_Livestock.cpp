// Animals, breeds, sex codes and type kinds; the breed seed rows.
#include "libs/shared/tabledefs/p_DataDefinition.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

#include <QHash>
#include <QSet>

namespace xavdefs {
namespace {

const TableSpec kLivestock{"Livestock", {
    {"LSIDType", Text, 2, true, false, nullptr},
    {"LSIDNo", Long, 0, true, false, "0"},
    {"LSEarTag", Text, 14, true, false, nullptr},
    {"LSMgtCode", Text, 6, false, true, nullptr},
    {"LSName", Text, 40, false, true, nullptr},
    {"LSPedNo", Text, 20, false, true, nullptr},
    {"LSEID", Text, 20, false, true, nullptr},
    {"LSDeleteInd", Text, 1, false, true, nullptr},
    {"LSDamID", Long, 0, true, false, "0"},
    {"LSGenDamID", Long, 0, true, false, "0"},
    {"LSSireID", Long, 0, true, false, "0"},
    {"LSGroup", Integer, 0, true, false, "0"},
    {"LSDOB", DateTime, 0, false, false, nullptr},
    {"LSSex", Text, 1, true, false, nullptr},
    {"LSBreed", Text, 5, true, false, nullptr},
    {"LSSize", Single, 0, false, false, "0"},
    {"LSDepRate", Integer, 0, false, false, "0"},
    {"LSDepType", Text, 2, false, true, "'SL'"},
    {"LSAddInfo1", Long, 0, false, false, "0"},
    {"LSAddInfo2", Long, 0, false, false, "0"},
    {"LSAddInfo3", Long, 0, false, false, "0"},
    {"LSComment", Text, 35, false, true, nullptr},
}, {
    {"AnotherID", {"LSDeleteInd"}},
    {"EID", {"LSEID"}, Unique},
    {"LivestockLSDamID", {"LSDamID"}},
    {"LivestockLSSireID", {"LSSireID"}},
    {"LSEarTag", {"LSEarTag"}, Unique},
    {"LSIDType", {"LSIDType"}},
    {"ManCode", {"LSMgtCode"}},
    {"Ulvor#", {"LSIDNo"}, Unique},
}};

const TableSpec kBreed{"Breed", {
    {"BrdCode", Text, 5, true, false, nullptr},
    {"BrdDesc", Text, 30, true, false, nullptr},
    {"BrdLiveTypes", Text, 12, true, false, "'DB'"},
    {"BrdNMREqu", Integer, 0, true, false, "1"},
    {"BrdEngEqu", Text, 3, false, false, nullptr},
    {"BrdScoEqu", Text, 3, false, false, nullptr},
    {"BrdWelEqu", Text, 3, false, false, nullptr},
    {"BrdIreEqu", Text, 3, false, false, nullptr},
}, {
    {"Code", {"BrdCode"}},
    {"PrimaryKey", {"BrdCode"}, Primary | Unique | Required},
}};

const TableSpec kSex{"Sex", {
    {"SexAT", Text, 1, true, false, nullptr},
    {"Sex", Text, 1, true, false, nullptr},
    {"SexDesc", Text, 15, true, false, nullptr},
    {"SexReal", Text, 1, true, false, "'M'"},
    {"SexOff", Text, 3, true, false, nullptr},
}, {
    {"Code", {"Sex"}},
    {"SexAT", {"SexAT"}},
}};

const TableSpec kLDTypes{"LDTypes", {
    {"LDSType", Text, 1, true, false, nullptr},
    {"LDSCode", Text, 1, true, false, nullptr},
    {"LDSDesc", Text, 20, true, false, nullptr},
    {"LDSAssetYN", YesNo, 0, true, false, nullptr},
    {"LDSNoUsed", Integer, 0, true, false, "0"},
    {"LDSMaxNo", Integer, 0, true, false, "0"},
    {"LDSStockYN", YesNo, 0, true, false, nullptr},
    {"LDSUseType", Text, 10, false, true, nullptr},
    {"LDSBCode", Text, 1, true, true, nullptr},
}, {
    {"LDSCode", {"LDSCode"}},
    {"LDSType", {"LDSType"}},
}};

// Breed codes in ascending order; a code ending in X (but DEX and TX) is the cross of its breed.
const char* const kBreedCodes[] = {
    "AA", "AAX", "AM", "AMX", "AN", "AR", "ARX", "AU", "AUX", "AY", "AYX", "BA", "BAB", "BABX", "BAL", "BALX",
    "BAR", "BARX", "BAW", "BAWX", "BAX", "BAZ", "BAZX", "BB", "BBX", "BF", "BFL", "BFS", "BFX", "BG", "BGX", "BH",
    "BHX", "BI", "BL", "BLG", "BLGX", "BLP", "BLPX", "BP", "BPX", "BR", "BRX", "BS", "BSH", "BSHX", "BSX", "BU",
    "BW", "BWB", "BWBX", "BWM", "BWX", "CA", "CAX", "CB", "CD", "CH", "CHI", "CHIX", "CHL", "CHLX", "CHV", "CHX",
    "CL", "CO", "DD", "DEV", "DEVX", "DEX", "DEXX", "DG", "DGX", "DH", "DR", "DRX", "DS", "DSX", "DZE", "EFB",
    "EFBX", "EP", "EPX", "FE", "FEX", "FR", "FRX", "GA", "GAS", "GASX", "GAX", "GB", "GBX", "GE", "GEX", "GL",
    "GLX", "GU", "GUX", "HB", "HD", "HE", "HEBL", "HEBLX", "HER", "HERX", "HEX", "HF", "HFX", "HI", "HIX", "HO",
    "HOX", "IM", "IMX", "JE", "JEX", "KE", "KEX", "LH", "LHX", "LIM", "LIMB", "LIMBX", "LIMR", "LIMRX", "LIMX",
    "LR", "LRX", "LU", "LUX", "MA", "MAL", "MALX", "MAR", "MARX", "MAX", "MG", "MGX", "MO", "MOX", "MR", "MRI",
    "MRIX", "NEM", "NO", "NOX", "NR", "NRX", "OD", "OE", "OEX", "PA", "PAX", "PI", "PIN", "PINX", "PIX", "RE",
    "REX", "RM", "RO", "ROT", "ROTX", "ROX", "RP", "RPX", "RWFR", "SA", "SAX", "SB", "SBX", "SCM", "SD", "SDS",
    "SDX", "SG", "SGX", "SH", "SHO", "SHOX", "SHX", "SM", "SMX", "SOB", "SOBX", "SRW", "SRWX", "ST", "STX", "SU",
    "SUF", "SUX", "SW", "TB", "TBX", "TT", "TTX", "TX", "VA", "VAX", "VD", "VG", "VN", "VNX", "VO", "VP", "VV",
    "WB", "WBX", "WF", "WG", "WGX", "WM", "WP", "WPX", "WS", "WSX", "WW", "WWX", "ZE",
};

// Descriptions of the breeds (not the crosses); quoted when the seed rows are built.
const char* const kBreedDescs[][2] = {
    {"AA", "Aberdeen Angus"}, {"AM", "Armoricaine"}, {"AN", "Ankole"}, {"AR", "Angler Rotvieh"}, {"AU", "Aubrac"},
    {"AY", "Ayrshire"}, {"BA", "Blonde D'Aquitaine"}, {"BAB", "Blonde D'Aquitaine (Black)"}, {"BAL", "Blue Albion"},
    {"BAR", "Blonde D'Aquitaine (Red)"}, {"BAW", "Blonde D'Aquitaine (White)"}, {"BAZ", "Bazadaize"},
    {"BB", "Belgian Blue"}, {"BF", "British Friesian"}, {"BFL", "Bluefaced Leicester"}, {"BFS", "Blackface"},
    {"BG", "Belted Galloway"}, {"BH", "British Holstein"}, {"BI", "Bison"}, {"BL", "Border Leicester"},
    {"BLG", "Blue Grey"}, {"BLP", "Black Poll"}, {"BP", "Bretonne Pie-Noire"}, {"BR", "Brahman"},
    {"BS", "Brown Swiss"}, {"BSH", "Beef Shorthorn"}, {"BU", "Water Buffalo"}, {"BW", "British White"},
    {"BWB", "Belted Welsh Black"}, {"BWM", "Black Welsh Mountain"}, {"CA", "Canadian Angus"},
    {"CB", "Cross Breed Beef"}, {"CD", "Cross Breed Dairy"}, {"CH", "Charolais"}, {"CHI", "Chianina"},
    {"CHL", "Chillingham"}, {"CHV", "Cheviot"}, {"CL", "Clun"}, {"CO", "Corriedale"}, {"DD", "Dorset Down"},
    {"DEV", "Devon"}, {"DEX", "Dexter"}, {"DG", "Dun Galloway"}, {"DH", "Dorset Horn"}, {"DR", "Danish Red"},
    {"DS", "Dairy Shorthorn"}, {"DZE", "Dwarf Zebu"}, {"EFB", "East Finnish Brown"}, {"EP", "English Park"},
    {"FE", "Frisona Espagnola"}, {"FR", "Friesian"}, {"GA", "Galloway"}, {"GAS", "Gasconne"},
    {"GB", "Groninger Blaarkop"}, {"GE", "Gelbvieh"}, {"GL", "Gloucester"}, {"GU", "Guernsey"}, {"HB", "Halfbred"},
    {"HD", "Hampshire Down"}, {"HE", "Hereford"}, {"HEBL", "Hereford (Black)"}, {"HER", "Hereford (Red)"},
    {"HF", "Holstein Friesian"}, {"HI", "Highland"}, {"HO", "Holstein"}, {"IM", "Irish Moiled"}, {"JE", "Jersey"},
    {"KE", "Kerry"}, {"LH", "Longhorn"}, {"LIM", "Limousin"}, {"LIMB", "Limousin (Black)"},
    {"LIMR", "Limousin (Red)"}, {"LR", "Lincoln Red"}, {"LU", "Luing"}, {"MA", "Maine Anjou"},
    {"MAL", "Malkekorthorn"}, {"MAR", "Marchigiana"}, {"MG", "Murray Grey"}, {"MO", "Montbeliarde"},
    {"MR", "Merino"}, {"MRI", "Meuse Rhine Issel"}, {"NEM", "North England Mule"}, {"NO", "Normande"},
    {"NR", "Norwegian Red"}, {"OD", "Oxford Down"}, {"OE", "Old English"}, {"PA", "Parthenais"},
    {"PI", "Piemontese"}, {"PIN", "Pinzgauer"}, {"RE", "Reggiana"}, {"RM", "Romney"}, {"RO", "Romagnola"},
    {"ROT", "Rotebunde"}, {"RP", "Red Poll"}, {"RWFR", "Red & White Friesian"}, {"SA", "Salers"},
    {"SB", "Swiss Braunvieh"}, {"SCM", "Scottish Mule"}, {"SD", "South Devon"}, {"SDS", "South Down"},
    {"SG", "Swiss Grey"}, {"SH", "Shetland"}, {"SHO", "Shorthorn"}, {"SM", "Simmental"},
    {"SOB", "Swiss Original Braunvieh"}, {"SRW", "Swedish Red & White"}, {"ST", "Stabliser"}, {"SU", "Sussex"},
    {"SUF", "Suffolk"}, {"SW", "Swaledale"}, {"TB", "Tyrone Black"}, {"TT", "Tarantaise-Tarina"}, {"TX", "Texel"},
    {"VA", "Vaynol"}, {"VD", "Various Dog Breeds"}, {"VG", "Various Goat Breeds"}, {"VN", "Valdostana Nera"},
    {"VO", "Various Ostrich Breeds"}, {"VP", "Various Pig Breeds"}, {"VV", "Various Venison Breeds"},
    {"WB", "Welsh Black"}, {"WF", "Whiteface"}, {"WG", "White Galloway"}, {"WM", "Welsh Mule"},
    {"WP", "White Park"}, {"WS", "Whitebred Shorthorn"}, {"WW", "Welsh White"}, {"ZE", "Zebu"},
};

// Milk-recording number and the English, Scottish, Welsh and Irish codes of the
// breeds that do not carry 29 and "OB" (a cross takes its breed's).
const char* const kBreedCodesOfficial[][2] = {
    {"AA", "21,'AA','AA','AA','AA'"}, {"AU", "2,'OB','OB','OB','OB'"}, {"AY", "3,'OD','AY','OD','OD'"},
    {"BA", "25,'BA','BA','BA','BA'"}, {"BB", "4,'BB','BB','BB','BB'"}, {"BF", "5,'FR','FR','FR','FR'"},
    {"BG", "45,'OB','BG','BG','BG'"}, {"BH", "6,'FR','FR','FR','FR'"}, {"BLG", "7,'OB','OB','OB','OB'"},
    {"BS", "31,'OD','OD','OD','OD'"}, {"BSH", "9,'SH','SH','SH','SH'"}, {"BW", "10,'OB','OB','OB','OB'"},
    {"BWB", "8,'WB','OB','WB','OB'"}, {"CD", "29,'OD','OD','OD','OD'"}, {"CH", "18,'CH','CH','CH','CH'"},
    {"CHI", "11,'OB','OB','OB','OB'"}, {"DEV", "12,'DV','DV','DV','DV'"}, {"DEX", "14,'OD','OD','OD','OD'"},
    {"DR", "13,'OD','OD','OD','OD'"}, {"DS", "15,'SH','SH','SH','SH'"}, {"FR", "1,'FR','FR','FR','FR'"},
    {"GA", "16,'OB','OB','OB','OB'"}, {"GAS", "17,'OB','OB','OB','OB'"}, {"GE", "20,'OB','OB','OB','OB'"},
    {"GL", "22,'GL','GL','GL','GL'"}, {"GU", "23,'OD','OD','OD','OD'"}, {"HE", "19,'H','HF','H','HF'"},
    {"HEBL", "19,'H','HF','H','HF'"}, {"HER", "19,'H','HF','H','HF'"}, {"HF", "26,'FR','FR','FR','FR'"},
    {"HI", "27,'HL','HL','HL','HL'"}, {"HO", "28,'FR','FR','FR','FR'"}, {"IM", "58,'OB','OB','OB','OB'"},
    {"JE", "30,'JY','JY','JY','JY'"}, {"KE", "32,'OD','OD','OD','OD'"}, {"LH", "34,'OB','OB','OB','OB'"},
    {"LIM", "33,'LI','LM','LI','LM'"}, {"LIMB", "33,'LI','LM','LI','LM'"}, {"LIMR", "33,'LI','LM','LI','LM'"},
    {"LR", "35,'OB','OB','OB','OB'"}, {"LU", "36,'LU','LU','LU','LU'"}, {"MA", "37,'OB','OB','OB','OB'"},
    {"MAL", "38,'OD','OD','OD','OD'"}, {"MAR", "39,'OB','OB','OB','OB'"}, {"MG", "40,'OB','OB','OB','OB'"},
    {"MO", "41,'OD','OD','OD','OD'"}, {"MRI", "24,'OD','OD','OD','OD'"}, {"NO", "42,'OD','OD','OD','OD'"},
    {"NR", "43,'OD','OD','OD','OD'"}, {"PA", "44,'OB','OB','OB','OB'"}, {"PI", "46,'OB','OB','OB','OB'"},
    {"PIN", "47,'OB','OB','OB','OB'"}, {"RE", "48,'OD','OD','OD','OD'"}, {"RO", "49,'RO','RO','RO','RO'"},
    {"ROT", "53,'OD','OD','OD','OD'"}, {"RP", "50,'OB','OB','OB','OB'"}, {"RWFR", "67,'FR','FR','FR','FR'"},
    {"SA", "51,'SA','SA','SA','SA'"}, {"SB", "52,'OD','OD','OD','OD'"}, {"SD", "54,'OB','OB','OB','OB'"},
    {"SH", "55,'OB','OB','OB','OB'"}, {"SHO", "56,'SH','SH','SH','SH'"}, {"SM", "57,'SM','SM','SM','SM'"},
    {"SRW", "59,'OD','OD','OD','OD'"}, {"SU", "60,'OB','OB','OB','OB'"}, {"VA", "61,'OB','OB','OB','OB'"},
    {"WB", "62,'WB','WB','WB','WB'"}, {"WG", "63,'OB','OB','OB','OB'"}, {"WP", "64,'OB','OB','OB','OB'"},
    {"WS", "65,'OB','OB','OB','OB'"}, {"WW", "66,'OB','OB','OB','OB'"},
};

QString breedKinds(const QString& code)
{
    static const QSet<QString> sheep{"BFL", "BFS", "BL", "BWM", "CHV", "CL", "CO", "DD", "DH", "HB", "HD",
                                     "MR", "NEM", "OD", "RM", "SCM", "SDS", "SUF", "SW", "TX", "WF", "WM"};
    if (sheep.contains(code)) return QStringLiteral("S");
    if (code == QLatin1String("CH")) return QStringLiteral("BS");
    if (code == QLatin1String("VD")) return QStringLiteral("D");
    if (code == QLatin1String("VG") || code == QLatin1String("VV")) return QStringLiteral("G");
    if (code == QLatin1String("VO")) return QStringLiteral("O");
    if (code == QLatin1String("VP")) return QStringLiteral("P");
    return QStringLiteral("B");
}

} // namespace

std::vector<const TableSpec*> CoreTables() { return {&kLivestock, &kBreed, &kSex, &kLDTypes}; }

} // namespace xavdefs

using namespace xavdefs;

void p_DataDefinition::Create_TblDef_LDTypes(jet::Database& dbOut) { ApplyTable(dbOut, kLDTypes); }
void p_DataDefinition::Create_TblDef_Livestock(jet::Database& dbOut) { ApplyTable(dbOut, kLivestock); }
void p_DataDefinition::Create_TblDef_Breed(jet::Database& db) { ApplyTable(db, kBreed); }
void p_DataDefinition::Create_TblDef_Sex(jet::Database& db) { ApplyTable(db, kSex); }

QString p_DataDefinition::strBreed_Setup() const
{
    QHash<QString, QString> desc;
    for (const auto& d : kBreedDescs) desc.insert(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]));
    QHash<QString, QString> official;
    for (const auto& o : kBreedCodesOfficial) official.insert(QString::fromLatin1(o[0]), QString::fromLatin1(o[1]));

    QStringList rows;
    for (const char* c : kBreedCodes) {
        const QString code = QString::fromLatin1(c);
        QString breed = code;
        QString description;
        if (desc.contains(code)) {
            description = desc.value(code);
        } else {
            breed = code.left(code.size() - 1);   // a cross: its breed's values, " Cross" after the name
            description = desc.value(breed) + QStringLiteral(" Cross");
            if (code == QLatin1String("BABX")) description = QStringLiteral("Blonde D'Aquitaine(Black)Cross");
            if (code == QLatin1String("BAWX")) description = QStringLiteral("Blonde D'Aquitaine(White)Cross");
        }
        const QString kinds = code == QLatin1String("CHX") ? QStringLiteral("B") : breedKinds(breed);
        const QString rest = official.value(breed, QStringLiteral("29,'OB','OB','OB','OB'"));
        rows << QStringList{ulvshared::SqlQuote(code), ulvshared::SqlQuote(description), ulvshared::SqlQuote(kinds), rest}
                    .join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('|'));
}
