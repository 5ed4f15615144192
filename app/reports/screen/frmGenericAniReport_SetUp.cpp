// The report screen's lay-out for the codes the entry sets up itself: the
// vets' action list, the fertility lists, the herd health and udder-health
// analyses, the drying-off lists, the calving monitor, the events diary, the
// Johne's reports and the fertility action table.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/animals/rules/CowLists.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/main/ReportGroups.h"
#include "app/records/StockItemRecords.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/GridWrapper.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <QApplication>
#include <QPointer>

using namespace screenlists;

namespace {

// Fills the numeric arguments of QueueShiftControl for which a call here has no value. Real
// arguments can be 0 or negative, such as -viewLeft, so neither could serve as the mark.
constexpr double kSetUpUnset = -65535;

// The default is handed over as text and the answer read with Val, which takes the leading number:
// text that starts with none gives 0, not dflt, and the cast cuts "30.9" to 30.
long SetUpParam(const QString& key, long dflt)
{
    return static_cast<long>(vb::Val(xavora::pf->GetParameterField(key, true, false, QString::number(dflt))));
}

vb::Date SetUpToday() { return xavora::g->g_dtmToday; }

// The fertility action table's views.
std::shared_ptr<jet::ado::Recordset> WeekViews()
{
    // The description column is six characters wide, which "1 Week" and "2 Week" just fill; a
    // longer view name needs a wider column. SetUpCodeScreen picks the "FTAT" view by these exact
    // texts, so both places must change together.
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 6}});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("1")), vb::Variant(QStringLiteral("1 Week"))});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("2")), vb::Variant(QStringLiteral("2 Week"))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace

// ---------------------------------------------------------------------------
// Lists the entry uses

void frmGenericAniReport::LoadStatusList()
{
    const QString code = m_Reports->m_strRpt;
    // Two separate choices are made from the code. "SVPF", "DOLC" and "DOLD" get both the
    // fertility statuses and the living flag; "FTSH", "FTCO" and "FTPR" get the fertility statuses
    // without the living flag; a code such as "HHA" gets neither.
    const bool fertility = vb::Like(code, QStringLiteral("SVPF")) || vb::Like(code, QStringLiteral("FT*")) ||
                           vb::Like(code, QStringLiteral("D*"));
    const bool living = code == QLatin1String("SVPF") || vb::Like(code, QStringLiteral("D*")) ||
                        (vb::Like(code, QStringLiteral("FT*")) && !IsOneOf(code, {"FTSH", "FTCO", "FTPR"}));
    Animal_Functions::LoadAniStatusListNew(m_rsStatus, m_Reports->m_strLSType, living,
                                           fertility ? QStringLiteral("F") : QString());
    BindADO(ulvcboStatus.get(), m_rsStatus, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
    AliveOnly();
}

// Loads the events of the type and group chosen in cboADOEvent1. Both are read from the current
// row of m_rsADOEvent1, not from the box, so the recordset must already stand on the row the box
// shows.
void frmGenericAniReport::RefreshEventList(bool blnForce, bool blnWithAll)
{
    QString type;
    long group = 0;
    // The all item leaves type empty and group 0, which stand for every group. The check that the
    // wrapper has such an item keeps an empty box from matching an empty extra item and passing
    // for "all".
    if (!(ulvcboADOEvent1 && cboADOEvent1 && !ulvcboADOEvent1->EXTRA_FIRST_ITEM().isEmpty() &&
          cboADOEvent1->Text() == ulvcboADOEvent1->EXTRA_FIRST_ITEM())) {
        type = FieldText(m_rsADOEvent1, "STType").trimmed();
        group = static_cast<long>(vb::Val(FieldText(m_rsADOEvent1, "SLGNo")));
    }
    // The last type and group are remembered so that choosing the same group again does not reload
    // the list and disturb the event chosen. A caller that needs the list bound whatever was
    // remembered passes blnForce.
    if (!blnForce && type == m_strEventGroupType && group == m_lngEventGroupNo) return;
    m_strEventGroupType = type;
    m_lngEventGroupNo = group;
    const QString code = m_Reports->m_strRpt;
    xavora::pf->GetDSforLS(m_rsEvents, m_Reports->m_strLSType, group ? QString::number(group) : QString(), type,
                           QStringLiteral("MVT"), false, false,
                           IsOneOf(code, {"HHA", "STM"}) ? QStringLiteral("ZG,ZR") : QString());
    BindDAO(ulvcboEvent1.get(), m_rsEvents, QStringLiteral("DSDesc"), blnWithAll ? QStringLiteral("ALL") : QString());
    if (blnWithAll) {
        SetText(cboEvent1, QStringLiteral("ALL"));
    } else if (cboEvent1 && m_rsEvents) {
        // Without an all item the box must show an event of the new list: the
        // one it showed when the list still has it, else the list's first
        // (none when the group has no events).
        const QString shown = cboEvent1->Text();
        // AlignDAORS also moves m_rsEvents to the row it finds, so when the event is kept, the box
        // and the recordset agree without further work.
        const bool kept = !shown.isEmpty() && xavora::DAO_ADO->AlignDAORS(m_rsEvents, shown, QStringLiteral("DSDesc"));
        if (!kept) {
            // BOF and EOF both true mean an empty list, on which MoveFirst would fail. Otherwise
            // the recordset goes to the first event before its name is put in the box, so that the
            // two stay in step.
            const bool any = !(m_rsEvents->EOF_() && m_rsEvents->BOF_());
            if (any) m_rsEvents->MoveFirst();
            cboEvent1->Text(any ? vb::NzStr(m_rsEvents->Fields(QStringLiteral("DSDesc")).Value()).trimmed() : QString());
        }
    }
}

// The dates go into m_rsADOEvent1, which SetUpCodeScreen binds for "HPSCC", "ISCC", "MCPS" and
// "SCCAL" as it finds it. They have to be loaded before that lay-out; the flag keeps whether there
// were any.
void frmGenericAniReport::CheckHerdRecordingDates()
{
    Animal_Functions::GetRecordingDatesRS(xavora::g_strFirstBovineType, m_rsADOEvent1, m_rsAllRecordingDates);
    m_blnHerdRecordingDates = xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1);
}

