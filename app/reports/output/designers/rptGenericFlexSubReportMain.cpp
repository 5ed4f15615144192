/*
 * Collects the parts of an animal record print first and fills them in when the report runs.
 * SetSubReportDetail stacks labels and sub-report controls down the detail band and keeps one
 * SectionInfo per sub-report; SubReportGrid and SetGenealogyData then attach content to the newest
 * one. AniDetailsIn writes the identity block straight into the report header and the location
 * block into the first group footer. At run time reportStart sets the page and creates the
 * sub-report objects, detailFormat hands each its section, and the end handler releases them.
 * Layout calls use the print width, inset and font size in force when they are made, so the order
 * of the setters matters.
 */
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "platform/forms/Colors.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptGenericFlexSubReport.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// A VB colour holds red in the lowest byte and blue in the third, so full blue is 255 * 65536 =
// 16711680.
constexpr long kMainBlue = 16711680;

} // namespace

// Gives the report its starting section heights and hooks up its events. The handlers capture
// this, so the window must outlive any run of its report.
rptGenericFlexSubReportMain::rptGenericFlexSubReportMain() : DesignerWindow(QStringLiteral("rptGenericFlexSubReportMain"))
{
    report::Report& r = Rpt();
    r.ReportHeader().Height = 360;
    r.PageHeader().Height = 0;
    // Three nested groups without a grouping field: their headers print once
    // before the detail, their footers once after it.
    for (int i = 1; i <= 3; ++i) {
        report::Section& h = r.AddGroup(QStringLiteral("GroupHeader%1").arg(i), QStringLiteral("GroupFooter%1").arg(i));
        h.Height = 0;
        r.GroupFooterOf(h)->Height = 0;
    }
    // Kept because AniDetailsIn later sets this footer's height and puts the location block in it.
    m_groupFooter1 = r.Sections(QStringLiteral("GroupFooter1"));
    r.Detail().Height = 1155;
    r.PageFooter().Height = 285;
    r.ReportFooter().Height = 0;
    r.Printer.Orientation = report::ddOPortrait;
    // Without the globals the width falls back to 10450; with them it is at least 1, so a zero
    // setting cannot give a report without width.
    m_printWidth = xavora::g ? std::max(1, int(xavora::g->g_lngMaxPrintPortrait)) : 10450;
    r.PrintWidth = m_printWidth;
    // Replaces the 360 the member starts with; a later PgLeftMargin call overrides it, and
    // reportStart applies its own minimum.
    m_pgLeftMargin = int(xavora::g_lngDefaultPageLeft);
    r.ReportStart = [this] { reportStart(); };
    // No data source: the detail prints once.
    designer::PrintDetailOnce(r);
    r.Detail().Format = [this](report::Section&) { detailFormat(); };
    // Undoes reportStart's work on the sub-reports: each control drops its object, so a further
    // run starts with new ones. The catch keeps a failure while releasing them from leaving the
    // event handler.
    r.ReportEnd = [this] {
        EnableExportTools();
        try {
            for (const auto& c : Rpt().Detail().controls())
                if (c->kind() == report::ControlKind::SubReport) static_cast<report::SubReport*>(c.get())->Object.reset();
        } catch (...) {
        }
    };
    ToolbarClick = [this](const report::Tool& tool) { designer::ExportOrEmail(*this, tool, nullptr, false, false); };
}

rptGenericFlexSubReportMain::~rptGenericFlexSubReportMain() = default;

// Changes only the stored orientation and the width; the printer gets the orientation in
// reportStart. Controls already added keep the width they were given.
void rptGenericFlexSubReportMain::OrientationPortrait()
{
    m_orientation = 1;
    m_printWidth = xavora::g ? std::max(1, int(xavora::g->g_lngMaxPrintPortrait)) : 10450;
    Rpt().PrintWidth = m_printWidth;
}

// One orientation serves the whole report: the last call before the run decides the page and is
// passed to every sub-report, even to sections added under the other orientation.
void rptGenericFlexSubReportMain::OrientationLandscape()
{
    m_orientation = 2;
    m_printWidth = int(xavora::g_lngMaxPrintLandscape);
    Rpt().PrintWidth = m_printWidth;
}

