#pragma once
// The per-cow case data of the herd summaries that the report screen's
// lameness action list and mastitis contribution analysis show: the herd's
// mobility scoring occasions, each cow's lameness status over them, and each
// cow's clinical mastitis cases and high cell counts over eighteen months.
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace jet::ado { class Recordset; }

namespace Xav_Functions_Vorlen {

// ---- Mobility scoring occasions and the lameness status list (HerdSummary_Lameness.cpp)

// The herd's mobility scoring occasions of a stock type: key the day number
// of a day with mobility scores, item {scores counted, cows eligible (on the
// farm and in milk)}, in date order.  Days with no eligible cow or with fewer
// than half of the eligible cows scored are left out.  The dictionary is kept
// while the stock type stays the same; blnReset drops it.  dtmLimit (date 0:
// none) leaves out later scores; blnCheck takes the scores of cows that were
// not eligible out of the counts.  lngLatest: the newest occasion (0: none);
// lngCoverage: the share of eligible cows that must be scored (50).
void GetMobilityScoreSessions(vb::DictionaryPtr& dicSessions, const QString& strSTType, bool blnReset,
                              std::int32_t& lngLatest, std::int32_t& lngCoverage, vb::Date dtmLimit = vb::Date(),
                              bool blnCheck = false);

// The lameness action list: one row per selected cow still on the farm (32
// fields, sorted by CurrentLameSort, CodeSort, ScoreCurrentSort) with her
// scores on the four newest occasions of dicSessions up to dtmLimit (date 0:
// none), her lameness status worked out over every occasion, her lameness
// cases, last mastitis case, current yield and current udder-health status
// (an udder-health run at the newest occasion).  vntScoringDates: the
// occasions' dates, element 1 the newest (at most 4), or the single element
// 0 when there is none.  rsAnimals: the selected animals.  dicReportData and
// strUnused are not read.
void BuildLamenessStatusList(const QString& strAniSelectQuery, vb::DictionaryPtr& dicSessions,
                             std::shared_ptr<jet::ado::Recordset>& rsList, vb::DictionaryPtr& dicReportData,
                             vb::Variant& vntScoringDates, const QString& strSTType, vb::Date dtmLimit,
                             const QString& strUnused, jet::RecordsetPtr& rsAnimals);

// The mobility analysis's data for the selected cows over the occasions of
// dicSessions: every occasion is numbered, 1 the newest; those after dtmLimit
// (date 0: none) are left out and keep their numbers, and the 72 newest of the
// rest are walked.  dicOccasionDates: number to date of the walked ones.
// dicAnimalLines: each selected animal's {name, name sort, code, code sort,
// sex, breed, 0} from 1.  rsScores (16 fields): for every cow and occasion
// inside one of her stays an "S" record, scored or missed (ScoreFlag "M",
// Score dblMissingScore, status "U"), with her mobility and cure status; and
// an "L" record (ScorePeriod -1, Score 0, LameType the lesion's short form)
// for every lameness treatment inside a stay met up to the newest occasion.
// rsAnimalsOut receives the selected animals (nothing is read without an
// occasion).
void BuildMobilityData(const QString& strAniSelectQuery, vb::DictionaryPtr& dicSessions,
                       std::shared_ptr<jet::ado::Recordset>& rsScores, vb::DictionaryPtr& dicAnimalLines,
                       double& dblMissingScore, vb::DictionaryPtr& dicOccasionDates, vb::Date dtmLimit = vb::Date(),
                       const QString& strUnused = QString(), jet::RecordsetPtr* rsAnimalsOut = nullptr);
// The short form of a lameness lesion: the capitals of the first letters of
// its description's words ("Digital Dermatitis" gives "DD").
QString LesionAbbreviation(const QString& strFullDescription);
// Whether a cow whose status has just become "S" counts as cured: cur her
// status before the score, prev the one before that, last her last occasion
// score (99999 missed).
bool CuredOnSound(QChar cur, QChar prev, double last);

// A cow's mobility status as it moves on from occasion to occasion: "S"
// sound, "N" new lame, "L" lame, "C" chronic, "U" uncertain.
struct MobilityState {
    QChar status = QLatin1Char('S');
    QChar previous = QLatin1Char('S');
    bool first = true;        // no occasion scored yet
    double lastScore = 0;     // her last occasion score, 99999 when missed
    // A score on the occasion.
    void Scored(double x);
    // An occasion without a score of hers.
    void Missed();
};
// Texts and sort keys of the statuses: "Chronic" 0, "New Lame" 1, "Lame" 2,
// "Uncertain" 3, "Sound" 4.
QString LameStatusText(QChar status);
std::int32_t LameStatusSort(QChar status);

// ---- Mastitis contribution (HerdSummary_MastitisCases.cpp)

// The data of the mastitis contribution analysis over the eighteen months to
// dtmReportDate: vntMonths the 18 x 10 month table (rows and columns from 1,
// row i month 19 - i), rsCases the case lines (13 fields), dicAnimals every
// selected animal (LSIDNo to {name, name sort, code, code sort, sex, breed,
// calvings seen}).  rsRecordingDates: the herd's recording dates (MADate).
// Only the first letter of strSTType is used.  strLactRange and strDiMRange
// are range texts (empty: all); a text that is no range is refused before
// anything is read.  Each cow is taken through her on-farm periods (from a
// birth or purchase to a sale or death) and, within them, her lactations: a
// lactation ends at a drying-off or, when another calving follows, at the
// drying-off expected from the last conception (its service or implant, the
// gestation and the sire's adjustment, less "BMDryPLen" days, 60) or else the
// day before that calving; cases and counts after its end belong to the next
// lactation, as dry-period ones.
void BuildMastitisCaseData(vb::Variant& vntMonths, std::shared_ptr<jet::ado::Recordset>& rsCases,
                           vb::DictionaryPtr& dicAnimals, std::shared_ptr<jet::ado::Recordset>& rsRecordingDates,
                           const QString& strSTType, vb::Date dtmReportDate, const QString& strAniSelectQuery,
                           const QString& strLactRange, const QString& strDiMRange, jet::RecordsetPtr& rsAnimals);

// One cell count's step of a cow's infection status ("COUNINF", "COINF",
// "COCHRON", "COUNCERT", "CORECV") over her last three counts (-1 empty,
// the oldest first) with threshold lngThreshold.
void UpdateSCCInfectionStatus(QString& strStatus, std::array<std::int32_t, 3>& history, std::int32_t lngThreshold,
                              double dblCount);

} // namespace Xav_Functions_Vorlen
