#pragma once
// What the import helper needs of the screen it reports to: the data-refresh
// screen shows the main and the second progress line it is given.  The
// screen implements it; the helper finds it on the owner form it is handed.
#include <QString>

namespace ulvanimals {

class ImportProgressOwner {
public:
    virtual void UpdateProgress(const QString& strMajor, const QString& strMinor) = 0;

protected:
    ~ImportProgressOwner() = default;
};

} // namespace ulvanimals