// Takes the extra item off both type boxes, so that a real stock type has to be chosen. A type not
// in the list, or none given, falls back to the first one; an empty list is left where it stands.
void frmGenericAniReport::PreselectStockType(const QString& strExtraIn)
{
    if (ulvcboType) ulvcboType->RemoveExtraFirstItem();
    if (ulvcboRType) ulvcboRType->RemoveExtraFirstItem();
    if (!m_rsStockTypes) return;
    if (!xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, strExtraIn, QStringLiteral("STType")) &&
        !(m_rsStockTypes->BOF_() && m_rsStockTypes->EOF_()))
        m_rsStockTypes->MoveFirst();
    const QString name = FieldText(m_rsStockTypes, "STName").trimmed();
    // Writing the text the box already shows would be no change and would raise no event, so the
    // handler is called directly. Either way the choices that hang on the stock type are worked
    // out once.
    if (cboType && cboType->Text() == name)
        cboType_Change();
    else
        SetText(cboType, name);
}

// ---------------------------------------------------------------------------
// Lay-out by code

void frmGenericAniReport::DryOffDayCountDefaults()
{
    // Only "FDDD" and "FDDC" have such defaults; for other codes nothing happens. A number already
    // in a box is kept. The parameter key starts with the first letter of the stock type, "B" when
    // there is none: "B" and "MDryPLen" make "BMDryPLen", with 60 as its default.
    const QString code = m_Reports->m_strRpt;
    const QString L = m_Reports->m_strLSType.isEmpty() ? QStringLiteral("B") : m_Reports->m_strLSType.left(1);
    const auto fill = [&L](forms::TextBox* box, const char* key, long dflt) {
        // An empty box, or one a favourites file left holding no number.
        if (box && !vb::IsNumeric(vb::Variant(box->Text().trimmed())))
            box->Text(QString::number(SetUpParam(L + QLatin1String(key), dflt)));
    };
    if (code == QLatin1String("FDDD")) {
        fill(txtEvent1, "MDryPLen", 60);
    } else if (code == QLatin1String("FDDC")) {
        fill(txtEvent1, "MFRDryCalve1", 305);
        fill(txtEvent2, "MFRDryCalve2", 600);
    }
}

