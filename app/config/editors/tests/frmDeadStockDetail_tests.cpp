// The stock-item editor on a copy of the reference data set: each item type
// opens with its frames, rows and defaults; units, conversion and prices kept
// in step; semen sources tied to a bull by ear tag; the applicable-to list
// re-laying the form; the checks in focus order by real input; and a failed
// commit leaving the data set as it was.
#include "app/config/editors/frmDeadStockDetail.h"
#include "app/config/editors/frmDeadStockDetailEntry.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/VarSet.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/Identify.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <tuple>

namespace frmDeadStockDetail_tests {

// Fixture shared by the tests below. SetUp opens a scratch data set and seeds it with livestock
// kinds, stock types, groups and units under fixed numbers, which the tests then use as plain
// literals such as group 102 or unit 30. Tests build a form through Open or through the modal
// frmDeadStockDetailShow, and judge the result by the controls and by SQL on the data set. The
// general type ZZ is not seeded here, so its groups 80 and 85 come from the data set itself.
class StockItemEditor : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the lines below use the open data set and the
        // globals object. The ASSERT wrapper on the next call leaves SetUp early if the blank data
        // set cannot be opened, so nothing is seeded into a missing one.
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        // The animals library has its own global pointer. Both point at the same object, so a
        // value set through xavora::g is seen through either; TearDown drops this second
        // reference.
        ulvanimals::g = xavora::g;
        // This recordset stays open for the whole test. A test that changes the Control table by
        // SQL must call Requery on it afterwards, or the editor reads the old values.
        g.g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        g.g_strPCID = QStringLiteral("PC1");
        // Today is fixed, so results do not depend on the day the tests run. It lies inside the
        // accounting year ending 31 December 2024 that is set next.
        g.g_dtmToday = vb::DateSerial(2024, 6, 15);
        // The accounting years the stock levels are counted in.
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 12, 31), vb::DateSerial(2023, 12, 31),
                                       QStringLiteral("31/12/2022"));
        // These three module levels are the starting point for the tests. Those that need other
        // levels overwrite the global before opening the form, and some put it back at the end.
        g.g_intFMLevel = 2;
        g.g_intBMLevel = 1;
        g.g_intLMLevel = 0;
        g.g_lngScrollBarSize = 255;
        g.g_lngETagLength = 14;
        g.g_blnNoETagValidation = true;
        g.strCurFormat = QStringLiteral("#,##0.00");
        // A new data set has no livestock-kind rows: the kinds offered here.
        Run("DELETE FROM LDTypes WHERE LDSType = 'L'");
        // Numbers from 30 up are cleared so that the three units inserted below cannot collide
        // with existing rows. Tests that add a unit of their own use 33, the next free number.
        Run("DELETE FROM UoM WHERE UoMNo >= 30");
        Run("DELETE FROM StockLocGroup WHERE SLGNo BETWEEN 101 AND 107");
        // Each string holds two SQL values, the code and the description, and is put whole into
        // the one placeholder. "'B', 'Cattle'" therefore fills both LDSCode and LDSDesc.
        for (const char* row : {"'B', 'Cattle'", "'S', 'Sheep'", "'F', 'Fields'", "'A', 'Machinery'"})
            Run(QStringLiteral("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('L', %1, 1)")
                    .arg(QString::fromLatin1(row)));
        // The item types with their use codes and a group of each.
        struct TypeRow { const char* type; const char* name; const char* uses; long group; const char* groupName; };
        // The uses string lists the livestock-kind codes the type may serve, one letter each:
        // "BSF" stands for cattle, sheep and fields as inserted above. The group numbers 101 to
        // 107 match the range cleared earlier.
        const TypeRow types[] = {{"ZM", "Medicines", "BS", 101, "Wormers"},   {"ZG", "Feed", "BS", 102, "Concentrates"},
                                 {"ZF", "Fertiliser", "F", 103, "Compound"},  {"ZC", "Chemicals", "F", 104, "Herbicides"},
                                 {"ZS", "Seed", "F", 105, "Cereals"},         {"ZR", "Revenue", "BSF", 106, "Milk Sales"},
                                 {"ZI", "Semen", "BS", 107, "Dairy Bulls"}};
        for (const TypeRow& t : types) {
            // A row the data set already has for the type is replaced, so its flags and use codes
            // are known. STStkFlag is set to True for all seven types, revenue included, which
            // lets a later test show that a new revenue item starts unstocked in spite of it.
            Run(QStringLiteral("DELETE FROM StockTypes WHERE STType = '%1'").arg(QLatin1String(t.type)));
            Run(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STName, STUseType, STStkFlag) VALUES "
                               "('%1', 1, '%2', '%3', True)")
                    .arg(QLatin1String(t.type), QLatin1String(t.name), QLatin1String(t.uses)));
            Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('%1', %2, '%3')")
                    .arg(QLatin1String(t.type))
                    .arg(t.group)
                    .arg(QLatin1String(t.groupName)));
        }
        // Later tests compare stored unit numbers with these keys: 30 is Kgs, 31 is Tons and 32 is
        // Gals.
        Run("INSERT INTO UoM (UoMNo, UoMCode, UoMDesc) VALUES (30, 'Kgs', 'Kilograms')");
        Run("INSERT INTO UoM (UoMNo, UoMCode, UoMDesc) VALUES (31, 'Tons', 'Tons')");
        Run("INSERT INTO UoM (UoMNo, UoMCode, UoMDesc) VALUES (32, 'Gals', 'Gallons')");
        // The handler holds a pointer to this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The beep handler and the dialog answerer are global and may refer to the fixture or to a
        // test's locals, so they go first. The Control recordset and the second globals reference
        // are released next, before the base class takes the data set down.
        forms::SetBeepHandler({});
        forms::Dialogs::SetAnswerer({});
        xavora::g->g_rsControl = nullptr;
        ulvanimals::g.reset();
        ScratchDataSetTest::TearDown();
    }
    // Messages answered OK and kept.
    void KeepMessages()
    {
        // Prompts are appended to messages in the order they were shown, so a test can read the
        // latest with last(). This replaces an answerer set earlier, and a later SetAnswerer
        // replaces this one in turn.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            messages << r.prompt;
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
    }
    // A form set up for an item, not shown.
    std::unique_ptr<frmDeadStockDetail> Open(std::int32_t id, const char* type, std::int32_t group,
                                             const char* types = "", bool fromLedger = false)
    {
        // Load creates the form and its controls without showing it, so the tests can set boxes
        // and raise events directly. An id of 0 means a new item; for an existing one the types
        // argument can stay empty, as its letters are read from the stored row.
        auto f = std::make_unique<frmDeadStockDetail>();
        forms::Load(*f);
        std::int32_t g = group;
        // EXPECT is used because a fatal gtest assertion can only stand in a function returning
        // void, and this one returns the form. A failed set-up is reported, but the test goes on
        // with the form.
        EXPECT_TRUE(f->frmDeadStockDetailSetUpParams(id, QString::fromLatin1(type), g, QString(),
                                                     QString::fromLatin1(types), fromLedger));
        return f;
    }
    // Writes a stock item straight into the table and returns its number, without going through
    // the editor. DSActionDays and DSUseQty are left unset; the tests that go on to commit such an
    // item through the editor fill both first.
    std::int32_t AddItem(const char* type, long group, const char* types, long useUoM, long purchUoM, double conv,
                         bool stocked = true)
    {
        // The new number is one above the highest in use. If that is 500, the item becomes 501 and
        // its description "Item 501", since the number is put into both places marked %2.
        const std::int32_t id = std::int32_t(Long("SELECT Max(DSIDNo) FROM Deadstock") + 1);
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSLTypeUse, DSUseUoM, DSPurchUoM, "
                           "DSUoMConv, DSStkFlag) VALUES ('%1', %2, 'Item %2', %3, '%4', %5, %6, %7, %8)")
                .arg(QLatin1String(type))
                .arg(id)
                .arg(group)
                .arg(QLatin1String(types))
                .arg(useUoM)
                .arg(purchUoM)
                .arg(conv)
                .arg(stocked ? QStringLiteral("True") : QStringLiteral("False")));
        return id;
    }
    // Gives the applicable-to list as text such as "B=Y", with the kind's code from column 3 and
    // its tick from column 0. Row 0 is the heading and is skipped. The order is that of the grid,
    // so comparing the result checks the sort order too.
    static QStringList ListRows(const frmDeadStockDetail& f)
    {
        QStringList rows;
        for (long r = 1; r < f.msgTypeList->Rows(); ++r)
            rows << f.msgTypeList->TextMatrix(r, 3) + '=' + f.msgTypeList->TextMatrix(r, 0);
        return rows;
    }
    // Ticks or unticks a row of the applicable-to list as the list's click does.
    static void TickRow(frmDeadStockDetail& f, const QString& code)
    {
        // A cell holding "Y" becomes "N", and other content becomes "Y". ApplyTypeListTags then
        // carries the new ticks to the rest of the form. A code that is not in the list changes
        // nothing and raises no failure, so callers should check the outcome.
        for (long r = 1; r < f.msgTypeList->Rows(); ++r)
            if (f.msgTypeList->TextMatrix(r, 3) == code) {
                f.msgTypeList->TextMatrix(r, 0, f.msgTypeList->TextMatrix(r, 0) == "Y" ? "N" : "Y");
                f.ApplyTypeListTags();
            }
    }
    // Counts beeps over the whole test and is not reset, so a check for one beep must compare with
    // the value taken just before.
    int beeps = 0;
    // Collects prompts across all the dialogs of a test. Loops over several cases clear it before
    // a case whose exact messages are compared.
    QStringList messages;
};

