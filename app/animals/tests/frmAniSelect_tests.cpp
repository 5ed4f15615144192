// The herd list and the animal chooser on a small herd in a data set made
// from the blank one: statuses and keys of the list, the search rules, the
// diary's fixed lists, report groups, the print preview and the main
// screen's button.
#include "app/animals/HerdList.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniSelect.h"
#include "app/main/ReportGroups.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/main/DiaryPrint.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "app/ui/ulvGrid.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <QTest>
#include <map>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class frmAniSelectTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        ulvanimals::g = xavora::g;   // the animal library's queries read the program's state
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 20);
        xavora::g->g_blnDaysView = false;
        Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (50, 'B', 'Hill Farm')"));
        // id, tag, code, name, EID, sex, DOB, status path: A on farm, S sold, D dead, O away, "" no movement
        animal(100, "UK123456100099", "99", "Daisy", "", "C", "2019-03-01", "A");
        animal(101, "UK765400300015", "12", "", "", "C", "2018-01-01", "A");
        animal(102, "UK765400300023", "012", "", "", "C", "2018-01-01", "A");
        animal(103, "UK765400300031", "12", "Sold Twelve", "", "C", "2017-01-01", "S");
        animal(104, "UK765400400135", "7", "", "982000000012345", "B", "2020-06-01", "A");
        animal(105, "UK765400400143", "8", "", "", "S", "2020-06-01", "D");
        animal(106, "UK765400400151", "9", "", "", "S", "2020-06-01", "O");
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSDeleteInd) "
                           "VALUES ('B1', 107, 'REF12', '', 'R')"));
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode) VALUES ('S1', 108, 'SHEEP12', '12')"));
        // Two calvings for Daisy.
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                           "SELECT DSIDType, DSIDNo, 'B1', 100, 'U', #2020-03-01# FROM Deadstock WHERE DSFixed = 'B'"));
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                           "SELECT DSIDType, DSIDNo, 'B1', 100, 'U', #2021-03-02# FROM Deadstock WHERE DSFixed = 'B'"));
        Xav_Functions_Vorlen::ClearHerdListRS();
        frmAniSelect::AnimalRecordOpener() = [this](frmAniSelect&, long id) { m_opened.push_back(id); };
    }
    void TearDown() override
    {
        frmAniSelect::AnimalRecordOpener() = nullptr;
        Xav_Functions_Vorlen::ClearHerdListRS();
        ulvanimals::g.reset();
        MainScreenFixture::TearDown();
    }
    void animal(long id, const char* tag, const char* code, const char* name, const char* eid, const char* sex,
                const char* dob, const char* path)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSName, LSEID, LSSex, LSDOB) "
                           "VALUES ('B1', %1, %2, %3, %4, %5, %6, #%7#)")
                .arg(id)
                .arg(ulvshared::SqlQuote(QString::fromLatin1(tag)), ulvshared::SqlQuote(QString::fromLatin1(code)),
                     ulvshared::SqlQuote(QString::fromLatin1(name)), ulvshared::SqlQuote(QString::fromLatin1(eid)),
                     ulvshared::SqlQuote(QString::fromLatin1(sex)), QString::fromLatin1(dob)));
        const QString p = QString::fromLatin1(path);
        if (p.isEmpty()) return;
        move(id, "2021-03-10", "A", p == QLatin1String("O") ? 50 : 1);
        if (p == QLatin1String("S")) move(id, "2021-03-11", "Y", 50);
        if (p == QLatin1String("D")) move(id, "2021-03-12", "Z", 50);
        // Each movement's place in the animal's chain, as recording it sets.
        ToolKit::RebuildGroupMovesFromMovements(static_cast<std::int32_t>(id));
    }
    void move(long id, const char* date, const char* sub, long dest)
    {
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination) "
                           "VALUES ('B1', %1, 'M', '%2', #%3#, %4)")
                .arg(id)
                .arg(QString::fromLatin1(sub), QString::fromLatin1(date))
                .arg(dest));
    }
    // The herd list built afresh, one text a row: each field's name, type and value.
    static QStringList herdListRows()
    {
        Xav_Functions_Vorlen::BuildHerdListRS();
        jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
        QStringList rows;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList v;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const vb::Variant value = rs->Fields(i).Value();
                v << rs->Fields(i).Name() + QLatin1Char('=') + value.TypeName() + QLatin1Char(':')
                         + (value.IsNull() ? QString() : vb::CStr(value));
            }
            rows << v.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The herd list as the saved selection gives it (the saved query MgtCodeSort
    // changed, so that the list reads the selection as it was saved).
    static QStringList savedSelectionsRows()
    {
        const QString codeSort = xavora::g_dbDataSet->QueryDefs(QStringLiteral("MgtCodeSort"))->SQL();
        xavora::g_dbDataSet->QueryDefs().Delete(QStringLiteral("MgtCodeSort"));
        xavora::g_dbDataSet->CreateQueryDef(QStringLiteral("MgtCodeSort"), codeSort + QLatin1Char(' '));
        const QStringList rows = herdListRows();
        xavora::g_dbDataSet->QueryDefs().Delete(QStringLiteral("MgtCodeSort"));
        xavora::g_dbDataSet->CreateQueryDef(QStringLiteral("MgtCodeSort"), codeSort);
        return rows;
    }
    // The ear tags listed, in grid order (the total line left out).
    QStringList listed(const frmAniSelect& f) const
    {
        QStringList out;
        const long tag = f.ColumnOf(QStringLiteral("LSEarTag"));
        for (long r = 1; r < f.msgAniSelect->Rows(); ++r)
            if (f.msgAniSelect->RowData(r) != 1 && !f.msgAniSelect->TextMatrix(r, 0).isEmpty()) out << f.msgAniSelect->TextMatrix(r, tag);
        return out;
    }
    void search(frmAniSelect& f, const QString& text, bool checkAll = false)
    {
        f.txtEarTag->Text(text);
        if (checkAll) f.cmdGoUser_Click();
        else f.DoSearch(false, false);
    }

    std::vector<long> m_opened;
};

