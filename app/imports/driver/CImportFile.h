#pragma once
// The import object: one outside file (herd, parlour, milk-recording,
// pedigree or usage file) is read into the animal entity holders, matched
// with the data set's animals and merged into the open data set in one
// transaction under the "Livestock File Import" lock, with progress reported
// through events.  Every reader and merge step is a routine of this class;
// each group of routines declares its members and its own private fields in
// its own section below.
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace forms {
class CommonDialog;
class Form;
}
namespace genericevents {
struct CheckedRecords;
}
namespace importevents {
class StoredEvents;
}
namespace jet {
class Recordset;
}
class CAniHandling;
class CAnimalsMain;
class CDeadstockMain;
class CDeadstock;
class CHerdDetails;
class CLivestock;
class CRecordingsMain;
class CShowProgress;
class CUsage;
class cImport_Functions;

class CImportFile {
public:
    // Import types.
    static constexpr int kBrisantFirstLayout = 1;
    static constexpr int kBrisantSecondLayout = 2;
    static constexpr int kCDLMilkRecording = 3;
    static constexpr int kWestfalia = 4;
    static constexpr int kGenericNoReader = 7;
    static constexpr int kEDIDAP = 8;
    static constexpr int kInterherd = 9;
    static constexpr int kUsageCsv = 10;
    static constexpr int kEventsFromTreatment = 11;
    static constexpr int kATL = 12;
    static constexpr int kDairymaster = 13;
    static constexpr int kBreedPlan = 14;
    static constexpr int kLely = 15;
    static constexpr int kICBF = 16;
    static constexpr int kGenericAnimal = 17;
    static constexpr int kResults = 18;
    static constexpr int kBrisant = 20;

    // Creates the holders, sets the defaults, looks up the placeholder
    // parents and fills the usage keyword table (needs an open data set).
    CImportFile();
    virtual ~CImportFile();
    CImportFile(const CImportFile&) = delete;
    CImportFile& operator=(const CImportFile&) = delete;

    // Stores the import type and its caption; nothing else is reset.
    void Init(int intImportType);
    int ImportType() const { return m_intImportType; }
    QString ImportCaption() const { return m_strImportCaption; }

    // Shows the import file dialog of the type's kind; the chosen path
    // (empty when cancelled) becomes ImportFile.
    void GetImportFile(forms::CommonDialog& CD);

    // Runs the import.  blnParameterOne goes to the herd-health database
    // reader only; bImportQuit is set when the user cancels at the
    // duplicate-EID question.
    void ImportFileData(bool blnParameterOne = false);
    void ImportFileData(bool blnParameterOne, bool& bImportQuit);

    // The form over which messages are centred and which is disabled while
    // an import runs.
    void Owner(forms::Form* owner) { m_owner = owner; }
    forms::Form* Owner() const { return m_owner; }

