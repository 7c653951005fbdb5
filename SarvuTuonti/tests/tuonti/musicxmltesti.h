#pragma once
// Small MusicXML documents for the reader's tests, written the way a
// notation program writes them: partwise, one element per line.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/xmlpuu.h"

#include <QString>
#include <QStringList>

namespace MusicXmlTesti {

inline const QString P1 = QStringLiteral("P1");
inline const QString P2 = QStringLiteral("P2");

// A score read with the default title "Oletus".
inline Kappale kappaleeksi(const QByteArray& xml)
{
    return MusicXmlTiedosto::lue(xml, QStringLiteral("Oletus"));
}

// A pitched note: step, octave and type, with further children after them.
inline QString sävel(const QString& askel, int oktaavi, const QString& tyyppi = QStringLiteral("quarter"),
                     const QString& lisää = {})
{
    return QStringLiteral("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                          "<type>%3</type>%4</note>")
        .arg(askel).arg(oktaavi).arg(tyyppi, lisää);
}

inline QString tauko(const QString& tyyppi = QStringLiteral("quarter"))
{
    return QStringLiteral("<note><rest/><duration>1</duration><type>%1</type></note>").arg(tyyppi);
}

inline QString sanalla(const QString& teksti, const QString& tavutus = QStringLiteral("single"))
{
    return QStringLiteral("<lyric number=\"1\"><syllabic>%1</syllabic><text>%2</text></lyric>").arg(tavutus, teksti);
}

inline QString mitta(const QString& sisältö, const QString& attribuutit = {})
{
    return QStringLiteral("<measure%1>%2</measure>").arg(attribuutit, sisältö);
}

inline QString stemma(const QString& id, const QStringList& mitat)
{
    return QStringLiteral("<part id=\"%1\">%2</part>").arg(id, mitat.join(QString()));
}

// A score of the given parts; `alku` goes before the part list (work, identification).
inline QByteArray partituuri(const QStringList& stemmat, const QString& osaluettelo = {}, const QString& alku = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">%1"
                          "<part-list>%2</part-list>%3</score-partwise>")
        .arg(alku, osaluettelo, stemmat.join(QString()))
        .toUtf8();
}

// The bars of the remarks whose text holds `pala`.
inline QList<std::optional<int>> huomautuksetJoissa(const Kappale& k, const QString& pala)
{
    QList<std::optional<int>> tahdit;
    for (const Epävarmuus& e : k.epävarmuudet)
        if (e.viesti.contains(pala))
            tahdit.append(e.tahti);
    return tahdit;
}

// One element parsed on its own; the document lives as long as the test needs it.
struct Elementti {
    XmlPuu::Dokumentti dokumentti;
    explicit Elementti(const QString& teksti) : dokumentti(XmlPuu::jäsennä(teksti.toUtf8())) {}
    const XmlElementti& operator*() const { return dokumentti.juuri(); }
};

} // namespace MusicXmlTesti
