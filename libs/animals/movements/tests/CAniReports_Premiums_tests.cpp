// The beef premium scheme on a small history: first and second claims at
// their age edges, a passport still to apply for, a suckler cow's due date,
// a departed animal's thirty-months claim, the counts, the request keywords,
// and an animal whose records lack its identity (listed, not eligible, no
// error).
#include "libs/animals/movements/tests/MovementsHerd.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace CAniReports_Premiums_tests {

class Premiums : public movements_test::MovementsHerd {
protected:
    void SetUp() override
    {
        MovementsHerd::SetUp();
        g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        run("CREATE TABLE History (Seq COUNTER PRIMARY KEY, LSIDNo LONG, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSDOB DATETIME, LSSex TEXT(1), BrdOfficial TEXT(5), UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, "
            "UseDSID LONG, UseDSLoc LONG, DSIDType TEXT(2), IsOnFarmRecord YESNO, IsOffFarmRecord YESNO, "
            "IsMoveToLocal YESNO, MoveNAMAFFHold TEXT(20), MoveQty LONG, SubsidyMAFFHold TEXT(20))");
        run("INSERT INTO Deadstock VALUES (70, 'ZI', 'Bull Alpha', '', '', 2)");
        // A steer of exactly seven months and one of exactly twenty, with passports.
        arrive(1, "UK1", D(2023, 11, 1), "S", D(2023, 11, 1));
        scheme(1, "UK1", D(2023, 11, 1), "S", "P", D(2023, 12, 1));
        arrive(2, "UK2", D(2022, 10, 1), "S", D(2022, 10, 1));
        scheme(2, "UK2", D(2022, 10, 1), "S", "P", D(2022, 11, 1));
        // A heifer without a passport event.
        arrive(3, "UK3", D(2023, 1, 1), "H", D(2023, 1, 1));
        // A cow with a passport (this claim year), served with semen.
        arrive(6, "UK6", D(2019, 1, 1), "C", D(2019, 1, 1));
        scheme(6, "UK6", D(2019, 1, 1), "C", "P", D(2024, 1, 15));
        row(6, "UK6", D(2019, 1, 1), "C", "U", "", D(2024, 2, 1), "70, 0, 'ZI', False, False, False, '', 1, ''");
        // A steer bought in and sold, older than thirty months when it left.
        arrive(4, "UK4", D(2021, 1, 1), "S", D(2022, 1, 1));
        row(4, "UK4", D(2021, 1, 1), "S", "M", "Y", D(2024, 3, 1), "0, 0, '', False, True, False, '99/999/9999', 1, ''");
        // An animal whose records lack its ear tag.
        run("INSERT INTO History (LSIDNo, LSEarTag, LSMgtCode, LSDOB, LSSex, UseType, UseDate, UseDSLoc, IsOnFarmRecord, "
            "IsOffFarmRecord, IsMoveToLocal, MoveNAMAFFHold, MoveQty) VALUES (5, Null, 'M5', #01/01/2023#, 'H', 'M', "
            "#01/01/2023#, 0, True, False, True, '12/345/6789', 1)");
    }
    void row(long id, const char* tag, vb::Date dob, const char* sex, const char* type, const char* sub, vb::Date date,
             const char* rest)
    {
        run(QStringLiteral("INSERT INTO History (LSIDNo, LSEarTag, LSMgtCode, LSDOB, LSSex, BrdOfficial, UseType, "
                           "UseSubType, UseDate, UseDSID, UseDSLoc, DSIDType, IsOnFarmRecord, IsOffFarmRecord, "
                           "IsMoveToLocal, MoveNAMAFFHold, MoveQty, SubsidyMAFFHold) VALUES (%1, '%2', 'M%1', %3, '%4', "
                           "'HOL', '%5', '%6', %7, %8)")
                .arg(id)
                .arg(QLatin1String(tag), Lit(dob), QLatin1String(sex), QLatin1String(type), QLatin1String(sub), Lit(date),
                     QLatin1String(rest)));
    }
    void arrive(long id, const char* tag, vb::Date dob, const char* sex, vb::Date date)
    {
        row(id, tag, dob, sex, "M", "A", date, "0, 7, '', True, False, True, '12/345/6789', 1, ''");
    }
    void scheme(long id, const char* tag, vb::Date dob, const char* sex, const char* code, vb::Date date)
    {
        row(id, tag, dob, sex, "S", code, date, "0, 0, '', False, False, False, '', 1, ''");
    }
    std::shared_ptr<jet::ado::Recordset> run(const QString& request, std::vector<std::int32_t>& counts)
    {
        auto history = db->OpenRecordset(QStringLiteral("SELECT * FROM History ORDER BY LSIDNo, UseDate, Seq"),
                                         jet::dbOpenSnapshot);
        return reports.GetBSPSRecs(history, request, D(2024, 1, 1), D(2024, 6, 1), QString(), counts);
    }
    using MovementsHerd::run;
    static std::string List(const std::shared_ptr<jet::ado::Recordset>& rs, const QStringList& fields)
    {
        QStringList rows;
        if (!(rs->BOF_() && rs->EOF_())) rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr(rs->Fields(f).Value());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QStringLiteral(", ")).toStdString();
    }
    CAniReports reports;
};

