<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>SarvuTuonti</name>
    <message>
        <source>Kohotahti on tiedostossa tahtilajissa %1, jota sarvuissa ei kirjoiteta. Se pidennettiin alustaan kahdeksasosiin (%2), joten tahdit alkavat samoista kohdista kuin tiedostossa.</source>
        <translation>The pick-up bar is in %1 in the file, which sarvu notation does not write. It was lengthened at its start to whole eighths (%2), so the bars begin where they do in the file.</translation>
    </message>
    <message>
        <source>Kokeile tallentaa nuotti pakkaamattomana .musicxml-tiedostona.</source>
        <translation>Try saving the score as an uncompressed .musicxml file.</translation>
    </message>
    <message>
        <source>MIDI-tiedosto jatkui hyvin pitkälle. Vain sen %1 ensimmäistä tahtia tuotiin.</source>
        <translation>The MIDI file went on very long. Only its first %1 bars were imported.</translation>
    </message>
    <message>
        <source>MIDI-tiedostossa ei ole laulun sanoja eikä sointuja. Ne on lisättävä itse.</source>
        <translation>A MIDI file has no lyrics or chords. Add them yourself.</translation>
    </message>
    <message>
        <source>MIDI-tiedostosta ei löytynyt yhtään säveltä.</source>
        <translation>No notes were found in the MIDI file.</translation>
    </message>
    <message>
        <source>MusicXML-tiedostossa ei ole yhtään tahtia.</source>
        <translation>The MusicXML file has no bars.</translation>
    </message>
    <message>
        <source>MusicXML-tiedostosta ei löytynyt yhtään stemmaa.</source>
        <translation>No parts were found in the MusicXML file.</translation>
    </message>
    <message>
        <source>Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä.</source>
        <translation>Some percussion instruments were left out because the drum kit does not have them.</translation>
    </message>
    <message>
        <source>Rumpujen lyöntejä jätettiin pois, koska ne olivat yli %1 tahdin päässä kappaleen alusta.</source>
        <translation>Drum hits were left out because they lay more than %1 bars past the start of the song.</translation>
    </message>
    <message>
        <source>Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä. Tahdit: %1.</source>
        <translation>Some percussion instruments were left out because the drum kit does not have them. Bars: %1.</translation>
    </message>
    <message>
        <source>Osa sävelten kestoista pyöristettiin lähimpään sarvukestoon. Tarkista rytmi. Tahdit: %1.</source>
        <translation>Some note lengths were rounded to the nearest sarvu length. Check the rhythm. Bars: %1.</translation>
    </message>
    <message>
        <source>Pakattua MusicXML-tiedostoa ei voitu purkaa.</source>
        <translation>The compressed MusicXML file could not be unpacked.</translation>
    </message>
    <message>
        <source>Pakatusta tiedostosta ei löytynyt partituuria.</source>
        <translation>No score was found in the compressed file.</translation>
    </message>
    <message>
        <source>Raidalta "%1" jätettiin pois säveliä tai merkintöjä, joita sarvut eivät esitä. Tarkista raita.</source>
        <translation>Notes or markings that sarvu notation cannot show were left out of the track "%1". Check the track.</translation>
    </message>
    <message>
        <source>Rumpujen lyöntejä pyöristettiin kahdeksasosiin, koska sarvuissa ei ole lyhyempiä kestoja. Tahdit: %1.</source>
        <translation>Drum hits were rounded to eighths because sarvu notation has no shorter lengths. Bars: %1.</translation>
    </message>
    <message>
        <source>Sävellajimerkintä %1 ei vastaa tiedoston soivia säveliä. MIDI-tiedoston sävelet soivat todellisella korkeudellaan, joten kappale tuotiin sävellajissa %2.</source>
        <translation>The key signature %1 does not match the notes the file sounds. The notes of a MIDI file sound at their real pitch, so the song was imported in %2.</translation>
    </message>
    <message>
        <source>Tahdin %1 maali kuului useammalle kerralle. Se tuotiin %2. maalina.</source>
        <translation>The ending in bar %1 belonged to several passes. It was imported as ending %2.</translation>
    </message>
    <message>
        <source>Tahdissa %1 on kaksoisetumerkki, joka merkittiin yksinkertaisena.</source>
        <translation>Bar %1 has a double accidental, which was written as a single one.</translation>
    </message>
    <message>
        <source>Tahdissa %1 on kesto "%2", jota sarvut eivät esitä. Se merkittiin kahdeksasosana.</source>
        <translation>Bar %1 has the length "%2", which sarvu notation cannot show. It was written as an eighth.</translation>
    </message>
    <message>
        <source>Tahdissa %1 on sävel sarvujen ulkopuolelta (oktaavi %2). Se siirrettiin lähimpään tuettuun oktaaviin.</source>
        <translation>Bar %1 has a note outside the sarvu range (octave %2). It was moved to the nearest supported octave.</translation>
    </message>
    <message>
        <source>Tahdista %1 ohitettiin tuntematon sävel "%2".</source>
        <translation>An unknown note "%2" was skipped in bar %1.</translation>
    </message>
    <message>
        <source>Tallenna nuotinnusohjelmassa tavallisena MusicXML-tiedostona.</source>
        <translation>Save it as an ordinary MusicXML file in your notation program.</translation>
    </message>
    <message>
        <source>Tarkista että tiedosto ei ole vioittunut.</source>
        <translation>Check that the file is not damaged.</translation>
    </message>
    <message>
        <source>Tarkista että tiedosto on .mid-muotoa.</source>
        <translation>Check that the file is in .mid format.</translation>
    </message>
    <message>
        <source>Tarkista että tiedostossa on melodia eikä pelkkiä ohjaustietoja.</source>
        <translation>Check that the file has a melody and not only control data.</translation>
    </message>
    <message>
        <source>Tiedosto ei ole kelvollista MusicXML:ää.</source>
        <translation>The file is not valid MusicXML.</translation>
    </message>
    <message>
        <source>Pakatun tiedoston partituuri on purettuna %1 Mt, ja yläraja on 10 Mt.</source>
        <translation>The score in the compressed file is %1 MB unpacked, and the limit is 10 MB.</translation>
    </message>
    <message>
        <source>Tallenna nuotti pienempänä tai jaa se useaan tiedostoon.</source>
        <translation>Save the score smaller or split it into several files.</translation>
    </message>
    <message>
        <source>Tiedosto on %1 Mt, ja yläraja on 10 Mt.</source>
        <translation>The file is %1 MB, and the limit is 10 MB.</translation>
    </message>
    <message>
        <source>Tiedosto on harvinaista aikajärjestettyä MusicXML:ää.</source>
        <translation>The file is in the rare timewise MusicXML format.</translation>
    </message>
    <message>
        <source>Tiedostoa ei voitu lukea MIDI-tiedostona.</source>
        <translation>The file could not be read as a MIDI file.</translation>
    </message>
    <message>
        <source>Tiedostomuotoa "%1" ei voi tuoda.</source>
        <translation>Files of the type "%1" cannot be imported.</translation>
    </message>
    <message>
        <source>Tiedoston sävellajimerkintä %1 ei sovi sen säveliin, jotka sopivat paremmin sävellajiin %2. Kappale tuotiin sävellajissa %1.</source>
        <translation>The file's key signature %1 does not fit its notes, which fit %2 better. The song was imported in %1.</translation>
    </message>
    <message>
        <source>Tiedostossa ei ole sävellajimerkintää. Kappale tuotiin sävellajissa %1, johon sen sävelet sopivat parhaiten.</source>
        <translation>The file has no key signature. The song was imported in %1, the key its notes fit best.</translation>
    </message>
    <message>
        <source>Tiedostossa oli D.C.-, D.S.-, Coda- tai Fine-merkintöjä, joita ei tuotu. Kappale soi ilman niitä. Tahdit: %1.</source>
        <translation>The file had D.C., D.S., Coda or Fine marks, which were not imported. The song plays without them. Bars: %1.</translation>
    </message>
    <message>
        <source>Tiedostossa oli enemmän raitoja kuin kappaleeseen mahtuu. Vain %1 ensimmäistä tuotiin.</source>
        <translation>The file had more tracks than a song can hold. Only the first %1 were imported.</translation>
    </message>
    <message>
        <source>Tiedostossa oli useita ääniä. Vain ylin melodia tuotiin. Tahdit: %1.</source>
        <translation>The file had several voices. Only the top melody was imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Tuetut muodot: MusicXML (.musicxml, .xml, .mxl) ja MIDI (.mid).</source>
        <translation>Supported formats: MusicXML (.musicxml, .xml, .mxl) and MIDI (.mid).</translation>
    </message>
    <message>
        <source>Varmista että tallennus onnistui nuotinnusohjelmassa.</source>
        <translation>Make sure the score was saved correctly in the notation program.</translation>
    </message>
    <message>
        <source>tuntematon</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Tekstistä ei löytynyt sanoja eikä sointuja.</source>
        <translation>No lyrics or chords were found in the text.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi liian suuri kappale: %1 tahtia.</source>
        <translation>The import would make too large a song: %1 bars.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi liian suuri kappale: %1 tahtia, %2 säveltä ja taukoa.</source>
        <translation>The import would make too large a song: %1 bars, %2 notes and rests.</translation>
    </message>
    <message>
        <source>Tuotavassa kappaleessa voi olla enintään %1 tahtia ja %2 säveltä ja taukoa.</source>
        <translation>An imported song can have at most %1 bars and %2 notes and rests.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi liian suuri kappale: tahdissa %1 on %2 sointua.</source>
        <translation>The import would make too large a song: bar %1 has %2 chords.</translation>
    </message>
    <message>
        <source>Tahdissa voi olla enintään %1 sointua.</source>
        <translation>A bar can have at most %1 chords.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi liian suuri kappale: tahdin %1 soinnussa on %2 lisäsäveltä.</source>
        <translation>The import would make too large a song: a chord in bar %1 has %2 added notes.</translation>
    </message>
    <message>
        <source>Soinnussa voi olla enintään %1 lisäsäveltä.</source>
        <translation>A chord can have at most %1 added notes.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi liian suuri kappale: %1 säkeistöä.</source>
        <translation>The import would make too large a song: %1 verses.</translation>
    </message>
    <message>
        <source>Kappaleessa voi olla enintään %1 säkeistöä.</source>
        <translation>A song can have at most %1 verses.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi liian suuri kappale: %1 huomautusta.</source>
        <translation>The import would make too large a song: %1 remarks.</translation>
    </message>
    <message>
        <source>Kappaleessa voi olla enintään %1 huomautusta.</source>
        <translation>A song can have at most %1 remarks.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi kappale, joka on liian suuri tallennettavaksi.</source>
        <translation>The import would make a song too large to save.</translation>
    </message>
    <message>
        <source>Tuonnista tulisi kappale, jossa on %1 merkin tavu.</source>
        <translation>The import would make a song with a syllable of %1 characters.</translation>
    </message>
    <message>
        <source>Teksti on liian pitkä sointulapuksi.</source>
        <translation>The text is too long for a chord sheet.</translation>
    </message>
    <message>
        <source>Sointulappu voi olla enintään %1 merkkiä.</source>
        <translation>A chord sheet can have at most %1 characters.</translation>
    </message>
    <message>
        <source>Liitä sointulappu, jossa soinnut ovat sanojen yläpuolella.</source>
        <translation>Paste a chord sheet with the chords above the lyrics.</translation>
    </message>
    <message>
        <source>Tahdit on päätelty soinnuista, koska teksti ei kerro rytmiä. Tarkista tahtijako ja tavuta pitkät sanat.</source>
        <translation>The bars were inferred from the chords, because the text gives no rhythm. Check the bars and hyphenate long words.</translation>
    </message>
    <message>
        <source>Kuvan tekstiä ei voitu tunnistaa.</source>
        <translation>The text of the image could not be recognised.</translation>
    </message>
    <message>
        <source>Kokeile tarkempaa ja paremmin valaistua kuvaa.</source>
        <translation>Try a sharper, better lit picture.</translation>
    </message>
    <message>
        <source>Kuvan lukeminen kesti liian kauan. Kokeile pienempää tai selkeämpää kuvaa.</source>
        <translation>Reading the picture took too long. Try a smaller or sharper picture.</translation>
    </message>
    <message>
        <source>Kuvasta ei löytynyt tekstiä.</source>
        <translation>No text was found in the picture.</translation>
    </message>
    <message>
        <source>Skannaa sivu suuremmalla tarkkuudella ja tarkista, että se on suorassa skannerin lasilla.</source>
        <translation>Scan the page at a higher resolution and check that it lies straight on the scanner glass.</translation>
    </message>
    <message>
        <source>Kuvaa sointulappu suoraan edestä ja tarpeeksi läheltä.</source>
        <translation>Photograph the chord sheet straight from the front and close enough.</translation>
    </message>
    <message>
        <source>Palveluun ei saatu yhteyttä.</source>
        <translation>The service could not be reached.</translation>
    </message>
    <message>
        <source>Tarkista verkkoyhteys ja yritä uudelleen.</source>
        <translation>Check the network connection and try again.</translation>
    </message>
    <message>
        <source>Palvelu vastasi odottamattomasti.</source>
        <translation>The service gave an unexpected answer.</translation>
    </message>
    <message>
        <source>Yritä uudelleen hetken päästä.</source>
        <translation>Try again in a moment.</translation>
    </message>
    <message>
        <source>Nuottien tunnistus epäonnistui.</source>
        <translation>The sheet music could not be recognised.</translation>
    </message>
    <message>
        <source>Tunnistus kesti liian kauan.</source>
        <translation>The recognition took too long.</translation>
    </message>
    <message>
        <source>Nuotteja ei voitu tunnistaa.</source>
        <translation>The notes could not be recognised.</translation>
    </message>
    <message>
        <source>Palvelu ei palauttanut nuotteja.</source>
        <translation>The service returned no music.</translation>
    </message>
    <message>
        <source>Nuotit tunnistettiin kuvasta. Tunnistus ei ole koskaan täydellinen: vertaa kuvaan ja korjaa.</source>
        <translation>The music was recognised from a picture. Recognition is never perfect: compare with the picture and correct.</translation>
    </message>
    <message>
        <source>Kuvan tekstistä lisättiin soinnut tahteihin %1.</source>
        <translation>Chords were added from the picture's text in bars %1.</translation>
    </message>
    <message>
        <source>Kuvan tekstistä korjattiin soinnut tahteihin %1.</source>
        <translation>Chords were corrected from the picture's text in bars %1.</translation>
    </message>
    <message>
        <source>Kuvan tekstistä lisättiin %1 tavuviivaa.</source>
        <translation>%1 syllable hyphens were added from the picture's text.</translation>
    </message>
    <message>
        <source>Tarkista soinnut kuvaa vasten.</source>
        <translation>Check the chords against the picture.</translation>
    </message>
    <message>
        <source>Laulun %1 muuta säkeistöä tuotiin lisäsäkeistöinä. Ne näkyvät sanojen alla tekstinä.</source>
        <translation>%1 more verses of the song were imported as extra verses. They show as text below the lyrics.</translation>
    </message>
    <message>
        <source>Pitkät ja tahtiviivan yli jatkuvat sävelet kirjoitettiin peräkkäisinä saman korkuisina sävelinä, koska sarvuissa ei ole sidekaaria. Tahdit: %1.</source>
        <translation>Long notes and notes held over a bar line were written as successive notes of the same pitch, because sarvu notation has no ties. Bars: %1.</translation>
    </message>
    <message>
        <source>Stemma "%1" on kirjoitettu transponoivalle soittimelle. Sen sävelet ja sävellaji tuotiin soivina, samassa sävelkorkeudessa kuin muut raidat.</source>
        <translation>The part "%1" is written for a transposing instrument. Its notes and key were imported as they sound, at the same pitch as the other tracks.</translation>
    </message>
    <message>
        <source>Sidottuja säveliä, joita sarvut eivät esitä yhtenä sävelenä, tuotiin kahtena sävelenä, jotka soivat erikseen. Tahdit: %1.</source>
        <translation>Tied notes that sarvu notation cannot show as one note were imported as two notes that sound separately. Bars: %1.</translation>
    </message>
    <message>
        <source>Tahtilaji vaihtuu tahdissa %1, mutta kappaleella on yksi tahtilaji, %2.</source>
        <translation>The time signature changes in bar %1, but the song has one time signature, %2.</translation>
    </message>
    <message>
        <source>Tahtilaji vaihtuu tahdeissa %1, mutta kappaleella on yksi tahtilaji, %2.</source>
        <translation>The time signature changes in bars %1, but the song has one time signature, %2.</translation>
    </message>
    <message>
        <source>Tahdit tuotiin sellaisinaan ja soivat kirjoitetun mittaisina.</source>
        <translation>The bars were imported as they are and play as long as they are written.</translation>
    </message>
    <message>
        <source>Tahtilajia %1 lyhyemmät tahdit tuotiin sellaisinaan, mutta kukin niistä soi koko tahdin mittaisena, ja sen loppuun jää tauko. Lyhyemmät tahdit: %2.</source>
        <translation>Bars shorter than %1 were imported as they are, but each of them plays as a whole bar, with a rest at its end. Shorter bars: %2.</translation>
    </message>
    <message>
        <source>Kahdeksasosaa tiheämpiä säveliä jätettiin pois, koska lyhin sarvukesto on kahdeksasosa. Iskuilla ja kahdeksasosilla olevat sävelet säilyivät. Tahdit: %1.</source>
        <translation>Notes closer together than an eighth were left out, because the shortest sarvu length is an eighth. The notes on the beats and on the eighths were kept. Bars: %1.</translation>
    </message>
    <message>
        <source>%1 … (yhteensä %2 tahtia)</source>
        <translation>%1 … (%2 bars in all)</translation>
    </message>
    <message>
        <source>kohotahti</source>
        <translation>pick-up</translation>
    </message>
    <message>
        <source>Kahdeksasosaa lyhyemmät sävelet kirjoitettiin kahdeksasosina iskuille ja kahdeksasosille, jotta tahdit pysyvät mitassaan. Tahdit: %1.</source>
        <translation>Notes shorter than an eighth were written as eighths on the beats and eighths, so that the bars keep their length. Bars: %1.</translation>
    </message>
    <message>
        <source>Kaksi- tai useampipisteisiä säveliä ja taukoja ei ole sarvuissa. Ne kirjoitettiin sarvukestoilla, jotka täyttävät saman ajan, joten pitkä sävel voi soida useana sävelenä. Tahdit: %1.</source>
        <translation>Sarvu notation has no notes or rests with two or more dots. They were written with sarvu lengths that fill the same time, so a long note may sound as several notes. Bars: %1.</translation>
    </message>
    <message>
        <source>Trioleja tai muita ryhmiä sovitettiin sarvukestoihin, jotka täyttävät saman ajan. Ryhmän säveliä on voitu yhdistää. Tahdit: %1.</source>
        <translation>Triplets or other tuplets were fitted into sarvu lengths that fill the same time. Notes of a group may have been joined. Bars: %1.</translation>
    </message>
    <message>
        <source>Dynamiikkamerkintöjä (kuten p, f tai crescendo) ei tuotu, koska sarvuissa ei ole niitä. Tahdit: %1.</source>
        <translation>Dynamics (such as p, f or crescendo) were not imported, because sarvu notation has none. Bars: %1.</translation>
    </message>
    <message>
        <source>Fermaatteja ei tuotu, joten kappale soi niiden kohdalla tahdissa. Tahdit: %1.</source>
        <translation>Fermatas were not imported, so the song keeps time where they stand. Bars: %1.</translation>
    </message>
    <message>
        <source>Tekstimerkintöjä (kuten rit., dolce tai harjoitusmerkit) ei tuotu. Tahdit: %1.</source>
        <translation>Text marks (such as rit., dolce or rehearsal marks) were not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Artikulaatio- ja koristemerkintöjä (kuten staccato, aksentti tai trilli) ei tuotu. Tahdit: %1.</source>
        <translation>Articulations and ornaments (such as staccato, accent or trill) were not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Kaaria ei tuotu, koska sarvuissa ei ole kaaria. Tahdit: %1.</source>
        <translation>Slurs were not imported, because sarvu notation has no slurs. Bars: %1.</translation>
    </message>
    <message>
        <source>Pedaalimerkintöjä ei tuotu. Tahdit: %1.</source>
        <translation>Pedal marks were not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Muita merkintöjä (%2), joita sarvut eivät esitä, ei tuotu. Tahdit: %1.</source>
        <translation>Other marks (%2) that sarvu notation does not show were not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Tempo vaihtuu tiedostossa tahdeissa %1. Kappale soi yhdessä tempossa, tiedoston ensimmäisessä.</source>
        <translation>The tempo changes in the file in bars %1. The song plays in one tempo, the file's first.</translation>
    </message>
    <message>
        <source>Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue.</source>
        <translation>The file holds DTD declarations that Tessivo does not read.</translation>
    </message>
    <message>
        <source>Tallenna nuotti nuotinnusohjelmassa uudelleen MusicXML-tiedostoksi. Tavallinen MusicXML-tallennus ei kirjoita näitä määrittelyjä.</source>
        <translation>Save the score again as a MusicXML file in your notation program. An ordinary MusicXML export does not write these declarations.</translation>
    </message>
    <message>
        <source>Tiedoston merkistöä %1 ei voi lukea.</source>
        <translation>The file's character encoding %1 cannot be read.</translation>
    </message>
    <message>
        <source>Tallenna nuotti nuotinnusohjelmassa uudelleen MusicXML-tiedostoksi UTF-8-merkistöllä.</source>
        <translation>Save the score again as a MusicXML file in the UTF-8 encoding in your notation program.</translation>
    </message>
    <message>
        <source>Pidetyn melodiasävelen alla alkaneita säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Tahdit: %1.</source>
        <translation>Notes that started under a held melody note were left out because sarvu notation has one voice. Bars: %1.</translation>
    </message>
    <message>
        <source>Tahti %1 on tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat tahtilajissa %2. Se tuotiin sellaisenaan.</source>
        <translation>Bar %1 is in the file in another time signature than the other bars, which are in %2. It was imported as it is.</translation>
    </message>
    <message>
        <source>Tahti %1 on tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat tahtilajissa %2. Se tuotiin sellaisenaan, mutta se soi koko tahdin mittaisena, ja sen loppuun jää tauko.</source>
        <translation>Bar %1 is in the file in another time signature than the other bars, which are in %2. It was imported as it is, but it plays as long as a whole bar, with a rest at its end.</translation>
    </message>
    <message>
        <source>Tahdit %1 ovat tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat tahtilajissa %2. Ne tuotiin sellaisinaan.</source>
        <translation>Bars %1 are in the file in other time signatures than the other bars, which are in %2. They were imported as they are.</translation>
    </message>
    <message>
        <source>Tahtilajia %1 lyhyemmät tahdit soivat kuitenkin koko tahdin mittaisina, ja niiden loppuun jää tauko. Lyhyemmät tahdit: %2.</source>
        <translation>The bars shorter than %1 still play as long as a whole bar, with a rest at their end. Shorter bars: %2.</translation>
    </message>
    <message>
        <source>Sävellaji vaihtuu tahdissa %1. Sävelet kirjoitettiin kappaleen sävellajin merkein.</source>
        <translation>The key changes in bar %1. The notes were written with the song's key signature.</translation>
    </message>
    <message>
        <source>Sävellaji vaihtuu tahdeissa %1. Sävelet kirjoitettiin kappaleen sävellajin merkein.</source>
        <translation>The key changes in bars %1. The notes were written with the song's key signature.</translation>
    </message>
    <message>
        <source>Sävellaji vaihtuu tahdissa %1. Sävelet tuotiin omilla korkeuksillaan, mutta kappaleella on yksi sävellaji.</source>
        <translation>The key changes in bar %1. The notes were imported at their own pitches, but the song has one key.</translation>
    </message>
    <message>
        <source>Sävellaji vaihtuu tahdeissa %1. Sävelet tuotiin omilla korkeuksillaan, mutta kappaleella on yksi sävellaji.</source>
        <translation>The key changes in bars %1. The notes were imported at their own pitches, but the song has one key.</translation>
    </message>
    <message>
        <source>Tempo vaihtuu tahdissa %1. Kappale soi yhdessä tempossa.</source>
        <translation>The tempo changes in bar %1. The song plays in one tempo.</translation>
    </message>
    <message>
        <source>Tempo vaihtuu tahdeissa %1. Kappale soi yhdessä tempossa.</source>
        <translation>The tempo changes in bars %1. The song plays in one tempo.</translation>
    </message>
    <message>
        <source>Sointujen alempia säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Kustakin soinnusta jäi ylin sävel. Tahdit: %1.</source>
        <translation>The lower notes of chords were left out because sarvu notation has one voice. The highest note of each chord was kept. Bars: %1.</translation>
    </message>
    <message>
        <source>Korunuotteja, joita sarvut eivät esitä, ei tuotu. Tahdit: %1.</source>
        <translation>Grace notes, which sarvu notation does not show, were not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Vihjenuotteja (toisen soittimen pieniä nuotteja) ei tuotu. Niiden kohdalle jätettiin tauot, joten muut sävelet pysyvät paikoillaan. Tahdit: %1.</source>
        <translation>Cue notes (another instrument's small notes) were not imported. Rests were left in their place, so the other notes keep their beats. Bars: %1.</translation>
    </message>
    <message>
        <source>Numeroitua bassoa, jota sarvut eivät esitä, ei tuotu. Tahdit: %1.</source>
        <translation>Figured bass, which sarvu notation does not show, was not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Sointumerkkejä ilman pohjasäveltä ei tuotu. Tahdit: %1.</source>
        <translation>Chord symbols without a root were not imported. Bars: %1.</translation>
    </message>
    <message>
        <source>Sointujen lajeja (%2) puuttuu sointutaulukosta. Soinnut tuotiin nimillä, jotka niiden teksti antaa, tai duurisointuina. Tahdit: %1.</source>
        <translation>Chord kinds (%2) are missing from the chord table. The chords were imported with the names their text gives, or as major chords. Bars: %1.</translation>
    </message>
    <message>
        <source>Sointuihin kuuluu lisättyjä tai muunneltuja säveliä, joita soinnun nimi ei kerro (%2). Säestys soittaa soinnut ilman niitä. Tahdit: %1.</source>
        <translation>Chords have added or altered notes that the chord's name does not tell (%2). The accompaniment plays the chords without them. Bars: %1.</translation>
    </message>
    <message>
        <source>Kestoja, joita sarvut eivät esitä (%2), merkittiin kahdeksasosina. Tahdit: %1.</source>
        <translation>Durations that sarvu notation does not show (%2) were written as eighths. Bars: %1.</translation>
    </message>
    <message>
        <source>Säveliä sarvujen alan ulkopuolelta (oktaavit %2) siirrettiin lähimpään tuettuun oktaaviin. Tahdit: %1.</source>
        <translation>Notes outside the sarvu range (octaves %2) were moved to the nearest supported octave. Bars: %1.</translation>
    </message>
    <message>
        <source>Tuntemattomia säveliä (%2) ohitettiin. Tahdit: %1.</source>
        <translation>Unknown notes (%2) were skipped. Bars: %1.</translation>
    </message>
    <message>
        <source>Kaksoisetumerkit merkittiin yksinkertaisina. Tahdit: %1.</source>
        <translation>Double accidentals were written as single ones. Bars: %1.</translation>
    </message>
    <message>
        <source>Tiedostossa oli sointuja, yhdessä tai murtaen soitettuja säveliä. Kustakin jäi ylin soinnun alkuun, koska sarvut ovat yksiäänisiä. Tahdit: %1.</source>
        <translation>The file had chords, notes struck together or rolled. The highest of each was kept, at the chord's start, because sarvu notation has one voice. Bars: %1.</translation>
    </message>
    <message>
        <source>Kuvaa ei voitu avata, koska sen lukeminen ei päättynyt.</source>
        <translation>The picture could not be opened because reading it did not finish.</translation>
    </message>
    <message>
        <source>Kuva voi olla vioittunut tai tallennettu raskaasti purettavaksi. Tallenna se uudelleen tavallisena JPEG- tai PNG-kuvana.</source>
        <translation>The picture may be damaged or stored in a way that is very slow to decode. Save it again as an ordinary JPEG or PNG picture.</translation>
    </message>
    <message>
        <source>Kuvaa ei voitu avata, koska sen purkaminen vaatii enemmän muistia kuin siihen on varattu (%1 Mt).</source>
        <translation>The picture could not be opened because decoding it needs more memory than is set aside for it (%1 MB).</translation>
    </message>
    <message>
        <source>Tallenna kuva pienempänä tai tavallisena JPEG- tai PNG-kuvana.</source>
        <translation>Save the picture smaller, or as an ordinary JPEG or PNG picture.</translation>
    </message>
    <message>
        <source>Skannaa sivut pienemmällä tarkkuudella, esimerkiksi 300 dpi:llä.</source>
        <translation>Scan the pages at a lower resolution, 300 dpi for example.</translation>
    </message>
    <message>
        <source>PDF-tiedoston sivua %1 ei voitu piirtää kokonaan, koska sen kuvat vaativat enemmän muistia kuin sivun piirtämiseen on varattu (%2 Mt).</source>
        <translation>Page %1 of the PDF file could not be drawn whole because its pictures need more memory than is set aside for drawing a page (%2 MB).</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ei voitu avata, koska sen lukeminen vaatii enemmän muistia kuin siihen on varattu (%1 Mt).</source>
        <translation>The PDF file could not be opened because reading it needs more memory than is set aside for it (%1 MB).</translation>
    </message>
    <message>
        <source>Kuvia ei voi lukea, koska apuohjelma %1 puuttuu.</source>
        <translation>Pictures cannot be read because the helper program %1 is missing.</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt.</source>
        <translation>The PDF file could not be opened because reading it did not finish.</translation>
    </message>
    <message>
        <source>Tiedosto voi olla vioittunut. Lataa tai tallenna se uudelleen.</source>
        <translation>The file may be damaged. Download or save it again.</translation>
    </message>
    <message>
        <source>PDF-tiedostoja ei voi lukea, koska apuohjelma %1 puuttuu.</source>
        <translation>PDF files cannot be read because the helper program %1 is missing.</translation>
    </message>
    <message>
        <source>Asenna Tessivo uudelleen.</source>
        <translation>Reinstall Tessivo.</translation>
    </message>
    <message>
        <source>Kuva on piirros (%1), eikä sitä voi tunnistaa.</source>
        <translation>The picture is a drawing (%1) and cannot be recognised.</translation>
    </message>
    <message>
        <source>Valitse valokuva, skannattu kuva tai PDF-tiedosto.</source>
        <translation>Choose a photo, a scanned picture or a PDF file.</translation>
    </message>
</context>
</TS>
