// The generic amend screen as a user meets it: the animals the recorder
// export refused, listed from the log the export writes, ticked, opened and
// printed; the customer list for labels narrowed, ticked and reloaded; the
// registration confirmations and passport receipts with the rules that
// enable Commit; and the grid layouts of the other lists.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"

#include "app/Globals.h"
#include "app/business/customers/frmCustDetail.h"
#include "app/animals/frmDoActionEntry.h"
#include "app/links/milkrecording/RejectionLog.h"
#include "app/startup/InMemoryLists.h"
#include "app/links/milkrecording/tests/RecorderExportHerd.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Files.h"
#include "platform/vb/Text.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_tests {

namespace {

// Every dialog of a run answered here: message boxes by their text, file
// dialogs cancelled, each modal form handed to its handler by name.
struct ScreenDialogs {
    std::map<QString, std::function<void(forms::Form&)>> forms;
    std::function<int(const QString&)> messageAnswer = [](const QString&) { return forms::vbOK; };
    QStringList asked;
    ScreenDialogs()
    {
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            forms::DialogAnswer a;
            asked << forms::DialogKindName(r.kind) + QStringLiteral(": ") + r.prompt;
            if (r.kind == forms::DialogKind::ModalForm && r.form) {
                auto it = forms.find(r.form->Name());
                if (it != forms.end()) it->second(*r.form);
                else if (r.form->Loaded()) forms::Unload(*r.form);
            } else if (r.kind == forms::DialogKind::MsgBox) {
                a.button = messageAnswer(r.prompt);
            } else {
                a.cancelled = true;
            }
            return a;
        });
    }
    ~ScreenDialogs() { forms::Dialogs::SetAnswerer({}); }
    QString all() const { return asked.join(QLatin1Char('\n')); }
};

// The shown headings of a grid, left to right.
QStringList shownHeadings(const forms::FlexGrid& grid)
{
    QStringList out;
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0) out << grid.TextMatrix(0, c);
    return out;
}

// The shown cells of the data rows, each row's cells joined by "|".
QStringList shownRows(const forms::FlexGrid& grid)
{
    QStringList out;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (long c = 0; c < grid.Cols(); ++c)
            if (grid.ColWidth(c) > 0) cells << grid.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void writeText(const QString& path, const QString& text)
{
    QFile f(os::nativePath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toLatin1());
}

// Chooses a text in a combo box as a user types it, then leaves the box.
void chooseIn(forms::ComboBox* list, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(list));
    if (QWidget* f = xavtest::FocusIn(list->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(list, text);
    xavtest::Press(list->widget(), Qt::Key_Tab);
}

long scalar(const QString& sql)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    return rs->EOF_() ? 0 : vb::NzLng(rs->Fields()(0L).Value());
}

// ---- The rejected animals of the recorder export -------------------------------------

class AmendScreenRejectedAnimals : public xavtest::RecorderExportHerdTest {
protected:
    void SetUp() override
    {
        xavtest::RecorderExportHerdTest::SetUp();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::RecorderExportHerdTest::TearDown();
    }
    long idOf(const char* tag)
    {
        return scalar(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)));
    }
    // The screen set up on a file, not shown.
    std::unique_ptr<frmGenericAmendScreen> screenOn(const QString& file)
    {
        auto f = std::make_unique<frmGenericAmendScreen>();
        forms::Load(*f);
        EXPECT_TRUE(f->frmGenericAmendScreenSetUpParams(QStringLiteral("REJ"), QStringLiteral("B"), vb::Variant(), nullptr,
                                                        {}, {}, 0, {}, {}, true, false, false, file, true));
        return f;
    }
    int beeps = 0;
};

// The recorder export (Do Action "SAB") refuses cows whose line numbers are
// not numbers or are used twice; answering Yes to seeing them opens the list
// from the log the export wrote, matched to the herd.  The user ticks a row
// as dealt with, opens a cow's record from the list, previews the list and
// leaves with Escape; nothing is written to the data set.
TEST_F(AmendScreenRejectedAnimals, TheRecorderExportsRefusedCowsAreListedTickedOpenedAndPrinted)
{
    const long animalsBefore = scalar(QStringLiteral("SELECT Count(*) FROM Livestock"));
    const long usageBefore = scalar(QStringLiteral("SELECT Count(*) FROM Usage"));
    ScreenDialogs dialogs;
    dialogs.messageAnswer = [](const QString& prompt) {
        return prompt.contains(QStringLiteral("Do you want to view these animals now?")) ? forms::vbYes : forms::vbOK;
    };
    QString caption, frameCaption, opened, previewName;
    QStringList headings, rows, tickedTexts;
    bool commitEnabled = true, shownOverPreview = false, closedByEscape = false;
    dialogs.forms[QStringLiteral("frmDoAction")] = [&](forms::Form& dlg) {
        (void)xavtest::WaitUntilActive(dlg);
        chooseIn(dlg.Find<forms::ComboBox>(QStringLiteral("cboSABOrganisation")), QStringLiteral("CIS"));
        ASSERT_TRUE(xavtest::Click(dlg.Find<forms::CommandButton>(QStringLiteral("cmdCommit"))));
        if (dlg.Loaded()) xavtest::Click(dlg.Find<forms::CommandButton>(QStringLiteral("cmdAbandon")));
    };
    dialogs.forms[QStringLiteral("frmAniRecord")] = [&](forms::Form& rec) {
        opened = rec.Caption();
        forms::Unload(rec);
    };
    dialogs.forms[QStringLiteral("rptGenericFlexReport")] = [&](forms::Form& preview) {
        previewName = preview.Name();
        xavtest::KeepScreenPicture(preview, QStringLiteral("frmGenericAmendScreen_rejected_preview.png"));
        forms::Unload(preview);
    };
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        caption = f.Caption();
        frameCaption = f.fraGridHolder->Caption();
        forms::FlexGrid& grid = *f.flexReport;
        headings = shownHeadings(grid);
        rows = shownRows(grid);
        commitEnabled = f.cmdCommit->Enabled();
        // The first cow is ticked as dealt with.
        const long tag = f.ColOf(QStringLiteral("Tag")), text = f.ColOf(QStringLiteral("TagText"));
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, tag));
        for (long r = 1; r < grid.Rows(); ++r) tickedTexts << grid.TextMatrix(r, text);
        xavtest::KeepScreenPicture(f, QStringLiteral("frmGenericAmendScreen_rejected.png"));
        // The cow on the second row (line AB1) opened from the list.
        ASSERT_TRUE(xavtest::ClickCell(grid, 2, f.ColOf(QStringLiteral("LSEarTag")), true));
        ASSERT_TRUE(xavtest::Click(f.cmdPrint));
        shownOverPreview = f.Visible();
        xavtest::Press(f.cmdPrint->widget(), Qt::Key_Escape);
        closedByEscape = !f.Loaded();
    };
    frmDoActionShow({QStringLiteral("SAB"), false, 0, QString(), 0, nullptr, {}});

    EXPECT_EQ(caption.contains(QStringLiteral("View / Amend Rejected Animals")), true) << caption.toStdString();
    EXPECT_EQ(frameCaption, QStringLiteral("Rejected Animals"));
    EXPECT_EQ(headings, QStringList({"EarTag", "Code", "Line No.", "Warning", "Reason", "Ckd"})) << dialogs.all().toStdString();
    // In ear-tag order; the warnings of the cows whose dry-off the export
    // added, the reasons of the refused ones.
    ASSERT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString() << "\n" << dialogs.all().toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("UK100001|11|11|Dry Record Added (01/12/2020)||"));
    EXPECT_EQ(rows[1], QStringLiteral("UK100002|AB1|AB1||Non-Numeric Code|"));
    EXPECT_EQ(rows[2], QStringLiteral("UK100003|20|20||Duplicate Code|"));
    EXPECT_EQ(rows[3], QStringLiteral("UK100004|20|20||Duplicate Code|"));
    EXPECT_EQ(rows[4], QStringLiteral("UK100006|30|30|Dry Record Added (28/02/2021)||"));
    EXPECT_FALSE(commitEnabled) << "nothing to commit on this list";
    EXPECT_EQ(tickedTexts, QStringList({"Y", "N", "N", "N", "N"}));
    EXPECT_FALSE(opened.isEmpty()) << "the cow's record was opened: " << dialogs.all().toStdString();
    EXPECT_EQ(previewName, QStringLiteral("rptGenericFlexReport"));
    EXPECT_TRUE(shownOverPreview) << "the list stays up behind its preview";
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Livestock")), animalsBefore);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Usage")), usageBefore);
}

