// The transfer-in message and command: see TranInMessage.h.
#include "app/backup/TranInMessage.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/ProgramUpdate.h"
#include "app/comms/MakersSignature.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QStringList>

namespace TranInMessage {

namespace {

// Both names arrive by the same route; RunTranInMessage then handles the message file first and
// the command file after it.
const char* const kTranInNames[] = {"Orvex.TranIn.message", "dothing.txt"};

QString inProgramFolder(const QString& name) { return os::nativePath(os::joinPath(os::appPath(), name)); }

void removeTranInFile(const QString& path)
{
    // A missing file is passed over, so callers can clear a file and its signature without
    // checking which of them exist.
    if (os::fileExists(path)) os::deleteFile(path, true);
}

QStringList tranInLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("RunTranInMessage"), QStringLiteral("File not found"));
    // A closing line break adds no line: "a\r\nb\r\n" splits into three pieces and the empty last
    // one is dropped. An empty file gives an empty list, while "a\r\n\r\n" keeps one empty line
    // after "a".
    QStringList lines = vb::FromOutsideText(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A truth value as the message file writes it: "True"/"False" or a number.
bool tranInTruth(const QString& text)
{
    // Any number but zero is true, so "-1" and "0.5" give true and "0" gives false. Other words,
    // or nothing after the colon, raise 13.
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
    bool number = false;
    const double d = t.toDouble(&number);
    if (!number) vb::Raise(13, QStringLiteral("RunTranInMessage"), QStringLiteral("Type mismatch"));
    return d != 0;
}

// A second line's number: a line that does not begin with a number counts as 0.
double leadingNumber(const QString& text)
{
    // "12 days" gives 12 and "-3x" gives -3, as a sign counts only in first place. "1.2.3" is
    // taken whole, does not convert and gives 0.
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t.at(end).isDigit() || (end == 0 && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))) ||
                              t.at(end) == QLatin1Char('.')))
        ++end;
    return t.left(end).toDouble();
}

// Whether a message text holds more than blanks: line breaks count as text,
// so a message of one empty line is still shown.
bool holdsText(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ')) return true;
    return false;
}

} // namespace

void TakeFromExtractArea()
{
    for (const char* n : kTranInNames) {
        const QString name = QString::fromLatin1(n);
        const QString target = inProgramFolder(name);
        const QString arriving = os::nativePath(os::joinPath(BackupPMain::ExtractFolder(), name));
        if (!os::fileExists(arriving)) continue;
        // An older signature never stands beside a newer file.
        removeTranInFile(target);
        removeTranInFile(MakersSignature::SignatureFileOf(target));
        os::moveFile(arriving, target, true);
        const QString arrivingSig = MakersSignature::SignatureFileOf(arriving);
        // A file that arrives without a signature stands alone in the program folder, so its text
        // can still be shown but its program or command is not run.
        if (os::fileExists(arrivingSig)) os::moveFile(arrivingSig, MakersSignature::SignatureFileOf(target), true);
    }
}

bool RunTranInMessage(forms::Form* owner)
{
    const QString name = xavora::g ? xavora::g->g_strProgName : QString();
    const QString messageFile = inProgramFolder(QStringLiteral("Orvex.TranIn.message"));
    QString program, text;
    bool wait = false, programSigned = false;
    if (os::fileExists(messageFile)) {
        QString why;
        // Checked while the message file and its signature still lie side by side; further down
        // the file is renamed and the signature deleted.
        programSigned = MakersSignature::IsSignedByMakers(messageFile, &why);
        for (const QString& line : tranInLines(messageFile)) {
            // The two prefixes cannot be confused, since the first eight characters of
            // "EXECUTEWAIT:" are "EXECUTEW". When a prefix is repeated the last line wins; every
            // line without one becomes message text.
            if (line.left(12).compare(QStringLiteral("EXECUTEWAIT:"), Qt::CaseInsensitive) == 0)
                wait = tranInTruth(line.mid(12));
            else if (line.left(8).compare(QStringLiteral("EXECUTE:"), Qt::CaseInsensitive) == 0)
                program = line.mid(8);
            else
                text += line + QStringLiteral("\r\n");
        }
        const QString last = messageFile + QStringLiteral(".last");
        removeTranInFile(last);
        // Renamed before anything is run or shown, so the next call does not find the same message
        // again. One earlier message is kept as ".last".
        os::moveFile(messageFile, last, true);
        removeTranInFile(MakersSignature::SignatureFileOf(messageFile));
        if (!program.trimmed().isEmpty() && !programSigned)
            ProgramLog::Write(QStringLiteral("Transfer program not run (") + why + QStringLiteral("): ") + program);
    }
    if (!program.trimmed().isEmpty() && programSigned) ProgramUpdate::RunProgramFromMakers(program, wait);
    if (holdsText(text)) modResize::MsgBoxCenterOnForm(text, forms::vbInformation, name, owner);

    const QString commandFile = inProgramFolder(QStringLiteral("dothing.txt"));
    if (!os::fileExists(commandFile)) return false;
    QString why;
    const bool commandSigned = MakersSignature::IsSignedByMakers(commandFile, &why);
    const QStringList lines = tranInLines(commandFile);
    // The lines are already in memory, so the command file can go before its command runs; refused
    // or failed, it is not tried a second time.
    removeTranInFile(commandFile);
    removeTranInFile(MakersSignature::SignatureFileOf(commandFile));
    if (lines.isEmpty()) return false;
    if (!commandSigned) {
        ProgramLog::Write(QStringLiteral("Transfer command not run (") + why + QStringLiteral("): ") + lines.first());
        return false;
    }
    // A second line of "1" starts the command without waiting and returns true, so the caller ends
    // the program. With "0" or no second line the command is waited for and the result is false.
    const bool endAfter = lines.size() > 1 && leadingNumber(lines.at(1)) > 0;
    const bool ran = ProgramUpdate::RunCommandFromMakers(lines.first(), !endAfter);
    // A command that was refused or could not start never ends the program, whatever its second
    // line says.
    return ran && endAfter;
}

} // namespace TranInMessage