// Adds either a label or a sub-report at the running top. The gap and bold flags count only for a
// label, the width list and genealogy flag only for a sub-report, whose heading is printed by the
// sub-report itself.
void rptGenericFlexSubReportMain::SetSubReportDetail(const QString& strWidthAdjust, bool blnGenealogy,
                                                     const QString& strHeading, bool blnHeadingLabel, bool blnBigGap,
                                                     bool blnBold, bool blnUnderline)
{
    report::Section& d = Rpt().Detail();
    if (blnHeadingLabel) {
        // The extra gap goes in before the label. With a label at 0 and a section at 420 the
        // running top is 840, so a label with the big gap lands at 1040 and the next item at 1460.
        if (blnBigGap) m_runningTop += 200;
        auto* l = static_cast<report::Label*>(d.Add(QStringLiteral("DDActiveReports.Label")));
        l->Top = m_runningTop;
        l->Left = 0;
        l->Width = m_printWidth;
        l->Height = 220;
        // The label takes the font size now, while sub-reports get theirs in detailFormat; a
        // FontSize call after this one reaches the sub-reports but not this label.
        l->Font.setPointSizeF(m_fontSize);
        l->Font.setBold(blnBold);
        l->Font.setUnderline(blnUnderline);
        l->Caption = strHeading;
    } else {
        SectionInfo s;
        s.widthAdjust = strWidthAdjust;
        s.genealogy = blnGenealogy;
        s.heading = strHeading;
        s.underline = blnUnderline;
        // The section is stored and its control added in the same step. detailFormat pairs them by
        // position alone, so the two must stay equal in number and order.
        m_sections.push_back(std::move(s));
        // The name uses the count after the push, so the first control is "SubRpt 1".
        auto* sub = static_cast<report::SubReport*>(
            d.Add(QStringLiteral("DDActiveReports.SubReport"), QStringLiteral("SubRpt %1").arg(m_sections.size())));
        sub->Top = m_runningTop;
        sub->Left = 0;
        sub->Width = m_printWidth + 1000;
        sub->Height = 220;
    }
    // Each item moves the next one down by a fixed 420, whatever its own height of 220.
    m_runningTop += 420;
}

// Only the pointer is stored, without ownership, so the grid must live until detailFormat has
// passed it on and the sub-report has read its rows. A second call for the same section replaces
// the first grid.
void rptGenericFlexSubReportMain::SubReportGrid(const forms::FlexGridModel* grid)
{
    if (m_sections.empty()) vb::Raise(9, QStringLiteral("rptGenericFlexSubReportMain.SubReportGrid"));
    m_sections.back().grid = grid;
}

void rptGenericFlexSubReportMain::SetGenealogyData(const QStringList& strData)
{
    if (m_sections.empty()) vb::Raise(9, QStringLiteral("rptGenericFlexSubReportMain.SetGenealogyData"));
    m_sections.back().genealogyData = strData;
}

// The first line also becomes the title, used for the window and the page footer; an empty list
// gives an empty title. Called after AniDetailsIn, it replaces the title set there.
void rptGenericFlexSubReportMain::HeaderLines(const QStringList& lines)
{
    m_headerLines = lines;
    setTitle(lines.value(0));
}

void rptGenericFlexSubReportMain::setTitle(const QString& title)
{
    m_title = title;
    SetWindowTitle(title);
}

// The flag is used only when FormToReturnTo makes the resizer, so it must be set before that call;
// afterwards the user gets a message and the flag stays as it was.
void rptGenericFlexSubReportMain::ShowAsDropChild(bool on)
{
    if (WindowResizer()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Too Late - Resizer Already Created"), forms::vbCritical,
                                      xavora::g ? xavora::g->g_strProgName : QString());
        return;
    }
    m_dropChild = on;
}

// Looks up the open form by name and links the preview to it. With no such form the return form is
// null and no resizer is made, but the name is still remembered.
void rptGenericFlexSubReportMain::FormToReturnTo(const QString& strName)
{
    m_returnTo = strName;
    forms::Form* f = OpenForm(strName);
    ReturnForm(f);
    // Reads m_dropChild at this moment, which is why ShowAsDropChild has to come first.
    if (f) MakeResizer(f, m_dropChild);
    if (!m_title.isEmpty()) SetWindowTitle(m_title);
}

