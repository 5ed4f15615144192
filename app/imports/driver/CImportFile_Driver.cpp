// Running one import: the file check, the data set's animals into memory,
// the type's reader, then the merge steps under the "Livestock File Import"
// lock in one transaction.  Any error rolls the whole merge back, frees the
// lock and shows the error box, leaving the data set as it was.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportTextFile.h"

#include "app/Globals.h"
#include "app/animals/rules/HerdNumbers.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/modResize.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

const QString kLockProcess = QStringLiteral("Livestock File Import");

// The number of progress sections of an import type; 0 for the types that
// have none.
long progressTotalOf(int intType)
{
    switch (intType) {
    case CImportFile::kCDLMilkRecording: return 11;
    case CImportFile::kWestfalia: return 17;
    case CImportFile::kEDIDAP: return 8;
    case CImportFile::kInterherd: return 15;
    case CImportFile::kUsageCsv: return 8;
    case CImportFile::kEventsFromTreatment: return 2;
    case CImportFile::kATL: return 5;
    case CImportFile::kDairymaster: return 7;
    case CImportFile::kBreedPlan: return 2;
    case CImportFile::kLely: return 13;
    case CImportFile::kICBF: return 21;
    case CImportFile::kGenericAnimal: return 9;
    case CImportFile::kResults: return 9;
    case CImportFile::kBrisant: return 14;
    default: return 0;
    }
}

// Two tables the merge reads by animal have no index of their animal: the
// group moves (each animal's read several times for every animal written)
// and the rows of further details (each animal found on file read with them
// and amended, a search of the whole table every time).  For its length the
// merge keeps a temporary index of each by animal, made inside its
// transaction (named for this computer, so no two computers' merges share
// one) and dropped when the merge steps are done.  A merge that fails takes
// the index back with everything else.
class TemporaryIndexByAnimal {
public:
    TemporaryIndexByAnimal(const QString& table, const QString& field, const QString& name) : m_table(table)
    {
        jet::Database& db = *xavora::g->DBDll;
        if (!db.TableExists(table)) return;
        QString pc = xavora::g->g_strPCID;
        pc.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        m_name = name + pc;
        for (const jet::IndexDef& ix : db.IndexesOf(table))
            if (ix.name.compare(m_name, Qt::CaseInsensitive) == 0) {
                m_name.clear();
                return;
            }
        db.Execute(QStringLiteral("CREATE INDEX [%1] ON %2 (%3)").arg(m_name, table, field), jet::dbFailOnError);
    }
    // Drops the index at the end of the merge steps.
    void Done()
    {
        if (m_name.isEmpty()) return;
        xavora::g->DBDll->Execute(QStringLiteral("DROP INDEX [%1] ON %2").arg(m_name, m_table), jet::dbFailOnError);
        m_name.clear();
    }
    TemporaryIndexByAnimal(const TemporaryIndexByAnimal&) = delete;
    TemporaryIndexByAnimal& operator=(const TemporaryIndexByAnimal&) = delete;

private:
    QString m_table;
    QString m_name;
};

// Keeps the calling screen disabled while the import runs.
class ScreenDisabled {
public:
    explicit ScreenDisabled(forms::Form* form) : m_form(form)
    {
        if (m_form) {
            m_wasEnabled = m_form->Enabled();
            m_form->Enabled(false);
        }
    }
    ~ScreenDisabled()
    {
        if (m_form) m_form->Enabled(m_wasEnabled);
    }
    ScreenDisabled(const ScreenDisabled&) = delete;
    ScreenDisabled& operator=(const ScreenDisabled&) = delete;

private:
    forms::Form* m_form;
    bool m_wasEnabled = true;
};

} // namespace

void CImportFile::ImportFileData(bool blnParameterOne)
{
    bool quit = false;
    ImportFileData(blnParameterOne, quit);
}

