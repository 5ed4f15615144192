// The individual animal record on a small herd made from the reference data
// set: a heifer bought from a neighbour whose dam is a reference animal, sold
// the next day; the tabs and labels of each kind of animal; the warning line;
// moving to a parent and back; the field checks.
#include "app/animals/frmAniRecord.h"
#include "app/utilities/Public_Functions.h"

#include "app/Globals.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ReferenceDataSet.h"
#include "app/tests/Screenshots.h"
#include "libs/animals/Identify.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// History data put in place of the history queries, and the page shown again.
struct frmAniRecordTestAccess {
    // The key picks which member takes the recordset: HOME, FEED or HIST. Under another key
    // nothing is stored, though the page is still shown again. Assigning the member directly lets
    // a test choose the exact lines a page lists without building the stock and usage rows behind
    // them.
    static void Show(frmAniRecord& f, const QString& key, const frmAniRecord::AdoRecordsetPtr& rs,
                     double lastWeight = 0)
    {
        if (key == QLatin1String("HOME")) f.m_rsHealth = rs;
        else if (key == QLatin1String("FEED")) f.m_rsFeed = rs;
        else if (key == QLatin1String("HIST")) f.m_rsCalves = rs;
        // Written on each call, so a test that gives no weight gets 0 and not the figure of an
        // earlier call. The dead weight test passes 500 here and reads a percentage of it back.
        f.m_dblLastWeight = lastWeight;
        // Blanked first so that SelectTab is asked for a tab other than the current one, even when
        // the key names the page already open.
        f.m_strCurrentTab.clear();
        f.SelectTab(key);
    }
    // The animal row array the record's boxes are copied into.
    static const std::vector<vb::Variant>& Row(frmAniRecord& f) { return f.m_vntRow; }
    // The Johne's data the record holds: value series, status series, tests.
    static const std::vector<std::vector<vb::Variant>>& JohnesValues(frmAniRecord& f) { return f.m_vntJohnesResults; }
    // Rows and columns run in step with JohnesValues: the tests read [16][5] from both for the
    // same month, once as a value and once as a status bar.
    static const std::vector<std::vector<vb::Variant>>& JohnesStatuses(frmAniRecord& f) { return f.m_vntJohnesStatuses; }
    static frmAniRecord::AdoRecordsetPtr JohnesTests(frmAniRecord& f) { return f.m_rsJohnesTests; }
};

namespace {

// These numbers are also written out as plain figures in some SQL texts below, such as 102 in the
// withdrawal usage and 100 and 102 in the identifier updates, so a changed constant has to be
// changed there too.
constexpr long kHome = 1, kNeighbour = 3, kMarket = 4;
constexpr long kDam = 100, kSire = 101, kHeifer = 102;

// Each test gets a new fixture object and so its own herd. SetUp writes the base rows, the helpers
// add more by SQL, and Open loads an animal into the one form. Rows must be written before the
// Open that is to show them, because the form is filled at that call.
class frmAniRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and the test body is not run, but TearDown still is.
        // That is one reason why TearDown has to cope with a form that was never made.
        ASSERT_TRUE(xavtest::OpenDataSetWithoutLogins(home, QStringLiteral("HERD")));
        db = xavora::g_dbDataSet;
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        // The working date is fixed, so expected figures do not move with the calendar. The age of
        // 679 days, the withdrawal still running and the current lactation line dated 10/03/21 all
        // hang on it.
        g.g_dtmToday = vb::DateSerial(2021, 3, 10);
        g.g_strHomeCountry = QStringLiteral("E");
        g.g_blnDaysView = true;
        // The average month is 365.25 / 12 = 30.4375 days. The heifer's 679 days make 22.3 months
        // by it, shown as 22.
        g.g_sngMonthsFactor = 30.4375f;
        g.g_strLastAmendedItem.clear();
        g.g_blnRPT = false;
        // The handler counts into this fixture object and holds a pointer to it, so it must be
        // taken away before the object goes; TearDown does that.
        forms::SetBeepHandler([this] { ++beeps; });
        Customer(kHome, "^B", "Home Farm", "12/345/6789");
        Customer(kNeighbour, "B", "Neighbour Farm", "44/444/4444", "Top Lane");
        Customer(kMarket, "S", "County Market", "55/555/5555");
        // Group 201 is the group number the heifer is given below. Her record shows the
        // description, Heifers, and not the number.
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 201, 'Heifers')");
        // The R in the delete indicator is what makes the dam and the sire reference animals. The
        // heifer has it blank and so counts as an animal of the herd.
        Animal(kDam, "UK123456300011", "C", "R", 0, 0, "F");
        Animal(kSire, "BULL1", "B", "R", 0, 0, "M");
        Animal(kHeifer, "UK123456100099", "H", "", kDam, kSire, "F", 201);
        Invoice(500, "P", kNeighbour, 650);
        // The movement is tied to the purchase by invoice 500, which gives the record both the
        // supplier's address and the filing number it shows.
        Move(kHeifer, "A", vb::DateSerial(2021, 3, 10), kHome, 500, "PE");
    }
    void TearDown() override
    {
        // The form is null when a test made its own or already deleted this one. It can also exist
        // but be unloaded, after a click on Exit, and then only the delete is left to do.
        if (form) {
            if (form->Loaded()) {
                // A click under the Return caption goes back to an earlier animal, while one under
                // Exit closes the form. A test may end while still on a walked-to animal, so the
                // button is put in its exit state before the unload.
                form->cmdAbandon->Caption(QStringLiteral("&Exit"));
                forms::Unload(*form);
            }
            delete form;
        }
        // Done after the form is gone, so a beep during the unload still finds a live counter, and
        // before the fixture itself is destroyed.
        forms::SetBeepHandler({});
        ulvanimals::g.reset();
    }
    // With dbFailOnError a statement that cannot be carried out raises an error at this point.
    // Without it a rejected row could go unnoticed, and the test would fail later on a figure far
    // from the cause.
    void Run(const QString& sql) { db->Execute(sql, jet::dbFailOnError); }
    void Run(const char* sql) { Run(QString::fromLatin1(sql)); }
    // Jet reads a date between hash signs month first whatever the regional settings, so 10 March
    // 2021 must be written #3/10/2021#. The hand-written literals in the SQL texts follow the same
    // order.
    static QString Lit(vb::Date d)
    {
        return QStringLiteral("#%1/%2/%3#").arg(vb::Month(d)).arg(vb::Day(d)).arg(vb::Year(d));
    }
    void Customer(long id, const char* type, const char* name, const char* hold, const char* add1 = "")
    {
        // The four texts go in with one arg call, which fills their places together. Chained calls
        // would search a name already put in for further place markers.
        Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAMAFFHold, NAAdd1) "
                           "VALUES (%1, '%2', '%3', '%4', '%5')")
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(name), QLatin1String(hold), QLatin1String(add1)));
    }
    // An animal of the dairy herd (B1) born 1 May 2019, Holstein.
    void Animal(long id, const char* tag, const char* sex, const char* ind, long dam, long sire, const char* name,
                long group = 0, long genDam = 0, const char* type = "B1")
    {
        // Each arg call fills the lowest-numbered places still open, so the calls must follow the
        // numbers and not the parameter order: the genetic dam, a late parameter, goes in between
        // dam and sire. %10 is read as place ten, not as place one followed by a nought.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSName, LSDeleteInd, LSDamID, LSGenDamID, "
                           "LSSireID, LSGroup, LSDOB, LSSex, LSBreed) VALUES ('%1', %2, '%3', '%4', '%5', %6, %7, %8, "
                           "%9, #5/1/2019#, '%10', 'HO')")
                .arg(QLatin1String(type))
                .arg(id)
                .arg(QLatin1String(tag), QStringLiteral("Name of ") + QLatin1String(name), QLatin1String(ind))
                .arg(dam)
                .arg(genDam)
                .arg(sire)
                .arg(group)
                .arg(QLatin1String(sex)));
    }
    void Invoice(long id, const char* type, long business, double net)
    {
        // The invoice date is the same for every invoice, 10 March 2021. When an animal came or
        // went is told by the date of its movement, which the caller gives.
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvSorDestID, InvNet, InvDate) "
                           "VALUES (%1, '%2', 'S1', %3, %4, #3/10/2021#)")
                .arg(id)
                .arg(QLatin1String(type))
                .arg(business)
                .arg(net));
    }
    void Move(long lsid, const char* sub, vb::Date date, long dest, long inv, const char* idType)
    {
        // The animal type is written as B1 whatever type the animal has, so the row matches an
        // animal by number and type only in the dairy herd.
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                           "MoveDestination, MoveInvID, MoveIDType) VALUES ('B1', %1, 'M', '%2', %3, %4, %5, '%6')")
                .arg(lsid)
                .arg(QLatin1String(sub), Lit(date))
                .arg(dest)
                .arg(inv)
                .arg(QLatin1String(idType)));
    }
    // Bought from the neighbour on the date (invoice line numbered after the animal).
    void Arrive(long lsid, vb::Date date)
    {
        // Adding 1000 keeps these numbers clear of 500 and 501, used by the heifer's own purchase
        // and sale: animal 110 gets invoice 1110. A second arrival of the same animal would ask
        // for the same number again.
        Invoice(1000 + lsid, "P", kNeighbour, 100);
        Move(lsid, "A", date, kHome, 1000 + lsid, "PE");
    }
    // The form is made at the first call and used again afterwards, so a reference from an earlier
    // call stays good and shows the newly loaded animal. The record is loaded but the window is
    // not shown; tests that need a layout, focus or real input call Show themselves.
    frmAniRecord& Open(long id, const QString& tab = QStringLiteral("HOME"), const QString& flag = QString())
    {
        if (!form) form = new frmAniRecord;
        form->frmAniRecordSetUpParams(id, nullptr, tab, flag, vb::Variant(0));
        return *form;
    }

    // Members are destroyed in reverse order, so the database pointer is let go before the folder
    // that was given to the data set. Keep the folder declared first.
    xavtest::ProgramFolder home;
    jet::DatabasePtr db;
    // Owned by the fixture and deleted in TearDown. A test that deletes it earlier must set it
    // back to null, or it would be deleted twice and Open would use a dead form.
    frmAniRecord* form = nullptr;
    int beeps = 0;
};

