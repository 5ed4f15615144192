#pragma once
// A main screen stand-in carrying the dashboard's receptor controls under the
// names the main screen gives them, over a copy of the blank data set, and
// helpers that write the herd-summary month records the dashboard reads.
#include "app/Globals.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Date.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace xavtest {

// A blank-padded fixed-width record with pieces placed at 1-based columns.
class FixedRecord {
public:
    explicit FixedRecord(int width) : m_text(width, QLatin1Char(' ')) {}
    FixedRecord& Put(int col, const QString& text)
    {
        m_text.replace(col - 1, text.size(), text);
        return *this;
    }
    FixedRecord& Right(int col, int width, long value)
    {
        return Put(col, QStringLiteral("%1").arg(value, width));
    }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

// One animal's record 1: sex, lactation (blank when < 0 is asked for "no number"), status, days on farm.
inline QString Record1(const QString& sex, int lact, const QString& status = QStringLiteral("ALIVE"), int days = 30)
{
    FixedRecord r(179);
    r.Put(74, sex).Put(149, status).Right(174, 2, days);
    if (lact >= 0) r.Right(147, 2, lact);
    return r.Text();
}

class DashboardTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        // The blank data set, for the stock types a drill-down reads.
        const QString copy = dir.filePath(QStringLiteral("Blank.000"));
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), copy))
            << "Blank.000 is generated with the build";
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = xavora::OpenDataSet(copy);
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g_dicMonthlyAnimalRecords.clear();
        xavora::g_dicAnimalServices.clear();
        xavora::g_sngBulkTankMilk4Month.fill(0.0f);
        xavora::g_blnBenchmarkRun = false;
        MakeForm();
    }
    void TearDown() override
    {
        form.reset();
        xavora::g_dicMonthlyAnimalRecords.clear();
        xavora::g_dicAnimalServices.clear();
        ScratchDataSetTest::TearDown();
    }

    void MakeForm()
    {
        form = std::make_unique<forms::Form>(QStringLiteral("frmIntro"));
        form->resize(800, 400);
        auto* holder = form->Add<forms::PictureBox>(QStringLiteral("picGraphholder"));
        holder->Move(60, 120, 11325, 4125);
        static const int lefts[10] = {120, 1605, 3030, 3960, 4965, 5895, 6900, 7830, 8835, 9765};
        static const char* titles[10] = {"lblsgherd1", "lblsgFert1", "lblsgFert2", "lblsgFert3", "lblsgMas1",
                                         "lblsgMas2",  "lblsgHlt1",  "lblsgHlt2",  "lblsgMlk1",  "lblsgMlk2"};
        for (int i = 0; i < 10; ++i) {
            const int width = (i == 0 || i == 1 || i == 9) ? 1410 : 915;
            form->Add<forms::PictureBox>(QStringLiteral("picGraph"), holder, i)->Move(lefts[i], 900, width, 3165);
            form->Add<forms::Label>(QLatin1String(titles[i]), holder)->Move(lefts[i], 300, width, 585);
        }
        form->Add<forms::Label>(QStringLiteral("Label"), nullptr, 6)->Caption(QStringLiteral("Data Source :"));
        form->Add<forms::Label>(QStringLiteral("Label"), nullptr, 2)->Caption(QStringLiteral("Last Rec. :"));
        form->Add<forms::Label>(QStringLiteral("Label"), nullptr, 3)->Caption(QStringLiteral("Last Action :"));
        for (const char* n : {"lblClient_Datasource", "lblClient_LastRec", "lblClient_LastAct"})
            form->Add<forms::Label>(QLatin1String(n));
    }

public:
    // Adds an animal whose month-0 records are given (other months empty).
    void AddAnimal(const QString& r1, const QString& r2 = QString(), const QString& r3 = QString())
    {
        xavora::MonthlyAnimalRecords recs(10);
        recs[0] = {r1, r2, r3};
        xavora::g_dicMonthlyAnimalRecords[++lastId] = recs;
    }
    xavora::MonthlyAnimalRecords& LastAnimal() { return xavora::g_dicMonthlyAnimalRecords[lastId]; }

    // One service of a new animal in the month, the interval given in days.
    void AddService(int days, int month = 0)
    {
        const vb::Date svc = vb::DateSerial(2026, 6, 1);
        xavora::AnimalService& service = xavora::g_dicAnimalServices[++lastId].emplace_back();
        service.dtmService = vb::Variant(svc);
        service.dtmPrevious = vb::Variant(vb::Date(svc.serial - days));
        service.intMonth = month;
    }

protected:
    vb::VariantArray Cached(const QString& key)
    {
        const vb::Variant* v = xavora::g_dicDashboardGraphs->Find(vb::Variant(key));
        return v && v->IsArray() ? v->ArrayRef() : vb::VariantArray{};
    }

    std::unique_ptr<forms::Form> form;
    std::int32_t lastId = 0;
};

} // namespace xavtest
