// The hand-back of a print preview: the form the preview came from is shown
// again, and working, by every road that closes the preview, whether the
// form hid itself for the print before the preview closed or only after.
#include "app/reports/output/designers/ReportDesigner.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptVetNotes.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ReportDesignerTest : public ::testing::Test {
protected:
    void SetUp() override { xavora::CreateGlobalObjects(); }
};

struct Designer {
    const char* name;
    std::function<std::unique_ptr<ReportDesigner>(forms::Form& from)> make;
};

std::vector<Designer> Designers()
{
    return {
        {"the notes print, handed the form", [](forms::Form& from) -> std::unique_ptr<ReportDesigner> {
             auto d = std::make_unique<rptVetNotes>();
             d->rptVetNotesSetUpParams(QStringLiteral("Herd Health"),
                                      std::vector<std::pair<QString, std::shared_ptr<clsBlockDisplay_Block>>>{});
             d->FormToReturnTo(&from);
             return d;
         }},
        {"a print handed the form's name", [](forms::Form& from) -> std::unique_ptr<ReportDesigner> {
             auto d = std::make_unique<ReportDesigner>();
             d->FormToReturnTo(from.Name());
             d->HeaderLines({QStringLiteral("Herd Health")});
             return d;
         }},
    };
}

struct Road {
    const char* name;
    std::function<void(ReportDesigner&)> close;
};

std::vector<Road> Roads()
{
    return {
        {"the title bar's close", [](ReportDesigner& d) { d.close(); }},
        {"Escape", [](ReportDesigner& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
}

} // namespace

TEST_F(ReportDesignerTest, TheFormAPreviewCameFromComesBackHoweverSoonThePreviewCloses)
{
    for (const Designer& designer : Designers())
        for (const Road& road : Roads())
            for (const bool closeFirst : {false, true}) {
                SCOPED_TRACE(std::string(designer.name) + ", " + road.name +
                             (closeFirst ? ", closed before the form hides" : ", closed after the form hid"));
                forms::Form from(QStringLiteral("frmCameFrom"));
                forms::Load(from);
                from.Show();
                std::unique_ptr<ReportDesigner> d = designer.make(from);
                if (closeFirst) {
                    d->ShowPreview();
                    ASSERT_TRUE(d->isVisible());
                    road.close(*d);
                    from.Hide();
                } else {
                    ReportDesigner::ShowInPlaceOf(from, [&d] { d->ShowPreview(); });
                    ASSERT_TRUE(d->isVisible());
                    EXPECT_FALSE(from.isVisible()) << "the form hides as its preview shows";
                    road.close(*d);
                }
                QApplication::processEvents();
                EXPECT_FALSE(d->Loaded()) << "the preview closes";
                EXPECT_TRUE(from.isVisible() && from.isEnabled()) << "the form is given back";
                forms::Unload(from);
            }
}

// A print that never showed its preview (one written straight to a file)
// gives back nothing later: a form that hides itself after it stays hidden.
TEST_F(ReportDesignerTest, APrintNeverOnTheScreenLeavesAFormThatHidesAfterItHidden)
{
    forms::Form from(QStringLiteral("frmCameFrom"));
    forms::Load(from);
    from.Show();
    auto d = std::make_unique<ReportDesigner>();
    d->FormToReturnTo(from.Name());
    forms::Load(*d);
    forms::Unload(*d);
    from.Hide();
    QApplication::processEvents();
    EXPECT_FALSE(from.isVisible());
    forms::Unload(from);
}

// The form's preview cannot be shown: the form that hid for it shows again.
TEST_F(ReportDesignerTest, AFormThatHidForAPreviewThatFailedShowsAgain)
{
    forms::Form from(QStringLiteral("frmCameFrom"));
    forms::Load(from);
    from.Show();
    EXPECT_THROW(ReportDesigner::ShowInPlaceOf(from, [] { vb::Raise(5, QStringLiteral("Show"), QStringLiteral("failed")); }),
                 vb::Error);
    EXPECT_TRUE(from.isVisible());
    forms::Unload(from);
}
