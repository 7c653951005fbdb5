#include "Tessivo/editori/raitalaput.h"

#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/editori/raitavalikko.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

QList<Lappupaikka> lappupaikat(const Sivuasettelu& asettelu, double mittakaava, double nuottienY)
{
    QList<Lappupaikka> paikat;
    if (asettelu.nimilaita <= 0)
        return paikat;
    for (const Riviasettelu& rivi : asettelu.rivit) {
        if (rivi.tahdit.isEmpty())
            continue;
        const Tahtiasettelu& ensimmäinen = rivi.tahdit.front();
        QList<Tahtiasettelu::Raitakaista> kaistat;
        if (const std::optional<Tahtiasettelu::Raitakaista> melodia = ensimmäinen.kaista(0))
            kaistat.append(*melodia);
        kaistat.append(ensimmäinen.lisäkaistat);
        for (const Tahtiasettelu::Raitakaista& kaista : kaistat)
            paikat.append({kaista.raita, QRectF(0, nuottienY + (ensimmäinen.y + kaista.y) * mittakaava,
                                                asettelu.nimilaita * mittakaava, lapunKorkeus * mittakaava)});
    }
    return paikat;
}

namespace {

// A rounded rectangle drawn inside `alue`.
QPainterPath pyöristetty(const QRectF& alue, double säde)
{
    QPainterPath polku;
    polku.addRoundedRect(alue, säde, säde);
    return polku;
}

// The name button: the track's name as written, shrinking to 60 % of its
// size before it is cut off; never wrapped.
class Nimipainike : public QAbstractButton {
public:
    Nimipainike(double m, bool muokattava, QWidget* vanhempi) : QAbstractButton(vanhempi), m_m(m), m_muokattava(muokattava)
    {
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // It takes all the room the tab leaves it.
    QSize sizeHint() const override { return QSize(1, 1); }

    void asetaMuokattava(bool muokattava)
    {
        if (muokattava == m_muokattava)
            return;
        m_muokattava = muokattava;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRectF alue = QRectF(rect()).adjusted(3 * m_m, 3 * m_m, -3 * m_m, 0);
        QFont kirjasin = font();
        kirjasin.setWeight(m_muokattava ? QFont::DemiBold : QFont::Normal);
        // Sizes in screen points, as the page's own texts.
        double koko = 10 * m_m;
        kirjasin.setPixelSize(std::max(1, int(std::lround(koko))));
        while (koko > 6 * m_m && QFontMetricsF(kirjasin).horizontalAdvance(text()) > alue.width()) {
            koko = std::max(6 * m_m, koko * 0.95);
            kirjasin.setPixelSize(std::max(1, int(std::lround(koko))));
        }
        p.setFont(kirjasin);
        QColor väri = m_muokattava ? Teemavarit::korostus(palette()) : QColor(0, 0, 0);
        if (!m_muokattava)
            väri.setAlphaF(0.75f);
        p.setPen(väri);
        const QString teksti = QFontMetricsF(kirjasin).elidedText(text(), Qt::ElideRight, alue.width());
        p.drawText(alue, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, teksti);
    }

private:
    double m_m;
    bool m_muokattava;
};

// A mute or solo switch: its symbol white on the accent colour while on.
class Kytkin : public QAbstractButton {
public:
    Kytkin(double m, const char* kuvake, const QString& varateksti, QWidget* vanhempi)
        : QAbstractButton(vanhempi), m_m(m), m_kuvake(QIcon::fromTheme(QString::fromLatin1(kuvake))),
          m_varateksti(varateksti)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(int(std::lround(16 * m)), int(std::lround(14 * m)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor korostus = Teemavarit::korostus(palette());
        if (isChecked())
            p.fillPath(pyöristetty(rect(), 3 * m_m), korostus);
        QColor väri = isChecked() ? QColor(Qt::white) : QColor(0, 0, 0);
        if (!isChecked())
            väri.setAlphaF(0.45f);
        const int koko = int(std::lround(9 * m_m));
        if (!m_kuvake.isNull()) {
            // Theme symbols are drawn in their own colours; the switch's state shows in its ground.
            const QRect kohde(QPoint(0, 0), QSize(koko, koko));
            m_kuvake.paint(&p, kohde.translated(rect().center() - kohde.center()));
            return;
        }
        QFont kirjasin = font();
        kirjasin.setWeight(QFont::DemiBold);
        kirjasin.setPixelSize(std::max(1, int(std::lround(9 * m_m))));
        p.setFont(kirjasin);
        p.setPen(väri);
        p.drawText(rect(), Qt::AlignCenter, m_varateksti);
    }

private:
    double m_m;
    QIcon m_kuvake;
    QString m_varateksti;
};

// One tab: the name over the two switches, on the paper colour, tinted and
// outlined for the edited track; the track's menu on a right click. A tab
// stays while its lane keeps its track and the page its scale: it is moved,
// and shows the song's and the editor's changes (näytä()).
class Raitalappu : public QWidget {
public:
    Raitalappu(const Raitatoiminnot& toiminnot, int raita, double m, QWidget* vanhempi)
        : QWidget(vanhempi), m_toiminnot(toiminnot), m_raita(raita), m_m(m)
    {
        const QString n = QString::number(raita);
        m_muokattava = toiminnot.ohjain().tila().raita == raita;

        m_nimi = new Nimipainike(m, m_muokattava, this);
        m_nimi->setObjectName(QStringLiteral("raita-") + n);
        m_nimi->setCheckable(true);
        connect(m_nimi, &QAbstractButton::clicked, this, [t = toiminnot, raita] { t.valitse(raita); });

        m_mykistä = new Kytkin(m, "audio-volume-muted", QStringLiteral("M"), this);
        m_mykistä->setObjectName(QStringLiteral("raita-") + n + QStringLiteral("-mykistä"));
        m_mykistä->setAccessibleName(tessivoteksti("Mykistä"));
        m_mykistä->setToolTip(tessivoteksti("Mykistä"));
        connect(m_mykistä, &QAbstractButton::clicked, this, [t = toiminnot, raita] { t.vaihdaMykistys(raita); });

        m_yksin = new Kytkin(m, "audio-headphones", QStringLiteral("S"), this);
        m_yksin->setObjectName(QStringLiteral("raita-") + n + QStringLiteral("-yksin"));
        m_yksin->setAccessibleName(tessivoteksti("Kuuntele yksin"));
        m_yksin->setToolTip(tessivoteksti("Kuuntele yksin"));
        connect(m_yksin, &QAbstractButton::clicked, this, [t = toiminnot, raita] { t.vaihdaYksin(raita); });

        // The space around the tab: 4 × m on the trailing side, 1 point above and below.
        auto* pino = new QVBoxLayout(this);
        pino->setContentsMargins(0, 1, int(std::lround(4 * m)), 1);
        pino->setSpacing(0);
        pino->addWidget(m_nimi, 1);
        auto* kytkimet = new QHBoxLayout;
        const int reuna = int(std::lround(3 * m));
        kytkimet->setContentsMargins(reuna, 0, reuna, reuna);
        kytkimet->setSpacing(int(std::lround(2 * m)));
        kytkimet->addWidget(m_mykistä);
        kytkimet->addWidget(m_yksin);
        kytkimet->addStretch(1);
        pino->addLayout(kytkimet);
        näytä();
    }

