#pragma once
// The recording load screen's way to the sheep flock load: the flock file
// placed in the spool folder goes to the flock loader with the screen's
// progress object.
#include <QString>

class CShowProgress;
namespace forms { class Form; }

namespace RecordingLoad {

// Loads the placed flock file (intFileCode 6, strPlaced its name in the
// spool folder; the loader is given its full name).
void LoadFlockFile(int intFileCode, const QString& strPlaced, const QString& strEnterprise, bool blnShowResults,
                   CShowProgress* progress, forms::Form* owner);

// The full name in the spool folder of a placed file's reference (a bare
// name, or already a full name).
QString SpoolFullName(const QString& strPlaced);

} // namespace RecordingLoad
