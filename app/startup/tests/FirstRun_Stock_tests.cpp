// A newcomer's stock and suppliers from the first start on a herd: a supplier
// added from a customer combo, a stocked medicine added in the stock-item
// editor, a cow treated with it and the treatment moved into last year and
// deleted, the check and reset of the system, and an old data set with
// stocked items converted as it is opened.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/backup/frmEMailData.h"
#include "app/business/customers/frmCustDetail.h"
#include "app/config/editors/frmDeadStockDetail.h"
#include "app/config/editors/frmDeadStockDetailEntry.h"
#include "app/config/editors/frmLocGroupDetail.h"
#include "app/config/frmConfiguration.h"
#include "app/config/frmConfigurationEntry.h"
#include "app/conversion/driver/Chain.h"
#include "app/main/frmIntro.h"
#include "app/records/Data_Handling.h"
#include "app/records/StockTakes.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/ReferenceData.h"
#include "app/startup/frmLogin.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "app/tests/OlderDataSet.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/frmGridChoice.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace FirstRun_Stock_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// Three cows bought in two years ago; the first calved last autumn and was
// served in April, so that the vets' visit has her to see.
const char kFirstRunStockHerd[] =
    "2022-05-10 purchase UK700001 sex=C dob=2019-03-01 mgt=21\n"
    "2022-05-10 purchase UK700002 sex=C dob=2019-04-01 mgt=22\n"
    "2022-05-10 purchase UK700003 sex=C dob=2019-05-01 mgt=23\n"
    "2023-10-01 calving UK700001 calf=UK700011 sex=H\n"
    "2024-03-01 calving UK700002 calf=UK700012 sex=B\n"
    "2024-04-20 service UK700001\n";

vb::Variant firstRunStockValue(const QString& sql)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v;
}

QString firstRunStockText(const QString& sql) { return vb::NzStr(firstRunStockValue(sql)); }

// The form of that name now loaded, or nullptr.
forms::Form* firstRunStockOpenForm(const char* name)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String(name) && f->Loaded()) return f;
    return nullptr;
}

// The report screen the chooser opened, shown.
frmGenericAniReport* firstRunStockReportScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
    return nullptr;
}

// A box's whole text replaced by typing, as a user selects it and types over it.
void firstRunStockTypeOver(forms::Control* box, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(box));
    if (QWidget* w = xavtest::FocusIn(box->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(box, text);
}

// Counts the beeps while it lives.
struct FirstRunStockBeeps {
    FirstRunStockBeeps() { forms::SetBeepHandler([this] { ++count; }); }
    ~FirstRunStockBeeps() { forms::SetBeepHandler({}); }
    FirstRunStockBeeps(const FirstRunStockBeeps&) = delete;
    FirstRunStockBeeps& operator=(const FirstRunStockBeeps&) = delete;
    int count = 0;
};

// An old data set of data version 3.5.70 at path: the starting tables brought
// up by the conversion rows of that version and before (the later rows stand
// aside), with a stocked wormer and a stocked feed bought and used, as the
// conversion step tests make their stocked items.
void firstRunStockMakeOldDataSet(const QString& path)
{
    jet::DatabasePtr db = xavtest::MakeOlderDataSet(path, QStringLiteral("3.5.70"));
    ASSERT_TRUE(db);
    auto run = [&db](const QString& sql) { db->Execute(sql, jet::dbFailOnError); };
    run(QStringLiteral("UPDATE Control SET CFDataVerNo = '3.5.70', CFFullName = 'Old Farm'"));
    run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSLTypeUse, "
                       "DSCost) VALUES ('ZM', 9601, True, 'Old wormer', 0, 1, 1, 'B', 2.5)"));
    run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSLTypeUse, "
                       "DSCost) VALUES ('ZF', 9602, True, 'Old cake', 0, 1, 1, 'B', 0.25)"));
    run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty, InvNet, InvNom, InvDate, InvOFDate, InvLoc) "
                       "VALUES (9701, 'P', 9601, 20, 50, 'E1', #03/01/2003#, #03/01/2003#, 1)"));
    run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty, InvNet, InvNom, InvDate, InvOFDate, InvLoc) "
                       "VALUES (9702, 'P', 9602, 1000, 250, 'E1', #03/01/2003#, #03/01/2003#, 1)"));
    // A cow treated with the wormer, and the stock take of the day after (an
    // old stock take is a use row without an animal).
    run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                       "UseQtyPerDay, UseDays, UseDSLoc) VALUES ('ZM', 9601, 'B1', 1, 'U', '', #04/01/2003#, 2, 3, 1)"));
    run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                       "UseQtyPerDay, UseDays, UseDSLoc) VALUES ('ZM', 9601, '', 0, 'U', 'A', #04/02/2003#, 14, 1, 1)"));
    db->Close();
    xavora::ClearOpenDataSet();
}

} // namespace