void CImportFile::ImportFileData(bool blnParameterOne, bool& bImportQuit)
{
    bImportQuit = false;
    // The objects of an import before are freed before this one makes its own.
    WaitForReleasedHolders();
    m_blnImportMerged = false;

    Declarations& g = *xavora::g;
    const bool noFileNeeded = m_intImportType == kEventsFromTreatment ||
                              (m_intImportType == kResults && m_blnOZRImJohnesLoad);
    if (m_strImportFile.isEmpty() && !noFileNeeded) return;
    if (!noFileNeeded && !QFileInfo(os::nativePath(m_strImportFile)).isFile()) {
        ReleaseHolders();
        return;
    }

    ScreenDisabled disabled(m_owner);
    bool locked = false;
    bool inTransaction = false;
    try {
        MergeState st;
        st.fertility = std::dynamic_pointer_cast<CAniHandling>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
        if (!st.fertility) vb::Raise(429, QStringLiteral("ImportFileData"), QStringLiteral("CAniHandling"));

        if (m_blnParlourLinksLoad && (m_blnRecordingsLoad || m_blnTreatmentsLoad)) {
            if (!CheckParlourFile(bImportQuit)) {
                ReleaseHolders();
                return;
            }
        }

        m_lngProgressTotal = progressTotalOf(m_intImportType);
        long lngSection = 0;
        if (m_intImportType == kEventsFromTreatment || m_intImportType == kATL || m_intImportType == kDairymaster ||
            m_intImportType == kBreedPlan)
            lngSection = 1;

        // A CDL file is read once for its check and for its reading.
        std::optional<ImportText::KeptLines> keptLines;
        if (m_intImportType == kCDLMilkRecording) keptLines.emplace();
        if (m_intImportType == kCDLMilkRecording && !ValidCDLFile()) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("The selected CDL file is invalid for this import.") +
                                              QStringLiteral("\r\n") +
                                              QStringLiteral("Please select another file and try again."),
                                          forms::vbInformation, g.g_strProgName, m_owner);
            ReleaseHolders();
            return;
        }

        if (!CheckBeforeLoading()) {
            ReleaseHolders();
            return;
        }

        const QString initialising = QStringLiteral("Initialising Data");
        if (lngSection == 0) {
            lngSection = 1;
            RaiseReadingFile(m_lngProgressTotal, initialising);
        } else {
            RaiseReadingFileUpdated(lngSection, initialising);
        }

        LoadExistingAnimals();
        // The CDL reader finds the file's animals on file without their
        // events: those events are read once here, to be compared with the
        // file's before anything is written.
        if (m_intImportType == kCDLMilkRecording && !m_blnRecordingsLoad && !m_blnJohnesLoad) LoadStoredEvents();
        // The usages the file's events and the treatments are compared with.
        if (m_intImportType == kUsageCsv) {
            std::vector<long> items;
            for (const QString& n : m_strUsageItemList.split(QLatin1Char(','), Qt::SkipEmptyParts)) items.push_back(n.toLong());
            LoadExistingUsages(items);
        } else if (m_intImportType == kEventsFromTreatment) {
            LoadExistingUsages({m_lngTreatmentDSID, m_lngEventToCreateDSID});
        }
        if (!m_blnRecordingsLoad && !m_blnJohnesLoad) {
            std::shared_ptr<jet::ado::Recordset> rsBulls;
            Animal_Functions::LoadSemenList(rsBulls, m_dicSemenList.get(), true);
            LoadExistingSemenItems();
        }
        RaiseReadingFileUpdated(lngSection, initialising);
        ++lngSection;

        QString strBulkTankKey;
        if (!(m_blnRecordingsLoad && !m_blnLoadBulkTank) || m_intImportType == kResults)
            LoadBulkTankAnimal(st.lngBulkTankLSID, strBulkTankKey);
        RaiseReadingFileUpdated(lngSection, initialising);
        ++lngSection;

        if (!m_blnRecordingsLoad && !m_blnTreatmentsLoad && !m_blnJohnesLoad)
            xavora::pf->LoadBreedDictionary(st.dicBreeds, m_strEnterprise, true);
        if (!st.dicBreeds) st.dicBreeds = std::make_shared<vb::Dictionary>();

        m_blnReaderRefusedFile = false;
        m_strRefusedLines.clear();
        m_strCutTexts.clear();
        const bool read = ReadImportData(lngSection, st, blnParameterOne);
        keptLines.reset();
        if (!read || m_blnReaderRefusedFile) {
            ReleaseHolders();
            return;
        }
        if (!noFileNeeded && !ReadAnything()) {
            // A file that holds nothing the reader reads: nothing is written.
            // A usage file whose every line was rejected is summed up as
            // any other, so that its rejected lines can be seen.
            if (m_intImportType == kUsageCsv && m_lngUsageLinesProcessed > 0)
                ShowUsageImportSummary(m_lngUsageLinesProcessed, m_dicUsageRejected, m_dicUsageAmalgamated,
                                       std::make_shared<vb::Dictionary>());
            else if (!m_strRefusedLines.isEmpty())
                TellRefusedLines();
            else
                modResize::MsgBoxCenterOnForm(QStringLiteral("No records were found in the selected file.") +
                                                  QStringLiteral("\r\n") +
                                                  QStringLiteral("Please select another file and try again."),
                                              forms::vbInformation, g.g_strProgName, m_owner);
            ReleaseHolders();
            return;
        }

        // The merge.  The lock routine tells the user why it refused.
        if (!xavora::pf->LockControl(kLockProcess, QString())) {
            ReleaseHolders();
            return;
        }
        locked = true;
        g.DBDll->BeginTrans();
        inTransaction = true;
        // A herd's file into a data set whose usage and movement tables hold
        // fewer rows than the file has animals writes most of their rows:
        // their indexes that the merge never searches by are built once at the
        // commit, not kept row by row (their unique ones and the animal's
        // index, which the merge searches by, are kept as they go).  So are
        // those of the invoice, livestock and recording tables where these
        // too are small (looked at only where the first are: into a herd's
        // own data set they are not).
        if (m_intImportType == kCDLMilkRecording && !m_blnRecordingsLoad && !m_blnJohnesLoad && m_ImportedAnimals) {
            const std::int64_t animals = m_ImportedAnimals->Animals()->count();
            g.DBDll->DeferIndexUpkeep(
                {QStringLiteral("ix:Usage:UseType"), QStringLiteral("ix:Usage:UseTradNom"),
                 QStringLiteral("ix:Usage:UseNegTrad"), QStringLiteral("ix:Usage:UseNegCC"),
                 QStringLiteral("ix:Usage:UseNegAsset"), QStringLiteral("ix:Usage:UseLSIDType"),
                 QStringLiteral("ix:Usage:UseDSIDType"), QStringLiteral("ix:Usage:UseDSID"),
                 QStringLiteral("ix:Usage:UseAssetNom"), QStringLiteral("ix:Usage:CostCode"),
                 QStringLiteral("ix:Movements:MoveLSIDType"), QStringLiteral("ix:Movements:MoveType"),
                 QStringLiteral("ix:Movements:MoveRegTID"), QStringLiteral("ix:Movements:MoveRegTID2")},
                animals);
            if (!g.DBDll->DeferredIndexes().isEmpty())
                g.DBDll->DeferIndexUpkeep(
                    {QStringLiteral("ix:Invoice:CustomerSupplier"), QStringLiteral("ix:Invoice:InvCC"),
                     QStringLiteral("ix:Invoice:InvDate"), QStringLiteral("ix:Invoice:InvNom"),
                     QStringLiteral("ix:Invoice:InvType"), QStringLiteral("ix:Invoice:InvoiceRef"),
                     QStringLiteral("ix:Livestock:EID"), QStringLiteral("ix:Livestock:LivestockLSDamID"),
                     QStringLiteral("ix:Livestock:LivestockLSSireID"), QStringLiteral("ix:Livestock:LSBreed"),
                     QStringLiteral("ix:Livestock:LSGroup"), QStringLiteral("ix:Livestock:LSIDType"),
                     QStringLiteral("ix:Livestock:ManCode"), QStringLiteral("ix:MilkAn:MALSID")},
                    animals);
        }
        if (m_blnSpecialRecordingsLoad)
            g.DBDll->Execute(QStringLiteral("DELETE * FROM MilkAn"), jet::dbFailOnError);
        RunMergeSteps(st);
        g.DBDll->CommitTrans();
        inTransaction = false;
        m_blnImportMerged = true;
        xavora::pf->UnlockControl();
        locked = false;

        if (st.lngRecordings > 0) g.g_rsRecordingsByEnterprise = nullptr;
        if (m_intImportType == kUsageCsv)
            ShowUsageImportSummary(m_lngUsageLinesProcessed, m_dicUsageRejected, m_dicUsageAmalgamated, st.dicUnmatched);
        TellRefusedLines(st.dicRejectedAnimals);
        if (!m_strCutTexts.isEmpty()) TellCutTexts();
        ReleaseHolders();
    } catch (const vb::Error& e) {
        g.g_NoFertility = false;
        if (inTransaction) {
            try {
                g.DBDll->Rollback();
            } catch (const vb::Error&) {
            }
        }
        if (locked) {
            try {
                xavora::pf->UnlockControl();
            } catch (const vb::Error&) {
            }
        }
        ReleaseHolders();
        ErrorHandling::ShowErrorBox(e.Number(), e);
    } catch (...) {
        // Any other failure undoes the merge and frees the lock as well.
        g.g_NoFertility = false;
        if (inTransaction) {
            try {
                g.DBDll->Rollback();
            } catch (...) {
            }
        }
        if (locked) {
            try {
                xavora::pf->UnlockControl();
            } catch (...) {
            }
        }
        ReleaseHolders();
        throw;
    }
}

