// The animal record's genealogy, breeding-value and Johne's pages.
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniRecord_Impl.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/PedigreeExport.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/startup/VarSet.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

using namespace frmAniRecordDetail;

namespace {

// Left position that pushes fraRecords far off the form, so it disappears without its Visible flag
// being touched. tabRecords_Click moves it back when another page is opened.
constexpr double kGenealogyOffForm = -20000000;

} // namespace

// ---------------------------------------------------------------------------
// Genealogy

void frmAniRecord::fitName(forms::Label* lbl, const QString& strFull)
{
    // The tooltip gets the name as it stands, because the caption may be cut to the label's width.
    // In a caption a single & marks the access key and is not shown, so "Oak & Ash" has to be
    // written there as "Oak && Ash".
    lbl->ToolTipText(strFull);
    QString doubled = strFull;
    doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // If the name cannot be fitted, the whole caption is set instead, so one awkward name does not
    // stop the page from being drawn.
    try {
        xavora::pf->fillLabelWithTruncate(*lbl, doubled, false, lblpedname_dummy);
    } catch (const vb::Error&) {
        lbl->Caption(doubled);
    }
}

// Fills one box of the tree and hands back that animal's parents, so the caller can climb one
// generation. The two parent pointers may be null when no further generation is wanted. A number
// below 1 means an unknown animal: the box says "No Record" and the parents come back as 0, which
// makes their boxes say the same.
void frmAniRecord::showPedigreeAnimal(long lngLSIDNo, forms::Label* tag, forms::Label* name, forms::Label* pedNo,
                                      long* lngSire, long* lngDam)
{
    if (lngLSIDNo < 1) {
        tag->Caption(QStringLiteral("No Record"));
        tag->ForeColor(forms::vbBlue);
        fitName(name, QString());
        pedNo->Caption(QString());
        if (lngSire) *lngSire = 0;
        if (lngDam) *lngDam = 0;
        return;
    }
    QString strEarTag;
    std::vector<vb::Variant> row;
    // An ancestor that is not on file raises 99091 out of the drawing.
    Temp_Shared_Stuff::GetLSIDNoDetail(lngLSIDNo, false, strEarTag, nullptr, &row, nullptr);
    // The fixed positions up to 11 are read below, so a shorter row is padded with empty values
    // first.
    if (row.size() < 12) row.resize(12);
    tag->Caption(VStr(row[3]));
    fitName(name, VStr(row[5]));
    pedNo->Caption(VStr(row[6]));
    if (lngSire) *lngSire = vb::NzLng(row[11]);
    if (lngDam) {
        // The genetic dam in element 10 goes before the dam in element 9. With 730 in element 10
        // and 512 in element 9 the result is 730; with 0 in element 10 it is 512.
        const long genDam = vb::NzLng(row[10]);
        *lngDam = genDam > 0 ? genDam : vb::NzLng(row[9]);
    }
}

