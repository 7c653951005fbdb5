#pragma once
// The songs opened or saved last, newest first, kept in the settings so that
// "Avaa viimeaikainen" lists them in every window and after a restart.

#include <QString>
#include <QStringList>

namespace Viimeisimmat {

inline const QString avain = QStringLiteral("tiedostot.viimeisimmat");
inline constexpr int enimmäismäärä = 10;

QStringList lista();
// Moves the file to the front of the list.
void lisää(const QString& polku);
void poista(const QString& polku);
void tyhjennä();

} // namespace Viimeisimmat
