/*
 * Prints a recordset as ten fixed columns, with one table driving both the layout and the reading
 * of rows. The caller sets the mode and then hands over the rows, which creates the controls and
 * fixes the print width that the report start needs for its page header and footer. Fetching
 * copies the current record into the report's fields, and m_started and m_lactationLine decide
 * whether the cursor moves first, since one record can give two printed lines. On termination the
 * calling form is shown again if it is loaded but hidden.
 */
#include "app/reports/output/designers/rptGenericRSReport.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"

namespace {

// Each entry makes a heading label and a detail field at the same left and width. The field name
// serves both as the recordset column read and as the report field the control is bound to.
struct HistoryColumn {
    const char* heading;
    int width;
    int headingAlign;   // 0 left, 1 right
    const char* field;
    int fieldAlign;
};

// Order matters: Recordset() picks out the second and eighth entries by position, so inserting or
// moving a column means adjusting those tests too.
const HistoryColumn kHistory[] = {
    {"Age", 570, 1, "AgeMonths", 1},        {"Date", 1335, 0, "ActionDate", 1},
    {"Type", 1300, 0, "Type", 0},           {"Event", 1800, 0, "Event", 0},
    {"Comment", 1900, 0, "Comment", 0},     {"Op", 700, 0, "Operator", 0},
    {nullptr, 900, 0, "Cost", 1},           {"Calve", 570, 0, "DaysFromCalf", 1},
    {"L. Fert", 570, 0, "DaysFromPrev", 1}, {"Today", 570, 0, "DaysPrevToday", 1},
};

} // namespace

rptGenericRSReport::rptGenericRSReport() : ReportDesigner(QStringLiteral("rptGenericRSReport"), 1)
{
    report::Report& r = Report();
    r.ReportHeader().Height = 360;
    r.PageHeader().Height = 855;
    report::Section& gh = r.AddGroup(QStringLiteral("ghTitles"), QStringLiteral("gfTitles"));
    gh.Height = 0;
    r.GroupFooterOf(gh)->Height = 0;
    r.Detail().Height = 360;
    r.PageFooter().Height = 285;
    r.ReportFooter().Height = 0;
}

rptGenericRSReport::~rptGenericRSReport() = default;

long rptGenericRSReport::HelpKeyContext() const
{
    const auto& h = xavora::g->g_cnstPrintHH;
    return h.IsEmpty() ? 36 : h.ToLong();
}

// A null form clears the stored pointer but leaves the return name and the resizer as they were.
void rptGenericRSReport::FormToReturnTo(forms::Form* form)
{
    m_returnForm = form;
    if (!form) return;
    m_returnTo = form->Name();
    m_resizer = modResize::CreateFormResizer(*this, form, false, 0, 0);
    if (m_resizer) m_resizer->WakeUp(false);
}

// The mode is compared exactly, case included, and an unset one raises, so Mode must be called
// first. Only "IAH" keeps the rows; with the other two accepted modes FetchData ends at once.
void rptGenericRSReport::Recordset(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    report::Report& r = Report();
    report::Section& gf = *r.Sections(QStringLiteral("gfTitles"));
    r.PageHeader().Height = 350;
    r.Sections(QStringLiteral("ghTitles"))->Height = 0;
    gf.Height = 15;
    r.Detail().Height = 220;
    r.PageSettings.TopMargin = 0;

    int left = 0;
    if (m_mode == QLatin1String("IAH")) {
        r.PageHeader().Height = 520;
        int col8Left = 0;
        int n = 0;
        for (const HistoryColumn& c : kHistory) {
            ++n;
            if (n == 8) col8Left = left;
            auto* l = static_cast<report::Label*>(r.PageHeader().Add(ControlClass(QStringLiteral("Label"))));
            l->Top = 200;
            l->Left = left;
            l->Width = c.width;
            l->Height = 240;
            l->Font.setPointSize(9);
            l->ForeColor = 0;
            l->Alignment = c.headingAlign;
            // The cost heading has no constant text because the currency symbol is known only at
            // run time.
            l->Caption = c.heading ? QString::fromLatin1(c.heading)
                                   : QStringLiteral("Cost ") + xavora::g->g_strCurSymbol.trimmed();
            auto* f = static_cast<report::Field*>(r.Detail().Add(ControlClass(QStringLiteral("Field"))));
            f->Left = left;
            f->Top = 0;
            f->Width = c.width;
            f->Height = 200;
            f->Font.setPointSize(9);
            f->Alignment = c.fieldAlign;
            f->DataField = QString::fromLatin1(c.field);
            // This field lies over the date column and runs on into the next, so it must stay
            // empty on ordinary rows.
            if (n == 2) {
                m_lactationField = static_cast<report::Field*>(r.Detail().Add(ControlClass(QStringLiteral("Field"))));
                m_lactationField->Left = left;
                m_lactationField->Top = 0;
                m_lactationField->Height = 200;
                m_lactationField->Width = 1335 + 400;
                m_lactationField->Font.setPointSize(9);
                m_lactationField->Font.setBold(true);
                m_lactationField->Alignment = 0;
                m_lactationField->Tag = vb::Variant(100);
            }
            left += c.width + 72;
        }
        auto* over = static_cast<report::Label*>(r.PageHeader().Add(ControlClass(QStringLiteral("Label"))));
        over->Top = 0;
        over->Left = col8Left;
        // left already includes the gap after the last column, so 72 comes off: 10935 - 9009 - 72
        // = 1854, which ends level with the last column.
        over->Width = left - col8Left - 72;
        over->Height = 200;
        over->Alignment = 2;
        over->Caption = QStringLiteral("No Days Since:");
        m_rs = rs;
        if (m_rs && m_rs->RecordCount() != 0 && !(m_rs->EOF_() && m_rs->BOF_())) m_rs->MoveFirst();
    } else if (m_mode != QLatin1String("IAD") && m_mode != QLatin1String("IAW")) {
        vb::Raise(333222, QStringLiteral("rptGRSRpt"), QStringLiteral("Mode Error!!"));
    }
    r.PrintWidth = left;
    auto* rule = static_cast<report::Line*>(r.PageHeader().Add(ControlClass(QStringLiteral("Line"))));
    rule->X1 = 0;
    rule->X2 = r.PrintWidth;
    // With the height of 520 this gives 450, just under the headings, which end at 200 + 240 =
    // 440.
    rule->Y1 = rule->Y2 = r.PageHeader().Height - 70;
    auto* foot = static_cast<report::Line*>(gf.Add(ControlClass(QStringLiteral("Line"))));
    foot->X1 = 0;
    foot->X2 = r.PrintWidth;
    foot->Y1 = foot->Y2 = 7;
}

