/*
 * Turns an audio file or a microphone take into a song, in a dialog whose stacked pages follow the
 * current step. tiedostoValittu() and tallenneValmis() both lead to analysoi(), which gives a
 * worker thread a shared job of its own and starts a timer. The timer polls that job on the main
 * thread, so the worker touches no widget. When the job is done, analyysiValmis() opens the
 * preview or returns to the choice of source with an alert. Closing goes through siivoaTallenne(),
 * which cancels the job and deletes the take, so nothing may need the take's file after that.
 */
#include "Tessivo/aanisoinnut/aaniarkki.h"

#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "Tessivo/aanisoinnut/aaniesikatselu.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/perusta/taustapoolit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>
#include <variant>

// One analysis, shared by the sheet and the worker thread: the sheet reads
// the newest progress and, once `valmis` is set, the result; cancelling sets
// `peruttu`, which the pipeline polls at every chunk.
struct Analyysityo {
    std::atomic<double> edistyminen{0};
    std::atomic<bool> peruttu{false};
    std::atomic<bool> valmis{false};
    // Not atomic: the worker writes it before it sets `valmis`, and the sheet may read it only
    // after it has seen `valmis` set. Until it is written it holds std::monostate.
    std::variant<std::monostate, Sointuanalyysi, Aanivirhe> tulos;
};

namespace {

// One look at the running analysis every 50 ms, so at most about 20 a second.
constexpr int seurantaväliMs = 50;

// The formats FFmpeg reads that the hint of an unreadable file names, and
// every file, since a file's name need not tell its format.
QString äänisuodatin()
{
    // Qt splits the string into filters at ";;" and takes the patterns from the parentheses, so a
    // translation of the second text must keep the parentheses around %1.
    return tessivoteksti("Äänitiedostot") +
           QStringLiteral(" (*.mp3 *.m4a *.aac *.wav *.aif *.aiff *.flac *.ogg *.oga *.opus *.caf)") +
           QStringLiteral(";;") + tessivoteksti("Kaikki tiedostot (%1)", QStringLiteral("*"));
}

} // namespace

AaniArkki::AaniArkki(Tuo tuo, QWidget* vanhempi) : AaniArkki(std::move(tuo), Asetukset{}, vanhempi) {}

