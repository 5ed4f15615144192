// Table definitions applied to a fresh data set and read back through the
// data-access objects; defaults and flags checked by inserting rows; seed texts.
#include "libs/shared/tabledefs/CoreTables_0_3.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QSet>

#include <gtest/gtest.h>
#include <functional>

namespace p_DataDefinition_tests {

using namespace xavdefs;

namespace {

// Zero means that f ran through. An error whose own number is 0 comes back as -1, so it cannot be
// taken for success. Exceptions of other types are not caught and fail the test.
long ErrorOf(const std::function<void()>& f)
{
    try { f(); } catch (const vb::Error& e) { return e.Number() ? e.Number() : -1; }
    return 0;
}

// The definitions applied to a scratch data set without a key.
class Defs : public ulvtest::ScratchDataSet {
protected:
    // The value of one field of the first row a SELECT gives.
    vb::Variant first(const QString& sql, const char* field)
    {
        // There is no ordering here, so callers query a table that holds one row, or pick the row
        // with WHERE, whenever the value depends on which row comes first.
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        // EXPECT notes the failure but does not stop, so the read below still runs on an empty
        // result; the SQL text is added to the message to show which query it was.
        EXPECT_FALSE(rs->EOF_()) << sql.toStdString();
        return rs->Fields()(QString::fromLatin1(field)).Value();
    }
    // Lets a test check a statement both ways: 0 means that the engine accepted it, any other
    // value that it refused.
    long runError(const char* sql) { return ErrorOf([&] { run(sql); }); }

    // Reads the table back and compares it with its definition, field by field.
    void expectAsDefined(const TableSpec& layout)
    {
        // Callers run this in loops, so the trace adds the table name to each failure message.
        SCOPED_TRACE(layout.name);
        // Refreshed so that the comparison uses the table as the data set now lists it.
        db->TableDefs().Refresh();
        jet::TableDefPtr td = db->TableDefs(QString::fromLatin1(layout.name));
        // ASSERT, because the loop below fetches fields by index up to the size of the definition.
        // In a void helper it leaves this function alone, and the calling test goes on.
        ASSERT_EQ(td->Fields().Count(), static_cast<long>(layout.fields.size()));
        // Attributes of 0 and an empty Connect string mark an ordinary local table, neither a
        // system table nor a linked one.
        EXPECT_EQ(td->Attributes(), 0);
        EXPECT_TRUE(td->Connect().isEmpty());
        int position = 0;
        for (size_t i = 0; i < layout.fields.size(); ++i) {
            const FieldSpec& f = layout.fields[i];
            SCOPED_TRACE(f.name);
            jet::Field& fld = td->Fields().Item(static_cast<long>(i));   // column order is append order
            EXPECT_EQ(fld.Name(), QString::fromLatin1(f.name));
            EXPECT_EQ(fld.Type(), f.type);
            // Size is compared for Text alone: the definitions give 0 for other types, while the
            // engine reports a size of its own for them.
            if (f.type == jet::JetType::Text) {
                EXPECT_EQ(fld.Size(), f.size);
            }
            EXPECT_EQ(fld.Required(), f.required);
            // Zero-length text is a property of Text and Memo fields, so the flag says nothing for
            // the other types.
            if (f.type == jet::JetType::Text || f.type == jet::JetType::Memo) {
                EXPECT_EQ(fld.AllowZeroLength(), f.zeroLength);
            }
            // A counter numbers every row and keeps no default, whatever its definition gives it.
            EXPECT_EQ(fld.DefaultValue(), f.defaultValue && !f.autoIncrement ? QString::fromLatin1(f.defaultValue) : QString());
            // An ordinal of 0 means not given, and the field follows the one before. In Usage the
            // fourteenth field gets 14, UseCCNo states 15, UseAssetNom states 17, and an
            // unnumbered field after that would be expected at 18.
            position = f.ordinal ? f.ordinal : position + 1;
            EXPECT_EQ(fld.OrdinalPosition(), position);
            // Masked, because Attributes also carries other bits, such as the one for fixed-size
            // fields.
            EXPECT_EQ((fld.Attributes() & jet::dbAutoIncrField) != 0, f.autoIncrement);
            EXPECT_TRUE(fld.ValidationRule().isEmpty());
        }
        ASSERT_EQ(td->Indexes().Count(), static_cast<long>(layout.indexes.size()));
        for (const IndexSpec& ix : layout.indexes) {
            SCOPED_TRACE(ix.name);
            // Indexes are fetched by name, so the order in which the engine lists them does not
            // matter, unlike the fields above.
            jet::IndexPtr idx = td->Indexes()(QString::fromLatin1(ix.name));
            // Stops here if the index is missing, since the lines below go through the pointer.
            ASSERT_TRUE(idx);
            EXPECT_EQ(idx->Primary(), (ix.flags & Primary) != 0);
            EXPECT_EQ(idx->Unique(), (ix.flags & Unique) != 0);
            // The engine reports every primary index as required.
            EXPECT_EQ(idx->Required(), (ix.flags & (Required | Primary)) != 0);
            EXPECT_EQ(idx->IgnoreNulls(), (ix.flags & IgnoreNulls) != 0);
            // The order of fields within an index counts as well: QMPrimary on year, month and
            // enterprise would not match the same three in another order.
            ASSERT_EQ(idx->Fields().Count(), static_cast<long>(ix.fields.size()));
            for (size_t k = 0; k < ix.fields.size(); ++k)
                EXPECT_EQ(idx->Fields().Item(static_cast<long>(k)).Name(), QString::fromLatin1(ix.fields[k]));
        }
        // Creating a table must not seed it. This also means the helper has to run before a test
        // inserts rows.
        EXPECT_EQ(td->RecordCount(), 0);
    }