// Each item type: its frames, the captions that change with it and the
// defaults of a new item.
TEST_F(StockItemEditor, EveryItemTypeOpensWithItsFramesRowsAndDefaults)
{
    // The five flags are, in order, the bull frame, the stock frame, the quarantine frame, the
    // standard analysis panel and the Keep Stock box. The quarantine caption is compared only when
    // its frame is expected, so an empty string there means not checked.
    struct Case {
        const char* type;
        long group;
        const char* types;
        bool bull, stock, quarantine, standardPanel, keepStock;
        const char* quarantineCaption;
        const char* groupCaption;
        const char* appliesCaption;
        const char* useUnitsCaption;
    };
    // The doubled ampersand is the escape for one shown ampersand; a single one in a caption would
    // mark the access key. Seed differs from the other field types only in its group caption, and
    // revenue in both its applies-to and its unit caption.
    const Case cases[] = {
        {"ZM", 101, "B", false, true, true, false, false, "Treatment && Quarantine Details", "Group", "Applicable to", "Usage Units"},
        {"ZG", 102, "BS", false, true, true, false, false, "Treatment && Quarantine Details", "Group", "Applicable to", "Usage Units"},
        {"ZF", 103, "F", false, true, true, true, false, "Harvest Interval Detail", "Group", "Applicable to", "Usage Units"},
        {"ZC", 104, "F", false, true, true, true, false, "Harvest Interval Detail", "Group", "Applicable to", "Usage Units"},
        {"ZS", 105, "F", false, true, true, true, false, "Harvest Interval Detail", "Crop Group", "Applicable to", "Usage Units"},
        {"ZR", 106, "B", false, false, false, false, true, "", "Group", "Revenue Source", "Units"},
        {"ZI", 107, "B", true, true, false, false, false, "", "Group", "Applicable to", "Usage Units"},
        {"ZZ", 85, "B", false, false, false, false, false, "", "Group", "Applicable to", "Units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto f = Open(0, c.type, c.group, c.types);
        EXPECT_EQ(f->ItemType(), c.type);
        // Visible alone is not enough here: a frame moved off the left edge has a negative Left
        // and counts as not shown, even if its Visible is still true.
        EXPECT_EQ(f->fraBullDetails->Visible() && f->fraBullDetails->Left() >= 0, c.bull);
        EXPECT_EQ(f->fraStock->Visible(), c.stock);
        EXPECT_EQ(f->fraQuarantineDetail->Visible(), c.quarantine);
        if (c.quarantine) EXPECT_EQ(f->fraQuarantineDetail->Caption(), c.quarantineCaption);
        EXPECT_EQ(f->fraAnalysisStandard->Visible(), c.standardPanel);
        EXPECT_EQ(f->chkKeepStock->Visible(), c.keepStock);
        EXPECT_EQ(f->lblGroup->Caption(), c.groupCaption);
        EXPECT_EQ(f->lblApplicableTo->Caption(), c.appliesCaption);
        EXPECT_EQ(f->lblUoU->Caption(), c.useUnitsCaption);
        EXPECT_FALSE(f->cboGroup->Text().isEmpty());
        EXPECT_EQ(f->txtApplicableTo->Text(), c.types);
        // The defaults of a new item.
        EXPECT_EQ(f->txtDescription->Text(), "");
        // A new feed, fertiliser or seed is bought by the ton and used by the
        // kilogram; a revenue item sold and counted by the ton.
        const QString type = QLatin1String(c.type);
        // These three types start with a factor of 1000, the kilograms in a ton, and the others
        // with 1. The purchase unit below is matched only by its beginning and in capitals, so
        // both "Tons" and "Tonnes" would pass.
        const bool tons = type == "ZG" || type == "ZF" || type == "ZS";
        EXPECT_EQ(f->txtConvFactor->Text(), tons ? "1000" : "1");
        if (tons) {
            EXPECT_EQ(f->cboUoU->Text(), "Kgs");
            EXPECT_TRUE(f->cboUoPS->Text().toUpper().startsWith("TON")) << f->cboUoPS->Text().toStdString();
        } else if (type == "ZR") {
            EXPECT_TRUE(f->cboUoU->Text().toUpper().startsWith("TON")) << f->cboUoU->Text().toStdString();
            EXPECT_EQ(f->cboUoPS->Text(), f->cboUoU->Text());
        } else if (type != "ZI") {
            // The two units are not compared for a semen source here. The test that creates a
            // reference sire checks the unit of such an item instead.
            EXPECT_EQ(f->cboUoU->Text(), f->cboUoPS->Text());
        }
        // The text is looked for inside the caption, not compared whole. For the general type only
        // "Add New " is required, which the more specific captions would satisfy too, so that case
        // is the loosest of the checks.
        const QString kind = type == "ZI" ? "Add New Semen Source" : type == "ZR" ? "Add New Revenue Item"
                             : type == "ZZ" ? "Add New " : "Add New Deadstock Item";
        EXPECT_TRUE(f->Caption().contains(kind)) << f->Caption().toStdString();
        EXPECT_EQ(f->chkKeepStock->Value(), type == "ZR" || type == "ZZ" ? 0 : 1) << "the stock type keeps stock";
        EXPECT_EQ(f->txtStdTreatmentQty->Text(), "1");
        EXPECT_EQ(f->txtStdTreatmentTime->Text(), "1");
        EXPECT_EQ(f->txtMilkQ->Text(), "0");
        EXPECT_EQ(f->txtMeatQ->Text(), "0");
        EXPECT_EQ(f->chkQuantity->Value(), 0);
        EXPECT_FALSE(f->cboUoU->Text().isEmpty());
        // Follow-up rows are never shown.
        EXPECT_FALSE(f->txtFarmFollowUp->Visible());
        EXPECT_FALSE(f->txtVetFollowUp->Visible());
        forms::Unload(*f);
    }
}

// What a new item starts with beyond its layout: the money captions in the
// data set's currency, a chemical's FEPA switches, the ledger's defaults
// over the stock type's, and the stock-level grid of the type's locations.
TEST_F(StockItemEditor, ANewItemsFlagsCaptionsAndStockLevels)
{
    // The symbol is set with spaces on both sides, but the captions expected below have one space
    // before it and none after. They hold only if the symbol is trimmed before it is added to a
    // caption.
    xavora::g->g_strCurSymbol = QStringLiteral(" £ ");
    // Batches are switched on for chemicals and for feed. The chemical shows the flag being taken
    // over; the feed, opened from a ledger further down, shows it being overruled.
    Run("UPDATE StockTypes SET STBNoFlag = True WHERE STType IN ('ZC', 'ZG')");
    // Locations share the table with groups and have low numbers. Rows 1 and 2 must turn up in the
    // stock-level grid of the chemical. For feed the rows below 80 are removed, which leaves its
    // group 102 in place but the grid without a location.
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZC', 1, 'Chemical Store')");
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZC', 2, 'Sprayer Shed')");
    Run("DELETE FROM StockLocGroup WHERE SLGType = 'ZG' AND SLGNo < 80");

    auto chemical = Open(0, "ZC", 104, "F");
    EXPECT_EQ(chemical->chkFEPA->Value(), 1);
    EXPECT_EQ(chemical->chkFEPAPhysical->Value(), 1);
    EXPECT_EQ(chemical->chkBatchNos->Value(), 1) << "the stock type asks for batches";
    EXPECT_EQ(chemical->lblAvCost->Caption(), QStringLiteral("Average Cost £"));
    EXPECT_EQ(chemical->lblStkRetailPrice->Caption(), QStringLiteral("Retail Price £"));
    QStringList levels;
    // The rows are gathered as "name=quantity" and searched with contains, so further locations
    // the data set may already hold for chemicals do not break the check.
    for (long r = 1; r < chemical->msgStockLevel->Rows(); ++r)
        levels << chemical->msgStockLevel->TextMatrix(r, 0) + '=' + chemical->msgStockLevel->TextMatrix(r, 1);
    EXPECT_TRUE(levels.contains(QStringLiteral("Chemical Store=0.000"))) << levels.join(',').toStdString();
    EXPECT_TRUE(levels.contains(QStringLiteral("Sprayer Shed=0.000"))) << levels.join(',').toStdString();
    forms::Unload(*chemical);

    // From a ledger: no stock and no batches whatever the type says.
    auto feed = Open(0, "ZG", 102, "B", true);
    EXPECT_EQ(feed->chkBatchNos->Value(), 0);
    EXPECT_EQ(feed->chkKeepStock->Value(), 0);
    EXPECT_EQ(feed->chkQuantity->Value(), 1);
    EXPECT_EQ(feed->chkFEPA->Value(), 0);
    // With no location the grid still has one row under its heading, with the same notice in both
    // columns. Code reading quantities from column 1 has to allow for that text.
    EXPECT_EQ(feed->msgStockLevel->TextMatrix(1, 0), QStringLiteral("No Locations Setup"));
    EXPECT_EQ(feed->msgStockLevel->TextMatrix(1, 1), QStringLiteral("No Locations Setup"));
    forms::Unload(*feed);

    auto revenue = Open(0, "ZR", 106, "B");
    EXPECT_EQ(revenue->lblAvCost->Caption(), QStringLiteral("Average Price £"));
    EXPECT_EQ(revenue->lblStkAvCost->Caption(), QStringLiteral("Av. Sale Price £"));
    EXPECT_EQ(revenue->chkKeepStock->Value(), 0);
    EXPECT_TRUE(revenue->chkKeepStock->Enabled());
    EXPECT_FALSE(revenue->fraQuarantineDetail->Visible()) << "a product sold has no treatment";
    // With the stock frame hidden, the buttons are expected below the detail frame. The checks
    // after the tick expect them below the stock frame instead, and still within the form's inner
    // height, so the form must have grown with them.
    EXPECT_GT(revenue->cmdCommit->Top(), revenue->fraDetail->Top() + revenue->fraDetail->Height());
    // Stocked: the stock frame comes back and the buttons go under it.
    revenue->chkKeepStock->Value(1);
    // The test asks for the new layout itself after setting the box. The frame and button
    // positions below are read only after this call.
    revenue->RefreshFieldVisibility();
    EXPECT_TRUE(revenue->fraStock->Visible());
    EXPECT_GT(revenue->cmdCommit->Top(), revenue->fraStock->Top() + revenue->fraStock->Height());
    EXPECT_LE(revenue->cmdCommit->Top() + revenue->cmdCommit->Height(), revenue->ScaleHeight());
    forms::Unload(*revenue);
    xavora::g->g_strCurSymbol.clear();
}

// The units offered are the data set's, by code, without its placeholders:
// a new task starts on the first of them.
TEST_F(StockItemEditor, TheUnitListsAreByCodeWithoutPlaceholders)
{
    // An at sign sorts ahead of letters, so if the placeholder were not filtered out it would head
    // the list and become the starting unit.
    Run("INSERT INTO UoM (UoMNo, UoMCode, UoMDesc) VALUES (33, '@Empty', 'Placeholder')");
    // The expected unit is read from the data set with the same filter and order, so the test does
    // not depend on which units the reference data holds. The asterisk is the Jet wildcard.
    const QString first = Text("SELECT TOP 1 UoMCode FROM UoM WHERE UoMCode NOT LIKE '@Empt*' ORDER BY UoMCode");
    auto f = Open(0, "ZZ", 85, "B");
    EXPECT_EQ(f->cboUoU->Text(), first);
    EXPECT_NE(f->cboUoU->Text(), QStringLiteral("@Empty"));
    forms::Unload(*f);
}

// A semen source named from the breed society's bull list comes back under
// that name, its bull fixed; one already used keeps its bull too.
TEST_F(StockItemEditor, AnAmendedSemenSourceKeepsItsBull)
{
    // The editor looks for the bull list under this name in the application folder. The test
    // writes it there and removes it afterwards, since other tests rely on the list being absent.
    const QString list = QDir(os::appPath()).filePath(QStringLiteral("SemenList.ulv"));
    {
        // The inner block closes the file at its end, so the text has reached the disk before the
        // editor reads it.
        QFile semen(list);
        ASSERT_TRUE(semen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        semen.write("GOLDWYN,1,UK123456,HB999\r\n");
    }
    // The list is loaded only while this flag is false. Clearing it here forces a fresh read of
    // the file just written, and clearing it again after use keeps a later test from working with
    // bulls of a deleted file.
    xavora::g->g_blnHUKIListLoaded = false;
    const std::int32_t listed = AddItem("ZI", 107, "B", 1, 1, 1);
    // The stored description equals the first field of the line in the list. That match makes the
    // editor show the list box with the bull selected and lock the tag and breed.
    Run(QStringLiteral("UPDATE Deadstock SET DSDesc = 'GOLDWYN' WHERE DSIDNo = %1").arg(listed));
    auto f = Open(listed, "ZI", 107);
    EXPECT_TRUE(f->cboHUKIBull->Visible());
    EXPECT_EQ(f->cboHUKIBull->Text(), QStringLiteral("GOLDWYN"));
    EXPECT_FALSE(f->txtEarTag->Enabled());
    EXPECT_FALSE(f->cboBreed->Enabled());
    forms::Unload(*f);
    xavora::g->g_blnHUKIListLoaded = false;
    QFile::remove(list);

    const std::int32_t used = AddItem("ZI", 107, "B", 1, 1, 1);
    const std::int32_t unused = AddItem("ZI", 107, "B", 1, 1, 1);
    // One stock-take row is what makes the first item count as used. The second item is the same
    // in all but that, so the pair shows that the record alone decides whether the ear tag can be
    // edited.
    Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc) VALUES (%1, 'ZI', #2024-01-01#, 1)")
            .arg(used));
    // Each pair holds an item number and whether its tag box is expected to be open for editing:
    // false for the used item, true for the unused one.
    for (const auto& [id, open] : {std::pair{used, false}, std::pair{unused, true}}) {
        auto s = Open(id, "ZI", 107);
        EXPECT_EQ(s->txtEarTag->Enabled(), open) << id;
        forms::Unload(*s);
    }
}

// A new semen source in ordinary use: the bull list not loaded before, the
// editor loads it and shows it in the description's place, and the bull the
// user types there becomes the description.  With no list the description
// box stays.
TEST_F(StockItemEditor, ANewSemenSourceOffersTheBullListLoadingItFirst)
{
    const QString list = QDir(os::appPath()).filePath(QStringLiteral("SemenList.ulv"));
    // The test starts with neither a file nor a loaded list. The first block checks that the
    // editor then opens with the plain description box and leaves the flag false; the file is
    // written only after that form is unloaded.
    QFile::remove(list);
    xavora::g->g_blnHUKIListLoaded = false;
    {
        auto f = Open(0, "ZI", 107, "B");
        EXPECT_FALSE(f->cboHUKIBull->Visible());
        EXPECT_TRUE(f->txtDescription->Visible());
        EXPECT_FALSE(xavora::g->g_blnHUKIListLoaded) << "no list to load";
        forms::Unload(*f);
    }
    {
        QFile semen(list);
        ASSERT_TRUE(semen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        semen.write("GOLDWYN,1,UK123456,HB999\r\nSHOTTLE,1,UK654321,HB888\r\n");
    }
    QStringList shown;
    forms::ScriptedDialogs dialogs;
    // This step runs while the form is shown modally. It has to be registered before
    // frmDeadStockDetailShow, because that call does not return until the form has closed.
    dialogs.WhileModal([&](forms::Form& form) {
        auto& f = static_cast<frmDeadStockDetail&>(form);
        (void)xavtest::WaitUntilActive(f);
        EXPECT_TRUE(xavora::g->g_blnHUKIListLoaded) << "loaded as the editor opens";
        EXPECT_FALSE(f.txtDescription->Visible());
        ASSERT_TRUE(f.cboHUKIBull->Visible());
        // The entries are copied out here and compared after the form is gone, which checks both
        // the names and their order as they stood in the file.
        for (int i = 0; i < f.cboHUKIBull->ListCount(); ++i) shown << f.cboHUKIBull->List(i);
        ASSERT_TRUE(xavtest::Click(f.cboHUKIBull));
        xavtest::Type(f.cboHUKIBull, QStringLiteral("SHOTTLE"));
        EXPECT_EQ(f.txtDescription->Text(), QStringLiteral("SHOTTLE")) << "the description follows the bull";
        // Unloading the form ends the modal call below. Nothing is committed, so the test adds no
        // item.
        forms::Unload(f);
    });
    std::int32_t group = 107;
    frmDeadStockDetailShow(0, QStringLiteral("ZI"), group, QString(), QStringLiteral("B"), false, nullptr);
    // No pending step means the modal step really ran. Without this check the expectations inside
    // it could be skipped unnoticed.
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(shown, (QStringList{"GOLDWYN", "SHOTTLE"}));
    xavora::g->g_blnHUKIListLoaded = false;
    QFile::remove(list);
}

// Reminder days of an amended item go through the stock record routine, with
// its message on switching one on and its question on switching one off.
TEST_F(StockItemEditor, AmendedReminderDaysAskAndTellAsTheRecordRoutineDoes)
{
    const std::int32_t id = AddItem("ZM", 101, "B", 30, 30, 1);
    Run(QStringLiteral("UPDATE Deadstock SET DSActionDays = 1, DSUseQty = 1 WHERE DSIDNo = %1").arg(id));
    QStringList asked;
    // The answerer reads this variable by reference, so changing it further down changes the reply
    // of the same answerer from OK to Cancel.
    int answer = forms::vbOK;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        asked << r.prompt;
        forms::DialogAnswer a;
        a.button = answer;
        return a;
    });
    auto on = Open(id, "ZM", 101);
    // The follow-up box is hidden on the form, yet its text is read at commit and stored in
    // DSChkInterval. Here 14 is stored as 14 and the activation message appears.
    on->txtFarmFollowUp->Text(QStringLiteral("14"));
    on->cmdCommit_Click();
    EXPECT_TRUE(on->Saved()) << asked.join('|').toStdString();
    EXPECT_EQ(Long(QStringLiteral("SELECT DSChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 14);
    EXPECT_TRUE(asked.join('|').contains(QStringLiteral("Follow up reminder activated."))) << asked.join('|').toStdString();

    // Switching it off is asked first; Cancel keeps the reminder.
    asked.clear();
    answer = forms::vbCancel;
    auto off = Open(id, "ZM", 101);
    EXPECT_EQ(off->txtFarmFollowUp->Text(), QStringLiteral("14"));
    // Zero stands for no reminder. As the item now holds 14, the commit has to ask before clearing
    // it, and after Cancel the column must still read 14.
    off->txtFarmFollowUp->Text(QStringLiteral("0"));
    off->cmdCommit_Click();
    EXPECT_TRUE(asked.join('|').contains(QStringLiteral("switch off the follow up reminder?"))) << asked.join('|').toStdString();
    EXPECT_EQ(Long(QStringLiteral("SELECT DSChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 14);
    // The test does not fix whether the form stays open after Cancel, so it is unloaded only if it
    // is still loaded.
    if (off->Loaded()) forms::Unload(*off);
}

// A new chemical and a new revenue item, each typed and committed by mouse
// and keys: the chemical records FEPA from the start, the revenue item is not
// stocked.
TEST_F(StockItemEditor, AUserAddsANewChemicalAndANewRevenueItem)
{
    // The stored text joins description, FEPA flag and type letters. Jet turns True into -1 when
    // it is joined to text, so "Glyphosate|-1|F" means the chemical records FEPA, and the 0 of the
    // revenue item means it does not.
    struct Case { const char* type; long group; const char* types; const char* desc; const char* stored; };
    const Case cases[] = {{"ZC", 104, "F", "Glyphosate", "Glyphosate|-1|F"},
                          {"ZR", 106, "B", "Weaned calves", "Weaned calves|0|B"}};
    xavora::g->g_strCurSymbol = QStringLiteral("£");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QStringList asked;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = static_cast<frmDeadStockDetail&>(shown);
            (void)xavtest::WaitUntilActive(f);
            ASSERT_TRUE(xavtest::Click(f.txtDescription));
            xavtest::Type(f.txtDescription, QString::fromLatin1(c.desc));
            xavtest::KeepScreenshot(f, QStringLiteral("frmDeadStockDetail_new_%1.png").arg(QString::fromLatin1(c.type).toLower()));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            // The prompts are copied while the form is still open, so that the failure message of
            // the modal call can show what the commit objected to.
            for (const auto& r : dialogs.Asked()) asked << r.prompt;
        });
        // The OK for a message box is queued before the form is shown, because the commit click
        // happens inside the modal call and nothing after that call could answer it.
        dialogs.Answer(forms::vbOK);
        std::int32_t group = std::int32_t(c.group);
        EXPECT_TRUE(frmDeadStockDetailShow(0, QLatin1String(c.type), group, QString(), QLatin1String(c.types), false, nullptr))
            << asked.join('|').toStdString();
        EXPECT_EQ(Text(QStringLiteral("SELECT DSDesc & '|' & DSFepaFlag & '|' & DSLTypeUse FROM Deadstock WHERE DSDesc = '%1'")
                           .arg(QLatin1String(c.desc))),
                  QLatin1String(c.stored));
    }
    xavora::g->g_strCurSymbol.clear();
}

// Each type's layout as a user sees it, kept as a picture.
TEST_F(StockItemEditor, EachItemTypesLayoutIsKeptAsAPicture)
{
    xavora::g->g_bOrganic = true;
    Run("UPDATE Control SET CFLerapsFlag = True");
    // The update above went past the open recordset, so it is read again before the first form
    // asks it for the flag.
    xavora::g->g_rsControl->Requery();
    struct Case { const char* type; long group; const char* types; const char* picture; };
    const Case cases[] = {{"ZM", 101, "B", "medicine"},  {"ZG", 102, "BS", "feed"},
                          {"ZF", 103, "F", "fertiliser"}, {"ZC", 104, "F", "chemical"},
                          {"ZS", 105, "F", "seed"},       {"ZR", 106, "BF", "revenue"},
                          {"ZI", 107, "B", "semen"},      {"ZZ", 80, "F", "general"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto f = Open(0, c.type, c.group, c.types);
        // The word "spray" in the description, together with the flag set above and field-module
        // level 2, is what brings up the rating row in the picture of the general item.
        f->txtDescription->Text(QStringLiteral("Boom spray item"));
        f->Show(forms::vbModeless);
        // Showing the form modeless only queues its painting. The events are processed first, so
        // the picture shows the finished layout.
        QApplication::processEvents();
        xavtest::KeepScreenshot(*f, QStringLiteral("frmDeadStockDetail_%1.png").arg(QLatin1String(c.picture)));
        forms::Unload(*f);
    }
    auto stocked = Open(0, "ZR", 106, "BR");
    stocked->chkKeepStock->Value(1);
    stocked->RefreshFieldVisibility();
    stocked->Show(forms::vbModeless);
    QApplication::processEvents();
    xavtest::KeepScreenshot(*stocked, QStringLiteral("frmDeadStockDetail_revenue_stocked.png"));
    forms::Unload(*stocked);
    xavora::g->g_bOrganic = false;
}

// A general item of a livestock group predicts follow-up treatment; the
// rating rows of a spraying item need the field module above 1 and LERAPS.
TEST_F(StockItemEditor, GeneralItemsFollowTheirGroup)
{
    // The group number alone separates the two general items: 85 is treated as livestock and 80 as
    // arable. The first offers cattle and sheep, the second only fields, although all four kinds
    // are in the table.
    auto livestock = Open(0, "ZZ", 85, "B");
    EXPECT_TRUE(livestock->FollowUpFlags());
    EXPECT_TRUE(livestock->chkFEPAPhysical->Visible());
    EXPECT_EQ(livestock->chkFEPAPhysical->Caption(), "Predict Follow up Treatment?");
    EXPECT_EQ(ListRows(*livestock), (QStringList{"B=Y", "S=N"})) << "only the animal types";
    forms::Unload(*livestock);

    auto arable = Open(0, "ZZ", 80, "F");
    EXPECT_FALSE(arable->FollowUpFlags());
    EXPECT_EQ(ListRows(*arable), QStringList{"F=Y"});
    EXPECT_TRUE(arable->chkFEPAPhysical->Visible()) << "applies to fields";
    struct Leraps { int level; bool flag; const char* desc; bool shown; };
    // Only the first case meets all three conditions: level 2, flag set and a spraying
    // description. Each of the others breaks just one of them, so a failure points to the
    // condition that is not respected.
    for (const Leraps& l : {Leraps{2, true, "Boom spray", true}, Leraps{1, true, "Boom spray", false},
                            Leraps{2, false, "Boom spray", false}, Leraps{2, true, "Rolling", false}}) {
        xavora::g->g_intFMLevel = l.level;
        Run(QStringLiteral("UPDATE Control SET CFLerapsFlag = %1").arg(l.flag ? "True" : "False"));
        xavora::g->g_rsControl->Requery();
        // The box is emptied first because the first three cases share a description. Setting the
        // same text again might not count as a change, and the rating row would then not be worked
        // out anew.
        arable->txtDescription->Text(QString());
        arable->txtDescription->Text(QString::fromLatin1(l.desc));
        EXPECT_EQ(arable->cboLerapsRating->Visible(), l.shown) << l.level << l.flag << l.desc;
    }
    forms::Unload(*arable);
}

// Guards the layout against creeping. The organic switch is on before the form loads, so its rows
// are already counted in the frame height of 1450 when the form opens. Two ticks of the same row
// then re-lay the form twice and end with the original letters.
TEST_F(StockItemEditor, OrganicRowsGrowTheFormOnlyTheFirstTime)
{
    xavora::g->g_bOrganic = true;
    auto f = Open(0, "ZM", 101, "B");
    EXPECT_TRUE(f->txtOrgMilkQ->Visible());
    EXPECT_TRUE(f->txtOrgMeatQ->Visible());
    EXPECT_EQ(f->fraQuarantineDetail->Height(), 1450);
    // Height and button position are taken before the two re-layouts and must be exactly the same
    // after them. If the extra room were added at each pass, both would grow with every tick.
    const double height = f->Height(), buttons = f->cmdCommit->Top();
    TickRow(*f, "S");
    TickRow(*f, "S");
    EXPECT_EQ(f->Height(), height);
    EXPECT_EQ(f->cmdCommit->Top(), buttons);
    EXPECT_GE(f->cmdCommit->Top(), f->fraQuarantineDetail->Top() + f->fraQuarantineDetail->Height());
    xavora::g->g_bOrganic = false;
}

// The fertiliser, chemical and reduced analysis panels by field-module level.
TEST_F(StockItemEditor, FieldItemsShowTheirAnalysisPanelByFieldModuleLevel)
{
    // The last three flags give the enabled state of the fertiliser button, the COSHH button and
    // the FEPA box on the standard panel. They are compared only when that panel is expected, so
    // in the level 0 row they have no effect.
    struct Case { const char* type; long group; int level; bool fertAnalysis; bool standard, fert, coshh, fepa; };
    const Case cases[] = {{"ZF", 103, 2, true, true, true, false, true},
                          {"ZC", 104, 1, true, true, false, true, false},
                          {"ZC", 104, 0, false, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + std::to_string(c.level));
        xavora::g->g_intFMLevel = c.level;
        xavora::g->g_blnFertAnalysis = c.fertAnalysis;
        auto f = Open(0, c.type, c.group, "F");
        EXPECT_EQ(f->fraAnalysisStandard->Visible(), c.standard);
        EXPECT_EQ(f->fraAnalysisStarter->Visible(), !c.standard);
        if (c.standard) {
            EXPECT_EQ(f->cmdFert->Enabled(), c.fert);
            EXPECT_EQ(f->cmdCOSHH->Enabled(), c.coshh);
            EXPECT_EQ(f->chkFEPA->Enabled(), c.fepa);
        } else {
            // A new chemical starts ticked, shown in the first, disabled box.
            EXPECT_EQ(f->chkStarterFEPA->Value(), 1);
            EXPECT_FALSE(f->chkStarterFEPA->Enabled());
        }
        // A new chemical already has this box ticked, so it is cleared first. Only then is setting
        // it to 1 a real change that can tick the other box.
        f->chkFEPAPhysical->Value(0);
        f->chkFEPAPhysical->Value(1);
        EXPECT_EQ(f->chkFEPA->Value(), 1) << "Record FEPA Details ticks Record FEPA";
        forms::Unload(*f);
    }
}

// Units are changed by setting the combo text, and the texts that depend on them are read straight
// after. Each step starts from the units and factor the step before left behind, so the order of
// the blocks matters.
TEST_F(StockItemEditor, UnitsConversionAndPricesAreKeptInStep)
{
    // This item supplies the pair Kgs and Tons at 1000. A new feed already starts with the text
    // "1000", so the "1000.000" expected below, with its three decimals, shows the factor was
    // taken from this item and is not the default.
    AddItem("ZG", 102, "B", 30, 31, 1000);
    auto f = Open(0, "ZG", 102, "B");
    // Kgs used, Tons bought: another item's conversion, the captions.
    f->cboUoU->Text("Kgs");
    f->cboUoPS->Text("Tons");
    EXPECT_EQ(f->txtConvFactor->Text(), "1000.000");
    // The purchase unit loses its final s after the number one, giving "1 Ton" from "Tons", while
    // the use unit stays plural. The cost label beneath also uses the singular, "per Kg.".
    EXPECT_EQ(f->lblConvExplain->Caption(), "No. Kgs in 1 Ton.");
    EXPECT_EQ(f->lblAvCostUnit->Caption(), "per Kg.");
    EXPECT_EQ(f->lblStdTreatmentQtyUnit->Caption(), "(Kgs)");
    EXPECT_EQ(f->msgStockLevel->TextMatrix(0, 1), "Quantity (Kgs)");
    // The same unit twice: 1.
    f->cboUoPS->Text("Kgs");
    EXPECT_EQ(f->txtConvFactor->Text(), "1");
    // A pair no item uses keeps a typed conversion and turns an empty one into 1.
    f->txtConvFactor->Text("12.5");
    f->cboUoPS->Text("Gals");
    EXPECT_EQ(f->txtConvFactor->Text(), "12.5");
    // Going back to equal units sets the factor to 1, so it is emptied afterwards and not before.
    // The change to Gals then meets an empty box, and 1 is filled in because the seeded item
    // covers only Kgs and Tons.
    f->cboUoPS->Text("Kgs");
    f->txtConvFactor->Text(QString());
    f->cboUoPS->Text("Gals");
    EXPECT_EQ(f->txtConvFactor->Text(), "1");
    EXPECT_EQ(f->lblConvExplain->Caption(), "No. Kgs in 1 Gal.");
    // An unknown unit leaves everything as it was.
    f->cboUoU->Text("Bushel");
    EXPECT_EQ(f->lblConvExplain->Caption(), "No. Kgs in 1 Gal.");
    // The twin boxes.
    f->txtAvCost->Text("2.50");
    EXPECT_EQ(f->txtStkAvCost->Text(), "2.50");
    f->txtStkRetailPrice->Text("7");
    EXPECT_EQ(f->txtRetailPrice->Text(), "7");
    forms::Unload(*f);
}

// The retail price suggested from the cost when the box is entered empty.
TEST_F(StockItemEditor, AnEmptyRetailPriceIsSuggestedFromCostAndConversion)
{
    xavora::g->g_blnRetailSales = true;
    auto f = Open(0, "ZR", 106, "R");
    f->txtDescription->Text("Cheese");
    f->chkKeepStock->Value(0);
    f->txtAvCost->Text("2.50");
    // The suggestion is cost times conversion factor in two decimals: 2.50 times 10 gives "25.00".
    // The cost is per use unit, while the price is for a whole sales unit.
    f->txtConvFactor->Text("10");
    f->txtRetailPrice->Text(QString());
    // The form is not shown and cannot take real focus, so the event is raised by hand. The second
    // time the box holds 3.00, and a price already there must be left alone.
    forms::Control::Raise(f->txtRetailPrice->GotFocus);
    EXPECT_EQ(f->txtRetailPrice->Text(), "25.00");
    f->txtRetailPrice->Text("3.00");
    forms::Control::Raise(f->txtRetailPrice->GotFocus);
    EXPECT_EQ(f->txtRetailPrice->Text(), "3.00");
    xavora::g->g_blnRetailSales = false;
    forms::Unload(*f);
}

// A key handler refuses a key by setting it to zero, and each refusal must be heard as a beep. The
// pairs show where types and boxes differ: a minus sign is taken in the cost of a general item but
// not of a medicine, and a decimal point in the conversion but not in the milk days.
TEST_F(StockItemEditor, TypingRulesOfTheNumberBoxes)
{
    struct Case { const char* type; long group; const char* box; char key; bool taken; };
    const Case cases[] = {{"ZM", 101, "txtAvCost", '-', false}, {"ZZ", 85, "txtAvCost", '-', true},
                          {"ZM", 101, "txtConvFactor", 'x', false}, {"ZM", 101, "txtConvFactor", '.', true},
                          {"ZM", 101, "txtMilkQ", '.', false},      {"ZM", 101, "txtMilkQ", '7', true},
                          {"ZM", 101, "txtUserRef", 'a', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.box + c.key);
        auto f = Open(0, c.type, c.group, "B");
        auto* box = f->Find<forms::TextBox>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box);
        // The box is emptied so that the key is judged on its own and not against a default
        // already there, such as a number that might hold a point.
        box->Text(QString());
        const int before = beeps;
        int key = c.key;
        box->KeyPress(key);
        EXPECT_EQ(key != 0, c.taken);
        EXPECT_EQ(beeps > before, !c.taken);
        // The reference box takes letters but turns them into capitals, so the key comes back
        // changed: a goes in and A comes out.
        if (QLatin1String(c.box) == QLatin1String("txtUserRef")) EXPECT_EQ(key, int('A'));
        forms::Unload(*f);
    }
}

// Manual conversion mode is only for existing items, behind the system password.
TEST_F(StockItemEditor, CtrlOInTheConversionAsksForThePasswordOnlyOfAnExistingItem)
{
    forms::ScriptedDialogs dialogs;
    auto fresh = Open(0, "ZM", 101, "B");
    int key = 'O';
    // No dialog may appear for a new item. The step that closes a dialog is registered only
    // afterwards, for the existing item, so a form opened here would not be taken for the expected
    // one.
    fresh->txtConvFactor->KeyDown(key, forms::vbCtrlMask);
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_FALSE(fresh->ManualConversionMode());
    forms::Unload(*fresh);
    const std::int32_t id = AddItem("ZM", 101, "B", 4, 4, 1);
    auto old = Open(id, "ZM", 101);
    QString shown;
    // The step notes the caption of the form that asks and closes it with nothing typed, which
    // stands for a user who gives no password. Manual mode must then stay off.
    dialogs.WhileModal([&](forms::Form& asking) {
        shown = asking.Caption();
        forms::Unload(asking);
    });
    // The key is set again for the second call, so a value changed by the first handler cannot
    // carry over.
    key = 'O';
    old->txtConvFactor->KeyDown(key, forms::vbCtrlMask);
    EXPECT_TRUE(shown.contains("U-o-M Conversion Factor")) << shown.toStdString();
    EXPECT_FALSE(old->ManualConversionMode()) << "no password given";
    forms::Unload(*old);
}

// Of an existing stocked item only one unit can differ from its stored value.
TEST_F(StockItemEditor, AnExistingStockedItemChangesOneUnitAtATime)
{
    const std::int32_t id = AddItem("ZG", 102, "B", 30, 31, 1000);
    auto f = Open(id, "ZG", 102);
    EXPECT_EQ(f->cboUoU->Text(), "Kgs");
    EXPECT_EQ(f->cboUoPS->Text(), "Tons");
    EXPECT_EQ(f->txtConvFactor->Text(), "1000.000") << "the stored conversion stands";
    EXPECT_TRUE(f->cboUoPS->Enabled());
    // Moving the use unit away from its stored Kgs disables the purchase unit. Setting it back to
    // Kgs frees the box again, so the lock depends on the difference from the stored value and not
    // on the box having been touched.
    f->cboUoU->Text("Gals");
    EXPECT_FALSE(f->cboUoPS->Enabled());
    f->cboUoU->Text("Kgs");
    EXPECT_TRUE(f->cboUoPS->Enabled());
    forms::Unload(*f);
}

// A new purchase unit locks the use unit, by the mouse, the keys and the
// wheel alike, until it is set back; the commit keeps the item's stored
// purchase, usage and stock-take quantities as they were.  An item whose two
// units may both change (not stocked, for retail) keeps them too.
TEST_F(StockItemEditor, ANewPurchaseUnitLocksTheUseUnitAndKeepsTheStoredQuantities)
{
    KeepMessages();
    struct Case { const char* types; bool stocked; bool locks; };
    // The first item is stocked and serves cattle only, so the use unit locks. The second is not
    // stocked and has the retail letter R, so both units may change.
    for (const Case& c : {Case{"B", true, true}, Case{"BR", false, false}}) {
        SCOPED_TRACE(c.types);
        const std::int32_t id = AddItem("ZG", 102, c.types, 30, 31, 1000, c.stocked);
        Run(QStringLiteral("UPDATE Deadstock SET DSActionDays = 1, DSUseQty = 1 WHERE DSIDNo = %1").arg(id));
        // The record number is built from the item number, so the two cases do not collide. Jet
        // reads date literals month first, so this one is 1 March 2024.
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty, InvDate) VALUES (%1, 'P', %2, 2, "
                           "#03/01/2024#)")
                .arg(9000 + id)
                .arg(id));
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseType, UseDSID, UseDSIDType, UseQtyPerDay, UseDate) VALUES (%1, 'U', "
                           "%2, 'ZG', 50, #04/01/2024#)")
                .arg(9000 + id)
                .arg(id));
        Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen) VALUES (%1, 'ZG', "
                           "#05/01/2024#, 1, 300)")
                .arg(id));
        // Three sums are joined into one text, so a single comparison covers purchases, usage and
        // stock-takes. The Control table serves only to give the query a row to return.
        const QString quantities = QStringLiteral(
            "SELECT (SELECT Sum(InvQty) FROM Invoice WHERE InvStkID = %1) & '|' & (SELECT Sum(UseQtyPerDay) FROM Usage "
            "WHERE UseDSID = %1) & '|' & (SELECT Sum(STKQtySeen) FROM StockTake WHERE STKDSID = %1) FROM Control")
                                       .arg(id);
        // The starting figures are confirmed before the form opens. If they were wrong here, the
        // same check after the commit would prove nothing about the editor.
        ASSERT_EQ(Text(quantities), "2|50|300");
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = static_cast<frmDeadStockDetail&>(shown);
            (void)xavtest::WaitUntilActive(f);
            ASSERT_EQ(f.cboUoU->Text(), "Kgs");
            ASSERT_EQ(f.cboUoPS->Text(), "Tons");
            // The purchase unit moves from its stored Tons to Gals. Setting it to Tons and back to
            // Gals further down checks that the lock comes off and goes on again, and leaves Gals
            // for the commit.
            f.cboUoPS->Text(QStringLiteral("Gals"));
            EXPECT_EQ(f.cboUoU->Enabled(), !c.locks);
            if (c.locks) {
                // What a user can do to the locked box changes nothing.
                QWidget* box = f.cboUoU->widget();
                (void)xavtest::Click(f.cboUoU);
                // The keys go directly to the widget, whether or not the click gave it the focus.
                // Typed letters, the down arrow and one wheel notch of -120 are three separate
                // ways a combo box changes its selection, and each must be refused.
                QTest::keyClicks(box, QStringLiteral("Gals"));
                QTest::keyClick(box, Qt::Key_Down);
                const QPointF at = QPointF(box->rect().center());
                QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(box, &wheel);
                EXPECT_EQ(f.cboUoU->Text(), "Kgs");
                // Set back, the use unit is free again.
                f.cboUoPS->Text(QStringLiteral("Tons"));
                EXPECT_TRUE(f.cboUoU->Enabled());
                f.cboUoPS->Text(QStringLiteral("Gals"));
                EXPECT_FALSE(f.cboUoU->Enabled());
            }
            // Where it can, the user changes the use unit too.
            if (f.cboUoU->Enabled()) f.cboUoU->Text(QStringLiteral("Gals"));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        });
        dialogs.Answer(forms::vbOK);
        std::int32_t group = 102;
        EXPECT_TRUE(frmDeadStockDetailShow(id, QStringLiteral("ZG"), group, QString(), QString(), false, nullptr))
            << messages.join('|').toStdString();
        // Unit 32 is Gals, so the new purchase unit was stored. The sums on the next line must
        // still read 2, 50 and 300, with nothing converted between the units.
        EXPECT_EQ(Text(QStringLiteral("SELECT DSPurchUoM FROM Deadstock WHERE DSIDNo = %1").arg(id)), "32");
        EXPECT_EQ(Text(quantities), "2|50|300");
    }
}

