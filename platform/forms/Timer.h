#pragma once
// Timer: raises its event every Interval milliseconds while Enabled and
// Interval > 0.  Setting either starts the count again.  Its event is named
// OnTimer (a C++ class cannot have a member named as itself).
#include "platform/forms/Control.h"

#include <QTimer>

namespace forms {

class Timer : public Control {
public:
    Timer();
    QString TypeName() const override { return QStringLiteral("Timer"); }
    int Interval() const { return m_interval; }
    void Interval(int ms);
    void Enabled(bool v) override;
    bool Enabled() const { return Control::Enabled(); }

    std::function<void()> OnTimer;

protected:
    void copyFrom(const Control& src) override;
    bool HasTabIndex() const override { return false; }

private:
    void restart();
    QTimer m_timer;
    int m_interval = 0;
};

} // namespace forms
