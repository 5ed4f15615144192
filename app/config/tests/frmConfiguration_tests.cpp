// The configuration explorer on a new data set: opened from the main screen
// and from a lookup combo, its areas' lists, the item actions and settings,
// the system tools and the set-up pop-up menu.
#include "app/config/frmConfiguration.h"
#include "app/business/customers/frmCustDetail.h"
#include "app/config/frmConfigurationEntry.h"
#include "app/links/farmexport/VirtualFarm.h"
#include "app/backup/frmDataSetChoice.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/chooser/frmGetParamsEntry.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/PrinterDialogInput.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Image.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/vb/Date.h"
#include "platform/os/Path.h"
#include "platform/report/Printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QMenu>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace frmConfiguration_tests {

// Runs the explorer on the data set the base fixture opens. A test gets the form from open(),
// loaded but not shown, or through the main screen as a user would. The helpers take the form as
// an argument, so they work with both.
class frmConfigurationTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        // The handler keeps a pointer to this fixture, as the tick source below does, so TearDown
        // has to remove both before the object goes.
        forms::SetBeepHandler([this] { ++beeps; });
        // A second between the main screen's activations.
        frmIntro::SetTickCountSource([this] { return m_ticks += 1000; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        frmIntro::SetTickCountSource({});
        // An explorer the main screen opened is not held in m_form, so whichever one is registered
        // is unloaded first. m_form is released next, and the base fixture is torn down last, when
        // no form is left that could still use the data set.
        if (forms::Form* f = xavora::ConfigurationExplorer()) forms::Unload(*f);
        m_form.reset();
        MainScreenFixture::TearDown();
    }
    // The explorer as the main screen opens it, without showing it.
    frmConfiguration& open(bool payroll = false)
    {
        // Replaces the form of an earlier open() in the same test, so a reference returned before
        // is dead from here on.
        m_form = std::make_unique<frmConfiguration>();
        forms::Load(*m_form);
        // Empty keys and zeros ask for no particular area or item, which lands on the default area
        // of the mode. Payroll is the one choice left to the caller.
        m_form->frmConfigurationSetUpParams(0, 0, false, 0, QString(), QString(), QString(), QString(), QString(),
                                            payroll);
        return *m_form;
    }
    // Selects an area of that key (added when no area carries it) and fills its list.
    void fillFor(frmConfiguration& f, const QString& key)
    {
        forms::Node* node = nullptr;
        // Item() raises vb::Error for a key that is not in the tree. That is taken as the sign to
        // add the area at the end, so a test can reach a list this tree does not offer.
        try {
            node = f.tvTreeView->Nodes().Item(key);
        } catch (const vb::Error&) {
            node = f.tvTreeView->Nodes().Add(nullptr, forms::tvwLast, key, key);
        }
        f.tvTreeView->SelectedItem(node);
        // Selecting the node from code is not relied on to build the list, so the fill is asked
        // for explicitly.
        f.FillListForSelectedNode(true);
    }
    static QStringList keys(frmConfiguration& f)
    {
        QStringList out;
        // The collection counts from 1 and its last index is Count().
        for (int i = 1; i <= f.lvListView->ListItems().Count(); ++i) out << f.lvListView->ListItems().Item(i)->Key();
        return out;
    }
    // Returns the first sub-item, the value shown beside the caption. The row must exist, because
    // the key is looked up without a check.
    static QString sub(frmConfiguration& f, const QString& key)
    {
        return f.lvListView->ListItems().Item(key)->SubItems(1);
    }
    // An item of a list that no area of this tree fills, added to the list shown.
    static void addItem(frmConfiguration& f, const QString& key, const QString& text)
    {
        // The row gets the icon of amendable rows, so that the item action treats it as one that
        // can be opened.
        f.lvListView->ListItems().Add(0, key, text)->SmallIcon(QStringLiteral("FileAmendable"));
    }
    void select(frmConfiguration& f, const QString& key)
    {
        f.lvListView->SelectedItem(f.lvListView->ListItems().Item(key));
    }
    QString parameter(const QString& name)
    {
        // SqlQuote turns the name into a quoted SQL literal. A parameter that is not stored is
        // compared as an empty string by the tests.
        return Text(QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = ") + ulvshared::SqlQuote(name));
    }
    void setParameter(const QString& name, const QString& value)
    {
        // An empty value sets the third argument as well, after which the parameter counts as not
        // set and the program's own value applies. Passing an empty string is how the tests clear
        // one.
        xavora::pf->Add_Amend_Parameter_Field(name, value, value.isEmpty());
    }

    // Owns the explorer made by open(); it stays empty while a test works through the main screen.
    std::unique_ptr<frmConfiguration> m_form;
    // Counts from zero in each test, since GoogleTest builds a new fixture object for each.
    int beeps = 0;
    qint64 m_ticks = 0;
};

// The way a person goes: Configuration on the main screen, the voluntary
// waiting period amended in its dialog, a CDL export from System Tools, and
// Escape back to the main screen.
TEST_F(frmConfigurationTest, APersonAmendsTheWaitingPeriodAndExportsACDLFromTheMainScreen)
{
    // Cleared so that the list has to show the built-in 45, 50 and 50 days, which are checked
    // further down.
    for (const char* p : {"BMVWP", "BMSrv2PD", "BMAssumePD"}) setParameter(QString::fromLatin1(p), QString());
    // A few cows, the herd's default breed and the semen list the CDL export needs.
    HerdFixture::Options herd;
    // Three cows and one year keep the herd small. Health events and tests are switched off, and
    // the history ends today so that the export has current data.
    herd.cows = 3;
    herd.years = 1;
    herd.healthEvents = false;
    herd.johnesTests = false;
    herd.endDate = xavora::g->g_dtmToday;
    ASSERT_NO_THROW(HerdFixture::BuildHerd(herd));
    // The breed is looked up by its equivalent number, not by a fixed code, and then made the
    // default of stock type B1.
    const QString breed = Text(QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = 1"));
    Run(QStringLiteral("UPDATE StockTypes SET STDFBreed = ") + ulvshared::SqlQuote(breed) +
        QStringLiteral(" WHERE STType = 'B1'"));
    {
        // Written inside a block of its own so that the file is closed, and its contents flushed,
        // before the export looks for it.
        QFile semen(QDir(os::appPath()).filePath(QStringLiteral("SemenList.ulv")));
        ASSERT_TRUE(semen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        semen.write("# bulls\r\n");
    }
    // Set before the explorer fills its lists: the CDL rows in System Tools are left out when it
    // is false.
    xavora::g->g_blnCDLExport = true;
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    xavtest::Click(intro->cmdConfiguration);
    // The main screen keeps the explorer it opened, so it is fetched from the registration. The
    // cast gives null for a missing form or one of another class, and the assertion then ends the
    // test before f is used.
    auto* f = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(f, nullptr) << "the explorer is open";
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(intro->Visible()) << "the main screen hides itself";
    ASSERT_NE(f->tvTreeView->SelectedItem(), nullptr);
    EXPECT_EQ(f->tvTreeView->SelectedItem()->Text(), QStringLiteral("Parameters"));
    // No parameter yet: the days the program works with, as the dialog and
    // the reminders show them.
    EXPECT_EQ(sub(*f, QStringLiteral("BMPVWP")), QStringLiteral("45 days"));
    EXPECT_EQ(sub(*f, QStringLiteral("BMPS2P")), QStringLiteral("50 days"));
    EXPECT_EQ(sub(*f, QStringLiteral("BMPASSUMEPD")), QStringLiteral("50 days"));
    // Real clicks and keys go to the active window, so the test waits for it before going on.
    ASSERT_TRUE(xavtest::WaitUntilActive(*f));
    xavtest::KeepScreenshot(*f, QStringLiteral("configuration_parameters.png"));

    {
        forms::ScriptedDialogs dialogs;
        QString shown[3];
        // Queued before the double click below, because that call does not return until the dialog
        // has closed. The lambda runs in the meantime. It notes the three values before typing, so
        // they can be compared afterwards with what was stored.
        dialogs.WhileModal([&](forms::Form& form) {
            auto& dlg = dynamic_cast<frmGetParams&>(form);
            EXPECT_TRUE(dlg.Caption().contains(QStringLiteral("Parameters")));
            shown[0] = dlg.txtParamOne->Text();
            shown[1] = dlg.txtParamTwo->Text();
            shown[2] = dlg.txtParamThree->Text();
            xavtest::WaitUntilActive(dlg);
            xavtest::Click(dlg.txtParamOne);
            // End and then Shift+Home select the old text. Without that the digits would join the
            // 45 already there instead of replacing it.
            QTest::keyClick(dlg.txtParamOne->widget(), Qt::Key_End);
            QTest::keyClick(dlg.txtParamOne->widget(), Qt::Key_Home, Qt::ShiftModifier);
            xavtest::Type(dlg.txtParamOne, QStringLiteral("42"));
            xavtest::KeepScreenshot(dlg, QStringLiteral("configuration_fertility_days.png"));
            xavtest::Click(dlg.cmdCommit);
        });
        xavtest::ClickListItem(*f->lvListView, QStringLiteral("BMPVWP"), true);
        // Nothing pending means that the dialog really appeared. If it had not, the checks inside
        // the lambda would have been skipped without a word.
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(shown[0], QStringLiteral("45"));
        EXPECT_EQ(shown[1], QStringLiteral("50"));
        EXPECT_EQ(shown[2], QStringLiteral("50"));
    }
    // The parameter is BMVWP and its row BMPVWP. The table, the rebuilt row and the selection are
    // checked one after the other, since each could go wrong alone.
    EXPECT_EQ(parameter(QStringLiteral("BMVWP")), QStringLiteral("42"));
    EXPECT_EQ(sub(*f, QStringLiteral("BMPVWP")), QStringLiteral("42 days"));
    ASSERT_NE(f->lvListView->SelectedItem(), nullptr);
    EXPECT_EQ(f->lvListView->SelectedItem()->Key(), QStringLiteral("BMPVWP")) << "reselected";
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString()) << "opened from the main screen: emptied";

    // System Tools: the CDL export of the one dairy herd.
    xavtest::ClickNode(*f->tvTreeView, QStringLiteral("ST"));
    EXPECT_EQ(f->tvTreeView->SelectedItem()->Key(), QStringLiteral("ST"));
    // The key ends in the stock type, here B1. With one dairy herd the text of the row names no
    // herd.
    ASSERT_TRUE(keys(*f).contains(QStringLiteral("SYTCDLB1")));
    EXPECT_EQ(f->lvListView->ListItems().Item(QStringLiteral("SYTCDLB1"))->Text(),
              QStringLiteral("Double click here to export a CDL."));
    xavtest::KeepScreenshot(*f, QStringLiteral("configuration_system_tools.png"));
    const QString target = QDir(os::appPath()).filePath(QStringLiteral("cdl.zip"));
    {
        forms::ScriptedDialogs dialogs;
        bool busyMeanwhile = false;
        // The first answer supplies the target for the save dialog and samples Busy() while the
        // export is under way. The eight plain answers after it are a reserve for whatever else is
        // asked, so Pending() is not checked in this block.
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            busyMeanwhile = busyMeanwhile || f->Busy();
            forms::DialogAnswer a;
            if (r.kind == forms::DialogKind::SaveFile) a.text = target;
            return a;
        });
        for (int i = 0; i < 8; ++i)
            dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        xavtest::ClickListItem(*f->lvListView, QStringLiteral("SYTCDLB1"), true);
        EXPECT_TRUE(busyMeanwhile) << "the explorer cannot close while the export runs";
        EXPECT_FALSE(f->Busy());
    }
    EXPECT_TRUE(QFile::exists(target)) << "the CDL export is packed where the user chose";

    // Escape closes the explorer and the main screen comes back.
    f->lvListView->SetFocus();
    // Escape is sent to the list, which was given the focus for it. The explorer closes, so f must
    // not be used after this line.
    xavtest::Press(f->lvListView->widget(), Qt::Key_Escape);
    EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr);
    EXPECT_TRUE(intro->Visible());
}

