// The recognition service's client against a small HTTP server of the test's
// own on the loopback interface.

#include "SarvuTuonti/tuonti/nuottipalvelu.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "musicxmltesti.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace std::chrono_literals;
using Nuottikuva::Palvelu;
using Nuottikuva::Vaihe;

// One request as the server parsed it off the wire. The tests look at these after the client's
// call has returned, in the order the requests were completed.
struct Pyynto {
    QByteArray metodi;
    QByteArray polku;
    // A lookup such as "x-functions-key" therefore works in whatever case the client sends the
    // name. A header sent twice keeps its last value.
    QHash<QByteArray, QByteArray> otsakkeet; // names in lower case
    QByteArray runko;
};

// The scripts fill this by position, so the order of the fields matters: {201, body} sets the
// status and the body, and {302, {}, "Location: ..."} leaves the body empty and adds a header.
struct Vastaus {
    int tila = 200;
    QByteArray runko;
    // Pasted unchanged between two other headers, so each header in it must end with its own CRLF.
    QByteArray lisaotsakkeet;
    int viive = 0; // ms before answering
};

// Answers each request with the next scripted answer (the last one repeats).
class Valepalvelin {
public:
    // Listens on a free port that the system picks. The server has no thread of its own: its slots
    // run on the test's thread, so it answers only while the client's blocking call lets events
    // through. The script must hold at least one answer.
    explicit Valepalvelin(std::deque<Vastaus> vastaukset) : m_vastaukset(std::move(vastaukset))
    {
        m_palvelin.listen(QHostAddress::LocalHost);
        QObject::connect(&m_palvelin, &QTcpServer::newConnection, &m_palvelin, [this] {
            // Empties the whole queue, so that connections which arrived together are all taken.
            // The socket is the context of its own slot, which ties the slot's life to the
            // socket's.
            while (QTcpSocket* yhteys = m_palvelin.nextPendingConnection())
                QObject::connect(yhteys, &QTcpSocket::readyRead, yhteys, [this, yhteys] { lue(yhteys); });
        });
    }

    QUrl osoite() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(m_palvelin.serverPort())); }
    // The optional can be dereferenced because luo() accepts plain http on a loopback address with
    // a non-empty key. The short polling interval keeps the tests quick.
    Palvelu palvelu(std::chrono::milliseconds aikaraja = 120s, std::chrono::milliseconds väli = 10ms) const
    {
        Palvelu p = *Palvelu::luo(osoite(), QStringLiteral("salainen-avain"));
        p.aikaraja = aikaraja;
        p.kyselyväli = väli;
        return p;
    }

    std::vector<Pyynto> pyynnot;

