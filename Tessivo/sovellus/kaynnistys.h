#pragma once
// What the application settles before its first window opens.

#include <QString>

// `siirräOminaisuustaso`: a stored "perus" or "kaikki" stays; otherwise the
// level follows from the user's own stored settings (someone who has used the
// application starts with everything shown) and is stored.
void siirräOminaisuustaso();

// Installs the texts of every package and of Qt's own dialogs for a language.
void asennaKieli(const QString& kieli);
