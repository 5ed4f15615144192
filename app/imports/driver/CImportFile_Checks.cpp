/*
 * Tests import files before they are read, builds the text keys that stand for animals, and keeps
 * the semen items in Deadstock in step with an import. The file checks scan the text only until
 * they can decide, and just one of them talks to the user, to ask about duplicates. The two semen
 * methods share m_dicSemenItems, which maps an item number to a Boolean. The loading one enters
 * the items already in the database as True, and the tidying one later takes only items held as
 * False out of the enterprise's list.
 */
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

// The first comma-separated field of a line, trimmed.
QString firstField(QLatin1String line)
{
    // Without a comma the whole line is the field, so " 990001 ,A" and "990001" both give
    // "990001".
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    return QString(comma < 0 ? line : line.left(comma)).trimmed();
}

// The semen items of the enterprise's livestock kind.
QString semenItemsSql(const QString& strEnterprise)
{
    // The letter may stand anywhere in DSLTypeUse, since one item can serve several livestock
    // kinds: for "C" the pattern is '*C*', which finds "C" as well as "SC".
    return QStringLiteral("SELECT * FROM Deadstock WHERE DSIDType = 'ZI' AND DSLTypeUse LIKE '*") +
           ImportText::LikeLiteral(strEnterprise.left(1)) + QStringLiteral("*'");
}

} // namespace

// Accepts the file when its first line starts with field 990001, or when a later line starts with
// 091006. A first line whose first field is not a number rejects the file at once, while an empty
// first line skips both tests and leaves the decision to the later lines.
bool CImportFile::ValidCDLFile()
{
    // Read as the reader reads it (and kept for it while the import keeps
    // its file's lines).
    const std::shared_ptr<const ImportText::TextLines> file = ImportText::ReadTextLines(m_strImportFile);
    // The lines are views into the shared text, so the pointer above must live as long as they are
    // used.
    const ImportText::TextLines& lines = *file;
    if (lines.isEmpty()) return false;
    if (!lines.line(0).isEmpty()) {
        const QString first = firstField(lines.line(0));
        if (first == QLatin1String("990001")) return true;
        if (!vb::IsNumeric(vb::Variant(first))) return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QLatin1String line = lines.line(i);
        if (line.isEmpty()) continue;
        if (firstField(line) == QLatin1String("091006")) return true;
    }
    return false;
}

