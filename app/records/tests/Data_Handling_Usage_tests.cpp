// The record layer's usage rows, stock-item lookup and small helpers.
#include "app/records/Data_Handling.h"
#include "app/records/UsageBatch.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using Data_Handling::UsageArray;

class UsageRecords : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDamID, LSGenDamID) VALUES ('BD', 1, 'CALF', 50, 0)");
        revalued.clear();
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t) {
            revalued << QStringLiteral("%1 %2").arg(id).arg(mode);
        };
    }
    void TearDown() override
    {
        Update_DataSet::ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }
    UsageArray Use(const char* itemType, long item, const char* type, const char* sub)
    {
        UsageArray a = Data_Handling::NewUsageArray();
        a[1] = QString::fromLatin1(itemType);
        a[2] = item;
        a[3] = QStringLiteral("BD");
        a[4] = 1;
        a[5] = QString::fromLatin1(type);
        a[6] = QString::fromLatin1(sub);
        a[7] = vb::DateSerial(2021, 3, 10);
        return a;
    }
    std::int32_t Add(UsageArray a)
    {
        std::int32_t id = 0;
        EXPECT_TRUE(Data_Handling::CreateSimpleUsageRecord(a, nullptr, false, false, false, &id));
        return id;
    }
    QStringList revalued;
};

TEST_F(UsageRecords, ARowIsWrittenFromTheArray)
{
    UsageArray a = Use("ZM", 41, "U", "");
    a[9] = QStringLiteral("lots");
    a[11] = QStringLiteral("A description well over thirty characters long");
    a[12] = QString();
    a[14] = QStringLiteral("BATCH-0123456789-XYZ");
    a[22] = 2.5;
    const std::int32_t id = Add(a);
    EXPECT_GT(id, 0);
    const QString where = QStringLiteral(" FROM Usage WHERE UseID = %1").arg(id);
    EXPECT_EQ(Num("SELECT UseQtyPerDay" + where), 0);
    EXPECT_EQ(Text("SELECT UseDesc" + where), QStringLiteral("A description well over thirty"));
    EXPECT_EQ(Num("SELECT UseValue" + where), 0);
    EXPECT_EQ(Text("SELECT UseBatchNo" + where), QStringLiteral("BATCH-012345678"));
    EXPECT_EQ(Num("SELECT UseLSSize" + where), 2.5);
    EXPECT_EQ(Num("SELECT UseSizeEst" + where), 1);   // an unset element takes the default
    EXPECT_EQ(Text("SELECT UseDate" + where), QStringLiteral("10/03/2021"));
    EXPECT_TRUE(revalued.isEmpty());   // an unstocked item

    // A stocked item is revalued, unless asked not to.
    Add(Use("ZR", 40, "U", ""));
    EXPECT_EQ(revalued, QStringList{QStringLiteral("40 Usage")});
    UsageArray b = Use("ZR", 40, "U", "");
    Data_Handling::CreateSimpleUsageRecord(b, nullptr, false, false, true);
    EXPECT_EQ(revalued.size(), 1);
}

