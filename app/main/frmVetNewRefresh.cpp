/*
 * Runs one dialog in three modes: 1 imports a farm's file into a new data set, 2 refreshes the
 * open one and 3 shows the client's details for editing. SetUpParams has to come before the form
 * is shown; it sets the mode, swaps the frames and fills the boxes. In modes 1 and 2 the first
 * button goes to ProceedWithImport, which checks the entries and runs the import, whose callbacks
 * return to UpdateProgress, ShowStage and ShowQuality. The buttons hide the form and do not unload
 * it, so m_cancelled and the boxes can still be read afterwards.
 */
#include "app/main/frmVetNewRefresh.h"

#include "app/Globals.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/main/frmIntroEntry.h"
#include "app/startup/modDLLCore.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/ProgramLog.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/modResize.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The cattle the farm's file is imported into, and whose records are rated.
const QString kCattleStockType = QStringLiteral("B1");

// The cast gives null both when no object was made and when it is of another type; either way
// error 429, Visual Basic's "can't create object", is raised with the class name. Callers
// therefore never get a null pointer.
template <class T>
std::shared_ptr<T> libraryObject(const QString& strLibrary, const QString& strClass)
{
    auto object = std::dynamic_pointer_cast<T>(modDLLCore::CreateDLLObject(strLibrary, strClass));
    if (!object) vb::Raise(429, QStringLiteral("frmVetNewRefresh"), strClass);
    return object;
}

} // namespace

