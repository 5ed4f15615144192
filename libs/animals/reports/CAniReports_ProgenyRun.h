#pragma once
// The working state of one progeny summary (CAniReports::GetProgenySummary),
// shared by the files that gather the calves, finish their rows, write the
// averages and read the dam's breeding events.  Internal to the library.
#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace ulvanimals::progeny {

// A running amount and how many values went into it.
struct Acc {
    double amount = 0.0;
    long count = 0;
    void add(double v)
    {
        amount += v;
        ++count;
    }
    double avg() const { return amount / static_cast<double>(count); }
};

// The averages of a lambing (sheep only), emptied after each lambing row.
struct LambingAcc {
    double ciAmount = 0.0;
    Acc bw, lw, dlwg, ko, dts, serves, dtw;
};

QString CheckedQueryName(const QString& name);
long DayNo(const vb::Variant& v);
vb::Date DateOf(long day);

struct Run {
    // The call.
    std::shared_ptr<jet::ado::Recordset>* rsOut = nullptr;
    QString* averageLine = nullptr;
    std::int32_t damId = 0;
    QChar typeLetter;
    bool sheep = false;
    bool includeFoster = false;
    bool atFoot = false;
    bool formatWeights = false;
    std::int32_t fosterStyle = 0;
    long damDob = 0;
    QString cowsQ, calvesQ;   // bracketed names
    QString curFormat;
    jet::DatabasePtr db;

    std::shared_ptr<jet::ado::Recordset> out;
    jet::RecordsetPtr prog;     // the progeny query
    jet::RecordsetPtr events;   // the dam event list

    // The calf whose row is open, and the calving.
    long curCalf = 0;
    long curLact = 0;
    long calvingDate = 0;
    long cowNo = 0, cowDob = 0;
    QString cowTag, cowTagSort;
    bool fosterOn = false;
    vb::Variant deathDate;
    QString lambComment;
    bool noWeighYet = true, weighed = false;
    long firstWeighDate = 0, prevWeighDate = 0;
    double birthWeight = 0.0, prevWeight = 0.0, deadWeight = 0.0;
    QString lastGrade, deadGrade;
    std::array<bool, 6> band{};   // 1 .. 5
    long stillCount = 0, calvEventNo = 0, litterCount = 0, calfCount = 0;

    // The breeding figures of the calf being finished.
    long prevCalvingDate = 0, firstServiceDate = 0, serveCount = 0, weaningDate = 0;
    QString calvingComment;

    // The averages of the whole summary.
    double ciAmount = 0.0;
    Acc bw, dlwg, ko, dts, serves, dtw;
    double cwAmount = 0.0;
    std::array<Acc, 6> bands{};
    LambingAcc lamb;

    void run();
    // CAniReports_Progeny.cpp
    void createOutput();
    QString progenyQuery() const;
    // CAniReports_ProgenyCalves.cpp
    void mainLoop();
    void weightAtAge(long weighDate, double weight);
    void walkCalvings();
    // CAniReports_ProgenyRows.cpp
    void finishCalfRow();
    void stillBirthRow();
    void lambingAverageRow();
    void closingSteps();
    void averageRow();
    QString averageText() const;
    // CAniReports_ProgenyEvents.cpp
    void openEventList();
    void scanForCalf();

    void set(const char* field, const vb::Variant& v) { out->Fields(QString::fromLatin1(field)).setValue(v); }
    void set(const QString& field, const vb::Variant& v) { out->Fields(field).setValue(v); }
    vb::Variant col(const char* field) const { return prog->Fields(QString::fromLatin1(field)).Value(); }
};

} // namespace ulvanimals::progeny