// Configuration from the main screen, the customers' area (no area of this
// tree carries it, so the test adds it), a customer double-clicked, its
// contact retyped and committed on the customer form: the list shows the new
// contact on the same row, still selected.
TEST_F(frmConfigurationTest, ACustomerIsAmendedFromTheExplorerAndTheListShowsIt)
{
    // Clears number 7 first, so that the insert cannot meet an existing record.
    Run(QStringLiteral("DELETE FROM Customers WHERE NAID = 7"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NASeq, NAUserRef) "
                       "VALUES (7, 'B', 'Riverside Dairy', 'Ann Hall', 'RIV', 'R7')"));
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    xavtest::Click(intro->cmdConfiguration);
    auto* f = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*f));
    // The area has to be in the tree before it can be clicked. The click then fills its list as it
    // would for an area of the tree's own.
    f->tvTreeView->Nodes().Add(nullptr, forms::tvwLast, QStringLiteral("C"), QStringLiteral("Customers"));
    ASSERT_TRUE(xavtest::ClickNode(*f->tvTreeView, QStringLiteral("C")));
    ASSERT_TRUE(keys(*f).contains(QStringLiteral("CUS7"))) << keys(*f).join(u',').toStdString();
    EXPECT_EQ(sub(*f, QStringLiteral("CUS7")), QStringLiteral("Ann Hall"));

    forms::ScriptedDialogs dialogs;
    QString caption, name;
    // The caption and the business name are copied out while the form is open and compared after
    // the double click has returned.
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& d = dynamic_cast<frmCustDetail&>(shown);
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        caption = d.Caption();
        name = d.txtNABusName->Text();
        ASSERT_TRUE(xavtest::Click(d.txtNAName));
        QTest::keyClick(d.txtNAName->widget(), Qt::Key_End);
        QTest::keyClick(d.txtNAName->widget(), Qt::Key_Home, Qt::ShiftModifier);
        xavtest::Type(d.txtNAName, QStringLiteral("Bob Hall"));
        xavtest::KeepScreenshot(d, QStringLiteral("configuration_customer_form.png"));
        ASSERT_TRUE(xavtest::Click(d.cmdCommit));
    });
    ASSERT_TRUE(xavtest::ClickListItem(*f->lvListView, QStringLiteral("CUS7"), true));
    EXPECT_EQ(dialogs.Pending(), 0) << "the customer form was shown";
    EXPECT_EQ(name, QStringLiteral("Riverside Dairy"));
    EXPECT_TRUE(caption.contains(QStringLiteral("Amend Customer Details"))) << caption.toStdString();
    // The table proves that the commit was written, and the row below proves that the list was
    // read again afterwards. Either could hold without the other.
    EXPECT_EQ(Text(QStringLiteral("SELECT NAName FROM Customers WHERE NAID = 7")), QStringLiteral("Bob Hall"));
    EXPECT_EQ(sub(*f, QStringLiteral("CUS7")), QStringLiteral("Bob Hall")) << "the list is built again";
    ASSERT_NE(f->lvListView->SelectedItem(), nullptr);
    EXPECT_EQ(f->lvListView->SelectedItem()->Key(), QStringLiteral("CUS7"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString()) << "opened from the main screen: emptied";
    xavtest::KeepScreenshot(*f, QStringLiteral("configuration_customers.png"));
    f->lvListView->SetFocus();
    xavtest::Press(f->lvListView->widget(), Qt::Key_Escape);
    EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr);
    EXPECT_TRUE(intro->Visible());
}

// Every row that opens the customer form, with the record it opens: the home
// business for the main address, the data set's address and the employer
// (the employer's on the control the key names), the tax office and a
// customer by number, a new customer for "CUS0" or a rest that is no number,
// a bank account's record by its nominal.  An abandoned form refreshes
// nothing; payroll mode opens no customer.
TEST_F(frmConfigurationTest, EveryCustomerRowOpensTheRecordItsKeyNames)
{
    auto& g = *xavora::g;
    Run(QStringLiteral("DELETE FROM Customers WHERE NAID = 7"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq) VALUES (7, 'T', 'Tax Office North', 'TAX')"));
    // The name is read from the data set, so the expectations follow whatever home business it
    // holds.
    const QString home = Text(QStringLiteral("SELECT NABusName FROM Customers WHERE NAID = ") + QString::number(g.g_lngHomeNAID));
    // A bank account with its opening balance and no record of its own yet.
    if (!vb::IsDate(g.g_dtmPOTranDate)) g.g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
    const QString day = ulvshared::SqlDate(vb::CDate(g.g_dtmPOTranDate));
    Run(QStringLiteral("DELETE FROM NominalCodes WHERE NomType = 'B' AND NomNo = 9"));
    Run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomNAID, NomPLGroup) VALUES "
                       "('B', 9, 'Farm Current Account', 0, 0)"));
    // Two entries that cancel out, -12500 on P0 and 12500 on B9, give the bank account its opening
    // balance. Each string is cut at ", ": the first gives 99901 for %1, 'F', 'P0' for %3, which
    // fills type and nominal in one go, and -12500 for %4.
    for (const char* line : {"99901, 'F', 'P0', -12500", "99902, 'T', 'B9', 12500"})
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvNet, InvVAT, "
                           "InvPaidInd, InvVatClaim) VALUES (%1, 0, %2, 'Profit', %3, %4, 0, 'Y', -2)")
                .arg(QString::fromLatin1(line).section(QStringLiteral(", "), 0, 0), day,
                     QString::fromLatin1(line).section(QStringLiteral(", "), 1, 2),
                     QString::fromLatin1(line).section(QStringLiteral(", "), 3, 3)));
    const QString bank = QStringLiteral("9");
    // One row to open and what the customer form must show for it. The bank code is empty except
    // in the bank account case.
    struct Case {
        QString key;
        QString name;       // the business name shown; empty for a new record
        QString caption;    // a part of the form's caption
        QString bankCode;
    };
    frmConfiguration& f = open();
    // ZZZ has no list of its own, so it starts empty and holds nothing but the rows added by hand.
    fillFor(f, QStringLiteral("ZZZ"));
    const QString bankCode = QStringLiteral("B") + bank;
    const QString amend = QStringLiteral("Amend Customer Details"), add = QStringLiteral("Add New Customer"),
                  business = QStringLiteral("Amend Business Address Details");
    // The first three keys lead to the home business, TAX7 and CUS7 to the same record 7. CUS0 and
    // CUSX both give a new customer, the second because X is not a number. The last key is NOM
    // followed by B9.
    const Case cases[] = {
        {QStringLiteral("MBANAAdd1"), home, business, QString()},
        {QStringLiteral("DADADD"), home, business, QString()},
        {QStringLiteral("EPRNATOWN"), home, business, QString()},
        {QStringLiteral("TAX7"), QStringLiteral("Tax Office North"), amend, QString()},
        {QStringLiteral("CUS7"), QStringLiteral("Tax Office North"), amend, QString()},
        {QStringLiteral("CUS0"), QString(), add, QString()},
        {QStringLiteral("CUSX"), QString(), add, QString()},
        {QStringLiteral("NOM") + bankCode, QString(), QStringLiteral("Amend Bank Account : B9"), bankCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        addItem(f, c.key, c.key);
        select(f, c.key);
        // Counted before the form opens. The rows were added by hand to an area without a list, so
        // building it again would lose them and an unchanged count shows that it was left alone.
        const int rows = f.lvListView->ListItems().Count();
        forms::ScriptedDialogs dialogs;
        QString name, caption, bankShown, town;
        bool townFocused = false;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& d = dynamic_cast<frmCustDetail&>(shown);
            ASSERT_TRUE(xavtest::WaitUntilActive(d));
            name = d.txtNABusName->Text();
            caption = d.Caption();
            bankShown = d.BankCode();
            // Compared while the form is still open, since the active control means nothing after
            // it has closed. For EPRNATOWN the part behind EPR names the field whose text box
            // should have the focus.
            townFocused = d.ActiveControl() == d.txtNATown;
            ASSERT_TRUE(xavtest::Click(d.cmdAbandon));
        });
        f.OpenSelectedItem();
        EXPECT_EQ(dialogs.Pending(), 0) << "the customer form was shown";
        EXPECT_EQ(name, c.name);
        EXPECT_TRUE(caption.contains(c.caption)) << caption.toStdString();
        EXPECT_EQ(bankShown, c.bankCode);
        if (c.key == QLatin1String("EPRNATOWN")) EXPECT_TRUE(townFocused) << "the employer's on the control named";
        EXPECT_EQ(f.lvListView->ListItems().Count(), rows) << "abandoned: the list is not built again";
        ASSERT_NE(f.lvListView->SelectedItem(), nullptr);
        EXPECT_EQ(f.lvListView->SelectedItem()->Key(), c.key);
    }
    // Record 7 was opened twice and abandoned each time; it must still be there exactly once.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Customers WHERE NAID = 7")), 1);

    // In payroll mode a customer row opens nothing.
    frmConfiguration& payroll = open(true);
    addItem(payroll, QStringLiteral("CUS7"), QStringLiteral("Tax Office North"));
    select(payroll, QStringLiteral("CUS7"));
    // With nothing queued, any dialog would still be recorded in Asked(), so an empty record shows
    // that the row opened none.
    forms::ScriptedDialogs none;
    payroll.OpenSelectedItem();
    EXPECT_TRUE(none.Asked().empty());
}

