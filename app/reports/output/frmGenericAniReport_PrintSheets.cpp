// Two reports of the report screen that do not print the grid on view: the
// recording sheets (blank columns to fill in on the farm, printed straight
// from the report data) and the fertility indices (criteria, statistics and
// two grids as sections).
#include "app/reports/output/frmGenericAniReport_PrintState.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "app/reports/output/designers/rptRecordingSheet.h"
#include "app/reports/output/designers/rptVetNotes.h"
#include "app/ui/modResize.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

namespace {

// Reads the row the recordset currently stands on. A null recordset, or one at either end, gives
// an empty string, which callers treat like any other code.
QString adoCode(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    if (!rs || rs->EOF_() || rs->BOF_()) return {};
    return vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed();
}

} // namespace

// Builds the sort text that PrintRecordingSheet sets on the animals. Type "M" has one fixed order
// and ignores the sort code; other types put the chosen field first and break ties by ear tag, so
// "GRP" gives "LSGroup ASC, LSEarTagSort ASC ".
QString frmGenericAniReport::RecordingSheetSort(const QString& strSheetType, const QString& strSortCode)
{
    if (strSheetType == QLatin1String("M")) return QStringLiteral("LSMgtCodeSort ASC, LSEarTagSort ASC");
    // Each fragment must end in a comma and a space, because the ear tag key is appended directly.
    // The weight goes through cdbl so that it compares as a number, with 95 ahead of 100.
    static const struct {
        const char* code;
        const char* sort;
    } sorts[] = {{"AGE", "AgeInDays ASC, "}, {"BRD", "BrdOfficial ASC, "}, {"MGT", "LSMgtCodeSort ASC, "},
                 {"FEED", "Feed ASC, "},     {"GRP", "LSGroup ASC, "},     {"LNE", "LineNo ASC, "},
                 {"LWT", "cdbl(LastWeight) ASC, "}, {"SEX", "LSSex ASC, "}};
    // An empty or unlisted code keeps this value, so the sheet falls back to ear tag order.
    QString first = QStringLiteral("LSEarTagSort ASC, ");
    for (const auto& s : sorts)
        if (strSortCode == QLatin1String(s.code)) first = QString::fromLatin1(s.sort);
    return first + QStringLiteral("LSEarTagSort ASC ");
}

// Returns true once the sheet has been shown, and false when no animals were found, after telling
// the user.
bool frmGenericAniReport::PrintRecordingSheet(QStringList& HeaderLines)
{
    // 1. The titles of the columns to fill in.
    QStringList titles{txtEvent1->Text()};
    // The first title is kept even when blank, but these two are dropped if blank: "Weight", ""
    // and "Score" give two titles.
    for (forms::TextBox* t : {txtEvent2, txtEvent3})
        if (!t->Text().trimmed().isEmpty()) titles << t->Text();
    // 3. The animals.
    LoadData(false, true, false);
    const jet::RecordsetPtr rs = m_Reports->m_rsRptData;
    if (!rs || rs->RecordCount() == 0) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("No Animals match the selected criteria!"), forms::vbInformation,
                                      xavora::g->g_strProgName, nullptr);
        // The focus moves only if the list is visible and enabled, since a hidden or disabled
        // control cannot take it.
        if (cboType && cboType->Visible() && cboType->Enabled()) cboType->SetFocus();
        return false;
    }
    // 5. The designer.
    const QString type = adoCode(m_rsADOEvent2);
    auto d = std::make_shared<rptRecordingSheet>();
    d->Mode(type);
    d->HeaderLines(HeaderLines);
    d->RecTitles(titles);
    // 6, 7. The animals' order, then the animals.
    rs->SetSort(RecordingSheetSort(type, adoCode(m_rsADOEvent1)));
    d->DAORecordset(rs->OpenRecordset());
    forms::Load(*d);
    ReportDesigner::ShowInPlaceOf(*this, [&d] { d->Show(); });
    // The shared pointer keeps the designer alive after this method returns, while its preview is
    // still open.
    Printing().designers.push_back(d);
    return true;
}