private:
    // Runs on each arrival of data, and a request may come in several pieces. Until the headers
    // and the whole body are there it returns early, and the bytes stay in the connection's buffer
    // for the next call.
    void lue(QTcpSocket* yhteys)
    {
        // A reference into the hash, valid only until the entry is removed below. What is needed
        // from it is copied into the request before that.
        QByteArray& puskuri = m_puskurit[yhteys];
        puskuri += yhteys->readAll();
        const qsizetype loppu = puskuri.indexOf("\r\n\r\n");
        if (loppu < 0)
            return;
        Pyynto pyynto;
        // Splitting at LF leaves a CR at the end of the lines, which trimmed() takes off. "POST
        // /api/omr HTTP/1.1" then gives the method as its first word and the path as its second.
        const QList<QByteArray> rivit = puskuri.left(loppu).split('\n');
        const QList<QByteArray> alku = rivit.first().trimmed().split(' ');
        pyynto.metodi = alku.value(0);
        pyynto.polku = alku.value(1);
        for (qsizetype i = 1; i < rivit.size(); ++i) {
            const qsizetype kaksoispiste = rivit[i].indexOf(':');
            if (kaksoispiste > 0)
                pyynto.otsakkeet.insert(rivit[i].left(kaksoispiste).trimmed().toLower(),
                                        rivit[i].mid(kaksoispiste + 1).trimmed());
        }
        // A request without this header, as a GET may be, counts as having no body and is complete
        // once its headers are.
        const qsizetype pituus = pyynto.otsakkeet.value("content-length", "0").toLongLong();
        // The 4 is the blank line's CRLF CRLF. For the upload "JPEG" the length is 4, so the
        // request is complete when the buffer holds loppu + 8 bytes.
        if (puskuri.size() < loppu + 4 + pituus)
            return;
        pyynto.runko = puskuri.mid(loppu + 4, pituus);
        m_puskurit.remove(yhteys);
        pyynnot.push_back(pyynto);

        // Copied, because pop_front() destroys the original. The last answer is never popped: the
        // number of status requests depends on timing, and the DELETE after them needs an answer
        // too.
        const Vastaus vastaus = m_vastaukset.size() > 1 ? m_vastaukset.front() : m_vastaukset.back();
        if (m_vastaukset.size() > 1)
            m_vastaukset.pop_front();
        // The length is counted from the body itself, so a script cannot disagree with it. With
        // "Connection: close" each request comes on a connection of its own.
        const QByteArray teksti = "HTTP/1.1 " + QByteArray::number(vastaus.tila) + " X\r\nContent-Type: application/json\r\n"
                                  + vastaus.lisaotsakkeet + "Content-Length: " + QByteArray::number(vastaus.runko.size())
                                  + "\r\nConnection: close\r\n\r\n" + vastaus.runko;
        // The socket is the timer's context, so nothing is written if it is destroyed first.
        // disconnectFromHost() closes only after the written bytes have gone out.
        QTimer::singleShot(vastaus.viive, yhteys, [yhteys, teksti] {
            yhteys->write(teksti);
            yhteys->disconnectFromHost();
        });
    }

    QTcpServer m_palvelin;
    std::deque<Vastaus> m_vastaukset;
    QHash<QTcpSocket*, QByteArray> m_puskurit;
};

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// One part with one bar, a whole note C4. It carries no title, so the name of the song has to come
// from elsewhere.
QByteArray pieniPartituuri()
{
    using namespace MusicXmlTesti;
    return partituuri({stemma(QStringLiteral("P1"),
                              {mitta(sävel(QStringLiteral("C"), 4, QStringLiteral("whole")),
                                     QStringLiteral(" number=\"1\""))})},
                      QStringLiteral("<score-part id=\"P1\"><part-name>Laulu</part-name></score-part>"));
}

// The answer to an accepted upload. Its id makes the job's path /api/omr/tyo-1, which the tests
// look for in the status and delete requests.
const Vastaus aloitettu{201, json({{"id", "tyo-1"}})};

// Runs one recognition and hands back the error it threw, or nothing if it succeeded. Only
// Syötevirhe is caught; another exception goes on to the test framework and fails the test.
std::optional<Syötevirhe> virhe(const Palvelu& palvelu, const std::atomic_bool* peruttu = nullptr)
{
    try {
        palvelu.tunnista("kuva", QStringLiteral("image/jpeg"), QStringLiteral("nuotti.jpg"), [](const Vaihe&) {},
                         peruttu);
    } catch (const Syötevirhe& v) {
        return v;
    }
    return std::nullopt;
}

