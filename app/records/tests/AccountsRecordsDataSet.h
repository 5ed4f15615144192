/*
 * Prepares a data set and the program's global state so that accounts tests can run without a user
 * or a real exit. SetUp opens the data, fixes the dates and installs handlers that write into the
 * fixture's own members; TearDown undoes this in reverse before the base class finishes. Between
 * the two, tests insert rows through the small SQL helpers and read the recorded boxes and ends.
 */
#pragma once
// A copy of the blank data set opened as the program's, with its Control
// row open, the accounting year 1 April 2021 to 31 March 2022, message boxes
// recorded and answered OK, and the program's end counted instead of done.
#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace xavtest {

class AccountsRecordsTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        // Stops the set-up when the data set fails to open, since the next lines use db.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        g.g_strPCID = QStringLiteral("PC1");
        g.g_lngHomeNAID = 1;
        g.g_dtmPOTranDate = vb::Variant(D(1961, 1, 1));
        // The current year begins the day after this date, so 1 April 2021 is its first day and
        // the fixed today, 15 June 2021, lies inside it.
        g.g_dtmLastYE = D(2021, 3, 31);
        g.g_dtmThisYE = D(2022, 3, 31);
        g.g_dtmToday = D(2021, 6, 15);
        xavora::pf->SetPreviousYEDates(g.g_dtmThisYE, g.g_dtmLastYE, QStringLiteral("31/03/2020,31/03/2019"));
        if (g.strCurFormat.isEmpty()) g.strCurFormat = QStringLiteral("#,##0.00");
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are removed before it is destroyed; a later
        // call would otherwise reach a dead object.
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        // Lets go of the Control recordset before the base class takes the data set down.
        xavora::g->g_rsControl = nullptr;
        ScratchDataSetTest::TearDown();
    }

    static vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
    // SQL date literals are month first whatever the locale; the backslashes keep the slashes and
    // hashes literal. 1 May 2021 becomes #05/01/2021#.
    static QString Lit(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("\\#mm\\/dd\\/yyyy\\#")); }

    // One Invoice line with the fields a test cares about.
    void Line(long id, long naid, vb::Date date, const QString& ref, const QString& type, const QString& nom,
              double net, double vat = 0, const QString& paid = QStringLiteral("Y"), long claim = 0,
              const QString& origin = QString())
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvCC, InvDesc, "
                           "InvNet, InvVAT, InvVATRate, InvPaidInd, InvVatClaim, InvPRCreated, InvQty, InvStkID) "
                           "VALUES (%1, %2, %3, '%4', '%5', '%6', '', 'Line %1', %7, %8, 'V1', '%9', %10, '%11', 0, 0)")
                .arg(id)
                .arg(naid)
                .arg(Lit(date), QString(ref).replace(QLatin1Char('\''), QStringLiteral("''")), type, nom)
                .arg(net)
                .arg(vat)
                .arg(paid)
                .arg(claim)
                .arg(origin));
    }
    void Payment(long payId, long invId, const QString& nom, vb::Date date, double amount, long rec = 0)
    {
        Run(QStringLiteral("INSERT INTO Payments (PayID, PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) "
                           "VALUES (%1, %2, '%3', %4, %5, 'R%1', %6)")
                .arg(payId)
                .arg(invId)
                .arg(nom, Lit(date))
                .arg(amount)
                .arg(rec));
    }
    // The Control row is held open, so it is requeried to pick up the value written by the SQL.
    void SetNextInv(long next) { Run(QStringLiteral("UPDATE Control SET CFNextInv = %1").arg(next)); xavora::g->g_rsControl->Requery(); }

    QStringList boxes;
    int ends = 0;
};

} // namespace xavtest
