/*
 * Takes one picture through recognition and hands the resulting song to the caller. The chooser,
 * the scan button, paste and drop all end in vastaanota, which starts a Kuvatyo; that runs the
 * blocking work on another thread and brings phases and the result back to the sheet. A failure
 * returns to the start page, while a song goes to luovuta, either directly or after the question
 * about extra verses. A set m_työ or m_säkeistökysely marks the sheet as busy. The clean-up
 * travels with the song, and whoever ends up holding it must run it.
 */
#include "Tessivo/jakaminen/nuottikuvaarkki.h"

#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/kuvavastaanotin.h"
#include "Tessivo/jakaminen/nuottikuvatyo.h"
#include "Tessivo/jakaminen/palveluavain.h"
#include "Tessivo/jakaminen/skannauspainike.h"
#include "Tessivo/jakaminen/taustatyo.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

struct NuottikuvaArkki::Säkeistökysely {
    Nuottikuva::Tunnistus tunnistus;
    QList<Säkeistöt::Säkeistö> säkeistöt;
    // Has one taker: the hand-over moves it on, while reject and the destructor run it.
    Siivous siivoa;
};

// Follows one job on the main thread. It belongs to no sheet, so that a job
// whose sheet is gone still ends cleanly: a song that arrives for a closed or
// cancelled sheet has its service job deleted here, once.
class Kuvatyo : public QObject {
public:
    Kuvatyo(NuottikuvaArkki* arkki, std::shared_ptr<const Tunnistuspalvelu> palvelu)
        : m_arkki(arkki), m_palvelu(std::move(palvelu))
    {
    }

    void aloita(const Kuvatoimitus& toimitus)
    {
        QPointer<Kuvatyo> tämä(this);
        auto peruttu = m_peruttu;
        const Tekstinluku::Keskeytys luvut = m_luvut;
        auto vaihe = [tämä](const Nuottikuva::Vaihe& v) {
            // Each report goes to the main thread on its own; none waits.
            QMetaObject::invokeMethod(tämä.get(), [tämä, v] {
                if (tämä)
                    tämä->edistyi(v);
            }, Qt::QueuedConnection);
        };
        taustalla(
            this, Säie::oma(),
            [toimitus, palvelu = m_palvelu, vaihe, peruttu, luvut] {
                // The flag is passed by reference; the captured shared pointer keeps it alive for
                // as long as the job runs.
                return Nuottikuvatyo::aja(toimitus, palvelu, vaihe, *peruttu, luvut);
            },
            [this](Nuottikuvatyo::Tulos tulos) { valmis(std::move(tulos)); });
    }

    // The readings on this machine hear it at once, the service's wait within its poll.
    void peru()
    {
        *m_peruttu = true;
        // Comes after the flag on purpose: aja looks at the flag once more when the readings have
        // ended, so readings cut short here count as a cancelled job and not as a song with few
        // chords.
        m_luvut.peru();
    }

private:
    void edistyi(const Nuottikuva::Vaihe& v)
    {
        // Reports are queued and can arrive late. One from a job that is cancelled or no longer
        // the sheet's own is dropped, as it would bring the progress page back.
        if (m_arkki && m_arkki->m_työ == this && !*m_peruttu && m_arkki->m_vaihe)
            m_arkki->asetaVaihe(v);
    }

    void valmis(Nuottikuvatyo::Tulos tulos)
    {
        // Nobody else deletes this object. The deletion waits for the event loop, so the members
        // stay usable to the end of the method on each path.
        deleteLater();
        const bool omistaja = m_arkki && m_arkki->m_työ == this;
        if (omistaja && !*m_peruttu) {
            // Cleared before the sheet is told, so that listeners of tyoPaattyi find the sheet
            // idle and closing it does not cancel a job that has ended.
            m_arkki->m_työ = nullptr;
            if (const auto* virhe = std::get_if<Syötevirhe>(&tulos))
                m_arkki->työEpäonnistui(*virhe);
            else if (const auto* v = std::get_if<Nuottikuvatyo::Valmis>(&tulos))
                m_arkki->työOnnistui(*v);
            return;
        }
        // aja deletes the service job itself when it notices the cancelling. A finished song here
        // means that the cancelling came after its last look; an error of a cancelled job is
        // dropped silently.
        if (const auto* v = std::get_if<Nuottikuvatyo::Valmis>(&tulos))
            Nuottikuvatyo::siivous(m_palvelu, v->tunnistus.työ)();
    }

