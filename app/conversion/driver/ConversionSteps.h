#pragma once
// The works of the conversion chain, found by the version of their chain row.
// Each file of steps registers its works where they are defined:
//
//     XAV_CONVERSION_STEP("2.3.4", [](jet::Database&, bool) { Update_DataSet::ConvertTo2p3p4(); })
//
// The driver runs the chain in its own fixed order and looks each row's work
// up here; a row whose work is missing raises an error instead of being
// skipped.  The Boolean is the driver's pass-on flag, for the works that take it.
namespace jet { class Database; }

#include <QString>
#include <QStringList>

#include <functional>

namespace Update_DataSet {

// A work gets the data set being converted and the pass-on flag.
using StepWork = std::function<void(jet::Database& db, bool blnPassOnIn)>;

void RegisterStepWork(const QString& version, StepWork work);
// The registered work of a row ("2.3.4"), or nullptr.
const StepWork* FindStepWork(const QString& version);
QStringList RegisteredStepVersions();

struct StepRegistrar {
    StepRegistrar(const char* version, StepWork work) { RegisterStepWork(QString::fromLatin1(version), std::move(work)); }
};

} // namespace Update_DataSet

#define XAV_CONVERSION_STEP_CAT2(a, b) a##b
#define XAV_CONVERSION_STEP_CAT(a, b) XAV_CONVERSION_STEP_CAT2(a, b)
#define XAV_CONVERSION_STEP(version, ...)                                                              \
    static const ::Update_DataSet::StepRegistrar XAV_CONVERSION_STEP_CAT(s_conversionStep_, __COUNTER__)( \
        version, __VA_ARGS__);
