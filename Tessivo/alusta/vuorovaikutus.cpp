/*
 * Puts the application's notices, questions and file choices to the user in modal dialogs and
 * hands the answers back as plain values. Callers reach the dialogs through one shared object,
 * made at first use and replaceable. A question adds its buttons, runs the box and then compares
 * the clicked button with the pointers it kept, so the order of the buttons on screen does not
 * matter. A cancelled file choice comes back as an empty list or no value.
 */
#include "Tessivo/alusta/vuorovaikutus.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace {
std::shared_ptr<Vuorovaikutus>& nykyinenVuorovaikutus()
{
    static std::shared_ptr<Vuorovaikutus> vuorovaikutus;
    return vuorovaikutus;
}

// Song titles, file names and a service's messages are shown as they stand:
// "<b>" in a title is text, never markup.
void tavallisenaTekstinä(QMessageBox& laatikko)
{
    // The default format guesses from the content, so a title with tags could be drawn as rich
    // text.
    laatikko.setTextFormat(Qt::PlainText);
    // The informative text has a label of its own, which exists only once that text is set. Call
    // this after setInformativeText(), or the label is missed.
    for (QLabel* selite : laatikko.findChildren<QLabel*>())
        selite->setTextFormat(Qt::PlainText);
}
} // namespace

Vuorovaikutus& Vuorovaikutus::nykyinen()
{
    auto& v = nykyinenVuorovaikutus();
    // Also the way back from a replacement: after asetaNykyinen(nullptr) the next call makes a
    // window version again.
    if (!v)
        v = std::make_shared<Ikkunavuorovaikutus>();
    // The caller gets no ownership. Do not keep the reference over a call to asetaNykyinen(),
    // which lets go of the old object.
    return *v;
}

void Vuorovaikutus::asetaNykyinen(std::shared_ptr<Vuorovaikutus> vuorovaikutus)
{
    nykyinenVuorovaikutus() = std::move(vuorovaikutus);
}

void Ikkunavuorovaikutus::ilmoita(QWidget* isäntä, const Ilmoitus& ilmoitus)
{
    QMessageBox laatikko(QMessageBox::Warning, QStringLiteral("Tessivo"), ilmoitus.viesti, QMessageBox::NoButton,
                         isäntä);
    // The advice comes before the file, with an empty line between them. With neither, the joined
    // string is empty and the box shows only the message.
    QStringList lisätiedot;
    if (ilmoitus.ohje)
        lisätiedot.append(*ilmoitus.ohje);
    if (ilmoitus.tiedosto)
        lisätiedot.append(tessivoteksti("Tiedosto: %1", QDir::toNativeSeparators(*ilmoitus.tiedosto)));
    laatikko.setInformativeText(lisätiedot.join(QStringLiteral("\n\n")));
    tavallisenaTekstinä(laatikko);
    laatikko.addButton(tessivoteksti("OK"), QMessageBox::AcceptRole);
    laatikko.exec();
}

bool Ikkunavuorovaikutus::kysy(QWidget* isäntä, const Kysymys& kysymys)
{
    QMessageBox laatikko(QMessageBox::Question, QStringLiteral("Tessivo"), kysymys.viesti, QMessageBox::NoButton,
                         isäntä);
    laatikko.setInformativeText(kysymys.selitys);
    tavallisenaTekstinä(laatikko);
    // The box owns its buttons; the pointers serve for the comparison after exec() and end with
    // the box.
    QPushButton* hyväksy = laatikko.addButton(kysymys.hyväksy, QMessageBox::AcceptRole);
    QPushButton* hylkää = laatikko.addButton(kysymys.hylkää, QMessageBox::RejectRole);
    laatikko.setDefaultButton(hyväksy);
    laatikko.setEscapeButton(hylkää);
    laatikko.exec();
    // With buttons of our own the return value of exec() has no documented meaning, so the clicked
    // button decides. Escape counts as hylkää and gives false.
    return laatikko.clickedButton() == hyväksy;
}

