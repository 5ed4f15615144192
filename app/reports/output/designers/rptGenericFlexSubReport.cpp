/*
 * Prints either a grid or a genealogy tree from the same Detail section. The constructor builds
 * the tree hidden; hgrid then adds the column fields and headings, while SetGenealogyReport fills
 * and shows the tree instead. Both set m_genealogy, which tells fetchRow whether to walk the grid
 * rows or to deliver a single record. Orientation, label, width and spacing settings are read
 * while hgrid lays out the columns, so they must be set before it. The grid is not copied and has
 * to live until the printing is done.
 */
#include "app/reports/output/designers/rptGenericFlexSubReport.h"
#include "platform/forms/Colors.h"

#include "app/Globals.h"
#include "app/reports/output/designers/DesignerWindow.h"
#include "app/ui/frmMenusEntry.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <algorithm>

namespace {

const QString kTree = QStringLiteral("tree");
// A separate tag lets the surrogate box, its labels and its line be shown or hidden apart from the
// rest of the tree.
const QString kTreeSurrogate = QStringLiteral("treeSD");

// One box of the genealogy tree as designed.
struct Box {
    const char* shape;
    int left, top, width, height;
    int picLeft, picTop;
    int capLeft, capTop;
    int valLeft;
    // Names of the three value labels. SetGenealogyReport finds the labels by these names.
    const char *et, *name, *pedNo;
    int index; // array index (1-based) of the ear tag
    // The sex shown in the box, except for the animal itself, whose sex comes from the data.
    bool male;
    bool surrogate;
};

// The three texts of a box stand at its index and the two places after it: the box with index 6
// reads items 6, 7 and 8. The indices are four apart, and the item between two boxes is not read
// here.
const Box kBoxes[] = {
    {"shpAni", 142, 3118, 4252, 1134, 283, 3260, 567, 3260, 1276, "lblET", "lblName", "lblPedNo", 2, false, false},
    {"shpS", 5528, 992, 4252, 1134, 5669, 1134, 5953, 1134, 6661, "lblSET", "lblSName", "lblSpedNo", 6, true, false},
    {"shpGD", 5528, 4819, 4252, 1417, 5669, 4961, 5953, 5244, 6661, "lblGDET", "lblGDName", "lblGDPedNo", 10, false,
     false},
    {"shpSD", 142, 5386, 4252, 1417, 283, 5528, 567, 5811, 1276, "lblSDET", "lblSDName", "lblSDPedNo", 14, false, true},
    {"shpGSS", 10913, 0, 4252, 1134, 11055, 142, 11339, 142, 12047, "lblGSSET", "lblGSSName", "lblGSSPedNo", 18, true,
     false},
    {"shpGDS", 10913, 1984, 4252, 1134, 11055, 2126, 11339, 2126, 12047, "lblGDSET", "lblGDSName", "lblGDSPedNo", 22,
     false, false},
    {"shpGSD", 10913, 3969, 4252, 1133, 11055, 4110, 11339, 4110, 12047, "lblGSDET", "lblGSDName", "lblGSDPedNo", 26,
     true, false},
    {"shpGDD", 10913, 5953, 4252, 1134, 11055, 6094, 11339, 6094, 12047, "lblGDDET", "lblGDDName", "lblGDDPedNo", 30,
     false, false},
};

// The end points are worked out from the boxes, so moving a box means moving its lines. lnP1
// starts at 4394, the right edge of shpAni (142 + 4252), at half its height (3118 + 567 = 3685).
const struct {
    const char* name;
    int x1, y1, x2, y2;
} kLines[] = {
    {"lnP1", 4394, 3685, 4961, 3685},     {"lnP2", 4961, 1559, 4961, 5669},     {"lnP3", 5528, 1559, 4961, 1559},
    {"lnP4", 4961, 5669, 5528, 5669},     {"lnSD", 2268, 4252, 2268, 5386},     {"lnGPS1", 9780, 1559, 10346, 1559},
    {"lnGPS2", 10346, 567, 10346, 2551},  {"lnGPS3", 10913, 567, 10346, 567},   {"lnGPS4", 10346, 2551, 10913, 2551},
    {"lnGPD1", 9780, 5669, 10346, 5669},  {"lnGPD2", 10346, 4535, 10346, 6520}, {"lnGPD3", 10913, 4535, 10346, 4535},
    {"lnGPD4", 10346, 6520, 10913, 6520},
};

QFont treeFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

// Adds a hidden label to the section and returns it so that the caller can change its colour. It
// stays hidden until SetGenealogyReport shows it by its tag.
report::Label* treeLabel(report::Section& s, const QString& name, int left, int top, int width, const QString& caption,
                         const QString& tag)
{
    auto* l = s.add<report::Label>(name);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = 283;
    l->Font = treeFont();
    l->Caption = caption;
    l->WordWrap = false;
    l->Tag = vb::Variant(tag);
    l->Visible = false;
    return l;
}

// Column fields carry numeric tags, so the text test keeps them apart from the tree even though
// both live in Detail.
bool isTree(const report::Control& c)
{
    const QString t = c.Tag.IsString() ? c.Tag.ToString() : QString();
    return t == kTree || t == kTreeSurrogate;
}

} // namespace