    // Turns null when the sheet is destroyed, which can happen while the job still runs.
    QPointer<NuottikuvaArkki> m_arkki;
    std::shared_ptr<const Tunnistuspalvelu> m_palvelu;
    std::shared_ptr<std::atomic_bool> m_peruttu = std::make_shared<std::atomic_bool>(false);
    Tekstinluku::Keskeytys m_luvut; // the job's readings of the picture on this machine
};

namespace {

QLabel* selite(const QString& teksti, QWidget* vanhempi, bool pieni = false)
{
    auto* l = new QLabel(teksti, vanhempi);
    // Keeps a text from being taken for rich text, for instance when a service name is filled into
    // it.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    if (pieni) {
        QFont f = l->font();
        // A 10 point font becomes 9 points.
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
        l->setForegroundRole(QPalette::PlaceholderText);
    }
    return l;
}

QLabel* kuvake(QStyle* tyyli, QStyle::StandardPixmap kuva, QWidget* vanhempi)
{
    auto* l = new QLabel(vanhempi);
    l->setPixmap(tyyli->standardIcon(kuva).pixmap(48, 48));
    l->setAlignment(Qt::AlignCenter);
    return l;
}


} // namespace

NuottikuvaArkki::NuottikuvaArkki(Tuonti tuo, QWidget* isäntä)
    : QDialog(isäntä), m_tuo(std::move(tuo))
{
    setObjectName(QStringLiteral("nuottikuva"));
    Ohjeavain::liitä(*this, Ohjeavain::nuottikuva);
    setWindowTitle(tessivoteksti("Nuotit kuvasta"));
    setMinimumSize(480, 420);
    // The pages must be added in the order of Näkymä, eiPalvelua 0, aloitus 1 and edistyminen 2,
    // because asetaVaihe and näkymä() convert between the enum and the page index.
    m_sisältö = new QStackedWidget;

    auto* eiPalvelua = new QWidget;
    auto* e = new QVBoxLayout(eiPalvelua);
    e->addStretch(1);
    e->addWidget(kuvake(style(), QStyle::SP_MessageBoxWarning, eiPalvelua));
    QLabel* otsikko = selite(tessivoteksti("Tunnistuspalvelua ei ole määritetty"), eiPalvelua);
    QFont lihava = otsikko->font();
    lihava.setBold(true);
    otsikko->setFont(lihava);
    e->addWidget(otsikko);
    e->addWidget(selite(tessivoteksti("Aseta tunnistuspalvelun osoite ja avain asetuksissa."), eiPalvelua, true));
    m_asetuksiin = new QPushButton(tessivoteksti("Avaa asetukset…"), eiPalvelua);
    m_asetuksiin->setObjectName(QStringLiteral("nuottikuva.asetukset"));
    // Keeps Enter in the dialog from pressing this button.
    m_asetuksiin->setAutoDefault(false);
    // Stays hidden until asetaAsetustenAvaus gives it something to run.
    m_asetuksiin->hide();
    e->addWidget(m_asetuksiin, 0, Qt::AlignHCenter);
    e->addStretch(1);
    m_sisältö->addWidget(eiPalvelua);

    auto* aloitus = new QWidget;
    auto* a = new QVBoxLayout(aloitus);
    a->setSpacing(20);
    a->addStretch(1);
    a->addWidget(kuvake(style(), QStyle::SP_FileDialogDetailedView, aloitus));
    a->addWidget(selite(tessivoteksti("Kuvaa tai valitse nuottisivu. Nuotit, sanat ja soinnut tunnistetaan, ja tulos avautuu korjattavaksi."),
                        aloitus));
    auto* rivi = new QHBoxLayout;
    rivi->addStretch(1);
    auto painike = [this, rivi](const QString& teksti, const QString& nimi, QStyle::StandardPixmap kuva, bool kuvista) {
        // Created without a parent: the page adopts the button when the row is added to its
        // layout.
        auto* p = new QToolButton;
        p->setText(teksti);
        p->setObjectName(nimi);
        p->setIcon(style()->standardIcon(kuva));
        p->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(p, &QToolButton::clicked, this, [this, kuvista] { valitseKuva(kuvista); });
        rivi->addWidget(p);
    };
    painike(tessivoteksti("Kuvista"), QStringLiteral("nuottikuva.kuvista"), QStyle::SP_DirHomeIcon, true);
    painike(tessivoteksti("Tiedostosta"), QStringLiteral("nuottikuva.tiedostosta"), QStyle::SP_FileIcon, false);
    rivi->addStretch(1);
    a->addLayout(rivi);
    a->addWidget(new SkannausPainike([this](const Kuvatoimitus& t) { vastaanota(t); }), 0, Qt::AlignHCenter);
    a->addWidget(selite(tessivoteksti("Voit myös liittää kuvan (Ctrl+V) tai pudottaa kuvan tai PDF:n tähän."), aloitus,
                        true));
    // Left empty here because the text names the service; palveluMuuttui fills it.
    m_tietosuoja = selite(QString(), aloitus, true);
    a->addWidget(m_tietosuoja);
    a->addStretch(1);
    m_sisältö->addWidget(aloitus);

    auto* edistyminen = new QWidget;
    auto* d = new QVBoxLayout(edistyminen);
    d->setSpacing(16);
    d->addStretch(1);
    m_palkki = new QProgressBar;
    m_palkki->setMaximumWidth(300);
    m_palkki->setTextVisible(false);
    d->addWidget(m_palkki);
    m_vaiheteksti = selite(QString(), edistyminen);
    d->addWidget(m_vaiheteksti);
    d->addWidget(selite(tessivoteksti("Tämä kestää yleensä alle minuutin."), edistyminen, true));
    d->addStretch(1);
    m_sisältö->addWidget(edistyminen);

    auto* napit = new QDialogButtonBox;
    QPushButton* peruuta = napit->addButton(tessivoteksti("Peruuta"), QDialogButtonBox::RejectRole);
    peruuta->setObjectName(QStringLiteral("nuottikuva.peruuta"));
    connect(napit, &QDialogButtonBox::rejected, this, &NuottikuvaArkki::reject);

    auto* ulko = new QVBoxLayout(this);
    ulko->setContentsMargins(24, 24, 24, 24);
    ulko->addWidget(m_sisältö, 1);
    ulko->addWidget(napit);
    // Must come after the pages and buttons are in the sheet's layout, since the receiver listens
    // only to widgets that exist when it is built. No pointer is kept, as the sheet owns it as a
    // child.
    new Kuvavastaanotin(*this, [this](const Kuvatoimitus& t) { vastaanota(t); });
    // The service set up in the settings while the sheet is open serves at once.
    connect(&Palveluavain::jaettu(), &Palveluavain::muuttui, this, &NuottikuvaArkki::palveluMuuttui);
    seuraaAsetuksia(this, {Tunnistuspalvelu::osoitteenAvain}, [this] { palveluMuuttui(); });
    // The first call picks the service, the privacy text and the opening page. It uses labels and
    // pages made above, so it has to stay last.
    palveluMuuttui();
}