// The whole successful course: one upload, then status requests until the state is "valmis". Three
// scripted states give three GETs, and the total of four requests also shows that no DELETE was
// sent.
TEST(Nuottipalvelu, TunnistusAlustaLoppuun)
{
    QJsonObject valmis{{"tila", "valmis"}, {"musicxml", QString::fromUtf8(pieniPartituuri())}};
    Valepalvelin palvelin({aloitettu,
                           {200, json({{"tila", "jonossa"}})},
                           {200, json({{"tila", "käynnissä"}, {"edistyminen", 140}})},
                           {200, json(valmis)}});
    std::vector<Vaihe> vaiheet;
    const Nuottikuva::Tunnistus tulos = palvelin.palvelu().tunnista(
        "JPEG", QString(), QStringLiteral("kansio/nuottiä.jpg"), [&](const Vaihe& v) { vaiheet.push_back(v); });

    EXPECT_EQ(tulos.työ, QStringLiteral("tyo-1"));
    // The score has no title, so the name comes from the file name: "kansio/nuottiä.jpg" loses its
    // folder and extension and gets a capital letter.
    EXPECT_EQ(tulos.kappale.nimi, QStringLiteral("Nuottiä"));
    ASSERT_FALSE(tulos.kappale.epävarmuudet.isEmpty());
    EXPECT_EQ(tulos.kappale.epävarmuudet.first().lähde, Epävarmuus::Lähde::ai);
    EXPECT_TRUE(tulos.kappale.epävarmuudet.first().viesti.startsWith(QStringLiteral("Nuotit tunnistettiin kuvasta.")));
    // The progress 140 is passed on as it came, not cut to 100, and the final "valmis" adds no
    // stage.
    EXPECT_EQ(vaiheet, (std::vector<Vaihe>{{Vaihe::Laji::lähetetään},
                                          {Vaihe::Laji::tunnistetaan, 0},
                                          {Vaihe::Laji::tunnistetaan, 140}}));

    ASSERT_EQ(palvelin.pyynnot.size(), 4u);
    const Pyynto& lahetys = palvelin.pyynnot[0];
    EXPECT_EQ(lahetys.metodi, "POST");
    EXPECT_EQ(lahetys.polku, "/api/omr");
    EXPECT_EQ(lahetys.runko, "JPEG");
    // The call gave an empty content type, and this is what the client sends in its place.
    EXPECT_EQ(lahetys.otsakkeet.value("content-type"), "application/octet-stream");
    // The header value keeps the folder but drops the "ä", which is outside ASCII. The song's name
    // above still has it.
    EXPECT_EQ(lahetys.otsakkeet.value("x-tiedostonimi"), "kansio/nuotti.jpg");
    EXPECT_EQ(lahetys.otsakkeet.value("x-functions-key"), "salainen-avain");
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(palvelin.pyynnot[i].metodi, "GET");
        EXPECT_EQ(palvelin.pyynnot[i].polku, "/api/omr/tyo-1");
        EXPECT_EQ(palvelin.pyynnot[i].otsakkeet.value("x-functions-key"), "salainen-avain");
    }
}

TEST(Nuottipalvelu, VirheetJaTyonPoisto)
{
    const QByteArray suuri(11 * 1024 * 1024, 'x');
    // Music whose document type defines more attributes than any score does.
    QString määrittelyt = QStringLiteral("<?xml version='1.0'?><!DOCTYPE score-partwise [<!ATTLIST note");
    // Declares a0 to a999 on one element, a thousand attributes in all.
    for (int i = 0; i < 1000; ++i)
        määrittelyt += QStringLiteral(" a%1 CDATA 'v'").arg(i);
    määrittelyt += QStringLiteral(">]><score-partwise><part id='P1'><measure/></part></score-partwise>");
    // One failure: the answers in order, the expected message and hint, and whether the job must
    // be deleted. A DELETE is expected exactly in the cases whose script starts with aloitettu,
    // since without an accepted id there is no job to remove. The last answer of the script also
    // answers that DELETE.
    struct Tapaus {
        const char* nimi;
        std::deque<Vastaus> vastaukset;
        const char* viesti;
        // Empty means that the error must carry no hint at all, which is not the same as an
        // unchecked hint.
        std::optional<const char*> ohje;
        bool poistetaan;
    } tapaukset[] = {
        {"id of another type", {{200, json({{"id", 5}})}}, "Palvelu vastasi odottamattomasti.",
         "Yritä uudelleen hetken päästä.", false},
        {"id that climbs out of the path", {{201, json({{"id", "../salaisuus"}})}},
         "Palvelu vastasi odottamattomasti.", "Yritä uudelleen hetken päästä.", false},
        {"service message without hint", {{500, json({{"tila", "virhe"}, {"viesti", "Palvelu on huollossa."}})}},
         "Palvelu on huollossa.", "Yritä uudelleen hetken päästä.", false},
        {"message without state", {{500, json({{"viesti", "Palvelu on huollossa."}})}},
         "Nuottien tunnistus epäonnistui.", "Yritä uudelleen hetken päästä.", false},
        {"redirect not followed", {{302, {}, "Location: https://toinen.example/omr\r\n"}},
         "Nuottien tunnistus epäonnistui.", "Yritä uudelleen hetken päästä.", false},
        {"oversized answer", {{201, suuri}}, "Palvelu vastasi odottamattomasti.", "Yritä uudelleen hetken päästä.",
         false},
        {"job failed with message", {aloitettu, {200, json({{"tila", "virhe"}, {"viesti", "Kuva on epätarkka."},
                                                            {"ohje", "Ota uusi kuva."}})}},
         "Kuva on epätarkka.", "Ota uusi kuva.", true},
        {"job failed without message", {aloitettu, {200, json({{"tila", "virhe"}})}},
         "Nuotteja ei voitu tunnistaa.", std::nullopt, true},
        {"done without music", {aloitettu, {200, json({{"tila", "valmis"}, {"musicxml", QJsonValue()}})}},
         "Palvelu ei palauttanut nuotteja.", "Yritä uudelleen hetken päästä.", true},
        {"music with a document type beyond the bounds",
         {aloitettu, {200, json({{"tila", "valmis"}, {"musicxml", määrittelyt}})}},
         "Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue.",
         "Tallenna nuotti nuotinnusohjelmassa uudelleen MusicXML-tiedostoksi. Tavallinen MusicXML-tallennus ei kirjoita "
         "näitä määrittelyjä.",
         true},
        {"status not JSON", {aloitettu, {200, "<html>"}}, "Palvelu vastasi odottamattomasti.",
         "Yritä uudelleen hetken päästä.", true},
        {"progress of another type", {aloitettu, {200, json({{"tila", "käynnissä"}, {"edistyminen", "paljon"}})}},
         "Palvelu vastasi odottamattomasti.", "Yritä uudelleen hetken päästä.", true},
    };
    for (Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A new server for each case, so the recorded requests and the position in the script
        // start afresh.
        Valepalvelin palvelin(t.vastaukset);
        const std::optional<Syötevirhe> v = virhe(palvelin.palvelu());
        // The lines below read the error, so a missing one has to stop here. It ends the whole
        // test, and the cases after it are not run.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->viesti(), QString::fromUtf8(t.viesti));
        EXPECT_EQ(v->ohje(), t.ohje ? std::optional(QString::fromUtf8(*t.ohje)) : std::nullopt);
        const bool poistettiin = std::any_of(palvelin.pyynnot.cbegin(), palvelin.pyynnot.cend(), [](const Pyynto& p) {
            return p.metodi == "DELETE" && p.polku == "/api/omr/tyo-1";
        });
        EXPECT_EQ(poistettiin, t.poistetaan);
        // No request ever leaves the service's own path.
        for (const Pyynto& p : palvelin.pyynnot)
            EXPECT_TRUE(p.polku == "/api/omr" || p.polku == "/api/omr/tyo-1") << p.polku.toStdString();
    }
}

