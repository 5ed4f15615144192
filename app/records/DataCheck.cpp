// The data check and repair ("Check & Reset"): the chosen steps over the whole
// open data set, in their fixed order, under the Control row lock, with the
// progress window showing how far the run has come.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/MovementErrorCheck.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/DataCheck.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One selectable step: the code is what strSteps holds between its bars, and the text is what the
// progress window shows while the step runs.
struct DataCheckStep {
    const char* code;
    const char* text;
};

// The steps in the order they run, with the progress text of each.
const DataCheckStep kDataCheckSteps[] = {
    {"IV", "Checking Invoice Values....."},
    {"PV", "Checking Payment Values....."},
    {"II", "Checking Invoice Integrity....."},
    {"GU", "Checking Group Usage....."},
    {"SI", "Re-Valuing Stock Items....."},
    {"AM", "Cross Checking Individual Animal Movements....."},
    {"AG", "Cross Checking Individual Animal Genealogy....."},
    {"GF", "Checking Group File Structure....."},
    {"RD", "Recalculating Depreciation as Required....."},
    {"OP", "Checking for Orphan Payments....."},
};

// Second line of the warnings from DataCheckWarn, for findings that the run reports but leaves as
// they are.
const QString kDataCheckCannotRepair = QStringLiteral("Check/Reset Unable to Repair - Please contact Ulvor!");

// The rows of a list, its count made complete.
long DataCheckCount(const jet::RecordsetPtr& rs)
{
    // MoveLast on an empty recordset raises an error, so a null pointer or a list standing at EOF
    // is answered with 0 first.
    if (!rs || rs->EOF_()) return 0;
    // RecordCount covers the rows visited so far, so going to the last row completes it. MoveFirst
    // then leaves the list on its first row, which the loops over documents and stock items rely
    // on, as they start without a MoveFirst of their own.
    rs->MoveLast();
    rs->MoveFirst();
    return rs->RecordCount();
}

// The same count for the in-memory ADO lists, here the year-end dates; it too leaves the list on
// its first row.
long DataCheckCount(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    if (!rs || rs->EOF_()) return 0;
    rs->MoveLast();
    rs->MoveFirst();
    return rs->RecordCount();
}

// At least 1.5 seconds since the tick noted, so that the step is seen.
void DataCheckHold(const QElapsedTimer& started)
{
    // Ends at 1500 ms or after 9999999 polls, whichever comes first. The event processing keeps
    // the progress window painted while waiting.
    for (long polls = 0; polls < 9999999 && started.elapsed() < 1500; ++polls) QCoreApplication::processEvents();
}

// Keeps the position of the run and passes it to the progress window. The window exists between
// Start and Close, so Action, Advance, Set, Overall and Finish need Start to have been called,
// while Window and Close also work without it.
class DataCheckRun {
public:
    explicit DataCheckRun(forms::Form* owner) : m_owner(owner) {}

    void Start(const QString& firstText, double max)
    {
        m_max = max;
        frmCheckResetProgArgs args;
        args.strTitle = QStringLiteral("Check and Reset");
        args.strAction = firstText;
        args.dblBarMax = max;
        args.strAnimation = ulvshared::AppPath() + xavora::g->g_strRotatePieLocation;
        m_progress = std::make_unique<CheckResetProgress>(args, m_owner);
        m_progress->Overall(QStringLiteral("Overall Progress (0%)"));
        // Lets the new window paint before the first long database step blocks the event loop.
        QCoreApplication::processEvents();
    }
    // The run keeps ownership; the pointer is null before Start and after Close.
    CheckResetProgress* Window() const { return m_progress.get(); }
    void Action(const QString& text)
    {
        m_progress->Action(text);
        Overall();
    }
    // Moves the bar on by the given units, stopping at the maximum, then refreshes the text and
    // the percentage. With a maximum of 404 and a value of 400, an advance of 10 ends at 404.
    void Advance(double units, const QString& text)
    {
        m_value = std::min(m_max, m_value + units);
        m_progress->Bar(m_value);
        Action(text);
    }
    // Puts the bar at an absolute position without touching the percentage; the callers follow it
    // with Action, which does that.
    void Set(double value)
    {
        m_value = value;
        m_progress->Bar(m_value);
    }
    void Overall()
    {
        // A maximum of 0 counts as finished, which avoids dividing by zero. Otherwise 101 of 404
        // units shows as 25%.
        const double share = m_max > 0 ? m_value / m_max * 100.0 : 100.0;
        m_progress->Overall(QStringLiteral("Overall Progress (%1%)").arg(std::nearbyint(share), 0, 'f', 0));
    }
    void Finish()
    {
        // The group usage step is handed the window itself, so the bar may stand further on than
        // m_value; starting from the higher of the two keeps it from jumping back.
        m_value = std::max(m_value, m_progress->BarValue());
        // Fills the rest in single units, so that steps left out, whose units are still in the
        // maximum, do not leave the bar short of 100%.
        while (m_value < m_max) {
            m_value = std::min(m_max, m_value + 1);
            m_progress->Bar(m_value);
            Overall();
        }
    }
    void Close()
    {
        // Also called from the error path, where the failure may have come before Start, so a
        // missing window is accepted.
        if (m_progress) m_progress->Close();
        m_progress.reset();
    }

private:
    forms::Form* m_owner;
    // Null until Start and again after Close.
    std::unique_ptr<CheckResetProgress> m_progress;
    double m_value = 0;
    double m_max = 1;
};

