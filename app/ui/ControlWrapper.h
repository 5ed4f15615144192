#pragma once
// What the control wrappers have in common: they listen to their control's
// events beside the form (the form's own handlers still run), give the control
// the focus colour while it has the focus and make Enter move on to the next
// control.  A wrapper is released before its form's controls are.
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

namespace forms { class Control; }

class ControlWrapper {
public:
    ControlWrapper(const ControlWrapper&) = delete;
    ControlWrapper& operator=(const ControlWrapper&) = delete;

    // Enter no longer moves on (a multi-line box takes it as a new line).
    bool NoReturnTab() const { return m_noReturnTab; }
    void NoReturnTab(bool v) { m_noReturnTab = v; }

    // Moves the focus on from the control, as the Tab key does.
    static void MoveToNextControl(forms::Control& c);
    // The focus colour of the program (g.colHighlightBackColour).
    static long FocusColour();

protected:
    ControlWrapper() = default;
    virtual ~ControlWrapper();

    // Starts listening to a new control: the handlers put on an earlier
    // control fall silent.  With focusColour the control takes the focus
    // colour while focused; with enterAsTab Enter moves on, but only when
    // neither the form (key preview) nor the control's own handler took it.
    void attach(forms::Control* c, bool focusColour, bool enterAsTab);
    forms::Control* control() const { return m_control; }

    // Puts `mine` in front of whatever handler the event has: both run, mine
    // first, as long as this wrapper lives and keeps the control.
    template <class... A>
    void chain(std::function<void(A...)>& ev, std::type_identity_t<std::function<void(A...)>> mine)
    {
        std::weak_ptr<int> alive = m_alive;
        auto previous = ev;
        ev = [alive, mine = std::move(mine), previous](A... args) {
            if (!alive.expired())
                mine(args...);
            if (previous)
                previous(args...);
        };
    }

    // Puts `mine` behind whatever handler the event has: the control's own
    // handler runs first and `mine` sees what it left (a key it took is 0).
    template <class... A>
    void chainAfter(std::function<void(A...)>& ev,
                    std::type_identity_t<std::function<void(A...)>> mine)
    {
        std::weak_ptr<int> alive = m_alive;
        auto previous = ev;
        ev = [alive, mine = std::move(mine), previous](A... args) {
            if (previous)
                previous(args...);
            if (!alive.expired())
                mine(args...);
        };
    }

    // Gives the control a back colour, kept for when it loses the focus if it
    // has the focus colour now.
    void setRestColour(long colour);

    // The back colour the control goes back to when it loses the focus.
    long m_restColour = 0x80000005;

private:
    forms::Control* m_control = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_noReturnTab = false;
    bool m_focused = false;
};
