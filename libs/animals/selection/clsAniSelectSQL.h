#pragma once
// The animal selection: a caller describes the animals it wants (criteria on
// Selection) and the columns it wants (flags on Returns), names the saved
// base query (SubQueryName) and reads sql().  The read saves the helper
// queries and the base query afresh in the open data set and gives one SELECT
// text whose rows carry the animal number XLSIDNo.
//
// Three forms: individually recorded animals (the base query saved as
// SubQueryName, an outer query over it returned), stock recorded as groups
// (a short query over Livestock returned directly, nothing saved) and the
// sheep mix (Sheep_Mix_Selection: sheep of both recording styles labelled by
// breed and sex, saved as SubQueryName, an outer query returned).
#include "libs/animals/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/vb/Object.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>


// Which animals.  Texts and flags start empty or False and numbers 0, except
// ExactEarTagMatch (True) and StatusAtDate (ASL_ALIVE).  Dates are texts in
// the day/month/year display form.  A property is a plain member unless its
// write normalises or checks the value: then a getter and a setter of the
// same name.
class clsAniSelectSelections : public vb::Object {
public:
    QString RecordingDates;              // comma list of milk-recording dates
    bool LSIDTypeTB = false;             // stock types with 1 to 3 locations
    bool DUZRelevantCows = false;        // calved (with Returns.LactNo) or 24 months old or more
    bool NoMgtCode = false;              // only animals without a management code

    // ASL_ALIVE, ASL_SOLD, ASL_DEAD or ASL_UNKNOWN; any other value raises
    // -2147217504 and leaves the stored value.
    std::int32_t StatusAtDate() const { return m_StatusAtDate; }
    void StatusAtDate(std::int32_t value);

    QString DateStatusAt;                // date at which StatusAtDate is tested
    QString LactNoAtDate;                // calvings counted up to this date
    bool DairyOnly = false;              // with a "B" stock type: only STBNoFlag False types
    bool HasEID = false;                 // only animals with an electronic identification
    QString TreatmentAtDate;             // date at which treatments in force are judged
    QString MROID;                       // milk-recording identifier to match
    bool ExactMROIDMatch = false;
    bool IncludeReference = false;       // reference animals (LSDeleteInd "R") too
    QString FirstCalvedFrom;
    QString FirstCalvedBy;
    QString LastCalvedFrom;
    QString LastCalvedTo;
    QString DateOffFarmFrom;

    // A non-empty date is stored followed by " 23:59:59".
    QString DateOffFarmTo() const { return m_DateOffFarmTo; }
    void DateOffFarmTo(const QString& value);

    QString PedigreeName;
    QString PedigreeNo;
    QString DamEarTag;
    QString GenDamEarTag;
    QString SireEarTag;
    bool NumericLineNo = false;          // only animals whose management code is numeric
    QString EarTag;                      // ear tag or management code to find
    bool ExactEarTagMatch = true;
    bool ExactMCodeMatch = false;
    bool MatchManagementCodeOnly = false;
    QString LSIDType;                    // one letter: every type beginning with it; comma list; or one type
    bool IndividualOnly = false;
    std::int32_t Group = 0;              // location group number, 0 for any
    QString PartGroupName;               // pattern for the location group name
    QString BreedCode;                   // code, or a pattern when it holds "*" or "?"
    QString PartBreedDesc;               // pattern for the breed description
    QString ExcludeSex;                  // comma list of sex codes to leave out
    QString Sex;
    QString RealSex;
    QString OfficialSex;
    QString DOBFrom;
    QString DOBTo;

    // Stored formatted "dd/mm/yyyy hh:nn".
    QString DateTimeOfArrival() const { return m_DateTimeOfArrival; }
    void DateTimeOfArrival(const QString& value);

    QString DateOnFarmFrom;

    // A non-empty date is stored followed by " 23:59:59".
    QString DateOnFarmTo() const { return m_DateOnFarmTo; }
    void DateOnFarmTo(const QString& value);

    std::int32_t Status = 0;             // an ANI_STATUS_LEVELS value, 0 for none

    // Range texts; exactly "ANY" or "ALL" is stored as an empty text.
    QString WeightRange() const { return m_WeightRange; }
    void WeightRange(const QString& value);
    QString AgeRange() const { return m_AgeRange; }
    void AgeRange(const QString& value);

    std::int32_t PurchInvNAID = 0;
    std::int32_t SourceID = 0;
    std::int32_t DestinationID = 0;
    QString PartComment;

