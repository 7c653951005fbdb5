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
    explicit JsonKirjoitin(Muoto muoto = Muoto::sisennetty) : m_muoto(muoto) {}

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

    // The finished text, UTF-8, ending in a line break.
    QByteArray tulos() const;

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

    Muoto m_muoto;
    QByteArray m_teksti;
    std::vector<Taso> m_tasot;
    bool m_avainOdottaa = false;
};
