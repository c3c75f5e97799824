/*
 * Holds the texts of the Project menu, its file dialogs and its messages; a "&" in a menu text
 * marks the letter of its keyboard shortcut.
 */
#pragma once

#include <QString>

// The texts of site projects in the main window: the project menu, its questions and messages.
namespace morvane::projecttexts {
inline const QString kMenu = QStringLiteral("&Project");
inline const QString kNew = QStringLiteral("&New");
inline const QString kOpen = QStringLiteral("&Open...");
inline const QString kSave = QStringLiteral("&Save");
inline const QString kSaveAs = QStringLiteral("Save &As...");
inline const QString kRecent = QStringLiteral("&Recent Projects");
inline const QString kNoRecent = QStringLiteral("No Recent Projects");
inline const QString kClearRecent = QStringLiteral("&Clear the List");
inline const QString kOpenLastOnStart = QStringLiteral("Open the &Last Project on Start");

inline const QString kUntitled = QStringLiteral("Untitled");
// Written in Qt's file-dialog filter form: a description followed by the pattern in parentheses.
inline const QString kFileFilter = QStringLiteral("Morvane projects (*.morvane)");
inline const QString kOpenTitle = QStringLiteral("Open Project");
inline const QString kSaveTitle = QStringLiteral("Save Project");
inline const QString kSaveChangesTitle = QStringLiteral("Unsaved Changes");
// %1 is the project's display name, "Untitled" when it has no file yet.
inline const QString kSaveChanges = QStringLiteral("Do you want to save the changes to the project \"%1\"?");
inline const QString kTitleProblem = QStringLiteral("Project");
inline const QString kLastProjectFailed = QStringLiteral("The last project was not opened. %1");

// A slot whose article is no longer there.
inline const QString kSlotMissing = QStringLiteral("%1 (missing)");
} // namespace morvane::projecttexts
