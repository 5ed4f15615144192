/*
 * Copies a recordset into memory, works out columns for the chosen mode, and lays out a sheet with
 * either one animal or five animals to a printed row. Layout gives each control a numeric tag, and
 * the format handlers use that tag to decide what the control shows, so the tag numbering is
 * shared by both sides. While the report runs, fetching moves the position m_p and detail
 * formatting reads the animals from there. Feed quantities are added up during detail formatting
 * and reported in the group footer. Taking the recordset triggers the layout, so the mode, titles
 * and feed ID have to be set before it.
 */
#include "app/reports/output/designers/rptRecordingSheet.h"

#include "app/Globals.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/jet/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

constexpr long kSheetRed = 255;

} // namespace

rptRecordingSheet::rptRecordingSheet() : DesignerWindow(QStringLiteral("rptRecordingSheet"))
{
    report::Report& r = Rpt();
    r.Printer.Orientation = report::ddOPortrait;
    r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    Caption(xavora::pf->SetTitle(QStringLiteral("Recording Sheet"), true));
    r.ReportStart = [this] { reportStart(); };
    r.DataInitialize = [this] {
        // -1 stands for no row given yet, so the first fetch starts at position 0 and a second run
        // starts from the top again.
        m_p = -1;
        m_shade = false;
        m_feedTotal = 0;   // each run adds its own feed up
    };
    r.FetchData = [this](bool& eof) { fetch(eof); };
    r.Detail().Format = [this](report::Section&) { detailFormat(); };
    r.Sections(QStringLiteral("GroupFooter1"))->Format = [this](report::Section&) { footerFormat(); };
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) { designer::ExportOrEmail(*this, tool, nullptr, true, false); };
}

rptRecordingSheet::~rptRecordingSheet() = default;

bool rptRecordingSheet::fiveAcross() const
{
    return m_mode == QLatin1String("M") || m_mode == QLatin1String("F") || m_mode == QLatin1String("L");
}

// Column choice, layout, fetching and formatting all test this mode. A mode outside the six
// handled here leaves the parent null, and the resizer is then made without a form.
void rptRecordingSheet::Mode(const QString& mode)
{
    m_mode = mode;
    static const QStringList screenModes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("E"),
                                         QStringLiteral("A"), QStringLiteral("L")};
    forms::Form* parent = nullptr;
    if (screenModes.contains(mode)) {
        parent = OpenForm(QStringLiteral("frmGenericAniReport"));
        ReturnForm(parent);
    } else if (mode == QLatin1String("F")) {
        parent = OpenForm(QStringLiteral("frmDataEntry"));
        ShowReturnFormOnClose(false);   // the data-entry form showed the sheet modally
    }
    MakeResizer(parent, true);
}

