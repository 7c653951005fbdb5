<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>SarvuAani</name>
    <message>
        <source>Ääni on %1 min pitkä, ja yläraja on 10 min.</source>
        <translation>The audio is %1 min long, and the limit is 10 min.</translation>
    </message>
    <message>
        <source>Ääni on %1 min %2 s pitkä, ja yläraja on 10 min.</source>
        <translation>The audio is %1 min %2 s long, and the limit is 10 min.</translation>
    </message>
    <message>
        <source>Lyhennä tiedostoa tai tallenna osa kerrallaan.</source>
        <translation>Shorten the file or record one part at a time.</translation>
    </message>
    <message>
        <source>Tiedostoa ei voitu lukea äänenä.</source>
        <translation>The file could not be read as audio.</translation>
    </message>
    <message>
        <source>Tuetut muodot: MP3, M4A ja AAC, WAV, AIFF, FLAC, Ogg Vorbis, Opus ja CAF. Kopiosuojattuja tiedostoja ei voi lukea.</source>
        <translation>Supported formats: MP3, M4A and AAC, WAV, AIFF, FLAC, Ogg Vorbis, Opus and CAF. Copy-protected files cannot be read.</translation>
    </message>
    <message>
        <source>Ääni on liian lyhyt.</source>
        <translation>The audio is too short.</translation>
    </message>
    <message>
        <source>Tunnistus tarvitsee vähintään muutaman tahdin, yli 4 sekuntia.</source>
        <translation>Recognition needs at least a few bars, more than 4 seconds.</translation>
    </message>
    <message>
        <source>Äänessä ei kuulunut mitään.</source>
        <translation>Nothing could be heard in the audio.</translation>
    </message>
    <message>
        <source>Tarkista äänitaso ja yritä uudelleen.</source>
        <translation>Check the audio level and try again.</translation>
    </message>
    <message>
        <source>Mikrofonin käyttö on estetty.</source>
        <translation>Access to the microphone is blocked.</translation>
    </message>
    <message>
        <source>Salli mikrofonin käyttö työpöydän tietosuoja- tai ääniasetuksista (PipeWire tai PulseAudio).</source>
        <translation>Allow the microphone in the desktop's privacy or sound settings (PipeWire or PulseAudio).</translation>
    </message>
    <message>
        <source>Mikrofonia ei löytynyt.</source>
        <translation>No microphone was found.</translation>
    </message>
    <message>
        <source>Kytke mikrofoni ja valitse se työpöydän ääniasetuksista (PipeWire tai PulseAudio), tai valitse äänitiedosto.</source>
        <translation>Connect a microphone and choose it in the desktop's sound settings (PipeWire or PulseAudio), or choose an audio file.</translation>
    </message>
    <message>
        <source>Mikrofonista ei tullut ääntä.</source>
        <translation>No sound came from the microphone.</translation>
    </message>
    <message>
        <source>Tarkista työpöydän ääniasetuksista (PipeWire tai PulseAudio), että oikea mikrofoni on valittu eikä sitä ole mykistetty.</source>
        <translation>In the desktop's sound settings (PipeWire or PulseAudio), check that the right microphone is chosen and not muted.</translation>
    </message>
    <message>
        <source>Tiedostoa ei voitu avata, koska sen lukuoikeus puuttuu.</source>
        <translation>The file could not be opened because there is no permission to read it.</translation>
    </message>
    <message>
        <source>Vika ei ole tiedoston muodossa. Salli tiedoston lukeminen sen ominaisuuksista tiedostonhallinnassa, tai kopioi se kansioon, jonka voit lukea.</source>
        <translation>The format of the file is not the problem. Allow reading the file in its properties in the file manager, or copy it to a folder you can read.</translation>
    </message>
    <message>
        <source>Tunnistus peruttiin.</source>
        <translation>Recognition was cancelled.</translation>
    </message>
    <message>
        <source>Sointuja ei löytynyt.</source>
        <translation>No chords were found.</translation>
    </message>
    <message>
        <source>Kirjoita soinnut muodossa C | F G | C.</source>
        <translation>Write the chords in the form C | F G | C.</translation>
    </message>
    <message>
        <source>Soinnut tunnistettiin äänestä. Tunnistus ei ole koskaan täydellinen: kuuntele ja korjaa.</source>
        <translation>The chords were recognised from audio. Recognition is never perfect: listen and correct.</translation>
    </message>
    <message>
        <source>Epävarmat soinnut tahdeissa %1.</source>
        <translation>Uncertain chords in bars %1.</translation>
    </message>
    <message>
        <source>Tiedosto katkesi kohdassa %1. Soinnut on tunnistettu siihen asti.</source>
        <translation>The file breaks off at %1. The chords were recognised up to that point.</translation>
    </message>
    <message>
        <source>Tallenteen kirjoitus epäonnistui, ja tallennus pysähtyi.</source>
        <translation>The recording could not be written, and recording stopped.</translation>
    </message>
    <message>
        <source>Levy voi olla täynnä. Tallenne on tallessa siihen asti, kun kirjoitus onnistui.</source>
        <translation>The disk may be full. The recording is kept up to where writing succeeded.</translation>
    </message>
    <message>
        <source>Tallennusta ei voitu aloittaa, koska tallenteelle ei voitu luoda tiedostoa.</source>
        <translation>Recording could not start, because no file could be made for the recording.</translation>
    </message>
    <message>
        <source>Levyllä ei ole tilaa kansiossa %1. Vapauta tilaa ja yritä uudelleen.</source>
        <translation>There is no room left on the disk of the folder %1. Free some space and try again.</translation>
    </message>
    <message>
        <source>Kansioon %1 ei voi kirjoittaa.</source>
        <translation>The folder %1 can’t be written to.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei ole.</source>
        <translation>The folder %1 doesn’t exist.</translation>
    </message>
    <message>
        <source>Järjestelmän ilmoitus: %1</source>
        <translation>The system reported: %1</translation>
    </message>
</context>
</TS>
