// The individual animal record: its controls, the set-up for an animal, the
// details panel, the status summary, the warning line, days or months, moving
// to a parent or offspring and back, and closing.
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniSelectEntry.h"
#include "app/animals/frmAniRecord_Impl.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/startup/VarSet.h"
#include "app/ui/API_Calls.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <functional>

using namespace frmAniRecordDetail;

namespace frmAniRecordDetail {

QString VStr(const vb::Variant& v) { return vb::NzStr(v); }

// Looks a code up by walking the recordset from its first record, comparing trimmed text without
// regard to case, so "b " finds "B". On a match strOther, if given, receives the other field
// untrimmed and the recordset stays on that record. On a miss, a null or empty recordset, or a
// database error, the result is false and strOther keeps whatever it held, so callers must test
// the result before using it.
bool ListHolds(const jet::RecordsetPtr& rs, const QString& strField, const QString& strValue, QString* strOther,
               const QString& strOtherField)
{
    if (!rs) return false;
    try {
        // Both ends at once means no records at all; MoveFirst needs at least one record, so the
        // empty list leaves here.
        if (rs->EOF_() && rs->BOF_()) return false;
        rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            if (VStr(rs->Fields(strField).Value()).trimmed().compare(strValue.trimmed(), Qt::CaseInsensitive) == 0) {
                if (strOther) *strOther = VStr(rs->Fields(strOtherField).Value());
                return true;
            }
        }
    } catch (const vb::Error&) {
    }
    return false;
}

// The position is in twips relative to the container, not the form. The label is returned so that
// the caller can store it in a member or change its colour, font or alignment.
forms::Label* AddLabel(forms::Form& f, const QString& name, forms::Control* in, const QString& caption, double l,
                       double t, double w, double h, int index)
{
    auto* lbl = f.Add<forms::Label>(name, in, index);
    lbl->Caption(caption);
    lbl->Move(l, t, w, h);
    return lbl;
}

} // namespace frmAniRecordDetail

namespace {

// The report object's way to the record: the wrapper of the Johne's figures
// grid by its name.
class RecordReportEvents : public CReportsEvents {
public:
    // The wrapper is fetched through a function on each request instead of being stored, so this
    // object can be made before the wrapper exists.
    explicit RecordReportEvents(std::function<ulvHGrid*()> graphData) : m_graphData(std::move(graphData)) {}
    // Answers only for the one grid name; another name, or a grid with no wrapper yet, gives null.
    // The returned pointer is to a member of this object, so it is valid only as long as this
    // object lives, and the next successful call wraps again in the same place.
    CReportsGridWrapper* Helper_GridWrapper(const QString& strName) override
    {
        ulvHGrid* w = strName == QLatin1String("ulvflexGraphData") ? m_graphData() : nullptr;
        if (!w) return nullptr;
        m_wrapper.wrap(w);
        return &m_wrapper;
    }

private:
    std::function<ulvHGrid*()> m_graphData;
    CReportsGridWrapperOf<ulvHGrid> m_wrapper;
};


// A Left value far off the form's left edge. Frames parked there keep their controls and contents
// but cannot be seen. It must stay negative, because the breeding value boxes test Left() >= 0 to
// tell whether their frame is on the form.
constexpr double kOffForm = -20000000;

} // namespace

