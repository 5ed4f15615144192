// The report designer's animal criteria (the stock-type and sex changes, the
// date boxes), the report run into the result grid with its change test, and
// the print preview of the result grid.
#include "app/reports/designer/frmReportingModule.h"
#include "platform/forms/grid/FlexGridPainter.h"

#include "app/Globals.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QCoreApplication>

#include <cmath>

using namespace designerscreen;
using namespace forms;

namespace {

// A group text with * or ? is not looked up as a name: it goes to the selection as PartGroupName,
// with Group set to 0.
bool hasPattern(const QString& s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

// The first letter of a row's key is dropped, so rows keyed "A12" and "A7" give "12,7", and an
// empty list gives an empty text. Row order shows in the result, so a reordered list counts as a
// change in RefreshReportData.
QString fieldList(forms::ListView& lv)
{
    QStringList out;
    for (int i = 1; i <= lv.ListItems().Count(); ++i) out << lv.ListItems().Item(i)->Key().mid(1);
    return out.join(QLatin1Char(','));
}

} // namespace

QString frmReportingModule::GetPrintFieldList() const { return fieldList(*lvTo); }
QString frmReportingModule::GetSequenceFieldList() const { return fieldList(*lvSort); }

// ---- The criteria's own handlers -----------------------------------------------------------------

void frmReportingModule::chkBasic_Click(int index)
{
    const bool on = chkBasic[index]->Value() == 1;
    if (ulvdtpBasicFrom[index]) ulvdtpBasicFrom[index]->Enabled(on);
    else dtpBasicFrom[index]->Enabled(on);
    if (ulvdtpBasicTo[index]) ulvdtpBasicTo[index]->Enabled(on);
    else dtpBasicTo[index]->Enabled(on);
}

// The box holds "ALL", a stock type's name, or an animal's tag or code. The last has no group, so
// the group box is disabled and set to "ANY". The separate try blocks let a step that fails with a
// vb::Error be skipped without stopping the next.
void frmReportingModule::cboBasicSel1_Change()
{
    const QString text = cboBasicSel1->Text();
    try {
        if (text != QLatin1String("ALL")) {
            if (!xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, text, QStringLiteral("STName"))) {
                // An animal's ear tag or management code: no group.
                if (ulvcboBasicSel[2]) ulvcboBasicSel[2]->Enabled(false);
                cboBasicSel2->Text(QStringLiteral("ANY"));
                return;
            }
        }
    } catch (const vb::Error&) {
    }
    try {
        if (ulvcboBasicSel[2]) ulvcboBasicSel[2]->Enabled(true);
    } catch (const vb::Error&) {
    }
    try {
        QString letters = vb::NzStr(xavora::g->g_cnstValidAniLSTypes);
        letters.remove(QLatin1Char(','));
        if (!m_strSubjectType.isEmpty() && letters.contains(m_strSubjectType.left(1))) {
            QString type = text == QLatin1String("ALL") ? m_strSubjectType
                                                         : FieldText(m_rsStockTypes, "STType").trimmed();
            xavora::pf->LoadLSGroups(m_rsGroups, type);
            if (ulvcboBasicSel[2]) {
                // ListField stays empty while the recordset and the extra first item are changed,
                // and is set last, so the list is not tied to a field during the swap.
                ulvcboBasicSel[2]->ListField(QString());
                ulvcboBasicSel[2]->DAORecordset(m_rsGroups);
                ulvcboBasicSel[2]->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
                ulvcboBasicSel[2]->ListField(QStringLiteral("SLGDesc"));
            }
            cboBasicSel2->Text(QStringLiteral("ANY"));
        }
    } catch (const vb::Error&) {
    }
}

