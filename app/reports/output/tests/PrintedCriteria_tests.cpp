// The report screen's prints read back as a user sees them: each criterion
// of a printed heading shows its value beside its own label, on the page as
// the printer or a PDF draws it and in the cells of the spreadsheet export,
// and every text of every print stays whole inside its box and the paper.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/output/designers/ReportDesigner.h"
#include "app/tests/PaintedTexts.h"
#include "platform/forms/TextBox.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// A criterion's text with the blanks about its colon and between its words
// made single, so that a label and a value drawn as two texts read as one.
QString plain(QString s)
{
    static const QRegularExpression colon(QStringLiteral("\\s*:\\s*"));
    return s.replace(colon, QStringLiteral(": ")).simplified();
}

// The lines a page draws: the texts whose heights overlap joined left to
// right, each with the boxes it was drawn in.
struct DrawnLine {
    QString text;
    std::vector<QRectF> boxes;
};
std::vector<DrawnLine> DrawnLines(const report::Page& page)
{
    std::vector<xavtest::PaintedText> texts = xavtest::PaintedTexts(
        page.Width(), page.Height(), report::TwipsPerInch, [&page](QPainter& p) { page.paint(p); });
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    std::vector<DrawnLine> lines;
    std::vector<double> middles;
    for (const auto& t : texts) {
        const double middle = t.box.center().y();
        size_t i = 0;
        while (i < middles.size() && std::abs(middles[i] - middle) > t.box.height() / 3) ++i;
        if (i == middles.size()) {
            middles.push_back(middle);
            lines.push_back({});
        }
        lines[i].text += t.text;
        lines[i].boxes.push_back(t.box);
    }
    return lines;
}

QByteArray unzipMember(const QString& zip, const QString& member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The text cells of a workbook's first sheet: row -> column -> text.
std::map<int, std::map<int, QString>> SheetCells(const QString& xlsx)
{
    QStringList strings;
    {
        QXmlStreamReader x(unzipMember(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (inItem && x.isStartElement() && x.name() == QLatin1String("t")) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                inItem = false;
                strings << current.replace(QStringLiteral("_x000D_"), QStringLiteral("\r"));
            }
        }
    }
    std::map<int, std::map<int, QString>> cells;
    QXmlStreamReader x(unzipMember(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    QString at, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            at = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            const auto m = ref.match(at);
            if (!m.hasMatch()) continue;
            int col = 0;
            for (QChar c : m.captured(1)) col = col * 26 + (c.unicode() - 'A' + 1);
            cells[m.captured(2).toInt()][col] = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
        }
    }
    return cells;
}

// The lines of a cell (a heading box's lines, blank ones kept so that a
// label box's lines and its value box's lines pair off).
QStringList CellLines(const QString& cell)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return cell.split(breaks);
}

// Whether the sheet shows the label with its value: in one cell ("Label :
// value"), or the label on a line of one cell and the value on the same line
// of the cell to its right.
bool SheetShows(const std::map<int, std::map<int, QString>>& cells, const QString& label, const QString& value)
{
    const QString whole = plain(label + QStringLiteral(" : ") + value);
    for (const auto& [row, cols] : cells)
        for (auto it = cols.begin(); it != cols.end(); ++it) {
            const QStringList lines = CellLines(it->second);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (plain(lines[i]) == whole) return true;
                if (plain(lines[i]) != plain(label + QLatin1Char(':'))) continue;
                const auto next = std::next(it);
                if (next != cols.end() && plain(CellLines(next->second).value(i)) == plain(value)) return true;
            }
        }
    return false;
}

class PrintedCriteria : public xavtest::ReportScreenFixture {
protected:
    void TearDown() override
    {
        CloseDesigners();
        ReportScreenFixture::TearDown();
    }
    static void CloseDesigners()
    {
        for (forms::Form* f : std::vector<forms::Form*>(forms::Form::Forms()))
            if (dynamic_cast<ReportDesigner*>(f) && f->Loaded()) forms::Unload(*f);
    }
    // A fresh screen set up for the code as the chooser opens it, then
    // "Print Preview": the designer it opened, or nullptr.
    ReportDesigner* Print(const QString& code, const QString& lsType,
                          const std::function<void(frmGenericAniReport&)>& set = {})
    {
        CloseDesigners();
        if (form && form->Loaded()) forms::Unload(*form);
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        shown.clear();
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(code, lsType, today, today, QString());
        if (set) set(*form);
        form->PrintPreview();
        for (forms::Form* f : forms::Form::Forms())
            if (auto* d = dynamic_cast<ReportDesigner*>(f); d && d->Loaded()) return d;
        return nullptr;
    }
};

} // namespace