// The file's type comes from its first "FILE TYPE" header (characters 3 to
// 11), "CIS" when it has none or is missing; comment lines make no rows,
// data lines one each in ear-tag order; a number no cow of the herd has, or
// a first field that is no number, shows "??????".
TEST_F(AmendScreenRejectedAnimals, TheFileTypeChoosesTheColumnsAndEveryDataLineIsARow)
{
    const QString cow1 = QString::number(idOf("UK100001")), cow2 = QString::number(idOf("UK100002"));
    struct Case {
        const char* name;
        QString text;  // empty: no file
        QString type;
        QStringList headings;
        QStringList rows;
    };
    const Case cases[] = {
        {"a CDL file shows only the tag, the code and the tick",
         QStringLiteral("# FILE TYPE = CDL\r\n# a comment\r\n%1|UK100002|||N\r\n%2|UK100001|||N\r\n").arg(cow2, cow1),
         QStringLiteral("CDL"),
         {"EarTag", "Code", "Ckd"},
         {"UK100001|11|", "UK100002|AB1|"}},
        {"the first of two type lines counts",
         QStringLiteral("# FILE TYPE = CDL\r\n# FILE TYPE = CIS\r\n%1|11|||D\r\n").arg(cow1), QStringLiteral("CDL"),
         {"EarTag", "Code", "Ckd"},
         {"UK100001|11|"}},
        {"no type line is a CIS file; unknown numbers and words show question marks",
         QStringLiteral("# LSIDNo|Add Info 1|Add Info 2|Add Info 3|Reason\r\n%1|7|Odd line||X\r\n999999|8|||D\r\nABC|9|||N\r\n")
             .arg(cow1),
         QStringLiteral("CIS"),
         {"EarTag", "Code", "Line No.", "Warning", "Reason", "Ckd"},
         {"??????|??????|8||Duplicate Code|", "??????|??????|9||Non-Numeric Code|", "UK100001|11|7|Odd line||"}},
        {"a missing file is an empty CIS list", QString(), QStringLiteral("CIS"), {}, {}},
    };
    const QString file = home.filePath(QStringLiteral("Rejected.LOG"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        if (!c.text.isEmpty()) ASSERT_NO_FATAL_FAILURE(writeText(file, c.text));
        auto f = screenOn(file);
        EXPECT_EQ(f->RejectedFileType(), c.type);
        if (c.rows.isEmpty()) {
            EXPECT_EQ(f->flexReport->Rows(), 2);
            EXPECT_TRUE(f->flexReport->TextMatrix(1, 1).contains(QStringLiteral("No Records Found")))
                << f->flexReport->TextMatrix(1, 1).toStdString();
            EXPECT_EQ(shownHeadings(*f->flexReport), QStringList({"EarTag", "Code", "Line No.", "Warning", "Reason", "Ckd"}));
        } else {
            EXPECT_EQ(shownHeadings(*f->flexReport), c.headings);
            EXPECT_EQ(shownRows(*f->flexReport), c.rows);
        }
        forms::Unload(*f);
    }
}

// The export writes its log in the code page, and the list reads it so:
// a warning whose letters happen to form another encoding's ("\u00C9\u2019")
// shows as it was written.
TEST_F(AmendScreenRejectedAnimals, TheLogIsReadInTheCodePageItIsWrittenIn)
{
    const QString file = home.filePath(QStringLiteral("Rejected.LOG"));
    const QString warning = QStringLiteral("JOS\u00C9\u2019S FARM");
    os::replaceFile(file, vb::ToCp1252(QStringLiteral("# FILE TYPE = CIS\r\n%1|7|%2||W\r\n").arg(idOf("UK100001")).arg(warning)));
    auto f = screenOn(file);
    EXPECT_EQ(shownRows(*f->flexReport), QStringList{QStringLiteral("UK100001|11|7|") + warning + QStringLiteral("||")});
    forms::Unload(*f);
}

// The keys of the list: Enter, F2 and F3 only beep (there is nothing to
// amend), F8 does nothing; the list does not sort.
TEST_F(AmendScreenRejectedAnimals, TheKeysThatAmendOnlyBeep)
{
    const QString file = home.filePath(QStringLiteral("Rejected.LOG"));
    ASSERT_NO_FATAL_FAILURE(writeText(file, QStringLiteral("%1|11|||N\r\n").arg(idOf("UK100001"))));
    ScreenDialogs dialogs;
    QString before, after;
    int beepsByKeys = 0;
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        forms::FlexGrid& grid = *f.flexReport;
        before = shownRows(grid).join(u'\n');
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, f.ColOf(QStringLiteral("LSMgtCode"))));
        beeps = 0;
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_F2, Qt::Key_F3, Qt::Key_F8}) xavtest::Press(grid.widget(), k);
        beepsByKeys = beeps;
        ASSERT_TRUE(xavtest::ClickCell(grid, 0, f.ColOf(QStringLiteral("LSEarTag"))));
        after = shownRows(grid).join(u'\n');
        xavtest::Click(f.cmdAbandon);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("REJ");
    args.strType = QStringLiteral("B");
    args.strFileName = file;
    EXPECT_FALSE(frmGenericAmendScreenShow(args, nullptr));
    EXPECT_EQ(beepsByKeys, 3);
    EXPECT_EQ(before, after);
}

// ---- Set-up -------------------------------------------------------------------------

class AmendScreenOnABlankDataSet : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("PC1");
        xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 30);
        xavora::g->g_strCurSymbol = QStringLiteral("£");
        xavora::g->strCurFormat = QStringLiteral("#,##0.00");
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        ulvanimals::g.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    std::unique_ptr<frmGenericAmendScreen> loaded()
    {
        auto f = std::make_unique<frmGenericAmendScreen>();
        forms::Load(*f);
        return f;
    }
    int beeps = 0;
};

// Every list of the screen is in this build; a code the screen does not
// know is refused with 88001.
TEST_F(AmendScreenOnABlankDataSet, UnknownCodesAreRefused)
{
    auto f = loaded();
    try {
        f->frmGenericAmendScreenSetUpParams(QStringLiteral("XYZ"), QStringLiteral("B"), vb::Variant(), nullptr);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 88001);
        EXPECT_EQ(e.Description(), QStringLiteral("Unknown Report Type"));
        EXPECT_EQ(e.Source(), QStringLiteral("frmGenericAmendScreenSetUpParams"));
    }
}

// ---- The customer list for labels ---------------------------------------------------

class AmendScreenCustomerLabels : public AmendScreenOnABlankDataSet {
protected:
    void SetUp() override
    {
        AmendScreenOnABlankDataSet::SetUp();
        Run(QStringLiteral("DELETE FROM Customers"));
        customer(11, "Hill Top Farm", "C", "030", "Yorks", "YO1 1AA", "Dairy farm", 0);
        customer(12, "Low Carr Vets", "S", "010", "Lancs", "LA2 2BB", "Our vets", 0);
        customer(13, "Hill Top Deliveries", "C", "040", "Yorks", "YO1 9ZZ", "", 11);
        customer(14, "O'Neil Feeds", "S", "020", "Yorks", "YO3 3CC", "Farmer's own mill", 0);
    }
    void customer(long id, const char* name, const char* type, const char* seq, const char* county, const char* postCode,
                  const char* comment, long parent)
    {
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq, NACounty, NAPostCode, NAComment, "
                           "NAParent, NAName) VALUES (%1, %2, '%3', '%4', '%5', '%6', %7, %8, 'Contact %1')")
                .arg(id)
                .arg(ulvshared::SqlQuote(QString::fromLatin1(name)), QLatin1String(type), QLatin1String(seq),
                     QLatin1String(county), QLatin1String(postCode), ulvshared::SqlQuote(QString::fromLatin1(comment)))
                .arg(parent));
    }
    static QStringList names(const jet::RecordsetPtr& rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QStringLiteral("Customer")).Value());
        return out;
    }
};

