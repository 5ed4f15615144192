// The wheel and an up-down's arrows on the program's own forms, as the layout
// check opens them (app/tests/FormMakers.h), with all their handlers: the
// wheel changes only the control the focus is in, and an arrow steps not
// past a count the form refuses.  Run offscreen and under the pictures run's
// X server and window manager.
#include "app/animals/frmAniRecord.h"
#include "app/config/frmProgramOptions.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/tests/FormMakers.h"
#include "app/tests/RealInput.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WheelAndArrowsAtADisplay : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        xavtest::CancelEveryBox();
    }
    void TearDown() override
    {
        if (m_form) xavtest::CloseForm(*m_form);
        m_form.reset();
        forms::Dialogs::SetAnswerer({});
        MainScreenFixture::TearDown();
    }
    template <class T> T* Open(const char* name)
    {
        for (const FormMaker& m : AllForms())
            if (QLatin1String(m.name) == QLatin1String(name)) {
                m_form = m.make();
                xavtest::PresentForm(*m_form, m);
                m_form->activateWindow();
                EXPECT_TRUE(xavtest::WaitUntilActive(*m_form)) << name;
                return dynamic_cast<T*>(m_form.get());
            }
        ADD_FAILURE() << "no form state " << name;
        return nullptr;
    }
    static bool FocusIsIn(forms::Control* c)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && c->widget() && (focus == c->widget() || c->widget()->isAncestorOf(focus));
    }
    std::unique_ptr<forms::Form> m_form;
};

} // namespace

// On the animal record, the wheel over D.O.B. while the focus is in the ear
// tag leaves the date as it was; with the focus in D.O.B. it turns the date.
TEST_F(WheelAndArrowsAtADisplay, TheWheelOverTheBirthDateTurnsItOnlyWithTheFocusInIt)
{
    auto* f = Open<frmAniRecord>("frmAniRecord");
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->dtpDOB->widget()->isVisible() && f->dtpDOB->Enabled());
    f->dtpDOB->Value(vb::Variant(vb::DateSerial(2027, 1, 2)));
    ASSERT_TRUE(xavtest::Click(f->txtEarTag));
    ASSERT_TRUE(FocusIsIn(f->txtEarTag));
    xavtest::Type(f->txtEarTag, QStringLiteral("UK 123456 700001"));
    QWidget* date = forms::Form::focusWidgetOf(f->dtpDOB);
    for (const int dy : {-120, -120, 120, -120})
        ASSERT_TRUE(xavtest::TurnTheWheel(date, dy)) << "the wheel over D.O.B.";
    EXPECT_EQ(vb::CStr(f->dtpDOB->Value()), vb::CStr(vb::Variant(vb::DateSerial(2027, 1, 2))));
    EXPECT_TRUE(FocusIsIn(f->txtEarTag)) << "the focus stays in the ear tag";
    xavtest::KeepScreenPicture(*f, QStringLiteral("wheel-over-the-birth-date.png"));
    ASSERT_TRUE(xavtest::Click(date));
    ASSERT_TRUE(FocusIsIn(f->dtpDOB)) << "the ear tag given, the focus goes to D.O.B.";
    ASSERT_TRUE(xavtest::TurnTheWheel(date, -120));
    EXPECT_NE(vb::CStr(f->dtpDOB->Value()), vb::CStr(vb::Variant(vb::DateSerial(2027, 1, 2))))
        << "in the focus the wheel turns the date";
}

// On the nominal accounts of Program Options, with Stocks emptied and
// refused, Assets' arrows step nothing and the focus stays in Stocks; once
// Stocks holds its count again they step Assets.
TEST_F(WheelAndArrowsAtADisplay, TheNominalAccountsArrowsStepNotPastAnEmptiedCount)
{
    auto* f = Open<frmProgramOptions>("frmProgramOptions: nominal accounts");
    ASSERT_TRUE(f);
    const QString stocks = f->txtStocks->Text();
    const QString assets = f->txtAssets->Text();
    const int stepped = f->updCount[4]->Value();
    ASSERT_TRUE(xavtest::Click(f->txtStocks));
    QWidget* focus = xavtest::FocusIn(f->txtStocks->widget());
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, Qt::Key_End);
    QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(focus, Qt::Key_Delete);
    QTest::keyClick(focus, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(FocusIsIn(f->txtStocks)) << "the emptied count is refused";
    const auto arrows = f->updCount[4]->widget()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // (Each arrow on its own: an up and a down that both stepped would hide each other.)
    for (QToolButton* arrow : arrows) {
        SCOPED_TRACE(arrow == arrows.front() ? "the up arrow" : "the down arrow");
        xavtest::Click(arrow);
        xavtest::Click(arrow, QPoint(-1, -1), true);
        QApplication::processEvents();
        EXPECT_EQ(f->txtAssets->Text(), assets) << "Assets' arrows step not past the emptied Stocks";
        EXPECT_EQ(f->updCount[4]->Value(), stepped);
        EXPECT_TRUE(FocusIsIn(f->txtStocks));
    }
    xavtest::KeepScreenPicture(*f, QStringLiteral("arrows-past-an-emptied-count.png"));
    // The count given back, the arrow steps Assets.
    QTest::keyClicks(QApplication::focusWidget(), stocks);
    ASSERT_TRUE(xavtest::Click(arrows.front()));
    QApplication::processEvents();
    EXPECT_EQ(f->updCount[4]->Value(), stepped + 1);
    EXPECT_EQ(f->txtAssets->Text(), QString::number(stepped + 1));
}