    // Options.
    QString ImportFile() const { return m_strImportFile; }
    void ImportFile(const QString& v) { m_strImportFile = v; }
    QString Enterprise() const { return m_strEnterprise; }
    void Enterprise(const QString& v) { m_strEnterprise = v; }
    bool AdvancedAnimalMatching() const { return m_blnAdvancedAnimalMatching; }
    void AdvancedAnimalMatching(bool v) { m_blnAdvancedAnimalMatching = v; }
    bool RecordingsLoad() const { return m_blnRecordingsLoad; }
    void RecordingsLoad(bool v);
    bool JohnesLoad() const { return m_blnJohnesLoad; }
    void JohnesLoad(bool v);
    bool OZRImJohnesLoad() const { return m_blnOZRImJohnesLoad; }
    void OZRImJohnesLoad(bool v);
    bool TreatmentsLoad() const { return m_blnTreatmentsLoad; }
    void TreatmentsLoad(bool v);
    bool SpecialRecordingsLoad() const { return m_blnSpecialRecordingsLoad; }
    void SpecialRecordingsLoad(bool v);
    bool LoadPreviousLactations() const { return m_blnLoadPreviousLactations; }
    void LoadPreviousLactations(bool v) { m_blnLoadPreviousLactations = v; }
    bool LoadBulkTank() const { return m_blnLoadBulkTank; }
    void LoadBulkTank(bool v) { m_blnLoadBulkTank = v; }
    bool ParlourLinksLoad() const { return m_blnParlourLinksLoad; }
    void ParlourLinksLoad(bool v) { m_blnParlourLinksLoad = v; }
    bool UseAverageRecording() const { return m_blnUseAverageRecording; }
    void UseAverageRecording(bool v) { m_blnUseAverageRecording = v; }
    long RecordingsPerDay() const { return m_lngRecordingsPerDay; }
    void RecordingsPerDay(long v) { m_lngRecordingsPerDay = v; }
    vb::Date MilkRecordingDate() const { return m_dtmMilkRecordingDate; }
    void MilkRecordingDate(vb::Date v) { m_dtmMilkRecordingDate = v; }
    vb::Date MilkRecordingsFrom() const { return m_dtmMilkRecordingsFrom; }
    void MilkRecordingsFrom(vb::Date v) { m_dtmMilkRecordingsFrom = v; }
    vb::Date MilkRecordingsTo() const { return m_dtmMilkRecordingsTo; }
    void MilkRecordingsTo(vb::Date v) { m_dtmMilkRecordingsTo = v; }
    bool ExcludeDeadSold() const { return m_blnExcludeDeadSold; }
    void ExcludeDeadSold(bool v) { m_blnExcludeDeadSold = v; }
    vb::Date ExcludeDOBFrom() const { return m_dtmExcludeDOBFrom; }
    void ExcludeDOBFrom(vb::Date v) { m_dtmExcludeDOBFrom = v; }
    vb::Date ExcludeOffFarmTo() const { return m_dtmExcludeOffFarmTo; }
    void ExcludeOffFarmTo(vb::Date v) { m_dtmExcludeOffFarmTo = v; }
    QString IncludeSexOnly() const { return m_strIncludeSexOnly; }
    void IncludeSexOnly(const QString& v) { m_strIncludeSexOnly = v; }
    QString IncludeEventOnly() const { return m_strIncludeEventOnly; }
    void IncludeEventOnly(const QString& v) { m_strIncludeEventOnly = v; }
    QString IncludeLastTwoLactationEventOnly() const { return m_strIncludeLastTwoLactationEventOnly; }
    void IncludeLastTwoLactationEventOnly(const QString& v) { m_strIncludeLastTwoLactationEventOnly = v; }
    bool ExcludeCalvedNoDam() const { return m_blnExcludeCalvedNoDam; }
    void ExcludeCalvedNoDam(bool v) { m_blnExcludeCalvedNoDam = v; }
    long TreatmentDSID() const { return m_lngTreatmentDSID; }
    void TreatmentDSID(long v) { m_lngTreatmentDSID = v; }
    long EventToCreateDSID() const { return m_lngEventToCreateDSID; }
    void EventToCreateDSID(long v) { m_lngEventToCreateDSID = v; }
    long OZRImHDID() const { return m_lngOZRImHDID; }
    void OZRImHDID(long v) { m_lngOZRImHDID = v; }
    void OZRISampledDate(const QString& v) { m_strOZRISampledDate = v; }
    // When set, progress goes to this object instead of the events
    // ReadingFile and ReadingFileUpdated (not owned).
    void ShowProgess(CShowProgress* v) { m_ShowProgress = v; }
    CShowProgress* ShowProgress() const { return m_ShowProgress; }

    // Results.
    std::shared_ptr<CHerdDetails> HerdDetails() const { return m_HerdDetails; }
    long TotalRecordingsImported() const { return m_lngTotalRecordingsImported; }
    long TotalJohnesImported() const { return m_lngTotalJohnesImported; }
    long UsageFileProcessedLines() const { return m_lngUsageFileProcessedLines; }
    vb::Date LastRecordingDate() const { return m_dtmLastRecordingDate; }
    vb::Date LastJohnesDate() const { return m_dtmLastJohnesDate; }
    vb::DictionaryPtr RejectedLines() const { return m_dicRejectedLines; }
    // Whether the last ImportFileData wrote its merge into the data set (a
    // refused file, a cancelled choice or a failed merge leave it False).
    bool ImportMerged() const { return m_blnImportMerged; }