// Creates the controls of all three modes at once. The edit and import frames share the same
// place, so placeFor has to show just one of them.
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
    // Nine rows, 390 apart: the first box is at 300 and the last at 3420, ending at 3735 inside
    // the 3960 high frame. A further row would need a taller frame.
    int top = 300;
    for (const auto& r : rows) {
        // The label takes the box's name with its prefix changed, so txtName gets lblName.
        auto* lbl = Add<forms::Label>(QStringLiteral("lbl") + QString::fromLatin1(r.box).mid(3), fraEdit);
        lbl->Caption(QString::fromLatin1(r.label));
        lbl->Move(120, top + 45, 1200, 240);
        auto* txt = Add<forms::TextBox>(QString::fromLatin1(r.box), fraEdit);
        txt->Move(1440, top, 4140, 315);
        top += 390;
    }
    // The boxes are found again by the names in the table above, so a name changed there has to be
    // changed here too.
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
    txtDataSetName->MaxLength(Temp_Shared_Stuff::kDataSetNameMaxLength);
    dlgFile = Add<forms::CommonDialog>(QStringLiteral("dlgFile"));

    fraProgress = Add<forms::Frame>(QStringLiteral("fraProgress"));
    fraProgress->Move(120, 120, 5760, 900);
    fraProgress->Visible(false);
    lblProgressMajor = Add<forms::Label>(QStringLiteral("lblProgressMajor"), fraProgress);
    lblProgressMajor->Move(120, 240, 5520, 240);
    lblProgressMinor = Add<forms::Label>(QStringLiteral("lblProgressMinor"), fraProgress);
    lblProgressMinor->Move(120, 540, 5520, 240);
    // The import's stages, a bar standing over its name each, and the
    // quality gauges likewise; a gauge fills from the bottom.
    fraStages = Add<forms::Frame>(QStringLiteral("fraStages"));
    fraStages->Caption(QStringLiteral("Import Stages"));
    fraStages->Move(120, 2910, 5760, 2400);
    fraStages->Visible(false);
    const char* const stages[] = {"Reading File", "Checking Quality", "Animals", "Genealogy", "Events", "Recordings"};
    fraQuality = Add<forms::Frame>(QStringLiteral("fraQuality"));
    fraQuality->Caption(QStringLiteral("Data Quality"));
    fraQuality->Move(120, 5430, 5760, 2400);
    fraQuality->Visible(false);
    const char* const parts[] = {"Cow Nos", "Fertility", "Milk Rec", "Mastitis", "Mobility"};
    // Adds one bar and its caption and returns them through the last two references. Columns are
    // 930 wide: slot 0 starts at 120 and slot 5 at 4770, ending at 5700 inside the 5760 wide
    // frame. The bar is 360 wide and set in by 285, which centres it over its caption.
    auto column = [this](forms::Frame* frame, const QString& pic, const QString& lbl, int index, const QString& label,
                         int slot, forms::PictureBox*& box, forms::Label*& caption) {
        const double left = 120 + slot * 930;
        box = Add<forms::PictureBox>(pic, frame, index);
        // 1500 twips: each per cent of a bar a whole pixel.
        box->Move(left + 285, 300, 360, 1500);
        box->BorderStyle(0);
        box->BackColor(forms::RGB(255, 255, 255));
        box->TabStop(false);
        caption = Add<forms::Label>(lbl, frame, index);
        caption->Move(left, 1860, 930, 420);
        caption->Alignment(2);
        caption->WordWrap(true);
        caption->Caption(label);
    };
    const QString bar = QStringLiteral("picProgressBar"), stage = QStringLiteral("lblStage");
    for (int i = 0; i < 6; ++i)
        column(fraStages, bar, stage, i, QString::fromLatin1(stages[i]), i, picProgressBar[i], lblStage[i]);
    // The overall gauge takes slot 0, so the parts below start one slot further right than their
    // index.
    column(fraQuality, QStringLiteral("picQualityGraph"), QStringLiteral("lblQualityGraph"), -1,
           QStringLiteral("Overall Quality"), 0, picQualityGraph, lblQualityGraph);
    const QString part = QStringLiteral("PicQuality"), partLabel = QStringLiteral("lblQuality");
    for (int i = 0; i < 5; ++i)
        column(fraQuality, part, partLabel, i, QString::fromLatin1(parts[i]), i + 1, PicQuality[i], lblQuality[i]);
    // The drawing calls take six part graphs but only five parts have names. The sixth gets a box
    // of its own in the same slot as the fifth and stays hidden, so it never covers that one.
    column(fraQuality, part, partLabel, 5, QString(), 5, PicQuality[5], lblQuality[5]);
    PicQuality[5]->Visible(false);
    lblQuality[5]->Visible(false);
    // One graph object per picture box, replaced by every drawing.
    m_stageBars = libraryObject<cImport_Functions>(QStringLiteral("UlvAnimals.dll"), QStringLiteral("cImport_Functions"));
    m_gauges = libraryObject<cImport_Functions>(QStringLiteral("UlvAnimals.dll"), QStringLiteral("cImport_Functions"));
    // Ties a new graph object to its picture box. m_sgPB and m_sg follow the indexes of
    // picProgressBar and PicQuality, which must stay in step, as the drawing calls are given only
    // the graphs.
    auto graphOn = [](forms::PictureBox* box) {
        auto graph = libraryObject<clsSimpleGraphs>(QStringLiteral("UlvShared.dll"), QStringLiteral("clsSimpleGraphs"));
        graph->Receptor(box);
        return graph;
    };
    for (int i = 0; i < 6; ++i) {
        m_sgPB[i] = graphOn(picProgressBar[i]);
        m_sg[i] = graphOn(PicQuality[i]);
    }
    m_sgMain = graphOn(picQualityGraph);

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
    // While importing, the button does not close the form: ProceedWithImport leaves it open,
    // either for correction or to show the result. In edit mode it just accepts the boxes and
    // hides the form.
    cmdSave->Click = [this] {
        if (m_intMode == 1 || m_intMode == 2) {
            ProceedWithImport();
            return;
        }
        m_cancelled = false;
        Hide();
    };
    cmdCancel->Click = [this] {
        // Once the file is in, the button closes the screen on what it shows.
        if (!m_imported) m_cancelled = true;
        Hide();
    };
}

frmVetNewRefresh::~frmVetNewRefresh() = default;

