#pragma once
// Program updates: the update archive "SPOOL\Orvex.zip.at" (downloaded, or
// copied from an update pack), its check against the makers' signature, its
// unpacking into the folder "Update" under the program folder, the update
// message file "Orvex.tarn.message" and the start of the installation's update
// program.  Nothing received is ever unpacked beside the program's binaries,
// and only a signed archive is unpacked at all.
#include <QString>
#include <QStringList>

namespace forms { class Form; class TextBox; }

namespace ProgramUpdate {

// Paths under the program folder (native).
QString SpoolArchive();       // SPOOL\Orvex.zip.at
QString UpdateFolder();       // Update
QString MessageFile();        // Orvex.tarn.message
// The staged new program: the program's file name + ".tarn" in UpdateFolder().
QString StagedProgram();
// The program's file name without extension.
QString ProgramFileName();

// The update message file's value: true when its last "NOUPDATE:" line says
// no update waits.  *found tells whether such a line was read; a value that
// is neither a truth word nor a number counts as no line.  A missing file
// raises 53.
bool NoUpdateValue(const QString& path, bool* found = nullptr);

// The update program of the installation (setting "Xavora", "Updates",
// "UpdateProgram"); empty when none is set up.
QString UpdateProgram();
void SetUpdateProgram(const QString& program);

// Checks the spool archive's signature and unpacks it into UpdateFolder()
// (emptied first) through the checked extraction; the update message file it
// holds goes into the program folder, and the archive with its signature is
// kept as KeptArchive().  An archive that fails the check, or
// holds an unsafe name, is refused: logged, deleted, False with the reason in
// *why.  An archive that cannot be read stays for the next attempt.  False
// when there is no archive.
bool UnpackUpdateArchive(QString* why = nullptr);

// The signed archive of the update last unpacked, kept with its signature
// beside it ("SPOOL\OrvexUI.zip" and ".sig") for a pack made for another
// computer.
QString KeptArchive();
// True when an unpacked update waits in UpdateFolder() and the signed archive
// it came from is kept with its signature.
bool UpdateForOtherPCAvailable();
// "Create For Other PC": the kept signed archive and its signature are
// written to the root of the drive as "OrvexUI.zip" and "OrvexUI.zip.sig",
// which the other computer's "Download From USB Drive" checks as it checks a
// download.  A pack already on the drive is replaced only when the user says
// so ("Replace Existing File?").  True when the pack was written (the user is
// told); a failure is told and leaves no half pack on the drive.
bool CreateUpdateForOtherPC(const QString& driveLetter, forms::Form* owner = nullptr);

enum class StartResult { Started, NoUpdateProgram, Failed };
// Hands the unpacked update to the update program, started without waiting
// with the argument list: the process number, the version, the program's file
// name and the update folder.  With no update program set up the user is
// told that an update is waiting.  Raises 2005 when the process number is 0.
StartResult StartUpdateProgram(forms::Form* owner = nullptr);

// The start-up's check: when "Orvex.tarn.message" is there and its value is
// not true (false, or no such line), the update program is started; True when
// it was, and the program is to end.
bool StartWaitingUpdateAtStart();

// Runs a command line from the makers ("dothing.txt" and the like): every
// "<App.Path>" stands for the program folder; the program it names must lie in
// UpdateFolder() and is run with its arguments (no shell), waiting for it
// when asked.  False, logged, when refused or when it cannot be started.
bool RunCommandFromMakers(const QString& commandLine, bool wait, QString* why = nullptr);
// Runs a program named by its path under the program folder, with the same
// rule.
bool RunProgramFromMakers(const QString& relativePath, bool wait, QString* why = nullptr);

// The maintenance form's update: downloads (or with blnUseExisting takes the
// archive already in the spool folder), unpacks, and when the archive holds a
// program update hands it to the update program and ends the program.
void AttemptProgramUpdate(bool blnUseExisting, forms::Form* owner, forms::TextBox* progress);

// The automatic window's update: downloads and unpacks, never starts the
// update program.  True when the download succeeded; *updateWaiting tells
// whether an update now waits for the next start; *busy is set while the
// session runs.
bool AttemptAutomaticUpdate(forms::Form* owner, forms::TextBox* progress, bool* updateWaiting, bool* busy);

} // namespace ProgramUpdate
