// Fields: their place in the tree of split fields, joining with the
// crop-season start marker, and buying and selling them, on a copy of the
// reference data set.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/animals/rules/FieldRecords.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using Temp_Shared_Stuff::BatchTable;

// Fields are Livestock rows of type F1, and LSDamID holds the number of the field they were split
// from. The helpers build such a tree and read back its codes and delete indicators.
class FieldRecords : public xavtest::TradeDataSetTest {
protected:
    // A field record numbered id, split from parent (0: none).
    void Field(long id, long parent, const char* ind = "")
    {
        // The number fills every %1, so field 900 gets the tag FLD900 and the name "Field 900",
        // which later checks look for.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSName, LSDamID, LSDeleteInd) VALUES "
                           "(%1, 'F1', 'FLD%1', 'Field %1', %2, '%3')")
                .arg(id)
                .arg(parent)
                .arg(QString::fromLatin1(ind)));
    }
    QString Genealogy(long id)
    {
        QString text;
        // The call stands in its own statement because it fills text; inside the joining
        // expression, text might be read before it was set.
        const QString code = Temp_Shared_Stuff::GetFieldGenealogy(id, text);
        return code + QLatin1Char('|') + text;
    }
    QString Ind(long id) { return Text(QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(id)); }
};

TEST_F(FieldRecords, GenealogyFollowsTheSplitTree)
{
    // 900 split into 901 and 902; 901 split into 903 and 904.
    Field(900, 0);
    Field(901, 900);
    Field(902, 900, "S");
    Field(903, 901, "R");
    Field(904, 901, "S");
    Field(905, 0);
    // The first letter is A for a blank indicator and otherwise the indicator itself. The second
    // gives the place in the tree: T has parts but no parent, M has both, B only a parent, N
    // neither. The third is Y while a direct part is active.
    EXPECT_EQ(Genealogy(900), "ATY|Split");   // 901 still active
    EXPECT_EQ(Genealogy(901), "AMN|Part");    // its parts are all inactive
    EXPECT_EQ(Genealogy(902), "SBN|Sold");
    EXPECT_EQ(Genealogy(903), "RBN|Ref");
    EXPECT_EQ(Genealogy(905), "ANN|");
    Run("UPDATE Livestock SET LSDeleteInd = '' WHERE LSIDNo = 904");
    EXPECT_EQ(Genealogy(901), "AMY|Split");
    Run("UPDATE Livestock SET LSDeleteInd = 'R' WHERE LSIDNo IN (901, 904)");
    // With 901 inactive as well as 902, field 900 has no active part left, so its third letter
    // turns to N.
    EXPECT_EQ(Genealogy(900), "ATN|");
    try {
        Genealogy(999);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 33402);
        EXPECT_EQ(e.Description(), "Unable to locate Field ID No: 999");
    }
}

TEST_F(FieldRecords, JoiningMarksTheActiveTreeAndKeepsSoldFields)
{
    Field(900, 0);
    Field(901, 900);
    Field(902, 900, "S");
    Field(903, 901);
    // The reference data may already hold usage rows, so the check at the end compares with this
    // count.
    const long markers = Count(QStringLiteral("Usage"));
    EXPECT_TRUE(Temp_Shared_Stuff::CreateCSSMMarker(900, QStringLiteral("F1"), D(2021, 3, 1), 1,
                                                    QStringLiteral("Join"), true, 0, 0, 0, 0, QString()));
    EXPECT_EQ(Ind(900), "R");
    EXPECT_EQ(Ind(901), "R");
    EXPECT_EQ(Ind(903), "R");
    EXPECT_EQ(Ind(902), "S");
    // One marker each for 900, 901 and 903. Field 903 is a part of a part, so the whole tree is
    // walked, and the sold 902 gets none.
    EXPECT_EQ(Count(QStringLiteral("Usage")), markers + 3);
}

