#pragma once
// PublicFunctions: the shared helper object `pf`, one per run.  The program
// log, SQL and date text, ear-tag sort keys, fertility report windows,
// accounting years and month ends, milk prices and small grid helpers.  It reads the open data set
// and the working date through the global state object `g`.
#include "libs/shared/state/SharedEnums.h"
#include "libs/shared/state/Declarations.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QFile>

namespace forms { class Control; }
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms { class FlexGridModel; class Label; class OptionButton; }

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
    // One line of the program log "Orvex.Log" in the program folder.  A log
    // that cannot be opened or written never raises: the line is lost and
    // the caller goes on (the next line tries the log again).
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

    // ---- Parameters, the Control row and option strings
    // A null database argument means g.DBDll (and is filled with it on return).
    QString GetParameterField(const QString& strFieldIn, bool blnNumericReturn = false,
                              bool blnReturnSigned = false, const QString& strDefaultReturned = {},
                              jet::DatabasePtr* dbToUse = nullptr);
    void Add_Amend_Parameter_Field(const QString& strFieldIn, const QString& strFieldValueIn,
                                   bool blnDeleteIfBlankIn = false, bool* blnChanged = nullptr,
                                   jet::DatabasePtr* dbToUse = nullptr);
    vb::Variant GetCFField(const QString& strFieldRqdIn);
    vb::Variant GetPRCFField(const QString& strRequiredField);
    bool LockControl(const QString& strProcess, const QString& strUser, bool blnSilent = false,
                     bool blnIgnoreRPTFlag = false);
    vb::Variant UnlockControl();
    std::int32_t TranslateParamString(const QString& strParams, std::int32_t pscParam,
                                      const vb::Variant& vntRepParams = vb::Variant());
    // pscParamIn: a PARAM_STRING_COMPONENT value.
    std::int32_t GetMaximumOptionsImplemented(std::int32_t pscParamIn);
    QString DataVersionAsString(const QString& strVerNoIn);
    // pdbPrefixIn: a PDB_PREFIX value.
    QString GetPDBPrefix(std::int32_t pdbPrefixIn, bool blnOldStyle = false);
    QString VatRegNo();
    QString TaxOfficeNumber();
    QString GetUID(jet::DatabasePtr* dbToUse = nullptr);
    // Attempts at opening the Control row for writing that may fail as read-only
    // before LockControl gives up and reports it.
    static constexpr int cnstLockControlReadOnlyTries = 5;

    // ---- Sex and animal-type helpers
    QString GetSemenSex(const QString& strIn);
    QString GetSireSex(const QString& strIn);
    QString GetSteerSex(const QString& strIn, bool blnSilent = false);
    QString GetDamSex(const QString& strIn);
    QString GetLact0Sex(const QString& strIn);
    bool IsAniSexFemale(const QString& sLSIDType, const QString& sSex);
    bool IsAniSexValid(const QString& sLSIDType, const QString& sSex);
    QString GetSheepSexDesc(const QString& strSexCodeIn);
    // An Empty vntSexReal / vntSexExclude stands for a missing argument.
    void LoadSex(jet::RecordsetPtr& rsOut, const QString& strType,
                 const vb::Variant& vntSexReal = vb::Variant(), bool blnBirthTypes = false,
                 const vb::Variant& vntSexExclude = vb::Variant(), bool blnExcludeDead = false,
                 bool blnIncludeSexAT = false, bool blnExcludeSexATWhere = false,
                 bool bIncHistoric = false);
    QString GetRealSex(std::int32_t lngLSIDNoIn);
    bool IsAniTypeDiary(const QString& strAniTypeIn);
    bool IsBovTypeDairy(const QString& strAniTypeIn);
    QString GetFirstEnterpriseType(const QString& strLSTypeIn, bool blnDiaryEnterprise = false,
                                   bool blnDairyEnterprise = false);
    bool AnimalChanged(std::int32_t lThisLSIDNo, const QString& sThisLSIDType,
                       std::int32_t lCheckLSIDNo, const QString& sCheckLSIDType);
    bool ThisOrNextAnimal(std::int32_t lThisLSIDNo, const QString& sThisLSIDType,
                          std::int32_t lCheckLSIDNo, const QString& sCheckLSIDType);

    // ---- Breed codes
    QString BreedShortCodeField();
    void LoadBreeds(jet::RecordsetPtr& rsOut, const QString& strType);
    void NMRAddBreedCodes(vb::Dictionary& dicBreeds, bool blnAddDefault = true);
    void LoadBreedDictionary(vb::DictionaryPtr& dicBreeds, const QString& strLSIDType,
                             bool bAddOnDesc = false);
    QString CalculateBreedCode(vb::Dictionary& dicBreeds, const QString& sBreedCodeToCheck = {},
                               const QString& sBreedDescToCheck = {},
                               std::int32_t lNMRCodeToCheck = -1, double dBreedPercentage = 100.0,
                               bool* bCreateCrossBreed = nullptr);
    QString SelectAnimalBreed(const QString& sBreedCode, std::int32_t lBreedNMR,
                              const QString& sSecondaryBreed);
    QString GetAnimalBreedCode(const QString& sBreeds, const QString& sBreedPercentage = {},
                               const QString& sBreedSire = {}, double* dBreedPercentOut = nullptr);
    // Reset (bReset), feed one breed line, or read the accumulated breed back
    // (bReturnValues: the text, number and percentage arguments are written).
    void ProcessAnimalBreed(std::int32_t lAnimalID, QString& sBreed, QString& sBreedName,
                            double& dBreedPercent, const QString& sSireBreed, QString& sNotifyCode,
                            std::int32_t& lNMRNo, std::int32_t& lGestMod, bool bReturnValues = false,
                            bool bReset = false);

    // ---- Grid, label and sort helpers
    // The grid members work on the flex grid's model; the hierarchical grid is the same model.
    void DoCellAlignment(forms::FlexGridModel& GridIn, std::int32_t lngColIn = -1, std::int32_t lngColTo = -1,
                         std::int32_t lngRowIn = -1, std::int32_t lngRowTo = -1, std::int32_t lngAlignmentIn = -1,
                         std::int32_t lngCellAlignmentRowIn = -1);
    void DoCellAlignmentHGrid(forms::FlexGridModel& msgHIn, std::int32_t lngColIn = -1, std::int32_t lngColTo = -1,
                              std::int32_t lngRowIn = -1, std::int32_t lngRowTo = -1,
                              std::int32_t lngAlignmentIn = -1);
    void SetNoRecordsGrid(forms::FlexGridModel& mshGridIn, long ccLineColourIn = 0,
                          bool blnResetBackColourIn = false, const QString& strNoRecsMsgIn = {});
    void ResetFlexGridForData(forms::FlexGridModel& flexReportIn, bool blnRedrawGrid = true, bool bAllRows = false,
                              bool bResetText = false);
    // Raises 23245 for a control that is not a flex grid.
    void CalcFinalColWidth(forms::Control& ctrName, std::int32_t lngCol);
    std::int32_t GetGridColumn(float XCoord, const forms::FlexGridModel& MSFlexGrid);
    std::int16_t GetOptionIndex(const std::vector<forms::OptionButton*>& opts);
    void fillLabelWithTruncate(forms::Label& oo, const QString& s, bool l = false, forms::Label* o = nullptr);
    QString ShortenNameWithInitials(const QString& s, std::int32_t l);
    QString DoPlural(std::int32_t lngInVal, const QString& strIn, bool blnSimple = false);
    void ShellSortAny(vb::Variant& vntArrayIn, bool blnDescending = false);
    // Sort from index 0 up to vntNoElements (Empty: the whole array).
    void BubbleSortStringArray(std::vector<QString>& strArray, const vb::Variant& vntNoElements = vb::Variant(),
                               bool blnDescending = false);
    void BubbleSortLongArray(std::vector<std::int32_t>& lngArray, const vb::Variant& vntNoElements = vb::Variant(),
                             bool blnDescending = false);
    vb::DictionaryPtr SortDictionary(const vb::DictionaryPtr& dicDictionary, bool bDesc = false);
    vb::DictionaryPtr DictionaryTopX(vb::DictionaryPtr& dicDictionary, std::int16_t iNumToReturn, bool btop = true);

    // ---- Animal lookups
    vb::Variant GetLSField(std::int32_t lngLSIDNoIn, const QString& strFieldRqdIn);
    // varrsIn: a recordset of Livestock rows repositioned instead of querying.
    std::int32_t GetMostAncientDam(std::int32_t lngIDIn, const jet::RecordsetPtr& varrsIn = nullptr);
    bool DoesCalvingRecordExist(std::int32_t lLSID, vb::Date dtmCalved);
    float GetLastMilkRecording(std::int32_t lngLSID = 0, vb::Date* dtmRecDateOut = nullptr);
    void LoadJohnesTestDates(std::shared_ptr<jet::ado::Recordset>& rsDates, const QString& sIncludeDates = {});
    void LoadJohnesResultsBy(std::shared_ptr<jet::ado::Recordset>& rsResultsBy);
    bool MovementsLinkedToNAID(std::int32_t lngNAIDIn);
    void LoadLSGroups(jet::RecordsetPtr& rsOut, QString& strType, bool blnLocations = false,
                      bool blnDynaset = false, const QString& strOrderClauseIn = {},
                      bool blnIncFixedHeadings = false, const QString& strSLGNosToExclude = {},
                      bool blnExcludeDiary = false, bool blnReverseSLGNoAndSLGDesc = false,
                      const QString& strSLGNosToInclude = {}, bool blnReturnRB209CropGroup = false,
                      bool blnDairyOnly = false, const QString& strSLGTypesToExclude = {});

    // ---- Stock items, locations, units and stock types
    QString GetUoMCode(std::int32_t lngUoMNoIn);
    std::int32_t GetUoMNo(const QString& strUoMCodeIn, std::int32_t lngDefaultUoMReturn = 1);
    std::int32_t GetSLGID(const QString& strSLGTypeIn, const QString& strSLGDescIn, bool blnSilent = false,
                          bool blnReturnWhereRecords = false, bool blnGroupsOnly = false);
    QString GetSLGField(std::int32_t lngIDNoIn, const QString& strSLGTypeIn, const QString& strFieldRqdIn,
                        bool blnSilent = false, bool blnMatchSLGNoOnly = false);
    std::int32_t GetDefaultStockLoc(const QString& strDSIDTypeIn, QString* strSLGDescOut = nullptr);
    std::int32_t MaxDSItemLocations(std::int32_t lngDSIDIn = 0, const QString& strDSIDTypeIn = {});
    std::int32_t NumberOfStockedItems(const QString& strDSIDTypeIn);
    // vntNotFoundOut, when passed, is set True (and no box shown) for an unknown item.
    vb::Variant GetDSField(std::int32_t lngDSIDNo, const QString& strFieldRqd, bool* vntNotFoundOut = nullptr);
    std::int32_t GetDSFixedNo(const QString& strDSFixedItemIn, const QString& strDSFixedUseIn = {},
                              bool blnSilent = false);
    // strWhereIn is a condition written by the program, never by the user.
    std::int32_t GetDSDescNo(const QString& strDSDescIn, const QString& strWhereIn = {});
    void GetDSforLS(jet::RecordsetPtr& rsOut, const QString& strType, const QString& strDSGroups = {},
                    const QString& strDSIDType = {}, const QString& vntDSFixedExclude = {},
                    bool blnWithTag = false, bool blnOnlyStocked = false, const QString& vntDSTypeExclude = {},
                    std::int32_t lngDSIDForceInclude = 0, const QString& vntDSFixedInclude = {},
                    bool blnOrderByDSDescFirst = false, bool blnEventsToCheck = false,
                    bool blnIncAddInfo1 = false, bool blnIncAddInfo2 = false, bool blnIncAddInfo3 = false,
                    bool blnOrderByDSUserRef = false);
    vb::Variant GetSTField(const QString& strSTTypeIn, const QString& strFieldRqdIn);
    void LoadStockTypes(jet::RecordsetPtr& rsOut, const QString& strOrderField, const QString& varInclude = {},
                        const QString& varExclude = {}, const QString& varUseType = {}, bool blnDynaset = false,
                        bool blnExcludeByMainParameters = false, std::int32_t lngExcludeByMainParametersLevel = 0,
                        bool blnExcludeDiaryTypes = false, std::int32_t lngSTBNo2isAllIn = 2,
                        bool blnHasMilkRecsIn = false, bool blnTBRestricted = false);

    // ---- Stock quantities, stock takes and usage records
    // Quantities per location (index 0 unused): by location alone, or with an
    // item selection by item ordinal and location.
    struct StockPerLocation {
        int dimensions = 0;
        std::vector<float> byLoc;
        std::vector<std::vector<float>> byItemLoc;
    };
    vb::Variant SH_UpdateStockQtyFlowTable(const QString& strDateToIn = {}, const QString& strDSTypeIn = {},
                                           std::int32_t lngDSIDNoIn = 0, bool blnExcludeStockTakeOnDate = false);
    float GetStockOfDeadStockItem(std::int32_t lngDSIDNoIn = 0, StockPerLocation* vntStockPerLoc = nullptr,
                                  const QString& strDateToIn = {}, const QString& strDSTypeIn = {},
                                  vb::Dictionary* vntDicStockPerItem = nullptr,
                                  bool blnExcludeStockTakeOnDate = false);
    bool DoRevenueGoodsHaveStockTake(std::int32_t lngYearOrdinalIn, bool blnIgnoreYEFlag = true);
    bool DoAllStockedDeadstockHaveStockTake(std::int32_t lngYearOrdinalIn, bool blnIgnoreYEFlag = true);
    // Several comma-separated names give an array (element 0 unused) of their values.
    vb::Variant GetUseField(std::int32_t lngUseIDIn, const QString& strFieldsRqd);
    // vntArrayOut: positions 1 to 37 (element 0 unused).
    void LoadUsageRecordToArray(const jet::RecordsetPtr& rsUsageIn, std::vector<vb::Variant>& vntArrayOut);

    // ---- Nominal codes, invoices and transfers
    std::int32_t TransferSign(const QString& strAccThisSideIn, const QString& StrAccOtherSideIn);
    bool ValidTransfer(const jet::RecordsetPtr& rsIn);
    vb::Variant GetInvField(std::int32_t lngInvIDIn, const QString& strFieldRqdIn);
    QString GetNominalField(const QString& strNomCodeIn, const QString& strFieldRqd, bool blnSilent = false);
    // An Empty vntPLGroup stands for a missing argument; sOrderByIn may hold only
    // field names, each with ASC or DESC.
    void LoadNominalCodes(jet::RecordsetPtr& rsOut, const QString& strType, bool blnAll = false,
                          bool blnNoStock = false, bool blnOnlyEmpty = false,
                          const vb::Variant& vntPLGroup = vb::Variant(), bool blnLoadByDSParams = false,
                          const QString& strStkType = {}, std::int32_t lngSTBNoFlagNeg2isAny = -2,
                          const QString& sOrderByIn = {});
    vb::Variant IsVatRateUsed(const QString& sVatCodeIn);
    QString TranslatePRCreated(const QString& s);

    // ---- Range texts tested against one number
    bool IsValueInRange(const QString& strRangeIn, const vb::Variant& vntValueIn);
    bool DoesRangeInclude(const QString& strRangeIn, float sngValue);

    // ---- Customers
    // vntNAIDs: a customer number or a comma-separated list of them (Empty: none).
    void LoadCustomers(jet::RecordsetPtr& rsOut, const QString& strType, bool blnDynaset = false,
                       const vb::Variant& vntNAIDs = vb::Variant(), const QString& strExclude = {},
                       bool blnIncAddressFields = false, bool blnIncSupplierInfo = false,
                       bool blnIncFieldsForGetParams = false, bool blnIncDispName = false,
                       bool blnSortHomeToTop = false, const QString& strUserRefPrefix = {},
                       bool blnIncHomeAlways = false, bool blnIncBankDetails = false,
                       bool blnIncContactDetails = false, bool blnIncStatementMode = false,
                       bool blnIncEmail = false, bool blnExcludeUlvor = false);
    void LoadDeliveryAddresses(jet::RecordsetPtr& rsOut, bool blnIncSupplierInfo = false,
                               bool blnIncBankDetails = false, bool blnIncContactDetails = false,
                               bool blnIncStatementMode = false, bool blnIncEmail = false);
    std::int32_t AddNewCustomer(const jet::RecordsetPtr& rsIn);
    std::int32_t GetNOTRECORDEDNAID(bool blnControlLocked = false);
    // The software maker's business name, upper case, that finds its own
    // customer row (installation setting Customers/MakerBusinessName).
    static QString MakerBusinessName();

    // ---- System utilities
    // Runs strPathName with its arguments (no shell) and waits; 53 when it cannot start.
    double ShellAndWait(const QString& strPathName, const QStringList& arguments = {}, int wsWindowStyle = 2);
    bool DriveReady(const QString& strDriveIn, bool blnSilent = false);
    void KillFile(const QString& strFileIn);
    bool Is64bitOS();
    bool IsFormLoaded(const QString& sName);
    QString whatFormsAreLoaded();
    bool Exists(const forms::Control* ctrName);
    bool cxExists();
    QString GetErrorString(std::int32_t inerror);

    // ---- Ear-tag and management-code keys in SQL
    // The table and join names must be plain names (error 5 otherwise).
    QString EarTagSortJoin(const QString& strLSTableToJoinIn = QStringLiteral("Livestock"),
                           const QString& strLSIDTypeIn = {}, bool blnDiaryStyleIn = false,
                           const QString& strLSETJoinNameIn = QStringLiteral("LSET"), std::int32_t lLSIDNo = 0,
                           bool bNoJoin = false, bool bIncludeMgtCodeSort = false);
    QString JohnesANCDBMgtCodeSortSelectQuery(const QString& sCodeTable = QStringLiteral("JohnesAN AS JA"),
                                              const QString& sCodeField = QStringLiteral("JA.JACode"));
    // vntArrayIn[column][row]: column 7 holds the names of rows 1 up.
    bool CheckFieldNameExists(const QString& strNameIn, const QString& strTypeIn, std::int32_t& lngIDNoOut,
                              std::int32_t lngIgnoreArrayLine = -1,
                              const std::vector<std::vector<vb::Variant>>* vntArrayIn = nullptr);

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

    // The breed accumulated by ProcessAnimalBreed for one animal of an import.
    struct AnimalBreedState {
        std::int32_t animalID = 0;
        QString breed, breedName, notifyCode, sireBreed;
        double percent = 0;
        std::int32_t nmrNo = 0, gestMod = 0;
        bool differentNotifyCodes = false;
    } m_animalBreed;
};

using PublicFunctionsPtr = std::shared_ptr<PublicFunctions>;