// Covers the two ways a revenue item can carry the letter R. With the retail switch on, R is a
// retail product and the stock tick decides which of the two price boxes is seen. With the ledger
// level at 1, R makes a ledger product, which has a VAT rate and no stock.
TEST_F(StockItemEditor, RetailAndLedgerProductsOfRevenueItems)
{
    // Keep Stock ticked: the retail price in the stock frame; unticked, in
    // the detail frame (ledger members off).
    xavora::g->g_blnRetailSales = true;
    auto f = Open(0, "ZR", 106, "R");
    f->chkKeepStock->Value(1);
    f->ApplyTypeListTags();
    f->RefreshFieldVisibility();
    EXPECT_TRUE(f->txtStkRetailPrice->Visible());
    EXPECT_FALSE(f->txtRetailPrice->Visible());
    EXPECT_TRUE(xavora::g->strCurValidationList.isEmpty()) << "Keep Stock rebuilds the validation list";
    f->chkKeepStock->Value(0);
    f->RefreshFieldVisibility();
    EXPECT_FALSE(f->txtStkRetailPrice->Visible());
    EXPECT_TRUE(f->txtRetailPrice->Visible());
    EXPECT_FALSE(f->txtAvCost->Visible()) << "an item for retail alone has no average cost";
    forms::Unload(*f);
    xavora::g->g_blnRetailSales = false;

    // Ledger members: the last row is "Ledger Products"; ticking it makes a
    // ledger product.
    xavora::g->g_intLMLevel = 1;
    auto ledger = Open(0, "ZR", 106, "B");
    // The list must have at least one row under its heading before its last row is read, or the
    // index below would point at the heading.
    ASSERT_GE(ledger->msgTypeList->Rows(), 2);
    const long last = ledger->msgTypeList->Rows() - 1;
    EXPECT_EQ(ledger->msgTypeList->TextMatrix(last, 2), "Ledger Products");
    EXPECT_EQ(ledger->msgTypeList->TextMatrix(last, 3), "R");
    // Both boxes are ticked beforehand so that the zeros expected after the tick show they were
    // cleared, and were not just off from the start.
    ledger->chkKeepStock->Value(1);
    ledger->chkBatchNos->Value(1);
    TickRow(*ledger, "R");
    EXPECT_EQ(ledger->txtApplicableTo->Text(), "BR");
    EXPECT_EQ(ledger->chkKeepStock->Value(), 0);
    EXPECT_EQ(ledger->chkBatchNos->Value(), 0);
    EXPECT_EQ(ledger->chkQuantity->Value(), 1);
    EXPECT_EQ(ledger->txtAvCost->Text(), "0");
    EXPECT_EQ(ledger->txtRetailPrice->Text(), "0");
    EXPECT_TRUE(ledger->cboVATRate->Visible());
    EXPECT_FALSE(ledger->chkKeepStock->Visible());
    forms::Unload(*ledger);
    xavora::g->g_intLMLevel = 0;
}

