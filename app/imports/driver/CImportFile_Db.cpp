// What the import reads of the data set before its reader runs, and what it
// tells the user after a usage import.
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/driver/StoredEvents.h"
#include "app/ui/FileViewer.h"
#include "app/ui/modResize.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <system_error>
#include <thread>
#include <unordered_map>


// Fills m_ExistingAnimals with one entry per row read, keyed by ear tag. Which stock types are
// read depends on the kind of load, and the row order decides who keeps a tag that occurs twice.
void CImportFile::LoadExistingAnimals()
{
    jet::Database& db = *xavora::g->DBDll;
    const bool offFarm = m_intImportType == kATL && m_blnParlourLinksLoad;
    QString strTypeCondition;
    // For these loads an enterprise of "M1" reads exactly that type and "M" reads all types
    // starting with M. Other loads go by the first letter alone, so "M1" reads every M type too.
    if (m_blnRecordingsLoad || m_blnTreatmentsLoad || m_blnJohnesLoad) {
        strTypeCondition = m_strEnterprise.size() > 1
                               ? QStringLiteral("Livestock.LSIDType = ") + ulvshared::SqlQuote(m_strEnterprise)
                               : QStringLiteral("Livestock.LSIDType LIKE '") + ImportText::LikeLiteral(m_strEnterprise) +
                                     QStringLiteral("*'");
    } else {
        strTypeCondition = QStringLiteral("Livestock.LSIDType LIKE '") +
                           ImportText::LikeLiteral(m_strEnterprise.left(1)) + QStringLiteral("*'");
    }
    // The fields the animals take, and no others of the table.
    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSEID,"
                                 " Livestock.LSBreed, Livestock.LSColour, Livestock.LSDOB, Livestock.LSDeleteInd,"
                                 " Livestock.LSMgtCode, Livestock.LSName, Livestock.LSPedNo, Livestock.LSSex,"
                                 " Livestock.LSSireID, Livestock.LSGenDamID, Livestock.LSDamID,"
                                 " iif(IsNull(MROLineNos.MROLNo), '', MROLineNos.MROLNo) AS MROLNo");
    // Adds the date of the animal's latest movement with Y or Z in its subtype, for the test in
    // the loop. The asterisks are Jet's wildcards.
    if (offFarm)
        sql += QStringLiteral(", (SELECT Max(MoveDate) FROM Movements WHERE Movements.MoveLSID = Livestock.LSIDNo "
                              "AND MoveType = 'M' AND MoveSubType LIKE '*[YZ]*') AS OffFarm");
    // The left join keeps animals without a line number. The order puts rows with a blank
    // LSDeleteInd first and those marked R last, so of two animals with one tag the blank one
    // claims it.
    sql += QStringLiteral(" FROM Livestock LEFT JOIN MROLineNos ON Livestock.LSIDNo = MROLineNos.MROLSID WHERE ") +
           strTypeCondition +
           QStringLiteral(" ORDER BY iif(Livestock.LSDeleteInd = '', 0, iif(Livestock.LSDeleteInd = 'R', 2, 1)), "
                          "Livestock.LSIDNo");

    std::shared_ptr<CAnimals> animals = m_ExistingAnimals->Animals();
    const double today = xavora::g->g_dtmToday.serial;
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    // The fields are looked up by name on the first row, once for all rows.
    std::unordered_map<const char*, jet::Field*> places;
    // The map is keyed by the address of the literal, not by its text, so callers must pass string
    // literals. The same name used in two places may be looked up twice, which does no harm. The
    // stored fields give the current row's values after each MoveNext.
    auto field = [&rs, &places](const char* name) {
        jet::Field*& place = places[name];
        if (!place) place = &rs->Fields(QString::fromLatin1(name));
        return place->Value();
    };
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (offFarm) {
            const vb::Variant left = field("OffFarm");
            // Only a date before today leaves the animal out; one dated today or later is still
            // loaded. A missing date means no such movement was found.
            if (!left.IsNull() && !left.IsEmpty() && left.ToDouble() < today) continue;
        }
        QString strEarTag = vb::NzStr(field("LSEarTag"));
        QString strKey = m_ImportFunctions->CreateExistingAnimalKey(strEarTag);
        // The later row is kept under a substitute tag instead of being dropped, so its LSIDNo can
        // still be found among the existing animals.
        if (animals->Exists(strKey)) {
            // A second animal with the same tag.
            strEarTag = animals->GetNextInvalidNumber();
            strKey = m_ImportFunctions->CreateExistingAnimalKey(strEarTag);
        }
        const std::int32_t lngLSIDNo = field("LSIDNo").ToLong();
        std::shared_ptr<CLivestock> animal =
            animals->Create(strEarTag, vb::NzStr(field("LSEID")), strKey, lngLSIDNo);
        animal->SetBreed(vb::NzStr(field("LSBreed")));
        animal->Colour = vb::NzStr(field("LSColour"));
        const vb::Variant dob = field("LSDOB");
        animal->DOB = (dob.IsNull() || dob.IsEmpty()) ? vb::Date() : vb::Date(dob.ToDouble());
        animal->EID = vb::NzStr(field("LSEID"));
        animal->LSDeleteInd = vb::NzStr(field("LSDeleteInd"));
        animal->LSIDType = vb::NzStr(field("LSIDType"));
        animal->MgtCode = vb::NzStr(field("LSMgtCode"));
        animal->MROID = vb::NzStr(field("MROLNo"));
        animal->PedName = vb::NzStr(field("LSName"));
        animal->PedNo = vb::NzStr(field("LSPedNo"));
        animal->Sex = vb::NzStr(field("LSSex"));
        // A missing parent number becomes 0. Both the current and the old number of each parent
        // start with the stored value.
        const std::int32_t sire = vb::CLng(field("LSSireID").IsNull() ? vb::Variant(0) : field("LSSireID"));
        const std::int32_t genDam = vb::CLng(field("LSGenDamID").IsNull() ? vb::Variant(0) : field("LSGenDamID"));
        const std::int32_t dam = vb::CLng(field("LSDamID").IsNull() ? vb::Variant(0) : field("LSDamID"));
        if (animal->Sire()) animal->Sire()->LSIDNo = animal->Sire()->OldLSIDNo = sire;
        if (animal->GeneticDam()) animal->GeneticDam()->LSIDNo = animal->GeneticDam()->OldLSIDNo = genDam;
        // The dam counts as a surrogate only when she differs from the genetic dam: dam 52 with
        // genetic dam 40 gives 52, while 40 with 40 gives 0.
        if (animal->SurrogateDam())
            animal->SurrogateDam()->LSIDNo = animal->SurrogateDam()->OldLSIDNo = dam != genDam ? dam : 0;
    }
    rs->Close();
}

