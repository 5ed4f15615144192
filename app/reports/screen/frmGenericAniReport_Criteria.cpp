// The report screen's criteria: the combos every code shares, the criteria
// panel of the codes the entry hands on, the event rows a code asks for, the
// stock-type choice with the sheep rules, and the filter panel above the grids.
#include "app/reports/screen/frmGenericAniReport.h"

#include <algorithm>
#include "app/reports/screen/frmGenericAniReport_Lists.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/records/ChoiceLists.h"
#include "app/startup/InMemoryLists.h"
#include "app/startup/VarSet.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

using namespace screenlists;

namespace {

// Marks a coordinate or size that is to stay as it is. The layout helpers in SetFilterCriteria
// compare against it before setting Left or Width, which leaves 0 free as a real position.
constexpr double kUnset = -65535;

// A parameter as a number, or the default when the data set has no row.
long Param(const QString& key, long dflt)
{
    // The default travels as text and comes back through Val, which reads the leading number and
    // gives 0 for text without one. The cast cuts off decimals, so a stored "50.7" becomes 50.
    const QString v = xavora::pf->GetParameterField(key, true, false, QString::number(dflt));
    return static_cast<long>(vb::Val(v));
}

// The program's own current day is used, not the system clock, so the dates worked out from it on
// this screen agree with one another.
vb::Date Today() { return xavora::g->g_dtmToday; }

} // namespace

void frmGenericAniReport::RunDateChange()
{
    // Runs the handler attached to dtpTo by hand, if there is one. Callers set both dtpTo and
    // dtpFrom first, so the handler sees the finished range and not half of it.
    if (dtpTo && dtpTo->Change) dtpTo->Change();
}

// ---------------------------------------------------------------------------
// Lists of the panels

std::shared_ptr<jet::ado::Recordset> frmGenericAniReport::MakeNumberBandChoicesRS(long lngFrom)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    Data_Handling::MakeNumberBandChoicesRS(rs, lngFrom);
    return rs;
}

std::shared_ptr<jet::ado::Recordset> frmGenericAniReport::MakeDayBandChoicesRS()
{
    std::shared_ptr<jet::ado::Recordset> rs;
    Data_Handling::MakeDayBandChoicesRS(rs);
    return rs;
}

// Builds the list in memory. The codes follow the order of the texts, so "Quarterly - Calendar" is
// 3 in the first list and "Linear" is 2 in the second; moving a text changes its code. The set is
// left on its first row, ready for a caller that reads the current row.
std::shared_ptr<jet::ado::Recordset> frmGenericAniReport::GetGraphModeList(bool blnSecond)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 30}});
    if (blnSecond) {
        VarSet::AddListRow(*rs, {vb::Variant(1), vb::Variant(QStringLiteral("Comparison"))});
        VarSet::AddListRow(*rs, {vb::Variant(2), vb::Variant(QStringLiteral("Linear"))});
    } else {
        int code = 0;
        for (const char* t : {"Linear - Calendar", "Linear - Seasonal", "Quarterly - Calendar", "Quarterly - Seasonal"})
            VarSet::AddListRow(*rs, {vb::Variant(++code), vb::Variant(QString::fromLatin1(t))});
    }
    VarSet::ToFirstRow(*rs);
    return rs;
}

