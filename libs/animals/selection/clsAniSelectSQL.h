#pragma once
// The animal selection: a caller describes the animals it wants (criteria on
// Selection) and the columns it wants (flags on Returns), names a temporary
// sub-query (SubQueryName, beginning with the computer's identifier) and reads
// sql, which saves the sub-query afresh and gives the SELECT text of the chosen
// animals.  Every row has XLSIDNo, XLSMgtCodeSort, SexReal and AgeInMonths and
// the columns asked for:
//   MgtCode        XLSMgtCode
//   EarTag         XLSEarTag, XLSEarTagSort
//   EID            XLSEID
//   DOBDetail      XLSDOB, XLSSex
//   LSType         XLSIDType
//   PedDetail      XLSPedName, XLSPedNo
//   FirstLWeight   FirstLWeight
//   ConditionScore LastConditionScore
//   MilkStatus     MilkStatus ("M" in milk)
//   CurrentStatus  CurrentStatus (text in capitals: "ALIVE", "SOLD", "DEAD",
//                  "OFF FARM", "REFERENCE")
//   BSPSStatus     BSPSStatus (claim state letter)
//   LactNo         LactNo
//   DestinationDetail XLSDateOffFarm (date of the last departure, Null while on the farm)
// This is the short form the program needs until the full selection engine
// comes: the fertility states (ASL_CALVED .. ASL_PD_NEG, ASL_IN_CALF,
// ASL_WEANED) select no animals yet.
#include "libs/animals/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>

#include <cstdint>
#include <memory>


// Which animals: every criterion left at its default does not restrict.
class clsAniSelectSelections : public vb::Object {
public:
    QString LSIDType;              // one letter: every type beginning with it; two: that type
    QString LSIDNoList;            // comma-separated LSIDNo
    QString LSIDNoMustReturnList;  // comma-separated LSIDNo listed whatever the other criteria
    QString RealSex;               // "F" or "M"
    std::int32_t Status = 0;       // an ANI_STATUS_LEVELS value, 0 for any
    vb::Date DateStatusAt;         // the status date; date zero: the working date
    bool DairyOnly = false;        // only animals of dairy stock types
    QString LactRange;             // lactation numbers, "n", "n:m", "<n", ">=n" ...
    bool IncludeReference = false; // reference animals (LSDeleteInd R) too
    bool DUZRelevantCows = false;  // females of dairy types that are or were in milk
    bool NoMgtCode = false;        // only animals without a management code
};

// Which columns: see the table at the top.
class clsAniSelectReturns : public vb::Object {
public:
    bool MgtCode = false;
    bool EarTag = false;
    bool EID = false;
    bool DOBDetail = false;
    bool LSType = false;
    bool PedDetail = false;
    bool FirstLWeight = false;
    bool ConditionScore = false;
    bool MilkStatus = false;
    bool CurrentStatus = false;
    bool BSPSStatus = false;
    bool LactNo = false;
    bool DestinationDetail = false;
};

class clsAniSelectSQL : public vb::Object, public ulvanimals::HasIdentify {
public:
    clsAniSelectSQL();
    ~clsAniSelectSQL() override;

    QString SubQueryName;
    std::shared_ptr<clsAniSelectSelections> Selection = std::make_shared<clsAniSelectSelections>();
    std::shared_ptr<clsAniSelectReturns> Returns = std::make_shared<clsAniSelectReturns>();

    // Saves the sub-query (replacing one of that name) on the library's data
    // set and gives the SELECT text over it.  An empty or unsafe sub-query
    // name raises 5 "Invalid Sub Query Name".
    QString sql();

    // ---- Builder, criteria, column groups, helper queries, group-recorded
    // and sheep-mix queries (share "selcore": clsAniSelectSQL.cpp,
    // clsAniSelectSQL_Helpers.cpp, clsAniSelectSQL_Diary.cpp)


    // ---- Individual base query (share "basequery":
    // clsAniSelectSQL_Individual*.cpp).  Gives the SELECT list with its FROM
    // clause and, apart, the base conditions, each text ending in "   AND ".
    void IndividualSelectSQL(QString& strSelectFrom, QString& strConditions);
    // What one build of the individual base query works out before it
    // writes any text: which shared joins the columns and criteria need, and
    // the values written into the formulas (dates as DateToUSstr writes them).
    struct IndividualBuild {
        bool usageJoin = false;       // the animal's usage rows with their items
        bool calvingsJoin = false;    // the calvings query
        bool statusDateValid = false; // Selection.DateStatusAt holds a date
        bool groupDateValid = false;  // Selection.DateGroupAt holds a date
        QString stockType;            // Selection.LSIDType
        QString today, treatmentDate, statusDate;
        QString todayNumber, monthsFactor, breedField;
        QString q3, q5, q2;
        std::int32_t unknownDam = 0, unknownSire = 0;
        QString predictDays, gestationDays;
        // The formula text with every {placeholder} written out.
        QString fill(QString text) const;
    };
    IndividualBuild IndividualValues();
    QString IndividualMainColumns(const IndividualBuild& v);      // identity, movements, weights, treatments
    QString IndividualLactationColumns(const IndividualBuild& v); // calvings, fertility, in calf, due date
    QString IndividualParentColumns(const IndividualBuild& v);    // parents, identity details, offspring
    QString IndividualMilkDryColumns(const IndividualBuild& v);   // last recording, drying off
    QString IndividualTailColumns(const IndividualBuild& v);      // milk-recording id, feed, slaughter, TB, condition, group
    QString IndividualFromClause(const IndividualBuild& v);
    QString IndividualConditions(const IndividualBuild& v);
    bool IndividualReportGroupsUsed();


    // ---- end of the members
};