void frmReportingModule::cboBasicSel4_Change()
{
    const QString text = cboBasicSel4->Text();
    // The order of the tests matters: m_rsSex has to exist before it is aligned, and has to be on
    // the chosen record before SexReal is read. SexReal decides, so differently worded sexes can
    // count as female.
    const bool female = text != QLatin1String("ANY") && m_rsSex &&
                        xavora::DAO_ADO->AlignADORS(m_rsSex, text, QStringLiteral("SexDesc")) &&
                        FieldText(m_rsSex, "SexReal").trimmed() == QLatin1String("F");
    if (female) {
        if (ulvcboBasicSel[10]) ulvcboBasicSel[10]->Enabled(true);
        else cboBasicSel10->Enabled(true);
        chkBasic[4]->Enabled(true);
        dtpBasicFrom[4]->Visible(true);
        dtpBasicTo[4]->Visible(true);
    } else {
        // Lactation and last-calved criteria are cleared as well as disabled, so a value chosen
        // earlier for females does not go on limiting a run for another sex.
        cboBasicSel10->Text(QStringLiteral("ANY"));
        if (ulvcboBasicSel[10]) ulvcboBasicSel[10]->Enabled(false);
        else cboBasicSel10->Enabled(false);
        chkBasic[4]->Value(0);
        chkBasic[4]->Enabled(false);
        dtpBasicFrom[4]->Visible(false);
        dtpBasicTo[4]->Visible(false);
    }
    chkBasic_Click(4);
}

// ---- The run -------------------------------------------------------------------------------------