// Codes run from 1 for "Dry" to 5 for "Late", in the order of the texts. The text column takes 10
// characters, so a longer stage name needs a wider column.
std::shared_ptr<jet::ado::Recordset> frmGenericAniReport::GetLactationStageList()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 10}});
    int code = 0;
    for (const char* t : {"Dry", "Calving", "Early", "Mid", "Late"})
        VarSet::AddListRow(*rs, {vb::Variant(++code), vb::Variant(QString::fromLatin1(t))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

forms::Label* frmGenericAniReport::PMBLabel(int n)
{
    // Labels are counted from 1, so entry 0 of the array is not used and the array needs at least
    // 8 entries. A number out of range is pulled to the nearest end: 0 gives label 1 and 9 gives
    // label 7.
    return lblPMBCriteria[static_cast<std::size_t>(std::clamp(n, 1, 7))];
}

// Narrows a label so that it ends one pixel before the control to its right, and leaves it alone
// if it already fits. With the label at 150, a width of 2500, the next control at 2000 and a pixel
// of 15 twips, the width becomes 2000 - 150 - 15 = 1835. The floor of 0 covers a control that
// starts to the left of the label.
void frmGenericAniReport::EndLabelBefore(forms::Label* l, const forms::Control* next)
{
    if (!l || !next) return;
    l->Width(std::max(0.0, std::min(l->Width(), next->Left() - l->Left() - forms::PixelsToTwips(1))));
}

void frmGenericAniReport::SetTitleWhenEmpty(const QString& strTitle)
{
    // A title that is already there wins, so the titles given in SetCodeCriteria are only defaults
    // and the caller can set its own beforehand.
    if (m_Reports->m_strRptTitle.isEmpty()) m_Reports->m_strRptTitle = strTitle;
}

void frmGenericAniReport::FemaleOnly()
{
    // The text is taken from the row that was found, so it matches the entry in the list. When
    // there is no such row the text stays as it was, but the box is still locked.
    if (xavora::DAO_ADO->AlignADORS(m_rsSex, QStringLiteral("Female"), QStringLiteral("SexDesc")))
        SetText(cboSex, FieldText(m_rsSex, "SexDesc").trimmed());
    if (ulvcboSex) ulvcboSex->Enabled(false);
}

void frmGenericAniReport::AliveOnly()
{
    // Unlike FemaleOnly this sets a starting choice and leaves the box open, so the user can still
    // pick another status.
    if (xavora::DAO_ADO->AlignADORS(m_rsStatus, QStringLiteral("Alive"), QStringLiteral("FullDescription")))
        SetText(cboStatus, FieldText(m_rsStatus, "FullDescription").trimmed());
}

void frmGenericAniReport::ShowNotice(const QString& strText, double dblHeight, double dblGap)
{
    if (!lblGeneralInfo) return;
    lblGeneralInfo->Caption(strText);
    lblGeneralInfo->Height(dblHeight);
    // The colour is red, because form colours keep red in the lowest byte.
    lblGeneralInfo->ForeColor(0x0000FF);
    lblGeneralInfo->WordWrap(true);
    lblGeneralInfo->Visible(true);
    // The warning label is pushed below the notice, so the height has to be set first. With the
    // notice at 2340, a height of 500 and a gap of 195, the warning goes to 3035.
    if (lblWarn) lblWarn->Top(lblGeneralInfo->Top() + lblGeneralInfo->Height() + dblGap);
}

// ---------------------------------------------------------------------------
// The combos every code shares

void frmGenericAniReport::SetUpCriteriaCombos(const QString& strLactDefault)
{
    // Needs m_Reports with its code and stock class already set. The numbered steps build on one
    // another: the stock types of step 1 are what step 9 chooses from, and the panel hidden in
    // step 6 is shown again in step 9 for most codes.
    const QString code = m_Reports->m_strRpt;
    const QString lsType = m_Reports->m_strLSType;
    const bool sheep = lsType.left(1) == QLatin1String("S");
    // The handler is attached only when none is there, so one set earlier is kept. It has to be in
    // place before step 9 writes the type the report starts on.
    if (cboType && !cboType->Change) cboType->Change = [this] { cboType_Change(); };

    // 1. Stock types.
    if (IsOneOf(code, {"EPRO", "EREC", "EMED", "SREL", "ANIR"})) {
        // These codes load no stock-type list here, which is why step 9 tests m_rsStockTypes
        // before using it.
        if (ulvcboRType) ulvcboRType->Reset();
    } else {
        // The defaults hold for a code that none of the lists names. Some codes leave the diary
        // types out whatever the class, others depend on it: HHA excludes them for a sheep class
        // and keeps them for cattle, while RECS keeps them only when the class is exactly "B".
        bool excludeDiary = false, tbRestricted = false;
        long stbNo2isAll = 2;
        if (IsOneOf(code, {"SFNS", "SFPD", "SFDL", "SFFL", "SFGN", "SFET", "SLDT", "SLDN", "SLSW", "SNET", "SEHS", "SSVP"}))
            excludeDiary = true;
        else if (IsOneOf(code, {"RECS", "SNAE", "CALM"}))
            excludeDiary = lsType != QLatin1String("B");
        else if (IsOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL", "DOLD", "DOLC", "DCON", "DCPR", "DMPR", "DLLS", "DLHS",
                                "DYPR", "HPMA", "JFTD", "JCSR", "JHSG", "JRBY", "JHSF"}))
            stbNo2isAll = 0;
        else if (code == QLatin1String("TBMS"))
            tbRestricted = true;
        else if (IsOneOf(code, {"HHA", "STM"}) && sheep)
            excludeDiary = true;
        xavora::pf->LoadStockTypes(m_rsStockTypes, QStringLiteral("STName"), lsType, {}, {}, false, false, 0,
                                   excludeDiary, stbNo2isAll, false, tbRestricted);
        // With a single stock type "ALL" would mean the same as that type, so the entry is not
        // offered and the type itself is shown in cboRType.
        const bool one = RecordCount(m_rsStockTypes) == 1;
        // Filling the boxes can change their text. The flag makes cboType_Change return at once,
        // as otherwise it would reload groups and statuses while the lists are still being built.
        m_blnQuietType = true;
        BindDAO(ulvcboType.get(), m_rsStockTypes, QStringLiteral("STName"), one ? QString() : QStringLiteral("ALL"));
        BindDAO(ulvcboRType.get(), m_rsStockTypes, QStringLiteral("STName"), one ? QString() : QStringLiteral("ALL"));
        m_blnQuietType = false;
        if (one) {
            m_rsStockTypes->MoveFirst();
            SetText(cboRType, FieldText(m_rsStockTypes, "STName").trimmed());
        } else {
            SetText(cboRType, QStringLiteral("ALL"));
        }
    }

    // 2. Breeds.
    xavora::pf->LoadBreeds(m_rsBreeds, lsType.left(1));
    // Breeds are loaded for the first letter of the stock class alone, so classes that share that
    // letter get the same list.
    BindDAO(ulvcboBreed.get(), m_rsBreeds, QStringLiteral("BrdDesc"), QStringLiteral("ANY"));
    BindDAO(ulvcboRBreed.get(), m_rsBreeds, QStringLiteral("BrdDesc"), QStringLiteral("ANY"));
    SetText(cboRBreed, QStringLiteral("ANY"));

    // 3. Groups, or for sheep movements the customers.
    QString groupField = QStringLiteral("SLGDesc");
    // For SMVT m_rsGroups holds customers instead of livestock groups, with another field to show.
    // The type handler therefore must not reload it, and its group step returns early for this
    // code.
    if (code == QLatin1String("SMVT")) {
        xavora::pf->LoadCustomers(m_rsGroups, QStringLiteral("@^K"));
        groupField = QStringLiteral("NABusName");
        if (cboRPhysGroup) {
            // Taking 60 off the width and adding 60 to the left keeps the right edge where it was.
            cboRPhysGroup->Width(cboRPhysGroup->Width() - 60);
            cboRPhysGroup->Left(cboRPhysGroup->Left() + 60);
        }
    } else {
        QString type = lsType;
        xavora::pf->LoadLSGroups(m_rsGroups, type);
    }
    BindDAO(ulvcboPhysGroup.get(), m_rsGroups, groupField, QStringLiteral("ANY"));
    BindDAO(ulvcboRPhysGroup.get(), m_rsGroups, groupField, QStringLiteral("ANY"));
    SetText(cboRPhysGroup, QStringLiteral("ANY"));

    // 4. The view tabs of the code.
    BuildReportTabs();

    // 5. Sex and lactation.
    if (code == QLatin1String("STM")) {
        // STM loads the sex codes without binding them to the boxes, and this branch leaves
        // m_blnLactNoForSex as it stands.
        VarSet::LoadSexCodes(m_rsSex, lsType);
    } else if (IsLactationCode(code)) {
        // From here on cboRSex lists lactation bands, not sexes. The flag tells cboType_Change not
        // to write the sex default "ANY" over the chosen band.
        m_blnLactNoForSex = true;
        ShowCtl(lblAniLactNo, true);
        ShowCtl(cboLactNo, true);
        if (lblRSexLact) {
            if (sheep) {
                lblRSexLact->Caption(QStringLiteral("Season"));
                if (lblAniLactNo) lblAniLactNo->Caption(QStringLiteral("Season No."));
            } else if (IsOneOf(code, {"HPMA", "HPSCC"})) {
                lblRSexLact->Caption(QStringLiteral("LC @ ") + (code == QLatin1String("HPMA") ? QStringLiteral("Mast.")
                                                                                              : QStringLiteral("Date")));
                if (cboRSex) cboRSex->Left(9570);
                lblRSexLact->Width(1000);
            } else {
                lblRSexLact->Caption(QStringLiteral("Lact No."));
            }
            lblRSexLact->Left(code == QLatin1String("HPMA") ? 8700 : 8750);
        }
        // A lactation code deals with females, so only those sexes are loaded and cboSex gets no
        // "ANY" entry.
        VarSet::LoadSexCodes(m_rsSex, lsType, QStringLiteral("F"));
        BindADO(ulvcboSex.get(), m_rsSex, QStringLiteral("SexDesc"), QString());
        // One band list serves both cboLactNo and cboRSex, and SetFilterCriteria binds it again
        // for several codes. DLLS and DLHS ask for bands from 2, the others from 1.
        m_rsLactNo = MakeNumberBandChoicesRS(IsOneOf(code, {"DLLS", "DLHS"}) ? 2 : 1);
        BindADO(ulvcboLactNo.get(), m_rsLactNo, QStringLiteral("Text"), QStringLiteral("ANY"));
        BindADO(ulvcboRSex.get(), m_rsLactNo, QStringLiteral("Text"), QStringLiteral("ANY"));
        // The caller's default comes first, even for FTRL. With an empty default FTRL starts on
        // ">=0", which lets in animals that have not calved, and every other code starts on ">=1".
        SetText(cboRSex, !strLactDefault.isEmpty() ? strLactDefault
                         : code == QLatin1String("FTRL") ? QStringLiteral(">=0")
                                                         : QStringLiteral(">=1"));
    } else {
        m_blnLactNoForSex = false;
        ShowCtl(lblAniLactNo, false);
        ShowCtl(cboLactNo, false);
        if (lblRSexLact) {
            lblRSexLact->Caption(QStringLiteral("Sex"));
            lblRSexLact->Left(8880);
        }
        if (IsOneOf(code, {"SLDT", "SEHS", "SFGN"}))
            VarSet::LoadSexCodes(m_rsSex, lsType, QStringLiteral("F"), vb::Variant(QStringLiteral("S,U")));
        else
            VarSet::LoadSexCodes(m_rsSex, lsType);
        BindADO(ulvcboSex.get(), m_rsSex, QStringLiteral("SexDesc"), QStringLiteral("ANY"));
        BindADO(ulvcboRSex.get(), m_rsSex, QStringLiteral("SexDesc"), QStringLiteral("ANY"));
        SetText(cboRSex, QStringLiteral("ANY"));
    }

    // 6. The filter panel starts hidden.
    if (fraPembleCriteria) {
        // Hidden here for every code. Step 9 makes the panel visible again unless the code is
        // EMED, EREC, EPRO or FTVA.
        modResize::QueueShiftControl(*this, fobjResizer.get(), *fraPembleCriteria, nullptr, true, false, kUnset, kUnset,
                                     kUnset, kUnset);
        fraPembleCriteria->Visible(false);
    }

    // 7. Age and weight bands.
    Temp_Shared_Stuff::LoadAgeBandList(m_rsAgeBands);
    // Weight bands depend on the stock class, age bands do not.
    Temp_Shared_Stuff::LoadWeightBandList(m_rsWeightBands, lsType);
    BindADO(ulvcboAge.get(), m_rsAgeBands, QStringLiteral("Text"), QStringLiteral("ANY"));
    BindADO(ulvcboWeight.get(), m_rsWeightBands, QStringLiteral("Text"), QStringLiteral("ANY"));
    SetText(cboAge, QStringLiteral("ANY"));
    SetText(cboWeight, QStringLiteral("ANY"));

    // 8. The criteria tab.
    if (tabRptView) {
        // Tabs are counted from 1 and found by key, so the position of the criteria tab does not
        // matter. Only the caption changes, and the ampersand makes C its access key.
        for (int i = 1; i <= tabRptView->Count(); ++i)
            if (tabRptView->Item(i)->Key() == QLatin1String("CRITERIA")) tabRptView->Item(i)->Caption(QStringLiteral("&Criteria"));
    }

    // 9. Frames, and the stock type fixed on the first cattle type.
    const bool listOnly = IsOneOf(code, {"EMED", "EREC", "EPRO", "FTVA"});
    if (listOnly) {
        if (fraPembleCriteria)
            modResize::QueueShiftControl(*this, fobjResizer.get(), *fraPembleCriteria, nullptr, true, false, kUnset,
                                         kUnset, kUnset, kUnset);
    } else {
        if (Frame2)
            modResize::QueueShiftControl(*this, fobjResizer.get(), *Frame2, nullptr, true, false, kUnset, kUnset, kUnset,
                                         kUnset);
        // The panel gets its place before it is shown, which undoes the hiding of step 6 for these
        // codes.
        if (fraPembleCriteria) {
            modResize::QueueShiftControl(*this, fobjResizer.get(), *fraPembleCriteria, nullptr, false, false, kUnset, 0,
                                         kUnset, kUnset);
            fraPembleCriteria->Visible(true);
        }
    }
    // EMED keeps its own choice of type. The null test covers the codes for which step 1 loaded
    // nothing.
    if (code != QLatin1String("EMED") && m_rsStockTypes) {
        if (sheep && code != QLatin1String("SMED")) {
            // A sheep report has no cattle type to be fixed on: it starts on
            // every sheep type of the farm (the flock and the sheep recorded
            // one by one alike), and the user may choose one.  (The health
            // events keep to the recorded sheep: with the flock they are
            // another list.)
            if (RecordCount(m_rsStockTypes) > 1) {
                // A farm with no sheep types falls through both tests and the box keeps its text.
                SetText(cboType, QStringLiteral("ALL"));
            } else if (RecordCount(m_rsStockTypes) == 1) {
                m_rsStockTypes->MoveFirst();
                SetText(cboType, FieldText(m_rsStockTypes, "STName").trimmed());
            }
        } else {
            // Finding the type also leaves m_rsStockTypes on that row. That position is shared
            // state: the steps of cboType_Change read the type code from the current row, not from
            // the box.
            xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, xavora::g_strFirstBovineType, QStringLiteral("STType"));
            SetText(cboType, FieldText(m_rsStockTypes, "STName").trimmed());
            if (cboType) cboType->Enabled(false);
        }
    }

    // 10.
    ShowCtl(flexReport1, false);
}