rptGenericFlexSubReport::rptGenericFlexSubReport()
{
    PrintWidth = 10450;
    ReportHeader().Height = 360;
    PageHeader().Height = 315;
    m_groupHeader1 = &AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    m_groupFooter1 = GroupFooterOf(*m_groupHeader1);
    m_groupHeader1->Height = 0;
    m_groupFooter1->Height = 0;
    Detail().Height = 7095;
    PageFooter().Height = 285;
    ReportFooter().Height = 0;
    m_pgLeftMargin = int(xavora::g_lngDefaultPageLeft);
    // Falls back to the fixed width when the globals do not exist yet, and is never less than 1.
    m_printLimit = xavora::g ? std::max(1, int(xavora::g->g_lngMaxPrintPortrait)) : 10450;
    buildTree();
    DataInitialize = [this] {
        // One row before the first data row, since fetchRow steps forward before reading. The tree
        // keeps the 0 that SetGenealogyReport gave it.
        if (!m_genealogy && m_grid) m_row = m_grid->FixedRows() - 1;
    };
    FetchData = [this](bool& eof) { fetchRow(eof); };
}

// Creates every control of the tree once, all hidden, so that a grid report shows none of them.
void rptGenericFlexSubReport::buildTree()
{
    report::Section& d = Detail();
    for (const Box& b : kBoxes) {
        const QString tag = b.surrogate ? kTreeSurrogate : kTree;
        auto* shp = d.add<report::Shape>(QString::fromLatin1(b.shape));
        shp->Left = b.left;
        shp->Top = b.top;
        shp->Width = b.width;
        shp->Height = b.height;
        shp->Style = 2;
        shp->LineWeight = 1;
        shp->Tag = vb::Variant(tag);
        shp->Visible = false;
        // The picture is named after its box: "shpAni" gives "imgSexAni". SetGenealogyReport
        // builds the same name to find it again, so the two must change together.
        auto* pic = d.add<report::Image>(QString::fromLatin1(b.shape).mid(3).prepend(QStringLiteral("imgSex")));
        pic->Left = b.picLeft;
        pic->Top = b.picTop;
        pic->Width = 284;
        pic->Height = 283;
        pic->SizeMode = 1;
        pic->Tag = vb::Variant(tag);
        pic->Visible = false;
        const char* captions[] = {"EarTag: ", "Name: ", "Ped No:"};
        const char* values[] = {b.et, b.name, b.pedNo};
        for (int k = 0; k < 3; ++k) {
            // The three text rows are 283 apart, so a box with capTop 3260 has them at 3260, 3543
            // and 3826. The caption is named after its value label with "Cap" added.
            treeLabel(d, QString::fromLatin1(values[k]) + QStringLiteral("Cap"), b.capLeft, b.capTop + 283 * k, 709,
                      QString::fromLatin1(captions[k]), tag);
            treeLabel(d, QString::fromLatin1(values[k]), b.valLeft, b.capTop + 283 * k, 3118, QString(), tag);
        }
    }
    treeLabel(d, QStringLiteral("lblGenetic"), 5953, 4961, 1275, QStringLiteral("- Genetic"), kTree)->ForeColor = forms::vbBlue;
    treeLabel(d, QStringLiteral("lblSurrogate"), 567, 5528, 1276, QStringLiteral("- Surrogate"), kTreeSurrogate)
        ->ForeColor = forms::vbBlue;
    for (const auto& l : kLines) {
        auto* ln = d.add<report::Line>(QString::fromLatin1(l.name));
        ln->X1 = l.x1;
        ln->Y1 = l.y1;
        ln->X2 = l.x2;
        ln->Y2 = l.y2;
        // Some lines are given from right to left, so the smaller coordinate becomes the corner:
        // lnP3 from 5528 to 4961 has Left 4961 and Width 567.
        ln->Left = std::min(l.x1, l.x2);
        ln->Top = std::min(l.y1, l.y2);
        ln->Width = std::abs(l.x2 - l.x1);
        ln->Height = std::abs(l.y2 - l.y1);
        ln->Tag = vb::Variant(QString::fromLatin1(l.name) == QLatin1String("lnSD") ? kTreeSurrogate : kTree);
        ln->Visible = false;
    }
}