// The five-across modes have to define exactly two columns, because the tags and the box positions
// count on an identifying column followed by an amount column. An empty field name marks a column
// with no recordset field behind it; detail formatting works its text out instead.
void rptRecordingSheet::buildColumnDefs()
{
    m_cols.clear();
    auto add = [&](const QString& h, int w, int ha, int va, const QString& f) { m_cols.push_back({h, w, ha, va, f}); };
    // Without the global settings object the age falls back to months. The heading and the field
    // switch together, so the unit shown matches the value.
    const bool days = xavora::g && xavora::g->g_blnDaysView;
    if (m_mode == QLatin1String("S") || m_mode == QLatin1String("E") || m_mode == QLatin1String("A")) {
        add(QStringLiteral("Group"), 1600, 0, 0, QStringLiteral("LSGroup"));
        add(QStringLiteral("Code"), 830, 0, 0, QStringLiteral("LSMgtCode"));
        add(QStringLiteral("UK Ear Tag"), 1700, 0, 0, QStringLiteral("LSEarTag"));
        add(QStringLiteral("Breed"), 700, 0, 0, QStringLiteral("BrdOfficial"));
        add(QStringLiteral("Sex"), 500, 2, 2, QStringLiteral("LSSex"));
        add(QStringLiteral("Age ") + (days ? QStringLiteral("(D)") : QStringLiteral("(M)")), 800, 2, 1,
            days ? QStringLiteral("AgeInDays") : QStringLiteral("AgeInMonths"));
        if (m_mode == QLatin1String("S")) {
            add(QStringLiteral("Kgs"), 700, 2, 1, QStringLiteral("LastWeight"));
            add(QStringLiteral("Comment"), 1900, 0, 0, QStringLiteral("LastWeightComment"));
        } else if (m_mode == QLatin1String("E")) {
            add(QStringLiteral("Found"), 900, 2, 1, QStringLiteral("DateFound"));
            add(QStringLiteral("Date Off"), 900, 2, 1, QStringLiteral("DateOff"));
            add(QString(), 1000, 0, 0, QStringLiteral("OffType"));
        } else {
            add(QStringLiteral("Last Event"), 1000, 2, 1, QStringLiteral("LastUseDate"));
        }
    } else if (m_mode == QLatin1String("M") || m_mode == QLatin1String("L")) {
        if (m_mode == QLatin1String("M"))
            add(QStringLiteral("Code"), 800, 0, 0, QStringLiteral("LSMgtCode"));
        else
            add(QStringLiteral("Line No"), 800, 0, 0, QStringLiteral("LineNo"));
        add(QStringLiteral("Ltrs"), 800, 2, 1, QString());
    } else if (m_mode == QLatin1String("F")) {
        add(QStringLiteral("Code"), 800, 0, 0, QStringLiteral("LSMgtCode"));
        // The unit code is more than a heading: the footer takes it from the last column to label
        // the average and total feed.
        add(uomCode(), 800, 2, 1, QString());
    }
}

// Gives an empty code when no feed is set, and looks up unit 0 when the feed has no unit recorded.
QString rptRecordingSheet::uomCode() const
{
    if (!xavora::pf || m_feedID == 0) return {};
    const vb::Variant uom = xavora::pf->GetDSField(std::int32_t(m_feedID), QStringLiteral("DSUseUoM"));
    return xavora::pf->GetUoMCode(uom.IsNull() || uom.IsEmpty() ? 0 : std::int32_t(vb::CLng(uom)));
}

// A null or empty recordset still produces columns and a layout, only with no animals. The
// recordset is left at its end, and later changes to it do not reach the sheet.
void rptRecordingSheet::DAORecordset(const jet::RecordsetPtr& rs)
{
    m_rows.clear();
    if (rs) {
        // BOF and EOF both true means there are no records, so there is no first one to move to.
        if (!(rs->BOF_() && rs->EOF_())) rs->MoveFirst();
        while (!rs->EOF_()) {
            QHash<QString, vb::Variant> row;
            for (long i = 0; i < rs->Fields().Count(); ++i)
                row.insert(rs->Fields(i).Name().toLower(), rs->Fields(i).Value());
            m_rows.push_back(std::move(row));
            rs->MoveNext();
        }
    }
    buildColumnDefs();
    layout();
}

// A position outside the rows, or a field the recordset did not have, gives a default variant
// instead of an error, so callers can ask freely.
vb::Variant rptRecordingSheet::value(long position, const QString& field) const
{
    if (position < 0 || position >= long(m_rows.size())) return {};
    return m_rows[size_t(position)].value(field.toLower());
}