// The controls are made before the form events are hooked, so a handler such as Form_Resize or
// Form_KeyDown does not run against control members that are still unset.
frmAniRecord::frmAniRecord() : forms::Form(QStringLiteral("frmAniRecord")), d(std::make_unique<Impl>())
{
    Caption(QStringLiteral("Individual Animal Record"));
    BorderStyle(forms::vbSizable);
    // With the preview on, Form_KeyDown sees keys before the focused control does; Escape, F6 and
    // Ctrl+O depend on it.
    KeyPreview(true);
    createControls();
    Load = [this] { Form_Load(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Activate = [this] { Form_Activate(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    Resize = [this] { Form_Resize(); };
}

// The timer is stopped first because its handler uses lblWarn and tmrWarn through this form. The
// log is written only if the global object still exists, as the form may be destroyed late in the
// shutdown.
frmAniRecord::~frmAniRecord()
{
    if (tmrWarn) tmrWarn->Enabled(false);
    if (xavora::pf) xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmAniRecord Terminated"));
}

// Builds each control in code, in twips, on a design area of 11520 by 8280. Several controls share
// one place on purpose and later code shows one of them at a time, so moving one means moving its
// partner too. Handlers that capture a control are attached once that control exists.
void frmAniRecord::createControls()
{
    // The same width and height are handed to the resizer in Form_Load as the design size, so the
    // two pairs of numbers must be changed together.
    ScaleWidth(11520);
    ScaleHeight(8280);

    // ---- Details panel
    fraAniDetail = Add<forms::Frame>(QStringLiteral("fraAniDetail"));
    fraAniDetail->Move(60, 0, 11400, 2190);
    lblEarTag = AddLabel(*this, QStringLiteral("lblEarTag"), fraAniDetail, QStringLiteral("EarTag"), 120, 270, 780, 255);
    txtEarTag = Add<forms::TextBox>(QStringLiteral("txtEarTag"), fraAniDetail);
    txtEarTag->Move(900, 240, 1800, 285);
    lblInvalidEarTag = AddLabel(*this, QStringLiteral("lblInvalidEarTag"), fraAniDetail, QStringLiteral("*INVALID*"),
                                900, 20, 1800, 220);
    lblInvalidEarTag->ForeColor(forms::vbRed);
    lblInvalidEarTag->Visible(false);
    lblCode = AddLabel(*this, QStringLiteral("lblCode"), fraAniDetail, QStringLiteral("Code"), 2820, 270, 480, 255);
    txtCode = Add<forms::TextBox>(QStringLiteral("txtCode"), fraAniDetail);
    txtCode->Move(3300, 240, 900, 285);
    lblEID = AddLabel(*this, QStringLiteral("lblEID"), fraAniDetail, QStringLiteral("EID"), 4320, 270, 380, 255);
    txtEID = Add<forms::TextBox>(QStringLiteral("txtEID"), fraAniDetail);
    txtEID->Move(4700, 240, 1700, 285);
    lblInvalidEID = AddLabel(*this, QStringLiteral("lblInvalidEID"), fraAniDetail, QStringLiteral("*INVALID*"), 4700,
                             20, 1700, 220);
    lblInvalidEID->ForeColor(forms::vbRed);
    lblInvalidEID->Visible(false);

    lblDOB = AddLabel(*this, QStringLiteral("lblDOB"), fraAniDetail, QStringLiteral("D.O.B."), 120, 660, 780, 255);
    dtpDOB = Add<forms::DTPicker>(QStringLiteral("dtpDOB"), fraAniDetail);
    dtpDOB->Move(900, 630, 1400, 285);
    // The cover lies exactly over the date picker. For a reference animal the picker is hidden and
    // this blank box shown in its place.
    picDOBCover = Add<forms::PictureBox>(QStringLiteral("picDOBCover"), fraAniDetail);
    picDOBCover->Move(900, 630, 1400, 285);
    picDOBCover->Visible(false);
    lblSex = AddLabel(*this, QStringLiteral("lblSex"), fraAniDetail, QStringLiteral("Sex"), 2400, 660, 420, 255);
    dbcboSex = Add<forms::ComboBox>(QStringLiteral("dbcboSex"), fraAniDetail);
    dbcboSex->Move(2820, 630, 1500, 285);
    lblBreed = AddLabel(*this, QStringLiteral("lblBreed"), fraAniDetail, QStringLiteral("Breed"), 4340, 660, 560, 255);
    dbcboBreed = Add<forms::ComboBox>(QStringLiteral("dbcboBreed"), fraAniDetail);
    dbcboBreed->Move(4900, 630, 1500, 285);
    // This list has the same place as dbcboBreed. m_blnSheep decides which of the two is filled
    // and shown: this one for sheep and goats, the other for the rest.
    cboISBreed = Add<forms::ComboBox>(QStringLiteral("cboISBreed"), fraAniDetail);
    cboISBreed->Move(4900, 630, 1500, 285);
    cboISBreed->Visible(false);

    lblGroup = AddLabel(*this, QStringLiteral("lblGroup"), fraAniDetail, QStringLiteral("Group"), 120, 1050, 780, 255);
    txtGroup = Add<forms::TextBox>(QStringLiteral("txtGroup"), fraAniDetail);
    txtGroup->Move(900, 1020, 1800, 285);
    cmdGroup = Add<forms::CommandButton>(QStringLiteral("cmdGroup"), fraAniDetail);
    cmdGroup->Caption(QStringLiteral("..."));
    cmdGroup->Move(2720, 1020, 300, 285);
    lblComment = AddLabel(*this, QStringLiteral("lblComment"), fraAniDetail, QStringLiteral("Comment"), 3060, 1050,
                          840, 255);
    txtComment = Add<forms::TextBox>(QStringLiteral("txtComment"), fraAniDetail);
    txtComment->Move(3900, 1020, 2500, 285);

    lblColour = AddLabel(*this, QStringLiteral("lblColour"), fraAniDetail, QStringLiteral("Colour"), 120, 1440, 780,
                         255);
    dbcboColour = Add<forms::ComboBox>(QStringLiteral("dbcboColour"), fraAniDetail);
    dbcboColour->Move(900, 1410, 1800, 285);
    lblHealthStatus = AddLabel(*this, QStringLiteral("lblHealthStatus"), fraAniDetail, QStringLiteral("Health Status"),
                               2820, 1440, 1080, 255);
    txtHealthStatus = Add<forms::TextBox>(QStringLiteral("txtHealthStatus"), fraAniDetail);
    txtHealthStatus->Move(3900, 1410, 800, 285);
    txtCondition = Add<forms::TextBox>(QStringLiteral("txtCondition"), fraAniDetail);
    txtCondition->Move(4900, 1410, 800, 285);
    txtCondition->Visible(false);

    // Figures: number of calvings or weight, gain or condition, daily gain or PIN.
    for (int i = 0; i < 10; ++i) {
        picAniDetail[i] = Add<forms::PictureBox>(QStringLiteral("picAniDetail"), fraAniDetail, i);
        picAniDetail[i]->BorderStyle(1);
        picAniDetail[i]->BackColor(forms::vbButtonFace);
    }
    // Places a numbered box and puts a centred label inside it, 30 twips in from each side, hence
    // w - 60. Because the label belongs to the box, later code moves or hides a figure by its box
    // alone.
    auto figure = [this](int pic, const QString& name, double l, double t, double w) {
        picAniDetail[pic]->Move(l, t, w, 285);
        auto* lbl = AddLabel(*this, name, picAniDetail[pic], QString(), 30, 15, w - 60, 240);
        lbl->Alignment(2);
        return lbl;
    };
    lblLactWeight = AddLabel(*this, QStringLiteral("lblLactWeight"), fraAniDetail, QStringLiteral("Weight"), 6480, 660,
                             600, 255);
    lblLactWeightUnit = AddLabel(*this, QStringLiteral("lblLactWeightUnit"), fraAniDetail, QString(), 8180, 660, 500,
                                 255);
    lblCurWeight = figure(8, QStringLiteral("lblCurWeight"), 7080, 630, 1075);
    lblGainCondition = AddLabel(*this, QStringLiteral("lblGainCondition"), fraAniDetail, QStringLiteral("Gain"), 6480,
                                1050, 600, 255);
    lblGainConditionUnit = AddLabel(*this, QStringLiteral("lblGainConditionUnit"), fraAniDetail, QString(), 8180, 1050,
                                    500, 255);
    lblWeightGain = figure(7, QStringLiteral("lblWeightGain"), 7080, 1020, 1075);
    lblDLWGPin = AddLabel(*this, QStringLiteral("lblDLWGPin"), fraAniDetail, QStringLiteral("DLWG"), 6480, 1440, 600,
                          255);
    lblDLWGPinUnit = AddLabel(*this, QStringLiteral("lblDLWGPinUnit"), fraAniDetail, QString(), 8180, 1440, 580, 255);
    lblDLWG = figure(6, QStringLiteral("lblDLWG"), 7080, 1410, 1075);
    // Shares its place with box 6, the daily gain. setLabelsForKind shows the PIN for kind D and
    // the gain for kind W, and neither for kinds S and E.
    txtPinNo = Add<forms::TextBox>(QStringLiteral("txtPinNo"), fraAniDetail);
    txtPinNo->Move(7080, 1410, 1075, 285);
    txtPinNo->Visible(false);

    lblStatusCaption = AddLabel(*this, QStringLiteral("lblStatusCaption"), fraAniDetail, QStringLiteral("Status"),
                                8760, 270, 900, 255);
    lblStatus = figure(0, QStringLiteral("lblStatus"), 9700, 240, 1580);
    lblStatus->FontBold(true);
    // "Age (Months)" takes the room from the unit label's end to its box.
    lblAgeCaption = AddLabel(*this, QStringLiteral("lblAgeCaption"), fraAniDetail, QStringLiteral("Age"), 8700, 660,
                             330, 255);
    // Element 0 of the unit labels stands beside the age; elements 1 to 3 stand beside the three
    // location figures. ShowDaysOrMonths writes to the whole array, so all four must exist before
    // it runs.
    lblDayMonth[0] = AddLabel(*this, QStringLiteral("lblDayMonth"), fraAniDetail, QStringLiteral("(Days)"), 9040, 660,
                              660, 255, 0);
    lblAge = figure(1, QStringLiteral("lblAge"), 9700, 630, 1580);
    lblCID = AddLabel(*this, QStringLiteral("lblCID"), fraAniDetail, QStringLiteral("CID Status"), 8760, 1050, 940,
                      255);
    lblCIDStatus = figure(2, QStringLiteral("lblCIDStatus"), 9700, 1020, 1580);
    // The box's back colour is the Johne's status colour: the text stands on it.
    lblCIDStatus->BackStyle(0);
    Label12 = AddLabel(*this, QStringLiteral("Label12"), fraAniDetail, QStringLiteral("Filing ID"), 8760, 1440, 900,
                       255);
    lblFilingID = figure(9, QStringLiteral("lblFilingID"), 9700, 1410, 1580);

    lblWarn = AddLabel(*this, QStringLiteral("lblWarn"), nullptr, QString(), 120, 2220, 5220, 255);
    lblWarn->ForeColor(forms::vbRed);
    lblWarn->FontBold(true);
    tmrWarn = Add<forms::Timer>(QStringLiteral("tmrWarn"));
    tmrWarn->Interval(750);
    tmrWarn->Enabled(false);
    // Each tick flips the warning and then sets the time to the next flip: shown for 1500 ms,
    // hidden for 400 ms. The first flip comes 750 ms after the start, so a new warning is hidden
    // once soon after it appears and then settles into the longer rhythm.
    tmrWarn->OnTimer = [this] {
        lblWarn->Visible(!lblWarn->Visible());
        tmrWarn->Interval(lblWarn->Visible() ? 1500 : 400);
    };

    // ---- Tab strip and history grid
    tabRecords = Add<forms::TabStrip>(QStringLiteral("tabRecords"));
    tabRecords->Move(60, 2520, 11400, 5040);
    tabRecords->Click = [this] { tabRecords_Click(); };
    fraRecords = Add<forms::Frame>(QStringLiteral("fraRecords"));
    fraRecords->Move(85, 2880, 11325, 4620);
    flexHealth = Add<forms::HFlexGrid>(QStringLiteral("flexHealth"), fraRecords);
    flexHealth->Move(60, 240, 11205, 4320);
    flexHealth->DblClick = [this] { flexHealth_DblClick(); };
    flexHealth->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == 13) flexHealth_DblClick();
    };
    flexReport = Add<forms::HFlexGrid>(QStringLiteral("flexReport"));
    flexReport1 = Add<forms::HFlexGrid>(QStringLiteral("flexReport1"));
    flexReport2 = Add<forms::HFlexGrid>(QStringLiteral("flexReport2"));
    // The three report grids are both hidden and parked off the form.
    for (auto* g : {flexReport, flexReport1, flexReport2}) {
        g->Move(kOffForm, 0, 11205, 3000);
        g->Visible(false);
    }

    fraMoveFigures = Add<forms::Frame>(QStringLiteral("fraMoveFigures"));
    fraMoveFigures->Move(8400, 2880, 3010, 4620);
    fraMoveFigures->Visible(false);
    rtbAddress = Add<forms::RichTextBox>(QStringLiteral("rtbAddress"), fraMoveFigures);
    rtbAddress->Move(60, 240, 2890, 2900);
    const QString dayCaptions[3] = {QStringLiteral("At Location"), QStringLiteral("On Holding"),
                                    QStringLiteral("On Farm")};
    forms::Label** dayLabels[3] = {&lblOnAddTime, &lblOnHoldTime, &lblOnFarmTime};
    const QString dayNames[3] = {QStringLiteral("lblOnAddTime"), QStringLiteral("lblOnHoldTime"),
                                 QStringLiteral("lblOnFarmTime")};
    // Each turn builds one row of caption, unit label and figure box, 420 twips apart, with tops
    // at 3240, 3660 and 4080. The index shifts matter: row i uses unit label i + 1, since 0
    // belongs to the age, and box 3 + i.
    for (int i = 0; i < 3; ++i) {
        const double top = 3240 + i * 420;
        AddLabel(*this, QStringLiteral("lblDaysCaption"), fraMoveFigures, dayCaptions[i], 60, top + 30, 1000, 255, i);
        lblDayMonth[i + 1] = AddLabel(*this, QStringLiteral("lblDayMonth"), fraMoveFigures, QStringLiteral("(Days)"),
                                      1060, top + 30, 700, 255, i + 1);
        // The box was created in the details panel, so it is given its new container before it is
        // moved; the coordinates that follow are meant relative to fraMoveFigures.
        picAniDetail[3 + i]->Container(fraMoveFigures);
        picAniDetail[3 + i]->Move(1800, top, 1100, 285);
        *dayLabels[i] = AddLabel(*this, dayNames[i], picAniDetail[3 + i], QString(), 30, 15, 1040, 240);
        (*dayLabels[i])->Alignment(2);
    }

    // ---- Genealogy
    fraPedigree = Add<forms::Frame>(QStringLiteral("fraPedigree"));
    // Parked and disabled, so that its controls cannot take the focus by keyboard while the frame
    // is out of sight.
    fraPedigree->Move(kOffForm, 2880, 11325, 4620);
    fraPedigree->Enabled(false);
    picPedOverview = Add<forms::PictureBox>(QStringLiteral("picPedOverview"), fraPedigree);
    picPedOverview->Move(60, 240, 11205, 4320);
    // One row of the table describes a pedigree pane: addresses of the members to fill, the
    // control names and the position. The double pointers let the loop below set the members
    // themselves. A new pane needs only a new row, plus its entry in the focus list at the end of
    // this method.
    struct PaneDef {
        forms::PictureBox** pic;
        const char* name;
        forms::Label** tag;
        const char* tagName;
        forms::Label** pedName;
        const char* nameName;
        forms::Label** pedNo;
        const char* noName;
        double l, t;
    };
    // The panes run in three columns by generation: the animal at left 120, its sire, dam and
    // surrogate dam at 3800, and the four grandparents at 7500.
    const PaneDef panes[] = {
        {&picAniPed, "picAniPed", &lblPedEarTag, "lblPedEarTag", &lblpedname, "lblpedname", &lblPedNo, "lblPedNo",
         120, 1600},
        {&picSirePed, "picSirePed", &lblSPedEarTag, "lblSPedEarTag", &lblSPedName, "lblSPedName", &lblSPedNo,
         "lblSPedNo", 3800, 480},
        {&picDamPed, "picDamPed", &lblDPedEarTag, "lblDPedEarTag", &lblDPedName, "lblDPedName", &lblDPedNo,
         "lblDPedNo", 3800, 2220},
        {&picSurDamPed, "picSurDamPed", &lblSurDPedEarTag, "lblSurDPedEarTag", &lblSurDPedName, "lblSurDPedName",
         &lblSurDPedNo, "lblSurDPedNo", 3800, 3360},
        {&picGSSPed, "picGSSPed", &lblGSSPedEarTag, "lblGSSPedEarTag", &lblGSSPedName, "lblGSSPedName", &lblGSSPedNo,
         "lblGSSPedNo", 7500, 60},
        {&picGDSPed, "picGDSPed", &lblGDSPedEarTag, "lblGDSPedEarTag", &lblGDSPedName, "lblGDSPedName", &lblGDSPedNo,
         "lblGDSPedNo", 7500, 1080},
        {&picGSDPed, "picGSDPed", &lblGSDPedEarTag, "lblGSDPedEarTag", &lblGSDPedName, "lblGSDPedName", &lblGSDPedNo,
         "lblGSDPedNo", 7500, 2100},
        {&picGDDPed, "picGDDPed", &lblGDDPedEarTag, "lblGDDPedEarTag", &lblGDDPedName, "lblGDDPedName", &lblGDDPedNo,
         "lblGDDPedNo", 7500, 3120},
    };
    for (const PaneDef& p : panes) {
        // The handlers below capture this pointer by value, not the table row, because the table
        // is local and gone when a click arrives.
        auto* pic = Add<forms::PictureBox>(QString::fromLatin1(p.name), picPedOverview);
        pic->Move(p.l, p.t, 3500, 960);
        pic->BorderStyle(1);
        *p.pic = pic;
        const QString caps[3] = {QStringLiteral("EarTag:"), QStringLiteral("Name:"), QStringLiteral("Ped No:")};
        forms::Label** values[3] = {p.tag, p.pedName, p.pedNo};
        const char* names[3] = {p.tagName, p.nameName, p.noName};
        for (int i = 0; i < 3; ++i) {
            auto* cap = AddLabel(*this, QString::fromLatin1(p.name) + QStringLiteral("Caption"), pic, caps[i], 60,
                                 60 + i * 290, 700, 255, i);
            // The labels cover much of the pane and would take the mouse for themselves, so each
            // passes a click on as focus for its pane and a double click as one on the pane.
            // Without this only the bare parts of the pane would respond.
            cap->Click = [pic] { pic->SetFocus(); };
            cap->DblClick = [this, pic] { DblClickPedigreePane(pic); };
            *values[i] = AddLabel(*this, QString::fromLatin1(names[i]), pic, QString(), 780, 60 + i * 290, 2650, 255);
            (*values[i])->Click = [pic] { pic->SetFocus(); };
            (*values[i])->DblClick = [this, pic] { DblClickPedigreePane(pic); };
        }
        pic->DblClick = [this, pic] { DblClickPedigreePane(pic); };
    }
    lblPedEarTag->FontBold(true);
    lblDamDesc = AddLabel(*this, QStringLiteral("lblDamDesc"), picPedOverview, QStringLiteral("Genetic"), 3800, 1980,
                          1200, 240);
    lblSurDamDesc = AddLabel(*this, QStringLiteral("lblSurDamDesc"), picPedOverview, QStringLiteral("Surrogate"), 5100,
                             3120, 1200, 240);
    lineSurDam = Add<forms::Line>(QStringLiteral("lineSurDam"), picPedOverview);
    lblpedname_dummy = AddLabel(*this, QStringLiteral("lblpedname_dummy"), picPedOverview, QString(), 0, 0, 2650, 255);
    lblpedname_dummy->Visible(false);
    // The overview is only a background; focus that lands on it is handed to the animal's own
    // pane.
    picPedOverview->GotFocus = [this] { picAniPed->SetFocus(); };

    // ---- Breeding values
    fraEBV = Add<forms::Frame>(QStringLiteral("fraEBV"));
    fraEBV->Caption(QStringLiteral("Estimated Breeding Values"));
    fraEBV->Move(kOffForm, 2880, 11325, 4620);
    fraEBV->Enabled(false);
    Frame2 = Add<forms::Frame>(QStringLiteral("Frame2"), fraEBV);
    Frame2->Move(300, 360, 5100, 3000);
    Frame1 = Add<forms::Frame>(QStringLiteral("Frame1"), fraEBV);
    Frame1->Move(5700, 360, 5100, 3900);
    // The label number and the row on screen are separate things: label is the index in lblEBV,
    // while the row follows from the order of the table within its frame. Numbers must not repeat
    // and run from 0 to 11, or a label would be overwritten or left unset.
    struct EbvDef { forms::TextBox** box; const char* name; int label; const char* caption; bool maternal; };
    const EbvDef ebvs[] = {
        {&txtBWEBV, "txtBWEBV", 0, "Birth Weight EBV", true},   {&txtGLEBV, "txtGLEBV", 1, "Gestation Length EBV", true},
        {&txtCEEBV, "txtCEEBV", 2, "Calving Ease EBV", true},   {&txtCV, "txtCV", 3, "Calving Value", true},
        {&txt2DMEBV, "txt2DMEBV", 7, "200 Day Maternal EBV", true},
        {&txt2DGEBV, "txt2DGEBV", 6, "200 Day Growth EBV", false},
        {&txt4DGEBV, "txt4DGEBV", 5, "400 Day Growth EBV", false}, {&txtMSEBV, "txtMSEBV", 4, "Muscle Score EBV", false},
        {&txtMDEBV, "txtMDEBV", 10, "Muscle Depth EBV", false},   {&txtBFEBV, "txtBFEBV", 9, "Fat Depth EBV", false},
        {&txtBV, "txtBV", 8, "Beef Value ", false},               {&txtPV, "txtPV", 11, "Production Value", false},
    };
    // Each frame has its own row counter, so maternal and other entries may be mixed in the table
    // without leaving gaps.
    int maternalRow = 0, otherRow = 0;
    for (const EbvDef& e : ebvs) {
        forms::Frame* in = e.maternal ? Frame2 : Frame1;
        // Only the counter of the chosen frame is advanced. The 200 day maternal value is the
        // fifth maternal entry, so its row is 4 and its top 300 + 480 * 4 = 2220.
        const double top = 300 + 480 * (e.maternal ? maternalRow++ : otherRow++);
        lblEBV[e.label] = Add<forms::Label>(QStringLiteral("lblEBV"), in, e.label);
        lblEBV[e.label]->Caption(QString::fromLatin1(e.caption));
        lblEBV[e.label]->Move(120, top + 30, 2800, 255);
        *e.box = Add<forms::TextBox>(QString::fromLatin1(e.name), in);
        (*e.box)->Move(3100, top, 1500, 285);
        (*e.box)->Alignment(1);
    }

    // ---- Johne's
    fraGraphs = Add<forms::Frame>(QStringLiteral("fraGraphs"));
    fraGraphs->Caption(QStringLiteral("Cow Data"));
    fraGraphs->Move(kOffForm, 2880, 11325, 4620);
    fraGraphs->Enabled(false);
    cboGraphItem = Add<forms::ComboBox>(QStringLiteral("cboGraphItem"), fraGraphs);
    cboGraphItem->Move(120, 240, 2800, 285);
    cboGraphItem->Click = [this] { cboGraphItem_Click(); };
    picGraphView = Add<forms::PictureBox>(QStringLiteral("picGraphView"), fraGraphs);
    picGraphView->Move(3100, 220, 2400, 330);
    for (int i = 0; i < 2; ++i) {
        optGraphView[i] = Add<forms::OptionButton>(QStringLiteral("optGraphView"), picGraphView, i);
        optGraphView[i]->Caption(i == 0 ? QStringLiteral("Graph") : QStringLiteral("Figures"));
        optGraphView[i]->Move(60 + i * 1150, 30, 1050, 270);
        optGraphView[i]->Click = [this] { optGraphView_Click(); };
        // The option buttons sit in a small picture box, which is coloured as a whole while either
        // button has the focus and set back when the focus leaves.
        optGraphView[i]->GotFocus = [this, i] {
            picGraphView->BackColor(static_cast<long>(xavora::g->colHighlightBackColour));
            FocusCheck(optGraphView[i]);
        };
        optGraphView[i]->LostFocus = [this] { picGraphView->BackColor(forms::vbButtonFace); };
    }
    optGraphView[0]->Value(true);
    cmdGraphBack = Add<forms::CommandButton>(QStringLiteral("cmdGraphBack"), fraGraphs);
    cmdGraphBack->Caption(QStringLiteral("&<<"));
    cmdGraphBack->Move(5700, 220, 600, 330);
    cmdGraphBack->Click = [this] { cmdGraphBack_Click(); };
    cmdGraphForward = Add<forms::CommandButton>(QStringLiteral("cmdGraphForward"), fraGraphs);
    cmdGraphForward->Caption(QStringLiteral(">&>"));
    cmdGraphForward->Move(6360, 220, 600, 330);
    cmdGraphForward->Click = [this] { cmdGraphForward_Click(); };
    graReport = Add<chart::MSChart>(QStringLiteral("graReport"), fraGraphs);
    graReport->Move(110, 660, 11100, 3840);
    // The figures grid takes exactly the chart's place and starts hidden, as the chart is the
    // first view. The same grid is handed to the report object in Form_Load.
    flexGraphData = Add<forms::HFlexGrid>(QStringLiteral("flexGraphData"), fraGraphs);
    flexGraphData->Move(110, 660, 11100, 3840);
    flexGraphData->Visible(false);

    // ---- Busy frame
    fraProcessing = Add<forms::Frame>(QStringLiteral("fraProcessing"));
    fraProcessing->Move(kOffForm, 3600, 6000, 1500);
    fraProcessing->Visible(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(2640, 240, 720, 720);
    lblAction = AddLabel(*this, QStringLiteral("lblAction"), fraProcessing, QString(), 120, 1080, 5760, 255);
    lblAction->Alignment(2);

    // ---- Buttons
    struct ButtonDef { forms::CommandButton** b; const char* name; const char* caption; double l; double w; };
    // Every button shares the top of 7740 and the height of 405; only the left edge and width
    // vary. The ampersands mark the access keys. The Exit caption is also compared and replaced
    // elsewhere in this code, so it is more than display text.
    const ButtonDef buttons[] = {
        {&cmdCommit, "cmdCommit", "&Commit", 1500, 1300},       {&cmdDelete, "cmdDelete", "&Delete", 2900, 1300},
        {&cmdPrint, "cmdPrint", "&Print Preview", 4300, 1500},  {&cmdHelp, "cmdHelp", "F1  Help", 5900, 1300},
        {&cmdAbandon, "cmdAbandon", "&Exit", 7300, 1300},
    };
    for (const ButtonDef& b : buttons) {
        *b.b = Add<forms::CommandButton>(QString::fromLatin1(b.name));
        (*b.b)->Caption(QString::fromLatin1(b.caption));
        (*b.b)->Move(b.l, 7740, b.w, 405);
    }
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    // The preview lives with the report designer; without it the button does nothing.
    cmdPrint->Click = [this] {
        void (frmAniRecord::*preview)() = &frmAniRecord::cmdPrint_Click;
        if (preview != nullptr) (this->*preview)();
    };
    cmdCommit->Enabled(false);
    cmdDelete->Enabled(false);
    cmdGroup->Enabled(false);

    txtEID->Validate = [this](bool& Cancel) { txtEID_Validate(Cancel); };
    for (forms::TextBox* t : {txtEarTag, txtEID}) {
        // The marker that belongs to the box is chosen here and captured by value. Typing in the
        // box takes away its own *INVALID* mark at once and leaves the other box's mark alone.
        forms::Label* marker = t == txtEarTag ? lblInvalidEarTag : lblInvalidEID;
        t->Change = [this, marker] {
            marker->Visible(false);
            ChangeCheck();
        };
    }
    for (forms::TextBox* t : {txtCode, txtCondition, txtComment, txtHealthStatus, txtPinNo, txtGroup})
        t->Change = [this] { ChangeCheck(); };
    dtpDOB->Change = [this] { ChangeCheck(); };
    cboISBreed->Click = [this] { ChangeCheck(); };
    cboISBreed->Change = [this] { ChangeCheck(); };
    for (forms::ComboBox* c : {dbcboSex, dbcboBreed, dbcboColour}) c->Click = [this] { ChangeCheck(); };
    for (forms::TextBox* t : {txtBWEBV, txtGLEBV, txtCEEBV, txtCV, txt2DMEBV, txt2DGEBV, txt4DGEBV, txtMSEBV, txtMDEBV,
                              txtBFEBV, txtBV, txtPV})
        t->Change = [this] {
            if (fraEBV->Visible() && fraEBV->Left() >= 0) ChangeCheck();
        };
    // Both Click and Change lead to the same handler, so a choice made either way redraws the
    // Johne's view.
    cboGraphItem->Change = [this] { cboGraphItem_Click(); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             txtEarTag, txtCode, txtEID, dtpDOB, txtCondition, txtGroup, cmdGroup, dbcboSex, txtPinNo, dbcboBreed,
             cboISBreed, txtComment, dbcboColour, tabRecords, picAniPed, picSirePed, picDamPed, picSurDamPed,
             picGSSPed, picGDSPed, picGSDPed, picGDDPed, flexHealth, cboGraphItem, graReport, flexGraphData}) {
        // A handler that a control already has is copied and run before the focus check, so the
        // loop adds to it instead of replacing it. For that reason a GotFocus handler for one of
        // these controls must be set above this loop; one set later would drop the focus check.
        auto previous = c->GotFocus;
        c->GotFocus = [this, c, previous] {
            if (previous) previous();
            FocusCheck(c);
        };
    }
}

// ---------------------------------------------------------------------------
// Loading

void frmAniRecord::Form_Load()
{
    auto& g = *xavora::g;
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false, 8280, 11520);
    d->reports = std::make_shared<CReports>();
    // The report object holds plain pointers to this form and its grid. They are valid because
    // Form_Unload lets the report object go before the form itself is destroyed.
    d->reports->frmWorking = this;
    d->reports->m_flexReport = flexGraphData;
    // Only the way to the wrapper is stored here, not the wrapper, so it does not matter that
    // wrapControls runs a few lines further down.
    d->reportEvents = std::make_shared<RecordReportEvents>([this] { return d->ulvflexGraphData(); });
    d->reports->HelperClass(d->reportEvents);
    Caption(xavora::pf->SetTitle(QStringLiteral("Individual Animal Record")));
    d->wrapControls(*this);
    lblCID->Caption(g.g_strHomeCountry == QLatin1String("S") ? QStringLiteral("CCD Status")
                                                             : QStringLiteral("CID Status"));
    // A length of zero or less means no limit has been set, and the box keeps its default.
    if (g.g_lngETagLength > 0) txtEarTag->MaxLength(g.g_lngETagLength);
    cmdPrint->Enabled(true);
    graReport->Left(110);
    flexGraphData->Left(110);
    try {
        modResize::ApplyRulesAndWake(*this);
    } catch (const vb::Error&) {
        // A layout rule that cannot be applied leaves the design layout.
    }
}

// The resizer goes first because the names are then fitted to the labels' new widths. The text to
// fit is taken from the tooltip and not from the caption, so the refit does not start from what an
// earlier fit left in the label.
void frmAniRecord::Form_Resize()
{
    if (fobjResizer) fobjResizer->resizeControls();
    for (forms::Label* l : {lblpedname, lblSPedName, lblDPedName, lblSurDPedName, lblGSSPedName, lblGDSPedName,
                            lblGSDPedName, lblGDDPedName})
        if (l) fitName(l, l->ToolTipText());
}

// Runs each time the form comes to the front, so it also serves as the return point from forms
// opened above it. A name left in g_strLastAmendedItem tells that something was changed there; the
// history is then loaded and the tab drawn again. The name is cleared last so that the next
// activation does not repeat the work.
void frmAniRecord::Form_Activate()
{
    auto& g = *xavora::g;
    g.strLastForm = Name();
    // Focus goes to the Exit button only on the first activation after a set-up; later ones leave
    // it where the user had it. The button must be visible and enabled to take it.
    if (m_blnFirstActivate) {
        m_blnFirstActivate = false;
        if (cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
    }
    if (!g.g_strLastAmendedItem.isEmpty()) {
        LoadHistoryData();
        // The key is copied because the member is emptied on the next line; SelectTab then meets
        // no current tab and the view is built as for a new choice.
        const QString key = m_strCurrentTab;
        m_strCurrentTab.clear();
        if (!key.isEmpty()) SelectTab(key);
        g.g_strLastAmendedItem.clear();
    }
}

void frmAniRecord::Form_KeyDown(int& KeyCode, int Shift)
{
    // The active control is passed along because the answer may depend on where the key was
    // pressed. Setting KeyCode to zero uses the key up, so the control with the focus does not act
    // on it as well.
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        KeyCode = 0;
        cmdAbandon_Click();
        return;
    }
    if (KeyCode == forms::vbKeyF6) {
        KeyCode = 0;
        ShowDaysOrMonths(true);
        return;
    }
    // 'A' plus 14 is the code of the letter O, so this is Ctrl+O. It opens the EID box, which the
    // set-up leaves locked, but not for a reference animal.
    if (KeyCode == forms::vbKeyA + ('O' - 'A') && (Shift & forms::vbCtrlMask)) {
        KeyCode = 0;
        if (!m_blnReference) txtEID->Enabled(true);
    }
}

// ---------------------------------------------------------------------------
// Setting up for an animal

void frmAniRecord::frmAniRecordSetUpParams(long lngLSIDNo, forms::Form* frmOwnerIn, const QString& strTabRequired,
                                           const QString& strVetActionFlagIn, const vb::Variant& dtmGridDate)
{
    auto& g = *xavora::g;
    // Loading runs Form_Load, which makes the resizer and wrappers needed below. The form is
    // reused for one animal after another, so this happens only when it is not loaded already.
    if (!Loaded()) forms::Load(*this);
    // The window stays frozen until this object goes out of scope, at the end of the method or
    // when an error leaves it, so the user does not see the controls change one at a time.
    API_Calls::LockedWindowGuard frozen(this);
    // The resizer is put to sleep because the code below places controls at design coordinates. It
    // is woken on the last line, once all of them have their final place.
    if (fobjResizer) fobjResizer->Sleep();

    m_frmOwner = frmOwnerIn;
    m_strVetActionFlag = strVetActionFlagIn;
    m_dtmGridDate = dtmGridDate;
    m_lngLSIDNo = lngLSIDNo;
    m_strCurrentTab.clear();
    m_blnFirstActivate = true;

    // Undoes what johnesStatus did for the animal before: the shifted, right-aligned caption, the
    // text colour and the coloured box. Without this, a bull opened after a cow with results would
    // still show her Johne's heading.
    lblCID->Move(8760, 1050, 940, 255);
    lblCID->Alignment(0);
    lblCID->Caption(g.g_strHomeCountry == QLatin1String("S") ? QStringLiteral("CCD Status")
                                                             : QStringLiteral("CID Status"));
    lblCIDStatus->ForeColor(forms::vbRed);
    picAniDetail[2]->BackColor(forms::vbButtonFace);

    // The row raises 99091 for an animal that is not on file.
    QString strEarTag;
    // The old row and field map are emptied before the read, so nothing of the previous animal can
    // remain in them.
    m_vntRow.clear();
    m_dicFields.reset();
    Temp_Shared_Stuff::GetLSIDNoDetail(lngLSIDNo, false, strEarTag, &m_strOpeningStatus, &m_vntRow, &m_dicFields);
    // The code reads the row by fixed positions, and BuildPrintDetails puts its own figures from
    // 38 on. Padding to 38 entries keeps positions 0 to 37 valid even when the read gives fewer.
    if (m_vntRow.size() < 38) m_vntRow.resize(38);
    m_blnReference = m_strOpeningStatus == QLatin1String("R");

    const QString strType = VStr(m_vntRow[1]);
    const bool blnCattle = strType.startsWith(QLatin1Char('B'));
    // Colours apply to cattle only and only when the option is on. The list's visibility has to be
    // settled before fillDetails, which reads it to decide whether to look the colour up.
    const bool blnColours = blnCattle && g.g_blnBColours;
    lblColour->Visible(blnColours);
    lblColour->Caption(QStringLiteral("Colour"));
    dbcboColour->Visible(blnColours);
    dbcboColour->Enabled(blnColours);

    // The order counts from here: m_blnSheep picks the breed box, openLists supplies the
    // recordsets, and fillDetails then turns the codes into descriptions with both.
    m_blnSheep = Temp_Shared_Stuff::IsSheepOrGoatType(strType);
    d->openLists(*this, strType);

    fillDetails();
    ChangeCheck();
    // Stops the blinking and empties the line left from the previous animal. The reference branch
    // builds no warning, so nothing else would clear it.
    startFlasher(false);
    lblWarn->Caption(QString());
    workOutKind();

    // Zeroed for both branches, since only StatusSummary gives these figures new values and a
    // reference animal never reaches it.
    m_lngAge = m_lngDaysOnFarm = m_lngDaysOnHolding = m_lngDaysAtLocation = 0;
    // An animal on the farm gets its status worked out and its history loaded. A reference animal
    // has neither: its figures are blanked, its history recordsets dropped, and its print details
    // built directly so that they too hold no figures from the animal before.
    if (!m_blnReference) {
        txtCode->Enabled(true);
        dtpDOB->Enabled(true);
        dbcboColour->Enabled(blnColours);
        picDOBCover->Visible(false);
        dtpDOB->Visible(true);
        StatusSummary();
        LoadHistoryData();
    } else {
        m_strStatus = m_strOpeningStatus;
        m_intLocationBlocks = 0;
        m_strAddressPlain.clear();
        m_strBreeder.clear();
        lblWarn->Visible(false);
        txtCode->Enabled(false);
        dtpDOB->Visible(false);
        picDOBCover->Visible(true);
        txtGroup->Enabled(false);
        txtPinNo->Enabled(false);
        txtCondition->Enabled(false);
        dbcboColour->Enabled(false);
        Public_Functions::SetTextQuiet(txtGroup, QString());
        Public_Functions::SetTextQuiet(dbcboColour, QString());
        lblStatus->Caption(QStringLiteral("REFERENCE"));
        for (forms::Label* l : {lblAge, lblCIDStatus, lblCurWeight, lblWeightGain, lblDLWG, lblFilingID})
            l->Caption(QString());
        lblHealthStatus->Caption(QString());
        m_rsHealth = m_rsFeed = m_rsMoves = m_rsCalves = m_rsMilk = nullptr;
        // StatusSummary makes these two calls for the other animals. Here they are made directly
        // and in the same order, the details before the day figures that are written into them.
        BuildPrintDetails();
        ShowDaysOrMonths(false);
    }

    // The details start out locked for either kind of animal. Only the health status is opened
    // again below, for sheep and goats, and Ctrl+O can open the EID.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             txtEarTag, txtEID, txtGroup, cmdGroup, dbcboBreed, cboISBreed, txtComment, txtCode, dtpDOB, dbcboSex,
             txtPinNo, txtCondition, dbcboColour, txtHealthStatus})
        c->Enabled(false);

    // Sheep and goats show their own breed list and the health status.
    cboISBreed->Visible(m_blnSheep);
    dbcboBreed->Visible(!m_blnSheep);
    lblHealthStatus->Visible(m_blnSheep);
    txtHealthStatus->Visible(m_blnSheep);
    txtHealthStatus->Enabled(m_blnSheep);
    // A reference sheep or goat matches neither test and so keeps the empty caption it was given
    // above.
    if (!m_blnSheep) lblHealthStatus->Caption(QStringLiteral("Health Status"));
    else if (!m_blnReference) lblHealthStatus->Caption(QStringLiteral("Health Status"));

    // Needs the kind from workOutKind. The tabs must then exist before one can be selected at the
    // end.
    setLabelsForKind();
    buildTabs();
    DrawGenealogy();

    // The strip may still be disabled from a reference animal shown before. Such an animal has
    // only the genealogy tab, so that one is selected and the strip is then locked.
    tabRecords->Enabled(true);
    if (m_blnReference) {
        SelectTab(QStringLiteral("GENE"));
        tabRecords->Enabled(false);
    } else {
        SelectTab(strTabRequired);
    }
    if (fobjResizer) fobjResizer->WakeUp(false);
}