void rptGenericFlexSubReport::OrientationPortrait()
{
    m_orientation = 1;
    m_printLimit = xavora::g ? std::max(1, int(xavora::g->g_lngMaxPrintPortrait)) : 10450;
}

// Call it before hgrid, which copies the limit into PrintWidth at its end.
void rptGenericFlexSubReport::OrientationLandscape()
{
    m_orientation = 2;
    m_printLimit = int(xavora::g_lngMaxPrintLandscape);
}

static std::vector<long> commaList(const QString& list)
{
    std::vector<long> out;
    // Splitting an empty text would give one entry of 0; returning early keeps the list empty.
    if (list.trimmed().isEmpty()) return out;
    // Empty or unreadable entries become 0 and hold their place, so "10,,5" gives 10, 0 and 5 and
    // each number still belongs to its own column.
    for (const QString& p : list.split(QLatin1Char(','))) out.push_back(p.trimmed().toLong());
    return out;
}

void rptGenericFlexSubReport::WidthAdjust(const QString& list) { m_widthAdjust = commaList(list); }
void rptGenericFlexSubReport::CtrlSpacing(const QString& list) { m_ctrlSpacing = commaList(list); }

// Looks up the entry of a column. Columns beyond the end of the list have none, and value is then
// left as it was.
bool rptGenericFlexSubReport::hasAdjust(const std::vector<long>& list, long col, long& value) const
{
    if (col < 0 || col >= long(list.size())) return false;
    value = list[size_t(col)];
    return true;
}