TEST_F(frmAniSelectTest, TheHerdListGivesEachCattleAnimalItsStatusAndKeys)
{
    Xav_Functions_Vorlen::BuildHerdListRS();
    jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
    ASSERT_TRUE(rs);
    std::map<long, QStringList> rows;
    QList<long> order;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const long id = rs->Fields(QStringLiteral("LSIDNo")).Value().ToLong();
        order << id;
        QStringList v;
        for (const char* f : {"CurrentStatus", "LiveFlag", "DateOffFarm", "LactNo", "LactNoSort", "LSEID", "AgeInDays"})
            v << vb::NzStr(vb::CStr(rs->Fields(QString::fromLatin1(f)).Value()));
        v[1] = vb::CBool(rs->Fields(QStringLiteral("LiveFlag")).Value()) ? QStringLiteral("True") : QStringLiteral("False");
        rows[id] = v;
    }
    // Cattle only, no reference animal; by management-code key (7, 8, 9, 12, 012, 12, 99).
    EXPECT_EQ(order.size(), 7);
    EXPECT_FALSE(order.contains(107));
    EXPECT_FALSE(order.contains(108));
    EXPECT_EQ(order.first(), 104);
    EXPECT_EQ(order.last(), 100);
    EXPECT_EQ(rows[100].mid(0, 5), (QStringList{"ALIVE", "True", "", "2", "2"}));
    EXPECT_EQ(rows[100][6], QStringLiteral("750"));
    EXPECT_EQ(rows[103].mid(0, 3), (QStringList{"SOLD", "False", "11/03/21"}));
    EXPECT_EQ(rows[105].mid(0, 3), (QStringList{"DEAD", "False", "12/03/21"}));
    // Moved to another holding, neither sold nor dead: still alive.
    EXPECT_EQ(rows[106].mid(0, 3), (QStringList{"ALIVE", "True", ""}));
    // A male has no lactation number.
    EXPECT_EQ(rows[104][3], QString());
    EXPECT_EQ(rows[104][4], QStringLiteral("0"));
    EXPECT_EQ(rows[104][5], QStringLiteral("982000000012345"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Count(*) FROM [TEMP_Xav_ANIMALS_QTESTPC]")), QStringLiteral("7"));
    // Another data set opened: the list is not handed out any more.
    OpenScratchDataSet();
    EXPECT_EQ(Xav_Functions_Vorlen::HerdListRS(), nullptr);
}

// The list reads a code of digits alone by its padded key, every other code
// through the saved query's rules: the list is the one the saved query gives
// (rows, order, values and fields), read the same as when the saved query is
// changed and the list joins it as it stands.
TEST_F(frmAniSelectTest, TheHerdListsCodeKeysAreTheSavedQuerysKeys)
{
    long id = 120;
    for (const char* code : {"7", "0012", "123456", "00", "0", "12 3", " 45", "9 9 9", "A12", "12A", "-5", "1E3",
                             "&H1F", "ABC", "A1B2", "", "1.5", "12-"}) {
        const QByteArray tag = QStringLiteral("UK76540050%1").arg(id).toLatin1();
        animal(id++, tag.constData(), code, "", "", "F", "2019-01-01", "A");
    }
    Run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (120, 4)"));
    Run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (128, 9)"));
    auto read = [](QStringList& fields) {
        Xav_Functions_Vorlen::BuildHerdListRS();
        jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
        QStringList rows;
        fields.clear();
        for (long i = 0; i < rs->Fields().Count(); ++i)
            fields << rs->Fields(i).Name() + QStringLiteral(":%1:%2").arg(static_cast<int>(rs->Fields(i).Type())).arg(rs->Fields(i).Size());
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList v;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const vb::Variant value = rs->Fields(i).Value();
                v << value.TypeName() + QLatin1Char('=') + (value.IsNull() ? QString() : vb::CStr(value));
            }
            rows << v.join(QLatin1Char('|'));
        }
        return rows;
    };
    std::map<long, QString> saved;
    jet::RecordsetPtr keys = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT LSIDNo, MgtCodeSort FROM MgtCodeSort"),
                                                                  jet::dbOpenSnapshot);
    for (; !keys->EOF_(); keys->MoveNext()) saved[keys->Fields(0L).Value().ToLong()] = vb::NzStr(keys->Fields(1L).Value());
    keys->Close();
    QStringList fields, fieldsAsSaved;
    const QStringList rows = read(fields);
    ASSERT_EQ(rows.size(), 25);
    jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const long animalId = rs->Fields(QStringLiteral("LSIDNo")).Value().ToLong();
        EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("LSMgtCodeSort")).Value()), saved[animalId]) << animalId;
    }
    EXPECT_EQ(saved[120], QStringLiteral("000007@@"));
    EXPECT_EQ(saved[125], QStringLiteral("000123@@"));
    // The saved query changed (the same rules with a blank after them): joined as it is.
    const QString sql = xavora::g_dbDataSet->QueryDefs(QStringLiteral("MgtCodeSort"))->SQL();
    xavora::g_dbDataSet->QueryDefs().Delete(QStringLiteral("MgtCodeSort"));
    xavora::g_dbDataSet->CreateQueryDef(QStringLiteral("MgtCodeSort"), sql + QLatin1Char(' '));
    EXPECT_EQ(read(fieldsAsSaved), rows);
    EXPECT_EQ(fieldsAsSaved, fields);
}