// Rounds a money column to two decimals where it holds a value.
void DataCheckTidyMoney(jet::Database& db, const QString& table, const QString& field)
{
    // Format gives text with two decimals, which the engine converts back to the column's type
    // when storing, so 12.346 becomes 12.35. Table and field names go into the SQL as they are, so
    // callers must pass fixed names.
    db.Execute(QStringLiteral("UPDATE %1 SET %2 = Format(%2, '0.00') WHERE %2 IS NOT NULL").arg(table, field));
}

// The payment rows, grouped by PayID, that meet the condition.
bool DataCheckAnyPayments(jet::Database& db, const QString& condition)
{
    // The condition is placed straight into the WHERE clause. Whether a group exists is what
    // counts here; PayID and N are not read.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT PayID, Count(PayID) AS N FROM Payments WHERE ") + condition + QStringLiteral(" GROUP BY PayID"),
        jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

// Shows the finding and the "unable to repair" line in one critical message box; the run goes on
// once the box is closed.
void DataCheckWarn(const QString& first)
{
    modResize::MsgBoxCenterOnForm(first + QLatin1Char('\r') + kDataCheckCannotRepair, forms::vbCritical,
                                  xavora::g->g_strProgName);
}

// Joins number, description and source with bars, for example "2056|text|source".
QString DataCheckErrorText(const vb::Error& e)
{
    return QString::number(e.Number()) + QLatin1Char('|') + e.Description() + QLatin1Char('|') + e.Source();
}

} // namespace

namespace Data_Handling {

// Opens the lists the steps need, sizes the progress bar from their row counts, then runs the
// chosen steps one after another. A vb::Error from any step ends the run, but what earlier steps
// have written stays, as no transaction spans the whole run.
bool CheckAndResetData(forms::Form* frmOwner, const QString& strSteps)
{
    auto& g = *xavora::g;
    std::vector<const DataCheckStep*> steps;
    // Looking for the code with a bar on both sides means "|IV|SI|" selects IV and SI, whereas
    // "IV" without bars selects nothing. Walking the table rather than strSteps keeps the fixed
    // order whatever order the caller used.
    for (const DataCheckStep& s : kDataCheckSteps)
        if (strSteps.isEmpty() || strSteps.contains(QLatin1Char('|') + QLatin1String(s.code) + QLatin1Char('|')))
            steps.push_back(&s);
    // Nothing known was chosen: answered before the lock is taken or any list is opened.
    if (steps.empty()) return true;
    // Tells whether a step is part of this run; the blocks below ask it in table order.
    const auto selected = [&](const char* code) {
        for (const DataCheckStep* s : steps)
            if (qstrcmp(s->code, code) == 0) return true;
        return false;
    };
    const auto text = [](const char* code) {
        for (const DataCheckStep& s : kDataCheckSteps)
            if (qstrcmp(s.code, code) == 0) return QString::fromLatin1(s.text);
        return QString();
    };

    bool locked = false;
    try {
        // The lock comes before any data is read. A refusal returns False without a message from
        // here, while an error raised by the attempt is shown first.
        locked = xavora::pf->LockControl(QStringLiteral("Check & Reset"), QString(), false, true);
    } catch (const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("An Error Occurred: ") + DataCheckErrorText(e), forms::vbOKOnly,
                                      g.g_strProgName);
        return false;
    }
    if (!locked) return false;