// The service's answer is JSON text: the score in it is text already, and
// the encoding its declaration names was the service's own before. Read as
// that encoding, "kää" would become "kÃ¤Ã¤" or replacement characters, and
// a declared UTF-16 would not read at all.
TEST(Nuottipalvelu, VastauksenMerkistoEiMuutaSanoja)
{
    using namespace MusicXmlTesti;
    // The bytes are decoded to text first and only the name in the declaration is changed after
    // that. The JSON therefore carries the same "kää" each time, whatever encoding the score
    // claims.
    for (const char* merkistö : {"UTF-8", "ISO-8859-1", "US-ASCII", "UTF-16", "IBM037"}) {
        SCOPED_TRACE(merkistö);
        QString musicxml = QString::fromUtf8(
            partituuri({stemma(P1, {mitta(sävel(QStringLiteral("C"), 4, QStringLiteral("whole"), sanalla(QStringLiteral("kää"))),
                                          QStringLiteral(" number=\"1\""))})},
                       QStringLiteral("<score-part id=\"P1\"><part-name>Laulu</part-name></score-part>")));
        musicxml.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(QString::fromLatin1(merkistö)));
        // Guards the replacement: had the declaration been written differently, replace() would
        // have changed nothing and each round would test UTF-8 again.
        ASSERT_TRUE(musicxml.contains(QString::fromLatin1(merkistö)));
        Valepalvelin palvelin({aloitettu, {200, json({{"tila", "valmis"}, {"musicxml", musicxml}})}});
        const Nuottikuva::Tunnistus tulos =
            palvelin.palvelu().tunnista("JPEG", QString(), QStringLiteral("nuotti.jpg"), [](const Vaihe&) {});
        ASSERT_EQ(tulos.kappale.tahdit.size(), 1);
        ASSERT_EQ(tulos.kappale.tahdit[0].tapahtumat.size(), 1);
        EXPECT_EQ(tulos.kappale.tahdit[0].tapahtumat[0].tavu(), QStringLiteral("kää"));
    }
}

