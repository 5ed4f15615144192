// The configuration explorer's list builder: the frame of every fill, the
// order in which an area's key is tested, and the lists of the data-set
// detail, system tools, herd parameters, employees and handheld areas.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "app/startup/DataSetGlobals.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ImageList.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/Public_Functions.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QApplication>

namespace {

// n days as the lists show it: "1 day", "45 days".
QString ConfigurationDaysText(long n)
{
    return QString::number(n) + QLatin1Char(' ') +
           xavora::pf->DoPlural(static_cast<std::int32_t>(n), QStringLiteral("day"), true);
}

// A parameter read as a number; one not set reads as the value the program
// works with in its place (0 unless given).
long ConfigurationNumericParameter(const QString& name, const QString& unset = QString())
{
    return static_cast<long>(vb::Val(xavora::pf->GetParameterField(name, true, false, unset)));
}

bool ConfigurationKeyIn(const QString& key, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

} // namespace

forms::ListItem* frmConfiguration::addRow(const QString& key, const QString& text, const QString& icon)
{
    forms::ListItem* item = lvListView->ListItems().Add(0, key, text);
    if (!icon.isEmpty() && m_images->Exists(icon)) item->SmallIcon(icon, QIcon(m_images->ListImages(icon).Picture));
    return item;
}

void frmConfiguration::addColumn(const QString& text, double width)
{
    lvListView->ColumnHeaders().Add(0, QString(), text, width, forms::lvwColumnLeft);
}

void frmConfiguration::FillListForSelectedNode(bool blnAskPassword)
{
    forms::Node* node = tvTreeView->SelectedItem();
    if (!node) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    API_Calls::SetLockedWindow(API_Calls::WindowHandle(lvListView->widget()));
    struct Release {
        ~Release()
        {
            API_Calls::SetLockedWindow(0);
            QApplication::restoreOverrideCursor();
        }
    } release;
    const QString key = StripNodeKeyMarker(node->Key());
    m_dragSource = m_dropTarget = nullptr;
    lvListView->ListItems().Clear();
    lvListView->ColumnHeaders().Clear();
    try {
        fillListByKey(key, blnAskPassword);
    } catch (...) {
        mnuFilePrint->Enabled(lvListView->ListItems().Count() > 0);
        throw;
    }
    mnuFilePrint->Enabled(lvListView->ListItems().Count() > 0);
}

void frmConfiguration::fillListByKey(const QString& key, bool blnAskPassword)
{
    if (key.startsWith(u'A') || key.startsWith(u'N') || key.startsWith(QLatin1String("CD")) ||
        key.startsWith(QLatin1String("SOP"))) {
        FillAccountsList(blnAskPassword);
    } else if (ConfigurationKeyIn(key, {"PRP", "EPR", "TAX", "XG", "PRC", "OLC", "B", "F", "S", "DA"})) {
        // nothing: no columns and no rows
    } else if (key == QLatin1String("MB")) {
        FillMainBusinessList();
    } else if (key == QLatin1String("DAD")) {
        fillDataSetDetailList();
    } else if (key == QLatin1String("DAP")) {
        if (xavora::g_blnArchiveData)
            ShowAreaMessage(true, QStringLiteral("Sorry but you cannot access this area when running Archived Data!"),
                            QStringLiteral("Please telephone the Xavora support line for further information."));
        else
            FillDataSetParametersList();
    } else if (key == QLatin1String("MMP")) {
    } else if (key == QLatin1String("PRN")) {
        FillPrintersList();
    } else if (key == QLatin1String("DSP")) {
        addColumn(QStringLiteral("Parameter"), 2385);
        addColumn(QStringLiteral("Description"), 2000);
    } else if (key == QLatin1String("PWD")) {
        FillUsersList(blnAskPassword);
    } else if (key == QLatin1String("C")) {
        if (m_payrollMode)
            fillEmployeesList();
        else
            FillCustomersList();
    } else if (ConfigurationKeyIn(key, {"FGT", "FMP", "FRG"})) {
        FillFieldAndSheepParameterList(key);
    } else if (key == QLatin1String("FG")) {
        FillGroupBreedSexList(key);
    } else if (key == QLatin1String("FML")) {
    } else if (key == QLatin1String("BMP")) {
        fillHerdParametersList();
    } else if (ConfigurationKeyIn(key, {"BG", "BB", "BS", "BM"})) {
        FillGroupBreedSexList(key);
    } else if (key == QLatin1String("BPL")) {
    } else if (key == QLatin1String("SMP")) {
        FillFieldAndSheepParameterList(key);
    } else if (ConfigurationKeyIn(key, {"SG", "SB", "SS", "GB", "GS"})) {
        FillGroupBreedSexList(key);
    } else if (key == QLatin1String("DS")) {
        FillStockTypeList();
    } else if (key == QLatin1String("PCP")) {
        fillHandheldList();
    } else if (key == QLatin1String("PCH")) {
        addColumn(QStringLiteral("Name"), 2500);
        addColumn(QStringLiteral("Parameter"), 2400);
        addRow(QString(), QStringLiteral("Invalid Program"));
    } else if (key.startsWith(QLatin1String("STD")) || key.startsWith(QLatin1String("DSA")) ||
               key.startsWith(QLatin1String("DSL"))) {
        FillDescriptionList(key);
    } else if (key.startsWith(QLatin1String("DSG")) || key.startsWith(QLatin1String("DSZ"))) {
        FillStockItemList(key);
    } else if (key == QLatin1String("ST")) {
        fillSystemToolsList();
    } else if (key.size() >= 2 && key.at(1) == u'P') {
        Public_Functions::ShowNotYetAvailable(this, QStringLiteral("Wrong Program"));
    }
}

// ---- The lists of the tree's areas -----------------------------------------------------

void frmConfiguration::fillDataSetDetailList()
{
    auto& g = *xavora::g;
    addColumn(QStringLiteral("Parameter"), 2385);
    addColumn(QStringLiteral("Description"), 2000);
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(QStringLiteral("Select * FROM Control"), jet::dbOpenSnapshot);
    const QString business = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(QStringLiteral("CFBusinessName")).Value());
    rs->Close();
    const std::pair<const char*, QString> rows[] = {
        {"DADDSName", g.g_strCurrentDataSet},
        {"DADCFFullName", g.g_strCurrentDataSetName},
        {"DADCFBusinessName", business},
        {"DADSignOnDate", vb::CStr(vb::Variant(g.g_dtmToday))},
    };
    const char* texts[] = {"DataSet Name", "DataSet Description", "Business Name", "Sign On Date"};
    int i = 0;
    for (const auto& r : rows) {
        forms::ListItem* item = addRow(QString::fromLatin1(r.first), QString::fromLatin1(texts[i++]),
                                       QStringLiteral("NoAmend"));
        item->SubItems(1, r.second);
    }
}