// The texts a row is given: a text within the field's length as it stands,
// a longer one cut, a number as its text, nothing as an empty text; by the
// recordset's writer and by the prepared insert alike.
TEST_F(UsageRecords, TextsAreWrittenCutAndConverted)
{
    const QString thirty = QStringLiteral("Exactly thirty characters long");
    struct Case { vb::Variant desc, batch, trans; const char* wantDesc; const char* wantBatch; const char* wantTrans; };
    const Case cases[] = {
        {vb::Variant(), vb::Variant(), vb::Variant(), "", "", ""},
        {vb::Variant::Null(), vb::Variant::Null(), vb::Variant::Null(), "", "", ""},
        {QStringLiteral("Short"), QStringLiteral("B1"), QStringLiteral("T"), "Short", "B1", "T"},
        {thirty + QStringLiteral("!"), QStringLiteral("BATCH-0123456789"), QStringLiteral("T2"),
         "Exactly thirty characters long", "BATCH-012345678", "T2"},
        {12345, 2.5, 7, "12345", "2.5", "7"},
    };
    const auto check = [&](const char* writer, auto write) {
        for (const Case& c : cases) {
            UsageArray a = Use("ZM", 41, "U", "");
            a[11] = c.desc;
            a[14] = c.batch;
            a[23] = c.trans;
            a[24] = c.trans;
            const std::int32_t id = write(a);
            const QString where = QStringLiteral(" FROM Usage WHERE UseID = %1").arg(id);
            EXPECT_EQ(Text("SELECT UseDesc" + where), QString::fromLatin1(c.wantDesc)) << writer << ' ' << c.wantDesc;
            EXPECT_EQ(Text("SELECT UseBatchNo" + where), QString::fromLatin1(c.wantBatch)) << writer << ' ' << c.wantDesc;
            EXPECT_EQ(Text("SELECT UseTrans" + where), QString::fromLatin1(c.wantTrans)) << writer << ' ' << c.wantDesc;
            EXPECT_EQ(Text("SELECT UseIDMark" + where), QString::fromLatin1(c.wantTrans)) << writer << ' ' << c.wantDesc;
        }
    };
    check("recordset", [&](UsageArray a) { return Add(a); });
    db->BeginTrans();
    {
        Data_Handling::UsageInserter inserter;
        check("insert", [&](const UsageArray& a) {
            inserter.Add(a, true, false);
            return static_cast<std::int32_t>(Num("SELECT Max(UseID) FROM Usage"));
        });
        inserter.Commit();
    }
    db->CommitTrans();
}

// A revaluation that fails takes the usage change with it: nothing of a new,
// amended or deleted row stays.
TEST_F(UsageRecords, AFailedRevaluationLeavesTheUsageAsItWas)
{
    const std::int32_t kept = Add(Use("ZR", 40, "U", ""));
    const double before = Num("SELECT Count(*) FROM Usage");
    Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {
        vb::Raise(429, QStringLiteral("SV_UpdateStockVal"), QStringLiteral("No stock valuation"));
    };
    UsageArray a = Use("ZR", 40, "U", "");
    EXPECT_THROW(Data_Handling::CreateSimpleUsageRecord(a, nullptr, false, false, false), vb::Error);
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), before);

    jet::RecordsetPtr rs;
    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, kept));
    UsageArray b = Use("ZR", 40, "U", "");
    b[11] = QStringLiteral("changed");
    EXPECT_THROW(Data_Handling::AmendSimpleUsageRecord(b, rs), vb::Error);
    EXPECT_NE(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseID = %1").arg(kept)), QStringLiteral("changed"));

    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, kept));
    EXPECT_THROW(Data_Handling::DeleteSimpleUsageRecord(rs), vb::Error);
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), before);
}

// Written in the caller's transaction, a failing usage goes with it; with
// no transaction open the usage still gets one of its own.
TEST_F(UsageRecords, InTheCallersTransactionAFailingUsageGoesWithIt)
{
    Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {
        vb::Raise(429, QStringLiteral("SV_UpdateStockVal"), QStringLiteral("No stock valuation"));
    };
    for (const bool open : {false, true}) {
        const double before = Num("SELECT Count(*) FROM Usage");
        if (open) db->BeginTrans();
        UsageArray a = Use("ZR", 40, "U", "");
        EXPECT_THROW(Data_Handling::CreateSimpleUsageRecord(a, nullptr, false, false, false, nullptr, false, nullptr,
                                                            false, true),
                     vb::Error)
            << open;
        if (open) {
            EXPECT_EQ(db->TransactionLevel(), 1) << "the caller's transaction is left to the caller";
            db->Rollback();
        }
        EXPECT_EQ(db->TransactionLevel(), 0) << open;
        EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), before) << open;
    }
}

