/*
 * Makes screen readers report this combo box through a custom accessible interface. The first
 * construction installs a factory once per process. For each NamedComboBox, Qt then gets an
 * interface that reports the accessible name as its name and the current entry as its value. The
 * interface derives the expanded or collapsed state from whether the popup list shows, and toggles
 * that popup on the show-menu or press action.
 */
#include "widgets/NamedComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

class AccessibleNamedComboBox final : public QAccessibleWidget {
public:
    explicit AccessibleNamedComboBox(NamedComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        addControllingSignal(u"currentIndexChanged(int)"_s);
    }

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(kind); // the name is the accessible name
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.expandable = true;
        // Expanded follows the popup view's visibility, and collapsed is always its opposite.
        result.expanded = box()->view()->isVisible();
        result.collapsed = !result.expanded;
        return result;
    }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction(),
                QAccessibleActionInterface::setFocusAction()};
    }

    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::showMenuAction() ||
            action == QAccessibleActionInterface::pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* namedComboBoxFactory(const QString& className, QObject* object)
{
    // The check uses the namespace-qualified class name, and qobject_cast guards the downcast.
    // Every other object gets nullptr, which leaves it to Qt's other factories.
    if (className == u"morvane::NamedComboBox")
        if (auto* box = qobject_cast<NamedComboBox*>(object))
            return new AccessibleNamedComboBox(box);
    return nullptr;
}

} // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent)
{
    // The static local runs its initializer once, however many combo boxes are built.
    static const bool installed = [] {
        QAccessible::installFactory(&namedComboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setEditable(false);
}

} // namespace morvane
