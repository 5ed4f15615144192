// The parlour export of comma-separated lines: either a milk file (morning,
// afternoon and night yields per cow and day) or an event file (one event
// per line).  Each dated line is its own imported animal, "COW" and the
// line's number among the non-blank data lines.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/imports/readers/LelyReaderSupport.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"

#include <QHash>

#include <functional>

namespace {

// The date of a RECDATE field, its time dropped; false when not a date.
bool recordDate(const QString& text, vb::Date& out)
{
    // An empty field is turned away before any parsing. Dropping the time leaves midnight, so
    // ImportDairymasterData can add the time of a milking to the date without a time in the file
    // shifting it.
    vb::Date d;
    if (text.isEmpty() || !vb::TryParseDate(text, d)) return false;
    out = vb::DateOnly(d);
    return true;
}

} // namespace

// The heading line chooses between two paths, and both start by making one animal per dated line.
// A milk file then passes through recordsets that are condensed to daily recordings. An event file
// is walked twice, first to create the items it needs and then to book the events against them.
// lngSectionIn is the progress position from which the steps are numbered.
void CImportFile::ImportDairymasterData(long lngSectionIn)
{
    CAnimals& imported = *m_ImportedAnimals->Animals();
    CDeadstockList& items = *m_Deadstock->DeadstockList();
    long lngSection = lngSectionIn;
    if (m_ShowProgress) RaiseReadingFile(m_lngProgressTotal, QStringLiteral("Reading Dairymaster Data"));
    RaiseReadingFileUpdated(lngSection, QString());

    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    QHash<QString, int> columns;
    if (!lines.isEmpty()) {
        const QStringList head = lines.front().split(QLatin1Char(','));
        for (int i = 0; i < head.size(); ++i) {
            const QString name = head[i].trimmed().toUpper();
            // When a heading is repeated, the leftmost column keeps the name. Trimming and
            // upper-casing let " RecDate" be found as RECDATE.
            if (!columns.contains(name)) columns.insert(name, i);
        }
    }
    const int colCow = columns.value(QStringLiteral("COWID"), -1);
    const int colDate = columns.value(QStringLiteral("RECDATE"), -1);
    const int colAM = columns.value(QStringLiteral("YIELDAM"), -1);
    const int colPM = columns.value(QStringLiteral("YIELDPM"), -1);
    const int colNight = columns.value(QStringLiteral("YIELDNIGHT"), -1);
    const int colEvent = columns.value(QStringLiteral("EVENT"), -1);
    const int colComment = columns.value(QStringLiteral("COMMENT"), -1);
    // A single yield column is enough, and yields win over events: a file with both YIELDAM and
    // EVENT is read as a milk file and its EVENT column is ignored.
    const bool milkFile = colAM >= 0 || colPM >= 0 || colNight >= 0;
    // An empty file has no headings and so ends here too. Nothing has been imported at this point,
    // and the flag records that the reader itself turned the file down.
    if (colCow < 0 || colDate < 0 || (!milkFile && colEvent < 0)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid Norvell import file."),
                                      forms::vbExclamation | forms::vbOKCancel, xavora::g->g_strProgName, m_owner);
        m_blnReaderRefusedFile = true;
        return;
    }

    // One dated data line: its fields, key and date.
    struct DataLine {
        QStringList fields;
        QString key;
        vb::Date date;
    };
    // A column the file does not have (-1) reads as empty text. A column that the headings name
    // but the line does not reach raises error 9, which this reader does not catch.
    auto field = [](const DataLine& l, int col) -> QString {
        if (col < 0) return QString();
        if (col >= l.fields.size())
            throw vb::Error(9, QStringLiteral("CImportFile"), QStringLiteral("Subscript out of range"));
        return l.fields[col];
    };
    // Every non-blank data line is counted; only dated ones are kept.
    std::vector<DataLine> data;
    long n = 0;
    qsizetype fieldsBefore = 0;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        // The count goes up before the date is tested, so a key keeps its line's place: of three
        // data lines with the second undated, COW1 and COW3 are made.
        ++n;
        DataLine l;
        for (const QString& f : lines[i].split(QLatin1Char(','))) l.fields << f.trimmed();
        // The file's last line with fewer fields than the line before it: the file was cut short.
        if (i == lines.size() - 1 && fieldsBefore > 0 && l.fields.size() < fieldsBefore)
            throw vb::Error(34311, QStringLiteral("CImportFile"),
                            QStringLiteral("Line %1, the last line of the import file, is cut short: the file is "
                                           "incomplete.")
                                .arg(i + 1));
        // The value is 0 until one data line has been read, so a single data line has nothing to
        // be compared with. With 8 fields here, a last line of 5 raises the error above.
        fieldsBefore = l.fields.size();
        // The size test has to come first, because a short line in the middle of the file gets
        // this far. Such a line is dropped without a message, as is one whose date cannot be read.
        if (colDate >= l.fields.size() || !recordDate(l.fields[colDate], l.date)) continue;
        l.key = QStringLiteral("COW") + QString::number(n);
        data.push_back(std::move(l));
    }

    // Animals.
    for (const DataLine& l : data) {
        // Create works on local copies, so l.key keeps the text by which the later loops look the
        // animal up.
        QString tag, key = l.key;
        const auto a = imported.Create(tag, QString(), key);
        // The file's animals are of the import's enterprise, as every other
        // reader's new animals are; the tidy-up works out their sexes by it.
        if (a->LSIDNo == 0) a->LSIDType = m_strEnterprise;
        // Without advanced matching the cow's own number is not put on the animal, and the animal
        // is known by its generated key.
        if (!m_blnAdvancedAnimalMatching) continue;
        const QString cow = field(l, colCow);
        a->MgtCode = cow;
        if (vb::IsNumeric(vb::Variant(cow))) a->MROID = parlourreaders::WholeNumberText(cow);
        if (milkFile) a->Sex = xavora::pf->GetDamSex(m_strEnterprise.left(1));
    }
    RaiseReadingFileUpdated(lngSection + 1,
                            milkFile ? QStringLiteral("Initialising Milk Recordings") : QStringLiteral("Initialising Events"));

    std::shared_ptr<jet::ado::Recordset> rsDaily, rsYields, rsSamples;
    QString strSire;
    // The event of a line: identifier, item type, group and unit of its item.
    auto translate = [&](const DataLine& l, QString& id, QString& type, QString& group, QString& unit) {
        // Both event passes call this for a line and must get the same id, since the second pass
        // finds the item under the id by which the first created it. strSire therefore has to be
        // set before the first call.
        id.clear();
        type = QStringLiteral("ZZ");
        TransEventWordToDSIdentifier(field(l, colEvent), id, type, QString());
        group = QStringLiteral("Livestock Observations");
        unit.clear();
        // A ZI event without an identifier takes its comment as the sire's name. The comment
        // "BULL7" gives the id BULL7; all lines without a comment share the one placeholder name
        // in strSire.
        if (id.isEmpty() && type == QLatin1String("ZI")) {
            group = QStringLiteral("Semen");
            unit = QStringLiteral("Straws");
            const QString comment = field(l, colComment);
            id = comment.isEmpty() ? strSire : comment;
        }
    };
    if (milkFile) {
        ImportFile::CreateRecordingTables(rsDaily, rsYields, rsSamples);
    } else {
        long lngNumber = 0;
        QString strName;
        strSire = ImportFile::GetNextUnknownParentName(kDairymaster, lngNumber, strName, true);
        // The existing items have to be in the list before the loop below, or Exists would miss
        // them and they would be created again.
        if (!m_blnRecordingsLoad) items.LoadExistingDeadstock(m_strEnterprise);
        for (const DataLine& l : data) {
            QString id, type, group, unit;
            translate(l, id, type, group, unit);
            if (id.isEmpty() || items.Exists(vb::Variant(id.toUpper()))) continue;
            long number = 0;
            // A one-letter identifier gets its number from GetDSFixedNo; longer ones are created
            // with number 0.
            if (id.size() == 1) number = xavora::pf->GetDSFixedNo(id, m_strEnterprise.left(1), true);
            items.Create(id, id.toUpper(), number, type, 1, unit, 1, unit, group);
        }
    }
    RaiseReadingFileUpdated(lngSection + 2, QStringLiteral("Importing Data"));

    // Data.
    const double times[] = {vb::TimeSerial(4, 50, 0).serial, vb::TimeSerial(12, 45, 0).serial,
                            vb::TimeSerial(23, 59, 0).serial};
    for (const DataLine& l : data) {
        if (milkFile) {
            // The order has to match times, because column m is stamped with times[m]. 12:45 is
            // 0.53125 of a day, so an afternoon yield on day 45000 is stored at 45000.53125.
            const int cols[] = {colAM, colPM, colNight};
            for (int m = 0; m < 3; ++m) {
                if (cols[m] < 0) continue;
                const QString y = field(l, cols[m]);
                // Blank, non-numeric, zero and negative yields add no row, so a milking that was
                // missed does not count as one that gave nothing.
                if (!vb::IsNumeric(vb::Variant(y)) || vb::CDbl(vb::Variant(y)) <= 0) continue;
                rsYields->AddNew();
                rsYields->Fields("LineNo") = vb::Variant(parlourreaders::LineNumber(field(l, colCow)));
                rsYields->Fields("RecDate") = vb::Variant(l.date + times[m]);
                rsYields->Fields("Milk") = vb::Variant(vb::CDbl(vb::Variant(y)));
                rsYields->Fields("AnimalID") = vb::Variant(l.key);
                rsYields->Update();
            }
            continue;
        }
        if (!imported.Exists(l.key)) continue;
        QString id, type, group, unit, subType;
        const QString comment = field(l, colComment);
        QString desc = comment;
        double qty = 0;
        translate(l, id, type, group, unit);
        if (id.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) {
            // Plus is tested first, so a comment of "+/-" gives "+". With neither sign nor word
            // the subtype stays empty.
            const QString c = comment.toUpper();
            if (c.contains(QLatin1Char('+')) || c.contains(QLatin1String("POSITIVE"))) subType = QStringLiteral("+");
            else if (c.contains(QLatin1Char('-')) || c.contains(QLatin1String("NEGATIVE"))) subType = QStringLiteral("-");
        }
        // translate fills the unit just where it named the sire itself. The comment, if there was
        // one, has then served as the identifier, so it is not repeated as a description, and one
        // straw is booked.
        if (type == QLatin1String("ZI") && !unit.isEmpty()) {
            desc.clear();
            qty = 1;
        }
        if (id.isEmpty() || !items.Exists(vb::Variant(id.toUpper()))) continue;
        const auto ds = items.Item(vb::Variant(id.toUpper()));
        const auto a = imported.Item(l.key);
        // Calvings have a usage list of their own, apart from the animal's other events.
        if (id == QLatin1String("B"))
            a->Calvings()->Usages()->Create(l.date, ds->DSIDNo(), id, subType, 0, type, desc);
        else
            a->Usages()->Usages()->Create(l.date, ds->DSIDNo(), id, subType, 0, type, desc, qty);
    }

    if (milkFile) {
        RaiseReadingFileUpdated(lngSection + 3, QStringLiteral("Sorting Milk Recordings"));
        // The rows of single milkings are complete by now. rsDaily is filled from them here and
        // must be ready before SetDailyRecordings carries it over to the imported animals.
        ImportFile::BuildDailyRecordings(*rsYields, *rsDaily, *rsSamples, false, nullptr, m_lngRecordingsPerDay,
                                         std::make_shared<vb::Dictionary>(), true, true, false);
        RaiseReadingFileUpdated(lngSection + 5, QStringLiteral("Setting Milk Recordings"));
        if (xavora::DAO_ADO->ADORecordsExistNew(rsDaily)) parlourreaders::SetDailyRecordings(*rsDaily, imported);
        RaiseReadingFileUpdated(lngSection + 6, QString());
        lngSection += 7;
    } else {
        lngSection += 3;
    }
    RaiseReadingFileUpdated(lngSection, QString());
}