// Lays out the columns in two rounds: first a plain field and the headings per column, then the
// two wide fields for merged rows, which need the final table width.
void rptGenericFlexSubReport::hgrid(const forms::FlexGridModel* grid)
{
    m_grid = grid;
    m_genealogy = false;
    report::Section& d = Detail();
    report::Section& gh = *m_groupHeader1;
    // Done before the null check, so a tree from an earlier call disappears even when no grid is
    // given.
    for (const auto& c : d.controls())
        if (isTree(*c)) c->Visible = false;
    if (!grid) return;
    const long fixed = grid->FixedRows();
    const long cols = grid->Cols();
    gh.Height = int(220 * fixed + 100);
    gh.CanGrow = false;
    m_groupFooter1->Height = 15;
    d.Height = 220;

    // For each fixed row, the left edge of the current run of equal heading texts.
    std::vector<int> runStart(size_t(std::max<long>(fixed, 0)), 0);
    int x = m_inset;
    std::vector<report::Field*> columnFields;
    for (long c = 0; c < cols; ++c) {
        auto* f = d.add<report::Field>(QStringLiteral("fldCol%1").arg(c));
        f->Left = x;
        f->Font.setPointSizeF(m_fontSize);
        f->Top = 0;
        const long w = grid->ColWidth(c);
        // A visible column gets 100 more than the grid shows; a hidden one stays at 0 or below and
        // is brought up to 0 further down.
        f->Width = int(w > 0 ? w + 100 : w);
        f->Height = 200;
        f->Alignment = designer::AlignmentFromGrid(grid->effectiveAlignment(fixed > 0 ? 0 : grid->Row(), c), 0);
        long adj = 0;
        if (hasAdjust(m_widthAdjust, c, adj)) {
            // An entry of -1 hides the column, and other values are added to visible columns only.
            // A grid width of 900 with an entry of -200 gives 800, while a hidden column stays
            // hidden even with 300.
            if (adj == -1)
                f->Width = 0;
            else if (f->Width > 0)
                f->Width += int(adj);
        }
        f->Width = std::max(0, f->Width);
        int t = 0;
        if (!m_label.isEmpty()) {
            if (c == 0) {
                auto* l = gh.add<report::Label>(QStringLiteral("lblSubReport"));
                l->Top = 0;
                l->Left = x;
                l->Height = 250;
                l->Width = 2000;
                l->Font.setPointSizeF(m_fontSize);
                l->Font.setBold(true);
                l->Font.setUnderline(m_labelUnderline);
                l->Caption = m_label;
                l->WordWrap = false;
            }
            // The label takes a row of its own, so the headings of every column start 250 lower,
            // not just those of the first.
            t = 250;
        }
        gh.Height = std::max(gh.Height, t);
        for (long j = 0; j < fixed; ++j) {
            auto* l = gh.add<report::Label>(QStringLiteral("lblHead%1_%2").arg(j).arg(c));
            l->Top = t;
            l->Height = int(grid->RowHeight(j));
            l->Left = x;
            l->Width = f->Width;
            l->Font.setPointSizeF(m_fontSize);
            const QString text = grid->TextMatrix(j, c);
            l->Caption = text;
            t += l->Height;
            gh.Height = std::max(gh.Height, t);
            // In a merged heading row the last label of a run carries the text and is stretched
            // back to the start of the run. Three equal texts in columns of 1000, starting at 0,
            // leave the first two labels blank and give the third Left 0 and Width 3000.
            if (grid->MergeRow(j)) {
                if (c > 0 && grid->TextMatrix(j, c - 1) == text) {
                    const int right = l->Left + l->Width;
                    l->Left = runStart[size_t(j)];
                    l->Width = right - l->Left;
                }
                if (c < cols - 1) {
                    if (c == 0) {
                        if (grid->TextMatrix(j, 1) == text) {
                            l->Caption.clear();
                            runStart[size_t(j)] = l->Left;
                        }
                    } else {
                        if (grid->TextMatrix(j, c + 1) == text) l->Caption.clear();
                        // The start is recorded only where the text differs from the column
                        // before, so it stays put for the rest of the run.
                        if (grid->TextMatrix(j, c - 1) != text) runStart[size_t(j)] = l->Left;
                    }
                }
            }
            // Applies to rows that are not merged as well: a repeated text prints once, in the
            // last column of its run.
            if (c < cols - 1 && grid->TextMatrix(j, c + 1) == text) l->Caption.clear();
            l->ForeColor = 0;
            l->Alignment = designer::AlignmentFromGrid(grid->effectiveAlignment(j, c), l->Alignment);
            l->Visible = l->Width > 0;
        }
        // A cell prints on one line, as the grid shows it.
        f->CanGrow = false;
        f->WordWrap = false;
        f->Tag = vb::Variant(std::int32_t(c));
        // The field is bound to a data field of its own name, which fetchRow fills for each row.
        f->DataField = f->Name;
        Fields(f->Name) = vb::Variant(QString());
        f->Visible = f->Width > 0;
        columnFields.push_back(f);
        x += f->Width;
        // Spacing follows visible columns only, so a hidden column leaves no gap.
        if (hasAdjust(m_ctrlSpacing, c, adj) && adj > 0 && f->Width > 0) x += int(adj);
        PrintWidth = x;
    }
    if (!m_label.isEmpty()) gh.Height += 100;
    for (report::Field* f : columnFields) {
        const long c = f->Tag.ToLong();
        // A wide field from the left edge of the column to the right end of the table, for a
        // merged text that starts here. It needs the full width in PrintWidth and therefore its
        // own loop.
        auto* r = d.add<report::Field>(QStringLiteral("fldRun%1").arg(c));
        r->Font = f->Font;
        r->Top = 0;
        r->Height = 200;
        // Adding 100 or 200 to the column tells fetchRow which kind of field it has. The kinds
        // stay distinct only as long as the grid has no more than 100 columns.
        r->Tag = vb::Variant(std::int32_t(c + 100));
        r->Left = f->Left;
        r->Width = f->Width > 0 ? PrintWidth - f->Left : 0;
        r->Alignment = 0;
        r->DataField = r->Name;
        // The counterpart for right-aligned merged texts: it runs from the left edge of the page
        // to the right edge of the column.
        auto* l = d.add<report::Field>(QStringLiteral("fldLRun%1").arg(c));
        l->Font = f->Font;
        l->Top = 0;
        l->Height = 200;
        l->Tag = vb::Variant(std::int32_t(c + 200));
        l->Left = 0;
        l->Width = f->Width > 0 ? f->Left + f->Width : 0;
        l->Alignment = 1;
        l->DataField = l->Name;
        for (report::Field* k : {r, l}) {
            k->WordWrap = false;
            k->CanGrow = false;
            k->Visible = k->Width > 0;
        }
    }
    auto* top = gh.add<report::Line>(QStringLiteral("lnHeadRule"));
    top->X1 = m_inset;
    // Placed by the finished height of the header, so nothing may make the header taller after
    // this.
    top->Y1 = top->Y2 = gh.Height - 70;
    top->X2 = PrintWidth;
    auto* bottom = m_groupFooter1->add<report::Line>(QStringLiteral("lnFootRule"));
    bottom->X1 = m_inset;
    bottom->Y1 = bottom->Y2 = 7;
    bottom->X2 = PrintWidth;
    // Only now is the width set to that of the paper; the wide fields and both rules needed the
    // width of the table.
    PrintWidth = m_printLimit;
}

