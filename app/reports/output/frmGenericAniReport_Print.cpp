// The report screen's print: the press of "&Print Preview", the designers and
// their settings by report code, and the hand-over of the first vet note.
#include "app/reports/output/frmGenericAniReport_PrintState.h"

#include "app/Globals.h"
#include "app/reports/output/ScreenPrintDesigners.h"
#include "app/reports/output/ScreenPrintRules.h"
#include "app/ui/API_Calls.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "app/utilities/CodeLists.h"

#include <QApplication>

#include <initializer_list>

namespace {

using xavora::isOneOf;

// The hourglass for the scope's life, whatever way the scope is left.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The field of a criteria list's current row; empty when the list is not
// on a row or does not hold that field (each report fills the lists with
// rows of its own).
QString adoText(const std::shared_ptr<jet::ado::Recordset>& rs, const char* field)
{
    if (!rs || rs->EOF_() || rs->BOF_()) return {};
    const QString name = QString::fromLatin1(field);
    const auto& fields = rs->Fields();
    for (long i = 0; i < fields.Count(); ++i)
        if (fields[int(i)].Name().compare(name, Qt::CaseInsensitive) == 0) return vb::NzStr(fields[int(i)].Value());
    return {};
}

QString daoText(const jet::RecordsetPtr& rs, const char* field)
{
    if (!rs || rs->EOF_() || rs->BOF_()) return {};
    const QString name = QString::fromLatin1(field);
    if (!rs->Fields().Contains(name)) return {};
    return vb::NzStr(rs->Fields(name).Value());
}

} // namespace

frmGenericAniReport::PrintState& frmGenericAniReport::Printing()
{
    if (!m_printState) m_printState = std::make_shared<PrintState>();
    return *m_printState;
}

QString frmGenericAniReport::PrintAnalysisViewKey() const
{
    return m_strLastTabKey;
}

QString frmGenericAniReport::PrintWidthAdjust(const forms::FlexGrid* grid)
{
    auto& g = *xavora::g;
    screenprint::WidthFacts f;
    f.code = m_Reports->m_strRpt;
    if (forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr) f.tabKey = tab->Key();
    const vb::DictionaryPtr map = m_Reports->m_dicDef;
    f.column = [map](const QString& name) -> std::optional<long> {
        if (!map || !map->Exists(name)) return std::nullopt;
        return vb::CLng(map->Item(name));
    };
    f.width = [grid](long col) -> long {
        if (!grid || col < 0 || col >= grid->Cols()) return 0;
        return static_cast<long>(grid->ColWidth(col));
    };
    f.columnCount = grid ? grid->Cols() : 0;
    f.longTags = g.g_lngETagLength > 14;
    f.lsType = m_Reports->m_strLSType;
    f.lrecCode3 = adoText(m_rsADOEvent1, "Code").trimmed() == QLatin1String("3");
    const QString fixed = daoText(m_rsEvents, "DSFixed").trimmed();
    f.hhaOtherEvent = fixed != QLatin1String("L") && fixed != QLatin1String("Z");
    f.homeCountry = g.g_strHomeCountry;
    f.viewComment = chkEvent1 && chkEvent1->Value() == 1;
    return screenprint::WidthAdjustFor(f);
}

