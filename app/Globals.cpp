#include "app/Globals.h"

#include "libs/shared/Identify.h"

namespace xavora {

std::shared_ptr<Declarations> g;
std::shared_ptr<FileAndPath> fp;
std::shared_ptr<PublicFunctions> pf;
std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

std::shared_ptr<jet::Workspace> g_wsDataSet;
jet::DatabasePtr g_dbDataSet;
std::shared_ptr<jet::ado::Connection> g_cnDataSet;

void CreateGlobalObjects()
{
    g = std::make_shared<Declarations>();
    fp = std::make_shared<FileAndPath>();
    pf = std::make_shared<PublicFunctions>();
    DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    pf->Setg(g);
    ulvshared::g = g;
    ulvshared::fp = fp;
    ulvshared::pf = pf;
    ulvshared::DAO_ADO = DAO_ADO;
}

void SetOpenDataSet(const jet::DatabasePtr& db)
{
    g_dbDataSet = db;
    g_cnDataSet = db ? std::make_shared<jet::ado::Connection>(db) : nullptr;
    if (g) {
        g->DBDll = g_dbDataSet;
        g->ADOcnDll = g_cnDataSet;
        g->WSDll = g_wsDataSet;
    }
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

} // namespace xavora