    p_DataDefinition defs;
};

} // namespace

// Takes each definition offered for lookup through the engine and back, so a type, size or flag
// that the engine stores differently shows up under the name of its table and field.
TEST_F(Defs, EveryTableInUseIsCreatedAsDefined)
{
    const std::vector<const TableSpec*> all = p_DataDefinition::AllDefinitions();
    for (const TableSpec* t : all) {
        // Applying it here would make the member call after the loop fail, since the table would
        // already exist.
        if (QString::fromLatin1(t->name) == QLatin1String("JohnesAn")) continue;   // by its member, below
        ApplyTable(*db, *t);
        expectAsDefined(*t);
    }
    // Called without the flag, the member must build the same six-field layout that the lookup
    // gives for JohnesAn.
    defs.Create_TblDef_JohnesAn(*db);
    expectAsDefined(*p_DataDefinition::Definition(QStringLiteral("JohnesAn")));
}

// Compares with written-out numbers instead of the definitions. A mistaken edit to a definition
// would still match itself in the test above, but fails here.
TEST_F(Defs, MembersBuildTheirTablesWithTheListedLayout)
{
    defs.Create_TblDef_Usage(*db);
    defs.Create_TblDef_UoM(*db);
    defs.Create_TblDef_Quota(*db);
    defs.Create_TblDef_Livestock(*db);
    // The returned Variant is checked to be Empty, so callers cannot read a result from it.
    EXPECT_TRUE(defs.Create_TblDef_XMilkAn(*db).IsEmpty());
    db->TableDefs().Refresh();

    // Ordinal positions as given, gaps kept.
    EXPECT_EQ(db->TableDefs(QStringLiteral("Usage"))->Fields(QStringLiteral("UseCCNo")).OrdinalPosition(), 15);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Usage"))->Fields(QStringLiteral("UseAssetNom")).OrdinalPosition(), 17);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Usage"))->Fields(QStringLiteral("UseNegAsset")).Size(), 14);
    // A table with one field can still have that field at position 2: Item counts from 0 by place
    // in the collection, whereas OrdinalPosition is the stored number.
    EXPECT_EQ(db->TableDefs(QStringLiteral("UoM"))->Fields().Item(0).OrdinalPosition(), 2);
    jet::TableDefPtr quota = db->TableDefs(QStringLiteral("Quota"));
    EXPECT_EQ(quota->Fields().Count(), 32);
    EXPECT_EQ(quota->Fields(QStringLiteral("QMBlockCull")).OrdinalPosition(), 6);
    EXPECT_EQ(quota->Fields(QStringLiteral("QMMilkIncome")).OrdinalPosition(), 17);
    EXPECT_EQ(quota->Fields(QStringLiteral("OZR+")).OrdinalPosition(), 25);
    EXPECT_EQ(quota->Fields(QStringLiteral("QMF2Cost")).OrdinalPosition(), 42);
    EXPECT_EQ(db->TableDefs(QStringLiteral("QMControl"))->Fields().Count(), 13);
    EXPECT_EQ(db->TableDefs(QStringLiteral("QMEnterprise"))->Fields().Count(), 15);

    jet::TableDefPtr ls = db->TableDefs(QStringLiteral("Livestock"));
    EXPECT_EQ(ls->Fields().Count(), 22);
    EXPECT_EQ(ls->Indexes().Count(), 8);
    // Livestock has eight indexes and no primary key among them; uniqueness rests on ordinary
    // unique indexes such as the one checked next.
    for (long i = 0; i < ls->Indexes().Count(); ++i) EXPECT_FALSE(ls->Indexes().Item(i)->Primary());
    EXPECT_TRUE(ls->Indexes(QStringLiteral("Ulvor#"))->Unique());

    jet::TableDefPtr xm = db->TableDefs(QStringLiteral("XMilkAn"));
    EXPECT_TRUE(xm->Indexes(QStringLiteral("XMAID"))->Primary());
    EXPECT_FALSE(xm->Indexes(QStringLiteral("XMALSID"))->Required());
    // Item counts from 0, so 11 is the twelfth field. The check pins XMALActose between XMATBC and
    // XMALineNo.
    EXPECT_EQ(xm->Fields().Item(11).Name(), QStringLiteral("XMALActose"));
}

