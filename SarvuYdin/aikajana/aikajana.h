#pragma once
// The timed song. So far only the place of a melody note on the timeline,
// which the bouncing ball follows.

struct Aikajana {
    // A melody note's place: its bar, its index in the bar's melody, and its
    // start and length on the timeline in seconds.
    struct Paikka {
        int tahti = 0;
        int indeksi = 0;
        double alku = 0;
        double kesto = 0;

        friend bool operator==(const Paikka&, const Paikka&) = default;
    };
};
