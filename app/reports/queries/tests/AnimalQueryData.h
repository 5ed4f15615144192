/*
 * Gives tests a scratch data set with fixed global settings, and short helpers that each write one
 * record as an SQL insert. A test writes its animals and stock items first, since a usage copies
 * their types from the tables, then runs a query and compares its records as joined strings. Text
 * is put between single quotes as it stands, so it must not hold one itself, and dates go in
 * unquoted as ready-made literals.
 */
#pragma once
// A small herd on a copy of the blank data set for the animal report
// queries: animals, stock items, usages, movements and group stays written
// row by row.
#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <gtest/gtest.h>
#include "tests/TestSupport.h"

QT_BEGIN_NAMESPACE
QT_END_NAMESPACE

namespace xavtest {

class AnimalQueryData : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        // A fatal failure in opening the data set ends SetUp here, before the globals below are
        // touched.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_sngMonthsFactor = 30.4f;
        // Today is pinned so that what the queries work out from it does not change with the day
        // the tests run.
        g.g_dtmToday = vb::DateSerial(2026, 6, 15);
        g.strCurFormat = QStringLiteral("#,##0.00");
        g.g_strPCID = QStringLiteral("PC1");
        g.g_dicGest->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(283));
    }
    // Month first, as Jet SQL reads a date between hashes: day(2026, 6, 15) gives #6/15/2026#.
    static QString day(int y, int m, int d) { return QStringLiteral("#%1/%2/%3#").arg(m).arg(d).arg(y); }
    // Without a tag the animal gets one made from its number, so 7 becomes UK7; an empty string
    // passed as tag is kept as an empty tag.
    void animal(long id, const char* type, const char* sex, const QString& dob, const char* code = "",
                const char* tag = nullptr)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSSex, LSEarTag, LSMgtCode, LSDOB) VALUES "
                           "(%1, '%2', '%3', '%4', '%5', %6)")
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(sex),
                     tag ? QString::fromLatin1(tag) : QStringLiteral("UK%1").arg(id), QLatin1String(code), dob));
    }
    void item(long id, const char* type, const char* desc, const char* fixed = "", long group = 0, long addInfo1 = 0,
              long milkDays = 0, bool counted = false)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSGroup, DSAddInfo1, DSMilkQDays, "
                           "DSQtyFlag, DSUseUoM, DSStkFlag) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8, 1, False)")
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(desc), QLatin1String(fixed))
                .arg(group)
                .arg(addInfo1)
                .arg(milkDays)
                .arg(counted ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // A usage; extra is "Field = value, ..." written after the insert.
    void use(long id, long animal, long item, const QString& date, const QString& extra = {})
    {
        // Both types are read back from the tables, so the usage agrees with the item and animal
        // already written.
        const QString itemType = Text(QStringLiteral("SELECT DSIDType FROM Deadstock WHERE DSIDNo = %1").arg(item));
        const QString lsType = Text(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(animal));
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSID, UseLSIDType, UseDSID, UseDSIDType, UseType, UseDate) "
                           "VALUES (%1, %2, '%3', %4, '%5', 'U', %6)")
                .arg(id)
                .arg(animal)
                .arg(lsType)
                .arg(item)
                .arg(itemType, date));
        // Runs as a second statement, so extra can also replace a value the insert has just set,
        // such as UseType.
        if (!extra.isEmpty()) Run(QStringLiteral("UPDATE Usage SET %1 WHERE UseID = %2").arg(extra).arg(id));
    }
    void move(long id, long animal, const char* type, const char* idType, const QString& date,
              const QString& extra = {})
    {
        // MoveLSIDType is B1 for every movement, whatever type the animal was written with; a test
        // needing another sets it through extra.
        Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSID, MoveLSIDType, MoveType, MoveIDType, MoveDate) "
                           "VALUES (%1, %2, 'B1', '%3', '%4', %5)")
                .arg(id)
                .arg(animal)
                .arg(QLatin1String(type), QLatin1String(idType), date));
        if (!extra.isEmpty()) Run(QStringLiteral("UPDATE Movements SET %1 WHERE MoveID = %2").arg(extra).arg(id));
    }
    // A stay given no end is written with 1 January 1961 in GPMLDate, not Null.
    void stay(long id, long animal, long group, const QString& from, const QString& to = day(1961, 1, 1),
              bool primary = false)
    {
        Run(QStringLiteral("INSERT INTO GroupMove (GPMID, GPMLSID, GPMGroup, GPMDate, GPMLDate, GPMPrimary, GPMSysDel) "
                           "VALUES (%1, %2, %3, %4, %5, %6, 0)")
                .arg(id)
                .arg(animal)
                .arg(group)
                .arg(from, to, primary ? QStringLiteral("True") : QStringLiteral("False")));
    }
    void group(long no, const char* type, const char* desc)
    {
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGType, SLGDesc) VALUES (%1, '%2', '%3')")
                .arg(no)
                .arg(QLatin1String(type), QLatin1String(desc)));
    }
    // The named fields of every record, "|"-joined.
    static QStringList rows(const std::shared_ptr<jet::ado::Recordset>& rs, const QStringList& fields)
    {
        QStringList out;
        // A null recordset and an empty one both give an empty list, so a test cannot tell them
        // apart by this. Both ends are tested because a recordset already read through is at EOF
        // yet still has records.
        if (!rs || (rs->EOF_() && rs->BOF_())) return out;
        // Starts again from the first record wherever the recordset stood, and leaves it at EOF.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList f;
            // Values follow the order of fields, not that of the query: 5 and x come out as "5|x".
            for (const QString& n : fields) f << vb::NzStr(rs->Fields(n).Value());
            out << f.join(u'|');
        }
        return out;
    }
};

} // namespace xavtest