// The filters, each left out when empty: a type letter within the record
// types, the county and the postcode as patterns (a postcode that is no
// pattern sought as written), a word anywhere in the comment, its letters
// as themselves; a quote in what is typed is searched for as typed.  A delivery
// address shows its parent's name.
TEST_F(AmendScreenCustomerLabels, TheFiltersNarrowTheListInSequenceOrder)
{
    struct Case {
        const char* type;
        const char* county;
        const char* postCode;
        const char* comment;
        QStringList expected;
    };
    const Case cases[] = {
        {"", "", "", "", {"Low Carr Vets", "O'Neil Feeds", "Hill Top Farm", "Hill Top Farm"}},
        {"C", "", "", "", {"Hill Top Farm", "Hill Top Farm"}},
        {"", "Lancs", "", "", {"Low Carr Vets"}},
        {"", "", "YO1*", "", {"Hill Top Farm", "Hill Top Farm"}},
        {"", "", "YO? #*", "", {"O'Neil Feeds", "Hill Top Farm", "Hill Top Farm"}},
        {"", "", "LA2 [", "", {}},
        {"", "", "", "own [mill", {}},
        {"", "", "", "Dairy*", {}},
        {"", "", "", "farm", {"O'Neil Feeds", "Hill Top Farm"}},
        {"", "", "", "Farmer's", {"O'Neil Feeds"}},
        {"S", "Yorks", "", "mill", {"O'Neil Feeds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.county + "/" + c.postCode + "/" + c.comment);
        EXPECT_EQ(names(frmGenericAmendScreen::LoadCustomerList(QString::fromLatin1(c.type), QString::fromLatin1(c.county),
                                                                 QString::fromLatin1(c.postCode),
                                                                 QString::fromUtf8(c.comment))),
                  c.expected);
    }
}

// A user narrows the list by postcode, ticks a customer, opens the delivery
// address (its parent's record on the customer form, on the delivery
// addresses), renames the business there and commits, and finds the new name
// listed with the tick kept after the reload; Escape in a list box does not
// close the screen; Print Screen previews the list and hides the screen.
TEST_F(AmendScreenCustomerLabels, TheListIsNarrowedTickedAndKeepsItsTicksWhenACustomerIsChanged)
{
    // Delivery addresses are kept (the customer form shows their page).
    const QString options = xavora::g->g_strOptionsDataMax;
    QString withDelivery(60, QLatin1Char('0'));
    withDelivery[51] = QLatin1Char('1');
    xavora::g->g_strOptionsDataMax = withDelivery;
    struct RestoreOptions {
        QString was;
        ~RestoreOptions() { xavora::g->g_strOptionsDataMax = was; }
    } restore{options};
    long openedNAID = 0;
    QString openedPage, openedName;
    ScreenDialogs dialogs;
    dialogs.forms[QStringLiteral("frmCustDetail")] = [&](forms::Form& shown) {
        auto& d = static_cast<frmCustDetail&>(shown);
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        openedName = d.txtNABusName->Text();
        openedNAID = Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = ") + ulvshared::SqlQuote(openedName));
        if (forms::Tab* tab = d.tabCustomer->SelectedItem()) openedPage = tab->Key();
        ASSERT_TRUE(xavtest::ClickTab(*d.tabCustomer, QStringLiteral("ADD")));
        ASSERT_TRUE(xavtest::Click(d.txtNABusName));
        QTest::keyClick(d.txtNABusName->widget(), Qt::Key_End);
        xavtest::Type(d.txtNABusName, QStringLiteral(" Ltd"));
        ASSERT_TRUE(xavtest::Click(d.cmdCommit));
    };
    QStringList afterPostCode, afterReload, tagsAfterReload;
    QString frame, commitCaption;
    bool openAfterEscape = false, hiddenByPreview = false;
    long previewTicks = -1;
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        frame = f.fraEventSelection2->Caption();
        commitCaption = f.cmdCommit->Caption();
        forms::FlexGrid& grid = *f.msgReport;
        ASSERT_TRUE(xavtest::Click(f.txtPostCode));
        xavtest::Type(f.txtPostCode, QStringLiteral("YO1*"));
        xavtest::Press(f.txtPostCode->widget(), Qt::Key_Tab);
        afterPostCode = shownRows(grid);
        // The delivery address (the second row) ticked, then opened with F8.
        ASSERT_TRUE(xavtest::ClickCell(grid, 2, f.ColOf(QStringLiteral("TAG"))));
        ASSERT_TRUE(xavtest::ClickCell(grid, 2, f.ColOf(QStringLiteral("Customer"))));
        xavtest::Press(grid.widget(), Qt::Key_F8);
        // A window manager gives the screen back its activation when the
        // customer form closes; the offscreen platform leaves that to us.
        EXPECT_TRUE(f.Visible());
        f.window()->activateWindow();
        ASSERT_TRUE(xavtest::WaitUntilActive(f));
        afterReload = shownRows(grid);
        for (long r = 1; r < grid.Rows(); ++r) tagsAfterReload << grid.TextMatrix(r, f.ColOf(QStringLiteral("TAGTEXT")));
        xavtest::KeepScreenPicture(f, QStringLiteral("frmGenericAmendScreen_customers.png"));
        ASSERT_TRUE(xavtest::Click(f.cboCounty));
        xavtest::Press(f.cboCounty->widget(), Qt::Key_Escape);
        openAfterEscape = f.Loaded() && f.Visible();
        dialogs.forms[QStringLiteral("rptGenericReport")] = [&](forms::Form&) {};
        ASSERT_TRUE(xavtest::Click(f.cmdPrint));
        hiddenByPreview = !f.Visible();
        for (forms::Form* form : forms::Form::Forms())
            if (form->Name() == QLatin1String("rptGenericReport") && form->Visible()) {
                if (auto* d = dynamic_cast<rptGenericGridDesigner*>(form)) previewTicks = d->TickCount();
                xavtest::KeepScreenPicture(*form, QStringLiteral("frmGenericAmendScreen_customers_preview.png"));
                forms::Unload(*form);
            }
        if (f.Loaded()) forms::Unload(f);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("LBR");
    args.strType = QStringLiteral("B");
    frmGenericAmendScreenShow(args, nullptr);

    EXPECT_EQ(frame, QStringLiteral("Show Customers With - "));
    EXPECT_EQ(commitCaption, QStringLiteral("&Print Labels"));
    ASSERT_EQ(afterPostCode.size(), 2) << dialogs.all().toStdString();
    EXPECT_TRUE(afterPostCode[0].startsWith(QStringLiteral("|Hill Top Farm|Contact 11"))) << afterPostCode[0].toStdString();
    EXPECT_TRUE(afterPostCode[1].startsWith(QStringLiteral("|Hill Top Farm|Contact 13"))) << afterPostCode[1].toStdString();
    EXPECT_EQ(openedName, QStringLiteral("Hill Top Farm"));
    EXPECT_EQ(openedNAID, 11) << "the delivery address opens its parent";
    EXPECT_EQ(openedPage, QStringLiteral("DELADD"));
    EXPECT_EQ(Text(QStringLiteral("SELECT NABusName FROM Customers WHERE NAID = 11")), QStringLiteral("Hill Top Farm Ltd"));
    ASSERT_EQ(afterReload.size(), 2);
    EXPECT_TRUE(afterReload[1].startsWith(QStringLiteral("|Hill Top Farm Ltd|Contact 13"))) << afterReload[1].toStdString();
    EXPECT_EQ(tagsAfterReload, QStringList({"N", "Y"})) << "the tick kept over the reload";
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    EXPECT_TRUE(openAfterEscape) << "Escape in a list box leaves the screen open";
    EXPECT_TRUE(hiddenByPreview);
    EXPECT_EQ(previewTicks, 1);
}

// Print Labels: the label options asked, then every listed customer put on
// the label list once per copy when none is ticked, or only the ticked ones;
// the label run started (on a data set with no label printer it says so).
TEST_F(AmendScreenCustomerLabels, PrintLabelsListsTheTickedOrEveryCustomerOncePerCopy)
{
    ScreenDialogs dialogs;
    QStringList listed[2];
    dialogs.forms[QStringLiteral("frmGetParams")] = [](forms::Form& shown) {
        auto& p = static_cast<frmGetParams&>(shown);
        p.txtParamTwo->Text(QStringLiteral("2"));
        p.cmdCommit->Value(true);
    };
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        auto list = [] {
            QStringList out;
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT NAID FROM TEMP_NAID_LISTPC1 ORDER BY NAID"),
                                                                      jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(0L).Value());
            return out;
        };
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        listed[0] = list();
        forms::FlexGrid& grid = *f.msgReport;
        for (long r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, f.ColOf(QStringLiteral("NAID"))) == QLatin1String("12"))
                ASSERT_TRUE(xavtest::ClickCell(grid, r, f.ColOf(QStringLiteral("TAG"))));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        listed[1] = list();
        xavtest::Click(f.cmdAbandon);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("LBR");
    args.strType = QStringLiteral("B");
    frmGenericAmendScreenShow(args, nullptr);
    EXPECT_EQ(listed[0].join(u',').toStdString(), "11,11,12,12,13,13,14,14") << dialogs.all().toStdString();
    EXPECT_EQ(listed[1].join(u',').toStdString(), "12,12");
    EXPECT_EQ(dialogs.all().count(QStringLiteral("Show vbModal: frmGetParams")), 2);
    EXPECT_EQ(dialogs.all().count(QStringLiteral("Can not be located")), 2) << dialogs.all().toStdString();
}

