#pragma once
// The fertility engine: fed one female animal's events in date order (the
// event recordset it opens, which the caller moves through), it works out her
// fertility state event by event, her status, due and drying-off dates and
// vets' action flags.  With report upkeep on (FertilityReports) it also keeps
// the herd's fertility lists and the fertility recordset on the global state
// object g, which the report builders and the diary's reminders read.
//
// Calling order: Init_Class; DateToday (then FertilityReports and
// SetUpReportsDictionaries for report upkeep); CreateFertilityRecordset once;
// for each animal InitialiseAnimal, then per event row SetEventType and
// ProcessFertilityRecord; then UpdateFertilityStatus (or RemoveOffFarmAnimal)
// and UpdateFemaleAnimals.  A date of zero means not set.
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace jet::ado { class Recordset; }

class CFertility : public vb::Object, public ulvanimals::HasIdentify {
public:
    CFertility();
    ~CFertility() override;

    // ---- Run set-up
    // Reads the herd-management parameters (cattle) and starts a cattle run.
    void Init_Class();
    // Reference date of the calculation (report windows, due-date validation, ages).
    vb::Date DateToday() const { return m_dtmToday; }
    void DateToday(vb::Date dtm) { m_dtmToday = dtm; }
    // Report upkeep: the report slots and the fertility lists on g are kept.
    bool FertilityReports() const { return m_blnFertilityReports; }
    void FertilityReports(bool bln) { m_blnFertilityReports = bln; }
    // Status texts in their short form ("C", "B", "S", "D", "AB").
    bool ShortFertStatus() const { return m_blnShortFertStatus; }
    void ShortFertStatus(bool bln) { m_blnShortFertStatus = bln; }

