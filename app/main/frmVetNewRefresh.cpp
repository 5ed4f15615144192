#include "app/main/frmVetNewRefresh.h"

#include "app/Globals.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/main/frmIntroEntry.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/modResize.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QCoreApplication>

frmVetNewRefresh::frmVetNewRefresh() : forms::Form(QStringLiteral("frmVetNewRefresh"))
{
    ScaleWidth(6000);
    ScaleHeight(4800);
    StartUpPosition(forms::vbStartUpOwner);
    fraEdit = Add<forms::Frame>(QStringLiteral("fraEdit"));
    fraEdit->Caption(QStringLiteral("Edit Client Details"));
    fraEdit->Move(120, 120, 5760, 3960);
    const struct {
        const char* box;
        const char* label;
    } rows[] = {{"txtUniqueClientRef", "Reference :"}, {"txtName", "Client :"},     {"txtBusName", "Farm Name :"},
                {"txtHolding", "Holding :"},           {"txtTel1", "Phone 1 :"},     {"txtTel2", "Phone 2 :"},
                {"txtCom1", "Comment 1 :"},            {"txtCom2", "Comment 2 :"},   {"txtUID", "Unique Id :"}};
    int top = 300;
    for (const auto& r : rows) {
        auto* lbl = Add<forms::Label>(QStringLiteral("lbl") + QString::fromLatin1(r.box).mid(3), fraEdit);
        lbl->Caption(QString::fromLatin1(r.label));
        lbl->Move(120, top + 45, 1200, 240);
        auto* txt = Add<forms::TextBox>(QString::fromLatin1(r.box), fraEdit);
        txt->Move(1440, top, 4140, 315);
        top += 390;
    }
    txtUniqueClientRef = Find<forms::TextBox>(QStringLiteral("txtUniqueClientRef"));
    txtUniqueClientRef->Locked(true);
    txtName = Find<forms::TextBox>(QStringLiteral("txtName"));
    txtBusName = Find<forms::TextBox>(QStringLiteral("txtBusName"));
    txtHolding = Find<forms::TextBox>(QStringLiteral("txtHolding"));
    txtTel1 = Find<forms::TextBox>(QStringLiteral("txtTel1"));
    txtTel2 = Find<forms::TextBox>(QStringLiteral("txtTel2"));
    txtCom1 = Find<forms::TextBox>(QStringLiteral("txtCom1"));
    txtCom2 = Find<forms::TextBox>(QStringLiteral("txtCom2"));
    txtUID = Find<forms::TextBox>(QStringLiteral("txtUID"));
    // Adding and refreshing data: where the farm's data come from.
    fraImport = Add<forms::Frame>(QStringLiteral("fraImport"));
    fraImport->Move(120, 120, 5760, 1650);
    fraImport->Visible(false);
    lblSource = Add<forms::Label>(QStringLiteral("lblSource"), fraImport);
    lblSource->Caption(QStringLiteral("Data Source :"));
    lblSource->Move(120, 345, 1200, 240);
    cboSource = Add<forms::ComboBox>(QStringLiteral("cboSource"), fraImport);
    cboSource->Style(forms::vbComboDropdownList);
    cboSource->Move(1440, 300, 4140, 315);
    lblFileLocation = Add<forms::Label>(QStringLiteral("lblFileLocation"), fraImport);
    lblFileLocation->Caption(QStringLiteral("File Location :"));
    lblFileLocation->Move(120, 735, 1200, 240);
    txtFileLocation = Add<forms::TextBox>(QStringLiteral("txtFileLocation"), fraImport);
    txtFileLocation->Move(1440, 690, 3660, 315);
    cmdBrowse = Add<forms::CommandButton>(QStringLiteral("cmdBrowse"), fraImport);
    cmdBrowse->Caption(QStringLiteral("..."));
    cmdBrowse->ToolTipText(QStringLiteral("Find the farm's file"));
    cmdBrowse->Move(5160, 690, 420, 315);
    cmdBrowse->Click = [this] { browseForFile(); };
    lblDataSetName = Add<forms::Label>(QStringLiteral("lblDataSetName"), fraImport);
    lblDataSetName->Caption(QStringLiteral("Data Set :"));
    lblDataSetName->Move(120, 1125, 1200, 240);
    txtDataSetName = Add<forms::TextBox>(QStringLiteral("txtDataSetName"), fraImport);
    txtDataSetName->Move(1440, 1080, 4140, 315);
    txtDataSetName->MaxLength(30);
    dlgFile = Add<forms::CommonDialog>(QStringLiteral("dlgFile"));

    fraProgress = Add<forms::Frame>(QStringLiteral("fraProgress"));
    fraProgress->Move(120, 120, 5760, 900);
    fraProgress->Visible(false);
    lblProgressMajor = Add<forms::Label>(QStringLiteral("lblProgressMajor"), fraProgress);
    lblProgressMajor->Move(120, 240, 5520, 240);
    lblProgressMinor = Add<forms::Label>(QStringLiteral("lblProgressMinor"), fraProgress);
    lblProgressMinor->Move(120, 540, 5520, 240);
    cmdSave = Add<forms::CommandButton>(QStringLiteral("cmdSave"));
    cmdSave->Caption(QStringLiteral("&Save"));
    cmdSave->Move(2280, 4200, 1140, 405);
    cmdCancel = Add<forms::CommandButton>(QStringLiteral("cmdCancel"));
    cmdCancel->Caption(QStringLiteral("&Cancel"));
    cmdCancel->Move(3540, 4200, 1140, 405);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("&Help"));
    cmdHelp->Move(4800, 4200, 1080, 405);
    cmdHelp->Click = [this] { UlvCommand::SendHelpKey(*cmdHelp); };
    cmdSave->Click = [this] {
        if (m_intMode == 1 || m_intMode == 2) {
            ProceedWithImport();
            return;
        }
        m_cancelled = false;
        Hide();
    };
    cmdCancel->Click = [this] {
        m_cancelled = true;
        Hide();
    };
}

