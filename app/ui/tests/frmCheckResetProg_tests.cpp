// The progress window: its title on load, the close box refused while the
// caller's work runs, and its end logged.
#include "app/ui/frmCheckResetProg.h"
#include "app/tests/Screenshots.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(frmCheckResetProg, TitledOnLoadAndOnlyItsCallerClosesIt)
{
    xavtest::ProgramFolder home;
    {
        frmCheckResetProg form;
        form.Caption(QStringLiteral("DataSet Closedown"));
        forms::Load(form);
        EXPECT_EQ(form.Caption(), QStringLiteral("Xavora - DataSet Closedown"));
        EXPECT_EQ(form.Frame1->Caption(), QStringLiteral("Progress"));
        EXPECT_FALSE(form.lblSubAction->Visible());

        // What the close-down writes into it.
        form.lblAction->Caption(QStringLiteral("Preparing to Close Down ......"));
        form.prgInvoices->Max(4);
        form.prgInvoices->Value(1);
        form.aniPie->Open(home.filePath(QStringLiteral("rotate.avi")));  // no clip shipped: no error
        form.aniPie->Play();
        EXPECT_TRUE(form.aniPie->Playing());
        form.Show();

        // The close box does nothing; the caller's Unload does.
        form.close();
        EXPECT_TRUE(form.Loaded());
        xavtest::KeepScreenshot(form, QStringLiteral("frmCheckResetProg.png"));
        EXPECT_TRUE(forms::Unload(form));
        EXPECT_FALSE(form.Loaded());

        // A caption already titled is left as it is when loaded again.
        form.Caption(QStringLiteral("Xavora - Backup"));
        forms::Load(form);
        EXPECT_EQ(form.Caption(), QStringLiteral("Xavora - Backup"));
        forms::Unload(form);
    }
    QFile log(home.filePath(QStringLiteral("Orvex.Log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("frmCheckResetProg Terminate"));
}
