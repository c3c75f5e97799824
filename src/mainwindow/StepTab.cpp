/*
 * Gives each step tab a bold centred label inside a checkable push button, and a separate face for
 * assistive technology. stepTabFactory is installed once per application by installAccessibility.
 * It turns a StepTab into an AccessibleStepTab, a page tab that is selected while the button is
 * checked. It turns any widget carrying the kTabListProperty marker into a page tab list. The
 * constructor and markAsTabList both install the factory first, so it is in place before Qt asks
 * for either interface.
 */
#include "mainwindow/StepTab.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The property that marks the row of step tabs for the accessibility factory.
constexpr const char* kTabListProperty = "morvaneStepTabList";

// A step tab as assistive technology sees it: a page tab with its step's name, selected when it
// is the shown step, and a press action that shows its step. The label inside is its look only.
class AccessibleStepTab final : public QAccessibleWidget {
public:
    // Registers the button's clicked signal as the interface's controlling signal.
    explicit AccessibleStepTab(StepTab* tab) : QAccessibleWidget(tab, QAccessible::PageTab)
    {
        addControllingSignal(u"clicked(bool)"_s);
    }

    // The cast holds because stepTabFactory builds this interface only for objects that
    // qobject_cast accepts as StepTab.
    StepTab* tab() const { return static_cast<StepTab*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        // The name is the accessibleName the constructor set from the step text, not the label's
        // text.
        if (kind == QAccessible::Name)
            return tab()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        // The button is checkable, but assistive technology should see a tab selection, so checked
        // moves into selected. A checked tab reports selected true and checked false.
        QAccessible::State result = QAccessibleWidget::state();
        result.selectable = true;
        result.selected = tab()->isChecked();
        result.checkable = false;
        result.checked = false;
        return result;
    }

    // With no children the inner QLabel is hidden from assistive technology, so the step name is
    // not announced twice.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
    }

    void doAction(const QString& action) override
    {
        // A disabled tab ignores every action, focus included.
        if (!tab()->isEnabled())
            return;
        if (action == QAccessibleActionInterface::pressAction())
            tab()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Returning null for every other object leaves those objects to Qt's other factories and default
// interfaces.
QAccessibleInterface* stepTabFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* tab = qobject_cast<StepTab*>(object); tab && className == u"morvane::StepTab")
        return new AccessibleStepTab(tab);
    // The row is recognised only by the boolean property that markAsTabList sets.
    if (object->property(kTabListProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    return nullptr;
}

} // namespace

StepTab::StepTab(int index, const QString& text, QWidget* parent)
    : QPushButton(parent), m_label(new QLabel(text, this))
{
    // Called before any other setup, so the factory exists by the time the widget can first be
    // queried.
    installAccessibility();
    // Index 2, for example, gives the names "stepTab2" and "stepTabLabel2".
    setObjectName(u"stepTab"_s + QString::number(index));
    setCheckable(true);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    m_label->setObjectName(u"stepTabLabel"_s + QString::number(index));
    m_label->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the label, so a click anywhere on the tab reaches the button.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 3, 10, 3);
    layout->addWidget(m_label);
    // Raised when not selected, pressed in and white when selected; a clear ring with the focus.
    setStyleSheet(u"morvane--StepTab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, "
                  u"stop:1 #d9d2d9); border: 1px solid #8a7a8a; border-bottom: 3px solid #8a7a8a; "
                  u"border-radius: 4px; }"
                  u"morvane--StepTab:hover { background: #f4eef4; }"
                  u"morvane--StepTab:checked { background: #ffffff; border: 2px solid #400040; "
                  u"border-bottom: 1px solid #400040; }"
                  u"morvane--StepTab:focus { border: 2px dashed #400040; }"_s);
}

void StepTab::markAsTabList(QWidget* row)
{
    installAccessibility();
    row->setProperty(kTabListProperty, true);
}

// A function-local static is initialised exactly once, even with concurrent first calls.
// installFactory therefore runs once, however many tabs and rows call this.
void StepTab::installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&stepTabFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The extra 24 covers the layout's 10-pixel side margins, and the height never drops below 30. A
// 80×18 label gives 104×30; a 80×24 label gives 104×36.
QSize StepTab::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    return {label.width() + 24, std::max(30, label.height() + 12)};
}

void StepTab::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click the tab the same way Space does through QPushButton. All other keys
    // keep the button's default handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace morvane