    // Waits until the holders handed over by earlier imports are freed.
    static void WaitForReleasedHolders();

    // The number of progress sections of the current import.
    long ProgressTotal() const { return m_lngProgressTotal; }
    // count / total x 100 to one decimal; 0 when the total is not above 0.
    static float ProgressPercent(long lngCount, long lngTotal);

    // Events raised to the owner.
    std::function<void(long lngTotSection, const QString& strsection)> ReadingFile;
    std::function<void(long lngSectionCount, const QString& strsection, float sngPercent)> ReadingFileUpdated;
    std::function<void(long lngTotAnimals)> AnimalsStarted;
    std::function<void(long lngAnimalCount, float sngPercent)> AnimalsUpdated;
    std::function<void(long lngTotAnimals)> GenealogyStarted;
    std::function<void(long lngAnimalCount, float sngPercent)> GenealogyUpdated;
    std::function<void(long lngTotEvents)> EventsStarted;
    std::function<void(long lngEventCount, float sngPercent)> EventsUpdated;
    std::function<void(long lngTotRecordings)> RecordingsStarted;
    std::function<void(long lngRecordingCount, float sngPercent)> RecordingsUpdated;
    std::function<void(long lngTotal)> JohnesStarted;
    std::function<void(long lngCount, float sngPercent)> JohnesUpdated;
    std::function<void(long lngTotAnimals)> QualityStarted;
    std::function<void(long lngAnimalCount, float sngPercent)> QualityUpdated;
    std::function<void(const vb::Variant& vntQuality, bool bFinalCall)> QualityResultsUpdated;

    // Two-row period tables: one (start, end) pair per period, 0 for none.
    using Periods = std::vector<std::pair<vb::Date, vb::Date>>;

protected:
    // What the merge steps of one import pass from step to step.
    struct MergeState {
        vb::DictionaryPtr dicSires;
        vb::DictionaryPtr dicEarTags;
        vb::DictionaryPtr dicBreeds;
        vb::DictionaryPtr dicSireKeys;
        vb::DictionaryPtr dicSemenDescriptions;
        vb::DictionaryPtr dicUnmatched;
        vb::DictionaryPtr dicRejectedAnimals;
        long lngAnimals = 0;
        long lngEvents = 0;
        long lngRecordings = 0;
        long lngJohnes = 0;
        long lngBulkTankLSID = 0;
        bool blnBirthRecords = false;
        // Regathers the fertility data after the events.
        std::shared_ptr<CAniHandling> fertility;
    };
    // Runs the type's reader; false stops the import without a message
    // (a cancelled herd choice).
    virtual bool ReadImportData(long& lngSection, MergeState& st, bool blnParameterOne);
    // Whether the reader found any animal, recording or results parameter
    // in the file.
    bool ReadAnything() const;
    // The merge steps, in order, inside the transaction and the lock.
    virtual void RunMergeSteps(MergeState& st);

    // Progress at a stage start and after a section, to the progress object
    // when one is set, else through the events; each lets waiting window
    // events run.
    void RaiseReadingFile(long lngTotal, const QString& strSection);
    void RaiseReadingFileUpdated(long lngSection, const QString& strSection);

