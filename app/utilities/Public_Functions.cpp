// Public_Functions: activation handlers, controls and keys, status texts,
// text formats, spool files, the backup reminder and the drill-down array.
#include "app/utilities/Public_Functions.h"

#include "app/Globals.h"
#include "app/utilities/RegistryAccess.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace Public_Functions {

// ---- Activation -------------------------------------------------------------

void IntroWindowProc(bool blnActive)
{
    xavora::g->g_blnIntroFormIsActive = blnActive;
}

void SelectWindowProc(bool)
{
    // Nothing of its own: the form's own handlers run on.
}

namespace {

bool hookActivation(forms::Form* frm, void (*proc)(bool))
{
    if (!frm) return false;
    auto oldActivate = frm->Activate;
    auto oldDeactivate = frm->Deactivate;
    frm->Activate = [proc, oldActivate] {
        proc(true);
        if (oldActivate) oldActivate();
    };
    frm->Deactivate = [proc, oldDeactivate] {
        proc(false);
        if (oldDeactivate) oldDeactivate();
    };
    return true;
}

} // namespace

bool HookIntroWindow(forms::Form* frmIntro)
{
    const bool ok = hookActivation(frmIntro, &IntroWindowProc);
    xavora::g->g_IntroOldMessageHandler = ok ? 1 : 0;
    return ok;
}

bool HookSelectWindow(forms::Form* frm)
{
    const bool ok = hookActivation(frm, &SelectWindowProc);
    xavora::g->g_SelIntroOldMessageHandler = ok ? 1 : 0;
    return ok;
}

// ---- Controls and keys --------------------------------------------------------

void SetTextQuiet(forms::Control* ctlIn, const QString& strText)
{
    if (!ctlIn) return;
    auto* txt = dynamic_cast<forms::TextBox*>(ctlIn);
    auto* cbo = dynamic_cast<forms::ComboBox*>(ctlIn);
    if (!txt && !cbo) return;
    auto& g = *xavora::g;
    const bool old = g.blnIgnoreClick;
    g.blnIgnoreClick = true;
    try {
        if (txt) txt->Text(strText.trimmed());
        else cbo->Text(strText.trimmed());
    } catch (...) {
        g.blnIgnoreClick = old;
        throw;
    }
    g.blnIgnoreClick = false;
    forms::Form* frm = ctlIn->Parent();
    const bool active = frm && frm->Visible() && frm->ActiveControl() == ctlIn;
    if (txt) {
        txt->SelStart(0);
        txt->SelLength(active ? static_cast<int>(txt->Text().size()) : 0);
    } else if (cbo->Style() != 2) {
        cbo->SelStart(0);
        cbo->SelLength(active ? static_cast<int>(cbo->Text().size()) : 0);
    }
}

namespace {

// The key code of a braced key name ("TAB", "DOWN", "F1" ...), 0 when unknown.
int namedKey(const QString& name)
{
    const QString n = name.toUpper();
    static const QList<QPair<QString, int>> names = {
        {QStringLiteral("TAB"), forms::vbKeyTab},      {QStringLiteral("ENTER"), forms::vbKeyReturn},
        {QStringLiteral("DOWN"), forms::vbKeyDown},    {QStringLiteral("UP"), forms::vbKeyUp},
        {QStringLiteral("LEFT"), forms::vbKeyLeft},    {QStringLiteral("RIGHT"), forms::vbKeyRight},
        {QStringLiteral("ESC"), forms::vbKeyEscape},   {QStringLiteral("ESCAPE"), forms::vbKeyEscape},
        {QStringLiteral("HOME"), forms::vbKeyHome},    {QStringLiteral("END"), forms::vbKeyEnd},
        {QStringLiteral("BACKSPACE"), forms::vbKeyBack}, {QStringLiteral("BS"), forms::vbKeyBack},
        {QStringLiteral("DELETE"), forms::vbKeyDelete}, {QStringLiteral("DEL"), forms::vbKeyDelete},
        {QStringLiteral("PGUP"), forms::vbKeyPageUp},  {QStringLiteral("PGDN"), forms::vbKeyPageDown},
    };
    for (const auto& p : names)
        if (p.first == n) return p.second;
    static const QRegularExpression fkey(QStringLiteral("^F([1-9]|1[0-6])$"));
    const auto m = fkey.match(n);
    if (m.hasMatch()) return forms::vbKeyF1 + m.captured(1).toInt() - 1;
    return 0;
}

void sendKey(int qtKey, const QString& text, bool wait)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QPointer<QWidget> guard(target);
    auto* press = new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    auto* release = new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    if (wait) {
        QCoreApplication::sendEvent(target, press);
        delete press;
        if (guard) QCoreApplication::sendEvent(target, release);
        delete release;
    } else {
        QCoreApplication::postEvent(target, press);
        QCoreApplication::postEvent(target, release);
    }
}

} // namespace

