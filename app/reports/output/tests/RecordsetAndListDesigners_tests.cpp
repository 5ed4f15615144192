// The animal history print of a recordset (lactation lines before calvings)
// and the list view and text file print.
#include "app/reports/output/designers/rptGenericRSReport.h"
#include "app/reports/output/designers/rptListViewReport.h"

#include "app/reports/output/tests/OutputFixture.h"
#include "platform/forms/ListView.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Report.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace {

// Both helpers work on event texts: history numbers the rows it makes, and lines finds those
// numbers again on the printed pages, so a test can compare printed order with input order.
class RecordsetDesignerTest : public OutputFixture {
protected:
    // Makes one row for each type given. Only Type and Event are filled; the other columns are
    // nullable and stay unset.
    static std::shared_ptr<jet::ado::Recordset> history(const QStringList& types)
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        for (const char* f : {"AgeMonths", "ActionDate", "Type", "Event", "Comment", "Operator", "Cost", "DaysFromCalf",
                              "DaysFromPrev", "DaysPrevToday"})
            rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarChar, 40, jet::ado::adFldIsNullable);
        // The columns are appended first because, as in ADO, a recordset with no source takes its
        // structure from the fields it has when opened.
        rs->Open();
        int n = 0;
        for (const QString& t : types) {
            rs->AddNew();
            rs->Fields("Type") = t;
            // The counter makes the events E1, E2, E3 in row order, so rows with the same type can
            // still be told apart.
            rs->Fields("Event") = QStringLiteral("E%1").arg(++n);
            rs->Update();
        }
        return rs;
    }
    // Keeps the lactation headings and the numbered events in page order. The pattern is anchored
    // at both ends, so a text that merely contains E and a digit is not picked up.
    static QStringList lines(const report::Report& r)
    {
        QStringList out;
        for (const report::Page& p : r.Pages())
            for (const report::PageItem& it : p.items())
                if (it.text.startsWith(QStringLiteral("Lactation ")) ||
                    QRegularExpression(QStringLiteral("^E\\d+$")).match(it.text).hasMatch())
                    out << it.text;
        return out;
    }
};

TEST_F(RecordsetDesignerTest, ALactationLineBeforeEveryCalving)
{
    // Without a calving no lactation line appears. In the second case rows 1 and 3 are calvings,
    // so headings 1 and 2 come before E1 and E3 while E2 follows on; the blank after the first
    // "Calved " must not stop it from counting.
    const struct { QStringList types; QStringList printed; } cases[] = {
        {{"Served", "PD"}, {"E1", "E2"}},
        {{"Calved ", "Served", "Calved"}, {"Lactation 1", "E1", "E2", "Lactation 2", "E3"}},
    };
    for (const auto& c : cases) {
        rptGenericRSReport rpt;
        rpt.HeaderLines({QStringLiteral("UK123456100099")});
        rpt.Mode(QStringLiteral("IAH"));
        // Setting the recordset lays out the report for the mode, so Mode comes first; the width
        // is already checked before RunReport.
        rpt.Recordset(history(c.types));
        EXPECT_EQ(rpt.Report().PrintWidth, 10935);
        rpt.RunReport();
        EXPECT_EQ(lines(rpt.Report()), c.printed);
    }
}

TEST_F(RecordsetDesignerTest, TheCostHeadingAndTheModes)
{
    // The blanks round the symbol are deliberate input: the heading must read "Cost £" with a
    // single space.
    xavora::g->g_strCurSymbol = QStringLiteral(" \u00A3 ");
    rptGenericRSReport rpt;
    rpt.Mode(QStringLiteral("IAH"));
    rpt.Recordset(history({}));
    bool cost = false;
    for (const auto& c : rpt.Report().PageHeader().controls())
        if (auto* l = dynamic_cast<report::Label*>(c.get())) cost |= l->Caption == QStringLiteral("Cost \u00A3");
    EXPECT_TRUE(cost);

    rptGenericRSReport weights;
    weights.Mode(QStringLiteral("IAW"));
    weights.Recordset(history({}));
    // This mode is accepted without an error but leaves the print width at 0, unlike IAH.
    EXPECT_EQ(weights.Report().PrintWidth, 0);

    rptGenericRSReport wrong;
    // Mode itself takes the unknown text without complaint; the error is expected from Recordset,
    // inside the try block.
    wrong.Mode(QStringLiteral("XYZ"));
    try {
        wrong.Recordset(history({}));
        ADD_FAILURE() << "an unknown mode was accepted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 333222);
        EXPECT_EQ(e.source, QStringLiteral("rptGRSRpt"));
        EXPECT_EQ(e.description, QStringLiteral("Mode Error!!"));
    }
}