void NuottikuvaArkki::asetaAsetustenAvaus(std::function<void()> avaa)
{
    // Drops the opener set earlier, so that a second call replaces it and one click does not run
    // both.
    m_asetuksiin->disconnect(this);
    m_asetuksiin->setVisible(bool(avaa));
    if (avaa)
        connect(m_asetuksiin, &QPushButton::clicked, this, std::move(avaa));
}

void NuottikuvaArkki::palveluMuuttui()
{
    // A running job keeps the service it started with.
    if (m_työ || m_säkeistökysely)
        return;
    m_palvelu = Tunnistuspalvelu::jaettu();
    m_tietosuoja->setText(tessivoteksti("Kuva lähetetään tunnistuspalveluun (%1) ja poistetaan sieltä, kun tunnistettu kappale on tallennettu. Enintään %2 sivua kerralla.",
                                        m_palvelu ? m_palvelu->nimi() : QString(), Nuottikuva::enintäänSivuja));
    // With a phase set the progress page stays; otherwise the page is chosen again, as a service
    // may have appeared or gone.
    if (!m_vaihe)
        asetaVaihe(std::nullopt);
}

NuottikuvaArkki::~NuottikuvaArkki()
{
    // The job object outlives the sheet: it finishes on its own, finds its sheet pointer null and
    // discards the result.
    if (m_työ)
        m_työ->peru();
    // A song waiting for the verse question and never handed over: its job goes.
    if (m_säkeistökysely && m_säkeistökysely->siivoa)
        m_säkeistökysely->siivoa();
}

