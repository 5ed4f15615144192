// The chooser opens the report designer for a new design and for a saved one,
// run at once or on its criteria, and closes itself.
#include "app/reports/chooser/tests/ChooserFixture.h"
#include "app/reports/designer/frmReportingModule.h"
#include "app/tests/RealInput.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/vb/Text.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Takes the chooser through user-designed reports and checks the designer window that results. A
// test opens the chooser on RPT|UD, picks a design by its key, and starts it either by calling
// PerformUserDesignedReportAction or with real mouse clicks. The chooser hands back no designer,
// so designer() looks for it among the open forms. Tests of a saved design write its file into the
// designs folder before the chooser opens.
class frmReportTestOpensDesigns : public xavtest::ChooserFixture {
protected:
    // A failed ASSERT leaves a test early, perhaps with the designer still open. Unloading it
    // here, ahead of the base tear-down, keeps it from being found by the next test.
    void TearDown() override
    {
        if (frmReportingModule* d = designer()) forms::Unload(*d);
        ChooserFixture::TearDown();
    }
    static frmReportingModule* designer()
    {
        // A form can be listed without being loaded, so both the type and Loaded() are checked.
        // The first match is returned, and null when no designer is open.
        for (forms::Form* f : forms::Form::Forms())
            if (auto* d = dynamic_cast<frmReportingModule*>(f); d && d->Loaded()) return d;
        return nullptr;
    }
};

TEST_F(frmReportTestOpensDesigns, ANewDesignOpensTheDesignerOnItsCriteria)
{
    open(QStringLiteral("RPT|UD"));
    chooseReport(QStringLiteral("BARN"));
    EXPECT_TRUE(form->PerformUserDesignedReportAction(1, 0, QStringLiteral("BARN")));
    frmReportingModule* d = designer();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->SubjectType(), QStringLiteral("B"));
    EXPECT_EQ(d->CurrentTab(), QStringLiteral("BASIC"));
    EXPECT_TRUE(d->Visible());
    // The form object outlives its unloading, which is why it can still be asked.
    EXPECT_FALSE(form->Loaded()) << "the chooser closes";
}

TEST_F(frmReportTestOpensDesigns, ASavedDesignRunsAtOnceOrOpensOnItsCriteria)
{
    QDir().mkpath(designsFolder());
    // The file name is the key without its bar: BMAR|Weekly is read from BMARWeekly.ULV. The
    // single line under #Report Fields is the one item later counted in lvTo.
    vb::WriteTextLines(QDir(designsFolder()).filePath(QStringLiteral("BMARWeekly.ULV")),
                       {QStringLiteral("#Advanced Reports Data Version"), QStringLiteral("0.0.001"),
                        QStringLiteral("#Report Fields"), QStringLiteral("36|EarTag|1500|L|0|0|"),
                        QStringLiteral("#Report Title"), QStringLiteral("Weekly")});
    // Mode 0 runs the design and lands on the REPORT tab; mode 1 stops at its criteria on BASIC.
    struct Case {
        int mode;
        const char* tab;
    } cases[] = {{0, "REPORT"}, {1, "BASIC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        open(QStringLiteral("RPT|UD"));
        chooseReport(QStringLiteral("BMAR|Weekly"));
        EXPECT_TRUE(form->PerformUserDesignedReportAction(c.mode, 0, QStringLiteral("BMAR|Weekly")));
        frmReportingModule* d = designer();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CurrentTab(), QString::fromLatin1(c.tab));
        EXPECT_EQ(d->DefinitionFile(), QStringLiteral("BMARWeekly"));
        EXPECT_EQ(d->lvTo->ListItems().Count(), 1);
        // designer() returns the first one loaded, so a designer left from this pass could be
        // checked in place of the next pass's own.
        forms::Unload(*d);
    }
}

// A design saved under a name in mixed case, reopened from the chooser by
// mouse: the chooser names it in capitals, and the designer still knows it
// as the report loaded, so Delete stays enabled on every tab and removes
// its file.
TEST_F(frmReportTestOpensDesigns, ASavedDesignReopenedFromTheChooserCanBeDeleted)
{
    QDir().mkpath(designsFolder());
    const QString file = QDir(designsFolder()).filePath(QStringLiteral("BMARStock Check.ULV"));
    vb::WriteTextLines(file, {QStringLiteral("#Advanced Reports Data Version"), QStringLiteral("0.0.001"),
                              QStringLiteral("#Report Fields"), QStringLiteral("36|EarTag|1500|L|0|0|"),
                              QStringLiteral("#Report Title"), QStringLiteral("Stock Check")});
    open(QStringLiteral("RPT|UD"));
    form->Move(0, 0, form->Width(), form->Height());
    form->Show(forms::vbModeless);
    // Real clicks need the window shown and active, so the test stops here if it never becomes so.
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvListView, QStringLiteral("BMAR|Stock Check")));
    ASSERT_TRUE(xavtest::Click(form->cmdReportCriteria));
    frmReportingModule* d = designer();
    ASSERT_NE(d, nullptr) << shown.join('|').toStdString();
    ASSERT_TRUE(xavtest::WaitUntilActive(*d));
    EXPECT_TRUE(d->cmdDelete->Enabled()) << "the report loaded can be deleted";
    // Items count from 1 but the bar's rectangles from 0, so item 3 pairs with tabRect(2). A tab
    // with an empty rectangle offers nothing to click and is passed over.
    for (int i = d->tabReport->Count(); i >= 1; --i) {
        const QString key = d->tabReport->Item(i)->Key();
        if (d->tabReport->bar()->tabRect(i - 1).isEmpty()) continue;
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(xavtest::ClickTab(*d->tabReport, key));
        EXPECT_TRUE(d->cmdDelete->Enabled());
    }
    // The reply must be in place before the click, because the question is put while the click is
    // handled. Clearing shown makes the deletion question its first entry; value(0) gives an empty
    // string if nothing was asked, so the check fails without reading past the list.
    answer = forms::vbYes;
    shown.clear();
    ASSERT_TRUE(xavtest::Click(d->cmdDelete));
    EXPECT_TRUE(shown.value(0).startsWith(QStringLiteral("Are you sure you want to delete Advanced Report ")))
        << shown.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(file)) << "the design's file is deleted";
    EXPECT_EQ(designer(), nullptr) << "the designer closes";
}

} // namespace
