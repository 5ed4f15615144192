// The notification results grids: the columns and headings by home
// country, the Northern Ireland passport applications without a days column,
// the acceptance times read through the reply files (and refused for an id
// that could name another file), and the service's time stamps.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include "platform/vb/Date.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace CReports_Notifications_tests {

namespace {

// Column numbers run from zero in list order, and the expected link strings count on them:
// PassportReceived, SubmissionDate and AcceptDateTime stand at 15, 17 and 19, each with its sort
// column right after. Inserting or moving a name here shifts those expectations.
const std::vector<const char*> kPassports = {
    "LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "LSDoB", "LSDoBSort", "Days", "Sex", "Breed",
    "Colour", "Holding", "Status", "TransactionID", "ReceiptID", "PassportReceived", "PassportReceivedSort",
    "SubmissionDate", "SubmissionDateSort", "AcceptDateTime", "AcceptDateTimeSort"};
// The Northern Ireland births, as their query gives them.
const std::vector<const char*> kBirthsNI = {
    "LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "DoB", "DoBSort", "SexCode", "NIBreed",
    "NIColour", "Holding", "Status", "TransactionID", "ReceiptID", "PassportReceived", "PassportReceivedSort",
    "SubmissionDate", "SubmissionDateSort", "AcceptDateTime", "AcceptDateTimeSort"};
// One list serves both countries. It has SubmissionDate at 14 and TransactionID at 16, the order
// expected for "E"; the Northern Ireland pass expects the two to be swapped by the formatter, not
// by a different field list.
const std::vector<const char*> kMovements = {
    "LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "DoD", "DoDSort", "MannerOfDisposal",
    "PlaceOfDisposal", "Holding", "Moved", "Date", "DateSort", "Status", "SubmissionDate", "SubmissionDateSort",
    "TransactionID", "ReceiptID", "AcceptDateTime", "AcceptDateTimeSort"};

// Gives the grid tests a temporary home folder, so that the reply files they look up are the ones
// each test has written itself.
class CReports_Notifications : public ulvtest::MovementGridFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because g is used a few lines below.
        MovementGridFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        // The variable belongs to the whole process, not to this object, so TearDown has to remove
        // it again. Otherwise a later test would inherit the path of a folder that has been
        // deleted.
        qputenv("XAVORA_HOME", home.path().toUtf8());
        g->g_strHomeCountry = QStringLiteral("E");
    }
    void TearDown() override
    {
        qunsetenv("XAVORA_HOME");
        MovementGridFixture::TearDown();
    }
    // Creates a reply file whose content is a mere placeholder. The time stamp the tests expect
    // comes from screen->nodeAnswer, so what counts here is that a file of this name exists.
    void replyFile(const QString& name)
    {
        const QString folder = home.filePath(QStringLiteral("BCMS/BCMSFinished"));
        // mkpath creates the missing parent folders too and succeeds when the folder is already
        // there, so a test can call this for several files.
        QDir().mkpath(folder);
        QFile f(folder + u'/' + name);
        // A failed ASSERT in a helper returns from the helper only; the calling test would carry
        // on without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<x/>");
    }
    // Removes its folder when the fixture object is destroyed, which is after TearDown has unset
    // the variable.
    QTemporaryDir home;
};

