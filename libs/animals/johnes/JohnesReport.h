#pragma once
// One call of CAniHandling::GetJohnesData: the sources read once into memory
// in animal-number order, the per-mode preparation, the walk over the animals
// and their results, the report rows and the finishing.
//
// What each mode hands back:
// - rows (rsJohnesTests): 1 current status (one row per cow), 2 full test
//   details (one row per test; for one cow also the chart arrays), 4 results
//   by (test rows), 6 herd summary (one row per cow with her last eight herd
//   tests), 7 recording exceptions; modes 3 and 5 make no rows.
// - vntJohnesData1: mode 2 for one cow the status series (rows of label and
//   four bars); mode 3 one row per herd test date (label, then the counts of
//   "P", "PP", "U", "-" and not yet tested); mode 6 the dates of the last
//   eight herd tests (row 1); mode 7 the sample date and the herd test date
//   before it (row 1).
// - vntJohnesData2: mode 2 for one cow the value series (label, 0, negative,
//   uncertain and positive chart values); modes 3, 4 and 6 the bulk-tank
//   value and result at the latest herd test date, that date, and in modes 3
//   and 6 the cows counted and their share in each status or result (row 1).
#include "libs/animals/fertility/CAniHandling.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Declarations;
class PublicFunctions;

namespace johnes {

struct AnimalRow {
    std::int32_t lsid = 0;
    QString earTag, earTagSort, mgtCode, mgtCodeSort;
    vb::Date dob;
    QString idType, sexReal;
};
struct UsageRow {
    std::int32_t lsid = 0;
    vb::Date date;
    QString fixed;
};
struct MoveRow {
    std::int32_t lsid = 0;
    vb::Date date;
    QString type;
};
// A result: a missing value reads as -1 (no value), a missing threshold as 0.
struct TestRow {
    std::int32_t lsid = 0;
    std::int32_t jaid = 0;
    vb::Date date;
    float value = -1;
    std::int16_t result = -1;
    float threshold = 0;
    QString lineNo;
};
struct SampleRow {
    std::int32_t xmaid = 0;
    std::int32_t lsid = 0;
    vb::Date date;
    QString lineNo, sampleId, plateLoc;
    vb::Variant plateId;
    std::int32_t matchClass = 0;
};

// The working record of the animal in hand.
struct RowState {
    std::int32_t lAniLSID = 0;
    QString sCode, sCodeSort, sEarTag, sEarTagSort;
    vb::Date dtmDOB;
    std::int32_t lCalvings = 0;
    vb::Date dtmLastCalving, dtmDryOff, dtmFirstCalving;
    vb::Date dtmTestDate, dtmLastWalkedTest;
    float sngValue = -1;
    QString sResult;
    std::int16_t iResultCode = -1;
    float sngThresholdP = 0;
    QString sStatus;
    std::int32_t lStatusSort = -1;
    vb::Date dtmPrevTestDate;
    float sngPrevValue = -1;
    QString sPrevResult;
    std::int16_t iPrevResultCode = -1;
    QString sPrevStatus;
    std::int32_t lPrevStatusSort = -1;
    std::int32_t lMatchClass = 0;
    std::int32_t lRecordType = 1;
    QString sSequenceNo, sPlateLoc;
    vb::Date dtmSampleDate;
    bool bTestNow = false;
    bool bForceRow = false;
    vb::Date dtmOnFrom, dtmOffDate;
    std::int32_t iTestCount = 0;
    // Slots 1 up (element 0 unused), attributes 1 up.
    std::vector<std::vector<vb::Variant>> vntTestSlots;
};

struct Params {
    QString aniQuery;
    std::int32_t lsid = 0;
    QString enterprise, dateFrom, dateTo;
    bool lastResultOnly = false, currentResult = false, onFarmAtDateTo = false, hasCalved = false;
    int mode = CAniHandling::JR_FULL_TEST_DETAILS;
    bool curStatus = false;
    QString progType;
};

class Report {
public:
    Report(CAniHandling& handling, Declarations& g, PublicFunctions& pf, Params params,
           std::shared_ptr<jet::ado::Recordset>& rs, CAniHandling::JohnesArray& data1,
           CAniHandling::JohnesArray& data2, QString& currentStatus, vb::DictionaryPtr& rejected);
    void Run(vb::DictionaryPtr& colours, vb::Date& testDateOut);

private:
    // Sources and sample-date handling (JohnesSources.cpp).
    void FixSampleDate();
    void GroupLineNumbers();
    void BuildPseudoAnimals();
    void OpenSources();
    QString AnimalSql() const;
    void ReadCalvingsAndDryingsOff(const QString& one);
    void CreateOutput();
    // Preparation and finishing (JohnesReport.cpp).
    bool Prepare();
    void Finish();
    void AddRejectedRows();
    void AddJohnesReportRow();
    void WritePlateLocations();
    // The walk (JohnesWalk.cpp).
    void MainLoop();
    bool StartAnimal(const AnimalRow& a);
    void FindBulkTankTestResult();
    void Walk();
    void FinishCow();
    void HerdDateStep(bool before);
    void AdvanceCalvings();
    void NextOnFarmPeriod();
    void CatchUpPeriod(vb::Date d);
    void ChartResult();
    void StoreChartColumn();
    void FinishChart();
    void ResetRowForLine(const SampleRow& line);
    void MarkPlate(std::size_t line, const QString& mark);

