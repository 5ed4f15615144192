#pragma once
// PublicFunctions: the shared helper object `pf`, one per run.  The program
// log, SQL and date text, ear-tag sort keys, fertility report windows,
// accounting years and month ends, milk prices and small grid helpers.  It reads the open data set
// and the working date through the global state object `g`.
#include "libs/shared/Declarations.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QFile>

namespace forms { class Control; }
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms { class FlexGridModel; }

// Control numbers of the program log.
enum ORVEX_LOG_CONTROLS : std::int32_t {
    OLC_ALWAYS = 0,
    OLC_START = 1,
    OLC_END = 2,
    OLC_ONLYBEFORESTART = 3,
    OLC_ONLYAFTEREND = 4,
    OLC_ONLYWHENDEBUGGING = 5,
    OLC_CLOSELOG = 6,
};

// Fertility windows by slot 1..11 and by 1 (start) and 2 (end); index 0 of
// either dimension is not used.
using FertDaysTable = std::array<std::array<std::int32_t, 3>, 12>;

class PublicFunctions : public vb::Object {
public:
    PublicFunctions();
    ~PublicFunctions() override;
    PublicFunctions(const PublicFunctions&) = delete;
    PublicFunctions& operator=(const PublicFunctions&) = delete;

    // The global state object of the run, handed over by the binding code.
    void Setg(DeclarationsPtr globalState) { g = std::move(globalState); }
    DeclarationsPtr g;

    // ---- The program log and small system services
    void WriteLogFile(std::int32_t lngCtrlIn, const QString& strTextIn);
    QString GetFileWrittenTime(const QString& inFileName, std::int32_t lngWhichTimeIn,
                               vb::Date& dtmInOut);
    QString GetFileWrittenTime(const QString& inFileName);
    bool DoEscapeOrNot(std::int16_t KeyCode, forms::Control* ctrlActive = nullptr);
    QString SetTitle(const QString& strTitle, bool blnPrintPreview = false);
    QString BaToStr(const std::vector<std::uint8_t>& ba, std::int32_t lngLen = -1);
    void StrToBa(std::vector<std::uint8_t>& outba, const QString& ins);
    QString q(const QString& strIn);
    QString HASH(const QString& s);
    QString UnHash(const QString& s);

    // ---- SQL and date text
    QString DateToUSstr(const QString& strInDate);
    QString DateToUSstr(vb::Date dtmIn);
    QString DateToUSstrP1(const QString& strInDate);
    QString ConvertStrforSQLExactWrite(const QString& strIn);
    QString WhereCreator(bool blnSetUp, const QString& strTableAlias,
                         const QString& strMatchNomFrom = {}, const QString& strMatchNomTo = {},
                         const QString& strDateFromIn = {}, const QString& strDateToIn = {},
                         const QString& strNomInString = {});
    QString QueryAndLikeCommaString(const QString& strFieldNameIn,
                                    const QString& strMatchCommaStringIn,
                                    bool blnExcludeFirstAND = false);
    QString QueryAndAndOrCommaString(const QString& strMatchCommaStringIn,
                                     const QString& strLogicIn = {},
                                     bool blnExcludeFirstAND = false);
    QString FeedIndiWhereClause(const QString& sIndiMarkerIN, const QString& sGrpMarkerIN);
    QString ReplaceXMLEntities(const QString& strIn);
    QString NoNull(const vb::Variant& inField);
    bool isBST(vb::Date dtmIn);
    QString CreateExtendedDate(vb::Date dtmStartDateIn, std::int32_t lngNoDays,
                               std::int32_t& lngExtendTypeOut);
    std::int16_t DaysInMonth(vb::Date d);
    QString GetNumberFromString(const QString& sValue);
    QString ArrayElement(const vb::Variant& V, std::int32_t lElement, std::int32_t lDimension = -1);
    std::int32_t GetLongMedianValueValue(const QString& sValues);

    // ---- Fertility report windows
    void FertilitySetDatesFromTo(const QString& strRptTypeIn, vb::Date& dtmFromOut,
                                 vb::Date& dtmToOut);
    vb::Date FertilitySetDateFrom(const QString& strReportTypeIn);
    vb::Date FertilitySetDateTo(const QString& strReportTypeIn);
    void FertRptDefsSetDatesFromOffsetDays(std::int32_t lngIndexIn, vb::Date dtmTodayIn,
                                           vb::Date& dtmFromOut, vb::Date& dtmToOut);
    void FertRptDefsSetViewDaysFromOffsetDays(const FertDaysTable& lngOffsetDaysIn,
                                              FertDaysTable& lngViewDaysOut);
    void FertRptDefsSetOffsetDaysFromViewDays(const FertDaysTable& lngViewDaysIn,
                                              FertDaysTable& lngOffsetDaysOut);
    std::int32_t GetFertDefDays(std::int32_t lngIndexIn, std::int32_t lngFromToIn);
    std::int32_t cnstLastMonthFullFromDay = 10;

