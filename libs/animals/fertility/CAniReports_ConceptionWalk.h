#pragma once
// The state of the conception, service and heat walk and its steps, shared by
// the sources of CAniReports that build those rows.  Rows are kept here while
// the walk revises them and are written to the callers' recordsets at the end
// (or when the walk fails, as far as they were filled).
#include "libs/animals/fertility/CFertility.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace jet::ado { class Recordset; }
class CAniReports;
class Declarations;
class PublicFunctions;

namespace conception_walk {

// A date as a whole day number, 0 for no date.
inline long long DayNo(vb::Date d) { return static_cast<long long>(std::nearbyint(d.serial)); }
// A date as "dd/mm/yy", or an empty text for no date.
QString ShortDate(vb::Date d);

struct ConceptionRow {
    std::int32_t lsid = 0;
    vb::Date eventDate;
    long long calvedDate = 0;
    std::int32_t lactNoAtCalving = 0;
    long long daysInMilk = 0;
    std::int32_t noServes = 0;
    bool inCalf = false;
    bool pdPositive = false;
    QString recordType;
    int eventMonth = 0;
};

struct InCalfRow {
    std::int32_t lsid = 0;
    long long calved = 0, lastCalved = 0, lactationEnd = 0, onFarm = 0, offFarm = 0;
    long long pregnant = 0, pregnantAPD = 0, pregnantNAPD = 0, cull = 0;
    std::int32_t lactNo = 0, noServes = 0;
};

struct ServiceRow {
    std::int32_t lsid = 0;
    QString lineNo;
    QString eventType;
    std::optional<long long> eventPeriod;   // no value: left empty
    vb::Date eventDate;
    std::int32_t lactNoAtServe = 0;
    long long daysFromCalve = 0;
    bool confirmedPDPlus = false;
    bool cancelled = false;
    std::int32_t srvNo = 0;
    long long daysPrevSrvCalve = 0;
    std::int32_t bullSrvNo = 0;
    long long daysPrevBullSrvCalve = 0;
    QString serviceSuccess;
    long long ageDays = 0;
    long long ageMonths = 0;
    bool currentLactation = true;
    QString repeatDate;
    std::optional<long long> repeatDateSort;  // no value: left empty
    long long nextServeDate = 0;
    std::int32_t lactNo = 0;
    QString failedFlag;
};

struct PeriodRow {
    std::int32_t lsid = 0;
    int servePeriod = 0;
    vb::Date firstServe;
    vb::Date pdPlus;
    std::int32_t lactNoAtDate = 0;
    long long lastCalved = 0;
};

struct FirstCalvedRow {
    std::int32_t lsid = 0;
    long long calved = 0, ageDays = 0, onFarm = 0, offFarm = 0;
};

struct MovementRow {
    std::int32_t lsid = 0;
    long long onFarm = 0, offFarm = 0;
    vb::Date cullDate;
    std::int32_t lactNoAtOffFarm = 0;
    vb::Date dateOfBirth;
    QString offFarmType;
};

// One entry of the lactation's service list.
struct ListEntry {
    vb::Date serve;
    vb::Date diagnosis;
    bool pregnant = false;
};

class Walk {
public:
    // Options of the call.
    QString rptType;              // "FTCO", "FTSH" or empty ("SVPF" already mapped)
    bool concRows = false;        // conception, in-calf, service list and period rows
    bool servRows = false;        // heat, service and waiting-period rows
    std::optional<vb::Date> calvedFrom, calvedTo, servesFrom, servesTo;
    QString lactRange;
    bool assumePDPlus = false;
    bool firstServeOnly = false;

    // Run values.
    CAniReports* owner = nullptr;
    std::shared_ptr<Declarations> g;
    std::shared_ptr<PublicFunctions> pf;
    CFertility fert;
    vb::Date today;
    float monthsFactor = 0;
    long vwp21 = 50;              // waiting period of the 21-day periods
    long serve2PD = 0;
    double gestation = 0;

    // Month tables.
    std::vector<vb::Date> monthEnds;    // 1..25
    std::vector<vb::Date> periodEnds;   // 1..20
    vb::Dictionary vwpIndex, failedIndex;
    vb::Date vwpEnd, vwpStart, failedEnd, failedStart;

