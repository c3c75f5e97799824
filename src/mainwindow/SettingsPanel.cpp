/*
 * Builds the Step 2 panel in three columns (the site's text fields with the variation list, the ad
 * spot fields with the video ID help, and the background images with a preview) and reads them
 * back as SiteSettings. Each text field is recorded with a pointer to the SiteSettings member it
 * edits, so settings() and setTexts() walk one list instead of naming each field. Background items
 * keep their folder under kFolderRole, because the same file name can be listed from several image
 * folders. Edits, the variation and the image selection are all passed on as contentChanged.
 */
#include "mainwindow/SettingsPanel.h"

#include "mainwindow/MainWindowTexts.h"
#include "platform/AppFolders.h"
#include "widgets/LinkButton.h"
#include "widgets/NamedComboBox.h"
#include "widgets/PanelParts.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The background preview keeps the proportions of the headline images.
constexpr QSize kPreviewSize(148, 109);
// Where a list item keeps the folder of its image.
constexpr int kFolderRole = Qt::UserRole;

} // namespace

using panelparts::heading;
using panelparts::note;

// The stretch factors 3, 2 and 1 share the panel's width among the text column, the ad box and the
// background column.
SettingsPanel::SettingsPanel(const SiteSettings& settings, const QStringList& variations,
                             const QStringList& imageFolders, QWidget* parent)
    : QGroupBox(mainwindowtexts::kStepTitles[1], parent), m_imageFolders(imageFolders)
{
    setObjectName(u"settingsPanel"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 8);
    layout->setSpacing(16);
    // The build functions create every widget first, so the texts, variation and background below
    // have something to be put into.
    layout->addWidget(buildGeneralBox(variations), 3);
    layout->addWidget(buildAdBox(), 2);
    layout->addWidget(buildBackgroundColumn(), 1);
    setTexts(settings);
    // indexOf gives -1 for a variation that is not offered, which max turns into 0: with
    // variations "a" and "b" and a saved "c", "a" is chosen.
    m_variation->setCurrentIndex(std::max(0, int(variations.indexOf(settings.variation))));
    // The list is empty until it is filled here, so this must come before selectBackground or no
    // image could be found.
    refreshImages();
    selectBackground(settings.backgroundFile);
    panelparts::boldTitle(this);
}

// The edit is made on the form's own widget; buildAdBox adds a holder widget for this reason.
void SettingsPanel::addField(QFormLayout* form, const QString& label, const char* name,
                             QString SiteSettings::*field)
{
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(QLatin1StringView(name));
    edit->setMinimumWidth(80);
    form->addRow(label, edit);
    // The label text doubles as the field's accessible name.
    edit->setAccessibleName(label);
    // The order of m_fields is the order of the rows, and settings() and setTexts() cover exactly
    // the fields added here.
    m_fields.push_back({edit, field});
    connect(edit, &QLineEdit::textChanged, this, &SettingsPanel::contentChanged);
}

QWidget* SettingsPanel::buildGeneralBox(const QStringList& variations)
{
    auto* column = new QWidget(this);
    auto* box = new QGroupBox(mainwindowtexts::kGeneralSiteInfo, column);
    auto* form = new QFormLayout(box);
    setUpForm(form);
    addField(form, mainwindowtexts::kSiteName, "siteNameField", &SiteSettings::siteName);
    addField(form, mainwindowtexts::kSiteHeadline, "siteHeadlineField", &SiteSettings::siteHeadline);
    addField(form, mainwindowtexts::kSiteDescription, "siteDescriptionField", &SiteSettings::siteDescription);
    // The footer box has the width of the description box: a form gives both the same.
    addField(form, mainwindowtexts::kFooter, "footerField", &SiteSettings::footer);
    addField(form, mainwindowtexts::kRelatedArticles, "featuredTextField", &SiteSettings::relatedArticles);
    addField(form, mainwindowtexts::kReadMore, "readMoreField", &SiteSettings::readMore);
    addField(form, mainwindowtexts::kMoreArticles, "moreArticlesField", &SiteSettings::moreArticles);
    addField(form, mainwindowtexts::kSiteUrl, "siteAddressField", &SiteSettings::siteUrl);
    panelparts::boldTitle(box);

    // Only the variations whose template sets exist can be chosen.
    m_variation = new NamedComboBox(column);
    m_variation->setObjectName(u"variationList"_s);
    m_variation->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_variation->addItems(variations);
    m_variation->setAccessibleName(mainwindowtexts::kVariationName);
    auto* variationLabel = heading(mainwindowtexts::kVariation, column);
    variationLabel->setBuddy(m_variation);
    // Two connections on one signal: variationChanged is emitted before contentChanged, in the
    // order they were made.
    connect(m_variation, &QComboBox::currentTextChanged, this, &SettingsPanel::variationChanged);
    connect(m_variation, &QComboBox::currentTextChanged, this, &SettingsPanel::contentChanged);

    auto* variation = new QHBoxLayout;
    variation->addWidget(variationLabel);
    variation->addWidget(m_variation);
    variation->addStretch();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(box);
    layout->addLayout(variation);
    layout->addStretch();
    return column;
}

