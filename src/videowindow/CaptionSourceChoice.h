#pragma once

#include "video/DefaultCaptionSource.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QProcess;

namespace morvane {

// The video window's "Caption source:" choice: the timed-text service or yt-dlp, with a note line
// beneath it. The choice starts at the one remembered in the user's settings, else at the default
// source, and a choice the user makes is remembered. When yt-dlp is not on PATH its entry cannot be
// chosen and the note says where to get it; when a request fails with yt-dlp and its version is more
// than 90 days old, the note says once that an update may be needed. The version is read in the
// background when the choice is made.
class CaptionSourceChoice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptionSourceChoice)

public:
    // The setting that remembers the choice: "timedtext" or "yt-dlp".
    static inline const QString kSettingsKey = QStringLiteral("video/captionSource");

    explicit CaptionSourceChoice(QWidget* parent = nullptr);
    ~CaptionSourceChoice() override;

    CaptionSourceKind kind() const;
    QComboBox* comboBox() const { return m_combo; }
    // A listing or a fetch failed: with an outdated yt-dlp chosen, the note says an update may help.
    void noteRequestFailed();

Q_SIGNALS:
    // The user chose another source.
    void kindChosen(morvane::CaptionSourceKind kind);

private:
    void onActivated(int index);
    void onVersionRead(std::optional<QDate> version);
    void showNote(const QString& text);
    void sayOutdatedOnce();

    QComboBox* m_combo = nullptr;
    QLabel* m_note = nullptr;
    CaptionSourceKind m_chosen = CaptionSourceKind::TimedText;
    QString m_ytDlp; // yt-dlp as found on PATH; empty when it is not there
    QPointer<QProcess> m_versionRun;
    bool m_versionKnown = false;
    std::optional<QDate> m_version;
    bool m_failedWithYtDlp = false; // a request failed with yt-dlp before its version was known
    bool m_outdatedSaid = false;
};

} // namespace morvane
