// Shared_Functions: text, arrays, labels, tabs, nodes, help pages, export
// folders and mail addresses.
#include "app/utilities/Shared_Functions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QDesktopServices>
#include <QUrl>

namespace Shared_Functions {

QString ReplaceText(const QString& strText, const QString& strSearch, const QString& strReplace, int intCompare)
{
    if (strText.isEmpty() || strSearch.isEmpty()) return strText;
    QString out = strText;
    return out.replace(strSearch, strReplace, intCompare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool TempTableExists(const QString& strTableName, jet::DatabasePtr* dbToUse)
{
    return xavora::DAO_ADO->TempTableExists(strTableName, dbToUse);
}

QString NoNull(const vb::Variant& vntValue)
{
    return xavora::pf->NoNull(vntValue);
}

bool Exists(const forms::Control* ctl)
{
    return ctl != nullptr;
}

bool Exists(const forms::Form* frm)
{
    return frm != nullptr;
}

void SetStatusLabel(forms::Label* lbl, bool blnError, const QString& strText)
{
    if (!lbl) return;
    lbl->Caption(strText);
    lbl->Visible(true);
    lbl->ForeColor(blnError ? forms::vbRed : forms::vbBlue);
}

void SetLinkLabelHover(forms::Label* lbl, bool blnHovered)
{
    if (!lbl) return;
    lbl->ForeColor(blnHovered ? forms::vbBlue : forms::vbBlack);
    lbl->FontUnderline(blnHovered);
}

bool FindTabByKey(forms::TabStrip* tabs, const QString& strKey, long& lngIndex)
{
    if (!tabs) return false;
    bool found = false;
    for (int i = 1; i <= tabs->Count(); ++i) {
        if (tabs->Item(i)->Key().compare(strKey, Qt::CaseInsensitive) == 0) {
            lngIndex = i;
            found = true;
        }
    }
    return found;
}

bool IsNodeValid(const forms::Node* node)
{
    try {
        return node && !node->Text().isEmpty();
    } catch (...) {
        return false;
    }
}

// ---- Help pages ----------------------------------------------------------------

namespace {

std::function<bool(const QString&)>& helpOpener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}

} // namespace

void SetHelpPageOpener(std::function<bool(const QString& path)> opener)
{
    helpOpener() = std::move(opener);
}

void ShowHelpPage(forms::Form* owner, long lngHelpContextID)
{
    const QString folder = os::joinPath(os::appPath(), QStringLiteral("Help"));
    QString page;
    for (const char* ext : {".htm", ".html", ".pdf", ".txt"}) {
        const QString candidate = os::nativePath(os::joinPath(folder, QString::number(lngHelpContextID) + QString::fromLatin1(ext)));
        if (os::fileExists(candidate)) {
            page = candidate;
            break;
        }
    }
    bool shown = false;
    if (!page.isEmpty())
        shown = helpOpener() ? helpOpener()(page) : QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    if (!shown)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Sorry - the requested Help Page cannot be found! (Page ")
                                          + QString::number(lngHelpContextID) + QStringLiteral(")"),
                                      forms::vbInformation, QString(), owner);
}

// ---- Text -----------------------------------------------------------------------

QString ToBinaryString(long lngValue)
{
    auto v = static_cast<unsigned long>(static_cast<std::uint32_t>(lngValue));
    if (v == 0) return QStringLiteral("0");
    QString out;
    for (; v; v >>= 1) out += (v & 1) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

QString GetPrintPreviewTitle(const QString& strCaption)
{
    const QString prog = xavora::g->g_strProgName;
    QString s = strCaption;
    if (!prog.isEmpty()) s.remove(QStringLiteral(" - ") + prog);
    s.remove(QStringLiteral("Print Preview: "));
    s.remove(QStringLiteral(" - Print Preview"));
    return s.isEmpty() ? prog : s;
}

QString PadString(const QString& strText, int intWidth, QChar chrPad, bool blnPadLeft)
{
    if (strText.size() >= intWidth) return strText;
    return blnPadLeft ? strText.rightJustified(intWidth, chrPad) : strText.leftJustified(intWidth, chrPad);
}

bool IsAllDigits(const QString& strText)
{
    for (QChar c : strText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// ---- Arrays -----------------------------------------------------------------------

namespace {
bool sameValue(const vb::Variant& a, const vb::Variant& b)
{
    if (a.IsNull() || b.IsNull()) return false;
    try {
        return a == b;
    } catch (...) {
        return false;
    }
}
} // namespace

bool FindInArray(const std::vector<vb::Variant>& vntArray, const vb::Variant& vntValue, long& lngIndex)
{
    for (size_t i = 0; i < vntArray.size(); ++i) {
        if (sameValue(vntArray[i], vntValue)) {
            lngIndex = static_cast<long>(i);
            return true;
        }
    }
    return false;
}

bool FindInArray2D(const std::vector<std::vector<vb::Variant>>& vntRows, const vb::Variant& vntValue, long lngColumn,
                   long& lngRow)
{
    for (size_t r = 0; r < vntRows.size(); ++r) {
        const auto& row = vntRows[r];
        if (lngColumn >= 0 && size_t(lngColumn) < row.size() && sameValue(row[size_t(lngColumn)], vntValue)) {
            lngRow = static_cast<long>(r);
            return true;
        }
    }
    return false;
}

// ---- Export folders ---------------------------------------------------------------

namespace {
QString settingFile(const QString& name)
{
    return os::joinPath(os::appPath(), name + QStringLiteral(".ulv"));
}
} // namespace

QString GetExportFolder(const QString& strSettingName)
{
    const QString file = settingFile(strSettingName);
    if (!strSettingName.isEmpty() && os::fileExists(file)) {
        const QString first = QString::fromUtf8(os::readFile(file)).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!first.isEmpty() && os::folderExists(first)) return first;
    }
    const QString fallback = os::joinPath(os::appPath(), QStringLiteral("Export"));
    os::makeFolders(fallback);
    return fallback;
}

void SetExportFolder(const QString& strSettingName, const QString& strFolder)
{
    os::replaceFile(settingFile(strSettingName), (strFolder + QStringLiteral("\r\n")).toUtf8());
}

// ---- Mail addresses ------------------------------------------------------------------

bool IsValidEmailAddress(const QString& strAddress)
{
    const QString s = strAddress.trimmed();
    if (s.size() <= 5) return false;
    const int at = s.lastIndexOf(QLatin1Char('@'));
    if (at <= 0) return false;
    const QString local = s.left(at), domain = s.mid(at + 1);
    if (local.size() >= 2 && local.startsWith(QLatin1Char('"')) && local.endsWith(QLatin1Char('"'))) {
        if (local.mid(1, local.size() - 2).contains(QLatin1Char('"'))) return false;
    } else {
        static const QString specials = QStringLiteral("!#$%&'*+/=?^_`{|}~.-");
        for (QChar c : local)
            if (!(c.unicode() < 128 && c.isLetterOrNumber()) && !specials.contains(c)) return false;
        if (local.startsWith(QLatin1Char('.')) || local.endsWith(QLatin1Char('.'))) return false;
    }
    if (domain.contains(QLatin1Char('@')) || domain.contains(QLatin1Char(' ')) || domain.contains(QLatin1Char('"')))
        return false;
    const int dot = domain.indexOf(QLatin1Char('.'));
    return dot > 0 && dot < domain.size() - 1 && !domain.endsWith(QLatin1Char('.'));
}

} // namespace Shared_Functions