// ---------------------------------------------------------------------------
// The criteria panel of the other codes

bool frmGenericAniReport::SetCodeCriteria(const QString& strRptIn, const QString&, const vb::Variant& dtmDateFromIn,
                                          const vb::Variant&, const QString&, const vb::Variant&, long, long,
                                          const QString& strBCMSFileNameIn, long ertReconciliationTypeIn,
                                          const QString& strExtraIn, bool, bool, const QString&, const QString&,
                                          const QString&, const QString&, const QString&, const QString&,
                                          const QString&, report::Report*)
{
    // Returns false, with nothing changed, for a code it does not lay out, so the caller can tell
    // whether the panel was set up. Needs the shared combos from SetUpCriteriaCombos, because
    // m_rsSex is searched below.
    const QString code = strRptIn;
    static const QStringList known{QStringLiteral("LREC"),  QStringLiteral("BCMS"),  QStringLiteral("NIHL"),
                                   QStringLiteral("FTSH"),  QStringLiteral("FTPR"),  QStringLiteral("MHPS"),
                                   QStringLiteral("MMP"),   QStringLiteral("MBCS"),  QStringLiteral("HLMOB"),
                                   QStringLiteral("MACON"), QStringLiteral("MOLA"),  QStringLiteral("HLAL"),
                                   QStringLiteral("FTCO")};
    if (!known.contains(code)) return false;

    const vb::Date today = Today();
    // BCMS, NIHL and MHPS keep status and sex as they are. LREC gets the status "ANY" but keeps
    // its sex, and the remaining codes are set to female when the list has that row.
    const bool statusAndSexUntouched = IsOneOf(code, {"BCMS", "NIHL", "MHPS"});
    if (!statusAndSexUntouched) {
        SetText(cboStatus, QStringLiteral("ANY"));
        if (code != QLatin1String("LREC") &&
            xavora::DAO_ADO->AlignADORS(m_rsSex, QStringLiteral("Female"), QStringLiteral("SexDesc")))
            SetText(cboSex, FieldText(m_rsSex, "SexDesc").trimmed());
    }
    // With no stored value the caption reads "Assume PD+ [50]". The number is shown so that the
    // user can see which setting the tick box applies.
    const QString assumePD = QStringLiteral("Assume PD+ [") + QString::number(Param(QStringLiteral("BMAssumePD"), 50))
                             + QStringLiteral("]");
    // The range ends the set number of days before today and covers the twelve months up to there.
    // With 50 days and a today of 30 June, dtpTo becomes 11 May and dtpFrom 11 May of the year
    // before. The start is worked out from dtpTo, so the end has to be set first.
    const auto datesFromServe = [&] {
        SetDate(dtpTo, today - Param(QStringLiteral("BMSrv2PD"), 50));
        SetDate(dtpFrom, vb::DateAdd(QStringLiteral("m"), -12, DateOf(dtpTo)));
        RunDateChange();
    };
    // Replaces m_rsADOEvent1 with number bands, so a code that uses this no longer has dates or
    // source types in that recordset.
    const auto numberBandsInFirstCombo = [&](const QString& shown) {
        m_rsADOEvent1 = MakeNumberBandChoicesRS(1);
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent1, shown);
    };
    // The click handler is run by hand, so whatever depends on the box is brought into line even
    // when it was clear already.
    const auto assumePDBox = [&] {
        if (!chkEvent1) return;
        chkEvent1->Caption(assumePD);
        chkEvent1->Value(0);
        RunCheckClick(chkEvent1);
    };

    if (code == QLatin1String("LREC")) {
        SetTitleWhenEmpty(QStringLiteral("Livestock Reconciliation Report"));
        HelpContextID(275);
        SetEventsSelection(QStringLiteral("1DE,1CA"));
        xavora::g->strLastForm = Name() + QStringLiteral("-LREC");
        SetCaption(lbldtpEvent[1], QStringLiteral("Date"));
        SetDate(dtpEvent1, dtmDateFromIn);
        SetCaption(lblcboADOEvent[1], QStringLiteral("Report Type"));
        // Here m_rsADOEvent1 holds the kinds of reconciliation. The wanted kind arrives as a
        // number and is looked up as text in the Code field; if it is not found, the box keeps
        // what the binding left in it.
        m_rsADOEvent1 = ExtensificationReportTest::GetReconciliationSources(QStringLiteral("LREC"), false);
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        if (xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, QString::number(ertReconciliationTypeIn), QStringLiteral("Code")))
            SetText(cboADOEvent1, FieldText(m_rsADOEvent1, "FullDescription").trimmed());
        m_Reports->m_blnADOMode = true;
        if (flexReport) {
            // Rows has to be raised before FixedRows, because the grid needs more rows than fixed
            // ones. The same order is kept wherever this method sets up the grid.
            flexReport->Rows(2);
            flexReport->FixedRows(1);
        }
        // LREC leaves here, so neither the filter panel nor the forced format at the end of the
        // method applies to it.
        return true;
    }
    if (IsOneOf(code, {"BCMS", "NIHL"})) {
        SetTitleWhenEmpty(code == QLatin1String("BCMS") ? QStringLiteral("BCMS File Reconciliation Report")
                                                         : QStringLiteral("NI Herd List File Reconciliation Report"));
        HelpContextID(273);
        SetEventsSelection(QStringLiteral("1DE,1CD"));
        xavora::g->strLastForm = Name() + QStringLiteral("-") + code;
        // The official herd file: the national file gives the date of the
        // reconciliation.  A file that cannot be read is shown and leaves the
        // reconciliation without file records.
        vb::Date fileDate = vb::IsDate(dtmDateFromIn) ? vb::CDate(dtmDateFromIn) : today;
        // The setup carries on after a failed read, so the dates, the grid and the frames are
        // still laid out and the user gets a working screen with an empty reconciliation.
        try {
            m_rsHerdListFile =
                Animal_Reports::ReadHerdListFile(strBCMSFileNameIn, fileDate, code == QLatin1String("NIHL"));
        } catch (const vb::Error& e) {
            ErrorHandling::ShowErrorBox(e.Number(), e);
            m_rsHerdListFile.reset();
        }
        if (ulvflexReport) ulvflexReport->AllowSort(false);
        SetCaption(lbldtpEvent[1], QStringLiteral("Date"));
        // BCMS shows the file's date, which began as the date passed in, or as today when that was
        // no date. NIHL shows the value passed in, unchanged.
        SetDate(dtpEvent1, code == QLatin1String("BCMS") ? vb::Variant(fileDate) : dtmDateFromIn);
        SetText(cboEvent1, strExtraIn);
        m_Reports->m_blnADOMode = true;
        if (flexReport) {
            flexReport->Rows(2);
            flexReport->FixedRows(1);
        }
        if (Frame2)
            modResize::QueueShiftControl(*this, fobjResizer.get(), *Frame2, nullptr, true, false, kUnset, kUnset, kUnset,
                                         kUnset);
        if (fraRptGridHolder && Frame2) {
            // The grid holder takes over the room of Frame2, growing by its height and moving up
            // to its top. The height is read from Frame2, so that frame must still have its full
            // size.
            fraRptGridHolder->Height(fraRptGridHolder->Height() + Frame2->Height());
            fraRptGridHolder->Top(Frame2->Top());
            // The report-group strip keeps its place above the grid.
            if (fraPembleCriteria && lvPMBCriteriaGrp && lvPMBCriteriaGrp->Visible()) {
                // Works out where the strip ends, plus 60 of space. With the panel at 0, the strip
                // at 100, a height of 600 and the holder at 500, the strip needs 760, so the
                // holder moves down 260 and loses 260 in height. Its lower edge stays in place,
                // and the height cannot go below 0.
                const double below = fraPembleCriteria->Top() + lvPMBCriteriaGrp->Top() + lvPMBCriteriaGrp->Height() + 60;
                if (below > fraRptGridHolder->Top()) {
                    const double shift = below - fraRptGridHolder->Top();
                    fraRptGridHolder->Top(below);
                    fraRptGridHolder->Height(std::max(0.0, fraRptGridHolder->Height() - shift));
                }
            }
        }
        ShowCtl(flexReport1, false);
        if (flexReport && Frame2) flexReport->Top(Frame2->Top() + 200);
        // Tabs are counted from 1, so this takes away the second one, and the count is tested
        // first because there may be just one.
        if (tabRptView && tabRptView->Count() >= 2) tabRptView->Remove(2);
        return true;
    }
    if (code == QLatin1String("FTSH")) {
        SetTitleWhenEmpty(QStringLiteral("Heat Detection"));
        HelpContextID(2334);
        // Two date ranges, one combo and two tick boxes make five rows. The captions set below
        // rely on this, since chkUseDate1 belongs to the second range and chkEvent2 to the last
        // row.
        SetEventsSelection(QStringLiteral("2D,1CA,2CHK"));
        SetCaption(chkUseDate, QStringLiteral("Served"));
        datesFromServe();
        SetCaption(chkUseDate1, QStringLiteral("1st Served"));
        if (chkUseDate1) chkUseDate1->Value(1);
        SetDate(dtpTo1, today);
        SetDate(dtpFrom1, vb::DateAdd(QStringLiteral("m"), -12, today));
        SetCaption(lblcboADOEvent[1], QStringLiteral("Lact. No @ Serve"));
        numberBandsInFirstCombo(QStringLiteral(">=1"));
        assumePDBox();
        SetCaption(chkEvent2, QStringLiteral("First Serves Only"));
        if (chkEvent2) chkEvent2->Value(0);
        // The fifth row starts at 1890 and tick boxes sit 60 lower, so chkEvent2 is at 1950 and
        // the notice goes to 2340. ShowNotice then moves the warning on to 3035, below the notice,
        // so the notice has to be placed before that call.
        if (chkEvent2 && lblWarn && lblGeneralInfo) {
            lblWarn->Top(chkEvent2->Top() + 390);
            lblGeneralInfo->Move(lblWarn->Left(), chkEvent2->Top() + 390, lblWarn->Width());
        }
        ShowNotice(QStringLiteral("Where Lactation at Service range includes 0 the First Service Timings will be treated "
                                  "as days from birth."),
                   500, 195);
    } else if (code == QLatin1String("FTPR")) {
        SetTitleWhenEmpty(QStringLiteral("Pregnancy Rate"));
        HelpContextID(2304);
        SetEventsSelection(QStringLiteral("1D,1DE,1CA,1CHK"));
        SetCaption(chkUseDate, QStringLiteral("Served (CuSum)"));
        if (chkUseDate) chkUseDate->Height(350);
        datesFromServe();
        SetCaption(lbldtpEvent[1], QStringLiteral("Start Month (Rates)"));
        MonthPicker(dtpEvent1, today - 811);
        SetCaption(lblcboADOEvent[1], QStringLiteral("Lact. No @ Calving"));
        numberBandsInFirstCombo(QStringLiteral(">=1"));
        assumePDBox();
        // The tick box is in row 4, at 1500 + 60 = 1560, which puts the warning at 1950. FTPR
        // shows no notice, so the label can follow the box directly.
        if (lblWarn && chkEvent1) lblWarn->Top(chkEvent1->Top() + 390);
    } else if (code == QLatin1String("MHPS")) {
        SetTitleWhenEmpty(QStringLiteral("Herd Production Summary"));
        HelpContextID(0);
        SetEventsSelection(QStringLiteral("1D"));
        // MHPS has no filter panel of its own and returns before the shared ending.
        return true;
    } else if (code == QLatin1String("MMP")) {
        SetTitleWhenEmpty(QStringLiteral("Milk Production"));
        HelpContextID(982);
        SetEventsSelection(QStringLiteral("2CA"));
        SetCaption(lblcboADOEvent[1], QStringLiteral("Start Date"));
        // Unlike the codes above, MMP does not fill m_rsADOEvent1 itself. The recording dates must
        // have been loaded before this method is called.
        if (m_rsADOEvent1) BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        if (m_blnHerdRecordingDates && m_rsADOEvent1 && m_rsADOEvent1->RecordCount() > 0) {
            // From the first date on or before today, the 24th date (or the last).
            m_rsADOEvent1->MoveFirst();
            // Skips dates after today, which works because the list runs from the newest date to
            // the oldest.
            while (!m_rsADOEvent1->EOF_() && vb::CDate(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value()) > today)
                m_rsADOEvent1->MoveNext();
            // Twenty-three more steps from the first usable date reach the 24th. A herd with ten
            // such dates runs off the end and is put back on the last one, so the start is then
            // the oldest recording. The same step back covers a list in which every date is still
            // to come.
            for (int n = 1; n < 24 && !m_rsADOEvent1->EOF_(); ++n) m_rsADOEvent1->MoveNext();
            if (m_rsADOEvent1->EOF_()) m_rsADOEvent1->MoveLast();
            SetText(cboADOEvent1, FieldText(m_rsADOEvent1, "FullDescription").trimmed());
        } else {
            // Without recording dates the start box is emptied and locked, and the lactation box
            // below is locked by the same flag.
            SetText(cboADOEvent1, QString());
            if (cboADOEvent1) cboADOEvent1->Enabled(false);
        }
        SetCaption(lblcboADOEvent[2], QStringLiteral("Lact. No @ Recording"));
        m_rsADOEvent2 = MakeNumberBandChoicesRS(1);
        BindADO(ulvcboADOEvent2.get(), m_rsADOEvent2, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent2, QStringLiteral(">=1"));
        if (cboADOEvent2) cboADOEvent2->Enabled(m_blnHerdRecordingDates);
        // Called here because MMP returns before the shared call at the end. The filter boxes have
        // to be ready before the yield window is worked out and the format is forced.
        SetFilterCriteria(0, 0, vb::Variant(), vb::Variant(), false);
        if (lblAniSelInfo) {
            lblAniSelInfo->Caption(QStringLiteral("Not Valid for 'Herd Yield Summary' or 'Yield per Cow'"));
            if (cboLactNo) lblAniSelInfo->Top(cboLactNo->Top() + 780);
            lblAniSelInfo->Visible(true);
        }
        m_varAnalysisCells = vb::Variant(QStringLiteral("EMPTY"));
        SetYieldWindowStart();
        m_blnForceFormat = true;
        return true;
    } else if (IsOneOf(code, {"MBCS", "HLMOB"})) {
        const bool mbcs = code == QLatin1String("MBCS");
        SetTitleWhenEmpty(mbcs ? QStringLiteral("Condition Score Analysis") : QStringLiteral("Score Analysis"));
        HelpContextID(mbcs ? 2306 : 2324);
        // A count of 0 asks for no rows, so SetEventsSelection shows its text that there are no
        // event selections. The same request is used for MOLA and HLAL.
        SetEventsSelection(QStringLiteral("0D"));
        // Both lists are loaded now because SetFilterCriteria, called at the end, binds them to
        // its boxes. It builds a list itself only if the member is still empty.
        m_rsGraphModes = GetGraphModeList(false);
        m_rsLactStages = GetLactationStageList();
        SetCaption(lbldtpEvent[1], QStringLiteral("Report upto "));
        SetDate(dtpEvent1, today);
    } else if (code == QLatin1String("MACON")) {
        SetTitleWhenEmpty(QStringLiteral("Mastitis Contribution"));
        HelpContextID(2316);
        SetEventsSelection(QStringLiteral("1DE,2CA"));
        Animal_Functions::DateListPtr herd;
        // The recording dates of the first cattle type are kept in m_rsAllRecordingDates, which
        // the unload closes. The second result, herd, is not needed and ends with this branch.
        Animal_Functions::GetRecordingDatesRS(xavora::g_strFirstBovineType, herd, m_rsAllRecordingDates);
        // The sex was set to female at the top of the method, so locking the box here fixes the
        // report on females.
        if (ulvcboSex) ulvcboSex->Enabled(false);
        SetCaption(lbldtpEvent[1], QStringLiteral("Report upto "));
        SetDate(dtpEvent1, today);
        SetCaption(lblcboADOEvent[1], QStringLiteral("LC No @ Mastitis/Rec'ing"));
        numberBandsInFirstCombo(QStringLiteral(">= 1"));
        SetCaption(lblcboADOEvent[2], QStringLiteral("DiM @ Mastitis/Rec'ing"));
        m_rsADOEvent2 = MakeDayBandChoicesRS();
        BindADO(ulvcboADOEvent2.get(), m_rsADOEvent2, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboADOEvent2, QStringLiteral("ANY"));
    } else if (IsOneOf(code, {"MOLA", "HLAL"})) {
        if (code == QLatin1String("MOLA")) {
            SetTitleWhenEmpty(QStringLiteral("Mobility Analysis"));
            HelpContextID(2320);
        } else {
            SetTitleWhenEmpty(QStringLiteral("Lameness Action List"));
            HelpContextID(2326);
            m_Reports->m_blnADOMode = true;
            if (flexReport) {
                // HLAL has two heading rows, so it needs three rows where the other reports set up
                // here get by with two.
                flexReport->Rows(3);
                flexReport->FixedRows(2);
            }
        }
        if (xavora::DAO_ADO->AlignADORS(m_rsSex, QStringLiteral("Female"), QStringLiteral("SexDesc")))
            SetText(cboSex, QStringLiteral("Female"));
        SetText(cboLactNo, QStringLiteral(">=1"));
        SetEventsSelection(QStringLiteral("0D"));
        // The mobility scorings come with the herd summaries.
        m_arrMobilityScorings = vb::Variant();
    } else if (code == QLatin1String("FTCO")) {
        SetTitleWhenEmpty(QStringLiteral("Fertility Performance"));
        HelpContextID(2310);
        SetEventsSelection(QStringLiteral("1D,2DE,1CA,1CHK"));
        SetCaption(chkUseDate, QStringLiteral("Calved"));
        // Calvings have to lie far enough back for their outcome to be known, so the range ends
        // 350 days before today and covers the twelve months up to that day.
        SetDate(dtpTo, today - 350);
        SetDate(dtpFrom, vb::DateAdd(QStringLiteral("m"), -12, DateOf(dtpTo)));
        RunDateChange();
        SetCaption(lbldtpEvent[1], QStringLiteral("Start Month (Rates)"));
        MonthPicker(dtpEvent1, today - 811);
        SetCaption(lbldtpEvent[2], QStringLiteral("End Date (Efficiency)"));
        const vb::Date endEff = today - Param(QStringLiteral("BMSrv2PD"), 50);
        SetDate(dtpEvent2, endEff);
        // The starting end date is also the latest one allowed. With the default of 50 days the
        // user can move it back but not closer to today than 50 days.
        if (dtpEvent2) dtpEvent2->MaxDate(endEff);
        SetCaption(lblcboADOEvent[1], QStringLiteral("Lact. No @ Calving"));
        numberBandsInFirstCombo(QStringLiteral(">=1"));
        assumePDBox();
        // FTCO has five rows and its tick box is the last, at 1950, so the notice goes to 2340.
        // With a height of 1000 and a gap of 50, ShowNotice puts the warning at 3390.
        if (chkEvent1 && lblWarn && lblGeneralInfo)
            lblGeneralInfo->Move(lblWarn->Left(), chkEvent1->Top() + 390, lblWarn->Width());
        const QString crlf = QStringLiteral("\r\n");
        ShowNotice(QStringLiteral("Calved Date selection only applies to Fertility Performance.") + crlf + crlf
                       + QStringLiteral("Start Month selection only applies to Reproductive Efficiency.") + crlf + crlf
                       + QStringLiteral("End Date selection only applies to Fertility Efficiency."),
                   1000, 50);
    }
    // Shared ending of the codes that have not returned by now. The zeros and empty values do no
    // harm, because the branches these codes reach do not read them, and FTSH, MOLA and HLAL have
    // no branch in SetFilterCriteria at all.
    SetFilterCriteria(0, 0, vb::Variant(), vb::Variant(), false);
    m_blnForceFormat = true;
    return true;
}

