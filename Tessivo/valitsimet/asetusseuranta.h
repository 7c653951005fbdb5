#pragma once
// Views that show a setting follow it: whoever changes the key (another
// window, a menu, the settings window), every view showing it updates.

#include <QObject>
#include <QStringList>
#include <functional>

// Calls `päivitä` whenever one of `avaimet` changes in the current settings
// store, for as long as `kohde` lives.
void seuraaAsetuksia(QObject* kohde, const QStringList& avaimet, std::function<void()> päivitä);
