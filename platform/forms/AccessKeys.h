#pragma once
// Access keys of captions: every character a caption marks with a single "&"
// is one (Alt and the character), as the caption shows each of them
// underlined; "&&" is a plain "&".  Qt's widgets take only the first marked
// character of their text as their shortcut: AccessKeyGrab holds the
// shortcuts of the others for a control's widget and hands each press to the
// control, which does what its first key does.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QWidget;

namespace forms {

// The characters a caption marks with a single "&", upper case, in order.
QString MarkedCharacters(const QString& caption);
// The access keys among them: letters and digits, each once, in order.
QString AccessKeysOf(const QString& caption);

class AccessKeyGrab : public QObject {
public:
    // act(key, ambiguous) answers a press of one of the keys; ambiguous when
    // another control of the window has the same key.
    using Action = std::function<void(QChar key, bool ambiguous)>;
    AccessKeyGrab(QWidget& widget, Action act);
    ~AccessKeyGrab() override;
    // The grab a widget holds, or nullptr.
    static AccessKeyGrab* Of(QWidget& widget);
    // The keys held, in place of those held before.
    void Keys(const QString& keys);
    // The keys of a caption that the widget's own handling does not know:
    // all but the first marked character.
    void KeysBeyondTheFirst(const QString& caption);
    // Every shortcut that reaches the widget goes to act, the widget's own
    // first key included (a label, whose widget would hand it elsewhere).
    void TakeEveryShortcut(bool v) { m_takeAll = v; }
    QString Keys() const { return m_keys; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();
    QWidget& m_widget;
    Action m_act;
    QString m_keys;
    std::vector<std::pair<int, QChar>> m_ids;
    bool m_takeAll = false;
};

// The keys of a button's caption, its first as the others: the focus moves
// to it and, unless another control of the window has the same key, it is
// pressed: down for a moment, then clicked once, whatever else presses it
// meanwhile.
void ButtonAccessKeys(QAbstractButton& button);
// Whether an access key's press of the button is under way (its click to come).
bool KeyPressUnderWayOn(const QAbstractButton& button);
// The keys of a frame's caption beyond its first: the focus moves to the first
// control inside the frame that can take it, as with its first.
void FrameAccessKeys(QGroupBox& frame);
// The first widget inside w, in focus order, that can take the focus, or nullptr.
QWidget* FirstFocusableInside(QWidget& w);

} // namespace forms
