// Leaving the report screen: Exit, the form's keys, the "?" button, the
// warning timer and the unload, which closes every recordset the screen and
// its report object hold and hands control back to the main screen.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/ui/Resizer.h"
#include "app/ui/Screen_Handling.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

namespace {

// The help page of the "?" button beside the event criteria.
constexpr long kExtraHelpContext = 876;

// Close is called only when RSExistsNew confirms the recordset, but the reset runs either way, so
// the pointer passed in is null afterwards. It is taken by reference because the member itself has
// to be emptied, not a copy of it.
void closeDAO(jet::RecordsetPtr& rs)
{
    if (xavora::DAO_ADO->RSExistsNew(rs)) rs->Close();
    rs.reset();
}

void closeADO(std::shared_ptr<jet::ado::Recordset>& rs)
{
    if (xavora::DAO_ADO->RSADOExistsNew(rs)) rs->Close();
    rs.reset();
}

} // namespace

void frmGenericAniReport::cmdAbandon_Click()
{
    // A false result from ReturnFromDrillDown leaves the screen open, so one press of the button
    // does not always end the form.
    if (ReturnFromDrillDown()) forms::Unload(*this);
}

void frmGenericAniReport::Form_KeyDown(int& KeyCode, int Shift)
{
    // This runs before any key is dealt with and does not return, so the Shift state is stored for
    // every key pressed on the GRAPH tab of LCSR, including the keys handled below.
    if (m_Reports && m_Reports->m_strRpt == QLatin1String("LCSR")) {
        forms::Tab* tab = tabRptView->SelectedItem();
        if (tab && tab->Key() == QLatin1String("GRAPH")) m_intChartShift = Shift;
    }
    if (KeyCode == 117) {   // F6: ages in days or months
        // KeyCode is a reference, so zeroing it tells the caller that the key has been used up.
        // Each handled key below does the same.
        KeyCode = 0;
        bool keep = false;
        SwitchAH(keep);
        return;
    }
    if (KeyCode == 120) {   // F9: to the grid
        KeyCode = 0;
        if (msgReport->Visible() && msgReport->Enabled()) msgReport->SetFocus();
        else if (flexReport->Visible() && flexReport->Enabled()) flexReport->SetFocus();
        return;
    }
    if (KeyCode == 126) {   // the program's help key
        Shared_Functions::ShowHelpPage(this, HelpContextID());
        KeyCode = 0;
        return;
    }
    // The active control is passed along so that the answer can depend on where the focus is.
    // Setting the button's value to true stands for pressing it, so the key takes the same path as
    // Exit, including the drill-down test in cmdAbandon_Click.
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        KeyCode = 0;
        cmdAbandon->Value(true);
    }
}

void frmGenericAniReport::cmdExtraHelp_Click()
{
    Shared_Functions::ShowHelpPage(this, kExtraHelpContext);
}

void frmGenericAniReport::tmrFertIndWarn_Timer()
{
    // The interval is chosen after the toggle, so it belongs to the state just entered: the label
    // stays visible for 1500 ms and hidden for 400 ms, a cycle of 1.9 seconds.
    lblFertIndWarn->Visible(!lblFertIndWarn->Visible());
    tmrFertIndWarn->Interval(lblFertIndWarn->Visible() ? 1500 : 400);
}