    // The data set's animals into the existing-animal collection.
    void LoadExistingAnimals();
    // The events the existing animals hold, by animal, item and day, for a
    // reader that finds an animal on file without her events.
    void LoadStoredEvents();
    // Gives each imported event and calving of an animal found on file the
    // number of the stored event it repeats, so that it is not written again.
    void GiveStoredEventsTheirNumbers();
    // The first bulk-tank animal into its collection: its number and key
    // (0 and empty when there is none).
    void LoadBulkTankAnimal(long& lngBulkTankLSID, QString& strBulkTankKey);
    // The usage import's summary, and on request its list of rejected,
    // amalgamated and unmatched items in the program folder's "ERROR" folder.
    void ShowUsageImportSummary(long lngLinesProcessed, const vb::DictionaryPtr& dicRejected,
                                const vb::DictionaryPtr& dicAmalgamated, const vb::DictionaryPtr& dicUnmatched);
    // Drops the holders an import filled; the object serves one import.
    // A holder nothing else owns is freed on a thread of its own (a large
    // herd's objects take a quarter of a second to free one by one): its
    // objects are reachable from nothing but the holder, hold nothing but
    // memory, and their destructors touch only their own objects.
    void ReleaseHolders();

    // Holders, made at creation and released when ImportFileData ends.
    std::shared_ptr<CHerdDetails> m_HerdDetails;
    std::shared_ptr<cImport_Functions> m_ImportFunctions;
    std::shared_ptr<CAnimalsMain> m_ExistingAnimals;
    std::shared_ptr<CAnimalsMain> m_ImportedAnimals;
    std::shared_ptr<CDeadstockMain> m_Deadstock;
    std::shared_ptr<CRecordingsMain> m_Recordings;
    std::shared_ptr<CAnimalsMain> m_BulkTank;
    // The events stored before the merge (LoadStoredEvents); null when the
    // import type's reader compares events itself.
    std::shared_ptr<importevents::StoredEvents> m_StoredEvents;

    // "UNKNOWN SIRE" and "UNKNOWN DAM" animal numbers, 0 when absent.
    long m_lngUnknownSireID = 0;
    long m_lngUnknownDamID = 0;
    // New animals whose dams the livestock step wrote with them, in place of
    // "UNKNOWN DAM": animal number -> the genetic dam and the dam written.
    // The genealogy links them as it links a row holding the placeholder.
    std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> m_damsWrittenWithAnimal;

    // Usage keywords: upper-case keyword -> its settings text.
    vb::DictionaryPtr m_dicUsageKeywords;
    // Treatment name -> event setting (SetEventFromTreatment).
    vb::DictionaryPtr m_dicEventFromTreatment;
    // Semen-list bulls and the semen items (DSIDNo -> in use).
    vb::DictionaryPtr m_dicSemenList;
    vb::DictionaryPtr m_dicSemenItems;
    vb::DictionaryPtr m_dicRejectedLines;
    bool m_blnImportMerged = false;

    int m_intImportType = kCDLMilkRecording;
    QString m_strImportCaption;
    long m_lngProgressTotal = 0;

    QString m_strImportFile;
    // The records of a generic event file its check split, for its reading.
    std::shared_ptr<genericevents::CheckedRecords> m_checkedRecords;
    QString m_strEnterprise = QStringLiteral("B1");
    bool m_blnAdvancedAnimalMatching = false;
    bool m_blnRecordingsLoad = false;
    bool m_blnJohnesLoad = false;
    bool m_blnOZRImJohnesLoad = false;
    bool m_blnTreatmentsLoad = false;
    bool m_blnSpecialRecordingsLoad = false;
    bool m_blnLoadPreviousLactations = false;
    bool m_blnLoadBulkTank = false;
    bool m_blnParlourLinksLoad = false;
    bool m_blnUseAverageRecording = false;
    long m_lngRecordingsPerDay = 0;
    vb::Date m_dtmMilkRecordingDate;
    vb::Date m_dtmMilkRecordingsFrom;
    vb::Date m_dtmMilkRecordingsTo;
    bool m_blnExcludeDeadSold = false;
    vb::Date m_dtmExcludeDOBFrom;
    vb::Date m_dtmExcludeOffFarmTo;
    QString m_strIncludeSexOnly;
    QString m_strIncludeEventOnly;
    QString m_strIncludeLastTwoLactationEventOnly;
    bool m_blnExcludeCalvedNoDam = false;
    long m_lngTreatmentDSID = 0;
    long m_lngEventToCreateDSID = 0;
    long m_lngOZRImHDID = 0;
    QString m_strOZRISampledDate;
    CShowProgress* m_ShowProgress = nullptr;