// Adds the controls and works out widths from the column list, moving x rightwards as it goes. It
// adds to the sections without clearing them, so it is meant to run once for each sheet.
void rptRecordingSheet::layout()
{
    report::Report& r = Rpt();
    report::Section& page = r.PageHeader();
    report::Section& detail = r.Detail();
    report::Section& footer = *r.Sections(QStringLiteral("GroupFooter1"));
    r.Sections(QStringLiteral("GroupHeader1"))->Height = 0;
    footer.Height = 15;
    if (fiveAcross()) {
        detail.Height = 500;
        page.Height = 275;
        m_t = 120;
    } else {
        detail.Height = 360;
        page.Height = 350;
        m_t = 70;
    }
    detail.CanGrow = false;
    r.PageSettings.RightMargin = 0;
    const int t = m_t;
    auto text = [](report::TextControl* c, int left, int top, int width, int height, int align) {
        c->Left = left;
        c->Top = top;
        c->Width = width;
        c->Height = height;
        c->Font = QFont(QStringLiteral("Arial"));
        c->Font.setPointSize(10);
        c->Alignment = align;
        c->WordWrap = false;
    };
    int x = 0;
    const int blocks = fiveAcross() ? 5 : 1;
    for (int k = 0; k < blocks; ++k) {
        for (std::size_t i = 0; i < m_cols.size(); ++i) {
            const Column& col = m_cols[i];
            // Across five blocks the tags run from 1 to 10: the third block (k = 2) gets 5 for the
            // animal and 6 for the amount. With a single block the tag is just the column number
            // counted from 1.
            const long tag = long(i) + 1 + 2 * k;
            auto* f = detail.add<report::Field>(QStringLiteral("fldCol%1").arg(tag));
            text(f, x, t, col.width, 200, col.valueAlign);
            f->CanGrow = false;
            f->Tag = vb::Variant(std::int32_t(tag));
            auto* l = page.add<report::Label>(QStringLiteral("lblHead%1").arg(tag));
            text(l, x, 0, col.width, 200, col.headAlign);
            l->Caption = col.heading;
            l->ForeColor = 0;
            x += col.width + 72;
            // Set before the gap between blocks is added, so the space after the last block does
            // not count. With columns of 800 a block advances 2166, and the width ends at 4 * 2166
            // + 1816 = 10480.
            r.PrintWidth = x;
            if (fiveAcross()) x += i == 0 ? 72 : 350;
        }
    }
    if (!fiveAcross()) {
        const int n = int(m_titles.size());
        // The boxes share what the columns leave free. In mode S the columns end at 9306, so three
        // titles give (14850 - 9306 - 216) / 3 = 1776 each and finish at 14850. One title gives
        // 10928 - 9306 = 1622, which with its gap finishes at 11000. Both ends match the print
        // widths set at report start.
        const int b = n < 2 ? 10928 - x : int(std::lround(double(14850 - x - 72 * n) / n));
        for (int j = 0; j < n; ++j) {
            auto* l = page.add<report::Label>(QStringLiteral("lblTitle%1").arg(j + 1));
            text(l, x, 0, b, 200, 2);
            l->Caption = m_titles[j];
            l->ForeColor = 0;
            auto* box = detail.add<report::Shape>(QStringLiteral("shpRec%1").arg(j + 1));
            box->Top = t - 40;
            box->Left = x;
            box->Height = 283;
            box->Width = b;
            x += b + 72;
            r.PrintWidth = x;
        }
        auto* count = footer.add<report::Field>(QStringLiteral("fldFoot1"));
        text(count, 0, t + 100, r.PrintWidth, 200, 0);
        // Footer tags start at 101, and footer formatting picks the text of each line by them.
        count->Tag = vb::Variant(std::int32_t(101));
        count->ForeColor = forms::vbBlue;
        footer.Height = t + 100 + 200 + 50;
    } else {
        x = 0;
        for (int k = 0; k < 5; ++k) {
            // Repeats the steps of the field loop so that each box starts where its amount field
            // does: 800 + 144 = 944 for the first block, then 2166 further for each one after.
            x += m_cols[0].width + 144;
            auto* box = detail.add<report::Shape>(QStringLiteral("shpBox%1").arg(k));
            box->Top = t - 20;
            box->Left = x;
            box->Height = 283;
            box->Width = m_cols[1].width + 72;
            // Same tag as the amount field of the block, so detail formatting hides the box along
            // with the field when the block has no animal.
            box->Tag = vb::Variant(std::int32_t(2 + 2 * k));
            x += box->Width + 350;
            if (k < 4) {
                auto* sep = detail.add<report::Line>(QStringLiteral("lnBlock%1").arg(k));
                sep->X1 = sep->X2 = x - 100;
                sep->Y1 = 0;
                sep->Y2 = detail.Height;
            }
        }
        // Feed sheets have four footer lines: the count, a blank line, the average and the total.
        // The other five-across modes show only the count.
        const int lines = m_mode == QLatin1String("F") ? 4 : 1;
        int y = t;
        for (int j = 1; j <= lines; ++j) {
            auto* f = footer.add<report::Field>(QStringLiteral("fldFoot%1").arg(j));
            text(f, 0, y, r.PrintWidth, 200, 0);
            f->Tag = vb::Variant(std::int32_t(100 + j));
            f->ForeColor = forms::vbBlue;
            y += 250;
        }
        footer.Height = y;
    }
    auto* rule = page.add<report::Line>(QStringLiteral("lnHead"));
    rule->X1 = 0;
    rule->Y1 = rule->Y2 = 270;
    rule->X2 = r.PrintWidth;
    auto* foot = footer.add<report::Line>(QStringLiteral("lnFoot"));
    foot->X1 = 0;
    foot->Y1 = foot->Y2 = 7;
    foot->X2 = r.PrintWidth;
    ZoomSetting(-1);
}