// The list leaves out the look-ups it never shows (breed, colour, location
// group, buyer); with two location groups of one number (the selection then
// keeps its Firsts) and animals of a breed, a colour and a buyer, the list
// is still the one the saved selection gives, read when the saved query
// MgtCodeSort is changed.
TEST_F(frmAniSelectTest, TheHerdListIsTheSavedSelectionsWhenALookUpJoinsSeveralRows)
{
    for (const char* place : {"North", "South"})
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('L', 7, '%1')").arg(QLatin1String(place)));
    Run(QStringLiteral("UPDATE Livestock SET LSGroup = 7, LSBreed = (SELECT TOP 1 BrdCode FROM Breed WHERE BrdLiveType = 'B'), "
                       "LSColour = (SELECT TOP 1 ClrCode FROM Colour WHERE ClrLiveType = 'B') WHERE LSIDNo IN (101, 103, 105)"));
    const QStringList rows = herdListRows();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_TRUE(rows.filter(QStringLiteral("LSIDNo=Long:103|")).value(0).contains(QStringLiteral("|CurrentStatus=String:SOLD|")));
    const QString sql = xavora::g_dbDataSet->QueryDefs(QStringLiteral("MgtCodeSort"))->SQL();
    xavora::g_dbDataSet->QueryDefs().Delete(QStringLiteral("MgtCodeSort"));
    xavora::g_dbDataSet->CreateQueryDef(QStringLiteral("MgtCodeSort"), sql + QLatin1Char(' '));
    EXPECT_EQ(herdListRows(), rows);
}