void frmVetNewRefresh::placeFor(int intMode)
{
    const bool edit = intMode == 3;
    fraEdit->Visible(edit);
    fraImport->Visible(!edit);
    fraProgress->Visible(false);
    // Editing: the progress panel is never shown over the boxes.  Importing:
    // it sits under the source and file, the buttons under it.
    const double buttonsTop = edit ? 4200 : 2940;
    fraProgress->Move(120, edit ? 120 : 1890, 5760, 900);
    ScaleHeight(buttonsTop + 600);
    cmdSave->Top(buttonsTop);
    cmdCancel->Top(buttonsTop);
    cmdHelp->Top(buttonsTop);
    cmdSave->Caption(edit ? QStringLiteral("&Save") : QStringLiteral("&Proceed"));
}

bool frmVetNewRefresh::SetUpParams(int& intMode)
{
    if (intMode < 1 || intMode > 3) return false;
    m_intMode = intMode;
    m_cancelled = true;
    m_strNewDataSet.clear();
    placeFor(intMode);
    if (intMode != 3) {
        const QString title = intMode == 1 ? QStringLiteral("Add New Data") : QStringLiteral("Refresh Data");
        Caption(title);
        fraImport->Caption(title);
        // The import sources the farm's file can come from (the list's
        // entries of the general type "Import").
        cboSource->Clear();
        m_sourceCodes.clear();
        m_sourceFilters.clear();
        QString current;
        if (intMode == 2 && xavora::g_dbDataSet) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFXavDataSource FROM Control"),
                                                                      jet::dbOpenSnapshot);
            if (!rs->EOF_()) current = vb::NzStr(rs->Fields(0L).Value()).trimmed();
            rs->Close();
            if (current.endsWith(QLatin1Char('$'))) current.chop(1);
        }
        auto sources = xavora::pf->XavGetImportSourceADO(true);
        if (sources && !(sources->BOF_() && sources->EOF_())) sources->MoveFirst();
        for (; sources && !sources->EOF_(); sources->MoveNext()) {
            const QString code = vb::NzStr(sources->Fields(QStringLiteral("Code")).Value()).trimmed();
            if (Xav_Functions::ImportTypeOfSource(code) == 0) continue;
            cboSource->AddItem(vb::NzStr(sources->Fields(QStringLiteral("ShortDescription")).Value()).trimmed());
            m_sourceCodes << code;
            m_sourceFilters << vb::NzStr(sources->Fields(QStringLiteral("CDPattern")).Value()).trimmed();
        }
        const int at = m_sourceCodes.indexOf(current);
        if (at >= 0) cboSource->ListIndex(at);
        txtFileLocation->Text(QString());
        // Adding: the name of the new data set is typed; refreshing: the
        // open data set's, shown only.
        lblDataSetName->Caption(intMode == 1 ? QStringLiteral("New Data Set :") : QStringLiteral("Data Set :"));
        txtDataSetName->Locked(intMode == 2);
        txtDataSetName->Text(intMode == 2 && xavora::g ? xavora::g->g_strCurrentDataSet : QString());
        return true;
    }
    Caption(QStringLiteral("Edit Client Details"));
    xavora::MainScreenClient f;
    if (xavora::MainScreenClientDetails(f)) {
        txtUniqueClientRef->Text(f.ref);
        txtName->Text(f.name);
        txtUID->Text(f.uid);
        txtBusName->Text(f.busName);
        txtHolding->Text(f.holding);
        txtTel1->Text(f.tel1);
        txtTel2->Text(f.tel2);
        txtCom1->Text(f.comment1);
        txtCom2->Text(f.comment2);
    }
    return true;
}

