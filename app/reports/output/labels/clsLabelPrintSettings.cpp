// The data set's address-label layout: see clsLabelPrintSettings.h.
#include "app/reports/output/labels/clsLabelPrintSettings.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// An omitted argument holds Empty, so a zero or an empty string still counts as given and replaces
// the stored value.
bool given(const vb::Variant& v) { return !v.IsEmpty(); }

// A length or count as the stored text and the messages write it: plain
// decimal, no trailing zeros ("8.268", "11").
QString plain(double v) { return QString::number(v, 'g', 7); }

// True exactly for a value equal to the number 1 (the stored "1").
bool isOne(const vb::Variant& v)
{
    // Text such as "True" stops here. "-1" and "2" do convert, but they differ from 1 and so leave
    // the flag off as well.
    if (!vb::IsNumeric(v)) return false;
    try {
        return vb::CDbl(v) == 1.0;
    } catch (const vb::Error&) {
        // A value that fails to convert reads as off and does not end the whole load.
        return false;
    }
}

} // namespace

void clsLabelPrintSettings::clsLPSSetUpParams(
    const vb::Variant& TopMarginIn, const vb::Variant& LeftMarginIn, const vb::Variant& TopToTopIn,
    const vb::Variant& LabelHeightIn, const vb::Variant& LeftToLeftIn, const vb::Variant& LabelWidthIn,
    const vb::Variant& NoColsIn, const vb::Variant& NoRowsIn, const vb::Variant& UseLandscapeIn,
    const vb::Variant& PrintAsDefaultIn, const vb::Variant& FontNameIn, const vb::Variant& FontSizeIn,
    const vb::Variant& /*FontBoldIn: bold follows the style*/, const vb::Variant& FontStyleIn,
    const vb::Variant& PaperWidthIn, const vb::Variant& PaperHeightIn, const vb::Variant& PaperSizeIn,
    const vb::Variant& PrinterNameIn)
{
    // Error 91 is raised before any member changes when no data set is open.
    if (!xavora::g_dbDataSet) vb::Raise(91, QStringLiteral("clsLabelPrintSettings"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    // With no Control row the list is empty, and the first setting without an argument raises 9.
    // Otherwise n commas give n + 1 parts, empty ones included, so the positions stay aligned.
    const QStringList stored =
        rs->EOF_() ? QStringList() : vb::NzStr(rs->Fields(QStringLiteral("CFLabelParams")).Value()).split(QLatin1Char(','));
    rs->Close();

    // The argument is looked at first, so a short text matters only for positions whose argument
    // was left out. Parts beyond position 16 are ignored.
    auto pick = [&stored](const vb::Variant& arg, int position) {
        if (given(arg)) return arg;
        if (position >= stored.size())
            vb::Raise(9, QStringLiteral("clsLabelPrintSettings"), QStringLiteral("Subscript out of range"));
        return vb::Variant(stored[position]);
    };
    // The numbers are positions in the stored text, not the order of the parameters: TopMarginIn
    // comes first in the call but is position 5. Members are set one at a time, so an error part
    // way leaves the earlier ones already replaced.
    m_labelHeight = vb::CSng(pick(LabelHeightIn, 0));
    m_labelWidth = vb::CSng(pick(LabelWidthIn, 1));
    m_leftMargin = vb::CSng(pick(LeftMarginIn, 2));
    m_leftToLeft = vb::CSng(pick(LeftToLeftIn, 3));
    m_noCols = vb::CLng(pick(NoColsIn, 4));
    m_topMargin = vb::CSng(pick(TopMarginIn, 5));
    m_topToTop = vb::CSng(pick(TopToTopIn, 6));
    m_noRows = vb::CLng(pick(NoRowsIn, 7));
    m_useLandScape = isOne(pick(UseLandscapeIn, 8));
    m_printAsDefault = isOne(pick(PrintAsDefaultIn, 9));
    m_fontName = vb::CStr(pick(FontNameIn, 10));
    m_fontSize = vb::CLng(pick(FontSizeIn, 11));
    // Goes through the setter so that bold, italics and underline are decoded along with the
    // number.
    FontStyle(pick(FontStyleIn, 12));
    m_paperWidth = vb::CSng(pick(PaperWidthIn, 13));
    m_paperHeight = vb::CSng(pick(PaperHeightIn, 14));
    m_paperSize = vb::CLng(pick(PaperSizeIn, 15));
    m_printerName = vb::CStr(pick(PrinterNameIn, 16)).trimmed();
}

void clsLabelPrintSettings::FontStyle(const vb::Variant& v)
{
    m_fontStyle = vb::CLng(v);
    DecodeFontStyle();
}

void clsLabelPrintSettings::DecodeFontStyle()
{
    // The three flags are derived from the style: 6 is 4 + 2 and gives bold and italics, while 8
    // sets none of them. The full number stays in m_fontStyle and is what gets stored.
    m_fontBold = (m_fontStyle & 4) != 0;
    m_fontItalics = (m_fontStyle & 2) != 0;
    m_fontUnderline = (m_fontStyle & 1) != 0;
}

QString clsLabelPrintSettings::StoredText() const
{
    // The order here must match the positions clsLPSSetUpParams picks from. Seven significant
    // digits hide the rounding of a float: 8.268 held in single precision is written as "8.268"
    // again.
    QStringList parts{plain(m_labelHeight), plain(m_labelWidth),  plain(m_leftMargin),
                      plain(m_leftToLeft),  QString::number(m_noCols), plain(m_topMargin),
                      plain(m_topToTop),    QString::number(m_noRows), m_useLandScape ? QStringLiteral("1") : QStringLiteral("0"),
                      m_printAsDefault ? QStringLiteral("1") : QStringLiteral("0"),
                      m_fontName,           QString::number(m_fontSize), QString::number(m_fontStyle),
                      plain(m_paperWidth),  plain(m_paperHeight), QString::number(m_paperSize),
                      m_printerName};
    return parts.join(QLatin1Char(','));
}

bool clsLabelPrintSettings::SaveToControlFile()
{
    try {
        if (!xavora::g || !xavora::g->g_rsControl) return false;
        xavora::g->g_rsControl->Fields(QStringLiteral("CFLabelParams")).SetValue(vb::Variant(StoredText()));
        return true;
    } catch (...) {
        // Every failure ends up as False, so the caller has to test the result before committing
        // the edit.
        return false;
    }
}

// The paper's width and height are stored as for portrait. Landscape leaves them as they are and
// swaps the sides in the checks: across is held against the paper height, down against the paper
// width.
QString clsLabelPrintSettings::LabelValidationMessage() const
{
    // Every check runs (but the first); a later failure replaces an earlier
    // message.  Sums in single precision, as the settings hold them.
    const bool anyZero = m_topMargin <= 0 || m_leftMargin <= 0 || m_topToTop <= 0 || m_labelHeight <= 0 ||
                         m_leftToLeft <= 0 || m_labelWidth <= 0 || m_noCols <= 0 || m_noRows <= 0;
    // Each column counts with its full pitch, including the gap after the last one: 0.25 + 3 *
    // 2.625 = 8.125 fits a page 8.268 wide, while a pitch of 2.75 gives 8.5 and does not.
    const float across = m_leftMargin + float(m_noCols) * m_leftToLeft;
    const float down = m_topMargin + float(m_noRows) * m_topToTop;
    QString msg;
    if (!m_useLandScape) {
        if (anyZero) return QStringLiteral("Neither Number of columns, number of rows nor any margin may be set to Zero");
        // Equality passes: labels 1.5 high with a pitch of 1.5 simply touch each other.
        if (m_labelHeight > m_topToTop) msg = QStringLiteral("Label Height > Top to Top");
        if (m_labelWidth > m_leftToLeft) msg = QStringLiteral("Label Width > Left to Left");
        if (across > m_paperWidth)
            msg = QStringLiteral("Sum of Left Margin + Labels(Columns) is greater than page width (%1 inches)").arg(plain(m_paperWidth));
        if (m_topMargin > m_paperHeight)
            msg = QStringLiteral("Top Margin is greater than page height (%1 inches)").arg(plain(m_paperHeight));
        // Comes after the column sum, which a left margin this large also breaks, so the margin
        // itself is named.
        if (m_leftMargin > m_paperWidth)
            msg = QStringLiteral("Left Margin is greater than page width (%1 inches)").arg(plain(m_paperWidth));
        if (down > m_paperHeight)
            msg = QStringLiteral("Sum of Top Margin + Labels(Rows) is greater than page height (%1 inches)").arg(plain(m_paperHeight));
    } else {
        if (anyZero) return QStringLiteral("Neither number of columns, number of rows nor any margin may be set to Zero");
        if (m_labelHeight > m_topToTop) msg = QStringLiteral("Label Height > Top to Top");
        if (m_labelWidth > m_leftToLeft) msg = QStringLiteral("Label Width > Left to Left");
        if (across > m_paperHeight)
            msg = QStringLiteral("Left Margin + Labels(columns) is greater than page width (%1 inches)").arg(plain(m_paperHeight));
        if (m_leftMargin > m_paperHeight)
            msg = QStringLiteral("Left Margin is greater than page width (%1 inches)").arg(plain(m_paperHeight));
        if (m_topMargin > m_paperWidth)
            msg = QStringLiteral("Top Margin is greater than page height (%1 inches)").arg(plain(m_paperWidth));
        // As the last check it wins over the top margin's own message: a top margin of 9 with one
        // row of 1.5 gives 10.5 against 8.268, and the sum is reported.
        if (down > m_paperWidth)
            msg = QStringLiteral("Sum of Top Margin + Labels(Rows) is greater than page height (%1 inches)").arg(plain(m_paperWidth));
    }
    return msg;
}

bool clsLabelPrintSettings::LabelValidate()
{
    const QString msg = LabelValidationMessage();
    if (msg.isEmpty()) return true;
    forms::Beep();
    // Without the globals the title starts at the dash.
    const QString title = (xavora::g ? xavora::g->g_strProgName : QString()) + QStringLiteral(" - Label set up error");
    modResize::MsgBoxCenterOnForm(msg, forms::vbCritical, title);
    return false;
}
