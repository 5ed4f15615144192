/*
 * Prints either the rows of a list view or the lines of a text file, one detail band for each.
 * List or TextFile picks the source through m_dataMode (2 or 3) and creates the fields, which must
 * happen before the run starts. ActiveReport_FetchData then refills those same fields for each
 * record. The list view is read during the run, not copied beforehand, so it must outlive the run.
 * Orientation has to be chosen before TextFile, which sizes its field from m_usableWidth.
 */
#include "app/reports/output/designers/rptListViewReport.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/frmMenusEntry.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/ListView.h"
#include "platform/os/Path.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"

rptListViewReport::rptListViewReport() : ReportDesigner(QStringLiteral("rptListViewReport"), 1)
{
    report::Report& r = Report();
    r.ReportHeader().Height = 360;
    r.PageHeader().Height = 855;
    report::Section& gh = r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    gh.Height = 0;
    r.GroupFooterOf(gh)->Height = 0;
    r.Detail().Height = 540;
    r.PageFooter().Height = 285;
    r.ReportFooter().Height = 0;
    r.PrintWidth = 9915;
    Caption(QStringLiteral("List View"));
    Caption(xavora::pf->SetTitle(QStringLiteral("List View"), true));
    OrientationPortrait();
}

rptListViewReport::~rptListViewReport() = default;

void rptListViewReport::OrientationPortrait()
{
    ReportDesigner::OrientationPortrait();
    // In twips. TextFile starts its field at 500, so this leaves 10308 for the text, against 15440
    // in landscape.
    m_usableWidth = 10808;
}

void rptListViewReport::OrientationLandscape()
{
    ReportDesigner::OrientationLandscape();
    m_usableWidth = 15940;
}

long rptListViewReport::HelpKeyContext() const
{
    // Help topic 36 applies when no value is configured.
    const auto& h = xavora::g->g_cnstPrintHH;
    return h.IsEmpty() ? 36 : h.ToLong();
}

// Turns a list key into a path in the program folder: "PRCNotes.txt" gives Notes.txt there. Raises
// error 5 for other prefixes and for names that are not a bare file name.
QString rptListViewReport::TextFileForKey(const QString& strKey)
{
    const QString name = strKey.mid(3).trimmed();
    // Separators, a colon and the dot names could lead out of the program folder, so only a plain
    // name passes.
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                       !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..");
    if (!strKey.startsWith(QStringLiteral("PRC")) || !plain)
        vb::Raise(5, QStringLiteral("rptListViewReport"),
                  QStringLiteral("The list item \"%1\" does not name a file of the program folder.").arg(strKey));
    return os::nativePath(os::joinPath(os::appPath(), name));
}

void rptListViewReport::commonLayoutStart()
{
    report::Report& r = Report();
    r.PageHeader().Height = 350;
    r.Sections(QStringLiteral("GroupHeader1"))->Height = 0;
    // Just high enough to hold the closing rule, which rules() draws at 7.
    r.Sections(QStringLiteral("GroupFooter1"))->Height = 15;
    r.Detail().Height = 220;
    r.PageSettings.RightMargin = 0;
}

// Adds one data field to the detail band and to m_fields. The tag is the 1-based source column
// that ActiveReport_FetchData reads for it.
report::Field* rptListViewReport::addField(int left, int width, int alignment, int tag)
{
    auto* f = static_cast<report::Field*>(Report().Detail().Add(ControlClass(QStringLiteral("Field"))));
    f->Left = left;
    f->Top = 0;
    f->Width = width;
    f->Height = 200;
    f->Font.setPointSize(10);
    f->Alignment = alignment;
    f->Tag = vb::Variant(tag);
    m_fields.push_back(f);
    return f;
}

// Draws a rule under the headings and another after the last row. The upper one sits at 270, where
// the heading labels end (top 30 plus height 240).
void rptListViewReport::rules(int right)
{
    report::Report& r = Report();
    auto* top = static_cast<report::Line*>(r.PageHeader().Add(ControlClass(QStringLiteral("Line"))));
    top->X1 = 500;
    top->X2 = right;
    top->Y1 = top->Y2 = 270;
    auto* bottom = static_cast<report::Line*>(r.Sections(QStringLiteral("GroupFooter1"))->Add(ControlClass(QStringLiteral("Line"))));
    bottom->X1 = 500;
    bottom->X2 = right;
    bottom->Y1 = bottom->Y2 = 7;
}

