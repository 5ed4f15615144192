// The vets' action list in its grid: one row per animal whatever number of
// events came with it, only the list's own columns shown, the events a
// detailed list asks for, the sex groups in code order and the total line.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// The sort settings the list gives the screen's grid wrapper.
struct WrapperSpy : CReportsGridWrapper {
    QString links;
    // The -1 values are no real column or row, so a setting that was never made shows up in a
    // comparison.
    long fixedCol = -1, fixedCount = 0, sortRow = -1;
    bool allowSort = false;
    void SortLinks(const QString& s) override { links = s; }
    void SetFixedSortColumns(long c, long n) override { fixedCol = c, fixedCount = n; }
    void SortRow(long r) override { sortRow = r; }
    void AllowSort(bool on) override { allowSort = on; }
};

struct ScreenSpy : CReportsEvents {
    WrapperSpy wrapper;
    int totals = 0;
    void Helper_AddTotals() override { ++totals; }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        // Answers for the hierarchical grid's wrapper name alone; the spy stays owned by this
        // object.
        return name == QLatin1String("ulvflexReport") ? &wrapper : nullptr;
    }
};

class CReports_VetsList : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        flex.FillStyle(forms::flexFillRepeat);   // as the screen's wrapper sets it
        // This fixture formats its own hierarchical grid, so the report object is pointed at it
        // before any list is laid out.
        r.m_flexReport = &flex;
        r.HelperClass(screen);
        newData();
    }
    // An empty list to fill.
    void newData()
    {
        // A new recordset replaces the old one, so a test that loops over cases starts without the
        // previous case's animals.
        data = std::make_shared<jet::ado::Recordset>();
        using namespace jet::ado;
        // Every field is text, the sort keys included, and all are appended before the recordset
        // is opened.
        for (const char* f : {"LSIDNo", "LSMgtCode", "LSMgtCodeSort", "SexDesc", "SexReal", "SexSort", "Group",
                              "GroupFull", "Basis", "LastCalved", "LastCalvedSort", "DiM", "DiMSort", "LactNo",
                              "LactNoSort", "AgeDays", "AgeMonths", "Status", "FromToday", "FromTodaySort",
                              "NoServes", "NoServesSort", "ActionDate", "ActionDateSort", "ActionDesc",
                              "ActionComment", "ActionType", "ActionTypeSort"})
            data->Fields().Append(QString::fromLatin1(f), adVarChar, 60);
        data->Open();
        // The report object shares this recordset, so records that animal() adds afterwards reach
        // it without being handed over again.
        r.m_rsADORptData = data;
    }

    // The animal's own record (its vet's action comment) and then its events,
    // each {type, description, day, comment}, in the builder's order.
    struct Event {
        const char* type;
        const char* desc;
        // Not a calendar date: day 5 is stored as the text "d5" with the sort key 46005.
        int day;
        const char* comment = "";
    };
    // Adds one record for the animal and one more per event. The other values derive from the id:
    // 100022 gives code "22", code sort "000022", 220 days, 22 months and a serves sort key of 6
    // (100022 mod 7).
    void animal(int id, const char* sexDesc, const char* sex, int sexSort, const char* comment = "",
                std::vector<Event> events = {})
    {
        // A null event writes the animal's own record, with empty action fields, zero action sort
        // keys and the vet's comment. An event's record repeats the animal's details and carries
        // the event's own comment.
        auto record = [&](const Event* e) {
            data->AddNew();
            auto set = [this](const char* f, const QString& v) { data->Fields(f) = vb::Variant(v); };
            set("LSIDNo", QString::number(id));
            set("LSMgtCode", QString::number(id % 1000));
            set("LSMgtCodeSort", QStringLiteral("%1").arg(id % 1000, 6, 10, QLatin1Char('0')));
            set("SexDesc", QString::fromLatin1(sexDesc));
            set("SexReal", QString::fromLatin1(sex));
            set("SexSort", QString::number(sexSort));
            set("Group", QStringLiteral("Milk"));
            set("GroupFull", QStringLiteral("Milking"));
            set("Basis", QStringLiteral("PD"));
            set("LastCalved", QStringLiteral("01/01/26"));
            set("LastCalvedSort", QStringLiteral("46023"));
            set("AgeDays", QString::number(id % 1000 * 10));
            set("AgeMonths", QString::number(id % 1000));
            set("NoServes", QStringLiteral("1"));
            set("NoServesSort", QString::number(id % 7));
            set("ActionDate", e ? QStringLiteral("d%1").arg(e->day) : QString());
            set("ActionDateSort", e ? QString::number(46000 + e->day) : QStringLiteral("0"));
            set("ActionDesc", e ? QString::fromLatin1(e->desc) : QString());
            set("ActionComment", QString::fromLatin1(e ? e->comment : comment));
            set("ActionType", e ? QString::fromLatin1(e->type) : QString());
            set("ActionTypeSort", e ? QStringLiteral("1") : QStringLiteral("0"));
            data->Update();
        };
        // The own record must come before the events, because that is the order the list is given
        // them in.
        record(nullptr);
        for (const Event& e : events) record(&e);
    }

    // The shown cells of every data row, joined by "|"; the list's own rows
    // (groups, totals) as "[mark] text".
    std::vector<QString> shownRows() const
    {
        std::vector<QString> out;
        // Starts below the heading rows, so the first entry of the result is grid row 2.
        for (long row = flex.FixedRows(); row < flex.Rows(); ++row) {
            QStringList cells;
            for (long c = 0; c < flex.Cols(); ++c)
                if (flex.ColWidth(c) > 0) cells << flex.TextMatrix(row, c);
            // A row with a non-zero mark is one of the list's own: 5 is a group header and 2 a
            // group count. Its text is taken from the first shown column, and value(0) gives an
            // empty string should no column be shown.
            out.push_back(flex.RowData(row) ? QStringLiteral("[%1] %2").arg(flex.RowData(row)).arg(cells.value(0))
                                            : cells.join(QLatin1Char('|')));
        }
        return out;
    }
    QString cell(long row, const char* key) const { return flex.TextMatrix(row, col(key)); }
    // The shown headings of row 1 their columns would cut, as
    // "heading needs/has" in pixels.
    QStringList headingsCut() const
    {
        QStringList out;
        for (long c = 0; c < flex.Cols(); ++c) {
            // Column widths are in twips and the text is measured in pixels, so the width is
            // converted before the two are compared. Hidden columns are passed over.
            const int has = forms::FlexTwipsToPixels(flex.ColWidth(c)), needs = forms::FlexCellTextWidth(flex, 1, c);
            if (has > 0 && needs > has) out << QStringLiteral("%1 %2/%3").arg(flex.TextMatrix(1, c)).arg(needs).arg(has);
        }
        return out;
    }
    QStringList headings() const
    {
        QStringList out;
        for (long c = 0; c < flex.Cols(); ++c)
            if (flex.ColWidth(c) > 0) out << flex.TextMatrix(1, c);
        return out;
    }

    // Declared apart from the base fixture's grid; cell() here reads this one.
    forms::FlexGrid flex;
    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();
    std::shared_ptr<jet::ado::Recordset> data;
};

