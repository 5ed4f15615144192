/*
 * Prints a chart with one row per cow: nine past weeks as one column each, then one column per day
 * of the coming period. rptFertilityActionReportSetUpParams takes the recordset and dates and has
 * layOut build the columns, so it must run before the report does. The report's events then drive
 * the rest: fetch fills one detail row per cow, and the Format handlers count rows and pages to
 * place the page breaks. Control tags join the two halves: layOut tags a column's field with the
 * serial number of its date, and fetch finds the field by it.
 */
#include "app/reports/summaries/rptFertilityActionChart.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Colors.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/report/Twips.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QPainter>

namespace {

const long kRed = forms::RGB(255, 0, 0), kCyan = forms::RGB(0, 255, 255), kBlue = forms::RGB(0, 0, 255),
           kGreen = forms::RGB(0, 255, 0), kMagenta = forms::RGB(255, 0, 255), kBlack = 0,
           kWhite = forms::RGB(255, 255, 255), kGrey = forms::RGB(224, 224, 224), kOrange = forms::RGB(255, 128, 0),
           kYellow = forms::RGB(255, 255, 0);

QFont font8(bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    f.setBold(bold);
    return f;
}

// The section keeps the control; the returned pointer only lets the caller set more on it. In the
// alignments used here 0 is left, 1 right and 2 centred.
report::Label* label(report::Section& s, const QString& caption, int left, int top, int width, int height,
                     int align = 2, bool bold = true, long fore = kBlue)
{
    auto* l = s.add<report::Label>();
    l->Caption = caption;
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    l->Alignment = align;
    l->Font = font8(bold);
    l->ForeColor = fore;
    return l;
}

report::Line* line(report::Section& s, int x1, int y1, int x2, int y2, int weight = 2, int style = 1)
{
    auto* l = s.add<report::Line>();
    l->X1 = x1;
    l->Y1 = y1;
    l->X2 = x2;
    l->Y2 = y2;
    l->LineWeight = weight;
    l->LineStyle = style;
    return l;
}

// A column title turned 80 degrees: the date reads upwards from the bottom.
void turnedTitle(report::Section& s, const QString& text, int left, int top, int width, int height)
{
    auto* d = s.add<report::Drawing>();
    d->Left = left;
    d->Top = top;
    d->Width = width;
    d->Height = height;
    // A drawing has no caption, so the tag holds the text in readable form.
    d->Tag = vb::Variant(text);
    // The text is captured by value because the painting happens after this function has returned.
    d->Paint = [text](QPainter& p, const QRectF& r) {
        p.save();
        p.setFont(report::TwipsFont(font8(true)));
        p.setPen(QColor(0, 0, 255));
        // The baseline leans right as it rises: it starts near the left edge
        // so that the whole date stays within the column's title.
        p.translate(r.left() + 90, r.bottom() - 20);
        p.rotate(-80);
        // After the turn the x axis runs up the title, so the rectangle takes the title's height
        // as its length and its width as its depth, centred on the baseline.
        p.drawText(QRectF(0, -r.width() / 2, r.height(), r.width()), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.restore();
    };
}

QString initial(vb::Date d) { return vb::WeekdayName(vb::Weekday(d), false).left(1); }

} // namespace

// Sets the page up and attaches the handlers; the columns come later, from layOut. The handlers
// share the page, footer and row counters, which DataInitialize resets for each run.
rptFertilityActionChart::rptFertilityActionChart()
    : SummaryDesigner(QStringLiteral("rptFertilityActionChart"),
                      Frame{QStringLiteral("Fertility Action Chart"), false, 1570, false, false, false, false})
{
    xavora::g->strLastForm = Name();
    OrientationLandscape();
    report::Report& r = Rpt();
    r.Printer.Orientation = report::ddOLandscape;
    r.PrintWidth = 15300;
    r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    // Repeating the group header puts the column titles on every page the group runs over.
    r.Sections(QStringLiteral("GroupHeader1"))->Repeat = report::ddRepeatOnPage;

    r.ReportStart = [this] {
        report::Report& rp = Rpt();
        rp.PageSettings = report::PageMargins{600, 600, 720, 720};
        // The header and footer controls stay in the report between runs, so m_framed keeps a
        // second run from adding them again.
        if (!m_framed) {
            designer::AddPageHeader(rp.ReportHeader(), m_headerLines, rp.PrintWidth);
            // The row limit belongs to the header height. The taller header takes 750 twips more,
            // the room of three detail rows of 250, so the first page holds 24 rows instead of 27.
            // Change the heights and the limits together.
            if (rp.ReportHeader().Height < 1488) {
                rp.ReportHeader().Height = 1488;
                m_firstPageRows = 27;
            } else {
                rp.ReportHeader().Height = 2238;
                m_firstPageRows = 24;
            }
            // The footer takes its title from the report header, so AddPageHeader has to come
            // first.
            Active_Reports_Functions::AddPageFooter(rp.PageFooter(), designer::HeadingTitle(rp.ReportHeader()),
                                                    rp.PrintWidth, 0, 300);
            m_framed = true;
        }
        rp.Printer.Orientation = report::ddOLandscape;
        AddSummaryTools();
    };
    r.DataInitialize = [this] {
        m_cows = m_pages = m_footers = m_detailRows = 0;
        m_printed.clear();
        // The run before hid the key on its last page; it has to be shown again here.
        for (const auto& c : Rpt().PageFooter().controls())
            if (vb::CStr(c->Tag) == QLatin1String("KEY")) c->Visible = true;
        if (m_rs && m_rs->RecordCount() > 0) m_rs->MoveFirst();
    };
    r.FetchData = [this](bool& eof) { eof = !fetch(); };
    // The page header has no height and serves here to count pages.
    r.PageHeader().Format = [this](report::Section&) { ++m_pages; };
    r.Detail().Format = [this](report::Section& s) {
        ++m_detailRows;
        // Keeps what the row shows as text, one entry per row, from the fields that are not empty.
        // Cow 12, 85 days from calving with a service on day 45000, gives
        // "CC=12;DFC=85;45000=S;CC=12".
        QStringList texts;
        for (const auto& c : s.controls())
            if (c->kind() == report::ControlKind::Field) {
                const auto* f = static_cast<const report::Field*>(c.get());
                if (!f->Text.isEmpty()) texts << vb::CStr(f->Tag) + QLatin1Char('=') + f->Text;
            }
        m_printed << texts.join(QLatin1Char(';'));
        // Breaks after the last row that fits: m_firstPageRows on the first page, which also
        // carries the report header, and 33 on later ones. The count then starts again at 0.
        // NewPage stays as it was set, so the other branch must put it back to none.
        if ((m_pages <= 1 && m_detailRows == m_firstPageRows) || (m_pages > 1 && m_detailRows == 33)) {
            s.NewPage = report::ddNPAfter;
            m_detailRows = 0;
        } else {
            s.NewPage = report::ddNPNone;
        }
    };
    r.PageFooter().BeforePrint = [this](report::Section& s) {
        ++m_footers;
        // The last page ends with the group footer, which carries the same key and day initials,
        // so the page footer's copy is hidden there. This relies on m_pages being ahead of
        // m_footers until the last page: once hidden, the key stays hidden until the next
        // DataInitialize.
        if (m_footers == m_pages)
            for (const auto& c : s.controls())
                if (vb::CStr(c->Tag) == QLatin1String("KEY")) c->Visible = false;
    };
    r.ReportEnd = [this] { EnableExportTools(); };
}

rptFertilityActionChart::~rptFertilityActionChart() = default;

// The colours match the key that layOut draws, so change both together. The three pregnancy
// diagnosis codes share green, and a code not listed gives white, the colour of an empty cell.
long rptFertilityActionChart::EventColour(const QString& event)
{
    if (event == QLatin1String("C")) return kRed;
    if (event == QLatin1String("B")) return kCyan;
    if (event == QLatin1String("S")) return kBlue;
    if (event == QLatin1String("P") || event == QLatin1String("+") || event == QLatin1String("-")) return kGreen;
    if (event == QLatin1String("D")) return kMagenta;
    if (event == QLatin1String("A")) return kBlack;
    return kWhite;
}

// Call this once per chart, before it runs: layOut adds controls and removes none.
// dtmThisWeekStart must be a Monday, because the past columns are tagged in steps of a week from
// it and fetch looks them up by the Monday of the event's week.
void rptFertilityActionChart::rptFertilityActionReportSetUpParams(std::shared_ptr<jet::ado::Recordset>& rsData,
                                                                  vb::Date dtmThisWeekStart,
                                                                  const QString& strFormToReturnTo,
                                                                  const QString& strLSIDType,
                                                                  long lngFutureWeeksToReport, const QString& sBreed,
                                                                  const QString& sBreedCaption)
{
    QStringList lines{QStringLiteral("Fertility Action Chart")};
    if (!strLSIDType.isEmpty()) {
        // ALL and ANY are no single enterprise, so they are shown as they stand; another type is
        // looked up for its name.
        const bool all = strLSIDType == QLatin1String("ALL") || strLSIDType == QLatin1String("ANY");
        lines << QStringLiteral("Enterprise: ") +
                     (all ? strLSIDType : vb::NzStr(xavora::pf->GetSTField(strLSIDType, QStringLiteral("STName"))));
    }
    if (!sBreed.isEmpty()) lines << sBreedCaption + QStringLiteral(" : ") + sBreed;
    m_headerLines = lines;
    m_cows = m_pages = m_footers = 0;
    m_returnTo = strFormToReturnTo;
    // The time of day is dropped so that the column tags and the comparison in fetch work on whole
    // days.
    m_weekStart = vb::DateOnly(dtmThisWeekStart);
    // A count of zero or less still gives one week of day columns.
    m_weeks = std::max(1L, lngFutureWeeksToReport);
    m_lookBack = vb::DateAdd(QStringLiteral("ww"), -9, m_weekStart);
    // Both ends count, so one week ends six days after its start.
    m_periodEnd = vb::DateAdd(QStringLiteral("d"), double(m_weeks * 7 - 1), m_weekStart);
    m_rs = rsData;
    if (xavora::DAO_ADO->ADORecordsExistNew(m_rs)) m_rs->MoveFirst();
    layOut();
}

// Works from left to right in twips; the numbered steps below follow the columns. Fields tagged
// CC, DFC or with a date serial are filled by fetch, and page footer controls tagged KEY are the
// ones hidden on the last page.
void rptFertilityActionChart::layOut()
{
    report::Report& r = Rpt();
    report::Section& gh = *r.Sections(QStringLiteral("GroupHeader1"));
    report::Section& gf = *r.Sections(QStringLiteral("GroupFooter1"));
    report::Section& d = r.Detail();
    report::Section& pf = r.PageFooter();
    r.ReportHeader().Height = 500;
    r.PageHeader().Height = 0;
    gh.Height = 1250;
    d.Height = 250;
    gf.Height = 250;
    for (report::Section* s : {&gh, &d, &gf}) s->CanGrow = false;
    const long weekDays = m_weeks * 7;
    // The past weeks end at 1700 + 9 * 820 = 9080 and the days start at 9180. Two weeks make 14
    // columns of 200, so the days end at 11980 and the chart is 12830 wide.
    const int weeksEnd = 1700 + 9 * 820;
    const int daysStart = weeksEnd + 100;
    const int daysEnd = daysStart + int(weekDays) * 200;
    m_width = daysEnd + 850;

    // 9. The grey band behind the titles, laid first.
    auto* band = gh.add<report::Shape>();
    band->Left = 0;
    band->Top = 500;
    band->Width = m_width;
    band->Height = 750;
    band->BackStyle = 1;
    band->BackColor = kGrey;
    band->LineStyle = 0;

    // Detail fields are fixed at the row height and may not grow, since the page breaks count rows
    // of equal height.
    auto field = [&](const vb::Variant& tag, int left, int width, int align, bool bold = false) {
        auto* f = d.add<report::Field>();
        f->Left = left;
        f->Top = 0;
        f->Width = width;
        f->Height = 250;
        f->Alignment = align;
        f->Font = font8(bold);
        f->CanGrow = false;
        f->Tag = tag;
        return f;
    };
    auto title = [&](const QString& text, int left, int width, int align) {
        auto* l = label(gh, text, left, 500, width, 750, align);
        l->VerticalAlignment = 2;
        return l;
    };
    auto detailLine = [&](int x) { line(d, x, 0, x, 250); };

    // 1. Cow code; 2. days from calving.
    title(QStringLiteral("Cow\nCode"), 0, 850, 1);
    field(vb::Variant(QStringLiteral("CC")), 0, 850, 1, true);
    title(QStringLiteral("Calving\nFrom\nDays"), 850, 850, 2);
    field(vb::Variant(QStringLiteral("DFC")), 850, 850, 2);
    detailLine(1700);

    // 3. The nine past weeks, and the key.
    const char* keys[] = {"Calving", "Bulling", "Service", "PD (P/+/-)", "Dry", "Abort"};
    // Runs parallel to keys: the same index gives an event's name and its colour.
    const long keyColours[] = {kRed, kCyan, kBlue, kGreen, kMagenta, kBlack};
    for (int w = 0; w < 9; ++w) {
        const vb::Date monday = vb::DateAdd(QStringLiteral("ww"), w, m_lookBack);
        const int x = 1700 + w * 820;
        turnedTitle(gh, vb::Format(vb::Variant(monday), QStringLiteral("dd mmm")), x + 270, 500, 275, 750);
        // Tagged with the Monday's serial number, under which fetch looks up an event of that
        // week.
        field(vb::Variant(std::int32_t(monday.serial)), x + 10, 800, 0);
        detailLine(x);
        // The first six passes also place the key, which has its own spacing: the last label
        // starts at 1999 + 5 * 1120 = 7599 and ends at 8599, short of the day initials.
        if (w < 6) {
            for (report::Section* s : {&gf, &pf}) {
                auto* k = label(*s, QString::fromLatin1(keys[w]), 1999 + 1120 * w, 0, 1000,
                                s == &gf ? 250 : 250, 2, true, kWhite);
                k->BackStyle = 1;
                k->BackColor = keyColours[w];
                // Only the page footer's copy gets the tag; the group footer's key must stay
                // visible on the last page.
                if (s == &pf) k->Tag = vb::Variant(QStringLiteral("KEY"));
            }
        }
    }

    // 4. This week and next week, and the strip that marks the period start.
    auto* thisWeek = label(gh, QStringLiteral("This Week"), weeksEnd, 0, 1500, 500, 2, true, kBlack);
    thisWeek->BackStyle = 1;
    thisWeek->BackColor = kOrange;
    thisWeek->VerticalAlignment = 1;
    // The strip fills the 100 twips between the weeks and the days. With the seven days of 200
    // beside it, that makes the 1500 of the "This Week" label.
    for (report::Section* s : {&gh, &d}) {
        auto* strip = s->add<report::Shape>();
        strip->Left = weeksEnd;
        strip->Top = s == &gh ? 500 : 0;
        strip->Width = 100;
        strip->Height = s == &gh ? 750 : 250;
        strip->BackStyle = 1;
        strip->BackColor = kOrange;
        strip->LineStyle = 0;
    }
    auto* nextWeek = label(gh, QStringLiteral("Next Week"), weeksEnd + 1500, 0, 1400, 500, 2, true, kBlack);
    nextWeek->BackStyle = 1;
    nextWeek->BackColor = kYellow;
    nextWeek->VerticalAlignment = 1;
    line(gh, weeksEnd + 1500, 0, weeksEnd + 1500, 500);

    // 5. One column per day of the period.
    for (long i = 0; i < weekDays; ++i) {
        const vb::Date day = vb::DateAdd(QStringLiteral("d"), double(i), m_weekStart);
        const int x = daysStart + int(i) * 200;
        // Weekday counts from Sunday as 1 by default, so 2 is Monday.
        const bool monday = vb::Weekday(day) == 2;
        // Mondays show their date, turned to fit the narrow column; the other days show an
        // initial.
        if (monday) turnedTitle(gh, vb::Format(vb::Variant(day), QStringLiteral("dd mmm")), x, 500, 275, 750);
        else title(initial(day), x, 200, 1);
        auto* f = field(vb::Variant(std::int32_t(day.serial)), x, 200, 2);
        // An opaque background is needed for the colour that fetch gives a planned event to show.
        f->BackStyle = 1;
        // The first day needs no line, as the orange strip already marks the start of the period.
        if (monday && i > 0) detailLine(x);
        for (report::Section* s : {&gf, &pf}) {
            if (s == &gf) {
                auto* l = label(*s, initial(day), x, 0, 200, 250, 1);
                l->VerticalAlignment = 1;
                l->BackStyle = 1;
                l->BackColor = kGrey;
            } else {
                // The footer's initials sit under the key row.
                auto* l = label(*s, initial(day), x, 0, 200, 250, 1);
                l->Tag = vb::Variant(QStringLiteral("KEY"));
            }
            if (monday) {
                auto* ln = line(*s, x, 0, x, 250);
                if (s == &pf) ln->Tag = vb::Variant(QStringLiteral("KEY"));
            }
        }
    }
    // 6. Closing lines.
    detailLine(daysEnd);
    line(gf, daysEnd, 0, daysEnd, 250);
    line(pf, daysEnd, 0, daysEnd, 250)->Tag = vb::Variant(QStringLiteral("KEY"));

    // 7. The cow code again at the right end.
    title(QStringLiteral("Cow\nCode"), daysEnd + 50, 800, 0);
    // Shares the CC tag with the first column, so fetch fills both without knowing of the second.
    field(vb::Variant(QStringLiteral("CC")), daysEnd + 50, 800, 0, true);

    // 8. Dashed rules.
    line(d, 0, 248, m_width, 248, 2, 2)->Tag = vb::Variant(QStringLiteral("EOCG"));
    line(gf, 0, 0, m_width, 0, 2, 2)->Tag = vb::Variant(QStringLiteral("GFL"));
    line(pf, 0, 0, m_width, 0, 2, 2)->Tag = vb::Variant(QStringLiteral("KEY"));
}

// Closes the recordset handed over at set-up, so the caller cannot go on reading it once the chart
// is gone, then brings back the form the chart was opened from if it is open but hidden.
void rptFertilityActionChart::ActiveReport_Terminate()
{
    DesignerWindow::ActiveReport_Terminate();
    xavora::g->strLastForm = Name();
    if (xavora::DAO_ADO->RSADOExistsNew(m_rs)) m_rs->Close();
    m_rs.reset();
    try {
        if (forms::Form* back = OpenForm(m_returnTo); back && !back->Visible()) back->Show();
    } catch (const vb::Error& e) {
        // A modeless form cannot be shown while a modal one is open.
        if (e.Number() != 401) throw;
    }
}

// Gives the first detail field with this tag, or null when there is none. A date outside the chart
// has no column, so null is how fetch leaves such an event out.
report::Field* rptFertilityActionChart::DetailField(const QString& tag) const
{
    for (const auto& c : Rpt().Detail().controls())
        if (c->kind() == report::ControlKind::Field && vb::CStr(c->Tag) == tag) return static_cast<report::Field*>(c.get());
    return nullptr;
}

// Makes one detail row from all the consecutive records with the same LSIDNo and returns false
// when none are left. The recordset must keep a cow's records together; a cow that turned up again
// later would get a second row.
bool rptFertilityActionChart::fetch()
{
    if (!m_rs || m_rs->RecordCount() == 0 || m_rs->EOF_()) return false;
    const long cow = vb::NzLng(m_rs->Fields(QStringLiteral("LSIDNo")).Value());
    ++m_cows;
    report::Section& d = Rpt().Detail();
    // The same controls serve every row, so the texts and colours of the cow before have to be
    // cleared first.
    for (const auto& c : d.controls())
        if (c->kind() == report::ControlKind::Field) {
            auto* f = static_cast<report::Field*>(c.get());
            f->Text.clear();
            f->BackColor = kWhite;
            f->ForeColor = kBlack;
        }
    // Stops on the first record of the next cow, where the next call begins. EOF is tested first
    // because there is no current record to read after the last one.
    while (!m_rs->EOF_() && vb::NzLng(m_rs->Fields(QStringLiteral("LSIDNo")).Value()) == cow) {
        for (const auto& c : d.controls())
            if (c->kind() == report::ControlKind::Line && vb::CStr(c->Tag) == QLatin1String("EOCG"))
                c->Visible = m_cows % 3 == 0;
        const QString code = vb::NzStr(m_rs->Fields(QStringLiteral("Code")).Value());
        const QString dfc = vb::NzStr(m_rs->Fields(QStringLiteral("DaysFromCalving")).Value());
        for (const auto& c : d.controls()) {
            if (c->kind() != report::ControlKind::Field) continue;
            auto* f = static_cast<report::Field*>(c.get());
            const QString tag = vb::CStr(f->Tag);
            if (tag == QLatin1String("CC")) f->Text = code;
            else if (tag == QLatin1String("DFC")) f->Text = dfc;
        }
        const vb::Variant when = m_rs->Fields(QStringLiteral("EventDate")).Value();
        // A record without a date still gives the cow a row, with her code and days from calving.
        if (!when.IsNull() && !when.IsEmpty()) {
            const vb::Date day = vb::DateOnly(vb::CDate(when));
            const QString event = vb::NzStr(m_rs->Fields(QStringLiteral("Event")).Value());
            const bool planned = vb::NzStr(m_rs->Fields(QStringLiteral("Planned")).Value()) == QLatin1String("P");
            // From the week start on, the event goes in the column of its own day. A second event
            // on that day replaces the text of the first. A planned one is white on its event's
            // colour, while the others stay black on white.
            if (day >= m_weekStart) {
                if (report::Field* f = DetailField(QString::number(long(day.serial)))) {
                    f->Text = event;
                    if (planned) {
                        f->BackColor = EventColour(event);
                        f->ForeColor = kWhite;
                    }
                }
            } else {
                // Placed in its week's column by the day of the week.
                const int weekday = vb::Weekday(day, 2);   // 1 Monday ... 7 Sunday
                // Goes back to the Monday whose serial number tags the column: a Thursday is day
                // 4, so three days are taken off.
                const vb::Date monday = vb::DateAdd(QStringLiteral("d"), -(weekday - 1), day);
                if (report::Field* f = DetailField(QString::number(long(monday.serial)))) {
                    // Spaces place the letter roughly where the day falls in the week's column.
                    // Monday to Thursday are left-aligned behind 0, 3, 6 or 8 spaces; Friday to
                    // Sunday are right-aligned before 6, 3 or 0. A Friday is day 5, so it takes
                    // trail[0], six spaces.
                    static const int lead[] = {0, 3, 6, 8};
                    static const int trail[] = {6, 3, 0};
                    if (weekday <= 4) {
                        // The alignment is set with the text because the clearing at the top of
                        // fetch leaves it as the last cow had it.
                        f->Alignment = 0;
                        f->Text = QString(lead[weekday - 1], QLatin1Char(' ')) + event;
                    } else {
                        f->Alignment = 1;
                        f->Text = event + QString(trail[weekday - 5], QLatin1Char(' '));
                    }
                }
            }
        }
        // Runs for records that found no column too; without it the loop would stay on the same
        // record.
        m_rs->MoveNext();
    }
    return true;
}