// The list joins each animal's sex on its kind's letter: with a sex of
// another letter and a cow's code, and with letters whose patterns fit
// cattle too (a small letter, a wildcard), it is still the list the saved
// selection gives, sexes, lactation numbers and all.
TEST_F(frmAniSelectTest, TheHerdListsSexesAreTheSavedSelectionsWhateverTheSexLetters)
{
    // The sexes added in turn, each before a steer's own row (put back after it) so that it is met first.
    for (const char* sex : {"'S', 'C', 'Ewe', 'M'", "'b', 'B', 'Small', 'F'", "'?', 'S', 'Any', 'F'"}) {
        SCOPED_TRACE(sex);
        Run(QStringLiteral("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'S'"));
        Run(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES (%1)").arg(QLatin1String(sex)));
        Run(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES ('B', 'S', 'Steer', 'M')"));
        const QStringList rows = herdListRows();
        ASSERT_EQ(rows.size(), 7);
        EXPECT_TRUE(rows.filter(QStringLiteral("LSIDNo=Long:100|")).value(0).contains(QStringLiteral("|Sex=String:C|")));
        EXPECT_EQ(savedSelectionsRows(), rows);
        Run(QStringLiteral("DELETE FROM Sex WHERE SexDesc IN ('Ewe', 'Small', 'Any')"));
    }
}

// The list's statuses, in capitals, are the saved selection's for each
// kind of animal: deleted, without an ear tag (on the farm or moved off),
// of an unknown deletion mark, and sold twice (two moves off the farm: the
// selection then keeps its Firsts), one row an animal.
TEST_F(frmAniSelectTest, TheHerdListsStatusesAreTheSavedSelections)
{
    Run(QStringLiteral("UPDATE Livestock SET LSDeleteInd = 'E' WHERE LSIDNo = 101"));
    Run(QStringLiteral("UPDATE Livestock SET LSDeleteInd = 'N' WHERE LSIDNo IN (102, 105)"));
    Run(QStringLiteral("UPDATE Livestock SET LSDeleteInd = 'X' WHERE LSIDNo = 104"));
    const QStringList once = herdListRows();
    ASSERT_EQ(once.size(), 7);
    for (const auto& [id, status] : std::map<long, const char*>{
             {100, "ALIVE"}, {101, "DELETED"}, {102, "ALIVE"}, {103, "SOLD"}, {104, "????"}, {105, "DEAD"}})
        EXPECT_TRUE(once.filter(QStringLiteral("LSIDNo=Long:%1|").arg(id)).value(0).contains(
            QStringLiteral("|CurrentStatus=String:%1|").arg(QLatin1String(status))))
            << id;
    EXPECT_EQ(savedSelectionsRows(), once);
    move(103, "2021-03-15", "Y", 50);
    ToolKit::RebuildGroupMovesFromMovements(103);
    const QStringList twice = herdListRows();
    ASSERT_EQ(twice.size(), 7);
    EXPECT_EQ(savedSelectionsRows(), twice);
}

// The list's ear-tag key is the key the program's ear-tag join gives.
TEST_F(frmAniSelectTest, TheHerdListsEarTagKeyIsTheEarTagJoinsKey)
{
    animal(110, "UK 9 123456 01234", "20", "", "", "F", "2019-01-01", "A");
    animal(111, "IE 123 4567-8", "21", "", "", "F", "2019-01-01", "A");
    animal(112, "", "22", "", "", "F", "2019-01-01", "A");
    // Northern Ireland herds are keyed by their tags' herd and animal numbers.
    for (const char* country : {"E", "I"}) {
        SCOPED_TRACE(country);
        xavora::g->g_strHomeCountry = QString::fromLatin1(country);
        std::map<long, QString> joined;
        jet::RecordsetPtr js = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT Livestock.LSIDNo, LSET.EarTagSort FROM Livestock ")
                + xavora::pf->EarTagSortJoin(QStringLiteral("Livestock"), QStringLiteral("B"), false, QStringLiteral("LSET"), 0,
                                             false, false),
            jet::dbOpenSnapshot);
        for (; !js->EOF_(); js->MoveNext()) joined[js->Fields(0L).Value().ToLong()] = vb::NzStr(js->Fields(1L).Value());
        js->Close();
        Xav_Functions_Vorlen::BuildHerdListRS();
        jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
        ASSERT_TRUE(rs);
        int rows = 0;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), ++rows) {
            const long id = rs->Fields(QStringLiteral("LSIDNo")).Value().ToLong();
            EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("LSEarTagSort")).Value()), joined[id]) << id;
        }
        EXPECT_EQ(rows, 10);
        EXPECT_EQ(joined[110], QLatin1String(country) == QLatin1String("E")
                                   ? QStringLiteral("9 12345601234")
                                   : xavora::pf->AnimalTagSort(QStringLiteral("UK 9 123456 01234"), true));
    }
}

