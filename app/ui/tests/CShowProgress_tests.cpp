/*
 * Checks that the calls on a progress object reach its handlers with the right running value, and
 * that it still counts when no handler is set.
 */
#include "app/ui/CShowProgress.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(CShowProgress, EachMethodRaisesItsEvent)
{
    CShowProgress p;
    QStringList log;
    p.StartProgress = [&](const QString& d, long lo, long hi) { log << QStringLiteral("start %1 %2 %3").arg(d).arg(lo).arg(hi); };
    p.UpdateProgress = [&](long v, const QString& d) { log << QStringLiteral("update %1 %2").arg(v).arg(d); };
    p.EndProgress = [&](const QString& d) { log << QStringLiteral("end ") + d; };
    p.ShowMaxEvent = [&](const QString& d) { log << QStringLiteral("max ") + d; };
    p.StartProgressDetail(QStringLiteral("Reading"), 5, 20);
    p.IncrementProgress();
    // The running value starts at the lower bound 5: one step makes 6, three more 9, the direct
    // update sets 12 and the next step counts on from there to 13.
    p.IncrementProgress(3, QStringLiteral("x"));
    p.UpdateProgressDetail(12, QString());
    p.IncrementProgress();
    p.ShowMax(QStringLiteral("m"));
    p.EndProgressDetail(QStringLiteral("done"));
    EXPECT_EQ(log, (QStringList{"start Reading 5 20", "update 6 ", "update 9 x", "update 12 ", "update 13 ",
                                "max m", "end done"}));

    CShowProgress silent;   // no handlers: nothing happens
    silent.StartProgressDetail(QStringLiteral("a"), 0, 1);
    silent.IncrementProgress();
    EXPECT_EQ(silent.CurrentValue(), 1);
}
