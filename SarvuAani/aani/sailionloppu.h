#pragma once
// Whether an audio file's container says that the file was cut short, for
// the containers whose decoder does not tell: a WAV file whose data chunk
// declares more bytes than the file holds (the decoder trusts the file's
// end; a declared size of 2 GiB or more is a placeholder, not a size), and an Ogg file whose last page is cut off or lacks the end-of-stream
// mark (its length is counted from the last page there is).

#include <QString>

#include <string_view>

namespace Säiliönloppu {

struct Tulos {
    bool katkesi = false;
    // The part of the declared data that is there, when the container
    // declares its size (a WAV file); 1 when it does not.
    double osuus = 1;
};

// `muoto`: FFmpeg's name of the container ("wav", "ogg"); other containers,
// and a file that cannot be read, give a whole file.
Tulos tarkista(const QString& polku, std::string_view muoto);

} // namespace Säiliönloppu