// Sections are added in the order they should print, and headings, text lines and grids all go
// through the same designer, so moving a call moves its part of the report.
void frmGenericAniReport::PrintFertilityIndices(QStringList& HeaderLines)
{
    auto d = std::make_shared<rptGenericFlexSubReportMain>();
    const auto label = [&d](const QString& text) { d->SetSubReportDetail(QString(), false, text, true, false, false, false); };
    // A missing picker or an empty date gives an empty string, leaving the label with nothing
    // after it.
    const auto date = [](const forms::DTPicker* p) {
        const vb::Variant v = p ? p->Value() : vb::Variant();
        return v.IsEmpty() || vb::IsNull(v) ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
    };
    const auto caption = [this](const char* name, int i) {
        auto* l = Find<forms::Label>(QString::fromLatin1(name), i);
        return l ? l->Caption() : QString();
    };
    d->SetSubReportDetail(QString(), false, QStringLiteral("Criteria"), true, false, true, true);
    label(QStringLiteral("Report Date                       : ") + date(dtpEvent1));
    label(QStringLiteral("Start of Breeding Season  : ") + date(dtpEvent2));
    label(QStringLiteral("Voluntary Waiting Period   : ") + txtEvent1->Text() + QStringLiteral(" Days"));
    // The earliest calving: the waiting period and 20 days before the season.
    QString earliest;
    const vb::Variant season = dtpEvent2->Value();
    bool ok = false;
    const double vwp = txtEvent1->Text().trimmed().toDouble(&ok);
    // With a 42 day wait and a season starting on 1 July, this goes back 62 days to 30 April. If
    // the wait is not a number or the season has no date, the line prints without a date.
    if (ok && !season.IsEmpty() && !vb::IsNull(season))
        earliest = vb::Format(vb::Variant(vb::CDate(season) - (vwp + 20)), QStringLiteral("dd/mm/yyyy"));
    label(QStringLiteral("Earliest Calved Date          : ") + earliest);
    label(QStringLiteral("Services must be held for  : ") + txtEvent2->Text() + QStringLiteral(" Days"));
    d->SetSubReportDetail(QString(), false, QStringLiteral("Statistics"), true, true, true, true);
    for (int i = 0; i <= 3; ++i) label(caption("lblAddInfoLabel", i) + QStringLiteral(" : ") + caption("lblAddInfo", i));
    d->OrientationPortrait();
    // Each grid is handed over straight after its own heading, so the two calls must stay
    // together.
    d->SetSubReportDetail(QString(), false, QStringLiteral("Submission Rate"), false, false, false, true);
    d->SubReportGrid(flexReport);
    d->OrientationPortrait();
    d->SetSubReportDetail(QString(), false, QStringLiteral("Conception Rate"), false, false, false, true);
    d->SubReportGrid(flexReport1);
    d->SetSubReportDetail(QString(), false, QStringLiteral("Animal Statistics"), true, true, true, true);
    for (int i = 0; i <= 3; ++i)
        label(caption("lblAddInfoLabel1", i) + QStringLiteral(" : ") + caption("lblAddInfo1", i));
    d->HeaderLines(HeaderLines);
    d->FormToReturnTo(QStringLiteral("frmGenericAniReport"));
    forms::Load(*d);
    d->Show();
    Printing().designers.push_back(d);
}

// Needs the block list to exist, as it is dereferenced below; cmdPrintNotes_Click returns early
// when there is none.
void frmGenericAniReport::PrintAllNotes()
{
    PrintState& st = Printing();
    auto d = std::make_shared<rptVetNotes>();
    d->rptVetNotesSetUpParams(m_Reports->m_strRptTitle, *st.objNotes);
    d->FormToReturnTo(this);
    forms::Load(*d);
    ReportDesigner::ShowInPlaceOf(*this, [&d] { d->Show(); });
    st.designers.push_back(d);
}
