// The flex grid on the offscreen screen: cell geometry in twips, mouse and key
// selection with their events, hidden columns, merged blocks painted once,
// print rendering, and the CSV export text.
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridCsv.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace grid_view_tests {

using namespace forms;

namespace {

// 20 data rows x 5 columns, 100-pixel columns and 20-pixel rows, shown at 400x200.
struct ShownGrid {
    FlexGrid grid;
    ShownGrid()
    {
        grid.Cols(5);
        grid.Rows(21);
        for (long c = 0; c < 5; ++c)
            grid.ColWidth(c, 1500);
        for (long r = 0; r < 21; ++r) {
            grid.RowHeight(r, 300);
            for (long c = 0; c < 5; ++c)
                grid.TextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        grid.view()->setFrameShape(QFrame::NoFrame);
        grid.Move(0, 0, 400 * 15, 200 * 15);
        grid.widget()->show();
        QCoreApplication::processEvents();
    }
    QPoint centre(long row, long col) const { return grid.cellRect(row, col).center(); }
};

} // namespace

TEST(GridView, CellGeometryInTwipsFollowsScrolling)
{
    ShownGrid s;
    s.grid.Row(2);
    s.grid.Col(3);
    EXPECT_EQ(s.grid.CellLeft(), 4500);
    EXPECT_EQ(s.grid.CellTop(), 600);
    EXPECT_EQ(s.grid.CellWidth(), 1500);
    EXPECT_EQ(s.grid.CellHeight(), 300);
    EXPECT_EQ(s.grid.cellRect(2, 3), QRect(300, 40, 100, 20));

    int scrolls = 0;
    s.grid.Scroll = [&] { ++scrolls; };
    s.grid.TopRow(5);
    EXPECT_EQ(scrolls, 1);
    s.grid.Row(6);
    EXPECT_EQ(s.grid.CellTop(), 600) << "row 6 now shows second under the fixed row";
    EXPECT_EQ(s.grid.verticalScrollBar()->value(), 5);
    EXPECT_TRUE(s.grid.cellRect(2, 3).isEmpty()) << "scrolled out of view";
    EXPECT_EQ(s.grid.cellRect(0, 3), QRect(300, 0, 100, 20)) << "the fixed row stays";

    // A hidden column takes no room and cannot be hit.
    s.grid.ColWidth(1, 0);
    EXPECT_EQ(s.grid.cellRect(6, 2), QRect(100, 40, 100, 20));
    long row = -1, col = -1;
    ASSERT_TRUE(s.grid.cellAt(QPoint(150, 45), row, col));
    EXPECT_EQ(col, 2);
}

TEST(GridView, ClickSelectsCellAndRaisesEvents)
{
    ShownGrid s;
    QStringList events;
    s.grid.LeaveCell = [&] { events << "LeaveCell"; };
    s.grid.EnterCell = [&] { events << "EnterCell"; };
    s.grid.RowColChange = [&] { events << "RowColChange"; };
    s.grid.SelChange = [&] { events << "SelChange"; };
    s.grid.MouseDown = [&](int button, int, double x, double y) {
        events << QStringLiteral("MouseDown %1 %2 %3").arg(button).arg(x).arg(y);
    };
    s.grid.Click = [&] { events << "Click"; };

    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, QPoint(250, 70));
    EXPECT_EQ(s.grid.Row(), 3);
    EXPECT_EQ(s.grid.Col(), 2);
    EXPECT_EQ(s.grid.MouseRow(), 3);
    EXPECT_EQ(events, (QStringList{"MouseDown 1 3750 1050", "LeaveCell", "EnterCell", "RowColChange", "SelChange", "Click"}));

    // Shift-click extends the selection; a click on a fixed cell keeps the current cell.
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.centre(5, 3));
    EXPECT_EQ(s.grid.selection(), QRect(2, 3, 2, 3));
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, s.centre(0, 1));
    EXPECT_EQ(s.grid.Row(), 3);
    EXPECT_EQ(s.grid.MouseRow(), 0);
    EXPECT_EQ(s.grid.MouseCol(), 1);

    // Selection by row takes every column.
    s.grid.SelectionMode(flexSelectionByRow);
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, s.centre(4, 2));
    EXPECT_EQ(s.grid.selection(), QRect(1, 4, 4, 1));

    // Keys move the current cell and scroll it into view.
    s.grid.SelectionMode(flexSelectionFree);
    s.grid.Row(8);
    s.grid.Col(1);
    int lastKey = 0;
    s.grid.KeyDown = [&](int& code, int) { lastKey = code; };
    QTest::keyClick(s.grid.widget(), Qt::Key_Down);
    QTest::keyClick(s.grid.widget(), Qt::Key_Down);
    EXPECT_EQ(lastKey, 40);
    EXPECT_EQ(s.grid.Row(), 10);
    EXPECT_FALSE(s.grid.cellRect(10, 1).isEmpty());
    EXPECT_GT(s.grid.TopRow(), 1);
}

