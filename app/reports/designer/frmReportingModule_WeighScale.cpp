// The weigh-scale mode of the report designer screen: the field map read at
// set-up, the CSV of the result grid written where the user chooses, and the
// field map written back after a successful export.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/reports/designer/CReportingModule.h"
#include "app/reports/designer/WeighScaleExport.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

namespace {

// Joins the dictionary's entries, turned to text, with the place and file name given. A null
// dictionary yields a map with no entries, so an export can go on without one.
WeighScaleExport::FieldMap MapOf(const vb::DictionaryPtr& dic, const QString& location, const QString& file)
{
    WeighScaleExport::FieldMap map;
    map.location = location;
    map.file = file;
    if (dic)
        for (const vb::Variant& key : dic->Keys()) map.entries.emplace_back(key.ToString(), dic->Item(key).ToString());
    return map;
}

} // namespace

void frmReportingModule::ReadTruTestFieldMap()
{
    WeighScaleExport::FieldMap map;
    if (!WeighScaleExport::ReadFieldMap(WeighScaleExport::FieldMapPath(), map)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to open Tru Test Field Map ULV file."), forms::vbInformation,
                                      xavora::g->g_strProgName, this);
        // Leaves before the mode is switched on, so an unreadable map changes no member.
        return;
    }
    m_blnWeighScaleMode = true;
    m_strTruTestLocation = map.location;
    m_strTruTestFile = map.file;
    // A new dictionary on each read keeps entries of an earlier map from mixing with these.
    m_dicTruTestMap = std::make_shared<vb::Dictionary>();
    for (const auto& [key, value] : map.entries) m_dicTruTestMap->Add(vb::Variant(key), vb::Variant(value));
}

// Returns true only after the CSV has been written. No records, a cancelled or failed dialog, or a
// path that cannot be split gives false, and the caller then leaves the field map file alone.
bool frmReportingModule::ExportTruTestCSV()
{
    if (!xavora::DAO_ADO->ADORecordsExistNew(m_rsRptData)) return false;
    m_strTruTestFile = txtRptTitle ? txtRptTitle->Text().trimmed() : QString();
    if (m_strTruTestFile.isEmpty()) m_strTruTestFile = QStringLiteral("TruTestFile");
    // A remembered folder that is empty or no longer exists is replaced by Export under the
    // program's folder, so the dialog does not open on a missing place.
    if (m_strTruTestLocation.isEmpty() || !os::folderExists(os::nativePath(m_strTruTestLocation))) {
        xavora::fp->checkBackupDir(QStringLiteral("Export"));
        m_strTruTestLocation = os::toOriginal(os::appPath()) + QStringLiteral("\\Export");
    }

    forms::CommonDialog CD;
    // Turns a cancelled dialog into an error, which the handler below leaves quietly by its
    // number; other errors are shown first.
    CD.CancelError = true;
    CD.DefaultExt = QStringLiteral("CSV");
    CD.DialogTitle = QStringLiteral("Save TruTest CSV File");
    CD.FileName = m_strTruTestFile;
    CD.Filter = QStringLiteral("CSV File|*.CSV");
    CD.Flags = 2;
    CD.InitDir = m_strTruTestLocation;
    try {
        CD.ShowSave();
    } catch (const vb::Error& e) {
        if (e.Number() == 32755) return false;
        modResize::MsgBoxCenterOnForm(QStringLiteral("Error: ") + QString::number(e.Number()) + QStringLiteral(" - ") +
                                          e.Description() + QStringLiteral("."),
                                      forms::vbCritical, xavora::g->g_strProgName, this);
        return false;
    }
    // The chosen path in the system's own form ("C:\...").
    const QString chosen = CD.FileName.contains(QLatin1Char('\\')) ? CD.FileName : os::toOriginal(CD.FileName);
    QString location, file;
    if (!WeighScaleExport::SplitChosenPath(chosen, location, file)) return false;
    // Stored before the lines are built, because the map passed to CsvLines and the one written
    // back later both take the chosen place and name from these members.
    m_strTruTestLocation = location;
    m_strTruTestFile = file;

    // Stays -1 when there is no engine to ask; CsvLines then receives -1 as the identity column.
    std::int32_t idColumn = -1;
    if (m_cRepModule) m_cRepModule->IDColumnExists(idColumn);
    WeighScaleExport::GridTexts grid;
    forms::FlexGrid& g = *flexReport;
    for (long c = 0; c < g.Cols(); ++c) {
        grid.widths.push_back(g.ColWidth(c));
        // A grid without rows still gets one blank header per column, so headers and widths keep
        // the same count.
        grid.headers << (g.Rows() > 0 ? g.TextMatrix(0, c) : QString());
    }
    // Starts after the fixed rows, so the headings are not exported again as data.
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        QStringList row;
        for (long c = 0; c < g.Cols(); ++c) row << g.TextMatrix(r, c);
        grid.rows.push_back(row);
    }
    const auto lines = WeighScaleExport::CsvLines(m_strTruTestFile, grid, idColumn,
                                                  MapOf(m_dicTruTestMap, m_strTruTestLocation, m_strTruTestFile));
    WeighScaleExport::WriteCsv(chosen, lines);
    return true;
}

void frmReportingModule::WriteTruTestFieldMap()
{
    WeighScaleExport::WriteFieldMap(WeighScaleExport::FieldMapPath(),
                                    MapOf(m_dicTruTestMap, m_strTruTestLocation, m_strTruTestFile));
}

void frmReportingModule::TruTestExport_Click()
{
    if (ExportTruTestCSV()) {
        // Written while the screen is still loaded, since the map is put together from its
        // members. When the export did not happen the screen stays open and the focus goes to
        // cmdAbandon, if that can take it.
        WriteTruTestFieldMap();
        forms::Unload(*this);
    } else if (Visible() && cmdAbandon && cmdAbandon->Enabled() && cmdAbandon->Visible()) {
        cmdAbandon->SetFocus();
    }
}