    long m_lngTotalRecordingsImported = 0;
    long m_lngTotalJohnesImported = 0;
    long m_lngUsageFileProcessedLines = 0;
    // The reader refused the file and told the user why: nothing is imported.
    bool m_blnReaderRefusedFile = false;
    // Lines the reader refused, each with its reason ("Line 3: ..."): the
    // rest of the file is imported, and the user told of these after it.
    QStringList m_strRefusedLines;
    // Tells the refused lines and the animals the merge could not create
    // (each with its reason), in one message; nothing when there are none.
    void TellRefusedLines(const vb::DictionaryPtr& dicRejectedAnimals = nullptr);
    // Texts of the file cut at a NUL character they held (the herd-health
    // database), each named: told once the file is imported.
    QStringList m_strCutTexts;
    void TellCutTexts();
    vb::Date m_dtmLastRecordingDate;
    vb::Date m_dtmLastJohnesDate;

    forms::Form* m_owner = nullptr;

public:
    // ---- Driver checks, keys, semen items and keywords: begin ----
    // CDL data file check.
    bool ValidCDLFile();
    // Parlour file check: the file holds what is asked for; asks about EIDs
    // that occur twice in an ATL file.
    bool CheckParlourFile(bool& bImportQuit);
    // The characters of each of the first two parts that an import key holds
    // (an animal id of the generic file with more is refused, never cut).
    static constexpr int kKeyPartWidth = 10;
    // The key under which readers file an imported animal.
    static QString CreateImportAnimalKey(const QString& strPart1, const QString& strPart2,
                                         const QString& strIdentifier, const QString& strHerd,
                                         const QString& strLineNo);
    // The same key of parts read in place.
    static QString ImportAnimalKeyOf(QStringView part1, QStringView part2, QStringView identifier, QStringView herd,
                                     QStringView lineNo);
    void LoadExistingSemenItems();
    void TidySemenItems();
    // Fills the usage keyword table.
    void LoadUsageKeywords();
    void SetEventFromTreatment(const QString& strTreatment, const QString& strSetting);
    // ---- Driver checks, keys, semen items and keywords: end ----

    // ---- Creating animals, genealogy and sires: begin ----
    void CreateLivestockRecords(const QString& strLSIDType, vb::DictionaryPtr& dicSires,
                                vb::DictionaryPtr& dicEarTags, long lngTotAnimals,
                                const vb::DictionaryPtr& dicBreeds, vb::DictionaryPtr& dicRejected);
    void CreateLivestockRecordsDirect(const QString& strLSIDType, vb::DictionaryPtr& dicSires,
                                      vb::DictionaryPtr& dicEarTags, long lngTotAnimals,
                                      const vb::DictionaryPtr& dicBreeds, vb::DictionaryPtr& dicRejected);
    void UpdateGenealogy(const QString& strLSIDType, vb::DictionaryPtr& dicSires,
                         vb::DictionaryPtr& dicEarTags, long lngNoSireID, long lngNoDamID,
                         long lngTotAnimals, const vb::DictionaryPtr& dicBreeds,
                         const vb::DictionaryPtr& dicSireKeys);
    long FindSireNumber(const vb::DictionaryPtr& dicSires, const QString& strAICode,
                        const QString& strPedNo, const QString& strPedName, const QString& strEarTag);
    void RegisterSireNumber(vb::DictionaryPtr& dicSires, long lngLSIDNo, const QString& strAICode,
                            const QString& strPedNo, const QString& strPedName);
    // ---- Creating animals, genealogy and sires: end ----

