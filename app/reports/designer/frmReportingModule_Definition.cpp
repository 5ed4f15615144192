// Saved report definitions: one text file per user-designed report in the
// "Advanced Reports" folder (BMAR, SMAR or UDDR, the report's name, ".ULV"),
// written by "&Save", read when the screen opens a saved report, and removed
// by "&Delete".  A definition file comes from outside: only plain file names
// are used, its ranges are checked as typed ranges and its list texts must
// name a list entry.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParamsEntry.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Text.h"

#include <climits>
#include <cmath>

using namespace designerscreen;
using namespace forms;

namespace {

// Common opening of the texts that levelMessage puts together.
const QString kLoadError = QStringLiteral("There was an error loading the saved user designed report.");

// A number as the definition writes it: a blank before a number that is not
// negative and one after every number.
QString numberLine(double value)
{
    // Up to 15 significant digits: 1 becomes " 1 " and -0.5 becomes "-0.5 ". The readers trim the
    // line, so the blanks do no harm.
    const QString n = QString::number(value, 'g', 15);
    return (value < 0 ? QString() : QStringLiteral(" ")) + n + QStringLiteral(" ");
}

// Text for a load error level. Levels 1 and 4 are warnings and the report still opens; the texts
// for 2, 3 and the default say that it does not, and must agree with the levels on which
// LoadSavedReport returns false.
QString levelMessage(int level)
{
    switch (level) {
    case 1:
        return kLoadError + QStringLiteral("\r\nSome column(s) have not been retrieved.");
    case 2:
        return kLoadError +
               QStringLiteral("\r\nSome column(s) have not been selected into the either the To or Sort list.\r\n"
                              "Unable to open the saved report.");
    case 3:
        return kLoadError + QStringLiteral("\r\nSome column(s) are not available in the From list.\r\n"
                                           "Unable to open the saved report.");
    case 4:
        return kLoadError + QStringLiteral("\r\nSome column details have not been updated.");
    default:
        return kLoadError + QStringLiteral("\r\nThe report has not been correctly loaded.\r\n"
                                           "Unable to open the saved report.");
    }
}

// A whole number of a definition line within [low, high]; false for an
// empty text, a text that is no number, or one out of the range (checked
// before any conversion to an integer).
bool wholeNumberIn(const QString& text, double low, double high, std::int32_t& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t))) return false;
    const double v = vb::Val(t);
    // Tested as a double, because converting a value outside the range of the integer type is
    // undefined in C++.
    if (!std::isfinite(v) || v < low || v > high) return false;
    // The conversion cuts off a fraction, so 1.9 gives 1. When the function returns false, value
    // keeps what the caller put in it.
    value = static_cast<std::int32_t>(v);
    return true;
}

// The widest column a definition may give, in twips: wider than any page.
constexpr double kMaxColumnWidth = 32767;

// The date of a definition's date text, or an invalid variant.
vb::Variant dateOf(const QString& text)
{
    const QString t = text.trimmed();
    // The empty variant stands for "no date given"; ApplyCriteriaLine then leaves that picker
    // alone.
    if (t.isEmpty() || !vb::IsDate(vb::Variant(t))) return vb::Variant();
    return vb::Variant(vb::CDate(vb::Variant(t)));
}

} // namespace

// ---- The left margin ------------------------------------------------------------------------------

bool frmReportingModule::ReadLeftMargin(const QString& strText, double& dblMargin)
{
    // Inches from 0 to what the margin box shows ("###0.000").
    bool ok = false;
    const double margin = strText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(margin) || margin < 0 || margin > 9999.999) return false;
    dblMargin = margin;
    return true;
}

// Tests the trimmed text as it stands in a "contains" search: AB is tested as the pattern *AB*.
bool frmReportingModule::IsSearchableText(const QString& strText)
{
    return vb::IsLikePattern(QStringLiteral("*") + strText.trimmed() + QStringLiteral("*"));
}

// ---- Place and name ------------------------------------------------------------------------------

QString frmReportingModule::AdvancedReportsFolder()
{
    // Ends in a backslash, so callers append the file name directly; they convert the whole path
    // with os::nativePath before using it.
    return os::toOriginal(ulvshared::AppPath()) + QStringLiteral("\\Advanced Reports\\");
}

