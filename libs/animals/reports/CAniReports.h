#pragma once
// The animal library's report queries: the SQL texts and recordsets the
// program's screens and reports read.  Its members are kept in one source file
// per topic.
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace jet::ado { class Recordset; }
namespace vb { class Dictionary; }
class clsAniSelectSQL;

class CAniReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniReports();
    ~CAniReports() override;

    // ---- Movements, passports and the movement service (CAniReports_Movements.cpp)
    // SQL of the movements to report to the cattle-movement service; with
    // blnIDsOnly one column, MoveID.  strCriteria is a condition written by
    // the program.  lngCTSState: a CTS_STATUS (0: any).
    QString EMailMovementQuery(const QString& strCriteria, vb::Date dtmClearDown = vb::Date(), bool blnFirstClearDown = false,
                               bool blnIDsOnly = false, bool blnOrderBy = true, std::int32_t lngCTSState = 0,
                               QString* strTransID = nullptr, bool blnIgnoreCTSCheck = false,
                               bool blnWithRegDetails = false, bool blnHasRegTransaction = false,
                               bool blnArrivalSideOnly = false, bool blnDepartureSideOnly = false,
                               bool blnBirthCheck = false);
    // SQL of the passport applications (birth movements of cattle) matching
    // the condition and the cattle-tracing state (a CTS_STATUS, 0: any); rows
    // carry LSIDNo, LSDOB and MoveID.
    QString PassportQuery(const QString& strCriteria, vb::Date dtmClearDown = vb::Date(), bool blnFirstTime = false,
                          bool blnIDsOnly = false, bool blnOrderBy = false, std::int32_t lngCTSState = 0);
    // Whether the animal qualifies for the thirty-months scheme: older than
    // eight months when it left, more than two months on the local holding
    // before it left, and left no more than six months before the current
    // date; strStatus is then "U" (left by its 30-month date) or "O", else empty.
    bool xTMSEligibleByDate(vb::Date dtmDOB, vb::Date dtmOff, vb::Date dtmLocalStart, vb::Date dtmCurrent,
                            QString& strStatus);
    // The movements of individually recorded animals, opened in date order:
    // rows carry MoveID, MovementDate, MovementDateSort (the day number),
    // LSIDType, MoveIDType.  Direction "ON" arrivals, "OFF" departures, else
    // all; strExcludeIDTypes: first letters of reporting kinds left out;
    // strLSTypes: comma-separated livestock types (empty: all).
    void MovementQuery8(jet::RecordsetPtr& rsOut, bool blnHerdBook, bool blnMoveReport, std::int32_t lngLSIDNo,
                        const QString& strTempQuery, vb::Date dtmFrom, vb::Date dtmTo, const QString& strDirection,
                        const QString& strIDType, std::int32_t lngSource, std::int32_t lngDestination,
                        const QString& strDocNo, const QString& strExcludeIDTypes, const QString& strLSTypes);
    // SQL of the movement lines of batch (flock) records, in date order: rows
    // carry MoveID, MovementDate, LSIDType.
    QString SDMovementDataQuery(const QString& strTempQuery, vb::Date dtmFrom, vb::Date dtmTo,
                                const QString& strDirection, const QString& strIDType, std::int32_t lngSource,
                                std::int32_t lngDestination, const QString& strDocNo, bool blnCurrentLocation,
                                bool blnIncludeOrder, bool blnIDPrefix, const QString& strExcludeIDTypes,
                                bool blnExcludeAgeing, const QString& strLSTypes);


    // ---- Lameness lesion types (CAniReports_Lesions.cpp)
    // The lesion types of lameness for an animal kind ("B" cattle, "S" sheep;
    // the first letter counts): Code, FullDescription, ShortDescription and
    // Lag (days), five rows in code order with "Other" (0) last.  A kind
    // other than sheep gets the cattle list.  dicShortCodes, when given, maps
    // each short description to its code.
    std::shared_ptr<jet::ado::Recordset> GetLameLesionTypeRS(const QString& strLSType,
                                                             vb::Dictionary* dicShortCodes = nullptr);


    // ---- Animal lists (CAniReports_Lists.cpp)
    // The animals of a stock type (one letter: every type beginning with it)
    // as the herd list shows them, read-only, by management code: LSIDNo,
    // LSEarTag, LSMgtCode, LSIDType, LSSex, LSDOB, LSPedName, LSEID,
    // CurrentStatus.  Reference and deleted animals are left out.
    jet::RecordsetPtr LoadAniSelectGridRecords2(const QString& strLSType);


    // ---- One animal's progeny (CAniReports_Progeny.cpp)
    // The progeny summary of a dam: one line per calf or lamb and an average
    // line, in the 24 leading columns the animal record reads by position.
    // Until the progeny report is built the summary has no lines.
    void GetProgenySummary(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t lngLSIDNo,
                           const QString& strLSType, const vb::Variant& dtmDamDOB, bool blnIncludeFoster);


    // ---- Fertility report data, least until the fertility reports come
    // (share "screena": CAniReports_Fertility.cpp)
    // Builds, from the fertility engine's lists and per-animal data on the
    // global state object, the temporary fertility table ("TEMP_FERTILITY" followed by the computer's
    // identifier) of the report code: one row per animal of the selection
    // that is on the code's fertility list (every animal with fertility data
    // for a code without a list), with LSID (the animal number), EarTag,
    // MgtCode, LactNo, LCDate, LSDate, NoServes, PDDate, PDResult, DryDate and
    // DueDate.  For "FTDC" with both dates given only animals due within them.
    // Gives the table's name in strFertilityTableNameOut, a total line in
    // strTotalLineOut and the table's rows by management code.
    jet::RecordsetPtr GetFertilityReportData(const QString& strRptIn, const vb::Variant& dtm1In,
                                             const vb::Variant& dtm2In,
                                             std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                             QString& strTotalLineOut, QString& strTotalLine2Out,
                                             const QString& strLSTypeIn = QStringLiteral("B"),
                                             const vb::Variant& dtmReportDate = vb::Variant(),
                                             QString* strFertilityTableNameOut = nullptr,
                                             long lngDaysInMilk = 305, long lngDryDaysIn = 0);


    // ---- Animal relations (CAniReports_Relations.cpp)


    // ---- end of the members
};