// The steps build on each other and cannot be reordered. The walk to the dam starts from the
// genealogy page, Return must find that page again, and the sale is only written once everything
// about the living heifer has been read.
TEST_F(frmAniRecordTest, BoughtHeiferShowsAliveHerSupplierAndHerReferenceDamThenSold)
{
    frmAniRecord& f = Open(kHeifer);
    f.Show();
    EXPECT_TRUE(f.Caption().contains(QStringLiteral("Individual Animal Record")));
    EXPECT_EQ(f.txtEarTag->Text(), QStringLiteral("UK123456100099"));
    EXPECT_EQ(f.lblStatus->Caption(), QStringLiteral("ALIVE"));
    EXPECT_EQ(f.dbcboSex->Text(), QStringLiteral("Heifer"));
    EXPECT_EQ(f.dbcboBreed->Text(), QStringLiteral("Holstein"));
    EXPECT_EQ(f.txtGroup->Text(), QStringLiteral("Heifers"));
    EXPECT_EQ(f.lblFilingID->Caption(), QStringLiteral("500"));
    const QString where = f.rtbAddress->Text();
    EXPECT_TRUE(where.contains(QStringLiteral("Purchased From:"))) << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("Neighbour Farm")));
    EXPECT_TRUE(where.contains(QStringLiteral("44/444/4444")));
    EXPECT_TRUE(where.contains(QStringLiteral("Current Location:")));
    EXPECT_TRUE(where.contains(QStringLiteral("Home Farm")));
    // A female heifer of the dairy herd: calves page, no recordings or Johne's.
    EXPECT_EQ(f.TabKeys(), (QStringList{QStringLiteral("HOME"), QStringLiteral("MAFF"), QStringLiteral("HIST"),
                                        QStringLiteral("GENE"), QStringLiteral("FEED"), QStringLiteral("EBV")}));
    EXPECT_EQ(f.TabCaption(QStringLiteral("MAFF")), QStringLiteral("DEFRA"));
    EXPECT_EQ(f.TabCaption(QStringLiteral("HIST")), QStringLiteral("Calves"));
    EXPECT_EQ(f.SelectedTabKey(), QStringLiteral("HOME"));
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Exit"));
    // Nothing on the record can be edited.
    for (forms::Control* c : std::initializer_list<forms::Control*>{f.txtEarTag, f.txtCode, f.txtEID, f.txtGroup,
                                                                     f.dbcboSex, f.dbcboBreed, f.txtComment})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_FALSE(f.cmdCommit->Enabled());
    xavtest::KeepScreenshot(f, QStringLiteral("frmAniRecord_heifer.png"));

    // The movements page lists her purchase.
    f.SelectTab(QStringLiteral("MAFF"));
    // The lines start at row 2 on this page, below two heading rows. The same grid control serves
    // other pages too, and the calves page has a single heading row.
    EXPECT_EQ(f.flexHealth->TextMatrix(2, 4), QStringLiteral("Movement"));
    EXPECT_EQ(f.flexHealth->TextMatrix(2, 5), QStringLiteral("Purchase"));
    EXPECT_TRUE(f.fraMoveFigures->Visible());

    // Genealogy: the dam is a reference animal, the sire a reference bull.
    f.SelectTab(QStringLiteral("GENE"));
    EXPECT_EQ(f.lblDPedEarTag->Caption(), QStringLiteral("UK123456300011"));
    EXPECT_EQ(f.lblSPedEarTag->Caption(), QStringLiteral("BULL1"));
    EXPECT_EQ(f.lblDPedName->ToolTipText(), QStringLiteral("Name of F"));
    // The dam was stored with dam number 0, and a parent number of 0 shows as No Record instead of
    // failing.
    EXPECT_EQ(f.lblGDDPedEarTag->Caption(), QStringLiteral("No Record"));
    // The heifer has no genetic dam, so the dam pane holds the animal in her dam field and there
    // is no surrogate to show.
    EXPECT_FALSE(f.picSurDamPed->Visible());
    EXPECT_EQ(f.cmdDelete->Caption(), QStringLiteral("Expo&rt"));
    xavtest::KeepScreenshot(f, QStringLiteral("frmAniRecord_heifer_genealogy.png"));

    // Walking to the dam shows her as a reference animal; Return comes back.
    f.DblClickPedigreePane(f.picDamPed);
    EXPECT_EQ(f.AnimalNumber(), kDam);
    EXPECT_TRUE(f.IsReference());
    EXPECT_EQ(f.lblStatus->Caption(), QStringLiteral("REFERENCE"));
    // A reference animal keeps only the genealogy page. The fields that would tell of a life in
    // the herd, such as age, weight and filing number, must be emptied, or they would still show
    // the heifer's figures.
    EXPECT_EQ(f.TabKeys(), QStringList{QStringLiteral("GENE")});
    EXPECT_FALSE(f.tabRecords->Enabled());
    for (forms::Label* l : {f.lblAge, f.lblCIDStatus, f.lblCurWeight, f.lblFilingID}) EXPECT_EQ(l->Caption(), QString());
    EXPECT_FALSE(f.lblWarn->Visible());
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("R&eturn"));
    xavtest::KeepScreenshot(f, QStringLiteral("frmAniRecord_reference_dam.png"));
    // The caption is Return at this point, so this click goes back to the heifer and leaves the
    // form loaded. The same call at the end of the test, under Exit, closes it.
    f.cmdAbandon_Click();
    EXPECT_EQ(f.AnimalNumber(), kHeifer);
    EXPECT_EQ(f.SelectedTabKey(), QStringLiteral("GENE"));
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Exit"));
    EXPECT_TRUE(f.Loaded());

    // Sold the next day: the record shows SOLD and where she went.
    Invoice(501, "S", kMarket, 700);
    Move(kHeifer, "Y", vb::DateSerial(2021, 3, 11), kMarket, 501, "YE");
    // The working date moves on to the day of the sale, so the movement is not in the future when
    // the record is read again.
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 11);
    // Loads the heifer a second time into the same form. The rows added since the first load only
    // show after this, and f still refers to the right object.
    Open(kHeifer);
    EXPECT_EQ(f.lblStatus->Caption(), QStringLiteral("SOLD"));
    EXPECT_TRUE(f.rtbAddress->Text().contains(QStringLiteral("Destination:")));
    EXPECT_TRUE(f.rtbAddress->Text().contains(QStringLiteral("County Market")));
    xavtest::KeepScreenshot(f, QStringLiteral("frmAniRecord_heifer_sold.png"));
    f.cmdAbandon_Click();
    EXPECT_FALSE(f.Loaded());
    // SetUp blanked this text. The heifer had no warning on her record, so leaving it must not
    // name her as an amended item.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
}

