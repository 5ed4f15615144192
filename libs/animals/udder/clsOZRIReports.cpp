// The udder-health engine: creation and release, the run's set-up, the
// monthly field map and the herd monthly details.
#include "libs/animals/udder/clsOZRIReports.h"
#include "libs/animals/udder/clsOZRIReports_CowHelpers.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QSet>

#include <mutex>

// Sets up one run of the udder-health engine and gives access to its monthly data. The report
// settings come first, because the field map and FirstCountedDay both depend on the report type
// and the number of months. Set-up of the data structure then claims the computer's run in a set
// shared by all engines of the process and guarded by one lock, and the destructor gives the claim
// back. The field map turns a field name into a position, the cow in hand keeps one text per
// position, and finished cows go into a dictionary under their LSID.
XAVORA_REGISTER_CLASS(UlvAnimals, clsOZRIReports, clsOZRIReports)

namespace {

// Computers whose working table a run holds now (by identifier).
std::mutex g_runsLock;
// Returns the set by reference, so a caller must hold g_runsLock for as long as it uses it.
QSet<QString>& RunsHeld()
{
    static QSet<QString> held;
    return held;
}

// Without the global state the identifier is empty, and the empty text then counts as one computer
// like any other.
QString ComputerId() { return ulvanimals::g ? ulvanimals::g->g_strPCID : QString(); }

} // namespace

clsOZRIReports::clsOZRIReports()
{
    // After the unused element 0 the history holds two pairs of an infection code and a dry-cow
    // therapy code, starting with the same codes as m_strCurrentINF and m_strDCTStatus.
    m_vntDryOffHistory = {QString(), QStringLiteral("COUNINF"), QStringLiteral("CODCTUNI"), QStringLiteral("COUNINF"),
                          QStringLiteral("CODCTUNI")};
    // False, false and three times -1 mean that no cure is being followed and nothing has been
    // counted yet.
    m_avntCMCure = {vb::Variant(false), vb::Variant(false), vb::Variant(-1), vb::Variant(-1), vb::Variant(-1)};
    m_avntSMCure = m_avntCMCure;
}

clsOZRIReports::~clsOZRIReports()
{
    if (m_rsHerdRecordings && m_rsHerdRecordings->State() == jet::ado::adStateOpen) {
        try {
            m_rsHerdRecordings->Close();
        } catch (...) {
            // Closing a list of dates cannot lose anything; the release goes on.
        }
    }
    // An engine that was refused the run must not remove the entry of the one that holds it, hence
    // the flag. The identifier stored at the claim is used, so a later change of the global one
    // cannot leave the entry behind.
    if (m_blnHoldsRun) {
        std::lock_guard lock(g_runsLock);
        RunsHeld().remove(m_strRunPCID);
    }
}

bool clsOZRIReports::RunInProgress()
{
    std::lock_guard lock(g_runsLock);
    return RunsHeld().contains(ComputerId());
}

void clsOZRIReports::ClaimRun()
{
    // Makes a repeated set-up on the same engine harmless: it keeps its claim instead of being
    // refused by its own entry.
    if (m_blnHoldsRun) return;
    const QString pcid = ComputerId();
    // The look-up and the insertion stay under one lock; if it were released between them, two
    // engines could both find the computer free.
    std::lock_guard lock(g_runsLock);
    if (RunsHeld().contains(pcid)) {
        throw vb::Error(ErrRunInProgress, ErrSource,
                        QStringLiteral("An udder-health report is already being worked out on this computer. "
                                       "Please wait for it to finish and try again."));
    }
    RunsHeld().insert(pcid);
    m_strRunPCID = pcid;
    m_blnHoldsRun = true;
}