void frmGenericAniReport::SetYieldWindowStart()
{
    // Takes the newest date on which any milk was recorded, so a recording with three zero
    // quantities does not count. The recordset is closed before the value is looked at, which is
    // why the value is copied out first.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Max(MADate) AS MaxDate FROM MilkAn WHERE (MAQty1 + MAQty2 + MAQty3) > 0"), jet::dbOpenSnapshot);
    vb::Variant latest = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    // Max over no rows still returns one row, holding Null, so this test catches the empty table
    // and not the end-of-file test above. Both dates then become 0.
    if (latest.IsNull() || latest.IsEmpty()) {
        m_dtmYieldWindowStart = vb::Variant(vb::Date(0));
        m_dtmYieldWindowLatest = vb::Variant(vb::Date(0));
        return;
    }
    const vb::Date d = vb::CDate(latest);
    // A date in the first ten days of a month goes back one month further. A latest date of 8
    // March counts back 26 months from 1 March and gives 1 January two years earlier, while 15
    // March counts back 25 and gives 1 February. Starting from the first of the month avoids
    // trouble with short months.
    const int back = vb::Day(d) <= 10 ? 26 : 25;
    const vb::Date start = vb::DateAdd(QStringLiteral("m"), -back, vb::DateSerial(vb::Year(d), vb::Month(d), 1));
    m_dtmYieldWindowStart = vb::Variant(start);
    m_dtmYieldWindowLatest = vb::Variant(start);
}

