#pragma once
// The work of the import object between reading a file and writing it: the
// imported animals get the data set's codes, groups, units and customers,
// what must not be written is dropped, unmatched animals are matched by line
// number or management code, and the quality of the imported data is
// counted and reported.  One object per run of CImportFile::PreImportTidyUp;
// the look-ups it reads live as long as it does.
#include "app/imports/driver/CImportFile.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>
#include <memory>

class CLivestock;
class CUsage;
class CDeadstock;
class CDeadstockList;

class ImportTidyUp {
public:
    explicit ImportTidyUp(CImportFile& imp);

    // The whole tidy-up, with the arguments of CImportFile::PreImportTidyUp.
    void Run(long& lngAnimalsOut, long& lngEventsOut, long& lngRecordingsOut,
             vb::DictionaryPtr& dicUnmatchedOut, long& lngJohnesOut, vb::DictionaryPtr& dicSemenItems,
             bool blnBirthRecordsIn);

    // "MRO" or "MGT" and the trimmed code, padded on the left with zeros and
    // cut to its last six characters.
    static QString MatchingKey(const QString& strPrefix, const QString& strCode);

    // ---- Data quality
    // A table of events per three-month quarter: quarter q (1 to 8) begins
    // after firstDay[q].
    struct QuarterTable {
        std::array<std::int32_t, 9> firstDay{};
        std::array<std::int32_t, 9> events{};
        // The first quarter whose boundary lies before the date counts it;
        // a date on or before the last boundary is not counted.
        void Add(vb::Date dtmUse);
    };
    // The counts, positions 1 to 12 of the quality array.
    struct QualityCounts {
        std::array<double, 13> position{};
        QuarterTable mastitis, lameness;
        vb::Variant ToVariant() const;
    };
    const QualityCounts& Quality() const { return m_quality; }
    vb::Date ReferenceDate() const { return m_dtmReference; }

private:
    // ---- Pre-import steps
    void ReadLookups(bool blnBirthRecordsIn);
    void ReadGroupsOf(const QString& strType, const QString& strKeyPrefix, bool blnUpdatable);
    void ClassifySexCodes();
    bool IsExcluded(CLivestock& animal, vb::Date& dtmOnFarm, vb::Date& dtmOffFarm) const;
    void CountAnimalEvents(CLivestock& animal, long& lngEvents, long& lngRecordings, long& lngJohnes);

    // ---- Normalisation of one animal
    void PedigreeNumbers(CLivestock& animal);
    void IdentityAndGroup(CLivestock& animal);
    void MovementCustomers(CLivestock& animal);
    std::int32_t CustomerNumber(const QString& strName, const QString& strRecType);
    std::int32_t NewGroup(const QString& strType, const QString& strDesc, const QString& strKeyPrefix,
                          bool blnCostCentres);
    void SemenItems(vb::DictionaryPtr& dicSemenItems);
    void Usages(CLivestock& animal);
    void SettleNewItem(CDeadstock& item);
    std::int32_t UnitNumber(const QString& strDesc);
    void Operator(CUsage& usage);
    void CalvingsAndPlaceholders(CLivestock& animal);
    void SelectForCulling(CLivestock& animal);
    // The number of the import stock-item list's item of that fixed code, 0
    // when the list does not hold it.
    std::int32_t FixedItemNumber(const QString& strFixed) const;

    // ---- Matching by line number and management code
    void MatchAnimals(vb::DictionaryPtr& dicUnmatchedOut);
    void BirthRecords();

    // ---- Data quality
    void QualitySetUp();
    void QualityCountAnimal(const CLivestock& animal, vb::Date dtmOnFarm, vb::Date dtmOffFarm);
    void QualityCountUsage(const CUsage& usage);
    void QualityCountCalving(const CUsage& calving);
    void QualityCountRecordings(const CLivestock& animal);
    void QualityProgress(long lngDone, long lngAnimalsOut);
    void QualityReport(long lngAnimals, float sngPercent, bool bFinalCall);
    bool InWindow(vb::Date dtm) const { return dtm >= m_dtmWindowStart; }

    bool FullImport() const;
    bool ReadsNamedLookups(bool blnBirthRecordsIn) const;

    // The counts of an animal's calvings, events, milk recordings and
    // Johne's results.
    static long CalvingCount(const CLivestock& a);
    static long UsageCount(const CLivestock& a);
    static long RecordingCount(const CLivestock& a);
    static long JohnesCount(const CLivestock& a);

    CImportFile& m_imp;
    // The imported animals in the collection's order, as the passes of the
    // run go through them.
    std::vector<std::shared_ptr<CLivestock>> m_animals;
    std::shared_ptr<CDeadstockList> m_list;
    // Fixed-code item numbers already looked up; the list does not change
    // during the tidy-up.
    mutable QHash<QString, std::int32_t> m_fixedItems;
    // The items of the events' codes, each looked up once (an event's code
    // names the same item all through the tidy-up), and the numbers of the
    // fertility items and of those whose events take details from their text.
    QHash<QString, std::shared_ptr<CDeadstock>> m_eventItems;
    std::array<std::int32_t, 5> m_fertilityItems{};
    std::int32_t m_lamenessItem = 0;
    std::int32_t m_mastitisItem = 0;
    bool m_usageItemsRead = false;
    // The numbers of the fixed-code items the quality counts sort events
    // by (heat, pregnancy test, drying off, mobility, mastitis, lameness),
    // looked up with the first event counted.
    std::array<std::int32_t, 6> m_qualityItems{};
    bool m_qualityItemsRead = false;
    // The usage keyword table, read with the first event that takes details
    // from its text: the tidy-up leaves it alone.
    std::vector<CImportFile::UsageKeyword> m_keywords;
    bool m_keywordsRead = false;
    bool m_blnSemenItemsDone = false;

    // The enterprise in capitals, and its default group's key, for the
    // enterprise they were made of.
    QString m_enterpriseOf, m_enterpriseKey, m_enterpriseDefaultKey;
    // Look-ups by upper-case name.
    QHash<QString, std::int32_t> m_groups;
    QHash<QString, std::int32_t> m_units;
    QHash<QString, std::int32_t> m_operators;
    QHash<QString, std::int32_t> m_businesses;
    QHash<QString, QString> m_sexClasses;
    jet::RecordsetPtr m_rsGroups;
    jet::RecordsetPtr m_rsUnits;
    std::int32_t m_lngMainOperator = 0;
    std::int32_t m_lngEnterpriseNAID = 0;
    std::int32_t m_lngNotRecordedNAID = 0;

    // Working dates of the animal in hand.
    vb::Date m_dtmActivity;
    vb::Date m_dtmFertility;
    QStringList m_placeholderMoves;

    // Quality counts, the reference date and the window.
    QualityCounts m_quality;
    vb::Date m_dtmReference;
    vb::Date m_dtmWindowStart;
    long m_lngLastStep = 0;
};
