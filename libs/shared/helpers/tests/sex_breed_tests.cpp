// Sex and animal-type helpers and breed codes, the data-reading ones against
// a small fixture data set.
#include "libs/shared/state/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the tests that read tables. The helpers that need no data are tested with plain TEST
// and a PublicFunctions of their own, so a new test belongs here only if its method runs a query.
struct SexBreed : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        // Overriding SetUp hides the base version, so it has to be called by hand, before the
        // lines below use g and db.
        ScratchDataSet::SetUp();
        g->g_strProgName = QStringLiteral("Xavora");
        p_DataDefinition defs;
        defs.Create_TblDef_Sex(*db);
        defs.Create_TblDef_LDTypes(*db);
        run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSAssetYN, LDSStockYN, LDSBCode) "
            "VALUES ('L', 'B', 'Cattle', True, True, 'B')");
        run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSAssetYN, LDSStockYN, LDSBCode) "
            "VALUES ('L', 'S', 'Sheep', True, True, 'S')");
        // Columns are kind, code, description, real sex and a last code equal to the second. The
        // code S occurs under both kinds, Steer and Store, so a lookup has to match the kind as
        // well. Tests count on these 11 rows, 4 for B and 7 for S.
        const char* sexes[][5] = {
            {"B", "C", "Cow", "F", "C"},  {"B", "H", "Heifer", "F", "H"}, {"B", "B", "Bull", "M", "B"},
            {"B", "S", "Steer", "M", "S"}, {"S", "E", "Ewe", "F", "E"},    {"S", "G", "Gimmer", "F", "G"},
            {"S", "L", "Ewe Lamb", "F", "L"}, {"S", "R", "Ram", "M", "R"}, {"S", "M", "Ram Lamb", "M", "M"},
            {"S", "S", "Store", "M", "S"}, {"S", "U", "Unclassified", "M", "U"},
        };
        // The statement names no columns, so the order of the values must follow the order in
        // which Create_TblDef_Sex defines them.
        for (auto& s : sexes)
            run(QStringLiteral("INSERT INTO Sex VALUES ('%1', '%2', '%3', '%4', '%5')")
                    .arg(QLatin1String(s[0]), QLatin1String(s[1]), QLatin1String(s[2]), QLatin1String(s[3]),
                         QLatin1String(s[4])));
        run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(25), STBNoFlag YESNO, STDFBreed TEXT(5))");
        // The third column is STBNoFlag, and False marks the rows that the tests expect to be
        // found as dairy or diary types. For B and S the False and True rows are mixed, so the
        // lookups have to read the flag and can't go by the number in the code.
        const char* types[][4] = {
            {"B2", "Dairy", "False", "FR"}, {"B1", "Beef", "True", "LIM"}, {"B3", "Dairy 2", "False", "HF"},
            {"S2", "Flock", "True", "TX"},  {"S1", "Diary", "False", "TX"}, {"S3", "Flock 2", "True", ""},
            {"F1", "Fields", "False", ""},
        };
        // The flag goes in without quotes because True and False are literals for a YESNO column;
        // the text columns need quotes.
        for (auto& t : types)
            run(QStringLiteral("INSERT INTO StockTypes VALUES ('%1', '%2', %3, '%4')")
                    .arg(QLatin1String(t[0]), QLatin1String(t[1]), QLatin1String(t[2]), QLatin1String(t[3])));
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdDesc TEXT(30), BrdLiveType TEXT(1), "
            "BrdNMREqu INTEGER, BrdEngEqu TEXT(3), BrdScoEqu TEXT(3), BrdWelEqu TEXT(3), BrdIreEqu TEXT(3))");
        // The gaps and repeats are deliberate test data. AA and AAX share the number 9 and the
        // code AA and have no Welsh code, which tests both the choice between duplicates and the
        // leaving out of breeds. JE has no cross row of its own, unlike HF with HFX, and
        // CalculateBreedCode is tested on that difference.
        const char* breeds[][8] = {
            {"HF", "Holstein Friesian", "B", "1", "HOL", "HOL", "HOL", "HO"},
            {"HFX", "Holstein Friesian Cross", "B", "2", "HFX", "HFX", "HFX", "HOX"},
            {"AAX", "Aberdeen Angus Cross", "B", "9", "AA", "AA", "", "AA"},
            {"AA", "Aberdeen Angus", "B", "9", "AA", "AA", "", "AA"},
            {"JE", "Jersey", "B", "66", "JER", "JER", "JER", ""},
            {"LIM", "Limousin", "B", "12", "LIM", "LIM", "LIM", "LIM"},
            {"TX", "Texel", "S", "0", "TEX", "TEX", "TEX", "TEX"},
        };
        // The fourth value is an INTEGER column and so stands without quotes. Passing the values
        // in one arg call fills the places in a single pass, so text already put in is not
        // searched for more markers.
        for (auto& b : breeds)
            run(QStringLiteral("INSERT INTO Breed VALUES ('%1', '%2', '%3', %4, '%5', '%6', '%7', '%8')")
                    .arg(QLatin1String(b[0]), QLatin1String(b[1]), QLatin1String(b[2]), QLatin1String(b[3]),
                         QLatin1String(b[4]), QLatin1String(b[5]), QLatin1String(b[6]), QLatin1String(b[7])));
    }
    // Reads one field of a recordset from top to bottom as text. A null pointer and a recordset
    // without rows both give an empty list, so a test that expects no rows can't tell the two
    // apart by this alone.
    static QStringList column(const jet::RecordsetPtr& rs, const QString& field)
    {
        QStringList out;
        if (!rs || (rs->BOF_() && rs->EOF_())) return out;
        // Starts from the first row each time, because an earlier call on the same recordset
        // leaves it at the end.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << rs->Fields(field).Value().ToString();
        return out;
    }
};

