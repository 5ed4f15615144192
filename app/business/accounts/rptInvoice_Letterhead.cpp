// The printed accounts document's page parameters, the letterhead drawn for
// each page and its merge under the finished pages (see rptInvoice.h).
#include "app/business/accounts/rptInvoice.h"

#include "app/Globals.h"
#include "app/ui/frmMenusEntry.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Section.h"
#include "platform/vb/Rounding.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {

// A page parameter as a number: a number, or a text read as one; anything
// else counts as 0.
double invoiceParameterValue(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return 0;
    // Only values that pass this test reach CDbl, so a text such as "abc" gives 0 instead of a
    // failed conversion.
    if (!vb::IsNumeric(v)) return 0;
    return vb::CDbl(v);
}

QFont letterheadFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Text drawn as the letterhead draws it: its top at the position plus its
// own height, from left across width, aligned (0 left, 2 centred).
void letterheadText(report::Page& page, const QString& text, int left, int top, int width, int alignment)
{
    // The height is measured in the page's current font, so a caller sets page.Font before this
    // call. A text 240 high asked for at 1000 is drawn from 1240.
    const int h = page.TextHeight(text);
    page.DrawText(text, QRect(left, top + h, std::max(1, width), h), alignment);
}

} // namespace

// The result has 14 entries whatever the list's length: a short list is filled up with 0 and
// values past the fourteenth are ignored. Most entries turn from inches into twips, so 0.5 becomes
// 720.
std::array<long, 14> rptInvoice::ConvertParameters(const std::vector<vb::Variant>& values)
{
    std::array<long, 14> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        const double v = i < values.size() ? invoiceParameterValue(values[i]) : 0.0;
        // Position 10 is 0 whatever was given. Positions 0, 6 and 11 stay plain numbers:
        // drawLetterhead multiplies position 6 by 1440 itself, and position 11 is compared with 1.
        if (i == 10)
            out[i] = 0;
        else if (i == 0 || i == 6 || i == 11)
            out[i] = long(vb::RoundEven(v));
        else
            out[i] = long(vb::RoundEven(v * 1440.0));
    }
    return out;
}

QString rptInvoice::GraphicsFile(const QString& name)
{
    // Only a plain file name of the Graphics folder is read: no folder part,
    // no drive, nothing that climbs out of it.
    const QString plain = name.trimmed();
    // The name is tested before it is joined to the folder, because a separator or a drive colon
    // could make the joined path point elsewhere.
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..") ||
        plain.contains(QLatin1Char('\\')) || plain.contains(QLatin1Char('/')) || plain.contains(QLatin1Char(':')))
        return {};
    const QString path = os::nativePath(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("Graphics")), plain));
    const QFileInfo info(path);
    // A folder or a missing file gives an empty text, which drawPicture answers with the
    // placeholder picture.
    return info.isFile() ? info.absoluteFilePath() : QString();
}

void rptInvoice::readPageParameters()
{
    report::Report& r = Report();
    r.ReportHeader().Height = 0;
    std::vector<vb::Variant> list;
    // InvParams alone decides the source. Once it was called, the pictures come from the caller
    // too, even when their names are empty; without it, names given through Header and Footer are
    // not used.
    if (m_paramsGiven) {
        m_header = m_headerGiven;
        m_footer = m_footerGiven;
        list = m_paramsIn;
    } else {
        m_header = xavora::pf->GetParameterField(QStringLiteral("ACInvHeader"));
        m_footer = xavora::pf->GetParameterField(QStringLiteral("ACInvFooter"));
        QString stored;
        if (xavora::g_dbDataSet) {
            jet::RecordsetPtr rs =
                xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFInvoiceParams FROM Control"), jet::dbOpenSnapshot);
            // Without a data set or a Control row the text stays empty and all the parameters
            // become 0, which turns off the parts of the letterhead that need a position above 0.
            if (!rs->EOF_()) stored = vb::NzStr(rs->Fields(0).Value());
            rs->Close();
        }
        // An empty item between two commas still takes its place in the list, so the values after
        // it keep their positions.
        if (!stored.isEmpty())
            for (const QString& value : stored.split(QLatin1Char(','))) list.emplace_back(value.trimmed());
    }
    m_params = ConvertParameters(list);
    m_roundedBox = m_params[11] == 1;
    // This keeps the top of each page free for the letterhead; the rounded box starts 250 twips
    // below this height.
    r.PageHeader().Height = int(m_params[5]);
}