// Covers the layout that the lookup does not return, so nothing else in these tests compares it
// with expected values.
TEST_F(Defs, JohnesAnWithLineNumberOnlyWhenAsked)
{
    defs.Create_TblDef_JohnesAn(*db, true);
    db->TableDefs().Refresh();
    jet::TableDefPtr ja = db->TableDefs(QStringLiteral("JohnesAn"));
    ASSERT_EQ(ja->Fields().Count(), 7);
    // Index 2 is the third place: JALineNo sits between JALSID and JADate and is not appended at
    // the end, which matters to code that reads fields by number.
    EXPECT_EQ(ja->Fields().Item(2).Name(), QStringLiteral("JALineNo"));
    EXPECT_EQ(ja->Indexes().Count(), 3);
    // JADate, JAValue and the others are left out on purpose, so the insert succeeds just because
    // their defaults apply.
    run("INSERT INTO JohnesAn (JALSID, JALineNo) VALUES (5, '')");
    run("INSERT INTO JohnesAn (JALSID, JALineNo) VALUES (5, '')");   // neither JALSID nor JADate unique
    // Both rows hold the same values here, so it does not matter which one comes first.
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM JohnesAn"), "JADate")), QStringLiteral("01/01/1961"));
}

// Each member is run twice on one data set, with the table altered in between, to show that the
// second run neither replaces nor resets it.
TEST_F(Defs, AnExistingTableFailsTheMemberAndIsLeftAlone)
{
    struct Case {
        const char* table;
        // The function takes its object and data set as arguments, so the cases capture nothing
        // and the loop supplies both.
        std::function<void(p_DataDefinition&, jet::Database&)> create;
    };
    const Case cases[] = {
        {"Parameters", [](p_DataDefinition& d, jet::Database& b) { d.Create_TblDef_Parameters(b); }},
        {"NVZData", [](p_DataDefinition& d, jet::Database& b) { d.Create_TblDef_NVZData(b); }},
        {"Breed", [](p_DataDefinition& d, jet::Database& b) { d.Create_TblDef_Breed(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        c.create(defs, *db);
        // The extra column marks this very table. Had the second call dropped and rebuilt it, the
        // column would be gone.
        db->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Extra LONG").arg(QString::fromLatin1(c.table)));
        EXPECT_NE(ErrorOf([&] { c.create(defs, *db); }), 0);
        db->TableDefs().Refresh();
        EXPECT_TRUE(db->TableDefs(QString::fromLatin1(c.table))->Fields().Contains(QStringLiteral("Extra")));
    }
    // The quota member appends table by table: an existing Quota leaves the first two in place.
    run("CREATE TABLE Quota (X LONG)");
    EXPECT_NE(ErrorOf([&] { defs.Create_TblDef_Quota(*db); }), 0);
    db->TableDefs().Refresh();
    EXPECT_EQ(db->TableDefs(QStringLiteral("QMEnterprise"))->Fields().Count(), 15);
    // Still the one field X, so the failed call did not touch the table that was in its way.
    EXPECT_EQ(db->TableDefs(QStringLiteral("Quota"))->Fields().Count(), 1);
}

// Inserts name few fields, so the values read back come from the defaults; the refused inserts
// each break one rule. The expected text is what CStr makes of the value, so numbers are compared
// as strings.
TEST_F(Defs, NewRowsTakeTheDefaultsAndBreakTheListedRules)
{
    defs.Create_TblDef_Parameters(*db);
    run("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('A', 'x')");
    EXPECT_EQ(runError("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('A', 'y')"), 0);   // no key yet
    // An empty string and a missing value are separate refusals: here PRMValue does not allow zero
    // length, and in the next statement it is required and has no default.
    EXPECT_NE(runError("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('B', '')"), 0);
    EXPECT_NE(runError("INSERT INTO Parameters (PRMName) VALUES ('C')"), 0);

    defs.Create_TblDef_Breed(*db);
    run("INSERT INTO Breed (BrdCode, BrdDesc) VALUES ('QQ', 'Test')");
    // Read while 'QQ' is the table's one row; the later inserts into Breed would make the first
    // row uncertain.
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Breed"), "BrdLiveTypes")), QStringLiteral("DB"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Breed"), "BrdNMREqu")), QStringLiteral("1"));
    // BrdEngEqu refuses '' but accepts Null, since "not required" and "zero length allowed" are
    // independent settings.
    EXPECT_NE(runError("INSERT INTO Breed (BrdCode, BrdDesc, BrdEngEqu) VALUES ('QR', 'Test', '')"), 0);
    EXPECT_EQ(runError("INSERT INTO Breed (BrdCode, BrdDesc, BrdEngEqu) VALUES ('QR', 'Test', Null)"), 0);

    defs.Create_TblDef_Quota(*db);
    // The enterprise has no default, so it is named, and '' is enough because zero length is
    // allowed.
    run("INSERT INTO QMControl (QMCFEnterprise) VALUES ('')");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM QMControl"), "QMCFLastRecordingDate")), QStringLiteral("01/01/1961"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM QMControl"), "QMCFDefaultDryDays")), QStringLiteral("60"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM QMControl"), "QMCFDefaultCalvingIndex")), QStringLiteral("400"));
    run("INSERT INTO QMEnterprise (QMEYearID, QMEMonthID, QMEEnterprise) VALUES (2020, 1, 'B1')");
    // The same year, month and enterprise again, which the unique index QMPrimary refuses.
    EXPECT_NE(runError("INSERT INTO QMEnterprise (QMEYearID, QMEMonthID, QMEEnterprise) VALUES (2020, 1, 'B1')"), 0);
    // The brackets are needed for a field name that contains a plus sign.
    run("INSERT INTO Quota (QMYearID, QMMonthID, [OZR+]) VALUES (2020, 1, 2.5)");
    EXPECT_NE(runError("INSERT INTO Quota (QMYearID, QMMonthID) VALUES (2020, 1)"), 0);

    defs.Create_TblDef_NVZData(*db);
    defs.Create_TblDef_NVZStandardValues(*db);
    run("INSERT INTO NVZData (NVZDComment) VALUES ('')");
    EXPECT_TRUE(first(QStringLiteral("SELECT * FROM NVZData"), "NVZDPigByOcc").ToBool());
    EXPECT_NE(runError("INSERT INTO NVZData (NVZDYear) VALUES (2021)"), 0);   // the memo must be written
    run("INSERT INTO NVZStandardValues (NVZSVType) VALUES ('B')");
    // Converted to a number because the field is a Double; 1.0 is exact in binary, so plain
    // equality is sound.
    EXPECT_EQ(first(QStringLiteral("SELECT * FROM NVZStandardValues"), "NVZSVSolidConvFactor").ToDouble(), 1.0);
    EXPECT_FALSE(first(QStringLiteral("SELECT * FROM NVZStandardValues"), "NVZSVFixed").ToBool());

    defs.Create_TblDef_HMRCComms(*db);
    run("INSERT INTO HMRCComms (HCType, HCPayrollYear) VALUES (2, 2012)");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM HMRCComms"), "HCIRMarkOut")), QString());
    // Empty text and Null are different results. The line above checks that the value converts to
    // empty text, this one that the row does not hold Null.
    EXPECT_FALSE(vb::IsNull(first(QStringLiteral("SELECT * FROM HMRCComms"), "HCCorrelationID")));

    defs.Create_TblDef_OZR_LabServices(*db);
    EXPECT_NE(runError("INSERT INTO LabServices (LBSActive) VALUES (True)"), 0);   // empty default code refused
    run("INSERT INTO LabServices (LBSActive, LBSCode) VALUES (True, 'X1')");
    EXPECT_FALSE(first(QStringLiteral("SELECT * FROM LabServices"), "LBSHasSample").ToBool());
    // The flag differs but the code 'X1' is repeated, so LBSCode must be unique whatever LBSActive
    // says.
    EXPECT_NE(runError("INSERT INTO LabServices (LBSActive, LBSCode) VALUES (False, 'X1')"), 0);

    defs.Create_TblDef_Control(*db);
    // Date literals between # signs are read month first: #3/31/2020# is 31 March 2020, and
    // #1/2/2020# further down is 2 January.
    run("INSERT INTO Control (CFVerNo, CFDefPay, CFLastYE, CFThisYE) VALUES ('7.4.051', 'B1', #3/31/2020#, #3/31/2021#)");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Control"), "CFBSPSYearStartDate")), QStringLiteral("01/01/2000"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Control"), "CFNextSLGNo")), QStringLiteral("101"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Control"), "CFClockInv")), QStringLiteral("Y"));

    defs.Create_TblDef_Schedule(*db);
    run("INSERT INTO Schedule (SchDate, SchType, SchDesc) VALUES (#1/2/2020#, 'R', 'x')");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Schedule"), "SchPriority")), QStringLiteral("3"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Schedule"), "SchDone")), QStringLiteral("N"));

    defs.Create_TblDef_Livestock(*db);
    run("INSERT INTO Livestock (LSIDType, LSEarTag, LSSex, LSBreed) VALUES ('BD', 'UK1', 'F', 'FR')");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Livestock"), "LSDepType")), QStringLiteral("SL"));
    // Differs from the accepted row in the ear tag alone, so the clash comes from a value that
    // both rows share, not from the tag.
    EXPECT_NE(runError("INSERT INTO Livestock (LSIDType, LSEarTag, LSSex, LSBreed) VALUES ('BD', 'UK2', 'F', 'FR')"), 0);
}