// Copies the row to the controls, turning stored codes into the descriptions the lists give; a
// code its list does not know shows as "Error!". The row, lists, m_blnSheep and the colour box's
// visibility must be set beforehand. It ends with m_strRealSex, which decides on the female tabs
// and the Johne's figures.
void frmAniRecord::fillDetails()
{
    const auto& a = m_vntRow;
    Public_Functions::SetTextQuiet(txtEarTag, VStr(a[3]));
    Public_Functions::SetTextQuiet(txtCode, VStr(a[4]));
    Public_Functions::SetTextQuiet(txtEID, VStr(a[7]));
    // Null, empty and blank text all count as no date of birth and give the picker a null value,
    // since CDate could not turn a blank into a date.
    if (a[13].IsNull() || a[13].IsEmpty() || VStr(a[13]).isEmpty()) dtpDOB->Value(vb::Variant::Null());
    else dtpDOB->Value(vb::Variant(vb::CDate(a[13])));
    // One variable serves all the lookups. A failed lookup leaves the previous description in it,
    // which is why each use takes it only when ListHolds returns true.
    QString desc;
    Public_Functions::SetTextQuiet(
        dbcboSex, ListHolds(d->rsSex, QStringLiteral("Sex"), VStr(a[14]), &desc, QStringLiteral("SexDesc")) ? desc
                                                                                                    : QStringLiteral("Error!"));
    const QString breed = ListHolds(d->rsBreeds, QStringLiteral("BrdCode"), VStr(a[15]), &desc, QStringLiteral("BrdDesc"))
                              ? desc
                              : QStringLiteral("Error!");
    Public_Functions::SetTextQuiet(m_blnSheep ? cboISBreed : dbcboBreed, breed);
    Public_Functions::SetTextQuiet(
        txtGroup, ListHolds(d->rsGroups, QStringLiteral("SLGNo"), VStr(a[12]), &desc, QStringLiteral("SLGDesc"))
                      ? desc
                      : QStringLiteral("Error!"));
    Public_Functions::SetTextQuiet(txtPinNo, QString::number(static_cast<long long>(vb::NzDbl(a[17]))));
    Public_Functions::SetTextQuiet(txtCondition, VStr(a[18]));
    Public_Functions::SetTextQuiet(txtComment, VStr(a[22]));
    if (dbcboColour->Visible())
        Public_Functions::SetTextQuiet(
            dbcboColour, ListHolds(d->rsColours, QStringLiteral("ClrCode"), VStr(a[24]), &desc, QStringLiteral("ClrDesc"))
                             ? desc
                             : QStringLiteral("Error!"));
    Public_Functions::SetTextQuiet(txtHealthStatus, VStr(a[25]));
    fillBreedingValues();
    // Works from the description just put in the box: a sex the list did not know counts as male
    // without a further lookup, and so does an empty answer below. m_strRealSex is therefore never
    // empty.
    m_strRealSex = dbcboSex->Text() == QLatin1String("Error!")
                       ? QStringLiteral("M")
                       : VStr(VarSet::GetSex(VStr(a[1]).left(1), VStr(a[14]), QStringLiteral("SexReal")));
    if (m_strRealSex.isEmpty()) m_strRealSex = QStringLiteral("M");
}

