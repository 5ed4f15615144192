/*
 * Ties a command button to its use code and, for a help use, turns a click into a key press the
 * form can handle. Client hooks the click, Use sets the code that the click tests, and SendHelpKey
 * delivers the key.
 */
#include "app/ui/UlvCommand.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QKeyEvent>

void UlvCommand::Client(forms::CommandButton* button)
{
    m_button = button;
    attach(button, false, false);
    if (!button)
        return;
    // The use is read at click time, so Use may be set or changed after Client. The button's
    // earlier click handler still runs first.
    chain(button->Click, [this] {
        if (m_button && m_use.contains(QLatin1String("HELP")))
            SendHelpKey(*m_button);
    });
}

void UlvCommand::Use(const QString& code)
{
    // A refused code raises before m_use is touched, so the former use stays in force.
    const QString upper = code.toUpper();
    if (!upper.contains(QLatin1String("MENU")) && !upper.contains(QLatin1String("HELP")))
        vb::Raise(5, QStringLiteral("UlvCommand.Client"),
                  QStringLiteral("Error Setting Use of ") + (m_button ? m_button->Name() : QString()));
    m_use = upper;
}

bool UlvCommand::Enabled() const { return m_button && m_button->Enabled(); }

void UlvCommand::Enabled(bool v)
{
    if (m_button)
        m_button->Enabled(v);
}

void UlvCommand::SendHelpKey(forms::CommandButton& from)
{
    QWidget* target = from.Parent();
    if (!target)
        target = from.widget();
    if (!target)
        return;
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F15, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F15, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