// Reads the events of the animals already in m_ExistingAnimals, so LoadExistingAnimals has to run
// first. The whole Usage table is read once and filtered in memory against the set of numbers.
void CImportFile::LoadStoredEvents()
{
    QSet<std::int32_t> numbers;
    for (const auto& animal : m_ExistingAnimals->Animals()->NewEnum())
        if (animal->LSIDNo > 0) numbers.insert(animal->LSIDNo);
    auto stored = std::make_shared<importevents::StoredEvents>();
    // Without numbered animals the table is not opened, but an empty store is still set, so
    // m_StoredEvents is not null afterwards.
    if (!numbers.isEmpty()) {
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDSID, UseDSIDType, UseDate, UseID FROM Usage"), jet::dbOpenSnapshot);
        // Fetched by position, so these indexes must follow the order of the columns in the
        // SELECT.
        jet::Field& lsid = rs->Fields(0L);
        jet::Field& dsid = rs->Fields(1L);
        jet::Field& type = rs->Fields(2L);
        jet::Field& date = rs->Fields(3L);
        jet::Field& id = rs->Fields(4L);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t animal = vb::NzLng(lsid.Value());
            if (!numbers.contains(animal)) continue;
            const vb::Variant day = date.Value();
            // An event without a date is left out.
            if (day.IsNull() || day.IsEmpty()) continue;
            stored->Add(animal, vb::NzLng(dsid.Value()), vb::CDate(day),
                        vb::NzStr(type.Value()).compare(QLatin1String("ZI"), Qt::CaseInsensitive) == 0,
                        vb::NzLng(id.Value()));
        }
        rs->Close();
    }
    // Replaced only after the read has finished; an error on the way leaves the previous store in
    // place.
    m_StoredEvents = std::move(stored);
}

