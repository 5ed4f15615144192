// The milk-recorder export's lists and watermark on a scratch data set: the
// organisations, the export herds and their refusals, the watermark written,
// moved on, re-output, split, tested and cleared, and the plain export file.
#include "app/links/milkrecording/MilkRecorderExport.h"

#include "app/links/milkrecording/tests/RecorderExportFixture.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Animal_Functions;

class MilkRecorderExport : public xavtest::RecorderExportTest {};

QStringList column(const SABRecordsetPtr& rs, const char* name)
{
    QStringList out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value()).trimmed();
    return out;
}

TEST_F(MilkRecorderExport, OrganisationsAndHerds)
{
    EXPECT_EQ(column(GetMROListRS(true), "FullDescription"), (QStringList{"None", "NMR", "UDF", "CIS", "OZRI"}));
    EXPECT_EQ(column(GetMROListRS(false), "Code"), (QStringList{"1", "2", "4", "5"}));

    // A second dairy enterprise under the same herd number joins that herd;
    // one whose keeper has no herd number is no export herd.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NAComment) VALUES (2, '@', 'Out Farm', 'UK999')");
    Run("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BH', 'Heifers', 1, False)");
    Run("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BX', 'Other', 2, False)");
    SABHerdDictionary herds;
    ASSERT_TRUE(LoadSABHerds(herds));
    ASSERT_EQ(herds.size(), 1u);
    auto rs = GetSABHerdsRS(herds);
    EXPECT_EQ(column(rs, "Code"), QStringList{"123456"});
    EXPECT_EQ(column(rs, "Enterprises"), QStringList{"BD|BH"});
    EXPECT_EQ(column(rs, "FullDescription"), QStringList{"123456 (BD, BH)"});
    Run("DELETE FROM StockTypes WHERE STType = 'BH'");
    ASSERT_TRUE(LoadSABHerds(herds));
    EXPECT_EQ(column(GetSABHerdsRS(herds), "FullDescription"), QStringList{"123456 (Dairy Herd)"});

    EXPECT_FALSE(EnterprisesHaveAnimals("BD|BB"));
    Cow(1, "BB");
    EXPECT_TRUE(EnterprisesHaveAnimals("BD|BB"));
    EXPECT_FALSE(EnterprisesHaveAnimals("BD"));

    Recording(1, 1, "03/19/2021");
    Recording(2, 1, "03/19/2021");
    EXPECT_EQ(CountMilkRecordingsOnDate(vb::DateSerial(2021, 3, 19)), 2);
    EXPECT_EQ(CountMilkRecordingsOnDate(vb::DateSerial(2021, 3, 20)), 0);
}

TEST_F(MilkRecorderExport, HerdsRefusedWithTheReason)
{
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"UPDATE StockTypes SET STBNoFlag = True", "No Dairy Enterprises have been set.\r\rPlease goto configuration add a dairy enterprise."},
        {"UPDATE Customers SET NAComment = 'UK123456| '",
         "Herd Number Not Set.\r\rPlease goto configuration and enter your Herd Number\ragainst your home address."},
    };
    for (const Case& c : cases) {
        Run("UPDATE StockTypes SET STBNoFlag = (STType = 'BB')");
        Run(QString::fromLatin1(c.sql));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        SABHerdDictionary herds;
        EXPECT_FALSE(LoadSABHerds(herds));
        EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.message));
        EXPECT_TRUE(herds.empty());
    }
}

TEST_F(MilkRecorderExport, WatermarkRoundTrip)
{
    const QString d1 = vb::FormatDateTime(vb::Variant(vb::DateSerial(2021, 1, 10)), 2);
    const QString d2 = vb::FormatDateTime(vb::Variant(vb::DateSerial(2021, 2, 10)), 2);
    const QString d3 = vb::FormatDateTime(vb::Variant(vb::DateSerial(2021, 3, 18)), 2);
    const QString from = vb::FormatDateTime(vb::Variant(vb::DateSerial(2020, 12, 1)), 2);
    bool found = true;
    long ids[6];
    vb::Date last, prevFrom, out;
    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, false);
    EXPECT_FALSE(found);
    EXPECT_FALSE(GetSABExportParams("123456", false, out));
    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, true);
    EXPECT_TRUE(found) << "the full-herd flag counts as a watermark";

    // First export: zero identities become the tables' largest.
    Move(7, 1, "01/05/2021");
    Use(40, 1, "01/05/2021");
    SaveSABExportParams("123456", 0, 0, 0, vb::DateSerial(2021, 1, 10), true, vb::DateSerial(2020, 12, 1), false);
    EXPECT_EQ(Watermark(), QStringLiteral("7,0,40,") + d1 + QStringLiteral(",0,0,0,") + from);
    EXPECT_TRUE(GetSABExportParams("123456", true, out)) << "no export before the latest";
    EXPECT_EQ(out, vb::DateSerial(2021, 1, 10));

    // A normal export moves the latest block into second place...
    SaveSABExportParams("123456", 9, 3, 44, vb::DateSerial(2021, 2, 10), false, vb::Date(), false);
    EXPECT_EQ(Watermark(), QStringLiteral("9,3,44,") + d2 + QStringLiteral(",7,0,40,") + d1);
    EXPECT_FALSE(GetSABExportParams("123456", true, out));
    // ...and a re-output replaces the latest block, keeping the earlier one.
    SaveSABExportParams("123456", 12, 5, 50, vb::DateSerial(2021, 3, 18), false, vb::Date(), true);
    EXPECT_EQ(Watermark(), QStringLiteral("12,5,50,") + d3 + QStringLiteral(",7,0,40,") + d1);

    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, false);
    EXPECT_TRUE(found);
    EXPECT_EQ((std::vector<long>(ids, ids + 6)), (std::vector<long>{12, 5, 50, 7, 0, 40}));
    EXPECT_EQ(last, vb::DateSerial(2021, 3, 18));
    EXPECT_EQ(prevFrom, vb::DateSerial(2021, 1, 10));

    // Recent: less than 6 days before the working date (or after it).
    EXPECT_TRUE(WasSABExportRecent("123456"));
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 24);
    EXPECT_FALSE(WasSABExportRecent("123456"));
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 1);
    EXPECT_TRUE(WasSABExportRecent("123456"));
    EXPECT_FALSE(WasSABExportRecent("654321"));
}