void frmConfiguration::fillSystemToolsList()
{
    auto& g = *xavora::g;
    addColumn(QStringLiteral("Tool"), 7500);
    addRow(QStringLiteral("SYTT2"), QStringLiteral("Check & Reset System"))->Bold(true);
    addRow(QStringLiteral("SYTCR"), QStringLiteral("Double click here to run the check and reset tool."),
           QStringLiteral("FileAmendable"));
    if (!(g.g_blnCDLExport || g.g_blnGenusExport || xavora::g_intFarmDataExport > 0)) return;
    addRow(QString(), QString());
    addRow(QStringLiteral("SYTT8"), QStringLiteral("Export Tools"))->Bold(true);
    if (g.g_blnCDLExport) {
        jet::RecordsetPtr rs;
        xavora::pf->LoadStockTypes(rs, QStringLiteral("STName"), QStringLiteral("B"), {}, {}, false, false, 0, false, 0);
        QList<QPair<QString, QString>> types;
        for (; rs && !rs->EOF_(); rs->MoveNext())
            types << qMakePair(vb::NzStr(rs->Fields(QStringLiteral("STType")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("STName")).Value()));
        if (rs) rs->Close();
        for (const auto& t : types) {
            const QString text = types.size() == 1
                                     ? QStringLiteral("Double click here to export a CDL.")
                                     : QStringLiteral("Double click here to export a CDL for '") + t.second +
                                           QStringLiteral("' (") + t.first + QLatin1Char(')');
            addRow(QStringLiteral("SYTCDL") + t.first, text, QStringLiteral("FileAmendable"));
        }
    }
    if (g.g_blnGenusExport)
        addRow(QStringLiteral("SYTGEN"), QStringLiteral("Double click here to run Genus export"),
               QStringLiteral("FileAmendable"));
    if (xavora::g_intFarmDataExport > 0)
        addRow(QStringLiteral("SYTMDB"), QStringLiteral("Double click here to run ") + xavora::g_strFarmDataExportCaption,
               QStringLiteral("FileAmendable"));
}