void rptGenericRSReport::ActiveReport_ReportStart()
{
    report::Report& r = Report();
    r.PageSettings.LeftMargin = int(xavora::g_lngDefaultPageLeft);
    r.PageSettings.RightMargin = 360;
    r.PageSettings.BottomMargin = 720;
    Active_Reports_Functions::AddPageHeader(r.ReportHeader(), HeaderLines(), r.PrintWidth);
    QString title;
    // The title label is looked up after AddPageHeader has run; if there is none, the footer gets
    // an empty title.
    if (auto* lbl = dynamic_cast<report::Label*>(r.ReportHeader().Item(QStringLiteral("lblRptTitle"))))
        title = lbl->Caption;
    Active_Reports_Functions::AddPageFooter(r.PageFooter(), title, r.PrintWidth);
}

void rptGenericRSReport::ActiveReport_DataInitialize()
{
    m_started = false;
    if (m_rs && m_rs->RecordCount() != 0) m_rs->MoveFirst();
}

// Returns true at the end of the data. m_rs is set only where m_lactationField is created, so the
// field exists once the first test is passed.
bool rptGenericRSReport::ActiveReport_FetchData()
{
    if (m_mode != QLatin1String("IAH") || !m_rs) return true;
    // The rows are read here from the recordset as the data control would.
    if (m_started && !m_lactationLine) m_rs->MoveNext();
    m_started = true;
    if (m_rs->EOF_()) return true;
    report::Report& r = Report();
    for (const HistoryColumn& c : kHistory) {
        const QString name = QString::fromLatin1(c.field);
        r.Fields(name) = m_rs->Fields(name).Value();
    }
    if (!m_lactationLine && vb::NzStr(m_rs->Fields(QStringLiteral("Type")).Value()).trimmed() == QLatin1String("Calved")) {
        m_lactationLine = true;
        ++m_lactations;
        m_lactationField->Text = QStringLiteral("Lactation ") + QString::number(m_lactations);
        for (const auto& c : r.Detail().controls())
            if (c.get() != m_lactationField) c->Visible = false;
        m_lactationField->Visible = true;
        return false;
    }
    if (m_lactationLine) {
        // The next line makes every control visible, this one included, so its text has to go or
        // it would print over the date.
        m_lactationField->Text.clear();
        for (const auto& c : r.Detail().controls()) c->Visible = true;
        m_lactationLine = false;
    }
    return false;
}

void rptGenericRSReport::ActiveReport_Terminate()
{
    if (m_resizer) m_resizer->Kill();
    m_resizer.reset();
    try {
        if (m_returnForm && m_returnForm->Loaded() && !m_returnForm->Visible()) m_returnForm->Show();
    } catch (const vb::Error& e) {
        // Error 401 is Visual Basic's refusal to show a non-modal form while a modal one is up; it
        // is ignored here, and other errors pass on.
        if (e.number != 401) throw;
    }
}