// Needs no data set: the seed functions just build text, with bars between rows and commas between
// values.
TEST(DefsSeeds, SeedTextsHaveTheirRowsAndNoTrailingSeparator)
{
    p_DataDefinition d;
    struct Case {
        QString text;
        int rows;
        const char* firstRow;
        const char* lastRow;
    };
    // Row counts and last keys need not agree: the RBCropInfo1 seed ends with key 26 but has 24
    // rows, as keys 19 and 20 are not used.
    const Case cases[] = {
        {d.strBreed_Setup(), 221, "'AA','Aberdeen Angus','B',21,'AA','AA','AA','AA'", "'ZE','Zebu','B',29,'OB','OB','OB','OB'"},
        {d.strUoM_Setup0p3p8(), 15, "1,'Hctr'", "15,'Gallon'"},
        {d.strColour_Setup(), 11, "'B','Black','B'", "'RW','Red and White','B'"},
        {d.strRB209GroundTypes_Setup(), 7, "1,'Light Sand'", "7,'Peaty'"},
        {d.strRB209CropGroup_Setup(), 8, "1,'Arable, Cereals'", "8,'Grassland'"},
        {d.strRB209Crop_Setup(), 75, "1,1,1,1,'Barley, Spring'", "75,8,8,2,'Lucerne'"},
        {d.strRBCropInfo1_Setup(), 24, "1,1,'Feed'", "26,8,'Grazing'"},
        {d.strRBCropInfo2_Setup(), 9, "1,1,'Straw to be Baled'", "9,2,'Dairy'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRow);
        const QStringList rows = c.text.split(QLatin1Char('|'));
        // A trailing bar would add an empty entry, making the count one too high and the last row
        // empty.
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.first(), QString::fromLatin1(c.firstRow));
        EXPECT_EQ(rows.last(), QString::fromLatin1(c.lastRow));
    }
    // The list is searched for complete rows, so a match on part of a row does not count. The
    // doubled apostrophe in D''Aquitaine is the SQL form of a single one inside quoted text.
    const QStringList breeds = d.strBreed_Setup().split(QLatin1Char('|'));
    for (const char* row : {"'AY','Ayrshire','B',3,'OD','AY','OD','OD'", "'BA','Blonde D''Aquitaine','B',25,'BA','BA','BA','BA'",
                            "'CH','Charolais','BS',18,'CH','CH','CH','CH'", "'DEXX','Dexter Cross','B',14,'OD','OD','OD','OD'",
                            "'HE','Hereford','B',19,'H','HF','H','HF'", "'TX','Texel','S',29,'OB','OB','OB','OB'",
                            "'VV','Various Venison Breeds','G',29,'OB','OB','OB','OB'",
                            "'BABX','Blonde D''Aquitaine(Black)Cross','B',29,'OB','OB','OB','OB'",
                            "'CHX','Charolais Cross','B',18,'CH','CH','CH','CH'", "'AAX','Aberdeen Angus Cross','B',21,'AA','AA','AA','AA'"})
        EXPECT_TRUE(breeds.contains(QString::fromLatin1(row))) << row;
    // Crop detail keys skip 19 and 20; every crop's detail group has rows.
    EXPECT_FALSE(d.strRBCropInfo1_Setup().contains(QStringLiteral("|19,")));
    // The two rows are pinned in full, because the checks above look at the first and last rows
    // alone.
    EXPECT_TRUE(d.strRB209Crop_Setup().contains(QStringLiteral("47,5,7,0,'Strawberries'")));
    EXPECT_TRUE(d.strRB209Crop_Setup().contains(QStringLiteral("26,3,3,0,'Peas'")));
}