    int raita() const { return m_raita; }
    double mittakaava() const { return m_m; }

    // Shows the track's name and sound, whether it is edited, and its marks,
    // as the song and the editor have them now; what is unchanged is left.
    void näytä()
    {
        const Kappale& k = m_toiminnot.kappale();
        const Toistoraidat& merkit = m_toiminnot.raitatila().toistoraidat();
        const QString nimi = k.raidanNimi(m_raita);
        const QString kuvaus =
            ::nimi(k.raidanSoitin(m_raita)) + QStringLiteral(", ") + voimakkuusteksti(k.raidanVoimakkuus(m_raita));
        const bool muokattava = m_toiminnot.ohjain().tila().raita == m_raita;
        if (m_nimi->text() != nimi) {
            m_nimi->setText(nimi);
            m_nimi->setAccessibleName(nimi);
            m_nimi->setToolTip(nimi);
        }
        if (m_nimi->accessibleDescription() != kuvaus)
            m_nimi->setAccessibleDescription(kuvaus);
        if (muokattava != m_muokattava) {
            m_muokattava = muokattava;
            m_nimi->asetaMuokattava(muokattava);
            update();
        }
        // A click toggles a checkable button by itself: each shows the state again.
        m_nimi->setChecked(muokattava);
        m_mykistä->setChecked(merkit.mykistetyt.contains(m_raita));
        m_yksin->setChecked(merkit.yksin == m_raita);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF alue = QRectF(rect()).adjusted(0, 1, -4 * m_m, -1);
        const QPainterPath muoto = pyöristetty(alue, 4 * m_m);
        p.fillPath(muoto, Teemavarit::paperi(palette()));
        if (!m_muokattava)
            return;
        const QColor korostus = Teemavarit::korostus(palette());
        QColor sävy = korostus;
        sävy.setAlphaF(0.12f);
        p.fillPath(muoto, sävy);
        // 1.5 points wide, inside the shape.
        p.setPen(QPen(korostus, 1.5));
        p.drawPath(pyöristetty(alue.adjusted(0.75, 0.75, -0.75, -0.75), 4 * m_m - 0.75));
    }

