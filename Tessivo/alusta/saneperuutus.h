#pragma once
// SANE backends stop a scan's reader thread with pthread_cancel(), after
// asking for asynchronous cancellation. In this program their readers are
// cancelled only at their next cancellation point instead (saneperuutus.cpp
// says why); the program's executable exports the pthread_setcanceltype()
// that does it.

namespace SanePeruutus {

// True when the backends loaded later bind to this program's
// pthread_setcanceltype(): the executable exports it.
bool lykätty();

} // namespace SanePeruutus