void rptRecordingSheet::reportStart()
{
    report::Report& r = Rpt();
    r.PageSettings.LeftMargin = int(xavora::g_lngDefaultPageLeft);
    r.PageSettings.TopMargin = 360;
    r.PageSettings.BottomMargin = 720;
    // The test for fewer than two titles has to agree with the one in the layout, which sized the
    // boxes for 11000 or 14850.
    if (m_titles.size() < 2) {
        r.Printer.Orientation = report::ddOPortrait;
        r.PrintWidth = 11000;
    } else {
        r.Printer.Orientation = report::ddOLandscape;
        r.PrintWidth = 14850;
    }
    designer::AddPageHeader(r.ReportHeader(), m_headerLines, r.PrintWidth);
    designer::AddPageFooter(r.PageFooter(), designer::HeadingTitle(r.ReportHeader()), r.PrintWidth);
    AddExportTools(true);
}

// Moves on by one animal or by five. With seven animals five across, the rows start at 0 and 5,
// and the next start of 10 ends the report. The position is left unchanged at the end.
void rptRecordingSheet::fetch(bool& eof)
{
    const long step = fiveAcross() ? 5 : 1;
    const long next = m_p < 0 ? 0 : m_p + step;
    if (next >= long(m_rows.size())) {
        eof = true;
        return;
    }
    m_p = next;
    eof = false;
    if (!fiveAcross()) {
        // Rows shade alternately, grey first.
        m_shade = !m_shade;
        report::Section& d = Rpt().Detail();
        d.BackColor = m_shade ? forms::RGB(225, 225, 225) : long(forms::kSysColorWindow);
        d.BackStyle = m_shade ? 1 : 0;
    }
}

