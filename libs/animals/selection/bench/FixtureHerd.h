#pragma once
// A fixture herd data set for the library's benchmarks: when XAVORA_BENCH_HERD
// names one (such as a herd made by the program's herd maker), a copy of it
// is opened with the data-set password and bound as the library's global
// state, so that a benchmark can measure the same run on a real herd beside
// its own synthetic one.  The named file is never written to.
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace benchherd {

// The fixture named by XAVORA_BENCH_HERD, empty when none is.
inline QString NamedFixture() { return qEnvironmentVariable("XAVORA_BENCH_HERD"); }

struct FixtureHerd {
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    std::shared_ptr<DAO_ADO_Functions> dao = std::make_shared<DAO_ADO_Functions>();
    // Why the fixture could not be opened; empty when it was.
    std::string error;

    // today: the working date of the runs (the fixture's last day).
    explicit FixtureHerd(vb::Date today)
    {
        const QString named = NamedFixture();
        const QString copy = dir.filePath(QStringLiteral("FIXTURE.VDF"));
        if (named.isEmpty() || !QFile::copy(named, copy)) {
            error = "the fixture herd " + named.toStdString() + " could not be copied";
            return;
        }
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        try {
            g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        } catch (const vb::Error& e) {
            error = e.Description().toStdString();
            return;
        }
        g->g_strPCID = QStringLiteral("BENCHPC");
        g->g_dtmToday = today;
        g->g_sngMonthsFactor = 30.4f;
        g->g_strHomeCountry = QStringLiteral("E");
        g->g_dicGest->Add(QStringLiteral("B"), 283);
        g->g_dicPredictDue->Add(QStringLiteral("B"), 0);
        Bind();
    }

    ~FixtureHerd()
    {
        if (g->DBDll) g->DBDll->Close();
    }

    bool ok() const { return error.empty(); }

    // Makes this herd the one the library works on.
    void Bind()
    {
        ulvshared::g = g;
        pf->Setg(g);
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = dao;
    }
};

} // namespace benchherd