// The parameters list: days as "n day(s)", the web-service rows by country,
// the password only as stars.
// The fertility days and the head count of a valid recording, asked in the
// explorer's dialogs and in the "P" diary row's, typed by real keys: what
// their readers cannot take is refused in words and kept in its box as typed;
// the largest they take is stored as typed and the data set opens again.  A
// data set that holds what they cannot take (from before the check) opens,
// lists what the program works with, and is set right the same way.
TEST_F(frmConfigurationTest, TheFertilityDaysAndTheValidRecordingRefuseInWordsWhatTheirReadersCannotTake)
{
    // Brings the BMPNVR row into the list; with 0 the row is absent.
    xavora::g->g_intOZRIReports = 1;
    // The texts cover different ways to fail: too large for 32 bits, one above the largest 32-bit
    // number 2147483647, negative, a fraction, letters, nothing at all, and 300 digits, which no
    // built-in number type holds exactly.
    const QString refused[] = {QStringLiteral("5000000000"), QStringLiteral("2147483648"), QStringLiteral("-5"),
                               QStringLiteral("1.5"),        QStringLiteral("abc"),        QString(),
                               QString(300, QLatin1Char('9'))};
    // One input box of the dialog: its place counted from 1, the caption and range the refusal
    // must quote, and the acceptable value typed at the end.
    struct Box {
        int param;
        const char* caption;
        const char* range;
        const char* kept;
    };
    const char* const days = "0 to 9999";
    // Works a shown dialog: each box typed over with each refused text and
    // Commit clicked, then the largest kept value, and Commit.
    auto work = [&](forms::ScriptedDialogs& dialogs, std::vector<Box> boxes) {
        // The boxes are captured by value because the parameter is gone when the dialog runs the
        // lambda. The dialogs and the refused texts are captured by reference and must outlive it.
        return [&dialogs, boxes, &refused](forms::Form& form) {
            auto& dlg = dynamic_cast<frmGetParams&>(form);
            (void)xavtest::WaitUntilActive(dlg);
            // In the order of Box::param, which counts from 1, hence the minus one at the lookup.
            forms::TextBox* txt[] = {dlg.txtParamOne, dlg.txtParamTwo, dlg.txtParamThree};
            auto typeOver = [](forms::TextBox* t, const QString& text) {
                ASSERT_TRUE(xavtest::Click(t));
                if (QWidget* w = xavtest::FocusIn(t->widget())) {
                    QTest::keyClick(w, Qt::Key_End);
                    QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
                    // Delete matters for the empty text: typing nothing would leave the selected
                    // old value standing, and the case would not be tested.
                    QTest::keyClick(w, Qt::Key_Delete);
                    QTest::keyClicks(w, text);
                }
                QApplication::processEvents();
            };
            for (const Box& b : boxes) {
                forms::TextBox* t = txt[b.param - 1];
                SCOPED_TRACE(b.caption);
                for (const QString& text : refused) {
                    SCOPED_TRACE(text.left(12).toStdString());
                    typeOver(t, text);
                    const size_t asked = dialogs.Asked().size();
                    // The message box opens inside the click on Commit, so its OK has to be queued
                    // beforehand. The count taken just above then shows that exactly one question
                    // was asked for this text.
                    dialogs.Answer(forms::vbOK);
                    ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
                    ASSERT_TRUE(dlg.Visible()) << "refused";
                    ASSERT_EQ(dialogs.Asked().size(), asked + 1);
                    // For the first box this reads "VWP must be a whole number from 0 to 9999."
                    EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(b.caption) +
                                                              QStringLiteral(" must be a whole number from ") +
                                                              QString::fromLatin1(b.range) + QStringLiteral("."));
                    EXPECT_EQ(t->Text(), text) << "kept as typed";
                }
                // Leaves a valid value behind before the next box is tried. Otherwise a later
                // refusal could come from this box and not from the one under test.
                typeOver(t, QString::fromLatin1(b.kept));
            }
            ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
            EXPECT_FALSE(dlg.Visible());
        };
    };
    // Closes and loads the data set again so that the stored values go through the readers used at
    // opening. The fixture's db still refers to the closed one and has to be renewed for the
    // queries that follow.
    auto reopen = [&] {
        VarSet::CloseDataSet();
        ASSERT_TRUE(VarSet::LoadDataSet(m_farm));
        db = xavora::g_dbDataSet;
    };
    {
        frmConfiguration& f = open();
        forms::ScriptedDialogs dialogs;
        // Three different values, 9999, 9998 and 9997, so that two boxes stored under each other's
        // name would show in the checks below.
        dialogs.WhileModal(work(dialogs, {{1, "VWP", days, "9999"},
                                          {2, "Serve to PD Period", days, "9998"},
                                          {3, "Assume PD+ after", days, "9997"}}));
        select(f, QStringLiteral("BMPVWP"));
        f.OpenSelectedItem();
        EXPECT_EQ(dialogs.Pending(), 0);
        dialogs.WhileModal(work(dialogs, {{1, "Number for Valid Recording", "0 to 2147483647", "2147483647"}}));
        select(f, QStringLiteral("BMPNVR"));
        f.OpenSelectedItem();
        EXPECT_EQ(dialogs.Pending(), 0);
        // The form has to be gone before reopen() closes the data set under it.
        forms::Unload(f);
    }
    EXPECT_EQ(parameter(QStringLiteral("BMVWP")), QStringLiteral("9999"));
    EXPECT_EQ(parameter(QStringLiteral("BMSrv2PD")), QStringLiteral("9998"));
    EXPECT_EQ(parameter(QStringLiteral("BMAssumePD")), QStringLiteral("9997"));
    EXPECT_EQ(parameter(QStringLiteral("BMHdForValidRec")), QStringLiteral("2147483647"));
    reopen();
    {
        frmConfiguration& f = open();
        EXPECT_EQ(sub(f, QStringLiteral("BMPVWP")), QStringLiteral("9999 days"));
        EXPECT_EQ(sub(f, QStringLiteral("BMPNVR")), QStringLiteral("2147483647"));
        forms::Unload(f);
    }
    // The "P" diary row asks the three days under the diary's own captions.
    {
        forms::ScriptedDialogs dialogs;
        // The same boxes, asked from outside the explorer, where the first caption is written in
        // full. The 0 for the third box checks that the lower end of the range is accepted and
        // stored as "0", not treated as empty.
        dialogs.WhileModal(work(dialogs, {{1, "Voluntary Waiting Period", days, "45"},
                                          {2, "Serve to PD Period", days, "50"},
                                          {3, "Assume PD+ after", days, "0"}}));
        frmGetParamsAskFertilityParameters(nullptr);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(parameter(QStringLiteral("BMVWP")), QStringLiteral("45"));
    EXPECT_EQ(parameter(QStringLiteral("BMAssumePD")), QStringLiteral("0"));
    reopen();

    // Stored before the check: the data set opens and lists the days in use.
    setParameter(QStringLiteral("BMVWP"), QStringLiteral("5000000000"));
    setParameter(QStringLiteral("BMSrv2PD"), QStringLiteral("--5"));
    setParameter(QStringLiteral("BMAssumePD"), QString(14, QLatin1Char('9')));
    setParameter(QStringLiteral("BMHdForValidRec"), QStringLiteral("99999999999999"));
    reopen();
    {
        frmConfiguration& f = open();
        // The unreadable values give way to the built-in days, and the data set still opens.
        EXPECT_EQ(sub(f, QStringLiteral("BMPVWP")), QStringLiteral("45 days"));
        EXPECT_EQ(sub(f, QStringLiteral("BMPS2P")), QStringLiteral("50 days"));
        EXPECT_EQ(sub(f, QStringLiteral("BMPASSUMEPD")), QStringLiteral("50 days"));
        forms::ScriptedDialogs dialogs;
        QString shown;
        // Commit is clicked without typing. The box already offers 45, so accepting it replaces
        // the stored 5000000000 with a value that can be read.
        dialogs.WhileModal([&](forms::Form& form) {
            auto& dlg = dynamic_cast<frmGetParams&>(form);
            shown = dlg.txtParamOne->Text();
            ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
        });
        select(f, QStringLiteral("BMPVWP"));
        f.OpenSelectedItem();
        EXPECT_EQ(shown, QStringLiteral("45"));
        forms::Unload(f);
    }
    EXPECT_EQ(parameter(QStringLiteral("BMVWP")), QStringLiteral("45")) << "set right";
    reopen();
}

