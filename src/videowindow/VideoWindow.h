#pragma once

#include "platform/RandomEngine.h"
#include "platform/Services.h"
#include "video/CaptionSession.h"
#include "video/DefaultCaptionSource.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace morvane {

class BulkImport;
struct BulkReport;
class CaptionSourceChoice;
struct SavedArticle;
class TitleBand;

// The video window: gets the caption track of a video as article text and saves it into
// the article folder, for one featured slot (single mode) or for a list of videos (bulk mode, the
// window then being modal). The mode is fixed for the window's life.
class VideoWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoWindow)

public:
    using Mode = CaptionSession::Mode;

    // `articleFolder` gives the folder the main window shows at the moment of a save;
    // `applicationFolder` holds the title patterns; `sources` makes the source of the kind chosen in
    // the window, at its start and whenever another is chosen.
    VideoWindow(Services services, Mode mode, const QString& applicationFolder,
                std::function<QString()> articleFolder, CaptionSourceFactory sources, RandomEngine random,
                QWidget* parent = nullptr);
    ~VideoWindow() override;

    Mode mode() const { return m_mode; }
    // The featured slot (0 to 4) that the next single-video save fills.
    void setActiveSlot(int slot) { m_activeSlot = slot; }
    int activeSlot() const { return m_activeSlot; }

Q_SIGNALS:
    // A transcript was saved as `fileName` in `folder`; `slot` is the slot it fills, -1 in bulk mode.
    void articleSaved(const QString& fileName, const QString& folder, int slot);
    void bulkRunFinished(const morvane::BulkReport& report);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* createBulkFace(std::function<QString()> articleFolder, const QString& applicationFolder,
                            RandomEngine random);
    QWidget* createSingleFace(std::function<QString()> articleFolder);
    QString placementKey() const;
    void onInstructions();
    void onArticleSaved(const SavedArticle& article);
    void onBusyChanged(bool busy);
    void onBulkStarted(int videos);
    void onBulkFinished(const BulkReport& report);
    void onSourceChosen(CaptionSourceKind kind);
    void onOutcome(const CaptionOutcome& outcome);
    void updateChoiceEnabled();

    Services m_services;
    const Mode m_mode;
    int m_activeSlot = -1;
    CaptionSourceFactory m_sources;
    CaptionSourceChoice* m_choice = nullptr;
    std::unique_ptr<CaptionSource> m_source;
    CaptionSession* m_session = nullptr;
    BulkImport* m_bulk = nullptr;
    TitleBand* m_band = nullptr;
};

} // namespace morvane