// Lays out the identity block in four columns of caption and value pairs, then the optional
// location block. Positions and fonts come from the current orientation, width, inset and font
// size, so changing those afterwards does not move what is placed here.
void rptGenericFlexSubReportMain::AniDetailsIn(const std::vector<vb::Variant>& vntDetails, const QString& strTitle,
                                               const QHash<QString, int>& dicFields)
{
    setTitle(strTitle);
    m_detailGiven = true;
    m_detailLines.clear();
    // A name absent from the dictionary, a negative index or one past the end of the values gives
    // an empty value, so a caller may leave fields out and they print blank.
    auto value = [&](const char* name) -> vb::Variant {
        const auto it = dicFields.find(QString::fromLatin1(name));
        if (it == dicFields.end() || it.value() < 0 || std::size_t(it.value()) >= vntDetails.size()) return {};
        return vntDetails[std::size_t(it.value())];
    };
    auto text = [&](const char* name) { return vb::NzStr(value(name)); };
    report::Report& r = Rpt();
    report::Section& head = r.ReportHeader();
    // A thin footer for a print without the location block; the block below raises it when it is
    // wanted.
    m_groupFooter1->Height = 15;
    const int pw = m_printWidth;
    int s = 0, y = 0;
    // Landscape indents the block by a fifth of the print width: a width of 15000 with no inset
    // puts x at 3000. Portrait starts at 50 and lower down, at 1500 instead of 750.
    if (m_orientation == 2) {
        s = int(std::lround(0.2 * pw));
        y = 750;
    } else {
        s = 50;
        y = 1500;
        // Adds to the adjustment that reportStart applies to the header height.
        // RptHeaderHeightAdjust assigns rather than adds, so a later call replaces the total,
        // these 750 included.
        m_headerAdjust += 750;
    }
    const int x = m_inset + s;
    // Rows count from 1 and lie 265 apart: in portrait row 1 is at 1500 and row 5 at 2560.
    auto rowTop = [&](int row) { return y + 265 * (row - 1); };
    QString pendingCaption;
    auto caption = [&](report::Section& sec, int left, int top, int width, const QString& c) {
        auto* l = static_cast<report::Label*>(sec.Add(QStringLiteral("DDActiveReports.Label")));
        l->Left = left;
        l->Top = top;
        l->Width = width;
        l->Height = 220;
        l->Font.setPointSizeF(m_fontSize);
        l->Caption = c;
        // Remembered for the next val call, which puts it in front of its value in the detail
        // lines. Every val must therefore directly follow its own caption.
        pendingCaption = c;
    };
    // Adds the field even when the value is blank, but records only non-blank values in
    // m_detailLines. A negative colour leaves the field's own colour alone.
    auto val = [&](report::Section& sec, int left, int top, int width, const QString& v, long colour = -1) {
        auto* f = static_cast<report::Field*>(sec.Add(QStringLiteral("DDActiveReports.Field")));
        f->Left = left;
        f->Top = top;
        f->Width = width;
        f->Height = 220;
        f->Alignment = 0;
        f->CanGrow = false;
        f->Font.setPointSizeF(m_fontSize);
        f->Text = v;
        if (colour >= 0) f->ForeColor = colour;
        if (!v.trimmed().isEmpty()) m_detailLines << pendingCaption.trimmed() + QStringLiteral(" : ") + v.trimmed();
    };
    const bool removed = text("LSDeleteInd") == QLatin1String("R");
    // Used for the EID, code and birth date, which stay blank on a removed animal; the group is
    // left out by its own test below.
    auto blankWhenR = [&](const QString& v) { return removed ? QString() : v; };
    const QString idType = text("LSIDType");
    const QString letter = idType.left(1).toUpper();
    const QString sex = text("LSSex");
    const bool sheep = letter == QLatin1String("S");
    const bool cattle = letter == QLatin1String("B");
    // The sex code counts only together with the species letter: "C" is female for cattle and "E"
    // for sheep. "C" on a sheep therefore gets the weight column.
    const bool female = (sex == QLatin1String("C") && cattle) || (sex == QLatin1String("E") && sheep);
    const std::int32_t age = std::int32_t(vb::Val(text("Age")));
    const QString unit = xavora::pf->DoPlural(
        age, xavora::g && xavora::g->g_blnDaysView ? QStringLiteral("Day%\\s%") : QStringLiteral("Month%\\s%"));

    // Columns 1 and 2.
    caption(head, x, rowTop(1), 1000, QStringLiteral("EarTag"));
    val(head, x + 1000, rowTop(1), 1800, text("LSEarTag"), kMainBlue);
    caption(head, x, rowTop(2), 1000, QStringLiteral("EID"));
    val(head, x + 1000, rowTop(2), 1800, blankWhenR(text("LSEID")));
    caption(head, x, rowTop(3), 1000, QStringLiteral("Group"));
    QString group;
    // An animal in no group (0) shows none; any other number is looked up.
    const vb::Variant groupNo = value("LSGroup");
    if (!removed && !groupNo.IsNull() && !groupNo.IsEmpty() && vb::CLng(groupNo) != 0)
        group = xavora::pf->GetSLGField(std::int32_t(vb::CLng(groupNo)), idType, QStringLiteral("SLGDesc"));
    val(head, x + 1000, rowTop(3), 1800, group);
    caption(head, x, rowTop(4), 1000, QStringLiteral("Breed"));
    const QString breed = text("LSBreed");
    val(head, x + 1000, rowTop(4), 3000,
        breed.isEmpty() ? QString() : vb::NzStr(VarSet::GetBreedField(breed, QStringLiteral("BrdDesc"), letter)));
    caption(head, x, rowTop(5), 1000, QStringLiteral("Comment"));
    val(head, x + 1000, rowTop(5), 3000, text("LSComment"));
    caption(head, x + 2900, rowTop(1), 750, QStringLiteral("Code"));
    val(head, x + 3650, rowTop(1), 1000, blankWhenR(text("LSMgtCode")));
    caption(head, x + 2900, rowTop(2), 750, QStringLiteral("D-O-B"));
    const vb::Variant dob = value("LSDOB");
    val(head, x + 3650, rowTop(2), 1000,
        blankWhenR(dob.IsNull() || dob.IsEmpty() ? QString() : vb::Format(dob, QStringLiteral("dd/mm/yyyy"))));
    caption(head, x + 2900, rowTop(3), 750, QStringLiteral("Sex"));
    val(head, x + 3650, rowTop(3), 1000,
        sex.isEmpty() ? QString() : vb::NzStr(VarSet::GetSex(letter, sex, QStringLiteral("SexDesc"))));

    // Column 3.
    const int z = x + 5000;
    // The same data fields serve both species under different captions: LSDepType prints as
    // "Index" for sheep and "Cond. Score" for cattle.
    if (female) {
        caption(head, z, rowTop(1), 1300, sheep ? QStringLiteral("Season No.") : QStringLiteral("Lactation No."));
        val(head, z + 1300, rowTop(1), 500, text("LactNo"));
        caption(head, z, rowTop(2), 1300, sheep ? QStringLiteral("Index") : QStringLiteral("Cond. Score"));
        val(head, z + 1300, rowTop(2), 500, text("LSDepType"));
        // The species test comes first, so the dairy lookup is made for cattle only.
        if (cattle && xavora::pf->IsBovTypeDairy(idType)) {
            caption(head, z, rowTop(3), 1300, QStringLiteral("PIN No."));
            val(head, z + 1300, rowTop(3), 500, text("LSDepRate"));
        }
    } else {
        caption(head, z, rowTop(1), 1200, QStringLiteral("Weight (Kgs)"));
        val(head, z + 1450, rowTop(1), 1000, text("Weight"));
        caption(head, z, rowTop(2), 1200, QStringLiteral("Gain     (Kgs)"));
        val(head, z + 1450, rowTop(2), 1000, text("WeightGain"));
        caption(head, z, rowTop(3), 1450, QStringLiteral("DLWG  (Kg/Day)"));
        val(head, z + 1450, rowTop(3), 1000, text("DLWG"));
    }

    // Column 4.
    const int f = x + (female ? 7400 : 7500);
    int row = 1;
    caption(head, f, rowTop(row), 1250, QStringLiteral("Status"));
    // The row number moves on after each value, so optional lines close up without gaps. No
    // combination uses more than five rows, which is what the frames have room for.
    val(head, f + 1250, rowTop(row++), 1500, text("Status"), forms::vbRed);
    caption(head, f, rowTop(row), 1250, removed ? QStringLiteral("Age") : QStringLiteral("Age (") + unit + QLatin1Char(')'));
    val(head, f + 1250, rowTop(row++), 750, text("Age"), forms::vbRed);
    if (cattle) {
        caption(head, f, rowTop(row), 1250, QStringLiteral("CID Status"));
        val(head, f + 1250, rowTop(row++), 1500, text("CIDStatus"), forms::vbRed);
    }
    caption(head, f, rowTop(row), 1250, QStringLiteral("Filing ID"));
    val(head, f + 1250, rowTop(row++), 500, text("FilingID"));
    // Sheep of sex "E" already show this value in column 3, so it is printed here for the other
    // sheep only and appears once either way.
    if (sheep && sex != QLatin1String("E")) {
        caption(head, f, rowTop(row), 1250, QStringLiteral("Index"));
        val(head, f + 1250, rowTop(row++), 500, text("LSDepType"));
    }
    if (sheep) {
        caption(head, f, rowTop(row), 1250, QStringLiteral("Health Status"));
        val(head, f + 1250, rowTop(row++), 1000, text("LSHealthInd"));
    }

    // Frames.
    const int right = f + 2800;
    auto frame = [](report::Section& sec, const QString& name, int top, int left, int width, int height, int weight) {
        auto* shp = static_cast<report::Shape*>(sec.Add(QStringLiteral("DDActiveReports.Shape"), name));
        shp->Style = 2;
        shp->Top = top;
        shp->Left = left;
        shp->Width = width;
        shp->Height = height;
        shp->LineWeight = weight;
    };
    // In portrait this frame runs from 1450 to 2850, around a fifth row that ends at 2560 + 220 =
    // 2780. The outer frame lies 100 outside it on every side.
    frame(head, QStringLiteral("shpDetailsInner"), y - 50, x - 50, right - x + 50, 1400, 1);
    frame(head, QStringLiteral("shpDetailsOuter"), y - 150, x - 150, right - x + 250, 1600, 2);

    // The location block after the last section.
    const vb::Variant include = value("IncludeLocationDetail");
    // A missing or null flag means no location block.
    m_location = !include.IsEmpty() && !include.IsNull() && vb::CBool(include);
    if (m_location) {
        report::Section& foot = *m_groupFooter1;
        const int l = m_inset + int(std::lround(0.2 * pw));
        const vb::Variant lines = value("NumberLocationLines");
        // More than one location line selects the taller layout for the footer, the address label
        // and the frames; these heights must change together.
        const bool many = !lines.IsEmpty() && !lines.IsNull() && vb::CLng(lines) > 1;
        // The tall footer is 2700 and the short one 1800, enough for outer frames that end at 350
        // + 2050 = 2400 and 350 + 1150 = 1500.
        foot.Height = 500 + (many ? 2200 : 1300);
        // The field names and captions are matched by position, so both lists must keep the same
        // order and length.
        const char* names[] = {"OnFarm", "OnHolding", "AtAddress"};
        const QString captions[] = {QStringLiteral("On Farm      ("), QStringLiteral("On Holding  ("),
                                    QStringLiteral("At Cur Add  (")};
        for (int i = 0; i < 3; ++i) {
            caption(foot, l, 500 + 265 * i, 2000, captions[i] + unit + QLatin1Char(')'));
            val(foot, l + 2000, 500 + 265 * i, 1000, text(names[i]), forms::vbRed);
        }
        auto* addr = static_cast<report::Label*>(foot.Add(QStringLiteral("DDActiveReports.Label"), QStringLiteral("lblAddress")));
        addr->Left = l + 3600;
        addr->Top = 500;
        addr->Width = 3000;
        addr->Height = many ? 1800 : 900;
        addr->Alignment = 0;
        addr->Font.setPointSizeF(m_fontSize);
        addr->Caption = text("AddressDetail");
        // The address label is not placed through val, so its lines are added to the detail lines
        // here, without a caption and with blank lines dropped.
        for (const QString& line : addr->Caption.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
            m_detailLines << line.trimmed();
        const int h = many ? 1850 : 950;
        frame(foot, QStringLiteral("shpLocationFigures"), 450, l - 50, 3100, h, 1);
        frame(foot, QStringLiteral("shpLocationAddress"), 450, l + 3550, 3100, h, 1);
        frame(foot, QStringLiteral("shpLocationOuter"), 350, l - 150, 6900, many ? 2050 : 1150, 2);
    }
    ZoomSetting(-1);
}

// The key is cleared before the window unloads, and nothing of the window is touched after Unload.
void rptGenericFlexSubReportMain::ActiveReport_KeyDown(int& KeyCode, int)
{
    if (xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode))) {
        KeyCode = 0;
        forms::Unload(*this);
    }
}