void DoSendKeys(const QString& strKeys, bool blnWait)
{
    for (int i = 0; i < strKeys.size(); ++i) {
        const QChar c = strKeys.at(i);
        if (c == QLatin1Char('{')) {
            const int close = strKeys.indexOf(QLatin1Char('}'), i + 2);
            if (close > i) {
                const QString name = strKeys.mid(i + 1, close - i - 1);
                const int code = namedKey(name);
                if (code) sendKey(forms::QtKeyFromKeyCode(code), code == forms::vbKeyTab ? QStringLiteral("\t") : QString(), blnWait);
                else if (name.size() == 1) sendKey(QKeySequence(name).isEmpty() ? 0 : QKeySequence(name)[0].key(), name, blnWait);
                i = close;
                continue;
            }
        }
        if (c == QLatin1Char('~')) {
            sendKey(Qt::Key_Return, QStringLiteral("\r"), blnWait);
            continue;
        }
        const QKeySequence seq(QString(c.toUpper()));
        sendKey(seq.isEmpty() ? 0 : seq[0].key(), QString(c), blnWait);
    }
}

// ---- Status texts -------------------------------------------------------------

QString GetAnimalStatusText(const QString& strStatus)
{
    const QString s = strStatus;
    if (s == QLatin1String("A")) return QStringLiteral("ALIVE");
    if (s == QLatin1String("F")) return QStringLiteral("OFF FARM");
    if (s == QLatin1String("S") || s == QLatin1String("Y")) return QStringLiteral("SOLD");
    if (s == QLatin1String("D") || s == QLatin1String("Z")) return QStringLiteral("DEAD");
    if (s == QLatin1String("E")) return QStringLiteral("DELETED");
    if (s == QLatin1String("R")) return QStringLiteral("REFERENCE");
    if (s == QLatin1String("N")) return QStringLiteral("NO EARTAG");
    vb::Raise(10199, QStringLiteral("Animal Status."), s + QStringLiteral(" is not a valid animal status."));
}

QString GetCIDStatusText(const QString& strStatus)
{
    const QString s = strStatus;
    if (s.trimmed().isEmpty()) return QStringLiteral("Not Registered");
    if (s == QLatin1String("P")) return QStringLiteral("Passport");
    if (s == QLatin1String("C")) return QStringLiteral("CPP12");
    if (s == QLatin1String("1")) return QStringLiteral("First Claim");
    if (s == QLatin1String("2")) return QStringLiteral("Second Claim");
    if (s == QLatin1String("B")) return QStringLiteral("Bull Claim");
    if (s == QLatin1String("S")) return QStringLiteral("Suckler Claim");
    if (s == QLatin1String("W")) return QStringLiteral("Awaiting Passport");
    vb::Raise(10199, QStringLiteral("Animal CID Status."), s + QStringLiteral(" is not a valid CID status."));
}

// ---- Text formats ---------------------------------------------------------------

namespace {

// The masked text without its prompt characters and blanks.
QString withoutPrompts(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c != QLatin1Char('_') && !c.isSpace()) out += c;
    return out;
}

QString digitsOf(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit()) out += c;
    return out;
}

QString zeroPad(const QString& digits, int width)
{
    return digits.right(width).rightJustified(width, QLatin1Char('0'));
}

} // namespace

QString FormatCPHFromMask(const QString& strMasked)
{
    const QString s = withoutPrompts(strMasked);
    static const QRegularExpression seps(QStringLiteral("[/\\-]"));
    const QStringList parts = s.split(seps);
    if (digitsOf(s).isEmpty()) return QString();
    auto part = [&parts](int i) { return i < parts.size() ? digitsOf(parts[i]) : QString(); };
    QString out = zeroPad(part(0), 2) + QLatin1Char('/') + zeroPad(part(1), 3) + QLatin1Char('/') + zeroPad(part(2), 4);
    const QString suffix = part(3);
    if (!suffix.isEmpty()) out += QLatin1Char('-') + zeroPad(suffix, 2);
    return out;
}

QString FormatSortCode(const QString& strMasked)
{
    const QString s = withoutPrompts(strMasked);
    if (digitsOf(s).isEmpty()) return QString();
    const QStringList parts = s.split(QLatin1Char('-'));
    QStringList out;
    for (int i = 0; i < 3; ++i) out << zeroPad(i < parts.size() ? digitsOf(parts[i]) : QString(), 2);
    return out.join(QLatin1Char('-'));
}

