// The report codes of the analyses, the events diary and the Johne's reports
// run through the screen's dispatch on a herd without data: each shows its
// own views, without the "not available" notice and without an error.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TabStrip.h"

#include <QCoreApplication>

namespace {

class ReportDispatchScreen : public xavtest::ReportScreenFixture {};

TEST_F(ReportDispatchScreen, AnalysesDiaryAndJohnesReportsRunTheirOwnBranch)
{
    struct Case {
        const char* code;
        const char* view;   // the view clicked after the set-up
    } cases[] = {
        {"MOLA", "DATAINTEGRITY"}, {"MMP", "COWYIELD"},
        {"FTSH", "HEAT"},          {"FTPR", "CONCEPTION"}, {"EMED", ""},           {"JFTD", "REPORT"},
        {"JCSR", "REPORT"},        {"JHSG", "REPORT"},     {"JRBY", "REPORT"},     {"JHSF", "REPORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QStringList modal;
        const int endsBefore = ends;
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        dialogs.WhileModal([&](forms::Form& f) {
            modal << f.Name();
            forms::Unload(f);
        });
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(QString::fromLatin1(c.code), QStringLiteral("B"), today, today,
                                             QString());
        ASSERT_TRUE(form->Loaded()) << modal.join(u'|').toStdString();
        form->resize(1280, 1024);
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
        if (*c.view) {
            ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QString::fromLatin1(c.view)));
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(modal.isEmpty()) << modal.join(u'|').toStdString();
        QStringList asked;
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) asked << r.prompt;
        EXPECT_EQ(ends, endsBefore) << asked.join(u'|').toStdString();
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        EXPECT_TRUE(form->Loaded());
        if (form->Loaded()) forms::Unload(*form);
    }
}

// The herd summary, on the grid and on the chart, keeps the values that head
// its print: the test date and the shares of the cows by status.
TEST_F(ReportDispatchScreen, TheJohnesHerdSummaryKeepsTheValuesThatHeadItsPrint)
{
    BuildScenarioHerd("2020-01-10 purchase UK720001 sex=C dob=2017-03-01 mgt=301\n"
                      "2020-01-10 purchase UK720002 sex=C dob=2017-04-01 mgt=302\n"
                      "2023-10-01 calving UK720001 calf=UK720011 sex=H\n"
                      "2023-10-01 calving UK720002 calf=UK720012 sex=H\n"
                      "2024-02-01 johnes UK720001 value=0.05 result=0\n"
                      "2024-02-01 johnes UK720002 value=0.41 result=2\n",
                      vb::DateSerial(2024, 3, 15));
    // One cow negative, one positive: by test on the grid, by status (the
    // positive one provisionally) on the chart.
    const struct { const char* code; const char* values; } cases[] = {
        {"JHSF", "No Sample|No Sample|01/02/2024|2|50.0|0.0|50.0"},
        {"JHSG", "No Sample|No Sample|01/02/2024|2|0.0|50.0|0.0|50.0|0.0"}};
    for (const auto& [code, values] : cases) {
        SCOPED_TRACE(code);
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(QString::fromLatin1(code), QStringLiteral("B"), today, today, QString());
        ASSERT_TRUE(form->Loaded());
        form->resize(1280, 1024);
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
        ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("REPORT")));
        QCoreApplication::processEvents();
        QStringList kept;
        for (size_t i = 1; i < form->m_strJohnesHerdSummary.size(); ++i) kept << form->m_strJohnesHerdSummary[i];
        EXPECT_EQ(kept.join(u'|'), QString::fromLatin1(values));
        forms::Unload(*form);
    }
}

TEST_F(ReportDispatchScreen, TheDryingOffListsRunWithTheirDayCountsTakenFromTheParameters)
{
    // The lists run as they open (from the chooser or a favourites file);
    // their day counts, which no criterion shows, are the data set's own.
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMDryPLen"), QStringLiteral("56"));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMFRDryCalve1"), QStringLiteral("300"));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMFRDryCalve2"), QStringLiteral("500"));
    const struct {
        const char* code;
        const char* days1;
        const char* days2;
    } cases[] = {{"FDDD", "56", ""}, {"FDDC", "300", "500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        shown.clear();
        const int endsBefore = ends;
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(QString::fromLatin1(c.code), QStringLiteral("B"), today, today,
                                             QString());
        ASSERT_TRUE(form->Loaded()) << shown.join(u'|').toStdString();
        form->resize(1280, 1024);
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, endsBefore) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_EQ(form->txtEvent1->Text(), QString::fromLatin1(c.days1));
        EXPECT_EQ(form->txtEvent2->Text(), QString::fromLatin1(c.days2));
        // A box that a favourites file left holding no number takes the
        // data set's count too, before the run reads it.
        form->txtEvent1->Text(QStringLiteral("x"));
        form->DryOffDayCountDefaults();
        EXPECT_EQ(form->txtEvent1->Text(), QString::fromLatin1(c.days1));
        if (form->Loaded()) forms::Unload(*form);
    }
}

} // namespace