TEST_F(frmAniSelectTest, SearchesFollowTheShortNumberTextAndCheckAllRules)
{
    frmAniSelect f;
    forms::Load(f);
    EXPECT_EQ(f.msgAniSelect->TextMatrix(1, 1), QStringLiteral("Please enter animal detail to search for"));
    const struct {
        const char* text;
        bool checkAll;
        QStringList tags;
    } cases[] = {
        // A short number: the live animals whose numeric code equals it.
        {"12", false, {"UK765400300023", "UK765400300015"}},
        // Check All: live or not, and every animal whose fields hold it.
        {"12", true, {"UK765400400135", "UK765400300023", "UK765400300015", "UK765400300031", "UK123456100099"}},
        // Five characters or more: a text search at once (here the EID).
        {"0012345", false, {"UK765400400135"}},
        // A short number with no code: searched again as text, live or not.
        {"31", false, {"UK765400300031"}},
        // Pedigree names, any case; wildcards act as the engine's.
        {"sold", false, {"UK765400300031"}},
        {"3000#1", false, {"UK765400300031"}},
        {"ZZZ", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_opened.clear();
        search(f, QString::fromLatin1(c.text), c.checkAll);
        EXPECT_EQ(listed(f), c.tags);
        EXPECT_EQ(f.AnimalsFound(), c.tags.size());
        if (c.tags.isEmpty()) {
            EXPECT_EQ(f.msgAniSelect->TextMatrix(1, f.ColumnOf(QStringLiteral("LSEarTag"))), QStringLiteral("No Animals Found"));
            EXPECT_EQ(f.TotalLine(), QString());
        } else if (c.tags.size() == 1) {
            EXPECT_EQ(m_opened.size(), 1u);   // one found: its record opens at once
        } else {
            EXPECT_TRUE(m_opened.empty());
            const long last = f.msgAniSelect->Rows() - 1;
            EXPECT_EQ(f.msgAniSelect->RowData(last), 1);
            EXPECT_EQ(f.msgAniSelect->TextMatrix(last, f.ColumnOf(QStringLiteral("LSEarTag"))),
                      QString::number(c.tags.size()) + QStringLiteral(" Animals Listed"));
        }
    }
    // The EID column shows only when an EID matched.
    search(f, QStringLiteral("98200000"));
    EXPECT_GT(f.msgAniSelect->ColWidth(f.ColumnOf(QStringLiteral("LSEID"))), 0);
    search(f, QStringLiteral("UK765400"));
    EXPECT_EQ(f.msgAniSelect->ColWidth(f.ColumnOf(QStringLiteral("LSEID"))), 0);
    // Enter again with the same text and mode does nothing.
    m_opened.clear();
    search(f, QStringLiteral("100099"));
    search(f, QStringLiteral("100099"));
    EXPECT_EQ(m_opened, std::vector<long>{100});
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, TheGridShowsStatusColoursAndAgesInDaysOrMonths)
{
    frmAniSelect f;
    forms::Load(f);
    search(f, QStringLiteral("UK"));
    auto& g = *f.msgAniSelect;
    const long status = f.ColumnOf(QStringLiteral("CurrentStatus"));
    for (long r = 1; r < g.Rows() - 1; ++r) {
        const bool alive = g.TextMatrix(r, status) == QLatin1String("ALIVE");
        EXPECT_EQ(g.cellFormat(r, status).foreColor, alive ? 16711680 : 255) << r;
    }
    // Months view: the month column shows; F6 switches to days.
    EXPECT_EQ(g.ColWidth(f.ColumnOf(QStringLiteral("AgeDays"))), 0);
    EXPECT_EQ(g.ColWidth(f.ColumnOf(QStringLiteral("AgeMonths"))), 650);
    f.SwitchDaysView();
    EXPECT_TRUE(xavora::g->g_blnDaysView);
    EXPECT_EQ(g.ColWidth(f.ColumnOf(QStringLiteral("AgeDays"))), 650);
    EXPECT_EQ(g.ColWidth(f.ColumnOf(QStringLiteral("AgeMonths"))), 0);
    // Sorting by ear tag (through its hidden key) keeps the total line last.
    ASSERT_TRUE(f.ulvmsgAniSelect);
    f.ulvmsgAniSelect->CellClicked(0, f.ColumnOf(QStringLiteral("LSEarTag")));
    const long last = g.Rows() - 1;
    EXPECT_EQ(g.Rows(), 1 + 7 + 1);
    EXPECT_EQ(g.RowData(last), 1);
    EXPECT_EQ(g.TextMatrix(last, f.ColumnOf(QStringLiteral("LSEarTag"))), QStringLiteral("7 Animals Listed"));
    EXPECT_EQ(g.TextMatrix(1, f.ColumnOf(QStringLiteral("LSEarTag"))), QStringLiteral("UK123456100099"));
    // An empty search beeps and leaves the list as it was.
    int beeps = 0;
    forms::SetBeepHandler([&] { ++beeps; });
    f.txtEarTag->Text(QString());
    f.DoSearch(false, false);
    f.cmdGoUser_Click();
    forms::SetBeepHandler({});
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(g.Rows(), 1 + 7 + 1);
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, TheDiaryListsItsAnimalsUnderACoverLabel)
{
    frmAniSelect f;
    forms::Load(f);
    auto dic = std::make_shared<vb::Dictionary>();
    dic->Add(vb::Variant(QStringLiteral("103")), vb::Variant(QStringLiteral("103")));
    dic->Add(vb::Variant(std::int32_t(100)), vb::Variant(std::int32_t(100)));
    f.frmAniSelectSetupParams(QStringLiteral("Animals Moved ON on 10/03/21"), QStringLiteral("Last animals"), vb::Variant(dic),
                              false);
    EXPECT_TRUE(f.Caption().contains(QStringLiteral("Animals Moved ON on 10/03/21")));
    EXPECT_FALSE(f.txtEarTag->Visible());
    EXPECT_EQ(f.lblControlCover->Caption(), QStringLiteral("Last animals"));
    // In recordset order; one animal alone would not open its record either.
    EXPECT_EQ(listed(f), (QStringList{"UK765400300031", "UK123456100099"}));
    EXPECT_TRUE(m_opened.empty());
    // The print preview is headed by the cover label.
    rptGenericReport rpt;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& preview) {
        EXPECT_EQ(preview.Name(), QStringLiteral("rptGenericReport"));
        forms::Unload(preview);
    });
    f.cmdPrint_Click();
    EXPECT_EQ(dialogs.Pending(), 0);
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, UnexpectedEventsFillOneRowPerEvent)
{
    auto events = std::make_shared<vb::Dictionary>();
    const long pd = long(vb::DateSerial(2021, 1, 10).serial);
    events->Add(vb::Variant(QStringLiteral("PD+|%1").arg(pd)), vb::Variant(QStringLiteral("2|10/01/2021|01/11/2020")));
    events->Add(vb::Variant(QStringLiteral("ZI|%1").arg(pd + 30)), vb::Variant(QStringLiteral("2|10/01/2021|01/11/2020")));
    events->Add(vb::Variant(QStringLiteral("H|%1").arg(pd + 40)), vb::Variant(QStringLiteral("2|10/01/2021|01/11/2020")));
    xavora::g->g_dicEventAfterPDPlus->RemoveAll();
    xavora::g->g_dicEventAfterPDPlus->Add(vb::Variant(QStringLiteral("100")), vb::Variant(events));
    auto dic = std::make_shared<vb::Dictionary>();
    dic->Add(vb::Variant(QStringLiteral("100")), vb::Variant(QStringLiteral("100")));
    frmAniSelect f;
    forms::Load(f);
    f.frmAniSelectSetupParams(QString(), QStringLiteral("Events after PD+"), vb::Variant(dic), true);
    auto& g = *f.msgAniSelect;
    auto cell = [&](long r, const char* k) { return g.TextMatrix(r, f.ColumnOf(QString::fromLatin1(k))); };
    EXPECT_EQ(g.Cols(), 14);
    EXPECT_EQ(cell(1, "Event"), QStringLiteral("PD+ve"));
    EXPECT_EQ(cell(1, "LactNo"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, "DaysFromCalving"), QStringLiteral("71"));
    EXPECT_EQ(cell(1, "FirstPDPlus"), QStringLiteral("10/01/21"));
    EXPECT_EQ(cell(2, "Event"), QStringLiteral("Served"));
    EXPECT_EQ(cell(2, "LactNo"), QString());
    EXPECT_EQ(cell(2, "DaysFromPDPlus"), QStringLiteral("31"));
    EXPECT_EQ(cell(2, "LSIDNo"), QStringLiteral("100"));
    EXPECT_EQ(cell(3, "Event"), QStringLiteral("Bulling"));
    EXPECT_EQ(cell(3, "EventDate"), QStringLiteral("19/02/21"));
    xavora::g->g_dicEventAfterPDPlus->RemoveAll();
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, TheRowMenuPutsTheAnimalIntoAReportGroup)
{
    frmAniSelect f;
    forms::Load(f);
    search(f, QStringLiteral("12"));
    // No menu on the heading or the total line.
    EXPECT_EQ(f.PrepareGroupMenu(0), nullptr);
    EXPECT_EQ(f.PrepareGroupMenu(f.msgAniSelect->Rows() - 1), nullptr);
    EXPECT_EQ(f.PrepareGroupMenu(1), f.MnuXavGpMain);
    auto item = [&](const char* name) { return dynamic_cast<forms::Menu*>(f.Controls().Item(QString::fromLatin1(name))); };
    item("MnuXavGpAdd")->Click();
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 1);
    f.PrepareGroupMenu(2);
    item("MnuXavGpMove1")->Click();
    EXPECT_EQ(xavora::g->g_iAnisInGroupB, 1);
    item("MnuXavGpClear")->Click();
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 0);
    EXPECT_EQ(xavora::g->g_iAnisInGroupB, 1);
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, ThePrintPreviewPrintsTheListInLandscape)
{
    frmAniSelect f;
    forms::Load(f);
    search(f, QStringLiteral("12"), true);
    forms::ScriptedDialogs dialogs;
    int orientation = 0, margin = 0, inset = 0;
    QString caption, text;
    dialogs.WhileModal([&](forms::Form& preview) {
        auto& p = dynamic_cast<rptGenericGridDesigner&>(preview);
        orientation = p.Report().Printer.Orientation;
        margin = p.Report().PageSettings.LeftMargin;
        caption = p.Caption();
        text = p.Report().dump();
        inset = p.Columns().empty() ? -1 : p.Columns().front().left;
        // Escape, pressed wherever the focus is in the preview, closes it.
        QWidget* focus = p.Preview()->focusWidget() ? p.Preview()->focusWidget() : static_cast<QWidget*>(p.Preview());
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(preview.Loaded()) << "Escape closes the preview";
        if (preview.Loaded()) forms::Unload(preview);
    });
    f.cmdPrint_Click();
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(orientation, report::ddOLandscape);
    EXPECT_EQ(margin, 720);
    EXPECT_EQ(inset, 1370) << "the first column starts at the inset";
    EXPECT_TRUE(caption.endsWith(QStringLiteral("Print Preview: Herd List"))) << caption.toStdString();
    for (const char* expected : {"Criteria : 12", "UK Ear Tag", "Pedigree Name", "UK765400300031"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // Each text of a row prints once, the first row's too (the list's
    // opening message row once stood there).
    static const QRegularExpression line(QStringLiteral(R"re(^Text - \[\d+,(\d+),\d+,\d+\] "(.+)"$)re"));
    QMap<int, QStringList> rows;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l.trimmed());
        if (m.hasMatch()) rows[m.captured(1).toInt()] << m.captured(2);
    }
    EXPECT_GE(rows.size(), 6);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        EXPECT_EQ(QSet<QString>(it->cbegin(), it->cend()).size(), it->size()) << "the row at " << it.key() << ": "
                                                                              << it->join(u'|').toStdString();
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, TheMainScreenHerdListOpensTheRecordAndPutsTheAnimalInGroupA)
{
    // Daisy was bought: the record's status walk needs the purchase line.
    Run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvSorDestID, InvNet, InvDate) "
                       "VALUES (500, 'P', 'S1', 50, 650, #2021-03-10#)"));
    Run(QStringLiteral("UPDATE Movements SET MoveInvID = 500, MoveIDType = 'PE' WHERE MoveLSID = 100"));
    frmAniSelect::AnimalRecordOpener() = nullptr;   // the real record
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    forms::ScriptedDialogs dialogs;
    long shown = 0;
    QString status;
    dialogs.WhileModal([&](forms::Form& form) {
        auto& chooser = dynamic_cast<frmAniSelect&>(form);
        chooser.txtEarTag->Text(QStringLiteral("100099"));
        chooser.DoSearch(false, false);   // one found: the record opens at once (below)
        forms::Menu* menu = chooser.PrepareGroupMenu(1);
        ASSERT_NE(menu, nullptr);
        dynamic_cast<forms::Menu*>(chooser.Controls().Item(QStringLiteral("MnuXavGpAdd")))->Click();
        forms::Unload(chooser);
    });
    dialogs.WhileModal([&](forms::Form& f) {
        auto& rec = dynamic_cast<frmAniRecord&>(f);
        shown = rec.AnimalNumber();
        status = rec.lblStatus->Caption();
        rec.cmdAbandon_Click();
    });
    intro->cmdHerdList->Value(true);
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(status, QStringLiteral("ALIVE"));
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM [") + Xav_Functions::ReportGroupTable() +
                   QStringLiteral("] WHERE XavRGLSID = 100")),
              1);
}