// The letters stored for an item may be in any order; the editor writes them back in the order of
// its list. Both items here are stored out of order on purpose.
TEST_F(StockItemEditor, TheApplicableToTextKeepsToTheListsOrderAndCodes)
{
    // Sold before while no retail module is on: "R" stays at the end.
    const std::int32_t sold = AddItem("ZR", 106, "RSB", 1, 1, 1, false);
    // The stored "RSB" comes back as "BSR". Cattle sorts before Sheep, and R has no row in the
    // list but is put at the end, so unticking sheep leaves "BR" and does not lose the letter.
    auto f = Open(sold, "ZR", 106);
    EXPECT_EQ(f->txtApplicableTo->Text(), "BSR") << "in the list's order (by description), R kept";
    TickRow(*f, "S");
    EXPECT_EQ(f->txtApplicableTo->Text(), "BR");
    forms::Unload(*f);
    // A semen source serves one livestock type.
    const std::int32_t semen = AddItem("ZI", 107, "SB", 1, 1, 1);
    // Of the stored letters "SB" only the first is kept for a semen source, so sheep is ticked
    // although cattle comes first in the list.
    auto s = Open(semen, "ZI", 107);
    EXPECT_EQ(ListRows(*s), (QStringList{"B=N", "S=Y"}));
    EXPECT_EQ(s->txtApplicableTo->Text(), "S");
    forms::Unload(*s);
}

