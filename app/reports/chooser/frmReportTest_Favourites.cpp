// The user's favourite reports, kept per report area in "favreports.ulv" in
// the program folder: reading them into the report list, marking them, and
// adding and removing them (the file's area section rewritten at its end).
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

using namespace forms;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The bracket must be the first character of the line: a heading with a space before it would
// count as an entry.
bool isHeading(const QString& line) { return line.startsWith(QLatin1Char('[')); }

QString headingOf(const QString& area) { return QLatin1Char('[') + area + QLatin1Char(']'); }

void makeSureFileExists()
{
    try {
        xavora::fp->checkIniExists(INI_FAVREPORTS);
    } catch (const vb::Error&) {
        // A folder we cannot write to: the reading below finds no file.
    }
}

} // namespace

QString frmReportTest::FavouritesFile()
{
    return os::nativePath(os::toOriginal(ulvshared::AppPath()) + QStringLiteral("\\favreports.ulv"));
}

// The key is what stands before the first comma, or the whole line if there is none: both "FTSH,1"
// and "FTSH" give "FTSH".
QString frmReportTest::firstField(const QString& strLine) { return strLine.section(QLatin1Char(','), 0, 0); }

// The file is read afresh on each call and nothing is cached, so a change just saved is seen at
// once. A missing or unreadable file gives an empty list, which callers treat as no favourites.
QStringList frmReportTest::readFavouriteLines()
{
    makeSureFileExists();
    const QString file = FavouritesFile();
    if (!os::fileExists(file)) return {};
    try {
        return vb::ReadTextLines(file);
    } catch (const vb::Error&) {
        // A file we may not read: no favourites this time.
        return {};
    }
}

void frmReportTest::LoadFavourites(const QString& strArea)
{
    // An area's entries are the lines from its heading, for example "[BM]", down to the next
    // heading. The heading must match exactly, and blank lines are skipped.
    const QString heading = headingOf(strArea);
    bool inArea = false;
    for (const QString& line : readFavouriteLines()) {
        if (isHeading(line)) {
            inArea = line == heading;
            continue;
        }
        if (!inArea || line.isEmpty()) continue;
        const QString key = firstField(line);
        // A bar in the key marks a user's design. "FTSH" goes through AddReportItem as a standard
        // report, while "BMAR|My Herd" is added directly with the text "User Designed - My Herd".
        if (!key.contains(QLatin1Char('|'))) {
            const QString upper = key.trimmed().toUpper();
            const bool johnes = upper == QLatin1String("JFTD") || upper == QLatin1String("JHSF") ||
                                upper == QLatin1String("JHSG") || upper == QLatin1String("JCSR") ||
                                upper == QLatin1String("JRBY");
            AddReportItem(key.trimmed(), QStringLiteral("Fav"), johnes);
            continue;
        }
        // An entry that the list refuses, such as a key it already holds, is passed over and the
        // rest still load.
        try {
            ListItem* item = lvListView->ListItems().Add(
                0, key.trimmed(), QStringLiteral("User Designed - ") + key.mid(key.indexOf(QLatin1Char('|')) + 1).trimmed());
            setItemImage(item, QStringLiteral("Fav"));
        } catch (const vb::Error&) {
        }
    }
}

// Looks through all areas, not just the selected one. The comparison respects case, so callers
// pass the list entry's own key and not the capitalised report code. Lines above the first heading
// do not count.
bool frmReportTest::IsFavourite(const QString& strKey)
{
    bool inSection = false;
    for (const QString& line : readFavouriteLines()) {
        if (isHeading(line)) {
            inSection = true;
            continue;
        }
        if (inSection && !line.isEmpty() && firstField(line) == strKey) return true;
    }
    return false;
}

// Returns the area's new section as text and writes nothing: the caller hands the text to
// ReplaceFavSection. Adding MMP to a [BM] section that holds FTSH gives the heading, a blank line,
// FTSH and MMP. The readers skip the blank line.
QString frmReportTest::AddFavourite(const QString& strArea, const QString& strKey)
{
    const QString heading = headingOf(strArea);
    QString text = heading + kCrLf;
    bool inArea = false;
    bool present = false;
    for (const QString& line : readFavouriteLines()) {
        if (isHeading(line)) {
            inArea = line == heading;
            continue;
        }
        if (!inArea || line.isEmpty()) continue;
        text += kCrLf + line;
        // A key already in the section keeps its line and is not added again, so adding twice
        // leaves one entry.
        if (firstField(line) == strKey) present = true;
    }
    if (!present) text += kCrLf + strKey;

    // Marks the selected row without looking for strKey, so the report being added must be the
    // selected one.
    setItemImage(lvListView->SelectedItem(), QStringLiteral("Fav"));
    lvListView->Refresh();
    lblAddToFav->Caption(QStringLiteral("Remove From Favourites"));
    return text;
}

// Returns the favourites without one key, and writes nothing. For a normal area that is the one
// section with its heading. For "FAV" it is the whole file: the headings are kept as ordinary
// lines and the key goes from each section. The text must go to ReplaceFavSection under the same
// area.
QString frmReportTest::favouritesWithout(const QString& strArea, const QString& strKey)
{
    const bool wholeFile = strArea == QLatin1String("FAV");
    const QString heading = headingOf(strArea);
    QString text = wholeFile ? QString() : heading + kCrLf;
    bool inArea = false;
    for (const QString& line : readFavouriteLines()) {
        if (line.isEmpty()) continue;
        if (!wholeFile && isHeading(line)) {
            inArea = line == heading;
            continue;
        }
        if (!wholeFile && !inArea) continue;
        if (firstField(line) != strKey) text += kCrLf + line;
    }
    return text;
}