void frmConfiguration::fillHerdParametersList()
{
    auto& g = *xavora::g;
    addColumn(QStringLiteral("Parameter"), 3500);
    addColumn(QStringLiteral("Description"), 3000);
    addRow(QString(), QStringLiteral("General Handling"))->Bold(true);
    auto row = [this](const char* key, const char* text, const char* icon, const QString& value) {
        addRow(QString::fromLatin1(key), QString::fromLatin1(text), QString::fromLatin1(icon))->SubItems(1, value);
    };
    const QString gest = g.g_dicGest->Exists(vb::Variant(QStringLiteral("B")))
                             ? vb::NzStr(g.g_dicGest->Item(vb::Variant(QStringLiteral("B"))))
                             : QString();
    row("BMPGest", "Standard Gestation ", "NoAmend", gest + QStringLiteral(" days"));
    // The three fertility periods not yet set show the days the parameters
    // dialog, the reminders and the reports work with: 45, 50 and 50.
    row("BMPVWP", "Voluntary Waiting Period ", "FileAmendable",
        ConfigurationDaysText(ConfigurationNumericParameter(QStringLiteral("BMVWP"), QStringLiteral("45"))));
    row("BMPS2P", "Service to PD ", "FileAmendable",
        ConfigurationDaysText(ConfigurationNumericParameter(QStringLiteral("BMSrv2PD"), QStringLiteral("50"))));
    row("BMPASSUMEPD", "Assume PD+ after ", "FileAmendable",
        ConfigurationDaysText(ConfigurationNumericParameter(QStringLiteral("BMASSUMEPD"), QStringLiteral("50"))));
    const long due = g.g_dicPredictDue->Exists(vb::Variant(QStringLiteral("B")))
                         ? static_cast<long>(vb::Val(vb::NzStr(g.g_dicPredictDue->Item(vb::Variant(QStringLiteral("B"))))))
                         : 0;
    row("BMPDue", "Predict Due Date ", "NoAmend",
        QString::number(due) + QStringLiteral(" day") + (due == 1 ? QString() : QStringLiteral("s")) +
            QStringLiteral(" after Service"));
    row("BMPDRY", "Dry Period ", "NoAmend",
        ConfigurationDaysText(ConfigurationNumericParameter(QStringLiteral("BMDryPLen"))));
    if (g.g_intOZRIReports > 0)
        row("BMPNVR", "Number for Valid Recording", "FileAmendable",
            QString::number(Animal_Functions::GetNoCowsForValidRecording(QStringLiteral("B"))));
    if (QStringLiteral("EWSX").contains(g.g_strHomeCountry)) {
        addRow(QString(), QStringLiteral("CTS Web Services"))->Bold(true);
        // The stored credentials are shown unscrambled for the user id, and
        // the password only as one "*" a character.
        const QString user = CRCStuff::UnHash(xavora::pf->GetParameterField(QStringLiteral("CTSSenderID")));
        const QString pwd = CRCStuff::UnHash(xavora::pf->GetParameterField(QStringLiteral("CTSPwd")));
        row("BMPCTSU", "User ID", "FileAmendable", user);
        row("BMPCTSP", "Password", "FileAmendable", QString(pwd.size(), u'*'));
    }
    if (g.g_intOZRIReports > 0) AddOZRIReportingRows();
}

