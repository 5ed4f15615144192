#pragma once
// A copy of the reference data set with a dairy herd (B1) of business 1,
// its asset nominal S2 and a heifer group, the import's Control lock held as
// during an import, and an import object whose animal holders, semen list
// and placeholder parents the tests fill.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/shared/helpers/PublicFunctions.h"

#include <memory>

namespace xavtest {

// The import object with its shared state open to the tests.
class ImportUnderTest : public CImportFile {
public:
    using CImportFile::m_dicSemenList;
    using CImportFile::m_ExistingAnimals;
    using CImportFile::m_ImportedAnimals;
    using CImportFile::m_lngUnknownDamID;
    using CImportFile::m_lngUnknownSireID;
    void Caption(const QString& s) { m_strImportCaption = s; }
};

class ImportAnimalsDataSetTest : public TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'");
        // Counters past the rows the fixture writes itself.
        Run("UPDATE Control SET CFNextNA = 100, CFNextSLGNo = 300, CFNextStockID = 1000");
        ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Livestock File Import"), QStringLiteral("PC1"), true));
        imp = std::make_unique<ImportUnderTest>();
        imp->Init(CImportFile::kCDLMilkRecording);
        imp->Caption(QStringLiteral("CDL"));
        imp->Enterprise(QStringLiteral("B1"));
    }
    void TearDown() override
    {
        imp.reset();
        try {
            while (xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0)
                xavora::pf->UnlockControl();
        } catch (...) {
        }
        TradeDataSetTest::TearDown();
    }

    // An animal of the file, filed under its tag, of the dairy herd.
    std::shared_ptr<CLivestock> FileAnimal(const QString& tag, const QString& sex = QStringLiteral("C"))
    {
        QString t = tag, key = tag;
        auto a = imp->m_ImportedAnimals->Animals()->Create(t, QString(), key);
        a->LSIDType = QStringLiteral("B1");
        a->Sex = sex;
        a->SetBreed(QStringLiteral("HO"));
        a->DOB = D(2019, 4, 2);
        return a;
    }
    static void Move(const std::shared_ptr<CLivestock>& a, vb::Date date, const QString& type, int naid = 0)
    {
        a->Movements()->Movements()->Create(date, type, QString(), naid);
    }
    // A semen-list entry under its AI code, pedigree number with breed and name.
    void SemenListBull(const QString& name, const QString& breed, const QString& pedNo, const QString& aiCode)
    {
        const vb::Variant entry(vb::VariantArray{vb::Variant(), vb::Variant(name), vb::Variant(breed),
                                                 vb::Variant(pedNo), vb::Variant(aiCode)});
        for (const QString& k : {aiCode, pedNo, pedNo + QStringLiteral("|") + breed, name})
            if (!k.isEmpty() && !imp->m_dicSemenList->Exists(vb::Variant(k))) imp->m_dicSemenList->Add(vb::Variant(k), entry);
    }
    long Count(const QString& table, const QString& where = {})
    {
        return Long(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }
    QString Field(const QString& field, std::int32_t lsid)
    {
        return Text(QStringLiteral("SELECT %1 FROM Livestock WHERE LSIDNo = %2").arg(field).arg(lsid));
    }
    long Animals() { return imp->m_ImportedAnimals->Animals()->count(); }

    std::unique_ptr<ImportUnderTest> imp;
};

} // namespace xavtest