    // ---- Ear tags and animal sort keys
    QString AnimalTagSort(const QString& sAnimalTag, bool bEarTag = false);
    QString FormatEartag(const QString& sEarTag, bool bCheckOnly, bool bExcludeSpace,
                         QString& sPrefixOut);
    QString FormatFHNo(const QString& sFHNo);
    bool NumericMgtCode(const QString& scode);

    // ---- Accounting years and month ends
    void SetPreviousYEDates(vb::Date dtmThisYEIn, vb::Date dtmLastYEIn,
                            const QString& strPreviousYEDatesIn);
    std::int32_t YearDateOrdinal(vb::Date dtmDateIn, QString* strDateTextOut = nullptr,
                                 vb::Date* dtmYEDate = nullptr);
    vb::Date GetYearStartDateMinusOne(std::int32_t lngYearOrdinalIn);
    void GetYEDates(std::int32_t lngYearOrdinalIn, vb::Date& dtmThisYEOut, vb::Date& dtmLastYEOut,
                    vb::Date& dtmPreviousYEOut);
    std::shared_ptr<jet::ado::Recordset> MakePreviousYearEndDatesList();
    std::shared_ptr<jet::ado::Recordset> LoadACCYearsList(std::vector<vb::Date>* vntYEListOut = nullptr,
                                                          bool blnIncYEDates = false,
                                                          bool blnExcludeCurYear = false,
                                                          bool blnExcludePreFirstYear = false);
    std::shared_ptr<jet::ado::Recordset> MakeYearStartDatesList(bool blnIncAllIn = false,
                                                                bool blnIncNoneIn = false);
    vb::Date GetOpeningYearLYE();
    // Writes into dtmMonthArray (indexes lngArrayBase..lngMonths, which it must
    // already cover) or, without an array, into g's report month ends.
    void CreateReportMonthEnds(vb::Date dtmStart, std::int32_t lngMonths,
                               std::vector<vb::Date>* dtmMonthArray = nullptr,
                               std::int32_t lngArrayBase = 0);
    // vntDates comes back indexed from 0 with element 0 unused.
    void CalcDepDates(std::vector<vb::Date>& vntDates, std::int32_t& lngNoOfPayments,
                      bool blnOnePaymentOnly, vb::Date dtmToday, std::int32_t& lngSimulatedPayments);
    void CalcDepDates(std::vector<vb::Date>& vntDates);

    // ---- Milk price, NVZ years and import sources
    vb::Currency MilkPriceAt(vb::Date dtmIn, float sngFatPCIn, float sngProteinPCIn,
                             bool blnResetIn = false);
    std::shared_ptr<jet::ado::Recordset> GetNVZYears();
    std::shared_ptr<jet::ado::Recordset> GetNVZManureClassification(bool bSlurryOnlyIn = false);
    std::shared_ptr<jet::ado::Recordset> XavGetImportSourceADO(bool bForDisplay = false);
    // Web addresses of the two milk-recording login pages offered beside the CDL source.
    static QString nmrLoginUrl();
    static QString cisLoginUrl();

    // ---- Grid, label and sort helpers
    // Sorts elements lbound..ubound of the array in place, ascending.
    void BubbleSortLongArray(std::vector<std::int32_t>& lngArray, std::int32_t lbound = 0,
                             std::int32_t ubound = -1);

private:
    jet::Database& db();
    QString logPath() const;
    QString stampDate(vb::Date d) const;
    QString stampTime(vb::Date d) const;

    // The open log and its last milestone (0 none, 1 started, 2 ended).
    std::unique_ptr<QFile> m_logFile;
    int m_logMilestone = 0;

    // WhereCreator's stored settings.
    bool m_wcSetUp = false;
    QString m_wcDateFrom, m_wcDateTo, m_wcNomCondition;

    // Year-end list, element 0 unused.
    std::vector<vb::Date> m_vntYEDates;

    // Milk-price cache: rows 0..n, row 0 a copy of row 1.
    std::vector<std::array<float, 7>> m_sngMilkPrices;
    std::vector<vb::Date> m_dtmMilkPriceDates;
    bool m_blnMilkPricesLoaded = false;
};

using PublicFunctionsPtr = std::shared_ptr<PublicFunctions>;