void frmConfiguration::fillEmployeesList()
{
    addColumn(QStringLiteral("Business Name"), 2385);
    addColumn(QStringLiteral("Contact"), 1790);
    addColumn(QStringLiteral("Sort Seq"), 1000);
    addColumn(QStringLiteral("User Ref"), 960);
    addColumn(QStringLiteral("Cust Type"), 1425);
    addRow(QStringLiteral("CUS0"), QStringLiteral("***Add New Employee***"), QStringLiteral("FileAmendable"))
        ->ForeColor(forms::vbRed);
    jet::RecordsetPtr rs;
    xavora::pf->LoadCustomers(rs, QStringLiteral("P"));
    const QString valid = vb::NzStr(xavora::g->g_cnstValidCustTypes);
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        auto field = [&rs](const char* name) { return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value()); };
        forms::ListItem* item = addRow(QStringLiteral("CUS") + field("NAID"), field("NABusName"),
                                       QStringLiteral("FileAmendable"));
        item->SubItems(1, field("NAName"));
        item->SubItems(2, field("NASeq"));
        item->SubItems(3, field("NAUserRef"));
        const QString type = field("NARecType");
        item->SubItems(4, type);
        if (type.isEmpty() || !valid.contains(type.left(1))) {
            item->SubItems(1, QString());
            item->Ghosted(true);
            item->ForeColor(forms::vbButtonFace);
        }
    }
    if (rs) rs->Close();
}

void frmConfiguration::fillHandheldList()
{
    auto& g = *xavora::g;
    addColumn(QStringLiteral("Name"), 1250);
    addColumn(QStringLiteral("Parameter"), 5000);
    struct Section {
        const char* heading;
        long level;
        const char* eventsKey;
        const char* events;
        const char* uploadKey;
        const char* upload;
    };
    const Section sections[] = {
        {"Field", static_cast<long>(g.g_intPocketFMLevel), "PCPFMRECS", "Current Season Only",
         "PCPFMDATA", "Double Click here to Upload Field Data TO Pocket Orvex Device"},
        {"Bovine", static_cast<long>(g.g_intPocketBMLevel), "PCPBMRECS", "Last 30 Months",
         "PCPBMDATA", "Double Click here to Upload Bovine Data TO Pocket Orvex Device"},
        {"Sheep", static_cast<long>(g.g_intPocketSMLevel), "PCPSMRECS", "Last 30 Months",
         "PCPSMDATA", "Double Click here to Upload Sheep Data TO Pocket Orvex Device"},
        {"Stock", static_cast<long>(g.g_intPocketDSLevel), "PCPDSRECS", "Active Items Only",
         "PCPDSDATA", "Double Click here to Upload Stock Take List TO Pocket Orvex Device"},
    };
    auto notInstalled = [this](forms::ListItem* heading) {
        heading->ForeColor(forms::vbGrayText);
        addRow(QString(), QStringLiteral("Not Installed"), QStringLiteral("NoAmend"))->ForeColor(forms::vbGrayText);
    };
    long total = 0;
    bool first = true;
    for (const Section& s : sections) {
        if (!first) addRow(QString(), QString());
        first = false;
        forms::ListItem* heading = addRow(QString(), QString::fromLatin1(s.heading));
        heading->Bold(true);
        total += s.level;
        if (s.level < 1) {
            notInstalled(heading);
            continue;
        }
        addRow(QString::fromLatin1(s.eventsKey), QStringLiteral("Events:"), QStringLiteral("NoAmend"))
            ->SubItems(1, QString::fromLatin1(s.events));
        addRow(QString::fromLatin1(s.uploadKey), QString(), QStringLiteral("FileAmendable"))
            ->SubItems(1, QString::fromLatin1(s.upload));
    }
    addRow(QString(), QString());
    forms::ListItem* booster = addRow(QString(), QStringLiteral("Booster"));
    booster->Bold(true);
    booster->SubItems(1, QStringLiteral("Supplied and supported by its own maker"));
    if (total == 0) {
        notInstalled(booster);
        return;
    }
    addRow(QStringLiteral("PCPAFBOOSTINST"), QString(), QStringLiteral("FileAmendable"))
        ->SubItems(1, QStringLiteral("Double Click here to Install Booster TO Pocket Orvex Device"));
}
