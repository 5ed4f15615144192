#pragma once
// Controls that hold a number in a range: progress bar (Min, Max, Value),
// scroll bars (Min may exceed Max; Change after a step or from code, Scroll
// while the thumb is dragged), and the up-down arrows with an optional buddy
// whose text follows the value.
#include "platform/forms/Control.h"

class QProgressBar;
class QScrollBar;

namespace forms {

class ProgressBar : public Control {
public:
    ProgressBar();
    QString TypeName() const override { return QStringLiteral("ProgressBar"); }
    double Min() const { return m_min; }
    void Min(double v);
    double Max() const { return m_max; }
    void Max(double v);
    double Value() const { return m_value; }
    void Value(double v);   // outside Min..Max raises 380
protected:
    bool HasTabIndex() const override { return false; }
private:
    void apply();
    double m_min = 0, m_max = 100, m_value = 0;
};

class ScrollBar : public Control {
public:
    explicit ScrollBar(Qt::Orientation o);
    int Min() const { return m_min; }
    void Min(int v);
    int Max() const { return m_max; }
    void Max(int v);
    int Value() const { return m_value; }
    void Value(int v);   // outside the range raises 380
    int SmallChange() const { return m_small; }
    void SmallChange(int v);
    int LargeChange() const { return m_large; }
    void LargeChange(int v);

    std::function<void()> Change;
    std::function<void()> Scroll;

protected:
    void copyFrom(const Control& src) override;

private:
    QScrollBar* bar() const;
    void apply();
    int m_min = 0, m_max = 32767, m_value = 0, m_small = 1, m_large = 1;
    bool m_inCode = false;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar() : ScrollBar(Qt::Horizontal) {}
    QString TypeName() const override { return QStringLiteral("HScrollBar"); }
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar() : ScrollBar(Qt::Vertical) {}
    QString TypeName() const override { return QStringLiteral("VScrollBar"); }
};

class UpDown : public Control {
public:
    UpDown();
    QString TypeName() const override { return QStringLiteral("UpDown"); }
    int Value() const { return m_value; }
    void Value(int v);
    int Min() const { return m_min; }
    void Min(int v) { m_min = v; }
    int Max() const { return m_max; }
    void Max(int v) { m_max = v; }
    int Increment() const { return m_increment; }
    void Increment(int v) { m_increment = v; }
    bool Wrap() const { return m_wrap; }
    void Wrap(bool v) { m_wrap = v; }
    // The buddy control whose Text shows the value (SyncBuddy).
    Control* BuddyControl() const { return m_buddy; }
    void BuddyControl(Control* c) { m_buddy = c; }
    // One step up or down, as a click on an arrow.
    void StepUp();
    void StepDown();

    std::function<void()> Change;
    std::function<void()> UpClick;
    std::function<void()> DownClick;

private:
    void step(int direction);
    int m_value = 0, m_min = 0, m_max = 10, m_increment = 1;
    bool m_wrap = false;
    Control* m_buddy = nullptr;
};

} // namespace forms