bool NuottikuvaArkki::työKäynnissä() const
{
    return m_työ != nullptr;
}

QMessageBox* NuottikuvaArkki::säkeistökysymys() const
{
    return m_kysymys;
}

NuottikuvaArkki::Näkymä NuottikuvaArkki::näkymä() const
{
    return static_cast<Näkymä>(m_sisältö->currentIndex());
}

QStringList NuottikuvaArkki::näkyvätTekstit() const
{
    QStringList tekstit;
    for (const QLabel* l : m_sisältö->currentWidget()->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            tekstit.append(l->text());
    return tekstit;
}

void NuottikuvaArkki::asetaVaihe(const std::optional<Nuottikuva::Vaihe>& vaihe)
{
    m_vaihe = vaihe;
    if (!vaihe) {
        // Without a phase the sheet rests on the start page, or on the page about the missing
        // service when there is none.
        m_sisältö->setCurrentIndex(int(m_palvelu ? Näkymä::aloitus : Näkymä::eiPalvelua));
        return;
    }
    m_sisältö->setCurrentIndex(int(Näkymä::edistyminen));
    if (vaihe->laji == Nuottikuva::Vaihe::Laji::lähetetään) {
        // A range from 0 to 0 makes QProgressBar show a busy indicator, as the upload has no
        // percentage here.
        m_palkki->setRange(0, 0);
        m_vaiheteksti->setText(tessivoteksti("Lähetetään…"));
    } else {
        // Keeps a reported value within the bar's range: 104 shows as 100 and -3 as 0.
        const int p = std::clamp(vaihe->prosenttia, 0, 100);
        m_palkki->setRange(0, 100);
        m_palkki->setValue(p);
        m_vaiheteksti->setText(tessivoteksti("Tunnistetaan nuotteja… %1 %", p));
    }
}

void NuottikuvaArkki::valitseKuva(bool kuvista)
{
    if (const std::optional<Kuvatoimitus> kuva = Kuvavastaanotin::valitseTiedosto(this, tessivoteksti("Valitse nuottisivun kuva"), kuvista))
        vastaanota(*kuva);
}

void NuottikuvaArkki::vastaanota(const Kuvatoimitus& toimitus)
{
    // After the hand-over the sheet takes no more pictures, even if one is dropped before it has
    // gone.
    if (!m_palvelu || m_luovutettu)
        return;
    // One job at a time: a second picture would race the first to the caller.
    if (m_työ || m_säkeistökysely) {
        QApplication::beep();
        return;
    }
    // edistyi ignores reports while no phase is set, so the first phase has to come from here.
    asetaVaihe(Nuottikuva::Vaihe{Nuottikuva::Vaihe::Laji::lähetetään});
    // Stored before the job starts, because edistyi and valmis compare m_työ with themselves to
    // tell whether the sheet still wants them. The job has no parent and deletes itself.
    m_työ = new Kuvatyo(this, m_palvelu);
    m_työ->aloita(toimitus);
}

void NuottikuvaArkki::työEpäonnistui(const Syötevirhe& virhe)
{
    // The start page is back before the message is shown, so the user can try another picture once
    // it is dismissed.
    asetaVaihe(std::nullopt);
    Q_EMIT tyoPaattyi();
    Vuorovaikutus::nykyinen().ilmoita(this, {virhe.viesti(), virhe.ohje()});
}

void NuottikuvaArkki::työOnnistui(const Nuottikuvatyo::Valmis& valmis)
{
    // m_palvelu is still the service that ran the job, since palveluMuuttui leaves it alone while
    // a job runs.
    Siivous siivoa = Nuottikuvatyo::siivous(m_palvelu, valmis.tunnistus.työ);
    if (valmis.säkeistöt.isEmpty()) {
        luovuta(valmis.tunnistus.kappale, std::move(siivoa));
        return;
    }
    // From here the waiting song keeps the sheet busy: new pictures only beep and a change of
    // service is not taken up.
    m_säkeistökysely.reset(new Säkeistökysely{valmis.tunnistus, valmis.säkeistöt, std::move(siivoa)});
    kysySäkeistöt();
    // Sent after the question is open, so that a listener already gets the box from
    // säkeistökysymys().
    Q_EMIT tyoPaattyi();
}

void NuottikuvaArkki::kysySäkeistöt()
{
    auto* kysymys = new QMessageBox(QMessageBox::Question, windowTitle(),
                                    tessivoteksti("Kuvassa on %1 lisäsäkeistöä", m_säkeistökysely->säkeistöt.size()),
                                    QMessageBox::NoButton, this);
    kysymys->setObjectName(QStringLiteral("nuottikuva.sakeistot"));
    kysymys->setTextFormat(Qt::PlainText);
    kysymys->setInformativeText(tessivoteksti("Samoilla nuoteilla melodia toistetaan jokaiselle säkeistölle ja sanat tavutetaan säveliin. Tarkista tavutus tuonnin jälkeen."));
    using V = Nuottikuvatyo::Säkeistövalinta;
    const std::pair<QString, V> vastaukset[] = {
        {tessivoteksti("Samoilla nuoteilla omina säkeistöinään"), V::samoillaNuoteilla},
        {tessivoteksti("Lisäsäkeistöinä tekstinä nuotin alle"), V::tekstinä},
        {tessivoteksti("Vain ensimmäinen säkeistö"), V::vainEnsimmäinen},
    };
    QHash<QAbstractButton*, V> valinnat;
    for (const auto& [teksti, valinta] : vastaukset)
        valinnat.insert(kysymys->addButton(teksti, QMessageBox::ActionRole), valinta);
    // The box closes before a button's own handlers run: its answer is read
    // when it has closed. Closed any other way (Escape), the song comes
    // without the extra verses.
    connect(kysymys, &QDialog::finished, this, [this, kysymys, valinnat] {
        // The song may be gone already, taken by a direct call of tuoSäkeistöt or by reject. With
        // Escape the clicked button is not in the table, and the lookup falls back to
        // vainEnsimmäinen.
        if (m_säkeistökysely)
            tuoSäkeistöt(valinnat.value(kysymys->clickedButton(), V::vainEnsimmäinen));
    });
    kysymys->setAttribute(Qt::WA_DeleteOnClose);
    // A QPointer, so it turns null by itself when the closed box is deleted.
    m_kysymys = kysymys;
    // open() returns at once; the answer arrives later through `finished`.
    kysymys->open();
}

void NuottikuvaArkki::tuoSäkeistöt(Nuottikuvatyo::Säkeistövalinta valinta)
{
    if (!m_säkeistökysely)
        return;
    // Emptying the member first means that a second answer, reject or the destructor finds
    // nothing, so the clean-up cannot be used twice. The local keeps the song alive until the
    // hand-over is done.
    const std::unique_ptr<Säkeistökysely> kysely = std::move(m_säkeistökysely);
    luovuta(Nuottikuvatyo::säkeistöineen(kysely->tunnistus.kappale, kysely->säkeistöt, valinta), std::move(kysely->siivoa));
}

void NuottikuvaArkki::luovuta(const Kappale& kappale, Siivous siivous)
{
    // Set before the caller's function runs, so that a picture arriving during it is already
    // refused.
    m_luovutettu = true;
    // The caller takes over the clean-up together with the song. With no caller nothing would ever
    // run it, so the service job is deleted right here.
    if (m_tuo)
        m_tuo(kappale, std::move(siivous));
    else if (siivous)
        siivous();
    accept();
}

void NuottikuvaArkki::reject()
{
    // The job is only told to stop and is not waited for. With m_työ cleared it no longer counts
    // as the sheet's own, and its late result is discarded in valmis.
    if (m_työ) {
        m_työ->peru();
        m_työ = nullptr;
    }
    // Cancelled at the verse question: nothing is handed over, and the job goes.
    if (const std::unique_ptr<Säkeistökysely> kysely = std::move(m_säkeistökysely); kysely && kysely->siivoa)
        kysely->siivoa();
    QDialog::reject();
}