// Both ways of giving up on a running job must end in a DELETE. The scripted "käynnissä" repeats
// without end, so the job never finishes by itself.
TEST(Nuottipalvelu, AikarajaJaPeruutusPoistavatTyon)
{
    {
        Valepalvelin palvelin({aloitettu, {200, json({{"tila", "käynnissä"}})}});
        const std::optional<Syötevirhe> v = virhe(palvelin.palvelu(300ms, 50ms));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->viesti(), QStringLiteral("Tunnistus kesti liian kauan."));
        // The last request of all: no status request may follow the deletion.
        EXPECT_EQ(palvelin.pyynnot.back().metodi, "DELETE");
        // Status requests start at most once per interval: within 300 ms at
        // 50 ms that is seven at the most (a busy machine makes fewer).
        const auto kyselyjä = std::count_if(palvelin.pyynnot.cbegin(), palvelin.pyynnot.cend(),
                                            [](const Pyynto& p) { return p.metodi == "GET"; });
        EXPECT_GE(kyselyjä, 1);
        // Requests at 0, 50, 100, 150, 200, 250 and 300 ms make seven.
        EXPECT_LE(kyselyjä, 7);
    }
    {
        // The flag is raised from the progress callback at the first recognition stage. The upload
        // is over by then and the client knows which job to delete. The 60 s limit is too long to
        // be what ends the call.
        Valepalvelin palvelin({aloitettu, {200, json({{"tila", "käynnissä"}})}});
        std::atomic_bool peruttu = false;
        try {
            palvelin.palvelu(60s, 10s).tunnista("kuva", QString(), QStringLiteral("a.png"), [&](const Vaihe& v) {
                if (v.laji == Vaihe::Laji::tunnistetaan)
                    peruttu = true;
            }, &peruttu);
            ADD_FAILURE();
        } catch (const Syötevirhe& v) {
            // A cancelled call ends with the same message as a lost connection, not with the one
            // for a passed time limit.
            EXPECT_EQ(v.viesti(), QStringLiteral("Palveluun ei saatu yhteyttä."));
        }
        EXPECT_EQ(palvelin.pyynnot.back().metodi, "DELETE");
    }
}

// Answers the upload with a body that never ends on its own: chunks
// without a length, or one byte at a time. It runs on a thread of its own, as a real service would, so that
// its writing never holds up the client; it stops by itself after
// `enintään` bytes or when the client goes.
class Virtaava {
public:
    // With paloina the body comes in chunks and its length is never announced. With tippuen the
    // header promises `enintään` bytes and they follow one by one.
    enum class Tapa { paloina, tippuen };

    // Waits for the thread to have its port, so palvelu() can be called as soon as the object
    // exists. The thread is started in the body, when the members it uses have all been
    // constructed.
    Virtaava(Tapa tapa, qint64 enintään) : m_tapa(tapa), m_enintään(enintään)
    {
        m_säie.reset(QThread::create([this] { aja(); }));
        m_säie->start();
        m_valmis.acquire();
    }
    // The thread uses the members through `this`, so it must have ended before they are destroyed.
    // The watch timer sees the flag within about 10 ms.
    ~Virtaava()
    {
        m_lopeta = true;
        m_säie->wait();
    }

    Palvelu palvelu() const
    {
        return *Palvelu::luo(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_portti)), QStringLiteral("k"));
    }

    // Body bytes handed to the socket.
    qint64 lähetetty() const { return m_lähetetty; }

