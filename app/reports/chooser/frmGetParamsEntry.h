#pragma once
// Opening the parameter dialog (frmGetParams) from outside its own files.
// (The conversion's "VAT Tidy Up" question and the password prompt
// Public_Functions::GetSysPwd are kept with the dialog too.)

namespace forms { class Form; }

// Asks for the three fertility parameters over owner and saves those changed
// to a number; the reminders are then marked for regeneration.
void frmGetParamsAskFertilityParameters(forms::Form* owner);
// Asks for the name a user-designed report is saved under ("Advanced
// Reporting", one text of at most 28 characters); false when abandoned.
#include <QString>
#include "platform/vb/Variant.h"
#include <functional>
#include <memory>
namespace jet::ado { class Recordset; }
bool frmGetParamsAskDesignName(forms::Form* owner, QString& strNameOut);

// A question of the configuration explorer's in-place settings: up to three
// values, as frmGetParamsSetUpParams takes them (a first kind "Text", "K" a
// check box with the default "1" or "0", "C" a combo over oneList), with
// check boxes made wider and, for the fixed stock items, the cost first, the
// check box under it and the two day boxes three characters wide.  Shown
// modally over owner; the answers are left in g_vntAnswerOne to
// g_vntAnswerFour (app/ui/DialogAnswers.h), Empty when abandoned.
struct frmGetParamsSettingRequest {
    QString caption;
    QString oneLabel, oneDefault, oneFormat, oneKind = QStringLiteral("Text");
    vb::Variant oneMin, oneMax;
    vb::Variant twoLabel;
    QString twoDefault, twoFormat;
    vb::Variant twoMin, twoMax;
    QString threeLabel, threeKind = QStringLiteral("K"), threeFormat, threeDefault;
    vb::Variant threeMin, threeMax;
    long commit0Proceed1 = 0;
    long helpContext = 0;
    bool allowBlankOne = false;
    double widenChecks = 0;
    std::shared_ptr<jet::ado::Recordset> oneList;
    QString oneListField;
    QString oneComboText;
    bool fixedItemLayout = false;
    double oneBoxLeft = -1;
    // The number each text box must be (frmGetParams::NumberCheck): the
    // words for a text that cannot be stored, empty for one that can.
    std::function<QString(const QString&)> oneCheck, twoCheck, threeCheck;
};
// The check of a box that sets a parameter of a limited range
// (libs/shared/helpers/ParameterLimits.h), naming the box by its caption.
std::function<QString(const QString&)> frmGetParamsParameterCheck(const QString& strParameter, const QString& strCaption);
void frmGetParamsAskSetting(const frmGetParamsSettingRequest& r, forms::Form* owner);