// Semen sources: the bull found by its ear tag decides the stock switches.
TEST_F(StockItemEditor, ASemenSourceIsTiedToItsBullByEarTag)
{
    // The herd's own bulls bought in (one sold since) and a cow, then two
    // reference records, a bull and a cow.
    const QString scenario = dir.filePath(QStringLiteral("bulls.txt"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each line gives a date, an action, an ear tag and, for a purchase, the sex and birth
        // date. The sale comes after the purchase of the same bull, which is how he becomes an
        // animal that has left.
        file.write("2024-01-10 purchase UK123456700001 sex=B dob=2022-01-01\n"
                   "2024-01-10 purchase UK123456700002 sex=B dob=2022-01-01\n"
                   "2024-01-10 purchase UK123456700005 sex=C dob=2020-01-01\n"
                   "2024-03-10 sale UK123456700002\n");
    }
    HerdFixture::Options options;
    // Random animals, health events and tests are switched off, so the herd holds just the animals
    // named in the scenario and the results stay the same from run to run.
    options.randomHerd = false;
    options.healthEvents = false;
    options.johnesTests = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 6, 15);
    ASSERT_NO_THROW(HerdFixture::BuildHerd(options));
    HerdFixture::SetFixtureGlobals(options.endDate);
    // These two are inserted by SQL and not through the herd. Type B1 with the delete mark R is
    // the form of a reference record, the same pair of values the editor writes when it creates a
    // sire itself. The number goes into the name and pedigree as well, as in "Ref 9503".
    for (const auto& [id, tag, sex] : {std::tuple{9503, "UK123456700003", "B"}, std::tuple{9504, "UK123456700004", "C"}})
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSBreed, LSName, LSPedNo, "
                           "LSDeleteInd, LSDOB) VALUES ('B1', %1, '%2', '%3', 'HO', 'Ref %1', 'P%1', 'R', #1/1/2020#)")
                .arg(id)
                .arg(QLatin1String(tag), QLatin1String(sex)));
    KeepMessages();
    struct Case { const char* tag; bool stands; bool keep; const char* label; };
    // A true keep flag means the semen is held as stock. That is so for a bull that has left, a
    // reference bull and an unknown tag; only the bull still on the farm has it switched off. The
    // reference cow is refused, so her keep flag is not looked at.
    const Case cases[] = {{"UK123456700001", true, false, ""},       // on the farm
                          {"UK123456700002", true, true, ""},        // left the holding
                          {"UK123456700003", true, true, ""},        // a reference bull
                          {"UK123456700004", false, false, "FEMALE"}, // a reference cow
                          {"UK123456700099", true, true, ""}};       // no animal
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto f = Open(0, "ZI", 107, "B");
        f->txtEarTag->Text(QString::fromLatin1(c.tag));
        bool cancel = false;
        // Validate is called by hand because no real focus change takes place. The handler sets
        // cancel to true to refuse the tag, and the commit button must be disabled in that same
        // case.
        f->txtEarTag->Validate(cancel);
        EXPECT_EQ(!cancel, c.stands) << f->lblInvalidEarTag->Caption().toStdString() << f->lblInvalidEarTag->Visible() << f->txtEarTag->Text().toStdString();
        EXPECT_EQ(f->cmdCommit->Enabled(), c.stands);
        if (*c.label) {
            EXPECT_TRUE(f->lblInvalidEarTag->Visible());
            EXPECT_EQ(f->lblInvalidEarTag->Caption(), c.label);
        } else if (c.stands) {
            EXPECT_EQ(f->chkKeepStock->Value(), c.keep ? 1 : 0);
            EXPECT_EQ(f->chkQuantity->Value(), c.keep ? 1 : 0);
            // The quantity box is locked in both outcomes, as the bull and not the user decides
            // it. The unit and the cost stay open only when the semen is stocked.
            EXPECT_FALSE(f->chkQuantity->Enabled());
            EXPECT_EQ(f->cboUoU->Enabled(), c.keep);
            EXPECT_EQ(f->txtStkAvCost->Enabled(), c.keep);
        }
        forms::Unload(*f);
    }
    // An existing semen source of the herd's bull opens with its tag looked up.
    const std::int32_t item = AddItem("ZI", 107, "B", 1, 1, 1);
    // For a semen source DSAddInfo1 holds the number of the animal. The editor is expected to turn
    // it back into the ear tag and to recognise the bull as being on the holding, which switches
    // stock off.
    Run(QStringLiteral("UPDATE Deadstock SET DSAddInfo1 = %1 WHERE DSIDNo = %2")
            .arg(Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK123456700001'"))
            .arg(item));
    auto stored = Open(item, "ZI", 107);
    EXPECT_EQ(stored->txtEarTag->Text(), "UK123456700001");
    EXPECT_TRUE(stored->BullOnHolding());
    EXPECT_EQ(stored->chkKeepStock->Value(), 0);
    forms::Unload(*stored);
    // A cow's tag on a cattle semen source shows her sex in red but stands.
    auto cow = Open(0, "ZI", 107, "B");
    // This cow is in the herd, not a reference record. The case differs from the refused reference
    // cow above: the label reads "Cow" and the tag is not cancelled.
    cow->txtEarTag->Text(QStringLiteral("UK123456700005"));
    bool cancel = false;
    cow->txtEarTag->Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(cow->lblInvalidEarTag->Visible());
    EXPECT_EQ(cow->lblInvalidEarTag->Caption(), "Cow");
    forms::Unload(*cow);
}

