// The milk-recorder export on a small herd made by the herd fixture: the
// events gathered for the herd, the export file with its refused animals,
// added dry-off, calving and still-birth records, and the rejection log; the
// watermark moved on by the identities the export met.
#include "app/links/milkrecording/MilkRecorderExport.h"

#include "app/links/milkrecording/tests/RecorderExportHerd.h"
#include "app/tests/CsvReadBack.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace RecorderExportHerd_tests {

namespace {

using namespace Animal_Functions;

class RecorderExportHerd : public xavtest::RecorderExportHerdTest {
protected:
    struct Run_ {
        bool written = false, rejected = false, warningsOnly = false;
        long ids[3] = {0, 0, 0};
        QString file, log;
        QStringList numbers;  // EventNumber of the events table, in order
    };
    Run_ Export(const QString& organisation, long move, long ma, long use, bool firstExport, bool fullMode,
                vb::Date from = vb::DateSerial(2021, 2, 1), const QString& herd = QStringLiteral("98765"))
    {
        Run_ r;
        QFile::remove(os::nativePath(SABExportFilePath()));
        QFile::remove(os::nativePath(RejectedAnimalsLogPath()));
        QString q1, q2, q3;
        auto events = BuildSABEventsTable(organisation, QStringLiteral("B1"), move, ma, use, vb::DateSerial(2021, 3, 20),
                                          from, q1, q2, false, fullMode, q3);
        for (; !events->EOF_(); events->MoveNext()) r.numbers << vb::NzStr(events->Fields(QStringLiteral("EventNumber")).Value());
        r.ids[0] = move;
        r.ids[1] = ma;
        r.ids[2] = use;
        forms::ScriptedDialogs dialogs;
        r.written = WriteSABExportFile(events, herd, from, vb::DateSerial(2021, 3, 20), r.ids[0],
                                       r.ids[1], r.ids[2], firstExport, q1, r.rejected, r.warningsOnly,
                                       QStringLiteral("B1"), organisation == QLatin1String("NMR"), fullMode, organisation);
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
        events->Close();
        r.file = Read(SABExportFilePath());
        r.log = Read(RejectedAnimalsLogPath());
        return r;
    }
};

TEST_F(RecorderExportHerd, AFirstExportRefusesBadLineNumbersAndAddsTheRecordsTheRecorderNeeds)
{
    const Run_ r = Export(QStringLiteral("CIS"), 0, 0, 0, true, false);
    ASSERT_TRUE(r.written);
    // Cow 11 in her third lactation: her calving, then the dry-off the data
    // set lacks (her last recording before calving), her diagnosis and the
    // recording; the heat after the recording date is not sent.  Cow 30 has
    // no recording before her calving: the day before it.  Line 0 is left
    // out silently, AB1 and the two cows on line 20 are refused.
    EXPECT_EQ(r.file, QStringLiteral("000000098765,000000098765 Herd,01/02/2021,20/03/2021\r\n"
                                     "11,Calved,43,05/03/2021,F ,1,100301,D ,0301,,,\r\n"
                                     "11,Dried off,55,01/12/2020,,,,,,,\r\n"
                                     "11,PD -,65,10/03/2021,,,,,,,\r\n"
                                     "11,Recording,13,20/03/2021,30.5,0,0,,0000000000\r\n"
                                     "30,Calved,43,01/03/2021,D ,1,100306,D ,0306,,,\r\n"
                                     "30,Dried off,55,28/02/2021,,,,,,,\r\n"));
    EXPECT_TRUE(r.rejected);
    EXPECT_FALSE(r.warningsOnly);
    EXPECT_TRUE(r.log.endsWith(QStringLiteral("# 5s\r\n%1|11|Dry Record Added (01/12/2020)||W\r\n%2|20|||D\r\n%3|20|||D\r\n"
                                              "%4|30|Dry Record Added (28/02/2021)||W\r\n%5|AB1|||N\r\n")
                                   .arg(Id("UK100001"))
                                   .arg(Id("UK100003"))
                                   .arg(Id("UK100004"))
                                   .arg(Id("UK100006"))
                                   .arg(Id("UK100002"))))
        << r.log.toStdString();
    // The identities come back raised to the highest met among the animals sent.
    EXPECT_EQ(r.ids[1], Long("SELECT Max(MAID) FROM MilkAn"));
    EXPECT_EQ(r.ids[2], Long(QStringLiteral("SELECT Max(UseID) FROM Usage WHERE UseLSID = %1 AND UseDate <= #03/20/2021#")
                                 .arg(Id("UK100001"))));
    // A first export gathers the whole history (the purchases of 2019 too) and sends from the start date.
    EXPECT_TRUE(r.numbers.contains(QStringLiteral("11")));
}

TEST_F(RecorderExportHerd, WithLineNumbersMendedOnlyWarningsRemainAndTheWatermarkMovesOn)
{
    Run("UPDATE Livestock SET LSMgtCode = '21' WHERE LSEarTag = 'UK100004'");
    Run("UPDATE Livestock SET LSMgtCode = '22' WHERE LSEarTag = 'UK100002'");
    Run("UPDATE Livestock SET LSMgtCode = '23' WHERE LSEarTag = 'UK100005'");
    // A negative diagnosis described as barren is sent as "Barren", in any case of the word.
    Run(QStringLiteral("UPDATE Usage SET UseDesc = 'cow is barren' WHERE UseLSID = %1 AND UseDate = #03/10/2021#").arg(Id("UK100001")));
    const Run_ r = Export(QStringLiteral("NMR"), 0, 0, 0, true, false);
    ASSERT_TRUE(r.written);
    EXPECT_TRUE(r.rejected);
    EXPECT_TRUE(r.warningsOnly) << r.log.toStdString();
    const QStringList lines = r.file.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The recorder's own layout: two-digit years in the event lines, four in the herd line.
    EXPECT_EQ(lines.first(), QStringLiteral("000000098765,000000098765 Herd,01/02/2021,20/03/2021"));
    EXPECT_TRUE(lines.contains(QStringLiteral("11,Barren,67,10/03/21,,,,,,,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("11,Recording,13,20/03/21,30.5,0,0,"))) << "no sample number";
    EXPECT_FALSE(r.numbers.contains(QStringLiteral("65")));
    for (const char* line : {"20,Calved,43,10/02/21", "21,Calved,43,10/02/21", "22,Calved,43,10/02/21", "23,Calved,43,10/02/21"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(QLatin1String(line)); }))
            << line;

    // The watermark moved on: the next export from the recording date sends
    // only what is new, and the recording of the recording date again.
    SaveSABExportParams(QStringLiteral("98765"), r.ids[0], r.ids[1], r.ids[2], vb::DateSerial(2021, 3, 20), true,
                        vb::DateSerial(2021, 2, 1), false);
    bool found = false;
    long ids[6];
    vb::Date last, prevFrom;
    SplitSABExportParams(QStringLiteral("98765"), found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, false);
    ASSERT_TRUE(found);
    const Run_ next = Export(QStringLiteral("NMR"), ids[0], ids[1], ids[2], false, false, vb::DateSerial(2021, 3, 20));
    EXPECT_EQ(next.file, QStringLiteral("000000098765,000000098765 Herd,20/03/2021,20/03/2021\r\n"
                                        "11,Recording,13,20/03/21,30.5,0,0,\r\n"));
    EXPECT_FALSE(next.rejected);
}

// The recorder's software reads the file in the Windows code page: a source
// named with its quotes goes as written.
TEST_F(RecorderExportHerd, ANameGoesInTheRecordersCodePage)
{
    Run(QStringLiteral("UPDATE Customers SET NABusName = %1 WHERE NABusName = 'Your Busines/Trading Name'")
            .arg(ulvshared::SqlQuote(QStringLiteral("O\u2019Brien \u201CTop\u201D \u2013 Sons"))));
    const Run_ r = Export(QStringLiteral("CIS"), 0, 0, 0, true, true);
    ASSERT_TRUE(r.written);
    EXPECT_TRUE(r.file.contains(QStringLiteral(",01,100001,,,O\u2019Brien \u201CTop\u201D \u2013 Sons,0.00,H,"))) << r.file.toStdString();
}

// The recorder's software splits each line at every comma, with no quotes,
// and reads it in the Windows code page: a business or an animal named with
// a comma or a letter past ASCII keeps every field of the line in its column.
TEST_F(RecorderExportHerd, NamesWithCommasOrQuotesKeepEveryFieldInItsColumn)
{
    struct Case {
        const char* business;
        const char* animal;
        const char* businessSent;
        const char* animalSent;
    } cases[] = {
        {"Smith, Sons", "Rose, the 2nd", "Smith Sons", "Rose the 2nd"},
        {"O\u2019Brien, \u201CTop\u201D", "Si\u00E2n", "O\u2019Brien \u201CTop\u201D", "Si\u00E2n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.business);
        Run(QStringLiteral("UPDATE Customers SET NABusName = %1 WHERE NAID = %2")
                .arg(ulvshared::SqlQuote(QString::fromUtf8(c.business)))
                .arg(xavora::g->g_lngHomeNAID));
        Run(QStringLiteral("UPDATE Livestock SET LSName = %1 WHERE LSEarTag = 'UK100301'")
                .arg(ulvshared::SqlQuote(QString::fromUtf8(c.animal))));
        ASSERT_TRUE(Export(QStringLiteral("CIS"), 0, 0, 0, true, true).written);
        QFile f(os::nativePath(SABExportFilePath()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::vector<QStringList> rows = xavtest::CsvRows(f.readAll());
        int entered = 0;
        for (const QStringList& row : rows) {
            if (row.value(1) != QLatin1String("Entered Herd")) continue;
            ++entered;
            // Four fields, then the entered-herd event's eighteen.
            ASSERT_EQ(row.size(), 22) << row.join(u'|').toStdString();
            if (row[8] != QLatin1String("UK100301")) continue;
            EXPECT_EQ(row[4], QString::fromUtf8(c.animalSent));
            EXPECT_EQ(row[18], QString::fromUtf8(c.businessSent));
            EXPECT_EQ(row[19], QStringLiteral("0.00"));
            EXPECT_EQ(row[20], QStringLiteral("H"));
        }
        EXPECT_GT(entered, 0);
    }
    // The herd number of the herd line, typed with a comma.
    const Run_ r = Export(QStringLiteral("CIS"), 0, 0, 0, true, true, vb::DateSerial(2021, 2, 1), QStringLiteral("98,765"));
    ASSERT_TRUE(r.written);
    const std::vector<QStringList> rows = xavtest::CsvRows(vb::ToCp1252(r.file));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].mid(0, 2), (QStringList{QStringLiteral("000000098765"), QStringLiteral("000000098765 Herd")}));
    EXPECT_EQ(rows[0].size(), 4);
}

TEST_F(RecorderExportHerd, FullModeSendsEveryAnimalNumberingThoseWithoutALineNumber)
{
    // Two calves lose their line numbers; an animal whose line number has letters is sent all the same.
    Run("UPDATE Livestock SET LSMgtCode = '' WHERE LSEarTag IN ('UK100301', 'UK100302')");
    const Run_ r = Export(QStringLiteral("CIS"), 0, 0, 0, true, true);
    ASSERT_TRUE(r.written);
    EXPECT_FALSE(r.rejected) << "every animal is sent in full mode";
    const QStringList lines = r.file.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Animals without a line number sort with line 0 at the start (then by
    // animal) and are numbered downwards from 9995, the older calf first.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("0,Calved,43,10/02/2021,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("9995,Entered Herd,11,10/02/2021,"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("9994,Entered Herd,11,05/03/2021,"))) << lines[3].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("AB1,Calved,43,10/02/2021,F ,1,100302,D ,,,,")));
    // Each animal's entered-herd event, with the parents, the source and the sex.
    EXPECT_TRUE(lines.contains(QStringLiteral("9994,Entered Herd,11,05/03/2021,,,1,05/03/2021,UK100301,,,0,,,01,100001,,,"
                                              "Your Busines/Trading Name,0.00,H,")));
    // The recording carries the milk solids in full mode.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& l) { return l.startsWith(QLatin1String("11,Recording,13,20/03/2021,30.5,0,0,,0000000000,,,")); }));
}


// The animals of the PD+ events (number 66) a first export up to 20 March
// 2021 gathers.
QStringList PdPlusEventsOfAFirstExport()
{
    QString q1, q2, q3;
    auto events = BuildSABEventsTable(QStringLiteral("CIS"), QStringLiteral("B1"), 0, 0, 0, vb::DateSerial(2021, 3, 20),
                                      vb::DateSerial(2021, 2, 1), q1, q2, false, false, q3);
    QStringList pdPlus;
    for (; !events->EOF_(); events->MoveNext())
        if (vb::NzLng(events->Fields(QStringLiteral("EventNumber")).Value()) == 66)
            pdPlus << QString::number(vb::NzLng(events->Fields(QStringLiteral("LSIDNo")).Value()));
    events->Close();
    return pdPlus;
}

TEST_F(RecorderExportHerd, AServedHeiferIsGatheredAndOneNeitherServedNorCalvedIsNot)
{
    // Two heifers found in calf; only the older one was served (a straw of
    // no bull the data set holds), neither has calved.
    const long pd = Long("SELECT Min(DSIDNo) FROM Deadstock WHERE DSFixed = 'P'");
    ASSERT_GT(pd, 0);
    const long straw = Long("SELECT Max(DSIDNo) FROM Deadstock") + 1;
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSAddInfo1, DSLTypeUse) VALUES ('ZI', %1, "
                       "'Straw', 0, 'B')")
            .arg(straw));
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) VALUES ('ZI', %1, "
                       "'B1', %2, 'U', #01/05/2021#)")
            .arg(straw)
            .arg(Id("UK100201")));
    for (const char* heifer : {"UK100201", "UK100302"})
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseSubType) "
                           "SELECT DSIDType, DSIDNo, 'B1', %1, 'U', #03/15/2021#, '+' FROM Deadstock WHERE DSIDNo = %2")
                .arg(Id(heifer))
                .arg(pd));
    EXPECT_EQ(PdPlusEventsOfAFirstExport(), QStringList{QString::number(Id("UK100201"))});
}

