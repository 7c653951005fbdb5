#pragma once
// A small streaming JSON writer for the document file: members stay in the
// order they are written, "/" and letters outside ASCII are written as they
// are (UTF-8), a lone UTF-16 surrogate and U+FEFF are escaped (so that they
// read back as they were), and NaN or an infinity is refused instead of
// becoming null.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

struct JsonKirjoitusvirhe {
    QString kuvaus; // for diagnostics; the caller words what the user sees
};

class JsonKirjoitin {
public:
    // Indented with one member per line, or all on one line.
    enum class Muoto { sisennetty, tiivis };
    // The text itself, or only how many bytes it would take: a song near
    // the size limit is measured at every edit, and tens of megabytes
    // written only to be counted cost more than the edit.
    enum class Kohde { teksti, pituus };
    explicit JsonKirjoitin(Muoto muoto = Muoto::sisennetty, Kohde kohde = Kohde::teksti)
        : m_muoto(muoto), m_vainPituus(kohde == Kohde::pituus)
    {
    }

    void alkaOlio();
    void lopetaOlio();
    void alkaLista();
    void lopetaLista();
    // The key of the next member of the open object.
    void avain(QStringView nimi);

    void teksti(QStringView arvo);
    void totuusarvo(bool arvo);
    void kokonaisluku(qint64 arvo);
    // Throws JsonKirjoitusvirhe for NaN and infinities.
    void luku(double arvo);
    void tyhjä();

    // The finished text, UTF-8, ending in a line break; empty when only
    // its length is counted.
    QByteArray tulos() const;
    // The bytes of tulos(), also when only they are counted.
    qint64 pituus() const { return (m_vainPituus ? m_pituus : m_teksti.size()) + 1; }

    // The bytes that teksti() writes for `arvo`, quotes and escapes
    // included, counted without writing them.
    static qsizetype tekstinPituus(QStringView arvo);

private:
    struct Taso {
        bool olio;
        int jäseniä = 0;
    };
    void ennenArvoa();
    void sisennä();
    void kirjoitaTeksti(QStringView arvo);
    void lisää(QByteArrayView tavut);
    void lisää(char merkki);

    Muoto m_muoto;
    bool m_vainPituus;
    qint64 m_pituus = 0; // counted instead of m_teksti
    QByteArray m_teksti;
    std::vector<Taso> m_tasot;
    bool m_avainOdottaa = false;
};