    jet::Database& db = *xavora::g_dbDataSet;
    DataCheckRun run(frmOwner);
    jet::RecordsetPtr rsDocuments, rsStocked, rsAnimals, rsMarkers, rsLines, rsPayments;
    // First line number of the invoice being checked, kept outside the try block so that the error
    // message can name it.
    std::int32_t lngCurrentInvID = 0;
    // True while the invoice loop runs; it tells the error handler that a transaction may be open
    // and which message to build.
    bool inIntegrity = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // An invoice can have several lines, so customer, date and reference together stand for
        // one document, and DISTINCT gives each document once.
        rsDocuments = db.OpenRecordset(
            QStringLiteral("SELECT DISTINCT InvNAID, InvDate, InvRef FROM Invoice WHERE InvType LIKE '[PS]'"),
            jet::dbOpenSnapshot);
        const std::shared_ptr<jet::ado::Recordset> rsYearEnds = xavora::pf->MakePreviousYearEndDatesList();
        rsStocked = db.OpenRecordset(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSStkFlag = True"),
                                     jet::dbOpenSnapshot);
        // The comma-separated type letters become a character class: "C,D" turns into CD and the
        // pattern into '[CD]*'. An empty list would give an empty class, so that part of the
        // condition is then left out.
        const QString aniTypes = vb::NzStr(g.g_cnstValidAniLSTypes).remove(QLatin1Char(','));
        QString animals = QStringLiteral("SELECT Livestock.LSIDNo FROM Livestock LEFT JOIN StockTypes ON "
                                         "Livestock.LSIDType = StockTypes.STType WHERE (Livestock.LSIDType LIKE 'B*'");
        if (!aniTypes.isEmpty())
            animals += QStringLiteral(" OR (Livestock.LSIDType LIKE '[") + aniTypes +
                       QStringLiteral("]*' AND StockTypes.STBNoFlag = True)");
        // The Null test is needed because a comparison of Null with 'R' is not true in SQL and
        // would drop animals without an indicator.
        animals += QStringLiteral(") AND (Livestock.LSDeleteInd IS NULL OR Livestock.LSDeleteInd <> 'R')");
        rsAnimals = db.OpenRecordset(animals, jet::dbOpenSnapshot);
        // Called here to have the markers for the count; the progress window does not exist yet,
        // hence the nullptr.
        Feed_Handling::LoadGroupFeedMarkersRS(QString(), QString(), rsMarkers, true, nullptr, false);

        const long documents = DataCheckCount(rsDocuments);
        // The count itself is not needed; the call leaves the list on its first row when it has
        // any.
        DataCheckCount(rsYearEnds);
        const long stocked = DataCheckCount(rsStocked);
        const long aniCount = DataCheckCount(rsAnimals);
        const long markers = DataCheckCount(rsMarkers);
        // The total covers all steps, chosen or not: a document weighs 1, a stock item 10, an
        // animal 2, a marker 1, plus 4 for the single steps. With 100 documents, 20 items, 50
        // animals and no markers that is 100 + 200 + 100 + 0 + 4 = 404.
        run.Start(text(steps.front()->code), double(documents + 10 * stocked + 2 * aniCount + markers + 4));

