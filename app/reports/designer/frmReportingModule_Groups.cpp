// The report designer's side of report groups A, B and C: a right-click on
// the result grid offers the "Grouping" menu for the animal of that row, or,
// on the summary row, for every animal of the report; its items add the
// animals to a group, replace a group by them, move them into a group or
// clear a group.  The "Limit To" list of the criteria shows each group's size.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/main/ReportGroups.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Strings.h"

#include <QCoreApplication>

using namespace designerscreen;

namespace {

const char* const kEndings[] = {"", "1", "2"};
const char* const kLetters[] = {"A", "B", "C"};

QString groupItemText(const char* letter, int size)
{
    return QStringLiteral("Report Group '") + QLatin1String(letter) + QStringLiteral("' (") + QString::number(size) +
           QLatin1Char(')');
}

} // namespace

void frmReportingModule::WireReportGroupsMenu()
{
    // "Grouping": the whole-selection entry, then add, replace, move and
    // clear for each of the groups A, B and C.  Their captions and states are
    // set each time the menu pops up.
    forms::Menu* main = AddMenu(QStringLiteral("MnuXavGpMain"), QStringLiteral("Grouping"));
    main->Visible(false);
    AddMenu(QStringLiteral("MnuXavGpAddAll"), QStringLiteral("Add All"), main)->Visible(false);
    for (int i = 0; i < 3; ++i) {
        AddMenu(QStringLiteral("MnuXavGpsp") + QString::number(i), QStringLiteral("-"), main);
        const QString end = QLatin1String(kEndings[i]);
        const QString group = QLatin1String(kLetters[i]);
        AddMenu(QStringLiteral("MnuXavGpAdd") + end, QStringLiteral("Add"), main)->Click = [this, group] {
            ReportGroupMenuAction(group, false, false);
        };
        AddMenu(QStringLiteral("MnuXavGpReplace") + end, QStringLiteral("Replace"), main)->Click = [this, group] {
            ReportGroupMenuAction(group, false, true);
        };
        AddMenu(QStringLiteral("MnuXavGpMove") + end, QStringLiteral("Move"), main)->Click = [this, group] {
            ReportGroupMenuAction(group, true, false);
        };
        AddMenu(QStringLiteral("MnuXavGpClear") + end, QStringLiteral("Clear"), main)->Click = [this, group] {
            ReportGroupMenuClear(group);
        };
    }
    Find<forms::Menu>(QStringLiteral("MnuXavGpsp0"))->Visible(false);

    chain(flexReport->MouseUp, [this](int Button, int Shift, double x, double y) {
        RunGuarded(QStringLiteral("flexReport_MouseUp"), [&] { flexReport_MouseUp(Button, Shift, x, y); });
    });
    chain(lvDUZCriteriaGrp->MouseMove,
          [this](int Button, int Shift, double x, double y) { lvDUZCriteriaGrp_MouseMove(Button, Shift, x, y); });
}

void frmReportingModule::flexReport_MouseUp(int Button, int Shift, double x, double y)
{
    (void)Shift;
    // 1.
    if (Button != 2) return;
    // 2. The cell under the pointer becomes the current one; a click off the
    // rows of animals (the heading, below the last row) offers nothing.
    const QPoint inView(forms::TwipsToPixels(x), forms::TwipsToPixels(y));
    const QPoint inCells = flexReport->viewport()->mapFrom(flexReport->widget(), inView);
    long row = -1, col = -1;
    if (!flexReport->cellAt(inCells, row, col) || row < flexReport->FixedRows()) return;
    flexReport->Row(row);
    flexReport->Col(col);
    QCoreApplication::processEvents();
    // 3. The identity cell of the row.
    const QString id = flexReport->TextMatrix(flexReport->Row(), 0).trimmed();
    auto animals = std::make_shared<vb::Dictionary>();
    long count = 0;
    if (!id.isEmpty() && vb::IsNumeric(vb::Variant(id))) {
        animals->Add(vb::Variant(id), vb::Variant(id));
        count = 1;
    } else if (id == QLatin1String("ALL")) {
        Xav_Functions::Xav_rptGrpGetGridAnimals(*flexReport, *animals, nullptr, QStringLiteral("ALL"), 0);
        count = -1;
    } else {
        // A spacer, total or no-records row.
        return;
    }
    m_dicGroupAnimals = animals;
    // 4. The whole-selection entry is left hidden (no record set is given):
    // on this screen it would do nothing.
    if (forms::Menu* menu = Xav_Functions::Xav_rptGrpSetMenu(count, this)) PopupMenu(menu);
}

void frmReportingModule::ReportGroupMenuAction(const QString& strGroup, bool blnMove, bool blnReplace)
{
    if (!m_dicGroupAnimals) return;
    Xav_Functions::Xav_rptGrpAdd(strGroup, QString(), blnMove, blnReplace, m_dicGroupAnimals.get());
    RefreshReportGroupCounts();
}

void frmReportingModule::ReportGroupMenuClear(const QString& strGroup)
{
    Xav_Functions::Xav_rptGrpClear(strGroup);
    RefreshReportGroupCounts();
}

void frmReportingModule::RefreshReportGroupCounts()
{
    Xav_Functions::Xav_rptGrpCount();
    const auto& g = *xavora::g;
    auto& items = lvDUZCriteriaGrp->ListItems();
    const int sizes[] = {g.g_iAnisInGroupA, g.g_iAnisInGroupB, g.g_iAnisInGroupC};
    for (int i = 0; i < 3 && i < items.Count(); ++i) items.Item(i + 1)->Text(groupItemText(kLetters[i], sizes[i]));
}

void frmReportingModule::lvDUZCriteriaGrp_MouseMove(int Button, int Shift, double x, double y)
{
    (void)Button;
    (void)Shift;
    (void)x;
    auto& items = lvDUZCriteriaGrp->ListItems();
    const int index = y < 200 ? 1 : (y < 540 ? 2 : 3);
    if (index <= items.Count()) lvDUZCriteriaGrp->ToolTipText(items.Item(index)->Text());
}