// Clicking straight into the conversion box of a new item checks every
// field before it, and the focus goes back to the first that fails; the
// list of types is ticked by clicks; Escape closes the list, then the form.
TEST_F(StockItemEditor, AUserFillsANewMedicineInTheCheckedOrder)
{
    // A list left by another form is put in place first. The editor must notice that the name is
    // not its own and rebuild the list; otherwise it would check controls it does not have.
    xavora::g->ValidationObjList->Add(vb::Variant(QStringLiteral("txtOther")));
    xavora::g->strCurValidationList = QStringLiteral("frmAnotherEditor");
    std::int32_t group = 101;
    QStringList asked;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmDeadStockDetail&>(shown);
        (void)xavtest::WaitUntilActive(f);
        // The description is still empty at this point, so the click cannot keep the focus in the
        // conversion box. It is sent back to the description with a beep.
        ASSERT_TRUE(xavtest::Click(f.txtConvFactor));
        EXPECT_EQ(xavora::g->strCurValidationList, "frmDeadStockDetail") << "rebuilt for this form";
        EXPECT_EQ(f.ActiveControl(), f.txtDescription) << "the description is checked first";
        EXPECT_GE(beeps, 1);
        xavtest::Type(f.txtDescription, QStringLiteral("Ivermectin pour-on"));
        // Into the applicable-to box: the list drops down and takes the focus.
        ASSERT_TRUE(xavtest::Click(f.txtApplicableTo));
        ASSERT_TRUE(f.msgTypeList->Visible());
        xavtest::KeepScreenshot(f, QStringLiteral("frmDeadStockDetail_typelist.png"));
        // Row 1 is the first kind under the heading, Cattle by description, so the click puts the
        // letter B into the box.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgTypeList, 1, 1));
        EXPECT_EQ(f.txtApplicableTo->Text(), "B");
        // Shift+Tab out of the list lands on the group, not back in the box;
        // tabbing into the box opens the list again.
        xavtest::Press(f.msgTypeList->widget(), Qt::Key_Backtab);
        EXPECT_EQ(f.ActiveControl(), f.cboGroup);
        EXPECT_FALSE(f.msgTypeList->Visible());
        // The key is sent to whatever widget has the focus, which is now the group box. That makes
        // the step a real tab from one field to the next.
        xavtest::Press(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(f.msgTypeList->Visible());
        // Escape closes only the list.
        xavtest::Press(f.msgTypeList->widget(), Qt::Key_Escape);
        EXPECT_FALSE(f.msgTypeList->Visible());
        EXPECT_TRUE(f.Visible());
        // The same click as at the start now succeeds, because the description, group and kinds
        // checked ahead of this box are filled.
        ASSERT_TRUE(xavtest::Click(f.txtConvFactor));
        EXPECT_EQ(f.ActiveControl(), f.txtConvFactor);
        // The default text is selected first, so the typed number replaces it. Without the
        // selection the digits would be added to the 1 already in the box.
        f.txtConvFactor->SelStart(0);
        f.txtConvFactor->SelLength(10);
        xavtest::Type(f.txtConvFactor, QStringLiteral("250"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmDeadStockDetail_medicine.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        for (const auto& r : dialogs.Asked()) asked << r.prompt;
    });
    dialogs.Answer(forms::vbOK);
    // No type letters are passed in, so the B found in the stored row can come only from the click
    // in the list.
    EXPECT_TRUE(frmDeadStockDetailShow(0, QStringLiteral("ZM"), group, QString(), QString(), false, nullptr))
        << asked.join('|').toStdString() << messages.join('|').toStdString();
    EXPECT_EQ(Text("SELECT DSDesc & '|' & DSLTypeUse & '|' & DSGroup & '|' & DSUoMConv FROM Deadstock WHERE "
                   "DSDesc = 'Ivermectin pour-on'"),
              "Ivermectin pour-on|B|101|250");
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, "Ivermectin pour-on") << "the caller reselects it by its description";
    EXPECT_TRUE(xavora::g->strCurValidationList.isEmpty()) << "emptied on unload";
}