// Arranges the one form for editing (mode 3) or importing (other modes). The progress panel starts
// hidden in both and appears with the first UpdateProgress.
void frmVetNewRefresh::placeFor(int intMode)
{
    const bool edit = intMode == 3;
    fraEdit->Visible(edit);
    fraImport->Visible(!edit);
    fraProgress->Visible(false);
    fraStages->Visible(!edit);
    fraQuality->Visible(!edit);
    // Editing: the progress panel is never shown over the boxes.  Importing:
    // it sits under the source and file, the stages and the gauges under it
    // and the buttons at the foot.
    const double buttonsTop = edit ? 4200 : 7950;
    // When importing, the panel runs from 1890 to 2790, between the import frame's end at 1770 and
    // the stages at 2910. The gauges end at 7830, just above the buttons at 7950.
    fraProgress->Move(120, edit ? 120 : 1890, 5760, 900);
    // The 600 leaves room for the 405 high buttons and a margin: 4800 in all for editing, 8550 for
    // importing.
    ScaleHeight(buttonsTop + 600);
    cmdSave->Top(buttonsTop);
    cmdCancel->Top(buttonsTop);
    cmdHelp->Top(buttonsTop);
    cmdSave->Caption(edit ? QStringLiteral("&Save") : QStringLiteral("&Proceed"));
}

// Returns false for a mode outside 1 to 3, before anything on the form is changed; otherwise true.
bool frmVetNewRefresh::SetUpParams(int& intMode)
{
    if (intMode < 1 || intMode > 3) return false;
    m_intMode = intMode;
    // Counts as cancelled until Save or a finished import says otherwise, so a form closed in some
    // other way is not taken as accepted.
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
        // A refresh offers the source the data set has on record. One trailing dollar sign is
        // dropped so that the value can match a code in the list: ABC$ is looked up as ABC.
        if (intMode == 2 && xavora::g_dbDataSet) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFXavDataSource FROM Control"),
                                                                      jet::dbOpenSnapshot);
            if (!rs->EOF_()) current = vb::NzStr(rs->Fields(0L).Value()).trimmed();
            rs->Close();
            if (current.endsWith(QLatin1Char('$'))) current.chop(1);
        }
        auto sources = xavora::pf->XavGetImportSourceADO(true);
        // MoveFirst raises an error on an empty recordset, so it is called only when BOF and EOF
        // are not both true.
        if (sources && !(sources->BOF_() && sources->EOF_())) sources->MoveFirst();
        for (; sources && !sources->EOF_(); sources->MoveNext()) {
            const QString code = vb::NzStr(sources->Fields(QStringLiteral("Code")).Value()).trimmed();
            // Sources without an import type are left out. The codes and file filters are added
            // only along with a list entry, so the three lists share one index, which
            // browseForFile and ProceedWithImport rely on.
            if (Xav_Functions::ImportTypeOfSource(code) == 0) continue;
            cboSource->AddItem(vb::NzStr(sources->Fields(QStringLiteral("ShortDescription")).Value()).trimmed());
            m_sourceCodes << code;
            m_sourceFilters << vb::NzStr(sources->Fields(QStringLiteral("CDPattern")).Value()).trimmed();
        }
        // A source that is not in the list gives -1, and no entry is chosen for the user.
        const int at = m_sourceCodes.indexOf(current);
        if (at >= 0) cboSource->ListIndex(at);
        txtFileLocation->Text(QString());
        // Adding: the name of the new data set is typed; refreshing: the
        // open data set's, shown only.
        lblDataSetName->Caption(intMode == 1 ? QStringLiteral("New Data Set :") : QStringLiteral("Data Set :"));
        txtDataSetName->Locked(intMode == 2);
        txtDataSetName->Text(intMode == 2 && xavora::g ? xavora::g->g_strCurrentDataSet : QString());
        // Comes after the captions and boxes are set. A failed rating is reported there and does
        // not stop the set-up, which still returns true.
        if (intMode == 2) rateOpenDataSet();
        return true;
    }
    Caption(QStringLiteral("Edit Client Details"));
    xavora::MainScreenClient f;
    // If the main screen gives no details the boxes are left as they are, and set-up still
    // succeeds.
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

