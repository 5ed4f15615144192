#pragma once
// The global state object `g`: one per run, created by the program and handed
// to every library through Identify::Setg.  It carries the open data set's
// handles, the program's identity, the working date, option strings and module
// levels, code lists, shared dictionaries and the screens' last choices.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Connection.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class clsCustomerFunctions;
class clsOutlookFunctions;
class p_DataDefinition;

// An object member that is made empty on its first read while it holds
// nothing: a caller clears it by assigning nullptr, the next reader gets a new
// empty object.
template <class T>
class AutoNew {
public:
    AutoNew() = default;
    AutoNew(std::shared_ptr<T> p) : m_p(std::move(p)) {}
    AutoNew& operator=(std::shared_ptr<T> p) { m_p = std::move(p); return *this; }
    AutoNew& operator=(std::nullptr_t) { m_p.reset(); return *this; }
    T* operator->() { return get().get(); }
    T& operator*() { return *get(); }
    const std::shared_ptr<T>& get() {
        if (!m_p) m_p = std::make_shared<T>();
        return m_p;
    }
    operator std::shared_ptr<T>() { return get(); }
    // Whether an object is held now (does not create one).
    bool isSet() const { return static_cast<bool>(m_p); }

private:
    std::shared_ptr<T> m_p;
};

// The regular-expression object the range criteria use (Pattern, IgnoreCase, Test).
class RegExp : public vb::Object {
public:
    QString Pattern;
    bool IgnoreCase = false;
    bool Global = false;
    bool Test(const QString& text) const;
};

class Declarations : public vb::Object {
public:
    Declarations();
    ~Declarations() override;
    Declarations(const Declarations&) = delete;
    Declarations& operator=(const Declarations&) = delete;

    // ---- Database handles and the computer's identity
    std::shared_ptr<jet::Workspace> WSDll;
    jet::DatabasePtr DBDll;
    std::shared_ptr<jet::ado::Connection> ADOcnDll;
    QString g_strPCID;
    // Template of the connection string: the opener puts the data-set path in
    // place of "%" and the data-set password in place of "^".
    QString g_cnstConectionStr;

    // ---- Program identity, flavour and installation
    QString g_strProgName;
    QString g_strProgVerNo;
    // Writing the flavour sets the matching flavour flag (never clears one).
    std::int16_t g_ProgConFlag() const { return m_progConFlag; }
    void g_ProgConFlag(std::int16_t flavour);
    std::int16_t conOrvex = 0, conPemble = 0, conXavora = 0, conTrasco = 0, conSarrow = 0,
                 conOZRIM = 0, conFNCM = 0, conQNB = 0, conOrvexMods = 0, conTOVIK = 0,
                 conMERIVO = 0;
    vb::Variant g_cnstREF_DATA;
    QString MY_USER_NO;
    vb::Variant ULVHQ_USER_NO;
    vb::Variant ULVHQ_EADDRESS;
    vb::Variant ULV_LOOK_FOR_ORVEX_UPDATE;
    QString g_strSupportCode;
    bool g_blnUlvorOfficeUser = false;
    bool g_bTestTransmit = false;
    bool g_blnAR2Installed = false;
    bool g_blnRunGreyMode = false;
    bool g_blnSplitLoad = false;
    bool g_blnReLoad = false;
    bool g_blnUpdate = false;
    std::int32_t g_lngBackFromUpdate = 0;
    bool g_DisableUpdateTimer = false;
    bool g_AutoUpdateAvailable = false;
    bool g_blnUSBUpdates = false;
    bool g_blnAutoRunDataSet = false;
    QString g_strAutoRunMode;
    bool g_blnNoReloadOnClosedown = false;
    bool g_blnNoPwdRqd = false;
    bool g_bIsFileDataValid = false;
    QString g_sIsFileDataInValidReason;
    vb::Variant g_blnUpdateFileData;
    std::int32_t g_lngNoInternalBackups = 20;

    // ---- The open data set
    // The open data set's bare name, without ".VDF".
    QString g_strCurrentDataSet;
    QString g_strCurrentDataSetName;
    QString strLastDataSet;
    QString g_strDataVerNo;
    QString g_strLastModifiedTime;
    QString g_strLastModifiedTimeTemp;
    bool g_blnDemo = false;
    QString strCompName;
    QString g_strHomeCountry;
    std::int32_t g_lngHomeNAID = 0;
    std::int32_t g_lngVATNAID = 0;
    std::int32_t g_lngEffectiveUserNAID = 0;
    bool g_bOrganic = false;
    bool g_blnNoLStock = false;
    bool g_blnNoAnis = false;
    bool g_NoFertility = false;
    bool g_bAlwaysShowDataName = false;
    std::int32_t g_lngNextACCHash = 0;
    std::int32_t g_lngPRNRGroup = 0, g_lngLMNRGroup = 0, g_lngBDayNRGroup = 0;
    jet::RecordsetPtr g_rsControl;
    jet::RecordsetPtr g_rsSchedule;
    jet::RecordsetPtr g_rsRecordingsByEnterprise;
    QString g_sPrimaryEnterprise, g_sSecondaryEnterprise;
    QString g_sMerivoAnimalType;
    bool g_bMerivoUseKeep = false;