// 81 breed rows carry 29 and "OB" four times; the other rows carry their own
// milk-recording number and official codes, and every official code listed
// for the seed occurs, no other.
TEST(DefsSeeds, BreedRowsCarryTheirMilkRecordingNumbersAndOfficialCodes)
{
    const QStringList breeds = p_DataDefinition().strBreed_Setup().split(QLatin1Char('|'));
    int plain = 0;
    // A set, so each code is kept once however many of the rows use it.
    QSet<QString> codes;
    for (const QString& row : breeds) {
        const QStringList v = row.split(QLatin1Char(','));
        // At least eight and not exactly eight, because a comma inside a description would add a
        // piece. The check also keeps the arithmetic below within the list.
        ASSERT_GE(v.size(), 8) << row.toStdString();
        // Counted from the end, so extra commas earlier in the row do no harm.
        const QStringList official = v.mid(v.size() - 4);
        // The leading comma makes 29 the whole number. The 'CD' row has 29 too but ends in 'OD'
        // codes, so it is not counted.
        if (row.endsWith(QLatin1String(",29,'OB','OB','OB','OB'")))
            ++plain;
        // Drops the quotes at both ends: 'OB' has four characters, and two taken from index 1 give
        // OB.
        for (const QString& c : official) codes.insert(c.mid(1, c.size() - 2));
    }
    EXPECT_EQ(plain, 81);
    const QSet<QString> listed{"OB", "OD", "FR", "BA", "H",  "HF", "LI", "LM", "WB", "GL", "SH", "AA",
                               "AY", "BB", "BG", "CH", "DV", "HL", "JY", "LU", "RO", "SA", "SM"};
    // Comparing sets works in both directions: it fails on a code that is not listed and on a
    // listed code that no row uses.
    EXPECT_EQ(codes, listed);
    for (const char* row : {"'AA','Aberdeen Angus','B',21,'AA','AA','AA','AA'", "'BG','Belted Galloway','B',45,'OB','BG','BG','BG'",
                            "'BWB','Belted Welsh Black','B',8,'WB','OB','WB','OB'", "'CD','Cross Breed Dairy','B',29,'OD','OD','OD','OD'",
                            "'FR','Friesian','B',1,'FR','FR','FR','FR'", "'LIM','Limousin','B',33,'LI','LM','LI','LM'",
                            "'ZE','Zebu','B',29,'OB','OB','OB','OB'", "'LIMX','Limousin Cross','B',33,'LI','LM','LI','LM'"})
        EXPECT_TRUE(breeds.contains(QString::fromLatin1(row))) << row;
}