// Lays out the screen for the report's code and answers true once a branch has done so; false
// means that no branch knows the code. Branches are tried from the top and the first to return
// ends the search. Some arguments change their meaning with the code: strExtraIn is a stock type
// for the udder-health lists, and strCriteria1In is an animal's number for the diary.
bool frmGenericAniReport::SetUpCodeScreen(const QString& strLSTypeIn, const vb::Variant& dtmDateFromIn,
                                          const QString& strEarTagIn, long lngDryStartIn, long lngDryEndIn,
                                          const QString& strExtraIn, const QString& strCriteria1In)
{
    const QString code = m_Reports->m_strRpt;
    // The report's own stock type wins over the caller's. Its first letter, L, serves twice below:
    // as the start of parameter keys and, when it is "S", as the choice of sheep wording.
    const QString lsType = m_Reports->m_strLSType.isEmpty() ? strLSTypeIn : m_Reports->m_strLSType;
    const QString L = lsType.left(1);
    const bool sheep = L == QLatin1String("S");
    const vb::Date today = SetUpToday();

    if (code == QLatin1String("FTVA")) {
        // This is what makes ReportGrid answer flexReport, so it has to be set before the first
        // run.
        m_Reports->m_blnADOMode = true;
        if (Frame2)
            modResize::QueueShiftControl(*this, fobjResizer.get(), *Frame2, nullptr, true, false, kSetUpUnset, kSetUpUnset, kSetUpUnset,
                                         kSetUpUnset);
        if (fraRptCriteria && fraRptGridHolder) {
            // The grid grows by as much as its holder will, so it must be worked out while the
            // holder still has its old height. With criteria 5000 high, a holder of 3000 and a
            // grid of 2800, the grid becomes 4800 and then the holder 5000; the other order would
            // add nothing.
            if (flexReport) flexReport->Height(flexReport->Height() + fraRptCriteria->Height() - fraRptGridHolder->Height());
            fraRptGridHolder->Height(fraRptCriteria->Height());
            fraRptGridHolder->Top(0);
        }
        SetText(cboSex, ulvcboSex ? ulvcboSex->EXTRA_FIRST_ITEM() : QString());
        SetText(cboLactNo, ulvcboLactNo ? ulvcboLactNo->EXTRA_FIRST_ITEM() : QString());
        SetTitleWhenEmpty(QStringLiteral("Vets Action List"));
        HelpContextID(875);
        if (fraVAL) {
            if (fraEventCriteriaHolder) fraVAL->Height(fraEventCriteriaHolder->Height());
            fraVAL->Visible(true);
        }
        SetDate(dtpVALDate, today);
        // Each key gets the stock-type letter in front: for "B" the first is read as "BMFRNSB1",
        // with 25 as its default. The last box has no wrapper and is written directly.
        const struct {
            const char* key;
            long dflt;
            UlvTextBox* wrapper;
            forms::TextBox* box;
        } boxes[] = {{"MFRNSB1", 25, ulvtxtVALNSB.get(), txtVALNSB},
                     {"MPONC1", 21, ulvtxtVALPoNCFrom.get(), txtVALPoNCFrom},
                     {"MPONC2", 35, ulvtxtVALPoNCTo.get(), txtVALPoNCTo},
                     {"MPRNC1", 15, ulvtxtVALPrNCFrom.get(), txtVALPrNCFrom},
                     {"MPRNC2", 60, ulvtxtVALPrNCTo.get(), txtVALPrNCTo},
                     {"MSrv2PD", 32, ulvtxtVALS2PD.get(), txtVALS2PD},
                     {"MVWP", 45, ulvtxtVALVWP.get(), txtVALVWP},
                     {"MVtMeds", 16, ulvtxtVALMedInLast.get(), txtVALMedInLast},
                     {"MVALCapDays", 60, nullptr, txtVALRemainOnRpt}};
        for (const auto& b : boxes) {
            const QString value = QString::number(SetUpParam(L + QLatin1String(b.key), b.dflt));
            if (b.wrapper)
                b.wrapper->Text(value);
            else if (b.box)
                b.box->Text(value);
        }
        for (forms::CheckBox* c : {chkVALDetailed, chkVALMedication, chkVALFertility})
            if (c) c->Value(0);
        if (ulvchkVALMedication) ulvchkVALMedication->Enabled(false);
        if (ulvchkVALFertility) ulvchkVALFertility->Enabled(false);
        // Called after all the boxes and check boxes have their starting values, since those are
        // what it finds on the screen.
        SaveVetsActionListSettings(true);
        return true;
    }

    if (IsOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD", "SFDL", "SFNS", "SFFL",
                       "SFET", "FAPD", "FNIC", "FVAR", "FUEX"})) {
        if (ulvmsgReport) ulvmsgReport->SortLinks(QStringLiteral("1,2,3,4,6,7,12,13,18,23,22,23"));
        // "FVAR" starts with every sex. The other codes start with the females, and where the list
        // has no "Female" the box keeps what it shows.
        if (code == QLatin1String("FVAR")) {
            SetText(cboSex, ulvcboSex ? ulvcboSex->EXTRA_FIRST_ITEM() : QStringLiteral("ANY"));
        } else if (xavora::DAO_ADO->AlignADORS(m_rsSex, QStringLiteral("Female"), QStringLiteral("SexDesc"))) {
            SetText(cboSex, FieldText(m_rsSex, "SexDesc").trimmed());
        }
        SetText(cboLactNo, QStringLiteral("ANY"));
        SetEventsSelection(QStringLiteral("1D"));
        DryOffDayCountDefaults();
        return true;
    }

    if (code == QLatin1String("HHA")) {
        SetText(cboStatus, QStringLiteral("ANY"));
        // Unlike the keys for the vets' action list, this one carries no stock-type letter, so
        // cattle and sheep share the value.
        m_lngCMRElapse = SetUpParam(QStringLiteral("CMRElapse"), 7);
        m_rsLesionTypes = m_AniReports->GetLameLesionTypeRS(L);
        m_rsGraphModes = GetGraphModeList(false);
        m_rsGraphModes2 = GetGraphModeList(true);
        if (xavora::DAO_ADO->AlignADORS(m_rsSex, sheep ? QStringLiteral("Ewe") : QStringLiteral("Cow"),
                                        QStringLiteral("SexDesc")))
            SetText(cboSex, FieldText(m_rsSex, "SexDesc").trimmed());
        HelpContextID(873);
        SetTitleWhenEmpty(QStringLiteral("Herd Health Analysis"));
        // Age and weight are not criteria here. Their controls go, which makes room for the
        // lactation number shown below.
        for (forms::Label* l : {Find<forms::Label>(QStringLiteral("Label4")), lblAgeUnit, lblWeight}) ShowCtl(l, false);
        for (forms::ComboBox* c : {cboAge, cboWeight})
            if (c) {
                c->Enabled(false);
                c->Visible(false);
            }
        // ApplyCommonCriteria ignores the lactation box unless this is set: without it the box
        // would show a choice that does not narrow the selection.
        m_blnLactNoForSex = true;
        if (lblAniLactNo) {
            lblAniLactNo->Caption(sheep ? QStringLiteral("Season No.") : QStringLiteral("Lactation No."));
            lblAniLactNo->Visible(true);
            lblAniLactNo->Top(2340);
        }
        if (cboLactNo) {
            cboLactNo->Visible(true);
            cboLactNo->Top(2280);
        }
        if (lblRSexLact) {
            lblRSexLact->Caption(sheep ? QStringLiteral("S No.") : QStringLiteral("Lact No."));
            lblRSexLact->Left(8750);
        }
        m_rsLactNo = MakeNumberBandChoicesRS(1);
        // One recordset serves both boxes, so they share its current row. On this report cboRSex
        // offers lactation bands, not sexes, which is why its label was renamed above.
        BindADO(ulvcboLactNo.get(), m_rsLactNo, QStringLiteral("Text"), QStringLiteral("ANY"));
        BindADO(ulvcboRSex.get(), m_rsLactNo, QStringLiteral("Text"), QStringLiteral("ANY"));
        // For this code strEarTagIn carries a lactation choice, not an ear tag; when it is empty
        // the report starts with animals that have at least one lactation.
        SetText(cboRSex, strEarTagIn.isEmpty() ? QStringLiteral(">=1") : strEarTagIn);
        // The counts agree with the controls prepared below: one cboADOEvent, one cboEvent, two
        // txtEvent boxes and one chkEvent.
        SetEventsSelection(QStringLiteral("1CA,1CD,2T,1CHK"));
        if (fraHHA && chkEvent1) fraHHA->Top(chkEvent1->Top() + 250);
        if (chkEvent1 && txtHHALag && txtHHATarget) {
            // The Tab key goes from the check box to the lag and then the target: 20 gives 21 and
            // 22. The target's index is worked out from the lag's, so the lag comes first.
            txtHHALag->TabIndex(chkEvent1->TabIndex() + 1);
            txtHHATarget->TabIndex(txtHHALag->TabIndex() + 1);
        }
        SetCaption(lbltxtEvent[1], QStringLiteral("Text in Comment"));
        if (txtEvent1) txtEvent1->Text(QString());
        SetCaption(lbltxtEvent[2], QStringLiteral("Special Search"));
        if (txtEvent2) {
            txtEvent2->Text(QString());
            txtEvent2->MaxLength(30);
            if (cmdExtraHelp) {
                // The help button takes its room from the end of the text box, so that the pair
                // ends where the box did: a box 2000 wide and a button of 300 leave a box of 1700
                // with the button right behind it. A box no wider than the button keeps its width.
                const double narrower = txtEvent2->Width() - cmdExtraHelp->Width();
                if (narrower > 0) txtEvent2->Width(narrower);
                cmdExtraHelp->Move(txtEvent2->Left() + txtEvent2->Width(), txtEvent2->Top());
                cmdExtraHelp->TabIndex(txtEvent2->TabIndex() + 1);
                cmdExtraHelp->Visible(true);
            }
        }
        DeadStockTest::LoadStockTypeGroupsRS(m_rsADOEvent1, lsType, false, false, QString(), QStringLiteral("'ZR','ZG'"));
        SetCaption(lblcboADOEvent[1], QStringLiteral("Event Group"));
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
        SetText(cboADOEvent1, QStringLiteral("EVENTS/ACTIONS"));
        // Moves the recordset to the group shown as well as checking that it exists.
        // RefreshEventList below reads that row, so this has to come first.
        if (!xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, QStringLiteral("EVENTS/ACTIONS"), QStringLiteral("FullDescription")))
            SetText(cboADOEvent1, QStringLiteral("ANY"));
        // Forced, because the remembered type and group may equal the ones just chosen, and the
        // event box would then be left without its list. There is no all item: the analysis is
        // about one event.
        RefreshEventList(true, false);
        SetCaption(lblcboEvent[1], QStringLiteral("Event"));
        // The starting event: "L" for sheep and for herd kind 1, "Z" otherwise. A report suffix
        // further down replaces it.
        const QString fixed = sheep || xavora::g_intHerdKind == 1 ? QStringLiteral("L") : QStringLiteral("Z");
        if (xavora::DAO_ADO->AlignDAORS(m_rsEvents, fixed, QStringLiteral("DSFixed")))
            SetText(cboEvent1, FieldText(m_rsEvents, "DSDesc").trimmed());
        SetCaption(chkEvent1, QStringLiteral("Report Treatments"));
        if (chkEvent1) chkEvent1->Value(0);
        SetFilterCriteria(0, 0, vb::Variant(), dtpTo ? dtpTo->Value() : vb::Variant(), false);
        const QString suffix = m_Reports->m_strRptSuffix;
        // A suffix means that the report was opened for one event, named by its DSFixed. The boxes
        // are locked even when the list lacks that event; "Item Not Found" then stands in the box,
        // not some other event the user did not ask for.
        if (!suffix.isEmpty()) {
            if (xavora::DAO_ADO->AlignDAORS(m_rsEvents, suffix, QStringLiteral("DSFixed")))
                SetText(cboEvent1, FieldText(m_rsEvents, "DSDesc").trimmed());
            else
                SetText(cboEvent1, QStringLiteral("Item Not Found"));
            for (ulvCombo* w : {ulvcboEvent1.get(), ulvcboADOEvent1.get(), ulvcboPMBCriteria3.get()})
                if (w) w->Enabled(false);
            if (suffix == QLatin1String("Z")) HelpContextID(2318);
            if (suffix == QLatin1String("L")) HelpContextID(2314);
        }
        return true;
    }

    // This block does not return: "HPSCC" goes on into the next one, which it shares with three
    // lists. What is set here must therefore not be undone there, hence the hpscc tests.
    if (code == QLatin1String("HPSCC")) {
        HelpContextID(1561);
        SetTitleWhenEmpty(QStringLiteral("SCC Analysis"));
        PreselectStockType(strExtraIn);
        SetText(cboStatus, QStringLiteral("ANY"));
        SetEventsSelection(QStringLiteral("3CA,1CHK"));
        SetCaption(chkEvent1, QStringLiteral("Predict High SCC"));
        if (lblGeneralInfo && chkEvent1) {
            // Beside the check box, which it would otherwise cover.
            const double left = chkEvent1->Left() + chkEvent1->Width() + 60;
            // The note gets the room left in its container, less a margin of 120. In a container
            // 5000 wide, a note starting at 3000 is 1880 wide; starting at 4950 it would come to
            // -70, which is raised to 0.
            lblGeneralInfo->Move(left, chkEvent1->Top(),
                                 std::max(0.0, lblGeneralInfo->Container()->Width() - left - 120));
            lblGeneralInfo->Caption(QStringLiteral("(from Mastitis)"));
            lblGeneralInfo->Visible(true);
        }
        if (chkEvent1) {
            // The click handler must run once. Setting a box that is already ticked would be no
            // change, so in that case the handler is called directly.
            if (chkEvent1->Value() == 1)
                RunCheckClick(chkEvent1);
            else
                chkEvent1->Value(1);
        }
    }
    if (IsOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) {
        const bool hpscc = code == QLatin1String("HPSCC");
        // These steps give the three lists what "HPSCC" got in its own block. They differ in
        // having no check box, so their event selection is "3CA" alone.
        if (!hpscc) {
            HelpContextID(code == QLatin1String("ISCC") ? 1563 : code == QLatin1String("MCPS") ? 1564 : 1565);
            SetTitleWhenEmpty(code == QLatin1String("ISCC")   ? QStringLiteral("Individual Somatic Cell Counts")
                              : code == QLatin1String("MCPS") ? QStringLiteral("Monthly Cow Performance Summary")
                                                              : QStringLiteral("Udder Health Action List"));
            PreselectStockType(strExtraIn);
            SetText(cboStatus, QStringLiteral("ANY"));
            SetEventsSelection(QStringLiteral("3CA"));
        }
        SetCaption(lblcboADOEvent[1], QStringLiteral("Last Recording Date"));
        if (m_rsADOEvent1) BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        // With no recording dates there is nothing to choose, so the box is shown but locked.
        if (cboADOEvent1) cboADOEvent1->Enabled(xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1));
        SetCaption(lblcboADOEvent[2], hpscc ? QStringLiteral("Lactation @ Dates") : QStringLiteral("Lactation @ Date"));
        // From here m_rsADOEvent2 holds lactation bands and m_rsADOEvent3 bands of days in milk;
        // the rows have to be read as such for these codes.
        m_rsADOEvent2 = MakeNumberBandChoicesRS(1);
        BindADO(ulvcboADOEvent2.get(), m_rsADOEvent2, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent2, QStringLiteral(">= 1"));
        SetCaption(lblcboADOEvent[3], hpscc ? QStringLiteral("Days in Milk @ Dates") : QStringLiteral("Days in Milk @ Date"));
        m_rsADOEvent3 = MakeDayBandChoicesRS();
        BindADO(ulvcboADOEvent3.get(), m_rsADOEvent3, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent3, QStringLiteral("ANY"));
        SetFilterCriteria(0, 0, vb::Variant(), vb::Variant(), false);
        FemaleOnly();
        if (!hpscc) AliveOnly();
        vb::Date last;
        xavora::pf->GetLastMilkRecording(0, &last);
        // A serial still at 0 means that no milk recording was found; the start date then stays as
        // it was.
        if (last.serial != 0) SetDate(dtpFrom, last);
        if (hpscc) {
            if (ulvmsgReport) ulvmsgReport->AllowSort(false);
        } else {
            if (msgReport) {
                // The grid needs at least one row that is not fixed, so the three rows are set
                // before the two fixed ones. SortRow(1) below is the second of these, the lower
                // heading row.
                msgReport->Rows(3);
                msgReport->FixedRows(2);
            }
            if (ulvmsgReport) {
                ulvmsgReport->SortRow(1);
                ulvmsgReport->AllowSort(true);
            }
        }
        return true;
    }

    if (code == QLatin1String("HPMA")) {
        HelpContextID(1562);
        SetTitleWhenEmpty(QStringLiteral("Mastitis Analysis"));
        PreselectStockType(strExtraIn);
        SetText(cboStatus, QStringLiteral("ANY"));
        SetEventsSelection(QStringLiteral("1DE,2CA"));
        SetCaption(lbldtpEvent[1], QStringLiteral("Report upto"));
        SetDate(dtpEvent1, today);
        SetCaption(lblcboADOEvent[1], QStringLiteral("Lactation @ Mastitis"));
        // Any list held before in m_rsADOEvent1 is replaced: for this code the first box offers
        // lactation bands, and the only date is the "Report upto" one.
        m_rsADOEvent1 = MakeNumberBandChoicesRS(1);
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent1, QStringLiteral(">= 1"));
        SetCaption(lblcboADOEvent[2], QStringLiteral("Days in Milk @ Mastitis"));
        m_rsADOEvent2 = MakeDayBandChoicesRS();
        BindADO(ulvcboADOEvent2.get(), m_rsADOEvent2, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent2, QStringLiteral("ANY"));
        SetFilterCriteria(0, 0, vb::Variant(), vb::Variant(), false);
        FemaleOnly();
        if (ulvmsgReport) ulvmsgReport->AllowSort(false);
        return true;
    }

    if (IsOneOf(code, {"DOLC", "DOLD"})) {
        HelpContextID(1567);
        SetTitleWhenEmpty(QStringLiteral("Drying Off List"));
        PreselectStockType(strExtraIn);
        FemaleOnly();
        AliveOnly();
        if (msgReport) {
            msgReport->Rows(3);
            msgReport->FixedRows(2);
        }
        if (ulvmsgReport) {
            ulvmsgReport->SortRow(1);
            ulvmsgReport->AllowSort(true);
        }
        // Prepares a day-count box for at most four characters. The limit is set after Use, so
        // that it holds whatever Use sets, and the value goes through the wrapper where there is
        // one.
        const auto dayBox = [](UlvTextBox* w, forms::TextBox* box, long value) {
            if (!box) return;
            if (w) w->Use(QStringLiteral("Q0"));
            box->MaxLength(4);
            if (w)
                w->Text(QString::number(value));
            else
                box->Text(QString::number(value));
        };
        // "DOLC" shows both ends of the range of days from calving. "DOLD" shows only lngDryEndIn,
        // as its number of dry days, and asks for a date; lngDryStartIn reaches it through
        // SetFilterCriteria alone.
        if (code == QLatin1String("DOLC")) {
            SetCaption(lbltxtEvent[1], QStringLiteral("Days From Calving"));
            dayBox(ulvtxtEvent1.get(), txtEvent1, lngDryStartIn);
            SetCaption(lbltxtEvent[2], QStringLiteral("To "));
            dayBox(ulvtxtEvent2.get(), txtEvent2, lngDryEndIn);
            SetEventsSelection(QStringLiteral("2T"));
            LayDayBoxes(300);
        } else {
            SetCaption(chkUseDate, QStringLiteral("To Calve"));
            SetCaption(lbltxtEvent[1], QStringLiteral("Dry Days"));
            dayBox(ulvtxtEvent1.get(), txtEvent1, lngDryEndIn);
            SetEventsSelection(QStringLiteral("1D,1T"));
            if (lblDateFrom && lbltxtEvent[1]) {
                // The label is 1500 wide and the date starts 1700 from its left edge, which leaves
                // a gap of 200. The dry-days box is then lined up under the date, so the date has
                // to be placed first.
                lblDateFrom->Left(lbltxtEvent[1]->Left());
                lblDateFrom->Caption(QStringLiteral("Due to Calve by"));
                lblDateFrom->Width(1500);
                if (dtpFrom) dtpFrom->Left(lblDateFrom->Left() + 1700);
                if (txtEvent1 && dtpFrom) {
                    txtEvent1->Left(dtpFrom->Left());
                    txtEvent1->Width(1000);
                }
            }
            // "Due to Calve by" is a single limit, so the second date and the check box have no
            // part in it and are hidden.
            for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblDateTo, dtpTo})
                if (c) c->Visible(false);
        }
        SetFilterCriteria(lngDryStartIn, lngDryEndIn, dtmDateFromIn, vb::Variant(0), false);
        return true;
    }

    if (code == QLatin1String("CALM")) {
        HelpContextID(1566);
        SetTitleWhenEmpty(QStringLiteral("Calving Monitor"));
        PreselectStockType(strExtraIn);
        SetText(cboStatus, QStringLiteral("ANY"));
        // These keys have their "B" written in, so the herd's values are read whatever the stock
        // type; the default is 0 days both before and after today.
        for (auto [w, box, label, key, caption] :
             {std::tuple{ulvtxtEvent1.get(), txtEvent1, lbltxtEvent[1], "BMFRDue1", "Due Days Before Today"},
              std::tuple{ulvtxtEvent2.get(), txtEvent2, lbltxtEvent[2], "BMFRDue2", "To After"}}) {
            SetCaption(label, QString::fromLatin1(caption));
            if (!box) continue;
            if (w) w->Use(QStringLiteral("Q0"));
            box->MaxLength(4);
            const QString value = QString::number(SetUpParam(QString::fromLatin1(key), 0));
            if (w)
                w->Text(value);
            else
                box->Text(value);
        }
        SetEventsSelection(QStringLiteral("2T"));
        LayDayBoxes(600);
        if (lblGeneralInfo && txtEvent1) {
            lblGeneralInfo->Move(txtEvent1->Left(), txtEvent1->Top() + 390, 3000);
            lblGeneralInfo->Caption(QStringLiteral("(Applicable to 'Due to Calve' Report Only)"));
            // 3000 wide, or as wide as its text where the screen's font
            // needs more: the note stands on one line.
            const double height = lblGeneralInfo->Height();
            // Switched on just long enough to measure the caption, which therefore has to be set
            // already. The height is saved first because automatic sizing may change it. A needed
            // width of 2500 gives 3000, and one of 3400 gives 3400.
            lblGeneralInfo->AutoSize(true);
            const double needed = lblGeneralInfo->Width();
            lblGeneralInfo->AutoSize(false);
            lblGeneralInfo->Move(txtEvent1->Left(), txtEvent1->Top() + 390, std::max(3000.0, needed), height);
            lblGeneralInfo->Visible(true);
        }
        SetFilterCriteria(0, 0, vb::Variant(), vb::Variant(), false);
        AliveOnly();
        FemaleOnly();
        SetText(cboLactNo, QStringLiteral("ANY"));
        vb::Date last;
        xavora::pf->GetLastMilkRecording(0, &last);
        if (last.serial != 0) SetDate(dtpFrom, last);
        return true;
    }

    if (code == QLatin1String("EMED")) {
        xavora::g->strLastForm = QStringLiteral("frmGenericAniReport-") + code;
        m_Reports->m_blnADOMode = true;
        HelpContextID(1540);
        SetTitleWhenEmpty(QStringLiteral("Events Diary"));
        // Done before the criteria frame takes the place of Frame2 below, whose left edge it
        // copies.
        SetUpDiaryLayout();
        if (fraPembleCriteria && Frame2) {
            fraPembleCriteria->Left(Frame2->Left());
            Frame2->Visible(false);
            fraPembleCriteria->Visible(true);
            fraPembleCriteria->Enabled(true);
        }
        Xav_Functions::GetVetEventTypesRS(m_rsADOEvent1, lsType);
        SetFilterCriteria(0, 0, vb::Variant(vb::DateAdd(QStringLiteral("ww"), -6, today)), vb::Variant(today), false);
        // The diary is about one cow or all of them, so the other criteria of the row go. cboRType
        // stays and becomes the cow picker, with the label "Code" in front.
        for (forms::Control* c : std::initializer_list<forms::Control*>{lblRBreed, cboGenMale, cboRBreed, lblRSexLact, cboRSex,
                                                                        cboRPhysGroup, lblRGroup})
            if (c) c->Visible(false);
        ShowCtl(cboRType, true);
        if (lblREnterprise) {
            lblREnterprise->Visible(true);
            lblREnterprise->Caption(QStringLiteral("Code"));
        }
        m_intDiaryWeeks = static_cast<int>(SetUpParam(QStringLiteral("PMBDiaryDef"), 6));
        if (chkShowLast6WeeksOnly) {
            chkShowLast6WeeksOnly->Caption(QStringLiteral("Show Last ") + QString::number(m_intDiaryWeeks)
                                           + QStringLiteral(" Weeks Only"));
            chkShowLast6WeeksOnly->Visible(true);
        }
        if (ulvflexReport) ulvflexReport->AllowSort(false);
        ShowCtl(cmdFindCow, true);
        // For the diary m_rsEvents holds cows, not events: XLSMgtCode is what the box shows and
        // XLSIDNo is the animal's number. RefreshEventList would overwrite it with an event list,
        // so it has no place in this lay-out.
        m_rsEvents = Animal_Functions::OpenCowListRS(QStringLiteral("B"), QStringLiteral("F"), 1);
        BindDAO(ulvcboRType.get(), m_rsEvents, QStringLiteral("XLSMgtCode"), QStringLiteral("ANY"));
        if (RecordCount(m_rsEvents) == 0) {
            if (ulvcboRType) ulvcboRType->Enabled(false);
        } else if (!vb::IsNumeric(vb::Variant(strCriteria1In))) {
            SetText(cboRType, QStringLiteral("ANY"));
        } else {
            const long animal = static_cast<long>(vb::Val(strCriteria1In));
            if (animal > 0) {
                bool found = xavora::DAO_ADO->AlignDAORS(m_rsEvents, QString::number(animal), QStringLiteral("XLSIDNo"));
                // A cow missing from the usual list is asked for by number in a second list. That
                // is a new recordset, so the box has to be bound again before the cow is looked up
                // in it.
                if (!found) {
                    m_rsEvents = Animal_Functions::OpenCowListRS(QStringLiteral("B"), QStringLiteral("F"), 1, QString(), animal);
                    BindDAO(ulvcboRType.get(), m_rsEvents, QStringLiteral("XLSMgtCode"), QStringLiteral("ANY"));
                    found = xavora::DAO_ADO->AlignDAORS(m_rsEvents, QString::number(animal), QStringLiteral("XLSIDNo"));
                }
                if (found) {
                    // The code must be in the box before ApplyDiaryAnimal, which validates what
                    // the box shows. The box and the search button are locked afterwards, so that
                    // a diary opened for one cow stays with her.
                    SetText(cboRType, FieldText(m_rsEvents, "XLSMgtCode").trimmed());
                    ApplyDiaryAnimal();
                    if (ulvcboRType) ulvcboRType->Enabled(false);
                    if (cmdFindCow) cmdFindCow->Enabled(false);
                }
            }
        }
        if (cmdCommit) cmdCommit->Enabled(false);
        return true;
    }

    if (IsOneOf(code, {"JFTD", "JHSG", "JRBY", "JHSF"})) {
        // "JRBY" and "JHSF" have one heading row, the other two codes have two. Rows is always one
        // more than FixedRows, and the sort row is the last heading: 0 with one heading row, 1
        // with two.
        const bool oneHeader = IsOneOf(code, {"JRBY", "JHSF"});
        m_Reports->m_blnADOMode = true;
        if (flexReport) {
            flexReport->Rows(oneHeader ? 2 : 3);
            flexReport->FixedRows(oneHeader ? 1 : 2);
        }
        if (ulvflexReport) {
            ulvflexReport->SortRow(oneHeader ? 0 : 1);
            ulvflexReport->AllowSort(code != QLatin1String("JRBY"));
        }
        SetText(cboStatus, QStringLiteral("ANY"));
        SetTitleWhenEmpty(code == QLatin1String("JFTD")   ? QStringLiteral("Johne's Full Test Detail")
                          : code == QLatin1String("JHSG") ? QStringLiteral("Johne's Herd Summary")
                          : code == QLatin1String("JRBY") ? QStringLiteral("Johne's Results By")
                                                          : QStringLiteral("Johne's Individual Cow Summary"));
        HelpContextID(0);
        if (xavora::DAO_ADO->AlignADORS(m_rsSex, QStringLiteral("Cow"), QStringLiteral("SexDesc")))
            SetText(cboSex, FieldText(m_rsSex, "SexDesc").trimmed());
        SetText(cboLactNo, QStringLiteral(">=1"));
        SetEventsSelection(code == QLatin1String("JRBY") ? QStringLiteral("2CA") : QStringLiteral("1CA"));
        xavora::pf->LoadJohnesTestDates(m_rsADOEvent1);
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        // The box and m_dtmTestDate must name the same test, so both are taken from the first row.
        // Without any test the box is emptied and locked and today stands in as the test date.
        if (xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1)) {
            m_rsADOEvent1->MoveFirst();
            SetText(cboADOEvent1, FieldText(m_rsADOEvent1, "FullDescription").trimmed());
            m_dtmTestDate = m_rsADOEvent1->Fields(QStringLiteral("Code")).Value();
        } else {
            SetText(cboADOEvent1, QString());
            if (cboADOEvent1) cboADOEvent1->Enabled(false);
            m_dtmTestDate = vb::Variant(today);
        }
        SetCaption(lblcboADOEvent[1], QStringLiteral("Test Date"));
        if (code == QLatin1String("JRBY")) {
            xavora::pf->LoadJohnesResultsBy(m_rsADOEvent2);
            BindADO(ulvcboADOEvent2.get(), m_rsADOEvent2, QStringLiteral("FullDescription"), QString());
            m_rsADOEvent2->MoveFirst();
            SetText(cboADOEvent2, FieldText(m_rsADOEvent2, "FullDescription").trimmed());
            SetCaption(lblcboADOEvent[2], QStringLiteral("Results By"));
        }
        SetFilterCriteria(0, 0, vb::Variant(), vb::Variant(), false);
        // Set afresh here, so that the report does not start with the state an earlier one left on
        // the screen.
        m_blnDrillDownFlag = false;
        m_blnDrillDownFlag2 = false;
        m_blnForceFormat = true;
        return true;
    }

    // Shared by the single-date status report and the fertility action table: the ADO grid with
    // two heading rows, the lower one as sort row, and sorting by the user turned off.
    const auto adoGrid = [this] {
        m_Reports->m_blnADOMode = true;
        if (flexReport) {
            flexReport->Rows(3);
            flexReport->FixedRows(2);
        }
        if (ulvflexReport) {
            ulvflexReport->SortRow(1);
            ulvflexReport->AllowSort(false);
        }
    };

    if (code == QLatin1String("JCSR")) {
        adoGrid();
        SetText(cboStatus, QStringLiteral("ANY"));
        SetTitleWhenEmpty(QStringLiteral("Current Johne's Status"));
        HelpContextID(0);
        SetText(cboSex, QStringLiteral("Cow"));
        SetText(cboLactNo, QStringLiteral(">=1"));
        SetEventsSelection(QStringLiteral("1DE"));
        SetDate(dtpEvent1, today);
        // Kept equal to the date just shown in dtpEvent1, so that the status worked out is that of
        // the date on the screen.
        m_dtmTestDate = vb::Variant(today);
        SetCaption(lbldtpEvent[1], QStringLiteral("Status Date"));
        if (lblGeneralInfo && dtpEvent1) {
            // The note stands 550 below the date and takes the left edge and width of lblWarn
            // where that exists, its own otherwise. The height of 1000 leaves room for the long
            // text, which wraps.
            lblGeneralInfo->Move(lblWarn ? lblWarn->Left() : lblGeneralInfo->Left(), dtpEvent1->Top() + 550,
                                 lblWarn ? lblWarn->Width() : lblGeneralInfo->Width(), 1000);
            lblGeneralInfo->ForeColor(0x0000FF);
            lblGeneralInfo->FontBold(true);
            lblGeneralInfo->WordWrap(true);
            lblGeneralInfo->Caption(QStringLiteral("Animal has to be Alive and Lactation No. > 0 on the selected date to be "
                                                   "included in the report."));
            lblGeneralInfo->Visible(true);
        }
        m_blnForceFormat = true;
        return true;
    }

    if (code == QLatin1String("FTAT")) {
        adoGrid();
        SetTitleWhenEmpty(QStringLiteral("Fertility Action Table"));
        HelpContextID(0);
        SetText(cboSex, QStringLiteral("Female"));
        for (const char* name : {"Label10", "Label9", "Label4"}) ShowCtl(Find<forms::Label>(QString::fromLatin1(name)), false);
        for (forms::Control* c : std::initializer_list<forms::Control*>{cboBreed, cboSex, lblStatus, cboStatus, lblAgeUnit,
                                                                        cboAge, lblWeight, cboWeight, chkLastCalved, lblLCFrom,
                                                                        dtpLCFrom, lblLCTo, dtpLCTo, lblRBreed, cboRBreed})
            if (c) c->Visible(false);
        if (cboRSex && lblRSexLact && lblRBreed) {
            // The box moves left by the distance its label is about to move, so it has to go
            // first: once the label has moved, that distance is 0. With the labels at 8000 and
            // 6500, a box at 8600 goes to 7100.
            cboRSex->Left(cboRSex->Left() - (lblRSexLact->Left() - lblRBreed->Left()));
            lblRSexLact->Left(lblRBreed->Left());
        }
        // The lactation row closes up under the group row, 390 further down. The box stands 60
        // higher than its label, the same difference as 2340 and 2280 in the herd health lay-out.
        if (lblAniLactNo && lblGroup) lblAniLactNo->Top(lblGroup->Top() + 390);
        if (cboLactNo && lblAniLactNo) cboLactNo->Top(lblAniLactNo->Top() - 60);
        // Four check boxes and one list, as filled below; all four parts of the table start
        // ticked.
        SetEventsSelection(QStringLiteral("4CHK,1CA"));
        for (auto [c, caption] : {std::pair{chkEvent1, "Include Fertility"}, std::pair{chkEvent2, "Include PD"},
                                  std::pair{chkEvent3, "Include Dry"}, std::pair{chkEvent4, "Include Due"}}) {
            if (!c) continue;
            c->Caption(QString::fromLatin1(caption));
            c->Value(1);
        }
        SetCaption(lblcboADOEvent[1], QStringLiteral("View"));
        m_rsADOEvent1 = WeekViews();
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        const QString view = xavora::g_blnTwoWeekView ? QStringLiteral("2 Week") : QStringLiteral("1 Week");
        // Puts the recordset on the row of the chosen view, since the text alone does not show
        // that the current row agrees. The view starts from g_blnTwoWeekView.
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, view, QStringLiteral("FullDescription"));
        SetText(cboADOEvent1, view);
        m_blnForceFormat = true;
        return true;
    }
    // The beef performance reports.
    if (SetUpBeefPerformance()) return true;
    // The dairy reports of the chooser.
    if (SetUpDairyReports()) return true;
    // Milk yield performance.
    if (SetUpDairyYield()) return true;
    // The sheep lamb reports and the flock movement book.
    if (SetUpSheepReports()) return true;
    // Like its neighbours, this helper answers whether it has laid out the code, and the first
    // true ends the search. A code known to two of them would get the lay-out of the earlier one.
    if (SetUpSheepSummaries()) return true;
    // The sheep and goat movement book.
    if (SetUpMovementBook()) return true;
    // The health and feed lists.
    if (SetUpHealthReports()) return true;
    // No lay-out here knows the code; the caller has to deal with it.
    return false;
}