// Tells whether a name can stand as a file name without leading out of the folder. Saving,
// deleting and loading all test with it before a path is used. Blank names, "." and ".." are
// refused as well.
bool frmReportingModule::IsPlainFileName(const QString& strName)
{
    if (strName.trimmed().isEmpty()) return false;
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    // Control characters are refused along with the separators, the drive colon, wildcards, quotes
    // and redirection signs.
    for (const QChar c : strName)
        if (bad.contains(c) || c.unicode() < 32) return false;
    return strName != QLatin1String(".") && strName != QLatin1String("..");
}

// ---- Writing -----------------------------------------------------------------------------------------

QStringList frmReportingModule::DefinitionLines()
{
    // Builds the whole file as text lines, each heading followed by its contents. The headings
    // must match the list in LoadSavedReport letter for letter, and the data version must not be
    // higher than the one it calls current, or the file cannot be opened again.
    auto& g = *xavora::g;
    QStringList lines{QStringLiteral("#Saved From Xavora"), QStringLiteral("#Orvex Data Version"),
                      QStringLiteral("7.4.051"), QStringLiteral("#Advanced Reports Data Version"),
                      QStringLiteral("0.0.001"), QStringLiteral("#Selection Criteria")};
    // Criteria are written for these two subjects only, and LoadSavedReport reads them for the
    // same two.
    const bool animals = m_strSubjectType == QLatin1String("B") || m_strSubjectType == QLatin1String("S");
    if (animals) {
        auto list = [&](const char* key, int n, const char* none) {
            // A box on its no-limit text writes no line. That text differs from box to box, ALL
            // for some and ANY for others, hence the third argument.
            const QString text = cboBasicSel[n]->Text().trimmed();
            if (text != QLatin1String(none)) lines << QString::fromLatin1(key) + text;
        };
        // Dates are written only for a ticked box, as from and to divided by a bar;
        // ApplyCriteriaLine splits at that bar.
        auto dates = [&](const char* key, int i) {
            if (chkBasic[i]->Value() == 1)
                lines << QString::fromLatin1(key) + PickerDate(dtpBasicFrom[i]) + QStringLiteral("|") +
                             PickerDate(dtpBasicTo[i]);
        };
        auto text = [&](const char* key, int i) {
            const QString t = txtBasicSel[i]->Text().trimmed();
            if (!t.isEmpty()) lines << QString::fromLatin1(key) + t;
        };
        list("Enterprise=", 1, "ALL");
        list("Group=", 2, "ANY");
        list("Breed=", 3, "ANY");
        list("Sex=", 4, "ANY");
        list("Status=", 5, "ANY");
        list("Age=", 6, "ANY");
        list("Weight=", 7, "ANY");
        list("Source=", 8, "ALL");
        list("Destination=", 9, "ALL");
        dates("DOB=", 1);
        dates("Date On=", 2);
        dates("Date Off=", 3);
        text("Pedigree Name=", 1);
        text("Pedigree No=", 2);
        text("Dam EarTag=", 3);
        text("Gen Dam EarTag=", 4);
        text("Sire EarTag=", 5);
    }
    lines << QStringLiteral("#Report Fields");
    // One line per shown column.  Every sorted display column takes its sort
    // from its hidden companion, where the engine keeps it.
    const ReportColumnFormats& cols = m_vntColFormat;
    for (const ReportColumnFormat& col : cols) {
        // A width of zero, or a text that does not start with a number, marks a column that is not
        // shown.
        if (vb::Val(col.Width) <= 0) continue;
        // Age columns come in days and in months. Only the one that fits the present days view is
        // written, so an age does not appear twice.
        if ((col.AgeUnit == QLatin1String("D") && !g.g_blnDaysView) ||
            (col.AgeUnit == QLatin1String("M") && g.g_blnDaysView))
            continue;
        QString id;
        // Fields 1 and 2 are both saved under the ID of field 0, and 5 and 6 under that of field
        // 4; the unit in the last part tells them apart. Field 2 is written with the ID of 0 and
        // "M", which ApplyFieldLine turns back into 2.
        const bool age = col.FieldNo == 1 || col.FieldNo == 2;
        const bool ageAtSource = col.FieldNo == 5 || col.FieldNo == 6;
        if (age)
            id = m_cRepModule->GetFieldUniqueID(0);
        else if (ageAtSource)
            id = m_cRepModule->GetFieldUniqueID(4);
        else
            id = m_cRepModule->GetFieldUniqueID(col.FieldNo);
        std::int16_t direction = col.SortDirection, priority = col.SortPriority;
        const std::int32_t companion = CReportingModule::SortCompanion(col.FieldNo);
        if (companion > 0) {
            // Set to 0 first, so a column whose companion is not in the array is written without a
            // sort.
            direction = 0;
            priority = 0;
            for (const ReportColumnFormat& c : cols)
                if (c.FieldNo == companion) {
                    direction = c.SortDirection;
                    priority = c.SortPriority;
                    break;
                }
        }
        const QString unit = age || ageAtSource ? (g.g_blnDaysView ? QStringLiteral("D") : QStringLiteral("M"))
                                                : QString();
        // Seven parts, the least ApplyFieldLine accepts. A column without a unit still ends in a
        // bar, as in "ID|Name|1200|L|1|2|", which splits into seven parts with the last one empty.
        lines << QStringList{id,
                             col.Header,
                             col.Width,
                             col.Align,
                             QString::number(direction),
                             QString::number(priority),
                             unit}
                     .join(QLatin1Char('|'));
    }
    lines << QStringLiteral("#Report Title") << m_strReportTitle << QStringLiteral("#Report Inset")
          << numberLine(m_dblLeftMargin) << QStringLiteral("#Report Criteria")
          << numberLine(chkPrintCriteria->Value() == 1 ? 1 : 0) << QStringLiteral("#Report Days View")
          << (g.g_blnDaysView ? QStringLiteral("True") : QStringLiteral("False"));
    return lines;
}