QWidget* SettingsPanel::buildAdBox()
{
    auto* box = new QGroupBox(mainwindowtexts::kAdSpot, this);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    layout->addWidget(note(mainwindowtexts::kAdSpotNote, box));
    // The fields' widget: addField creates each field on the form's widget.
    auto* holder = new QWidget(box);
    auto* form = new QFormLayout(holder);
    setUpForm(form);
    form->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(holder);
    addField(form, mainwindowtexts::kAdTitle, "adTitleField", &SiteSettings::adTitle);
    addField(form, mainwindowtexts::kAdDescription, "adDescriptionField", &SiteSettings::adDescription);
    addField(form, mainwindowtexts::kButtonText, "buttonTextField", &SiteSettings::buttonText);
    addField(form, mainwindowtexts::kButtonUrl, "buttonAddressField", &SiteSettings::buttonUrl);
    addField(form, mainwindowtexts::kVideoId, "siteVideoIdField", &SiteSettings::videoId);
    form->addRow(QString(), note(mainwindowtexts::kVideoIdNote, holder));

    layout->addWidget(note(mainwindowtexts::kVideoIdHint, box));
    auto* sample = new QLabel(box);
    sample->setTextFormat(Qt::RichText);
    // Only the sample address is escaped for the rich text; the video ID is set in blue to show
    // which part of the address it is.
    sample->setText(mainwindowtexts::kVideoIdSampleAddress.toHtmlEscaped() +
                    u"<span style=\"color:#0000ff\">"_s + mainwindowtexts::kVideoIdSampleId + u"</span>"_s);
    sample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(sample);
    auto* tip = note(mainwindowtexts::kVideoTip, box);
    QFont italic = tip->font();
    italic.setItalic(true);
    tip->setFont(italic);
    layout->addWidget(tip);
    layout->addStretch();
    panelparts::boldTitle(box);
    // Wide enough that its notes keep to a line or two; the site's texts take the rest.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(mainwindowtexts::kAdSpotNote) + 24);
    return box;
}

QWidget* SettingsPanel::buildBackgroundColumn()
{
    auto* column = new QWidget(this);
    auto* title = heading(mainwindowtexts::kBackground, column);
    title->setWordWrap(true);
    m_images = new QListWidget(column);
    m_images->setObjectName(u"backgroundList"_s);
    m_images->setAccessibleName(title->text());
    title->setBuddy(m_images);

    auto* openFolder = new LinkButton(mainwindowtexts::kOpenFolder, Qt::blue, column);
    openFolder->setObjectName(u"openImageFolderLink"_s);
    auto* refresh = new LinkButton(mainwindowtexts::kRefresh, Qt::blue, column);
    refresh->setObjectName(u"refreshImagesLink"_s);
    auto* links = new QHBoxLayout;
    links->addWidget(openFolder);
    links->addWidget(refresh);
    links->addStretch();

    auto* previewLabel = new QLabel(mainwindowtexts::kPreviewImage, column);
    m_preview = new QLabel(column);
    m_preview->setObjectName(u"backgroundPreview"_s);
    m_preview->setAccessibleName(previewLabel->text());
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setScaledContents(true);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(title);
    layout->addWidget(m_images, 1);
    layout->addLayout(links);
    layout->addWidget(previewLabel);
    layout->addWidget(m_preview);

    connect(m_images, &QListWidget::itemSelectionChanged, this, &SettingsPanel::onImageSelected);
    connect(openFolder, &QPushButton::clicked, this, &SettingsPanel::onOpenImageFolder);
    connect(refresh, &QPushButton::clicked, this, &SettingsPanel::refreshImages);
    return column;
}

// Shared by both forms so that their labels and fields line up the same way.
void SettingsPanel::setUpForm(QFormLayout* form)
{
    // Labels beside their fields, and the fields take the width the column has.
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(4);
}

