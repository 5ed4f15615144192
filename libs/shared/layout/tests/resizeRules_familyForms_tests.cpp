// The layout rules of the accounts, payroll and other family forms: every
// call each form's procedure makes on the resizer in both passes, set against
// the call log kept in tests/data, and the movement report form's rows that
// depend on the home country.
#include "libs/shared/layout/resizeRules.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QMap>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

namespace resizeRules_familyForms_tests {

// A resizer that writes down every call with all its arguments, in the
// notation of the call log.
class CallLogResizer : public ulvshared::LayoutResizer {
public:
    void InitResize() override { calls.append(QStringLiteral("InitResize()")); }
    void CreateGhost(const QString& ctrName, std::int16_t ghostMethod, const QString& extendBelow,
                     const QString& overrideContainer) override
    {
        calls.append(QStringLiteral("CreateGhost(\"%1\", %2, \"%3\", \"%4\")")
                         .arg(ctrName)
                         .arg(ghostMethod)
                         .arg(extendBelow, overrideContainer));
    }
    void SetControlProperties(const QString& strName, bool mx, bool my, bool rx, bool ry, bool cx,
                              bool cy, std::int16_t divX, std::int16_t divY, const QString& hookX,
                              const QString& hookY, std::int16_t priority) override
    {
        QStringList args{QStringLiteral("\"%1\"").arg(strName)};
        for (bool b : {mx, my, rx, ry, cx, cy})
            args << (b ? QStringLiteral("T") : QStringLiteral("F"));
        args << QString::number(divX) << QString::number(divY)
             << QStringLiteral("\"%1\"").arg(hookX) << QStringLiteral("\"%1\"").arg(hookY)
             << QString::number(priority);
        calls.append(QStringLiteral("SetControlProperties(") + args.join(QStringLiteral(", ")) + u')');
        if (afterCall)
            afterCall(strName);
    }
    QStringList calls;
    std::function<void(const QString&)> afterCall;
};

class CallLogForm : public forms::Form, public ulvshared::FormWithResizer {
public:
    explicit CallLogForm(const QString& name) : forms::Form(name) {}
    ulvshared::LayoutResizer* fobjResizerObject() const override { return resizer; }
    ulvshared::LayoutResizer* resizer = nullptr;
};

// The library's global state with a home country, unbound afterwards.
class HomeCountry {
public:
    explicit HomeCountry(const QString& country)
    {
        m_saved = ulvshared::g;
        ulvshared::g = std::make_shared<Declarations>();
        ulvshared::g->g_ProgConFlag(2);
        ulvshared::g->g_strHomeCountry = country;
    }
    ~HomeCountry() { ulvshared::g = m_saved; }

private:
    std::shared_ptr<Declarations> m_saved;
};

// One pass of a form's rules, every call written down.
QStringList CallsOf(const QString& formName, std::int16_t pass,
                    std::function<void(const QString&)> afterCall = {})
{
    CallLogResizer resizer;
    resizer.afterCall = std::move(afterCall);
    CallLogForm form(formName);
    form.resizer = &resizer;
    resizeRules rules;
    rules.initialiseRules(form, pass);
    return resizer.calls;
}

// The call log: "# form, pass n[, home country "X"]" heads the calls of one
// pass of one form.
struct LoggedPass {
    QString form;
    std::int16_t pass = 0;
    QString homeCountry = QStringLiteral("E");
    QStringList calls;
};

std::vector<LoggedPass> ReadCallLog()
{
    QFile file(QStringLiteral(XAVORA_SOURCE_DIR "/libs/shared/layout/tests/data/ruleFormsCalls.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    std::vector<LoggedPass> log;
    bool headerDone = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#')) {
            const QStringList parts = line.mid(2).split(QStringLiteral(", "));
            if (parts.size() < 2 || !parts[1].startsWith(QStringLiteral("pass "))) {
                EXPECT_FALSE(headerDone) << line.toStdString();
                continue;
            }
            headerDone = true;
            LoggedPass pass;
            pass.form = parts[0];
            pass.pass = static_cast<std::int16_t>(parts[1].mid(5).toInt());
            if (parts.size() > 2)
                pass.homeCountry = parts[2].section(u'"', 1, 1);
            log.push_back(pass);
        } else if (!line.isEmpty()) {
            EXPECT_FALSE(log.empty()) << line.toStdString();
            if (!log.empty())
                log.back().calls.append(line);
        }
    }
    return log;
}

// All 62 forms, both passes, the movement report form in both home countries.
TEST(resizeRulesFamilyForms, EveryFormMakesTheCallsOfTheLog)
{
    const std::vector<LoggedPass> log = ReadCallLog();
    QMap<QString, int> passesOf;
    int rows = 0;
    for (const LoggedPass& logged : log) {
        HomeCountry country(logged.homeCountry);
        SCOPED_TRACE(logged.form.toStdString() + " pass " + std::to_string(logged.pass) + " "
                     + logged.homeCountry.toStdString());
        EXPECT_NE(resizeRules::FindRuleProcedure(logged.form), nullptr);
        const QStringList calls = CallsOf(logged.form, logged.pass);
        EXPECT_EQ(calls, logged.calls);
        for (int i = 0; i < std::min(calls.size(), logged.calls.size()); ++i)
            if (calls[i] != logged.calls[i]) {
                ADD_FAILURE() << "first difference at call " << i + 1 << ": "
                              << calls[i].toStdString() << " / " << logged.calls[i].toStdString();
                break;
            }
        passesOf[logged.form] += 1;
        if (logged.pass == 2 && logged.homeCountry == u"E")
            rows += static_cast<int>(logged.calls.size());
    }
    // Every family form is in the log once per pass, the movement report form
    // once per pass in each home country.
    EXPECT_EQ(passesOf.size(), 62);
    for (auto it = passesOf.cbegin(); it != passesOf.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == u"frmMovePassEmail" ? 4 : 2) << it.key().toStdString();
    EXPECT_EQ(rows, 405 + 537 - 23 + 16);
}

// Any pass but 1 gives the rows, and only pass 1 makes ghosts and records.
TEST(resizeRulesFamilyForms, EveryPassButOneGivesTheRows)
{
    HomeCountry country(QStringLiteral("E"));
    for (const LoggedPass& logged : ReadCallLog()) {
        if (logged.pass != 2 || logged.homeCountry != u"E")
            continue;
        for (std::int16_t pass : {std::int16_t(0), std::int16_t(3), std::int16_t(-1)})
            EXPECT_EQ(CallsOf(logged.form, pass), logged.calls) << logged.form.toStdString() << pass;
        for (const QString& call : logged.calls)
            EXPECT_TRUE(call.startsWith(QStringLiteral("SetControlProperties("))) << call.toStdString();
    }
}

TEST(resizeRulesFamilyForms, TheVatPeriodGhostSitsInsideDownToTheTabStrip)
{
    HomeCountry country(QStringLiteral("E"));
    EXPECT_EQ(CallsOf(QStringLiteral("frmVatPeriod"), 1),
              (QStringList{QStringLiteral("CreateGhost(\"fraSummary\", 2, \"tabVat\", \"\")"),
                           QStringLiteral("InitResize()")}));
    // Form names are compared with case.
    for (const char* name : {"frmvatperiod", "FRMVATPERIOD", "frmVatPeriod "})
        for (std::int16_t pass : {std::int16_t(1), std::int16_t(2)})
            EXPECT_TRUE(CallsOf(QString::fromLatin1(name), pass).isEmpty()) << name;
    // The job sheet hands over nothing in pass 2, also called directly.
    EXPECT_TRUE(CallsOf(QStringLiteral("frmCDJobs"), 2).isEmpty());
    CallLogResizer resizer;
    CallLogForm form(QStringLiteral("anything"));
    form.resizer = &resizer;
    resizeRules rules;
    std::int16_t pass = 1;
    rules.LoadRulesFor_frmCDJobs_viewA(form, pass);
    EXPECT_EQ(resizer.calls, (QStringList{QStringLiteral("CreateGhost(\"fraJobSummary\", 1, \"\", \"ontop\")"),
                                          QStringLiteral("InitResize()")}));
}

// Only the whole value "I", with case, is Northern Ireland.
TEST(resizeRulesFamilyForms, TheMovementReportsShareTheHeightByHomeCountry)
{
    const struct {
        const char* country;
        int rows;
    } cases[] = {{"I", 19}, {"E", 16}, {"X", 16}, {"i", 16}, {"I ", 16}, {" I", 16}, {"", 16}};
    for (const auto& c : cases) {
        HomeCountry country(QString::fromLatin1(c.country));
        const QStringList calls = CallsOf(QStringLiteral("frmMovePassEmail"), 2);
        EXPECT_EQ(calls.size(), c.rows) << '"' << c.country << '"';
        const bool ni = c.rows == 19;
        EXPECT_EQ(calls.filter(QStringLiteral("\"msgDeathsRpt\"")).size(), ni ? 1 : 0);
        EXPECT_EQ(calls.filter(QStringLiteral("\"chkDeaths\"")).size(), ni ? 1 : 0);
        // Each report frame and grid once, its share three ways or two.
        for (const char* control : {"fraPassports", "fraMovements", "msgPassReport", "msgMoveReport"}) {
            const QStringList rowsOf = calls.filter(QStringLiteral("(\"%1\"").arg(QString::fromLatin1(control)));
            ASSERT_EQ(rowsOf.size(), 1) << control;
            EXPECT_TRUE(rowsOf[0].contains(ni ? QStringLiteral("T, F, F, 1, 3,") : QStringLiteral("T, F, F, 1, 2,")))
                << rowsOf[0].toStdString();
        }
    }
}

TEST(resizeRulesFamilyForms, TheHomeCountryIsReadAgainBeforeEachRowThatNeedsIt)
{
    HomeCountry country(QStringLiteral("E"));
    // The country changes to "I" once fraMaintenance is handed over: the rows
    // before keep the two-frame layout, those after take the three-frame one.
    const QStringList calls = CallsOf(QStringLiteral("frmMovePassEmail"), 2, [](const QString& name) {
        if (name == u"fraMaintenance")
            ulvshared::g->g_strHomeCountry = QStringLiteral("I");
    });
    QStringList names;
    for (const QString& call : calls)
        names << call.section(u'"', 1, 1) + u' ' + call.section(u',', 8, 8).trimmed();
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("aniPie 1"), QStringLiteral("chkMovements 1"),
                         QStringLiteral("cmdAbandon 1"), QStringLiteral("cmdCommit 1"),
                         QStringLiteral("cmdDelete 1"), QStringLiteral("cmdHelp 1"),
                         QStringLiteral("cmdPrint 1"), QStringLiteral("fraCalculating 1"),
                         QStringLiteral("fraGrids 1"), QStringLiteral("fraMain 1"),
                         QStringLiteral("fraMaintenance 1"), QStringLiteral("fraMovements 3"),
                         QStringLiteral("fraPassports 3"), QStringLiteral("lblAction 1"),
                         QStringLiteral("msgDeathsRpt 3"), QStringLiteral("msgMoveReport 3"),
                         QStringLiteral("msgPassReport 3")}));

    // Pass 1 reads no home country: it runs with the library unbound; pass 2
    // fails at its first row that needs it, keeping the row given before.
    ulvshared::g.reset();
    EXPECT_EQ(CallsOf(QStringLiteral("frmMovePassEmail"), 1), QStringList{QStringLiteral("InitResize()")});
    CallLogResizer resizer;
    CallLogForm form(QStringLiteral("frmMovePassEmail"));
    form.resizer = &resizer;
    resizeRules rules;
    std::int16_t pass = 2;
    try {
        rules.initialiseRules(form, pass);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 91);
    }
    EXPECT_EQ(resizer.calls.size(), 1);
}

} // namespace resizeRules_familyForms_tests