    // Movement walk.
    jet::RecordsetPtr rsMoves;
    jet::Field* mvLSID = nullptr;
    jet::Field* mvDate = nullptr;
    jet::Field* mvType = nullptr;
    jet::Field* mvBatch = nullptr;

    // Rows.
    std::vector<ConceptionRow> conception;
    std::vector<InCalfRow> inCalf;
    std::vector<ServiceRow> service;
    std::vector<PeriodRow> periods;
    std::vector<FirstCalvedRow> firstCalved;
    std::vector<MovementRow> movements;
    std::int32_t calvings = 0;

    // The current animal.
    std::int32_t lsid = 0;
    vb::Date dob;
    QString mgtCode;
    vb::Date offFarmSort;          // the animal's DateOffFarmSort
    vb::Date onFarm, offFarm;
    std::int32_t lactCount = 0, serviceCount = 0, heatServeCount = 0;
    vb::Date calved, walkCalved, prevCalved, lactEnd;
    vb::Date pregnant, pregnantAPD, pregnantNAPD;
    vb::Date cullKept;
    QString pdText, abortMark;
    vb::Date prevServe, prevHeatServe;
    vb::Date wpEnd, wpWindowEnd, returnEnd;
    bool conceptionOpen = false, serviceOpen = false, failurePending = false;
    QString cancelLetters;
    int monthPtr = 25;
    int periodPtr = 20;
    std::vector<ListEntry> list;   // 1-based, index 0 unused
    int listCount = 0;

    // ---- The walk (CAniReports_Conception.cpp)
    void StartAnimal(std::int32_t id, vb::Date dateOfBirth, const QString& code, vb::Date offFarmSortIn);
    // Takes the animal's next on-farm period from the movements; false when
    // there is none.
    bool NextOnFarmPeriod();
    void Calving(vb::Date eventDate);
    void CloseOutLactation();
    void SettleWindows(vb::Date eventDate);
    bool PassesLact(std::int32_t lactNo);
    static bool InRange(vb::Date d, const std::optional<vb::Date>& from, const std::optional<vb::Date>& to);

    // ---- Heat, service and waiting-period rows (CAniReports_ConceptionRows.cpp)
    void ServeRows(vb::Date serveDate);          // after the cancel step and the conception work
    void HeatRows(vb::Date heatDate);
    void NegativeOrAbortion(bool abortion);
    void PositiveDiagnosisRows();
    void CalvingRows();
    void ReturnWindowCheck();
    void WaitingPeriodRow();
    void LastServiceOutcome();
    void CancelServiceRows(const QString& letters);
    ServiceRow CommonRow(vb::Date rowDate);
    // The animal's rows newest first: index of the first matching row, or -1.
    long NewestServiceRowWith(QChar letter) const;

    // ---- Conception, in-calf rate and period rows (CAniReports_ConceptionPeriods.cpp)
    void ServiceConception(vb::Date serveDate); // the service's conception work
    void CancelStep(const QString& letters);    // all parts of the cancel step
    void PositiveDiagnosisConception(double useDays);
    void CloseServiceList(vb::Date eventDate);
    void CalvingStep(vb::Date eventDate);
    void CalvingCount();
    void NewServiceList();
    void AssumePDCleanUp();
    void InCalfRateStep();
    void AssumePDListCheck();
    void PeriodStep();

    // Writes the rows kept to the recordsets.
    // Each recordset is replaced by one of the same columns holding the rows.
    void WriteRows(std::shared_ptr<jet::ado::Recordset>& rsConception, std::shared_ptr<jet::ado::Recordset>& rsInCalf,
                   std::shared_ptr<jet::ado::Recordset>& rsService, std::shared_ptr<jet::ado::Recordset>& rsPeriods,
                   std::shared_ptr<jet::ado::Recordset>& rsFirstCalved,
                   std::shared_ptr<jet::ado::Recordset>& rsMovements) const;

private:
    std::map<std::int32_t, bool> m_lactPasses;
};

} // namespace conception_walk
