#include "libs/shared/layout/resizeRules.h"

#include "platform/forms/Form.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvShared, resizeRules, resizeRules)

namespace ulvshared {

LayoutResizer& FormResizer(forms::Form& objform)
{
    auto* holder = dynamic_cast<FormWithResizer*>(&objform);
    if (!holder)
        vb::Raise(438, QStringLiteral("resizeRules"));
    LayoutResizer* resizer = holder->fobjResizerObject();
    if (!resizer)
        vb::Raise(91, QStringLiteral("resizeRules"));
    return *resizer;
}

} // namespace ulvshared

const std::vector<resizeRules::FormRules>& resizeRules::RuleTable()
{
    // The rule procedures of the forms come with the forms' own layouts.
    static const std::vector<FormRules> table;
    return table;
}

resizeRules::RuleProcedure resizeRules::FindRuleProcedure(const QString& formName)
{
    for (const FormRules& rules : RuleTable())
        if (formName == QString::fromUtf16(rules.formName))
            return rules.procedure;
    return nullptr;
}

void resizeRules::initialiseRules(forms::Form& objform, std::int16_t& iprocess)
{
    const QString name = objform.Name();
    if (RuleProcedure procedure = FindRuleProcedure(name))
        (this->*procedure)(objform, iprocess);
}
