/*
 * Fills report sections with the controls of a page heading, a page footer, a report footer and a
 * summary heading, and stamps a large grey text on pages of college data sets. Headings and
 * footers read the shared globals, which must exist first. The heading works from left to right:
 * the criteria block moves a running left edge on, and the additional block starts there. Rich
 * text is put together as RTF strings, opened by RtfBoxStart and closed with RtfEnd. The heading
 * sizes its text columns by counting visible characters, whereas the page footer measures its
 * texts in their fonts.
 */
#include "app/reports/output/Active_Reports_Functions.h"

#include "app/Globals.h"
#include "app/main/frmIntroEntry.h"
#include "app/ui/frmMenusEntry.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/report/Twips.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QIcon>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace Active_Reports_Functions {

namespace {

// In RTF "\fs" counts half points, so the text is 8.5 points and the gap 2.5. This separator ends
// the line and adds a thin empty one; the compact form only ends the line, and the column-end form
// starts no new line at all.
const QString kSep = QStringLiteral("\\fs5\\par\\par\\fs17 ");
const QString kSepCompact = QStringLiteral("\\fs5\\par\\fs17 ");
const QString kSepColumnEnd = QStringLiteral("\\fs5\\fs17 ");

// The main screen's practice-logo box, the size of the logos of a heading.
constexpr int kLogoWidth = 2745, kLogoHeight = 1245;

QString controlClass(bool v2, const char* kind)
{
    return (v2 ? QStringLiteral("DDActiveReports2.") : QStringLiteral("DDActiveReports.")) + QLatin1String(kind);
}

// The cast is unchecked, so T has to be the class that the section creates for this kind, as
// report::RichText is for "RichEdit".
template <class T> T* addControl(report::Section& s, bool v2, const char* kind, const QString& name = {})
{
    return static_cast<T*>(s.Add(controlClass(v2, kind), name));
}

bool appFileExists(const QString& relative)
{
    return os::fileExists(os::nativePath(os::joinPath(os::appPath(), relative)));
}

QImage appPicture(const QString& relative)
{
    // A file that can't be read gives a null image of width 0, which is why the signature code
    // tests the width before dividing by it.
    return QImage(os::nativePath(os::joinPath(os::appPath(), relative)));
}

void logoSize(int& lw, int& lh)
{
    // The built-in size stands unless the main screen is there and has the logo box, whose own
    // size then replaces it.
    lw = kLogoWidth;
    lh = kLogoHeight;
    if (forms::Form* intro = xavora::MainScreenForm())
        if (forms::Control* box = intro->Find(QStringLiteral("picPracticeLogo"))) {
            lw = int(box->Width());
            lh = int(box->Height());
        }
}

bool allNumeric(const QStringList& values)
{
    // An empty list is not numeric, so a column without values doesn't get the wider allowance for
    // digits.
    if (values.isEmpty()) return false;
    for (const QString& v : values)
        if (!vb::IsNumeric(vb::Variant(v.trimmed()))) return false;
    return true;
}

int longest(const QStringList& texts)
{
    int n = 0;
    for (const QString& t : texts) n = std::max(n, VisibleTextLength(t));
    return n;
}

report::RichText* richBox(report::Section& s, bool v2, const QString& name)
{
    auto* box = addControl<report::RichText>(s, v2, "RichEdit", name);
    // Only a starting height: the box grows with its text when printed, while code that stacks
    // boxes under each other reckons with this 300.
    box->Height = 300;
    box->CanGrow = true;
    return box;
}

// A date given as text, printed dd/mm/yyyy whatever the desktop's settings.
QString noteDate(const QString& text)
{
    const vb::Variant v(text);
    // Text that is blank or no date is printed as it was given.
    if (!text.trimmed().isEmpty() && vb::IsDate(v)) return vb::Format(vb::CDate(v), QStringLiteral("dd/mm/yyyy"));
    return text;
}

} // namespace

QString RtfBoxStart(const QString& ColourTableDef)
{
    // The colour table goes in ahead of the body because RTF wants its tables before any text. The
    // string is left open, so callers add their lines and then RtfEnd.
    return RtfPrefix + ColourTableDef + RtfBodyStart;
}

// Counts the characters a reader would see, for sizing boxes. In "\par Hill Top" the control word
// goes together with its blank, leaving 8. Control words written back to back, as in "\par\fs17
// Moor", are passed over in one stretch, leaving 4.
int VisibleTextLength(const QString& s)
{
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('{')) continue;
        if (c == QLatin1Char('\\')) {
            // A control word runs up to and including the next blank; a "{" ends it too.
            int j = i + 1;
            while (j < s.size() && s[j] != QLatin1Char(' ') && s[j] != QLatin1Char('{')) ++j;
            // Stepping back by one hands the "{" to the loop, which skips it by its own rule. A
            // control word that runs to the end of the text ends the loop.
            i = (j < s.size() && s[j] == QLatin1Char('{')) ? j - 1 : j;
            continue;
        }
        ++n;
    }
    return n;
}

// Gives the width to allow per character. Digits win over the other rules, so 4 digits get 500. A
// short label of 10 characters gets 105 each, 1050 in all; from 11 on it is 85 each, and above 29
// it is 81.
int CharacterWidth(int intLongest, bool blnShortWide, bool blnAllNumeric)
{
    if (blnAllNumeric) return 125;
    if (blnShortWide && intLongest < 11) return 105;
    return intLongest > 29 ? 81 : 85;
}