    void contextMenuEvent(QContextMenuEvent* tapahtuma) override
    {
        QMenu valikko;
        täytäRaitaValikko(valikko, m_toiminnot, m_raita);
        valikko.exec(tapahtuma->globalPos());
    }

private:
    Raitatoiminnot m_toiminnot;
    int m_raita;
    double m_m;
    bool m_muokattava = false;
    Nimipainike* m_nimi;
    Kytkin* m_mykistä;
    Kytkin* m_yksin;
};

} // namespace

Raitalaput::Raitalaput(const Raitatoiminnot& toiminnot, Kappalesivu& sivu)
    : QObject(&sivu), m_toiminnot(toiminnot), m_sivu(sivu)
{
    connect(&m_sivu, &Kappalesivu::asetteluVaihtui, this, &Raitalaput::paivita);
    connect(&m_toiminnot.ohjain(), &EditoriOhjain::tilaMuuttui, this, &Raitalaput::paivita);
    connect(&m_toiminnot.raitatila(), &Raitatila::muuttui, this, &Raitalaput::paivita);
    paivita();
}

void Raitalaput::paivita()
{
    // Rebuilt later in the event loop: a click on a tab changes what the tab
    // shows, and the tab must not be deleted while it handles the click.
    if (m_odottaa)
        return;
    m_odottaa = true;
    QMetaObject::invokeMethod(this, &Raitalaput::rakenna, Qt::QueuedConnection);
}

QList<QWidget*> Raitalaput::laput() const
{
    QList<QWidget*> laput;
    for (const QPointer<QWidget>& lappu : m_laput)
        if (lappu)
            laput.append(lappu);
    return laput;
}

void Raitalaput::rakenna()
{
    m_odottaa = false;
    const Muokkaustila& tila = m_toiminnot.ohjain().tila();
    const Nuottisivu& sivu = m_sivu.nuottisivu();
    const double m = sivu.mittakaava > 0 ? sivu.mittakaava : 1;
    Lähtö lähtö{.paikat = tila.rivijakotila ? QList<Lappupaikka>{} : lappupaikat(sivu.asettelu(), m, sivu.nuottienY()),
                .raita = tila.raita,
                .merkit = m_toiminnot.raitatila().toistoraidat(),
                .raidat = m_toiminnot.kappale().raidat};
    if (lähtö == m_lähtö)
        return;
    // The tabs stay where their lanes keep their tracks: a key press that adds
    // a line adds its tabs and moves the ones below, instead of making every
    // tab of a long song anew.
    const bool sisältö = !m_lähtö || m_lähtö->raita != lähtö.raita || m_lähtö->merkit != lähtö.merkit
                         || m_lähtö->raidat != lähtö.raidat;
    const QList<QPointer<QWidget>> vanhat = std::exchange(m_laput, {});
    qsizetype i = 0;
    for (const Lappupaikka& paikka : std::as_const(lähtö.paikat)) {
        auto* lappu = i < vanhat.size() ? static_cast<Raitalappu*>(vanhat.at(i).data()) : nullptr;
        ++i;
        if (lappu && (lappu->raita() != paikka.raita || lappu->mittakaava() != m)) {
            lappu->hide();
            lappu->deleteLater();
            lappu = nullptr;
        }
        const QRect alue = paikka.alue.translated(Kappalesivu::reunus, Kappalesivu::reunus).toAlignedRect();
        if (!lappu) {
            lappu = new Raitalappu(m_toiminnot, paikka.raita, m, m_sivu.sivu());
            lappu->setGeometry(alue);
            lappu->show();
        } else {
            if (sisältö)
                lappu->näytä();
            if (lappu->geometry() != alue)
                lappu->setGeometry(alue);
        }
        m_laput.append(lappu);
    }
    for (; i < vanhat.size(); ++i)
        if (QWidget* lappu = vanhat.at(i)) {
            lappu->hide();
            lappu->deleteLater();
        }
    m_lähtö = std::move(lähtö);
}
