// The vet tables of a data set and its disease rows, which follow the
// installation's disease list ([InfDiseases] of the program settings file):
// a listed disease gets its row, a row of the list takes the list's name,
// order (999 when none) and process, a row that carries nothing is removed
// and one that carries a status, a date or a synchronisation state is kept.
#include "app/startup/VetNoteTables.h"

#include "app/backup/tests/BackupFixture.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace VetNoteTables_tests {

class VetNoteTables : public xavtest::BackupFixture {
protected:
    void disease(const char* code, const char* line) const
    {
        const QString t = xavora::fp->addLineToIni(QStringLiteral("InfDiseases"), QString::fromLatin1(code), INI_XavSETTINGS,
                                                   QString::fromLatin1(line));
        xavora::fp->updateini(QStringLiteral("InfDiseases"), t, INI_XavSETTINGS);
    }
    QStringList rows() const
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT XavInfCode, XavInfDesc, XavInfSortOrder, XavInfProcess, XavInfStatus FROM XavInfDiseases "
                           "ORDER BY XavInfCode"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList f;
            for (long i = 0; i < 5; ++i) f << vb::NzStr(rs->Fields(i).Value());
            out << f.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    }
};

TEST_F(VetNoteTables, TheDiseaseRowsFollowTheInstallationsDiseaseList)
{
    disease("BVD", "BVD Virus|1|Vaccination");
    disease("SCAB", "Sheep Scab||Check");
    disease("LEPTO", "Leptospirosis Hardjo|3|Vaccination Booster");
    Xav_Functions::CreateVetNoteTables(db.get(), false);
    for (const char* table : {"XavSchedule", "XavNotes", "XavInfDiseases"})
        EXPECT_TRUE(db->TableExists(QString::fromLatin1(table))) << table;
    // Rows already there: one of the list with its status, one carrying
    // nothing, one off the list with a vaccination due, one waiting to be
    // synchronised.
    db->Execute(QStringLiteral("UPDATE XavInfDiseases SET XavInfStatus = 'I', XavInfDesc = 'old' WHERE XavInfCode = 'BVD'"),
                jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfStatus) VALUES ('OLD', 'Old', 'N')"),
                jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfStatus, XavInfNextVax) "
                               "VALUES ('FLUKE', 'Fluke', 'N', #06/01/2025#)"),
                jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfStatus, XavInfSStatus) "
                               "VALUES ('SYNC', 'Sync', 'N', 2)"),
                jet::dbFailOnError);
    disease("BVD", "BVD|2|Check");
    Xav_Functions::CreateVetNoteTables(db.get(), false);
    EXPECT_EQ(rows(), (QStringList{
                          "BVD|BVD|2|Check|I",
                          "FLUKE|Fluke|0||N",
                          "LEPTO|Leptospirosis H|3|Vaccination |N",
                          "SCAB|Sheep Scab|999|Check|N",
                          "SYNC|Sync|0||N",
                      }));
    // The drop flag takes the three tables away.
    Xav_Functions::CreateVetNoteTables(db.get(), true);
    for (const char* table : {"XavSchedule", "XavNotes", "XavInfDiseases"})
        EXPECT_FALSE(db->TableExists(QString::fromLatin1(table))) << table;
}

} // namespace VetNoteTables_tests