TEST_F(CReports_Notifications, ColumnsFollowTheHomeCountry)
{
    struct Case {
        const char* country;
        // A pointer to the field list, because the two countries bind different lists: 21 columns
        // for "E", 20 for "I".
        const std::vector<const char*>* fields;
        const char* shownHeadings;
        const char* links;
    } cases[] = {
        {"E", &kPassports,
         "EarTag=1500,Code=875,D-o-B=850,Sex=450,Breed=650,Holding=1400,Status=1100,Transaction ID=1400,"
         "Receipt ID=1400,Rec.=400,S.Date=850,Acc. Date/Time=1500",
         "1,2,3,4,5,6,15,16,17,18,19,20"},
        // The days column the Northern Ireland births lack: their status,
        // ids and colour still fall under the right headings.
        {"I", &kBirthsNI, "EarTag=1500,Code=875,D-o-B=850,Sex=450,Breed=650,Clr=500,Status=1100,File ID=1400,"
                          "Confirmation ID=1400",
         "1,2,3,4,5,6,14,15,16,17,18,19"}};
    // The order of the cases matters. The check after the loop reads the grid as the last case
    // left it, so "I" has to stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        g->g_strHomeCountry = QString::fromLatin1(c.country);
        bind(flex, *c.fields,
             {{{"LSIDNo", "1"}, {"Status", "Pending"}, {"TransactionID", "T1"}, {"AcceptDateTime", "kept"}}});
        r.FormatPassportApplications(true);
        EXPECT_EQ(shown(flex).join(u','), QString::fromLatin1(c.shownHeadings));
        // The links name display and sort columns in pairs. Without the days column, everything
        // after the date of birth moves one to the left, so the pair 15,16 for "E" becomes 14,15
        // for "I".
        EXPECT_EQ(screen->flexWrapper.links, QString::fromLatin1(c.links));
        EXPECT_EQ(flex.TextMatrix(1, col("Status")), QStringLiteral("Pending"));
        // Checked for "E" alone, since the Northern Ireland layout does not show this column among
        // its headings.
        if (c.country[0] == 'E') EXPECT_EQ(flex.TextMatrix(0, col("AcceptDateTime")), QStringLiteral("Acc. Date/Time"));
        EXPECT_EQ(flex.cellFormat(1, col("LSDoB")).alignment, 4);
    }
    EXPECT_EQ(flex.TextMatrix(1, col("AcceptDateTime")), QStringLiteral("kept")) << "never filled in Northern Ireland";

    // Movements: the identifiers and the submission date change places.
    for (const char* country : {"E", "I"}) {
        g->g_strHomeCountry = QString::fromLatin1(country);
        // Bound afresh for each country with no rows, as only columns, widths and links are
        // checked.
        bind(flex, kMovements, {});
        r.FormatMovementNotifications(false);
        const bool ni = country[0] == 'I';
        EXPECT_EQ(col("TransactionID"), ni ? 14 : 16);
        EXPECT_EQ(col("SubmissionDate"), ni ? 16 : 14);
        // The linked date pair follows the swap: 14,15 for "E" and 16,17 for "I". The event date
        // at 11,12 and the acceptance time at 18,19 keep their places.
        EXPECT_EQ(screen->flexWrapper.links, ni ? QStringLiteral("1,2,3,4,5,6,11,12,16,17,18,19")
                                                : QStringLiteral("1,2,3,4,5,6,11,12,14,15,18,19"));
        EXPECT_EQ(flex.TextMatrix(0, col("ReceiptID")), ni ? QStringLiteral("Conf. ID") : QStringLiteral("Receipt ID"));
        // A width of 0 marks the column a country does not show: "I" has the date of death without
        // the holding, "E" the holding without the date of death.
        EXPECT_EQ(flex.ColWidth(col("DoD")), ni ? 850 : 0);
        EXPECT_EQ(flex.ColWidth(col("Holding")), ni ? 0 : 1400);
        // The argument false leaves the acceptance time hidden in both countries; the reply-file
        // test passes true and gets a width of 1500.
        EXPECT_EQ(flex.ColWidth(col("AcceptDateTime")), 0);
    }

    bind(flex, kMovements, {});
    // Runs with the home country still at "I" from the last turn of the loop above.
    r.FormatStillBirthNotifications();
    EXPECT_EQ(r.m_dicDef->Count(), 11);
    EXPECT_EQ(shown(flex).join(u','), QStringLiteral("EarTag=1400,Code=600,Calved=850,Comment=4900,Status=800,"
                                                     "File ID=1100,Confirmation ID=1200"));
    EXPECT_EQ(screen->flexWrapper.links, QStringLiteral("1,2,3,4,5,6"));
}

