// The graph helper turns the graph's calls into events for its screen.
#include "app/ui/SimpleGraphsHelper.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

TEST(SimpleGraphsHelper, EachCallRaisesItsEvent)
{
    SimpleGraphsHelper helper;
    QStringList raised;
    helper.graphclicked = [&](std::int16_t& s) { raised.append(QStringLiteral("graph %1").arg(s)); };
    helper.subTitleclicked = [&] { raised.append(QStringLiteral("subTitle")); };
    helper.Titleclicked = [&] { raised.append(QStringLiteral("Title")); };
    helper.CurrentAnswerclicked = [&] { raised.append(QStringLiteral("CurrentAnswer")); };
    std::int16_t section = 3;
    helper.RE_graphclicked(section);
    helper.RE_graphclicked(vb::Variant(QStringLiteral("7")));  // the section's tag text
    helper.RE_subTitleclicked();
    helper.RE_Titleclicked();
    helper.RE_CurrentAnswerclicked();
    EXPECT_EQ(raised, (QStringList{QStringLiteral("graph 3"), QStringLiteral("graph 7"),
                                   QStringLiteral("subTitle"), QStringLiteral("Title"),
                                   QStringLiteral("CurrentAnswer")}));
    try {
        helper.RE_graphclicked(vb::Variant(QStringLiteral("bar")));
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 13);
    }
    SimpleGraphsHelper unheard;  // no screen listening: nothing happens
    unheard.RE_graphclicked(section);
    unheard.RE_Titleclicked();
}
