// The maintenance screen's Infectious Diseases page: the installation's list
// of diseases ([InfDiseases] of the program settings file) in a grid, with
// an edit panel laid over it; each change is written to the file at once.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvHGrid.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"

namespace {

// The same string is written into the grid's last row by LoadInfDiseaseGrid and compared by
// OpenInfDiseaseEdit to recognise that row, so both must keep going through this function.
const QString& maintInfAddRow()
{
    static const QString text = QStringLiteral("Add a new disease");
    return text;
}

} // namespace

// Creates the controls and wires their handlers; the data comes later from SetUpInfDiseasePage,
// which uses these pointers and so must run after this. The grid and the edit panel are both
// children of FraInfDie, so their positions share one coordinate system, which OpenInfDiseaseEdit
// relies on.
void frmMaintenance::buildInfDiseasePage()
{
    FraInfDie = Add<forms::Frame>(QStringLiteral("FraInfDie"));
    // The huge negative left keeps the page out of sight until it is moved into place.
    FraInfDie->Move(-20000000, 480, 6255, 4065);
    msgInfDie = Add<forms::HFlexGrid>(QStringLiteral("msgInfDie"), FraInfDie);
    msgInfDie->Move(120, 240, 6015, 3705);
    PicInfDieEditFrame = Add<forms::PictureBox>(QStringLiteral("PicInfDieEditFrame"), FraInfDie);
    PicInfDieEditFrame->Move(120, 600, 6015, 1020);
    PicInfDieEditFrame->Visible(false);
    // Takes the member pointer by reference so that the new control lands in the form's field. The
    // width is fixed at 780, hence the separate Width calls for the longer captions.
    auto label = [this](forms::Label*& l, const char* name, const char* caption, double left) {
        l = Add<forms::Label>(QString::fromLatin1(name), PicInfDieEditFrame);
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, 60, 780, 255);
    };
    label(lblInfDieOrder, "lblInfDieOrder", "Order", 60);
    label(lblInfDieCode, "lblInfDieCode", "Code", 900);
    label(lblinfDieProcess, "lblinfDieProcess", "Last.?/Next.?", 1860);
    lblinfDieProcess->Width(1200);
    label(lblInfDieDescription, "lblInfDieDescription", "Description", 3120);
    lblInfDieDescription->Width(1200);
    cboInfDieOrder = Add<forms::ComboBox>(QStringLiteral("cboInfDieOrder"), PicInfDieEditFrame);
    cboInfDieOrder->Move(60, 330, 780, 315);
    txtInfDieCode = Add<forms::TextBox>(QStringLiteral("txtInfDieCode"), PicInfDieEditFrame);
    txtInfDieCode->Move(900, 330, 900, 315);
    txtInfDieCode->MaxLength(5);
    txtinfDieProcess = Add<forms::TextBox>(QStringLiteral("txtinfDieProcess"), PicInfDieEditFrame);
    txtinfDieProcess->Move(1860, 330, 1200, 315);
    txtinfDieProcess->MaxLength(12);
    txtInfDieDescription = Add<forms::TextBox>(QStringLiteral("txtInfDieDescription"), PicInfDieEditFrame);
    txtInfDieDescription->Move(3120, 330, 2820, 315);
    txtInfDieDescription->MaxLength(15);
    auto button = [this](forms::CommandButton*& b, const char* name, const char* caption, double left) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name), PicInfDieEditFrame);
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 690, 960, 285);
    };
    button(cmdInfDieSave, "cmdInfDieSave", "Save", 3000);
    button(cmdInfDieCancel, "cmdInfDieCancel", "Cancel", 4005);
    button(cmdInfDieRemove, "cmdInfDieRemove", "Remove", 4980);

    msgInfDie->DblClick = [this] { OpenInfDiseaseEdit(); };
    // F2 jumps to the last row, which LoadInfDiseaseGrid reserves for adding, and opens the panel
    // blank. Return and F3 open whichever row is current.
    msgInfDie->KeyUp = [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyF2) {
            msgInfDie->Row(msgInfDie->Rows() - 1);
            OpenInfDiseaseEdit();
        } else if (KeyCode == forms::vbKeyReturn || KeyCode == forms::vbKeyF3) {
            OpenInfDiseaseEdit();
        }
    };
    cboInfDieOrder->Change = [this] { cboInfDieOrder_Change(); };
    cmdInfDieSave->Click = [this] { cmdInfDieSave_Click(); };
    cmdInfDieCancel->Click = [this] { cmdInfDieCancel_Click(); };
    cmdInfDieRemove->Click = [this] { cmdInfDieRemove_Click(); };
}

// cmdCommit is switched off because Save and Remove on this page write the file themselves and
// leave nothing pending.
void frmMaintenance::SetUpInfDiseasePage()
{
    const long count = LoadInfDiseaseGrid();
    cmdInfDieCancel->Enabled(count > 1);
    cmdCommit->Enabled(false);
}