TEST_F(frmConfigurationTest, TheParametersListShowsDaysAndHidesThePassword)
{
    auto& g = *xavora::g;
    // A value of 1 tests the singular "1 day", an unset one the built-in 50 days, and 45 the
    // ordinary plural.
    setParameter(QStringLiteral("BMVWP"), QStringLiteral("1"));
    setParameter(QStringLiteral("BMSrv2PD"), QString());
    setParameter(QStringLiteral("BMASSUMEPD"), QStringLiteral("45"));
    // The password is stored as a hash, so its length cannot be read back; the list shows eight
    // stars.
    setParameter(QStringLiteral("CTSPwd"), CRCStuff::HASH(QStringLiteral("secret12")));
    // The days to predict the due date are taken from this dictionary under the letter B, not from
    // a parameter.
    g.g_dicPredictDue->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(1));
    g.g_intOZRIReports = 0;
    struct Case {
        const char* country;
        bool webRows;
    };
    // The web-service rows disappear for country "I". An empty country is treated like "E" and
    // keeps them.
    for (const Case& c : {Case{"E", true}, Case{"I", false}, Case{"", true}}) {
        g.g_strHomeCountry = QString::fromLatin1(c.country);
        frmConfiguration& f = open();
        SCOPED_TRACE(c.country);
        EXPECT_EQ(sub(f, QStringLiteral("BMPVWP")), QStringLiteral("1 day"));
        EXPECT_EQ(sub(f, QStringLiteral("BMPS2P")), QStringLiteral("50 days")) << "not set: the period in use";
        EXPECT_EQ(sub(f, QStringLiteral("BMPASSUMEPD")), QStringLiteral("45 days"));
        EXPECT_EQ(sub(f, QStringLiteral("BMPDue")), QStringLiteral("1 day after Service"));
        EXPECT_EQ(keys(f).contains(QStringLiteral("BMPCTSP")), c.webRows);
        if (c.webRows) EXPECT_EQ(sub(f, QStringLiteral("BMPCTSP")), QStringLiteral("********"));
        EXPECT_FALSE(keys(f).contains(QStringLiteral("BMPNVR"))) << "no milk-quality reporting";
        const QStringList first = keys(f);
        // The refill must clear the rows first. Adding them again would double the list or clash
        // on the keys.
        f.FillListForSelectedNode(true);
        EXPECT_EQ(keys(f), first) << "a second fill adds nothing twice";
        // Closed at the end of each round, so that the next open() starts with no explorer
        // registered.
        forms::Unload(f);
    }
}

TEST_F(frmConfigurationTest, TheToolsListOffersTheExportsThatAreThere)
{
    auto& g = *xavora::g;
    // With all three exports off, two tools remain and no spacer is drawn, since nothing would
    // follow it.
    g.g_blnCDLExport = g.g_blnGenusExport = false;
    xavora::g_intFarmDataExport = 0;
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ST"));
    EXPECT_EQ(keys(f), (QStringList{QStringLiteral("SYTT2"), QStringLiteral("SYTCR")})) << "no export, no spacer";
    EXPECT_TRUE(f.lvListView->ListItems().Item(QStringLiteral("SYTT2"))->Bold());

    g.g_blnCDLExport = true;
    // A second cattle type makes it unclear which herd is meant, so the text now names the herd
    // and its code where a single herd has the short wording.
    Run(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STName, STUseType, STStkFlag, STBNoFlag) "
                       "VALUES ('B2', 1, 'Second Herd', 'B', False, False)"));
    f.FillListForSelectedNode(true);
    ASSERT_TRUE(keys(f).contains(QStringLiteral("SYTCDLB2")));
    EXPECT_EQ(f.lvListView->ListItems().Item(QStringLiteral("SYTCDLB2"))->Text(),
              QStringLiteral("Double click here to export a CDL for 'Second Herd' (B2)"));
    // The two standing tools come first, which makes the empty spacer item 3, in front of the
    // exports.
    EXPECT_EQ(f.lvListView->ListItems().Item(3)->Text(), QString()) << "the spacer";
}

// The farm database export by a double click in System Tools: the save
// dialog proposes the export's own file, a database of the kind the export
// writes, and the file chosen is written and named.
TEST_F(frmConfigurationTest, TheFarmDataExportProposesTheDatabaseFileItWrites)
{
    HerdFixture::Options herd;
    herd.cows = 3;
    herd.years = 1;
    herd.healthEvents = false;
    herd.johnesTests = false;
    herd.endDate = xavora::g->g_dtmToday;
    ASSERT_NO_THROW(HerdFixture::BuildHerd(herd));
    // Both globals are set before open(), so that the tools list finds the export when it is
    // filled.
    xavora::g_intFarmDataExport = 1;
    xavora::g_strFarmDataExportCaption = QStringLiteral("Farm Data Export");
    frmConfiguration& f = open();
    f.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    xavtest::ClickNode(*f.tvTreeView, QStringLiteral("ST"));
    ASSERT_TRUE(keys(f).contains(QStringLiteral("SYTMDB")));
    const QString target = QDir(os::appPath()).filePath(QStringLiteral("chosen.db"));
    // A file left from an earlier run would make the later check on the written file worthless.
    QFile::remove(target);
    forms::DialogRequest save;
    QStringList told;
    // One answerer serves all the dialogs here, whatever their number or order. The save request
    // is kept for the checks, and the prompts of the others are collected.
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        forms::DialogAnswer a;
        if (r.kind == forms::DialogKind::SaveFile) {
            save = r;
            a.text = target;
        } else {
            told << r.prompt;
        }
        return a;
    });
    xavtest::ClickListItem(*f.lvListView, QStringLiteral("SYTMDB"), true);
    // Removed at once, because the answerer refers to locals of this test.
    forms::Dialogs::SetAnswerer({});
    EXPECT_EQ(save.kind, forms::DialogKind::SaveFile);
    EXPECT_EQ(save.title, QStringLiteral("Select Export File"));
    EXPECT_EQ(save.fileName, xavora::g->g_strCurrentDataSet + QStringLiteral(".db"));
    EXPECT_EQ(save.filter, QStringLiteral("Database|*.db"));
    // The last message has to name the file. value() gives an empty string when nothing was told,
    // so the check then fails instead of reading outside the list.
    EXPECT_EQ(told.value(told.size() - 1), QStringLiteral("Data Exported to ") + target) << told.join(u'\n').toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the file chosen is written";
    // An SQLite file begins with this text followed by a zero byte; the fifteen characters are
    // compared without the zero. It proves a real database, not just a file with that ending.
    EXPECT_EQ(written.read(15), QByteArray("SQLite format 3"));
    written.close();
    // The next export starts in the folder of this one.
    EXPECT_EQ(QFileInfo(os::nativePath(VirtualFarm::DefaultExportFile())).absolutePath(),
              QFileInfo(target).absolutePath());
    // The export switch is global, and lists filled in later tests would offer the export too.
    xavora::g_intFarmDataExport = 0;
}

// The keys the dispatch gives nothing, two bare columns, or the notice.
TEST_F(frmConfigurationTest, KeysWithoutAListLeaveItEmptyAndPrintOff)
{
    frmConfiguration& f = open();
    // None of these keys leads to a list. The fill must then clear the columns and rows of the
    // area before it and switch Print off, since there is nothing to print.
    for (const char* key : {"B", "F", "S", "DA", "MMP", "FML", "BPL", "PRP", "XG", "OLC", "ZZZ"}) {
        fillFor(f, QString::fromLatin1(key));
        EXPECT_EQ(f.lvListView->ColumnHeaders().Count(), 0) << key;
        EXPECT_EQ(f.lvListView->ListItems().Count(), 0) << key;
        EXPECT_FALSE(f.mnuFilePrint->Enabled()) << key;
    }
    // A case in between: two headings appear, but Print stays off all the same.
    fillFor(f, QStringLiteral("DSP"));
    EXPECT_EQ(f.lvListView->ColumnHeaders().Count(), 2);
    EXPECT_FALSE(f.mnuFilePrint->Enabled());
    forms::ScriptedDialogs dialogs;
    // The notice is a modal form, so the fill would wait for it. Hiding it lets the call return,
    // and the record then gives the form's name as the prompt.
    dialogs.WhileModal([](forms::Form& notice) { notice.Hide(); });
    fillFor(f, QStringLiteral("XPQ"));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked().front().prompt, QStringLiteral("frmNotYet"));
    EXPECT_EQ(f.lvListView->ListItems().Count(), 0);
}

