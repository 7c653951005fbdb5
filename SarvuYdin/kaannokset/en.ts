<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>SarvuYdin</name>
    <message>
        <source>Nimetön kappale</source>
        <translation>Untitled song</translation>
    </message>
    <message>
        <source>Piano</source>
        <translation>Piano</translation>
    </message>
    <message>
        <source>Kitara</source>
        <translation>Guitar</translation>
    </message>
    <message>
        <source>Basso</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Nokkahuilu</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Kellopeli</source>
        <translation>Glockenspiel</translation>
    </message>
    <message>
        <source>Rummut</source>
        <translation>Drums</translation>
    </message>
    <message>
        <source>Säv. %1 · San. %2</source>
        <translation>Music: %1 · Lyrics: %2</translation>
    </message>
    <message>
        <source>San. %1</source>
        <translation>Lyrics: %1</translation>
    </message>
    <message>
        <source>Kohotahti</source>
        <translation>Pick-up bar</translation>
    </message>
    <message>
        <source>Tahti %1</source>
        <translation>Bar %1</translation>
    </message>
    <message>
        <source>Melodia</source>
        <translation>Melody</translation>
    </message>
    <message>
        <source>Raita %1</source>
        <translation>Track %1</translation>
    </message>
    <message>
        <source>Tahdissa on puoli iskua liikaa</source>
        <translation>The bar has half a beat too much</translation>
    </message>
    <message>
        <source>Tahdista puuttuu puoli iskua</source>
        <translation>The bar is half a beat short</translation>
    </message>
    <message>
        <source>Tahdissa on yksi isku liikaa</source>
        <translation>The bar has one beat too many</translation>
    </message>
    <message>
        <source>Tahdista puuttuu yksi isku</source>
        <translation>The bar is one beat short</translation>
    </message>
    <message>
        <source>Tahdissa on puolitoista iskua liikaa</source>
        <translation>The bar has one and a half beats too many</translation>
    </message>
    <message>
        <source>Tahdista puuttuu puolitoista iskua</source>
        <translation>The bar is one and a half beats short</translation>
    </message>
    <message>
        <source>Tahdissa on %1 iskua liikaa</source>
        <translation>The bar has %1 beats too many</translation>
    </message>
    <message>
        <source>Tahdista puuttuu %1 iskua</source>
        <translation>The bar is %1 beats short</translation>
    </message>
    <message>
        <source>Tahdissa on yksi kahdeksasosa liikaa</source>
        <translation>The bar has one eighth note too many</translation>
    </message>
    <message>
        <source>Tahdista puuttuu yksi kahdeksasosa</source>
        <translation>The bar is one eighth note short</translation>
    </message>
    <message>
        <source>Tahdissa on %1 kahdeksasosaa liikaa</source>
        <translation>The bar has %1 eighth notes too many</translation>
    </message>
    <message>
        <source>Tahdista puuttuu %1 kahdeksasosaa</source>
        <translation>The bar is %1 eighth notes short</translation>
    </message>
    <message>
        <source>Kohotahdin kestojen summa on %1 neljäsosaa, mutta kohotahti on %2.</source>
        <translation>The notes of the pick-up bar add up to %1 quarter notes, but the pick-up is %2.</translation>
    </message>
    <message>
        <source>Tahdin %1 kestojen summa on %2 neljäsosaa, mutta tahtilaji %3/%4 odottaa %5.</source>
        <translation>The notes of bar %1 add up to %2 quarter notes, but the time signature %3/%4 expects %5.</translation>
    </message>
    <message>
        <source>%1: tahdin %2 kestojen summa on %3 neljäsosaa, mutta tahtilaji %4/%5 odottaa %6.</source>
        <translation>%1: the notes of bar %2 add up to %3 quarter notes, but the time signature %4/%5 expects %6.</translation>
    </message>
    <message>
        <source>Tiedosto ei ole kelvollista JSONia.</source>
        <translation>The file is not valid JSON.</translation>
    </message>
    <message>
        <source>Valitse .sarvut.json-tiedosto.</source>
        <translation>Choose a .sarvut.json file.</translation>
    </message>
    <message>
        <source>Kappaletiedosto voi olla enintään %1 Mt.</source>
        <translation>A song file can be at most %1 MB.</translation>
    </message>
    <message>
        <source>Kappaletiedosto on liian suuri avattavaksi.</source>
        <translation>The song file is too large to open.</translation>
    </message>
    <message>
        <source>Kappale on liian suuri avattavaksi.</source>
        <translation>The song is too large to open.</translation>
    </message>
    <message>
        <source>Kappaleessa on liian pitkä tavu.</source>
        <translation>The song has a syllable that is too long.</translation>
    </message>
    <message>
        <source>Kappaleessa voi olla enintään %1 tahtia ja %2 säveltä ja taukoa.</source>
        <translation>A song can have at most %1 bars and %2 notes and rests.</translation>
    </message>
    <message>
        <source>Tavussa voi olla enintään %1 merkkiä.</source>
        <translation>A syllable can have at most %1 characters.</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa, koska siinä on %1 tahtia ja %2 säveltä ja taukoa.</source>
        <translation>The song could not be saved because it has %1 bars and %2 notes and rests.</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa, koska siinä on %1 merkin tavu.</source>
        <translation>The song could not be saved because it has a syllable of %1 characters.</translation>
    </message>
    <message>
        <source>Muutosta ei tehty, koska kappaleessa olisi sen jälkeen %1 tahtia ja %2 säveltä ja taukoa.</source>
        <translation>The change was not made because the song would then have %1 bars and %2 notes and rests.</translation>
    </message>
    <message>
        <source>Muutosta ei tehty, koska kappaleessa olisi sen jälkeen %1 merkin tavu.</source>
        <translation>The change was not made because the song would then have a syllable of %1 characters.</translation>
    </message>
    <message>
        <source>Tiedoston sisältö ei ole sarvukappale.</source>
        <translation>The file does not contain a sarvu song.</translation>
    </message>
    <message>
        <source>Tarkista että valitsit tällä sovelluksella tallennetun tiedoston.</source>
        <translation>Check that you chose a file saved with this application.</translation>
    </message>
    <message>
        <source>Tiedosto on tallennettu uudemmalla versiolla (%1).</source>
        <translation>The file was saved with a newer version (%1).</translation>
    </message>
    <message>
        <source>Päivitä sovellus, niin tiedosto aukeaa.</source>
        <translation>Update the application to open the file.</translation>
    </message>
    <message>
        <source>Tiedoston raidat ovat ristiriitaiset.</source>
        <translation>The tracks of the file contradict each other.</translation>
    </message>
    <message>
        <source>Kappale</source>
        <extracomment>Tiedostonimi kappaleelle, jolla ei ole nimeä</extracomment>
        <translation>Song</translation>
    </message>
    <message>
        <source>Tahdissa %1 alkaa kertaus, vaikka tahdissa %2 alkanut kertaus ei ole vielä päättynyt. Kertaukset eivät voi olla sisäkkäin.</source>
        <translation>A repeat starts in bar %1 while the repeat that started in bar %2 has not ended yet. Repeats cannot be nested.</translation>
    </message>
    <message>
        <source>Tahdissa %1 alkavalta kertaukselta puuttuu loppu.</source>
        <translation>The repeat that starts in bar %1 has no end.</translation>
    </message>
    <message>
        <source>Tahdin %1 maali ei kuulu mihinkään kertaukseen.</source>
        <translation>The ending in bar %1 does not belong to any repeat.</translation>
    </message>
    <message>
        <source>kertaus alkaa</source>
        <extracomment>Ruudunlukijan kuvaus tahdin alkavan kertauksen merkistä</extracomment>
        <translation>repeat starts</translation>
    </message>
    <message>
        <source>%1. maali</source>
        <extracomment>Ruudunlukijan kuvaus tahdin maalista; %1 on maalin numero</extracomment>
        <translation>ending %1</translation>
    </message>
    <message>
        <source>kertaus päättyy, %1 kertaa</source>
        <extracomment>Ruudunlukijan kuvaus kertauksen loppumerkistä; %1 on soittokertojen määrä</extracomment>
        <translation>repeat ends, play %1 times</translation>
    </message>
    <message>
        <source>Kokonuotti</source>
        <translation>Whole note</translation>
    </message>
    <message>
        <source>Puolinuotti</source>
        <translation>Half note</translation>
    </message>
    <message>
        <source>Neljäsosa</source>
        <extracomment>Nuotin kesto</extracomment>
        <translation>Quarter note</translation>
    </message>
    <message>
        <source>Kahdeksasosa</source>
        <extracomment>Nuotin kesto</extracomment>
        <translation>Eighth note</translation>
    </message>
    <message>
        <source>Risti</source>
        <extracomment>Nuottikuvion muoto (iso oktaavi)</extracomment>
        <translation>Cross</translation>
    </message>
    <message>
        <source>Neliö</source>
        <extracomment>Nuottikuvion muoto (pieni oktaavi)</extracomment>
        <translation>Square</translation>
    </message>
    <message>
        <source>Ympyrä</source>
        <extracomment>Nuottikuvion muoto (yksiviivainen oktaavi)</extracomment>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Kolmio</source>
        <extracomment>Nuottikuvion muoto (kaksiviivainen oktaavi)</extracomment>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Vinoneliö</source>
        <extracomment>Nuottikuvion muoto (kolmiviivainen oktaavi)</extracomment>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>iso</source>
        <extracomment>oktaavialan nimi</extracomment>
        <translation>great</translation>
    </message>
    <message>
        <source>pieni</source>
        <extracomment>oktaavialan nimi</extracomment>
        <translation>small</translation>
    </message>
    <message>
        <source>yksiviivainen</source>
        <extracomment>oktaavialan nimi</extracomment>
        <translation>one-line</translation>
    </message>
    <message>
        <source>kaksiviivainen</source>
        <extracomment>oktaavialan nimi</extracomment>
        <translation>two-line</translation>
    </message>
    <message>
        <source>kolmiviivainen</source>
        <extracomment>oktaavialan nimi</extracomment>
        <translation>three-line</translation>
    </message>
    <message>
        <source>Tahdissa %1 on sointumerkki &quot;%2&quot;, jota ei tunnistettu.</source>
        <extracomment>%1 on tahdin numero, %2 sointumerkki sellaisenaan</extracomment>
        <translation>Bar %1 has the chord symbol “%2”, which was not recognised.</translation>
    </message>
    <message>
        <source>Kokeile esimerkiksi C, Am tai G7.</source>
        <translation>Try, for example, C, Am or G7.</translation>
    </message>
    <message>
        <source>Säkeistössä %1 on %2 tavua mutta melodiassa %3 säveltä. Tarkista tavutus tahdista %4 alkaen.</source>
        <extracomment>%1 on säkeistön numero, %2 säkeistön tavujen määrä, %3 melodian sävelten määrä, %4 tahti, josta säkeistö alkaa</extracomment>
        <translation>Verse %1 has %2 syllables but the melody has %3 notes. Check the syllables from bar %4 on.</translation>
    </message>
    <message>
        <source>Kirjoita sävel</source>
        <extracomment>Näppäinohjeen rivi: sävelkirjaimet</extracomment>
        <translation>Enter a note</translation>
    </message>
    <message>
        <source>Kesto: koko, puoli, neljäsosa, kahdeksasosa</source>
        <extracomment>Näppäinohjeen rivi: näppäimet 1, 2, 4 ja 8</extracomment>
        <translation>Note length: whole, half, quarter, eighth</translation>
    </message>
    <message>
        <source>Oktaavi ylös tai alas</source>
        <translation>Octave up or down</translation>
    </message>
    <message>
        <source>Siirrä kohdistinta</source>
        <translation>Move the cursor</translation>
    </message>
    <message>
        <source>Ylennys</source>
        <extracomment>Näppäinohjeen rivi: etumerkki</extracomment>
        <translation>Sharp</translation>
    </message>
    <message>
        <source>Alennus</source>
        <extracomment>Näppäinohjeen rivi: etumerkki</extracomment>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Vaihda raitaa</source>
        <translation>Switch track</translation>
    </message>
    <message>
        <source>Pisteellinen kesto</source>
        <translation>Dotted length</translation>
    </message>
    <message>
        <source>Tauko</source>
        <extracomment>Näppäinohjeen rivi: tauon kirjoittaminen</extracomment>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Katkaise tahti</source>
        <translation>Split the bar</translation>
    </message>
    <message>
        <source>Rivi päättyy tähän</source>
        <translation>End the line here</translation>
    </message>
    <message>
        <source>Poista edellinen</source>
        <translation>Delete previous</translation>
    </message>
    <message>
        <source>Poista kohdalta</source>
        <translation>Delete at the cursor</translation>
    </message>
    <message>
        <source>Vaihda sointuihin</source>
        <extracomment>Näppäinohjeen rivi: siirtyminen sointujen kirjoitukseen</extracomment>
        <translation>Switch to chords</translation>
    </message>
    <message>
        <source>Välilyönti</source>
        <extracomment>Välilyöntinäppäimen nimi näppäinohjeessa</extracomment>
        <translation>Space</translation>
    </message>
    <message>
        <source>Soitettu sävel on sarvujen alan ulkopuolella (MIDI %1).</source>
        <extracomment>%1 on soitetun sävelen MIDI-numero</extracomment>
        <translation>The note you played is outside the range of the sarvu notation (MIDI %1).</translation>
    </message>
    <message>
        <source>Tuettu ala on C–h3, eli viisi oktaavia isosta C:stä ylöspäin.</source>
        <translation>The supported range is five octaves, from great C (C2) up to B6.</translation>
    </message>
    <message>
        <source>Hi-hat</source>
        <translation>Hi-hat</translation>
    </message>
    <message>
        <source>Virveli</source>
        <translation>Snare drum</translation>
    </message>
    <message>
        <source>Bassorumpu</source>
        <translation>Bass drum</translation>
    </message>
    <message>
        <source>Crash</source>
        <translation>Crash</translation>
    </message>
    <message>
        <source>Ride</source>
        <translation>Ride</translation>
    </message>
    <message>
        <source>Korkea tomi</source>
        <translation>High tom</translation>
    </message>
    <message>
        <source>Keskitomi</source>
        <translation>Mid tom</translation>
    </message>
    <message>
        <source>Lattiatomi</source>
        <translation>Floor tom</translation>
    </message>
    <message>
        <source>Sointu soi vaihtoon asti</source>
        <translation>Chord held until the next change</translation>
    </message>
    <message>
        <source>Tahdin alussa</source>
        <translation>At the start of every bar</translation>
    </message>
    <message>
        <source>Joka iskulla</source>
        <translation>On every beat</translation>
    </message>
    <message>
        <source>Kaksi kättä (basso ja sointu)</source>
        <translation>Two hands (bass and chord)</translation>
    </message>
    <message>
        <source>Vuorokäsin (valssikomppi)</source>
        <translation>Alternating hands (waltz pattern)</translation>
    </message>
    <message>
        <source>1. Väri (pohjasävel)</source>
        <translation>1. Colour (root)</translation>
    </message>
    <message>
        <source>2. Väri ja kaveri (+ terssi)</source>
        <translation>2. Colour and a friend (+ third)</translation>
    </message>
    <message>
        <source>3. Väri ja kaksi kaveria (kolmisointu)</source>
        <translation>3. Colour and two friends (triad)</translation>
    </message>
    <message>
        <source>Sarvujen alan ulkopuolella soitetut sävelet jätettiin pois.</source>
        <translation>Notes played outside the range of the notation were left out.</translation>
    </message>
    <message>
        <source>Esisyötön aikana soitetut sävelet jätettiin pois.</source>
        <translation>Notes played during the count-in were left out.</translation>
    </message>
    <message>
        <source>Yhtä aikaa soitetuista sävelistä jäi ylin, koska sarvut ovat yksiäänisiä.</source>
        <translation>Of notes played together only the highest was kept, because the notation has one voice.</translation>
    </message>
    <message>
        <source>Tahdin yli jatkunut sävel jaettiin kahteen.</source>
        <translation>A note that went on over a bar line was split in two.</translation>
    </message>
    <message>
        <source>Sävel, jonka kestoa sarvut eivät esitä yhtenä symbolina, jaettiin kahteen.</source>
        <translation>A note whose length the notation cannot show as one symbol was split in two.</translation>
    </message>
    <message>
        <source>Vasemman käden yksittäiset sävelet ohitettiin, koska sointuun tarvitaan vähintään kaksi säveltä.</source>
        <translation>Single left-hand notes were skipped, because a chord needs at least two notes.</translation>
    </message>
    <message>
        <source>Vasemman käden sointua ei tunnistettu, joten se merkittiin kysymysmerkillä.</source>
        <translation>A left-hand chord was not recognised, so it was marked with a question mark.</translation>
    </message>
    <message>
        <source>Samaan kohtaan osuneista soinnuista jäi pisimpään soinut, koska tahdissa on enintään kaksi sointua.</source>
        <translation>Of chords that fell on the same place the one that sounded longest was kept, because a bar holds at most two chords.</translation>
    </message>
    <message>
        <source>Kesto, joka ei ole luku, jätettiin pois.</source>
        <translation>A length that is not a number was left out.</translation>
    </message>
    <message>
        <source>Liian pitkä kesto lyhennettiin.</source>
        <translation>A length that was too long was shortened.</translation>
    </message>
    <message>
        <source>Kirjoittaminen lopetettiin, koska säveliä ja taukoja tuli liikaa.</source>
        <translation>Writing stopped because there were too many notes and rests.</translation>
    </message>
    <message>
        <source>Muutosta ei tehty, koska kappaleesta tulisi sen jälkeen liian suuri tiedosto (%1 Mt).</source>
        <translation>The change was not made because the song's file would then be too large (%1 MB).</translation>
    </message>
    <message>
        <source>Tiedosto ylittää tiedostokoon rajan, jonka järjestelmä on asettanut tälle ohjelmalle (ulimit -f) tai jonka levyn tiedostojärjestelmä sallii. Levyllä voi silti olla tilaa.</source>
        <translation>The file exceeds the file size limit that the system has set for this program (ulimit -f) or that the disk's file system allows. The disk may still have room.</translation>
    </message>
</context>
</TS>