TEST_F(MilkRecorderExport, ClearingNeedsTheSystemPassword)
{
    os::setSettingsFile(home.filePath("settings.ini"));
    SaveSABExportParams("123456", 1, 1, 1, vb::DateSerial(2021, 3, 18), false, vb::Date(), false);
    const QString before = Watermark();
    auto type = [](forms::ScriptedDialogs& dialogs, const char* typed) {
        dialogs.WhileModal([typed](forms::Form& f) {
            auto& dlg = dynamic_cast<frmGetParams&>(f);
            dlg.txtParamOne->Text(QString::fromLatin1(typed));
            dlg.cmdCommit->Value(true);
        });
    };
    bool recent = true;
    {
        forms::ScriptedDialogs dialogs;
        type(dialogs, "WRONG");
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(ClearSABExportParams("123456", "NMR", recent, nullptr));
        EXPECT_EQ(Watermark(), before);
        EXPECT_TRUE(recent) << "left alone when not cleared";
    }
    forms::ScriptedDialogs dialogs;
    type(dialogs, "SUPER");
    EXPECT_TRUE(ClearSABExportParams("123456", "NMR", recent, nullptr));
    EXPECT_EQ(Long("SELECT Count(*) FROM Parameters WHERE PRMName = '123456BMSAB'"), 1) << "the row stays, empty";
    EXPECT_TRUE(Watermark().isEmpty());
    EXPECT_FALSE(recent);
    vb::Date out;
    EXPECT_FALSE(GetSABExportParams("123456", false, out));
    os::setSettingsFile({});
}

TEST_F(MilkRecorderExport, EventsAfterTheWatermarkGoToThePlainFile)
{
    Cow(1);
    Cow(2, "BB");
    Move(5, 1, "03/01/2021");
    Move(6, 1, "03/15/2021");
    Move(8, 2, "03/15/2021");          // another enterprise
    Recording(3, 1, "03/16/2021");
    Use(20, 1, "03/17/2021");
    Use(21, 1, "03/25/2021");          // after the recording date
    QString q1, q2, q3;
    auto events = BuildSABEventsTable("NMR", "BD", 5, 0, 0, vb::DateSerial(2021, 3, 20), vb::DateSerial(2021, 1, 1), q1,
                                      q2, false, false, q3);
    EXPECT_TRUE(q1.isEmpty() && q2.isEmpty() && q3.isEmpty());
    EXPECT_EQ(column(events, "ID"), (QStringList{"6", "3", "20"}));
    long move = 5, ma = 0, use = 0;
    bool rejected = true, warnings = true;
    ASSERT_TRUE(WriteSABExportFile(events, "123456", vb::DateSerial(2021, 1, 1), vb::DateSerial(2021, 3, 20), move, ma,
                                   use, false, q1, rejected, warnings, "BD", true, false, "NMR"));
    EXPECT_FALSE(rejected);
    EXPECT_EQ((std::vector<long>{move, ma, use}), (std::vector<long>{6, 3, 20}));
    QFile file(os::nativePath(SABExportFilePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()),
              QStringLiteral("123456,M,1,15/03/2021,6\n123456,R,1,16/03/2021,3\n123456,U,1,17/03/2021,20\n"));

    // A first export starts at records-from.
    events = BuildSABEventsTable("NMR", "BD", 0, 0, 0, vb::DateSerial(2021, 3, 20), vb::DateSerial(2021, 3, 10), q1, q2,
                                 false, false, q3);
    EXPECT_EQ(column(events, "ID"), (QStringList{"6", "3", "20"}));
}

} // namespace