// Takes the animal of type M1 with the lowest LSIDNo. Without one, the number stays 0 and the key
// empty, which is how the caller can tell.
void CImportFile::LoadBulkTankAnimal(long& lngBulkTankLSID, QString& strBulkTankKey)
{
    lngBulkTankLSID = 0;
    strBulkTankKey.clear();
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM Livestock WHERE LSIDType = 'M1' ORDER BY LSIDNo"), jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        auto field = [&rs](const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
        QString strEarTag = vb::NzStr(field("LSEarTag"));
        lngBulkTankLSID = field("LSIDNo").ToLong();
        strBulkTankKey = m_ImportFunctions->CreateExistingAnimalKey(strEarTag);
        std::shared_ptr<CAnimals> tank = m_BulkTank->Animals();
        // A repeated call finds the entry already there and only returns its number and key again.
        if (!tank->Exists(strBulkTankKey)) {
            QString key = strBulkTankKey;
            std::shared_ptr<CLivestock> animal =
                tank->Create(strEarTag, vb::NzStr(field("LSEID")), key, std::int32_t(lngBulkTankLSID));
            animal->MgtCode = vb::NzStr(field("LSMgtCode"));
            animal->PedName = vb::NzStr(field("LSName"));
        }
    }
    rs->Close();
}

namespace {

// Frees the holders an import hands over on one thread of its own, one
// import's at a time; the next hand-over, and the end of the program, wait
// for the one before.  Only the importing thread hands over or waits.
class HolderRelease {
public:
    // Destroying a std::thread that is still joinable ends the program, so the join has to come
    // first.
    ~HolderRelease() { Wait(); }
    // Takes the list by value, so whatever is not passed to a thread is freed on the calling
    // thread on return. That is also the case when the core count is reported as 0, the standard's
    // answer for unknown.
    void Hand(std::vector<std::shared_ptr<void>> objects)
    {
        // Assigning to a thread that is still joinable would end the program, so the previous
        // worker is joined before m_worker is reused.
        Wait();
        if (objects.empty()) return;
        // One core: the freeing would only take turns with the caller's work.
        if (std::thread::hardware_concurrency() < 2) return;
        try {
            // The list moves into the lambda, which makes the worker its owner. The lambda must be
            // mutable for clear() to work on the captured list.
            m_worker = std::thread([held = std::move(objects)]() mutable { held.clear(); });
        } catch (const std::system_error&) {
            // No thread to be had: whatever was handed is freed here.
        }
    }
    void Wait()
    {
        // False before the first hand-over and again after a join, so waiting twice is harmless.
        if (m_worker.joinable()) m_worker.join();
    }

private:
    std::thread m_worker;
};

HolderRelease& holderRelease()
{
    // Built on first use and destroyed at program end, where its destructor waits for the last
    // worker.
    static HolderRelease release;
    return release;
}

// Takes the holder's object for the hand-over when the holder is its only
// owner; an object someone else still holds is only let go of here.
template <class T>
void handOver(std::shared_ptr<T>& holder, std::vector<std::shared_ptr<void>>& out)
{
    // Converting to shared_ptr<void> keeps the original deleter, so the object is still destroyed
    // as its real type. After the move the holder is already empty and the reset does nothing.
    if (holder && holder.use_count() == 1) out.push_back(std::move(holder));
    holder.reset();
}

} // namespace

// Swaps the import's holders for fresh, empty ones, so the next import need not wait here for the
// large old ones to be freed, only for an earlier release still running.
void CImportFile::ReleaseHolders()
{
    std::vector<std::shared_ptr<void>> released;
    handOver(m_ExistingAnimals, released);
    handOver(m_ImportedAnimals, released);
    handOver(m_Deadstock, released);
    handOver(m_Recordings, released);
    handOver(m_BulkTank, released);
    handOver(m_StoredEvents, released);
    holderRelease().Hand(std::move(released));
    // m_StoredEvents gets no new object here; it stays null until LoadStoredEvents sets it.
    m_ExistingAnimals = std::make_shared<CAnimalsMain>();
    m_ImportedAnimals = std::make_shared<CAnimalsMain>();
    m_Deadstock = std::make_shared<CDeadstockMain>();
    m_Recordings = std::make_shared<CRecordingsMain>();
    m_BulkTank = std::make_shared<CAnimalsMain>();
}