TEST_F(frmAniSelectTest, TheMainScreenButtonOpensTheHerdListAndTheRecordOfTheAnimalTyped)
{
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([this](forms::Form& form) {
        ASSERT_EQ(form.Name(), QStringLiteral("frmAniSelect"));
        auto& f = dynamic_cast<frmAniSelect&>(form);
        search(f, QStringLiteral("UK"));
        xavtest::KeepScreenshot(f, QStringLiteral("herd_list.png"));
        search(f, QStringLiteral("100099"));
        forms::Unload(f);
    });
    intro->cmdHerdList->Value(true);
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(m_opened, std::vector<long>{100});
}

} // namespace

namespace {

class DiaryEntriesOpenTheChooser : public frmAniSelectTest {
protected:
    // Runs a diary row of the code; the chooser's animals and captions come back.
    bool runEntry(const char* code, const char* desc, QStringList& tags, QString& caption, QString& cover)
    {
        Run(QStringLiteral("INSERT INTO XavSchedule (SchSysType, SchDesc, SchSys) VALUES (%1, %2, True)")
                .arg(ulvshared::SqlQuote(QString::fromLatin1(code)), ulvshared::SqlQuote(QString::fromLatin1(desc))));
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM XavSchedule WHERE SchSysType = ") + ulvshared::SqlQuote(QString::fromLatin1(code)),
            jet::dbOpenDynaset);
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& f = dynamic_cast<frmAniSelect&>(form);
            tags = listed(f);
            caption = f.Caption();
            cover = f.lblControlCover->Caption();
            forms::Unload(f);
        });
        bool reshow = false;
        xavora::g->g_strSysEntryRunFrom.clear();
        const bool ran = Public_Functions::RunSystemEntry(rs, nullptr, false, reshow);
        EXPECT_EQ(dialogs.Pending(), 0) << code;
        return ran;
    }
};

