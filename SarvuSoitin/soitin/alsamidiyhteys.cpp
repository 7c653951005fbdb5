// The MIDI connection on the ALSA sequencer, with its receive thread.

#include "SarvuSoitin/soitin/alsamidiyhteys.h"
#include "SarvuSoitin/soitin/aanilaite.h"
#include "SarvuSoitin/soitin/soitinteksti.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

namespace {

// Replaces ALSA's error printer and drops the message with its arguments.
void hiljainenAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors to stderr; a missing sequencer is no news here.
struct HiljainenAlsa {
    // The handler is global to the library, so it is swapped just for the lifetime of this object;
    // passing nullptr in the destructor brings back ALSA's default printer.
    HiljainenAlsa() { snd_lib_error_set_handler(&hiljainenAlsa); }
    ~HiljainenAlsa() { snd_lib_error_set_handler(nullptr); }
};

} // namespace

// The receive thread uses the sequencer, the pipe and both callbacks, so it is joined before
// anything is closed.
AlsaMidiyhteys::~AlsaMidiyhteys()
{
    if (säie.joinable()) {
        // The flag is set before the byte is written, so the thread finds it true when the pipe
        // wakes it. Without the byte it would stay in poll, which has no timeout.
        lopetus = true;
        const char merkki = 0;
        [[maybe_unused]] const ssize_t kirjoitettu = ::write(herätys[1], &merkki, 1);
        säie.join();
    }
    // A descriptor of -1 means that the pipe was never created.
    for (int fd : herätys)
        if (fd >= 0)
            ::close(fd);
    if (seq)
        snd_seq_close(seq);
}