    // ---- Working date, year ends and report month ends
    vb::Date g_dtmToday;
    vb::Date g_dtmTodayTemp;
    vb::Date g_dtmFieldAvPriceStartDateCost;
    vb::Date g_dtmFieldAvPriceStartDateRevenue;
    vb::Date g_dtmLastYE, g_dtmThisYE;
    vb::Variant g_dtmPOTranDate;
    vb::Date g_dtmAniRepStart;
    QString g_strSeasonalQuarter;
    QString g_strCalendarQuarter;
    std::int32_t cnstDaysOnFarmMonthsToReturn = 72;
    AutoNew<vb::Dictionary> g_dicDaysOnFarm;

    // Index 0..73; other indices are ignored (set) or read as date zero (get).
    void SetReportMonthEnd(std::int32_t lElement, vb::Date dtmDate);
    vb::Date GetReportMonthEnd(std::int32_t lElement) const;

    // ---- Option strings and module levels
    vb::Variant g_strOptionsImplemented;
    QString g_strOptionsAllowed;
    QString g_strOptionsProgramMax;
    QString g_strOptionsDataMax;

    std::int16_t g_intACCLevel = 0, g_intBMLevel = 0, g_intHMLevel = 0, g_intFMLevel = 0,
                 g_intSMLevel = 0, g_intBULevel = 0, g_intHMPL = 0, g_intMMLevel = 0,
                 g_intQMLevel = 0, g_intPocketFMLevel = 0, g_intPocketBMLevel = 0,
                 g_intPocketSMLevel = 0, g_intPocketDSLevel = 0, g_intBMAR = 0, g_intSMAR = 0,
                 g_intFMAR = 0, g_intLMLevel = 0, g_intDBLevel = 0, g_intMedBookLevel = 0,
                 g_intOZRIReports = 0, g_intMoveBookLevel = 0, g_intXavLevel = 0,
                 g_intMerivoLevel = 0, g_intFMDataLink = 0;
    bool g_blnPR = false, g_blnAOChq = false, g_blnAOInv = false, g_blnAOSO = false,
         g_blnAOPO = false, g_blnAR = false, g_blnTRF = false, g_blnBACS = false,
         g_blnEWS = false, g_blnEID = false, g_blnBCMSEMail = false, g_blnHMMROInput = false,
         g_blnIACSE = false, g_blnUDE = false, g_blnRPT = false, g_blnHUKI = false,
         g_blnOrderProcessing = false, g_blnCD = false, g_blnFertAnalysis = false,
         g_blnStockControl = false, g_blnQuotaFeed = false, g_blnHMMROOutput = false,
         g_blnCTSWS = false, g_blnDD = false, g_blnRetailSales = false;

    // ---- Units, formats and display
    QString g_strCurSymbol;
    QString g_strPRCurSymbol;
    QString strCurFormat;
    QString strQtyFormat;
    bool g_blnDaysView = false;
    float g_sngMonthsFactor = 0;
    std::int32_t g_lngTR_AgeOverVCRemoved = 0;   // age limit in months of the slaughter-age columns; a calling program sets it
    bool g_blnAcresView = false;
    float g_sngAcresFactor = 0;
    float g_sngFAUnitsPerKg = 0;
    bool g_blnCDListView = false;
    std::uint32_t colHighlightBackColour = 0;
    std::uint32_t colHighlightForeColour = 0;
    std::int32_t g_lngScrollBarSize = 0;
    std::int32_t g_lngMaxPrintPortrait = 0;
    vb::Variant g_cnstPrintHH;
    QString g_strRotatePieLocation;
    bool g_blnBColours = false;
    QString g_strLedgerName;
    QString g_strCDName;
    QString g_strCDJobText;
    std::int32_t g_lngETagLength = 0;
    bool g_blnNoETagValidation = false;

    // ---- Code lists and patterns
    vb::Variant g_cnstValidCustTypes;
    vb::Variant g_cnstValidLSTypes;
    vb::Variant g_cnstValidAniLSTypes;
    vb::Variant g_cnstAllValidNoms;
    vb::Variant g_cnstValidNoms;
    vb::Variant g_cnstValidPays;
    vb::Variant g_cnstValidLSPurchEvents;
    vb::Variant g_cnstFeedTypeHolder;
    QString g_CurrentLSSelections;
    vb::Variant g_cnstInvalidFileNameChars;
    vb::Variant g_cnstANY;
    vb::Variant g_cnstTempCusDateDesc;
    bool g_cnstblnAllowEstimate = true;
    AutoNew<RegExp> AnyAll;

