// Step 2.2.2: the breed list keyed by code and animal type with the four
// national scheme codes, the Northern Irish breeds, the colour list, the
// optional move of cattle records to the Northern Irish standards and the
// sheep sex code Store.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"
#include "platform/forms/Dialogs.h"

#include <map>

using namespace Update_DataSet::schema;

namespace Update_DataSet {

namespace {

// The Northern Irish code of a cattle breed; codes outside both lists get none.
QString irishCode(const QString& code)
{
    // A code is looked up once and the result is not mapped again. This matters where a result is
    // also a key: SHO becomes SH and stays so, while an incoming SH becomes STL.
    static const std::map<QString, QString> mapped{
        {"TB", "TYB"}, {"BG", "BGA"}, {"AY", "AYR"}, {"BA", "DAQ"}, {"GA", "GAL"}, {"GL", "GLO"},
        {"HE", "HER"}, {"HO", "HOL"}, {"JE", "JER"}, {"LR", "LNR"}, {"LU", "LUI"}, {"MA", "MAJ"},
        {"MO", "MB"},  {"NO", "NOR"}, {"PA", "PAR"}, {"PI", "PIE"}, {"RO", "ROM"}, {"SA", "SAL"},
        {"SHO", "SH"}, {"SM", "SIM"}, {"SH", "STL"}, {"RP", "RPL"},
    };
    // These codes are returned as they stand.
    static const QStringList unchanged{"WB", "WP", "AA", "CHI", "BB", "BW", "CH", "DEX", "FR", "GU",
                                       "HI", "KE", "LH", "LIM", "MG", "SD", "NR", "DR", "AU"};
    const auto it = mapped.find(code);
    if (it != mapped.end()) return it->second;
    return unchanged.contains(code) ? code : QString("");
}

const char* const kNorthernIrelandQuestion =
    "WARNING - Your Home Country is set to Northern Ireland.\r"
    "\r"
    "Orvex is about to update your Bovine records to match colour and Breed to the NI Department of Agriculture "
    "Standards.\r"
    "This will also include removing any Cross Breeds and translating your current colours to Ministry Standards.\r"
    "\r"
    "If you say No to this conversion you need to manually alter any records that do not conform to Ministry "
    "Standards.\r"
    "\r"
    "Do you wish to proceed with this conversion?\r";

// Applies the rules one after another, each as one UPDATE over the whole Livestock table, so a
// later rule sees what the earlier ones have written.
void moveCattleToNorthernIrishStandards(jet::Database& db)
{
    const QString white = "(UCase(LSColour) LIKE '*WHITE*' OR UCase(LSColour) LIKE '*WHT*')";
    // Each pair holds the SET part and then the WHERE part, and the order matters. The two-colour
    // rules come before plain white and the single colours: "Red & White" becomes RW, which no
    // later pattern matches, whereas an earlier white rule would have made it W. Roan precedes
    // blue, so "Blue Roan" ends as RN. The X rule cuts one trailing letter, so HEX becomes HE; DEX
    // is exempt because its X belongs to the code.
    const std::pair<QString, QString> rules[] = {
        {"LSBreed = 'BAZNI'", "LSBreed = 'BAZ'"},
        {"LSBreed = 'BSNI'", "LSBreed = 'BS'"},
        {"LSBreed = 'IMNI'", "LSBreed = 'IM'"},
        {"LSBreed = 'MRINI'", "LSBreed = 'MRI'"},
        {"LSBreed = 'ROTNI'", "LSBreed = 'ROT'"},
        {"LSBreed = 'SWR'", "LSBreed = 'SRW'"},
        {"LSBreed = Left(LSBreed, Len(LSBreed) - 1)", "Right(LSBreed,1) = 'X' AND LSBreed <> 'DEX'"},
        {"LSColour = 'RW'", "(UCase(LSColour) LIKE '*RED*' AND " + white + ")"},
        {"LSColour = 'DW'", "(UCase(LSColour) LIKE '*DUN*' AND " + white + ")"},
        {"LSColour = 'BLW'", "(UCase(LSColour) LIKE '*BLUE*' AND " + white + ")"},
        {"LSColour = 'BW'", "((UCase(LSColour) LIKE '*BLACK*' OR UCase(LSColour) LIKE '*BLK*') AND " + white + ")"},
        {"LSColour = 'W'", white},
        {"LSColour = 'RN'", "UCase(LSColour) LIKE '*ROAN*' "},
        {"LSColour = 'R'", "UCase(LSColour) LIKE '*RED*' "},
        {"LSColour = 'D'", "UCase(LSColour) LIKE '*DUN*' "},
        {"LSColour = 'BR'", "UCase(LSColour) LIKE '*BRINDLE*' "},
        {"LSColour = 'BL'", "UCase(LSColour) LIKE '*BLUE*' "},
        {"LSColour = 'B'", "UCase(LSColour) LIKE '*BLACK*' "},
    };
    // The prefix test on LSIDType keeps the rules to types starting with B; other animals keep
    // their breed and colour.
    for (const auto& [set, where] : rules)
        Exec(db, "UPDATE Livestock SET " + set + " WHERE Left(LSIDType,1) = 'B' AND " + where);
}

} // namespace

// 2.2.2: rebuilds Breed keyed by code and animal type, adds the Colour list and the sheep sex Store
void ConvertTo2p2p2(jet::Database& db)
{
    using namespace xavdefs;
    // The old table gives up its name so that the new one can be created as Breed, and stays
    // readable as Breed_OLD until its rows are copied.
    db.TableDefs("Breed")->SetName("Breed_OLD");
    db.TableDefs().Refresh();

    // The default is a Jet expression, so text defaults carry their own quotes inside the string.
    auto text = [](const char* name, int size, const char* def) { return FieldSpec{name, Text, size, true, true, def}; };
    // The key covers code and animal type together, so one code may occur once for each type. The
    // INSERT statements below name no columns and depend on this field order.
    CreateTable(db, {"Breed", {
        text("BrdCode", 5, "\"AA\""), text("BrdDesc", 30, EmptyText), text("BrdLiveType", 1, "\"B\""),
        FieldSpec{"BrdNMREqu", Integer, 0, true, false, "29"}, text("BrdEngEqu", 5, "\"AA\""),
        text("BrdScoEqu", 5, "\"AA\""), text("BrdWelEqu", 5, "\"AA\""), text("BrdIreEqu", 5, "\"AA\""),
    }, {{"BrdIndex", {"BrdCode", "BrdLiveType"}, Primary | Unique | Required}}});
    CreateTable(db, {"Colour", {
        text("ClrCode", 3, "\"B\""), text("ClrDesc", 30, EmptyText), text("ClrLiveType", 1, "\"B\""),
    }, {{"ClrIndex", {"ClrCode", "ClrLiveType"}, Primary | Unique | Required}}});

    // An old row lists its animal types in one field, and this loop turns it into one row per
    // type. BrdLiveTypes BS, for example, gives a B row and an S row if both letters are in the
    // global list; letters outside that list produce no row.
    const QStringList letters = xavora::g->g_cnstValidAniLSTypes.ToString().split(',');
    for (const QString& letter : letters) {
        jet::RecordsetPtr rs = db.OpenRecordset(
            "SELECT * FROM Breed_OLD WHERE BrdLiveTypes LIKE " + SqlQuote("*" + letter + "*"), jet::dbOpenSnapshot);
        while (!rs->EOF_()) {
            const QString code = SqlQuote(rs->Fields("BrdCode").Value().ToString());
            // %1 is used five times, so the code also becomes the starting value of all four
            // scheme codes. The arguments are filled in by a single arg call, so a percent
            // sequence inside a description is not expanded.
            Exec(db, QString("INSERT INTO Breed VALUES (%1, %2, %3, %4, %1, %1, %1, %1)")
                    .arg(code, SqlQuote(rs->Fields("BrdDesc").Value().ToString()), SqlQuote(letter),
                         QString::number(rs->Fields("BrdNMREqu").Value().ToLong())));
            rs->MoveNext();
        }
        rs->Close();
    }

    // Only cattle rows get a translated Irish code; other types keep the copy of their own code. A
    // dynaset is opened because the rows are edited in place.
    jet::RecordsetPtr cattle = db.OpenRecordset("SELECT * from Breed WHERE BrdLiveType = 'B'", jet::dbOpenDynaset);
    cattle->MoveFirst();
    while (!cattle->EOF_()) {
        cattle->Edit();
        cattle->Fields("BrdIreEqu").SetValue(irishCode(cattle->Fields("BrdCode").Value().ToString()));
        cattle->Update();
        cattle->MoveNext();
    }
    cattle->Close();

    // These rows go in after the translation loop on purpose: irishCode knows none of the codes
    // ending in NI and would blank their last column. They must also be present before cattle
    // records are moved to those codes.
    static const char* const irishBreeds[] = {
        "INSERT INTO BREED VALUES ('BAZNI','Bazadais','B',29,'','','','BAZ')",
        "INSERT INTO BREED VALUES ('BSNI','Swiss Brown','B',31,'','','','SBR')",
        "INSERT INTO BREED VALUES ('CAN','Canadian Black','B',29,'','','','CAN')",
        "INSERT INTO BREED VALUES ('IMNI','Irish Moile','B',58,'','','','IM')",
        "INSERT INTO BREED VALUES ('MRINI','Meuse Rhine Yssel','B',24,'','','','MRI')",
        "INSERT INTO BREED VALUES ('ROTNI','Rotbunt','B',53,'','','','ROT')",
        "INSERT INTO BREED VALUES ('SWR','Swedish Red','B',59,'','','','SWR')",
    };
    for (const char* sql : irishBreeds) Exec(db, QString::fromLatin1(sql));

    // Jet negates a character class with an exclamation mark, so the bracketed caret stands for a
    // literal caret in NARecType.
    jet::RecordsetPtr home = db.OpenRecordset("SELECT * FROM CUSTOMERS WHERE NARecType Like '*[^]*'", jet::dbOpenSnapshot);
    if (!home->EOF_()) {
        home->MoveFirst();
        // The question appears only for country code I, as the second test is skipped otherwise.
        // Answering No leaves the Livestock rows alone, but the new breed and colour tables are
        // still completed.
        if (home->Fields("NACountryCode").Value().ToString() == "I" &&
            forms::MsgBoxCenterOnForm(nullptr, QString::fromLatin1(kNorthernIrelandQuestion),
                                      forms::vbExclamation | forms::vbYesNo) == forms::vbYes)
            moveCattleToNorthernIrishStandards(db);
    }

    // The drop waits until the recordsets on Breed_OLD are closed, since Jet will not drop a table
    // that is in use.
    Exec(db, "DROP TABLE Breed_OLD");
    db.TableDefs().Refresh();
    // The setup string holds ready-made value lists separated by bars, each in the field order of
    // Colour. Blank pieces, such as one after a closing bar, are skipped because they would give
    // an invalid INSERT.
    const QString colours = xavora::g->c_DataDefinition->strColour_Setup();
    for (const QString& row : colours.split('|'))
        if (!row.trimmed().isEmpty()) Exec(db, "INSERT INTO Colour VALUES (" + row + ")");
    Exec(db, "INSERT INTO Sex VALUES ('S','S','Store','M','M')");
    home->Close();
}

} // namespace Update_DataSet

XAV_CONVERSION_STEP("2.2.2", [](jet::Database& db, bool) { Update_DataSet::ConvertTo2p2p2(db); })