QString InsertNoteByLine(const QString& NoteRichText, const QString& LineRichText)
{
    // The search also stops at a "\pard", which begins with the same letters. The line goes in
    // front of that first break, and the "\pard" after it resets the paragraph so that its
    // settings don't carry into the note.
    const int p = NoteRichText.indexOf(QStringLiteral("\\par"));
    if (p < 0) return NoteRichText + QStringLiteral("\\fs17") + LineRichText + QStringLiteral("\\pard");
    return NoteRichText.left(p) + QStringLiteral("\\fs17") + LineRichText + QStringLiteral("\\pard") + NoteRichText.mid(p);
}

// HeaderLines holds the title first, then an optional sub-title marked "\H", then the criteria
// lines as "label: value". The additional lines are "label|value" items, with "\SPLIT" and a last
// "\SIZES" item as instructions. That list is changed in place, since a "\SIZES" item is taken out
// of it. With LogosOnly set, just the logos are added and no texts.
void AddPageHeader(report::Section& Section, const QStringList& HeaderLines, long PrintWidth, bool v2,
                   const QStringList* /*LeftBlock*/, const QStringList* RightBlock, const QStringList* LastNote,
                   bool LogosOnly, bool Compact, const QString& ColourTableDef, QStringList* AdditionalHeaderLines,
                   bool SplitCriteriaItems)
{
    auto& g = *xavora::g;
    const int pw = int(PrintWidth);

    // 1. Mode.
    if (!LogosOnly) {
        Section.CanGrow = false;
        Section.CanShrink = true;
    }
    // 2. Note and logo size.
    int lw = 0, lh = 0;
    QStringList note;
    bool noteGiven = false;
    if (!LastNote) {
        logoSize(lw, lh);
        if (g.g_vntVetNoteToPrint.IsArray()) {
            for (const vb::Variant& v : g.g_vntVetNoteToPrint.ArrayRef()) note << vb::NzStr(v);
            noteGiven = true;
        }
        // A waiting note is used up by the first heading that looks at it, even when it has the
        // wrong form, so it can't turn up on a later report.
        if (!g.g_vntVetNoteToPrint.IsEmpty()) g.g_vntVetNoteToPrint = vb::Variant();
    } else {
        note = *LastNote;
        noteGiven = true;
    }
    // The note is read by position further down: the writer's name, the text in brackets, the date
    // and the body. Any other number of items means no note is shown.
    const bool showNote = noteGiven && note.size() == 4;

    // 3.
    if (Section.Height < 1000) Section.Height = 325;

    // 4. Data-set name.
    if (!LogosOnly) {
        auto* name = addControl<report::Label>(Section, v2, "Label", QStringLiteral("lblDataSetName"));
        name->Top = 0;
        name->Height = 300;
        name->Left = pw / 2;
        name->Width = pw / 2;
        name->Font.setPointSize(10);
        name->Font.setBold(true);
        name->Alignment = 1;
        name->VerticalAlignment = 1;
        // Of RightBlock only the first item is used, in place of the data-set name.
        name->Caption = RightBlock && !RightBlock->isEmpty() ? RightBlock->first() : g.g_strCurrentDataSetName;
    }
    // 5. Co-maker logo.
    if (!LogosOnly && appFileExists(QStringLiteral("OZRI.ULV"))) {
        // The file's presence is only the switch; the picture itself comes from the menus' image
        // list.
        const QImage pic = frmMenusGeneralPicture(QStringLiteral("OZRI")).toImage();
        auto* img = addControl<report::Image>(Section, v2, "Image", QStringLiteral("imgCoMaker"));
        img->Left = pw - 2000;
        img->Top = 500;
        img->Width = 2000;
        // Keeps the picture's proportions at a width of 2000: one of 400 by 100 becomes 500 high.
        // A null picture has width 0 and would otherwise divide by zero.
        img->Height = pic.width() > 0 ? 2000 * pic.height() / pic.width() : 0;
        img->SizeMode = 1;
        img->PictureAlignment = 2;
        img->Picture = pic;
    }
    // 6. Practice logo.
    const bool customLogo = !g.g_blnDemo && appFileExists(QStringLiteral("graphics/logo_practice.jpg"));
    // The built-in logo drawn for print (its picture in the image list is screen-sized).
    QImage flatLogo = QIcon(QStringLiteral(":/xavora/pictures/xavora_logo.svg"))
                          .pixmap(QSize(std::max(1, lw / 5), std::max(1, lh / 5)))
                          .toImage();
    // An SVG that can't be drawn gives a null image, and the picture from the image list then
    // takes its place.
    if (flatLogo.isNull()) flatLogo = frmMenusGeneralPicture(QStringLiteral("VetPracticeLogoFlat")).toImage();
    {
        auto* frame = addControl<report::Shape>(Section, v2, "Shape", QStringLiteral("shpPracticeLogo"));
        auto* img = addControl<report::Image>(Section, v2, "Image", QStringLiteral("imgPracticeLogo"));
        img->Width = lw;
        img->Height = lh;
        img->SizeMode = 0;
        img->PictureAlignment = 2;
        if (customLogo) {
            img->Picture = appPicture(QStringLiteral("graphics/logo_practice.jpg"));
            img->Left = 1;
            img->Top = 1;
            frame->Left = 0;
            frame->Top = 0;
            // The picture starts at 1, so a frame 2 larger shows one unit around it on every side.
            frame->Width = lw + 2;
            frame->Height = lh + 2;
        } else {
            img->Picture = flatLogo;
            img->Left = 200;
            img->Top = 1;
            // The built-in logo is a small picture: shown whole in the box.
            img->SizeMode = 2;
            frame->Visible = false;
        }
    }
    // 7. Right-hand logo.
    const bool groupLogo = !g.g_blnDemo && appFileExists(QStringLiteral("graphics/logo_group.jpg"));
    // A practice logo alone is enough to open the right-hand box, which then holds the built-in
    // logo. In the demo neither file counts, so just the built-in logo on the left is shown.
    const bool rightLogo = customLogo || groupLogo;
    if (rightLogo) {
        auto* frame = addControl<report::Shape>(Section, v2, "Shape", QStringLiteral("shpGroupLogo"));
        auto* img = addControl<report::Image>(Section, v2, "Image", QStringLiteral("imgGroupLogo"));
        img->Left = pw - lw - 1;
        img->Top = 1;
        img->Width = lw;
        img->Height = lh;
        img->SizeMode = 1;
        img->PictureAlignment = 2;
        img->Picture = groupLogo ? appPicture(QStringLiteral("graphics/logo_group.jpg")) : flatLogo;
        frame->Left = img->Left - 1;
        frame->Top = 0;
        frame->Width = lw + 2;
        frame->Height = lh + 2;
        frame->BackStyle = 1;
        frame->LineStyle = 0;
    }
    // A full heading gets its final height at the end, so this one lasts only for a heading of
    // logos. With a logo 1245 high, a section of 325 becomes 1496.
    if (Section.Height < lh + 2) Section.Height = lh + 1 + 250;

    // 8. Columns.
    int top = lh;                 // T
    const int textTop = lh + 120; // S
    const bool hasSubTitle = HeaderLines.size() > 1 && HeaderLines[1].startsWith(QStringLiteral("\\H"));
    // Counts the lines of the criteria block, including the "Client:" line that comes with a
    // right-hand logo. A title, a sub-title, four criteria and that logo give 6 - 1 - 1 + 1 = 5,
    // which is enough for two columns.
    const int n = int(HeaderLines.size()) - 1 - (hasSubTitle ? 1 : 0) + (rightLogo ? 1 : 0);
    // A heading with no more than a title has no criteria block, so the count above, which is -1
    // for an empty list without a right-hand logo, is not used then.
    const int criteriaCols = HeaderLines.size() <= 1 ? 0 : (n < 5 ? 1 : 2);

    // The additional block's items, its "\SIZES" item read and removed first.
    std::vector<long> sizes;
    if (AdditionalHeaderLines && !AdditionalHeaderLines->isEmpty() &&
        AdditionalHeaderLines->last().startsWith(QStringLiteral("\\SIZES"), Qt::CaseInsensitive)) {
        // Up to eight numbers follow the six characters of the tag. "\SIZES1500|0|2000" gives
        // 1500, 0, 2000 and five zeros; a part that is no number also becomes 0.
        const QStringList parts = AdditionalHeaderLines->last().mid(6).split(QLatin1Char('|'));
        sizes.assign(8, 0);
        for (int i = 0; i < std::min<int>(8, int(parts.size())); ++i) {
            bool ok = false;
            const double v = parts[i].trimmed().toDouble(&ok);
            sizes[size_t(i)] = ok ? long(std::lround(v)) : 0;
        }
        // A list that held nothing else keeps one blank item, so the additional block still has a
        // row to lay out.
        if (AdditionalHeaderLines->size() == 1) (*AdditionalHeaderLines)[0] = QString();
        else AdditionalHeaderLines->removeLast();
    }
    int addCount = 0;
    if (AdditionalHeaderLines)
        for (const QString& item : *AdditionalHeaderLines)
            if (item != QLatin1String("\\SPLIT")) ++addCount;
    // "\SPLIT" is an instruction and not a row, so it is left out of the count; five real items
    // make a second column.
    const int addCols = !AdditionalHeaderLines ? 0 : (addCount <= 4 ? 1 : 2);
    const int v = criteriaCols + addCols;
    int w = pw, colStart = 0;
    if (showNote) {
        // The note takes the right side, so the columns share what is left of it. With a page
        // width of 11000 and a logo width of 2745 that is 5500 - 1372 - 60 = 4068, starting at
        // 686.
        w = pw / 2 - lw / 2 - 60;
        colStart = lw / 4;
    }
    int cw = w;
    // One criteria column beside two additional ones gets quarter widths and starts one column in:
    // a width of 11000 gives 2700 for both the column and its start.
    if (v == 3 && addCols == 2) {
        cw = w / 4 - 50;
        colStart = cw;
    } else if (v > 1) {
        // The 50 taken off leaves a gap between neighbours: two columns on 11000 are 5450 each.
        // With one column or none, the whole width stays.
        cw = w / v - 50;
    }

    // 9. Title and sub-title.
    if (!LogosOnly && !HeaderLines.isEmpty()) {
        QString title = HeaderLines[0];
        if (title.startsWith(QStringLiteral("\\B"))) title = title.mid(2);
        auto* lbl = addControl<report::Label>(Section, v2, "Label", QStringLiteral("lblRptTitle"));
        lbl->Left = lw + 100;
        // Leaves a logo's width and 100 free on both sides, whether or not there is a right-hand
        // logo, so the title stays in the middle. For 11000 and 2745 it runs from 2845 over 5310.
        lbl->Width = pw - 2 * lw - 200;
        lbl->Top = lh / 2 - 175;
        lbl->Height = 700;
        lbl->Alignment = 2;
        lbl->Font.setPointSize(15);
        lbl->Font.setBold(true);
        lbl->Caption = title.trimmed();
        if (hasSubTitle) {
            const QString sub = HeaderLines[1];
            const bool bold = sub.startsWith(QStringLiteral("\\H\\B"));
            auto* l2 = addControl<report::Label>(Section, v2, "Label", QStringLiteral("lblRptTitle2"));
            l2->MultiLine = true;
            l2->Top = textTop;
            l2->Width = pw;
            l2->Left = 0;
            l2->Height = 400;
            l2->Alignment = 2;
            l2->Font.setPointSize(9);
            l2->Font.setBold(bold);
            l2->ForeColor = forms::vbRed;
            l2->Caption = sub.mid(bold ? 4 : 2).trimmed();
            // Moves the blocks below the sub-title: with a logo height of 1245 they start at 1909
            // and not at 1365.
            top = textTop + 544;
        }
    }

    // Text is centred by "\qc" unless a note stands beside it. Split criteria override this row by
    // row with "\ql".
    const QString boxStart = RtfBoxStart(ColourTableDef) + (showNote ? QString() : QStringLiteral("\\qc "));
    const int blockTop = std::max(top, textTop);
    report::RichText* lastBlockFirstBox = nullptr;

    // 10-11. Criteria lines.
    if (!LogosOnly && criteriaCols > 0) {
        // Labels and values get boxes of their own as soon as an additional list is passed, even
        // an empty one, so that both blocks are built alike.
        const bool split = SplitCriteriaItems || AdditionalHeaderLines;
        QString a = boxStart, b = boxStart, c = boxStart, d = boxStart;
        if (rightLogo) a += QStringLiteral("Client: ") + g.g_strCurrentDataSetName + kSep;
        QStringList lines;
        for (int i = hasSubTitle ? 2 : 1; i < HeaderLines.size(); ++i) lines << HeaderLines[i];
        const int count = int(lines.size());
        auto column = [&](int k) { return criteriaCols == 2 && k > n / 2.0 + 0.5 ? 2 : 1; };
        QStringList labels1, labels2, values1, values2;
        for (int i = 0; i < count; ++i) {
            const int k = i + 1;
            const int col = column(k);
            QString sep = kSep;
            if (Compact) {
                sep = kSepCompact;
                // In the compact form with two columns, the last line of each column drops its
                // line end, which would otherwise add an empty line to the box. A single column
                // keeps it.
                const bool lastOfFirst = criteriaCols == 2 && col == 1 && (k == count || column(k + 1) == 2);
                const bool lastInSecond = col == 2 && k == count;
                if (lastOfFirst || lastInSecond) sep = kSepColumnEnd;
            }
            const QString& line = lines[i];
            // The boxes change their meaning here: unsplit, A and B are the two columns; split, A
            // and B are the label and value of the first column, C and D those of the second.
            if (!split) {
                (col == 1 ? a : b) += line + sep;
                continue;
            }
            // Only the first colon parts the line, so "Time: 10:30" keeps "10:30" whole. A line
            // without one becomes a label with an empty value, which keeps the rows of both boxes
            // level.
            const int colon = line.indexOf(QLatin1Char(':'));
            const QString label = colon < 0 ? line : line.left(colon);
            const QString value = colon < 0 ? QString() : line.mid(colon + 1);
            (col == 1 ? a : c) += QStringLiteral("{\\ql ") + label + QStringLiteral(": \\par}") + sep;
            (col == 1 ? b : d) += QStringLiteral("{\\ql ") + value + QStringLiteral(" \\par}") + sep;
            (col == 1 ? labels1 : labels2) << label;
            (col == 1 ? values1 : values2) << value;
        }
        // All four boxes are made in each case, and those that the layout doesn't use are hidden
        // below.
        auto* boxA = richBox(Section, v2, QStringLiteral("rtbCriteriaA"));
        auto* boxB = richBox(Section, v2, QStringLiteral("rtbCriteriaB"));
        auto* boxC = richBox(Section, v2, QStringLiteral("rtbCriteriaC"));
        auto* boxD = richBox(Section, v2, QStringLiteral("rtbCriteriaD"));
        boxA->Text = a + RtfEnd;
        boxB->Text = b + RtfEnd;
        boxC->Text = c + RtfEnd;
        boxD->Text = d + RtfEnd;
        for (auto* box : {boxA, boxB, boxC, boxD}) box->Top = blockTop;
        boxA->Left = colStart;
        if (!split) {
            boxA->Width = cw;
            if (criteriaCols == 2) {
                boxB->Width = cw;
                boxB->Left = boxA->Left + boxA->Width + 100;
            } else {
                boxB->Visible = false;
            }
            boxC->Visible = false;
            boxD->Visible = false;
            // Moves the left edge past the columns just placed, for the additional block to start
            // there.
            colStart += boxA->Width + 100 + (criteriaCols == 2 ? boxB->Width + 100 : 0);
        } else {
            const bool two = criteriaCols == 2;
            const int la = longest(labels1), va = longest(values1);
            // A longest label of 10 characters gives 10 * 105 = 1050. An empty list gives a width
            // of 0.
            boxA->Width = la * CharacterWidth(la, true);
            boxB->Width = va * CharacterWidth(va, two, allNumeric(values1));
            boxB->Left = boxA->Left + boxA->Width;
            if (two) {
                const int lc = longest(labels2), vd = longest(values2);
                boxC->Left = colStart + cw + 50;
                boxC->Width = lc * CharacterWidth(lc, true);
                boxD->Left = boxC->Left + boxC->Width;
                boxD->Width = vd * CharacterWidth(vd, true, allNumeric(values2));
            } else {
                boxC->Visible = false;
                boxD->Visible = false;
            }
            // Sized by their counts of characters, the boxes of a column
            // still end where the column does, inside the page: a text too
            // long for its column wraps in its box, never runs off the paper
            // or under the next column.
            const auto keepWithin = [](report::RichText* box, int right) {
                // With a column ending at 5450 and a label 1050 wide, a value of 60 characters
                // asks for 60 * 81 = 4860 and is cut to 4400. The lower limit of 0 covers a box
                // that would start beyond the column's end.
                box->Width = std::max(0, std::min(box->Width, right - box->Left));
            };
            const int firstEnd = colStart + cw;
            keepWithin(boxA, firstEnd);
            keepWithin(boxB, firstEnd);
            if (two) {
                keepWithin(boxC, boxC->Left + cw);
                keepWithin(boxD, boxC->Left + cw);
            }
            colStart += (cw + 50) * criteriaCols;
        }
        lastBlockFirstBox = boxA;
    }

    // 12. Additional block.
    if (!LogosOnly && AdditionalHeaderLines) {
        QString l1 = boxStart, v1 = boxStart, l2 = boxStart, v2s = boxStart;
        QStringList labels[2], values[2];
        int splitAt = -1; // position (from 1) of the first item of the second column
        int pos = 0;
        bool splitSeen = false;
        // This first pass only finds where the second column starts, since "\SPLIT" may stand
        // anywhere in the list. The second pass then deals out the items.
        for (const QString& item : *AdditionalHeaderLines) {
            if (item == QLatin1String("\\SPLIT")) {
                // A marker after the second item makes the third one start the second column. Only
                // the first marker counts, and only if the automatic cut hasn't been reached
                // before it.
                if (!splitSeen && splitAt < 0) splitAt = pos + 1;
                splitSeen = true;
                continue;
            }
            ++pos;
            // Without a marker, more than four items are halved with the odd one on the left: of
            // five, the fourth starts the second column.
            if (splitAt < 0 && addCount > 4 && pos > addCount / 2.0 + 0.5) splitAt = pos;
        }
        pos = 0;
        for (const QString& item : *AdditionalHeaderLines) {
            if (item == QLatin1String("\\SPLIT")) continue;
            ++pos;
            const int col = splitAt > 0 && pos >= splitAt ? 1 : 0;
            // "Cows|120" gives the label "Cows" and the value "120". An item without a bar still
            // adds an empty value row, so labels and values stay on the same lines.
            const int bar = item.indexOf(QLatin1Char('|'));
            const QString label = bar < 0 ? item : item.left(bar);
            const QString value = bar < 0 ? QString() : item.mid(bar + 1);
            (col == 0 ? l1 : l2) += label + kSep;
            (col == 0 ? v1 : v2s) += value + kSep;
            labels[col] << label;
            values[col] << value;
        }
        auto* bl1 = richBox(Section, v2, QStringLiteral("rtbAdditionalLabel1"));
        auto* bv1 = richBox(Section, v2, QStringLiteral("rtbAdditionalValue1"));
        auto* bl2 = richBox(Section, v2, QStringLiteral("rtbAdditionalLabel2"));
        auto* bv2 = richBox(Section, v2, QStringLiteral("rtbAdditionalValue2"));
        bl1->Text = l1 + RtfEnd;
        bv1->Text = v1 + RtfEnd;
        bl2->Text = l2 + RtfEnd;
        bv2->Text = v2s + RtfEnd;
        for (auto* box : {bl1, bv1, bl2, bv2}) box->Top = blockTop;
        // The numbers come in pairs of width and left edge, in the order first label, first value,
        // second label, second value. They replace the reckoned layout altogether, including the
        // running left edge.
        if (!sizes.empty()) {
            bl1->Width = int(sizes[0]);
            bl1->Left = int(sizes[1]);
            bv1->Width = int(sizes[2]);
            bv1->Left = int(sizes[3]);
            bl2->Width = int(sizes[4]);
            bl2->Left = int(sizes[5]);
            bv2->Width = int(sizes[6]);
            bv2->Left = int(sizes[7]);
        } else {
            auto width = [](const QStringList& texts, bool numbers) {
                // At least one character is assumed, so an empty column still has some width.
                const int len = std::max(1, longest(texts));
                return len * CharacterWidth(len, false, numbers && allNumeric(texts));
            };
            bl1->Left = colStart;
            bl1->Width = width(labels[0], false);
            bv1->Left = bl1->Left + bl1->Width;
            bv1->Width = width(values[0], true);
            bl2->Left = colStart + cw + 50;
            bl2->Width = width(labels[1], false);
            bv2->Left = bl2->Left + bl2->Width;
            bv2->Width = width(values[1], true);
        }
        if (addCount < 5) {
            bl2->Visible = false;
            bv2->Visible = false;
        }
        lastBlockFirstBox = bl1;
    }

    // 13. The vet note.
    if (showNote) {
        auto* box = richBox(Section, v2, QStringLiteral("rtbLastNote"));
        box->Top = blockTop;
        box->Width = pw / 2 - lw / 2 + 60;
        // For a page width of 11000 and a logo width of 2745 the box is 4188 wide and starts at
        // 6246, clear of the columns, which end at 686 + 4068 = 4754.
        box->Left = box->Width + int(0.75 * lw);
        box->BackColor = forms::RGB(240, 240, 240);
        box->BackStyle = 1;
        const QString line = QStringLiteral("\\pard ") + noteDate(note[2]) + QStringLiteral("\\tab Note by : ") + note[0] +
                             QStringLiteral("  (") + note[1] + QStringLiteral(") \\par ");
        // A note kept as plain text becomes a rich-text box of its own first.
        QString body = note[3];
        // The "\par" put in front gives InsertNoteByLine a break ahead of the note's own text.
        // Backslashes must be doubled before the braces are escaped: "a{b" becomes "a\{b", while
        // the other order would double the new backslash too.
        if (!body.trimmed().startsWith(QStringLiteral("{\\rtf")))
            body = RtfBoxStart(ColourTableDef) + QStringLiteral("\\par ") +
                   QString(body).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                       .replace(QLatin1Char('{'), QStringLiteral("\\{"))
                       .replace(QLatin1Char('}'), QStringLiteral("\\}")) +
                   RtfEnd;
        box->Text = InsertNoteByLine(body, line);
        if (lastBlockFirstBox) box->Height = std::max(box->Height, lastBlockFirstBox->Height);
    }

    // 14. Section height.
    if (!LogosOnly) Section.Height = 2600;
}