TEST_F(Premiums, ClaimsAtTheirEdgesAndTheCounts)
{
    std::vector<std::int32_t> counts(21, -1);
    auto rs = run(QStringLiteral("all"), counts);
    EXPECT_EQ(List(rs, {QStringLiteral("LSEarTag"), QStringLiteral("CIDStatus"), QStringLiteral("PassportElig"),
                        QStringLiteral("Claim1stElig"), QStringLiteral("Claim2ndElig"), QStringLiteral("ClaimSucklerElig"),
                        QStringLiteral("ClaimOTMSElig"), QStringLiteral("IsDeadSold"), QStringLiteral("FilingID")}),
              "UK1|P|N|Y|N|N||False|7, UK2|P|N|N|Y|N||False|7, UK3| |Y|N|N|N||False|7, "
              "UK4| |N|N|N|N|Y|True|7, | |N|N|N|N||False|0, UK6|P|N|N|N|Y||False|7");
    // Passport events 1, passports to apply for 2, first claims 4, second 6,
    // suckler 14, OTMS 18; indexes 0, 12, 15 and 16 are left as they were.
    const std::vector<std::int32_t> want{-1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, -1, 0, 1, -1, -1, 0, 1, 0, 0};
    EXPECT_EQ(counts, want);
    // Too short an array fails on the first count it cannot hold.
    std::vector<std::int32_t> shortArray(6, -1);
    EXPECT_THROW(run(QStringLiteral("ALL"), shortArray), vb::Error);
    EXPECT_EQ(shortArray, (std::vector<std::int32_t>{-1, 1, -1, 0, -1, 0}));
}

TEST_F(Premiums, RequestsFilterTheRows)
{
    struct Case { const char* request; const char* tags; const char* message; };
    const Case cases[] = {
        {"FIRSTSECOND", "UK1", nullptr},
        {" pass ", "UK3", nullptr},
        {"OTMS", "UK4", nullptr},
        {"SUCKLER", "UK6, UK3, ", nullptr},   // every cow and heifer on the farm
        {"XYZ", "UK1, UK2, UK3, UK4, , UK6", "Record type XYZ not understood.\r\nReturning all records."},
        {"HILL", "UK1, UK2, UK3, UK4, , UK6", "Record type HILL not implemented.\r\nReturning all records."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        forms::ScriptedDialogs dialogs;
        if (c.message) dialogs.Answer(forms::vbOK);
        std::vector<std::int32_t> counts(21);
        auto rs = run(QString::fromLatin1(c.request), counts);
        EXPECT_EQ(List(rs, {QStringLiteral("LSEarTag")}), c.tags);
        ASSERT_EQ(dialogs.Asked().size(), c.message ? 1u : 0u);
        if (c.message) EXPECT_EQ(dialogs.Asked()[0].prompt.toStdString(), c.message);
    }
    // The cow's expected calving: service date + gestation + the sire's adjustment.
    std::vector<std::int32_t> counts(21);
    auto rs = run(QStringLiteral("SUCKLER"), counts);
    rs->MoveFirst();
    const vb::Date due(D(2024, 2, 1).serial + 283 + 2);
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("DueDate")).Value()), vb::Format(vb::Variant(due), QStringLiteral("dd/mm/yyyy")));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("LastSucklerClaimDateSort")).Value()), QStringLiteral("0000000000"));
}

