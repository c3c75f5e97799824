#pragma once

#include <QGroupBox>

class QCheckBox;
class QPushButton;

namespace morvane {

// Step 3: the "Rewrite Articles " option and the buttons that build the site, open its folder and
// preview it in the browser.
class BuildPanel final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuildPanel)

public:
    explicit BuildPanel(QWidget* parent = nullptr);

    bool rewriteArticles() const;
    void setRewriteArticles(bool rewrite);
    QPushButton* buildButton() const { return m_build; }
    void setPreviewAvailable(bool available);

Q_SIGNALS:
    void buildRequested();
    void openOutputRequested();
    void previewRequested();
    void publishRequested();
    void contentChanged();

private:
    QCheckBox* m_rewrite;
    QPushButton* m_build;
    QPushButton* m_preview;
};

} // namespace morvane