TEST_F(frmConfigurationTest, TheHandheldListShowsOnlyTheInstalledModules)
{
    auto& g = *xavora::g;
    frmConfiguration& f = open();
    // Counts the rows by their text, since the sections share the same wording when their module
    // is missing.
    auto notInstalled = [&f] {
        int n = 0;
        for (int i = 1; i <= f.lvListView->ListItems().Count(); ++i)
            n += f.lvListView->ListItems().Item(i)->Text() == QLatin1String("Not Installed");
        return n;
    };
    // All four pocket levels go to 0 in one chained assignment. The list then has a "Not
    // Installed" row for each section and one more for the booster.
    g.g_intPocketFMLevel = g.g_intPocketBMLevel = g.g_intPocketSMLevel = g.g_intPocketDSLevel = 0;
    fillFor(f, QStringLiteral("PCP"));
    EXPECT_EQ(notInstalled(), 5) << "four sections and the booster";
    g.g_intPocketDSLevel = 1;
    // The list does not follow the global by itself. After the refill the count falls from 5 to 3,
    // because this module replaces both its own notice and the booster's.
    f.FillListForSelectedNode(true);
    EXPECT_EQ(notInstalled(), 3);
    for (const char* key : {"PCPDSRECS", "PCPDSDATA", "PCPAFBOOSTINST"}) EXPECT_TRUE(keys(f).contains(QString::fromLatin1(key))) << key;
}

// Opening: keys no area carries fall back on "Parameters"; an item key is
// preselected whatever its case; the splitter stays in range; F6 toggles.
TEST_F(frmConfigurationTest, OpeningSelectsTheAreaAndItemAsked)
{
    for (const char* key : {"C", "N", "ACV", "NM"}) {
        // A form of its own for each key, held on the stack and not in m_form. It is therefore
        // unloaded here and not left to TearDown.
        frmConfiguration f;
        forms::Load(f);
        f.frmConfigurationSetUpParams(0, 0, false, 0, QString::fromLatin1(key), QStringLiteral("E"));
        ASSERT_NE(f.tvTreeView->SelectedItem(), nullptr) << key;
        EXPECT_EQ(f.SelectedNodeKey(), QStringLiteral("BMP")) << key;
        EXPECT_TRUE(f.FullList());
        forms::Unload(f);
    }
    frmConfiguration& f = open();
    // The item is asked for in small letters, while the row found carries its key in capitals.
    f.SetListNode(QStringLiteral("BMP"), QStringLiteral("bmpvwp"));
    ASSERT_NE(f.lvListView->SelectedItem(), nullptr);
    EXPECT_EQ(f.lvListView->SelectedItem()->Key(), QStringLiteral("BMPVWP"));

    // SizeControls changes its argument to the position it really used. 100 is raised to 1500 and
    // 1e6 is cut to the window's width less 5000, so neither side can be squeezed away. The list
    // starts 80 to the right of that position.
    double x = 100;
    f.SizeControls(x);
    EXPECT_EQ(x, 1500);
    x = 1e6;
    f.SizeControls(x);
    EXPECT_EQ(x, f.ScaleWidth() - 5000);
    EXPECT_EQ(f.lvListView->Left(), x + 80);

    // The starting state is remembered and not assumed. Two presses must bring back both the
    // setting and the tick in the View menu.
    const bool full = f.FullList();
    for (int i = 0; i < 2; ++i) {
        int key = forms::vbKeyF6;
        f.KeyDown(key, 0);
    }
    EXPECT_EQ(f.FullList(), full) << "F6 twice";
    EXPECT_EQ(f.mnuViewFull->Checked(), full);

    f.Busy(true);
    // Unload reports false and the form stays. Busy has to be cleared afterwards, or the explorer
    // could not be closed at the end of the test either.
    EXPECT_FALSE(forms::Unload(f)) << "closing is refused while an item action runs";
    f.Busy(false);
}

TEST_F(frmConfigurationTest, ItemActionsBeepOnWhatCannotOpenAndSwitchInPlace)
{
    frmConfiguration& f = open();
    forms::ScriptedDialogs dialogs;   // nothing may be asked
    // This row is there to be read and has no editor, so opening it beeps and asks nothing.
    select(f, QStringLiteral("BMPGest"));
    f.OpenSelectedItem();
    EXPECT_EQ(beeps, 1) << "a row shown only";
    // The area without a list leaves no row selected. Opening then must beep as well, and not fail
    // on the missing item.
    fillFor(f, QStringLiteral("ZZZ"));
    f.OpenSelectedItem();
    EXPECT_EQ(beeps, 2) << "no row";
    EXPECT_TRUE(dialogs.Asked().empty());

    // "Auto Age" of the sheep switches without a dialog, back at the second opening.
    fillFor(f, QStringLiteral("ZSM"));
    // Two openings switch off and on again, so the value should end as it began. If nothing was
    // stored, auto age counts as on, and the second switch writes that out as -1.
    const QString before = parameter(QStringLiteral("SMAutoAge"));
    for (int i = 0; i < 2; ++i) {
        addItem(f, QStringLiteral("SMPAAge"), QStringLiteral("Auto Age"));
        select(f, QStringLiteral("SMPAAge"));
        f.OpenSelectedItem();
    }
    EXPECT_EQ(parameter(QStringLiteral("SMAutoAge")), before.isEmpty() ? QStringLiteral("-1") : before);
    EXPECT_TRUE(dialogs.Asked().empty());

    addItem(f, QStringLiteral("DSAZAOther"), QStringLiteral("Other"));
    select(f, QStringLiteral("DSAZAOther"));
    // The error must reach the caller with this number. ADD_FAILURE marks the test as failed when
    // the call returns normally.
    try {
        f.OpenSelectedItem();
        ADD_FAILURE() << "an unknown analysis type raises";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 33451);
    }
}

// A management account group of the accounts reports opens its editor over the explorer.
TEST_F(frmConfigurationTest, AReportGroupOpensTheReportGroupEditor)
{
    // The contents go before the group they belong to, and both before the insert, so that group 5
    // starts without leftovers.
    Run(QStringLiteral("DELETE FROM CostCentreGroupContents WHERE CCGCCCGNo = 5"));
    Run(QStringLiteral("DELETE FROM CostCentreGroup WHERE CCGNo = 5"));
    Run(QStringLiteral("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit, CCGNoOfUnits) VALUES (5, 'Livestock', 'Head', 300)"));
    frmConfiguration& f = open();
    // The number behind ACRCGG is the group's, which the editor shows as G5 in its caption.
    addItem(f, QStringLiteral("ACRCGG5"), QStringLiteral("G5"));
    select(f, QStringLiteral("ACRCGG5"));
    forms::ScriptedDialogs dialogs;
    QString shown, caption;
    // Plain messages carry no form, hence the check before r.form is used. The name and caption
    // are read first, then hiding the form ends the modal wait.
    dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        if (r.form && r.kind == forms::DialogKind::ModalForm) {
            shown = r.form->Name();
            caption = r.form->Caption();
            r.form->Hide();
        }
        return forms::DialogAnswer{};
    });
    EXPECT_NO_THROW(f.OpenSelectedItem());
    EXPECT_EQ(shown, "frmAmendRptDetail");
    EXPECT_TRUE(caption.contains("Amend Management A/c Group - G5")) << caption.toStdString();
    EXPECT_TRUE(f.Loaded());
}