QString FooterCreditLine()
{
    return QStringLiteral("Herd health and farm records");
}

// The page number run comes first, unless either of the two NoPageNumbers flags drops it. After it
// comes either the caller's own lines or the standard line with title, program, date and credit,
// never both.
void AddPageFooter(report::Section& Section, const QString& Title, long PrintWidth, long PageCount, long TopOffset,
                   bool NoPageNumbersShiftLeft, bool, bool ShowDate, bool v2, bool NoPageNumbers, bool,
                   const QString& Line1, const QString& Line2, const QString& Line3)
{
    auto& g = *xavora::g;
    const int gap = v2 ? 100 : 0;
    const int m = int(xavora::g_lngDefaultPageLeft);
    const int top = int(TopOffset);
    const int pw = int(PrintWidth);

    Section.Height = top + 655 + (Line3.isEmpty() ? 0 : 300);

    auto label = [&](const QString& name, int left, int t, int width, int height, int align, const QString& caption) {
        auto* l = addControl<report::Label>(Section, v2, "Label", name);
        l->Left = left;
        l->Top = t;
        l->Width = width;
        l->Height = height;
        l->Alignment = align;
        l->VerticalAlignment = 2;
        l->Caption = caption;
        return l;
    };

    // The page number run: "Page", the number, "of" and the count, each
    // after the one before it with a blank's room between, the numbers with
    // the room of three digits, so that they never run into their
    // neighbours on prints of ten pages or a hundred.
    const QFont footerFont = report::Label().Font;
    const int blank = 60;
    const int digits = report::TextWidth(QStringLiteral("000"), footerFont);
    int runEnd = 0;
    if (!NoPageNumbers && !NoPageNumbersShiftLeft) {
        auto* pageWord = label(QStringLiteral("lblPage"), 300, top + 130, v2 ? 550 : 450, 300, 0, QStringLiteral("Page"));
        // The fixed widths are least values; a font that needs more room widens the box.
        pageWord->Width = std::max(pageWord->Width, report::TextWidth(pageWord->Caption, pageWord->Font));
        auto* page = addControl<report::Field>(Section, v2, "Field", QStringLiteral("PageNo"));
        // The number keeps its usual place unless the measured word "Page" reaches further; it
        // then starts a blank's room after it. The "of" and the count follow the same rule.
        page->Left = std::max(gap + 700, pageWord->Left + report::TextWidth(pageWord->Caption, pageWord->Font) + blank);
        page->Top = top + 130;
        page->Width = std::max(300, digits);
        page->Height = 300;
        page->Alignment = 2;
        page->VerticalAlignment = 2;
        page->CanGrow = false;
        page->SummaryType = report::ddSMPageCount;
        // A page count that runs over the whole report gives the number of the current page; the
        // same count without running, used for PageTo, gives the total.
        page->SummaryRunning = report::ddSRAll;
        const int ofLeft = std::max(gap + 950, page->Left + page->Width + blank);
        auto* of = label(QStringLiteral("lblOf"), ofLeft, top + 130, 200, 300, 0, QStringLiteral("of"));
        of->Width = std::max(of->Width, report::TextWidth(of->Caption, of->Font));
        const int toLeft = std::max(gap + 1210, of->Left + report::TextWidth(of->Caption, of->Font) + blank);
        // A count given by the caller is printed as fixed text; 0 leaves the total to the report
        // itself.
        if (PageCount != 0) {
            auto* count = label(QStringLiteral("lblPageTo"), toLeft, top + 130, 500, 300, 0, QString::number(PageCount));
            count->Width = std::max(count->Width, report::TextWidth(count->Caption, count->Font));
            // The end is reckoned with room for three digits even for a shorter count, so what
            // follows doesn't shift between short and long reports.
            runEnd = count->Left + std::max(digits, report::TextWidth(count->Caption, count->Font));
        } else {
            auto* to = addControl<report::Field>(Section, v2, "Field", QStringLiteral("PageTo"));
            to->Left = toLeft;
            to->Top = top + 130;
            to->Width = std::max(500, digits);
            to->Height = 300;
            to->Alignment = 0;
            to->VerticalAlignment = 2;
            to->CanGrow = false;
            to->SummaryType = report::ddSMPageCount;
            to->SummaryRunning = report::ddSRNone;
            runEnd = to->Left + digits;
        }
    }

    if (!Line1.isEmpty() || !Line2.isEmpty() || !Line3.isEmpty()) {
        const int offsets[3] = {130, 360, 590};
        const QString lines[3] = {Line1, Line2, Line3};
        for (int i = 0; i < 3; ++i) {
            // An empty line keeps its place: with only the first and third given, the third still
            // prints at 590.
            if (lines[i].isEmpty()) continue;
            auto* l = label(QStringLiteral("lblFooterLine%1").arg(i + 1), m + pw / 2 - 5000, top + offsets[i], 10000,
                            300, 2, lines[i]);
            l->Font.setBold(true);
        }
        return;
    }

    // A long title wraps the line: its box then reaches up from the same
    // bottom edge as high as its lines need, so that none is cut.
    // After the page number run, its right edge where the run leaves it.
    const int fromLeft = gap + (NoPageNumbersShiftLeft ? 1250 : 1550);
    // The right edge doesn't depend on the page number run. With no gap and a width of 11000 the
    // box spans 1550 to 5050; a run ending at 1700 moves its start to 1760 and leaves 3290.
    const int fromRight = fromLeft + pw / 2 - 2000;
    const int fromStart = runEnd > 0 ? std::max(fromLeft, runEnd + blank) : fromLeft;
    auto* from = label(QStringLiteral("lblPrintedFrom"), fromStart, top + 100, std::max(0, fromRight - fromStart), 330, 0,
                       Title + QStringLiteral(" - Printed From : "));
    auto* prog = label(QStringLiteral("lblProgram"), m + pw / 2 - 1500, top + 130, 3000, 300, 2,
                       QString(g.g_strProgName).replace(QStringLiteral("Ulvor "), QString()) + QStringLiteral(" (v ") +
                           g.g_strProgVerNo + QStringLiteral(") "));
    prog->Font.setBold(true);
    int lineEnd = pw;   // where the line's last text begins
    if (ShowDate) {
        const QDateTime now = QDateTime::currentDateTime();
        auto* on = label(QStringLiteral("lblPrintedOn"), pw - 3000, top + 130, 3000, 300, 1,
                         QStringLiteral("On ") + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" at ") +
                             now.toString(QStringLiteral("hh:mm:ss")));
        // The date stands at the right of its box, so its text begins its own measured width
        // before the box's right edge.
        lineEnd = on->Left + on->Width - report::TextWidth(on->Caption, on->Font);
    }
    auto* credit = label(QStringLiteral("lblCredit"), int(m + pw / 2.0 - 2400), top + 360, 4800, 300, 2, FooterCreditLine());
    credit->VerticalAlignment = 1;
    credit->Font.setPointSize(7);

    // A title longer than its box takes the line's room up to the program's
    // name, and the name (with the line under it) moves right as far as the
    // date leaves room; only a title that still does not fit wraps.
    const int titleWidth = report::TextWidth(from->Caption, from->Font);
    if (titleWidth > from->Width) {
        const int progWidth = report::TextWidth(prog->Caption, prog->Font);
        // The name is centred in a box wider than itself, so its visible start lies half the spare
        // width inside.
        const int progLeft = prog->Left + (prog->Width - progWidth) / 2;
        const int wanted = from->Left + titleWidth + blank;
        // For a name from 5000 to 6500 and a date starting at 9000, the limit is 9000 - 60 - 6500
        // = 2440. A title of 4000 from 1550 wants the name at 5610, so it moves by 610. The inner
        // lower limit of 0 matters because std::clamp needs an upper bound not below the lower
        // one.
        const int shift = std::clamp(wanted - progLeft, 0, std::max(0, lineEnd - blank - (progLeft + progWidth)));
        prog->Left += shift;
        credit->Left += shift;
        from->Width = std::max(from->Width, progLeft + shift - blank - from->Left);
    }
    if (const int needed = report::TextHeight(from->Caption, from->Font, from->Width, true); needed > from->Height) {
        const int bottom = from->Top + from->Height;
        // With top 100 and height 330 the bottom is 430, so a text needing 400 starts at 30. One
        // needing 500 can't rise above 0 and keeps its full height by passing the old bottom edge.
        from->Top = std::max(0, bottom - needed);
        from->Height = std::max(needed, bottom - from->Top);
    }
}

