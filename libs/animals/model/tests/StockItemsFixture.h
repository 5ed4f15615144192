/*
 * Tests build on this fixture to get a data set with empty stock tables and fill them row by row
 * through its two insert helpers. Code under test reaches the same data through the global
 * pointers, which hold from SetUp to TearDown. A derived fixture with its own SetUp or TearDown
 * has to call these.
 */
#pragma once
// A scratch data set bound as the animal library's global state, with the
// stock-item, unit and group tables the import's stock items read.
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"

namespace animaltest {

struct StockItemsFixture : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        // The base comes first, because it supplies the g and pf that are bound next and the data
        // set that run works on.
        ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(30), DSGroup LONG, "
            "DSStkFlag YESNO, DSQtyFlag YESNO, DSBNoFlag YESNO, DSFixed TEXT(1), DSLTypeUse TEXT(10), "
            "DSUseUoM LONG, DSPurchUoM LONG)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo INTEGER, SLGDesc TEXT(25), SLGDFalt YESNO)");
        run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))");
    }
    void TearDown() override
    {
        // The global pointers are let go before the base takes the data set down.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ScratchDataSet::TearDown();
    }
    // A Deadstock row; Null where a text argument is nullptr.
    void item(int no, const char* type, const char* desc, const char* fixed, const char* use, int group = 0)
    {
        auto lit = [](const char* s) {
            // Null must stand without quotes, or the column would hold the word as text.
            return s ? QStringLiteral("'%1'").arg(QString::fromLatin1(s)) : QStringLiteral("Null");
        };
        run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSLTypeUse, DSGroup, DSStkFlag, "
                           "DSQtyFlag, DSBNoFlag, DSUseUoM, DSPurchUoM) VALUES (%1, %2, %3, %4, %5, %6, True, True, "
                           "True, 2, 3)")
                .arg(no).arg(lit(type), lit(desc), lit(fixed), lit(use)).arg(group));
    }
    void slg(const char* type, int no, const char* desc)
    {
        run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('%1', %2, %3, False)")
                .arg(QString::fromLatin1(type)).arg(no).arg(ulvshared::SqlQuote(QString::fromLatin1(desc))));
    }
};

} // namespace animaltest
