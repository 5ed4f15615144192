// Every form of the program, made, loaded on a data set and shown offscreen
// with the design's fonts, passes the layout check (app/tests/FormLayoutCheck.h)
// at its designed size and, when the user can size it, at one and a half
// times that size through its resizer.
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniSelect.h"
#include "app/animals/frmDoAction.h"
#include "app/animals/frmNewSelect.h"
#include "app/config/editors/frmDeadStockDetail.h"
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/frmProgramOptions.h"
#include "app/config/frmConfiguration.h"
#include "app/config/editors/frmDescription.h"
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmLocGroupDetail.h"
#include "app/business/customers/frmCustDetail.h"
#include "libs/shared/db/SqlLiterals.h"
#include "app/business/customers/rptCustomerRecord.h"
#include "app/config/editors/frmUBS.h"
#include "app/business/accounts/frmAmendRptDetail.h"
#include "app/business/accounts/rptInvoice.h"
#include "app/business/accounts/rptInvoice2.h"
#include "app/records/Accounts_Functions.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/ComboBox.h"
#include "app/config/frmSetUp.h"
#include "app/main/Dashboard.h"
#include "app/main/DiaryPrint.h"
#include "app/main/frmGenericInput.h"
#include "app/main/frmIntro.h"
#include "app/main/frmNotepad.h"
#include "app/main/frmPasswordControl.h"
#include "app/main/frmReminderDetail.h"
#include "app/main/frmSchedule.h"
#include "app/main/frmUserPassword.h"
#include "app/main/frmVetNewRefresh.h"
#include "app/main/frmXavFixData.h"
#include "app/backup/frmDataSetChoice.h"
#include "app/imports/dialogs/frmNMRLoad.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/chooser/frmGetParams_AccountChange.h"
#include "app/startup/InMemoryLists.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/chooser/frmSelectReports.h"
#include "app/reports/designer/frmReportingModule.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "app/reports/output/designers/DesignerWindow.h"
#include "app/reports/output/designers/rptAniCuSum.h"
#include "app/reports/output/designers/rptFAT1.h"
#include "app/reports/output/designers/rptGraph.h"
#include "app/reports/output/designers/rptMobilityOverview.h"
#include "app/reports/output/designers/rptRecordingSheet.h"
#include "app/reports/output/designers/rptVetNotes.h"
#include "app/reports/output/designers/rptGenericRSReport.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/reports/output/designers/rptListViewReport.h"
#include "app/backup/frmAutomaticUpdate.h"
#include "app/backup/frmEMailData.h"
#include "app/backup/frmMaintenance.h"
#include "app/comms/EmailPUserInterface.h"
#include "app/reports/output/designers/rptLabelSheet.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/grid/FlexGrid.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/summaries/SummaryDesigner.h"
#include "app/reports/summaries/rptFertilityActionChart.h"
#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/reports/summaries/rptPRPeriodEnd.h"
#include "app/reports/summaries/rptProductionSummary.h"
#include "app/startup/frmLogin.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/frmPassword.h"
#include "app/startup/VarSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/FormMakers.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/frmCheckResetProg.h"
#include "app/ui/frmGridChoice.h"
#include "app/ui/frmMenus.h"
#include "app/ui/frmMessage.h"
#include "app/ui/frmNotYet.h"
#include "platform/forms/AccessKeys.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Beep.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/report/Report.h"
#include "platform/vb/Format.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QCryptographicHash>
#include <QLabel>
#include <QShortcutEvent>
#include <QTest>
#include <sqlite3.h>
#include <map>
#include <set>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>

void MonthRecordsOfTheHerd();

namespace {

template <class T> FormMaker maker(const char* name, std::function<void(T&)> setUp = {})
{
    FormMaker m{name, [] { return std::unique_ptr<forms::Form>(new T()); }};
    if (setUp)
        m.setUp = [setUp](forms::Form& f) { setUp(static_cast<T&>(f)); };
    return m;
}

// The report screen as a report leaves it for the user: set up for a code and
// showing its criteria page or one of its views.
std::function<void(frmGenericAniReport&)> ReportOn(const char* code, bool criteria, const char* view = "")
{
    return [=](frmGenericAniReport& f) {
        const vb::Variant today(xavora::g->g_dtmToday);
        f.frmGenericAniReportSetUpParams(QString::fromLatin1(code), QStringLiteral("B"), today, today, QString(),
                                         vb::Variant(), 305, 600, QString(), 0, QString(), false, criteria, QString(),
                                         QString(), QString(), QString(), QString(), QString(),
                                         QString::fromLatin1(view));
    };
}

// The same for a sheep report.
std::function<void(frmGenericAniReport&)> SheepReportOn(const char* code, bool criteria)
{
    return [=](frmGenericAniReport& f) {
        const vb::Variant today(xavora::g->g_dtmToday);
        f.frmGenericAniReportSetUpParams(QString::fromLatin1(code), QStringLiteral("S"), today, today, QString(),
                                         vb::Variant(), 305, 600, QString(), 0, QString(), false, criteria);
    };
}

// The sheep and goat movement book showing one of its view tabs.
std::function<void(frmGenericAniReport&)> MovementBookOn(const char* tab)
{
    return [=](frmGenericAniReport& f) {
        SheepReportOn("STM", false)(f);
        forms::Tab* t = f.tabRptView->Item(QString::fromLatin1(tab));
        ASSERT_NE(t, nullptr) << tab;
        f.tabRptView->SelectedItem(t);
        f.tabRptView_Click();
        EXPECT_EQ(f.tabRptView->SelectedItem()->Key(), tab);
    };
}

// The report designer set up for a subject and showing one of its tabs.
std::function<void(frmReportingModule&)> DesignerOn(const char* subject, const char* tab)
{
    return [=](frmReportingModule& f) {
        f.frmReportingModuleSetUpParams(QString::fromLatin1(subject), QString(), false, false);
        f.SelectTab(QString::fromLatin1(tab));
    };
}

// The report designer's client criteria with a few additional-information
// fields of the data set in their grid, one with a criterion typed (the
// tables are taken out again once it is open).
std::function<void(frmReportingModule&)> DesignerClientCriteria()
{
    return [](frmReportingModule& f) {
        jet::Database& data = *xavora::g_dbDataSet;
        // Fields of its own in place of the new data set's.
        for (const char* table : {"Customers_AddInfo_Def", "Customers_AddInfo"})
            if (data.TableExists(QLatin1String(table)))
                data.Execute(QStringLiteral("DROP TABLE ") + QLatin1String(table), jet::dbFailOnError);
        data.Execute(QStringLiteral("CREATE TABLE Customers_AddInfo_Def (CAIDFNo LONG, CAIDFName TEXT(50))"), jet::dbFailOnError);
        data.Execute(QStringLiteral("CREATE TABLE Customers_AddInfo (CAINAID LONG, CAIF1 TEXT(30), CAIF2 LONG, CAIF3 DATETIME)"),
                     jet::dbFailOnError);
        for (const char* def : {"1, 'Vet Practice'", "2, 'Herd Size'", "3, 'Joined'"})
            data.Execute(QStringLiteral("INSERT INTO Customers_AddInfo_Def VALUES (%1)").arg(QLatin1String(def)), jet::dbFailOnError);
        DesignerOn("CUST", "BASIC")(f);
        data.Execute(QStringLiteral("DROP TABLE Customers_AddInfo"), jet::dbFailOnError);
        data.Execute(QStringLiteral("DROP TABLE Customers_AddInfo_Def"), jet::dbFailOnError);
        EXPECT_EQ(f.flexAddInfo->Rows(), 4) << "a row per field under the heading";
        f.flexAddInfo->TextMatrix(2, 2, QStringLiteral(">100"));
    };
}

// The report designer's fields tab with printed and sorted fields while a
// drag over the To Print list shows its insertion line.
std::function<void(frmReportingModule&)> DesignerDraggingOn()
{
    return [](frmReportingModule& f) {
        DesignerOn("B", "FIELDS")(f);
        for (int i = 0; i < 3; ++i) {
            f.lvFrom->SelectedItem(f.lvFrom->ListItems().Item(2));
            f.AddToPrint();
        }
        f.AddToSequence();
        f.ShowListInsertLine(*f.lvTo, f.lvTo->ListItems().Item(2), false);
    };
}

// ---- printed accounts document
// The document as a document screen drives it: an invoice or a quote of
// three lines from an order-line grid, run and merged with its letterhead.
void InvoiceDocumentOn(rptInvoice& r, const char* kind)
{
    static forms::FlexGrid grid;
    auto map = std::make_shared<vb::Dictionary>();
    Accounts_Functions::LoadOrderLineColumnMap(map);
    grid.Cols(long(map->Count()));
    grid.FixedRows(1);
    grid.Rows(4);
    const char* lines[3][6] = {{"STD", "10", "Dairy nuts", "25.00", "S1", "250.00"},
                               {"ORD", "2", "Mineral buckets", "30.00", "G1", "60.00"},
                               {"NA", "", "Delivered to the yard", "", "", ""}};
    const char* keys[6] = {"Array", "Qty", "Desc", "UnitVal", "VAT", "NetVal"};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 6; ++k)
            grid.TextMatrix(row + 1, vb::CLng(map->Item(vb::Variant(QString::fromLatin1(keys[k])))),
                            QString::fromLatin1(lines[row][k]));
    std::vector<vb::Variant> params;
    for (const char* p : {"2", "0.5", "2", "2.5", "0.5", "4", "6", "10.5", "0.5", "11.2", "0", "1", "0", "0"})
        params.emplace_back(QString::fromLatin1(p));
    r.strInvoiceType(QString::fromLatin1(kind));
    r.lngLayoutType(2);
    r.blnShowLineDiscount(true);
    r.InvParams(params);
    r.dicDef(map);
    r.curNetTot(vb::CCur(vb::Variant(310)));
    r.strTerms(QStringLiteral("Payment within 30 days"));
    r.strInvRef(QStringLiteral("INV0042"));
    r.HeaderLines(QString::fromLatin1(*kind == 'Q' ? "Quotation" : "Invoice"), QStringLiteral("15/06/2024"),
                  {QStringLiteral("Riverside Dairy"), QStringLiteral("Mill Lane"), QStringLiteral("Ashby")},
                  {QStringLiteral("Hill Farm"), QStringLiteral("Top Road"), QStringLiteral("Barton")},
                  QStringLiteral("GB 987 6543 21"), 0);
    r.mshg(&grid);
    r.RunReport();
    r.DoOverlay();
}
// ---- end of printed accounts document

// The maintenance screen on a page of one of its start-page entries.
std::function<void(frmMaintenance&)> MaintenanceOn(int entry, const char* tab)
{
    return [=](frmMaintenance& f) {
        f.showtabs(entry);
        f.SelectTab(QString::fromLatin1(tab));
    };
}

// The same at a vet-module level, which decides the pages an entry has.
std::function<void(frmMaintenance&)> MaintenanceAtLevel(int level, int entry, const char* tab)
{
    return [=](frmMaintenance& f) {
        const int was = xavora::g->g_intXavLevel;
        xavora::g->g_intXavLevel = level;
        MaintenanceOn(entry, tab)(f);
        xavora::g->g_intXavLevel = was;
    };
}

// The generic amend screen set up for a list (the rejected animals from a
// log that is not there: the empty list).
std::function<void(frmGenericAmendScreen&)> AmendScreenOn(const char* code)
{
    return [=](frmGenericAmendScreen& f) {
        f.frmGenericAmendScreenSetUpParams(QString::fromLatin1(code), QStringLiteral("B"), vb::Variant(), nullptr, {}, {}, 0,
                                           {}, {}, false, false, false,
                                           QDir::temp().filePath(QStringLiteral("NoRejectedAnimals.LOG")), true);
    };
}

// The milk prices as the explorer opens them, browsing or with a new
// month's price open in full pricing; the 'official' events of the year;
// the weekly checks, browsing or with a new check open.
std::function<void(frmGenericAmendScreen&)> AmendScreenDatedOn(const char* code, bool blnAdding)
{
    return [=](frmGenericAmendScreen& f) {
        f.frmGenericAmendScreenSetUpParams(QString::fromLatin1(code), QStringLiteral("B"), vb::Variant(), nullptr, {}, {}, 0,
                                           {}, {}, true);
        if (blnAdding) f.AmendCurrentRow(true);
    };
}

// The configuration explorer set up as its openers leave it, on an area (the
// system tools with every export offered), in payroll mode, as a lookup
// combo's drop-down child, or with the message panel over its list.
std::function<void(frmConfiguration&)> ConfigurationOn(const char* area, bool payroll = false, bool subForm = false,
                                                       bool message = false)
{
    return [=](frmConfiguration& f) {
        auto& g = *xavora::g;
        const bool cdl = g.g_blnCDLExport, genus = g.g_blnGenusExport;
        g.g_blnCDLExport = g.g_blnGenusExport = true;
        f.frmConfigurationSetUpParams(0, 0, subForm, 0, subForm ? QStringLiteral("N") : QString(),
                                      subForm ? QStringLiteral("E") : QString(), QString(), QString(), QString(), payroll);
        if (!payroll && !subForm) f.SetListNode(QString::fromLatin1(area));
        if (message)
            f.ShowAreaMessage(true, QStringLiteral("Password Login Method has not been configured.\rSet in DataSet Parameters."),
                              QStringLiteral(" "));
        g.g_blnCDLExport = cdl;
        g.g_blnGenusExport = genus;
    };
}

// The bulk data entry screen as its opener leaves it: set up in a mode, on
// an enterprise type (milk recording is handed a dairy herd's, as a caller
// gives it: a type the data set has none of closes the screen).
std::function<void(frmDataEntry&)> DataEntryIn(const char* mode, const char* enterprise = "DC")
{
    return [=](frmDataEntry& f) {
        frmDataEntryArgs a;
        a.strModeIn = QString::fromLatin1(mode);
        a.strEnterpriseTypeIn = QString::fromLatin1(enterprise);
        a.dtmDateIn = vb::Variant(xavora::g->g_dtmToday);
        f.frmDataEntrySetUpParams(a);
    };
}

// The recording organisation's processing on its first sample sequence
// sheet: a box of 40 samples, the places after them greyed.
void SequenceSheetOfABox(frmDataEntry& f)
{
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRECOZRI");
    a.strEnterpriseTypeIn = QStringLiteral("DC");
    a.dtmDateIn = vb::Variant(xavora::g->g_dtmToday);
    a.lngSampleCountIn = 40;
    a.lngRecordingCountIn = 1;
    a.lngBoxNumberIn = 1;
    f.frmDataEntrySetUpParams(a);
}

// The stock-item editor set up for a new item of a type, in a group of its
// own, on the kinds of stock it offers.
std::function<void(frmDeadStockDetail&)> StockItemOf(const char* type, long group, const char* types)
{
    return [=](frmDeadStockDetail& f) {
        jet::Database& data = *xavora::g_dbDataSet;
        auto missing = [&data](const QString& sql) {
            jet::RecordsetPtr rs = data.OpenRecordset(sql, jet::dbOpenSnapshot);
            const bool none = rs->EOF_();
            rs->Close();
            return none;
        };
        for (const char* kind : {"B|Cattle", "S|Sheep", "F|Fields"}) {
            const QStringList k = QString::fromLatin1(kind).split(QLatin1Char('|'));
            if (missing(QStringLiteral("SELECT LDSCode FROM LDTypes WHERE LDSType = 'L' AND LDSCode = '%1'").arg(k[0])))
                data.Execute(QStringLiteral("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('L', '%1', "
                                            "'%2', 1)")
                                 .arg(k[0], k[1]),
                             jet::dbFailOnError);
        }
        const QString code = QString::fromLatin1(type);
        if (missing(QStringLiteral("SELECT STType FROM StockTypes WHERE STType = '%1'").arg(code)))
            data.Execute(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STName, STUseType) VALUES ('%1', 1, "
                                        "'%1 items', '%2')")
                             .arg(code, QString::fromLatin1(types)),
                         jet::dbFailOnError);
        if (code != QLatin1String("ZZ") &&
            missing(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = '%1' AND SLGNo = %2").arg(code).arg(group)))
            data.Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('%1', %2, 'General')")
                             .arg(code)
                             .arg(group),
                         jet::dbFailOnError);
        std::int32_t g = std::int32_t(group);
        f.frmDeadStockDetailSetUpParams(0, code, g, QStringLiteral("New item"), QString::fromLatin1(types).left(1));
    };
}

// The options editor opened on a page by its option text.
std::function<void(frmProgramOptions&)> OptionsOn(const char* option)
{
    return [=](frmProgramOptions& f) { f.frmProgramOptionsSetUpParams(QString::fromLatin1(option)); };
}

// The options editor with one of the pages no option text opens laid in
// place, as the form holds it.
std::function<void(frmProgramOptions&)> OptionsPageInPlace(const char* page)
{
    return [=](frmProgramOptions& f) {
        f.frmProgramOptionsSetUpParams(QStringLiteral("FMP"));
        f.fraFMParams->Visible(false);
        f.fraFMParams->Left(-20000000);
        forms::Frame* shown = QLatin1String(page) == QLatin1String("MRD") ? f.fraMRecDefault : f.fraMMGenParams;
        shown->Left(60);
        shown->Visible(true);
        if (shown == f.fraMMGenParams) {
            f.optMMBusTypeM->Value(true);
            f.optMMBusTypeA->Value(true);
        }
    };
}