// The first Escape, sent while the list is open, must close just the list, and the next one the
// form. The typed description is then dropped, the call returns false and the count of items is
// unchanged.
TEST_F(StockItemEditor, ASecondEscapeAbandonsTheFormWritingNothing)
{
    const long items = Long("SELECT COUNT(*) FROM Deadstock");
    std::int32_t group = 102;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmDeadStockDetail&>(shown);
        (void)xavtest::WaitUntilActive(f);
        ASSERT_TRUE(xavtest::Click(f.txtDescription));
        xavtest::Type(f.txtDescription, QStringLiteral("Barley"));
        ASSERT_TRUE(xavtest::Click(f.cmdDropTypeList));
        ASSERT_TRUE(f.msgTypeList->Visible());
        xavtest::Press(f.msgTypeList->widget(), Qt::Key_Escape);
        EXPECT_FALSE(f.msgTypeList->Visible());
        // Closing the list could leave no widget with the focus. The pointer is checked before a
        // key is sent to it.
        ASSERT_TRUE(QApplication::focusWidget());
        xavtest::Press(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_FALSE(frmDeadStockDetailShow(0, QStringLiteral("ZG"), group, QString(), QStringLiteral("B"), false, nullptr));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock"), items);
}

// A commit that fails part way leaves the data set as it was, the Control
// row's counter included, with the lock free before the error is shown.
TEST_F(StockItemEditor, AFailedCommitLeavesTheDataSetAsItWas)
{
    // Reads one column of a query as a single text with a line for each row. Taking it before and
    // after the commit compares whole contents, not just row counts.
    auto rows = [this](const char* sql) { return Column(QString::fromLatin1(sql)).join('\n'); };
    const QString items = rows("SELECT DSIDNo & '|' & DSDesc & '|' & DSLTypeUse FROM Deadstock ORDER BY DSIDNo");
    const QString control = rows("SELECT CFNextStockID FROM Control");
    // The analysis of a new fertiliser cannot be written.
    Run("DROP TABLE FertAn");
    KeepMessages();
    // It starts as true, so the check below fails if no message is shown at all. The answerer sets
    // it to the state of the lock at the moment the user is told.
    bool lockedWhenTold = true;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        messages << r.prompt;
        lockedWhenTold = xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0;
        return forms::DialogAnswer{};
    });
    auto f = Open(0, "ZF", 103, "F");
    f->txtDescription->Text("Nitram");
    // The array has eleven places and places 1 to 10 are filled; place 0 is not set. It is handed
    // to the form before the commit because a new item has no stored analysis yet.
    vb::VariantArray analysis(11);
    for (int i = 1; i <= 10; ++i) analysis[i] = double(i);
    f->frmDeadStockDetailReturnFertArrayForNew(vb::Variant(analysis));
    f->cmdCommit_Click();
    EXPECT_FALSE(f->Saved());
    EXPECT_TRUE(f->Loaded()) << "the form stays open";
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith("Your Changes were NOT saved")) << messages.last().toStdString();
    EXPECT_FALSE(lockedWhenTold);
    EXPECT_EQ(rows("SELECT DSIDNo & '|' & DSDesc & '|' & DSLTypeUse FROM Deadstock ORDER BY DSIDNo"), items);
    EXPECT_EQ(rows("SELECT CFNextStockID FROM Control"), control);
    forms::Unload(*f);
}

// An existing item amended: its stored fields come back, changed ones go in.
TEST_F(StockItemEditor, AnExistingItemIsAmendedInPlace)
{
    // The units are 4 and 4 with a factor of 1, so no conversion is involved and only the changed
    // meat days should differ after the commit.
    const std::int32_t id = AddItem("ZM", 101, "B", 4, 4, 1);
    Run(QStringLiteral("UPDATE Deadstock SET DSMilkQDays = 7, DSMeatQDays = 28, DSCost = 3.5, DSActionDays = 1, DSUseQty = 5 "
                       "WHERE DSIDNo = %1")
            .arg(id));
    KeepMessages();
    auto f = Open(id, "ZM", 101);
    EXPECT_FALSE(f->IsNewItem());
    EXPECT_EQ(f->txtMilkQ->Text(), "7");
    EXPECT_EQ(f->txtMeatQ->Text(), "28");
    f->txtMeatQ->Text("35");
    f->cmdCommit_Click();
    EXPECT_TRUE(f->Saved()) << messages.join('|').toStdString();
    // Only the second figure has changed, from 28 to 35; milk days, cost and description must come
    // back as stored. The row count that follows shows the item was updated and not added a second
    // time.
    EXPECT_EQ(Text(QStringLiteral("SELECT DSMilkQDays & '|' & DSMeatQDays & '|' & DSCost & '|' & DSDesc FROM Deadstock "
                                  "WHERE DSIDNo = %1")
                       .arg(id)),
              QStringLiteral("7|35|3.5|Item %1").arg(id));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Deadstock WHERE DSIDNo = %1").arg(id)), 1);
}

// A ledger product takes its VAT rate from the VAT list: a new one starts on
// the first rate, the rate chosen is what is stored, and an amended one shows
// the rate it holds.
TEST_F(StockItemEditor, ALedgerProductIsSavedWithItsVatRateAndShowsItAgain)
{
    KeepMessages();
    xavora::g->g_intLMLevel = 1;
    VarSet::AdoRecordsetPtr rates;
    VarSet::LoadVATRates(rates, QStringLiteral("NG"));
    // Two rates are needed: the first to compare with the starting value and the second to choose.
    // Choosing a rate that is not the default shows that the selection itself is stored.
    ASSERT_FALSE(rates->EOF_());
    const QString first = vb::NzStr(rates->Fields(QStringLiteral("FullDescription")).Value());
    rates->MoveNext();
    ASSERT_FALSE(rates->EOF_());
    const QString code = vb::NzStr(rates->Fields(QStringLiteral("Code")).Value());
    const QString shown = vb::NzStr(rates->Fields(QStringLiteral("FullDescription")).Value());

    auto f = Open(0, "ZR", 106, "R");
    EXPECT_TRUE(f->cboVATRate->Visible());
    EXPECT_EQ(f->cboVATRate->Text(), first);
    f->txtDescription->Text("Shop cheese");
    f->cboVATRate->Text(shown);
    f->cmdCommit_Click();
    ASSERT_TRUE(f->Saved()) << messages.join('|').toStdString();
    forms::Unload(*f);
    const std::int32_t id = std::int32_t(Long("SELECT MAX(DSIDNo) FROM Deadstock WHERE DSDesc = 'Shop cheese'"));
    // The box shows the full description, but the short code is stored, in DSTradNom. It is
    // trimmed, so spaces around the stored code do not matter.
    EXPECT_EQ(Text(QStringLiteral("SELECT DSTradNom FROM Deadstock WHERE DSIDNo = %1").arg(id)).trimmed(), code);

    // Opening the item again tests the way back, from the stored code to the full description in
    // the box.
    auto again = Open(id, "ZR", 106);
    EXPECT_EQ(again->cboVATRate->Text(), shown);
    forms::Unload(*again);
    xavora::g->g_intLMLevel = 0;
}

// The rules of the fields, each checked alone on a new item of its type.
TEST_F(StockItemEditor, EachFieldsRuleAsTheChecksAskIt)
{
    KeepMessages();
    struct Case { const char* type; const char* letters; const char* control; const char* text; bool passes; const char* message; };
    // Several rows stand in pairs on either side of a limit: a cost of -1 passes while -0.5 does
    // not, and a factor of 0.001 passes while 0 does not. An empty message means that the rule
    // fails without a dialog. Having no livestock kind is accepted for a medicine, but a semen
    // source needs exactly one.
    const Case cases[] = {
        {"ZM", "B", "txtAvCost", "-1", true, ""},          {"ZM", "B", "txtAvCost", "-0.5", false, ""},
        {"ZM", "B", "txtAvCost", "0", true, ""},           {"ZM", "B", "txtConvFactor", "0", false, ""},
        {"ZM", "B", "txtConvFactor", "0.001", true, ""},   {"ZM", "B", "txtMilkQ", "999", true, ""},
        {"ZM", "B", "txtStdTreatmentTime", "0", false, ""},
        {"ZM", "B", "txtStdTreatmentTime", "1", true, ""}, {"ZM", "B", "txtStdTreatmentQty", "0", false, ""},
        {"ZM", "B", "txtRetailPrice", "", false, ""},      {"ZM", "B", "txtRetailPrice", "2.5", true, ""},
        {"ZM", "", "txtApplicableTo", "", true, ""},       {"ZM", "B", "txtLERAPSMax", "-1", false, ""},
        {"ZM", "B", "cboUoU", "Pints", false, "Press F2 in the UoM selection box to add new UoM"},
        {"ZM", "B", "cboUoU", "", false, ""},
        {"ZM", "B", "cboGroup", "Nowhere", false, "Press F2 in the group selection box to add new group"},
        {"ZI", "BS", "txtApplicableTo", "BS", false, "Please select one Livestock type only"},
        {"ZI", "", "txtApplicableTo", "", false, "Please select at least one Livestock type"},
        {"ZI", "B", "txtEarTag", " ", false, ""},          {"ZI", "B", "txtGestMod", "x", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.control + "=" + c.text);
        // The type is compared through std::string, so the letters are compared and not the
        // addresses of two literals.
        auto f = Open(0, c.type, c.type == std::string("ZI") ? 107 : 101, c.letters);
        forms::Control* ctl = f->Find(QString::fromLatin1(c.control));
        ASSERT_TRUE(ctl);
        if (auto* box = dynamic_cast<forms::TextBox*>(ctl)) box->Text(QString::fromLatin1(c.text));
        else if (auto* combo = dynamic_cast<forms::ComboBox*>(ctl)) combo->Text(QString::fromLatin1(c.text));
        // Setting the text can itself run handlers, so messages are cleared just before the rule
        // is asked for. The comparison then covers only what ValidateControl shows.
        messages.clear();
        EXPECT_EQ(f->ValidateControl(QString::fromLatin1(c.control)), c.passes);
        EXPECT_EQ(messages.join('|'), QString::fromLatin1(c.message));
        forms::Unload(*f);
    }
}