void frmVetNewRefresh::browseForFile()
{
    const int at = cboSource->ListIndex();
    if (at < 0) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Please choose the source of the farm's data."), forms::vbInformation,
                                      xavora::g->g_strProgName, this);
        return;
    }
    dlgFile->CancelError = true;
    dlgFile->DialogTitle = QStringLiteral("Find ") + cboSource->List(at) + QStringLiteral(" File");
    dlgFile->Filter = m_sourceFilters.value(at);
    dlgFile->FilterIndex = 1;
    dlgFile->Flags = 4096;   // the file must exist
    dlgFile->InitDir = os::appPath();
    dlgFile->FileName.clear();
    try {
        dlgFile->ShowOpen();
    } catch (const vb::Error& e) {
        if (e.Number() == 32755) return;   // cancelled
        throw;
    }
    txtFileLocation->Text(dlgFile->FileName);
}

bool frmVetNewRefresh::ProceedWithImport()
{
    auto tell = [this](const QString& text, forms::Control* where) {
        modResize::MsgBoxCenterOnForm(text, forms::vbExclamation, Caption(), this);
        if (where && Visible()) where->SetFocus();
        return false;
    };
    const int at = cboSource->ListIndex();
    if (at < 0) return tell(QStringLiteral("Please choose the source of the farm's data."), cboSource);
    const QString file = txtFileLocation->Text().trimmed();
    if (file.isEmpty()) return tell(QStringLiteral("Please choose the farm's file."), txtFileLocation);
    const QString name = txtDataSetName->Text().trimmed();
    if (m_intMode == 1 && name.isEmpty()) return tell(QStringLiteral("Please enter a name for the new Data Set."), txtDataSetName);

    Xav_Functions::ClientDataImport request;
    request.strSourceCode = m_sourceCodes.value(at);
    request.strFile = file;
    request.owner = this;
    request.progress = [this](const QString& major, const QString& minor) { UpdateProgress(major, minor); };
    UpdateProgress(QStringLiteral("Importing ") + os::fileName(file) + QStringLiteral("..."), QStringLiteral("Checking File"));
    QString why;
    const bool done = m_intMode == 1 ? Xav_Functions::AddNewClientData(name, request, &why)
                                     : Xav_Functions::RefreshClientData(request, &why);
    fraProgress->Visible(false);
    if (!done) {
        return tell((m_intMode == 1 ? QStringLiteral("The Data Set was not made.")
                                    : QStringLiteral("The Data Set was not refreshed.")) +
                        (why.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why),
                    txtFileLocation);
    }
    if (m_intMode == 1) m_strNewDataSet = name;
    m_cancelled = false;
    if (m_intMode == 2) xavora::RefreshMainScreen(false, false);
    Hide();
    return true;
}

void frmVetNewRefresh::UpdateProgress(const QString& strMajor, const QString& strMinor)
{
    lblProgressMajor->Caption(strMajor);
    lblProgressMinor->Caption(strMinor);
    fraProgress->Visible(true);
    Refresh();
    QCoreApplication::processEvents();
}