TEST_F(CReports_Notifications, AcceptanceTimesFromTheReplyFiles)
{
    replyFile(QStringLiteral("4RM12345.xml"));
    // This file exists on purpose. The third row's id, put after the prefix, would lead through
    // the parent folder to exactly this name, so "Unavailable" there must come from refusing the
    // id and not from a missing file.
    replyFile(QStringLiteral("4RMT9.xml"));
    // The fraction .375 has to vanish: the grid is expected to show 14:05:09.
    screen->nodeAnswer = QStringLiteral("2008-03-15T14:05:09.375");
    // Four rows for four outcomes: an id with blanks around it that matches 4RM12345.xml once
    // trimmed, an id without a file, an id containing a path, and a row without an animal number
    // whose text must survive although its id has a file.
    bind(flex, kMovements,
         {{{"LSIDNo", "1"}, {"TransactionID", " 12345 "}},
          {{"LSIDNo", "2"}, {"TransactionID", "NOFILE"}},
          {{"LSIDNo", "3"}, {"TransactionID", "..\\4RMT9"}},
          {{"LSIDNo", ""}, {"TransactionID", "12345"}, {"AcceptDateTime", "total"}}});
    r.FormatMovementNotifications(true);
    EXPECT_EQ(flex.TextMatrix(1, col("AcceptDateTime")), QStringLiteral("15/03/08 14:05:09"));
    // The sort value is the day number plus the part of the day: 14:05:09 is 50709 seconds, or
    // about 0.587 of a day. The tolerance of 0.01 is some 14 minutes.
    EXPECT_NEAR(flex.TextMatrix(1, col("AcceptDateTimeSort")).toDouble(),
                vb::DateSerial(2008, 3, 15).serial + (14 * 3600 + 5 * 60 + 9) / 86400.0, 0.01);
    EXPECT_EQ(flex.TextMatrix(2, col("AcceptDateTime")), QStringLiteral("Unavailable"));
    EXPECT_EQ(flex.TextMatrix(2, col("AcceptDateTimeSort")), QStringLiteral("0"));
    EXPECT_EQ(flex.TextMatrix(3, col("AcceptDateTime")), QStringLiteral("Unavailable")) << "a path is never looked up";
    EXPECT_EQ(flex.TextMatrix(4, col("AcceptDateTime")), QStringLiteral("total")) << "rows without an animal stay";
    // One question for four rows shows that the other three were settled without opening a reply.
    // It is an ASSERT because the next line indexes the list.
    ASSERT_EQ(screen->nodeQuestions.size(), 1);
    // The fixture records a question as file, folder, node and child node joined by bars.
    const QStringList asked = screen->nodeQuestions[0].split(u'|');
    EXPECT_EQ(asked[0], QStringLiteral("4RM12345.xml"));
    // The folder is asked for with backslashes, although replyFile created it with forward
    // slashes.
    EXPECT_TRUE(asked[1].endsWith(QStringLiteral("\\BCMS\\BCMSFinished")));
    EXPECT_EQ(asked[2], QStringLiteral("MovResults"));
    EXPECT_EQ(asked[3], QStringLiteral("ResponseTimeStamp"));
    EXPECT_EQ(flex.ColWidth(col("AcceptDateTime")), 1500);

    // Births ask the births' reply file and node.
    replyFile(QStringLiteral("4RB777.xml"));
    // The list keeps growing from call to call, so the movements' question has to go before the
    // births are counted.
    screen->nodeQuestions.clear();
    bind(flex, kPassports, {{{"LSIDNo", "5"}, {"TransactionID", "777"}}});
    r.FormatPassportApplications(true);
    ASSERT_EQ(screen->nodeQuestions.size(), 1);
    EXPECT_TRUE(screen->nodeQuestions[0].startsWith(QStringLiteral("4RB777.xml|")));
    EXPECT_TRUE(screen->nodeQuestions[0].contains(QStringLiteral("|BirthResults|")));
}

// The date and the time are converted separately around the "T". A half that cannot be read drops
// out while the other stays: a bad date leaves " 14:05:09" with its leading blank, a bad time
// leaves the plain date. With a blank in place of the "T" nothing is converted.
TEST_F(CReports_Notifications, ServiceTimeStamps)
{
    struct Case {
        const char* stamp;
        const char* text;
        double value;   // day number with the time of day
    } cases[] = {{"2008-03-15T14:05:09", "15/03/08 14:05:09", 39522 + 50709 / 86400.0},
                 {"2008-03-15T14:05:09.9", "15/03/08 14:05:09", 39522 + 50709 / 86400.0},
                 {"2008-03-15 14:05:09", "", 0},
                 {"", "", 0},
                 {"notadateT14:05:09", " 14:05:09", 50709 / 86400.0},
                 {"2008-03-15Tlate", "15/03/08", 39522}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        // Both results start with values no case expects, so a conversion that returned early
        // without setting them would be noticed, above all for the empty stamp.
        QString text = QStringLiteral("old");
        float value = -1;
        CReports::ConvertXMLDateTime(QString::fromLatin1(c.stamp), text, value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // The value is a float. Near 39522 neighbouring floats lie 1/256 of a day apart, more than
        // five minutes, so an exact comparison with the double would fail.
        EXPECT_NEAR(value, c.value, 0.01);
    }
    // Letters, digits, the hyphen and the underscore pass. An empty id, a dot, a blank and either
    // kind of slash are refused, which keeps an id from adding an extension or a folder to the
    // file name.
    for (const char* id : {"12345", "AB-12_c"}) EXPECT_TRUE(CReports::IsSafeReplyFileID(QString::fromLatin1(id)));
    for (const char* id : {"", "../x", "a b", "x.xml", "a\\b"}) EXPECT_FALSE(CReports::IsSafeReplyFileID(QString::fromLatin1(id)));
}

} // namespace

} // namespace CReports_Notifications_tests