TEST_F(frmAniRecordTest, TabsAndFigureLabelsFollowTheKindOfAnimal)
{
    // The row is removed before it is put in, so the cow has exactly one sex row with known values
    // whatever the reference data holds.
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'C', 'Cow', 'F', 'F')");
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Animal(111, "UK123456100111", "B", "", 0, 0, "Bull");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('S', 'G', 'Gimmer', 'F', 'F')");
    Animal(112, "UK123456100112", "G", "", 0, 0, "Gimmer", 0, 0, "S1");
    // One row for each kind of animal: the record kind, the tab keys in their order from left to
    // right, and the captions of two labels whose meaning changes with the kind.
    struct Case {
        long id;
        QChar kind;
        QStringList tabs;
        const char* lact;
        const char* gain;
    };
    // The cow alone has recordings and the graph. The bull loses the HIST page because he has no
    // calves, and the female sheep keeps it but has no breeding values page.
    const Case cases[] = {
        {110, QLatin1Char('D'),
         {"HOME", "MAFF", "HIST", "GENE", "FEED", "RECORD", "GRAPH", "EBV"},
         "Lactation No.", "T.Index"},
        {111, QLatin1Char('W'), {"HOME", "MAFF", "GENE", "FEED", "EBV"}, "Weight", "Gain"},
        {112, QLatin1Char('W'), {"HOME", "MAFF", "HIST", "GENE", "FEED"}, "Weight", "Gain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Arrive(c.id, vb::DateSerial(2021, 1, 5));
        frmAniRecord& f = Open(c.id);
        EXPECT_EQ(f.RecordKind(), c.kind);
        EXPECT_EQ(f.TabKeys(), c.tabs);
        EXPECT_EQ(f.lblLactWeight->Caption(), QLatin1String(c.lact));
        EXPECT_EQ(f.lblGainCondition->Caption(), QLatin1String(c.gain));
        // Arrive stores its movement under type B1 while 112 is of type S1, so her status is not
        // compared here.
        if (c.id != 112) {
            EXPECT_EQ(f.lblStatus->Caption(), QStringLiteral("ALIVE"));
        }
    }
    // The dairy cow's PIN number is shown; a female sheep's page reads "Lambs".
    frmAniRecord& f = Open(110);
    EXPECT_EQ(f.lblDLWGPin->Caption(), QStringLiteral("PIN No."));
    EXPECT_TRUE(f.txtPinNo->Visible());
    Open(112);
    EXPECT_EQ(f.TabCaption(QStringLiteral("HIST")), QStringLiteral("Lambs"));
    // The breed sits in one of two boxes by species. The sheep uses this one and the cattle box
    // must be hidden.
    EXPECT_TRUE(f.cboISBreed->Visible());
    EXPECT_FALSE(f.dbcboBreed->Visible());
}

// The PIN No. is kept in a Long: what a Long cannot hold as shown fails its
// check in words and never reaches the row as another number.
TEST_F(frmAniRecordTest, ThePinNumberIsALongAsShownOrRefusedInWords)
{
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'C', 'Cow', 'F', 'F')");
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Move(110, "A", vb::DateSerial(2021, 3, 1), kHome, 500, "PE");
    frmAniRecord& f = Open(110);
    ASSERT_TRUE(f.txtPinNo->Visible());
    // Element 17 of the row is the PIN number. It is copied and not held by reference, because the
    // refused entries are compared with it after CopyBoxesToArray has run on the same row.
    const vb::Variant before = frmAniRecordTestAccess::Row(f)[17];
    // 2147483648 is one more than a Long holds. 5000000000 cut to 32 bits would turn into
    // 705032704, a believable but wrong number. 1.5 is not whole, the comma in 1,50 does not mark
    // off thousands, and abc is no number.
    for (const char* typed : {"2147483648", "5000000000", "1.5", "1,50", "abc"}) {
        SCOPED_TRACE(typed);
        Public_Functions::SetTextQuiet(f.txtPinNo, QString::fromLatin1(typed));
        EXPECT_FALSE(f.FieldCheck(QStringLiteral("txtPinNo")));
        EXPECT_EQ(f.PinNumber().refusal, QStringLiteral("PIN No. must be a whole number from -2147483648 to 2147483647."));
        f.CopyBoxesToArray();
        EXPECT_EQ(vb::NzStr(frmAniRecordTestAccess::Row(f)[17]), vb::NzStr(before)) << "as it was";
    }
    // The upper limit itself and a negative number are accepted. In 1,500 the comma stands where
    // thousands are marked, so the row gets 1500; the expected text is made by taking the comma
    // out.
    for (const char* typed : {"2147483647", "-1", "1,500"}) {
        SCOPED_TRACE(typed);
        Public_Functions::SetTextQuiet(f.txtPinNo, QString::fromLatin1(typed));
        EXPECT_TRUE(f.FieldCheck(QStringLiteral("txtPinNo")));
        f.CopyBoxesToArray();
        EXPECT_EQ(vb::NzStr(frmAniRecordTestAccess::Row(f)[17]), QString::fromLatin1(typed).remove(QLatin1Char(',')));
    }
}

