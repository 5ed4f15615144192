// The crop seasons the report selection dialog offers for the arable
// reports: one for each year in which a field's crop season starts, latest
// first, from the fields' Crop Season Start Markers of a copy of the blank
// data set.
#include "app/reports/chooser/frmSelectReports.h"

#include "app/tests/LookupEditorDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"

#include <gtest/gtest.h>

namespace frmSelectReports_Seasons_tests {

class CropSeasons : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        auto& g = *xavora::g;
        g.g_intACCLevel = 0;
        g.g_intBMLevel = 0;
        g.g_intSMLevel = 0;
        g.g_intFMLevel = 1;
        g.g_dtmToday = vb::DateSerial(2026, 11, 15);
        g.g_LastReportArea.clear();
        g.g_LastReport.clear();
        g.g_lngLastSeason = 0;
        marker = xavora::pf->GetDSFixedNo(QStringLiteral("@"), QString(), true);
        ASSERT_GT(marker, 0) << "the blank data set has the crop season start marker";
    }
    // A use row of an item on an animal or field record.
    void Use(const char* itemType, long item, const char* recordType, long record, const char* date)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDesc) "
                           "VALUES ('%1', %2, '%3', %4, 'U', #%5#, 'System Generated CSSM')")
                .arg(QLatin1String(itemType))
                .arg(item)
                .arg(QLatin1String(recordType))
                .arg(record)
                .arg(QLatin1String(date)));
    }
    static QStringList Items(forms::ComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }
    std::int32_t marker = 0;
};

TEST_F(CropSeasons, TheArableReportsOfferTheYearsTheFieldsSeasonsStartIn)
{
    Use("ZZ", marker, "FA", 3, "04/01/2024");
    Use("ZZ", marker, "FA", 4, "09/15/2024");
    Use("ZZ", marker, "FA", 3, "04/01/2026");
    Use("ZZ", marker, "FB", 7, "10/01/2025");
    // Not crop seasons: the marker's number on an item of another type, the
    // marker on an animal, a group feed season.
    Use("ZG", marker, "FA", 3, "04/01/2019");
    Use("ZZ", marker, "B1", 12, "04/01/2018");
    Run("UPDATE Usage SET UseSeasonNo = 4 WHERE UseDSIDType = 'ZG'");

    const struct {
        long last;
        const char* shown;
    } cases[] = {{0, "Season 2026"}, {2025, "Season 2025"}, {2019, "Season 2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        xavora::g->g_lngLastSeason = c.last;
        frmSelectReports dlg;
        ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
        dlg.cboReportArea->Text(QStringLiteral("Arable"));
        dlg.cboReport->Text(QStringLiteral("Physical Summary"));
        EXPECT_EQ(dlg.lblParamOne->Caption(), "Crop Season");
        EXPECT_EQ(Items(dlg.cboParamOne), (QStringList{"Season 2026", "Season 2025", "Season 2024"}));
        EXPECT_EQ(dlg.cboParamOne->Text(), QLatin1String(c.shown));
    }
}

TEST_F(CropSeasons, AFarmWithoutCropSeasonsListsNone)
{
    Use("ZZ", marker, "B1", 12, "04/01/2018");
    frmSelectReports dlg;
    ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
    dlg.cboReportArea->Text(QStringLiteral("Arable"));
    dlg.cboReport->Text(QStringLiteral("Crop Assurance"));
    EXPECT_TRUE(Items(dlg.cboParamOne).isEmpty());
}

} // namespace frmSelectReports_Seasons_tests
