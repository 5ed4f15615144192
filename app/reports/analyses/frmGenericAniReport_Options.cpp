// The analyses' small choice lists, the fertility charts' cautions and the
// cell count analysis's "Predict High SCC" switch.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/ReportViewRules.h"

#include "app/startup/InMemoryLists.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"

namespace {

// Adds one record per pair, in the given order, as code and text.
void addRows(jet::ado::Recordset& rs, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    for (const auto& [code, text] : rows)
        VarSet::AddListRow(rs, {vb::Variant(QString::fromLatin1(code)), vb::Variant(QString::fromLatin1(text))});
}

} // namespace

void frmGenericAniReport::AddFertilityRateOptions(std::shared_ptr<jet::ado::Recordset>& rsList,
                                                  const QString& strKind)
{
    // The caller's list is replaced even for an unknown kind, which then leaves an empty list.
    rsList = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 20}});
    if (strKind == QLatin1String("I")) addRows(*rsList, {{"1", "100 Day Rate"}, {"2", "200 Day Rate"}, {"3", "300 Day Rate"}});
    else if (strKind == QLatin1String("S")) addRows(*rsList, {{"H", "Herd Summary"}, {"C", "Calved Month"}});
    else if (strKind == QLatin1String("C")) addRows(*rsList, {{"F", "First Serves"}, {"R", "Return Serves"}});
}

void frmGenericAniReport::AddMilkIndicatorOptions(std::shared_ptr<jet::ado::Recordset>& rsList,
                                                  bool blnChartIndicators)
{
    // The longest text, "Protein Kg in First 50 DiM", takes exactly 26 characters, so a longer one
    // needs a wider field.
    rsList = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 2}, {"FullDescription", jet::ado::adVarChar, 26}});
    // Code FP stands in both lists with different meanings: the ratio itself on the charts, a
    // ratio above 1.4 among the others. The code must be read together with the list it came from.
    if (blnChartIndicators)
        addRows(*rsList, {{"YL", "Daily Yield"}, {"FT", "Fat %"}, {"PT", "Protein %"},
                          {"FP", "Fat % to Protein % Ratio"}, {"SC", "SCC"}});
    else
        addRows(*rsList, {{"FP", "Fat/Protein Ratio > 1.4"}, {"HF", "High Fat (> 5.5%)"}, {"LF", "Low Fat (< 2.5%)"},
                          {"PK", "Protein Kg in First 50 DiM"}});
}

void frmGenericAniReport::ShowGraphCaution(bool blnShow, const QString& strKind)
{
    const QString code = m_Reports ? m_Reports->m_strRpt : QString();
    // Read before the caption is replaced, because the new text is worked out from the current
    // one.
    const QString current = lblWarn->Caption();
    lblWarn->Visible(false);
    QString text;
    // Other reports keep the empty text, which clears and hides the label.
    if (code == QLatin1String("FTSH") || code == QLatin1String("FTCO") || code == QLatin1String("FTPR") ||
        code == QLatin1String("FTSU"))
        text = reportviews::CautionText(current, blnShow, strKind);
    lblWarn->Caption(text);
    lblWarn->Visible(!text.isEmpty());
}

void frmGenericAniReport::cmdMastitisToggle_Click()
{
    if (!m_Reports || m_Reports->m_strRpt != QLatin1String("HPSCC")) {
        forms::Beep();
        return;
    }
    // The option's own click keeps the caption in step with it.
    if (cmdMastitisToggle->Caption() != QLatin1String("Predict High SCC")) {
        // Assigning a value the box already has would be no change, so the click handler is called
        // directly in that case; otherwise the change of value sets it off.
        if (chkEvent1->Value() == 1) chkEvent1->Value(0);
        else chkEvent1_Click();
    } else {
        // The mirror case: the box is to end up ticked.
        if (chkEvent1->Value() == 1) chkEvent1_Click();
        else chkEvent1->Value(1);
    }
    // Comes last, so that the reload sees the new state of the option.
    LoadData(true, true, false);
}
