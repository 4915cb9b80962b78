<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>unbekannte Option „%1“ (siehe mirelo --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>unerwartetes Argument „%1“ (siehe mirelo --help)</translation>
    </message>
    <message>
        <source>Usage: mirelo [--data-dir]
Find the pool ball that is shown twice on the board.

  --data-dir  keep the hall of fame (HISCORE.DAT) in $XDG_DATA_HOME/mirelo,
              by default ~/.local/share/mirelo, instead of the current
              directory; a missing one is created, and ~/HISCORE.DAT is
              copied into it once. The desktop menu starts the game so.
  --help      print this help and exit
  --version   print the version and exit
</source>
        <extracomment>What mirelo --help prints. The option names, HISCORE.DAT and the paths stay as they are; keep the lines within 80 columns and the descriptions aligned.</extracomment>
        <translation>Aufruf: mirelo [--data-dir]
Finden Sie die Billardkugel, die zweimal auf dem Brett liegt.

  --data-dir  die Bestenliste (HISCORE.DAT) in $XDG_DATA_HOME/mirelo führen,
              standardmäßig ~/.local/share/mirelo, statt im aktuellen
              Ordner; ein fehlender Ordner wird angelegt und ~/HISCORE.DAT
              einmal hineinkopiert. Das Menü der Arbeitsumgebung startet
              das Spiel so.
  --help      diese Hilfe ausgeben und beenden
  --version   die Version ausgeben und beenden
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <extracomment>%1 is the system&apos;s error number.</extracomment>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>The high-score file is in use by another program; try again</source>
        <translation>Die Datei der Bestenliste wird von einem anderen Programm benutzt; versuchen Sie es noch einmal</translation>
    </message>
</context>
<context>
    <name>PlayerDataDirectory</name>
    <message>
        <source>cannot use %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 kann nicht benutzt werden</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <extracomment>The reason after &quot;cannot open a display:&quot;; the variables&apos; names stay as they are.</extracomment>
        <translation>weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <extracomment>%1 is the reason, from this catalogue or from Qt.</extracomment>
        <translation>keine Anzeige zu öffnen: %1</translation>
    </message>
    <message>
        <source>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <extracomment>The variables&apos; names stay as they are.</extracomment>
        <translation>kein Datenordner: weder XDG_DATA_HOME noch HOME ist ein absoluter Pfad</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>The error box&apos;s text for a failure that carries no message.</extracomment>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>This screen is too small for the whole window: it is shown as small as its text can still be read, and part of it may lie off the screen.</source>
        <extracomment>Shown once when even the smallest readable size of the window is larger than the screen.</extracomment>
        <translation>Dieser Bildschirm ist zu klein für das ganze Fenster: Es wird so klein gezeigt, wie sein Text gerade noch lesbar ist, und ein Teil davon kann außerhalb des Bildschirms liegen.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hall of fame</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>New Highscore! Type your name and click OK.</source>
        <extracomment>Over the name box after a game whose total takes a place; OK is the button beside it.</extracomment>
        <translation>Neuer Rekord! Namen eingeben und OK klicken.</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <extracomment>Above the board after the game; %1 is the final score.</extracomment>
        <translation>Ihr Ergebnis: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <extracomment>The Pause button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Pause (%1)</translation>
    </message>
    <message>
        <source>New game (%1)</source>
        <extracomment>The New game button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Neues Spiel (%1)</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <extracomment>The Exit button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Beenden (%1)</translation>
    </message>
    <message>
        <source>Store your name (%1)</source>
        <extracomment>The OK button&apos;s tooltip beside the name box; %1 is its key, named by the desktop.</extracomment>
        <translation>Namen speichern (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <extracomment>Screen readers: the name of the number that shows the game&apos;s total so far.</extracomment>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Your score</source>
        <extracomment>Screen readers: the name of the game&apos;s final score.</extracomment>
        <translation>Ihr Ergebnis</translation>
    </message>
    <message>
        <source>Place %1</source>
        <extracomment>Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.</extracomment>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Screen readers: the name of the box that switches the sounds on and off.</extracomment>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <extracomment>Screen readers: the name of a turn&apos;s points in the turn column; %1 is the turn, 1 to 15.</extracomment>
        <translation>Runde %1</translation>
    </message>
    <message numerus="yes">
        <source>Turn %1: %n points, total %2.</source>
        <extracomment>Screen readers, on T: %1 is the turn (1 to 15), %n the turn&apos;s points left, %2 the total.</extracomment>
        <translation>
            <numerusform>Runde %1: %n Punkt, gesamt %2.</numerusform>
            <numerusform>Runde %1: %n Punkte, gesamt %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ball %1</source>
        <extracomment>Screen readers: a tile&apos;s name after the ball it shows; %1 is the ball&apos;s number, 1 to 15.</extracomment>
        <translation>Kugel %1</translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points. Your score: %1.</source>
        <extracomment>Screen readers, on the game&apos;s last hit: %n the hit&apos;s points, %1 the final score.</extracomment>
        <translation>
            <numerusform>Treffer: %n Punkt. Ihr Ergebnis: %1.</numerusform>
            <numerusform>Treffer: %n Punkte. Ihr Ergebnis: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points, total %1. %2.</source>
        <extracomment>Screen readers, on a hit: %n the hit&apos;s points, %1 the new total, %2 the next ball under the frame (&quot;Ball 3&quot;).</extracomment>
        <translation>
            <numerusform>Treffer: %n Punkt, gesamt %1. %2.</numerusform>
            <numerusform>Treffer: %n Punkte, gesamt %1. %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Miss: %n points left.</source>
        <extracomment>Screen readers, on a wrong click: %n the turn&apos;s points left.</extracomment>
        <translation>
            <numerusform>Daneben: noch %n Punkt.</numerusform>
            <numerusform>Daneben: noch %n Punkte.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused. The hall of fame shows.</source>
        <extracomment>Screen readers, when Pause is pressed while the board shows.</extracomment>
        <translation>Pause. Die Bestenliste wird angezeigt.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <extracomment>Screen readers, when Pause is pressed again.</extracomment>
        <translation>Es geht weiter.</translation>
    </message>
    <message>
        <source>The hall of fame cannot store the character “%1”.</source>
        <extracomment>Said by the name box when the player types a character that the hall of fame&apos;s file (Windows-1250) cannot hold; %1 is that character.</extracomment>
        <translation>Die Bestenliste kann das Zeichen „%1“ nicht speichern.</translation>
    </message>
</context>
</TS>