// The milk price grid's refusal is shown and the explorer stays.
TEST_F(frmConfigurationTest, ARefusedEditorShowsItsErrorAndTheExplorerStays)
{
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZBM"));
    f.lvListView->ListItems().Add(0, QStringLiteral("BMPMPM"), QStringLiteral("Milk Prices"))
        ->SmallIcon(QStringLiteral("FileAmendable"));
    select(f, QStringLiteral("BMPMPM"));
    forms::ScriptedDialogs dialogs;
    // A modal form would be hidden and any other dialog gets the default answer, so the call can
    // return either way. The count below then allows one dialog and no more.
    dialogs.AnswerWith([](const forms::DialogRequest& r) {
        if (r.form && r.kind == forms::DialogKind::ModalForm) r.form->Hide();
        return forms::DialogAnswer{};
    });
    // The refusal is reported to the user and must not leave the item action as an exception,
    // unlike the unknown analysis type.
    EXPECT_NO_THROW(f.OpenSelectedItem());
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

// A Control-row setting: written under the lock, refused to a reporting-only user.
TEST_F(frmConfigurationTest, OptimisedPrintingIsWrittenUnderTheLockOrRefused)
{
    Run(QStringLiteral("UPDATE Control SET CFPrintParams = ''"));
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZQR"));
    // Ticks the box and presses Commit through the controls' values, without mouse or keys. It is
    // used for both rounds, so the dialog is expected to look the same whether or not the write
    // will be allowed.
    auto tick = [](forms::Form& form) {
        auto& dlg = dynamic_cast<frmGetParams&>(form);
        EXPECT_EQ(dlg.chkParamOne->Caption(), QStringLiteral("Optimise Printing"));
        dlg.chkParamOne->Value(1);
        dlg.cmdCommit->Value(true);
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal(tick);
        addItem(f, QStringLiteral("PRNOPT"), QStringLiteral("Optimise Printing"));
        select(f, QStringLiteral("PRNOPT"));
        f.OpenSelectedItem();
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT CFPrintParams FROM Control")), QStringLiteral("1"));
    // An empty CFUserLock means that nobody holds the lock. It is trimmed because the column may
    // come back padded with blanks.
    EXPECT_EQ(Text(QStringLiteral("SELECT CFUserLock FROM Control")).trimmed(), QString()) << "the lock is free";

    // A value with a second part, to show that the refusal leaves the whole string untouched.
    Run(QStringLiteral("UPDATE Control SET CFPrintParams = '0|A'"));
    xavora::g->g_blnRPT = true;
    {
        forms::ScriptedDialogs dialogs;
        // The dialog still opens for such a user. The refusal comes as a message after Commit,
        // which is why two answers are queued.
        dialogs.WhileModal(tick).Answer(forms::vbOK);
        addItem(f, QStringLiteral("PRNOPT"), QStringLiteral("Optimise Printing"));
        select(f, QStringLiteral("PRNOPT"));
        f.OpenSelectedItem();
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
    }
    // Reset before the checks, so that nothing after this point runs as a reporting-only user.
    xavora::g->g_blnRPT = false;
    EXPECT_EQ(Text(QStringLiteral("SELECT CFPrintParams FROM Control")), QStringLiteral("0|A")) << "unchanged";
    EXPECT_GE(beeps, 1);
}

TEST_F(frmConfigurationTest, DeletingADataSetAsksWhichAndRefusesAReportingOnlyUser)
{
    // A second data set is needed because the open one cannot be deleted. The copy gets the same
    // base name as the backup, which is how the two belong together.
    const QString other = QDir(os::appPath()).filePath(QStringLiteral("OTHER.VDF"));
    const QString backup = QDir(os::appPath()).filePath(QStringLiteral("OTHER.b00"));
    ASSERT_TRUE(QFile::copy(m_farm, other));
    // The content is no real backup. The tool needs the file to exist, for the offer of a recovery
    // and later for the deletion.
    os::replaceFile(backup, "zip");
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZST"));
    f.lvListView->ListItems().Add(0, QStringLiteral("SYTDTD"), QStringLiteral("Delete"))
        ->SmallIcon(QStringLiteral("FileAmendable"));

    // The refusal comes before any choice is offered: the message is answered here, and the data
    // set must still exist afterwards.
    xavora::g->g_blnRPT = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        select(f, QStringLiteral("SYTDTD"));
        f.OpenSelectedItem();
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'."));
    }
    xavora::g->g_blnRPT = false;
    EXPECT_TRUE(QFile::exists(other));

    // With Ctrl held the tool recovers instead: OTHER, which has a backup, is offered.
    // The data-set choice dialog: its caption and the data sets it offers.
    QString caption;
    QStringList offered;
    // Queues the answer for the next choice dialog. pick is captured by value, as it is gone by
    // the time the dialog opens, while caption and offered are filled by reference for the checks.
    // With pick it selects OTHER and presses OK, otherwise it cancels.
    auto choose = [&](forms::ScriptedDialogs& dialogs, bool pick) {
        dialogs.WhileModal([&, pick](forms::Form& form) {
            auto& choice = dynamic_cast<frmDataSetChoice&>(form);
            caption = choice.Caption();
            offered.clear();
            // Each by its name, with its farm's name when it has one.
            for (int i = 0; i < choice.lstDataSets->ListCount(); ++i)
                offered << choice.lstDataSets->List(i).section(QStringLiteral(" - "), 0, 0);
            if (pick) choice.lstDataSets->ListIndex(offered.indexOf(QStringLiteral("OTHER")));
            (pick ? choice.cmdOK : choice.cmdCancel)->Value(true);
        });
    };
    {
        forms::ScriptedDialogs dialogs;
        choose(dialogs, false);
        // Ctrl is reported by a key event and remembered by the form until an item is opened.
        // Opening uses it up, so the next round deletes although no key release was sent.
        int ctrl = forms::vbKeyControl;
        f.KeyDown(ctrl, forms::vbCtrlMask);
        EXPECT_TRUE(f.ControlKeyHeld());
        select(f, QStringLiteral("SYTDTD"));
        f.OpenSelectedItem();
        // Cancelling ends the recovery at once, so the choice dialog is the only one asked.
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(caption, QStringLiteral("Attempt Dataset Recovery"));
        EXPECT_TRUE(offered.contains(QStringLiteral("OTHER")));
        EXPECT_FALSE(f.ControlKeyHeld()) << "the next opening deletes";
    }
    {
        forms::ScriptedDialogs dialogs;
        choose(dialogs, true);
        // After the choice come a question, answered with Yes, and a closing message. Both must be
        // queued before the item is opened.
        dialogs.Answer(forms::vbYes).Answer(forms::vbOK);
        select(f, QStringLiteral("SYTDTD"));
        f.OpenSelectedItem();
        EXPECT_EQ(caption, QStringLiteral("Delete Orvex Dataset"));
        EXPECT_FALSE(offered.contains(QStringLiteral("FARM"))) << "the open data set is not offered";
    }
    // The data set and its backup go together, and the open one stays.
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_TRUE(QFile::exists(m_farm));
}

TEST_F(frmConfigurationTest, TheBreedingExportWithNoBoxTickedDoesNothing)
{
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZST"));
    f.lvListView->ListItems().Add(0, QStringLiteral("SYTGEN"), QStringLiteral("Genus"))
        ->SmallIcon(QStringLiteral("FileAmendable"));
    forms::ScriptedDialogs dialogs;   // only the dialog
    // Commit is pressed with both boxes left unticked. No save dialog or message may follow, and
    // Busy must not stay set.
    dialogs.WhileModal([](forms::Form& form) {
        auto& dlg = dynamic_cast<frmGetParams&>(form);
        EXPECT_EQ(dlg.chkParamOne->Caption(), QStringLiteral("RMS"));
        EXPECT_EQ(dlg.chkParamTwo->Caption(), QStringLiteral("GMS"));
        dlg.cmdCommit->Value(true);
    });
    select(f, QStringLiteral("SYTGEN"));
    f.OpenSelectedItem();
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_FALSE(f.Busy());
}

// F2 in a lookup combo of nominal codes opens the explorer as the combo
// form's drop-down child; what it saved refreshes the combo.
TEST_F(frmConfigurationTest, ALookupCombosF2OpensTheExplorerAsItsDropDownChild)
{
    // A bare form with one combo box stands in for any form that uses a lookup combo.
    forms::Form owner(QStringLiteral("frmOwnerOfCombo"));
    owner.Move(0, 0, 6000, 3000);
    auto* box = owner.Add<forms::ComboBox>(QStringLiteral("cboNominal"));
    box->Move(300, 300, 3000, 315);
    ulvCombo combo;
    combo.Client(box);
    // The data group decides which table the combo looks up, and with it the area that F2 asks the
    // explorer for.
    combo.Data_Group(2);
    int refreshed = 0;
    // The combo calls this when its data has changed; the count shows that it happens once and not
    // twice.
    combo.DataSetRefresh = [&refreshed] { ++refreshed; };
    forms::Load(owner);
    owner.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(owner));
    // F2 has to reach the combo's own widget, so the owner is active and the box focused before
    // the key is pressed.
    box->SetFocus();
    QCoreApplication::processEvents();
    forms::ScriptedDialogs dialogs;
    bool dropChild = false;
    QString area;
    dialogs.WhileModal([&](forms::Form& form) {
        auto& f = dynamic_cast<frmConfiguration&>(form);
        // fobjResizer is tested first, since it may be unset. If it were, dropChild stays false
        // and the check after the key press fails cleanly.
        dropChild = f.fobjResizer && f.fobjResizer->IsFormDropChild();
        area = f.SelectedNodeKey();
        xavtest::KeepScreenshot(f, QStringLiteral("configuration_drop_down_child.png"));
        // Stands in for an item saved in the explorer. When the explorer closes, the combo takes
        // this key as the reason to refresh and empties it, so that it cannot cause a second
        // refresh.
        xavora::g->g_strLastAmendedItem = QStringLiteral("NOME12");
        forms::Unload(f);
    });
    xavtest::Press(box->widget(), Qt::Key_F2);
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dropChild);
    EXPECT_EQ(area, QStringLiteral("BMP")) << "a key no area carries opens on Parameters";
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    forms::Unload(owner);
}

TEST_F(frmConfigurationTest, TheSetUpMenuOffersTheEntriesOfTheStockType)
{
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZBM"));
    for (const char* key : {"STKF1", "STKB1", "STKB0"})
        f.lvListView->ListItems().Add(0, QString::fromLatin1(key), QString::fromLatin1(key));
    xavora::g->g_blnUlvorOfficeUser = false;
    struct Case {
        const char* key;
        QStringList shown;
    };
    // B0 is no stock type with entries, so no menu is expected to open. F1 offers the fields and
    // B1 the animal entries.
    const Case cases[] = {
        {"STKB0", {}},
        {"STKF1", {QStringLiteral("Start-Up Input of Fields")}},
        {"STKB1",
         {QStringLiteral("Start-Up Input of Animals"), QStringLiteral("Start-Up Input of NMR Animals"),
          QStringLiteral("Office: Load Recordings from File")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        forms::ScriptedDialogs dialogs;
        QStringList shown;
        // The entries are examined when the menu is about to show, after the explorer has set
        // which are visible. They are collected in the order of the names here, which the expected
        // lists follow.
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            if (r.kind == forms::DialogKind::PopupMenu)
                for (const char* name : {"mnuHide", "mnuSetUpAddExist", "mnuSetUpNMR", "mnuSetupFlock",
                                         "mnuRecordingsFile", "mnuCSVMerge", "mnuGenericImport"})
                    if (f.SetUpMenuEntry(QString::fromLatin1(name))->Visible())
                        shown << f.SetUpMenuEntry(QString::fromLatin1(name))->Caption();
            return forms::DialogAnswer{};
        });
        select(f, QString::fromLatin1(c.key));
        // The mouse event goes straight to the list without a real click, so the focus such a
        // click would give is set by hand.
        f.setActiveControl(f.lvListView);
        f.lvListView->MouseUp(forms::vbRightButton, 0, 0, 0);
        EXPECT_EQ(shown, c.shown);
        // With nothing to offer, the menu must not appear at all, not even empty.
        EXPECT_EQ(dialogs.Asked().size(), c.shown.isEmpty() ? 0u : 1u);
    }
}