// Builds the pages that are always there and the alert strip. The recording view and the preview
// join m_sivut later, once there is something to record or to show, and the timer made here first
// runs in analysoi().
AaniArkki::AaniArkki(Tuo tuo, Asetukset asetukset, QWidget* vanhempi)
    : QDialog(vanhempi), m_tuo(std::move(tuo)), m_asetukset(std::move(asetukset))
{
    setWindowTitle(tessivoteksti("Soinnut äänestä"));
    Ohjeavain::liitä(*this, Ohjeavain::äänestä);
    setMinimumSize(720, 480);
    setObjectName(QStringLiteral("aani-arkki"));

    m_sivut = new QStackedWidget(this);

    m_valinta = new QWidget(m_sivut);
    auto* valintapino = new QVBoxLayout(m_valinta);
    valintapino->setSpacing(20);
    valintapino->setContentsMargins(24, 24, 24, 24);
    valintapino->addStretch();
    auto* selitys = new QLabel(tessivoteksti("Soinnut tunnistetaan laitteella. Ääni ei lähde mihinkään."), m_valinta);
    selitys->setForegroundRole(QPalette::PlaceholderText);
    selitys->setAlignment(Qt::AlignCenter);
    valintapino->addWidget(selitys);
    auto* tiedosto = new QPushButton(QIcon::fromTheme(QStringLiteral("audio-x-generic")),
                                     tessivoteksti("Valitse äänitiedosto…"), m_valinta);
    tiedosto->setObjectName(QStringLiteral("aani-tiedosto"));
    tiedosto->setDefault(true);
    valintapino->addWidget(tiedosto, 0, Qt::AlignHCenter);
    auto* mikrofoni = new QPushButton(QIcon::fromTheme(QStringLiteral("audio-input-microphone")),
                                      tessivoteksti("Tallenna mikrofonilla"), m_valinta);
    mikrofoni->setObjectName(QStringLiteral("aani-tallenna"));
    valintapino->addWidget(mikrofoni, 0, Qt::AlignHCenter);
    valintapino->addStretch();
    m_sivut->addWidget(m_valinta);

    m_analyysi = new QWidget(m_sivut);
    auto* analyysipino = new QVBoxLayout(m_analyysi);
    analyysipino->setContentsMargins(40, 40, 40, 40);
    analyysipino->addStretch();
    analyysipino->addWidget(new QLabel(tessivoteksti("Tunnistetaan sointuja…"), m_analyysi));
    m_edistyminen = new QProgressBar(m_analyysi);
    m_edistyminen->setObjectName(QStringLiteral("aani-edistyminen"));
    // Thousandths of the whole; seuraaAnalyysia() multiplies by the same 1000.
    m_edistyminen->setRange(0, 1000);
    analyysipino->addWidget(m_edistyminen);
    analyysipino->addStretch();
    m_sivut->addWidget(m_analyysi);

    auto* napit = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    napit->button(QDialogButtonBox::Cancel)->setText(tessivoteksti("Peruuta"));
    napit->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("aani-peruuta"));

    auto* virhe = new QFrame(this);
    m_virhe = virhe;
    virhe->setObjectName(QStringLiteral("aani-virhe"));
    virhe->setFrameShape(QFrame::StyledPanel);
    auto* virherivi = new QHBoxLayout(virhe);
    auto* merkki = new QLabel(virhe);
    const int koko = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    merkki->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(koko, koko));
    virherivi->addWidget(merkki, 0, Qt::AlignTop);
    auto* tekstit = new QVBoxLayout;
    m_virheviesti = new QLabel(virhe);
    m_virheviesti->setObjectName(QStringLiteral("aani-virhe-viesti"));
    // Plain text, so that a message with a character such as "<" is shown as written and not read
    // as rich text.
    m_virheviesti->setTextFormat(Qt::PlainText);
    m_virheviesti->setWordWrap(true);
    QFont lihava = m_virheviesti->font();
    lihava.setBold(true);
    m_virheviesti->setFont(lihava);
    m_virheohje = new QLabel(virhe);
    m_virheohje->setObjectName(QStringLiteral("aani-virhe-ohje"));
    m_virheohje->setTextFormat(Qt::PlainText);
    m_virheohje->setWordWrap(true);
    tekstit->addWidget(m_virheviesti);
    tekstit->addWidget(m_virheohje);
    virherivi->addLayout(tekstit, 1);
    auto* ok = new QPushButton(tessivoteksti("OK"), virhe);
    ok->setObjectName(QStringLiteral("aani-virhe-ok"));
    // In a dialog a focused auto-default button becomes the default one; turning that off keeps
    // this button from taking the role over from the sheet's default button.
    ok->setAutoDefault(false);
    virherivi->addWidget(ok, 0, Qt::AlignBottom);
    connect(ok, &QPushButton::clicked, virhe, &QWidget::hide);
    virhe->hide();

    auto* juuri = new QVBoxLayout(this);
    juuri->addWidget(virhe);
    juuri->addWidget(m_sivut, 1);
    juuri->addWidget(napit);

    m_seuranta = new QTimer(this);
    m_seuranta->setInterval(seurantaväliMs);
    connect(m_seuranta, &QTimer::timeout, this, [this] { seuraaAnalyysia(); });

    connect(tiedosto, &QPushButton::clicked, this, [this] { valitseTiedosto(); });
    connect(mikrofoni, &QPushButton::clicked, this, [this] { tallennaMikrofonilla(); });
    connect(napit, &QDialogButtonBox::rejected, this, [this] { peruuta(); });
    näytä(Vaihe::valinta);
}

// The child widgets still exist here, since ~QWidget deletes them after this body, so the clean-up
// can use the timer and the recording view. After a normal close it has already been done and
// returns at once.
AaniArkki::~AaniArkki()
{
    siivoaTallenne();
}

double AaniArkki::edistyminen() const
{
    // Zero before the first analysis and again after one has ended, because analyysiValmis() lets
    // go of the job.
    return m_työ ? m_työ->edistyminen.load() : 0;
}