bool AlsaMidiyhteys::avaa(Vastaanotin uusiVastaanotin, Muutos uusiMuutos)
{
    // A second call on an open connection succeeds but keeps the callbacks of the first one.
    if (seq)
        return true;
    int tulos = 0;
    {
        const HiljainenAlsa hiljaa;
        // Non-blocking mode lets the receive thread read until the queue is empty and then return
        // to poll instead of hanging in the read.
        tulos = snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    }
    if (tulos < 0) {
        seq = nullptr;
        m_virhe = soitinteksti("MIDI-sekvensseriä ei voitu avata: %1", QString::fromLocal8Bit(snd_strerror(tulos)));
        return false;
    }
    snd_seq_set_client_name(seq, "Tessivo");
    m_asiakas = snd_seq_client_id(seq);
    // WRITE and SUBS_WRITE let other clients send to this port and subscribe it to their output.
    m_portti = snd_seq_create_simple_port(seq, "Sisään", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (m_portti < 0 || ::pipe2(herätys, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_virhe = soitinteksti("MIDI-sekvensseriä ei voitu avata: %1", QString::fromLocal8Bit(snd_strerror(m_portti)));
        snd_seq_close(seq);
        seq = nullptr;
        return false;
    }
    // Ports that come and go are announced by the system client.
    snd_seq_connect_from(seq, m_portti, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    // The callbacks are stored before the thread starts, because the thread reads them without a
    // lock.
    vastaanotin = std::move(uusiVastaanotin);
    muutos = std::move(uusiMuutos);
    säie = std::thread([this] { vastaanota(); });
    return true;
}

// Walks through every client and its ports, subscribes the input port to the suitable ones and
// returns their names. It can be called again after a change of sources; the list is built from
// nothing each time.
QStringList AlsaMidiyhteys::yhdistä()
{
    QStringList nimet;
    if (!seq)
        return nimet;
    snd_seq_client_info_t* asiakastieto = nullptr;
    snd_seq_port_info_t* porttitieto = nullptr;
    // These two records live on the stack and vanish when the function returns, so they need no
    // freeing.
    snd_seq_client_info_alloca(&asiakastieto);
    snd_seq_port_info_alloca(&porttitieto);
    // The query gives the client after the one in the record, so -1 starts from the first. The
    // port number below is reset in the same way for each client.
    snd_seq_client_info_set_client(asiakastieto, -1);
    while (snd_seq_query_next_client(seq, asiakastieto) >= 0) {
        const int asiakas = snd_seq_client_info_get_client(asiakastieto);
        if (asiakas == m_asiakas || asiakas == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(porttitieto, asiakas);
        snd_seq_port_info_set_port(porttitieto, -1);
        while (snd_seq_query_next_port(seq, porttitieto) >= 0) {
            const unsigned kyvyt = snd_seq_port_info_get_capability(porttitieto);
            const unsigned luettava = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
            // Both bits are required: a port that can be read but not subscribed to is skipped, as
            // is one that asks not to be routed by others.
            if ((kyvyt & luettava) != luettava || (kyvyt & SND_SEQ_PORT_CAP_NO_EXPORT))
                continue;
            const char* nimi = snd_seq_port_info_get_name(porttitieto);
            // The pass-through port echoes other programs' output: not a keyboard.
            if (nimi && läpivienti(QString::fromUtf8(nimi)))
                continue;
            // Already connected ports answer busy, which is fine.
            snd_seq_connect_from(seq, m_portti, asiakas, snd_seq_port_info_get_port(porttitieto));
            // The result of connecting is not looked at, so a port subscribed earlier is listed
            // again. A port without a name is connected but left out of the list.
            if (nimi)
                nimet.append(QString::fromUtf8(nimi));
        }
    }
    return nimet;
}

bool AlsaMidiyhteys::muuttaaLähteitä(int tapahtumatyyppi)
{
    // A keyboard unplugged ends its port and client: the list loses it.
    switch (tapahtumatyyppi) {
    case SND_SEQ_EVENT_PORT_START:
    case SND_SEQ_EVENT_PORT_EXIT:
    case SND_SEQ_EVENT_PORT_CHANGE:
    case SND_SEQ_EVENT_CLIENT_START:
    case SND_SEQ_EVENT_CLIENT_EXIT:
    case SND_SEQ_EVENT_CLIENT_CHANGE:
        return true;
    default:
        return false;
    }
}

// Body of the receive thread: sleeps until the sequencer or the pipe has something, drains the
// waiting events, then hands over the notes and reports changed sources. Both callbacks therefore
// run on this thread, not on the one that called avaa().
void AlsaMidiyhteys::vastaanota()
{
    const int määrä = snd_seq_poll_descriptors_count(seq, POLLIN);
    // One slot more than the sequencer asks for; the last one holds the reading end of the wake-up
    // pipe.
    std::vector<pollfd> kuunneltavat(size_t(std::max(määrä, 0)) + 1);
    snd_seq_poll_descriptors(seq, kuunneltavat.data(), unsigned(määrä), POLLIN);
    kuunneltavat.back() = pollfd{herätys[0], POLLIN, 0};
    std::vector<Saapunut> saapuneet;
    while (!lopetus) {
        // A failed poll, for instance one interrupted by a signal, goes back to the loop
        // condition, which checks the stop flag.
        if (::poll(kuunneltavat.data(), nfds_t(kuunneltavat.size()), -1) < 0)
            continue;
        if (lopetus)
            break;
        // One time stamp is taken per wake-up, so notes drained together share it.
        const double nyt = isäntäaika();
        bool muuttui = false;
        snd_seq_event_t* tapahtuma = nullptr;
        while (snd_seq_event_input(seq, &tapahtuma) >= 0 && tapahtuma) {
            switch (tapahtuma->type) {
            case SND_SEQ_EVENT_NOTEON:
            case SND_SEQ_EVENT_NOTEOFF: {
                // The event is turned back into a three-byte MIDI message. Note 60 on channel 2,
                // counted from zero, with velocity 100 becomes 0x92, 0x3C, 0x64. The masks keep
                // the channel within four bits and the data bytes within seven.
                const std::uint8_t tavut[3] = {
                    std::uint8_t((tapahtuma->type == SND_SEQ_EVENT_NOTEON ? 0x90 : 0x80)
                                 | (tapahtuma->data.note.channel & 0x0F)),
                    std::uint8_t(tapahtuma->data.note.note & 0x7F), std::uint8_t(tapahtuma->data.note.velocity & 0x7F)};
                pura(tavut, nyt, saapuneet);
                break;
            }
            default:
                // The changes are gathered into one flag, so a burst of announcements, such as a
                // client and its ports appearing, leads to a single call after the queue is
                // drained.
                muuttui = muuttui || muuttaaLähteitä(tapahtuma->type);
                break;
            }
            tapahtuma = nullptr;
        }
        if (!saapuneet.empty()) {
            vastaanotin(std::move(saapuneet));
            // A moved-from vector has no specified content; clearing it makes it surely empty for
            // the next round.
            saapuneet.clear();
        }
        if (muuttui && muutos)
            muutos();
    }
}
