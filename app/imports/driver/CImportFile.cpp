/*
 * Sets up the import object and turns its chosen type and options into the state that the readers
 * and merge steps work from. The constructor makes the entity holders and tables and reads its
 * defaults from the open data set. Init then fixes the import type, which GetImportFile uses to
 * pick the file dialog. Several load options also set the shared animal-matching flag, so the
 * order in which they are switched can change the result. The progress routines at the end report
 * either to a progress object or to the owner's callbacks.
 */
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/imports/driver/HerdFileChoice.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "platform/forms/CommonDialog.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>

namespace {

// A holder made by library and class name; an object that cannot be made
// (the loader has shown why) stops the import object being made.
template <class T>
std::shared_ptr<T> makeHolder(const QString& strClass)
{
    // The cast gives null both when no object was made and when the object made is not a T, so the
    // one test below covers both cases.
    auto object = std::dynamic_pointer_cast<T>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), strClass));
    if (!object) vb::Raise(429, QStringLiteral("CImportFile"), strClass);
    return object;
}

// The number of the one animal with this ear tag; 0 when there is none.
long placeholderAnimal(const QString& strEarTag)
{
    Temp_Shared_Stuff::AnimalMatch match;
    if (!Temp_Shared_Stuff::FindAnimalByEarTag(strEarTag, match)) return 0;
    return match.lngLSIDNo;
}

// The first comma-separated value of the milkings-per-day setting.
long milkingsPerDayDefault()
{
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT CFMRecDefault FROM Control"),
                                                            jet::dbOpenSnapshot);
    QString value;
    // With no Control row the text stays empty and the result is 0. A setting of "2,3" gives 2,
    // since just the part before the first comma is converted.
    if (!rs->EOF_()) value = vb::NzStr(rs->Fields(QStringLiteral("CFMRecDefault")).Value());
    rs->Close();
    return long(vb::Val(value.section(QLatin1Char(','), 0, 0)));
}

} // namespace

CImportFile::CImportFile()
{
    m_HerdDetails = makeHolder<CHerdDetails>(QStringLiteral("CHerdDetails"));
    m_ImportFunctions = makeHolder<cImport_Functions>(QStringLiteral("cImport_Functions"));
    // Three of the holders share the class CAnimalsMain but are separate collections: animals on
    // file, animals read from the import file, and bulk-tank animals.
    m_ExistingAnimals = makeHolder<CAnimalsMain>(QStringLiteral("CAnimalsMain"));
    m_ImportedAnimals = makeHolder<CAnimalsMain>(QStringLiteral("CAnimalsMain"));
    m_Deadstock = makeHolder<CDeadstockMain>(QStringLiteral("CDeadstockMain"));
    m_Recordings = makeHolder<CRecordingsMain>(QStringLiteral("CRecordingsMain"));
    m_BulkTank = makeHolder<CAnimalsMain>(QStringLiteral("CAnimalsMain"));

    // These lookups and the Control query below read the data set, so it must be open before the
    // object is constructed.
    m_lngUnknownSireID = placeholderAnimal(QStringLiteral("UNKNOWN SIRE"));
    m_lngUnknownDamID = placeholderAnimal(QStringLiteral("UNKNOWN DAM"));

    // The dictionary has to exist before LoadUsageKeywords, which fills it.
    m_dicUsageKeywords = std::make_shared<vb::Dictionary>();
    LoadUsageKeywords();
    m_dicEventFromTreatment = std::make_shared<vb::Dictionary>();
    m_dicSemenList = std::make_shared<vb::Dictionary>();
    m_dicSemenItems = std::make_shared<vb::Dictionary>();

    m_lngRecordingsPerDay = milkingsPerDayDefault();
}

CImportFile::~CImportFile() = default;

void CImportFile::Init(int intImportType)
{
    m_intImportType = intImportType;
    // Types without a case of their own, such as kATL or kICBF, get the caption "Generic".
    switch (intImportType) {
    case kCDLMilkRecording: m_strImportCaption = QStringLiteral("CDL"); break;
    case kWestfalia: m_strImportCaption = QStringLiteral("Westfalia"); break;
    case kEDIDAP: m_strImportCaption = QStringLiteral("EDI-DAP"); break;
    case kInterherd: m_strImportCaption = QStringLiteral("Interherd"); break;
    case kUsageCsv: m_strImportCaption = QStringLiteral("Usage"); break;
    case kEventsFromTreatment: m_strImportCaption = QStringLiteral("Events from Treatment/Observation"); break;
    case kBreedPlan: m_strImportCaption = QStringLiteral("BreedPlan"); break;
    case kLely: m_strImportCaption = QStringLiteral("Lely"); break;
    case kResults: m_strImportCaption = QStringLiteral("Results"); break;
    default: m_strImportCaption = QStringLiteral("Generic"); break;
    }
}