void rptGenericFlexSubReport::fetchRow(bool& eof)
{
    if (m_genealogy) {
        // The tree is a single record: the first call finds 0 and delivers it, the second finds 1
        // and ends the report.
        eof = m_row != 0;
        m_row = 1;
        return;
    }
    if (!m_grid || m_row >= m_grid->Rows() - 1) {
        eof = true;
        return;
    }
    const forms::FlexGridModel& g = *m_grid;
    ++m_row;
    const long row = m_row;
    const long lastCol = g.Cols() - 1;
    // A row is treated as merged only if the grid merges it and its RowData is above 0.
    const bool merged = g.MergeRow(row) && g.RowData(row) > 0;
    for (const auto& ctl : Detail().controls()) {
        if (ctl->kind() != report::ControlKind::Field || !ctl->Tag.IsNumericType()) continue;
        auto* f = static_cast<report::Field*>(ctl.get());
        // Cleared before the checks below, so a skipped field cannot keep the text of the previous
        // row.
        Fields(f->Name) = vb::Variant(QString());
        const long k = f->Tag.ToLong();
        // Takes the offset off again: 205, 105 and 5 all stand for column 5.
        const long c = k >= 200 ? k - 200 : (k >= 100 ? k - 100 : k);
        if (f->Width == 0 || c > lastCol) continue;
        const QString& text = g.TextMatrix(row, c);
        const designer::CellLook look = designer::LookOf(g, row, c);
        const bool right = designer::GridRightAligned(look.alignment);
        // With m_wideCol set, texts run together only from that column on; a negative value means
        // the whole row.
        const bool wide = m_wideCol < 0 || c >= m_wideCol;
        bool show = false;
        if (k >= 200) {
            if (merged) {
                // A right-aligned run prints from its last column, where the next text differs.
                // For the texts A, A, A, B the field of the third column shows A, ending at that
                // column's right edge.
                if (wide && c != lastCol)
                    show = g.TextMatrix(row, c + 1) != text && right;
                else
                    show = right && (c == 0 || g.TextMatrix(row, c - 1) == text);
            }
        } else if (k >= 100) {
            if (merged && c > 0 && wide) {
                // The distance to the nearest visible column on the left, so that hidden columns
                // in between do not break the comparison. If there is none, it stays at 1.
                long d = 1;
                for (long p = c - 1; p >= 0; --p)
                    if (g.ColWidth(p) != 0) {
                        d = c - p;
                        break;
                    }
                if (g.TextMatrix(row, c - d) != text && !right) {
                    // In the last row a text may run on without an equal neighbour to its right;
                    // in other rows the next column must repeat it.
                    if (row == g.Rows() - 1) {
                        show = true;
                    } else if (c != lastCol && g.TextMatrix(row, c + 1) == text) {
                        show = true;
                        f->Font.setPointSizeF(g.RowData(row) == 6 ? look.fontSize + m_fontSizeAdjust : m_fontSize);
                    }
                }
            }
        } else {
            // The plain field stays empty when a neighbour in a merged row has the same text,
            // because the text then belongs to a run. In rows that are not merged it shows its own
            // cell.
            show = !(merged && wide &&
                     ((c > 0 && g.TextMatrix(row, c - 1) == text) || (c < lastCol && g.TextMatrix(row, c + 1) == text)));
        }
        if (show) Fields(f->Name) = vb::Variant(text);
        // A running field prints only where it shows a text.
        if (k >= 100) f->Visible = show;
        f->ForeColor = look.foreColor;
        f->Font.setBold(look.bold);
        f->Font.setUnderline(look.underline);
        f->Font.setItalic(look.italic);
        f->Alignment = designer::AlignmentFromGrid(look.alignment, f->Alignment);
    }
    eof = false;
}