// ---- Registration confirmations ------------------------------------------------------

class AmendScreenConfirmations : public AmendScreenOnABlankDataSet {
protected:
    void SetUp() override
    {
        AmendScreenOnABlankDataSet::SetUp();
        animal(201, "UK9 000201", "C");
        animal(202, "UK9 000202", "H");
        animal(203, "UK9 000203", "C");
        Run("INSERT INTO MoveRegTransactions (MRTTID, MRTRID) VALUES ('T1', 'R1')");
        Run("INSERT INTO MoveRegTransactions (MRTTID, MRTRID) VALUES ('T3', 'R1')");
        Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
            "MoveRegStatus) VALUES (601, 'B1', 201, 'M', 'B', #01/01/2022#, 'BE', 'T1', 0)");
        Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, "
            "MoveRegTID2, MoveRegStatus2) VALUES (603, 'B1', 203, 'M', 'Z', #05/01/2024#, 'ZD', 'T3', 0)");
    }
    void animal(long id, const char* tag, const char* sex)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSMgtCode) VALUES ('B1', %1, '%2', "
                           "'%3', #01/01/2022#, '%4')")
                .arg(id)
                .arg(QLatin1String(tag), QLatin1String(sex))
                .arg(id % 100));
    }
};

// The user picks the status of confirmation R1's registrations: all passed
// or all failed tick every row (ticks or crosses) and enable Commit, with
// no ticking by hand; some failed leaves the rows to tick and Commit follows
// the count typed; choosing the applied status again changes nothing.
TEST_F(AmendScreenConfirmations, TheStatusTicksTheRowsAndTheCountDecidesCommit)
{
    ScreenDialogs dialogs;
    struct Seen {
        QString count, heading;
        QStringList tags;
        bool commit = false, countEnabled = false;
    };
    std::map<QString, Seen> seen;
    QStringList rows;
    QString idShown;
    QStringList headings;
    bool fileRowTicked = true;
    bool commitSomeNoneTagged = false, commitOneTaggedCountZero = true, commitOneTaggedCountOne = false;
    QString countAfterSameStatus;
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        idShown = f.cboConfirmationID->Text();
        forms::FlexGrid& grid = *f.msgReport;
        rows = shownRows(grid);
        const long tag = f.ColOf(QStringLiteral("Tag")), text = f.ColOf(QStringLiteral("TagText"));
        auto look = [&](const QString& status) {
            Seen s;
            s.count = f.txtNoFailed->Text();
            s.heading = grid.TextMatrix(0, tag);
            for (long r = 1; r < grid.Rows(); ++r) s.tags << grid.TextMatrix(r, text);
            s.commit = f.cmdCommit->Enabled();
            s.countEnabled = f.txtNoFailed->Enabled();
            seen[status] = s;
        };
        headings = shownHeadings(grid);
        for (const char* status : {"All Passed", "All Failed"}) {
            chooseIn(f.cboPassFail, QString::fromLatin1(status));
            ASSERT_TRUE(xavtest::ClickCell(grid, 3, tag));   // tagging is off: no change
            look(QString::fromLatin1(status));
        }
        chooseIn(f.cboPassFail, QStringLiteral("Some Failed"));
        look(QStringLiteral("Some Failed"));
        commitSomeNoneTagged = f.cmdCommit->Enabled();
        // The file's own row takes no tick.
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, tag));
        fileRowTicked = f.cmdCommit->Enabled() != commitSomeNoneTagged || grid.TextMatrix(1, text) == QLatin1String("Y");
        ASSERT_TRUE(xavtest::ClickCell(grid, 3, tag));
        commitOneTaggedCountZero = f.cmdCommit->Enabled();
        ASSERT_TRUE(xavtest::Click(f.txtNoFailed));
        if (QWidget* w = xavtest::FocusIn(f.txtNoFailed->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtNoFailed, QStringLiteral("1"));
        commitOneTaggedCountOne = f.cmdCommit->Enabled();
        xavtest::KeepScreenPicture(f, QStringLiteral("frmGenericAmendScreen_confirmations.png"));
        chooseIn(f.cboPassFail, QStringLiteral("Some Failed"));
        countAfterSameStatus = f.txtNoFailed->Text();
        xavtest::Click(f.cmdAbandon);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("APHIS");
    args.strType = QStringLiteral("B");
    frmGenericAmendScreenShow(args, nullptr);

    EXPECT_EQ(idShown, QStringLiteral("R1"));
    // The file's row with its transaction id, a blank row, then its animals
    // with the dates of their events; births and deaths together keep the
    // heading "Date of Event".
    EXPECT_EQ(headings, QStringList({"Animal No.", "Date of Event", "Pass"}));
    EXPECT_EQ(rows, QStringList({"File Id:|T1|", "||", "UK9 000201|01/01/2022|", "UK9 000203|01/05/2024|"}))
        << dialogs.all().toStdString();
    EXPECT_FALSE(fileRowTicked);
    EXPECT_EQ(seen[QStringLiteral("All Passed")].count, QStringLiteral("None"));
    EXPECT_EQ(seen[QStringLiteral("All Passed")].heading, QStringLiteral("Pass"));
    EXPECT_EQ(seen[QStringLiteral("All Passed")].tags, QStringList({"", "", "Y", "Y"}));
    EXPECT_TRUE(seen[QStringLiteral("All Passed")].commit);
    EXPECT_FALSE(seen[QStringLiteral("All Passed")].countEnabled);
    EXPECT_EQ(seen[QStringLiteral("All Failed")].count, QStringLiteral("All"));
    EXPECT_EQ(seen[QStringLiteral("All Failed")].heading, QStringLiteral("Fail"));
    EXPECT_EQ(seen[QStringLiteral("All Failed")].tags, QStringList({"", "", "Y", "Y"}));
    EXPECT_EQ(seen[QStringLiteral("Some Failed")].count, QStringLiteral("0"));
    EXPECT_EQ(seen[QStringLiteral("Some Failed")].tags, QStringList({"", "", "N", "N"}));
    EXPECT_TRUE(seen[QStringLiteral("Some Failed")].countEnabled);
    EXPECT_TRUE(commitSomeNoneTagged) << "no failed rows and a count of 0 agree";
    EXPECT_FALSE(commitOneTaggedCountZero);
    EXPECT_TRUE(commitOneTaggedCountOne);
    EXPECT_EQ(countAfterSameStatus, QStringLiteral("1")) << "the status applied last is not applied again";
}