// Reduces type and sex to one letter that decides labels, figures and tabs. E is a sheep or goat
// of sex E, D a dairy animal of sex C or U, S a non-dairy B type of sex C, and W everything else.
// So sex U gives D in a dairy type but W in another B type.
void frmAniRecord::workOutKind()
{
    const QString strType = VStr(m_vntRow[1]);
    const QString sex = VStr(m_vntRow[14]);
    if (m_blnSheep && sex == QLatin1String("E")) m_chrKind = QLatin1Char('E');
    else if (strType.startsWith(QLatin1Char('B')) && xavora::pf->IsBovTypeDairy(strType) &&
             (sex == QLatin1String("C") || sex == QLatin1String("U")))
        m_chrKind = QLatin1Char('D');
    else if (strType.startsWith(QLatin1Char('B')) && !xavora::pf->IsBovTypeDairy(strType) && sex == QLatin1String("C"))
        m_chrKind = QLatin1Char('S');
    else m_chrKind = QLatin1Char('W');
}

// Arranges the figures for m_chrKind. Because the form is reused, each kind must set again what
// another kind may have moved or hidden. The lines before the switch restore the common layout,
// and the cases then depart from it.
void frmAniRecord::setLabelsForKind()
{
    auto setLabels = [this](const QString& a, const QString& au, const QString& b, const QString& bu) {
        lblLactWeight->Caption(a);
        lblLactWeightUnit->Caption(au);
        lblGainCondition->Caption(b);
        lblGainConditionUnit->Caption(bu);
        // A unit label without a unit would lie under a figure box moved right.
        lblLactWeightUnit->Visible(!au.isEmpty());
        lblGainConditionUnit->Visible(!bu.isEmpty());
        // "Lactation No." takes the room up to its figure box.
        if (m_chrKind == QLatin1Char('D') || m_chrKind == QLatin1Char('S')) lblLactWeight->Move(6450, 660, 990);
        else lblLactWeight->Move(6480, 660, 600);
    };
    // The E case and the sheep branch hide the CID status and move the filing number up into its
    // place; these lines put both back for the next animal.
    lblCID->Visible(true);
    picAniDetail[2]->Visible(true);
    Label12->Top(1440);
    picAniDetail[9]->Top(1410);
    txtCondition->Visible(false);
    switch (m_chrKind.toLatin1()) {
    case 'D':
    case 'S':
        setLabels(QStringLiteral("Lactation No."), QString(), QStringLiteral("T.Index"), QString());
        lblDLWGPin->Visible(m_chrKind == QLatin1Char('D'));
        lblDLWGPin->Caption(QStringLiteral("PIN No."));
        lblDLWGPinUnit->Caption(QString());
        txtPinNo->Visible(m_chrKind == QLatin1Char('D'));
        picAniDetail[6]->Visible(false);
        picAniDetail[7]->Visible(true);
        // "Lactation No." runs from 6450 for 990 twips and ends at 7440, so both boxes start
        // there. The default case puts them back to 7080, which is where the shorter captions end:
        // 6480 + 600.
        picAniDetail[7]->Left(7440);
        picAniDetail[8]->Left(7440);
        break;
    case 'E':
        setLabels(QStringLiteral("Season"), QString(), QStringLiteral("T.Index"), QString());
        lblDLWGPin->Visible(false);
        txtPinNo->Visible(false);
        picAniDetail[6]->Visible(false);
        picAniDetail[7]->Visible(false);
        // The one-character season box is laid over box 8, with the same left edge and width, so
        // the season hides the figure under it.
        txtCondition->Move(7100, 630, 1075);
        txtCondition->MaxLength(1);
        txtCondition->Visible(true);
        picAniDetail[8]->Move(7100, forms::Control::kKeep, 1075);
        lblCID->Visible(false);
        picAniDetail[2]->Visible(false);
        // With the CID status hidden its row is free, and the filing number takes it.
        Label12->Top(1080);
        picAniDetail[9]->Top(1020);
        lblHealthStatus->Top(1470);
        txtHealthStatus->Top(1410);
        break;
    default:
        setLabels(QStringLiteral("Weight"), QStringLiteral("Kgs"), QStringLiteral("Gain"), QStringLiteral("Kgs"));
        lblDLWGPin->Visible(true);
        lblDLWGPin->Caption(QStringLiteral("DLWG"));
        lblDLWGPinUnit->Caption(QStringLiteral("Kg/Day"));
        txtPinNo->Visible(false);
        picAniDetail[6]->Visible(true);
        picAniDetail[7]->Visible(true);
        // Brings the boxes back from the places that kinds D, S and E give them.
        for (int i : {6, 7, 8}) picAniDetail[i]->Left(7080);
        if (m_blnSheep) {
            lblCID->Visible(false);
            picAniDetail[2]->Visible(false);
            Label12->Top(1080);
            picAniDetail[9]->Top(1020);
            // The set-up hid the colour label, as colours are for cattle only. For these animals
            // it is shown again as the heading "Index", and the condition box, widened to six
            // characters, holds the value.
            lblColour->Visible(true);
            lblColour->Caption(QStringLiteral("Index"));
            lblColour->Top(1470);
            txtCondition->Move(9750, 1410, 1275);
            txtCondition->MaxLength(6);
            txtCondition->Visible(true);
            // One row lower than in the E case, because here the index occupies the row at 1410.
            lblHealthStatus->Top(1860);
            txtHealthStatus->Top(1800);
        } else {
            txtCondition->MaxLength(2);
        }
        break;
    }
    // Tested after the switch so that it covers every kind: an empty unit label would otherwise
    // lie over whatever stands beside it.
    lblDLWGPinUnit->Visible(!lblDLWGPinUnit->Caption().isEmpty());
}