TEST_F(DiaryEntriesOpenTheChooser, ThirtyMonthListsAndFertilityLists)
{
    // Steer 106 away; make a live steer and a heifer of 29 months, a cow of 30.
    animal(110, "UK765400500018", "20", "", "", "S", "2018-10-01", "A");
    animal(111, "UK765400500026", "21", "", "", "H", "2018-10-01", "A");
    animal(112, "UK765400500034", "22", "", "", "C", "2018-09-01", "A");
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                       "SELECT DSIDType, DSIDNo, 'B1', 112, 'U', #2021-01-01# FROM Deadstock WHERE DSFixed = 'B'"));
    QStringList tags;
    QString caption, cover;
    EXPECT_TRUE(runEntry("C3S", " Steers at 30 Months ", tags, caption, cover));
    EXPECT_EQ(tags, QStringList{"UK765400500018"});
    EXPECT_EQ(cover, QStringLiteral("Steers at 30 Months"));
    EXPECT_TRUE(runEntry("C3H", "Heifers", tags, caption, cover));
    EXPECT_EQ(tags, QStringList{"UK765400500026"});

    // A fertility list: its animals under the entry's text; an empty list still shows.
    xavora::g->g_dicNotSeenBulling->RemoveAll();
    xavora::g->g_dicNotSeenBulling->Add(vb::Variant(QStringLiteral("100")), vb::Variant(QStringLiteral("100")));
    EXPECT_TRUE(runEntry("F01B", "1 Cow Not Seen Bulling", tags, caption, cover));
    EXPECT_EQ(tags, QStringList{"UK123456100099"});
    EXPECT_EQ(cover, QStringLiteral("1 Cow Not Seen Bulling"));
    xavora::g->g_dicNotSeenBulling->RemoveAll();
    xavora::g->g_dicDueToCalve->RemoveAll();
    EXPECT_FALSE(runEntry("F02C", "Cows Due to Calve", tags, caption, cover));
    EXPECT_TRUE(tags.isEmpty());
}