// Returns true whenever it returns at all; a failure to write has to arrive as a vb::Error, which
// cmdCommit_Click catches.
bool frmReportingModule::WriteDefinition(const QString& strPath)
{
    vb::WriteTextLines(os::nativePath(strPath), DefinitionLines());
    return true;
}

// The button has two uses, told apart by its caption: "Report" goes on to the report tab, "&Save"
// writes the definition file. Saving settles the title, asks before overwriting, writes, and only
// after success records the file as the one that Delete works on.
void frmReportingModule::cmdCommit_Click()
{
    auto& g = *xavora::g;
    // 1.
    if (!ValidatePrecedingControls(cmdCommit)) return;
    // 2.
    if (cmdCommit->Caption() == QLatin1String("Report")) {
        SelectTab(QStringLiteral("REPORT"));
        return;
    }
    if (cmdCommit->Caption() != QLatin1String("&Save")) return;
    // 3.
    if (m_strReportTitle == m_strDefaultTitle || m_strReportTitle.trimmed().isEmpty()) {
        // A report that still has the default title, or none, needs a name first. Declining the
        // question or giving a blank name ends the save before anything is written.
        QString answer;
        if (!frmGetParamsAskDesignName(this, answer)) return;
        // The title is taken over at once, so it is kept even if a later step ends the save.
        m_strReportTitle = answer.trimmed();
        if (m_strReportTitle.isEmpty()) return;
    }
    // A name becomes part of a file name: a plain file name only.
    if (!IsPlainFileName(m_strReportTitle)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The report title '") + m_strReportTitle +
                                          QStringLiteral("' cannot be used as a file name.\r\n"
                                                         "Please choose a title without \\ / : * ? \" < > |."),
                                      vbExclamation, g.g_strProgName, this);
        return;
    }
    // 4.
    xavora::fp->checkBackupDir(QStringLiteral("Advanced Reports"));
    // With the prefix SMAR and the title "Winter" the file is SMARWinter.ULV. The prefix keeps
    // equal titles of different subjects apart.
    const QString path = AdvancedReportsFolder() + DefinitionPrefix() + m_strReportTitle + QStringLiteral(".ULV");
    // 5.
    if (os::fileExists(os::nativePath(path))) {
        // Any answer but Yes leaves the existing file untouched.
        if (modResize::MsgBoxCenterOnForm(
                QStringLiteral("An advanced report called '") + m_strReportTitle +
                    QStringLiteral("' has previously been saved.\r\nPlease specify a new report title to avoid "
                                   "overwriting the existing report.\r\n\r\nDo you want to overwrite it with this "
                                   "report?."),
                vbQuestion | vbYesNo, g.g_strProgName, this) != vbYes)
            return;
    }
    // 6. - 7.
    m_vntColFormat = m_cRepModule->GetColumnFormatArray();
    // DefinitionLines writes from m_vntColFormat, so the array is fetched from the engine just
    // before; otherwise later changes to columns or sorting would be missing from the file.
    try {
        WriteDefinition(path);
    } catch (const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to save the advanced report '") + m_strReportTitle +
                                          QStringLiteral("'.\r\n") + e.description,
                                      vbExclamation, g.g_strProgName, this);
        return;
    }
    // 8.
    m_strDefinitionFile = DefinitionPrefix() + m_strReportTitle;
    // Now there is a file to delete. m_strDefinitionFile holds prefix and title without the
    // extension, the form that cmdDelete_Click and LoadSavedReport expect.
    cmdDelete->Enabled(true);
    txtRptTitle->Text(m_strReportTitle);
    modResize::MsgBoxCenterOnForm(QStringLiteral("Advanced Report '") + m_strReportTitle +
                                      QStringLiteral("' has been saved."),
                                  vbInformation, g.g_strProgName, this);
}