// Blocks the caller until the objects handed over last have been freed.
void CImportFile::WaitForReleasedHolders() { holderRelease().Wait(); }

void CImportFile::ShowUsageImportSummary(long lngLinesProcessed, const vb::DictionaryPtr& dicRejected,
                                         const vb::DictionaryPtr& dicAmalgamated, const vb::DictionaryPtr& dicUnmatched)
{
    Declarations& g = *xavora::g;
    // A null dictionary counts as 0, and the lists below are built only for counts above 0, so a
    // null one is never read.
    const long rejected = dicRejected ? dicRejected->Count() : 0;
    const long amalgamated = dicAmalgamated ? dicAmalgamated->Count() : 0;
    const long unmatched = dicUnmatched ? dicUnmatched->Count() : 0;

    QString text = QString::number(lngLinesProcessed) + QLatin1Char(' ') +
                   xavora::pf->DoPlural(std::int32_t(lngLinesProcessed), QStringLiteral("line"), true) +
                   QStringLiteral(" processed, ") + QString::number(m_lngUsageFileProcessedLines) +
                   QStringLiteral(" imported");
    if (amalgamated > 0) text += QStringLiteral(" (") + QString::number(amalgamated) + QStringLiteral(" amalgamated)");
    // Rejected and unmatched lines are reported as one figure: 2 amalgamated, 3 rejected and 4
    // unmatched end the text with " (2 amalgamated) and 7 rejected."
    if (rejected + unmatched > 0) text += QStringLiteral(" and ") + QString::number(rejected + unmatched) + QStringLiteral(" rejected");
    text += QLatin1Char('.');
    modResize::MsgBoxCenterOnForm(text, forms::vbInformation, QStringLiteral("Import Event Data"), m_owner);

    if (rejected + amalgamated + unmatched == 0) return;
    // The second button, No, is the default, so pressing Enter at once skips the list and no file
    // is written.
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Do you wish to see the rejected/amalgamated items?"),
                                      forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion, g.g_strProgName,
                                      m_owner) != forms::vbYes)
        return;

    xavora::fp->checkBackupDir(QStringLiteral("ERROR"));
    const QString crlf = QStringLiteral("\r\n");
    QString list;
    auto items = [](const vb::DictionaryPtr& dic) {
        QString out;
        for (const vb::Variant& item : dic->Items()) out += vb::NzStr(item) + QStringLiteral("\r\n");
        return out;
    };
    if (rejected > 0) list += QStringLiteral("Rejected Lines:") + crlf + items(dicRejected) + crlf;
    if (amalgamated > 0)
        list += QStringLiteral("Amalgameted Events (Duplicated WITHIN the Import File):") + crlf + items(dicAmalgamated) + crlf;
    if (unmatched > 0) {
        list += QStringLiteral("Unmatched Animals or Duplicate Events (Duplicated between current data and Import File):") + crlf;
        // One item can hold several entries joined by a bar; "A|B" becomes two lines of the list.
        for (const vb::Variant& item : dicUnmatched->Items())
            for (const QString& part : vb::NzStr(item).split(QLatin1Char('|'))) list += part + crlf;
    }
    const QString path = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ERROR")),
                                      QStringLiteral("UsageImportError.LOG"));
    QFile out(path);
    // Each run replaces the list of the one before. If the file cannot be opened, an error is
    // raised and nothing is shown.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::Raise(75, QStringLiteral("ImportFileData"), path);
    out.write(vb::ToCp1252(list));
    // Closed before it is shown, so the viewer finds the complete text on disk.
    out.close();
    ui::ShowFileToUser(path, QStringLiteral("the rejected/amalgamated items"), m_owner);
}
