#pragma once
// A small herd for a test: a scenario text (docs/fixtures.md) written to a
// file and built alone, without the random herd, in the open data set.
#include "app/startup/HerdFixture.h"
#include "platform/vb/Date.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace xavtest {

// Writes scenario into the file at path and builds its herd, ending on
// endDate.  Call through ASSERT_NO_FATAL_FAILURE.
inline void BuildScenarioHerd(const QString& path, const QByteArray& scenario, vb::Date endDate)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(scenario);
    f.close();
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = path;
    o.endDate = endDate;
    HerdFixture::BuildHerd(o);
}

} // namespace xavtest