// Runs for each printed row and refills the same controls, so text and visibility left from the
// row before have to be overwritten. The feed total grows here, which is why it is complete only
// once the last row has been formatted.
void rptRecordingSheet::detailFormat()
{
    report::Report& r = Rpt();
    const long count = long(m_rows.size());
    for (const auto& c : r.Detail().controls()) {
        // Controls without a numeric tag, such as the lines between blocks, are left alone.
        if (!c->Tag.IsNumericType()) continue;
        const long tag = c->Tag.ToLong();
        if (!fiveAcross()) {
            if (c->kind() != report::ControlKind::Field || tag < 1 || tag > long(m_cols.size())) continue;
            const QString& field = m_cols[size_t(tag - 1)].field;
            if (field.isEmpty()) continue;
            static_cast<report::Field*>(c.get())->Text = vb::NzStr(value(m_p, field));
            continue;
        }
        // Turns a tag back into its block: 5 and 6 both give 2, so with m_p at 5 they show the
        // animal at position 7.
        const long k = (tag - 1) / 2;
        const long position = m_p + k;
        // The last row may be partly filled: with seven animals the second row starts at 5, so its
        // last three blocks are hidden.
        const bool past = position >= count;
        if (c->kind() == report::ControlKind::Shape) {
            c->Visible = !past;
            continue;
        }
        if (c->kind() != report::ControlKind::Field) continue;
        auto* f = static_cast<report::Field*>(c.get());
        f->Visible = !past;
        f->Text.clear();
        if (past) continue;
        if (tag % 2 == 1) {
            if (!m_cols[0].field.isEmpty()) f->Text = vb::NzStr(value(position, m_cols[0].field));
            continue;
        }
        if (m_mode == QLatin1String("F")) {
            if (!m_feedGrid) continue;
            // Assumes the feed grid lists the animals in recordset order below its fixed rows:
            // with one fixed row, position 5 is grid row 6. The ID comparison that follows tests
            // this.
            const long row = m_feedGrid->FixedRows() + position;
            const long qtyCol = m_feedDic.value(QStringLiteral("FeedQty"), -1);
            const long idCol = m_feedDic.value(QStringLiteral("LSIDNo"), -1);
            const QString id = row < m_feedGrid->Rows() && idCol >= 0 ? m_feedGrid->TextMatrix(row, idCol).trimmed() : QString();
            const vb::Variant mine = value(position, QStringLiteral("XLSIDNo"));
            // Numeric IDs are compared by value, so 0123 matches 123; others have to match as text
            // apart from surrounding spaces.
            const bool same = vb::IsNumeric(vb::Variant(id)) && !mine.IsNull()
                                  ? vb::Val(id) == vb::Val(vb::NzStr(mine))
                                  : id == vb::NzStr(mine).trimmed();
            // A mismatch raises an error here, before a quantity is printed against a different
            // animal.
            if (!same)
                vb::Raise(242424, QStringLiteral("IP Feed Report"), QStringLiteral("Detail Format - Invalid Match on Feed Grid"));
            const QString qty = qtyCol >= 0 ? m_feedGrid->TextMatrix(row, qtyCol) : QString();
            f->Text = qty;
            // Text that is not a number is still printed but adds nothing to the total.
            if (vb::IsNumeric(vb::Variant(qty))) m_feedTotal += vb::Val(qty);
        } else {
            QString status;
            long colour = long(forms::kSysColorButtonText);
            // Only one status fits the box, and the first match wins: an animal with milk status D
            // and a Treat count of 1 shows DRY. With no match the box stays empty for writing in
            // the litres.
            if (vb::NzStr(value(position, QStringLiteral("MilkStatus"))) == QLatin1String("D"))
                status = QStringLiteral("DRY");
            else if (vb::Val(vb::NzStr(value(position, QStringLiteral("Treat")))) > 0)
                status = QStringLiteral("TREAT");
            else if (vb::Val(vb::NzStr(value(position, QStringLiteral("MilkQ")))) > 0)
                status = QStringLiteral("MILK Q");
            if (!status.isEmpty()) colour = kSheetRed;
            f->ForeColor = colour;
            f->Text = status;
        }
    }
}

// Counts come from the copied rows and feed figures from the total built up by detail formatting.
void rptRecordingSheet::footerFormat()
{
    report::Report& r = Rpt();
    report::Section& footer = *r.Sections(QStringLiteral("GroupFooter1"));
    const long count = long(m_rows.size());
    const QString qtyFormat = xavora::g && !xavora::g->strQtyFormat.isEmpty() ? xavora::g->strQtyFormat
                                                                              : QStringLiteral("#,##0.000");
    for (const auto& c : footer.controls()) {
        if (c->kind() != report::ControlKind::Field) continue;
        auto* f = static_cast<report::Field*>(c.get());
        switch (f->Tag.ToLong()) {
        case 101:
            f->Text = QString::number(count) +
                      (fiveAcross() ? QStringLiteral(" Cows Selected") : QStringLiteral(" Animals Selected"));
            break;
        case 102: f->Text.clear(); break;
        case 103:
            f->Text = QStringLiteral("Average Feed = ") +
                      vb::Format(vb::Variant(count > 0 ? m_feedTotal / count : 0.0), qtyFormat) + QLatin1Char(' ') +
                      m_cols.back().heading + QStringLiteral("/Hd");
            break;
        case 104:
            f->Text = QStringLiteral("Total Feed = ") + vb::Format(vb::Variant(m_feedTotal), qtyFormat) +
                      QLatin1Char(' ') + m_cols.back().heading;
            break;
        default: break;
        }
    }
    footer.Height = 1000;
}
