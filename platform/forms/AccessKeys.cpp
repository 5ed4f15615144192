#include "platform/forms/AccessKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QWidget>

namespace forms {

QString MarkedCharacters(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        const QChar next = caption.at(i + 1);
        ++i;   // the marked character, or the second "&" of a plain one
        if (next != u'&' && next.isPrint())
            out += next.toUpper();
    }
    return out;
}

QString AccessKeysOf(const QString& caption)
{
    QString keys;
    for (const QChar c : MarkedCharacters(caption))
        if (c.isLetterOrNumber() && c.unicode() < 0x80 && !keys.contains(c))
            keys += c;
    return keys;
}

AccessKeyGrab::AccessKeyGrab(QWidget& widget, Action act) : QObject(&widget), m_widget(widget), m_act(std::move(act))
{
    widget.installEventFilter(this);
}

// The widget's own end takes its shortcuts with it.
AccessKeyGrab::~AccessKeyGrab() = default;

AccessKeyGrab* AccessKeyGrab::Of(QWidget& widget)
{
    for (QObject* child : widget.children())
        if (auto* grab = dynamic_cast<AccessKeyGrab*>(child))
            return grab;
    return nullptr;
}

void AccessKeyGrab::release()
{
    for (const auto& [id, key] : m_ids)
        m_widget.releaseShortcut(id);
    m_ids.clear();
}

void AccessKeyGrab::Keys(const QString& keys)
{
    if (keys == m_keys)
        return;
    release();
    m_keys = keys;
    for (const QChar key : keys) {
        const QKeySequence seq(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode())));
        m_ids.emplace_back(m_widget.grabShortcut(seq, Qt::WindowShortcut), key);
    }
}

void AccessKeyGrab::KeysBeyondTheFirst(const QString& caption)
{
    const QString marked = MarkedCharacters(caption);
    QString keys = AccessKeysOf(caption);
    if (!marked.isEmpty())
        keys.remove(marked.at(0));
    Keys(keys);
}

bool AccessKeyGrab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_widget || event->type() != QEvent::Shortcut)
        return false;
    auto* e = static_cast<QShortcutEvent*>(event);
    QChar key;
    for (const auto& [id, k] : m_ids)
        if (id == e->shortcutId())
            key = k;
    if (key.isNull() && m_takeAll && !e->key().isEmpty())
        key = QChar(char16_t(e->key()[0].key())).toUpper();
    if (key.isNull())
        return false;
    if (m_act)
        m_act(key, e->isAmbiguous());
    return true;
}

namespace {
AccessKeyGrab& grabOf(QWidget& w, AccessKeyGrab::Action act)
{
    if (AccessKeyGrab* g = AccessKeyGrab::Of(w))
        return *g;
    return *new AccessKeyGrab(w, std::move(act));
}
} // namespace

void ButtonAccessKeys(QAbstractButton& button)
{
    grabOf(button, [&button](QChar, bool ambiguous) {
        if (button.focusPolicy() != Qt::NoFocus)
            button.setFocus(Qt::ShortcutFocusReason);
        if (!ambiguous)
            button.animateClick();
    }).KeysBeyondTheFirst(button.text());
}

void FrameAccessKeys(QGroupBox& frame)
{
    grabOf(frame, [&frame](QChar, bool) {
        if (QWidget* w = FirstFocusableInside(frame))
            w->setFocus(Qt::ShortcutFocusReason);
    }).KeysBeyondTheFirst(frame.title());
}

QWidget* FirstFocusableInside(QWidget& w)
{
    for (QWidget* next = w.nextInFocusChain(); next && next != &w; next = next->nextInFocusChain())
        if (w.isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    return nullptr;
}

} // namespace forms
