// The report screen's milk yield performance ("DYPR"): its set-up (the
// herd's days with yields to report on, and the interval the earlier
// recordings are thinned to) and its run, the seven recordings of each cow
// built, laid into the hierarchical grid and laid out by the report object.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

bool frmGenericAniReport::SetUpDairyYield()
{
    if (m_Reports->m_strRpt != QLatin1String("DYPR")) return false;
    CReports& r = *m_Reports;
    SetTitleWhenEmpty(QStringLiteral("Milk Yield Performance"));
    r.m_blnADOMode = true;
    if (flexReport) {
        flexReport->Rows(3);
        flexReport->FixedRows(2);
    }
    // The recording reported on: a day of the herd's with yields, newest first.
    SetEventsSelection(QStringLiteral("1CA"));
    screenlists::SetCaption(lblcboADOEvent[1], QStringLiteral("Recording Date"));
    // The interval options stand under the recording date, one above the
    // other, the box sized by the options the chosen date's spacing allows.
    if (picRecInterval && fraEventCriteriaHolder && cboADOEvent1 && lblcboADOEvent[1]) {
        picRecInterval->Container(fraEventCriteriaHolder);
        picRecInterval->Move(lblcboADOEvent[1]->Left(), cboADOEvent1->Top() + cboADOEvent1->Height() + 120, 3000, 885);
    }
    if (lblRecInterval) {
        lblRecInterval->Caption(QStringLiteral("Use time interval of"));
        lblRecInterval->Move(0, 30, 1700, 255);
    }
    for (auto [option, caption] : {std::pair{optAll, "ALL"}, std::pair{optDaily, "Daily"},
                                   std::pair{optWeekly, "Weekly"}, std::pair{optMonthly, "Monthly"}}) {
        if (!option) continue;
        option->Caption(QString::fromLatin1(caption));
        option->Move(1800, option == optAll ? 0 : option->Top(), 1100, 255);
    }
    for (forms::OptionButton* other : {optAtFoot, optWeaned})
        if (other) other->Visible(false);
    if (optAll) optAll->Value(true);
    m_rsADOEvent1 = Animal_Functions::LoadMilkYieldDatesRS();
    screenlists::BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
    if (m_rsADOEvent1 && m_rsADOEvent1->RecordCount() > 0) m_rsADOEvent1->MoveFirst();
    // Showing the newest lays out the interval options its spacing allows.
    screenlists::SetText(cboADOEvent1, screenlists::FieldText(m_rsADOEvent1, "FullDescription").trimmed());
    m_blnForceFormat = true;
    return true;
}

void frmGenericAniReport::LoadDairyYieldPerformance(std::shared_ptr<clsAniSelectSQL>& clsAniSelect)
{
    CReports& r = *m_Reports;
    // The day chosen; none (a herd without yields) reports on the working date.
    const QString chosen = cboADOEvent1 ? cboADOEvent1->Text().trimmed() : QString();
    const vb::Date reported = !chosen.isEmpty() && vb::IsDate(vb::Variant(chosen))
                                  ? vb::DateOnly(vb::CDate(vb::Variant(chosen)))
                                  : vb::DateOnly(xavora::g->g_dtmToday);
    QString interval;
    if (picRecInterval && picRecInterval->Visible()) {
        if (optWeekly && optWeekly->Visible() && optWeekly->Value()) interval = QStringLiteral("ww");
        else if (optMonthly && optMonthly->Visible() && optMonthly->Value()) interval = QStringLiteral("m");
    }
    // The newest days thinned to the interval, then the day reported on and
    // the six before it.
    std::vector<vb::Date> days;
    const double report = std::floor(reported.serial);
    auto thinned = Animal_Functions::ThinRecordingDates(
        m_rsADOEvent1, vb::Format(vb::Variant(reported), QStringLiteral("dd/mm/yyyy")), interval);
    if (thinned && thinned->RecordCount() > 0) {
        for (thinned->MoveFirst(); !thinned->EOF_() && days.size() < 7; thinned->MoveNext()) {
            const double d = vb::NzDbl(thinned->Fields(QStringLiteral("Code")).Value());
            if (d > report) continue;
            days.push_back(vb::Date(d));
        }
    }
    // The list stays on the day reported on.
    if (m_rsADOEvent1)
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, QString::number(static_cast<long>(report)), QStringLiteral("Code"));

    CAniReports data;
    vb::Variant dates;
    const bool months = tabRptView && tabRptView->SelectedItem() &&
                        tabRptView->SelectedItem()->Key() == QLatin1String("BRINK");
    if (months) {
        LoadDairyYieldByMonthCalved(clsAniSelect, days.empty() ? reported : days.front(), days);
        return;
    }
    r.m_rsADORptData = data.MilkYieldPerformanceRS(days, clsAniSelect, dates);
    if (flexReport->Rows() < 2) flexReport->Rows(2);
    flexReport->FixedRows(2);
    // The records below the two heading rows, one column per field.
    const auto& rs = r.m_rsADORptData;
    const long fields = rs ? rs->Fields().Count() : 0;
    flexReport->Redraw(false);
    flexReport->FillStyle(forms::flexFillRepeat);
    flexReport->Cols(std::max(fields, flexReport->FixedCols() + 1));
    flexReport->Rows(flexReport->FixedRows());
    if (rs && rs->RecordCount() != 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            flexReport->AddItem(cells.join(QLatin1Char('\t')));
        }
        rs->MoveFirst();
    }
    flexReport->Redraw(true);
    vb::Variant bulkTanks;
    r.FormatDairyYieldPerformance(false, days.empty() ? reported : days.front(), dates, bulkTanks);
    forms::FlexWidenColumnsToTexts(*flexReport);
}

void frmGenericAniReport::LoadDairyYieldByMonthCalved(std::shared_ptr<clsAniSelectSQL>& clsAniSelect,
                                                      vb::Date reported, const std::vector<vb::Date>& days)
{
    CReports& r = *m_Reports;
    CAniReports data;
    vb::Variant dates;
    r.m_rsADORptData = data.MilkYieldBrinkmanshipRS(days, clsAniSelect, dates);
    // The month lines carry their own averages: the cow view's totals lines
    // must not be appended to them.
    r.m_strTotalLine.clear();
    r.m_strTotalLine2.clear();
    m_varExtraTotalLines.clear();
    const auto& rs = r.m_rsADORptData;
    const long fields = rs ? rs->Fields().Count() : 0;
    flexReport->Redraw(false);
    flexReport->FillStyle(forms::flexFillRepeat);
    if (flexReport->Rows() < 2) flexReport->Rows(2);
    flexReport->FixedRows(2);
    flexReport->Cols(std::max(fields, flexReport->FixedCols() + 1));
    flexReport->Rows(flexReport->FixedRows());
    if (rs && rs->RecordCount() != 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            flexReport->AddItem(cells.join(QLatin1Char('\t')));
        }
        rs->MoveFirst();
    } else {
        // The layout makes the first row below the headings current: an
        // empty report keeps one blank row for it.
        flexReport->Rows(flexReport->FixedRows() + 1);
    }
    flexReport->Redraw(true);
    r.FormatDairyYieldBrinkmanship(reported, dates);
    forms::FlexWidenColumnsToTexts(*flexReport);
}