// Shows that the seed texts suit the created tables: number and order of values, field sizes and
// unique keys must hold for the rows to load.
TEST_F(Defs, SeedRowsLoadIntoTheirTables)
{
    defs.Create_TblDef_Breed(*db);
    InsertSeedRows(*db, QStringLiteral("Breed"), defs.strBreed_Setup());
    EXPECT_EQ(db->TableDefs(QStringLiteral("Breed"))->RecordCount(), 221);
    // The seed writes the apostrophe doubled; once loaded it must read back as a single one.
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT BrdDesc FROM Breed WHERE BrdCode='BAWX'"), "BrdDesc")),
              QStringLiteral("Blonde D'Aquitaine(White)Cross"));
    struct Case {
        const char* table;
        // The functions capture by reference and run in the loop below, while the fixture and its
        // data set are still alive.
        std::function<void()> create;
        QString seed;
        long rows;
    };
    const Case cases[] = {
        {"RB209GroundTypes", [&] { defs.Create_TblDef_RB209GroundTypes(*db); }, defs.strRB209GroundTypes_Setup(), 7},
        {"RB209CropGroup", [&] { defs.Create_TblDef_RB209CropGroup(*db); }, defs.strRB209CropGroup_Setup(), 8},
        {"RB209Crop", [&] { defs.Create_TblDef_RB209Crop(*db); }, defs.strRB209Crop_Setup(), 75},
        {"RBCropInfo1", [&] { defs.Create_TblDef_RBCropInfo1(*db); }, defs.strRBCropInfo1_Setup(), 24},
        {"RBCropInfo2", [&] { defs.Create_TblDef_RBCropInfo2(*db); }, defs.strRBCropInfo2_Setup(), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The table has to exist before its rows are inserted, and nothing else in this test
        // creates it.
        c.create();
        InsertSeedRows(*db, QString::fromLatin1(c.table), c.seed);
        // Refreshed so that the record count is taken after the inserts.
        db->TableDefs().Refresh();
        EXPECT_EQ(db->TableDefs(QString::fromLatin1(c.table))->RecordCount(), c.rows);
    }
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT RBCDesc FROM RB209Crop WHERE RBCID=1"), "RBCDesc")),
              QStringLiteral("Barley, Spring"));
}