    // ---- Events, stock items, keywords, shared reader operations and recordings: begin ----
    void CreateImportEvents(vb::DictionaryPtr& dicSires, vb::DictionaryPtr& dicEarTags,
                            const vb::DictionaryPtr& dicBreeds, long lngTotSteps,
                            vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType,
                            bool blnUsageFile);
    void CreateImportEventsSingly(vb::DictionaryPtr& dicSires, vb::DictionaryPtr& dicEarTags,
                                  const vb::DictionaryPtr& dicBreeds, long lngTotSteps,
                                  vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType,
                                  bool blnUsageFile);
    void CreateImportDeadstockItem(std::shared_ptr<CDeadstock>& Item, vb::DictionaryPtr& dicSires,
                                   vb::DictionaryPtr& dicEarTags, const vb::DictionaryPtr& dicBreeds,
                                   vb::DictionaryPtr& dicPlaceholderNames, long& lngPlaceholderCount,
                                   vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType);
    void CreateImportRecordings(long lngTotSteps, long lngBulkTankLSID);
    void TransEventWordToDSIdentifier(const QString& strWord, QString& strIdentifier,
                                      QString& strDSIDType, const QString& strDesc = QString());
    void TranslateEventText(const QString& strEventName, QString& strKeyword, QString& strDSIDType,
                            const QString& strDesc = QString());
    void SetUsageDetailsFromText(const std::shared_ptr<CUsage>& Usage, const QString& strText);
    // The usage keyword table as SetUsageDetailsFromText reads it, each
    // keyword's setting split, for a run of events that leaves it alone;
    // and SetUsageDetailsFromText with the table so read.
    struct UsageKeyword {
        QString fragment;
        QStringList setting;
    };
    std::vector<UsageKeyword> UsageKeywordsNow() const;
    void SetUsageDetailsFromKeywords(const std::shared_ptr<CUsage>& Usage, const std::vector<UsageKeyword>& keywords);
    std::shared_ptr<CLivestock> CloneAnimal(const std::shared_ptr<CLivestock>& Animal);
    void NormaliseImportEarTags();
    void GetOnFarmPeriods(Periods& periods, long lngLSIDNo);
    void GetLactationPeriods(Periods& periods, long lngLSIDNo);
private:
    // The two forms of the event step: the driver's, with shared recordsets
    // and resolved references, and the one-by-one form.
    void writeImportEvents(bool blnSingly, vb::DictionaryPtr& dicSires, vb::DictionaryPtr& dicEarTags,
                           const vb::DictionaryPtr& dicBreeds, long lngTotSteps,
                           vb::DictionaryPtr& dicSemenItems, const QString& strLSIDType, bool blnUsageFile);
    // Puts in the program log that an animal's lactation number is more
    // than her age allows, with the calvings made for it and those not.
    void logLactationBeyondAge(const CLivestock& animal, long lngMade, long lngNotMade) const;
public:
    // ---- Events, stock items, keywords, shared reader operations and recordings: end ----

    // ---- Pre-import tidy-up, matching and data quality: begin ----
    void PreImportTidyUp(long& lngAnimalsOut, long& lngEventsOut, long& lngRecordingsOut,
                         vb::DictionaryPtr& dicUnmatchedOut, long& lngJohnesOut,
                         vb::DictionaryPtr& dicSemenItems, bool blnBirthRecordsIn);
private:
    // The tidy-up's working object reads and changes the holders.
    friend class ImportTidyUp;
public:
    // ---- Pre-import tidy-up, matching and data quality: end ----

    // ---- CDL, ADIS, Westfalia and EDI-DAP readers: begin ----
    void ImportCDLData(vb::DictionaryPtr& dicSireKeys, long lngSectionIn);
    void ImportWestfaliaData(vb::DictionaryPtr& dicLSGroups, long lngSectionIn);
    void ImportEDIDAPData(long lngSectionIn);
private:
    // Steps the herd-file readers share: the first progress report under the
    // reader's title, an animal of the file found in the data set (a copy)
    // or made, placeholder parents, and a stock item made when missing.
    void StartReaderProgress(const QString& strTitle, long lngSection);
    std::shared_ptr<CLivestock> IdentifyFileAnimal(QString& strKey, QString strEarTag, const QString& strEID);
    void SetPlaceholderParents(CLivestock& animal, const QString& strSire, const QString& strDam);
    void CreateMissingItem(const QString& strName, const QString& strIdentification, const QString& strType,
                           const QString& strUnit, const QString& strGroup);
    // The key of a parlour-file animal by ear tag and management code, after
    // the made-up tags given to second animals under one tag.
    QString WestfaliaAnimalKey(const QString& strEarTag, const QString& strMgtCode,
                               const vb::DictionaryPtr& dicInvalidTags);
    // The parlour file's analyses, daily yields and milkings combined into
    // the imported animals' milk recordings.
    void ReadWestfaliaMilkRecordings(const vb::DictionaryPtr& dicInvalidTags, long lngSectionIn);
public:
    // ---- CDL, ADIS, Westfalia and EDI-DAP readers: end ----