// Applies the settings collected so far just before the report is laid out; setters called later
// have no effect on the page of this run.
void rptGenericFlexSubReportMain::reportStart()
{
    report::Report& r = Rpt();
    // The left margin never goes below 720: a setting of 360 gives 720, one of 1000 stays 1000.
    r.PageSettings.LeftMargin = std::max(720, m_pgLeftMargin);
    r.PageSettings.RightMargin = 720;
    r.PageSettings.TopMargin = 720;
    r.PageSettings.BottomMargin = 720;
    r.PrintWidth = m_printWidth;
    // The heading lines go into the report header, not the page header, so they print once at the
    // start, in the same section as the identity block.
    designer::AddPageHeader(r.ReportHeader(), m_headerLines, m_printWidth);
    r.ReportHeader().Height += m_headerAdjust;
    designer::AddPageFooter(r.PageFooter(), m_title, m_printWidth);
    r.Printer.Orientation = m_orientation == 2 ? report::ddOLandscape : report::ddOPortrait;
    AddExportTools(true);
    // Every sub-report control gets its own new object, because detailFormat sets heading, widths
    // and content on each separately.
    for (const auto& c : r.Detail().controls())
        if (c->kind() == report::ControlKind::SubReport)
            static_cast<report::SubReport*>(c.get())->Object = std::make_shared<rptGenericFlexSubReport>();
}

