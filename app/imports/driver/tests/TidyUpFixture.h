#pragma once
// An import object over a copy of the blank data set, with its holders open
// to the test, for driving the pre-import tidy-up on animals built in memory.
#include "app/imports/driver/CImportFile.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CJohnesMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"

#include <gtest/gtest.h>

namespace xavtest {

class TidyImport : public CImportFile {
public:
    using CImportFile::m_BulkTank;
    using CImportFile::m_Deadstock;
    using CImportFile::m_ExistingAnimals;
    using CImportFile::m_ImportedAnimals;
    using CImportFile::m_intImportType;
    using CImportFile::m_lngUnknownDamID;
    using CImportFile::m_lngUnknownSireID;

    // An imported animal filed under its ear tag.
    std::shared_ptr<CLivestock> Add(const QString& tag, vb::Date dob, const QString& sex = QStringLiteral("C"),
                                    std::shared_ptr<CAnimalsMain> holder = nullptr)
    {
        if (!holder) holder = m_ImportedAnimals;
        QString t = tag;
        QString id = tag;
        auto a = holder->Animals()->Create(t, QString(), id);
        a->DOB = dob;
        a->Sex = sex;
        a->LSIDType = QStringLiteral("B1");
        return a;
    }

    // The tidy-up with fresh outputs; the counts start at -1 so that a count
    // left alone shows.
    struct Out {
        long animals = -1, events = -1, recordings = -1, johnes = -1;
        vb::DictionaryPtr unmatched;
        vb::DictionaryPtr semen = std::make_shared<vb::Dictionary>();
    };
    Out TidyUp(bool blnBirthRecords = false)
    {
        Out o;
        PreImportTidyUp(o.animals, o.events, o.recordings, o.unmatched, o.johnes, o.semen, blnBirthRecords);
        return o;
    }
};

class TidyUpTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 30);
        xavora::g->g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        imp = std::make_unique<TidyImport>();
        imp->Enterprise(QStringLiteral("B1"));
        imp->Init(CImportFile::kCDLMilkRecording);
        imp->m_Deadstock->DeadstockList()->LoadExistingDeadstock(QStringLiteral("B1"));
    }
    void TearDown() override
    {
        imp.reset();
        if (xavora::g->g_rsControl) xavora::g->g_rsControl->Close();
        xavora::g->g_rsControl = nullptr;
        ScratchDataSetTest::TearDown();
    }

    std::unique_ptr<TidyImport> imp;
};

} // namespace xavtest