void clsOZRIReports::SetReportDetail(const QString& strRptTypeIn, vb::Date dtmRecordingDate,
                                     const QString& strEnterprise, std::int32_t lngMonthsToReturn,
                                     bool blnAddAllAnimals, bool blnPredictHighSCCFromCM,
                                     bool blnCurrentLactEventsOnly,
                                     std::shared_ptr<jet::ado::Recordset>& rsADORecordingsIn, bool* bNoRecordings)
{
    m_strRptType = strRptTypeIn;
    m_dtmRecordingDate = dtmRecordingDate;
    m_strEnterprise = strEnterprise;
    m_rsRecordings = rsADORecordingsIn;
    // The recordset is shared with the caller, so the new order shows there too. A closed or null
    // one is left unsorted.
    if (m_rsRecordings && m_rsRecordings->State() == jet::ado::adStateOpen)
        m_rsRecordings->setSort(QStringLiteral("MADate ASC"));
    const bool haveRecordings = DAO_ADO_Functions().ADORecordsExistNew(m_rsRecordings);
    if (bNoRecordings) *bNoRecordings = !haveRecordings;

    m_lngMonthsToReturn = lngMonthsToReturn;
    m_blnCurrentLactEventsOnly = blnCurrentLactEventsOnly;
    m_blnPredictHighSCCFromCM = blnPredictHighSCCFromCM;
    m_blnAddAllAnimals = blnAddAllAnimals;
    // Cows passed over in an earlier set-up of this engine would otherwise turn up again in
    // PassedOverCows.
    m_vecPassedOver.clear();
    m_passingOver = OZRIPassedOverCow{};

    // Reads a setting as a whole number, or 0 when there is no parameter source. The values are
    // stored here, so a setting changed later has no effect until the next call.
    auto parameter = [](const char* name) -> std::int32_t {
        if (!ulvanimals::pf) return 0;
        const QString text = ulvanimals::pf->GetParameterField(QString::fromLatin1(name), true);
        return vb::CLng(vb::Variant(text));
    };
    m_lngSCCEarlyThresh = parameter("SCCEarlyThresh");
    m_lngSCCMainThresh = parameter("SCCMainThresh");
    m_lngDCTMainThresh = parameter("DCTMainThresh");
    m_lngDCTHeiferThresh = parameter("DCTHeiferThresh");
    m_lngDryPeriodLen = parameter("BMDryPLen");
    m_lngCMRElapse = parameter("CMRElapse");

    // Months run from 0 to N inclusive, hence one slot more than N. With N = 12 there are 13
    // slots, so m_strZeros4 has 52 characters and m_strSpaces15 has 195. A negative N gives empty
    // texts.
    const std::int32_t nSlots = std::max<std::int32_t>(m_lngMonthsToReturn + 1, 0);
    m_strZeros4 = QString(nSlots * 4, QLatin1Char('0'));
    m_strZeros10 = QString(nSlots * 10, QLatin1Char('0'));
    m_strZeros1 = QString(nSlots * 1, QLatin1Char('0'));
    m_strZeros2 = QString(nSlots * 2, QLatin1Char('0'));
    m_strSpaces4 = QString(nSlots * 4, QLatin1Char(' '));
    m_strSpaces5 = QString(nSlots * 5, QLatin1Char(' '));
    m_strZeros5 = QString(nSlots * 5, QLatin1Char('0'));
    m_strSpaces15 = QString(nSlots * 15, QLatin1Char(' '));
    m_strSpaces10 = QString(nSlots * 10, QLatin1Char(' '));
}

void clsOZRIReports::SetReportDataStructure()
{
    // Remembers whether the claim is new: when a repeated set-up fails, an engine that already
    // held the run keeps it.
    const bool claimedNow = !m_blnHoldsRun;
    // Stands outside the try block on purpose. A refusal here must not reach the handler, which
    // would remove the other engine's entry.
    ClaimRun();
    try {
        m_dicMonthlyDetails = std::make_shared<vb::Dictionary>();
        // The month template is indexed by field position, so the map has to be there before the
        // template is built.
        BuildMonthlyFieldMap();
        BuildBlankMonthTemplate();
        PrepareWorkingTable();
    } catch (...) {
        // A run that cannot start leaves the computer free for the next one.
        if (claimedNow) {
            std::lock_guard lock(g_runsLock);
            RunsHeld().remove(m_strRunPCID);
            m_blnHoldsRun = false;
        }
        throw;
    }
}