TEST(SexHelpers, RoleLookups)
{
    PublicFunctions pf;
    EXPECT_EQ(pf.GetSemenSex(QStringLiteral(" S ")), QStringLiteral("R"));
    EXPECT_EQ(pf.GetSireSex(QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(pf.GetDamSex(QStringLiteral("S")), QStringLiteral("E"));
    EXPECT_EQ(pf.GetLact0Sex(QStringLiteral("B")), QStringLiteral("H"));
    EXPECT_EQ(pf.GetSteerSex(QStringLiteral("B ")), QStringLiteral("S"));
    // With the second argument true a kind without a steer code gives empty text; the last row of
    // the table below makes the same call without it and expects an error.
    EXPECT_EQ(pf.GetSteerSex(QStringLiteral("S"), true), QString());

    struct Case { std::function<void()> call; long number; const char* source; const char* description; };
    // The letter must be a capital and stand alone, so s and B1 are refused, although spaces
    // around a good letter were accepted above. The message repeats the text as it was passed: the
    // blank before G is still there, and a null text leaves the message starting with a blank.
    const Case cases[] = {
        {[&] { pf.GetSemenSex(QStringLiteral("s")); }, 10200, "Get Semen Sex.", "s is not a valid Livestock Type."},
        {[&] { pf.GetSemenSex(QStringLiteral("B1")); }, 10200, "Get Semen Sex.", "B1 is not a valid Livestock Type."},
        {[&] { pf.GetSireSex(QStringLiteral("G")); }, 10201, "Get Sire Sex.", "G is not a valid Livestock Type."},
        {[&] { pf.GetDamSex(QStringLiteral(" G")); }, 10202, "Get Dam Sex.", " G is not a valid Livestock Type."},
        {[&] { pf.GetLact0Sex(QString()); }, 10201, "Get Lact0 Sex.", " is not a valid Livestock Type."},
        {[&] { pf.GetSteerSex(QStringLiteral("S")); }, 10201, "Get Steer Sex.", "S is not a valid Livestock Type."},
    };
    for (const Case& c : cases) {
        const vb::Error e = xavtest::ErrorRaised(c.call);
        EXPECT_EQ(e.Number(), c.number) << c.description;
        // Sire, Lact0 and Steer share the number 10201, so only the source tells which lookup
        // failed.
        EXPECT_EQ(e.Source(), QLatin1String(c.source));
        EXPECT_EQ(e.Description(), QLatin1String(c.description));
    }
}

TEST(SexHelpers, CodeSetsAndAnimalOrder)
{
    PublicFunctions pf;
    struct Case { const char* type; const char* sex; bool female, valid; };
    // Only the first letter of the type counts, so B1 is read as B, but a small b is refused.
    // Valid is wider than female: U for G is valid and not female. An empty sex passes both checks
    // for B, but not when the type is empty too. Longer sex texts are not refused outright: GL
    // passes for S while HC fails for B.
    const Case cases[] = {
        {"B1", "H", true, true}, {"G", "E", false, false}, {"B", "", true, true}, {"B", "HC", false, false},
        {"G", "U", false, true}, {"S", "L", true, true},   {"S", "R", false, true}, {"B", "E", false, false},
        {"b", "C", false, false}, {"", "", false, false},  {"S", "GL", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf.IsAniSexFemale(QLatin1String(c.type), QLatin1String(c.sex)), c.female) << c.type << "/" << c.sex;
        EXPECT_EQ(pf.IsAniSexValid(QLatin1String(c.type), QLatin1String(c.sex)), c.valid) << c.type << "/" << c.sex;
    }

    const QString B1 = QStringLiteral("B1"), B2 = QStringLiteral("B2");
    EXPECT_TRUE(pf.ThisOrNextAnimal(5, B1, 5, B1));
    EXPECT_FALSE(pf.ThisOrNextAnimal(5, B1, 4, B1));
    // The type is compared before the number. Number 1 is lower than 5, but B2 comes after B1, so
    // the second animal still counts as a later one; the next line is the reverse, where 9 doesn't
    // help B1 against B2.
    EXPECT_TRUE(pf.ThisOrNextAnimal(5, B1, 1, B2));
    EXPECT_FALSE(pf.ThisOrNextAnimal(5, B2, 9, B1));
    // Types are compared with regard to case, so b1 after B1 counts as a change even though the
    // number is the same.
    EXPECT_TRUE(pf.AnimalChanged(5, B1, 5, QStringLiteral("b1")));
    EXPECT_FALSE(pf.AnimalChanged(5, B1, 5, B1));
    EXPECT_TRUE(pf.AnimalChanged(5, B1, 6, B1));
}

TEST(SexHelpers, SheepSexDescriptions)
{
    PublicFunctions pf;
    auto g = std::make_shared<Declarations>();
    // The test and pf share one Declarations object, so the dictionary set and filled further down
    // is seen by pf without another Setg.
    pf.Setg(g);
    // Not set: the built-in table.
    EXPECT_EQ(pf.GetSheepSexDesc(QStringLiteral("L")), QStringLiteral("Ewe Lamb"));
    // Codes are matched with regard to case: a small e is unknown, not Ewe.
    EXPECT_EQ(pf.GetSheepSexDesc(QStringLiteral("e")), QStringLiteral("Unknown!!"));
    // Set and empty: empty text for every code.
    g->g_dicSheepSex = std::make_shared<vb::Dictionary>();
    EXPECT_EQ(pf.GetSheepSexDesc(QStringLiteral("E")), QString());
    // Filled: the cached text trimmed, the built-in table for the rest.
    g->g_dicSheepSex->Add(QStringLiteral("E"), QStringLiteral("  Breeding Ewe "));
    EXPECT_EQ(pf.GetSheepSexDesc(QStringLiteral("E")), QStringLiteral("Breeding Ewe"));
    EXPECT_EQ(pf.GetSheepSexDesc(QStringLiteral("R")), QStringLiteral("Ram"));
    EXPECT_EQ(pf.GetSheepSexDesc(QStringLiteral("Q")), QStringLiteral("Unknown!!"));
}

TEST_F(SexBreed, LoadSexLists)
{
    jet::RecordsetPtr rs;
    // The empty Variant sets no real sex, and the true after it asks for the birth list. That list
    // drops C and S of the four cattle rows and adds D and X, which are not in the Sex table.
    pf->LoadSex(rs, QStringLiteral("B"), vb::Variant(), true);
    EXPECT_EQ(column(rs, QStringLiteral("Sex")), (QStringList{"B", "H", "D", "X"}));
    // Skips the two rows that come from the table, so only the texts of the added ones are
    // compared.
    EXPECT_EQ(column(rs, QStringLiteral("SexDesc")).mid(2), (QStringList{"Dead", "X - Still Born"}));
    EXPECT_EQ(rs->RecordCount(), 4);
    // The sixth argument leaves Dead out but keeps X. A full type such as B1 works like its
    // letter.
    pf->LoadSex(rs, QStringLiteral("B1"), vb::Variant(), true, vb::Variant(), true);
    EXPECT_EQ(column(rs, QStringLiteral("Sex")), (QStringList{"B", "H", "X"}));

    // Female sheep, with stores and unclassified in both lists.
    pf->LoadSex(rs, QStringLiteral("S"), QStringLiteral("F"));
    // Rows come in order of description, not of code: Ewe, Ewe Lamb, Gimmer gives E, L, G. S and U
    // are stored as male in the fixture and are still expected in the female list.
    EXPECT_EQ(column(rs, QStringLiteral("Sex")), (QStringList{"E", "L", "G", "S", "U"}));
    // The fifth argument is a comma list of codes to leave out. Female cattle are C and H, H is
    // taken away, and X matches nothing here.
    pf->LoadSex(rs, QStringLiteral("B"), QStringLiteral("F"), false, QStringLiteral("H,X"));
    EXPECT_EQ(column(rs, QStringLiteral("Sex")), (QStringList{"C"}));
    // The last argument adds a row with the code @ after the table rows.
    pf->LoadSex(rs, QStringLiteral("B"), vb::Variant(), false, vb::Variant(), false, false, false, true);
    EXPECT_EQ(column(rs, QStringLiteral("Sex")), (QStringList{"B", "C", "H", "S", "@"}));

    // Every kind at once with its kind letter.
    pf->LoadSex(rs, QString(), vb::Variant(), false, vb::Variant(), false, true, true);
    EXPECT_EQ(rs->RecordCount(), 11);
    EXPECT_EQ(column(rs, QStringLiteral("SexAT")).count(QStringLiteral("S")), 7);

    // A quote in the caller's real sex cannot change the statement.
    pf->LoadSex(rs, QStringLiteral("B"), QStringLiteral("F' OR 'a'='a"));
    // Taken as a single value, the text equals neither F nor M, so no row is left.
    EXPECT_TRUE(column(rs, QStringLiteral("Sex")).isEmpty());
}

TEST_F(SexBreed, LoadSexErrorsGoToTheErrorBox)
{
    forms::ScriptedDialogs dialogs;
    struct Case { QString type; bool birth; const char* text; };
    const Case cases[] = {
        {QStringLiteral("F"), false, "Invalid Animal Type Supplied"},
        {QString(), false, "No Animal Type Supplied"},
        {QStringLiteral("G"), true, "Cannot Load Birth Sexes for G type Animals!"},
    };
    for (const Case& c : cases) {
        dialogs.Answer(forms::vbOK);
        // A new pointer for each case, so that null afterwards shows this call loaded nothing.
        jet::RecordsetPtr rs;
        pf->LoadSex(rs, c.type, vb::Variant(), c.birth);
        EXPECT_EQ(rs, nullptr);
        // The three failures share the number 23120, so the text in the brackets is what tells
        // them apart.
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Error - 23120\r\rError Source - Load Sex (") +
                                                  QLatin1String(c.text) + QStringLiteral(")"));
    }
}

TEST_F(SexBreed, RealSexAndStockTypes)
{
    jet::Database& db = *g->DBDll;
    db.Execute(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSSex TEXT(1))"));
    db.Execute(QStringLiteral("INSERT INTO Livestock VALUES (1, 'B1', 'C')"));
    db.Execute(QStringLiteral("INSERT INTO Livestock VALUES (2, 'S2', 'S')"));
    // E exists only as a sheep code, so this cattle animal has no matching row in Sex. GetRealSex
    // is expected to raise error 94, Invalid use of Null, for it, whereas the unknown animal 4
    // just gives empty text.
    db.Execute(QStringLiteral("INSERT INTO Livestock VALUES (3, 'B1', 'E')"));
    EXPECT_EQ(pf->GetRealSex(1), QStringLiteral("F"));
    EXPECT_EQ(pf->GetRealSex(2), QStringLiteral("M"));
    EXPECT_EQ(pf->GetRealSex(4), QString());
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->GetRealSex(3); }), 94);

    EXPECT_TRUE(pf->IsAniTypeDiary(QStringLiteral("S1")));
    EXPECT_FALSE(pf->IsAniTypeDiary(QStringLiteral("S2")));
    // B2 and F1 have the same False flag as S1 but are no sheep types, so the flag alone isn't
    // enough. S9 has no row and gives false without an error.
    EXPECT_FALSE(pf->IsAniTypeDiary(QStringLiteral("B2")));
    EXPECT_FALSE(pf->IsAniTypeDiary(QStringLiteral("S9")));
    EXPECT_FALSE(pf->IsAniTypeDiary(QStringLiteral("F1")));

    // Set up only now, so the count at the end of the test covers the calls from here on.
    forms::ScriptedDialogs dialogs;
    EXPECT_TRUE(pf->IsBovTypeDairy(QStringLiteral("B2")));
    EXPECT_FALSE(pf->IsBovTypeDairy(QStringLiteral("B1")));
    EXPECT_FALSE(pf->IsBovTypeDairy(QStringLiteral("B9")));
    // Queued just before S1, because a bovine type without a row, such as B9, is a plain false and
    // only a type of another kind opens a box.
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(pf->IsBovTypeDairy(QStringLiteral("S1")));
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Error - 44323\r\rError Source - IsBovTypeDairy (Supplied LS Type is not Bovine)"));

    struct Case { const char* type; bool diary, dairy; const char* expected; };
    // Only the letter of the type is used: S5 has no row and still finds S1. The diary flag steers
    // the choice for S and the dairy flag for B. G has no row at all and gives empty text.
    const Case cases[] = {
        {"S", false, false, "S2"}, {"S5", true, false, "S1"}, {"B", false, false, "B1"},
        {"B", false, true, "B2"},  {"G", false, false, ""},   {"F", false, false, "F1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf->GetFirstEnterpriseType(QLatin1String(c.type), c.diary, c.dairy), QLatin1String(c.expected)) << c.type;
    // One box in total, the one for S1 above, so neither B9 nor the enterprise lookups, not even
    // the one for G, showed an error.
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

TEST_F(SexBreed, BreedListsAndDictionary)
{
    struct Country { const char* code; const char* field; };
    // Only I, W and S have a field of their own here; an empty country and the unknown X both fall
    // back to the English one.
    for (const Country& c : {Country{"", "BrdEngEqu"}, Country{"X", "BrdEngEqu"}, Country{"I", "BrdIreEqu"},
                             Country{"W", "BrdWelEqu"}, Country{"S", "BrdScoEqu"}}) {
        g->g_strHomeCountry = QLatin1String(c.code);
        EXPECT_EQ(pf->BreedShortCodeField(), QLatin1String(c.field));
    }

    // Wales is used because AA and AAX have an empty BrdWelEqu. TX does have a Welsh code and is
    // left out as a sheep breed. The kind may be given as a small letter.
    g->g_strHomeCountry = QStringLiteral("W");
    jet::RecordsetPtr rs;
    pf->LoadBreeds(rs, QStringLiteral("b"));
    // Breeds without an official code in the home country are left out.
    EXPECT_EQ(column(rs, QStringLiteral("BrdCode")), (QStringList{"HF", "HFX", "JE", "LIM"}));

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    // Still holds the Welsh list, so it is cleared to let the null check show that the refused
    // call loaded nothing.
    rs = nullptr;
    pf->LoadBreeds(rs, QStringLiteral("B1"));
    EXPECT_EQ(rs, nullptr);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Call on Loading Breed Codes"));
    // The button pressed in the box is kept as text, and vbOK is 1.
    EXPECT_EQ(g->g_strResponse, QStringLiteral("1"));
    pf->LoadBreeds(rs, QStringLiteral(","));
    EXPECT_EQ(rs, nullptr);

    vb::Dictionary nmr;
    pf->NMRAddBreedCodes(nmr, false);
    // These entries don't come from the Breed table: SHO has no row there, and HF has the number 1
    // in the fixture but is found under 72.
    EXPECT_EQ(nmr.Count(), 19);
    EXPECT_FALSE(nmr.Exists(QStringLiteral("71")));
    EXPECT_EQ(nmr.Item(QStringLiteral("72")).ToString(), QStringLiteral("HF"));
    EXPECT_EQ(nmr.Item(QStringLiteral("69")).ToString(), QStringLiteral("SHO"));

    g->g_strHomeCountry = QStringLiteral("E");
    vb::DictionaryPtr dic;
    // One dictionary takes several kinds of key for the same breed: the official code, the number
    // as text and, because the last argument is true, the description in capitals. The value is
    // the breed's own code.
    pf->LoadBreedDictionary(dic, QStringLiteral("B"), true);
    EXPECT_EQ(dic->Item(QStringLiteral("DEFAULT")).ToString(), QStringLiteral("HO"));
    // Two breeds share AA: the one whose description sorts first wins.
    EXPECT_EQ(dic->Item(QStringLiteral("AA")).ToString(), QStringLiteral("AA"));
    EXPECT_EQ(dic->Item(QStringLiteral("9")).ToString(), QStringLiteral("AA"));
    EXPECT_EQ(dic->Item(QStringLiteral("66")).ToString(), QStringLiteral("JE"));
    EXPECT_EQ(dic->Item(QStringLiteral("HOLSTEIN FRIESIAN CROSS")).ToString(), QStringLiteral("HFX"));
    EXPECT_FALSE(dic->Exists(QStringLiteral("Texel")));

    // The same pointer is loaded again without descriptions. HOLSTEIN FRIESIAN would still be
    // found if entries of the first load were kept.
    pf->LoadBreedDictionary(dic, QStringLiteral("B2"));
    EXPECT_EQ(dic->Item(QStringLiteral("DEFAULT")).ToString(), QStringLiteral("HO"));
    EXPECT_FALSE(dic->Exists(QStringLiteral("HOLSTEIN FRIESIAN")));
    g->g_strHomeCountry = QStringLiteral("I");
    pf->LoadBreedDictionary(dic, QStringLiteral("B2"));
    // The default for B2 depends on the home country: HO under E just above, FR under I.
    EXPECT_EQ(dic->Item(QStringLiteral("DEFAULT")).ToString(), QStringLiteral("FR"));
    EXPECT_EQ(dic->Item(QStringLiteral("60")).ToString(), QStringLiteral("HO"));
    pf->LoadBreedDictionary(dic, QStringLiteral("S"));
    EXPECT_EQ(dic->Item(QStringLiteral("DEFAULT")).ToString(), QStringLiteral("TX"));
    EXPECT_EQ(dic->Item(QStringLiteral("TEX")).ToString(), QStringLiteral("TX"));
}

TEST_F(SexBreed, CalculateAndSelectBreed)
{
    g->g_strHomeCountry = QStringLiteral("E");
    vb::DictionaryPtr dic;
    // Descriptions are loaded too, because the lookup of LIMOUSIN below has no other key to go by.
    pf->LoadBreedDictionary(dic, QStringLiteral("B"), true);
    bool cross = true;
    // The flag starts as true so that the check after this call proves it is written even when no
    // breed is found.
    EXPECT_EQ(pf->CalculateBreedCode(*dic, QStringLiteral("ZZZ"), QString(), 0, 100.0, &cross), QString());
    EXPECT_FALSE(cross);
    // At 50 percent a cross code is looked for. HOL leads to HF, and HFX exists, so HFX comes back
    // with the flag set. JER leads to JE, which has no cross row, so the plain code stays and the
    // flag is cleared.
    EXPECT_EQ(pf->CalculateBreedCode(*dic, QStringLiteral("HOL"), QString(), -1, 50.0, &cross), QStringLiteral("HFX"));
    EXPECT_TRUE(cross);
    EXPECT_EQ(pf->CalculateBreedCode(*dic, QStringLiteral("JER"), QString(), -1, 50.0, &cross), QStringLiteral("JE"));
    EXPECT_FALSE(cross);
    EXPECT_EQ(pf->CalculateBreedCode(*dic, QString(), QStringLiteral("LIMOUSIN"), -1, 100.0, &cross), QStringLiteral("LIM"));
    // An unknown code doesn't end the search; the description and number are still used.
    EXPECT_EQ(pf->CalculateBreedCode(*dic, QStringLiteral("nope"), QStringLiteral("Limousin"), 12), QStringLiteral("LIM"));
    EXPECT_EQ(pf->CalculateBreedCode(*dic, QString(), QString(), 67), QStringLiteral("GU"));

    // The third text wins only when it differs from the number: 1 against 1 keeps HF, 2 against 1
    // gives 2. With that text empty, the breed is used if there is one, then the number, and a
    // number of 0 counts as none.
    EXPECT_EQ(pf->SelectAnimalBreed(QStringLiteral("HF"), 1, QStringLiteral("1")), QStringLiteral("HF"));
    EXPECT_EQ(pf->SelectAnimalBreed(QStringLiteral("HF"), 1, QStringLiteral("2")), QStringLiteral("2"));
    EXPECT_EQ(pf->SelectAnimalBreed(QString(), 12, QString()), QStringLiteral("12"));
    EXPECT_EQ(pf->SelectAnimalBreed(QString(), 0, QString()), QString());
    EXPECT_EQ(pf->SelectAnimalBreed(QStringLiteral("HF"), 0, QString()), QStringLiteral("HF"));

    double pc = 0;
    // Breeds and percentages are parallel lists split at the bar. The highest share wins and a tie
    // keeps the earlier breed, so 50|50 gives AA and 25|50|25 gives HF. Without percentages the
    // first breed is taken at 100.
    EXPECT_EQ(pf->GetAnimalBreedCode(QStringLiteral("AA|HF"), QStringLiteral("50|50"), {}, &pc), QStringLiteral("AA"));
    EXPECT_EQ(pc, 50.0);
    EXPECT_EQ(pf->GetAnimalBreedCode(QStringLiteral("AA|HF|JE"), QStringLiteral("25|50|25"), {}, &pc), QStringLiteral("HF"));
    EXPECT_EQ(pc, 50.0);
    EXPECT_EQ(pf->GetAnimalBreedCode(QStringLiteral("JE|HF"), QString(), {}, &pc), QStringLiteral("JE"));
    EXPECT_EQ(pc, 100.0);
    // A percentage that is no number is a type mismatch, error 13, and an empty breed list is
    // error 9, subscript out of range.
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->GetAnimalBreedCode(QStringLiteral("JE"), QStringLiteral("x")); }), 13);
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->GetAnimalBreedCode(QString()); }), 9);
}