// ---------------------------------------------------------------------------
// Event rows

void frmGenericAniReport::SetEventsSelection(const QString& strRequest)
{
    // Reads requests such as "2D,1CA": one digit for the count, then the kind, with items parted
    // by commas. That example gives two rows of date ranges and then one combo. Rows are laid out
    // in the order of the request, and the kinds are numbered separately.
    try {
        // Tab positions go on from the first date box, so the rows are tabbed through from top to
        // bottom in the order they are requested.
        int t = chkUseDate ? chkUseDate->TabIndex() : 0;
        int row = 0;
        int counts[6] = {0, 0, 0, 0, 0, 0};
        m_colEventControls.clear();
        // Rows are 390 apart and start at 330, so rows 1, 2 and 3 are at 330, 720 and 1110.
        // Several captions and notices are placed by the positions that come out of this.
        const auto rowTop = [](int r) { return 330.0 + 390.0 * (r - 1); };
        // Shows one control and its label on a row. The label sits 60 lower to line up with the
        // text in the box. The tab position moves on even when the control is missing, so the
        // numbering does not depend on what was found.
        const auto place = [&](forms::Control* c, forms::Control* label, double top) {
            if (c) {
                c->Visible(true);
                c->Top(top);
                c->TabIndex(t);
                m_colEventControls.push_back(c);
            }
            if (label) {
                label->Visible(true);
                label->Top(top + 60);
            }
            ++t;
        };
        for (const QString& item : strRequest.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // The count is a single digit. "12D" would be read as one control of the kind "2D",
            // which is unknown and raises the error below.
            const int count = item.left(1).toInt();
            const QString kind = item.mid(1);
            for (int n = 0; n < count; ++n) {
                ++row;
                const double top = rowTop(row);
                if (kind == QLatin1String("D")) {
                    // Date ranges are numbered from 0 and the first has no suffix, so the second
                    // range is chkUseDate1, dtpFrom1 and dtpTo1. The other kinds count from 1.
                    const int k = counts[0]++;
                    const QString sfx = k == 0 ? QString() : QString::number(k);
                    auto* chk = Find<forms::CheckBox>(QStringLiteral("chkUseDate") + sfx);
                    auto* from = Find<forms::DTPicker>(QStringLiteral("dtpFrom") + sfx);
                    auto* to = Find<forms::DTPicker>(QStringLiteral("dtpTo") + sfx);
                    for (const QString& l : {QStringLiteral("lblDateFrom"), QStringLiteral("lblDateTo")})
                        if (auto* lbl = Find<forms::Label>(l + sfx)) {
                            lbl->Visible(true);
                            lbl->Top(top + 60);
                        }
                    if (chk) {
                        chk->Visible(true);
                        chk->Top(top + 60);
                        chk->TabIndex(t);
                        m_colEventControls.push_back(chk);
                    }
                    for (forms::DTPicker* p : {from, to}) {
                        if (!p) continue;
                        p->Visible(true);
                        p->Top(top);
                        m_colEventControls.push_back(p);
                    }
                    // The three controls of a range take three tab positions in the order box,
                    // from, to. The position moves on by 3 even if one of them is missing.
                    if (from) from->TabIndex(t + 1);
                    if (to) to->TabIndex(t + 2);
                    t += 3;
                } else if (kind == QLatin1String("CA")) {
                    const int k = ++counts[1];
                    // The number serves for the control's name and for its place in the label
                    // array, so cboADOEvent1 goes with entry 1. A number beyond the array leaves
                    // the control without a label.
                    place(Find<forms::ComboBox>(QStringLiteral("cboADOEvent%1").arg(k)),
                          k < static_cast<int>(lblcboADOEvent.size()) ? lblcboADOEvent[k] : nullptr, top);
                } else if (kind == QLatin1String("CD")) {
                    const int k = ++counts[2];
                    place(Find<forms::ComboBox>(QStringLiteral("cboEvent%1").arg(k)),
                          k < static_cast<int>(lblcboEvent.size()) ? lblcboEvent[k] : nullptr, top);
                } else if (kind == QLatin1String("T")) {
                    const int k = ++counts[3];
                    place(Find<forms::TextBox>(QStringLiteral("txtEvent%1").arg(k)),
                          k < static_cast<int>(lbltxtEvent.size()) ? lbltxtEvent[k] : nullptr, top);
                } else if (kind == QLatin1String("CHK")) {
                    const int k = ++counts[4];
                    // A tick box carries its own caption, so it takes the 60 that labels get
                    // elsewhere and there is no label to pass.
                    place(Find<forms::CheckBox>(QStringLiteral("chkEvent%1").arg(k)), nullptr, top + 60);
                } else if (kind == QLatin1String("DE")) {
                    const int k = ++counts[5];
                    place(Find<forms::DTPicker>(QStringLiteral("dtpEvent%1").arg(k)),
                          k < static_cast<int>(lbldtpEvent.size()) ? lbldtpEvent[k] : nullptr, top);
                } else {
                    // The error goes to the handler at the end of this method. Rows placed before
                    // it stay on the screen, and a kind with the count 0 is not looked at, because
                    // the loop does not run.
                    vb::Raise(123401, QStringLiteral("GenericAniReport - SetEventsSelection"),
                              QStringLiteral("Unknown Control Request"));
                }
            }
        }
        if (row == 0 && lblNoEvents) {
            lblNoEvents->Caption(QStringLiteral("No Events Selections are available for this Report"));
            lblNoEvents->Visible(true);
        }
    } catch (vb::Error& e) {
        // The method's name is put in front of the source, so the text shows the path the error
        // took, outermost method first.
        e.source = QStringLiteral("GenericAniReport - SetEventsSelection | ") + e.source;
        ErrorHandling::ShowErrorAndEnd(e);
    }
}

// ---------------------------------------------------------------------------
// Stock-type choice

void frmGenericAniReport::cboType_Click() { cboType_Change(); }