void CImportFile::GetImportFile(forms::CommonDialog& CD)
{
    using Animal_Functions::ImportFileKind;
    // This kind stands for each type that the switch does not list. The type is read from
    // m_intImportType, so Init must come first; until then it is kCDLMilkRecording.
    ImportFileKind kind = ImportFileKind::CattleOnHolding;
    switch (m_intImportType) {
    case 6: kind = ImportFileKind::NIHerdList; break;
    case kWestfalia: kind = ImportFileKind::Westfalia; break;
    case kBrisantFirstLayout:
    case kBrisantSecondLayout:
    case kGenericNoReader:
    case kBrisant: kind = ImportFileKind::GenericEvents; break;
    case kCDLMilkRecording: kind = ImportFileKind::CDL; break;
    case kEDIDAP: kind = ImportFileKind::EDIDAP; break;
    case kInterherd: kind = ImportFileKind::Interherd; break;
    case kUsageCsv: kind = ImportFileKind::Usage; break;
    case kBreedPlan: kind = ImportFileKind::BreedPlan; break;
    case kLely: kind = ImportFileKind::Lely; break;
    case kGenericAnimal: kind = ImportFileKind::GenericAnimal; break;
    default: break;
    }
    // The result is stored unconditionally, so cancelling the dialog also clears a path set
    // earlier.
    m_strImportFile = Animal_Functions::FindImportFile(CD, kind);
}

// Loading recordings, Johne's results or treatments alone matches by line
// number and management code too; switching one off leaves matching alone
// while the other is still on.
void CImportFile::RecordingsLoad(bool v)
{
    m_blnRecordingsLoad = v;
    // With Johne's on, RecordingsLoad(false) skips the assignment and matching keeps its value.
    // With Johne's off it sets matching to False, even if AdvancedAnimalMatching(true) had been
    // called directly.
    if (v || !m_blnJohnesLoad) m_blnAdvancedAnimalMatching = v;
}

void CImportFile::JohnesLoad(bool v)
{
    m_blnJohnesLoad = v;
    if (v || !m_blnRecordingsLoad) m_blnAdvancedAnimalMatching = v;
}

void CImportFile::OZRImJohnesLoad(bool v)
{
    m_blnOZRImJohnesLoad = v;
    // Going through JohnesLoad applies its matching rule as well; passing False therefore switches
    // the plain Johne's load off too.
    JohnesLoad(v);
}

void CImportFile::TreatmentsLoad(bool v)
{
    m_blnTreatmentsLoad = v;
    m_blnAdvancedAnimalMatching = v;
}

void CImportFile::SpecialRecordingsLoad(bool v)
{
    m_blnSpecialRecordingsLoad = v;
    m_blnRecordingsLoad = v;
    m_blnLoadPreviousLactations = v;
    m_blnAdvancedAnimalMatching = v;
    // Bulk-tank loading is cleared whether v is True or False, so a caller that wants it must call
    // LoadBulkTank(true) after this.
    m_blnLoadBulkTank = false;
}

float CImportFile::ProgressPercent(long lngCount, long lngTotal)
{
    if (lngTotal <= 0) return 0.0f;
    // The division is done in double because two longs would truncate to 0 for any part below the
    // total. For 1 of 3 it gives 33.33..., formatted as "33.3" and returned as 33.3.
    const double percent = double(lngCount) / double(lngTotal) * 100.0;
    return float(vb::Val(vb::Format(vb::Variant(percent), QStringLiteral("#0.0"))));
}

void CImportFile::RaiseReadingFile(long lngTotal, const QString& strSection)
{
    // The progress object takes precedence: while it is set the callback is not called. An unset
    // callback is skipped, as calling an empty std::function throws.
    if (m_ShowProgress) m_ShowProgress->StartProgressDetail(strSection, 0, lngTotal);
    else if (ReadingFile) ReadingFile(lngTotal, strSection);
    // Handlers for waiting window events run inside this call, so they can act on this object
    // before the import continues.
    QCoreApplication::processEvents();
}

void CImportFile::RaiseReadingFileUpdated(long lngSection, const QString& strSection)
{
    if (m_ShowProgress) m_ShowProgress->UpdateProgressDetail(lngSection, strSection);
    else if (ReadingFileUpdated) ReadingFileUpdated(lngSection, strSection, ProgressPercent(lngSection, m_lngProgressTotal));
    QCoreApplication::processEvents();
}