Sulkemisvastaus Ikkunavuorovaikutus::kysySulkeminen(QWidget* isäntä, const QString& kappaleenNimi)
{
    QMessageBox laatikko(QMessageBox::Warning, QStringLiteral("Tessivo"),
                         tessivoteksti("Tallennetaanko kappaleen ”%1” muutokset ennen sulkemista?", kappaleenNimi),
                         QMessageBox::NoButton, isäntä);
    laatikko.setInformativeText(tessivoteksti("Jos et tallenna, muutokset menetetään."));
    QPushButton* tallenna = laatikko.addButton(tessivoteksti("Tallenna"), QMessageBox::AcceptRole);
    QPushButton* hylkää = laatikko.addButton(tessivoteksti("Älä tallenna"), QMessageBox::DestructiveRole);
    QPushButton* peru = laatikko.addButton(tessivoteksti("Peruuta"), QMessageBox::RejectRole);
    laatikko.setDefaultButton(tallenna);
    // Escape or closing the box answers peru, so a stray key press neither saves nor discards the
    // changes.
    laatikko.setEscapeButton(peru);
    laatikko.exec();
    if (laatikko.clickedButton() == tallenna)
        return Sulkemisvastaus::tallenna;
    if (laatikko.clickedButton() == hylkää)
        return Sulkemisvastaus::hylkää;
    // Whatever is not an explicit choice to save or to discard ends here as a cancel.
    return Sulkemisvastaus::peru;
}

Levymuutosvastaus Ikkunavuorovaikutus::kysyLevymuutos(QWidget* isäntä, const QString& tiedostonNimi)
{
    QMessageBox laatikko(QMessageBox::Warning, QStringLiteral("Tessivo"),
                         tessivoteksti("Tiedostoa ”%1” on muutettu sen jälkeen, kun avasit tai tallensit sen.",
                                       tiedostonNimi),
                         QMessageBox::NoButton, isäntä);
    laatikko.setInformativeText(tessivoteksti("Toinen ohjelma tai toinen Tessivo on ehkä tallentanut sen. Jos korvaat tiedoston, sen nykyinen sisältö menetetään. Voit myös tallentaa kappaleen toisella nimellä."));
    tavallisenaTekstinä(laatikko);
    QPushButton* korvaa = laatikko.addButton(tessivoteksti("Korvaa"), QMessageBox::DestructiveRole);
    QPushButton* nimellä = laatikko.addButton(tessivoteksti("Tallenna nimellä…"), QMessageBox::AcceptRole);
    QPushButton* peru = laatikko.addButton(tessivoteksti("Peruuta"), QMessageBox::RejectRole);
    // The safe choice is the default: Return never destroys the other change.
    laatikko.setDefaultButton(nimellä);
    // Escape gives peru: neither the file on disk nor a new name is chosen.
    laatikko.setEscapeButton(peru);
    laatikko.exec();
    if (laatikko.clickedButton() == korvaa)
        return Levymuutosvastaus::korvaa;
    if (laatikko.clickedButton() == nimellä)
        return Levymuutosvastaus::tallennaNimellä;
    return Levymuutosvastaus::peru;
}

// Only asks: opening or deleting the copy is left to the caller, who acts on the answer.
Palautusvastaus Ikkunavuorovaikutus::kysyPalautus(QWidget* isäntä, const Palautus& palautus)
{
    QMessageBox laatikko(QMessageBox::Question, QStringLiteral("Tessivo"),
                         tessivoteksti("Kappaleesta ”%1” on palautuskopio.", palautus.kappaleenNimi),
                         QMessageBox::NoButton, isäntä);
    // Converted before the date and the time are taken apart, as the day can change too: 23:30 UTC
    // on 2 January is 01:30 on 3 January two hours east.
    const QDateTime aika = palautus.aika.toLocalTime();
    QStringList selitys{tessivoteksti("Tessivo sulkeutui, ennen kuin kappaleen muutokset tallennettiin. Kopio on tehty %1 kello %2.",
                                      QLocale().toString(aika.date(), QLocale::ShortFormat),
                                      QLocale().toString(aika.time(), QLocale::ShortFormat))};
    // A song that never had a file gets a sentence saying so in place of the path.
    selitys.append(palautus.tiedosto ? tessivoteksti("Tiedosto: %1", QDir::toNativeSeparators(*palautus.tiedosto))
                                     : tessivoteksti("Kappaletta ei ollut tallennettu."));
    selitys.append(tessivoteksti("Avattu kopio on tallentamaton kappale. Hylätty kopio poistetaan."));
    laatikko.setInformativeText(selitys.join(QStringLiteral("\n\n")));
    tavallisenaTekstinä(laatikko);
    QPushButton* avaa = laatikko.addButton(tessivoteksti("Avaa kopio"), QMessageBox::AcceptRole);
    QPushButton* hylkää = laatikko.addButton(tessivoteksti("Hylkää kopio"), QMessageBox::DestructiveRole);
    QPushButton* myöhemmin = laatikko.addButton(tessivoteksti("Kysy myöhemmin"), QMessageBox::RejectRole);
    laatikko.setDefaultButton(avaa);
    // Closing the question keeps the copy for the next start.
    laatikko.setEscapeButton(myöhemmin);
    laatikko.exec();
    if (laatikko.clickedButton() == avaa)
        return Palautusvastaus::avaa;
    if (laatikko.clickedButton() == hylkää)
        return Palautusvastaus::hylkää;
    return Palautusvastaus::myöhemmin;
}

