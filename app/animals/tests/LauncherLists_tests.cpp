// The launcher's code lists: what each mode, other mode and area offers, in
// order, with the unavailable entries; the saved user-designed reports.
#include "app/animals/LauncherLists.h"

#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/ado/Recordset.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// BuildCodeList and BuildUserReportList each return a recordset, which entries and titles flatten
// into a string list so that one comparison covers codes, order and unavailable marks. The fixture
// gives a test its own program folder and a known country, level and product, and the test then
// changes settings in the shared xavora::g before it builds a list. A null or empty Invalid value
// counts as false here and is not passed to CBool.
bool isTrue(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::CBool(v); }

// "CODE" or "CODE*" for an unavailable entry, in list order.
QStringList entries(const LauncherLists::AdoRecordsetPtr& rs)
{
    QStringList out;
    // MoveFirst needs a record to stand on, so an empty list returns ahead of it. The result is an
    // empty QStringList, which is what the cases expecting {} compare with.
    if (rs->RecordCount() == 0) return out;
    // Codes are trimmed, so padding in the field does not matter: "NOAH" with Invalid set comes
    // out as "NOAH*".
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        out << vb::NzStr(rs->Fields("Code").Value()).trimmed() +
                   (isTrue(rs->Fields("Invalid").Value()) ? QStringLiteral("*") : QString());
    return out;
}

// Same walk over FullDescription, but untrimmed and without the "*", so a title alone does not
// show whether its entry is available.
QStringList titles(const LauncherLists::AdoRecordsetPtr& rs)
{
    QStringList out;
    if (rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields("FullDescription").Value());
    return out;
}

class LauncherListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no list is built without a
        // valid folder.
        ASSERT_TRUE(home.isValid());
        xavora::g_intBrandedProduct = BP_NONE;
        auto& g = *xavora::g;
        // Starting point for each test of this fixture. A test may change country or level without
        // putting them back, since the next SetUp assigns them again.
        g.g_strHomeCountry = QStringLiteral("E");
        g.g_intXavLevel = 1;
    }
    // The vet reports test switches the product to BP_NORVELL; this global would otherwise carry
    // that value into later tests of the same process. TearDown runs even when an assertion has
    // failed.
    void TearDown() override { xavora::g_intBrandedProduct = BP_NONE; }
    xavtest::ProgramFolder home;
};

TEST_F(LauncherListsTest, EveryModuleAreaIsEmptyAndOnlyOthersHasLists)
{
    // Two modes by six areas, the last one blank, with all options on. The tests below get their
    // entries from area "OT".
    for (const char* mode : {"ACT", "RPT"})
        for (const char* area : {"ACC", "BM", "FM", "SM", "DS", ""})
            EXPECT_TRUE(entries(LauncherLists::BuildCodeList(QString::fromLatin1(mode), QStringLiteral("XavSL"),
                                                             QString::fromLatin1(area), true))
                            .isEmpty())
                << mode << " " << area;
}

TEST_F(LauncherListsTest, TheMergeListDropsEventsFromTreatmentsAtLevelEight)
{
    // Starts with a text of its own, so the empty caption expected below proves that BuildCodeList
    // overwrote it.
    QString caption = QStringLiteral("unchanged");
    EXPECT_EQ(entries(LauncherLists::BuildCodeList("ACT", "XavSL", "OT", false, &caption)),
              (QStringList{"XavIETO", "XavICSV", "XavIREC", "XavLREC"}));
    EXPECT_EQ(caption, QString());
    EXPECT_EQ(titles(LauncherLists::BuildCodeList("ACT", "XavSL", "OT", false)).first(),
              QStringLiteral("Create Event from Treatment/Observation"));
    // Only the level changes between the two calls: XavIETO drops out and the other three codes
    // keep their order.
    xavora::g->g_intXavLevel = 8;
    EXPECT_EQ(entries(LauncherLists::BuildCodeList("ACT", "XavSL", "OT", false)),
              (QStringList{"XavICSV", "XavIREC", "XavLREC"}));
}

