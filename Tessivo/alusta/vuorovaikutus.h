#pragma once
// The questions and alerts the application puts to the user, and the file
// pickers, behind one interface: the program shows real dialogs, the tests
// answer them themselves, so no test waits for a person.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// An alert with one button: what went wrong and, when there is one, what to do.
struct Ilmoitus {
    QString viesti;
    std::optional<QString> ohje;
    std::optional<QString> tiedosto; // the file it concerns, shown below the hint
};

// A question with two answers; the first is the default.
struct Kysymys {
    QString viesti;
    QString selitys;
    QString hyväksy;
    QString hylkää;
};

enum class Sulkemisvastaus { tallenna, hylkää, peru };

// Before a save over a file that another program changed meanwhile.
enum class Levymuutosvastaus { korvaa, tallennaNimellä, peru };

// A song kept in a recovery copy by a run that ended without closing it.
struct Palautus {
    QString kappaleenNimi;
    QDateTime aika;                   // when the copy was made
    std::optional<QString> tiedosto;  // the song's file; none for an untitled song
};
// Open the copy, discard it, or keep it for the next start.
enum class Palautusvastaus { avaa, hylkää, myöhemmin };

class Vuorovaikutus {
public:
    virtual ~Vuorovaikutus() = default;

    virtual void ilmoita(QWidget* isäntä, const Ilmoitus& ilmoitus) = 0;
    // True for the first answer.
    virtual bool kysy(QWidget* isäntä, const Kysymys& kysymys) = 0;
    // Save, discard or keep a changed song that is about to close.
    virtual Sulkemisvastaus kysySulkeminen(QWidget* isäntä, const QString& kappaleenNimi) = 0;
    // Overwrite a file changed by another program, save under another name,
    // or keep the song unsaved.
    virtual Levymuutosvastaus kysyLevymuutos(QWidget* isäntä, const QString& tiedostonNimi) = 0;
    virtual Palautusvastaus kysyPalautus(QWidget* isäntä, const Palautus& palautus) = 0;
    // Files to open; empty when the user cancels.
    virtual QStringList valitseAvattavat(QWidget* isäntä, const QString& kansio, const QString& suodatin) = 0;
    // One file to read, in a dialog titled `otsikko`; none when the user
    // cancels. Unless replaced, the first of valitseAvattavat().
    virtual std::optional<QString> valitseTiedosto(QWidget* isäntä, const QString& otsikko, const QString& kansio,
                                                   const QString& suodatin);
    // Where to save; none when the user cancels.
    virtual std::optional<QString> valitseTallennuspaikka(QWidget* isäntä, const QString& ehdotus,
                                                         const QString& suodatin) = 0;
    // Where to save a PDF copy; none when the user cancels.
    virtual std::optional<QString> valitsePdfPaikka(QWidget* isäntä, const QString& ehdotus) = 0;
    // The print dialog: true when the user chose to print with the printer's settings.
    virtual bool valitseTulostin(QWidget* isäntä, QPrinter& tulostin) = 0;
    // Opens a file in the desktop's default program; false when none opened it.
    virtual bool avaaOletusohjelmassa(const QString& polku) = 0;

    // The dialogs in use: real ones unless replaced (tests replace them).
    static Vuorovaikutus& nykyinen();
    static void asetaNykyinen(std::shared_ptr<Vuorovaikutus> vuorovaikutus);
};

// Message boxes and file dialogs of Qt, with our own button texts.
class Ikkunavuorovaikutus : public Vuorovaikutus {
public:
    void ilmoita(QWidget* isäntä, const Ilmoitus& ilmoitus) override;
    bool kysy(QWidget* isäntä, const Kysymys& kysymys) override;
    Sulkemisvastaus kysySulkeminen(QWidget* isäntä, const QString& kappaleenNimi) override;
    Levymuutosvastaus kysyLevymuutos(QWidget* isäntä, const QString& tiedostonNimi) override;
    Palautusvastaus kysyPalautus(QWidget* isäntä, const Palautus& palautus) override;
    QStringList valitseAvattavat(QWidget* isäntä, const QString& kansio, const QString& suodatin) override;
    std::optional<QString> valitseTiedosto(QWidget* isäntä, const QString& otsikko, const QString& kansio,
                                           const QString& suodatin) override;
    std::optional<QString> valitseTallennuspaikka(QWidget* isäntä, const QString& ehdotus,
                                                 const QString& suodatin) override;
    std::optional<QString> valitsePdfPaikka(QWidget* isäntä, const QString& ehdotus) override;
    bool valitseTulostin(QWidget* isäntä, QPrinter& tulostin) override;
    bool avaaOletusohjelmassa(const QString& polku) override;
};