// The rows of one prepared insert are those a kept recordset writes: the
// same conversions of odd values, the same defaults for Null, Empty and
// empty elements, and the same refusals; rows not committed go with it.
TEST_F(UsageRecords, RowsOfOnePreparedInsertAreTheRecordsetsRows)
{
    std::vector<UsageArray> arrays;
    arrays.push_back(Use("ZM", 41, "U", ""));
    {
        UsageArray a = Use("ZM", 41, "U", "");
        a[9] = QStringLiteral("lots");
        a[10] = QString();
        a[11] = QStringLiteral("A description well over thirty characters long");
        a[12] = QStringLiteral("  ");
        a[13] = vb::Variant::Null();
        a[14] = QStringLiteral("BATCH-0123456789-XYZ");
        a[22] = 2.5;
        a[23] = 17;
        a[26] = QString();
        a[33] = 1;
        arrays.push_back(a);
    }
    {
        UsageArray a = Use("ZR", 40, "P", "-");
        a[9] = 3;
        a[10] = 7.0;
        a[12] = QStringLiteral("12.5");
        a[21] = 0;
        a[28] = vb::DateSerial(2020, 1, 2);
        a[37] = true;
        arrays.push_back(a);
        // A revenue item's use given no sign is written as a negative one.
        a[6] = QString();
        arrays.push_back(a);
    }
    // Fields going back and forth between their defaults and values (the
    // insert keeps a default the row before wrote).
    arrays.push_back(arrays[1]);
    arrays.push_back(arrays[0]);
    arrays.push_back(arrays[0]);
    arrays.push_back(arrays[2]);
    // Estimates and actual rows in turn: the status, and the entries an
    // estimate leaves empty, going back and forth too.
    {
        UsageArray a = Use("ZM", 41, "U", "");
        a[28] = vb::DateSerial(2021, 4, 1);
        a[29] = 2;
        a[32] = 1;
        arrays.push_back(a);
        arrays.push_back(a);
        arrays.push_back(arrays[0]);
        a[32] = 3;
        arrays.push_back(a);
        arrays.push_back(arrays[1]);
        a[32] = 1;
        arrays.push_back(a);
    }
    const auto rows = [&](std::int32_t from) {
        QStringList out;
        const jet::ResultSet rs = db->Query(QStringLiteral("SELECT * FROM Usage WHERE UseID >= %1 ORDER BY UseID").arg(from));
        for (const auto& row : rs.rows) {
            QStringList cells;
            for (std::size_t c = 0; c < row.size(); ++c)
                if (rs.columns[c].name != QLatin1String("UseID"))
                    cells << rs.columns[c].name + QLatin1Char('=') + (row[c].IsNull() ? QStringLiteral("Null") : vb::CStr(row[c]));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };

    db->BeginTrans();
    const std::int32_t first = static_cast<std::int32_t>(Num("SELECT Nz(Max(UseID), 0) FROM Usage")) + 1;
    jet::RecordsetPtr kept = db->OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = -1"), jet::dbOpenDynaset);
    for (UsageArray a : arrays)
        Data_Handling::CreateSimpleUsageRecord(a, kept, false, false, true, nullptr, true, nullptr, false, true);
    const QStringList expected = rows(first);
    const std::int32_t second = static_cast<std::int32_t>(Num("SELECT Max(UseID) FROM Usage")) + 1;
    {
        Data_Handling::UsageInserter inserter;
        for (const UsageArray& a : arrays) inserter.Add(a, true, false);
        inserter.Commit();
    }
    EXPECT_EQ(rows(second), expected);
    db->CommitTrans();
    EXPECT_TRUE(revalued.isEmpty());

    // A refused row is refused as CreateSimpleUsageRecord refuses it.
    const double before = Num("SELECT Count(*) FROM Usage");
    {
        Data_Handling::UsageInserter inserter;
        inserter.Add(arrays[0], false, false);
        try {
            inserter.Add(Use("ZM", 41, "X", ""), false, false);
            ADD_FAILURE() << "a usage of type X was written";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2056);
            EXPECT_EQ(e.Description(), QStringLiteral("Can't handle usage type X"));
            EXPECT_TRUE(e.Source().startsWith(QStringLiteral("CreateSimpleUsageRecord|"))) << e.Source().toStdString();
        }
    }
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), before) << "rows not committed are undone";
    EXPECT_EQ(db->TransactionLevel(), 0);
}

