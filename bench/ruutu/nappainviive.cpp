// The time from a key press to the first changed pixel of a window, as the
// X server shows it: the key is sent through XTest, and the window's pixels
// are read back through MIT-SHM every half millisecond until any of them
// differs from the picture before the press. After each press the window is let settle, the press is
// undone (Ctrl+Z) and the window settles again, so that every press meets the
// same song. Built and run by mittaa.sh; not part of the build.
//
//   nappainviive <window id> <presses> [key, default c]
//
// Prints one line per press (milliseconds) and the median.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Kello = std::chrono::steady_clock;

struct Kuva {
    Display* näyttö;
    Window ikkuna;
    XImage* kuva = nullptr;
    XShmSegmentInfo jaettu{};

    Kuva(Display* n, Window w, int leveys, int korkeus) : näyttö(n), ikkuna(w)
    {
        const int ruutu = DefaultScreen(n);
        kuva = XShmCreateImage(n, DefaultVisual(n, ruutu), DefaultDepth(n, ruutu), ZPixmap, nullptr, &jaettu,
                               unsigned(leveys), unsigned(korkeus));
        jaettu.shmid = shmget(IPC_PRIVATE, size_t(kuva->bytes_per_line) * size_t(kuva->height), IPC_CREAT | 0600);
        jaettu.shmaddr = kuva->data = static_cast<char*>(shmat(jaettu.shmid, nullptr, 0));
        jaettu.readOnly = False;
        XShmAttach(n, &jaettu);
        XSync(n, False);
        shmctl(jaettu.shmid, IPC_RMID, nullptr);
    }
    ~Kuva()
    {
        XShmDetach(näyttö, &jaettu);
        XDestroyImage(kuva);
        shmdt(jaettu.shmaddr);
    }
    void lue() { XShmGetImage(näyttö, ikkuna, kuva, 0, 0, AllPlanes); }
    size_t koko() const { return size_t(kuva->bytes_per_line) * size_t(kuva->height); }
};

void paina(Display* n, KeySym merkki, bool ohjaus)
{
    const KeyCode ctrl = XKeysymToKeycode(n, XK_Control_L);
    const KeyCode koodi = XKeysymToKeycode(n, merkki);
    if (ohjaus)
        XTestFakeKeyEvent(n, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(n, koodi, True, CurrentTime);
    XTestFakeKeyEvent(n, koodi, False, CurrentTime);
    if (ohjaus)
        XTestFakeKeyEvent(n, ctrl, False, CurrentTime);
    XFlush(n);
}

// Waits until the window has shown the same picture for `tauko`.
void odotaTasaantumista(Kuva& kuva, std::chrono::milliseconds tauko)
{
    std::vector<char> edellinen(kuva.koko());
    kuva.lue();
    std::memcpy(edellinen.data(), kuva.kuva->data, edellinen.size());
    auto sama = Kello::now();
    const auto raja = Kello::now() + std::chrono::seconds(20);
    while (Kello::now() - sama < tauko && Kello::now() < raja) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kuva.lue();
        if (std::memcmp(edellinen.data(), kuva.kuva->data, edellinen.size()) != 0) {
            std::memcpy(edellinen.data(), kuva.kuva->data, edellinen.size());
            sama = Kello::now();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "käyttö: %s <ikkunan tunnus> <painalluksia> [näppäin]\n", argv[0]);
        return 2;
    }
    Display* n = XOpenDisplay(nullptr);
    if (!n || !XShmQueryExtension(n)) {
        std::fprintf(stderr, "no display with MIT-SHM\n");
        return 1;
    }
    const Window ikkuna = Window(std::strtoul(argv[1], nullptr, 0));
    const int painalluksia = std::atoi(argv[2]);
    const KeySym näppäin = XStringToKeysym(argc > 3 ? argv[3] : "c");
    XWindowAttributes a;
    XGetWindowAttributes(n, ikkuna, &a);
    {
    Kuva kuva(n, ikkuna, a.width, a.height);
    std::vector<char> ennen(kuva.koko());
    std::vector<double> ajat;
    for (int i = 0; i < painalluksia; ++i) {
        odotaTasaantumista(kuva, std::chrono::milliseconds(300));
        std::memcpy(ennen.data(), kuva.kuva->data, ennen.size());
        const auto alku = Kello::now();
        paina(n, näppäin, false);
        bool muuttui = false;
        while (!muuttui && Kello::now() - alku < std::chrono::seconds(5)) {
            // The X server copies the picture for each read, and meanwhile
            // draws nothing: a short pause between reads leaves it free.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            kuva.lue();
            muuttui = std::memcmp(ennen.data(), kuva.kuva->data, ennen.size()) != 0;
        }
        const double ms = std::chrono::duration<double, std::milli>(Kello::now() - alku).count();
        std::printf("%d %.2f%s\n", i + 1, ms, muuttui ? "" : " (no change)");
        std::fflush(stdout);
        ajat.push_back(ms);
        odotaTasaantumista(kuva, std::chrono::milliseconds(300));
        paina(n, XK_z, true);
    }
    odotaTasaantumista(kuva, std::chrono::milliseconds(300));
    std::sort(ajat.begin(), ajat.end());
    const size_t k = ajat.size();
    const double mediaani = k % 2 ? ajat[k / 2] : (ajat[k / 2 - 1] + ajat[k / 2]) / 2;
    std::printf("median %.2f ms, min %.2f, max %.2f over %zu presses\n", mediaani, ajat.front(), ajat.back(), k);
    }
    XCloseDisplay(n);
    return 0;
}
