#pragma once
// Remarks of one kind for many bars: a large file that uses a mark the
// notation cannot hold in hundreds of bars gets one remark naming the bars,
// not hundreds of remarks. The same for the changes of a value (a key, a
// tempo, a time signature) that a song holds one of.

#include "SarvuTuonti/tuonti/huomautukset.h"

#include <QList>
#include <QSet>
#include <QString>

class Tahtikooste {
public:
    // Bar `tahti` (counted from 1, as a remark carries it) holds a mark of
    // this kind. A bar given twice counts once.
    void lisää(int tahti) { m_tahdit.insert(tahti); }
    bool onTyhjä() const { return m_tahdit.isEmpty(); }
    // The bars in order as the remark lists them, named as the page names
    // them: "kohotahti, 2, 5", the first twenty and then how many bars there
    // are in all.
    QString luettelo(const Tuonti::Tahtinumerointi& numerointi) const;
    // Appends the remark `viesti` (its text already looked up and filled
    // with luettelo()) with the first bar, unless no bar was given.
    void kirjaa(QList<Epävarmuus>& huomautukset, const QString& viesti) const;

private:
    QSet<int> m_tahdit;
};

class Vaihdot {
public:
    // The value changes to `arvo` in bar `tahti` (counted from 1). A
    // thousand changes are as many as a remark names.
    void lisää(int tahti, const QString& arvo)
    {
        if (m_vaihdot.size() < 1000)
            m_vaihdot.append({tahti, arvo});
    }
    bool onTyhjä() const { return m_vaihdot.isEmpty(); }
    qsizetype määrä() const { return m_vaihdot.size(); }
    // The bar of the first change.
    int ensimmäinen() const { return m_vaihdot.first().first; }
    // "3 (D), 7 (G)": each change's bar, named as the page names it, and its
    // value; the first twenty, then "…".
    QString luettelo(const Tuonti::Tahtinumerointi& numerointi) const;
    // Appends the remark `teksti(luettelo, yksi)` gives (whether there is
    // one change or several), with the bar of the first change.
    template <class Teksti>
    void kirjaa(QList<Epävarmuus>& huomautukset, const Tuonti::Tahtinumerointi& numerointi, Teksti&& teksti) const
    {
        if (!onTyhjä())
            lisääEpävarmuus(huomautukset, teksti(luettelo(numerointi), määrä() == 1), ensimmäinen());
    }

private:
    QList<std::pair<int, QString>> m_vaihdot;
};