// Feeds breed lines of one animal and reads the result back.
struct Line { const char* breed; double percent; const char* sire; const char* notify; };
// Shows the order of calls that ProcessAnimalBreed needs: a reset, one call per breed line with
// the same animal number, then a closing call that hands back the result.
std::pair<QString, double> accumulate(PublicFunctions& pf, std::initializer_list<Line> lines)
{
    QString breed, name, notify;
    double pc = 100;
    std::int32_t nmr = 0, gest = 0;
    // The running result outlives a call, and the test below uses one pf with animal 7 throughout.
    // Without this reset the lines of one case would add to those of the case before.
    pf.ProcessAnimalBreed(0, breed, name, pc, {}, notify, nmr, gest, false, true);
    for (const Line& l : lines) {
        // The arguments are both input and output, so they are set anew for each line.
        breed = QLatin1String(l.breed);
        name = breed + QStringLiteral(" name");
        pc = l.percent;
        notify = QLatin1String(l.notify);
        pf.ProcessAnimalBreed(7, breed, name, pc, QLatin1String(l.sire), notify, nmr, gest);
    }
    // Until this call the variables still hold the last line; with the ninth argument true they
    // are overwritten by the breed chosen for the animal.
    pf.ProcessAnimalBreed(7, breed, name, pc, {}, notify, nmr, gest, true);
    return {breed, pc};
}