// Several files can be picked at once; cancelling gives an empty list.
QStringList Ikkunavuorovaikutus::valitseAvattavat(QWidget* isäntä, const QString& kansio, const QString& suodatin)
{
    return QFileDialog::getOpenFileNames(isäntä, tessivoteksti("Avaa kappale"), kansio, suodatin);
}

// The base class's way to ask for one file: it uses the chooser for several and keeps the first
// name. Other picks are dropped and the title is not used.
std::optional<QString> Vuorovaikutus::valitseTiedosto(QWidget* isäntä, const QString&, const QString& kansio,
                                                      const QString& suodatin)
{
    const QStringList valitut = valitseAvattavat(isäntä, kansio, suodatin);
    // constFirst() needs a list that is not empty, so the cancelled case is taken out first.
    return valitut.isEmpty() ? std::nullopt : std::optional<QString>(valitut.constFirst());
}

// Replaces the base class's way with a dialog that accepts a single file and shows the given
// title. Cancelling returns an empty string, which becomes no value.
std::optional<QString> Ikkunavuorovaikutus::valitseTiedosto(QWidget* isäntä, const QString& otsikko,
                                                            const QString& kansio, const QString& suodatin)
{
    const QString valittu = QFileDialog::getOpenFileName(isäntä, otsikko, kansio, suodatin);
    return valittu.isEmpty() ? std::nullopt : std::optional<QString>(valittu);
}

std::optional<QString> Ikkunavuorovaikutus::valitseTallennuspaikka(QWidget* isäntä, const QString& ehdotus,
                                                                   const QString& suodatin)
{
    // Built by hand because QFileDialog::getSaveFileName() takes no default ending.
    QFileDialog dialogi(isäntä, tessivoteksti("Tallenna kappale"), ehdotus, suodatin);
    dialogi.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that does not exist yet.
    dialogi.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending gets the song ending before the dialog
    // asks about replacing an existing file.
    dialogi.setDefaultSuffix(QStringLiteral("sarvut.json"));
    // Cancelling and an accepted dialog without a name both mean that no place was chosen; the
    // second test also guards constFirst() below.
    if (dialogi.exec() != QDialog::Accepted || dialogi.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogi.selectedFiles().constFirst();
}

std::optional<QString> Ikkunavuorovaikutus::valitsePdfPaikka(QWidget* isäntä, const QString& ehdotus)
{
    QFileDialog dialogi(isäntä, tessivoteksti("Tallenna PDF-kopio"), ehdotus, tessivoteksti("PDF-tiedostot (*.pdf)"));
    dialogi.setAcceptMode(QFileDialog::AcceptSave);
    dialogi.setFileMode(QFileDialog::AnyFile);
    // A typed "kopio" becomes "kopio.pdf".
    dialogi.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialogi.exec() != QDialog::Accepted || dialogi.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogi.selectedFiles().constFirst();
}

// The dialog works on the caller's printer and leaves the accepted settings in it, so print with
// the same object, and only after true.
bool Ikkunavuorovaikutus::valitseTulostin(QWidget* isäntä, QPrinter& tulostin)
{
    QPrintDialog dialogi(&tulostin, isäntä);
    return dialogi.exec() == QDialog::Accepted;
}

bool Ikkunavuorovaikutus::avaaOletusohjelmassa(const QString& polku)
{
    // fromLocalFile() keeps signs that mean something in a URL as part of the name: in "laulu
    // #1.pdf" the "#" would otherwise start a fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(polku));
}
