// Builds the reference data set Blank.000 from nothing and writes its schema
// dump:  MakeBlank <Blank.000> <schema dump>
// The program folder for the conversion's backup and log is a temporary one.
// The data set carries the planner's figures of a small working herd made
// from it, so that a new data set searches its tables as an old one does
// (by the animal's index) from its first import on.
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/ReferenceData.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/PlannerFigures.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeBlank <Blank.000> <schema dump>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString dumpFile = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "MakeBlank: no temporary folder\n");
        return 1;
    }
    qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    const QString work = home.filePath(QStringLiteral("Blank.VDF"));
    try {
        xavora::CreateGlobalObjects();
        const QString record = ReferenceData::BuildReferenceDataSet(work);
        auto db = jet::Database::Open(work, ulvshared::DataSetPassword(), true);
        const QString dump = ReferenceData::SchemaDump(*db) + record;
        db->Close();
        QFile out(dumpFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "MakeBlank: cannot write %s\n", argv[2]);
            return 1;
        }
        out.write(dump.toUtf8());
        out.close();
        {
            // A small herd over ten years has the shape of a working one:
            // many rows to each kind of record, a few to each animal.
            HerdFixture::Options herd;
            herd.cows = 40;
            herd.years = 10;
            // Without mobility sessions: their rows, four a cow a year of one
            // item, would tilt the event table's figures towards searching it
            // by the kind of record rather than by the animal.
            herd.mobilityScores = false;
            const QString herdFile = home.filePath(QStringLiteral("Herd.VDF"));
            HerdFixture::MakeHerdDataSet(work, herdFile, herd);
            auto made = jet::Database::Open(herdFile, ulvshared::DataSetPassword());
            made->Analyze();
            const auto figures = jet::PlannerFiguresOf(*made);
            made->Close();
            auto blank = jet::Database::Open(work, ulvshared::DataSetPassword());
            jet::SetPlannerFigures(*blank, figures);
            blank->Close();
        }
        QFile::remove(target);
        jet::Database::CompactDatabase(work, target, ulvshared::DataSetPassword());
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "MakeBlank: error %ld (%s) %s\n", e.Number(), qPrintable(e.Source()),
                     qPrintable(e.Description()));
        QFile::remove(target);
        return 1;
    }
    return 0;
}