    // ---- Herd-health database reader: begin ----
    // Herd choice: "0" for all herds or the chosen herd numbers.
    bool ChooseInterherdHerd(QString& strHerd);
    void ImportInterherdData(const vb::DictionaryPtr& dicBreeds, bool blnOZRILoad,
                             const QString& strHerdSelection, const QString& strReferenceDate,
                             long lngSectionIn);
    // ---- Herd-health database reader: end ----

    // ---- Lely, Dairymaster, ATL and Breed Plan readers: begin ----
    void ImportLelyData(vb::DictionaryPtr& dicLSGroups, long lngSectionIn);
    void ImportDairymasterData(long lngSectionIn);
    void ImportATLData(long lngSectionIn);
    void ImportBreedPlanData(long lngSectionIn);
    // ---- Lely, Dairymaster, ATL and Breed Plan readers: end ----

    // ---- Usage, treatment and results files: begin ----
    // Usage file (type 10).  The check: eventItem is the item of a
    // single-event file (0 for a general file), dicColumns the heading ->
    // position map, strItemList the item numbers the file names.
    bool ValidUsageFile(QString& strMessage, long& lngEventItem, vb::DictionaryPtr& dicColumns,
                        QString& strItemList);
    // Reads the cleaned lines into placeholder animals carrying one usage
    // each, and offspring for calvings and lambings.
    void ImportUsageData(const vb::DictionaryPtr& dicColumns, long lngEventItem, long& lngProcessed,
                         vb::DictionaryPtr& dicRejected, vb::DictionaryPtr& dicAmalgamated,
                         bool& blnOffspring, long lngSection);
    // Normalises every line, rejects lines without a usable date and folds
    // repeated reports of one event together.  dicColumns gains "COMMENT"
    // (when missing) and "USERCODE".
    void CleanUsageFile(vb::DictionaryPtr& dicCleaned, const vb::DictionaryPtr& dicColumns, long lngEventItem,
                        long& lngProcessed, long& lngRejected, vb::DictionaryPtr& dicRejected,
                        vb::DictionaryPtr& dicAmalgamated);
    // The readable form of a cleaned usage line.
    QString DescribeUsageLine(const QString& strLine, const vb::DictionaryPtr& dicColumns) const;
    // A usage file's date: a date as written, or 7 or 8 digits day-month-year;
    // empty otherwise.
    static QString NormaliseImportDate(const QString& strDate);
    // A usage file's sex text as the stock type's sex code.
    static QString ImportSexCode(const QString& strSex, const QString& strLSIDType);

    // Events from treatments (type 11): count is the number of events made.
    void ImportTreatmentEvents(long& lngCount);

