#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

XAVORA_REGISTER_CLASS(UlvAccounts, clsReports, clsReports)

// The library's own references when the program has bound it; else those of
// the shared library (the same objects in one run).
Declarations& clsReports::G()
{
    if (ulvaccounts::g) return *ulvaccounts::g;
    return ulvshared::G();
}

PublicFunctions& clsReports::PF()
{
    if (ulvaccounts::pf) return *ulvaccounts::pf;
    return ulvshared::PF();
}

DAO_ADO_Functions& clsReports::DAO()
{
    if (ulvaccounts::DAO_ADO) return *ulvaccounts::DAO_ADO;
    if (ulvshared::DAO_ADO) return *ulvshared::DAO_ADO;
    static DAO_ADO_Functions ownReportsHelper;
    return ownReportsHelper;
}

vb::Dictionary& clsReports::dicDef()
{
    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    return *m_dicDef;
}

namespace {

// A query has rows when a snapshot opened on it through an unnamed query
// definition counts any.
bool reportsQueryHasRows(const QString& sql)
{
    jet::QueryDefPtr qd = clsReports::G().DBDll->CreateQueryDef(QString(), sql);
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    const bool rows = rs->RecordCount() != 0;
    rs->Close();
    return rows;
}

} // namespace

bool clsReports::DoContractorsLedgerOrderProcessingExist(std::int32_t lng1isCD2isLM3isOP4isRSIn)
{
    DAO_ADO_Functions& dao = DAO();
    switch (lng1isCD2isLM3isOP4isRSIn) {
    case 2:
        return dao.TempTableExists(QStringLiteral("LMInvoices"))
               && reportsQueryHasRows(QStringLiteral("SELECT * FROM LMInvoices"));
    case 1:
    case 3: {
        // A data set with the member ledger has neither module.
        if (dao.TempTableExists(QStringLiteral("LMInvoices"))) return false;
        if (!dao.TempTableExists(QStringLiteral("Orders"))) return false;
        if (!reportsQueryHasRows(QStringLiteral("SELECT * FROM Orders"))) return false;
        // Order-processing orders carry the marker date 2 January 1961,
        // written month first as the engine reads a date literal.
        const bool marked = reportsQueryHasRows(QStringLiteral("SELECT * FROM Orders WHERE OrdDate = ")
                                                + ulvshared::SqlDate(vb::DateSerial(1961, 1, 2)));
        return lng1isCD2isLM3isOP4isRSIn == 1 ? !marked : marked;
    }
    default:
        return false;
    }
}

forms::FlexGrid& clsReports::reportGrid() const
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
    return *m_flexReport;
}

jet::ado::Recordset& clsReports::reportData() const
{
    if (!m_rsRptData) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
    return *m_rsRptData;
}

template <class T> T& clsReports::workingControl(const QString& strName) const
{
    if (!frmWorking) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
    auto* control = frmWorking->Find<T>(strName);
    if (!control) vb::Raise(438, QStringLiteral("clsReports"), QStringLiteral("Object doesn't support this property or method: ") + strName);
    return *control;
}

template forms::CommandButton& clsReports::workingControl<forms::CommandButton>(const QString&) const;
template forms::DTPicker& clsReports::workingControl<forms::DTPicker>(const QString&) const;
template forms::Frame& clsReports::workingControl<forms::Frame>(const QString&) const;

forms::CheckBox& clsReports::workingCheckBox(const QString& strName) const
{
    return workingControl<forms::CheckBox>(strName);
}

void clsReports::disableGridFocusAbandon()
{
    forms::FlexGrid& grid = reportGrid();
    grid.Enabled(false);
    if (frmWorking && frmWorking->Visible() && frmWorking->ActiveControl()
        && frmWorking->ActiveControl()->Name() == grid.Name())
        workingControl<forms::CommandButton>(QStringLiteral("cmdAbandon")).SetFocus();
}

void clsReports::restartColumnMap(std::initializer_list<const char*> keys)
{
    vb::Dictionary& map = dicDef();
    map.RemoveAll();
    for (const char* key : keys) map.SetItem(vb::Variant(QString::fromUtf8(key)), vb::Variant(int(map.Count())));
}

long clsReports::col(const char* key)
{
    return vb::CLng(dicDef().Item(vb::Variant(QString::fromUtf8(key))));
}

void clsReports::selectWholeLine(forms::FlexGrid& grid, long row)
{
    grid.Row(row);
    grid.Col(0);
    grid.RowSel(row);
    grid.ColSel(grid.Cols() - 1);
}

void clsReports::lineLook(forms::FlexGrid& grid, long alignment, bool bold, bool underline, long foreColour,
                          float fontSize)
{
    if (fontSize > 0) grid.CellFontSize(fontSize);
    if (bold) grid.CellFontBold(true);
    if (underline) grid.CellFontUnderline(true);
    if (foreColour >= 0) grid.CellForeColor(foreColour);
    grid.CellAlignment(alignment);
}

QString clsReports::moneyText(vb::Currency amount)
{
    return vb::Format(vb::Variant(amount), G().strCurFormat);
}