// Heifers found in calf before the recording date: one served, one served
// and sold before it, one never served; only the first is gathered.
class RecorderExportHeifers : public RecorderExportHerd {
protected:
    QString Scenario() const override
    {
        return RecorderExportHerd::Scenario() +
               QStringLiteral("2021-01-05 service UK100201\n"
                              "2021-02-20 service UK100302\n"
                              "2021-03-15 pd UK100201 result=+\n"
                              "2021-03-15 pd UK100302 result=+\n"
                              "2021-03-15 pd UK100303 result=+\n"
                              "2021-03-18 sale UK100302\n");
    }
};

TEST_F(RecorderExportHeifers, OnlyAServedHeiferStillOnTheFarmIsGathered)
{
    EXPECT_EQ(PdPlusEventsOfAFirstExport(), QStringList{QString::number(Id("UK100201"))});
}

TEST_F(RecorderExportHerd, NothingToExportIsSaid)
{
    QString q1, q2, q3;
    // A recording date before every event, a start after it.
    auto events = BuildSABEventsTable(QStringLiteral("CIS"), QStringLiteral("B1"), 999999, 999999, 999999,
                                      vb::DateSerial(2018, 1, 1), vb::DateSerial(2018, 1, 1), q1, q2, false, false, q3);
    long ids[3] = {999999, 999999, 999999};
    bool rejected = true, warnings = true;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(WriteSABExportFile(events, QStringLiteral("98765"), vb::DateSerial(2018, 1, 1), vb::DateSerial(2018, 1, 1),
                                    ids[0], ids[1], ids[2], false, q1, rejected, warnings, QStringLiteral("B1"), false,
                                    false, QStringLiteral("CIS")));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("There are no records to export from the selected herd."));
    EXPECT_FALSE(QFile::exists(os::nativePath(SABExportFilePath())));
    EXPECT_FALSE(warnings);
}