TEST_F(CReports_VetsList, ListsEachAnimalOnceUnderTheListsOwnHeadings)
{
    animal(100022, "Cow", "F", 0, "VA:lame", {{"ZZ", "Service", 3}, {"ZZ", "PD+", 40}});
    animal(100064, "Cow", "F", 0, "", {{"ZM", "Metacam", 5, "left fore"}, {"ZM", "Penicillin", 9}});
    // With both flags false the list is not detailed: neither animal gets more than one row, and a
    // second treatment such as Penicillin is not shown.
    r.FormatVetsActionList(false, false);

    EXPECT_EQ(headings(), QStringList({"Code", "Group", "Basis", "Calved", "DiM", "LC", "Age (M)", "Status", "D Ago",
                                       "Ser", "Date", "Action", "Comment"}));
    EXPECT_EQ(flex.FixedRows(), 2);
    EXPECT_EQ(flex.TextMatrix(0, col("Status")), QStringLiteral("Fertility"));
    EXPECT_EQ(flex.TextMatrix(0, col("ActionComment")), QStringLiteral("Detail"));
    // All 31 columns are defined although 13 are shown; the rest are hidden, sort keys among them.
    // The total line below has 30 tabs because it needs a cell for each of the 31.
    EXPECT_EQ(r.m_dicDef->Count(), 31);
    // Not detailed: fertility events never show, the first treatment fills
    // the animal's own row, its comment too when the vet left none.
    EXPECT_EQ(shownRows(), std::vector<QString>({
                               "[5] Cows",
                               "22|Milking|PD|01/01/26|||22|||1|||VA:lame",
                               "64|Milking|PD|01/01/26|||64|||1|d5|Metacam|left fore",
                           }));
    // Rows 0 and 1 are headings and row 2 is the "Cows" header, so the first animal is on row 3.
    EXPECT_EQ(cell(3, "LSIDNo"), QStringLiteral("100022"));
    EXPECT_EQ(cell(3, "SubSort1"), QStringLiteral("000022"));
    EXPECT_EQ(screen->totals, 1);
    EXPECT_TRUE(r.m_strTotalLine.startsWith(QStringLiteral("\t2 Cows\t")));
    EXPECT_EQ(r.m_strTotalLine.count(QLatin1Char('\t')), 30);
    EXPECT_TRUE(screen->wrapper.allowSort);
    // The second heading row, counted from 0, is the one set for sorting.
    EXPECT_EQ(screen->wrapper.sortRow, 1);
    EXPECT_EQ(screen->wrapper.fixedCol, col("Sort"));
    EXPECT_EQ(screen->wrapper.fixedCount, 2);
    EXPECT_TRUE(screen->wrapper.links.startsWith(QStringLiteral("1,5,6,7,9,10,")));
}