vb::Date clsOZRIReports::MonthEnd(std::int32_t lngMonth) const
{
    // A month outside the stored slots, such as N + 1 for "before the window", gives an unset date
    // instead of reading past the end.
    if (lngMonth < 0 || lngMonth >= std::int32_t(m_adtmMonthEnds.size())) return vb::Date();
    return m_adtmMonthEnds[std::size_t(lngMonth)];
}

vb::Date clsOZRIReports::FirstCountedDay() const
{
    // A row before every month end falls after the last month (n + 1), where
    // neither a recording, an absent recording nor a dry-period outcome marks
    // the cow as having data; off the farm, her closing walk adds no absent
    // recording either.  The herd summary keeps every cow, but of such a cow
    // its figures read nothing but her services (PassOverEvent): her other
    // months' figures count only a cow in the herd, in milk or at the
    // recording, and her departure took her out of all three from the last
    // month on (the last month itself is read by no figure).
    const bool summary = m_strRptType == QLatin1String("HDSUM");
    // Keeping all animals switches the limit off except for HDSUM, which goes on to work out a
    // day. A type outside the list gets an unset date whatever the flag says.
    if ((m_blnAddAllAnimals && !summary) ||
        !ozri::IsType(m_strRptType, {"HPSCC", "HPMA", "ISCC", "MCPS", "UHAL", "DOLR", "HDSUM"}))
        return vb::Date();
    vb::Date first;
    for (std::int32_t i = 0; i <= m_lngMonthsToReturn; ++i) {
        const vb::Date end = MonthEnd(i);
        // One undated month makes the whole answer unset, so no cow is judged against an
        // incomplete window.
        if (!ozri::IsSet(end)) return vb::Date();
        // Takes the earliest day without relying on the order of the slots: month ends of 31
        // March, 28 February and 31 January give 31 January.
        if (!ozri::IsSet(first) || ozri::DayNo(end) < ozri::DayNo(first)) first = end;
    }
    return first;
}

// ---- Monthly fields -------------------------------------------------------

