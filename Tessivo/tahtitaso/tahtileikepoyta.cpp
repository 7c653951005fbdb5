/*
 * Reads and writes bar bytes on the application's system clipboard under the single type given by
 * Tahtileike::tyyppi(). Bytes that are empty or longer than suurinKappaletiedosto read as no bars;
 * decoding them is left to the caller.
 */
#include "Tessivo/tahtitaso/tahtileikepoyta.h"

#include "SarvuYdin/muokkaus/tahtileike.h"
#include "Tessivo/perusta/tiedostot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::optional<QByteArray> Järjestelmänleikepöytä::lue() const
{
    const QMimeData* tiedot = QGuiApplication::clipboard()->mimeData();
    if (!tiedot || !tiedot->hasFormat(Tahtileike::tyyppi()))
        return std::nullopt;
    QByteArray tavut = tiedot->data(Tahtileike::tyyppi());
    if (tavut.isEmpty() || tavut.size() > suurinKappaletiedosto)
        return std::nullopt;
    return tavut;
}

void Järjestelmänleikepöytä::kirjoita(const QByteArray& tavut)
{
    auto* tiedot = new QMimeData;
    tiedot->setData(Tahtileike::tyyppi(), tavut);
    // The clipboard takes the data over, and its old contents go.
    QGuiApplication::clipboard()->setMimeData(tiedot);
}

Järjestelmänleikepöytä& Järjestelmänleikepöytä::jaettu()
{
    // Built on the first call and shared from then on.
    static Järjestelmänleikepöytä leikepöytä;
    return leikepöytä;
}
