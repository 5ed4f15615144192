/*
 * Controls what a text box accepts and how it shows numbers, according to its use code. Client
 * hooks the key filter onto the box, Use picks the code, and both the filter and the Text setter
 * read the code through numeric and decimals. The filter judges typed keys one at a time, while
 * the Text setter formats a whole value. Enabled also sets the resting colour and the bold look.
 */
#include "app/ui/UlvTextBox.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Colors.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace {
// Expects capitals. C or Q may carry one digit, the number of decimals: "C3" passes, "C12" does
// not.
bool validUse(const QString& code)
{
    if (code.isEmpty() || code == QLatin1String("T") || code == QLatin1String("R")
        || code == QLatin1String("C") || code == QLatin1String("Q"))
        return true;
    return code.size() == 2 && (code[0] == QLatin1Char('C') || code[0] == QLatin1Char('Q'))
           && code[1].isDigit();
}
} // namespace

void UlvTextBox::Client(forms::TextBox* box)
{
    m_box = box;
    attach(box, true, true);
    if (!box)
        return;
    m_restColour = box->Enabled() ? forms::vbWindowBackground : forms::vbButtonFace;
    // The key comes by reference after the earlier handler has run, so the filter works on what
    // that handler left. A key already set to 0 stays 0.
    chain(box->KeyPress, [this](int& KeyAscii) {
        if (KeyAscii != 13)
            KeyAscii = FilterKey(KeyAscii);
    });
}

void UlvTextBox::Use(const QString& code)
{
    const QString upper = code.toUpper();
    if (!validUse(upper)) {
        ErrorHandling::ShowErrorAndEnd(5, QStringLiteral("Error Setting Use of ") + (m_box ? m_box->Name() : QString()));
        return;
    }
    m_use = upper;
}

bool UlvTextBox::numeric() const
{
    return m_use.startsWith(QLatin1Char('C')) || m_use.startsWith(QLatin1Char('Q'));
}

// -1 means no limit on decimals. Plain "C" is tested first because its empty remainder would
// convert to 0 instead of 2.
int UlvTextBox::decimals() const
{
    if (m_use == QLatin1String("C"))
        return 2;
    if (m_use == QLatin1String("Q"))
        return -1;
    if (numeric())
        return m_use.mid(1).toInt();
    return -1;
}

// Returns the key to let through, or 0 to swallow it.
int UlvTextBox::FilterKey(int keyAscii) const
{
    if (keyAscii < 32)
        return keyAscii;   // control keys: backspace, copy, paste ...
    const QChar ch(keyAscii);
    if (!numeric()) {
        if ((m_capsOnly || m_use == QLatin1String("R")) && ch.isLetter())
            return ch.toUpper().unicode();
        return keyAscii;
    }
    if (!m_box)
        return keyAscii;
    // The text as it would be after the key replaced the selection.
    const QString text = m_box->Text();
    const int start = m_box->SelStart();
    const int length = m_box->SelLength();
    const QString before = text.left(start);
    const QString after = text.mid(start + length);
    const QString rest = before + after;
    // A minus is taken only at the very start, and only if no other minus remains once the
    // selection is replaced.
    if (ch == QLatin1Char('-'))
        return start == 0 && !after.startsWith(QLatin1Char('-')) && !rest.contains(QLatin1Char('-')) ? keyAscii : 0;
    if (ch == QLatin1Char('.')) {
        if (decimals() == 0 || rest.contains(QLatin1Char('.')))
            return 0;
        // A point typed inside a number turns the digits after it into decimals. With two allowed,
        // a point after the 1 of "1234" would leave three, so it is refused.
        if (decimals() > 0 && after.size() > decimals())
            return 0;
        return keyAscii;
    }
    if (!ch.isDigit())
        return 0;
    // Counts the decimals on both sides of the caret. With two allowed, "12.3" takes another digit
    // at its end and "12.34" does not; digits before the point are not limited.
    const int point = before.indexOf(QLatin1Char('.'));
    if (point >= 0 && decimals() >= 0 && (before.size() - point - 1) + after.size() >= decimals())
        return 0;
    if (point < 0 && after.startsWith(QLatin1Char('-')))
        return 0;   // nothing before the sign
    return keyAscii;
}

void UlvTextBox::Text(const QString& v)
{
    if (!m_box)
        return;
    // Blank or non-numeric text goes in as it stands, since CDbl would fail on it.
    if (!numeric() || v.trimmed().isEmpty() || !vb::IsNumeric(vb::Variant(v))) {
        m_box->Text(v);
        return;
    }
    const int d = decimals();
    QString pattern;
    if (d < 0)
        pattern = xavora::g && !xavora::g->strQtyFormat.isEmpty() ? xavora::g->strQtyFormat
                                                                  : QStringLiteral("0.####");
    else
        pattern = d == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, QLatin1Char('0'));
    // With "0.####" the value 5 comes out as "5.", so the bare point is cut off. With two decimals
    // the pattern is "0.00" and 5 shows as "5.00".
    QString shown = vb::Format(vb::Variant(vb::CDbl(vb::Variant(v))), pattern);
    if (shown.endsWith(QLatin1Char('.')))
        shown.chop(1);
    m_box->Text(shown);
}

QString UlvTextBox::Text() const { return m_box ? m_box->Text() : QString(); }

bool UlvTextBox::Enabled() const { return m_box && m_box->Enabled(); }

void UlvTextBox::Enabled(bool v)
{
    if (!m_box)
        return;
    m_box->Enabled(v);
    if (v) {
        if (m_liteShown) {
            m_box->FontBold(m_boldBeforeLite);
            m_liteShown = false;
        }
        setRestColour(forms::vbWindowBackground);
    } else if (m_liteDisabled) {
        // The box's own bold setting is saved once per disabled spell; disabling twice would
        // otherwise save the bold set here.
        if (!m_liteShown) {
            m_boldBeforeLite = m_box->FontBold();
            m_liteShown = true;
        }
        m_box->FontBold(true);
        setRestColour(forms::RGB(239, 239, 239));
    } else {
        setRestColour(forms::vbButtonFace);
    }
}

// The link to the box is made only in this call, so Client has to come first.
void UlvTextBox::UpDnBubby(forms::UpDown* upDown)
{
    m_upDown = upDown;
    if (upDown && m_box)
        upDown->BuddyControl(m_box);
}