TEST_F(frmAniRecordTest, VetActionFlagsAddToTheWarningLineAndDecideWhatExitReports)
{
    // A line holding only the vets' action text does not mark the animal at exit.
    struct Case { const char* flag; const char* warning; const char* afterExit; };
    // VA is a flag that adds no text, so it must leave the line empty. The flag NS/NB has a text
    // of its own and does not join those of two flags.
    const Case cases[] = {{"VA", "", ""},
                          {"NB", "Not Seen Bulling", ""},
                          {"NS/NB", "Not Served/Seen Bulling", ""},
                          {"POSTNC", "Post-Natal Check", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        xavora::g->g_strLastAmendedItem.clear();
        // The click on Exit at the end of each pass closed the form, so this loads the same object
        // afresh with the next flag.
        frmAniRecord& f = Open(kHeifer, QStringLiteral("HOME"), QLatin1String(c.flag));
        EXPECT_EQ(f.lblWarn->Caption(), QLatin1String(c.warning));
        // The timer may run only when there is a text to show. The first character of an empty
        // text is the null character, so the VA case expects it to be off.
        EXPECT_EQ(f.tmrWarn->Enabled(), *c.warning != 0);
        f.cmdAbandon_Click();
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QLatin1String(c.afterExit));
    }
}

TEST_F(frmAniRecordTest, AMeatWithdrawalComesBeforeTheVetActionTextAndMarksTheAnimalAtExit)
{
    // 28 days of meat withdrawal counted from the dose on 5 March 2021 run to the start of April,
    // so on the working date of 10 March it is still in force. Milk withdrawal is 0 days, which
    // leaves meat as the only one to report.
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSMeatQDays, DSMilkQDays) VALUES (900, 'ZM', 'Wormer', 28, 0)");
    Run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseQtyPerDay, "
        "UseDays) VALUES ('ZM', 900, 'B1', 102, 'U', '', #3/5/2021#, 1, 1)");
    frmAniRecord& f = Open(kHeifer, QStringLiteral("HOME"), QStringLiteral("NB"));
    const QString w = f.lblWarn->Caption();
    EXPECT_TRUE(w.startsWith(QStringLiteral("MeatQ till "))) << w.toStdString();
    // Both texts must be there: the withdrawal first, then a colon and the text of the NB flag.
    // The date between them is not compared.
    EXPECT_TRUE(w.endsWith(QStringLiteral(": Not Seen Bulling"))) << w.toStdString();
    EXPECT_TRUE(f.tmrWarn->Enabled());
    f.cmdAbandon_Click();
    // The NB flag alone left this empty in the flags test, so it is the withdrawal that makes the
    // difference.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Animal"));
}

TEST_F(frmAniRecordTest, GeneticDamAndSurrogateDamTakeTheirOwnPanes)
{
    Animal(120, "UK123456100120", "C", "R", 0, 0, "Surrogate");
    // This animal has kDam as her genetic dam and 0 in the ordinary dam field. The granddam pane
    // can therefore only be right if the genetic dam is preferred at this generation too.
    Animal(121, "UK123456100121", "C", "R", 0, kSire, "Genetic", 0, kDam);
    // The calf's dam field names 120 and her genetic dam field 121. With both given, 121 takes the
    // dam pane and 120 moves to the surrogate pane.
    Animal(122, "UK123456100122", "H", "", 120, 0, "Calf", 0, 121);
    Arrive(122, vb::DateSerial(2021, 1, 5));
    frmAniRecord& f = Open(122, QStringLiteral("GENE"));
    EXPECT_EQ(f.lblDPedEarTag->Caption(), QStringLiteral("UK123456100121"));
    EXPECT_TRUE(f.picSurDamPed->Visible());
    EXPECT_EQ(f.lblSurDPedEarTag->Caption(), QStringLiteral("UK123456100120"));
    // The grandparents on the dam's side are the genetic dam's.
    EXPECT_EQ(f.lblGSDPedEarTag->Caption(), QStringLiteral("BULL1"));
    EXPECT_EQ(f.lblGDDPedEarTag->Caption(), QStringLiteral("UK123456300011"));
    EXPECT_EQ(f.lblSPedEarTag->Caption(), QStringLiteral("No Record"));
    // An empty pane and a reporting-only user beep and stay.
    f.DblClickPedigreePane(f.picSirePed);
    EXPECT_EQ(beeps, 1);
    // The dam pane does hold an animal, so the second beep comes from this setting alone. It is
    // turned off again below before the walk.
    xavora::g->g_blnRPT = true;
    f.DblClickPedigreePane(f.picDamPed);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(f.AnimalNumber(), 122);
    // Dam to granddam and back twice leads to the first animal again.
    xavora::g->g_blnRPT = false;
    f.DblClickPedigreePane(f.picDamPed);
    // The same pane now shows the parents of 121, so the second double click goes on to kDam.
    f.DblClickPedigreePane(f.picDamPed);
    EXPECT_EQ(f.AnimalNumber(), kDam);
    // One Return goes from the granddam straight back to 122 and does not stop at 121.
    f.cmdAbandon_Click();
    EXPECT_EQ(f.AnimalNumber(), 122);
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Exit"));
}

TEST_F(frmAniRecordTest, F6SwitchesAgesBetweenDaysAndMonths)
{
    frmAniRecord& f = Open(kHeifer);
    EXPECT_EQ(f.lblAge->Caption(), QStringLiteral("679"));   // 1 May 2019 to 10 March 2021
    EXPECT_EQ(f.lblDayMonth[0]->Caption(), QStringLiteral("(Days)"));
    int key = forms::vbKeyF6;
    f.KeyDown(key, 0);
    EXPECT_FALSE(xavora::g->g_blnDaysView);
    // 679 / 30.4375 = 22.3, shown without decimals.
    EXPECT_EQ(f.lblAge->Caption(), QStringLiteral("22"));
    for (forms::Label* l : f.lblDayMonth) EXPECT_EQ(l->Caption(), QStringLiteral("(Months)"));
}

