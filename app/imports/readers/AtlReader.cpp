// The parlour's day of milk yields, one comma-separated line per cow: each
// cow becomes an imported animal ("COW" and a running number) with one
// recording of the recording date.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/OutsideNumbers.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/readers/LelyReaderSupport.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/EntityCollection.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QHash>

namespace {

const QString kNoEID = QStringLiteral("0000000000000000");

// A yield field as a single-precision number; an empty field is 0.  Any
// other text that is not a number refuses the file: why is set.
bool yieldOf(const QStringList& fields, int number, int lineNo, float& out, QString& why)
{
    // number counts from 1, as in the messages, so the caller must have checked that the line has
    // that many fields.
    const QString& f = fields[number - 1];
    out = 0;
    if (f.isEmpty()) return true;
    if (!vb::IsNumeric(vb::Variant(f))) {
        why = QStringLiteral("Field %1 of line %2 is not a yield.").arg(number).arg(lineNo);
        return false;
    }
    // A number can be valid text and still yield no single-precision value; it is refused with the
    // same message as text.
    const std::optional<float> yield = importnumber::Single(vb::CDbl(vb::Variant(f)));
    if (!yield) {
        why = QStringLiteral("Field %1 of line %2 is not a yield.").arg(number).arg(lineNo);
        return false;
    }
    out = *yield;
    return true;
}

} // namespace