// ---- Deleting -----------------------------------------------------------------------------------------

void frmReportingModule::cmdDelete_Click()
{
    auto& g = *xavora::g;
    // 1. In the weigh-scale mode the button writes the weigh-scale CSV.
    if (cmdDelete->Caption() == QLatin1String("TruTest CSV")) {
        TruTestExport_Click();
        return;
    }
    // 2. The question names the report whose file is deleted: the one loaded
    // or last saved.
    const QString stem = m_strDefinitionFile;
    // Nothing has been loaded or saved in this screen, so there is no file to remove.
    if (stem.isEmpty()) return;
    // Drops the four-letter prefix for the question: SMARWinter is shown as Winter.
    const QString name = stem.mid(4);
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you want to delete Advanced Report ") + name +
                                          QStringLiteral("?"),
                                      vbQuestion | vbYesNo, g.g_strProgName, this) != vbYes)
        return;
    // 3.
    if (IsPlainFileName(stem)) {
        const QString path = os::nativePath(AdvancedReportsFolder() + stem + QStringLiteral(".ULV"));
        try {
            // A file that is already gone counts as deleted, and the screen closes as usual. If
            // the deletion fails, the screen stays open after the message.
            if (os::fileExists(path)) os::deleteFile(path);
        } catch (const vb::Error& e) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to delete the report file (") + e.description +
                                              QLatin1Char(')'),
                                          vbExclamation, g.g_strProgName, this);
            return;
        }
    }
    forms::Unload(*this);
}

// ---- Reading ------------------------------------------------------------------------------------------