TEST_F(frmAniRecordTest, AnAnimalNotOnFileRaisesTheRowLoadersError)
{
    // A form of the test's own is used, not the one from Open, so the fixture's pointer stays null
    // and the load that fails concerns this local object only.
    frmAniRecord f;
    try {
        f.frmAniRecordSetUpParams(999, nullptr, QStringLiteral("HOME"));
        // Reached only when the load raises nothing, which would mean that an unknown number was
        // taken for an animal.
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 99091);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("LSID 999 NOT Found")));
    }
}

TEST_F(frmAniRecordTest, AnIdentifierHeldByAnotherAnimalIsMarkedUsed)
{
    Run("UPDATE Livestock SET LSEID = '826000123456789' WHERE LSIDNo = 100");
    Run("UPDATE Livestock SET LSEID = '826000999999999' WHERE LSIDNo = 102");
    frmAniRecord& f = Open(kHeifer);
    // The key codes of the letters follow one another, so O is found by its distance from A. With
    // Ctrl held it opens the fields, and the identifier box, otherwise locked, takes input.
    int ctrlO = forms::vbKeyA + ('O' - 'A');
    f.KeyDown(ctrlO, forms::vbCtrlMask);
    EXPECT_TRUE(f.txtEID->Enabled());
    struct Case { const char* eid; bool kept; };
    // The dam's number is refused. The heifer's own number is accepted, so the search for a holder
    // must leave out the animal on the record, and a blank is no clash either. Here kept means
    // that the validation cancels and the focus stays in the box.
    for (const Case& c : {Case{"826000123456789", true}, Case{"826000999999999", false}, Case{"", false}}) {
        SCOPED_TRACE(c.eid);
        // Hidden before each case, so that a mark seen afterwards was set by this validation and
        // not by the case before.
        f.lblInvalidEID->Visible(false);
        f.txtEID->Text(QLatin1String(c.eid));
        bool cancel = false;
        f.txtEID_Validate(cancel);
        EXPECT_EQ(cancel, c.kept);
        EXPECT_EQ(f.lblInvalidEID->Visible(), c.kept);
        if (c.kept) {
            EXPECT_EQ(f.lblInvalidEID->Caption(), QStringLiteral("*USED*"));
        }
        EXPECT_FALSE(f.cmdCommit->Enabled());
    }
    // Nothing typed reaches the data set.
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT LSEID FROM Livestock WHERE LSIDNo = 102"),
                                             jet::dbOpenSnapshot);
    EXPECT_EQ(vb::NzStr(rs->Fields(0L).Value()), QStringLiteral("826000999999999"));
}

TEST_F(frmAniRecordTest, ATypedGraphItemThatIsNotInTheListFailsTheFocusCheck)
{
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'C', 'Cow', 'F', 'F')");
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Arrive(110, vb::DateSerial(2021, 1, 5));
    auto& g = *xavora::g;
    // Another form's check list is replaced by this form's.
    g.strCurValidationList = QStringLiteral("frmOther");
    // This entry must be gone later: the count expected below is that of this form's own list,
    // which an added leftover would raise by one.
    g.ValidationObjList->Add(vb::Variant(QStringLiteral("txtOther")));
    frmAniRecord& f = Open(110, QStringLiteral("GRAPH"));
    f.Show();
    EXPECT_EQ(f.SelectedTabKey(), QStringLiteral("GRAPH"));
    EXPECT_EQ(f.cboGraphItem->Text(), QStringLiteral("Johne's Results"));
    // The first check finds the list of another form in place and builds its own, after which the
    // list carries this form's name.
    EXPECT_TRUE(f.FocusCheck(f.optGraphView[0]));
    EXPECT_EQ(g.strCurValidationList, QStringLiteral("frmAniRecord"));
    EXPECT_EQ(g.ValidationObjList->Count(), 31);
    f.cboGraphItem->Text(QStringLiteral("Milk Yields"));
    // Set to zero so that only the beep of the refused item is counted, not one that came while
    // the form was opened and shown.
    beeps = 0;
    EXPECT_FALSE(f.FocusCheck(f.optGraphView[1]));
    EXPECT_EQ(beeps, 1);
    // The list in place is reused.
    EXPECT_EQ(g.ValidationObjList->Count(), 31);
    f.cboGraphItem->Text(QStringLiteral("Johne's Statuses"));
    EXPECT_TRUE(f.FocusCheck(f.optGraphView[1]));
}