// Decides which parts of the record can be reached, from m_blnReference, m_strRealSex, m_chrKind
// and the stored sex. A dairy cow of sex C gets HOME, MAFF, HIST, GENE, FEED, RECORD, GRAPH and
// EBV; a male of the same type lacks HIST, RECORD and GRAPH; a reference animal has GENE alone.
void frmAniRecord::buildTabs()
{
    auto& g = *xavora::g;
    tabRecords->Clear();
    const bool female = m_strRealSex == QLatin1String("F");
    if (!m_blnReference) {
        tabRecords->Add(0, QStringLiteral("HOME"), QStringLiteral("Home"));
        const QString c = g.g_strHomeCountry;
        // The key is MAFF everywhere, and only the caption follows the country, so code that
        // compares keys need not know where the farm is. A country not listed keeps the first
        // caption.
        QString maff = QStringLiteral("DEFRA");
        if (c == QLatin1String("S")) maff = QStringLiteral("SEERAD");
        else if (c == QLatin1String("W")) maff = QStringLiteral("ARAD");
        else if (c == QLatin1String("I")) maff = QStringLiteral("DARDNI");
        else if (c == QLatin1String("X")) maff = QStringLiteral("DAF");
        else if (c == QLatin1String("O")) maff = QStringLiteral("Movements");
        tabRecords->Add(0, QStringLiteral("MAFF"), maff);
        if (female)
            tabRecords->Add(0, QStringLiteral("HIST"), m_blnSheep ? QStringLiteral("Lambs") : QStringLiteral("Calves"));
    }
    tabRecords->Add(0, QStringLiteral("GENE"), QStringLiteral("Genealogy"));
    if (m_blnReference) return;
    tabRecords->Add(0, QStringLiteral("FEED"), QStringLiteral("Feed & Weights"));
    // The same three conditions guard johnesStatus, so the graph tab and the data behind it go
    // together. Change both or neither.
    if (female && m_chrKind == QLatin1Char('D') && VStr(m_vntRow[14]) == QLatin1String("C")) {
        tabRecords->Add(0, QStringLiteral("RECORD"), QStringLiteral("Recordings"));
        tabRecords->Add(0, QStringLiteral("GRAPH"), QStringLiteral("Johne's"));
        d->buildGraphItems(*this);
    }
    if (VStr(m_vntRow[1]).startsWith(QLatin1Char('B'))) tabRecords->Add(0, QStringLiteral("EBV"), QStringLiteral("EBV's"));
}

