// One press of a form's Commit or OK is one click, on every form the layout
// check opens (app/tests/FormMakers.h), with the forms' own handlers: the
// button's access key, then Enter a moment later, as a quick hand gives them
// (the access key clicks its button a moment after the key; Enter clicks the
// focused button at once).
#include "app/main/tests/MainScreenFixture.h"
#include "app/tests/FormMakers.h"
#include "app/tests/RealInput.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/AccessKeys.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CommandButtonPresses : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            if (r.kind == forms::DialogKind::MsgBox && r.prompt.contains(QStringLiteral("Error"), Qt::CaseInsensitive))
                m_errors << r.prompt.simplified().left(120);
            return xavtest::CancelledAnswer();
        });
        ErrorHandling::SetProgramEndHandler([this] { ++m_ends; });
    }
    void TearDown() override
    {
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        MainScreenFixture::TearDown();
    }

    // The form's Commit or OK, when it shows one a key reaches.
    static forms::CommandButton* CommitOf(forms::Form& form)
    {
        for (forms::Control* c : form.controlList()) {
            auto* b = dynamic_cast<forms::CommandButton*>(c);
            if (!b || !b->widget() || !b->widget()->isVisible() || !b->widget()->isEnabled())
                continue;
            QString shown = b->Caption();
            shown.remove(QLatin1Char('&'));
            shown = shown.trimmed();
            if ((shown.compare(QLatin1String("Commit"), Qt::CaseInsensitive) == 0 ||
                 shown.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0) &&
                !forms::AccessKeysOf(b->Caption()).isEmpty())
                return b;
        }
        return nullptr;
    }

    // The button's access key, then Enter after ms, on the form as its opener
    // shows it: what went wrong, or nothing.  Counts the form when it has a
    // Commit or OK.
    QString PressTwice(const FormMaker& m, int ms, int& tried)
    {
        std::unique_ptr<forms::Form> form = m.make();
        xavtest::PresentForm(*form, m);
        form->activateWindow();
        xavtest::WaitUntilActive(*form);
        forms::CommandButton* button = CommitOf(*form);
        if (!button || !form->Loaded()) {
            xavtest::CloseForm(*form);
            return {};
        }
        ++tried;
        const QString name = button->Name();
        int clicks = 0;
        int endsBeforeTheSecond = -1;
        // The form's own Click runs; the count is kept beside it.
        std::function<void()> own = button->Click;
        button->Click = [this, &clicks, &endsBeforeTheSecond, own] {
            if (++clicks == 2) endsBeforeTheSecond = m_ends;
            if (own) own();
        };
        m_errors.clear();
        m_ends = 0;
        const QChar key = forms::AccessKeysOf(button->Caption()).at(0);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), Qt::Key(key.unicode()), Qt::AltModifier);
        if (ms) QTest::qWait(ms);
        // Enter goes where the focus is by then (the button, when the key took it there).
        bool onTheButton = false;
        if (QWidget* now = QApplication::focusWidget()) {
            onTheButton = now == button->widget();
            QTest::keyClick(now, Qt::Key_Return);
        }
        QTest::qWait(ms < 100 ? 200 - ms : 60);
        const bool stillOpen = form->Loaded();
        QString fault;
        // After the key's click, Enter on a form still open may press again.
        const int most = ms > 100 && stillOpen ? 2 : 1;
        if (clicks > most)
            fault = QStringLiteral("%1 clicked %2 times (Enter %3)").arg(name).arg(clicks)
                        .arg(onTheButton ? QStringLiteral("on the button") : QStringLiteral("elsewhere"));
        // (A form whose one click ends the program is not this sweep's fault:
        // the program is gone by the second.)
        if (endsBeforeTheSecond == 0 && m_ends > 0)
            fault += QStringLiteral(" the second click ended the program");
        if (!fault.isEmpty() && !m_errors.isEmpty())
            fault += QStringLiteral(" errors: ") + m_errors.join(QStringLiteral(" | "));
        if (button->Click) button->Click = own;
        xavtest::CloseForm(*form);
        return fault;
    }

    QStringList m_errors;
    int m_ends = 0;
};

class CommandButtonPress : public CommandButtonPresses, public ::testing::WithParamInterface<int> {};

// The same presses under the pictures run's X server and window manager, as
// well as offscreen.
class CommandButtonPressAtADisplay : public CommandButtonPresses {};

} // namespace

// Alt and the key of a form's Commit or OK, then Enter after 0, 30, 70 and
// 150 ms: the button's Click runs once (at 150 ms, when the form is still
// open, Enter may press it again), and the program goes on.
TEST_P(CommandButtonPress, TheAccessKeyAndEnterClickACommitOrOKOnceOnEveryForm)
{
    const int ms = GetParam();
    QStringList faults;
    int tried = 0;
    for (const FormMaker& m : AllForms()) {
        SCOPED_TRACE(m.name);
        const QString fault = PressTwice(m, ms, tried);
        if (!fault.isEmpty())
            faults << QString::fromLatin1(m.name) + QStringLiteral(": ") + fault;
    }
    EXPECT_GE(tried, 20) << "the forms with a Commit or OK";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " of " << tried << " forms, Enter after " << ms << " ms:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EnterAfter, CommandButtonPress, ::testing::Values(0, 30, 70, 150),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "ms"; });

// The forms where a second click did harm: a new supplier and a breed (a
// closed recordset), the nominal accounts (the codes added again, the
// program ended), a stock group (written twice).
TEST_F(CommandButtonPressAtADisplay, TheAccessKeyAndEnterCommitOnceWhereASecondClickDidHarm)
{
    const char* harmed[] = {"frmCustDetail: new supplier, Address", "frmUBS: breed",
                            "frmProgramOptions: nominal accounts", "frmLocGroupDetail: stock group"};
    for (const char* name : harmed)
        for (const int ms : {30, 70}) {
            SCOPED_TRACE(std::string(name) + ", Enter after " + std::to_string(ms) + " ms");
            const FormMaker* maker = nullptr;
            for (const FormMaker& m : AllForms())
                if (QLatin1String(m.name) == QLatin1String(name)) maker = &m;
            ASSERT_TRUE(maker);
            int tried = 0;
            EXPECT_EQ(PressTwice(*maker, ms, tried), QString());
            EXPECT_EQ(tried, 1) << "the form shows its Commit";
        }
}