TEST_F(frmConfigurationTest, StockQuantitiesAreCachedAndMapperNamesExtracted)
{
    // An item without movements, so its quantity must be exactly zero.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc) VALUES (90001, 'ZF', 'Nitram')"));
    frmConfiguration& f = open();
    EXPECT_EQ(f.StockQuantityOfItem(90001, false), 0.0f) << "no movements";
    // The second call asks for the same item without a refresh and must agree with the first. The
    // third passes true, which replaces the remembered figure.
    EXPECT_EQ(f.StockQuantityOfItem(90001, false), 0.0f);
    EXPECT_EQ(f.StockQuantityOfItem(90001, true), 0.0f) << "a refresh replaces, never adds";
    // Type 0 takes the name from the path: "C:\Maps\Farm Map.shp" loses its folders and its
    // ending. A path of blanks counts as not set. Types 1 and 2 give fixed names whatever the
    // path, and an unknown type an empty one.
    struct Case {
        int type;
        const char* path;
        const char* name;
    };
    for (const Case& c : {Case{0, "C:\\Maps\\Farm Map.shp", "Farm Map"}, Case{0, "   ", "Not Set"},
                          Case{1, "", "PT Mapper"}, Case{2, "", "MAPS 7"}, Case{3, "x", ""}})
        EXPECT_EQ(f.ExtractMapperName(c.type, QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
}

TEST_F(frmConfigurationTest, PayrollModeListsTheEmployeesAndEmptyPayrollAreas)
{
    // The type 'P' makes the record an employee, the kind listed under the key C in payroll mode.
    Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NASeq) "
                       "VALUES (9001, 'P', 'Ann Milker', 'Ann', 'A01')"));
    frmConfiguration& f = open(true);
    QStringList areas;
    for (int i = 1; i <= f.tvTreeView->Nodes().Count(); ++i) areas << f.tvTreeView->Nodes().Item(i)->Key();
    // The order counts as well as the keys. The selected area is C, the employees, and not the
    // first node.
    EXPECT_EQ(areas, (QStringList{"PRP", "EPR", "TAX", "C", "XG", "PRC", "OLC"}));
    EXPECT_EQ(f.SelectedNodeKey(), QStringLiteral("C"));
    EXPECT_EQ(f.HelpContextID(), 336);
    // At least two rows, the add row and the employee inserted above. This is fatal because both
    // are fetched by key next.
    ASSERT_GE(f.lvListView->ListItems().Count(), 2);
    forms::ListItem* add = f.lvListView->ListItems().Item(QStringLiteral("CUS0"));
    EXPECT_EQ(add->Text(), QStringLiteral("***Add New Employee***"));
    EXPECT_EQ(add->ForeColor(), forms::vbRed);
    EXPECT_EQ(sub(f, QStringLiteral("CUS9001")), QStringLiteral("Ann"));
    f.Show();
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(f, QStringLiteral("configuration_payroll.png"));
    // Opening an employee does nothing in payroll mode.
    forms::ScriptedDialogs dialogs;
    select(f, QStringLiteral("CUS9001"));
    f.OpenSelectedItem();
    EXPECT_TRUE(dialogs.Asked().empty());
    // A payroll area without a list: after the employees it must be empty again and Print switched
    // off.
    xavtest::ClickNode(*f.tvTreeView, QStringLiteral("PRP"));
    EXPECT_EQ(f.lvListView->ListItems().Count(), 0);
    EXPECT_FALSE(f.mnuFilePrint->Enabled());
}

// Ctrl+C on the main screen opens the explorer too, on "Parameters".
TEST_F(frmConfigurationTest, CtrlCOnTheMainScreenOpensTheExplorer)
{
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    // The key goes to the child that has the focus, or to the window itself when none has, since a
    // widget must receive it either way.
    QWidget* focus = intro->focusWidget() ? intro->focusWidget() : intro;
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SelectedNodeKey(), QStringLiteral("BMP"));
    EXPECT_FALSE(intro->Visible());
    // The tree is found by its name and clicked, which shows that an explorer opened by the
    // keyboard takes input as usual.
    xavtest::Click(f->Find<forms::Control>(QStringLiteral("tvTreeView")));
    forms::Unload(*f);
    EXPECT_TRUE(intro->Visible()) << "closing brings the main screen back";
}

// A fixed item's cost: written under the lock; a write the data set refuses
// leaves the row as it was, frees the lock and shows the error.
TEST_F(frmConfigurationTest, AFixedItemsCostIsWrittenOrLeftAsItWas)
{
    // The item starts at a cost of 25, so the 30 stored later can only come from the dialog's
    // answer.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                       "DSLTypeUse, DSCost) VALUES ('ZZ', 90010, True, False, 'Call Out', 0, 'J', 'B', 25)"));
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZZQ"));
    // Gives the answer directly in the global that carries it and hides the dialog. This goes
    // around the dialog's own checks, which is what lets a cost as large as 1E300 get as far as
    // the write.
    auto answer = [](const char* cost) {
        return [cost](forms::Form& form) {
            auto& dlg = dynamic_cast<frmGetParams&>(form);
            EXPECT_EQ(dlg.lblParamOne->Caption().left(6), QStringLiteral("Cost ("));
            dlg.Hide();
            xavora::g_vntAnswerOne = vb::Variant(QString::fromLatin1(cost));
        };
    };
    // Adds the row and opens it in one step for both rounds. The fixed item carries an icon of its
    // own kind, different from the ordinary amendable rows.
    auto openItem = [&] {
        f.lvListView->ListItems().Add(0, QStringLiteral("DSIZZ90010"), QStringLiteral("Call Out"))
            ->SmallIcon(QStringLiteral("OrvexItem"));
        select(f, QStringLiteral("DSIZZ90010"));
        f.OpenSelectedItem();
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal(answer("30"));
        openItem();
    }
    EXPECT_EQ(Num(QStringLiteral("SELECT DSCost FROM Deadstock WHERE DSIDNo = 90010")), 30.0);
    {
        forms::ScriptedDialogs dialogs;
        // The number is a valid double, yet the data set refuses to store it. The error is shown
        // and confirmed, and the 30 from the first round must survive.
        dialogs.WhileModal(answer("1E300")).Answer(forms::vbOK);
        openItem();
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Nothing has been changed."))) << dialogs.LastAsked().prompt.toStdString();
    }
    EXPECT_EQ(Num(QStringLiteral("SELECT DSCost FROM Deadstock WHERE DSIDNo = 90010")), 30.0) << "as it was";
    EXPECT_EQ(Text(QStringLiteral("SELECT CFUserLock FROM Control")).trimmed(), QString()) << "the lock is free";
    // Taking the lock is a stronger proof than the empty column: it succeeds only if the failed
    // write released it. It is given back at once.
    EXPECT_TRUE(xavora::pf->LockControl(QStringLiteral("Next"), QString()));
    xavora::pf->UnlockControl();
}

// A fixed item's cost dialog accepted as it opened, by a click on its
// button: the cost shown with its thousands ("1,234.50") is stored as it was.
TEST_F(frmConfigurationTest, AFixedItemsCostOfThousandsAcceptedAsShownIsKept)
{
    // Two kinds of fixed item with the same cost. They differ in DSStkFlag and DSFixed, so both
    // ways of asking for a cost are covered.
    const struct {
        const char* key;
        const char* row;
    } items[] = {
        {"DSIZZ90011", "'ZZ', 90011, True, False, 'Call Out', 0, 'J', 'B', 1234.5"},
        {"DSIZZ90012", "'ZZ', 90012, False, False, 'Herd Visit', 0, '2', 'B', 1234.5"},
    };
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("ZZQ"));
    for (const auto& item : items) {
        SCOPED_TRACE(item.key);
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                           "DSLTypeUse, DSCost) VALUES (") +
            QString::fromLatin1(item.row) + QLatin1Char(')'));
        const QString key = QString::fromLatin1(item.key);
        f.lvListView->ListItems().Add(0, key, key)->SmallIcon(QStringLiteral("OrvexItem"));
        select(f, key);
        QString shown;
        {
            // The dialog is accepted without typing, so the text it formatted itself is what gets
            // read back.
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& form) {
                auto& dlg = dynamic_cast<frmGetParams&>(form);
                (void)xavtest::WaitUntilActive(dlg);
                shown = dlg.txtParamOne->Text();
                ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
                EXPECT_FALSE(dlg.Visible()) << "accepted as it stands";
            });
            f.OpenSelectedItem();
            EXPECT_EQ(dialogs.Pending(), 0);
        }
        EXPECT_EQ(shown, QStringLiteral("1,234.50"));
        // "1,234.50" must come back as 1234.5. A reader that stopped at the comma would store 1.
        // mid(5) drops DSIZZ from the key and leaves the item number.
        EXPECT_EQ(Num(QStringLiteral("SELECT DSCost FROM Deadstock WHERE DSIDNo = ") + key.mid(5)), 1234.5);
    }
}