bool CImportFile::ReadAnything() const
{
    if (m_ImportedAnimals && m_ImportedAnimals->Animals()->count() > 0) return true;
    // The bulk tank is there before the file is read: only its recordings count.
    if (m_BulkTank)
        for (const auto& tank : m_BulkTank->Animals()->NewEnum())
            if (tank->MilkRecordings()->Recordings()->count() > 0) return true;
    if (m_Recordings && m_Recordings->Recordings()->count() > 0) return true;
    // A results file may hold the laboratory's parameters alone.
    return !m_vecResultsParameters.empty();
}

bool CImportFile::ReadImportData(long& lngSection, MergeState& st, bool blnParameterOne)
{
    switch (m_intImportType) {
    case kCDLMilkRecording:
        st.dicSireKeys = std::make_shared<vb::Dictionary>();
        ImportCDLData(st.dicSireKeys, lngSection);
        break;
    case kWestfalia: {
        vb::DictionaryPtr dicLSGroups;
        ImportWestfaliaData(dicLSGroups, lngSection);
        break;
    }
    case kEDIDAP: ImportEDIDAPData(lngSection); break;
    case kInterherd: {
        QString strHerd = QStringLiteral("0");
        if (!ChooseInterherdHerd(strHerd)) return false;
        ImportInterherdData(st.dicBreeds, blnParameterOne, strHerd, QString(), lngSection);
        break;
    }
    case kATL: ImportATLData(lngSection); break;
    case kDairymaster: ImportDairymasterData(lngSection); break;
    case kBreedPlan: ImportBreedPlanData(lngSection); break;
    case kLely: {
        vb::DictionaryPtr dicLSGroups;
        ImportLelyData(dicLSGroups, lngSection);
        break;
    }
    case kUsageCsv: {
        bool offspring = false;
        ImportUsageData(m_dicUsageColumns, m_lngUsageEventItem, m_lngUsageLinesProcessed, m_dicUsageRejected,
                        m_dicUsageAmalgamated, offspring, lngSection);
        if (offspring) {
            // Calves and lambs of dams not on file: the office user chooses
            // whether they are left out; for everyone else they are.
            if (xavora::g->g_blnUlvorOfficeUser) {
                if (modResize::MsgBoxCenterOnForm(
                        QStringLiteral("Do you wish to exclude any offspring with no Dam from birth records?"),
                        forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion, xavora::g->g_strProgName,
                        m_owner) == forms::vbYes)
                    m_blnExcludeCalvedNoDam = true;
            } else {
                m_blnExcludeCalvedNoDam = true;
            }
            st.blnBirthRecords = true;
        }
        break;
    }
    case kEventsFromTreatment: ImportTreatmentEvents(m_lngUsageFileProcessedLines); break;
    case kResults: {
        QString strBulkTankKey;
        for (const auto& tank : m_BulkTank->Animals()->NewEnum()) {
            strBulkTankKey = tank->Identifier;
            break;
        }
        ImportResultsData(lngSection, strBulkTankKey, m_blnResultsOZRI);
        break;
    }

    // ---- ICBF record file: begin ----
    case kICBF:
        // The file is checked first: a refused file is told and nothing is read.
        if (!CheckICBFFile(lngSection)) return false;
        ImportICBFData(lngSection + 1);
        break;
    // ---- ICBF record file: end ----

    // ---- Generic event and animal files: begin ----
    case kBrisant:
    case kBrisantFirstLayout:
    case kBrisantSecondLayout: {
        // The check runs for the form the data-refresh screen asks for and
        // turns it into the layout it finds.  The file is read once for both.
        const ImportText::KeptLines keptLines;
        if (m_intImportType == kBrisant) {
            RaiseReadingFileUpdated(lngSection, QStringLiteral("Validating File"));
            QString strMessage;
            if (!ValidBrisantFile(strMessage, lngSection)) {
                QString text = QStringLiteral("The selected Brisant file is invalid for this import.") +
                               QStringLiteral("\r\n");
                if (!strMessage.isEmpty()) text += strMessage + QStringLiteral("\r\n");
                text += QStringLiteral("Please select another file and try again.");
                modResize::MsgBoxCenterOnForm(text, forms::vbInformation, xavora::g->g_strProgName, m_owner);
                return false;
            }
        }
        if (m_intImportType == kBrisantFirstLayout || m_intImportType == kBrisantSecondLayout) {
            std::shared_ptr<PedigreeLookup> sires, dams;
            LoadPedigreeLookups(sires, dams);
            ImportBrisantData(*sires, *dams, lngSection);
        }
        break;
    }
    case kGenericAnimal: {
        RaiseReadingFileUpdated(lngSection, QStringLiteral("Validating File"));
        QString strMessage;
        if (!ValidGenericFile(strMessage)) {
            QString text = QStringLiteral("The selected Generic file is invalid for this import.") +
                           QStringLiteral("\r\n");
            if (!strMessage.isEmpty()) text += strMessage + QStringLiteral("\r\n");
            text += QStringLiteral("Please select another file and try again.");
            modResize::MsgBoxCenterOnForm(text, forms::vbInformation, xavora::g->g_strProgName, m_owner);
            return false;
        }
        ImportGenericData(lngSection);
        break;
    }
    // ---- Generic event and animal files: end ----

    default: break;
    }
    return true;
}