void rptListViewReport::List(forms::ListView* list)
{
    m_dataMode = 2;
    m_list = list;
    commonLayoutStart();
    report::Report& r = Report();
    int x = 500;
    const int count = list ? list->ColumnHeaders().Count() : 0;
    for (int i = 1; i <= count; ++i) {
        const forms::ColumnHeader* h = list->ColumnHeaders().Item(i);
        // Hidden columns take no space. Since the tag is the list's own column number, the rest
        // still find their data: with column 2 hidden, the tags are 1 and 3.
        if (int(h->Width()) == 0) continue;
        // List view alignment: 0 left, 1 right, 2 centre, as the report's.
        const int align = h->Alignment();
        report::Field* f = addField(x, int(h->Width()) + 200, align, i);
        auto* l = static_cast<report::Label*>(r.PageHeader().Add(ControlClass(QStringLiteral("Label"))));
        l->Left = x;
        l->Top = 30;
        l->Width = f->Width;
        l->Height = 240;
        l->Font.setPointSize(10);
        l->Font.setBold(true);
        l->ForeColor = 0;
        l->Caption = h->Text();
        l->Alignment = align;
        // Each column is 200 wider than on screen, plus a gap of 72: a first column of 1440 fills
        // 500 to 2140 and the next starts at 2212.
        x += f->Width + 72;
        // Wide lists widen the report; narrow ones still get 11000.
        r.PrintWidth = std::max(x, 11000);
    }
    // Needs the final print width, so it follows the loop.
    rules(r.PrintWidth);
}

void rptListViewReport::TextFile(const QString& strPath)
{
    m_dataMode = 3;
    m_path = strPath;
    m_file = std::make_unique<QFile>(os::nativePath(strPath));
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Text))
        vb::Raise(53, QStringLiteral("rptListViewReport"), QStringLiteral("File not found: ") + strPath);
    // The stream only refers to the file, so m_file must stay alive as long as m_stream.
    m_stream = std::make_unique<QTextStream>(m_file.get());
    commonLayoutStart();
    addField(500, int(m_usableWidth) - 500, 0, 1);
    rules(Report().PrintWidth);
}

void rptListViewReport::ActiveReport_ReportStart()
{
    report::Report& r = Report();
    r.PageSettings.LeftMargin = 360;
    r.PageSettings.TopMargin = 360;
    r.PageSettings.BottomMargin = 720;
    // Uses the print width that List may have changed, which is why the heading is built at the
    // start of the run and not in the constructor.
    Active_Reports_Functions::AddPageHeader(r.ReportHeader(), HeaderLines(), r.PrintWidth);
    QString title;
    // Looked up after the heading is built, so the footer repeats its title; without such a label
    // the footer title is empty.
    if (auto* lbl = dynamic_cast<report::Label*>(r.ReportHeader().Item(QStringLiteral("lblRptTitle"))))
        title = lbl->Caption;
    Active_Reports_Functions::AddPageFooter(r.PageFooter(), title, r.PrintWidth);
    r.Printer.Orientation = OrientationCode() == 2 ? report::ddOLandscape : report::ddOPortrait;
    // The toolbar's "Export" and "Email" as every designer has them.
    addTools();
}

// Puts the reading position back to the first item or line for a new run.
void rptListViewReport::ActiveReport_DataInitialize()
{
    m_itemsRead = 0;
    if (m_dataMode == 3 && m_stream) m_stream->seek(0);
}

// Returns true at the end of the data, and also when no source was set.
bool rptListViewReport::ActiveReport_FetchData()
{
    if (m_dataMode == 2) {
        if (!m_list) return true;
        forms::ListItem* item = nullptr;
        while (m_itemsRead < m_list->ListItems().Count()) {
            ++m_itemsRead;
            forms::ListItem* candidate = m_list->ListItems().Item(int(m_itemsRead));
            // Entries containing "***Add" are not printed, but they count as read so the loop
            // moves past them.
            if (candidate->Text().contains(QStringLiteral("***Add"))) continue;
            item = candidate;
            break;
        }
        if (!item) return true;
        for (report::Field* f : m_fields) {
            const int tag = int(f->Tag.ToLong());
            // Column 1 is the item's own text and later columns are its sub-items, so tag 3 reads
            // SubItems(2).
            f->Text = tag == 1 ? item->Text() : item->SubItems(tag - 1);
        }
        return false;
    }
    // A blank line still prints as an empty band; only the end of the file stops the run.
    if (!m_stream || m_stream->atEnd()) return true;
    const QString line = m_stream->readLine();
    for (report::Field* f : m_fields) f->Text = line;
    return false;
}

void rptListViewReport::ActiveReport_ReportEnd()
{
    ReportDesigner::ActiveReport_ReportEnd();
    if (m_file && m_file->isOpen()) {
        // The stream goes before the file it reads is closed. From then on ActiveReport_FetchData
        // finds no stream and reports the end.
        m_stream.reset();
        m_file->close();
    }
}

void rptListViewReport::ActiveReport_ToolbarClick(int, const report::Tool& tool)
{
    if (tool.Caption == QLatin1String("Export")) {
        // Prefers the menu form's shared dialog and falls back on the report's own.
        Active_Reports_Functions::ExportReport(Report(), Caption(), frmMenusCommonDialog() ? frmMenusCommonDialog() : SaveDialog(),
                                               nullptr, true, false, -1);
    } else if (tool.Caption == QLatin1String("Email")) {
        try {
            Active_Reports_Functions::EmailReportAsPDF(Report(), Caption(), this, true);
        } catch (const vb::Error& e) {
            ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
        }
    }
}