TEST_F(frmConfigurationTest, TheDataSetDetailAndThePasswordAreaState)
{
    // The business name is written to be found again in the list. Login method 'N' is for the
    // second half, where passwords are not in use.
    Run(QStringLiteral("UPDATE Control SET CFBusinessName = 'Veduz Farm', CFLoginMethod = 'N'"));
    frmConfiguration& f = open();
    fillFor(f, QStringLiteral("DAD"));
    EXPECT_EQ(keys(f), (QStringList{"DADDSName", "DADCFFullName", "DADCFBusinessName", "DADSignOnDate"}));
    EXPECT_EQ(sub(f, QStringLiteral("DADDSName")), xavora::g->g_strCurrentDataSet);
    EXPECT_EQ(sub(f, QStringLiteral("DADCFBusinessName")), QStringLiteral("Veduz Farm"));
    // The data set's name is shown for information and cannot be amended here, yet the list as a
    // whole can be printed.
    EXPECT_EQ(f.lvListView->ListItems().Item(1)->SmallIcon(), QStringLiteral("NoAmend"));
    EXPECT_TRUE(f.mnuFilePrint->Enabled());

    // Without password logins the passwords area is grey and shows no list.
    forms::Node* pwd = f.tvTreeView->Nodes().Add(nullptr, forms::tvwLast, QStringLiteral("PWD"), QStringLiteral("Passwords"));
    // The state is worked out when this is called, not when the setting changes, so it is called
    // after each UPDATE of the login method.
    f.ShowPasswordAreaState();
    EXPECT_EQ(pwd->ForeColor(), forms::vbButtonFace);
    f.tvTreeView->SelectedItem(pwd);
    // The click handler is called directly on the grey area. It must refuse to fill the list even
    // though the node can be selected.
    f.tvTreeView_NodeClick(pwd);
    EXPECT_EQ(f.lvListView->ListItems().Count(), 0);
    EXPECT_FALSE(f.mnuFilePrint->Enabled());
    Run(QStringLiteral("UPDATE Control SET CFLoginMethod = 'P'"));
    f.ShowPasswordAreaState();
    EXPECT_EQ(pwd->ForeColor(), forms::vbButtonText);
}

// File, Print by the mouse: the printer is asked for, the list printed on
// the one chosen; a printer that cannot print is told, Cancel prints nothing.
TEST_F(frmConfigurationTest, FilePrintPrintsTheListOnThePrinterChosenOrSaysWhyNot)
{
    frmConfiguration& f = open();
    f.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_GT(f.lvListView->ListItems().Count(), 0);
    QStringList jobs;
    bool printerWorks = true;
    // Takes the place of real printing. It notes printer, copies and pages as one line, such as
    // "Office Laser x2 1 page(s)", and returns whether the printing worked, which the cases
    // control through printerWorks.
    report::SetPrintHandler([&](const report::PrintJob& job) {
        jobs << job.Printer.DeviceName + QStringLiteral(" x") + QString::number(job.Printer.Copies) + QStringLiteral(" ") +
                    QString::number(job.Pages ? job.Pages->size() : 0) + QStringLiteral(" page(s)");
        return printerWorks;
    });
    // Opens the File menu and picks Print with real clicks. A menu entry has no widget of its own,
    // so the click goes to the middle of its rectangle inside the bar or the menu. Waiting up to
    // two seconds lets the menu appear first.
    auto filePrint = [&] {
        QMenuBar* bar = f.menuBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(xavtest::Click(bar, bar->actionGeometry(f.mnuFile->action()).center()));
        QMenu* menu = f.mnuFile->subMenu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "the File menu opens";
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(f.mnuFilePrint->action()).center());
        QCoreApplication::processEvents();
    };
    // A null job means that nothing may reach the printer, and a null told that no message may
    // follow.
    struct Case {
        bool cancel;
        bool works;
        const char* job;
        const char* told;
    };
    for (const Case& c : {Case{false, true, "Office Laser x2 1 page(s)", nullptr},
                          Case{false, false, "Office Laser x2 1 page(s)",
                               "Printing failed.\r\rThe list could not be printed on 'Office Laser'."},
                          Case{true, true, nullptr, nullptr}}) {
        SCOPED_TRACE(c.job ? c.job : "cancel");
        jobs.clear();
        printerWorks = c.works;
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&](const forms::DialogRequest&) {
            forms::DialogAnswer a;
            a.cancelled = c.cancel;
            a.text = QStringLiteral("Office Laser");
            a.copies = 2;
            return a;
        });
        // The failing case shows one message more than the others, so it alone needs a second
        // answer. Queuing it elsewhere would leave an answer pending.
        if (!c.cancel && !c.works) dialogs.Answer(forms::vbOK);
        filePrint();
        EXPECT_EQ(dialogs.Pending(), 0);
        ASSERT_FALSE(dialogs.Asked().empty()) << "the printer is asked for";
        EXPECT_EQ(dialogs.Asked().front().kind, forms::DialogKind::Printer);
        EXPECT_EQ(dialogs.Asked().front().title, QStringLiteral("Parameters"));
        // The job is recorded even when printing fails, since the handler was called. It is
        // missing only after Cancel.
        EXPECT_EQ(jobs, c.job ? QStringList{QString::fromLatin1(c.job)} : QStringList{});
        ASSERT_EQ(dialogs.Asked().size(), c.told ? 2u : 1u);
        if (c.told) EXPECT_EQ(dialogs.Asked().back().prompt, QString::fromLatin1(c.told));
    }
    // The handler refers to locals of this test and must not outlive them.
    report::SetPrintHandler({});
}

// File, Print, and in the printer dialog "Print to File (PDF)" with a file
// name: the list is written there, and nothing is said.
TEST_F(frmConfigurationTest, FilePrintToAFileWritesTheListThere)
{
    frmConfiguration& f = open();
    f.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_GT(f.lvListView->ListItems().Count(), 0);
    // The folder and what is left in it are removed when the test ends.
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("Parameters.pdf"));
    forms::ScriptedDialogs dialogs;
    // Works the real printer dialog, unlike the test before, which answers the request without
    // showing one.
    dialogs.InThePrinterDialog([&](QDialog& d) { xavtest::PrintToFileInPrinterDialog(d, pdf); });
    QMenuBar* bar = f.menuBar();
    ASSERT_TRUE(xavtest::Click(bar, bar->actionGeometry(f.mnuFile->action()).center()));
    QMenu* menu = f.mnuFile->subMenu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "the File menu opens";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(f.mnuFilePrint->action()).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Pending(), 0);
    // A single request, the printer dialog itself, means that no message followed.
    ASSERT_EQ(dialogs.Asked().size(), 1u) << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(dialogs.Asked().front().kind, forms::DialogKind::Printer);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the list is written to the file named";
    // A PDF file begins with these five characters, so this tells a written document from an empty
    // file.
    EXPECT_TRUE(written.read(5) == "%PDF-");
    written.close();
    // Closed and removed so that the check at the end can only be met by the second printing.
    QFile::remove(pdf);

    // Printed again: the dialog proposes the file typed last, and Print
    // writes it there again.
    QString proposed, printerShown;
    // A new script for the second printing, so that its pending count starts afresh.
    forms::ScriptedDialogs again;
    again.InThePrinterDialog([&](QDialog& d) {
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"))) proposed = name->text();
        // The dialog has several combo boxes. The printer list is the visible one that offers the
        // PDF entry, and its current text shows what was preselected.
        for (QComboBox* box : d.findChildren<QComboBox*>())
            if (box->isVisible() && box->findText(QStringLiteral("Print to File (PDF)")) >= 0) printerShown = box->currentText();
        // The button is found by its caption. The & that marks the shortcut letter is removed
        // first, otherwise "&Print" would not match.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisible() && QString(b->text()).remove(QLatin1Char('&')) == QLatin1String("Print")) {
                ASSERT_TRUE(xavtest::Click(b));
                break;
            }
    });
    ASSERT_TRUE(xavtest::Click(bar, bar->actionGeometry(f.mnuFile->action()).center()));
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(f.mnuFilePrint->action()).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(again.Pending(), 0);
    EXPECT_EQ(printerShown.toStdString(), "Print to File (PDF)");
    EXPECT_EQ(proposed, pdf) << "the file typed last";
    EXPECT_TRUE(QFile::exists(pdf)) << "written there again";
}

// The bar between the tree and the list follows the mouse, kept inside the window.
TEST_F(frmConfigurationTest, TheSplitterIsDraggedWithTheMouse)
{
    frmConfiguration& f = open();
    f.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    QWidget* bar = f.imgSplitter->widget();
    // The width is taken before the drag, as the start depends on the window and is not assumed.
    const double before = f.tvTreeView->Width();
    const QPoint at = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    // Built by hand so that the left button counts as held during the move. The first button
    // argument is empty because a move is not caused by a button; the second lists those that are
    // down.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(60, 0)), bar->mapToGlobal(QPointF(at + QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 0));
    QCoreApplication::processEvents();
    // Widths are in twips, fifteen to the pixel at 96 dpi, so 60 pixels come to about 900. Asking
    // for more than 600 leaves room for rounding and the grip.
    EXPECT_GT(f.tvTreeView->Width(), before + 600) << "about 60 pixels wider";
    // The same gap of 80 that SizeControls keeps. The next check makes sure that the list shrank
    // by what the tree gained and was not pushed out of the window.
    EXPECT_EQ(f.lvListView->Left(), f.imgSplitter->Left() + 80);
    EXPECT_LE(f.lvListView->Left() + f.lvListView->Width(), f.ScaleWidth());
}

} // namespace frmConfiguration_tests
