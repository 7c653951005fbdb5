/*
 * Derives bar length, beat, pick-up choices and a printable name from the two numbers of a time
 * signature, and parses such a name back. Most results build on kesto() and isku(), so the
 * compound-metre rule in onYhdistetty() reaches the beat count and the half-bar test too. The
 * fields are open to any value; only nimestä() checks them.
 */
#include "SarvuYdin/malli/tahtilaji.h"

#include "SarvuYdin/malli/pituus.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

double Tahtilaji::kesto() const
{
    return 4.0 / nimittäjä * osoittaja;
}

bool Tahtilaji::onYhdistetty() const
{
    // 3/8 stays simple, with three beats of an eighth, while 6/8 has two beats of 1.5.
    return nimittäjä == 8 && osoittaja % 3 == 0 && osoittaja >= 6;
}

double Tahtilaji::isku() const
{
    return onYhdistetty() ? 1.5 : 4.0 / nimittäjä;
}

int Tahtilaji::iskuja() const
{
    const double määrä = std::round(kesto() / isku());
    // A zero denominator gives a result that is not finite; it must not reach the conversion to
    // int.
    if (!std::isfinite(määrä) || määrä < 2)
        return 1;
    // The cap keeps the conversion within int's range, outside which it is undefined.
    return määrä > 1e9 ? 1000000000 : int(määrä);
}

bool Tahtilaji::sointuPuolivälissä() const
{
    const double puolet = kesto() / 2;
    // Half the bar must fall on a whole quarter as well: 4/4 (2) and 12/8 (3) pass, but 6/8 has
    // two beats and fails at 1.5.
    return iskuja() % 2 == 0 && std::fabs(puolet - std::round(puolet)) <= kestoToleranssi;
}

double Tahtilaji::kohotahdinYksikkö() const
{
    return std::min(4.0 / nimittäjä, 1.0);
}

QList<double> Tahtilaji::kohotahtivaihtoehdot() const
{
    const double u = Pituus::kaikki().first().leveys();
    const double n = std::round(kesto() / u);
    QList<double> tulos;
    // With an infinite count the loop below would never reach its end.
    if (!std::isfinite(n))
        return tulos;
    // Stops before n, as a full bar is no pick-up: with a shortest length of 0.5, 3/4 gives n = 6
    // and the lengths 0.5 to 2.5.
    for (int k = 1; k < n; ++k)
        tulos.append(k * u);
    return tulos;
}

QString Tahtilaji::nimi() const
{
    return QString::number(osoittaja) + u'/' + QString::number(nimittäjä);
}

bool Tahtilaji::onSallittuNimittäjä(qint64 n)
{
    return std::ranges::find(sallitutNimittäjät, n) != std::end(sallitutNimittäjät);
}

std::optional<Tahtilaji> Tahtilaji::nimestä(const QString& teksti)
{
    const QStringList osat = teksti.split(u'/', Qt::SkipEmptyParts);
    if (osat.size() != 2)
        return std::nullopt;
    // Stricter than toLongLong(), which would accept spaces around the digits. A sign passes here,
    // so "+3/4" is read, while a negative numerator falls to the range check below.
    static const QRegularExpression kokonaisluku(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    qint64 luvut[2];
    for (int i = 0; i < 2; ++i) {
        if (!kokonaisluku.match(osat[i]).hasMatch())
            return std::nullopt;
        bool ok = false;
        luvut[i] = osat[i].toLongLong(&ok);
        // Digits too many for 64 bits fail here.
        if (!ok)
            return std::nullopt;
    }
    if (luvut[0] < 1 || !onSallittuNimittäjä(luvut[1]))
        return std::nullopt;
    // A numerator beyond int is no time signature anybody writes.
    if (luvut[0] > std::numeric_limits<int>::max())
        return std::nullopt;
    return Tahtilaji{int(luvut[0]), int(luvut[1])};
}

const QList<Tahtilaji>& Tahtilaji::valittavat()
{
    static const QList<Tahtilaji> lista{{2, 4}, {3, 4}, {4, 4}, {5, 4}, {2, 2}, {3, 8}, {6, 8}, {12, 8}};
    return lista;
}

size_t qHash(const Tahtilaji& t, size_t siemen)
{
    return qHashMulti(siemen, t.osoittaja, t.nimittäjä);
}
