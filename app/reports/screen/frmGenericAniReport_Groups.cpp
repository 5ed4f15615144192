// The report screen's side of report groups A, B and C: the "Grouping" menu
// that puts the animals picked in a grid into a group, and the "Limit To"
// list whose ticks limit the next report to the animals of the ticked groups.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/main/ReportGroups.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/jet/Recordset.h"

#include <QApplication>

namespace {

QString groupItemText(const char* letter, int size)
{
    return QStringLiteral("Report Group '") + QLatin1String(letter) + QStringLiteral("' (") + QString::number(size) +
           QLatin1Char(')');
}

} // namespace

void frmGenericAniReport::RefreshReportGroupCounts()
{
    Xav_Functions::Xav_rptGrpCount();
    const auto& g = *xavora::g;
    auto& items = lvPMBCriteriaGrp->ListItems();
    const int sizes[] = {g.g_iAnisInGroupA, g.g_iAnisInGroupB, g.g_iAnisInGroupC};
    const char* letters[] = {"A", "B", "C"};
    for (int i = 0; i < 3 && i < items.Count(); ++i) items.Item(i + 1)->Text(groupItemText(letters[i], sizes[i]));
}

void frmGenericAniReport::ReportGroupMenuAction(const QString& strGroup, bool blnMove, bool blnReplace)
{
    // The animals behind a chart point come with the analyses' charts; a
    // grid's right click has picked them already.
    if (!m_dicGroupAnimals) return;
    Xav_Functions::Xav_rptGrpAdd(strGroup, QString(), blnMove, blnReplace, m_dicGroupAnimals.get());
    RefreshReportGroupCounts();
}

void frmGenericAniReport::ReportGroupMenuClear(const QString& strGroup)
{
    Xav_Functions::Xav_rptGrpClear(strGroup);
    RefreshReportGroupCounts();
}

void frmGenericAniReport::MnuXavGpAddAll_Click()
{
    if (!m_dicGroupAnimals) return;
    QString field;
    if (xavora::DAO_ADO->Field_ExistsInRS(QStringLiteral("XLSIDNo"), m_rsAnimals)) field = QStringLiteral("XLSIDNo");
    if (xavora::DAO_ADO->Field_ExistsInRS(QStringLiteral("LSIDNo"), m_rsAnimals)) field = QStringLiteral("LSIDNo");
    // Without either field the service refuses the add and says so.
    Xav_Functions::Xav_rptGrpAdd(QStringLiteral("A"), field, false, false, nullptr, nullptr, m_rsAnimals);
    RefreshReportGroupCounts();
}

void frmGenericAniReport::lvPMBCriteriaGrp_Click()
{
    // A Shift-click only ticks, so that several groups can be ticked before one rerun.
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) return;
    LoadData(false, true, false);
}

void frmGenericAniReport::lvPMBCriteriaGrp_KeyUp() { LoadData(false, false, false); }

void frmGenericAniReport::lvPMBCriteriaGrp_MouseMove(double y)
{
    auto& items = lvPMBCriteriaGrp->ListItems();
    const int index = y < 200 ? 1 : (y < 540 ? 2 : 3);
    if (index <= items.Count()) lvPMBCriteriaGrp->ToolTipText(items.Item(index)->Text());
}

void frmGenericAniReport::AttachGroupHandlers()
{
    // The "Grouping" menu: the whole selection to group A, then add, replace,
    // move and clear for each of the groups A, B and C.
    if (!Find<forms::Menu>(QStringLiteral("MnuXavGpMain"))) {
        forms::Menu* main = AddMenu(QStringLiteral("MnuXavGpMain"), QStringLiteral("Grouping"));
        main->Visible(false);
        AddMenu(QStringLiteral("MnuXavGpAddAll"), QStringLiteral("Add All"), main)->Visible(false);
        const char* endings[] = {"", "1", "2"};
        for (int i = 0; i < 3; ++i) {
            AddMenu(QStringLiteral("MnuXavGpsp") + QString::number(i), QStringLiteral("-"), main);
            for (const char* base : {"MnuXavGpAdd", "MnuXavGpReplace", "MnuXavGpMove", "MnuXavGpClear"})
                AddMenu(QLatin1String(base) + QLatin1String(endings[i]), QLatin1String(base), main);
        }
    }
    const char* endings[] = {"", "1", "2"};
    const QString letters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
        const QString group = letters[i];
        const QString end = QLatin1String(endings[i]);
        Find<forms::Menu>(QStringLiteral("MnuXavGpAdd") + end)->Click = [this, group] {
            ReportGroupMenuAction(group, false, false);
        };
        Find<forms::Menu>(QStringLiteral("MnuXavGpReplace") + end)->Click = [this, group] {
            ReportGroupMenuAction(group, false, true);
        };
        Find<forms::Menu>(QStringLiteral("MnuXavGpMove") + end)->Click = [this, group] {
            ReportGroupMenuAction(group, true, false);
        };
        Find<forms::Menu>(QStringLiteral("MnuXavGpClear") + end)->Click = [this, group] { ReportGroupMenuClear(group); };
    }
    Find<forms::Menu>(QStringLiteral("MnuXavGpAddAll"))->Click = [this] { MnuXavGpAddAll_Click(); };

    auto previousClick = lvPMBCriteriaGrp->Click;
    lvPMBCriteriaGrp->Click = [this, previousClick] {
        lvPMBCriteriaGrp_Click();
        if (previousClick) previousClick();
    };
    auto previousKeyUp = lvPMBCriteriaGrp->KeyUp;
    lvPMBCriteriaGrp->KeyUp = [this, previousKeyUp](int& key, int shift) {
        lvPMBCriteriaGrp_KeyUp();
        if (previousKeyUp) previousKeyUp(key, shift);
    };
    auto previousMove = lvPMBCriteriaGrp->MouseMove;
    lvPMBCriteriaGrp->MouseMove = [this, previousMove](int b, int s, double x, double y) {
        lvPMBCriteriaGrp_MouseMove(y);
        if (previousMove) previousMove(b, s, x, y);
    };
}