// The set-up wizard on a page: 0 the introduction, 1 the details, 2 the
// data-set configuration (Normal chosen), 3 the program options.
std::function<void(frmSetUp&)> SetUpWizardOn(int page)
{
    return [=](frmSetUp& f) {
        f.frmSetUpSetUpParams(xavora::g->g_lngHomeNAID, QString(), vb::Variant(), QString(), true);
        if (page == 0) return;
        f.Show();
        f.cmdContinue_Click();
        if (page == 1) return;
        // The three-page layout, which its left button enters.
        f.cmdCommit->Caption(QStringLiteral("< &Back"));
        f.cmdCommit_Click();
        f.optNormal->Value(true);
        f.optNormal_Click();
        if (page == 3) f.GoToProgramOptions();
    };
}

// The location and group editor for a type, a row and the location flag,
// with a description for a new row.
std::function<void(frmLocGroupDetail&)> LocGroupOn(const char* type, long no, bool location, bool blnAccounts = false)
{
    return [=](frmLocGroupDetail& f) {
        // The accounts module on while it is set up: the profit account row.
        const std::int16_t accounts = xavora::g->g_intACCLevel;
        if (blnAccounts) xavora::g->g_intACCLevel = 1;
        f.frmLocGroupDetailSetUpParams(QString::fromLatin1(type), no, location, no == 0 ? QStringLiteral("New Row") : QString());
        xavora::g->g_intACCLevel = accounts;
    };
}

// ---- customer record form
// The customer record form set up as its openers do (a new supplier, or the
// business's own address), on the page of the key given; with blnPicker the
// record-type picker dropped down.
std::function<void(frmCustDetail&)> CustDetailOn(bool blnNew, const char* page, bool blnPicker = false)
{
    return [=](frmCustDetail& f) {
        // The customer-database option on while it is set up: the Add. Info. page.
        const QString options = xavora::g->g_strOptionsDataMax;
        QString on = options.leftJustified(60, QLatin1Char('0'));
        on[43] = QLatin1Char('1');
        xavora::g->g_strOptionsDataMax = on;
        bool isNew = blnNew;
        f.frmCustDetailSetUpParams(isNew, blnNew ? 0 : xavora::g->g_lngHomeNAID,
                                   blnNew ? QStringLiteral("Hill Feeds") : QString(), blnNew ? QStringLiteral("S") : QString(),
                                   QString(), false, QStringLiteral("NABusName"));
        for (int i = 1; i <= f.tabCustomer->Count(); ++i)
            if (f.tabCustomer->Item(i)->Key() == QLatin1String(page)) f.tabCustomer->SelectedItem(f.tabCustomer->Item(i));
        if (blnPicker) {
            f.flexCustType->Visible(true);
            f.flexCustType->ZOrder(0);
        }
        xavora::g->g_strOptionsDataMax = options;
    };
}
// The customer record form on a bank account with its opening balance (a
// new record behind it; the rows are taken out again once it is open), on
// the page of the key given.
std::function<void(frmCustDetail&)> CustDetailBankOn(const char* page)
{
    return [=](frmCustDetail& f) {
        jet::Database& data = *xavora::g_dbDataSet;
        if (!vb::IsDate(xavora::g->g_dtmPOTranDate)) xavora::g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        const QString day = ulvshared::SqlDate(vb::CDate(xavora::g->g_dtmPOTranDate));
        data.Execute(QStringLiteral("DELETE FROM NominalCodes WHERE NomType = 'B' AND NomNo = 9"));
        data.Execute(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomNAID, NomPLGroup) VALUES "
                                    "('B', 9, 'Farm Current Account', 0, 0)"));
        for (const char* line : {"99901, 'F', 'P0', -12500", "99902, 'T', 'B9', 12500"})
            data.Execute(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvNet, InvVAT, "
                                        "InvPaidInd, InvVatClaim) VALUES (%1, 0, %2, 'Profit', %3, %4, 0, 'Y', -2)")
                             .arg(QString::fromLatin1(line).section(QStringLiteral(", "), 0, 0), day,
                                  QString::fromLatin1(line).section(QStringLiteral(", "), 1, 2),
                                  QString::fromLatin1(line).section(QStringLiteral(", "), 3, 3)));
        bool isNew = true;
        f.frmCustDetailSetUpParams(isNew, 0, QString(), QString(), QString(), false, QStringLiteral("NABusName"), false, false, -1,
                                   nullptr, 0, nullptr, QStringLiteral("B9"));
        data.Execute(QStringLiteral("DELETE FROM Invoice WHERE InvID IN (99901, 99902)"));
        data.Execute(QStringLiteral("DELETE FROM NominalCodes WHERE NomType = 'B' AND NomNo = 9"));
        for (int i = 1; i <= f.tabCustomer->Count(); ++i)
            if (f.tabCustomer->Item(i)->Key() == QLatin1String(page)) f.tabCustomer->SelectedItem(f.tabCustomer->Item(i));
    };
}
// The customer record form with the delivery-address page (the order
// processing option on while it is set up), on that page.
std::function<void(frmCustDetail&)> CustDetailDeliveryPage()
{
    return [](frmCustDetail& f) {
        const QString options = xavora::g->g_strOptionsDataMax;
        QString on = options.leftJustified(60, QLatin1Char('0'));
        on[51] = QLatin1Char('1');
        xavora::g->g_strOptionsDataMax = on;
        CustDetailOn(true, "DELADD")(f);
        xavora::g->g_strOptionsDataMax = options;
        xavora::g->g_strOptionsDataMax = options;
    };
}
// The nested form of one new delivery address.
std::function<void(frmCustDetail&)> CustDetailDeliveryAddress()
{
    return [](frmCustDetail& f) {
        bool isNew = true;
        f.frmCustDetailSetUpParams(isNew, 0, QString(), QStringLiteral("D"), QStringLiteral("NAADD1"), false,
                                   QStringLiteral("NABusName"), true, true, 0);
    };
}
// ---- end of customer record form

} // namespace