// A new semen source for a tag no animal has: the sire is made as a
// reference bull, the whole gestation length kept as its difference from the
// standard, and the caller told the description.
TEST_F(StockItemEditor, ANewSemenSourceMakesItsReferenceSire)
{
    KeepMessages();
    auto& gest = xavora::g->g_dicGest;
    // An entry already present is removed first, so the key is not added twice. The standard
    // gestation is then known to be 283 days.
    if (gest->Exists(vb::Variant(QStringLiteral("B")))) gest->Remove(vb::Variant(QStringLiteral("B")));
    gest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
    const QString breed = Text("SELECT TOP 1 BrdDesc FROM Breed WHERE BrdLiveType = 'B' ORDER BY BrdDesc");
    Run("INSERT INTO UoM (UoMNo, UoMCode, UoMDesc) VALUES (33, 'Straws', 'Straws')");
    struct Case { const char* tag; const char* gestation; long stored; };
    // A full length is stored as its difference from the standard: 290 less 283 gives 7. A small
    // figure such as -4 is taken as being that difference already and is stored unchanged.
    for (const Case& c : {Case{"UK700000100001", "290", 7}, Case{"UK700000100002", "-4", -4}}) {
        SCOPED_TRACE(c.tag);
        auto f = Open(0, "ZI", 107, "B");
        f->txtDescription->Text(QStringLiteral("Bull ") + c.tag);
        f->txtEarTag->Text(QString::fromLatin1(c.tag));
        bool cancel = false;
        // The tag is checked by hand before the breed is set, in the order a user would meet the
        // two boxes. No animal has the tag, so the editor treats the sire as new.
        f->txtEarTag->Validate(cancel);
        f->cboBreed->Text(breed);
        f->txtGestMod->Text(QString::fromLatin1(c.gestation));
        f->cmdCommit_Click();
        ASSERT_TRUE(f->Saved()) << messages.join('|').toStdString();
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Bull ") + c.tag);
        const long sire = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(c.tag)));
        ASSERT_GT(sire, 0);
        EXPECT_EQ(Text(QStringLiteral("SELECT LSIDType & '|' & LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(sire)),
                  "B1|R");
        // Semen sources reuse columns of the general item: DSAddInfo1 holds the sire's number and
        // DSMilkQDays the gestation difference. Unit 33 is the Straws row added above.
        EXPECT_EQ(Text(QStringLiteral("SELECT DSAddInfo1 & '|' & DSMilkQDays & '|' & DSUseUoM FROM Deadstock WHERE "
                                      "DSDesc = 'Bull %1'")
                           .arg(QLatin1String(c.tag))),
                  QStringLiteral("%1|%2|33").arg(sire).arg(c.stored))
            << "bought and used in straws";
    }
}

// A semen source from an animal on file that is not kept as a bull: asked
// first, its sex becomes the bull's only when the user agrees; a second
// semen source of the same animal is asked about too.
TEST_F(StockItemEditor, ASemenSourceFromAnAnimalOnFileAsksBeforeConvertingIt)
{
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSBreed, LSDeleteInd, LSDOB) VALUES "
        "('B1', 9601, 'UK700000300001', 'S', 'HO', 'R', #1/1/2020#)");
    Run("INSERT INTO UoM (UoMNo, UoMCode, UoMDesc) VALUES (33, 'Straws', 'Straws')");
    const QString breed = Text("SELECT TOP 1 BrdDesc FROM Breed WHERE BrdLiveType = 'B' ORDER BY BrdDesc");
    const QString bull = xavora::pf->GetSemenSex(QStringLiteral("B"));
    // If the bull's sex code were the steer's own S, the conversion could not be seen in the
    // table, so the test stops here in that case.
    ASSERT_NE(bull, "S");
    long saves = 0;
    // The three passes build on each other. Cancel leaves the steer and the items as they were,
    // the first OK converts him and saves, and the second OK meets an animal that is already a
    // bull but also already a semen source.
    for (int answer : {forms::vbCancel, forms::vbOK, forms::vbOK}) {
        SCOPED_TRACE(answer);
        messages.clear();
        forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
            messages << r.prompt;
            forms::DialogAnswer a;
            a.button = answer;
            return a;
        });
        const long items = Long("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI'");
        auto f = Open(0, "ZI", 107, "B");
        // The count of saves is part of the description, so the two saved items are named "Steer
        // semen 0" and "Steer semen 1".
        f->txtDescription->Text(QStringLiteral("Steer semen %1").arg(saves));
        f->txtEarTag->Text(QStringLiteral("UK700000300001"));
        f->cboBreed->Text(breed);
        f->cmdCommit_Click();
        ASSERT_FALSE(messages.isEmpty());
        if (answer == forms::vbCancel) {
            EXPECT_EQ(messages.first(), "UK700000300001 is currently marked as a steer.\r\n\r\nDo you wish to continue and convert "
                                        "him to a bull?");
            EXPECT_FALSE(f->Saved());
            EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI'"), items);
            EXPECT_EQ(Text("SELECT LSSex FROM Livestock WHERE LSIDNo = 9601"), "S");
            forms::Unload(*f);
            continue;
        }
        ASSERT_TRUE(f->Saved()) << messages.join('|').toStdString();
        ++saves;
        EXPECT_EQ(Text("SELECT LSSex FROM Livestock WHERE LSIDNo = 9601"), bull);
        EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = 9601"), saves);
        // The question about a second source is expected in the last pass only. The counter has
        // already been raised for the current save, so it reads 2 there.
        EXPECT_EQ(messages.contains("Animal 'UK700000300001' is already set up as a semen source!\r"
                                    "Are you sure you want another semen source from the same animal?"),
                  saves == 2)
            << messages.join('|').toStdString();
    }
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = 9601"), 2);
}

// The checks that span fields stop a commit before anything is locked or
// written: a stocked ledger product, a slurry fertiliser bought in tonnes.
TEST_F(StockItemEditor, CrossFieldChecksStopTheCommitWritingNothing)
{
    const long items = Long("SELECT COUNT(*) FROM Deadstock");
    KeepMessages();
    xavora::g->g_intLMLevel = 1;
    auto ledger = Open(0, "ZR", 106, "R");
    ledger->txtDescription->Text("Shop cheese");
    // Keep Stock is ticked by hand on an item that already has the letter R. That makes the
    // combination the commit must refuse, since ticking R in the list would have cleared the box.
    ledger->chkKeepStock->Value(1);
    EXPECT_EQ(ledger->txtApplicableTo->Text(), "R");
    ledger->cboVATRate->Visible(false);
    ledger->cmdCommit_Click();
    EXPECT_FALSE(ledger->Saved());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), "Unable to commit deadstock item.\rOnly non-stocked items of type 'Ledger Product' can be committed.");
    forms::Unload(*ledger);
    xavora::g->g_intLMLevel = 0;

    struct Case { long setting; const char* unit; bool refused; };
    // The unit is the same in both cases and only the manure setting differs. Setting 1 requires
    // cubic metres, so Tons is refused; setting 2 is saved with Tons.
    for (const Case& c : {Case{1, "Tons", true}, Case{2, "Tons", false}}) {
        SCOPED_TRACE(c.setting);
        messages.clear();
        auto f = Open(0, "ZF", 103, "F");
        f->txtDescription->Text(QStringLiteral("Slurry %1").arg(c.setting));
        f->cboUoPS->Text(QString::fromLatin1(c.unit));
        // Two places more than a plain analysis: 11 holds the organic manure setting and 12 the
        // class. The first ten hold their own index, so a value stored in the wrong column would
        // show.
        vb::VariantArray analysis(13);
        for (int i = 1; i <= 10; ++i) analysis[i] = double(i);
        analysis[11] = std::int32_t(c.setting);
        analysis[12] = std::int32_t(1);
        f->frmDeadStockDetailReturnFertArrayForNew(vb::Variant(analysis));
        f->cmdCommit_Click();
        if (c.refused) {
            EXPECT_FALSE(f->Saved());
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.last().startsWith("The units of purchase must be cu M for slurry based organic manures."))
                << messages.last().toStdString();
            EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock"), items);
            forms::Unload(*f);
        } else {
            ASSERT_TRUE(f->Saved()) << messages.join('|').toStdString();
            // For setting 2 the result is "2|1|3|0": the setting, the class, the third analysis
            // figure, and a zero difference showing that the analysis row names the same item that
            // points to it.
            EXPECT_EQ(Text("SELECT FAOrganicManure & '|' & FAClass & '|' & FA03 & '|' & (FADSID - DSIDNo) FROM FertAn "
                           "INNER JOIN Deadstock ON Deadstock.DSAddInfo1 = FertAn.FAID WHERE DSDesc = 'Slurry 2'"),
                      "2|1|3|0");
        }
    }
}

// An amended item's unit conversion: a new use unit with a new factor
// rescales its records and says so to the caller; a new factor alone is
// stored as it is.
TEST_F(StockItemEditor, ANewUseUnitAndFactorAreNotedForTheCaller)
{
    KeepMessages();
    // The valuation is the accounts library's: here the items revalued are noted.
    std::vector<std::int32_t> revalued;
    // The valuation service is replaced by one that only notes the item number. It refers to the
    // local vector, so it must not outlive this test.
    Update_DataSet::Services().SV_UpdateStockVal = [&revalued](std::int32_t item, const QString&, std::int32_t) {
        revalued.push_back(item);
    };
    // The destructor puts the services back even when an ASSERT leaves the test early. Being
    // declared after the vector, it runs before the vector is destroyed.
    struct ResetOnExit {
        ~ResetOnExit() { Update_DataSet::ResetServices(); }
    } reset;
    const std::int32_t id = AddItem("ZG", 102, "B", 30, 31, 1000);
    Run(QStringLiteral("UPDATE Deadstock SET DSActionDays = 1, DSUseQty = 1 WHERE DSIDNo = %1").arg(id));
    struct Case { const char* use; const char* factor; const char* noted; long storedUse; };
    // The second case starts from what the first one stored, 500 with Kgs. A new factor alone adds
    // nothing to the name for the caller, while a new use unit with a new factor adds " UoM Conv
    // Factor".
    for (const Case& c : {Case{"Kgs", "500", "", 30}, Case{"Gals", "200", " UoM Conv Factor", 32}}) {
        SCOPED_TRACE(c.use);
        auto f = Open(id, "ZG", 102);
        f->cboUoU->Text(QString::fromLatin1(c.use));
        f->txtConvFactor->Text(QString::fromLatin1(c.factor));
        f->cmdCommit_Click();
        ASSERT_TRUE(f->Saved()) << messages.join('|').toStdString();
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Item %1").arg(id) + QLatin1String(c.noted));
        EXPECT_EQ(Text(QStringLiteral("SELECT DSUseUoM & '|' & DSUoMConv FROM Deadstock WHERE DSIDNo = %1").arg(id)),
                  QStringLiteral("%1|%2").arg(c.storedUse).arg(QLatin1String(c.factor)));
    }
    EXPECT_EQ(revalued, std::vector<std::int32_t>{id}) << "revalued once, after the new use unit";
}

} // namespace frmDeadStockDetail_tests
