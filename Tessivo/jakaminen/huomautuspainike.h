#pragma once
// The import remarks of the open song: a tool bar button "Huomautukset (n)",
// shown only while the song has remarks, that opens a list of them with the
// bar each one concerns, and acknowledges them all at once (one undo step).

#include "SarvuYdin/malli/kappale.h"

#include <QFrame>
#include <QPointer>
#include <QToolButton>

class Dokumentti;
class QToolBar;

// The list of a song's remarks, with the "Kuittaa kaikki" button.
class Huomautuslista : public QFrame {
    Q_OBJECT
public:
    explicit Huomautuslista(const Kappale& kappale, QWidget* vanhempi = nullptr);

    // Each row's bar name (empty when the remark names no bar of the song) and text.
    static QList<std::pair<QString, QString>> rivit(const Kappale& kappale);

Q_SIGNALS:
    void kuitattu();
};

class HuomautusPainike : public QToolButton {
    Q_OBJECT
public:
    HuomautusPainike(Dokumentti& dokumentti, QWidget* vanhempi = nullptr);
    // The button in the tool bar, hidden while the song has no remarks.
    static HuomautusPainike* lisää(QToolBar& rivi, Dokumentti& dokumentti);

    bool onAuki() const { return m_lista != nullptr; }
    void avaa();
    void sulje();
    // Empties the song's remark list as one undo step and closes the list.
    void kuittaaKaikki();
    Huomautuslista* lista() const { return m_lista; }

Q_SIGNALS:
    void maaraMuuttui(int maara);

private:
    void paivita();

    Dokumentti& m_dokumentti;
    // Cleared when the list closes itself (a click outside deletes it).
    QPointer<Huomautuslista> m_lista;
};