// Upper case, so that the result can be compared directly with the keys as buildTabs writes them;
// empty when no tab is selected.
QString frmAniRecord::SelectedTabKey() const
{
    forms::Tab* t = tabRecords->SelectedItem();
    return t ? t->Key().toUpper() : QString();
}

QStringList frmAniRecord::TabKeys() const
{
    // The strip counts its tabs from 1, so the loop runs to Count inclusive; the other loops over
    // the tabs do the same.
    QStringList out;
    for (int i = 1; i <= tabRecords->Count(); ++i) out << tabRecords->Item(i)->Key();
    return out;
}

QString frmAniRecord::TabCaption(const QString& strKey) const
{
    for (int i = 1; i <= tabRecords->Count(); ++i)
        if (tabRecords->Item(i)->Key().compare(strKey, Qt::CaseInsensitive) == 0) return tabRecords->Item(i)->Caption();
    return QString();
}

void frmAniRecord::SelectTab(const QString& strKey)
{
    // A key the animal has no tab for selects nothing.
    for (int i = 1; i <= tabRecords->Count(); ++i) {
        forms::Tab* t = tabRecords->Item(i);
        if (t->Key().compare(strKey, Qt::CaseInsensitive) == 0) {
            // When the wanted tab is selected already, the click handler is called directly, so
            // that asking for it again still redraws it. Callers that refresh the current tab rely
            // on this.
            if (tabRecords->SelectedItem() == t) tabRecords_Click();
            else tabRecords->SelectedItem(t);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Status summary

QString frmAniRecord::customerField(long lngNAID, const QString& strField) const
{
    // Zero or a negative number stands for no customer, so the database is not asked. A number
    // that is not on file gives an empty string as well.
    if (lngNAID <= 0) return QString();
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = %1").arg(lngNAID), jet::dbOpenSnapshot);
    const QString v = rs->EOF_() ? QString() : VStr(rs->Fields(strField).Value());
    rs->Close();
    return v;
}

// Works out the animal's position as of today, keeps it in members and shows it. It runs at set-up
// and again from AniRecordRefresh after an amendment. The calls at the end depend on one another
// and on the members filled at the start, so their order is part of the method.
void frmAniRecord::StatusSummary()
{
    auto& g = *xavora::g;
    const IndividualAnimalStatusModule::StatusItems st =
        IndividualAnimalStatusModule::GetAnimalStatus(m_lngLSIDNo, g.g_dtmToday, true);
    m_strStatus = st.strStatus;
    m_lngDaysOnFarm = st.lngDaysOnFarm;
    m_lngDaysOnHolding = st.lngDaysOnHolding;
    m_lngDaysAtLocation = st.lngDaysAtLocation;
    m_lngAge = st.lngAge;
    m_dtmOffDate = vb::Variant(st.dtmOffDate);
    m_blnNoEarTag = st.blnNoEarTag;
    m_dblLastWeight = vb::Round(st.dblLastWeight, 2);
    m_dblFirstWeight = st.dblFirstWeight;
    m_dblWeightGain = st.dblWeightGain;
    m_dblDailyGain = st.dblDailyGain;
    m_dblConditionScore = st.dblConditionScore;
    m_lngCalvings = st.lngCalvings;
    m_lngFilingID = st.lngPurchaseInvoice;
    m_strClaimStatus = st.strClaimStatus;
    // A status no movement decided has no text of its own.
    lblStatus->Caption(m_strStatus.trimmed().isEmpty() ? QString() : Public_Functions::GetAnimalStatusText(m_strStatus));
    lblFilingID->Caption(QString::number(m_lngFilingID));

    // Where the animal came from and where it is.
    QString rich = QStringLiteral("{\\tx250\\sl320\\slmult1 ");
    QString plain;
    // Counts the blocks of the location text for printing. There is always one for where the
    // animal is; a line on where it came from makes it two.
    m_intLocationBlocks = 1;
    m_strBreeder.clear();
    if (m_blnNoEarTag) {
        rich += QStringLiteral("\\b Unknown Animal:\\b0 \\par \\tab Found with no EarTag \\par \\tab  \\par \\line ");
        plain += QStringLiteral("Unknown Animal: \rFound with no EarTag");
        m_intLocationBlocks = 2;
    } else if (st.lngSupplier > 0) {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = %1").arg(st.lngSupplier), jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            // Blank address parts are left out, so a supplier with only a name, town and postcode
            // gives three lines. The business name always has its line, even an empty one.
            QStringList lines;
            lines << VStr(rs->Fields(QStringLiteral("NABusName")).Value()).trimmed();
            for (const char* f : {"NAAdd1", "NAAdd2", "NAVillage", "NATown", "NACounty", "NAPostCode"}) {
                const QString v = VStr(rs->Fields(QString::fromLatin1(f)).Value()).trimmed();
                if (!v.isEmpty()) lines << v;
            }
            m_strBreeder = lines.join(QStringLiteral("\r\n"));
            const QString recType = VStr(rs->Fields(QStringLiteral("NARecType")).Value());
            // A record type holding @ or ^ still fills the breeder's address above, but is not
            // shown as a purchase and adds no block.
            if (!recType.contains(QLatin1Char('@')) && !recType.contains(QLatin1Char('^'))) {
                const QString name = VStr(rs->Fields(QStringLiteral("NABusName")).Value());
                const QString hold = VStr(rs->Fields(QStringLiteral("NAMAFFHold")).Value());
                rich += QStringLiteral("\\b Purchased From:\\b0 \\par ") + name + QStringLiteral(" \\par ") + hold +
                        QStringLiteral(" \\par \\line ");
                plain += QStringLiteral("Purchased From: \r") + name + QStringLiteral("\r") + hold +
                         QStringLiteral("\r\r");
                m_intLocationBlocks = 2;
            }
        }
        rs->Close();
    }
    // The heading follows the status: Y has a destination, Z a carcass destination, and anything
    // else a current location. The name and holding number below come from the same customer
    // number in all three cases.
    if (m_strStatus == QLatin1String("Y")) {
        rich += QStringLiteral("\\b Destination:\\b0 \\line ");
        plain += QStringLiteral("Destination: ");
    } else if (m_strStatus == QLatin1String("Z")) {
        rich += QStringLiteral("\\b Carcass to:\\b0 \\line ");
        plain += QStringLiteral("Carcass to: ");
    } else {
        rich += QStringLiteral("\\b Current Location:\\b0 \\line ");
        plain += QStringLiteral("Current Location: ");
    }
    const QString locName = customerField(st.lngLocation, QStringLiteral("NABusName"));
    const QString locHold = customerField(st.lngLocation, QStringLiteral("NAMAFFHold"));
    rich += locName + QStringLiteral(" \\line ") + locHold + QStringLiteral(" \\line }");
    plain += QStringLiteral("\r") + locName + QStringLiteral("\r") + locHold;
    // For these two statuses no location is shown. The texts are emptied only after being built,
    // but the breeder's address and the block count are left as set.
    if (m_strStatus == QLatin1String("R") || m_strStatus == QLatin1String("E")) {
        rich.clear();
        plain.clear();
    }
    rtbAddress->TextRTF(rich);
    m_strAddressPlain = plain;

    // An empty claim status is passed on as a single space, the form in which the text lookup is
    // asked about an animal without one.
    lblCIDStatus->Caption(Public_Functions::GetCIDStatusText(m_strClaimStatus.isEmpty() ? QStringLiteral(" ")
                                                                                        : m_strClaimStatus));
    // The kind comes first because showFigures and johnesStatus branch on it. johnesStatus may
    // replace the CID text, so it must run before BuildPrintDetails copies that caption.
    // ShowDaysOrMonths comes last, since it writes the age and day figures into the array that
    // BuildPrintDetails has just made.
    workOutKind();
    showFigures();
    buildWarning();
    johnesStatus();
    BuildPrintDetails();
    ShowDaysOrMonths(false);
}

// The same two boxes carry different figures by kind. Box 8 shows the last weight for W and the
// number of calvings for the others; box 7 shows the condition score for D and S and the weight
// gain for the rest.
void frmAniRecord::showFigures()
{
    lblDLWG->Caption(vb::Format(vb::Variant(m_dblDailyGain), QStringLiteral("#0.00")));
    if (m_chrKind == QLatin1Char('D') || m_chrKind == QLatin1Char('S')) {
        // A score of zero means none was recorded and is shown as blank, not as 0.0.
        const QString score = m_dblConditionScore == 0
                                  ? QString()
                                  : vb::Format(vb::Variant(m_dblConditionScore), QStringLiteral("###0.0"));
        lblWeightGain->Caption(score);
        // The row is brought up to date too, because BuildPrintDetails copies it afterwards and
        // the printout should carry the same score as the screen.
        m_vntRow[18] = vb::Variant(score);
    } else {
        lblWeightGain->Caption(vb::Format(vb::Variant(m_dblWeightGain), QStringLiteral("###0.00")));
    }
    if (m_chrKind == QLatin1Char('W')) lblCurWeight->Caption(vb::Format(vb::Variant(m_dblLastWeight), QStringLiteral("###0.00")));
    else lblCurWeight->Caption(QString::number(m_lngCalvings));
}

// Puts the warning line together from parts that each end in a colon and a space, so they can be
// joined in any number. It needs m_blnNoEarTag from StatusSummary and m_strVetActionFlag from the
// set-up.
void frmAniRecord::buildWarning()
{
    auto& g = *xavora::g;
    const IndividualAnimalStatusModule::StatusItems st =
        IndividualAnimalStatusModule::GetAnimalStatus(m_lngLSIDNo, g.g_dtmToday, false);
    QString w;
    auto dt = [](vb::Date dte) { return vb::Format(vb::Variant(dte), QStringLiteral("dd/mm/yy")); };
    if (m_blnNoEarTag) w += QStringLiteral("Found with No EarTag: ");
    if (st.blnUnderRetention) w += QStringLiteral("Retain till ") + dt(st.dtmRetentionEnd) + QStringLiteral(": ");
    if (st.blnInMeatWithdrawal) w += QStringLiteral("MeatQ till ") + dt(st.dtmMeatWithdrawalEnd) + QStringLiteral(": ");
    if (st.blnInMilkWithdrawal) w += QStringLiteral("MilkQ till ") + dt(st.dtmMilkWithdrawalEnd) + QStringLiteral(": ");
    // True only when the vet action is the sole reason for the warning, so it has to be worked out
    // before that text is added. cmdAbandon_Click reads it: such a warning does not mark the
    // animal as amended on closing.
    m_blnVetActionOnly = false;
    if (!m_strVetActionFlag.isEmpty()) {
        m_blnVetActionOnly = w.isEmpty();
        static const QHash<QString, QString> texts{
            {QStringLiteral("NB"), QStringLiteral("Not Seen Bulling: ")},
            {QStringLiteral("NS"), QStringLiteral("Not Served: ")},
            {QStringLiteral("NS/NB"), QStringLiteral("Not Served/Seen Bulling: ")},
            {QStringLiteral("NIC"), QStringLiteral("Not In-Calf: ")},
            {QStringLiteral("PD"), QStringLiteral("Due for PD: ")},
            {QStringLiteral("POSTNC"), QStringLiteral("Post-Natal Check: ")},
            {QStringLiteral("PRENC"), QStringLiteral("Pre-Natal Check: ")},
            {QStringLiteral("UE"), QStringLiteral("Unexpected Event: ")},
        };
        // A flag that is not in the table adds an empty string and so leaves the line as it was.
        w += texts.value(m_strVetActionFlag);
    }
    lblWarn->Left(120);
    if (!w.isEmpty()) {
        // Takes off the last colon and space: "Found with No EarTag: Due for PD: " becomes "Found
        // with No EarTag: Due for PD".
        w.chop(2);
        lblWarn->Caption(w);
        // The flasher may have been stopped in its hidden phase, and stopping it does not show the
        // label again, so the label is made visible before the blinking starts.
        lblWarn->Visible(true);
        startFlasher(true);
        // The font measures in pixels while the layout is in twips, so the width is converted
        // before it is compared with 5220, the label's design width. At 15 twips to the pixel the
        // limit would be 348 pixels.
        const double width = QFontMetrics(lblWarn->Font()).horizontalAdvance(w) * forms::kTwipsPerPixel;
        if (width > 5220) lblWarn->Left(3930);
    } else {
        lblWarn->Caption(QString());
    }
}

// Fetches a dairy cow's Johne's results and, if the herd data holds any, turns the CID status into
// the Johne's status. The series are emptied first, so an animal that does not qualify keeps
// nothing from the one before. The set-up restores the CID layout; nothing here does.
void frmAniRecord::johnesStatus()
{
    m_strJohnesStatus.clear();
    m_vntJohnesResults.clear();
    m_vntJohnesStatuses.clear();
    if (!(m_strRealSex == QLatin1String("F") && VStr(m_vntRow[14]) == QLatin1String("C") && m_chrKind == QLatin1Char('D')))
        return;
    CAniHandling handling;
    m_dicStatusColours = std::make_shared<vb::Dictionary>();
    m_rsJohnesTests.reset();
    // Without any result on file there is nothing to show.
    const bool anyResults = handling.JT_CheckData();
    if (anyResults) {
        // The cow's full test details: her status after her latest result,
        // her tests, and the value and status series of her chart.
        std::int32_t months = 0;
        handling.GetJohnesData(m_rsJohnesTests, m_vntJohnesStatuses, m_vntJohnesResults, QString(), m_lngLSIDNo,
                               QString(), QString(), QString(), false, false, &m_strJohnesStatus, &m_dicStatusColours,
                               &months, false, false, CAniHandling::JR_FULL_TEST_DETAILS);
        m_lngMonthsToShow = months;
    }
    const long last = static_cast<long>(m_vntJohnesResults.size()) - 1;
    // Entry 0 of the results is not counted as a month, so the first row is never below 1. With 25
    // entries the last is 24, and 12 months to show give 24 - 12 + 1 = 13, that is rows 13 to 24.
    // With 6 entries the sum would be -6 and the limit makes it 1. Without results it is 1 as
    // well.
    m_lngFirstMonthRow = std::max(1L, last - m_lngMonthsToShow + 1);
    if (anyResults) {
        // The longer caption takes the room back to the figures' column, from
        // the right of the condition score's box beside it.
        lblCID->Move(8540, 1050, 1140, 255);
        lblCID->Alignment(1);
        lblCID->Caption(QStringLiteral("Johne's Status"));
        // White text is used for the two positive codes and black for the others, as the box
        // behind takes the status colour.
        const bool positive = m_strJohnesStatus == QLatin1String("P") || m_strJohnesStatus == QLatin1String("PP");
        lblCIDStatus->ForeColor(positive ? forms::vbWhite : forms::vbBlack);
        QString text = m_strJohnesStatus;
        // Button face is the box's ordinary colour and stands if the call below sets no other.
        std::int32_t colour = forms::vbButtonFace;
        handling.JT_GetStatusString(text, nullptr, &colour, true);
        lblCIDStatus->Caption(text);
        picAniDetail[2]->BackColor(colour);
    }
}

// Writes the age and the three location times in the current unit. With blnSwitch the unit is
// changed first and the open tab is redrawn to match; without it only the captions and print
// figures are brought up to date. The unit is a global setting, so it carries over to the next
// animal.
void frmAniRecord::ShowDaysOrMonths(bool blnSwitch)
{
    auto& g = *xavora::g;
    API_Calls::LockedWindowGuard frozen(this);
    if (blnSwitch) g.g_blnDaysView = !g.g_blnDaysView;
    const bool days = g.g_blnDaysView;
    for (forms::Label* l : lblDayMonth) l->Caption(days ? QStringLiteral("(Days)") : QStringLiteral("(Months)"));
    // Months are whole months, cut off and not rounded: with a factor of 30, 100 days give 3.33
    // and show as 3. A factor of zero or less would make the division meaningless, so the days are
    // then shown as they are.
    auto show = [&](long n) {
        if (days || g.g_sngMonthsFactor <= 0) return QString::number(n);
        return QString::number(static_cast<long>(vb::Fix(n / g.g_sngMonthsFactor)));
    };
    if (m_blnReference) {
        for (forms::Label* l : {lblAge, lblOnFarmTime, lblOnHoldTime, lblOnAddTime}) l->Caption(QString());
    } else {
        lblAge->Caption(show(m_lngAge));
        lblOnFarmTime->Caption(show(m_lngDaysOnFarm));
        lblOnHoldTime->Caption(show(m_lngDaysOnHolding));
        lblOnAddTime->Caption(show(m_lngDaysAtLocation));
    }
    // The print array and its field positions exist only after BuildPrintDetails has run once;
    // before that there is nothing to update. Writing the captions here keeps a printout in the
    // unit seen on the screen.
    if (!m_vntPrintDetails.empty() && m_dicFields && m_dicFields->Exists(vb::Variant(QStringLiteral("Age")))) {
        auto put = [&](const char* name, const QString& v) {
            m_vntPrintDetails[static_cast<std::size_t>(m_dicFields->Item(vb::Variant(QString::fromLatin1(name))).ToLong())] =
                vb::Variant(v);
        };
        put("Age", lblAge->Caption());
        put("OnFarm", lblOnFarmTime->Caption());
        put("OnHolding", lblOnHoldTime->Caption());
        put("AtAddress", lblOnAddTime->Caption());
    }
    if (!blnSwitch) return;
    const QString key = m_strCurrentTab;
    // The home tab only needs its age columns exchanged. The movement and feed tabs are built
    // again, for which the current key is copied and cleared before the tab is selected. On the
    // Johne's tab only the figures view is formatted anew, not the chart.
    if (key == QLatin1String("HOME")) swapAgeColumns();
    else if (key == QLatin1String("MAFF") || key == QLatin1String("FEED")) {
        m_strCurrentTab.clear();
        SelectTab(key);
    } else if (key == QLatin1String("GRAPH") && d->reports && !optGraphView[0]->Value()) {
        d->reports->FormatJohnesFullTestDetails2(true);
    }
}

// Always stops the timer first, so a restart begins with a full 750 ms instead of the rest of a
// running interval. Stopping does not touch the label, which may remain hidden.
void frmAniRecord::startFlasher(bool on)
{
    tmrWarn->Enabled(false);
    if (on) {
        tmrWarn->Interval(750);
        tmrWarn->Enabled(true);
    }
}

// Makes the array for printing: the animal's row in positions 0 to 37, followed by sixteen figures
// found by name through m_dicFields. It copies several label captions, so those must be up to
// date. For a reference animal the figures are blank and the status reads REFERENCE.
void frmAniRecord::BuildPrintDetails()
{
    if (!m_dicFields) m_dicFields = std::make_shared<vb::Dictionary>();
    static const char* const names[] = {"Weight",    "WeightGain", "DLWG",      "LactNo",
                                        "Status",    "Age",        "CIDStatus", "FilingID",
                                        "OnFarm",    "OnHolding",  "AtAddress", "AddressDetail",
                                        "IncludeLocationDetail",   "NumberLocationLines",
                                        "Breeder",   "BirthWeight"};
    // The names are added only once for each field map, as this method runs again after every
    // amendment. Counting starts at 37 and is raised before use, so Weight gets 38 and
    // BirthWeight, the sixteenth, gets 53.
    if (!m_dicFields->Exists(vb::Variant(QStringLiteral("Weight")))) {
        long next = 37;
        for (const char* n : names) m_dicFields->Add(vb::Variant(QString::fromLatin1(n)), vb::Variant(static_cast<std::int32_t>(++next)));
    }
    m_vntPrintDetails = m_vntRow;
    // 38 positions for the row and 16 for the figures, 54 in all, so 53 is the last valid index. A
    // new name in the list needs a larger size here.
    m_vntPrintDetails.resize(38 + 16);
    auto put = [&](const char* name, const vb::Variant& v) {
        m_vntPrintDetails[static_cast<std::size_t>(m_dicFields->Item(vb::Variant(QString::fromLatin1(name))).ToLong())] = v;
    };
    const bool ref = m_blnReference;
    // Blanks a text for a reference animal in one place, so the members behind the figures need
    // not be reset for it.
    auto txt = [&](const QString& s) { return vb::Variant(ref ? QString() : s); };
    put("Weight", txt(vb::Format(vb::Variant(m_dblLastWeight), QStringLiteral("###0.00"))));
    put("WeightGain", txt(vb::Format(vb::Variant(m_dblWeightGain), QStringLiteral("###0.00"))));
    put("DLWG", txt(vb::Format(vb::Variant(m_dblDailyGain), QStringLiteral("#0.00"))));
    put("LactNo", txt(QString::number(m_lngCalvings)));
    put("Status", vb::Variant(ref ? QStringLiteral("REFERENCE") : lblStatus->Caption()));
    put("Age", txt(lblAge->Caption()));
    put("CIDStatus", txt(lblCIDStatus->Caption()));
    put("FilingID", txt(QString::number(m_lngFilingID)));
    put("OnFarm", txt(lblOnFarmTime->Caption()));
    put("OnHolding", txt(lblOnHoldTime->Caption()));
    put("AtAddress", txt(lblOnAddTime->Caption()));
    put("AddressDetail", txt(m_strAddressPlain));
    put("IncludeLocationDetail", vb::Variant(false));
    put("NumberLocationLines", vb::Variant(static_cast<std::int32_t>(ref ? 0 : m_intLocationBlocks)));
    put("Breeder", txt(m_strBreeder));
    // A first weight of zero counts as not recorded and prints as blank.
    put("BirthWeight", txt(m_dblFirstWeight == 0 ? QString()
                                                 : vb::Format(vb::Variant(m_dblFirstWeight), QStringLiteral("###0.00"))));
}

// ---------------------------------------------------------------------------
// Moving to a parent or an offspring, and back

void frmAniRecord::MoveToAnimal(long lngLSIDNo, bool blnAncestor)
{
    if (m_lngReturnLSIDNo == 0) m_lngReturnLSIDNo = m_lngLSIDNo;
    else if (lngLSIDNo == m_lngReturnLSIDNo) m_lngReturnLSIDNo = 0;
    // The direction of the first step is kept: once one flag is set the other cannot be.
    // cmdAbandon_Click uses it to return to the tab the user started from, genealogy for an
    // ancestor and history for an offspring.
    if (blnAncestor && !m_blnMovedToOffspring) m_blnMovedToAncestor = true;
    if (!blnAncestor && !m_blnMovedToAncestor) m_blnMovedToOffspring = true;
    QString tab = QStringLiteral("GENE");
    // Arriving back at the first animal opens the list of offspring again; any other animal
    // reached this way opens on its home tab.
    if (!blnAncestor) tab = lngLSIDNo == m_lngReturnLSIDNo || m_lngReturnLSIDNo == 0 ? QStringLiteral("HIST")
                                                                                      : QStringLiteral("HOME");
    // The return number is held aside during the set-up and put back afterwards, so that the
    // caption below is chosen from the value worked out here.
    const long back = m_lngReturnLSIDNo;
    frmAniRecordSetUpParams(lngLSIDNo, m_frmOwner, tab, QString(), vb::Variant(0));
    m_lngReturnLSIDNo = back;
    if (m_lngReturnLSIDNo != 0) cmdAbandon->Caption(QStringLiteral("R&eturn"));
    else cmdAbandon->Caption(QStringLiteral("&Exit"));
    if (blnAncestor && Visible() && picAniPed->Visible()) picAniPed->SetFocus();
}

// One button with two meanings, told apart by its caption together with the return number. As
// Return it sets the form up again for the first animal and stays open; as Exit it unloads the
// form. The caption text must therefore match what MoveToAnimal writes, ampersand included.
void frmAniRecord::cmdAbandon_Click()
{
    auto& g = *xavora::g;
    if (cmdAbandon->Caption() == QLatin1String("R&eturn") && m_lngReturnLSIDNo != 0) {
        // Number and direction are copied before the members are cleared; the set-up then starts
        // with no journey in progress.
        const long back = m_lngReturnLSIDNo;
        const bool ancestor = m_blnMovedToAncestor;
        m_lngReturnLSIDNo = 0;
        m_blnMovedToAncestor = m_blnMovedToOffspring = false;
        // A change made to a relative is remembered in a member and the global name is cleared, as
        // the form is not closing yet. The member brings it back as "Animal" when the user finally
        // exits.
        if (g.g_strLastAmendedItem == QLatin1String("Offspring") || g.g_strLastAmendedItem == QLatin1String("Ancestor")) {
            m_blnAncestorOrOffspringChanged = true;
            g.g_strLastAmendedItem.clear();
        }
        frmAniRecordSetUpParams(back, m_frmOwner, ancestor ? QStringLiteral("GENE") : QStringLiteral("HIST"), QString(),
                                vb::Variant(0));
        cmdAbandon->Caption(QStringLiteral("&Exit"));
        return;
    }
    // Tells the caller that the animal needs to be read again. A warning on the line counts as
    // well, unless a vet action is all it says. Form_Unload acts on this name, so it must be set
    // before the unload.
    if (m_blnAncestorOrOffspringChanged || m_blnPSDChanged || (!lblWarn->Caption().isEmpty() && !m_blnVetActionOnly))
        g.g_strLastAmendedItem = QStringLiteral("Animal");
    forms::Unload(*this);
}

void frmAniRecord::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // While a relative is on show, the window's close box acts as Return: the unload is cancelled
    // and the first animal comes back. Closes from code are let through, so cmdAbandon_Click can
    // still unload the form.
    if (UnloadMode == forms::vbFormControlMenu && cmdAbandon->Caption() == QLatin1String("R&eturn")) {
        Cancel = 1;
        cmdAbandon_Click();
    }
}

// Takes down what Form_Load and the set-up built, and passes on word of any change. The members
// emptied here are made again at the next load, so the form can be opened a second time.
void frmAniRecord::Form_Unload(int&)
{
    auto& g = *xavora::g;
    if (fobjResizer) fobjResizer->Kill();
    fobjResizer.reset();
    d->reports.reset();
    m_dicStatusColours.reset();
    forms::Form* chooser = frmAniSelectIsChooser(m_frmOwner) ? m_frmOwner : nullptr;
    if (m_blnRecordsChanged) g.g_strLastAmendedItem = QStringLiteral("Animal");
    // If the record was opened from the chooser, its list is loaded again here and the name is
    // cleared as dealt with. With any other owner the name is left standing for whoever reads it
    // next.
    if (chooser && g.g_strLastAmendedItem.compare(QStringLiteral("Animal"), Qt::CaseInsensitive) == 0) {
        frmAniSelectReloadChooser(*chooser);
        g.g_strLastAmendedItem.clear();
    }
    m_strCurrentTab.clear();
    m_rsHealth = m_rsFeed = m_rsMoves = m_rsCalves = m_rsMilk = nullptr;
    startFlasher(false);
    d->closeLists();
    // The validation list is shared between forms, so it is emptied only when it currently belongs
    // to this one.
    if (g.strCurValidationList == Name()) {
        g.ValidationObjList->Clear();
        g.strCurValidationList.clear();
    }
    m_frmOwner = nullptr;
}

// Brings the record up to date after an entry was amended, and does nothing if no name was left.
// Most changes need only the status and the history; a few alter the animal itself and call for
// the whole set-up.
void frmAniRecord::AniRecordRefresh()
{
    auto& g = *xavora::g;
    if (g.g_strLastAmendedItem.isEmpty()) return;
    API_Calls::LockedWindowGuard frozen(this);
    const bool moves = m_strCurrentTab == QLatin1String("MAFF");
    const long row = flexHealth->Row();
    auto keyCell = [&](const QString& key) {
        // Gives an empty string when the grid has no such column or the current row is one of the
        // fixed heading rows, so callers can compare without checking first.
        return m_keyMap.contains(key) && row >= flexHealth->FixedRows() ? flexHealth->TextMatrix(row, m_keyMap.value(key))
                                                                       : QString();
    };
    // Read before anything is loaded again, while the grid still shows the row that was amended.
    const QString kind = moves ? keyCell(QStringLiteral("MoveIDType")).trimmed() : QString();
    // These movement kinds are remembered so that closing the record reports the animal as
    // changed.
    if (moves && (kind.startsWith(QLatin1Char('P')) || kind.startsWith(QLatin1Char('Y')) || kind.startsWith(QLatin1Char('Z'))))
        m_blnPSDChanged = true;
    if (g.g_strLastAmendedItem.contains(QLatin1String("Foster")) || g.g_strLastAmendedItem == QLatin1String("Use Add") ||
        (moves && kind.startsWith(QLatin1Char('R')))) {
        frmAniRecordSetUpParams(m_lngLSIDNo, m_frmOwner, m_strCurrentTab, QString(), vb::Variant(0));
    } else {
        StatusSummary();
        LoadHistoryData(m_strCurrentTab);
        if (moves && keyCell(QStringLiteral("UseType")) == QLatin1String("Y")) {
            // The sex is read again from the database, because the row in memory dates from the
            // set-up. If the list does not know the code, the box keeps its present text.
            const QString sex = VStr(xavora::pf->GetLSField(m_lngLSIDNo, QStringLiteral("LSSex")));
            QString desc;
            if (ListHolds(d->rsSex, QStringLiteral("Sex"), sex, &desc, QStringLiteral("SexDesc")))
                Public_Functions::SetTextQuiet(dbcboSex, desc);
        }
        if (!cmdCommit->Enabled()) {
            cmdCommit->Enabled(false);
            cmdAbandon->Caption(QStringLiteral("&Exit"));
        }
    }
    // Kept until the form closes, when Form_Unload turns it into "Animal" for the chooser. The
    // global name can therefore be cleared now, which also keeps Form_Activate from doing the same
    // reload again.
    m_blnRecordsChanged = true;
    g.g_strLastAmendedItem.clear();
}