QString AaniArkki::siistiNimi(const QString& nimi)
{
    QString välein = nimi;
    // For example "my_song--live" becomes "my song  live", and the split and join then leave "my
    // song live", which ends as "My song live".
    välein.replace(u'_', u' ').replace(u'-', u' ');
    QString tulos = välein.split(u' ', Qt::SkipEmptyParts).join(u' ');
    // A name of separators alone, such as "___", is empty by now and has no first letter to read.
    if (!tulos.isEmpty()) {
        // The first user-perceived letter, which may be two UTF-16 units.
        const qsizetype pituus = tulos.at(0).isHighSurrogate() && tulos.size() > 1 ? 2 : 1;
        tulos = tulos.left(pituus).toUpper() + tulos.mid(pituus);
    }
    return tulos;
}

// The pages of `tallennus` and `esikatselu` do not exist from the start: the caller must create
// the view and add it to m_sivut before asking for that step.
void AaniArkki::näytä(Vaihe vaihe)
{
    m_vaihe = vaihe;
    switch (vaihe) {
    case Vaihe::valinta:
        m_sivut->setCurrentWidget(m_valinta);
        break;
    case Vaihe::tallennus:
        m_sivut->setCurrentWidget(m_tallennus);
        break;
    case Vaihe::analysoidaan:
        // The bar may still stand where an earlier analysis left it.
        m_edistyminen->setValue(0);
        m_sivut->setCurrentWidget(m_analyysi);
        break;
    case Vaihe::esikatselu:
        m_sivut->setCurrentWidget(m_esikatselu);
        break;
    }
}

void AaniArkki::valitseTiedosto()
{
    QString kansio = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!QDir(kansio).exists())
        kansio = QDir::homePath();
    // No value means that no file was chosen, and the sheet stays as it was.
    if (const std::optional<QString> valittu =
            Vuorovaikutus::nykyinen().valitseTiedosto(this, tessivoteksti("Valitse äänitiedosto"), kansio, äänisuodatin()))
        tiedostoValittu(*valittu);
}

void AaniArkki::tallennaMikrofonilla()
{
    // A new view with a new recorder each time.
    if (m_tallennus) {
        // Closing at once ends playback and discards a take that was not handed over;
        // deleteLater() alone would leave both to a later round of the event loop.
        m_tallennus->suljettaessa();
        m_tallennus->deleteLater();
    }
    m_tallennus = new AaniTallennus([this](const Tallenne& t, std::optional<Tahtilaji> l) { tallenneValmis(t, l); },
                                    m_asetukset.tallennus, m_sivut);
    m_sivut->addWidget(m_tallennus);
    näytä(Vaihe::tallennus);
}

void AaniArkki::tiedostoValittu(const QString& polku)
{
    // completeBaseName() drops only the last suffix: "song.v2.mp3" gives "song.v2".
    analysoi({.url = polku, .nimi = QFileInfo(polku).completeBaseName()});
}

// Takes over the file of the take. Should the same take arrive twice, the comparison of paths
// keeps its file from being deleted just before it is analysed.
void AaniArkki::tallenneValmis(const Tallenne& tallenne, std::optional<Tahtilaji> tahtilaji)
{
    // The earlier take was this sheet's; it goes when a new one replaces it.
    if (m_tallenteenUrl && *m_tallenteenUrl != tallenne.url)
        QFile::remove(*m_tallenteenUrl);
    m_tallenteenUrl = tallenne.url;
    // Beats, delay and time signature come with a take only. A chosen file leaves them at their
    // defaults, and analyysiValmis() then fills in the time signature.
    analysoi({.url = tallenne.url,
              .nimi = tessivoteksti("Tallenne"),
              .iskut = tallenne.iskut,
              .viive = tallenne.viive,
              .tahtilaji = tahtilaji});
}

// Starts a new job without waiting for an earlier one. The earlier worker holds its own shared_ptr
// and writes into its own Analyysityo, which the sheet no longer reads once m_työ points
// elsewhere; `peruttu` only asks it to end sooner.
void AaniArkki::analysoi(Lähde lähde)
{
    if (m_työ)
        m_työ->peruttu = true;
    auto työ = std::make_shared<Analyysityo>();
    m_työ = työ;
    m_analysoitava = lähde;
    m_virhe->hide();
    näytä(Vaihe::analysoidaan);
    // The closure holds copies and no `this`, so the sheet may be destroyed while the worker runs.
    // The progress callback's reference to `työ` means the closure's own copy, which outlives the
    // call to analysoi().
    taustapooli(Taustatyö::tunnistus).start([työ, url = lähde.url, iskut = lähde.iskut, viive = lähde.viive] {
        // A failure caught here becomes a result, so that `valmis` is still set below and the
        // timer does not go on polling.
        try {
            const Äänitiedosto tiedosto(url);
            työ->tulos = Sointutunnistin::analysoi(
                tiedosto, {.iskut = iskut,
                           .viive = viive,
                           .edistyminen = [&työ](double osuus) { työ->edistyminen.store(osuus); },
                           .peruttu = &työ->peruttu});
        } catch (const Aanivirhe& virhe) {
            työ->tulos = virhe;
        } catch (const std::exception&) {
            työ->tulos = Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
        }
        // This must stay the last step: the release here pairs with the acquire in
        // seuraaAnalyysia(), which makes the finished `tulos` visible to the main thread.
        työ->valmis.store(true, std::memory_order_release);
    });
    m_seuranta->start();
}

