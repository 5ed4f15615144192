// Management codes and line numbers on the bulk data entry screen, over a
// small herd: the welcome texts, over-age males made service bulls and the
// next unnamed bull's number, codes and calvings saved in one transaction,
// line numbers typed and stored, the duplicate numbers named, and a
// "Reporting Only" user refused.
#include "app/animals/dataentry/tests/DataEntryHerd.h"

#include "app/animals/dataentry/tests/EntrySheets.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/RealInput.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Recordset.h"

#include <QTest>

#include <span>
namespace frmDataEntry_MgtCodes_tests {

namespace {

// Runs the data entry form over a herd of four and checks the grid, the messages and the rows
// saved in Livestock, Usage, Deadstock and MROLineNos. The herd supplies a cow without a code, a
// cow with one, a steer old enough to become a bull, and a heifer. Open starts either codes mode
// (MCODE), where Continue leads past the welcome to the grid, or line-number mode (MRO), where the
// criteria are set and LoadGrid is called. Some tests fill cells with SetCell and call the commit
// handler; others type and click, so that the edit box and its checks take part.
const QStringList kHerd = {
    "2020-03-01 purchase UK200001 sex=C dob=2018-01-10",
    "2020-03-01 purchase UK200002 sex=C dob=2018-02-10 mgt=12",
    "2021-03-01 purchase UK200003 sex=S dob=2020-06-01",
    "2023-03-01 purchase UK200004 sex=H dob=2023-01-01",
};

// Looks up the focus widget afresh for each character, because the first key may open the edit box
// and take the focus there. No Return is sent, so the text is still in edit afterwards.
void TypeKeys(const QString& keys)
{
    for (QChar ch : keys) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QApplication::processEvents();
    }
}

// The herd is rebuilt for each test, so changes of sex, codes and calvings do not carry over from
// one test to another.
class CodesAndLines : public xavtest::DataEntryHerdTest {
protected:
    void SetUp() override
    {
        xavtest::DataEntryHerdTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeHerd(kHerd));
    }
    // Builds a new form and returns what its set-up returns. The intro letter picks the welcome: M
    // and B lead on to the grid under different headings, and H is a message that closes the
    // screen on Continue.
    bool Open(const char* mode, const char* intro = "M")
    {
        OpenForm();
        frmDataEntryArgs a;
        a.strModeIn = QString::fromLatin1(mode);
        a.strEnterpriseTypeIn = QStringLiteral("B1");
        a.strIntroModeIn = QString::fromLatin1(intro);
        return form->frmDataEntrySetUpParams(a);
    }
    // The line-number criteria on their extra items (the mode's own set-up fills the lists).
    void AnyCriteria()
    {
        for (auto* combo : {form->ulvcboEnterprise.get(), form->ulvcboGroup.get(), form->ulvcboStatus.get()}) {
            // The item is added before it is chosen, so that the text set next has an entry in the
            // list to match.
            combo->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
            combo->Client()->Text(QStringLiteral("ANY"));
        }
    }
    // Looks the number up by ear tag, so the tests do not depend on the numbers the herd was
    // given.
    long Animal(const char* tag) { return Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag))); }
    long RowOfAnimal(long id) const
    {
        // Column 0 holds the animal number. A row found is past the headings and so above 0, and
        // -1 means the animal is not in the grid; the callers test for exactly these.
        for (long r = form->msgStock->FixedRows(); r < form->msgStock->Rows(); ++r)
            if (form->msgStock->TextMatrix(r, 0) == QString::number(id)) return r;
        return -1;
    }
};

