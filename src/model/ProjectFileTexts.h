/*
 * Message templates for project load and save failures, filled in order by QString::arg. The short
 * problem texts fill the second argument of kBadField, whose result becomes the second argument of
 * kDamaged.
 */
#pragma once

#include <QString>

// Why a project file could not be opened or saved. %1 is the file's path.
namespace morvane::projectfiletexts {
inline const QString kCannotRead = QStringLiteral("The project \"%1\" cannot be read: %2");
inline const QString kTooLarge = QStringLiteral("The project \"%1\" is too large to be a project file.");
inline const QString kDamaged = QStringLiteral("The project \"%1\" is damaged: %2.");
// Filled with the parser's message and the byte offset it reports.
inline const QString kJsonError = QStringLiteral("%1 at byte %2");
inline const QString kBadField = QStringLiteral("the field \"%1\" %2");
inline const QString kNotText = QStringLiteral("is not a text");
inline const QString kNotObject = QStringLiteral("is not a group of fields");
inline const QString kNotFiveSlots = QStringLiteral("does not hold five slots");
inline const QString kNotBoolean = QStringLiteral("is not true or false");
// The range of an unsigned 64-bit integer, the type the seed is read into.
inline const QString kNotSeed = QStringLiteral("is not a whole number from 0 to 18446744073709551615");
inline const QString kNotAProject = QStringLiteral("\"%1\" is not a Morvane project.");
// %2 receives the whole format text read from the file, and %3 only the supported major number.
inline const QString kNewerFormat =
    QStringLiteral("The project \"%1\" was saved in format %2 by a newer version of Morvane; this version "
                   "opens projects of format %3.x. Please open it with a newer version.");
inline const QString kCannotWrite = QStringLiteral("The project \"%1\" cannot be saved: %2");
} // namespace morvane::projectfiletexts