void AddReportFooterLines(report::Section& Section, long PrintWidth, const QStringList* ReportFooterLines, bool v2,
                          const QString& ColourTableDef, bool CompactFooter)
{
    // No list at all closes the section up; an empty list still leaves it open at its base height.
    if (!ReportFooterLines) {
        Section.Height = 0;
        return;
    }
    auto& g = *xavora::g;
    const int m = int(xavora::g_lngDefaultPageLeft);
    const int pw = int(PrintWidth);
    const QString start = RtfBoxStart(ColourTableDef) + QStringLiteral("\\qc ");

    QStringList ordinary, signatureTexts;
    bool signature = false;
    QString caption;
    for (const QString& line : *ReportFooterLines) {
        // The longer tag has to be tested first, since a "/SIGNATURETEXT" line also starts with
        // "/SIGNATURE" and would be taken as a caption.
        if (line.startsWith(QStringLiteral("/SIGNATURETEXT"))) {
            signatureTexts << line.mid(14).trimmed();
        } else if (line.startsWith(QStringLiteral("/SIGNATURE"))) {
            // The first signature line sets the caption, and later ones change nothing. With no
            // text after the tag the caption falls back to "Signed:".
            if (!signature) caption = line.mid(10).trimmed();
            signature = true;
        } else {
            ordinary << line;
        }
    }
    if (caption.isEmpty()) caption = QStringLiteral("Signed:");
    Section.Height = 650;
    Section.CanGrow = true;
    Section.CanShrink = true;
    Section.KeepTogether = false;

    auto box = [&](const QString& name, int left, int top, int width, const QString& text, int align) {
        auto* r = richBox(Section, v2, name);
        r->Left = left;
        r->Top = top;
        r->Width = width;
        r->Text = text;
        r->Alignment = align;
        return r;
    };

    int y = 200;
    if (!ordinary.isEmpty()) {
        QString text = start;
        for (const QString& line : ordinary) text += line + kSepCompact;
        text += RtfEnd;
        auto* r = box(QStringLiteral("rtbFooterLines"), m, 200, pw - 400, text, 0);
        // Left-aligned as a whole once filled.
        r->Text.replace(QStringLiteral("\\qc "), QStringLiteral("\\ql "));
        // Uses the box's starting height, not its printed one: 200 + 300 + 200 puts the signature
        // at 700.
        y = r->Top + r->Height + 200;
    }
    if (!signature) return;

    xavora::fp->checkBackupDir(QStringLiteral("Graphics"));
    const QString dateText = start + QStringLiteral("{\\b ") + QStringLiteral("Date:     ") +
                             vb::Format(vb::Variant(g.g_dtmToday), QStringLiteral("dd mmmm yyyy")) + kSepCompact +
                             QStringLiteral(" \\b0}") + kSep + RtfEnd;
    const QString captionText = start + QStringLiteral("{\\b ") + caption + QStringLiteral(" \\b0}") + kSep + RtfEnd;

    if (appFileExists(QStringLiteral("Graphics/Signature.gif"))) {
        // The compact form stacks caption, picture, text and date down the left side, while the
        // wide form sets caption and date beside the picture.
        if (CompactFooter) {
            auto* c = box(QStringLiteral("rtbSignatureCaption"), m - 250, y, 1000, captionText, 0);
            y += c->Height;
        }
        const QImage pic = appPicture(QStringLiteral("Graphics/Signature.gif"));
        auto* img = addControl<report::Image>(Section, v2, "Image", QStringLiteral("imgSignature"));
        img->Left = CompactFooter ? m : 1200;
        img->Top = y;
        img->Width = 2000;
        img->Height = pic.width() > 0 ? 2000 * pic.height() / pic.width() : 0;
        img->SizeMode = 1;
        img->PictureAlignment = 2;
        img->Picture = pic;
        const int f = img->Top + img->Height + 100;
        report::Control* last = img;
        if (!CompactFooter) {
            // Since f is 100 below the picture, f - 400 is 300 above its bottom edge, so caption
            // and date, 300 high to start with, end level with it.
            box(QStringLiteral("rtbSignatureCaption"), m, f - 400, 1000, captionText, 0);
            box(QStringLiteral("rtbSignatureDate"), pw - 4200, f - 400, 4000, dateText, 1);
        }
        if (!signatureTexts.isEmpty()) {
            QString text = start;
            for (const QString& t : signatureTexts)
                text += QStringLiteral("{\\b ") + t + kSepCompact + QStringLiteral(" \\b0}");
            text += kSep + RtfEnd;
            auto* r = box(QStringLiteral("rtbSignatureText"), CompactFooter ? m - 250 : 3500, CompactFooter ? f - 20 : f - 200,
                          4000, text, CompactFooter ? 0 : 2);
            r->Font.setPointSize(CompactFooter ? 6 : 7);
            last = r;
        }
        if (CompactFooter) box(QStringLiteral("rtbSignatureDate"), m - 250, f + last->Height + 100, 4000, dateText, 0);
    } else {
        // Without a signature picture this notice stands in its place and the caption isn't
        // printed. The date follows in both forms, 400 lower in the compact one and on the same
        // level at the right in the wide one.
        const QString provisional = start + QStringLiteral("{\\i ") + QStringLiteral("Provisional Notification") +
                                    QStringLiteral(" \\i0}") + kSep + RtfEnd;
        box(QStringLiteral("rtbProvisional"), CompactFooter ? m - 250 : m, y, 2000, provisional, 0);
        if (CompactFooter) box(QStringLiteral("rtbSignatureDate"), m - 250, y + 400, 4000, dateText, 0);
        else box(QStringLiteral("rtbSignatureDate"), pw - 4200, y, 4000, dateText, 1);
    }
}