void frmReportingModule::ApplyCriteriaLine(const QString& strKey, const QString& strValue, bool& blnStatusRead,
                                           bool& blnDOBRead)
{
    // Applies one "Key=value" line to its control. The two flags tell LoadSavedReport that the
    // file gave a status or an accepted date of birth; without them it resets those criteria.
    const QString value = strValue.trimmed();
    // A list text: set, then checked silently; a text that names no entry
    // returns the box to its no-limit entry.
    auto list = [&](int n) {
        // The fallback text is the box's own first entry, so a box whose no-limit text is ALL does
        // not end up with ANY.
        const QString none = ulvcboBasicSel[n] ? ulvcboBasicSel[n]->EXTRA_FIRST_ITEM() : QStringLiteral("ANY");
        cboBasicSel[n]->Text(value);
        if (!ValidateControl(QStringLiteral("cboBasicSel") + QString::number(n), true)) cboBasicSel[n]->Text(none);
    };
    // A range: only a range the selector accepts.
    auto range = [&](int n) {
        cboBasicSel[n]->Text(xavora::DAO_ADO->AddRangeToQueryNew(true, value) ? value : QStringLiteral("ANY"));
    };
    // A date range: both dates must lie within the pickers' range, or the
    // criterion is left out with a message.
    auto dates = [&](int i, bool tick) {
        const int bar = value.indexOf(QLatin1Char('|'));
        // Without a bar the whole value is taken as the from date and the to date stays empty.
        const vb::Variant from = dateOf(bar < 0 ? value : value.left(bar));
        const vb::Variant to = dateOf(bar < 0 ? QString() : value.mid(bar + 1));
        // Both dates are checked before either picker is changed, so a refused range leaves the
        // pickers and the tick as they were.
        for (const auto& [date, picker] : {std::pair{from, dtpBasicFrom[i]}, std::pair{to, dtpBasicTo[i]}}) {
            if (date.IsEmpty()) continue;
            // Dropping the time of day compares whole days: a serial of 43831.75 counts as 43831.
            const double day = std::floor(vb::CDate(date).serial);
            const bool early = day < picker->MinDate().serial, late = day > picker->MaxDate().serial;
            if (!early && !late) continue;
            const QString caption = chkBasic[i]->Caption();
            const QString limit = vb::Format(vb::Variant(early ? picker->MinDate() : picker->MaxDate()),
                                             QStringLiteral("dd/mm/yyyy"));
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("The saved report's ") + caption + QStringLiteral(" date ") +
                    vb::Format(date, QStringLiteral("dd/mm/yyyy")) +
                    (early ? QStringLiteral(" lies before the first date the screen can take (")
                           : QStringLiteral(" lies after the last date the screen can take (")) +
                    limit + QStringLiteral(").\r\nThe ") + caption + QStringLiteral(" criterion has been left out."),
                vbExclamation, xavora::g->g_strProgName, this);
            return false;
        }
        // A missing or unreadable date leaves that picker at its present value.
        if (!from.IsEmpty()) dtpBasicFrom[i]->Value(from);
        if (!to.IsEmpty()) dtpBasicTo[i]->Value(to);
        if (tick) {
            chkBasic[i]->Value(1);
            chkBasic_Click(i);
        }
        return true;
    };
    // A text criterion the search cannot take is left out.
    auto text = [&](int n) { txtBasicSel[n]->Text(IsSearchableText(value) ? value : QString()); };
    // Keys match in upper or lower case. A key that none of the branches knows is ignored without
    // a message.
    const QString key = strKey.toUpper();
    if (key == QLatin1String("ENTERPRISE")) {
        list(1);
        cboBasicSel1_Change();
    } else if (key == QLatin1String("GROUP")) {
        list(2);
    } else if (key == QLatin1String("BREED")) {
        list(3);
    } else if (key == QLatin1String("SEX")) {
        list(4);
        cboBasicSel4_Change();
    } else if (key == QLatin1String("STATUS")) {
        list(5);
        // Set even if the text named no entry; the box has then already gone back to its no-limit
        // entry.
        blnStatusRead = true;
    } else if (key == QLatin1String("AGE")) {
        range(6);
    } else if (key == QLatin1String("WEIGHT")) {
        range(7);
    } else if (key == QLatin1String("SOURCE")) {
        list(8);
    } else if (key == QLatin1String("DESTINATION")) {
        list(9);
    } else if (key == QLatin1String("DOB")) {
        // The flag is set only when the range was accepted. After a refused one LoadSavedReport
        // unticks the box, so no date limit applies that the file did not give.
        if (dates(1, true)) blnDOBRead = true;
    } else if (key == QLatin1String("DATE ON")) {
        // The box is ticked as well, so the criterion comes back in force.
        dates(2, true);
    } else if (key == QLatin1String("DATE OFF")) {
        dates(3, true);
    } else if (key == QLatin1String("PEDIGREE NAME")) {
        text(1);
    } else if (key == QLatin1String("PEDIGREE NO")) {
        text(2);
    } else if (key == QLatin1String("DAM EARTAG")) {
        text(3);
    } else if (key == QLatin1String("GEN DAM EARTAG")) {
        text(4);
    } else if (key == QLatin1String("SIRE EARTAG")) {
        text(5);
    }
}