TEST_F(CReports_VetsList, ADetailedListShowsTheEventsItAsksForBelowTheirAnimal)
{
    struct Case {
        bool medicines, fertility;
        std::vector<QString> actions;   // the Action cells in row order, "-" for the animal's row without one
    };
    const Case cases[] = {
        {true, true, {"Service", "Metacam", "PD+"}},
        {false, true, {"Service", "PD+"}},
        {true, false, {"Metacam"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("medicines %1 fertility %2").arg(c.medicines).arg(c.fertility).toStdString());
        // Without a fresh recordset the second case would still hold the first case's animal and
        // events.
        newData();
        animal(100022, "Cow", "F", 0, "VA:lame",
               {{"ZZ", "Service", 3, "AI"}, {"ZM", "Metacam", 5}, {"ZZ", "PD+", 40}});
        r.FormatVetsActionList(c.medicines, c.fertility);
        std::vector<QString> actions;
        // Row 2 is the group header. A list with a single group has no count row, so everything
        // from row 3 down is an action row.
        for (long row = 3; row < flex.Rows(); ++row) actions.push_back(cell(row, "ActionDesc"));
        EXPECT_EQ(actions, c.actions);
        // The animal's own row keeps the vet's comment; each later action
        // has a row of its own showing only its date, action and comment.
        EXPECT_EQ(cell(3, "ActionComment"), QStringLiteral("VA:lame"));
        EXPECT_EQ(cell(3, "LSMgtCode"), QStringLiteral("22"));
        // The later rows hide the code yet keep the animal's number and sex sort key, which still
        // tie them to their animal.
        for (long row = 4; row < flex.Rows(); ++row) {
            EXPECT_EQ(cell(row, "LSMgtCode"), QString());
            EXPECT_EQ(cell(row, "LSIDNo"), QStringLiteral("100022"));
            EXPECT_EQ(cell(row, "SexSort"), QStringLiteral("0"));
        }
        EXPECT_TRUE(r.m_strTotalLine.contains(QStringLiteral("1 Cow")));
    }
}

TEST_F(CReports_VetsList, InCodeOrderTheAnimalsAreGroupedBySexAndOtherOrdersHaveNoGroups)
{
    // The second treatment gives this animal a second row, so four animals fill five data rows;
    // with three headers and three counts the grouped list has eleven.
    animal(100001, "Cow", "F", 0, "", {{"ZM", "Metacam", 5}, {"ZM", "Penicillin", 9}});
    animal(100002, "Cow", "F", 0);
    animal(100010, "Heifer", "F", 1);
    animal(100020, "Bull", "M", 2);
    r.FormatVetsActionList(true, true);
    EXPECT_EQ(shownRows(), std::vector<QString>({"[5] Cows", "1|Milking|PD|01/01/26|||1|||1|d5|Metacam|",
                                                 "||||||||||d9|Penicillin|", "2|Milking|PD|01/01/26|||2|||1|||",
                                                 "[2] 2 Cows", "[5] Heifers",
                                                 "10|Milking|PD|01/01/26|||10|||1|||", "[2] 1 Heifer",
                                                 "[5] Males", "20|Milking|PD|01/01/26|||20|||1|||",
                                                 "[2] 1 Male"}));
    // The total counts animals, so it says 4 and not the 5 data rows.
    EXPECT_TRUE(r.m_strTotalLine.contains(QStringLiteral("\t4 Animals")));

    // A sort by another heading: the groups go; by code again: they come back.
    r.FormatVetsActionList3(col("DiM"));
    EXPECT_EQ(shownRows().size(), 5u);
    r.FormatVetsActionList3(col("LastCalved"));   // no groups either way: left as it is
    EXPECT_EQ(shownRows().size(), 5u);
    r.FormatVetsActionList3(col("LSMgtCode"));
    EXPECT_EQ(shownRows().size(), 11u);
}

TEST_F(CReports_VetsList, TheTotalLineNamesTheAnimalsByWhatTheyShare)
{
    // The descriptions differ but the sex is the same, so the total falls back from "Cows" to the
    // word for the sex.
    animal(100001, "Heifer", "F", 1);
    animal(100002, "Cow", "F", 0);
    r.FormatVetsActionList(false, false);
    EXPECT_TRUE(r.m_strTotalLine.contains(QStringLiteral("\t2 Females")));
}

TEST_F(CReports_VetsList, TheTotalWordComesFromTheSexTheAnimalsShare)
{
    struct Animal {
        const char* desc;
        const char* sex;
        int sexSort;
    };
    // The word is the shared description if there is one, else the shared sex, else "Animals". One
    // animal gives the singular, and "Bullocks", which already ends in s, gets no second one in
    // the total.
    const struct {
        std::vector<Animal> animals;
        const char* total;
    } cases[] = {
        {{{"Cow", "F", 0}, {"Cow", "F", 0}, {"Cow", "F", 0}, {"Cow", "F", 0}, {"Cow", "F", 0}}, "5 Cows"},
        {{{"Cow", "F", 0}}, "1 Cow"},
        {{{"Cow", "F", 0}, {"Heifer", "F", 1}, {"Calf", "F", 1}}, "3 Females"},
        {{{"Bull", "M", 2}, {"Steer", "M", 2}}, "2 Males"},
        {{{"Cow", "F", 0}, {"Bull", "M", 2}}, "2 Animals"},
        {{{"Bullocks", "M", 2}, {"Bullocks", "M", 2}}, "2 Bullocks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        newData();
        int id = 100001;
        // Each animal gets its own id, as the total counts animals by number and not by record.
        for (const Animal& a : c.animals) animal(id++, a.desc, a.sex, a.sexSort);
        r.FormatVetsActionList(false, false);
        // Empty before the code column, the text in each of the other 30.
        const QString t = QString::fromLatin1(c.total);
        // One leading tab and 29 between the 30 texts make 30 tabs, that is 31 cells.
        EXPECT_EQ(r.m_strTotalLine, QLatin1Char('\t') + QStringList(30, t).join(QLatin1Char('\t')));
    }
}

TEST_F(CReports_VetsList, AGroupCountsAnimalsNotRowsAndItsHeaderAddsAnSToAnyWord)
{
    // Three events give three rows but a count of "1 Cow". The grid rows are 2 for the header, 3
    // to 5 for the animal and 6 for the count, which is the row the format checks below look at.
    animal(100001, "Cow", "F", 0, "", {{"ZM", "Metacam", 5}, {"ZZ", "Service", 7}, {"ZM", "Penicillin", 9}});
    animal(100020, "Bullocks", "M", 1);
    r.FormatVetsActionList(true, true);
    EXPECT_EQ(shownRows(), std::vector<QString>({"[5] Cows", "1|Milking|PD|01/01/26|||1|||1|d5|Metacam|",
                                                 "||||||||||d7|Service|", "||||||||||d9|Penicillin|",
                                                 "[2] 1 Cow", "[5] Bullockss",
                                                 "20|Milking|PD|01/01/26|||20|||1|||", "[2] 1 Bullocks"}));
    // Header rows bold, count rows blue and underlined, both merged.
    EXPECT_EQ(flex.cellFormat(2, col("LSMgtCode")).bold, 1);
    // Grid colours hold blue in the high byte, so 0xFF0000 is blue and the 255 used for the empty
    // list's message is red.
    EXPECT_EQ(flex.cellFormat(6, col("LSMgtCode")).foreColor, 0xFF0000);
    EXPECT_EQ(flex.cellFormat(6, col("LSMgtCode")).underline, 1);
    EXPECT_TRUE(flex.MergeRow(6));
}

TEST_F(CReports_VetsList, NothingDueGivesTheListsOwnMessageAndNoTotal)
{
    r.FormatVetsActionList(false, false);
    // An assertion that stops the test, because the checks after it read row 2: two heading rows
    // and the message row.
    ASSERT_EQ(flex.Rows(), 3);
    EXPECT_EQ(flex.TextMatrix(2, col("LSMgtCode")), QStringLiteral("No Vet Actions Required"));
    EXPECT_EQ(flex.cellFormat(2, col("LSMgtCode")).foreColor, 255);
    EXPECT_EQ(r.m_dicDef->Count(), 31);
    EXPECT_EQ(screen->totals, 0);
    EXPECT_TRUE(screen->wrapper.allowSort);
    // A click on any heading of the empty list keeps the message.
    for (const char* heading : {"DiM", "LSMgtCode", "LastCalved", "LSMgtCode"}) {
        SCOPED_TRACE(heading);
        r.FormatVetsActionList3(col(heading));
        ASSERT_EQ(flex.Rows(), 3);
        EXPECT_EQ(flex.TextMatrix(2, col("LSMgtCode")), QStringLiteral("No Vet Actions Required"));
        EXPECT_EQ(flex.RowData(2), 8);
    }
}

TEST_F(CReports_VetsList, TheAgesAndTheGroupColumnSwapForTheDaysViewAndForPrinting)
{
    animal(100001, "Cow", "F", 0);
    // The layout's widths are a minimum: a column widens to its heading in
    // the grid's font, in either view.
    g->g_blnDaysView = true;
    r.FormatVetsActionList(false, false);
    // At least 650 and not exactly that, since the heading's width in the grid's font may need
    // more.
    EXPECT_GE(flex.ColWidth(col("AgeDays")), 650);
    EXPECT_EQ(flex.ColWidth(col("AgeMonths")), 0);
    EXPECT_EQ(headingsCut(), QStringList());
    g->g_blnDaysView = false;
    // Swaps the two age columns on the list already laid out, after the flag has changed, with no
    // new data given.
    r.FormatVetsActionList2();
    EXPECT_EQ(flex.ColWidth(col("AgeDays")), 0);
    EXPECT_GE(flex.ColWidth(col("AgeMonths")), 650);
    EXPECT_EQ(headingsCut(), QStringList());
    r.FormatVetsActionList(true, true);
    EXPECT_EQ(headingsCut(), QStringList());
    r.SetVetsActionListForPrint(true);
    // Printing shows the short group column at 700 and hides the full one; turning it off brings
    // the full one back at 2300.
    EXPECT_EQ(flex.ColWidth(col("Group")), 700);
    EXPECT_EQ(flex.ColWidth(col("GroupFull")), 0);
    r.SetVetsActionListForPrint(false);
    EXPECT_EQ(flex.ColWidth(col("GroupFull")), 2300);
}

} // namespace
