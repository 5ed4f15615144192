// User-designed reports in the chooser: a new design, a saved design run or
// opened with its criteria, a design whose file has gone taken out of the
// list and the favourites, and a saved design deleted from the list.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/designer/frmReportingModuleEntry.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

using namespace forms;

bool frmReportTest::IsSafeDesignName(const QString& strName)
{
    return !strName.contains(QLatin1Char('/')) && !strName.contains(QLatin1Char('\\')) &&
           !strName.contains(QStringLiteral(".."));
}

// Looks in the designs folder for the file of a saved design's key ("BMAR|"
// or "SMAR|" and the name): the name compared in full, without regard to case.
bool frmReportTest::findDesignFile(const QString& strKey, QString* pathOut)
{
    const QString name = strKey.mid(5);
    if (!IsSafeDesignName(name)) return false;
    const QString folder = os::nativePath(DesignsFolder());
    if (!os::folderExists(folder)) return false;
    for (const QString& file : os::listFolder(folder, strKey.left(4) + QStringLiteral("*.ULV"))) {
        if (DesignNameOfFile(file).compare(name, Qt::CaseInsensitive) != 0) continue;
        if (pathOut) *pathOut = os::nativePath(DesignsFolder() + file);
        return true;
    }
    return false;
}

void frmReportTest::openDesigner(const QString& strType, const QString& strSavedName, bool blnShowCriteria)
{
    // A saved design's name comes from its file name: only a plain name is
    // handed on.
    if (!strSavedName.isEmpty() && !IsSafeDesignName(strSavedName)) return;
    forms::Form* designer = frmReportingModuleOpen(strType, strSavedName, blnShowCriteria);
    if (!designer) return;
    // The chooser closes, the designer shows modeless and the main screen hides.
    forms::Unload(*this);
    designer->Show(forms::vbModeless);
    if (forms::Form* intro = xavora::MainScreenForm()) intro->Hide();
}

bool frmReportTest::PerformUserDesignedReportAction(int intMode, int /*intComboNo*/, const QString& strCode)
{
    const QString prefix = strCode.left(4);
    const bool newDesign = prefix == QLatin1String("BARN") || prefix == QLatin1String("SARN");
    const bool savedDesign = prefix == QLatin1String("BMAR") || prefix == QLatin1String("SMAR");
    if (!newDesign && !savedDesign) return false;

    QString message;
    if (newDesign) {
        if (intMode == 1)
            openDesigner(selectedAreaKey() == QLatin1String("BM") ? QStringLiteral("B") : QStringLiteral("S"), QString(),
                         false);
        else if (intMode == 2)
            SetEventsSelection(QString(), false, true, message, QString());
        return true;
    }

    if (intMode == 0 || intMode == 1) {
        openDesigner(prefix == QLatin1String("BMAR") ? QStringLiteral("B") : QStringLiteral("S"),
                     strCode.mid(5).trimmed(), intMode == 1);
        return true;
    }
    if (intMode != 2) return true;

    if (findDesignFile(strCode)) {
        SetEventsSelection(QString(), true, true, message, QString());
        return true;
    }

    // The design's file has gone: out of the favourites and the list, by its key.
    ListItem* selected = lvListView->SelectedItem();
    const QString title = selected ? selected->Text() : QString();
    ListItem* entry = nullptr;
    for (int i = 1; i <= lvListView->ListItems().Count() && !entry; ++i) {
        ListItem* item = lvListView->ListItems().Item(i);
        if (item->Key().compare(strCode, Qt::CaseInsensitive) == 0) entry = item;
    }
    const QString key = entry ? entry->Key() : strCode;
    // The design is gone for every area: out of every section.
    if (IsFavourite(key)) ReplaceFavSection(QStringLiteral("FAV"), favouritesWithout(QStringLiteral("FAV"), key));
    if (entry) lvListView->ListItems().Remove(entry->Index());
    message = QStringLiteral("The User Designed Report ") + title + QStringLiteral(" No Longer Exists");
    SetEventsSelection(QString(), false, false, message, QString());
    return true;
}

void frmReportTest::lvListView_Delete()
{
    ListItem* item = lvListView->SelectedItem();
    if (!item) return;
    const QString key = item->Key();
    const QString prefix = key.left(4).toUpper();
    if (prefix != QLatin1String("BMAR") && prefix != QLatin1String("SMAR")) return;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are You Sure You Want To Delete\r\n") + item->Text(),
                                      vbQuestion | vbYesNo, QStringLiteral("Delete Report"), this) != vbYes)
        return;
    QString path;
    if (!findDesignFile(key, &path)) return;
    if (IsFavourite(key)) ReplaceFavSection(QStringLiteral("FAV"), favouritesWithout(QStringLiteral("FAV"), key));
    lvListView->ListItems().Remove(item->Index());
    try {
        os::deleteFile(path);
    } catch (const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to delete the report file (") + e.description +
                                          QLatin1Char(')'),
                                      vbExclamation, QStringLiteral("Delete Report"), this);
    }
}
