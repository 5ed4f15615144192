/*
 * Prints a list of notes, one detail block for each, with its date, operator and formatted text
 * above a rule. The setup call filters the notes and builds the title; the report handlers
 * installed by the constructor then step through the stored list. Fetching moves an index forward
 * and formatting reads the note just behind it, so the two have to stay in step. Setup comes
 * before the run, since the page header is made from the title when the report starts.
 */
#include "app/reports/output/designers/rptVetNotes.h"

#include "app/Globals.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/report/Twips.h"
#include "platform/vb/Format.h"

namespace {

QFont fieldFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    return f;
}

} // namespace

rptVetNotes::rptVetNotes() : DesignerWindow(QStringLiteral("rptVetNotes"))
{
    report::Report& r = Rpt();
    r.PrintWidth = 13950;
    r.ReportHeader().Height = 405;
    r.PageHeader().Height = 0;
    auto* sample = r.PageHeader().add<report::Label>(QStringLiteral("lblSAmple"));
    sample->Caption = QStringLiteral("Sample Rqd.");
    sample->Font = fieldFont();
    sample->Left = 13039;
    sample->Top = 241;
    sample->Width = 709;
    sample->Height = 425;
    sample->Visible = false;   // nothing sets or uses it
    report::Section& d = r.Detail();
    d.Height = 915;
    auto* date = d.add<report::Field>(QStringLiteral("txtDate"));
    date->Left = 180;
    date->Top = 90;
    date->Width = 1380;
    date->Height = 285;
    date->Font = fieldFont();
    date->Text = QStringLiteral("Date");
    auto* op = d.add<report::Field>(QStringLiteral("txtOperator"));
    op->Left = 1650;
    op->Top = 90;
    op->Width = 12105;
    op->Height = 285;
    op->Font = fieldFont();
    op->Text = QStringLiteral("Operator");
    auto* rtb = d.add<report::RichText>(QStringLiteral("rtbNoteContents"));
    rtb->Left = 165;
    rtb->Top = 450;
    rtb->Width = 13590;
    rtb->Height = 270;
    auto* line = d.add<report::Line>(QStringLiteral("Line1"));
    line->X1 = 120;
    line->Y1 = 885;
    line->X2 = 13830;
    line->Y2 = 885;
    r.PageFooter().Height = 120;
    r.ReportFooter().Height = 0;

    r.ReportStart = [this] {
        report::Report& rpt = Rpt();
        designer::AddPageHeader(rpt.ReportHeader(), QStringList{m_title}, rpt.PrintWidth);
        designer::AddPageFooter(rpt.PageFooter(), QStringLiteral("Report Notes"), rpt.PrintWidth);
        rpt.Printer.Orientation = report::ddOLandscape;
        rpt.Printer.PaperSize = report::ddPaperA4;
        AddExportTools(false);
    };
    // Both values are reset so that a second run starts again at the first note or, with no notes,
    // gives its single block again.
    r.DataInitialize = [this] {
        m_next = 0;
        m_emptyGiven = false;
    };
    // One record per note; with none, one block still prints.
    r.FetchData = [this](bool& eof) {
        if (m_notes.empty()) {
            // The first call reports a record because the flag is still false; the second finds it
            // true and ends the report.
            eof = m_emptyGiven;
            m_emptyGiven = true;
            return;
        }
        eof = m_next >= m_notes.size();
        // The index now points one past the note being printed, which is why formatting reads
        // m_next - 1. With two notes it goes 1, 2, and the third call ends.
        if (!eof) ++m_next;
    };
    // The handler keeps pointers to the controls created above, so those controls have to stay in
    // the detail section for as long as the report can run.
    d.Format = [this, date, op, rtb, line](report::Section&) {
        if (m_notes.empty()) {
            rtb->Text = QStringLiteral("{There are no notes for this report}");
        } else {
            const Note& n = m_notes[m_next - 1];
            date->Text = vb::Format(vb::Variant(n.AmendDate), QStringLiteral("dd/mm/yyyy")).trimmed();
            op->Text = n.Operator.trimmed() + QStringLiteral(" (") + n.OperatorPosition.trimmed() + QLatin1Char(')');
            rtb->Text = n.NoteContents;
        }
        // The rule keeps its place under a short note and follows a long one.
        const int below = rtb->Top + report::RichTextHeight(rtb->Text, rtb->Width) + 100;
        // A text height of 270 gives 450 + 270 + 100 = 820, so the rule stays at 885; a height of
        // 600 moves it to 1150.
        line->Y1 = line->Y2 = std::max(885, below);
    };
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) {
        if (tool.Caption == QLatin1String("Export")) designer::ExportReport(*this, nullptr, true, false, -1);
    };
}

rptVetNotes::~rptVetNotes() = default;

void rptVetNotes::rptVetNotesSetUpParams(const QString& strTitle, const clsBlockDisplay& notes)
{
    rptVetNotesSetUpParams(strTitle, notes.dicNotes());
}

void rptVetNotes::rptVetNotesSetUpParams(
    const QString& strTitle, const std::vector<std::pair<QString, std::shared_ptr<clsBlockDisplay_Block>>>& notes)
{
    // Clearing first makes a repeated call replace the earlier notes instead of adding to them.
    m_notes.clear();
    for (const auto& [key, block] : notes) {
        // Entries with an empty key, the key -2 or no block are left out; if that leaves nothing,
        // the report prints its no-notes text.
        if (key.isEmpty() || key == QLatin1String("-2") || !block) continue;
        Note n;
        n.Code = key.left(2);
        n.AmendDate = block->AmendDate();
        // Operator name and position are each cut to 25 characters before they are joined on one
        // line.
        n.Operator = block->OperatorName().left(25);
        n.OperatorPosition = block->OperatorPosition().left(25);
        n.NoteContents = block->NoteContents();
        m_notes.push_back(std::move(n));
    }
    m_title = QStringLiteral("Notes for ") + strTitle + QStringLiteral(" Report");
    ZoomSetting(80);
    Caption(xavora::pf->SetTitle(m_title, true));
    Tag(Caption());
}

void rptVetNotes::FormToReturnTo(forms::Form* form)
{
    ReturnForm(form);
    MakeResizer(form, false);
}
