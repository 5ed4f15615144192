// The forms' windows under a real window manager (the runs at a display,
// tests/pictures/run-pictures.sh): a form hidden and shown again stands where
// it stood, whole on the screen, and takes the keys, however soon it is
// shown again; a modal form stands over the form it was shown over, which a
// click (the window manager's raise) does not bring over it.
#include "app/tests/RealInput.h"
#include "app/tests/WindowManager.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowSystem.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace FormWindows_tests {

using forms::Form;

// The window manager's frame round w's window, as the X server holds it (a
// null rectangle while the window stands in none).
QRect FrameOf(QWidget& w)
{
    xcb_connection_t* c = xavtest::XConnection();
    xcb_window_t window = static_cast<xcb_window_t>(w.winId()), frame = XCB_WINDOW_NONE;
    for (;;) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!r) return {};
        const bool top = r->parent == r->root;
        const xcb_window_t parent = r->parent;
        std::free(r);
        if (top) break;
        frame = window = parent;
    }
    if (frame == XCB_WINDOW_NONE) return {};
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    const QRect rect = g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    std::free(g);
    return rect;
}

bool ShownAndActive(Form& f)
{
    return QTest::qWaitFor(
        [&] { return f.isVisible() && xavtest::MappedByTheXServer(f) && !FrameOf(f).isNull() && f.isActiveWindow(); },
        8000);
}

// The X windows the window manager holds, bottom to top.
std::vector<xcb_window_t> Stacking()
{
    xcb_connection_t* c = xavtest::XConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, xavtest::XAtom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024),
        nullptr);
    std::vector<xcb_window_t> list;
    if (r && r->type == XCB_ATOM_WINDOW) {
        const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        list.assign(w, w + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return list;
}

// Whether a's window stands above b's in the window manager's stacking.
bool Above(QWidget& a, QWidget& b)
{
    const std::vector<xcb_window_t> list = Stacking();
    const auto ia = std::find(list.begin(), list.end(), static_cast<xcb_window_t>(a.winId()));
    const auto ib = std::find(list.begin(), list.end(), static_cast<xcb_window_t>(b.winId()));
    return ia != list.end() && ib != list.end() && ia > ib;
}

// A click on w's window as the window manager takes it: w is raised and
// activated at a user's word (_NET_ACTIVE_WINDOW from a user's tool).
void ClickOn(QWidget& w)
{
    xcb_connection_t* c = xavtest::XConnection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(w.winId());
    e.type = xavtest::XAtom(c, "_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

std::unique_ptr<Form> PlacedForm(const char* name, int borderStyle, QPoint at)
{
    auto f = std::make_unique<Form>(QString::fromLatin1(name));
    f->BorderStyle(borderStyle);
    f->Move(forms::PixelsToTwips(at.x()), forms::PixelsToTwips(at.y()), 4800, 3600);
    f->Caption(QString::fromLatin1(name));
    return f;
}

class FormWindowsAtADisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!xavtest::AtAnXDisplay()) GTEST_SKIP() << "the window manager is asked only at a display";
    }
};

// Hidden and shown again, after its frame came or before, once or many times
// at once, a form's frame stands where it stood, whole, and it takes the keys.
TEST_F(FormWindowsAtADisplay, AFormHiddenAndShownAgainStandsWhereItStoodAndTakesTheKeys)
{
    struct Road {
        const char* name;
        std::function<void(Form&)> act;
    };
    const std::vector<Road> roads{
        {"hidden, then shown again once its frame went",
         [](Form& f) {
             f.Hide();
             QTest::qWait(200);
             f.Show();
         }},
        {"hidden and shown again at once", [](Form& f) {
             f.Hide();
             f.Show();
         }},
        {"shown, hidden and shown again five times at once",
         [](Form& f) {
             for (int i = 0; i < 5; ++i) {
                 f.Hide();
                 f.Show();
             }
         }},
        {"hidden before the window manager framed it, and shown again",
         [](Form& f) {
             f.Hide();
             QTest::qWait(200);
             f.Show();
             f.Hide();
             f.Show();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::unique_ptr<Form> f = PlacedForm("frmPlaced", forms::vbSizable, QPoint(300, 400));
        f->Show();
        ASSERT_TRUE(ShownAndActive(*f));
        const QRect stood = FrameOf(*f);
        road.act(*f);
        EXPECT_TRUE(ShownAndActive(*f)) << "it takes the keys";
        QTest::qWait(100);   // (whatever the window manager does next)
        const QRect now = FrameOf(*f);
        EXPECT_EQ(now.topLeft(), stood.topLeft()) << now.x() << "," << now.y() << " for " << stood.x() << "," << stood.y();
        EXPECT_TRUE(f->screen()->geometry().contains(now)) << "whole on the screen";
        forms::Unload(*f);
    }
}

// A modal form stands over the form it was shown over, its owner or the
// window the keys went to, of either window kind, and a modal over a modal
// over both: a click on the form under it leaves it above.
TEST_F(FormWindowsAtADisplay, AModalFormStandsOverTheFormItWasShownOverWhereverTheUserClicks)
{
    struct Case {
        const char* name;
        int borderStyle;
        bool owned;
    };
    const Case cases[] = {
        {"a plain window shown over the active form", forms::vbSizable, false},
        {"a plain window shown with its owner", forms::vbFixedSingle, true},
        {"a dialog shown over the active form", forms::vbFixedDialog, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Form> under = PlacedForm("frmUnder", forms::vbSizable, QPoint(100, 100));
        std::unique_ptr<Form> modal = PlacedForm("frmModal", c.borderStyle, QPoint(200, 200));
        std::unique_ptr<Form> inner = PlacedForm("frmInner", forms::vbFixedDialog, QPoint(300, 300));
        under->Show();
        ASSERT_TRUE(ShownAndActive(*under));
        bool checked = false;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](Form& f) {
            ASSERT_EQ(&f, modal.get());
            ASSERT_TRUE(ShownAndActive(f));
            EXPECT_EQ(forms::windowsystem::StandsOver(f), static_cast<unsigned long>(under->winId()));
            inner->Show(forms::vbModal);
        });
        dialogs.WhileModal([&](Form& f) {
            ASSERT_EQ(&f, inner.get());
            ASSERT_TRUE(ShownAndActive(f));
            EXPECT_EQ(forms::windowsystem::StandsOver(f), static_cast<unsigned long>(modal->winId()));
            ClickOn(*under);
            QTest::qWait(300);
            EXPECT_TRUE(Above(f, *modal) && Above(*modal, *under)) << "each above the form it was shown over";
            checked = true;
        });
        modal->Show(forms::vbModal, c.owned ? under.get() : nullptr);
        EXPECT_TRUE(checked);
        EXPECT_EQ(dialogs.Pending(), 0);
        for (Form* f : {inner.get(), modal.get(), under.get()})
            if (f->Loaded()) forms::Unload(*f);
    }
}

} // namespace FormWindows_tests
