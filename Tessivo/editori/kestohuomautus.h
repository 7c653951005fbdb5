#pragma once
// The bar-length warning under the page while notes are entered: the bar of
// the selected event, else of the cursor, on the edited track, named and
// explained when it holds more or less than its time signature asks ("Tahti
// 3: Tahdista puuttuu yksi isku"). It only reads the song and the state.

#include "Tessivo/editori/muokkaustila.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

// `Kestohuomautus.teksti`: none when the bar is as long as expected, still
// unfinished, or when nothing is selected and there is no cursor.
std::optional<QString> kestohuomautus(const Kappale& kappale, const Muokkaustila& tila);

// The warning line: an orange warning sign and the text, hidden when there
// is no warning; a new text is announced to the screen reader.
class Kestohuomautusrivi : public QWidget {
    Q_OBJECT
public:
    explicit Kestohuomautusrivi(QWidget* vanhempi = nullptr);

    void paivita(const std::optional<QString>& teksti);
    QString teksti() const;

private:
    QLabel* m_merkki;
    QLabel* m_teksti;
};