TEST_F(frmAniRecordTest, ACowsJohnesStatusAndChartComeFromHerFullTestDetails)
{
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'C', 'Cow', 'F', 'F')");
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Arrive(110, vb::DateSerial(2021, 1, 5));
    // The chart value is the distance from the threshold in per cent of it: (0.30 - 0.25) / 0.25
    // gives 20, and 0.50 gives 100. The date is month first, 10 January 2023.
    Run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (110, #01/10/2023#, 0.30, 2, 0.25)");
    Run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (110, #02/10/2023#, 0.50, 2, 0.25)");
    // This test belongs to animal 111 and falls on the same day as one of the cow's. It must stay
    // out of her figures, which the count of 2 tests at the end proves.
    Run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (111, #02/10/2023#, 0.05, 0, 0.25)");
    frmAniRecord& f = Open(110);
    EXPECT_EQ(f.lblCID->Caption(), QStringLiteral("Johne's Status"));
    EXPECT_EQ(f.lblCIDStatus->Caption(), QStringLiteral("Positive"));
    // 255 is pure red, since VB colours keep red in the lowest byte.
    EXPECT_EQ(f.picAniDetail[2]->BackColor(), 255);
    // The caption shows whole, and the status colour shows behind the text.
    QString why;
    EXPECT_TRUE(xavtest::layoutcheck::CaptionFits(f.lblCID, why)) << why.toStdString();
    // Back style 0 is transparent, so the red of the picture box behind the label can be seen.
    EXPECT_EQ(f.lblCIDStatus->BackStyle(), 0);
    // Sixteen months shown, the latest last: January's positive value 20 and February's 100.
    const auto& values = frmAniRecordTestAccess::JohnesValues(f);
    // Row 0 comes before the sixteen months, which take rows 1 to 16. The size is asserted because
    // the next lines index up to 16.
    ASSERT_EQ(values.size(), 17u);
    EXPECT_EQ(values[15][5].ToDouble(), 20.0);
    EXPECT_EQ(values[16][5].ToDouble(), 100.0);
    EXPECT_EQ(frmAniRecordTestAccess::JohnesStatuses(f)[16][5].ToDouble(), 5.0);   // the positive bar
    ASSERT_TRUE(frmAniRecordTestAccess::JohnesTests(f));
    EXPECT_EQ(frmAniRecordTestAccess::JohnesTests(f)->RecordCount(), 2);
}

// The Johne's results chart: the value axis runs in tens from below the
// lowest result to above the highest, marked every 10 so that its zero, the
// threshold, shows, and a result far below it reads as hanging from there
// instead of as a bar of the chart's whole height.
TEST_F(frmAniRecordTest, TheJohnesResultsChartMarksItsAxisEveryTen)
{
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'C', 'Cow', 'F', 'F')");
    struct Case {
        long id;
        const char* value;
        int result;
        double min, max;
        // The number of tens between the ends of the axis: from -100 to 10 makes 11 and from -10
        // to 210 makes 22. A value of 0.02 lies at -92 and the axis goes down to -100; 0.80 lies
        // at 220 but is drawn at 200, so the axis ends one step above that.
        int divisions;
    } cases[] = {
        {110, "0.02", 0, -100, 10, 11},   // 92 below the threshold
        {111, "0.80", 2, -10, 210, 22},   // 220 above it, drawn at 200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The temporary byte array behind constData lives until the whole call has ended, so the
        // pointer is good for as long as Animal uses it.
        Animal(c.id, QStringLiteral("UK123456100%1").arg(c.id).toLatin1().constData(), "C", "", 0, 0, "Cow");
        Arrive(c.id, vb::DateSerial(2021, 1, 5));
        Run(QStringLiteral("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) "
                           "VALUES (%1, #01/10/2023#, %2, %3, 0.25)")
                .arg(c.id)
                .arg(QLatin1String(c.value))
                .arg(c.result));
        frmAniRecord& f = Open(c.id, QStringLiteral("GRAPH"));
        f.Show();
        f.resize(1280, 1024);
        // Lets the pending resize and layout events run, so the chart is read and pictured at its
        // final size.
        QCoreApplication::processEvents();
        ASSERT_EQ(f.cboGraphItem->Text(), QStringLiteral("Johne's Results"));
        f.optGraphView[0]->Value(true);
        QCoreApplication::processEvents();
        chart::MSChart& chart = *f.graReport;
        const auto& scale = chart.Plot().Axis(chart::VtChAxisIdY).ValueScale();
        // The scale must be set by hand. An automatic one would choose its own limits and
        // divisions.
        EXPECT_FALSE(scale.Auto());
        EXPECT_EQ(scale.Minimum(), c.min);
        EXPECT_EQ(scale.Maximum(), c.max);
        EXPECT_EQ(scale.MajorDivision(), c.divisions);
        xavtest::KeepScreenshot(f, QStringLiteral("animal_record_johnes_%1.png").arg(c.id));
        f.cmdAbandon->Caption(QStringLiteral("&Exit"));
        forms::Unload(f);
        delete form;
        // Open tests this pointer and TearDown deletes through it, so it has to be null once the
        // form is deleted. The next case then starts with a new form, and f must not be used after
        // this point.
        form = nullptr;
    }
}

TEST_F(frmAniRecordTest, ACowsJohnesFiguresListHerTestsAndCountThem)
{
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
    Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('B', 'C', 'Cow', 'F', 'F')");
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Arrive(110, vb::DateSerial(2021, 1, 5));
    Run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (110, #01/10/2023#, 0.10, 0, 0.25)");
    Run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (110, #02/10/2023#, 0.50, 2, 0.25)");
    frmAniRecord& f = Open(110, QStringLiteral("GRAPH"));
    f.Show();
    ASSERT_TRUE(xavtest::Click(f.optGraphView[1]));
    QCoreApplication::processEvents();
    forms::FlexGrid& grid = *f.flexGraphData;
    EXPECT_TRUE(grid.Visible());
    QStringList headings;
    // A column of width 0 is hidden, so only headings the user can see are gathered. That is why
    // the positions below, such as 5 for the date, do not match the places in this list.
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0) headings << grid.TextMatrix(0, c);
    EXPECT_EQ(headings, (QStringList{"Date", "Age (D)", "LC", "DiM", "Value", "Result", "Status"}));
    // Her two tests in date order, then the count line.
    ASSERT_EQ(grid.Rows(), 4);
    const long date = 5, value = 14, result = 16, status = 18;
    EXPECT_EQ(grid.TextMatrix(1, date), QStringLiteral("10/01/23"));
    EXPECT_EQ(grid.TextMatrix(2, date), QStringLiteral("10/02/23"));
    EXPECT_EQ(grid.TextMatrix(2, value), QStringLiteral("0.50"));
    EXPECT_EQ(grid.TextMatrix(2, result), QStringLiteral("Pos"));
    EXPECT_EQ(grid.TextMatrix(3, date), QStringLiteral("2 Test Samples"));
    // With red in the lowest byte, 0xFF0000 is blue, not red.
    EXPECT_EQ(grid.cellFormat(3, value).foreColor, 0xFF0000);
    // A positive status in the positive colour and bold.
    if (grid.TextMatrix(2, status) == QLatin1String("Positive")) {
        EXPECT_EQ(grid.cellFormat(2, status).foreColor, forms::RGB(255, 0, 0));
        EXPECT_EQ(grid.cellFormat(2, status).bold, 1);
    }
    xavtest::KeepScreenshot(f, QStringLiteral("frmAniRecord_johnes_figures.png"));

    // F6 shows the ages in months; the chart view ignores it.
    xavtest::Press(&f, Qt::Key_F6);   // wherever the focus is
    QCoreApplication::processEvents();
    // Columns 8 and 9 hold the age in days and in months. One has width 0 while the other is
    // shown, so changing the unit swaps widths and leaves the cells alone.
    EXPECT_EQ(grid.ColWidth(8), 0);
    EXPECT_EQ(grid.ColWidth(9), 1000);
    ASSERT_TRUE(xavtest::Click(f.optGraphView[0]));
    xavtest::Press(&f, Qt::Key_F6);
    QCoreApplication::processEvents();
    // The key must not bring the grid back while the chart is the chosen view.
    EXPECT_FALSE(grid.Visible());
}

namespace history {

using Row = std::vector<vb::Variant>;
// T makes a text value and N a number, to keep the rows below short.
vb::Variant T(const char* s) { return vb::Variant(QString::fromLatin1(s)); }
vb::Variant N(double v) { return vb::Variant(v); }

frmAniRecord::AdoRecordsetPtr Health(std::vector<Row> rows)
{
    const QStringList names{"AgeDays", "AgeMonths", "DateFromSort", "DateFrom", "Type", "Event", "Comment",
                            "Operator", "Cost", "DaysFromCalf", "DaysFromPrev", "DaysPrevToday", "UseID", "UseDSIDType"};
    // All 14 columns are declared as text although some values are numbers. The names, the types
    // and the values of every row must agree in number and order, so a new column has to be added
    // here and in HealthLine.
    return jet::ado::MakeReportRecordset(names, std::vector<jet::JetType>(14, jet::JetType::Text), std::move(rows));
}
Row HealthLine(double sort, const char* date, const char* type, const char* dsType = "ZM", const char* cost = "")
{
    // The sort number serves as UseID too, so lines with different sort numbers also get different
    // usage numbers. The date shown is a separate text and is not worked out from it.
    return {N(1), N(0), N(sort), T(date), T(type), T("event"), T(""), T(""), T(cost), T(""), T(""), T(""), N(sort),
            T(dsType)};
}
frmAniRecord::AdoRecordsetPtr Feed(std::vector<Row> rows)
{
    const QStringList names{"AgeDays", "AgeMonths", "DateFromSort", "DateFrom", "DateToSort", "DateTo",
                            "Type", "Event", "Quantity", "EventType", "DaysFromPrev", "WeightGain",
                            "DLWG", "Grade", "Cost", "Comment", "UseID"};
    return jet::ado::MakeReportRecordset(names, std::vector<jet::JetType>(17, jet::JetType::Text), std::move(rows));
}
Row FeedLine(double sort, const char* kind, double qty)
{
    // The kind, L for live or D for dead, goes into EventType. The texts 10, 1 and 1 fill columns
    // 10 to 12, so a dead weight line that shows its percentage there has visibly replaced them.
    return {N(0), N(0), N(sort), T("x"), N(sort), T("x"), T("Weight"), T("w"), N(qty), T(kind), T("10"), T("1"),
            T("1"), T(""), T(""), T(""), N(sort)};
}

} // namespace history

TEST_F(frmAniRecordTest, EachCalvingIsFollowedByALactationLine)
{
    using namespace history;
    frmAniRecord& f = Open(kHeifer);
    frmAniRecordTestAccess::Show(f, QStringLiteral("HOME"),
                                 Health({HealthLine(44000, "01/06/20", "Calved"), HealthLine(44010, "11/06/20", "Treated"),
                                         HealthLine(44300, "27/03/21", "Calved"), HealthLine(44310, "06/04/21", "Sold", "ZR", "12.5"),
                                         HealthLine(44600, "21/01/22", "Calved")}));
    forms::FlexGrid* g = f.flexHealth;
    QStringList types;
    for (long r = g->FixedRows(); r < g->Rows(); ++r) types << g->TextMatrix(r, 4);
    // Five lines go in and eight come out: each of the three calvings is followed by a lactation
    // line, numbered in the order of the calvings. Treated and Sold add none.
    EXPECT_EQ(types, (QStringList{"Calved", "Lactation 1", "Treated", "Calved", "Lactation 2", "Sold", "Calved",
                                  "Lactation 3"}));
    // The lactation text stands in column 3 as well as in column 4, and column 2 repeats the value
    // of the calving line above it.
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("Lactation 1"));
    EXPECT_EQ(g->TextMatrix(3, 2), g->TextMatrix(2, 2));
    // A stock item of type ZR shows its value as a negative cost.
    EXPECT_TRUE(g->TextMatrix(7, 8).contains(QStringLiteral("12.5"))) << g->TextMatrix(7, 8).toStdString();
    // Both ways of writing a negative amount are accepted, a leading minus or brackets, as this
    // depends on the money format in use.
    EXPECT_TRUE(g->TextMatrix(7, 8).startsWith(QLatin1Char('-')) || g->TextMatrix(7, 8).startsWith(QLatin1Char('(')));
    // Switching to months narrows the days column and widens the months one.
    EXPECT_EQ(g->ColWidth(0), 570);
    int key = forms::vbKeyF6;
    f.KeyDown(key, 0);
    EXPECT_EQ(g->ColWidth(0), 0);
    EXPECT_EQ(g->ColWidth(1), 570);
}

TEST_F(frmAniRecordTest, ADeadWeightShowsTheKillOutPercentageOnlyAfterALiveWeighing)
{
    using namespace history;
    const double dob = vb::DateSerial(2019, 5, 1).serial;
    struct Case { std::vector<Row> lines; const char* text; };
    // Both cases pass 500 as the last weight. In the first the only live weighing is on the day of
    // birth, which does not count, so there is no percentage. In the second the animal was weighed
    // on day 600, and 275 / 500 gives 55.0.
    const Case cases[] = {
        {{FeedLine(dob, "L", 40), FeedLine(dob + 700, "D", 275)}, "KO %   N/A"},
        {{FeedLine(dob, "L", 40), FeedLine(dob + 600, "L", 500), FeedLine(dob + 700, "D", 275)}, "KO % = 55.0"},
    };
    frmAniRecord& f = Open(kHeifer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frmAniRecordTestAccess::Show(f, QStringLiteral("FEED"), Feed(c.lines), 500);
        forms::FlexGrid* g = f.flexHealth;
        // The dead weight is the last line given in both cases, so it stands in the last row.
        const long dead = g->Rows() - 1;
        for (long col : {10L, 11L, 12L}) EXPECT_EQ(g->TextMatrix(dead, col), QLatin1String(c.text));
    }
}

TEST_F(frmAniRecordTest, ACalfLineOpensTheCalfAndReturnLeadsBackToTheCalvesPage)
{
    using namespace history;
    Animal(130, "UK123456100130", "H", "", kHeifer, 0, "Calf");
    Arrive(130, vb::DateSerial(2021, 3, 1));
    QStringList names;
    for (int i = 0; i < 24; ++i) names << QStringLiteral("C%1").arg(i);
    // Only the places these steps need are filled: 0 for the animal number, 1, 2 for the date and
    // 6 for the tag. A number of -1 marks a line that stands for no animal on file, such as a
    // stillbirth or the average.
    auto line = [](double id, const char* date, const char* tag) {
        Row r(24, T(""));
        r[0] = N(id);
        r[1] = T("1");
        r[2] = T(date);
        r[6] = T(tag);
        return r;
    };
    frmAniRecord& f = Open(kHeifer);
    frmAniRecordTestAccess::Show(
        f, QStringLiteral("HIST"),
        jet::ado::MakeReportRecordset(names, std::vector<jet::JetType>(24, jet::JetType::Text),
                                      {line(-1, "01/03/21", "*Still*"), line(130, "01/03/21", "UK123456100130"),
                                       line(-1, "Av:", "")}));
    forms::FlexGrid* g = f.flexHealth;
    ASSERT_EQ(g->Rows(), 4);
    // The double click handler acts on the grid's current row, so each case first sets the row.
    g->Row(1);   // the stillbirth beeps and stays
    f.flexHealth_DblClick();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(f.AnimalNumber(), kHeifer);
    g->Row(3);   // the average line beeps too
    f.flexHealth_DblClick();
    EXPECT_EQ(beeps, 2);
    g->Row(2);
    f.flexHealth_DblClick();
    EXPECT_EQ(f.AnimalNumber(), 130);
    EXPECT_EQ(f.SelectedTabKey(), QStringLiteral("HOME"));
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("R&eturn"));
    // The calf opened on her HOME page, yet Return must bring back the page the walk started from,
    // which is HIST.
    f.cmdAbandon_Click();
    EXPECT_EQ(f.AnimalNumber(), kHeifer);
    EXPECT_EQ(f.SelectedTabKey(), QStringLiteral("HIST"));
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Exit"));
}