// Values is read by position: 0 to 5 are the six texts, 6 and 7 the ends of the period, and "N" at
// 8 hides the section. A shorter list is allowed, since value() gives an empty text for a missing
// position.
void AddSummaryHeader(report::Section& Section, const QStringList& Values)
{
    Section.Height = 1500;
    if (Values.value(8) == QLatin1String("N")) {
        Section.Visible = false;
        return;
    }
    auto* head = Section.add<report::Label>(QStringLiteral("lblSummaryFor"));
    head->Left = 500;
    head->Top = 500;
    head->Width = 3000;
    head->Height = 300;
    head->Caption = QStringLiteral("Summary for ") + Values.value(6) + QStringLiteral(" to ") + Values.value(7);
    for (int i = 0; i < 6; ++i) {
        auto* l = Section.add<report::Label>(QStringLiteral("lblSummary%1").arg(i + 1));
        // The six columns stand side by side from 500, 3000, 5500 and so on, the last one ending
        // at 15500.
        l->Left = 500 + 2500 * i;
        l->Top = 800;
        l->Width = 2500;
        l->Height = 300;
        l->Font.setPointSize(10);
        l->Caption = Values.value(i);
    }
}

// ---- College copies --------------------------------------------------------

// Whether the open data set is a college data set.
static bool isCollegeDataSet()
{
    const jet::DatabasePtr& db = xavora::g_dbDataSet;
    // The column is looked for before the query, so a data set without it counts as no college one
    // and the SELECT never names an unknown field.
    if (!db || !db->FieldExists(QStringLiteral("Control"), QStringLiteral("CFCollegeData"))) return false;
    jet::RecordsetPtr rs =
        db->OpenRecordset(QStringLiteral("SELECT CFCollegeData FROM Control"), jet::dbOpenSnapshot);
    // The order matters: an empty table is caught before the field is read, and a null before it
    // is converted. Both mean no.
    const bool college = !rs->EOF_() && !vb::IsNull(rs->Fields(0L).Value()) && vb::CBool(rs->Fields(0L).Value());
    rs->Close();
    return college;
}

void AddCollegeVersionLabel(report::Page& Canvas, int Orientation)
{
    if (!isCollegeDataSet()) return;
    const QString text = QStringLiteral("College Version");
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(72);
    font.setItalic(true);
    font.setBold(false);
    // Must come after setBold, which also sets the weight and would put it back to normal.
    font.setWeight(QFont::Light);
    const bool portrait = Orientation == report::ddOPortrait;
    report::PageItem item;
    item.kind = report::ItemKind::Text;
    item.name = QStringLiteral("lblCollegeVersion");
    item.text = text;
    item.font = font;
    item.foreColor = QColor(192, 192, 192);
    item.wordWrap = false;
    // The rectangle is measured from the text itself, with a line width so large that the text
    // stays on one line.
    item.rect = QRect(portrait ? 600 : 2500, portrait ? 9500 : 9000, report::TextWidth(text, font),
                      report::TextHeight(text, font, 1 << 24, false));
    Canvas.add(std::move(item));
}

} // namespace Active_Reports_Functions