    // Opens the event recordset of the run (read-only snapshot, not moved) and
    // reads the species' parameters for its livestock type.  sRunAnimals, a
    // bracketed SELECT of animal numbers, leaves out the events of any other
    // animal, for a caller that reads only those animals' events; with
    // bReadEveryUsage those events are found in one pass over every usage
    // row rather than through each animal's index entries, which is quicker
    // when the animals are a large part of the file (the rows and their
    // order are the same either way).
    void CreateFertilityRecordset(std::int32_t lngLSIDNo = 0, const QString& strLSType = QStringLiteral("B"),
                                  const QString& strUseDateFrom = QString(), const QString& strUseDateTo = QString(),
                                  const QString& strDSFixedInclude = QString(), bool bOrderByLSIDType = false,
                                  bool bIncludeSirePedigree = false, const QString& sAnimalQuery = QString(),
                                  const QString& sDSIDTypeInclude = QString(), vb::Date dtmDSIDTypeIncFrom = vb::Date(),
                                  bool bIncUseID = false, bool bIncDSDesc = false,
                                  const QString& sRunAnimals = QString(), bool bReadEveryUsage = false);
    // One event of the plain read (ReadFertilityEvents): the fields of its
    // usage row, its item and the implanted sire's item that the engine and
    // its callers read, as CreateFertilityRecordset's row gives them.
    struct EventRow {
        std::int32_t lsid = 0;        // UseLSID
        vb::Date date;                // UseDate, 0 for Null
        double days = 0;              // UseDays, 0 for Null
        QString itemType;             // UseDSIDType, "" for Null
        QString fixed;                // the item's DSFixed, "" for Null
        QString letter;               // the event letter SetEventType makes of the two
        // Read for a diagnosis and a vets' action only ("" otherwise).
        QString subType, desc;        // UseSubType, UseDesc
        vb::Variant checked;          // UseChecked, of a vets' action only
        // The item's (SireFactor, SireDSID) and the implanted sire item's
        // (OtherSireFactor, OtherSireDSID) figures, 0 where there is none.
        double sireFactor = 0, otherSireFactor = 0;
        std::int32_t sireDSID = 0, otherSireDSID = 0;
        // Of a lameness case read with "L" asked for besides: its lesion
        // (UseDSLoc, as LameLesion gives it); of a mastitis case read with
        // "Z" asked for: UseAddInfo1 as NzDbl gives it.  Empty and 0 otherwise.
        vb::Variant lesion;
        double addInfo1 = 0;
        // Of a body condition score read with "Q" asked for: UseQtyPerDay as
        // read; Empty otherwise.
        vb::Variant score;
    };
    // The events CreateFertilityRecordset(lngLSIDNo, strLSType, with no
    // other option but strUseDateTo, strDSFixedInclude, sRunAnimals and
    // bReadEveryUsage) would give, in its
    // order, as plain rows: the usage rows are read without their items,
    // which are read once and found by number.  Reads the species'
    // parameters as CreateFertilityRecordset does.  With keep (animal
    // numbers in ascending order) and bReadEveryUsage, sRunAnimals is not
    // tested on each usage row: only the events of the animals kept come
    // back, for a caller that walks those animals alone (their events are
    // the same).  A caller hands each row to SetCurrentEvent in place of
    // moving through FertilityRecordset (which this read leaves empty).
    // strDSFixedInclude: the event letters read besides, as
    // CreateFertilityRecordset's (only "L", "Z" and "Q" carry fields of their
    // own; "V" is not taken); strUseDateTo: the last day of the events read,
    // as CreateFertilityRecordset's.
    const std::vector<EventRow>& ReadFertilityEvents(std::int32_t lngLSIDNo, const QString& strLSType,
                                                     const QString& sRunAnimals = QString(),
                                                     bool bReadEveryUsage = false,
                                                     const std::vector<std::int32_t>* keep = nullptr,
                                                     const QString& strDSFixedInclude = QString(),
                                                     const QString& strUseDateTo = QString());
    // One Usage row as the table stores it: the values of the fields the
    // event read takes, as its writer holds them (each as the field stores
    // it: a Long, a Date, a text, a Yes/No); none for a field the row left
    // to the table's default.
    struct WrittenUsageRow {
        const vb::Variant *lsid, *lsidType, *date, *dsid, *itemType, *subType, *days, *desc, *checked, *loc;
    };
    // While one lives (one at a time), begun inside a transaction of a data
    // set whose Usage table then holds no row, the Usage rows an import's
    // usage writer adds are handed to it as they are written (Add), so that
    // the import's fertility read need not read them back.  A read told to
    // take them (FromWrittenRows) takes them only while every row changed in
    // the table since it began is one handed over; any other write, an undo
    // or another transaction leaves the read to the table.
    class WrittenUsageRows {
    public:
        WrittenUsageRows(jet::Database& db, bool listen);
        ~WrittenUsageRows();
        WrittenUsageRows(const WrittenUsageRows&) = delete;
        WrittenUsageRows& operator=(const WrittenUsageRows&) = delete;
        // Whether a row written now is to be handed over.
        static bool Listening();
        // A row written into the table, in the order written; no counter
        // value of its own given (the table numbers it).
        static void Add(const WrittenUsageRow& row);
        // A row written whose values cannot be handed over: the read then
        // goes to the table.
        static void Lost();
        // How many reads have taken the rows handed over.
        static long Taken();

    private:
        bool m_listening = false;
    };
    // The next ReadFertilityEvents of the whole herd (lngLSIDNo below 1, no
    // letters besides, no last day) may take the events of these animals
    // (ascending, each one of its sRunAnimals) from the rows handed over
    // (WrittenUsageRows) in place of reading the table: as keep would give
    // them, the rows and their order the same.  Only the next read.
    void FromWrittenRows(const std::vector<std::int32_t>* animals) { m_fromWritten = animals; }
    // The row of ReadFertilityEvents that SetEventType and
    // ProcessFertilityRecord read (nullptr: none, the recordset's again).
    void SetCurrentEvent(const EventRow* row) { m_event = row; }
    // Creates the fertility lists and recordset on g where missing, and the report slots.
    void SetUpReportsDictionaries();

