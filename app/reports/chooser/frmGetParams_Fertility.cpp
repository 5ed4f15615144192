// The fertility parameters' question of the "P" diary entries.
#include "app/reports/chooser/frmGetParamsEntry.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/ui/DialogAnswers.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Variant.h"

namespace {

// The three fertility parameters the "P" diary entries stand for, with their
// defaults and their captions (worded as the diary rows show them).
struct FertilityParameter {
    // The key under which the value is read, checked and saved.
    const char* name;
    // Shown when no value is stored; kept as text because the dialog and the parameter store both
    // take text here.
    const char* defaultValue;
    const char* caption;
};
// The order of the rows is the order of the three boxes in the dialog, and one index ties together
// the caption, the current value, the check and the answer. A fourth row would need larger arrays,
// longer loops and another box in the dialog.
constexpr FertilityParameter kFertilityParameters[] = {
    {"BMVWP", "45", "Voluntary Waiting Period"},
    {"BMSrv2PD", "50", "Serve to PD Period"},
    {"BMAssumePD", "50", "Assume PD+ after"},
};

} // namespace

// Reads the three stored values, offers them in one dialog and writes the answers back one by one.
// Nothing is saved while the dialog is open, so abandoning it leaves the parameters as they were.
void frmGetParamsAskFertilityParameters(forms::Form* owner)
{
    auto& pf = *xavora::pf;
    QString current[3];
    for (int i = 0; i < 3; ++i)
        current[i] = pf.GetParameterField(QString::fromLatin1(kFertilityParameters[i].name), true, false,
                                          QString::fromLatin1(kFertilityParameters[i].defaultValue));
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams(QStringLiteral("Fertility Parameters"), QString::fromLatin1(kFertilityParameters[0].caption),
                                current[0], QStringLiteral("Q0"), {}, {}, 0,
                                vb::Variant(QString::fromLatin1(kFertilityParameters[1].caption)), current[1],
                                QStringLiteral("Q0"), {}, {}, false, QStringLiteral("Text"), false, {}, false, false,
                                false, false, false, false, QStringLiteral("Code"), QStringLiteral("FullDescription"),
                                QStringLiteral("Code"), QStringLiteral("FullDescription"),
                                QString::fromLatin1(kFertilityParameters[2].caption), 0, 1515, QStringLiteral("T"),
                                QStringLiteral("Q0"), current[2]);
    // The dialog numbers its boxes from 1 and the table from 0, hence i + 1. The check reads the
    // text with the same function that is used again when saving, so both apply the same limits.
    for (int i = 0; i < 3; ++i)
        dlg.NumberCheck(i + 1, frmGetParamsParameterCheck(QString::fromLatin1(kFertilityParameters[i].name),
                                                          QString::fromLatin1(kFertilityParameters[i].caption)));
    dlg.Show(forms::vbModal, owner);
    // The answers are copied and all three globals cleared before the abandoned test, so the early
    // return leaves nothing behind.
    const vb::Variant answers[3] = {xavora::g_vntAnswerOne, xavora::g_vntAnswerTwo, xavora::g_vntAnswerThree};
    xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = vb::Variant();
    if (answers[0].IsEmpty()) return;   // abandoned
    bool anyChanged = false;
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kFertilityParameters[i].name);
        // The text is read again to get the number itself. A value that does not fit is skipped on
        // its own: its stored parameter stays and the other two are still saved.
        const ulvshared::FieldNumber n = ulvshared::ReadParameterNumber(
            name, vb::NzStr(answers[i]), QString::fromLatin1(kFertilityParameters[i].caption));
        if (!n.fits) continue;
        bool changed = false;
        pf.Add_Amend_Parameter_Field(name, QString::number(qint64(n.value)), false, &changed);
        anyChanged = anyChanged || changed;
    }
    // Set once after the loop, and only if at least one save reported a change; confirming the
    // dialog with nothing altered leaves the flag alone.
    if (anyChanged) xavora::g->g_blnSchUp = true;
}
