// Window handles, frozen drawing and the time without input.
#include "app/ui/API_Calls.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(API_Calls, OneWindowIsFrozenAtATimeAndRecordedOnG)
{
    xavtest::ProgramFolder home;
    forms::Form a(QStringLiteral("frmA")), b(QStringLiteral("frmB"));
    const std::int32_t ha = API_Calls::WindowHandle(&a);
    const std::int32_t hb = API_Calls::WindowHandle(&b);
    EXPECT_NE(ha, 0);
    EXPECT_NE(ha, hb);
    // Asking again gives the same handle, so callers may compare handles to tell windows apart.
    EXPECT_EQ(API_Calls::WindowHandle(&a), ha);
    EXPECT_EQ(API_Calls::WindowOfHandle(hb), &b);

    API_Calls::SetLockedWindow(ha);
    EXPECT_FALSE(a.updatesEnabled());
    EXPECT_EQ(vb::CLng(xavora::g->g_lngLockedWindow), ha);
    API_Calls::SetLockedWindow(hb);  // the first is let go
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_FALSE(b.updatesEnabled());
    API_Calls::SetLockedWindow(0);
    EXPECT_TRUE(b.updatesEnabled());
    EXPECT_EQ(vb::CLng(xavora::g->g_lngLockedWindow), 0);
}

// Two kinds of guard are tried: LockedWindowGuard, which respects a window already locked, and
// FreezeGuard, which may be nested on one form.
TEST(API_Calls, TheGuardReleasesOnlyWhatItFrozeWhateverHappens)
{
    xavtest::ProgramFolder home;
    forms::Form a(QStringLiteral("frmA")), b(QStringLiteral("frmB"));
    try {
        API_Calls::LockedWindowGuard guard(&a);
        EXPECT_TRUE(guard.froze());
        EXPECT_FALSE(a.updatesEnabled());
        // Leaving by an exception runs the guard's destructor during unwinding, which must thaw
        // the form and clear the recorded handle.
        throw std::runtime_error("failed midway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_EQ(API_Calls::LockedWindow(), 0);

    API_Calls::SetLockedWindow(API_Calls::WindowHandle(&b));
    {
        API_Calls::LockedWindowGuard guard(&a);  // another window is frozen: leave it
        EXPECT_FALSE(guard.froze());
        EXPECT_TRUE(a.updatesEnabled());
    }
    // The guard that froze nothing must not release b when it ends, since b was locked by someone
    // else.
    EXPECT_FALSE(b.updatesEnabled());
    API_Calls::SetLockedWindow(0);

    {
        API_Calls::FreezeGuard outer(&a);
        {
            // The inner guard finds the form already frozen, so its end must leave it frozen; only
            // the end of the outer one thaws it.
            API_Calls::FreezeGuard inner(&a);
        }
        EXPECT_FALSE(a.updatesEnabled());
    }
    EXPECT_TRUE(a.updatesEnabled());
}

TEST(API_Calls, TimeWithoutInputCountsFromTheProgramsOwnInput)
{
    // Without a running watch the answer is -1, the value that callers testing for a time below 0
    // rely on.
    EXPECT_EQ(API_Calls::SecondsWithoutInput(), -1.0);
    API_Calls::StartInputWatch();
    // The pause is 10 ms longer than the 0.05 s tested next, which leaves room for a coarse clock.
    QThread::msleep(60);
    EXPECT_GE(API_Calls::SecondsWithoutInput(), 0.05);
    forms::Form form(QStringLiteral("frmInput"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The event is sent straight to a form of the program, and that alone must start the count
    // again from 0.
    QCoreApplication::sendEvent(&form, &key);
    EXPECT_LT(API_Calls::SecondsWithoutInput(), 0.05);
    API_Calls::StopInputWatch();
    EXPECT_EQ(API_Calls::SecondsWithoutInput(), -1.0);
}
