#pragma once
// A practice's client data sets for the unattended runs: one small dairy
// herd made by the fixture maker (monthly recordings up to the end of 2025),
// copied under each name, each with its own client id and farm name and
// marked as set up.
#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"

#include <QFile>
#include <QStringList>

namespace xavtest {

inline vb::Date ClientHerdEnd() { return vb::DateSerial(2025, 12, 31); }

inline void MakeClientDataSets(const ProgramFolder& home, const QStringList& names, int cows = 12)
{
    HerdFixture::Options o;
    o.cows = cows;
    o.years = 2;
    o.johnesTests = false;
    o.endDate = ClientHerdEnd();
    const QString first = home.filePath(names.first() + QStringLiteral(".VDF"));
    HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")), first, o);
    for (const QString& name : names) {
        const QString file = home.filePath(name + QStringLiteral(".VDF"));
        if (file != first) QFile::copy(first, file);
        jet::DatabasePtr db = jet::Database::Open(file, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE Control SET CFSetup = True, CFXavUID = ") + ulvshared::SqlQuote(name) +
                        QStringLiteral(", CFBusinessName = ") + ulvshared::SqlQuote(name + QStringLiteral(" Farm")),
                    jet::dbFailOnError);
        db->Close();
    }
}

} // namespace xavtest