// The older layouts are kept in classes of their own, so this test compares with those definitions
// and not with the current ones of the same names.
TEST_F(Defs, OldCoreTablesAsAtDataVersion0p3)
{
    CreateCoreTables0p3(*db, false);
    for (const char* t : {"Deadstock", "StockTypes", "LDTypes", "NominalCodes", "Breed", "StockLocGroup", "PLBSRptHeadings",
                          "Schedule", "Payments", "Description", "PLGroups", "Sex", "VatCodes", "CostCentre", "UoM", "NomTotals"})
        expectAsDefined(*TableDefs0p3p2::Definition(t));

    run("INSERT INTO CostCentre (CCDesc) VALUES ('Dairy')");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM CostCentre"), "CCNo")), QStringLiteral("21"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM CostCentre"), "CCType")), QStringLiteral("M"));
    // Both inserts leave CCNo to its default, 21, and the second row is refused.
    EXPECT_NE(runError("INSERT INTO CostCentre (CCDesc) VALUES ('Beef')"), 0);
    run("INSERT INTO NomTotals (NomTotNom) VALUES ('S1')");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM NomTotals"), "NomTotCYVal")), QStringLiteral("0"));
    EXPECT_NE(runError("INSERT INTO NomTotals (NomTotCYVal) VALUES (1)"), 0);   // empty-text default refused
    run("INSERT INTO Deadstock (DSIDNo) VALUES (1)");
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Deadstock"), "DSIDType")), QStringLiteral("ZZ"));
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Deadstock"), "DSYSDate")), QStringLiteral("01/04/1999"));
    EXPECT_FALSE(first(QStringLiteral("SELECT * FROM Deadstock"), "DSFixed").ToBool());
    // Sex was already made by the call at the top, so creating it again has to fail.
    EXPECT_NE(ErrorOf([&] { TableDefs0p3p2().C0p3p2_Create_TblDef_Sex(*db); }), 0);
    // The newer Deadstock bears the same name, so the older one must go first or the create call
    // would be refused.
    run("DROP TABLE Deadstock");
    TableDefs0p3p3().C0p3p3_Create_TblDef_Deadstock(*db);
    expectAsDefined(TableDefs0p3p3::Definition());
    run("INSERT INTO Deadstock (DSIDNo) VALUES (1)");
    // The same insert gave False for DSFixed in the earlier layout; here it reads as empty text,
    // which shows that the new layout is in place.
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Deadstock"), "DSFixed")), QString());
}