// Puts the two day boxes and the label between them on one line. Each place is worked out from the
// one before, so the order counts: a first box at 2000 is 1000 wide, the label starts at 3100 and,
// 300 wide, puts the second box at 3500.
void frmGenericAniReport::LayDayBoxes(double dblSecondLabelWidth)
{
    if (!txtEvent1 || !txtEvent2) return;
    txtEvent1->Width(1000);
    // Without the label the second box keeps its left edge and gets only its top and width.
    if (forms::Label* l2 = lbltxtEvent[2]) {
        if (lbltxtEvent[1]) l2->Top(lbltxtEvent[1]->Top());
        l2->Width(dblSecondLabelWidth);
        l2->Left(txtEvent1->Left() + txtEvent1->Width() + 100);
        txtEvent2->Left(l2->Left() + l2->Width() + 100);
    }
    txtEvent2->Top(txtEvent1->Top());
    txtEvent2->Width(1000);
}

// ---------------------------------------------------------------------------
// The events diary

void frmGenericAniReport::SetUpDiaryLayout()
{
    // Meant to run once on a screen: the heights below grow by 400 on each call, so a second call
    // would make the frame and the grid 800 higher.
    if (m_Reports->m_strRpt != QLatin1String("EMED")) return;
    m_blnDiaryLayout = true;
    ShowCtl(tabRptView, false);
    ShowCtl(fraRptCriteria, false);
    if (fraRptView) {
        fraRptView->Height(fraRptView->Height() + 400);
        fraRptView->Visible(true);
    }
    if (flexReport) flexReport->Height(flexReport->Height() + 400);
    Resizer* resizer = fobjResizer.get();
    // The positions are read before the first shift is asked for, so that all the shifts below are
    // worked out from the same starting lay-out. A missing frame counts as 0.
    const double viewTop = fraRptView ? fraRptView->Top() : 0;
    const double viewLeft = fraRptView ? fraRptView->Left() : 0;
    const double holderTop = fraRptGridHolder ? fraRptGridHolder->Top() : 0;
    if (fraRptView) modResize::QueueShiftControl(*this, resizer, *fraRptView, nullptr, false, true, 90, 100, 3455, kSetUpUnset);
    if (fraRptGridHolder)
        modResize::QueueShiftControl(*this, resizer, *fraRptGridHolder, fraRptView, false, true, kSetUpUnset, -viewLeft, viewLeft,
                                     viewTop);
    // The holder's top is taken from one argument and added to another: a top of 90 gives 120 and
    // 210. Both grids get the same shift, whichever of them shows the report.
    for (forms::Control* grid : std::initializer_list<forms::Control*>{flexReport, msgReport})
        if (grid)
            modResize::QueueShiftControl(*this, resizer, *grid, fraRptGridHolder, false, true, 210 - holderTop, 120, 120,
                                         120 + holderTop);
    // These two are looked up by name, and one that the screen does not have is passed over.
    for (const char* ghost : {"fraPembleCriteria_Ghost", "Frame2_Ghost"})
        if (forms::Control* c = Find<forms::Control>(QString::fromLatin1(ghost)))
            modResize::QueueShiftControl(*this, resizer, *c, fraRptView, false, true, kSetUpUnset, -viewLeft, viewLeft, kSetUpUnset);
    if (fraRptView) {
        if (fraPembleCriteria) fraPembleCriteria->Width(fraRptView->Width());
        if (Frame2) Frame2->Width(fraRptView->Width());
    }
    if (flexReport1 && msgReport) flexReport1->Width(msgReport->Width());
}