void frmReportingModule::RefreshReportData(bool blnForce, bool blnWidthOnly)
{
    auto& g = *xavora::g;
    // 1. - 2.
    long width = 0;
    // The width comes from the example grid, not the result grid; the change test compares it to
    // spot resized columns.
    for (long c = 0; c < MSG1->Cols(); ++c) width += MSG1->ColWidth(c);
    // Storing the width alone means a later call with the same criteria finds no difference and
    // returns without formatting again.
    if (blnWidthOnly) {
        m_lastRun.lngWidth = width;
        return;
    }
    // 3.
    const QString printList = GetPrintFieldList(), sequenceList = GetSequenceFieldList();
    const bool clients = m_strSubjectType == QLatin1String("CUST");

    // What the run would work from.
    LastRun now;
    now.lngWidth = width;
    now.strPrint = printList;
    now.strSequence = sequenceList;
    now.blnEverRun = true;
    if (clients) {
        // A control that is not a TextBox is taken to be a ComboBox without a check, so no third
        // kind may be added here. The texts are compared by position, so the order is part of the
        // snapshot.
        for (forms::Control* c : std::initializer_list<forms::Control*>{txtBusName, txtContact, cboNARecType,
                                                                        txtAddress1or2, txtVillage, txtTown,
                                                                        cboCounty, txtPostCode, cboNAStatus})
            now.strClientTexts << (dynamic_cast<forms::TextBox*>(c) ? static_cast<forms::TextBox*>(c)->Text()
                                                                     : static_cast<forms::ComboBox*>(c)->Text());
        if (m_blnAddInfoLoaded)
            for (long r = flexAddInfo->FixedRows(); r < flexAddInfo->Rows(); ++r)
                now.strAddInfo << flexAddInfo->TextMatrix(r, 2).trimmed();
    } else {
        now.blnDaysView = lblAgeUnit->Caption().contains(QLatin1String("Days"));
        now.strStockType = cboBasicSel1->Text();
        now.strGroup = cboBasicSel2->Text();
        if (!hasPattern(now.strGroup) && now.strGroup != QLatin1String("ANY") &&
            xavora::DAO_ADO->AlignDAORS(m_rsGroups, now.strGroup, QStringLiteral("SLGDesc")))
            now.lngGroup = static_cast<long>(vb::Val(FieldText(m_rsGroups, "SLGNo")));
        // Turns a chosen description into its code, or into an empty text if the box holds none,
        // the recordset is missing or no record matches. A hit also leaves the recordset on that
        // record, which the SexReal read in the hand-over depends on.
        auto code = [](forms::ComboBox* box, const QString& none, auto rs, const char* listField,
                       const char* codeField) -> QString {
            if (box->Text() == none || !rs) return QString();
            if (!xavora::DAO_ADO->AlignADORS(rs, box->Text(), QString::fromLatin1(listField))) return QString();
            return FieldText(rs, codeField).trimmed();
        };
        if (cboBasicSel3->Text() != QLatin1String("ANY") && m_rsBreeds &&
            xavora::DAO_ADO->AlignDAORS(m_rsBreeds, cboBasicSel3->Text(), QStringLiteral("BrdDesc")))
            now.strBreed = FieldText(m_rsBreeds, "BrdCode").trimmed();
        now.strSex = code(cboBasicSel4, QStringLiteral("ANY"), m_rsSex, "SexDesc", "Sex");
        now.strStatus = code(cboBasicSel5, QStringLiteral("ANY"), m_rsStatus, "FullDescription", "Code");
        now.strAge = cboBasicSel6->Text().trimmed();
        now.strWeight = cboBasicSel7->Text().trimmed();
        now.strLact = cboBasicSel10->Text().trimmed();
        // Box 4 comes first, so slots 0 and 1 hold box 4, 2 and 3 box 1, 4 and 5 box 2, 6 and 7
        // box 3, from-date before to-date. The hand-over to the selection reads them by these
        // numbers, so order and indexes have to change together.
        const int order[] = {4, 1, 2, 3};
        int d = 0;
        for (int i : order) {
            // An unticked box gives two empty texts whatever its pickers show, so altering a date
            // that is switched off does not cause a new run.
            const bool on = chkBasic[i]->Value() == 1;
            now.strDates[static_cast<size_t>(d++)] = on ? PickerDate(dtpBasicFrom[i]) : QString();
            now.strDates[static_cast<size_t>(d++)] = on ? PickerDate(dtpBasicTo[i]) : QString();
        }
        for (int i = 1; i <= 5; ++i) now.strTexts[static_cast<size_t>(i - 1)] = txtBasicSel[i]->Text().trimmed();
        // Source, destination and the report-group limits count as criteria too.
        if (cboBasicSel8->Text() != QLatin1String("ALL") &&
            xavora::DAO_ADO->AlignDAORS(m_rsSources, cboBasicSel8->Text(), QStringLiteral("NABusName")))
            now.strSource = FieldText(m_rsSources, "NAID");
        if (cboBasicSel9->Text() != QLatin1String("ALL") &&
            xavora::DAO_ADO->AlignDAORS(m_rsDestinations, cboBasicSel9->Text(), QStringLiteral("NABusName")))
            now.strDestination = FieldText(m_rsDestinations, "NAID");
        // The keys of the ticked rows are run together: keys "A" and "C" would give "AC", which
        // the hand-over then searches letter by letter.
        for (int i = 1; i <= lvDUZCriteriaGrp->ListItems().Count(); ++i)
            if (lvDUZCriteriaGrp->ListItems().Item(i)->Checked())
                now.strGroups += lvDUZCriteriaGrp->ListItems().Item(i)->Key();
    }

    // 4. The change test.
    const LastRun& was = m_lastRun;
    // A forced run, the first run or a change of columns or sort keys is enough on its own. The
    // criteria are compared just for the subject in use, since the snapshot holds no others.
    bool changed = blnForce || !was.blnEverRun || now.strPrint != was.strPrint ||
                   now.strSequence != was.strSequence;
    if (clients) {
        changed = changed || now.strClientTexts != was.strClientTexts || now.strAddInfo != was.strAddInfo;
    } else {
        // Patterns are compared as text without regard to case, so "Cow*" and "cow*" are the same.
        // Plain groups are compared by number; going from a pattern to a plain group counts as
        // changed even if the numbers agree.
        const bool groupChanged = hasPattern(now.strGroup)
                                      ? now.strGroup.compare(was.strGroup, Qt::CaseInsensitive) != 0
                                      : now.lngGroup != was.lngGroup || hasPattern(was.strGroup);
        changed = changed || now.strStockType != was.strStockType || groupChanged || now.strBreed != was.strBreed ||
                  now.strSex != was.strSex || now.strStatus != was.strStatus || now.strAge != was.strAge ||
                  now.strWeight != was.strWeight || now.strLact != was.strLact || now.strDates != was.strDates ||
                  now.strTexts != was.strTexts || now.blnDaysView != was.blnDaysView ||
                  now.strSource != was.strSource || now.strDestination != was.strDestination ||
                  now.strGroups != was.strGroups;
    }
    // Returns before the wait cursor and the panel appear. If just the width differs, the code
    // goes on with changed false and formats the present rows again without fetching data.
    if (!changed && width == was.lngWidth) return;
    const QString action = changed ? QStringLiteral("Re-Calculating Data for Reporting Module")
                                   : QStringLiteral("Re-formatting Data Grid");
    m_strLastRunAction = action;

    // 5.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fraCalculating->Left(180);
    fraCalculating->Enabled(true);
    fraCalculating->Visible(true);
    fraCalculating->ZOrder(0);
    try {
        aniPie->Open(ulvshared::AppPath() + g.g_strRotatePieLocation);
        aniPie->Play();
    } catch (const vb::Error&) {
        // The animation is only decoration.
    }
    lblAction->Caption(action);
    // Lets the panel paint before the long call. User input is held back, so a click cannot start
    // a second run from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A destructor does the tidying so that the cursor and panel are restored on a normal end and
    // also if the run throws. Override cursors stack in Qt, so the one set above needs exactly one
    // matching restore.
    struct Restore {
        frmReportingModule* f;
        ~Restore()
        {
            // 8.
            f->fraCalculating->Left(-20000000);
            f->fraCalculating->Enabled(false);
            f->fraCalculating->Visible(false);
            f->aniPie->Stop();
            QApplication::restoreOverrideCursor();
        }
    } restore{this};

    if (changed) {
        // 6.
        ++m_intDataRuns;
        Report_Functions::ShowSearchingRow(*flexReport, 0, false);
        m_cRepModule->SetForCriteriaSelection();
        if (clients) {
            HandOverClientCriteria();
        } else if (m_cRepModule->m_clsAniSQL) {
            auto& sel = *m_cRepModule->m_clsAniSQL->Selection;
            const QString stock = cboBasicSel1->Text();
            // Three cases: "ALL" selects by the subject type, a known stock type by its STType,
            // and other text is taken as an ear tag, with the first letter of the subject type.
            if (stock == QLatin1String("ALL")) {
                sel.LSIDType = m_strSubjectType;
            } else if (xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, stock, QStringLiteral("STName"))) {
                sel.LSIDType = FieldText(m_rsStockTypes, "STType").trimmed();
            } else {
                sel.EarTag = stock;
                sel.LSIDType = m_strSubjectType.left(1);
            }
            // The group goes over either as a number or as a pattern: "Cow*" gives Group 0 and
            // that text in PartGroupName, while a plain name gives its number and an empty
            // PartGroupName.
            sel.Group = hasPattern(now.strGroup) ? 0 : static_cast<std::int32_t>(now.lngGroup);
            sel.PartGroupName = hasPattern(now.strGroup) ? now.strGroup : QString();
            sel.BreedCode = now.strBreed;
            // The code "?" is passed as an empty Sex, while RealSex still comes from the record on
            // which the lookup above left m_rsSex.
            sel.Sex = now.strSex == QLatin1String("?") ? QString() : now.strSex;
            sel.RealSex = now.strSex.isEmpty() && cboBasicSel4->Text() == QLatin1String("ANY")
                              ? QString()
                              : FieldText(m_rsSex, "SexReal").trimmed();
            // Val turns an empty code into 0, so an unset status, source or destination arrives as
            // 0.
            sel.Status = static_cast<std::int32_t>(vb::Val(now.strStatus));
            sel.AgeRange(now.strAge);
            sel.WeightRange(now.strWeight);
            sel.SourceID = static_cast<std::int32_t>(vb::Val(now.strSource));
            sel.DestinationID = static_cast<std::int32_t>(vb::Val(now.strDestination));
            sel.DOBFrom = now.strDates[2];
            sel.DOBTo = now.strDates[3];
            sel.PedigreeName = now.strTexts[0];
            sel.PedigreeNo = now.strTexts[1];
            sel.DamEarTag = now.strTexts[2];
            sel.GenDamEarTag = now.strTexts[3];
            sel.SireEarTag = now.strTexts[4];
            sel.DateOnFarmFrom = now.strDates[4];
            sel.DateOnFarmTo(now.strDates[5]);
            sel.DateOffFarmFrom = now.strDates[6];
            sel.DateOffFarmTo(now.strDates[7]);
            sel.LactRange(now.strLact == QLatin1String("ANY") ? QString() : now.strLact);
            sel.LastCalvedFrom = now.strDates[0];
            sel.LastCalvedTo = now.strDates[1];
            sel.ReportGroupA = now.strGroups.contains(QLatin1Char('A'));
            sel.ReportGroupB = now.strGroups.contains(QLatin1Char('B'));
            sel.ReportGroupC = now.strGroups.contains(QLatin1Char('C'));
            if (chkBasic[4]->Value() == 1) m_cRepModule->m_clsAniSQL->Returns->LastCalved = true;
        }
        bool loadError = false;
        m_rsRptData = m_cRepModule->GetReportDetail(m_vntColFormat, false, m_strRptSortLinks, m_blnRptAllowSort,
                                                    m_lngRptSortColumn, m_strRptTotalLine, m_strRptLSSummary,
                                                    loadError, false);
        if (xavora::DAO_ADO->ADORecordsExistNew(m_rsRptData)) {
            BindGrid(*flexReport, m_rsRptData);
            // The first line no longer holds the no-records message.
            if (flexReport->Rows() > flexReport->FixedRows()) flexReport->MergeRow(flexReport->FixedRows(), false);
        } else {
            // The grid takes one column per entry of the format array, but at least one, since the
            // message needs a cell even if the array is empty. Row 1 is cleared of old texts
            // first.
            flexReport->Cols(std::max<long>(1, static_cast<long>(m_vntColFormat.size())));
            flexReport->Rows(2);
            for (long c = 0; c < flexReport->Cols(); ++c) flexReport->TextMatrix(1, c, QString());
            m_strRptTotalLine.clear();
            m_strRptLSSummary.clear();
            // The message's line joins across the columns, as the summary line does.
            flexReport->MergeCells(1);
            xavora::pf->SetNoRecordsGrid(*flexReport);
        }
        FormatReportGrid(*flexReport);
        // The message's line: a lone column takes its width.
        if (!xavora::DAO_ADO->ADORecordsExistNew(m_rsRptData)) forms::FlexWidenColumnsToTexts(*flexReport);
        // Stored at the very end: if the run throws, the old snapshot stays and the next call
        // still sees a change. The reference was points at m_lastRun too, so the comparison has to
        // be finished by now.
        m_lastRun = now;
    } else {
        // 7.
        m_vntColFormat = m_cRepModule->GetColumnFormatArray();
        // Refreshing the example grid writes the same m_vntColFormat, hence the fresh fetch above.
        // The rows of flexReport are kept.
        FormatReportGrid(*flexReport);
        m_lastRun.lngWidth = width;
    }
    (void)g;
}

