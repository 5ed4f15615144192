/*
 * Writes laid-out pages as PDF, .xlsx, RTF or plain text, and a flex grid as .xlsx or CSV. The PDF
 * replays the page's own drawing; the other page exports read just the text items, through
 * PageTextRows, which rebuilds lines from the items' positions. Its rows hold pointers into the
 * pages, so the pages must stay alive and unchanged while the rows are in use. The Report
 * overloads pass on the report's pages, and failures end in fileError, which raises and does not
 * return.
 */
#include "platform/report/Exports.h"

#include "platform/forms/grid/FlexGridCsv.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Report.h"
#include "platform/report/Twips.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <xlsxwriter.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <set>

namespace report {

namespace {

[[noreturn]] void fileError(const QString& source, const QString& fileName)
{
    vb::Raise(75, source, QStringLiteral("Path/File access error: %1").arg(fileName));
}

void writeBytes(const QString& source, const QString& fileName, const QByteArray& bytes)
{
    // Replaces what the file held before. A write that takes fewer bytes than it was given counts
    // as a failure too.
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fileError(source, fileName);
}

// A text the page shows: drawing keeps a text inside its item's rectangle,
// so an item without width or height shows nothing.
bool isTextItem(const PageItem& it)
{
    return (it.kind == ItemKind::Text || it.kind == ItemKind::RichText) && it.rect.width() > 0 &&
           it.rect.height() > 0 && !it.text.trimmed().isEmpty();
}

// A number when the whole text reads as one (as a spreadsheet would take it);
// a code with leading zeros ("0012") stays a text, so that it keeps them.
bool asNumber(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The sign is set aside so that "-0012" stays a text like "0012". "0" and "0.5" pass, because
    // no digit follows their leading zero.
    const QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    if (digits.size() > 1 && digits[0] == QLatin1Char('0') && digits[1].isDigit())
        return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

std::vector<std::vector<const PageItem*>> PageTextRows(const Page& page, bool withHeadings, bool withFooter)
{
    std::vector<const PageItem*> items;
    for (const PageItem& it : page.items())
        if (isTextItem(it) && (withHeadings || it.part != PagePart::Heading) &&
            (withFooter || it.part != PagePart::Footer))
            items.push_back(&it);
    // The grouping below compares each item just with the latest row, so the items must come in
    // order of their tops.
    std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    std::vector<std::vector<const PageItem*>> rows;
    int rowTop = 0;
    for (const PageItem* it : items) {
        // Half the item's height, held between 60 and 120 twips, so that a tall box doesn't
        // swallow the lines beneath it. With a row top of 1000 and an item 200 high the tolerance
        // is 100: a top of 1090 joins the row, 1110 starts a new one. rowTop stays that of the
        // row's first item, so a row can't creep down the page.
        const int tolerance = std::max(60, std::min(it->rect.height(), 240) / 2);
        if (rows.empty() || it->rect.top() - rowTop > tolerance) {
            rows.emplace_back();
            rowTop = it->rect.top();
        }
        rows.back().push_back(it);
    }
    // Items in one row may differ slightly in top, and the first sort put the higher one first
    // even when it stands further right. This puts the row into reading order.
    for (auto& r : rows)
        std::stable_sort(r.begin(), r.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    return rows;
}

// ---------------------------------------------------------------------------

void PdfExport::Export(const std::vector<Page>& pages) const
{
    const QString src = QStringLiteral("PdfExport.Export");
    if (FileName.isEmpty())
        fileError(src, FileName);
    QPdfWriter writer(FileName);
    // At this resolution one painter unit is one twip, so the pages paint without scaling.
    writer.setResolution(TwipsPerInch);
    writer.setCreator(QStringLiteral("Xavora"));
    auto pageSize = [](const Page& p) {
        return QPageSize(QSizeF(p.Width() / double(TwipsPerInch), p.Height() / double(TwipsPerInch)),
                         QPageSize::Inch, QString(), QPageSize::ExactMatch);
    };
    // The painter opens the first page in begin(), so its size has to be set before that. Later
    // pages likewise set their size before newPage().
    if (!pages.empty())
        writer.setPageSize(pageSize(pages.front()));
    // Without margins the painter's origin is the corner of the paper, which item rectangles are
    // measured from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        fileError(src, FileName);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(pages[i]));
            writer.newPage();
        }
        pages[i].paint(painter);
    }
    if (!painter.end())
        fileError(src, FileName);
    if (!QFile::exists(FileName))
        fileError(src, FileName);
}

void PdfExport::Export(const Report& report) const { Export(report.Pages()); }

// ---------------------------------------------------------------------------

void XlsExport::Export(const std::vector<Page>& pages) const
{
    const QString src = QStringLiteral("XlsExport.Export");
    if (FileName.isEmpty())
        fileError(src, FileName);
    // The lines of the document: every page's body, the headings of the
    // first page only.
    std::vector<std::vector<const PageItem*>> lines;
    // Headings are taken when i is 0, footers not at all. Moving a line moves just its pointers;
    // the items stay in their pages.
    for (size_t i = 0; i < pages.size(); ++i)
        for (auto& line : PageTextRows(pages[i], i == 0, false))
            lines.push_back(std::move(line));
    // One column for each distinct left edge of the lines that hold several
    // texts (the table's columns), so that the columns line up from page to
    // page; a text alone on its line (a title, a note) goes to the column it
    // starts in, and makes no column of its own.
    std::set<int> lefts;
    for (const auto& line : lines)
        if (line.size() > 1)
            for (const PageItem* it : line)
                lefts.insert(it->rect.left());
    // When no line holds two texts there is no table to take columns from, so each distinct left
    // edge makes a column.
    if (lefts.empty())
        for (const auto& line : lines)
            for (const PageItem* it : line)
                lefts.insert(it->rect.left());
    // The column is the last known edge at or before the text. With edges 720, 2880 and 5760, a
    // left of 2880 or 3000 gives column 1, and a left of 500, before the first edge, gives column
    // 0.
    auto colOf = [&lefts](int left) {
        auto after = lefts.upper_bound(left);
        return after == lefts.begin() ? lxw_col_t(0) : lxw_col_t(std::distance(lefts.begin(), after) - 1);
    };

    const QByteArray path = FileName.toLocal8Bit();
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        fileError(src, FileName);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_row_t row = 0;
    for (const auto& line : lines) {
        for (const PageItem* it : line) {
            const lxw_col_t col = colOf(it->rect.left());
            lxw_format* fmt = it->font.bold() ? bold : nullptr;
            double number = 0;
            if (asNumber(it->text, number)) {
                worksheet_write_number(ws, row, col, number, fmt);
            } else {
                // The library takes UTF-8, while the path above is in the local 8-bit encoding.
                const QByteArray text = it->text.toUtf8();
                worksheet_write_string(ws, row, col, text.constData(), fmt);
            }
        }
        // The row number runs on across pages, so the sheet has no gap where a page ends.
        ++row;
    }
    // Closing is what writes the file, so a path that can't be written shows up here and not at
    // workbook_new. It also frees the workbook with its sheet and formats; none of them may be
    // used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR)
        fileError(src, FileName);
}

void XlsExport::Export(const Report& report) const { Export(report.Pages()); }

void ExportGridToXlsx(const forms::FlexGridModel& grid, const QString& fileName, const QString& sheetName)
{
    const QString src = QStringLiteral("ExportGridToXlsx");
    if (fileName.isEmpty())
        fileError(src, fileName);
    const QByteArray path = fileName.toLocal8Bit();
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        fileError(src, fileName);
    // Excel allows 31 characters in a sheet name. The cut comes before the encoding, so that it
    // counts characters and not bytes. An empty name leaves the naming to the library.
    const QByteArray sheet = sheetName.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.isEmpty() ? nullptr : sheet.constData());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    for (long r = 0; r < grid.Rows(); ++r) {
        // Counts the shown columns only: with grid column 1 hidden, grid column 2 lands in sheet
        // column 1. Rows keep their grid numbers.
        lxw_col_t out = 0;
        for (long c = 0; c < grid.Cols(); ++c) {
            if (grid.ColWidth(c) == 0)
                continue;
            const QString& text = grid.TextMatrix(r, c);
            lxw_format* fmt = (r < grid.FixedRows() || grid.cellFormat(r, c).bold == 1) ? bold : nullptr;
            double number = 0;
            // An empty cell is not written, but out still moves on below, so the cells to its
            // right keep their columns. Fixed rows skip the number test, so a heading "2024" stays
            // a text.
            if (text.isEmpty()) {
                // nothing to write
            } else if (r >= grid.FixedRows() && asNumber(text, number)) {
                worksheet_write_number(ws, lxw_row_t(r), out, number, fmt);
            } else {
                const QByteArray t = text.toUtf8();
                worksheet_write_string(ws, lxw_row_t(r), out, t.constData(), fmt);
            }
            ++out;
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        fileError(src, fileName);
}

void ExportGridToCsv(const forms::FlexGridModel& grid, const QString& fileName)
{
    writeBytes(QStringLiteral("ExportGridToCsv"), fileName, vb::ToCp1252(forms::FlexGridToCsv(grid)));
}

// ---------------------------------------------------------------------------

static QString rtfEscape(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        // These three characters are RTF syntax; unescaped, a brace in a text would open or close
        // a group and upset the rest of the document.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (ch == QLatin1Char('\n')) {
            out += QLatin1String("\\line ");
        } else if (ch == QLatin1Char('\r')) {
            // CR LF pairs become one line break
        } else if (ch == QLatin1Char('\t')) {
            out += QLatin1String("\\tab ");
        } else if (u < 0x80) {
            out += ch;
        } else {
            // The character itself, and for a reader that takes only the code
            // page its byte there ("?" for one the code page lacks).
            const QByteArray byte = vb::ToCp1252(QString(ch));
            const unsigned char b = byte.isEmpty() ? '?' : static_cast<unsigned char>(byte.at(0));
            out += QStringLiteral("\\u%1").arg(short(u));
            out += b < 0x80 ? QString(QLatin1Char(char(b))) : QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

void RtfExport::Export(const std::vector<Page>& pages) const
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fswiss Arial;}}\r\n");
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            rtf += QStringLiteral("\\page\r\n");
        for (const auto& line : PageTextRows(pages[i])) {
            // Each line starts from reset paragraph and character settings, so nothing carries
            // over from the line before. \fs counts half points, so 20 is 10 point.
            rtf += QStringLiteral("\\pard\\plain\\f0\\fs20 ");
            bool firstItem = true;
            for (const PageItem* it : line) {
                if (!firstItem)
                    rtf += QStringLiteral("\\tab ");
                firstItem = false;
                QString text = rtfEscape(it->text);
                // The braces limit the bold to this one text.
                if (it->font.bold())
                    text = QStringLiteral("{\\b ") + text + QLatin1Char('}');
                rtf += text;
            }
            rtf += QStringLiteral("\\par\r\n");
        }
    }
    rtf += QStringLiteral("}\r\n");
    // Characters outside ASCII were turned into escapes above, so the conversion to the code page
    // loses nothing.
    writeBytes(QStringLiteral("RtfExport.Export"), FileName, vb::ToCp1252(rtf));
}

