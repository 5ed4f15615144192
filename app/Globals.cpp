#include "app/Globals.h"

#include "app/utilities/ProgramEnd.h"

#include "platform/forms/Form.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Identify.h"
#include "platform/os/Machine.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <cstdlib>

namespace xavora {

std::shared_ptr<Declarations> g;
std::shared_ptr<FileAndPath> fp;
std::shared_ptr<PublicFunctions> pf;
std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

std::shared_ptr<jet::Workspace> g_wsDataSet;
jet::DatabasePtr g_dbDataSet;
std::shared_ptr<jet::ado::Connection> g_cnDataSet;

long g_lngDefaultPageLeft = 360;
long g_lngMaxPrintLandscape = 15300;
int g_intBrandedProduct = BP_NONE;
int g_intFarmDataExport = 0;
QString g_strFarmDataExportCaption = QStringLiteral("Farm Data Export");
bool g_blnTwoWeekView = false;
QString g_strReportCriteriaValues;

int g_intCattleHerdKind = 2;
QString g_strCattleCaption = QStringLiteral("&Cattle");
int g_intSheepRecordMode = 2;
QString g_strCurrentLSType = QStringLiteral("B");
QString g_strFirstBovineType;

bool g_blnHandedOver = false;
bool g_blnSplitInProgress = false;
vb::Variant g_vntDialogResult;

void SetStartUpValues(Declarations& gs)
{
    gs.g_strProgName = QStringLiteral("Xavora");
    gs.g_strProgVerNo = QStringLiteral("2.3.014");
    // The report designer is part of the program: always there.
    gs.g_blnAR2Installed = true;
    // The computer's identifier: twelve hexadecimal digits of a new unique identifier.
    QString guid = os::newGuidText();
    guid.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    gs.g_strPCID = vb::Right(guid, 12);
    gs.g_bTestTransmit = false;
    gs.g_dtmToday = vb::Today();
    gs.g_dtmPOTranDate = vb::DateSerial(1961, 1, 1);
    gs.g_dtmAniRepStart = vb::DateSerial(1985, 1, 1);
    gs.strCurFormat = QStringLiteral("#,##0.00");
    gs.strQtyFormat = QStringLiteral("#,##0.000");
    gs.g_sngMonthsFactor = 30.4f;
    gs.g_sngAcresFactor = 2.4711f;
    gs.g_sngFAUnitsPerKg = 1.9684f;
    gs.colHighlightBackColour = 0x80FFFF;
    gs.colHighlightForeColour = 0xC00000;
    gs.g_lngMaxPrintPortrait = 10450;
    // The width of a vertical scroll bar as the system draws it, at most 270 twips.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        gs.g_lngScrollBarSize = std::min<std::int32_t>(
            270, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 15);
    gs.g_strRotatePieLocation = QStringLiteral("\\rotate.avi");
    gs.AnyAll->Pattern = QStringLiteral("^(ANY|ALL) *$");
    gs.AnyAll->IgnoreCase = true;
}

void CreateGlobalObjects()
{
    g = std::make_shared<Declarations>();
    SetStartUpValues(*g);
    fp = std::make_shared<FileAndPath>();
    pf = std::make_shared<PublicFunctions>();
    DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    pf->Setg(g);
    ulvshared::g = g;
    ulvshared::fp = fp;
    ulvshared::pf = pf;
    ulvshared::DAO_ADO = DAO_ADO;
    // The animal library reads the open data set through the same objects; the
    // program hands them over when it binds the library, tools and tests here.
    ulvanimals::g = g;
    ulvanimals::fp = fp;
    ulvanimals::pf = pf;
    ulvanimals::DAO_ADO = DAO_ADO;
}

namespace {

// The cipher's library cleans up in an exit handler of its own, made as the
// first data set opens; a data set closed after it (by the globals' own
// destruction, when main is left with one still open) cannot write its last
// pages.  A handler made after that first opening runs before it: the
// program's data sets are closed there, whichever way the program ends.
void CloseDataSetsAtExit() { CloseDataSetsForExit(); }

void CloseAtExitFromNowOn()
{
    static const bool registered = std::atexit(CloseDataSetsAtExit) == 0;
    (void)registered;
}

} // namespace

void SetOpenDataSet(const jet::DatabasePtr& db)
{
    if (db) CloseAtExitFromNowOn();
    g_dbDataSet = db;
    g_cnDataSet = db ? std::make_shared<jet::ado::Connection>(db) : nullptr;
    if (g) {
        g->DBDll = g_dbDataSet;
        g->ADOcnDll = g_cnDataSet;
        g->WSDll = g_wsDataSet;
    }
}

jet::DatabasePtr OpenDataSet(const QString& path)
{
    ClearOpenDataSet();
    g_wsDataSet = std::make_shared<jet::Workspace>();
    jet::DatabasePtr db = g_wsDataSet->OpenDatabase(path, ulvshared::DataSetPassword());
    SetOpenDataSet(db);
    return db;
}

void ClearOpenDataSet()
{
    if (g) {
        g->ADOcnDll.reset();
        g->DBDll.reset();
        g->WSDll.reset();
    }
    g_cnDataSet.reset();
    if (g_dbDataSet)
        g_dbDataSet->Close();
    g_dbDataSet.reset();
    g_wsDataSet.reset();
}

void CloseDataSetsForExit()
{
    if (g) {
        // The recordsets the global state keeps open on the data set.
        g->g_rsControl = nullptr;
        g->g_rsSchedule = nullptr;
        g->g_rsRecordingsByEnterprise = nullptr;
    }
    try {
        ClearOpenDataSet();
    } catch (...) {
    }
}

bool LoginFormLoaded()
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(QLatin1String("frmLogin"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace xavora