void CImportFile::ImportATLData(long lngSectionIn)
{
    CAnimals& imported = *m_ImportedAnimals->Animals();
    CAnimals& existing = *m_ExistingAnimals->Animals();
    if (m_ShowProgress) RaiseReadingFile(m_lngProgressTotal, QStringLiteral("Reading ATL Data"));
    RaiseReadingFileUpdated(lngSectionIn, QString());

    // Without a recording date set, today is taken. The whole file shares this one date, and
    // dayKey finds a cow's recording of that day.
    const vb::Date recDate = m_dtmMilkRecordingDate.serial == 0 ? xavora::g->g_dtmToday : m_dtmMilkRecordingDate;
    const QString dayKey = ulvanimals::DayNumber(recDate);
    // EID -> key of the cow it was met with in this file.
    QHash<QString, QString> cows;
    long lngCow = 1;
    // A file that is not the parlour's (too few fields on a line, a yield
    // that is no number) is refused with its line named; nothing is read.
    auto refuse = [this](const QString& why) {
        // The lambda only shows the message and sets the flag; the loop has to return by itself
        // after calling it.
        modResize::MsgBoxCenterOnForm(QStringLiteral("The selected ATL file is invalid for this import.\r\n") + why +
                                          QStringLiteral("\r\nPlease select another file and try again."),
                                      forms::vbInformation, xavora::g->g_strProgName, m_owner);
        m_blnReaderRefusedFile = true;
    };
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    // Blank lines at the end are passed over here, so that a cut last record is still recognised
    // as the last line.
    int lastLine = int(lines.size()) - 1;
    while (lastLine >= 0 && lines[lastLine].trimmed().isEmpty()) --lastLine;
    qsizetype fieldsBefore = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        QStringList f;
        for (const QString& s : lines[i].split(QLatin1Char(','))) f << s.trimmed();
        if (f.size() < 30) {
            // The cut-short message needs an earlier line with enough fields. If the very first
            // record is too short, the file is more likely of another kind and the field count is
            // reported instead.
            refuse(i == lastLine && fieldsBefore >= 30
                       ? QStringLiteral("Line %1, the last line of the import file, is cut short: the file is incomplete.")
                             .arg(i + 1)
                       : QStringLiteral("Line %1 of the file has %2 fields, 30 are needed.").arg(i + 1).arg(f.size()));
            return;
        }
        fieldsBefore = f.size();
        // These three fields lose their first and last characters. Field 15 is the EID read below
        // as f[14], so this must come before any lookup.
        for (int n : {15, 16, 17})
            if (!f[n - 1].isEmpty()) f[n - 1] = f[n - 1].mid(1, f[n - 1].size() - 2);
        float q1 = 0, q2 = 0, q3 = 0;
        QString why;
        // With average recording only field 3 is read, into q1. Otherwise fields 30, 29 and 28
        // fill q1, q2 and q3 in that order, and reading stops at the first bad one, which why then
        // names.
        const bool read = m_blnUseAverageRecording
                              ? yieldOf(f, 3, i + 1, q1, why)
                              : yieldOf(f, 30, i + 1, q1, why) && yieldOf(f, 29, i + 1, q2, why) &&
                                    yieldOf(f, 28, i + 1, q3, why);
        if (!read) {
            refuse(why);
            return;
        }
        const float sum = q1 + q2 + q3;
        // For a parlour links load, a line without yield whose tenth field is 1 is left out
        // altogether: it makes no animal and uses up no number.
        if (sum == 0 && m_blnParlourLinksLoad && vb::IsNumeric(vb::Variant(f[9])) && vb::CDbl(vb::Variant(f[9])) == 1)
            continue;
        const QString eid = f[14];
        QString key;
        std::shared_ptr<CLivestock> cow;
        const bool metBefore = cows.contains(eid);
        // A repeated EID can only fill a gap. If a cow's first line gave 0 and the second gives
        // 12.5, the second is stored; a third with 9 is then ignored.
        if (metBefore) {
            if (sum <= 0) continue;
            key = cows.value(eid);
            cow = imported.Item(key);
            if (!cow) continue;
            if (const auto rec = cow->MilkRecordings()->Recordings()->Item(vb::Variant(dayKey)))
                if (rec->Qty1 + rec->Qty2 + rec->Qty3 > 0) continue;
        } else {
            key = QStringLiteral("COW") + QString::number(lngCow);
            const QString id = existing.GetMainID(QString(), eid);
            if (!id.isEmpty() && existing.Exists(id)) {
                // Unlike in IdentifyFileAnimal nothing is cloned: the assignments below go to the
                // object the existing animals returned.
                cow = existing.Item(id);
                imported.Add(cow, key, vb::Variant(), vb::Variant(), cow->EarTag);
            } else {
                // A cow not found is created with an empty ear tag, as the line identifies her by
                // EID alone.
                QString tag;
                cow = imported.Create(tag, eid, key);
            }
        }
        if (m_blnAdvancedAnimalMatching) {
            cow->MgtCode = f[0];
            if (xavora::pf->NumericMgtCode(f[0])) cow->MROID = parlourreaders::WholeNumberText(f[0]);
            cow->Sex = xavora::pf->GetDamSex(m_strEnterprise.left(1));
        }
        // Yields beyond the day's number of recordings are dropped: with 2 a day, 10, 8 and 5
        // become 10, 8 and 0. The sum tested above was taken before this cut.
        if (m_lngRecordingsPerDay <= 0) q1 = q2 = q3 = 0;
        else if (m_lngRecordingsPerDay == 1) q2 = q3 = 0;
        else if (m_lngRecordingsPerDay == 2) q3 = 0;
        // A recording already there for the day, perhaps from the existing animal, has its three
        // yields overwritten, so the day does not get a second one.
        if (const auto rec = cow->MilkRecordings()->Recordings()->Item(vb::Variant(dayKey))) {
            rec->Qty1 = q1;
            rec->Qty2 = q2;
            rec->Qty3 = q3;
        } else {
            cow->MilkRecordings()->Recordings()->Create(recDate, q1, q2, q3);
        }
        if (!metBefore) {
            ++lngCow;
            // Lines with kNoEID are not remembered, so each of them is treated as a cow of its own
            // and not as a repeat of the first.
            if (eid != kNoEID) cows.insert(eid, key);
        }
    }
    // Reached only when every line was accepted; a refused file returns before this progress step.
    RaiseReadingFileUpdated(lngSectionIn + 1, QString());
}
