// Report recordsets from engine rows, and the table model a grid shows.
#include "platform/jet/ado/RecordsetModel.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ado_model_tests {

using namespace jet::ado;

namespace {

// Two rows whose values follow the order of the names and types. The last list gives the defined
// sizes, where 10 belongs to Code. The second row holds a Null date, and its code is in small
// letters to show how sorting treats case.
std::shared_ptr<Recordset> report()
{
    return MakeReportRecordset(
        {"Code", "Born", "Milk", "Price", "Sold"},
        {jet::JetType::Text, jet::JetType::Date, jet::JetType::Double, jet::JetType::Currency, jet::JetType::Boolean},
        {{vb::Variant("C2"), vb::Variant(vb::DateSerial(2020, 5, 4)), vb::Variant(21.5),
          vb::Variant(vb::Currency::FromDouble(1234.5)), vb::Variant(true)},
         {vb::Variant("a1"), vb::Variant::Null(), vb::Variant(8.0), vb::Variant(vb::Currency()), vb::Variant(false)}},
        {10, 0, 0, 0, 0});
}

} // namespace

TEST(AdoReportRecordset, EngineTypesBecomeAdoTypes)
{
    auto rs = report();
    EXPECT_EQ(rs->LockType(), adLockReadOnly);
    const DataTypeEnum expected[] = {adVarWChar, adDate, adDouble, adCurrency, adBoolean};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rs->Fields(i).Type(), expected[i]);
    EXPECT_EQ(rs->Fields("Code").DefinedSize(), 10);
    EXPECT_EQ(AdoTypeOf(jet::JetType::Memo), adLongVarWChar);
    EXPECT_EQ(AdoTypeOf(jet::JetType::Long), adInteger);
    EXPECT_EQ(AdoTypeOf(jet::JetType::Unknown), adVariant);
    // One name against two types is refused, even with no rows.
    EXPECT_THROW(MakeReportRecordset({"A"}, {jet::JetType::Text, jet::JetType::Long}, {}), vb::Error);
}

TEST(AdoRecordsetModel, ShowsTheCurrentOrderWithoutMoving)
{
    auto rs = report();
    // The recordset stands on row 2 before the model is made. The same position is checked after
    // the cells have been read, so painting a grid must not move the current record.
    rs->MoveLast();
    RecordsetModel model(rs);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Born");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "C2");
    // DateSerial(2020, 5, 4) is 4 May, shown day first.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "04/05/2020");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "");          // Null shows blank
    EXPECT_EQ(model.data(model.index(0, 4)).toString(), "True");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(rs->AbsolutePosition(), 2);

    rs->setSort("Code");
    model.refresh();
    // Case is ignored: by character codes C2 would come before a1.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "a1");
    // Of the yields 21.5 and 8, one passes. The model takes up a new sort, filter or closed state
    // after refresh.
    rs->setFilter("Milk > 10");
    model.refresh();
    EXPECT_EQ(model.rowCount(), 1);
    rs->Close();
    model.refresh();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace ado_model_tests
