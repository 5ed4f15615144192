// The entry of the Johne's report data: hands the call to one report run and
// passes its results back.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/johnes/JohnesReport.h"

#include "libs/animals/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Error.h"

// One call builds a parameter set, runs a single johnes::Report over it and passes the results to
// the optional pointers of the caller. The output recordset and the two arrays go straight into
// the report by reference, while status, colours, rejected lines and test date pass through
// locals. A guard object copies those locals out when the function ends, whether it returns or
// throws.
void CAniHandling::GetJohnesData(std::shared_ptr<jet::ado::Recordset>& rsJohnesTests, JohnesArray& vntJohnesData1,
                                 JohnesArray& vntJohnesData2, const QString& sAniQuery, std::int32_t lLSIDNo,
                                 const QString& sEnterprise, const QString& sDateFrom, const QString& sDateTo,
                                 bool bLastResultOnly, bool bCurrentResult, QString* sCurrentStatus,
                                 vb::DictionaryPtr* dicGraphColours, std::int32_t* lNoMonthsToShow,
                                 bool bOnFarmAtDateTo, bool bHasCalved, JohnesReports jrReportType,
                                 vb::DictionaryPtr* dicRejectedAnimals, const QString& sOZRIProgType,
                                 vb::Date* dtmTestDateOut)
{
    // Local copies of the shared pointers keep both objects alive for the whole run, even if the
    // globals are replaced meanwhile.
    const std::shared_ptr<Declarations> state = ulvanimals::g;
    const std::shared_ptr<PublicFunctions> functions = ulvanimals::pf;
    if (!state || !state->DBDll || !functions) vb::Raise(91, QStringLiteral("CAniHandling.GetJohnesData"));
    if (lNoMonthsToShow) *lNoMonthsToShow = 16;
    johnes::Params params;
    params.aniQuery = sAniQuery;
    params.lsid = lLSIDNo;
    params.enterprise = sEnterprise;
    params.dateFrom = sDateFrom;
    params.dateTo = sDateTo;
    params.lastResultOnly = bLastResultOnly;
    params.currentResult = bCurrentResult;
    params.onFarmAtDateTo = bOnFarmAtDateTo;
    params.hasCalved = bHasCalved;
    params.mode = jrReportType;
    params.progType = sOZRIProgType;
    QString status;
    // Starts from the caller's dictionary when there is one. The run may create one where the
    // pointer is null, so the pointer itself is handed back later.
    vb::DictionaryPtr rejected = dicRejectedAnimals ? *dicRejectedAnimals : nullptr;
    vb::DictionaryPtr colours;
    vb::Date testDate;
    // The report is given references to status and rejected, so both are declared before it and
    // outlive it. The parameters are moved in and must not be read here afterwards.
    johnes::Report report(*this, *state, *functions, std::move(params), rsJohnesTests, vntJohnesData1, vntJohnesData2,
                          status, rejected);
    struct HandBack {
        QString& status;
        vb::DictionaryPtr& colours;
        vb::DictionaryPtr& rejected;
        vb::Date& testDate;
        QString* statusOut;
        vb::DictionaryPtr* coloursOut;
        vb::DictionaryPtr* rejectedOut;
        vb::Date* testDateOut;
        // Runs on every way out, so a caller that catches an error still sees what was filled so
        // far. Being declared last, it is destroyed first, while all the locals it refers to still
        // exist.
        ~HandBack()
        {
            if (statusOut) *statusOut = status;
            // Colours are handed over only once the run has built them; before that point the
            // caller's dictionary stays in place.
            if (coloursOut && colours) *coloursOut = colours;
            if (rejectedOut) *rejectedOut = rejected;
            if (testDateOut) *testDateOut = testDate;
        }
    } handBack{status, colours, rejected, testDate, sCurrentStatus, dicGraphColours, dicRejectedAnimals, dtmTestDateOut};
    report.Run(colours, testDate);
}