    // Results file (type 18).
    bool ValidResultsFile(bool& blnIsOZRI, QString& strMessage);
    void ImportResultsData(long lngSectionIn, const QString& strBulkTankKey, bool blnIsOZRI);
    // Writes the imported and bulk-tank Johne's results into JohnesAn.
    void CreateJohnesResults(long lngTotal);
    // Parameter names a results file may set: the udder-health settings and
    // the target; any other is logged and skipped.
    static bool ResultsParameterAllowed(const QString& strName);
    // Parameter lines of the last results file that were skipped.
    std::vector<QString> SkippedResultsParameters() const { return m_lstSkippedParameters; }
    // One Johne's result line of the last results file read: as the file
    // gave it, and once written the animal it went to with that animal's
    // settled ear tag (empty, and 0, for a result not written).
    struct JohnesResultRow {
        int fileLine = 0;
        QString lineNo;
        QString earTag;
        vb::Date testDate;
        float value = 0;
        int result = 0;
        bool bulkTank = false;
        long lsid = 0;
        QString revisedEarTag;
    };
    const std::vector<JohnesResultRow>& JohnesResultRows() const { return m_vecJohnesRows; }

private:
    // The data set's usages of the listed items onto the existing animals.
    void LoadExistingUsages(const std::vector<long>& lngItems);
    // The checks of the usage, treatment and results imports before the data
    // set's animals are loaded, and their stock items; false when the file
    // is refused (the user was told).
    bool CheckBeforeLoading();

    // What the usage check hands its reader, and what the reader reports.
    vb::DictionaryPtr m_dicUsageColumns;
    long m_lngUsageEventItem = 0;
    QString m_strUsageItemList;
    long m_lngUsageLinesProcessed = 0;
    vb::DictionaryPtr m_dicUsageRejected;
    vb::DictionaryPtr m_dicUsageAmalgamated;
    // Mastitis severities and lameness lesions: code -> full description,
    // and short code -> code.
    vb::DictionaryPtr m_dicSeverityNames;
    vb::DictionaryPtr m_dicLesionNames;
    vb::DictionaryPtr m_dicSeverityCodes;
    vb::DictionaryPtr m_dicLesionCodes;
    // The results check's verdict on the file, and the parameters its file
    // sets (name, value), written with the merge.
    bool m_blnResultsOZRI = false;
    std::vector<std::pair<QString, QString>> m_vecResultsParameters;
    std::vector<QString> m_lstSkippedParameters;
    std::vector<JohnesResultRow> m_vecJohnesRows;
public:
    // ---- Usage, treatment and results files: end ----

    // ---- ICBF record file: begin ----
    // The columns of an ICBF record kind in a layout version (1.0 or 1.2):
    // column name -> position, RECORDID at 0; RECORDID alone for a kind the
    // version does not have.
    static vb::DictionaryPtr GetICBFColumns(const QString& strRecordKind, double dblVersion);
    // Whether ImportFile looks like a new ICBF file: a header line first,
    // of a new file, and the herd line second.  strMessage says why an
    // update file is refused; it is empty otherwise.
    bool ValidICBFFile(QString& strMessage);
    // Reads the ICBF file into the holders; progress from section
    // lngSectionIn to lngSectionIn + 17.
    void ImportICBFData(long lngSectionIn);
private:
    // The reader's working object reads and fills the holders.
    friend class IcbfRead;
    // The type's check before reading, reported at section lngSection:
    // false, after telling the user, when the file is refused.
    bool CheckICBFFile(long lngSection);
public:
    // ---- ICBF record file: end ----

    // ---- Generic event and animal files: begin ----
    // Sire and dam lookups by pedigree number (GenericEventFile.h).
    struct PedigreeLookup;
    // Generic event file check: chooses the layout (type 20 becomes 1 or 2),
    // checks every record and writes the errors to the error file.  False
    // with strMessage set when the file is refused; lngSection advances.
    bool ValidBrisantFile(QString& strMessage, long& lngSection);
    // Generic event file reader (types 1 and 2) into the holders.
    void ImportBrisantData(PedigreeLookup& sires, PedigreeLookup& dams, long lngSection);
    // New lookups of the sires and dams among the loaded existing animals.
    void LoadPedigreeLookups(std::shared_ptr<PedigreeLookup>& sires, std::shared_ptr<PedigreeLookup>& dams);
    // Generic animal file (type 17): the check accepts every file.
    bool ValidGenericFile(QString& strMessage);
    // Upper-cased heading -> its column position, from the first non-blank line.
    vb::DictionaryPtr LoadGenericHeadings();
    void ImportGenericData(long lngSection);
    // ---- Generic event and animal files: end ----
};