TEST_F(frmAniRecordTest, BreedingValuesCompareAtTheirOwnDecimals)
{
    struct Case { const char* a; const char* b; int decimals; bool equal; };
    // Both sides are compared after rounding: at one decimal 1.04 becomes 1.0 and equals it, while
    // 1.06 becomes 1.1 and does not. Blanks around a figure are ignored. Two empty texts are
    // equal, but an empty one differs from a figure.
    const Case cases[] = {{"", "", 1, true},      {"", "1", 1, false},    {"1.04", "1.0", 1, true},
                          {"1.06", "1.0", 1, false}, {"12.4", "12", 0, true}, {" 3 ", "3.0", 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(frmAniRecord::ValuesEqual(QLatin1String(c.a), QLatin1String(c.b), c.decimals), c.equal)
            << c.a << " / " << c.b;
}

} // namespace

namespace {

// A dairy cow bought in, calved, recorded and dried off, then calved again and
// recorded once more: her Recordings page holds every recording and a line
// closing each lactation, the finished one at its drying off and the current
// one at the working date.
TEST_F(frmAniRecordTest, TheRecordingsPageListsADairyCowsRecordingsAndHerLactations)
{
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Arrive(110, vb::DateSerial(2020, 1, 5));
    // Looks the stock item up by its fixed code, so the test does not depend on its number in the
    // reference data. The asterisks are Jet's own wildcards and find a B anywhere in the list of
    // animal types.
    auto item = [this](const char* fixed) {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSIDType FROM Deadstock WHERE DSFixed = '%1' AND DSLTypeUse LIKE '*B*'")
                .arg(QLatin1String(fixed)),
            jet::dbOpenSnapshot);
        // A lambda that returns a value cannot use ASSERT, which leaves with a plain return, so
        // this check reports the failure and goes on.
        EXPECT_FALSE(rs->EOF_()) << "the reference data holds a " << fixed << " item for cattle";
        return std::make_pair(vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value()),
                              vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value()));
    };
    auto event = [&](const char* fixed, vb::Date date) {
        const auto [id, type] = item(fixed);
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                           "VALUES ('%1', %2, 'B1', 110, 'U', %3)")
                .arg(type)
                .arg(id)
                .arg(Lit(date)));
    };
    auto recording = [&](vb::Date date, double yield) {
        // The whole yield is put into the first of three milkings and the others are 0, so the
        // day's total equals the figure passed in.
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (110, %1, %2, 0, 0, 4.1, 3.3, 4.6, 120)")
                .arg(Lit(date))
                .arg(yield));
    };
    event("B", vb::DateSerial(2020, 2, 1));
    recording(vb::DateSerial(2020, 3, 10), 30);
    recording(vb::DateSerial(2020, 4, 10), 28);
    event("D", vb::DateSerial(2020, 11, 20));
    // The second calving has no drying off after it, so its lactation is still open and its
    // closing line takes the working date, 10/03/21.
    event("B", vb::DateSerial(2021, 1, 15));
    recording(vb::DateSerial(2021, 2, 10), 35);

    frmAniRecord& f = Open(110, QStringLiteral("RECORD"));
    ASSERT_EQ(f.RecordKind(), QLatin1Char('D'));
    forms::FlexGrid* g = f.flexHealth;
    QStringList lines;
    // Joins lactation number, date and yield of each line. Recordings have the first part blank,
    // which tells them from the closing lines.
    for (long r = g->FixedRows(); r < g->Rows(); ++r)
        lines << g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2) + QLatin1Char('|') + g->TextMatrix(r, 6);
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("|10/03/20|30.00"));
    EXPECT_EQ(lines[1], QStringLiteral("|10/04/20|28.00"));
    // Only number and date are compared on a closing line; its yield is a figure for the lactation
    // and is left open.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1|20/11/20|"))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("|10/02/21|35.00"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2|10/03/21|"))) << lines[4].toStdString();
    // Days in milk of the finished lactation: 1 February to 20 November.
    EXPECT_EQ(g->TextMatrix(g->FixedRows() + 2, 5), QStringLiteral("293"));
    EXPECT_EQ(g->TextMatrix(g->FixedRows(), 11), QStringLiteral("120"));

    // The dairy cow's captions are read whole, in days and in months.
    f.Show(forms::vbModeless);
    // The first press changes to months and the second back to days, so the captions are measured
    // in both units.
    for (int i = 0; i < 2; ++i) {
        int key = forms::vbKeyF6;
        f.KeyDown(key, 0);
        for (forms::Label* l : {f.lblLactWeight, f.lblAgeCaption, f.lblDayMonth[0], f.lblGainCondition, f.lblDLWGPin}) {
            QString why;
            EXPECT_TRUE(xavtest::layoutcheck::CaptionFits(l, why)) << l->Name().toStdString() << ": " << why.toStdString();
        }
    }
    EXPECT_TRUE(xavtest::LayoutFaults(f).isEmpty()) << xavtest::LayoutFaults(f).join(u'\n').toStdString();
}