// Tells whether the file holds something the chosen load options can use. bImportQuit is set only
// when the user cancels at the duplicates question and is otherwise left untouched, so the caller
// must initialise it.
bool CImportFile::CheckParlourFile(bool& bImportQuit)
{
    const QStringList lines = ImportText::ReadLines(m_strImportFile);
    // An ADIS value line of one of the codes whose herd field holds a value.
    auto adisLine = [](const QString& line, std::initializer_list<const char*> codes) {
        // The code takes characters 1 to 8 and the tested field characters 9 to 14, because
        // vb::Mid counts from 1. Six question marks there mean no value.
        const QString code = line.left(8);
        for (const char* c : codes)
            if (code == QLatin1String(c)) return vb::Mid(line, 9, 6) != QLatin1String("??????");
        return false;
    };

    switch (m_intImportType) {
    case kWestfalia:
        for (const QString& line : lines) {
            if (m_blnTreatmentsLoad && adisLine(line, {"VN786483", "VN786484", "VN786485"})) return true;
            if (m_blnRecordingsLoad && adisLine(line, {"VN786486", "VN786487"})) return true;
        }
        return false;
    case kLely:
        for (const QString& line : lines)
            if (m_blnRecordingsLoad && adisLine(line, {"VN201866"})) return true;
        return false;
    case kDairymaster:
        for (int i = 1; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty() && (m_blnRecordingsLoad || m_blnTreatmentsLoad)) return true;
        return false;
    case kATL: {
        bool anyLine = false;
        QHash<QString, QStringList> lineNumbers;   // EID -> the first fields of its lines
        QStringList duplicatedInOrder;             // each EID at its second occurrence
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty()) continue;
            anyLine = true;
            const QStringList fields = line.split(QLatin1Char(','));
            // The EID is the fifteenth field, and its first and last characters, the enclosing
            // ones, are cut off. A shorter line gives an empty EID, which still counts as a line
            // but not towards duplicates.
            QString eid = fields.size() > 14 ? fields[14].trimmed() : QString();
            if (!eid.isEmpty()) eid = eid.mid(1, eid.size() - 2);
            if (eid.isEmpty() || eid == QLatin1String("0000000000000000")) continue;
            QStringList& seen = lineNumbers[eid];
            seen << fields[0];
            // Testing for exactly two lists an EID once however often it recurs. If lines starting
            // 3, 7 and 9 share one, it is added at 7, and the message still shows "3, 7, 9"
            // because the numbers are read after the loop.
            if (seen.size() == 2) duplicatedInOrder << eid;
        }
        if (!duplicatedInOrder.isEmpty()) {
            QStringList list;
            for (const QString& eid : duplicatedInOrder)
                list << QStringLiteral("EID: ") + eid + QStringLiteral("; Line Numbers: ") +
                            lineNumbers.value(eid).join(QStringLiteral(", "));
            const QString crlf = QStringLiteral("\r\n");
            const QString prompt =
                QStringLiteral("The following EIDs are duplicated in the file: ") + crlf + crlf + list.join(crlf) + crlf +
                crlf + QStringLiteral("This file will still import. However, for animals in the file where the EID matches an animal") +
                crlf + QStringLiteral("in Orvex the first recording with a yield set will be imported.") + crlf + crlf +
                QStringLiteral("Do you wish to continue with the import?");
            if (modResize::MsgBoxCenterOnForm(prompt, forms::vbOKCancel | forms::vbQuestion, xavora::g->g_strProgName,
                                              m_owner) == forms::vbCancel) {
                bImportQuit = true;
                return false;
            }
        }
        return m_blnRecordingsLoad && anyLine;
    }
    default:
        return false;
    }
}

QString CImportFile::CreateImportAnimalKey(const QString& strPart1, const QString& strPart2,
                                           const QString& strIdentifier, const QString& strHerd,
                                           const QString& strLineNo)
{
    return ImportAnimalKeyOf(strPart1, strPart2, strIdentifier, strHerd, strLineNo);
}

