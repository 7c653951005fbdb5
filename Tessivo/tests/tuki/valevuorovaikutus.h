#pragma once
// Dialogs answered by the test: every alert and question is recorded, and
// the answers come from queues the test fills (without one: cancel, or
// keep a recovery copy for later).

#include "Tessivo/alusta/vuorovaikutus.h"

#include <QList>
#include <QPointer>
#include <QPrinter>
#include <QQueue>
#include <QWidget>
#include <memory>

class Valevuorovaikutus : public Vuorovaikutus {
public:
    QList<Ilmoitus> ilmoitukset;
    QList<QPointer<QWidget>> ilmoitustenIsannat; // the window each alert stood over
    QList<Kysymys> kysymykset;
    QStringList sulkemiskysymykset; // the song names asked about
    QQueue<bool> vastaukset;
    QQueue<Sulkemisvastaus> sulkemisvastaukset;
    QStringList levymuutoskysymykset; // the file names asked about
    QQueue<Levymuutosvastaus> levymuutosvastaukset;
    QList<Palautus> palautuskysymykset;
    QQueue<Palautusvastaus> palautusvastaukset;
    QQueue<QStringList> avattavat;
    QQueue<std::optional<QString>> tallennuspaikat;
    QStringList tallennusehdotukset;
    QQueue<std::optional<QString>> pdfPaikat;
    QStringList pdfEhdotukset;
    // The print dialog prints into this PDF file; none: the user cancels.
    std::optional<QString> tulostustiedosto;
    int tulostusdialogeja = 0;
    QStringList tulostusehdotukset; // the file each print dialog offered for printing to a file
    QStringList avatut; // the files opened in their default program
    // The one-file choosers shown: their titles and filters.
    QList<std::pair<QString, QString>> tiedostovalinnat;

    void ilmoita(QWidget* isäntä, const Ilmoitus& ilmoitus) override
    {
        ilmoitukset.append(ilmoitus);
        ilmoitustenIsannat.append(isäntä);
    }
    bool kysy(QWidget*, const Kysymys& kysymys) override
    {
        kysymykset.append(kysymys);
        return vastaukset.isEmpty() ? false : vastaukset.dequeue();
    }
    Sulkemisvastaus kysySulkeminen(QWidget*, const QString& nimi) override
    {
        sulkemiskysymykset.append(nimi);
        return sulkemisvastaukset.isEmpty() ? Sulkemisvastaus::peru : sulkemisvastaukset.dequeue();
    }
    Levymuutosvastaus kysyLevymuutos(QWidget*, const QString& nimi) override
    {
        levymuutoskysymykset.append(nimi);
        return levymuutosvastaukset.isEmpty() ? Levymuutosvastaus::peru : levymuutosvastaukset.dequeue();
    }
    Palautusvastaus kysyPalautus(QWidget*, const Palautus& palautus) override
    {
        palautuskysymykset.append(palautus);
        return palautusvastaukset.isEmpty() ? Palautusvastaus::myöhemmin : palautusvastaukset.dequeue();
    }
    QStringList valitseAvattavat(QWidget*, const QString&, const QString&) override
    {
        return avattavat.isEmpty() ? QStringList() : avattavat.dequeue();
    }
    std::optional<QString> valitseTiedosto(QWidget* isäntä, const QString& otsikko, const QString& kansio,
                                           const QString& suodatin) override
    {
        tiedostovalinnat.append({otsikko, suodatin});
        return Vuorovaikutus::valitseTiedosto(isäntä, otsikko, kansio, suodatin);
    }
    std::optional<QString> valitseTallennuspaikka(QWidget*, const QString& ehdotus, const QString&) override
    {
        tallennusehdotukset.append(ehdotus);
        return tallennuspaikat.isEmpty() ? std::nullopt : tallennuspaikat.dequeue();
    }
    std::optional<QString> valitsePdfPaikka(QWidget*, const QString& ehdotus) override
    {
        pdfEhdotukset.append(ehdotus);
        return pdfPaikat.isEmpty() ? std::nullopt : pdfPaikat.dequeue();
    }
    bool valitseTulostin(QWidget*, QPrinter& tulostin) override
    {
        ++tulostusdialogeja;
        tulostusehdotukset.append(tulostin.outputFileName());
        if (!tulostustiedosto)
            return false;
        tulostin.setOutputFormat(QPrinter::PdfFormat);
        tulostin.setOutputFileName(*tulostustiedosto);
        return true;
    }
    bool avaaOletusohjelmassa(const QString& polku) override
    {
        avatut.append(polku);
        return true;
    }
};

// A fresh set of answers for one test; the test's own dialogs afterwards are
// read from it.
class Vastaukset {
public:
    Vastaukset() : m_vale(std::make_shared<Valevuorovaikutus>()) { Vuorovaikutus::asetaNykyinen(m_vale); }
    ~Vastaukset() { Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>()); }
    Valevuorovaikutus* operator->() { return m_vale.get(); }
    Valevuorovaikutus& operator*() { return *m_vale; }

private:
    std::shared_ptr<Valevuorovaikutus> m_vale;
};