    // ---- One animal
    void InitialiseAnimal(std::int32_t lngLSIDNo, vb::Date dtmLSDoB, const QString& strEarTag,
                          const QString& strMgtCode, const QString& strSexReal, const QString& strLSIDType,
                          const QString& strBreed, bool bDairy = true);
    // Classifies the event recordset's current row (EventType).
    void SetEventType();
    // Applies the current row to the animal's state.
    void ProcessFertilityRecord();
    // Whether the current row is a service that counts (a run with a bull does
    // not count for cattle).
    bool ValidServeForLSType() const;
    // Completes the animal: validates the due date and, with report upkeep on
    // and not blocked, writes her row and list memberships on g.
    void UpdateFertilityStatus(bool blnBlockReportUpdate = false);
    // From when the pregnancy counts as confirmed (0 when none).
    vb::Date DueConfirmedDate() const;
    // Puts Due back as it stood before the last completion's validation.
    vb::Variant ResetDueToStored();
    // Stores the female animal's summary in g.g_dicFemaleBovines.
    void UpdateFemaleAnimals();
    // Clears the status of an animal that has left the farm and takes her off the lists.
    void RemoveOffFarmAnimal();
    void UpdateLastLameCases() { m_lngLastLameCowCase = m_lngLameCowCase; }
    void UpdateLastMastitisCases() { m_lngLastMastitisCowCase = m_lngMastitisCowCase; }

    // ---- Read-only state of the current animal
    QString VetActionComment() const { return m_strVetActionComment; }
    vb::Date UEAfterPDPlus() const { return m_dtmUEAfterPDPlus; }
    QString LastUEAfterPDPlus() const { return m_strLastUEAfterPDPlus; }
    vb::Date VetAction() const { return m_dtmVetAction; }
    vb::Date LastFertility() const { return m_dtmLastFertility; }
    std::int32_t FertilityLevel() const { return m_lngFertilityLevel; }
    QString FertilityStatus() const { return m_strFertilityStatus; }
    bool VetActionRequired() const { return m_blnVetActionRequired; }
    std::int32_t BCSCurrent() const { return m_lngBCSCurrent; }
    std::int32_t BCSCalving() const { return m_lngBCSCalving; }
    std::int32_t LastLameCowCase() const { return m_lngLastLameCowCase; }
    std::int32_t LastMastitisCowCase() const { return m_lngLastMastitisCowCase; }
    std::int32_t LameCowCase() const { return m_lngLameCowCase; }
    std::int32_t MastitisCowCase() const { return m_lngMastitisCowCase; }
    // The calvings table: Empty before the first calving, else an array whose
    // elements 1..n (element 0 unused) are the calvings in order, each an
    // array of element 1 the calving date and 2 the lactation it began.
    vb::Variant Calvings() const { return m_vntCalvings; }
    bool Empty200Last() const { return m_blnEmpty200Last; }
    bool InCalf100Last() const { return m_blnInCalf100Last; }
    bool Empty200() const { return m_blnEmpty200; }
    bool InCalf100() const { return m_blnInCalf100; }
    QString PDResult() const { return m_strPDResult; }
    QString LastAction() const { return m_strLastAction; }
    std::int32_t NoServes() const { return m_lngNoServes; }
    std::int32_t NoServesInHeat() const { return m_lngNoServesInHeat; }
    std::int32_t LastSireDSID() const { return m_lngLastSireDSID; }
    QString LastSirePedNo() const { return m_strLastSirePedNo; }
    QString LastSireName() const { return m_strLastSireName; }
    QString LastSireDSDesc() const { return m_strLastSireDSDesc; }
    std::int32_t LastNoServes() const { return m_lngLastNoServes; }
    std::int32_t LastLactNo() const { return m_lngLastLactNo; }
    std::int32_t LactNo() const { return m_lngLactNo; }
    vb::Date PD() const { return m_dtmPD; }
    vb::Date LastPDInLact() const { return m_dtmLastPDInLact; }
    vb::Date PreviousCalved() const { return m_dtmPreviousCalved; }
    vb::Date LastHeat() const { return m_dtmLastHeat; }
    vb::Date LastServed() const { return m_dtmLastServed; }
    vb::Date LastServedPeriod() const { return m_dtmLastServedPeriod; }
    vb::Date LastCalved() const { return m_dtmLastCalved; }
    vb::Date LastOutFert() const { return m_dtmLastOutFert; }
    vb::Date LastLastServed() const { return m_dtmLastLastServed; }
    vb::Date LastFirstServed() const { return m_dtmLastFirstServed; }
    vb::Date LastDueDate() const { return m_dtmLastDueDate; }
    vb::Date LastDry() const { return m_dtmLastDry; }
    vb::Date FirstServed() const { return m_dtmFirstServed; }
    vb::Date Due() const { return m_dtmDue; }
    vb::Date DryDue() const { return m_dtmDryDue; }
    vb::Date DryCalved() const { return m_dtmDryCalved; }
    vb::Date Dry() const { return m_dtmDry; }
    vb::Date Cull() const { return m_dtmCull; }