// The core tables a data set of 0.3.22 starts with (the reference data set's
// first tables): the sixteen with the 0.3.3 Deadstock, the five main tables of
// 0.3.2 with Usage as 0.3.22 has it; and the 0.3.16 Planner.
TEST_F(Defs, CoreTablesAsAtDataVersion0p3p22)
{
    CreateCoreTables0p3p22(*db);
    for (const char* t : {"StockTypes", "LDTypes", "NominalCodes", "Breed", "StockLocGroup", "PLBSRptHeadings",
                          "Schedule", "Payments", "Description", "PLGroups", "Sex", "VatCodes", "CostCentre", "UoM",
                          "NomTotals", "Invoice", "Livestock", "Control", "Customers"})
        expectAsDefined(*TableDefs0p3p2::Definition(t));
    // This class's Definition takes no name. Deadstock and Usage are absent from the list above
    // because they are compared with their later layouts.
    expectAsDefined(TableDefs0p3p3::Definition());
    expectAsDefined(TableDefs0p3p22::Definition());
    const TableSpec& usage = TableDefs0p3p22::Definition();
    // Checks that the later Usage has exactly one field more than the 0.3.2 one; the next line
    // requires the last field to be UseLSSize. ASSERT, because the sizes must agree before back()
    // tells anything.
    ASSERT_EQ(usage.fields.size(), TableDefs0p3p2::Definition("Usage")->fields.size() + 1);
    EXPECT_STREQ(usage.fields.back().name, "UseLSSize");
    EXPECT_FALSE(usage.fields.back().required);
    run("INSERT INTO Usage (UseDSID) VALUES (1)");
    // The field is optional, yet a row that omits it gets 0 from the default and not Null.
    EXPECT_EQ(vb::CStr(first(QStringLiteral("SELECT * FROM Usage"), "UseLSSize")), QStringLiteral("0"));

    TableDefs0p3p16::C0p3p16_Create_TblDef_Planner(*db);
    expectAsDefined(TableDefs0p3p16::Definition());
    // The main tables came with the first call, so making them again meets existing names.
    EXPECT_NE(ErrorOf([&] { CreateMainTables0p3p2(*db); }), 0);  // made twice: the engine refuses
}

} // namespace p_DataDefinition_tests
