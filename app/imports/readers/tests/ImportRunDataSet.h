#pragma once
// A fresh data set with a dairy herd (B1) set up as the program leaves it,
// into which a test imports a herd file whole, as the user's import does.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/tests/DataSetRows.h"

#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/animals/frmAniSelect.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace xavtest {

class ImportRunTest : public TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        // The dairy herd's business and asset nominal, as a set-up data set has them.
        Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'");
        Run("UPDATE Control SET CFNextNA = 100, CFNextSLGNo = 300, CFNextStockID = 1000");
        VarSet::LoadFertilityDefaultDays();
    }
    // Runs the import of that type on the file; any message shown fails the test.
    void Import(int type, const QString& path, bool recordingsOnly)
    {
        CImportFile imp;
        imp.Init(type);
        imp.Enterprise(QStringLiteral("B1"));
        imp.RecordingsLoad(recordingsOnly);
        imp.ImportFile(path);
        forms::ScriptedDialogs dialogs;
        imp.ImportFileData();
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    }
    // Runs the import of that type on the file, answering OK to what is
    // shown: the messages shown.
    QStringList Shown(int type, const QString& path)
    {
        CImportFile imp;
        imp.Init(type);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(path);
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbOK);
        imp.ImportFileData();
        QStringList shown;
        for (const auto& asked : dialogs.Asked()) shown << asked.prompt;
        return shown;
    }
    // The import of that type on the file with its last step, the
    // recordings, failing: one message shown, an error, and the data set as
    // it was (the Control row, lock fields and all, among the rows compared)
    // with no transaction open and the Control lock free.
    void ExpectAFailedMergeChangesNothing(int type, const QString& path)
    {
        Run("DROP TABLE MilkAn");
        const QString before = Dump();
        const QStringList shown = Shown(type, path);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Error - "))) << shown.front().toStdString();
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
        EXPECT_EQ(Dump(), before);
    }
    // A file of these bytes in the program folder.
    QString WriteBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // A file of these lines in the program folder, each ended by CR LF.
    QString Write(const QString& name, const QStringList& lines)
    {
        return WriteBytes(name, vb::ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // A cow of the herd with her line number, on the farm since 2016, calved
    // in March 2020.
    void AddCow(long lsid, const char* mgt)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSDOB, LSSex, LSBreed, LSDeleteInd)"
                           " VALUES ('B1', %1, 'UK1234561%2', %3, %4, 'C', 'HO', '')")
                .arg(lsid)
                .arg(lsid, 5, 10, QLatin1Char('0'))
                .arg(ulvshared::SqlQuote(QString::fromLatin1(mgt)), ulvshared::SqlDate(D(2016, 3, 1))));
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveIDType, MoveDate)"
                           " VALUES ('B1', %1, 'M', 'B', %2)")
                .arg(lsid)
                .arg(ulvshared::SqlDate(D(2016, 3, 1))));
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDays)"
                           " VALUES ('ZZ', 1, 'B1', %1, 'U', %2, 1)")
                .arg(lsid)
                .arg(ulvshared::SqlDate(D(2020, 3, 1))));
    }
    // Every row of every table, as text.
    QString Dump() { return DataSetRows(*db); }
    // The program's herd list screen on the data set as it is now, listing
    // every animal as a user does ("*" searched for); the ear tags of its
    // rows, in grid order, and a picture of it kept under screenshot when
    // one is named.  No animal's record is opened.
    QStringList HerdListTags(const QString& screenshot = {})
    {
        const QString herdType = xavora::g_strFirstBovineType;
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        auto opener = frmAniSelect::AnimalRecordOpener();
        frmAniSelect::AnimalRecordOpener() = [](frmAniSelect&, long) {};
        Xav_Functions_Vorlen::ClearHerdListRS();
        QStringList tags;
        {
            frmAniSelect f;
            forms::Load(f);
            f.Show(forms::vbModeless);
            // Every ear tag holds a digit: the animals found by each digit,
            // live or not, are the whole list.
            const long tag = f.ColumnOf(QStringLiteral("LSEarTag"));
            for (char digit = '0'; digit <= '9'; ++digit) {
                f.txtEarTag->Text(QString(QLatin1Char(digit)));
                f.cmdGoUser_Click();
                for (long r = 1; r < f.msgAniSelect->Rows(); ++r)
                    if (f.msgAniSelect->RowData(r) != 1 && !f.msgAniSelect->TextMatrix(r, 0).isEmpty() &&
                        !tags.contains(f.msgAniSelect->TextMatrix(r, tag)))
                        tags << f.msgAniSelect->TextMatrix(r, tag);
            }
            if (!screenshot.isEmpty()) KeepScreenshot(f, screenshot);
            forms::Unload(f);
        }
        Xav_Functions_Vorlen::ClearHerdListRS();
        frmAniSelect::AnimalRecordOpener() = opener;
        xavora::g_strFirstBovineType = herdType;
        return tags;
    }
    ProgramFolder home;
};

} // namespace xavtest