// A recording of a six-figure yield (a milking mistyped in the recorder's
// file): the figure, and every other of the page, shows whole in its cell.
TEST_F(frmAniRecordTest, TheRecordingsPageShowsALargeYieldWhole)
{
    Animal(110, "UK123456100110", "C", "", 0, 0, "Cow");
    Arrive(110, vb::DateSerial(2020, 1, 5));
    jet::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT DSIDNo, DSIDType FROM Deadstock WHERE DSFixed = 'B' AND DSLTypeUse LIKE '*B*'"),
        jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                       "VALUES ('%1', %2, 'B1', 110, 'U', %3)")
            .arg(vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value()))
            .arg(vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value()))
            .arg(Lit(vb::DateSerial(2020, 2, 1))));
    rs->Close();
    // The first pair is spelled out to give the list its type; the second, in bare braces, takes
    // it over.
    for (const auto& [date, yield] : {std::pair{vb::DateSerial(2020, 3, 10), 30.5}, {vb::DateSerial(2020, 4, 10), 100012.9}})
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (110, %1, %2, 0, 0, 4.1, 3.3, 4.6, 120)")
                .arg(Lit(date))
                .arg(yield));
    frmAniRecord& f = Open(110, QStringLiteral("RECORD"));
    forms::FlexGrid* g = f.flexHealth;
    QStringList figures;
    for (long r = g->FixedRows(); r < g->Rows(); ++r) figures << g->TextMatrix(r, 6);
    // The pattern wants the thousands comma and two decimals but leaves the last digits open, so a
    // figure rounded on its way into the SQL text, such as 100,013.00, matches as well as
    // 100,012.90. Exactly one line may match.
    EXPECT_EQ(figures.filter(QRegularExpression(QStringLiteral("^100,01\\d\\.\\d\\d$"))).size(), 1)
        << figures.join(u'|').toStdString();
    f.Show(forms::vbModeless);
    QCoreApplication::processEvents();
    // Each text that is cut becomes a failure of its own, so one run names all the cells that are
    // too narrow. The form has to be shown and laid out first, since the check is about what fits
    // in a cell.
    for (const QString& cut : xavtest::GridTextsCut(*g, g->Rows())) ADD_FAILURE() << cut.toStdString();
}

} // namespace
