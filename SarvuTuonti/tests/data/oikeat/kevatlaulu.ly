\version "2.24.0"
\header { title = "Kevätlaulu" composer = "Testi Säveltäjä" }
melodia = \relative c' {
  \key g \major \time 3/4 \tempo 4 = 96
  g'4 a b | c2 b4 | a g fis | g2. |
  e'4 d c | b a8 b a4 | g2. \bar "|."
}
sanat = \lyricmode { Ke -- vät tu -- lee ja au -- rin -- ko paist Lin -- nut lau -- laa met __ säs sä }
basso = \relative c { \clef bass \key g \major \time 3/4 g2. | c | d | g, | c | d | g, | }
\score {
  <<
    \new Staff = "laulu" \with { midiInstrument = "voice oohs" instrumentName = "Laulu" } { \new Voice = "m" \melodia }
    \new Lyrics \lyricsto "m" \sanat
    \new Staff \with { midiInstrument = "acoustic grand" instrumentName = "Piano" } \basso
    \new DrumStaff \drummode { \repeat unfold 7 { bd4 sn sn } }
  >>
  \midi { }
  \layout { }
}
