#pragma once
// The every-report herd and a report screen opened from the chooser for it,
// for the tests that sweep every report the chooser's animal groups offer.
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"

#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"

#include <gtest/gtest.h>

#include <string>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>

#include <cstddef>

namespace xavtest {

// Cows calved, served, diagnosed, with cases, scores, treatments and milk;
// a ewe and her lambs.
inline const char* const kEveryReportHerd = R"(
2023-01-10 purchase UK330001 sex=H dob=2022-06-01 mgt=1
2023-01-10 purchase UK330002 sex=C dob=2018-03-01 mgt=2
2023-01-10 purchase UK330003 sex=C dob=2019-03-01 mgt=3
2023-07-10 calving UK330003 calf=UK330031 sex=H
2023-08-01 calving UK330002 calf=UK330021 sex=B
2024-09-01 calving UK330001 calf=UK330011 sex=H
2024-09-05 calving UK330002 calf=UK330022 sex=B
2024-10-01 calving UK330003 calf=UK330032 sex=H
2024-10-20 service UK330001
2024-11-10 service UK330003
2024-11-30 service UK330002
2024-12-10 pd UK330001 result=+
2025-01-15 pd UK330002 result=-
2025-01-20 service UK330002
2025-03-01 pd UK330002 result=+
2025-02-01 milk UK330002 yield=31 fat=4.1 protein=3.3 cells=180
2025-03-01 milk UK330002 yield=29 fat=4.0 protein=3.2 cells=320
2025-04-01 mastitis UK330003 quarters=FL severity=mild
2025-05-01 lameness UK330002 lesion=DD
2025-05-02 mobility UK330002 value=2
2025-05-03 score UK330001 value=3
2025-06-01 treatment UK330003 medicine=Penicillin qty=2 days=1
2025-06-10 weight UK330031 value=250
2025-07-01 sale UK330021 buyer="County Market" price=900
2025-02-01 johnes UK330002 value=0.1 result=0
2025-02-01 johnes UK330003 value=0.6 result=2
2024-09-01 sheep UK0133300001 sex=E dob=2021-03-01 breed=TEX
2024-09-01 sheep UK0133300009 sex=R dob=2020-03-01 breed=SUF
2025-04-01 lambing UK0133300001 lambs=UK0133300101,UK0133300102 sexes=L,M
)";

// The every-report herd with a third cow that stands outside the milking
// group at the end: her recordings, scores and lameness cases are on the
// other side of the group from the other cows'.  (Her calving of August
// moves her into the milking group, as every calving does; the move after
// it takes her out again.)
inline QByteArray groupSweepHerd()
{
    return QByteArray(kEveryReportHerd) + R"(
2025-03-01 milk UK330003 yield=22 fat=4.4 protein=3.5 cells=250
2025-05-01 lameness UK330003 lesion=FO
2025-05-02 mobility UK330003 value=1
2025-05-03 score UK330003 value=2
2025-06-01 lameness UK330003 lesion=SU
2025-07-28 calving UK330001 calf=UK330012 sex=H
2025-08-20 calving UK330003 calf=UK330033 sex=B
2025-08-25 group UK330003 group="Low Yielders"
)";
}

// A sweep's tables of codes: the row of a code, and whether it has one.
template <typename Row, std::size_t n>
const Row* rowOf(const QString& code, const Row (&table)[n])
{
    for (const Row& row : table)
        if (code == QLatin1String(row.code)) return &row;
    return nullptr;
}
template <typename Row, std::size_t n>
bool isOneOf(const QString& code, const Row (&table)[n])
{
    return rowOf(code, table) != nullptr;
}

// The herd's ear tags a report's figures name.
inline QSet<QString> tagsIn(const QString& figures)
{
    static const QRegularExpression tag(QStringLiteral("\\bUK(33\\d{4}|0133300\\d{3})\\b"));
    QSet<QString> out;
    for (auto m = tag.globalMatch(figures); m.hasNext();) out.insert(m.next().captured(0));
    return out;
}

// A sweep's table rows: a report code and why it is in the table; a code
// whose figures stay with the criterion changed, whether it reads the
// criterion at all, and why; a line a report shows for the whole herd and
// the one it shows with the criterion, worked by hand.
struct CodeReason {
    const char* code;
    const char* why;
};
struct CodeUnmoved {
    const char* code;
    bool readsCriterion;
    const char* why;
};
struct CodeByHand {
    const char* code;
    const char* all;
    const char* limited;
};

// The chooser's groups of animal reports, each swept code by code.
inline constexpr const char* kEveryReportGroups[] = {"FER", "NAP", "LMN", "MAS", "OTH", "JOH", "GAS", "DPF", "SHP"};
// A swept group's test named by the group.
inline std::string EveryReportGroupName(const ::testing::TestParamInfo<const char*>& info)
{
    return std::string(info.param);
}

class EveryReportTest : public ChooserReportScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kEveryReportHerd, QStringLiteral("ER.VDF")));
    }
    // The error boxes shown since the last look, and none any more.
    QStringList errorsShown()
    {
        QStringList errors;
        for (const QString& s : shown)
            if (s.startsWith(QStringLiteral("Error - "))) errors << s;
        shown.clear();
        return errors;
    }
    // The ear tags of the animals a query of animal numbers names, and of
    // their calves (a report of cows names each cow's calves beside her).
    QSet<QString> tagsWithCalves(const QString& animalNumbers)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo IN (%1) OR LSDamID IN (%1)").arg(animalNumbers),
            jet::dbOpenSnapshot);
        QSet<QString> out;
        for (; !rs->EOF_(); rs->MoveNext()) out.insert(vb::NzStr(rs->Fields(0L).Value()).trimmed());
        rs->Close();
        return out;
    }
    // The codes the chooser lists for the group, as its list shows them.
    QStringList codesOf(const QString& group)
    {
        frmReportTest& f = openChooser();
        EXPECT_TRUE(xavtest::ClickNode(*f.tvTreeView, group));
        QStringList codes;
        auto& items = f.lvListView->ListItems();
        for (long i = 1; i <= items.Count(); ++i) codes << items.Item(i)->Key();
        forms::Unload(f);
        return codes;
    }
    // Opens the tab by a click; the tab is then the one selected, with no
    // error shown.
    void openTab(frmGenericAniReport& r, const QString& key)
    {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(xavtest::ClickTab(*r.tabRptView, key));
        EXPECT_EQ(selectedTab(r), key);
        const QStringList errors = errorsShown();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        for (const QString& f : LayoutFaults(r, ReportScreenOverlays())) ADD_FAILURE() << f.toStdString();
    }
};

} // namespace xavtest