const report::Page* rptInvoice::Letterhead(int page) const
{
    // A lookup with find leaves the map unchanged for a page that has no letterhead.
    auto it = m_letterheads.find(page);
    return it == m_letterheads.end() ? nullptr : &it->second;
}

void rptInvoice::drawPicture(report::Page& page, const QString& name, int top) const
{
    QImage picture;
    const QString file = GraphicsFile(name);
    if (!file.isEmpty()) picture.load(file);
    // An unusable name and a file that does not load both end here. If the placeholder is empty as
    // well, nothing is drawn.
    if (picture.isNull()) picture = frmMenusPlaceholderPicture().toImage();
    if (picture.isNull()) return;
    // The picture's natural size in twips, times 4.8 over the screen's twips per pixel.
    constexpr double twipsPerPixel = 15;
    // The two twips factors cancel out, so a picture 100 pixels wide becomes 480 twips wide.
    const int width = int(vb::RoundEven(picture.width() * twipsPerPixel * 4.8 / twipsPerPixel));
    const int height = int(vb::RoundEven(picture.height() * twipsPerPixel * 4.8 / twipsPerPixel));
    report::PageItem item;
    item.kind = report::ItemKind::Image;
    item.name = QStringLiteral("picLetterhead");
    item.image = picture;
    item.sizeMode = 1;
    // Centred across the print width: 480 in 10000 starts at 4760.
    item.rect = QRect((Report().PrintWidth - width) / 2, top, width, height);
    page.add(std::move(item));
}

