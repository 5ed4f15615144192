// The sheep and goat movement book from the chooser, as a user reaches it:
// by real clicks on a farm of recorded sheep and a goat, each view tab shown
// (registers, movements, month-end numbers), the movements sorted by another
// column and back by date (the running numbers show only in date order), the
// book narrowed by a piece of electronic identification typed into the
// panel; each view checked by the layout check and kept as a picture.
#include "app/reports/chooser/frmReportTest.h"

#include "app/reports/output/designers/rptGenericReport.h"
#include "app/reports/output/designers/rptGraph.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace frmReportTest_MovementBook_tests {

namespace {

// Two ewes and a ram bought, the first ewe's twins born and one of them
// sold; the ram becomes the farm's goat below.
const char* const kMovementBookFlock = R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller="Ram Breeders" price=400
2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M
2024-08-01 sale UK0123450101 buyer="County Market" price=95
)";

class frmReportTest_MovementBook : public xavtest::ChooserReportScreenTest {
protected:
    // The sheep group and the book chosen in the chooser.
    frmGenericAniReport* run() { return runFrom(QStringLiteral("SHP"), QStringLiteral("STM")); }
    // The species on file: "B" the sheep and the goat, "S" sheep only, "G"
    // goats only; withKeep: a holding of the farm's is its keep.
    void make(const char* species = "B", bool withKeep = true)
    {
        const QString kept = QString::fromLatin1(species);
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kMovementBookFlock, QStringLiteral("MB%1.VDF").arg(kept)));
        // The goats are a stock type recorded one by one, as the sheep are;
        // the ram is kept as the farm's goat (all are goats for "G").
        const QString sheepType =
            vb::NzStr(First(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSEarTag = 'UK0123450009'")));
        db->Execute(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STNAID, STName, STUseType, STStkFlag, "
                                   "STBNoFlag, STDFBarM, STDFBarF) SELECT 'G1', STNoLocs, STNAID, 'Goats', STUseType, "
                                   "STStkFlag, STBNoFlag, STDFBarM, STDFBarF FROM StockTypes WHERE STType = '%1'")
                        .arg(sheepType));
        if (kept == QLatin1String("B"))
            db->Execute(QStringLiteral("UPDATE Livestock SET LSIDType = 'G1' WHERE LSEarTag = 'UK0123450009'"));
        else if (kept == QLatin1String("G"))
            db->Execute(QStringLiteral("UPDATE Livestock SET LSIDType = 'G1' WHERE LSIDType = '%1'").arg(sheepType));
        // Each movement under its animal's stock type (the goat's under G1).
        db->Execute(QStringLiteral("UPDATE Movements INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo "
                                   "SET Movements.MoveLSIDType = Livestock.LSIDType"));
        // Each animal's electronic identification is its ear tag.
        db->Execute(QStringLiteral("UPDATE Livestock SET LSEID = LSEarTag WHERE LSIDType LIKE 'S*' OR LSIDType = 'G1'"));
        // The farm's own business as a farm names it.
        db->Execute(QStringLiteral("UPDATE Customers SET NABusName = 'Home Farm' WHERE NABusName = "
                                   "'Your Busines/Trading Name'"));
        // The farm keeps a holding as its keep.
        if (withKeep)
            db->Execute(QStringLiteral("UPDATE Customers SET NARecType = 'K' WHERE NABusName = 'Ram Breeders'"));
    }
    vb::Variant First(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        return rs->EOF_() ? vb::Variant() : rs->Fields(0).Value();
    }
    static QString dump(const forms::FlexGrid& g)
    {
        QStringList rows;
        for (long r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            for (long c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
            rows << cells.join(',');
        }
        return rows.join('\n');
    }
    static QStringList tabKeys(frmGenericAniReport& r)
    {
        QStringList keys;
        for (int i = 1; i <= r.tabRptView->Count(); ++i) keys << r.tabRptView->Item(i)->Key();
        return keys;
    }
    // A choice of a combo's list picked with the mouse: its arrow clicked,
    // then the entry in the list that drops down.
    static bool PickWithMouse(forms::ComboBox& box, const QString& entry)
    {
        QComboBox* c = box.combo();
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
        if (!xavtest::Click(c, arrow.center())) return false;
        QAbstractItemView* list = c->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) {
            ADD_FAILURE() << "the list of " << xavtest::WidgetName(c) << " does not drop down";
            return false;
        }
        const int row = c->findText(entry, Qt::MatchFixedString);
        if (row < 0) {
            ADD_FAILURE() << "no entry " << entry.toStdString() << " in " << xavtest::WidgetName(c);
            return false;
        }
        const QModelIndex index = c->model()->index(row, c->modelColumn());
        list->scrollTo(index);
        // The mouse goes down the list to the entry, then clicks it.
        const QPoint at = list->visualRect(index).center();
        QTest::mouseMove(list->viewport(), at);
        QCoreApplication::processEvents();
        return xavtest::Click(list->viewport(), at);
    }
};