// ---- Print preview ----------------------------------------------------------------------------------

long frmReportingModule::PrintedWidth() const
{
    // Widths are in twips, 1440 to the inch: a margin of 0.5 gives 720. A negative column width
    // counts as 0, so columns of 2000, -1 and 1500 bring the total to 4220.
    long width = static_cast<long>(std::nearbyint(m_dblLeftMargin * 1440.0));
    for (long c = 0; c < flexReport->Cols(); ++c) width += std::max(0L, flexReport->ColWidth(c));
    return width;
}

QStringList frmReportingModule::PrintHeaderLines() const
{
    QStringList lines{m_strReportTitle};
    if (chkPrintCriteria->Value() != 1) return lines;
    // A box counts as set when its text differs from its extra first item, such as "ANY" for the
    // group. Without a wrapper the comparison is with an empty text.
    auto set = [this](int n) {
        const QString extra = ulvcboBasicSel[n] ? ulvcboBasicSel[n]->EXTRA_FIRST_ITEM() : QString();
        return cboBasicSel[n]->Text() != extra;
    };
    auto dates = [this](int i) {
        return PickerDate(dtpBasicFrom[i]) + QStringLiteral(" To : ") + PickerDate(dtpBasicTo[i]);
    };
    auto text = [this](int i) { return !txtBasicSel[i]->Text().trimmed().isEmpty(); };
    if (set(1)) lines << QStringLiteral("Enterprise/Animal : ") + cboBasicSel1->Text();
    if (set(2)) lines << QStringLiteral("Group : ") + cboBasicSel2->Text();
    if (set(3)) lines << QStringLiteral("Breed : ") + cboBasicSel3->Text();
    if (set(4)) lines << QStringLiteral("Sex : ") + cboBasicSel4->Text();
    if (set(5)) lines << QStringLiteral("Status : ") + cboBasicSel5->Text();
    if (set(6)) lines << QStringLiteral("Age : ") + cboBasicSel6->Text();
    if (set(7)) lines << QStringLiteral("Weight : ") + cboBasicSel7->Text();
    if (set(10)) lines << lblBasicSel[14]->Caption() + QStringLiteral(" : ") + cboBasicSel10->Text();
    if (chkBasic[4]->Value() == 1) lines << chkBasic[4]->Caption() + QStringLiteral(" From : ") + dates(4);
    if (chkBasic[1]->Value() == 1) lines << QStringLiteral("Date of Birth From : ") + dates(1);
    if (text(1)) lines << QStringLiteral("Pedigree Name : ") + txtBasicSel[1]->Text();
    if (text(2)) lines << QStringLiteral("Pedigree No. : ") + txtBasicSel[2]->Text();
    if (text(3)) lines << QStringLiteral("Dam Eartag : ") + txtBasicSel[3]->Text();
    if (text(4)) lines << QStringLiteral("Genetic Dam Eartag : ") + txtBasicSel[4]->Text();
    if (text(5)) lines << QStringLiteral("Sire Eartag : ") + txtBasicSel[5]->Text();
    if (set(8)) lines << QStringLiteral("Source : ") + cboBasicSel8->Text();
    if (chkBasic[2]->Value() == 1) lines << QStringLiteral("On Farm From : ") + dates(2);
    if (set(9)) lines << QStringLiteral("Destination : ") + cboBasicSel9->Text();
    if (chkBasic[3]->Value() == 1) lines << QStringLiteral("Off Farm From : ") + dates(3);
    return lines;
}