// There are three cases: "ALL", the name of a stock type, and any other text, which is taken as a
// single animal. Each case opens or locks the boxes that make sense for it and reloads the lists
// that depend on the type.
void frmGenericAniReport::cboType_Change()
{
    // Returns while SetUpCriteriaCombos is filling the boxes, and when the change comes without a
    // box or a report object.
    if (m_blnQuietType || !cboType || !m_Reports) return;
    const QString code = m_Reports->m_strRpt;
    const QString lsType = m_Reports->m_strLSType;
    const bool sheep = lsType.left(1) == QLatin1String("S");
    const bool sheepNoah = lsType == QLatin1String("S") && code == QLatin1String("NOAHH");
    const bool udderCodes = IsOneOf(code, {"HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "DOLD", "DOLC", "CALM"});
    const QString typeText = cboType->Text();
    bool diary = xavora::g_intSheepRecordMode != 0;
    // Every step runs on when one before it fails.
    const auto step = [](const std::function<void()>& f) {
        // Only vb::Error is caught, so any other exception still leaves the method and ends the
        // remaining steps.
        try {
            f();
        } catch (const vb::Error&) {
        }
    };
    const auto enable = [](std::initializer_list<forms::ComboBox*> boxes, bool on) {
        for (forms::ComboBox* b : boxes)
            if (b) b->Enabled(on);
    };
    const auto groupStep = [&](const QString& type) {
        // For SMVT the group boxes hold customers, which do not depend on the stock type.
        if (code == QLatin1String("SMVT")) return;
        QString t = type;
        xavora::pf->LoadLSGroups(m_rsGroups, t);
        BindDAO(ulvcboPhysGroup.get(), m_rsGroups, QStringLiteral("SLGDesc"), QStringLiteral("ANY"));
        BindDAO(ulvcboRPhysGroup.get(), m_rsGroups, QStringLiteral("SLGDesc"), QStringLiteral("ANY"));
        SetText(cboRPhysGroup, QStringLiteral("ANY"));
    };
    const QString rowType = [&] {
        return FieldText(m_rsStockTypes, "STType").trimmed();
    }();
    const auto statusStep = [&] {
        // The chosen status is read before the list is replaced, because the new binding can
        // overwrite it. It is put back below if the new list still has it.
        const QString remembered = cboStatus ? cboStatus->Text() : QString();
        // Codes starting with D or FT, and SVPF, ask for the statuses of females. The same codes
        // ask for live animals only, except FTPR, FTCO and FTSH, which look back over past service
        // or calving and so need animals that have since left.
        const bool female = vb::Like(code, QStringLiteral("D*")) || vb::Like(code, QStringLiteral("FT*")) ||
                            code == QLatin1String("SVPF");
        const bool liveOnly = code == QLatin1String("SVPF") || vb::Like(code, QStringLiteral("D*")) ||
                              (vb::Like(code, QStringLiteral("FT*")) && !IsOneOf(code, {"FTPR", "FTCO", "FTSH"}));
        Animal_Functions::LoadAniStatusListNew(m_rsStatus, FieldText(m_rsStockTypes, "STType").trimmed(), liveOnly,
                                               female ? QStringLiteral("F") : QString());
        BindADO(ulvcboStatus.get(), m_rsStatus, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
        QString text = QStringLiteral("ANY");
        // For NOAHH with diary sheep the status goes to "ANY" whatever was chosen before, which
        // agrees with SetSheepCriteriaState locking that box.
        if (!(sheepNoah && diary) &&
            xavora::DAO_ADO->AlignADORS(m_rsStatus, remembered, QStringLiteral("FullDescription")))
            text = remembered;
        SetText(cboStatus, text);
    };
    const auto recordingStep = [&] {
        // Only these codes choose by milk recording date, and the dates belong to the stock type,
        // so they are read again when it changes.
        if (!IsOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL", "DOLC", "DOLD", "DMPR"})) return;
        const bool dmpr = code == QLatin1String("DMPR");
        Animal_Functions::GetRecordingDatesRS(FieldText(m_rsStockTypes, "STType").trimmed(), m_rsADOEvent1,
                                              m_rsAllRecordingDates, false, false, 0, QString(), QString(), dmpr, false,
                                              dmpr);
        BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        // For these three the filter panel shows the same dates, and binding both boxes together
        // keeps the two lists equal.
        if (IsOneOf(code, {"ISCC", "MCPS", "SCCAL"}))
            BindADO(ulvcboPMBCriteria1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        // A waiting date is used once for DMPR and then cleared, so the next change of type starts
        // on the first date of the list again.
        if (dmpr && !m_strPendingRecDate.isEmpty()) {
            xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, m_strPendingRecDate, QStringLiteral("FullDescription"));
            m_strPendingRecDate.clear();
        } else if (m_rsADOEvent1 && m_rsADOEvent1->RecordCount() > 0) {
            m_rsADOEvent1->MoveFirst();
        }
        SetText(cboADOEvent1, FieldText(m_rsADOEvent1, "FullDescription").trimmed());
    };

    if (typeText == QLatin1String("ALL")) {
        // GPM depends on nothing that is reset here.
        if (code == QLatin1String("GPM")) return;
        // For these codes the sheep rules decide which boxes are open, so the general opening of
        // the boxes below must not run.
        if (code == QLatin1String("SMED") || (code == QLatin1String("FEED") && sheep)) {
            step([&] { SetSheepCriteriaState(); });
            step([&] { groupStep(lsType); });
            return;
        }
        // "ALL" reloads the groups for the whole stock class but not the statuses or recording
        // dates, which are tied to one type. Those keep what was loaded last.
        step([&] {
            if (sheepNoah)
                SetSheepCriteriaState();
            else
                enable({cboPhysGroup, cboRPhysGroup, cboAge, cboWeight}, true);
        });
        step([&] { enable({cboBreed, cboRBreed}, true); });
        step([&] {
            if (code == QLatin1String("SSVP")) return;
            // The udder health codes leave cboSex as it stands, while the box on the report view
            // is opened for them too.
            if (!udderCodes) enable({cboSex}, true);
            enable({cboRSex}, true);
        });
        step([&] {
            if (code != QLatin1String("SSAL")) return;
            // With any sheep record mode other than 0, "ALL" can include sheep that have no season
            // number, so the box is set to "ANY" before it is locked. Otherwise a number left in a
            // locked box would go on filtering.
            if (xavora::g_intSheepRecordMode != 0) {
                SetText(cboLactNo, QStringLiteral("ANY"));
                enable({cboLactNo}, false);
            } else {
                enable({cboLactNo}, true);
            }
        });
        step([&] { groupStep(lsType); });
        return;
    }

    // The search also moves m_rsStockTypes to the type found. The status, recording and group
    // steps below read the type code from that row, so they have to come after it.
    const bool found = xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, typeText, QStringLiteral("STName"));
    if (found) {
        if (code == QLatin1String("GPM")) return;
        if (code == QLatin1String("SMED") || (code == QLatin1String("FEED") && sheep)) {
            step([&] { SetSheepCriteriaState(); });
            step([&] { groupStep(FieldText(m_rsStockTypes, "STType").trimmed()); });
            return;
        }
        if (xavora::g_intSheepRecordMode == 2) diary = xavora::pf->IsAniTypeDiary(rowType);
        step([&] {
            if (sheepNoah)
                SetSheepCriteriaState();
            else
                enable({cboPhysGroup, cboRPhysGroup, cboAge, cboWeight}, true);
        });
        step([&] { enable({cboBreed, cboRBreed}, true); });
        if (code != QLatin1String("SSVP")) {
            step([&] {
                if (udderCodes) {
                    enable({cboRSex}, true);
                } else if (code == QLatin1String("SSAL")) {
                    // A single type is judged more finely than "ALL": the season box is locked
                    // only for a diary type, and sheep recorded one by one can still be chosen by
                    // season.
                    if (diary && xavora::g_intSheepRecordMode != 0) {
                        SetText(cboLactNo, QStringLiteral("ANY"));
                        enable({cboLactNo}, false);
                    } else {
                        enable({cboLactNo}, true);
                    }
                    enable({cboRSex}, true);
                } else {
                    enable({cboSex, cboRSex}, true);
                }
            });
        }
        step(statusStep);
        if (code != QLatin1String("SSVP")) step(recordingStep);
        step([&] { groupStep(FieldText(m_rsStockTypes, "STType").trimmed()); });
        return;
    }

    // The text names no stock type (an animal typed in).
    step([&] {
        // A single animal needs no group, breed, age or weight, so the boxes are locked. The texts
        // are set to "ANY" as well, as a value left behind could filter out the very animal that
        // was typed in.
        enable({cboPhysGroup, cboRPhysGroup, cboBreed, cboRBreed, cboRSex, cboSex, cboAge, cboWeight}, false);
        SetText(cboRPhysGroup, QStringLiteral("ANY"));
        SetText(cboRBreed, QStringLiteral("ANY"));
        // When cboRSex holds lactation bands its text is kept.
        if (!m_blnLactNoForSex && code != QLatin1String("SSVP")) SetText(cboRSex, QStringLiteral("ANY"));
        SetText(cboAge, QStringLiteral("ANY"));
        SetText(cboWeight, QStringLiteral("ANY"));
    });
    step([&] {
        if (code != QLatin1String("SSAL")) return;
        // The box is locked in either case, but its text is cleared only when a sheep record mode
        // is on.
        if (xavora::g_intSheepRecordMode != 0) SetText(cboLactNo, QStringLiteral("ANY"));
        enable({cboLactNo}, false);
    });
    step(statusStep);
    step(recordingStep);
}

void frmGenericAniReport::SetSheepCriteriaState()
{
    // The rules apply to the class "S" exactly. Any other class returns with its boxes and flags
    // unchanged, including longer ones that begin with S.
    if (m_Reports->m_strLSType != QLatin1String("S")) return;
    const QString code = m_Reports->m_strRpt;
    const bool all = cboType && cboType->Text() == QLatin1String("ALL");
    // With mode 0 there are no diary types to allow for, so both flags are false and the boxes
    // below are opened.
    if (xavora::g_intSheepRecordMode == 0) {
        m_blnAllStockTypes = false;
        m_blnDiaryStockType = false;
    } else {
        m_blnAllStockTypes = all;
        // With "ALL" chosen the current row says nothing about the choice, so the diary flag keeps
        // its old value. That has no effect on the boxes here, since the other flag is already
        // true.
        if (!all) m_blnDiaryStockType = xavora::pf->IsAniTypeDiary(FieldText(m_rsStockTypes, "STType").trimmed());
    }
    const bool either = m_blnAllStockTypes || m_blnDiaryStockType;
    if (code == QLatin1String("SMED")) {
        // The event boxes of SMED are opened whichever type is chosen; only the animal filters
        // below depend on it.
        for (forms::Control* c : std::initializer_list<forms::Control*>{cboADOEvent1, cboEvent1, cboEvent2, txtEvent2, txtEvent3})
            if (c) c->Enabled(true);
        if (either) SetText(cboStatus, QStringLiteral("ANY"));
    }
    if (IsOneOf(code, {"SMED", "FEED", "NOAHH"})) {
        for (forms::ComboBox* c : {cboRPhysGroup, cboPhysGroup, cboStatus, cboAge, cboWeight}) {
            if (!c) continue;
            // The text is cleared before the box is locked, so a locked box does not go on
            // filtering. Going from a diary type to one recorded singly opens the five boxes
            // again, but the earlier choices are not restored.
            if (either) SetText(c, QStringLiteral("ANY"));
            c->Enabled(!either);
        }
    }
}

// ---------------------------------------------------------------------------
// Filter panel

void frmGenericAniReport::SetFilterCriteria(long lngValue1, long lngValue2, const vb::Variant& dtmFrom,
                                            const vb::Variant& dtmTo, bool)
{
    // Lays out the panel for the current code, and a code without a branch leaves it as it is. The
    // values passed in matter to three codes: DOLC reads both numbers, DOLD the first date and the
    // second number, and EMED both dates.
    const QString code = m_Reports->m_strRpt;
    const auto label = [this](int n, const QString& caption, double left = kUnset, bool captionOnly = false) {
        // The label is returned so that the next control can be placed from its position. With
        // captionOnly the text is set but the label is not shown, which leaves that to the code
        // that opens the view.
        forms::Label* l = PMBLabel(n);
        l->Caption(caption);
        if (left != kUnset) l->Left(left);
        if (!captionOnly) l->Visible(true);
        return l;
    };
    const auto combo = [](forms::ComboBox* c, double width, double left) {
        if (!c) return;
        c->Visible(true);
        // Both sizes are optional, so a box can keep the width it was designed with and still be
        // moved.
        if (width != kUnset) c->Width(width);
        if (left != kUnset) c->Left(left);
    };
    const auto textBox = [this](UlvTextBox* w, forms::TextBox* box, double left, const QString& value) {
        if (!box) return;
        // The input rule is set before the value, so the value arrives under it. When there is a
        // wrapper the text goes through it, and the plain box is written only without one. Four
        // characters limit the number to 9999.
        if (w) w->Use(QStringLiteral("Q0"));
        box->MaxLength(4);
        box->Visible(true);
        box->Left(left);
        if (w)
            w->Text(value);
        else
            box->Text(value);
    };
    const auto picker = [](forms::DTPicker* p, double left, const vb::Variant& value) {
        if (!p) return;
        p->Visible(true);
        p->Left(left);
        p->Value(value);
    };

    if (IsOneOf(code, {"HPSCC", "ISCC", "MCPS", "SCCAL"})) {
        const bool hpscc = code == QLatin1String("HPSCC");
        label(1, QStringLiteral("Last Rec Date"));
        combo(cboPMBCriteria1, 1925, 1250);
        if (m_rsADOEvent1) BindADO(ulvcboPMBCriteria1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        // Shows the date of the row the recordset stands on, so the panel starts on the date
        // already chosen for cboADOEvent1. Without dates the box is emptied and locked.
        if (xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1)) {
            SetText(cboPMBCriteria1, FieldText(m_rsADOEvent1, "FullDescription").trimmed());
        } else {
            SetText(cboPMBCriteria1, QString());
            if (cboPMBCriteria1) cboPMBCriteria1->Enabled(false);
        }
        forms::Label* l2 = label(2, hpscc ? QStringLiteral("Lact. @ Dates") : QStringLiteral("Lact. @ Date"), 3250);
        combo(cboPMBCriteria2, 1925, 4350);
        if (m_rsADOEvent2) BindADO(ulvcboPMBCriteria2.get(), m_rsADOEvent2, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboPMBCriteria2, QStringLiteral(">= 1"));
        forms::Label* l3 = label(3, hpscc ? QStringLiteral("DiM @ Dates") : QStringLiteral("DiM @ Date"), l2->Left());
        combo(cboPMBCriteria3, 1925, cboPMBCriteria2 ? cboPMBCriteria2->Left() : kUnset);
        // The third label and its box go to a second line, 400 lower, under the second pair. The
        // move starts from where they stand, so it counts on this branch running once for an
        // opened form.
        l3->Top(l3->Top() + 400);
        if (cboPMBCriteria3) cboPMBCriteria3->Top(cboPMBCriteria3->Top() + 400);
        if (m_rsADOEvent3) BindADO(ulvcboPMBCriteria3.get(), m_rsADOEvent3, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboPMBCriteria3, QStringLiteral("ANY"));
        if (hpscc && chkPMBCriteria) {
            chkPMBCriteria->Caption(QStringLiteral("Pred. High SCC"));
            chkPMBCriteria->Width(1450);
            chkPMBCriteria->Left(9350);
            chkPMBCriteria->Visible(true);
            // Setting a box to the value it already has raises no click, so in that case the
            // handler is run by hand. Otherwise the change of value sets it off. Either way the
            // handler has run before the panel is used.
            if (chkPMBCriteria->Value() == 1)
                RunCheckClick(chkPMBCriteria);
            else
                chkPMBCriteria->Value(1);
            if (lblPMBGeneralInfo) {
                lblPMBGeneralInfo->Caption(QStringLiteral("(from Mastitis)"));
                lblPMBGeneralInfo->AutoSize(true);
                lblPMBGeneralInfo->Left(9400);
                lblPMBGeneralInfo->Top(525);
                lblPMBGeneralInfo->Visible(true);
            }
        }
    } else if (code == QLatin1String("HPMA")) {
        label(1, QStringLiteral("Report upto"));
        picker(dtpPMBCriteriaFrom, 1250, vb::Variant(Today()));
        forms::Label* l2 = label(2, QStringLiteral("Lact. @ Mastitis"), 2750);
        combo(cboPMBCriteria1, kUnset, 4150);
        // For HPMA m_rsADOEvent1 holds lactation bands and not dates, so it is bound by "Text",
        // and the lactation choice sits in box 1 where HPSCC has its dates. Days in milk move up
        // to box 2 in the same way.
        if (m_rsADOEvent1) BindADO(ulvcboPMBCriteria1.get(), m_rsADOEvent1, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboPMBCriteria1, QStringLiteral(">= 1"));
        forms::Label* l3 = label(3, QStringLiteral("DiM @ Mastitis"), l2->Left());
        combo(cboPMBCriteria2, 1925, cboPMBCriteria1 ? cboPMBCriteria1->Left() : kUnset);
        l3->Top(l3->Top() + 400);
        if (cboPMBCriteria2) cboPMBCriteria2->Top(cboPMBCriteria2->Top() + 400);
        if (m_rsADOEvent2) BindADO(ulvcboPMBCriteria2.get(), m_rsADOEvent2, QStringLiteral("Text"), QStringLiteral("ANY"));
        SetText(cboPMBCriteria2, QStringLiteral("ANY"));
    } else if (code == QLatin1String("DOLC")) {
        // The two numbers passed in become the ends of the range of days after calving.
        label(1, QStringLiteral("Days From Calving"));
        textBox(ulvtxtPMBCriteria1.get(), txtPMBCriteria1, 1650, QString::number(lngValue1));
        label(2, QStringLiteral("To "), 2800);
        textBox(ulvtxtPMBCriteria2.get(), txtPMBCriteria2, 3200, QString::number(lngValue2));
    } else if (code == QLatin1String("DOLD")) {
        label(1, QStringLiteral("Due to Calve by"));
        picker(dtpPMBCriteriaFrom, 1400, dtmFrom);
        label(2, QStringLiteral("Dry Days"), 2800);
        // The dry days come from the second number, and the first is not used for this code.
        textBox(ulvtxtPMBCriteria1.get(), txtPMBCriteria1, 3600, QString::number(lngValue2));
    } else if (code == QLatin1String("CALM")) {
        forms::Label* l1 = label(1, QStringLiteral("Due Days Before Today"));
        // The label is first made wide enough for its caption and then cut back so that it stops
        // short of the box at 2000. Setting the width afterwards would undo the cut.
        l1->Width(2500);
        textBox(ulvtxtPMBCriteria1.get(), txtPMBCriteria1, 2000, QString::number(Param(QStringLiteral("BMFRDue1"), 0)));
        EndLabelBefore(l1, txtPMBCriteria1);
        forms::Label* l2 = label(2, QStringLiteral("To After"), 3150);
        textBox(ulvtxtPMBCriteria2.get(), txtPMBCriteria2, 3850, QString::number(Param(QStringLiteral("BMFRDue2"), 0)));
        EndLabelBefore(l2, txtPMBCriteria2);
    } else if (IsOneOf(code, {"HHA", "LCSR", "STM", "MACON", "MBCS", "HLMOB"})) {
        forms::Label* l1 = label(1, QStringLiteral("Status"));
        // Each pair is placed from the one before: a box stands 700 after its label, and the next
        // label 200 after the box. With the first label at 150 the boxes are at 850 and 3450 and
        // the labels at 2750 and, for an event, 5350. Widening one box moves everything to its
        // right.
        combo(cboPMBCriteria1, 1700, l1->Left() + 700);
        if (m_rsStatus) BindADO(ulvcboPMBCriteria1.get(), m_rsStatus, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
        // The status is copied from the criteria, and so is the lactation band further down, so
        // the panel opens on what the report was asked for.
        SetText(cboPMBCriteria1, cboStatus ? cboStatus->Text() : QString());
        const double c1Left = cboPMBCriteria1 ? cboPMBCriteria1->Left() : 0;
        const double c1Width = cboPMBCriteria1 ? cboPMBCriteria1->Width() : 0;
        forms::Label* l2 = label(2, QStringLiteral("Lact No"), c1Left + c1Width + 200);
        combo(cboPMBCriteria2, 1700, l2->Left() + 700);
        if (m_rsLactNo) BindADO(ulvcboPMBCriteria2.get(), m_rsLactNo, QStringLiteral("Text"), QStringLiteral("ANY"));
        // cboRSex holds the lactation band for lactation codes, which is why a box about sex
        // supplies the lactation filter.
        SetText(cboPMBCriteria2, cboRSex ? cboRSex->Text() : QString());
        const double c2Left = cboPMBCriteria2 ? cboPMBCriteria2->Left() : 0;
        const double c2Width = cboPMBCriteria2 ? cboPMBCriteria2->Width() : 0;
        if (IsOneOf(code, {"HHA", "LCSR", "STM"})) {
            const bool lcsr = code == QLatin1String("LCSR");
            forms::Label* l3 = label(3, QStringLiteral("Event"), c2Left + c2Width + 200);
            combo(cboPMBCriteria3, lcsr ? 2000 : 1700, l3->Left() + 700);
            if (m_rsEvents) {
                BindDAO(ulvcboPMBCriteria3.get(), m_rsEvents, QStringLiteral("DSDesc"), QString());
                // The starting event is looked up by its DSFixed code and written to cboEvent1
                // first; the panel's box then copies that text. If the event is missing, both show
                // what cboEvent1 held before.
                if (xavora::DAO_ADO->AlignDAORS(m_rsEvents, lcsr ? QStringLiteral("1") : QStringLiteral("Z"),
                                                QStringLiteral("DSFixed")))
                    SetText(cboEvent1, FieldText(m_rsEvents, "DSDesc").trimmed());
            }
            SetText(cboPMBCriteria3, cboEvent1 ? cboEvent1->Text() : QString());
            if (lcsr) {
                forms::Label* l4 = label(4, QStringLiteral("List Order"), 150, true);
                l4->Top(750);
                // A list that is already loaded is used again, so a second call does not replace a
                // recordset that a box is bound to.
                m_rsGraphModes = m_rsGraphModes ? m_rsGraphModes : GetGraphModeList(false);
                m_rsGraphModes2 = m_rsGraphModes2 ? m_rsGraphModes2 : GetGraphModeList(true);
                // Both boxes get the same place, and neither is made visible here, so the code
                // that opens a view has to show the one it needs.
                for (auto [c, w, rs] : {std::tuple{cboPMBCriteria4, ulvcboPMBCriteria4.get(), m_rsGraphModes},
                                        std::tuple{cboPMBCriteria5, ulvcboPMBCriteria5.get(), m_rsGraphModes2}}) {
                    if (!c) continue;
                    // Clear of the label's words, as the list order of the scores.
                    c->Move(std::max(l4->Left() + 700, l4->Left() + l4->Width() + 15), 690, 2000);
                    BindADO(w, rs, QStringLiteral("FullDescription"), QString());
                    rs->MoveFirst();
                    SetText(c, FieldText(rs, "FullDescription").trimmed());
                }
            }
        } else if (IsOneOf(code, {"MBCS", "HLMOB"})) {
            forms::Label* l3 = label(3, QStringLiteral("Analysis Period"), 150, true);
            l3->Top(750);
            if (cboPMBCriteria3) {
                // The box is 1000 wide and placed 1000 before the right edge of the status box, so
                // the two end in line. With that box at 850 and 1700 wide, this one starts at
                // 1550.
                cboPMBCriteria3->Move(c1Left + c1Width - 1000, 690, 1000);
                if (!m_rsLactStages) m_rsLactStages = GetLactationStageList();
                BindADO(ulvcboPMBCriteria3.get(), m_rsLactStages, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
                SetText(cboPMBCriteria3, QStringLiteral("ANY"));
                if (code == QLatin1String("HLMOB")) cboPMBCriteria3->Tag(QStringLiteral("FIRSTRUN"));
            }
            forms::Label* l4 = label(4, QStringLiteral("List Order"), l2->Left(), true);
            l4->Top(750);
            if (cboPMBCriteria4) {
                // Under the lactation box, clear of its label's words.
                cboPMBCriteria4->Move(std::max(c2Left, l4->Left() + l4->Width() + 15), 690, 2000);
                // SetCodeCriteria has normally loaded this list for MBCS and HLMOB; the test
                // covers a call made without it. The box then starts on the first entry, "Linear -
                // Calendar".
                if (!m_rsGraphModes) m_rsGraphModes = GetGraphModeList(false);
                BindADO(ulvcboPMBCriteria4.get(), m_rsGraphModes, QStringLiteral("FullDescription"), QString());
                m_rsGraphModes->MoveFirst();
                SetText(cboPMBCriteria4, FieldText(m_rsGraphModes, "FullDescription").trimmed());
            }
        }
    } else if (code == QLatin1String("EMED")) {
        if (chkPMBUseDates) {
            chkPMBUseDates->Visible(true);
            chkPMBUseDates->Caption(QStringLiteral("Event Date"));
            chkPMBUseDates->Left(150);
            // The same rule as for chkPMBCriteria: a box that is already ticked needs its handler
            // run by hand, so the date pickers follow the tick in both cases.
            if (chkPMBUseDates->Value() == 1)
                RunCheckClick(chkPMBUseDates);
            else
                chkPMBUseDates->Value(1);
        }
        if (lblPMBCriteriaFrom) {
            lblPMBCriteriaFrom->Visible(true);
            lblPMBCriteriaFrom->Left(1500);
        }
        picker(dtpPMBCriteriaFrom, 2100, dtmFrom);
        if (lblPMBCriteriaTo) {
            lblPMBCriteriaTo->Visible(true);
            lblPMBCriteriaTo->Left(3450);
        }
        picker(dtpPMBCriteriaTo, 3750, dtmTo);
        label(1, QStringLiteral("Event Type"), 5350);
        combo(cboPMBCriteria1, 1800, 6350);
        // The event types must have been loaded into m_rsADOEvent1 by now. Without them the box
        // still shows "ALL", which sets no limit.
        if (m_rsADOEvent1) BindADO(ulvcboPMBCriteria1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QStringLiteral("ALL"));
        SetText(cboPMBCriteria1, QStringLiteral("ALL"));
    } else if (code == QLatin1String("FTCO") || code == QLatin1String("FTPR") || code == QLatin1String("MMP")) {
        // The report options of the tabbed analyses come with their views;
        // only the captions are laid out here.
        label(1, QStringLiteral("Report"), kUnset, true);
        if (code == QLatin1String("MMP")) {
            label(2, QStringLiteral("Report"), kUnset, true);
            label(3, QStringLiteral("Lact No @ Rec"), kUnset, true);
            // The band list gets a recordset of its own, because m_rsADOEvent1 and m_rsADOEvent2
            // are bound to the criteria boxes of MMP.
            m_rsList6 = MakeNumberBandChoicesRS(1);
            BindADO(ulvcboPMBCriteria4.get(), m_rsList6, QStringLiteral("Text"), QStringLiteral("ANY"));
            SetText(cboPMBCriteria4, QStringLiteral(">=1"));
        } else if (code == QLatin1String("FTCO") && chkPMBCriteria) {
            if (cmdPMBToggle) cmdPMBToggle->Caption(QStringLiteral("Empty"));
            // The caption is built from the same setting as the one on the criteria, so both show
            // the same number of days.
            chkPMBCriteria->Caption(QStringLiteral("Assume PD+ [") + QString::number(Param(QStringLiteral("BMAssumePD"), 50))
                                    + QStringLiteral("]"));
            chkPMBCriteria->Value(1);
        } else if (chkPMBCriteria) {
            // MMP and FTCO are dealt with above, so this is reached for FTPR, which starts without
            // the details.
            chkPMBCriteria->Caption(QStringLiteral("Detailed"));
            chkPMBCriteria->Left(220);
            chkPMBCriteria->Value(0);
        }
        if (code == QLatin1String("FTPR")) {
            // The serves the rates are read over: all, first or return.
            AddFertilityRateOptions(m_rsADOEvent2, QStringLiteral("C"));
            // The options are added just before, so the box is bound to the finished list. "ALL"
            // is put in front by the binding and is the starting choice, which reads the rates
            // over every serve.
            if (m_rsADOEvent2)
                BindADO(ulvcboPMBCriteria1.get(), m_rsADOEvent2, QStringLiteral("FullDescription"), QStringLiteral("ALL"));
            SetText(cboPMBCriteria1, QStringLiteral("ALL"));
        }
    }
}