TEST_F(frmReportTest_MovementBook, EachViewFromTheChooserAndTheMovementsByDate)
{
    ASSERT_NO_FATAL_FAILURE(make());
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Reports->m_strRpt, "STM");
    // Sheep and goats on file: both registers, both movement books and both
    // numbers, sheep before goats; no criteria tab.
    EXPECT_EQ(tabKeys(*r).join(','), "STM_SREG,STM_GREG,STM_SMOV,STM_GMOV,STM_SNOS,STM_GNOS");
    forms::FlexGrid& g = *r->flexReport;

    // The sheep register: each sheep's movements as a block.
    ASSERT_EQ(r->tabRptView->SelectedItem()->Key(), "STM_SREG");
    EXPECT_TRUE(g.Visible());
    EXPECT_TRUE(r->fraPembleCriteria->Visible());
    EXPECT_EQ(g.TextMatrix(0, col(*r, "EID")), "Sheep EID");
    ASSERT_GT(g.Rows(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shownRow(g, 1), "01/09/23|UK0123450001|01/03/21|Texel|Purchase|Hill Farm|Home Farm");
    lookAt(*r, QStringLiteral("movement_book_1_sheep_register.png"));
    // Sorted by its date (its day number) from the heading row, the
    // register is no longer in blocks: each line names its animal, and the
    // blank rows between the blocks are gone.
    ASSERT_EQ(g.Rows(), 1 + 5 + 3);
    ASSERT_TRUE(xavtest::ClickCell(g, 0, col(*r, "MovementDate")));
    EXPECT_EQ(r->ulvflexReport->SortColumn(), QStringLiteral("%1,ASC").arg(col(*r, "MovementDate")));
    ASSERT_EQ(g.Rows(), 1 + 5);
    EXPECT_EQ(shownRow(g, 5), "01/08/24|UK0123450101|01/04/24|Texel|Sold|Home Farm|County Market");
    lookAt(*r, QStringLiteral("movement_book_1_sheep_register_by_date.png"));

    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_GREG")));
    EXPECT_EQ(g.TextMatrix(0, col(*r, "EID")), "Goat EID");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_TRUE(shownRow(g, 1).startsWith("01/09/23|UK0123450009|01/03/20")) << shownRow(g, 1).toStdString();
    lookAt(*r, QStringLiteral("movement_book_2_goat_register.png"));

    // The sheep movements in book order with the running numbers at home
    // and on the keep, then the two total lines.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    const long home = col(*r, "TotalHome"), keep = col(*r, "TotalKeep"), date = col(*r, "MovementDate");
    const long head = col(*r, "Head");
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.TextMatrix(0, home), "Running Total");
    EXPECT_GT(g.RowHeight(0), 0);
    EXPECT_GT(g.ColWidth(home), 0);
    EXPECT_GT(g.ColWidth(keep), 0);
    ASSERT_EQ(g.Rows(), 7) << dump(g).toStdString();
    EXPECT_EQ(g.TextMatrix(2, home), "2");
    EXPECT_EQ(g.TextMatrix(3, home), "4");
    EXPECT_EQ(g.TextMatrix(4, home), "3");
    EXPECT_EQ(g.TextMatrix(4, head), "1");
    EXPECT_EQ(g.RowData(5), 1);
    EXPECT_EQ(g.TextMatrix(5, home), "Owned: 3");
    EXPECT_EQ(g.TextMatrix(6, head), "3");
    EXPECT_EQ(g.TextMatrix(6, col(*r, "EventType")), "Net ON:");
    lookAt(*r, QStringLiteral("movement_book_3_sheep_movements.png"));

    // Sorted by the head count the running numbers are hidden; sorted by
    // date again they show, and the total lines stay last.
    ASSERT_TRUE(xavtest::ClickCell(g, 1, head));
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.ColWidth(home), 0);
    EXPECT_EQ(g.RowHeight(0), 0);
    EXPECT_EQ(g.TextMatrix(2, head), "1");
    EXPECT_EQ(g.RowData(5), 1);
    EXPECT_EQ(g.RowData(6), 1);
    ASSERT_TRUE(xavtest::ClickCell(g, 1, date));
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_GT(g.ColWidth(home), 0);
    EXPECT_EQ(g.TextMatrix(2, home), "2");
    EXPECT_EQ(g.TextMatrix(4, home), "3");
    EXPECT_EQ(g.TextMatrix(5, home), "Owned: 3");
    EXPECT_EQ(g.RowData(6), 1);
    lookAt(*r, QStringLiteral("movement_book_4_sheep_movements_by_date_again.png"));

    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_GMOV")));
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(2, home), "1");
    EXPECT_EQ(g.TextMatrix(3, home), "Owned: 1");
    lookAt(*r, QStringLiteral("movement_book_5_goat_movements.png"));

    // The numbers at the month ends, as a chart in place of the grid.
    for (const char* key : {"STM_SNOS", "STM_GNOS"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QString::fromLatin1(key)));
        EXPECT_TRUE(r->graReport->Visible());
        EXPECT_FALSE(g.Visible());
        EXPECT_EQ(r->graReport->RowCount(), 30);
        lookAt(*r, QStringLiteral("movement_book_6_%1.png").arg(QString::fromLatin1(key).toLower()));
    }
    EXPECT_EQ(ends, 0);
}

