// F2 and F3 in a combo of stock locations open the location and group
// editor: a new location with the typed name, or the location chosen; F3
// with none chosen only beeps.
#include "app/config/editors/frmLocGroupDetail.h"

#include "app/startup/DataSetGlobals.h"
#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>

namespace frmLocGroupDetailCombo_tests {

// Presses real keys in a combo of stock locations and checks which editor each key opens and with
// what text. The fixture sets the globals and a location row, the test binds the combo to the ZF
// rows, and a queued handler notes each editor's name and description. The handlers have to be
// queued before the keys, because the editor runs modally inside the key press.
class LocationCombo : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so this stops here
        // before the globals and the database are used.
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        xavora::g_intFMRecordRB209 = 0;
        xavora::g->MY_USER_NO = QStringLiteral("1");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZF', 1, 'Main Store')");
    }
};

TEST_F(LocationCombo, F2AddsWithTheTypedNameAndF3AmendsTheChosenOne)
{
    forms::Form host(QStringLiteral("frmHost"));
    host.Move(0, 0, 6000, 2000);
    auto* cbo = host.Add<forms::ComboBox>(QStringLiteral("cboLocation"));
    cbo->Move(120, 120, 3000, 315);
    host.Show();
    ulvCombo combo;
    combo.Client(cbo);
    combo.Data_Group(7);
    combo.STR1stAmendParam(QStringLiteral("ZF"));
    combo.ListField(QStringLiteral("SLGDesc"));
    combo.DAORecordset(db->OpenRecordset(QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGType = 'ZF'"),
                                         jet::dbOpenDynaset));
    ASSERT_TRUE(xavtest::WaitUntilActive(host));
    ASSERT_TRUE(xavtest::Click(cbo));
    QStringList seen;
    forms::ScriptedDialogs dialogs;
    // One editor for each of the two keys.
    for (int i = 0; i < 2; ++i)
        dialogs.WhileModal([&seen](forms::Form& shown) {
            // The cast is unchecked: it holds only while the combo opens this editor and no other
            // form.
            auto& d = static_cast<frmLocGroupDetail&>(shown);
            seen << d.Name() + QLatin1Char(':') + d.txtDescription->Text();
            // Abandoning closes the editor and ends the modal call, so the next key can be
            // pressed.
            d.cmdAbandon_Click();
        });
    cbo->Text(QStringLiteral("Top Barn"));
    xavtest::Press(cbo->widget(), Qt::Key_F2);
    cbo->Text(QStringLiteral("Main Store"));
    xavtest::Press(cbo->widget(), Qt::Key_F3);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frmLocGroupDetail:Top Barn"), QStringLiteral("frmLocGroupDetail:Main Store")}));
    cbo->Text(QString());
    beeps = 0;
    xavtest::Press(cbo->widget(), Qt::Key_F3);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(seen.size(), 2) << "nothing opened";
}

} // namespace frmLocGroupDetailCombo_tests
