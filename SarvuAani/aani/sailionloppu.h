#pragma once
// Whether an audio file's container says that the file was cut short, for
// the containers whose decoder does not tell: a WAV file whose data chunk
// declares more bytes than the file holds (the decoder trusts the file's
// end; a declared size from just below 2 GiB up is a placeholder, not a
// size), and an Ogg file whose last page is cut off or lacks the
// end-of-stream mark (its length is counted from the last page there is).

#include <QString>

#include <string_view>

namespace Säiliönloppu {

struct Tulos {
    bool katkesi = false;
};

// `muoto`: FFmpeg's name of the container ("wav", "ogg"); other containers,
// and a file that cannot be read, give a whole file.
Tulos tarkista(const QString& polku, std::string_view muoto);

} // namespace Säiliönloppu