QString FormatFourDigits(const QString& strIn, bool blnDigitsOnly)
{
    if (!blnDigitsOnly) return strIn.trimmed();
    return zeroPad(digitsOf(strIn), 4);
}

bool StripInvalidChars(QString& strText)
{
    static const QString allowed = QStringLiteral("$+=[]%'-_@~!(){}^#&`");
    QString kept;
    bool valid = true;
    for (QChar c : strText) {
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || allowed.contains(c);
        if (ok) kept += c;
        else valid = false;
    }
    if (!valid) strText = kept;
    return valid;
}

QString GetNumberFormat(int intDecimals)
{
    if (intDecimals <= 0) return QStringLiteral("###0");
    return QStringLiteral("###0.") + QString(intDecimals, QLatin1Char('0'));
}

double AmountFromText(const QString& strShown)
{
    QString t = strShown.trimmed();
    const QString symbol = xavora::g ? xavora::g->g_strCurSymbol.trimmed() : QString();
    if (!symbol.isEmpty()) t.remove(symbol);
    const vb::Variant v(t.trimmed());
    return vb::IsNumeric(v) && !t.trimmed().isEmpty() ? vb::CDbl(v) : vb::Val(t);
}

void SetMaskedText(forms::MaskEdBox& box, const QString& strValue)
{
    try {
        if (!strValue.isEmpty()) {
            box.Text(strValue);
            return;
        }
    } catch (const vb::Error&) {
    }
    // The mask's places: a literal, or a place the user types into.
    struct Place {
        bool typed;
        QChar literal;
    };
    std::vector<Place> places;
    const QString mask = box.Mask();
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) places.push_back({false, mask.at(++i)});
        else if (QStringLiteral("#9?Aa&C").contains(c)) places.push_back({true, QChar()});
        else places.push_back({false, c});
    }
    const QChar prompt = box.PromptChar().isEmpty() ? QLatin1Char('_') : box.PromptChar().at(0);
    QString shown;
    for (const Place& p : places) shown += p.typed ? prompt : p.literal;
    if (mask.isEmpty()) {
        box.Text(strValue);
        return;
    }
    std::size_t at = 0;
    for (const QChar c : strValue) {
        bool stepped = false;
        while (at < places.size() && !places[at].typed) {
            if (places[at].literal == c) {
                ++at;
                stepped = true;
                break;
            }
            ++at;
        }
        if (stepped) continue;
        if (at >= places.size()) break;
        QString next = shown;
        next[static_cast<qsizetype>(at)] = c;
        try {
            box.Text(next);
        } catch (const vb::Error&) {
            break;
        }
        shown = box.Text();
        ++at;
    }
    box.Text(shown);
}

// ---- Files and backups --------------------------------------------------------

void ClearSpoolOutFiles()
{
    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    os::makeFolders(spool, true);
    os::deleteMatching(os::joinPath(spool, QStringLiteral("*.OUT")), true);
}

namespace {
bool s_blnBackupSuppressed = false;
}

bool IsBackupDue(bool blnSuppress)
{
    if (blnSuppress || s_blnBackupSuppressed) {
        s_blnBackupSuppressed = blnSuppress;
        return false;
    }
    // The support office's own installations keep their backups elsewhere.
    if (xavora::g->g_blnUlvorOfficeUser) return false;
    const QString stored = RegistryAccess::RegGetData(QStringLiteral("BackupLastDate"), RegistryAccess::HKEY_LOCAL_MACHINE);
    static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})\\s*$"));
    const auto m = dmy.match(stored);
    if (!m.hasMatch()) return true;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() <= 2) year += year < 30 ? 2000 : 1900;
    const vb::Date last = vb::DateSerial(year, m.captured(2).toInt(), m.captured(1).toInt());
    const long days = vb::DateDiff(QStringLiteral("d"), last, vb::Today());
    return days < 0 || days > 13;
}

// ---- The drill-down array --------------------------------------------------------

namespace {
std::vector<DrillDownEntry>& stack()
{
    static std::vector<DrillDownEntry> s;
    return s;
}
} // namespace

const std::vector<DrillDownEntry>& DrillDownStack()
{
    return stack();
}

void DrillDownAdd(const QString& strFormName, const QList<vb::Variant>& vntValues)
{
    if (vntValues.size() > kDrillDownValues - 1) vb::Raise(9, QStringLiteral("DrillDownAdd"));
    DrillDownEntry entry(kDrillDownValues + 1);
    entry[1] = vb::Variant(strFormName);
    for (int i = 0; i < vntValues.size(); ++i) entry[size_t(i) + 2] = vntValues[i];
    stack().push_back(std::move(entry));
}

void PopFormHistory()
{
    if (!stack().empty()) stack().pop_back();
}

} // namespace Public_Functions