        if (selected("IV")) {
            QElapsedTimer started;
            started.start();
            DataCheckTidyMoney(db, QStringLiteral("Invoice"), QStringLiteral("InvNet"));
            DataCheckTidyMoney(db, QStringLiteral("Invoice"), QStringLiteral("InvVAT"));
            // The payroll table need not exist in a data set, and an UPDATE on a missing table
            // would raise an error and end the run.
            if (Shared_Functions::TempTableExists(QStringLiteral("PRUpdatedMonths"))) {
                DataCheckTidyMoney(db, QStringLiteral("PRUpdatedMonths"), QStringLiteral("PRMNICsAmnt"));
                DataCheckTidyMoney(db, QStringLiteral("PRUpdatedMonths"), QStringLiteral("PRMPAYEAmnt"));
            }
            DataCheckHold(started);
        }
        if (selected("PV")) {
            run.Set(1);
            run.Action(text("PV"));
            QElapsedTimer started;
            started.start();
            DataCheckTidyMoney(db, QStringLiteral("Payments"), QStringLiteral("PayAmnt"));
            DataCheckHold(started);
        }
        if (selected("II")) {
            // Positions 0, 1 and 2 belong to the start, the payment step and this one; the
            // documents are counted on from here.
            run.Set(2);
            run.Action(text("II"));
            inIntegrity = true;
            for (; !rsDocuments->EOF_(); rsDocuments->MoveNext()) {
                jet::RecordsetPtr document;
                const vb::Date date = vb::CDate(rsDocuments->Fields(QStringLiteral("InvDate")).Value());
                Accounts_Functions::GetInvoiceLines(document, rsLines, rsPayments,
                                                    vb::CLng(rsDocuments->Fields(QStringLiteral("InvNAID")).Value()),
                                                    vb::Format(vb::Variant(date), QStringLiteral("dd/mm/yyyy")),
                                                    vb::NzStr(rsDocuments->Fields(QStringLiteral("InvRef")).Value()),
                                                    QStringLiteral("PS"));
                // Taken from the first line for the error message; a document without lines gives
                // 0.
                lngCurrentInvID = rsLines->EOF_() ? 0 : vb::CLng(rsLines->Fields(QStringLiteral("InvID")).Value());
                // Each document has a transaction of its own, so an error undoes the changes to
                // that document while those already committed stay.
                xavora::g_wsDataSet->BeginTrans();
                Shared_Orvex_Data_Functions().InvoiceChecker(rsLines, rsPayments, vb::Date(0), QString());
                xavora::g_wsDataSet->CommitTrans();
                run.Advance(1, text("II"));
            }
            inIntegrity = false;
        }
        if (selected("GU")) {
            run.Action(text("GU"));
            // This second call passes false and the open window, so the work on the markers can
            // report its progress there.
            Feed_Handling::LoadGroupFeedMarkersRS(QString(), QString(), rsMarkers, false,
                                                  run.Window() ? run.Window()->Window() : nullptr, true);
        }
        if (selected("SI")) {
            run.Action(text("SI"));
            for (; !rsStocked->EOF_(); rsStocked->MoveNext()) {
                const std::int32_t item = vb::CLng(rsStocked->Fields(QStringLiteral("DSIDNo")).Value());
                bool done = false;
                // A list is empty when EOF and BOF are both true; MoveLast on an empty one would
                // raise an error, so the year ends are then passed over.
                if (!rsYearEnds->EOF_() || !rsYearEnds->BOF_()) {
                    // Goes from the last row of the list to the first, revaluing the item once for
                    // each year end. The same done variable is handed to every call for the item,
                    // including the one after the loop.
                    for (rsYearEnds->MoveLast(); !rsYearEnds->BOF_(); rsYearEnds->MovePrevious()) {
                        const vb::Date yearEnd = vb::CDate(rsYearEnds->Fields(QStringLiteral("FullDescription")).Value());
                        Stock_Valuation::SV_UpdateStockVal(done, item, QStringLiteral("CHECKRESET"),
                                                           xavora::pf->YearDateOrdinal(yearEnd));
                    }
                }
                // Runs for each item, with or without year ends, after those have been dealt with,
                // and passes 0 in place of a year.
                Stock_Valuation::SV_UpdateStockVal(done, item, QStringLiteral("CHECKRESET"), 0);
                run.Advance(10, text("SI"));
            }
        }
        if (selected("AM")) {
            run.Action(text("AM"));
            // No nominal code changes meanwhile: their stock types are read
            // once; the animals are rebuilt a few hundred in one walk, each as
            // its own rebuild would leave it.
            ToolKit::ChainRebuildBatch batch;
            std::vector<std::int32_t> animals;
            for (rsAnimals->MoveFirst(); !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
                animals.push_back(vb::CLng(rsAnimals->Fields(QStringLiteral("LSIDNo")).Value()));
                // Full blocks of 200 are rebuilt as they fill up: 450 animals make two blocks here
                // and a last one of 50 after the loop. The bar moves once per block.
                if (animals.size() == 200) {
                    ToolKit::RebuildGroupMovesOfAnimals(animals);
                    run.Advance(static_cast<long>(animals.size()), text("AM"));
                    animals.clear();
                }
            }
            // The remainder that did not fill a block.
            if (!animals.empty()) {
                ToolKit::RebuildGroupMovesOfAnimals(animals);
                run.Advance(static_cast<long>(animals.size()), text("AM"));
            }
            // The movement check comes after the rebuild, so it reads the movements as the rebuild
            // left them.
            run.Advance(1, QStringLiteral("Error Checking Bovine Movements....."));
            ToolKit::CheckMovements();
        }
        if (selected("AG")) {
            run.Action(text("AG"));
            if (DataCheckCount(rsAnimals) > 0) {
                for (rsAnimals->MoveFirst(); !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
                    Temp_Shared_Stuff::RebuildFosterDams(vb::CLng(rsAnimals->Fields(QStringLiteral("LSIDNo")).Value()));
                    run.Advance(1, text("AG"));
                }
            }
        }
        if (selected("GF")) {
            // Looks for group numbers above 100 that occur more than once. This step reports them
            // and changes nothing.
            jet::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT SLGNo, Count(SLGNo) AS N FROM StockLocGroup WHERE SLGNo > 100 GROUP BY SLGNo "
                               "HAVING Count(SLGNo) > 1"),
                jet::dbOpenSnapshot);
            const bool duplicates = !rs->EOF_();
            rs->Close();
            if (duplicates) DataCheckWarn(QStringLiteral("WARNING - Errors detected in Group File Structure."));
        }
        // Choosing this step is not enough: it is passed over when automatic depreciation is
        // switched off.
        if (selected("RD") && g.g_blnAutoDepreciate) {
            run.Advance(1, text("RD"));
            // The empty code means all asset nominals. True says that the Control lock is already
            // held by this run, so the function does not take it a second time.
            RecalculateDepreciation(QString(), true, vb::Variant(g.g_dtmToday));
        }
        if (selected("OP")) {
            // The tests form one chain, so at most one warning appears: the ledger tests run when
            // no accounts orphan was found and the ledger table exists, and the test for both
            // numbers 0 runs when the ledger test finds nothing.
            if (DataCheckAnyPayments(db, QStringLiteral("PayInvID > 0 AND PayInvID NOT IN (SELECT InvID FROM Invoice)"))) {
                DataCheckWarn(QStringLiteral("WARNING - Orphan Payments (Accounts) detected in Payments Table."));
            } else if (Shared_Functions::TempTableExists(QStringLiteral("LMInvoices"))) {
                if (DataCheckAnyPayments(db, QStringLiteral("PayLMInvID > 0 AND PayLMInvID NOT IN (SELECT LMID FROM LMInvoices)")))
                    DataCheckWarn(QStringLiteral("WARNING - Orphan Payments (Ledger) detected in Payments Table."));
                else if (DataCheckAnyPayments(db, QStringLiteral("PayLMInvID = 0 AND PayInvID = 0")))
                    DataCheckWarn(QStringLiteral(
                        "WARNING - Orphan Payments (PayInvID and PayLMInvID both 0) detected in Payments Table."));
            }
        }

        run.Finish();
        // A list whose step did not run may still be null, as rsLines and rsPayments are without
        // the invoice step.
        for (jet::RecordsetPtr* rs : {&rsDocuments, &rsStocked, &rsAnimals, &rsLines, &rsPayments})
            if (*rs) (*rs)->Close();
        run.Close();
        modResize::MsgBoxCenterOnForm(QStringLiteral("Data has been Checked and Reset where necessary"),
                                      forms::vbInformation, g.g_strProgName);
        // The lock is given back after the message box has been answered, so it is still held
        // while the box is open.
        xavora::pf->UnlockControl();
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const vb::Error& e) {
        QString prompt;
        if (inIntegrity) {
            try {
                // Undoes the document being checked. The error may also have come while no
                // transaction was open, for instance when loading the lines; a failing Rollback is
                // therefore swallowed, so that the original error is the one shown.
                xavora::g_wsDataSet->Rollback();
            } catch (const vb::Error&) {
            }
            prompt = QStringLiteral("An Error Occurred whilst checking Invoice Integrity (#") +
                     QString::number(lngCurrentInvID) + QStringLiteral(" ): ") + DataCheckErrorText(e);
        } else {
            prompt = QStringLiteral("An Error Occurred: ") + DataCheckErrorText(e);
        }
        // The progress window goes before the message box opens, and the lock and cursor are given
        // back on this path as well.
        run.Close();
        modResize::MsgBoxCenterOnForm(prompt, forms::vbOKOnly, g.g_strProgName);
        xavora::pf->UnlockControl();
        QApplication::restoreOverrideCursor();
        return false;
    }
}

} // namespace Data_Handling