// Switches the report to the tree and fills it from a flat list of texts. The controls must
// already exist under the names given in kBoxes.
void rptGenericFlexSubReport::SetGenealogyReport(const QStringList& data)
{
    m_genealogy = true;
    m_tree = data;
    m_row = 0;
    // Turns the 1-based positions into list indices. A position past the end gives an empty text,
    // so a short list prints blank lines.
    auto at = [&](int index) { return data.value(index - 1); };
    const bool surrogate = !at(14).trimmed().isEmpty();
    report::Section& d = Detail();
    for (const auto& c : d.controls()) {
        if (!isTree(*c)) continue;
        // Set in both directions, so data without a surrogate hides that part again after an
        // earlier call that had one.
        c->Visible = c->Tag.ToString() == kTree || surrogate;
    }
    const QPixmap male = frmMenusGeneSexPicture(QStringLiteral("MALE"));
    const QPixmap female = frmMenusGeneSexPicture(QStringLiteral("FEMALE"));
    for (const Box& b : kBoxes) {
        const char* names[] = {b.et, b.name, b.pedNo};
        for (int k = 0; k < 3; ++k) {
            auto* l = static_cast<report::Label*>(d.Item(QString::fromLatin1(names[k])));
            l->Caption = at(b.index + k);
            // Only the ear tag line turns blue for this text; name and pedigree number keep their
            // colour.
            if (k == 0 && l->Caption == QLatin1String("No Record")) l->ForeColor = forms::vbBlue;
        }
        auto* pic = static_cast<report::Image*>(d.Item(QString::fromLatin1(b.shape).mid(3).prepend(QStringLiteral("imgSex"))));
        // For the animal itself item 1 decides, and anything other than "M" is shown as female.
        // The ancestors' sex follows from their place in the tree.
        const bool isMale = b.index == 2 ? at(1) == QLatin1String("M") : b.male;
        pic->Picture = (isMale ? male : female).toImage();
        m_sexKeys[QString::fromLatin1(b.shape)] = isMale ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
    }
    // hgrid lowers the section to a single row, so the full height is restored. The lowest box
    // ends at 7087 (5953 + 1134), just within it.
    d.Height = 7095;
}
