#pragma once

#include "publish/Publisher.h"

#include <QString>
#include <atomic>

namespace morvane {

// Publishes into a local folder (a mounted share, a synchronised folder): every file is written to a
// temporary file beside its place and renamed into it.
class FolderPublisher final : public Publisher {
public:
    explicit FolderPublisher(QString folder) : m_folder(std::move(folder)) {}

    PublisherResult open() override;
    PublisherResult upload(const QString& localFile, const QString& path) override;
    PublisherResult remove(const QString& path) override;
    void cancel() override { m_cancel = true; }

private:
    QString m_folder;
    std::atomic<bool> m_cancel{false};
};

} // namespace morvane