TEST_F(LauncherListsTest, ListsByModeAndOtherMode)
{
    auto& g = *xavora::g;
    // A row gives the arguments, the country and the expected result. The rows for EXPEI in
    // country "O" differ in allOptions alone: turning it on adds "VAB*" between "EXPID" and
    // "SAB*".
    struct Case {
        const char* mode;
        const char* other;
        const char* home;
        bool allOptions;
        const char* caption;   // "=" unchanged
        QStringList expected;
    } cases[] = {
        {"RPT", "EXPR", "E", false, "Reports", {"LCSR", "NOAH*", "JFTD", "JHSF", "JHSG"}},
        {"RPT", "MM", "E", false, "=", {}},
        {"ACT", "MM", "E", false, "Other Actions", {}},
        {"ACT", "", "E", false, "Other Actions", {}},
        {"RPT", "", "E", false, "Other Reports", {}},
        {"RPT", "OZRImR", "E", false, "OZRI Reports", {"FRS", "RH", "ER", "SEL"}},
        {"ACT", "EXPEI", "O", false, "", {"EXPID", "SAB*", "LREC"}},
        {"ACT", "EXPEI", "O", true, "", {"EXPID", "VAB*", "SAB*", "LREC"}},
        {"ACT", "EXPEI", "E", false, "", {"EXPID", "BEML*", "VAB*", "SAB*", "LREC"}},
        {"ACT", "EXPEI", "I", false, "", {"EXPID", "BEML", "APHIS*", "SAB*", "LREC"}},
        {"ACT", "LM", "E", false, "Ledger Processes", {"CO", "CQ", "CS", "MS*", "LDD*", "MR", "SP", "PA", "AP"}},
        {"ACT", "OZRImA", "E", false, "Processes", {"ANR", "RSA", "PJ", "IA*", "AJS", "RTC", "CIP", "CIJ", "INV"}},
        {"ACT", "EXPA", "E", false, "", {"RECP", "MREC", "EREC", "EPRO"}},
    };
    // Set once for all the rows; the loop varies only the country and the arguments.
    g.g_intBMLevel = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.other + " " + c.home);
        g.g_strHomeCountry = QString::fromLatin1(c.home);
        // Reset for each row. A row expecting "=" proves the caption was left alone, while one
        // expecting "" proves it was cleared.
        QString caption = QStringLiteral("=");
        EXPECT_EQ(entries(LauncherLists::BuildCodeList(QString::fromLatin1(c.mode), QString::fromLatin1(c.other),
                                                       QStringLiteral("OT"), c.allOptions, &caption)),
                  c.expected);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    }
}

TEST_F(LauncherListsTest, VetReportsWithMovementBookAndAllOptionsByCountry)
{
    auto& g = *xavora::g;
    // The book levels stay at 1 for all three builds in this test, which differ in country,
    // product and options.
    g.g_intMoveBookLevel = 1;
    g.g_intMedBookLevel = 1;
    g.g_strHomeCountry = QStringLiteral("I");
    EXPECT_EQ(entries(LauncherLists::BuildCodeList("RPT", "EXPR", "OT", true)),
              (QStringList{"LCSR", "MOVE", "HRDB", "PPN", "SBN", "MMN", "NOAH", "JFTD", "JHSF", "JHSG"}));
    g.g_strHomeCountry = QStringLiteral("S");
    // Skips the first title and compares the second to fourth, so only the wording of those three
    // is fixed for country "S".
    EXPECT_EQ(titles(LauncherLists::BuildCodeList("RPT", "EXPR", "OT", true)).mid(1, 3),
              (QStringList{"Movements Report", "Passport Applications", "Movement Notifications"}));
    // The country is still "S" from the step before. With this product and all options off, LCSR
    // is listed but unavailable, where the build for "I" had it available.
    xavora::g_intBrandedProduct = BP_NORVELL;
    g.g_intOZRIReports = 1;
    EXPECT_EQ(entries(LauncherLists::BuildCodeList("RPT", "EXPR", "OT", false)),
              (QStringList{"HSST", "FTAC", "FTAT", "FTCP", "HHA", "LCSR*", "FTVA", "MOVE", "MPF", "NOAH", "OZRI", "JOH"}));
}

TEST_F(LauncherListsTest, UserDesignedReportsAreListedByFileNameCutTo32)
{
    auto& g = *xavora::g;
    // 44 characters, of which only the last is not "0".
    g.g_strOptionsDataMax = QString(43, QLatin1Char('0')) + QStringLiteral("1");
    g.g_intDBLevel = 0;
    // No report file exists yet: the UDDR entry is listed as unavailable, and the report list
    // holds just its fixed first entry.
    EXPECT_EQ(entries(LauncherLists::BuildCodeList("RPT", "", "OT", false)), (QStringList{"UDDR*"}));
    EXPECT_EQ(titles(LauncherLists::BuildUserReportList()), (QStringList{"Design a New Report"}));

    QDir(home.path()).mkpath(QStringLiteral("Advanced Reports"));
    const QString longName = QStringLiteral("A very long report name that runs past the cut");
    for (const QString& n : {QStringLiteral("UDDRHerd Ages.ULV"), QStringLiteral("UDDR") + longName + QStringLiteral(".ULV"),
                             QStringLiteral("BMARCattle.ULV")}) {
        // Opening for writing creates the file, and the destructor closes it at the end of each
        // pass. The files stay empty, so the lists can depend on their names only.
        QFile f(home.filePath(QStringLiteral("Advanced Reports/") + n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList t = titles(LauncherLists::BuildUserReportList());
    // The fixed entry plus the two UDDR files; the BMAR file gets no title. A fatal check, because
    // t[0] is read next.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], QStringLiteral("Design a New Report"));
    EXPECT_TRUE(t.contains(QStringLiteral("Herd Ages")));
    // Prefix and extension are removed before the cut. The 46 characters of longName become "A
    // very long report name that run".
    EXPECT_TRUE(t.contains(longName.left(32)));
    const QStringList files = LauncherLists::UserReportFileNames();
    EXPECT_EQ(files.size(), 3);
    // The file name list keeps the whole name, with prefix and extension, where the title was cut.
    EXPECT_TRUE(files.contains(QStringLiteral("UDDR") + longName + QStringLiteral(".ULV")));
    EXPECT_EQ(entries(LauncherLists::BuildUserReportList()).mid(0, 2), (QStringList{"ARN", "1ARS"}));
}

} // namespace