// Rebuilds the whole grid from the file, at set-up and again after each save or removal. Returns
// the number of diseases, leaving out the heading and the new-disease row.
long frmMaintenance::LoadInfDiseaseGrid()
{
    // Cleared first, since this runs repeatedly and the numbers 1 to 99 would otherwise pile up.
    cboInfDieOrder->Clear();
    for (int i = 1; i <= 99; ++i) cboInfDieOrder->AddItem(QString::number(i));
    vb::DictionaryPtr d = xavora::fp->GetDicInfDiseasesFromXavSettings();
    forms::FlexGrid& g = *msgInfDie;
    g.Clear();
    g.Cols(4);
    g.FixedCols(0);
    g.Rows(1);
    g.FixedRows(1);
    const char* headings[] = {"Order", "Code", "Last.?/Next.?", "Description"};
    for (int c = 0; c < 4; ++c) g.TextMatrix(0, c, QString::fromLatin1(headings[c]));
    g.ColWidth(0, 600);
    g.ColWidth(2, 1200);
    g.ColWidth(3, 8000);
    long count = 0;
    for (const vb::Variant& key : d->Keys()) {
        const vb::Variant item = d->Item(key);
        QString value;
        // An item that is no array, or has a single element, leaves the value empty: the row then
        // shows its code beside blank cells.
        if (item.IsArray() && item.ArrayRef().size() > 1) {
            // Joining the elements from 1 onwards with commas restores a description that contains
            // one: "Cough" and "dry|3|Check" become "Cough,dry|3|Check".
            QStringList rest;
            for (std::size_t i = 1; i < item.ArrayRef().size(); ++i) rest << item.ArrayRef()[i].ToString();
            value = rest.join(QLatin1Char(','));
        }
        // The stored order is description, order, process, unlike the columns. "Cough|3|Check"
        // puts 3 in column 0, Check in column 2 and Cough in column 3. QStringList::value gives an
        // empty string for a missing part, so a short line does no harm.
        const QStringList parts = value.split(QLatin1Char('|'));
        const long row = g.Rows();
        g.Rows(row + 1);
        g.TextMatrix(row, 0, parts.value(1));
        g.TextMatrix(row, 1, key.ToString());
        g.TextMatrix(row, 2, parts.value(2));
        g.TextMatrix(row, 3, parts.value(0));
        ++count;
    }
    // Index of the new-disease row; the diseases occupy rows 1 to last - 1.
    const long last = g.Rows();
    g.Rows(last + 1);
    // Equal text in neighbouring cells is what lets the grid merge them into one wide cell on this
    // row.
    for (int c = 0; c < 3; ++c) g.TextMatrix(last, c, maintInfAddRow());
    g.MergeCells(1);
    g.MergeRow(last, true);
    // The wrapper may be unset; the ordering done below does not depend on it.
    if (m_gridInfDie) {
        m_gridInfDie->SetFixedSortColumns(0, 3);
        m_gridInfDie->SortSpecial(QStringLiteral("0"));
        m_gridInfDie->SortSpecialSubCol(QStringLiteral("3"));
    }
    // By order, the new-disease row last.
    std::vector<std::array<QString, 4>> rows;
    for (long r = 1; r < last; ++r) rows.push_back({g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3)});
    // Compares orders as numbers, so 2 comes before 10. A blank order counts as 1000, beyond the
    // highest choice of 99, and sinks to the end. Equal orders fall back on the description,
    // ignoring case, and the stable sort keeps file order for full ties.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const int x = a[0].isEmpty() ? 1000 : a[0].toInt();
        const int y = b[0].isEmpty() ? 1000 : b[0].toInt();
        if (x != y) return x < y;
        return a[3].compare(b[3], Qt::CaseInsensitive) < 0;
    });
    // Sorted entry 0 goes to grid row 1, under the heading; the new-disease row is not touched.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 4; ++c) g.TextMatrix(long(i) + 1, c, rows[i][std::size_t(c)]);
    if (g.Rows() > 1) g.Row(1);
    return count;
}

// Fills the panel from the current row and shows it over the grid. Row 0 is the heading and is
// ignored. The code box's Tag keeps the code as it was when opened, empty for a new disease, so
// that cmdInfDieSave_Click can detect a changed code.
void frmMaintenance::OpenInfDiseaseEdit()
{
    forms::FlexGrid& g = *msgInfDie;
    const long row = g.Row();
    if (row < 1) return;
    if (g.TextMatrix(row, 0) != maintInfAddRow()) {
        cboInfDieOrder->Text(g.TextMatrix(row, 0));
        txtInfDieCode->Text(g.TextMatrix(row, 1));
        txtinfDieProcess->Text(g.TextMatrix(row, 2));
        txtInfDieDescription->Text(g.TextMatrix(row, 3));
        txtInfDieCode->Tag(g.TextMatrix(row, 1));
    } else {
        cboInfDieOrder->Text(QString());
        txtInfDieCode->Text(QString());
        txtinfDieProcess->Text(QString());
        txtInfDieDescription->Text(QString());
        txtInfDieCode->Tag(QString());
    }
    const double top = g.Top() + g.CellTop();
    // Puts the panel level with the chosen row but stops it at the grid's bottom edge. With the
    // built sizes the limit is 240 + 3705 - 1020 = 2925, so a cell top of 3000 gives 2925 and not
    // 3240.
    PicInfDieEditFrame->Top(std::min(top, g.Top() + g.Height() - PicInfDieEditFrame->Height()));
    // While the grid is disabled the user cannot pick another row, and Save and Remove read the
    // current row again to know which line to replace. Each way of closing the panel must enable
    // it again.
    g.Enabled(false);
    PicInfDieEditFrame->Visible(true);
    PicInfDieEditFrame->ZOrder(0);
    // Two rows mean just the heading and the new-disease row, with nothing to remove.
    cmdInfDieRemove->Enabled(g.Rows() > 2);
    cboInfDieOrder->SetFocus();
}