    QString LactRange() const { return m_LactRange; }
    void LactRange(const QString& value);

    QString LSIDNoList;                  // comma list of animal numbers: digits and commas only
    QString LSIDNoMustReturnList;        // comma list returned whatever the criteria: digits and commas only
    bool UseSelection_And_ID_List = false;
    bool Exclude_Unknowns = false;
    bool Unknown_Select = false;
    QString DateGroupAt;
    bool ReportGroupA = false;
    bool ReportGroupB = false;
    bool ReportGroupC = false;
    bool TR_NormalOnly = false;
    bool TR_UnderAgeOnly = false;
    bool TR_OverAgeOnly = false;
    bool TR_TBs = false;
    bool TR_S18or19Only = false;
    bool TR_SampledOnly = false;
    bool TR_UnSampledOnly = false;
    QString TR_CategoryDesc;
    QString TR_DateOnFarm;

private:
    std::int32_t m_StatusAtDate = ASL_ALIVE;
    QString m_DateOffFarmTo;
    QString m_DateTimeOfArrival;
    QString m_DateOnFarmTo;
    QString m_WeightRange;
    QString m_AgeRange;
    QString m_LactRange;
};

// Which column groups the base query carries.  All False (MROID MRO_NONE)
// at first.  Four writes also switch other flags on (never off): they are a
// getter and a setter of the same name.
class clsAniSelectReturns : public vb::Object {
public:
    bool TR_KillDetail = false;
    bool GroupAtDate = false;
    bool ConditionScore = false;
    bool TBTesting = false;
    bool LactNoToDate = false;
    bool LactNoAtOnFarm = false;
    bool EID = false;
    bool LastServeOrHeat = false;
    bool LastServe = false;
    bool LastHeat = false;
    bool LastPD = false;
    bool LastPDResult = false;
    bool LastSCCRec = false;
    bool CurrentDailyFeed = false;
    bool TreatmentToday = false;
    bool LSGroup = false;
    MRO_MROID_RETURN MROID = MRO_NONE;
    bool MilkingSuspended = false;
    bool PrevDry = false;
    bool LastDry = false;
    bool MilkDetail = false;
    bool NoOfOffspring = false;
    bool PrevCalved = false;
    bool FirstCalved = false;
    bool DiaryEarTag = false;
    bool CurrentStatus = false;
    bool LastWeaned = false;
    bool DamDetail = false;
    bool GenDamDetail = false;
    bool SireDetail = false;
    bool DOBDetail = false;
    bool PedDetail = false;
    bool MgtCode = false;                // stored, never read
    bool LSComment = false;
    bool LSType = false;
    bool EarTag = false;
    bool SourceData = false;

    // True also sets SourceData.
    bool AgeAtSource() const { return m_AgeAtSource; }
    void AgeAtSource(bool value);

    bool PurchaseData = false;
    bool DestinationData = false;
    bool SaleData = false;
    bool CurrentLocationData = false;

    // True also sets SourceData and DestinationData.
    bool DaysOnFarm() const { return m_DaysOnFarm; }
    void DaysOnFarm(bool value);

    bool QuaranteenStatus = false;
    bool TreatmentRequired = false;
    bool BSPSStatus = false;
    bool RetentionStatus = false;
    bool FirstLWeight = false;
    bool LastLWeight = false;
    bool LastSLWeight = false;

    // True also sets FirstLWeight and LastLWeight.
    bool DLWG() const { return m_DLWG; }
    void DLWG(bool value);

    bool LastDWeight = false;
    bool MilkStatus = false;

    // True also sets LastCalved.
    bool LastMilkRecording() const { return m_LastMilkRecording; }
    void LastMilkRecording(bool value);

    bool LactNo = false;
    bool LastCalved = false;
    bool InCalf = false;
    bool DueDate = false;
    bool FertilityStatus = false;
    bool LastFertilityDate = false;
    bool MRecPrevCalvedDate = false;
    bool EBVs = false;

private:
    bool m_AgeAtSource = false;
    bool m_DaysOnFarm = false;
    bool m_DLWG = false;
    bool m_LastMilkRecording = false;
};

class clsAniSelectSQL : public vb::Object, public ulvanimals::HasIdentify {
public:
    clsAniSelectSQL();
    ~clsAniSelectSQL() override;