// From the first start on a herd (working date 15/06/2024): the vets' action
// list's mail takes a new supplier from the recipient combo's F2; the
// stock-item editor, over the explorer, takes a stocked wormer; a cow is
// treated with it, the treatment amended into last year and deleted, the
// stock and its value following; "Check & Reset System" runs every check;
// after the close-down an old data set of 3.5.70 keeping stocked items is
// opened from the login and converted to the current data version, opening
// on its reminders.  A picture of each form is kept.
TEST_F(FirstRun, ANewcomerKeepsHerStockAndHerSuppliers)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFirstRunStockHerd);
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 6, 15);
    std::vector<forms::DialogRequest> startAsked;
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options, &startAsked));
    EXPECT_TRUE(startAsked.empty());
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2024, 6, 15));
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    KeepScreenPicture(*intro, QStringLiteral("stock_1_main_screen.png"));

    // 1. The supplier, from the mail's recipient combo: the vets' action list
    // from the chooser, its print preview, "Email"; the supplier's name typed
    // into "To" and F2 opens the customer form on it.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("FER"));
            ClickListItem(*c.lvListView, QStringLiteral("FTVA"));
            KeepScreenPicture(c, QStringLiteral("stock_1_chooser.png"));
            Click(c.cmdGoReport);
        });
        Click(intro->cmdAdvancedReports);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    frmGenericAniReport* vets = firstRunStockReportScreen();
    ASSERT_NE(vets, nullptr);
    forms::Control::Raise(vets->Activate);
    KeepScreenPicture(*vets, QStringLiteral("stock_1_vets_list.png"));
    ASSERT_TRUE(vets->cmdPrint->Enabled());
    ASSERT_TRUE(Click(vets->cmdPrint));
    auto* preview = dynamic_cast<ReportDesigner*>(firstRunStockOpenForm("rptGenericFlexReport"));
    ASSERT_NE(preview, nullptr);
    KeepScreenPicture(*preview, QStringLiteral("stock_1_vets_preview.png"));
    const QString supplier = QStringLiteral("Low Carr Vet Supplies");
    QString recipient;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& mail = dynamic_cast<frmEMailData&>(shown);
            ASSERT_TRUE(WaitUntilActive(mail));
            ASSERT_TRUE(Click(mail.cboTo));
            Type(mail.cboTo, supplier);
            KeepScreenPicture(mail, QStringLiteral("stock_1_email_details.png"));
            dialogs.WhileModal([&](forms::Form& f) {
                auto& d = dynamic_cast<frmCustDetail&>(f);
                ASSERT_TRUE(WaitUntilActive(d));
                EXPECT_EQ(d.txtNABusName->Text(), supplier);
                // The record type: "Supplier" ticked in the picker.
                ASSERT_TRUE(Click(d.cboNARecType));
                ASSERT_TRUE(d.flexCustType->Visible());
                forms::FlexGrid& grid = *d.flexCustType;
                long row = -1;
                for (long r = 1; r < grid.Rows(); ++r)
                    if (grid.TextMatrix(r, 3) == QLatin1String("S")) row = r;
                ASSERT_GT(row, 0) << "the picker offers the supplier type";
                ASSERT_TRUE(ClickCell(grid, row, 1));
                KeepScreenPicture(d, QStringLiteral("stock_1_supplier_type.png"));
                ASSERT_TRUE(Click(d.txtNAAdd1));
                Type(d.txtNAAdd1, QStringLiteral("Low Carr Lane"));
                ASSERT_TRUE(ClickTab(*d.tabCustomer, QStringLiteral("TNos")));
                ASSERT_TRUE(Click(d.txtNAEMailADD));
                Type(d.txtNAEMailADD, QStringLiteral("orders@lowcarr.example"));
                KeepScreenPicture(d, QStringLiteral("stock_1_supplier.png"));
                ASSERT_TRUE(Click(d.cmdCommit));
                EXPECT_FALSE(d.Loaded()) << "saved and closed";
            });
            Press(mail.cboTo->widget(), Qt::Key_F2);
            recipient = mail.cboTo->Text();
            KeepScreenPicture(mail, QStringLiteral("stock_1_email_to_supplier.png"));
            ASSERT_TRUE(Click(mail.cmdAbandon));
        });
        ASSERT_TRUE(preview->ToolEnabled(ReportDesigner::ToolEmail));
        preview->ClickTool(ReportDesigner::ToolEmail);
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    }
    // A new customer of a combo without a type starts as a business; the
    // supplier's type is ticked beside it.
    EXPECT_EQ(firstRunStockText(QStringLiteral("SELECT NARecType & '|' & NAAdd1 & '|' & NAEMailADD FROM Customers WHERE "
                                               "NABusName = ") + ulvshared::SqlQuote(supplier)).toStdString(),
              "BS|Low Carr Lane|orders@lowcarr.example");
    EXPECT_EQ(recipient.toStdString(), supplier.toStdString()) << "the combo shows the supplier just added";
    forms::Unload(*preview);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(vets->cmdAbandon));
    }
    ASSERT_EQ(firstRunStockReportScreen(), nullptr);
    intro->Show();
    QCoreApplication::processEvents();

    // 2. The stocked medicine, in the stock-item editor over the explorer.
    // The explorer's tree holds no stock areas in this system (its areas are
    // the data set's details, the system tools and the parameters), and no
    // screen of its own opens the editor: it is opened as a screen offering
    // stock-item editing opens it, then filled in by mouse and keys.
    ASSERT_TRUE(Click(intro->cmdConfiguration));
    auto* explorer = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(WaitUntilActive(*explorer));
    KeepScreenPicture(*explorer, QStringLiteral("stock_2_explorer.png"));
    const QString medicine = QStringLiteral("Levamisole drench");
    // The blank data has no groups of medicines and no screen of this system
    // adds one (the group box's F2 only beeps): the farm's group of wormers
    // is there as its set-up would leave it.
    const QString medicineGroup = QStringLiteral("Wormers");
    std::int32_t group = vb::NzLng(firstRunStockValue(QStringLiteral("SELECT CFNextSLGNo FROM Control")));
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFNextSLGNo = CFNextSLGNo + 1"), jet::dbFailOnError);
    xavora::g_dbDataSet->Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', %1, %2)")
                                     .arg(group)
                                     .arg(ulvshared::SqlQuote(medicineGroup)),
                                 jet::dbFailOnError);
    FirstRunStockBeeps beeps;
    QStringList said;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = dynamic_cast<frmDeadStockDetail&>(shown);
            ASSERT_TRUE(WaitUntilActive(f));
            ASSERT_TRUE(Click(f.txtDescription));
            Type(f.txtDescription, medicine);
            EXPECT_EQ(f.cboGroup->Text().toStdString(), medicineGroup.toStdString()) << "opened on its group";
            ASSERT_TRUE(Click(f.cboGroup));
            const std::size_t before = dialogs.Asked().size();
            Press(f.cboGroup->widget(), Qt::Key_F2);
            EXPECT_EQ(beeps.count, 1) << "F2 in the group box beeps";
            EXPECT_EQ(dialogs.Asked().size(), before) << "and opens nothing";
            ASSERT_TRUE(Click(f.txtApplicableTo));
            ASSERT_TRUE(f.msgTypeList->Visible()) << "the list of animal types drops down";
            KeepScreenPicture(f, QStringLiteral("stock_2_medicine_types.png"));
            // The blank data's medicines apply to the kind "Z", which no
            // animal type of its list carries: there is nothing to tick.
            EXPECT_EQ(f.msgTypeList->Rows(), 1);
            Press(f.msgTypeList->widget(), Qt::Key_Escape);
            EXPECT_FALSE(f.msgTypeList->Visible());
            // Kept in stock, valued at its cost price; its average value is
            // worked out from the medicines' average-price start date.
            EXPECT_TRUE(f.fraStock->Visible());
            EXPECT_EQ(vb::CDate(f.dtpAvFrom->Value()).serial,
                      vb::CDate(firstRunStockValue(QStringLiteral("SELECT STDFAvPDate FROM StockTypes WHERE STType = 'ZM'"))).serial);
            firstRunStockTypeOver(f.txtStkAvCost, QStringLiteral("2.5"));
            KeepScreenPicture(f, QStringLiteral("stock_2_medicine.png"));
            ASSERT_TRUE(Click(f.cmdCommit));
            EXPECT_FALSE(f.Loaded()) << "saved and closed";
        });
        dialogs.Answer(forms::vbOK);
        EXPECT_TRUE(frmDeadStockDetailShow(0, QStringLiteral("ZM"), group, QString(), QString(), false, explorer));
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) said << r.prompt;
    }
    EXPECT_EQ(said.join(u'|').toStdString(), "");
    const std::int32_t item = vb::NzLng(firstRunStockValue(
        QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSDesc = ") + ulvshared::SqlQuote(medicine)));
    ASSERT_GT(item, 0);
    EXPECT_EQ(firstRunStockText(QStringLiteral("SELECT DSStkFlag & '|' & DSChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(item)).toStdString(),
              "-1|0")
        << "kept in stock; a medicine's follow-up boxes are never shown, so it has none";

    // 3. A cow treated with it, 2 a day for 3 days.  No screen of this build
    // records a treatment (the Do Action dialog has no treatment mode): the
    // usage writers the treatment screens call stand in for it.
    const std::int32_t cow = vb::NzLng(firstRunStockValue(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK700002'")));
    ASSERT_GT(cow, 0);
    auto usedOf = [&] {
        return firstRunStockText(QStringLiteral("SELECT Count(*) & '|' & Sum(UseQtyPerDay * UseDays) & '|' & Sum(UseAvValue) "
                                                "FROM Usage WHERE UseDSID = %1").arg(item)).toStdString();
    };
    // The item's stock, from its movements at every location.
    auto stockOf = [&] {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(Data_Handling::GetStockByBatchSQL(item, 0), jet::dbOpenSnapshot);
        double qty = 0;
        for (; !rs->EOF_(); rs->MoveNext()) qty += vb::NzDbl(rs->Fields(QStringLiteral("Qty")).Value());
        rs->Close();
        return qty;
    };
    EXPECT_EQ(stockOf(), 0);
    Data_Handling::UsageArray treatment = Data_Handling::NewUsageArray();
    treatment[1] = QStringLiteral("ZM");
    treatment[2] = item;
    treatment[3] = vb::NzStr(firstRunStockValue(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(cow)));
    treatment[4] = cow;
    treatment[5] = QStringLiteral("U");
    treatment[7] = vb::DateSerial(2024, 6, 10);
    treatment[9] = 2;
    treatment[10] = 3;
    treatment[21] = 1;   // from the medicines' main store
    std::int32_t useID = 0;
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Data_Handling::CreateSimpleUsageRecord(treatment, nullptr, false, false, false, &useID));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
    }
    ASSERT_GT(useID, 0);
    EXPECT_EQ(usedOf(), "1|6|15") << "six units used at 2.50";
    EXPECT_EQ(stockOf(), -6);
    // Amended into last year: the row is written again there, under a new number.
    const vb::Date lastYear = xavora::g->g_dtmLastYE - 30;
    treatment[7] = lastYear;
    {
        jet::RecordsetPtr rs;
        ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, useID));
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Data_Handling::AmendSimpleUsageRecord(treatment, rs));
    }
    const std::int32_t moved = vb::NzLng(firstRunStockValue(QStringLiteral("SELECT Max(UseID) FROM Usage WHERE UseDSID = %1").arg(item)));
    EXPECT_NE(moved, useID) << "a new UseID in the other year";
    EXPECT_EQ(usedOf(), "1|6|15");
    EXPECT_EQ(stockOf(), -6);
    EXPECT_EQ(vb::CDate(firstRunStockValue(QStringLiteral("SELECT UseDate FROM Usage WHERE UseID = %1").arg(moved))), lastYear);
    {
        jet::RecordsetPtr rs;
        ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, moved));
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Data_Handling::DeleteSimpleUsageRecord(rs));
    }
    EXPECT_EQ(usedOf(), "0||");
    EXPECT_EQ(stockOf(), 0) << "the stock is back where it was";

    // 4. "Check & Reset System" from the explorer's system tools: the system
    // password, every check ticked, OK.
    ASSERT_TRUE(ClickNode(*explorer->tvTreeView, QStringLiteral("ST")));
    KeepScreenPicture(*explorer, QStringLiteral("stock_4_system_tools.png"));
    said.clear();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& pwd = dynamic_cast<frmGetParams&>(form);
            ASSERT_TRUE(WaitUntilActive(pwd));
            ASSERT_TRUE(Click(pwd.txtParamOne));
            Type(pwd.txtParamOne, QStringLiteral("SUPER"));
            KeepScreenPicture(pwd, QStringLiteral("stock_4_system_password.png"));
            ASSERT_TRUE(Click(pwd.cmdCommit));
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& choice = dynamic_cast<frmGridChoice&>(form);
            ASSERT_TRUE(WaitUntilActive(choice));
            // Each option's tick box, clicked where the list draws it.
            QTreeWidget* tree = choice.lvwChoice->tree();
            for (QTreeWidgetItemIterator row(tree); *row; ++row) {
                forms::ListItem* it = choice.lvwChoice->itemOf(*row);
                ASSERT_NE(it, nullptr);
                tree->scrollToItem(*row);
                QStyleOptionViewItem option;
                option.initFrom(tree->viewport());
                option.rect = tree->visualItemRect(*row);
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
                ASSERT_TRUE(Click(tree->viewport(), box.center()));
                EXPECT_TRUE(it->Checked()) << it->Text().toStdString();
            }
            KeepScreenPicture(choice, QStringLiteral("stock_4_check_and_reset.png"));
            ASSERT_TRUE(Click(choice.cmdOK));
        });
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(ClickListItem(*explorer->lvListView, QStringLiteral("SYTCR"), true));
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) said << r.prompt;
    }
    EXPECT_EQ(said.join(u'|').toStdString(), "Data has been Checked and Reset where necessary");
    EXPECT_FALSE(xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0) << "the lock is free";
    xavtest::Press(explorer->lvListView->widget(), Qt::Key_Escape);
    EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr);

    // 5. An old data set of 3.5.70 with stocked items beside FARM, opened
    // from the login after the close-down: it converts to the current version.
    ASSERT_NO_FATAL_FAILURE(CloseDown());
    ASSERT_NO_FATAL_FAILURE(firstRunStockMakeOldDataSet(home.filePath(QStringLiteral("OLD.VDF"))));
    frmLogin* login = nullptr;
    {
        frmDummyMain again;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(again.Form_Load(restarts.last()));
        login = xavora::LoginForm();
    }
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(WaitUntilActive(*login));
    clsBlockDisplay* tiles = login->DataSetTiles();
    ASSERT_NE(tiles, nullptr);
    int oldTile = 0;
    for (int i = 1; i <= static_cast<int>(tiles->dicNotes().size()); ++i)
        if (tiles->Block(QString::number(i))->DataSetFileName() == QLatin1String("OLD")) oldTile = i;
    ASSERT_GT(oldTile, 0) << "the login lists the old data set";
    KeepScreenPicture(*login, QStringLiteral("stock_5_login.png"));
    forms::Control* tile = login->Find(QStringLiteral("PicDataHolder"), oldTile);
    ASSERT_NE(tile, nullptr);
    QStringList asked;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            asked << r.prompt;
            return forms::DialogAnswer{};
        });
        ASSERT_TRUE(Click(tile->widget(), QPoint(-1, -1), true));
        QCoreApplication::processEvents();
        for (const auto& r : dialogs.Asked()) asked << r.prompt;
    }
    ASSERT_NE(xavora::g_dbDataSet, nullptr) << asked.join(u'|').toStdString();
    EXPECT_EQ(xavora::g->g_strCurrentDataSet.toStdString(), "OLD");
    EXPECT_EQ(xavora::g->g_strDataVerNo.toStdString(), "7.4.051");
    EXPECT_EQ(firstRunStockText(QStringLiteral("SELECT CFDataVerNo FROM Control")).toStdString(), "7.4.051");
    EXPECT_EQ(firstRunStockText(QStringLiteral("SELECT Count(*) FROM Deadstock WHERE DSIDNo IN (9601, 9602) AND DSStkFlag")).toStdString(),
              "2")
        << "the stocked items are kept in stock";
    EXPECT_EQ(firstRunStockText(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseDSID = 9601")).toStdString(), "1")
        << "the treatment is kept";
    EXPECT_EQ(firstRunStockText(QStringLiteral("SELECT STKDate & '|' & STKQtySeen & '|' & STKQtyGain FROM StockTake WHERE "
                                               "STKDSID = 9601 AND Not STKYERec"))
                  .toStdString(),
              "02/04/2003|0|-14")
        << "the old stock take (14 written off) became a stock take: 20 bought, 6 used, none seen";
    frmIntro* oldIntro = xavora::MainScreen();
    ASSERT_NE(oldIntro, nullptr) << "the converted data set opens on the main screen";
    QCoreApplication::processEvents();
    KeepScreenPicture(*oldIntro, QStringLiteral("stock_5_converted_main_screen.png"));
    EXPECT_FALSE(log().contains(QStringLiteral("XavSchedule"))) << "the diary is there for the reminders";
    EXPECT_EQ(oldIntro->msgSchedule->TextMatrix(0, oldIntro->ReminderColumn(QStringLiteral("SchDesc"))).toStdString(),
              "Description");
    CloseDown();
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_Stock_tests