// A source has to be chosen first, because the dialog's title and file filter both come from it.
void frmVetNewRefresh::browseForFile()
{
    const int at = cboSource->ListIndex();
    if (at < 0) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Please choose the source of the farm's data."), forms::vbInformation,
                                      xavora::g->g_strProgName, this);
        return;
    }
    // Makes a cancel raise error 32755, which the handler below turns into a plain return, so the
    // path already in the box is kept. Other errors go on to the caller.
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

// Checks the source, file and name in that order and stops at the first one wanting, with a
// message. Returns true only when the import has gone through; after false the form stays open for
// another try.
bool frmVetNewRefresh::ProceedWithImport()
{
    // Returns false in every case, so a check can show its message and leave in one statement.
    // Focus is moved only while the form is visible.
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
    // A name the data-set list cannot hold is refused before anything is
    // made, the box showing it set right.
    QString setRight;
    // An empty corrected name means that nothing usable was left: the box is emptied and the
    // general rule is shown. Otherwise the box shows the corrected name and the user has to press
    // Proceed again to accept it.
    if (m_intMode == 1 && !Temp_Shared_Stuff::ListableDataSetName(name, &setRight)) {
        txtDataSetName->Text(setRight);
        return tell(setRight.isEmpty() ? Temp_Shared_Stuff::DataSetNameRule()
                                       : Temp_Shared_Stuff::DataSetNameSetRight(name, setRight),
                    txtDataSetName);
    }

    // The callbacks capture this form, and the request itself is a local, so both are meant for
    // use during the import call only.
    Xav_Functions::ClientDataImport request;
    request.strSourceCode = m_sourceCodes.value(at);
    request.strFile = file;
    request.owner = this;
    request.progress = [this](const QString& major, const QString& minor) { UpdateProgress(major, minor); };
    request.stage = [this](int stage, int percent) { ShowStage(stage, percent); };
    request.quality = [this](const vb::Variant& quality, bool final) { ShowQuality(quality, final); };
    // Stages count from 1 and the array from 0, hence i + 1.
    for (int i = 0; i < 6; ++i)
        if (m_stagePercent[i] > 0) ShowStage(i + 1, 0);   // a file tried before starts again from nothing
    UpdateProgress(QStringLiteral("Importing ") + os::fileName(file) + QStringLiteral("..."), QStringLiteral("Checking File"));
    QString why;
    const bool done = m_intMode == 1 ? Xav_Functions::AddNewClientData(name, request, &why)
                                     : Xav_Functions::RefreshClientData(request, &why);
    // Hidden before the outcome is known; after a success showImportDone brings it back with the
    // closing text.
    fraProgress->Visible(false);
    if (!done) {
        return tell((m_intMode == 1 ? QStringLiteral("The Data Set was not made.")
                                    : QStringLiteral("The Data Set was not refreshed.")) +
                        (why.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why),
                    txtFileLocation);
    }
    // The new name is kept only after a successful add, so it stays empty after a failure and in a
    // refresh.
    if (m_intMode == 1) m_strNewDataSet = name;
    m_cancelled = false;
    // A refresh has changed the open data set, so the main screen behind this form is brought up
    // to date too.
    if (m_intMode == 2) xavora::RefreshMainScreen(false, false);
    showImportDone(file);
    return true;
}

void frmVetNewRefresh::showImportDone(const QString& strFile)
{
    // Every stage has run: a stage that had nothing to do fills at once.
    for (int i = 0; i < 6; ++i) {
        if (m_stagePercent[i] >= 100) continue;
        // A stage left at, say, 40 is drawn at 0 and then at 100; one already at 100 is not drawn
        // again.
        ShowStage(i + 1, 0);
        ShowStage(i + 1, 100);
    }
    m_imported = true;
    UpdateProgress(QStringLiteral("Imported ") + os::fileName(strFile),
                   m_intMode == 1 ? QStringLiteral("The new Data Set is ready.") : QStringLiteral("The Data Set is up to date."));
    // The source and Proceed are disabled so that the same file is not imported a second time;
    // only Close and Help are left to press.
    fraImport->Enabled(false);
    cmdSave->Enabled(false);
    cmdCancel->Caption(QStringLiteral("&Close"));
    if (Visible()) cmdCancel->SetFocus();
}

