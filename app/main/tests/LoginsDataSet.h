#pragma once
// A data set made from the reference data set and opened as the program's,
// logged in as the administrator, with the home address (1) and the
// operators Jo (2) and Ann (3).
#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ReferenceDataSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace xavtest {

class LoginsDataSet : public ::testing::Test {
protected:
    static constexpr long kHome = 1, kJo = 2, kAnn = 3;

    void SetUp() override
    {
        forms::SetBeepHandler([this] { ++beeps; });
        ASSERT_TRUE(OpenDataSetWithoutLogins(home, QStringLiteral("Brook Farm")));
        Run("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) VALUES (1, 'Brook Farm Ltd', '^Q', 'A')");
        Run("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) VALUES (2, 'Jo', 'O', 'B')");
        Run("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) VALUES (3, 'Ann', 'O', 'C')");
        Reopen();
    }
    void TearDown() override
    {
        VarSet::CloseDataSet();
        forms::SetBeepHandler({});
    }
    // Closes and opens the data set again (the login method's dialog answered by the test).
    bool Reopen()
    {
        VarSet::CloseDataSet();
        xavora::g->g_lngEffectiveUserNAID = 0;
        return VarSet::LoadDataSet(QString());
    }
    void Run(const char* sql) { RunSql(QString::fromLatin1(sql)); }
    void RunSql(const QString& sql) { xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError); }
    QString Text(const QString& sql)
    {
        auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    long Count(const QString& sql) { return Text(sql).toLong(); }
    // The program log so far.
    QString Log() const
    {
        QFile f(home.filePath(QStringLiteral("Orvex.Log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    ProgramFolder home;
    forms::ScriptedDialogs dialogs;
    int beeps = 0;
};

} // namespace xavtest
