// tessivo-pdfsivut: renders the pages of one PDF for the program that starts
// it, and decodes its pictures, which writes the request to this program's
// standard input and reads the pages from its standard output
// (SarvuTuonti/tuonti/pdfsivut.h). It takes no arguments and opens no files:
// the file comes only through the pipe.
// The program that starts it ends it when it takes too long.

#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "muistivahti.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <new>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The whole request. Read in large steps into a buffer that doubles: a
// file of tens of megabytes comes in a fraction of the time that
// QIODevice::readAll() takes over a pipe.
QByteArray luePyyntö()
{
    QByteArray tavut;
    qsizetype luettu = 0;
    for (;;) {
        if (luettu == tavut.size())
            tavut.resize(std::max<qsizetype>(1 << 20, tavut.size() * 2));
        const ssize_t n = ::read(STDIN_FILENO, tavut.data() + luettu, size_t(tavut.size() - luettu));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        luettu += n;
    }
    tavut.truncate(luettu);
    return tavut;
}

bool kirjoita(QByteArrayView tavut)
{
    while (!tavut.isEmpty()) {
        const ssize_t kirjoitettu = ::write(STDOUT_FILENO, tavut.data(), size_t(tavut.size()));
        if (kirjoitettu < 0 && errno == EINTR)
            continue;
        if (kirjoitettu <= 0)
            return false;
        tavut = tavut.sliced(kirjoitettu);
    }
    return true;
}

// How the helper ends when it runs out of its memory; its reader tells the
// user so (pdfprosessi.cpp).
constexpr int muistiLoppui = 3;

} // namespace

int main(int argc, char** argv)
{
    // A helper whose reader is gone (the program crashed, say) must not
    // spin on alone in a PDF that never ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The engine ends the process where it cannot do without the memory it
    // did not get.
    Muistivahti::kaatuminenMuistinPuutteena(muistiLoppui);
    const QCoreApplication sovellus(argc, argv);
    try {
        const QByteArray pyyntö = luePyyntö();
        // Everything is written: what the engine holds is left to the system
        // rather than freed bit by bit.
        ::_exit(Nuottikuva::vastaaPyyntöön(pyyntö, kirjoita, Muistivahti::epäonnistuneita) ? 0 : 2);
    } catch (const std::bad_alloc&) {
        // The document needs more memory than the helper may take.
        ::_exit(muistiLoppui);
    }
}
