#pragma once
// The menu of the scanners next to the computer: each scanner found, by
// name (a heading, not a command), with "Skannaa sivu" below it. The scanners are looked for each time
// the menu opens, off the main thread (a network scanner can take seconds to
// answer); meanwhile the menu shows the scanners found last time, or says it
// is looking. Without a scanner it says so in one row that cannot be chosen.

#include "Tessivo/alusta/skanneri.h"

#include <QMenu>
#include <functional>
#include <optional>

class Skannausvalikko : public QMenu {
    Q_OBJECT
public:
    // `skannaa` runs when the user chooses "Skannaa sivu" of a scanner.
    Skannausvalikko(const QString& otsikko, std::function<void(const Skannauslaite&)> skannaa, QWidget* vanhempi = nullptr);

    // Looks for the scanners now (unless a search runs); the menu follows
    // when the answer comes.
    void etsi();
    bool etsitään() const { return m_etsitään; }
    // The rows shown, top to bottom, with whether each can be chosen.
    QList<std::pair<QString, bool>> rivit() const;
    // The "Skannaa sivu" row of the scanner named `nimi`; nullptr without one.
    QAction* skannausrivi(const QString& nimi) const;

Q_SIGNALS:
    // A search ended and the menu shows its answer.
    void laitteetHaettu();

private:
    void täytä();

    std::function<void(const Skannauslaite&)> m_skannaa;
    std::optional<QList<Skannauslaite>> m_laitteet; // none before the first answer
    bool m_etsitään = false;
};
