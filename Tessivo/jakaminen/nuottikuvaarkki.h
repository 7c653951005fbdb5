#pragma once
// The sheet "Nuotit kuvasta": a photo, scan or PDF of printed music is sent to
// the recognition service, with the upload and recognition progress shown,
// while the machine reads the picture's chords, syllables and extra verses.
// The recognised song goes to the caller with the clean-up that deletes its
// service job; extra verses found in the picture are asked about first.
// One job at a time; cancelling ends it quietly.

#include "SarvuTuonti/tuonti/nuottipalvelu.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"
#include "Tessivo/jakaminen/sakeistovalinta.h"
#include "Tessivo/jakaminen/siivous.h"
#include "Tessivo/jakaminen/tunnistuspalvelu.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class Kuvatyo;
namespace Nuottikuvatyo {
struct Valmis;
}

class NuottikuvaArkki : public QDialog {
    Q_OBJECT
public:
    using Tuonti = std::function<void(const Kappale&, Siivous)>;

    explicit NuottikuvaArkki(Tuonti tuo, QWidget* isäntä = nullptr);
    ~NuottikuvaArkki() override;

    // What the sheet shows.
    enum class Näkymä { eiPalvelua, aloitus, edistyminen };
    Näkymä näkymä() const;
    // The phase of the running job; none while no job is shown.
    const std::optional<Nuottikuva::Vaihe>& vaihe() const { return m_vaihe; }
    bool työKäynnissä() const;
    // The texts of the visible content, top to bottom (for tests and
    // accessibility checks).
    QStringList näkyvätTekstit() const;

    // `aloita`: starts a job with a picture. Nothing without a service;
    // ignored (with a beep) while a job runs.
    void vastaanota(const Kuvatoimitus& toimitus);
    void valitseKuva(bool kuvista);
    // The extra-verse question's answers.
    void tuoSäkeistöt(Nuottikuvatyo::Säkeistövalinta valinta);
    void tuoIlmanSäkeistöjä() { tuoSäkeistöt(Nuottikuvatyo::Säkeistövalinta::vainEnsimmäinen); }
    // The open extra-verse question, if any.
    QMessageBox* säkeistökysymys() const;

    // "Avaa asetukset…" of the sheet without a service runs `avaa` (the
    // window opens the settings at the service's section); hidden without one.
    void asetaAsetustenAvaus(std::function<void()> avaa);

    // "Peruuta", Escape and closing: cancels the running job and closes.
    void reject() override;

Q_SIGNALS:
    // The job ended without a song (its error is shown) or asks about verses.
    void tyoPaattyi();

private:
    friend class Kuvatyo;
    void asetaVaihe(const std::optional<Nuottikuva::Vaihe>& vaihe);
    void palveluMuuttui();
    void työEpäonnistui(const Syötevirhe& virhe);
    void työOnnistui(const Nuottikuvatyo::Valmis& valmis);
    void kysySäkeistöt();
    void luovuta(const Kappale& kappale, Siivous siivous);

    struct Säkeistökysely; // the song waiting for the verse question, with its verses and clean-up

    Tuonti m_tuo;
    std::shared_ptr<const Tunnistuspalvelu> m_palvelu;
    std::optional<Nuottikuva::Vaihe> m_vaihe;
    QPointer<Kuvatyo> m_työ;
    std::unique_ptr<Säkeistökysely> m_säkeistökysely;
    QPointer<QMessageBox> m_kysymys;
    QStackedWidget* m_sisältö;
    QProgressBar* m_palkki;
    QLabel* m_vaiheteksti;
    QLabel* m_tietosuoja;
    QPushButton* m_asetuksiin;
    bool m_luovutettu = false;
};
