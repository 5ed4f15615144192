#pragma once
// Internal rotating backups: zip archives of a data set's files kept beside
// it in the program folder as levels 00 (newest) to 19, and the restores that
// bring a level or an outside archive back through the extract area.
#include "app/backup/BackupPMain.h"
#include "libs/shared/files/FileAndPath.h"

#include <QList>
#include <QString>

namespace BackupPInternal {

// The level stem of a file name: its last dot-separated part replaced by
// "b" ("FARM.VDF" gives "FARM.b", "MY.FARM.VDF" "MY.FARM.b", "FARM" "FARM.b").
QString GetLevelBaseName(const QString& strFileName);

// Takes a backup of one file (a path, or a bare name taken relative to the
// current folder) as the new level 00, shifting the older levels up.  True
// when the archive was written and rotated, False when the zip failed (no
// level file is touched then).  Errors while shifting levels pass on.
bool BackupInternal(const QString& strFile, const QString& strInsert = QString());
// The same for a data set's list of files: each archived from its folder +
// strInsert + its name; the stem comes from the first file's name.
bool BackupInternal(const QList<SupportingFile>& files, const QString& strInsert = QString());

// Restores level lngLevel (0 to 19; others raise 2000) of the data set named
// without extension into the program folder.  With blnCheckOnly it only says
// whether the level file exists.  False when the level is missing, cannot be
// extracted or holds no database file of the data set.  A program folder that
// cannot be written, a disk without room for the level unpacked, or one that
// fills on the way is told to the user here, in words (pblnTold then True),
// and what is in place stays.
bool RestoreInternal(const QString& strDataSetName, long lngLevel, bool blnCheckOnly = false, bool* pblnTold = nullptr);

// Unpacks an outside zip archive into the installation through the extract
// area; strDestinationFolder empty puts each file where its kind belongs,
// else into that folder.  False when the archive could not be extracted or
// the files could not be put in place; an archive that cannot be unpacked
// (damaged, too large) is reported to the user with its cause, and nothing of
// it stays in the extract area.  blnOwnBackup: the archive is one the program
// made itself (the backup taken before a conversion), whose data sets replace
// those of their names.  blnReplaceSameName: the data sets it holds replace
// those of their names unless registered under another (the user chose to
// take them over the ones in place).  An archive made of a folder
// (FARM/FARM.VDF) is taken in with its folders ignored, each file under its
// own name; one that holds two files of one name is refused with that
// reason.  strShownName names the archive in the messages (the file the user
// chose; empty: the archive's own name).  outcome: as MoveFromExtractArea
// tells it, with the cause of a refusal for the archive's size or content.
bool RestoreFromExternalZip(const QString& strZipPath, const QString& strDestinationFolder = QString(),
                            bool blnOwnBackup = false, bool blnReplaceSameName = false,
                            const QString& strShownName = QString(), BackupPMain::ArrivalOutcome* outcome = nullptr);

} // namespace BackupPInternal