TEST(GridView, UserResizesColumnByDraggingItsHeadingBorder)
{
    ShownGrid s;
    s.grid.AllowUserResizing(flexResizeColumns);
    QTest::mousePress(s.grid.viewport(), Qt::LeftButton, {}, QPoint(200, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(230, 10), QPointF(230, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.grid.viewport(), &move);
    QTest::mouseRelease(s.grid.viewport(), Qt::LeftButton, {}, QPoint(230, 10));
    EXPECT_EQ(s.grid.ColWidth(1), 130 * 15);
    EXPECT_EQ(s.grid.Row(), 1) << "a resize selects nothing";
}

TEST(GridView, MergedBlockIsPaintedOnceAndRendersForPrinting)
{
    FlexGrid g;
    g.Cols(4);
    g.Rows(4);
    g.FixedCols(0);
    for (long c = 0; c < 4; ++c) {
        g.ColWidth(c, 900);
        g.TextMatrix(0, c, "Fertility");
    }
    g.MergeCells(flexMergeRestrictRows);
    g.MergeRow(0, true);
    g.FillStyle(flexFillRepeat);
    g.Row(2);
    g.Col(0);
    g.ColSel(3);
    g.CellBackColor(0x0000FF); // red row
    g.CellFontBold(true);
    g.Text("x");

    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const long last = g.renderToPainter(p, QRect(0, 0, 300, 100), 1, 3);
    p.end();
    EXPECT_EQ(last, 3);
    // One merged heading: no grid line between columns 1 and 2 in the heading row...
    const QColor gridLine = ToQColor(g.GridColorFixed());
    EXPECT_NE(img.pixelColor(119, 8), gridLine);
    // ...but there is one in the data rows; the red row is painted red.
    EXPECT_EQ(img.pixelColor(119, 8 + 16), ToQColor(g.GridColor()));
    EXPECT_EQ(img.pixelColor(10, 16 + 16 + 2), QColor(255, 0, 0));

    // Too little room: only the rows that fit are drawn and the last one is reported.
    QImage small(300, 40, QImage::Format_RGB32);
    QPainter ps(&small);
    EXPECT_EQ(g.renderToPainter(ps, QRect(0, 0, 300, 40), 1, 3), 1) << "heading 16 px, row 1 16 px, row 2 would end at 48";
    ps.end();

    // Kept as a test artefact for a look by eye.
    const QString outDir = qEnvironmentVariable("XAVORA_TEST_OUTPUT");
    if (!outDir.isEmpty() && QDir().mkpath(outDir))
        img.save(outDir + "/grid_render.png");
}

TEST(GridCsv, LeavesHiddenColumnsOutAndQuotesWhenNeeded)
{
    FlexGridModel g;
    g.Cols(4);
    g.Rows(1);
    g.FormatString("Tag|DateSort|Date|Note");
    g.AddItem("UK 1\t45323\t01/02/2024\tsays \"hi\", twice");
    g.AddItem(" lead\t45294\t03/01/2024\tline\nbreak");
    g.ColWidth(1, 0);
    EXPECT_EQ(FlexGridToCsv(g),
              "Tag,Date,Note\r\n"
              "UK 1,01/02/2024,\"says \"\"hi\"\", twice\"\r\n"
              "\" lead\",03/01/2024,\"line\nbreak\"\r\n");
    EXPECT_EQ(FlexGridToCsv(g, QLatin1Char('\t'), false),
              "UK 1\t01/02/2024\t\"says \"\"hi\"\", twice\"\r\n"
              "\" lead\"\t03/01/2024\t\"line\nbreak\"\r\n");
}

} // namespace grid_view_tests
