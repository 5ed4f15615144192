// Paths and file names, backup folders, data-set files and the data-set
// password.
#include "libs/shared/FileAndPath.h"
#include "platform/os/LockFile.h"
#include "platform/os/Settings.h"

namespace ulvshared {

namespace {
const char* const kApp = "Xavora";
const char* const kSection = "DataSets";
const char* const kKey = "Password";
// The same on every installation unless an installation chooses its own, so
// that data sets travel between installations.
const char* const kDefaultPassword = "Xav0ra-DS1";
} // namespace

QString DataSetPassword()
{
    return os::getSetting(QString::fromLatin1(kApp), QString::fromLatin1(kSection),
                          QString::fromLatin1(kKey), QString::fromLatin1(kDefaultPassword));
}

void SetDataSetPassword(const QString& password)
{
    os::saveSetting(QString::fromLatin1(kApp), QString::fromLatin1(kSection), QString::fromLatin1(kKey),
                    password);
}

} // namespace ulvshared

FileAndPath::FileAndPath() = default;
FileAndPath::~FileAndPath() = default;