// A flock of 68 ewes bought beside one recorded ewe: 69 owned.  Sorted by
// any other column the running numbers are hidden, and the total lines'
// "Owned: 69" then stands over Date alone, which widens to show it whole.
TEST_F(frmReportTest_MovementBook, TheOwnedTotalShowsWholeInEveryOrder)
{
    ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2024-03-01 flock S1 move=bought sex=E breed=TEX count=68 seller="Hill Farm" mark=UK0123
)",
                                               QStringLiteral("MBOWNED.VDF")));
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    forms::FlexGrid& g = *r->flexReport;
    const long home = col(*r, "TotalHome"), date = col(*r, "MovementDate"), head = col(*r, "Head");
    ASSERT_EQ(g.Rows(), 2 + 2 + 2) << dump(g).toStdString();
    EXPECT_EQ(g.TextMatrix(4, home), "Owned: 69");
    // The total cell over the columns shown, against the text in its bold font.
    const auto room = [&g](long row) {
        const QRect block = g.mergedRange(row, 1);
        int px = 0;
        for (long c = block.left(); c <= block.right(); ++c) px += forms::FlexTwipsToPixels(g.ColWidth(c));
        return px;
    };
    for (const long sortBy : {head, date, head}) {
        SCOPED_TRACE(sortBy == head ? "by head" : "by date");
        ASSERT_TRUE(xavtest::ClickCell(g, 1, sortBy));
        ASSERT_EQ(g.Rows(), 6);
        EXPECT_EQ(g.ColWidth(home) > 0, sortBy == date);
        for (long row : {4L, 5L}) {
            EXPECT_EQ(g.TextMatrix(row, date), "Owned: 69");
            EXPECT_GE(room(row), forms::FlexCellTextWidth(g, row, date)) << "row " << row;
        }
        for (const QString& cut : xavtest::GridTextsCut(g)) ADD_FAILURE() << cut.toStdString();
    }
    lookAt(*r, QStringLiteral("movement_book_10_owned_by_head_count.png"));
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_MovementBook, TheViewsFollowTheSpeciesOnFileAndTheKeep)
{
    struct SpeciesCase {
        const char* species;
        bool keep;
        const char* tabs;
        const char* heading;
    };
    const SpeciesCase cases[] = {
        {"S", false, "STM_SREG,STM_SMOV,STM_SNOS", "Total"},
        {"G", true, "STM_GREG,STM_GMOV,STM_GNOS", "Running Total"},
    };
    for (const SpeciesCase& c : cases) {
        SCOPED_TRACE(c.species);
        ASSERT_NO_FATAL_FAILURE(make(c.species, c.keep));
        frmGenericAniReport* r = run();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(tabKeys(*r).join(',').toStdString(), c.tabs);
        const QString moves = QString::fromLatin1(c.tabs).split(',').at(1);
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, moves));
        forms::FlexGrid& g = *r->flexReport;
        EXPECT_EQ(g.TextMatrix(0, col(*r, "TotalHome")), c.heading);
        EXPECT_EQ(g.ColWidth(col(*r, "TotalKeep")) > 0, c.keep);
        // Every animal of the farm under the one species: the two
        // purchases (two sellers), the births and the sale.
        ASSERT_EQ(g.Rows(), 2 + 4 + 2) << dump(g).toStdString();
        forms::Unload(*r);
        forms::Unload(*chooser);
        ScenarioDataSet::TearDown();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_MovementBook, AnEIDTypedInThePanelNarrowsTheBook)
{
    ASSERT_NO_FATAL_FAILURE(make());
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    forms::FlexGrid& g = *r->flexReport;
    ASSERT_EQ(g.Rows(), 7);

    // The second ewe only: the purchase she came in with (the line's head
    // count of two, one of them hers), and one owned.
    ASSERT_TRUE(xavtest::Click(r->txtPMBCriteria1));
    xavtest::Type(r->txtPMBCriteria1, QStringLiteral("450002"));
    xavtest::Press(r->txtPMBCriteria1->widget(), Qt::Key_Tab);
    ASSERT_EQ(g.Rows(), 5) << dump(g).toStdString();
    EXPECT_EQ(g.TextMatrix(2, col(*r, "Head")), "2");
    EXPECT_EQ(g.TextMatrix(2, col(*r, "NumberOn")), "1");
    EXPECT_EQ(g.TextMatrix(4, col(*r, "Head")), "1");
    EXPECT_EQ(g.TextMatrix(2, col(*r, "SourceName")), "Hill Farm");
    lookAt(*r, QStringLiteral("movement_book_7_one_eid.png"));

    // The register follows the same choice.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SREG")));
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, col(*r, "EID")), "UK0123450002");
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_MovementBook, ActionDatesAndAMoveTypeNarrowTheMovements)
{
    ASSERT_NO_FATAL_FAILURE(make());
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    forms::FlexGrid& g = *r->flexReport;
    const long type = col(*r, "EventType");
    ASSERT_EQ(g.Rows(), 7);

    // The two years to the working date: the purchase of 2023 drops out,
    // the numbers at home stay those of the whole book.
    ASSERT_TRUE(xavtest::Click(r->chkPMBUseDates));
    EXPECT_EQ(r->dtpPMBCriteriaFrom->Value(), vb::Variant(vb::DateSerial(2024, 1, 1)));
    ASSERT_EQ(g.Rows(), 6) << dump(g).toStdString();
    EXPECT_EQ(g.TextMatrix(2, type), "Birth");
    EXPECT_EQ(g.TextMatrix(2, col(*r, "TotalHome")), "4");
    EXPECT_EQ(g.TextMatrix(3, type), "Sale");

    // Arrivals only.
    ASSERT_TRUE(xavtest::Click(r->cboPMBCriteria1));
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Down);
    EXPECT_EQ(r->cboPMBCriteria1->Text(), "ON (Arrivals)");
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Tab);
    ASSERT_EQ(g.Rows(), 5) << dump(g).toStdString();
    EXPECT_EQ(g.TextMatrix(2, type), "Birth");
    lookAt(*r, QStringLiteral("movement_book_8_arrivals_in_two_years.png"));

    // The print names the tab and the choices.
    ASSERT_TRUE(xavtest::Click(r->cmdPrint));
    rptGenericFlexReport* preview = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericFlexReport") && f->Loaded())
            preview = dynamic_cast<rptGenericFlexReport*>(f);
    ASSERT_NE(preview, nullptr) << shown.join('|').toStdString();
    EXPECT_EQ(preview->HeaderLines().join('|'),
              "Sheep Movements|From : 01/01/2024 To : 31/12/2025|Move Type : ON (Arrivals)");
    forms::Unload(*preview);
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_MovementBook, AMoveTypeAndAClientNarrowTheMovementsToThatClient)
{
    // Sheep only: the ewes come from one seller, the ram from another.
    ASSERT_NO_FATAL_FAILURE(make("S", false));
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    forms::FlexGrid& g = *r->flexReport;
    const long source = col(*r, "SourceName"), dest = col(*r, "DestName");
    const auto lines = [&g, source, dest] {
        QStringList out;
        for (long row = g.FixedRows(); row < g.Rows(); ++row)
            if (g.RowData(row) == 0) out << g.TextMatrix(row, source) + QLatin1Char('>') + g.TextMatrix(row, dest);
        return out;
    };
    // The client box waits for a kind of movement.
    EXPECT_TRUE(r->cboPMBCriteria3->Visible());
    EXPECT_FALSE(r->cboPMBCriteria3->Enabled());
    EXPECT_EQ(r->cboPMBCriteria3->Text(), "ALL");
    EXPECT_EQ(r->PMBLabel(3)->Caption(), "Source / Destination");

    // Departures: the one sale, to the market.
    ASSERT_TRUE(xavtest::Click(r->cboPMBCriteria1));
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Down);
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Down);
    ASSERT_EQ(r->cboPMBCriteria1->Text(), "OFF (Departures)");
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Tab);
    EXPECT_TRUE(r->cboPMBCriteria3->Enabled());
    EXPECT_EQ(r->PMBLabel(3)->Caption(), "Destination");
    // Arrivals: the two purchases (each seller's) and the births.
    ASSERT_TRUE(xavtest::Click(r->cboPMBCriteria1));
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Up);
    ASSERT_EQ(r->cboPMBCriteria1->Text(), "ON (Arrivals)");
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Tab);
    EXPECT_EQ(r->PMBLabel(3)->Caption(), "Source");
    const QStringList arrivals = lines();
    EXPECT_TRUE(arrivals.contains(QStringLiteral("Hill Farm>Home Farm"))) << arrivals.join('|').toStdString();
    EXPECT_TRUE(arrivals.contains(QStringLiteral("Ram Breeders>Home Farm"))) << arrivals.join('|').toStdString();

    // The ewes' seller only.
    ASSERT_TRUE(xavtest::Click(r->cboPMBCriteria3));
    if (QWidget* f = xavtest::FocusIn(r->cboPMBCriteria3->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(r->cboPMBCriteria3, QStringLiteral("Hill Farm"));
    xavtest::Press(r->cboPMBCriteria3->widget(), Qt::Key_Tab);
    EXPECT_EQ(r->cboEvent1->Text(), "Hill Farm");
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Hill Farm>Home Farm")}) << dump(g).toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    lookAt(*r, QStringLiteral("movement_book_11_one_client.png"));

    // A name no client has is refused, with a word, and the book stays as
    // it was.
    ASSERT_TRUE(xavtest::Click(r->cboPMBCriteria3));
    if (QWidget* f = xavtest::FocusIn(r->cboPMBCriteria3->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(r->cboPMBCriteria3, QStringLiteral("Nobody Farms"));
    xavtest::Press(r->cboPMBCriteria3->widget(), Qt::Key_Tab);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Hill Farm>Home Farm")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Source Not Found")});
    shown.clear();
    if (QWidget* f = xavtest::FocusIn(r->cboPMBCriteria3->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(r->cboPMBCriteria3, QStringLiteral("ALL"));
    xavtest::Press(r->cboPMBCriteria3->widget(), Qt::Key_Tab);
    EXPECT_EQ(lines(), arrivals);

    // Every kind of movement again: the client box goes back to all.
    ASSERT_TRUE(xavtest::Click(r->cboPMBCriteria1));
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Up);
    ASSERT_EQ(r->cboPMBCriteria1->Text(), "ALL");
    xavtest::Press(r->cboPMBCriteria1->widget(), Qt::Key_Tab);
    EXPECT_FALSE(r->cboPMBCriteria3->Enabled());
    EXPECT_EQ(r->cboPMBCriteria3->Text(), "ALL");
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_MovementBook, AClientPickedWithTheMouseNarrowsTheBookAtOnceAndNamesItInThePrint)
{
    // Sheep only: the ewes come from one seller, the ram from another.
    ASSERT_NO_FATAL_FAILURE(make("S", false));
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    forms::FlexGrid& g = *r->flexReport;
    const long source = col(*r, "SourceName");
    const auto sources = [&g, source] {
        QStringList out;
        for (long row = g.FixedRows(); row < g.Rows(); ++row)
            if (g.RowData(row) == 0) out << g.TextMatrix(row, source);
        return out.join('|');
    };
    // Arrivals, picked with the mouse: the two purchases and the births.
    ASSERT_TRUE(PickWithMouse(*r->cboPMBCriteria1, QStringLiteral("ON (Arrivals)")));
    ASSERT_EQ(r->cboPMBCriteria1->Text(), "ON (Arrivals)");
    EXPECT_TRUE(r->cboPMBCriteria3->Enabled());
    EXPECT_EQ(sources(), "Hill Farm|Ram Breeders|");

    // Each seller picked with the mouse narrows the book to that seller at
    // once, not to the one picked before.
    ASSERT_TRUE(PickWithMouse(*r->cboPMBCriteria3, QStringLiteral("Hill Farm")));
    EXPECT_EQ(r->cboPMBCriteria3->Text(), "Hill Farm");
    EXPECT_EQ(sources(), "Hill Farm");
    ASSERT_TRUE(PickWithMouse(*r->cboPMBCriteria3, QStringLiteral("Ram Breeders")));
    EXPECT_EQ(sources(), "Ram Breeders");
    lookAt(*r, QStringLiteral("movement_book_12_client_by_mouse.png"));

    // The print names the client chosen.
    ASSERT_TRUE(xavtest::Click(r->cmdPrint));
    rptGenericFlexReport* preview = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericFlexReport") && f->Loaded())
            preview = dynamic_cast<rptGenericFlexReport*>(f);
    ASSERT_NE(preview, nullptr) << shown.join('|').toStdString();
    EXPECT_EQ(preview->HeaderLines().join('|'), "Sheep Movements|Move Type : ON (Arrivals)|Source : Ram Breeders");
    forms::Unload(*preview);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_MovementBook, TheMovementsPrintAsTheirGridAndTheNumbersAsTheirChart)
{
    ASSERT_NO_FATAL_FAILURE(make());
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    auto openForm = [](const char* name) -> forms::Form* {
        for (forms::Form* f : forms::Form::Forms())
            if (f->Name() == QLatin1String(name) && f->Loaded()) return f;
        return nullptr;
    };

    // The movements: the grid, landscape, under the tab's caption and the
    // criteria chosen; the screen makes way for the preview.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    ASSERT_TRUE(r->cmdPrint->Enabled());
    ASSERT_TRUE(xavtest::Click(r->cmdPrint));
    auto* grid = dynamic_cast<rptGenericFlexReport*>(openForm("rptGenericFlexReport"));
    ASSERT_NE(grid, nullptr) << shown.join('|').toStdString();
    EXPECT_EQ(grid->HeaderLines().value(0), "Sheep Movements");
    EXPECT_EQ(grid->OrientationCode(), 2);
    EXPECT_FALSE(r->Visible());
    xavtest::KeepScreenshot(*grid, QStringLiteral("movement_book_9_movements_printed.png"));
    forms::Unload(*grid);
    QCoreApplication::processEvents();

    // The numbers: their chart, without the legend; the screen stays.
    r->Show(forms::vbModeless);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SNOS")));
    ASSERT_TRUE(xavtest::Click(r->cmdPrint));
    auto* chart = dynamic_cast<rptGraph*>(openForm("rptGraph"));
    ASSERT_NE(chart, nullptr) << shown.join('|').toStdString();
    EXPECT_FALSE(chart->ShowLegend1());
    EXPECT_EQ(chart->graOne().RowCount(), 30);
    EXPECT_TRUE(r->Visible());
    xavtest::KeepScreenshot(*chart, QStringLiteral("movement_book_10_numbers_printed.png"));
    forms::Unload(*chart);
    EXPECT_EQ(ends, 0);
}

// A farm with a flock recorded as groups beside its recorded sheep: two
// ewes and a ram bought, the first ewe's twins born, the second ewe dead
// and one twin sold; the flock's 40 ewes bought, 45 lambs born, 20 lambs
// sold and one ewe dead.
const char* const kFlockAndSheep = R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller="Ram Breeders" price=400
2024-03-01 flock S1 move=bought sex=E breed=TEX count=40 seller="Hill Farm" mark=UK0123
2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M
2024-04-02 flock S1 move=born sex=L breed=TEX count=45
2024-05-01 death UK0123450002
2024-06-01 flock S1 move=died sex=E breed=TEX count=1
2024-08-01 sale UK0123450101 buyer="County Market" price=95
2024-09-01 flock S1 move=sold sex=L breed=TEX count=20 buyer="County Market" price=1800
)";