    // ---- Parameters of the run (day counts)
    std::int32_t LameLapse() const { return m_lngLameLapse; }
    std::int32_t MastitisLapse() const { return m_lngMastitisLapse; }
    std::int32_t DryDays() const { return m_lngDryDays; }
    std::int32_t ServiceHold() const { return m_lngServiceHold; }
    std::int32_t ICRDays() const { return m_lngICRDays; }
    std::int32_t VWP() const { return m_lngVWP; }
    std::int32_t AssumePD() const { return m_lngAssumePD; }
    std::int32_t Serve2PD() const { return m_lngServe2PD; }
    std::int32_t DaysInMilk() const { return m_lngDaysInMilk; }

    // The event recordset of the run and the letter of its current row.
    jet::RecordsetPtr FertilityRecordset() const { return m_rsFertility; }
    QString EventType() const { return m_strEventType; }

private:
    // One report slot: stage, window, the date it follows and its in-list flag.
    struct ReportSlot {
        std::int32_t stage = 0;
        vb::Date windowFrom;
        vb::Date windowTo;
        vb::Date slotDate;
        bool inList = false;
    };
    static constexpr int kReportSlots = 15;

    bool OnRow() const;
    // A field of the event recordset's current row.
    vb::Variant RowValue(const QString& strField) const;
    void ReadSpeciesParameters(const QString& strSpecies);
    std::int32_t ParameterDays(const QString& strKey, const QString& strDefault = QString()) const;
    QString Species() const;
    std::int32_t Gestation() const;
    void CloseUnexpectedWatch();
    void AddUnexpectedEvent(const QString& strKind, const QString& strText, vb::Date dtm);
    void CreateReportSlots();
    // Stage and slot date of every slot back to 0; the flags too unless at a calving.
    void ResetReportSlots(bool blnCalving);
    void UpdateReportDates(const QString& strEvent, vb::Date dtm);
    void UpdateReportLevels(const QString& strEvent, const QString& strResult);
    void SetReportListFlags(vb::Date dtmDoB, vb::Date dtmLastCalved, vb::Date dtmCull, vb::Date dtmDue,
                            vb::Date dtmLastServed, std::int32_t lngNoServes, vb::Date dtmAssumedPDPlus,
                            vb::Date dtmNotInCalf, bool blnVetActionRequired);
    void RemoveFertilityRow();
    // Where each animal's row of g.g_rsFertilityData is; made again by a scan
    // whenever it no longer matches the recordset.
    bool SyncRowIndex(const std::shared_ptr<jet::ado::Recordset>& rs);
    void WriteFertilityRow();
    void UpdateFertilityLists();

