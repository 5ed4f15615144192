#pragma once
// A data set as an older release left it, for the conversion's tests: the
// starting tables brought up by the conversion rows of a data version and
// before (the later rows stand aside), open as the program's data set.
#include "app/Globals.h"
#include "app/conversion/driver/Chain.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/startup/ReferenceData.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace xavtest {

// The data set made at path and brought up to version; null (with the
// test's failure) when the conversion did not run through.
inline jet::DatabasePtr MakeOlderDataSet(const QString& path, const QString& version)
{
    auto& g = *xavora::g;
    jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db);
    db->BeginTrans();
    ReferenceData::CreateStartingTables(*db);
    db->CommitTrans();
    static const Update_DataSet::StepWork standAside = [](jet::Database&, bool) {};
    const QString last = Update_DataSet::NormalisedDataVersion(version);
    Update_DataSet::SetStandInWorks([last](const QString& v) -> const Update_DataSet::StepWork* {
        return Update_DataSet::NormalisedDataVersion(v) <= last ? Update_DataSet::FindStepWork(v) : &standAside;
    });
    g.g_strCurrentDataSet = QFileInfo(path).completeBaseName();
    g.g_strDataVerNo = QStringLiteral("0.3.22");
    bool converted = false;
    {
        forms::ScriptedDialogs quiet;
        try {
            converted = Update_DataSet::ConvertDataSet(nullptr, false, path, db, true);
        } catch (const vb::Error& e) {
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
        }
    }
    Update_DataSet::SetStandInWorks({});
    if (!converted) {
        ADD_FAILURE() << "the conversion up to " << version.toStdString() << " did not run through";
        return nullptr;
    }
    return db;
}

} // namespace xavtest