// Works from the result grid as it stands, without fetching data: its width decides the
// orientation, and the grid itself is handed to the report designer.
void frmReportingModule::cmdPrint_Click()
{
    auto& g = *xavora::g;
    // 1. - 2.
    const long width = PrintedWidth();
    const QStringList header = PrintHeaderLines();
    // 3. The designer stays alive while its preview is shown.
    auto d = std::make_shared<rptGenericFlexReport>();
    // m_preview is a second owner, so the designer outlives this function; the next print replaces
    // it.
    m_preview = d;
    // The program area of the subject: cattle, sheep or the client lists.
    if (m_strSubjectType == QLatin1String("B") || m_strSubjectType == QLatin1String("S"))
        d->ExportArea(m_strSubjectType + QStringLiteral("M"));
    else if (m_strSubjectType == QLatin1String("CUST"))
        d->ExportArea(QStringLiteral("DM"));
    // 4.
    if (width <= g.g_lngMaxPrintPortrait) {
        d->OrientationPortrait();
    } else {
        // A report over the landscape limit is still previewed: the message informs, then
        // landscape is set all the same.
        if (width > xavora::g_lngMaxPrintLandscape)
            modResize::MsgBoxCenterOnForm(QStringLiteral("Report is too wide for a landscape print.") +
                                              QStringLiteral("\r") + QStringLiteral("Some columns may not be displayed."),
                                          vbInformation, g.g_strProgName, this);
        d->OrientationLandscape();
    }
    // 5. - 6.
    d->Inset(static_cast<long>(std::nearbyint(m_dblLeftMargin * 1440.0)));
    // The properties are set before forms::Load, so they are in place when the designer loads.
    d->FormToReturnTo(Name());
    d->HeaderLines(header);
    d->GridControl(flexReport);
    d->hgrid(flexReport);
    // 7.
    forms::Load(*d);
    // The lambda holds d by reference, so it has to be called before this function returns.
    ReportDesigner::ShowInPlaceOf(*this, [&d] { d->ShowPreview(); });
}