private:
    // The server, its sockets and the timers are created here because Qt objects belong to the
    // thread that makes them. Their slots then run in this function's own event loop.
    void aja()
    {
        QTcpServer palvelin;
        palvelin.listen(QHostAddress::LocalHost);
        m_portti = palvelin.serverPort();
        QEventLoop silmukka;
        QTimer vahti;
        // The destructor only sets a flag, and a sleeping event loop would not notice that. This
        // timer wakes it to look.
        QObject::connect(&vahti, &QTimer::timeout, &silmukka, [&] {
            if (m_lopeta)
                silmukka.quit();
        });
        vahti.start(10);
        QObject::connect(&palvelin, &QTcpServer::newConnection, &palvelin, [&] {
            while (QTcpSocket* yhteys = palvelin.nextPendingConnection()) {
                QObject::connect(yhteys, &QTcpSocket::readyRead, yhteys, [this, yhteys] { lue(yhteys); });
                // The first connection to close ends the loop and with it the server, so one
                // object serves one client call.
                QObject::connect(yhteys, &QTcpSocket::disconnected, &silmukka, &QEventLoop::quit);
            }
        });
        // The port is stored and the slots are connected before this. A client that connects
        // before exec() waits in the listening socket's queue.
        m_valmis.release();
        silmukka.exec();
    }

    void lue(QTcpSocket* yhteys)
    {
        m_pyyntö += yhteys->readAll();
        // Answers only when the body has begun to arrive, and "kuva" is the body that virhe()
        // uploads. An upload with other content would get no answer. The flag keeps later data
        // from starting a second timer.
        if (m_aloitettu || !m_pyyntö.contains("\r\n\r\nkuva"))
            return;
        m_aloitettu = true;
        if (m_tapa == Tapa::paloina) {
            yhteys->write("HTTP/1.1 201 X\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
            // A chunk a millisecond at the most: the whole answer takes
            // seconds, the client's limit is passed within its first chunks.
            auto* ajastin = new QTimer(yhteys);
            QObject::connect(ajastin, &QTimer::timeout, yhteys, [this, yhteys] { kirjoitaPaloja(yhteys); });
            ajastin->start(1);
        } else {
            yhteys->write("HTTP/1.1 201 X\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(m_enintään) + "\r\n\r\n{");
            // Counts the opening brace already written. The spaces that follow are valid JSON
            // whitespace, so the body stays an unfinished object and not a malformed one.
            m_lähetetty = 1;
            auto* ajastin = new QTimer(yhteys);
            QObject::connect(ajastin, &QTimer::timeout, yhteys, [this, yhteys, ajastin] {
                // Stops once the client has gone or the promised length is reached, so no byte is
                // sent beyond Content-Length.
                if (yhteys->state() != QAbstractSocket::ConnectedState || m_lähetetty >= m_enintään) {
                    ajastin->stop();
                    return;
                }
                yhteys->write(" ");
                ++m_lähetetty;
            });
            ajastin->start(10);
        }
    }

    void kirjoitaPaloja(QTcpSocket* yhteys)
    {
        const QByteArray pala(16 * 1024, ' ');
        // Skips a turn while 64 KiB are still waiting in the socket. Without this the count would
        // grow at the timer's pace even if the client had stopped reading.
        if (yhteys->state() != QAbstractSocket::ConnectedState || yhteys->bytesToWrite() >= 64 * 1024)
            return;
        if (m_lähetetty >= m_enintään) {
            // A chunk of length zero ends a chunked body.
            yhteys->write("0\r\n\r\n");
            yhteys->disconnectFromHost();
            return;
        }
        // The chunk's length is in hexadecimal: 4000 is 16384, the 16 * 1024 bytes of `pala`. The
        // two must be changed together.
        yhteys->write("4000\r\n" + pala + "\r\n");
        m_lähetetty += pala.size();
    }

    Tapa m_tapa;
    qint64 m_enintään;
    std::unique_ptr<QThread> m_säie;
    QSemaphore m_valmis;
    // The atomics are shared between the test's thread and the server's. The request buffer and
    // m_aloitettu are touched by the server's thread alone and need no lock.
    std::atomic_bool m_lopeta = false;
    std::atomic<quint16> m_portti = 0;
    std::atomic<qint64> m_lähetetty = 0;
    QByteArray m_pyyntö;
    bool m_aloitettu = false;
};

TEST(Nuottipalvelu, PaloittainenVastausKatkaistaanRajalla)
{
    // 64 MiB offered without a length; the client stops at its limit.
    Virtaava palvelin(Virtaava::Tapa::paloina, 64 * 1024 * 1024);
    Palvelu palvelu = palvelin.palvelu();
    // Four chunks of 16 KiB reach this limit, out of the 4096 that 64 MiB would take.
    palvelu.vastauksenRaja = 64 * 1024;
    const std::optional<Syötevirhe> v = virhe(palvelu);
    // Read at once, as the server's thread may still be writing. The bound of 32 MiB below leaves
    // ample room for what the socket buffers took in beyond the client's limit.
    const qint64 lähetettyLopussa = palvelin.lähetetty();
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->viesti(), QStringLiteral("Palvelu vastasi odottamattomasti."));
    // The client gave up long before the answer's end, not at it.
    EXPECT_LT(lähetettyLopussa, 32 * 1024 * 1024);
}

TEST(Nuottipalvelu, TippuvaVastausEiVenytaAikarajaa)
{
    // A byte every 10 ms: the whole body would take over 15 minutes, far
    // beyond the test's own time-out, had each byte renewed the limit.
    Virtaava palvelin(Virtaava::Tapa::tippuen, 100'000);
    Palvelu palvelu = palvelin.palvelu();
    // The limit for the upload request alone. At a byte every 10 ms about 20 bytes arrive within
    // it.
    palvelu.lähetyksenAikaraja = 200ms;
    const std::optional<Syötevirhe> v = virhe(palvelu);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->viesti(), QStringLiteral("Palveluun ei saatu yhteyttä."));
    EXPECT_LT(palvelin.lähetetty(), 100'000);
}

// Takes a free port from the system and closes it again, so that nothing listens there and the
// connection is refused.
TEST(Nuottipalvelu, YhteysPoikki)
{
    QTcpServer varattu;
    varattu.listen(QHostAddress::LocalHost);
    const quint16 portti = varattu.serverPort();
    varattu.close();
    const Palvelu palvelu = *Palvelu::luo(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(portti)), QStringLiteral("k"));
    try {
        palvelu.tunnista("kuva", QString(), QStringLiteral("a.png"), [](const Vaihe&) {});
        ADD_FAILURE();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Palveluun ei saatu yhteyttä."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Tarkista verkkoyhteys ja yritä uudelleen."));
    }
}