QString frmReportTest::RemoveFavourite(const QString& strArea, const QString& strKey)
{
    const QString text = favouritesWithout(strArea, strKey);
    // In an ordinary report group the report stays listed and just loses its mark. In a list of
    // favourites its row has to go.
    if (strArea != QLatin1String("FAV") && selectedGroupKey() != QLatin1String("FAV")) {
        setItemImage(lvListView->SelectedItem(), QStringLiteral("FileAmendable"));
        lblAddToFav->Caption(QStringLiteral("Add To Favourites"));
    } else {
        // A list of favourites: the entry goes.
        if (ListItem* item = lvListView->SelectedItem()) {
            const int at = item->Index();
            lvListView->ListItems().Remove(at);
            const int count = lvListView->ListItems().Count();
            // Keeps a row selected near the old place. Removing row 3 of 5 selects the new row 3,
            // removing row 5 selects row 4, and an emptied list selects nothing.
            if (count > 0) lvListView->SelectedItem(lvListView->ListItems().Item(std::min(at, count)));
        }
        lvListView_Click();
    }
    lvListView->Refresh();
    return text;
}

// Copies the lines of the other areas and puts the new section after them, so the area saved last
// stands at the end of the file. For "FAV" nothing is copied, since strText is already the whole
// file.
void frmReportTest::ReplaceFavSection(const QString& strArea, const QString& strText)
{
    const QString heading = headingOf(strArea);
    const bool wholeFile = strArea == QLatin1String("FAV");
    QString contents;
    bool inArea = false;
    for (const QString& line : readFavouriteLines()) {
        if (line.isEmpty()) continue;
        // Each heading switches the skipping on or off, so the old section is dropped together
        // with its heading. The new text brings its own.
        if (isHeading(line)) inArea = line.trimmed() == heading;
        if (wholeFile || inArea) continue;
        contents += kCrLf + line;
    }
    contents += kCrLf + strText + kCrLf;
    try {
        os::replaceFile(FavouritesFile(), vb::ToCp1252(contents));
    } catch (const vb::Error& e) {
        // A locked file or a read-only program folder: the favourites stay as they were.
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to save your favourites (") + e.description + QLatin1Char(')'),
                                      vbExclamation, QString(), this);
    }
}

void frmReportTest::lblAddToFav_Click()
{
    if (lvListView->ListItems().Count() == 0) return;
    const QString area = selectedAreaKey();
    const QString key = selectedReportKey();
    // The caption is the state that decides between adding and removing, and both helpers change
    // it. Their text is built from the old file before ReplaceFavSection rewrites it.
    if (lblAddToFav->Caption() == QLatin1String("Add To Favourites"))
        ReplaceFavSection(area, AddFavourite(area, key));
    else if (lblAddToFav->Caption() == QLatin1String("Remove From Favourites"))
        ReplaceFavSection(area, RemoveFavourite(area, key));
}

void frmReportTest::DisableFavs(bool blnDisableFavs)
{
    // Hiding the label closes one way to change favourites. The flag closes the other, as
    // lvListView_StartDrag reads it.
    m_blnDisableFavs = blnDisableFavs;
    if (blnDisableFavs) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The data version of your stored favourites is\r"
                                                     "greater than in the version expected.\r"
                                                     "Ammending Your favourites will be unavailable."),
                                      vbExclamation, xavora::g->g_strProgName, this);
        lblAddToFav->Visible(false);
    } else {
        lblAddToFav->Visible(true);
    }
}

// Counts the headings with at least one entry under them: [BM] with two entries followed by an
// empty heading gives 1.
long frmReportTest::FavIniSectionsUsed()
{
    long used = 0;
    bool inSection = false;
    bool counted = false;
    for (const QString& line : readFavouriteLines()) {
        if (isHeading(line)) {
            inSection = true;
            counted = false;
            continue;
        }
        if (inSection && !counted && !line.isEmpty()) {
            ++used;
            counted = true;
        }
    }
    return used;
}

// ---------------------------------------------------------------- dragging onto "My Favourites"

void frmReportTest::lvListView_StartDrag()
{
    // With favourites disabled no drag begins, and the two handlers below then do nothing but
    // clear the highlight.
    if (!m_blnDisableFavs) m_blnDragging = true;
}

bool frmReportTest::tvTreeView_DragOver(Node* node)
{
    if (!m_blnDragging || !node) {
        m_dropHighlight = nullptr;
        return false;
    }
    // Any node under the pointer is highlighted, but the answer is true just for "FAV" and a
    // report not yet marked as a favourite.
    m_dropHighlight = node;
    ListItem* item = lvListView->SelectedItem();
    return node->Key() == QLatin1String("FAV") && item && item->SmallIcon() != QLatin1String("Fav");
}

void frmReportTest::tvTreeView_DragDrop(Node* node)
{
    if (!m_blnDragging) return;
    if (node) {
        if (node->Key() == QLatin1String("FAV")) {
            // The mark is not checked again here: dropping a report that is already a favourite
            // rewrites the section without a second entry.
            const QString area = selectedAreaKey();
            ReplaceFavSection(area, AddFavourite(area, selectedReportKey()));
        } else {
            forms::Beep();
        }
    }
    // The drag ends whatever it was dropped on, empty space included, so that later pointer moves
    // are not taken for a drag.
    m_blnDragging = false;
    m_dropHighlight = nullptr;
    lvListView_Click();
}
