// The options editor as a user meets it: every page opens with the values
// the data set holds, the checks in focus order send the focus back to the
// earliest wrong entry, Commit writes its page and keeps the other items of
// the comma-list settings, and a commit that fails leaves the data set as
// it was with the Control row's lock free.
#include "app/utilities/DataSetFileName.h"
#include "app/config/frmProgramOptions.h"
#include "app/config/frmConfigurationEntry.h"
#include "app/config/frmConfiguration.h"
#include "app/config/frmProgramOptionsEntry.h"

#include "app/main/tests/LoginsDataSet.h"
#include "app/startup/Logins.h"
#include "app/tests/ParamPrompt.h"
#include "app/startup/DataSetGlobals.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QTest>
#include <QFile>
#include <QCursor>
#include <QToolButton>

namespace frmProgramOptions_tests {

// A click on a check box's own square, as a user ticks it.
bool Tick(forms::CheckBox* box)
{
    // The click lands seven pixels in from the left edge at half height, because a click in the
    // middle of a wide box would fall on its caption. The result says whether the click could be
    // made, so the tests wrap the call in ASSERT_TRUE.
    return xavtest::Click(box->widget(), QPoint(7, box->widget()->height() / 2));
}

// Each test writes the stored settings it needs, works a page through Open and then reads the data
// set back. Nearly every test that commits ends by asking LockFree, so a page that keeps the
// Control row's lock on some way out is caught where it happens.
class ProgramOptionsTest : public xavtest::LoginsDataSet {
protected:
    // The base set-up runs first, so the names given here are the ones in force when the test body
    // starts.
    void SetUp() override
    {
        LoginsDataSet::SetUp();
        // The program-end handler only counts, so a test can go on and look at the data set after
        // an error that would end the program. It captures this, which is why TearDown has to take
        // it away again.
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        // The ampersand matters: the CDP page is expected to be titled "Amend Contracting
        // Parameters", without it. The job text below turns up in that page's caption "Sort Job
        // Lines Alphabetically".
        xavora::g->g_strCDName = QStringLiteral("&Contracting");
        xavora::g->g_strCDJobText = QStringLiteral("Job");
    }
    void TearDown() override
    {
        // The handler goes before the base is torn down. Left in place, it would point at a
        // fixture that no longer exists and count into freed memory.
        ErrorHandling::SetProgramEndHandler({});
        LoginsDataSet::TearDown();
    }
    void SetControl(const char* field, const QString& value)
    {
        // The field name goes into the statement as it stands and must be a plain column name,
        // while the value is quoted as text. There is no WHERE clause, as the tests treat Control
        // as a table of one row. Both arguments are filled in by one arg call, so a percent sign
        // with a digit inside the value is not taken for a placeholder.
        RunSql(QStringLiteral("UPDATE Control SET %1 = %2").arg(QLatin1String(field), ulvshared::SqlQuote(value)));
    }
    QString ControlText(const char* field) { return Text(QStringLiteral("SELECT %1 FROM Control").arg(QLatin1String(field))); }
    // Opens the page of the option text; `act` works the shown form.
    bool Open(const char* option, const std::function<void(frmProgramOptions&)>& act)
    {
        // Set from inside the modal loop and checked after it. Without it, a page that never
        // appeared would skip every expectation in act and the test would still pass.
        bool shown = false;
        // The work is handed over before the form is shown, because frmProgramOptionsShow comes
        // back only when the modal form has closed.
        dialogs.WhileModal([&](forms::Form& f) {
            shown = true;
            // The cast is to a reference, so a different form on the screen throws here instead of
            // being worked as if it were the options page.
            auto& o = dynamic_cast<frmProgramOptions&>(f);
            (void)xavtest::WaitUntilActive(o);
            act(o);
            // A page that act left open is abandoned, or the modal loop would never end. This also
            // covers a failed ASSERT inside act, which leaves only that function and not the test.
            if (o.Loaded()) o.cmdAbandon->Value(true);
        });
        // True comes back when the page was committed, as the commit test expects for its cases; a
        // page that could not be opened for want of the lock gives false.
        const bool saved = frmProgramOptionsShow(QString::fromLatin1(option), false, nullptr);
        EXPECT_TRUE(shown) << option;
        return saved;
    }
    // Every field of the Control row and every parameter, as text.
    QStringList DataSetRows()
    {
        // Each record becomes one string of name=value pairs joined by bars, such as
        // "CFDepNom=E91|CFCurrency=...". Two calls can then be compared as whole lists, and a
        // difference shows which field changed.
        QStringList rows;
        auto all = [&](const QString& sql) {
            auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList r;
                for (long i = 0; i < rs->Fields().Count(); ++i) {
                    const QString name = rs->Fields(i).Name();
                    // The two lock fields are left out, since they tell who holds the row and not
                    // what the data set contains. LockFree looks at them on its own.
                    if (name != QLatin1String("CFUserLock") && name != QLatin1String("CFProcessLock"))
                        r << name + u'=' + vb::NzStr(rs->Fields(i).Value());
                }
                rows << r.join(u'|');
            }
            rs->Close();
        };
        all(QStringLiteral("SELECT * FROM Control"));
        // A fixed order is needed for the comparison: without ORDER BY the same records could come
        // back in another sequence and look like a change.
        all(QStringLiteral("SELECT * FROM [Parameters] ORDER BY PRMName"));
        all(QStringLiteral("SELECT * FROM Customers ORDER BY NAID"));
        return rows;
    }
    // The lock on the Control row is free: nobody is written into the row,
    // this run holds no level of it, and another taker gets it at once.
    bool LockFree()
    {
        // The order of the checks counts. The levels this run holds and the names in the row are
        // read first, because the last check takes the lock itself. It gives the lock back
        // straight away, so calling this function leaves the row as free as it found it.
        auto& g = *xavora::g;
        if (g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() != 0) return false;
        if (!ControlText("CFUserLock").isEmpty() || !ControlText("CFProcessLock").isEmpty()) return false;
        if (!xavora::pf->LockControl(QStringLiteral("Probe"), QString(), true)) return false;
        xavora::pf->UnlockControl();
        return true;
    }
    // Calls of the program-end handler in the current test. The test framework builds a new
    // fixture for each test, so the count starts from 0.
    int ends = 0;
};

// ---- Opening: each page with the values the data set holds