// Picks the best identification available: both number parts, else the identifier behind "ID",
// else herd and line number behind "LN", else a fixed text shared by all animals with none of
// these. One number part alone is not enough and falls through to the next choice.
QString CImportFile::ImportAnimalKeyOf(QStringView part1, QStringView part2, QStringView identifier, QStringView herd,
                                       QStringView lineNo)
{
    // The key written out in one piece: each part's last width characters,
    // filled in front to the width (every key has at most 20 characters).
    char16_t key[20];
    int length = 0;
    auto padded = [&key, &length](QStringView text, qsizetype width, char16_t fill) {
        const char16_t* from = text.utf16();
        const qsizetype size = text.size();
        // Longer text loses its front and shorter text is filled there: with width 6, "42" becomes
        // four fill characters and "42", while "1234567" becomes "234567".
        if (size >= width) {
            std::copy(from + (size - width), from + size, key + length);
        } else {
            std::fill(key + length, key + length + (width - size), fill);
            std::copy(from, from + size, key + length + (width - size));
        }
        length += int(width);
    };
    // Two parts of kKeyPartWidth must fit the 20 characters of the buffer, as padded does not
    // check its bounds.
    if (!part1.isEmpty() && !part2.isEmpty()) {
        padded(part1, kKeyPartWidth, u'0');
        padded(part2, kKeyPartWidth, u'0');
        return QString(reinterpret_cast<const QChar*>(key), length);
    }
    if (!identifier.isEmpty()) {
        // The string starts uninitialised, so the prefix and the copy together must write all size
        // + 2 characters.
        QString out(identifier.size() + 2, Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(out.data());
        to[0] = u'I';
        to[1] = u'D';
        std::copy(identifier.utf16(), identifier.utf16() + identifier.size(), to + 2);
        return out;
    }
    if (!lineNo.isEmpty()) {
        key[0] = u'L';
        key[1] = u'N';
        // The prefix is written directly, so length has to be moved past it before padded appends;
        // the key is then 2 + 9 + 6 = 17 characters.
        length = 2;
        padded(herd, 9, u' ');
        padded(lineNo, 6, u' ');
        return QString(reinterpret_cast<const QChar*>(key), length);
    }
    return QStringLiteral("??????????");
}

void CImportFile::LoadExistingSemenItems()
{
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(semenItemsSql(m_strEnterprise), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant id(rs->Fields(QStringLiteral("DSIDNo")).Value().ToLong());
        // An entry already present keeps its value, so a False mark set earlier would not be
        // turned into True here.
        if (!m_dicSemenItems->Exists(id)) m_dicSemenItems->Add(id, vb::Variant(true));
    }
    rs->Close();
}

// Runs after the import has filled m_dicSemenItems. The list is trimmed only when neither
// recordings nor Johnes results are loaded, but the stock flags are renewed every time and for
// semen items of all enterprises.
void CImportFile::TidySemenItems()
{
    jet::Database& db = *xavora::g->DBDll;
    if (!m_blnRecordingsLoad && !m_blnJohnesLoad) {
        // Semen items this import brought in and that were not used lately
        // leave the enterprise's list.
        const QString letter = m_strEnterprise.left(1);
        jet::RecordsetPtr rs = db.OpenRecordset(semenItemsSql(m_strEnterprise), jet::dbOpenDynaset);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant* mark = m_dicSemenItems->Find(vb::Variant(rs->Fields(QStringLiteral("DSIDNo")).Value().ToLong()));
            // Items the dictionary does not know, and those marked True, stay as they are.
            if (!mark || mark->ToBool()) continue;
            rs->Edit();
            QString uses = vb::NzStr(rs->Fields(QStringLiteral("DSLTypeUse")).Value());
            // Only this enterprise's letter goes, so "CS" becomes "S" for "C" and the item remains
            // available to the other kind.
            uses.remove(letter);
            rs->Fields(QStringLiteral("DSLTypeUse")).SetValue(vb::Variant(uses));
            rs->Update();
        }
        rs->Close();
    }
    // The left joins keep items without an animal or movement, but their joined fields are Null
    // and meet neither condition below, so such items keep their flags.
    const QString joins = QStringLiteral(
        "UPDATE ((Deadstock LEFT JOIN Livestock ON Livestock.LSIDNo = Deadstock.DSAddInfo1) "
        "LEFT JOIN Movements ON Movements.MoveLSID = Livestock.LSIDNo) "
        "LEFT JOIN StockTypes ON StockTypes.STType = Deadstock.DSIDType ");
    db.Execute(joins + QStringLiteral("SET DSStkFlag = True, DSQtyFlag = True, DSTradNom = STTradNom "
                                      "WHERE DSIDtype = 'ZI' AND (LSDeleteInd = 'R' OR (MoveType = 'M' and MoveLastType = 'SM'))"),
               jet::dbFailOnError);
    // This must follow the update above, as it wins where both apply: an item whose animal has
    // LSDeleteInd 'R' and an 'M' movement with MoveLastType other than 'SM' ends with its flags
    // False and no trade name.
    db.Execute(joins + QStringLiteral("SET DSStkFlag = False, DSQtyFlag = False, DSTradNom = '' "
                                      "WHERE DSIDtype = 'ZI' AND MoveType = 'M' AND MoveLastType <> 'SM'"),
               jet::dbFailOnError);
}