void frmGenericAniReport::PrintPreview()
{
    auto& g = *xavora::g;
    PrintState& st = Printing();

    // 1. A summary shown in the embedded viewer is printed as it stands.
    if (ARViewer && ARViewer->Visible() && st.viewer) {
        st.viewer->clickTool(report::ptPrint);
        return;
    }

    // 2. The first note of the notes panel goes onto the printed heading.
    if (st.objNotes) {
        const auto& notes = st.objNotes->dicNotes();
        if (!notes.empty() && notes.front().first != QLatin1String("-2") && notes.front().second) {
            const auto& b = notes.front().second;
            g.g_vntVetNoteToPrint = vb::Variant(vb::VariantArray{
                b->OperatorName(), b->OperatorPosition(),
                vb::Format(vb::Variant(b->AmendDate()), QStringLiteral("dd/mm/yyyy")), b->NoteContents()});
        }
    }

    const QString code = m_Reports->m_strRpt;
    bool closing = true;
    bool hideForGroup = false;
    {
        // 3. The header lines, under the hourglass.
        Hourglass wait;
        QStringList HeaderLines{QString()};
        BuildPrintHeaderLines(HeaderLines);

        // 4. Dispatch.
        if (!screenprint::IsPrintableCode(code)) {
            // A code the screen shows but the print does not know: the user
            // is told in the error box and the screen stays as it is.
            const auto box = ErrorHandling::ErrorText(88001, QStringLiteral("frmGenericAniReport Print"),
                                                      QStringLiteral("Unknown Report Type"));
            modResize::MsgBoxCenterOnForm(box.prompt, box.buttons, g.g_strProgName, this);
            return;
        }
        if (isOneOf(code, {"JFTD", "JCSR", "JRBY", "JHSF", "JHSG"})) {
            PrintJohnesReport(HeaderLines);
        } else {
            AddPrintCriteriaLines(HeaderLines);
            if (isOneOf(code, {"RECS", "SNET", "SNAE"})) {
                closing = PrintRecordingSheet(HeaderLines);
            } else if (code == QLatin1String("FIND")) {
                PrintFertilityIndices(HeaderLines);
            } else {
                forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr;
                screenprint::GridFacts f;
                f.code = code;
                f.tabKey = tab ? tab->Key() : QString();
                f.view = PrintAnalysisViewKey();
                f.msgReportCols = msgReport ? msgReport->Cols() : 0;
                f.lrecCode3 = adoText(m_rsADOEvent1, "Code").trimmed() == QLatin1String("3");
                f.smedWide = !m_blnDiaryStockType || m_blnAllStockTypes;
                const QString fixed = daoText(m_rsEvents, "DSFixed").trimmed();
                f.hhaOtherEvent = fixed != QLatin1String("L") && fixed != QLatin1String("Z");
                f.maconCaseC = false;
                f.homeCountry = g.g_strHomeCountry;
                f.viewComment = chkEvent1 && chkEvent1->Value() == 1;
                f.gpmAllGroups = cboEvent2 && ShowsAllItem(ulvcboEvent2.get(), cboEvent2);
                f.groupSortCol = ColOf(QStringLiteral("GroupSort"));
                f.headerIndCol = ColOf(QStringLiteral("HeaderInd"));
                const screenprint::GridPlan probe = screenprint::GridPlanFor(f);
                forms::FlexGrid* grid = probe.grid == QLatin1String("flexReport") ? flexReport : msgReport;
                if (!probe.designer.isEmpty()) {
                    f.computedWidths = PrintWidthAdjust(grid);
                    const screenprint::GridPlan plan = screenprint::GridPlanFor(f);
                    screenprint::GridJob job;
                    job.plan = &plan;
                    job.headerLines = HeaderLines;
                    job.grid = grid;
                    job.screen = this;
                    const bool dropChild = fobjResizer && fobjResizer->IsFormDropChild();
                    if (code == QLatin1String("FTVA")) {
                        // The vets' list prints its short group column: the
                        // grid is in its print form only while it is handed over.
                        auto frozen = std::make_shared<std::unique_ptr<API_Calls::LockedWindowGuard>>();
                        job.beforeGrid = [this, frozen] {
                            *frozen = std::make_unique<API_Calls::LockedWindowGuard>(this);
                            m_Reports->SetVetsActionListForPrint(true);
                        };
                        job.afterGrid = [this, frozen] {
                            m_Reports->SetVetsActionListForPrint(false);
                            frozen->reset();
                        };
                    }
                    if (code == QLatin1String("EMED")) {
                        job.loadFirst = true;
                        job.modal = dropChild;
                    }
                    // The screen hides as its preview shows, not after it
                    // (the preview gives it back as it closes).
                    const bool hides = plan.hides || (code == QLatin1String("EMED") && !dropChild);
                    if (hides) job.beforeShow = [this] { Hide(); };
                    try {
                        if (auto d = screenprint::ShowGridDesigner(job)) st.designers.push_back(std::move(d));
                    } catch (...) {
                        if (hides && Loaded() && !isVisible()) Show();
                        throw;
                    }
                } else {
                    PrintAnalysisView(HeaderLines);
                }
                hideForGroup = isOneOf(code, {"FTCO", "FTSU", "MMP", "FTPR"});
            }
        }
    }

    // 5. Closing.
    if (!closing) return;
    const bool dropChild = fobjResizer && fobjResizer->IsFormDropChild();
    if (hideForGroup || !m_strPDFName.isEmpty() || (dropChild && code == QLatin1String("EMED"))) Hide();
}