void RtfExport::Export(const Report& report) const { Export(report.Pages()); }

void TextExport::Export(const std::vector<Page>& pages) const
{
    // Keeps the divisions below from dividing by zero when CharWidth is 0 or less.
    const int cw = std::max(1, CharWidth);
    QString out;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out += QChar(0x0C);
        // The page's leftmost text becomes column 0. The test is the one PageTextRows uses, so no
        // listed text lies left of it and col starts at 0 or more; INT_MAX remains only when the
        // page has no lines to write.
        int leftmost = INT_MAX;
        for (const PageItem& it : pages[i].items())
            if (isTextItem(it))
                leftmost = std::min(leftmost, it.rect.left());
        for (const auto& line : PageTextRows(pages[i])) {
            QString text;
            for (const PageItem* it : line) {
                QString t = it->text;
                // CR LF goes first so that it becomes one space. A text of several lines thus
                // stays on its row.
                t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
                // With leftmost 720, cw 120 and an item at 3120 that is 1200 wide, the text starts
                // at column 20 and has 10 characters of room. "12.50" then goes to column 25 when
                // right aligned and to 22 when centred. A text longer than its room isn't shifted.
                int col = (it->rect.left() - leftmost) / cw;
                const int width = std::max(1, it->rect.width() / cw);
                if (it->alignment == 1)
                    col += std::max(0, width - int(t.size()));
                else if (it->alignment == 2)
                    col += std::max(0, (width - int(t.size())) / 2);
                // Where the earlier texts already reach this column, one space keeps the two
                // apart, and the rest of the line moves right.
                if (text.size() < col)
                    text += QString(col - text.size(), QLatin1Char(' '));
                else if (!text.isEmpty())
                    text += QLatin1Char(' ');
                text += t;
            }
            out += text + QStringLiteral("\r\n");
        }
    }
    writeBytes(QStringLiteral("TextExport.Export"), FileName, vb::ToCp1252(out));
}

void TextExport::Export(const Report& report) const { Export(report.Pages()); }

} // namespace report