class ListViewDesignerTest : public OutputFixture {};

TEST_F(ListViewDesignerTest, ShownColumnsAndRows)
{
    forms::ListView list;
    // (The list view keeps widths in whole pixels of 15 twips.)
    list.ColumnHeaders().Add(0, QString(), QStringLiteral("Name"), 990);
    // A column of width 0 counts as hidden and gets no detail field, yet it still takes up
    // sub-item index 1.
    list.ColumnHeaders().Add(0, QString(), QStringLiteral("Hidden"), 0);
    list.ColumnHeaders().Add(0, QString(), QStringLiteral("Value"), 1500);
    for (const char* text : {"One", "***Add new", "Two"}) {
        forms::ListItem* item = list.ListItems().Add(0, QString(), QString::fromLatin1(text));
        item->SubItems(1, QStringLiteral("h"));
        item->SubItems(2, QString::fromLatin1(text) + QStringLiteral("-v"));
    }
    rptListViewReport rpt;
    rpt.HeaderLines({QStringLiteral("Options")});
    rpt.List(&list);
    ASSERT_EQ(rpt.DetailFields().size(), 2u);
    // Fields start at 500, are 200 wider than their column and stand 72 apart: 990 gives 1190, and
    // the next begins at 1762. With its width of 1700 and another 72 the total is 3534, below the
    // minimum width.
    EXPECT_EQ(rpt.DetailFields()[0]->Left, 500);
    EXPECT_EQ(rpt.DetailFields()[0]->Width, 1190);
    EXPECT_EQ(rpt.DetailFields()[1]->Left, 500 + 1190 + 72);
    EXPECT_EQ(rpt.DetailFields()[1]->Width, 1700);
    EXPECT_EQ(rpt.Report().PrintWidth, 11000) << "3534 is raised to 11000";
    rpt.RunReport();
    QStringList texts;
    // Also collects texts containing "Add", so the add row would show up in the comparison if it
    // were printed.
    for (const report::PageItem& it : rpt.Report().Pages()[0].items())
        if (it.text.endsWith(QStringLiteral("-v")) || it.text.contains(QStringLiteral("Add"))) texts << it.text;
    EXPECT_EQ(texts, (QStringList{"One-v", "Two-v"})) << "the second shown column is sub-item 2; the add row is left out";
}

TEST_F(ListViewDesignerTest, TextFilesAndTheirKey)
{
    touch(QStringLiteral("ReadMe.txt"), "first line\nsecond line\n");
    touch(QStringLiteral("Empty.txt"), "");
    const struct { bool landscape; const char* file; int width, lines; } cases[] = {
        {false, "ReadMe.txt", 10308, 2}, {true, "ReadMe.txt", 15440, 2}, {false, "Empty.txt", 10308, 0}};
    for (const auto& c : cases) {
        rptListViewReport rpt;
        // Orientation is chosen before the text file is set, and the field width checked below,
        // before the run, differs with it.
        if (c.landscape) rpt.OrientationLandscape();
        rpt.HeaderLines({QString::fromLatin1(c.file)});
        // The key is the prefix PRC followed by the file's name, here a file directly in the
        // fixture's home folder.
        rpt.TextFile(rptListViewReport::TextFileForKey(QStringLiteral("PRC") + QLatin1String(c.file)));
        ASSERT_EQ(rpt.DetailFields().size(), 1u);
        EXPECT_EQ(rpt.DetailFields()[0]->Width, c.width);
        rpt.RunReport();
        int n = 0;
        for (const report::PageItem& it : rpt.Report().Pages()[0].items()) n += it.text.endsWith(QStringLiteral(" line"));
        EXPECT_EQ(n, c.lines);
    }
    // Refused with an error: a parent folder, an absolute path, a drive path, a key with no name
    // and a key with another prefix.
    for (const char* key : {"PRC../secret.txt", "PRC/etc/passwd", "PRCC:\\x.txt", "PRC", "XYZReadMe.txt"})
        EXPECT_THROW(rptListViewReport::TextFileForKey(QString::fromLatin1(key)), vb::Error) << key;
}

} // namespace