void frmGenericAniReport::ApplyDiaryAnimal()
{
    // The diary's animal choice is applied by the criteria checks when they
    // validate the box; the diary then lists that cow's events.
    if (cboRType && cboRType->Validate) {
        // Validate can write a refusal into cancel; nothing is done with it here, so the box keeps
        // its text in either case.
        bool cancel = false;
        cboRType->Validate(cancel);
    }
}

// Opens the herd health analysis for the diary's event type and dates as a second screen of this
// same class, and returns only when that screen is done with. The diary waits throughout.
void frmGenericAniReport::DiaryShowReport()
{
    if (m_Reports->m_strRpt != QLatin1String("EMED")) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A local object, destroyed when this method ends, so it has to be unloaded before then.
    frmGenericAniReport report;
    forms::Load(report);
    // The event type's DSFixed becomes part of the report code: "L" gives "HHAL|FRM_VET_EMED".
    const QString fixed = FieldText(m_rsADOEvent1, "DSFixed").trimmed();
    const QString choice = cboPMBCriteria1 ? cboPMBCriteria1->Text() : QString();
    report.frmGenericAniReportSetUpParams(
        QStringLiteral("HHA") + fixed + QStringLiteral("|FRM_VET_EMED"), QStringLiteral("B"),
        dtpPMBCriteriaFrom ? dtpPMBCriteriaFrom->Value() : vb::Variant(),
        dtpPMBCriteriaTo ? dtpPMBCriteriaTo->Value() : vb::Variant(), QString(),
        vb::Variant(chkUseDate ? chkUseDate->Value() : 1), 305, 600, QString(), 0, QString(), false, false, choice, choice);
    // Each override cursor needs its own restore. It comes before the analysis is shown, which
    // would otherwise stand under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (report.Loaded()) {
        // The windows open before the analysis: one it opens after them (a
        // print preview, for which it hides itself) keeps it until it goes,
        // and when that brings the analysis back it is shown modally again.
        std::vector<QPointer<QWidget>> before;
        // Held by QPointer, because a window may be destroyed while the analysis is open. Its
        // entry then turns null instead of dangling, and a new window at the same address is not
        // taken for the old one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.emplace_back(w);
        const auto openedByIt = [&before, &report] {
            std::vector<QPointer<QWidget>> opened;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &report && w->isVisible() &&
                    std::none_of(before.begin(), before.end(), [w](const QPointer<QWidget>& b) { return b == w; }))
                    opened.emplace_back(w);
            return opened;
        };
        report.Show(forms::vbModal, this);
        // Still loaded, it hid itself for a print: once what it opened has
        // gone and the print has given it back, it is shown modally again.
        while (report.Loaded()) {
            // A preview closed as soon as it opened gives the analysis back
            // once the events under way have run.
            QApplication::processEvents();
            // The events just run may have unloaded the analysis, so this is asked again before
            // its visibility is looked at.
            if (!report.Loaded()) break;
            if (!report.isVisible()) {
                std::vector<QPointer<QWidget>> opened = openedByIt();
                // Hidden with no window of its own open, the analysis has nothing left that would
                // bring it back. Waiting would never end, so the loop stops and the screen is
                // unloaded below.
                if (opened.empty()) break;
                // The diary waits as it waits for the analysis.
                setEnabled(false);
                // Ends when the analysis is unloaded, is shown again, or the last window it opened
                // is gone. WaitForMoreEvents sleeps between events, so the wait does not keep the
                // processor busy.
                while (report.Loaded() && !report.isVisible() &&
                       std::any_of(opened.begin(), opened.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); }))
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
                setEnabled(true);
                // Back to the top of the loop, where the waiting events run first and the state of
                // the analysis is then judged afresh.
                continue;
            }
            // The analysis is visible again but no longer modal. A window takes on modality only
            // when it is shown, so it is hidden first.
            report.Hide();
            report.Show(forms::vbModal, this);
        }
        if (report.Loaded()) forms::Unload(report);
    }
    // Written again because a second screen of this class has been open in between; the value is
    // the one the "EMED" lay-out sets.
    xavora::g->strLastForm = QStringLiteral("frmGenericAniReport-EMED");
}