// Applies one column line: ID, heading, width, alignment, sort direction, sort priority, age unit.
// The column is selected in the engine, moved to the To Print list and, if sorted, to the Sequence
// list; then its details are passed on. Problems do not stop the load but raise intLevel.
void frmReportingModule::ApplyFieldLine(const QString& strLine, const QString& strVersion, int& intLevel)
{
    // Keeps the highest level met so far, across all lines of the file.
    auto raise = [&intLevel](int level) { intLevel = std::max(intLevel, level); };
    // 1.
    const QStringList parts = strLine.split(QLatin1Char('|'));
    // A line with six parts is dropped with level 1; parts beyond the seventh are ignored.
    if (parts.size() < 7) {
        raise(1);
        return;
    }
    const auto isNumber = [](const QString& t) {
        return !t.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(t.trimmed()));
    };
    // 2. - 3.
    std::int32_t field = -1;
    // For the all-zero version the first part is an old field number, which GetOldFieldEquivalent
    // translates; for other versions it is a field ID. Either way a negative result means that the
    // column is unknown.
    if (strVersion != QLatin1String("000000.000000.000000")) {
        field = m_cRepModule->GetFieldEnumByID(parts[0].trimmed());
    } else {
        std::int32_t old = 0;
        field = wholeNumberIn(parts[0], INT32_MIN, INT32_MAX, old) ? m_cRepModule->GetOldFieldEquivalent(old) : -1;
    }
    if (field < 0) {
        raise(1);
        return;
    }
    // A number is read only within its range; one outside it takes the
    // default (the catalogue's width, no sort) and the load warns that the
    // column's details were not all applied.  A text that is no number
    // leaves the column's details alone.
    const bool okWidth = isNumber(parts[2]), okDir = isNumber(parts[4]), okPrio = isNumber(parts[5]);
    std::int32_t width = -1, direction = 0, priority = 0;
    bool defaulted = false;
    // A width of "40000" is a number above 32767: the default -1 is used and the load warns. A
    // width of "wide" is no number, so okWidth is false and the details are not passed on at all.
    if (okWidth && !wholeNumberIn(parts[2], 1, kMaxColumnWidth, width)) {
        width = -1;
        defaulted = true;
    }
    if (okDir && !wholeNumberIn(parts[4], 0, 2, direction)) {
        direction = 0;
        defaulted = true;
    }
    if (okPrio && !wholeNumberIn(parts[5], 0, 32767, priority)) {
        priority = 0;
        defaulted = true;
    }
    // 4.
    try {
        // Done before the lists are touched, so a column that the engine refuses does not appear
        // in them.
        m_cRepModule->SelectColumn(field);
    } catch (const vb::Error&) {
        raise(1);
        return;
    }
    // 5. - 7.
    const QString key = QStringLiteral("A") + QString::number(field);
    // Place of the new column in the To Print list. An empty list gives 1. With the last of five
    // selected, or none selected, it is 6, at the end; with the third selected it is 3, in front
    // of that one.
    long p = 1;
    if (lvTo->ListItems().Count() > 0) {
        const long sel = lvTo->SelectedItem() ? lvTo->SelectedItem()->Index() : lvTo->ListItems().Count();
        p = sel + (sel == lvTo->ListItems().Count() ? 1 : 0);
    }
    // FindItemByKey gives 0 for a key that is not in the list; positions start at 1.
    const long chooseAt = FindItemByKey(*lvFrom, key);
    bool listed = false;   // this line put the column into the To Print list
    if (chooseAt == 0) {
        raise(3);
    } else {
        lvFrom->SelectedItem(lvFrom->ListItems().Item(static_cast<int>(chooseAt)));
        if (FindItemByKey(*lvTo, key) == 0) {
            TransferListItem(*lvTo, p, *lvFrom, chooseAt, true);
            // Selecting the new entry, which normally stands last, makes the next line's column go
            // behind it, so the columns keep the order of the file.
            lvTo->SelectedItem(lvTo->ListItems().Item(static_cast<int>(FindItemByKey(*lvTo, key))));
            listed = true;
        } else {
            raise(2);
        }
    }
    // A sort without a usable priority takes its place in the Sequence list.
    if (direction == 0) priority = 0;
    // 8.
    if (okDir && direction > 0) {
        // Lines come in column order, not sort order, so the saved priority decides the place
        // where it can. With two entries, priority 1 goes to place 1; priority 3 is beyond the
        // list and goes behind the selected entry, or to the end if none is selected.
        const long count = lvSort->ListItems().Count();
        long q = 1;
        if (count > 0) {
            if (okPrio && priority >= 1 && priority <= count) {
                q = priority;
            } else {
                const long sel = lvSort->SelectedItem() ? lvSort->SelectedItem()->Index() : count;
                q = sel + 1;
            }
        }
        const long toAt = FindItemByKey(*lvTo, key);
        // A column can be sorted only if it is in the To Print list, from which its entry is
        // taken.
        if (toAt == 0) {
            raise(3);
        } else if (FindItemByKey(*lvSort, key) == 0) {
            TransferListItem(*lvSort, q, *lvTo, toAt, false);
            const long at = FindItemByKey(*lvSort, key);
            lvSort->SelectedItem(lvSort->ListItems().Item(static_cast<int>(at)));
            // A sort without a saved priority gets the place it was given in the list, so that the
            // engine and the list agree.
            if (priority == 0) priority = static_cast<std::int32_t>(at);
        } else {
            raise(2);
        }
    }
    // 9.
    std::int32_t detailField = field;
    const QString unit = parts[6].trimmed();
    // Undoes the joining done by DefinitionLines: the lists know an age column as field 0 or 4,
    // while width, heading and sort belong to its days or months column. Field 0 with "D" gives 1;
    // with another unit it gives 2.
    if (field == 0) detailField = unit == QLatin1String("D") ? 1 : 2;
    if (field == 4) detailField = unit == QLatin1String("D") ? 5 : 6;
    // 10.
    if (!okWidth || !okDir || !okPrio) {
        raise(4);
        return;
    }
    try {
        bool reformat = false;
        m_cRepModule->SetColumnDetails(detailField, parts[1], width, parts[3], direction, priority, reformat);
    } catch (const vb::Error&) {
        raise(4);
    }
    // Warned only if this line listed the column. Otherwise 2 or 3 has been raised, and as the
    // highest level wins, a 4 would hide it and let LoadSavedReport open a report that it has to
    // refuse.
    if (defaulted && listed) raise(4);
}