// Each code of the screen whose print carries criteria, with what it was
// set to: every criterion drawn on the first page and written to the
// spreadsheet with its value beside its own label, inside the paper.
TEST_F(PrintedCriteria, EachValueIsPrintedBesideItsOwnLabel)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) GTEST_SKIP() << "unzip not installed";
    const std::pair<QString, QString> herd{"Enterprise", "The Dairy Herd"}, flock{"Enterprise", "Sheep"},
        alive{"Status", "Alive"}, action{"Action Date", "20/03/2021 To 20/03/2021"}, lactations{"Lactation No.", ">=1"},
        sire{"Sire", ""}, recorded{"Last Recording Date", ""}, lactationAt{"Lactation @ Date", ">= 1"};
    // The vets' list with a different number in each of its boxes.
    const auto vetsList = [](frmGenericAniReport& f) {
        const std::pair<forms::TextBox*, const char*> boxes[] = {
            {f.txtVALNSB, "11"},      {f.txtVALVWP, "22"},      {f.txtVALS2PD, "33"}, {f.txtVALPrNCFrom, "44"},
            {f.txtVALPrNCTo, "55"},   {f.txtVALPoNCFrom, "66"}, {f.txtVALPoNCTo, "77"}};
        for (const auto& [box, text] : boxes) box->Text(QString::fromLatin1(text));
    };
    struct Case {
        const char* code;
        const char* lsType;
        std::function<void(frmGenericAniReport&)> set;
        Pairs criteria;
    };
    const std::vector<Case> cases = {
        {"FTVA", "B", vetsList,
         {herd, alive, {"Date of Visit", "20/03/21"}, {"Not seen Bulling - Calved", "11  (Days before Today)"},
          {"Voluntary Waiting Period", "22  (Days from Calving)"}, {"Service to PD", "33  (Days)"},
          {"Pre-Natal Check - From", "44  To  55  (Days before Due)"},
          {"Post-Natal Check - From", "66  To  77  (Days from Calving)"}}},
        {"LREC", "B", {}, {{"On Holding on", "20/03/2021"}, herd, action}},
        {"WEIG", "B", {}, {herd, action}},
        {"COST", "B", {}, {herd, action}},
        {"PPR", "B", {}, {herd}},
        {"MARG", "B", {}, {herd}},
        {"ANIR", "B", {}, {alive}},
        {"FTNB", "B", {}, {herd, alive, action}},
        {"FTNS", "B", {}, {herd, alive, action}},
        {"FTRL", "B", {}, {herd, alive, action}},
        {"FTPD", "B", {}, {herd, alive, action}},
        {"FTDC", "B", {}, {herd, alive, action}},
        {"FTHL", "B", {}, {herd, alive}},
        {"FAPD", "B", {}, {herd, alive}},
        {"FNIC", "B", {}, {herd, alive}},
        {"FVAR", "B", {}, {herd, alive}},
        {"SFPD", "S", {}, {alive, action}},
        {"SFDL", "S", {}, {alive, action}},
        {"SFNS", "S", {}, {alive, action}},
        {"SFFL", "S", {}, {alive}},
        {"SFET", "S", {}, {alive, action}},
        {"DCPR", "B", {}, {herd, alive, lactations}},
        {"DMPR", "B", {}, {herd, alive, lactations}},
        {"DYPR", "B", {}, {herd, alive, lactations}},
        {"DLLS", "B", {}, {herd, alive, lactations}},
        {"DLHS", "B", {}, {herd, alive, lactations}},
        {"DOLD", "B", {}, {herd, alive, lactations}},
        {"DOLC", "B", {}, {herd, alive, lactations}},
        {"ISCC", "B", {}, {herd, alive, recorded, lactationAt}},
        {"MCPS", "B", {}, {herd, alive, recorded, lactationAt}},
        {"SMVT", "S", {}, {flock, alive, action}},
        {"SMED", "S", {}, {flock, action}},
        {"SLAM", "S", {}, {flock, alive}},
        {"SFIN", "S", {}, {flock, alive}},
        {"SSAL", "S", {}, {flock, alive, sire, action}},
        {"SLDT", "S", {}, {alive, action}},
        {"SLDN", "S", {}, {alive, sire, action}},
        {"SFGN", "S", {}, {alive}},
        {"SLSW", "S", {}, {alive, sire, action}},
        {"SSVP", "S", {}, {alive, action}},
        {"SEHS", "S", {}, {alive, action}},
        {"CAF", "B", {}, {herd, alive, action}},
        {"FEED", "B", {}, {herd, action}},
        {"MED", "B", {}, {herd, action}},
        {"NOAHH", "B", {}, {herd, action}},
        {"HLAL", "B", {}, {herd, lactations}},
        {"EMED", "B", {}, {{"Event Date FROM", "06/02/21 TO: 20/03/21"}}},
        {"JFTD", "B", {}, {herd, lactations}},
        {"JCSR", "B", {}, {herd, lactations, {"Status Date", "20/03/2021"}}},
        {"JRBY", "B", {}, {herd, lactations, {"Test Date", ""}}},
        {"JHSF", "B", {}, {herd, lactations}},
        {"FTPR", "B", {}, {herd}},
        {"CALM", "B", {}, {herd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ReportDesigner* d = Print(QString::fromLatin1(c.code), QString::fromLatin1(c.lsType), c.set);
        ASSERT_NE(d, nullptr) << "a print preview";
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        const auto& pages = d->Report().Pages();
        ASSERT_FALSE(pages.empty());
        const report::Page& page = pages.front();
        const std::vector<DrawnLine> lines = DrawnLines(page);
        const QString xlsx = dir.filePath(QStringLiteral("%1.xlsx").arg(QLatin1String(c.code)));
        report::XlsExport sheet;
        sheet.FileName = xlsx;
        sheet.Export(pages);
        const auto cells = SheetCells(xlsx);
        for (const auto& [label, value] : c.criteria) {
            const QString criterion = plain(label + QStringLiteral(" : ") + value);
            SCOPED_TRACE(criterion.toStdString());
            const DrawnLine* line = nullptr;
            for (const DrawnLine& l : lines)
                if (plain(l.text).contains(criterion)) line = &l;
            QStringList drawn;
            for (const DrawnLine& l : lines) drawn << plain(l.text);
            EXPECT_NE(line, nullptr) << "drawn on the page with its value beside its label:\n"
                                     << drawn.join(QLatin1Char('\n')).toStdString();
            if (line)
                for (const QRectF& box : line->boxes)
                    EXPECT_TRUE(box.left() >= 0 && box.right() <= page.Width()) << "inside the paper";
            EXPECT_TRUE(SheetShows(cells, label, value)) << "in the spreadsheet beside its label";
        }
        for (const QString& fault : xavtest::TextsCutOff(page)) ADD_FAILURE() << fault.toStdString();
    }
}

// Every code the screen prints, as the chooser opens it on a data set with
// no animals, in the orientation its print takes: no text of any page
// needs more lines or width than its box gives, none reaches past the paper
// (the heading, the grid's headings, the footer's "Printed From" line).
TEST_F(PrintedCriteria, EveryPrintKeepsItsTextsWholeInsideTheirBoxes)
{
    struct Code {
        const char* code;
        const char* lsType;
    };
    // (The sheep register's columns are the screen's own widths, its
    // identity column filling whatever the screen has over, and the
    // fertility indices of a data set without animals print their message
    // row once in each column: both are left to the runs on a herd.)
    const Code codes[] = {
        {"LREC", "B"},  {"WEIG", "B"}, {"COST", "B"}, {"PPR", "B"},  {"MARG", "B"},  {"ANIR", "B"},  {"FTVA", "B"},
        {"FTNB", "B"},  {"FTNS", "B"}, {"FTRL", "B"}, {"FTPD", "B"}, {"FTDC", "B"},  {"FTHL", "B"},  {"FAPD", "B"},
        {"FNIC", "B"},  {"FVAR", "B"}, {"FUEX", "B"}, {"SFPD", "S"}, {"SFDL", "S"},  {"SFNS", "S"},  {"SFFL", "S"},
        {"SFET", "S"},  {"DCPR", "B"}, {"DMPR", "B"}, {"DYPR", "B"}, {"DLLS", "B"},  {"DLHS", "B"},  {"DOLD", "B"},
        {"DOLC", "B"},  {"ISCC", "B"}, {"MCPS", "B"}, {"SMVT", "S"}, {"SMED", "S"},  {"SLAM", "S"},  {"SFIN", "S"},
        {"SSAL", "S"},  {"SLDT", "S"}, {"SLDN", "S"}, {"SFGN", "S"}, {"SLSW", "S"},  {"SSVP", "S"},  {"SEHS", "S"},
        {"CAF", "B"},   {"FEED", "B"}, {"MED", "B"},  {"NOAHH", "B"}, {"HLAL", "B"}, {"EMED", "B"},  {"JFTD", "B"},
        {"JCSR", "B"},  {"JRBY", "B"}, {"JHSF", "B"}, {"JHSG", "B"}, {"FTSH", "B"},  {"FTCO", "B"},  {"FTPR", "B"},
        {"MMP", "B"},   {"CALM", "B"}, {"HHA", "B"},  {"HPMA", "B"}, {"MACON", "B"}, {"HLMOB", "B"}, {"MBCS", "B"},
        {"MOLA", "B"},
    };
    int portrait = 0, landscape = 0;
    for (const Code& c : codes) {
        SCOPED_TRACE(c.code);
        ReportDesigner* d = Print(QString::fromLatin1(c.code), QString::fromLatin1(c.lsType));
        ASSERT_NE(d, nullptr) << "a print preview: " << shown.join(QLatin1Char('|')).toStdString();
        ++(d->OrientationCode() == 2 ? landscape : portrait);
        const auto& pages = d->Report().Pages();
        ASSERT_FALSE(pages.empty());
        for (size_t i = 0; i < pages.size(); ++i)
            for (const QString& fault : xavtest::TextsCutOff(pages[i]))
                ADD_FAILURE() << "page " << i + 1 << ": " << fault.toStdString();
    }
    EXPECT_GT(portrait, 0);
    EXPECT_GT(landscape, 0);
}