TEST_F(RecorderExportHerd, AServiceCarriesTheBullsAICodeOrItsEarTag)
{
    // Two herd bulls on the farm: one whose herd-book number (the semen item's
    // reference) is an AI bull code, one with neither code nor pedigree number.
    Run("UPDATE Livestock SET LSMgtCode = '21' WHERE LSEarTag = 'UK100004'");
    struct Bull {
        const char* tag;
        const char* ref;
        long item;
    } bulls[] = {{"UK200001", "H1234", 0}, {"UK200002", "", 0}};
    long nextItem = Long("SELECT Max(DSIDNo) FROM Deadstock") + 1;
    for (Bull& b : bulls) {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd, LSBreed) VALUES (%1, 'B1', "
                           "'%2', 'B', 'N', 'HO')")
                .arg(Long("SELECT Max(LSIDNo) FROM Livestock") + 1)
                .arg(QString::fromLatin1(b.tag)));
        b.item = nextItem++;
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSUserRef, DSAddInfo1, DSLTypeUse) VALUES ('ZI', "
                           "%1, 'Bull %2', '%3', %4, 'B')")
                .arg(b.item)
                .arg(QString::fromLatin1(b.tag))
                .arg(QString::fromLatin1(b.ref))
                .arg(Id(b.tag)));
    }
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) VALUES ('ZI', %1, "
                       "'B1', %2, 'U', #03/12/2021#)")
            .arg(bulls[0].item)
            .arg(Id("UK100003")));
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) VALUES ('ZI', %1, "
                       "'B1', %2, 'U', #03/13/2021#)")
            .arg(bulls[1].item)
            .arg(Id("UK100004")));
    const Run_ r = Export(QStringLiteral("CIS"), 0, 0, 0, true, false);
    const QStringList lines = r.file.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("20,Served,64,12/03/2021,,,,,,1,H1234"))) << r.file.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("21,Served,64,13/03/2021,,,,,,1,200002"))) << r.file.toStdString();
}

} // namespace

} // namespace RecorderExportHerd_tests