// Every form class of the program.  The test fails on a class that derives
// from the form base and is missing here.
const std::vector<FormMaker>& AllForms()
{
    static const std::vector<FormMaker> forms = {
        maker<frmAniRecord>("frmAniRecord"),
        maker<frmDataEntry>("frmDataEntry"),
        maker<frmDataEntry>("frmDataEntry: stock take", DataEntryIn("AST")),
        maker<frmDataEntry>("frmDataEntry: retail prices", DataEntryIn("RPR")),
        maker<frmDataEntry>("frmDataEntry: milk recording", DataEntryIn("MREC", "B1")),
        maker<frmDataEntry>("frmDataEntry: milk recording processing", DataEntryIn("MRECOZRI")),
        maker<frmDataEntry>("frmDataEntry: sample sequence sheet", SequenceSheetOfABox),
        maker<frmDataEntry>("frmDataEntry: feed results", DataEntryIn("IPZG")),
        maker<frmDataEntry>("frmDataEntry: stock valuation", DataEntryIn("VST")),
        maker<frmDataEntry>("frmDataEntry: field map linking", DataEntryIn("FMLL")),
        maker<frmDataEntry>("frmDataEntry: line numbers", DataEntryIn("MRO")),
        maker<frmDataEntry>("frmDataEntry: management codes", DataEntryIn("MCODE")),
        maker<frmAniSelect>("frmAniSelect"),
        maker<frmConfiguration>("frmConfiguration: Parameters", ConfigurationOn("BMP")),
        maker<frmConfiguration>("frmConfiguration: DataSet Detail", ConfigurationOn("DAD")),
        maker<frmConfiguration>("frmConfiguration: System Tools", ConfigurationOn("ST")),
        maker<frmConfiguration>("frmConfiguration: payroll mode", ConfigurationOn("C", true)),
        maker<frmConfiguration>("frmConfiguration: message panel", ConfigurationOn("BMP", false, false, true)),
        maker<frmConfiguration>("frmConfiguration: drop-down child", ConfigurationOn("N", false, true)),
        maker<frmDoAction>("frmDoAction"),
        maker<frmNewSelect>("frmNewSelect"),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen"),
        maker<frmDeadStockDetail>("frmDeadStockDetail: medicine", StockItemOf("ZM", 121, "BS")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: feed", StockItemOf("ZG", 122, "BS")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: fertiliser", StockItemOf("ZF", 123, "F")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: chemical", StockItemOf("ZC", 124, "F")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: seed", StockItemOf("ZS", 125, "F")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: revenue product", StockItemOf("ZR", 126, "BSF")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: revenue product, stocked",
                                  [](frmDeadStockDetail& f) {
                                      StockItemOf("ZR", 126, "BSF")(f);
                                      f.chkKeepStock->Value(1);
                                      f.RefreshFieldVisibility();
                                  }),
        maker<frmDeadStockDetail>("frmDeadStockDetail: semen source", StockItemOf("ZI", 127, "BS")),
        maker<frmDeadStockDetail>("frmDeadStockDetail: general item", StockItemOf("ZZ", 85, "BS")),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: rejected animals", AmendScreenOn("REJ")),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: registration confirmations", AmendScreenOn("APHIS")),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: passports received", AmendScreenOn("PREC")),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: customer list for labels", AmendScreenOn("LBR")),
        // ---- the milk prices, the 'official' events and the weekly checks
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: milk prices", AmendScreenDatedOn("MPM", false)),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: milk prices, a new entry", AmendScreenDatedOn("MPM", true)),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: 'official' events", AmendScreenDatedOn("VAB", false)),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: weekly checks", AmendScreenDatedOn("PSWC", false)),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: weekly checks, a new check", AmendScreenDatedOn("PSWC", true)),
        // ---- end of the milk prices, the 'official' events and the weekly checks
        // ---- the amend screen's standing orders
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: standing orders", AmendScreenOn("APS")),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: a standing order open", [](frmGenericAmendScreen& f) {
            // One order of a long-named supplier, taken out again once open.
            jet::Database& data = *xavora::g_dbDataSet;
            data.Execute(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (99071, "
                                        "'Northern Agricultural Supplies Ltd', 'S')"));
            data.Execute(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvCC, "
                                        "InvNet, InvVAT) VALUES (99071, 99071, #01/31/2024#, 'SO-2024-01', 'P', 'P100', "
                                        "'CC1', 12345.67, 2469.13)"));
            data.Execute(QStringLiteral("INSERT INTO Planner (PLNType, PLNName, PLNIndex, PLNKey, PLNJan) VALUES "
                                        "('S', 'SO', 99071, 'SO', 6)"));
            f.frmGenericAmendScreenSetUpParams(QStringLiteral("APS"), QStringLiteral("B"), vb::Variant(), nullptr);
            f.msgReport->Row(1);
            f.AmendCurrentRow(false);
            data.Execute(QStringLiteral("DELETE FROM Planner WHERE PLNType = 'S' AND PLNIndex = 99071"));
            data.Execute(QStringLiteral("DELETE FROM Invoice WHERE InvID = 99071"));
            data.Execute(QStringLiteral("DELETE FROM Customers WHERE NAID = 99071"));
        }),
        // ---- end of the amend screen's standing orders
        // ---- the amend screen's block amendment of usage records
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: block usage amend", AmendScreenDatedOn("BAU", false)),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: block usage amend, estimates", [](frmGenericAmendScreen& f) {
            f.frmGenericAmendScreenSetUpParams(QStringLiteral("BAU"), QStringLiteral("B"), vb::Variant(), nullptr, {}, {}, 0, {}, {},
                                               true, false, false, {}, false, true);
        }),
        // ---- end of the amend screen's block amendment of usage records
        // ---- the amend screen's payments and receipts
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: payments", AmendScreenDatedOn("AP", false)),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: ledger payments", [](frmGenericAmendScreen& f) {
            f.frmGenericAmendScreenSetUpParams(QStringLiteral("AP"), QStringLiteral("B"), vb::Variant(), nullptr, {}, {}, 0, {}, {},
                                               true, true);
        }),
        // ---- end of the amend screen's payments and receipts
        // ---- the amend screen's follow-up lists
        // A cow's treatment still to be checked, with a long event name, and
        // the sheep's list with nothing to follow up.
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: actions/events to follow up", [](frmGenericAmendScreen& f) {
            jet::Database& data = *xavora::g_dbDataSet;
            data.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSLTypeUse, DSChkInterval) "
                                        "VALUES ('ZM', 99081, False, 'Long Acting Antibiotic Injection', 'B', 14)"));
            data.Execute(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSMgtCode, LSBreed) "
                                        "VALUES ('B1', 99081, 'UK 123456 700081', 'F', #01/01/2022#, '81', 'HO')"));
            data.Execute(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                                        "UseChecked) VALUES (99081, 'ZM', 99081, 'B1', 99081, 'U', #06/01/2024#, False)"));
            f.frmGenericAmendScreenSetUpParams(QStringLiteral("CEB"), QStringLiteral("B"), vb::Variant(), nullptr);
            data.Execute(QStringLiteral("DELETE FROM Usage WHERE UseID = 99081"));
            data.Execute(QStringLiteral("DELETE FROM Livestock WHERE LSIDNo = 99081"));
            data.Execute(QStringLiteral("DELETE FROM Deadstock WHERE DSIDNo = 99081"));
        }),
        maker<frmGenericAmendScreen>("frmGenericAmendScreen: sheep follow-ups, none", [](frmGenericAmendScreen& f) {
            f.frmGenericAmendScreenSetUpParams(QStringLiteral("CES"), QStringLiteral("S"), vb::Variant(), nullptr);
        }),
        // ---- end of the amend screen's follow-up lists
        maker<frmProgramOptions>("frmProgramOptions"),
        maker<frmProgramOptions>("frmProgramOptions: data-set detail", OptionsOn("DAD")),
        maker<frmProgramOptions>("frmProgramOptions: data-set parameters", OptionsOn("DAP")),
        maker<frmProgramOptions>("frmProgramOptions: field parameters", OptionsOn("FMP")),
        maker<frmProgramOptions>("frmProgramOptions: cattle parameters",
                                 [](frmProgramOptions& f) {
                                     const auto was = xavora::g->g_intOZRIReports;
                                     xavora::g->g_intOZRIReports = 1;
                                     f.frmProgramOptionsSetUpParams(QStringLiteral("BMP"));
                                     xavora::g->g_intOZRIReports = was;
                                 }),
        maker<frmProgramOptions>("frmProgramOptions: cattle parameters without dry-cow therapy", OptionsOn("BMP")),
        maker<frmProgramOptions>("frmProgramOptions: sheep parameters", OptionsOn("SMP")),
        maker<frmProgramOptions>("frmProgramOptions: accounts parameters", OptionsOn("ACP")),
        maker<frmProgramOptions>("frmProgramOptions: nominal accounts", OptionsOn("ACN")),
        maker<frmProgramOptions>("frmProgramOptions: produce store weekly checks", OptionsOn("PSC")),
        maker<frmProgramOptions>("frmProgramOptions: contractor parameters", OptionsOn("CDP")),
        maker<frmProgramOptions>("frmProgramOptions: order processing", OptionsOn("SOP")),
        maker<frmProgramOptions>("frmProgramOptions: parlour links", OptionsOn("BPL")),
        maker<frmProgramOptions>("frmProgramOptions: busy panel",
                                 [](frmProgramOptions& f) {
                                     OptionsOn("DAD")(f);
                                     f.ShowBusyPanel(QStringLiteral("Recalculating Fertility"), true);
                                 }),
        maker<frmProgramOptions>("frmProgramOptions: payroll",
                                 [](frmProgramOptions& f) {
                                     f.frmProgramOptionsSetUpParams(QStringLiteral("FMP"));
                                     f.SizeForm(QStringLiteral("XL"), 0);
                                     f.fraFMParams->Visible(false);
                                     f.fraFMParams->Left(-20000000);
                                     f.ShowBusyPanel(QString(), true);
                                     f.cmdContinue_Click();
                                 }),
        maker<frmProgramOptions>("frmProgramOptions: market and abattoir", OptionsPageInPlace("MMP")),
        maker<frmProgramOptions>("frmProgramOptions: milk-recording defaults", OptionsPageInPlace("MRD")),
        maker<frmGenericInput>("frmGenericInput"),
        maker<frmIntro>("frmIntro"),
        maker<frmNotepad>("frmNotepad"),
        maker<frmPasswordControl>("frmPasswordControl"),
        maker<frmReminderDetail>("frmReminderDetail"),
        maker<frmSchedule>("frmSchedule"),
        maker<frmXavFixData>("frmXavFixData: Benchmarking", [](frmXavFixData& f) { f.frmXavFixDataSetUpParams(5); }),
        maker<frmXavFixData>("frmXavFixData: Block Reporting", [](frmXavFixData& f) { f.frmXavFixDataSetUpParams(6); }),
        maker<frmXavFixData>("frmXavFixData: Benchmarking, the run's texts",
                             [](frmXavFixData& f) {
                                 f.frmXavFixDataSetUpParams(5);
                                 const char* texts[] = {"Completed", "Data too old: Last Action: 25/12/25 and Last Recording: 10/12/25",
                                                        "No Last Action Date set and No Recording Date set",
                                                        "Process Interupted by user."};
                                 for (const char* t : texts) {
                                     const long row = f.msgData->Rows();
                                     f.msgData->Rows(row + 1);
                                     f.msgData->TextMatrix(row, frmXavFixData::kColName, QStringLiteral("CLIENT") + QString::number(row));
                                     f.msgData->TextMatrix(row, frmXavFixData::kColFarm, QStringLiteral("Higher Bottom Farm"));
                                     f.msgData->TextMatrix(row, frmXavFixData::kColUpdated, QStringLiteral("31/12/2025"));
                                     f.msgData->TextMatrix(row, frmXavFixData::kColProgress, QString::fromLatin1(t));
                                 }
                                 f.lblStatus->Caption(QStringLiteral("Tidying up at end of Benchmarking"));
                             }),
        maker<frmUserPassword>("frmUserPassword",
                               [](frmUserPassword& f) { f.frmUserPasswordSetUpParams(QStringLiteral("VAT"), 1); }),
        maker<frmVetNewRefresh>("frmVetNewRefresh"),
        // ---- the data-refresh screen in its three modes
        maker<frmVetNewRefresh>("frmVetNewRefresh: add new data", [](frmVetNewRefresh& f) {
            int mode = 1;
            f.SetUpParams(mode);
            f.UpdateProgress(QStringLiteral("Importing lough.txt..."), QStringLiteral("Animals: 120 (45%)"));
        }),
        maker<frmVetNewRefresh>("frmVetNewRefresh: add new data, its stages and the data's quality drawn",
                                [](frmVetNewRefresh& f) {
                                    int mode = 1;
                                    f.SetUpParams(mode);
                                    f.UpdateProgress(QStringLiteral("Importing lough.txt..."),
                                                     QStringLiteral("Events: 40 (45%)"));
                                    for (int stage = 1; stage <= 4; ++stage) f.ShowStage(stage, 100);
                                    f.ShowStage(5, 45);
                                    vb::VariantArray quality(7);
                                    quality[1] = 62;
                                    quality[2] = QStringLiteral("37.5");
                                    quality[3] = QStringLiteral("0.0");
                                    quality[4] = QStringLiteral("100.0");
                                    quality[5] = QStringLiteral("12.0");
                                    quality[6] = QStringLiteral("88.0");
                                    f.ShowQuality(vb::Variant(quality), true);
                                }),
        maker<frmVetNewRefresh>("frmVetNewRefresh: refresh data", [](frmVetNewRefresh& f) {
            int mode = 2;
            f.SetUpParams(mode);
        }),
        maker<frmVetNewRefresh>("frmVetNewRefresh: edit client details", [](frmVetNewRefresh& f) {
            int mode = 3;
            f.SetUpParams(mode);
        }),
        // ---- end of the data-refresh screen
        // ---- the data-set choice of the data-set housekeeping
        maker<frmDataSetChoice>("frmDataSetChoice: delete", [](frmDataSetChoice& f) {
            f.SetUpParams(QStringLiteral("Delete Orvex Dataset"), QStringLiteral("Choose the data set to delete:"),
                          {QStringLiteral("FARM"), QStringLiteral("WALSH")},
                          {QStringLiteral("Vale Practice"), QStringLiteral("Lough Farm")});
        }),
        maker<frmDataSetChoice>("frmDataSetChoice: recover", [](frmDataSetChoice& f) {
            f.SetUpParams(QStringLiteral("Attempt Dataset Recovery"),
                          QStringLiteral("Choose the data set to recover from its newest backup:"),
                          {QStringLiteral("FARM"), QStringLiteral("WALSH"), QStringLiteral("HILL FARM PARTNERSHIP")},
                          {QStringLiteral("Vale Practice"), QString(), QStringLiteral("(file missing)")});
        }),
        // ---- end of the data-set choice
        maker<frmNMRLoad>("frmNMRLoad: waiting for the recording disk",
                          [](frmNMRLoad& f) {
                              f.frmNMRLoadSetUpParams(QStringLiteral("B1"), false, false, false, false, false, false,
                                                      false, false, false, false, false, false, false, false, false,
                                                      false, false, false, false);
                          }),
        maker<frmNMRLoad>("frmNMRLoad: the recording file choice",
                          [](frmNMRLoad& f) {
                              f.frmNMRLoadSetUpParams(QStringLiteral("B1"), false, false, false, false, false, false,
                                                      false, false, false, false, false, false, true, false, false,
                                                      false, false, false, false);
                          }),
        maker<frmGetParams>("frmGetParams",
                            [](frmGetParams& f) {
                                f.frmGetParamsSetUpParams(QStringLiteral("Copies"), QStringLiteral("Copies"),
                                                          QStringLiteral("5"), QStringLiteral("Q0"));
                            }),
        // ---- Accounts record layer's questions
        maker<frmGetParams>("frmGetParams: from which year past records follow a new account",
                            [](frmGetParams& f) {
                                auto years = VarSet::NewInMemoryList(
                                    {{"Code", jet::ado::adVarChar, 4}, {"FullDescription", jet::ado::adVarChar, 30}});
                                for (const char* row : {"ALL", "NONE"})
                                    VarSet::AddListRow(*years, {vb::Variant(QString::fromLatin1(row)),
                                                                vb::Variant(QString::fromLatin1(row))});
                                VarSet::AddListRow(*years, {vb::Variant(QStringLiteral("0")),
                                                            vb::Variant(QStringLiteral("01/04/2021"))});
                                frmGetParamsSetUpAccountChange(
                                    f, QStringLiteral("Change DS Trading A/c"),
                                    QStringLiteral("Update Usage/Profit/\rStock Take Since"),
                                    QStringLiteral("WARNING - The Trading Nominal A/c controls where the value of "
                                                   "usage/profit/stock take records will be shown in your Profit & "
                                                   "Loss, TB, Stock Take and Audit Trail reports\r\n\r\nSelect a "
                                                   "date to update all records since."),
                                    years);
                            }),
        // ---- end of Accounts record layer's questions
        maker<frmReportTest>("frmReportTest"),
        maker<frmReportTest>("frmReportTest: the reports",
                             [](frmReportTest& f) { f.frmReportTestSetUpParams(QStringLiteral("RPT")); }),
        maker<frmReportingModule>("frmReportingModule"),
        maker<frmReportingModule>("frmReportingModule: criteria", DesignerOn("B", "BASIC")),
        maker<frmReportingModule>("frmReportingModule: sheep criteria", DesignerOn("S", "BASIC")),
        maker<frmReportingModule>("frmReportingModule: fields", DesignerOn("B", "FIELDS")),
        maker<frmReportingModule>("frmReportingModule: report", DesignerOn("B", "REPORT")),
        maker<frmReportingModule>("frmReportingModule: fields, a drag over To Print", DesignerDraggingOn()),
        maker<frmReportingModule>("frmReportingModule: client criteria", DesignerClientCriteria()),
        maker<frmReportingModule>("frmReportingModule: client fields", DesignerOn("CUST", "FIELDS")),
        maker<frmReportingModule>("frmReportingModule: client report", DesignerOn("CUST", "REPORT")),
        maker<frmSelectReports>("frmSelectReports",
                                [](frmSelectReports& f) { f.frmSelectReportsSetUpParams(QStringLiteral("STD"), false); }),
        maker<frmGenericAniReport>("frmGenericAniReport"),
        maker<frmGenericAniReport>("frmGenericAniReport: Fertility Performance, criteria", ReportOn("FTCO", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: Fertility Performance, chart", ReportOn("FTCO", false, "PERFORM")),
        maker<frmGenericAniReport>("frmGenericAniReport: Fertility Efficiency, chart",
                                   ReportOn("FTCO", false, "EFFICIENCY")),
        maker<frmGenericAniReport>("frmGenericAniReport: Mastitis Incidence, criteria", ReportOn("HHAZ", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: Mastitis Incidence, monthly chart",
                                   ReportOn("HHAZ", false, "24MONTH")),
        maker<frmGenericAniReport>("frmGenericAniReport: a fertility list", ReportOn("FTNS", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the vets' action list", ReportOn("FTVA", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the vets' action list, criteria", ReportOn("FTVA", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: the fertility action table", ReportOn("FTAT", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the fertility action table, criteria", ReportOn("FTAT", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: the fertility indices", ReportOn("FIND", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the fertility indices, criteria", ReportOn("FIND", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: calves at foot", ReportOn("CAF", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: animal relations, criteria", ReportOn("ANIR", true)),
        // The events diary's report is not available yet (its screen closes
        // before it is shown): its layout, which places both grids over the
        // list's holder through the resizer, is laid over the vets' action
        // list, which shows one grid of the two.
        maker<frmGenericAniReport>("frmGenericAniReport: the events diary's layout",
                                   [](frmGenericAniReport& f) {
                                       ReportOn("FTVA", false)(f);
                                       const QString code = f.m_Reports->m_strRpt;
                                       f.m_Reports->m_strRpt = QStringLiteral("EMED");
                                       f.SetUpDiaryLayout();
                                       f.m_Reports->m_strRpt = code;
                                       f.msgReport->Visible(false);
                                   }),
        maker<frmGenericAniReport>("frmGenericAniReport: the calving monitor", ReportOn("CALM", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the calving monitor, criteria", ReportOn("CALM", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: the individual cell counts", ReportOn("ISCC", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the mastitis analysis, severity and origin",
                                   ReportOn("HPMA", false, "MAS")),
        maker<frmGenericAniReport>("frmGenericAniReport: the udder-health action list", ReportOn("SCCAL", false)),
        // The beef performance reports, each on its grid, and the criteria
        // of the cost and of the sales reports.
        maker<frmGenericAniReport>("frmGenericAniReport: cost performance", ReportOn("COST", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: cost performance, criteria", ReportOn("COST", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: sales performance", ReportOn("SALE", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: sales performance, criteria", ReportOn("SALE", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: buy and sell margin", ReportOn("MARG", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: profit performance", ReportOn("PPR", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: weight gain", ReportOn("WEIG", false)),
        // The dairy reports of the chooser: dairy margins in both views, milk
        // quality and its criteria, and the two lactation summaries.
        maker<frmGenericAniReport>("frmGenericAniReport: dairy margins, cows", ReportOn("DCPR", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: dairy margins, months", ReportOn("DCPR", false, "BRINK")),
        maker<frmGenericAniReport>("frmGenericAniReport: milk quality", ReportOn("DMPR", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: milk quality, criteria", ReportOn("DMPR", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: last lactation summary", ReportOn("DLLS", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: lactation history summary", ReportOn("DLHS", false)),
        // Milk yield performance and its criteria.
        maker<frmGenericAniReport>("frmGenericAniReport: milk yield performance", ReportOn("DYPR", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: milk yield performance, months",
                                   ReportOn("DYPR", false, "BRINK")),
        maker<frmGenericAniReport>("frmGenericAniReport: milk yield performance, criteria", ReportOn("DYPR", true)),
        // The sheep lamb reports, the flock movement book and the lambing
        // summary, each on its grid.
        maker<frmGenericAniReport>("frmGenericAniReport: lambing details", SheepReportOn("SLDT", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: lambing details, criteria", SheepReportOn("SLDT", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: lamb destination", SheepReportOn("SLDN", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: lamb weights", SheepReportOn("SLSW", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: ewe history summary", SheepReportOn("SEHS", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: ram performance", SheepReportOn("SSVP", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the flock movement book", SheepReportOn("SMVT", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the flock movement book, criteria", SheepReportOn("SMVT", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: the lambing summary", SheepReportOn("SLAM", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the flock sales", SheepReportOn("SSAL", false)),
        // The flock genetics and financial summaries on the plain grid.
        maker<frmGenericAniReport>("frmGenericAniReport: the genetics summary", SheepReportOn("SFGN", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the genetics summary, criteria", SheepReportOn("SFGN", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: the financial summary", SheepReportOn("SFIN", false)),
        // The sheep and goat movement book's views (the goats' views are
        // laid out as the sheep's).
        maker<frmGenericAniReport>("frmGenericAniReport: the movement book, register", MovementBookOn("STM_SREG")),
        maker<frmGenericAniReport>("frmGenericAniReport: the movement book, movements", MovementBookOn("STM_SMOV")),
        maker<frmGenericAniReport>("frmGenericAniReport: the movement book, numbers", MovementBookOn("STM_SNOS")),
        // The health and feed lists of the chooser, and the health list's criteria.
        maker<frmGenericAniReport>("frmGenericAniReport: the health treatment list", ReportOn("MED", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the health treatment list, criteria", ReportOn("MED", true)),
        maker<frmGenericAniReport>("frmGenericAniReport: the medicine record book", ReportOn("NOAHH", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the feed report", ReportOn("FEED", false)),
        maker<frmGenericAniReport>("frmGenericAniReport: the flock's health events", SheepReportOn("SMED", false)),
        maker<frmLogin>("frmLogin"),
        // The data-set tiles with the longest lines they carry: a client's
        // last refresh and an early source.
        maker<frmLogin>("frmLogin: client tiles", [](frmLogin& f) {
            clsBlockDisplay* tiles = f.DataSetTiles();
            ASSERT_NE(tiles, nullptr);
            ASSERT_FALSE(tiles->dicNotes().empty());
            for (const auto& [key, tile] : tiles->dicNotes()) {
                tile->DataName(QStringLiteral("Lough Farm"));
                tile->DataSetTel(QStringLiteral("Last Refreshed: 28/12/2026"));
                tile->DataSetHerdsman(QStringLiteral("Source: Unknown/Early"));
                tile->refreshMiniVis();
            }
        }),
        maker<frmPassword>("frmPassword"),
        maker<frmCheckResetProg>("frmCheckResetProg"),
        maker<frmGridChoice>("frmGridChoice"),
        maker<frmMenus>("frmMenus"),
        maker<frmMessage>("frmMessage"),
        maker<frmNotYet>("frmNotYet"),
        maker<rptGenericFlexSubReportMain>("rptGenericFlexSubReportMain"),
        maker<DesignerWindow>("DesignerWindow"),
        maker<rptVetNotes>("rptVetNotes"),
        maker<rptGraph>("rptGraph"),
        maker<rptAniCuSum>("rptAniCuSum"),
        maker<rptMobilityOverview>("rptMobilityOverview"),
        maker<rptRecordingSheet>("rptRecordingSheet"),
        maker<rptFAT1>("rptFAT1"),
        maker<ReportDesigner>("ReportDesigner"),
        maker<rptGenericReport>("rptGenericReport"),
        maker<rptGenericFlexReport>("rptGenericFlexReport"),
        maker<rptGenericReport2>("rptGenericReport2"),
        maker<rptGenericFlexReport2>("rptGenericFlexReport2"),
        {"rptGenericGridDesigner", [] { return std::unique_ptr<forms::Form>(new rptGenericFlexReport); }},
        maker<rptGenericRSReport>("rptGenericRSReport"),
        maker<rptListViewReport>("rptListViewReport"),
        {"rptSummaryPage",
         [] {
             return std::unique_ptr<forms::Form>(new rptSummaryPage(QStringLiteral("rptSummaryPage"),
                                                                    QStringLiteral("Herd Summary"),
                                                                    QStringLiteral("Herd Summary"), 0));
         }},
        maker<rptFertilitySummary>("rptFertilitySummary",
                                   [](rptFertilitySummary& f) {
                                       f.ThisEnterprise(xavora::g_strFirstBovineType);
                                       f.RunReport();
                                   }),
        maker<rptProductionSummary>("rptProductionSummary",
                                    [](rptProductionSummary& f) {
                                        f.ThisEnterprise(xavora::g_strFirstBovineType);
                                        f.RunReport();
                                    }),
        {"SummaryDesigner",
         [] {
             return std::unique_ptr<forms::Form>(new SummaryDesigner(
                 QStringLiteral("SummaryDesigner"), SummaryDesigner::Frame{QStringLiteral("Herd Summary")}));
         }},
        maker<rptHerdSummary>("rptHerdSummary",
                              [](rptHerdSummary& f) {
                                  f.ThisEnterprise(xavora::g_strFirstBovineType);
                                  f.RunReport();
                              }),
        maker<rptHerdSummaryFS>("rptHerdSummaryFS",
                                [](rptHerdSummaryFS& f) {
                                    f.HeaderLines({QStringLiteral("Herd Summary")});
                                    f.RunReport();
                                }),
        maker<rptPRPeriodEnd>("rptPRPeriodEnd", [](rptPRPeriodEnd& f) { f.RunReport(); }),
        maker<rptFertilityActionChart>("rptFertilityActionChart",
                                       [](rptFertilityActionChart& f) {
                                           std::shared_ptr<jet::ado::Recordset> none;
                                           f.rptFertilityActionReportSetUpParams(
                                               none, vb::DateSerial(2024, 6, 10), QStringLiteral("frmIntro"),
                                               QString(), 2, QString(), QStringLiteral("Breed"));
                                           f.RunReport();
                                       }),
        {"rptLabelSheet", [] { return std::unique_ptr<forms::Form>(new rptLabelPrint); }},
        {"rptLabelSheet: alignment sheet", [] { return std::unique_ptr<forms::Form>(new rptLabelTest); }},
        maker<frmEMailData>("frmEMailData",
                            [](frmEMailData& f) {
                                f.frmEMailDataSetUpParams(QStringLiteral("farm@example.com"), 0,
                                                          QStringLiteral("vet@example.com"),
                                                          QStringLiteral("Herd data"), QStringLiteral("DS"));
                            }),
        maker<frmAutomaticUpdate>("frmAutomaticUpdate"),
        maker<frmAutomaticUpdate>("frmAutomaticUpdate: automatic shut-down", [](frmAutomaticUpdate& f) { f.Mode(1); }),
        maker<frmMaintenance>("frmMaintenance"),
        maker<frmMaintenance>("frmMaintenance: Backup", MaintenanceOn(1, "BACKUP")),
        maker<frmMaintenance>("frmMaintenance: Restore", MaintenanceOn(1, "RESTORE")),
        maker<frmMaintenance>("frmMaintenance: Restore, external",
                              [](frmMaintenance& f) {
                                  MaintenanceOn(1, "RESTORE")(f);
                                  f.optRestoreExternal->Value(true);
                              }),
        maker<frmMaintenance>("frmMaintenance: Transfer In / Out", MaintenanceOn(1, "TOTI")),
        maker<frmMaintenance>("frmMaintenance: Transfer Out",
                              [](frmMaintenance& f) {
                                  MaintenanceOn(1, "TOTI")(f);
                                  f.optTransfer[1]->Value(true);
                              }),
        maker<frmMaintenance>("frmMaintenance: Transfer Out by mail",
                              [](frmMaintenance& f) {
                                  MaintenanceOn(1, "TOTI")(f);
                                  // At vet level 1 only the mail destinations are offered.
                                  const int level = xavora::g->g_intXavLevel;
                                  xavora::g->g_intXavLevel = 1;
                                  f.optTransfer[1]->Value(true);
                                  xavora::g->g_intXavLevel = level;
                              }),
        maker<frmMaintenance>("frmMaintenance: Transfer In",
                              [](frmMaintenance& f) {
                                  MaintenanceOn(1, "TOTI")(f);
                                  f.optTransfer[0]->Value(true);
                              }),
        maker<frmMaintenance>("frmMaintenance: Updates", MaintenanceOn(2, "PU")),
        maker<frmMaintenance>("frmMaintenance: Comms", MaintenanceOn(3, "COMMS")),
        maker<frmMaintenance>("frmMaintenance: Report Parameters", MaintenanceOn(3, "BMPARAMS")),
        maker<frmMaintenance>("frmMaintenance: General", MaintenanceOn(3, "SYSGEN")),
        maker<frmMaintenance>("frmMaintenance: Infectious Diseases", MaintenanceOn(3, "INFDIE")),
        maker<frmMaintenance>("frmMaintenance: Infectious Diseases, editing",
                              [](frmMaintenance& f) {
                                  MaintenanceOn(3, "INFDIE")(f);
                                  f.OpenInfDiseaseEdit();
                              }),
        maker<frmMaintenance>("frmMaintenance: Fertex Parameters", MaintenanceOn(3, "FERTEX")),
        maker<frmMaintenance>("frmMaintenance: Synchronisation", MaintenanceAtLevel(1, 3, "SYNC")),
        maker<frmMaintenance>("frmMaintenance: Put Data On Server", MaintenanceAtLevel(4, 4, "SRVPUT")),
        maker<frmMaintenance>("frmMaintenance: Server Location", MaintenanceAtLevel(4, 4, "SYNC")),
        maker<frmMaintenance>("frmMaintenance: processing",
                              [](frmMaintenance& f) {
                                  MaintenanceOn(1, "BACKUP")(f);
                                  f.ShowProcessingPanel(QStringLiteral("BACKUP"));
                              }),
        maker<frmEMailData>("frmEMailData: report mode",
                            [](frmEMailData& f) {
                                f.frmEMailDataSetUpParams(QString(), 0, QString(), QStringLiteral("Report"),
                                                          QStringLiteral("PDF"));
                            }),
        maker<EmailPUserInterface>("EmailPUserInterface",
                                   [](EmailPUserInterface& f) {
                                       f.txtProgress->Text(QStringLiteral("Connecting to the mail server\r\nSending TRANSFER.OUT"));
                                   }),
        maker<EmailPUserInterface>("EmailPUserInterface: hanging up",
                                   [](EmailPUserInterface& f) {
                                       f.fraHangUp->Visible(true);
                                       f.btnGoStop->Caption(QStringLiteral("Hang Up Now"));
                                       f.Label2->Caption(QStringLiteral("2 mins and 30 secs"));
                                   }),
        // The set-up wizard: its introduction, its details page, and the
        // data-set and program-option pages of its three-page layout.
        maker<frmSetUp>("frmSetUp: introduction", SetUpWizardOn(0)),
        maker<frmSetUp>("frmSetUp: details", SetUpWizardOn(1)),
        maker<frmSetUp>("frmSetUp: data-set configuration", SetUpWizardOn(2)),
        maker<frmSetUp>("frmSetUp: program options", SetUpWizardOn(3)),
        // The lookup editors in each of their modes and types.
        maker<frmDescription>("frmDescription: add",
                              [](frmDescription& f) {
                                  f.frmDescriptionSetUpParams(true, 0, QStringLiteral("Payment within 30 days"),
                                                              QStringLiteral("T"));
                              }),
        // ---- report-group editor
        maker<frmAmendRptDetail>("frmAmendRptDetail: new P&L group",
                                 [](frmAmendRptDetail& f) { f.frmAmendRptDetailSetUpParams(-1, QStringLiteral("P"), {}); }),
        maker<frmAmendRptDetail>("frmAmendRptDetail: new balance sheet group",
                                 [](frmAmendRptDetail& f) { f.frmAmendRptDetailSetUpParams(-1, QStringLiteral("B"), {}); }),
        maker<frmAmendRptDetail>("frmAmendRptDetail: management account group", [](frmAmendRptDetail& f) {
            xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM CostCentreGroup WHERE CCGNo = 9"));
            xavora::g_dbDataSet->Execute(QStringLiteral(
                "INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit, CCGNoOfUnits) VALUES (9, 'Livestock', 'Head', 300)"));
            f.frmAmendRptDetailSetUpParams(9, QStringLiteral("G"), {});
            f.cboCostUnit->Text(QStringLiteral("Livestock Units"));
        }),
        // ---- end of report-group editor
        // ---- printed accounts document
        maker<rptInvoice>("rptInvoice: invoice", [](rptInvoice& r) { InvoiceDocumentOn(r, "S"); }),
        maker<rptInvoice2>("rptInvoice2: quote", [](rptInvoice2& r) { InvoiceDocumentOn(r, "Q"); }),
        // ---- end of printed accounts document
        maker<frmUBS>("frmUBS: unit", [](frmUBS& f) { f.frmUBSSetUpParams(QStringLiteral("U"), true, 0, {}, {}, QStringLiteral("sack")); }),
        maker<frmUBS>("frmUBS: breed",
                      [](frmUBS& f) { f.frmUBSSetUpParams(QStringLiteral("B"), false, 0, QStringLiteral("TEX"), QStringLiteral("S"), {}); }),
        maker<frmUBS>("frmUBS: sex",
                      [](frmUBS& f) { f.frmUBSSetUpParams(QStringLiteral("S"), false, 0, QStringLiteral("E"), QStringLiteral("S"), {}); }),
        maker<frmLocGroupDetail>("frmLocGroupDetail: stock group", LocGroupOn("ZF", 0, false)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: stock location", LocGroupOn("ZF", 1, true)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: cattle group", LocGroupOn("B1", 0, false)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: cattle group, accounts", LocGroupOn("B1", 0, false, true)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: payroll group", LocGroupOn("X1", 0, false)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: seed group", LocGroupOn("ZS", 0, false)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: soil type", LocGroupOn("FGT", 0, false)),
        maker<frmLocGroupDetail>("frmLocGroupDetail: diary group", LocGroupOn("NR", 0, false)),
        // ---- customer record form
        maker<frmCustDetail>("frmCustDetail: new supplier, Address", CustDetailOn(true, "ADD")),
        maker<frmCustDetail>("frmCustDetail: new supplier, Contact No's", CustDetailOn(true, "TNos")),
        maker<frmCustDetail>("frmCustDetail: new supplier, Bank Details", CustDetailOn(true, "BNos")),
        maker<frmCustDetail>("frmCustDetail: new supplier, Identification No's", CustDetailOn(true, "INos")),
        maker<frmCustDetail>("frmCustDetail: new supplier, Add. Info.", CustDetailOn(true, "ADDINFO")),
        maker<frmCustDetail>("frmCustDetail: new supplier, type picker", CustDetailOn(true, "ADD", true)),
        maker<frmCustDetail>("frmCustDetail: business address, Address", CustDetailOn(false, "ADD")),
        maker<frmCustDetail>("frmCustDetail: business address, Identification No's", CustDetailOn(false, "INos")),
        maker<frmCustDetail>("frmCustDetail: new customer, Del. Address", CustDetailDeliveryPage()),
        maker<frmCustDetail>("frmCustDetail: delivery address", CustDetailDeliveryAddress()),
        maker<rptCustomerRecord>("rptCustomerRecord",
                                 [](rptCustomerRecord& r) { r.Customer(xavora::g->g_lngHomeNAID); }),
        // ---- end of customer record form
        // ---- the customer record form's bank accounts
        maker<frmCustDetail>("frmCustDetail: bank account, Account Details", CustDetailBankOn("ACC")),
        maker<frmCustDetail>("frmCustDetail: bank account, Bank Details", CustDetailBankOn("BNos")),
        // ---- end of the customer record form's bank accounts
    };
    return forms;
}

namespace {

// Overlaps the design intends.
const std::vector<xavtest::IntendedOverlap>& IntendedOverlaps()
{
    static const std::vector<xavtest::IntendedOverlap> allowed = {
        // ---- customer record form
        {"frmCustDetail", "flexCustType", "*",
         "the record-type picker drops down over the header and the pages while a type is chosen, as a list does"},
        // ---- end of customer record form
        {"frmMaintenance", "fraBackup", "fraProcessing",
         "the processing panel is brought to the front over the page while its work runs (the pointer an hourglass)"},
        {"frmMaintenance", "FraTransfer", "fraTransferOut",
         "the transfer tab's page of the direction chosen lies on the tab's frame, where the design places it"},
        {"frmMaintenance", "FraTransfer", "fraTransferIn",
         "the transfer tab's page of the direction chosen lies on the tab's frame, where the design places it"},
        {"frmMaintenance", "FraTransfer", "chkAddOtherFiles",
         "\"Add Other Files\" stands on the transfer tab's frame, under the page of the way out"},
        {"frmMaintenance", "msgInfDie", "PicInfDieEditFrame",
         "the infectious-disease edit panel lies over the grid's row it edits while the grid is disabled"},
        {"EmailPUserInterface", "frameStatus", "fraHangUp",
         "the hang-up countdown is a borderless frame laid over the progress while the line is held"},
        {"frmIntro", "staStatus", "Picture1", "the web-site link panel lies on the status bar"},
        {"frmConfiguration", "lvListView", "picMessage", "the message panel stands over the emptied list"},
        {"frmConfiguration", "lvListView", "lblMessage*", "the message panel stands over the emptied list"},
        {"frmDeadStockDetail", "txtApplicableTo", "cmdDropTypeList",
         "the type list's drop button sits inside the right end of the applicable-to box, as a combo's arrow does"},
        {"frmGenericAniReport", "lblPMBCriteria(1)", "txtPMBCriteria1",
         "the calving monitor's filter label \"Due Days Before Today\" is 2500 twips wide and its box stands at "
         "2000: the label's empty right end lies under the box, which is drawn over it",
         12},
        {"frmGenericAniReport", "fraRptView", "picNotesHolder",
         "the notes holder is an empty 60-twip box at the foot of the screen; the events diary's view, 400 twips "
         "taller than the others, reaches over it when the screen is grown",
         4},
        {"frmGenericAniReport", "fraRptView", "cmdGraph*",
         "the chart's year steps lie on the report view, in the strip the charts leave free under them"},
        {"frmGenericAniReport", "lblPMBCriteria(1)", "cboPMBCriteria*",
         "the filter panel's first label keeps the width a view gives it (the milk quality view's \"Report\" is "
         "1000 twips wide with its box 800 to its right): its caption ends before the box laid over its empty "
         "right end"},
        {"frmGenericAniReport", "lblHHALag*", "lblHHALag*",
         "the lag panel's rows stand 200 twips apart and their labels are 210 high: each reaches its empty lower "
         "edge over the row below",
         1},
        {"frmAniRecord", "fraRecords", "fraMoveFigures",
         "on the movements page the figures' frame stands in the right part of the records frame, whose grid is "
         "narrowed to leave it room"},
        {"frmIntro", "fraReminders", "cmdUpdateSchedule",
         "the reminders' update button sits on the top edge of their frame, beside its caption"},
        {"frmReportTest", "lblTitle(1)", "lblAddToFav",
         "the \"Add To Favourites\" link is laid, transparent and right-aligned, over the right end of the "
         "\" Reports:\" title, where the design places it"},
        // The dashboard's graphs, drawn at run time into their receptors.
        {"frmIntro", "picGraph*_InnerGraph0_Section_*", "picGraph*_InnerGraph0_Section_*",
         "each band's box is 10 twips taller than its band and reaches that far over the band below", 2},
        {"frmIntro", "picGraph*_InnerGraph0_Section_*_label", "picGraph*_InnerGraph0_Section_*",
         "a band lower than its caption has the caption stand out of it, on the band's colour, over the bands "
         "beside it"},
        {"frmIntro", "picGraph*_InnerGraph0_Section_*", "picGraph*_ArrowBlock*",
         "a gauge's two blocks in the background colour lie over its older bands to narrow them to the "
         "arrow's shaft"},
        // The data-refresh screen's stage bars and quality gauges, two bands each.
        {"frmVetNewRefresh", "*_Section_*_label", "*_Section_*",
         "a band lower than its caption has the caption stand out of it, on the band's colour, over the bands "
         "beside it"},
        {"frmVetNewRefresh", "picProgressBar*_Section_*", "picProgressBar*_Section_*",
         "each band's box is 10 twips taller than its band and reaches that far over the band below", 2},
        {"frmVetNewRefresh", "PicQuality*_Section_*", "PicQuality*_Section_*",
         "each band's box is 10 twips taller than its band and reaches that far over the band below", 2},
        {"frmVetNewRefresh", "picQualityGraph*_Section_*", "picQualityGraph*_Section_*",
         "each band's box is 10 twips taller than its band and reaches that far over the band below", 2},
        {"frmIntro", "picGraph*_CurrentAnswer", "picGraph*_InnerGraph",
         "a gauge's current answer, 300 twips high from 20 down, reaches 20 twips over the box of its bands "
         "at 300, below the answer's text",
         2},
    };
    return allowed;
}

// Containers that cut off by design what lies past their edges.
const std::vector<xavtest::IntendedClip>& IntendedClips()
{
    static const std::vector<xavtest::IntendedClip> clips = {
        {"frmIntro", "picGraph",
         "a stacked graph's box of bands starts 100 twips down and is 20 taller than its receptor, and the "
         "lowest band of a graph reaches 10 twips below its box: the receptor cuts both off at its lower "
         "edge, as the graph lays them out"},
        {"frmVetNewRefresh", "picProgressBar",
         "the lower band of a stage bar reaches 10 twips below its box, which cuts it off there", 1},
        {"frmVetNewRefresh", "PicQuality",
         "the lower band of a quality gauge reaches 10 twips below its box, which cuts it off there", 1},
        {"frmVetNewRefresh", "picQualityGraph",
         "the lower band of the overall gauge reaches 10 twips below its box, which cuts it off there", 1},
        {"frmIntro", "picDataSourceLastDates",
         "the last-recording strip is laid 30 twips past the top, left and right of its holder, so that its colour "
         "reaches the holder's border",
         4},
        {"frmGenericAniReport", "fraRptView",
         "the events diary's layout shifts the grid holder left by the report view's own left, 90 twips, so that "
         "the holder's border lies past the view's edge",
         6},
    };
    return clips;
}

QString AppFolder()
{
    // The test data folder is app/conversion/driver/tests/data.
    return QDir::cleanPath(QStringLiteral(XAVORA_APP_TEST_DATA "/../../../.."));
}

class FormLayoutTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        xavtest::CancelEveryBox();
    }
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        MainScreenFixture::TearDown();
    }

    // Loads, sets up and shows the form as its opener would, without waiting.
    static void Present(forms::Form& form, const FormMaker& m) { xavtest::PresentForm(form, m); }
    // The pictures' herd (a herd maker's 120 cows over three years) in place
    // of the blank data set, with its month records for the dashboard.
    void OpenTheHerd()
    {
        xavora::ClearOpenDataSet();
        db.reset();
        const QString herd = QFileInfo(m_farm).dir().filePath(QStringLiteral("HERD.VDF"));
        HerdFixture::Options options;
        options.cows = 120;
        options.years = 3;
        ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), herd, options));
        ASSERT_TRUE(VarSet::LoadDataSet(herd));
        db = xavora::g_dbDataSet;
        HerdFixture::SetFixtureGlobals(options.endDate);
        MonthRecordsOfTheHerd();
        ASSERT_GE(xavora::g_dicMonthlyAnimalRecords.size(), 120u);
    }
    // The main screen of the open data set with its dashboard drawn.
    static std::unique_ptr<forms::Form> ShowTheDashboard()
    {
        const FormMaker* intro = nullptr;
        for (const FormMaker& m : AllForms())
            if (QLatin1String(m.name) == QLatin1String("frmIntro"))
                intro = &m;
        EXPECT_TRUE(intro);
        std::unique_ptr<forms::Form> form = intro->make();
        Present(*form, *intro);
        xavora::BuildDashboardGraphs(*form, false);
        QApplication::processEvents();
        return form;
    }
    // The faults of a form shown in a state, each line led by the state.
    static QStringList FaultsIn(forms::Form& form, const QString& state)
    {
        QStringList faults;
        for (const QString& f : xavtest::LayoutFaults(form, IntendedOverlaps(), IntendedClips()))
            faults << QStringLiteral("[") + state + QStringLiteral("] ") + f;
        return faults;
    }
    // The faults of a screen on each page of a tab strip, chosen by a click;
    // with a picture name, each page's picture is kept under that name and
    // the page's key.
    static QStringList FaultsOnEveryTab(forms::Form& form, forms::TabStrip& strip, const QString& state,
                                        const QString& picture = QString())
    {
        QStringList faults;
        QStringList keys;
        for (int i = 1; i <= strip.Count(); ++i)
            keys << strip.Item(i)->Key();
        for (const QString& key : keys) {
            if (!form.isVisible() || !strip.widget()->isVisible())
                break;
            xavtest::ClickTab(strip, key);
            QApplication::processEvents();
            const forms::Tab* tab = strip.SelectedItem();
            faults << FaultsIn(form, state + QStringLiteral(", ") + (tab ? Shown(tab->Caption()) : key));
            if (!picture.isEmpty())
                xavtest::KeepScreenshot(form, picture + QStringLiteral("_") + key.toLower() + QStringLiteral(".png"));
        }
        return faults;
    }
    static QString Shown(const QString& caption) { return xavtest::layoutcheck::Shown(caption); }
    // Unloaded as a user's close would, so that its unload runs over the
    // controls the check saw.  The main screen is only hidden: its unload
    // closes the data set on which the other forms are checked.
    static void Close(forms::Form& form) { xavtest::CloseForm(form); }
};

} // namespace

TEST_F(FormLayoutTest, EveryFormClassIsChecked)
{
    QStringList listed;
    for (const FormMaker& m : AllForms())
        listed << QString::fromLatin1(m.name).section(QLatin1Char(':'), 0, 0);
    listed.removeDuplicates();
    const QRegularExpression formClass(QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:forms::Form|ReportDesigner|rptGenericGridDesigner|DesignerWindow|SummaryDesigner|rptSummaryPage|rptInvoice)\\b"));
    QStringList missing;
    QDirIterator it(AppFolder(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/tests/")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = formClass.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            ++seen;
            if (!listed.contains(name))
                missing << name + QStringLiteral(" (") + QDir(AppFolder()).relativeFilePath(path) + u')';
        }
    }
    EXPECT_GE(seen, static_cast<int>(listed.size()));
    EXPECT_TRUE(missing.isEmpty()) << "forms the layout check does not make: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(FormLayoutTest, EveryFormLaysOutItsControlsWhereAUserCanUseThem)
{
    QStringList faults;
    for (const FormMaker& m : AllForms()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<forms::Form> form = m.make();
        Present(*form, m);
        // A form shown in one of several states says which.
        const QString state = QString::fromLatin1(m.name).section(QLatin1Char(':'), 1).trimmed();
        const QString in = state.isEmpty() ? QString() : QStringLiteral("[") + state + QStringLiteral("] ");
        for (const QString& f : xavtest::LayoutFaults(*form, IntendedOverlaps(), IntendedClips()))
            faults << in + f;
        if (form->BorderStyle() == forms::vbSizable && form->isVisible()) {
            form->Move(form->Left(), form->Top(), form->Width() * 1.5, form->Height() * 1.5);
            QApplication::processEvents();
            for (const QString& f : xavtest::LayoutFaults(*form, IntendedOverlaps(), IntendedClips()))
                faults << in + QStringLiteral("(x1.5) ") + f;
        }
        Close(*form);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The form's handlers of clicks and focus set aside while its access keys
// are pressed, so that a key's effect shows without the screen acting on it
// (an "&Exit" closing the form): each control's clicks are counted instead.
class HandlersAside {
public:
    explicit HandlersAside(forms::Form& form) : m_form(form) { TakeNew(); }
    // Sets aside the handlers of controls the form has made since.
    void TakeNew()
    {
        for (forms::Control* c : m_form.controlList()) {
            if (std::any_of(m_saved.begin(), m_saved.end(), [c](const Saved& s) { return s.c == c; })) continue;
            m_saved.push_back({c, c->Click, c->GotFocus, c->LostFocus, c->Validate});
            c->Click = [this, c] { ++m_clicks[c]; };
            c->GotFocus = nullptr;
            c->LostFocus = nullptr;
            c->Validate = nullptr;
        }
    }
    int Clicks(forms::Control* c) const { return m_clicks.count(c) ? m_clicks.at(c) : 0; }
    // The control's own click handler, while f runs (a tab strip choosing its page).
    void WithOwnClick(forms::Control* c, const std::function<void()>& f)
    {
        std::function<void()> counting = c->Click;
        for (const Saved& s : m_saved)
            if (s.c == c) c->Click = s.click;
        f();
        c->Click = counting;
    }

private:
    struct Saved {
        forms::Control* c;
        std::function<void()> click, got, lost;
        std::function<void(bool&)> validate;
    };
    forms::Form& m_form;
    std::vector<Saved> m_saved;
    std::map<forms::Control*, int> m_clicks;
};

// The control a label's access key moves the focus to: the first after the
// label in the tab order that can take it.
forms::Control* ControlAfterLabel(forms::Form& form, forms::Control* label)
{
    std::vector<forms::Control*> order;
    for (forms::Control* c : form.controlList())
        if (c->TabIndex() >= 0) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](forms::Control* a, forms::Control* b) { return a->TabIndex() < b->TabIndex(); });
    const auto at = std::find(order.begin(), order.end(), label);
    for (std::size_t n = 1; at != order.end() && n < order.size(); ++n) {
        forms::Control* c = order[(std::size_t(at - order.begin()) + n) % order.size()];
        const QWidget* w = c->widget();
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) return c;
    }
    return nullptr;
}

// The last access key's event that reached a widget of the form, and
// whether another control had the same key.
class ShortcutSpy : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            last = watched;
            ambiguous = static_cast<QShortcutEvent*>(e)->isAmbiguous();
        }
        return false;
    }
    QObject* last = nullptr;
    bool ambiguous = false;
};

// What the form's access keys have done so far: the buttons a key has
// pressed, whose click lands a moment later (a press while it is under way
// starts no second one).
struct KeysPressed {
    ShortcutSpy spy;
    std::set<forms::Control*> pressing;
    int presses = 0;
};

// Presses, by real key events, each access key a user can reach on the form
// as it stands, and says which did not reach their control.  A key that two
// reachable captions share is the form's own design: it is noted, not pressed.
QStringList AccessKeyFaultsOnShow(forms::Form& form, const HandlersAside& aside, KeysPressed& pressed,
                                  const QString& state, QStringList& shared)
{
    QStringList faults;
    const std::vector<xavtest::AccessKeyTarget> targets = xavtest::AccessKeyTargets(form, true);
    std::map<QChar, std::vector<const xavtest::AccessKeyTarget*>> byKey;
    for (const auto& t : targets) {
        byKey[t.key].push_back(&t);
        if (t.control->widget()) t.control->widget()->installEventFilter(&pressed.spy);
    }
    for (const auto& [key, all] : byKey) {
        if (all.size() > 1) {
            QStringList names;
            for (const auto* t : all) names << QString::fromStdString(t->Name());
            shared << QStringLiteral("%1 [%2] Alt+%3: %4").arg(form.Name(), state, QString(key), names.join(QStringLiteral(", ")));
            continue;
        }
        const xavtest::AccessKeyTarget& t = *all.front();
        if (t.kind == xavtest::AccessKeyTarget::Menu) continue;   // the menu bar's own titles
        auto* strip = dynamic_cast<forms::TabStrip*>(t.control);
        const int tabBefore = strip ? strip->bar()->currentIndex() : -1;
        // The focus away from where a label's or a frame's key should move it.
        QWidget* goal = t.kind == xavtest::AccessKeyTarget::Label
                            ? (ControlAfterLabel(form, t.control) ? ControlAfterLabel(form, t.control)->widget() : nullptr)
                        : t.kind == xavtest::AccessKeyTarget::Frame ? t.control->widget()
                                                                     : nullptr;
        if (goal && QApplication::focusWidget() && (goal == QApplication::focusWidget() || goal->isAncestorOf(QApplication::focusWidget())))
            for (forms::Control* c : form.controlList()) {
                QWidget* w = c->widget();
                if (w && w != goal && !goal->isAncestorOf(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != form.window()) to = &form;
        pressed.spy.last = nullptr;
        QTest::keyClick(to, Qt::Key(key.unicode()), Qt::AltModifier);
        ++pressed.presses;
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        const bool delivered = pressed.spy.last == t.control->widget() && !pressed.spy.ambiguous;
        bool reached = false;
        switch (t.kind) {
        case xavtest::AccessKeyTarget::Tab:
            reached = strip->bar()->currentIndex() == t.tab - 1;
            strip->bar()->setCurrentIndex(tabBefore);
            break;
        case xavtest::AccessKeyTarget::Button: {
            auto* b = static_cast<QAbstractButton*>(t.control->widget());
            if (b->isDown()) pressed.pressing.insert(t.control);
            reached = b->isDown() || aside.Clicks(t.control) > 0 || (delivered && pressed.pressing.count(t.control));
            break;
        }
        case xavtest::AccessKeyTarget::Label: {
            forms::Control* next = ControlAfterLabel(form, t.control);
            reached = !next || (focus && (focus == next->widget() || next->widget()->isAncestorOf(focus)));
            break;
        }
        case xavtest::AccessKeyTarget::Frame: {
            QWidget* box = t.control->widget();
            bool any = false;
            for (QWidget* w : box->findChildren<QWidget*>())
                any = any || (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus));
            reached = !any || (focus && box->isAncestorOf(focus));
            break;
        }
        case xavtest::AccessKeyTarget::Menu:
            break;
        }
        if (!reached)
            faults << QStringLiteral("%1 [%2]: Alt+%3 does not reach %4 (the focus is on %5)")
                          .arg(form.Name(), state, QString(key), QString::fromStdString(t.Name()),
                               QString::fromStdString(xavtest::WidgetName(focus)));
    }
    return faults;
}

} // namespace

// Every access key a caption shows reaches its control from every page of
// its form: on each tab of the form's first tab strip, chosen by a click,
// each reachable caption's key is pressed (a tab is chosen, a button clicked,
// the focus moved on from a label or into a frame).
TEST_F(FormLayoutTest, EveryAccessKeyACaptionShowsReachesItsControlFromEveryPage)
{
    QStringList faults, shared;
    int pressedPages = 0, presses = 0;
    for (const FormMaker& m : AllForms()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<forms::Form> form = m.make();
        Present(*form, m);
        const QString state = QString::fromLatin1(m.name).section(QLatin1Char(':'), 1).trimmed();
        if (!form->isVisible() || xavtest::AccessKeyTargets(*form, false).empty()) {
            Close(*form);
            continue;
        }
        form->activateWindow();
        if (!xavtest::WaitUntilActive(*form)) {
            faults << form->Name() + QStringLiteral(" [") + state + QStringLiteral("]: its window never became the active one");
            Close(*form);
            continue;
        }
        forms::TabStrip* strip = nullptr;
        for (forms::Control* c : form->controlList())
            if (auto* s = dynamic_cast<forms::TabStrip*>(c); !strip && s && s->widget()->isVisible() && s->Count() > 1)
                strip = s;
        // The pages a user can choose by a click on their tab (not when
        // something lies over the strip, as a drop-down list may).
        const auto clickable = [&form](QTabBar* bar, int i) {
            const QPoint at = bar->mapTo(form.get(), bar->tabRect(i).center());
            QWidget* hit = form->childAt(at);
            return bar->isTabVisible(i) && bar->isTabEnabled(i) && (hit == bar || (hit && bar->isAncestorOf(hit)));
        };
        QStringList pages;
        for (int i = 1; strip && i <= strip->Count(); ++i)
            if (clickable(strip->bar(), i - 1)) pages << strip->Item(i)->Key();
        if (pages.isEmpty()) pages << QString();
        // A button's press is let go a moment later, and its click lands
        // while the handlers stay aside, until the form has gone.
        HandlersAside aside(*form);
        KeysPressed pressed;
        for (const QString& page : pages) {
            if (!form->isVisible()) break;
            if (!page.isEmpty()) {
                aside.WithOwnClick(strip, [&] {
                    xavtest::ClickTab(*strip, page);
                    QApplication::processEvents();
                });
                if (!strip->SelectedItem() || strip->SelectedItem()->Key() != page) continue;
                aside.TakeNew();
            }
            const QString where = page.isEmpty() ? state : (state.isEmpty() ? page : state + QStringLiteral(", ") + page);
            faults << AccessKeyFaultsOnShow(*form, aside, pressed, where, shared);
            ++pressedPages;
        }
        presses += pressed.presses;
        Close(*form);
    }
    EXPECT_GT(pressedPages, 0);
    shared.removeDuplicates();
    std::cout << presses << " access keys pressed on " << pressedPages << " pages; " << shared.size()
              << " access keys shared by captions of one form, by its design:\n"
              << shared.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

bool ShownAndEnabled(forms::Control* c)
{
    QWidget* w = c ? c->widget() : nullptr;
    return w && w->isVisible() && w->isEnabled();
}

bool TakesFocus(forms::Control* c)
{
    return ShownAndEnabled(c) && c->widget()->focusPolicy() != Qt::NoFocus;
}

bool FocusIsIn(forms::Control* c)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* w = c ? c->widget() : nullptr;
    return w && focus && (focus == w || w->isAncestorOf(focus));
}

bool LeavesTheForm(forms::Control* c)
{
    auto* b = dynamic_cast<forms::CommandButton*>(c);
    return b && b->Leaves();
}

// The form's own handlers kept while the roads past a refused value are
// tried: each control's clicks, double-clicks and right-clicks are noted as
// they reach it, then run as the form has them.  On a road, the leaving
// button's click and the form's unload are noted and not run (the form is
// left once, for real, at the end); what a road asks of the dialogs is noted.
class RoadWatch {
public:
    explicit RoadWatch(forms::Form& form) : m_form(form)
    {
        for (forms::Control* c : form.controlList()) {
            m_saved.push_back({c, c->Click, c->DblClick, c->MouseUp});
            c->Click = [this, c, own = c->Click] { reached(c, QString(), own); };
            c->DblClick = [this, c, own = c->DblClick] { reached(c, QStringLiteral(" (double-click)"), own); };
            c->MouseUp = [this, c, own = c->MouseUp](int Button, int Shift, double X, double Y) {
                if (onRoad && Button == forms::vbRightButton && !LeavesTheForm(c)) {
                    if (FocusIsIn(c)) letIn = true;
                    else acted << xavtest::ControlLabel(c) + QStringLiteral(" (right-click)");
                }
                if (own) own(Button, Shift, X, Y);
            };
        }
        m_queryUnload = form.QueryUnload;
        form.QueryUnload = [this](int& Cancel, int UnloadMode) {
            if (onRoad) {
                left = true;
                Cancel = 1;
                return;
            }
            if (m_queryUnload) m_queryUnload(Cancel, UnloadMode);
        };
        forms::SetBeepHandler([this] { ++beeps; });
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            if (leaving && r.kind == forms::DialogKind::MsgBox) {
                // Leaving for real: what was typed is dropped, and the form
                // is left when it asks.
                forms::DialogAnswer a;
                a.button = r.prompt.contains(QLatin1String("save"), Qt::CaseInsensitive) ? forms::vbNo : forms::vbYes;
                return a;
            }
            if (onRoad) {
                if (r.kind == forms::DialogKind::MsgBox) ++messages;
                else if (r.kind == forms::DialogKind::ModalForm) modal << r.prompt;
                else if (r.kind == forms::DialogKind::PopupMenu) acted << QStringLiteral("a pop-up menu");
                else asked << forms::DialogKindName(r.kind);
            }
            return xavtest::CancelledAnswer();
        });
    }
    ~RoadWatch()
    {
        for (const Saved& s : m_saved) {
            s.c->Click = s.click;
            s.c->DblClick = s.dblClick;
            s.c->MouseUp = s.mouseUp;
        }
        m_form.QueryUnload = m_queryUnload;
        forms::SetBeepHandler({});
        xavtest::CancelEveryBox();
    }
    void Clear()
    {
        acted.clear();
        modal.clear();
        asked.clear();
        left = letIn = false;
        messages = beeps = 0;
        m_formsBefore = forms::Form::Forms();
    }
    // The forms a road loaded.
    QStringList Opened() const
    {
        QStringList opened;
        for (forms::Form* f : forms::Form::Forms())
            if (std::find(m_formsBefore.begin(), m_formsBefore.end(), f) == m_formsBefore.end()) opened << f->Name();
        return opened;
    }
    // Unloads the forms a road loaded (a preview the form's own check let
    // through), so that none stays behind.
    void CloseOpened()
    {
        for (forms::Form* f : std::vector<forms::Form*>(forms::Form::Forms()))
            if (f != &m_form && std::find(m_formsBefore.begin(), m_formsBefore.end(), f) == m_formsBefore.end()) {
                try {
                    forms::Unload(*f);
                } catch (const vb::Error&) {
                }
                f->hide();
            }
        QApplication::processEvents();
    }
    bool onRoad = false, leaving = false;
    bool letIn = false;   // a control the road reached had the focus
    int beeps = 0;
    QStringList acted, modal, asked;
    bool left = false;
    int messages = 0;

private:
    void reached(forms::Control* c, const QString& how, const std::function<void()>& own)
    {
        if (onRoad && LeavesTheForm(c)) {
            left = true;   // noted, not run
            return;
        }
        if (onRoad && FocusIsIn(c)) {
            // The form let the focus go to it: what it does then is the
            // form's own doing.
            letIn = true;
        } else if (onRoad) {
            acted << xavtest::ControlLabel(c) + how;
        }
        if (own) own();
    }
    struct Saved {
        forms::Control* c;
        std::function<void()> click, dblClick;
        std::function<void(int, int, double, double)> mouseUp;
    };
    forms::Form& m_form;
    std::vector<Saved> m_saved;
    std::function<void(int&, int)> m_queryUnload;
    std::vector<forms::Form*> m_formsBefore;
};

// What a user sees of the form's choices: the ticks, options, tabs and the
// entries the combos show (not their texts, which a form's own check may
// put into the list's spelling), and whether the form is loaded.
QStringList ChoicesShown(forms::Form& form, forms::Control* except)
{
    QStringList shown;
    for (forms::Control* c : form.controlList()) {
        if (c == except) continue;
        if (auto* chk = dynamic_cast<forms::CheckBox*>(c)) shown << QString::number(chk->Value());
        else if (auto* opt = dynamic_cast<forms::OptionButton*>(c)) shown << QString::number(opt->Value() ? 1 : 0);
        else if (auto* strip = dynamic_cast<forms::TabStrip*>(c)) shown << QString::number(strip->bar()->currentIndex());
        else if (auto* cbo = dynamic_cast<forms::ComboBox*>(c)) shown << c->Name() + QStringLiteral(" entry %1").arg(cbo->ListIndex());
    }
    shown << QString::number(form.Loaded() ? 1 : 0);
    return shown;
}

// The value a box refuses, typed by the keys: a date box a date that cannot
// be; a text box or a combo one can type in, emptied, or else a text no list
// holds.
QStringList ValuesToRefuse(forms::Control* c)
{
    if (dynamic_cast<forms::DTPicker*>(c)) return {QStringLiteral("31/02/2026")};
    if (auto* t = dynamic_cast<forms::TextBox*>(c); t && !t->MultiLine() && !t->Locked()) return {QString()};
    if (auto* cbo = dynamic_cast<forms::ComboBox*>(c); cbo && cbo->Style() != forms::vbComboDropdownList && !cbo->Locked())
        return {QString(), QStringLiteral("zzq")};
    return {};
}

// Types value into the box that has the focus, in place of what it shows.
void TypeInPlace(forms::Control* box, const QString& value)
{
    QWidget* focus = QApplication::focusWidget();
    if (dynamic_cast<forms::DTPicker*>(box)) {
        QTest::keyClick(focus, Qt::Key_Delete);
    } else {
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
    }
    if (!value.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), value);
    QApplication::processEvents();
}

QString BoxText(forms::Control* c)
{
    if (auto* t = dynamic_cast<forms::TextBox*>(c)) return t->Text();
    if (auto* cbo = dynamic_cast<forms::ComboBox*>(c)) return cbo->Text();
    if (auto* d = dynamic_cast<forms::DTPicker*>(c)) return d->Text();
    return {};
}

void PutBack(forms::Control* c, const QString& text)
{
    try {
        if (auto* t = dynamic_cast<forms::TextBox*>(c)) t->Text(text);
        else if (auto* cbo = dynamic_cast<forms::ComboBox*>(c)) cbo->Text(text);
        else if (auto* d = dynamic_cast<forms::DTPicker*>(c)) d->Value(d->Value());
    } catch (const vb::Error&) {
    }
    QApplication::processEvents();
}

// A press let go a moment later (an access key's) lands before the next road.
void LetPressesLand(forms::Form& form)
{
    for (forms::Control* c : form.controlList())
        if (auto* b = dynamic_cast<QAbstractButton*>(c->widget()); b && b->isDown())
            (void)QTest::qWaitFor([b] { return !b->isDown(); }, 500);
    QApplication::processEvents();
}

struct SweepCounts {
    int states = 0, refusers = 0, roads = 0, letThrough = 0, ownClickRefused = 0, escapes = 0, wheels = 0, left = 0;
};

} // namespace

// On every form the check opens, with the form's own GotFocus, LostFocus,
// Validate, KeyDown and Click handlers running: each box that refuses a value
// typed by the keys (Tab stays in it) is given that value, and every road
// past it is tried: a click, a double-click and a right-click on each control
// that takes the focus, each access key, Enter, Escape, Tab then Space, the
// wheel over each combo.  Where the form's check holds the focus in the box,
// nothing else acts (no click, tick, option, tab, combo, pop-up menu, modal
// window or unload), save the form's leaving button; a date that cannot be
// never lets the focus go.  Every such form can be left past the refusal:
// by its leaving button, Escape or its title bar, at the end for real.  On the
// way, the leaving button's click and the unload a road asks for are noted,
// not run; a modal window a road opens (through the dialog seam, which never
// blocks) is named.
TEST_F(FormLayoutTest, NoRoadActsPastAValueItsFormRefuses)
{
    QStringList faults, opened, unleft;
    SweepCounts n;
    for (const FormMaker& m : AllForms()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<forms::Form> form = m.make();
        Present(*form, m);
        const QString state = QString::fromLatin1(m.name).section(QLatin1Char(':'), 1).trimmed();
        const QString where = form->Name() + (state.isEmpty() ? QString() : QStringLiteral(" [") + state + u']');
        if (!form->isVisible() || form->Name() == QLatin1String("frmIntro")) {
            Close(*form);
            continue;
        }
        form->activateWindow();
        if (!xavtest::WaitUntilActive(*form)) {
            Close(*form);
            continue;
        }
        ++n.states;
        RoadWatch watch(*form);
        std::vector<forms::Control*> boxes;
        for (forms::Control* c : form->controlList())
            if (TakesFocus(c) && !ValuesToRefuse(c).isEmpty()) boxes.push_back(c);
        forms::Control* lastRefusing = nullptr;
        QString lastValue;
        for (forms::Control* box : boxes) {
            if (!form->isVisible() || !TakesFocus(box)) continue;
            const QString held = BoxText(box);
            // The value made afresh before each road.
            const auto refuse = [&](const QString& value) -> bool {
                if (!form->isVisible() || !TakesFocus(box)) return false;
                if (!FocusIsIn(box)) {
                    try {
                        box->SetFocus();
                    } catch (const vb::Error&) {
                        return false;
                    }
                    QApplication::processEvents();
                }
                if (!FocusIsIn(box)) return false;
                if (BoxText(box) != value || dynamic_cast<forms::DTPicker*>(box)) TypeInPlace(box, value);
                return FocusIsIn(box);
            };
            QString value;
            bool refused = false;
            for (const QString& v : ValuesToRefuse(box)) {
                if (!refuse(v)) break;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QApplication::processEvents();
                LetPressesLand(*form);
                if (form->isVisible() && FocusIsIn(box)) {
                    refused = true;
                    value = v;
                    break;
                }
            }
            if (!refused) {
                if (form->isVisible()) PutBack(box, held);
                continue;
            }
            ++n.refusers;
            lastRefusing = box;
            lastValue = value;
            auto* picker = dynamic_cast<forms::DTPicker*>(box);
            const QString refusal = QStringLiteral("%1 in %2").arg(value.isEmpty() ? QStringLiteral("nothing") : u'"' + value + u'"',
                                                                   xavtest::ControlLabel(box));
            struct Road {
                QString name;
                std::function<void()> take;
                forms::Control* to = nullptr;   // the control it presses, when one
                bool escape = false;
            };
            std::vector<Road> roads;
            const auto mouse = [](QWidget* w, QPoint at, Qt::MouseButton button, bool twice) {
                QWidget* hit = w->childAt(at);
                QWidget* target = hit ? hit : w;
                const QPoint p = hit ? hit->mapFrom(w, at) : at;
                QTest::mouseClick(target, button, Qt::NoModifier, p);
                if (twice) {
                    QTest::mousePress(target, button, Qt::NoModifier, p);
                    QTest::mouseDClick(target, button, Qt::NoModifier, p);
                    QTest::mouseRelease(target, button, Qt::NoModifier, p);
                }
            };
            for (forms::Control* c : form->controlList()) {
                if (c == box || !TakesFocus(c) || c->Container() == box) continue;
                const QString name = xavtest::ControlLabel(c);
                QWidget* w = c->widget();
                QPoint at = w->rect().center();
                if (dynamic_cast<forms::CheckBox*>(c) || dynamic_cast<forms::OptionButton*>(c)) at = QPoint(8, at.y());
                if (auto* strip = dynamic_cast<forms::TabStrip*>(c)) {
                    QTabBar* bar = strip->bar();
                    const int other = bar->currentIndex() == 0 ? 1 : 0;
                    if (other >= bar->count() || !bar->isTabEnabled(other) || !bar->isTabVisible(other)) continue;
                    at = bar->tabRect(other).center();
                }
                if (dynamic_cast<forms::CommandButton*>(c) || dynamic_cast<forms::CheckBox*>(c) ||
                    dynamic_cast<forms::OptionButton*>(c) || dynamic_cast<forms::TabStrip*>(c)) {
                    roads.push_back({QStringLiteral("a click on ") + name, [=] { mouse(w, at, Qt::LeftButton, false); }, c});
                    roads.push_back({QStringLiteral("a double-click on ") + name, [=] { mouse(w, at, Qt::LeftButton, true); }, c});
                }
                roads.push_back({QStringLiteral("a right-click on ") + name, [=] { mouse(w, at, Qt::RightButton, false); }, c});
                if (auto* cbo = dynamic_cast<forms::ComboBox*>(c))
                    roads.push_back({QStringLiteral("the wheel over ") + name, [cbo] {
                                         QWidget* cw = cbo->widget();
                                         const QPointF p = cw->rect().center();
                                         QWheelEvent e(p, cw->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton,
                                                       Qt::NoModifier, Qt::NoScrollPhase, false);
                                         QApplication::sendEvent(cw, &e);
                                     }, c});
            }
            std::map<QChar, int> keyUses;
            const std::vector<xavtest::AccessKeyTarget> targets = xavtest::AccessKeyTargets(*form, true);
            for (const auto& t : targets) ++keyUses[t.key];
            for (const auto& t : targets) {
                if (t.kind == xavtest::AccessKeyTarget::Menu || keyUses[t.key] > 1 || t.control == box) continue;
                const QChar k = t.key;
                roads.push_back({QStringLiteral("Alt+%1 for %2").arg(k).arg(QString::fromStdString(t.Name())), [k] {
                                     QTest::keyClick(QApplication::focusWidget(), Qt::Key(k.unicode()), Qt::AltModifier);
                                 }, t.kind == xavtest::AccessKeyTarget::Button ? t.control : nullptr});
            }
            if (forms::CommandButton* def = form->DefaultButton())
                roads.push_back({QStringLiteral("Enter for ") + xavtest::ControlLabel(def),
                                 [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, def});
            roads.push_back({QStringLiteral("Tab then Space"), [] {
                                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                 QApplication::processEvents();
                                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                             }});
            roads.push_back({QStringLiteral("Escape"), [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
                             nullptr, true});
            bool canLeave = false, tried = false;
            for (const Road& road : roads) {
                if (!refuse(value)) break;
                // A control the form has disabled or hidden meanwhile is no road.
                if (road.to && !TakesFocus(road.to)) continue;
                const QStringList before = ChoicesShown(*form, box);
                watch.Clear();
                watch.onRoad = true;
                road.take();
                QApplication::processEvents();
                LetPressesLand(*form);
                watch.onRoad = false;
                ++n.roads;
                if (road.to && dynamic_cast<forms::ComboBox*>(road.to) && road.name.startsWith(u"the wheel")) ++n.wheels;
                if (road.escape) {
                    ++n.escapes;
                    tried = true;
                    canLeave = canLeave || watch.left;
                }
                const bool leaving = road.escape || LeavesTheForm(road.to);
                const bool held = form->isVisible() && FocusIsIn(box) && !watch.letIn;
                const QStringList after = ChoicesShown(*form, box);
                QStringList acts = watch.acted;
                if (before != after) {
                    QStringList changed;
                    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
                        if (before[i] != after[i]) changed << before[i] + QStringLiteral(" -> ") + after[i];
                    acts << QStringLiteral("what the form shows (%1)").arg(changed.join(u", "));
                }
                for (const QString& f : watch.modal) acts << QStringLiteral("the modal window ") + f;
                for (const QString& k : watch.asked) acts << QStringLiteral("a %1 dialog").arg(k);
                const QStringList loaded = watch.Opened();
                for (const QString& f : loaded) acts << QStringLiteral("the form ") + f + QStringLiteral(" loaded");
                if (watch.left && !leaving) acts << QStringLiteral("the form's unload");
                if (!watch.modal.isEmpty()) opened << QStringLiteral("%1: %2, %3 opens %4").arg(where, refusal, road.name, watch.modal.join(u", "));
                watch.CloseOpened();
                if (!form->isVisible()) {
                    form->show();
                    form->activateWindow();
                    (void)xavtest::WaitUntilActive(*form);
                }
                if (!held && !picker && !leaving) {
                    // The form's own checks let this one through (a control
                    // before the box, a button that causes no validation).
                    ++n.letThrough;
                } else if (!held && !leaving) {
                    faults << QStringLiteral("%1: %2, %3 takes the focus to %4").arg(where, refusal, road.name,
                                  QString::fromStdString(xavtest::WidgetName(QApplication::focusWidget())));
                } else if (held && !acts.isEmpty()) {
                    // A click that ran its own check (a message, the focus
                    // back, nothing changed) refused on its own.
                    const bool ownCheck = watch.messages + watch.beeps > 0 && before == after && watch.modal.isEmpty() &&
                                          watch.asked.isEmpty() && loaded.isEmpty() && !watch.left;
                    if (ownCheck) ++n.ownClickRefused;
                    else faults << QStringLiteral("%1: %2, %3 acts on %4").arg(where, refusal, road.name, acts.join(u", "));
                }
            }
            // The ways out, past the refusal: the leaving button by a click
            // and by its key, Escape (not from a combo, where it closes the
            // list), the title bar's close.
            for (forms::Control* c : form->controlList()) {
                if (!LeavesTheForm(c) || !ShownAndEnabled(c) || !refuse(value)) continue;
                tried = true;
                watch.Clear();
                watch.onRoad = true;
                mouse(c->widget(), c->widget()->rect().center(), Qt::LeftButton, false);
                QApplication::processEvents();
                watch.onRoad = false;
                ++n.roads;
                if (!watch.left) faults << QStringLiteral("%1: %2, a click on the leaving button %3 does not leave").arg(where, refusal, xavtest::ControlLabel(c));
                canLeave = canLeave || watch.left;
            }
            if (refuse(value)) {
                tried = true;
                watch.Clear();
                watch.onRoad = true;
                form->close();
                QApplication::processEvents();
                watch.onRoad = false;
                canLeave = canLeave || watch.left;
            }
            if (tried && !canLeave) unleft << QStringLiteral("%1: %2").arg(where, refusal);
            if (form->isVisible() && TakesFocus(box)) {
                // What was typed goes: the box shows what it held.
                PutBack(box, held);
            }
        }
        // The form is left for real, past the last refusal, by its leaving
        // button, or else by its title bar.
        if (lastRefusing && form->isVisible() && form->Loaded()) {
            forms::CommandButton* leave = nullptr;
            for (forms::Control* c : form->controlList())
                if (LeavesTheForm(c) && ShownAndEnabled(c) && !leave) leave = static_cast<forms::CommandButton*>(c);
            if (TakesFocus(lastRefusing)) {
                try {
                    lastRefusing->SetFocus();
                } catch (const vb::Error&) {
                }
                QApplication::processEvents();
                if (FocusIsIn(lastRefusing)) TypeInPlace(lastRefusing, lastValue);
            }
            // Left: unloaded, hidden (a dialog), or its page left (a Back).
            const auto gone = [&] { return !form->Loaded() || !form->isVisible() || !lastRefusing->widget()->isVisible(); };
            watch.leaving = true;
            QStringList tries;
            if (leave) {
                tries << xavtest::ControlLabel(leave);
                xavtest::Click(leave);
                QApplication::processEvents();
            }
            if (!gone() && !dynamic_cast<forms::ComboBox*>(lastRefusing) && QApplication::focusWidget() &&
                QApplication::focusWidget()->window() == form.get()) {
                tries << QStringLiteral("Escape");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QApplication::processEvents();
            }
            if (!gone()) {
                tries << QStringLiteral("the title bar's close");
                form->close();
                QApplication::processEvents();
            }
            watch.leaving = false;
            if (!gone()) unleft << QStringLiteral("%1: %2 do not leave for real").arg(where, tries.join(u", "));
            else ++n.left;
        }
        Close(*form);
    }
    opened.removeDuplicates();
    std::cout << n.roads << " roads tried past " << n.refusers << " refusing boxes on " << n.states << " form states ("
              << n.escapes << " presses of Escape, " << n.wheels << " wheel turns over combos); " << n.letThrough
              << " let through by the form's own checks, " << n.ownClickRefused << " refused by the Click they reached; "
              << n.left << " forms left for real past a refusal.\n"
              << "Modal windows a road opened: " << (opened.isEmpty() ? "none" : "") << "\n"
              << opened.join(u'\n').toStdString() << std::endl;
    EXPECT_GT(n.refusers, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unleft.isEmpty()) << unleft.size() << " refusing forms that cannot be left:\n" << unleft.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The button a user takes to leave a form without keeping what it holds: an
// Exit, Abandon, Cancel or Close, shown and enabled (a wizard's button that
// reads "Next >" or "Finish" on this page goes on instead).
forms::CommandButton* LeavingButtonOf(forms::Form& form)
{
    static const QStringList names{QStringLiteral("cmdAbandon"), QStringLiteral("cmdExit"), QStringLiteral("cmdCancel"),
                                   QStringLiteral("cmdClose")};
    static const QStringList captions{QStringLiteral("Exit"), QStringLiteral("Abandon"), QStringLiteral("Cancel"),
                                      QStringLiteral("Close")};
    static const QStringList goingOn{QStringLiteral("Next >"), QStringLiteral("Finish")};
    for (forms::Control* c : form.controlList())
        if (auto* b = dynamic_cast<forms::CommandButton*>(c); b && ShownAndEnabled(c)) {
            const QString caption = QString(b->Caption()).remove(u'&').trimmed();
            if (goingOn.contains(caption, Qt::CaseInsensitive)) continue;
            if (names.contains(c->Name(), Qt::CaseInsensitive) || captions.contains(caption, Qt::CaseInsensitive)) return b;
        }
    return nullptr;
}

// What the data set holds, as one digest: every table's rows, but for the
// marks of who is using it (the lock a form takes as it opens and gives back
// as it goes), so that a rewrite of a value as it stood is no change.
QByteArray DataSetDigest()
{
    sqlite3* db = xavora::g_dbDataSet ? xavora::g_dbDataSet->handle() : nullptr;
    if (!db) return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto each = [db](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    };
    const auto text = [](sqlite3_stmt* st, int i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return QString::fromUtf8(t ? t : "");
    };
    QStringList tables;
    each(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND "
                        "substr(name, 1, 2) <> '__' ORDER BY name"),
         [&](sqlite3_stmt* st) { tables << text(st, 0); });
    for (const QString& table : tables) {
        const QString quoted = u'"' + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
        QStringList columns;
        each(QStringLiteral("PRAGMA table_info(%1)").arg(quoted), [&](sqlite3_stmt* st) {
            const QString name = text(st, 1);
            if (!name.endsWith(QLatin1String("UserLock"), Qt::CaseInsensitive) &&
                !name.endsWith(QLatin1String("ProcessLock"), Qt::CaseInsensitive))
                columns << u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
        });
        if (columns.isEmpty()) continue;
        hash.addData(table.toUtf8());
        each(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(u','), quoted), [&](sqlite3_stmt* st) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                hash.addData(text(st, i).toUtf8());
                hash.addData(QByteArrayView("\x1f", 1));
            }
        });
    }
    return hash.result();
}

} // namespace

// On every form the layout check opens that has a leaving button, from the
// first box whose value the form refuses (the focus stays in it): the leaving
// button leaves by a click and by its access key, each on the form made
// afresh, with the form's own handlers, and stores nothing on the way out
// (a question whether to save is answered No, any other Yes).
TEST_F(FormLayoutTest, TheLeavingButtonLeavesPastARefusalByAClickAndByItsKey)
{
    QStringList faults;
    int tried = 0;
    for (const FormMaker& m : AllForms()) {
        SCOPED_TRACE(m.name);
        for (const bool byKey : {false, true}) {
            std::unique_ptr<forms::Form> form = m.make();
            Present(*form, m);
            const auto skip = [&] {
                Close(*form);
            };
            if (!form->isVisible() || form->Name() == QLatin1String("frmIntro")) {
                skip();
                break;
            }
            form->activateWindow();
            forms::CommandButton* leave = LeavingButtonOf(*form);
            if (!leave || !xavtest::WaitUntilActive(*form)) {
                skip();
                break;
            }
            // The first box the form refuses a value in.
            forms::Control* refusing = nullptr;
            QString refused;
            for (forms::Control* box : form->controlList()) {
                if (!TakesFocus(box) || !form->isVisible()) continue;
                const QString held = BoxText(box);
                for (const QString& v : ValuesToRefuse(box)) {
                    try {
                        box->SetFocus();
                    } catch (const vb::Error&) {
                        break;
                    }
                    QApplication::processEvents();
                    if (!FocusIsIn(box)) break;
                    TypeInPlace(box, v);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QApplication::processEvents();
                    LetPressesLand(*form);
                    if (form->isVisible() && FocusIsIn(box)) {
                        refusing = box;
                        refused = v;
                        break;
                    }
                }
                if (refusing) break;
                if (form->isVisible()) PutBack(box, held);
            }
            if (!refusing || !ShownAndEnabled(leave)) {
                skip();
                break;
            }
            ++tried;
            const QString where = QString::fromLatin1(m.name) + QStringLiteral(": ") +
                                  (refused.isEmpty() ? QStringLiteral("nothing") : u'"' + refused + u'"') +
                                  QStringLiteral(" in ") + xavtest::ControlLabel(refusing) + QStringLiteral(", ") +
                                  (byKey ? QStringLiteral("the access key of ") : QStringLiteral("a click on ")) +
                                  xavtest::ControlLabel(leave);
            forms::Dialogs::SetAnswerer([](const forms::DialogRequest& r) {
                forms::DialogAnswer a;
                a.button = r.prompt.contains(QLatin1String("save"), Qt::CaseInsensitive) ? forms::vbNo : forms::vbYes;
                return a;
            });
            const QByteArray before = DataSetDigest();
            const QString keys = xavtest::MarkedKeys(leave->Caption());
            if (byKey && keys.isEmpty()) {
                skip();
                break;
            }
            if (byKey)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys.at(0).unicode()), Qt::AltModifier);
            else
                QTest::mouseClick(leave->widget(), Qt::LeftButton, Qt::NoModifier, leave->widget()->rect().center());
            QApplication::processEvents();
            LetPressesLand(*form);
            // Gone, or back on a page where the refusing box is out of use
            // (an Abandon or Back to the list).
            const bool gone = !form->Loaded() || !form->isVisible() || !refusing->widget()->isVisible() ||
                              !refusing->widget()->isEnabled();
            if (!gone) faults << where + QStringLiteral(" does not leave");
            else if (DataSetDigest() != before) faults << where + QStringLiteral(" stores on the way out");
            xavtest::CancelEveryBox();
            if (form->isVisible() && form->Loaded()) form->close();
            Close(*form);
        }
    }
    EXPECT_GT(tried, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " leaving buttons that do not leave:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The refusals a user met, tried by real clicks and keys (under the pictures
// run's X server and window manager, as well as offscreen): the forms as the
// layout check opens them, with all their own handlers.
class RefusalAtADisplay : public FormLayoutTest {
protected:
    template <class T> T* Open(const char* name)
    {
        for (const FormMaker& m : AllForms())
            if (QLatin1String(m.name) == QLatin1String(name)) {
                m_form = m.make();
                Present(*m_form, m);
                m_form->activateWindow();
                EXPECT_TRUE(xavtest::WaitUntilActive(*m_form)) << name;
                return dynamic_cast<T*>(m_form.get());
            }
        ADD_FAILURE() << "no form state " << name;
        return nullptr;
    }
    void TearDown() override
    {
        if (m_form) Close(*m_form);
        m_form.reset();
        FormLayoutTest::TearDown();
    }
    // Empties the box by the keys, as a user would, and presses Tab: the
    // form refuses, and the focus stays in the box.
    static bool EmptyAndRefuse(forms::Control* box)
    {
        if (!xavtest::Click(box)) return false;
        QWidget* focus = xavtest::FocusIn(box->widget());
        if (!focus) return false;
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
        return FocusIsIn(box);
    }
    // The wheel turned over w, where the pointer is.
    static void Wheel(QWidget* w, int dy)
    {
        ASSERT_TRUE(xavtest::TurnTheWheel(w, dy)) << "the wheel over " << xavtest::WidgetName(w) << " lands elsewhere";
    }
    std::unique_ptr<forms::Form> m_form;
};

} // namespace

// On the data-set parameters of Program Options, with Login Method emptied
// and refused: clicks on the two check boxes after it tick nothing, and
// Abandon, by a click or its key, leaves.
TEST_F(RefusalAtADisplay, ProgramOptionsHoldsAnEmptiedLoginMethodAndCanBeLeft)
{
    auto* f = Open<frmProgramOptions>("frmProgramOptions: data-set parameters");
    ASSERT_TRUE(f);
    f->chkMain->Value(forms::vbChecked);
    f->chkAniMAFF->Value(forms::vbChecked);
    QApplication::processEvents();
    ASSERT_TRUE(EmptyAndRefuse(f->cboLoginMethod)) << "the emptied login method is refused";
    for (forms::CheckBox* box : {f->chkAniMAFF, f->chkMain}) {
        SCOPED_TRACE(box->Name().toStdString());
        xavtest::Click(box->widget(), QPoint(8, box->widget()->height() / 2));
        xavtest::Click(box->widget(), QPoint(8, box->widget()->height() / 2), true);
        QTest::mouseClick(box->widget(), Qt::RightButton, Qt::NoModifier, QPoint(8, box->widget()->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(box->Value(), forms::vbChecked) << "still ticked";
        EXPECT_TRUE(FocusIsIn(f->cboLoginMethod));
    }
    xavtest::KeepScreenPicture(*f, QStringLiteral("refusal-options-login-method.png"));
    for (const bool byKey : {false, true}) {
        if (!f->Loaded()) {
            Close(*f);
            f = Open<frmProgramOptions>("frmProgramOptions: data-set parameters");
            ASSERT_TRUE(f);
            ASSERT_TRUE(EmptyAndRefuse(f->cboLoginMethod));
        }
        if (byKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        else xavtest::Click(f->cmdAbandon);
        QTest::qWait(200);
        EXPECT_FALSE(f->Loaded()) << "Abandon leaves " << (byKey ? "by its key" : "by a click");
    }
}

// A bad date typed in the chooser's Vets Action List, the reminder
// schedule's first date, an emptied enterprise on the data-entry screen's
// field map links and an unknown cow in milk recording's Cows: each
// refused, the focus kept in the box, and Exit, by a real click and by
// Alt+E, leaves, storing nothing.
TEST_F(RefusalAtADisplay, ExitLeavesPastARefusedBoxByAClickAndByItsKey)
{
    struct Case {
        const char* state;
        std::function<forms::Control*(forms::Form&)> refuse;   // the box, refused, or nullptr
        std::function<forms::CommandButton*(forms::Form&)> exit;
    };
    const auto badDate = [](forms::Control* box) -> forms::Control* {
        if (!xavtest::Click(box)) return nullptr;
        xavtest::Type(box, QStringLiteral("31/02/2026"));
        xavtest::Press(box->widget(), Qt::Key_Tab);
        return FocusIsIn(box) ? box : nullptr;
    };
    const std::vector<Case> cases{
        {"frmReportTest: the reports",
         [&](forms::Form& f) -> forms::Control* {
             auto& chooser = dynamic_cast<frmReportTest&>(f);
             chooser.PerformReportAction(QStringLiteral("FTVA"), 2, 0);
             QApplication::processEvents();
             EXPECT_EQ(chooser.lbldtpEvent[1]->Caption(), QStringLiteral("Date of Visit"));
             return badDate(chooser.dtpEvent1);
         },
         [](forms::Form& f) { return dynamic_cast<frmReportTest&>(f).cmdExit; }},
        {"frmSchedule", [&](forms::Form& f) { return badDate(dynamic_cast<frmSchedule&>(f).dtpSelDFrom); },
         [](forms::Form& f) { return dynamic_cast<frmSchedule&>(f).cmdAbandon; }},
        {"frmDataEntry: field map linking",
         [&](forms::Form& f) -> forms::Control* {
             forms::Control* box = dynamic_cast<frmDataEntry&>(f).cboEnterprise;
             return EmptyAndRefuse(box) ? box : nullptr;
         },
         [](forms::Form& f) { return dynamic_cast<frmDataEntry&>(f).cmdAbandon; }},
        // Milk recording's criteria, as they open (the Cows box empty), with
        // a cow no herd holds typed in Cows and refused by a click below it.
        {"frmDataEntry: milk recording",
         [&](forms::Form& f) -> forms::Control* {
             auto& entry = dynamic_cast<frmDataEntry&>(f);
             EXPECT_EQ(entry.tabDataEntry->SelectedItem()->Key(), QStringLiteral("CRITERIA"));
             EXPECT_EQ(entry.cboType->Text(), QString());
             if (!xavtest::Click(entry.cboType)) return nullptr;
             xavtest::Type(entry.cboType, QStringLiteral("zzq"));
             if (!xavtest::Click(entry.cboNoRecs)) return nullptr;
             return FocusIsIn(entry.cboType) ? entry.cboType : nullptr;
         },
         [](forms::Form& f) { return dynamic_cast<frmDataEntry&>(f).cmdAbandon; }},
    };
    for (const Case& c : cases)
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.state) + (byKey ? ", Alt+E" : ", a click"));
            auto* f = Open<forms::Form>(c.state);
            ASSERT_TRUE(f);
            forms::Control* box = c.refuse(*f);
            ASSERT_TRUE(box) << "the box refuses and keeps the focus";
            forms::CommandButton* exit = c.exit(*f);
            ASSERT_EQ(xavtest::MarkedKeys(exit->Caption()), QStringLiteral("E"));
            const QByteArray before = DataSetDigest();
            if (byKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
            else xavtest::Click(exit);
            QTest::qWait(200);
            EXPECT_TRUE(!f->Loaded() || !f->isVisible()) << "Exit leaves";
            EXPECT_EQ(DataSetDigest(), before) << "nothing is stored";
            Close(*f);
            m_form.reset();
        }
}

// On the medicine stock item: a check box ticks not past an emptied
// description, and a wheel turn over Usage Units while the focus is
// elsewhere leaves it as it was.
TEST_F(RefusalAtADisplay, TheStockItemHoldsAnEmptiedDescriptionAndItsUnitsStayUnderTheWheel)
{
    auto* f = Open<frmDeadStockDetail>("frmDeadStockDetail: medicine");
    ASSERT_TRUE(f);
    f->txtDescription->Text(QStringLiteral("Penicillin"));
    const QString units = f->cboUoU->Text();
    ASSERT_TRUE(xavtest::Click(f->txtDescription));
    Wheel(f->cboUoU->widget(), -120);
    Wheel(f->cboUoU->widget(), 120);
    Wheel(f->cboUoU->widget(), -120);
    EXPECT_EQ(f->cboUoU->Text(), units) << "the wheel passing over Usage Units";
    EXPECT_TRUE(FocusIsIn(f->txtDescription));
    ASSERT_TRUE(EmptyAndRefuse(f->txtDescription)) << "the emptied description is refused";
    forms::CheckBox* tick = nullptr;
    for (forms::CheckBox* c : {f->chkActive, f->chkKeepStock, f->chkBatchNos, f->chkQuantity})
        if (!tick && ShownAndEnabled(c)) tick = c;
    ASSERT_TRUE(tick) << "a check box on the item";
    const int ticked = tick->Value();
    xavtest::Click(tick->widget(), QPoint(8, tick->widget()->height() / 2));
    xavtest::Click(tick->widget(), QPoint(8, tick->widget()->height() / 2), true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(tick->Value(), ticked) << tick->Name().toStdString() << " ticks not past the empty description";
    EXPECT_TRUE(FocusIsIn(f->txtDescription));
    xavtest::Click(f->cmdAbandon);
    QApplication::processEvents();
    EXPECT_FALSE(f->Loaded()) << "Abandon leaves";
}

// Pictures of the set-up wizard and the lookup editors in each of their
// states, as the layout check shows them, to be looked at.
TEST_F(FormLayoutTest, TheSetUpWizardAndTheLookupEditorsArePictured)
{
    int kept = 0;
    for (const FormMaker& m : AllForms()) {
        const QString name = QString::fromLatin1(m.name);
        const QString form = name.section(QLatin1Char(':'), 0, 0);
        if (!QStringList{QStringLiteral("frmSetUp"), QStringLiteral("frmDescription"), QStringLiteral("frmUBS"),
                         QStringLiteral("frmLocGroupDetail")}
                 .contains(form))
            continue;
        std::unique_ptr<forms::Form> shown = m.make();
        Present(*shown, m);
        QString file = QStringLiteral("layout_") + name.toLower();
        file.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        xavtest::KeepScreenshot(*shown, file + QStringLiteral(".png"));
        ++kept;
        Close(*shown);
    }
    EXPECT_GT(kept, 0);
}

// ---- customer record form
// Pictures of the customer record form in each of its states, to be looked at.
TEST_F(FormLayoutTest, TheCustomerRecordFormIsPictured)
{
    int kept = 0;
    for (const FormMaker& m : AllForms()) {
        const QString name = QString::fromLatin1(m.name);
        if (name.section(QLatin1Char(':'), 0, 0) != QLatin1String("frmCustDetail"))
            continue;
        std::unique_ptr<forms::Form> shown = m.make();
        Present(*shown, m);
        QString file = QStringLiteral("layout_") + name.toLower();
        file.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        xavtest::KeepScreenshot(*shown, file + QStringLiteral(".png"));
        ++kept;
        Close(*shown);
    }
    EXPECT_GT(kept, 0);
}
// ---- end of customer record form

// The herd-summary month records of the dashboard for the animals of the
// open data set: cows of lactations 1 to 6 with their recordings, heifers
// and youngstock over six months, and each cow's services, so that every
// graph and gauge has bands of many sizes.
void MonthRecordsOfTheHerd()
{
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);
    auto put = [](QString& rec, int col, const QString& text) { rec.replace(col - 1, text.size(), text); };
    auto num = [&](QString& rec, int col, int width, long v) { put(rec, col, QStringLiteral("%1").arg(v, width)); };
    const vb::Date today = xavora::g->g_dtmToday;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSSex FROM Livestock ORDER BY LSIDNo"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        const QString sex = vb::CStr(rs->Fields(QStringLiteral("LSSex")).Value());
        const bool cow = sex == u"C";
        const bool heifer = sex == u"H" && id % 3 == 0;
        xavora::MonthlyAnimalRecords recs(6);
        for (int m = 0; m < 6; ++m) {
            QString r1(179, QLatin1Char(' ')), r2(49, QLatin1Char(' ')), r3(18, QLatin1Char(' '));
            put(r1, 1, QStringLiteral("UK%1").arg(id, 12, 10, QLatin1Char('0')));
            put(r1, 74, cow || sex == u"H" ? QStringLiteral("F") : QStringLiteral("M"));
            if (cow || heifer) num(r1, 147, 2, heifer ? 0 : 1 + (id * 7) % 6);
            put(r1, 149, QStringLiteral("ALIVE"));
            num(r1, 174, 2, 30);
            if (cow) {
                num(r1, 176, 2, id % 3 == 0 ? 10 : 0);
                num(r1, 178, 2, 20);
                num(r2, 1, 2, 1 + (id * 5 + m) % 7);
                put(r2, 3, QString::number((id + m) % 2));
                put(r2, 4, QStringLiteral("1"));
                num(r2, 5, 3, (id + m) % 5 == 0 ? 1 : 0);
                num(r2, 8, 3, (id + m) % 7 == 0 ? 1 : 0);
                num(r2, 11, 2, 3);
                num(r2, 13, 2, 2 + (id + m) % 3);
                put(r2, 15, QString::number((id + m) % 4 == 0 ? 1 : 0));
                num(r2, 26, 5, 60 + (id * 3 + m * 11) % 40);
                put(r2, 31, QStringLiteral("1"));
                num(r2, 32, 5, (id + m * 13) % 50);
                put(r2, 37, QStringLiteral("1"));
                num(r2, 38, 5, 180 + (id + m * 17) % 60);
                put(r2, 43, QStringLiteral("1"));
                num(r2, 44, 5, 50 + (id + m) % 15);
                put(r2, 49, QStringLiteral("1"));
                num(r3, 1, 5, 6500 + (id * 37 + m * 101) % 1500);
                put(r3, 6, QStringLiteral("1"));
                put(r3, 7, QString::number(id % 7 == 0 ? 1 : 0));
                put(r3, 8, QStringLiteral("1"));
                num(r3, 9, 5, 25000);
            } else if (heifer) {
                put(r2, 16, vb::Format(vb::Variant(vb::Date(today.serial + 90 + id % 200)), QStringLiteral("dd/mm/yyyy")));
            }
            recs[static_cast<std::size_t>(m)] = {r1, r2, r3};
        }
        xavora::g_dicMonthlyAnimalRecords[id] = std::move(recs);
        if (cow) {
            std::vector<xavora::AnimalService>& services = xavora::g_dicAnimalServices[id];
            for (int k = 0; k < 1 + id % 4; ++k) {
                const vb::Date svc(today.serial - 20 - 40 * k - id % 30);
                xavora::AnimalService& service = services.emplace_back();
                service.dtmService = vb::Variant(svc);
                service.dtmPrevious = vb::Variant(vb::Date(svc.serial - 18 - (id + k) % 30));
                service.intMonth = k;
            }
        }
    }
}

// The main screen of the pictures' herd (a herd maker's 120 cows over three
// years), its dashboard drawn from the herd's month records, passes the check
// at its designed size and at one and a half times that size.
TEST_F(FormLayoutTest, TheMainScreenOfAHerdLaysOutItsGraphsWhereAUserCanSeeThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHerd());
    std::unique_ptr<forms::Form> form = ShowTheDashboard();
    // The graphs carry the herd: a stacked band of some height, a gauge with data.
    auto* band = form->Find<forms::PictureBox>(QStringLiteral("picGraph1_InnerGraph0_Section_1"));
    ASSERT_TRUE(band);
    EXPECT_GT(band->Height(), 100);
    auto* answer = form->Find<forms::Label>(QStringLiteral("picGraph3_CurrentAnswer"));
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->Caption(), QStringLiteral("No Data"));

    QStringList faults = xavtest::LayoutFaults(*form, IntendedOverlaps(), IntendedClips());
    xavtest::KeepScreenshot(*form, QStringLiteral("layout_main_screen_herd.png"));
    form->Move(form->Left(), form->Top(), form->Width() * 1.5, form->Height() * 1.5);
    QApplication::processEvents();
    for (const QString& f : xavtest::LayoutFaults(*form, IntendedOverlaps(), IntendedClips()))
        faults << QStringLiteral("(x1.5) ") + f;
    Close(*form);
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

// The report screens behind the dashboard's graphs, opened by the drill-down
// in the main screen's place and at its size, pass the check on every view.
TEST_F(FormLayoutTest, TheReportsBehindTheDashboardLayOutEveryViewWhereAUserCanSeeIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHerd());
    std::unique_ptr<forms::Form> intro = ShowTheDashboard();
    QStringList faults;
    int opened = 0;
    for (int slot = 2; slot <= 10; ++slot) {
        SCOPED_TRACE(slot);
        xavora::DashboardSlotDrillDown(*intro, slot);
        QApplication::processEvents();
        frmGenericAniReport* report = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->isVisible())
                report = r;
        if (!report)
            continue;
        ++opened;
        EXPECT_EQ(report->pos(), intro->pos()) << "the report takes the main screen's place";
        EXPECT_GE(report->width(), intro->width());
        const QString state = QStringLiteral("from the dashboard, ") + report->Caption();
        faults << FaultsOnEveryTab(*report, *report->tabRptView, state,
                                   QStringLiteral("layout_dashboard_%1").arg(slot));
        forms::Unload(*report);
        QApplication::processEvents();
        intro->Show();
    }
    EXPECT_GE(opened, 6) << "the drill-downs open their reports";
    Close(*intro);
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

// The herd health analysis that the events diary opens by "Analysis
// Report" lays itself under the main screen as a drop-down child: wholly on
// the screen, every pane inside it and every text whole, on every page, the
// first time and the next.
TEST_F(FormLayoutTest, TheAnalysisTheEventsDiaryOpensLaysOutWhollyOnTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHerd());
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(xavtest::Click(intro->cmdEvents));
    }
    frmGenericAniReport* diary = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(f); r && r->isVisible() && r->m_Reports->m_strRpt == QLatin1String("EMED"))
            diary = r;
    ASSERT_NE(diary, nullptr) << "the main screen opens the diary";
    // Its arrow clicked, the event's name typed into the list that opens, Return.
    {
        QWidget* box = diary->cboPMBCriteria1->widget();
        EXPECT_TRUE(xavtest::Click(box, QPoint(box->width() - 6, box->height() / 2)));
        if (QWidget* list = QApplication::activePopupWidget()) {
            QWidget* keys = list->focusWidget() ? list->focusWidget() : list;
            QTest::keyClicks(keys, QStringLiteral("Mastitis"));
            QTest::keyClick(keys, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(diary->cmdCommit->Enabled()) << diary->cboPMBCriteria1->Text().toStdString();
    QStringList faults;
    for (const char* state : {"opened first", "opened again"}) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& f) {
            auto* analysis = dynamic_cast<frmGenericAniReport*>(&f);
            ASSERT_NE(analysis, nullptr);
            QApplication::processEvents();
            const QRect screen = analysis->screen()->availableGeometry();
            if (!screen.contains(analysis->frameGeometry()))
                faults << QStringLiteral("[%1] the analysis at %2,%3 %4x%5 is not wholly on the screen")
                              .arg(QLatin1String(state))
                              .arg(analysis->frameGeometry().x())
                              .arg(analysis->frameGeometry().y())
                              .arg(analysis->frameGeometry().width())
                              .arg(analysis->frameGeometry().height());
            faults << FaultsOnEveryTab(*analysis, *analysis->tabRptView,
                                       QStringLiteral("the analysis from the diary, ") + QLatin1String(state),
                                       QStringLiteral("layout_diary_analysis"));
            xavtest::Click(analysis->cmdAbandon);
        });
        ASSERT_TRUE(xavtest::Click(diary->cmdCommit));
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    forms::Unload(*diary);
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// The screens a user reads a herd's records on pass the check with the
// herd's texts in them: the report chooser on each area and group, and a
// cow's record on each page.
TEST_F(FormLayoutTest, TheChooserAndACowsRecordShowTheHerdsTextsWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHerd());
    QStringList faults;
    {
        frmReportTest chooser;
        forms::Load(chooser);
        chooser.frmReportTestSetUpParams(QStringLiteral("RPT"));
        chooser.Show(forms::vbModeless);
        QApplication::processEvents();
        QStringList areas;
        for (int i = 1; i <= chooser.tabArea->Count(); ++i)
            areas << chooser.tabArea->Item(i)->Key();
        for (const QString& area : areas) {
            xavtest::ClickTab(*chooser.tabArea, area);
            QApplication::processEvents();
            faults << FaultsIn(chooser, QStringLiteral("the chooser, ") + area);
            // Each group's reports in the list.
            for (int n = 1; chooser.tvTreeView->Visible() && n <= chooser.tvTreeView->Nodes().Count(); ++n) {
                const QString key = chooser.tvTreeView->Nodes().Item(n)->Key();
                xavtest::ClickItem(chooser.tvTreeView->tree(), [&](QTreeWidgetItem* item) {
                    const forms::Node* node = chooser.tvTreeView->nodeOf(item);
                    return node && node->Key() == key;
                });
                QApplication::processEvents();
                for (const QString& f : xavtest::LayoutFaults(chooser, IntendedOverlaps(), IntendedClips()))
                    if (f.contains(QLatin1String("lvListView")))
                        faults << QStringLiteral("[the chooser, ") + area + QStringLiteral(", ") + key
                                      + QStringLiteral("] ") + f;
            }
        }
        forms::Unload(chooser);
    }
    // The herd's first cow, of several lactations.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK345678100001'"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    const long cow = vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
    rs->Close();
    {
        frmAniRecord record;
        forms::Load(record);
        record.frmAniRecordSetUpParams(cow, nullptr, QStringLiteral("HOME"));
        record.Show(forms::vbModeless);
        QApplication::processEvents();
        faults << FaultsOnEveryTab(record, *record.tabRecords, QStringLiteral("a cow's record"),
                                   QStringLiteral("layout_cow_record"));
        forms::Unload(record);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

// The check reads the texts a user reads: a grid's headings and first cells
// (a merged heading over its whole block), a tree's items, a frame's caption
// under what the frame holds, and a label's caption cut by its container.
TEST(FormLayoutCheck, FindsTheTextsThatTheirCellsFramesAndContainersCut)
{
    forms::Form form(QStringLiteral("frmTexts"));
    form.ScaleWidth(9000);
    form.ScaleHeight(6000);
    auto* grid = form.Add<forms::FlexGrid>(QStringLiteral("msgGrid"));
    grid->Move(0, 0, 4000, 1500);
    grid->Cols(3);
    grid->Rows(3);
    grid->FixedRows(1);
    grid->FixedCols(0);
    grid->MergeCells(2);
    grid->MergeRow(0, true);
    grid->TextMatrix(0, 0, QStringLiteral("Weights (Kg)"));
    grid->TextMatrix(0, 1, QStringLiteral("Weights (Kg)"));
    grid->TextMatrix(0, 2, QStringLiteral("Comment"));
    grid->TextMatrix(1, 0, QStringLiteral("Condition Score"));
    for (long c = 0; c < 3; ++c)
        grid->ColWidth(c, 600);
    auto* tree = form.Add<forms::TreeView>(QStringLiteral("tvTree"));
    tree->Move(4200, 0, 1200, 1500);
    tree->Nodes().Add(nullptr, forms::tvwLast, QStringLiteral("A"), QStringLiteral("Nutrition & Production"));
    tree->Nodes().Add(nullptr, forms::tvwLast, QStringLiteral("B"), QStringLiteral("Milk"));
    auto* frame = form.Add<forms::Frame>(QStringLiteral("fraView"));
    frame->Move(0, 1800, 4000, 2000);
    frame->Caption(QStringLiteral("Fertility Efficiency"));
    auto* chart = form.Add<forms::PictureBox>(QStringLiteral("picChart"), frame);
    chart->Move(120, 120, 3000, 1000);
    auto* band = form.Add<forms::PictureBox>(QStringLiteral("picBand"));
    band->Move(4200, 1800, 1200, 120);
    auto* caption = form.Add<forms::Label>(QStringLiteral("lblBand"), band);
    caption->Move(0, -40, 1200, 200);
    caption->Caption(QStringLiteral("L2 = 2%"));
    form.show();
    QApplication::processEvents();

    const QStringList faults = xavtest::LayoutFaults(form);
    const auto has = [&](const char* part) { return !faults.filter(QLatin1String(part)).isEmpty(); };
    EXPECT_FALSE(has("\"Weights (Kg)\"")) << "the merged heading has its block's width";
    EXPECT_TRUE(has("msgGrid: text cut: cell \"Condition Score\" of column 0, row 1"));
    EXPECT_TRUE(has("tvTree: text cut: item \"Nutrition & Production\""));
    EXPECT_FALSE(has("item \"Milk\""));
    EXPECT_TRUE(has("fraView: caption \"Fertility Efficiency\""));
    EXPECT_TRUE(has("lblBand: cut off by its container picBand"));

    // Given the room, the same form passes.
    forms::FlexWidenColumnsToTexts(*grid);
    tree->Width(3000);
    chart->Top(300);
    band->Height(300);
    caption->Top(50);
    QApplication::processEvents();
    EXPECT_EQ(xavtest::LayoutFaults(form), QStringList{});
}

// A panel an intended overlap lays wholly over a page hides it only when it
// paints a background of its own; otherwise the page shows through.
TEST(FormLayoutCheck, APanelLaidOverAPageMustHideIt)
{
    forms::Form form(QStringLiteral("frmPanel"));
    form.ScaleWidth(6000);
    form.ScaleHeight(4000);
    auto* page = form.Add<forms::Frame>(QStringLiteral("fraPage"));
    page->Move(120, 120, 4000, 2000);
    auto* box = form.Add<forms::Label>(QStringLiteral("lblOnPage"), page);
    box->Move(120, 240, 2000, 255);
    box->Caption(QStringLiteral("Data Set"));
    auto* panel = form.Add<forms::Frame>(QStringLiteral("fraBusy"));
    panel->Move(60, 60, 4200, 2200);
    form.show();
    QApplication::processEvents();
    const std::vector<xavtest::IntendedOverlap> allowed = {{"frmPanel", "fraPage", "fraBusy", "the busy panel over the page"}};
    EXPECT_EQ(xavtest::LayoutFaults(form, allowed),
              QStringList{QStringLiteral("frmPanel: fraBusy: laid over fraPage, which shows through it")});
    panel->widget()->setAutoFillBackground(true);
    EXPECT_EQ(xavtest::LayoutFaults(form, allowed), QStringList{});
}

// A container that cuts off by design is judged by what it shows of its
// controls; any other container's control is judged whole, and a container
// past the client area is still outside it.
TEST(FormLayoutCheck, AContainerThatCutsByDesignShowsOnlyWhatLiesInside)
{
    forms::Form form(QStringLiteral("frmCut"));
    form.ScaleWidth(3000);
    form.ScaleHeight(3000);
    auto* box = form.Add<forms::PictureBox>(QStringLiteral("picBox"));
    box->Move(0, 0, 1500, 1500);
    auto* below = form.Add<forms::CommandButton>(QStringLiteral("cmdBelow"));
    below->Move(0, 1650, 1500, 600);
    auto* past = form.Add<forms::CommandButton>(QStringLiteral("cmdPast"), box);
    past->Move(0, 1000, 1500, 2000);   // mostly past the box's lower edge, over cmdBelow
    form.show();
    QApplication::processEvents();
    const std::vector<xavtest::IntendedClip> clips = {{"frmCut", "picBox", "cuts by design"}};

    const QStringList whole = xavtest::LayoutFaults(form);
    EXPECT_EQ(whole, (QStringList{QStringLiteral("frmCut: cmdPast: cut off by its container picBox (0,67 100x133 in 100x100)"),
                                  QStringLiteral("frmCut: cmdPast: covered at its centre by cmdBelow")}));
    EXPECT_EQ(xavtest::LayoutFaults(form, {}, clips), QStringList{});

    box->Move(2000, 0, 1500, 1500);   // the box itself past the client area
    QApplication::processEvents();
    EXPECT_EQ(xavtest::LayoutFaults(form, {}, clips).filter(QStringLiteral("picBox: outside the client area")).size(),
              1);
}