    // ---- Analysis results and shared dictionaries
    std::shared_ptr<jet::ado::Recordset> g_rsFertilityData;
    AutoNew<vb::Dictionary> g_dicNotSeenBulling, g_dicNotServed, g_dicReturnList, g_dicDueForPD,
        g_dicDueToDryByDue, g_dicDueToDryByCalved, g_dicDueToCalve, g_dicAssumedPDPlus,
        g_dicNotInCalf, g_dicCalved, g_dicDue, g_dicVetActionRequired, g_dicEventAfterPDPlus;
    AutoNew<vb::Dictionary> g_dicFemaleBovines;
    AutoNew<vb::Dictionary> g_dicPredictDue;
    AutoNew<vb::Dictionary> g_dicGest;
    AutoNew<vb::Dictionary> g_dicOestrus;
    AutoNew<vb::Dictionary> g_dicSheepSex;
    AutoNew<vb::Dictionary> g_dicFertDefDays;
    AutoNew<vb::Dictionary> g_dicDrillDownData;
    AutoNew<vb::Dictionary> g_dicControlLocked;
    bool g_bRunUpdateVetActionRequired = false;

    // ---- Screen state of the program
    QString strLastForm;
    QString strParentForm;
    QString g_strLastAmendedItem;
    QString g_strExtraText;
    QString g_strResponse;
    QString g_strSysEntryRunFrom;
    bool blnIgnoreClick = false;
    AutoNew<vb::Collection> ValidationObjList;
    QString strCurValidationList;
    vb::Variant g_lngLockedWindow;
    std::int32_t g_CurLhWnd = 0;
    bool bDisableParentDiscovery = false;
    std::int32_t g_IntroOldMessageHandler = 0, g_SelIntroOldMessageHandler = 0,
                 g_PRIntroOldMessageHandler = 0, g_LMIntroOldMessageHandler = 0;
    bool g_blnIntroFormIsActive = false, g_blnPRIntroFormIsActive = false,
         g_blnLMIntroFormIsActive = false;
    bool g_blnConfigScreen = false;
    bool g_blnSchUp = false;
    bool g_blnStatsUp = false;
    bool g_blnStockTakeSuccess = false;
    vb::Variant g_vntVetNoteToPrint;
    bool g_blnHUKIListLoaded = false;
    std::int16_t g_iAnisInGroupA = 0, g_iAnisInGroupB = 0, g_iAnisInGroupC = 0;
    bool g_blnPRSchUp = false, g_blnLMSchUp = false, g_blnCDCustomerUp = false,
         g_blnAPCancelled = false, g_blnStockPurchComplete = false,
         g_blnInvoiceBuildComplete = false;
    QString g_strInvoiceBuildCompleteType;

    // ---- Choices last made on the program's screens
    QString g_LastReportArea, g_LastReportGroup, g_LastReport, g_LastRptDetail,
        g_LastRptDetail2, g_LastRptParamOne, g_LastRptParamTwo;
    vb::Date g_LastRptdtpFrom, g_LastRptdtpTo, g_LastRptdtpExtra;
    QString g_LastRptText, g_LastActionArea, g_LastActionText, g_LastActParamOne,
        g_LastActParamTwo;
    vb::Date g_LastActdtpFrom, g_LastActdtpTo, g_LastActdtpExtra;
    QString g_LastActText, g_LastBUUsed;
    std::int32_t g_lngLastSeason = 0;
    QString g_strLastArea, g_strLastEnterprise;
    QString g_LastAction;
    vb::Date g_LastActionDate, g_dtmLastRepStart, g_dtmLastRepEnd;
    QString g_LastCDParamOne, g_LastCDParamTwo;
    vb::Date g_LastCDdtpFrom, g_LastCDdtpTo;
    QString g_LastCDText, g_strLastCDArea, g_LastCDReportArea;

    // ---- Processing switches
    bool g_blnGenerateSysRecs = false;
    bool g_blnAutoUpStats = false;
    bool g_blnAutoDepreciate = false;
    bool g_blnAutoForecast = false;
    bool g_blnCDLExport = false;
    bool g_blnGenusExport = false;

    // ---- Helper objects
    std::shared_ptr<clsCustomerFunctions> C_customerFunctions;
    std::shared_ptr<clsOutlookFunctions> C_OutlookFunctions;
    std::shared_ptr<p_DataDefinition> c_DataDefinition;

    // ---- Members that nothing sets
    std::int32_t g_lngDryDays = 0, g_lngCalvingIndex = 0;
    vb::Date g_dtmLastRecordingDate;
    std::int32_t g_lngMM_AgeOverVCRemoved = 0;
    std::int32_t g_lngLevelCount = 0, g_lngNextLMHash = 0, lngCurACCHash = 0, lngNoInBatch = 0,
                 g_lngYearIndex = 0, g_lngDUZNoahGroup = 0;
    QString g_strFNCDBPath, g_strFNCDBFile, g_sEIDPrefix;

    void test() {}

private:
    std::int16_t m_progConFlag = 0;
    std::array<vb::Date, 74> m_reportMonthEnds{};
};

using DeclarationsPtr = std::shared_ptr<Declarations>;