// The order matters here: settings are read from the controls first, then the recordsets are
// closed, then the wrappers go, and m_Reports is dropped near the end because the steps before it
// still use it. Cancel is ignored, so nothing in this handler refuses the unload.
void frmGenericAniReport::Form_Unload(int& /*Cancel*/)
{
    auto& g = *xavora::g;
    m_blnClosing = true;
    // The code is copied once, with an empty string standing in when there is no report object. In
    // that case none of the code-specific branches below runs.
    const QString code = m_Reports ? m_Reports->m_strRpt : QString();
    if (code == QLatin1String("LREC")) {
        g.strLastForm = Name() + QStringLiteral("-LREC");
    } else if (code == QLatin1String("JFTD")) {
        m_blnDrillDownFlag = true;
        g.g_dicDrillDownData = nullptr;
    } else if (code == QLatin1String("HHA")) {
        // The days on farm of every animal, built for the run, go with it;
        // the next run builds them again.
        g.g_dicDaysOnFarm = std::make_shared<vb::Dictionary>();
    }
    if (fobjResizer) fobjResizer->Kill();
    fobjResizer.reset();
    // These entries are saved while the controls still hold them: the date of dtpEvent2 and the
    // texts of txtEvent2 and txtEvent3 each go to a parameter field of their own.
    if (code == QLatin1String("FIND")) {
        auto& pf = *xavora::pf;
        pf.Add_Amend_Parameter_Field(QStringLiteral("BMFISeasonStart"), vb::NzStr(dtpEvent2->Value()));
        pf.Add_Amend_Parameter_Field(QStringLiteral("BMFIServiceHold"), txtEvent2->Text());
        pf.Add_Amend_Parameter_Field(QStringLiteral("BMFIICRate"), txtEvent3->Text());
    }

    closeDAO(m_rsAnimals);
    if (m_Reports) {
        closeDAO(m_Reports->m_rsRptData);
        closeDAO(m_Reports->m_rsRptData2);
        closeADO(m_Reports->m_rsADORptData);
        closeADO(m_Reports->m_rsADORptData1);
        closeADO(m_Reports->m_rsADORptData2);
    }
    // The lists hold addresses of the members, so the close functions empty the members
    // themselves. A list of the pointers would copy them and leave the form still holding each
    // recordset.
    for (jet::RecordsetPtr* rs : {&m_rsStockTypes, &m_rsGroups, &m_rsBreeds, &m_rsEvents}) closeDAO(*rs);
    for (std::shared_ptr<jet::ado::Recordset>* rs :
         {&m_rsADOEvent1, &m_rsADOEvent2, &m_rsADOEvent3, &m_rsSex, &m_rsStatus, &m_rsLactNo, &m_rsLesionTypes,
          &m_rsGraphModes, &m_rsGraphModes2, &m_rsAllRecordingDates})
        closeADO(*rs);

    for (auto* w : {&ulvcboType, &ulvcboRType, &ulvcboPhysGroup, &ulvcboRPhysGroup, &ulvcboBreed, &ulvcboRBreed,
                    &ulvcboGenMale, &ulvcboSex, &ulvcboRSex, &ulvcboStatus, &ulvcboAge, &ulvcboWeight,
                    &ulvcboLactNo, &ulvcboEvent1, &ulvcboEvent2, &ulvcboADOEvent1, &ulvcboADOEvent2,
                    &ulvcboADOEvent3, &ulvcboADOEvent4, &ulvcboPMBCriteria1, &ulvcboPMBCriteria2,
                    &ulvcboPMBCriteria3, &ulvcboPMBCriteria4, &ulvcboPMBCriteria5, &ulvcboParameter,
                    &ulvcboParameter1})
        w->reset();
    for (auto* w : {&ulvchkLastCalved, &ulvchkShowLast6WeeksOnly, &ulvchkDOB, &ulvchkUseDate, &ulvchkUseDate1,
                    &ulvchkUseDate2, &ulvchkEvent1, &ulvchkEvent2, &ulvchkEvent3, &ulvchkEvent4, &ulvchkPMBCriteria,
                    &ulvchkPMBUseDates, &ulvchkVALDetailed, &ulvchkVALMedication, &ulvchkVALFertility})
        w->reset();
    for (auto* w : {&ulvdtpLCFrom, &ulvdtpLCTo, &ulvdtpDoBFrom, &ulvdtpFrom, &ulvdtpTo, &ulvdtpFrom1, &ulvdtpTo1,
                    &ulvdtpFrom2, &ulvdtpTo2, &ulvdtpEvent1, &ulvdtpEvent2, &ulvdtpPMBCriteriaFrom,
                    &ulvdtpPMBCriteriaTo, &ulvdtpVALDate})
        w->reset();
    for (auto* w : {&ulvtxtEvent1, &ulvtxtEvent2, &ulvtxtEvent3, &ulvtxtPMBCriteria1, &ulvtxtPMBCriteria2,
                    &ulvtxtVALNSB, &ulvtxtVALPoNCFrom, &ulvtxtVALPoNCTo, &ulvtxtVALPrNCFrom, &ulvtxtVALPrNCTo,
                    &ulvtxtVALS2PD, &ulvtxtVALVWP, &ulvtxtVALMedInLast, &ulvtxtVALRemainOnRpt, &ulvtxtHHALag,
                    &ulvtxtHHATarget})
        w->reset();
    for (auto* w : {&ulvcmdHelp, &ulvcmdAbandon, &ulvcmdPrint, &ulvcmdDelete, &ulvcmdCommit, &ulvcmdMastitisToggle,
                    &ulvcmdGraphBack, &ulvcmdGraphForward, &ulvcmdDateBack, &ulvcmdDateForward, &ulvcmdPMBToggle})
        w->reset();
    ulvmsgReport.reset();
    ulvflexReport.reset();
    ulvflexReport1.reset();
    for (vb::DictionaryPtr* d : {&m_dicReportData, &m_dicReportData1, &m_dicReportData2, &m_dicVWPDates,
                                 &m_dicFailedDates, &m_dicDrillDown, &m_dicParameterOne})
        d->reset();
    m_dicAnimalStageScores.reset();   // the score analyses' stage scores and score records

    g.ValidationObjList = nullptr;
    // The name is cleared only when it is this form's own, so a validation list set up by another
    // screen stays in force.
    if (g.strCurValidationList == Name()) g.strCurValidationList.clear();
    tmrFertIndWarn->Enabled(false);
    // A screen opened with the tag FRM_VET_EMED does not bring the main screen back.
    if (m_strCallerTag != QLatin1String("FRM_VET_EMED")) {
        Screen_Handling::ReturnToMainScreen(*this);
    }

    KeepTitleForTerminate();
    // The report object's pointers to this form and its two grids are cleared before the reset, so
    // if something else still holds the object it is not left pointing at a form that is going
    // away.
    if (m_Reports) {
        m_Reports->frmWorking = nullptr;
        m_Reports->m_flexReport = nullptr;
        m_Reports->m_msgReport = nullptr;
    }
    m_Reports.reset();
    m_AniReports.reset();
    m_ReportsHelper.reset();
    m_blnReportObjects = false;
}