TEST_F(UsageRecords, RefusedTypesAndSubTypes)
{
    // The signs are judged by the item's trading nominal.
    Run("ALTER TABLE Deadstock ADD COLUMN DSTradNom TEXT(4)");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSTradNom) VALUES ('ZR', 42, True, 'E1')");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSTradNom) VALUES ('ZM', 43, False, 'R1')");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSTradNom) VALUES ('ZM', 44, False, 'E2')");
    struct Case { const char* itemType; long item; const char* type; const char* sub; const char* text; };
    const Case cases[] = {
        {"ZM", 41, "X", "", "Can't handle usage type X"},
        {"ZR", 42, "U", "+", "Attemped -ve usage for Expense"},   // a revenue item is always "-"
        {"ZM", 43, "U", "+", "Attempted +ve usage for Revenue"},
        {"ZM", 44, "U", "-", "Attemped -ve usage for Expense"},
        {"ZM", 41, "U", "Q", "UseSubType (index 6) not valid - Q"},
    };
    for (const Case& c : cases) {
        try {
            Add(Use(c.itemType, c.item, c.type, c.sub));
            ADD_FAILURE() << c.text;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2056);
            EXPECT_EQ(e.Description(), QString::fromLatin1(c.text));
            EXPECT_TRUE(e.Source().startsWith(QStringLiteral("CreateSimpleUsageRecord|"))) << e.Source().toStdString();
        }
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage"), 0);
    // A pregnancy diagnosis of a system item takes either sign.
    Add(Use("ZZ", 3, "U", "+"));
    Add(Use("ZZ", 3, "U", "-"));
    Add(Use("ZM", 41, "U", "D"));
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage"), 3);
}

// The codes of a row (its usage type, sign, item type and animal type) given
// as values other than texts are judged as their texts, and the inserter
// judges them as the recordset's writer does: the same refusal, or the same
// row.  A group's usage (no animal type or number) keeps its season.
TEST_F(UsageRecords, CodesGivenAsOtherValuesAreJudgedAsTheirTexts)
{
    Run("ALTER TABLE Deadstock ADD COLUMN DSTradNom TEXT(4)");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSTradNom) VALUES ('ZR', 42, False, 'R1')");
    struct Case { const char* item; int at; vb::Variant value; const char* refusal; const char* sub; bool group; };
    const Case cases[] = {
        {"ZM", 5, vb::Variant::Null(), nullptr, "", false},   // no usage type passes, as an empty one does
        {"ZR", 5, vb::Variant(), nullptr, "-", false},
        {"ZM", 5, vb::Variant(7), "Can't handle usage type 7", nullptr, false},
        {"ZM", 5, QStringLiteral("u"), "Can't handle usage type u", nullptr, false},
        {"ZM", 6, vb::Variant::Null(), nullptr, "", false},
        {"ZM", 6, vb::Variant(0), "UseSubType (index 6) not valid - 0", nullptr, false},
        {"ZM", 6, QStringLiteral("d"), "UseSubType (index 6) not valid - d", nullptr, false},
        {"ZR", 6, vb::Variant(0), nullptr, "-", false},         // a revenue item's use is always negative
        {"ZM", 6, QStringLiteral("+"), nullptr, "+", false},
        {"ZR", 1, vb::Variant::Null(), nullptr, "", false},     // no item type: not a revenue item's
        {"ZR", 1, QStringLiteral("zr"), nullptr, "", false},    // nor is a small-letter one
        {"ZM", 3, vb::Variant::Null(), nullptr, "", true},
        {"ZM", 3, QStringLiteral(""), nullptr, "", true},
        {"ZM", 3, vb::Variant(5), nullptr, "", false},
    };
    const auto outcome = [&](bool inserter, const UsageArray& given) {
        const std::int32_t from = static_cast<std::int32_t>(Num("SELECT Nz(Max(UseID), 0) FROM Usage")) + 1;
        db->BeginTrans();
        QString out;
        try {
            if (inserter) {
                Data_Handling::UsageInserter rows;
                rows.Add(given, true, false);
                rows.Commit();
            } else {
                UsageArray a = given;
                Data_Handling::CreateSimpleUsageRecord(a, nullptr, false, false, true, nullptr, true, nullptr, false, true);
            }
            const jet::ResultSet rs = db->Query(QStringLiteral("SELECT * FROM Usage WHERE UseID >= %1").arg(from));
            for (const auto& row : rs.rows)
                for (std::size_t c = 0; c < row.size(); ++c)
                    if (rs.columns[c].name != QLatin1String("UseID"))
                        out += rs.columns[c].name + QLatin1Char('=')
                               + (row[c].IsNull() ? QStringLiteral("Null") : vb::CStr(row[c])) + QLatin1Char('|');
        } catch (const vb::Error& e) {
            out = QStringLiteral("refused: ") + e.Description();
        }
        db->Rollback();
        return out;
    };
    for (const Case& c : cases) {
        UsageArray a = Use(c.item, QLatin1String(c.item) == QLatin1String("ZR") ? 42 : 41, "U", "");
        a[static_cast<std::size_t>(c.at)] = c.value;
        if (c.at == 3) a[4] = 0;
        a[25] = 9;
        const QString byRecordset = outcome(false, a);
        const std::string what = "position " + std::to_string(c.at) + " of " + c.item + ": "
                                 + vb::CStr(vb::Nz(c.value, QStringLiteral("Null"))).toStdString();
        if (c.refusal) {
            EXPECT_EQ(byRecordset, QStringLiteral("refused: ") + QString::fromLatin1(c.refusal)) << what;
        } else {
            EXPECT_TRUE(byRecordset.contains(QStringLiteral("|UseSubType=%1|").arg(QLatin1String(c.sub)))) << what;
            EXPECT_EQ(byRecordset.contains(QStringLiteral("|UseSeasonNo=9|")), c.group) << what;
        }
        EXPECT_EQ(outcome(true, a), byRecordset) << what;
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage"), 0);
}

