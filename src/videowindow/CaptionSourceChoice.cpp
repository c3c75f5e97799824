/*
 * Builds the caption source combo with a note label beneath it, starts it at the source saved in
 * the user's settings or else the default, and saves each pick the user makes. When yt-dlp was not
 * found, its entry is greyed and the note explains why. Otherwise its version is read in the
 * background and handed to onVersionRead. A failure reported through noteRequestFailed and the
 * version result may arrive in either order: m_failedWithYtDlp holds an early failure until the
 * version is known, and sayOutdatedOnce shows the outdated note at most once.
 */
#include "videowindow/CaptionSourceChoice.h"

#include "platform/UserSettings.h"
#include "video/VideoTexts.h"
#include "video/YtDlpCaptionSource.h"
#include "video/YtDlpFormat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {

CaptionSourceChoice::CaptionSourceChoice(QWidget* parent)
    : QWidget(parent), m_ytDlp(YtDlpCaptionSource::findProgram())
{
    setObjectName(u"captionSourceChoice"_s);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(u"captionSourceList"_s);
    // The accessible name is the visible label text with its colon removed.
    m_combo->setAccessibleName(QString(videotexts::kCaptionSourceLabel).remove(u':'));
    m_combo->addItem(videotexts::kTimedTextSource, int(CaptionSourceKind::TimedText));
    m_combo->addItem(videotexts::kYtDlpSource, int(CaptionSourceKind::YtDlp));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_note = new QLabel(this);
    m_note->setObjectName(u"captionSourceNote"_s);
    m_note->setAccessibleName(videotexts::kCaptionSourceNoteName);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_combo);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_note);

    // A remembered value that captionSourceKindOf cannot map leaves the default in place.
    CaptionSourceKind start = defaultCaptionSourceKind();
    if (const std::optional<CaptionSourceKind> remembered =
            captionSourceKindOf(UserSettings().value(kSettingsKey).toString()))
        start = *remembered;
    if (m_ytDlp.isEmpty()) {
        // The entry stays in the list, greyed, saying why it cannot be chosen.
        const int index = m_combo->findData(int(CaptionSourceKind::YtDlp));
        // Greying needs the standard item model; with any other model the entry stays enabled, and
        // only the tooltip and the note tell the user why it cannot be used.
        if (auto* model = qobject_cast<QStandardItemModel*>(m_combo->model()))
            model->item(index)->setEnabled(false);
        m_combo->setItemData(index, videotexts::kYtDlpNotFoundItem, Qt::ToolTipRole);
        // This overrides a remembered yt-dlp choice, so the starting selection is the enabled
        // timed-text entry.
        start = CaptionSourceKind::TimedText;
        showNote(videotexts::kYtDlpNotFound);
    } else {
        m_versionRun = readYtDlpVersionLater(
            m_ytDlp, this, [this](std::optional<QDate> version) { onVersionRead(version); });
    }
    // m_chosen is set directly, so kindChosen is not emitted for the starting value; onActivated
    // later compares each pick against it.
    m_chosen = start;
    m_combo->setCurrentIndex(m_combo->findData(int(start)));
    connect(m_combo, &QComboBox::activated, this, &CaptionSourceChoice::onActivated);
}

CaptionSourceChoice::~CaptionSourceChoice()
{
    // A version still being read is no longer wanted.
    if (m_versionRun) {
        // Dropping the process's connections before killing it keeps its signals from reaching
        // this widget while it is destroyed; the wait is capped at one second.
        m_versionRun->disconnect();
        m_versionRun->kill();
        m_versionRun->waitForFinished(1000);
    }
}

CaptionSourceKind CaptionSourceChoice::kind() const
{
    return m_chosen;
}

void CaptionSourceChoice::onActivated(int index)
{
    const auto chosen = CaptionSourceKind(m_combo->itemData(index).toInt());
    // The pick is saved even when it equals the current one; only a real change emits kindChosen.
    UserSettings().setValue(kSettingsKey, captionSourceName(chosen));
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    Q_EMIT kindChosen(chosen);
}

void CaptionSourceChoice::noteRequestFailed()
{
    if (kind() != CaptionSourceKind::YtDlp || m_ytDlp.isEmpty())
        return;
    if (!m_versionKnown) {
        m_failedWithYtDlp = true; // said once the version is known
        return;
    }
    sayOutdatedOnce();
}

void CaptionSourceChoice::onVersionRead(std::optional<QDate> version)
{
    m_versionKnown = true;
    m_version = version;
    if (m_failedWithYtDlp)
        sayOutdatedOnce();
}

void CaptionSourceChoice::sayOutdatedOnce()
{
    // No note is shown when no version date could be read, or when isYtDlpOutdated finds the date
    // recent enough against today.
    if (m_outdatedSaid || !m_version || !isYtDlpOutdated(*m_version, QDate::currentDate()))
        return;
    m_outdatedSaid = true;
    showNote(QString(videotexts::kYtDlpMayBeOutdated)
                 .arg(m_version->toString(u"yyyy.MM.dd"_s))
                 .arg(kYtDlpOutdatedDays));
}

void CaptionSourceChoice::showNote(const QString& text)
{
    m_note->setText(text);
    // An empty text hides the label, so it takes no space in the layout.
    m_note->setVisible(!text.isEmpty());
}

} // namespace morvane