// Commit of "Some Failed" with the birth ticked as failed: the birth is ready
// to be sent again without its transaction, the death confirmed with its
// own; nothing is left to confirm and the screen closes, the lock free.
TEST_F(AmendScreenConfirmations, CommitRecordsTheOutcomeOfEachFileAndClosesWhenNoneWait)
{
    ScreenDialogs dialogs;
    bool closed = false;
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        forms::FlexGrid& grid = *f.msgReport;
        chooseIn(f.cboPassFail, QStringLiteral("Some Failed"));
        long birthRow = -1;
        for (long r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, f.ColOf(QStringLiteral("LSIDNo"))) == QLatin1String("201")) birthRow = r;
        ASSERT_GT(birthRow, 0);
        ASSERT_TRUE(xavtest::ClickCell(grid, birthRow, f.ColOf(QStringLiteral("Tag"))));
        ASSERT_TRUE(xavtest::Click(f.txtNoFailed));
        if (QWidget* w = xavtest::FocusIn(f.txtNoFailed->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtNoFailed, QStringLiteral("1"));
        ASSERT_TRUE(f.cmdCommit->Enabled());
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        closed = !f.Loaded();
        if (f.Loaded()) xavtest::Click(f.cmdAbandon);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("APHIS");
    args.strType = QStringLiteral("B");
    frmGenericAmendScreenShow(args, nullptr);
    auto text = [this](const QString& sql) {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        return (vb::NzStr(rs->Fields(0L).Value()) + u'/' + vb::NzStr(rs->Fields(1L).Value())).toStdString();
    };
    EXPECT_EQ(text(QStringLiteral("SELECT MoveRegStatus, MoveRegTID FROM Movements WHERE MoveID = 601")), "0/");
    EXPECT_EQ(text(QStringLiteral("SELECT MoveRegStatus2, MoveRegTID2 FROM Movements WHERE MoveID = 603")), "4/T3");
    EXPECT_TRUE(closed) << dialogs.all().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Control WHERE Trim(Nz(CFUserLock, '')) <> ''")), 0);
}

// A file of births alone heads its dates "Date Of Birth"; with nothing to
// confirm the grid says so and Commit stays off.
TEST_F(AmendScreenConfirmations, TheDateHeadingNamesTheEventAndAnEmptyListSaysSo)
{
    struct Case { const char* clear; const char* heading; const char* rows; bool commit; };
    const Case cases[] = {
        {"DELETE FROM Movements WHERE MoveID = 603", "Date Of Birth", "File Id:|T1|,||,UK9 000201|01/01/2022|", true},
        {"DELETE FROM Movements", "",
         "No Registrations to Confirm|No Registrations to Confirm|No Registrations to Confirm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        Run(QString::fromLatin1(c.clear));
        ScreenDialogs dialogs;
        QStringList headings, rows;
        bool commit = true;
        dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
            auto& f = static_cast<frmGenericAmendScreen&>(shown);
            (void)xavtest::WaitUntilActive(f);
            chooseIn(f.cboPassFail, QStringLiteral("All Passed"));
            headings = shownHeadings(*f.msgReport);
            rows = shownRows(*f.msgReport);
            commit = f.cmdCommit->Enabled();
            xavtest::Click(f.cmdAbandon);
        };
        frmGenericAmendScreenArgs args;
        args.strMode = QStringLiteral("APHIS");
        args.strType = QStringLiteral("B");
        frmGenericAmendScreenShow(args, nullptr);
        if (*c.heading) EXPECT_TRUE(headings.contains(QString::fromLatin1(c.heading))) << headings.join(u'|').toStdString();
        EXPECT_EQ(rows.join(u','), QString::fromLatin1(c.rows)) << dialogs.all().toStdString();
        EXPECT_EQ(commit, c.commit);
    }
}

// ---- Passport receipts --------------------------------------------------------------