// Loads the file named by m_strDefinitionFile into the screen and builds the report. The last
// heading met decides how a line is read. False means the report cannot be opened; true may still
// follow a warning, and m_intLastLoadErrorLevel keeps the level reached.
bool frmReportingModule::LoadSavedReport()
{
    auto& g = *xavora::g;
    m_intLastLoadErrorLevel = 0;
    // 1. Only a plain file name inside "Advanced Reports" is read.
    const QString path = AdvancedReportsFolder() + m_strDefinitionFile + QStringLiteral(".ULV");
    // The name becomes part of a path, so it must be a plain file name before the file is looked
    // for.
    if (!IsPlainFileName(m_strDefinitionFile) || !os::fileExists(os::nativePath(path))) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to open saved report file."), vbInformation,
                                      g.g_strProgName, this);
        return false;
    }
    QStringList lines;
    try {
        lines = vb::ReadTextLines(os::nativePath(path));
    } catch (const vb::Error&) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to open saved report file."), vbInformation,
                                      g.g_strProgName, this);
        return false;
    }
    // 2. - 3.
    LoadChooseList();
    // Holds for a file that gives no version of its own.
    QString version = xavora::pf->DataVersionAsString(QStringLiteral("0.0.000"));
    const QString current = xavora::pf->DataVersionAsString(QStringLiteral("0.0.001"));
    QString heading;
    int level = 0;
    bool statusRead = false, dobRead = false;
    // Headings must match a whole line exactly. "#Orvex Data Version" is listed although no branch
    // uses it, so that the number below it is not read as part of the section before.
    static const QStringList headings = {
        QStringLiteral("#Selection Criteria"), QStringLiteral("#Report Fields"),
        QStringLiteral("#Report Title"),       QStringLiteral("#Report Inset"),
        QStringLiteral("#Report Criteria"),    QStringLiteral("#Report Days View"),
        QStringLiteral("#Orvex Data Version"), QStringLiteral("#Advanced Reports Data Version")};
    const bool animals = m_strSubjectType == QLatin1String("B") || m_strSubjectType == QLatin1String("S");
    // 4. - 6.
    for (const QString& line : lines) {
        if (headings.contains(line)) {
            heading = line;
            if (line == QLatin1String("#Report Fields")) {
                // Clears the engine's columns before the first column line is applied, so that the
                // file's columns are not added to an earlier selection.
                m_cRepModule->ResetSelection();
                // The versions are compared as texts, which gives the right order only while
                // DataVersionAsString pads every part to the same width. The version has to stand
                // above this heading in the file to be tested here.
                if (version > current) {
                    modResize::MsgBoxCenterOnForm(
                        QStringLiteral("The data version of the saved report is\r\ngreater than in the current "
                                       "version of Orvex.\r\nUnable to open the saved report."),
                        vbExclamation, g.g_strProgName, this);
                    return false;
                }
            }
            continue;
        }
        // Other lines that start with # are notes and leave the current heading in force. Lines
        // above the first heading are ignored.
        if (line.startsWith(QLatin1Char('#')) || heading.isEmpty()) continue;
        if (heading == QLatin1String("#Advanced Reports Data Version")) {
            version = xavora::pf->DataVersionAsString(line.trimmed());
        } else if (heading == QLatin1String("#Selection Criteria")) {
            if (!animals) continue;
            // Split at the first equals sign, so a value may contain further ones. Lines without
            // one are skipped.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            ApplyCriteriaLine(line.left(eq), line.mid(eq + 1), statusRead, dobRead);
        } else if (heading == QLatin1String("#Report Fields")) {
            ApplyFieldLine(line, version, level);
        } else if (heading == QLatin1String("#Report Title")) {
            m_strReportTitle = line.trimmed();
            txtRptTitle->Text(m_strReportTitle);
        } else if (heading == QLatin1String("#Report Inset")) {
            double margin = 0;
            // An unreadable margin keeps the present one. The box is rewritten in either case, 0.5
            // showing as 0.500.
            if (ReadLeftMargin(line, margin)) m_dblLeftMargin = margin;
            txtRptInset->Text(vb::Format(vb::Variant(m_dblLeftMargin), QStringLiteral("###0.000")));
        } else if (heading == QLatin1String("#Report Criteria")) {
            // The box's two values; anything else leaves it as the set-up put it.
            std::int32_t flag = 0;
            // The upper limit is 1.999 because wholeNumberIn cuts off the fraction: what passes
            // gives 0 or 1, and 2 is refused.
            if (wholeNumberIn(line, 0, 1.999, flag)) chkPrintCriteria->Value(flag);
        } else if (heading == QLatin1String("#Report Days View")) {
            // This changes the setting shared through xavora::g, not a copy for this report. The
            // line comes after the column lines, which is why ApplyFieldLine goes by each line's
            // own unit and not by this setting.
            g.g_blnDaysView = line.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                              line.trimmed() == QLatin1String("-1");
        }
    }
    // 7.
    if (animals) {
        // DefinitionLines writes no line for a status of ANY, so a missing line means ANY and must
        // replace whatever the box was set to before.
        if (!statusRead) cboBasicSel5->Text(QStringLiteral("ANY"));
        if (!dobRead) {
            // In the same way, no date of birth line means that the box was not ticked when the
            // report was saved.
            chkBasic[1]->Value(0);
            chkBasic_Click(1);
        }
    }
    // 9.
    QString links, total, summary;
    bool allow = true, loadError = false;
    std::int32_t sortCol = -1;
    // Runs the report with the loaded columns and criteria. The grid is bound only if this gives a
    // recordset without an error; otherwise the level becomes 5.
    auto rs = m_cRepModule->GetReportDetail(m_vntColFormat, true, links, allow, sortCol, total, summary, loadError,
                                            true);
    if (loadError || !rs) level = std::max(level, 5);
    else BindGrid(*MSG1, rs);
    // 10.
    m_intLastLoadErrorLevel = level;
    if (level > 0) {
        modResize::MsgBoxCenterOnForm(levelMessage(level), vbExclamation,
                                      g.g_strProgName + QStringLiteral(" - Error Level ") + QString::number(level),
                                      this);
        // On these levels the selected columns are cleared again and the load fails. Levels 1 and
        // 4 go on with what could be applied.
        if (level == 2 || level == 3 || level == 5) {
            m_cRepModule->ResetSelection();
            return false;
        }
    }
    // Comes after the binding, as the formatting works on the grid that now holds the report's
    // columns.
    FormatReportGrid(*MSG1);
    RefreshListIcons();
    return true;
}