void rptInvoice::drawLetterhead()
{
    report::Report& r = Report();
    const int pageNo = r.PageNumber();
    const int printWidth = r.PrintWidth;
    auto found = m_letterheads.find(pageNo);
    // A page number met again starts from a copy of its stored letterhead, a new one from an empty
    // page.
    report::Page page = found != m_letterheads.end() ? found->second : report::Page(printWidth, r.PageSize().height());
    const std::array<long, 14>& p = m_params;

    // 1. The business's address, or 2. its header picture.
    if (m_header.isEmpty()) {
        page.Font = letterheadFont(15);
        if (p[1] > 0) {
            int y = int(p[1]);
            int n = 0;
            for (const QString& line : m_addressFrom) {
                // Blank lines take no space and are not counted, so the first line with text gets
                // the large font. With p[1] at 500 the lines are placed at 500, 1100, 1400 and so
                // on.
                if (line.trimmed().isEmpty()) continue;
                if (n == 1) {
                    y += 600;
                    page.Font = letterheadFont(10);
                } else if (n > 1) {
                    y += 300;
                }
                letterheadText(page, line, 0, y, printWidth, 2);
                ++n;
            }
        }
    } else {
        // Unlike the address, the header picture is drawn even when its position is 0.
        drawPicture(page, m_header, int(p[1]));
    }
    // 3. The footer picture.
    if (!m_footer.isEmpty() && p[13] > 0) drawPicture(page, m_footer, int(p[13]));
    // 4. The title.
    if (p[2] > 0) {
        page.Font = letterheadFont(15, true);
        letterheadText(page, m_title, 0, int(p[2]), printWidth, 2);
    }
    if (p[3] > 0) {
        // 5. Date and reference, their labels ending at 10040.
        page.Font = letterheadFont(10);
        const QString dateLabel = QStringLiteral("Date : ");
        // The label's width is taken off so that the value after it starts at 10040. A label 700
        // wide starts at 9340.
        int left = 10040 - page.TextWidth(dateLabel);
        letterheadText(page, dateLabel + m_date, left, int(p[3]), printWidth - left, 0);
        QString refLabel;
        if (m_kind == QLatin1String("Q"))
            refLabel = QStringLiteral("Quote Ref. :");
        else if (m_kind == QLatin1String("O") || m_kind == QLatin1String("G"))
            refLabel = m_title + QStringLiteral(" No. : ");
        else
            refLabel = QStringLiteral("Invoice No. : ");
        left = 10040 - page.TextWidth(refLabel);
        letterheadText(page, refLabel + m_invRef, left, int(p[3]) + 600, printWidth - left, 0);
        // 6. The recipient's address and VAT number.
        int y = int(p[3]) - 300;
        for (const QString& line : m_addressTo) {
            if (line.trimmed().isEmpty()) continue;
            // y starts one step above p[3], so the first line with text lands on p[3] itself.
            y += 300;
            letterheadText(page, line, int(p[4]), y, printWidth - int(p[4]), 0);
        }
        // Two steps below the last address line: with p[3] at 2000 and three lines, the last is at
        // 2600 and this at 3200. Without address lines it is at 2300.
        if (!m_supplierVATNo.isEmpty())
            letterheadText(page, QStringLiteral("VAT No. : ") + m_supplierVATNo, int(p[4]), y + 600,
                           printWidth - int(p[4]), 0);
    }
    // 7. The payment terms.
    const bool hasTerms = !m_terms.trimmed().isEmpty();
    if (p[7] < 1 && hasTerms) {
        forms::MsgBox(QStringLiteral("Terms cannot be printed as they have been switched off") + QStringLiteral("\r\r") +
                          QStringLiteral("You need to set their position in Configuration/Accounts Parameters/OfficeParameters"),
                      forms::vbInformation, xavora::g->g_strProgName);
    } else if (p[7] >= 1 && hasTerms) {
        page.Font = letterheadFont(10);
        // The terms keep the margin p[8] on both sides, and are drawn at p[7] itself, without the
        // shift by text height that letterheadText adds.
        page.DrawText(m_terms, QRect(int(p[8]), int(p[7]), std::max(1, printWidth - 2 * int(p[8])), 2000), 0);
    }
    // 8. The business's VAT number, on an invoice.
    if (p[9] > 0 && !isQuoteOrderOrGoods()) {
        page.Font = letterheadFont(10);
        letterheadText(page, QStringLiteral("VAT No. : ") + m_vatNumber, 0, int(p[9]), printWidth, 2);
    }
    // 9. The rounded box round the lines area.
    if (m_roundedBox) {
        report::PageItem box;
        box.kind = report::ItemKind::Custom;
        box.name = QStringLiteral("shpLinesBox");
        // With p[6] at 5 the box is 5 * 1440 - 250 = 6950 high; the lower limit stops a p[6] of 0
        // from giving a negative height.
        box.rect = QRect(r.PageSettings.LeftMargin, int(p[5]) + 250, 10820, std::max(0, int(p[6]) * 1440 - 250));
        // The function captures nothing, so it stays valid in the copies that DoOverlay makes of
        // this item.
        box.paint = [](QPainter& painter, const QRectF& rect) {
            painter.save();
            painter.setPen(QPen(Qt::black, 15));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(rect, 250, 250);
            painter.restore();
        };
        page.add(std::move(box));
    }
    // 10.
    m_letterheads.insert_or_assign(pageNo, std::move(page));
}

// Builds each page anew, letterhead items first and the printed items after them, so that the
// print lies on top. It belongs once after a run: a second call would add the letterheads to pages
// that already hold them.
void rptInvoice::DoOverlay()
{
    report::Report& r = Report();
    std::vector<report::Page> merged;
    merged.reserve(r.Pages().size());
    for (size_t i = 0; i < r.Pages().size(); ++i) {
        const report::Page& rendered = r.Pages()[i];
        report::Page page(rendered.Width(), rendered.Height());
        // Letterheads are kept by page number from 1, the finished pages by index from 0.
        if (const report::Page* head = Letterhead(int(i) + 1))
            for (const report::PageItem& it : head->items()) page.add(it);
        for (const report::PageItem& it : rendered.items()) page.add(it);
        merged.push_back(std::move(page));
    }
    // The pages are replaced only after the loop, which reads them by reference.
    r.Pages() = std::move(merged);
    if (Preview()) Preview()->setReport(&r);
}