// Plain http passes only for the local machine, other hosts need https, and an empty key is
// refused even with a good address.
TEST(Nuottipalvelu, OsoitteetJaAsetukset)
{
    const QString avain = QStringLiteral("k");
    EXPECT_TRUE(Palvelu::luo(QUrl(QStringLiteral("https://palvelu.example/api")), avain));
    EXPECT_TRUE(Palvelu::luo(QUrl(QStringLiteral("http://localhost:8080/")), avain));
    EXPECT_TRUE(Palvelu::luo(QUrl(QStringLiteral("http://[::1]:8080/")), avain));
    EXPECT_FALSE(Palvelu::luo(QUrl(QStringLiteral("http://palvelu.example/api")), avain));
    EXPECT_FALSE(Palvelu::luo(QUrl(QStringLiteral("ftp://palvelu.example/")), avain));
    EXPECT_FALSE(Palvelu::luo(QUrl(QStringLiteral("https://palvelu.example/")), QString()));

    for (const char* työ : {"abc", "A.b_c-9"})
        EXPECT_TRUE(Palvelu::kelpaaTyöksi(QString::fromUtf8(työ))) << työ;
    // The id becomes part of the request path. "." and ".." consist of allowed characters but are
    // refused whole, as they would change the path. The empty id would leave the path without a
    // job.
    for (const char* työ : {"", ".", "..", "a/b", "a%2Fb", "a b", "ä"})
        EXPECT_FALSE(Palvelu::kelpaaTyöksi(QString::fromUtf8(työ))) << työ;

    // Expects that neither setting exists when the test starts. The address alone is not enough;
    // the service is available only when the key is set too.
    EXPECT_FALSE(Palvelu::asetuksista().has_value());
    Asetus::aseta(QStringLiteral("OMRPalvelu"), QStringLiteral("https://palvelu.example/api"));
    EXPECT_FALSE(Palvelu::asetuksista().has_value());
    Asetus::aseta(QStringLiteral("OMRPalveluAvain"), QStringLiteral("avain"));
    EXPECT_TRUE(Palvelu::asetuksista().has_value());
    // Removed again so that tests run later find no service configured. The checks above are
    // EXPECTs, so a failing one does not skip this.
    Asetus::poista(QStringLiteral("OMRPalvelu"));
    Asetus::poista(QStringLiteral("OMRPalveluAvain"));
}

} // namespace