// Draws three generations. The animal itself comes from m_vntRow, while its parents and
// grandparents are looked up by showPedigreeAnimal. Each pane's Tag keeps the number of the animal
// in it, which DblClickPedigreePane uses to open that record.
void frmAniRecord::DrawGenealogy()
{
    // showPedigreeAnimal turns the tag of an unknown animal blue but does not turn it back, so the
    // colours left by the animal drawn before are cleared first.
    for (forms::Label* l : {lblSPedEarTag, lblDPedEarTag, lblSurDPedEarTag, lblGSSPedEarTag, lblGDSPedEarTag,
                            lblGSDPedEarTag, lblGDDPedEarTag})
        l->ForeColor(forms::vbButtonText);
    const auto& a = m_vntRow;
    picAniPed->Tag(QString::number(m_lngLSIDNo));
    picAniPed->ToolTipText(m_strRealSex == QLatin1String("M") ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
    lblPedEarTag->Caption(VStr(a[3]));
    fitName(lblpedname, VStr(a[5]));
    lblPedNo->Caption(VStr(a[6]));

    const long sire = vb::NzLng(a[11]);
    const long dam = vb::NzLng(a[9]);
    const long genDam = vb::NzLng(a[10]);
    picSirePed->Tag(QString::number(sire));
    // A surrogate exists when both dams are known and differ. With dam 512 and genetic dam 730,
    // the surrogate pane shows 512 and the dam pane 730. With dam 512 and no genetic dam, the
    // surrogate pane is hidden and 512 goes to the dam pane.
    const bool surrogate = dam > 0 && genDam > 0 && dam != genDam;
    picSurDamPed->Visible(surrogate);
    lineSurDam->Visible(surrogate);
    lblSurDamDesc->Visible(surrogate);
    // The tag is set even while the pane is hidden, so no number of an earlier animal stays in it.
    picSurDamPed->Tag(QString::number(surrogate ? dam : genDam));
    if (surrogate) showPedigreeAnimal(dam, lblSurDPedEarTag, lblSurDPedName, lblSurDPedNo, nullptr, nullptr);

    // These four are filled by the two calls for the parents, so the parents must be drawn before
    // the grandparents.
    long gss = 0, gds = 0, gsd = 0, gdd = 0;
    showPedigreeAnimal(sire, lblSPedEarTag, lblSPedName, lblSPedNo, &gss, &gds);
    const long shownDam = genDam > 0 ? genDam : dam;
    picDamPed->Tag(QString::number(genDam > 0 ? genDam : dam));
    showPedigreeAnimal(shownDam, lblDPedEarTag, lblDPedName, lblDPedNo, &gsd, &gdd);
    // This list and the label table below are read with the same index and must keep the same
    // order: sire's sire, sire's dam, dam's sire, dam's dam.
    const std::pair<forms::PictureBox*, long> grand[] = {{picGSSPed, gss}, {picGDSPed, gds}, {picGSDPed, gsd},
                                                         {picGDDPed, gdd}};
    forms::Label* labels[4][3] = {{lblGSSPedEarTag, lblGSSPedName, lblGSSPedNo},
                                  {lblGDSPedEarTag, lblGDSPedName, lblGDSPedNo},
                                  {lblGSDPedEarTag, lblGSDPedName, lblGSDPedNo},
                                  {lblGDDPedEarTag, lblGDDPedName, lblGDDPedNo}};
    for (int i = 0; i < 4; ++i) {
        grand[i].first->Tag(QString::number(grand[i].second));
        showPedigreeAnimal(grand[i].second, labels[i][0], labels[i][1], labels[i][2], nullptr, nullptr);
    }
}

void frmAniRecord::DblClickPedigreePane(forms::PictureBox* pane)
{
    if (!pane || pane == picAniPed) return;
    const long target = pane->Tag().toLong();
    // An unknown ancestor has 0 in its tag, and text that is no number also converts to 0, so both
    // end in a beep instead of a move.
    if (xavora::g->g_blnRPT || target <= 0) {
        forms::Beep();
        return;
    }
    MoveToAnimal(target, true);
}

// Runs at the end of tabRecords_Click, which has just disabled cmdDelete and named it "&Delete".
// Here the button is borrowed for the pedigree export, and the next page change gives it its usual
// caption again.
void frmAniRecord::showGenealogyPage()
{
    HelpContextID(608);
    cmdDelete->Enabled(true);
    cmdDelete->Caption(QStringLiteral("Expo&rt"));
    fraPedigree->Move(tabRecords->Left() + 25, fraRecords->Top(), tabRecords->Width() - 75);
    fraPedigree->Enabled(true);
    fraRecords->Left(kGenealogyOffForm);
    fraRecords->Enabled(false);
}

void frmAniRecord::cmdDelete_Click()
{
    // The pedigree of this animal, to a file the user names.
    Animal_Functions::ExportPedigreeCSV(QString::number(m_lngLSIDNo), this, QString(), QString());
}

// ---------------------------------------------------------------------------
// Breeding values

void frmAniRecord::fillBreedingValues()
{
    // The number is the position of the value in m_vntRow and the format sets its decimals: 2.34
    // shows as 2.3 with "#0.0", and 104.6 as 105 with "#0".
    struct Ebv { forms::TextBox* box; int element; const char* format; };
    const Ebv ebvs[] = {{txtBWEBV, 26, "#0.0"}, {txtGLEBV, 27, "#0.0"}, {txtCEEBV, 28, "#0.0"}, {txtCV, 29, "#0"},
                        {txt2DMEBV, 30, "#0"},  {txt2DGEBV, 31, "#0"},  {txt4DGEBV, 32, "#0"},  {txtMSEBV, 33, "#0.0"},
                        {txtMDEBV, 34, "#0.0"}, {txtBFEBV, 35, "#0.0"}, {txtBV, 36, "#0"},      {txtPV, 37, "#0"}};
    if (m_vntRow.size() <= 26) return;
    for (const Ebv& e : ebvs) {
        const vb::Variant& v = m_vntRow[static_cast<std::size_t>(e.element)];
        // A value that is not there leaves the box blank, so it cannot be mistaken for a breeding
        // value of 0.
        const QString text = VStr(v).trimmed().isEmpty() ? QString()
                                                        : vb::Format(v, QString::fromLatin1(e.format));
        Public_Functions::SetTextQuiet(e.box, text);
    }
}

// The boxes are disabled because the page is for reading. Printing is switched off here, and
// tabRecords_Click switches it on again when another page is opened.
void frmAniRecord::showEBVPage()
{
    HelpContextID(611);
    fraEBV->Move(tabRecords->Left() + 25, fraRecords->Top(), tabRecords->Width() - 75);
    fraEBV->Enabled(true);
    for (forms::TextBox* t : {txtBWEBV, txtGLEBV, txtCEEBV, txtCV, txt2DMEBV, txt2DGEBV, txt4DGEBV, txtMSEBV, txtMDEBV,
                              txtBFEBV, txtBV, txtPV})
        t->Enabled(false);
    fraRecords->Left(kGenealogyOffForm);
    fraRecords->Enabled(false);
    cmdPrint->Enabled(false);
}

// ---------------------------------------------------------------------------
// Johne's

void frmAniRecord::showJohnesPage()
{
    HelpContextID(0);
    fraGraphs->Enabled(true);
    fraGraphs->Move(tabRecords->Left() + 25, fraRecords->Top(), tabRecords->Width() - 75);
    // The chart and the list share the frame, one shown at a time, so both follow its width.
    graReport->Width(fraGraphs->Width() - 220);
    flexGraphData->Width(fraGraphs->Width() - 220);
    fraRecords->Left(kGenealogyOffForm);
    fraRecords->Enabled(false);
    // Called directly to draw whichever view the option stands on and to set the visibility and
    // the step buttons to match.
    optGraphView_Click();
    cmdPrint->Enabled(false);
}

// Months are counted from row 1, so the last one is the size less one. With 24 months and 12
// shown, forward stays enabled while the first row is below 13, since at 13 the window already
// covers 13 to 24.
void frmAniRecord::setGraphButtons()
{
    const long last = static_cast<long>(m_vntJohnesResults.size()) - 1;
    cmdGraphBack->Enabled(m_lngFirstMonthRow > 1);
    cmdGraphForward->Enabled(m_lngFirstMonthRow < last - m_lngMonthsToShow + 1);
}

void frmAniRecord::optGraphView_Click()
{
    // The option is set while the form is being built, before the chart exists.
    if (!graReport || !flexGraphData || !cmdGraphForward) return;
    const bool graph = optGraphView[0]->Value();
    // The view is drawn before the visibility is swapped, so it appears already filled. The step
    // buttons move the chart's months and have no meaning for the list, which shows all tests.
    DrawJohnesView();
    graReport->Visible(graph);
    flexGraphData->Visible(!graph);
    cboGraphItem->Enabled(graph);
    if (graph) setGraphButtons();
    else {
        cmdGraphBack->Enabled(false);
        cmdGraphForward->Enabled(false);
    }
}

void frmAniRecord::cmdGraphBack_Click()
{
    // Goes back by a whole window but not past row 1: with 12 months shown, 20 becomes 8, and 8
    // becomes 1.
    if (m_lngFirstMonthRow >= 2) m_lngFirstMonthRow = std::max(1L, m_lngFirstMonthRow - m_lngMonthsToShow);
    setGraphButtons();
    DrawJohnesView();
}

void frmAniRecord::cmdGraphForward_Click()
{
    const long last = static_cast<long>(m_vntJohnesResults.size()) - 1;
    // The last step is shortened so that the window stays full. With 30 months and 12 shown, 13
    // would go to 25 but is held at 19, which shows 19 to 30.
    if (m_lngFirstMonthRow < last)
        m_lngFirstMonthRow = std::min(last - m_lngMonthsToShow + 1, m_lngFirstMonthRow + m_lngMonthsToShow);
    setGraphButtons();
    DrawJohnesView();
}

void frmAniRecord::cboGraphItem_Click()
{
    if (d->graphItemCode(*this) > 0) DrawJohnesView();
}

namespace {
// Legend texts only for the series the data has (a text for a missing series
// is an error of the chart).
void keepLegendsOfSeries(Report_Functions::ChartSetUp& s, const Report_Functions::ChartArray& window)
{
    // The first row of the window is a placeholder, so the columns are counted on the second. Two
    // of them are not series: a row of six elements has four series, and the fifth and sixth texts
    // are cleared. A window without months clears all six.
    const long series = window.size() > 1 ? long(window[1].size()) - 2 : 0;
    QString* texts[] = {&s.LegendText1, &s.LegendText2, &s.LegendText3, &s.LegendText4, &s.LegendText5, &s.LegendText6};
    for (long i = std::max(0L, series); i < 6; ++i) texts[i]->clear();
}
} // namespace

// Draws either the list of tests or the chart of the current months, depending on the option. The
// chart is rebuilt from nothing on each call, so the step buttons and the item box need only
// change their state and call this.
void frmAniRecord::DrawJohnesView()
{
    if (!optGraphView[0]->Value()) {
        xavora::pf->ResetFlexGridForData(*flexGraphData, true, true, true);
        flexGraphData->Rows(2);
        flexGraphData->FixedRows(1);
        if (d->reports) {
            // The cow's tests, one row each, for the list to lay out.
            d->reports->m_rsADORptData = m_rsJohnesTests;
            if (xavora::DAO_ADO->ADORecordsExistNew(m_rsJohnesTests)) {
                const long fields = m_rsJohnesTests->Fields().Count();
                flexGraphData->Cols(fields);
                // Cuts the grid down to its heading row, so that AddItem puts the first test
                // directly below it. AddItem splits its text at the tabs, which makes the field
                // order the column order.
                flexGraphData->Rows(1);
                for (m_rsJohnesTests->MoveFirst(); !m_rsJohnesTests->EOF_(); m_rsJohnesTests->MoveNext()) {
                    QStringList cells;
                    for (long c = 0; c < fields; ++c)
                        cells << vb::NzStr(m_rsJohnesTests->Fields(static_cast<int>(c)).Value());
                    flexGraphData->AddItem(cells.join(QLatin1Char('\t')));
                }
                // The loop leaves the recordset past its end. It is rewound before the report
                // object, which was given it above, lays out the list.
                m_rsJohnesTests->MoveFirst();
            }
            d->reports->FormatJohnesFullTestDetails(true, vb::Variant(), false, false, m_dicStatusColours, false);
        }
        return;
    }
    Report_Functions::ResetChart(*graReport, false, true, true, false, QString(), QString(), QString());
    const long code = d->graphItemCode(*this);
    // Code 1 draws the statuses; any other code, 0 included, draws the results.
    const auto& source = code == 1 ? m_vntJohnesStatuses : m_vntJohnesResults;
    // The empty first row keeps the months starting at index 1, as in the source. From row 13 with
    // 12 to show and 20 as the last row, the window gets the eight rows 13 to 20.
    Report_Functions::ChartArray window{{}};
    const long last = static_cast<long>(source.size()) - 1;
    for (long r = m_lngFirstMonthRow; r <= last && r < m_lngFirstMonthRow + m_lngMonthsToShow; ++r)
        window.push_back(source[static_cast<std::size_t>(r)]);
    // Colours a whole series, which DataPoints(-1) stands for. It must run after SetUpChart, as it
    // asks the chart how many series there are. A missing colour or series is passed over, and the
    // chart keeps its own colour.
    auto colour = [this](const char* key, int series) {
        if (!m_dicStatusColours || !m_dicStatusColours->Exists(vb::Variant(QString::fromLatin1(key)))) return;
        const vb::Variant rgb = m_dicStatusColours->Item(vb::Variant(QString::fromLatin1(key)));
        if (!rgb.IsArray() || series > graReport->ColumnCount()) return;
        const auto& a = rgb.ArrayRef();
        graReport->Plot().SeriesCollection(series).DataPoints(-1).Brush().FillColor().Set(
            a[0].ToLong(), a[1].ToLong(), a[2].ToLong());
    };
    if (code == 1) {
        Report_Functions::ChartSetUp s;
        s.ChartData = window;
        s.ChartType = chart::VtChChartType2dBar;
        s.XAxisTitle = QStringLiteral("Date");
        s.ShowLegend = Report_Functions::vbTrue;
        s.LegendText1 = QStringLiteral("Negative");
        s.LegendText2 = QStringLiteral("Uncertain");
        s.LegendText3 = QStringLiteral("Provisional");
        s.LegendText4 = QStringLiteral("Positive");
        s.ValueScaleAuto = 0;
        s.ValueScaleMax = 5;
        s.ValueScaleMajor = 1;
        keepLegendsOfSeries(s, window);
        Report_Functions::SetUpChart(*graReport, s);
        colour("NEGATIVE", 1);
        colour("UNCERTAIN", 2);
        colour("PROVISIONALLYPOSITIVE", 3);
        colour("POSITIVE", 4);
    } else {
        // Both limits start at 0, so the scale takes in zero even when all figures lie on one side
        // of it.
        double lo = 0, hi = 0;
        for (std::size_t r = 1; r < window.size(); ++r) {
            const auto& row = window[r];
            for (std::size_t c : {3u, 4u})
                if (c < row.size() && vb::IsNumeric(row[c])) lo = std::min(lo, row[c].ToDouble());
            if (row.size() > 5 && vb::IsNumeric(row[5])) hi = std::max(hi, row[5].ToDouble());
        }
        // Both ends are cut to a ten and then moved one ten outwards. A lowest figure of -34 gives
        // -40 and a highest of 87 gives 90; with no figures the scale runs from -10 to 10.
        const double min = std::trunc(lo / 10) * 10 - 10;
        const double max = std::trunc(hi / 10) * 10 + 10;
        CAniHandling handling;
        QStringList legend{QStringLiteral("Base")};
        // JT_GetStatusString gets the code in s, and s is read again after the call as the legend
        // text.
        for (const char* code3 : {"-", "U", "P"}) {
            QString s = QString::fromLatin1(code3);
            handling.JT_GetStatusString(s, nullptr, nullptr, false, nullptr, nullptr, nullptr, false, nullptr, nullptr,
                                        nullptr, true);
            legend << s;
        }
        Report_Functions::ChartSetUp s;
        s.ChartData = window;
        s.ChartType = chart::VtChChartType2dCombination;
        s.XAxisTitle = QStringLiteral("Date");
        s.ShowLegend = Report_Functions::vbTrue;
        s.LegendText1 = legend.value(0);
        s.LegendText2 = legend.value(1);
        s.LegendText3 = legend.value(2);
        s.LegendText4 = legend.value(3);
        s.ValueScaleAuto = 0;
        s.ValueScaleMin = min;
        s.ValueScaleMax = max;
        // Marks every 10, so that the zero of the threshold shows among them
        // (both ends are multiples of 10).
        s.ValueScaleMajor = static_cast<int>(std::lround((max - min) / 10));
        keepLegendsOfSeries(s, window);
        Report_Functions::SetUpChart(*graReport, s);
        // The base line takes series 1 in this chart, so the status colours start at series 2, one
        // later than in the status chart.
        if (graReport->ColumnCount() >= 1)
            graReport->Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().Set(0, 0, 0);
        colour("NEGATIVE", 2);
        colour("UNCERTAIN", 3);
        colour("POSITIVE", 4);
    }
    graReport->Enabled(false);
    Report_Functions::ScrubChartData(*graReport);
}