TEST_F(FieldRecords, PurchaseAndSaleOfAField)
{
    jet::RecordsetPtr lines, payments;
    // The first index is the column and the second the batch row, both counted from 1.
    BatchTable t = xavtest::NewBatchTable(42, 1);
    t[1][1] = QStringLiteral("F1");
    t[3][1] = QStringLiteral("FLD77");
    t[5][1] = QStringLiteral("The Long Meadow By The River");
    t[16][1] = 12.5;
    t[27][1] = D(2021, 3, 1);
    t[28][1] = 1;
    t[29][1] = 50000.0;
    Temp_Shared_Stuff::AddFieldPurchOrSale(t, 1, QStringLiteral("P"), 5, D(2021, 3, 1), QStringLiteral("F77"),
                                           QStringLiteral("VO"), -2, QStringLiteral("R"), lines, payments, nullptr,
                                           vb::Date(), QStringLiteral("S2"));
    const long lsid = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'FLD77'");
    // Everything below looks records up by this number, so the test stops here if the purchase
    // made no field.
    ASSERT_GT(lsid, 0);
    // The expected text ends at 30 characters: 12 for "Purchase of " and 18 of the name.
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1").arg(lsid)),
              "Purchase of The Long Meadow By");
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseLSID = %1").arg(lsid)), "System Generated CSSM");
    std::int32_t found = 0;
    EXPECT_TRUE(Temp_Shared_Stuff::FindFieldByCode(QStringLiteral("FLD77"), found));
    EXPECT_EQ(found, lsid);

    // A sale row is laid out differently from a purchase row: column 1 holds the field's number
    // instead of its type, and the name sits in column 11 instead of 5.
    BatchTable s = xavtest::NewBatchTable(20, 1);
    s[1][1] = lsid;
    s[5][1] = 60000.0;
    s[11][1] = QStringLiteral("The Long Meadow");
    Temp_Shared_Stuff::AddFieldPurchOrSale(s, 1, QStringLiteral("S"), 5, D(2022, 3, 1), QStringLiteral("F78"),
                                           QStringLiteral("VO"), -2, QStringLiteral("D"), lines, payments, nullptr,
                                           vb::Date(), QStringLiteral("S2"));
    EXPECT_EQ(Ind(lsid), "S");
    // The purchase line carries the same InvStkID, so the reference is needed to pick out the
    // sale.
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1 AND InvRef = 'F78'").arg(lsid)),
              "Sale of The Long Meadow");
    EXPECT_THROW(Temp_Shared_Stuff::AddFieldPurchOrSale(s, 1, QStringLiteral("X"), 5, D(2022, 3, 1), QString(),
                                                        QStringLiteral("VO"), -2, QStringLiteral("D"), lines, payments),
                 vb::Error);
}

TEST_F(FieldRecords, ACodeOfAnotherBatchRowCounts)
{
    BatchTable t = xavtest::NewBatchTable(3, 2);
    t[3][1] = QStringLiteral("NEW1");
    t[3][2] = QStringLiteral("NEW1");
    // Starting at -1 shows that the call really writes 0, the answer for a code held by another
    // batch row but by no saved field.
    std::int32_t id = -1;
    // Row 1 is the row being checked, so the match comes from row 2.
    EXPECT_TRUE(Temp_Shared_Stuff::FindFieldByCode(QStringLiteral("NEW1"), id, 1, &t));
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(Temp_Shared_Stuff::FindFieldByCode(QStringLiteral("NEW2"), id, 1, &t));
}

} // namespace

namespace {

TEST_F(FieldRecords, ActiveFieldListsWithAndWithoutTheNoneRow)
{
    Field(900, 0);
    Field(901, 900, "S");
    Field(902, 0);
    // Reading runs the recordset to its end, so each one can be listed only once.
    auto names = [](const jet::RecordsetPtr& rs) {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr((*rs)("LSName"));
        return out;
    };
    // Field 901 is sold and 902 is passed as the number to leave out, so only 900 follows the NONE
    // row.
    EXPECT_EQ(names(Temp_Shared_Stuff::OpenActiveFieldsRS(QStringLiteral("F1"), 0, {}, {}, {}, false, true, 902)),
              (QStringList{"NONE", "Field 900"}));
    jet::RecordsetPtr grid = Temp_Shared_Stuff::OpenActiveFieldsRS(QStringLiteral("F1"), 0, {}, {}, {}, true, false, 0);
    EXPECT_EQ(names(grid), (QStringList{"Field 900", "Field 902"}));
    jet::RecordsetPtr rs;
    Temp_Shared_Stuff::OpenFieldDetailsRS(rs, 900, false);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr((*rs)("LSEarTag")), "FLD900");
}

} // namespace
