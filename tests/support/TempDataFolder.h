#pragma once

#include "common/Log.h"
#include "common/SharedState.h"

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A temporary data folder without a database, for tests of the log and of what reports through
// it: the shared state's DataFolder points into it and the ring log's state starts empty. At the
// scope's end the log's state is emptied again and the shared state is put back as it was.
class TempDataFolder {
public:
    TempDataFolder()
        : m_saved(common::shared())
    {
        common::shared().DataFolder = m_dir.path() + QLatin1Char('/');
        common::logState() = common::LogState{};
    }
    ~TempDataFolder()
    {
        common::logState() = common::LogState{};
        common::shared() = m_saved;
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    common::SharedState m_saved;
};

} // namespace testing_support