TEST_F(ProgramOptionsTest, EachPageOpensWithItsStoredValues)
{
    auto& g = *xavora::g;
    SetControl("CFFullName", QStringLiteral("Brook Farm Data"));
    SetControl("CFBusinessName", QStringLiteral("Brook Farm Ltd"));
    SetControl("CFCurrency", QStringLiteral("€"));
    SetControl("CFCDDefPay", QStringLiteral("B7"));
    // Read back below as five items: 3 is shown as Tuesday, which counts Sunday as day 1, then -1,
    // 0 and -1 as a ticked, a clear and a ticked box, and last the question text. A stored -1
    // appears as the check box value 1.
    SetControl("CFSOPParams", QStringLiteral("3,-1,0,-1,Gate code?"));
    SetControl("CFSOPName", QStringLiteral("Milk Round"));
    SetControl("CFParlourParams", QStringLiteral("3,x,1,0,1"));
    // Three items for each check: its name, N or T for numeric or text, and its decimal places.
    // Only two checks are stored, so the third row on the page shows what an absent one looks
    // like: Text, and disabled.
    SetControl("CFPSWCDef", QStringLiteral("Moisture,N,2,Smell,T,0"));
    SetControl("CFDepNom", QString());
    // The cattle and sheep pages show their figure in the same box, txtVWP. Different numbers, 45
    // here and 21 below, prove that each page reads its own parameter.
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMVWP"), QStringLiteral("45"));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("SMVWP"), QStringLiteral("21"));
    g.g_strHomeCountry = QStringLiteral("I");
    // With 0 the dry-cow group stays hidden on the cattle page. The height comparison at the end
    // of the test relies on this value still standing for its first opening.
    g.g_intOZRIReports = 0;
    g.g_intACCLevel = 2;

    // The first three letters of the option choose the page, and what follows asks for the focus
    // on one item: ACPCFDepNom leads to cboDepNom and PSC1 to txtCheckName[1]. A target that
    // cannot take the focus is passed over, as DAPCURDP shows with its disabled decimal places and
    // SMPDRY with its hidden box.
    struct Page {
        const char* option;
        const char* title;
        std::function<void(frmProgramOptions&)> check;
    } pages[] = {
        {"DAD", "Amend DataSet Detail",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.txtDSN->Text(), QStringLiteral("Brook Farm"));
             EXPECT_EQ(f.txtCFFullName->Text(), QStringLiteral("Brook Farm Data"));
             EXPECT_EQ(f.txtCFBusinessName->Text(), QStringLiteral("Brook Farm Ltd"));
             EXPECT_FALSE(f.chkTempArchive->Visible());
         }},
        {"DAPCURDP", "Amend DataSet Parameters",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.txtCurSymbol->Text(), QStringLiteral("€"));
             EXPECT_EQ(f.txtDP->Text(), QStringLiteral("2"));
             EXPECT_FALSE(f.txtDP->Enabled());
             EXPECT_EQ(f.ActiveControl(), f.txtCurSymbol) << "the decimal places are disabled";
             EXPECT_EQ(f.cboLoginMethod->Text(), QStringLiteral("None"));
             EXPECT_EQ(f.chkAniMAFF->Caption(), QStringLiteral("Check for Birth / Death Notifications Rqd."));
         }},
        {"CDP", "Amend Contracting Parameters",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.cboCDPayNom->Text(), QStringLiteral("Not Paid")) << "an unknown account";
             EXPECT_EQ(f.chkCDSortJobLinesAlpha->Value(), 1) << "no parameter: on";
             EXPECT_EQ(f.chkCDSortJobLinesAlpha->Caption(), QStringLiteral("Sort Job Lines Alphabetically"));
         }},
        {"ACPCFDepNom", "Amend Accounts Parameters",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.cboDepNom->Text(), QStringLiteral("Not Set"));
             EXPECT_FALSE(f.chkVATOnLine->Visible()) << "no on-line VAT parameter";
             EXPECT_EQ(f.ActiveControl(), f.cboDepNom);
         }},
        {"SOP", "Amend Order Processing Parameters",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.txtSOPName->Text(), QStringLiteral("Milk Round"));
             EXPECT_EQ(f.cboSOPRunDay->Text(), QStringLiteral("Tuesday"));
             EXPECT_EQ(f.chkSOPAnyDay->Value(), 1);
             EXPECT_EQ(f.chkSOPBatchNo->Value(), 0);
             EXPECT_EQ(f.chkSoPRounds->Value(), 1);
             EXPECT_EQ(f.txtSoPDelNoteQ->Text(), QStringLiteral("Gate code?"));
         }},
        {"BPL", "Amend Parlour Links Parameters",
         [](frmProgramOptions& f) {
             EXPECT_FALSE(f.chkParlourSame->Visible()) << "parlour software 3";
             EXPECT_EQ(f.chkOrvexMaster->Value(), 1);
             EXPECT_EQ(f.chkSendYoungstock->Value(), 0);
         }},
        {"PSC1", "Produce Store Weekly Checks",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.cboType[1]->Text(), QStringLiteral("Numeric"));
             EXPECT_EQ(f.cboDP[1]->Text(), QStringLiteral("2"));
             EXPECT_TRUE(f.cboDP[1]->Enabled());
             EXPECT_EQ(f.cboType[2]->Text(), QStringLiteral("Text"));
             EXPECT_FALSE(f.cboDP[2]->Enabled());
             EXPECT_EQ(f.cboType[3]->Text(), QStringLiteral("Text")) << "a check not in use";
             EXPECT_FALSE(f.cboType[3]->Enabled());
             EXPECT_EQ(f.ActiveControl(), f.txtCheckName[1]);
         }},
        {"BMPVWP", "Amend Bovine Parameters",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.txtVWP->Text(), QStringLiteral("45"));
             EXPECT_EQ(f.txtRFrom[2]->Text(), QStringLiteral("45"));
             EXPECT_FALSE(f.txtRFrom[2]->Enabled());
             EXPECT_FALSE(f.fraDryCowTherapy->Visible());
         }},
        {"SMPDRY", "Amend Sheep Parameters",
         [](frmProgramOptions& f) {
             EXPECT_EQ(f.txtVWP->Text(), QStringLiteral("21"));
             EXPECT_EQ(f.txtRFrom[1]->Text(), QStringLiteral("21"));
             EXPECT_FALSE(f.txtDryPeriod->Visible());
             EXPECT_NE(f.ActiveControl(), f.txtDryPeriod) << "a hidden box is not focused";
             EXPECT_EQ(f.lblServe2PD->Caption(), QStringLiteral("Service to Scan"));
         }},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.option);
        // No check commits anything, so each page is closed by the Abandon in Open and the stored
        // values stay good for the next one.
        Open(p.option, [&](frmProgramOptions& f) {
            // The expected title goes through the same SetTitle as the form's own, so the table
            // needs only the wording of the page.
            EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QString::fromLatin1(p.title)));
            p.check(f);
            xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_%1.png").arg(QString::fromLatin1(p.option)));
        });
    }
    // The dry-cow group makes the cattle page 1410 twips higher.
    double without = 0, with = 0;
    // Only the difference between two openings is tested, so the page's own height may change
    // without breaking this. Both variables are filled from inside the modal loop.
    Open("BMP", [&](frmProgramOptions& f) { without = f.Height(); });
    g.g_intOZRIReports = 1;
    Open("BMP", [&](frmProgramOptions& f) {
        with = f.Height();
        EXPECT_TRUE(f.fraDryCowTherapy->Visible());
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_BMP_drycow.png"));
    });
    EXPECT_DOUBLE_EQ(with - without, 1410);
    // Eleven openings have been abandoned by now, and none may have left the lock behind.
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, UnknownAndUnopenedSetUpTypesAreRefusedToTheCaller)
{
    // No work is queued for a modal form here, because the error must reach the caller before any
    // page is shown. Reaching ADD_FAILURE means the call returned normally, and an exception of
    // another type is not caught and fails the test as well.
    for (const char* type : {"XYZ", "PRP", "MRD", "MMP"}) {
        try {
            frmProgramOptionsShow(QString::fromLatin1(type), false, nullptr);
            ADD_FAILURE() << type << ": no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 88001) << type;
            EXPECT_EQ(e.Source(), QStringLiteral("Program Options"));
            EXPECT_EQ(e.Description(), QStringLiteral("Unknown SetUp Type"));
        }
    }
    EXPECT_EQ(dialogs.Pending(), 0);
    // The size check is reached on a form built directly, since the show function turns away an
    // unknown type with its own error before a page could be sized. The two errors carry different
    // numbers, 88001 and 43255.
    frmProgramOptions f;
    try {
        f.SizeForm(QStringLiteral("XXL"), 0);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 43255);
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid Call to Form Sizer"));
    }
}

TEST_F(ProgramOptionsTest, DetailPageIsReadOnlyForAUserActingForAnotherCustomerWithPasswordLogins)
{
    // Both conditions are set up together: P is the stored letter for the Password method, and the
    // effective user is then changed to another customer.
    SetControl("CFLoginMethod", QStringLiteral("P"));
    xavora::g->g_lngEffectiveUserNAID = kJo;
    Open("DAD", [](frmProgramOptions& f) {
        // The element type has to be written out, because the members are pointers to different
        // control classes and the compiler could not settle on a common one by itself.
        for (forms::Control* c : std::initializer_list<forms::Control*>{f.txtDSN, f.txtCFFullName, f.txtCFBusinessName,
                                                                        f.chkCFArchive})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        // In this state the archive box is expected to lose its caption as well, while lblInfo52
        // is shown.
        EXPECT_TRUE(f.chkCFArchive->Caption().isEmpty());
        EXPECT_TRUE(f.lblInfo52->Visible());
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_detail_readonly.png"));
    });
}

// ---- Focus order, by real input