// Walks the detail's controls in the order they were added and gives the nth sub-report control
// the nth stored section; heading labels are skipped and not counted.
void rptGenericFlexSubReportMain::detailFormat()
{
    std::size_t n = 0;
    for (const auto& c : Rpt().Detail().controls()) {
        if (c->kind() != report::ControlKind::SubReport) continue;
        auto* control = static_cast<report::SubReport*>(c.get());
        if (n >= m_sections.size()) break;
        // The counter moves on before the object is tested, so a control without a usable object
        // is passed over without shifting the sections of those after it.
        const SectionInfo& s = m_sections[n++];
        auto sub = std::dynamic_pointer_cast<rptGenericFlexSubReport>(control->Object);
        if (!sub) continue;
        // A blank width list or heading is not passed on, which leaves the sub-report's own
        // default in place.
        if (!s.widthAdjust.trimmed().isEmpty()) sub->WidthAdjust(s.widthAdjust);
        if (!s.heading.trimmed().isEmpty()) {
            sub->SubReportLabel(s.heading);
            sub->SubReportLabelUnderline(s.underline);
        }
        sub->FontSize(m_fontSize);
        sub->Inset(m_inset);
        if (m_orientation == 2)
            sub->OrientationLandscape();
        else
            sub->OrientationPortrait();
        // This has to be the last call: the sub-report lays itself out as it receives its content,
        // using the label, font size, inset and orientation set above.
        if (!s.genealogy)
            sub->hgrid(s.grid);
        else
            sub->SetGenealogyReport(s.genealogyData);
    }
}
