#pragma once
// Remarks of one kind for many bars: a large file that uses a mark the
// notation cannot hold in hundreds of bars gets one remark naming the bars,
// not hundreds of remarks.

#include "SarvuYdin/malli/epavarmuus.h"

#include <QList>
#include <QMap>
#include <QString>

class Tahtikooste {
public:
    // Bar `numero` (as the remark shows it; `tahti` as the remark carries it,
    // counted from 1) holds a mark of this kind. A bar given twice counts once.
    void lisää(int numero, int tahti) { m_tahdit.insert(numero, tahti); }
    bool onTyhjä() const { return m_tahdit.isEmpty(); }
    // The bars in order as the remark lists them: "2, 5, 9", the first
    // twenty and then how many bars there are in all.
    QString luettelo() const;
    // Appends the remark `viesti` (its text already looked up and filled
    // with luettelo()) with the first bar, unless no bar was given.
    void kirjaa(QList<Epävarmuus>& huomautukset, const QString& viesti) const;

private:
    QMap<int, int> m_tahdit; // numero → tahti
};