TEST_F(ProgramOptionsTest, FocusGoesBackToTheEarliestFailingControlAsTheUserMovesOn)
{
    Open("DAP", [&](frmProgramOptions& f) {
        // The click puts the focus in the combo first, so emptying it and then clicking elsewhere
        // is a real leaving of the field and sets off its check.
        ASSERT_TRUE(xavtest::Click(f.cboLoginMethod));
        f.cboLoginMethod->Text(QString());   // the user empties the combo
        ASSERT_TRUE(xavtest::Click(f.txtCurSymbol));
        // Anything the focus change has left in the event queue is dealt with before the beeps are
        // counted and the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(beeps, 2) << "the failing check and the pass";
        EXPECT_EQ(f.ActiveControl(), f.cboLoginMethod);
        // Not in the list: the main switch checks the controls after it on the page too.
        beeps = 0;
        // Now two entries are wrong at once, the login method and the currency. That makes it
        // possible to tell the earliest wrong entry from the one the user has just left.
        f.txtCurSymbol->Text(QString());
        const int ticked = f.chkMain->Value();
        ASSERT_TRUE(Tick(f.chkMain));
        EXPECT_EQ(beeps, 3) << "two failing checks and the pass";
        EXPECT_EQ(f.chkMain->Value(), ticked) << "the click does not act past the empty login method";
        EXPECT_EQ(f.ActiveControl(), f.cboLoginMethod) << "the one higher up the list";
        xavtest::Type(f.cboLoginMethod, QStringLiteral("Operator"));
        // The value is read afresh before the next click, so the comparison after it concerns that
        // click alone.
        const int main = f.chkMain->Value();
        ASSERT_TRUE(Tick(f.chkMain));
        EXPECT_EQ(f.ActiveControl(), f.txtCurSymbol);
        EXPECT_EQ(f.chkMain->Value(), main) << "the click does not act past the empty currency the focus went back to";
        xavtest::Type(f.txtCurSymbol, QStringLiteral("$"));
        ASSERT_TRUE(Tick(f.chkMain));   // now it does
        EXPECT_NE(f.chkMain->Value(), main);
        ASSERT_TRUE(Tick(f.chkMain));   // and back: the options it greys are open again
        EXPECT_EQ(f.chkMain->Value(), main);
        // Another form's list in the shared place is replaced at the next focus change.
        auto& g = *xavora::g;
        // Setting the holder to nullptr drops the current list, and the next use through the arrow
        // works on a new one. The place is shared by forms, and strCurValidationList names the
        // form whose list is in it.
        g.ValidationObjList = nullptr;
        g.ValidationObjList->Add(vb::Variant(QStringLiteral("txtOther")));
        g.strCurValidationList = QStringLiteral("frmOther");
        ASSERT_TRUE(Tick(f.chkStats));
        EXPECT_EQ(g.strCurValidationList, QStringLiteral("frmProgramOptions"));
        // A lower bound is enough here: the foreign list held a single name, so more than 60
        // entries can only mean that this form has put its own list back.
        EXPECT_GT(g.ValidationObjList->Count(), 60);
        // Commit runs the pass over the whole page: it passes now.
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(ControlText("CFLoginMethod"), QStringLiteral("O"));
    // The currency setting is itself a list, the symbol followed by the decimal places, so the
    // typed "$" is stored together with the 2 that was not touched.
    EXPECT_EQ(ControlText("CFCurrency"), QStringLiteral("$,2"));
    // The ending PWD marks a changed login method. A commit of the same page that leaves the
    // method alone reports plain DAP, as the password test shows.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("DAPPWD"));
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, StoreCheckNamesLoseTheirCommasAndTheRowsFollowTheTypes)
{
    // Only one check is stored, so row 2 starts without a name and its type cannot be chosen.
    SetControl("CFPSWCDef", QStringLiteral("Moisture,N,2"));
    Open("PSC", [&](frmProgramOptions& f) {
        ASSERT_TRUE(xavtest::Click(f.txtCheckName[2]));
        xavtest::Type(f.txtCheckName[2], QStringLiteral("Dry, matter"));
        // Typing alone does not open the row. The comma is removed and the type enabled when the
        // focus leaves the name, which the click on row 3 brings about.
        EXPECT_FALSE(f.cboType[2]->Enabled());
        ASSERT_TRUE(xavtest::Click(f.txtCheckName[3]));
        EXPECT_EQ(f.txtCheckName[2]->Text(), QStringLiteral("Dry matter"));
        // The array is flat and starts at 0 with three places for each check, so places 0 to 2
        // belong to the first check and place 3 is the name of the second.
        EXPECT_EQ(f.CheckArray()[3], QStringLiteral("Dry matter"));
        EXPECT_TRUE(f.cboType[2]->Enabled()) << "a named check takes a type";
        // In the type list 0 is Numeric and 1 is Text, and a text check has no decimal places to
        // choose.
        f.cboType[2]->ListIndex(1);
        EXPECT_FALSE(f.cboDP[2]->Enabled());
        // Text for the numeric check: no decimal places at once; Numeric again shows its 2.
        f.cboType[1]->ListIndex(1);
        EXPECT_EQ(f.cboDP[1]->Text(), QStringLiteral("0"));
        EXPECT_FALSE(f.cboDP[1]->Enabled());
        f.cboType[1]->ListIndex(0);
        EXPECT_EQ(f.cboDP[1]->Text(), QStringLiteral("2"));
        EXPECT_TRUE(f.cboDP[1]->Enabled());
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_store_checks.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    // The setting is written in full for eight checks of three items each, though it was stored
    // with one. Unused checks are written with an empty name, T and 0. A comma left inside a name
    // would push every later item one place along, which is why names lose theirs.
    EXPECT_EQ(ControlText("CFPSWCDef"),
              QStringLiteral("Moisture,N,2,Dry matter,T,0,,T,0,,T,0,,T,0,,T,0,,T,0,,T,0"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("PSC"));
}

// ---- Commit: the page's own items, the others kept

TEST_F(ProgramOptionsTest, CommitWritesItsItemsAndKeepsTheOthersOfTheOptionStrings)
{
    // The x and z are filler that no box on the page could have produced. Finding them again after
    // the commit proves that items the page does not own are copied and not rebuilt; the 5 and 6
    // in the next setting do the same job.
    SetControl("CFParlourParams", QStringLiteral("3,x,0,0,1,z"));
    SetControl("CFFMParams", QStringLiteral("0,5,6"));
    xavora::g_intFMRecordRB209 = 0;
    SetControl("CFSOPName", QStringLiteral("Milk Round"));
    SetControl("CFSOPParams", QStringLiteral("1,0,0,0,"));
    // One row for each page: the edit made by hand, the field to read afterwards and what it must
    // hold. An empty stored text means that the field must be the same as before the test.
    struct Case {
        const char* option;
        std::function<void(frmProgramOptions&)> edit;
        const char* field;
        const char* stored;
        const char* amended;
    } cases[] = {
        {"BPL", [](frmProgramOptions& f) { ASSERT_TRUE(Tick(f.chkOrvexMaster)); }, "CFParlourParams",
         "3,x,1,1,1,z", "BPL"},
        {"FMP", [](frmProgramOptions& f) { ASSERT_TRUE(Tick(f.chkRB209)); }, "CFFMParams", "1,5,6", "FMP"},
        {"SOP",
         [](frmProgramOptions& f) {
             ASSERT_TRUE(xavtest::Click(f.txtSoPDelNoteQ));
             xavtest::Type(f.txtSoPDelNoteQ, QStringLiteral(" Gate code "));
             ASSERT_TRUE(Tick(f.chkSOPBatchNo));
         },
         "CFSOPParams", "1,0,-1,0,Gate code", "SOP"},
        {"DAP",
         [](frmProgramOptions& f) {
             f.txtDP->Text(QStringLiteral("3"));   // decimal places alone write nothing
             ASSERT_TRUE(Tick(f.chkMonths));
         },
         "CFCurrency", "", "DAP"},
    };
    // Taken before the first commit, as the DAP case compares the currency setting with it: that
    // case changes the decimal places, and they must not reach the data set by themselves.
    const QString currencyBefore = ControlText("CFCurrency");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_TRUE(Open(c.option, [&](frmProgramOptions& f) {
            c.edit(f);
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        }));
        // The first character is tested, so an empty text picks the value read before the loop.
        // For BPL the stored text "3,x,0,0,1,z" becomes "3,x,1,1,1,z": one tick changes the third
        // and fourth items and leaves the rest.
        const QString want = *c.stored ? QString::fromLatin1(c.stored) : currencyBefore;
        EXPECT_EQ(ControlText(c.field), want);
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString::fromLatin1(c.amended));
    }
    EXPECT_EQ(xavora::g_intFMRecordRB209, 1);
    // The SOP page was committed with its name box untouched, so the name must come through
    // unchanged.
    EXPECT_EQ(ControlText("CFSOPName"), QStringLiteral("Milk Round"));
    // The ages view changed at once and was stored as the global stood.
    EXPECT_EQ(ControlText("CFViewModes").section(u',', 0, 0),
              xavora::g->g_blnDaysView ? QStringLiteral("-1") : QStringLiteral("0"));
    EXPECT_TRUE(LockFree());

    // A comma in the delivery-note question stops the commit.
    Open("SOP", [&](frmProgramOptions& f) {
        f.txtSoPDelNoteQ->Text(QStringLiteral("Gate, code"));
        // Answers are queued before the click that leads to the message. The message box is modal,
        // so the click does not return until the box has been answered.
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Commas are not allowed in the Additional Info Question!"));
    });
    // The text is still the one from the loop above, with the blanks around the question trimmed
    // and the batch number box stored as -1.
    EXPECT_EQ(ControlText("CFSOPParams"), QStringLiteral("1,0,-1,0,Gate code"));
}

TEST_F(ProgramOptionsTest, FertilityCommitWritesTheParametersOfItsBoxes)
{
    Open("BMP", [&](frmProgramOptions& f) {
        ASSERT_TRUE(xavtest::Click(f.txtVWP));
        // The box is emptied first so that the typed digits are its whole content and do not join
        // the number already there.
        f.txtVWP->Text(QString());
        xavtest::Type(f.txtVWP, QStringLiteral("42"));
        EXPECT_EQ(f.txtRFrom[2]->Text(), QStringLiteral("42")) << "the row follows the box";
        // This box belongs to the parameter BMFRDue2, read back below. The text is set without
        // moving the focus, so it is Commit that has to pick it up.
        f.txtRTo[7]->Text(QStringLiteral("12"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("BMVWP")), QStringLiteral("42"));
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("BMFRDue2")), QStringLiteral("12"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("BMPFRD"));
    EXPECT_TRUE(LockFree());
}

// Every day box of the cattle and sheep fertility pages, typed over by real
// keys: what its parameter's readers cannot take is refused in words and kept
// as typed; the largest they take is stored as typed, and the data set's
// working days reload and the data set opens again.
TEST_F(ProgramOptionsTest, EachFertilityDayRefusesInWordsWhatItsReadersCannotTakeAndTheDataSetOpensAgain)
{
    // The cases cover a number beyond 32 bits, the first one above the largest 32-bit value, a
    // negative, a fraction, letters, an empty box and 300 digits. None may be shortened or altered
    // on the way in, as the box must keep what was typed.
    const QString refused[] = {QStringLiteral("5000000000"), QStringLiteral("2147483648"), QStringLiteral("-5"),
                               QStringLiteral("1.5"),        QStringLiteral("abc"),        QString(),
                               QString(300, QLatin1Char('9'))};
    // Select all and Delete clear the box by keys, so an empty text still leaves it emptied. The
    // ASSERT in here ends only this helper, and the check of the box's text after each call shows
    // whether the typing arrived.
    auto typeOver = [](forms::TextBox* box, const QString& text) {
        ASSERT_TRUE(xavtest::Click(box));
        if (QWidget* w = xavtest::FocusIn(box->widget())) {
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Delete);
            QTest::keyClicks(w, text);
        }
        QApplication::processEvents();
    };
    QStringList names;
    for (const char* page : {"BMP", "SMP"}) {
        SCOPED_TRACE(page);
        Open(page, [&](frmProgramOptions& f) {
            // Each entry pairs a box with the name of the parameter it is stored under. The test
            // walks this list, so a box added to it is covered without a change here.
            const auto boxes = f.FertilityBoxes();
            ASSERT_FALSE(boxes.empty());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                forms::TextBox* box = boxes[i].first;
                // The next box in the list is the place the user tries to go; the remainder sends
                // the last box back to the first.
                forms::TextBox* next = boxes[(i + 1) % boxes.size()].first;
                SCOPED_TRACE(boxes[i].second.toStdString());
                for (const QString& text : refused) {
                    SCOPED_TRACE(text.left(12).toStdString());
                    typeOver(box, text);
                    EXPECT_EQ(box->Text(), text) << "every key is taken as typed";
                    // Counting before and after proves that one refusal brings exactly one
                    // message, and not a second one as the focus is sent back.
                    const size_t asked = dialogs.Asked().size();
                    dialogs.Answer(forms::vbOK);
                    ASSERT_TRUE(xavtest::Click(next));
                    EXPECT_EQ(f.ActiveControl(), box);
                    ASSERT_EQ(dialogs.Asked().size(), asked + 1);
                    EXPECT_EQ(dialogs.LastAsked().prompt,
                              f.NumberBoxName(box) + QStringLiteral(" must be a whole number from 0 to 9999."));
                    EXPECT_EQ(box->Text(), text) << "kept as typed";
                }
                // A value that passes has to be left behind, or the loop could not move the focus
                // on to the next box. It is also what the table is checked for after both pages
                // have been committed.
                typeOver(box, QStringLiteral("9999"));
                names << boxes[i].second;
            }
            // A refused box stops Commit by the mouse, in words, and nothing is written.
            typeOver(boxes[0].first, QStringLiteral("1.5"));
            dialogs.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_TRUE(f.Loaded());
            typeOver(boxes[0].first, QStringLiteral("9999"));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_FALSE(f.Loaded());
        });
    }
    // The values are read straight from the table, so the parameter functions cannot hide a number
    // that was stored in another form.
    for (const QString& name : names)
        EXPECT_EQ(Text(QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = ") + ulvshared::SqlQuote(name)),
                  QStringLiteral("9999"))
            << name.toStdString();
    EXPECT_NO_THROW(VarSet::LoadFertilityDefaultDays());
    // Opening the data set again is the real proof of the upper limit: the readers run over every
    // stored day and must take 9999 in each place.
    ASSERT_TRUE(Reopen());
    Open("BMP", [&](frmProgramOptions& f) { EXPECT_EQ(f.txtVWP->Text(), QStringLiteral("9999")); });
}

// A data set that holds days its readers cannot take (stored before the
// boxes checked them) opens with the readers' defaults and says so in the
// log; the page shows what the readers work with, to be set right.
TEST_F(ProgramOptionsTest, ADataSetHoldingDaysItsReadersCannotTakeOpensAndTheyCanBeSetRight)
{
    // The bad values differ in kind: too large for a 32-bit number, a doubled minus sign, and a
    // plain negative. They are written directly as parameters, because the page itself would
    // refuse them.
    const char* stored[][2] = {{"BMVWP", "5000000000"}, {"BMSrv2PD", "--5"}, {"BMFRNSB1", "-5"},
                               {"SMVWP", "99999999999999"}, {"BMHdForValidRec", "5000000000"}};
    for (const auto& p : stored) xavora::pf->Add_Amend_Parameter_Field(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(Log().contains(QStringLiteral("Parameter BMVWP holds \"5000000000\", which cannot be used")))
        << Log().right(400).toStdString();
    Open("BMP", [&](frmProgramOptions& f) {
        // The unusable 5000000000 is shown as 0, the value in use in its place, so the user does
        // not meet a number that the box would refuse.
        EXPECT_EQ(f.txtVWP->Text(), QStringLiteral("0"));
        ASSERT_TRUE(xavtest::Click(f.txtVWP));
        // Three boxes are put right and committed in one go; the commit checks the whole page, so
        // it would stay open if one of them still failed.
        f.txtVWP->Text(QStringLiteral("45"));
        f.txtServe2PD->Text(QStringLiteral("50"));
        f.txtRFrom[1]->Text(QStringLiteral("25"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Loaded());
    });
    // With these two flags the call is expected to give the number with a minus sign, -45 for the
    // 45 entered, whereas the plain call in the commit test gives 42 for a typed 42.
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("BMVWP"), true, true), QStringLiteral("-45"));
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("BMSrv2PD"), true, true), QStringLiteral("-50"));
    ASSERT_TRUE(Reopen());
}

TEST_F(ProgramOptionsTest, SwitchingOffPasswordLoginsTakesTheAdministratorsPassword)
{
    // The password is stored in the form StoredFormOf makes of it, which is what the check of a
    // typed password needs to find. Customer 1 is the administrator here; the second login is
    // there to show that all of them are deleted later.
    RunSql(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (1, %1, '')")
               .arg(ulvshared::SqlQuote(Logins::StoredFormOf("ORCHARD"))));
    RunSql(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (2, %1, '')")
               .arg(ulvshared::SqlQuote(Logins::StoredFormOf("JOPASS"))));
    SetControl("CFLoginMethod", QStringLiteral("P"));
    // Kept for comparison: the ages box is ticked in the same commit, and a changed view setting
    // proves that the rest of the page was stored although the method was not.
    const QString viewModes = ControlText("CFViewModes");
    // A wrong password: the method stays, the rest of the page is stored.
    Open("DAP", [&](frmProgramOptions& f) {
        EXPECT_EQ(f.cboLoginMethod->Text(), QStringLiteral("Password"));
        f.cboLoginMethod->Text(QStringLiteral("None"));
        ASSERT_TRUE(Tick(f.chkMonths));
        // The replies are queued in the order in which the commit will ask: first the text for the
        // password prompt, then the two message boxes that follow a wrong one.
        xavtest::TypeInParamPrompt(dialogs, QStringLiteral("APPLE"));
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);   // "Invalid Password", then the method kept
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("Invalid Password entered or User Cancel - Login method will not be changed!"));
    });
    EXPECT_EQ(ControlText("CFLoginMethod"), QStringLiteral("P"));
    // Both logins must still be there, since a refused change of method may not touch them.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Logins")), 2);
    EXPECT_NE(ControlText("CFViewModes"), viewModes);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("DAP"));
    // The right one deletes every password with the method.
    Open("DAP", [&](frmProgramOptions& f) {
        f.cboLoginMethod->Text(QStringLiteral("None"));
        // This time no further answers are queued, because the right password leads to no message;
        // Pending at the end confirms that nothing was left over.
        xavtest::TypeInParamPrompt(dialogs, QStringLiteral("ORCHARD"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(ControlText("CFLoginMethod"), QStringLiteral("N"));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Logins")), 0);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("DAPPWD"));
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, TheArchiveStateFollowsTheBoxOutsideDemonstrationData)
{
    auto& g = *xavora::g;
    SetControl("CFFullName", QStringLiteral("Brook Farm Data"));
    // Each row gives the state before, the user's action and the state after. The stored flag and
    // the read-only state are separate: in the last row the row stays archived while the running
    // program becomes writable, and that is reported as DADA.
    struct Case {
        bool demo, archived, temporaryUnlock;
        int answer;   // to the temporary unlock's question, 0 when none is asked
        bool tick;
        const char* stored;
        bool readOnlyAfter;
        const char* amended;
    } cases[] = {
        {true, false, false, 0, true, "False", false, "DAD"},     // demonstration data is never archived
        {false, true, false, 0, false, "False", false, "DADA"},   // un-ticked in an archive: read-only ends
        {false, true, true, forms::vbNo, true, "True", true, "DAD"},
        {false, true, true, forms::vbYes, true, "True", false, "DADA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetControl("CFArchive", c.archived ? QStringLiteral("-1") : QStringLiteral("0"));
        RunSql(QStringLiteral("UPDATE Control SET CFArchive = %1").arg(c.archived ? -1 : 0));
        g.g_blnDemo = c.demo;
        // The data set is not opened again between the cases, so the two flags that go with an
        // archive are set by hand to agree with the row.
        xavora::g_blnArchiveData = c.archived;
        g.g_blnRPT = c.archived;
        Open("DAD", [&](frmProgramOptions& f) {
            EXPECT_EQ(f.chkTempArchive->Visible(), c.archived);
            if (c.demo) {
                EXPECT_FALSE(f.chkCFArchive->Enabled());
                // The value is set from code although the box is disabled, to show that the commit
                // itself ignores it for demonstration data and does not rely on the box being out
                // of reach.
                f.chkCFArchive->Value(1);
            } else {
                f.chkCFArchive->Value(c.tick ? 1 : 0);
            }
            if (c.temporaryUnlock) {
                // The answer is queued after the tick, so the question is expected from the commit
                // and not from the box. Answering No leaves the data read-only.
                ASSERT_TRUE(Tick(f.chkTempArchive));
                dialogs.Answer(c.answer);
            }
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        });
        // The text goes through CBool, so the check does not depend on whether the field reads as
        // -1 or as a word.
        EXPECT_EQ(vb::CBool(vb::Variant(ControlText("CFArchive"))), QLatin1String(c.stored) == QLatin1String("True"));
        EXPECT_EQ(xavora::g_blnArchiveData, c.readOnlyAfter);
        EXPECT_EQ(g.g_blnRPT, c.readOnlyAfter);
        EXPECT_EQ(g.g_strLastAmendedItem, QString::fromLatin1(c.amended));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    g.g_blnDemo = false;
    xavora::g_blnArchiveData = false;
    g.g_blnRPT = false;
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, ANewDepreciationNominalTakesTheTransfersPostedToTheOldOne)
{
    xavora::g->g_intACCLevel = 2;
    RunSql(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('E', 91, 'Depreciation')"));
    RunSql(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('E', 92, 'Wear and Tear')"));
    SetControl("CFDepNom", QStringLiteral("E91"));
    const struct {
        long id;
        const char* type;
        const char* nominal;
        const char* after;
    } lines[] = {{9001, "T", "E91", "E92"}, {9002, "F", "E91", "E92"}, {9003, "T", "A1", "A1"}, {9004, "S", "E91", "E91"}};
    for (const auto& l : lines)
        RunSql(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom) VALUES (%1, '%2', '%3')")
                   .arg(l.id)
                   .arg(QLatin1String(l.type), QLatin1String(l.nominal)));
    Open("ACP", [&](frmProgramOptions& f) {
        // The setting holds the type letter and the number, E91, and the combo adds the
        // description from NominalCodes to it.
        EXPECT_EQ(f.cboDepNom->Text(), QStringLiteral("E91 - Depreciation"));
        // "Not Set" cannot clear a nominal once stored.
        ASSERT_TRUE(xavtest::Click(f.cboDepNom));
        f.cboDepNom->Text(QStringLiteral("Not Set"));
        ASSERT_TRUE(xavtest::Click(f.txtNextSalesNo));
        EXPECT_EQ(f.ActiveControl(), f.cboDepNom);
        // The focus is already back in the combo, and the click on Commit makes it leave with an
        // entry that passes, so the commit goes ahead.
        f.cboDepNom->Text(QStringLiteral("E92 - Wear and Tear"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    for (const auto& l : lines)
        EXPECT_EQ(Text(QStringLiteral("SELECT InvNom FROM Invoice WHERE InvID = %1").arg(l.id)), QLatin1String(l.after))
            << l.id;
    EXPECT_EQ(ControlText("CFDepNom"), QStringLiteral("E92"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("ACP"));
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, ANewSignOnDateMovesTheWorkingDateOutsideDemonstrationData)
{
    auto& g = *xavora::g;
    SetControl("CFFullName", QStringLiteral("Brook Farm Data"));
    // The demonstration round comes first and must leave the date alone, so the second round
    // starts from the same day and shows the move by ten days.
    for (bool demo : {true, false}) {
        SCOPED_TRACE(demo);
        g.g_blnDemo = demo;
        // Cleared in each round, so that a true afterwards can only have been set by that round's
        // commit.
        g.g_blnSchUp = false;
        const vb::Date was = g.g_dtmToday;
        const vb::Date picked = was - 10;
        Open("DAD", [&](frmProgramOptions& f) {
            EXPECT_EQ(f.dtpSignOn->Enabled(), !demo);
            f.dtpSignOn->Value(vb::Variant(picked));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        });
        // Only the whole days are compared. The cast drops the part of the serial that holds the
        // time of day, which a picked date need not share.
        EXPECT_EQ(static_cast<long>(g.g_dtmToday.serial), static_cast<long>((demo ? was : picked).serial));
        EXPECT_EQ(g.g_blnSchUp, !demo);
    }
    g.g_blnDemo = false;
    EXPECT_TRUE(LockFree());
}

// Under automatic depreciation a new working date tells the explorer shown
// from the main screen to work its account balances out again.
TEST_F(ProgramOptionsTest, ANewWorkingDateUnderAutomaticDepreciationTellsTheExplorer)
{
    auto& g = *xavora::g;
    SetControl("CFFullName", QStringLiteral("Brook Farm Data"));
    g.g_blnDemo = false;
    const bool autoDepreciate = g.g_blnAutoDepreciate;
    // The explorer has to be open before the commits, since the test looks at a flag on that very
    // form. The form is shown without blocking, so the test carries on beside it.
    frmConfigurationShow(0, 0, false, 0, QString(), QString(), QString(), QString(), QString(), false, nullptr);
    auto* explorer = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(explorer, nullptr);
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        g.g_blnAutoDepreciate = automatic;
        // The flag stays set once raised, so it is cleared before each round. The picked date is
        // ten days before the current one each time, which makes the date really change in both
        // rounds.
        explorer->pm_blnUDAccBalances = false;
        const vb::Date picked = g.g_dtmToday - 10;
        Open("DAD", [&](frmProgramOptions& f) {
            f.dtpSignOn->Value(vb::Variant(picked));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        });
        EXPECT_EQ(explorer->pm_blnUDAccBalances, automatic);
    }
    // The setting is put back and the explorer unloaded by hand, as neither belongs to the
    // fixture's own clean-up here.
    g.g_blnAutoDepreciate = autoDepreciate;
    forms::Unload(*explorer);
    EXPECT_TRUE(LockFree());
}

// ---- A failing commit

TEST_F(ProgramOptionsTest, AFailingCommitLeavesTheDataSetAsItWasAndTheLockFree)
{
    auto& pf = *xavora::pf;
    xavora::g->g_intACCLevel = 2;
    RunSql(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('E', 91, 'Depreciation')"));
    RunSql(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('E', 92, 'Wear and Tear')"));
    SetControl("CFDepNom", QStringLiteral("E91"));
    // The parameter has to exist for the on-line VAT box to be shown; without it the box is
    // hidden, as the opening test shows. Its value 0 is also what must be found again after the
    // rollback.
    pf.Add_Amend_Parameter_Field(QStringLiteral("ACVATOnLine"), QStringLiteral("0"));
    // The transfer lines cannot be read: the commit fails part-way, after
    // the on-line VAT parameter has been written.
    RunSql(QStringLiteral("DROP TABLE Invoice"));
    // Taken after all the preparation, so it describes the data set exactly as the commit meets
    // it, with E91 and the parameter at 0.
    const QStringList before = DataSetRows();
    Open("ACP", [&](frmProgramOptions& f) {
        dialogs.Answer(forms::vbOK);   // the error box
        ASSERT_TRUE(f.chkVATOnLine->Visible());
        // Three changes are made on the page: the parameter, a next number and the nominal. The
        // new nominal is the one that needs the Invoice table, and so brings the commit down after
        // the earlier write.
        ASSERT_TRUE(Tick(f.chkVATOnLine));
        f.txtNextSalesNo->Text(QStringLiteral("500"));
        f.cboDepNom->Text(QStringLiteral("E92 - Wear and Tear"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(ends, 1) << "the error box ends the program";
    // An equal list means that the parameter written before the failure is back at 0 too, and not
    // only that the later writes never happened.
    EXPECT_EQ(DataSetRows(), before);
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, ABusinessNameOfAnotherCustomerRollsBackAndKeepsTheFormOpen)
{
    const QStringList before = DataSetRows();
    Open("DAD", [&](frmProgramOptions& f) {
        f.txtCFFullName->Text(QStringLiteral("Changed Data"));
        // The blanks around the name must not hide the conflict with the customer Jo.
        f.txtCFBusinessName->Text(QStringLiteral(" Jo "));
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The business name entered conflicts")));
        EXPECT_EQ(f.ActiveControl(), f.txtCFBusinessName);
        // Checked while the page is still open: a refused commit gives the lock back at once and
        // does not hold it while the user corrects the name.
        EXPECT_TRUE(LockFree());
        // An apostrophe is looked for as typed, and the home address's own name is no conflict.
        f.txtCFBusinessName->Text(QStringLiteral("O'Brien's Farm"));
        // The description typed before the first attempt is still in its box, so this second
        // commit writes it together with the new name.
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_NE(DataSetRows(), before);
    EXPECT_EQ(ControlText("CFBusinessName"), QStringLiteral("O'Brien's Farm"));
    // The business name is kept in two places, the Control row and customer 1, and one commit has
    // to bring both up to date.
    EXPECT_EQ(Text(QStringLiteral("SELECT NABusName FROM Customers WHERE NAID = 1")), QStringLiteral("O'Brien's Farm"));
    EXPECT_EQ(ControlText("CFFullName"), QStringLiteral("Changed Data"));
    EXPECT_TRUE(LockFree());
}

TEST_F(ProgramOptionsTest, ARefusedLockWritesNothingAndASecondCommitTriesAgain)
{
    // The lock is taken straight on the data set under another computer's name, so to this run it
    // looks like a second user at work.
    ASSERT_TRUE(xavora::g_dbDataSet->TryLock(QStringLiteral("Control"), QStringLiteral("OTHER-PC"), QStringLiteral("Ann"),
                                             QStringLiteral("Other work")));
    xavora::g_intFMRecordRB209 = 0;
    Open("FMP", [&](frmProgramOptions& f) {
        ASSERT_TRUE(Tick(f.chkRB209));
        dialogs.Cancel();   // "Do you wish to try again?"
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.ActiveControl(), f.cmdAbandon);
        // The other user lets go while the page is still open. The same form, with its tick still
        // in place, can then take the lock and write.
        xavora::g_dbDataSet->Unlock(QStringLiteral("Control"), QStringLiteral("OTHER-PC"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(ControlText("CFFMParams").section(u',', 0, 0), QStringLiteral("1"));
    EXPECT_TRUE(LockFree());
}

// ---- Nominal-account counts

TEST_F(ProgramOptionsTest, NominalCountsOnlyGrowWithinTheirLimitsAndTheLockGoesWithTheForm)
{
    // The type letter is put into the statement unquoted by any helper, so only fixed letters may
    // be passed.
    auto count = [&](const char* type) {
        return Count(QStringLiteral("SELECT Count(*) FROM NominalCodes WHERE NomType = '%1'").arg(QLatin1String(type)));
    };
    const long banks = count("B");
    Open("ACN", [&](frmProgramOptions& f) {
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_ACN.png"));
        // Unlike the other pages, this one takes the lock on opening. Its lower limits are the
        // numbers of accounts that exist, and they would no longer hold if someone else added
        // accounts meanwhile.
        EXPECT_EQ(ControlText("CFProcessLock"), QStringLiteral("Amend No. Nominals")) << "held while the page is open";
        EXPECT_EQ(f.txtBanks->Text(), QString::number(banks));
        EXPECT_EQ(f.updCount[5]->Min(), banks);
        EXPECT_EQ(f.updCount[5]->Max(), 9);
        // Below the accounts that exist: refused as the focus leaves for another box.
        ASSERT_TRUE(xavtest::Click(f.txtBanks));
        // One less than the number that exists would mean removing an account, which this page
        // does not do.
        f.txtBanks->Text(QString::number(banks - 1));
        beeps = 0;
        ASSERT_TRUE(xavtest::Click(f.txtCash));
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(f.ActiveControl(), f.txtBanks);
        // The arrows stop at the limit and beep on the second change there.
        f.txtBanks->Text(QString::number(banks));
        // Stepping runs from the present number up to 9, the upper limit, without a beep; the next
        // step changes nothing and beeps once.
        for (long v = banks; v < 9; ++v) f.updCount[5]->StepUp();
        EXPECT_EQ(f.txtBanks->Text(), QStringLiteral("9"));
        beeps = 0;
        f.updCount[5]->StepUp();
        EXPECT_EQ(beeps, 1);
        // A count typed past the limit, then the box's arrow: the limit, also with the arrows there already.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(xavtest::Click(f.txtStocks));
            f.txtStocks->Text(QStringLiteral("120"));
            // The control draws its arrows as two tool buttons, and the click has to go to one of
            // them to pass through the real mouse handling, which StepUp would go round.
            const auto arrows = f.updCount[1]->widget()->findChildren<QToolButton*>();
            ASSERT_EQ(arrows.size(), 2);
            // The pointer is where the click lands: the box lets its count go for its own arrows.
            QCursor::setPos(arrows[0]->mapToGlobal(arrows[0]->rect().center()));
            ASSERT_TRUE(xavtest::Click(arrows[0]));
            EXPECT_EQ(f.txtStocks->Text(), QStringLiteral("99"));
            EXPECT_EQ(f.updCount[1]->Value(), 99);
        }
        // The stock count returns to what it was when the page opened, so the commit adds bank
        // accounts and nothing else.
        f.txtStocks->Text(QString::number(f.m_countAtOpening[1]));
        f.txtBanks->Text(QString::number(banks + 2));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(count("B"), banks + 2);
    // The highest number equals the count, so the two new accounts were numbered on from the last
    // one without a gap.
    EXPECT_EQ(Count(QStringLiteral("SELECT Max(NomNo) FROM NominalCodes WHERE NomType = 'B'")), banks + 2);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("AddedNominal"));
    EXPECT_TRUE(LockFree());
    // Abandoned: the unload gives the lock back.
    Open("ACN", [&](frmProgramOptions&) {});
    EXPECT_TRUE(LockFree());
    // Locked elsewhere: the page closes itself and is never shown.
    ASSERT_TRUE(xavora::g_dbDataSet->TryLock(QStringLiteral("Control"), QStringLiteral("OTHER-PC"), QStringLiteral("Ann"),
                                             QStringLiteral("Other work")));
    // This answers the question whether to try again. The show function is then called directly,
    // because Open would report a failure for a page that never appears.
    dialogs.Cancel();
    EXPECT_FALSE(frmProgramOptionsShow(QStringLiteral("ACN"), false, nullptr));
    EXPECT_EQ(dialogs.Pending(), 0);
    xavora::g_dbDataSet->Unlock(QStringLiteral("Control"), QStringLiteral("OTHER-PC"));
    EXPECT_TRUE(LockFree());
}

// ---- Field rules

TEST_F(ProgramOptionsTest, FieldRulesRefuseOrTidyAnEntryAsTheUserLeavesIt)
{
    // A next number is kept in a Long: what it cannot hold is refused in words.
    struct Case {
        const char* typed;
        const char* after;   // nullptr: refused
    } numbers[] = {{"abc", nullptr},        {"12.9", nullptr},       {"", "1"},
                   {"-3", "-3"},            {"2147483648", nullptr}, {"5000000000", nullptr},
                   {"2147483647", "2147483647"}, {"1,500", "1500"}};
    // The period runs from 0 to 6: 7 and -1 are refused, an empty box becomes 0 and 5.5 loses its
    // fraction. Fractions are treated differently in the next number above, where 12.9 is refused.
    struct Period {
        const char* typed;
        const char* after;
    } periods[] = {{"7", nullptr}, {"", "0"}, {"5.5", "5"}, {"-1", nullptr}};
    Open("ACP", [&](frmProgramOptions& f) {
        for (const Case& c : numbers) {
            SCOPED_TRACE(c.typed);
            ASSERT_TRUE(xavtest::Click(f.txtNextCreditNo));
            f.txtNextCreditNo->Text(QString::fromLatin1(c.typed));
            const size_t asked = dialogs.Asked().size();
            // An answer is queued only where a message is expected. The count of messages then
            // shows that a tidied entry, such as 1,500 becoming 1500, passes without a word.
            if (!c.after) dialogs.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(f.txtNextSalesNo));
            if (c.after) {
                EXPECT_EQ(f.ActiveControl(), f.txtNextSalesNo);
                EXPECT_EQ(f.txtNextCreditNo->Text(), QString::fromLatin1(c.after));
                EXPECT_EQ(dialogs.Asked().size(), asked);
            } else {
                EXPECT_EQ(f.ActiveControl(), f.txtNextCreditNo);
                EXPECT_EQ(f.txtNextCreditNo->Text(), QString::fromLatin1(c.typed)) << "kept as typed";
                ASSERT_EQ(dialogs.Asked().size(), asked + 1);
                EXPECT_EQ(dialogs.LastAsked().prompt,
                          QStringLiteral("Next Credit No. must be a whole number from -2147483648 to 2147483647."));
                // A refused entry holds the focus, so a good number is put in before the next
                // case; the loop for the period does the same with 0.
                f.txtNextCreditNo->Text(QStringLiteral("1"));
            }
        }
        for (const Period& p : periods) {
            SCOPED_TRACE(p.typed);
            ASSERT_TRUE(xavtest::Click(f.txtDefPayPeriod));
            f.txtDefPayPeriod->Text(QString::fromLatin1(p.typed));
            ASSERT_TRUE(xavtest::Click(f.txtNextSalesNo));
            if (p.after) {
                EXPECT_EQ(f.txtDefPayPeriod->Text(), QString::fromLatin1(p.after));
            } else {
                EXPECT_EQ(f.ActiveControl(), f.txtDefPayPeriod);
                f.txtDefPayPeriod->Text(QStringLiteral("0"));
            }
        }
        // The arrows of the payment period.
        f.txtDefPayPeriod->Text(QStringLiteral("5.5"));
        // The arrows have to cope with a text that is no whole number: from 5.5 the step up gives
        // 6, and from an empty box the step down stays at 0.
        f.updDefPayPeriod->StepUp();
        EXPECT_EQ(f.txtDefPayPeriod->Text(), QStringLiteral("6"));
        f.txtDefPayPeriod->Text(QString());
        f.updDefPayPeriod->StepDown();
        EXPECT_EQ(f.txtDefPayPeriod->Text(), QStringLiteral("0"));
        // Enter on a VAT option moves on as Tab does.
        ASSERT_TRUE(xavtest::Click(f.optVatMonthly));
        xavtest::Press(f.optVatMonthly->widget(), Qt::Key_Return);
        EXPECT_NE(f.ActiveControl(), f.optVatMonthly);
        // "Not Set" is a depreciation nominal only while none is stored.
        ASSERT_TRUE(xavtest::Click(f.cboDepNom));
        ASSERT_TRUE(xavtest::Click(f.txtNextSalesNo));
        EXPECT_EQ(f.ActiveControl(), f.txtNextSalesNo);
        // This year end on the last year end is refused.
        // Escape leaves without writing.
        const QString before = ControlText("CFNextCreditNo");
        ASSERT_TRUE(xavtest::Click(f.txtNextCreditNo));
        f.txtNextCreditNo->Text(QStringLiteral("77"));
        xavtest::Press(f.txtNextCreditNo->widget(), Qt::Key_Escape);
        // The page has closed itself, so Open finds it no longer loaded and does not press
        // Abandon.
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(ControlText("CFNextCreditNo"), before);
    });
    Open("ACP", [&](frmProgramOptions& f) {
        f.dtpCFThisYE->Value(f.dtpCFLastYE->Value());
        ASSERT_TRUE(xavtest::Click(f.txtNextSalesNo));
        // The date box can take the focus only while it is enabled, so the refusal is tried out
        // only then. The focus is set from code, and the beep count starts again just before the
        // click that leaves the box.
        if (f.dtpCFThisYE->Enabled()) {
            f.dtpCFThisYE->SetFocus();
            beeps = 0;
            ASSERT_TRUE(xavtest::Click(f.txtNextGoodsNo));
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(f.ActiveControl(), f.dtpCFThisYE);
        }
    });
}

TEST_F(ProgramOptionsTest, TheDataSetCodeKeepsToTheNameRules)
{
    // Opening for writing creates the file, and the temporary object closes it at once. An empty
    // file is enough, since the rules ask only whether the name is taken.
    QFile(home.filePath(QStringLiteral("Taken.VDF"))).open(QIODevice::WriteOnly);
    QFile(home.filePath(QStringLiteral("Spare.B01"))).open(QIODevice::WriteOnly);
    struct Case {
        QString typed;
        QString message;   // null: accepted
        QString shown;
    };
    // The expected message comes from the same function that the program words it with, so the
    // test checks which correction is offered. The text is read as UTF-8 because one of the names
    // holds a letter outside Latin-1.
    auto setRight = [](const char* given, const char* to) {
        return Temp_Shared_Stuff::DataSetNameSetRight(QString::fromUtf8(given), QString::fromUtf8(to));
    };
    const QString longName(250, QLatin1Char('F'));
    const QString longSetRight = longName.left(Temp_Shared_Stuff::kDataSetNameMaxLength);
    // Refused names fall into two groups. One that clashes, such as Taken, stays in the box as
    // typed, while one with forbidden characters is replaced by its corrected form, so New.Farm
    // becomes NewFarm. From # nothing is left, so the box ends empty and the general rule is
    // shown. The last row must be an accepted name, because the commit below renames the data set
    // to it.
    const Case cases[] = {
        {QStringLiteral("demo2"), QStringLiteral("Cannot rename data to \"DEMO*\""), QStringLiteral("demo2")},
        {QStringLiteral("Taken"), QStringLiteral("There is another set of data already under this name."), QStringLiteral("Taken")},
        {QStringLiteral("Spare"), QStringLiteral("There are already backup files for data under this name."), QStringLiteral("Spare")},
        {QStringLiteral("[FIELD"), setRight("[FIELD", "FIELD"), QStringLiteral("FIELD")},
        {QStringLiteral("#X"), setRight("#X", "X"), QStringLiteral("X")},
        {QStringLiteral("LLŶN"), setRight("LLŶN", "LLN"), QStringLiteral("LLN")},
        {longName, Temp_Shared_Stuff::DataSetNameSetRight(longName, longSetRight), longSetRight},
        {QStringLiteral("#"), Temp_Shared_Stuff::DataSetNameRule(), QString()},
        {QStringLiteral("O’BRIEN"), QString(), QStringLiteral("O’BRIEN")},
        {QStringLiteral("New.Farm"), setRight("New.Farm", "NewFarm"), QStringLiteral("NewFarm")},
        {QStringLiteral("New Farm"), QString(), QStringLiteral("New Farm")},
    };
    // The description is emptied for the first check only, and filled in again before the names
    // are tried, or it would hold the focus each time.
    SetControl("CFFullName", QString());
    Open("DAD", [&](frmProgramOptions& f) {
        // An empty description keeps the focus and stops the click on Commit.
        ASSERT_TRUE(xavtest::Click(f.txtCFFullName));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.ActiveControl(), f.txtCFFullName);
        f.txtCFFullName->Text(QStringLiteral("Brook Farm Data"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            ASSERT_TRUE(xavtest::Click(f.txtDSN));
            if (!c.message.isNull()) dialogs.Answer(forms::vbOK);
            if (c.typed != f.txtDSN->Text()) f.txtDSN->Text(c.typed);
            ASSERT_TRUE(xavtest::Click(f.txtCFFullName));
            EXPECT_EQ(f.txtDSN->Text(), c.shown);
            if (c.message.isNull()) {
                // An accepted name lets the focus go where the user clicked; a refused or
                // corrected one keeps it, so the user sees the new text before moving on.
                EXPECT_EQ(f.ActiveControl(), f.txtCFFullName);
            } else {
                EXPECT_EQ(f.ActiveControl(), f.txtDSN);
                EXPECT_EQ(dialogs.LastAsked().prompt, c.message);
            }
        }
        // The code that keeps to the rules renames the data set.
        dialogs.Answer(forms::vbOK);
        // The rename has to reach both the current name and the file: New Farm.VDF must exist and
        // Brook Farm.VDF must be gone.
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("New Farm"));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("New Farm.VDF"))));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Brook Farm.VDF"))));
    EXPECT_TRUE(LockFree());
}

// ---- Busy panel and the payroll page behind its Continue

TEST_F(ProgramOptionsTest, ContinueOnTheBusyPanelBringsThePayrollPageForward)
{
    Open("FMP", [&](frmProgramOptions& f) {
        // The second argument asks for the Continue button. Commit is out of sight while the panel
        // is up, so the page cannot be written from under it.
        f.ShowBusyPanel(QStringLiteral("Recalculating Fertility"), true);
        EXPECT_FALSE(f.cmdCommit->Visible());
        EXPECT_TRUE(f.cmdContinue->Visible());
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_busy.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdContinue));
        EXPECT_TRUE(f.fraPRParams->Visible());
        EXPECT_TRUE(f.cmdCommit->Visible());
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_payroll.png"));
        // A number of copies from 1 to 10 passes the pass; the lists are not loaded.
        f.txtPRNoCopies->Text(QStringLiteral("1.5"));
        // The check is called by the control's name, which needs no focus and leaves the text as
        // it is. A fraction within the range passes, while 0, 11 and a word do not.
        EXPECT_TRUE(f.ValidateControl(QStringLiteral("txtPRNoCopies")));
        for (const char* bad : {"0", "11", "two"}) {
            f.txtPRNoCopies->Text(QString::fromLatin1(bad));
            EXPECT_FALSE(f.ValidateControl(QStringLiteral("txtPRNoCopies"))) << bad;
        }
        // The weekday label has to follow the date: 31 March 2005 was a Thursday.
        f.dtpPRLastYE->Value(vb::Variant(vb::DateSerial(2005, 3, 31)));
        EXPECT_EQ(f.lblPRLYEDay->Caption(), QStringLiteral("(Thursday)"));
    });
}

TEST_F(ProgramOptionsTest, TheBusinessTypeReshapesTheMarketAndAbattoirPage)
{
    Open("FMP", [&](frmProgramOptions& f) {
        // The page as the form holds it, laid in the page's place.
        f.fraFMParams->Visible(false);
        // The market page cannot be opened by its own option, as the show function refuses MMP.
        // The frame of the open page is therefore moved far out to the left and the market frame
        // put in its place.
        f.fraFMParams->Left(-20000000);
        f.fraMMGenParams->Left(60);
        f.fraMMGenParams->Visible(true);
        xavora::g->g_intMMLevel = 2;
        // Cleared beforehand, so that the 1 found after choosing the abattoir type must come from
        // that choice.
        f.chkArrivalTime->Value(0);
        // The click goes six pixels in from the left, on the button itself. The way back and the
        // abattoir type are chosen through their labels, which covers both ways of picking an
        // option.
        ASSERT_TRUE(xavtest::Click(f.optMMBusTypeM->widget(), QPoint(6, f.optMMBusTypeM->widget()->height() / 2)));
        EXPECT_FALSE(f.fraMMDataSettings->Visible());
        EXPECT_TRUE(f.optMMVInText->Enabled());
        ASSERT_TRUE(xavtest::Click(f.lbl_for_optMMBusTypeA));
        EXPECT_TRUE(f.optMMBusTypeA->Value());
        EXPECT_TRUE(f.fraMMDataSettings->Visible());
        EXPECT_TRUE(f.optMMVInCombo->Value()) << "the drop-down choice is forced";
        EXPECT_FALSE(f.optMMVInText->Enabled());
        EXPECT_EQ(f.chkArrivalTime->Value(), 1);
        // The input-method label does nothing while its button is disabled.
        ASSERT_TRUE(xavtest::Click(f.lbl_for_optMMVInText));
        EXPECT_TRUE(f.optMMVInCombo->Value());
        xavtest::KeepScreenshot(f, QStringLiteral("frmProgramOptions_abattoir.png"));
        // The data settings' checks.
        struct {
            // The boxes are given by name, since both Find and ValidateControl look a control up
            // that way. At least one copy is required, zero days are allowed, and the label may
            // stay empty.
            const char* box;
            const char* text;
            bool passes;
        } checks[] = {{"txtNoCopies", "0", false}, {"txtNoCopies", "1", true}, {"txtMKillDays", "-1", false},
                      {"txtMKillDays", "0", true},  {"txtCutOffAge", "x", false}, {"txtCutOffLabel", "", true}};
        for (const auto& c : checks) {
            f.Find<forms::TextBox>(QString::fromLatin1(c.box))->Text(QString::fromLatin1(c.text));
            EXPECT_EQ(f.ValidateControl(QString::fromLatin1(c.box)), c.passes) << c.box << " " << c.text;
        }
        ASSERT_TRUE(xavtest::Click(f.lbl_for_optMMBusTypeM));
        EXPECT_TRUE(f.optMMVInText->Enabled());
        // Going back to the market type opens the text choice again but does not select it: the
        // forced drop-down stays until the user picks another.
        EXPECT_TRUE(f.optMMVInCombo->Value()) << "kept";
    });
    // The level lives in the shared globals and not in the form, so it is set back for whatever
    // runs next.
    xavora::g->g_intMMLevel = 0;
}

} // namespace frmProgramOptions_tests