QStringList clsOZRIReports::MonthlyFieldNames(const QString& strRptType)
{
    // These three fields open the map of every report type, at positions 1 to 3; an unknown type
    // gets nothing more. The order of the names fixes their positions, so inserting one moves
    // those after it.
    QStringList names{QStringLiteral("RecordingDate"), QStringLiteral("CurrentStatus"), QStringLiteral("CowInHerd")};
    // Names are split at spaces and adjacent literals are joined, so a literal that continues on
    // the next line must end in a space. Without it "SCCOver200" and "ThirtyDay" would become one
    // name.
    auto add = [&names](const char* list) {
        names += QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    if (strRptType == QLatin1String("HPSCC")) {
        add("CalvedDate CowInMilk CurrentINF CurrentLIMI CurrentDP CurrentDPSuccess DiM LactationNo SCCOver200 "
            "ThirtyDay");
    } else if (strRptType == QLatin1String("HPMA")) {
        add("CalvedDate Calved CI CM CMCowAffected CMCowCase CMCowCaseD CMCowCaseDR CMCowCaseLR CMMild CMModerate "
            "CMSevere CMToxic CMUnknown CMCure CMD CMDR CMLR CMRCure CowInMilk CurrentINF CurrentDP DaysAtRisk "
            "DaysAtRiskOverall DaysInHerd DaysInMilk DaysInPeriod DiM DryDays LactationNo SM SMCowCase SMCowCaseDR "
            "SMCowCaseLR SMCure SMDR SMLR SMRCure ThirtyDay");
    } else if (strRptType == QLatin1String("ISCC")) {
        add("AbsentCountLact CalvingINF CMCowCasesToDate CMLastDate CowInMilk CurrentCellCount CurrentINF "
            "CurrentRecording CurrentYield DiM LactationNo LameDate MastitisInSevenDays PreviousINF "
            "SCCOver200CountLact");
    } else if (strRptType == QLatin1String("MCPS")) {
        add("CalvedDate CMCasesToDate CowInMilk CurrentCellCount CurrentFat CurrentINF CurrentProtein CurrentYield "
            "DiM DryDate FatToDate LactationNo LameDate PDDate PDResult MastitisInSevenDays ProteinToDate "
            "YieldToDate");
    } else if (strRptType == QLatin1String("UHAL")) {
        add("AbsentCountLact CalvingINF CMCasesToDate CMQuartersAffected CowInMilk CurrentCellCount CurrentINF "
            "CurrentRecording CurrentYield DiM EstDryDate LactationNo LameDate MastitisInSevenDays PDResult "
            "PreviousINF SCCOver200CountLact");
    } else if (strRptType == QLatin1String("DOLR")) {
        add("CMLastDate CurrentCellCount CurrentDCT EstDryDate LactationNo");
    } else if (strRptType == QLatin1String("HDSUM")) {
        add("Calved CalvedDate CI CM CMCowAffected CMCowCase CMCowCaseD CMCowCaseDR CMCowCaseLR CMCowFatal "
            "CMCowMild CMCowModerate CMCowSevere CMCowToxic CMCowUnknown CMD CMDR CMLR CowInHerdAtRec CowInMilk "
            "CowInMilkAtRec CurrentCellCount CurrentDP CurrentFat CurrentINF CurrentLIMI CurrentProtein "
            "CurrentYield DaysInHerd DryDays DiM FirstServeDate ImplantDate LactationNo LastComplete305LactNo "
            "LastComplete305Yield LastFullLactDiM LastServeDate NoServes PDDate PDResult PregnancyDate "
            "PrevCellCount PrevSCCThresh SCCOver200 ServeDate ThirtyDay ThisSCCThresh YieldToDate DueDate "
            "MastitisDaysAtRisk DaysAtRisk DaysAtRiskOverall DaysAtRiskDry DaysAtRiskLactation");
    }
    return names;
}

void clsOZRIReports::BuildMonthlyFieldMap()
{
    m_dicMDMap = std::make_shared<vb::Dictionary>();
    m_mapFieldPos.clear();
    m_mapFieldSlot.clear();
    // Remembered slots hold positions of the previous map and would send values to the wrong field
    // under a new report type.
    m_aSlotMemo.fill(SlotMemo{});
    for (const QString& name : MonthlyFieldNames(m_strRptType)) {
        // Counts from 1, leaving element 0 unused. For DOLR, CMLastDate gets position 4 and
        // LactationNo position 8.
        const std::int32_t pos = std::int32_t(m_dicMDMap->Count()) + 1;
        m_dicMDMap->Add(vb::Variant(name), vb::Variant(pos));
        m_mapFieldPos.insert(name, pos);
        m_mapFieldSlot.insert(name, {pos, FieldWidth(name)});
    }
}

// Stores a copy of the texts, element 0 included, so that array index and map position stay equal
// and the working copy can be reused for the next cow.
void clsOZRIReports::AddCowToMonthlyDetails()
{
    vb::VariantArray months;
    months.reserve(m_vntCowMonths.size());
    for (const QString& text : m_vntCowMonths) months.emplace_back(text);
    m_dicMonthlyDetails->Add(vb::Variant(m_lngLSID), vb::Variant(std::move(months)));
}

// Reverses AddCowToMonthlyDetails, with an empty element becoming an empty text. The result is a
// separate copy, so changes to it must be stored back to take effect.
std::vector<QString> clsOZRIReports::StoredCowMonths(const vb::Variant& vntMonths)
{
    std::vector<QString> out;
    const vb::VariantArray& arr = vntMonths.ArrayRef();
    out.reserve(arr.size());
    for (const vb::Variant& v : arr) out.push_back(v.IsEmpty() ? QString() : vb::CStr(v));
    return out;
}

QString clsOZRIReports::CowMonthSlot(const QString& strField, std::int32_t lngMonth) const
{
    const std::int32_t pos = FieldPos(strField);
    const std::int32_t w = FieldWidth(strField);
    if (pos <= 0 || w <= 0 || lngMonth < 0 || lngMonth > m_lngMonthsToReturn) return QString();
    // Before a cow's months have been laid out the array can be shorter than the map, and the
    // answer is then an empty text.
    if (std::size_t(pos) >= m_vntCowMonths.size()) return QString();
    // Month 0 stands first, so a field of width 5 has month 2 in the five characters from offset
    // 10.
    return m_vntCowMonths[std::size_t(pos)].mid(lngMonth * w, w);
}
