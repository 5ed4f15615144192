/*
 * Fills a scratch database with animals and their tests, runs GetJohnesData on it and turns what
 * comes back into plain texts that a test can compare. SetUp makes the tables, herd() or the
 * single-row helpers fill them, and report() then reads them into the fixture's own members, so
 * the rows must be in place before it is called. rows(), names() and cells() work on whatever
 * recordset or row they are handed and change no table.
 */
#pragma once
// A small herd with Johne's results for the report data tests: four cows, a
// bull, a cow sold before the report date and a bulk tank, tested on three
// herd test dates, on the fertility tests' scratch herd.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/ado/Recordset.h"

#include <QString>
#include <gtest/gtest.h>

namespace johnes_test {

using fertility_test::kCalving;
using fertility_test::kDryOff;

class JohnesHerd : public fertility_test::FertilityHerd {
protected:
    void SetUp() override
    {
        // The base goes first: StockTypes, which gets a row below, is not created here and has to
        // exist by then.
        fertility_test::FertilityHerd::SetUp();
        // JAID is a counter, so test() leaves it out of its insert and the engine numbers the
        // rows.
        run("CREATE TABLE JohnesAn (JAID COUNTER, JALSID LONG, JALineNo TEXT(6), JADate DATETIME, JAValue SINGLE, "
            "JAResult SHORT, JAThresholdP SINGLE)");
        run("CREATE TABLE XMilkAn (XMAID COUNTER, XMALSID LONG, XMADate DATETIME, XMASampleID TEXT(10), "
            "XMALineNo TEXT(6), XMAErrorCode TEXT(1), XMAJAPlateID LONG, XMAJAPlateLoc TEXT(3), XMAMatchClass SHORT)");
        run("INSERT INTO StockTypes VALUES ('M1', False)");
    }

    // The herd of the mode tests (herd test dates 01/02/22, 01/08/22, 01/02/23).
    void herd()
    {
        // Cow 1 is above the 0.25 threshold on the middle date only: 0.05, 0.40, 0.10.
        cow(1, day(2018, 1, 1), day(2020, 3, 1));
        test(1, day(2022, 2, 1), 0.05f, 0);
        test(1, day(2022, 8, 1), 0.40f, 2);
        test(1, day(2023, 2, 1), 0.10f, 0);
        // Cow 2 has no test on the first date and is above the threshold on both later ones.
        cow(2, day(2019, 1, 1), day(2021, 3, 1));
        test(2, day(2022, 8, 1), 0.50f, 2);
        test(2, day(2023, 2, 1), 0.60f, 2);
        cow(3, day(2019, 6, 1), day(2022, 5, 1));   // never tested
        animal(4, "B", day(2019, 1, 1));             // a bull
        move(4, 'B', day(2019, 1, 1));
        test(4, day(2022, 8, 1), 0.9f, 2);
        cow(5, day(2018, 1, 1), day(2020, 3, 1));
        // Cow 5 leaves between the second and third test dates, with a single test from the first.
        move(5, 'Y', day(2022, 12, 1));
        test(5, day(2022, 2, 1), 0.02f, 0);
        animal(6, "C", day(2015, 1, 1), "M1");       // the bulk tank
        move(6, 'B', day(2015, 1, 1), false, "M1");
        test(6, day(2023, 2, 1), 0.02f, 0);
    }
    // A calved date with serial 0 gives an animal without a calving event.
    void cow(int id, vb::Date born, vb::Date calved)
    {
        animal(id, "C", born);
        move(id, 'B', born);
        if (calved.serial > 0) use(id, kCalving, calved);
    }
    // The result is stored as given, not worked out from value and threshold, so the caller keeps
    // them in step: herd() passes 2 with 0.40 against 0.25, and 0 with 0.10.
    void test(int id, vb::Date when, float value, int result, float threshold = 0.25f, const char* line = "")
    {
        run(QStringLiteral("INSERT INTO JohnesAn (JALSID, JALineNo, JADate, JAValue, JAResult, JAThresholdP) "
                           "VALUES (%1, '%2', %3, %4, %5, %6)")
                .arg(id).arg(QString::fromLatin1(line)).arg(ulvshared::SqlDate(when)).arg(value).arg(result)
                .arg(threshold));
    }
    void sample(int id, vb::Date when, const char* sampleId, const char* line, int matchClass, int plate = 1,
                const char* plateLoc = "")
    {
        // Chained arg calls fill the lowest place marks left, so their order must follow the
        // numbering: the two-text call takes %3 and %4 together and plate then falls to %5.
        run(QStringLiteral("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo, XMAErrorCode, XMAJAPlateID, "
                           "XMAJAPlateLoc, XMAMatchClass) VALUES (%1, %2, '%3', '%4', '', %5, '%6', %7)")
                .arg(id).arg(ulvshared::SqlDate(when)).arg(QString::fromLatin1(sampleId), QString::fromLatin1(line))
                .arg(plate).arg(QString::fromLatin1(plateLoc)).arg(matchClass));
    }

    // The rows of the report in their order, each as the named fields' texts.
    static std::vector<QStringList> rows(const std::shared_ptr<jet::ado::Recordset>& rs, const QStringList& fields)
    {
        // A null or empty recordset gives no rows. A Null field gives an empty text, so the two
        // cannot be told apart in the result.
        std::vector<QStringList> out;
        if (!rs || rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (const QString& f : fields) row << vb::CStr(vb::Nz(rs->Fields(f).Value(), QString()));
            out.push_back(row);
        }
        return out;
    }
    static QStringList names(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        for (int i = 0; i < rs->Fields().Count(); ++i) out << rs->Fields(i).Name();
        return out;
    }
    static QStringList cells(const std::vector<vb::Variant>& row)
    {
        QStringList out;
        // Starts at element 1: element 0 is left out, so the first text is that of row[1].
        for (std::size_t i = 1; i < row.size(); ++i) out << vb::CStr(vb::Nz(row[i], QString()));
        return out;
    }

    CAniHandling h;
    std::shared_ptr<jet::ado::Recordset> rs;
    CAniHandling::JohnesArray data1, data2;
    QString status;
    vb::DictionaryPtr colours;
    std::int32_t months = 0;

    // Takes dateTo ahead of dateFrom, the other way round from GetJohnesData. A second call in one
    // test hands over the same members again, so check the first call's results before making it.
    void report(CAniHandling::JohnesReports mode, const QString& dateTo = QString(), std::int32_t lsid = 0,
                vb::DictionaryPtr* rejected = nullptr, const QString& progType = QString(),
                const QString& dateFrom = QString())
    {
        h.GetJohnesData(rs, data1, data2, QString(), lsid, QString(), dateFrom, dateTo, false, false, &status, &colours,
                        &months, false, false, mode, rejected, progType);
    }
};

} // namespace johnes_test