// The confirmed applications in application order: the date of the
// transaction id, or the movement's date when it has none; Commit only when
// the count typed equals the rows ticked and is above 0.
TEST_F(AmendScreenConfirmations, PassportsReceivedAreTickedAndCounted)
{
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (701, 'B1', 202, 'M', 'B', #01/02/2024#, 'BE', '20240315001', 1)");
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (702, 'B1', 201, 'M', 'B', #01/10/2024#, 'BE', '', 1)");
    ScreenDialogs dialogs;
    QStringList rows, headings;
    bool commitZero = true, commitTickedZero = true, commitTickedOne = false, countBoxShown = false;
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        forms::FlexGrid& grid = *f.msgReport;
        rows = shownRows(grid);
        headings = shownHeadings(grid);
        countBoxShown = f.txtNoFailed->Visible() && !f.cboPassFail->Visible();
        commitZero = f.cmdCommit->Enabled();
        ASSERT_TRUE(xavtest::ClickCell(grid, 2, f.ColOf(QStringLiteral("Tag"))));
        commitTickedZero = f.cmdCommit->Enabled();
        ASSERT_TRUE(xavtest::Click(f.txtNoFailed));
        if (QWidget* w = xavtest::FocusIn(f.txtNoFailed->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtNoFailed, QStringLiteral("1"));
        commitTickedOne = f.cmdCommit->Enabled();
        xavtest::KeepScreenPicture(f, QStringLiteral("frmGenericAmendScreen_passports.png"));
        xavtest::Click(f.cmdAbandon);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("PREC");
    args.strType = QStringLiteral("B");
    frmGenericAmendScreenShow(args, nullptr);
    EXPECT_EQ(headings, QStringList({"EarTag", "Code", "Date", "Method", "Received"}));
    EXPECT_EQ(rows, QStringList({"UK9 000201|1|10/01/2024|Passport Applied For|",
                                 "UK9 000202|2|15/03/2024|Passport Applied For|"}))
        << dialogs.all().toStdString();
    EXPECT_TRUE(countBoxShown);
    EXPECT_FALSE(commitZero);
    // The choices the passport list understands: each application date and the two kinds.
    frmGenericAmendScreen f;
    QStringList choices;
    for (auto rs = f.LoadPassportApplicationDates(); !rs->EOF_(); rs->MoveNext())
        choices << vb::NzStr(rs->Fields(QStringLiteral("ApplyDate")).Value());
    EXPECT_EQ(choices.size(), 4) << choices.join(u',').toStdString();
    EXPECT_TRUE(choices.contains(QStringLiteral("All CPP12")) && choices.contains(QStringLiteral("All Passport Application")));
    EXPECT_FALSE(commitTickedZero);
    EXPECT_TRUE(commitTickedOne);
}

// The ticked application marked as received on the passport date: a
// passport event for an application by passport; the other row stays listed.
TEST_F(AmendScreenConfirmations, CommitMarksTheTickedPassportsReceived)
{
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (701, 'B1', 202, 'M', 'B', #01/02/2024#, 'BE', '20240315001', 1)");
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (702, 'B1', 201, 'M', 'B', #01/10/2024#, 'BE', '', 1)");
    ScreenDialogs dialogs;
    QStringList rowsAfter;
    dialogs.forms[QStringLiteral("frmGenericAmendScreen")] = [&](forms::Form& shown) {
        auto& f = static_cast<frmGenericAmendScreen&>(shown);
        (void)xavtest::WaitUntilActive(f);
        forms::FlexGrid& grid = *f.msgReport;
        ASSERT_TRUE(xavtest::ClickCell(grid, 2, f.ColOf(QStringLiteral("Tag"))));
        ASSERT_TRUE(xavtest::Click(f.txtNoFailed));
        if (QWidget* w = xavtest::FocusIn(f.txtNoFailed->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtNoFailed, QStringLiteral("1"));
        f.dtpPassportDate->Value(vb::Variant(vb::DateSerial(2024, 6, 20)));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        ASSERT_TRUE(f.Loaded()) << "one application is left";
        rowsAfter = shownRows(grid);
        xavtest::Click(f.cmdAbandon);
    };
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("PREC");
    args.strType = QStringLiteral("B");
    frmGenericAmendScreenShow(args, nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseLSID = 202 AND UseType = 'S' AND UseSubType = 'P' "
                                    "AND UseDate = #06/20/2024#")),
              1)
        << dialogs.all().toStdString();
    EXPECT_EQ(rowsAfter, QStringList({"UK9 000201|1|10/01/2024|Passport Applied For|"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Control WHERE Trim(Nz(CFUserLock, '')) <> ''")), 0);
}

TEST(AmendScreenPassportChoice, TheCPP12ChoiceGivesTheQueryFlags)
{
    struct Case {
        const char* choice;
        bool inc, only;
    } cases[] = {{"All CPP12", false, true}, {"ALL PASSPORT APPLICATION", false, false}, {"", true, false}, {"15/03/2024", true, false}};
    for (const Case& c : cases) {
        bool inc = false, only = false;
        frmGenericAmendScreen::PassportChoiceFlags(QString::fromLatin1(c.choice), inc, only);
        EXPECT_EQ(inc, c.inc) << c.choice;
        EXPECT_EQ(only, c.only) << c.choice;
    }
}

// ---- The shell -----------------------------------------------------------------------

// The walk checks every enabled, visible control before the one that gets
// the focus; a control outside the order (the premium's choices) checks the
// whole list; a list another form filled is rebuilt first.
TEST_F(AmendScreenCustomerLabels, TheValidationWalkChecksThePrecedingControlsAndRebuildsAnotherFormsList)
{
    auto f = loaded();
    ASSERT_TRUE(f->frmGenericAmendScreenSetUpParams(QStringLiteral("LBR"), QStringLiteral("B"), vb::Variant(), nullptr));
    // The type box: the short list with delivery addresses, "ANY" first.
    QStringList types;
    for (int i = 0; i < f->cboCusType->ListCount(); ++i) types << f->cboCusType->List(i);
    EXPECT_EQ(types.join(u',').toStdString(),
              "ANY,Keeps,Consultant,Businesses,Operators,Christmas Card List,Miscellaneous,Livestock Hiring,Delivery Address");
    auto& g = *xavora::g;
    g.ValidationObjList = nullptr;
    g.ValidationObjList->Add(vb::Variant(QStringLiteral("txtOther")));
    g.strCurValidationList = QStringLiteral("frmOther");
    f->Show();
    f->cboCounty->Text(QStringLiteral("Nowhere"));
    beeps = 0;
    EXPECT_FALSE(f->ValidatePrecedingControls(f->txtPostCode));
    EXPECT_EQ(beeps, 1) << "the unknown county";
    EXPECT_EQ(g.strCurValidationList, QStringLiteral("frmGenericAmendScreen"));
    EXPECT_GT(g.ValidationObjList->Count(), 50);
    beeps = 0;
    EXPECT_TRUE(f->ValidatePrecedingControls(f->cboCounty)) << "the county stands after the type";
    f->cboCusType->Text(QStringLiteral("Nobody"));
    beeps = 0;
    EXPECT_FALSE(f->ValidatePrecedingControls(f->optTotal));
    EXPECT_EQ(beeps, 2) << "every failing control beeps, the walk goes on";
    forms::Unload(*f);
    EXPECT_TRUE(g.strCurValidationList.isEmpty());
}

// Activation puts the focus on the control the set-up chose once, not when
// it has been disabled meanwhile; an entry amended on another screen while
// this one was behind it reloads the list.
TEST_F(AmendScreenCustomerLabels, ActivationFocusesTheChosenControlOnceAndReloadsAfterAnAmendment)
{
    auto f = loaded();
    ASSERT_TRUE(f->frmGenericAmendScreenSetUpParams(QStringLiteral("LBR"), QStringLiteral("B"), vb::Variant(), nullptr));
    const long rowsBefore = f->msgReport->Rows();
    f->msgReport->Enabled(false);
    f->Show();
    (void)xavtest::WaitUntilActive(*f);
    EXPECT_NE(QApplication::focusWidget(), f->msgReport->viewport());
    EXPECT_FALSE(f->msgReport->widget()->hasFocus() || f->msgReport->viewport()->hasFocus());
    f->msgReport->Enabled(true);
    customer(15, "New Neighbour", "C", "050", "Yorks", "YO9 9AA", "", 0);
    xavora::g->g_strLastAmendedItem = QStringLiteral("New Neighbour");
    f->Activate();
    EXPECT_FALSE(f->msgReport->widget()->hasFocus()) << "the chosen control is forgotten";
    EXPECT_EQ(f->msgReport->Rows(), rowsBefore + 1);
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmGenericAmendScreen"));
    forms::Unload(*f);
}

// ---- The other lists' layouts ---------------------------------------------------------

class AmendScreenOtherLists : public AmendScreenOnABlankDataSet {
protected:
    // A list of rows with the columns given, set as the grid's recordset.
    void rowsOf(frmGenericAmendScreen& f, const QString& columns, const QStringList& rows,
                const QString& table = QStringLiteral("TestRows"))
    {
        Run(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + columns + QStringLiteral(")"));
        for (const QString& r : rows) Run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (") + r + QStringLiteral(")"));
        f.SetGridRecordset(xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM ") + table, jet::dbOpenSnapshot));
    }
    static long footRows(const forms::FlexGrid& grid, long marker)
    {
        long n = 0;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) n += grid.RowData(r) == marker;
        return n;
    }
};

TEST_F(AmendScreenOtherLists, StandingOrdersTotalTheirAmountsAndKeepOneTotalLineOverSorts)
{
    auto f = loaded();
    f->SetTypeForLayout(QStringLiteral("APS"), QStringLiteral("B"));
    rowsOf(*f,
           QStringLiteral("InvID LONG, T TEXT(5), N TEXT(30), F TEXT(10), FS LONG, D TEXT(10), DS LONG, R TEXT(10), "
                          "Nm TEXT(5), Cst TEXT(5), Net TEXT(10), VAT TEXT(10), Gross TEXT(10)"),
           {QStringLiteral("1, 'S', 'Feed', 'Monthly', 1, '01/07/2024', 45474, 'A', 'E1', '', '100.50', '20.10', '120.60'"),
            QStringLiteral("2, 'S', 'Rent', 'Yearly', 12, '01/01/2025', 45658, 'B', 'E2', '', '1000', 'n/a', '1000'")});
    f->FormatStandingOrdersGrid();
    forms::FlexGrid& grid = *f->msgReport;
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.RowData(3), 1);
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("Arithmetic Totals : "));
    EXPECT_EQ(grid.TextMatrix(3, 10), QStringLiteral("1,100.50"));
    EXPECT_EQ(grid.TextMatrix(3, 11), QStringLiteral("20.10")) << "a cell that is no number is left out";
    EXPECT_EQ(grid.TextMatrix(3, 12), QStringLiteral("1,120.60"));
    EXPECT_EQ(grid.TextMatrix(0, 10), QStringLiteral("Net £"));
    f->ulvmsgReport()->SortLinks(QStringLiteral("3,4,5,6"));
    f->Show();
    for (long col : {3L, 5L, 3L}) {
        ASSERT_TRUE(xavtest::ClickCell(grid, 0, col));
        EXPECT_EQ(footRows(grid, 1), 1);
        EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1) << "the total line at the foot";
    }
    forms::Unload(*f);
    // An empty list: no totals line, no merged heading.
    auto empty = loaded();
    empty->SetTypeForLayout(QStringLiteral("APS"), QStringLiteral("B"));
    Run(QStringLiteral("DELETE FROM TestRows"));
    empty->SetGridRecordset(xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM TestRows"), jet::dbOpenSnapshot));
    empty->FormatStandingOrdersGrid();
    EXPECT_EQ(footRows(*empty->msgReport, 1), 0);
    EXPECT_FALSE(empty->msgReport->MergeRow(0));
    forms::Unload(*empty);
}

TEST(AmendScreenStandingOrderDue, TheFrequencyMovesTheDueDate)
{
    const vb::Date inv = vb::DateSerial(2024, 1, 31);
    EXPECT_EQ(frmGenericAmendScreen::NextDueDate(inv, 13), vb::DateSerial(2024, 2, 7)) << "weekly";
    EXPECT_EQ(frmGenericAmendScreen::NextDueDate(inv, 1), vb::DateSerial(2024, 2, 29)) << "monthly";
    EXPECT_EQ(frmGenericAmendScreen::NextDueDate(inv, 6), vb::DateSerial(2024, 7, 31)) << "half yearly";
    EXPECT_EQ(frmGenericAmendScreen::NextDueDate(inv, 12), vb::DateSerial(2025, 1, 31)) << "yearly";
}

// Weekly checks: a reading without a caption has no column and no box; an
// empty list shows only its add-new line and the grid is disabled.  Milk
// prices: simple pricing hides the four other prices and the fat price's
// label becomes the price per litre.
TEST_F(AmendScreenOtherLists, WeeklyChecksAndMilkPricesLayOutTheirReadingsAndAddNewLines)
{
    auto f = loaded();
    f->SetTypeForLayout(QStringLiteral("PSWC"), QStringLiteral("ZR"));
    f->SetPSWCDefaults(QStringList({"Temp", "N", "1", "Moist", "N", "0", "", "", "", "Smell", "T", "0"}) +
                       QStringList(12, QString()));
    f->LoadWeeklyCheckDefaults();
    rowsOf(*f, QStringLiteral("ID LONG, D TEXT(10), DS LONG, S TEXT(20), O TEXT(20), B TEXT(3), R TEXT(3), A TEXT(5), "
                              "B2 TEXT(5), C TEXT(5), D2 TEXT(5), E TEXT(5), F TEXT(5), G TEXT(5), H TEXT(5), Act TEXT(60)"),
           {});
    f->FormatWeeklyChecksGrid();
    f->AddTotalLine();
    forms::FlexGrid& grid = *f->msgReport;
    EXPECT_EQ(grid.ColWidth(9), 0) << "reading C has no caption";
    EXPECT_EQ(grid.ColWidth(7), 820);
    EXPECT_EQ(grid.TextMatrix(0, 10), QStringLiteral("Smell"));
    EXPECT_FALSE(grid.Enabled());
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.RowData(1), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("***Add New Entry***"));
    f->SetDetailFields(true);
    EXPECT_TRUE(f->txtTemp[0]->Enabled());
    EXPECT_FALSE(f->txtTemp[2]->Enabled());
    EXPECT_FALSE(f->cmdPrint->Enabled());
    f->SetDetailFields(false);
    EXPECT_TRUE(f->cmdPrint->Enabled());
    EXPECT_FALSE(f->cmdDelete->Enabled());

    f->SetTypeForLayout(QStringLiteral("MPM"), QStringLiteral("B"));
    f->chkMPSimple->Value(1);
    EXPECT_EQ(f->lblMPPriceFat->Caption(), QStringLiteral("Price £/l"));
    EXPECT_FALSE(f->txtMPProtein->Visible());
    EXPECT_FALSE(f->lblMPComplex[3]->Visible());
    f->chkMPSimple->Value(0);
    EXPECT_EQ(f->lblMPPriceFat->Caption(), QStringLiteral("Fat £/%"));
    EXPECT_TRUE(f->txtMPTrans->Visible());
    forms::Unload(*f);
}

// 'Official' events: sorted by an animal's attribute the grouped columns
// show (the arrow moved to the grouped twin), by date the per-row ones;
// F6 switches the age between days and months in both.
TEST_F(AmendScreenOtherLists, OfficialEventsShowGroupedOrPerRowColumnsByTheSort)
{
    auto f = loaded();
    f->SetTypeForLayout(QStringLiteral("VAB"), QStringLiteral("BD"));
    QStringList cols, values;
    for (int c = 0; c < 31; ++c) {
        cols << QStringLiteral("C%1 TEXT(10)").arg(c);
        values << QStringLiteral("'%1'").arg(c);
    }
    rowsOf(*f, cols.join(u','), {values.join(u',')});
    forms::FlexGrid& grid = *f->msgReport;
    xavora::g->g_blnDaysView = false;
    f->ArrangeOfficialEventsColumns(4, true);
    EXPECT_EQ(grid.ColWidth(4), 0);
    EXPECT_EQ(grid.ColWidth(5), 1430);
    EXPECT_EQ(grid.ColWidth(17), 800) << "months";
    EXPECT_EQ(grid.ColWidth(14), 0);
    EXPECT_TRUE(f->ulvmsgReport()->SortColumn().startsWith(QStringLiteral("5"))) << f->ulvmsgReport()->SortColumn().toStdString();
    f->ArrangeOfficialEventsColumns(27, true);
    EXPECT_EQ(grid.ColWidth(4), 1430);
    EXPECT_EQ(grid.ColWidth(5), 0);
    EXPECT_EQ(grid.ColWidth(16), 800);
    f->Show();
    ASSERT_TRUE(xavtest::Click(f->msgReport));
    xavtest::Press(f->msgReport->widget(), Qt::Key_F6);
    EXPECT_TRUE(xavora::g->g_blnDaysView);
    EXPECT_EQ(grid.ColWidth(14), 800) << "days, grouped again by the remembered sort";
    EXPECT_EQ(grid.ColWidth(17), 0);
    xavora::g->g_blnDaysView = false;
    forms::Unload(*f);
}

// Block amendment: a record and its counter-record (same animal, date and
// days, the quantity negated) are cancelled; a record before the last year
// end never counts.
TEST_F(AmendScreenOtherLists, BlockAmendmentFindsCancelledPairs)
{
    xavora::g->g_dtmLastYE = vb::DateSerial(2024, 3, 31);
    Run(QStringLiteral("CREATE TABLE TestUse (UseID LONG, UseLSID LONG, UseDate DATETIME, UseQtyPerDay DOUBLE, UseDays LONG)"));
    Run(QStringLiteral("INSERT INTO TestUse VALUES (1, 7, #05/01/2024#, 2, 1)"));
    Run(QStringLiteral("INSERT INTO TestUse VALUES (2, 7, #05/01/2024#, -2, 1)"));
    Run(QStringLiteral("INSERT INTO TestUse VALUES (3, 7, #05/01/2024#, 2, 3)"));
    Run(QStringLiteral("INSERT INTO TestUse VALUES (4, 8, #01/01/2024#, 1, 1)"));
    Run(QStringLiteral("INSERT INTO TestUse VALUES (5, 8, #01/01/2024#, -1, 1)"));
    auto f = loaded();
    f->SetTypeForLayout(QStringLiteral("BAU"), QStringLiteral("FA"));
    f->SetEditRecordset(xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM TestUse"), jet::dbOpenSnapshot));
    f->FindCancelledUsages();
    EXPECT_EQ(f->CancelledUsages(), QSet<QString>({"1", "2"}));
    forms::Unload(*f);
}

// The block set of 'official' events: only for one event type; ticked, the
// premium box shows the total of the displayed events' premiums in money
// format (disabled for the passport, which carries none); Abandon returns to
// selection mode with the details empty, "Per Head" chosen and Block Set
// unticked.
TEST_F(AmendScreenOtherLists, TheBlockSetOfOfficialEventsTotalsThePremiumsAndAbandonClearsIt)
{
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseValue) "
                       "VALUES (801, 'BD', 5, 'S', '1', #05/01/2024#, 1010.5)"));
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseValue) "
                       "VALUES (802, 'BD', 6, 'S', '1', #05/02/2024#, 20)"));
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseValue) "
                       "VALUES (803, 'BD', 7, 'S', 'P', #05/03/2024#, 0)"));
    auto f = loaded();
    f->SetTypeForLayout(QStringLiteral("VAB"), QStringLiteral("BD"));
    for (const char* item : {"ALL", "Passport", "First Claim"}) f->cboSelEvent->AddItem(QString::fromLatin1(item));
    struct FilterCase {
        const char* text;
        bool blockSet;
    } filters[] = {{"ALL", false}, {"First Claim", true}, {"Nonsense", false}, {"Passport", true}};
    for (const FilterCase& c : filters) {
        f->cboSelEvent->Text(QString::fromLatin1(c.text));
        f->cboSelEvent_Change();
        EXPECT_EQ(f->chkBlockSet->Enabled(), c.blockSet) << c.text;
    }
    f->SetGridRecordset(xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT UseID, UseDate, UseValue FROM Usage WHERE UseSubType = '1' ORDER BY UseID"), jet::dbOpenSnapshot));
    f->SetDetailFields(false);
    f->chkBlockSet->Value(1);
    EXPECT_TRUE(f->Amending());
    EXPECT_EQ(f->txtPremium->Text(), QStringLiteral("1,030.50"));
    EXPECT_TRUE(f->txtPremium->Enabled());
    EXPECT_TRUE(f->picPremiumType->Visible());
    EXPECT_EQ(f->cboEvent->Text(), QStringLiteral("First Claim"));
    EXPECT_FALSE(f->msgReport->Enabled()) << "the grid is locked";
    EXPECT_FALSE(f->cboSelEvent->Enabled());
    EXPECT_EQ(f->cmdAbandon->Caption(), QStringLiteral("&Abandon"));
    f->cmdAbandon_Click();
    EXPECT_EQ(f->chkBlockSet->Value(), 0);
    EXPECT_FALSE(f->Amending());
    EXPECT_EQ(f->cmdAbandon->Caption(), QStringLiteral("&Exit"));
    EXPECT_TRUE(f->txtPremium->Text().isEmpty());
    EXPECT_TRUE(f->optPerHead->Value());
    EXPECT_TRUE(f->msgReport->Enabled());
    EXPECT_TRUE(f->cboSelEvent->Enabled());

    f->SetGridRecordset(xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT UseID, UseDate, UseValue FROM Usage WHERE UseID = 803"),
                                                           jet::dbOpenSnapshot));
    f->chkBlockSet->Value(1);
    EXPECT_FALSE(f->txtPremium->Enabled()) << "the passport carries no premium";
    EXPECT_EQ(f->cboEvent->Text(), QStringLiteral("Passport"));
    f->chkBlockSet->Value(0);
    forms::Unload(*f);
}