void AaniArkki::seuraaAnalyysia()
{
    if (!m_työ) {
        m_seuranta->stop();
        return;
    }
    // A share of 0.4567 becomes 456.7 and shows as 457. The clamp keeps a share outside 0 to 1
    // within the bar's range.
    m_edistyminen->setValue(static_cast<int>(std::lround(std::clamp(m_työ->edistyminen.load(), 0.0, 1.0) * 1000)));
    if (m_työ->valmis.load(std::memory_order_acquire)) {
        m_seuranta->stop();
        analyysiValmis();
    }
}

void AaniArkki::analyysiValmis()
{
    // Both members are emptied as they are read, so a second call finds nothing and returns at the
    // check below.
    const std::shared_ptr<Analyysityo> työ = std::exchange(m_työ, nullptr);
    const std::optional<Lähde> lähde = std::exchange(m_analysoitava, std::nullopt);
    if (!työ || !lähde)
        return;
    if (const auto* analyysi = std::get_if<Sointuanalyysi>(&työ->tulos)) {
        if (m_esikatselu)
            m_esikatselu->deleteLater();
        m_esikatselu = new AaniEsikatselu(
            *analyysi, siistiNimi(lähde->nimi), lähde->tahtilaji.value_or(Tahtilaji::neljäNeljäsosaa()),
            [this](const Kappale& kappale) {
                if (m_tuo)
                    m_tuo(kappale);
                // Last, because accept() runs done(), which deletes the take; the song has been
                // handed over by then.
                accept();
            },
            m_sivut);
        m_sivut->addWidget(m_esikatselu);
        näytä(Vaihe::esikatselu);
        return;
    }
    const auto* virhe = std::get_if<Aanivirhe>(&työ->tulos);
    // A cancelled analysis is no failure: no alert, and the page stays as it is.
    if (virhe && virhe->tapaus() == Aanivirhe::Tapaus::peruttu)
        return;
    näytä(Vaihe::valinta);
    // The page is changed first, so that the alert stands above the choice of source, where the
    // user can try again. A result that holds no Aanivirhe is reported as eiLuettavissa.
    näytäVirhe((virhe ? *virhe : Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa)).syötevirhe());
}

void AaniArkki::näytäVirhe(const Syötevirhe& virhe)
{
    m_virheviesti->setText(virhe.viesti());
    m_virheohje->setText(virhe.ohje().value_or(QString()));
    m_virheohje->setVisible(virhe.ohje().has_value());
    m_virhe->show();
    // The button is found by the object name given in the constructor; the two must stay the same.
    m_virhe->findChild<QPushButton*>(QStringLiteral("aani-virhe-ok"))->setFocus();
}

void AaniArkki::peruuta()
{
    if (m_työ)
        m_työ->peruttu = true;
    reject();
}

// Accepting, rejecting and closing the window all end here, so the clean-up has one place. It
// comes before the base class hides the sheet and emits its signals.
void AaniArkki::done(int tulos)
{
    siivoaTallenne();
    QDialog::done(tulos);
}

// Runs once, from done() or else from the destructor. The worker is only told to stop, not waited
// for, and with the timer stopped its result is no longer picked up.
void AaniArkki::siivoaTallenne()
{
    if (m_siivottu)
        return;
    m_siivottu = true;
    if (m_työ)
        m_työ->peruttu = true;
    m_seuranta->stop();
    // A take still in the recording view goes with it, unless handed over.
    if (m_tallennus)
        m_tallennus->suljettaessa();
    if (m_tallenteenUrl)
        QFile::remove(*m_tallenteenUrl);
}
