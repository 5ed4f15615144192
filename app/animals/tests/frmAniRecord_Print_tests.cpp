// The record's print preview: which sections each page prints, with which
// width adjustments, title and location choice.
#include "app/animals/frmAniRecord.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"

#include <gtest/gtest.h>

namespace {

// Each test calls preview, which opens an animal's record on a page, prints it and copies what the
// report form was given into a Given for the test to compare. SetUp supplies the animal, its
// purchase and the settings that the expected widths and figures rest on. The report is shown
// modally, so its values are collected by a handler registered before the print call and run while
// the form is up.
class frmAniRecordPrint : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 20);
        // The expected widths belong to the months view; the -100 in the events list depends on
        // this setting.
        xavora::g->g_blnDaysView = false;
        // Supplier of the purchase below: the movement names invoice 500 in MoveInvID, and that
        // invoice names business 50 in InvSorDestID.
        Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (50, 'B', 'Hill Farm')"));
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex, LSDOB, LSDamID) "
                           "VALUES ('B1', 100, 'UK123456100099', '99', 'C', #2019-03-01#, 14)"));
        // Bought from the neighbour on 10/03/2021.
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvSorDestID, InvNet, InvDate) "
                           "VALUES (500, 'P', 'S1', 50, 650, #2021-03-10#)"));
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, "
                           "MoveInvID, MoveIDType) VALUES ('B1', 100, 'M', 'A', #2021-03-10#, 1, 500, 'PE')"));
    }

    // Opens the record of animal 100 on a page and previews it; what the
    // preview was given comes back.
    struct Given {
        QString title;
        bool landscape = false;
        std::vector<rptGenericFlexSubReportMain::SectionInfo> sections;
        bool location = false;
        QStringList details;
    };
    Given preview(const QString& page, long id = 100)
    {
        Given out;
        frmAniRecord rec;
        rec.frmAniRecordSetUpParams(id, nullptr, page, QString(), vb::Variant(0));
        // Selects the page only when the record did not already open on it.
        if (rec.SelectedTabKey() != page) rec.SelectTab(page);
        forms::ScriptedDialogs dialogs;
        // Must be in place before cmdPrint_Click, which does not return until the modal form
        // closes. The cast to a reference throws if a form of another type appears, and the Unload
        // at the end of the handler lets the print call go on.
        dialogs.WhileModal([&](forms::Form& f) {
            auto& r = dynamic_cast<rptGenericFlexSubReportMain&>(f);
            out.title = r.Title();
            out.landscape = r.Landscape();
            out.sections = r.SectionsGiven();
            out.location = r.LocationPrinted();
            out.details = r.DetailLines();
            EXPECT_EQ(r.FormToReturnTo(), QStringLiteral("frmAniRecord"));
            forms::Unload(f);
        });
        rec.cmdPrint_Click();
        // Shows that the handler was used. Without it Given would keep its defaults, and a check
        // such as landscape being false would pass with no preview shown.
        EXPECT_EQ(dialogs.Pending(), 0) << page.toStdString();
        // The record may already be unloaded when printing returns, so it is unloaded only if
        // still loaded.
        if (rec.Loaded()) forms::Unload(rec);
        return out;
    }
};

TEST_F(frmAniRecordPrint, TheHealthAndMovementsPagesPrintTheSameThreeSections)
{
    for (const char* page : {"HOME", "MAFF"}) {
        SCOPED_TRACE(page);
        const Given g = preview(QString::fromLatin1(page));
        EXPECT_EQ(g.title, QStringLiteral("Animal Events"));
        EXPECT_FALSE(g.landscape);
        EXPECT_TRUE(g.location);
        // Fatal, because the checks below index three sections.
        ASSERT_EQ(g.sections.size(), 3u);
        EXPECT_EQ(g.sections[0].heading, QStringLiteral("Events"));
        // Months view: the events section hides the days column, the
        // movements section's list starts 0 and 100.
        EXPECT_EQ(g.sections[0].widthAdjust, QStringLiteral("0,-100,0,0,-95,-195,-300,-50"));
        EXPECT_EQ(g.sections[1].widthAdjust, QStringLiteral("0,100,0,200,600,600,300,300,300"));
        EXPECT_EQ(g.sections[2].widthAdjust, QStringLiteral("0,0,0,-10,0,-10,0,0,0,0,-55,0,0,-25,-25,-500,0"));
        EXPECT_TRUE(g.details.contains(QStringLiteral("Status : ALIVE"))) << g.details.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(frmAniRecordPrint, TheGenealogyPrintsInLandscapeWithoutTheLocation)
{
    const Given g = preview(QStringLiteral("GENE"));
    EXPECT_EQ(g.title, QStringLiteral("Genealogy"));
    EXPECT_TRUE(g.landscape);
    EXPECT_FALSE(g.location);
    ASSERT_EQ(g.sections.size(), 1u);
    // The section is recognised by its genealogy flag; its heading and widths are not compared.
    EXPECT_TRUE(g.sections[0].genealogy);
}

TEST_F(frmAniRecordPrint, AReferenceAnimalPrintsItsStatusOnly)
{
    // The blank data set's unknown dam (14) is a reference animal.
    const Given g = preview(QStringLiteral("GENE"), 14);
    EXPECT_EQ(g.title, QStringLiteral("Genealogy"));
    // Also proves that there are detail lines, since the loop below would pass on an empty list.
    EXPECT_TRUE(g.details.contains(QStringLiteral("Status : REFERENCE")));
    // No line may start with one of these six figure names; text further along a line is not
    // looked at.
    for (const QString& line : g.details)
        for (const char* figure : {"Age", "Weight", "Lactations", "Days On", "Days At", "Claim"})
            EXPECT_FALSE(line.startsWith(QLatin1String(figure))) << line.toStdString();
}

} // namespace