void CImportFile::TellRefusedLines(const vb::DictionaryPtr& dicRejectedAnimals)
{
    const QString crlf = QStringLiteral("\r\n");
    QStringList told;
    if (const qsizetype n = m_strRefusedLines.size(); n > 0)
        told << (n == 1 ? QStringLiteral("This line of the file was not imported:")
                        : QString::number(n) + QStringLiteral(" lines of the file were not imported:")) +
                    crlf + m_strRefusedLines.join(crlf);
    QStringList animals;
    if (dicRejectedAnimals)
        for (const vb::Variant& item : dicRejectedAnimals->Items()) {
            const vb::VariantArray& a = item.ArrayRef();
            const QString tag = vb::NzStr(a[2]).trimmed(), mgt = vb::NzStr(a[3]).trimmed();
            QString who = tag.isEmpty() ? QStringLiteral("Management code ") + mgt : tag;
            if (!tag.isEmpty() && !mgt.isEmpty()) who += QStringLiteral(" (management code ") + mgt + QLatin1Char(')');
            const QString reason = vb::NzStr(a[0]).trimmed();
            animals << who + QStringLiteral(": ") +
                           (reason.isEmpty() ? QStringLiteral("Unable to Create Animal Record") : reason);
        }
    if (const qsizetype n = animals.size(); n > 0)
        told << (n == 1 ? QStringLiteral("This animal of the file was not imported, nor any of its records:")
                        : QString::number(n) +
                              QStringLiteral(" animals of the file were not imported, nor any of their records:")) +
                    crlf + animals.join(crlf);
    if (told.isEmpty()) return;
    modResize::MsgBoxCenterOnForm(told.join(crlf + crlf), forms::vbInformation, xavora::g->g_strProgName, m_owner);
}

