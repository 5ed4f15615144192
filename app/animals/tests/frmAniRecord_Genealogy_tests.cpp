// The genealogy page's "Expo&rt": the pedigree of the animal shown, to the
// file the user names.
#include "app/animals/frmAniRecord.h"

#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ReferenceDataSet.h"
#include "libs/animals/Identify.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fills a data set with an animal, its sire and its purchase, opens the animal's record on the
// GENE page and presses cmdDelete, which carries the export caption there. The dialog answers are
// queued before the press, and the test then checks the questions asked and the file written. The
// library's own global pointer is set to the program's shared state before the form exists and
// released after the form is gone.
TEST(frmAniRecordGenealogy, ExportWritesThePedigreeOfTheAnimalShown)
{
    xavtest::ProgramFolder home;
    ASSERT_TRUE(xavtest::OpenDataSetWithoutLogins(home, QStringLiteral("HERD")));
    ulvanimals::g = xavora::g;
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 10);
    auto& db = *xavora::g_dbDataSet;
    // Animal 901 is the sire named in the LSSireID of animal 902, which is how its tag and name
    // come to be expected on the line of 902.
    db.Execute(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSName, LSDeleteInd, LSDamID, LSGenDamID, "
                              "LSSireID, LSDOB, LSSex) VALUES ('B1', 901, 'BULL1', 'Big Bull', 'R', 0, 0, 0, #5/1/2015#, 'B')"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSName, LSDeleteInd, LSDamID, LSGenDamID, "
                              "LSSireID, LSDOB, LSSex) VALUES ('B1', 902, 'UK123456100099', '', '', 0, 0, 901, #5/1/2019#, 'F')"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAMAFFHold) VALUES (1, '^B', 'Home Farm', "
                              "'12/345/6789')"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, "
                              "MoveInvID, MoveIDType) VALUES ('B1', 902, 'M', 'A', #5/1/2019#, 1, 500, 'PE')"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvSorDestID, InvNet, InvDate) "
                              "VALUES (500, 'P', 'S1', 1, 100, #5/1/2019#)"),
               jet::dbFailOnError);
    {
        // The inner block destroys the form before ulvanimals::g is reset below.
        frmAniRecord f;
        f.frmAniRecordSetUpParams(902, nullptr, QStringLiteral("GENE"));
        ASSERT_EQ(f.cmdDelete->Caption(), QStringLiteral("Expo&rt"));
        const QString path = home.filePath(QStringLiteral("ped.csv"));
        forms::ScriptedDialogs script;
        // Answers are used in order: the path for the file question, then OK for the closing
        // message.
        script.AnswerText(path).Answer(forms::vbOK);
        f.cmdDelete->Value(true);
        EXPECT_EQ(script.Asked().at(0).fileName, QStringLiteral("PedData"));
        EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("Data successfully exported to ") + path + QStringLiteral("."));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after a final line break, so the count covers lines
        // with text only. The animal is expected on the second.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].contains(QStringLiteral("\"UK123456100099\"")));
        EXPECT_TRUE(lines[1].contains(QStringLiteral("\"BULL1\",\"Big Bull\"")));
        f.cmdAbandon->Caption(QStringLiteral("&Exit"));
        forms::Unload(f);
    }
    ulvanimals::g.reset();
}

} // namespace