    // Run settings
    vb::Date m_dtmToday;
    bool m_blnFertilityReports = false;
    bool m_blnShortFertStatus = false;
    QString m_strLSType = QStringLiteral("B");
    bool m_blnSirePedigree = false;
    jet::RecordsetPtr m_rsFertility;
    QString m_strEventType;
    std::vector<EventRow> m_events;
    const EventRow* m_event = nullptr;
    const std::vector<std::int32_t>* m_fromWritten = nullptr;

    // Parameters
    std::int32_t m_lngDaysInMilk = 0, m_lngDryDays = 0, m_lngICRDays = 0, m_lngServiceHold = 50;
    std::int32_t m_lngMastitisLapse = 7, m_lngLameLapse = 7, m_lngPDLimit = 0, m_lngNiCStart = 200;
    std::int32_t m_lngVWP = 45, m_lngAssumePD = 50, m_lngServe2PD = 50, m_lngReturnPeriod = 18;
    std::int32_t m_lngNotSeenBulling1 = 25, m_lngPredictDue = 0;

    // Identity
    std::int32_t m_lngLSIDNo = 0;
    vb::Date m_dtmLSDoB;
    QString m_strEarTag, m_strMgtCode, m_strSexReal, m_strLSIDType, m_strBreed;
    bool m_blnDairy = true;

    // Current lactation
    std::int32_t m_lngLactNo = 0, m_lngNoServes = 0, m_lngNoServesInHeat = 0, m_lngLastSireDSID = 0;
    vb::Date m_dtmLastCalved, m_dtmFirstServed, m_dtmLastServed, m_dtmLastServedPeriod, m_dtmNextHeat;
    vb::Date m_dtmLastHeat, m_dtmPD, m_dtmLastPDInLact, m_dtmDue, m_dtmLastDueDate, m_dtmDryDue, m_dtmDryCalved;
    vb::Date m_dtmDry, m_dtmCull, m_dtmLastOutFert, m_dtmLastFertility, m_dtmVetAction;
    QString m_strPDResult, m_strLastSireName, m_strLastSirePedNo, m_strLastSireDSDesc;
    bool m_blnInCalf100 = false, m_blnEmpty200 = true, m_blnVetActionRequired = false;
    std::int32_t m_lngFertilityLevel = 0;
    QString m_strFertilityStatus, m_strLastAction, m_strVetActionComment;
    std::int32_t m_lngBCSCurrent = 0, m_lngBCSCalving = 0;
    std::int32_t m_lngMastitisCowCase = 0, m_lngLameCowCase = 0, m_lngLastMastitisCowCase = 0,
                 m_lngLastLameCowCase = 0;
    vb::Date m_dtmLastMastitisCase, m_dtmLastLameCase;
    vb::Date m_dtmFirstPDPlus, m_dtmUEAfterPDPlus, m_dtmServedBeforeAbort;
    vb::DictionaryPtr m_dicUEAfterPDPlus = std::make_shared<vb::Dictionary>();
    QString m_strLastUEAfterPDPlus;

    // Previous lactation
    std::int32_t m_lngLastLactNo = 0, m_lngLastNoServes = 0;
    vb::Date m_dtmPreviousCalved, m_dtmLastFirstServed, m_dtmLastLastServed, m_dtmLastDry;
    bool m_blnInCalf100Last = false, m_blnEmpty200Last = false;

    vb::Variant m_vntCalvings;

    // Completion
    vb::Date m_dtmStoredDue, m_dtmPDLimit, m_dtmNiCStart;
    bool m_blnCompleted = false;

    // Report slots, keyed 1 to 15 (element 0 unused)
    std::array<ReportSlot, kReportSlots + 1> m_ReportSlots{};

    // The rows of g.g_rsFertilityData: each animal's row number, and the
    // numbers of the rows deleted since they were counted (in order).
    std::shared_ptr<jet::ado::Recordset> m_rsRowsOf;
    std::unordered_map<std::int32_t, long> m_rowIndex;
    std::vector<long> m_rowsDeleted;
    long m_nextRowNumber = 0;
};