    bool DateText(const QString& text, vb::Date& out) const;
    QString TagSort(const QString& tag, bool earTag = false) const;

    CAniHandling& h;
    Declarations& g;
    PublicFunctions& pf;
    Params p;
    std::shared_ptr<jet::ado::Recordset>& rs;
    CAniHandling::JohnesArray& data1;
    CAniHandling::JohnesArray& data2;
    QString& sCurrentStatus;
    vb::DictionaryPtr& dicRejected;
    bool flavour = false;   // the milk-quality manager flavour
    bool progN = false;     // ... with programme type "N"

    // Sources, each in animal-number order; the index is the cursor.
    std::vector<AnimalRow> animals;
    std::vector<UsageRow> usages;
    std::vector<MoveRow> moves;
    bool movesOpen = false;
    std::vector<TestRow> tests;
    std::vector<SampleRow> lines;
    bool linesOpen = false;
    std::vector<vb::Date> testDates;
    std::size_t iUse = 0, iMove = 0, iTest = 0, iLine = 0, iDate = 0;

    vb::Date dtmReportSampleDate, dtmReportTestDate, dtmPrevHerdTestDate;
    // Sort key of the line numbers -> (count or pseudo animal, line numbers).
    std::vector<std::pair<QString, std::pair<std::int32_t, QStringList>>> mgtCodes;
    QHash<QString, std::size_t> mgtCodeIndex;
    bool notAtLastTestSet = false;
    QHash<QString, int> notAtLastTest;
    // Line groups of mode 2 (key -> count, first line number, lines).
    struct LineGroup {
        std::int32_t count = 0;
        QString firstLine;
        std::vector<std::size_t> lines;
    };
    std::vector<QString> lineGroupKeys;
    QHash<QString, LineGroup> lineGroups;
    QHash<std::int32_t, std::int32_t> dateColumns;
    QHash<std::int32_t, std::int32_t> multiSampleAnimals;
    std::size_t windowStart = 0;
    std::size_t herdColumn = 1;
    // Plate locations to store, by sample line (in one transaction at the end).
    std::map<std::int32_t, QString> plateMarks;

    RowState s;
    vb::Date calvingLimit;
    // Single-cow chart.
    std::vector<std::vector<vb::Variant>> chartValues, chartStatuses;   // [column][row], both 1-based
    std::int32_t lChartPoints = 0;
    vb::Date dtmChartPeriodStart, dtmChartPeriodEnd;
};

// rows copies of one row.
inline std::vector<std::vector<vb::Variant>> Table(std::size_t rows, const std::vector<vb::Variant>& row)
{
    std::vector<std::vector<vb::Variant>> table;
    table.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) table.push_back(row);
    return table;
}
// n empty values.
inline std::vector<vb::Variant> Blank(std::size_t n)
{
    std::vector<vb::Variant> row;
    for (std::size_t i = 0; i < n; ++i) row.push_back(vb::Variant());
    return row;
}

// Whole day number of a date (the zero date is 0).
long DayNumber(vb::Date d);
// "dd/mm/yy" text, empty for the zero date.
QString ShortDate(vb::Date d);
bool IsZero(vb::Date d);

} // namespace johnes