// An animal on the holding whose records lack its ear tag, code, sex or date
// of birth is listed with what it has, eligible for nothing and counted
// nowhere; one that has left is not listed; nothing stops the run.
TEST_F(Premiums, AnAnimalWithoutItsIdentityIsListedAsNotEligible)
{
    run("DELETE FROM History WHERE LSIDNo <> 5");
    // No date of birth, on the holding; and one with no sex, sold.
    run("INSERT INTO History (LSIDNo, LSEarTag, LSMgtCode, LSDOB, LSSex, UseType, UseDate, UseDSLoc, IsOnFarmRecord, "
        "IsOffFarmRecord, IsMoveToLocal, MoveNAMAFFHold, MoveQty) VALUES (7, 'UK7', 'M7', Null, 'S', 'M', "
        "#01/01/2023#, 0, True, False, True, '12/345/6789', 1)");
    arrive(8, "UK8", D(2021, 1, 1), "S", D(2022, 1, 1));
    row(8, "UK8", D(2021, 1, 1), "S", "M", "Y", D(2024, 3, 1), "0, 0, '', False, True, False, '99/999/9999', 1, ''");
    run("UPDATE History SET LSSex = Null WHERE LSIDNo = 8");
    std::vector<std::int32_t> counts(21, -1);
    auto rs = run(QStringLiteral("ALL"), counts);
    EXPECT_EQ(List(rs, {QStringLiteral("LSEarTag"), QStringLiteral("LSMgtCode"), QStringLiteral("LSSex"),
                        QStringLiteral("LSDOB"), QStringLiteral("LSDOBSort"), QStringLiteral("AgeInMonths"),
                        QStringLiteral("PassportElig"), QStringLiteral("Claim1stElig"), QStringLiteral("ClaimSucklerElig"),
                        QStringLiteral("ClaimOTMSElig")}),
              "|M5|H|01/01/2023|0000044927|16|N|N|N|, UK7|M7|S||0000000000||N|N|N|");
    for (int i : {2, 4, 6, 8, 10, 14, 18, 19, 20}) EXPECT_EQ(counts[size_t(i)], 0) << i;
    std::vector<std::int32_t> more(21);
    EXPECT_EQ(List(run(QStringLiteral("PASS"), more), {QStringLiteral("LSMgtCode")}), "");
}

// The thirty-months test's edges: eight months of age and two months'
// stay before the departure (both exclusive), six months to claim
// (inclusive), thirty months for "U"; month steps end on a month's last day.
TEST(CAniReports_Premiums, ThirtyMonthsSchemeDateEdges)
{
    auto D = [](int y, int m, int d) { return vb::DateSerial(y, m, d); };
    struct Case { vb::Date dob, off, stay, claim; bool ok; const char* scheme; };
    const Case cases[] = {
        {D(2021, 3, 15), D(2021, 11, 15), D(2021, 3, 15), D(2021, 12, 1), false, ""},
        {D(2021, 3, 15), D(2021, 11, 16), D(2021, 3, 15), D(2021, 12, 1), true, "U"},
        {D(2021, 1, 1), D(2021, 11, 16), D(2021, 9, 16), D(2021, 12, 1), false, ""},
        {D(2021, 1, 1), D(2021, 11, 17), D(2021, 9, 16), D(2021, 12, 1), true, "U"},
        {D(2021, 1, 1), D(2021, 11, 17), D(2021, 1, 1), D(2022, 5, 17), true, "U"},
        {D(2021, 1, 1), D(2021, 11, 17), D(2021, 1, 1), D(2022, 5, 18), false, ""},
        {D(2021, 1, 1), D(2023, 7, 1), D(2021, 1, 1), D(2023, 8, 1), true, "U"},
        {D(2021, 1, 1), D(2023, 7, 2), D(2021, 1, 1), D(2023, 8, 1), true, "O"},
        {D(2021, 8, 31), D(2024, 2, 29), D(2021, 8, 31), D(2024, 3, 1), true, "U"},
        {D(2021, 8, 31), D(2024, 3, 1), D(2021, 8, 31), D(2024, 3, 1), true, "O"},
        {D(2021, 1, 1), D(2021, 4, 1), D(2021, 1, 1), D(2021, 4, 2), false, ""},
    };
    CAniReports reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::Format(vb::Variant(c.off), QStringLiteral("dd/mm/yyyy")).toStdString());
        QString scheme = QStringLiteral("x");
        EXPECT_EQ(reports.xTMSEligibleByDate(c.dob, c.off, c.stay, c.claim, scheme), c.ok);
        EXPECT_EQ(scheme.toStdString(), c.scheme);
    }
}

} // namespace CAniReports_Premiums_tests