void CImportFile::TellCutTexts()
{
    modResize::MsgBoxCenterOnForm(QStringLiteral("These texts of the file held a NUL character, which no text of the data "
                                                 "set can hold; each was imported as far as that character:") +
                                      QStringLiteral("\r\n") + m_strCutTexts.join(QStringLiteral("\r\n")),
                                  forms::vbInformation, xavora::g->g_strProgName, m_owner);
}

void CImportFile::RunMergeSteps(MergeState& st)
{
    Declarations& g = *xavora::g;
    TemporaryIndexByAnimal groupMovesIndex(QStringLiteral("GroupMove"), QStringLiteral("GPMLSID"),
                                           QStringLiteral("ImportGPMLSID"));
    TemporaryIndexByAnimal addInfoIndex(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID"),
                                        QStringLiteral("ImportLSALSID"));
    if (!st.dicSemenDescriptions) st.dicSemenDescriptions = std::make_shared<vb::Dictionary>();
    PreImportTidyUp(st.lngAnimals, st.lngEvents, st.lngRecordings, st.dicUnmatched, st.lngJohnes,
                    st.dicSemenDescriptions, st.blnBirthRecords);
    // Before any animal is made: only the animals found on file have a number.
    if (m_StoredEvents) GiveStoredEventsTheirNumbers();
    g.g_NoFertility = true;
    // The usage rows the steps write, handed to the fertility gathering.
    const CFertility::WrittenUsageRows writtenUsage(*xavora::g_dbDataSet, st.fertility != nullptr);

    const bool partialLoad = m_blnRecordingsLoad || m_blnTreatmentsLoad || m_blnJohnesLoad;
    const bool animals = !partialLoad && m_intImportType != kEventsFromTreatment &&
                         (m_intImportType != kUsageCsv || st.blnBirthRecords);
    if (animals) {
        CreateLivestockRecords(m_strEnterprise, st.dicSires, st.dicEarTags, st.lngAnimals, st.dicBreeds,
                               st.dicRejectedAnimals);
        if (!st.dicSireKeys) st.dicSireKeys = std::make_shared<vb::Dictionary>();
        UpdateGenealogy(m_strEnterprise, st.dicSires, st.dicEarTags, 0, 0, st.lngAnimals, st.dicBreeds,
                        st.dicSireKeys);
    }
    if (m_intImportType != kBreedPlan && !m_blnRecordingsLoad && !m_blnJohnesLoad) {
        if (!st.dicSires) st.dicSires = std::make_shared<vb::Dictionary>();
        if (!st.dicEarTags) st.dicEarTags = std::make_shared<vb::Dictionary>();
        CreateImportEvents(st.dicSires, st.dicEarTags, st.dicBreeds, st.lngEvents, st.dicSemenDescriptions,
                           m_strEnterprise, m_intImportType == kUsageCsv);
    }
    if (m_intImportType == kResults) {
        for (const auto& [name, value] : m_vecResultsParameters) xavora::pf->Add_Amend_Parameter_Field(name, value);
        CreateJohnesResults(st.lngJohnes);
    }
    g.g_NoFertility = false;
    if (st.fertility) st.fertility->GatherFertilityData();
    if (m_intImportType != kUsageCsv && m_intImportType != kEventsFromTreatment && m_intImportType != kBreedPlan &&
        !m_blnTreatmentsLoad)
        CreateImportRecordings(st.lngRecordings, st.lngBulkTankLSID);
    if (!partialLoad && g.g_intHMLevel > 0) {
        switch (m_intImportType) {
        case kBrisantFirstLayout:
        case kBrisantSecondLayout:
        case kCDLMilkRecording:
        case kWestfalia:
        case kEDIDAP:
        case kInterherd:
        case kLely:
        case kICBF:
            g.DBDll->Execute(QStringLiteral("UPDATE StockTypes SET STBNoFlag = False WHERE STType = ") +
                                 ulvshared::SqlQuote(m_strEnterprise),
                             jet::dbFailOnError);
            break;
        default: break;
        }
    }
    TidySemenItems();
    addInfoIndex.Done();
    groupMovesIndex.Done();
}