// Blanks whatever is not a whole number from 1 to 99: "0", "100" and "4a" all go, while " 7 "
// passes. Blanking may raise Change again, and the empty-text test ends that second round.
void frmMaintenance::cboInfDieOrder_Change()
{
    const QString t = cboInfDieOrder->Text();
    if (t.isEmpty()) return;
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 99) cboInfDieOrder->Text(QString());
}

void frmMaintenance::cmdInfDieSave_Click()
{
    // The first empty box gets the focus and nothing is written. The order is not among them: a
    // disease may be saved without one and is then listed after the numbered ones.
    for (forms::TextBox* t : {txtInfDieCode, txtinfDieProcess, txtInfDieDescription})
        if (t->Text().isEmpty()) {
            t->SetFocus();
            forms::Beep();
            return;
        }
    const QString oldCode = txtInfDieCode->Tag();
    // Asked for an existing disease whose code was altered; a new one has an empty Tag. Answering
    // No closes the panel and drops the edits.
    if (!oldCode.isEmpty() && oldCode != txtInfDieCode->Text()) {
        if (modResize::MsgBoxCenterOnForm(
                QStringLiteral("Amending an Infectious Disease's Code will not change any disease details already "
                               "recorded in individual sets of client data.\r\n"
                               "If details of the disease have been recorded they will be retained until the entry "
                               "is deleted from the data itself.\r\n\r\nDo you with to continue"),
                forms::vbQuestion | forms::vbYesNo) == forms::vbNo) {
            cmdInfDieCancel_Click();
            return;
        }
    }
    // A lone T, V or C in either case is spelled out; other text is stored as typed, so "t"
    // becomes Treatment but "Test" stays.
    QString kind = txtinfDieProcess->Text();
    const QString upper = kind.toUpper();
    if (upper == QLatin1String("T")) kind = QStringLiteral("Treatment");
    else if (upper == QLatin1String("V")) kind = QStringLiteral("Vaccination");
    else if (upper == QLatin1String("C")) kind = QStringLiteral("Check");
    FileAndPath& fp = *xavora::fp;
    // Taken from the grid, not the text box, so that after a change of code the line under the old
    // code is the one removed.
    const QString current = msgInfDie->TextMatrix(msgInfDie->Row(), 1);
    QString t = fp.removeLineFromIni(QStringLiteral("InfDiseases"), current, INI_XavSETTINGS);
    fp.updateini(QStringLiteral("InfDiseases"), t, INI_XavSETTINGS);
    // Parts go in the order in which LoadInfDiseaseGrid splits them; change both together.
    t = fp.addLineToIni(QStringLiteral("InfDiseases"), txtInfDieCode->Text(), INI_XavSETTINGS,
                        txtInfDieDescription->Text() + QLatin1Char('|') + cboInfDieOrder->Text() + QLatin1Char('|') +
                            kind);
    fp.updateini(QStringLiteral("InfDiseases"), t, INI_XavSETTINGS);
    PicInfDieEditFrame->Visible(false);
    LoadInfDiseaseGrid();
    msgInfDie->Enabled(true);
}

// Any answer but Yes leaves the panel open with its edits. The line is found by the code in the
// grid, so text typed into the code box has no effect on what is removed.
void frmMaintenance::cmdInfDieRemove_Click()
{
    if (modResize::MsgBoxCenterOnForm(
            QStringLiteral("Removing an Infectious Disease will not change any disease details already recorded in "
                           "individual sets of client data. If details of the disease have been recorded they will be "
                           "retained until the entry is deleted from the data itself.\r\n\r\nDo you with to continue"),
            forms::vbQuestion | forms::vbYesNo) != forms::vbYes)
        return;
    FileAndPath& fp = *xavora::fp;
    const QString t =
        fp.removeLineFromIni(QStringLiteral("InfDiseases"), msgInfDie->TextMatrix(msgInfDie->Row(), 1), INI_XavSETTINGS);
    fp.updateini(QStringLiteral("InfDiseases"), t, INI_XavSETTINGS);
    PicInfDieEditFrame->Visible(false);
    LoadInfDiseaseGrid();
    msgInfDie->Enabled(true);
}

// Also serves the No answer in cmdInfDieSave_Click. The boxes keep their text, which
// OpenInfDiseaseEdit overwrites at the next opening.
void frmMaintenance::cmdInfDieCancel_Click()
{
    PicInfDieEditFrame->Visible(false);
    msgInfDie->Enabled(true);
}