TEST_F(CodesAndLines, TheNextUnnamedServiceBullIsNumberedAfterTheHighestNumber)
{
    // With no numbered service bull yet, numbering starts at 1.
    EXPECT_EQ(frmDataEntry::NextServiceBullNumber(), 1);
    // One above the highest number in use, so the rows inserted below cannot clash with existing
    // items.
    const long next = Long("SELECT Max(DSIDNo) + 1 FROM Deadstock");
    struct Case {
        const char* desc;
        int expected;
    };
    // Compared as numbers: 10 comes after 9; case does not matter; other names do not count.
    const Case cases[] = {{"SERVICE BULL 9", 10}, {"SERVICE BULL 10", 11}, {"Service Bull X", 11}, {"service bull 3", 11},
                          {"SERVICE BULL ", 11}};
    long id = next;
    // The rows pile up, so each expected number allows for all the earlier ones. After 10 is
    // stored, a name ending in X, a lower 3 and an empty ending all leave the next number at 11.
    for (const Case& c : cases) {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc) VALUES (%1, 'ZI', '%2')").arg(id++).arg(QLatin1String(c.desc)));
        EXPECT_EQ(frmDataEntry::NextServiceBullNumber(), c.expected) << c.desc;
    }
}

TEST_F(CodesAndLines, OverAgeSteersBecomeServiceBullsAndTheWelcomeLeadsToTheGrid)
{
    // Read before the form opens, because the set-up itself turns the steer into a bull.
    const long steer = Animal("UK200003");
    ASSERT_TRUE(Open("MCODE", "M"));
    // The steer of 45 months without a code is now a bull with a service-bull item named by its tag.
    EXPECT_EQ(Text(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSIDNo = %1").arg(steer)), QStringLiteral("B"));
    // The new item is tied to the animal by DSAddInfo1, which holds its number, while the
    // description holds the ear tag.
    EXPECT_EQ(Text(QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = %1").arg(steer)),
              QStringLiteral("UK200003"));
    // The set-up writes to the data set, so it must have let go of its lock on Control by the time
    // it returns.
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
    EXPECT_EQ(form->lblIntroHeading->Caption(), QStringLiteral("Xavora"));
    EXPECT_TRUE(form->fraIntro->Visible());
    // Nothing has been changed yet, so there is nothing to save.
    EXPECT_FALSE(form->cmdCommit->Enabled());
    EXPECT_EQ(form->cmdCommit->Caption(), QStringLiteral("&Save All"));
    form->cmdContinue_Click();
    EXPECT_FALSE(form->fraIntro->Visible());
    EXPECT_FALSE(form->cmdDelete->Enabled());
    // The females without a code: the cow and the heifer, not the coded cow.
    EXPECT_GT(RowOfAnimal(Animal("UK200001")), 0);
    EXPECT_GT(RowOfAnimal(Animal("UK200004")), 0);
    // She already has code 12, and this grid lists the females still without one.
    EXPECT_EQ(RowOfAnimal(Animal("UK200002")), -1);
}

TEST_F(CodesAndLines, TheWelcomeNamesTheRegisterOfTheCountry)
{
    ASSERT_TRUE(Open("MCODE", "B"));
    EXPECT_EQ(form->lblIntroHeading->Caption(), QStringLiteral("Welcome to Xavora"));
    // Checks the opening words alone, so the rest of the text can change without breaking the
    // test.
    EXPECT_TRUE(form->rtbIntroText->Text().startsWith(QStringLiteral("Your cows have already been loaded from your BCMS records")));
}

TEST_F(CodesAndLines, AMessageOnlyWelcomeClosesOnContinue)
{
    ASSERT_TRUE(Open("MCODE", "H"));
    form->cmdContinue_Click();
    // There is no grid behind this welcome, so Continue ends the screen instead of hiding the
    // frame.
    EXPECT_FALSE(form->Loaded());
}

TEST_F(CodesAndLines, CodesAndCalvingsAreSavedTogetherAndAReportingOnlyUserChangesNothing)
{
    ASSERT_TRUE(Open("MCODE", "M"));
    form->cmdContinue_Click();
    const long cow = Animal("UK200001");
    const long row = RowOfAnimal(cow);
    ASSERT_GT(row, 0);
    // The apostrophe is there on purpose too: the shorter code used later keeps it, and so checks
    // that it gets through the SQL intact.
    SetCell(row, "LSMgtCode", QStringLiteral("O'Neil 7"));   // longer than the field: the commit fails
    SetCell(row, "LactNo", QStringLiteral("2"));
    // SetCell goes round the typing that would mark the screen as changed, so the flag is set by
    // hand.
    form->blnDataChanged = true;
    // Calvings are Usage rows of one fixed item, whose number is looked up rather than written
    // here. Sorting by date puts the older calving first.
    const QString calvings = QStringLiteral("SELECT UseDate FROM Usage WHERE UseLSID = %1 AND UseDSID = %2 ORDER BY UseDate")
                                 .arg(cow)
                                 .arg(xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B")));
    // The state before any commit; the refused commit and the failed one must both leave exactly
    // this.
    const QStringList livestock = Rows("SELECT LSIDNo, LSMgtCode FROM Livestock ORDER BY LSIDNo");
    {
        xavora::g->g_blnRPT = true;
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form->cmdCommit_Click();
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
        EXPECT_EQ(Rows("SELECT LSIDNo, LSMgtCode FROM Livestock ORDER BY LSIDNo"), livestock);
        EXPECT_TRUE(Column(calvings).isEmpty());
        // Cleared by hand, since the rest of the test has to be allowed to save.
        xavora::g->g_blnRPT = false;
    }
    {
        // The failed code update beeps and undoes everything; the screen keeps its entries.
        forms::ScriptedDialogs none;
        form->cmdCommit_Click();
        EXPECT_TRUE(none.Asked().empty());
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(Rows("SELECT LSIDNo, LSMgtCode FROM Livestock ORDER BY LSIDNo"), livestock);
        // The calvings belong to the same transaction as the code, so the failed code must take
        // them back as well.
        EXPECT_TRUE(Column(calvings).isEmpty());
        EXPECT_TRUE(form->Loaded());
    }
    // Short enough for the field. The lactation typed earlier is still in the grid, so this one
    // change lets both be saved.
    SetCell(row, "LSMgtCode", QStringLiteral("O'N 7"));
    form->cmdCommit_Click();
    EXPECT_EQ(Text(QStringLiteral("SELECT LSMgtCode FROM Livestock WHERE LSIDNo = %1").arg(cow)), QStringLiteral("O'N 7"));
    // Lactation 2 without a calving date: the working date and a year before it.
    const QStringList dates = Column(calvings);
    ASSERT_EQ(dates.size(), 2);
    // Compared as date serials, so the format in which the query returns the dates does not
    // matter.
    EXPECT_EQ(vb::CDate(vb::Variant(dates[0])).serial, vb::DateSerial(2023, 3, 15).serial);
    EXPECT_EQ(vb::CDate(vb::Variant(dates[1])).serial, vb::DateSerial(2024, 3, 15).serial);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("MCODE"));
    EXPECT_FALSE(form->Loaded());
}

// A heifer given calvings on the screen becomes a cow, as a heifer that
// calves does; a cow stays one, and a heifer whose row is left as it was
// stays a heifer.
TEST_F(CodesAndLines, AHeiferGivenCalvingsBecomesACow)
{
    const auto sexes = [&] { return Rows("SELECT LSEarTag, LSSex FROM Livestock WHERE LSEarTag IN ('UK200001', 'UK200004') ORDER BY LSEarTag"); };
    // The first pass leaves the heifer's row alone and the second gives her lactation 1. Both use
    // the same data set, so what the first pass saved is still there in the second.
    for (const char* lactation : {"", "1"}) {
        SCOPED_TRACE(lactation);
        ASSERT_TRUE(Open("MCODE", "M"));
        form->cmdContinue_Click();
        // Looked up in each pass, because Open builds a new form with a new grid.
        const long cow = RowOfAnimal(Animal("UK200001")), heifer = RowOfAnimal(Animal("UK200004"));
        ASSERT_GT(cow, 0);
        ASSERT_GT(heifer, 0);
        SetCell(cow, "LactNo", QStringLiteral("3"));
        if (*lactation) SetCell(heifer, "LactNo", QString::fromLatin1(lactation));
        form->blnDataChanged = true;
        form->cmdCommit_Click();
        EXPECT_FALSE(form->Loaded());
        // The cow is C in both passes; the heifer turns from H to C in the pass that gives her a
        // lactation.
        EXPECT_EQ(sexes(), *lactation ? QStringList({"UK200001|C", "UK200004|C"}) : QStringList({"UK200001|C", "UK200004|H"}));
    }
    // One calving for lactation 1, and none left behind by the pass that did not touch her row.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseLSID = %1 AND UseDSID = %2")
                       .arg(Animal("UK200004"))
                       .arg(xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B")))),
              1);
}

// Lactation numbers, calving dates and line numbers typed with real keys,
// then Commit: a text the column cannot hold stays in edit with a message and
// nothing is stored; one it holds is stored.
TEST_F(CodesAndLines, ANumberOrDateTheColumnCannotHoldStaysInEditWithAMessage)
{
    struct Case {
        const char* column;
        const char* typed;
        const char* message;   // empty: stored as `stored`
        const char* stored;
    };
    // Run in this order on one open form, so a stored value is what the next case types over. The
    // refused texts of each column come before its stored ones.
    const Case codes[] = {
        {"LactNo", "-1", "Lact No cannot be negative.", ""},
        {"LactNo", "1.5", "Lact No must be a whole number.", ""},
        {"LactNo", "123", "Lact No must be from 0 to 99.", ""},
        {"LactNo", "2x", "Lact No must be a number, such as 12 or 1,500.", ""},
        {"LactNo", "3", "", "3"},
        {"LastCalvedDate", "31/02/2024", "Calved must be a date, such as 03/04/2023.", ""},
        {"LastCalvedDate", "00/00/0000", "Calved must be a date, such as 03/04/2023.", ""},
        {"LastCalvedDate", "3/4", "Calved must be a date, such as 03/04/2023.", ""},
        {"LastCalvedDate", "1e308", "Calved must be a date, such as 03/04/2023.", ""},
        {"LastCalvedDate", "3/4/2023", "", "03/04/2023"},
        // Typed over the date the cell holds, each way people write dates.
        {"LastCalvedDate", "31/12/2025", "", "31/12/2025"},
        {"LastCalvedDate", "1/9/25", "", "01/09/2025"},
        {"LastCalvedDate", "30-09-2025", "", "30/09/2025"},
        {"LastCalvedDate", "30092025", "", "30/09/2025"},
    };
    // A comma is accepted where it marks thousands: 1,234 is stored as 1234, but 1,5 is not read
    // as a number.
    const Case lines[] = {
        {"MROLine", "-12", "MRO Line cannot be negative.", ""},
        {"MROLine", "1.5", "MRO Line must be a whole number.", ""},
        {"MROLine", "1,5", "MRO Line must be a number, such as 12 or 1,500.", ""},
        {"MROLine", "99999999999", "MRO Line 99999999999 is too large.", ""},
        {"MROLine", "1,234", "", "1234"},
    };
    for (const char* mode : {"MCODE", "MRO"}) {
        SCOPED_TRACE(mode);
        const bool mro = QLatin1String(mode) == QLatin1String("MRO");
        ASSERT_TRUE(Open(mode));
        if (mro) {
            AnyCriteria();
            form->LoadGrid(false, true);
        } else {
            form->cmdContinue_Click();
        }
        Show();
        // The codes grid leaves out the cow that has a code, so each mode works on a cow its grid
        // does show.
        const long row = RowOfAnimal(Animal(mro ? "UK200002" : "UK200001"));
        ASSERT_GT(row, 0);
        QStringList prompts;
        forms::ScriptedDialogs dialogs;
        // More answers than there are cases in either list, so an unexpected message is recorded
        // in the prompts rather than left unanswered.
        for (int i = 0; i < 20; ++i)
            dialogs.AnswerWith([&prompts](const forms::DialogRequest& r) {
                prompts << r.prompt;
                return forms::DialogAnswer{forms::vbOK};
            });
        const QStringList stored = Rows("SELECT LSIDNo, LSMgtCode FROM Livestock ORDER BY LSIDNo");
        // The two lists differ in length and so in type; viewing both as spans lets one loop take
        // either.
        for (const Case& c : mro ? std::span<const Case>(lines) : std::span<const Case>(codes)) {
            SCOPED_TRACE(c.typed);
            // A refused commit must leave the screen open, or the remaining cases would have
            // nothing to type into.
            ASSERT_TRUE(form && form->Loaded());
            // The cell as it stood before typing. A refused text must stay in the edit box and not
            // reach the cell.
            const QString before = Cell(row, c.column);
            prompts.clear();
            // The codes' box stays over the cell it was last opened on.
            if (form->txtGridAmend->Visible() && form->lngEditRow == row && form->lngEditCol == form->ColOf(c.column))
                ASSERT_TRUE(xavtest::Click(form->txtGridAmend));
            else
                ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, row, form->ColOf(c.column)));
            QApplication::processEvents();
            // A row's codes open on its calving date, whatever cell is
            // clicked (the grid's loss of focus returns it to its first
            // column); the lactation cell is made current while the box has the focus.
            // Line numbers open the box with the first key typed.
            if (!mro && form->lngEditCol != form->ColOf(c.column)) form->msgStock->Col(form->ColOf(c.column));
            QApplication::processEvents();
            TypeKeys(QString::fromLatin1(c.typed));
            // Makes sure the keys went to the intended column, since a check against another
            // column's rules would prove nothing.
            ASSERT_EQ(form->lngEditCol, form->ColOf(c.column));
            ASSERT_TRUE(form->txtGridAmend->Visible());
            if (*c.message) {
                ASSERT_TRUE(xavtest::Click(form->cmdCommit));
                QApplication::processEvents();
                EXPECT_EQ(prompts, QStringList{QString::fromLatin1(c.message)})
                    << prompts.join('|').toStdString() << " in column " << form->lngEditCol << " of "
                    << form->ColOf(c.column);
                EXPECT_TRUE(form->txtGridAmend->Visible());
                EXPECT_EQ(form->txtGridAmend->Text(), QString::fromLatin1(c.typed));
                EXPECT_EQ(Cell(row, c.column), before);
                EXPECT_EQ(Rows("SELECT LSIDNo, LSMgtCode FROM Livestock ORDER BY LSIDNo"), stored);
                // Holds in both modes: no case here gets as far as saving a line number.
                EXPECT_EQ(Long("SELECT Count(*) FROM MROLineNos"), 0);
                // Drops the refused text, so the next case does not start with it still in edit.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QApplication::processEvents();
            } else {
                // Return moves the text into the cell without saving it. The cell then shows the
                // tidied form, so 1/9/25 becomes 01/09/2025.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
                EXPECT_EQ(Cell(row, c.column), QString::fromLatin1(c.stored));
            }
        }
        // The accepted entries are dropped with the form. None of them was committed, so the next
        // mode starts from the same records.
        CloseForm();
    }
}

TEST_F(CodesAndLines, ALineNumberTypedAsTwelveIsStoredAndShownAs0012)
{
    ASSERT_TRUE(Open("MRO"));
    AnyCriteria();
    form->LoadGrid(false, true);
    Show();
    const long cow = Animal("UK200002");
    const long row = RowOfAnimal(cow);
    ASSERT_GT(row, 0);
    EXPECT_EQ(form->msgStock->TextMatrix(0, form->ColOf("MROLine")), QStringLiteral("MRO Line"));
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, row, form->ColOf("MROLine")));
    TypeKeys(QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // The cell pads the number to four digits, while the table holds the plain number 12, as the
    // query after the commit shows.
    EXPECT_EQ(Cell(row, "MROLine"), QStringLiteral("0012"));
    xavtest::KeepScreenPicture(*form, QStringLiteral("dataentry-line-numbers.png"));
    // Set up without answers, as saving a line number that no other animal has should ask nothing.
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QApplication::processEvents();
    EXPECT_EQ(Long(QStringLiteral("SELECT MROLNo FROM MROLineNos WHERE MROLSID = %1").arg(cow)), 12);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("MRO"));
    CloseForm();
    // Opened again, so the 0012 checked next comes from the stored number and not from the text
    // left in the old grid.
    ASSERT_TRUE(Open("MRO"));
    AnyCriteria();
    form->LoadGrid(false, true);
    EXPECT_EQ(Cell(RowOfAnimal(cow), "MROLine"), QStringLiteral("0012"));
    // An emptied number removes the animal's row.
    SetCell(RowOfAnimal(cow), "MROLine", QString());
    form->cmdCommit_Click();
    // The row itself goes; an emptied number is not kept as a zero or a blank.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM MROLineNos WHERE MROLSID = %1").arg(cow)), 0);
}