TEST_F(UsageRecords, FosteringEventsMoveTheShownDamAndDeletingPutsItBack)
{
    UsageArray a = Use("ZZ", 26, "U", "");
    a[22] = 78;   // the foster dam
    const std::int32_t id = Add(a);
    EXPECT_EQ(Long("SELECT LSDamID FROM Livestock WHERE LSIDNo = 1"), 78);
    EXPECT_EQ(Long(QStringLiteral("SELECT UseDSLoc FROM Usage WHERE UseID = %1").arg(id)), 50);

    // Amended through the group-feed hook's default: the record layer.
    jet::RecordsetPtr rs;
    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, id));
    a[22] = 79;
    Temp_Shared_Stuff::AmendSimpleUsageRecord()(a, rs);
    EXPECT_EQ(Long("SELECT LSDamID FROM Livestock WHERE LSIDNo = 1"), 79);

    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, id));
    EXPECT_TRUE(Data_Handling::DeleteSimpleUsageRecord(rs));
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage"), 0);
    // With no fostering event left the shown dam stays as it was last set.
    EXPECT_FALSE(Data_Handling::LoadUsageRecord(rs, id));
    try {
        Data_Handling::DeleteSimpleUsageRecord(rs);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 2056);
        EXPECT_EQ(e.Description(), QStringLiteral("No Usage records Supplied"));
    }
}

// A fixed item is found by its exact code; a code held by two items ("R",
// run with the bull and with the ram) or by none is shown in the error box
// and the caller goes on with no item.
TEST_F(UsageRecords, FixedItemsAreFoundByTheirExactCode)
{
    EXPECT_EQ(Data_Handling::LookUpDSFixed(QStringLiteral("B")), 1);
    EXPECT_EQ(Data_Handling::LookUpDSFixed(QStringLiteral("M")), 11);
    EXPECT_EQ(Data_Handling::LookUpDSFixed(QStringLiteral("m")), 12);
    for (const char* code : {"R", "Q", "'"}) {
        SCOPED_TRACE(code);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        std::int32_t found = -1;
        EXPECT_NO_THROW(found = Data_Handling::LookUpDSFixed(QString::fromLatin1(code)));
        EXPECT_EQ(found, 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("Error - 44320\r\rError Source - LookUpDSFixed (No or Multiple ID Nos returned for Type '") +
                      QLatin1String(code) + QStringLiteral("')"));
        EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbCritical | forms::vbOKOnly);
    }
}

TEST_F(UsageRecords, QuotedCommasNextNumbersAndPaymentReferences)
{
    struct Case { const char* line; const char* cleaned; };
    const Case cases[] = {
        {"a,\"b,c\",d", "a,\"bc\",d"},
        {"a,'b,c',d|", "a,'bc',d"},
        {"a,\"b,c,d", "a,\"b,c,d"},   // an odd number of quotes: left alone
        {"'x,y',\"p,q\"", "'xy',\"pq\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Data_Handling::RemoveQuotedCommas(QString::fromLatin1(c.line)), QString::fromLatin1(c.cleaned)) << c.line;

    Run("UPDATE Control SET CFNextInv = 4711");
    Data_Handling::RefreshNextACCHash();
    EXPECT_EQ(xavora::g->g_lngNextACCHash, 4711);

}

} // namespace