    bool ADOQuery = false;               // every saved or returned text in the ADO form
    bool Sheep_Mix_Selection = false;    // the sheep-mix form

    // Builds the helper queries and the base query and gives the selection
    // text.  SubQueryName must be a plain name
    // (letters, digits, "_"); the id lists digits and commas only.
    QString sql();

    // The animals the last sql() of the individual form could return: the
    // name of a table of this computer (one row per animal, its number in
    // the field CandLSID, the table's key) holding every animal that meets
    // the criteria that need no per-animal figures (stock type, status and
    // status at a date, arrival and departure dates, group, breed, sex,
    // birth dates, ear tag, id lists, report groups ...) and every animal of
    // the must-return list: a superset of the animals the selection returns.
    // The selection's per-animal tables are worked out for these animals
    // only.  Made afresh by each sql() for its SubQueryName and kept with the
    // saved query (the close-down clears this computer's temporary tables);
    // empty when the criteria leave nearly every animal in, in which case no
    // table is made and the per-animal tables cover every animal.  Other
    // readers may keep their own per-animal work to it after sql(), as the
    // selection does: "AND Usage.UseLSID + 0 IN (SELECT CandLSID FROM
    // <table>)" in a table grouped on usage rows read through the item index
    // (the number plus 0, so that the engine does not read every usage row
    // of every candidate through the animal index instead).
    QString CandidateTable() const { return m_candidates; }

    std::shared_ptr<clsAniSelectSelections> Selection = std::make_shared<clsAniSelectSelections>();
    std::shared_ptr<clsAniSelectReturns> Returns = std::make_shared<clsAniSelectReturns>();
    QString SubQueryName;                // the saved base query, used as the caller formed it
    bool DiaryStyle = false;             // the short (group-recorded) column set
    bool IndividualStyle = false;        // individually recorded animals only
    bool CallForDiarySide = false;       // every listed stock type counts as group-recorded

    // ---- Builder, criteria, column groups, helper queries, group-recorded
    // and sheep-mix queries (share "selcore": clsAniSelectSQL.cpp,
    // clsAniSelectSQL_Helpers.cpp, clsAniSelectSQL_Diary.cpp)
private:
    enum class Form { Individual, GroupRecorded, SheepMix };

    // The full name of a temporary object of the library: the stem followed
    // by the computer's identifier.
    static QString TempName(const QString& stem);
    // The text as saved or returned: converted for ADO when ADOQuery is set.
    QString ForSave(const QString& text) const;
    // Switches on the column flag the Status criterion's outer condition reads.
    void ApplyStatusReturns();
    // Builds everything; the body of sql().
    QString CreateAniLSIDQuery();
    // Which form the criteria ask for; raises 94993 and 94994.
    Form ChooseForm() const;
    // The helper queries the column flags ask for, deleted and saved anew.
    void CreateHelperQueries();
    // The builder's base conditions, each ending in "AND ".
    QString BaseConditions() const;
    // Appends the outer conditions, each ending in "AND ", to the outer query.
    void AddOuterConditions(QString& strSQL) const;
    // The group-recorded query over the given conditions (no final "AND ").
    QString GroupRecordedSQL(const QString& strConditions) const;
    // The sheep-mix base query and its own condition text.
    void DiarySelectSQL(QString& strSelectFrom, QString& strConditions);

    QString m_sql;
    QString m_candidates;

    // The candidate animals' table for `where` (the base query's own
    // condition text), made afresh; empty when it would hold nearly every
    // animal (then none is kept).  Raises what the engine raises, leaving no
    // table behind.
    QString IndividualCandidates(const QString& where);
    // The per-animal tables of the base query's text `selectFrom` restricted
    // to the animals of the candidates' table.
    static QString RestrictedToCandidates(QString selectFrom, const QString& table);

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
        bool dryInEvents = false;     // the drying-off dates come with the last events
        bool statusDateValid = false; // Selection.DateStatusAt holds a date
        bool groupDateValid = false;  // Selection.DateGroupAt holds a date
        QString stockType;            // Selection.LSIDType
        QString today, treatmentDate, statusDate;
        QString todayNumber, monthsFactor, breedField;
        QString q3, q5, q2;
        std::int32_t unknownDam = 0, unknownSire = 0;
        QString predictDays, gestationDays;
        // The joins of the per-animal tables the usage formulas read, in
        // order; written by the FROM clause for the usage tables.
        mutable QStringList usageJoins;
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