// Draws one stage's bar. A stage outside 1 to 6 is ignored, and the percentage is held within 0 to
// 100, so 130 is drawn as 100 and -5 as 0.
void frmVetNewRefresh::ShowStage(int intStage, int intPercent)
{
    if (intStage < 1 || intStage > 6) return;
    const int i = intStage - 1;
    const int percent = std::clamp(intPercent, 0, 100);
    try {
        m_stageBars->updateQualityGraph(*this, m_sgPB[i], static_cast<std::int16_t>(percent), true, false);
        // Recorded only once the bar has been drawn, so after a drawing error StagePercent still
        // gives the last value shown.
        m_stagePercent[i] = percent;
    } catch (const vb::Error& e) {
        // A bar that cannot be drawn does not stop the import.
        ProgramLog::Write(QStringLiteral("Import stage bar not drawn: ") + e.Description());
    }
}

// Gives the quality figures of the last final call that was drawn. Before that it refers to a
// static empty variant, so the returned reference is valid either way.
const vb::Variant& frmVetNewRefresh::QualityShown() const
{
    static const vb::Variant none;
    return m_qualityShown ? *m_qualityShown : none;
}

// Gives -1 for a stage outside 1 to 6, which no real percentage can be.
int frmVetNewRefresh::StagePercent(int intStage) const
{
    return intStage >= 1 && intStage <= 6 ? m_stagePercent[intStage - 1] : -1;
}

// Redraws the overall gauge and its parts as the import reports them. A drawing error is logged
// and goes no further, so it cannot break off the import that made the call.
void frmVetNewRefresh::ShowQuality(const vb::Variant& vntQuality, bool bFinalCall)
{
    try {
        m_gauges->UpdateMainQuality(*this, vntQuality, bFinalCall, m_sgMain, m_sg[0], m_sg[1], m_sg[2], m_sg[3],
                                    m_sg[4], m_sg[5]);
        // Interim figures are drawn but not kept; a copy is made only of the final ones, and only
        // if drawing them succeeded.
        if (bFinalCall) m_qualityShown = std::make_unique<vb::Variant>(vntQuality);
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Data quality gauges not drawn: ") + e.Description());
    }
}

// "Refresh Data": how complete the open data set's records of the last two
// years are, before anything is imported.
void frmVetNewRefresh::rateOpenDataSet()
{
    // With no data set open there is nothing to rate, and the gauges are left as they are.
    if (!xavora::g_dbDataSet) return;
    try {
        // The stock type goes in as its number, B1 giving 1. The last five stage bars are passed
        // along with the gauges; the first, Reading File, is not.
        m_gauges->GetQualityOfCurrentData(*this, kCattleStockType.mid(1).toInt(), 6, m_sgPB[1], m_sgPB[2], m_sgPB[3],
                                          m_sgPB[4], m_sgPB[5], m_sgMain, m_sg[0], m_sg[1], m_sg[2], m_sg[3], m_sg[4],
                                          m_sg[5]);
    } catch (const vb::Error& e) {
        // Unlike a drawing error during an import, this one is also shown to the user, as the
        // gauges would otherwise stand without a rating and without a reason.
        ProgramLog::Write(QStringLiteral("Data quality not rated: ") + e.Description());
        modResize::MsgBoxCenterOnForm(QStringLiteral("The quality of the Data Set's records could not be rated.\r\n\r\n") +
                                          e.Description(),
                                      forms::vbExclamation, Caption(), this);
    }
}

// Sets both lines and shows the panel if it was hidden, so callers need not show it first.
void frmVetNewRefresh::UpdateProgress(const QString& strMajor, const QString& strMinor)
{
    lblProgressMajor->Caption(strMajor);
    lblProgressMinor->Caption(strMinor);
    fraProgress->Visible(true);
    // The import runs inside the button's click, so the form would not be repainted until it
    // ended; repainting and handling waiting events here lets the new text appear at once.
    Refresh();
    QCoreApplication::processEvents();
}