bool CImportFile::CheckBeforeLoading()
{
    Declarations& g = *xavora::g;
    const QString crlf = QStringLiteral("\r\n");
    switch (m_intImportType) {
    case kUsageCsv: {
        // The file's events are the stock type's items, found by description.
        m_Deadstock->DeadstockList()->LoadExistingDeadstock(m_strEnterprise, true);
        QString strMessage;
        if (ValidUsageFile(strMessage, m_lngUsageEventItem, m_dicUsageColumns, m_strUsageItemList)) return true;
        modResize::MsgBoxCenterOnForm(QStringLiteral("The selected usage file is invalid for this import.") + crlf +
                                          (strMessage.isEmpty() ? crlf : strMessage + crlf + crlf) +
                                          QStringLiteral("Please select another file and try again."),
                                      forms::vbInformation, g.g_strProgName, m_owner);
        return false;
    }
    case kEventsFromTreatment:
        // The mastitis and lameness items, whose events take details from their descriptions.
        m_Deadstock->DeadstockList()->LoadExistingDeadstock(m_strEnterprise, false, QStringLiteral("LZ"));
        return true;
    case kResults: {
        if (m_blnOZRImJohnesLoad) return true;
        QString strMessage;
        if (ValidResultsFile(m_blnResultsOZRI, strMessage)) return true;
        modResize::MsgBoxCenterOnForm(QStringLiteral("The selected Results file is invalid for this import.") + crlf +
                                          (strMessage.isEmpty() ? QString() : strMessage + crlf) +
                                          QStringLiteral("Please select another file and try again."),
                                      forms::vbInformation, g.g_strProgName, m_owner);
        return false;
    }
    default: return true;
    }
}