SiteSettings SettingsPanel::settings() const
{
    // Members that no field covers keep SiteSettings' defaults.
    SiteSettings settings;
    for (const TextField& field : m_fields)
        settings.*field.field = field.edit->text();
    const QList<QListWidgetItem*> selected = m_images->selectedItems();
    // With nothing selected the first image folder is named, or an empty string when no folders
    // were given.
    settings.backgroundFolder =
        selected.isEmpty() ? m_imageFolders.value(0) : selected.first()->data(kFolderRole).toString();
    settings.backgroundFile = selected.isEmpty() ? QString() : selected.first()->text();
    settings.variation = m_variation->currentText();
    return settings;
}

void SettingsPanel::setTexts(const SiteSettings& settings)
{
    for (const TextField& field : m_fields) {
        field.edit->setText(settings.*field.field);
        field.edit->setCursorPosition(0); // a long text shows its beginning
    }
}

void SettingsPanel::selectBackground(const QString& fileName)
{
    // An empty name is not searched for, so it always clears the selection.
    const QList<QListWidgetItem*> found =
        fileName.isEmpty() ? QList<QListWidgetItem*>()
                           : m_images->findItems(fileName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        m_images->clearSelection();
        return;
    }
    // Setting the current item also selects it, which triggers onImageSelected and the preview.
    m_images->setCurrentItem(found.first());
    m_images->scrollToItem(found.first());
}

void SettingsPanel::refreshImages()
{
    // The selection is read before clear() drops the items.
    const QList<QListWidgetItem*> selected = m_images->selectedItems();
    const QString keepFile = selected.isEmpty() ? QString() : selected.first()->text();
    const QString keepFolder = selectedImageFolder();
    QListWidgetItem* kept = nullptr;
    {
        // Blocks itemSelectionChanged while the list is emptied and refilled, so onImageSelected
        // runs once, below, not for each change.
        const QSignalBlocker quiet(m_images);
        m_images->clear();
        for (const BackgroundImage& image : backgroundImages(m_imageFolders)) {
            auto* item = new QListWidgetItem(image.file, m_images);
            item->setData(kFolderRole, image.folder);
            item->setToolTip(QDir::toNativeSeparators(QDir(image.folder).filePath(image.file)));
            // Both file and folder must match: a file of the same name in another folder is not
            // the one that was selected.
            if (image.file == keepFile && image.folder == keepFolder)
                kept = item;
        }
    }
    if (kept) {
        m_images->setCurrentItem(kept);
        m_images->scrollToItem(kept);
    } else {
        // The image has gone from its folder: the first item of the same name is selected instead,
        // or the selection is cleared when there is none.
        selectBackground(keepFile);
    }
    // Called even when the selection did not change, since the image file itself may have changed
    // on disk.
    onImageSelected();
}

void SettingsPanel::setVariation(const QString& variation)
{
    // On a combo box that is not editable, a text that matches no item leaves the current
    // variation as it is.
    m_variation->setCurrentText(variation);
}

QString SettingsPanel::selectedImageFolder() const
{
    const QList<QListWidgetItem*> selected = m_images->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(kFolderRole).toString();
}

void SettingsPanel::onOpenImageFolder()
{
    // The user's own images go into the last folder, made on first use.
    const QString folder = m_imageFolders.value(m_imageFolders.size() - 1);
    makeUserFolder(folder);
    Q_EMIT openFolderRequested(QDir::toNativeSeparators(folder));
}

void SettingsPanel::onImageSelected()
{
    // Emitted also when the selection is cleared, since the background then falls back to none.
    Q_EMIT contentChanged();
    const QList<QListWidgetItem*> selected = m_images->selectedItems();
    if (selected.isEmpty()) {
        m_preview->clear();
        return;
    }
    // An image that cannot be read leaves the preview empty and the selection as it is.
    QImageReader reader(QDir(selectedImageFolder()).filePath(selected.first()->text()));
    // The image is decoded at device pixels: at a ratio of 2 the 148 by 109 preview reads it at
    // 296 by 218.
    reader.setScaledSize(kPreviewSize * m_preview->devicePixelRatioF());
    QPixmap preview = QPixmap::fromImage(reader.read());
    // Marking the pixmap with the same ratio makes it fill the label's 148 by 109 logical size and
    // stay sharp.
    preview.setDevicePixelRatio(m_preview->devicePixelRatioF());
    m_preview->setPixmap(preview);
}

} // namespace morvane
