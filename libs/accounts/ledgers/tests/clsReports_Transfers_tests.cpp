// Transfers between the business's own accounts folded into one row per pair.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/RangeControls.h"

#include <gtest/gtest.h>

namespace clsReports_Transfers_tests {

// Stores from lines (type F) and to lines (type T) and checks how they are folded into transfers.
// The work has two steps that must run in this order: CreateTransferQuery opens the matching
// lines, then ReturnTransfers reads them as pairs and builds a new recordset. transfers() runs
// both, and rows() turns the output into text. A pair is a from line followed by its to line, so
// the order in which the lines are read decides what is folded.
class clsReports_Transfers : public ledgertest::LedgerDataSet {
protected:
    // The two lines get neighbouring ids, with date and reference in common. Net and description
    // of the to line are separate arguments so that a test can make the halves disagree.
    void transferPair(int fromId, const char* usDate, const char* ref, const char* fromNom, const char* toNom,
                      double net, double toNet, const char* toDesc = "Move")
    {
        transferLine(fromId, usDate, ref, "F", fromNom, net, "Move");
        transferLine(fromId + 1, usDate, ref, "T", toNom, toNet, toDesc);
    }
    void transferLine(int id, const char* usDate, const char* ref, const char* type, const char* nom, double net,
                      const char* desc)
    {
        // The apostrophe in a reference is doubled so that it stays inside the SQL text.
        run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, InvVAT, "
                           "InvVatClaim, InvPRCreated) VALUES (%1, 0, #%2#, '%3', '%4', '%5', '%6', %7, 0, 0, 'N')")
                .arg(id).arg(QLatin1String(usDate), QString::fromLatin1(ref).replace("'", "''"), QLatin1String(nom),
                             QLatin1String(type), QLatin1String(desc))
                .arg(net));
    }
    // "id date from>to net" per row of the result.
    QStringList rows(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        // No recordset and an empty one both give an empty list; a test that must tell them apart
        // checks the pointer itself.
        if (!rs || rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3>%4 %5")
                       .arg(rs->Fields("TranID").Value().ToString(), rs->Fields("TranDate").Value().ToString().trimmed(),
                            rs->Fields("TranFromNom").Value().ToString().trimmed(),
                            rs->Fields("TranToNom").Value().ToString().trimmed(), rs->Fields("TranNet").Value().ToString());
        return out;
    }
    std::shared_ptr<jet::ado::Recordset> transfers(const QString& from = {}, const QString& to = {},
                                                   const QString& ref = {})
    {
        jet::RecordsetPtr lines;
        reports.CreateTransferQuery(lines, from, to, ref);
        // Starts null and stays null when ReturnTransfers refuses the lines.
        std::shared_ptr<jet::ado::Recordset> out;
        reports.ReturnTransfers(lines, out);
        return out;
    }
};

TEST_F(clsReports_Transfers, PairsBecomeSignedRowsInDateOrder)
{
    transferPair(10, "04/05/2024", "T1", "B1", "C1", 100, 100);
    transferPair(20, "04/01/2024", "T2", "B1", "B2", 50, -50);   // the opposite sign is accepted
    transferPair(30, "04/03/2024", "T3", "P0", "B1", 10, 10);     // from P0: no row
    transferPair(40, "04/01/2024", "T4", "C1", "B1", 7, 7);
    line(5, 1, "04/02/2024", "INV1", "S", 10, 0);                 // not a transfer
    // A row carries the id and net of its from line: T2 gives 20 and 50, not 21 and -50. Two
    // transfers share 1 April and come before the one of 5 April, although that was stored first.
    EXPECT_EQ(rows(transfers()), (QStringList{"20 01/04/24 B1>B2 50", "40 01/04/24 C1>B1 7", "10 05/04/24 B1>C1 100"}));
    // The limits are read day first. Taken as 4 February, the text would let all three transfers
    // through here and none in the next check.
    EXPECT_EQ(rows(transfers(QStringLiteral("02/04/2024"))), QStringList{"10 05/04/24 B1>C1 100"});
    EXPECT_EQ(rows(transfers({}, QStringLiteral("02/04/2024"))), (QStringList{"20 01/04/24 B1>B2 50", "40 01/04/24 C1>B1 7"}));

    // An empty input: the eleven fields and no row; the progress bar untouched.
    forms::ProgressBar bar;
    jet::RecordsetPtr none;
    reports.CreateTransferQuery(none, {}, {}, QStringLiteral("NONE"));
    std::shared_ptr<jet::ado::Recordset> out;
    reports.ReturnTransfers(none, out, &bar);
    // Unlike refused lines, an empty input still produces an output recordset, complete with its
    // fields.
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Fields().Count(), 11);
    EXPECT_EQ(out->RecordCount(), 0);
}

TEST_F(clsReports_Transfers, ReferenceMatchesExactlyAndOddLastLineIsLeft)
{
    transferPair(10, "04/05/2024", "A*[1]'", "B1", "C1", 5, 5);
    transferPair(20, "04/05/2024", "AB1", "B1", "C1", 6, 6);
    transferLine(30, "04/06/2024", "ODD", "F", "B1", 1, "Move");
    // The reference is compared as plain text. As a Like pattern, [1] would mean the character 1,
    // and the pattern would not even match its own text, which has a bracket before the
    // apostrophe.
    EXPECT_EQ(rows(transfers({}, {}, QStringLiteral("A*[1]'"))), QStringList{"10 05/04/24 B1>C1 5"});
    // Two pairs give two rows; the last from line has no partner and adds none.
    EXPECT_EQ(rows(transfers()).size(), 2);
}

TEST_F(clsReports_Transfers, WrongFilesAreToldOrEndTheList)
{
    forms::ScriptedDialogs dialogs;
    // A first line of type "T": told, no output made.
    transferLine(9, "04/01/2024", "X", "T", "B1", 5, "Move");
    // The answer is queued first, because the message appears while transfers() is running.
    dialogs.Answer(forms::vbOK);
    auto out = transfers();
    EXPECT_FALSE(out);
    // Must hold before LastAsked() is read below.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("1st Record in Transfer file is To"));
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Return Transfers Function"));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbOKOnly | forms::vbCritical);

    // A to line whose description differs: the rows before it, nothing told.
    run("DELETE FROM Invoice");
    transferPair(10, "04/05/2024", "T1", "B1", "C1", 100, 100);
    transferPair(20, "04/01/2024", "T2", "B1", "B2", 50, 50, "Other");
    jet::RecordsetPtr lines;
    reports.CreateTransferQuery(lines);
    reports.ReturnTransfers(lines, out);
    // T2 has the earlier date, yet the row of T1 is already there when T2 stops the reading: the
    // lines are not read in date order, only the output is sorted so.
    EXPECT_EQ(rows(out), QStringList{"10 05/04/24 B1>C1 100"});
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_NO_THROW(lines->MoveFirst());   // left open
}

} // namespace clsReports_Transfers_tests
