// The in-memory choice lists of the criteria panels: the number bands and the
// empty code list of the client record types.
#include "app/records/ChoiceLists.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Builds the number bands and the empty code list in memory and checks their rows, field names and
// field widths; no data set is opened. Texts returns the "Text" column in row order, and an empty
// list for a recordset without rows.
QStringList Texts(jet::ado::Recordset& rs)
{
    QStringList out;
    if (rs.BOF_() && rs.EOF_()) return out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << vb::NzStr(rs.Fields(QStringLiteral("Text")).Value());
    return out;
}

TEST(ChoiceLists, NumberBandsWithAndWithoutZero)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    Data_Handling::MakeNumberBandChoicesRS(rs, 1);
    EXPECT_EQ(Texts(*rs), QStringList({"0", ">=1", "<10", "2:15"}));
    // The third argument drops the "0" row; left out, as in the call above, it keeps that row
    // first.
    Data_Handling::MakeNumberBandChoicesRS(rs, 2, true);
    EXPECT_EQ(Texts(*rs), QStringList({">=2", "<10", "2:15"}));
    EXPECT_EQ(rs->Fields(QStringLiteral("Text")).DefinedSize(), 10);
}

TEST(ChoiceLists, TheCodeListIsOpenEmptyAndTakesRows)
{
    auto rs = Customer_Functions::MakeCodeListRS();
    ASSERT_EQ(rs->Fields().Count(), 2);
    EXPECT_EQ(rs->Fields(0).Name(), QStringLiteral("Code"));
    EXPECT_EQ(rs->Fields(0).DefinedSize(), 1);
    EXPECT_EQ(rs->Fields(1).Name(), QStringLiteral("FullDescription"));
    EXPECT_EQ(rs->Fields(1).DefinedSize(), 21);
    EXPECT_EQ(rs->RecordCount(), 0);
    // The row is given as field names with values in the same order. It counts at once, without an
    // Update call here.
    rs->AddNew(QStringList{QStringLiteral("Code"), QStringLiteral("FullDescription")},
               vb::VariantArray{vb::Variant(QStringLiteral("^")), vb::Variant(QStringLiteral("Main Address"))});
    EXPECT_EQ(rs->RecordCount(), 1);
}

} // namespace
