// A row's editable-column marker read back as the columns it was written
// for, the two-digit first columns of the codes grid included.
#include "platform/forms/grid/EditableColumns.h"

#include <gtest/gtest.h>

namespace {

TEST(EditableColumns, EachMarkerReadsAsItsColumns)
{
    struct Case {
        long marker, first, last;
    };
    const Case cases[] = {
        {0, 0, -1},     // never set: the whole row
        {8, 8, -1},     // a first column alone
        {10, 10, -1},   // the codes grid with colours: Lact No (10) on
        {11, 1, 1},     {19, 1, 9},   {110, 1, 10}, {79, 7, 9}, {710, 7, 10}, {22, 2, 2},
        {-12, 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        const forms::EditableColumns range = forms::EditableColumnsOf(c.marker);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
    const forms::EditableColumns tenOn = forms::EditableColumnsOf(10);
    EXPECT_FALSE(tenOn.Holds(9));
    EXPECT_TRUE(tenOn.Holds(10));
    EXPECT_TRUE(tenOn.Holds(11));
}

TEST(EditableColumns, EveryCodeReadsBackAsWritten)
{
    for (long first = 0; first <= 30; ++first) {
        SCOPED_TRACE(first);
        const forms::EditableColumns open = forms::EditableColumnsOf(forms::EditableColumnsCode(first));
        EXPECT_EQ(open.first, first);
        EXPECT_FALSE(open.Bounded());
        if (first < 1 || first > 9) continue;
        for (long last = first; last <= 99; ++last) {
            const forms::EditableColumns range = forms::EditableColumnsOf(forms::EditableColumnsCode(first, last));
            EXPECT_EQ(range.first, first);
            EXPECT_EQ(range.last, last);
        }
    }
}

} // namespace
