#pragma once
// Remarks of one kind for many bars: a large file that uses a mark the
// notation cannot hold in hundreds of bars gets one remark naming the bars,
// not hundreds of remarks.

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