// A standing order's new frequency moves its due date on from its invoice
// date; a frequency that is not in the list leaves it.  A pay date outside
// the current accounting year flashes its year's label in red until it is
// moved back.
TEST_F(AmendScreenOtherLists, TheFrequencyMovesTheDueDateAndAPayDateOutsideTheYearIsFlagged)
{
    auto f = loaded();
    f->SetTypeForLayout(QStringLiteral("APS"), QStringLiteral("B"));
    Run(QStringLiteral("CREATE TABLE TestInv (InvID LONG, InvDate DATETIME)"));
    Run(QStringLiteral("INSERT INTO TestInv VALUES (1, #01/31/2024#)"));
    f->SetEditRecordset(xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM TestInv"), jet::dbOpenSnapshot));
    struct DueCase {
        const char* frequency;
        vb::Date due;
    } dues[] = {{"Weekly", vb::DateSerial(2024, 2, 7)}, {"Half Yearly", vb::DateSerial(2024, 7, 31)},
                {"Fortnightly", vb::DateSerial(2024, 7, 31)}};
    for (const DueCase& c : dues) {
        f->cboSOFrequency->Text(QString::fromLatin1(c.frequency));
        f->cboSOFrequency_Change();
        EXPECT_EQ(vb::CDate(f->dtpSODue->Value()), c.due) << c.frequency;
    }

    xavora::g->g_dtmThisYE = vb::DateSerial(2025, 3, 31);
    xavora::g->g_dtmLastYE = vb::DateSerial(2024, 3, 31);
    xavora::pf->SetPreviousYEDates(vb::DateSerial(2025, 3, 31), vb::DateSerial(2024, 3, 31), QString());
    f->SetTypeForLayout(QStringLiteral("AP"), QStringLiteral("B"));
    f->SetDetailFields(true);
    f->dtpPayDate->Value(vb::Variant(vb::DateSerial(2025, 5, 15)));
    f->dtpPayDate_Change();
    EXPECT_EQ(f->lblPayDateWarn->Caption(), QStringLiteral("*NEXT YR*"));
    EXPECT_TRUE(f->lblPayDateWarn->Visible());
    EXPECT_TRUE(f->tmrPayDateWarn->Enabled());
    f->dtpPayDate->Value(vb::Variant(vb::DateSerial(2024, 6, 1)));
    f->dtpPayDate_Change();
    EXPECT_FALSE(f->lblPayDateWarn->Visible());
    EXPECT_FALSE(f->tmrPayDateWarn->Enabled());
    forms::Unload(*f);
}

// Block amendment: F6 swaps the hectare and acre columns of field records
// only; an event type without items shows "No Eligable Events", and the same
// type chosen again does not list its items again.
TEST_F(AmendScreenOtherLists, BlockAmendmentSwapsSizesForFieldsAndListsTheTypesEvents)
{
    for (const char* stockType : {"BD", "FA"}) {
        SCOPED_TRACE(stockType);
        auto f = loaded();
        f->SetTypeForLayout(QStringLiteral("BAU"), QString::fromLatin1(stockType));
        QStringList cols, values;
        for (int c = 0; c < 4; ++c) {
            cols << QStringLiteral("C%1 TEXT(10)").arg(c);
            values << QStringLiteral("'%1'").arg(c);
        }
        rowsOf(*f, cols.join(u','), {values.join(u',')}, QStringLiteral("TestRows") + QLatin1String(stockType));
        f->SetColumnKey(QStringLiteral("UseSizeHa"), 2);
        f->SetColumnKey(QStringLiteral("UseSizeAc"), 3);
        xavora::g->g_blnAcresView = false;
        f->SetSizeColumns();
        EXPECT_EQ(f->msgReport->ColWidth(2), 700);
        EXPECT_EQ(f->msgReport->ColWidth(3), 0);
        f->Show();
        ASSERT_TRUE(xavtest::Click(f->msgReport));
        xavtest::Press(f->msgReport->widget(), Qt::Key_F6);
        const bool field = stockType[0] == 'F';
        EXPECT_EQ(xavora::g->g_blnAcresView, field);
        EXPECT_EQ(f->msgReport->ColWidth(2), field ? 0 : 700);
        EXPECT_EQ(f->msgReport->ColWidth(3), field ? 700 : 0);
        xavora::g->g_blnAcresView = false;

        f->cboBlockSelEventType->Text(QStringLiteral("ANY"));
        f->LoadBlockEvents(true);
        EXPECT_GT(f->cboBlockSelEvent->ListCount(), 0) << "the items of every type";
        EXPECT_EQ(f->cboBlockSelEvent->Text(), f->cboBlockSelEvent->List(0));
        auto types = VarSet::NewInMemoryList({{"STType", jet::ado::adVarChar, 2}, {"SLGNo", jet::ado::adInteger, 0},
                                              {"FullDescription", jet::ado::adVarChar, 40}});
        VarSet::AddListRow(*types, {vb::Variant(QStringLiteral("ZM")), vb::Variant(999L), vb::Variant(QStringLiteral("Empty Group"))});
        VarSet::ToFirstRow(*types);
        f->SetBlockEventTypes(types);
        f->cboBlockSelEventType->Text(QStringLiteral("Empty Group"));
        f->cboBlockSelEventType_Change();
        EXPECT_EQ(f->cboBlockSelEvent->Text(), QStringLiteral("No Eligable Events"));
        f->cboBlockSelEvent->Text(QStringLiteral("typed"));
        f->cboBlockSelEventType_Change();
        EXPECT_EQ(f->cboBlockSelEvent->Text(), QStringLiteral("typed")) << "the same type: the list stays";
        forms::Unload(*f);
    }
}

} // namespace

} // namespace frmGenericAmendScreen_tests
