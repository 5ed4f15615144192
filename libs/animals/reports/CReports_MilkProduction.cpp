// The milk production analysis of the report object: which view is drawn
// when, the criteria area of each view, the column map, and the list of the
// animals behind a chart point.  The charts have their own file; the
// arithmetic is the milk library's.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/animals/milk/MilkProductionAnalysis.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <set>

namespace {

using reportcharts::control;

// The order gives the grid columns of the list behind a period. The first seven names match those
// of the scatter list, and startRow fills them for both.
constexpr const char* kMilkPeriodColumns[] = {"LSID",   "Name",  "NameSort",    "Code",   "CodeSort",
                                              "Breed",  "Sex",   "RecordingDate", "RecordingDateSort",
                                              "LactNo", "DiM",   "Yield",       "Fat",    "Protein", "SCC"};
// The six names from LastValue to NextValueSort must stay together and in this order, as columns
// 11 to 16. The drill-down treats everything between the first and the last of them as the block
// under the common heading.
constexpr const char* kMilkScatterColumns[] = {
    "LSID",   "Name", "NameSort",  "Code",          "CodeSort",  "Breed",         "Sex",       "RecordingDate",
    "RecordingDateSort", "LactNo", "DiM", "LastValue", "LastValueSort", "CurrValue", "CurrValueSort", "NextValue",
    "NextValueSort"};

bool milkViewIs(const QString& key, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

QString milkComboText(forms::Form* form, const char* name)
{
    // The text is trimmed so that stray blanks do not make an unchanged choice look different from
    // the remembered one.
    return control<forms::ComboBox>(form, QString::fromLatin1(name))->Text().trimmed();
}

// The hourglass (11) or the ordinary pointer (0) on a widget.
void milkPointer(QWidget* w, bool busy)
{
    if (!w) return;
    if (busy) w->setCursor(Qt::WaitCursor);
    else w->unsetCursor();
}

// An animal's details of the drill-down (1 name, 2 name sort, 3 code, 4 code
// sort, 5 sex, 6 breed); an animal without details stops the list.
const vb::VariantArray& milkDetails(const vb::DictionaryPtr& dic, std::int32_t lsid)
{
    // Seven elements are required because the list reads up to index 6. The result is a reference
    // and not a copy, so the dictionary entry has to stay in place while it is used.
    const vb::Variant* v = dic ? dic->Find(vb::Variant(lsid)) : nullptr;
    if (!v || !v->IsArray() || v->ArrayRef().size() < 7)
        vb::Raise(13, QStringLiteral("FormatMilkProduction"), QStringLiteral("Type mismatch"));
    return v->ArrayRef();
}

// An index beyond the end gives an empty text and no error, so a short line in the scatter data
// leaves blank cells.
QString milkItem(const vb::VariantArray& a, size_t i) { return i < a.size() ? vb::NzStr(a[i]) : QString(); }

} // namespace

// ---- The frame ---------------------------------------------------------------------------------

void CReports::FormatMilkProduction(vb::Date& dtmParameter1, vb::DictionaryPtr& dicReportData,
                                    vb::DictionaryPtr& dicReportData1, vb::DictionaryPtr& dicReportData2,
                                    vb::DictionaryPtr& dicReportData3, vb::DictionaryPtr& dicReportData4,
                                    long& lngParameter2, QString& strParameter1, vb::Date& dtmMaxYieldRecording,
                                    vb::Date& dtmRecordingDate, long& lRollingMonthsMilk, QString& sReportType,
                                    QString& sReportTypeScatter, std::shared_ptr<jet::ado::Recordset>& rsRecordingDates,
                                    std::shared_ptr<jet::ado::Recordset>& rsADOOfficialRecordings,
                                    vb::Variant& vntRptData, const QString& strTabTypeIn, bool blnForce,
                                    bool blnFromValidate)
{
    // Runs in a fixed order: leave early if nothing changed, remember the criteria, lock the
    // window, lay out the buttons and criteria, build the column map and then draw the view. The
    // column map has to precede the drill-down, which sizes its grid from it.
    forms::Form* form = frmWorking;
    chRefreshEnums({ChartEnum::ChartType, ChartEnum::SeriesType, ChartEnum::PenType, ChartEnum::AxisID,
                    ChartEnum::AxisScaleType, ChartEnum::SeriesMarkerStyle, ChartEnum::MousePointer,
                    ChartEnum::AxisOrientation});

    const QString key = reportcharts::viewTabKey(form, strTabTypeIn);
    // A validation on the tab already drawn gets past this check only with blnForce; the
    // comparison of the criteria below then decides whether a redraw is worthwhile.
    if (key == m_tabMemory.strMilkLastTab && !blnForce) return;

    if (key == QLatin1String("QUALITY")) {
        const QString report = milkComboText(form, "cboPMBCriteria1");
        // Validating a box whose text has not changed ends here, before the window is locked or
        // the chart touched. A simulated run compares as well but leaves the remembered choice
        // alone.
        if (blnFromValidate && report == m_tabMemory.strMilkQualityReport) return;
        if (!m_bTabSimulating) m_tabMemory.strMilkQualityReport = report;
    } else if (key == QLatin1String("SCATTERPLOT")) {
        const QString date = milkComboText(form, "cboPMBCriteria2");
        const QString report = milkComboText(form, "cboPMBCriteria3");
        // Both boxes must be unchanged to skip the redraw; a new date or a new report alone is
        // enough to go on.
        if (blnFromValidate && date == m_tabMemory.strMilkScatterDate && report == m_tabMemory.strMilkScatterReport)
            return;
        if (!m_bTabSimulating) {
            m_tabMemory.strMilkScatterDate = date;
            m_tabMemory.strMilkScatterReport = report;
        }
    }

    // Fetched ahead of the inner block because the cleanup object keeps this pointer for resetting
    // the chart's mouse pointer.
    auto* graReport = control<chart::MSChart>(form, QStringLiteral("graReport"));
    milkPointer(form, true);
    if (m_msgReport) milkPointer(m_msgReport->widget(), true);
    graReport->MousePointer(static_cast<int>(chEnum(ChartEnum::MousePointer, QStringLiteral("HOURGLASS"))));
    chLockWindow();
    // Declared outside the block because it is read after the block has ended, when the cleanup
    // has already run and the window is unlocked again.
    bool singleAnimal = false;
    {
        // The pointers, the grid's drawing and the window come back on every
        // path, a failed view included; the error still goes to the caller.
        struct MilkTail {
            // The destructor does the work when the inner block is left, by its normal end or by
            // an exception. It asks the grid whether drawing is off before turning it on, so a
            // view that has already restored it causes no second switch.
            CReports* self;
            forms::Form* form;
            chart::MSChart* chart;
            ~MilkTail()
            {
                milkPointer(form, false);
                if (self->m_msgReport) {
                    milkPointer(self->m_msgReport->widget(), false);
                    if (!self->m_msgReport->Redraw()) self->m_msgReport->Redraw(true);
                }
                chart->MousePointer(static_cast<int>(self->chEnum(ChartEnum::MousePointer, QStringLiteral("DEFAULT"))));
                self->chUnLockWindow();
            }
        } tail{this, form, graReport};

        // The date buttons.
        auto* cmdDateBack = control<forms::CommandButton>(form, QStringLiteral("cmdDateBack"));
        auto* cmdDateForward = control<forms::CommandButton>(form, QStringLiteral("cmdDateForward"));
        const bool yieldViews = milkViewIs(key, {"YIELDSUM", "COWYIELD"});
        cmdDateBack->Visible(yieldViews || key == QLatin1String("QUALITY"));
        cmdDateForward->Visible(yieldViews || key == QLatin1String("QUALITY"));
        if (yieldViews) {
            // Back needs a date serial above 0, and Forward a date before the latest yield
            // recording. When dtmParameter1 equals dtmMaxYieldRecording, Back works and Forward is
            // greyed.
            cmdDateBack->Enabled(dtmParameter1.serial > 0);
            cmdDateForward->Enabled(dtmParameter1.serial < dtmMaxYieldRecording.serial);
        } else {
            cmdDateBack->Enabled(key == QLatin1String("QUALITY"));
            cmdDateForward->Enabled(key == QLatin1String("QUALITY"));
        }

        // The criteria area.
        forms::Label* lbl[5] = {};
        // The arrays have five places and leave place 0 unused, so the index equals the control's
        // number. All labels and boxes are hidden first, and each view then shows its own, which
        // keeps the previous view's criteria from lingering.
        for (int i = 1; i <= 4; ++i) {
            lbl[i] = control<forms::Label>(form, QStringLiteral("lblPMBCriteria"), i);
            lbl[i]->Visible(false);
        }
        forms::ComboBox* cbo[5] = {};
        for (int i = 1; i <= 4; ++i) {
            cbo[i] = control<forms::ComboBox>(form, QStringLiteral("cboPMBCriteria%1").arg(i));
            cbo[i]->Visible(false);
        }
        // Puts the buttons back at their usual height, because the quality view below moves them
        // under its label and the move would otherwise carry over to the next view.
        cmdDateBack->Top(320);
        cmdDateForward->Top(320);
        // AutoSize is switched off before the caption is set, so the caption's length cannot
        // change the width just given.
        auto plainLabel = [](forms::Label* l, double width, const char* caption) {
            l->Width(width);
            l->AutoSize(false);
            QFont f = l->Font();
            f.setBold(false);
            l->Font(f);
            l->Caption(QString::fromLatin1(caption));
        };
        if (key == QLatin1String("QUALITY")) {
            plainLabel(lbl[1], 1000, "Report");
            cbo[1]->Left(lbl[1]->Left() + 800);
            cbo[1]->Width(2250);
            cbo[1]->Visible(true);
            lbl[1]->Visible(true);
            cmdDateBack->Top(lbl[1]->Top() + 390);
            cmdDateForward->Top(cmdDateBack->Top());
        } else if (key == QLatin1String("SCATTERPLOT")) {
            // Labels and boxes are not paired by number here: label 1 goes with box 2, label 2
            // with box 3 and label 3 with box 4, since box 1 belongs to the quality view.
            plainLabel(lbl[1], 1200, "Recording Date");
            cbo[2]->Left(lbl[1]->Left() + 1800);
            cbo[2]->Width(2250);
            cbo[2]->Visible(true);
            lbl[1]->Visible(true);
            // Each position is taken from the control placed before it, so the order of these
            // lines matters. With label 1 at 150, box 2 starts at 1950 and ends at 4200, label 2
            // starts at 4350 and box 3 at 4950.
            lbl[2]->Left(cbo[2]->Left() + cbo[2]->Width() + 150);
            lbl[2]->Width(1000);
            lbl[2]->Caption(QStringLiteral("Report"));
            lbl[2]->Visible(true);
            cbo[3]->Left(lbl[2]->Left() + 600);
            cbo[3]->Width(2250);
            cbo[3]->Visible(true);
            lbl[3]->Top(750);
            lbl[3]->Left(150);
            lbl[3]->Width(2250);
            lbl[3]->Caption(QStringLiteral("Lact. No @ Recording"));
            lbl[3]->Visible(true);
            cbo[4]->Top(690);
            cbo[4]->Left(lbl[3]->Left() + 1800);
            cbo[4]->Width(2250);
            cbo[4]->Visible(true);
        }
        // The group list follows the tab strip, whatever view was asked for.
        const forms::Tab* tab = control<forms::TabStrip>(form, QStringLiteral("tabRptView"))->SelectedItem();
        // With no tab selected the key is empty, which counts as neither yield view, so the group
        // list is shown.
        const QString selected = tab ? tab->Key() : QString();
        const bool groups = !milkViewIs(selected, {"YIELDSUM", "COWYIELD"});
        control<forms::Label>(form, QStringLiteral("lblPMBCriteriaGrp"))->Visible(groups);
        control<forms::Control>(form, QStringLiteral("lvPMBCriteriaGrp"))->Visible(groups);

        // Remembering the key is what lets the next call for the same tab return early. A
        // simulated run leaves both the charts and this memory untouched.
        if (!m_bTabSimulating) {
            chResetChart();
            control<chart::MSChart>(form, QStringLiteral("graReport1"))->Visible(false);
            m_tabMemory.strMilkLastTab = key;
        }

        // The map follows strParameter1 and not the view's key: "S" stands for the list behind a
        // scatter point, and any other value gets the list behind a period.
        if (strParameter1 == QLatin1String("S"))
            BuildColumnMap(kMilkScatterColumns, std::size(kMilkScatterColumns));
        else
            BuildColumnMap(kMilkPeriodColumns, std::size(kMilkPeriodColumns));

        // The chart views end with one of these two helpers, which put the chart in front of the
        // grid. The drill-down uses neither, because it brings the grid forward itself.
        auto chartFinish = [&] {
            graReport->Visible(true);
            if (m_msgReport) m_msgReport->Visible(false);
        };
        // The yield views set the chart's tag to DISABLED while the control itself stays enabled.
        auto yieldFinish = [&] {
            graReport->Visible(true);
            graReport->Tag(QStringLiteral("DISABLED"));
            graReport->Enabled(true);
            if (m_msgReport) m_msgReport->Visible(false);
        };
        if (key == QLatin1String("MMPDRILLDOWN")) {
            FormatMilkDrillDown(dicReportData, dicReportData3, lngParameter2, strParameter1, sReportTypeScatter,
                                rsRecordingDates);
        } else if (key == QLatin1String("QUALITY")) {
            FormatMilkQuality(dtmRecordingDate, sReportType, rsADOOfficialRecordings);
            chartFinish();
        } else if (key == QLatin1String("SCATTERPLOT")) {
            FormatMilkScatter(dicReportData1, dicReportData2, dicReportData3, dicReportData4, sReportTypeScatter,
                              rsRecordingDates);
            chartFinish();
        } else if (key == QLatin1String("YIELDSUM")) {
            FormatMilkYieldSummary(dtmParameter1, lRollingMonthsMilk, vntRptData);
            yieldFinish();
        } else if (key == QLatin1String("COWYIELD")) {
            FormatMilkCowYield(dtmParameter1, vntRptData);
            yieldFinish();
        }
        // Just the list behind a scatter point can open a record by itself, and only if it holds
        // exactly one animal; an empty list or two animals leave the list as it is.
        if (key == QLatin1String("MMPDRILLDOWN") && strParameter1 == QLatin1String("S")) {
            if (!dicReportData3) vb::Raise(424, QStringLiteral("FormatMilkProduction"), QStringLiteral("Object required"));
            singleAnimal = dicReportData3->Count() == 1;
        }
    }

    if (singleAnimal && m_msgReport) {
        // One animal behind the point: her row is made current and, once this
        // call has returned, the grid's Enter handling opens her record.
        QCoreApplication::processEvents();
        forms::FlexGrid* grid = m_msgReport;
        if (QWidget* w = grid->widget()) w->setFocus();
        // The first row below the fixed ones is the animal's row, since the list has no other.
        grid->Row(grid->FixedRows());
        // The grid's widget may be destroyed before the timer fires. The QPointer then turns null,
        // and the handler returns without using the raw grid pointer.
        QPointer<QWidget> alive(grid->widget());
        QTimer::singleShot(0, grid->widget(), [grid, alive] {
            if (!alive) return;
            int keyCode = 13;
            // The key handler is optional, so it is checked before the call. 13 is the code of the
            // Enter key.
            if (grid->KeyDown) grid->KeyDown(keyCode, 0);
        });
    }
}

// ---- The drill-down list ("MMPDRILLDOWN") -------------------------------------------------------

void CReports::FormatMilkDrillDown(vb::DictionaryPtr& dicReportData, vb::DictionaryPtr& dicReportData3,
                                   long lngParameter2, const QString& strParameter1, const QString& sReportTypeScatter,
                                   std::shared_ptr<jet::ado::Recordset>& rsRecordingDates)
{
    // Fills the list from one of two sources. For "S" the animals are the keys of dicReportData3,
    // with their values in its arrays; otherwise they are the records of m_rsADORptData that fit
    // the period and the letter. Names, codes, breed and sex come from dicReportData in both
    // cases.
    forms::FlexGrid& grid = *m_msgReport;
    const bool scatter = strParameter1 == QLatin1String("S");
    grid.Redraw(false);
    ulvanimals::pf->ResetFlexGridForData(grid, false, true, scatter);
    grid.ScrollBars(2);
    grid.Cols(m_dicDef->Count());
    // The scatter list needs a second fixed row: row 0 has the indicator's name across the value
    // columns and row 1 the column headings. One empty data row follows for the first animal.
    grid.FixedRows(scatter ? 2 : 1);
    grid.Rows(grid.FixedRows() + 1);
    grid.Row(grid.FixedRows());

    QString group;
    if (scatter) {
        // A report type without a known indicator leaves the common heading empty, and the list is
        // still built.
        const milkanalysis::ScatterIndicator* ind = milkanalysis::FindScatterIndicator(sReportTypeScatter);
        group = ind ? QString::fromLatin1(ind->heading) : QString();
    }
    const long firstValue = scatter ? ListCol(QStringLiteral("LastValue")) : -1;
    const long lastValue = scatter ? ListCol(QStringLiteral("NextValueSort")) : -1;
    // Columns start at width 0, so those without a heading below, such as LSID and the sort keys,
    // stay hidden while still holding data.
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.ColWidth(c, 0);
        if (!scatter) continue;
        const bool value = c >= firstValue && c <= lastValue;
        // The value columns all get the same text so that row 0 can merge them into one heading.
        // The single blank elsewhere keeps the columns outside the block from joining it.
        grid.TextMatrix(0, c, value ? group : QStringLiteral(" "));
        if (value) {
            grid.Row(0);
            grid.Col(c);
            grid.CellAlignment(4);
        }
    }
    const long head = scatter ? 1 : 0;
    LayListHeadings(grid, head,
                    {{"Name", 2500, "Name", 1}, {"Code", 800, "Code", 1}, {"Breed", 600, "Breed", 1},
                     {"Sex", 400, "Sex", 4}, {"LactNo", 400, "LC", 7}, {"DiM", 650, "DiM", 7}});
    if (!scatter) {
        LayListHeadings(grid, head,
                        {{"RecordingDate", 900, "Rec Date", 4}, {"Yield", 1000, "Yield", 7}, {"Fat", 650, "Fat %", 7},
                         {"Protein", 650, "Prot %", 7}, {"SCC", 650, "SCC", 7}});
    } else {
        // Writes the heading and sets the width together, so a neighbouring recording that does
        // not exist has its whole column hidden and not just its caption left out.
        auto valueHeading = [&](const char* keyName, bool shown, const QString& text) {
            const long c = ListCol(QString::fromLatin1(keyName));
            grid.Row(head);
            grid.Col(c);
            grid.ColWidth(c, shown ? 1000 : 0);
            grid.TextMatrix(head, c, shown ? text : QString());
            grid.CellAlignment(7);
        };
        auto description = [&rsRecordingDates] {
            return vb::NzStr(rsRecordingDates->Fields(QStringLiteral("FullDescription")).Value()).trimmed();
        };
        // The recordset must arrive standing on the chosen recording, with older ones after it and
        // newer ones before it. Starting on the second of three, the steps read the third, the
        // second and the first.
        rsRecordingDates->MoveNext();
        const bool earlier = !rsRecordingDates->EOF_();
        valueHeading("LastValue", earlier, earlier ? description() : QString());
        // Steps back from the earlier recording, or from the end if there was none, onto the
        // chosen one. The description may be read just after a check for the end or the beginning,
        // as there is no current record beyond them.
        rsRecordingDates->MovePrevious();
        valueHeading("CurrValue", true, description());
        rsRecordingDates->MovePrevious();
        const bool later = !rsRecordingDates->BOF_();
        valueHeading("NextValue", later, later ? description() : QString());
        // Brings the recordset back to the chosen recording, so the next call finds the position
        // it depends on. This also holds if the step before ran past the beginning.
        rsRecordingDates->MoveNext();
        grid.MergeCells(2);
        grid.MergeRow(0, true);
    }
    // The sort row is the one with the column headings, which is row 1 when the common heading
    // takes row 0.
    chSortRow(scatter ? 1 : 0);
    // Each pair joins a shown column to the hidden one with its sort key. Without the pair for the
    // date, 02/03/24 would sort before 15/01/24 as plain text.
    if (scatter)
        chSortLinks(ListSortLinks({{"Name", "NameSort"}, {"Code", "CodeSort"}, {"LastValue", "LastValueSort"},
                                   {"CurrValue", "CurrValueSort"}, {"NextValue", "NextValueSort"}}));
    else
        chSortLinks(ListSortLinks({{"Name", "NameSort"}, {"Code", "CodeSort"}, {"RecordingDate", "RecordingDateSort"}}));
    chClearSortColArrow(-1);