class frmReportTest_MovementBookFlock : public xavtest::ChooserReportScreenTest {};

TEST_F(frmReportTest_MovementBookFlock, TheFlockAndEveryRecordedSheepAreInTheBook)
{
    ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kFlockAndSheep, QStringLiteral("MBFLOCK.VDF")));
    frmGenericAniReport* r = runFrom(QStringLiteral("SHP"), QStringLiteral("STM"));
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("STM_SMOV")));
    forms::FlexGrid& g = *r->flexReport;
    const long type = col(*r, "EventType"), head = col(*r, "Head"), home = col(*r, "TotalHome"),
               date = col(*r, "MovementDate");
    const auto lines = [&] {
        QStringList out;
        for (long row = g.FixedRows(); row < g.Rows(); ++row)
            if (g.RowData(row) == 0)
                out << g.TextMatrix(row, date) + QLatin1Char(' ') + g.TextMatrix(row, type) + QLatin1Char(' ') +
                           g.TextMatrix(row, head) + QLatin1Char(' ') + g.TextMatrix(row, home);
        return out.join('\n').toStdString();
    };
    // By hand: 3 recorded sheep bought, 2 lambs born, a ewe dead and a lamb
    // sold leave 3; the flock's 40 + 45 - 1 - 20 leave 64: 67 owned.
    const std::string book = lines();
    EXPECT_EQ(book,
              "01/09/23 Purchase 2 2\n"
              "01/09/23 Purchase 1 3\n"
              "01/03/24 Purchase 40 43\n"
              "01/04/24 Birth 2 45\n"
              "02/04/24 Birth 45 90\n"
              "01/05/24 Death 1 89\n"
              "01/06/24 Death 1 88\n"
              "01/08/24 Sale 1 87\n"
              "01/09/24 Sale 20 67");
    ASSERT_GE(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, home), "Owned: 67");
    // Sorted by the head count and back by date: the lines of one date in
    // book order again, with the same running numbers.
    ASSERT_TRUE(xavtest::ClickCell(g, 1, head));
    ASSERT_TRUE(xavtest::ClickCell(g, 1, date));
    EXPECT_EQ(lines(), book);
    // Latest first, then in date order again.
    ASSERT_TRUE(xavtest::ClickCell(g, 1, date));
    ASSERT_TRUE(xavtest::ClickCell(g, 1, date));
    EXPECT_EQ(lines(), book);
    lookAt(*r, QStringLiteral("movement_book_12_flock_and_sheep.png"));
    // The numbers at home at the last month end count the flock too.
    EXPECT_EQ(vb::NzDbl(r->m_vntBookNumbersSheep[30][2]), 67.0);
    EXPECT_EQ(vb::NzStr(r->m_vntBookNumbersSheep[30][1]), "Dec-25");
    EXPECT_EQ(ends, 0);
}

} // namespace

} // namespace frmReportTest_MovementBook_tests