TEST(BreedLines, ProcessAnimalBreed)
{
    PublicFunctions pf;
    using R = std::pair<QString, double>;
    EXPECT_EQ(accumulate(pf, {{"HF", 100, "", "HOL"}}), R(QStringLiteral("HF"), 100.0));
    EXPECT_EQ(accumulate(pf, {{"HF", 75, "", "HOL"}, {"JE", 25, "", "JER"}}), R(QStringLiteral("HF"), 75.0));
    // The order of the lines affects the percentage: the same two breeds give HF at 75 when HF
    // comes first and HF at 100 when it comes second.
    EXPECT_EQ(accumulate(pf, {{"JE", 25, "", "JER"}, {"HF", 75, "", "HOL"}}), R(QStringLiteral("HF"), 100.0));
    // A positive mark in the third column decides a tie. LIM wins here with yes, 1 or true with
    // blanks around it, while N and 0 count as no mark; with no marks at all AA, the first line,
    // keeps the tie at 50.
    EXPECT_EQ(accumulate(pf, {{"AA", 50, "N", "AA"}, {"LIM", 50, "yes", "LIM"}}), R(QStringLiteral("LIM"), 100.0));
    EXPECT_EQ(accumulate(pf, {{"AA", 50, "0", "AA"}, {"LIM", 50, "1", "LIM"}}), R(QStringLiteral("LIM"), 100.0));
    EXPECT_EQ(accumulate(pf, {{"AA", 50, "", "AA"}, {"LIM", 50, " true ", "LIM"}}), R(QStringLiteral("LIM"), 100.0));
    EXPECT_EQ(accumulate(pf, {{"AA", 50, "", "AA"}, {"LIM", 50, "", "LIM"}}), R(QStringLiteral("AA"), 50.0));
    // Both lines have the notify code X, and the expected share is 100 under the first breed,
    // although the lines add up to 75.
    EXPECT_EQ(accumulate(pf, {{"AA", 50, "", "X"}, {"LIM", 25, "", "X"}}), R(QStringLiteral("AA"), 100.0));
    // After a reset and no line the breed and notify code are empty.
    EXPECT_EQ(accumulate(pf, {}).first, QString());

    // A new animal number starts again without a reset.
    QString breed = QStringLiteral("HF"), name, notify = QStringLiteral("HOL");
    double pc = 60;
    std::int32_t nmr = 5, gest = 2;
    pf.ProcessAnimalBreed(1, breed, name, pc, {}, notify, nmr, gest);
    breed = QStringLiteral("JE");
    notify = QStringLiteral("JER");
    pc = 40;
    // The number changes from 1 to 2, so the 60 percent of HF is dropped. JE is then the only line
    // of its animal and ends at 100, not at the 40 passed in.
    pf.ProcessAnimalBreed(2, breed, name, pc, {}, notify, nmr, gest);
    pf.ProcessAnimalBreed(2, breed, name, pc, {}, notify, nmr, gest, true);
    EXPECT_EQ(breed, QStringLiteral("JE"));
    EXPECT_EQ(notify, QStringLiteral("JER"));
    EXPECT_EQ(pc, 100.0);
    // The values passed in for these two come back unchanged.
    EXPECT_EQ(nmr, 5);
    EXPECT_EQ(gest, 2);
}

} // namespace