    // put and startRow both use this counter by reference, so it must be advanced once after each
    // finished line and not before.
    long row = grid.FixedRows();
    m_strTotalLine.clear();
    std::set<std::int32_t> shown;
    auto put = [&](const char* keyName, const QString& text) { grid.TextMatrix(row, ListCol(QString::fromLatin1(keyName)), text); };
    // Begins a line with the columns common to both lists. The details are fetched before anything
    // is counted or added, so an animal without them raises the error before a half-filled row
    // appears.
    auto startRow = [&](std::int32_t lsid) {
        const vb::VariantArray& d = milkDetails(dicReportData, lsid);
        shown.insert(lsid);
        // The first animal takes the row that is already there; later ones add a row.
        if (row > grid.FixedRows()) grid.AddItem(QString());
        put("LSID", QString::number(lsid));
        put("Name", milkItem(d, 1));
        put("NameSort", milkItem(d, 2));
        put("Code", milkItem(d, 3));
        put("CodeSort", milkItem(d, 4));
        put("Breed", milkItem(d, 6));
        put("Sex", milkItem(d, 5));
    };
    // A missing measurement stays blank, so it cannot be mistaken for a measured zero.
    auto number = [](const vb::Variant& v, const char* pattern) {
        return v.IsEmpty() || v.IsNull() ? QString() : vb::Format(v, QString::fromLatin1(pattern));
    };
    if (!scatter) {
        // An empty parameter gives a null letter, and the test in the loop then passes over all
        // records, leaving an empty list.
        const QChar letter = strParameter1.isEmpty() ? QChar() : strParameter1.at(0);
        if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
            auto& rs = *m_rsADORptData;
            auto f = [&rs](const char* n) { return rs.Fields(QString::fromLatin1(n)).Value(); };
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                const vb::Variant period = f("RecordingPeriod");
                // A record without a period is skipped before the conversion, so it cannot pass
                // for period 0.
                if (period.IsEmpty() || period.IsNull() || vb::CLng(period) != lngParameter2) continue;
                // The record type can hold several letters and it is enough that the wanted one is
                // among them: a record of type "AB" is listed for A and also for B.
                if (letter.isNull() || !vb::NzStr(f("RecordType")).contains(letter)) continue;
                startRow(static_cast<std::int32_t>(vb::CLng(f("LSIDNo"))));
                const vb::Variant date = f("RecordingDate");
                // Only a value that can be read as a date is reformatted; other content appears as
                // it stands.
                put("RecordingDate", vb::IsDate(date) ? vb::Format(vb::Variant(vb::CDate(date)), QStringLiteral("dd/mm/yy"))
                                                      : vb::NzStr(date));
                put("RecordingDateSort", vb::NzStr(f("RecordingDateSort")));
                put("LactNo", number(f("LactNoAtDate"), "###0"));
                put("DiM", vb::NzStr(f("Dim")));
                put("Yield", number(f("Yield"), "###0.0"));
                put("Fat", number(f("Fat"), "###0.0"));
                put("Protein", number(f("Protein"), "###0.0"));
                put("SCC", number(f("SCC"), "###0"));
                ++row;
            }
        }
    } else {
        if (!dicReportData3) vb::Raise(424, QStringLiteral("FormatMilkProduction"), QStringLiteral("Object required"));
        // Each key is one animal, so this list has one line per animal, while the period list can
        // show an animal once for each matching record.
        for (const vb::Variant& k : dicReportData3->Keys()) {
            const std::int32_t lsid = static_cast<std::int32_t>(vb::CLng(k));
            const vb::Variant* item = dicReportData3->Find(k);
            if (!item || !item->IsArray())
                vb::Raise(13, QStringLiteral("FormatMilkProduction"), QStringLiteral("Type mismatch"));
            const vb::VariantArray& line = item->ArrayRef();
            startRow(lsid);
            put("LactNo", milkItem(line, 2));
            put("DiM", milkItem(line, 3));
            const std::pair<const char*, const char*> pairs[] = {
                {"LastValue", "LastValueSort"}, {"CurrValue", "CurrValueSort"}, {"NextValue", "NextValueSort"}};
            // The array holds three pairs, last, current and next, at items 4 and 5, 6 and 7, 8
            // and 9. The first of a pair decides whether its value counts: if it is empty, the
            // cell stays blank and the sort key becomes 0, so the line still has a place when
            // sorted by that column.
            for (size_t i = 0; i < 3; ++i) {
                const bool dated = !milkItem(line, 4 + 2 * i).isEmpty();
                put(pairs[i].first, dated ? milkItem(line, 5 + 2 * i) : QString());
                put(pairs[i].second, dated ? milkItem(line, 5 + 2 * i) : QStringLiteral("0"));
            }
            ++row;
        }
    }

    // Counts distinct animals and not lines, so three recordings of one animal add 1 to the total.
    const QString total = QStringLiteral("Total of ") + QString::number(shown.size()) + QLatin1Char(' ') +
                          ulvanimals::pf->DoPlural(static_cast<std::int32_t>(shown.size()), QStringLiteral("Animal"), true);
    // The first shown column depends on the widths, so it is asked for after all headings have set
    // theirs.
    m_strTotalLine = ListTotalLine(grid.Cols(), FirstShownColumn(grid), total);
    ulvanimals::pf->DoCellAlignment(grid);
    // The list is sorted by code once it is complete and before drawing resumes, so the unsorted
    // rows are not seen.
    chSortColumn(QString::number(ListCol(QStringLiteral("Code"))));
    grid.Redraw(true);
    chAllowSort(true);
    // A simulated run fills the grid but leaves what is in front on the screen unchanged.
    if (!m_bTabSimulating) {
        grid.Visible(true);
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
    }
}