TEST_F(DiaryEntriesOpenTheChooser, TheLastArrivalsOpenUnderTheirDate)
{
    Run(QStringLiteral("UPDATE Movements SET MoveIDType = 'PE' WHERE MoveSubType = 'A'"));
    QStringList tags;
    QString caption, cover;
    EXPECT_TRUE(runEntry("CLO", "Last On Movement : 10/03/21 (Standstill upto, and including 16/03/2021)", tags, caption,
                         cover));
    EXPECT_TRUE(caption.contains(QStringLiteral("Animals Moved ON on 10/03/21"))) << caption.toStdString();
    EXPECT_EQ(cover, QStringLiteral("Last animals moved onto this Dairy Enterprise  (Standstill upto, and including 16/03/2021)"));
    // The arrivals of that day onto the farm's own holdings (not the one sent away).
    EXPECT_EQ(tags.size(), 6);
    EXPECT_FALSE(tags.contains(QStringLiteral("UK765400400151")));
}

} // namespace

namespace {

// Typed by a user: "*", "?", "#" and lists are wildcards ("*" alone lists
// the herd); a text that is no pattern (an unclosed "[", a range that runs
// downwards) is sought as written, with no error box.
TEST_F(frmAniSelectTest, ATypedSearchTakesItsWildcardsAndAnythingElseAsWritten)
{
    animal(109, "UK[12", "", "", "", "C", "2019-01-01", "A");
    animal(110, "UK912345600110", "", "A*B?#1 [X]", "", "C", "2019-01-01", "A");
    animal(111, "UK912345600111", "", "AXBY21 X", "", "C", "2019-01-01", "A");
    animal(112, "UK9[Z-A]", "", "", "", "C", "2019-01-01", "A");
    frmAniSelect f;
    forms::Load(f);
    f.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    forms::ScriptedDialogs dialogs;   // an error box would fail the test
    const QStringList herd = {"UK123456100099", "UK765400300015", "UK765400300023", "UK765400300031",
                              "UK765400400135", "UK765400400143", "UK765400400151", "UK912345600110",
                              "UK912345600111", "UK9[Z-A]",       "UK[12"};
    const struct {
        const char* typed;
        QStringList tags;
    } cases[] = {
        {"UK[", {"UK[12"}},
        {"*B?#", {"UK912345600111"}},
        {"1 [X]", {"UK912345600111"}},
        {"A[*]B", {"UK912345600110"}},
        {"[Z-A]", {"UK9[Z-A]"}},
        {"UK[[]1", {"UK[12"}},
        {"X?B", {}},
    };
    auto searchFor = [&](const QString& typed) {
        ASSERT_TRUE(xavtest::Click(f.txtEarTag));
        f.txtEarTag->SelStart(0);
        f.txtEarTag->SelLength(static_cast<int>(f.txtEarTag->Text().size()));
        xavtest::Press(f.txtEarTag->widget(), Qt::Key_Delete);
        xavtest::Type(f.txtEarTag, typed);
        xavtest::Press(f.txtEarTag->widget(), Qt::Key_Return);
        EXPECT_TRUE(dialogs.Asked().empty()) << (dialogs.Asked().empty() ? QString() : dialogs.LastAsked().prompt).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        searchFor(QString::fromLatin1(c.typed));
        EXPECT_EQ(listed(f), c.tags);
    }
    searchFor(QStringLiteral("*"));
    QStringList all = listed(f);
    all.sort();
    EXPECT_EQ(all, herd) << "a star alone lists every animal";
    forms::Unload(f);
}

TEST_F(frmAniSelectTest, TheFocusCheckSearchesOrSendsTheUserBackToAnEmptySearchBox)
{
    frmAniSelect f;
    forms::Load(f);
    // An empty search box fails when the grid takes the focus.
    EXPECT_FALSE(f.ValidateControlsBefore(f.msgAniSelect));
    EXPECT_EQ(xavora::g->strCurValidationList, QStringLiteral("frmAniSelect"));
    EXPECT_EQ(xavora::g->ValidationObjList->Count(), 4);
    // With text it searches and passes; the search box itself checks nothing before it.
    f.txtEarTag->Text(QStringLiteral("12"));
    EXPECT_TRUE(f.ValidateControlsBefore(f.msgAniSelect));
    EXPECT_EQ(f.AnimalsFound(), 2);
    EXPECT_TRUE(f.ValidateControlsBefore(f.txtEarTag));
    forms::Unload(f);
    EXPECT_TRUE(xavora::g->strCurValidationList.isEmpty());
}

} // namespace
