/*
 * Replaces the desktop clipboard's content with the given plain text, clearing it first.
 */
#include "widgets/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace morvane {

void SystemClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace morvane
