// The layout rule dispatcher: creation by class name, dispatch by form name,
// and the late-bound reach of a form's resizer.
#include "libs/shared/layout/resizeRules.h"

#include "platform/forms/Form.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// A resizer that only notes what the rules asked of it.
class NotingResizer : public ulvshared::LayoutResizer {
public:
    void InitResize() override { calls.append(QStringLiteral("InitResize")); }
    void CreateGhost(const QString& ctrName, std::int16_t, const QString&, const QString&) override
    {
        calls.append(QStringLiteral("CreateGhost ") + ctrName);
    }
    void SetControlProperties(const QString& strName, bool, bool, bool, bool, bool, bool, std::int16_t,
                              std::int16_t, const QString&, const QString&, std::int16_t) override
    {
        calls.append(QStringLiteral("SetControlProperties ") + strName);
    }
    QStringList calls;
};

class RuleForm : public forms::Form, public ulvshared::FormWithResizer {
public:
    explicit RuleForm(const QString& name) : forms::Form(name) {}
    ulvshared::LayoutResizer* fobjResizerObject() const override { return resizer; }
    ulvshared::LayoutResizer* resizer = nullptr;
};

long errorOf(forms::Form& form)
{
    try {
        ulvshared::FormResizer(form);
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(resizeRules, IsMadeByClassNameFromTheSharedLibrary)
{
    auto rules = std::dynamic_pointer_cast<resizeRules>(
        loader::GetInstance(QStringLiteral("C:\\Xavora\\UlvShared.dll"), QStringLiteral("resizeRules")));
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->identifyClass(), rules->identifyClass());
}

TEST(resizeRules, AFormWithoutRulesKeepsItsControlsInEveryPass)
{
    NotingResizer resizer;
    resizeRules rules;
    for (const char* name : {"frmIntro", "frmintro", "frmIntro2", "frmAnything", ""}) {
        RuleForm form(QString::fromLatin1(name));
        form.resizer = &resizer;
        for (std::int16_t pass : {std::int16_t(1), std::int16_t(2), std::int16_t(3)})
            rules.initialiseRules(form, pass);
        EXPECT_EQ(resizeRules::FindRuleProcedure(form.Name()), nullptr);
    }
    EXPECT_TRUE(resizer.calls.isEmpty());
}

TEST(resizeRules, TheResizerIsReadFromTheFormAnewEachTime)
{
    forms::Form plain(QStringLiteral("frmPlain"));
    EXPECT_EQ(errorOf(plain), 438);
    RuleForm form(QStringLiteral("frmRules"));
    EXPECT_EQ(errorOf(form), 91);
    NotingResizer first, second;
    form.resizer = &first;
    ulvshared::FormResizer(form).InitResize();
    form.resizer = &second;
    ulvshared::FormResizer(form).CreateGhost(QStringLiteral("fraA"));
    EXPECT_EQ(first.calls, QStringList{QStringLiteral("InitResize")});
    EXPECT_EQ(second.calls, QStringList{QStringLiteral("CreateGhost fraA")});
}
