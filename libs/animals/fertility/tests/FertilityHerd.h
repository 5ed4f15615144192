/*
 * Creates the tables in the scratch database and fills in the lookup rows and stock items, leaving
 * animals, movements and events to the test. The row helpers each turn their arguments into one
 * INSERT and pass it to run; pd then also alters the row it has just added. The tables declare no
 * keys, so rows belong together only by type and number, and a test must give an animal the same
 * id and type throughout. The library's g and pf are shared state, bound in SetUp and released in
 * TearDown.
 */
#pragma once
// A small herd on a scratch data set for the fertility members' tests: the
// tables the fertility engine and the action lists read (animals, sexes,
// stock types, groups, movements, stock items, usages, parameters), bound as
// the animal library's g and pf, with helpers that add animals, movements
// and events by date.
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"

#include <QString>

namespace fertility_test {

// Stock items of the herd.
enum Item {
    // SetUp stores these numbers as DSIDNo and use stores them as UseDSID, which ties an event to
    // its item. A new entry needs an item call in SetUp and, when its type is not ZZ, a case in
    // use.
    kCalving = 1, kService = 2, kPD = 3, kHeat = 4, kDryOff = 5, kCull = 6, kVetAction = 7, kMedicine = 8,
    kAbortion = 9, kPostNatal = 10
};

class FertilityHerd : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The base set-up comes before the lines that use the inherited g, pf and db.
        ulvtest::ScratchDataSet::SetUp();
        // The right-hand g is the fixture's member and the left-hand one the library's global, so
        // values set through g below are seen by the library too.
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        // A fixed working date keeps results that depend on today the same on every run; choose
        // event dates relative to 1 March 2023.
        g->g_dtmToday = vb::DateSerial(2023, 3, 1);
        g->g_sngMonthsFactor = 30.4f;
        g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        g->g_dicGest->Add(vb::Variant(QStringLiteral("S")), vb::Variant(147));
        // The report windows the program loads from the parameters at start-up.
        for (int window = 1; window <= 11; ++window)
            g->g_dicFertDefDays->Add(vb::Variant(window),
                                     vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(-60), vb::Variant(60)}));
        run("CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSDeleteInd TEXT(1), LSGroup LONG, LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(5), LSEID TEXT(20), LSColour TEXT(4), LSComment TEXT(35))");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveIDType TEXT(2), MoveLastType TEXT(2))");
        // UseID is a counter, which pd relies on to find the row added last.
        run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
        run("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSDesc TEXT(50), DSFixed TEXT(1), "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSChkInterval LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1), SexOff TEXT(1))");
        // What an animal selection of the herd also reads.
        run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(20), BrdEngEqu TEXT(4))");
        // Breed, Colour and MilkAn get no rows here, so a test that depends on them inserts its
        // own.
        run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1))");
        run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MACellCount LONG)");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
        // The data set's management-code sort key (numbers right-aligned).
        db->CreateQueryDef(QStringLiteral("MgtCodeSort"),
                           QStringLiteral("SELECT LSIDNo, Right('000000' & LSMgtCode, 6) AS MgtCodeSort FROM Livestock"));
        run("INSERT INTO StockTypes VALUES ('B1', False)");
        // B2 differs from B1 in STBNoFlag, so a test picks the setting through the animal's type.
        run("INSERT INTO StockTypes VALUES ('B2', True)");
        run("INSERT INTO StockTypes VALUES ('S1', False)");
        run("INSERT INTO Sex VALUES ('B', 'C', 'Cow', 'F', 'F')");
        run("INSERT INTO Sex VALUES ('B', 'H', 'Heifer', 'F', 'F')");
        run("INSERT INTO Sex VALUES ('B', 'B', 'Bull', 'M', 'M')");
        run("INSERT INTO Sex VALUES ('S', 'E', 'Ewe', 'F', 'F')");
        run("INSERT INTO StockLocGroup VALUES ('LG', 1, 'Milking herd')");
        // The last text goes to DSFixed. Service, medicine and post natal check leave it empty, so
        // they can be told apart only by type, number or description.
        item(kCalving, "ZZ", "Calving", "B");
        item(kService, "ZI", "AI Holstein", "");
        item(kPD, "ZZ", "PD", "P");
        item(kHeat, "ZZ", "Heat", "H");
        item(kDryOff, "ZZ", "Dry off", "D");
        item(kCull, "ZZ", "Cull", "O");
        item(kVetAction, "ZZ", "Vet action required", "2");
        item(kMedicine, "ZM", "Penicillin", "");
        item(kAbortion, "ZZ", "Abortion", "A");
        item(kPostNatal, "ZZ", "Post natal check", "");
    }
    void TearDown() override
    {
        // The globals let go of this test's objects before the base class takes the data set down;
        // otherwise they would stay bound after the test.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

    static vb::Date day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

    void item(int id, const char* type, const char* desc, const char* fixed, int checkInterval = 0)
    {
        // The two texts go in through a single arg call, which fills both places in one pass, so a
        // percent sign in the description cannot be taken for a later placeholder.
        run(QStringLiteral("INSERT INTO Deadstock VALUES ('%1', %2, '%3', '%4', 0, 0, %5)")
                .arg(QString::fromLatin1(type)).arg(id).arg(QString::fromLatin1(desc), QString::fromLatin1(fixed))
                .arg(checkInterval));
    }
    // The id also makes the ear tag and management code: 7 gives UK100007 and 7, which MgtCodeSort
    // pads to 000007 so that it sorts before 12. The sex must be a letter SetUp stored for the
    // species (C, H or B for cattle, E for sheep) to find its Sex row.
    void animal(int id, const char* sex, vb::Date dob, const char* type = "B1", const char* ind = "", int group = 1)
    {
        run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSName, LSPedNo, LSDeleteInd, "
                           "LSGroup, LSDOB, LSSex, LSBreed, LSEID, LSColour, LSComment) "
                           "VALUES ('%1', %2, 'UK10000%2', '%2', '', '', '%3', %4, %5, '%6', 'HO', '', '', '')")
                .arg(QString::fromLatin1(type)).arg(id).arg(QString::fromLatin1(ind)).arg(group)
                .arg(ulvshared::SqlDate(dob), QString::fromLatin1(sex)));
    }
    // A movement of kind B, P, Y or Z; `last` marks the animal's current last movement.
    void move(int id, char kind, vb::Date when, bool last = false, const char* type = "B1")
    {
        // The kind becomes a two-letter MoveIDType, so B is stored as BE. Earlier rows are not
        // changed, so pass `last` for just one movement of an animal.
        run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, MoveLastType) "
                           "VALUES ('%1', %2, 'M', %3, '%4E', '%5')")
                .arg(QString::fromLatin1(type)).arg(id).arg(ulvshared::SqlDate(when)).arg(QChar::fromLatin1(kind))
                .arg(last ? QStringLiteral("M") : QString()));
    }
    void use(int id, int itemId, vb::Date when, const char* desc = "", const char* type = "B1")
    {
        // The type must equal the one SetUp gave the item, since an event refers to its item by
        // type and number together. An item a test adds itself is recorded as ZZ unless it reuses
        // the service or medicine number.
        const char* itemType = itemId == kService ? "ZI" : itemId == kMedicine ? "ZM" : "ZZ";
        run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDesc, UseDSLoc, UseAddInfo1, UseChecked) "
                           "VALUES ('%1', %2, '%3', %4, 'U', '', %5, 0, 0, %6, 0, 0, False)")
                .arg(QString::fromLatin1(itemType)).arg(itemId).arg(QString::fromLatin1(type)).arg(id)
                .arg(ulvshared::SqlDate(when), ulvshared::SqlQuote(QString::fromUtf8(desc))));
    }
    // A pregnancy diagnosis with its result ("+" positive).
    void pd(int id, vb::Date when, const char* result, const char* desc = "")
    {
        use(id, kPD, when, desc);
        // use leaves UseSubType empty, so the result is written afterwards to the row with the
        // highest UseID. This must follow use directly, or another event would receive it. The
        // column holds one character.
        run(QStringLiteral("UPDATE Usage SET UseSubType = '%1' WHERE UseID = (SELECT Max(UseID) FROM Usage)")
                .arg(QString::fromLatin1(result)));
    }
    // Adds a row without replacing an earlier one of the same name, so set each parameter once per
    // test.
    void parameter(const char* name, const char* value)
    {
        run(QStringLiteral("INSERT INTO [Parameters] VALUES ('%1', '%2')")
                .arg(QString::fromLatin1(name), QString::fromLatin1(value)));
    }
};

} // namespace fertility_test