// The codes sheet and the line numbers sheet open, preview, print and
// export, the screen hidden until the preview's close box brings it back.
TEST_F(CodesAndLines, TheCodesAndLineNumberSheetsPreviewPrintAndExport)
{
    struct Case {
        const char* mode;
        const char* title;
    };
    for (const Case& c : {Case{"MCODE", "Management Code Entry/Amendment"}, Case{"MRO", "MRO Line Numbers"}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(Open(c.mode));
        if (QLatin1String(c.mode) == QLatin1String("MRO")) {
            AnyCriteria();
            form->LoadGrid(false, true);
        } else {
            form->cmdContinue_Click();
        }
        Show();
        xavtest::PrintedSheet sheet;
        // Runs while the preview is open. An item with an empty rectangle means the tag was not
        // found on the sheet, so this shows that the grid's animals reach the report.
        sheet.look = [](ReportDesigner& preview) {
            EXPECT_FALSE(xavtest::ItemWithText(preview.Report(), QStringLiteral("UK200001")).rect.isNull());
        };
        xavtest::PrintEntrySheet(*form, dir.filePath(QString::fromLatin1(c.mode) + QStringLiteral(".pdf")), sheet);
        EXPECT_EQ(sheet.designer, QStringLiteral("rptGenericReport"));
        EXPECT_FALSE(sheet.modal);
        // The screen is hidden while the preview is up, and the later check on screenBack shows
        // that it returns.
        EXPECT_FALSE(sheet.screenShown);
        EXPECT_EQ(sheet.headerLines.value(0), QString::fromLatin1(c.title));
        EXPECT_GT(sheet.pages, 0);
        EXPECT_EQ(sheet.printJobs, 1);
        EXPECT_GT(sheet.exported, 0);
        EXPECT_TRUE(sheet.screenBack);
        // Any message put up on the way, from opening the preview to exporting, counts as a
        // failure and is printed.
        EXPECT_TRUE(sheet.said.isEmpty()) << sheet.said.join('|').toStdString();
        CloseForm();
    }
}

TEST_F(CodesAndLines, LineNumbersHeldTwiceAreNamedAndAReportingOnlyUserChangesNothing)
{
    ASSERT_TRUE(Open("MRO"));
    AnyCriteria();
    form->LoadGrid(false, true);
    // The same number on two animals, written straight into the cells; the duplicate is looked for
    // at commit and not while the cells are filled.
    SetCell(RowOfAnimal(Animal("UK200001")), "MROLine", QStringLiteral("0012"));
    SetCell(RowOfAnimal(Animal("UK200002")), "MROLine", QStringLiteral("0012"));
    form->blnDataChanged = true;
    {
        // Refused before anything is stored, and the message is the reporting one and not the
        // question about duplicates.
        xavora::g->g_blnRPT = true;
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form->cmdCommit_Click();
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
        EXPECT_EQ(Long("SELECT Count(*) FROM MROLineNos"), 0);
        xavora::g->g_blnRPT = false;
    }
    forms::ScriptedDialogs dialogs;
    // No means leaving the duplicate as it is. The question is a warning, so both rows are saved
    // with 12 and the screen closes.
    dialogs.Answer(forms::vbNo);
    form->cmdCommit_Click();
    // The question names the holders by their stock type's name, so that is read from the table
    // and trimmed to match.
    const QString type = Text("SELECT STName FROM StockTypes WHERE STType = 'B1'").trimmed();
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("The following Line Number has a duplicate value: \r0012 - ") + type +
                  QStringLiteral("\rDo you wish to amend the Line Number?"));
    EXPECT_EQ(Long("SELECT Count(*) FROM MROLineNos WHERE MROLNo = 12"), 2);
    EXPECT_FALSE(form->Loaded());
}

} // namespace

} // namespace frmDataEntry_MgtCodes_tests
