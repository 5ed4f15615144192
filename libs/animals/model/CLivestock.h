#pragma once
// One animal held in memory by an import or by the days-on-farm data: its
// identity and record fields, its three parents and the containers of its
// events.  With SetLactations on it keeps a lactation table (one row per
// calving) and an on-farm table (one row per stay on the holding) from the
// events as they arrive; the milk-yield figures are worked out from them and
// from the milk recordings.  Nothing here touches the data set.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CJohnesMain.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsagesMain.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CLivestock : public vb::Object, public ulvanimals::HasIdentify {
public:
    CLivestock();
    ~CLivestock() override;

    void Init(const QString& strEarTag, const QString& strEID,
              const QString& strMainIdentification, std::int32_t lngLSID = 0,
              bool blnParent = false);

    // Fields kept by Init.
    bool SelectToCull = false;
    bool SetLactations = false;
    bool PedigreeRegistered = true;
    QString EarTagSort;
    QString MgtCodeSort;
    QString LSIDType;
    std::int32_t OldLSIDNo = 0;

    // Fields Init sets afresh.
    QString LSComment;
    float LSDepRate = 0;
    std::int32_t LSGroup = 0;
    QString LSGroupDesc;
    QString LSDeleteInd;
    QString Sex;
    QString SexReal;
    std::int32_t BreedNMR = 0;
    QString Colour;
    std::int32_t LactNo = 0;
    QString Identifier;
    std::int32_t LSIDNo = 0;
    QString EarTag;
    QString FHNo;
    QString MgtCode;
    QString MROID;
    QString EID;
    QString PedNo;
    QString PedName;
    vb::Date DOB;
    bool DOBDefault = false;

    // A breed that reads as a number is stored as its whole number, which
    // BreedNMR takes too ("07" becomes "7"); any other code is kept as given.
    QString Breed() const { return m_Breed; }
    void SetBreed(const QString& value);

    // The parents; nothing until Init makes them (never for a parent itself).
    std::shared_ptr<CLivestock> Sire() const { return m_Sire; }
    std::shared_ptr<CLivestock> GeneticDam() const { return m_GeneticDam; }
    std::shared_ptr<CLivestock> SurrogateDam() const { return m_SurrogateDam; }

    // The containers of the animal's events; missing until Init.  (Each is
    // made when first asked for: most parents and many animals never hold
    // events of some kinds.)
    std::shared_ptr<CUsagesMain> Calvings() const;
    std::shared_ptr<CUsagesMain> Usages() const;
    std::shared_ptr<CRecordingsMain> MilkRecordings() const;
    std::shared_ptr<CMovementsMain> Movements() const;
    std::shared_ptr<CJohnesMain> JohnesResults() const;
    // Whether a container has been made (one not yet made holds nothing).
    bool CalvingsMade() const { return m_Calvings != nullptr; }
    bool UsagesMade() const { return m_Usages != nullptr; }
    bool MilkRecordingsMade() const { return m_MilkRecordings != nullptr; }
    bool MovementsMade() const { return m_Movements != nullptr; }
    bool JohnesResultsMade() const { return m_JohnesResults != nullptr; }

    // Milk yields: the yield of a lactation and of its first 305 days, of a
    // 365-day or calendar-year window, and the dates of a lactation.
    void GetLactationAmounts(double& dLactKg, double& d305Kg, vb::Date dtmLactAtDate = vb::Date(),
                             std::int32_t* lLactNo = nullptr, std::int32_t* l305LactNo = nullptr,
                             bool bFullLactation = false);
    void Get365Yield(vb::Date dtm365End, double& d365Yield, std::int32_t* l365EligibleDays = nullptr,
                     vb::Date dtm365Start = vb::Date(), bool bCalendarYear = false,
                     std::int32_t* lLactNo = nullptr);
    void GetLactationDetail(std::int32_t lLactNo, vb::Date& dtmLactStart, vb::Date& dtmLactEnd) const;

    // Read access to the tables, for the herd summaries' checks.
    struct LactationRow {
        double lactNo = 0, calvingDay = 0, endDay = 0, lactKg = 0, kg305 = 0;
    };
    const std::vector<LactationRow>& Lactations() const { return m_Lactations; }
    struct OnFarmRow {
        vb::Date on, off;
    };
    const std::vector<OnFarmRow>& OnFarm() const { return m_OnFarm; }

private:
    // Event handlers of the containers: a calving, another usage (a dry-off
    // "D" ends the current lactation) and a movement ("B"/"P" start a stay,
    // "Y"/"Z" end it).  They do nothing while SetLactations is off.
    void m_Calvings_UsageAdded(vb::Date dtmUseDate, const QString& sKey,
                               const QString& sDSIdentifier);
    void m_Usages_UsageAdded(vb::Date dtmUseDate, const QString& sKey,
                             const QString& sDSIdentifier);
    void m_Movements_MovementAdded(vb::Date dtmMoveDate, const QString& sKey,
                                   const QString& sMoveType);
    // The number of calvings held.
    std::int32_t CalvingCount() const;

    // One milk recording as the yields read it: its date, the days it stands
    // for and its day's yield.
    struct RecordingDay {
        double date = 0;
        std::int32_t recordedDays = 0;
        float daily = 0;
        bool operator==(const RecordingDay&) const = default;
    };
    std::vector<RecordingDay> CurrentRecordings() const;
    // Clears the cached yields when the recordings differ from those they
    // were worked out from (a recording added, replaced or changed).
    const std::vector<RecordingDay>& SyncRecordings();
    void ResetAnimalDetails(bool blnParent);
    void DetachContainers();
    void FindLactationAtDate(vb::Date dtm, std::int32_t& lLactNo, std::int32_t& l305LactNo,
                             bool bFullLactation) const;
    void FindOnFarmPeriod(vb::Date dtm, std::int32_t& lPeriod) const;
    void ComputeLactation(std::int32_t n, const std::vector<RecordingDay>& recs, double& dLactKg,
                          double& d305Kg) const;
    void ClearYieldCaches();

    QString m_Breed;
    std::shared_ptr<CLivestock> m_Sire, m_GeneticDam, m_SurrogateDam;
    // Made on first read once Init has run (m_containersDue).
    bool m_containersDue = false;
    mutable std::shared_ptr<CUsagesMain> m_Calvings, m_Usages;
    mutable std::shared_ptr<CRecordingsMain> m_MilkRecordings;
    mutable std::shared_ptr<CMovementsMain> m_Movements;
    mutable std::shared_ptr<CJohnesMain> m_JohnesResults;

    std::vector<LactationRow> m_Lactations;  // row k-1 is the k-th calving
    std::vector<OnFarmRow> m_OnFarm{OnFarmRow{}};
    struct Yield365 {
        double yield = 0;
        std::int32_t eligibleDays = 0, lactNo = 0, startDay = 0;
    };
    std::map<std::int32_t, Yield365> m_dicYield365;
    std::vector<RecordingDay> m_seenRecordings;
};
